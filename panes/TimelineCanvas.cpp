/*
 * Shows the timeline's rows as models in a 2D scene and turns mouse input on them into selection,
 * folder and state changes, zooming and drags. RebuildModels recreates the scene: row models sit
 * in one keeper per object in m_rows, fixed parts in a background keeper that can outlast a
 * rebuild while the zoom stays the same. UpdateView replaces just the rows when scrolling leaves
 * the band they were built for, and m_rebuilding keeps it out while a rebuild runs. A left press
 * is resolved to a part and an object, which decide between a toggle, a selection, a drag and a
 * band.
 */
#include "panes/TimelineCanvas.h"

#include "panes/TimelineCommands.h"
#include "panes/TimelineReorder.h"
#include "panes/TimelineScene.h"

#include "view/MainView.h"
#include "view/Painters.h"
#include "view/ViewOptions.h"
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
#include <set>

namespace
{

// Wheel rotation to pixels.
constexpr double kWheelPixels = 0.25;

// The item whose row shows the object: the object for an item, else the
// item that holds the unit.
std::shared_ptr<CZoItem> RowItemOf(const CTLItemPainter& painter, const CZoObjTypes::CZoObjPtr& object)
{
    // The path begins with the row index, also for a unit inside the item; an object without a row
    // has an empty path.
    const SelectionPath path = painter.FindRowPath(object);
    return path.empty() ? nullptr : painter.GetItemAt(path.front());
}

bool IsLocked(const CTLItemPainter& painter, const CZoObjTypes::CZoObjPtr& object)
{
    // A unit is locked through its item; an object that has no row counts as unlocked.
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
    // Made on demand, so a null m_background also tells RebuildModels that the fixed models have
    // to be built.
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
    // A second call for the same object replaces its keeper. The returned reference stays valid
    // until then or until ClearRowModels.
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
    // Each model carries its part code as custom data; the object is null when the model belongs
    // to no row.
    return {int(model->GetCustomData()), FindRowObject(model)};
}

void CTLItemCanvas::ClearRowModels()
{
    // All rows' models leave the scene in one pass.
    std::set<wxZO3DModel*> models;
    // The pointers are gathered before the keepers let go of them, as nothing else in this
    // function could name them for RemoveModels.
    for (const auto& [object, keeper] : m_rows) {
        models.insert(keeper->GetModels().begin(), keeper->GetModels().end());
        keeper->Release();
    }
    m_rows.clear();
    RemoveModels(models);
    m_overlay.reset();
}

void CTLItemCanvas::UpdateDocumentRect(const CTLItemPainter& painter)
{
    const wxSize size = painter.GetVirtualSize(this);
    const wxZO3DRect& shown = GetDocumentRect();
    if (shown.GetWidth() == size.GetWidth() && shown.GetHeight() == size.GetHeight())
        return;
    // The scroll position is read before the new size is set and put back after it, so the view
    // stays where it was when rows come or go.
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
    if (m_drag)
        m_drag->feedbackRect.reset();
    ClearRowModels();
    CMainView* view = GetMainView();
    if (!view) {
        m_background.reset();
        UpdateScene();
        return;
    }
    const CTLItemPainter painter(*view);
    // Setting the size can lead to UpdateView; the flag keeps it from building rows that are built
    // just below anyway.
    m_rebuilding = true;
    UpdateDocumentRect(painter);
    m_rebuilding = false;
    BuildRowModels(painter);
    // Without an item owner there are no fixed parts to show. Otherwise they are rebuilt after a
    // zoom change or when they were reset beforehand, as OpenAllFolders does.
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
    // One is added so that a partly shown last line is inside: 100.0 to 399.6 gives 100 and 400.
    return {int(top[1]), int(bottom[1]) + 1};
}

void CTLItemCanvas::BuildRowModels(const CTLItemPainter& painter)
{
    // Only the rows near the view get models: a page of many rows costs
    // what a screen of rows costs, and scrolling builds the next ones.
    const auto [top, bottom] = GetShownBand();
    // One screen height is added on each side: a band of 100 to 400 has a margin of 300 and is
    // built from -200 to 700.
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
    // With rows built for -200 to 700, a scroll to 390..690 needs nothing, while 410..710 passes
    // the lower limit and builds again around the new position.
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
    // The position is kept in frames because the title column does not scale. Were that column 100
    // wide, a left edge at 300 under scale 2 is frame 100; under scale 4 that frame lies at 500,
    // so the view scrolls by the missing 200.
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
        // The inner loop handles everything the folder contains, sub-folders included, so the
        // outer loop only meets outermost folders. Rows outside a folder keep their flags.
        const SFolderRowRange range = GetFolderRowRange(items, *folder);
        for (int row = int(i) + 1; row <= range.lastRow && row < int(items.size()); ++row) {
            items[size_t(row)]->SetBool(NPropId::kTimelineRowFlag, open);
            if (dynamic_cast<CZoFolderItem*>(items[size_t(row)].get()))
                items[size_t(row)]->SetBool(NPropId::kFolderOpen, open);
        }
        // Goes on behind the folder's last row: a folder at row 2 with rows up to 5 continues at
        // 6. The max keeps the index from moving backwards, which would visit the same folder
        // again without end.
        i = size_t(std::max(int(i), range.lastRow));
    }
    // The open state is saved with the document.
    view->GetZoDocument()->Modify(true);
    // The zoom is unchanged, so without this RebuildModels would keep the old fixed models.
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
    // closedUntil is a stack of the last rows of closed sub-folders around the current row. When a
    // folder at 2 with rows up to 8 opens and holds a closed sub-folder at 4 reaching to 6, rows 3
    // and 4 show, 5 and 6 stay hidden, and 7 removes the entry and shows again. The sub-folder's
    // own open flag is not touched.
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
    // m_drag is only valid together with the mouse capture. If the capture went away without
    // OnCaptureLost, the next mouse event drops the drag here instead of moving something with no
    // button held.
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
        // Tracking marks a band started by HandleLeftDown, so its release selects; another release
        // belongs to a press or a drag.
        if (IsDragTracking()) {
            RubberBandSelect(*view, event);
            return true;
        }
        return HandleLeftUp(*view);
    }
    if (event.RightDown()) {
        SetFocus();
        SetDragTracking(false);
        const auto [part, object] = PickPart(event.GetPosition());
        CSelectionUpdater updater(view);
        view->GetSelectionModel().SetLevel(NSelectionLevel::kRows);
        const CTLItemPainter painter(*view);
        if (const auto owner = painter.GetOwnerPath()) {
            SelectionArgument path = *owner;
            path.push_back(object ? painter.FindRowPath(object) : SelectionPath());
            // A right press on a row already selected keeps the whole selection, so the menu that
            // follows applies to all of it. Elsewhere it selects the row or, over no object,
            // passes an empty row path.
            if (!object || !view->IsSelected(path))
                view->SetSelection(path);
        }
        return true;
    }
    if (event.Dragging() && m_drag && HasCapture())
        return OnDragMotion(*view, logical);
    return false;
}

