#include "view/document/Opener.h"
#include "dialogs/PelliqUpload.h"
#include "foundation/base/EmbeddedImages.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/DCGuards.h"

#include <wx/button.h>
#include <wx/utils.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include <glib-object.h>

#include <dlfcn.h>

#include <cstring>

wxIMPLEMENT_DYNAMIC_CLASS(CWebCtrl, CIECtrl);

namespace
{
// The address the page control shows its pages under.
const char kOwnPageAddress[] = "about:blank";
const wxSize kBrowserSize(680, 660);
const wxSize kFieldSize(200, -1);

const wxString
    kLoginIntro(L"Posting to the flash animation sharing site Pelliq\nInput your Pelliq ID and the password.");
const wxString kLoginIdLabel(L"Pelliq ID:");
const wxString kLoginPasswordLabel(L"Password:");
const wxString kLoginRemember(L"Remember me?");
const wxString kLoginAccountHint(L"If you do not have an ID, please click 'Create Account'.\nRegistration is free.");
const wxString kLoginCreateAccount(L"Create Account");
const wxString kLoginNext(L"Next >");
const wxString kBrowserCaption(L"Upload File");

const wxString
    kMsgCertificateRefused(L"The sharing service at %s could not be reached safely: its certificate was not accepted.\n"
                           L"Nothing was sent.");
const wxString kMsgLoadFailed(L"The sharing service at %s could not be reached.\n%s");

bool IsSecureAddress(const wxString& url)
{
    return url.Lower().StartsWith(L"https://");
}

// WebKit's "load-failed-with-tls-errors": the load is still refused (the
// answer FALSE lets "load-failed" follow), only noted as a certificate
// failure, which the toolkit's own error event does not tell apart.
gboolean OnTlsErrors(gpointer, gchar*, gpointer, guint, gpointer control)
{
    static_cast<CWebCtrl*>(control)->NoteCertificateRefused();
    return FALSE;
}
// While it lives, every web view made gets a web context of its own that
// keeps cookies, caches and storage in memory only: the sharing service's
// window writes nothing under the user's home and forgets its login when it
// closes. The toolkit's web view always asks for the default context, which
// keeps all of that on disk, so the context is handed to the web view's
// construction here; WebKit is found in the process (loaded with the
// toolkit's web view), as its headers are not part of the build.
class CPrivateWebViewScope
{
public:
    CPrivateWebViewScope()
    {
        using FGetType = GType (*)();
        using FNewContext = GObject* (*)();
        const auto viewType = reinterpret_cast<FGetType>(dlsym(RTLD_DEFAULT, "webkit_web_view_get_type"));
        const auto newContext = reinterpret_cast<FNewContext>(dlsym(RTLD_DEFAULT, "webkit_web_context_new_ephemeral"));
        if (!viewType || !newContext || s_context)
            return;
        s_context = newContext();
        m_class = G_OBJECT_CLASS(g_type_class_ref(viewType()));
        s_constructor = m_class->constructor;
        m_class->constructor = &ConstructWithContext;
    }
    ~CPrivateWebViewScope()
    {
        if (!m_class)
            return;
        m_class->constructor = s_constructor;
        g_type_class_unref(m_class);
        // The web view holds the context as long as it lives.
        g_object_unref(s_context);
        s_context = nullptr;
    }
    CPrivateWebViewScope(const CPrivateWebViewScope&) = delete;
    CPrivateWebViewScope& operator=(const CPrivateWebViewScope&) = delete;

    // Whether the web views made now are private.
    bool IsPrivate() const { return m_class != nullptr; }

private:
    static GObject* ConstructWithContext(GType type, guint count, GObjectConstructParam* params)
    {
        for (guint i = 0; i < count; ++i)
            if (std::strcmp(params[i].pspec->name, "web-context") == 0 && !g_value_get_object(params[i].value))
                g_value_set_object(params[i].value, s_context);
        return s_constructor(type, count, params);
    }

    GObjectClass* m_class = nullptr;
    static GObject* s_context;
    static GObject* (*s_constructor)(GType, guint, GObjectConstructParam*);
};
GObject* CPrivateWebViewScope::s_context = nullptr;
GObject* (*CPrivateWebViewScope::s_constructor)(GType, guint, GObjectConstructParam*) = nullptr;
}  // namespace

// ---------------------------------------------------------------- browser

