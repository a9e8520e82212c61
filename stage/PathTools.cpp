// The path tools on the selected pen path: its overlay, the hover over its
// points and segments, the presses of Direct Select and Convert Anchor
// Point, their drag feedback, and the pen's inserting and deleting of anchors.
#include "view/MainView.h"
#include "view/SelectionQueries.h"
#include "view/ViewOptions.h"
#include "commands/ReplaceCommands.h"
#include "engine/FillStyle.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/EmbeddedImages.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "stage/DragObjects.h"
#include "stage/Hover.h"
#include "stage/MainCanvas.h"
#include "stage/Pen.h"
#include "stage/PenPath.h"
#include "stage/StageGeometry.h"
#include "stage/StageOverlays.h"
#include "stage/StageSelection.h"

#include <cmath>

using zowx::geom::C2DMatrix;
using zowx::geom::CPointF;

namespace
{
// Fills both coordinates of a control slot that holds no handle. The slot's entry in
// controlPointAbsent is true at the same time, and that flag tells a real handle from this filler.
constexpr double kAbsentControl = -3000.0;
constexpr double kStraightSegment = 99.0;
// The three cursor numbers index the array in PenCursor as well as the cursor images, so they must
// stay below its size of 4.
constexpr int kPenCursor = 1;
constexpr int kPenAddCursor = 2;
constexpr int kPenRemoveCursor = 3;

// Null when nothing or more than one object is selected, and also when the single object is not a
// pen item; callers need only the one test.
std::shared_ptr<CZoPenItem> OnlyPenItem(const CMainView& view)
{
    const auto selection = GetStageSelection(view);
    return selection.size() == 1 ? std::dynamic_pointer_cast<CZoPenItem>(selection.front()) : nullptr;
}

// Built once, when first needed, and kept for the process: a cursor
// destroyed after the display has gone would reach a closed toolkit.
const wxCursor& PenCursor(int index)
{
    static wxCursor* cursors[4] = {};
    if (!cursors[index]) {
        wxImage image = GetCanvasCursorImages(unsigned(index));
        if (image.IsOk()) {
            // The hot spot sits at half the width and one pixel down: an image 32 pixels wide gets
            // (16, 1).
            image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, image.GetWidth() / 2);
            image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 1);
        }
        // An image that fails to load still fills its slot, with an invalid cursor, so loading is
        // not tried again on the next hover.
        cursors[index] = image.IsOk() ? new wxCursor(image) : new wxCursor();
    }
    return *cursors[index];
}

void SetCursorOf(CMainCanvas& canvas, int index)
{
    // An invalid cursor is skipped, which leaves the canvas with the cursor it had.
    const wxCursor& cursor = PenCursor(index);
    if (cursor.IsOk())
        canvas.SetStageCursor(cursor);
}

CPointF Minus(const CPointF& a, const CPointF& b)
{
    return CPointF(a.x - b.x, a.y - b.y);
}

// The page points of a pressed anchor and its neighbours.
struct SPathNeighbourhood
{
    // Position of the anchor in the path, counted from 1, as GetBezierPoint takes it.
    int k = 0;
    int n = 0;
    CPointF a, in, out;
    bool hasIn = false, hasOut = false;
    bool hasPrev = false, hasNext = false;
    CPointF prev, prevOut, next, nextIn;
    // Whether the neighbours' facing handles are in use. Their positions are filled in even when
    // these are false, so test the flag before using prevOut or nextIn.
    bool hasPrevOut = false, hasNextIn = false;
};

