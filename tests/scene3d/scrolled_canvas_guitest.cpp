// The document view without a window: scroll bars, alignment, zoom and fit,
// scroll events, pinned and fixed-size models, rubber band and panning. The
// window hooks are recorded; the scene draws into a headless framebuffer. The
// mouse, scroll and size events are wx GUI classes, so this runs in the GUI
// program although it opens no window.
#include "SceneTestSupport.h"

#include "scene3d/RasterCanvas.h"
#include "scene3d/ScrolledCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

namespace {

using V = wxZO3DVector;

// The three values of one scroll bar as the canvas last set it, in document units. Equality
// compares all three, so one EXPECT_EQ checks the whole bar.
struct SBar
{
    int position, thumb, range;
    bool operator==(const SBar& o) const { return position == o.position && thumb == o.thumb && range == o.range; }
};

// Lets a failed comparison print the numbers instead of raw bytes. It sits in the namespace of
// SBar because googletest finds it through the argument's type.
std::ostream& operator<<(std::ostream& out, const SBar& bar)
{
    return out << "(" << bar.position << ", " << bar.thumb << ", " << bar.range << ")";
}

// Replaces the window hooks by plain fields, so that the real scrolling, capture and drag code of
// the base class runs with no window and the tests can read what it asked for.
class CRecordingCanvas : public wxZO3DScrolledWindowCanvas
{
public:
    // The scroll bars are updated here in the body because virtual calls made while the base class
    // is being constructed would not reach the SetScrollbar below. By now the map it writes to
    // exists too.
    explicit CRecordingCanvas(const int size[2])
        : wxZO3DScrolledWindowCanvas(new wxZO3DGLRasterOperator(size), nullptr)
    {
        InitGL();
        SetViewportSize(size);
        UpdateScrollbars(false);
    }
    void Refresh(bool, const wxRect*) override { ++refreshes; }
    void CaptureMouse() override { captured = true; }
    void ReleaseMouse() override { captured = false; }
    // Answers from the flag the two hooks above set, so code asking about the capture sees the
    // state it made itself.
    bool HasCapture() const override { return captured; }
    // Keeps only the latest values for an orientation; an earlier call is overwritten. The redraw
    // flag is ignored.
    void SetScrollbar(int orientation, int position, int thumb, int range, bool) override
    {
        bars[orientation] = {position, thumb, range};
    }

    std::map<int, SBar> bars;
    bool captured = false;
    int refreshes = 0;
};

// Positions are window pixels from the top left. The button flags tell which buttons are held
// during the event, so a drag's motion needs its button set, while a release passes none.
wxMouseEvent Mouse(wxEventType type, int x, int y, bool left = false, bool middle = false)
{
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.SetLeftDown(left);
    event.SetMiddleDown(middle);
    return event;
}

class ScrolledCanvasTest : public ::testing::Test
{
protected:
    // The context comes first because constructing the canvas initialises GL. If the assertion
    // fails, googletest skips the test body, so no test meets a null canvas.
    void SetUp() override
    {
        ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
        // Half of this size, 400 by 300, is the distance from the view's centre to its edges at
        // zoom 1, and recurs in the expected numbers below.
        const int size[2] = {800, 600};
        canvas = std::make_unique<CRecordingCanvas>(size);
    }
    // The view origin is the centre of the visible area, not its corner: the left edge is ViewX()
    // - 400 / zoom.
    float ViewX() { return canvas->GetViewOrigin().GetX(); }
    float ViewY() { return canvas->GetViewOrigin().GetY(); }
    wxZO3DModel* Square()
    {
        return canvas->CreateQuad(V(0, 0, 0), V(10, 0, 0), V(10, 10, 0), V(0, 10, 0));
    }

