// The scene canvas through the off-screen raster canvas: models created,
// changed, masked, picked and rendered into images with exact pixels; the
// image shape cache shared by canvases.
#include "SceneTestSupport.h"

#include "scene3d/BillBoardShape.h"
#include "scene3d/Canvas.h"
#include "scene3d/PolygonShape.h"
#include "scene3d/RasterCanvas.h"
#include "scene3d/TextShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

namespace {

using V = wxZO3DVector;

const Rgba kClear = {0, 0, 0, 0};
const Rgba kRed = {255, 0, 0, 255};
const Rgba kGreen = {0, 255, 0, 255};
const Rgba kBlue = {0, 0, 255, 255};
const wxZO3DMatrix kHidden(0.0f);

wxZO3DCanvas::PointList Points(std::initializer_list<std::array<float, 2>> points)
{
    wxZO3DCanvas::PointList list;
    for (const auto& p : points)
        list.push_back(std::make_shared<V>(p[0], p[1], 0.0f));
    return list;
}

Rgba PixelOf(const wxImage& image, int x, int y)
{
    const int alpha = image.HasAlpha() ? image.GetAlpha(x, y) : 255;
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y), alpha};
}

// An image of two colours, the left half red and the right half blue.
wxImage TwoColours(int w, int h)
{
    wxImage image(w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetRGB(x, y, x < w / 2 ? 255 : 0, 0, x < w / 2 ? 0 : 255);
    return image;
}

const V& PointOf(wxZO3DModel* model, size_t vertex)
{
    return model->GetShapes()[0]->GetPrimitives()[0]->GetVertices()[vertex].GetPosition();
}

// A raster canvas of 80 × 64 whose renders of the rectangle (0, 0)-(80, 64)
// show scene point (x + 0.5, y + 0.5) at pixel (x, y).
class CanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
        ClearShapeCache();
        const int size[2] = {80, 64};
        canvas = std::make_unique<wxZO3DGLRasterCanvas>(size);
    }
    void TearDown() override { ClearShapeCache(); }

    wxZO3DModel* Square(float x0, float y0, float x1, float y1, const wxZO3DColor& colour)
    {
        wxZO3DModel* model = canvas->CreateQuad(V(x0, y0, 0), V(x1, y0, 0), V(x1, y1, 0), V(x0, y1, 0));
        canvas->SetModelColour(model, colour);
        return model;
    }
    wxImage Render(bool transparent, wxZO3DGLRasterCanvas* on = nullptr)
    {
        wxImage image;
        (on ? on : canvas.get())->RenderToImage(image, 0, 0, 80, 64, transparent);
        return image;
    }
    void ExpectPixels(const wxImage& image, std::initializer_list<std::pair<std::array<int, 2>, Rgba>> probes,
                      const char* context)
    {
        ASSERT_TRUE(image.IsOk()) << context;
        for (const auto& p : probes)
            EXPECT_EQ(PixelOf(image, p.first[0], p.first[1]), p.second)
                << context << " at " << p.first[0] << "," << p.first[1];
    }

    std::unique_ptr<wxZO3DGLRasterCanvas> canvas;
};

