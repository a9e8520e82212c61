// The stage and the timeline under the real mouse: the context menus open
// where the user right-clicks, with the commands the menu bar would enable,
// and their commands act; an item is moved by dragging it, selected or not.
#include "InputTestSupport.h"

#include "view/MainViewPanel.h"

#include "view/DrawToolSizer.h"
#include "view/ViewOptions.h"
#include "foundation/base/CommandIds.h"
#include "panes/ListCanvas.h"
#include "panes/TimelineScene.h"
#include "stage/StageSelection.h"

using namespace input_test;

namespace
{

using StageMouseTest = CRealInputTest;

TEST_F(StageMouseTest, RightClickOnAnItemOpensTheRowMenuWhoseDeleteIsUndone)
{
    const auto rect = AddRect(CPointF(200, 150), CPointF(120, 80));
    SelectObjects(*m_view, {});
    ASSERT_EQ(Page()->GetItemCount(), 1);
    {
        CPopupDriver menu(Stage(), wxID_DELETE, "stage_row_menu.png");
        RightClick(ScreenOf(CPointF(200, 150)), menu);
        ASSERT_TRUE(menu.Opened()) << "no menu opened on the right click";
        // The row menu: the item has a geometry.
        EXPECT_TRUE(menu.Has(ID_GROUP));
        EXPECT_TRUE(menu.IsEnabled(wxID_DELETE));
        EXPECT_TRUE(menu.IsEnabled(wxID_COPY));
        EXPECT_FALSE(menu.IsEnabled(ID_UNGROUP)) << "no group is selected";
    }
    EXPECT_EQ(Page()->GetItemCount(), 0) << "the menu's delete removed the right-clicked item";
    // Ctrl+Z typed on the stage brings it back.
    MoveTo(ScreenOf(CPointF(400, 300)));
    m_sim.Char('z', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return Page()->GetItemCount() == 1; }, 3));
    EXPECT_EQ(Page()->GetItem(0), rect);
}

TEST_F(StageMouseTest, RightClickOnEmptyStageClearsTheSelectionAndOpensTheStageMenu)
{
    const auto rect = AddRect(CPointF(200, 150), CPointF(120, 80));
    SelectOnlyObject(*m_view, rect);
    CPopupDriver menu(Stage(), wxID_ANY, "stage_menu.png");
    RightClick(ScreenOf(CPointF(450, 350)), menu);
    ASSERT_TRUE(menu.Opened()) << "no menu opened on the right click";
    EXPECT_TRUE(GetStageSelection(*m_view).empty());
    // The stage menu, with its grid commands.
    EXPECT_TRUE(menu.Has(ID_SHOW_GRID));
    EXPECT_TRUE(menu.Has(ID_PAGE_ACTION));
    EXPECT_FALSE(menu.IsEnabled(wxID_DELETE)) << "nothing is selected";
    EXPECT_TRUE(menu.IsEnabled(wxID_SELECTALL));
}

TEST_F(StageMouseTest, RightClickInsideTheSelectionKeepsIt)
{
    const auto a = AddRect(CPointF(150, 150), CPointF(80, 80));
    const auto b = AddRect(CPointF(300, 150), CPointF(80, 80));
    SelectObjects(*m_view, {a, b});
    m_view->RefreshEditingView(false);
    Pump(10);
    CPopupDriver menu(Stage(), wxID_ANY);
    // Between the two items, inside the frame around both.
    RightClick(ScreenOf(CPointF(225, 150)), menu);
    ASSERT_TRUE(menu.Opened());
    EXPECT_EQ(GetStageSelection(*m_view).size(), 2u);
    EXPECT_TRUE(menu.Has(ID_GROUP)) << "both have geometry: the row menu";
    EXPECT_TRUE(menu.IsEnabled(ID_GROUP));
}

