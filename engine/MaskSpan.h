// Which rows of an item list form a mask and which rows it covers, for the
// frame builder and the timeline.
#pragma once

class CZoItemOwner;

struct MaskSpan
{
    // The mask item's row.
    int first = -1;
    // The mask item and the masks united with it below it; -1 without a mask
    // group at first.
    int maskRows = -1;
    // The rows after the mask rows that the mask covers; -1 without a group.
    int maskedRows = -1;

    // first >= 0, at least one mask row and no negative masked count.
    bool IsUsable() const { return first >= 0 && maskRows > 0 && maskedRows >= 0; }
    // The last covered row.
    int GetLastRow() const { return first + maskRows + maskedRows - 1; }
};

// The span of the mask group whose first row is index: {index, -1, -1}
// unless the owner has a mask there that starts a group. The masks united
// below it count while they are not in a shallower timeline folder; the
// mask layer count is counted from the mask's own row and stops at the
// list's end.
MaskSpan GetMaskSpan(const CZoItemOwner* owner, int index);
