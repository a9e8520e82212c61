// Polygon shapes (one polygon, ear-clipped triangles, outline) and
// multi-polygon shapes (contours filled by the GLU tessellator).
#include "SceneTestSupport.h"

#include "scene3d/PolygonShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <memory>

namespace {

using V = wxZO3DVector;
using Points = wxZO3DPolygonShape::PointList;

// Colours as read back from the frame buffer, where a component of 1 becomes 255. Black stands for
// pixels nothing was drawn on.
const Rgba kBlack = {0, 0, 0, 255};
const Rgba kRed = {255, 0, 0, 255};
const Rgba kGreen = {0, 255, 0, 255};

// Each point is an object of its own in the plane z = 0, so changing one leaves the others alone.
Points MakePoints(std::initializer_list<std::array<float, 2>> xy)
{
    Points points;
    for (const auto& p : xy)
        points.push_back(std::make_shared<V>(p[0], p[1], 0.0f));
    return points;
}

// The positions of each primitive's vertices.
std::vector<std::vector<V>> Triangles(wxZO3DShape& shape)
{
    // One entry per primitive, in the shape's order. An entry has as many corners as its
    // primitive, so a square kept whole gives a single entry of four.
    std::vector<std::vector<V>> out;
    for (const auto& primitive : shape.GetPrimitives()) {
        out.emplace_back();
        for (const auto& vertex : primitive->GetVertices())
            out.back().push_back(vertex.GetPosition());
    }
    return out;
}

// Whether the corners are the points, in order.
bool SameCorners(const std::vector<V>& corners, const Points& points)
{
    // Comparing the sizes first keeps the loop from reading past the end of the shorter list.
    if (corners.size() != points.size())
        return false;
    for (size_t i = 0; i < corners.size(); ++i)
        if (!corners[i].IsEqual(*points[i]))
            return false;
    return true;
}

// Shoelace formula over x and y; z is ignored. For (0,0), (1,0), (0,1) the terms are 0, 1 and 0,
// which gives 0.5. The absolute value makes the result independent of the winding, and an empty
// list gives 0.
float Area(const std::vector<V>& p)
{
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const V& a = p[i];
        const V& b = p[(i + 1) % p.size()];
        twice += a.GetX() * b.GetY() - b.GetX() * a.GetY();
    }
    return std::fabs(twice) / 2;
}

