// Transparent raster renders read coverage from the rendering over black and
// take only what is partly covered from the rendering over white, drawn in
// the same pass or, in a pass of its own, leaving out the shapes that cannot
// reach it. Either way, the picture must be the one the two whole renderings
// (over black and over white) compose to.
#include "scene3d/Canvas.h"
#include "scene3d/Model.h"
#include "scene3d/RasterCanvas.h"
#include "scene3d/Shape.h"
#include "scene3d/TextShape.h"

#include "platform/gl/GLContext.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using V = wxZO3DVector;

constexpr int kPageWidth = 320;
constexpr int kPageHeight = 240;

// A small deterministic generator, so that every run builds the same scenes.
class CRandom
{
public:
    explicit CRandom(unsigned seed) : m_state(seed) {}
    float Next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return float((m_state >> 33) & 0xFFFFFF) / float(0x1000000);
    }
    float Range(float low, float high) { return low + (high - low) * Next(); }

private:
    unsigned long long m_state;
};

// Alphas around the edges of coverage: none, nearly none, partial, nearly
// full and full.
constexpr float kAlphas[] = {0.0f, 0.001f, 0.003f, 0.2f, 0.5f, 0.6f, 0.998f, 0.999f, 1.0f, 1.0f};

wxZO3DColor RandomColour(CRandom& random)
{
    const float alpha = kAlphas[int(random.Next() * 10) % 10];
    return wxZO3DColor(random.Next(), random.Next(), random.Next(), alpha);
}

wxZO3DCanvas::PointList Star(float x, float y, float w, float h, int corners)
{
    wxZO3DCanvas::PointList points;
    for (int k = 0; k < corners; ++k) {
        const float a = float(k) * 6.2831853f / float(corners);
        const float r = k % 2 ? 0.55f : 1.0f;
        points.push_back(
            std::make_shared<V>(x + w / 2 + r * w / 2 * std::cos(a), y + h / 2 + r * h / 2 * std::sin(a), 0.0f));
    }
    return points;
}

// Many overlapping items: plain and gradient fills of every alpha, outlines
// (some translucent, which write their alpha without blending), text
// billboards, and (unless told otherwise) a mask with content across its
// edge.
void BuildScene(wxZO3DCanvas& canvas, unsigned seed, bool translucentOutlines, int items = 40, bool masked = true)
{
    CRandom random(seed);
    const wxZO3DFont font = wxZO3DFont::FromFamily("DejaVu Sans", false, false, 16);
    for (int i = 0; i < items; ++i) {
        const float x = random.Range(-20, kPageWidth - 40), y = random.Range(-20, kPageHeight - 30);
        const float w = random.Range(10, 90), h = random.Range(10, 70);
        if (i % 13 == 12) {
            wxZO3DModel* text = canvas.CreateTextBillboard(font, RandomColour(random), "Quorvex", RandomColour(random));
            canvas.SetModelTranslation(text, V(x, y, 0));
            continue;
        }
        wxZO3DModel* model =
            i % 2 ? canvas.CreatePolygon(Star(x, y, w, h, 5 + i % 4)) : canvas.CreateEllipse(x, y, w, h, 0);
        if (i % 3 == 0)
            canvas.SetModelGradient(model, i % 2, V(x, y, 0), RandomColour(random), V(x + w, y + h, 0),
                                    RandomColour(random));
        else
            canvas.SetModelColour(model, RandomColour(random));
        if (i % 5 == 0) {
            const wxZO3DColor line = translucentOutlines ? RandomColour(random) : wxZO3DColor(0.1f, 0.1f, 0.4f, 1);
            canvas.SetModelOutline(model, line, 1.0f + float(i % 4), 1, 0xFFFF);
        }
    }
    if (!masked) {
        canvas.UpdateScene();
        return;
    }
    wxZO3DModel* mask = canvas.CreateEllipse(60, 60, 150, 110, 0);
    wxZO3DMatrix outside;
    outside.SetScaling(V(0.5f, 0.5f, 0.5f, 0.4f));
    canvas.SetModelMaskMode(mask, wxZO3DMatrix(), outside, false);
    canvas.SetModelColour(canvas.CreateQuad(V(40, 100, 0), V(240, 100, 0), V(240, 130, 0), V(40, 130, 0)),
                          wxZO3DColor(0.8f, 0.2f, 0.1f, 0.7f));
    wxZO3DModel* inner = canvas.CreateQuad(V(150, 50, 0), V(230, 50, 0), V(230, 160, 0), V(150, 160, 0));
    canvas.SetModelGradient(inner, 0, V(150, 50, 0), wxZO3DColor(0, 0.6f, 1, 0.5f), V(230, 160, 0),
                            wxZO3DColor(1, 1, 1, 1));
    canvas.CloneModel(mask);
    canvas.UpdateScene();
}

