// Plane geometry shared by the editor, the frame builder, the SWF export, the
// document model and the effect plug-ins. Plain values of doubles, no wx.
#pragma once

#include <array>

namespace zowx {
namespace geom {

// A point; also used for sizes (x = width, y = height) and vectors.
struct CPointF
{
    double x = 0.0;
    double y = 0.0;

    CPointF() = default;
    CPointF(double px, double py) : x(px), y(py) {}

    double Length() const;
};

CPointF MakePoint(double x, double y);
CPointF OffsetPoint(const CPointF& p, const CPointF& d);
CPointF ScalePoint(const CPointF& p, double k);
// Exact comparison, no tolerance.
bool IsSamePoint(const CPointF& a, const CPointF& b);
// Point of the cubic Bezier segment p0..p3 at t; t is not clamped.
CPointF GetBezierPoint(const CPointF& p0, const CPointF& p1, const CPointF& p2,
                       const CPointF& p3, double t);

// A rectangle whose size may be negative: a negative width extends to the
// left of origin.x, a negative height above origin.y.
struct CRectF
{
    CPointF origin;
    CPointF size;

    CRectF() = default;
    CRectF(const CPointF& o, const CPointF& s) : origin(o), size(s) {}

    // This becomes the smallest rectangle with non-negative size that holds
    // both rectangles; zero-sized rectangles still count with their edges.
    CRectF& Union(const CRectF& other);
};

CPointF GetRectCenter(const CRectF& r);
// Turns r into the same area with a non-negative size.
void NormalizeRect(CRectF& r);
// Exact comparison of origin and size.
bool IsDifferentRect(const CRectF& a, const CRectF& b);

// A decomposed placement: scale first, then shear, then rotate, then move.
// Angles in radians.
struct SPSR
{
    CPointF position;
    double rotation = 0.0;
    CPointF scale{1.0, 1.0};
    double shear = 0.0;
};

// 3x3 affine matrix, row-major: m00 m01 m02 / m10 m11 m12 / m20 m21 m22.
// Points are column vectors (x, y, 1). The elementary operations
// pre-multiply, so in a chain the first call acts on a point first.
class C2DMatrix
{
public:
    C2DMatrix();
    C2DMatrix(double a, double b, double c, double d, double e, double f);
    // Widens a single-precision row-major 3x3 matrix.
    explicit C2DMatrix(const float (&values)[9]);

    double Get(int row, int col) const { return m_values[row * 3 + col]; }
    void Set(int row, int col, double v) { m_values[row * 3 + col] = v; }

    C2DMatrix& operator*=(const C2DMatrix& m);      // this = this x m
    C2DMatrix operator*(const C2DMatrix& m) const;  // this x m
    C2DMatrix& PreMultiply(const C2DMatrix& m);     // this = m x this

    C2DMatrix& Translate(double dx, double dy);
    C2DMatrix& TranslateBy(const CPointF& p);
    C2DMatrix& Scale(double sx, double sy);
    C2DMatrix& ScaleBy(const CPointF& p);
    C2DMatrix& Rotate(double angle);
    C2DMatrix& Shear(double angle);

    // Applies the two top rows; the bottom row is ignored (no division).
    CPointF Transform(const CPointF& p) const;

    static C2DMatrix FromPSR(const SPSR& psr);
    SPSR ToPSR() const;
    // The rotation, scale and shear part of ToPSR for a linear part with the
    // given determinant (the position of the result is (0, 0)).
    SPSR DecomposeScaleShear(double det) const;

private:
    static C2DMatrix Product(const C2DMatrix& a, const C2DMatrix& b);

    std::array<double, 9> m_values;
};

// Inverse of the linear part alone, translation zero; a matrix with a
// determinant of exactly 0 gives rows (0 0 0), (0 0 0), (0 0 1).
C2DMatrix Invert2DMatrixLinear(const C2DMatrix& m);
// Full inverse of an affine matrix (singular: zero linear part and zero
// translation).
C2DMatrix Invert2DMatrix(const C2DMatrix& m);

// floor(x + 0.5) saturated to the int range; NaN gives 0.
int RoundToInt(double x);

// A sum or product worked out in 64 bits, saturated to the int range where it
// is stored back: frame numbers, counts and sizes read from a document can
// reach the int limits.
constexpr int SaturateToInt(long long value)
{
    return value > 2147483647LL ? 2147483647 : value < -2147483648LL ? -2147483647 - 1 : static_cast<int>(value);
}
inline int SaturatedSum(long long a, long long b)
{
    return SaturateToInt(a + b);
}

// Empty bases that carry the geometry type names for classes deriving from
// them.
struct C2DMatrixTypeKeeper
{
    typedef C2DMatrix TMatrix;
};

struct CPSRTypeKeeper
{
    typedef SPSR TPSR;
    typedef CPointF TPoint;
};

} // namespace geom
} // namespace zowx
