/*
 * Works out where each row lands when one or more rows are dropped on a target row. The selection
 * is sorted and stripped of duplicates, its landing window follows from the drag direction, and
 * MoveBlock builds the new order, which is checked before it is returned. An empty result means
 * that nothing is to change.
 */
#include "panes/TimelineReorder.h"

#include <algorithm>
#include <numeric>

namespace
{

// Every row but those of [first, first + count), then each of those
// inserted where the row it replaces stood.
std::vector<int> MoveBlock(int rowCount, const std::vector<int>& from, int first)
{
    std::vector<int> order;
    const int count = int(from.size());
    for (int row = 0; row < rowCount; ++row)
        if (row < first || row >= first + count)
            order.push_back(row);
    // An ascending from keeps each insert position within the list: with 5 rows, from {1, 3} and
    // first 3, order grows from {0, 1, 2} to {0, 3, 1, 2} to {0, 3, 1, 4, 2}.
    for (int j = 0; j < count; ++j)
        order.insert(order.begin() + from[size_t(j)], first + j);
    return order;
}

}  // namespace

bool IsPermutation(const std::vector<int>& v)
{
    std::vector<int> sorted(v);
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] != int(i))
            return false;
    return true;
}

std::vector<int> ComputeRowOrder(int rowCount, std::vector<int> selected, int dragged, int target)
{
    const auto inRange = [rowCount](int row) { return row >= 0 && row < rowCount; };
    if (dragged == target || !inRange(dragged) || !inRange(target))
        return {};
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    std::vector<int> order;
    if (selected.size() >= 2 && std::all_of(selected.begin(), selected.end(), inRange)) {
        const int count = int(selected.size());
        int first = 0;
        // A downward drag puts the block's last row on the target, unless the target lies above
        // the last selected row: with {1, 4} selected and row 1 dropped on 2, the block covers 2
        // and 3.
        if (dragged < target)
            first = target < selected.back() ? target : target - count + 1;
        else
            first = selected.front() < target ? target - count + 1 : target;
        // The block's window stays inside the rows.
        first = std::clamp(first, 0, rowCount - count);
        order = MoveBlock(rowCount, selected, first);
    } else {
        order = MoveBlock(rowCount, {dragged}, target);
    }
    if (!IsPermutation(order) || int(order.size()) != rowCount)
        return {};
    // An order that leaves every row in place moves nothing.
    std::vector<int> identity(static_cast<size_t>(rowCount));
    std::iota(identity.begin(), identity.end(), 0);
    return order == identity ? std::vector<int>() : order;
}
