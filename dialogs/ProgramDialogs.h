#pragma once
// The program's own editing dialogs behind the view's dialog seam. The view
// answers every question as a cancelled dialog until the shell installs
// these at start-up; tests install them, or a scripted replacement, the same
// way. Each group of dialogs defines its overrides in a file of its own.
#include "view/document/ShellDialogs.h"
#include "view/ViewDialogs.h"

// One line for each override, so that each group's lines merge on their own.
// clang-format off
class CProgramDialogs : public CViewDialogs
{
public:
    // ---- Text and variable-text items, the kinds to add, new library objects (ProgramTextDialogs.cpp)
    std::shared_ptr<CZoTextItem> RunNewTextDialog(wxWindow* parent) override;
    std::shared_ptr<CZoDynamicTextItem> RunNewVariableTextDialog(wxWindow* parent, int kind) override;
    std::shared_ptr<CZoTextItem> EditTextItem(wxWindow* parent, const std::shared_ptr<CZoTextItem>& item) override;
    std::shared_ptr<CZoDynamicTextItem> EditDynamicTextItem(wxWindow* parent, const std::shared_ptr<CZoDynamicTextItem>& item) override;
    std::optional<int> ChooseItemKindToAdd(wxWindow* parent) override;
    std::optional<int> ChooseLibraryObjectKind(wxWindow* parent) override;
    bool RunNewLibraryObjectDialog(wxWindow* parent, SNewLibraryObject& values) override;
    // ---- Animations (AnimationFlow.cpp)
    void RunAnimationWizard(wxWindow* parent, CMainView& view) override;
    void RunAnimationExchange(wxWindow* parent, CMainView& view) override;
    // ---- Script actions and variables (ProgramScriptDialogs.cpp)
    std::unique_ptr<NZoCommand::IPageModifier> EditPageActions(wxWindow* parent, const std::shared_ptr<CZoPageOwner>& owner, const std::shared_ptr<CZoPage>& page) override;
    std::unique_ptr<NZoCommand::IItemModifier> EditItemActions(wxWindow* parent, const std::shared_ptr<CZoPageOwner>& owner, const std::vector<std::shared_ptr<CZoObj>>& items) override;
    bool EditVariables(wxWindow* parent, std::vector<SVariableRecord>& records) override;
    // ---- Logging in to the sharing service and its upload pages (ProgramUploadDialogs.cpp)
    void RunUpload(const wxString& fileName, wxWindow* parent) override;
};
// clang-format on

// The document's questions that take the program's dialogs.
class CProgramShellDialogs : public CShellDialogs
{
public:
    // ---- The movie's page size (ProgramShellDialogs.cpp)
    std::optional<wxSize> ChooseMovieSize(wxWindow* parent, CZoFlashDocument& document) override;
};

// Installs the program's dialogs as the view's dialogs and the document's,
// and the colour popups of the colour picker buttons.
void InstallProgramDialogs();
