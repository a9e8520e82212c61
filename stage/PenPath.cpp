/*
 * Reads and edits the Bezier points stored in a pen item. They are kept in item units around the
 * item's centre, so an edit brings its page point back through the inverse matrix, changes a
 * working copy and writes that back by position, counted from 1. A handle whose flag is true is
 * absent. Edits that can change the outline's extent go on to RefitPenPath, which makes size,
 * centre and points agree again, while FlattenPenPath and PenAnchorsOnPage only read.
 */
#include "stage/PenPath.h"

#include "model/core/ZoObj.h"
#include "model/items/ZoItemClasses.h"
#include "stage/Pen.h"
#include "stage/StageGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{
using zowx::geom::C2DMatrix;
using zowx::geom::CPointF;

// In item units and per coordinate; smaller differences do not count as a change of the box.
constexpr double kRefitTolerance = 0.1;
constexpr int kIn = 0;
constexpr int kAnchor = 1;
constexpr int kOut = 2;

CPointF Add(const CPointF& a, const CPointF& b)
{
    return CPointF(a.x + b.x, a.y + b.y);
}

CPointF Sub(const CPointF& a, const CPointF& b)
{
    return CPointF(a.x - b.x, a.y - b.y);
}

CPointF Mul(const CPointF& a, double k)
{
    return CPointF(a.x * k, a.y * k);
}

double Length(const CPointF& a)
{
    return std::hypot(a.x, a.y);
}

// Null for an item of another class even if it has a geometry, so the edits below refuse anything
// but pen items.
IZoGeometry* PenGeometry(CZoObj& item)
{
    return dynamic_cast<CZoPenItem*>(&item) ? dynamic_cast<IZoGeometry*>(&item) : nullptr;
}

// The point in item units with its three parts and their flags.
struct SPoint
{
    CPointF part[3];
    // All parts start as absent, so a point that gets only an anchor position is a corner.
    bool flag[3] = {true, true, true};
    int kind = 0;
};

SPoint Read(const BezierPoint& b)
{
    SPoint p;
    for (int i = 0; i < 3; ++i) {
        p.part[i] = PenPointPart(b, i);
        p.flag[i] = b.points[i].flag;
    }
    p.kind = b.kind;
    return p;
}

void Insert(CZoObj& item, int position, const SPoint& p)
{
    item.InsertBezierPoint(position, p.kind, p.part[kIn].x, p.part[kIn].y, p.flag[kIn], p.part[kAnchor].x,
                           p.part[kAnchor].y, p.flag[kAnchor], p.part[kOut].x, p.part[kOut].y, p.flag[kOut]);
}

void Replace(CZoObj& item, int position, const SPoint& p)
{
    // Removing and reinserting at the same position leaves the numbering of the other points
    // intact. Pointers to the old point must not be used afterwards, which is why callers work on
    // a copy from Read.
    item.RemoveBezierPoint(position);
    Insert(item, position, p);
}
}  // namespace

CPointF PenPointPart(const BezierPoint& point, int part)
{
    // Stored coordinates are hundredths of an item unit: 1200 reads as 12.
    return CPointF(point.points[part].x / 100, point.points[part].y / 100);
}

std::vector<CPointF> FlattenPenPath(const CZoObj& item, const C2DMatrix* matrix)
{
    std::vector<CPointF> out;
    const auto& points = item.GetBezierPoints();
    for (size_t k = 0; k < points.size(); ++k) {
        if (k > 0) {
            const BezierPoint& p = points[k - 1];
            const BezierPoint& q = points[k];
            const CPointF c1 = PenPointPart(p, kOut);
            const CPointF c2 = PenPointPart(q, kIn);
            AppendSegmentSamples(PenPointPart(p, kAnchor), p.points[kOut].flag ? nullptr : &c1,
                                 q.points[kIn].flag ? nullptr : &c2, PenPointPart(q, kAnchor), out);
        }
        out.push_back(PenPointPart(points[k], kAnchor));
    }
    // Transforming after sampling gives the same points as sampling transformed controls, since an
    // affine matrix maps a Bezier curve onto the curve of its mapped controls.
    if (matrix)
        for (CPointF& p : out)
            p = matrix->Transform(p);
    return out;
}

std::vector<CPointF> PenAnchorsOnPage(const CZoObj& item)
{
    std::vector<CPointF> out;
    const auto* geometry = dynamic_cast<const IZoGeometry*>(&item);
    if (!geometry)
        return out;
    const C2DMatrix m = geometry->GetMatrix();
    for (const BezierPoint& b : item.GetBezierPoints())
        out.push_back(m.Transform(PenPointPart(b, kAnchor)));
    return out;
}

