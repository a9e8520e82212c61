// The gestures that the dispatch hands presses, motions and releases to:
// creation, presses on the selection and its handles, drag feedback, the
// commit of a modify drag and the rubber band.
#include "view/MainView.h"
#include "view/SelectionQueries.h"
#include "view/VideoQueries.h"
#include "view/ViewOptions.h"
#include "commands/NewCommands.h"
#include "commands/PasteCommands.h"
#include "commands/ReplaceCommands.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/Controls.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "stage/DragObjects.h"
#include "stage/Hover.h"
#include "stage/MainCanvas.h"
#include "stage/PenPath.h"
#include "stage/Pencil.h"
#include "stage/StageOverlays.h"
#include "stage/StageSelection.h"

#include <wx/msgdlg.h>

#include <algorithm>

using zowx::geom::CPointF;

namespace
{
constexpr int kMessageExclamation = 0x100;

// The first handle within the pointer tolerance of the point.
int FindHandleAt(const SMainCanvasState& state, const CPointF& point, double zoom, std::initializer_list<int> order)
{
    if (!state.handlesValid)
        return -1;
    for (int i : order)
        if (IsNearPoint(state.handles[i], point, zoom))
            return i;
    return -1;
}

// The outline of a geometry's box as the matrix places it.
wxZO3DCanvas::PointList BoxOutline(const IZoGeometry& geometry, const zowx::geom::C2DMatrix& m)
{
    const auto size = geometry.GetOriginalSize();
    const double w = size.x / 2;
    const double h = size.y / 2;
    wxZO3DCanvas::PointList list;
    SVertexListRef ref{&list, kOutlineFeedbackDepth};
    for (const CPointF& corner : {CPointF(-w, -h), CPointF(w, -h), CPointF(w, h), CPointF(-w, h)})
        AppendPointVertex(m.Transform(corner), ref);
    return list;
}

// A new item on a page that no longer shows (a pen path finished because
// the user went to another page): its first do selects nothing, so that the
// view stays on the page the user asked for; undo and redo select as usual.
class CNewItemOnHiddenPage : public NZoCommand::CNewItem
{
public:
    using CNewItem::CNewItem;
    CZoObjPtr GetObjectToSelect(bool done) override
    {
        if (done && !m_firstDoAnswered) {
            m_firstDoAnswered = true;
            return nullptr;
        }
        return CNewItem::GetObjectToSelect(done);
    }

private:
    bool m_firstDoAnswered = false;
};
}  // namespace

// ---- Creation -------------------------------------------------------------------------

bool CMainCanvas::StartCreation(const CPointF& point, wxMouseEvent& event)
{
    CMainView* view = GetMainView();
    if (!view)
        return false;
    std::shared_ptr<CDraggingPoint> tool;
    switch (view->GetMouseMode()) {
    case NViewTool::kRectangle:
        tool = std::make_shared<CDraggingToCreateRect>(point, view);
        break;
    case NViewTool::kCircle:
        tool = std::make_shared<CDraggingToCreateCircle>(point, view);
        break;
    case NViewTool::kLine:
        tool = std::make_shared<CDraggingToCreateStraight>(point, view);
        break;
    case NViewTool::kPencil:
        // A new stroke begins with its own press point.
        GetPencilStroke().Clear();
        tool = std::make_shared<CDraggingToCreatePencil>(point, view);
        break;
    case NViewTool::kPolygon:
        tool = std::make_shared<CDraggingToCreatePolygon>(point, view);
        break;
    case NViewTool::kStar:
        tool = std::make_shared<CDraggingToCreateStar>(point, view);
        break;
    case NViewTool::kPen:
        // The pen captures the mouse itself when it needs to.
        return OnPenPress(event, *view, point);
    case NViewTool::kPaintBucket:
        if (const wxString message = PaintBucket(*view, point); !message.empty()) {
            // A message box inside the gesture would leave the stage holding
            // the mouse: every later click would start the bucket again.
            SetDragTracking(false);
            if (HasCapture())
                ReleaseMouse();
            zowx::ShowMessage(message, kMessageExclamation);
            return true;
        }
        if (!HasCapture())
            CaptureMouse();
        return true;
    case NViewTool::kEyedropper:
        PickColour(*view, point);
        if (!HasCapture())
            CaptureMouse();
        return true;
    default:
        return false;
    }
    m_state->dragTool = tool;
    m_state->gesturePage = view->GetCurrentPage();
    if (view->GetMouseMode() != NViewTool::kPen && !HasCapture())
        CaptureMouse();
    return true;
}

