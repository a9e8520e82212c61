#include "swfexport/PublishProgress.h"

#include "foundation/base/Environment.h"
#include "foundation/base/UiStrings.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>

namespace
{
const long kYieldIntervalMs = 100;
// Every kind of event but the clipboard's: a yield for all of them would
// also run the idle work.
const long kYieldCategories = wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT | wxEVT_CATEGORY_SOCKET |
                              wxEVT_CATEGORY_TIMER | wxEVT_CATEGORY_THREAD | wxEVT_CATEGORY_UNKNOWN;

// Milliseconds of a clock that only goes forward. Every step of a publish
// asks it, so the coarse clock is read where there is one: it answers from
// memory the kernel keeps, without reading the hardware timer, to a few
// milliseconds (the yields and the bar are tens of milliseconds apart).
long long SteadyMilliseconds()
{
#ifdef CLOCK_MONOTONIC_COARSE
    timespec now;
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
        return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
#endif
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long long& LastYield()
{
    static long long last = SteadyMilliseconds();
    return last;
}

// The progress dialog on screen, if any. While it is up it holds the
// toolkit's modal grab, so every other window's input goes to it (and
// it does nothing with it); a yield then disables nothing.
wxWindow*& ShownDialog()
{
    static wxWindow* dialog = nullptr;
    return dialog;
}

// The toolkit's own modality: the window takes every key and click meant
// for the program's other windows, which stay as they are on screen.
// Disabling them instead (as a modal wx dialog does) turns every control
// of the document's window grey and back, which redraws the whole window
// twice, a tenth of a second or more of a publish. The call comes from
// the toolkit the program has loaded already.
bool SetToolkitModal(wxWindow& window, bool modal)
{
    using FSetModal = void (*)(void* window, int modal);
    static const auto setModal = reinterpret_cast<FSetModal>(dlsym(RTLD_DEFAULT, "gtk_window_set_modal"));
    if (!setModal || !window.GetHandle())
        return false;
    setModal(window.GetHandle(), modal ? 1 : 0);
    return true;
}

// The publish's progress window: the message and a bar, no button. It
// cannot be closed by the user; while it is shown no other window of the
// program takes input.
class CPublishProgressDialog : public wxDialog
{
public:
    CPublishProgressDialog(wxWindow* parent, const wxString& message, int range)
        : wxDialog(parent, wxID_ANY, zowx::GetApplicationName(), wxDefaultPosition, wxDefaultSize, wxCAPTION),
          m_focusBefore(wxWindow::FindFocus())
    {
        SetEscapeId(wxID_NONE);
        Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
            if (event.CanVeto())
                event.Veto();
        });
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_message = new wxStaticText(this, wxID_ANY, message);
        m_gauge = new wxGauge(this, wxID_ANY, range, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH);
        sizer->Add(m_message, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 2 * kMargin));
        sizer->Add(m_gauge, wxSizerFlags().Expand().Border(wxALL, 2 * kMargin));
        // Wide enough for the longest message without growing.
        m_gauge->SetMinSize(wxSize(FromDIP(kMinWidth), -1));
        SetSizerAndFit(sizer);
        CentreOnParent();
        Show();
        // Without the toolkit's grab the other windows are disabled.
        if (!SetToolkitModal(*this, true))
            m_disabler = std::make_unique<wxWindowDisabler>(this);
        Draw();
    }
    ~CPublishProgressDialog() override
    {
        SetToolkitModal(*this, false);
        m_disabler.reset();
        Hide();
        // The user goes on where the publish was started.
        if (m_focusBefore)
            m_focusBefore->SetFocus();
    }

    // A new message is drawn at once; a new value of the bar at the
    // publish's next yield, which comes at most 100 ms later (drawing
    // it here would run the event loop twice as often).
    void ShowProgress(int value, const wxString& message)
    {
        m_gauge->SetValue(std::min(value, m_gauge->GetRange()));
        if (message.empty() || message == m_message->GetLabel())
            return;
        m_message->SetLabel(message);
        // A longer message widens the window, never narrows it.
        const wxSize best = GetSizer()->ComputeFittingWindowSize(this);
        const wxSize now = GetSize();
        if (best.x > now.x || best.y > now.y)
            SetSize(wxSize(std::max(best.x, now.x), std::max(best.y, now.y)));
        Layout();
        Draw();
    }

