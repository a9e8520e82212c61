/*
 * Checks the picking geometry functions with inputs small enough to work out by hand: normals,
 * plane sides, angles, rays and segments against faces, and faces against faces. The tests share
 * no state and need no GL context. Results come back as a return value or through an output vector
 * that a test reuses between calls.
 */
#include "scene3d/Picking.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using V = wxZO3DVector;

TEST(Picking, Normals)
{
    V n;
    TriangleNormal(V(0, 0, 0), V(1, 0, 0), V(0, 1, 0), n);
    EXPECT_TRUE(n.IsEqual(V(0, 0, 1)));
    TriangleNormal(V(0, 0, 0), V(0, 1, 0), V(1, 0, 0), n);
    EXPECT_TRUE(n.IsEqual(V(0, 0, -1)));
    // Points on one line span no area. The zero vector has to be written, because n still holds
    // (0, 0, -1) from the call before.
    TriangleNormal(V(0, 0, 0), V(1, 1, 1), V(2, 2, 2), n);
    EXPECT_TRUE(n.IsEqual(V(0, 0, 0)));

    QuadNormal(V(0, 0, 0), V(2, 0, 0), V(2, 2, 0), V(0, 2, 0), n);
    EXPECT_TRUE(n.IsEqual(V(0, 0, 1)));
    // A bent quad: the split whose halves agree better decides.
    QuadNormal(V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 1), n);
    // Cut from corner 0 to 2, the halves have normals (0, 0, 1) and (1, -1, 1)/√3, whose dot
    // product is 0.58. Cut from 1 to 3 it is 0.5, so the first cut agrees better.
    EXPECT_NEAR(n.Length(), 1.0f, 1e-6f);
    EXPECT_GT(n.GetZ(), 0.5f);
}

TEST(Picking, PlaneSideAndDistance)
{
    EXPECT_EQ(PlaneSide(V(0, 0, 0), V(0, 0, 1), V(5, 5, 0)), 0);
    EXPECT_EQ(PlaneSide(V(0, 0, 0), V(0, 0, 1), V(0, 0, 2)), 1);
    EXPECT_EQ(PlaneSide(V(0, 0, 0), V(0, 0, 1), V(0, 0, -2)), -1);
    // The normal has length 2 and the point lies on its negative side, yet the distance is 3: the
    // length is divided out and the sign dropped.
    EXPECT_FLOAT_EQ(DistanceToPlane(V(0, 0, 0), V(0, 0, 2), V(7, 7, -3)), 3.0f);
}

TEST(Picking, AngleBetween)
{
    EXPECT_FLOAT_EQ(AngleBetween(V(1, 0, 0), V(-1, 0, 0)), 3.1415927f);
    // A zero vector has no direction. The answer is 0, not the NaN of a division by its length.
    EXPECT_FLOAT_EQ(AngleBetween(V(0, 0, 0), V(3, 1, 0)), 0.0f);
    EXPECT_FLOAT_EQ(AngleBetween(V(1, 0, 0), V(0, 2, 0)), float(M_PI / 2));
    EXPECT_FLOAT_EQ(AngleBetween(V(1, 1, 0), V(2, 2, 0)), 0.0f);
}

TEST(Picking, RayMeetsPlane)
{
    V out;
    // The direction need not have unit length: from z = 5 with a step of -2 the plane is met at t
    // = 2.5.
    ASSERT_TRUE(IntersectRayPlane(V(0, 0, 0), V(0, 0, 1), V(1, 2, 5), V(0, 0, -2), out));
    EXPECT_TRUE(out.IsEqual(V(1, 2, 0)));
    EXPECT_FALSE(IntersectRayPlane(V(0, 0, 0), V(0, 0, 1), V(1, 2, 5), V(1, 0, 0), out));
    // Behind the origin counts too.
    ASSERT_TRUE(IntersectRayPlane(V(0, 0, 0), V(0, 0, 1), V(0, 0, 5), V(0, 0, 1), out));
    EXPECT_TRUE(out.IsEqual(V(0, 0, 0)));
}

TEST(Picking, StraightContinuation)
{
    // The path runs p0, p1, p2. Turning back on the same line is not straight, while a step of
    // zero length has no direction to disagree with and counts as straight.
    const struct {
        V p0, p1, p2;
        bool straight;
    } cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, true},
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, false},
        {{0, 0, 0}, {0, 0, 0}, {5, 1, 0}, true},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, true},
        {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsStraightContinuation(c.p0, c.p1, c.p2), c.straight) << c.p2.GetX() << "," << c.p2.GetY();
}

