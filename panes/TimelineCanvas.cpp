#include "panes/TimelineCanvas.h"

#include "panes/TimelineScene.h"

#include "app/view/MainView.h"
#include "app/view/Painters.h"
#include "app/view/ViewOptions.h"
#include "commands/ArrangeCommands.h"
#include "commands/PropertyCommands.h"
#include "foundation/base/CommandIds.h"
#include "commands/ZoFlashDocument.h"
#include "engine/ModelKeeper.h"
#include "model/document/ZoFolderRows.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItem.h"
#include "model/items/ZoItemClasses.h"
#include "scene3d/Model.h"

#include <wx/menu.h>

#include <algorithm>

namespace
{

// The frames a start or a length may reach.
constexpr int kLastFrame = 16000;
// Wheel rotation to pixels.
constexpr double kWheelPixels = 0.25;
const wxZO3DColor kFeedbackColour(0.2f, 0.2f, 0.8f, 0.35f);

// The item whose row shows the object: the object for an item, else the
// item that holds the unit.
std::shared_ptr<CZoItem> RowItemOf(const CTLItemPainter& painter, const CZoObjTypes::CZoObjPtr& object)
{
    const SelectionPath path = painter.FindRowPath(object);
    return path.empty() ? nullptr : painter.GetItemAt(path.front());
}

bool IsLocked(const CTLItemPainter& painter, const CZoObjTypes::CZoObjPtr& object)
{
    const auto item = RowItemOf(painter, object);
    return item && item->GetBool(NPropId::kItemExcluded);
}

}  // namespace

wxBEGIN_EVENT_TABLE(CTLItemCanvas, CGL2DCanvas) EVT_MOUSE_CAPTURE_LOST(CTLItemCanvas::OnCaptureLost) wxEND_EVENT_TABLE()

    CTLItemCanvas::CTLItemCanvas(wxWindow* parent, wxWindowID id)
    : CGL2DCanvas(parent, id)
{
    SetHorizontalAlignment(kAlignStart);
    SetVerticalAlignment(kAlignStart);
    SetDocumentRect(0, 0, 1, 1, false);
}

CTLItemCanvas* CTLItemCanvas::Create(wxWindow* parent, wxWindowID id)
{
    return new CTLItemCanvas(parent, id);
}

void CTLItemCanvas::SetMenuBuilders(PaneMenuBuilder rowMenu, PaneMenuBuilder paneMenu)
{
    m_rowMenu = std::move(rowMenu);
    m_paneMenu = std::move(paneMenu);
}

// ---- Models ---------------------------------------------------------------------

void CTLItemCanvas::AddBackgroundModel(wxZO3DModel* model)
{
    if (!m_background)
        m_background = std::make_unique<NImageBuilder::C3DModelKeeper>(this);
    m_background->Add(model);
}

void CTLItemCanvas::AddOverlayModel(wxZO3DModel* model)
{
    if (!m_overlay)
        m_overlay = std::make_unique<NImageBuilder::C3DModelKeeper>(this);
    m_overlay->Add(model);
}

NImageBuilder::C3DModelKeeper& CTLItemCanvas::NewRowKeeper(const CZoObjPtr& object)
{
    auto& keeper = m_rows[object];
    keeper = std::make_unique<NImageBuilder::C3DModelKeeper>(this);
    return *keeper;
}

CTLItemCanvas::CZoObjPtr CTLItemCanvas::FindRowObject(wxZO3DModel* model) const
{
    for (const auto& [object, keeper] : m_rows)
        if (keeper->Contains(model))
            return object;
    return nullptr;
}

std::pair<int, CTLItemCanvas::CZoObjPtr> CTLItemCanvas::PickPart(const wxPoint& client)
{
    wxZO3DModel* model = HitTestAt(client.x, client.y);
    if (!model)
        return {NTimelinePart::kNone, nullptr};
    return {int(model->GetCustomData()), FindRowObject(model)};
}

void CTLItemCanvas::ClearRowModels()
{
    m_rows.clear();
    m_overlay.reset();
}

void CTLItemCanvas::UpdateDocumentRect(const CTLItemPainter& painter)
{
    const wxSize size = painter.GetVirtualSize(this);
    const wxZO3DRect& shown = GetDocumentRect();
    if (shown.GetWidth() == size.GetWidth() && shown.GetHeight() == size.GetHeight())
        return;
    const float x = GetScrollX();
    const float y = GetScrollY();
    SetDocumentRect(0, 0, size.GetWidth(), size.GetHeight(), false);
    wxZO3DScrolledWindowCanvas::SetScrollPosition(x, y, false);
}

