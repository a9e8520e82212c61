/*
 * Turns an item's size and transform at the context's frame into outline points and a placement
 * matrix. Setup reads the item once and stores the fit, axes and shear; GetPoint then works from
 * those stored values alone, so Setup has to run first and again after any change. Polygons and
 * stars pass unit vertices through m_fit, move them along the corner's miter when there is an
 * offset, and undo the shear. Ovals instead find the principal axes of the sheared ellipse and
 * move each point along its normal before the same unshearing.
 */
#include "engine/Calculator.h"

#include "engine/BuildContext.h"
#include "engine/ObjectCast.h"
#include "model/core/ZoObj.h"
#include "model/items/ZoGeometry.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace NImageBuilder {

namespace {

const double kPi = 3.14159265358979323846;
// Compared with a squared length: below it the two edge directions at a corner practically cancel,
// so their sum gives no usable bisector.
const double kStraightCorner = 0.00001;
// Limits a miter to 1000 times the offset at very sharp corners and keeps the division from
// meeting zero.
const double kSmallestMiter = 0.001;
const int kAllVerticesUpTo = 14;
const int kRegularAllVerticesUpTo = 7;

using zowx::geom::C2DMatrix;
using zowx::geom::CPointF;
using zowx::geom::CRectF;

CPointF Minus(const CPointF& a, const CPointF& b)
{
    return CPointF(a.x - b.x, a.y - b.y);
}

// The remainder in C++ takes the sign of i; this one stays in 0..n - 1, so Modulo(-1, 10) is 9.
int Modulo(int i, int n)
{
    return ((i % n) + n) % n;
}

C2DMatrix ShearMatrix(double angle)
{
    C2DMatrix m;
    m.Shear(angle);
    return m;
}

// True from about 0.995 up to just under 1.005, as the cast truncates.
bool RoundsToOne(double ratio)
{
    return static_cast<int>((ratio + 0.005) * 100) == 100;
}

double SignOf(double v)
{
    return v < 0.0 ? -1.0 : 1.0;
}

} // namespace

CPointF ScaleToLength(double length, const CPointF& v)
{
    const double l = v.Length();
    if (l == 0.0)
        return CPointF(0.0, length);
    return CPointF(v.x * length / l, v.y * length / l);
}

C2DMatrix GetRectMappingMatrix(const CRectF& from, const CRectF& to)
{
    const CPointF cf = zowx::geom::GetRectCenter(from);
    const CPointF ct = zowx::geom::GetRectCenter(to);
    const double sx = from.size.x == 0.0 ? 0.0 : to.size.x / from.size.x;
    const double sy = from.size.y == 0.0 ? 0.0 : to.size.y / from.size.y;
    C2DMatrix m;
    m.Translate(ct.x - cf.x, ct.y - cf.y);
    m.Scale(sx, sy);
    return m;
}

// ---- Polygon family -----------------------------------------------------------------

void CPolygonCalculatorBase::Setup(const CInfo& context, const CZoObjTypes::CZoObjPtr& item, double offset)
{
    m_offset = offset;
    m_context = &context;
    // At least 1, because the vertex angles divide by the count. It must be set before
    // FitUnitPolygon, which asks for the vertices.
    m_vertexCount = std::max(item ? item->GetInt(NPropId::kVertexCount) : 1, 1);
    const CPointF size = GetSizeAt(context, item);
    const TPSR t = GetTransformAt(context, item);
    m_matrix = GetItemShapeMatrix(item, context);
    // The fitted square runs from -1 to 1, so half the size gives the full extent: a width of 200
    // scales by 100 and spans -100 to 100.
    TPSR half = t;
    half.scale = CPointF(size.x / 2.0, size.y / 2.0);
    FitUnitPolygon(half);
    m_unshear = ShearMatrix(-t.shear);
}

std::vector<int> CPolygonCalculatorBase::GetFitVertices() const
{
    return GetFitVerticesOfRing(m_vertexCount);
}

