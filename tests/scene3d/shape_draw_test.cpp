// Drawing of shapes through the headless context: display lists, the opaque
// and translucent groups, stencil masks with their colour matrices, and
// gradient fills.
#include "SceneTestSupport.h"

#include "scene3d/PolygonShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using V = wxZO3DVector;

const Rgba kBlack = {0, 0, 0, 255};
const Rgba kRed = {255, 0, 0, 255};
const Rgba kGreen = {0, 255, 0, 255};
const Rgba kBlue = {0, 0, 255, 255};

// Red and blue swapped, as a mask may hand to what lies inside it.
const wxZO3DMatrix kSwapRedBlue(0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1);
// Alpha times 0: content drawn with it is discarded by the alpha test.
const wxZO3DMatrix kHidden(0.0f);

bool Near(const Rgba& a, const Rgba& b, int tolerance)
{
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[size_t(i)] - b[size_t(i)]) > tolerance)
            return false;
    return true;
}

class ShapeDrawTest : public CSceneFixture
{
protected:
    // A model with a square polygon shape of the colour.
    std::shared_ptr<wxZO3DPolygonShape> AddSquare(float x0, float y0, float x1, float y1, const wxZO3DColor& colour,
                                                  float z = 0)
    {
        auto model = AddModel();
        auto shape = AddShape<wxZO3DPolygonShape>(*model);
        shape->AddQuad(V(x0, y0, z), V(x1, y0, z), V(x1, y1, z), V(x0, y1, z));
        shape->SetColour(colour);
        return shape;
    }
    // The closing copy of a mask on a model of its own, drawn after what it closes.
    std::shared_ptr<wxZO3DShape> AddClosingCopy(const wxZO3DShape& mask)
    {
        auto model = AddModel();
        auto copy = mask.CloneFor(model.get());
        copy->SetStateB(mask.GetStateB() == 2 ? 4 : 3);
        model->GetShapes().push_back(copy);
        return copy;
    }
};

TEST_F(ShapeDrawTest, MaskClipsItsContentAndTheClosingCopyClearsTheStencil)
{
    const struct {
        wxZO3DMatrix inside, outside;
        Rgba in, out;
    } cases[] = {
        {kSwapRedBlue, kHidden, kBlue, kBlack},
        {wxZO3DMatrix(), kSwapRedBlue, kRed, kBlue},
    };
    for (const auto& c : cases) {
        root->GetChildren().clear();
        auto mask = AddSquare(-10, -10, 10, 10, wxZO3DColor(0, 1, 0, 1));
        mask->SetMaskMode(false, c.inside, c.outside);
        AddSquare(-20, -5, 20, 5, wxZO3DColor(1, 0, 0, 1));
        AddClosingCopy(*mask);
        AddSquare(-30, -3, -25, 3, wxZO3DColor(0, 1, 0, 1)); // after the closing copy: not clipped
        Prepare();
        Render();
        ExpectPixels({
            {0.5f, 0.5f, c.in},   {-9.5f, -4.5f, c.in}, // inside, also at the corner
            {15.5f, 0.5f, c.out}, {-15.5f, 0.5f, c.out},
            {0.5f, 8.5f, kBlack},   // the mask itself draws nothing visible
            {-27.5f, 0.5f, kGreen},
        });
        for (float x : {0.5f, 15.5f, -27.5f})
            EXPECT_EQ(StencilAt(x, 0.5f), 0) << x;
    }
}

