/*
 * Draggable bars that resize the two panes beside them. The base class filters mouse events: a
 * press captures the mouse, records the pointer and the first neighbour's size and freezes
 * proportions to pixels; a move recomputes both neighbours' shares from that start; a release
 * gives up the capture, lays out the frame and repaints. m_dragStart and m_startSize carry the
 * drag between these steps, so they mean something only after a press. The subclasses differ in
 * axis and in how they find their neighbours' sizer items.
 */
#include "view/MovingPanels.h"

#include "view/ToolPanelCreator.h"
#include "foundation/base/EmbeddedImages.h"

#include <wx/frame.h>
#include <wx/sizer.h>

#include <algorithm>

namespace
{
enum class EAxis
{
    kWidth,
    kHeight
};

int SizeAlong(const wxSize& size, EAxis axis)
{
    return axis == EAxis::kWidth ? size.GetWidth() : size.GetHeight();
}

// The pointer in screen coordinates; the event may come from a child (a
// filler of the bar hands its mouse events on).
wxPoint ScreenPointOf(const wxMouseEvent& event, const wxWindow* bar)
{
    // A child and the bar have different client origins, so positions are comparable between
    // events only in screen coordinates. If the event names no window, its position is taken as
    // relative to the bar.
    const auto* source = wxDynamicCast(event.GetEventObject(), wxWindow);
    return (source ? source : bar)->ClientToScreen(event.GetPosition());
}

bool IsHorizontalBox(const wxSizer* sizer)
{
    const auto* box = dynamic_cast<const wxBoxSizer*>(sizer);
    return box && box->GetOrientation() == wxHORIZONTAL;
}

// Side by side: every proportional sizer item gets its width as proportion.
void FreezeProportionsToWidths(wxSizer* container)
{
    // Proportions 1 and 3 sharing 800 pixels become 200 and 600: the layout stays as it was, but
    // one unit of proportion now stands for one pixel. Items with proportion 0 keep it.
    for (wxSizerItem* item : container->GetChildren())
        if (item->IsSizer() && item->GetProportion() > 0)
            item->SetProportion(item->GetSize().GetWidth());
    container->Layout();
}

// Stacked: every proportional item gets its height as proportion, nested
// sizers first. A proportion in a row shares out width, not height, so rows
// keep theirs.
void FreezeHeightsOf(wxSizer* sizer)
{
    // Only a horizontal box counts as a row; any other sizer is treated as stacked.
    const bool row = IsHorizontalBox(sizer);
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->IsSizer())
            FreezeHeightsOf(item->GetSizer());
        if (!row && item->GetProportion() > 0)
            item->SetProportion(item->GetSize().GetHeight());
    }
}

void FreezeProportionsToHeights(wxSizer* container)
{
    FreezeHeightsOf(container);
    container->Layout();
}

// Moves the pixels of a drag between the two neighbours: the first gets the
// new size (at least 1), the second the rest of their sum (at least 1).
void ShareBetween(wxSizerItem* first, wxSizerItem* second, int newFirst, EAxis axis)
{
    const int n = std::max(newFirst, 1);
    // The sum stays constant, so the other panes keep their share. With sizes 200 and 300, a new
    // first size of 350 gives 350 and 150, while 600 leaves nothing for the second and gives 499
    // and 1.
    const int total = SizeAlong(first->GetSize(), axis) + SizeAlong(second->GetSize(), axis);
    if (total - n > 0) {
        first->SetProportion(n);
        second->SetProportion(total - n);
    } else {
        first->SetProportion(total - 1);
        second->SetProportion(1);
    }
}

void LayoutOwnerFrame(wxWindow* bar)
{
    for (wxWindow* window = bar; window; window = window->GetParent()) {
        if (auto* frame = wxDynamicCast(window, wxFrame)) {
            frame->Layout();
            return;
        }
    }
}

void RefreshSizerWindows(wxSizer* sizer)
{
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->IsWindow())
            item->GetWindow()->Refresh(true);
        else if (item->IsSizer())
            RefreshSizerWindows(item->GetSizer());
    }
}

