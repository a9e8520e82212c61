#pragma once
// The rows of a timeline folder in a page's item list. A folder's rows follow
// it in the list; its direct children carry its folder id as their parent id
// and its level plus one.
#include "model/items/ZoItemOwner.h"

class CZoFolderItem;

struct SFolderRowRange
{
    bool open = false;
    // The folder's row, the row of its last descendant and the difference.
    int row = -1;
    int lastRow = -1;
    int span = -1;
    // The row of the last shown descendant, and how many direct children
    // are shown.
    int lastShownRow = -1;
    int shownChildren = -1;
};

// The row of the folder's last descendant: the last direct child, or that
// child's own last descendant when it is a folder. 0 when the folder has no
// child row.
int FindLastDescendantRow(const ZoItemList& items, const CZoFolderItem& folder);
// The same over the shown direct children, which it counts into the range.
int FindLastShownChildRow(const CZoFolderItem& folder, SFolderRowRange& range, const ZoItemList& items);
// The folder's rows; every field -1 (open false) when its id is not above 0
// or no folder of its level and id is in the list.
SFolderRowRange GetFolderRowRange(const ZoItemList& items, const CZoFolderItem& folder);
