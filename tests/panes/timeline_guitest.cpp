// The timeline pane in a main frame: its scene of ruler, grid, page-end
// shade and bars on screen, the painter's geometry, clicks and bar drags.
#include "PaneTestSupport.h"

#include "view/ViewOptions.h"
#include "foundation/base/CommandIds.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"
#include "panes/TimelineCanvas.h"
#include "panes/TimelineScene.h"

#include <wx/filename.h>

#include <functional>
#include <set>

using namespace panes_test;

namespace
{

// An effect id that no plug-in of the test provides: drawn with both caps.
constexpr int kSomeEffect = 0x9001;

std::shared_ptr<CZoRectItem> Rect(const wxString& title, int start, int frames)
{
    auto rect = CZoRectItem::Create();
    rect->SetString(NPropId::kTitle, title);
    rect->SetInt(NPropId::kStartFrame, start);
    rect->SetInt(NPropId::kFrameCount, frames);
    return rect;
}

// Builds one page of seven rows with known frames, then offers helpers that turn objects into row
// paths, client points and mouse events. Tests address the rows by number, so the order of the
// AppendItem calls in SetUp is part of the contract: 0 Animated, 1 Plain, 2 Mask, 3 and 4 the
// masked rows, 5 Folder, 6 Inside. Rows are appended directly and not through commands, so the
// undo list starts without them and CanUndo tells whether a gesture left a step.
class TimelineGuiTest : public CListPanesTest
{
protected:
    void SetUp() override
    {
        CListPanesTest::SetUp();
        // Pixel probes reach x 945 at 8 pixels a frame, so the timeline needs a wide and fixed
        // window.
        m_frame->SetSize(0, 0, 1280, 1000);
        for (int pane : {ID_PANEL_MATERIAL, ID_PANEL_PROPERTY_LIBRARY})
            m_frame->ShowPanes(pane, false, true);
        m_page = m_view->GetDocRoot()->GetPage(0);
        // Each removal shifts the rest up, so the first row is taken until the page is empty. Row
        // numbers then count just the rows added below.
        while (m_page->GetItemCount() > 0)
            m_page->RemoveItem(0);
        // The page length is also where automatic lengths end and where the shade begins.
        m_page->SetInt(NPropId::kFrameCount, 100);
        // An animated rectangle: a fade, a move and an effect unit.
        m_animated = Rect("Animated", 0, 50);
        // One unit of each kind gives this row three unit rows, which the geometry test counts on.
        m_animated->AddFadeUnit(10, true);
        m_animated->IZoMoveUnitOwner::CreateUnitAt(20);
        m_animated->IZoSfxUnitOwner::CreateUnitAt(15, 1)->SetInt(NPropId::kEffectId, kSomeEffect);
        m_page->AppendItem(m_animated);
        m_plain = Rect("Plain", 10, 30);
        m_page->AppendItem(m_plain);
        // A mask over the two rows below it.
        m_mask = Rect("Mask", 0, 100);
        // The count includes the mask's own row: 3 covers rows 2, 3 and 4.
        m_mask->SetInt(NPropId::kMaskLayer, 3);
        m_page->AppendItem(m_mask);
        m_page->AppendItem(Rect("Masked A", 5, 20));
        m_page->AppendItem(Rect("Masked B", 5, 20));
        // A folder with one row inside.
        m_folder = CZoFolderItem::Create();
        m_folder->SetString(NPropId::kTitle, "Folder");
        // Rows belong to a folder by id and level, not by ownership: Inside names this id as its
        // parent and stands one level deeper.
        m_folder->SetInt(NPropId::kFolderId, 1);
        m_folder->SetBool(NPropId::kFolderOpen, true);
        m_page->AppendItem(m_folder);
        m_inside = Rect("Inside", 0, 10);
        m_inside->SetInt(NPropId::kFolderLevel, 1);
        m_inside->SetInt(NPropId::kParentFolderId, 1);
        m_page->AppendItem(m_inside);
        m_timeline = dynamic_cast<CTLItemCanvas*>(m_frame->GetPane(NViewPane::kTimeline));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer without asking again.
        ASSERT_NE(m_timeline, nullptr);
        m_frame->Layout();
        Pump(10);
        // Picks go by the models built last. They are built after layout and after the rows are in
        // place; a test that changes rows or selection has to rebuild them before it presses
        // again.
        m_timeline->RebuildModels();
        Pump(20);
    }

