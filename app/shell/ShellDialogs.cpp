/*
 * Supplies the shell's message box, file chooser and page size dialog through one replaceable
 * object. Callers fetch it with GetShellDialogs, which creates the standard implementation on
 * first use, and SetShellDialogs swaps in another. Both work on the single pointer held by
 * Installed.
 */
#include "app/shell/ShellDialogs.h"

#include "app/shell/MovieSize.h"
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
constexpr int kSizeFieldMin = 1;
constexpr int kSizeFieldMax = 2880;

std::unique_ptr<CShellDialogs>& Installed()
{
    // A function-local static is built on the first call, so the pointer is ready even for a
    // caller that runs during static initialisation.
    static std::unique_ptr<CShellDialogs> dialogs;
    return dialogs;
}

// Adds two cells, label then field, which make one row of the two-column grid; the order of calls
// is thus the order of rows. The parent window owns both controls.
zowx::CZoSpinCtrl* AddSizeField(wxWindow* parent, wxSizer* grid, const wxString& label, int value)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* field = new zowx::CZoSpinCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                  kSizeFieldMin, kSizeFieldMax, value);
    grid->Add(field, 0, wxEXPAND);
    return field;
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
    // Cancelling gives an empty string, so callers test for that instead of a separate result
    // code.
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

// Reads the current size from the document but does not write it back: the caller gets the chosen
// size, or nullopt on cancel, and applies it. OK returns a size even when neither field was
// changed.
std::optional<wxSize> CShellDialogs::ChooseMovieSize(wxWindow* parent, CZoFlashDocument& document)
{
    // The page size in two fields; the movie-size dialog of the editing
    // dialogs replaces this one when it exists.
    const auto root = document.GetDocRoot();
    wxDialog dialog(parent, wxID_ANY, UiStrings::kTitlePageSize);
    auto* grid = new wxFlexGridSizer(2, wxSize(6, 6));
    zowx::CZoSpinCtrl* width = AddSizeField(&dialog, grid, UiStrings::kLabelPageWidth, root->GetInt(NPropId::kPageWidth));
    zowx::CZoSpinCtrl* height = AddSizeField(&dialog, grid, UiStrings::kLabelPageHeight, root->GetInt(NPropId::kPageHeight));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxALL, 10);
    column->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    dialog.SetSizerAndFit(column);
    dialog.Centre();
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    // The fields are children of the local dialog and die with it, so their values are read before
    // the function returns.
    return wxSize(GetSizeFieldValue(width), GetSizeFieldValue(height));
}

CShellDialogs& GetShellDialogs()
{
    auto& dialogs = Installed();
    if (!dialogs)
        dialogs = std::make_unique<CShellDialogs>();
    return *dialogs;
}

// Hands the previous object to the caller, null if none existed yet. Installing null makes the
// next GetShellDialogs create the standard one, so passing the returned pointer back restores
// either state. A reference obtained earlier stays valid only as long as the returned object is
// kept.
std::unique_ptr<CShellDialogs> SetShellDialogs(std::unique_ptr<CShellDialogs> dialogs)
{
    std::unique_ptr<CShellDialogs> previous = std::move(Installed());
    Installed() = std::move(dialogs);
    return previous;
}
