// Drawing and editing with the real mouse (xdotool under Xvfb): a rectangle
// drawn with the fill chosen in the option bar, then selected, moved,
// rotated with its handle and copied with Ctrl, each one undo step that
// undo takes back to the saved bytes.
#include "dialogs/TemplateListView.h"
#include "stage/DragObjects.h"
#include "stage/MainCanvas.h"
#include "stage/StageSelection.h"

#include "StageTestSupport.h"
#include "view/preview/SwfViewer.h"
#include "view/BitmapButtons.h"
#include "view/DrawToolSizer.h"
#include "view/Painters.h"
#include "view/TitlePanels.h"
#include "view/ViewOptions.h"
#include "commands/NewCommands.h"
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
#include "tests/swfexport/player_shot.h"

#include <wx/checkbox.h>
#include <wx/cmdproc.h>
#include <wx/glcanvas.h>
#include <wx/mstream.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cmath>
#include <cstdlib>

using namespace stage_test;
using zowx::geom::CPointF;

namespace
{

// Gestures here travel through the X server as separate xdotool processes, and the stage handles
// them when the fixture pumps events. The tests then read the result from the page model, the
// stage's state or a screenshot, so input, commands and drawing are exercised together.
class StageToolsTest : public CEnlargedStageTest
{
protected:
    CZoFlashDocument* Doc() { return dynamic_cast<CZoFlashDocument*>(m_doc); }
    std::shared_ptr<CZoPage> Page() { return Doc()->GetDocRoot()->GetPage(0); }
    // Saves the whole document to memory and returns it as a string. Equal strings before a
    // gesture and after its undo show that the undo left no trace in what would be saved. The
    // check inside is an EXPECT because an ASSERT cannot stand in a function that returns a value.
    std::string Bytes()
    {
        wxMemoryOutputStream out;
        EXPECT_TRUE(Doc()->SaveToStream(out));
        std::string bytes(out.GetLength(), '\0');
        out.CopyTo(bytes.data(), bytes.size());
        return bytes;
    }
    void Xdo(const wxString& arguments)
    {
        // The windows stay enabled: a disabled window drops the presses.
        wxExecute("xdotool " + arguments, wxEXEC_SYNC | wxEXEC_NODISABLE);
        // xdotool has ended by now, but the events it sent may still wait in the queue, so they
        // are handled before the caller looks at the document.
        Pump(10);
    }
    // Press at a, move there in steps, release at b.
    void Drag(const CPointF& a, const CPointF& b, const wxString& key = wxString())
    {
        const wxPoint from = ScreenOf(a);
        Xdo(wxString::Format("mousemove %d %d", from.x, from.y));
        Xdo("mousedown 1");
        // The path is cut into quarters, so that the stage sees motion between press and release:
        // from x 100 to 300 the pointer stops at 150, 200, 250 and 300. The last stop is b itself,
        // and the release happens there.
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
        // Move and click go in one xdotool call, so nothing is pumped between them and the press
        // lands where the pointer was just put.
        Xdo(wxString::Format("mousemove %d %d click 1", at.x, at.y));
        // The next press at the same place must not make a double click.
        wxMilliSleep(700);
        Pump();
    }
    // The page point that the pixel showing p stands for.
    CPointF Exact(const CPointF& p)
    {
        // The pointer can only stand on whole pixels, so the stage receives the page point of a
        // pixel and not p itself. Turning p into a screen pixel and back gives that point, and the
        // tests compare with it at 1e-6 where p could be off by a part of a pixel.
        const wxPoint at = Stage()->GetGLArea()->ScreenToClient(ScreenOf(p));
        double out[2];
        Stage()->ClientToLogical(out, at.x, at.y);
        return CPointF(out[0], out[1]);
    }
    // Gives a borrowed pointer into the page's item, or null when there is no item at the index or
    // it has no geometry. The page keeps the ownership, so tests ask again after a gesture or an
    // undo rather than trust an older pointer.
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
    // The drawn rectangle is played in the browser player too.
    QZ_REQUIRE_TOOL("node");
    QZ_REQUIRE_TOOL("chromium");
    QZ_REQUIRE_NPM("@ruffle-rs/ruffle/ruffle.js");
    QZ_REQUIRE_NPM("playwright-core/index.mjs");
    // The bytes of the untouched document are the last of the states that the undo steps at the
    // end must reach again; "drawn" and "moved" below are the ones between.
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
    // The drawn box runs from corner a to corner b, so its centre is their mean and its size their
    // difference: (100, 100) to (300, 200) gives about (200, 150) and 200 by 100.
    EXPECT_NEAR(g->GetCenter().x, (a.x + b.x) / 2, 1e-6);
    EXPECT_NEAR(g->GetCenter().y, (a.y + b.y) / 2, 1e-6);
    EXPECT_NEAR(g->GetSize().x, b.x - a.x, 1e-6);
    EXPECT_NEAR(g->GetSize().y, b.y - a.y, 1e-6);
    // The checks above compare values that went through the same conversion, so they would also
    // hold at a wrong scale. This one ties the width to the 200 units asked for.
    EXPECT_NEAR(b.x - a.x, 200, 1.0);
    auto fill = std::dynamic_pointer_cast<CZoColorSolid>(rect->GetColor(0));
    ASSERT_TRUE(fill);
    // The stored number has red in its lowest byte, so pure red reads 0x0000FF. The mask drops the
    // top byte, which is not part of this comparison.
    EXPECT_EQ(fill->GetInt(NPropId::kColor) & 0xFFFFFF, 0x0000FF);
    EXPECT_EQ(m_view->GetMouseMode(), NViewTool::kSelect) << "back to the selection tool";
    const std::string drawn = Bytes();
    if (const char* dir = std::getenv("QZ_SHOT_DIR"))
        wxExecute(wxString("import -window root ") + dir + "/stage_drawn_rect.png", wxEXEC_SYNC | wxEXEC_NODISABLE);
    // The rectangle shows red on the stage where it was drawn.
    {
        // Refresh only marks the canvas as stale; Update paints it at once, and the pumping gives
        // the screen time to show it before it is captured.
        wxGLCanvas* area = Stage()->GetGLArea();
        area->Refresh();
        area->Update();
        Pump(10);
        const wxString file = m_dir.Path() + "/probe.png";
        // The capture takes the root window, so the screen coordinates that ScreenOf returns index
        // straight into the picture.
        ASSERT_EQ(wxExecute("import -window root " + file, wxEXEC_SYNC | wxEXEC_NODISABLE), 0);
        const wxImage screen(file, wxBITMAP_TYPE_PNG);
        const wxPoint inside = ScreenOf(CPointF(200, 150));
        const wxPoint outside = ScreenOf(CPointF(320, 150));
        // Red is high in both the rectangle and the white page, so green tells them apart: low
        // inside, high at x 320, which is 20 units beyond the right edge.
        EXPECT_GT(screen.GetRed(inside.x, inside.y), 200);
        EXPECT_LT(screen.GetGreen(inside.x, inside.y), 60);
        EXPECT_GT(screen.GetGreen(outside.x, outside.y), 200) << "white page beside it";
    }
    // The published movie shows it at the same place: red inside the drawn
    // bounds, the white page just outside them.
    {
        const publishtest::SPlayerShot shot = publishtest::PlayerShotAt(*Doc(), 0);
        ASSERT_TRUE(shot.picture.IsOk()) << shot.error;
        // The probes are pulled two pixels inwards after rounding, to stay clear of the edge
        // pixels. With a.x at 100 and b.x at 300 they stand at 102 and 298.
        const int left = int(std::ceil(a.x)) + 2, right = int(std::floor(b.x)) - 2;
        const int top = int(std::ceil(a.y)) + 2, bottom = int(std::floor(b.y)) - 2;
        for (const wxPoint& p : {wxPoint(left, top), wxPoint(right, bottom), wxPoint((left + right) / 2, (top + bottom) / 2)}) {
            EXPECT_GT(shot.picture.GetRed(p.x, p.y), 200) << p.x << "," << p.y;
            EXPECT_LT(shot.picture.GetGreen(p.x, p.y), 60) << p.x << "," << p.y;
        }
        // Six pixels back from the inner probes is four beyond the edge: 102 becomes 96 and 298
        // becomes 304. Page units are used directly as pixels of the player's picture.
        for (const wxPoint& p : {wxPoint(left - 6, top), wxPoint(right + 6, bottom), wxPoint(left, top - 6)})
            EXPECT_GT(shot.picture.GetGreen(p.x, p.y), 200) << "white page at " << p.x << "," << p.y;
    }