    // The screen as the X server has it, or an invalid image without the
    // screenshot tool.
    wxImage GrabScreen()
    {
        // Lets pending paints reach the screen before it is copied.
        Pump(20);
        const wxString path = m_dir.Path() + "/screen.png";
        wxArrayString output;
        wxArrayString errors;
        // The call waits for the tool, so the file is complete when it is read. A tool that cannot
        // be started gives a nonzero result too, and callers then skip their pixel checks.
        if (wxExecute("import -window root " + path, output, errors, wxEXEC_SYNC) != 0)
            return wxImage();
        return wxImage(path);
    }
    // A pixel of the timeline at a client point of the canvas.
    static wxColour CanvasPixel(const wxImage& screen, const wxWindow* canvas, int x, int y)
    {
        // The grab holds the whole screen, so the canvas origin is added to the client point.
        const wxPoint origin = canvas->GetScreenPosition();
        return PixelAt(screen, origin.x + x, origin.y + y);
    }
    // The plain mean of the three channels, from 0 for black to 255 for white.
    static int Brightness(const wxColour& colour) { return (colour.Red() + colour.Green() + colour.Blue()) / 3; }
    // The darkest pixel of a box of the canvas.
    static int Darkest(const wxImage& screen, const wxWindow* canvas, const wxRect& box)
    {
        // Starts at white, so a single dark pixel of a digit is enough to bring the answer down.
        int darkest = 255;
        for (int x = box.x; x < box.GetRight(); ++x)
            for (int y = box.y; y < box.GetBottom(); ++y)
                darkest = std::min(darkest, Brightness(CanvasPixel(screen, canvas, x, y)));
        return darkest;
    }
    SelectionArgument RowPath(const CZoObjTypes::CZoObjPtr& object) const
    {
        const CTLItemPainter painter(*m_view);
        // The owner path leads to the page and is taken as present. The step appended last names
        // the row or the unit within it, so a path holds just as long as the rows keep their
        // order.
        SelectionArgument path = *painter.GetOwnerPath();
        path.push_back(painter.FindRowPath(object));
        return path;
    }
    // Presses on the client point, drags to x and releases.
    void DragBar(const wxPoint& from, int toX)
    {
        // Does not rebuild the models; callers do that before they work out the press point. The
        // motion halfway matters for the result: when the last position allows no change, the
        // frames proposed halfway are the ones that stay.
        SendMouse(m_timeline, wxEVT_LEFT_DOWN, from.x, from.y);
        SendMouse(m_timeline, wxEVT_MOTION, (from.x + toX) / 2, from.y, false, true);
        SendMouse(m_timeline, wxEVT_MOTION, toX, from.y, false, true);
        SendMouse(m_timeline, wxEVT_LEFT_UP, toX, from.y);
        Pump(5);
    }
    // A mouse event with Shift held.
    void SendShiftMouse(wxEventType type, int x, int y, bool leftHeld = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetShiftDown(true);
        // A motion counts as a drag just when the event says that the left button is down, so
        // callers pass leftHeld for it. A press sets the flag by itself.
        event.SetLeftDown(leftHeld || type == wxEVT_LEFT_DOWN);
        event.SetEventObject(m_timeline);
        m_timeline->GetEventHandler()->ProcessEvent(event);
    }
    // Presses on the bar of the object and drags it vertically to the
    // middle of the row.
    void DragToRow(const CZoObjTypes::CZoObjPtr& object, int row)
    {
        // The press point and the target row are both read before the first event, because the
        // drop reorders the rows. Painter coordinates serve as client coordinates here, which
        // holds while the canvas is not scrolled.
        m_timeline->RebuildModels();
        const wxPoint from = OnBar(object, NTimelinePart::kBody);
        const wxRect target = CTLItemPainter(*m_view).GetCellRect(row);
        const int toY = target.y + target.height / 2;
        SendMouse(m_timeline, wxEVT_LEFT_DOWN, from.x, from.y);
        SendMouse(m_timeline, wxEVT_MOTION, from.x, (from.y + toY) / 2, false, true);
        SendMouse(m_timeline, wxEVT_MOTION, from.x, toY, false, true);
        SendMouse(m_timeline, wxEVT_LEFT_UP, from.x, toY);
        Pump(5);
    }
    std::set<CZoObjTypes::CZoObjPtr> SelectedSet() const
    {
        // A set lets tests compare which rows are selected without depending on the order of the
        // list.
        const ZoObjVector selected = CTLItemPainter(*m_view).GetSelectedObjectList();
        return std::set<CZoObjTypes::CZoObjPtr>(selected.begin(), selected.end());
    }
    // A client point on the bar: left end, middle or right end.
    wxPoint OnBar(const CZoObjTypes::CZoObjPtr& object, int part) const
    {
        // The object must have a bar, since the result is used without a check. The handles lie
        // outside the bar, hence 4 pixels before its left edge or after its right one: for Plain,
        // whose bar starts at x 220, the start handle is met at 216.
        const wxRect bar = *CTLItemPainter(*m_view).GetBarRectOf(object);
        const int x = part == NTimelinePart::kStart ? bar.x - 4
                      : part == NTimelinePart::kEnd ? bar.GetRight() + 4
                                                    : bar.x + bar.width / 2;
        return wxPoint(x, bar.y + bar.height / 2);
    }

