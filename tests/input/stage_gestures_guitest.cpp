// The stage's gestures under the real mouse and keys: double clicks, the
// hover highlights, Shift during a move, the box handles, the feedback of a
// dragged path point, the copy drag with Ctrl and the arrow keys after a
// click.
#include "RealDialogsTest.h"

#include "view/ViewOptions.h"
#include "foundation/base/CommandIds.h"
#include "stage/Glyphs.h"
#include "panes/PropertyCanvas.h"
#include "stage/StageSelection.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include "foundation/widgets/ControlsColourButton.h"
#include "foundation/widgets/SpinCtrl.h"

#include <array>
#include <functional>

using namespace input_test;

namespace
{

using TCorners = std::array<CPointF, 4>;

// Where the item's box corners stand on the page: top-left, top-right,
// bottom-right, bottom-left of its own box.
TCorners CornersOf(const CZoObjTypes::CZoObjPtr& object)
{
    const auto* geometry = dynamic_cast<const IZoGeometry*>(object.get());
    EXPECT_NE(geometry, nullptr);
    if (!geometry)
        return {};
    const auto size = geometry->GetOriginalSize();
    const double w = size.x / 2;
    const double h = size.y / 2;
    const auto m = geometry->GetMatrix();
    return {m.Transform(CPointF(-w, -h)), m.Transform(CPointF(w, -h)), m.Transform(CPointF(w, h)),
            m.Transform(CPointF(-w, h))};
}

void ExpectCorners(const TCorners& got, const TCorners& want, double tolerance = 1.0)
{
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, tolerance) << "corner " << i;
        EXPECT_NEAR(got[i].y, want[i].y, tolerance) << "corner " << i;
    }
}

bool SameColour(const wxZO3DColor* c, const wxZO3DColor& want)
{
    return c && c->GetRed() == want.GetRed() && c->GetGreen() == want.GetGreen() && c->GetBlue() == want.GetBlue() &&
           c->GetAlpha() == want.GetAlpha();
}

// A pixel of the path's green within two pixels of the screen point.
bool GreenNear(const wxImage& screen, const wxPoint& at)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int x = at.x + dx;
            const int y = at.y + dy;
            if (x < 0 || y < 0 || x >= screen.GetWidth() || y >= screen.GetHeight())
                continue;
            const int r = screen.GetRed(x, y);
            const int g = screen.GetGreen(x, y);
            const int b = screen.GetBlue(x, y);
            if (g > 180 && g - r > 60 && g - b > 60)
                return true;
        }
    return false;
}

class StageGestureTest : public CRealDialogsInputTest
{
protected:
    // The number of steps that Undo can take back.
    size_t Steps()
    {
        size_t n = 0;
        for (const wxObject* command : Commands()->GetCommands()) {
            if (!Commands()->GetCurrentCommand())
                break;
            ++n;
            if (command == Commands()->GetCurrentCommand())
                break;
        }
        return n;
    }
    void Refresh()
    {
        m_view->RefreshEditingView(false);
        Pump(10);
    }
    // The next press must not make a double click with the last one.
    void WaitOutDoubleClick()
    {
        wxMilliSleep(600);
        Pump();
    }
    template <class T>
    std::shared_ptr<T> AddItem(const std::shared_ptr<T>& item, int command)
    {
        m_view->InitNewItemLifeTime(Page(), *item);
        EXPECT_TRUE(m_view->SubmitCommand(new NZoCommand::CNewItem(command, Doc(), Page(), item)));
        Refresh();
        return item;
    }
    // Letters of the default style, or of the face, size and colour given.
    std::shared_ptr<CZoTextItem> AddText(const wxString& letters, const CPointF& centre,
                                         std::function<void(CZoLetter&)> style = {})
    {
        auto text = CZoTextItem::Create();
        for (const wxUniChar c : letters) {
            auto letter = CZoLetter::Create();
            letter->SetInt(NPropId::kLetterCode, int(c.GetValue()));
            if (style)
                style(*letter);
            text->AppendLetter(letter);
        }
        text->SetOriginalSize({90, 30});
        text->SetSize({90, 30});
        text->SetCenter(centre);
        return AddItem(text, ID_ADD_TEXT);
    }
    std::shared_ptr<CZoPenItem> AddPath()
    {
        return AddItem(stage_test::MakeThreeCornerPath(), ID_ADD_PEN);
    }
    // With a point tool, one click on the path shows its anchors.
    void ShowAnchorsOf(int tool, const CPointF& onPath)
    {
        SelectObjects(*m_view, {});
        Command(tool);
        Refresh();
        MoveTo(ScreenOf(onPath));
        m_sim.MouseClick();
        Pump(10);
        WaitOutDoubleClick();
    }
    // The pointer onto a path point as a person brings it there: from
    // beside it, so that the hover notes the point under it.
    void HoverOnto(const CPointF& point)
    {
        MoveTo(ScreenOf(point) + wxPoint(3, 0));
        MoveTo(ScreenOf(point));
    }

};