bool IsSizerShown(wxSizer* sizer)
{
    // The first item stands for the whole sizer, and a null or empty sizer counts as hidden. The
    // cast selects the index overload of GetItem, as a plain 0 could also be a null pointer.
    return sizer && sizer->GetItemCount() > 0 && sizer->GetItem(static_cast<size_t>(0))->IsShown();
}

bool IsNeighbourShown(wxObject* neighbour)
{
    if (auto* window = wxDynamicCast(neighbour, wxWindow))
        return window->IsShown();
    return IsSizerShown(wxDynamicCast(neighbour, wxSizer));
}

// Shows or hides the bar to match its neighbours.
bool MatchVisibility(wxWindow* bar, bool bothShown)
{
    if (bothShown == bar->IsShown())
        return false;
    bar->Show(bothShown);
    return true;
}

// Covers the children the bar has at this moment, so the constructors call it after adding their
// bitmaps.
void SetResizeCursor(wxWindow* bar, wxStockCursor cursor)
{
    const wxCursor shape(cursor);
    bar->SetCursor(shape);
    for (wxWindow* child : bar->GetChildren())
        child->SetCursor(shape);
}

constexpr long kBarStyle = wxTAB_TRAVERSAL;
}  // namespace

int SettleDividers(const std::vector<ISizerMovingPanel*>& dividers)
{
    int passes = 0;
    bool changed = true;
    // Showing or hiding one divider can alter what an earlier one depends on, hence the restart
    // from the top. The last pass finds no change and is counted too, so an empty list gives 1.
    // Null entries are skipped.
    while (changed) {
        changed = false;
        ++passes;
        for (ISizerMovingPanel* divider : dividers) {
            if (divider && divider->UpdateVisibility()) {
                changed = true;
                break;
            }
        }
    }
    return passes;
}

// ---- Both

CSizerMovingPanelBase::CSizerMovingPanelBase(wxWindow* parent, wxSizer* container, bool firstBefore,
                                             const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, kBarStyle, name), m_container(container),
      m_firstBefore(firstBefore)
{}

void CSizerMovingPanelBase::OnRelease()
{
    ReleaseMouse();
    LayoutOwnerFrame(this);
    if (m_container)
        RefreshSizerWindows(m_container);
}

// Moves and releases count only while the bar holds the capture, so passing over it without a
// press drags nothing, and ReleaseMouse is called only when there is a capture to release. When a
// lost capture is reported it is already gone, so that branch releases nothing.
bool CSizerMovingPanelBase::ProcessEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        if (!OnPress(static_cast<wxMouseEvent&>(event)))
            return false;
    } else if (type == wxEVT_MOTION && HasCapture()) {
        if (!OnDrag(static_cast<wxMouseEvent&>(event)))
            return false;
    } else if (type == wxEVT_LEFT_UP && HasCapture()) {
        OnRelease();
    } else if (type == wxEVT_MOUSE_CAPTURE_LOST) {
        // The drag ends where it is.
        return true;
    }
    return wxPanel::ProcessEvent(event);
}

// ---- Side by side

CSizerHorizontalMovingPanel::CSizerHorizontalMovingPanel(wxWindow* parent, wxSizer* container, wxSizer* first,
                                                         wxSizer* second, bool firstBefore, const wxString& name)
    : CSizerMovingPanelBase(parent, container, firstBefore, name), m_first(first), m_second(second)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    NToolPanelCreator::AddExpandBitmap(-1, 0, column, this, false, true, GetHorizontalMovingPanelEdge());
    NToolPanelCreator::AddExpandBitmap(-1, -1, column, this, false, false, GetHorizontalMovingPanelGrip());
    NToolPanelCreator::AddExpandBitmap(-1, 0, column, this, false, true, GetHorizontalMovingPanelEdge());
    column->Fit(this);
    SetResizeCursor(this, wxCURSOR_SIZEWE);
}