void CTLItemCanvas::RebuildModels()
{
    // A drag under way goes on over the new models (a press that selects
    // rebuilds them); its feedback is drawn again on the next motion.
    m_feedback.reset();
    ClearRowModels();
    CMainView* view = GetMainView();
    if (!view) {
        m_background.reset();
        UpdateScene();
        return;
    }
    const CTLItemPainter painter(*view);
    UpdateDocumentRect(painter);
    BuildTimelineRowModels(painter, *this);
    if (!painter.GetItemOwner()) {
        m_background.reset();
    } else if (!m_background || m_builtZoom != view->GetTimelineZoomIndex()) {
        m_background.reset();
        BuildTimelineFixedModels(*this, painter);
        m_builtZoom = view->GetTimelineZoomIndex();
    }
    UpdateScene();
}

void CTLItemCanvas::RepaintAll()
{
    Refresh(true);
}

void CTLItemCanvas::SetZoomLevel(int index)
{
    CMainView* view = GetMainView();
    if (!view)
        return;
    // The frame at the left edge stays there.
    double left[2] = {0, 0};
    ClientToLogical(left, 0, 0);
    const double frame = (left[0] - CTLItemPainter::kTitleWidth) / view->GetTimelineScale();
    view->SetTimelineZoomIndex(std::clamp(index, NTimelineZoom::kFirstIndex, NTimelineZoom::kLastIndex));
    RebuildModels();
    double now[2] = {0, 0};
    ClientToLogical(now, 0, 0);
    const double wanted = CTLItemPainter::kTitleWidth + std::max(0.0, frame) * view->GetTimelineScale();
    SetScrollX(GetScrollX() + float(wanted - now[0]), true);
}

void CTLItemCanvas::OpenAllFolders(bool open)
{
    CMainView* view = GetMainView();
    const auto page = view ? std::dynamic_pointer_cast<CZoPage>(CTLItemPainter(*view).GetItemOwner()) : nullptr;
    if (!page)
        return;
    const ZoItemList& items = *page->GetItems();
    for (size_t i = 0; i < items.size(); ++i) {
        auto* folder = dynamic_cast<CZoFolderItem*>(items[i].get());
        if (!folder)
            continue;
        folder->SetBool(NPropId::kFolderOpen, open);
        const SFolderRowRange range = GetFolderRowRange(items, *folder);
        for (int row = int(i) + 1; row <= range.lastRow && row < int(items.size()); ++row) {
            items[size_t(row)]->SetBool(NPropId::kTimelineRowFlag, open);
            if (dynamic_cast<CZoFolderItem*>(items[size_t(row)].get()))
                items[size_t(row)]->SetBool(NPropId::kFolderOpen, open);
        }
        i = size_t(std::max(int(i), range.lastRow));
    }
    // The open state is saved with the document.
    view->GetZoDocument()->Modify(true);
    m_background.reset();
    RebuildModels();
}

void CTLItemCanvas::ToggleFolder(CMainView& view, const CZoObjPtr& object)
{
    auto* folder = dynamic_cast<CZoFolderItem*>(object.get());
    const auto page = std::dynamic_pointer_cast<CZoPage>(CTLItemPainter(view).GetItemOwner());
    if (!folder || !page)
        return;
    const bool open = !folder->GetBool(NPropId::kFolderOpen);
    folder->SetBool(NPropId::kFolderOpen, open);
    const ZoItemList& items = *page->GetItems();
    const int folderRow = page->IndexOfItem(std::static_pointer_cast<CZoItem>(object));
    const SFolderRowRange range = GetFolderRowRange(items, *folder);
    // Rows inside closed sub-folders stay hidden when the folder opens.
    std::vector<int> closedUntil;
    for (int row = folderRow + 1; row <= range.lastRow && row < int(items.size()); ++row) {
        const auto& item = items[size_t(row)];
        bool shown = open;
        while (!closedUntil.empty() && row > closedUntil.back())
            closedUntil.pop_back();
        if (!closedUntil.empty())
            shown = false;
        item->SetBool(NPropId::kTimelineRowFlag, shown);
        if (auto* sub = dynamic_cast<CZoFolderItem*>(item.get()); sub && !sub->GetBool(NPropId::kFolderOpen))
            closedUntil.push_back(GetFolderRowRange(items, *sub).lastRow);
    }
    view.GetZoDocument()->Modify(true);
    RebuildModels();
}