TEST(PolygonShape, OnePolygonForThreePointsOrAsOne)
{
    wxZO3DPolygonShape shape(nullptr);
    // Two points span no area, so the call is refused even when the polygon is to be kept whole,
    // and it leaves no primitive behind.
    EXPECT_FALSE(shape.AddPolygon(MakePoints({{0, 0}, {1, 0}}), true));
    EXPECT_TRUE(shape.GetPrimitives().empty());
    const Points square = MakePoints({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    ASSERT_TRUE(shape.AddPolygon(square, true));
    // Polygons are appended to the shape. With false the points are cut into triangles, and three
    // points yield exactly one.
    ASSERT_TRUE(shape.AddPolygon(MakePoints({{0, 0}, {1, 0}, {0, 1}}), false));
    ASSERT_EQ(shape.GetPrimitives().size(), 2u);
    const auto tris = Triangles(shape);
    EXPECT_TRUE(SameCorners(tris[0], square)); // the caller's points, in order
    EXPECT_EQ(tris[1].size(), 3u);
    auto* polygon = dynamic_cast<wxZO3DPolygonPrimitive*>(shape.GetPrimitives()[0].get());
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->GetMode(), wxZO3DPolygonPrimitive::kPolygon);
    EXPECT_EQ(polygon->GetShape(), &shape);
}

// The expected index triples fix the order in which ears are cut as well as the resulting area, so
// a change of the starting point or scan direction shows up here.
TEST(PolygonShape, EarClippingCases)
{
    const Points pentagon = MakePoints({{10, 0}, {3, 9.5f}, {-8, 6}, {-8, -6}, {3, -9.5f}});
    const Points closedSquare = [] {
        Points p = MakePoints({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
        // The end repeats the same shared point, not a copy of it, so indices 0 and 4 name one
        // object.
        p.push_back(p[0]);
        return p;
    }();
    const Points straight = MakePoints({{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}});
    const struct {
        const char* name;
        Points points;
        std::vector<std::array<size_t, 3>> triangles; // indices into the points
    } cases[] = {
        // Convex: a fan from the first point of the working list, in order.
        {"pentagon", pentagon, {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}},
        // The repeated first point never lies inside an ear; the end is degenerate.
        {"closed square", closedSquare, {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}},
        // The middle of three points in a line is dropped before any ear.
        {"straight run", straight, {{0, 2, 3}, {0, 3, 4}}},
    };
    for (const auto& c : cases) {
        wxZO3DPolygonShape shape(nullptr);
        ASSERT_TRUE(shape.AddPolygon(c.points, false)) << c.name;
        const auto tris = Triangles(shape);
        // The counts must agree before the triangles are indexed. The straight run has five points
        // but gives two triangles, as its point 1 is dropped.
        ASSERT_EQ(tris.size(), c.triangles.size()) << c.name;
        for (size_t t = 0; t < tris.size(); ++t)
            for (size_t k = 0; k < 3; ++k)
                EXPECT_TRUE(tris[t][k].IsEqual(*c.points[c.triangles[t][k]])) << c.name << " triangle " << t;
    }
}

TEST(PolygonShape, ConcavePolygonIsCutWithoutCoveringItsNotch)
{
    // A U open at the top (y up), wound either way.
    Points u = MakePoints({{-20, -10}, {20, -10}, {20, 10}, {10, 10}, {10, 0}, {-10, 0}, {-10, 10}, {-20, 10}});
    // The cutter has to find the winding itself: reversing the list turns what would be ears into
    // notches for code that assumes one direction.
    for (bool reversed : {false, true}) {
        Points points = u;
        if (reversed)
            std::reverse(points.begin(), points.end());
        wxZO3DPolygonShape shape(nullptr);
        ASSERT_TRUE(shape.AddPolygon(points, false));
        const auto tris = Triangles(shape);
        // A simple polygon of n corners is cut into n - 2 triangles, here 8 - 2 = 6.
        EXPECT_EQ(tris.size(), 6u) << reversed;
        float area = 0;
        for (const auto& t : tris) {
            area += Area(t);
            // The mean of the corners always lies inside a triangle, so one in the notch (x
            // between -10 and 10, y above 0) betrays a triangle laid across the opening.
            const V centre = t[0].Add(t[1]).Add(t[2]).Divide(3);
            EXPECT_FALSE(centre.GetX() > -10 && centre.GetX() < 10 && centre.GetY() > 0) << reversed;
        }
        // The outer 40 × 20 box less the 20 × 10 notch is 600. Overlapping triangles would raise
        // the sum and gaps would lower it.
        EXPECT_FLOAT_EQ(area, 40 * 20 - 20 * 10) << reversed;
    }
}

class PolygonDrawTest : public CSceneFixture
{
};

TEST_F(PolygonDrawTest, OutlineRunsAroundTheFillInItsOwnColour)
{
    auto model = AddModel();
    auto shape = AddShape<wxZO3DPolygonShape>(*model);
    shape->AddQuad(V(-10, -10, 0), V(10, -10, 0), V(10, 10, 0), V(-10, 10, 0));
    shape->SetColour(wxZO3DColor(1, 0, 0, 1));
    shape->AddFlags(wxZO3DShape::kOutline);
    shape->SetOutlineColour(wxZO3DColor(0, 1, 0, 1));
    // The line is centred on the edge, so at x = -10 it covers about -11.5 to -8.5. The probe at
    // -10.5 falls on it and the one at -13.5 beyond it.
    shape->SetLineWidth(3);
    Prepare();
    Render();
    ExpectPixels({{0.5f, 0.5f, kRed},
                  {-10.5f, 0.5f, kGreen}, // outside the fill, on the line
                  {0.5f, 10.5f, kGreen},
                  {-13.5f, 0.5f, kBlack}});

    // A copy shares the primitives and keeps the outline settings.
    wxZO3DPolygonShape copy(*shape);
    // This compares the pointers in the two lists, so it holds only if the copy refers to the same
    // primitive objects.
    EXPECT_EQ(copy.GetPrimitives(), shape->GetPrimitives());
    EXPECT_FLOAT_EQ(copy.GetLineWidth(), 3);
    EXPECT_FLOAT_EQ(copy.GetOutlineColour().GetGreen(), 1);
    // A pattern with all 16 bits set is a solid line.
    EXPECT_EQ(copy.GetStipplePattern(), 0xFFFF);
}

TEST_F(PolygonDrawTest, TriangulatedConcavePolygonFillsExactlyItsArea)
{
    auto model = AddModel();
    auto shape = AddShape<wxZO3DPolygonShape>(*model);
    shape->AddPolygon(MakePoints({{-20, -10}, {20, -10}, {20, 10}, {10, 10}, {10, 0}, {-10, 0}, {-10, 10}, {-20, 10}}),
                      false);
    shape->SetColour(wxZO3DColor(1, 0, 0, 1));
    Prepare();
    Render();
    ExpectPixels({{0.5f, 5.5f, kBlack}, // the notch
                  {15.5f, 5.5f, kRed},
                  {-15.5f, 9.5f, kRed},
                  {0.5f, -5.5f, kRed}});
}

// Contour points with the marker set on every contour's first point.
Points Contours(std::initializer_list<std::initializer_list<std::array<float, 2>>> contours)
{
    // The contours are laid end to end in one flat list. Flag 1 on a point is the only sign of
    // where the next contour begins.
    Points points;
    for (const auto& contour : contours) {
        bool first = true;
        for (const auto& p : contour) {
            auto point = std::make_shared<V>(p[0], p[1], 0.0f);
            if (first)
                point->SetFlag(1);
            first = false;
            points.push_back(point);
        }
    }
    return points;
}

TEST_F(PolygonDrawTest, NonZeroWindingFillsARingOrTheWholeSquare)
{
    // Each case's centre is decided by the sum of the windings around it: +1 - 1 = 0 leaves a
    // hole, and +1 + 1 = 2 is filled. The last case closes its inner contour with a point that is
    // about a millionth off, so the repeated point has to be recognised within a tolerance.
    const struct {
        const char* name;
        Points points;
        Rgba centre;
    } cases[] = {
        {"opposite windings make a ring",
         Contours({{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}, {{-10, -10}, {-10, 10}, {10, 10}, {10, -10}}}),
         kBlack},
        {"the same winding fills the square",
         Contours({{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}, {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}}),
         kRed},
        {"closing points that repeat the start are dropped",
         Contours({{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}, {-20, -20}},
                   {{-10, -10}, {-10, 10}, {10, 10}, {10, -10}, {-10, -10.000001f}}}),
         kBlack},
    };
    for (const auto& c : cases) {
        // Removes the previous case's model, which would otherwise be drawn under this one and
        // could fill the hole.
        root->GetChildren().clear();
        auto model = AddModel();
        auto shape = AddShape<wxZO3DMultiPolygonShape>(*model);
        ASSERT_TRUE(shape->SetContours(c.points));
        ASSERT_FALSE(shape->GetPrimitives().empty()) << c.name;
        for (const auto& primitive : shape->GetPrimitives()) {
            auto* triangles = dynamic_cast<wxZO3DPolygonPrimitive*>(primitive.get());
            ASSERT_NE(triangles, nullptr);
            EXPECT_EQ(triangles->GetMode(), wxZO3DPolygonPrimitive::kTriangles);
            // In a triangle list every three vertices stand alone, so a remainder would mean an
            // incomplete triangle.
            EXPECT_EQ(triangles->GetVertices().size() % 3, 0u);
        }
        shape->SetColour(wxZO3DColor(1, 0, 0, 1));
        Prepare();
        Render();
        // The probes are the centre, the band between the two contours, a corner of the outer
        // square and a point just outside it.
        ExpectPixels({{0.5f, 0.5f, c.centre}, {15.5f, 0.5f, kRed}, {-19.5f, -19.5f, kRed}, {20.5f, 0.5f, kBlack}},
                     c.name);
    }
}

TEST_F(PolygonDrawTest, ContoursThatTouchKeepTheirSharedCorners)
{
    // Two squares meeting at one corner, and a triangle sharing an edge's
    // end points with the square before it.
    auto model = AddModel();
    auto shape = AddShape<wxZO3DMultiPolygonShape>(*model);
    ASSERT_TRUE(shape->SetContours(Contours({{{-20, -20}, {0, -20}, {0, 0}, {-20, 0}},
                                             {{0, 0}, {20, 0}, {20, 20}, {0, 20}},
                                             {{20, 0}, {0, 0}, {10, -10}}})));
    shape->SetColour(wxZO3DColor(1, 0, 0, 1));
    Prepare();
    Render();
    // The first four probes lie in the three contours. The last two lie below the triangle's tip
    // at y = -10 and in the empty quarter at the upper left.
    ExpectPixels({
        {-10.5f, -10.5f, kRed}, {1.5f, 1.5f, kRed},   {18.5f, 18.5f, kRed},
        {10.5f, -2.5f, kRed},   {10.5f, -12.5f, kBlack}, {-10.5f, 10.5f, kBlack},
    });
    // The shared points are one table point: the triangles meet at 8 points.
    std::set<std::array<float, 3>> distinct;
    for (const auto& primitive : shape->GetPrimitives())
        for (const auto& vertex : primitive->GetVertices()) {
            const V& p = vertex.GetPosition();
            // The set compares coordinates exactly, so a shared corner that came out even slightly
            // different would count twice. The contours list 4 + 4 + 3 = 11 points, of which (0,
            // 0) occurs three times and (20, 0) twice.
            distinct.insert({p.GetX(), p.GetY(), p.GetZ()});
        }
    EXPECT_EQ(distinct.size(), 8u);
}

} // namespace
