// A page of the kinds of content the stage draws (gradients in page
// coordinates, a mask with content and a gradient under it, outlines,
// translucency, text billboards and outlines, a stroke) rendered through the
// raster canvas and compared pixel for pixel with images kept beside the
// tests. The images were made before the drawing was sped up; any change of
// output, however small, fails here. A mismatching render is saved next to
// the test program for a look.
#include "scene3d/Canvas.h"
#include "scene3d/Model.h"
#include "scene3d/RasterCanvas.h"
#include "scene3d/Shape.h"
#include "scene3d/TextShape.h"

#include "platform/gl/GLContext.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/image.h>

#include <cmath>
#include <initializer_list>
#include <memory>

namespace {

using V = wxZO3DVector;

constexpr int kPageWidth = 320;
constexpr int kPageHeight = 240;
constexpr float kGroundDepth = 100.0f; // behind the page's content

wxZO3DCanvas::PointList Points(std::initializer_list<std::array<float, 2>> points)
{
    wxZO3DCanvas::PointList list;
    for (const auto& p : points)
        list.push_back(std::make_shared<V>(p[0], p[1], 0.0f));
    return list;
}

wxZO3DModel* Coloured(wxZO3DCanvas& canvas, wxZO3DModel* model, const wxZO3DColor& colour)
{
    canvas.SetModelColour(model, colour);
    return model;
}

void BuildPage(wxZO3DCanvas& canvas)
{
    // Gradients far from the scene origin, one concave, one circular.
    wxZO3DModel* arrow = canvas.CreateTessellatedPolygon(
        Points({{180, 20}, {300, 20}, {300, 100}, {250, 60}, {180, 100}}));
    canvas.SetModelGradient(arrow, 0, V(185, 25, 0), wxZO3DColor(1, 0.5f, 0, 1), V(290, 90, 0),
                            wxZO3DColor(0, 0.2f, 0.8f, 1));
    wxZO3DModel* disc = canvas.CreateEllipse(190, 120, 110, 90, 0);
    canvas.SetModelGradient(disc, 1, V(230, 150, 0), wxZO3DColor(1, 1, 0.6f, 1), V(280, 190, 0),
                            wxZO3DColor(0.6f, 0, 0.3f, 0.8f));

    // A translucent square over both, and an outlined triangle.
    Coloured(canvas, canvas.CreateQuad(V(240, 70, 0), V(310, 70, 0), V(310, 140, 0), V(240, 140, 0)),
             wxZO3DColor(0.1f, 0.7f, 0.2f, 0.5f));
    wxZO3DModel* triangle = Coloured(canvas, canvas.CreatePolygon(Points({{20, 20}, {150, 30}, {60, 110}})),
                                     wxZO3DColor(0.9f, 0.9f, 0.3f, 1));
    canvas.SetModelOutline(triangle, wxZO3DColor(0.2f, 0, 0.5f, 1), 3.0f, 1, 0xFFFF);

    // An elliptic mask that tints what lies outside it, with a bar and a
    // gradient square crossing its edge; the closing copy last.
    wxZO3DModel* mask = canvas.CreateEllipse(20, 125, 140, 100, 0);
    wxZO3DMatrix outside;
    outside.SetScaling(V(0.4f, 0.4f, 0.4f, 0.5f));
    canvas.SetModelMaskMode(mask, wxZO3DMatrix(), outside, false);
    Coloured(canvas, canvas.CreateQuad(V(10, 160, 0), V(175, 160, 0), V(175, 185, 0), V(10, 185, 0)),
             wxZO3DColor(0.8f, 0.1f, 0.1f, 1));
    wxZO3DModel* inner = canvas.CreateQuad(V(90, 130, 0), V(170, 130, 0), V(170, 220, 0), V(90, 220, 0));
    canvas.SetModelGradient(inner, 0, V(90, 130, 0), wxZO3DColor(0, 0.6f, 1, 1), V(170, 220, 0),
                            wxZO3DColor(1, 1, 1, 1));
    canvas.CloneModel(mask);

    // Texts: a billboard on a coloured ground, one on a clear ground, an outline.
    const wxZO3DFont font = wxZO3DFont::FromFamily("DejaVu Sans", false, false, 18);
    wxZO3DModel* board = canvas.CreateTextBillboard(font, wxZO3DColor(1, 1, 1, 1), "Quorvex",
                                                    wxZO3DColor(0.2f, 0.3f, 0.6f, 1));
    canvas.SetModelTranslation(board, V(160, 205, 0));
    wxZO3DModel* clear = canvas.CreateBlackTextBillboard(font, wxZO3DColor(0, 0, 0, 1), "Stage");
    canvas.SetModelTranslation(clear, V(20, 115, 0));
    wxZO3DModel* outline = canvas.CreateTextOutline(font, wxZO3DColor(0.5f, 0, 0, 1), "Ab");
    canvas.SetModelTranslation(outline, V(260, 215, 0));

    // A stroke.
    canvas.CreatePolylineShape(Points({{10, 230}, {80, 200}, {150, 235}}), wxZO3DColor(0, 0, 0, 1), false, true,
                               false, 2.0f, 1, 0xFFFF);
    canvas.UpdateScene();
}

wxString FixturePath(const char* name)
{
    return wxString(QZ_SCENE_FIXTURE_DIR) + "/" + name;
}

// Empty when equal, else where they first differ; the actual image is saved
// beside the test program.
std::string Compare(const wxImage& actual, const char* name)
{
    wxImage expected;
    std::string difference;
    if (!wxFileName::FileExists(FixturePath(name)) || !expected.LoadFile(FixturePath(name), wxBITMAP_TYPE_PNG))
        difference = std::string("no fixture ") + name;
    // An image saved with every pixel opaque comes back without alpha.
    if (difference.empty() && actual.HasAlpha() && !expected.HasAlpha())
        expected.InitAlpha();
    if (!difference.empty())
        ;
    else if (expected.GetSize() != actual.GetSize() || expected.HasAlpha() != actual.HasAlpha())
        difference = "size or alpha channel differs";
    for (int y = 0; difference.empty() && y < actual.GetHeight(); ++y)
        for (int x = 0; difference.empty() && x < actual.GetWidth(); ++x) {
            const bool same = actual.GetRed(x, y) == expected.GetRed(x, y) &&
                              actual.GetGreen(x, y) == expected.GetGreen(x, y) &&
                              actual.GetBlue(x, y) == expected.GetBlue(x, y) &&
                              (!actual.HasAlpha() || actual.GetAlpha(x, y) == expected.GetAlpha(x, y));
            if (!same)
                difference = "first difference at " + std::to_string(x) + "," + std::to_string(y);
        }
    if (!difference.empty()) {
        wxImage::AddHandler(new wxPNGHandler);
        actual.SaveFile(wxString("actual_") + name, wxBITMAP_TYPE_PNG);
    }
    return difference;
}

class ScenePixelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        ClearShapeCache();
    }
    void TearDown() override { ClearShapeCache(); }

    wxImage Render(wxZO3DGLRasterCanvas& canvas, bool transparent, const int size[2])
    {
        wxImage image;
        canvas.RenderToImage(image, 0, 0, kPageWidth, kPageHeight, size, transparent);
        return image;
    }
};

