/*
 * Turns mouse, wheel and key events on the stage into selection, dragging, drawing, path editing,
 * scrolling and zooming. OnMouseAt sorts the mouse events: a press starts a gesture according to
 * the current tool and selection, captured motion feeds it, and the release commits it and then
 * clears it. The gesture lives in the shared state as the drag tool, the pending press and the
 * hover kind, beside the drag tracking flag and the mouse capture, so each way out of a gesture
 * must leave these consistent. The picking code maps a model under the pointer back to its
 * document object.
 */
#include "stage/MainCanvas.h"

#include "scene3d/Model.h"

#include "view/MainView.h"
#include "view/ViewOptions.h"
#include "engine/Primitive.h"
#include "model/props/PropSchema.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"
#include "stage/DragObjects.h"
#include "stage/Hover.h"
#include "stage/Pencil.h"
#include "stage/StageSelection.h"
#include "view/SelectionQueries.h"
#include "commands/ReplaceCommands.h"
#include "foundation/base/CommandIds.h"
#include "model/document/ZoPage.h"

#include <cmath>

#include <wx/glcanvas.h>
#include <wx/menu.h>

namespace
{
using zowx::geom::CPointF;
}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CMainCanvas, CGL2DCanvas)
    EVT_MOUSEWHEEL(CMainCanvas::OnMouseWheel)
    EVT_MOUSE_CAPTURE_LOST(CMainCanvas::OnStageCaptureLost)
    EVT_KEY_DOWN(CMainCanvas::OnKeyDown)
    EVT_KEY_UP(CMainCanvas::OnKeyUp)
    EVT_CHAR(CMainCanvas::OnChar)
wxEND_EVENT_TABLE()
    // clang-format on

    wxPoint& GetStagePressPosition()
{
    // One position for the whole process, returned by reference so that callers can both read and
    // set it; it keeps the last recorded press.
    static wxPoint position;
    return position;
}

CMainCanvas::CMainCanvas(wxWindow* parent, SStageMenus menus)
    : CGL2DCanvas(parent, kWindowId), m_state(std::make_unique<SMainCanvasState>(*this)), m_menus(std::move(menus))
{
    EnableRubberBand(true, true, kBandFill, kBandLine, 1.0f, 1, 0xFFFF);
    // Handles, feedback and the band change with every mouse move, the page
    // far less often: paints put the kept picture of the page back and draw
    // only those over it.
    SetRubberBandLayer(wxZO3DWorld::kOverlayLayer);
    SetKeepsScenePicture(true);
    const int extent[2] = {100, 100};
    wxZO3DScrolledWindowCanvas::FitToWindow(extent, false);
}

CMainCanvas::~CMainCanvas()
{
    // The canvas goes with all its models: the layers forget theirs.
    if (m_state) {
        // The tool goes first, while the rest of the state is still there for it. Doing this in
        // the destructor body also means the base canvas is still alive.
        m_state->dragTool.reset();
        m_state.reset();
    }
}

// ---- The view's seam -----------------------------------------------------------------

std::pair<double, double> CMainCanvas::CentreOffsetToPage(float dx, float dy) const
{
    double x = 0;
    double y = 0;
    // ScreenToWorld is not const, hence the cast; it is used here only to convert the offset.
    const_cast<CMainCanvas*>(this)->ScreenToWorld(dx, dy, x, y);
    return {x, y};
}

std::pair<double, double> CMainCanvas::ScreenPointToPage(const wxPoint& screen) const
{
    // The page is drawn in the drawing area, which the scroll bars do not
    // cover: its middle is the centre the offsets are taken from.
    const wxWindow* area = GetGLArea();
    const wxPoint client = area->ScreenToClient(screen);
    const wxSize size = area->GetClientSize();
    // Offsets count from the middle of the area: in one of 800 by 600, the client point (500, 200)
    // becomes (100, -100). Halving as float keeps the half pixel of odd sizes.
    return CentreOffsetToPage(static_cast<float>(client.x - size.GetWidth() * 0.5f),
                              static_cast<float>(client.y - size.GetHeight() * 0.5f));
}

void CMainCanvas::SetStageCursor(const wxCursor& cursor)
{
    GetGLArea()->SetCursor(cursor);
}