bool CMainCanvas::FinishCreation(const CPointF& point)
{
    auto* tool = dynamic_cast<CDraggingToCreate*>(m_state->dragTool.get());
    CMainView* view = GetMainView();
    if (!tool || !view)
        return false;
    if (const auto item = tool->CreateItem(point)) {
        // The page the gesture started on, even when another shows now.
        auto page = m_state->gesturePage.lock();
        if (!page)
            page = view->GetCurrentPage();
        if (!page)
            return false;
        view->InitNewItemLifeTime(page, *item);
        const int id = tool->GetCommandId();
        if (page == view->GetCurrentPage())
            view->SubmitCommand(new NZoCommand::CNewItem(id, view->GetZoDocument(), page, item));
        else
            view->SubmitCommand(new CNewItemOnHiddenPage(id, view->GetZoDocument(), page, item));
        if (!view->GetViewFlag(ID_DRAW_REPEAT))
            view->SetMouseMode(NViewTool::kSelect);
    }
    if (m_state->dragFeedbackLayer)
        m_state->dragFeedbackLayer->Clear();
    UpdateScene();
    return false;
}

// ---- Presses of the selecting tools ----------------------------------------------------

bool CMainCanvas::OnSelectionPress(wxMouseEvent& event, const CPointF& point)
{
    SMainCanvasState& s = *m_state;
    const int handle = FindHandleAt(s, point, GetZoom(), {0, 1, 2, 3, 4, 5, 6, 7});
    if (handle >= 0) {
        s.dragTool = CreateHandleDragger(handle, s.handles, point);
        if (!HasCapture())
            CaptureMouse();
        return true;
    }
    const bool grabbed =
        !event.ControlDown() && s.handlesValid && IsInsideHandleFrame(s.handles.data(), s.handles.data() + 8, point);
    return PressOnSelection(event, point, grabbed);
}

bool CMainCanvas::PressOnSelection(wxMouseEvent& event, const CPointF& point, bool grabbed)
{
    SMainCanvasState& s = *m_state;
    const auto [object, hit] = PickItemAt(event);
    s.pressPending = true;
    s.pressGrabbed = grabbed;
    s.pressHit = false;
    s.pressClient = event.GetPosition();
    s.pressPoint = point;
    if (CMainView* view = GetMainView(); view && !grabbed) {
        SelectObjectByClick(*view, event, hit ? object : nullptr);
        // Only an item the click left selected is moved by the drag (not
        // one Ctrl took out, nor one that cannot be selected).
        const auto selection = GetStageSelection(*view);
        s.pressHit = hit && object && std::find(selection.begin(), selection.end(), object) != selection.end();
    }
    // The point tools show the picked path's anchors at once, to be dragged
    // by the next press.
    if (CMainView* view = GetMainView(); view && std::dynamic_pointer_cast<CZoPenItem>(object)) {
        const int tool = view->GetMouseMode();
        if (tool == NViewTool::kDirectSelect || tool == NViewTool::kConvertAnchorPoint)
            RebuildPathOverlayFor(object);
    }
    if (!HasCapture())
        CaptureMouse();
    return true;
}

bool CMainCanvas::OnLineEndPress(wxMouseEvent& event, const CPointF& point, bool lineMode)
{
    SMainCanvasState& s = *m_state;
    const int handle = lineMode ? FindHandleAt(s, point, GetZoom(), {2, 6}) : FindHandleAt(s, point, GetZoom(), {0, 4});
    if (handle >= 0) {
        s.dragTool = CreatePointDragger(point, handle, s.handles);
        if (!HasCapture())
            CaptureMouse();
        return true;
    }
    const bool grabbed = !event.ControlDown() && s.handlesValid && IsOnLineBody(s.handles.data(), point, lineMode);
    return PressOnSelection(event, point, grabbed);
}

