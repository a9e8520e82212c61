// Helpers of the frame-panel tests: a shown frame with a panel, mouse events
// sent to a window, four distinct button faces, screenshots on request, and
// wx assertions turned into test failures (a failed assertion would
// otherwise open a dialog and stop the run).
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <cstdlib>

inline void PumpEvents(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
}

inline void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
{
    ADD_FAILURE() << "wx assertion " << cond.utf8_string() << " (" << msg.utf8_string() << ") in " << func.utf8_string()
                  << " at " << file.utf8_string() << ":" << line;
}

inline void SendMouse(wxWindow* window, wxEventType type, const wxPoint& at)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetEventObject(window);
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION)
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
    window->GetEventHandler()->ProcessEvent(event);
}

// Enter, press and release in the middle of the window.
inline void Click(wxWindow* window)
{
    const wxPoint middle(window->GetSize().GetWidth() / 2, window->GetSize().GetHeight() / 2);
    SendMouse(window, wxEVT_ENTER_WINDOW, middle);
    SendMouse(window, wxEVT_LEFT_DOWN, middle);
    SendMouse(window, wxEVT_LEFT_UP, middle);
}

// Four faces of one size in four colours; seed changes the colours.
struct CFourFaces
{
    explicit CFourFaces(int seed = 0)
        : normal(Face(10 + seed, 200, 10)), disabled(Face(128, 128, 128 + seed)), pressed(Face(10, 10 + seed, 200)),
          hover(Face(200, 10, 10 + seed))
    {}
    static wxBitmap Face(int r, int g, int b)
    {
        wxImage image(12, 10);
        image.SetRGB(wxRect(0, 0, 12, 10), r, g, b);
        return wxBitmap(image);
    }
    // By the button's state numbers: 0 normal, 1 disabled, 2 pressed, 3 hover.
    const wxBitmap& Of(int state) const
    {
        switch (state) {
        case 1:
            return disabled;
        case 2:
            return pressed;
        case 3:
            return hover;
        default:
            return normal;
        }
    }
    wxBitmap normal;
    wxBitmap disabled;
    wxBitmap pressed;
    wxBitmap hover;
};

class CFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousAssert = wxSetAssertHandler(FailOnAssert);
        m_frame = new wxFrame(nullptr, wxID_ANY, "panels", wxPoint(0, 0), wxSize(640, 480));
        m_panel = new wxPanel(m_frame);
        m_frame->Show();
        PumpEvents();
    }
    void TearDown() override
    {
        if (wxWindow* captured = wxWindow::GetCapture())
            captured->ReleaseMouse();
        m_frame->Destroy();
        PumpEvents();
        wxSetAssertHandler(m_previousAssert);
    }
    void Pump() { PumpEvents(); }
    // Saves the screen when QZ_SHOT_DIR names a folder.
    void SaveShot(const char* name, wxWindow* top = nullptr)
    {
        if (const char* keep = std::getenv("QZ_SHOT_DIR")) {
            wxWindow* shown = top ? top : m_frame;
            if (top)
                m_frame->Hide();
            shown->Raise();
            shown->Update();
            PumpEvents(30);
            wxExecute(wxString("import -window root ") + keep + "/" + name, wxEXEC_SYNC);
        }
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
    wxAssertHandler_t m_previousAssert = nullptr;
};