wxImage Opaque(wxZO3DGLRasterCanvas& canvas, unsigned char grey, const int size[2])
{
    wxZO3DColor background;
    background.SetBytes(grey, grey, grey, 255);
    canvas.SetBackgroundColour(background);
    wxImage image;
    canvas.RenderToImage(image, 0, 0, kPageWidth, kPageHeight, size, false);
    return image;
}

// Empty when the transparent picture is what the renderings over black and
// over white compose to, else where it first differs.
std::string CompareWithTwoRenderings(wxZO3DGLRasterCanvas& canvas, const int size[2])
{
    const wxImage black = Opaque(canvas, 0, size), white = Opaque(canvas, 255, size);
    wxImage actual;
    canvas.RenderToImage(actual, 0, 0, kPageWidth, kPageHeight, size, true);
    if (!actual.IsOk() || !actual.HasAlpha() || actual.GetSize() != black.GetSize())
        return "no transparent picture of the size";
    const unsigned char* b = black.GetData();
    const unsigned char* l = white.GetData();
    const unsigned char* rgb = actual.GetData();
    const unsigned char* alpha = actual.GetAlpha();
    int partial = 0;
    for (int i = 0; i < actual.GetWidth() * actual.GetHeight(); ++i) {
        unsigned char expected[3], expectedAlpha = 0;
        ComposeAlpha(b + i * 3, l + i * 3, expected, expectedAlpha);
        partial += expectedAlpha != 0 && expectedAlpha != 255 ? 1 : 0;
        if (std::equal(expected, expected + 3, rgb + i * 3) && expectedAlpha == alpha[i])
            continue;
        return "first difference at " + std::to_string(i % actual.GetWidth()) + "," +
               std::to_string(i / actual.GetWidth());
    }
    // The scenes are meant to cover the cases: some pixels partly covered.
    return partial > 0 ? "" : "no partly covered pixel";
}

TEST(CoverageRenderTest, TransparentPicturesEqualTheTwoRenderings)
{
    ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
    ClearShapeCache();
    const struct
    {
        unsigned seed;
        bool translucentOutlines;
        int canvas[2];
        int size[2];
    } cases[] = {
        {1, false, {kPageWidth, kPageHeight}, {kPageWidth, kPageHeight}},
        {2, false, {160, 120}, {160, 120}},
        {3, false, {160, 120}, {100, 70}},
        {4, true, {160, 120}, {160, 120}},
        {5, true, {kPageWidth, kPageHeight}, {200, 150}},
        {6, false, {80, 60}, {80, 60}},
    };
    // In one pass into two colour buffers, and in two passes.
    for (const bool bothGrounds : {true, false})
        for (const auto& c : cases) {
            wxZO3DGLRasterCanvas canvas(c.canvas);
            static_cast<wxZO3DGLRasterOperator*>(canvas.GetOperator())->SetDrawsBothGrounds(bothGrounds);
            BuildScene(canvas, c.seed, c.translucentOutlines);
            EXPECT_EQ(CompareWithTwoRenderings(canvas, c.size), "") << "seed " << c.seed << ", " << bothGrounds;
        }
    ClearShapeCache();
}

