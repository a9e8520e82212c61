// The window canvas's kept picture of the scene layer: a paint that draws it
// and then the overlay layer gives the very pixels of a full render, and any
// change below the overlays (a model changed, added or removed, the
// background, the zoom, the window's size) makes the next paint render in
// full again. The window's pixels are read back from the X server.
#include "SceneTestSupport.h"
#include "WindowPixels.h"

#include "scene3d/GLWindowCanvas.h"
#include "scene3d/Model.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <functional>
#include <vector>

namespace
{

using V = wxZO3DVector;

class KeptPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Kept picture", wxDefaultPosition, wxSize(360, 300));
        canvas = new wxZO3DGLScrolledWindowCanvas(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(canvas, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        for (int i = 0; i < 300 && !(canvas->IsGLReady() && canvas->GetCamera()->GetViewportWidth() > 0); ++i) {
            wxYield();
            wxMilliSleep(10);
        }
        ASSERT_TRUE(canvas->IsGLReady());
        canvas->SetKeepsScenePicture(true);
        canvas->SetHorizontalAlignment(wxZO3DScrolledWindowCanvas::kAlignStart);
        canvas->SetVerticalAlignment(wxZO3DScrolledWindowCanvas::kAlignStart);
        canvas->SetDocumentRect(0, 0, 2000, 1500, false);
        canvas->SetScrollPosition(0, 0, false);
        BuildScene();
    }
    void TearDown() override
    {
        frame->Destroy();
        wxYield();
    }

    // Overlapping squares, a gradient (it draws through the stencil) and a
    // translucent one in the scene layer; an outline and a translucent
    // square over them in the overlay layer.
    void BuildScene()
    {
        red = canvas->CreateQuad(V(10, 10, 5), V(110, 10, 5), V(110, 110, 5), V(10, 110, 5));
        canvas->SetModelColour(red, wxZO3DColor(1, 0, 0, 1));
        wxZO3DModel* gradient = canvas->CreateQuad(V(60, 40, 4), V(200, 40, 4), V(200, 150, 4), V(60, 150, 4));
        canvas->SetModelGradient(gradient, 0, V(60, 40, 0), wxZO3DColor(0, 0, 1, 1), V(200, 40, 0),
                                 wxZO3DColor(1, 1, 0, 1));
        wxZO3DModel* glass = canvas->CreateQuad(V(90, 90, 3), V(180, 90, 3), V(180, 180, 3), V(90, 180, 3));
        canvas->SetModelColour(glass, wxZO3DColor(0, 1, 0, 0.5f));
        overlay = canvas->CreateQuad(V(0, 0, -2), V(50, 0, -2), V(50, 50, -2), V(0, 50, -2));
        canvas->SetModelColour(overlay, wxZO3DColor(0.2f, 0.2f, 0.9f, 0.4f));
        canvas->SetModelLayer(overlay, wxZO3DWorld::kOverlayLayer);
        canvas->SetModelMatrix(overlay, Translation(80, 70));
        wxZO3DCanvas::PointList points;
        for (const auto& p : {V(20, 120, -3), V(150, 30, -3), V(190, 170, -3)})
            points.push_back(std::make_shared<V>(p));
        outline = canvas->CreatePolylineShape(points, wxZO3DColor(0, 0, 0, 0.7f), true, true, true, 1.0f, 1, 0xFFFF);
        canvas->SetModelLayer(outline, wxZO3DWorld::kOverlayLayer);
        canvas->UpdateScene();
    }
    static wxZO3DMatrix Translation(float x, float y)
    {
        wxZO3DMatrix m;
        m.SetTranslation(V(x, y, 0, 1));
        return m;
    }

    std::vector<unsigned long> Grab()
    {
        auto pixels = ReadWindowPixels(canvas->GetGLArea());
        EXPECT_FALSE(pixels.empty()) << "no window image";
        return pixels;
    }
    // A paint through the kept picture, and whether it drew the picture.
    std::vector<unsigned long> PaintKeeping(bool& fromPicture)
    {
        canvas->RenderKeepingScene(1);
        fromPicture = canvas->DrewKeptPicture();
        return Grab();
    }
    std::vector<unsigned long> PaintFull()
    {
        canvas->Render(1);
        return Grab();
    }
    // Paints through the picture and in full; both must show the same.
    enum EPicture
    {
        kFull,
        kPicture,
        kEither
    };
    void ExpectSameAsFull(EPicture expected, const char* step)
    {
        bool fromPicture = false;
        const auto kept = PaintKeeping(fromPicture);
        if (expected != kEither) {
            EXPECT_EQ(fromPicture, expected == kPicture) << step;
        }
        const auto full = PaintFull();
        EXPECT_EQ(CountDifferentPixels(kept, full), 0u) << step;
    }

public:
    // The cases of a table reach the scene through these.
    wxFrame* frame = nullptr;
    wxZO3DGLScrolledWindowCanvas* canvas = nullptr;
    wxZO3DModel* red = nullptr;
    wxZO3DModel* overlay = nullptr;
    wxZO3DModel* outline = nullptr;
};

TEST_F(KeptPictureTest, OverlayChangesRedrawOverThePictureWithTheSamePixels)
{
    ExpectSameAsFull(kFull, "first paint");
    // A picture is kept of a scene that stood still since the last paint.
    ExpectSameAsFull(kFull, "second paint");
    ExpectSameAsFull(kPicture, "unchanged");
    bool fromPicture = false;
    const auto before = PaintKeeping(fromPicture);
    // The overlay moves and changes colour; a new overlay model comes.
    canvas->SetModelMatrix(overlay, Translation(120, 20));
    canvas->SetModelColour(outline, wxZO3DColor(1, 1, 1, 0.9f));
    wxZO3DModel* extra = canvas->CreateQuad(V(5, 150, -2), V(60, 150, -2), V(60, 190, -2), V(5, 190, -2));
    canvas->SetModelColour(extra, wxZO3DColor(0, 0, 0, 1));
    canvas->SetModelLayer(extra, wxZO3DWorld::kOverlayLayer);
    canvas->UpdateScene();
    ExpectSameAsFull(kPicture, "overlay moved");
    EXPECT_NE(PaintKeeping(fromPicture), before);
    canvas->RemoveModel(extra);
    canvas->UpdateScene();
    ExpectSameAsFull(kPicture, "overlay removed");
}

// A change of the scene layer's models through the canvas draws the picture
// again where they stood and stand, with the pixels of a full render; a
// change of the view, the background or the layers renders in full.
TEST_F(KeptPictureTest, AChangeBelowTheOverlaysDrawsItsAreaAgainOrRendersInFull)
{
    const struct
    {
        const char* step;
        bool inFull;
        std::function<void(KeptPictureTest&)> change;
    } cases[] = {
        {"colour", false, [](KeptPictureTest& t) { t.canvas->SetModelColour(t.red, wxZO3DColor(0, 0.5f, 0.5f, 1)); }},
        {"moved", false, [](KeptPictureTest& t) { t.canvas->SetModelMatrix(t.red, Translation(30, 0)); }},
        {"moved in its plane", false,
         [](KeptPictureTest& t) { t.canvas->SetModelMatrixInPlane(t.red, Translation(0, 25)); }},
        {"added", false,
         [](KeptPictureTest& t) {
             wxZO3DModel* m = t.canvas->CreateQuad(V(0, 0, 2), V(30, 0, 2), V(30, 30, 2), V(0, 30, 2));
             t.canvas->SetModelColour(m, wxZO3DColor(0, 0, 0, 1));
         }},
        {"removed", false, [](KeptPictureTest& t) { t.canvas->RemoveModel(t.red); }},
        {"overlay joins the scene", true,
         [](KeptPictureTest& t) { t.canvas->SetModelLayer(t.overlay, wxZO3DWorld::kSceneLayer); }},
        {"background", true,
         [](KeptPictureTest& t) { t.canvas->SetBackgroundColour(wxZO3DColor(0.3f, 0.3f, 0.3f, 1)); }},
        {"zoom", true, [](KeptPictureTest& t) { t.canvas->SetZoom(1.5f, false); }},
        {"scroll", true, [](KeptPictureTest& t) { t.canvas->SetScrollPosition(7, 3, false); }},
    };
    ExpectSameAsFull(kEither, "first paint");
    ExpectSameAsFull(kEither, "second paint");
    for (const auto& c : cases) {
        ExpectSameAsFull(kPicture, "kept");
        c.change(*this);
        canvas->UpdateScene();
        const auto before = canvas->GetKeepingCounts();
        if (c.inFull) {
            ExpectSameAsFull(kFull, c.step);
            ExpectSameAsFull(kFull, c.step);
        } else {
            ExpectSameAsFull(kPicture, c.step);
            EXPECT_EQ(canvas->GetKeepingCounts().repaired, before.repaired + 1) << c.step;
        }
        ExpectSameAsFull(kPicture, c.step);
    }
}

TEST_F(KeptPictureTest, AResizedWindowKeepsAPictureOfItsNewSize)
{
    ExpectSameAsFull(kFull, "first paint");
    // A picture is kept of a scene that stood still since the last paint.
    ExpectSameAsFull(kFull, "second paint");
    ExpectSameAsFull(kPicture, "unchanged");
    const int width = canvas->GetCamera()->GetViewportWidth();
    frame->SetSize(300, 260);
    for (int i = 0; i < 50 && canvas->GetCamera()->GetViewportWidth() == width; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    ASSERT_NE(canvas->GetCamera()->GetViewportWidth(), width);
    // The window's own paint of the new size may have kept a new picture.
    ExpectSameAsFull(kEither, "resized");
    ExpectSameAsFull(kEither, "resized");
    ExpectSameAsFull(kPicture, "resized, unchanged");
}

TEST_F(KeptPictureTest, WithoutThePictureEveryPaintRendersInFull)
{
    canvas->SetKeepsScenePicture(false);
    EXPECT_FALSE(canvas->KeepsScenePicture());
    canvas->Refresh();
    canvas->GetGLArea()->Update();
    EXPECT_FALSE(canvas->DrewKeptPicture());
    // A dropped picture is never drawn again.
    ExpectSameAsFull(kFull, "after dropping");
}

}  // namespace