TEST_F(ScenePixelsTest, PageDrawsAsBefore)
{
    const int size[2] = {kPageWidth, kPageHeight};
    wxZO3DGLRasterCanvas canvas(size);
    wxZO3DColor background;
    background.SetBytes(250, 248, 240, 255);
    canvas.SetBackgroundColour(background);
    BuildPage(canvas);
    EXPECT_EQ(Compare(Render(canvas, false, size), "page.png"), "");
    EXPECT_EQ(Compare(Render(canvas, true, size), "page_alpha.png"), "");
    // Drawn again from the display lists, unchanged.
    EXPECT_EQ(Compare(Render(canvas, false, size), "page.png"), "");
}

// Thumbnails: a smaller canvas after a larger one, and a reduced rendering.
TEST_F(ScenePixelsTest, ThumbnailsDrawAsBefore)
{
    const int large[2] = {kPageWidth, kPageHeight};
    {
        wxZO3DGLRasterCanvas first(large);
        BuildPage(first);
        EXPECT_EQ(Compare(Render(first, true, large), "page_alpha.png"), "");
    }
    const int small[2] = {160, 120};
    wxZO3DGLRasterCanvas thumbnail(small);
    BuildPage(thumbnail);
    EXPECT_EQ(Compare(Render(thumbnail, true, small), "thumbnail_alpha.png"), "");
    EXPECT_EQ(Compare(Render(thumbnail, false, small), "thumbnail.png"), "");
}

// A page whose ground covers it wholly: the transparent rendering is opaque
// everywhere and the same as before.
TEST_F(ScenePixelsTest, CoveredPageDrawsAsBefore)
{
    const int size[2] = {160, 120};
    wxZO3DGLRasterCanvas canvas(size);
    const float z = kGroundDepth;
    canvas.SetModelColour(canvas.CreateQuad(V(0, 0, z), V(kPageWidth, 0, z), V(kPageWidth, kPageHeight, z),
                                            V(0, kPageHeight, z)),
                          wxZO3DColor(0.95f, 0.9f, 0.8f, 1));
    BuildPage(canvas);
    const wxImage image = Render(canvas, true, size);
    EXPECT_EQ(Compare(image, "covered_alpha.png"), "");
    ASSERT_TRUE(image.HasAlpha());
    int translucent = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            translucent += image.GetAlpha(x, y) != 255 ? 1 : 0;
    EXPECT_EQ(translucent, 0);
}

