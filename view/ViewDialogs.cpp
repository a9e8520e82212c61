/*
 * Keeps one replaceable dialogs object for the process and supplies its default behaviour.
 * GetViewDialogs and SetViewDialogs both reach it through Installed. Messages and file choosers
 * run real modal dialogs, while the editing methods here return at once and leave their arguments
 * untouched.
 */
#include "view/ViewDialogs.h"

#include "commands/ReplaceCommands.h"
#include "foundation/widgets/Controls.h"

#include <wx/choicdlg.h>

#include <wx/filedlg.h>
#include <wx/utils.h>

namespace
{

// Answers the owning pointer itself by reference, so SetViewDialogs can swap its content. The
// default object is built on the first call, which makes the order of static initialisation
// irrelevant.
std::unique_ptr<CViewDialogs>& Installed()
{
    static std::unique_ptr<CViewDialogs> dialogs = std::make_unique<CViewDialogs>();
    return dialogs;
}

}  // namespace

void CViewDialogs::Beep()
{
    wxBell();
}

int CViewDialogs::ShowMessage(const wxString& text, long style)
{
    return zowx::ShowMessage(text, static_cast<int>(style));
}

wxString CViewDialogs::ChooseFile(wxWindow* parent, const wxString& title, const wxString& wildcard, long style)
{
    // Declared before the dialog, so it is destroyed after it and spans the whole modal run.
    CFramesDisabler disabler;
    wxFileDialog dialog(parent, title, wxEmptyString, wxEmptyString, wildcard, style);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

wxArrayString CViewDialogs::ChooseFiles(wxWindow* parent, const wxString& title, const wxString& wildcard)
{
    CFramesDisabler disabler;
    wxFileDialog dialog(parent, title, wxEmptyString, wxEmptyString, wildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    // Filled only on OK, so a cancelled dialog answers an empty array.
    wxArrayString paths;
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetPaths(paths);
    return paths;
}

// The program's dialogs of these kinds come with the dialogs' own library;
// until they are installed here each answers as if the user cancelled.
bool CViewDialogs::RunNewLibraryObjectDialog(wxWindow*, SNewLibraryObject&)
{
    return false;
}

std::optional<int> CViewDialogs::ChooseLibraryObjectKind(wxWindow*)
{
    return std::nullopt;
}

// The reference does not own the object. After SetViewDialogs it stays valid only while the caller
// keeps the pointer that call returned.
CViewDialogs& GetViewDialogs()
{
    return *Installed();
}

std::unique_ptr<CViewDialogs> SetViewDialogs(std::unique_ptr<CViewDialogs> dialogs)
{
    // Taken out first, because assigning over the slot would destroy the old object. The slot is
    // null until the next statement, so nothing may call GetViewDialogs between the two.
    std::unique_ptr<CViewDialogs> previous = std::move(Installed());
    // Null becomes a new default object, which lets GetViewDialogs dereference without a check.
    Installed() = dialogs ? std::move(dialogs) : std::make_unique<CViewDialogs>();
    return previous;
}

// The program's dialogs of these kinds come with the dialogs' own library;
// until they are installed here each answers as if the user cancelled.
void CViewDialogs::RunAnimationWizard(wxWindow*, CMainView&) {}

void CViewDialogs::RunAnimationExchange(wxWindow*, CMainView&) {}

std::unique_ptr<NZoCommand::IPageModifier> CViewDialogs::EditPageActions(wxWindow*,
                                                                         const std::shared_ptr<CZoPageOwner>&,
                                                                         const std::shared_ptr<CZoPage>&)
{
    return nullptr;
}

std::unique_ptr<NZoCommand::IItemModifier> CViewDialogs::EditItemActions(wxWindow*,
                                                                         const std::shared_ptr<CZoPageOwner>&,
                                                                         const std::vector<std::shared_ptr<CZoObj>>&)
{
    return nullptr;
}

bool CViewDialogs::EditVariables(wxWindow*, std::vector<SVariableRecord>&)
{
    return false;
}

std::shared_ptr<CZoTextItem> CViewDialogs::EditTextItem(wxWindow*, const std::shared_ptr<CZoTextItem>&)
{
    return nullptr;
}

std::shared_ptr<CZoDynamicTextItem> CViewDialogs::EditDynamicTextItem(wxWindow*,
                                                                      const std::shared_ptr<CZoDynamicTextItem>&)
{
    return nullptr;
}

void CViewDialogs::RunUpload(const wxString&, wxWindow*) {}
