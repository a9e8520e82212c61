// The library and page list panes in a main frame: what they paint where,
// selection by pointing, the add cells, and reordering pages by dragging.
#include "PaneTestSupport.h"

#include "foundation/base/CommandIds.h"
#include "foundation/base/EmbeddedImages.h"

#include <wx/menu.h>

using namespace panes_test;

namespace
{

// Drives both list panes with synthetic mouse events and compares the result with the view's
// selection, the document and the painted pixels. Points to click come from the painters' cell
// rectangles, so a test aims at the same geometry that the pane paints. A left press only arms a
// drag, motion with the button held sets the drop index and the marker, and the release either
// selects, sends an add command or moves the page. Edits are judged by what the command processor
// can undo.
class ListPanesGuiTest : public CListPanesTest
{
protected:
    wxString TitleOfEntry(int index) const
    {
        // The index counts entries from 0, while library cells count from 1 because cell 0 is the
        // document. The reference cast throws if the entry is not selectable, which fails the test
        // instead of reading a null pointer.
        const auto entry = m_view->GetDocRoot()->GetEntry(index);
        return dynamic_cast<const IZoSelectableObject&>(*entry).GetTitle(index);
    }
    // Records the commands that the panes send, and keeps them from the
    // view (the new-library command asks in a modal dialog).
    void WatchCommands()
    {
        // The handler does not call Skip(), so the command ends at the pane and does not propagate
        // to its parents. The casts give the two pane types one element type for the loop.
        for (wxWindow* pane : {static_cast<wxWindow*>(m_pages), static_cast<wxWindow*>(m_library)})
            pane->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { m_commands.push_back(event.GetId()); });
    }
    // Drags from one client point to another with the left button.
    void DragPage(const wxPoint& from, const wxPoint& to)
    {
        SendMouse(m_pages, wxEVT_LEFT_DOWN, from.x, from.y);
        SendMouse(m_pages, wxEVT_MOTION, (from.x + to.x) / 2, to.y, false, true);
        SendMouse(m_pages, wxEVT_MOTION, to.x, to.y, false, true);
        SendMouse(m_pages, wxEVT_LEFT_UP, to.x, to.y);
    }
    std::vector<std::shared_ptr<CZoPage>> RootPages() const
    {
        std::vector<std::shared_ptr<CZoPage>> pages;
        const auto root = m_view->GetDocRoot();
        for (int i = 0; i < root->GetPageCount(); ++i)
            pages.push_back(root->GetPage(i));
        return pages;
    }
    std::vector<int> m_commands;
};

TEST_F(ListPanesGuiTest, PageListPaintsThumbnailFramesAndTheAddCellInOneRow)
{
    const wxImage painted = PaintPane(m_pages, *m_view);
    // Page 1 is selected, pages 2 and 3 are not; the add cell follows.
    EXPECT_TRUE(DrawnAt(painted, GetPageListThumbnailFrameSelected(), wxPoint(10, 13)));
    // Cells follow each other every 90 pixels: 10, 100, 190 and then 280 for the add cell.
    EXPECT_TRUE(DrawnAt(painted, GetPageListThumbnailFrameNormal(), wxPoint(100, 13)));
    EXPECT_TRUE(DrawnAt(painted, GetPageListThumbnailFrameNormal(), wxPoint(190, 13)));
    EXPECT_TRUE(DrawnAt(painted, GetPageListNewPagePlaceholder(), wxPoint(280, 13)));
    EXPECT_TRUE(SameColour(PixelAt(painted, 370, 40), kPaneBackground));
    // Every page got its thumbnail from the view's cache.
    for (const auto& page : RootPages())
        EXPECT_NE(m_view->GetThumbnailCache().Find(page), nullptr);
    SaveScreenshot("list_panes");
}

