// The view's commands that arrange the selected items of the current page
// (group, ungroup, mask, stacking order, align, natural size), move pages
// within their owner and open the action settings. Each builds one command
// and submits it.
#include "view/MainView.h"

#include "view/ArrangeRules.h"
#include "view/EditRules.h"
#include "view/Painters.h"
#include "view/VideoQueries.h"
#include "view/ViewDialogs.h"
#include "commands/ArrangeCommands.h"
#include "commands/GroupCommands.h"
#include "commands/PositionCommands.h"
#include "commands/ReplaceCommands.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoItemClasses.h"

#include <optional>
#include <vector>

namespace
{

// HasAnimationUnits counts these kinds for both the group and the ungroup question, so a kind left
// out of this mask raises no question there.
constexpr int kAnimationUnits = CZoItem::kFadeUnits | CZoItem::kMoveUnits | CZoItem::kEffectUnits;
// These two values choose the branch in EditActions; a kind that matches neither does nothing
// there.
constexpr int kPageActions = 1;
constexpr int kItemActions = 2;

// The indices of the selected rows of the current page when every selected
// row is an item row of an item that exists; nothing otherwise.
std::optional<std::vector<int>> SelectedItemIndices(const CViewSelection& selection)
{
    // A missing row set or item owner gives nullopt, but an empty row set gives an empty vector.
    // OnChangeOrder and OnSequentialOrder therefore test for both.
    const RowPathSet* rows = selection.GetSelectedItemPaths();
    const auto owner = CTLItemPainter(selection).GetItemOwner();
    if (!rows || !owner)
        return std::nullopt;
    std::vector<int> indices;
    for (const SelectionPath& path : *rows) {
        // An item row has a path of one element. One row of another length, or one index outside
        // the items, voids the whole result: with 3 items, rows {0} and {2} give 0 and 2, while
        // {0} and {3} give nothing.
        if (path.size() != 1 || path[0] < 0 || path[0] >= owner->GetItemCount())
            return std::nullopt;
        indices.push_back(path[0]);
    }
    // The row set is ordered, so the indices are ascending and distinct.
    return indices;
}

// The item rows among the selected rows, ascending.
std::vector<int> SelectedItemRowIndices(const CViewSelection& selection)
{
    // Rows that are not item rows are skipped here instead of voiding the result as in
    // SelectedItemIndices, and the indices are not compared with the item count. Rows {1}, {2, 0}
    // and {4} give 1 and 4.
    std::vector<int> indices;
    if (const RowPathSet* rows = selection.GetSelectedItemPaths())
        for (const SelectionPath& path : *rows)
            if (path.size() == 1)
                indices.push_back(path[0]);
    return indices;
}

// Counts rows of any path length, so units count as well as items; a missing row set counts as 0.
int SelectedRowCount(const CViewSelection& selection)
{
    const RowPathSet* rows = selection.GetSelectedItemPaths();
    return rows ? static_cast<int>(rows->size()) : 0;
}

// True for an empty list, so the callers pair it with a test on the number of objects. A null
// entry fails the cast and makes the answer false.
template <class T> bool AllAre(const ZoObjVector& objects)
{
    for (const auto& object : objects)
        if (!dynamic_cast<const T*>(object.get()))
            return false;
    return true;
}

// One object that is already a mask, or cannot be one, refuses the whole selection. OnUpdateMask
// and OnMask share this test; it is true for an empty list, which both rule out themselves.
bool CanBeMadeMasks(const ZoObjVector& objects)
{
    for (const auto& object : objects) {
        const auto* item = dynamic_cast<const CZoGeometryItem*>(object.get());
        if (!item || item->IsMask() || !item->CanBeMask())
            return false;
    }
    return true;
}

// One object without a natural size is enough for false, so a mixed selection does not enable the
// command. An empty list gives true and is tested for by the caller.
bool AllHaveNaturalSize(const ZoObjVector& objects)
{
    for (const auto& object : objects) {
        const auto* geometry = dynamic_cast<const IZoGeometry*>(object.get());
        if (!geometry || !geometry->HasOriginalSize())
            return false;
    }
    return true;
}

bool HasAnimationUnits(const CZoItem& item)
{
    return item.CountUnits(kAnimationUnits) > 0;
}

// Whether grouping the items would lose animation settings: they start or
// last differently, or one of them has units.
bool GroupingLosesAnimation(const ZoObjVector& objects)
{
    // The first geometry item is the yardstick, and comparing the later ones with it alone is
    // enough, as equal timing carries over. Items that start at 0, 0 and 5 with 10 frames each
    // give true at the third. Objects that are not geometry items are passed over.
    const CZoGeometryItem* first = nullptr;
    for (const auto& object : objects) {
        const auto* item = dynamic_cast<const CZoGeometryItem*>(object.get());
        if (!item)
            continue;
        if (!first)
            first = item;
        else if (item->GetStartFrame() != first->GetStartFrame() || item->GetFrameCount() != first->GetFrameCount())
            return true;
        // This is tested for the first item too, so grouping a single item that has a fade unit
        // still asks.
        if (HasAnimationUnits(*item))
            return true;
    }
    return false;
}

// Looks at the listed objects themselves, not at what they may hold inside.
bool AnyIsVideo(const ZoObjVector& objects)
{
    for (const auto& object : objects)
        if (dynamic_cast<const CZoVideoItem*>(object.get()))
            return true;
    return false;
}

// A null object fails the cast, and the tests after it are then not reached. Masks and folders are
// refused, and so is an object for which HoldsVideo is true, which need not be a video item
// itself.
bool TakesItemActions(const CZoObjTypes::CZoObjPtr& object)
{
    const auto* item = dynamic_cast<const CZoItem*>(object.get());
    return item && !item->IsMask() && !dynamic_cast<const CZoFolderItem*>(item) && !HoldsVideo(object);
}

}  // namespace

