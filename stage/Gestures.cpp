// The gestures that the dispatch hands presses, motions and releases to:
// creation, modify drags, the pen, the rubber band and the path tools.
#include "app/view/MainView.h"
#include "stage/DragObjects.h"
#include "stage/MainCanvas.h"

using zowx::geom::CPointF;

bool CMainCanvas::StartCreation(const CPointF&, wxMouseEvent&)
{
    return false;
}

bool CMainCanvas::FinishCreation(const CPointF&)
{
    return false;
}

bool CMainCanvas::CommitModifyDrag(const CPointF&, wxMouseEvent&)
{
    return false;
}

bool CMainCanvas::OnDragMotion(wxMouseEvent&, const CPointF&, bool)
{
    return false;
}

bool CMainCanvas::SelectByRubberBand(wxMouseEvent&)
{
    return false;
}

bool CMainCanvas::OnHover(const CPointF&)
{
    return false;
}

bool CMainCanvas::HoverPathPoints(const CPointF&)
{
    return false;
}

bool CMainCanvas::OnSelectionPress(wxMouseEvent&, const CPointF&)
{
    return false;
}

bool CMainCanvas::OnLineEndPress(wxMouseEvent& event, const CPointF& point, bool)
{
    return OnSelectionPress(event, point);
}

bool CMainCanvas::OnDirectSelectPress(wxMouseEvent& event, const CPointF& point)
{
    return OnSelectionPress(event, point);
}

bool CMainCanvas::OnConvertAnchorPress(wxMouseEvent& event, const CPointF& point)
{
    return OnSelectionPress(event, point);
}

void CMainCanvas::FinishOpenPath()
{
    if (!m_state || m_state->hoverKind != NHoverKind::kPenPathOpen)
        return;
    m_state->hoverKind = NHoverKind::kNone;
    FinishCreation(CPointF());
    m_state->dragTool.reset();
}

void CMainCanvas::RebuildPathOverlay() {}
