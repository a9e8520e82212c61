#pragma once
// The program's own editing dialogs behind the view's dialog seam. The view
// answers every question as a cancelled dialog until the shell installs
// these at start-up; tests install them, or a scripted replacement, the same
// way. Each group of dialogs defines its overrides in a file of its own.
#include "app/view/ViewDialogs.h"

class CProgramDialogs : public CViewDialogs
{
public:
    // Script actions and variables (ProgramScriptDialogs.cpp).
    std::unique_ptr<NZoCommand::IPageModifier> EditPageActions(wxWindow* parent,
                                                               const std::shared_ptr<CZoPageOwner>& owner,
                                                               const std::shared_ptr<CZoPage>& page) override;
    std::unique_ptr<NZoCommand::IItemModifier> EditItemActions(wxWindow* parent,
                                                               const std::shared_ptr<CZoPageOwner>& owner,
                                                               const std::vector<std::shared_ptr<CZoObj>>& items) override;
    bool EditVariables(wxWindow* parent, std::vector<SVariableRecord>& records) override;
};

// Installs the program's dialogs as the view's dialogs (and the document's,
// where it asks through its own seam).
void InstallProgramDialogs();
