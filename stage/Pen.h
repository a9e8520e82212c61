#pragma once
// The Bezier pen: a path built press by press. Each press adds an anchor;
// dragging after a press pulls two mirrored handles out of the newest
// anchor. The tool lives across the presses of one path and becomes one pen
// item when the path ends.
#include "stage/DragObjects.h"

#include <vector>

// The kinds of a pen path's points: its two ends and those between.
namespace NPenPointKind
{
constexpr int kMiddle = 0;
constexpr int kFirst = 1;
constexpr int kLast = 2;
}  // namespace NPenPointKind

// One anchor of the path being drawn.
struct SPenAnchor
{
    zowx::geom::CPointF in;
    zowx::geom::CPointF anchor;
    zowx::geom::CPointF out;
    // A corner: its control points are not used.
    bool noHandles = true;
};

// The inner samples of a segment from a to b at t = 0.1, 0.2, ... while
// t < 1 (ten samples): none for a straight segment (both controls null),
// the quadratic with the one control given, the cubic with both.
void AppendSegmentSamples(const zowx::geom::CPointF& a, const zowx::geom::CPointF* c1, const zowx::geom::CPointF* c2,
                          const zowx::geom::CPointF& b, std::vector<zowx::geom::CPointF>& out);

class CDraggingToCreatePen : public CDraggingToCreate
{
public:
    CDraggingToCreatePen(const zowx::geom::CPointF& press, CMainView* view);
    ~CDraggingToCreatePen() override;

    // Adds an anchor at the point; answers the newest segment.
    wxZO3DCanvas::PointList BuildFeedback(const zowx::geom::CPointF& point, float depth) override;
    // Drags the newest anchor's handles (only while dragging); answers the
    // preview of the segment that arrives at it and its two handle ends.
    wxZO3DCanvas::PointList BuildHandleFeedback(const zowx::geom::CPointF& point, float depth, bool dragging);
    wxZO3DCanvas::PointList GetHandleFeedback(const zowx::geom::CPointF& point, float depth, bool dragging);
    // The item of the anchors; the point is not used.
    std::shared_ptr<CZoItem> BuildItem(const zowx::geom::CPointF& point) override;
    int GetCommandId() const override;

    const std::vector<SPenAnchor>& GetAnchors() const { return m_anchors; }

private:
    std::vector<SPenAnchor> m_anchors;
    zowx::geom::CPointF m_firstOut{0, 0};
    bool m_firstNoHandles = true;
};
