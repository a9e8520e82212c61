// A library entry dragged with the real pointer from the library pane onto
// the stage places an instance of it on the page.
#include "PaneTestSupport.h"

#include <wx/filename.h>
#include <wx/utils.h>

using namespace panes_test;

namespace
{

class LibraryDragGuiTest : public CListPanesTest
{
};

TEST_F(LibraryDragGuiTest, EntryDroppedOnTheStagePlacesAnInstance)
{
    if (!wxFileName::IsFileExecutable("/usr/bin/xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    // The stage is the window of the frame that takes drops.
    wxWindow* stage = nullptr;
    for (wxWindow* child : m_frame->GetChildren())
        if (child->GetDropTarget())
            stage = child;
    ASSERT_NE(stage, nullptr);
    const auto page = m_view->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    const int itemsBefore = page->GetItemCount();
    const wxRect cell = CLibraryPainter(*m_view).GetCellRect(1, m_library->GetVirtualSize());
    const wxPoint from = m_library->ClientToScreen(wxPoint(cell.x + cell.width / 2, cell.y + 30));
    const wxPoint to =
        stage->ClientToScreen(wxPoint(stage->GetClientSize().GetWidth() / 2, stage->GetClientSize().GetHeight() / 2));
    const wxString script = wxString::Format(
        "xdotool mousemove %d %d sleep 0.3 mousedown 1 sleep 0.2 mousemove %d %d sleep 0.2 mousemove %d %d "
        "sleep 0.3 mousemove %d %d sleep 0.3 mouseup 1",
        from.x, from.y, from.x + 8, from.y + 8, (from.x + to.x) / 2, (from.y + to.y) / 2, to.x, to.y);
    ASSERT_GT(wxExecute(script, wxEXEC_ASYNC), 0);
    EXPECT_TRUE(PumpUntil([&] { return page->GetItemCount() > itemsBefore; }, 15));
    // The new item shows the dragged clip and the drop is one undo step.
    ASSERT_EQ(page->GetItemCount(), itemsBefore + 1);
    const auto clip = std::dynamic_pointer_cast<const CZoMovieClip>(m_view->GetDocRoot()->GetEntry(0));
    int instances = 0;
    for (int i = 0; i < page->GetItemCount(); ++i) {
        ZoHolderVisitSet visited;
        instances += page->GetItem(i)->UsesMovieClip(clip, visited) ? 1 : 0;
    }
    EXPECT_EQ(instances, 1);
    EXPECT_TRUE(m_document->GetCommandProcessor()->CanUndo());
    PumpUntil([] { return !CLibraryCanvas::IsDragging(); }, 5);
}

}  // namespace