// A double click on a text opens the text dialog on it; what is typed there
// replaces the text in one undo step.
TEST_F(StageGestureTest, DoubleClickOnATextEditsIt)
{
    const auto text = AddText("Ab", CPointF(200, 150));
    SelectObjects(*m_view, {});
    Refresh();
    const size_t steps = Steps();
    wxString shown;
    bool typed = false;
    wxTimer poll;
    WhenTextDialogShows(poll, [&](CTextDialogBase2* dialog) {
        shown = dialog->GetField()->GetValue();
        typed = TypeAndPressOk(*dialog, "c");
    });
    MoveTo(ScreenOf(CPointF(200, 150)));
    m_sim.MouseDblClick();
    ASSERT_TRUE(PumpUntil([&] { return Steps() == steps + 1; }, 10)) << "no edit reached the document";
    poll.Stop();
    EXPECT_EQ(shown, "Ab") << "the dialog showed the clicked text";
    EXPECT_TRUE(typed);
    ASSERT_EQ(Page()->GetItemCount(), 1);
    const auto edited = std::dynamic_pointer_cast<CZoTextItem>(Page()->GetItem(0));
    ASSERT_TRUE(edited);
    EXPECT_NE(edited, text) << "the edit replaced the item";
    EXPECT_EQ(edited->GetLetterCount(), 3);
    ASSERT_TRUE(Commands()->Undo());
    EXPECT_EQ(Page()->GetItem(0), text);
}

// The text dialog opens showing the style of the text's first letter: its
// face, size and colour.
TEST_F(StageGestureTest, TheEditTextDialogOpensWithTheTextsStyle)
{
    constexpr int kFortyPixels = 40;
    constexpr std::uint32_t kRed = 0xFF0000FFu;
    AddText("Red", CPointF(200, 150), [](CZoLetter& letter) {
        letter.SetString(NPropId::kLetterFont, "Liberation Serif");
        letter.SetInt(NPropId::kLetterSize, kFortyPixels);
        letter.SetInt(NPropId::kLetterColor, int(kRed));
    });
    SelectObjects(*m_view, {});
    Refresh();
    wxString face;
    int points = 0;
    wxColour colour;
    bool looked = false;
    wxTimer poll;
    WhenTextDialogShows(poll, [&](CTextDialogBase2* dialog) {
        Pump(10);
        face = dialog->GetFontList()->GetValue();
        points = dialog->GetSizeField()->GetValue();
        colour = dialog->GetColourButton()->GetColour1();
        looked = true;
        SaveScreen("edit_text_style.png");
        auto* cancel = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL));
        ASSERT_NE(cancel, nullptr);
        MoveTo(cancel->GetScreenRect().GetPosition() + cancel->GetSize() / 2);
        m_sim.MouseClick();
    });
    MoveTo(ScreenOf(CPointF(200, 150)));
    m_sim.MouseDblClick();
    ASSERT_TRUE(PumpUntil([&] { return looked && !ShownTextDialog(); }, 10)) << "the dialog did not open and close";
    EXPECT_EQ(face, "Liberation Serif");
    EXPECT_EQ(points, zowx::LetterSizeToPoints(kFortyPixels));
    EXPECT_EQ(colour, wxColour(255, 0, 0));
}