bool CSizerHorizontalMovingPanel::UpdateVisibility()
{
    return MatchVisibility(this, IsSizerShown(m_first) && IsSizerShown(m_second));
}

bool CSizerHorizontalMovingPanel::OnPress(wxMouseEvent& event)
{
    if (!m_first)
        return false;
    // A second capture would need a second release, and OnRelease makes just one.
    if (!HasCapture())
        CaptureMouse();
    m_dragStart = ScreenPointOf(event, this);
    m_startSize = m_first->GetSize().GetWidth();
    if (m_container)
        FreezeProportionsToWidths(m_container);
    return true;
}

bool CSizerHorizontalMovingPanel::OnDrag(wxMouseEvent& event)
{
    if (!m_container || !m_first || !m_second)
        return false;
    // GetItem looks among the container's direct children and gives null for a sizer that is not
    // there.
    wxSizerItem* first = m_container->GetItem(m_first);
    wxSizerItem* second = m_container->GetItem(m_second);
    if (!first || !second)
        return false;
    // The offset is measured from the press, not from the last move, so errors do not add up. From
    // a width of 200, 30 pixels to the right give 230 when the first neighbour lies before the bar
    // and 170 otherwise.
    const int d = ScreenPointOf(event, this).x - m_dragStart.x;
    ShareBetween(first, second, m_firstBefore ? m_startSize + d : m_startSize - d, EAxis::kWidth);
    m_container->Layout();
    return true;
}

// ---- Stacked

CSizerVerticalMovingPanel::CSizerVerticalMovingPanel(wxWindow* parent, wxSizer* container, wxObject* first,
                                                     wxObject* second, bool firstBefore, const wxString& name)
    : CSizerMovingPanelBase(parent, container, firstBefore, name), m_first(first), m_second(second)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);
    NToolPanelCreator::AddExpandBitmap(0, -1, row, this, true, false, GetVerticalMovingPanelEdge());
    NToolPanelCreator::AddExpandBitmap(-1, -1, row, this, false, false, GetVerticalMovingPanelGrip());
    NToolPanelCreator::AddExpandBitmap(0, -1, row, this, true, false, GetVerticalMovingPanelEdge());
    row->Fit(this);
    SetResizeCursor(this, wxCURSOR_SIZENS);
}

wxSizerItem* CSizerVerticalMovingPanel::FindContainerItem(wxObject* neighbour) const
{
    // The neighbour is held as a plain wxObject, so its run-time class selects the GetItem
    // overload. A non-null answer also proves that m_container is set, which OnPress and OnDrag
    // rely on.
    if (!m_container || !neighbour)
        return nullptr;
    if (auto* window = wxDynamicCast(neighbour, wxWindow))
        return m_container->GetItem(window);
    if (auto* sizer = wxDynamicCast(neighbour, wxSizer))
        return m_container->GetItem(sizer);
    return nullptr;
}

bool CSizerVerticalMovingPanel::UpdateVisibility()
{
    return MatchVisibility(this, IsNeighbourShown(m_first) && IsNeighbourShown(m_second));
}

bool CSizerVerticalMovingPanel::OnPress(wxMouseEvent& event)
{
    wxSizerItem* first = FindContainerItem(m_first);
    if (!first)
        return false;
    if (!HasCapture())
        CaptureMouse();
    m_dragStart = ScreenPointOf(event, this);
    m_startSize = first->GetSize().GetHeight();
    FreezeProportionsToHeights(m_container);
    return true;
}

bool CSizerVerticalMovingPanel::OnDrag(wxMouseEvent& event)
{
    wxSizerItem* first = FindContainerItem(m_first);
    wxSizerItem* second = FindContainerItem(m_second);
    if (!first || !second)
        return false;
    // Screen y grows downwards, so dragging down enlarges a first neighbour that lies above the
    // bar.
    const int d = ScreenPointOf(event, this).y - m_dragStart.y;
    ShareBetween(first, second, m_firstBefore ? m_startSize + d : m_startSize - d, EAxis::kHeight);
    m_container->Layout();
    return true;
}
