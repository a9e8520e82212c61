// The pure rules of the arranging commands: the stacking-order walks as
// permutations, when an order change does anything, the selection the align
// ids need, the adjacent-page step, the colour objects of picker values and
// the size an edited text keeps.
#include "view/ArrangeRules.h"

#include "foundation/base/CommandIds.h"
#include "model/items/ZoColor.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace
{

// The new order (old index at each new index) of a permutation, which is
// what the cases below are written in.
std::vector<int> OrderOf(const std::vector<int>& positions)
{
    // Turns "new position of each old index" into "old index at each new position". For example
    // {2, 0, 1} becomes {1, 2, 0}. The -1 marks a place still free, so a position taken twice is
    // noticed, as is one out of range; both give an empty list, which matches none of the expected
    // orders.
    std::vector<int> order(positions.size(), -1);
    for (std::size_t old = 0; old < positions.size(); ++old) {
        const int at = positions[old];
        if (at < 0 || at >= static_cast<int>(order.size()) || order[static_cast<std::size_t>(at)] != -1)
            return {};  // no permutation
        order[static_cast<std::size_t>(at)] = static_cast<int>(old);
    }
    return order;
}

TEST(ArrangeRules, OrderWalksGiveTheirPermutations)
{
    enum EWalk
    {
        kShift,
        kSequential,
        kInvert
    };
    // Index 0 is the front, so forward means a lower index. Forward on 2 and 5 swaps each with the
    // item before it. On the block 2, 3 the single item 1 passes behind both, giving 0, 2, 3, 1,
    // 4, 5. An item already at the front stays while others still move, as 0 and 2 of four show.
    const struct
    {
        const char* name;
        EWalk walk;
        int commandId;
        int count;
        std::vector<int> selected;
        std::vector<int> order;
    } cases[] = {
        {"forward on 2 and 5 of eight", kShift, ID_BRING_FORWARD, 8, {2, 5}, {0, 2, 1, 3, 5, 4, 6, 7}},
        {"forward on the block 2, 3 of six", kShift, ID_BRING_FORWARD, 6, {2, 3}, {0, 2, 3, 1, 4, 5}},
        {"backward on the block 2, 3 of six", kShift, ID_BRING_BACKWARD, 6, {2, 3}, {0, 1, 4, 2, 3, 5}},
        {"backward on 2 and 5 of eight", kShift, ID_BRING_BACKWARD, 8, {2, 5}, {0, 1, 3, 2, 4, 6, 5, 7}},
        {"front on 2 and 5 of eight", kShift, ID_BRING_TO_FRONT, 8, {2, 5}, {2, 5, 0, 1, 3, 4, 6, 7}},
        {"back on 2 and 5 of eight", kShift, ID_BRING_TO_BACK, 8, {2, 5}, {0, 1, 3, 4, 6, 7, 2, 5}},
        {"forward on 0 and 2 of four", kShift, ID_BRING_FORWARD, 4, {0, 2}, {0, 2, 1, 3}},
        {"forward at the front stays", kShift, ID_BRING_FORWARD, 3, {0, 1}, {0, 1, 2}},
        {"an id without a shift stays", kShift, 8330, 3, {1}, {0, 1, 2}},
        {"sequential on 1, 4, 6 of eight", kSequential, ID_SEQUENTIAL_ORDER, 8, {1, 4, 6}, {0, 1, 4, 6, 2, 3, 5, 7}},
        {"sequential from the front", kSequential, ID_SEQUENTIAL_ORDER, 5, {0, 4}, {0, 4, 1, 2, 3}},
        {"invert on 1, 4, 6 of eight", kInvert, ID_INVERT_ORDER, 8, {1, 4, 6}, {0, 6, 2, 3, 4, 5, 1, 7}},
        {"invert on four", kInvert, ID_INVERT_ORDER, 6, {0, 2, 3, 5}, {5, 1, 3, 2, 4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> positions;
        switch (c.walk) {
        case kShift:
            positions = MakeChangeOrderPermutation(c.count, c.selected, GetOrderDelta(c.commandId));
            break;
        // The sequential walk gathers the selected items behind the first of them: 1, 4, 6 end up
        // at 1, 2, 3 and the unselected ones close up after them.
        case kSequential:
            positions = MakeSequentialOrderPermutation(c.count, c.selected);
            break;
        // Inverting exchanges the selected items among their own places only. For 1, 4, 6 the
        // outer two swap, 4 stays in the middle, and the unselected items do not move.
        case kInvert:
            positions = MakeInvertOrderPermutation(c.count, c.selected);
            break;
        }
        EXPECT_EQ(OrderOf(positions), c.order);
    }
}

// Far more items than the far shift: the selected last item still reaches
// the front, and the first one the back, passing every unselected item.
TEST(ArrangeRules, FarShiftsPassEveryItemOfALongList)
{
    // With this count the last index is the far shift plus 2. A move by the bare far shift would
    // stop at index 2, so the result 0 shows that the distance grows with the list.
    const int count = NOrderDelta::kFarShift + 3;
    const int last = count - 1;

    const std::vector<int> front = MakeChangeOrderPermutation(count, {last}, GetOrderDelta(ID_BRING_TO_FRONT));
    ASSERT_EQ(front.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(front[static_cast<std::size_t>(last)], 0);
    // The items that were passed each step back by one place: the old first is now at 1 and the
    // old last but one is at the end.
    EXPECT_EQ(front[0], 1);
    EXPECT_EQ(front[static_cast<std::size_t>(last - 1)], last);

    // Two items go to the back together and keep their order, 0 before 1. Item 2, the first
    // unselected one, becomes the new front.
    const std::vector<int> back = MakeChangeOrderPermutation(count, {0, 1}, GetOrderDelta(ID_BRING_TO_BACK));
    EXPECT_EQ(back[0], last - 1);
    EXPECT_EQ(back[1], last);
    EXPECT_EQ(back[2], 0);

    // Up to the far shift, the plain shift's order.
    const std::vector<int> small = MakeChangeOrderPermutation(5, {4}, GetOrderDelta(ID_BRING_TO_FRONT));
    EXPECT_EQ(OrderOf(small), (std::vector<int>{4, 0, 1, 2, 3}));
}

TEST(ArrangeRules, WhenAnOrderChangeDoesAnything)
{
    // A change is possible unless the selection is empty or already forms a solid block at the end
    // it would move towards. Items 0 and 2 can go forward because 2 still has 1 to pass, although
    // 0 cannot move.
    const struct
    {
        const char* name;
        int count;
        std::vector<int> selected;
        int commandId;
        bool can;
    } cases[] = {
        {"forward on a block at the front", 5, {0, 1}, ID_BRING_FORWARD, false},
        {"front on a block at the front", 5, {0, 1}, ID_BRING_TO_FRONT, false},
        {"forward on 0 and 2", 5, {0, 2}, ID_BRING_FORWARD, true},
        {"backward on a block at the front", 5, {0, 1}, ID_BRING_BACKWARD, true},
        {"backward on the last item", 5, {4}, ID_BRING_BACKWARD, false},
        {"back on a block at the back", 5, {3, 4}, ID_BRING_TO_BACK, false},
        {"back on 2 and 4", 5, {2, 4}, ID_BRING_TO_BACK, true},
        {"forward on the middle item", 5, {2}, ID_BRING_FORWARD, true},
        {"nothing selected", 5, {}, ID_BRING_FORWARD, false},
        {"id without a shift", 5, {2}, 8335, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CanChangeOrder(c.count, c.selected, GetOrderDelta(c.commandId)), c.can);
    }
    EXPECT_TRUE(AreConsecutive({3, 4, 5}));
    EXPECT_FALSE(AreConsecutive({3, 5}));
    // An empty list does not count as consecutive.
    EXPECT_FALSE(AreConsecutive({}));
}

TEST(ArrangeRules, AlignMinimumsAndPageSteps)
{
    // Aligning to each other needs two items, centring on the page one, and equal spacing three,
    // since two items have only a single gap. The last two rows check both ends of the align id
    // range.
    const struct
    {
        int id;
        int minimum;
    } aligns[] = {
        {ID_ALIGN_LEFT, 2},
        {ID_ALIGN_BOTTOM, 2},
        {ID_ALIGN_PAGE_CENTER_VERTICAL, 1},
        {ID_ALIGN_PAGE_CENTER_HORIZONTAL, 1},
        {ID_EQUAL_SPACING_HORIZONTAL, 3},
        {ID_EQUAL_SPACING_VERTICAL, 3},
        {NArrangeIds::kFirstAlign, 2},
        {NArrangeIds::kLastAlign, 2},
    };
    for (const auto& a : aligns)
        EXPECT_EQ(GetAlignMinimumSelection(a.id), a.minimum) << a.id;
    EXPECT_EQ(GetAdjacentPageStep(ID_REPLACE_WITH_NEXT_PAGE), 1);
    EXPECT_EQ(GetAdjacentPageStep(ID_REPLACE_WITH_PREVIOUS_PAGE), -1);
    // An id that is not a page step gives 0.
    EXPECT_EQ(GetAdjacentPageStep(ID_PAGE_ACTION), 0);
}

// Both colours and both alphas are filled in for every kind, so a kind that should ignore one of
// them has a value to ignore.
SColorPickerValue Pick(int kind, float angle = 0)
{
    SColorPickerValue value;
    value.kind = kind;
    value.colour1 = wxColour(0x10, 0x20, 0x30);
    value.alpha1 = 0x40;
    value.colour2 = wxColour(0x50, 0x60, 0x70);
    value.alpha2 = 0x80;
    value.angle = angle;
    return value;
}

int StopColour(const CZoColorGrad& gradient, int index)
{
    return gradient.GetStop(index)->GetInt(NPropId::kColor);
}

TEST(ArrangeRules, ColourObjectsOfPickerValues)
{
    // Packed red in the low byte, alpha in the high byte.
    const int first = static_cast<int>(0x40302010u);
    // Kind 0 drops the given alpha 0x40 and stores 0xFF. The literals above 0x7FFFFFFF are
    // unsigned and need the cast to compare with the signed property.
    const int firstOpaque = static_cast<int>(0xFF302010u);
    const int second = static_cast<int>(0x80706050u);

    auto opaque = std::dynamic_pointer_cast<CZoColorSolid>(CreateColorObject(Pick(0)));
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque->GetInt(NPropId::kColor), firstOpaque);

    auto solid = std::dynamic_pointer_cast<CZoColorSolid>(CreateColorObject(Pick(1)));
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->GetInt(NPropId::kColor), first);

    auto linear = std::dynamic_pointer_cast<CZoColorGradL>(CreateColorObject(Pick(2, 1.5707963f)));
    ASSERT_TRUE(linear);
    ASSERT_EQ(linear->GetStopCount(), 2);
    EXPECT_EQ(StopColour(*linear, 0), first);
    EXPECT_EQ(StopColour(*linear, 1), second);
    // The picker's angle is in radians and the property in degrees: half of pi becomes 90. The
    // tolerance is for the float the angle passes through.
    EXPECT_NEAR(linear->GetDouble(NPropId::kRotation), 90.0, 1e-4);

    auto circular = std::dynamic_pointer_cast<CZoColorGradC>(CreateColorObject(Pick(3)));
    ASSERT_TRUE(circular);
    ASSERT_EQ(circular->GetStopCount(), 2);
    EXPECT_EQ(StopColour(*circular, 0), first);
    EXPECT_EQ(StopColour(*circular, 1), second);

    // Kinds outside 0 to 3 give a null pointer, on both sides of the range.
    for (int kind : {-1, 4, 99})
        EXPECT_FALSE(CreateColorObject(Pick(kind))) << kind;
}

TEST(ArrangeRules, EditedTextsKeepTheirScale)
{
    using zowx::geom::CPointF;
    // Each axis is scaled separately by size / natural * new natural. In the first case 200 / 100
    // * 150 = 300 and 40 / 40 * 30 = 30; in the second 10 / 20 * 50 = 25. A natural size of 0 has
    // no scale, so that axis gives 0 instead of a division by zero.
    const struct
    {
        const char* name;
        CPointF size, natural, newNatural, kept;
    } cases[] = {
        {"twice the width", {200, 40}, {100, 40}, {150, 30}, {300, 30}},
        {"half the height", {80, 10}, {80, 20}, {60, 50}, {60, 25}},
        {"natural width 0 gives 0", {200, 40}, {0, 40}, {150, 30}, {0, 30}},
        {"natural height 0 gives 0", {200, 40}, {100, 0}, {150, 30}, {300, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CPointF kept = KeepScaleAtNaturalSize(c.size, c.natural, c.newNatural);
        EXPECT_DOUBLE_EQ(kept.x, c.kept.x);
        EXPECT_DOUBLE_EQ(kept.y, c.kept.y);
    }
}

}  // namespace