    // Select with a click: the handles are drawn.
    Click(CPointF(200, 150));
    // An ASSERT, because the handle array is read right after it and has a meaning only while the
    // state calls it valid.
    ASSERT_TRUE(Stage()->GetState().handlesValid);
    EXPECT_NEAR(Stage()->GetState().handles[0].x, a.x, 1e-6);

    // Move 100 px to the right: exactly 100 units at 100 %.
    const CPointF centre0 = g->GetCenter();
    // Both ends are whole units apart at 100 %, so rounding to pixels shifts them alike and the
    // distance stays exactly 100. That is why the move can be checked at 1e-6.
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
    // The angle is worked out from the pixels really pressed and released, seen from the centre,
    // because rounding makes it slightly different from 90 degrees.
    const double expected =
        std::atan2(released.y - c.y, released.x - c.x) - std::atan2(pressed.y - c.y, pressed.x - c.x);
    Drag(h0, turned);
    g = OnlyGeometry();
    // A difference of two atan2 values can be off by a whole turn, and so can the stored rotation.
    // The remainder folds both into one range, so that -270 and 90 degrees count as the same.
    EXPECT_NEAR(std::remainder(g->GetRotation() - expected, 2 * M_PI), 0, 1e-6);
    // A looser check that the turn was a quarter at all. The handle is about 112 units from the
    // centre, so one pixel amounts to roughly 0.009 radians, within the 0.02 allowed.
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
    // The lesser and the greater y are compared, so the test does not depend on whether the copy
    // or the original comes first in the page's order.
    EXPECT_NEAR(std::min(y0, y1), c.y, 1e-6);
    EXPECT_NEAR(std::max(y0, y1), c.y + 100, 1e-6);