// ---- Group, ungroup, mask -----------------------------------------------------

void CMainView::OnUpdateGroup(wxUpdateUIEvent& event)
{
    const ZoObjVector objects = CTLItemPainter(m_selection).GetSelectedObjectList();
    // One object is enough to enable grouping. The test for an empty list is needed because AllAre
    // is true for it.
    event.Enable(!objects.empty() && !SelectionHasLockedItem(m_selection) && AllAre<CZoGeometryItem>(objects));
}

void CMainView::OnGroup(wxCommandEvent&)
{
    const ZoObjVector objects = CTLItemPainter(m_selection).GetSelectedObjectList();
    if (objects.empty())
        return;
    // A video refuses the group before anything is asked, wherever it is.
    if (AnyIsVideo(objects)) {
        GetViewDialogs().ShowMessage(UiStrings::kMsgVideosCannotGroup, wxOK);
        return;
    }
    // The question comes up only when something would be lost. An answer other than wxYES ends the
    // command before anything is built, so the document stays as it is.
    if (GroupingLosesAnimation(objects) &&
        GetViewDialogs().ShowMessage(UiStrings::kMsgGroupLosesAnimation, wxYES_NO | wxICON_INFORMATION) != wxYES)
        return;
    // The tied item is created empty and handed over with the objects; putting them into it is
    // left to the command.
    const auto page = GetCurrentPage();
    if (page)
        SubmitCommand(new NZoCommand::CTieItems(GetZoDocument(), page, CZoTiedItem::Create(), objects));
}

void CMainView::OnUpdateUngroup(wxUpdateUIEvent& event)
{
    const ZoObjVector objects = CTLItemPainter(m_selection).GetSelectedObjectList();
    event.Enable(!objects.empty() && !SelectionHasLockedItem(m_selection) && AllAre<CZoTiedItem>(objects));
}

