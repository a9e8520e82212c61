// The modifying drag objects: one transformation from the selection box as
// it was at the press, applied to each selected item's matrix about a common
// fixed point. Every division is guarded; a degenerate drag leaves the items
// as they are.
#include "model/core/ZoInterfaces.h"
#include "model/core/ZoObj.h"
#include "stage/DragObjects.h"
#include "stage/StageGeometry.h"

#include <cmath>

namespace
{
using zowx::geom::C2DMatrix;
using zowx::geom::CPointF;

constexpr double kStep15 = M_PI / 12.0;
constexpr double kStep45 = M_PI / 4.0;
// Used both as a length in document units and as a sine, below which a direction counts as having
// no extent.
constexpr double kFlat = 0.01;

CPointF Sub(const CPointF& a, const CPointF& b)
{
    return CPointF(a.x - b.x, a.y - b.y);
}

CPointF Add(const CPointF& a, const CPointF& b)
{
    return CPointF(a.x + b.x, a.y + b.y);
}

CPointF Mul(const CPointF& a, double k)
{
    return CPointF(a.x * k, a.y * k);
}

double Dot(const CPointF& a, const CPointF& b)
{
    return a.x * b.x + a.y * b.y;
}

// Zero when the two vectors are parallel, which is how the shear tests for an unsolvable
// direction.
double Cross(const CPointF& a, const CPointF& b)
{
    return a.x * b.y - a.y * b.x;
}

double Angle(const CPointF& v)
{
    return std::atan2(v.y, v.x);
}

// Halves go up, also for negative values: -1.5 steps become -1 step.
double RoundToMultiple(double x, double step)
{
    return std::floor(x / step + 0.5) * step;
}

// Avoids angles whose sine is near zero, since a shear to such an angle would flatten the item. In
// that case the nearest odd multiple is taken: 5° with a step of 15° gives 15°, and -5° gives
// -15°.
double RoundAngleToMultipleNotFlat(double x, double step)
{
    const double v = RoundToMultiple(x, step);
    if (std::fabs(std::sin(v)) > kFlat)
        return v;
    return std::floor((x + step) / (2 * step) + 0.5) * 2 * step - step;
}

// Columns u and w.
C2DMatrix FromColumns(const CPointF& u, const CPointF& w)
{
    // Maps (1, 0) to u and (0, 1) to w, without any translation, so a pair of box vectors can
    // serve as a coordinate frame.
    return C2DMatrix(u.x, w.x, 0, u.y, w.y, 0);
}

double Determinant(const C2DMatrix& m)
{
    return m.Get(0, 0) * m.Get(1, 1) - m.Get(0, 1) * m.Get(1, 0);
}

// M' = T(P) · X · T(−P) · M.
C2DMatrix& ApplyAbout(C2DMatrix& m, const C2DMatrix& x, const CPointF& p)
{
    // With P moved to the origin, the linear map x leaves it in place, and the second translation
    // puts it back. The matrix passed in is itself changed.
    m.TranslateBy(CPointF(-p.x, -p.y));
    m.PreMultiply(x);
    m.TranslateBy(p);
    return m;
}

// X = target · frame⁻¹ about P; unchanged for a flat frame.
C2DMatrix& ApplyFrameChange(C2DMatrix& m, const C2DMatrix& target, const C2DMatrix& frame, const CPointF& p)
{
    // Only an exact zero is refused here. A nearly flat frame may still give huge or non-finite
    // values, which Modify checks for before it writes.
    if (Determinant(frame) == 0)
        return m;
    return ApplyAbout(m, target * zowx::geom::Invert2DMatrixLinear(frame), p);
}

// Covers the translation column as well as the linear part.
bool IsFiniteMatrix(const C2DMatrix& m)
{
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(m.Get(r, c)))
                return false;
    return true;
}

// The candidate nearest to the target; ties keep the earlier.
double Nearest(double target, const std::vector<double>& candidates, double fallback)
{
    SNearestValue nearest(target);
    for (double c : candidates)
        nearest.Offer(c);
    // The fallback is for an empty list, when no candidate was offered.
    return nearest.best.value_or(fallback);
}