// The window rectangle a gradient is drawn in holds every pixel of the
// shape, its outline included.
TEST_F(ScenePixelsTest, GradientRectangleHoldsTheOutlinedShape)
{
    const int size[2] = {160, 120};
    wxZO3DGLRasterCanvas canvas(size);
    wxZO3DColor white;
    white.SetBytes(255, 255, 255, 255);
    canvas.SetBackgroundColour(white);
    wxZO3DModel* model = canvas.CreatePolygon(Points({{30, 20}, {130, 35}, {90, 100}}));
    canvas.SetModelGradient(model, 0, V(30, 20, 0), wxZO3DColor(1, 0, 0, 1), V(90, 100, 0), wxZO3DColor(0, 0, 1, 1));
    canvas.SetModelOutline(model, wxZO3DColor(0, 0.5f, 0, 1), 9.0f, 1, 0xFFFF);
    canvas.UpdateScene();
    wxImage image;
    canvas.RenderToImage(image, 0, 0, 160, 120, size, false);
    ASSERT_TRUE(image.IsOk());

    // The matrices the shape was drawn under are still current.
    int box[4] = {0, 0, 0, 0};
    ASSERT_TRUE(model->GetShapes()[0]->GetWindowBounds(box));
    int drawn = 0, outside = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255)
                continue;
            ++drawn;
            const int row = image.GetHeight() - 1 - y; // window rows count from the bottom
            if (x < box[0] || x >= box[0] + box[2] || row < box[1] || row >= box[1] + box[3])
                ++outside;
        }
    EXPECT_GT(drawn, 3000);
    EXPECT_EQ(outside, 0);
    // The outline reaches beyond the vertices, and so does the rectangle.
    EXPECT_LE(box[0], 30 - 4);
    EXPECT_GE(box[0] + box[2], 130 + 4);
}

// A raster canvas of its own scene draws afresh and records no display
// lists; one drawing the scene of another canvas keeps them up to date for it.
TEST_F(ScenePixelsTest, OnlySharedRasterScenesRecordLists)
{
    const int size[2] = {32, 32};
    wxZO3DGLRasterCanvas own(size);
    wxZO3DModel* alone = own.CreateQuad(V(0, 0, 0), V(10, 0, 0), V(10, 10, 0), V(0, 10, 0));
    own.UpdateScene();
    EXPECT_EQ(alone->GetShapes()[0]->GetDisplayList(), 0u);

    wxZO3DGLRasterCanvas shared(size, nullptr, &own);
    wxZO3DModel* common = shared.CreateQuad(V(0, 0, 0), V(10, 0, 0), V(10, 10, 0), V(0, 10, 0));
    shared.UpdateScene();
    EXPECT_NE(common->GetShapes()[0]->GetDisplayList(), 0u);
}

} // namespace

// The first rendering of a fresh canvas equals the later ones, also with a
// smoothed stroke beside the outlined shape and the gradients, opaque or
// transparent first.
TEST_F(ScenePixelsTest, FirstRenderingEqualsTheNextWithASmoothStroke)
{
    const int size[2] = {kPageWidth, kPageHeight};
    for (bool transparent : {false, true}) {
        wxZO3DGLRasterCanvas canvas(size);
        BuildPage(canvas);
        canvas.CreatePolylineShape(Points({{200, 10}, {300, 30}, {310, 110}}), wxZO3DColor(0, 0, 0, 1), false,
                                   true, true, 1.0f, 1, 0xFFFF);
        canvas.UpdateScene();
        const wxImage first = Render(canvas, transparent, size);
        Render(canvas, !transparent, size);
        const wxImage again = Render(canvas, transparent, size);
        ASSERT_EQ(first.GetSize(), again.GetSize());
        int differing = 0;
        for (int y = 0; y < first.GetHeight(); ++y)
            for (int x = 0; x < first.GetWidth(); ++x)
                differing += first.GetRed(x, y) != again.GetRed(x, y) || first.GetGreen(x, y) != again.GetGreen(x, y)
                                     || first.GetBlue(x, y) != again.GetBlue(x, y)
                                 ? 1
                                 : 0;
        if (differing) {
            first.SaveFile(transparent ? "first_render_alpha.png" : "first_render.png", wxBITMAP_TYPE_PNG);
            again.SaveFile(transparent ? "later_render_alpha.png" : "later_render.png", wxBITMAP_TYPE_PNG);
        }
        EXPECT_EQ(differing, 0) << transparent;
    }
}
