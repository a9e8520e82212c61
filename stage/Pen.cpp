/*
 * Gathers the anchors of a path while it is drawn and turns them into one pen item. BuildFeedback
 * appends an anchor to m_anchors and answers the newest segment; BuildHandleFeedback then reshapes
 * the last anchor, or the pending start anchor while the list is still empty. Both work on that
 * shared list, so the order of the calls is the order of the path. BuildItem samples the finished
 * path to find its box and stores the anchors relative to the middle of it.
 */
#include "stage/Pen.h"

#include "foundation/base/CommandIds.h"
#include "model/items/ZoItemClasses.h"
#include "stage/CanvasBase.h"
#include "stage/StageGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{
using zowx::geom::CPointF;

constexpr double kSampleStep = 0.1;

CPointF Mirror(const CPointF& p, const CPointF& through)
{
    return CPointF(2 * through.x - p.x, 2 * through.y - p.y);
}

CPointF Minus(const CPointF& a, const CPointF& b)
{
    return CPointF(a.x - b.x, a.y - b.y);
}

// The point of the segment at t, shaped by the controls that are given.
CPointF SegmentPoint(const CPointF& a, const CPointF* c1, const CPointF* c2, const CPointF& b, double t)
{
    // Two controls give a cubic and one a quadratic, whichever end it belongs to. With neither the
    // answer is just a, so callers must handle straight segments themselves, as
    // AppendSegmentSamples does.
    if (c1 && c2)
        return GetBezierPoint(a, *c1, *c2, b, t);
    CPointF out = a;
    if (c1 || c2)
        GetQuadraticBezierPoint(t, out, b, c1 ? *c1 : *c2, a);
    return out;
}

// Points into the anchor passed in, so the result holds only as long as that anchor stays in
// place.
const CPointF* OutControl(const SPenAnchor& a)
{
    return a.noHandles ? nullptr : &a.out;
}

const CPointF* InControl(const SPenAnchor& a)
{
    return a.noHandles ? nullptr : &a.in;
}
}  // namespace

void AppendSegmentSamples(const CPointF& a, const CPointF* c1, const CPointF* c2, const CPointF& b,
                          std::vector<CPointF>& out)
{
    if (!c1 && !c2)
        return;
    // The sum of tenths stays just below 1 after ten steps: ten samples.
    for (double t = kSampleStep; t < 1; t += kSampleStep)
        out.push_back(SegmentPoint(a, c1, c2, b, t));
}

CDraggingToCreatePen::CDraggingToCreatePen(const CPointF& press, CMainView* view) : CDraggingToCreate(press, view) {}

CDraggingToCreatePen::~CDraggingToCreatePen() = default;

int CDraggingToCreatePen::GetCommandId() const
{
    return ID_ADD_PEN;
}

wxZO3DCanvas::PointList CDraggingToCreatePen::BuildFeedback(const CPointF& point, float depth)
{
    if (m_anchors.empty()) {
        // The start anchor enters with the second one, with the handles
        // dragged out of it meanwhile.
        SPenAnchor start;
        start.anchor = m_pressPoint;
        start.out = m_firstOut;
        start.noHandles = m_firstNoHandles;
        m_anchors.push_back(start);
        m_firstNoHandles = true;
    }
    SPenAnchor added;
    // The constraint is measured from the previous anchor, so the list must already hold one; the
    // block above sees to that.
    added.anchor = ConstrainLine(m_anchors.back().anchor, point);
    m_anchors.push_back(added);
    // References are taken only after the last push_back, which may move the vector's contents and
    // would leave earlier ones dangling.
    const SPenAnchor& a = m_anchors[m_anchors.size() - 2];
    const SPenAnchor& b = m_anchors.back();
    std::vector<CPointF> points{a.anchor};
    // The new anchor has no handles yet, so the segment is a quadratic when the previous anchor
    // has handles and straight otherwise.
    AppendSegmentSamples(a.anchor, OutControl(a), InControl(b), b.anchor, points);
    points.push_back(b.anchor);
    wxZO3DCanvas::PointList list;
    SVertexListRef ref{&list, depth};
    for (const CPointF& p : points)
        AppendPointVertex(p, ref);
    return list;
}

wxZO3DCanvas::PointList CDraggingToCreatePen::GetHandleFeedback(const CPointF& point, float depth, bool dragging)
{
    // Snaps to the grid first; the line constraint is then applied to the snapped point.
    return BuildHandleFeedback(SnapToViewGrid(m_view, point), depth, dragging);
}

