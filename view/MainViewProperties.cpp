// The view's side of the property pane: the targets of a flag change, the
// page kind marker, colour changes from the pane's pickers, and committing
// pending edits.
#include "view/MainView.h"
#include "view/ArrangeRules.h"

#include "view/Painters.h"
#include "view/PropertyGlue.h"
#include "view/SelectionQueries.h"
#include "view/ViewControls.h"
#include "view/ViewFrame.h"
#include "commands/ItemChangeCommands.h"
#include "foundation/base/ScreenAndColour.h"
#include "foundation/widgets/ControlsColourButton.h"
#include "model/document/ZoFolderRows.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoColor.h"
#include "model/items/ZoItemClasses.h"

// Carries changes between the property pane and the selected objects. A page's kind is written
// straight to the page, whereas a colour change is wrapped in a command and submitted. A flag
// change is only prepared here, by widening the caller's set of targets in place. Pending edits
// stay with the pane, which is asked whether it has some and told to commit them.
void MarkPageKind(const IViewPropertyPane& pane, const CViewSelection& selection)
{
    const auto* owner = dynamic_cast<const IViewPropertyPaneOwner*>(&pane);
    // Unset when the pane offers no such flag; the page then keeps the kind it has.
    const std::optional<bool> padFlag = owner ? owner->GetDrawingPadFlag() : std::nullopt;
    if (!padFlag)
        return;
    ZoObjVector objects;
    GetSelectionObjects(selection, objects, selection.GetLevel());
    if (objects.empty())
        return;
    // Only the first selected object is looked at, and it is left alone unless it is a page.
    if (auto* page = dynamic_cast<CZoPage*>(objects.front().get()))
        page->SetPageKind(*padFlag ? CZoPage::kPageKindDrawingPad : CZoPage::kPageKindFlipAnimation);
}

void CMainView::CollectFlagChangeTargets(ZoObjSet& targets) const
{
    const auto page = GetCurrentPage();
    if (!page)
        return;
    const ZoItemList& items = *page->GetItems();
    // Collected apart from the targets so that the loop does not run over items it has just added.
    // The folder itself stays in the set.
    ZoObjSet added;
    for (const auto& target : targets) {
        const auto* folder = dynamic_cast<const CZoFolderItem*>(target.get());
        if (!folder)
            continue;
        const SFolderRowRange range = GetFolderRowRange(items, *folder);
        if (range.row < 0)
            continue;
        // Bounded by the item count as well: a range of rows 2 to 5 on a page of four items adds
        // rows 2 and 3.
        for (int row = range.row; row <= range.lastRow && row < static_cast<int>(items.size()); ++row)
            added.insert(items[static_cast<std::size_t>(row)]);
    }
    targets.insert(added.begin(), added.end());
}

void CMainView::ChangeSelectedItemsColor(int selector, const SColorPickerValue& value)
{
    const auto page = GetCurrentPage();
    if (!page)
        return;
    ZoObjSet objects;
    GetSelectionObjectSet(m_selection, objects, NSelectionLevel::kRows);
    if (objects.empty())
        return;
    // A picker value that yields no colour object submits nothing.
    const auto colour = CreateColorObject(value);
    if (!colour)
        return;
    SubmitCommand(new NZoCommand::CChangeColor(GetZoDocument(), page, objects, colour, selector));
}

void CMainView::OnCommitProperties(wxCommandEvent&)
{
    if (IViewPropertyPane* pane = m_viewFrame ? m_viewFrame->GetPropertyPane() : nullptr)
        pane->CommitAllControls();
}

void CMainView::OnUpdateCommitProperties(wxUpdateUIEvent& event)
{
    // Without a frame or a pane the command is disabled.
    const IViewPropertyPane* pane = m_viewFrame ? m_viewFrame->GetPropertyPane() : nullptr;
    event.Enable(pane && pane->HasModifiedControl());
}
