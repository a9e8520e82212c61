#include "swfexport/PublishProgress.h"

#include "foundation/base/Environment.h"
#include "foundation/base/UiStrings.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/progdlg.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
    const long kYieldIntervalMs = 100;
    // Every kind of event but the clipboard's: a yield for all of them would
    // also run the idle work.
    const long kYieldCategories = wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT | wxEVT_CATEGORY_SOCKET |
                                  wxEVT_CATEGORY_TIMER | wxEVT_CATEGORY_THREAD | wxEVT_CATEGORY_UNKNOWN;

    wxLongLong& LastYield()
    {
        static wxLongLong last = wxGetLocalTimeMillis();
        return last;
    }

    // The progress dialog on screen, if any. While it is up every other
    // window is disabled already; a yield leaves the dialog as it is, since
    // turning it grey and back at every yield redraws it for nothing (it has
    // no button to press).
    wxWindow*& ShownDialog()
    {
        static wxWindow* dialog = nullptr;
        return dialog;
    }

    long long SteadyMilliseconds()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
}

CProgressControler::CProgressControler(wxWindow* parent)
    : m_lastMessage(UiStrings::kProgressCreatingFlash)
{
    m_dialog = std::make_shared<wxProgressDialog>(zowx::GetApplicationName(), UiStrings::kProgressCreatingFlash, kBarEnd + 1,
                                                  parent, wxPD_APP_MODAL | wxPD_SMOOTH);
    m_show = [this](int value, const wxString& message) { m_dialog->Update(value, message); };
    m_clock = SteadyMilliseconds;
    m_levels.emplace_back(1, 0);
    ShownDialog() = m_dialog.get();
}

CProgressControler::CProgressControler(TShow show, TClock clock)
    : m_lastMessage(UiStrings::kProgressCreatingFlash), m_show(std::move(show)),
      m_clock(clock ? std::move(clock) : TClock(SteadyMilliseconds))
{
    m_levels.emplace_back(1, 0);
}

CProgressControler::~CProgressControler()
{
    if (m_dialog && ShownDialog() == m_dialog.get())
        ShownDialog() = nullptr;
}

void CProgressControler::PushLevel(int steps)
{
    m_justPopped = false;
    m_levels.emplace_back(steps, 0);
}

void CProgressControler::PopLevel()
{
    if (!m_levels.empty())
        m_levels.pop_back();
    m_justPopped = true;
}

void CProgressControler::Step()
{
    m_justPopped = false;
    if (!m_levels.empty())
        ++m_levels.back().second;
    UpdateDialog(wxString());
}

double CProgressControler::GetFraction() const
{
    double lo = 0.0, hi = 1.0;
    for (const auto& level : m_levels)
    {
        if (level.first <= 0)
            continue;
        const double a = lo + (hi - lo) * level.second / level.first;
        const double b = lo + (hi - lo) * (level.second + 1) / level.first;
        const double newLo = std::max(lo, std::min(hi, a));
        const double newHi = std::max(lo, std::min(hi, b));
        lo = newLo;
        hi = newHi;
    }
    return m_justPopped ? hi : lo;
}

void CProgressControler::Show(int value, const wxString& message)
{
    m_shownValue = value;
    m_shownAt = m_clock();
    m_shownOnce = true;
    if (m_show)
        m_show(value, message);
}

void CProgressControler::UpdateDialog(const wxString& message)
{
    const int value = std::max(static_cast<int>(std::ceil(GetFraction() * kBarEnd)), m_lastValue);
    m_lastValue = value;
    if (!message.empty() && message != m_lastMessage)
    {
        m_lastMessage = message;
        Show(value, message);
        return;
    }
    // Every redraw of the dialog also runs the event loop: a publish steps
    // hundreds of times a second, so a value waits for its turn (and the
    // next message, or a later value, shows it).
    if (value == m_shownValue)
        return;
    if (value >= kBarEnd || !m_shownOnce || m_clock() - m_shownAt >= kRedrawIntervalMs)
        Show(value, wxString());
}

CProgressStepper::CProgressStepper(int steps, const std::shared_ptr<CProgressControler>& controler)
    : m_controler(controler), m_steps(steps)
{
    if (m_controler)
        m_controler->PushLevel(m_steps);
}

CProgressStepper::~CProgressStepper()
{
    if (m_controler)
        m_controler->PopLevel();
}

void CProgressStepper::Step()
{
    YieldUiIfDue();
    if (m_controler)
        m_controler->Step();
}

void YieldUiIfDue()
{
    const wxLongLong now = wxGetLocalTimeMillis();
    wxLongLong& last = LastYield();
    if (now - last <= kYieldIntervalMs)
        return;
    last = now;
    // Without a GUI application (tests, tools) there is no event loop to run.
    if (!wxTheApp || !wxTheApp->IsGUI())
        return;
    // As a safe yield does, with every window but the progress dialog
    // disabled so that the user's input is refused; but idle work (the
    // update of every menu and tool button's state, about 10 ms a time)
    // waits for the publish's end, when nothing changes them any more.
    wxWindowDisabler disabled(ShownDialog());
    wxEventLoopGuarantor loop;
    wxEventLoopBase::GetActive()->YieldFor(kYieldCategories);
    // The calls and events queued in the program itself, as a full yield
    // runs them too.
    wxTheApp->ProcessPendingEvents();
}