void CMainView::OnUngroup(wxCommandEvent&)
{
    const ZoObjVector objects = CTLItemPainter(m_selection).GetSelectedObjectList();
    const auto owner = CTLItemPainter(m_selection).GetItemOwner();
    if (objects.empty() || !owner)
        return;
    NZoCommand::ItemVector tiedItems;
    bool losesAnimation = false;
    for (const auto& object : objects) {
        auto tied = std::dynamic_pointer_cast<CZoTiedItem>(object);
        // The whole list is converted before the question is asked, so one object that is not a
        // tied item ends the command with nothing asked and nothing changed.
        if (!tied)
            return;
        // What counts here are the units of the tied item itself, not those of the items in it.
        losesAnimation = losesAnimation || HasAnimationUnits(*tied);
        tiedItems.push_back(tied);
    }
    if (losesAnimation &&
        GetViewDialogs().ShowMessage(UiStrings::kMsgUngroupLosesAnimation, wxYES_NO | wxICON_INFORMATION) != wxYES)
        return;
    SubmitCommand(new NZoCommand::CUntieItems(GetZoDocument(), owner, tiedItems));
}

void CMainView::OnUpdateMask(wxUpdateUIEvent& event)
{
    const ZoObjVector objects = CTLItemPainter(m_selection).GetSelectedObjectList();
    // The item owner is part of the condition because OnMask needs it for its command and returns
    // without one.
    event.Enable(!objects.empty() && !SelectionHasLockedItem(m_selection) &&
                 CTLItemPainter(m_selection).GetItemOwner() && CanBeMadeMasks(objects));
}

void CMainView::OnMask(wxCommandEvent&)
{
    const ZoObjVector objects = CTLItemPainter(m_selection).GetSelectedObjectList();
    const auto owner = CTLItemPainter(m_selection).GetItemOwner();
    if (objects.empty() || !owner)
        return;
    // The rules of OnUpdateMask are tested again, so a call that comes while they do not hold ends
    // with a beep and no command.
    if (SelectionHasLockedItem(m_selection) || !CanBeMadeMasks(objects)) {
        GetViewDialogs().Beep();
        return;
    }
    SubmitCommand(
        new NZoCommand::CMakeMaskItems(owner, GetZoDocument(), NZoCommand::ObjSet(objects.begin(), objects.end())));
}

// ---- Stacking order -----------------------------------------------------------

bool CMainView::CanChangeOrder(int delta) const
{
    const auto indices = SelectedItemIndices(m_selection);
    const auto owner = CTLItemPainter(m_selection).GetItemOwner();
    // The :: is needed: without it the name would find this member, which takes one argument, and
    // the call to the free function would not compile.
    return indices && owner && ::CanChangeOrder(owner->GetItemCount(), *indices, delta);
}

void CMainView::OnUpdateChangeOrder(wxUpdateUIEvent& event)
{
    // The command id gives the delta, so one pair of handlers serves several stacking commands.
    event.Enable(!SelectionHasLockedItem(m_selection) && CanChangeOrder(GetOrderDelta(event.GetId())));
}

void CMainView::OnChangeOrder(wxCommandEvent& event)
{
    // Keep this first. It lives until the method returns, so its destructor runs after the
    // selected rows have been rewritten below.
    CSelectionUpdater updater(this);
    const int delta = GetOrderDelta(event.GetId());
    const auto indices = SelectedItemIndices(m_selection);
    const auto owner = CTLItemPainter(m_selection).GetItemOwner();
    if (delta == NOrderDelta::kNone || !indices || indices->empty() || !owner)
        return;
    // The vector is read as old row to new row: if it is {0, 2, 1, 3}, the item at row 1 goes to
    // row 2, and the selected row {1} becomes {2}.
    const std::vector<int> positions = MakeChangeOrderPermutation(owner->GetItemCount(), *indices, delta);
    // If the command fails, the items have not moved, and the selection has to keep its old rows.
    if (!SubmitCommand(new NZoCommand::CModifyPriority(event.GetId(), owner, GetZoDocument(), positions)))
        return;
    // The moved items stay selected, at their new rows.
    if (RowPathSet* rows = m_selection.GetSelectedItemPaths()) {
        // The old rows are still held in indices, which is a copy, so the set can be emptied
        // before the new rows are looked up.
        rows->clear();
        for (int index : *indices)
            rows->insert({positions[static_cast<std::size_t>(index)]});
    }
}

