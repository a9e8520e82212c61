/*
 * Leads the user from the configured address to the service's upload pages. The parent-only
 * RunPelliqUpload supplies a keyring store and a message box to the other overload, which checks
 * the address, asks for the login and then runs the browser window, stopping when the check fails
 * or the user cancels. Both dialogs receive the checked address, not the configured text.
 * BuildLoginPostPage stands apart from that sequence and only turns an address and credentials
 * into HTML.
 */
#include "dialogs/PelliqUpload.h"

#include "foundation/base/Environment.h"
#include "foundation/base/HtmlEscape.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/PasswordStore.h"

#include <wx/confbase.h>

const wxString kSharingServiceName(L"Pelliq");
const wxString kSharingServiceAddressKey(L"SharingServiceAddress");
const wxString kDefaultSharingServiceAddress(L"https://pelliq.example");
const wxString kSharingLoginPath(L"/loginpqv.php?act=process");
const wxString kSharingSignUpPath(L"/user_regist.php");
const wxString kSharingLoginIdField(L"login_userid");
const wxString kSharingLoginPasswordField(L"login_pw");

namespace
{
const wxString kPreferencesGroup(L"/Preferences");
const wxString kRememberKey(L"Remember");
const wxString kSecureScheme(L"https://");
// Characters that have no place in the address of the service.
const wxString kForbiddenAddressCharacters(L" \t\r\n\"'<>\\?#@");

const wxString kMsgAddressNotSecure(
    L"The address of the sharing service \"%s\" is not an https address.\n"
    L"The login is only sent over a secure connection; please correct the address in the settings.");
}  // namespace

wxString ReadSharingServiceAddress()
{
    zowx::SScopedConfig scope(kPreferencesGroup);
    return zowx::EnsureConfig()->Read(kSharingServiceAddressKey, kDefaultSharingServiceAddress);
}

bool CheckSharingServiceAddress(const wxString& address, wxString& cleaned, wxString& message)
{
    wxString text = address;
    text.Trim(true).Trim(false);
    while (text.EndsWith(L"/"))
        text.RemoveLast();
    const bool secure = text.Lower().StartsWith(kSecureScheme);
    const wxString rest = secure ? text.Mid(kSecureScheme.length()) : wxString();
    const wxString host = rest.BeforeFirst(L'/');
    bool clean = !host.empty();
    for (const wxUniChar c : rest)
        clean = clean && kForbiddenAddressCharacters.Find(c) == wxNOT_FOUND && c >= 0x20;
    if (!secure || !clean) {
        // Quotes the address as it was given, before trimming; cleaned stays untouched on this
        // path.
        message = wxString::Format(kMsgAddressNotSecure, address);
        return false;
    }
    cleaned = kSecureScheme + rest;
    return true;
}

namespace
{
wxString HiddenField(const wxString& name, const wxString& value)
{
    return L"<input type=\"hidden\" name=\"" + zowx::EscapeHtml(name) + L"\" value=\"" + zowx::EscapeHtml(value) +
           L"\">\n";
}
}  // namespace

wxString BuildLoginPostPage(const wxString& loginAddress, const wxString& id, const wxString& password)
{
    // Inserted values are escaped, since a quote in a password would otherwise end the attribute
    // early and cut the value short. The script submits forms[0], so the login form has to stay
    // the first one.
    return L"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + zowx::EscapeHtml(kSharingServiceName) +
           L"</title></head>\n<body onload=\"document.forms[0].submit()\">\n"
           L"<form method=\"post\" enctype=\"application/x-www-form-urlencoded\" accept-charset=\"UTF-8\" action=\"" +
           zowx::EscapeHtml(loginAddress) + L"\">\n" + HiddenField(kSharingLoginIdField, id) +
           HiddenField(kSharingLoginPasswordField, password) + L"</form>\n</body></html>\n";
}

bool AskForSharingLogin(wxWindow* parent, const wxString& serviceAddress, const SSharingServices& services,
                        zowx::SRememberedLogin& login)
{
    zowx::SScopedConfig scope(kPreferencesGroup);
    wxConfigBase& config = *zowx::EnsureConfig();
    // Overwrites the caller's login before the dialog opens, so after a cancel it holds the stored
    // values and not an answer.
    login = zowx::LoadRememberedLogin(config, services.store, kSharingServiceName);
    // Remembering stays off until the user has once chosen it.
    const bool remembered = config.HasEntry(kRememberKey) && login.remember;

    CPelliqLoginDialog dialog(parent, serviceAddress);
    if (remembered)
        dialog.SetLogin(login.id, login.password, true);
    if (dialog.ShowModal() != wxID_OK)
        return false;

    login.id = dialog.GetId();
    login.password = dialog.GetPassword();
    login.remember = dialog.GetRemember();
    // An unavailable keyring only brings a notice: the login just typed still serves this run.
    if (zowx::SaveRememberedLogin(config, services.store, kSharingServiceName, login) ==
        zowx::EPasswordStoreResult::kUnavailable)
        services.tell(zowx::kPasswordNotRememberedNotice);
    return true;
}

bool RunPelliqUpload(wxWindow* parent, const SSharingServices& services)
{
    wxString address;
    wxString message;
    // Checked before the login dialog, so nobody types a password for an address that will be
    // refused.
    if (!CheckSharingServiceAddress(ReadSharingServiceAddress(), address, message)) {
        services.tell(message);
        return false;
    }
    zowx::SRememberedLogin login;
    if (!AskForSharingLogin(parent, address, services, login))
        return false;
    CPelliqDialog browser;
    browser.SetLogin(address, login.id, login.password);
    CPelliqDialog::RunModal(parent, browser, services);
    return true;
}

bool RunPelliqUpload(wxWindow* parent)
{
    // Must outlive services, which holds only a reference to the store.
    const auto store = zowx::CreateSecretServicePasswordStore();
    const SSharingServices services{*store,
                                    [](const wxString& message) { zowx::ShowMessage(message, wxOK | wxICON_ERROR); }};
    return RunPelliqUpload(parent, services);
}
