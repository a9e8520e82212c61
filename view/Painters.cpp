/*
 * Translates selection paths into document objects and back, for the library, the pages and the
 * timeline. The painters build on each other: the timeline takes its items from the current page,
 * the page painter takes its pages from the current library entry, and that entry is looked up in
 * the selection's document root. No result is cached here; each call resolves the chain again, so
 * a missing link makes the later lookups come back null, 0 or empty.
 */
#include "view/Painters.h"

#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItem.h"
#include "model/units/ZoUnits.h"

namespace
{

constexpr int kRootCell = 0;
constexpr int kUnitPathLength = 3;

// Unit n of the kind on the item, counted among the units the timeline
// shows (none while the item hides them) or, for the model's own lists,
// among all; empty when the item has no such list.
CZoObjTypes::CZoObjPtr GetUnitOf(const std::shared_ptr<CZoItem>& item, int kind, int index, bool shownOnly = true)
{
    // The kind selects the interface to ask for, and the cast tells whether the item has it. A
    // null item fails the cast and gives null as well.
    switch (kind) {
    case NRowKind::kMoveUnit:
        if (auto* owner = dynamic_cast<IZoMoveUnitOwner*>(item.get()))
            return shownOnly ? owner->GetShownAt(index) : owner->GetAt(index);
        break;
    case NRowKind::kAlphaUnit:
        if (auto* owner = dynamic_cast<IZoAlphaUnitOwner*>(item.get()))
            return shownOnly ? owner->GetShownAt(index) : owner->GetAt(index);
        break;
    case NRowKind::kSfxUnit:
        if (auto* owner = dynamic_cast<IZoSfxUnitOwner*>(item.get()))
            return shownOnly ? owner->GetShownAt(index) : owner->GetAt(index);
        break;
    default:
        break;
    }
    return nullptr;
}

// Use the same shownOnly here as for GetUnitOf, since this count bounds the indexes passed to it.
int CountUnitsOf(const std::shared_ptr<CZoItem>& item, int kind, bool shownOnly = true)
{
    switch (kind) {
    case NRowKind::kMoveUnit:
        if (auto* owner = dynamic_cast<IZoMoveUnitOwner*>(item.get()))
            return shownOnly ? owner->GetShownCount() : owner->GetCount();
        break;
    case NRowKind::kAlphaUnit:
        if (auto* owner = dynamic_cast<IZoAlphaUnitOwner*>(item.get()))
            return shownOnly ? owner->GetShownCount() : owner->GetCount();
        break;
    case NRowKind::kSfxUnit:
        if (auto* owner = dynamic_cast<IZoSfxUnitOwner*>(item.get()))
            return shownOnly ? owner->GetShownCount() : owner->GetCount();
        break;
    default:
        break;
    }
    return 0;
}

// The unit's index in the item's list of that kind.
SelectionPath FindUnitPath(const std::shared_ptr<CZoItem>& item, int itemIndex, const CZoObjTypes::CZoObjPtr& unit,
                           bool shownOnly = true)
{
    // Each kind counts its units from 0, so a path needs the kind as well: the second alpha unit
    // of item 4 is {4, kAlphaUnit, 1}. An empty path means the unit was not found.
    for (int kind : {NRowKind::kMoveUnit, NRowKind::kAlphaUnit, NRowKind::kSfxUnit}) {
        const int count = CountUnitsOf(item, kind, shownOnly);
        for (int n = 0; n < count; ++n)
            if (GetUnitOf(item, kind, n, shownOnly) == unit)
                return {itemIndex, kind, n};
    }
    return {};
}

}  // namespace

// ---- Library ------------------------------------------------------------------

std::shared_ptr<CZoDocRoot> CLibraryPainter::GetRoot() const
{
    return Selection().GetDocRoot();
}

CZoObjTypes::CZoObjPtr CLibraryPainter::GetObjectAt(const SelectionPath& path) const
{
    const auto root = GetRoot();
    // Cell 0 is the document itself, so entry n sits in cell n + 1: path {3} gives entry 2. Only
    // the first element is read.
    if (!root || path.empty() || path.front() < kRootCell)
        return nullptr;
    if (path.front() == kRootCell)
        return root;
    return root->GetEntry(path.front() - 1);
}

CZoObjTypes::CZoObjPtr CLibraryPainter::GetCurrentEntry() const
{
    const SelectionPath* path = Selection().GetSingleLibraryPath();
    return path ? GetObjectAt(*path) : nullptr;
}

int CLibraryPainter::GetCellCount() const
{
    const auto root = GetRoot();
    // One cell more than there are entries, for the root cell.
    return root ? root->GetEntryCount() + 1 : 0;
}

