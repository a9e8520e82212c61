#include "view/ArrangeRules.h"

#include "foundation/base/CommandIds.h"
#include "foundation/base/ScreenAndColour.h"
#include "model/items/ZoColor.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace
{

constexpr double kDegreesPerRadian = 57.29577951308232;

// Picker kinds.
constexpr int kOpaqueSolid = 0;
constexpr int kSolid = 1;
constexpr int kLinearGradient = 2;
constexpr int kCircularGradient = 3;

// The permutation (entry: new index of the item at that old index) of a new
// order (entry: old index of the item at that new index).
std::vector<int> PermutationOfOrder(const std::vector<int>& order)
{
    std::vector<int> positions(order.size());
    for (std::size_t at = 0; at < order.size(); ++at)
        positions[static_cast<std::size_t>(order[at])] = static_cast<int>(at);
    return positions;
}

std::vector<bool> SelectedFlags(int itemCount, const std::vector<int>& selected)
{
    std::vector<bool> flags(static_cast<std::size_t>(std::max(itemCount, 0)), false);
    for (int index : selected)
        if (index >= 0 && index < itemCount)
            flags[static_cast<std::size_t>(index)] = true;
    return flags;
}

std::vector<int> Identity(int itemCount)
{
    std::vector<int> order(static_cast<std::size_t>(std::max(itemCount, 0)));
    std::iota(order.begin(), order.end(), 0);
    return order;
}

}  // namespace

int GetOrderDelta(int commandId)
{
    switch (commandId) {
    case ID_BRING_TO_FRONT:
        return -NOrderDelta::kFarShift;
    case ID_BRING_FORWARD:
        return NOrderDelta::kForward;
    case ID_BRING_BACKWARD:
        return NOrderDelta::kBackward;
    case ID_BRING_TO_BACK:
        return NOrderDelta::kFarShift;
    default:
        return NOrderDelta::kNone;
    }
}

bool AreConsecutive(const std::vector<int>& selected)
{
    return !selected.empty() && selected.back() - selected.front() + 1 == static_cast<int>(selected.size());
}

bool CanChangeOrder(int itemCount, const std::vector<int>& selected, int delta)
{
    if (delta == NOrderDelta::kNone || selected.empty())
        return false;
    if (!AreConsecutive(selected))
        return true;
    return delta < 0 ? selected.front() != 0 : selected.back() != itemCount - 1;
}

std::vector<int> MakeChangeOrderPermutation(int itemCount, const std::vector<int>& selected, int delta)
{
    if (delta == NOrderDelta::kNone || itemCount <= 0)
        return PermutationOfOrder(Identity(itemCount));
    // A far move must pass every item: on a list longer than the far shift a
    // selected item at the far end would otherwise stay behind unselected ones.
    std::int64_t shift = delta;
    if (delta <= -NOrderDelta::kFarShift)
        shift = -std::max<std::int64_t>(NOrderDelta::kFarShift, itemCount);
    else if (delta >= NOrderDelta::kFarShift)
        shift = std::max<std::int64_t>(NOrderDelta::kFarShift, itemCount);
    // Keys at twice the scale, so the half step that keeps selected keys
    // apart from unselected ones is exact: unselected keys are even, selected
    // ones odd.
    const std::int64_t selectedOffset = 2 * shift + (shift < 0 ? -1 : 1);
    const std::vector<bool> isSelected = SelectedFlags(itemCount, selected);
    std::vector<std::pair<std::int64_t, int>> keys;
    keys.reserve(static_cast<std::size_t>(itemCount));
    for (int i = 0; i < itemCount; ++i)
        keys.emplace_back(2 * std::int64_t(i) + (isSelected[static_cast<std::size_t>(i)] ? selectedOffset : 0), i);
    std::sort(keys.begin(), keys.end());
    if (shift > 0)
        std::reverse(keys.begin(), keys.end());

    // Towards the front the order fills from index 0 and a placed selected
    // item pulls the selected items after it; towards the back it fills from
    // the last index and pulls the selected items before it. Only selected
    // keys are odd, so the next key of a run is always the next selected item.
    const int runStep = shift < 0 ? 1 : -1;
    std::vector<bool> placed(static_cast<std::size_t>(itemCount), false);
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(itemCount));
    const auto place = [&](int index) {
        placed[static_cast<std::size_t>(index)] = true;
        order.push_back(index);
    };
    const auto canPull = [&](int index) {
        return index >= 0 && index < itemCount && isSelected[static_cast<std::size_t>(index)] &&
               !placed[static_cast<std::size_t>(index)];
    };
    for (const auto& entry : keys) {
        const int index = entry.second;
        if (placed[static_cast<std::size_t>(index)])
            continue;
        place(index);
        if (isSelected[static_cast<std::size_t>(index)])
            for (int next = index + runStep; canPull(next); next += runStep)
                place(next);
    }
    if (shift > 0)
        std::reverse(order.begin(), order.end());
    return PermutationOfOrder(order);
}