TEST_F(CanvasTest, RendersColourAlphaMaskAndPickedModelWithExactPixels)
{
    wxZO3DModel* red = Square(0, 0, 40, 32, wxZO3DColor(1, 0, 0, 1));
    Square(40, 0, 80, 32, wxZO3DColor(1, 1, 1, 128.0f / 255.0f));
    // A mask over the lower left quarter clips a green bar to it.
    wxZO3DModel* mask = Square(0, 32, 20, 64, wxZO3DColor(0, 0, 1, 1));
    canvas->SetModelMaskMode(mask, wxZO3DMatrix(), kHidden, false);
    Square(0, 40, 40, 56, wxZO3DColor(0, 1, 0, 1));
    wxZO3DModel* closing = canvas->CloneModel(mask);
    EXPECT_EQ(closing->GetShapes()[0]->GetStateB(), 3);
    EXPECT_FALSE(closing->IsVisible());
    canvas->UpdateScene();

    wxZO3DColor background(0.2f, 0.4f, 0.6f, 1.0f);
    canvas->SetBackgroundColour(background);
    const wxImage transparent = Render(true);
    EXPECT_TRUE(transparent.HasAlpha());
    ExpectPixels(transparent,
                 {
                     {{5, 5}, kRed},                   // top rows first
                     {{60, 10}, {255, 255, 255, 128}}, // half-covered white
                     {{10, 48}, kGreen},               // inside the mask
                     {{30, 48}, kClear},               // clipped away
                     {{10, 36}, kClear},               // the mask draws nothing itself
                     {{60, 60}, kClear},
                 },
                 "transparent");
    EXPECT_TRUE(canvas->GetBackgroundColour().IsEqual(background));

    const wxImage opaque = Render(false);
    EXPECT_FALSE(opaque.HasAlpha());
    ExpectPixels(opaque, {{{5, 5}, kRed}, {{60, 60}, {51, 102, 153, 255}}}, "opaque");

    // The model picked at a pixel is the one drawn there; recoloured, it redraws.
    EXPECT_EQ(canvas->HitTestAt(5, 5), red);
    EXPECT_EQ(canvas->HitTestAt(10, 36), mask);
    EXPECT_EQ(canvas->HitTestAt(60, 60), nullptr);
    canvas->SetModelColour(canvas->HitTestAt(5, 5), wxZO3DColor(0, 0, 1, 1));
    canvas->UpdateScene();
    ExpectPixels(Render(true), {{{5, 5}, kBlue}, {{39, 31}, kBlue}, {{40, 31}, {255, 255, 255, 128}}}, "picked");
}

TEST_F(CanvasTest, SizesAreClampedToTheCanvasAndCroppedToTheCentre)
{
    Square(0, 0, 40, 32, wxZO3DColor(1, 0, 0, 1));
    canvas->UpdateScene();
    const struct {
        int w, h, outW, outH;
        std::array<int, 2> probe;
        Rgba expected;
    } cases[] = {
        {200, 200, 80, 64, {39, 31}, kRed},
        {200, 200, 80, 64, {40, 32}, kClear},
        // Half scale in the centre of the bitmap: scene (0..80) over 40 pixels.
        {40, 32, 40, 32, {19, 15}, kRed},
        {40, 32, 40, 32, {20, 16}, kClear},
    };
    for (const auto& c : cases) {
        wxImage image;
        const int size[2] = {c.w, c.h};
        canvas->RenderToImage(image, 0, 0, 80, 64, size, true);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetWidth(), c.outW);
        EXPECT_EQ(image.GetHeight(), c.outH);
        EXPECT_EQ(PixelOf(image, c.probe[0], c.probe[1]), c.expected) << c.w << "x" << c.h;
    }
    // A rectangle twice as wide as high over a square: stretched.
    wxImage image;
    const int square[2] = {64, 64};
    canvas->RenderToImage(image, 0, 0, 80, 40, square, false);
    EXPECT_FLOAT_EQ(canvas->GetCamera()->GetZoomX(), 0.8f);
    EXPECT_FLOAT_EQ(canvas->GetCamera()->GetZoomY(), 1.6f);
    // An empty rectangle or size has no picture (and no division by zero).
    for (const auto& rect : {std::array<double, 4>{0, 0, 0, 64}, std::array<double, 4>{5, 5, 80, 5}}) {
        canvas->RenderToImage(image, rect[0], rect[1], rect[2], rect[3], true);
        EXPECT_FALSE(image.IsOk());
    }
    const int empty[2] = {0, 10};
    canvas->RenderToImage(image, 0, 0, 80, 64, empty, false);
    EXPECT_FALSE(image.IsOk());
}

TEST_F(CanvasTest, CanvasSizesAreCappedAndAnEmptyCanvasGivesNoImage)
{
    GLint limit = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &limit);
    ASSERT_GT(limit, 0);
    const int tall[2] = {4, limit + 1000};
    wxZO3DGLRasterCanvas capped(tall);
    EXPECT_EQ(capped.GetWidth(), 4);
    EXPECT_EQ(capped.GetHeight(), limit);

    const int none[2] = {0, 0};
    wxZO3DGLRasterCanvas empty(none);
    wxZO3DModel* square = empty.CreateQuad(V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0));
    ASSERT_TRUE(square);
    empty.UpdateScene();
    EXPECT_TRUE(NZoGL::CHeadlessContext::Get()->IsCurrent());
    wxImage image;
    empty.RenderToImage(image, 0, 0, 10, 10, true);
    EXPECT_FALSE(image.IsOk());
}