void CTLItemCanvas::SelectByClick(CMainView& view, const CZoObjPtr& object)
{
    const CTLItemPainter painter(view);
    const std::optional<SelectionArgument> owner = painter.GetOwnerPath();
    if (!owner)
        return;
    view.GetSelectionModel().SetLevel(NSelectionLevel::kRows);
    SelectionArgument path = *owner;
    path.push_back(object ? painter.FindRowPath(object) : SelectionPath());
    // An object that has no row leaves the selection as it was; only a press on no object passes
    // an empty path on.
    if (object && path.back().empty())
        return;
    view.SetSelection(path);
}

bool CTLItemCanvas::HandleLeftDown(CMainView& view, wxMouseEvent& event, const wxPoint& client, const wxPoint& logical)
{
    SetFocus();
    const auto [part, object] = PickPart(client);
    // The tests compare ranges of part codes, so the state parts must stay together in
    // NTimelinePart, as must those from kStart to kMaskEnd used below.
    if (part >= NTimelinePart::kStateShown && part <= NTimelinePart::kStateLocked) {
        ToggleRowState(view, object, part);
        return true;
    }
    if (part == NTimelinePart::kFolderOpen || part == NTimelinePart::kFolderClosed) {
        ToggleFolder(view, object);
        return true;
    }
    bool inMulti = false;
    const bool modifiers = event.ControlDown() || event.ShiftDown();
    {
        // The block ends the updater before BeginDrag runs, which reads the selection made here.
        CSelectionUpdater updater(&view);
        const CTLItemPainter painter(view);
        const ZoObjVector selected = painter.GetSelectedObjectList();
        // A press on one of several selected rows leaves the selection alone, so that they can be
        // dragged together.
        inMulti =
            selected.size() > 1 && object && std::find(selected.begin(), selected.end(), object) != selected.end();
        // With Ctrl or Shift the release selects, as a band does.
        if (!inMulti && !modifiers) {
            if (object && IsLocked(painter, object))
                return true;
            // Pads and flip animations keep their frames.
            const int target = view.GetEditTargetKind();
            if (part >= NTimelinePart::kStart && part <= NTimelinePart::kMaskEnd && target >= 3)
                return true;
            SelectByClick(view, object);
        }
    }
    if (!modifiers && part >= NTimelinePart::kStart && part <= NTimelinePart::kMaskEnd && object) {
        BeginDrag(view, part, object, logical);
    } else if (modifiers || !object || part == NTimelinePart::kNone) {
        if (inMulti) {
            // A modified press on a selected row of several changes nothing.
            if (!HasCapture())
                CaptureMouse();
            return true;
        }
        // Over the title column or empty rows, or with Ctrl or Shift, the
        // press starts a band.
        m_bandStart = client;
        SetDragTracking(true);
        wxZO3DScrolledWindowCanvas::OnLeftDown(event);
    }
    return true;
}

