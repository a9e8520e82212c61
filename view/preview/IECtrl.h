// A small browser control for pages the program makes itself: the page is
// shown from memory, web links open in the desktop's browser (through the
// program's opener) and the control itself never leaves its page.
#pragma once

#include <wx/panel.h>

class wxWebView;
class wxWebViewEvent;

class CIECtrl : public wxPanel
{
public:
    CIECtrl() = default;

    // False when the web view cannot be made.
    bool Create(wxWindow* parent, const wxSize& size, const wxString& name);
    // Shows the page (UTF-8 text made by the program); false without a view.
    virtual bool ShowPage(const wxString& html);

    wxWebView* GetWebView() const { return m_web; }

private:
    void OnNavigating(wxWebViewEvent& event);
    void OnNewWindow(wxWebViewEvent& event);

    wxWebView* m_web = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CIECtrl);
};