void CMainCanvas::CViewSeam::FitToWindow(const std::pair<int, int>& size, bool refresh)
{
    const int extent[2] = {size.first, size.second};
    m_canvas.wxZO3DScrolledWindowCanvas::FitToWindow(extent, refresh);
}

// ---- Dispatch ---------------------------------------------------------------------------

bool CMainCanvas::IsSelectingTool()
{
    CMainView* view = GetMainView();
    // Without a view the stage behaves as if a selecting tool were active. The text tool counts as
    // one too, so OnLeftDown has to single it out after this test.
    if (!view)
        return true;
    const int tool = view->GetMouseMode();
    return tool == NViewTool::kSelect || tool == NViewTool::kText || tool == NViewTool::kDirectSelect ||
           tool == NViewTool::kConvertAnchorPoint;
}

bool CMainCanvas::OnMouseAt(wxMouseEvent& event, const CPointF& point)
{
    if (!m_state)
        return false;
    const wxEventType type = event.GetEventType();
    const bool plainMotion = type == wxEVT_MOTION && !event.ButtonIsDown(wxMOUSE_BTN_ANY);
    // Highlights change only while no gesture is under way. Path points come first, and the
    // handles are looked at only when no path point took the hover. The event still goes on to
    // OnHover below.
    if (plainMotion && !IsDragTracking() && !HasCapture() && !m_state->dragTool && IsSelectingTool()) {
        if (!HoverPathPoints(point))
            HighlightHoveredHandle(*m_state, *this, point, GetZoom());
    }
    if (type == wxEVT_LEFT_DOWN) {
        // With the space key held the press is not a selection or drawing gesture, so it is
        // reported as not handled.
        if (IsSpaceKeyDown())
            return false;
        if (m_state->hoverKind == NHoverKind::kNone)
            GetStagePressPosition() = event.GetPosition();
        return OnLeftDown(event, point);
    }
    if (type == wxEVT_LEFT_UP)
        return OnLeftUp(event, point);
    if (type == wxEVT_RIGHT_DOWN)
        return OnRightDown(event, point);
    if (type == wxEVT_LEFT_DCLICK)
        return OnLeftDClick(event, point);
    // Motion counts as a drag only while this window holds the capture; a button pressed elsewhere
    // and moved in here starts nothing.
    if (type == wxEVT_MOTION && event.LeftIsDown() && HasCapture())
        return OnDragMotion(event, point, true);
    if (plainMotion)
        return OnHover(point);
    return false;
}

bool CMainCanvas::OnLeftDown(wxMouseEvent& event, const CPointF& point)
{
    GetGLArea()->SetFocus();
    SetDragTracking(false);
    CMainView* view = GetMainView();
    if (!view)
        return false;
    // Declared outside the block so that it lives until the function returns and spans the
    // selection changes made further down, not just the change of level.
    std::unique_ptr<CSelectionUpdater> updater;
    if (view->GetSelectionModel().GetLevel() != NSelectionLevel::kRows) {
        updater = std::make_unique<CSelectionUpdater>(view);
        view->GetSelectionModel().SetLevel(NSelectionLevel::kRows);
    }
    if (!view->GetCurrentPage())
        return false;
    if (!IsSelectingTool())
        return StartCreation(point, event);
    if (view->GetMouseMode() == NViewTool::kText) {
        // The text tool: the new-text dialog, and the item placed at the press.
        view->AddTextItem(wxRealPoint(point.x, point.y));
        return true;
    }
    const auto selection = GetStageSelection(*view);
    if (selection.size() == 1) {
        const auto& only = selection.front();
        std::shared_ptr<CZoStraightItem> line = std::dynamic_pointer_cast<CZoStraightItem>(only);
        // A selected move unit stands for its owner: if that is a straight item, the press is
        // handled as one on a line end.
        if (auto unit = std::dynamic_pointer_cast<CZoMoveUnit>(only); unit && !line)
            line = std::dynamic_pointer_cast<CZoStraightItem>(unit->GetOwnerItem());
        if (line) {
            // The line mode is read from the selected object itself, which may be the unit and not
            // its owner. An object without geometry counts as not in line mode.
            const auto* geometry = dynamic_cast<const IZoGeometry*>(only.get());
            return OnLineEndPress(event, point, geometry && geometry->GetLineMode());
        }
        const int tool = view->GetMouseMode();
        if (tool == NViewTool::kDirectSelect || tool == NViewTool::kConvertAnchorPoint) {
            PickItemAt(event);
            // The overlay is rebuilt before the press is handled, so that the direct select and
            // convert tools work on the points of the current path.
            RebuildPathOverlay();
            return tool == NViewTool::kDirectSelect ? OnDirectSelectPress(event, point)
                                                    : OnConvertAnchorPress(event, point);
        }
    }
    return OnSelectionPress(event, point);
}

