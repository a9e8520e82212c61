// Helpers of the tests that drive dialogs with real key presses: pumping
// the toolkit until a condition holds, and moving the keyboard focus.
#pragma once

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <functional>

namespace dialogtest
{

// Lets the toolkit deliver what was sent until the condition holds or the
// time is up; whether it holds.
inline bool PumpUntil(const std::function<bool()>& done, int limitMs = 2000)
{
    for (int waited = 0; waited < limitMs; waited += 5) {
        wxTheApp->Yield(true);
        if (done())
            return true;
        wxMilliSleep(5);
    }
    return done();
}

// Gives the window the keyboard focus and waits until it (or a part of it,
// as the entry of a spin field) has it.
inline void FocusOn(wxWindow* window)
{
    window->SetFocus();
    PumpUntil([window] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == window || window->IsDescendant(focus));
    });
}

}  // namespace dialogtest
