/*
 * Builds a resizable dialog around an embedded browser and reduces its outcome to OK or Cancel.
 * The constructor either lays out the whole dialog or, when the browser cannot be created, stops
 * early with no controls. RunInstallPlayerDialog keeps the dialog on the stack, so it lasts just
 * for the one modal run.
 */
#include "app/InstallPlayerDialog.h"

#include "view/preview/IECtrl.h"
#include "foundation/base/UiStrings.h"

#include <wx/sizer.h>
#include <wx/statline.h>

namespace
{

constexpr int kBrowserWidth = 640;
constexpr int kBrowserHeight = 300;
constexpr int kBrowserBorder = 4;
constexpr int kButtonBorder = 6;

}  // namespace

CInstallFlashDialog::CInstallFlashDialog(const wxString& name)
    : wxDialog(nullptr, wxID_ANY, UiStrings::kAppTitle, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, name)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    // m_browser is set only after Create succeeds, so GetBrowser returns either a created browser
    // or null, and callers must allow for null.
    auto* browser = new CIECtrl;
    if (!browser->Create(this, wxSize(kBrowserWidth, kBrowserHeight), "control")) {
        // Without a browser the dialog stays empty; closing it is Cancel.
        delete browser;
        return;
    }
    m_browser = browser;
    // Shown from memory: no page file is written.
    browser->ShowPage(MakePage());
    // Proportion 1 gives the browser the extra height when the dialog grows; the line and the
    // buttons, with 0, keep theirs.
    sizer->Add(browser, 1, wxEXPAND | wxALL, kBrowserBorder);
    sizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
               wxEXPAND | wxALL, kBrowserBorder);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, kButtonBorder);
    sizer->Fit(this);
    // Makes the fitted size the smallest one the user can drag the dialog to.
    sizer->SetSizeHints(this);
}

wxString CInstallFlashDialog::MakePage()
{
    return UiStrings::kNoPlayerHtmlHead + UiStrings::kNoPlayerHtmlHeading + UiStrings::kNoPlayerHtmlAccessSite +
           UiStrings::kNoPlayerHtmlClickLink + UiStrings::kNoPlayerHtmlInstallLink + UiStrings::kNoPlayerHtmlPressOk +
           UiStrings::kNoPlayerHtmlContact + UiStrings::kNoPlayerHtmlEnd;
}

int RunInstallPlayerDialog()
{
    CInstallFlashDialog dialog;
    dialog.Centre();
    return dialog.ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}
