/*
 * Tests what the pointer is over with plane geometry in page units, and shows the result by
 * swapping colours on the models of the marks. No separate record of the lit mark is kept: its
 * present colour tells whether it has to change, and the scene is redrawn only if something did.
 * For path points the result also goes into the shared canvas state, as a hover kind and one-based
 * indices, where later mouse handling finds it.
 */
#include "stage/Hover.h"

#include "scene3d/Model.h"
#include "stage/GL2DCanvas.h"

#include <cmath>
#include <vector>

namespace
{
using zowx::geom::CPointF;

bool OppositeTurns(const CPointF& pa, const CPointF& pb, const CPointF& pc, const CPointF& p)
{
    const double ax = pa.x - p.x, ay = pa.y - p.y;
    const double bx = pb.x - p.x, by = pb.y - p.y;
    const double cx = pc.x - p.x, cy = pc.y - p.y;
    // Each cross product tells on which side of an edge p lies. For the corner (0,0), (10,0),
    // (10,10), the point (5,5) gives 50 and 50, while (15,5) gives 50 and -50 and is outside. A
    // zero, with p in line with an edge, does not count as opposite, so the border is inside.
    const double k1 = ax * by - ay * bx;
    const double k2 = bx * cy - by * cx;
    return k1 * k2 < 0;
}

bool Recolour(wxZO3DCanvas& canvas, wxZO3DModel* model, const wxZO3DColor& from, const wxZO3DColor& to)
{
    // Exact comparison works because the colours are assigned from the same constants, never
    // computed. White parts match neither colour of a swap and stay as they are.
    wxZO3DColor* colour = canvas.GetModelColour(model);
    if (!colour || colour->GetRed() != from.GetRed() || colour->GetGreen() != from.GetGreen() ||
        colour->GetBlue() != from.GetBlue() || colour->GetAlpha() != from.GetAlpha())
        return false;
    canvas.SetModelColour(model, to);
    return true;
}
}  // namespace

bool IsInsideHandleFrame(const CPointF* first, const CPointF* end, const CPointF& p)
{
    // The walk does not wrap round from the last point to the first, so the caller's points must
    // cover the closing side themselves. Fewer than three points give true.
    for (const CPointF* i = first; end - i >= 3; ++i)
        if (OppositeTurns(i[0], i[1], i[2], p))
            return false;
    return true;
}

bool IsNearPoint(const CPointF& a, const CPointF& p, double zoom, double tolerance)
{
    if (!(zoom > 0))
        return false;
    // The tolerance is in screen pixels: 7 pixels are 3.5 page units at zoom 2 and 14 at zoom 0.5.
    const double r = tolerance / zoom;
    return std::hypot(a.x - p.x, a.y - p.y) <= r;
}

bool IsOnLineBody(const CPointF* h, const CPointF& p, bool secondDiagonal)
{
    const CPointF a = secondDiagonal ? h[2] : h[0];
    const CPointF b = secondDiagonal ? h[6] : h[4];
    const float dx = float(b.x - a.x);
    const float dy = float(b.y - a.y);
    CPointF n;
    if (dx == 0)
        n = CPointF(kLineBodyHalfWidth, 0);
    else if (dy == 0)
        n = CPointF(0, kLineBodyHalfWidth);
    else {
        const double slope = double(dx) / double(dy);
        // Makes n perpendicular to the line and 5 units long. For dx = 30, dy = 40 the slope is
        // 0.75, s is 4 and n is (4, -3).
        const double s = std::sqrt(kLineBodyHalfWidth * kLineBodyHalfWidth / (slope * slope + 1));
        n = CPointF(s, -slope * s);
    }
    // The first corner is repeated at the end so that the side from b back to a is tested too.
    const CPointF ring[7] = {CPointF(a.x - n.x, a.y - n.y), a, CPointF(a.x + n.x, a.y + n.y),
                             CPointF(b.x + n.x, b.y + n.y), b, CPointF(b.x - n.x, b.y - n.y),
                             CPointF(a.x - n.x, a.y - n.y)};
    return IsInsideHandleFrame(ring, ring + 7, p);
}

