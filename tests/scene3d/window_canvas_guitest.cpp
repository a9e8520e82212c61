// The GL window canvas in a frame: it paints the scene, scrolls and zooms it
// (the window's pixels read back from the X server after each step), and
// hands mouse events to a derived canvas in the view's pixels, which map to
// the document points drawn under them.
#include "SceneTestSupport.h"

#include "scene3d/GLWindowCanvas.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <vector>

namespace {

using V = wxZO3DVector;

const Rgba kRed = {255, 0, 0, 255};
const Rgba kBlue = {0, 0, 255, 255};
const Rgba kWhite = {255, 255, 255, 255};

// A derived editor canvas: records the presses it sees after the view.
class CEditorCanvas : public wxZO3DGLScrolledWindowCanvas
{
public:
    explicit CEditorCanvas(wxWindow* parent)
        : wxZO3DGLScrolledWindowCanvas(parent)
    {
    }
    struct SPress {
        int x, y;
        double documentX, documentY;
        wxZO3DModel* hit;
    };
    std::vector<SPress> presses;
    int captureLost = 0;

private:
    void OnPress(wxMouseEvent& event)
    {
        auto camera = GetCamera();
        double x = 0, y = 0;
        ScreenToWorld(float(event.GetX()) - float(camera->GetViewportWidth()) * 0.5f,
                      float(event.GetY()) - float(camera->GetViewportHeight()) * 0.5f, x, y);
        presses.push_back({event.GetX(), event.GetY(), x, y, HitTestAt(event.GetX(), event.GetY())});
    }
    void OnLost(wxMouseCaptureLostEvent&) { ++captureLost; }
    wxDECLARE_EVENT_TABLE();
};

wxBEGIN_EVENT_TABLE(CEditorCanvas, wxZO3DGLScrolledWindowCanvas)
    EVT_LEFT_DOWN(CEditorCanvas::OnPress)
    EVT_MOUSE_CAPTURE_LOST(CEditorCanvas::OnLost)
wxEND_EVENT_TABLE()

class WindowCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Canvas", wxDefaultPosition, wxSize(360, 300));
        canvas = new CEditorCanvas(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(canvas, 1, wxEXPAND);
        frame->SetSizer(sizer);
        BeforeShow();
        frame->Show();
        for (int i = 0; i < 300 && !(canvas->IsGLReady() && Width() > 0); ++i) {
            wxYield();
            wxMilliSleep(10);
        }
        ASSERT_TRUE(canvas->IsGLReady());
    }
    virtual void BeforeShow() {}
    void TearDown() override
    {
        frame->Destroy();
        wxYield();
    }
    int Width() { return canvas->GetCamera()->GetViewportWidth(); }
    int Height() { return canvas->GetCamera()->GetViewportHeight(); }

    // Paints and reads the window's pixels back from the X server.
    void Paint()
    {
        canvas->Refresh();
        canvas->GetGLArea()->Update();
        for (int i = 0; i < 5; ++i) {
            wxYield();
            wxMilliSleep(10);
        }
        Display* display = wxGetX11Display();
        XSync(display, False);
        const wxSize size = canvas->GetGLArea()->GetClientSize();
        XImage* image = XGetImage(display, canvas->GetGLArea()->GetXWindow(), 0, 0, unsigned(size.GetWidth()),
                                  unsigned(size.GetHeight()), AllPlanes, ZPixmap);
        ASSERT_TRUE(image);
        pixels.assign(size_t(size.GetWidth()) * size.GetHeight(), 0);
        width = size.GetWidth();
        for (int y = 0; y < size.GetHeight(); ++y)
            for (int x = 0; x < size.GetWidth(); ++x)
                pixels[size_t(y) * width + x] = XGetPixel(image, x, y);
        XDestroyImage(image);
    }
    Rgba At(int x, int y) const
    {
        const unsigned long p = pixels[size_t(y) * width + x];
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF), 255};
    }
    void Expect(std::initializer_list<std::pair<std::array<int, 2>, Rgba>> probes, const char* step)
    {
        for (const auto& p : probes)
            EXPECT_EQ(At(p.first[0], p.first[1]), p.second) << step << " at " << p.first[0] << "," << p.first[1];
    }
    void Click(int x, int y)
    {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.m_x = x;
        down.m_y = y;
        down.SetLeftDown(true);
        down.SetEventObject(canvas->GetGLArea());
        canvas->GetGLArea()->ProcessWindowEvent(down);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.m_x = x;
        up.m_y = y;
        up.SetEventObject(canvas->GetGLArea());
        canvas->GetGLArea()->ProcessWindowEvent(up);
    }

    wxFrame* frame = nullptr;
    CEditorCanvas* canvas = nullptr;
    std::vector<unsigned long> pixels;
    int width = 0;
};

