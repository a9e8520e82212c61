/*
 * Tests the tree of models: picking with a ray, world matrices, centres, depth sorting, plane and
 * quad tests, cloning, and the world's mask stacks and drawing. Most tests build a small tree from
 * squares and child models under a root, then cast a ray straight down from z = 100, so a greater
 * z means nearer. World matrices are not kept current by themselves: after a matrix changes,
 * UpdateWorldMatrices has to run before picking sees it. The order of shapes and children in their
 * lists matters, as picking walks it from the end and sorting rewrites it.
 */
#include "SceneTestSupport.h"

#include "scene3d/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using V = wxZO3DVector;

// A square of side 2 centred on (cx, cy) at height z, as one polygon primitive.
std::shared_ptr<CTestShape> Square(wxZO3DModel& model, float cx, float cy, float z)
{
    auto shape = std::make_shared<CTestShape>(&model);
    AddPrimitive<wxZO3DPolygonPrimitive>(
        *shape, {{cx - 1, cy - 1, z}, {cx + 1, cy - 1, z}, {cx + 1, cy + 1, z}, {cx - 1, cy + 1, z}});
    // The shape goes to the end of the list, which puts it on top of the model's earlier shapes
    // for picking.
    model.GetShapes().push_back(shape);
    return shape;
}

// Both links are made here: the child is given its parent, and the parent's list shares ownership
// of the child. World matrices aren't updated, so a test that moves a model must do that itself.
std::shared_ptr<wxZO3DModel> Child(wxZO3DWorld& world, wxZO3DModel& parent)
{
    auto child = std::make_shared<wxZO3DModel>(&world, &parent);
    parent.GetChildren().push_back(child);
    return child;
}

// The result of one cast. The fields start with values no hit in these tests produces, so a miss
// that wrote to them would be noticed.
struct SHit
{
    bool hit = false;
    V point{-7, -7, -7};
    wxZO3DPrimitive* primitive = nullptr;
    wxZO3DShape* shape = nullptr;
    wxZO3DModel* model = nullptr;
};

// The ray starts at z = 100 and runs towards negative z, so a square at height z is hit at
// distance 100 - z.
SHit CastDown(wxZO3DModel& root, float x, float y)
{
    SHit h;
    h.hit = root.HitTest(V(x, y, 100), V(0, 0, -1), h.point, h.primitive, h.shape, h.model);
    return h;
}

// The world is declared before the root, which holds a pointer to it, so it is built first and
// destroyed last. The root isn't handed to the world here; tests that need that call SetRootModel.
class ModelTest : public ::testing::Test
{
protected:
    wxZO3DWorld world;
    std::shared_ptr<wxZO3DModel> root = std::make_shared<wxZO3DModel>(&world, nullptr);
};

// Within one model the order of the shapes decides, not their depth: the square added last wins at
// distance 100 over the one at distance 95.
TEST_F(ModelTest, TopmostShapeWinsOverNearerOne)
{
    auto nearer = Square(*root, 0, 0, 5);
    auto later = Square(*root, 0, 0, 0);
    const SHit h = CastDown(*root, 0.5f, 0.5f);
    ASSERT_TRUE(h.hit);
    EXPECT_EQ(h.shape, later.get());
    EXPECT_EQ(h.model, root.get());
    EXPECT_TRUE(h.point.IsEqual(V(0.5f, 0.5f, 0)));
    EXPECT_EQ(h.primitive, later->GetPrimitives()[0].get());
}

TEST_F(ModelTest, ChildWinsOnlyWhenStrictlyNearer)
{
    auto own = Square(*root, 0, 0, 1);
    auto child = Child(world, *root);
    auto childShape = Square(*child, 0, 0, 1);
    SHit h = CastDown(*root, 0, 0);
    ASSERT_TRUE(h.hit);
    EXPECT_EQ(h.model, root.get()); // a tie goes to the parent
    EXPECT_EQ(h.shape, own.get());

    // Raising the child by 1 puts its square at z = 2, distance 98 against the parent's 99. The
    // update is needed for the cast to use the new matrix.
    child->GetMatrix().SetTranslation(V(0, 0, 1));
    child->UpdateWorldMatrices();
    h = CastDown(*root, 0, 0);
    EXPECT_EQ(h.model, child.get());
    EXPECT_EQ(h.shape, childShape.get());
    EXPECT_TRUE(h.point.IsEqual(V(0, 0, 2)));
}

