#pragma once
// Edits of a pen path's Bezier points: moving an anchor or one of its
// handles, mirrored handles, corners, inserting and deleting anchors, and
// the re-fit that keeps the item's box around its points while the path
// stays where it is on the page. They change the object they are given; the
// stage hands them the copy inside a replace command, so each edit is one
// undo step.
#include "commands/ReplaceCommands.h"
#include "foundation/geom/Geometry.h"

#include <functional>
#include <vector>

class CZoObj;
struct BezierPoint;

// The part (0 in-handle, 1 anchor, 2 out-handle) in item units.
zowx::geom::CPointF PenPointPart(const BezierPoint& point, int part);
// The path's anchors with the inner samples of its curved segments, in item
// units, or on the page through the matrix when one is given.
std::vector<zowx::geom::CPointF> FlattenPenPath(const CZoObj& item, const zowx::geom::C2DMatrix* matrix);
// The anchors of a pen item on the page, in path order.
std::vector<zowx::geom::CPointF> PenAnchorsOnPage(const CZoObj& item);
// Re-frames the item around its points when an extreme moved by more than
// 0.1; true when it did.
bool RefitPenPath(CZoObj& item);

enum class EPathPointEdit
{
    kMoveAnchor,
    kMoveInHandle,
    kMoveOutHandle,
    kMirrorHandles,
    kMakeCorner
};
// Edits point k (1-based) for the page point; false for no pen item or no
// such point. A handle dragged onto its anchor leaves the opposite handle
// as it was.
bool EditPenPathPoint(CZoObj& item, int k, EPathPointEdit edit, const zowx::geom::CPointF& pagePoint);
// Removes anchor k; the new ends of the path become a first and last point.
bool DeletePenPathPoint(CZoObj& item, int k);
// Inserts an anchor into segment i (from point i) at parameter t, at the
// hover point given relative to the item's centre.
bool InsertPenPathPoint(CZoObj& item, int segment, double t, const zowx::geom::CPointF& hoverPoint);

// An edit of the copy that a replace command hands over.
class CPathEditModifier : public NZoCommand::IItemModifier
{
public:
    explicit CPathEditModifier(std::function<bool(CZoObj&)> edit) : m_edit(std::move(edit)) {}
    bool Modify(CZoObj* object) override { return object && m_edit(*object); }

private:
    std::function<bool(CZoObj&)> m_edit;
};