    // Each gesture was one undo step.
    ASSERT_TRUE(Undo());
    // Undo runs from the newest gesture back: the copy goes, then the rotation, the move and the
    // drawing. Four undos reach the saved bytes, so the click that selected the rectangle added no
    // step of its own.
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
    // With drawing repeated the tool must still be the circle after an item is made, where the
    // first test falls back to selecting.
    Command(ID_DRAW_REPEAT);
    Command(NViewTool::kCircle);
    // Less than the least drag, and on the pixel it pressed whatever the
    // stage's size: a pixel's move is a whole page unit at this zoom.
    const CPointF press = Exact(CPointF(100, 100));
    Drag(press, CPointF(press.x + 0.02, press.y));
    EXPECT_EQ(Page()->GetItemCount(), 0);
    // The next press at the same place must not make a double click.
    wxMilliSleep(700);
    Drag(CPointF(100, 100), CPointF(200, 140));
    ASSERT_EQ(Page()->GetItemCount(), 1);
    EXPECT_EQ(m_view->GetMouseMode(), NViewTool::kCircle);
    // The circle tool draws circles unless Shift is held.
    IZoGeometry* g = OnlyGeometry();
    // The drag spans 100 by 40 units, so an ellipse that followed it would have unequal sides.
    // Equal sides show that the circle rule was applied.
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
    // The steps of Drag are written out here because the loss of the capture has to come between
    // the last move and the release.
    Xdo(wxString::Format("mousemove %d %d mousedown 1", from.x, from.y));
    Xdo(wxString::Format("mousemove %d %d", to.x - 20, to.y));
    Xdo(wxString::Format("mousemove %d %d", to.x, to.y));
    // The event is built by hand and handed to the stage, as wxWidgets would do when another
    // window takes the mouse. The real button is still down at this point.
    wxMouseCaptureLostEvent lost(Stage()->GetId());
    lost.SetEventObject(Stage());
    Stage()->ProcessWindowEvent(lost);
    // The real release arrives after the drag was given up. It must not complete the move, so the
    // bytes stay as they were before the press.
    Xdo("mouseup 1");
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(Stage()->GetState().dragTool);
}

TEST_F(StageToolsTest, TheRubberBandSelectsWhatItCoversOrCrosses)
{
    QZ_REQUIRE_TOOL("xdotool");
    // Puts a 40 by 40 square on the page without a command, so there is no undo step for it, and
    // the view has to be refreshed by hand afterwards. The item is returned so that the selection
    // can be searched for it.
    const auto add = [&](double x, double y) {
        auto rect = CZoRectItem::Create();
        rect->SetCenter(CPointF(x, y));
        rect->SetSize(CPointF(40, 40));
        Page()->AppendItem(rect);
        return rect;
    };
    const auto covered = add(100, 100);
    const auto crossed = add(200, 100);
    const auto outside = add(400, 300);
    m_view->RefreshEditingView(false);
    Pump(10);
    // From empty stage above the page to the middle of the second square.
    Drag(CPointF(50, 40), CPointF(200, 110));
    const auto selected = GetStageSelection(*m_view);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_NE(std::find(selected.begin(), selected.end(), covered), selected.end());
    EXPECT_NE(std::find(selected.begin(), selected.end(), crossed), selected.end());
    EXPECT_EQ(std::find(selected.begin(), selected.end(), outside), selected.end());
    EXPECT_FALSE(Stage()->IsDragTracking());
    // A click on empty stage clears the selection.
    Click(CPointF(600, 450));
    EXPECT_TRUE(GetStageSelection(*m_view).empty());
}

TEST_F(StageToolsTest, CtrlWheelStepsTheZoomAndArrowKeysNudgeTheSelection)
{
    // Sends the stage a made-up wheel event of one notch, 120 being the delta of a notch. No real
    // pointer is involved, so this test needs no xdotool. A negative rotation with Ctrl enlarges
    // here.
    const auto wheel = [&](int rotation, bool ctrl) {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        event.m_controlDown = ctrl;
        event.SetEventObject(Stage());
        Stage()->ProcessWindowEvent(event);
    };
    ASSERT_DOUBLE_EQ(Stage()->GetZoom(), 1.0);
    for (int i = 0; i < 3; ++i)
        wheel(-120, true);
    // Three steps double the zoom, so one step multiplies it by the cube root of two, about 1.26.
    // The product is not exact, hence the tolerance.
    EXPECT_NEAR(Stage()->GetZoom(), 2.0, 1e-5) << "three steps in: twice the size";
    // From 2 to 8 takes six steps; the other fourteen push against the upper limit and must leave
    // the zoom at 8.
    for (int i = 0; i < 20; ++i)
        wheel(-120, true);
    EXPECT_FLOAT_EQ(float(Stage()->GetZoom()), 8.0f);
    // From 8 down to 0.125 is a factor of 64, or eighteen steps, so forty run well into the lower
    // limit. The label then shows 12.5 % as "12%".
    for (int i = 0; i < 40; ++i)
        wheel(120, true);
    EXPECT_FLOAT_EQ(float(Stage()->GetZoom()), 0.125f);
    EXPECT_EQ(m_frame->m_stageTitle->GetZoomLabel()->GetShownText(), "12%");
    // Without Ctrl the wheel scrolls: 60 units a notch at 100 %.
    Command(ID_ZOOM_NO_SCALE);
    // The scroll distance in page units is checked at 100 %, so the zoom is put back first; the
    // loop above left it at its lower limit.
    const float y = Stage()->GetScrollY();
    wheel(-120, false);
    EXPECT_NEAR(Stage()->GetScrollY(), y + 60, 1e-3);

    auto rect = CZoRectItem::Create();
    rect->SetCenter(CPointF(100, 100));
    rect->SetSize(CPointF(40, 40));
    Page()->AppendItem(rect);
    m_view->SelectObject(rect, true);
    // Sends a made-up key press to the stage. The rectangle was selected beforehand, as the arrows
    // move the selection: one unit alone, ten with Shift, so (100, 100) goes to (101, 100) and
    // then (101, 110).
    const auto key = [&](int code, bool shift) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.m_shiftDown = shift;
        event.SetEventObject(Stage());
        Stage()->ProcessWindowEvent(event);
    };
    const std::string before = Bytes();
    key(WXK_RIGHT, false);
    key(WXK_DOWN, true);
    auto* g = OnlyGeometry();
    EXPECT_NEAR(g->GetCenter().x, 101, 1e-6);
    EXPECT_NEAR(g->GetCenter().y, 110, 1e-6);
    ASSERT_TRUE(Undo());
    // The first undo takes back only the downward nudge, which shows that two key presses are two
    // steps. The second brings back the bytes taken after the rectangle was put on the page.
    EXPECT_NEAR(OnlyGeometry()->GetCenter().y, 100, 1e-6);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Bytes(), before);
}

TEST_F(StageToolsTest, APencilStrokeBecomesOnePencilItemAlongTheGesture)
{
    QZ_REQUIRE_TOOL("xdotool");
    Command(NViewTool::kPencil);
    ASSERT_EQ(m_view->GetMouseMode(), NViewTool::kPencil);
    const std::string before = Bytes();
    Drag(CPointF(100, 100), CPointF(300, 180));
    ASSERT_EQ(Page()->GetItemCount(), 1);
    auto pencil = std::dynamic_pointer_cast<CZoPencilItem>(Page()->GetItem(0));
    ASSERT_TRUE(pencil);
    const auto* g = OnlyGeometry();
    const auto& points = pencil->GetListPoints();
    // The first and the last point are compared with the two ends of the gesture, so there have to
    // be at least two of them.
    ASSERT_GE(points.size(), 2u);
    // The first and the last point lie where the gesture began and ended.
    const CPointF a = Exact(CPointF(100, 100));
    const CPointF b = Exact(CPointF(300, 180));
    // Pencil points are stored as offsets from the item's centre in hundredths of a page unit.
    // With the centre at x 200, a stored -10000 stands for page x 100.
    EXPECT_NEAR(g->GetCenter().x + points.front().x / 100, a.x, 0.01);
    EXPECT_NEAR(g->GetCenter().y + points.front().y / 100, a.y, 0.01);
    EXPECT_NEAR(g->GetCenter().x + points.back().x / 100, b.x, 0.01);
    EXPECT_NEAR(g->GetCenter().y + points.back().y / 100, b.y, 0.01);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Bytes(), before);
}