// A double click on the empty stage centres the view on the clicked point,
// and opens nothing.
// A click on an item gives the stage the keyboard, and every press of an
// arrow key then moves the item one step, however often the property pane
// builds its rows anew for the moved item.
TEST_F(StageGestureTest, TenArrowPressesAfterAClickMoveTheItemTenSteps)
{
    struct
    {
        const char* name;
        std::function<CZoObjTypes::CZoObjPtr()> add;
    } const cases[] = {
        {"rectangle", [this] { return AddRect(CPointF(200, 150), CPointF(120, 80)); }},
        {"text", [this] { return AddText("Ab", CPointF(200, 150)); }},
    };
    // The usual layout, the property pane beside the stage.
    for (const int panes : {ID_PANEL_MATERIAL, ID_PANEL_TIMELINE, ID_PANEL_PAGE, ID_PANEL_PROPERTY_LIBRARY})
        m_frame->ShowPanes(panes, true, true);
    m_frame->Layout();
    Pump(20);
    ASSERT_TRUE(m_frame->m_propertyCanvas && m_frame->m_propertyCanvas->IsShownOnScreen());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        while (Page()->GetItemCount() > 0)
            Page()->RemoveItem(0);
        c.add();
        SelectObjects(*m_view, {});
        Refresh();
        WaitOutDoubleClick();
        MoveTo(ScreenOf(CPointF(200, 150)));
        m_sim.MouseClick();
        ASSERT_TRUE(PumpUntil([&] { return GetStageSelection(*m_view).size() == 1; }, 2));
        Pump(10);
        const size_t steps = Steps();
        for (int i = 1; i <= 10; ++i) {
            m_sim.Char(WXK_RIGHT);
            PumpUntil([&] { return Steps() == steps + size_t(i); }, 1);
            Pump(3);
        }
        const auto* item = dynamic_cast<const CZoGeometryItem*>(Page()->GetItem(0).get());
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(item->GetCenter().x, 210, 1e-6) << "ten steps to the right";
        EXPECT_NEAR(item->GetCenter().y, 150, 1e-6);
        EXPECT_EQ(Steps(), steps + 10);
        wxWindow* focus = wxWindow::FindFocus();
        EXPECT_TRUE(focus && (focus == Stage() || Stage()->IsDescendant(focus))) << "the stage keeps the keyboard";
    }
}

TEST_F(StageGestureTest, DoubleClickOnTheEmptyStageCentresTheViewThere)
{
    AddRect(CPointF(500, 400), CPointF(40, 40));
    Command(ID_ZOOM_2X);
    const auto area = Stage()->GetVisibleRect();
    Stage()->SetScrollPosition(float(250 - area.origin.x), float(200 - area.origin.y), true);
    Pump(10);
    const auto before = Stage()->CentreOffsetToPage(0, 0);
    ASSERT_NEAR(before.first, 250, 1.0);
    ASSERT_NEAR(before.second, 200, 1.0);
    const size_t steps = Steps();
    const CPointF target(310, 160);
    MoveTo(ScreenOf(target));
    m_sim.MouseDblClick();
    Pump(20);
    const auto after = Stage()->CentreOffsetToPage(0, 0);
    EXPECT_NEAR(after.first, target.x, 1.0);
    EXPECT_NEAR(after.second, target.y, 1.0);
    EXPECT_EQ(ShownTextDialog(), nullptr);
    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(GetStageSelection(*m_view).empty());
}