TEST(Picking, PointInFaces)
{
    const V t0(0, 0, 0), t1(1, 0, 0), t2(0, 1, 0);
    const struct {
        V p;
        bool inside;
    } cases[] = {{{0.2f, 0.2f, 0}, true}, {{0.5f, 0.5f, 0}, true}, // on the edge
                 {{0.6f, 0.6f, 0}, false}, {{0, 0, 0}, true}, {{-0.1f, 0.5f, 0}, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(PointInTriangle(c.p, t0, t1, t2), c.inside) << c.p.GetX() << "," << c.p.GetY();
        EXPECT_EQ(PointInTriangle(c.p, t0, t2, t1), c.inside) << "reversed winding";
    }
    const V q0(0, 0, 0), q1(2, 0, 0), q2(2, 2, 0), q3(0, 2, 0);
    // This point is past the diagonal from q1 to q3, since 1.9 + 1.9 > 2, so testing the half at
    // q0 alone would miss it.
    EXPECT_TRUE(PointInQuad(V(1.9f, 1.9f, 0), q0, q1, q2, q3));
    EXPECT_TRUE(PointInQuad(V(2, 1, 0), q0, q1, q2, q3));
    EXPECT_FALSE(PointInQuad(V(2.1f, 1, 0), q0, q1, q2, q3));
}

TEST(Picking, SegmentsThroughFaces)
{
    const V t0(0, 0, 0), t1(1, 0, 0), t2(0, 1, 0);
    EXPECT_TRUE(SegmentIntersectsTriangle(t0, t1, t2, V(0.2f, 0.2f, -1), V(0.2f, 0.2f, 1)));
    // The line through these points meets the triangle, but the segment ends above it.
    EXPECT_FALSE(SegmentIntersectsTriangle(t0, t1, t2, V(0.2f, 0.2f, 1), V(0.2f, 0.2f, 2)));
    // The plane is crossed at (0.8, 0.8), outside the slanted edge because 0.8 + 0.8 > 1.
    EXPECT_FALSE(SegmentIntersectsTriangle(t0, t1, t2, V(0.8f, 0.8f, -1), V(0.8f, 0.8f, 1)));
    // One end on the plane counts.
    EXPECT_TRUE(SegmentIntersectsTriangle(t0, t1, t2, V(0.2f, 0.2f, 0), V(0.2f, 0.2f, 1)));

    const V q0(0, 0, 0), q1(2, 0, 0), q2(2, 2, 0), q3(0, 2, 0);
    EXPECT_TRUE(SegmentIntersectsQuad(q0, q1, q2, q3, V(1.5f, 1.5f, 1), V(1.5f, 1.5f, -1)));
    EXPECT_FALSE(SegmentIntersectsQuad(q0, q1, q2, q3, V(2.5f, 1.5f, 1), V(2.5f, 1.5f, -1)));
}

TEST(Picking, FacesTouchingFaces)
{
    // A triangle at z = 0 against vertical walls, as a rubber band builds them.
    const V t0(0, 0, 0), t1(4, 0, 0), t2(0, 4, 0);
    // The corners go around the wall, top edge first and then the bottom edge backwards. Another
    // order would give a crossed quad.
    auto wall = [](float x0, float y0, float x1, float y1, V out[4]) {
        out[0] = V(x0, y0, 2);
        out[1] = V(x1, y1, 2);
        out[2] = V(x1, y1, -2);
        out[3] = V(x0, y0, -2);
    };
    V w[4];
    // The wall's upright edges stand at y = -1 and y = 5, outside the triangle, so the contact is
    // found only by testing the triangle's edges against the wall too.
    wall(1, -1, 1, 5, w); // crosses the triangle
    EXPECT_TRUE(TriangleIntersectsQuad(t0, t1, t2, w[0], w[1], w[2], w[3]));
    wall(5, -1, 5, 5, w); // beside it
    EXPECT_FALSE(TriangleIntersectsQuad(t0, t1, t2, w[0], w[1], w[2], w[3]));

    const V p0(0, 0, 0), p1(4, 0, 0), p2(4, 4, 0), p3(0, 4, 0);
    wall(2, -1, 2, 5, w);
    EXPECT_TRUE(QuadIntersectsQuad(p0, p1, p2, p3, w[0], w[1], w[2], w[3]));
    wall(6, -1, 6, 5, w);
    EXPECT_FALSE(QuadIntersectsQuad(p0, p1, p2, p3, w[0], w[1], w[2], w[3]));
}

} // namespace
