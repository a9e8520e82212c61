// Drawing and editing with the real mouse (xdotool under Xvfb): a rectangle
// drawn with the fill chosen in the option bar, then selected, moved,
// rotated with its handle and copied with Ctrl, each one undo step that
// undo takes back to the saved bytes.
#include "stage/DragObjects.h"
#include "stage/MainCanvas.h"

#include "StageTestSupport.h"
#include "app/view/DrawToolSizer.h"
#include "app/view/ViewOptions.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/CommandIds.h"
#include "model/core/ZoInterfaces.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoColor.h"
#include "model/items/ZoItemClasses.h"
#include "model/props/PropSchema.h"
#include "scene3d/Camera.h"
#include "tests/support/require_tool.h"

#include <wx/cmdproc.h>
#include <wx/glcanvas.h>
#include <wx/mstream.h>

#include <cmath>

using namespace stage_test;
using zowx::geom::CPointF;

namespace
{

class StageToolsTest : public CMainFrameTest
{
protected:
    void TearDown() override
    {
        // Nothing to save: the manager closes without asking.
        if (m_doc)
            m_doc->Modify(false);
        CMainFrameTest::TearDown();
    }
    void SetUp() override
    {
        CMainFrameTest::SetUp();
        m_frame->SetSize(1270, 1000);
        Command(ID_ENLARGED_WINDOW);
        m_frame->Layout();
        m_frame->Raise();
        Pump(20);
        Command(ID_ZOOM_NO_SCALE);
        m_view->RefreshEditingView(false);
        Pump(20);
    }
    CMainCanvas* Stage() { return m_frame->m_stageCanvas; }
    CZoFlashDocument* Doc() { return dynamic_cast<CZoFlashDocument*>(m_doc); }
    std::shared_ptr<CZoPage> Page() { return Doc()->GetDocRoot()->GetPage(0); }
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(m_frame);
        m_frame->GetEventHandler()->ProcessEvent(command);
        Pump();
    }
    std::string Bytes()
    {
        wxMemoryOutputStream out;
        EXPECT_TRUE(Doc()->SaveToStream(out));
        std::string bytes(out.GetLength(), '\0');
        out.CopyTo(bytes.data(), bytes.size());
        return bytes;
    }
    // The screen pixel that shows the page point.
    wxPoint ScreenOf(const CPointF& p)
    {
        const auto centre = Stage()->CentreOffsetToPage(0, 0);
        const auto camera = Stage()->GetCamera();
        const double zoom = Stage()->GetZoom();
        const int x = int(std::lround(camera->GetViewportWidth() / 2.0 + (p.x - centre.first) * zoom));
        const int y = int(std::lround(camera->GetViewportHeight() / 2.0 + (p.y - centre.second) * zoom));
        return Stage()->GetGLArea()->ClientToScreen(wxPoint(x, y));
    }
    void Xdo(const wxString& arguments)
    {
        // The windows stay enabled: a disabled window drops the presses.
        wxExecute("xdotool " + arguments, wxEXEC_SYNC | wxEXEC_NODISABLE);
        Pump(10);
    }
    // Press at a, move there in steps, release at b.
    void Drag(const CPointF& a, const CPointF& b, const wxString& key = wxString())
    {
        const wxPoint from = ScreenOf(a);
        Xdo(wxString::Format("mousemove %d %d", from.x, from.y));
        Xdo("mousedown 1");
        for (int i = 1; i <= 4; ++i) {
            const wxPoint at = ScreenOf(CPointF(a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4));
            Xdo(wxString::Format("mousemove %d %d", at.x, at.y));
        }
        // A key (Ctrl to copy) counts at the release.
        if (!key.empty())
            Xdo("keydown " + key);
        Xdo("mouseup 1");
        if (!key.empty())
            Xdo("keyup " + key);
        Pump(10);
    }
    void Click(const CPointF& a)
    {
        const wxPoint at = ScreenOf(a);
        Xdo(wxString::Format("mousemove %d %d click 1", at.x, at.y));
        // The next press at the same place must not make a double click.
        wxMilliSleep(700);
        Pump();
    }
    // The page point that the pixel showing p stands for.
    CPointF Exact(const CPointF& p)
    {
        const wxPoint at = Stage()->GetGLArea()->ScreenToClient(ScreenOf(p));
        double out[2];
        Stage()->ClientToLogical(out, at.x, at.y);
        return CPointF(out[0], out[1]);
    }
    IZoGeometry* OnlyGeometry(int index = 0)
    {
        auto item = Page()->GetItem(index);
        return item ? dynamic_cast<IZoGeometry*>(item.get()) : nullptr;
    }
    bool Undo() { return Doc()->GetCommandProcessor()->Undo(); }
};

