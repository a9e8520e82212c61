/*
 * Answers from the current selection whether rows, pages or library entries can be copied, cut or
 * deleted, and applies the model rules for usage, containment and folder copies. The three AtLevel
 * functions work out a verdict for rows first and hand it to AllowedAtLevel, which uses it only
 * when the selection is at neither the library nor the page level. Painters are built on the spot
 * to turn selected paths into objects, so nothing is kept between calls. The later functions work
 * on the model itself: they search placed items for library objects and append folder copies to
 * the caller's list, leaving the source page unchanged.
 */
#include "view/EditRules.h"

#include "view/Painters.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"

#include <algorithm>

// ---- Selection tests ------------------------------------------------------------

bool HasLibraryItemSelected(const CViewSelection& selection)
{
    const LibrarySelectionMap& tree = selection.GetTree();
    if (tree.empty())
        return false;
    // Only the first path is examined. Its leading index must be above 0, because index 0 is the
    // document, and it must still resolve to an object, so a path without an entry counts as no
    // selection.
    const SelectionPath& first = tree.begin()->first;
    return !first.empty() && first.front() > 0 && CLibraryPainter(selection).GetObjectAt(first) != nullptr;
}

bool HasPagesSelected(const CViewSelection& selection)
{
    const PageSelectionMap* pages = selection.GetSelectedPageSet();
    if (!pages || pages->empty())
        return false;
    return CPagePainter(selection).GetObjectAt(pages->begin()->first) != nullptr;
}

bool SelectionHasLockedItem(const CViewSelection& selection)
{
    // Selected objects that are not a CZoItem fail the cast and are passed over; with nothing
    // selected the answer is false.
    for (const auto& object : CTLItemPainter(selection).GetSelectedObjectList())
        if (const auto* item = dynamic_cast<const CZoItem*>(object.get()); item && item->IsLocked())
            return true;
    return false;
}

bool CanDeleteRows(const CViewSelection& selection)
{
    const RowPathSet* rows = selection.GetSelectedItemPaths();
    return rows && !rows->empty() && !SelectionHasLockedItem(selection);
}

// Sorts the rows by path length: a path of one index is an item, a longer one is a unit of the
// item named by its first index. Rows {0} and {2} give kItems, while {1,0} and {1,3} give
// kUnitsOfOneItem.
int ClassifyRowSelection(const CViewSelection& selection)
{
    const RowPathSet* rows = selection.GetSelectedItemPaths();
    if (!rows || rows->empty())
        return NRowSelection::kNothingToCopy;
    std::set<int> allItems;
    std::set<int> itemRows;
    for (const SelectionPath& path : *rows) {
        // front() on an empty path would be undefined, so one such path makes the whole selection
        // uncopyable.
        if (path.empty())
            return NRowSelection::kNothingToCopy;
        allItems.insert(path.front());
        if (path.size() == 1)
            itemRows.insert(path.front());
    }
    const bool hasUnits = std::any_of(rows->begin(), rows->end(), [](const SelectionPath& p) { return p.size() > 1; });
    if (!hasUnits)
        return NRowSelection::kItems;
    // In a mixture, every unit must belong to an item that is selected too. Rows {1} and {1,0}
    // give the sets {1} and {1}, which match; {1} and {2,0} give {1,2} against {1}, so nothing can
    // be copied.
    if (!itemRows.empty())
        return allItems == itemRows ? NRowSelection::kItemsWithTheirUnits : NRowSelection::kNothingToCopy;
    return allItems.size() == 1 ? NRowSelection::kUnitsOfOneItem : NRowSelection::kNothingToCopy;
}

bool CanCopyRows(const CViewSelection& selection)
{
    return ClassifyRowSelection(selection) != NRowSelection::kNothingToCopy;
}

namespace
{

// A folder is copied alone with its contents, never together with others.
bool IsFolderAmongSeveral(const CViewSelection& selection)
{
    const ZoObjVector objects = CTLItemPainter(selection).GetSelectedObjectList();
    return objects.size() > 1 && std::any_of(objects.begin(), objects.end(), [](const CZoObjTypes::CZoObjPtr& o) {
               return dynamic_cast<const CZoFolderItem*>(o.get()) != nullptr;
           });
}

}  // namespace