TEST_F(ShapeDrawTest, MaskLayerAndStencilBitOpenAndCloseAgain)
{
    auto mask = AddSquare(-10, -10, 10, 10, wxZO3DColor());
    auto united = AddSquare(12, -10, 20, 10, wxZO3DColor());
    mask->SetMaskMode(false, wxZO3DMatrix(), kHidden);
    united->SetMaskMode(true, wxZO3DMatrix(), kHidden);
    auto closeMask = AddClosingCopy(*mask);
    auto closeUnited = AddClosingCopy(*united);
    op.SetupState();
    op.Clear(wxZO3DColor(0, 0, 0, 1));
    op.ApplyCamera(camera);
    root->UpdateWorldMatrices();

    mask->Draw(1, wxZO3DMatrix());
    EXPECT_EQ(world->GetMaskLayer(), 1);
    EXPECT_EQ(StencilAt(0.5f, 0.5f), 1);
    EXPECT_EQ(StencilAt(15.5f, 0.5f), 0);
    united->Draw(1, wxZO3DMatrix()); // the same layer, the same bit
    EXPECT_EQ(world->GetMaskLayer(), 1);
    EXPECT_EQ(StencilAt(15.5f, 0.5f), 1);
    EXPECT_EQ(At(0.5f, 0.5f), kBlack); // no colour written
    closeUnited->Draw(1, wxZO3DMatrix());
    EXPECT_EQ(world->GetMaskLayer(), 1); // a united mask's copy keeps the layer
    EXPECT_EQ(StencilAt(15.5f, 0.5f), 0);
    EXPECT_EQ(StencilAt(0.5f, 0.5f), 1);
    closeMask->Draw(1, wxZO3DMatrix());
    EXPECT_EQ(world->GetMaskLayer(), 0);
    EXPECT_EQ(StencilAt(0.5f, 0.5f), 0);
    EXPECT_FALSE(world->TopMask());
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
}

// Masks nested n deep around one content square: the stencil of the context
// has 8 bits, so the ninth layer cannot clip and its content is not drawn.
TEST_F(ShapeDrawTest, MasksDeeperThanTheStencilBitsHideTheirContent)
{
    ASSERT_EQ(wxZO3DShape::GetStencilBits(), 8);
    for (int depth : {1, 8, 9}) {
        root->GetChildren().clear();
        std::vector<std::shared_ptr<wxZO3DPolygonShape>> masks;
        for (int i = 0; i < depth; ++i) {
            masks.push_back(AddSquare(-10, -10, 10, 10, wxZO3DColor()));
            masks.back()->SetMaskMode(false, wxZO3DMatrix(), kHidden);
        }
        AddSquare(-5, -5, 5, 5, wxZO3DColor(1, 0, 0, 1));
        for (int i = depth - 1; i >= 0; --i)
            AddClosingCopy(*masks[size_t(i)]);
        Prepare();
        Render();
        EXPECT_EQ(At(0.5f, 0.5f), depth <= 8 ? kRed : kBlack) << depth;
        EXPECT_EQ(At(7.5f, 0.5f), kBlack) << depth;
        EXPECT_EQ(StencilAt(0.5f, 0.5f), 0) << depth;
    }
}

TEST_F(ShapeDrawTest, WithoutMaskContentUsesTheGivenMatrixAndUnboundShapesDrawNothing)
{
    auto square = AddSquare(-10, -10, 10, 10, wxZO3DColor(1, 0, 0, 1));
    op.SetupState();
    op.Clear(wxZO3DColor(0, 0, 0, 1));
    op.ApplyCamera(camera);
    square->Draw(0, kSwapRedBlue);
    EXPECT_EQ(At(0.5f, 0.5f), kBlue);

    glEnable(GL_CULL_FACE);
    wxZO3DWorld* none = nullptr;
    wxZO3DModel orphanModel(none, nullptr);
    for (wxZO3DModel* owner : {static_cast<wxZO3DModel*>(nullptr), &orphanModel}) {
        wxZO3DPolygonShape unbound(owner);
        unbound.SetCulling(false);
        unbound.AddTriangle(V(-20, -20, 0), V(20, -20, 0), V(0, 20, 0));
        unbound.SetColour(wxZO3DColor(0, 1, 0, 1));
        unbound.Draw(1, wxZO3DMatrix());
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_EQ(At(0.5f, 0.5f), kBlue);
    }
}