// What a press would grab lights up under the pointer and goes dark again
// when the pointer leaves it: a box handle with the Select tool, an anchor of
// the path with Direct Select.
TEST_F(StageGestureTest, TheHoverHighlightsWhatThePointerIsOnAndGoes)
{
    const auto rect = AddRect(CPointF(200, 300), CPointF(120, 80));
    AddPath();
    auto& state = Stage()->GetState();
    const auto colourOf = [this](const TKeeperPtr& layer, const wxZO3DColor& want) {
        int count = 0;
        if (layer)
            for (wxZO3DModel* model : layer->GetModels())
                count += SameColour(Stage()->GetModelColour(model), want);
        return count;
    };

    // The handles of the selected rectangle with the Select tool.
    SelectOnlyObject(*m_view, rect);
    Refresh();
    ASSERT_TRUE(state.handlesValid);
    const CPointF corner(260, 340);
    ASSERT_NEAR(state.handles[4].x, corner.x, 0.5) << "handle 4 is drawn at the bottom-right corner";
    ASSERT_NEAR(state.handles[4].y, corner.y, 0.5);
    MoveTo(ScreenOf(CPointF(corner.x + 20, corner.y + 20)));
    MoveTo(ScreenOf(corner));
    Pump(10);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(colourOf(state.handleLayers[i], NGlyphColour::kHoverGrey) > 0, i == 4) << "handle " << i;
    StageOnScreen("hover_handle.png");
    MoveTo(ScreenOf(CPointF(corner.x + 20, corner.y + 20)));
    Pump(10);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(colourOf(state.handleLayers[i], NGlyphColour::kHoverGrey), 0) << "handle " << i;
    EXPECT_GT(colourOf(state.handleLayers[4], NGlyphColour::kBlack), 0);

    // The anchors of the path with Direct Select.
    ShowAnchorsOf(NViewTool::kDirectSelect, CPointF(150, 125));
    ASSERT_EQ(state.anchorMarkerLayers.size(), 3u);
    HoverOnto(CPointF(200, 100));
    Pump(10);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(colourOf(state.anchorMarkerLayers[i], NGlyphColour::kHoverGreen) > 0, i == 1) << "anchor " << i;
    StageOnScreen("hover_anchor.png");
    MoveTo(ScreenOf(CPointF(200, 60)));
    Pump(10);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(colourOf(state.anchorMarkerLayers[i], NGlyphColour::kHoverGreen), 0) << "anchor " << i;
    EXPECT_GT(colourOf(state.anchorMarkerLayers[1], NGlyphColour::kGreen), 0);
}

// Shift held during a move drag keeps the move horizontal, vertical or
// diagonal, whether it went down before the press or during the drag.
TEST_F(StageGestureTest, ShiftDuringAMoveKeepsItToStepsOf45Degrees)
{
    const auto rect = AddRect(CPointF(200, 200), CPointF(60, 60));
    struct SCase
    {
        wxPoint drag;
        bool shift;
        bool shiftFirst;
        CPointF moved;
    };
    for (const SCase& c : {SCase{{100, 30}, true, false, {100, 0}}, SCase{{100, 80}, true, false, {100, 100}},
                           SCase{{-20, 90}, true, false, {0, 90}}, SCase{{100, 30}, true, true, {100, 0}},
                           SCase{{100, 30}, false, false, {100, 30}}}) {
        SCOPED_TRACE(testing::Message() << c.drag.x << ", " << c.drag.y << (c.shift ? " with Shift" : "")
                                        << (c.shiftFirst ? " held first" : ""));
        auto item = Page()->GetItem(0);
        SelectOnlyObject(*m_view, item);
        Refresh();
        const CPointF start = std::dynamic_pointer_cast<CZoRectItem>(item)->GetCenter();
        const size_t steps = Steps();
        const wxPoint from = ScreenOf(start);
        MoveTo(from);
        if (c.shiftFirst)
            m_sim.KeyDown(WXK_SHIFT);
        Press();
        MoveTo(from + c.drag / 4);
        if (c.shift && !c.shiftFirst)
            m_sim.KeyDown(WXK_SHIFT);
        Pump(10);
        for (int i = 2; i <= 4; ++i)
            MoveTo(from + c.drag * i / 4);
        Release();
        if (c.shift)
            m_sim.KeyUp(WXK_SHIFT);
        Pump(10);
        WaitOutDoubleClick();
        ASSERT_EQ(Page()->GetItemCount(), 1);
        const auto moved = std::dynamic_pointer_cast<CZoRectItem>(Page()->GetItem(0));
        ASSERT_TRUE(moved);
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_NEAR(moved->GetCenter().x - start.x, c.moved.x, 1.0);
        EXPECT_NEAR(moved->GetCenter().y - start.y, c.moved.y, 1.0);
        ASSERT_TRUE(Commands()->Undo());
    }
    EXPECT_EQ(Page()->GetItem(0), rect);
}