bool RefitPenPath(CZoObj& item)
{
    // Answers true only if the box was changed. An item that is not a pen, or has no points to
    // bound, is left alone.
    IZoGeometry* g = PenGeometry(item);
    const std::vector<CPointF> points = g ? FlattenPenPath(item, nullptr) : std::vector<CPointF>();
    const auto box = GetFloatBounds(points);
    if (!box)
        return false;
    const CPointF c = g->GetCenter();
    const CPointF half = Mul(g->GetSize(), 0.5);
    // Compares the old and new corners around the same centre. With size 100 by 50 and an outline
    // box from (-50, -25) to (70, 25), the right edge is off by 20, so the item is refitted and
    // mid becomes (10, 0).
    const CPointF tl0 = Sub(c, half), br0 = Add(c, half);
    const CPointF tl1 = Add(c, box->origin), br1 = Add(tl1, box->size);
    const auto near = [](const CPointF& a, const CPointF& b) {
        return std::fabs(a.x - b.x) <= kRefitTolerance && std::fabs(a.y - b.y) <= kRefitTolerance;
    };
    if (near(tl0, tl1) && near(br0, br1))
        return false;
    g->SetSize(box->size);
    // The new box's middle becomes the item's origin; the matrix places it.
    const CPointF mid = GetRectCenter(*box);
    // The matrix is read while the old centre still holds, so it turns mid into its page position.
    // Every point then loses mid, which keeps the path where it was on the page.
    g->SetCenter(g->GetMatrix().Transform(mid));
    BezierPointList copy;
    // The points are copied first because the list is emptied and filled again.
    item.CopyBezierPointsTo(copy);
    item.GetBezierPoints().clear();
    for (const BezierPoint& b : copy) {
        SPoint p = Read(b);
        for (CPointF& part : p.part)
            part = Sub(part, mid);
        // One past the current size appends, so the points keep their order.
        Insert(item, int(item.GetBezierPoints().size()) + 1, p);
    }
    return true;
}

bool EditPenPathPoint(CZoObj& item, int k, EPathPointEdit edit, const CPointF& pagePoint)
{
    IZoGeometry* g = PenGeometry(item);
    const BezierPoint* b = g ? item.GetBezierPoint(k) : nullptr;
    if (!b)
        return false;
    const C2DMatrix inverse = Invert2DMatrixLinear(g->GetMatrix());
    // The centre is subtracted first because the inverse covers only the linear part of the
    // matrix.
    const CPointF n = inverse.Transform(Sub(pagePoint, g->GetCenter()));
    // A matrix that cannot be inverted may yield infinities or no number; the edit is refused
    // before the item is touched.
    if (!std::isfinite(n.x) || !std::isfinite(n.y))
        return false;
    SPoint p = Read(*b);
    CPointF& in = p.part[kIn];
    CPointF& a = p.part[kAnchor];
    CPointF& out = p.part[kOut];
    // The opposite handle turns to stay opposite and keeps its length; onto
    // the anchor itself it has no direction, so it stays.
    const auto opposite = [&](const CPointF& dragged, const CPointF& other) {
        const double l = Length(Sub(a, dragged));
        return l > 0 ? Add(a, Mul(Sub(a, dragged), Length(Sub(a, other)) / l)) : other;
    };
    switch (edit) {
    case EPathPointEdit::kMoveAnchor: {
        const CPointF d = Sub(n, a);
        // Absent handles are not shifted, so their stored coordinates stay as they were.
        if (!p.flag[kIn])
            in = Add(in, d);
        if (!p.flag[kOut])
            out = Add(out, d);
        a = n;
        break;
    }
    case EPathPointEdit::kMoveInHandle:
        out = opposite(n, out);
        in = n;
        break;
    case EPathPointEdit::kMoveOutHandle:
        in = opposite(n, in);
        out = n;
        break;
    case EPathPointEdit::kMirrorHandles:
        in = n;
        out = Sub(Mul(a, 2), n);
        // Clearing both flags turns a corner into a smooth anchor.
        p.flag[kIn] = p.flag[kOut] = false;
        break;
    case EPathPointEdit::kMakeCorner:
        // Only the flags change; the handle positions stay stored but are no longer used.
        p.flag[kIn] = p.flag[kOut] = true;
        break;
    }
    Replace(item, k, p);
    // Moving an anchor or a handle can push the curve beyond the old box or shrink it.
    RefitPenPath(item);
    return true;
}

