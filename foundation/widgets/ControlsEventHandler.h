// An event handler that lives exactly as long as the window it is pushed
// onto: when the window is destroyed the handler takes itself off the
// window's handler chain and is deleted at the next idle time, so its
// creator never has to keep track of it.
#pragma once

#include <wx/event.h>

class wxWindow;

namespace zowx {

class CAutoDeleteEventHandler : public wxEvtHandler
{
public:
    CAutoDeleteEventHandler();

    // Told just before the handler leaves the dying window's chain.
    virtual void OnBeforeDetach(wxWindow* window);

private:
    void OnWindowDestroy(wxWindowDestroyEvent& event);

    bool m_detached = false;
};

} // namespace zowx