bool CMainCanvas::OnLeftUp(wxMouseEvent& event, const CPointF& point)
{
    CMainView* view = GetMainView();
    if (!view)
        return false;
    const int tool = view->GetMouseMode();
    const auto endCapture = [this] {
        if (HasCapture())
            ReleaseMouse();
    };
    if (tool == NViewTool::kEyedropper || tool == NViewTool::kPaintBucket) {
        // The paint bucket serves for one click and then gives way to the select tool; the
        // eyedropper stays active.
        if (tool == NViewTool::kPaintBucket)
            view->SetMouseMode(NViewTool::kSelect);
        endCapture();
        SetDragTracking(false);
        return true;
    }
    // Returns before the common clean-up at the end, because clearing the hover kind there would
    // lose the open path. With Ctrl held the release takes the ordinary route.
    if (tool == NViewTool::kPen && !event.ControlDown()) {
        // The path stays open with its newest segment as the drag left it.
        ShowPenPathRelease(point);
        endCapture();
        return true;
    }
    bool result = false;
    if (IsModifyDragTool(m_state->dragTool))
        result = CommitModifyDrag(point, event);
    else if (IsCreationTool(m_state->dragTool))
        result = FinishCreation(point);
    else if (IsDragTracking())
        result = SelectByRubberBand(event);
    else
        result = SelectOnClickRelease(event);
    endCapture();
    // Cleared only now, since the branches above still need the tool and the tracking flag to tell
    // a drag, a rubber band and a plain click apart.
    m_state->dragTool.reset();
    m_state->pressPending = false;
    m_state->hoverKind = NHoverKind::kNone;
    SetDragTracking(false);
    return result;
}

bool CMainCanvas::SelectOnClickRelease(wxMouseEvent& event)
{
    // A click with Ctrl or Shift must not reduce the selection to a single object, so the release
    // leaves it alone.
    if (event.ControlDown() || event.ShiftDown())
        return false;
    CMainView* view = GetMainView();
    const auto [object, hit] = PickItemAt(event);
    if (!view || !hit || !object)
        return false;
    SelectOnlyObject(*view, object);
    return true;
}

bool CMainCanvas::OnRightDown(wxMouseEvent& event, const CPointF& point)
{
    if (m_state->hoverKind == NHoverKind::kPenPathOpen) {
        // The path ends here; the press goes on to the scene canvas.
        FinishOpenPath();
        return false;
    }
    // A pencil stroke in progress is abandoned.
    if (!GetPencilStroke().points.empty())
        GetPencilStroke().Clear();
    SetDragTracking(false);
    CMainView* view = GetMainView();
    if (!view)
        return false;
    // A right press inside the frame keeps the present selection, so that a menu can apply to
    // several objects at once.
    const bool inFrame =
        m_state->handlesValid && IsInsideHandleFrame(m_state->handles.begin(), m_state->handles.end(), point);
    const auto [object, hit] = PickItemAt(event);
    // Passes on a null object when nothing was hit. A hit on something that is neither item nor
    // unit leaves the selection unchanged.
    if (!inFrame && (!hit || object))
        EnsureObjectSelected(*view, object);
    return true;
}

bool CMainCanvas::OnLeftDClick(wxMouseEvent& event, const CPointF& point)
{
    if (m_state->hoverKind == NHoverKind::kPenPathOpen) {
        FinishOpenPath();
        return true;
    }
    SetDragTracking(false);
    if (OpenItemEditorAt(event, point))
        return true;
    const zowx::geom::CRectF area = GetVisibleRect();
    SetScrollPosition(float(point.x - area.origin.x), float(point.y - area.origin.y), true);
    return true;
}

