// Runs the GUI while something else works, with a timer that shows the GUI
// kept going.
#pragma once

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>

// Runs the GUI while busy() holds (at most seconds), then a little longer so
// that queued calls run too. Returns the ticks of a 20 ms timer meanwhile.
inline int RunGuiWhile(const std::function<bool()>& busy, int seconds)
{
    int ticks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
    timer.Start(20);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (busy() && std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return ticks;
}
