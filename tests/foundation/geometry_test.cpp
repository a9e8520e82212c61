/*
 * Checks the 2D matrix, rectangle, rounding and Bezier helpers against values worked out by hand.
 * Most tests loop over a table of cases and pass matrices to one of two shared comparers, one
 * exact and one with a tolerance. Exact comparison is kept for results that involve no rounding or
 * that must be exactly null, while results that went through trigonometry or inversion get a
 * tolerance. The cases lean towards the edges: singular matrices, negative sizes, saturation and
 * arguments that alias the target.
 */
#include "foundation/geom/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zowx::geom;

namespace {

const double kPi = 3.14159265358979323846;

// The tolerance is absolute and applies to all nine elements, the bottom row included.
void ExpectMatrixNear(const C2DMatrix& a, const C2DMatrix& b, double tol)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(a.Get(r, c), b.Get(r, c), tol) << "element " << r << "," << c;
}

// The expected values are in row order, so index 5 is row 1, column 2. Taking the array by
// reference makes the compiler insist on nine values.
void ExpectRows(const C2DMatrix& m, const double (&v)[9])
{
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m.Get(i / 3, i % 3), v[i]) << "element " << i / 3 << "," << i % 3;
}

} // namespace

TEST(Geometry, FromPsrThenToPsrGivesTheRecordBack)
{
    // The records keep the x scale positive, the rotation within half a turn and the shear below a
    // quarter turn. Outside those limits another record can describe the same matrix, and the
    // round trip would not return the input.
    struct Case { double px, py, rot, sx, sy, shear; };
    const Case cases[] = {
        {10, 20, 0.5, 2, 3, 0.25},
        {0, 0, 0, 1, 1, 0},
        {-7.5, 3, -2.9, 0.5, 4, -1.2},
        {100, -50, 3.0, 1.5, -2, 0.7},   // mirrored: negative y scale
        {1, 2, -0.1, 1e-3, 1e3, 1.5},
    };
    for (const Case& c : cases) {
        SPSR in;
        in.position = MakePoint(c.px, c.py);
        in.rotation = c.rot;
        in.scale = MakePoint(c.sx, c.sy);
        in.shear = c.shear;
        const SPSR out = C2DMatrix::FromPSR(in).ToPSR();
        SCOPED_TRACE(testing::Message() << "rot " << c.rot << " shear " << c.shear);
        EXPECT_NEAR(out.position.x, c.px, 1e-9);
        EXPECT_NEAR(out.position.y, c.py, 1e-9);
        EXPECT_NEAR(out.rotation, c.rot, 1e-9);
        // The scales run from 1e-3 to 1e3, so their tolerance grows with the value, plus a tiny
        // fixed part.
        EXPECT_NEAR(out.scale.x, c.sx, 1e-9 * std::fabs(c.sx) + 1e-12);
        EXPECT_NEAR(out.scale.y, c.sy, 1e-9 * std::fabs(c.sy) + 1e-12);
        EXPECT_NEAR(out.shear, c.shear, 1e-9);
    }
}

TEST(Geometry, ToPsrOfSpecialMatrices)
{
    const SPSR id = C2DMatrix().ToPSR();
    EXPECT_EQ(id.position.x, 0);
    EXPECT_EQ(id.position.y, 0);
    EXPECT_EQ(id.rotation, 0);
    EXPECT_EQ(id.scale.x, 1);
    EXPECT_EQ(id.scale.y, 1);
    EXPECT_EQ(id.shear, 0);

    // Singular linear part: the translation survives, the rest is null.
    C2DMatrix flat;
    // An x scale of 0 makes the determinant 0. The y scale of 5 is then reported as 0 too, and the
    // translation survives because it is applied after the scaling.
    flat.Scale(0, 5).Translate(3, 4);
    const SPSR f = flat.ToPSR();
    EXPECT_EQ(f.rotation, 0);
    EXPECT_EQ(f.scale.x, 0);
    EXPECT_EQ(f.scale.y, 0);
    EXPECT_EQ(f.shear, 0);
    EXPECT_EQ(f.position.x, 3);
    EXPECT_EQ(f.position.y, 4);

    // A negative x scale comes back turned by pi with the y scale negated,
    // which builds the same matrix.
    SPSR neg;
    neg.scale = MakePoint(-2, 3);
    const C2DMatrix m = C2DMatrix::FromPSR(neg);
    const SPSR n = m.ToPSR();
    // Turns by pi and by -pi are the same, so only the magnitude is checked.
    EXPECT_NEAR(std::fabs(n.rotation), kPi, 1e-12);
    EXPECT_NEAR(n.scale.x, 2, 1e-12);
    EXPECT_NEAR(n.scale.y, -3, 1e-12);
    EXPECT_NEAR(n.shear, 0, 1e-12);
    ExpectMatrixNear(C2DMatrix::FromPSR(n), m, 1e-12);
}