private:
    static constexpr int kMargin = 5;
    static constexpr int kMinWidth = 360;

    // The window's own repaint, nothing else of the program.
    void Draw()
    {
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_UI);
    }

    wxStaticText* m_message;
    wxGauge* m_gauge;
    std::unique_ptr<wxWindowDisabler> m_disabler;
    wxWeakRef<wxWindow> m_focusBefore;
};

// Narrows [lo, hi] to the part of a level's current step.
void NarrowToStep(const std::pair<int, int>& level, double& lo, double& hi)
{
    if (level.first <= 0)
        return;
    const double a = lo + (hi - lo) * level.second / level.first;
    const double b = lo + (hi - lo) * (level.second + 1) / level.first;
    const double newLo = std::max(lo, std::min(hi, a));
    const double newHi = std::max(lo, std::min(hi, b));
    lo = newLo;
    hi = newHi;
}

}  // namespace

CProgressControler::CProgressControler(wxWindow* parent) : m_lastMessage(UiStrings::kProgressCreatingFlash)
{
    auto* dialog = new CPublishProgressDialog(parent, UiStrings::kProgressCreatingFlash, kBarEnd + 1);
    // Closed when the controller goes, at the publish's end or failure.
    m_dialog = std::shared_ptr<wxDialog>(dialog);
    m_show = [dialog](int value, const wxString& message) { dialog->ShowProgress(value, message); };
    m_clock = SteadyMilliseconds;
    m_levels.emplace_back(1, 0);
    UpdateSpan();
    ShownDialog() = m_dialog.get();
}

CProgressControler::CProgressControler(TShow show, TClock clock)
    : m_lastMessage(UiStrings::kProgressCreatingFlash), m_show(std::move(show)),
      m_clock(clock ? std::move(clock) : TClock(SteadyMilliseconds))
{
    m_levels.emplace_back(1, 0);
    UpdateSpan();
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
    UpdateSpan();
}

void CProgressControler::PopLevel()
{
    if (!m_levels.empty())
        m_levels.pop_back();
    m_justPopped = true;
    UpdateSpan();
}

void CProgressControler::Step()
{
    m_justPopped = false;
    if (!m_levels.empty())
        ++m_levels.back().second;
    ShowValue(NextValue());
}

void CProgressControler::UpdateSpan()
{
    double lo = 0.0, hi = 1.0;
    for (size_t i = 0; i + 1 < m_levels.size(); ++i)
        NarrowToStep(m_levels[i], lo, hi);
    m_spanLo = lo;
    m_spanHi = hi;
}

double CProgressControler::GetFraction() const
{
    double lo = m_spanLo, hi = m_spanHi;
    if (!m_levels.empty())
        NarrowToStep(m_levels.back(), lo, hi);
    return m_justPopped ? hi : lo;
}

int CProgressControler::NextValue()
{
    m_lastValue = std::max(static_cast<int>(std::ceil(GetFraction() * kBarEnd)), m_lastValue);
    return m_lastValue;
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
    const int value = NextValue();
    if (!message.empty() && message != m_lastMessage) {
        m_lastMessage = message;
        Show(value, message);
        return;
    }
    ShowValue(value);
}

void CProgressControler::ShowValue(int value)
{
    // Every redraw of the dialog also runs the event loop: a publish steps
    // hundreds of thousands of times, so a value waits for its turn (and the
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
    const long long now = SteadyMilliseconds();
    long long& last = LastYield();
    if (now - last <= kYieldIntervalMs)
        return;
    last = now;
    // Without a GUI application (tests, tools) there is no event loop to run.
    if (!wxTheApp || !wxTheApp->IsGUI())
        return;
    // As a safe yield does, with the user's input refused: under the
    // progress dialog, which takes all of it, nothing is disabled; without
    // one every window is disabled for the yield's time. But idle work (the
    // update of every menu and tool button's state, about 10 ms a time)
    // waits for the publish's end, when nothing changes them any more.
    std::unique_ptr<wxWindowDisabler> disabled;
    if (!ShownDialog())
        disabled = std::make_unique<wxWindowDisabler>();
    wxEventLoopGuarantor loop;
    wxEventLoopBase::GetActive()->YieldFor(kYieldCategories);
    // The calls and events queued in the program itself, as a full yield
    // runs them too.
    wxTheApp->ProcessPendingEvents();
}
