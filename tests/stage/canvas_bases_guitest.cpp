// The canvas bases: events reach a canvas in document coordinates only inside
// a main window, the keyboard context menu opens in the window's middle, the
// rectangle helpers keep their vertex orders and drag tracking captures once.
#include "stage/GL2DCanvas.h"
#include "stage/ScrolledCanvas.h"

#include "StageTestSupport.h"
#include "scene3d/Model.h"
#include "scene3d/Primitive.h"
#include "scene3d/Shape.h"
#include "scene3d/Camera.h"
#include "scene3d/Vertex.h"

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <vector>

using namespace stage_test;

namespace
{

// Records what reaches the two "at" operations; handles only what it is told to.
template <class Base> class CRecordingCanvas : public Base
{
public:
    using Base::Base;
    bool handle = true;
    std::vector<zowx::geom::CPointF> points;
    std::vector<wxPoint> menuPoints;

    bool OnMouseAt(wxMouseEvent&, const zowx::geom::CPointF& point) override
    {
        points.push_back(point);
        return handle;
    }
    bool OnContextMenuAt(wxContextMenuEvent&, const int client[2]) override
    {
        menuPoints.emplace_back(client[0], client[1]);
        return handle;
    }
};

class CTestGLCanvas : public CRecordingCanvas<CGL2DCanvas>
{
public:
    explicit CTestGLCanvas(wxWindow* parent) : CRecordingCanvas<CGL2DCanvas>(parent, wxID_ANY) {}
};

class CTestListCanvas : public CRecordingCanvas<CScrolledCanvas>
{
public:
    explicit CTestListCanvas(wxWindow* parent)
        : CRecordingCanvas<CScrolledCanvas>(parent, wxID_ANY, wxSize(400, 300), 0)
    {}
    void DrawForView(CMainView*, wxDC&) override { ++draws; }
    int draws = 0;
};

// Sends a mouse event to the window; returns whether it came back skipped.
bool SendMouse(wxWindow* window, wxEventType type, int x, int y)
{
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
    return event.GetSkipped();
}

bool SendKeyboardMenu(wxWindow* window)
{
    wxContextMenuEvent event(wxEVT_CONTEXT_MENU, window->GetId(), wxDefaultPosition);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
    return event.GetSkipped();
}

std::vector<wxZO3DVector> VerticesOf(wxZO3DModel* model)
{
    std::vector<wxZO3DVector> out;
    if (!model)
        return out;
    for (const auto& shape : model->GetShapes())
        for (const auto& primitive : shape->GetPrimitives())
            for (const auto& v : static_cast<const wxZO3DPrimitive&>(*primitive).GetVertices())
                out.push_back(v.GetPosition());
    return out;
}

class CanvasBasesTest : public CMainFrameTest
{
};

TEST_F(CanvasBasesTest, OutsideAMainWindowEveryEventIsSkippedUnseen)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "plain", wxPoint(0, 0), wxSize(800, 400));
    auto* canvas = new CTestGLCanvas(frame);
    auto* list = new CTestListCanvas(frame);
    // Side by side, each large enough for its scroll bars.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(canvas, 1, wxEXPAND);
    row->Add(list, 1, wxEXPAND);
    frame->SetSizer(row);
    frame->Show();
    Pump();
    EXPECT_EQ(canvas->GetMainView(), nullptr);
    EXPECT_EQ(canvas->GetDocument(), nullptr);
    EXPECT_TRUE(SendMouse(canvas, wxEVT_LEFT_DOWN, 10, 10));
    EXPECT_TRUE(SendMouse(list, wxEVT_MOTION, 10, 10));
    EXPECT_TRUE(SendKeyboardMenu(list));
    EXPECT_TRUE(canvas->points.empty());
    EXPECT_TRUE(list->points.empty());
    EXPECT_TRUE(list->menuPoints.empty());
    frame->Destroy();
    Pump();
}