TEST_F(CanvasTest, CropTakesTheCentreAndKeepsAFullSizeImage)
{
    wxImage source(80, 64, false);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 80; ++x)
            source.SetRGB(x, y, (unsigned char)x, (unsigned char)y, 0);
    wxImage out;
    canvas->CropToSize(out, source, 40, 32);
    ASSERT_EQ(out.GetSize(), wxSize(40, 32));
    EXPECT_EQ(PixelOf(out, 0, 0), (Rgba{20, 16, 0, 255}));
    EXPECT_EQ(PixelOf(out, 39, 31), (Rgba{59, 47, 0, 255}));
    canvas->CropToSize(out, source, 80, 64);
    EXPECT_EQ(out.GetRefData(), source.GetRefData());
}

TEST(RasterAlpha, TwoRenderingsGiveColourAndAlpha)
{
    const struct {
        std::array<unsigned char, 3> black, white, rgb;
        int alpha;
    } cases[] = {
        {{255, 0, 0}, {255, 0, 0}, {255, 0, 0}, 255},
        {{0, 0, 0}, {255, 255, 255}, {0, 0, 0}, 0},
        {{128, 128, 128}, {255, 255, 255}, {255, 255, 255}, 128},
        {{128, 0, 64}, {255, 127, 191}, {255, 0, 127}, 128},
        // Rounding left green above the alpha: held at 255, not wrapped.
        {{100, 120, 0}, {255, 255, 155}, {255, 255, 0}, 100},
    };
    for (const auto& c : cases) {
        unsigned char rgb[3] = {1, 1, 1}, alpha = 1;
        ComposeAlpha(c.black.data(), c.white.data(), rgb, alpha);
        EXPECT_EQ(int(alpha), c.alpha);
        EXPECT_EQ((std::array<unsigned char, 3>{rgb[0], rgb[1], rgb[2]}), c.rgb) << int(c.black[0]);
    }
}

TEST_F(CanvasTest, CreatedModelsHoldTheirGeometry)
{
    wxZO3DModel* ellipse = canvas->CreateEllipse(0, 0, 100, 50, 0);
    ASSERT_EQ(ellipse->GetShapes()[0]->GetPrimitives()[0]->GetVertices().size(), 180u);
    EXPECT_TRUE(PointOf(ellipse, 0).IsNear(V(100, 25, 0), 1e-4f));
    EXPECT_TRUE(PointOf(ellipse, 45).IsNear(V(50, 50, 0), 1e-4f));
    EXPECT_EQ(ellipse->GetParent(), canvas->GetRootModel());
    EXPECT_EQ(canvas->GetPendingCompilations().count(ellipse), 1u);

    const struct {
        wxZO3DModel* model;
        size_t vertices;
    } strips[] = {
        {canvas->CreateTriangleStrip(Points({{0, 0}, {1, 0}, {0, 1}, {1, 1}})), 4},
        {canvas->CreateTriangleFan(Points({{0, 0}, {1, 0}, {1, 1}})), 3},
        {canvas->CreateLineList(Points({{0, 0}, {1, 0}})), 2},
    };
    for (const auto& s : strips) {
        ASSERT_TRUE(s.model);
        auto& shape = *s.model->GetShapes()[0];
        EXPECT_TRUE(shape.GetFlags() & wxZO3DShape::kLightingOff);
        EXPECT_FALSE(shape.IsCullingOn());
        EXPECT_EQ(shape.GetPrimitives()[0]->GetShape(), &shape);
        EXPECT_EQ(shape.GetPrimitives()[0]->GetVertices().size(), s.vertices);
    }
    EXPECT_EQ(canvas->AddPrimitiveModel(Points({{0, 0}}), nullptr), nullptr);

    // Text outlines and billboards come from the font layer.
    const wxZO3DFont font = wxZO3DFont::FromFamily("DejaVu Sans", false, false, 16);
    wxZO3DModel* outline = canvas->CreateTextOutline(font, wxZO3DColor(0, 0, 0, 1), "Ab");
    EXPECT_FALSE(outline->GetShapes()[0]->GetPrimitives().empty());
    wxZO3DModel* board = canvas->CreateBlackTextBillboard(font, wxZO3DColor(0, 0, 0, 1), "Ab");
    auto* text = dynamic_cast<wxZO3DTextBillBoardShape*>(board->GetShapes()[0].get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetBackground().GetAlpha(), 0.0f);
}

