#include "model/document/ZoFolderRows.h"

#include "model/items/ZoItemClasses.h"

#include <algorithm>
#include <cstdint>

namespace {

int GetFolderId(const CZoFolderItem& folder)
{
    return std::max(0, folder.GetInt(NPropId::kFolderId));
}

bool IsShown(const CZoItem& item)
{
    return item.GetBool(NPropId::kTimelineRowFlag);
}

// The last row whose item is a direct child of the folder (0 when none);
// with shownCount, only shown children count and each adds one to it.
int FindLastChildRow(const ZoItemList& items, const CZoFolderItem& folder, int* shownCount)
{
    const int id = GetFolderId(folder);
    const std::int64_t childLevel = std::int64_t(GetFolderLevel(folder)) + 1;
    int last = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const CZoItem* item = items[i].get();
        if (!item || GetFolderParentId(*item) != id || GetFolderLevel(*item) != childLevel)
            continue;
        if (shownCount) {
            if (!IsShown(*item))
                continue;
            ++*shownCount;
        }
        last = static_cast<int>(i);
    }
    return last;
}

const CZoFolderItem* FolderAt(const ZoItemList& items, int row)
{
    return row > 0 && static_cast<size_t>(row) < items.size()
               ? dynamic_cast<const CZoFolderItem*>(items[row].get())
               : nullptr;
}

} // namespace

int FindLastDescendantRow(const ZoItemList& items, const CZoFolderItem& folder)
{
    // Walks down through the last child folders. Each step goes one level
    // deeper, so the walk ends, and a loop keeps the stack flat however deep
    // a file nests its folders.
    const CZoFolderItem* current = &folder;
    for (;;) {
        const int last = FindLastChildRow(items, *current, nullptr);
        const CZoFolderItem* child = FolderAt(items, last);
        if (!child)
            return last;
        current = child;
    }
}

int FindLastShownChildRow(const CZoFolderItem& folder, SFolderRowRange& range, const ZoItemList& items)
{
    int shown = 0;
    const int last = FindLastChildRow(items, folder, &shown);
    range.shownChildren += shown;
    const CZoFolderItem* child = FolderAt(items, last);
    return child && IsShown(*child) ? FindLastDescendantRow(items, *child) : last;
}

SFolderRowRange GetFolderRowRange(const ZoItemList& items, const CZoFolderItem& folder)
{
    SFolderRowRange range;
    const int id = GetFolderId(folder);
    if (id <= 0 || items.empty())
        return range;
    const int level = GetFolderLevel(folder);
    for (size_t i = 0; i < items.size(); ++i) {
        const auto* candidate = dynamic_cast<const CZoFolderItem*>(items[i].get());
        if (!candidate || GetFolderLevel(*candidate) != level || GetFolderId(*candidate) != id)
            continue;
        range.row = static_cast<int>(i);
        range.open = folder.GetBool(NPropId::kFolderOpen);
        range.lastRow = FindLastDescendantRow(items, folder);
        range.span = range.lastRow - range.row;
        range.shownChildren = 0;
        range.lastShownRow = FindLastShownChildRow(folder, range, items);
        break;
    }
    return range;
}
