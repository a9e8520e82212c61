#pragma once
// Drives modal dialogs from a timer while the code under test runs them:
// each step is tried on the innermost shown modal dialog, once it has been on
// screen a moment, until it reports itself done; the next step waits for its
// turn. Clicks go through xdotool to the X server, as a user's would. A run
// that outlasts its time cancels the dialog it is stuck on.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace modal_script
{

// The innermost modal dialog on screen, or null.
inline wxDialog* ActiveModal()
{
    wxDialog* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = wxDynamicCast(window, wxDialog); dialog && dialog->IsModal() && dialog->IsShownOnScreen())
            found = dialog;
    return found;
}

// A real click (xdotool) at the point of the window, its centre by default.
inline bool ClickAt(const wxWindow* window, wxPoint point = wxDefaultPosition)
{
    if (!window)
        return false;
    const wxSize size = window->GetSize();
    if (point == wxDefaultPosition)
        point = wxPoint(size.x / 2, size.y / 2);
    const wxPoint screen = window->ClientToScreen(point);
    const std::string command =
        "xdotool mousemove --sync " + std::to_string(screen.x) + " " + std::to_string(screen.y) + " click 1";
    return std::system(command.c_str()) == 0;
}

// Any other xdotool command, such as "keydown shift".
inline bool Xdotool(const std::string& words)
{
    return std::system(("xdotool " + words).c_str()) == 0;
}

// With QZ_SCREENSHOT_DIR set, a picture of the screen under the name, for a
// person to look at; nothing otherwise. Always true, so a step can do it on
// its way.
inline bool Screenshot(const std::string& name)
{
    const char* folder = std::getenv("QZ_SCREENSHOT_DIR");
    if (folder && *folder)
        std::system(("import -window root '" + std::string(folder) + "/" + name + ".png'").c_str());
    return true;
}

class CModalScript
{
public:
    // True when the step is done; it is tried again on the next tick otherwise.
    typedef std::function<bool(wxDialog&)> Step;

    CModalScript& Then(const std::string& name, Step step)
    {
        m_steps.push_back({name, std::move(step)});
        return *this;
    }
    // Runs the body (which shows the dialogs) with the script ticking.
    void Run(const std::function<void()>& body, int seconds = 20)
    {
        m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        timer.Start(kTickMs);
        body();
        timer.Stop();
    }
    // Every step ran, and nothing timed out.
    bool Finished() const { return m_next == m_steps.size() && !m_timedOut; }
    std::string Where() const
    {
        return m_next < m_steps.size() ? "stuck at step " + m_steps[m_next].name : std::string("all steps done");
    }

private:
    static constexpr int kTickMs = 30;
    static constexpr int kSettleMs = 150;

    struct SNamedStep
    {
        std::string name;
        Step step;
    };

    void Tick()
    {
        if (m_inTick)
            return;
        m_inTick = true;
        wxDialog* dialog = ActiveModal();
        const auto now = std::chrono::steady_clock::now();
        if (now > m_deadline) {
            m_timedOut = true;
            if (dialog)
                dialog->EndModal(wxID_CANCEL);
        } else if (dialog && m_next < m_steps.size()) {
            if (dialog != m_dialog) {
                m_dialog = dialog;
                m_shownAt = now;
            } else if (now - m_shownAt >= std::chrono::milliseconds(kSettleMs) && m_steps[m_next].step(*dialog)) {
                ++m_next;
                m_shownAt = now;
            }
        }
        m_inTick = false;
    }

    std::vector<SNamedStep> m_steps;
    std::size_t m_next = 0;
    wxDialog* m_dialog = nullptr;
    std::chrono::steady_clock::time_point m_shownAt;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_timedOut = false;
    bool m_inTick = false;
};

}  // namespace modal_script
