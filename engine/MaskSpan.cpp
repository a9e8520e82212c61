/*
 * Finds the rows of a mask group in two steps: it walks down over the united masks, then stretches
 * the covered rows to the mask's layer count, within the list.
 */
#include "engine/MaskSpan.h"

#include "model/items/ZoItem.h"
#include "model/items/ZoItemOwner.h"

#include <algorithm>

MaskSpan GetMaskSpan(const CZoItemOwner* owner, int index)
{
    MaskSpan span;
    span.first = index;
    const std::shared_ptr<CZoItem> mask = owner ? owner->GetItem(index) : nullptr;
    if (!mask || !owner->IsMaskGroupHead(index))
        return span;
    const int level = GetFolderLevel(*mask);
    int next = index + 1;
    // The null item past the last row ends the walk.
    for (;;) {
        const std::shared_ptr<CZoItem> item = owner->GetItem(next);
        if (!item || !item->IsUnitedWithAboveMask() || GetFolderLevel(*item) < level)
            break;
        ++next;
    }
    const int count = owner->GetItemCount();
    const int end = std::min(next, count);
    // Summed in long long so that a huge layer count cannot overflow. With index 2, one united
    // mask at row 3, layer count 5 and 6 items, end is 4 and layerEnd 7, cut to 6: two mask rows,
    // two masked rows.
    const long long layerEnd = static_cast<long long>(index) + mask->GetMaskLayer();
    // The maximum keeps the masked count from going negative when the layer count ends inside the
    // mask rows.
    const int cover = std::max(end, static_cast<int>(std::min<long long>(count, layerEnd)));
    span.maskRows = end - index;
    span.maskedRows = cover - end;
    return span;
}