TEST_F(StageToolsTest, TheEyedropperPicksThePageColourIntoTheTickedButtons)
{
    QZ_REQUIRE_TOOL("xdotool");
    auto rect = CZoRectItem::Create();
    rect->SetCenter(CPointF(200, 150));
    rect->SetSize(CPointF(100, 100));
    rect->SetSingleColor(int(0xFF1E140Au));  // opaque; red 10, green 20, blue 30
    m_view->InitNewItemLifeTime(Page(), *rect);
    ASSERT_TRUE(m_view->SubmitCommand(new NZoCommand::CNewItem(ID_ADD_RECTANGLE, Doc(), Page(), rect)));
    auto* tools = m_frame->GetDrawTool();
    ASSERT_NE(tools, nullptr);
    Command(NViewTool::kEyedropper);
    const auto tick = [&](int id, bool on) {
        auto* box = dynamic_cast<wxCheckBox*>(m_frame->FindWindow(id));
        // An ASSERT inside the lambda leaves only the lambda, so a missing box is reported while
        // the test itself goes on.
        ASSERT_NE(box, nullptr) << id;
        // SetValue sends no event, so the tick can count only if the pick reads the box itself
        // when the click comes.
        box->SetValue(on);
    };
    tick(SDrawToolSizerConstants::ID_OPT_PICK_FILL, false);
    tick(SDrawToolSizerConstants::ID_OPT_PICK_EDGE, false);
    const SColorPickerValue fillBefore = tools->GetColour(SDrawToolSizerConstants::ID_OPT_FILL_COLOR);
    Click(CPointF(200, 150));
    // The first click, with both boxes off, is the counter-check: the fill colour must not change,
    // or the later match would prove little.
    EXPECT_TRUE(tools->GetColour(SDrawToolSizerConstants::ID_OPT_FILL_COLOR) == fillBefore) << "both boxes off";
    tick(SDrawToolSizerConstants::ID_OPT_PICK_FILL, true);
    tick(SDrawToolSizerConstants::ID_OPT_PICK_EDGE, true);
    Click(CPointF(200, 150));
    // The bucket's colour is expected to follow as well, although only the fill and the edge box
    // were ticked here. The tolerance of 2 allows for small differences in the colour read from
    // the stage.
    for (int id : {SDrawToolSizerConstants::ID_OPT_FILL_COLOR, SDrawToolSizerConstants::ID_OPT_EDGE_COLOR,
                   SDrawToolSizerConstants::ID_OPT_BUCKET_COLOR}) {
        const wxColour picked = tools->GetColour(id).colour1;
        EXPECT_NEAR(picked.Red(), 10, 2) << id;
        EXPECT_NEAR(picked.Green(), 20, 2) << id;
        EXPECT_NEAR(picked.Blue(), 30, 2) << id;
    }
    EXPECT_EQ(m_view->GetMouseMode(), NViewTool::kEyedropper) << "the eyedropper stays";
}

TEST_F(StageToolsTest, TheBucketFillsExactlyTheEnclosedPixels)
{
    QZ_REQUIRE_TOOL("xdotool");
    // A red square over a larger blue one.
    const auto square = [&](double cx, double cy, double side, unsigned rgb) {
        auto rect = CZoRectItem::Create();
        rect->SetCenter(CPointF(cx, cy));
        rect->SetSize(CPointF(side, side));
        // Without an edge the squares are flat areas of one colour, so the enclosed region is
        // exactly the 60 by 60 units of the front one.
        rect->SetDouble(NPropId::kEdgeWidth, 0);
        rect->SetSingleColor(int(0xFF000000u | rgb));
        m_view->InitNewItemLifeTime(Page(), *rect);
        ASSERT_TRUE(m_view->SubmitCommand(new NZoCommand::CNewItem(ID_ADD_RECTANGLE, Doc(), Page(), rect)));
    };
    square(200, 200, 200, 0xFF0000);  // blue
    square(200, 200, 60, 0x0000FF);   // red, in front
    auto* tools = m_frame->GetDrawTool();
    ASSERT_NE(tools, nullptr);
    SColorPickerValue green;
    green.colour1 = wxColour(0, 255, 0);
    tools->SetColour(SDrawToolSizerConstants::ID_OPT_BUCKET_COLOR, green);
    Command(NViewTool::kPaintBucket);
    Click(CPointF(200, 200));
    ASSERT_EQ(Page()->GetItemCount(), 3);
    // The image is looked up by its type, so the test does not rely on where in the page's order
    // the bucket puts it.
    std::shared_ptr<CZoImageItem> image;
    for (int i = 0; i < Page()->GetItemCount() && !image; ++i)
        image = std::dynamic_pointer_cast<CZoImageItem>(Page()->GetItem(i));
    ASSERT_TRUE(image);
    const wxImage picture = image->GetImage();
    ASSERT_TRUE(picture.IsOk());
    // The red square's 60 x 60 pixels, green, and nothing of the blue one.
    EXPECT_NEAR(picture.GetWidth(), 60, 1);
    EXPECT_NEAR(picture.GetHeight(), 60, 1);
    EXPECT_EQ(picture.GetGreen(30, 30), 255);
    EXPECT_EQ(picture.GetRed(30, 30), 0);
    EXPECT_NEAR(image->GetCenter().x, 200, 1);
    EXPECT_NEAR(image->GetCenter().y, 200, 1);
    EXPECT_EQ(m_view->GetMouseMode(), NViewTool::kSelect) << "a one-shot tool";
    // Clicking where the bucket colour already is adds nothing.
    Command(NViewTool::kPaintBucket);
    // The tool fell back to selecting after the first fill, so the bucket is chosen again, and the
    // stage is redrawn to show the green that the second click must find.
    m_view->RefreshEditingView(false);
    Click(CPointF(200, 200));
    EXPECT_EQ(Page()->GetItemCount(), 3);
}

// The preview window a user opened with F5, closed as the user closes it:
// Alt+F4, a window manager's key; where none runs, as its close box would.
class CPreviewCloser : public wxTimer
{
public:
    // The preview is modal, so the code that opened it waits until it closes, while timers still
    // fire in the dialog's own event loop. Successive ticks note the dialog, wait four seconds,
    // send Alt+F4 once and, after seven seconds, end the dialog directly.
    void Notify() override
    {
        // Only a preview that is running modally counts; one that was closed but still stands in
        // the list of windows is passed over.
        CSwfViewDlg* dialog = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* preview = dynamic_cast<CSwfViewDlg*>(window); preview && preview->IsModal())
                dialog = preview;
        if (!dialog)
            return;
        if (!m_seen) {
            m_seen = true;
            m_opened = wxGetLocalTimeMillis();
            ++opened;
            return;
        }
        // The player's first frame takes a few seconds to show.
        const wxLongLong waited = wxGetLocalTimeMillis() - m_opened;
        if (waited < 4000)
            return;
        // Without a window manager the keys go to the window under the
        // pointer.
        wxUIActionSimulator sim;
        sim.MouseMove(dialog->GetScreenRect().GetPosition() + wxPoint(20, 20));
        if (!m_altF4) {
            m_altF4 = true;
            sim.Char(WXK_F4, wxMOD_ALT);
        } else if (waited > 7000) {
            // No window manager took the key: the window is ended as its
            // close box would.
            dialog->EndModal(wxID_CANCEL);
        }
    }
    // Has to be called before each preview, or the closer would take the new window for the old
    // one and send no keys. The count of opened previews is kept on purpose, as the test compares
    // it over all rounds.
    void Reset() { m_seen = m_altF4 = false; }
    int opened = 0;

private:
    bool m_seen = false;
    bool m_altF4 = false;
    wxLongLong m_opened;
};