// Children are walked from the last to the first, and the first one hit ends the search among
// them. Here that is the child at z = -1, which loses to the root's own square at 0; the child at
// z = 5 is never compared although it is the nearest.
TEST_F(ModelTest, OnlyTheFirstHittingChildCompetes)
{
    Square(*root, 0, 0, 0);
    auto nearChild = Child(world, *root);
    Square(*nearChild, 0, 0, 5);
    auto farChild = Child(world, *root); // last: walked first
    Square(*farChild, 0, 0, -1);
    EXPECT_EQ(CastDown(*root, 0, 0).model, root.get());
}

TEST_F(ModelTest, HiddenModelsAreSkippedByPicking)
{
    auto child = Child(world, *root);
    auto grandChild = Child(world, *child);
    Square(*child, 0, 0, 0);
    // The grandchild stands aside at x = 5, so a cast there can hit nothing but its square.
    Square(*grandChild, 5, 0, 0);
    child->Hide();
    EXPECT_FALSE(CastDown(*root, 0, 0).hit);
    EXPECT_FALSE(CastDown(*root, 5, 0).hit); // the whole subtree is skipped
    // A hidden model asked directly ignores its own shapes but tests its children.
    EXPECT_FALSE(CastDown(*child, 0, 0).hit);
    EXPECT_EQ(CastDown(*child, 5, 0).model, grandChild.get());
    child->Show();
    EXPECT_EQ(CastDown(*root, 0, 0).model, child.get());
}

// Callers must look at the returned flag first, since a miss leaves whatever the out parameters
// held before.
TEST_F(ModelTest, MissLeavesOutParametersUntouched)
{
    Square(*root, 0, 0, 0);
    const SHit h = CastDown(*root, 3, 3);
    EXPECT_FALSE(h.hit);
    EXPECT_TRUE(h.point.IsEqual(V(-7, -7, -7)));
    EXPECT_EQ(h.shape, nullptr);
    EXPECT_EQ(h.model, nullptr);
}

TEST_F(ModelTest, WorldMatricesFollowTheParent)
{
    auto child = Child(world, *root);
    root->GetMatrix().SetTranslation(V(10, 0, 0));
    wxZO3DMatrix scale;
    scale.SetScaling(V(2, 2, 2));
    child->SetMatrix(scale);
    EXPECT_TRUE(child->GetWorldMatrix().IsIdentity()); // not until updated
    // The child's own matrix applies first, then its parent's: (1, 1, 1) is scaled to (2, 2, 2)
    // and moved to (12, 2, 2). The unit square below thus covers x from 8 to 12 in the world, so
    // 11.5 hits and 1.5 misses.
    root->UpdateWorldMatrices();
    EXPECT_TRUE(child->GetWorldMatrix().Transform(V(1, 1, 1)).IsEqual(V(12, 2, 2)));
    Square(*child, 0, 0, 0);
    EXPECT_EQ(CastDown(*root, 11.5f, 1.5f).model, child.get());
    EXPECT_FALSE(CastDown(*root, 1.5f, 1.5f).hit);
}

TEST_F(ModelTest, Centres)
{
    auto a = std::make_shared<CTestShape>(root.get());
    AddPrimitive<wxZO3DPolygonPrimitive>(*a, {{0, 0, 0}});
    auto b = std::make_shared<CTestShape>(root.get());
    AddPrimitive<wxZO3DPolygonPrimitive>(*b, {{2, 0, 0}});
    auto c = std::make_shared<CTestShape>(root.get());
    AddPrimitive<wxZO3DPolygonPrimitive>(*c, {{4, 6, 0}});
    root->GetShapes() = {a, b, c};
    // This is the mean of the shapes' centres: (0 + 2 + 4) / 3 = 2 and (0 + 0 + 6) / 3 = 2.
    EXPECT_TRUE(root->GetCenter(false).IsEqual(V(2, 2, 0)));
    EXPECT_TRUE(root->GetCenter(true).IsEqual(V(0, 0, 0)));

    wxZO3DModel parent(&world, nullptr);
    EXPECT_TRUE(parent.GetCenter(false).IsEqual(V(0, 0, 0)));
    auto child = Child(world, parent);
    Square(*child, 4, 4, 0);
    // The parent has no shapes, yet its centre at the origin counts as one entry, so the mean with
    // the child's (4, 4, 0) is (2, 2, 0). The w must stay 1 and not be summed or averaged away.
    EXPECT_TRUE(parent.GetCenterAll(false).IsEqual(V(2, 2, 0)));
    EXPECT_FLOAT_EQ(parent.GetCenterAll(false).GetW(), 1.0f);
}

