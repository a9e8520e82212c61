/*
 * Routes a list pane's events to a painter built for that one call, so no painter is kept between
 * events. Mouse events enter through OnMouseAt, which offers left presses, releases and drags to
 * the derived pane's hooks; where a release hook returns empty, HandleLeftUp carries on with the
 * selection. Without a view the handlers do nothing.
 */
#include "panes/ListCanvas.h"

#include "view/MainView.h"

#include <wx/dcclient.h>

namespace
{

constexpr int kDefaultHeight = 200;

// A hit can exist and still name no cell: an empty path or an empty last level counts as a miss.
bool NamesACell(const std::optional<SelectionArgument>& hit)
{
    return hit && !hit->empty() && !hit->back().empty();
}

}  // namespace

wxBEGIN_EVENT_TABLE(CListCanvas, CScrolledCanvas) EVT_ERASE_BACKGROUND(CListCanvas::OnEraseBackground)
    EVT_SIZE(CListCanvas::OnSize) wxEND_EVENT_TABLE()

        CListCanvas::CListCanvas(wxWindow* parent, wxWindowID id)
    : CScrolledCanvas(parent, id, wxSize(-1, kDefaultHeight), wxHSCROLL | wxVSCROLL | wxNO_BORDER | wxTAB_TRAVERSAL)
{
    // The painter fills the background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

bool CListCanvas::OnMouseAt(wxMouseEvent& event, const zowx::geom::CPointF& logical)
{
    CMainView* view = GetMainView();
    if (!view)
        return false;
    // One update of the view's panes at the end, when the gesture changed
    // the selection or its level.
    CSelectionUpdater updater(view);
    const std::unique_ptr<CListPainter> painter = CreatePainter(*view);
    const wxPoint point(int(logical.x), int(logical.y));
    if (event.LeftUp())
        return HandleLeftUp(*view, *painter, event, point);
    if (event.RightDown()) {
        // GTK raises the context menu at the press: the cell is selected
        // before the menu opens.
        const std::optional<SelectionArgument> hit = painter->HitTest(point, this);
        // With Ctrl or Shift held the selection stays as it is, so a multiple selection survives
        // the press.
        if (hit && !event.ControlDown() && !event.ShiftDown())
            view->SetSelection(*hit);
        // The context-menu event follows.
        return false;
    }
    if (event.LeftDown())
        return OnLeftDownHook(event, point).value_or(false);
    // Dragging holds for motion with a button down, so the hook may run many times in one gesture
    // and must itself guard against starting twice.
    if (event.Dragging())
        return OnBeginDragHook(event, point).value_or(false);
    return false;
}

// The order matters: the hook goes first so that a finished page drag does not also select a cell,
// and the add cell is tried before the ordinary hit test.
bool CListCanvas::HandleLeftUp(CMainView& view, CListPainter& painter, wxMouseEvent& event, const wxPoint& point)
{
    if (const std::optional<bool> handled = OnLeftUpHook(event, point))
        return *handled;
    if (painter.HandleAddCellClick(point, this))
        return true;
    const std::optional<SelectionArgument> hit = painter.HitTest(point, this);
    if (event.ControlDown()) {
        if (hit)
            view.ToggleSelection(*hit);
        // A Ctrl click on empty space is consumed too and leaves the selection alone.
        Refresh(true);
        return true;
    }
    // The list panes have no range selection.
    if (event.ShiftDown())
        return true;
    if (!NamesACell(hit))
        return false;
    view.SetSelection(*hit);
    Refresh(true);
    return true;
}

bool CListCanvas::OnContextMenuAt(wxContextMenuEvent&, const int clientPoint[2])
{
    CMainView* view = GetMainView();
    if (!view)
        return false;
    // The temporary painter lives until the full expression ends, which covers the whole
    // ShowContextMenu call.
    return CreatePainter(*view)->ShowContextMenu(this, wxPoint(clientPoint[0], clientPoint[1]), m_menuBuilder);
}

void CListCanvas::DrawForView(CMainView* view, wxDC& dc)
{
    if (view)
        CreatePainter(*view)->Paint(dc, this);
}

void CListCanvas::RepaintAll()
{
    Refresh(true);
}

void CListCanvas::UpdateVirtualSize()
{
    if (CMainView* view = GetMainView())
        CreatePainter(*view)->UpdateVirtualSize(this);
}

void CListCanvas::EnsureVisible(int cell)
{
    if (CMainView* view = GetMainView())
        CreatePainter(*view)->EnsureVisible(this, cell);
}

std::optional<bool> CListCanvas::OnLeftDownHook(wxMouseEvent&, const wxPoint&)
{
    return std::nullopt;
}

std::optional<bool> CListCanvas::OnLeftUpHook(wxMouseEvent&, const wxPoint&)
{
    return std::nullopt;
}

std::optional<bool> CListCanvas::OnBeginDragHook(wxMouseEvent&, const wxPoint&)
{
    return std::nullopt;
}

void CListCanvas::OnEraseBackground(wxEraseEvent&)
{
    // The painter fills the visible area.
}

void CListCanvas::OnSize(wxSizeEvent& event)
{
    UpdateVirtualSize();
    // Skip lets the base classes handle the size event as well.
    event.Skip();
}