TEST_F(StageToolsTest, AfterAPreviewTheThumbnailShowsANewShapeAndTheBucketFills)
{
    QZ_REQUIRE_TOOL("xdotool");
    QZ_REQUIRE_TOOL("import");
    Command(ID_NEW_PAGE);
    ASSERT_EQ(Doc()->GetDocRoot()->GetPageCount(), 2);
    // The enlarged window hides the page list; it is shown beside the stage.
    m_frame->ShowPageList(true);
    m_frame->Layout();
    // A library clip of a blue 40 x 30 rectangle, placed on page 1.
    const auto root = Doc()->GetDocRoot();
    // The clip's page is 40 by 30 and the inner rectangle, centred at (20, 15), has the same size,
    // so blue fills the whole frame. Any point well inside the placed clip must then show blue.
    auto clip = CZoMovieClip::Create();
    clip->SetPageSize(ZoPageSize(40, 30));
    auto clipPage = CZoPage::Create();
    clip->AppendPage(clipPage);
    root->NewPageId(clipPage);
    auto inner = CZoRectItem::Create();
    inner->SetCenter(CPointF(20, 15));
    inner->SetSize(CPointF(40, 30));
    // Red is the lowest byte here too, so 0xFFFF0000 is opaque blue.
    inner->SetSingleColor(int(0xFFFF0000u));
    inner->SetDouble(NPropId::kEdgeWidth, 0);
    clipPage->AppendItem(inner);
    root->GetLibrary()->push_back(clip);
    clip->SetDocRoot(root);
    auto placed = CZoMovieClipItem::Create();
    placed->SetMovieClip(clip);
    placed->SetCenter(CPointF(450, 300));
    placed->SetSize(CPointF(40, 30));
    m_view->InitNewItemLifeTime(Page(), *placed);
    ASSERT_TRUE(m_view->SubmitCommand(new NZoCommand::CNewItem(ID_ADD_RECTANGLE, Doc(), Page(), placed)));
    m_view->GoToPage(0, false);
    Pump(20);

    CPreviewCloser closer;
    closer.Start(200);
    for (int i = 0; i < 2; ++i) {
        closer.Reset();
        // The key goes to whatever window has the focus, so the frame is raised and the stage
        // focused before F5 is pressed; the earlier preview may have left the focus elsewhere.
        m_frame->Raise();
        Stage()->GetGLArea()->SetFocus();
        Pump(10);
        wxUIActionSimulator().Char(WXK_F5);
        const wxLongLong end = wxGetLocalTimeMillis() + 60000;
        // In round i the closer must have counted i + 1 previews. After a minute the loop gives
        // up, and the count checked below reports the failure instead of the test hanging.
        while (closer.opened <= i && wxGetLocalTimeMillis() < end)
            Pump(5);
        Pump(20);
    }
    // The timer is stopped before the rest of the test, which opens no preview and must not have
    // the pointer moved by the closer.
    closer.Stop();
    ASSERT_EQ(closer.opened, 2) << "F5 opened the preview window each time";
    for (wxWindow* window : wxTopLevelWindows)
        ASSERT_FALSE(dynamic_cast<CSwfViewDlg*>(window) && window->IsShown()) << "the preview window closed";

    // The placed clip shows its first frame on the stage.
    m_view->RefreshEditingView(true);
    const wxImage stage = StageOnScreen("after_preview_clip.png");
    ASSERT_TRUE(stage.IsOk());
    const wxPoint clipAt = ScreenOf(CPointF(450, 300));
    // The point is the clip's centre, far from its edges, so the colour is compared exactly.
    EXPECT_EQ(wxColour(stage.GetRed(clipAt.x, clipAt.y), stage.GetGreen(clipAt.x, clipAt.y),
                       stage.GetBlue(clipAt.x, clipAt.y)),
              wxColour(0, 0, 255));

    // Draw a red rectangle on page 2.
    m_view->GoToPage(1, false);
    Pump(10);
    const auto second = Doc()->GetDocRoot()->GetPage(1);
    auto* tools = m_frame->GetDrawTool();
    ASSERT_NE(tools, nullptr);
    SColorPickerValue red;
    red.colour1 = *wxRED;
    tools->SetColour(SDrawToolSizerConstants::ID_OPT_FILL_COLOR, red);
    Command(NViewTool::kRectangle);
    Drag(CPointF(100, 100), CPointF(300, 220));
    ASSERT_EQ(second->GetItemCount(), 1);

    // The page list's cell of page 2 shows it, on the screen.
    auto* pages = dynamic_cast<wxWindow*>(m_frame->GetPane(NViewPane::kPageList));
    ASSERT_NE(pages, nullptr);
    pages->Refresh();
    pages->Update();
    Pump(20);
    // Pages count from zero, so cell 1 belongs to page 2. The rectangle is in the page list's
    // client coordinates and is turned into screen pixels below.
    const wxRect cell = CPagePainter(*m_view).GetCellRect(1, wxSize());
    const wxImage screen = StageOnScreen("after_preview_thumbnail.png");
    ASSERT_TRUE(screen.IsOk());
    const wxPoint corner = pages->ClientToScreen(cell.GetTopLeft());
    int redPixels = 0;
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x) {
            const int sx = corner.x + x, sy = corner.y + y;
            // A part of the cell may lie beyond the screen. Those pixels are skipped, because
            // reading outside the image is not allowed.
            if (sx < 0 || sy < 0 || sx >= screen.GetWidth() || sy >= screen.GetHeight())
                continue;
            // The comparison adds one for each pixel that is clearly red. The loose limits let the
            // scaled-down thumbnail's slightly mixed colours count too.
            redPixels += screen.GetRed(sx, sy) > 200 && screen.GetGreen(sx, sy) < 60 && screen.GetBlue(sx, sy) < 60;
        }
    EXPECT_GT(redPixels, 20) << "the thumbnail of page 2 shows the red rectangle";

    // The bucket fills the rectangle in green.
    SColorPickerValue green;
    green.colour1 = wxColour(0, 255, 0);
    tools->SetColour(SDrawToolSizerConstants::ID_OPT_BUCKET_COLOR, green);
    Command(NViewTool::kPaintBucket);
    Click(CPointF(200, 160));
    ASSERT_EQ(second->GetItemCount(), 2) << "the fill became an item";
    std::shared_ptr<CZoImageItem> image;
    for (int i = 0; i < second->GetItemCount() && !image; ++i)
        image = std::dynamic_pointer_cast<CZoImageItem>(second->GetItem(i));
    ASSERT_TRUE(image);
    const wxImage picture = image->GetImage();
    ASSERT_TRUE(picture.IsOk());
    // The rectangle was drawn 200 by 120 units. It was given no edge width of zero, unlike the
    // squares in the other bucket test, and the tolerance here is 2 instead of 1.
    EXPECT_NEAR(picture.GetWidth(), 200, 2);
    EXPECT_NEAR(picture.GetHeight(), 120, 2);
    EXPECT_EQ(picture.GetGreen(picture.GetWidth() / 2, picture.GetHeight() / 2), 255);
    StageOnScreen("after_preview_bucket.png");
}