TEST_F(ModelTest, SortPutsFarthestFirst)
{
    wxZO3DOrthoCamera camera;
    camera.GetMatrix().SetTranslation(V(0, 0, 100));
    auto low = Child(world, *root);
    Square(*low, 0, 0, -50);
    auto high = Child(world, *root);
    Square(*high, 0, 0, 50);
    auto middle = Child(world, *root);
    Square(*middle, 0, 0, 0);
    auto topShape = Square(*middle, 0, 0, 10);
    auto bottomShape = Square(*middle, 0, 0, -10);
    // Seen from z = 100 the children lie at 150, 50 and 100, and must end up in the order 150,
    // 100, 50. The sort goes down into each model as well, so the shapes of the middle one are put
    // in order too.
    root->SortAll(camera);
    ASSERT_EQ(root->GetChildren().size(), 3u);
    EXPECT_EQ(root->GetChildren()[0], low);
    EXPECT_EQ(root->GetChildren()[1], middle);
    EXPECT_EQ(root->GetChildren()[2], high);
    ASSERT_EQ(middle->GetShapes().size(), 3u);
    EXPECT_EQ(middle->GetShapes()[0], bottomShape);
    EXPECT_EQ(middle->GetShapes()[2], topShape);
}

TEST_F(ModelTest, SortGivesTheStableOrderOfTheDepthsWhetherItMovesAnythingOrNot)
{
    wxZO3DOrthoCamera camera;
    camera.GetMatrix().SetTranslation(V(0, 0, 100));
    const float nan = std::nanf("");
    // Each row lists the heights of the children in the order they are added. The third row has
    // distances 105, 103, 100, 98 and 104, so its last child must move to second place.
    const std::vector<std::vector<float>> cases = {
        {-5, -3, -3, 0, 2},  // farthest first already, with a tie
        {2, 0, -3, -3, -5},  // nearest first
        {-5, -3, 0, 2, -4},  // the last one out of place
        {-5, nan, -3, 0, 2}, // a depth that does not compare
        {nan, 2, nan, -5},
        {1, 1, 1},
    };
    for (const auto& depths : cases) {
        wxZO3DWorld w;
        wxZO3DModel parent(&w, nullptr);
        // The children are kept by pointer, since equal depths could not tell two of them apart;
        // the row with a tie checks that such children keep their order.
        std::vector<std::pair<float, std::shared_ptr<wxZO3DModel>>> expected;
        for (const float z : depths) {
            auto child = Child(w, parent);
            Square(*child, 0, 0, z);
            expected.emplace_back(std::fabs(z - 100.0f), child);
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return b.first < a.first; });
        parent.SortAll(camera);
        ASSERT_EQ(parent.GetChildren().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(parent.GetChildren()[i], expected[i].second) << "case of " << depths.size() << ", place " << i;
    }
}

// With true, every shape must lie on the positive side of the plane, so a model without shapes
// passes; with false, one such shape is enough, so an empty model fails. TestAll applies the same
// rule to the children's shapes as well.
TEST_F(ModelTest, PlaneTestsOverShapesAndChildren)
{
    const V point(0, 0, 0), normal(1, 0, 0);
    EXPECT_TRUE(root->TestShapes(point, normal, true));
    EXPECT_FALSE(root->TestShapes(point, normal, false));
    Square(*root, 5, 0, 0); // wholly on the positive side
    auto child = Child(world, *root);
    Square(*child, -5, 0, 0); // wholly on the negative side
    EXPECT_TRUE(root->TestShapes(point, normal, true));
    EXPECT_FALSE(root->TestAll(point, normal, true));
    EXPECT_TRUE(root->TestAll(point, normal, false));
    EXPECT_FALSE(child->TestAll(point, normal, false));
}

TEST_F(ModelTest, IntersectsSearchesChildren)
{
    auto child = Child(world, *root);
    Square(*child, 10, 0, 0);
    // The quad stands upright in the plane x = 10 and cuts the child's flat square, which spans x
    // from 9 to 11. The same quad at x = 0 misses it.
    const V q0(10, -5, 5), q1(10, 5, 5), q2(10, 5, -5), q3(10, -5, -5);
    EXPECT_FALSE(root->IntersectsShapes(q0, q1, q2, q3));
    EXPECT_TRUE(root->IntersectsAll(q0, q1, q2, q3));
    EXPECT_FALSE(root->IntersectsAll(V(0, -5, 5), V(0, 5, 5), V(0, 5, -5), V(0, -5, -5)));
}