void CTLItemCanvas::ToggleRowState(CMainView& view, const CZoObjPtr& object)
{
    auto item = std::dynamic_pointer_cast<CZoItem>(object);
    if (!item)
        return;
    // Shown, then locked, then hidden, then shown again; one undo step.
    const bool locked = item->GetBool(NPropId::kItemExcluded);
    const bool shown = item->GetBool(NPropId::kShowOnEditor);
    NZoCommand::CChangeProperties2::Texts texts;
    texts[NPropId::kItemExcluded.GetId()] = !locked && shown ? "1" : "0";
    texts[NPropId::kShowOnEditor.GetId()] = locked ? "0" : "1";
    view.SubmitCommand(new NZoCommand::CChangeProperties2(ID_CMD_CHANGE_PROPERTY, view.GetZoDocument(), object, texts));
}

// ---- Mouse ----------------------------------------------------------------------

bool CTLItemCanvas::OnMouseAt(wxMouseEvent& event, const zowx::geom::CPointF& point)
{
    if (!HasCapture() && m_drag) {
        m_drag.reset();
        m_feedback.reset();
        UpdateScene();
    }
    CMainView* view = GetMainView();
    if (!view)
        return false;
    const wxPoint logical(int(point.x), int(point.y));
    if (event.GetEventType() == wxEVT_MOUSEWHEEL)
        return OnWheel(*view, event);
    if (event.LeftDown())
        return OnLeftDown(*view, event, event.GetPosition(), logical);
    if (event.LeftUp())
        return OnLeftUp(*view);
    if (event.RightDown()) {
        const auto [part, object] = PickPart(event.GetPosition());
        CSelectionUpdater updater(view);
        view->GetSelectionModel().SetLevel(NSelectionLevel::kRows);
        const CTLItemPainter painter(*view);
        if (const auto owner = painter.GetOwnerPath()) {
            SelectionArgument path = *owner;
            path.push_back(object ? painter.FindRowPath(object) : SelectionPath());
            if (!object || !view->IsSelected(path))
                view->SetSelection(path);
        }
        return true;
    }
    if (event.Dragging() && m_drag && HasCapture())
        return OnDragMotion(*view, logical);
    return false;
}

void CTLItemCanvas::SelectByClick(CMainView& view, const wxMouseEvent& event, const CZoObjPtr& object)
{
    const CTLItemPainter painter(view);
    const std::optional<SelectionArgument> owner = painter.GetOwnerPath();
    if (!owner)
        return;
    view.GetSelectionModel().SetLevel(NSelectionLevel::kRows);
    SelectionArgument path = *owner;
    path.push_back(object ? painter.FindRowPath(object) : SelectionPath());
    if (object && path.back().empty())
        return;
    if (object && event.ControlDown())
        view.ToggleSelection(path);
    else if (object && event.ShiftDown())
        view.AddToSelection(path);
    else
        view.SetSelection(path);
}

bool CTLItemCanvas::OnLeftDown(CMainView& view, wxMouseEvent& event, const wxPoint& client, const wxPoint& logical)
{
    SetFocus();
    const auto [part, object] = PickPart(client);
    if (part >= NTimelinePart::kStateShown && part <= NTimelinePart::kStateLocked) {
        ToggleRowState(view, object);
        return true;
    }
    if (part == NTimelinePart::kFolderOpen || part == NTimelinePart::kFolderClosed) {
        ToggleFolder(view, object);
        return true;
    }
    CSelectionUpdater updater(&view);
    const CTLItemPainter painter(view);
    const ZoObjVector selected = painter.GetSelectedObjectList();
    const bool inMulti =
        selected.size() > 1 && object && std::find(selected.begin(), selected.end(), object) != selected.end();
    if (event.ControlDown() || event.ShiftDown()) {
        SelectByClick(view, event, object);
        return true;
    }
    if (!inMulti) {
        if (object && IsLocked(painter, object))
            return true;
        // Pads and flip animations keep their frames.
        const int target = view.GetEditTargetKind();
        if (part >= NTimelinePart::kStart && part <= NTimelinePart::kMaskEnd && target >= 3)
            return true;
        SelectByClick(view, event, object);
    }
    const bool draggable = part >= NTimelinePart::kStart && part <= NTimelinePart::kBody && object;
    if (draggable && CTLItemPainter(view).GetFrameSpanOf(object))
        BeginDrag(view, part, object, logical.x);
    return true;
}