// A material dragged with the real pointer from the material pane onto the
// stage becomes an item where it was dropped, shown there.
TEST_F(StageToolsTest, AMaterialDraggedOntoTheStageBecomesAnItemThere)
{
    QZ_REQUIRE_TOOL("xdotool");
    // The normal window shows the material pane beside the stage.
    Command(ID_NORMAL_WINDOW);
    m_frame->Layout();
    Pump(20);
    CMaterialListView* list = m_frame->m_materialList;
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->IsShownOnScreen());
    // The list may fill some time after the pane appears, so events are pumped for up to five
    // seconds until an entry is there to be dragged.
    ASSERT_TRUE(PumpUntil([&] { return list->GetItemCount() > 0; }, 5)) << "the program's materials are listed";
    ASSERT_EQ(Page()->GetItemCount(), 0);
    wxRect cell;
    ASSERT_TRUE(list->GetItemRect(0, cell, wxLIST_RECT_ICON));
    const wxPoint from = list->ClientToScreen(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
    const CPointF drop(200, 150);
    // Worked out only after the window changed its layout, since the stage may lie elsewhere on
    // the screen than in the enlarged window.
    const wxPoint to = ScreenOf(drop);
    const auto stagePixel = [&](const wxPoint& at) {
        Stage()->GetGLArea()->Refresh();
        Stage()->GetGLArea()->Update();
        Pump(10);
        const wxString file = m_dir.Path() + "/drop.png";
        EXPECT_EQ(wxExecute("import -window root " + file, wxEXEC_SYNC | wxEXEC_NODISABLE), 0);
        const wxImage screen(file, wxBITMAP_TYPE_PNG);
        return wxColour(screen.GetRed(at.x, at.y), screen.GetGreen(at.x, at.y), screen.GetBlue(at.x, at.y));
    };
    EXPECT_EQ(stagePixel(to), *wxWHITE) << "the empty page";
    // Small steps first, so that the list starts its drag, then on to the stage.
    wxString script = wxString::Format("xdotool mousemove %d %d sleep 0.3 mousedown 1", from.x, from.y);
    // Four steps of 3 pixels come first, 12 in all, then eight equal parts of the rest. From x 100
    // to 512 the pointer goes through 103, 106, 109 and 112, then 162 and on by 50 to 512, the
    // exact target.
    for (int step = 1; step <= 12; ++step) {
        const int x = step <= 4 ? from.x + 3 * step : from.x + 12 + (to.x - from.x - 12) * (step - 4) / 8;
        const int y = step <= 4 ? from.y + 3 * step : from.y + 12 + (to.y - from.y - 12) * (step - 4) / 8;
        script += wxString::Format(" sleep 0.15 mousemove %d %d", x, y);
    }
    script += " sleep 0.4 mouseup 1";
    // The whole gesture runs in one process beside the test. A drag and drop holds the program
    // until the button is released, so the test could not send the later moves itself. A result of
    // 0 would mean that the process did not start.
    ASSERT_GT(wxExecute(script, wxEXEC_ASYNC | wxEXEC_NODISABLE), 0);
    ASSERT_TRUE(PumpUntil([&] { return Page()->GetItemCount() == 1; }, 15)) << "the drop made one item";
    Pump(50);
    const IZoGeometry* g = OnlyGeometry();
    ASSERT_NE(g, nullptr);
    const CPointF at = Exact(drop);
    const CPointF size = g->GetSize();
    // Where the item's centre goes relative to the pointer is left open: the drop point has to lie
    // within half the item's size of the centre, give or take one unit.
    EXPECT_LE(std::fabs(g->GetCenter().x - at.x), size.x / 2 + 1) << "the item covers the drop point";
    EXPECT_LE(std::fabs(g->GetCenter().y - at.y), size.y / 2 + 1) << "the item covers the drop point";
    // The same kind of probe found white here before the drop, so another colour at the item's
    // centre must come from the new item.
    EXPECT_NE(stagePixel(ScreenOf(g->GetCenter())), *wxWHITE) << "the material shows on the stage";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Page()->GetItemCount(), 0) << "one undo step";
}

}  // namespace