// A clone gets its own lists, but they point to the same shapes and children. Recolouring a shape
// through the clone therefore changes the original as well. The caller owns the clone itself.
TEST_F(ModelTest, CloneSharesShapesAndChildren)
{
    auto shape = Square(*root, 0, 0, 0);
    Child(world, *root);
    root->SetCustomData(42);
    root->m_followsZoom = true;
    std::unique_ptr<wxZO3DModel> clone(root->Clone());
    EXPECT_EQ(clone->GetShapes()[0], shape);
    EXPECT_EQ(clone->GetChildren(), root->GetChildren());
    EXPECT_EQ(clone->GetCustomData(), 42u);
    EXPECT_TRUE(clone->m_followsZoom);
    clone->GetShapes()[0]->SetColour(wxZO3DColor(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(shape->GetColour()->GetGreen(), 0.0f);
}

TEST_F(ModelTest, MaskLayersAndStacks)
{
    for (int i = 1; i <= 31; ++i)
        EXPECT_EQ(world.PushMaskLayer(), i);
    // Pushes beyond the limit of 31 are not counted: after 33 pushes a single pop gives 30, so
    // pops no longer pair up with pushes once the limit is passed.
    EXPECT_EQ(world.PushMaskLayer(), 31);
    EXPECT_EQ(world.PushMaskLayer(), 31);
    EXPECT_EQ(world.PopMaskLayer(), 30);

    // Popping an empty stack must do nothing, and the top of an empty stack is null.
    world.PopMask();
    world.PopMask2();
    EXPECT_FALSE(world.TopMask());
    auto inside = std::make_shared<wxZO3DMatrix>(0.5f);
    world.PushMask(inside);
    world.PushMask2(nullptr); // outside content not drawn
    EXPECT_EQ(world.TopMask(), inside);
    EXPECT_FALSE(world.TopMask2());

    world.Render(1); // no root: only the reset
    EXPECT_EQ(world.GetMaskLayer(), 0);
    EXPECT_FALSE(world.TopMask());
}

// A copy or an assignment takes over the flags, but neither the root model nor the current mask
// layer, so two worlds don't end up sharing one tree.
TEST_F(ModelTest, WorldCopiesLeaveTheTreeBehind)
{
    world.SetRootModel(root);
    world.PushMaskLayer();
    world.SetFlags(5);
    wxZO3DWorld copy(world);
    EXPECT_FALSE(copy.GetRootModel());
    EXPECT_EQ(copy.GetMaskLayer(), 0);
    EXPECT_EQ(copy.GetFlags(), 5u);
    wxZO3DWorld assigned;
    assigned.Assign(world);
    EXPECT_FALSE(assigned.GetRootModel());
    EXPECT_EQ(assigned.GetFlags(), 5u);
    EXPECT_FLOAT_EQ(wxZO3DGetDepthRange(), 32767.0f);
}

// Drawing and the query of the matrix stack need a current GL context, so these tests build on the
// headless fixture and not on ModelTest.
class ModelDrawTest : public CHeadlessFixture
{
};

TEST_F(ModelDrawTest, ModelWithoutWorldDrawsNothingButItsChildrenDo)
{
    wxZO3DWorld world;
    // The root gets no world, which is what keeps its own shapes from being drawn, while the walk
    // still goes on to its children.
    auto root = std::make_shared<wxZO3DModel>(nullptr, nullptr);
    auto rootShape = std::make_shared<CTestShape>(root.get());
    root->GetShapes().push_back(rootShape);
    auto child = std::make_shared<wxZO3DModel>(&world, root.get());
    root->GetChildren().push_back(child);
    auto childShape = std::make_shared<CTestShape>(child.get());
    child->GetShapes().push_back(childShape);
    child->Hide(); // drawing ignores visibility
    world.SetRootModel(root);
    world.Render(1);
    EXPECT_EQ(rootShape->drawn, 0);
    EXPECT_EQ(childShape->drawn, 1);
    // With every push matched by a pop, GL reports a depth of 1, the base matrix alone. The preset
    // -1 would show a query that wrote nothing.
    GLint depth = -1;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1); // every push popped

    // Compiling, unlike drawing, reaches the shapes of a model without a world too.
    root->CompileAll();
    EXPECT_EQ(rootShape->compiled, 1);
    EXPECT_EQ(childShape->compiled, 1);
}

} // namespace
