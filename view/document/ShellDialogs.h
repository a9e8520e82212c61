// The one place through which the document asks the user anything: message
// boxes, file choosers and the movie-size dialog. The defaults are plain wx
// dialogs, and the movie size answers as cancelled until the program
// installs its own dialogs; tests put a scripted replacement in.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <optional>

class wxWindow;
class CZoFlashDocument;

// What a file dialog is asked to show.
struct SFileDialogRequest
{
    wxWindow* parent = nullptr;
    wxString message;
    wxString folder;
    wxString file;
    wxString wildcard;
    long style = 0;
};

class CShellDialogs
{
public:
    virtual ~CShellDialogs() = default;

    // A modal message box captioned with the application name; answers
    // wxOK, wxYES, wxNO or wxCANCEL.
    virtual int ShowMessage(const wxString& text, long style);
    // The chosen full path, or empty when the dialog did not end with OK.
    virtual wxString ChooseFile(const SFileDialogRequest& request);
    // The movie size chosen in the movie-size dialog, or nothing when it did
    // not end with OK (always nothing here: the program's dialogs override).
    virtual std::optional<wxSize> ChooseMovieSize(wxWindow* parent, CZoFlashDocument& document);
};

// The dialogs in use; the program's defaults until replaced. Never null.
CShellDialogs& GetShellDialogs();
// Installs a replacement (null restores the defaults); answers the previous one.
std::unique_ptr<CShellDialogs> SetShellDialogs(std::unique_ptr<CShellDialogs> dialogs);