void CTLItemCanvas::BeginDrag(CMainView& view, int part, const CZoObjPtr& object, int x)
{
    const CTLItemPainter painter(view);
    SDrag drag;
    drag.part = part;
    drag.startX = x;
    const ZoObjVector selected = painter.GetSelectedObjectList();
    const bool grabbedIsSelected = std::find(selected.begin(), selected.end(), object) != selected.end();
    for (const auto& candidate : grabbedIsSelected ? selected : ZoObjVector{object})
        if (painter.GetFrameSpanOf(candidate) && !IsLocked(painter, candidate))
            drag.objects.push_back(candidate);
    if (drag.objects.empty())
        return;
    // The shifts every dragged object allows: starts stay at frame 0 or
    // later, lengths at 1 frame or more, ends within the last frame.
    drag.minShift = -kLastFrame;
    drag.maxShift = kLastFrame;
    for (const auto& dragged : drag.objects) {
        const auto [start, end] = *painter.GetFrameSpanOf(dragged);
        const int length = std::max(1, end - start);
        if (part == NTimelinePart::kStart) {
            drag.minShift = std::max(drag.minShift, -start);
            drag.maxShift = std::min(drag.maxShift, length - 1);
        } else if (part == NTimelinePart::kEnd) {
            drag.minShift = std::max(drag.minShift, 1 - length);
            drag.maxShift = std::min(drag.maxShift, kLastFrame - start - length);
        } else {
            drag.minShift = std::max(drag.minShift, -start);
            drag.maxShift = std::min(drag.maxShift, kLastFrame - start - length);
        }
    }
    m_drag = drag;
    if (!HasCapture())
        CaptureMouse();
}

bool CTLItemCanvas::OnDragMotion(CMainView& view, const wxPoint& logical)
{
    const double frames = (logical.x - m_drag->startX) / view.GetTimelineScale();
    const int shift = std::clamp(int(std::lround(frames)), m_drag->minShift, m_drag->maxShift);
    if (shift != m_drag->shift) {
        m_drag->shift = shift;
        ShowDragFeedback(view);
    }
    return false;
}

void CTLItemCanvas::ShowDragFeedback(CMainView& view)
{
    const CTLItemPainter painter(view);
    m_feedback = std::make_unique<NImageBuilder::C3DModelKeeper>(this);
    const double scale = painter.GetScale();
    const int dx = int(std::lround(m_drag->shift * scale));
    for (const auto& object : m_drag->objects) {
        std::optional<wxRect> bar = painter.GetBarRectOf(object);
        if (!bar)
            continue;
        if (m_drag->part != NTimelinePart::kEnd)
            bar->x += dx;
        if (m_drag->part == NTimelinePart::kStart)
            bar->width -= dx;
        else if (m_drag->part == NTimelinePart::kEnd)
            bar->width += dx;
        if (wxZO3DModel* model = AddRect(*bar, NTimelineDepth::kFeedback)) {
            SetModelColour(model, kFeedbackColour);
            HideModel(model);
            m_feedback->Add(model);
        }
    }
    UpdateScene();
}

bool CTLItemCanvas::OnLeftUp(CMainView& view)
{
    if (HasCapture())
        ReleaseMouse();
    if (!m_drag)
        return true;
    const SDrag drag = *m_drag;
    m_drag.reset();
    m_feedback.reset();
    if (drag.shift == 0) {
        UpdateScene();
        return true;
    }
    const int startShift = drag.part == NTimelinePart::kEnd ? 0 : drag.shift;
    const int endShift = drag.part == NTimelinePart::kStart ? 0 : drag.shift;
    view.SubmitCommand(new NZoCommand::CModifyTimeLine2(view.GetZoDocument(), drag.objects, startShift, endShift));
    return true;
}

bool CTLItemCanvas::OnWheel(CMainView& view, wxMouseEvent& event)
{
    if (event.ControlDown()) {
        const int step = event.GetWheelRotation() >= 0 ? 1 : -1;
        SetZoomLevel(
            std::clamp(view.GetTimelineZoomIndex() + step, NTimelineZoom::kFirstIndex, NTimelineZoom::kLastIndex));
        return true;
    }
    SetScrollY(GetScrollY() - float(int(event.GetWheelRotation() / GetZoom() * kWheelPixels)), true);
    return true;
}

bool CTLItemCanvas::OnContextMenuAt(wxContextMenuEvent&, const int clientPoint[2])
{
    CMainView* view = GetMainView();
    if (!view)
        return false;
    const bool rows = !CTLItemPainter(*view).GetSelectedObjectList().empty();
    const PaneMenuBuilder& builder = rows ? m_rowMenu : m_paneMenu;
    wxMenu menu;
    if (builder)
        builder(&menu);
    if (menu.GetMenuItemCount() > 0)
        PopupMenu(&menu, clientPoint[0], clientPoint[1]);
    return true;
}

void CTLItemCanvas::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // A drag that lost the mouse ends without a change.
    m_drag.reset();
    m_feedback.reset();
    UpdateScene();
}