TEST_F(CanvasTest, PolylineSegmentsWinOverTheLoop)
{
    const wxZO3DColor green(0, 1, 0, 1);
    wxZO3DModel* line = canvas->CreatePolylineShape(Points({{10, 10.5f}, {70, 10.5f}, {70, 50.5f}, {10, 50.5f}}),
                                                    green, true, false, false, 1.0f, 1, 0xFFFF);
    auto& primitive = *line->GetShapes()[0]->GetPrimitives()[0];
    EXPECT_EQ(primitive.GetFlags() & 0x7000000u, 0x3000000u);
    canvas->UpdateScene();
    ExpectPixels(Render(true), {{{40, 10}, kGreen}, {{40, 50}, kGreen}, {{70, 30}, kClear}, {{10, 30}, kClear}},
                 "segments");
}

TEST_F(CanvasTest, ChangesQueueTheRightModelsAndReplaceTheMatrix)
{
    wxZO3DModel* parent = Square(0, 0, 10, 10, wxZO3DColor(1, 0, 0, 1));
    auto child = std::make_shared<wxZO3DModel>(canvas->GetWorld().get(), parent);
    auto childShape = std::make_shared<wxZO3DPolygonShape>(child.get());
    childShape->AddTriangle(V(0, 0, 0), V(1, 0, 0), V(0, 1, 0));
    child->GetShapes().push_back(childShape);
    parent->GetChildren().push_back(child);
    canvas->UpdateScene();

    canvas->SetModelColour(parent, wxZO3DColor(0, 1, 0, 1));
    EXPECT_EQ(canvas->GetPendingCompilations(), (std::set<wxZO3DModel*>{parent, child.get()}));
    EXPECT_TRUE(childShape->GetColour()->IsEqual(wxZO3DColor(0, 1, 0, 1)));
    canvas->UpdateScene();
    canvas->SetModelOutline(parent, wxZO3DColor(0, 0, 1, 1), 2.0f, 1, 0xF0F0);
    EXPECT_EQ(canvas->GetPendingCompilations(), (std::set<wxZO3DModel*>{parent}));
    EXPECT_TRUE(parent->GetShapes()[0]->GetFlags() & wxZO3DShape::kOutline);
    EXPECT_FALSE(childShape->GetFlags() & wxZO3DShape::kOutline);

    canvas->SetModelTranslation(parent, V(5, 6, 0));
    canvas->SetModelScale(parent, V(2, 3, 1));
    EXPECT_EQ(parent->GetMatrix().GetElement(3, 0), 0.0f);
    EXPECT_EQ(parent->GetMatrix().GetElement(0, 0), 2.0f);
    // Translated, then rotated a quarter turn, then scaled.
    canvas->SetModelTransform(parent, V(10, 0, 0), V(2, 2, 1), float(M_PI / 2), V(0, 0, 1, 0));
    EXPECT_TRUE(parent->GetMatrix().Transform(V(1, 0, 0)).IsNear(V(0, 22, 0), 1e-4f));
    EXPECT_EQ(canvas->GetPendingMatrixUpdates().count(parent), 1u);

    // Removing the model drops the queued work of its whole subtree.
    canvas->SetModelColour(parent, wxZO3DColor(1, 1, 1, 1));
    wxZO3DModel* childPointer = child.get();
    child.reset();
    childShape.reset();
    canvas->RemoveModel(childPointer); // not a direct child: nothing happens
    EXPECT_EQ(canvas->GetPendingCompilations().count(childPointer), 1u);
    canvas->RemoveModel(parent);
    EXPECT_TRUE(canvas->GetPendingCompilations().empty());
    EXPECT_TRUE(canvas->GetPendingMatrixUpdates().empty());
    EXPECT_TRUE(canvas->GetRootModel()->GetChildren().empty());
    canvas->UpdateScene();

    // Null models are ignored.
    canvas->SetModelColour(nullptr, wxZO3DColor());
    canvas->SetModelTranslation(nullptr, V(1, 1, 1));
    canvas->RemoveModel(nullptr);
    EXPECT_EQ(canvas->GetModelColour(nullptr), nullptr);
    EXPECT_EQ(canvas->CloneModel(nullptr), nullptr);
}

