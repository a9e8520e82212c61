#include "panes/PageCanvas.h"

#include "view/MainView.h"
#include "view/Painters.h"
#include "foundation/base/CommandIds.h"

namespace
{

constexpr int kScrollStepX = 50;
constexpr int kScrollStepY = 10;

// The page under the point of a hit test; none for no page.
std::optional<int> HitPage(const std::optional<SelectionArgument>& hit)
{
    if (!hit || hit->size() < 2 || (*hit)[1].empty())
        return std::nullopt;
    return (*hit)[1].front();
}

}  // namespace

wxBEGIN_EVENT_TABLE(CPageCanvas, CListCanvas) EVT_MOUSE_CAPTURE_LOST(CPageCanvas::OnCaptureLost) wxEND_EVENT_TABLE()

    CPageCanvas::CPageCanvas(wxWindow* parent, wxWindowID id)
    : CListCanvas(parent, id)
{}

CPageCanvas* CPageCanvas::Create(wxWindow* parent, wxWindowID id)
{
    auto* canvas = new CPageCanvas(parent, id);
    canvas->SetScrollbars(kScrollStepX, kScrollStepY, 1, 1, 0, 0, false);
    return canvas;
}

std::unique_ptr<CListPainter> CPageCanvas::CreatePainter(CMainView& view)
{
    return std::make_unique<CPagePainter>(view);
}

int CPageCanvas::GetPaneId() const
{
    return NViewPane::kPageList;
}

std::optional<int> CPageCanvas::GetMarkerIndex() const
{
    if (!m_pressed || !m_drop || *m_pressed == *m_drop)
        return std::nullopt;
    // Towards the front the marker stands before the drop cell, towards the
    // end after it.
    return *m_pressed >= *m_drop ? *m_drop : *m_drop + 1;
}

bool CPageCanvas::OnMouseAt(wxMouseEvent& event, const zowx::geom::CPointF& point)
{
    if (HasCapture())
        UpdateDropIndex(wxPoint(int(point.x), int(point.y)));
    return CListCanvas::OnMouseAt(event, point);
}

void CPageCanvas::DrawForView(CMainView* view, wxDC& dc)
{
    if (!view)
        return;
    CPagePainter painter(*view);
    painter.Paint(dc, this);
    if (const std::optional<int> marker = GetMarkerIndex())
        painter.DrawInsertMarker(dc, this, *marker);
}

std::optional<bool> CPageCanvas::OnLeftDownHook(wxMouseEvent&, const wxPoint& point)
{
    CMainView* view = GetMainView();
    m_pressed = view ? HitPage(CPagePainter(*view).HitTest(point, this)) : std::nullopt;
    if (m_pressed && !HasCapture())
        CaptureMouse();
    return std::nullopt;
}

void CPageCanvas::UpdateDropIndex(const wxPoint& point)
{
    CMainView* view = GetMainView();
    if (!view)
        return;
    const CPagePainter painter(*view);
    std::optional<int> drop = HitPage(painter.HitTest(point, this));
    const int pages = painter.GetCellCount();
    // Past the right end of the last page the drop goes after it; in the
    // gaps between pages the last drop index stays.
    if (!drop && pages > 0 && painter.IsPastCell(point, pages - 1, this))
        drop = pages - 1;
    if (!drop || *drop < 0 || drop == m_drop)
        return;
    RefreshInsertMarker();
    m_drop = drop;
    RefreshInsertMarker();
}

void CPageCanvas::RefreshInsertMarker()
{
    CMainView* view = GetMainView();
    const std::optional<int> marker = GetMarkerIndex();
    if (!view || !marker)
        return;
    wxRect rect = CPagePainter(*view).GetInsertMarkerRect(this, *marker);
    rect.Offset(-GetScrollOriginPixels());
    RefreshRect(rect, true);
}

std::optional<bool> CPageCanvas::OnLeftUpHook(wxMouseEvent&, const wxPoint& point)
{
    if (!HasCapture())
        return std::nullopt;
    ReleaseMouse();
    CMainView* view = GetMainView();
    if (!view || !CPagePainter(*view).HitTest(point, this)) {
        // Nothing to drop on: no stale marker may stay behind.
        ClearDrag();
        return false;
    }
    const bool move = m_pressed && m_drop && *m_pressed >= 0 && *m_drop >= 0 && *m_pressed != *m_drop;
    const int from = m_pressed.value_or(-1);
    const int to = m_drop.value_or(-1);
    ClearDrag();
    if (!move)
        return std::nullopt;
    view->MovePage(from, to, ID_CMD_REPLACE_PAGES);
    return true;
}

void CPageCanvas::ClearDrag()
{
    m_pressed.reset();
    m_drop.reset();
    Refresh(true);
}

void CPageCanvas::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // A drag that lost the mouse (another window took it) ends unmoved.
    ClearDrag();
}
