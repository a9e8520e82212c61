#pragma once
// The steps of a modal script that drive the animation type wizard and the
// chooser with real clicks: a group of the wizard, a cell, then OK.
#include "modal_script.h"

#include "dialogs/AnimationCatalog.h"
#include "dialogs/AnimationDialog.h"
#include "dialogs/AnimationWizards.h"

namespace animation_steps
{

// The catalog's straight move from left to right.
constexpr int kMoveLeftToRight = 0x8001;

// Clicks the type wizard's group button.
inline modal_script::CModalScript::Step ClickGroup(int group)
{
    return [group](wxDialog& dialog) {
        return dynamic_cast<CAniWiz0Dlg*>(&dialog) && modal_script::ClickAt(dialog.FindWindow(group));
    };
}

inline CAnimationButton* FindCell(CAnimationDialog& dialog, int animationId)
{
    auto* selector = dynamic_cast<CAnimationSelectorControl*>(dialog.GetSelectorWindow());
    if (!selector || !selector->IsFilled())
        return nullptr;
    for (CAnimationButton* cell : selector->GetCells())
        if (cell->GetEntry()->id == animationId)
            return cell;
    return nullptr;
}

// The middle of the cell in the grid window's own coordinates.
inline wxPoint CentreInGrid(CAnimationDialog& dialog, const CAnimationButton& cell)
{
    const wxRect rect = cell.GetRect();
    return dialog.GetSelectorWindow()->ScreenToClient(cell.ClientToScreen(wxPoint(rect.width / 2, rect.height / 2)));
}

// Clicks the cell of the entry once the cells are there.
inline modal_script::CModalScript::Step ClickCell(int animationId)
{
    return [animationId](wxDialog& dialog) {
        auto* chooser = dynamic_cast<CAnimationDialog*>(&dialog);
        CAnimationButton* cell = chooser ? FindCell(*chooser, animationId) : nullptr;
        return cell && modal_script::ClickAt(chooser->GetSelectorWindow(), CentreInGrid(*chooser, *cell));
    };
}

// Clicks OK once the entry is chosen.
inline modal_script::CModalScript::Step ConfirmEntry(int animationId)
{
    return [animationId](wxDialog& dialog) {
        auto* chooser = dynamic_cast<CAnimationDialog*>(&dialog);
        if (!chooser || !chooser->GetEntry() || chooser->GetEntry()->id != animationId)
            return false;
        return modal_script::ClickAt(chooser->FindWindow(wxID_OK));
    };
}

}  // namespace animation_steps
