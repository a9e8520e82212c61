/*
 * Checks the geometry and state queries of a shape through direct calls, without drawing anything.
 * Each test fills the fixture's shape with small primitives whose results can be worked out by
 * hand, then asks for ray hits, centres, bounds, plane and quad tests, or clones. The expectations
 * fix rules that callers depend on, such as how ties are settled, what an empty shape answers and
 * what a clone shares with its source.
 */
#include "SceneTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using V = wxZO3DVector;

class ShapeTest : public ::testing::Test
{
protected:
    // The order matters: members are built top down and destroyed bottom up, so the world outlives
    // the model that points to it, and the model outlives the shape.
    wxZO3DWorld world;
    wxZO3DModel model{&world, nullptr};
    CTestShape shape{&model};
};

TEST_F(ShapeTest, ConstructionState)
{
    EXPECT_TRUE(shape.IsCullingOn());
    EXPECT_EQ(shape.GetStateA(), 0);
    EXPECT_EQ(shape.GetStateB(), 0);
    EXPECT_FLOAT_EQ(shape.GetDepthOffset(), 1.0384709f);
    shape.SetCulling(false);
    EXPECT_EQ(shape.GetFlags() & wxZO3DShape::kCulling, 0u);
}

TEST_F(ShapeTest, RayReportsTheNearestPrimitive)
{
    auto low = AddPrimitive<wxZO3DPolygonPrimitive>(shape, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    auto high = AddPrimitive<wxZO3DPolygonPrimitive>(shape, {{0, 0, 3}, {2, 0, 3}, {0, 2, 3}});
    auto tie = AddPrimitive<wxZO3DPolygonPrimitive>(shape, {{0, 0, 3}, {3, 0, 3}, {0, 3, 3}});
    V point;
    wxZO3DPrimitive* hit = nullptr;
    // From z = 10 the two upper triangles are both 7 away and the lower one 10.
    ASSERT_TRUE(shape.HitTest(V(0.5f, 0.5f, 10), V(0, 0, -1), point, hit));
    EXPECT_EQ(hit, high.get()); // nearer, and earlier than its equal
    EXPECT_TRUE(point.IsEqual(V(0.5f, 0.5f, 3)));
    // From below the order turns round: the lower triangle is 10 away, the others 13.
    ASSERT_TRUE(shape.HitTest(V(0.5f, 0.5f, -10), V(0, 0, 1), point, hit));
    EXPECT_EQ(hit, low.get());
    // Here x + y is 2.7, past the edge x + y = 2 of the first two triangles but within x + y = 3
    // of the third.
    ASSERT_TRUE(shape.HitTest(V(2.5f, 0.2f, 10), V(0, 0, -1), point, hit));
    EXPECT_EQ(hit, tie.get());
    // Cleared because the last hit is still stored; a miss must not put a primitive here.
    hit = nullptr;
    EXPECT_FALSE(shape.HitTest(V(5, 5, 10), V(0, 0, -1), point, hit));
    EXPECT_EQ(hit, nullptr);
}

TEST_F(ShapeTest, ClosingCopiesSortAtTheirModelsOrigin)
{
    AddPrimitive<wxZO3DPolygonPrimitive>(shape, {{10, 10, 0}, {12, 10, 0}, {12, 12, 0}});
    AddPrimitive<wxZO3DPolygonPrimitive>(shape, {{0, 0, 0}});
    EXPECT_TRUE(shape.GetCenter(true).IsEqual(V(10, 10, 0)));
    // The mean of the primitives' centres, not of all vertices: (34/3, 32/3) and the origin
    // average to (17/3, 16/3), while the four vertices would give 8.5 for x.
    EXPECT_TRUE(shape.GetCenter(false).IsEqual(V(17.0f / 3, 16.0f / 3, 0)));
    model.GetMatrix().SetTranslation(V(5, 7, 0));
    model.UpdateWorldMatrix();
    for (int state : {3, 4}) {
        shape.SetStateB(state);
        EXPECT_TRUE(shape.GetCenter(false).IsEqual(V(5, 7, 0))) << state;
    }
    // Without a model there is no origin to take, so the centre falls back to zero.
    CTestShape unbound(nullptr);
    unbound.SetStateB(3);
    EXPECT_TRUE(unbound.GetCenter(true).IsEqual(V(0, 0, 0)));
}

TEST_F(ShapeTest, ColourMaskModeAndTotals)
{
    auto square = AddPrimitive<wxZO3DPolygonPrimitive>(shape, {{10, 10, 0}, {20, 10, 0}, {20, 20, 0}});
    EXPECT_EQ(shape.GetColour(), &square->GetVertices()[0].GetColour());
    wxZO3DMatrix inside(0.125f);
    shape.SetMaskMode(true, inside, wxZO3DMatrix(0.0f));
    EXPECT_EQ(shape.GetStateB(), 2);
    EXPECT_TRUE(shape.GetInsideMatrix().IsEqual(inside));
    shape.SetMaskMode(false, inside, inside);
    EXPECT_EQ(shape.GetStateB(), 1);
    // Set to a nonzero value first, so that the reset by SetColour shows.
    shape.SetStateA(1);
    shape.SetColour(wxZO3DColor(0, 1, 0, 1));
    EXPECT_EQ(shape.GetStateB(), 0); // no longer a mask
    EXPECT_EQ(shape.GetStateA(), 0);
    EXPECT_FLOAT_EQ(shape.GetColour()->GetRed(), 0);

    const wxZO3DRect box = shape.GetBoundingRect();
    // The box takes in the origin as well: the smallest x of the vertices is 10, yet the minimum
    // is 0.
    EXPECT_FLOAT_EQ(box.GetMinX(), 0);
    EXPECT_FLOAT_EQ(box.GetMaxY(), 20);
    auto texture = std::make_shared<wxZO3DTexture>();
    texture->SetImage(wxImage(10, 3, true));
    square->GetTextures().push_back(texture);
    square->GetTextures().push_back(texture);
    // A texture listed twice counts twice, at four bytes a pixel: 2 × 120 = 240.
    EXPECT_EQ(shape.GetTextureMemory(), 2 * 10 * 3 * 4);
}

TEST_F(ShapeTest, ClonesForAnotherModel)
{
    auto strip = AddPrimitive<wxZO3DTriangleStripPrimitive>(shape, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    auto texture = std::make_shared<wxZO3DTexture>();
    texture->SetImage(wxImage(2, 2, true));
    strip->GetTextures().push_back(texture);
    shape.SetStateB(1);
    wxZO3DModel other(&world, nullptr);
    for (bool deep : {true, false}) {
        auto clone = deep ? shape.CloneFor(&other) : shape.CloneForModel(&other);
        ASSERT_NE(dynamic_cast<CTestShape*>(clone.get()), nullptr);
        EXPECT_EQ(clone->GetModel(), &other);
        EXPECT_EQ(clone->GetStateB(), 1);
        ASSERT_EQ(clone->GetPrimitives().size(), 1u);
        auto& copy = *clone->GetPrimitives()[0];
        EXPECT_EQ(copy.GetShape(), clone.get());
        EXPECT_NE(dynamic_cast<wxZO3DTriangleStripPrimitive*>(&copy), nullptr);
        EXPECT_NE(&copy.GetVertices()[0], &strip->GetVertices()[0]);
        EXPECT_TRUE(copy.GetVertices()[0].GetPosition().IsEqual(strip->GetVertices()[0].GetPosition()));
        // Vertices are copied either way; only the deep clone gets textures of its own, while the
        // other shares the source's.
        EXPECT_EQ(copy.GetTextures()[0] == texture, !deep);
    }
    EXPECT_EQ(shape.GetPrimitives()[0], strip); // the source keeps its own
}

TEST_F(ShapeTest, PlaneAndQuadTestsOverPrimitives)
{
    AddPrimitive<wxZO3DPolygonPrimitive>(shape, {{1, 0, 0}, {2, 0, 0}, {1, 1, 0}});
    AddPrimitive<wxZO3DPolygonPrimitive>(shape, {{-2, 0, 0}, {-1, 0, 0}, {-2, 1, 0}});
    // The plane x = 0 has one triangle on each side, so the test for all fails and the test for
    // any passes.
    EXPECT_FALSE(shape.Test(V(0, 0, 0), V(1, 0, 0), true));
    EXPECT_TRUE(shape.Test(V(0, 0, 0), V(1, 0, 0), false));
    EXPECT_TRUE(shape.Test(V(-5, 0, 0), V(1, 0, 0), true));
    EXPECT_TRUE(shape.Intersects(V(-1.5f, -1, 1), V(-1.5f, 2, 1), V(-1.5f, 2, -1), V(-1.5f, -1, -1)));
    // This quad stands in the gap between the triangles, which end at x = -1 and begin at x = 1.
    EXPECT_FALSE(shape.Intersects(V(0, -1, 1), V(0, 2, 1), V(0, 2, -1), V(0, -1, -1)));
    CTestShape empty(&model);
    // With no primitives, "all" holds vacuously and "any" finds nothing.
    EXPECT_TRUE(empty.Test(V(0, 0, 0), V(1, 0, 0), true));
    EXPECT_FALSE(empty.Test(V(0, 0, 0), V(1, 0, 0), false));
}

} // namespace