TEST_F(ShapeDrawTest, DisplayListHoldsWhatWasCompiledUntilTheNextCompile)
{
    auto square = AddSquare(-10, -10, 10, 10, wxZO3DColor(1, 0, 0, 1));
    EXPECT_EQ(square->GetDisplayList(), 0u);
    Prepare();
    const unsigned first = square->GetDisplayList();
    ASSERT_NE(first, 0u);
    EXPECT_EQ(square->GetGradientDisplayList(), 0u);
    square->GetPrimitives()[0]->SetColour(wxZO3DColor(0, 1, 0, 1));
    Render(1);
    EXPECT_EQ(At(0.5f, 0.5f), kRed); // the list
    Render(0x100);
    EXPECT_EQ(At(0.5f, 0.5f), kGreen); // a pass with a zero low byte sends the primitives
    Prepare();
    Render(1);
    EXPECT_EQ(At(0.5f, 0.5f), kGreen);
}

TEST_F(ShapeDrawTest, DisplayListsAreDeletedInTheirOwnContext)
{
    auto square = AddSquare(-10, -10, 10, 10, wxZO3DColor(1, 0, 0, 1));
    Prepare();
    const unsigned name = square->GetDisplayList();
    ASSERT_TRUE(glIsList(name));
    root->GetChildren().clear();
    NZoGL::CHeadlessContext::Release();
    square.reset(); // nothing current: the shape makes its context current to delete
    EXPECT_FALSE(NZoGL::CContext::GetCurrent());
    ASSERT_TRUE(m_framebuffer.Bind());
    EXPECT_FALSE(glIsList(name));

    // Taking on another shape's content deletes the old lists too.
    auto a = AddSquare(-10, -10, 10, 10, wxZO3DColor(1, 0, 0, 1));
    auto b = AddSquare(-5, -5, 5, 5, wxZO3DColor(0, 1, 0, 1));
    Prepare();
    const unsigned old = a->GetDisplayList();
    ASSERT_TRUE(glIsList(old));
    a->Assign(*b);
    EXPECT_EQ(a->GetDisplayList(), 0u);
    EXPECT_FALSE(glIsList(old));
}

TEST_F(ShapeDrawTest, AssignedPlainShapeDrawsItsNewContentNotTheOldList)
{
    // Plain shapes, as the canvas makes for line and point models, and a
    // polygon shape assigned through its base: neither may go on calling the
    // list of what it held before.
    auto model = AddModel();
    auto plain = AddShape<wxZO3DShape>(*model);
    auto red = std::make_shared<wxZO3DPolygonPrimitive>(plain.get());
    AddPoints(*red, {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}});
    red->SetColour(wxZO3DColor(1, 0, 0, 1));
    plain->GetPrimitives().push_back(red);
    auto square = AddSquare(20, 20, 30, 30, wxZO3DColor(1, 0, 0, 1));
    Prepare();
    const unsigned plainList = plain->GetDisplayList(), squareList = square->GetDisplayList();
    ASSERT_TRUE(glIsList(plainList));
    ASSERT_TRUE(glIsList(squareList));

    wxZO3DShape green(model.get());
    green.AddFlags(wxZO3DShape::kLightingOff);
    green.SetCulling(false);
    auto greenQuad = std::make_shared<wxZO3DPolygonPrimitive>(&green);
    AddPoints(*greenQuad, {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}});
    greenQuad->SetColour(wxZO3DColor(0, 1, 0, 1));
    green.GetPrimitives().push_back(greenQuad);
    plain->Assign(green);
    static_cast<wxZO3DShape&>(*square).Assign(green);
    EXPECT_EQ(plain->GetDisplayList(), 0u);
    EXPECT_EQ(square->GetDisplayList(), 0u);
    EXPECT_FALSE(glIsList(plainList));
    EXPECT_FALSE(glIsList(squareList));
    Render(1);
    EXPECT_EQ(At(0.5f, 0.5f), kGreen);
}