TEST_F(CanvasTest, RemovingModelsTogetherKeepsTheOthersInOrderAndDropsTheirWork)
{
    wxZO3DModel* first = Square(0, 0, 40, 32, wxZO3DColor(1, 0, 0, 1));
    wxZO3DModel* second = Square(40, 0, 80, 32, wxZO3DColor(0, 1, 0, 1));
    wxZO3DModel* third = Square(0, 32, 40, 64, wxZO3DColor(0, 0, 1, 1));
    wxZO3DModel* picture = canvas->AddImageModel(TwoColours(8, 8), 0, 0, false);
    wxZO3DModel* fourth = Square(40, 32, 80, 64, wxZO3DColor(1, 0, 0, 1));
    auto deeper = std::make_shared<wxZO3DModel>(canvas->GetWorld().get(), fourth);
    fourth->GetChildren().push_back(deeper);
    canvas->UpdateScene();
    ASSERT_EQ(canvas->GetImageMapSize(), 1u);

    // Queued work of a removed model goes with it; a model that is not a
    // direct child of the root and a null model are passed over.
    canvas->SetModelColour(second, wxZO3DColor(1, 1, 1, 1));
    canvas->SetModelTranslation(picture, V(1, 1, 0));
    canvas->SetModelColour(fourth, wxZO3DColor(0, 1, 0, 1));
    canvas->RemoveModels({second, picture, deeper.get(), nullptr});
    EXPECT_EQ(canvas->GetPendingCompilations(), (std::set<wxZO3DModel*>{fourth, deeper.get()}));
    EXPECT_TRUE(canvas->GetPendingMatrixUpdates().empty());
    EXPECT_EQ(canvas->GetImageMapSize(), 0u);
    std::vector<wxZO3DModel*> left;
    for (const auto& child : canvas->GetRootModel()->GetChildren())
        left.push_back(child.get());
    EXPECT_EQ(left, (std::vector<wxZO3DModel*>{first, third, fourth}));
    canvas->UpdateScene();
    ExpectPixels(Render(true), {{{10, 10}, kRed}, {{60, 10}, kClear}, {{10, 48}, kBlue}, {{60, 48}, kGreen}},
                 "after removing two");

    canvas->RemoveModels({});
    EXPECT_EQ(canvas->GetRootModel()->GetChildren().size(), 3u);
}

// What an update puts in depth order. After a change of hidden overlays alone
// only the overlays are sorted, among themselves and in the places they held;
// the scene layer is left as it stands (here out of order, put so past the
// canvas, to show that it was not sorted). A visible overlay or a change of
// the scene layer sorts the whole tree.
TEST_F(CanvasTest, AnUpdateOfHiddenOverlaysAloneSortsTheOverlaysOnly)
{
    auto& children = canvas->GetRootModel()->GetChildren();
    const auto quadAt = [&](float z) { return canvas->CreateQuad(V(0, 0, z), V(9, 0, z), V(9, 9, z), V(0, 9, z)); };
    const auto layer = [&](int which) {
        std::vector<wxZO3DModel*> models;
        for (const auto& child : children)
            if (child->GetLayer() == which)
                models.push_back(child.get());
        return models;
    };
    const auto unsortScene = [&] {
        std::reverse(children.begin(), children.end());
        std::stable_partition(children.begin(), children.end(),
                              [](const auto& child) { return child->GetLayer() == wxZO3DWorld::kSceneLayer; });
    };
    const std::vector<wxZO3DModel*> made{quadAt(1), quadAt(3), quadAt(2)};
    canvas->UpdateScene();
    const auto sceneSorted = layer(wxZO3DWorld::kSceneLayer);
    ASSERT_NE(sceneSorted, made);
    unsortScene();
    const auto sceneUnsorted = layer(wxZO3DWorld::kSceneLayer);
    ASSERT_NE(sceneUnsorted, sceneSorted);

    const std::vector<wxZO3DModel*> overlays{quadAt(0.5f), quadAt(4), quadAt(2.5f)};
    for (wxZO3DModel* overlay : overlays) {
        canvas->SetModelLayer(overlay, wxZO3DWorld::kOverlayLayer);
        canvas->HideModel(overlay);
    }
    canvas->UpdateScene();
    EXPECT_EQ(layer(wxZO3DWorld::kSceneLayer), sceneUnsorted);
    const auto overlaysSorted = layer(wxZO3DWorld::kOverlayLayer);
    EXPECT_NE(overlaysSorted, overlays);
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->GetLayer(), i < 3 ? wxZO3DWorld::kSceneLayer : wxZO3DWorld::kOverlayLayer) << i;
    // The overlays stand as a sort of the whole tree orders them.
    canvas->GetRootModel()->SortAll(*canvas->GetCamera());
    EXPECT_EQ(layer(wxZO3DWorld::kOverlayLayer), overlaysSorted);
    EXPECT_EQ(layer(wxZO3DWorld::kSceneLayer), sceneSorted);

    // A shown overlay takes part in picking, where the order across the
    // layers counts: the whole tree is sorted.
    unsortScene();
    canvas->ShowModel(overlays[1]);
    canvas->SetModelColour(overlays[1], wxZO3DColor(0, 1, 0, 1));
    canvas->UpdateScene();
    EXPECT_EQ(layer(wxZO3DWorld::kSceneLayer), sceneSorted);

    // So does a change of the scene layer, with every overlay hidden.
    canvas->HideModel(overlays[1]);
    unsortScene();
    canvas->SetModelColour(made[0], wxZO3DColor(0, 0, 1, 1));
    canvas->SetModelColour(overlays[0], wxZO3DColor(0, 1, 0, 1));
    canvas->UpdateScene();
    EXPECT_EQ(layer(wxZO3DWorld::kSceneLayer), sceneSorted);
    EXPECT_EQ(layer(wxZO3DWorld::kOverlayLayer), overlaysSorted);
}