ZoObjVector CLibraryPainter::GetSelectedObjectList() const
{
    ZoObjVector objects;
    // Paths that lead to no object are left out, so the list can be shorter than the selection.
    for (const auto& entry : Selection().GetTree())
        if (auto object = GetObjectAt(entry.first))
            objects.push_back(object);
    return objects;
}

// ---- Pages --------------------------------------------------------------------

std::shared_ptr<CZoPageOwner> CPagePainter::GetPageOwner() const
{
    // The cast gives null when the current entry is not a page owner, and the page lookups then
    // find nothing.
    return std::dynamic_pointer_cast<CZoPageOwner>(CLibraryPainter(Selection()).GetCurrentEntry());
}

std::shared_ptr<CZoPage> CPagePainter::GetObjectAt(const SelectionPath& path) const
{
    const auto owner = GetPageOwner();
    if (!owner || path.empty())
        return nullptr;
    return owner->GetPage(path.front());
}

std::shared_ptr<CZoPage> CPagePainter::GetCurrentPage() const
{
    // Several selected pages give no current page, which leaves the timeline without items.
    const PageSelectionMap* pages = Selection().GetSelectedPageSet();
    if (!pages || pages->size() != 1)
        return nullptr;
    return GetObjectAt(pages->begin()->first);
}

int CPagePainter::GetCellCount() const
{
    const auto owner = GetPageOwner();
    return owner ? owner->GetPageCount() : 0;
}

ZoObjVector CPagePainter::GetSelectedPageList() const
{
    ZoObjVector pages;
    if (const PageSelectionMap* selected = Selection().GetSelectedPageSet())
        for (const auto& entry : *selected)
            if (auto page = GetObjectAt(entry.first))
                pages.push_back(page);
    return pages;
}

SelectionArgument CPagePainter::GetFallbackSelection() const
{
    const SelectionPath* path = Selection().GetSingleLibraryPath();
    // An empty page path clears the pages when the selection is set.
    return path ? SelectionArgument{*path, SelectionPath()} : SelectionArgument{};
}

// ---- Timeline -----------------------------------------------------------------

std::shared_ptr<CZoItemOwner> CTLItemPainter::GetItemOwner() const
{
    return CPagePainter(Selection()).GetCurrentPage();
}

int CTLItemPainter::GetCellCount() const
{
    const auto owner = GetItemOwner();
    return owner ? owner->GetItemCount() : 0;
}

CZoObjTypes::CZoObjPtr CTLItemPainter::GetObjectAt(const SelectionPath& path) const
{
    const auto owner = GetItemOwner();
    if (!owner || path.empty())
        return nullptr;
    // A path has one element for an item or three for a unit: item, kind, index. Other lengths
    // give null, and a missing item ends the lookup before its units are asked for.
    const auto item = owner->GetItem(path.front());
    if (path.size() == 1 || !item)
        return item;
    if (path.size() != kUnitPathLength)
        return nullptr;
    return GetUnitOf(item, path[1], path[2]);
}

SelectionPath CTLItemPainter::FindRowPath(const CZoObjPtr& object) const
{
    const auto owner = GetItemOwner();
    if (!owner || !object)
        return {};
    // Each item is compared before its units, and the first match ends the search. Only shown
    // units are found, so the path can go back into GetObjectAt, which counts the same way.
    const int count = owner->GetItemCount();
    for (int i = 0; i < count; ++i) {
        const auto item = owner->GetItem(i);
        if (item == object)
            return {i};
        SelectionPath unitPath = FindUnitPath(item, i, object);
        if (!unitPath.empty())
            return unitPath;
    }
    return {};
}

ZoObjVector CTLItemPainter::GetSelectedObjectList() const
{
    ZoObjVector objects;
    if (const RowPathSet* rows = Selection().GetSelectedItemPaths())
        for (const auto& path : *rows)
            if (auto object = GetObjectAt(path))
                objects.push_back(object);
    return objects;
}

// The shown unit counts of an item by kind, for the selection's Select All.
int CountRowUnits(const std::shared_ptr<CZoItem>& item, int kind)
{
    return CountUnitsOf(item, kind);
}

SelectionPath FindUnitListPath(const std::shared_ptr<CZoItem>& item, int itemIndex, const CZoObjTypes::CZoObjPtr& unit)
{
    // Passing false counts hidden units too, so the index belongs to the item's own list. It does
    // not suit CTLItemPainter::GetObjectAt, which counts shown units only.
    return FindUnitPath(item, itemIndex, unit, false);
}