TEST_F(CanvasBasesTest, InsideAMainWindowMouseEventsArriveInDocumentCoordinates)
{
    // The real pointer, wherever an earlier test left it, keeps off the
    // canvas: a motion of its own would be counted with the sent ones.
    const wxSize canvasSize(400, 300);
    wxUIActionSimulator().MouseMove(m_frame->ClientToScreen(wxPoint(canvasSize.x + 50, canvasSize.y + 50)));
    Pump();
    auto* canvas = new CTestGLCanvas(m_frame);
    canvas->SetSize(wxRect(wxPoint(0, 0), canvasSize));
    Pump();
    ASSERT_EQ(canvas->GetMainView(), m_view);
    EXPECT_EQ(canvas->GetDocument(), m_view->GetZoDocument());
    canvas->SetZoom(2.0f, true);
    canvas->SetScrollPosition(100.0f, 50.0f, true);
    Pump();
    const auto camera = canvas->GetCamera();
    ASSERT_TRUE(camera);
    const int w = camera->GetViewportWidth();
    const int h = camera->GetViewportHeight();
    // The window's centre shows the scroll position; one pixel is half a unit.
    EXPECT_FALSE(SendMouse(canvas, wxEVT_MOTION, w / 2 + 20, h / 2 - 10));
    ASSERT_EQ(canvas->points.size(), 1u);
    double origin[2];
    canvas->ClientToLogical(origin, w / 2, h / 2);
    EXPECT_NEAR(canvas->points[0].x - origin[0], 10.0, 1e-3);
    EXPECT_NEAR(canvas->points[0].y - origin[1], -5.0, 1e-3);
    // Not handled: marked skipped for the scene canvas.
    canvas->handle = false;
    EXPECT_TRUE(SendMouse(canvas, wxEVT_LEFT_DOWN, 5, 5));
    EXPECT_TRUE(SendMouse(canvas, wxEVT_LEFT_UP, 5, 5));
    EXPECT_EQ(canvas->points.size(), 3u);
    canvas->Destroy();
}

TEST_F(CanvasBasesTest, KeyboardContextMenuOpensInTheMiddleOfTheWindow)
{
    auto* list = new CTestListCanvas(m_frame);
    list->SetSize(0, 0, 400, 300);
    EXPECT_FALSE(SendKeyboardMenu(list));
    ASSERT_EQ(list->menuPoints.size(), 1u);
    EXPECT_EQ(list->menuPoints[0], wxPoint(200, 150));
    // The list pane's scroll origin: view start times pixels per unit.
    list->SetScrollbars(10, 20, 100, 100);
    list->Scroll(3, 4);
    EXPECT_EQ(list->GetScrollOriginPixels(), wxPoint(30, 80));
    double logical[2];
    list->ClientToLogical(logical, 5, 6);
    EXPECT_DOUBLE_EQ(logical[0], 35.0);
    EXPECT_DOUBLE_EQ(logical[1], 86.0);
    list->Destroy();
}

TEST_F(CanvasBasesTest, RectanglesKeepTheirVertexOrders)
{
    auto* canvas = new CTestGLCanvas(m_frame);
    const auto quad = VerticesOf(canvas->AddRect(zowx::geom::CRectF({10, 20}, {-4, 6}), -1.5f));
    ASSERT_EQ(quad.size(), 4u);
    const float want[4][2] = {{10, 20}, {6, 20}, {6, 26}, {10, 26}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad[i].GetX(), want[i][0]) << i;
        EXPECT_FLOAT_EQ(quad[i].GetY(), want[i][1]) << i;
        EXPECT_FLOAT_EQ(quad[i].GetZ(), -1.5f) << i;
    }
    const auto ring = VerticesOf(canvas->AddRectFrame(wxRect(0, 0, 10, 10), wxRect(2, 2, 6, 6), -1.0f));
    ASSERT_EQ(ring.size(), 10u);
    const float ringWant[10][2] = {{0, 0}, {2, 2}, {10, 0}, {8, 2}, {10, 10}, {8, 8}, {0, 10}, {2, 8}, {0, 0}, {2, 2}};
    for (int i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(ring[i].GetX(), ringWant[i][0]) << i;
        EXPECT_FLOAT_EQ(ring[i].GetY(), ringWant[i][1]) << i;
    }
    canvas->Destroy();
}

TEST_F(CanvasBasesTest, DragTrackingCapturesOnceAndReleasesOnlyItsCapture)
{
    auto* canvas = new CTestGLCanvas(m_frame);
    canvas->SetSize(0, 0, 400, 300);
    Pump();
    canvas->SetDragTracking(true);
    canvas->SetDragTracking(true);
    EXPECT_TRUE(canvas->HasCapture());
    EXPECT_TRUE(canvas->IsRubberBandOn(true));
    EXPECT_TRUE(canvas->IsDragTracking());
    // One capture only: one release gives the mouse back.
    canvas->ReleaseMouse();
    EXPECT_FALSE(canvas->HasCapture());
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    canvas->SetDragTracking(false);
    EXPECT_FALSE(canvas->IsRubberBandOn(true));
    EXPECT_FALSE(canvas->IsRubberBandOn(false));
    EXPECT_FALSE(canvas->IsDragTracking());
    canvas->Destroy();
}

}  // namespace