namespace
{

// The page point of a stored Bezier point part (0 in, 1 anchor, 2 out).
CPointF PagePointOf(const CZoItem& item, int position, int part)
{
    const auto* g = dynamic_cast<const IZoGeometry*>(&item);
    // Positions count from 1, as the tests pass them. An item without geometry or without such a
    // point gives (0, 0).
    const BezierPoint* point = item.GetBezierPoint(position);
    if (!g || !point)
        return CPointF();
    // The parts are stored in the item's own space in hundredths of a unit. They are divided by
    // 100 first and then placed on the page by the item's matrix.
    return g->GetMatrix().Transform(CPointF(point->points[part].x / 100, point->points[part].y / 100));
}

TEST_F(StageToolsTest, AClosedPenPathDrawnWithClicksAndADragBecomesOnePenItem)
{
    QZ_REQUIRE_TOOL("xdotool");
    Command(ID_ADD_PEN);
    ASSERT_EQ(m_view->GetMouseMode(), NViewTool::kPen);
    const std::string before = Bytes();
    Click(CPointF(100, 100));
    EXPECT_EQ(Stage()->GetState().hoverKind, NHoverKind::kPenPathOpen);
    Click(CPointF(300, 100));
    // A press with a drag pulls the handles of the third anchor.
    Drag(CPointF(200, 250), CPointF(260, 250));
    // Drag does not wait as Click does, and the next press must not pair with this one as a double
    // click.
    wxMilliSleep(700);
    EXPECT_EQ(Page()->GetItemCount(), 0) << "the path is open";
    // A press near the start closes the path on it.
    Click(CPointF(102, 101));
    ASSERT_EQ(Page()->GetItemCount(), 1);
    EXPECT_EQ(Stage()->GetState().hoverKind, NHoverKind::kNone);
    EXPECT_EQ(m_view->GetMouseMode(), NViewTool::kSelect);
    auto pen = std::dynamic_pointer_cast<CZoPenItem>(Page()->GetItem(0));
    ASSERT_TRUE(pen);
    // Three anchors were set, and the closing press adds a fourth point that repeats the first.
    ASSERT_EQ(pen->GetBezierPoints().size(), 4u);
    // The last anchor is expected at the start, (100, 100), and not at (102, 101) where the
    // closing click fell: the path closes on its first point.
    const CPointF anchors[4] = {Exact(CPointF(100, 100)), Exact(CPointF(300, 100)), Exact(CPointF(200, 250)),
                                Exact(CPointF(100, 100))};
    // The point kinds expected along the path: 1 at its first point, 0 at those between, 2 at its
    // last. Point k is compared with entry k - 1, as points count from 1.
    const int kinds[4] = {1, 0, 0, 2};
    for (int k = 1; k <= 4; ++k) {
        const CPointF a = PagePointOf(*pen, k, 1);
        EXPECT_NEAR(a.x, anchors[k - 1].x, 0.01) << k;
        EXPECT_NEAR(a.y, anchors[k - 1].y, 0.01) << k;
        EXPECT_EQ(pen->GetBezierPoint(k)->kind, kinds[k - 1]) << k;
    }
    // The dragged anchor: its out-handle at the release, the in-handle mirrored.
    const BezierPoint& dragged = *pen->GetBezierPoint(3);
    // The flag is false on a handle that was pulled out and true on one of a plain corner, as the
    // check of the second anchor below shows.
    EXPECT_FALSE(dragged.points[0].flag);
    EXPECT_FALSE(dragged.points[2].flag);
    const CPointF out = PagePointOf(*pen, 3, 2);
    const CPointF in = PagePointOf(*pen, 3, 0);
    const CPointF release = Exact(CPointF(260, 250));
    EXPECT_NEAR(out.x, release.x, 0.01);
    EXPECT_NEAR(out.y, release.y, 0.01);
    // The in-handle is the out-handle mirrored at the anchor: with the anchor at x 200 and the
    // release at 260 it lies at 2 * 200 - 260 = 140.
    EXPECT_NEAR(in.x, 2 * anchors[2].x - release.x, 0.01);
    EXPECT_NEAR(in.y, 2 * anchors[2].y - release.y, 0.01);
    EXPECT_TRUE(pen->GetBezierPoint(2)->points[2].flag) << "the clicked anchors are corners";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Bytes(), before);
    // The Items menu's pencil chooses its tool the same way.
    Command(ID_ADD_PENCIL);
    EXPECT_EQ(m_view->GetMouseMode(), NViewTool::kPencil);
}

TEST_F(StageToolsTest, EscapeEndsAnOpenPenPathAndASinglePressLeavesNothing)
{
    QZ_REQUIRE_TOOL("xdotool");
    Command(NViewTool::kPen);
    const std::string before = Bytes();
    Click(CPointF(100, 100));
    // One anchor makes no path, so Escape has to drop it without an item or an undo step, and the
    // pen stays chosen for the clicks that follow.
    Xdo("key Escape");
    EXPECT_EQ(Stage()->GetState().hoverKind, NHoverKind::kNone);
    EXPECT_FALSE(Stage()->GetState().dragTool);
    EXPECT_EQ(Page()->GetItemCount(), 0);
    EXPECT_EQ(m_view->GetMouseMode(), NViewTool::kPen) << "nothing made: the tool stays";
    Click(CPointF(100, 100));
    Click(CPointF(300, 200));
    Xdo("key Escape");
    ASSERT_EQ(Page()->GetItemCount(), 1);
    auto pen = std::dynamic_pointer_cast<CZoPenItem>(Page()->GetItem(0));
    ASSERT_TRUE(pen);
    // Escape keeps the two anchors already set as an open path; no closing point is added.
    ASSERT_EQ(pen->GetBezierPoints().size(), 2u);
    const CPointF end = PagePointOf(*pen, 2, 1);
    EXPECT_NEAR(end.x, Exact(CPointF(300, 200)).x, 0.01);
    EXPECT_NEAR(end.y, Exact(CPointF(300, 200)).y, 0.01);
    // An open path goes on between clicks, so its end must also give the mouse back, or other
    // windows would get no presses.
    EXPECT_FALSE(Stage()->HasCapture());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Bytes(), before);
}

TEST_F(StageToolsTest, APenPathOpenWhenThePageChangesIsFinishedOnItsOwnPage)
{
    QZ_REQUIRE_TOOL("xdotool");
    Command(ID_NEW_PAGE);
    ASSERT_EQ(Doc()->GetDocRoot()->GetPageCount(), 2);
    // The path is to begin on the first page, so the view is sent there whichever page it showed
    // after the new one was made.
    m_view->GoToPage(0, false);
    Pump();
    ASSERT_EQ(m_view->GetCurrentPageIndex(), 0);
    Command(NViewTool::kPen);
    Click(CPointF(100, 100));
    Click(CPointF(300, 200));
    ASSERT_EQ(Stage()->GetState().hoverKind, NHoverKind::kPenPathOpen);
    // Leaving the page with the path still open is what ends it. The points were set on page 0 and
    // must not turn up on the page now shown.
    m_view->GoToPage(1, false);
    Pump();
    // The path goes on its own page, and the view stays where the user went.
    EXPECT_EQ(Stage()->GetState().hoverKind, NHoverKind::kNone);
    // Adding the item to the page left behind must not pull the view back to it.
    EXPECT_EQ(m_view->GetCurrentPageIndex(), 1);
    EXPECT_EQ(Doc()->GetDocRoot()->GetPage(1)->GetItemCount(), 0);
    ASSERT_EQ(Doc()->GetDocRoot()->GetPage(0)->GetItemCount(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<CZoPenItem>(Doc()->GetDocRoot()->GetPage(0)->GetItem(0)));
    // One undo step takes the path away again.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Doc()->GetDocRoot()->GetPage(0)->GetItemCount(), 0);
}

}  // namespace

