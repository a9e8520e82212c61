#pragma once
// The one place through which the view asks the user anything: message
// boxes, questions, file choosers and the editing dialogs. The defaults are
// plain wx dialogs; tests put a scripted replacement in, and the dialogs of
// the editing commands take the program's own dialogs as they come.
#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>

class wxWindow;

class CViewDialogs
{
public:
    virtual ~CViewDialogs() = default;

    // The system beep that goes with a refused command.
    virtual void Beep();
    // A modal message box captioned with the program's name; answers
    // wxOK, wxYES, wxNO or wxCANCEL.
    virtual int ShowMessage(const wxString& text, long style);
    // A file to open (or, with wxFD_SAVE in style, to write); empty when
    // the user cancelled.
    virtual wxString ChooseFile(wxWindow* parent, const wxString& title, const wxString& wildcard, long style);
    // Several files to open; empty when the user cancelled.
    virtual wxArrayString ChooseFiles(wxWindow* parent, const wxString& title, const wxString& wildcard);
};

// The dialogs used by views made from now on; the program's defaults until
// replaced. Never null.
CViewDialogs& GetViewDialogs();
// Installs a replacement (null restores the defaults); answers the previous one.
std::unique_ptr<CViewDialogs> SetViewDialogs(std::unique_ptr<CViewDialogs> dialogs);
