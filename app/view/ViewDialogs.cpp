#include "app/view/ViewDialogs.h"

#include "foundation/widgets/Controls.h"

#include <wx/filedlg.h>
#include <wx/utils.h>

namespace
{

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
    CFramesDisabler disabler;
    wxFileDialog dialog(parent, title, wxEmptyString, wxEmptyString, wildcard, style);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

wxArrayString CViewDialogs::ChooseFiles(wxWindow* parent, const wxString& title, const wxString& wildcard)
{
    CFramesDisabler disabler;
    wxFileDialog dialog(parent, title, wxEmptyString, wxEmptyString, wildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    wxArrayString paths;
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetPaths(paths);
    return paths;
}

CViewDialogs& GetViewDialogs()
{
    return *Installed();
}

std::unique_ptr<CViewDialogs> SetViewDialogs(std::unique_ptr<CViewDialogs> dialogs)
{
    std::unique_ptr<CViewDialogs> previous = std::move(Installed());
    Installed() = dialogs ? std::move(dialogs) : std::make_unique<CViewDialogs>();
    return previous;
}