// The ratios that put a corner of the moved side on the grid: each of the
// two corners a and b (from their old places a0 and b0), per axis where the
// direction of the move has a length, skipping corners that would stay.
std::vector<double> GridRatios(const CPointF& a, const CPointF& a0, const CPointF& b, const CPointF& b0,
                               const CPointF& along, int gw, int gh, bool skipStaying)
{
    // How far each corner would have to travel from its old place to reach the grid. Divided by
    // the travel for a ratio of 1, this gives the ratio wanted: a shift of 7 along a length of 20
    // is 0.35.
    const CPointF dA = Sub(CPointF(RoundToMultipleAbs(a.x, gw), RoundToMultipleAbs(a.y, gh)), a0);
    const CPointF dB = Sub(CPointF(RoundToMultipleAbs(b.x, gw), RoundToMultipleAbs(b.y, gh)), b0);
    std::vector<double> candidates;
    const auto offer = [&](double shift, double length) {
        if (!skipStaying || std::fabs(shift) > kFlat)
            candidates.push_back(shift / length);
    };
    // An axis on which the move has almost no length is left out, because no ratio could bring a
    // corner to the grid there and the division would blow up.
    if (std::fabs(along.x) > kFlat) {
        offer(dA.x, along.x);
        offer(dB.x, along.x);
    }
    if (std::fabs(along.y) > kFlat) {
        offer(dA.y, along.y);
        offer(dB.y, along.y);
    }
    return candidates;
}
}  // namespace

// ---- CDraggingToModify ----------------------------------------------------------------

CDraggingToModify::CDraggingToModify(const CPointF& press, const THandlePoints& handles)
    : CDraggingPoint(press), m_handles(handles)
{}

// Needs the release point to be set beforehand. False means the object was not touched, either for
// lack of geometry or because the result was not finite.
bool CDraggingToModify::Modify(CZoObj* object)
{
    auto* geometry = dynamic_cast<IZoGeometry*>(object);
    if (!geometry || !m_releasePoint)
        return false;
    C2DMatrix m;
    ComputeMatrix(m, *geometry, *m_releasePoint);
    // Nothing that is not a finite number ever reaches a document.
    if (!IsFiniteMatrix(m))
        return false;
    geometry->SetFromMatrix(m);
    return true;
}

// Only the even handles, which are the corners, are read. The bounds are parallel to the axes even
// when the selection box is rotated.
zowx::geom::CRectF CDraggingToModify::GetCornerBounds() const
{
    double minX = m_handles[0].x, maxX = minX, minY = m_handles[0].y, maxY = minY;
    for (int i : {2, 4, 6}) {
        minX = std::min(minX, m_handles[i].x);
        maxX = std::max(maxX, m_handles[i].x);
        minY = std::min(minY, m_handles[i].y);
        maxY = std::max(maxY, m_handles[i].y);
    }
    return zowx::geom::CRectF(CPointF(minX, minY), CPointF(maxX - minX, maxY - minY));
}

// ---- Rotate ---------------------------------------------------------------------------

double CDraggingToRotate::GetTurn(const CPointF& point) const
{
    // Handles 0 and 4 are opposite corners, so their midpoint is the centre of the box, also when
    // it is rotated or sheared.
    const CPointF c = Mul(Add(m_handles[0], m_handles[4]), 0.5);
    double delta = Angle(Sub(point, c)) - Angle(Sub(m_pressPoint, c));
    if (m_constrain) {
        const double along02 = Angle(Sub(m_handles[2], m_handles[0]));
        const double along06 = Angle(Sub(m_handles[6], m_handles[0]));
        // Rounding the turn alone would keep a tilted box tilted. The other two candidates take in
        // the directions of the sides that meet at handle 0, and the one nearest to the actual
        // turn wins.
        delta = Nearest(delta,
                        {RoundToMultiple(delta, kStep15), RoundSumToMultiple(delta, along02, kStep15),
                         RoundSumToMultiple(delta, along06, kStep15)},
                        delta);
    }
    return delta;
}

C2DMatrix& CDraggingToRotate::ComputeMatrix(C2DMatrix& out, const IZoGeometry& geometry, const CPointF& point)
{
    out = geometry.GetMatrix();
    const double delta = GetTurn(point);
    if (delta == 0 || !std::isfinite(delta))
        return out;
    C2DMatrix turn;
    turn.Rotate(delta);
    return ApplyAbout(out, turn, Mul(Add(m_handles[0], m_handles[4]), 0.5));
}

// ---- Scale ----------------------------------------------------------------------------

double CDraggingToScale::GetRatio(const CPointF& point) const
{
    const CPointF pivot = m_handles[m_pivotIndex % 8];
    const double from = std::hypot(m_pressPoint.x - pivot.x, m_pressPoint.y - pivot.y);
    if (from == 0)
        return 1.0;
    return std::hypot(point.x - pivot.x, point.y - pivot.y) / from;
}