TEST_F(ShapeDrawTest, GroupsByCornerCountAndTranslucency)
{
    wxZO3DModel model(world.get(), nullptr);
    wxZO3DShape shape(&model);
    auto add = [&](std::shared_ptr<wxZO3DPrimitive> p, int corners, float alpha) {
        for (int i = 0; i < corners; ++i) {
            wxZO3DVertex v(V(float(i), float(i * i), 0));
            v.SetColour(wxZO3DColor(1, 1, 1, alpha));
            p->GetVertices().push_back(v);
        }
        shape.GetPrimitives().push_back(p);
        return p.get();
    };
    wxZO3DPrimitive* triangle = add(std::make_shared<wxZO3DPolygonPrimitive>(&shape), 3, 1);
    wxZO3DPrimitive* clearQuad = add(std::make_shared<wxZO3DPolygonPrimitive>(&shape), 4, 0.5f);
    wxZO3DPrimitive* pentagon = add(std::make_shared<wxZO3DPolygonPrimitive>(&shape), 5, 1);
    wxZO3DPrimitive* strip = add(std::make_shared<wxZO3DTriangleStripPrimitive>(&shape), 3, 1);
    wxZO3DPrimitive* textured = add(std::make_shared<wxZO3DPolygonPrimitive>(&shape), 3, 1);
    wxImage withAlpha(2, 2, true);
    withAlpha.InitAlpha();
    auto texture = std::make_shared<wxZO3DTexture>();
    texture->SetImage(withAlpha);
    textured->GetTextures().push_back(texture);

    const struct {
        bool lightingOff;
        std::vector<std::vector<wxZO3DPrimitive*>> groups;
    } cases[] = {
        // With lighting off a vertex alpha below 1 makes a primitive translucent ...
        {true, {{triangle}, {textured}, {}, {clearQuad}, {pentagon}, {}, {strip}, {}}},
        // ... with lighting on only a material or a texture does.
        {false, {{triangle}, {textured}, {clearQuad}, {}, {pentagon}, {}, {strip}, {}}},
    };
    for (const auto& c : cases) {
        if (c.lightingOff)
            shape.AddFlags(wxZO3DShape::kLightingOff);
        else
            shape.RemoveFlags(wxZO3DShape::kLightingOff);
        std::vector<wxZO3DPrimitive*> lists[8];
        shape.SplitPrimitives(wxZO3DMatrix(), lists);
        for (size_t g = 0; g < 8; ++g)
            EXPECT_EQ(lists[g], c.groups[g]) << c.lightingOff << " group " << g;
    }
    // A matrix that lowers alpha makes every primitive translucent.
    shape.AddFlags(wxZO3DShape::kLightingOff);
    std::vector<wxZO3DPrimitive*> lists[8];
    shape.SplitPrimitives(wxZO3DMatrix(0.5f), lists);
    for (size_t g = 0; g < 8; g += 2)
        EXPECT_TRUE(lists[g].empty()) << g;
}

