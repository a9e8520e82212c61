/*
 * Turns the stored properties of an item (degrees, size, centre, flip, alpha) into matrices and
 * page boxes, and writes a decomposed matrix back into those properties. Reading goes from the
 * single getters through GetTransform and GetMatrix to the bounds; writing goes from SetFromMatrix
 * or ApplyTransform through ApplyPsrToGeometry to the single setters. Values live in the object's
 * property store, angles there in degrees while the methods take and return radians. Ovals,
 * regular polygons and stars replace the four-corner box by a tighter one of their own.
 */
#include "model/items/ZoGeometry.h"

#include "model/items/ZoItemClasses.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace NPropId;
using zowx::geom::C2DMatrix;
using zowx::geom::CPointF;
using zowx::geom::CRectF;
using zowx::geom::SPSR;

namespace {

const double kD2R = 0.017453292519943295;
const double kR2D = 57.29577951308232;
// This is 1/255, so an alpha of 255 becomes the factor 1.
const double kA2F = 0.00392156862745098;
const double kPi = 3.141592653589793;
// Below this |cos| the shear factor (its tangent) grows past 100.
const double kSafeShearLimit = 0.01;
// asin(0.01) in degrees: the distance from a pole where |cos| is the limit.
const double kSafeShearOffset = 0.5729673448571617;

// The axis-aligned box of the points; a size stays 0 without points.
CRectF BoundsOfPoints(const CPointF* points, size_t count)
{
    // The limits start inside out so that the first point replaces both. Without points they stay
    // that way, and the tests below turn the size into 0 instead of a huge negative number.
    CPointF least(DBL_MAX, DBL_MAX), greatest(-DBL_MAX, -DBL_MAX);
    for (size_t i = 0; i < count; ++i) {
        least.x = std::min(least.x, points[i].x);
        least.y = std::min(least.y, points[i].y);
        greatest.x = std::max(greatest.x, points[i].x);
        greatest.y = std::max(greatest.y, points[i].y);
    }
    return CRectF(least, CPointF(least.x > greatest.x ? 0.0 : greatest.x - least.x,
                                 least.y > greatest.y ? 0.0 : greatest.y - least.y));
}

// The rectangle of the given size centred on (0, 0).
CRectF CentredRect(const CPointF& size)
{
    return CRectF(CPointF(-size.x / 2, -size.y / 2), size);
}

// Corners go round from the origin: 0 origin, 1 right end of the top edge, 2 opposite corner, 3
// left end of the bottom edge. Any other index also gives corner 3.
CPointF RectCorner(const CRectF& r, int index)
{
    const double right = r.origin.x + r.size.x, bottom = r.origin.y + r.size.y;
    switch (index) {
    case 0: return r.origin;
    case 1: return CPointF(right, r.origin.y);
    case 2: return CPointF(right, bottom);
    default: return CPointF(r.origin.x, bottom);
    }
}

// Moves the source's centre onto the target's, then scales by the ratios of
// the sizes (0 for a source size of 0): the source fills a target that is
// centred on (0, 0).
C2DMatrix RectMappingMatrix(const CRectF& source, const CRectF& target)
{
    const CPointF sc = zowx::geom::GetRectCenter(source), tc = zowx::geom::GetRectCenter(target);
    C2DMatrix m;
    m.Translate(tc.x - sc.x, tc.y - sc.y);
    // A flat source has no ratio, so 0 avoids the division and collapses that axis.
    m.Scale(source.size.x == 0.0 ? 0.0 : target.size.x / source.size.x,
            source.size.y == 0.0 ? 0.0 : target.size.y / source.size.y);
    return m;
}

} // namespace

// ---- Point helpers ----------------------------------------------------------

CPointF NegatePoint(const CPointF& p)
{
    return CPointF(-p.x, -p.y);
}

CPointF SubtractPoint(const CPointF& a, const CPointF& b)
{
    return CPointF(a.x - b.x, a.y - b.y);
}

// The four edges are sorted first, because with a negative size the origin is the right or bottom
// edge. A rectangle at x 10 with width -4 counts as 6 to 10, and a point at x 12 makes it 6 to 12.
void ExtendRectToPoint(CRectF& r, const CPointF& p)
{
    const double left = r.size.x > 0 ? r.origin.x : r.origin.x + r.size.x;
    const double right = r.size.x > 0 ? r.origin.x + r.size.x : r.origin.x;
    const double top = r.size.y > 0 ? r.origin.y : r.origin.y + r.size.y;
    const double bottom = r.size.y > 0 ? r.origin.y + r.size.y : r.origin.y;
    const CPointF least(std::min(left, p.x), std::min(top, p.y));
    r = CRectF(least, CPointF(std::max(right, p.x) - least.x, std::max(bottom, p.y) - least.y));
}