std::vector<int> CPolygonCalculatorBase::GetFitVerticesOfRing(int m) const
{
    std::vector<int> indices;
    if (m <= kAllVerticesUpTo) {
        for (int i = 0; i < m; ++i)
            indices.push_back(i);
        return indices;
    }
    // Four neighbours around each quarter of the ring, starting one before it, so that an extreme
    // lying between two vertices is still covered. For m = 20 the groups begin at 19, 4, 9 and 14.
    for (int k = 0; k < 4; ++k) {
        const int first = (k * m / 4 + m - 1) % m;
        for (int j = 0; j < 4; ++j)
            indices.push_back((first + j) % m);
    }
    return indices;
}

void CPolygonCalculatorBase::FitUnitPolygon(const TPSR& record)
{
    CRectF box;
    for (int i : GetFitVertices())
        ExtendRectToPoint(box, GetUnitVertex(i));
    // Centred on the origin, so the scale and shear that follow leave the centre in place.
    const CRectF square(CPointF(-1.0, -1.0), CPointF(2.0, 2.0));
    m_fit = GetRectMappingMatrix(box, square);
    m_fit.ScaleBy(record.scale);
    m_fit.Shear(record.shear);
}

CPolygonCalculatorBase::TPoint CPolygonCalculatorBase::GetPoint(int i, bool side) const
{
    const CPointF p = m_fit.Transform(GetUnitVertex(i));
    if (m_offset == 0.0)
        return m_unshear.Transform(p);
    // Unit vectors towards both neighbours. Indices -1 and count need no wrapping, since vertices
    // follow their angle.
    const CPointF a = ScaleToLength(1.0, Minus(m_fit.Transform(GetUnitVertex(i - 1)), p));
    const CPointF b = ScaleToLength(1.0, Minus(m_fit.Transform(GetUnitVertex(i + 1)), p));
    const CPointF s(a.x + b.x, a.y + b.y);
    CPointF miter;
    if (s.x * s.x + s.y * s.y < kStraightCorner) {
        // On a straight edge the miter is the plain normal, pointing inwards for the clockwise
        // vertex order.
        miter = CPointF(-b.y, b.x);
    } else {
        const double length = s.Length();
        const CPointF unit(s.x / length, s.y / length);
        // The sine of half the corner's angle, negative at a concave corner, which keeps the miter
        // pointing inwards there too. A right angle gives 0.707, so an offset of 5 moves the
        // corner by 7.07 and both edges by 5.
        double c = unit.x * a.y - unit.y * a.x;
        if (std::fabs(c) < kSmallestMiter)
            c = c >= 0.0 ? kSmallestMiter : -kSmallestMiter;
        miter = CPointF(unit.x / c, unit.y / c);
    }
    const double move = (side ? 1.0 : -1.0) * m_offset;
    return m_unshear.Transform(CPointF(p.x + move * miter.x, p.y + move * miter.y));
}

std::vector<int> CRegPolygonCalculator::GetFitVertices() const
{
    const int n = m_vertexCount;
    if (n <= kRegularAllVerticesUpTo)
        return GetFitVerticesOfRing(n);
    std::vector<int> indices;
    for (int k = 0; k < 4; ++k) {
        // A vertex lies exactly on the axis when k * n divides by 4; otherwise the two on either
        // side of it are taken. For n = 10 this gives 0, 2, 3, 5, 7 and 8.
        indices.push_back(k * n / 4);
        if ((k * n) % 4 != 0)
            indices.push_back((k * n / 4 + 1) % n);
    }
    return indices;
}

CRegPolygonCalculator::TPoint CRegPolygonCalculator::GetUnitVertex(int i) const
{
    const double theta = 2.0 * kPi * i / m_vertexCount;
    return TPoint(std::sin(theta), -std::cos(theta));
}