// ---- Drag feedback --------------------------------------------------------------------

bool CMainCanvas::OnDragMotion(wxMouseEvent& event, const CPointF& point, bool fromMouse)
{
    SMainCanvasState& s = *m_state;
    CMainView* view = GetMainView();
    if (!view)
        return false;
    s.dragFromMouse = fromMouse;
    if (!s.dragTool && s.pressPending) {
        if (!CDraggingPoint(s.pressPoint).IsMovedEnough(point, GetZoom()))
            return true;
        if (s.pressGrabbed || s.pressHit) {
            // The press selected what it hit: the drag moves it, once the
            // stage has drawn the handles of that selection.
            if (!s.handlesValid)
                return true;
            s.pressPending = false;
            s.dragTool = CreateMoveDragger(s.pressPoint, s.handles);
        } else {
            // A drag from empty stage: the rubber band, anchored where the
            // button went down.
            s.pressPending = false;
            SetDragTracking(true);
            return false;
        }
    }
    if (!s.dragTool)
        return false;
    s.dragTool->m_constrain = event.ShiftDown();
    if (view->GetMouseMode() == NViewTool::kPen) {
        // The pen's finished segments stay in the drag-feedback layer.
        s.dragWithCtrl = event.ControlDown();
        const bool shown = ShowPenHandlePreview(point);
        UpdateScene();
        return shown;
    }
    // The feedback goes over the kept frame: only this layer is rebuilt.
    s.dragFeedbackLayer = std::make_shared<NImageBuilder::C3DModelKeeper>(this);
    if (auto* pencil = dynamic_cast<CDraggingToCreatePencil*>(s.dragTool.get())) {
        // The stroke goes into the stage's own scene: a child window over a
        // GL canvas does not show through on every platform.
        AddPathLine(0, s, *this, pencil->GetFeedback(point, kOutlineFeedbackDepth));
    } else if (auto* create = dynamic_cast<CDraggingToCreate*>(s.dragTool.get())) {
        AddFeedbackOutline(create->GetFeedback(point, kOutlineFeedbackDepth), s, *this);
    } else if (auto* modify = dynamic_cast<CDraggingToModify*>(s.dragTool.get())) {
        const CPointF snapped = modify->Snap(point, view);
        if (modify->GetKind() == 1) {
            // A line end: the line from its other end, shown, not written.
            wxZO3DCanvas::PointList line;
            SVertexListRef ref{&line, kOutlineFeedbackDepth};
            AppendPointVertex(snapped, AppendPointVertex(modify->GetFixedPoint(), ref));
            AddFeedbackSegments(line, s, *this);
            UpdateScene();
            return true;
        }
        const auto selection = GetStageSelection(*view);
        if (selection.size() == 1 && s.hoverKind == NHoverKind::kDraggingPathPoint) {
            ShowPathPointFeedback(*selection.front(), snapped);
            UpdateScene();
            return true;
        }
        for (const auto& object : selection)
            if (const auto* geometry = dynamic_cast<const IZoGeometry*>(object.get())) {
                zowx::geom::C2DMatrix m;
                modify->ComputeMatrix(m, *geometry, snapped);
                AddFeedbackOutline(BoxOutline(*geometry, m), s, *this);
            }
    }
    UpdateScene();
    return true;
}

// ---- Committing a modify drag -----------------------------------------------------------

