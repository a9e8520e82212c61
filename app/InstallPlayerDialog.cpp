#include "app/InstallPlayerDialog.h"

#include "foundation/base/UiStrings.h"

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

int RunInstallPlayerDialog(const wxString& missing)
{
    wxDialog dialog(nullptr, wxID_ANY, UiStrings::kAppTitle, wxDefaultPosition, wxDefaultSize,
                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(&dialog, wxID_ANY, "The player cannot run. Missing:\n" + missing), 0,
               wxALL | wxEXPAND, 12);
    sizer->Add(dialog.CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 6);
    dialog.SetSizerAndFit(sizer);
    dialog.Centre();
    return dialog.ShowModal();
}