void CStarPolygonCalculatorBase::Setup(const CInfo& context, const CZoObjTypes::CZoObjPtr& item, double offset)
{
    // Goes first, because the inner factor below needs m_vertexCount.
    CPolygonCalculatorBase::Setup(context, item, offset);
    const double ratio = item ? item->GetDouble(NPropId::kStarInnerRatio) : 0.5;
    m_innerFactor = (1.0 - ratio) * std::cos(kPi / m_vertexCount);
}

CStarPolygonCalculatorBase::TPoint CStarPolygonCalculatorBase::GetUnitVertex(int i) const
{
    const double theta = 2.0 * kPi * i / (2 * m_vertexCount);
    const double r = Modulo(i, 2) == 0 ? 1.0 : m_innerFactor;
    return TPoint(r * std::sin(theta), -r * std::cos(theta));
}

CStarPolygonFillCalculator::TPoint CStarPolygonFillCalculator::GetPoint(int i, bool side) const
{
    // Only the point is replaced, not the unit vertex, so the miters of points 1 and 2n + 1 still
    // use outer vertex 0 as a neighbour and not the centre. The centre ignores the offset.
    if (i == 0)
        return m_unshear.Transform(m_fit.Transform(TPoint(0.0, 0.0)));
    return CStarPolygonCalculatorBase::GetPoint(i, side);
}

void CPencilCalculator::Setup(const CInfo& context, const CZoObjTypes::CZoObjPtr& item, double)
{
    m_context = &context;
    const TPSR t = GetTransformAt(context, item);
    const CPointF size = GetSizeAt(context, item);
    const auto* geometry = ObjectCast<IZoGeometry>(item);
    const CPointF own = geometry ? geometry->GetSize() : CPointF(1.0, 1.0);
    const CPointF ratio(own.x == 0.0 ? 0.0 : size.x / own.x, own.y == 0.0 ? 0.0 : size.y / own.y);
    // Both ratios must be near 1 to use the transform's own scale. Otherwise the ratios replace it
    // and only its signs survive: a stroke 100 wide shown at 150 with scale -1 gets -1.5.
    if (RoundsToOne(ratio.x) && RoundsToOne(ratio.y))
        m_matrix = PlacementOf(t, t.scale);
    else
        m_matrix = PlacementOf(t, CPointF(ratio.x * SignOf(t.scale.x), ratio.y * SignOf(t.scale.y)));
    FitUnitPolygon(t);
    m_unshear = ShearMatrix(-t.shear);
}

// ---- Ovals ---------------------------------------------------------------------------

void COvalCalculator::Setup(const CInfo& context, const CZoObjTypes::CZoObjPtr& item, double offset)
{
    m_offset = offset;
    m_context = &context;
    const TPSR t = GetTransformAt(context, item);
    const CPointF size = GetSizeAt(context, item);
    m_matrix = GetItemShapeMatrix(item, context);
    m_shear = t.shear;
    m_unshear = ShearMatrix(-t.shear);

    C2DMatrix a;
    a.Scale(size.x / 2.0, size.y / 2.0);
    a.Shear(t.shear);
    const double m00 = a.Get(0, 0), m01 = a.Get(0, 1), m10 = a.Get(1, 0), m11 = a.Get(1, 1);
    // The angle on the unit circle whose image under a lies farthest from the centre. The images
    // at phi and phi + 90 degrees are the ellipse's perpendicular axes, with A the longer; a size
    // of 100 by 200 without shear gives phi = 90 degrees and radii 100 and 50.
    const double phi =
        std::atan2(2.0 * (m00 * m01 + m10 * m11), m00 * m00 - m01 * m01 + m10 * m10 - m11 * m11) / 2.0;
    m_axisA = CPointF(m00 * std::cos(phi) + m01 * std::sin(phi), m10 * std::cos(phi) + m11 * std::sin(phi));
    m_axisB = CPointF(-m00 * std::sin(phi) + m01 * std::cos(phi), -m10 * std::sin(phi) + m11 * std::cos(phi));
    m_ra = m_axisA.Length();
    m_rb = m_axisB.Length();
    m_u = m_ra == 0.0 ? CPointF() : CPointF(m_axisA.x / m_ra, m_axisA.y / m_ra);
    m_v = m_rb == 0.0 ? CPointF() : CPointF(m_axisB.x / m_rb, m_axisB.y / m_rb);
    const double larger = std::max(m_ra, m_rb);
    // 0 for a circle, 0.25 for radii 100 and 50, 0.5 for an ellipse flattened to a line.
    m_k = larger == 0.0 ? 0.0 : (m_ra - m_rb) / (2.0 * larger);
    // Drops the kept cosine and sine, which depend on the m_k just replaced.
    m_trigIndex = kNoPoint;
}