std::vector<int> MakeSequentialOrderPermutation(int itemCount, const std::vector<int>& selected)
{
    const std::vector<bool> isSelected = SelectedFlags(itemCount, selected);
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(std::max(itemCount, 0)));
    bool selectionPlaced = false;
    for (int i = 0; i < itemCount; ++i) {
        if (!isSelected[static_cast<std::size_t>(i)]) {
            order.push_back(i);
        } else if (!selectionPlaced) {
            for (int index : selected)
                if (index >= 0 && index < itemCount)
                    order.push_back(index);
            selectionPlaced = true;
        }
    }
    return PermutationOfOrder(order);
}

std::vector<int> MakeInvertOrderPermutation(int itemCount, const std::vector<int>& selected)
{
    std::vector<int> order = Identity(itemCount);
    std::vector<int> inside;
    for (int index : selected)
        if (index >= 0 && index < itemCount)
            inside.push_back(index);
    for (std::size_t k = 0; k < inside.size() / 2; ++k)
        std::swap(order[static_cast<std::size_t>(inside[k])],
                  order[static_cast<std::size_t>(inside[inside.size() - 1 - k])]);
    return PermutationOfOrder(order);
}

int GetAlignMinimumSelection(int commandId)
{
    switch (commandId) {
    case ID_ALIGN_PAGE_CENTER_VERTICAL:
    case ID_ALIGN_PAGE_CENTER_HORIZONTAL:
        return 1;
    case ID_EQUAL_SPACING_HORIZONTAL:
    case ID_EQUAL_SPACING_VERTICAL:
        return 3;
    default:
        return 2;
    }
}

int GetAdjacentPageStep(int commandId)
{
    switch (commandId) {
    case ID_REPLACE_WITH_NEXT_PAGE:
        return 1;
    case ID_REPLACE_WITH_PREVIOUS_PAGE:
        return -1;
    default:
        return 0;
    }
}

std::shared_ptr<CZoColorBase> CreateColorObject(const SColorPickerValue& value)
{
    // Only the colours the kind uses are read; a new value leaves the others unset.
    if (!IsDrawableColorPickerValue(value))
        return nullptr;
    const int first = static_cast<int>(zowx::ColourToInt(value.colour1, value.alpha1));
    const auto second = [&] { return static_cast<int>(zowx::ColourToInt(value.colour2, value.alpha2)); };
    switch (value.kind) {
    case kOpaqueSolid: {
        auto solid = CZoColorSolid::Create();
        solid->SetInt(NPropId::kColor, static_cast<int>(zowx::ColourToOpaqueInt(value.colour1)));
        return solid;
    }
    case kSolid: {
        auto solid = CZoColorSolid::Create();
        solid->SetInt(NPropId::kColor, first);
        return solid;
    }
    case kLinearGradient: {
        auto gradient = CZoColorGradL::Create();
        gradient->SetColors(first, second(), static_cast<double>(value.angle) * kDegreesPerRadian);
        return gradient;
    }
    case kCircularGradient: {
        auto gradient = CZoColorGradC::Create();
        gradient->SetColors(first, second());
        return gradient;
    }
    default:
        return nullptr;
    }
}

zowx::geom::CPointF KeepScaleAtNaturalSize(const zowx::geom::CPointF& editedSize,
                                           const zowx::geom::CPointF& editedNaturalSize,
                                           const zowx::geom::CPointF& copyNaturalSize)
{
    const auto ratio = [](double size, double natural) { return natural == 0 ? 0.0 : size / natural; };
    return zowx::geom::CPointF(ratio(editedSize.x, editedNaturalSize.x) * copyNaturalSize.x,
                               ratio(editedSize.y, editedNaturalSize.y) * copyNaturalSize.y);
}
