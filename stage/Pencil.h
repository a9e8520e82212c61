#pragma once
// The pencil: a freehand stroke recorded while the button is held, shown in
// the stage's scene as it grows, thinned at the release into one pencil item.
#include "stage/DragObjects.h"

#include <vector>

// The one stroke in progress in the process (only one stage holds the mouse).
struct SPencilStroke
{
    std::vector<zowx::geom::CPointF> points;
    bool started = false;

    void Clear()
    {
        points.clear();
        started = false;
    }
};
SPencilStroke& GetPencilStroke();

// Keeps the first point, every point farther than the tolerance from the last
// kept one, and the last point when it differs from the last kept one.
std::vector<zowx::geom::CPointF> ThinStroke(const std::vector<zowx::geom::CPointF>& points, float tolerance);

class CDraggingToCreatePencil : public CDraggingToCreate
{
public:
    using CDraggingToCreate::CDraggingToCreate;
    // Records the point and answers the whole stroke.
    wxZO3DCanvas::PointList BuildFeedback(const zowx::geom::CPointF& point, float depth) override;
    // The item of the recorded stroke; the point is not used.
    std::shared_ptr<CZoItem> BuildItem(const zowx::geom::CPointF& point) override;
    int GetCommandId() const override;
};
