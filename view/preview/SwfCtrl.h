// The control that plays a movie in the preview window and the About box:
// the program's player, with every address a movie opens kept out of the
// window (web addresses go to the browser, anything else is refused).
#pragma once

#include "platform/player/PlayerControl.h"

class wxWebViewEvent;

class CSwfCtrl : public NPlayer::CPlayerControl
{
public:
    CSwfCtrl() = default;

    bool Create(wxWindow* parent, const wxSize& size, const wxString& name);
    virtual bool LoadMovie(const wxString& path);

    // Whether an address a movie asked for goes to the browser.
    static bool IsBrowserAddress(const wxString& url);

private:
    void OnNavigating(wxWebViewEvent& event);
    void OnNewWindow(wxWebViewEvent& event);
    // Opens a web address in the browser; true when the address was the
    // player's own (which the web view may load).
    bool Divert(const wxString& url);

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CSwfCtrl);
};