bool CWebCtrl::Create(wxWindow* parent, const wxSize& size, const wxString& name)
{
    // The web view is made in the page control's Create.
    const CPrivateWebViewScope privateViews;
    // A web view that would keep the service's data on disk is not made.
    if (!privateViews.IsPrivate() || !CIECtrl::Create(parent, size, name))
        return false;
    // Bound after the page control's own handlers, so these are asked first
    // and the page control's (which follow nothing) never see the events.
    wxWebView* web = GetWebView();
    web->Bind(wxEVT_WEBVIEW_NAVIGATING, &CWebCtrl::OnNavigating, this);
    web->Bind(wxEVT_WEBVIEW_NEWWINDOW, &CWebCtrl::OnNewWindow, this);
    web->Bind(wxEVT_WEBVIEW_ERROR, &CWebCtrl::OnError, this);
    web->EnableHistory(false);
    if (auto* native = static_cast<GObject*>(web->GetNativeBackend()))
        g_signal_connect(native, "load-failed-with-tls-errors", G_CALLBACK(OnTlsErrors), this);
    return true;
}

void CWebCtrl::OnNavigating(wxWebViewEvent& event)
{
    const wxString url = event.GetURL();
    if (url == kOwnPageAddress || IsSecureAddress(url))
        return;
    // Nothing of the service's is ever fetched without TLS.
    event.Veto();
}

void CWebCtrl::OnNewWindow(wxWebViewEvent& event)
{
    if (IsSecureAddress(event.GetURL()))
        GetOpener().OpenUrl(event.GetURL());
}

void CWebCtrl::OnError(wxWebViewEvent& event)
{
    // A load stopped on purpose (a refused address, a new page) is no failure.
    if (event.GetInt() == wxWEBVIEW_NAV_ERR_USER_CANCELLED || !m_loadFailed)
        return;
    const bool certificate = m_certificateRefused || event.GetInt() == wxWEBVIEW_NAV_ERR_CERTIFICATE ||
                             event.GetInt() == wxWEBVIEW_NAV_ERR_SECURITY;
    m_certificateRefused = false;
    m_loadFailed(event.GetURL(), certificate, event.GetString());
}

// ---------------------------------------------------------------- login dialog

wxBEGIN_EVENT_TABLE(CPelliqLoginDialog, wxDialog) EVT_INIT_DIALOG(CPelliqLoginDialog::OnInitDialog)
    EVT_BUTTON(wxID_OK, CPelliqLoginDialog::OnOk)
        EVT_BUTTON(CPelliqLoginDialog::ID_CREATE_ACCOUNT, CPelliqLoginDialog::OnCreateAccount)
            EVT_UPDATE_UI(wxID_OK, CPelliqLoginDialog::OnUpdateOk) wxEND_EVENT_TABLE()

                CPelliqLoginDialog::CPelliqLoginDialog(wxWindow* parent, const wxString& serviceAddress)
    : wxDialog(parent, wxID_ANY, kSharingServiceName, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, L"dialog"),
      m_serviceAddress(serviceAddress)
{
    BuildContent();
}

void CPelliqLoginDialog::BuildContent()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    sizer->AddSpacer(4);
    sizer->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(GetUploadLoginLogo())), 0, wxALIGN_CENTER);
    sizer->AddSpacer(5);
    sizer->Add(new wxStaticText(this, wxID_ANY, kLoginIntro), 0, wxALL, 4);
    sizer->AddSpacer(8);

    auto* labels = new wxBoxSizer(wxVERTICAL);
    labels->Add(new wxStaticText(this, wxID_ANY, kLoginIdLabel), 0, wxALIGN_RIGHT | wxALL, 4);
    labels->AddSpacer(5);
    labels->Add(new wxStaticText(this, wxID_ANY, kLoginPasswordLabel), 0, wxALIGN_RIGHT | wxALL, 4);
    auto* fields = new wxBoxSizer(wxVERTICAL);
    fields->Add(
        new wxTextCtrl(this, ID_USER_ID, wxString(), wxDefaultPosition, kFieldSize, 0, wxDefaultValidator, L"text"));
    fields->AddSpacer(5);
    fields->Add(new wxTextCtrl(this, ID_PASSWORD, wxString(), wxDefaultPosition, kFieldSize, wxTE_PASSWORD,
                               wxDefaultValidator, L"text"));
    fields->AddSpacer(8);
    fields->Add(new wxCheckBox(this, ID_REMEMBER, kLoginRemember, wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, L"check"),
                0, wxALL, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(labels);
    row->AddSpacer(5);
    row->Add(fields);
    sizer->Add(row, 0, wxALIGN_CENTER);
    sizer->AddSpacer(12);

    sizer->Add(new wxStaticText(this, wxID_ANY, kLoginAccountHint), 0, wxALL, 4);
    sizer->Add(new wxButton(this, ID_CREATE_ACCOUNT, kLoginCreateAccount, wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, L"button"),
               0, wxALL, 4);
    sizer->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 4);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 6);
    if (auto* ok = wxDynamicCast(FindWindow(wxID_OK), wxButton))
        ok->SetLabel(kLoginNext);
    sizer->SetSizeHints(this);
    sizer->Fit(this);
}