bool CMainCanvas::OpenItemEditorAt(wxMouseEvent& event, const CPointF&)
{
    const auto [object, hit] = PickItemAt(event);
    // A null object fails the cast as well. A move unit is picked as itself and not as its owner,
    // so it does not open the editor.
    if (!hit || !std::dynamic_pointer_cast<CZoTextItem>(object))
        return false;
    CMainView* view = GetMainView();
    if (!view)
        return false;
    // EditTextItem takes no argument, so the item has to be the selection before the call.
    SelectOnlyObject(*view, object);
    view->EditTextItem();
    return true;
}

bool CMainCanvas::OnContextMenuAt(wxContextMenuEvent&, const int client[2])
{
    CMainView* view = GetMainView();
    if (!view)
        return false;
    wxMenu menu;
    if (view->IsSelectionAllGeometry()) {
        if (!m_menus.itemMenu)
            return false;
        m_menus.itemMenu(&menu);
    } else if (m_menus.stageMenu) {
        m_menus.stageMenu(&menu);
    }
    // Either callback may be unset or add nothing; an empty menu is not shown and the event is
    // reported as not handled.
    if (menu.GetMenuItemCount() == 0)
        return false;
    PopupMenu(&menu, client[0], client[1]);
    return true;
}

std::pair<std::shared_ptr<CZoObj>, bool> CMainCanvas::PickItemAt(const wxMouseEvent& event)
{
    wxZO3DModel* model = HitTestAt(event.GetX(), event.GetY());
    // The flag separates the two kinds of null result: false means nothing pickable lies there,
    // true means a model was hit whose source is neither item nor unit.
    if (!model || !m_state)
        return {nullptr, false};
    for (const auto& primitive : m_state->frameScene.GetShown()) {
        if (!primitive || !primitive->OwnsModel(model))
            continue;
        const auto source = primitive->GetSource();
        if (auto item = std::dynamic_pointer_cast<CZoItem>(source)) {
            // Excluded items are passed over and the search goes on, so a click on one ends as if
            // nothing had been hit unless a later primitive also owns the model.
            if (item->GetBool(NPropId::kItemExcluded))
                continue;
            return {item, true};
        }
        if (auto unit = std::dynamic_pointer_cast<CZoMoveUnit>(source)) {
            auto owner = unit->GetOwnerItem();
            if (owner && owner->GetBool(NPropId::kItemExcluded))
                continue;
            return {unit, true};
        }
        return {nullptr, true};
    }
    return {nullptr, false};
}

void CMainCanvas::OnStageCaptureLost(wxMouseCaptureLostEvent&)
{
    // The gesture ends where the platform took the mouse away; nothing of it
    // reaches the document.
    if (!m_state)
        return;
    // The capture is already gone, so it is not released here. The space key state is dropped as
    // well, or the next left press would be turned away in OnMouseAt.
    m_state->dragTool.reset();
    m_state->pressPending = false;
    m_state->hoverKind = NHoverKind::kNone;
    if (m_state->dragFeedbackLayer)
        m_state->dragFeedbackLayer->Clear();
    SetDragTracking(false);
    SetSpaceKeyDown(false);
    UpdateScene();
}

// ---- Wheel and keys --------------------------------------------------------------------

namespace
{
constexpr float kSmallestZoom = 0.125f;
constexpr float kLargestZoom = 8.0f;
constexpr double kWheelScrollFactor = 0.5;
constexpr int kNudgeTenfold = 10;
}  // namespace

void CMainCanvas::ZoomByWheel(double rotation)
{
    // Three wheel events double or halve the zoom, so nine lead from 1 to the limit of 8. Only the
    // sign of the rotation counts, and a positive one zooms out.
    double f = std::cbrt(2.0);
    if (rotation > 0)
        f = 1.0 / f;
    float z = float(wxZO3DScrolledWindowCanvas::GetZoom() * f);
    if (z <= kSmallestZoom)
        z = kSmallestZoom;
    if (z >= kLargestZoom)
        z = kLargestZoom;
    SetZoom(z, true);
    CMainView* view = GetMainView();
    // The frame and its title panel may both be absent; the zoom then changes without a label. The
    // label gets the value after clamping.
    IViewFrame* frame = view ? view->GetViewFrame() : nullptr;
    if (auto* title = frame ? dynamic_cast<IViewStageTitleControls*>(frame->GetStageTitlePanel()) : nullptr)
        title->UpdateZoomLabel(z, false);
}