TEST_F(ListPanesGuiTest, LibraryPaintsTheDocumentCellAndEntryFramesByKind)
{
    const int width = m_library->GetVirtualSize().GetWidth();
    // Same rule as the painter: whole 100 pixel columns and at least one, so a very narrow pane
    // does not lead to a division by zero below.
    const int columns = std::max(1, width / 100);
    const wxImage painted = PaintPane(m_library, *m_view);
    const CLibraryPainter painter(*m_view);
    EXPECT_TRUE(DrawnAt(painted, GetLibraryDocumentRowSelected(), wxPoint(5, 3)));
    // One frame for each entry in document order. Entry 3 is the folder, which is painted with the
    // clip frame.
    const wxImage frames[] = {GetLibraryMovieClipFrameNormal(), GetLibraryDrawingPadFrameNormal(),
                              GetLibraryFlipAnimationFrameNormal(), GetLibraryMovieClipFrameNormal(),
                              GetLibraryMovieClipFrameNormal()};
    for (int entry = 0; entry < 5; ++entry) {
        SCOPED_TRACE(entry);
        const wxPoint origin(100 * (entry % columns) + 5, 100 * (entry / columns) + 68);
        const wxRect cell = painter.GetCellRect(entry + 1, m_library->GetVirtualSize());
        EXPECT_EQ(cell.GetPosition(), origin);
        // The pane may be too small for all the cells. Their positions are checked in any case,
        // but pixels only where the whole cell lies inside the painted picture.
        if (cell.GetBottom() < painted.GetHeight() && cell.GetRight() < painted.GetWidth()) {
            EXPECT_TRUE(DrawnAt(painted, frames[entry], origin));
        }
    }
    EXPECT_EQ(painter.GetLabel(2), "Pad");
    EXPECT_EQ(painter.GetLabel(4), TitleOfEntry(3));
    // The document, five entries and the add cell use indices 0 to 6, so 9 names nothing.
    EXPECT_EQ(painter.GetLabel(9), "n/a");
    // Clips and pads show their first page; the folder has no thumbnail.
    EXPECT_TRUE(painter.GetThumbnail(1).IsOk());
    EXPECT_FALSE(painter.GetThumbnail(4).IsOk());
    EXPECT_FALSE(painter.GetThumbnail(0).IsOk());
}

TEST_F(ListPanesGuiTest, ClickSelectsAPageForTheStageAndCtrlClickToggles)
{
    const CPagePainter painter(*m_view);
    const wxPoint third = Middle(painter.GetCellRect(2, wxSize()));
    // The press only prepares a drag; the release selects.
    EXPECT_TRUE(SendMouse(m_pages, wxEVT_LEFT_DOWN, third.x, third.y));
    // SendMouse returns true when the pane leaves the event unhandled, as with the empty click
    // further down. False here means that the release was consumed.
    EXPECT_FALSE(SendMouse(m_pages, wxEVT_LEFT_UP, third.x, third.y));
    EXPECT_EQ(m_view->GetCurrentPage(), RootPages()[2]);

    const wxPoint first = Middle(painter.GetCellRect(0, wxSize()));
    // With Ctrl held the click adds page 1 to the selected page 3. The Ctrl click on page 3 that
    // follows takes it out again, which leaves page 1 as the current page.
    SendMouse(m_pages, wxEVT_LEFT_DOWN, first.x, first.y, true);
    SendMouse(m_pages, wxEVT_LEFT_UP, first.x, first.y, true);
    EXPECT_EQ(CPagePainter(*m_view).GetSelectedPageList().size(), 2u);
    SendMouse(m_pages, wxEVT_LEFT_DOWN, third.x, third.y, true);
    SendMouse(m_pages, wxEVT_LEFT_UP, third.x, third.y, true);
    EXPECT_EQ(m_view->GetCurrentPage(), RootPages()[0]);

    // A click on empty space is not handled and changes nothing.
    EXPECT_TRUE(SendMouse(m_pages, wxEVT_LEFT_UP, 60, 85));
    EXPECT_EQ(m_view->GetCurrentPage(), RootPages()[0]);
}

TEST_F(ListPanesGuiTest, LibraryClickShowsTheEntrysPagesAndCtrlClickToggles)
{
    const CLibraryPainter painter(*m_view);
    const wxPoint clip = Middle(painter.GetCellRect(1, m_library->GetVirtualSize()));
    SendMouse(m_library, wxEVT_LEFT_DOWN, clip.x, clip.y);
    SendMouse(m_library, wxEVT_LEFT_UP, clip.x, clip.y);
    EXPECT_EQ(CLibraryPainter(*m_view).GetCurrentEntry(), m_view->GetDocRoot()->GetEntry(0));
    // The page list now shows the clip's own single page instead of the document's three.
    EXPECT_EQ(CPagePainter(*m_view).GetCellCount(), 1);

    const wxPoint pad = Middle(painter.GetCellRect(2, m_library->GetVirtualSize()));
    // A release without a press is enough, since selecting happens on the release. The first Ctrl
    // click adds the pad and the second removes it.
    SendMouse(m_library, wxEVT_LEFT_UP, pad.x, pad.y, true);
    EXPECT_EQ(CLibraryPainter(*m_view).GetSelectedObjectList().size(), 2u);
    SendMouse(m_library, wxEVT_LEFT_UP, pad.x, pad.y, true);
    EXPECT_EQ(CLibraryPainter(*m_view).GetSelectedObjectList().size(), 1u);
}

