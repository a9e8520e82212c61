/*
 * Wraps a WebKit view in a panel that shows HTML handed to it as text. Create must succeed before
 * ShowPage can display anything. Navigation away from the page is stopped, and both followed links
 * and requests for new windows go to the opener when CSwfCtrl accepts the address.
 */
#include "view/preview/IECtrl.h"

#include "view/document/Opener.h"
#include "view/preview/SwfCtrl.h"

#include <wx/sizer.h>
#include <wx/webview.h>

wxIMPLEMENT_DYNAMIC_CLASS(CIECtrl, wxPanel);

namespace
{

// The address the page is shown under; it names nothing that can be loaded.
const char kPageAddress[] = "about:blank";

}  // namespace

bool CIECtrl::Create(wxWindow* parent, const wxSize& size, const wxString& name)
{
    // Checked before the panel is made, so a missing backend leaves no window behind.
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendWebKit))
        return false;
    if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, size, wxBORDER_NONE, name))
        return false;
    SetMinSize(size);
    m_web = wxWebView::New(wxWebViewBackendWebKit);
    if (!m_web->Create(this, wxID_ANY, kPageAddress, wxDefaultPosition, size)) {
        // Clearing the pointer after the delete lets ShowPage answer false instead of using a dead
        // view.
        delete m_web;
        m_web = nullptr;
        return false;
    }
    m_web->EnableContextMenu(false);
    m_web->Bind(wxEVT_WEBVIEW_NAVIGATING, &CIECtrl::OnNavigating, this);
    m_web->Bind(wxEVT_WEBVIEW_NEWWINDOW, &CIECtrl::OnNewWindow, this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_web, 1, wxEXPAND);
    SetSizer(sizer);
    return true;
}

bool CIECtrl::ShowPage(const wxString& html)
{
    if (!m_web)
        return false;
    m_web->SetPage(html, kPageAddress);
    return true;
}

void CIECtrl::OnNavigating(wxWebViewEvent& event)
{
    const wxString url = event.GetURL();
    if (url == kPageAddress || url.StartsWith("data:"))
        return;  // the page itself
    // The veto comes before the address is judged, so one that is not for the browser leads
    // nowhere.
    event.Veto();
    if (CSwfCtrl::IsBrowserAddress(url))
        GetOpener().OpenUrl(url);
}

void CIECtrl::OnNewWindow(wxWebViewEvent& event)
{
    // No window is opened here; web addresses go to the browser.
    if (CSwfCtrl::IsBrowserAddress(event.GetURL()))
        GetOpener().OpenUrl(event.GetURL());
}