void CMainView::OnUpdateSequentialOrder(wxUpdateUIEvent& event)
{
    const auto indices = SelectedItemIndices(m_selection);
    // Items that already follow one another need no gathering: rows 2, 3 and 4 leave the command
    // disabled, rows 1 and 3 enable it.
    event.Enable(!SelectionHasLockedItem(m_selection) && indices && indices->size() >= 2 && !AreConsecutive(*indices));
}

void CMainView::OnSequentialOrder(wxCommandEvent& event)
{
    const auto indices = SelectedItemIndices(m_selection);
    const auto owner = CTLItemPainter(m_selection).GetItemOwner();
    if (!indices || indices->empty() || !owner)
        return;
    SubmitCommand(new NZoCommand::CModifyPriority(event.GetId(), owner, GetZoDocument(),
                                                  MakeSequentialOrderPermutation(owner->GetItemCount(), *indices)));
}

void CMainView::OnUpdateInvertOrder(wxUpdateUIEvent& event)
{
    event.Enable(SelectedRowCount(m_selection) >= 2 && !SelectionHasLockedItem(m_selection));
}

void CMainView::OnInvertOrder(wxCommandEvent& event)
{
    const std::vector<int> indices = SelectedItemRowIndices(m_selection);
    const auto owner = CTLItemPainter(m_selection).GetItemOwner();
    // The count is taken again on item rows alone, because OnUpdateInvertOrder counts selected
    // rows of other lengths as well.
    if (indices.size() < 2 || !owner)
        return;
    SubmitCommand(new NZoCommand::CModifyPriority(event.GetId(), owner, GetZoDocument(),
                                                  MakeInvertOrderPermutation(owner->GetItemCount(), indices)));
}

// ---- Align and natural size -----------------------------------------------------

void CMainView::OnUpdateAlign(wxUpdateUIEvent& event)
{
    const ZoObjVector objects = CTLItemPainter(m_selection).GetSelectedObjectList();
    // The least number of objects depends on the command id, so the handler can serve commands
    // with different needs.
    event.Enable(CTLItemPainter(m_selection).GetItemOwner() &&
                 static_cast<int>(objects.size()) >= GetAlignMinimumSelection(event.GetId()) &&
                 AllAre<IZoGeometry>(objects));
}

void CMainView::OnAlign(wxCommandEvent& event)
{
    const auto page = GetCurrentPage();
    const auto pageOwner = GetCurrentPageOwner();
    // The command gets a list of its own, so a later change of the selection does not alter what
    // it works on.
    auto objects = std::make_shared<ZoObjVector>(CTLItemPainter(m_selection).GetSelectedObjectList());
    // The page owner is dereferenced for the command, so it must be tested here.
    if (!page || !pageOwner || objects->empty())
        return;
    SubmitCommand(new NZoCommand::CChangeItemPosition(event.GetId(), GetZoDocument(), *pageOwner, page, objects));
}

void CMainView::OnUpdateChangeSize(wxUpdateUIEvent& event)
{
    const ZoObjVector objects = CTLItemPainter(m_selection).GetSelectedObjectList();
    event.Enable(CTLItemPainter(m_selection).GetItemOwner() && !objects.empty() && AllHaveNaturalSize(objects));
}

void CMainView::OnChangeSize(wxCommandEvent& event)
{
    const auto page = GetCurrentPage();
    auto objects = std::make_shared<ZoObjVector>(CTLItemPainter(m_selection).GetSelectedObjectList());
    if (!page || objects->empty())
        return;
    SubmitCommand(new NZoCommand::CChangeItemSize(page, event.GetId(), GetZoDocument(), objects));
}

// ---- Page order ---------------------------------------------------------------------

