#pragma once
// The view's ways of adding an animation to the items selected in the
// timeline: the type wizard and the catalog chooser (with the question
// whether to replace an existing appear or disappear unit), the direct
// chooser of linear moves, fades and plug-in effects (Add Animation with
// Shift held), and the apply operations behind them.
#include "foundation/geom/Geometry.h"
#include "model/core/ZoObjTypes.h"

class CMainView;
class wxWindow;

// How ApplyAnimation places the new unit.
namespace NReplaceMode
{
// A new unit on every selected timeline owner.
constexpr int kAdd = 0;
// In place of the one object selected at the view's selection level.
constexpr int kSelected = 1;
// In place of each selected owner's unit of the chosen group.
constexpr int kUnitOfGroup = 2;
}  // namespace NReplaceMode

// Mode 0 from Add Animation, mode 1 to exchange the selected unit's animation.
void RunAnimationChooser(CMainView& view, int mode);
// The direct road: moves, fades and the plug-ins' effects on one page.
void RunDirectAnimationChooser(CMainView& view);
// Add Animation: the direct road with Shift held, else the catalog road.
void RunAddAnimation(CMainView& view);

void ApplyAnimation(CMainView& view, int animationId, int choice, int replaceMode, int group);
// The owner's unit of the group: for appear the one that starts first, for
// the others the one that ends last (the later in the unit list on a tie).
CZoObjTypes::CZoObjPtr FindAnimationUnitOfGroup(const CZoObjTypes::CZoObjPtr& owner, int group);
// The same on the first selected timeline owner.
CZoObjTypes::CZoObjPtr FindAnimationUnitOfGroup(const CMainView& view, int group);
// wxID_OK "Replace animation", wxID_YES "Add another animation",
// wxID_BACKWARD, or wxID_CANCEL when the box is closed otherwise.
int AskReplaceOrAddAnimation(wxWindow* parent, bool appear);
// The direct chooser's linear moves: a quarter of the page.
zowx::geom::CPointF GetLinearMoveOffset(int buttonId, const CMainView& view);
void ApplyLinearMove(CMainView& view, const zowx::geom::CPointF& offset, const CZoObjTypes::CZoObjPtr& target);
// True when every selected timeline owner is a text item (and for none).
bool AreAllSelectedTextItems(const CMainView& view);