namespace
{

// Library entries and pages share one rule for copy, cut and delete; rows
// have a rule of each command's own.
bool AllowedAtLevel(const CViewSelection& selection, bool rowsAllowed)
{
    switch (selection.GetLevel()) {
    case NSelectionLevel::kLibrary:
        return HasLibraryItemSelected(selection);
    case NSelectionLevel::kPages:
        return HasPagesSelected(selection);
    default:
        return rowsAllowed;
    }
}

}  // namespace

// The row tests run at every level, because the argument is evaluated before AllowedAtLevel looks
// at the level. They must therefore accept a selection without rows, which ClassifyRowSelection
// reports as kNothingToCopy.
bool CanCopyAtLevel(const CViewSelection& selection)
{
    return AllowedAtLevel(selection, CanCopyRows(selection) && !IsFolderAmongSeveral(selection));
}

bool CanCutAtLevel(const CViewSelection& selection)
{
    return AllowedAtLevel(selection, CanCopyRows(selection) && !SelectionHasLockedItem(selection));
}

// Deleting does not depend on the kind of row selection: units of two different items cannot be
// copied, yet they can be deleted while no selected item is locked.
bool CanDeleteAtLevel(const CViewSelection& selection)
{
    return AllowedAtLevel(selection, CanDeleteRows(selection));
}

// ---- Containment of the edited entry ------------------------------------------------

bool HoldsEditedEntry(const CZoObjTypes::CZoObjPtr& object, const CZoObjTypes::CZoObjPtr& editedEntry)
{
    if (!object || !editedEntry)
        return false;
    // Identity is settled before the kinds are looked at, so an entry counts as holding itself
    // whether or not it places anything.
    if (object == editedEntry)
        return true;
    // The set starts empty for each question and is handed to the holder, so one answer cannot
    // influence the next.
    ZoHolderVisitSet visited;
    if (auto clip = std::dynamic_pointer_cast<const CZoMovieClip>(editedEntry)) {
        IZoMovieClipHolder* holder = QueryMovieClipHolder(object);
        return holder && holder->UsesMovieClip(clip, visited);
    }
    if (auto pad = std::dynamic_pointer_cast<const CZoDrawingPad>(editedEntry)) {
        IZoDrawingPadHolder* holder = QueryDrawingPadHolder(object);
        return holder && holder->UsesDrawingPad(pad, visited);
    }
    // An edited entry that is neither a movie clip nor a drawing pad, such as the document, can
    // only match by identity above.
    return false;
}

bool AnyHoldsEditedEntry(const ZoObjVector& objects, const CZoObjTypes::CZoObjPtr& editedEntry)
{
    return std::any_of(objects.begin(), objects.end(),
                       [&](const CZoObjTypes::CZoObjPtr& object) { return HoldsEditedEntry(object, editedEntry); });
}

// ---- Library objects in use -----------------------------------------------------------