void CPelliqLoginDialog::SetLogin(const wxString& id, const wxString& password, bool remember)
{
    if (auto* field = wxDynamicCast(FindWindow(ID_USER_ID), wxTextCtrl))
        field->ChangeValue(id);
    if (auto* field = wxDynamicCast(FindWindow(ID_PASSWORD), wxTextCtrl))
        field->ChangeValue(password);
    if (auto* box = wxDynamicCast(FindWindow(ID_REMEMBER), wxCheckBox))
        box->SetValue(remember);
}

void CPelliqLoginDialog::OnInitDialog(wxInitDialogEvent&)
{
    TransferDataToWindow();
    if (wxWindow* field = FindWindow(ID_USER_ID))
        field->SetFocus();
}

wxString CPelliqLoginDialog::FieldText(int id) const
{
    const auto* field = wxDynamicCast(FindWindow(id), wxTextCtrl);
    return field ? field->GetValue() : wxString();
}

void CPelliqLoginDialog::OnOk(wxCommandEvent&)
{
    if (!Validate() || !TransferDataFromWindow())
        return;
    m_id = FieldText(ID_USER_ID);
    m_password = FieldText(ID_PASSWORD);
    const auto* box = wxDynamicCast(FindWindow(ID_REMEMBER), wxCheckBox);
    m_remember = box ? box->GetValue() : true;
    EndModal(wxID_OK);
}

void CPelliqLoginDialog::OnCreateAccount(wxCommandEvent&)
{
    GetOpener().OpenUrl(m_serviceAddress + kSharingSignUpPath);
}

void CPelliqLoginDialog::OnUpdateOk(wxUpdateUIEvent& event)
{
    m_id = FieldText(ID_USER_ID);
    m_password = FieldText(ID_PASSWORD);
    event.Enable(!m_id.empty() && !m_password.empty());
}

// ---------------------------------------------------------------- browser dialog

void CPelliqDialog::SetLogin(const wxString& serviceAddress, const wxString& id, const wxString& password)
{
    m_serviceAddress = serviceAddress;
    m_id = id;
    m_password = password;
}

bool CPelliqDialog::Create(wxWindow* parent, const SSharingServices& services)
{
    m_tell = services.tell;
    if (!wxDialog::Create(parent, wxID_ANY, kBrowserCaption, wxDefaultPosition, kBrowserSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, L"dialog"))
        return false;
    zowx::MakeComposited(this);
    wxSizer* sizer = CreateMainSizer();
    BuildContent(sizer);
    sizer->Fit(this);
    Layout();
    return true;
}

wxSizer* CPelliqDialog::CreateMainSizer()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    return sizer;
}

void CPelliqDialog::BuildContent(wxSizer* sizer)
{
    m_web = new CWebCtrl;
    if (!m_web->Create(this, kBrowserSize, L"panel")) {
        delete m_web;
        m_web = nullptr;
        return;
    }
    m_web->SetLoadFailedHandler(
        [this](const wxString& url, bool certificate, const wxString& why) { OnLoadFailed(url, certificate, why); });
    m_web->GetWebView()->Bind(wxEVT_WEBVIEW_LOADED, &CPelliqDialog::OnLoaded, this);
    BeginPosting();
    m_web->ShowPage(BuildLoginPostPage(m_serviceAddress + kSharingLoginPath, m_id, m_password));
    sizer->Add(new wxStaticLine(this), 0, wxEXPAND);
    sizer->Add(m_web, 1, wxEXPAND);
}

CPelliqDialog::~CPelliqDialog()
{
    EndPosting();
}

void CPelliqDialog::BeginPosting()
{
    if (m_posting)
        return;
    m_posting = true;
    wxBeginBusyCursor();
}

void CPelliqDialog::EndPosting()
{
    if (!m_posting)
        return;
    m_posting = false;
    wxEndBusyCursor();
}

void CPelliqDialog::OnLoaded(wxWebViewEvent& event)
{
    event.Skip();
    // The program's own page, which posts the login, loads first.
    if (IsSecureAddress(event.GetURL()))
        EndPosting();
}

void CPelliqDialog::OnLoadFailed(const wxString& url, bool certificate, const wxString& why)
{
    EndPosting();
    const wxString where = url.empty() ? m_serviceAddress : url;
    if (m_tell)
        m_tell(certificate ? wxString::Format(kMsgCertificateRefused, where)
                           : wxString::Format(kMsgLoadFailed, where, why));
    if (IsModal())
        EndModal(wxID_CANCEL);
}

int CPelliqDialog::RunModal(wxWindow* parent, CPelliqDialog& dialog, const SSharingServices& services)
{
    if (!dialog.Create(parent, services))
        return wxID_CANCEL;
    CFramesDisabler disabler;
    return dialog.ShowModal();
}