TEST_F(ListPanesGuiTest, AddCellsSendTheirCommandsWithoutChangingTheSelection)
{
    WatchCommands();
    // This is a copy of the tree, so later changes to the live selection cannot alter it.
    const LibrarySelectionMap before = m_view->GetSelectionModel().GetTree();
    // The add cell stands one past the last item: 3 after pages 0 to 2, and 6 in the library after
    // the document and five entries.
    const wxPoint addPage = Middle(CPagePainter(*m_view).GetCellRect(3, wxSize()));
    SendMouse(m_pages, wxEVT_LEFT_UP, addPage.x, addPage.y);
    const wxPoint addEntry = Middle(CLibraryPainter(*m_view).GetCellRect(6, m_library->GetVirtualSize()));
    SendMouse(m_library, wxEVT_LEFT_UP, addEntry.x, addEntry.y);
    EXPECT_EQ(m_commands, (std::vector<int>{ID_NEW_PAGE, ID_NEW_LIBRARY_ITEM}));
    EXPECT_EQ(m_view->GetSelectionModel().GetTree(), before);
}

TEST_F(ListPanesGuiTest, NewPageCommandOfTheAddCellAddsAPage)
{
    const wxPoint addPage = Middle(CPagePainter(*m_view).GetCellRect(3, wxSize()));
    // The same click as in the test before, but without WatchCommands, so the command travels on
    // and the document gets its fourth page.
    SendMouse(m_pages, wxEVT_LEFT_UP, addPage.x, addPage.y);
    EXPECT_EQ(m_view->GetDocRoot()->GetPageCount(), 4);
    EXPECT_TRUE(m_document->GetCommandProcessor()->CanUndo());
}

TEST_F(ListPanesGuiTest, DraggingAPageAfterTheLastIsOneUndoStep)
{
    // The saved bytes are compared after the undo, which also catches changes that the page order
    // alone would not show.
    const std::string before = SavedBytes(*m_document);
    const auto pages = RootPages();
    const CPagePainter painter(*m_view);
    const wxPoint from = Middle(painter.GetCellRect(0, wxSize()));
    const wxPoint to = Middle(painter.GetCellRect(2, wxSize()));
    SendMouse(m_pages, wxEVT_LEFT_DOWN, from.x, from.y);
    SendMouse(m_pages, wxEVT_MOTION, to.x, to.y, false, true);
    // The marker stands after page 3 while the button is held.
    EXPECT_EQ(m_pages->GetMarkerIndex(), std::optional<int>(3));
    // Paint before the release, because the release clears the marker.
    const wxImage painted = PaintPane(m_pages, *m_view);
    EXPECT_TRUE(DrawnAt(painted, GetPageListInsertMarker(),
                        CPagePainter(*m_view).GetInsertMarkerRect(m_pages, 3).GetPosition()));
    SendMouse(m_pages, wxEVT_LEFT_UP, to.x, to.y);
    EXPECT_FALSE(m_pages->GetMarkerIndex());
    EXPECT_EQ(RootPages(), (std::vector<std::shared_ptr<CZoPage>>{pages[1], pages[2], pages[0]}));

    ASSERT_TRUE(m_document->GetCommandProcessor()->Undo());
    EXPECT_EQ(RootPages(), pages);
    EXPECT_EQ(SavedBytes(*m_document), before);
    // One Undo() has emptied the undo history, so the whole drag was a single command.
    EXPECT_FALSE(m_document->GetCommandProcessor()->CanUndo());
}

TEST_F(ListPanesGuiTest, DragsMovePagesToTheDropIndexBothWays)
{
    struct SCase
    {
        int from;
        int to;
        int marker;
        std::vector<int> order;
    };
    // Moving left puts the marker before the target page, moving right puts it after: page 0
    // dragged onto page 1 gives marker 2 and the order 1, 0, 2. A drag that stays on its own page
    // has no marker, written here as -1.
    const SCase cases[] = {{2, 0, 0, {2, 0, 1}}, {0, 1, 2, {1, 0, 2}}, {1, 1, -1, {0, 1, 2}}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.from * 10 + c.to);
        const auto pages = RootPages();
        const CPagePainter painter(*m_view);
        const wxPoint from = Middle(painter.GetCellRect(c.from, wxSize()));
        const wxPoint to = Middle(painter.GetCellRect(c.to, wxSize()));
        SendMouse(m_pages, wxEVT_LEFT_DOWN, from.x, from.y);
        SendMouse(m_pages, wxEVT_MOTION, to.x, to.y, false, true);
        EXPECT_EQ(m_pages->GetMarkerIndex().value_or(-1), c.marker);
        SendMouse(m_pages, wxEVT_LEFT_UP, to.x, to.y);
        std::vector<std::shared_ptr<CZoPage>> expected;
        // The order lists old positions, so {2, 0, 1} means that the former third page now comes
        // first.
        for (int i : c.order)
            expected.push_back(pages[size_t(i)]);
        EXPECT_EQ(RootPages(), expected);
        if (c.marker < 0) {
            // Pressing and releasing on one page is a plain click.
            EXPECT_EQ(m_view->GetCurrentPage(), pages[size_t(c.from)]);
        } else {
            // Put the pages back so that the next case starts from the same order. The plain click
            // submitted nothing, so it has nothing to undo.
            ASSERT_TRUE(m_document->GetCommandProcessor()->Undo());
        }
        EXPECT_EQ(RootPages(), pages);
    }
}