void CMainView::OnUpdateReplaceWithAdjacentPage(wxUpdateUIEvent& event)
{
    const PageSelectionMap* pages = m_selection.GetSelectedPageSet();
    const auto owner = GetCurrentPageOwner();
    bool enable = false;
    if (pages && pages->size() == 1 && !pages->begin()->first.empty() && owner) {
        // The first element of the path is the page's index. With 5 pages and a step of +1, page 3
        // gives target 4 and is enabled, while page 4 gives 5, which is no page.
        const int target = pages->begin()->first.front() + GetAdjacentPageStep(event.GetId());
        enable = target >= 0 && target < owner->GetPageCount();
    }
    event.Enable(enable);
}

void CMainView::OnReplaceWithAdjacentPage(wxCommandEvent& event)
{
    const PageSelectionMap* pages = m_selection.GetSelectedPageSet();
    if (!pages || pages->size() != 1) {
        GetViewDialogs().Beep();
        return;
    }
    const SelectionPath& path = pages->begin()->first;
    // The target is not checked here; MovePage does that. The numbers are passed by value, so it
    // does not matter if the command changes the selection that path refers to.
    if (!path.empty())
        MovePage(path.front(), path.front() + GetAdjacentPageStep(event.GetId()), event.GetId());
}

void CMainView::MovePage(int from, int to, int commandId)
{
    const auto owner = GetCurrentPageOwner();
    // This is the range test of the move: GetPage must give null for an index with no page, such
    // as -1 when page 0 is moved back by one.
    if (owner && owner->GetPage(from) && owner->GetPage(to))
        SubmitCommand(new NZoCommand::CMovePage(GetZoDocument(), commandId, owner, from, to));
}

// ---- Actions ----------------------------------------------------------------------------

void CMainView::OnUpdatePageAction(wxUpdateUIEvent& event)
{
    event.Enable(HasPagesSelected(m_selection));
}

void CMainView::OnPageAction(wxCommandEvent&)
{
    EditActions(kPageActions);
}

void CMainView::OnUpdateItemAction(wxUpdateUIEvent& event)
{
    const ZoObjVector objects = CTLItemPainter(m_selection).GetSelectedObjectList();
    // The loop can only clear the flag, so an empty selection has to be ruled out before it.
    bool enable = !objects.empty() && !SelectionHasLockedItem(m_selection);
    for (const auto& object : objects)
        enable = enable && TakesItemActions(object);
    event.Enable(enable);
}

void CMainView::OnItemAction(wxCommandEvent&)
{
    EditActions(kItemActions);
}

// Both kinds take the same course: the dialog returns a modifier, and a replacing command applies
// it to the page or the items. Without a modifier nothing is submitted.
void CMainView::EditActions(int kind)
{
    if (kind == kPageActions) {
        const auto page = GetCurrentPage();
        const auto owner = GetCurrentPageOwner();
        if (!page || !owner)
            return;
        // The index is noted before the command runs, because the old page object may no longer be
        // found in the owner once it has been replaced.
        const auto index = owner->FindPage(page);
        auto modifier = GetViewDialogs().EditPageActions(GetFrame(), owner, page);
        if (!modifier || !SubmitCommand(new NZoCommand::CReplacePagesGen(GetZoDocument(), owner, {page}, *modifier)))
            return;
        // The view is not yet current again when the dialog has just
        // closed, so the command's update let its pages go; the edited page
        // stays current and selected.
        if (index && !GetCurrentPage())
            if (const auto edited = owner->GetPage(*index))
                SelectObject(edited, true);
    } else if (kind == kItemActions) {
        // The objects are collected before the dialog opens, so the command replaces the same
        // items the dialog was shown for.
        const ZoObjVector objects = CTLItemPainter(m_selection).GetSelectedObjectList();
        const auto owner = CTLItemPainter(m_selection).GetItemOwner();
        if (objects.empty() || !owner)
            return;
        if (auto modifier = GetViewDialogs().EditItemActions(GetFrame(), GetCurrentPageOwner(), objects))
            SubmitCommand(new NZoCommand::CReplaceItemsOnPageGen(
                GetZoDocument(), ID_ITEM_ACTION, owner, NZoCommand::ObjSet(objects.begin(), objects.end()), *modifier));
    }
}
