// Page navigation and playback of the view: next and previous page, a page
// by number, the playback buttons and timer, and the way back to the
// document's pages. All of it changes the view's page selection only.
#include "view/MainView.h"

#include "view/Painters.h"
#include "view/ViewControls.h"
#include "view/ViewFrame.h"
#include "view/ViewOptions.h"
#include "engine/PageImage.h"
#include "foundation/base/CommandIds.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"

#include <wx/timer.h>

namespace
{

// Page changes from the buttons, commands and playback timer meet in GoToPage, which turns a
// relative step or a zero-based index into a target, drops targets outside the current owner's
// pages and replaces the single selected path. The update handlers repeat the range test to enable
// their commands. Playback keeps its own position and playing flag beside the timer: OnPlay resets
// them and OnPlaybackTimer advances through the pages. OnBackToDocument does not go through
// GoToPage but sets the selection itself.
constexpr int kNoExposure = 1;

// The cast gives null both for a null owner and for an owner that is no drawing pad, so either
// counts as one frame per exposure.
int ExposureOf(const CZoPageOwner* owner)
{
    const auto* pad = dynamic_cast<const CZoDrawingPad*>(owner);
    return pad ? pad->GetInt(NPropId::kFramesPerExposure) : kNoExposure;
}

}  // namespace

void CMainView::GoToPage(int index, bool relative)
{
    PageSelectionMap* pages = m_selection.GetSelectedPageSet();
    const auto owner = GetCurrentPageOwner();
    // The path must not be empty because its front element is read below as the current page
    // index.
    if (!pages || pages->size() != 1 || !owner || pages->begin()->first.empty())
        return;
    CPageThumbnailGuard guard(m_selection);
    // From page index 4 a relative -1 gives 3; from index 0 it gives -1, which the range test
    // drops, so stepping does not wrap around.
    const int target = relative ? pages->begin()->first.front() + index : index;
    if (target < 0 || target >= owner->GetPageCount())
        return;
    CSelectionUpdater updater(this);
    ReplaceWithSingle(pages, SelectionPath{target});
    // The selection has already changed here; the frame is needed only to scroll the page list to
    // the new page.
    if (!m_viewFrame)
        return;
    if (auto* list = dynamic_cast<IViewListPane*>(m_viewFrame->GetPane(NViewPane::kPageList)))
        list->EnsureVisible(target);
}

wxImage CMainView::RenderOwnerFrame(const std::shared_ptr<CZoPage>& page, const zowx::geom::CPointF& size, int frame,
                                    double x0, double y0)
{
    wxImage image;
    const auto owner = GetCurrentPageOwner();
    // Without an owner the caller gets a default-constructed image, which holds no pixels and
    // fails IsOk().
    if (!owner)
        return image;
    return NImageBuilder::RenderPageToImage(image, GetDocRoot(), size, false, x0, y0, owner, page, frame);
}

// ---- Commands ---------------------------------------------------------------------

void CMainView::OnGoToAdjacentPage(wxCommandEvent& event)
{
    GoToPage(event.GetId() == ID_NEXT_PAGE ? 1 : -1, true);
}

void CMainView::OnUpdateGoToAdjacentPage(wxUpdateUIEvent& event)
{
    const PageSelectionMap* pages = m_selection.GetSelectedPageSet();
    const auto owner = GetCurrentPageOwner();
    if (!pages || pages->size() != 1 || !owner || pages->begin()->first.empty()) {
        event.Enable(false);
        return;
    }
    // The same sum as in GoToPage: with 10 pages and index 9 selected, next gives 10 and the
    // command is disabled.
    const int target = pages->begin()->first.front() + (event.GetId() == ID_NEXT_PAGE ? 1 : -1);
    event.Enable(target >= 0 && target < owner->GetPageCount());
}

void CMainView::OnGoToPage(wxCommandEvent& event)
{
    GoToPage(event.GetInt(), false);
}

void CMainView::OnUpdateGoToPage(wxUpdateUIEvent& event)
{
    const int index = event.GetInt();
    event.Check(index == GetCurrentPageIndex());
    event.Enable(index >= 0 && index < GetCurrentPageCount());
}

void CMainView::OnJumpToFrame(wxCommandEvent&)
{
    auto* field = m_viewFrame ? dynamic_cast<IViewStageTitleControls*>(m_viewFrame->GetStageTitlePanel()) : nullptr;
    if (!field) {
        GoToPage(0, false);
        return;
    }
    // The field counts from 1, the index from 0. With 10 pages, an entry of 12 gives index 11, so
    // the field is set to 10 and the index to 9; an entry of 0 gives -1 and becomes page 1, index
    // 0.
    int index = field->GetPageNumber() - 1;
    if (const auto owner = GetCurrentPageOwner()) {
        const int count = owner->GetPageCount();
        if (index > count - 1) {
            field->SetPageNumber(count);
            index = count - 1;
        } else if (index < 1) {
            field->SetPageNumber(1);
            index = 0;
        }
    }
    GoToPage(index, false);
}

void CMainView::OnPlayHead(wxCommandEvent&)
{
    GoToPage(0, false);
}

void CMainView::OnPlayPrev(wxCommandEvent&)
{
    GoToPage(-1, true);
}

void CMainView::OnPlayNext(wxCommandEvent&)
{
    GoToPage(1, true);
}

void CMainView::OnPlayTail(wxCommandEvent&)
{
    // An owner with no pages gives -1, which GoToPage ignores.
    if (const auto owner = GetCurrentPageOwner())
        GoToPage(owner->GetPageCount() - 1, false);
}

// The interval is the time one page is shown: its frames per exposure at the
// document's frame rate.
void CMainView::OnPlay(wxCommandEvent&)
{
    const auto root = GetDocRoot();
    const double rate = root ? root->GetDouble(NPropId::kFrameRate) : 0.0;
    const int exposure = ExposureOf(GetCurrentPageOwner().get());
    m_playbackTimer.SetOwner(this, kPlaybackTimerId);
    m_playbackTimer.Start(PlaybackIntervalMs(exposure, rate), wxTIMER_CONTINUOUS);
    // Playing starts at the first page, whichever page is selected. Timer events arrive through
    // the event loop, so position and flag are set before the first tick is handled.
    m_playbackPosition = 0;
    m_playing = true;
}

void CMainView::OnPause(wxCommandEvent&)
{
    // The timer itself is left running; its ticks return early while the flag is false.
    m_playing = false;
}

// The position keeps counting while the pages cannot be changed (two pages
// selected, say); it ends when it reaches the page count of the owner of
// that tick.
void CMainView::OnPlaybackTimer(wxTimerEvent&)
{
    const auto owner = GetCurrentPageOwner();
    if (!owner || !m_playing)
        return;
    GoToPage(m_playbackPosition, false);
    ++m_playbackPosition;
    // The position is already one past the page just requested: with 3 pages the ticks ask for 0,
    // 1 and 2, and the third leaves it at 3 and stops the timer.
    if (m_playbackPosition == owner->GetPageCount()) {
        m_playing = false;
        m_playbackTimer.Stop();
    }
}

void CMainView::OnBackToDocument(wxCommandEvent&)
{
    CSelectionUpdater updater(this);
    SetSelection({SelectionPath{0}});
    if (!m_viewFrame)
        return;
    if (auto* list = dynamic_cast<IViewListPane*>(m_viewFrame->GetPane(NViewPane::kLibrary)))
        list->EnsureVisible(0);
}

void CMainView::OnUpdateBackToDocument(wxUpdateUIEvent& event)
{
    event.Enable(true);
}