// A corner handle scales about the opposite corner, the handles of the right
// and bottom sides stretch, those of the top and left sides shear; each drag
// is one undo step.
TEST_F(StageGestureTest, TheBoxHandlesScaleStretchAndShear)
{
    const auto rect = AddRect(CPointF(200, 150), CPointF(120, 80));
    const TCorners start = CornersOf(rect);
    ExpectCorners(start, {CPointF(140, 110), CPointF(260, 110), CPointF(260, 190), CPointF(140, 190)});
    struct SCase
    {
        const char* name;
        int handle;
        CPointF at;
        wxPoint drag;
        TCorners after;
    };
    const SCase cases[] = {
        {"scale from the bottom-right corner", 4, {260, 190}, {60, 40},
         {CPointF(140, 110), CPointF(320, 110), CPointF(320, 230), CPointF(140, 230)}},
        {"stretch from the right side", 3, {260, 150}, {60, 25},
         {CPointF(140, 110), CPointF(320, 110), CPointF(320, 190), CPointF(140, 190)}},
        {"stretch from the bottom side", 5, {200, 190}, {30, -40},
         {CPointF(140, 110), CPointF(260, 110), CPointF(260, 150), CPointF(140, 150)}},
        {"shear from the top side", 1, {200, 110}, {40, 0},
         {CPointF(180, 110), CPointF(300, 110), CPointF(260, 190), CPointF(140, 190)}},
        {"shear from the left side", 7, {140, 150}, {0, 30},
         {CPointF(140, 140), CPointF(260, 110), CPointF(260, 190), CPointF(140, 220)}},
    };
    auto& state = Stage()->GetState();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        SelectOnlyObject(*m_view, Page()->GetItem(0));
        Refresh();
        ASSERT_TRUE(state.handlesValid);
        ASSERT_NEAR(state.handles[c.handle].x, c.at.x, 0.5) << "the handle is drawn there";
        ASSERT_NEAR(state.handles[c.handle].y, c.at.y, 0.5);
        const size_t steps = Steps();
        Drag(ScreenOf(c.at), ScreenOf(c.at) + c.drag);
        ASSERT_EQ(Page()->GetItemCount(), 1);
        EXPECT_EQ(Steps(), steps + 1);
        ExpectCorners(CornersOf(Page()->GetItem(0)), c.after);
        ASSERT_TRUE(Commands()->Undo());
        ExpectCorners(CornersOf(Page()->GetItem(0)), start, 1e-6);
    }
}