TEST_F(StageMouseTest, RightClickOnATimelineRowOpensTheRowMenu)
{
    // The normal window shows the timeline under the stage.
    Command(ID_NORMAL_WINDOW);
    m_frame->Layout();
    const auto rect = AddRect(CPointF(200, 150), CPointF(120, 80));
    SelectObjects(*m_view, {});
    ASSERT_TRUE(PumpUntil([&] { return Timeline()->IsShownOnScreen(); }));
    Timeline()->RebuildModels();
    Pump(10);
    const std::optional<wxPoint> bar = TimelinePointOf(rect, NTimelinePart::kBody);
    ASSERT_TRUE(bar) << "the row's bar is on show";
    CPopupDriver menu(Timeline(), wxID_ANY, "timeline_row_menu.png");
    RightClick(Timeline()->GetGLArea()->ClientToScreen(*bar), menu);
    ASSERT_TRUE(menu.Opened()) << "no menu opened on the right click";
    EXPECT_TRUE(menu.Has(ID_GROUP));
    EXPECT_TRUE(menu.IsEnabled(wxID_DELETE));
    EXPECT_EQ(GetStageSelection(*m_view), std::vector<CZoObjTypes::CZoObjPtr>{rect});
    // Below the rows: the selection clears and the background menu opens.
    CPopupDriver background(Timeline(), wxID_ANY);
    wxWindow* rows = Timeline()->GetGLArea();
    const wxSize size = rows->GetClientSize();
    RightClick(rows->ClientToScreen(wxPoint(size.GetWidth() / 2, size.GetHeight() - 10)), background);
    ASSERT_TRUE(background.Opened());
    EXPECT_TRUE(background.Has(ID_TIMELINE_ZOOM_IN));
    EXPECT_FALSE(background.Has(ID_GROUP));
}

TEST_F(StageMouseTest, DraggingAnUnselectedItemMovesItInOneUndoStep)
{
    const auto rect = AddRect(CPointF(200, 150), CPointF(120, 80));
    SelectObjects(*m_view, {});
    m_view->RefreshEditingView(false);
    Pump(10);
    const size_t steps = Commands()->GetCommands().GetCount();
    const wxPoint from = ScreenOf(CPointF(200, 150));
    Drag(from, from + wxPoint(100, 0));
    ASSERT_EQ(Page()->GetItemCount(), 1);
    const auto moved = std::dynamic_pointer_cast<CZoRectItem>(Page()->GetItem(0));
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->GetCenter().x, 300, 1.0) << "moved by the 100 pixels at 100 %";
    EXPECT_NEAR(moved->GetCenter().y, 150, 1.0);
    EXPECT_EQ(GetStageSelection(*m_view), std::vector<CZoObjTypes::CZoObjPtr>{moved});
    EXPECT_EQ(Commands()->GetCommands().GetCount(), steps + 1);
    ASSERT_TRUE(Commands()->Undo());
    const auto back = std::dynamic_pointer_cast<CZoRectItem>(Page()->GetItem(0));
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->GetCenter().x, rect->GetCenter().x, 1e-6);
    EXPECT_NEAR(back->GetCenter().x, 200, 1e-6);
}

// The page list and the library select the right-clicked entry at the press,
// so that their menus open on it.
TEST_F(StageMouseTest, RightClickOnAListEntrySelectsItBeforeItsMenuOpens)
{
    Command(ID_NORMAL_WINDOW);
    m_frame->Layout();
    const auto rect = AddRect(CPointF(200, 150), CPointF(120, 80));
    struct SCase
    {
        int pane;
        int level;
        int menuItem;
    };
    for (const SCase c : {SCase{NViewPane::kPageList, NSelectionLevel::kPages, ID_NEW_PAGE},
                          SCase{NViewPane::kLibrary, NSelectionLevel::kLibrary, ID_NEW_MOVIE_CLIP}}) {
        SCOPED_TRACE(c.pane);
        // The stage's item is selected: the menu must not act on it.
        SelectOnlyObject(*m_view, rect);
        auto* pane = dynamic_cast<CListCanvas*>(m_frame->m_paneCanvases[c.pane]);
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return pane->IsShownOnScreen(); }));
        const auto painter = pane->CreatePainter(*m_view);
        const wxRect cell = painter->GetCellRect(0, pane->GetVirtualSize());
        const wxPoint centre(cell.x + cell.width / 2, cell.y + cell.height / 2);
        const auto hit = painter->HitTest(centre, pane);
        ASSERT_TRUE(hit);
        bool selectedWhenShown = false;
        CPopupDriver menu(pane, wxID_ANY, c.pane == NViewPane::kPageList ? "page_list_menu.png" : "library_menu.png");
        menu.OnShown(
            [&] { selectedWhenShown = m_view->GetSelectionModel().GetLevel() == c.level && m_view->IsSelected(*hit); });
        RightClick(pane->ClientToScreen(centre), menu);
        ASSERT_TRUE(menu.Opened());
        EXPECT_TRUE(menu.Has(c.menuItem));
        EXPECT_TRUE(menu.IsEnabled(c.menuItem));
        EXPECT_TRUE(selectedWhenShown) << "the menu opened on the entry under the pointer";
    }
}