// Builds the vertices on a unit circle, fits their box to the item's size, then applies the
// placement and measures again. For 3 vertices the circle box is about 1.732 by 1.5, so a size of
// 100 by 60 scales by about 57.7 and 40.
CRectF GetRegularPolygonBounds(const IZoGeometry& item)
{
    const int count = std::clamp(item.Self().GetInt(kVertexCount), 3, 100);
    // The first vertex is at (0, -1), or at (0, 1) when flipped. The flip is thus already in the
    // vertices, which is why the unsigned GetSize is used below and not GetDisplaySize.
    const double first = item.IsFlipped() ? kPi : 0.0;
    std::vector<CPointF> vertices;
    CRectF box;
    for (int i = 0; i < count; ++i) {
        const double a = first + i * (2 * kPi / count);
        vertices.emplace_back(std::sin(a), -std::cos(a));
        ExtendRectToPoint(box, vertices.back());
    }
    C2DMatrix m = RectMappingMatrix(box, CentredRect(item.GetSize()));
    m.Shear(item.GetShearAngleSafe());
    m.Rotate(item.GetRotation());
    m.TranslateBy(item.GetCenter());
    for (CPointF& v : vertices)
        v = m.Transform(v);
    return BoundsOfPoints(vertices.data(), vertices.size());
}

// ---- IZoGeometry ------------------------------------------------------------

void IZoGeometry::SetAngleNearest(const TTag<double>& tag, double degrees, bool downOnTie)
{
    const double current = Self().GetDouble(tag);
    // fmod keeps the sign of its first argument, so 360 is added and the remainder taken again to
    // bring the turn into 0 up to, but not including, 360.
    const double turn = std::fmod(std::fmod(degrees - current, 360.0) + 360.0, 360.0);
    // At exactly 180 both directions are equally near; downOnTie picks the lower value.
    const bool up = downOnTie ? turn < 180.0 : turn <= 180.0;
    Self().SetDouble(tag, up ? current + turn : current + turn - 360.0);
}

IZoGeometry::TPoint IZoGeometry::GetSize() const
{
    return TPoint(Self().GetDouble(kWidth), Self().GetDouble(kHeight));
}

IZoGeometry::TPoint IZoGeometry::GetDisplaySize() const
{
    const TPoint size = GetSize();
    // The flip is carried as a negative height, which gives GetScale of the fixed-size items a
    // negative y factor.
    return IsFlipped() ? TPoint(size.x, -size.y) : size;
}

IZoGeometry::TPoint IZoGeometry::GetCenter() const
{
    return TPoint(Self().GetDouble(kCenterX), Self().GetDouble(kCenterY));
}

double IZoGeometry::GetShearAngle() const
{
    // This is the stored shear as it is, poles included; matrices use GetShearAngleSafe.
    return Self().GetDouble(kShear) * kD2R;
}

double IZoGeometry::GetShearAngleSafe() const
{
    const double degrees = Self().GetDouble(kShear);
    const double radians = degrees * kD2R;
    // The negated test also sends a NaN angle out here unchanged, before the pole is worked out.
    if (!(std::fabs(std::cos(radians)) < kSafeShearLimit))
        return radians;
    // Step off the pole on the side where the angle lies, so the shape keeps
    // leaning the way it did; an angle exactly on a pole steps towards 0,
    // which is the side the matrix shear takes for it as well.
    const double pole = std::floor(degrees / 90.0 + 0.5) * 90.0;
    const bool below = degrees < pole || (degrees == pole && pole > 0.0);
    return (below ? pole - kSafeShearOffset : pole + kSafeShearOffset) * kD2R;
}

bool IZoGeometry::IsFlipped() const
{
    return Self().GetBool(kFlip);
}

double IZoGeometry::GetRotation() const
{
    return Self().GetDouble(kRotation) * kD2R;
}

double IZoGeometry::GetAlphaFactor() const
{
    return GetAlpha() * kA2F;
}

double IZoGeometry::GetAlpha() const
{
    return Self().GetDouble(kAlpha);
}

void IZoGeometry::SetSize(const TPoint& size)
{
    Self().SetDouble(kWidth, size.x);
    Self().SetDouble(kHeight, size.y);
}

void IZoGeometry::SetCenter(const TPoint& centre)
{
    Self().SetDouble(kCenterX, centre.x);
    Self().SetDouble(kCenterY, centre.y);
}

void IZoGeometry::SetShearAngle(double radians)
{
    Self().SetDouble(kShear, radians * kR2D);
}

void IZoGeometry::SetRotation(double radians)
{
    Self().SetDouble(kRotation, radians * kR2D);
}

void IZoGeometry::SetShearAngleNearest(double radians)
{
    SetAngleNearest(kShear, radians * kR2D, IsFlipped());
}

void IZoGeometry::SetRotationNearest(double radians)
{
    SetAngleNearest(kRotation, radians * kR2D, IsFlipped());
}

void IZoGeometry::SetFlipped(bool flipped)
{
    Self().SetBool(kFlip, flipped);
}

IZoGeometry::TRect IZoGeometry::GetBoundingRect() const
{
    // The matrix already holds the scale from natural to shown size, so it must be applied to the
    // original size; using GetSize here would scale twice.
    const TMatrix m = GetMatrix();
    const CRectF base = CentredRect(GetOriginalSize());
    CPointF corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = m.Transform(RectCorner(base, i));
    return BoundsOfPoints(corners, 4);
}