TEST_F(CanvasTest, CloneSharesChildrenAndDuplicatesTheirShapes)
{
    wxZO3DModel* model = Square(0, 0, 10, 10, wxZO3DColor(1, 0, 0, 1));
    auto child = std::make_shared<wxZO3DModel>(canvas->GetWorld().get(), model);
    auto childShape = std::make_shared<wxZO3DPolygonShape>(child.get());
    childShape->AddTriangle(V(0, 0, 0), V(1, 0, 0), V(0, 1, 0));
    childShape->SetMaskMode(true, wxZO3DMatrix(), wxZO3DMatrix());
    child->GetShapes().push_back(childShape);
    model->GetChildren().push_back(child);
    canvas->SetModelTranslation(model, V(3, 4, 0));

    wxZO3DModel* clone = canvas->CloneModel(model);
    ASSERT_TRUE(clone);
    EXPECT_FALSE(clone->IsVisible());
    EXPECT_TRUE(clone->GetMatrix().IsIdentity());
    EXPECT_EQ(clone->GetChildren()[0], child);
    EXPECT_NE(clone->GetShapes()[0], model->GetShapes()[0]);
    EXPECT_EQ(clone->GetShapes()[0]->GetPrimitives()[0], model->GetShapes()[0]->GetPrimitives()[0]);
    // The shared child's shape was replaced by a closing copy.
    EXPECT_NE(child->GetShapes()[0], childShape);
    EXPECT_EQ(child->GetShapes()[0]->GetStateB(), 4);
    EXPECT_EQ(child->GetShapes()[0]->GetModel(), child.get());
}

TEST_F(CanvasTest, ModelsInRectangles)
{
    wxZO3DModel* square = Square(20, 20, 40, 40, wxZO3DColor(1, 0, 0, 1));
    canvas->UpdateScene();
    Render(false); // places the camera: pixel (x, y) shows the scene point (x, y)
    const struct {
        int x, y, w, h;
        bool requireAll, expected;
    } cases[] = {
        {10, 10, 40, 40, true, true},   // around the square
        {10, 10, 40, 40, false, true},
        {30, 30, 20, 20, true, false},  // crossing its corner
        {30, 30, 20, 20, false, true},
        {25, 25, 10, 10, true, false},  // inside it
        {25, 25, 10, 10, false, true},
        {45, 0, 20, 60, false, false},  // beside it
        {30, 30, 1, 1, true, true},     // a plain pick
        {5, 5, 1, 1, false, false},
        {10, 30, 40, 1, false, true},   // a line across it
    };
    for (const auto& c : cases)
        EXPECT_EQ(canvas->IsModelInRect(c.x, c.y, c.w, c.h, square, c.requireAll), c.expected)
            << c.x << "," << c.y << " " << c.w << "x" << c.h << " all " << c.requireAll;
    canvas->HideModel(square);
    EXPECT_FALSE(canvas->IsModelInRect(10, 10, 40, 40, square, true));
    EXPECT_EQ(canvas->HitTestAt(30, 30), nullptr);
    canvas->ShowModel(square);
    EXPECT_EQ(canvas->HitTestAt(30, 30), square);
}