// The matrix is not part of the key, as GetPoint does not use it: ovals placed differently on the
// page can share their points.
bool COvalCalculator::GetKey(SCalculatorKey& key) const
{
    // Everything else the points use (radii, unit axes, angle factor and
    // unshear) is computed from these.
    key.kind = reinterpret_cast<std::size_t>(&typeid(*this));
    key.values = {m_axisA.x, m_axisA.y, m_axisB.x, m_axisB.y, m_offset, m_shear};
    return true;
}

namespace {

double PointAngle(int i)
{
    return i * 2.0 * kPi / COvalCalculator::kPointCount;
}

// sin(2c) of the angles of the ring's points and of its closing point, as
// the point computes it; the same for every oval.
const std::vector<double>& DoubleAngleSines()
{
    static const std::vector<double> table = [] {
        std::vector<double> sines(COvalCalculator::kPointCount + 1);
        for (size_t i = 0; i < sines.size(); ++i)
            sines[i] = std::sin(2.0 * PointAngle(int(i)));
        return sines;
    }();
    return table;
}

} // namespace

COvalCalculator::TPoint COvalCalculator::GetPoint(int i, bool side) const
{
    // A ring asks for each point twice, for its inner and its outer side.
    if (i != m_trigIndex) {
        const double c = PointAngle(i);
        const double s2 = i >= 0 && i <= kPointCount ? DoubleAngleSines()[size_t(i)] : std::sin(2.0 * c);
        // Draws the points towards the ends of the longer axis, leaving the four axis points where
        // they are. With m_k = 0.25, point 11 goes from 44 to about 29.7 degrees.
        const double alpha = c - m_k * s2;
        // Keyed by index alone, as the side does not affect the angle. These writes happen in a
        // const method, so one calculator must not be read by two threads at once.
        m_trigIndex = i;
        m_cos = std::cos(alpha);
        m_sin = std::sin(alpha);
    }
    const double ca = m_cos;
    const double sa = m_sin;
    const CPointF p(m_ra * ca, m_rb * sa);
    // The outward normal of the ellipse at p, hence the radii are swapped and the side's sign is
    // the reverse of the polygons'.
    const CPointF n(m_rb * ca, m_ra * sa);
    // An inward move stops at the smaller radius: with radii 100 and 50, an offset of 60 moves by
    // 50.
    const double d = std::max((side ? -1.0 : 1.0) * m_offset, -std::min(m_ra, m_rb));
    const double length = n.Length();
    CPointF q = length == 0.0 ? p : CPointF(p.x + d / length * n.x, p.y + d / length * n.y);
    // Even a limited move can cross an axis. With radii 100 and 50 at 45 degrees, moving in by 50
    // gives about (48.3, -9.4), and y becomes 0.
    if (q.x * ca < 0.0)
        q.x = 0.0;
    if (q.y * sa < 0.0)
        q.y = 0.0;
    return m_unshear.Transform(CPointF(q.x * m_u.x + q.y * m_v.x, q.x * m_u.y + q.y * m_v.y));
}

} // namespace NImageBuilder