// The second colour buffer of a one-pass render is cleared to opaque white
// and drawn into beside the first; once the scope ends, drawing reaches the
// first buffer only.
TEST(CoverageRenderTest, BothGroundsScopeDrawsIntoTwoBuffersAndEndsWithOne)
{
    ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
    const int size[2] = {40, 30};
    wxZO3DGLRasterCanvas canvas(size);
    canvas.SetModelColour(canvas.CreateQuad(V(0, 0, 0), V(20, 0, 0), V(20, 30, 0), V(0, 30, 0)),
                          wxZO3DColor(1, 0, 0, 1));
    canvas.UpdateScene();
    auto* op = static_cast<wxZO3DGLRasterOperator*>(canvas.GetOperator());
    wxZO3DColor clear;
    clear.SetBytes(0, 0, 0, 0);
    canvas.SetBackgroundColour(clear);
    wxImage placed;
    canvas.RenderToImage(placed, 0, 0, 40, 30, false);
    // The quad covers the left half; (30, 15) lies right of it.
    const int left[4] = {5, 15, 1, 1}, right[4] = {30, 15, 1, 1};
    std::vector<unsigned char> pixel;
    auto read = [&](const int box[4], int buffer) {
        return op->ReadBox(box, pixel, buffer) ? std::vector<int>(pixel.begin(), pixel.end()) : std::vector<int>();
    };
    {
        wxZO3DGLRasterOperator::CBothGroundsScope both(*op);
        ASSERT_TRUE(both.IsOk());
        canvas.Render(0);
        EXPECT_EQ(read(left, 0), (std::vector<int>{255, 0, 0, 255}));
        EXPECT_EQ(read(left, 1), (std::vector<int>{255, 0, 0, 255}));
        EXPECT_EQ(read(right, 0), (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(read(right, 1), (std::vector<int>{255, 255, 255, 255}));
    }
    canvas.SetModelColour(canvas.GetRootModel()->GetChildren().front().get(), wxZO3DColor(0, 0, 1, 1));
    canvas.UpdateScene();
    canvas.Render(0);
    EXPECT_EQ(read(left, 0), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(read(left, 1), (std::vector<int>{255, 0, 0, 255}));
}

// Window pixels at or right of a column.
class CRightOf : public wxZO3DDrawRegion
{
public:
    explicit CRightOf(int column) : m_column(column) {}
    bool Touches(const int box[4]) const override { return box[0] + box[2] > m_column; }

private:
    int m_column;
};

// Updates the scene, places the camera over the page (one scene unit a
// pixel) and renders once, taking notes.
void RenderTakingNotes(wxZO3DGLRasterCanvas& canvas, wxZO3DShapeNotes& notes)
{
    canvas.UpdateScene();
    wxImage placed;
    canvas.RenderToImage(placed, 0, 0, kPageWidth, kPageHeight, false);
    notes.Record();
    canvas.Render(0);
    notes.Stop();
}

// A render limited to a region leaves out the content shapes that miss it,
// never a mask, and reports what it wrote without blending.
TEST(CoverageRenderTest, NotesLeaveOutShapesThatMissTheRegion)
{
    ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
    const int size[2] = {kPageWidth, kPageHeight};
    wxZO3DGLRasterCanvas canvas(size);
    wxZO3DModel* left = canvas.CreateQuad(V(10, 10, 0), V(60, 10, 0), V(60, 60, 0), V(10, 60, 0));
    canvas.SetModelColour(left, wxZO3DColor(1, 0, 0, 1));
    wxZO3DModel* gradient = canvas.CreateEllipse(20, 100, 50, 40, 0);
    canvas.SetModelGradient(gradient, 1, V(30, 110, 0), wxZO3DColor(1, 1, 0, 1), V(60, 130, 0),
                            wxZO3DColor(0, 0, 1, 1));
    wxZO3DModel* mask = canvas.CreateQuad(V(5, 150, 0), V(50, 150, 0), V(50, 200, 0), V(5, 200, 0));
    canvas.SetModelMaskMode(mask, wxZO3DMatrix(), wxZO3DMatrix(), false);
    canvas.CloneModel(mask);
    wxZO3DModel* right = canvas.CreateQuad(V(250, 10, 0), V(300, 10, 0), V(300, 60, 0), V(250, 60, 0));
    canvas.SetModelColour(right, wxZO3DColor(0, 1, 0, 1));
    wxZO3DShapeNotes notes;
    RenderTakingNotes(canvas, notes);
    EXPECT_FALSE(notes.WroteUncoveredAlpha());
    const CRightOf region(200);
    notes.Replay(region);
    canvas.Render(0);
    notes.Stop();
    // The left quad and the gradient; the mask and its closing copy draw.
    EXPECT_EQ(notes.GetSkipped(), 2);

    canvas.SetModelOutline(left, wxZO3DColor(0, 0, 0, 0.5f), 2.0f, 1, 0xFFFF);
    canvas.UpdateScene();
    notes.Record();
    canvas.Render(0);
    notes.Stop();
    EXPECT_TRUE(notes.WroteUncoveredAlpha());
}

// The colours and stencil of one opaque render over grey, drawing the world
// inside a batch of stencil clears (as canvases do) or without one.
struct SDrawn
{
    std::vector<unsigned char> rgba, stencil;
};

SDrawn DrawOverGrey(wxZO3DGLRasterCanvas& canvas, bool batched)
{
    auto* op = static_cast<wxZO3DGLRasterOperator*>(canvas.GetOperator());
    wxZO3DColor grey;
    grey.SetBytes(128, 128, 128, 255);
    op->SetupState();
    op->Clear(grey);
    op->SetupLighting(canvas.GetAmbientColour());
    op->ApplyCamera(canvas.GetCamera());
    if (batched)
        op->DrawWorld(canvas.GetWorld(), 0);
    else
        canvas.GetWorld()->Render(0);
    op->Flush();
    SDrawn drawn;
    drawn.rgba.resize(size_t(canvas.GetWidth()) * size_t(canvas.GetHeight()) * 4);
    drawn.stencil.resize(size_t(canvas.GetWidth()) * size_t(canvas.GetHeight()), 255);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, canvas.GetWidth(), canvas.GetHeight(), GL_RGBA, GL_UNSIGNED_BYTE, drawn.rgba.data());
    glReadPixels(0, 0, canvas.GetWidth(), canvas.GetHeight(), GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, drawn.stencil.data());
    return drawn;
}

// Inside a batch, gradient fills clear their stencil bits together, later
// and over joined rectangles; the pictures are those of clearing each at
// once, and the stencil is clear at the end. The scenes overlap gradients
// with gradients, masks and outlines; a large canvas keeps some rectangles
// apart, and one scene holds more gradients than the stencil bits can
// number.
TEST(CoverageRenderTest, GradientsClearingTogetherDrawTheSame)
{
    ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
    ClearShapeCache();
    const struct
    {
        unsigned seed;
        int canvas[2];
        int items;
    } cases[] = {{1, {kPageWidth, kPageHeight}, 40},
                 {2, {160, 120}, 40},
                 {4, {160, 120}, 40},
                 {7, {3 * kPageWidth, 3 * kPageHeight}, 40},
                 {3, {160, 120}, 900}};
    for (const auto& c : cases) {
        wxZO3DGLRasterCanvas canvas(c.canvas);
        BuildScene(canvas, c.seed, false, c.items);
        wxImage placed;
        canvas.RenderToImage(placed, 0, 0, kPageWidth, kPageHeight, false);
        const SDrawn once = DrawOverGrey(canvas, false), together = DrawOverGrey(canvas, true);
        EXPECT_TRUE(once.rgba == together.rgba) << "seed " << c.seed;
        EXPECT_EQ(std::count(together.stencil.begin(), together.stencil.end(), 0),
                  std::ptrdiff_t(together.stencil.size()))
            << "seed " << c.seed;
    }
    ClearShapeCache();
}

// A picture's renders leave the gradients' stencil numbers set at their end;
// whatever one canvas left, a later picture of another is the one it gives
// alone: larger or smaller canvases, opaque or transparent.
TEST(CoverageRenderTest, PicturesAfterOthersAreTheirOwn)
{
    ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
    ClearShapeCache();
    const struct
    {
        int before[2];
        int after[2];
        bool transparent;
    } cases[] = {
        {{3 * kPageWidth, 3 * kPageHeight}, {160, 120}, true},
        {{3 * kPageWidth, 3 * kPageHeight}, {160, 120}, false},
        {{160, 120}, {kPageWidth, kPageHeight}, true},
        {{80, 60}, {160, 120}, true},
        {{kPageWidth, kPageHeight}, {kPageWidth, kPageHeight}, true},
    };
    for (const auto& c : cases) {
        // Without masks, before which the numbers are cleared anyway.
        wxZO3DGLRasterCanvas canvas(c.after);
        BuildScene(canvas, 11, true, 40, false);
        wxImage alone;
        canvas.RenderToImage(alone, 0, 0, kPageWidth, kPageHeight, c.transparent);
        {
            wxZO3DGLRasterCanvas other(c.before);
            BuildScene(other, 12, false, 300, false);
            wxImage ignored;
            other.RenderToImage(ignored, 0, 0, kPageWidth, kPageHeight, c.transparent);
        }
        wxImage afterOther;
        canvas.RenderToImage(afterOther, 0, 0, kPageWidth, kPageHeight, c.transparent);
        ASSERT_TRUE(alone.IsOk() && afterOther.IsOk());
        const size_t count = size_t(alone.GetWidth()) * size_t(alone.GetHeight());
        EXPECT_TRUE(std::equal(alone.GetData(), alone.GetData() + count * 3, afterOther.GetData()))
            << c.before[0] << " then " << c.after[0];
        EXPECT_EQ(alone.HasAlpha(), afterOther.HasAlpha());
        if (alone.HasAlpha() && afterOther.HasAlpha()) {
            EXPECT_TRUE(std::equal(alone.GetAlpha(), alone.GetAlpha() + count, afterOther.GetAlpha()))
                << c.before[0] << " then " << c.after[0];
        }
    }
    ClearShapeCache();
}

// Every window pixel.
class CEverywhere : public wxZO3DDrawRegion
{
public:
    bool Touches(const int[4]) const override { return true; }
};

// Over partly covered pixels, which no opaque write reaches, the shapes
// that wrote nothing but full opacity are left out as well; anything that
// may write partial alpha, or draws through a mask, still draws.
TEST(CoverageRenderTest, PartialCoverageReplaysLeaveOutOpaqueShapes)
{
    ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
    ClearShapeCache();
    const wxZO3DColor opaque(0.2f, 0.4f, 0.6f, 1), translucent(0.2f, 0.4f, 0.6f, 0.999f);
    enum EKind
    {
        kFill,
        kGradient,
        kOutlined,
        kText,
        kMasked
    };
    const struct
    {
        const char* name;
        EKind kind;
        wxZO3DColor first, second;
        bool leftOut;
    } cases[] = {
        {"opaque fill", kFill, opaque, opaque, true},
        {"translucent fill", kFill, translucent, opaque, false},
        {"opaque gradient", kGradient, opaque, opaque, true},
        {"gradient ending translucent", kGradient, opaque, translucent, false},
        {"gradient starting translucent", kGradient, translucent, opaque, false},
        {"opaque fill with an opaque outline", kOutlined, opaque, opaque, true},
        {"text billboard on an opaque ground", kText, opaque, opaque, false},
        {"opaque fill inside a mask", kMasked, opaque, opaque, false},
    };
    const wxZO3DFont font = wxZO3DFont::FromFamily("DejaVu Sans", false, false, 16);
    for (const auto& c : cases) {
        const int size[2] = {kPageWidth, kPageHeight};
        wxZO3DGLRasterCanvas canvas(size);
        wxZO3DModel* mask = nullptr;
        if (c.kind == kMasked) {
            mask = canvas.CreateQuad(V(0, 0, 0), V(200, 0, 0), V(200, 200, 0), V(0, 200, 0));
            canvas.SetModelMaskMode(mask, wxZO3DMatrix(), wxZO3DMatrix(), false);
        }
        if (c.kind == kText) {
            canvas.CreateTextBillboard(font, c.first, "Quorvex", c.second);
        } else {
            wxZO3DModel* model = c.kind == kFill
                                     ? canvas.CreateQuad(V(10, 10, 0), V(90, 10, 0), V(90, 90, 0), V(10, 90, 0))
                                     : canvas.CreateEllipse(10, 10, 80, 60, 0);
            if (c.kind == kGradient)
                canvas.SetModelGradient(model, 1, V(20, 20, 0), c.first, V(80, 60, 0), c.second);
            else
                canvas.SetModelColour(model, c.first);
            if (c.kind == kOutlined)
                canvas.SetModelOutline(model, c.second, 2.0f, 1, 0xFFFF);
        }
        if (mask)
            canvas.CloneModel(mask);
        wxZO3DShapeNotes notes;
        RenderTakingNotes(canvas, notes);
        EXPECT_FALSE(notes.WroteUncoveredAlpha()) << c.name;
        const CEverywhere everywhere;
        notes.Replay(everywhere);
        canvas.Render(0);
        notes.Stop();
        EXPECT_EQ(notes.GetSkipped(), 0) << c.name;
        notes.Replay(everywhere, true);
        canvas.Render(0);
        notes.Stop();
        EXPECT_EQ(notes.GetSkipped(), c.leftOut ? 1 : 0) << c.name;
    }
    ClearShapeCache();
}

}  // namespace