C2DMatrix& CDraggingToScale::ComputeMatrix(C2DMatrix& out, const IZoGeometry& geometry, const CPointF& point)
{
    out = geometry.GetMatrix();
    const int p = m_pivotIndex % 8;
    const CPointF pivot = m_handles[p];
    // Without the constraint both sides scale by one ratio; with it each side follows the pointer
    // on its own.
    if (!m_constrain) {
        const double r = GetRatio(point);
        if (r == 1 || !std::isfinite(r))
            return out;
        C2DMatrix scale;
        scale.Scale(r, r);
        return ApplyAbout(out, scale, pivot);
    }
    const CPointF moved = Add(m_handles[(p + 4) % 8], Sub(point, m_pressPoint));
    const C2DMatrix frame = FromColumns(Sub(m_handles[(p + 2) % 8], pivot), Sub(m_handles[(p + 6) % 8], pivot));
    if (Determinant(frame) == 0)
        return out;
    // The moved corner measured in box sides, where (1, 1) means no change. For a 100 by 50 box
    // with its pivot at the origin, a corner dragged from (100, 50) to (150, 25) gives (1.5, 0.5).
    // A negative part mirrors that side.
    const CPointF l = zowx::geom::Invert2DMatrixLinear(frame).Transform(Sub(moved, pivot));
    return ApplyFrameChange(out, frame * C2DMatrix(l.x, 0, 0, 0, l.y, 0), frame, pivot);
}

CPointF CDraggingToScale::SnapToGrid(const CPointF& point, int gw, int gh)
{
    const int p = m_pivotIndex % 8;
    const CPointF pivot = m_handles[p];
    const CPointF grabbed = m_handles[(p + 4) % 8];
    const CPointF d = Sub(point, m_pressPoint);
    // The handle is put on the grid, not the pointer, which may have been pressed slightly beside
    // it. The result is therefore the press point plus the shift of the handle.
    if (m_constrain)
        return Add(m_pressPoint, CPointF(RoundToMultipleAbs(grabbed.x + d.x, gw) - grabbed.x,
                                         RoundToMultipleAbs(grabbed.y + d.y, gh) - grabbed.y));
    // One ratio can usually put only one coordinate of the corner on the grid. If (100, 50) from a
    // pivot at the origin is scaled by 1.12 to (112, 56), rounding to 110 and 60 offers 1.1 and
    // 1.2, and 1.1 is nearer.
    const double r = GetRatio(point);
    const CPointF v = Sub(grabbed, pivot);
    const CPointF c = Add(pivot, Mul(v, r));
    std::vector<double> candidates;
    if (v.x != 0)
        candidates.push_back((RoundToMultipleAbs(c.x, gw) - pivot.x) / v.x);
    if (v.y != 0)
        candidates.push_back((RoundToMultipleAbs(c.y, gh) - pivot.y) / v.y);
    const double best = Nearest(r, candidates, r);
    // Lies on the line from the pivot through the press point, so that GetRatio, given this point,
    // yields the chosen ratio again.
    return Add(pivot, Mul(Sub(m_pressPoint, pivot), best));
}

// ---- Stretch --------------------------------------------------------------------------

double CDraggingToStretch::GetRatio(const CPointF& point) const
{
    const CPointF pivot = m_handles[m_pivotIndex % 8];
    const CPointF u = Sub(m_pressPoint, pivot);
    const double length2 = Dot(u, u);
    return length2 == 0 ? 1.0 : Dot(Sub(point, pivot), u) / length2;
}

C2DMatrix& CDraggingToStretch::ComputeMatrix(C2DMatrix& out, const IZoGeometry& geometry, const CPointF& point)
{
    out = geometry.GetMatrix();
    const double r = GetRatio(point);
    if (r == 1 || !std::isfinite(r))
        return out;
    const int p = m_pivotIndex % 8;
    const CPointF pivot = m_handles[p];
    // v crosses the box to the grabbed side and w runs along the side of the pivot. Only v is
    // scaled, so the pivot side stays where it is.
    const CPointF v = Sub(m_handles[(p + 4) % 8], pivot);
    const CPointF w = Sub(m_handles[(p + 1) % 8], pivot);
    return ApplyFrameChange(out, FromColumns(Mul(v, r), w), FromColumns(v, w), pivot);
}