bool DeletePenPathPoint(CZoObj& item, int k)
{
    if (!PenGeometry(item) || !item.GetBezierPoint(k))
        return false;
    // The neighbours keep their handles, so the segment that joins them is shaped by what they
    // already had.
    item.RemoveBezierPoint(k);
    auto& points = item.GetBezierPoints();
    // A removed end leaves a new one, which must read as an end.
    if (!points.empty()) {
        points.front().kind = NPenPointKind::kFirst;
        if (points.size() > 1)
            points.back().kind = NPenPointKind::kLast;
    }
    RefitPenPath(item);
    return true;
}

// Adds an anchor between positions i and i + 1. The last anchor starts no segment, so it is
// refused as i.
bool InsertPenPathPoint(CZoObj& item, int i, double t, const CPointF& hoverPoint)
{
    IZoGeometry* g = PenGeometry(item);
    const BezierPoint* b0 = g ? item.GetBezierPoint(i) : nullptr;
    const BezierPoint* b1 = g ? item.GetBezierPoint(i + 1) : nullptr;
    if (!b0 || !b1)
        return false;
    // The hover point already comes relative to the centre, so nothing is subtracted here.
    const CPointF x = Invert2DMatrixLinear(g->GetMatrix()).Transform(hoverPoint);
    SPoint p0 = Read(*b0);
    SPoint p1 = Read(*b1);
    const CPointF a0 = p0.part[kAnchor], o0 = p0.part[kOut];
    const CPointF a1 = p1.part[kAnchor], i1 = p1.part[kIn];
    const bool hasO0 = !p0.flag[kOut];
    const bool hasI1 = !p1.flag[kIn];
    const double s = 1 - t;
    SPoint added;
    added.part[kAnchor] = x;
    added.kind = NPenPointKind::kMiddle;
    // Between two unused handles the new point is a corner, and t plays no part.
    if (!hasO0 && !hasI1) {
        Insert(item, i + 1, added);
        return true;
    }
    added.flag[kIn] = added.flag[kAnchor] = added.flag[kOut] = false;
    p0.flag[kAnchor] = p1.flag[kAnchor] = false;
    // The rewritten neighbours keep their kinds: an end stays an end.
    if (hasO0 && !hasI1) {
        // The split control q = a0 * s + o0 * t is first found implicitly; this handle lies at t
        // from q to x, and p0's out handle at t from a0 to q. For t = 0.5 that gives 0.25 a0 +
        // 0.25 o0 + 0.5 x here and 0.75 a0 + 0.25 o0 there.
        added.part[kIn] = Add(Add(Mul(a0, s * s), Mul(o0, s * t)), Mul(x, t));
        added.part[kOut] = Add(Mul(o0, s), Mul(a1, t));
        p0.part[kOut] = Add(Mul(a0, 1 - t * t), Mul(o0, t * t));
        p0.flag[kOut] = false;
        Replace(item, i, p0);
        Insert(item, i + 1, added);
    } else if (!hasO0 && hasI1) {
        // The same split seen from the other end: for t = 0.5 the in handle of p1 becomes 0.25 i1
        // + 0.75 a1.
        p1.part[kIn] = Add(Mul(i1, s * s), Mul(a1, t * (2 - t)));
        p1.flag[kIn] = false;
        added.part[kIn] = Add(Mul(a0, s), Mul(i1, t));
        added.part[kOut] = Add(Add(Mul(x, s), Mul(i1, s * t)), Mul(a1, t * t));
        Replace(item, i + 1, p1);
        Insert(item, i + 1, added);
    } else {
        // De Casteljau's split of a cubic. For t = 0.5 the new in handle is 0.25 a0 + 0.5 o0 +
        // 0.25 i1. The anchor itself is the hovered point, not the curve's point at t.
        p1.part[kIn] = Add(Mul(i1, s), Mul(a1, t));
        added.part[kIn] = Add(Add(Mul(a0, s * s), Mul(o0, 2 * s * t)), Mul(i1, t * t));
        added.part[kOut] = Add(Add(Mul(o0, s * s), Mul(i1, 2 * s * t)), Mul(a1, t * t));
        p0.part[kOut] = Add(Mul(a0, s), Mul(o0, t));
        // The neighbours are replaced before the insertion, while i and i + 1 still name them;
        // inserting first would move p1 to i + 2.
        Replace(item, i + 1, p1);
        Replace(item, i, p0);
        Insert(item, i + 1, added);
    }
    RefitPenPath(item);
    return true;
}