// With Snap to Grid on, a moved item lands with an edge or its middle on the
// grid, as its outline showed during the drag; also when the press selected
// it in place of another item.
TEST_F(StageMouseTest, SnapToGridReachesTheMovedItem)
{
    // As a new window shows the page: fitted, not at 100 %.
    Command(ID_ZOOM_FIT);
    const auto other = AddRect(CPointF(420, 300), CPointF(50, 50));
    AddRect(CPointF(203.7, 151.1), CPointF(93.4, 61.8));
    if (!m_view->GetViewFlag(ID_SNAP_TO_GRID))
        Command(ID_SNAP_TO_GRID);
    ASSERT_TRUE(m_view->GetViewFlag(ID_SNAP_TO_GRID));
    const int gw = m_view->GetGridWidth();
    const int gh = m_view->GetGridHeight();
    ASSERT_GT(gw, 4);
    ASSERT_GT(gh, 4);
    // The odd-sized rectangle, wherever the replace put it.
    const auto dragged = [this] {
        for (int i = 0; i < Page()->GetItemCount(); ++i)
            if (auto r = std::dynamic_pointer_cast<CZoRectItem>(Page()->GetItem(i));
                r && r->GetSize().x < 94 && r->GetSize().x > 93)
                return r;
        return std::shared_ptr<CZoRectItem>();
    };
    const auto onGrid = [](double v, int step) { return std::fabs(v / step - std::round(v / step)) < 1e-4; };
    for (const bool selectedFirst : {true, false}) {
        SCOPED_TRACE(selectedFirst ? "dragged selected" : "dragged while the other is selected");
        const auto rect = dragged();
        ASSERT_TRUE(rect);
        const CPointF start = rect->GetCenter();
        SelectOnlyObject(*m_view, selectedFirst ? CZoObjTypes::CZoObjPtr(rect) : CZoObjTypes::CZoObjPtr(other));
        m_view->RefreshEditingView(false);
        Pump(10);
        const wxPoint from = ScreenOf(start);
        Drag(from, from + wxPoint(gw + gw / 3, gh / 2 + 1));
        const auto moved = dragged();
        ASSERT_TRUE(moved);
        const double cx = moved->GetCenter().x;
        const double cy = moved->GetCenter().y;
        EXPECT_NE(cx, start.x) << "it moved";
        EXPECT_TRUE(onGrid(cx - 46.7, gw) || onGrid(cx, gw) || onGrid(cx + 46.7, gw)) << cx;
        EXPECT_TRUE(onGrid(cy - 30.9, gh) || onGrid(cy, gh) || onGrid(cy + 30.9, gh)) << cy;
    }
}