TEST_F(ListPanesGuiTest, DraggingPastTheLastPageDropsAfterIt)
{
    const CPagePainter painter(*m_view);
    const wxPoint from = Middle(painter.GetCellRect(0, wxSize()));
    SendMouse(m_pages, wxEVT_LEFT_DOWN, from.x, from.y);
    // Beyond the add cell: past the last page.
    SendMouse(m_pages, wxEVT_MOTION, 400, from.y, false, true);
    // The add cell covers x = 280 to 359. At 400 the pointer is past every page, and the drop
    // index is that of the last page, 2.
    EXPECT_EQ(m_pages->GetDropIndex(), std::optional<int>(2));
    // In the gap between pages the drop index stays.
    SendMouse(m_pages, wxEVT_MOTION, 95, from.y, false, true);
    EXPECT_EQ(m_pages->GetDropIndex(), std::optional<int>(2));
    // Released at x = 95, between the cells ending at 89 and starting at 100, the page still goes
    // to the remembered index 2.
    SendMouse(m_pages, wxEVT_LEFT_UP, 95, from.y);
    EXPECT_EQ(RootPages().back()->GetString(NPropId::kTitle), "Page1");
}

TEST_F(ListPanesGuiTest, ReleaseOverNothingClearsTheMarker)
{
    const CPagePainter painter(*m_view);
    const wxPoint from = Middle(painter.GetCellRect(0, wxSize()));
    const wxPoint to = Middle(painter.GetCellRect(2, wxSize()));
    SendMouse(m_pages, wxEVT_LEFT_DOWN, from.x, from.y);
    SendMouse(m_pages, wxEVT_MOTION, to.x, to.y, false, true);
    ASSERT_TRUE(m_pages->GetMarkerIndex());
    // The library selection no longer names one entry: the page list shows
    // nothing selectable when the button comes up.
    m_view->GetSelectionModel().GetTree().clear();
    SendMouse(m_pages, wxEVT_LEFT_UP, to.x, to.y);
    EXPECT_FALSE(m_pages->GetMarkerIndex());
    // The pressed index must go as well as the marker, or a later motion could continue a drag
    // that is over.
    EXPECT_FALSE(m_pages->GetPressedIndex());
    EXPECT_FALSE(m_document->GetCommandProcessor()->CanUndo());
}

// The press alone opens no entry: the library's menu selects the entry under
// the pointer while it is up (SelectionAfterCommandsTest drives it).
TEST_F(ListPanesGuiTest, RightPressOnALibraryEntryLeavesWhatIsEdited)
{
    const auto edited = CLibraryPainter(*m_view).GetCurrentEntry();
    const wxPoint pad = Middle(CLibraryPainter(*m_view).GetCellRect(2, m_library->GetVirtualSize()));
    EXPECT_TRUE(SendMouse(m_library, wxEVT_RIGHT_DOWN, pad.x, pad.y));
    EXPECT_EQ(CLibraryPainter(*m_view).GetCurrentEntry(), edited);
    // The pad must not be the edited entry already, otherwise the comparison above would hold even
    // if the press had opened it.
    EXPECT_NE(edited, m_view->GetDocRoot()->GetEntry(1));
}

TEST_F(ListPanesGuiTest, VirtualSizesReachTheAddCells)
{
    const wxSize pages = CPagePainter(*m_view).GetVirtualSize(m_pages);
    // GetRight() is the last pixel inside the cell, so the width needed to reach it is one more.
    EXPECT_GE(pages.GetWidth(), CPagePainter(*m_view).GetCellRect(3, wxSize()).GetRight() + 1);
    m_library->SetClientSize(333, 150);
    // Let the pane handle its new size before the virtual size is read.
    Pump(5);
    const CLibraryPainter painter(*m_view);
    const wxSize library = painter.GetVirtualSize(m_library);
    const wxRect add = painter.GetCellRect(6, m_library->GetVirtualSize());
    // With three columns cell 6 falls in the third column of the second row and ends at 168 + 84 -
    // 1 = 251, far below the client height of 150. The virtual height must cover it for the add
    // cell to be reachable by scrolling.
    EXPECT_GE(library.GetHeight(), add.GetBottom() + 1);
    EXPECT_GE(m_library->GetVirtualSize().GetWidth(), add.GetRight() + 1);
}

}  // namespace