namespace
{

// Adds a ready path to the mouse helpers, for the tools that change an existing path instead of
// drawing one.
class StagePathToolsTest : public StageToolsTest
{
protected:
    // A selected pen path of three corners: (100, 150), (200, 100), (300, 150).
    std::shared_ptr<CZoPenItem> AddPath()
    {
        // The path is put on the page directly, so it leaves no undo step, and bytes taken
        // afterwards already contain it. It is selected for the path tools to work on.
        auto pen = MakeThreeCornerPath();
        Page()->AppendItem(pen);
        m_view->SelectObject(pen, true);
        Pump();
        return pen;
    }
    void Hover(const CPointF& p)
    {
        const wxPoint at = ScreenOf(p);
        // The pointer first goes one pixel to the right. If it already stood on the spot, a single
        // move would cause no motion, and the stage would not work out its hover state anew.
        Xdo(wxString::Format("mousemove %d %d", at.x + 1, at.y));
        Xdo(wxString::Format("mousemove %d %d", at.x, at.y));
    }
    std::shared_ptr<CZoPenItem> PathOnPage() { return std::dynamic_pointer_cast<CZoPenItem>(Page()->GetItem(0)); }
};

TEST_F(StagePathToolsTest, DirectSelectDragsAnAnchorInOneUndoStep)
{
    QZ_REQUIRE_TOOL("xdotool");
    AddPath();
    Command(NViewTool::kDirectSelect);
    EXPECT_EQ(Stage()->GetState().anchorMarkerLayers.size(), 3u) << "the overlay marks each anchor";
    const std::string before = Bytes();
    Hover(CPointF(200, 100));
    EXPECT_EQ(Stage()->GetState().hoverKind, NHoverKind::kOverPathPoint);
    // Anchors count from 1 here as well, so 2 is the middle corner at (200, 100).
    EXPECT_EQ(Stage()->GetState().hoverIndex, 2);
    Drag(CPointF(200, 100), CPointF(220, 60));
    auto pen = PathOnPage();
    ASSERT_TRUE(pen);
    const CPointF moved = PagePointOf(*pen, 2, 1);
    EXPECT_NEAR(moved.x, Exact(CPointF(220, 60)).x, 0.01);
    EXPECT_NEAR(moved.y, Exact(CPointF(220, 60)).y, 0.01);
    // The points are stored relative to the item, so reshaping it could shift the untouched
    // anchors on the page. They must still be at x 100 and y 150.
    EXPECT_NEAR(PagePointOf(*pen, 1, 1).x, 100, 0.01) << "the other anchors stay";
    EXPECT_NEAR(PagePointOf(*pen, 3, 1).y, 150, 0.01);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Bytes(), before);
}

TEST_F(StagePathToolsTest, ConvertAnchorGivesTheAnchorMirroredHandles)
{
    QZ_REQUIRE_TOOL("xdotool");
    AddPath();
    Command(NViewTool::kConvertAnchorPoint);
    const std::string before = Bytes();
    Hover(CPointF(200, 100));
    Drag(CPointF(200, 100), CPointF(160, 100));
    auto pen = PathOnPage();
    ASSERT_TRUE(pen);
    const BezierPoint& p = *pen->GetBezierPoint(2);
    EXPECT_FALSE(p.points[0].flag || p.points[2].flag);
    const CPointF a = PagePointOf(*pen, 2, 1);
    // With this tool the in-handle follows the pointer, while the pen pulls the out-handle. From
    // the anchor at x 200 the drag to 160 puts the out-handle at 2 * 200 - 160 = 240.
    EXPECT_NEAR(PagePointOf(*pen, 2, 0).x, Exact(CPointF(160, 100)).x, 0.01);
    EXPECT_NEAR(PagePointOf(*pen, 2, 2).x, 2 * a.x - Exact(CPointF(160, 100)).x, 0.01);
    // A click on the anchor with Direct Select shows its handles; dragging the
    // out-handle turns the in-handle opposite it at its own length.
    Command(NViewTool::kDirectSelect);
    // The drag pressed at the anchor: a click there must not make a double click.
    wxMilliSleep(700);
    Hover(a);
    Click(a);
    ASSERT_FALSE(Stage()->GetState().controlPointAbsent[1]);
    ASSERT_FALSE(Stage()->GetState().controlPointAbsent[2]);
    const CPointF out = PagePointOf(*pen, 2, 2);
    // The length, 40 units here, is taken before the drag, to show afterwards that the in-handle
    // only turned.
    const double inLength = std::hypot(PagePointOf(*pen, 2, 0).x - a.x, PagePointOf(*pen, 2, 0).y - a.y);
    Hover(out);
    EXPECT_EQ(Stage()->GetState().controlPointIndex, 3);
    // The out-handle goes from 40 units right of the anchor to 30 below it. The in-handle must
    // then point straight up but stay 40 long, so a plain mirror image, 30 long, would fail.
    Drag(out, CPointF(a.x, a.y + 30));
    pen = PathOnPage();
    const CPointF in = PagePointOf(*pen, 2, 0);
    EXPECT_NEAR(PagePointOf(*pen, 2, 2).y - a.y, Exact(CPointF(a.x, a.y + 30)).y - a.y, 0.02);
    EXPECT_NEAR(std::hypot(in.x - a.x, in.y - a.y), inLength, 0.05);
    EXPECT_LT(in.y, a.y) << "opposite the dragged handle";
    // Two undos, one for the handle and one for the conversion; the click that showed the handles
    // changed nothing in the document.
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Bytes(), before);
}

TEST_F(StagePathToolsTest, ThePenInsertsOnASegmentAndDeletesAnAnchor)
{
    QZ_REQUIRE_TOOL("xdotool");
    AddPath();
    Command(NViewTool::kPen);
    const std::string before = Bytes();
    // The middle of the segment from (200, 100) to (300, 150), far enough from both anchors for
    // the pen to offer an insertion.
    Hover(CPointF(250, 125));
    EXPECT_EQ(Stage()->GetState().hoverKind, NHoverKind::kPenOverSegment);
    Click(CPointF(250, 125));
    ASSERT_EQ(PathOnPage()->GetBezierPoints().size(), 4u);
    // The new anchor takes position 3 and the old third one moves to 4. It lies on the path, not
    // necessarily at the pointer's exact point, so the tolerance is wider than elsewhere.
    EXPECT_NEAR(PagePointOf(*PathOnPage(), 3, 1).x, Exact(CPointF(250, 125)).x, 0.6);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Bytes(), before);
    // The path is fetched and selected anew after the undo, so that the pen has a current item to
    // work on.
    m_view->SelectObject(PathOnPage(), true);
    Pump();
    Hover(CPointF(300, 150));
    EXPECT_EQ(Stage()->GetState().hoverKind, NHoverKind::kPenOverAnchor);
    Click(CPointF(300, 150));
    ASSERT_EQ(PathOnPage()->GetBezierPoints().size(), 2u);
    // The middle corner has become the last point, so its kind must change from 0 to 2, or the
    // path would have no marked end.
    EXPECT_EQ(PathOnPage()->GetBezierPoint(2)->kind, 2) << "the new end reads as an end";
    // Removing an end changes the extent of the path, and the points are stored relative to the
    // item. The first anchor still at page x 100 shows that the rest did not shift.
    EXPECT_NEAR(PagePointOf(*PathOnPage(), 1, 1).x, 100, 0.01) << "the path stays in place";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Bytes(), before);
}

}  // namespace