TEST_F(CanvasTest, BillboardUploadsCompilesAndDraws)
{
    wxZO3DModel* board = canvas->AddImageBillboard(TwoColours(20, 10), 20, 10, true, true, 0, 0, false);
    EXPECT_EQ(canvas->GetPendingUploads().count(board), 1u);
    EXPECT_EQ(canvas->GetPendingCompilations().count(board), 1u);
    canvas->SetModelTranslation(board, V(10, 20, 0));
    canvas->UpdateScene();
    EXPECT_TRUE(canvas->GetPendingUploads().empty());
    EXPECT_TRUE(canvas->GetPendingCompilations().empty());
    EXPECT_NE(board->GetShapes()[0]->GetPrimitives()[0]->GetTextures()[0]->GetTextureName(), 0u);
    EXPECT_EQ(canvas->GetImageMapSize(), 0u);
    EXPECT_EQ(wxZO3DCacheShapeOperator::Get().GetCount(), 0u);
    ExpectPixels(Render(true), {{{12, 25}, kRed}, {{27, 25}, kBlue}, {{31, 25}, kClear}}, "billboard");
}

// ---------------------------------------------------------------- image cache

TEST_F(CanvasTest, ImageModelsShareTilesWithinAndAcrossCanvases)
{
    auto& cache = wxZO3DCacheShapeOperator::Get();
    const wxImage image = TwoColours(300, 8); // wider than one tile
    wxZO3DModel* first = canvas->AddImageModel(image, 0, 0, false);
    ASSERT_TRUE(first);
    const auto firstTiles = first->GetShapes()[0]->GetPrimitives().size();
    EXPECT_GT(firstTiles, 1u);
    EXPECT_EQ(canvas->GetPendingUploads().count(first), 1u);
    EXPECT_EQ(cache.GetCount(), 1u);

    // The same image again on this canvas shares the live textures; while
    // they wait for their first upload, the new model waits with them.
    wxZO3DModel* second = canvas->AddImageModel(image, 0, 0, false);
    EXPECT_EQ(canvas->GetPendingUploads().count(second), 1u);
    EXPECT_EQ(second->GetShapes()[0]->GetPrimitives()[0]->GetTextures()[0],
              first->GetShapes()[0]->GetPrimitives()[0]->GetTextures()[0]);
    EXPECT_EQ(canvas->GetImageMapSize(), 2u);
    // Once they are built, a model of the image has nothing to upload.
    canvas->UpdateScene();
    wxZO3DModel* third = canvas->AddImageModel(image, 0, 0, false);
    EXPECT_EQ(canvas->GetPendingUploads().count(third), 0u);
    canvas->RemoveModel(third);

    // Another canvas starts from the cached tiles and uploads its own.
    const wxImage other = TwoColours(16, 16);
    canvas->AddImageModel(other, 0, 0, false);
    EXPECT_EQ(cache.GetRecency().front().GetRefData(), other.GetRefData());
    const int size[2] = {80, 64};
    wxZO3DGLRasterCanvas fresh(size);
    EXPECT_TRUE(cache.Find(image)); // a lookup leaves the order alone
    EXPECT_EQ(cache.GetRecency().front().GetRefData(), other.GetRefData());
    wxZO3DModel* there = fresh.AddImageModel(image, 0, 0, false);
    ASSERT_TRUE(there);
    EXPECT_EQ(there->GetShapes()[0]->GetPrimitives().size(), firstTiles);
    EXPECT_EQ(fresh.GetPendingUploads().count(there), 1u);
    EXPECT_NE(there->GetShapes()[0]->GetPrimitives()[0]->GetTextures()[0],
              first->GetShapes()[0]->GetPrimitives()[0]->GetTextures()[0]);
    EXPECT_EQ(cache.GetCount(), 2u);
    EXPECT_EQ(cache.GetRecency().front().GetRefData(), image.GetRefData());
    fresh.SetModelTranslation(there, V(-110, 20, 0));
    fresh.UpdateScene();
    ExpectPixels(Render(true, &fresh), {{{10, 22}, kRed}, {{70, 26}, kBlue}, {{40, 30}, kClear}}, "cached tiles");

    // With the last model of an image gone, the next one comes from the cache.
    EXPECT_EQ(fresh.GetImageMapSize(), 1u);
    fresh.RemoveModel(there);
    EXPECT_EQ(fresh.GetImageMapSize(), 0u);
    wxZO3DModel* again = fresh.AddImageModel(image, 0, 0, false);
    EXPECT_EQ(fresh.GetPendingUploads().count(again), 1u);

    EXPECT_EQ(canvas->AddImageModel(wxImage(), 0, 0, false), nullptr);
}

