/*
 * Plane geometry: points, rectangles whose extents may be negative, and 3x3 matrices stored row by
 * row, with the translation in entries 2 and 5. Points are multiplied as columns, and Scale,
 * Shear, Rotate and Translate each multiply from the left, so chained calls act on a point in the
 * order they are written. FromPSR builds a matrix from its parts in that way and ToPSR takes it
 * apart again, so the two must agree on order and signs.
 */
#include "foundation/geom/Geometry.h"

#include <cmath>

namespace zowx {
namespace geom {

double CPointF::Length() const
{
    return std::sqrt(x * x + y * y);
}

CPointF MakePoint(double x, double y)
{
    return CPointF(x, y);
}

CPointF OffsetPoint(const CPointF& p, const CPointF& d)
{
    return CPointF(p.x + d.x, p.y + d.y);
}

CPointF ScalePoint(const CPointF& p, double k)
{
    return CPointF(p.x * k, p.y * k);
}

bool IsSamePoint(const CPointF& a, const CPointF& b)
{
    return a.x == b.x && a.y == b.y;
}

CPointF GetBezierPoint(const CPointF& p0, const CPointF& p1, const CPointF& p2,
                       const CPointF& p3, double t)
{
    // The four weights sum to 1, so t = 0 gives p0 and t = 1 gives p3; at 0.5 they are 0.125,
    // 0.375, 0.375 and 0.125. t is not clamped, and values outside 0 to 1 extrapolate.
    const double u = 1.0 - t;
    const double w0 = u * u * u;
    const double w1 = 3.0 * t * u * u;
    const double w2 = 3.0 * t * t * u;
    const double w3 = t * t * t;
    return CPointF(w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x,
                   w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y);
}

namespace {

// Edges of one axis of a rectangle whose extent may be negative.
void AxisEdges(double start, double extent, double& low, double& high)
{
    // Start 10 with extent -4 gives the edges 6 and 10.
    if (extent > 0) {
        low = start;
        high = start + extent;
    } else {
        low = start + extent;
        high = start;
    }
}

} // namespace

// The result has no negative extent, whatever the signs going in. A rectangle of zero size still
// counts as a point: one at 0 joined with one from 10 to 20 spans 0 to 20.
CRectF& CRectF::Union(const CRectF& other)
{
    double l1, r1, t1, b1, l2, r2, t2, b2;
    AxisEdges(origin.x, size.x, l1, r1);
    AxisEdges(origin.y, size.y, t1, b1);
    AxisEdges(other.origin.x, other.size.x, l2, r2);
    AxisEdges(other.origin.y, other.size.y, t2, b2);
    const double left = l1 < l2 ? l1 : l2;
    const double top = t1 < t2 ? t1 : t2;
    const double right = r1 > r2 ? r1 : r2;
    const double bottom = b1 > b2 ? b1 : b2;
    origin = CPointF(left, top);
    size = CPointF(right - left, bottom - top);
    return *this;
}

CPointF GetRectCenter(const CRectF& r)
{
    return CPointF(r.origin.x + 0.5 * r.size.x, r.origin.y + 0.5 * r.size.y);
}

void NormalizeRect(CRectF& r)
{
    // The origin must move before the sign is flipped: origin 10 with size -4 becomes origin 6
    // with size 4.
    if (r.size.x < 0) {
        r.origin.x += r.size.x;
        r.size.x = -r.size.x;
    }
    if (r.size.y < 0) {
        r.origin.y += r.size.y;
        r.size.y = -r.size.y;
    }
}

// Compares the stored numbers exactly, so a rectangle and its normalized form differ when an
// extent was negative.
bool IsDifferentRect(const CRectF& a, const CRectF& b)
{
    return a.origin.x != b.origin.x || a.origin.y != b.origin.y || a.size.x != b.size.x ||
           a.size.y != b.size.y;
}

C2DMatrix::C2DMatrix() : m_values({1, 0, 0, 0, 1, 0, 0, 0, 1})
{
}

C2DMatrix::C2DMatrix(double a, double b, double c, double d, double e, double f)
    : m_values({a, b, c, d, e, f, 0, 0, 1})
{
}

// Takes all nine values, the bottom row included, although Transform reads only the first six.
C2DMatrix::C2DMatrix(const float (&values)[9])
{
    for (int i = 0; i < 9; ++i)
        m_values[i] = values[i];
}

C2DMatrix C2DMatrix::Product(const C2DMatrix& a, const C2DMatrix& b)
{
    // Built in a fresh array, so either operand may be the target. Each entry
    // adds its three products left to right, starting from the first.
    // Read into locals first: the stores below may not then alias them.
    const double a0 = a.m_values[0], a1 = a.m_values[1], a2 = a.m_values[2];
    const double a3 = a.m_values[3], a4 = a.m_values[4], a5 = a.m_values[5];
    const double a6 = a.m_values[6], a7 = a.m_values[7], a8 = a.m_values[8];
    const double b0 = b.m_values[0], b1 = b.m_values[1], b2 = b.m_values[2];
    const double b3 = b.m_values[3], b4 = b.m_values[4], b5 = b.m_values[5];
    const double b6 = b.m_values[6], b7 = b.m_values[7], b8 = b.m_values[8];
    C2DMatrix result;
    result.m_values = {a0 * b0 + a1 * b3 + a2 * b6, a0 * b1 + a1 * b4 + a2 * b7, a0 * b2 + a1 * b5 + a2 * b8,
                       a3 * b0 + a4 * b3 + a5 * b6, a3 * b1 + a4 * b4 + a5 * b7, a3 * b2 + a4 * b5 + a5 * b8,
                       a6 * b0 + a7 * b3 + a8 * b6, a6 * b1 + a7 * b4 + a8 * b7, a6 * b2 + a7 * b5 + a8 * b8};
    return result;
}

C2DMatrix& C2DMatrix::operator*=(const C2DMatrix& m)
{
    *this = Product(*this, m);
    return *this;
}

C2DMatrix C2DMatrix::operator*(const C2DMatrix& m) const
{
    return Product(*this, m);
}

// Here m acts after what the matrix already does, while with operator*= it acts before. Scale by 2
// and then Translate by 3 takes x = 1 to 5; the opposite order takes it to 8.
C2DMatrix& C2DMatrix::PreMultiply(const C2DMatrix& m)
{
    *this = Product(m, *this);
    return *this;
}

C2DMatrix& C2DMatrix::Translate(double dx, double dy)
{
    return PreMultiply(C2DMatrix(1, 0, dx, 0, 1, dy));
}

C2DMatrix& C2DMatrix::TranslateBy(const CPointF& p)
{
    return Translate(p.x, p.y);
}

C2DMatrix& C2DMatrix::Scale(double sx, double sy)
{
    return PreMultiply(C2DMatrix(sx, 0, 0, 0, sy, 0));
}

C2DMatrix& C2DMatrix::ScaleBy(const CPointF& p)
{
    return Scale(p.x, p.y);
}

C2DMatrix& C2DMatrix::Rotate(double angle)
{
    // The angle is in radians; a positive one turns the x axis towards the y axis.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return PreMultiply(C2DMatrix(c, -s, 0, s, c, 0));
}

namespace {

// Near a quarter turn tan() runs away; the factor is held at one million
// with the sign the tangent would have had.
double ShearFactor(double angle)
{
    // Most shapes have no shear: -tan(+-0) is -+0, without the two calls.
    if (angle == 0.0)
        return -angle;
    const double c = std::cos(angle);
    if (std::fabs(c) < 1e-6) {
        const bool cosPositive = c > 0;
        const bool sinPositive = std::sin(angle) > 0;
        // Differing signs mean a negative tangent, so its negation is the positive limit.
        return cosPositive != sinPositive ? 1e6 : -1e6;
    }
    return -std::tan(angle);
}

} // namespace

C2DMatrix& C2DMatrix::Shear(double angle)
{
    return PreMultiply(C2DMatrix(1, ShearFactor(angle), 0, 0, 1, 0));
}

CPointF C2DMatrix::Transform(const CPointF& p) const
{
    return CPointF(m_values[0] * p.x + m_values[1] * p.y + m_values[2],
                   m_values[3] * p.x + m_values[4] * p.y + m_values[5]);
}

C2DMatrix C2DMatrix::FromPSR(const SPSR& psr)
{
    // DecomposeScaleShear solves for exactly this order; changing it here breaks the round trip.
    C2DMatrix m;
    m.ScaleBy(psr.scale);
    m.Shear(psr.shear);
    m.Rotate(psr.rotation);
    m.TranslateBy(psr.position);
    return m;
}

// Undoes rotation times shear times scale. The first column is the rotated x axis times sx, which
// gives sx and the angle, and the determinant is sx times sy. sx is never negative, so a mirroring
// in x comes back as a half turn with a negative sy. The determinant must not be 0, or the
// divisions fail.
SPSR C2DMatrix::DecomposeScaleShear(double det) const
{
    const double m00 = m_values[0], m01 = m_values[1];
    const double m10 = m_values[3], m11 = m_values[4];
    SPSR psr;
    const double sx = std::sqrt(m00 * m00 + m10 * m10);
    const double sy = det / sx;
    psr.rotation = std::atan2(m10, m00);
    const double c = std::cos(psr.rotation) * sy;
    const double s = std::sin(psr.rotation) * sy;
    // Both quotients give the same shear factor; dividing by the larger of s and c avoids a
    // divisor near 0. The factor is minus the tangent, hence the minus sign on atan below.
    const double t = std::fabs(s) > std::fabs(c) ? (m11 - c) / s : (m01 + s) / c;
    psr.scale = CPointF(sx, sy);
    psr.shear = -std::atan(t);
    return psr;
}

SPSR C2DMatrix::ToPSR() const
{
    const double det = m_values[4] * m_values[0] - m_values[3] * m_values[1];
    SPSR psr;
    // A flattened matrix has no unique rotation or shear, so only its position is recovered. The
    // limit is absolute: a uniform scale of 1e-9 has determinant 1e-18 and counts as flat.
    if (std::fabs(det) < 1e-16) {
        psr.scale = CPointF(0, 0);
    } else {
        psr = DecomposeScaleShear(det);
    }
    psr.position = CPointF(m_values[2], m_values[5]);
    return psr;
}

C2DMatrix Invert2DMatrixLinear(const C2DMatrix& m)
{
    const double m00 = m.Get(0, 0), m01 = m.Get(0, 1);
    const double m10 = m.Get(1, 0), m11 = m.Get(1, 1);
    const double det = m11 * m00 - m10 * m01;
    // Only an exact 0 counts as singular here; the answer then sends every point to the origin.
    if (det == 0.0)
        return C2DMatrix(0, 0, 0, 0, 0, 0);
    return C2DMatrix(m11 / det, -m01 / det, 0, -m10 / det, m00 / det, 0);
}

C2DMatrix Invert2DMatrix(const C2DMatrix& m)
{
    const C2DMatrix l = Invert2DMatrixLinear(m);
    // The inverse translation is the old one taken through the inverse linear part and negated:
    // scale 2 with offset 6 inverts to scale 0.5 with offset -3.
    const CPointF p = l.Transform(CPointF(m.Get(0, 2), m.Get(1, 2)));
    return C2DMatrix(l.Get(0, 0), l.Get(0, 1), -p.x, l.Get(1, 0), l.Get(1, 1), -p.y);
}

int RoundToInt(double x)
{
    // A NaN converted to int is undefined; it has no sensible value, so 0.
    if (std::isnan(x))
        return 0;
    // Out-of-range values are clamped first, because converting them to int is undefined.
    if (x <= -2147483648.0)
        return -2147483647 - 1;
    if (x >= 2147483647.0)
        return 2147483647;
    // Halves round up, not away from zero: 2.5 gives 3 and -2.5 gives -2.
    return static_cast<int>(std::floor(x + 0.5));
}

} // namespace geom
} // namespace zowx