    std::unique_ptr<CRecordingCanvas> canvas;
};

TEST_F(ScrolledCanvasTest, NewViewShowsTheDefaultDocumentCentred)
{
    EXPECT_EQ(canvas->GetScrollX(), 2048.0f);
    EXPECT_EQ(canvas->GetScrollY(), 1024.0f);
    EXPECT_EQ(canvas->GetZoom(), 1.0f);
    // A bar's position is the left or top edge of the view, while the scroll value is its centre:
    // 2048 - 400 = 1648, and 1024 - 300 = 724 for the vertical bar.
    EXPECT_EQ(canvas->bars[wxHORIZONTAL], (SBar{1648, 800, 4096}));
    EXPECT_EQ(canvas->bars[wxVERTICAL], (SBar{724, 600, 2048}));
    EXPECT_EQ(ViewX(), 2048.0f);
    EXPECT_EQ(ViewY(), 1024.0f);
    auto camera = canvas->GetCamera();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->GetFlags() & 0x600u, 0x600u);
    // Row 3 of a matrix holds the translation, so the camera stands at the view's centre.
    EXPECT_EQ(camera->GetMatrix().GetElement(3, 0), 2048.0f);
    // Window pixel (px, py) shows (vx + px - W/2, vy + py - H/2).
    double x = 0, y = 0;
    // The arguments are already measured from the window's centre: pixel (0, 400) is passed as
    // (-400, 100) and gives 2048 - 400 and 1024 + 100.
    canvas->ScreenToWorld(-400, 100, x, y);
    EXPECT_DOUBLE_EQ(x, 1648.0);
    EXPECT_DOUBLE_EQ(y, 1124.0);
}

TEST_F(ScrolledCanvasTest, SmallDocumentsFollowTheAlignment)
{
    // The document is 400 wide in a view of 800. The scroll value then names a place in the
    // document (middle, start or end), which differs from the view's centre except when centred:
    // at the start it is 0 while the centre is 400.
    const struct {
        int alignment;
        float scroll, left, right;
    } cases[] = {
        {wxZO3DScrolledWindowCanvas::kAlignCentre, 200, -200, 600},
        {wxZO3DScrolledWindowCanvas::kAlignStart, 0, 0, 800},
        {wxZO3DScrolledWindowCanvas::kAlignEnd, 400, -400, 400},
    };
    // The rectangle is the same in each pass, so a different result can only come from the
    // alignment.
    for (const auto& c : cases) {
        canvas->SetHorizontalAlignment(c.alignment);
        canvas->SetDocumentRect(0, 0, 400, 3000, false);
        EXPECT_EQ(canvas->GetScrollX(), c.scroll) << c.alignment;
        EXPECT_EQ(ViewX() - 400, c.left) << c.alignment;
        EXPECT_EQ(ViewX() + 400, c.right) << c.alignment;
    }
}

TEST_F(ScrolledCanvasTest, ScrollEventsMoveAndStopAtTheEnds)
{
    canvas->SetDocumentRect(0, 0, 4000, 3000, false);
    // With half a view kept inside the document, x runs from 400 to 3600 and y from 300 to 2700.
    // Thumb events carry the view's edge, so half the view is added: 100 + 400 = 500. A page down
    // from 3500 would reach 3900 and is held at 3600.
    const struct {
        wxEventType type;
        int orientation, position;
        float startX, x, y;
    } cases[] = {
        {wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL, 0, 1000, 1040, 1500}, // a twentieth of 800
        {wxEVT_SCROLLWIN_PAGEDOWN, wxHORIZONTAL, 0, 1000, 1400, 1500}, // half of it
        {wxEVT_SCROLLWIN_LINEUP, wxHORIZONTAL, 0, 1000, 960, 1500},
        {wxEVT_SCROLLWIN_PAGEUP, wxHORIZONTAL, 0, 1000, 600, 1500},
        {wxEVT_SCROLLWIN_PAGEDOWN, wxHORIZONTAL, 0, 3500, 3600, 1500}, // stops at the end
        {wxEVT_SCROLLWIN_LINEUP, wxHORIZONTAL, 0, 400, 400, 1500},     // and at the start
        {wxEVT_SCROLLWIN_TOP, wxHORIZONTAL, 0, 1000, 400, 1500},
        {wxEVT_SCROLLWIN_BOTTOM, wxHORIZONTAL, 0, 1000, 3600, 1500},
        {wxEVT_SCROLLWIN_THUMBTRACK, wxHORIZONTAL, 100, 1000, 500, 1500},
        {wxEVT_SCROLLWIN_THUMBRELEASE, wxHORIZONTAL, 2000, 1000, 2400, 1500},
        {wxEVT_SCROLLWIN_LINEDOWN, wxVERTICAL, 0, 1000, 1000, 1530}, // a twentieth of 600
        {wxEVT_SCROLLWIN_THUMBTRACK, wxVERTICAL, 0, 1000, 1000, 300},
    };
    for (const auto& c : cases) {
        // Starting afresh makes the cases independent, and y at 1500 shows that a horizontal event
        // leaves the other axis alone.
        canvas->SetScrollPosition(c.startX, 1500, false);
        wxScrollWinEvent event(c.type, c.position, c.orientation);
        canvas->OnScrollWin(event);
        EXPECT_EQ(canvas->GetScrollX(), c.x) << c.type << " from " << c.startX;
        EXPECT_EQ(canvas->GetScrollY(), c.y) << c.type;
        EXPECT_TRUE(event.GetSkipped());
    }
}