TEST(Geometry, ShearFactorAtAndAwayFromThePoles)
{
    struct Case { double angle, factor; };
    // The factor is -tan(angle), limited to 1e6 in magnitude with its sign kept. At pi/2 + 1e-7
    // the unlimited value would be about 1e7, so the limit applies there as well as at the pole
    // itself.
    const Case cases[] = {
        {kPi / 2, -1e6},        // cos tiny positive, sin positive
        {-kPi / 2, 1e6},        // cos tiny positive, sin negative
        {3 * kPi / 2, -1e6},    // cos tiny negative, sin negative
        {kPi / 2 + 1e-7, 1e6},  // cos tiny negative, sin positive
        {0.25, -std::tan(0.25)},
        {-1.0, std::tan(1.0)},
    };
    for (const Case& c : cases) {
        C2DMatrix m;
        m.Shear(c.angle);
        const double expected[9] = {1, c.factor, 0, 0, 1, 0, 0, 0, 1};
        SCOPED_TRACE(c.angle);
        ExpectRows(m, expected);
    }
    // A positive angle leans the upper edge (smaller y) to the right.
    C2DMatrix lean;
    lean.Shear(0.5);
    // The factor is -tan(0.5), about -0.546, and multiplied by y = -1 it moves x to about 0.546.
    EXPECT_GT(lean.Transform(MakePoint(0, -1)).x, 0);
}

TEST(Geometry, InverseOfSingularAndInvertibleMatrices)
{
    const double nullRows[9] = {0, 0, 0, 0, 0, 0, 0, 0, 1};
    // The linear part has determinant 2 * 2 - 4 * 1 = 0. Instead of dividing by it, both inverses
    // return a matrix that sends every point to the origin.
    const C2DMatrix singular(2, 4, 7, 1, 2, -3);  // det exactly 0
    ExpectRows(Invert2DMatrixLinear(singular), nullRows);
    ExpectRows(Invert2DMatrix(singular), nullRows);

    const C2DMatrix invertible[] = {
        C2DMatrix(2, 0.5, 10, -1, 3, -20),
        C2DMatrix(0, -1, 5, 1, 0, 7),
        C2DMatrix::FromPSR(SPSR{MakePoint(-300, 40), 1.1, MakePoint(0.01, -250), 0.4}),
    };
    for (const C2DMatrix& m : invertible) {
        // Both orders are checked, since matrix products do not commute and a wrong translation
        // could cancel in just one of them.
        ExpectMatrixNear(Invert2DMatrix(m) * m, C2DMatrix(), 1e-9);
        ExpectMatrixNear(m * Invert2DMatrix(m), C2DMatrix(), 1e-9);
        const C2DMatrix l = Invert2DMatrixLinear(m);
        // The linear inverse leaves the translation out, so these elements must be exactly 0.
        EXPECT_EQ(l.Get(0, 2), 0);
        EXPECT_EQ(l.Get(1, 2), 0);
    }
}

TEST(Geometry, ProductsAndElementaryOperationsPreMultiply)
{
    // The first call of a chain acts on the point first.
    C2DMatrix m;
    m.Scale(2, 3).Translate(10, 20);
    const CPointF p = m.Transform(MakePoint(1, 1));
    // (1, 1) is scaled to (2, 3) and then moved to (12, 23). The opposite order would give (22,
    // 63).
    EXPECT_EQ(p.x, 12);
    EXPECT_EQ(p.y, 23);

    C2DMatrix r;
    r.Rotate(kPi / 2);
    const CPointF q = r.Transform(MakePoint(1, 0));
    EXPECT_NEAR(q.x, 0, 1e-15);
    EXPECT_NEAR(q.y, 1, 1e-15);

    // Products may be given the target itself.
    C2DMatrix a(1, 2, 3, 4, 5, 6);
    const C2DMatrix expected = C2DMatrix(1, 2, 3, 4, 5, 6) * C2DMatrix(1, 2, 3, 4, 5, 6);
    const double sq[9] = {9, 12, 18, 24, 33, 48, 0, 0, 1};
    ExpectRows(expected, sq);
    // The target is also the operand, so the product must not overwrite elements it still has to
    // read.
    a *= a;
    ExpectRows(a, sq);
    C2DMatrix b(1, 2, 3, 4, 5, 6);
    b.PreMultiply(b);
    ExpectRows(b, sq);

    // operator* is this x m; PreMultiply is m x this.
    const C2DMatrix t(1, 0, 5, 0, 1, 0), s(2, 0, 0, 0, 2, 0);
    // Here s acts first: 1 * 2 + 5 = 7. With PreMultiply the translation acts first: (1 + 5) * 2 =
    // 12.
    EXPECT_EQ((t * s).Transform(MakePoint(1, 0)).x, 7);
    C2DMatrix ts = t;
    ts.PreMultiply(s);
    EXPECT_EQ(ts.Transform(MakePoint(1, 0)).x, 12);

    // The bottom row is never read by Transform.
    const float raw[9] = {2, 0, 1, 0, 3, 2, 1, 1, 1};
    const C2DMatrix odd(raw);
    EXPECT_EQ(odd.Get(2, 0), 1.0);
    const CPointF o = odd.Transform(MakePoint(4, 5));
    // 2 * 4 + 1 = 9 and 3 * 5 + 2 = 17. Dividing by the bottom row's 4 + 5 + 1 = 10 would give 0.9
    // and 1.7.
    EXPECT_EQ(o.x, 9);
    EXPECT_EQ(o.y, 17);
}

