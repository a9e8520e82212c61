// The pen's presses, its handle preview and the end of an open path.
#include "view/MainView.h"
#include "stage/Hover.h"
#include "stage/MainCanvas.h"
#include "stage/Pen.h"
#include "stage/StageOverlays.h"
#include "stage/StageSelection.h"

#include <algorithm>

using zowx::geom::CPointF;

namespace
{
// Marks where a new pen path begins; the mark stays until the path ends.
void ShowPenStartMarker(SMainCanvasState& state, CGL2DCanvas& canvas, const CPointF& point)
{
    if (state.dragFeedbackLayer)
        PlaceGlyphModels(AddAnchorPointGlyph(canvas, point), *state.dragFeedbackLayer, canvas);
}

TKeeperPtr NewLayer(CGL2DCanvas& canvas)
{
    return std::make_shared<NImageBuilder::C3DModelKeeper>(&canvas);
}

// Whether the press lies within the point tolerance of the path's start.
bool ClosesPath(const CPointF& press, const CPointF& start, double zoom)
{
    const double r = kPointTolerancePixels / std::max(zoom, 1e-10);
    const double dx = press.x - start.x;
    const double dy = press.y - start.y;
    return dx * dx + dy * dy < r * r;
}

// The path's previews go with the path; the finished segments went with
// the drag-feedback layer.
void ClearPenLayers(SMainCanvasState& state)
{
    for (TKeeperPtr* layer : {&state.penPathLayer, &state.secondPathLayer})
        if (*layer)
            (*layer)->Clear();
}
}  // namespace

bool CMainCanvas::OnPenPress(wxMouseEvent& event, CMainView& view, const CPointF& point)
{
    SMainCanvasState& s = *m_state;
    if (s.hoverKind == NHoverKind::kNone) {
        SelectObjectByClick(view, event, nullptr);
        s.dragTool = std::make_shared<CDraggingToCreatePen>(point, &view);
        // The path is finished on the page it was begun on.
        s.gesturePage = view.GetCurrentPage();
        s.dragFeedbackLayer = NewLayer(*this);
        s.pathOverlayLayer = NewLayer(*this);
        s.secondPathLayer = NewLayer(*this);
        s.penPathLayer = NewLayer(*this);
        s.hoverKind = NHoverKind::kPenPathOpen;
        ShowPenStartMarker(s, *this, point);
        s.penStartPoint = point;
        UpdateScene();
        if (!HasCapture())
            CaptureMouse();
        return true;
    }
    if (s.hoverKind == NHoverKind::kPenOverSegment || s.hoverKind == NHoverKind::kPenOverAnchor)
        return EditSelectedPenPath(s.hoverKind == NHoverKind::kPenOverSegment);
    auto* pen = dynamic_cast<CDraggingToCreatePen*>(s.dragTool.get());
    if (s.hoverKind != NHoverKind::kPenPathOpen || !pen || event.ControlDown())
        return true;
    if (ClosesPath(point, s.penStartPoint, GetZoom())) {
        pen->GetFeedback(s.penStartPoint, kOutlineFeedbackDepth);
        s.hoverKind = NHoverKind::kNone;
        FinishCreation(s.penStartPoint);
        ClearPenLayers(s);
        s.dragTool.reset();
        SetDragTracking(false);
        return true;
    }
    const auto segment = pen->GetFeedback(point, kOutlineFeedbackDepth);
    if (s.secondPathLayer)
        s.secondPathLayer->Clear();
    ShowPenPathFeedback(s, *this, segment);
    UpdateScene();
    if (!HasCapture())
        CaptureMouse();
    return true;
}

bool CMainCanvas::ShowPenHandlePreview(const CPointF& point)
{
    SMainCanvasState& s = *m_state;
    auto* pen = dynamic_cast<CDraggingToCreatePen*>(s.dragTool.get());
    // A motion that a key re-sent, or one with Ctrl, keeps the preview.
    if (!pen || s.dragWithCtrl || !s.dragFromMouse)
        return true;
    const auto list = pen->GetHandleFeedback(point, kOutlineFeedbackDepth, true);
    s.secondPathLayer = NewLayer(*this);
    if (s.penPathLayer)
        s.penPathLayer->Clear();
    if (!list.empty()) {
        const wxZO3DVector& last = *list.back();
        PlaceGlyphModels(AddControlPointGlyph(*this, CPointF(last.GetX(), last.GetY())), *s.secondPathLayer, *this);
    }
    AddPathLine(1, s, *this, list);
    return true;
}

void CMainCanvas::ShowPenPathRelease(const CPointF& point)
{
    SMainCanvasState& s = *m_state;
    auto* pen = dynamic_cast<CDraggingToCreatePen*>(s.dragTool.get());
    if (s.hoverKind != NHoverKind::kPenPathOpen || !pen)
        return;
    auto list = pen->GetHandleFeedback(point, kOutlineFeedbackDepth, false);
    ShowPenPathOnRelease(list, s, *this);
    UpdateScene();
}

void CMainCanvas::FinishOpenPath()
{
    if (!m_state || m_state->hoverKind != NHoverKind::kPenPathOpen)
        return;
    m_state->hoverKind = NHoverKind::kNone;
    // The pen builds its item from its anchors; the point is not used.
    FinishCreation(CPointF(1, 1));
    ClearPenLayers(*m_state);
    m_state->dragTool.reset();
    SetDragTracking(false);
    if (HasCapture())
        ReleaseMouse();
}
