#pragma once
// The new order of a page's rows when rows are dragged on the timeline.
#include <vector>

// v[old row] = new row for n rows when the dragged row (one of selected,
// or alone when fewer than two are selected) is dropped on the target row.
// Several selected rows move as one block onto a window of as many rows,
// which always lies within the list. Empty when nothing moves or the rows
// do not name a valid order.
std::vector<int> ComputeRowOrder(int rowCount, std::vector<int> selected, int dragged, int target);

// Whether v holds each of 0 .. v.size() - 1 once.
bool IsPermutation(const std::vector<int>& v);