TEST_F(StageToolsTest, ARectangleDrawnMovedRotatedAndCopiedWithTheMouse)
{
    QZ_REQUIRE_TOOL("xdotool");
    const std::string saved = Bytes();
    auto* tools = m_frame->GetDrawTool();
    ASSERT_NE(tools, nullptr);
    SColorPickerValue red;
    red.kind = 0;
    red.colour1 = *wxRED;
    tools->SetColour(SDrawToolSizerConstants::ID_OPT_FILL_COLOR, red);
    Command(NViewTool::kRectangle);
    ASSERT_EQ(m_view->GetMouseMode(), NViewTool::kRectangle);

    // Draw: one rectangle with the drawn bounds and the bar's fill.
    Drag(CPointF(100, 100), CPointF(300, 200));
    ASSERT_EQ(Page()->GetItemCount(), 1);
    auto rect = std::dynamic_pointer_cast<CZoRectItem>(Page()->GetItem(0));
    ASSERT_TRUE(rect);
    IZoGeometry* g = OnlyGeometry();
    const CPointF a = Exact(CPointF(100, 100));
    const CPointF b = Exact(CPointF(300, 200));
    EXPECT_NEAR(g->GetCenter().x, (a.x + b.x) / 2, 1e-6);
    EXPECT_NEAR(g->GetCenter().y, (a.y + b.y) / 2, 1e-6);
    EXPECT_NEAR(g->GetSize().x, b.x - a.x, 1e-6);
    EXPECT_NEAR(g->GetSize().y, b.y - a.y, 1e-6);
    EXPECT_NEAR(b.x - a.x, 200, 1.0);
    auto fill = std::dynamic_pointer_cast<CZoColorSolid>(rect->GetColor(0));
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->GetInt(NPropId::kColor) & 0xFFFFFF, 0x0000FF);
    EXPECT_EQ(m_view->GetMouseMode(), NViewTool::kSelect) << "back to the selection tool";
    const std::string drawn = Bytes();

    // Select with a click: the handles are drawn.
    Click(CPointF(200, 150));
    ASSERT_TRUE(Stage()->GetState().handlesValid);
    EXPECT_NEAR(Stage()->GetState().handles[0].x, a.x, 1e-6);

    // Move 100 px to the right: exactly 100 units at 100 %.
    const CPointF centre0 = g->GetCenter();
    Drag(CPointF(200, 150), CPointF(300, 150));
    g = OnlyGeometry();
    EXPECT_NEAR(g->GetCenter().x, centre0.x + 100, 1e-6);
    EXPECT_NEAR(g->GetCenter().y, centre0.y, 1e-6);
    EXPECT_EQ(Page()->GetItemCount(), 1);
    const std::string moved = Bytes();

    // Rotate by 90 degrees with handle 0 about the box's centre (300, 150).
    ASSERT_TRUE(Stage()->GetState().handlesValid);
    const CPointF h0 = Stage()->GetState().handles[0];
    const CPointF c = g->GetCenter();
    EXPECT_NEAR(h0.x, a.x + 100, 1e-6);
    EXPECT_NEAR(h0.y, a.y, 1e-6);
    // The pointer goes from handle 0 to its place turned by 90 degrees
    // clockwise about the centre (y grows downwards).
    const CPointF turned(c.x - (h0.y - c.y), c.y + (h0.x - c.x));
    const CPointF pressed = Exact(h0);
    const CPointF released = Exact(turned);
    const double expected =
        std::atan2(released.y - c.y, released.x - c.x) - std::atan2(pressed.y - c.y, pressed.x - c.x);
    Drag(h0, turned);
    g = OnlyGeometry();
    EXPECT_NEAR(std::remainder(g->GetRotation() - expected, 2 * M_PI), 0, 1e-6);
    EXPECT_NEAR(std::fabs(std::remainder(g->GetRotation(), 2 * M_PI)), M_PI / 2, 0.02);
    EXPECT_NEAR(g->GetCenter().x, c.x, 1e-6);
    EXPECT_NEAR(g->GetCenter().y, c.y, 1e-6);
    EXPECT_NEAR(g->GetSize().x, b.x - a.x, 1e-6);

    // Ctrl + drag copies the selection, moved.
    Drag(c, CPointF(c.x, c.y + 100), "ctrl");
    ASSERT_EQ(Page()->GetItemCount(), 2);
    // The original stays; the copy lies 100 units lower.
    const double y0 = OnlyGeometry(0)->GetCenter().y;
    const double y1 = OnlyGeometry(1)->GetCenter().y;
    EXPECT_NEAR(std::min(y0, y1), c.y, 1e-6);
    EXPECT_NEAR(std::max(y0, y1), c.y + 100, 1e-6);

    // Each gesture was one undo step.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Page()->GetItemCount(), 1);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Bytes(), moved);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Bytes(), drawn);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Bytes(), saved);
}

TEST_F(StageToolsTest, ShortDragsAddNothingAndDrawRepeatKeepsTheTool)
{
    QZ_REQUIRE_TOOL("xdotool");
    Command(ID_DRAW_REPEAT);
    Command(NViewTool::kCircle);
    Drag(CPointF(100, 100), CPointF(100.5, 100));
    EXPECT_EQ(Page()->GetItemCount(), 0);
    Drag(CPointF(100, 100), CPointF(200, 140));
    ASSERT_EQ(Page()->GetItemCount(), 1);
    EXPECT_EQ(m_view->GetMouseMode(), NViewTool::kCircle);
    // The circle tool draws circles unless Shift is held.
    IZoGeometry* g = OnlyGeometry();
    EXPECT_NEAR(g->GetSize().x, g->GetSize().y, 1e-6);
}

TEST_F(StageToolsTest, ACaptureLostInTheMiddleOfADragChangesNothing)
{
    QZ_REQUIRE_TOOL("xdotool");
    Command(NViewTool::kRectangle);
    Drag(CPointF(100, 100), CPointF(300, 200));
    ASSERT_EQ(Page()->GetItemCount(), 1);
    Click(CPointF(200, 150));
    const std::string before = Bytes();
    const wxPoint from = ScreenOf(CPointF(200, 150));
    const wxPoint to = ScreenOf(CPointF(260, 150));
    Xdo(wxString::Format("mousemove %d %d mousedown 1", from.x, from.y));
    Xdo(wxString::Format("mousemove %d %d", to.x - 20, to.y));
    Xdo(wxString::Format("mousemove %d %d", to.x, to.y));
    wxMouseCaptureLostEvent lost(Stage()->GetId());
    lost.SetEventObject(Stage());
    Stage()->ProcessWindowEvent(lost);
    Xdo("mouseup 1");
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(Stage()->GetState().dragTool);
}

}  // namespace