// A page built twice before its canvas could draw (a window not yet on
// screen): the second build's models share the first build's textures, and
// the first build's models leave the scene before any upload. The pictures
// still show.
TEST_F(CanvasTest, APictureShownAgainBeforeItsFirstUploadShowsAfterTheFirstModelLeaves)
{
    const wxImage image = TwoColours(80, 64);
    const wxImage other(80, 64);
    wxZO3DModel* before = canvas->AddImageModel(image, 0, 0, false);
    // Another picture, beside the render: its texture is the one bound when
    // a model binds none.
    wxZO3DModel* otherBefore = canvas->AddImageModel(other, 0, 0, false);
    canvas->SetModelTranslation(otherBefore, V(200, 0, 0));
    wxZO3DModel* again = canvas->AddImageModel(image, 0, 0, false);
    canvas->RemoveModel(before);
    canvas->UpdateScene();
    ASSERT_TRUE(again);
    ExpectPixels(Render(true), {{{10, 10}, kRed}, {{70, 50}, kBlue}}, "the second build's picture");
}

// An ownerless shape whose texture memory is width × height × 4.
std::shared_ptr<wxZO3DShape> ShapeOfSize(int width, int height)
{
    auto shape = std::make_shared<wxZO3DShape>(nullptr);
    auto primitive = std::make_shared<wxZO3DPolygonPrimitive>(shape.get());
    auto texture = std::make_shared<wxZO3DTexture>();
    texture->SetImage(wxImage(width, height, false));
    primitive->GetTextures().push_back(texture);
    shape->GetPrimitives().push_back(primitive);
    return shape;
}

TEST(ShapeCache, EvictsTheLeastRecentlyAddedPastTheLimit)
{
    ClearShapeCache();
    auto& cache = wxZO3DCacheShapeOperator::Get();
    const int mib4 = 1024 * 1024 * 4;
    std::vector<wxImage> images;
    for (int i = 0; i < 6; ++i)
        images.emplace_back(2, 2, false);
    for (int i = 0; i < 5; ++i)
        cache.Add(images[size_t(i)], ShapeOfSize(1024, 1024));
    EXPECT_EQ(cache.GetTotal(), 5 * mib4); // exactly the limit still fits
    EXPECT_EQ(cache.GetCount(), 5u);
    // Adding an image again keeps its shape and makes it the most recent.
    cache.Add(images[0], ShapeOfSize(2048, 2048));
    EXPECT_EQ(cache.GetTotal(), 5 * mib4);
    cache.Add(images[5], ShapeOfSize(1024, 1024));
    EXPECT_EQ(cache.GetCount(), 5u);
    EXPECT_FALSE(cache.Find(images[1]));
    EXPECT_TRUE(cache.Find(images[0]));
    EXPECT_EQ(cache.GetTotal(), 5 * mib4);
    // One image above the limit empties the cache and is kept alone.
    cache.Add(images[1], ShapeOfSize(4096, 2048));
    EXPECT_EQ(cache.GetCount(), 1u);
    EXPECT_EQ(cache.GetTotal(), 4096 * 2048 * 4);
    ClearShapeCache();
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_EQ(cache.GetTotal(), 0);
    EXPECT_TRUE(cache.GetRecency().empty());
}

} // namespace