void CTLItemCanvas::RubberBandSelect(CMainView& view, wxMouseEvent& event)
{
    const wxPoint end = event.GetPosition();
    // The corners are sorted so that a band may be pulled in any direction. wxRect counts both
    // corners in, so a release on the spot of the press still gives 1 by 1 and can hit the model
    // there.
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
    if (event.ShiftDown() && !event.ControlDown()) {
        ExtendSelection(view, hits);
    } else if (owner) {
        CSelectionUpdater updater(&view);
        view.GetSelectionModel().SetLevel(NSelectionLevel::kRows);
        for (const SelectionPath& path : hits) {
            SelectionArgument argument = *owner;
            argument.push_back(path);
            // Ctrl, with or without Shift, toggles each hit. Without modifiers the hits are added
            // to what the press left selected, as SelectByClick has already replaced the former
            // selection.
            if (event.ControlDown())
                view.ToggleSelection(argument);
            else
                view.AddToSelection(argument);
        }
    }
    wxZO3DScrolledWindowCanvas::OnLeftUp(event);
    SetDragTracking(false);
}

void CTLItemCanvas::ExtendSelection(CMainView& view, const std::vector<SelectionPath>& hits)
{
    const CTLItemPainter painter(view);
    const std::optional<SelectionArgument> owner = painter.GetOwnerPath();
    if (!owner)
        return;
    // The item rows from the lowest to the highest hit or selected one.
    int first = -1;
    int last = -1;
    const auto widen = [&](int row) {
        first = first < 0 ? row : std::min(first, row);
        last = std::max(last, row);
    };
    for (const SelectionPath& path : hits)
        if (path.size() == 1)
            widen(path.front());
    // Selected items widen the range only when the band hit an item row: with row 2 selected and
    // row 5 hit, the range becomes 2 to 5.
    if (first >= 0)
        for (const auto& item : painter.GetSelectedItemList())
            if (const SelectionPath row = painter.FindRowPath(item); row.size() == 1)
                widen(row.front());
    CSelectionUpdater updater(&view);
    view.GetSelectionModel().SetLevel(NSelectionLevel::kRows);
    const auto add = [&](const SelectionPath& path) {
        SelectionArgument argument = *owner;
        argument.push_back(path);
        view.AddToSelection(argument);
    };
    for (const SelectionPath& path : hits)
        if (path.size() > 1)
            add(path);
    // With first still -1 the loop ends at once, so hits on units alone add no item rows. Excluded
    // items inside the range are passed over.
    for (int row = first; row >= 0 && row <= last && row < painter.GetCellCount(); ++row)
        if (const auto item = painter.GetItemAt(row); item && !item->GetBool(NPropId::kItemExcluded))
            add(SelectionPath{row});
}

