#include "panes/TimelineCanvas.h"

#include "panes/TimelineCommands.h"
#include "panes/TimelineReorder.h"
#include "panes/TimelineScene.h"

#include "app/view/MainView.h"
#include "app/view/Painters.h"
#include "app/view/ViewOptions.h"
#include "commands/ArrangeCommands.h"
#include "commands/PropertyCommands.h"
#include "foundation/base/CommandIds.h"
#include "commands/ZoFlashDocument.h"
#include "engine/MaskSpan.h"
#include "engine/ModelKeeper.h"
#include "model/document/ZoFolderRows.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItem.h"
#include "model/items/ZoItemClasses.h"
#include "scene3d/Model.h"

#include <wx/menu.h>

#include <algorithm>
#include <cmath>

namespace
{

// The frames a start or a length may reach.
constexpr int kLastFrame = 16000;
// A drag further than this up or down moves rows.
constexpr int kRowDragThreshold = 10;
// The title indent of one folder level.
constexpr int kFolderIndent = 19;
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
    m_rebuilding = true;
    UpdateDocumentRect(painter);
    m_rebuilding = false;
    BuildRowModels(painter);
    if (!painter.GetItemOwner()) {
        m_background.reset();
    } else if (!m_background || m_builtZoom != view->GetTimelineZoomIndex()) {
        m_background.reset();
        BuildTimelineFixedModels(*this, painter);
        m_builtZoom = view->GetTimelineZoomIndex();
    }
    UpdateScene();
}

std::pair<int, int> CTLItemCanvas::GetShownBand()
{
    double top[2] = {0, 0};
    double bottom[2] = {0, 0};
    ClientToLogical(top, 0, 0);
    ClientToLogical(bottom, 0, GetClientSize().GetHeight());
    return {int(top[1]), int(bottom[1]) + 1};
}

void CTLItemCanvas::BuildRowModels(const CTLItemPainter& painter)
{
    // Only the rows near the view get models: a page of many rows costs
    // what a screen of rows costs, and scrolling builds the next ones.
    const auto [top, bottom] = GetShownBand();
    const int margin = std::max(1, bottom - top);
    m_builtBand = std::make_pair(top - margin, bottom + margin);
    BuildTimelineRowModels(painter, *this, m_builtBand->first, m_builtBand->second);
}

