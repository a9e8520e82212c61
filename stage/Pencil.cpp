/*
 * Records a freehand drag and turns it into one pencil item. BuildFeedback appends each point to a
 * stroke shared by the whole process, putting the press point in front on the first call, and
 * answers the whole stroke as vertices. BuildItem then takes the points out, thins them and stores
 * them relative to the centre of their box.
 */
#include "stage/Pencil.h"

#include "view/MainView.h"
#include "view/ViewControls.h"
#include "view/ViewFrame.h"
#include "foundation/base/CommandIds.h"
#include "model/items/ZoItemClasses.h"
#include "stage/CanvasBase.h"
#include "stage/StageGeometry.h"

#include <cmath>

namespace
{
using zowx::geom::CPointF;

// Points closer than this many screen pixels are merged.
constexpr float kThinningPixels = 8.0f;

float StageZoomOf(CMainView* view)
{
    IViewFrame* frame = view ? view->GetViewFrame() : nullptr;
    const auto* zoom = frame ? dynamic_cast<const IViewStageZoom*>(frame->GetStage()) : nullptr;
    const float z = zoom ? float(zoom->GetZoom()) : 1.0f;
    // Keeps the result above zero, because BuildItem divides the thinning distance by it.
    return z > 0 ? z : 1.0f;
}
}  // namespace

SPencilStroke& GetPencilStroke()
{
    static SPencilStroke stroke;
    return stroke;
}

std::vector<CPointF> ThinStroke(const std::vector<CPointF>& points, float tolerance)
{
    std::vector<CPointF> kept;
    if (points.empty())
        return kept;
    kept.push_back(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        if (std::hypot(points[i].x - kept.back().x, points[i].y - kept.back().y) > tolerance)
            kept.push_back(points[i]);
    // The end of the stroke survives even within the tolerance: with tolerance 4, points at x = 0,
    // 3, 5 and 6 leave 0, 5 and then 6.
    if (!IsSamePoint(points.back(), kept.back()))
        kept.push_back(points.back());
    return kept;
}

int CDraggingToCreatePencil::GetCommandId() const
{
    return ID_ADD_PENCIL;
}

wxZO3DCanvas::PointList CDraggingToCreatePencil::BuildFeedback(const CPointF& point, float depth)
{
    SPencilStroke& stroke = GetPencilStroke();
    if (!stroke.started) {
        stroke.points.push_back(m_pressPoint);
        stroke.started = true;
    }
    stroke.points.push_back(point);
    wxZO3DCanvas::PointList list;
    SVertexListRef ref{&list, depth};
    for (const CPointF& p : stroke.points)
        AppendPointVertex(p, ref);
    return list;
}

std::shared_ptr<CZoItem> CDraggingToCreatePencil::BuildItem(const CPointF&)
{
    SPencilStroke& stroke = GetPencilStroke();
    if (stroke.points.size() < 2)
        return nullptr;
    const std::vector<CPointF> recorded = std::move(stroke.points);
    // Resets the started flag too, so that the next stroke begins with its own press point.
    stroke.Clear();
    // The tolerance is a screen distance, so it shrinks in page units as the zoom grows: at zoom 2
    // it is 4 units.
    const std::vector<CPointF> kept = ThinStroke(recorded, kThinningPixels / StageZoomOf(m_view));
    const auto box = GetFloatBounds(kept);
    if (!box)
        return nullptr;
    const CPointF centre = GetRectCenter(*box);
    auto item = CZoPencilItem::Create();
    item->SetSize(box->size);
    item->SetCenter(centre);
    item->SetEndOffset(CPointF(1, 1));
    ApplyOpenStyle(*item);
    for (const CPointF& p : kept)
        item->AppendListPoint(p.x - centre.x, p.y - centre.y, false);
    return item;
}
