#include "view/preview/SwfCtrl.h"

#include "view/document/Opener.h"
#include "platform/player/PlayerScheme.h"

#include <wx/uri.h>
#include <wx/webview.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSwfCtrl, NPlayer::CPlayerControl);

bool CSwfCtrl::Create(wxWindow* parent, const wxSize& size, const wxString& name)
{
    if (!CPlayerControl::Create(parent, size, name))
        return false;
    // Bound after the player's own handler; either way every address that
    // is not the player's is vetoed.
    GetWebView()->Bind(wxEVT_WEBVIEW_NAVIGATING, &CSwfCtrl::OnNavigating, this);
    GetWebView()->Bind(wxEVT_WEBVIEW_NEWWINDOW, &CSwfCtrl::OnNewWindow, this);
    return true;
}

bool CSwfCtrl::LoadMovie(const wxString& path)
{
    return CPlayerControl::LoadMovie(path);
}

bool CSwfCtrl::IsBrowserAddress(const wxString& url)
{
    const wxString scheme = wxURI(url).GetScheme().Lower();
    return scheme == "http" || scheme == "https";
}

bool CSwfCtrl::Divert(const wxString& url)
{
    if (url.StartsWith(NPlayer::kAppBase) || url == wxWebViewDefaultURLStr)
        return true;
    if (IsBrowserAddress(url))
        GetOpener().OpenUrl(url);
    return false;
}

void CSwfCtrl::OnNavigating(wxWebViewEvent& event)
{
    if (!Divert(event.GetURL()))
        event.Veto();
    else
        event.Skip();
}

void CSwfCtrl::OnNewWindow(wxWebViewEvent& event)
{
    // No window is ever opened; the web view opens none unless asked to.
    Divert(event.GetURL());
}