// Collects the anchor, its handles and the facing handles of both neighbours, already placed on
// the page. When it answers false, the output has not been touched.
bool ReadNeighbourhood(const CZoObj& item, int k, SPathNeighbourhood& out)
{
    const auto* g = dynamic_cast<const IZoGeometry*>(&item);
    const BezierPoint* b = g ? item.GetBezierPoint(k) : nullptr;
    if (!b)
        return false;
    const C2DMatrix m = g->GetMatrix();
    const auto page = [&](const BezierPoint& p, int part) { return m.Transform(PenPointPart(p, part)); };
    out.k = k;
    out.n = int(item.GetBezierPoints().size());
    out.a = page(*b, 1);
    out.in = page(*b, 0);
    out.out = page(*b, 2);
    // The stored flag means absent, so it is inverted here: a flag of true gives hasIn false.
    out.hasIn = !b->points[0].flag;
    out.hasOut = !b->points[2].flag;
    // The first anchor has no predecessor, so position 0 is not asked for.
    if (const BezierPoint* p = k > 1 ? item.GetBezierPoint(k - 1) : nullptr) {
        out.hasPrev = true;
        out.prev = page(*p, 1);
        out.prevOut = page(*p, 2);
        out.hasPrevOut = !p->points[2].flag;
    }
    // There is no check against n: past the last anchor the code counts on GetBezierPoint
    // answering null, which leaves hasNext false.
    if (const BezierPoint* q = item.GetBezierPoint(k + 1)) {
        out.hasNext = true;
        out.next = page(*q, 1);
        out.nextIn = page(*q, 0);
        out.hasNextIn = !q->points[0].flag;
    }
    return true;
}

// The anchor's neighbourhood with the anchor at x and the handles given.
void AppendNeighbourhood(const SPathNeighbourhood& h, const CPointF& x, const CPointF* in, const CPointF* out,
                         wxZO3DCanvas::PointList& list, std::vector<CPointF>& glyphs)
{
    // Builds one unbroken line: previous anchor, curve, x, out to each handle and back, then on to
    // the next anchor. A null handle adds no spike and turns its segment into a quadratic or a
    // straight line.
    SVertexListRef ref{&list, 0.0f};
    std::vector<CPointF> points;
    if (h.hasPrev) {
        points.push_back(h.prev);
        AppendSegmentSamples(h.prev, h.hasPrevOut ? &h.prevOut : nullptr, in, x, points);
        points.push_back(x);
    }
    for (const CPointF* handle : {in, out})
        if (handle) {
            // Returning to x after the handle keeps the line connected; without it the line would
            // run from one handle straight to the next, or on into the following segment.
            points.push_back(*handle);
            points.push_back(x);
            glyphs.push_back(*handle);
        }
    if (h.hasNext) {
        points.push_back(x);
        AppendSegmentSamples(x, out, h.hasNextIn ? &h.nextIn : nullptr, h.next, points);
        points.push_back(h.next);
    }
    for (const CPointF& p : points)
        AppendPointVertex(p, ref);
}

// Where the handle opposite the dragged one goes: it keeps its length;
// dragged onto the anchor it has no direction and stays.
CPointF OppositeHandle(const CPointF& a, const CPointF& dragged, const CPointF& other)
{
    // With the anchor at (0, 0), the dragged handle at (3, 4) and the other at (0, -10), l is 5
    // and k is 10 / 5 = 2, so the other handle goes to (-6, -8): straight opposite, still 10 long.
    const double l = std::hypot(a.x - dragged.x, a.y - dragged.y);
    // Written as a negated comparison so that a length that is not a number also leaves the handle
    // where it was, instead of passing on to the division.
    if (!(l > 0))
        return other;
    const double k = std::hypot(other.x - a.x, other.y - a.y) / l;
    return CPointF(a.x + (a.x - dragged.x) * k, a.y + (a.y - dragged.y) * k);
}

// Runs the edit through a replace command on the document instead of changing the selected item
// directly. Nothing is submitted unless the selection's owner is a page and exactly one object is
// selected.
void SubmitPathEdit(CMainView& view, const std::function<bool(CZoObj&)>& edit)
{
    ZoObjSet selected;
    const auto owner = GetSelectionObjectSet(view.GetSelectionModel(), selected, NSelectionLevel::kRows);
    const auto page = std::dynamic_pointer_cast<CZoPage>(owner);
    if (!page || selected.size() != 1)
        return;
    CPathEditModifier modifier(edit);
    view.SubmitCommand(new NZoCommand::CReplaceItemsOnPageGen(view.GetZoDocument(), ID_CMD_CHANGE_SIZE_AND_ANGLE, page,
                                                              selected, modifier));
}
}  // namespace