TEST_F(ShapeDrawTest, OpaqueGroupsDrawBeforeTranslucentOnes)
{
    auto model = AddModel();
    auto shape = AddShape<wxZO3DShape>(*model);
    // Listed first and nearer the camera, the translucent square still
    // blends over the opaque one behind it.
    auto square = [&](float z, const wxZO3DColor& colour) {
        auto p = std::make_shared<wxZO3DPolygonPrimitive>(shape.get());
        for (auto xy : {std::array<float, 2>{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}) {
            wxZO3DVertex v(V(xy[0], xy[1], z));
            v.SetColour(colour);
            p->GetVertices().push_back(v);
        }
        shape->GetPrimitives().push_back(p);
    };
    square(1, wxZO3DColor(1, 0, 0, 0.5f));
    square(0, wxZO3DColor(0, 1, 0, 1));
    Prepare();
    Render();
    // Alpha blends as the colours do: 0.5 × 0.5 + 1 × 0.5.
    EXPECT_TRUE(Near(At(0.5f, 0.5f), {128, 128, 0, 191}, 1)) << At(0.5f, 0.5f)[0] << "," << At(0.5f, 0.5f)[1];
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

class GradientTest : public ShapeDrawTest
{
protected:
    int Width() const override { return 80; }
    int Height() const override { return 60; }
};

TEST_F(GradientTest, LinearGradientRunsFromTheFirstColourToTheSecond)
{
    auto shape = AddSquare(-30, -20, 30, 20, wxZO3DColor());
    const wxZO3DColor red(1, 0, 0, 1), blue(0, 0, 1, 1);
    shape->SetGradient(false, V(-20, 0, 0), red, V(20, 0, 0), blue);
    EXPECT_EQ(shape->GetStateB(), 5);
    EXPECT_EQ(shape->GetStateA(), 1);
    ASSERT_EQ(shape->GetGradientPrimitives().size(), 1u);
    EXPECT_EQ(shape->GetGradientPrimitives()[0]->GetVertices().size(), 8u);
    Prepare();
    EXPECT_NE(shape->GetGradientDisplayList(), 0u);
    Render();
    const struct {
        float x, y;
        Rgba colour;
    } probes[] = {
        {-29.5f, 0.5f, kRed}, {-20.5f, 19.5f, kRed},  // at and beyond the first point
        {20.5f, -19.5f, kBlue}, {29.5f, 0.5f, kBlue}, // at and beyond the second
        {0.5f, 0.5f, {125, 0, 130, 255}},             // half way
        {-10.5f, 10.5f, {191, 0, 64, 255}},           // a quarter of the way
        {-31.5f, 0.5f, kBlack}, {0.5f, 21.5f, kBlack}, // outside the shape's silhouette
    };
    for (const auto& p : probes)
        EXPECT_TRUE(Near(At(p.x, p.y), p.colour, 4)) << p.x << "," << p.y << ": " << At(p.x, p.y)[0] << " "
                                                     << At(p.x, p.y)[2];
    EXPECT_EQ(StencilAt(0.5f, 0.5f), 0);

    // Turned a quarter: from the top down.
    root->GetChildren().clear();
    auto turned = AddSquare(-30, -20, 30, 20, wxZO3DColor());
    turned->SetGradient(false, V(0, 10, 0), red, V(0, -10, 0), blue);
    Prepare();
    Render();
    EXPECT_EQ(At(0.5f, 15.5f), kRed);
    EXPECT_EQ(At(-25.5f, -15.5f), kBlue);
    EXPECT_TRUE(Near(At(20.5f, 0.0f), {128, 0, 128, 255}, 8));
}

TEST_F(GradientTest, CircularGradientFadesFromTheCentreToTheRadius)
{
    auto shape = AddSquare(-25, -25, 25, 25, wxZO3DColor());
    shape->SetGradient(true, V(0, 0, 0), wxZO3DColor(1, 0, 0, 1), V(16, 0, 0), wxZO3DColor(0, 0, 1, 1));
    Prepare();
    Render();
    const struct {
        float x, y;
        Rgba colour;
        int tolerance;
    } probes[] = {
        // Pixel centres 7.5 from the centre: 7.5 / 16 of the way to the second colour.
        {0.5f, 0.5f, kRed, 12},           {7.5f, 0.0f, {135, 0, 120, 255}, 6}, {0.0f, -7.5f, {135, 0, 120, 255}, 6},
        {16.5f, 0.5f, kBlue, 4},          {20.5f, 20.5f, kBlue, 0},            {-24.5f, 24.5f, kBlue, 0},
        {-26.5f, 0.5f, kBlack, 0},
    };
    for (const auto& p : probes)
        EXPECT_TRUE(Near(At(p.x, p.y), p.colour, p.tolerance))
            << p.x << "," << p.y << ": " << At(p.x, p.y)[0] << " " << At(p.x, p.y)[2];
    EXPECT_EQ(StencilAt(0.5f, 0.5f), 0);
}

// After gradient fills the stencil holds nothing of them anywhere, with or
// without culling, inside an open mask (whose own bit stays) and under a
// scissor box that cuts them; the projection and matrix mode are left as found.
TEST_F(GradientTest, CircularGradientShowsEveryStopAtItsRadius)
{
    // Red inside a quarter of the radius, green at half, blue from the
    // radius on: the middle stop is drawn, not skipped.
    auto shape = AddSquare(-28, -28, 28, 28, wxZO3DColor());
    shape->SetCircularGradient(V(0, 0, 0), V(24, 0, 0),
                               {{0.25f, wxZO3DColor(1, 0, 0, 1)},
                                {0.5f, wxZO3DColor(0, 1, 0, 1)},
                                {1.0f, wxZO3DColor(0, 0, 1, 1)}});
    Prepare();
    Render();
    const struct {
        float x, y;
        Rgba colour;
        int tolerance;
    } probes[] = {
        {0.5f, 0.5f, kRed, 0},           {3.5f, -2.5f, kRed, 4}, // inside the first stop
        {12.5f, 0.5f, {0, 255, 0, 255}, 24}, {0.5f, -11.5f, {0, 255, 0, 255}, 24}, // at the middle stop
        {18.5f, 0.5f, {0, 128, 128, 255}, 24},                                // half way to the last
        {25.5f, 0.5f, kBlue, 4},         {27.5f, 27.5f, kBlue, 0},             // beyond the last
    };
    for (const auto& p : probes)
        EXPECT_TRUE(Near(At(p.x, p.y), p.colour, p.tolerance))
            << p.x << "," << p.y << ": " << At(p.x, p.y)[0] << " " << At(p.x, p.y)[1] << " " << At(p.x, p.y)[2];
}

TEST(GradientGeometry, CircularStopsMakeOneRingBetweenEachPairAndOneBeyond)
{
    wxZO3DWorld world;
    wxZO3DModel model(&world, nullptr);
    wxZO3DPolygonShape shape(&model);
    shape.AddQuad(V(0, 0, 0), V(100, 0, 0), V(100, 100, 0), V(0, 100, 0));
    const wxZO3DColor red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    shape.SetCircularGradient(V(0, 0, 0), V(10, 0, 0), {{0.2f, red}, {0.6f, green}, {1.0f, blue}});
    auto& gradient = shape.GetGradientPrimitives();
    // A solid disc to the first stop, rings to the second and third, and the
    // ring beyond the last.
    ASSERT_EQ(gradient.size(), 4u);
    auto& disc = gradient[0]->GetVertices();
    EXPECT_FLOAT_EQ(disc[0].GetColour().GetRed(), 1);
    EXPECT_NEAR(disc[1].GetPosition().Length(), 2, 1e-4);
    EXPECT_FLOAT_EQ(disc[1].GetColour().GetRed(), 1);
    const struct {
        size_t primitive;
        float inner, outer;
        const wxZO3DColor *from, *to;
    } rings[] = {{1, 2, 6, &red, &green}, {2, 6, 10, &green, &blue}, {3, 10, 141.42f, &blue, &blue}};
    for (const auto& r : rings) {
        auto& vertices = gradient[r.primitive]->GetVertices();
        ASSERT_EQ(vertices.size(), 66u) << r.primitive;
        EXPECT_NEAR(vertices[0].GetPosition().Length(), r.inner, 0.01f) << r.primitive;
        EXPECT_NEAR(vertices[1].GetPosition().Length(), r.outer, 0.01f) << r.primitive;
        EXPECT_TRUE(vertices[0].GetColour().IsEqual(*r.from)) << r.primitive;
        EXPECT_TRUE(vertices[1].GetColour().IsEqual(*r.to)) << r.primitive;
    }
}

TEST_F(GradientTest, GradientFillsLeaveNoStencilBehind)
{
    const struct {
        bool circular, culling, masked, scissored;
    } cases[] = {
        {false, false, false, false}, {true, false, false, false}, {false, true, true, false},
        {true, true, true, true},     {false, false, true, true},
    };
    const int scissor[4] = {10, 5, 45, 30}; // x, y from the bottom left, width, height
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.circular << c.culling << c.masked << c.scissored);
        root->GetChildren().clear();
        if (c.masked)
            AddSquare(-40, -31, 0, 31, wxZO3DColor())->SetMaskMode(false, wxZO3DMatrix(), kHidden);
        auto first = AddSquare(-25, -20, 25, 20, wxZO3DColor());
        first->SetGradient(c.circular, V(-20, 0, 0), wxZO3DColor(1, 0, 0, 1), V(20, 5, 0), wxZO3DColor(0, 0, 1, 0.5f));
        first->SetCulling(c.culling);
        auto second = AddSquare(5, -28, 38, 28, wxZO3DColor());
        second->SetGradient(!c.circular, V(30, 20, 0), wxZO3DColor(0, 1, 0, 1), V(10, -20, 0), wxZO3DColor(1, 1, 0, 1));
        Prepare();
        op.Clear(wxZO3DColor(0, 0, 0, 1));
        op.ApplyCamera(camera);
        root->UpdateWorldMatrices();
        if (c.scissored) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        }
        GLfloat before[16], after[16];
        glGetFloatv(GL_PROJECTION_MATRIX, before);
        op.DrawWorld(world, 1);
        glGetFloatv(GL_PROJECTION_MATRIX, after);
        glDisable(GL_SCISSOR_TEST);
        op.Flush();
        EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
        std::vector<unsigned char> stencil(size_t(Width() * Height()), 255);
        glReadPixels(0, 0, Width(), Height(), GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
        int wrong = 0;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x) {
                const bool inScissor =
                    x >= scissor[0] && x < scissor[0] + scissor[2] && y >= scissor[1] && y < scissor[1] + scissor[3];
                const int mask = c.masked && x < Width() / 2 && (!c.scissored || inScissor) ? 1 : 0;
                wrong += stencil[size_t(y * Width() + x)] != mask ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0);
        // The second gradient drew, green near its first point, where neither
        // the mask (hiding what lies outside it) nor the scissor keeps it out.
        const Rgba corner = At(35.5f, 25.5f);
        EXPECT_EQ(corner[1], c.masked || c.scissored ? 0 : 255);
        EXPECT_EQ(corner[2], 0);
    }
}