// The paint bucket: a click on the empty stage beside the page adds nothing;
// a black bucket fills the inside of a shape like any other colour.
TEST_F(StageMouseTest, ThePaintBucketFillsOnlyWhatItEncloses)
{
    AddRect(CPointF(200, 150), CPointF(120, 80));
    IDrawTool* tools = m_frame->GetDrawTool();
    ASSERT_NE(tools, nullptr);
    struct SCase
    {
        const char* name;
        CPointF at;
        wxColour paint;
        int added;
    };
    for (const SCase& c : {SCase{"beside the page", CPointF(-60, 200), *wxBLUE, 0},
                           SCase{"black inside the rectangle", CPointF(200, 150), *wxBLACK, 1}}) {
        SCOPED_TRACE(c.name);
        SColorPickerValue paint;
        paint.kind = 0;
        paint.colour1 = c.paint;
        tools->SetColour(SDrawToolSizerConstants::ID_OPT_BUCKET_COLOR, paint);
        Command(NViewTool::kPaintBucket);
        ASSERT_EQ(m_view->GetMouseMode(), NViewTool::kPaintBucket);
        const int before = Page()->GetItemCount();
        MoveTo(ScreenOf(c.at));
        m_sim.MouseClick();
        ASSERT_TRUE(PumpUntil([&] { return m_view->GetMouseMode() == NViewTool::kSelect; }, 3));
        Pump(10);
        EXPECT_EQ(Page()->GetItemCount(), before + c.added);
        EXPECT_EQ(wxWindow::GetCapture(), nullptr) << "the stage let the mouse go";
        wxMilliSleep(600);
    }
}

// Direct Select clicked on a path that is not selected shows its anchors at
// once, and the next drag moves the anchor under the pointer.
TEST_F(StageMouseTest, OneClickWithDirectSelectMakesAPathsAnchorsEditable)
{
    auto pen = stage_test::MakeThreeCornerPath();
    m_view->InitNewItemLifeTime(Page(), *pen);
    ASSERT_TRUE(m_view->SubmitCommand(new NZoCommand::CNewItem(ID_ADD_PEN, Doc(), Page(), pen)));
    SelectObjects(*m_view, {});
    Command(NViewTool::kDirectSelect);
    m_view->RefreshEditingView(false);
    Pump(10);
    ASSERT_TRUE(Stage()->GetState().anchorMarkerLayers.empty());
    // On the line between the first two anchors.
    MoveTo(ScreenOf(CPointF(150, 125)));
    m_sim.MouseClick();
    Pump(10);
    EXPECT_EQ(Stage()->GetState().anchorMarkerLayers.size(), 3u) << "the anchors show after one click";
    wxMilliSleep(600);
    const wxPoint anchor = ScreenOf(CPointF(200, 100));
    MoveTo(anchor + wxPoint(1, 0));
    MoveTo(anchor);
    Drag(anchor, anchor + wxPoint(20, -40));
    const auto edited = std::dynamic_pointer_cast<CZoPenItem>(Page()->GetItem(0));
    ASSERT_TRUE(edited);
    const BezierPoint* p = edited->GetBezierPoint(2);
    ASSERT_NE(p, nullptr);
    const CPointF moved = edited->GetMatrix().Transform(CPointF(p->points[1].x / 100, p->points[1].y / 100));
    EXPECT_NEAR(moved.x, 220, 2.0) << "the anchor moved with the drag";
    EXPECT_NEAR(moved.y, 60, 2.0);
}

// Rows dragged together on the timeline stay selected together.
TEST_F(StageMouseTest, DraggingSelectedTimelineRowsKeepsThemAllSelected)
{
    Command(ID_NORMAL_WINDOW);
    m_frame->Layout();
    const auto a = AddRect(CPointF(100, 100), CPointF(40, 40));
    const auto b = AddRect(CPointF(200, 100), CPointF(40, 40));
    const auto c = AddRect(CPointF(300, 100), CPointF(40, 40));
    ASSERT_TRUE(PumpUntil([&] { return Timeline()->IsShownOnScreen(); }));
    SelectObjects(*m_view, {a, b});
    Timeline()->RebuildModels();
    Pump(10);
    const std::optional<wxPoint> from = TimelinePointOf(a, NTimelinePart::kBody);
    const std::optional<wxPoint> to = TimelinePointOf(c, NTimelinePart::kBody);
    ASSERT_TRUE(from && to);
    wxWindow* rows = Timeline()->GetGLArea();
    const size_t steps = Commands()->GetCommands().GetCount();
    Drag(rows->ClientToScreen(*from), rows->ClientToScreen(wxPoint(from->x, to->y)));
    EXPECT_EQ(Commands()->GetCommands().GetCount(), steps + 1) << "the rows moved";
    const auto selected = GetStageSelection(*m_view);
    EXPECT_EQ(selected.size(), 2u);
    for (const auto& row : {a, b})
        EXPECT_NE(std::find(selected.begin(), selected.end(), CZoObjTypes::CZoObjPtr(row)), selected.end());
}