void CTLItemCanvas::UpdateView(bool refresh)
{
    CGL2DCanvas::UpdateView(refresh);
    if (m_rebuilding || !m_builtBand)
        return;
    CMainView* view = GetMainView();
    const auto [top, bottom] = GetShownBand();
    if (!view || (top >= m_builtBand->first && bottom <= m_builtBand->second))
        return;
    m_rebuilding = true;
    ClearRowModels();
    BuildRowModels(CTLItemPainter(*view));
    UpdateScene();
    m_rebuilding = false;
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

void CTLItemCanvas::ToggleRowState(CMainView& view, const CZoObjPtr& object, int stateCode)
{
    const CTLItemPainter painter(view);
    if (!std::dynamic_pointer_cast<CZoItem>(object))
        return;
    // The selected rows change with the clicked one when it is among them.
    const ZoObjVector selected = painter.GetSelectedItemList();
    ZoObjSet targets{object};
    if (std::find(selected.begin(), selected.end(), object) != selected.end())
        targets = ZoObjSet(selected.begin(), selected.end());
    std::unique_ptr<NZoCommand::CCommandBase> command =
        MakeRowStateCommand(view.GetZoDocument(), painter.GetItemOwner(), targets, stateCode);
    if (command)
        view.SubmitCommand(command.release());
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
        return HandleLeftDown(*view, event, event.GetPosition(), logical);
    if (event.LeftUp()) {
        if (IsDragTracking()) {
            RubberBandSelect(*view, event);
            return true;
        }
        return HandleLeftUp(*view);
    }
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

bool CTLItemCanvas::HandleLeftDown(CMainView& view, wxMouseEvent& event, const wxPoint& client, const wxPoint& logical)
{
    SetFocus();
    const auto [part, object] = PickPart(client);
    if (part >= NTimelinePart::kStateShown && part <= NTimelinePart::kStateLocked) {
        ToggleRowState(view, object, part);
        return true;
    }
    if (part == NTimelinePart::kFolderOpen || part == NTimelinePart::kFolderClosed) {
        ToggleFolder(view, object);
        return true;
    }
    {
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
    }
    if (part >= NTimelinePart::kStart && part <= NTimelinePart::kMaskEnd && object) {
        BeginDrag(view, part, object, logical);
    } else if (!object || part == NTimelinePart::kNone) {
        // Over the title column or empty rows the press starts a band.
        m_bandStart = client;
        SetDragTracking(true);
        wxZO3DScrolledWindowCanvas::OnLeftDown(event);
    }
    return true;
}

void CTLItemCanvas::RubberBandSelect(CMainView& view, wxMouseEvent& event)
{
    const wxPoint end = event.GetPosition();
    const wxRect band(wxPoint(std::min(m_bandStart.x, end.x), std::min(m_bandStart.y, end.y)),
                      wxPoint(std::max(m_bandStart.x, end.x), std::max(m_bandStart.y, end.y)));
    const CTLItemPainter painter(view);
    const std::optional<SelectionArgument> owner = painter.GetOwnerPath();
    std::vector<SelectionPath> hits;
    for (const auto& [object, keeper] : m_rows) {
        if (IsLocked(painter, object))
            continue;
        const auto& models = keeper->GetModels();
        const bool hit = std::any_of(models.begin(), models.end(), [&](wxZO3DModel* model) {
            return IsModelInRect(band.x, band.y, band.width, band.height, model, false);
        });
        if (const SelectionPath path = painter.FindRowPath(object); hit && !path.empty())
            hits.push_back(path);
    }
    {
        CSelectionUpdater updater(&view);
        view.GetSelectionModel().SetLevel(NSelectionLevel::kRows);
        for (const SelectionPath& path : hits) {
            if (!owner)
                break;
            SelectionArgument argument = *owner;
            argument.push_back(path);
            if (event.ControlDown())
                view.ToggleSelection(argument);
            else
                view.AddToSelection(argument);
        }
    }
    wxZO3DScrolledWindowCanvas::OnLeftUp(event);
    SetDragTracking(false);
}

void CTLItemCanvas::BeginDrag(CMainView& view, int part, const CZoObjPtr& object, const wxPoint& logical)
{
    const CTLItemPainter painter(view);
    SDrag drag;
    drag.part = part;
    drag.object = object;
    drag.startX = logical.x;
    drag.startY = logical.y;
    if (part == NTimelinePart::kMaskEnd) {
        m_drag = drag;
        if (!HasCapture())
            CaptureMouse();
        return;
    }
    if (!painter.GetFrameSpanOf(object))
        return;
    // A unit moves alone; items move with the selected items.
    ZoObjVector candidates{object};
    if (dynamic_cast<const CZoItem*>(object.get()))
        candidates = painter.GetSelectedItemList();
    if (std::find(candidates.begin(), candidates.end(), object) == candidates.end())
        candidates.push_back(object);
    for (const auto& candidate : candidates)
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
    if (m_drag->part == NTimelinePart::kMaskEnd) {
        MaskEndDragFeedback(view, logical);
        return false;
    }
    const int dx = logical.x - m_drag->startX;
    const int dy = logical.y - m_drag->startY;
    // A mostly vertical drag of an item's bar moves its row.
    if (std::abs(dy) > kRowDragThreshold && std::abs(dy) > std::abs(dx) &&
        dynamic_cast<const CZoItem*>(m_drag->object.get()))
        RowDragFeedback(view, logical);
    else
        BarDragFeedback(view, logical);
    return false;
}

void CTLItemCanvas::ShowFeedbackRect(const wxRect& rect, const wxZO3DColor& colour, bool leftPinned)
{
    m_feedback = std::make_unique<NImageBuilder::C3DModelKeeper>(this);
    if (wxZO3DModel* model = AddRect(rect, NTimelineDepth::kFeedback)) {
        SetModelColour(model, colour);
        HideModel(model);
        if (leftPinned)
            AddLeftPinnedModel(model);
        m_feedback->Add(model);
    }
    UpdateScene();
}

void CTLItemCanvas::BarDragFeedback(CMainView& view, const wxPoint& logical)
{
    m_drag->target.reset();
    const double frames = (logical.x - m_drag->startX) / view.GetTimelineScale();
    const int shift = std::clamp(int(std::floor(frames + 0.5)), m_drag->minShift, m_drag->maxShift);
    m_drag->shift = shift;
    const CTLItemPainter painter(view);
    m_feedback = std::make_unique<NImageBuilder::C3DModelKeeper>(this);
    for (const auto& object : m_drag->objects) {
        const auto span = painter.GetFrameSpanOf(object);
        const auto bar = painter.GetBarRectOf(object);
        if (!span || !bar)
            continue;
        const int start = span->first + (m_drag->part == NTimelinePart::kEnd ? 0 : shift);
        const int end = span->second + (m_drag->part == NTimelinePart::kStart ? 0 : shift);
        const wxRect rect(int(painter.FrameToX(start)), bar->y, int(painter.GetScale() * (end - start) + 1),
                          bar->height);
        if (wxZO3DModel* model = AddRect(rect, NTimelineDepth::kFeedback)) {
            SetModelColour(model, kFeedbackColour);
            HideModel(model);
            m_feedback->Add(model);
        }
    }
    UpdateScene();
}

void CTLItemCanvas::RowDragFeedback(CMainView& view, const wxPoint& logical)
{
    const CTLItemPainter painter(view);
    const auto bar = painter.GetBarRectOf(m_drag->object);
    const SelectionPath path = painter.FindRowPath(m_drag->object);
    if (!bar || path.empty())
        return;
    m_drag->shift = 0;
    const int row = path.front();
    // The bar's middle moved with the mouse.
    const int y = logical.y - m_drag->startY + (bar->height + 2 * bar->y - 1) / 2;
    const auto [target, top, bottom] = painter.GetRowAtY(y);
    m_drag->target = target;
    wxRect rect = *bar;
    if (target != row) {
        rect.y = (row < target ? bottom : top) - 5;
        rect.height = 6;
        rect.x = 0;
        rect.width = painter.GetVirtualSize(this).GetWidth();
    }
    ShowFeedbackRect(rect, kFeedbackColour, false);
}

void CTLItemCanvas::MaskEndDragFeedback(CMainView& view, const wxPoint& logical)
{
    const CTLItemPainter painter(view);
    const auto owner = painter.GetItemOwner();
    const SelectionPath path = painter.FindRowPath(m_drag->object);
    if (!owner || path.size() != 1)
        return;
    const MaskSpan span = GetMaskSpan(owner.get(), path.front());
    if (!span.IsUsable())
        return;
    const int count = painter.GetCellCount();
    const wxRect last = painter.GetCellRect(span.GetLastRow());
    const int y = last.GetBottom() + (logical.y - m_drag->startY);
    // The masked rows end at the laid-out row whose bottom is nearest below
    // the pointer, within the mask's own folder level.
    const int level = m_drag->object->GetInt(NPropId::kFolderLevel);
    int i = span.first + span.maskRows;
    if (i >= count)
        return;
    wxRect rect = painter.GetCellRect(i);
    for (; i < count; ++i) {
        if (!CTLItemPainter::IsRowLaidOut(painter.GetItemAt(i)))
            continue;
        rect = painter.GetCellRect(i);
        if (i == count - 1 || y < rect.GetBottom() + 3)
            break;
        if (painter.GetItemAt(i + 1)->GetInt(NPropId::kFolderLevel) < level)
            break;
    }
    const int layer = std::min(i, count - 1) - span.first + 1;
    if (m_drag->maskLayer == layer)
        return;
    m_drag->maskLayer = layer;
    auto [markerWidth, x] = CTLItemPainter::GetTitleIndent(painter.GetMaskDepth(span.first));
    x += std::max(0, level) * kFolderIndent;
    ShowFeedbackRect(wxRect(x - markerWidth, rect.GetBottom() - 4, 16, 4), kFeedbackColour, true);
}

bool CTLItemCanvas::HandleLeftUp(CMainView& view)
{
    if (HasCapture())
        ReleaseMouse();
    if (!m_drag)
        return true;
    const SDrag drag = *m_drag;
    m_drag.reset();
    m_feedback.reset();
    UpdateScene();
    if (drag.part == NTimelinePart::kMaskEnd) {
        CommitMaskDrag(view, drag);
    } else if (drag.target) {
        CommitRowReorder(view, drag);
    } else if (drag.shift != 0) {
        const int startShift = drag.part == NTimelinePart::kEnd ? 0 : drag.shift;
        const int endShift = drag.part == NTimelinePart::kStart ? 0 : drag.shift;
        view.SubmitCommand(new NZoCommand::CModifyTimeLine2(view.GetZoDocument(), drag.objects, startShift, endShift));
    }
    return true;
}

namespace
{

// The folder a row dropped on row target joins, as the texts of its level,
// parent folder and row flag; target moves below a folder row it lands on.
// None when the drop puts a folder inside itself.
std::optional<NZoCommand::CChangeProperties2::Texts> FolderPlaceOf(const ZoItemList& items, int dragged, int& target)
{
    const int count = int(items.size());
    const CZoItem& item = *items[size_t(dragged)];
    if (const auto* folder = dynamic_cast<const CZoFolderItem*>(&item)) {
        const int last = GetFolderRowRange(items, *folder).lastRow;
        if (dragged < target && target <= last)
            return std::nullopt;
    }
    int level = 0;
    int parent = 0;
    bool shown = true;
    const CZoItem& onto = *items[size_t(target)];
    if (const auto* folder = dynamic_cast<const CZoFolderItem*>(&onto)) {
        if (folder == &item)
            return std::nullopt;
        level = GetFolderLevel(onto) + 1;
        parent = folder->GetInt(NPropId::kFolderId);
        shown = folder->GetBool(NPropId::kFolderOpen);
        if (target < dragged)
            ++target;
    } else if (target >= 1 && target < count - 1) {
        const CZoItem& above = *items[size_t(target - 1)];
        const auto* aboveFolder = dynamic_cast<const CZoFolderItem*>(&above);
        const int aboveId = aboveFolder ? aboveFolder->GetInt(NPropId::kFolderId) : -1;
        if (GetFolderLevel(onto) > 0 && GetFolderLevel(above) > 0 && aboveId < 0) {
            level = GetFolderLevel(above);
            parent = GetFolderParentId(above);
        } else if (GetFolderLevel(onto) > 0 && aboveId >= 0) {
            level = GetFolderLevel(above) + 1;
            parent = aboveId;
        }
    }
    NZoCommand::CChangeProperties2::Texts texts;
    texts[NPropId::kFolderLevel.GetId()] = wxString::Format("%d", level);
    texts[NPropId::kParentFolderId.GetId()] = wxString::Format("%d", parent);
    texts[NPropId::kTimelineRowFlag.GetId()] = shown ? "1" : "0";
    return texts;
}

}  // namespace

void CTLItemCanvas::CommitRowReorder(CMainView& view, const SDrag& drag)
{
    const CTLItemPainter painter(view);
    const auto page = painter.GetItemOwner();
    const SelectionPath path = painter.FindRowPath(drag.object);
    if (!page || path.size() != 1 || *drag.target < 0 || *drag.target >= page->GetItemCount())
        return;
    int target = *drag.target;
    const auto place = FolderPlaceOf(*page->GetItems(), path.front(), target);
    if (!place)
        return;
    std::vector<int> selected;
    for (const auto& item : painter.GetSelectedItemList())
        if (const SelectionPath row = painter.FindRowPath(item); row.size() == 1)
            selected.push_back(row.front());
    // The folder the row joins or leaves and its new place are one step.
    auto command = std::make_unique<CTimelineCompoundCommand>(ID_CMD_CHANGE_ITEM_ORDER, view.GetZoDocument());
    command->Add(std::make_unique<NZoCommand::CChangeProperties2>(ID_CMD_CHANGE_ITEM_ORDER, view.GetZoDocument(),
                                                                  drag.object, *place));
    const std::vector<int> order = ComputeRowOrder(page->GetItemCount(), selected, path.front(), target);
    if (!order.empty())
        command->Add(
            std::make_unique<NZoCommand::CModifyPriority>(ID_CMD_CHANGE_ITEM_ORDER, page, view.GetZoDocument(), order));
    if (!command->IsWorthSubmitting())
        return;
    view.SubmitCommand(command.release());
    // The dragged row stays selected at its new place.
    const CTLItemPainter after(view);
    if (const auto owner = after.GetOwnerPath()) {
        CSelectionUpdater updater(&view);
        view.GetSelectionModel().SetLevel(NSelectionLevel::kRows);
        SelectionArgument argument = *owner;
        argument.push_back(after.FindRowPath(drag.object));
        view.SetSelection(argument);
    }
}

void CTLItemCanvas::CommitMaskDrag(CMainView& view, const SDrag& drag)
{
    auto* mask = dynamic_cast<CZoItem*>(drag.object.get());
    const CTLItemPainter painter(view);
    const auto page = std::dynamic_pointer_cast<CZoPage>(painter.GetItemOwner());
    const SelectionPath path = painter.FindRowPath(drag.object);
    if (!mask || !page || path.size() != 1 || !drag.maskLayer || *drag.maskLayer == mask->GetMaskLayer())
        return;
    // The span ends outside any folder or inner mask it reaches into.
    const int index = path.front();
    int end = index + *drag.maskLayer - 1;
    const ZoItemList& items = *page->GetItems();
    for (int i = index + 1; i < int(items.size()); ++i) {
        const auto& item = items[size_t(i)];
        if (auto* folder = dynamic_cast<CZoFolderItem*>(item.get()))
            end = std::max(end, GetFolderRowRange(items, *folder).lastRow);
        if (GetMaskSpan(page.get(), i).IsUsable())
            end = std::max(end, i + item->GetMaskLayer() - 1);
        if (i >= end)
            break;
    }
    auto targets = std::make_shared<NZoCommand::CChangeProperties::Targets>();
    targets->insert(drag.object);
    view.SubmitCommand(new NZoCommand::CChangeProperties(
        targets, view.GetZoDocument(), page, NPropId::kMaskLayer.GetId(), wxString::Format("%d", end - index + 1)));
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