bool CMainCanvas::CommitModifyDrag(const CPointF& point, wxMouseEvent& event)
{
    SMainCanvasState& s = *m_state;
    CMainView* view = GetMainView();
    auto* tool = dynamic_cast<CDraggingToModify*>(s.dragTool.get());
    wxString message;
    bool moved = tool && tool->IsMovedEnough(point, GetZoom());
    auto* pathPoint = dynamic_cast<CDraggingPathPoint*>(tool);
    if (pathPoint && !moved && pathPoint->m_edit == EPathPointEdit::kMirrorHandles) {
        // A convert press without a drag leaves the anchor a corner.
        pathPoint->m_edit = EPathPointEdit::kMakeCorner;
        moved = true;
    }
    if (view && tool && HasCapture() && moved) {
        const CPointF snapped = tool->Snap(point, view);
        if (event.ControlDown()) {
            if (auto* move = dynamic_cast<CDraggingToMove*>(tool)) {
                ZoObjVector objects;
                const auto owner = GetSelectionObjects(view->GetSelectionModel(), objects, NSelectionLevel::kRows);
                const auto page = std::dynamic_pointer_cast<CZoPage>(owner);
                NZoCommand::CCopyItemsOnPage::ItemList items;
                for (const auto& object : objects)
                    if (auto item = std::dynamic_pointer_cast<CZoItem>(object))
                        items.push_back(item);
                if (page && HoldsVideo(page) && ContainsVideo(objects))
                    message = UiStrings::kMsgOneVideoPerPage;
                else if (page && !items.empty())
                    view->SubmitCommand(new NZoCommand::CCopyItemsOnPage(
                        view->GetZoDocument(), page, items, move->GetMoveOffset(snapped, event.ShiftDown())));
            }
        } else {
            ZoObjSet selected;
            const auto owner = GetSelectionObjectSet(view->GetSelectionModel(), selected, NSelectionLevel::kRows);
            if (const auto page = std::dynamic_pointer_cast<CZoPage>(owner); page && !selected.empty()) {
                tool->m_releasePoint = snapped;
                view->SubmitCommand(new NZoCommand::CReplaceItemsOnPageGen(
                    view->GetZoDocument(), ID_CMD_CHANGE_SIZE_AND_ANGLE, page, selected, *tool));
            }
        }
    }
    if (HasCapture())
        ReleaseMouse();
    if (s.dragFeedbackLayer)
        s.dragFeedbackLayer->Clear();
    // A click on an anchor keeps its handles on show, to be dragged next.
    if (pathPoint && moved) {
        s.controlPoints.fill(CPointF(0, 0));
        s.controlPointAbsent.fill(true);
        s.controlPointMarkerLayers.clear();
        if (s.penPathLayer)
            s.penPathLayer->Clear();
        s.hoverKind = NHoverKind::kNone;
    }
    if (view && (view->GetMouseMode() == NViewTool::kDirectSelect ||
                 view->GetMouseMode() == NViewTool::kConvertAnchorPoint))
        RebuildPathOverlay();
    UpdateScene();
    if (!message.empty())
        zowx::ShowMessage(message, wxOK);
    return true;
}

// ---- Rubber band ----------------------------------------------------------------------

bool CMainCanvas::SelectByRubberBand(wxMouseEvent& event)
{
    CMainView* view = GetMainView();
    if (!view)
        return false;
    const wxPoint a = m_state->pressClient;
    const wxPoint b = event.GetPosition();
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    const int w = std::abs(a.x - b.x);
    const int h = std::abs(a.y - b.y);
    std::vector<CZoObjTypes::CZoObjPtr> picked;
    for (const auto& primitive : m_state->frameScene.GetShown()) {
        const auto source = primitive ? primitive->GetSource() : nullptr;
        auto item = std::dynamic_pointer_cast<CZoItem>(source);
        if (!item || item->GetBool(NPropId::kItemExcluded) ||
            std::find(picked.begin(), picked.end(), source) != picked.end())
            continue;
        const auto& keeper = primitive->GetModelKeeper();
        if (!keeper)
            continue;
        for (wxZO3DModel* model : keeper->GetModels())
            if (IsModelInRect(x, y, w, h, model, false)) {
                picked.push_back(source);
                break;
            }
    }
    SelectObjects(*view, picked);
    return true;
}

// ---- Path tools -----------------------------------------------------------------------