// ---- The drag object of a path point ----------------------------------------------

C2DMatrix& CDraggingPathPoint::ComputeMatrix(C2DMatrix& out, const IZoGeometry& geometry, const CPointF&)
{
    // The matrix stays the item's own, whatever the point: dragging a path point does not carry
    // the whole item along. The change to the path is made in Modify.
    out = geometry.GetMatrix();
    return out;
}

bool CDraggingPathPoint::Modify(CZoObj* object)
{
    // Anchor positions count from 1. PressPathPoint passes 0 when a neighbour's handle was
    // pressed, so such a drag runs its course and ends here without an edit.
    if (!object || !m_releasePoint || m_anchor < 1)
        return false;
    return EditPenPathPoint(*object, m_anchor, m_edit, *m_releasePoint);
}

// ---- Overlay ---------------------------------------------------------------------------

void CMainCanvas::RebuildPathOverlay()
{
    CMainView* view = GetMainView();
    if (!view)
        return;
    const auto selection = GetStageSelection(*view);
    if (selection.size() == 1)
        RebuildPathOverlayFor(selection.front());
}

void CMainCanvas::RebuildPathOverlayFor(std::shared_ptr<CZoObj> object)
{
    CMainView* view = GetMainView();
    if (!view || !m_state)
        return;
    SMainCanvasState& s = *m_state;
    const int tool = view->GetMouseMode();
    const bool pointTool = tool == NViewTool::kDirectSelect || tool == NViewTool::kConvertAnchorPoint;
    // With a point tool over a path point the overlay is left as it is, because the rebuild below
    // starts by clearing the model layers.
    if (s.hoverKind == NHoverKind::kOverPathPoint && pointTool)
        return;
    auto pen = std::dynamic_pointer_cast<CZoPenItem>(object);
    const auto* g = dynamic_cast<const IZoGeometry*>(pen.get());
    // Objects that are not pen items also leave here, since the cast of a null pointer gives null.
    // The old overlay is cleared only after this test.
    if (!g || pen->GetBezierPoints().empty())
        return;
    ClearModelLayers();
    const C2DMatrix m = g->GetMatrix();
    const std::vector<CPointF> outline = FlattenPenPath(*pen, &m);
    ShowAnchorPointMarkers(s, *this, PenAnchorsOnPage(*pen));
    s.pathOverlayLayer = std::make_shared<NImageBuilder::C3DModelKeeper>(this);
    wxZO3DCanvas::PointList list;
    SVertexListRef ref{&list, 0.0f};
    for (const CPointF& p : outline)
        AppendPointVertex(p, ref);
    if (wxZO3DModel* strip = CreateLineStrip(list)) {
        s.pathOverlayLayer->Add(strip);
        SetModelColour(strip, NImageBuilder::CColour(MakePathGreen()).To3DColor());
        HideModel(strip);
    }
    UpdateScene();
}

// ---- Hover -----------------------------------------------------------------------------

bool CMainCanvas::HoverPathPoints(const CPointF& point)
{
    CMainView* view = GetMainView();
    if (!view)
        return true;
    // Answers false only when the tool is neither of the two point tools. With one of them the
    // answer is true even if there was nothing to highlight.
    const int tool = view->GetMouseMode();
    if (tool != NViewTool::kDirectSelect && tool != NViewTool::kConvertAnchorPoint)
        return false;
    const auto selection = GetStageSelection(*view);
    if (selection.size() != 1 || m_state->anchorMarkerLayers.empty())
        return true;
    if (auto pen = std::dynamic_pointer_cast<CZoPenItem>(selection.front()))
        HighlightHoveredPathPoint(*m_state, *this, point, GetZoom(), PenAnchorsOnPage(*pen));
    return true;
}