TEST_F(ScrolledCanvasTest, ZoomKeepsTheScrollAndIgnoresUnusableValues)
{
    canvas->SetScrollPosition(100, 1000, false);
    EXPECT_EQ(canvas->GetScrollX(), 400.0f); // clamped at zoom 1
    canvas->SetZoom(2, false);
    EXPECT_EQ(canvas->GetScrollX(), 400.0f);
    // At zoom 2 the window shows 800 / 2 = 400 units, so the edge is at 400 - 200 = 200. The lower
    // limit of the scroll drops to 200 as well, which the next step reaches.
    EXPECT_EQ(canvas->bars[wxHORIZONTAL], (SBar{200, 400, 4096}));
    canvas->SetScrollX(100, false);
    EXPECT_EQ(canvas->GetScrollX(), 200.0f);
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        canvas->SetZoom(bad, true);
        EXPECT_EQ(canvas->GetZoom(), 2.0f) << bad;
    }
    const int noSize[2] = {0, 100};
    canvas->ZoomToFit(noSize, true);
    EXPECT_EQ(canvas->GetZoom(), 2.0f);
    // An empty viewport has no fitting zoom either.
    const int empty[2] = {0, 0};
    canvas->SetViewportSize(empty);
    const int page[2] = {400, 300};
    canvas->ZoomToFit(page, true);
    EXPECT_EQ(canvas->GetZoom(), 2.0f);
    // A zero-sized viewport must not leave a NaN or an infinity in the view origin, since later
    // scrolling would carry it on.
    EXPECT_TRUE(std::isfinite(ViewX()));
}

TEST_F(ScrolledCanvasTest, FitToWindowFollowsSizeChangesUntilZoomed)
{
    const int page[2] = {1600, 600};
    canvas->FitToWindow(page, false);
    EXPECT_TRUE(canvas->IsFitToWindow());
    // The smaller ratio wins: 800 / 1600 = 0.5 against 600 / 600 = 1.
    EXPECT_EQ(canvas->GetZoom(), 0.5f); // the width limits
    const int narrow[2] = {400, 600};
    canvas->SetViewportSize(narrow);
    wxSizeEvent size(wxSize(400, 600));
    canvas->OnSize(size);
    EXPECT_EQ(canvas->GetZoom(), 0.25f);
    EXPECT_EQ(canvas->bars[wxHORIZONTAL].thumb, 1600);
    canvas->SetZoom(1, false);
    EXPECT_FALSE(canvas->IsFitToWindow());
    const int wide[2] = {800, 600};
    canvas->SetViewportSize(wide);
    // The event still says 400 by 600, yet the thumb is 800 afterwards: the viewport size counts,
    // not the size in the event.
    canvas->OnSize(size);
    EXPECT_EQ(canvas->GetZoom(), 1.0f);
    EXPECT_EQ(canvas->bars[wxHORIZONTAL].thumb, 800);
}

