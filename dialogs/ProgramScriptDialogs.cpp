// The program's script-action and variable dialogs behind the view's seams.
#include "dialogs/ProgramDialogs.h"
#include "dialogs/ScriptListDialog.h"
#include "dialogs/VariableDialog.h"
#include "model/document/ZoPage.h"

std::unique_ptr<NZoCommand::IPageModifier> CProgramDialogs::EditPageActions(wxWindow* parent,
                                                                            const std::shared_ptr<CZoPageOwner>& owner,
                                                                            const std::shared_ptr<CZoPage>& page)
{
    // The page is the sole target and goes in unfiltered. Cancel gives null; otherwise the caller
    // receives a modifier, and the page's own list is still unchanged.
    auto dialog = std::make_shared<CDlgEditScriptSetting_Page>();
    return RunScriptListDialog(parent, *dialog, owner, {page});
}

std::unique_ptr<NZoCommand::IItemModifier>
CProgramDialogs::EditItemActions(wxWindow* parent, const std::shared_ptr<CZoPageOwner>& owner,
                                 const std::vector<std::shared_ptr<CZoObj>>& items)
{
    // ScriptTargetsOf may leave fewer targets than items, or none. With none the dialog still
    // opens, on an empty list, and even OK then gives null.
    auto dialog = std::make_shared<CDlgEditScriptSetting_Item>();
    return RunScriptListDialog(parent, *dialog, owner, ScriptTargetsOf(items));
}

bool CProgramDialogs::EditVariables(wxWindow* parent, std::vector<SVariableRecord>& records)
{
    return RunVariableDialog(parent, records);
}