bool CMainCanvas::IsNearSegment(const CPointF& p, const CPointF& u, const CPointF& v)
{
    // The tolerance is in screen pixels and the distance in page units, so it is divided by the
    // zoom: at zoom 2 the reach on the page is half of that at zoom 1. A zoom of zero or less
    // counts as 1 to keep the division valid.
    const double zoom = GetZoom() > 0 ? GetZoom() : 1.0;
    return DistanceToSegment(p, u, v) < kSegmentTolerancePixels / zoom;
}

bool CMainCanvas::OnHover(const CPointF& point)
{
    CMainView* view = GetMainView();
    if (!view)
        return false;
    if (view->GetMouseMode() != NViewTool::kPen)
        return true;
    SMainCanvasState& s = *m_state;
    // While a path is being drawn the selected path is ignored, so moving the pen across it does
    // not switch to inserting or deleting.
    const auto pen = s.hoverKind != NHoverKind::kPenPathOpen ? OnlyPenItem(*view) : nullptr;
    if (pen) {
        const auto* g = dynamic_cast<const IZoGeometry*>(pen.get());
        const C2DMatrix m = g->GetMatrix();
        const auto& points = pen->GetBezierPoints();
        const auto anchors = PenAnchorsOnPage(*pen);
        // Deleting is offered from three anchors up, so that at least two remain. Anchors are
        // tried before segments because a point near an anchor is usually near a segment too, and
        // the segment would otherwise win.
        if (anchors.size() > 2)
            for (size_t k = 0; k < anchors.size(); ++k)
                if (IsNearPoint(anchors[k], point, GetZoom())) {
                    s.hoverKind = NHoverKind::kPenOverAnchor;
                    // Stored counting from 1, as DeletePenPathPoint expects it.
                    s.hoverIndex = int(k) + 1;
                    SetCursorOf(*this, kPenRemoveCursor);
                    return true;
                }
        for (size_t k = 1; k < points.size(); ++k) {
            const BezierPoint& a = points[k - 1];
            const BezierPoint& b = points[k];
            const CPointF c1 = m.Transform(PenPointPart(a, 2));
            const CPointF c2 = m.Transform(PenPointPart(b, 0));
            std::vector<CPointF> chord{anchors[k - 1]};
            // A control flagged absent is passed as null, so the hover follows the same curve that
            // FlattenPenPath draws.
            AppendSegmentSamples(anchors[k - 1], a.points[2].flag ? nullptr : &c1, b.points[0].flag ? nullptr : &c2,
                                 anchors[k], chord);
            // A straight segment yields no samples and leaves only the start anchor in the list;
            // the end anchor is then added to give one piece to test.
            const bool straight = chord.size() == 1;
            if (straight)
                chord.push_back(anchors[k]);
            for (size_t j = 1; j < chord.size(); ++j)
                if (IsNearSegment(point, chord[j - 1], chord[j])) {
                    s.hoverKind = NHoverKind::kPenOverSegment;
                    // The segment runs from points[k - 1] to points[k], so k is also the position,
                    // counted from 1, of its first anchor. InsertPenPathPoint takes that as i.
                    s.hoverIndex = int(k);
                    // chord[j] is the sample at a tenth of j, so the far end of the hit piece
                    // gives the parameter: a hit between the samples at 0.3 and 0.4 has j = 4 and
                    // stores 0.4.
                    s.hoverParameter = straight ? kStraightSegment : 0.1 * double(j);
                    // Kept relative to the item's centre, because the insertion undoes only the
                    // linear part of the matrix.
                    s.hoverPoint = Minus(point, g->GetCenter());
                    SetCursorOf(*this, kPenAddCursor);
                    return true;
                }
        }
    }
    // Relies on the order of the NHoverKind values: those after kPenPathOpen are dropped, while an
    // open path keeps its state.
    if (s.hoverKind > NHoverKind::kPenPathOpen)
        s.hoverKind = NHoverKind::kNone;
    SetCursorOf(*this, kPenCursor);
    return true;
}

// ---- The pen on the selected path ---------------------------------------------------------