TEST(Geometry, RectanglesWithNegativeSizes)
{
    struct UnionCase { CRectF a, b, expected; };
    // A negative size extends from the origin towards smaller coordinates. In the first case b
    // covers x 15 to 20 and y 5 to 15, so the union with a is 20 by 15 from (0, 0).
    const UnionCase cases[] = {
        {{{0, 0}, {10, 10}}, {{20, 5}, {-5, 10}}, {{0, 0}, {20, 15}}},
        {{{20, 5}, {-5, -10}}, {{0, 0}, {1, 1}}, {{0, -5}, {20, 10}}},
        {{{5, 5}, {2, 2}}, {{0, 0}, {0, 0}}, {{0, 0}, {7, 7}}},  // an empty rect still counts
        {{{-3, -4}, {-1, -1}}, {{-3, -4}, {-1, -1}}, {{-4, -5}, {1, 1}}},
    };
    for (const UnionCase& c : cases) {
        CRectF r = c.a;
        r.Union(c.b);
        EXPECT_FALSE(IsDifferentRect(r, c.expected))
            << r.origin.x << "," << r.origin.y << " " << r.size.x << "x" << r.size.y;
    }

    // Normalizing moves the origin to the smaller edge, 20 - 5 = 15 and 5 - 10 = -5, and makes the
    // sizes positive. A zero size is left alone.
    CRectF n({20, 5}, {-5, -10});
    NormalizeRect(n);
    EXPECT_FALSE(IsDifferentRect(n, CRectF({15, -5}, {5, 10})));
    CRectF z({1, 2}, {0, 3});
    NormalizeRect(z);
    EXPECT_FALSE(IsDifferentRect(z, CRectF({1, 2}, {0, 3})));

    // Half the signed size is added to the origin, 20 - 5 = 15, so the rectangle needs no
    // normalizing first.
    const CPointF c = GetRectCenter(CRectF({20, 5}, {-10, 4}));
    EXPECT_EQ(c.x, 15);
    EXPECT_EQ(c.y, 7);
    EXPECT_TRUE(IsDifferentRect(CRectF({0, 0}, {1, 1}), CRectF({0, 0}, {1, 1.5})));
}

TEST(Geometry, RoundToIntBounds)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double x; int expected; };
    // Halves round upwards, so -2.5 gives -2 and not -3. Values beyond the int range stop at its
    // ends and NaN gives 0. The smallest int is written as -2147483647 - 1 because 2147483648 does
    // not fit in an int.
    const Case cases[] = {
        {2.5, 3}, {-2.5, -2}, {-0.5, 0}, {0.49999, 0}, {-1.5, -1},
        {1e12, 2147483647}, {-1e12, -2147483647 - 1},
        {2147483646.6, 2147483647}, {2147483647.0, 2147483647},
        {-2147483648.0, -2147483647 - 1}, {-2147483647.6, -2147483647 - 1},
        {inf, 2147483647}, {-inf, -2147483647 - 1},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundToInt(c.x), c.expected) << c.x;
}

TEST(Geometry, PointsAndBezier)
{
    const CPointF p0(0, 0), p1(0, 10), p2(10, 10), p3(10, 0);
    EXPECT_TRUE(IsSamePoint(GetBezierPoint(p0, p1, p2, p3, 0), p0));
    EXPECT_TRUE(IsSamePoint(GetBezierPoint(p0, p1, p2, p3, 1), p3));
    const CPointF mid = GetBezierPoint(p0, p1, p2, p3, 0.5);
    EXPECT_DOUBLE_EQ(mid.x, 5);
    // The two middle points each weigh 3/8 at t = 0.5, so y is 2 * 3/8 * 10 = 7.5.
    EXPECT_DOUBLE_EQ(mid.y, 7.5);
    // t is not clamped.
    EXPECT_DOUBLE_EQ(GetBezierPoint(p0, p1, p2, p3, 2).y, -60);

    EXPECT_EQ(MakePoint(3, 4).Length(), 5);
    const CPointF o = OffsetPoint(MakePoint(1, 2), MakePoint(-3, 0.5));
    EXPECT_TRUE(IsSamePoint(o, MakePoint(-2, 2.5)));
    EXPECT_TRUE(IsSamePoint(ScalePoint(MakePoint(1, -2), -1.5), MakePoint(-1.5, 3)));
    // Points are compared without a tolerance, so even a difference of 1e-300 counts.
    EXPECT_FALSE(IsSamePoint(MakePoint(0, 0), MakePoint(0, 1e-300)));
}