wxZO3DCanvas::PointList CDraggingToCreatePen::BuildHandleFeedback(const CPointF& point, float depth, bool dragging)
{
    // While the list is empty the path has only its press point, and the handles are pulled out of
    // that.
    const CPointF last = m_anchors.empty() ? m_pressPoint : m_anchors.back().anchor;
    const CPointF handle = ConstrainLine(last, point);
    const CPointF mirror = Mirror(handle, last);
    wxZO3DCanvas::PointList list;
    SVertexListRef ref{&list, depth};
    if (m_anchors.size() >= 2) {
        const SPenAnchor& previous = m_anchors[m_anchors.size() - 2];
        // The segment that arrives at the newest anchor, both ends included.
        for (double t = 0; t <= 1; t += kSampleStep)
            AppendPointVertex(previous.noHandles ? SegmentPoint(previous.anchor, &mirror, nullptr, last, t)
                                                 : SegmentPoint(previous.anchor, &previous.out, &mirror, last, t),
                              ref);
        // Nested calls run from the inside out: last, then handle, then mirror. The stretch from
        // handle to mirror passes back through the anchor, since the anchor lies midway between
        // them.
        AppendPointVertex(mirror, AppendPointVertex(handle, AppendPointVertex(last, ref)));
        // Without a drag the curve is only previewed; the anchor keeps its stored handles.
        if (dragging) {
            SPenAnchor& newest = m_anchors.back();
            newest.in = mirror;
            newest.out = handle;
            newest.noHandles = false;
        }
        return list;
    }
    AppendPointVertex(mirror, AppendPointVertex(last, AppendPointVertex(handle, ref)));
    // Remembered even without a drag, but the start anchor counts as a corner until
    // m_firstNoHandles is cleared, so the value has no effect before that.
    m_firstOut = handle;
    if (dragging)
        m_firstNoHandles = false;
    return list;
}

std::shared_ptr<CZoItem> CDraggingToCreatePen::BuildItem(const CPointF&)
{
    // No item comes of a lone press, nor of two anchors on the same spot. With three or more
    // anchors coinciding points are accepted.
    if (m_anchors.size() < 2 || (m_anchors.size() == 2 && IsSamePoint(m_anchors[0].anchor, m_anchors[1].anchor)))
        return nullptr;
    std::vector<CPointF> points;
    for (size_t i = 0; i + 1 < m_anchors.size(); ++i) {
        const SPenAnchor& a = m_anchors[i];
        const SPenAnchor& b = m_anchors[i + 1];
        points.push_back(a.anchor);
        // The box is taken from samples of the curve and not from the control points, which may
        // lie well outside it.
        AppendSegmentSamples(a.anchor, OutControl(a), InControl(b), b.anchor, points);
    }
    points.push_back(m_anchors.back().anchor);
    const auto box = GetFloatBounds(points);
    if (!box)
        return nullptr;
    // Stored points are relative to this middle: with the middle at (20, 25), an anchor at (30,
    // 40) is kept as (10, 15).
    const CPointF c = GetRectCenter(*box);
    auto item = CZoPenItem::Create();
    item->SetSize(box->size);
    item->SetCenter(c);
    item->SetEndOffset(CPointF(1, 1));
    ApplyOpenStyle(*item);
    const size_t n = m_anchors.size();
    for (size_t i = 0; i < n; ++i) {
        const SPenAnchor& a = m_anchors[i];
        const bool first = i == 0;
        const bool last = i + 1 == n;
        // A corner keeps its stored controls, marked absent.
        const CPointF in = first ? CPointF(0, 0) : (a.noHandles ? a.in : Minus(a.in, c));
        // The last anchor has no outgoing segment, so its out handle is zeroed and flagged absent
        // below, just as the in handle of the first.
        const CPointF out = last ? CPointF(0, 0) : (a.noHandles ? a.out : Minus(a.out, c));
        const CPointF at = Minus(a.anchor, c);
        const int kind = first ? NPenPointKind::kFirst : (last ? NPenPointKind::kLast : NPenPointKind::kMiddle);
        item->AppendBezierPoint(in.x, in.y, first || a.noHandles, at.x, at.y, a.noHandles, out.x, out.y,
                                last || a.noHandles, kind);
    }
    return item;
}