void CTLItemCanvas::BeginDrag(CMainView& view, int part, const CZoObjPtr& object, const wxPoint& logical)
{
    const CTLItemPainter painter(view);
    CDragInfo drag;
    drag.kind = part;
    drag.object = object;
    drag.startX = logical.x;
    drag.startY = logical.y;
    if (part == NTimelinePart::kMaskEnd) {
        m_drag = drag;
        if (!HasCapture())
            CaptureMouse();
        return;
    }
    const auto span = painter.GetFrameSpanOf(object);
    // Without a span no drag begins: neither m_drag nor the capture is set.
    if (!span)
        return;
    // A unit moves alone; items move with the selected items.
    ZoObjVector candidates{object};
    if (dynamic_cast<const CZoItem*>(object.get()))
        candidates = painter.GetSelectedItemList();
    drag.objects.push_back(object);
    const int pageFrames = painter.GetPageFrameCount();
    SDragLimits limits = ComputeDragLimits(object, part, span, pageFrames);
    // The others change by as much as the pressed one, as far as each allows.
    for (const auto& candidate : candidates) {
        // The pressed object is already first in drag.objects, so it is given no span here and is
        // skipped.
        const auto other = candidate == object ? std::nullopt : painter.GetFrameSpanOf(candidate);
        if (!other || IsLocked(painter, candidate))
            continue;
        drag.objects.push_back(candidate);
        // The limits carry over from one companion to the next, so all the moved objects end up
        // sharing one range.
        NarrowForCompanion(limits, part, *other, AllowedFramesOf(candidate, pageFrames));
    }
    drag.span = limits.span;
    drag.startLimits = limits.startLimits;
    drag.endLimits = limits.endLimits;
    m_drag = drag;
    // The capture has to be in place before the next mouse event, since OnMouseAt drops a drag
    // without it.
    if (!HasCapture())
        CaptureMouse();
}

bool CTLItemCanvas::OnWheel(CMainView& view, wxMouseEvent& event)
{
    if (event.ControlDown()) {
        const int step = event.GetWheelRotation() >= 0 ? 1 : -1;
        SetZoomLevel(
            std::clamp(view.GetTimelineZoomIndex() + step, NTimelineZoom::kFirstIndex, NTimelineZoom::kLastIndex));
        return true;
    }
    // At zoom 1 a usual notch of 120 scrolls by 30, at zoom 2 by 15, so the rows move equally far
    // on screen.
    SetScrollY(GetScrollY() - float(int(event.GetWheelRotation() / GetZoom() * kWheelPixels)), true);
    return true;
}

bool CTLItemCanvas::OnContextMenuAt(wxContextMenuEvent&, const int clientPoint[2])
{
    CMainView* view = GetMainView();
    if (!view)
        return false;
    // A right press has already updated the selection in OnMouseAt, so the selection decides
    // between the two builders.
    const bool rows = !CTLItemPainter(*view).GetSelectedObjectList().empty();
    const PaneMenuBuilder& builder = rows ? m_rowMenu : m_paneMenu;
    wxMenu menu;
    if (builder)
        builder(&menu);
    // PopupMenu returns once the menu is closed, so the menu can live on the stack.
    if (menu.GetMenuItemCount() > 0)
        PopupMenu(&menu, clientPoint[0], clientPoint[1]);
    return true;
}

// wxWidgets expects a window that captures the mouse to handle this event.
void CTLItemCanvas::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // A drag that lost the mouse ends without a change.
    m_drag.reset();
    m_feedback.reset();
    UpdateScene();
}