CPointF CDraggingToStretch::SnapToGrid(const CPointF& point, int gw, int gh)
{
    const CPointF pivot = PivotHandle(0);
    const CPointF u = Sub(m_pressPoint, pivot);
    const CPointF v = Sub(PivotHandle(4), pivot);
    // Without a length from pivot to press or across the box there is no ratio to snap, so the
    // pointer is passed through.
    if (Dot(u, u) == 0 || (std::fabs(v.x) <= kFlat && std::fabs(v.y) <= kFlat))
        return point;
    const double r = GetRatio(point);
    // A corner never snaps back onto its old place, which would flatten the items.
    const auto candidates = GridRatios(Add(PivotHandle(1), Mul(v, r)), PivotHandle(1), Add(PivotHandle(7), Mul(v, r)),
                                       PivotHandle(7), v, gw, gh, true);
    if (candidates.empty())
        return point;
    // The inverse of GetRatio: a point at this multiple of u gives back the same ratio when the
    // matrix is computed.
    return Add(pivot, Mul(u, Nearest(r, candidates, r)));
}

// ---- Shear ----------------------------------------------------------------------------

double CDraggingToShear::GetShearRatio(const CPointF& point) const
{
    const int p = m_pivotIndex % 8;
    const CPointF e = Sub(m_handles[(p + 1) % 8], m_handles[p]);
    const double length2 = Dot(e, e);
    return length2 == 0 ? 0.0 : Dot(Sub(point, m_pressPoint), e) / length2;
}

C2DMatrix& CDraggingToShear::ComputeMatrix(C2DMatrix& out, const IZoGeometry& geometry, const CPointF& point)
{
    out = geometry.GetMatrix();
    const int p = m_pivotIndex % 8;
    const CPointF pivot = m_handles[p];
    const CPointF e = Sub(m_handles[(p + 1) % 8], pivot);
    const CPointF g = Sub(m_handles[(p + 4) % 8], pivot);
    double s = GetShearRatio(point);
    if (m_constrain) {
        const double ae = Angle(e);
        // The angle of the sheared vector is rounded relative to the side e, so the constraint
        // also works on a rotated box.
        const double turned = ae + RoundAngleToMultipleNotFlat(Angle(Add(g, Mul(e, s))) - ae, kStep15);
        const CPointF d(std::cos(turned), std::sin(turned));
        if (Cross(e, d) != 0)
            s = -Cross(g, d) / Cross(e, d);
    }
    if (s == 0 || !std::isfinite(s))
        return out;
    // The column e is the same in both frames, which keeps the side of the pivot fixed while the
    // opposite side slides along it.
    return ApplyFrameChange(out, FromColumns(Add(g, Mul(e, s)), e), FromColumns(g, e), pivot);
}

CPointF CDraggingToShear::SnapToGrid(const CPointF& point, int gw, int gh)
{
    const CPointF e = Sub(PivotHandle(1), PivotHandle(0));
    if (std::fabs(e.x) <= kFlat && std::fabs(e.y) <= kFlat)
        return point;
    const double s = GetShearRatio(point);
    // Unlike the stretch, corners that stay are allowed: a ratio of 0 is simply no shear and
    // flattens nothing.
    const auto candidates = GridRatios(Add(PivotHandle(3), Mul(e, s)), PivotHandle(3), Add(PivotHandle(5), Mul(e, s)),
                                       PivotHandle(5), e, gw, gh, false);
    if (candidates.empty())
        return point;
    return Add(m_pressPoint, Mul(e, Nearest(s, candidates, s)));
}

// ---- Point ----------------------------------------------------------------------------

C2DMatrix& CDraggingToPoint::ComputeMatrix(C2DMatrix& out, const IZoGeometry& geometry, const CPointF&)
{
    // The matrix is left as it is, because this drag sets the geometry directly in its own Modify.
    out = geometry.GetMatrix();
    return out;
}