TEST(GradientGeometry, FanAndRingReachTheRadiusAndTheBoxDiagonal)
{
    wxZO3DWorld world;
    wxZO3DModel model(&world, nullptr);
    wxZO3DPolygonShape shape(&model);
    shape.AddQuad(V(0, 0, 0), V(100, 0, 0), V(100, 100, 0), V(0, 100, 0));
    shape.SetGradient(true, V(0, 0, 0), wxZO3DColor(1, 0, 0, 1), V(10, 0, 0), wxZO3DColor(0, 0, 1, 1));
    auto& gradient = shape.GetGradientPrimitives();
    ASSERT_EQ(gradient.size(), 2u);
    auto& fan = gradient[0]->GetVertices();
    auto& ring = gradient[1]->GetVertices();
    ASSERT_EQ(fan.size(), 34u);
    ASSERT_EQ(ring.size(), 66u);
    EXPECT_NE(dynamic_cast<wxZO3DTriangleFanPrimitive*>(gradient[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<wxZO3DQuadStripPrimitive*>(gradient[1].get()), nullptr);
    EXPECT_TRUE(fan[0].GetPosition().IsEqual(V(0, 0, 0)));
    EXPECT_FLOAT_EQ(fan[0].GetColour().GetRed(), 1);
    auto same = [](wxZO3DVertex& a, wxZO3DVertex& b) {
        return a.GetPosition().IsEqual(b.GetPosition()) && a.GetColour().IsEqual(b.GetColour());
    };
    for (size_t k = 1; k <= 32; ++k) {
        EXPECT_NEAR(fan[k].GetPosition().Length(), 10, 1e-4) << k;
        EXPECT_FLOAT_EQ(fan[k].GetColour().GetBlue(), 1);
        EXPECT_TRUE(same(ring[2 * (k - 1)], fan[k])) << k; // the inner edge is the fan's rim
        EXPECT_NEAR(ring[2 * (k - 1) + 1].GetPosition().Length(), 141.42f, 0.01f) << k;
    }
    EXPECT_TRUE(same(fan[33], fan[1]));
    EXPECT_TRUE(same(ring[64], fan[1]));
    EXPECT_TRUE(same(ring[65], ring[1]));
}

} // namespace