    std::shared_ptr<CZoPage> m_page;
    std::shared_ptr<CZoRectItem> m_animated;
    std::shared_ptr<CZoRectItem> m_plain;
    std::shared_ptr<CZoRectItem> m_mask;
    std::shared_ptr<CZoFolderItem> m_folder;
    std::shared_ptr<CZoRectItem> m_inside;
    // Belongs to the frame; the fixture just points to it.
    CTLItemCanvas* m_timeline = nullptr;
};

TEST_F(TimelineGuiTest, RowsAreBlocksOfBarAndUnitRowsBelowTheRuler)
{
    const CTLItemPainter painter(*m_view);
    EXPECT_EQ(painter.GetCellCount(), 7);
    // A new view stands at zoom level 0, and the pixel numbers in the other tests rest on this
    // scale.
    EXPECT_DOUBLE_EQ(painter.GetScale(), 8.0);
    // 24 pixels and 10 per shown unit.
    EXPECT_EQ(painter.GetCellRect(0), wxRect(0, 23, int(8 * (0 + 50 + 30) + 140), 54));
    EXPECT_EQ(painter.GetCellRect(1).y, 77);
    // Frame 0 lies at x 140, so frame 10 is at 140 + 80 = 220. Thirty frames take 240 pixels and
    // one more for the closing edge; the bar sits 2 pixels below the row's top.
    EXPECT_EQ(painter.GetItemBarRect(100, painter.GetCellRect(1), m_plain), wxRect(220, 79, 241, 16));
    // Fades, then moves, then effects under the item's bar.
    EXPECT_EQ(painter.GetAlphaUnitBarRect(painter.GetCellRect(0), m_animated, 0), wxRect(140, 43, 80, 8));
    EXPECT_EQ(painter.GetMoveUnitBarRect(painter.GetCellRect(0), m_animated, 0).y, 53);
    EXPECT_EQ(painter.GetSfxUnitBarRect(painter.GetCellRect(0), m_animated, 0).y, 63);
    // Every unit row got its bar, pickable as the unit.
    for (int kind : {NRowKind::kAlphaUnit, NRowKind::kMoveUnit, NRowKind::kSfxUnit}) {
        SCOPED_TRACE(kind);
        // The path is row, kind of unit and index within that kind.
        const auto unit = painter.GetObjectAt({0, kind, 0});
        ASSERT_NE(unit, nullptr);
        const wxRect bar = *painter.GetBarRectOf(unit);
        EXPECT_EQ(m_timeline->PickPart(wxPoint(bar.x + bar.width / 2, bar.y + 4)),
                  std::make_pair(NTimelinePart::kBody, unit));
    }
    // The loop has just found a unit for each of the three kinds, so 3 is none of them. A path
    // that stops at the kind names no object either.
    EXPECT_EQ(painter.GetObjectAt({0, 3, 0}), nullptr);
    EXPECT_EQ(painter.GetObjectAt({0, 1}), nullptr);
    // The mask covers itself and the two rows below it.
    EXPECT_EQ(painter.GetMaskDepth(2), 1);
    EXPECT_EQ(painter.GetMaskDepth(4), 1);
    EXPECT_EQ(painter.GetMaskDepth(5), 0);
    EXPECT_EQ(painter.GetShownFrameCount(), 100);
}

TEST_F(TimelineGuiTest, ClosedFolderRowsTakeNoHeight)
{
    // Inside has no units, so closing its folder takes away exactly one plain row of 24 pixels.
    const int below = CTLItemPainter(*m_view).GetVirtualSize(m_timeline).GetHeight();
    m_timeline->OpenAllFolders(false);
    EXPECT_FALSE(m_inside->GetBool(NPropId::kTimelineRowFlag));
    EXPECT_FALSE(m_folder->GetBool(NPropId::kFolderOpen));
    EXPECT_EQ(CTLItemPainter(*m_view).GetVirtualSize(m_timeline).GetHeight(), below - 24);
    // Opening and closing folders is stored with the document, so it counts as a change.
    EXPECT_TRUE(m_document->IsModified());
    m_timeline->OpenAllFolders(true);
    EXPECT_TRUE(m_inside->GetBool(NPropId::kTimelineRowFlag));
}

TEST_F(TimelineGuiTest, ScreenShowsRulerNumbersBarsAndThePageEndShade)
{
    const wxImage screen = GrabScreen();
    if (!screen.IsOk())
        GTEST_SKIP() << "no screenshot tool";
    SaveScreenshot("timeline");
    const wxSize size = m_timeline->GetClientSize();
    // The probes below go as far as x 945. A narrower canvas would read pixels of another window.
    ASSERT_GT(size.GetWidth(), 960);
    // Numbers 0, 10 and 20 over frames 0, 10 and 20; none between them.
    for (int x : {140, 220, 300}) {
        SCOPED_TRACE(x);
        EXPECT_LT(Darkest(screen, m_timeline, wxRect(x - 6, 3, 13, 12)), 190);
    }
    // Centred on x 180, which is frame 5: no number stands there, so even the darkest pixel is
    // bright.
    EXPECT_GT(Darkest(screen, m_timeline, wxRect(174, 3, 13, 12)), 200);
    // The shade darkens everything after frame 100.
    const int y = CTLItemPainter(*m_view).GetCellRect(1).y + 10;
    // The page ends at 140 + 100 * 8 = 940. The probes lie 5 pixels to either side in the row of
    // Plain, whose bar ends near x 460, so both see the bare grid and differ by the shade alone.
    const int before = Brightness(CanvasPixel(screen, m_timeline, 935, y));
    const int after = Brightness(CanvasPixel(screen, m_timeline, 945, y));
    EXPECT_GT(before - after, 20) << before << " " << after;
    // Every item row has its bar: the plain item's bar between its caps.
    const wxRect bar = CTLItemPainter(*m_view).GetItemBarRect(100, CTLItemPainter(*m_view).GetCellRect(1), m_plain);
    // 15 pixels before the bar, which is clear of the start cap as well. The middle of the bar has
    // to differ from this by more than the tolerance of 10.
    const wxColour grid = CanvasPixel(screen, m_timeline, 205, bar.y + 8);
    EXPECT_FALSE(SameColour(CanvasPixel(screen, m_timeline, bar.x + bar.width / 2, bar.y + 8), grid, 10));
}

TEST_F(TimelineGuiTest, PartCodesOfBarsAndIcons)
{
    const auto part = [this](const wxPoint& p) { return m_timeline->PickPart(p); };
    EXPECT_EQ(part(OnBar(m_plain, NTimelinePart::kStart)),
              std::make_pair(NTimelinePart::kStart, CZoObjTypes::CZoObjPtr(m_plain)));
    EXPECT_EQ(part(OnBar(m_plain, NTimelinePart::kBody)).first, NTimelinePart::kBody);
    EXPECT_EQ(part(OnBar(m_plain, NTimelinePart::kEnd)).first, NTimelinePart::kEnd);
    // A folder bar only moves: its first pixel is the bar's edge, no handle.
    const wxRect folderBar = *CTLItemPainter(*m_view).GetBarRectOf(m_folder);
    // On an item these edges border on the handles; for a folder both end pixels still answer the
    // body, so a press there cannot change its length.
    EXPECT_EQ(part(wxPoint(folderBar.x, folderBar.y + 8)).first, NTimelinePart::kBody);
    EXPECT_EQ(part(wxPoint(folderBar.GetRight(), folderBar.y + 8)).first, NTimelinePart::kBody);
    const wxRect row = CTLItemPainter(*m_view).GetCellRect(1);
    // The state icon stands at the left of the row, well before frame 0 at x 140.
    EXPECT_EQ(part(wxPoint(10, row.y + 8)).first, NTimelinePart::kStateShown);
}

TEST_F(TimelineGuiTest, ClickSelectsTheRowAndCtrlClickAddsOne)
{
    const wxPoint plain = OnBar(m_plain, NTimelinePart::kBody);
    SendMouse(m_timeline, wxEVT_LEFT_DOWN, plain.x, plain.y);
    SendMouse(m_timeline, wxEVT_LEFT_UP, plain.x, plain.y);
    EXPECT_EQ(CTLItemPainter(*m_view).GetSelectedObjectList(), ZoObjVector{m_plain});
    EXPECT_EQ(m_view->GetSelectionModel().GetLevel(), NSelectionLevel::kRows);
    // The first click changed the selection, so the models are rebuilt before the second press is
    // picked.
    m_timeline->RebuildModels();
    const wxPoint animated = OnBar(m_animated, NTimelinePart::kBody);
    // The last argument holds Ctrl, which adds the row; the plain click before it replaced the
    // selection.
    SendMouse(m_timeline, wxEVT_LEFT_DOWN, animated.x, animated.y, true);
    SendMouse(m_timeline, wxEVT_LEFT_UP, animated.x, animated.y, true);
    EXPECT_EQ(CTLItemPainter(*m_view).GetSelectedObjectList().size(), 2u);
}

TEST_F(TimelineGuiTest, BarDragsChangeFramesInOneUndoStep)
{
    struct SCase
    {
        const char* name;
        int part;
        int frames;
        std::pair<int, int> span;
    };
    // The plain item spans frames 10 to 40; one frame is 8 pixels.
    const SCase cases[] = {{"body right", NTimelinePart::kBody, 5, {15, 45}},
                           {"body left past 0", NTimelinePart::kBody, -20, {0, 30}},
                           {"start right", NTimelinePart::kStart, 4, {14, 40}},
                           // Past the end the proposal is empty: the one made halfway stays.
                           {"start past the end", NTimelinePart::kStart, 50, {35, 40}},
                           {"start just short of the end", NTimelinePart::kStart, 29, {39, 40}},
                           {"end left", NTimelinePart::kEnd, -10, {10, 30}},
                           {"end right", NTimelinePart::kEnd, 7, {10, 47}}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The saved bytes stand for the whole document. Equal bytes after one undo prove that the
        // drag left nothing behind, and the next case can start from the same rows.
        const std::string before = SavedBytes(*m_document);
        m_timeline->RebuildModels();
        const wxPoint from = OnBar(m_plain, c.part);
        // 8 pixels are one frame, so the distance is exact and no rounding enters the expected
        // span.
        DragBar(from, from.x + c.frames * 8);
        EXPECT_EQ(*CTLItemPainter(*m_view).GetFrameSpanOf(m_plain), c.span);
        ASSERT_TRUE(m_document->GetCommandProcessor()->Undo());
        EXPECT_EQ(SavedBytes(*m_document), before);
    }
}

TEST_F(TimelineGuiTest, BarDragsKeepUnitsMovesAndAutomaticLengthsInOneUndoStep)
{
    struct SCase
    {
        const char* name;
        // Makes the extra row's item and answers the object to drag.
        std::function<CZoObjTypes::CZoObjPtr(const std::shared_ptr<CZoRectItem>&)> make;
        int part;
        int frames;
        std::pair<int, int> span;
    };
    const auto automatic = [](const std::shared_ptr<CZoRectItem>& item) -> CZoObjTypes::CZoObjPtr {
        // With an automatic length the item runs from 10 to the page end at 100, whatever frame
        // count Rect gave it.
        item->SetInt(NPropId::kStartFrame, 10);
        item->SetBool(NPropId::kAutoFrameCount, true);
        return item;
    };
    const auto moving = [](const std::shared_ptr<CZoRectItem>& item) -> CZoObjTypes::CZoObjPtr {
        item->SetInt(NPropId::kStartFrame, 10);
        item->SetInt(NPropId::kFrameCount, 40);
        // The move begins 5 frames into the item and lasts 10, which is 15 to 25 on the page.
        item->IZoMoveUnitOwner::CreateUnitAt(10)->SetStartFrame(5);
        return item;
    };
    const auto fading = [](const std::shared_ptr<CZoRectItem>& item) -> CZoObjTypes::CZoObjPtr {
        item->AddFadeUnit(10, true);
        item->AddFadeUnit(15, false);
        return item;
    };
    const auto fade = [](const std::shared_ptr<CZoRectItem>& item) -> CZoObjTypes::CZoObjPtr {
        item->SetInt(NPropId::kStartFrame, 20);
        item->SetInt(NPropId::kFrameCount, 30);
        const auto unit = item->AddFadeUnit(10, true);
        // Counted from the item: the fade covers its frames 5 to 15, and the expected spans of a
        // unit are given in the same way.
        unit->SetStartFrame(5);
        return CZoObjTypes::CZoObjPtr(unit);
    };
    // The extra item spans frames 0 to 50 unless the case says otherwise;
    // a page of 100 frames, one frame is 8 pixels.
    const SCase cases[] = {
        {"automatic length: the start handle moves the start, the end stays with the page",
         automatic,
         NTimelinePart::kStart,
         -20,
         {0, 100}},
        {"automatic length: the start handle to the right", automatic, NTimelinePart::kStart, 5, {15, 100}},
        {"the start stops before the first move", moving, NTimelinePart::kStart, 20, {14, 50}},
        {"the end stops after the last move", moving, NTimelinePart::kEnd, -30, {10, 25}},
        {"the end keeps the frames of both fades", fading, NTimelinePart::kEnd, -40, {0, 25}},
        {"a fade stays inside its item", fade, NTimelinePart::kBody, 40, {20, 30}},
        {"a fade does not start before its item", fade, NTimelinePart::kBody, -10, {0, 10}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto extra = Rect("Extra", 0, 50);
        m_page->AppendItem(extra);
        const CZoObjTypes::CZoObjPtr object = c.make(extra);
        // The path depends on the row being in the page, so the selection comes after AppendItem.
        m_view->SetSelection(RowPath(object));
        m_timeline->RebuildModels();
        // Taken after the extra row is in, because undo brings back the state before the drag and
        // not the one before the row.
        const std::string before = SavedBytes(*m_document);
        const wxPoint from = OnBar(object, c.part);
        // Makes sure the point meets the part under test. A press that missed a handle would drag
        // something else and give a misleading span.
        ASSERT_EQ(m_timeline->PickPart(from).first, c.part);
        DragBar(from, from.x + c.frames * 8);
        EXPECT_EQ(*CTLItemPainter(*m_view).GetFrameSpanOf(object), c.span);
        ASSERT_TRUE(m_document->GetCommandProcessor()->Undo());
        // The row was added without a command, so an empty undo list means the drag made one step
        // and no more.
        EXPECT_FALSE(m_document->GetCommandProcessor()->CanUndo());
        EXPECT_EQ(SavedBytes(*m_document), before);
        // Takes the extra row off again, so each case starts from the seven rows of the fixture.
        m_page->RemoveItem(m_page->GetItemCount() - 1);
    }
}

TEST_F(TimelineGuiTest, DraggingOneOfSelectedBarsMovesThemAll)
{
    m_view->SetSelection(RowPath(m_plain));
    m_view->AddToSelection(RowPath(m_animated));
    m_timeline->RebuildModels();
    const wxPoint from = OnBar(m_plain, NTimelinePart::kBody);
    // 24 pixels are 3 frames. Plain is the one pressed, and Animated has to follow by the same
    // distance: 10 becomes 13 and 0 becomes 3.
    DragBar(from, from.x + 3 * 8);
    EXPECT_EQ(m_plain->GetInt(NPropId::kStartFrame), 13);
    EXPECT_EQ(m_animated->GetInt(NPropId::kStartFrame), 3);
    // One undo puts both items back, so the joint move is a single step.
    ASSERT_TRUE(m_document->GetCommandProcessor()->Undo());
    EXPECT_EQ(m_plain->GetInt(NPropId::kStartFrame), 10);
    EXPECT_EQ(m_animated->GetInt(NPropId::kStartFrame), 0);
}

TEST_F(TimelineGuiTest, VerticalBarDragsReorderRowsInOneUndoStep)
{
    struct SCase
    {
        const char* name;
        std::vector<int> selected;
        int dragged;
        int target;
        std::vector<int> order;
    };
    // Rows: 0 Animated, 1 Plain, 2 Mask, 3 Masked A, 4 Masked B, 5 Folder,
    // 6 Inside; the order lists the old rows from top to bottom.
    const SCase cases[] = {{"one row down", {1}, 1, 3, {0, 2, 3, 1, 4, 5, 6}},
                           {"two rows up", {3, 4}, 4, 0, {3, 4, 0, 1, 2, 5, 6}},
                           {"two rows down", {0, 1}, 0, 4, {2, 3, 4, 0, 1, 5, 6}}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = SavedBytes(*m_document);
        // Holds the objects in their old order, since the indexes in the page change with the
        // drop.
        std::vector<CZoObjTypes::CZoObjPtr> rows;
        for (int i = 0; i < m_page->GetItemCount(); ++i)
            rows.push_back(m_page->GetItem(i));
        const CTLItemPainter painter(*m_view);
        m_view->SetSelection(RowPath(rows[size_t(c.selected.front())]));
        for (int row : c.selected)
            m_view->AddToSelection(RowPath(rows[size_t(row)]));
        m_timeline->RebuildModels();
        const wxPoint from = OnBar(rows[size_t(c.dragged)], NTimelinePart::kBody);
        // Read before the press, while the rows still have their old places.
        const wxRect target = painter.GetCellRect(c.target);
        const int toY = target.y + target.height / 2;
        SendMouse(m_timeline, wxEVT_LEFT_DOWN, from.x, from.y);
        // x stays the same throughout, so the drag asks for no change of frames and just the rows
        // move.
        SendMouse(m_timeline, wxEVT_MOTION, from.x, (from.y + toY) / 2, false, true);
        SendMouse(m_timeline, wxEVT_MOTION, from.x, toY, false, true);
        SendMouse(m_timeline, wxEVT_LEFT_UP, from.x, toY);
        for (size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(m_page->GetItem(int(i)), rows[size_t(c.order[i])]) << i;
        ASSERT_TRUE(m_document->GetCommandProcessor()->Undo());
        EXPECT_EQ(SavedBytes(*m_document), before);
    }
}

TEST_F(TimelineGuiTest, RowDroppedOnAFolderJoinsItInOneUndoStep)
{
    const std::string before = SavedBytes(*m_document);
    const CTLItemPainter painter(*m_view);
    const wxPoint from = OnBar(m_plain, NTimelinePart::kBody);
    const wxRect folderRow = painter.GetCellRect(5);
    // The middle of the folder's row means into the folder; the same drop on an ordinary row just
    // reorders.
    const int toY = folderRow.y + folderRow.height / 2;
    SendMouse(m_timeline, wxEVT_LEFT_DOWN, from.x, from.y);
    SendMouse(m_timeline, wxEVT_MOTION, from.x, (from.y + toY) / 2, false, true);
    SendMouse(m_timeline, wxEVT_MOTION, from.x, toY, false, true);
    SendMouse(m_timeline, wxEVT_LEFT_UP, from.x, toY);
    // Below the folder row, one level deeper, with the folder's id.
    EXPECT_EQ(m_page->GetItem(4), m_folder);
    EXPECT_EQ(m_page->GetItem(5), m_plain);
    EXPECT_EQ(m_plain->GetInt(NPropId::kFolderLevel), 1);
    EXPECT_EQ(m_plain->GetInt(NPropId::kParentFolderId), 1);
    // The row has a new path after the drop, and the selection has to follow it there.
    EXPECT_EQ(CTLItemPainter(*m_view).GetSelectedObjectList(), ZoObjVector{m_plain});
    ASSERT_TRUE(m_document->GetCommandProcessor()->Undo());
    EXPECT_EQ(SavedBytes(*m_document), before);
    EXPECT_FALSE(m_document->GetCommandProcessor()->CanUndo());
}

TEST_F(TimelineGuiTest, DragFeedbackIsLightYellowAndRedOverAFolderRow)
{
    struct SCase
    {
        const char* name;
        // The row the plain item's bar is pulled to; -1 for 5 frames right.
        int toRow;
        bool red;
    };
    // Rows: 1 Plain (bar frames 10 to 40), 3 Masked A, 5 Folder. Each probe
    // lies on the feedback over the grey grid, off every bar.
    const SCase cases[] = {{"proposed bar", -1, false}, {"insertion line", 3, false}, {"into the folder", 5, true}};
    const CTLItemPainter painter(*m_view);
    const wxRect bar = *painter.GetBarRectOf(m_plain);
    // Scrolled so that the folder row is in view below the ruler.
    const int wanted = painter.GetCellRect(5).GetBottom() + 5 - m_timeline->GetClientSize().GetHeight();
    m_timeline->SetScrollY(m_timeline->GetScrollY() + float(std::max(0, wanted)), true);
    Pump(5);
    double top[2] = {0, 0};
    // Gives the logical point at the client's upper left corner. The painter answers in logical
    // coordinates, while mouse events and probes need client ones, so the client lambda takes this
    // point off after the scroll.
    m_timeline->ClientToLogical(top, 0, 0);
    const auto client = [&top](int x, int y) { return wxPoint(x - int(top[0]), y - int(top[1])); };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_timeline->RebuildModels();
        const wxPoint from = client(bar.x + bar.width / 2, bar.y + bar.height / 2);
        wxPoint to = from + wxPoint(5 * 8, 0);
        // The proposed bar reaches 5 * 8 = 40 pixels past the old one, so 30 pixels behind the old
        // end is inside the proposal but off the bar itself.
        wxPoint probe = client(bar.GetRight() + 30, bar.y + 8);
        if (c.toRow >= 0) {
            const wxRect row = painter.GetCellRect(c.toRow);
            to = wxPoint(from.x, client(0, row.y + row.height / 2).y);
            // 180 pixels after Plain's start is x 400, past the bar of Masked A, which ends at
            // frame 25 or x 340. The insertion line is looked for at the lower edge of the row,
            // the folder mark near the middle of its row.
            probe = client(bar.x + 180, c.red ? row.y + 8 : row.GetBottom() - 2);
        }
        SendMouse(m_timeline, wxEVT_LEFT_DOWN, from.x, from.y);
        SendMouse(m_timeline, wxEVT_MOTION, (from.x + to.x) / 2, (from.y + to.y) / 2, false, true);
        SendMouse(m_timeline, wxEVT_MOTION, to.x, to.y, false, true);
        SaveScreenshot(wxString::Format("timeline_feedback_%d", int(&c - cases)));
        // Taken while the button is still down, because the feedback belongs to the running drag.
        const wxImage screen = GrabScreen();
        // Back to the press point: the release changes nothing.
        SendMouse(m_timeline, wxEVT_MOTION, from.x, from.y, false, true);
        // The drag is ended before the skip below, so no test is left with a button held.
        SendMouse(m_timeline, wxEVT_LEFT_UP, from.x, from.y);
        EXPECT_FALSE(m_document->GetCommandProcessor()->CanUndo());
        if (!screen.IsOk())
            GTEST_SKIP() << "no screenshot tool";
        const wxColour seen = CanvasPixel(screen, m_timeline, probe.x, probe.y);
        const std::string text = seen.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
        if (c.red) {
            // Nearly pure red: one strong channel and two weak ones.
            EXPECT_GT(seen.Red(), 220) << text;
            EXPECT_LT(seen.Green(), 50) << text;
            EXPECT_LT(seen.Blue(), 50) << text;
        } else {
            EXPECT_GT(seen.Red(), 235) << text;
            EXPECT_GT(seen.Green(), 235) << text;
            EXPECT_GT(seen.Blue(), 200) << text;
            // Blue has to lie more than 10 below red. This tells light yellow from white or light
            // grey, which would pass the three bounds above.
            EXPECT_LT(seen.Blue(), seen.Red() - 10) << text;
        }
    }
}

TEST_F(TimelineGuiTest, MaskEndDragEndsTheSpanOutsideTheFolderItReaches)
{
    const std::string before = SavedBytes(*m_document);
    const CTLItemPainter painter(*m_view);
    // The handle's x follows the title indent of the mask's depth, which is 1 for row 2.
    const int x = CTLItemPainter::GetTitleIndent(painter.GetMaskDepth(2)).second - 19 + 8;
    const int y = painter.GetMaskEndY(2, 2) - 1;
    // Confirms that the point meets the mask's end before the drag relies on it.
    EXPECT_EQ(m_timeline->PickPart(wxPoint(x, y)),
              std::make_pair(NTimelinePart::kMaskEnd, CZoObjTypes::CZoObjPtr(m_mask)));
    SendMouse(m_timeline, wxEVT_LEFT_DOWN, x, y);
    SendMouse(m_timeline, wxEVT_MOTION, x, y + 12, false, true);
    // 24 pixels are one row without units, so the end goes from row 4 to row 5, the folder.
    SendMouse(m_timeline, wxEVT_MOTION, x, y + 24, false, true);
    SendMouse(m_timeline, wxEVT_LEFT_UP, x, y + 24);
    // One row further reaches the folder, which the span then takes whole.
    EXPECT_EQ(m_mask->GetInt(NPropId::kMaskLayer), 5);
    ASSERT_TRUE(m_document->GetCommandProcessor()->Undo());
    EXPECT_EQ(m_mask->GetInt(NPropId::kMaskLayer), 3);
    EXPECT_EQ(SavedBytes(*m_document), before);
}

TEST_F(TimelineGuiTest, RubberBandOverTitlesSelectsTheRowsItMeets)
{
    const CTLItemPainter painter(*m_view);
    const wxRect plain = painter.GetCellRect(1);
    const wxRect mask = painter.GetCellRect(2);
    // From empty space before the plain row's bar (frame 10) to frame 11
    // of the mask row.
    SendMouse(m_timeline, wxEVT_LEFT_DOWN, 150, plain.y + 4);
    SendMouse(m_timeline, wxEVT_MOTION, 200, mask.y + 10, false, true);
    SendMouse(m_timeline, wxEVT_LEFT_UP, 230, mask.y + 10);
    const ZoObjVector selected = CTLItemPainter(*m_view).GetSelectedObjectList();
    // Compared as a list: the rows come in page order.
    EXPECT_EQ(selected, (ZoObjVector{m_plain, m_mask}));
    EXPECT_FALSE(m_timeline->IsDragTracking());
}

TEST_F(TimelineGuiTest, ShiftBandAndShiftClickExtendToTheSelectedRows)
{
    const CTLItemPainter painter(*m_view);
    const wxRect plain = painter.GetCellRect(1);
    const wxRect mask = painter.GetCellRect(2);
    // Inside (row 6) is selected, Masked A (row 3) locked: a band with
    // Shift over rows 1 and 2 takes rows 1 to 6 but the locked one.
    m_inside->SetBool(NPropId::kItemExcluded, true);
    m_view->SetSelection(RowPath(m_inside));
    m_inside->SetBool(NPropId::kItemExcluded, false);
    // The lock is set directly on the item, not through a command, so the check of the undo list
    // at the end is not disturbed by it.
    m_page->GetItem(3)->SetBool(NPropId::kItemExcluded, true);
    m_timeline->RebuildModels();
    SendShiftMouse(wxEVT_LEFT_DOWN, 150, plain.y + 4);
    SendShiftMouse(wxEVT_MOTION, 200, mask.y + 10, true);
    SendShiftMouse(wxEVT_LEFT_UP, 230, mask.y + 10);
    // Rows 1 and 2 come from the band, 4 to 6 from the stretch to the selected row 6. Row 3 lies
    // within the stretch but is locked and left out.
    EXPECT_EQ(SelectedSet(),
              (std::set<CZoObjTypes::CZoObjPtr>{m_plain, m_mask, m_page->GetItem(4), m_folder, m_inside}));
    EXPECT_FALSE(m_timeline->IsDragTracking());

    // A Shift-click on a bar extends from the selected row to it.
    m_view->SetSelection(RowPath(m_animated));
    m_timeline->RebuildModels();
    const wxPoint folder = OnBar(m_folder, NTimelinePart::kBody);
    SendShiftMouse(wxEVT_LEFT_DOWN, folder.x, folder.y);
    SendShiftMouse(wxEVT_LEFT_UP, folder.x, folder.y);
    // Rows 0 to 5 without the locked row 3. Inside is no longer there, because SetSelection
    // replaced the earlier selection.
    EXPECT_EQ(SelectedSet(),
              (std::set<CZoObjTypes::CZoObjPtr>{m_animated, m_plain, m_mask, m_page->GetItem(4), m_folder}));
    // Selecting, with or without Shift, leaves no undo step.
    EXPECT_FALSE(m_document->GetCommandProcessor()->CanUndo());
}

TEST_F(TimelineGuiTest, CtrlPressOnARowOfAMultiSelectionChangesNothing)
{
    m_view->SetSelection(RowPath(m_plain));
    m_view->AddToSelection(RowPath(m_mask));
    m_timeline->RebuildModels();
    const wxPoint plain = OnBar(m_plain, NTimelinePart::kBody);
    SendMouse(m_timeline, wxEVT_LEFT_DOWN, plain.x, plain.y, true);
    // 40 pixels would be 5 frames to the right if this were a bar drag; with Ctrl held, no drag
    // begins and Plain keeps its start at 10.
    SendMouse(m_timeline, wxEVT_MOTION, plain.x + 40, plain.y, true, true);
    SendMouse(m_timeline, wxEVT_LEFT_UP, plain.x + 40, plain.y, true);
    EXPECT_EQ(SelectedSet(), (std::set<CZoObjTypes::CZoObjPtr>{m_plain, m_mask}));
    EXPECT_FALSE(m_timeline->IsDragTracking());
    EXPECT_FALSE(m_document->GetCommandProcessor()->CanUndo());
    EXPECT_EQ(m_plain->GetInt(NPropId::kStartFrame), 10);
}

TEST_F(TimelineGuiTest, AFolderRowMovesWithTheRowsInsideInOneUndoStep)
{
    // A second, open folder below the first.
    auto outer = CZoFolderItem::Create();
    outer->SetString(NPropId::kTitle, "Outer");
    // The id differs from the first folder's 1, so the parent id of a moved row tells which folder
    // took it.
    outer->SetInt(NPropId::kFolderId, 2);
    outer->SetBool(NPropId::kFolderOpen, true);
    m_page->AppendItem(outer);
    m_timeline->RebuildModels();
    struct SCase
    {
        const char* name;
        int target;
        // The new order as old rows, and the levels of Folder and Inside.
        std::vector<int> order;
        int folderLevel;
        int parent;
    };
    // Rows: 0 Animated, 1 Plain, 2 Mask, 3 Masked A, 4 Masked B, 5 Folder,
    // 6 Inside, 7 Outer.
    const SCase cases[] = {{"up between rows", 1, {0, 5, 6, 1, 2, 3, 4, 7}, 0, 0},
                           {"into the folder below", 7, {0, 1, 2, 3, 4, 7, 5, 6}, 1, 2}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Collected anew for each case from the order that the last undo restored.
        std::vector<CZoObjTypes::CZoObjPtr> rows;
        for (int i = 0; i < m_page->GetItemCount(); ++i)
            rows.push_back(m_page->GetItem(i));
        const std::string before = SavedBytes(*m_document);
        DragToRow(m_folder, c.target);
        for (size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(m_page->GetItem(int(i)), rows[size_t(c.order[i])]) << i;
        EXPECT_EQ(m_folder->GetInt(NPropId::kFolderLevel), c.folderLevel);
        EXPECT_EQ(m_folder->GetInt(NPropId::kParentFolderId), c.parent);
        // The row inside keeps its place under the folder and stays listed.
        EXPECT_EQ(m_inside->GetInt(NPropId::kFolderLevel), c.folderLevel + 1);
        EXPECT_EQ(m_inside->GetInt(NPropId::kParentFolderId), 1);
        EXPECT_TRUE(m_inside->GetBool(NPropId::kTimelineRowFlag));
        ASSERT_TRUE(m_document->GetCommandProcessor()->Undo());
        EXPECT_FALSE(m_document->GetCommandProcessor()->CanUndo());
        EXPECT_EQ(SavedBytes(*m_document), before);
        m_timeline->RebuildModels();
    }
}

TEST_F(TimelineGuiTest, FolderBarSpansTheRowsInside)
{
    m_inside->SetInt(NPropId::kStartFrame, 20);
    // Rebuilding the models also refreshes the folder's own frames from its rows. Inside covers 20
    // to 30, so the folder gets start 20 and 10 frames.
    m_timeline->RebuildModels();
    EXPECT_EQ(m_folder->GetInt(NPropId::kStartFrame), 20);
    EXPECT_EQ(m_folder->GetInt(NPropId::kFrameCount), 10);
}

TEST_F(TimelineGuiTest, RowStateIconCyclesShownLockedHiddenInSingleSteps)
{
    const wxRect row = CTLItemPainter(*m_view).GetCellRect(1);
    const auto click = [&] {
        // The icon changes with each click, so the models are rebuilt before the next press.
        m_timeline->RebuildModels();
        SendMouse(m_timeline, wxEVT_LEFT_DOWN, 10, row.y + 8);
        SendMouse(m_timeline, wxEVT_LEFT_UP, 10, row.y + 8);
    };
    click();
    // Two flags make the three states: locked is excluded but shown, hidden is neither, and shown
    // has just kShowOnEditor set. A third click closes the circle.
    EXPECT_TRUE(m_plain->GetBool(NPropId::kItemExcluded));
    EXPECT_TRUE(m_plain->GetBool(NPropId::kShowOnEditor));
    click();
    EXPECT_FALSE(m_plain->GetBool(NPropId::kItemExcluded));
    EXPECT_FALSE(m_plain->GetBool(NPropId::kShowOnEditor));
    click();
    EXPECT_TRUE(m_plain->GetBool(NPropId::kShowOnEditor));
    // Takes back the third click alone: the row is hidden again and not locked, so each click is a
    // step of its own.
    ASSERT_TRUE(m_document->GetCommandProcessor()->Undo());
    EXPECT_FALSE(m_plain->GetBool(NPropId::kShowOnEditor));
    EXPECT_FALSE(m_plain->GetBool(NPropId::kItemExcluded));
}

TEST_F(TimelineGuiTest, StateIconOfASelectedRowChangesEverySelectedRowInOneStep)
{
    m_view->SetSelection(RowPath(m_plain));
    m_view->AddToSelection(RowPath(m_animated));
    m_timeline->RebuildModels();
    const std::string before = SavedBytes(*m_document);
    const wxRect row = CTLItemPainter(*m_view).GetCellRect(1);
    SendMouse(m_timeline, wxEVT_LEFT_DOWN, 10, row.y + 8);
    SendMouse(m_timeline, wxEVT_LEFT_UP, 10, row.y + 8);
    // The click was on Plain's icon; Animated follows because both are selected. One undo restores
    // the saved bytes, so both changes share a step.
    EXPECT_TRUE(m_plain->GetBool(NPropId::kItemExcluded));
    EXPECT_TRUE(m_animated->GetBool(NPropId::kItemExcluded));
    ASSERT_TRUE(m_document->GetCommandProcessor()->Undo());
    EXPECT_EQ(SavedBytes(*m_document), before);
}

TEST_F(TimelineGuiTest, HidingAFolderHidesItsRowsInTheSameStep)
{
    const CTLItemPainter painter(*m_view);
    const wxRect row = painter.GetCellRect(5);
    // Shown, then locked, then hidden: the folder's rows go with it.
    for (int click = 0; click < 2; ++click) {
        m_timeline->RebuildModels();
        SendMouse(m_timeline, wxEVT_LEFT_DOWN, 10, row.y + 8);
        SendMouse(m_timeline, wxEVT_LEFT_UP, 10, row.y + 8);
    }
    EXPECT_FALSE(m_folder->GetBool(NPropId::kShowOnEditor));
    EXPECT_FALSE(m_inside->GetBool(NPropId::kShowOnEditor));
    // Goes back one click, to locked and not to the first state. The folder is still excluded
    // afterwards, and Inside is shown again in the same step.
    ASSERT_TRUE(m_document->GetCommandProcessor()->Undo());
    EXPECT_TRUE(m_folder->GetBool(NPropId::kShowOnEditor));
    EXPECT_TRUE(m_inside->GetBool(NPropId::kShowOnEditor));
    EXPECT_TRUE(m_folder->GetBool(NPropId::kItemExcluded));
}

TEST_F(TimelineGuiTest, RowsScrolledIntoViewGetTheirModels)
{
    for (int i = 0; i < 60; ++i)
        m_page->AppendItem(Rect(wxString::Format("Row %d", i), i % 10, 20));
    // Row 67, after the seven of the fixture and the 60 above. It starts at 23 + 54 + 66 * 24 =
    // 1661 pixels.
    auto last = Rect("Last", 30, 10);
    m_page->AppendItem(last);
    m_timeline->RebuildModels();
    const wxRect bar = *CTLItemPainter(*m_view).GetBarRectOf(last);
    const int height = m_timeline->GetClientSize().GetHeight();
    // The row has to lie far outside the first view, or the pick below would prove nothing about
    // scrolling.
    ASSERT_GT(bar.y, 3 * height);
    // Brings the bar to about the middle of the canvas; the pump then lets the canvas handle the
    // new position.
    m_timeline->SetScrollY(m_timeline->GetScrollY() + float(bar.y - height / 2), true);
    Pump(5);
    double top[2] = {0, 0};
    m_timeline->ClientToLogical(top, 0, 0);
    // The bar is in logical coordinates, so the scrolled origin is taken off before the pick.
    const wxPoint client(bar.x + bar.width / 2 - int(top[0]), bar.y + 8 - int(top[1]));
    EXPECT_EQ(m_timeline->PickPart(client), std::make_pair(NTimelinePart::kBody, CZoObjTypes::CZoObjPtr(last)));
}

TEST_F(TimelineGuiTest, ZoomKeepsTheScaleRuleAndCtrlWheelSteps)
{
    // Pixels per frame by zoom level, falling from 8 at level 0: a higher level shows more frames.
    const double scales[] = {8, 4, 1.6, 0.8, 0.4, 0.16, 0.08, 0.04};
    for (int level = 0; level <= 7; ++level)
        EXPECT_DOUBLE_EQ(GetTimelineScaleOf(level), scales[level]);
    EXPECT_EQ(GetRulerStep(1.6), 5);
    m_timeline->SetZoomLevel(2);
    EXPECT_EQ(m_view->GetTimelineZoomIndex(), 2);
    // At level 2 a frame is 1.6 pixels wide, so frame 10 lies at 140 + 16 = 156.
    EXPECT_EQ(CTLItemPainter(*m_view).GetItemBarRect(100, CTLItemPainter(*m_view).GetCellRect(1), m_plain).x, 156);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetControlDown(true);
    // 120 is one notch of a common wheel. Turned this way with Ctrl held, it raises the level by
    // one, from 2 to 3.
    wheel.m_wheelRotation = 120;
    wheel.SetEventObject(m_timeline);
    m_timeline->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(m_view->GetTimelineZoomIndex(), 3);
}

}  // namespace