bool CMainCanvas::EditSelectedPenPath(bool insert)
{
    CMainView* view = GetMainView();
    if (!view || !OnlyPenItem(*view))
        return false;
    SMainCanvasState& s = *m_state;
    // The hover values are copied to locals that the edits capture by value, so the edit does not
    // depend on the shared hover state after this call resets it.
    const int index = s.hoverIndex;
    const double t = s.hoverParameter;
    const CPointF at = s.hoverPoint;
    s.hoverKind = NHoverKind::kNone;
    if (insert)
        SubmitPathEdit(*view, [=](CZoObj& item) { return InsertPenPathPoint(item, index, t, at); });
    else
        SubmitPathEdit(*view, [=](CZoObj& item) { return DeletePenPathPoint(item, index); });
    RebuildPathOverlay();
    return true;
}

// ---- Presses of the point tools --------------------------------------------------------

void CMainCanvas::ShowPressedAnchorHandles(const CZoObj& item, int k, bool ownHandles)
{
    // Fills four fixed slots: 0 the previous anchor's out handle, 1 the own in handle, 2 the own
    // out handle, 3 the next anchor's in handle. PressPathPoint reads the same order from
    // controlPointIndex, where 0 means no handle and 1 to 4 are these slots.
    SMainCanvasState& s = *m_state;
    SPathNeighbourhood h;
    // The slots are reset before the neighbourhood is read, so a position that cannot be read
    // leaves no handles of the anchor pressed before.
    s.controlPoints.fill(CPointF(kAbsentControl, kAbsentControl));
    s.controlPointAbsent.fill(true);
    s.controlPointMarkerLayers.clear();
    if (!ReadNeighbourhood(item, k, h))
        return;
    if (s.penPathLayer)
        s.penPathLayer->Clear();
    const auto line = [&](const std::vector<CPointF>& points) {
        wxZO3DCanvas::PointList list;
        SVertexListRef ref{&list, 0.0f};
        for (const CPointF& p : points)
            AppendPointVertex(p, ref);
        AddPathLine(2, s, *this, list);
    };
    if (ownHandles) {
        if (h.hasIn)
            s.controlPoints[1] = h.in, s.controlPointAbsent[1] = false;
        if (h.hasOut)
            s.controlPoints[2] = h.out, s.controlPointAbsent[2] = false;
        // A missing handle is replaced by the anchor itself, which gives that half of the line no
        // length.
        line({h.hasIn ? h.in : h.a, h.a, h.hasOut ? h.out : h.a});
    }
    if (h.hasPrev) {
        if (h.hasPrevOut)
            s.controlPoints[0] = h.prevOut, s.controlPointAbsent[0] = false;
        line({h.prev, h.hasPrevOut ? h.prevOut : h.prev});
    }
    if (h.hasNext) {
        if (h.hasNextIn)
            s.controlPoints[3] = h.nextIn, s.controlPointAbsent[3] = false;
        line({h.next, h.hasNextIn ? h.nextIn : h.next});
    }
    // All four slots are passed, absent ones included, so that a marker's place in the list stays
    // its slot number.
    ShowControlPointMarkers(s, *this, std::vector<CPointF>(s.controlPoints.begin(), s.controlPoints.end()));
    UpdateScene();
}