// Shift+click on the stage or on the timeline adds every row from the
// selected one to the clicked one, not the clicked row alone.
TEST_F(StageMouseTest, ShiftClickAddsTheRangeOfRows)
{
    Command(ID_NORMAL_WINDOW);
    m_frame->Layout();
    ASSERT_TRUE(PumpUntil([&] { return Timeline()->IsShownOnScreen(); }));
    std::vector<std::shared_ptr<CZoRectItem>> rects;
    for (int i = 0; i < 4; ++i)
        rects.push_back(AddRect(CPointF(80 + 100 * i, 100), CPointF(40, 40)));
    const std::function<std::optional<wxPoint>(const std::shared_ptr<CZoRectItem>&)> pickers[] = {
        [&](const std::shared_ptr<CZoRectItem>& item) { return std::optional<wxPoint>(ScreenOf(item->GetCenter())); },
        [&](const std::shared_ptr<CZoRectItem>& item) -> std::optional<wxPoint> {
            const auto at = TimelinePointOf(item, NTimelinePart::kBody);
            return at ? std::optional<wxPoint>(Timeline()->GetGLArea()->ClientToScreen(*at)) : std::nullopt;
        },
    };
    for (const auto& pick : pickers) {
        SCOPED_TRACE(&pick == &pickers[0] ? "stage" : "timeline");
        SelectObjects(*m_view, {});
        m_view->RefreshEditingView(false);
        Timeline()->RebuildModels();
        Pump(10);
        const std::optional<wxPoint> first = pick(rects[2]);
        const std::optional<wxPoint> last = pick(rects[0]);
        ASSERT_TRUE(first && last);
        MoveTo(*first);
        m_sim.MouseClick();
        Pump(10);
        wxMilliSleep(600);  // no double click
        MoveTo(*last);
        m_sim.KeyDown(WXK_SHIFT);
        m_sim.MouseClick();
        Pump(10);
        m_sim.KeyUp(WXK_SHIFT);
        Pump(10);
        wxMilliSleep(600);
        const auto selected = GetStageSelection(*m_view);
        EXPECT_EQ(selected.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_NE(std::find(selected.begin(), selected.end(), CZoObjTypes::CZoObjPtr(rects[i])), selected.end())
                << "row " << i;
    }
}

// After the bucket's message the mouse is free: the message's own Return
// closes it, and a click on a tool button chooses that tool, no new message.
TEST_F(StageMouseTest, AfterTheBucketsMessageTheNextClickIsANewGesture)
{
    // So far out that what the stage shows is too large to fill at one pixel
    // a unit.
    Stage()->SetZoom(0.05f, true);
    Pump(10);
    Command(NViewTool::kPaintBucket);
    int messages = 0;
    bool open = false;
    wxTimer closer;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const std::optional<SShownMessage> box = ShownMessageBox();
        if (box && !open) {
            open = true;
            ++messages;
            // Without a window manager the keys go to the window under the pointer.
            m_sim.MouseMove(box->rect.GetPosition() + wxPoint(box->rect.width / 2, 8));
            wxMilliSleep(100);
            m_sim.Char(WXK_RETURN);
        } else if (!box) {
            open = false;
        }
    });
    closer.Start(100);
    MoveTo(ScreenOf(CPointF(-3000, 0)));
    m_sim.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return messages == 1 && !open; }, 5))
        << "the message showed and Return closed it: " << messages << " shown, open " << open;
    EXPECT_EQ(wxWindow::GetCapture(), nullptr) << "the stage let the mouse go";
    wxMilliSleep(600);
    wxWindow* button = m_frame->m_stagePanel->FindWindow(NViewTool::kRectangle);
    ASSERT_NE(button, nullptr);
    MoveTo(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
    m_sim.MouseClick();
    EXPECT_TRUE(PumpUntil([&] { return m_view->GetMouseMode() == NViewTool::kRectangle; }, 3));
    Pump(20);
    EXPECT_EQ(messages, 1) << "the click on the tool button started no fill";
    closer.Stop();
}

}  // namespace
