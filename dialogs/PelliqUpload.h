#pragma once
// Logging in to the sharing service Pelliq and showing its upload pages.
//
// The program transfers no file itself: it asks for the user's ID and
// password, optionally remembers them (the ID in the configuration, the
// password only in the keyring), and opens a window with an embedded browser
// that posts the login to the service; the service's own pages do the rest.
//
// The credentials travel only in the body of an HTTPS POST: the browser is
// given a small page holding a form whose hidden fields carry the values
// (HTML-escaped) and which submits itself, so the browser sends them
// application/x-www-form-urlencoded, never in an address.
#include "view/preview/IECtrl.h"

#include <wx/dialog.h>
#include <wx/string.h>

#include <functional>

class wxWebViewEvent;
namespace zowx
{
class IPasswordStore;
struct SRememberedLogin;
}  // namespace zowx

// The service's name: the login dialog's caption and the keyring's service.
extern const wxString kSharingServiceName;
// The "/Preferences" key that may name another address of the service, and
// the address used without it (a reserved name: the real service is not
// reachable from here).
extern const wxString kSharingServiceAddressKey;
extern const wxString kDefaultSharingServiceAddress;
// The login page's path and query, and the sign-up page's path.
extern const wxString kSharingLoginPath;
extern const wxString kSharingSignUpPath;
// The form fields of the login.
extern const wxString kSharingLoginIdField;
extern const wxString kSharingLoginPasswordField;

// The service's address as the settings give it (the default without one).
wxString ReadSharingServiceAddress();

// An https address with a host and nothing after the path, trailing "/"
// dropped, into cleaned; false with the message to show otherwise.
bool CheckSharingServiceAddress(const wxString& address, wxString& cleaned, wxString& message);

// The page that posts the ID and password to the login address as soon as
// it is loaded.
wxString BuildLoginPostPage(const wxString& loginAddress, const wxString& id, const wxString& password);

// What the flow uses from outside, so that tests can stand in for it.
struct SSharingServices
{
    zowx::IPasswordStore& store;
    // Shows a failure to the user.
    std::function<void(const wxString& message)> tell;
};

// The embedded browser: the program's page control, except that it follows
// https addresses (and nothing else), opens new windows' https pages in the
// default browser, keeps no history, and reports failed loads other than
// cancelled ones, telling apart those refused for the server's certificate.
class CWebCtrl : public CIECtrl
{
public:
    CWebCtrl() = default;

    // False when the web view cannot be made.
    bool Create(wxWindow* parent, const wxSize& size, const wxString& name);

    using LoadFailedHandler = std::function<void(const wxString& url, bool certificate, const wxString& why)>;
    void SetLoadFailedHandler(LoadFailedHandler handler) { m_loadFailed = std::move(handler); }
    // Called by the toolkit when a load stops for the certificate.
    void NoteCertificateRefused() { m_certificateRefused = true; }

private:
    void OnNavigating(wxWebViewEvent& event);
    void OnNewWindow(wxWebViewEvent& event);
    void OnError(wxWebViewEvent& event);

    LoadFailedHandler m_loadFailed;
    bool m_certificateRefused = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CWebCtrl);
};

// The login dialog: ID, password, "Remember me?" and the sign-up button.
class CPelliqLoginDialog : public wxDialog
{
public:
    enum
    {
        ID_USER_ID = 1000,
        ID_PASSWORD = 1001,
        ID_REMEMBER = 1002,
        ID_CREATE_ACCOUNT = 1003,
    };

    // serviceAddress: the checked address, for the sign-up page.
    CPelliqLoginDialog(wxWindow* parent, const wxString& serviceAddress);

    // Fills the fields before the dialog is shown.
    void SetLogin(const wxString& id, const wxString& password, bool remember);
    const wxString& GetId() const { return m_id; }
    const wxString& GetPassword() const { return m_password; }
    bool GetRemember() const { return m_remember; }

private:
    void BuildContent();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCreateAccount(wxCommandEvent& event);
    void OnUpdateOk(wxUpdateUIEvent& event);
    wxString FieldText(int id) const;

    wxString m_serviceAddress;
    wxString m_id;
    wxString m_password;
    bool m_remember = false;

    wxDECLARE_EVENT_TABLE();
};

// The browser window that logs in and then shows the service's pages.
class CPelliqDialog : public wxDialog
{
public:
    CPelliqDialog() = default;
    ~CPelliqDialog() override;

    // serviceAddress: the checked address.
    void SetLogin(const wxString& serviceAddress, const wxString& id, const wxString& password);
    bool Create(wxWindow* parent, const SSharingServices& services);
    // Creates the dialog over the parent and shows it modally while the
    // other document frames are disabled.
    static int RunModal(wxWindow* parent, CPelliqDialog& dialog, const SSharingServices& services);

    CWebCtrl* GetWebCtrl() const { return m_web; }

private:
    wxSizer* CreateMainSizer();
    void BuildContent(wxSizer* sizer);
    void OnLoadFailed(const wxString& url, bool certificate, const wxString& why);
    // The busy cursor shows from the login's post until the service's first
    // page has loaded or the load failed.
    void BeginPosting();
    void EndPosting();
    void OnLoaded(wxWebViewEvent& event);

    wxString m_serviceAddress;
    wxString m_id;
    wxString m_password;
    CWebCtrl* m_web = nullptr;
    std::function<void(const wxString&)> m_tell;
    bool m_posting = false;
};

// Asks for the login (filled from the remembered one) and, on OK, saves it:
// true with the login, false when cancelled (nothing is written then).
bool AskForSharingLogin(wxWindow* parent, const wxString& serviceAddress, const SSharingServices& services,
                        zowx::SRememberedLogin& login);

// The whole flow over the parent: true when the browser window was shown.
bool RunPelliqUpload(wxWindow* parent, const SSharingServices& services);
// With the desktop's keyring and message boxes.
bool RunPelliqUpload(wxWindow* parent);
