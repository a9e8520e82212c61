/*
 * Holds the one set of dialogs in use and supplies the default answer to each question.
 * GetShellDialogs creates a plain CShellDialogs whenever the slot is empty, at first use or after
 * null was installed, and SetShellDialogs swaps what the slot holds.
 */
#include "view/document/ShellDialogs.h"

#include "view/document/MovieSize.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/SpinCtrl.h"
#include "model/document/ZoDocRoot.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr wxChar kFileDialogName[] = wxT("filedlg");

std::unique_ptr<CShellDialogs>& Installed()
{
    static std::unique_ptr<CShellDialogs> dialogs;
    return dialogs;
}

} // namespace

int CShellDialogs::ShowMessage(const wxString& text, long style)
{
    return zowx::ShowMessage(text, static_cast<int>(style));
}

wxString CShellDialogs::ChooseFile(const SFileDialogRequest& request)
{
    wxFileDialog dialog(request.parent, request.message, request.folder, request.file, request.wildcard, request.style,
                        wxDefaultPosition, wxDefaultSize, kFileDialogName);
    // Cancelling gives an empty string, so callers have to test for it before using the answer as
    // a path.
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

// The movie-size dialog comes with the dialogs' library; until the program
// installs it, the question answers as if the user cancelled.
std::optional<wxSize> CShellDialogs::ChooseMovieSize(wxWindow*, CZoFlashDocument&)
{
    return std::nullopt;
}

CShellDialogs& GetShellDialogs()
{
    auto& dialogs = Installed();
    if (!dialogs)
        dialogs = std::make_unique<CShellDialogs>();
    return *dialogs;
}

std::unique_ptr<CShellDialogs> SetShellDialogs(std::unique_ptr<CShellDialogs> dialogs)
{
    // Ownership passes to the caller, so a reference from an earlier GetShellDialogs stays valid
    // only while the answered pointer is kept. The answer is null when the slot was still empty.
    std::unique_ptr<CShellDialogs> previous = std::move(Installed());
    Installed() = std::move(dialogs);
    return previous;
}