TEST_F(WindowCanvasTest, PaintsScrollsAndZoomsTheScene)
{
    ASSERT_GE(Width(), 220);
    ASSERT_GE(Height(), 120);
    EXPECT_EQ(canvas->GetGLArea()->GetClientSize(), wxSize(Width(), Height()));
    // The document's top-left corner at the view's top-left corner.
    canvas->SetHorizontalAlignment(wxZO3DScrolledWindowCanvas::kAlignStart);
    canvas->SetVerticalAlignment(wxZO3DScrolledWindowCanvas::kAlignStart);
    canvas->SetDocumentRect(0, 0, 2000, 1500, false);
    canvas->SetScrollPosition(0, 0, false);
    wxZO3DModel* red = canvas->CreateQuad(V(0, 0, 0), V(100, 0, 0), V(100, 100, 0), V(0, 100, 0));
    canvas->SetModelColour(red, wxZO3DColor(1, 0, 0, 1));
    wxZO3DModel* blue = canvas->CreateQuad(V(300, 0, 0), V(400, 0, 0), V(400, 100, 0), V(300, 100, 0));
    canvas->SetModelColour(blue, wxZO3DColor(0, 0, 1, 1));
    canvas->UpdateScene();
    Paint();
    Expect({{{50, 50}, kRed}, {{99, 99}, kRed}, {{100, 50}, kWhite}, {{50, 110}, kWhite}}, "painted");

    // Dragging the horizontal bar's thumb to 300 brings the blue square in.
    wxScrollBar* bar = canvas->GetScrollBar(wxHORIZONTAL);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetRange(), 2000);
    EXPECT_EQ(bar->GetThumbSize(), Width());
    wxScrollEvent track(wxEVT_SCROLL_THUMBTRACK, bar->GetId(), 300, wxHORIZONTAL);
    track.SetEventObject(bar);
    bar->ProcessWindowEvent(track);
    EXPECT_EQ(canvas->GetScrollX(), 300.0f);
    EXPECT_EQ(bar->GetThumbPosition(), 300);
    Paint();
    Expect({{{50, 50}, kBlue}, {{99, 99}, kBlue}, {{150, 50}, kWhite}}, "scrolled");

    // Zoom 2: the blue square covers 200 × 200 pixels from the corner.
    canvas->SetZoom(2, true);
    EXPECT_EQ(canvas->GetScrollX(), 300.0f);
    Paint();
    Expect({{{150, 100}, kBlue}, {{199, 10}, kBlue}, {{210, 50}, kWhite}}, "zoomed");

    // A press reaches the derived canvas in view pixels that map to the
    // document point drawn there.
    Click(150, 100);
    ASSERT_EQ(canvas->presses.size(), 1u);
    EXPECT_EQ(canvas->presses[0].x, 150);
    EXPECT_EQ(canvas->presses[0].y, 100);
    // Pixel (150, 100) covers the document square (375, 50)-(375.5, 50.5);
    // the view's centre lies on whole units, so an odd half viewport puts
    // the mapped point half a unit before it.
    EXPECT_NEAR(canvas->presses[0].documentX, 375.0, 0.5);
    EXPECT_NEAR(canvas->presses[0].documentY, 50.0, 0.5);
    EXPECT_EQ(canvas->presses[0].hit, blue);
}

TEST_F(WindowCanvasTest, BandCaptureAndSpaceKeyFollowTheWindowEvents)
{
    canvas->EnableRubberBand(true, false, wxZO3DColor(0, 1, 0, 1), wxZO3DColor(0, 1, 0, 1), 1.0f, 1, -1);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.m_x = 10;
    down.m_y = 10;
    down.SetLeftDown(true);
    canvas->GetGLArea()->ProcessWindowEvent(down);
    EXPECT_TRUE(canvas->HasCapture());
    EXPECT_EQ(canvas->presses.size(), 1u); // the derived canvas sees the press too
    wxMouseEvent move(wxEVT_MOTION);
    move.m_x = 60;
    move.m_y = 50;
    move.SetLeftDown(true);
    canvas->GetGLArea()->ProcessWindowEvent(move);
    ASSERT_TRUE(canvas->GetRubberBand());
    Paint();
    Expect({{{30, 30}, {0, 255, 0, 255}}, {{80, 30}, kWhite}}, "band");

    // Losing the capture ends the drag.
    canvas->ReleaseMouse();
    wxMouseCaptureLostEvent lost(canvas->GetGLArea()->GetId());
    canvas->GetGLArea()->ProcessWindowEvent(lost);
    EXPECT_EQ(canvas->GetRubberBand(), nullptr);
    EXPECT_EQ(canvas->captureLost, 1);

    wxKeyEvent space(wxEVT_KEY_DOWN);
    space.m_keyCode = WXK_SPACE;
    canvas->GetGLArea()->ProcessWindowEvent(space);
    EXPECT_TRUE(canvas->IsSpaceKeyDown());
    wxKeyEvent released(wxEVT_KEY_UP);
    released.m_keyCode = WXK_SPACE;
    canvas->GetGLArea()->ProcessWindowEvent(released);
    EXPECT_FALSE(canvas->IsSpaceKeyDown());
}

TEST_F(WindowCanvasTest, AnEmptySizeKeepsTheViewport)
{
    const int w = Width(), h = Height();
    canvas->GetGLArea()->SetSize(w, 0);
    wxSizeEvent size(wxSize(w, 0));
    size.SetEventObject(canvas->GetGLArea());
    canvas->GetGLArea()->ProcessWindowEvent(size);
    EXPECT_EQ(Width(), w);
    EXPECT_EQ(Height(), h);
}

// Scene work asked for before the window is on screen waits for it: the
// context cannot be made current without a drawable.
class HiddenWindowCanvasTest : public WindowCanvasTest
{
protected:
    void BeforeShow() override
    {
        EXPECT_FALSE(canvas->IsGLReady());
        square = canvas->CreateQuad(V(1900, 900, 0), V(2200, 900, 0), V(2200, 1150, 0), V(1900, 1150, 0));
        canvas->SetModelColour(square, wxZO3DColor(1, 0, 0, 1));
        canvas->UpdateScene();
        EXPECT_EQ(canvas->GetPendingCompilations().count(square), 1u);
    }
    wxZO3DModel* square = nullptr;
};

TEST_F(HiddenWindowCanvasTest, WorkAskedBeforeShowingIsDoneAtTheFirstPaint)
{
    Paint();
    EXPECT_TRUE(canvas->GetPendingCompilations().empty());
    EXPECT_NE(square->GetShapes()[0]->GetDisplayList(), 0u);
    Expect({{{Width() / 2, Height() / 2}, kRed}, {{2, 2}, kWhite}}, "first paint");
}

} // namespace
