// The row orders of timeline row drags.
#include "panes/TimelineReorder.h"

#include <gtest/gtest.h>

namespace
{

// Checks the row orders computed when one or several selected rows are dragged to a target row. An
// order is indexed by old row and holds that row's new position. Selected rows end up side by side
// in their former sequence.
struct SReorderCase
{
    const char* name;
    int rows;
    std::vector<int> selected;
    int dragged;
    int target;
    std::vector<int> order;
};

TEST(TimelineReorderTest, OrdersOfSingleRowsAndBlocks)
{
    // In the first case row 1 goes to position 3, so entry 1 is 3, and rows 2 and 3 move up to 1
    // and 2.
    const SReorderCase cases[] = {
        {"one row down", 5, {1}, 1, 3, {0, 3, 1, 2, 4}},
        {"one row up", 5, {3}, 3, 1, {0, 2, 3, 1, 4}},
        {"to the end", 4, {0}, 0, 3, {3, 0, 1, 2}},
        {"block down, window ends at the target", 6, {1, 2}, 1, 4, {0, 3, 4, 1, 2, 5}},
        {"block up, window starts at the target", 6, {3, 4}, 4, 1, {0, 3, 4, 1, 2, 5}},
        {"block down within itself", 6, {1, 4}, 1, 2, {0, 2, 1, 4, 3, 5}},
        {"block down by one", 5, {0, 1, 2}, 0, 3, {1, 2, 3, 0, 4}},
        {"block up to the top", 5, {2, 3, 4}, 4, 0, {3, 4, 0, 1, 2}},
        // Windows that would reach past the last row or above the first
        // stay within the rows.
        {"block down past the end stays in range", 5, {0, 3, 4}, 0, 3, {2, 0, 1, 3, 4}},
        {"block up past the start stays in range", 5, {0, 1, 4}, 4, 1, {0, 1, 3, 4, 2}},
        {"same row", 5, {2}, 2, 2, {}},
        {"target outside", 5, {2}, 2, 7, {}},
    };
    for (const SReorderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> order = ComputeRowOrder(c.rows, c.selected, c.dragged, c.target);
        EXPECT_EQ(order, c.order);
        // An empty order means no move, so there is no permutation to check.
        if (!order.empty()) {
            EXPECT_TRUE(IsPermutation(order));
        }
    }
}

TEST(TimelineReorderTest, PermutationCheck)
{
    EXPECT_TRUE(IsPermutation({2, 0, 1}));
    EXPECT_FALSE(IsPermutation({0, 0, 1}));
    // Nothing repeats here, but three entries may only hold 0 to 2.
    EXPECT_FALSE(IsPermutation({0, 1, 3}));
}

}  // namespace
