// The dialog shown at start-up while the player cannot run: a page that
// says so, with a link to the player's download page. OK asks for another
// try, anything else gives up.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

class CIECtrl;

class CInstallFlashDialog : public wxDialog
{
public:
    explicit CInstallFlashDialog(const wxString& name = "dialog");

    // The page: the eight fragments in order, nothing between them.
    static wxString MakePage();
    CIECtrl* GetBrowser() const { return m_browser; }

private:
    CIECtrl* m_browser = nullptr;
};

// Runs the dialog modally; returns wxID_OK or wxID_CANCEL.
int RunInstallPlayerDialog();
