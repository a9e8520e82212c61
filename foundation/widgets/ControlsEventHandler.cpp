#include "foundation/widgets/ControlsEventHandler.h"

#include <wx/app.h>
#include <wx/window.h>

namespace zowx {

namespace {

bool IsInChainOf(const wxWindow* window, const wxEvtHandler* handler)
{
    for (wxEvtHandler* h = window->GetEventHandler(); h && h != window; h = h->GetNextHandler())
        if (h == handler)
            return true;
    return false;
}

} // namespace

CAutoDeleteEventHandler::CAutoDeleteEventHandler()
{
    Bind(wxEVT_DESTROY, &CAutoDeleteEventHandler::OnWindowDestroy, this);
}

void CAutoDeleteEventHandler::OnBeforeDetach(wxWindow*)
{
}

void CAutoDeleteEventHandler::OnWindowDestroy(wxWindowDestroyEvent& event)
{
    event.Skip();
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    // The destruction of a child window can pass through here too; only the
    // window whose chain holds this handler is left.
    if (!window || m_detached || !IsInChainOf(window, this))
        return;
    OnBeforeDetach(window);
    wxEvtHandler* next = GetNextHandler();
    window->RemoveEventHandler(this);
    m_detached = true;
    // Leaving the chain cut it here: the handlers below this one, the
    // window's own among them, still get the event.
    if (next)
        next->ProcessEventLocally(event);
    if (wxTheApp)
        wxTheApp->ScheduleForDestruction(this);
}

} // namespace zowx