bool CMainCanvas::PressPathPoint(wxMouseEvent& event, const CPointF& point, bool convert)
{
    CMainView* view = GetMainView();
    SMainCanvasState& s = *m_state;
    const auto pen = view ? OnlyPenItem(*view) : nullptr;
    if (pen && s.hoverKind == NHoverKind::kOverPathPoint) {
        // Set before the checks below, so a press on a point counts as a drag even when no drag
        // object comes of it.
        s.hoverKind = NHoverKind::kDraggingPathPoint;
        s.pressClient = event.GetPosition();
        s.pressPoint = point;
        const int k = s.hoverIndex;
        EPathPointEdit edit = EPathPointEdit::kMirrorHandles;
        int anchor = k;
        if (!convert) {
            const int index = s.controlPointIndex;
            // Index 2 is slot 1, the own in handle, and 3 is slot 2, the own out handle. The other
            // values fall to moving the anchor, of which 1 and 4 are then disarmed through anchor
            // 0.
            edit = index == 2   ? EPathPointEdit::kMoveInHandle
                   : index == 3 ? EPathPointEdit::kMoveOutHandle
                                : EPathPointEdit::kMoveAnchor;
            // A neighbour's handle shows its marker but is not edited here.
            if (index == 1 || index == 4)
                anchor = 0;
            else if (index == 0 && k >= 1)
                ShowPressedAnchorHandles(*pen, k, true);
        } else if (k >= 1) {
            ShowPressedAnchorHandles(*pen, k, false);
        }
        // Without a valid anchor position the press is used up, but no drag object is made.
        if (k < 1)
            return true;
        s.dragTool = std::make_shared<CDraggingPathPoint>(point, s.handles, anchor, edit);
        // The capture is taken only once, since wxWidgets expects every CaptureMouse to be paired
        // with a release.
        if (!HasCapture())
            CaptureMouse();
        return true;
    }
    if (pen)
        s.hoverIndex = 0;
    // Holding Control keeps the press from grabbing the frame. The handles are read only while
    // handlesValid is set.
    const bool grabbed =
        !event.ControlDown() && s.handlesValid && IsInsideHandleFrame(s.handles.data(), s.handles.data() + 8, point);
    return PressOnSelection(event, point, grabbed);
}

bool CMainCanvas::OnDirectSelectPress(wxMouseEvent& event, const CPointF& point)
{
    return PressPathPoint(event, point, false);
}

bool CMainCanvas::OnConvertAnchorPress(wxMouseEvent& event, const CPointF& point)
{
    return PressPathPoint(event, point, true);
}

// ---- Feedback of a path point drag ---------------------------------------------------------

bool CMainCanvas::ShowPathPointFeedback(const CZoObj& object, const CPointF& p)
{
    // Previews in page coordinates what EditPenPathPoint will do to the item on release, and
    // leaves the item unchanged. The two must be altered together, or the path would jump when the
    // button is let go.
    SMainCanvasState& s = *m_state;
    auto* tool = dynamic_cast<CDraggingPathPoint*>(s.dragTool.get());
    SPathNeighbourhood h;
    if (!tool || tool->m_anchor < 1 || !ReadNeighbourhood(object, tool->m_anchor, h))
        return false;
    CPointF x = h.a;
    CPointF in = h.in, out = h.out;
    bool hasIn = h.hasIn, hasOut = h.hasOut;
    switch (tool->m_edit) {
    case EPathPointEdit::kMoveAnchor:
        // Both handles move by the same offset as the anchor: from anchor (10, 10) with its in
        // handle at (5, 10), a drag to (20, 10) puts that handle at (15, 10).
        x = p;
        in = CPointF(p.x + h.in.x - h.a.x, p.y + h.in.y - h.a.y);
        out = CPointF(p.x + h.out.x - h.a.x, p.y + h.out.y - h.a.y);
        break;
    case EPathPointEdit::kMoveInHandle:
        // The opposite handle is worked out even if it is absent; hasOut then stays false and it
        // is not drawn.
        out = OppositeHandle(h.a, p, h.out);
        in = p;
        break;
    case EPathPointEdit::kMoveOutHandle:
        in = OppositeHandle(h.a, p, h.in);
        out = p;
        break;
    case EPathPointEdit::kMirrorHandles:
    case EPathPointEdit::kMakeCorner:
        in = p;
        out = CPointF(2 * h.a.x - p.x, 2 * h.a.y - p.y);
        // Pulling on a corner gives it two handles, so both are shown even if the anchor had none
        // before.
        hasIn = hasOut = true;
        break;
    }
    wxZO3DCanvas::PointList list;
    std::vector<CPointF> glyphs;
    AppendNeighbourhood(h, x, hasIn ? &in : nullptr, hasOut ? &out : nullptr, list, glyphs);
    AddPathLine(0, s, *this, list);
    for (const CPointF& g : glyphs)
        PlaceGlyphModels(AddControlPointGlyph(*this, g), *s.dragFeedbackLayer, *this);
    return true;
}