void HighlightHoveredHandle(SMainCanvasState& state, CGL2DCanvas& canvas, const CPointF& p, double zoom)
{
    if (!state.handlesValid)
        return;
    bool changed = false;
    for (int i = 0; i < 8; ++i) {
        const TKeeperPtr& layer = state.handleLayers[i];
        if (!layer || layer->GetCount() == 0)
            continue;
        // Decided once per handle, before its models are touched, so that all parts of one mark
        // are treated alike even after the first has changed.
        const bool near = !changed && IsNearPoint(state.handles[i], p, zoom);
        bool changedHere = false;
        for (wxZO3DModel* model : layer->GetModels())
            changedHere |= near ? Recolour(canvas, model, NGlyphColour::kBlack, NGlyphColour::kHoverGrey)
                                : Recolour(canvas, model, NGlyphColour::kHoverGrey, NGlyphColour::kBlack);
        changed |= changedHere;
    }
    if (changed)
        canvas.UpdateScene();
}

double DistanceToSegment(const CPointF& p, const CPointF& u, const CPointF& v)
{
    const double ux = v.x - u.x, uy = v.y - u.y;
    const double px = p.x - u.x, py = p.y - u.y;
    const double length = std::hypot(ux, uy);
    if (!(length > 0))
        return std::hypot(px, py);
    // A negative projection puts p before u, and the next test does the same from v; in both cases
    // the nearest point is that end.
    if (ux * px + uy * py < 0)
        return std::hypot(px, py);
    if ((-ux) * (p.x - v.x) + (-uy) * (p.y - v.y) < 0)
        return std::hypot(p.x - v.x, p.y - v.y);
    if (uy == 0)
        return std::fabs(float(p.y - u.y));
    if (ux == 0)
        return std::fabs(float(p.x - u.x));
    // This is twice the area of the triangle p, u, v, so dividing by the length gives the height.
    // For u (0,0), v (6,8), p (0,5) it is -30, and 30 / 10 gives 3.
    const float cross = float((u.y * v.x - v.y * u.x) + p.y * (u.x - v.x) + p.x * (v.y - u.y));
    return std::fabs(cross) / length;
}

namespace
{
// Lightens the first of the points near p (when nothing changed yet) and
// darkens the others; the index of the lightened one, or -1.
int HighlightNearest(std::vector<TKeeperPtr>& layers, CGL2DCanvas& canvas, const CPointF& p, double zoom,
                     const std::vector<CPointF>& points, const std::vector<bool>& absent, bool& changed)
{
    int hit = -1;
    for (size_t i = 0; i < points.size() && i < layers.size(); ++i) {
        // The absent list may be shorter than the points, or empty as it is for anchors; points
        // beyond its end count as present.
        if ((i < absent.size() && absent[i]) || !layers[i])
            continue;
        const bool near = !changed && IsNearPoint(points[i], p, zoom);
        bool changedHere = false;
        for (wxZO3DModel* model : layers[i]->GetModels())
            changedHere |= near ? Recolour(canvas, model, NGlyphColour::kGreen, NGlyphColour::kHoverGreen)
                                : Recolour(canvas, model, NGlyphColour::kHoverGreen, NGlyphColour::kGreen);
        // A point already lit by an earlier move changes nothing now but must still be reported,
        // hence the test for no hit so far.
        if (near && (changedHere || hit < 0))
            hit = int(i);
        changed |= changedHere;
    }
    return hit;
}
}  // namespace

void HighlightHoveredPathPoint(SMainCanvasState& state, CGL2DCanvas& canvas, const CPointF& p, double zoom,
                               const std::vector<CPointF>& anchors)
{
    if (state.hoverKind == NHoverKind::kDraggingPathPoint)
        return;
    state.hoverKind = NHoverKind::kNone;
    // Zero means no control point, which is why the indices stored below start at 1. hoverIndex is
    // not reset here, so it says nothing unless an anchor was hit.
    state.controlPointIndex = 0;
    bool changed = false;
    const std::vector<CPointF> controls(state.controlPoints.begin(), state.controlPoints.end());
    const std::vector<bool> absent(state.controlPointAbsent.begin(), state.controlPointAbsent.end());
    const int control = HighlightNearest(state.controlPointMarkerLayers, canvas, p, zoom, controls, absent, changed);
    if (control >= 0) {
        state.controlPointIndex = control + 1;
        state.hoverKind = NHoverKind::kOverPathPoint;
    } else {
        const int anchor = HighlightNearest(state.anchorMarkerLayers, canvas, p, zoom, anchors, {}, changed);
        if (anchor >= 0) {
            state.hoverKind = NHoverKind::kOverPathPoint;
            state.hoverIndex = anchor + 1;
        }
    }
    if (changed)
        canvas.UpdateScene();
}