TEST_F(ScrolledCanvasTest, FixedSizeModelsKeepTheirSizeOnScreen)
{
    wxZO3DModel* handle = Square();
    canvas->SetZoom(2, false);
    canvas->AddFixedSizeModel(handle);
    // Adding the model applies the inverse zoom at once, without waiting for the next zoom change.
    // Depth stays unscaled.
    EXPECT_FLOAT_EQ(handle->GetMatrix().GetElement(0, 0), 0.5f);
    canvas->SetZoom(4, false);
    EXPECT_FLOAT_EQ(handle->GetMatrix().GetElement(0, 0), 0.25f);
    EXPECT_FLOAT_EQ(handle->GetMatrix().GetElement(2, 2), 1.0f);
    canvas->RemoveFixedSizeModel(handle);
    canvas->SetZoom(1, false);
    // Removal leaves the last scale in place; the model is not put back to 1.
    EXPECT_FLOAT_EQ(handle->GetMatrix().GetElement(0, 0), 0.25f);
}

TEST_F(ScrolledCanvasTest, PinnedModelsStayAtTheirOffsetFromTheViewEdges)
{
    wxZO3DModel* ruler = Square();
    canvas->SetModelTranslation(ruler, V(10, 20, 0));
    canvas->AddLeftPinnedModel(ruler);
    canvas->AddTopPinnedModel(ruler);
    for (float zoom : {1.0f, 2.0f}) {
        canvas->SetZoom(zoom, false);
        for (float scroll : {500.0f, 1500.0f}) {
            canvas->SetScrollPosition(scroll, 700, false);
            // The offset stays in document units and is not divided by the zoom. With the view
            // centred at x 500, the ruler is at 500 - 400 + 10 = 110 at zoom 1 and at 500 - 200 +
            // 10 = 310 at zoom 2.
            const float left = ViewX() - 400 / zoom, top = ViewY() - 300 / zoom;
            EXPECT_FLOAT_EQ(ruler->GetMatrix().GetElement(3, 0), left + 10) << zoom << " " << scroll;
            EXPECT_FLOAT_EQ(ruler->GetMatrix().GetElement(3, 1), top + 20) << zoom << " " << scroll;
            EXPECT_FLOAT_EQ(ruler->GetWorldMatrix().GetElement(3, 0), left + 10);
        }
    }
    // The ruler was pinned to two edges, so both entries have to go; one left behind would be used
    // by the scroll that follows.
    canvas->RemoveModel(ruler);
    canvas->SetScrollPosition(900, 900, false); // no longer touched
}

TEST_F(ScrolledCanvasTest, ModelsRemovedTogetherAreNoLongerPinnedNorTheBand)
{
    wxZO3DModel* ruler = Square();
    canvas->SetModelTranslation(ruler, V(10, 20, 0));
    canvas->AddLeftPinnedModel(ruler);
    canvas->AddTopPinnedModel(ruler);
    // Held here, the removed ruler outlives the scene's hold on it.
    const std::shared_ptr<wxZO3DModel> held = canvas->GetRootModel()->GetChildren().back();
    canvas->EnableRubberBand(true, false, wxZO3DColor(0, 0, 1, 0.25f), wxZO3DColor(0, 0, 1, 1), 1.0f, 1, -1);
    // The band exists only after a press and a motion, so both are sent before it can be removed
    // along with the ruler.
    auto down = Mouse(wxEVT_LEFT_DOWN, 100, 100, true);
    canvas->OnLeftDown(down);
    auto move = Mouse(wxEVT_MOTION, 150, 130, true);
    canvas->OnMotion(move);
    ASSERT_TRUE(canvas->GetRubberBand());
    canvas->RemoveModels({ruler, canvas->GetRubberBand()});
    EXPECT_EQ(canvas->GetRubberBand(), nullptr);
    EXPECT_TRUE(canvas->GetRootModel()->GetChildren().empty());
    // Read after the removal, so that the comparison below covers the scroll alone.
    const float x = held->GetMatrix().GetElement(3, 0);
    const float y = held->GetMatrix().GetElement(3, 1);
    canvas->SetScrollPosition(900, 900, false);
    EXPECT_FLOAT_EQ(held->GetMatrix().GetElement(3, 0), x);
    EXPECT_FLOAT_EQ(held->GetMatrix().GetElement(3, 1), y);
}