// While a path point is dragged the stage draws the path's neighbourhood as
// it would be with the point at the pointer: with Direct Select the two
// segments meet at the pointer; with Convert Anchor Point the anchor stays
// and the handle at the pointer has its mirror through the anchor.
TEST_F(StageGestureTest, ADraggedPathPointShowsTheReshapedPathUnderThePointer)
{
    AddPath();
    struct SCase
    {
        const char* name;
        int tool;
        CPointF to;
        std::vector<CPointF> green;
        std::vector<CPointF> notGreen;
    };
    // The middle anchor (200, 100) between (100, 150) and (300, 150).
    const SCase cases[] = {
        {"Direct Select, the anchor", NViewTool::kDirectSelect, {220, 60},
         {{160, 105}, {260, 105}, {220, 60}}, {}},
        {"Convert Anchor Point, the handles", NViewTool::kConvertAnchorPoint, {240, 100},
         {{240, 100}, {160, 100}, {220, 100}}, {{200, 60}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowAnchorsOf(c.tool, CPointF(150, 125));
        ASSERT_EQ(Stage()->GetState().anchorMarkerLayers.size(), 3u);
        const wxImage still = StageOnScreen("path_before_drag.png");
        for (const CPointF& p : c.green)
            ASSERT_FALSE(GreenNear(still, ScreenOf(p))) << "green at " << p.x << ", " << p.y << " before the drag";
        const CPointF anchor(200, 100);
        HoverOnto(anchor);
        Press();
        for (int i = 1; i <= 4; ++i)
            MoveTo(ScreenOf(CPointF(anchor.x + (c.to.x - anchor.x) * i / 4, anchor.y + (c.to.y - anchor.y) * i / 4)));
        Pump(10);
        const wxImage dragged =
            StageOnScreen(c.tool == NViewTool::kDirectSelect ? "drag_anchor.png" : "drag_convert.png");
        for (const CPointF& p : c.green)
            EXPECT_TRUE(GreenNear(dragged, ScreenOf(p))) << "no feedback at " << p.x << ", " << p.y;
        for (const CPointF& p : c.notGreen)
            EXPECT_FALSE(GreenNear(dragged, ScreenOf(p))) << "green at " << p.x << ", " << p.y;
        Release();
        WaitOutDoubleClick();
        ASSERT_TRUE(Commands()->Undo());
        Refresh();
    }
}

// Ctrl held when a move drag ends copies the items by the drag; a second
// video on the page is refused with a message, and nothing is added.
TEST_F(StageGestureTest, ACopyDragWithCtrlRefusesASecondVideo)
{
    auto video = CZoVideoItem::Create();
    video->SetOriginalSize({80, 60});
    video->SetSize({80, 60});
    video->SetCenter(CPointF(150, 150));
    AddItem(video, ID_ADD_VIDEO);
    const auto rect = AddRect(CPointF(350, 150), CPointF(80, 60));
    struct SCase
    {
        CZoObjTypes::CZoObjPtr item;
        CPointF at;
        int added;
        bool refused;
    };
    for (const SCase& c : {SCase{rect, {350, 150}, 1, false}, SCase{video, {150, 150}, 0, true}}) {
        SCOPED_TRACE(c.refused ? "the video" : "the rectangle");
        SelectOnlyObject(*m_view, c.item);
        Refresh();
        const int count = Page()->GetItemCount();
        const size_t steps = Steps();
        CMessageCloser closer;
        const wxPoint from = ScreenOf(c.at);
        MoveTo(from);
        Press();
        MoveTo(from + wxPoint(30, 60));
        m_sim.KeyDown(WXK_CONTROL);
        Pump(10);
        MoveTo(from + wxPoint(60, 120));
        bool ctrlUp = false;
        const auto letCtrlGo = [&] {
            if (!ctrlUp)
                m_sim.KeyUp(WXK_CONTROL);
            ctrlUp = true;
        };
        closer.BeforeClosing(letCtrlGo);
        Release();
        letCtrlGo();
        Pump(10);
        if (c.refused) {
            ASSERT_TRUE(PumpUntil([&] { return closer.Texts().size() == 1 && !closer.Open(); }, 5))
                << "the refusal was shown and closed";
        }
        Pump(10);
        WaitOutDoubleClick();
        EXPECT_EQ(Page()->GetItemCount(), count + c.added);
        EXPECT_EQ(Steps(), steps + size_t(c.added));
        if (c.refused)
            EXPECT_EQ(closer.Texts().front(), "Cannot place multiple videos on a single page.");
        else
            EXPECT_TRUE(closer.Texts().empty());
        if (c.added) {
            std::shared_ptr<IZoGeometry> copy;
            for (int i = 0; i < Page()->GetItemCount(); ++i)
                if (Page()->GetItem(i) != rect && Page()->GetItem(i) != video)
                    copy = std::dynamic_pointer_cast<IZoGeometry>(Page()->GetItem(i));
            ASSERT_TRUE(copy);
            EXPECT_NEAR(copy->GetCenter().x, c.at.x + 60, 1.0) << "the copy stands where the drag ended";
            EXPECT_NEAR(copy->GetCenter().y, c.at.y + 120, 1.0);
        }
        EXPECT_EQ(std::dynamic_pointer_cast<IZoGeometry>(c.item)->GetCenter().x, c.at.x) << "the original stays";
        EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    }
}

}  // namespace
