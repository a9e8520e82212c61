#pragma once
// The pure rules behind the arranging, page order, colour and text commands
// of the view: the stacking-order walks (each a permutation from the item
// count and the selected indices), the selection each align id needs, the
// step of the adjacent-page commands, the colour object of a picker value
// and the size an edited text keeps.
#include "foundation/geom/Geometry.h"
#include "foundation/widgets/ControlsColourButton.h"

#include <cstdint>
#include <memory>
#include <vector>

class CZoColorBase;

// The stacking-order shifts: forward and backward by one, to the front and to
// the back by kOrderFarShift (or the item count when that is larger).
namespace NOrderDelta
{
constexpr int kNone = 0;
constexpr int kForward = -1;
constexpr int kBackward = 1;
constexpr int kFarShift = 1 << 20;
}  // namespace NOrderDelta

// The shift of an order command: 8331 to the front, 8332 forward, 8333
// backward, 8334 to the back as a signed kFarShift; 0 for any other id.
int GetOrderDelta(int commandId);

// Whether the ascending, distinct indices form one block without gaps
// (an empty list does not).
bool AreConsecutive(const std::vector<int>& selected);

// Whether moving the selected items (ascending, distinct indices) by the
// delta changes anything: a selection with gaps always does, a block only
// when it is not at the end it moves towards. False for delta 0 or none
// selected.
bool CanChangeOrder(int itemCount, const std::vector<int>& selected, int delta);

// The permutations handed to the priority command: entry i is the new index
// of the item now at index i. The selected indices are ascending, distinct
// and inside 0 to itemCount - 1.
//
// Change order: a negative delta moves the selected items towards the front,
// a positive one towards the back, each run of consecutive selected items as
// one block. A far delta moves them by at least the item count, so they pass
// every unselected item however long the list.
std::vector<int> MakeChangeOrderPermutation(int itemCount, const std::vector<int>& selected, int delta);
// The selected items become consecutive where the frontmost of them was.
std::vector<int> MakeSequentialOrderPermutation(int itemCount, const std::vector<int>& selected);
// The first selected item swaps places with the last, the second with the
// one before the last, and so on; the others stay.
std::vector<int> MakeInvertOrderPermutation(int itemCount, const std::vector<int>& selected);

// The fewest selected items an align id works on: 1 for the page centres,
// 3 for the equal spacings, 2 for every other id.
int GetAlignMinimumSelection(int commandId);

// +1 for Replace with Next Page, -1 for Replace with Previous Page, else 0.
int GetAdjacentPageStep(int commandId);

// The model's colour object for a picker value: kind 0 an opaque solid, 1 a
// solid with the first alpha, 2 a linear gradient (the angle turned from
// radians into degrees), 3 a circular one; empty for any other kind and for a
// value without the colours its kind needs.
std::shared_ptr<CZoColorBase> CreateColorObject(const SColorPickerValue& value);

// The size that keeps an edited geometry's scale at the copy's natural size:
// per axis (edited size / edited natural size) x the copy's natural size; an
// axis whose edited natural size is 0 gets 0.
zowx::geom::CPointF KeepScaleAtNaturalSize(const zowx::geom::CPointF& editedSize,
                                           const zowx::geom::CPointF& editedNaturalSize,
                                           const zowx::geom::CPointF& copyNaturalSize);

// The id ranges the view binds for order, align and size: the ids at their
// ends carry no command of their own.
namespace NArrangeIds
{
constexpr int kFirstSize = 8314;
constexpr int kLastSize = 8316;
constexpr int kFirstAlign = 8317;
constexpr int kLastAlign = 8328;
constexpr int kFirstOrder = 8330;
constexpr int kLastOrder = 8335;
}  // namespace NArrangeIds