TEST_F(ScrolledCanvasTest, RubberBandFollowsTheLeftDragAndGoesOnRelease)
{
    canvas->EnableRubberBand(true, false, wxZO3DColor(0, 0, 1, 0.25f), wxZO3DColor(0, 0, 1, 1), 1.0f, 1, -1);
    auto down = Mouse(wxEVT_LEFT_DOWN, 100, 100, true);
    canvas->OnLeftDown(down);
    EXPECT_TRUE(down.GetSkipped());
    EXPECT_TRUE(canvas->captured);
    auto move = Mouse(wxEVT_MOTION, 150, 130, true);
    canvas->OnMotion(move);
    wxZO3DModel* band = canvas->GetRubberBand();
    ASSERT_TRUE(band);
    EXPECT_FALSE(band->IsVisible());
    // From the press point to the mouse, in document units.
    const wxZO3DVector a = band->GetMatrix().Transform(V(0, 0, 0)), b = band->GetMatrix().Transform(V(1, 1, 0));
    EXPECT_TRUE(a.IsNear(V(ViewX() - 300, ViewY() - 200, canvas->GetViewOrigin().GetZ() + 1), 1e-3f));
    EXPECT_TRUE(b.IsNear(V(ViewX() - 250, ViewY() - 170, canvas->GetViewOrigin().GetZ() + 1), 1e-3f));
    EXPECT_TRUE(canvas->GetPendingCompilations().empty()); // the motion updated the scene
    auto up = Mouse(wxEVT_LEFT_UP, 150, 130);
    canvas->OnLeftUp(up);
    EXPECT_EQ(canvas->GetRubberBand(), nullptr);
    EXPECT_FALSE(canvas->captured);
    EXPECT_TRUE(canvas->GetRootModel()->GetChildren().empty());

    // Reset takes a shown band away; the next drag makes a new one.
    canvas->OnLeftDown(down);
    canvas->OnMotion(move);
    ASSERT_TRUE(canvas->GetRubberBand());
    canvas->Reset();
    EXPECT_EQ(canvas->GetRubberBand(), nullptr);
    EXPECT_TRUE(canvas->GetRootModel()->GetChildren().empty());
    // No new press is sent: a motion with the left button held is enough after Reset.
    canvas->OnMotion(move);
    EXPECT_TRUE(canvas->GetRubberBand());
    canvas->DisableRubberBand(true, false, true);
    EXPECT_EQ(canvas->GetRubberBand(), nullptr);
    canvas->OnMotion(move);
    EXPECT_EQ(canvas->GetRubberBand(), nullptr);
}

TEST_F(ScrolledCanvasTest, MiddleDragAndSpaceDragPan)
{
    canvas->EnableRubberBand(true, true, wxZO3DColor(), wxZO3DColor(), 1.0f, 1, -1);
    canvas->SetZoom(2, false);
    const float x = canvas->GetScrollX(), y = canvas->GetScrollY();
    auto middle = Mouse(wxEVT_MIDDLE_DOWN, 400, 300, false, true);
    canvas->OnMiddleDown(middle);
    EXPECT_TRUE(canvas->captured);
    auto move = Mouse(wxEVT_MOTION, 300, 340, false, true);
    canvas->OnMotion(move);
    // The scroll moves against the mouse, divided by the zoom: 100 pixels left give +50, 40 pixels
    // down give -20.
    EXPECT_EQ(canvas->GetScrollX(), x + 50);
    EXPECT_EQ(canvas->GetScrollY(), y - 20);
    auto middleUp = Mouse(wxEVT_MIDDLE_UP, 300, 340);
    canvas->OnMiddleUp(middleUp);
    EXPECT_FALSE(canvas->captured);

    // Space turns a left drag into a pan even with the band on.
    canvas->SetSpaceKeyDown(true);
    auto down = Mouse(wxEVT_LEFT_DOWN, 400, 300, true);
    canvas->OnLeftDown(down);
    auto drag = Mouse(wxEVT_MOTION, 420, 300, true);
    canvas->OnMotion(drag);
    // This pan starts from x + 50, and 20 pixels to the right take off 10.
    EXPECT_EQ(canvas->GetScrollX(), x + 40);
    EXPECT_EQ(canvas->GetRubberBand(), nullptr);
}

} // namespace
