#pragma once
// The selection turned into model objects, for the property pane, the
// clipboard, deletion and the animation commands.
#include "view/ViewSelection.h"

// The objects selected at the level (0 library entries, 1 pages, 2 timeline
// rows) are added to out; answers their owner: the document root, the
// current page owner or the current page. Any other level adds nothing and
// answers nothing.
CZoObjTypes::CZoObjPtr GetSelectionObjectSet(const CViewSelection& selection, ZoObjSet& out, int level);
// The same at the selection's own level.
CZoObjTypes::CZoObjPtr GetCurrentSelectionObjectSet(const CViewSelection& selection, ZoObjSet& out);
// The same as a list in row order.
CZoObjTypes::CZoObjPtr GetSelectionObjects(const CViewSelection& selection, ZoObjVector& out, int level);

// The geometry items behind the selected rows: a unit stands for its item;
// each item once.
ZoObjSet GetSelectedTimelineOwners(const CViewSelection& selection);
// True when rows are selected and every selected object has a geometry.
bool IsSelectionAllGeometry(const CViewSelection& selection);

// Bits of GetSelectionAnimationMask.
namespace NAnimationMask
{
constexpr int kItem = 1;
constexpr int kUnitOfItem = 2;
constexpr int kMaskItem = 4;
constexpr int kUnitOfMask = 8;
}  // namespace NAnimationMask

// What kinds of rows are selected, as NAnimationMask bits.
int GetSelectionAnimationMask(const CViewSelection& selection);