void CMainCanvas::OnMouseWheel(wxMouseEvent& event)
{
    const int rotation = event.GetWheelRotation();
    // GTK's smooth scrolling can send events of no rotation: nothing to do.
    if (rotation == 0)
        return;
    if (event.ControlDown()) {
        ZoomByWheel(rotation);
        return;
    }
    const float zoom = wxZO3DScrolledWindowCanvas::GetZoom();
    if (!(zoom > 0))
        return;
    // Dividing by the zoom keeps the distance on screen about the same: a rotation of 120 gives 60
    // at zoom 1 and 15 at zoom 4. The fraction is cut off towards zero.
    const int d = int(rotation * kWheelScrollFactor / zoom);
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL)
        SetScrollX(GetScrollX() + d, true);
    else
        SetScrollY(GetScrollY() - d, true);
}

void CMainCanvas::ResendMouseMove(bool shift)
{
    if (!m_state || !m_state->dragTool)
        return;
    // Pressing or releasing Shift during a drag must show at once, without waiting for the mouse
    // to move. The flag is set first, then a motion event is made up at the present pointer
    // position.
    m_state->dragTool->m_constrain = shift;
    const wxPoint client = GetGLArea()->ScreenToClient(wxGetMousePosition());
    wxMouseEvent motion(wxEVT_MOTION);
    motion.m_x = client.x;
    motion.m_y = client.y;
    motion.m_shiftDown = shift;
    motion.m_leftDown = true;
    double point[2];
    ClientToLogical(point, client.x, client.y);
    // Goes straight to the drag handler, past the capture test in OnMouseAt; the false marks it as
    // not coming from a real mouse move.
    OnDragMotion(motion, CPointF(point[0], point[1]), false);
}

void CMainCanvas::OnKeyUp(wxKeyEvent& event)
{
    ResendMouseMove(event.ShiftDown());
    event.Skip();
}

void CMainCanvas::OnKeyDown(wxKeyEvent& event)
{
    // Comes before the Ctrl test, so a running drag is refreshed whatever key went down.
    ResendMouseMove(event.ShiftDown());
    // Ctrl keys belong to the menus (Ctrl+S, Ctrl+Z, ...): passed on.
    if (!GetMainView() || event.ControlDown()) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
        FinishOpenPath();
        break;
    case WXK_LEFT:
    case WXK_UP:
    case WXK_RIGHT:
    case WXK_DOWN:
        Nudge(event.GetKeyCode(), event.ShiftDown());
        break;
    default:
        break;
    }
    // Skipping lets wxWidgets go on to send the character event, which OnChar then deals with.
    event.Skip();
}

void CMainCanvas::OnChar(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_UP:
    case WXK_RIGHT:
    case WXK_DOWN:
        // These arrows have already nudged the selection in OnKeyDown. Returning without Skip ends
        // their processing here; the condition must match the one there.
        if (GetMainView() && !event.ControlDown())
            return;
        break;
    default:
        break;
    }
    event.Skip();
}

void CMainCanvas::Nudge(int keyCode, bool tenfold)
{
    // Not checked for null: OnKeyDown calls this only when there is a view.
    CMainView* view = GetMainView();
    ZoObjSet selected;
    const auto owner = GetSelectionObjectSet(view->GetSelectionModel(), selected, NSelectionLevel::kRows);
    // The selected objects must belong to a page; with any other owner, or an empty selection, the
    // key does nothing.
    const auto page = std::dynamic_pointer_cast<CZoPage>(owner);
    if (!page || selected.empty())
        return;
    // y grows downwards, so Up is -1. Shift and Left together give (-10, 0).
    CPointF offset(keyCode == WXK_LEFT    ? -1
                   : keyCode == WXK_RIGHT ? 1
                                          : 0,
                   keyCode == WXK_UP     ? -1
                   : keyCode == WXK_DOWN ? 1
                                         : 0);
    if (tenfold)
        offset = CPointF(offset.x * kNudgeTenfold, offset.y * kNudgeTenfold);
    // Reuses the drag's own arithmetic: a move pressed at the origin and released at the offset
    // shifts the items by just that offset.
    CDraggingToMove mover{CPointF(0, 0)};
    mover.m_releasePoint = offset;
    view->SubmitCommand(
        new NZoCommand::CReplaceItemsOnPageGen(view->GetZoDocument(), ID_CMD_FINE_ADJUST_ITEM, page, selected, mover));
    UpdateScene();
}
