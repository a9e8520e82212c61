// The timeline's drags once begun: the feedback while the mouse moves and the commands they commit on release.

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

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace
{

// A drag further than this up or down moves rows.
constexpr int kRowDragThreshold = 10;
// The title indent of one folder level.
constexpr int kFolderIndent = 19;

// Drag feedback: light yellow for proposed bars, insertion lines and mask
// ends; red where rows would be dropped into a folder.
const wxZO3DColor kProposedColour(1.0f, 1.0f, 0.9f, 0.9f);
const wxZO3DColor kIntoFolderColour(1.0f, 0.0f, 0.0f, 0.9f);

}  // namespace

bool CTLItemCanvas::OnDragMotion(CMainView& view, const wxPoint& logical)
{
    if (m_drag->kind == NTimelinePart::kMaskEnd) {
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
    if (m_drag->feedbackRect == rect)
        return;
    m_drag->feedbackRect = rect;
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
    const CTLItemPainter painter(view);
    const auto pressed = painter.GetFrameSpanOf(m_drag->object);
    if (!pressed || !painter.GetBarRectOf(m_drag->object))
        return;
    const int e = int(std::floor((logical.x - m_drag->startX) / painter.GetScale() + 0.5));
    SFrameRange span(pressed->first, pressed->second);
    if (m_drag->kind == NTimelinePart::kStart)
        span.MoveStart(e);
    else if (m_drag->kind == NTimelinePart::kEnd)
        span.GrowEnd(e);
    else
        span = SFrameRange(span.start + e, span.end + e);
    if (span.empty)
        return;
    const auto start = m_drag->startLimits.Clamp(span.start);
    const auto end = m_drag->endLimits.Clamp(span.end);
    // A proposal the limits do not allow keeps the last one.
    if (!start || !end)
        return;
    m_drag->span = SFrameRange(*start, *end);
    const int startChange = *start - pressed->first;
    const int endChange = *end - pressed->second;
    const auto spanRect = [&painter](int a, int b, const wxRect& bar) {
        return wxRect(int(painter.GetScale() * a) + CTLItemPainter::kTitleWidth, bar.y,
                      int(painter.GetScale() * std::max(0, b - a) + 1), bar.height);
    };
    // The other dragged bars follow the pressed one: while its proposal
    // stands, theirs do too.
    const wxRect pressedRect = spanRect(*start, *end, *painter.GetBarRectOf(m_drag->object));
    if (m_drag->feedbackRect == pressedRect)
        return;
    m_drag->feedbackRect = pressedRect;
    m_feedback = std::make_unique<NImageBuilder::C3DModelKeeper>(this);
    for (const auto& object : m_drag->objects) {
        const auto other = painter.GetFrameSpanOf(object);
        const auto bar = painter.GetBarRectOf(object);
        if (!other || !bar)
            continue;
        if (wxZO3DModel* model = AddRect(spanRect(other->first + startChange, other->second + endChange, *bar),
                                         NTimelineDepth::kFeedback)) {
            SetModelColour(model, kProposedColour);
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
    const int row = path.front();
    // The bar's middle moved with the mouse.
    const int y = logical.y - m_drag->startY + (bar->height + 2 * bar->y - 1) / 2;
    const auto [target, top, bottom] = painter.GetRowAtY(y);
    m_drag->target = target;
    // A row drag changes no frames: the feedback spans the row's own.
    wxRect rect = *bar;
    if (const auto span = painter.GetFrameSpanOf(m_drag->object)) {
        m_drag->span = SFrameRange(span->first, span->second);
        rect.x = int(painter.GetScale() * span->first) + CTLItemPainter::kTitleWidth;
        rect.width = int(painter.GetScale() * std::max(0, span->second - span->first) + 1);
    }
    wxZO3DColor colour = kProposedColour;
    if (target != row && dynamic_cast<const CZoFolderItem*>(painter.GetItemAt(target).get())) {
        // Dropped onto a folder row, the rows go into the folder: its bar
        // is marked from the top edge of its row.
        rect.y = top;
        rect.height = bar->height + 1;
        colour = kIntoFolderColour;
    } else if (target != row) {
        // An insertion line at the edge where the rows would land.
        rect.y = (row < target ? bottom : top) - 5;
        rect.height = 6;
    }
    ShowFeedbackRect(rect, colour, false);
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
    ShowFeedbackRect(wxRect(x - markerWidth, rect.GetBottom() - 4, 16, 4), kProposedColour, true);
}

bool CTLItemCanvas::HandleLeftUp(CMainView& view)
{
    if (HasCapture())
        ReleaseMouse();
    if (!m_drag)
        return true;
    const CDragInfo drag = *m_drag;
    m_drag.reset();
    m_feedback.reset();
    UpdateScene();
    if (drag.kind == NTimelinePart::kMaskEnd)
        CommitMaskDrag(view, drag);
    else if (drag.target)
        CommitRowReorder(view, drag);
    else if (drag.kind >= NTimelinePart::kStart && drag.kind <= NTimelinePart::kBody)
        CommitBarDrag(view, drag);
    return true;
}

void CTLItemCanvas::CommitBarDrag(CMainView& view, const CDragInfo& drag)
{
    const auto span = CTLItemPainter(view).GetFrameSpanOf(drag.object);
    if (!span || drag.span.empty || drag.objects.empty())
        return;
    // The changes are measured on the span the timeline shows, so that an
    // item of automatic length keeps the ends of the others.
    auto command = std::make_unique<NZoCommand::CModifyTimeLine2>(
        view.GetZoDocument(), drag.objects, drag.span.start - span->first, drag.span.end - span->second);
    if (command->IsWorthSubmitting())
        view.SubmitCommand(command.release());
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

// The last row inside the folder at row, or row itself for another item or
// an empty folder.
int LastRowOf(const ZoItemList& items, int row)
{
    const auto* folder = dynamic_cast<const CZoFolderItem*>(items[size_t(row)].get());
    return folder ? std::max(row, GetFolderRowRange(items, *folder).lastRow) : row;
}

// The changes of the rows inside a moved folder: their levels follow the
// folder's by the same step, and a row is listed while its folders are
// open and the moved folder itself is listed.
void AddFolderContents(CTimelineCompoundCommand& command, CZoFlashDocument* document, const ZoItemList& items, int row,
                       const NZoCommand::CChangeProperties2::Texts& place)
{
    const CZoItem& folder = *items[size_t(row)];
    const int level = GetFolderLevel(folder);
    const int change = wxAtoi(place.at(NPropId::kFolderLevel.GetId())) - level;
    // shown[d]: whether the rows d levels below the moved folder are listed.
    std::vector<bool> shown{place.at(NPropId::kTimelineRowFlag.GetId()) == "1"};
    shown.push_back(shown.front() && folder.GetBool(NPropId::kFolderOpen));
    for (int i = row + 1; i <= LastRowOf(items, row); ++i) {
        const auto& item = items[size_t(i)];
        const size_t depth = size_t(std::max(1, GetFolderLevel(*item) - level));
        const bool listed = depth < shown.size() && shown[depth];
        shown.resize(depth + 1);
        if (dynamic_cast<const CZoFolderItem*>(item.get()))
            shown.push_back(listed && item->GetBool(NPropId::kFolderOpen));
        NZoCommand::CChangeProperties2::Texts texts;
        texts[NPropId::kFolderLevel.GetId()] = wxString::Format("%d", std::max(0, GetFolderLevel(*item) + change));
        texts[NPropId::kTimelineRowFlag.GetId()] = listed ? "1" : "0";
        command.Add(std::make_unique<NZoCommand::CChangeProperties2>(ID_CMD_CHANGE_ITEM_ORDER, document, item, texts));
    }
}

}  // namespace

void CTLItemCanvas::CommitRowReorder(CMainView& view, const CDragInfo& drag)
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
    // Folders move with the rows inside them.
    const ZoItemList& items = *page->GetItems();
    std::vector<int> selected;
    const auto select = [&](int row) {
        for (int i = row; i <= LastRowOf(items, row); ++i)
            selected.push_back(i);
    };
    std::vector<CZoObjPtr> moved;
    for (const auto& item : painter.GetSelectedItemList())
        if (const SelectionPath row = painter.FindRowPath(item); row.size() == 1) {
            select(row.front());
            moved.push_back(item);
        }
    if (std::find(selected.begin(), selected.end(), path.front()) == selected.end()) {
        select(path.front());
        moved.push_back(drag.object);
    }
    // The folder the row joins or leaves and its new place are one step.
    auto command = std::make_unique<CTimelineCompoundCommand>(ID_CMD_CHANGE_ITEM_ORDER, view.GetZoDocument());
    command->Add(std::make_unique<NZoCommand::CChangeProperties2>(ID_CMD_CHANGE_ITEM_ORDER, view.GetZoDocument(),
                                                                  drag.object, *place));
    AddFolderContents(*command, view.GetZoDocument(), items, path.front(), *place);
    const std::vector<int> order = ComputeRowOrder(page->GetItemCount(), selected, path.front(), target);
    if (!order.empty())
        command->Add(
            std::make_unique<NZoCommand::CModifyPriority>(ID_CMD_CHANGE_ITEM_ORDER, page, view.GetZoDocument(), order));
    if (!command->IsWorthSubmitting())
        return;
    view.SubmitCommand(command.release());
    // The moved rows stay selected at their new places.
    const CTLItemPainter after(view);
    if (const auto owner = after.GetOwnerPath()) {
        CSelectionUpdater updater(&view);
        view.GetSelectionModel().SetLevel(NSelectionLevel::kRows);
        bool first = true;
        for (const auto& object : moved) {
            SelectionArgument argument = *owner;
            argument.push_back(after.FindRowPath(object));
            if (argument.back().empty())
                continue;
            if (first)
                view.SetSelection(argument);
            else if (!view.IsSelected(argument))
                view.ToggleSelection(argument);
            first = false;
        }
    }
}

void CTLItemCanvas::CommitMaskDrag(CMainView& view, const CDragInfo& drag)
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