// Measures only corners 0 and 2, so the other two may lie outside the result. A square of 100
// turned by 45 degrees gives a box with one side 0 and the other about 141.
IZoGeometry::TRect IZoGeometry::GetDiagonalBounds() const
{
    const TMatrix m = GetMatrix();
    const CRectF base = CentredRect(GetOriginalSize());
    const CPointF corners[2] = {m.Transform(RectCorner(base, 0)), m.Transform(RectCorner(base, 2))};
    return BoundsOfPoints(corners, 2);
}

void IZoGeometry::SetLineMode(bool lineMode)
{
    Self().SetBool(kLineMode, lineMode);
}

void IZoGeometry::SetEndOffset(const TPoint& offset)
{
    Self().SetDouble(kEndOffsetX, offset.x);
    Self().SetDouble(kEndOffsetY, offset.y);
}

void IZoGeometry::SetLineLength(double length)
{
    Self().SetDouble(kLineLength, length);
}

IZoGeometry::TPSR IZoGeometry::GetTransform() const
{
    TPSR psr;
    psr.position = GetCenter();
    psr.rotation = GetRotation();
    psr.scale = GetScale();
    psr.shear = GetShearAngleSafe();
    return psr;
}

bool IZoGeometry::GetLineMode() const
{
    return Self().GetBool(kLineMode);
}

void IZoGeometry::ApplyTransform(const TPSR& psr)
{
    ApplyPsrToGeometry(psr, *this, false);
}

// Copies the stored values one by one without going through a matrix, so the shear stays as stored
// even at a pole and whole turns survive.
void IZoGeometry::CopyGeometryFrom(const IZoGeometry& other)
{
    SetSize(other.GetSize());
    SetShearAngle(other.GetShearAngle());
    SetRotation(other.GetRotation());
    SetCenter(other.GetCenter());
    CopyAlphaFrom(other);
    const CZoObj& source = other.Self();
    // The extra values depend on the class of the source, not of this object: they are read only
    // from classes listed here.
    switch (source.GetClassId()) {
    case CZoStraightItem::kClassId:
        SetLineMode(source.GetBool(kLineMode));
        SetLineLength(source.GetDouble(kLineLength));
        break;
    case CZoPencilItem::kClassId:
    case CZoPenItem::kClassId:
        SetEndOffset(TPoint(source.GetDouble(kEndOffsetX), source.GetDouble(kEndOffsetY)));
        break;
    default:
        break;
    }
}

void IZoGeometry::CopyAlphaFrom(const IZoGeometry& other)
{
    Self().SetDouble(kAlpha, other.GetAlpha());
}

IZoGeometry::TMatrix IZoGeometry::GetMatrix() const
{
    return C2DMatrix::FromPSR(GetTransform());
}

void IZoGeometry::SetFromMatrix(const TMatrix& matrix)
{
    // A matrix cannot tell 370 degrees from 10, so the angles are stored next to their current
    // values.
    ApplyPsrToGeometry(matrix.ToPSR(), *this, true);
}

void ApplyPsrToGeometry(const SPSR& psr, IZoGeometry& geometry, bool nearestAngles)
{
    geometry.SetCenter(psr.position);
    // The flip goes first: the nearest-angle tie direction depends on it.
    geometry.SetFlipped(psr.scale.x * psr.scale.y < 0);
    if (nearestAngles) {
        geometry.SetRotationNearest(psr.rotation);
        geometry.SetShearAngleNearest(psr.shear);
    } else {
        geometry.SetRotation(psr.rotation);
        geometry.SetShearAngle(psr.shear);
    }
    // The sign went into the flip above, so only the magnitudes scale the natural size. Scales of
    // 2 and -0.5 on 100 by 100 give a flip and a size of 200 by 50.
    const CPointF k(std::fabs(psr.scale.x), std::fabs(psr.scale.y));
    const CPointF natural = geometry.GetOriginalSize();
    geometry.SetSize(CPointF(natural.x * k.x, natural.y * k.y));
    const CZoObj& object = geometry.Self();
    // Objects that hold both end offsets receive the absolute scale factors there; the others are
    // left without these properties.
    if (object.HasNumericValue(kEndOffsetX) && object.HasNumericValue(kEndOffsetY))
        geometry.SetEndOffset(k);
}

// ---- Items with their own bounds --------------------------------------------

IZoGeometry::TRect CZoOvalItem::GetBoundingRect() const
{
    const TMatrix m = GetMatrix();
    const TPoint size = GetOriginalSize();
    const double w = std::hypot(m.Get(0, 0) * size.x, m.Get(0, 1) * size.y);
    const double h = std::hypot(m.Get(1, 0) * size.x, m.Get(1, 1) * size.y);
    const TPoint centre = GetCenter();
    return TRect(TPoint(centre.x - w / 2, centre.y - h / 2), TPoint(w, h));
}

IZoGeometry::TRect CZoRegPolygonItem::GetBoundingRect() const
{
    return GetRegularPolygonBounds(*this);
}

IZoGeometry::TRect CZoStarPolygonItem::GetBoundingRect() const
{
    return GetRegularPolygonBounds(*this);
}