bool CDraggingToPoint::Modify(CZoObj* object)
{
    auto* geometry = dynamic_cast<IZoGeometry*>(object);
    if (!geometry || !m_releasePoint)
        return false;
    const CPointF fixed = GetFixedPoint();
    const CPointF end = *m_releasePoint;
    const double dx = end.x - fixed.x;
    const double dy = end.y - fixed.y;
    const double length = std::hypot(dx, dy);
    // Coinciding ends would leave a line without direction, so the item keeps its old geometry.
    if (!std::isfinite(length) || length == 0)
        return false;
    // The size and centre below describe an upright box around the two ends, so any earlier
    // rotation, shear or flip has to go first.
    geometry->SetRotation(0);
    geometry->SetShearAngle(0);
    geometry->SetFlipped(false);
    geometry->SetSize(CPointF(std::fabs(dx), std::fabs(dy)));
    geometry->SetCenter(CPointF((fixed.x + end.x) / 2, (fixed.y + end.y) / 2));
    geometry->SetLineLength(length);
    // Set in both directions, since an existing line may carry the mode from before and the
    // dragged end can cross to the other diagonal.
    geometry->SetLineMode((dx > 0 && dy < 0) || (dx < 0 && dy > 0));
    return true;
}

CPointF CDraggingToPoint::SnapToGrid(const CPointF& point, int gw, int gh)
{
    return CPointF(RoundToMultipleAbs(point.x, gw), RoundToMultipleAbs(point.y, gh));
}

// ---- Move -----------------------------------------------------------------------------

CPointF CDraggingToMove::GetMoveOffset(const CPointF& point, bool constrain) const
{
    CPointF d = Sub(point, m_pressPoint);
    // No offset has no direction: it stays (0, 0).
    if (!constrain || (d.x == 0 && d.y == 0))
        return d;
    // Turns the offset to the nearest multiple of 45° and keeps its longer axis: (10, 7) becomes
    // (10, 10) and (10, 3) becomes (10, 0).
    const double a = RoundToMultiple(std::atan2(d.y, d.x), kStep45);
    const double t = std::tan(a);
    if (std::fabs(d.y) < std::fabs(d.x))
        d.y = std::fabs(std::sin(a)) < 1e-12 ? 0.0 : t * d.x;
    else
        d.x = std::fabs(std::cos(a)) < 1e-12 ? 0.0 : d.y / t;
    return d;
}

C2DMatrix& CDraggingToMove::ComputeMatrix(C2DMatrix& out, const IZoGeometry& geometry, const CPointF& point)
{
    out = geometry.GetMatrix();
    out.TranslateBy(GetMoveOffset(point, m_constrain));
    return out;
}

CPointF CDraggingToMove::SnapToGrid(const CPointF& point, int gw, int gh)
{
    const zowx::geom::CRectF r = GetCornerBounds();
    const CPointF d = Sub(point, m_pressPoint);
    // Each axis is snapped by itself, by whichever of start, middle or end needs the shift nearest
    // to the drag. With start 3, size 10, drag 4 and grid 10 the shifts are 7, 2 and 7; 2 wins and
    // puts the middle on 10.
    const auto along = [](double start, double size, double delta, int grid) {
        std::vector<double> candidates;
        for (double edge : {start, start + size * 0.5, start + size})
            candidates.push_back(RoundToMultipleAbs(edge + delta, grid) - edge);
        return Nearest(delta, candidates, delta);
    };
    return Add(m_pressPoint, CPointF(along(r.origin.x, r.size.x, d.x, gw), along(r.origin.y, r.size.y, d.y, gh)));
}

// ---- Factories ------------------------------------------------------------------------

std::shared_ptr<CDraggingPoint> CreateHandleDragger(int handle, const THandlePoints& handles, const CPointF& press)
{
    // The handle opposite the grabbed one: 6 gives 2. The second modulo keeps the index within 0
    // to 7 even for a negative handle.
    const int pivot = ((handle + 4) % 8 + 8) % 8;
    switch (handle) {
    case 0:
        // No pivot is passed, since a rotation takes its centre from the handles themselves.
        return std::make_shared<CDraggingToRotate>(press, handles);
    case 1:
    case 7:
        return std::make_shared<CDraggingToShear>(press, handles, pivot);
    case 3:
    case 5:
        return std::make_shared<CDraggingToStretch>(press, handles, pivot);
    // Reached by the remaining corners 2, 4 and 6, and by any number outside 0 to 7.
    default:
        return std::make_shared<CDraggingToScale>(press, handles, pivot);
    }
}

std::shared_ptr<CDraggingPoint> CreatePointDragger(const CPointF& press, int index, const THandlePoints& handles)
{
    return std::make_shared<CDraggingToPoint>(press, handles, index);
}

std::shared_ptr<CDraggingPoint> CreateMoveDragger(const CPointF& press, const THandlePoints& handles)
{
    return std::make_shared<CDraggingToMove>(press, handles);
}