namespace
{

// The library object that the item places, directly or as a group member,
// when it is one of the candidates.
CZoObjTypes::CZoObjPtr FindPlacedCandidate(const CZoItem& item, const ZoObjSet& candidates)
{
    if (const auto* clipItem = dynamic_cast<const CZoMovieClipItem*>(&item)) {
        if (candidates.count(clipItem->GetMovieClip()))
            return clipItem->GetMovieClip();
    } else if (const auto* padItem = dynamic_cast<const CZoDrawingPadItem*>(&item)) {
        if (candidates.count(padItem->GetDrawingPad()))
            return padItem->GetDrawingPad();
    } else if (const auto* group = dynamic_cast<const CZoTiedItem*>(&item)) {
        // Groups may contain groups, so the search recurses and stops at the first member that
        // places a candidate. The caller learns which library object was found, but not which
        // member placed it.
        for (const auto& member : *group->GetItems())
            if (auto found = FindPlacedCandidate(*member, candidates))
                return found;
    }
    return nullptr;
}

// Prefers the title the holder shows as a selectable object and falls back to its stored title
// property.
wxString TitleOf(const CZoPageOwner& holder)
{
    const auto* selectable = dynamic_cast<const IZoSelectableObject*>(&holder);
    return selectable ? selectable->GetTitle(0) : holder.GetString(NPropId::kTitle);
}

// Searches pages and items from the last to the first and stops at the first hit, so the message
// describes one use even when there are several.
std::optional<wxString> FindUsageInPages(const CZoPageOwner& holder, const ZoObjSet& candidates)
{
    for (int j = holder.GetPageCount() - 1; j >= 0; --j) {
        const auto page = holder.GetPage(j);
        for (int i = page->GetItemCount() - 1; i >= 0; --i) {
            const auto item = page->GetItem(i);
            const CZoObjTypes::CZoObjPtr used = FindPlacedCandidate(*item, candidates);
            if (!used)
                continue;
            const bool isClip = dynamic_cast<const CZoMovieClip*>(used.get()) != nullptr;
            // Both formats receive the same four titles in the same order: object, holder, page,
            // item. For a group, the item is the outermost one on the page. A change to one
            // format's placeholders has to respect this order.
            return zolib::FormatText(isClip ? UiStrings::kMsgMovieClipInUseFormat
                                            : UiStrings::kMsgDrawingPadInUseFormat,
                                     used->GetString(NPropId::kTitle), TitleOf(holder),
                                     page->GetString(NPropId::kTitle), item->GetString(NPropId::kTitle));
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<wxString> FindLibraryUsage(const CZoDocRoot& root, const std::set<int>& libraryIndices)
{
    ZoObjSet candidates;
    // Indices that yield no entry are dropped; if none remain there is nothing to look for.
    for (int index : libraryIndices)
        if (auto entry = root.GetEntry(index))
            candidates.insert(entry);
    if (candidates.empty())
        return std::nullopt;
    for (int k = root.GetEntryCount() - 1; k >= 0; --k) {
        // Entries that are to be deleted themselves do not count as users. With indices {2, 3},
        // entry 2 placing entry 3 does not block the deletion, because both go together.
        if (libraryIndices.count(k))
            continue;
        if (const auto* holder = dynamic_cast<const CZoPageOwner*>(root.GetEntry(k).get()))
            if (auto message = FindUsageInPages(*holder, candidates))
                return message;
    }
    // The document's own pages are searched last, so a use inside another library entry is
    // reported first.
    return FindUsageInPages(root, candidates);
}

// ---- Folders ----------------------------------------------------------------------------

namespace
{

// Starts from 0, so items without a folder give 0 and the first folder id handed out is 1.
int LargestFolderId(const ZoItemList& items)
{
    int largest = 0;
    for (const auto& item : items)
        if (dynamic_cast<const CZoFolderItem*>(item.get()))
            largest = std::max(largest, item->GetInt(NPropId::kFolderId));
    return largest;
}

int LargestFolderId(const ZoObjVector& objects)
{
    int largest = 0;
    for (const auto& object : objects)
        if (dynamic_cast<const CZoFolderItem*>(object.get()))
            largest = std::max(largest, object->GetInt(NPropId::kFolderId));
    return largest;
}

}  // namespace

int NextFolderId(const CZoItemOwner& owner)
{
    return LargestFolderId(*owner.GetItems()) + 1;
}

// Appends the folder's copy before its contents, then recurses into child folders, so a parent
// precedes its children in the list. If the largest id on the page is 4 and the list is empty, the
// folder gets max(5, 1) = 5 and a nested one max(5, 6) = 6.
void CopyFolderWithContents(const CZoItemOwner& page, const CZoFolderItem& folder, ZoObjVector& out, int parentId)
{
    // Copies made so far count too, so that nested folders get ids of their own.
    const int newId = std::max(NextFolderId(page), LargestFolderId(out) + 1);
    const auto folderCopy = folder.CreateCopy();
    folderCopy->SetInt(NPropId::kFolderId, newId);
    // With parentId 0 the parent id is left as CreateCopy delivered it. Nested calls pass a new
    // id, which is at least 1, so they do set it.
    if (parentId > 0)
        folderCopy->SetInt(NPropId::kParentFolderId, parentId);
    out.push_back(folderCopy);

    // Contents are matched against the original folder's id, since the items on the page still
    // refer to that one and not to newId.
    const int id = folder.GetInt(NPropId::kFolderId);
    const int childLevel = GetFolderLevel(folder) + 1;
    for (const auto& item : *page.GetItems()) {
        // Both the parent id and the level must fit, so only direct children are taken here;
        // deeper items are reached through the recursion for their own folder.
        if (GetFolderParentId(*item) != id || GetFolderLevel(*item) != childLevel)
            continue;
        if (const auto* childFolder = dynamic_cast<const CZoFolderItem*>(item.get())) {
            CopyFolderWithContents(page, *childFolder, out, newId);
            continue;
        }
        const auto copy = item->CreateCopy();
        copy->SetInt(NPropId::kParentFolderId, newId);
        out.push_back(copy);
    }
}
