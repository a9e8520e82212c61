// Progress of a publish on the GUI thread: a dialog whose bar advances through
// nested step levels (pages, frames, items) without knowing the total work in
// advance, given a new value at most every 50 ms (a new message at once), and
// a yield to the event loop at most every 100 ms. While the dialog is shown
// it takes all of the user's input; the other windows are left as they are.
#pragma once

#include <wx/string.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class wxDialog;
class wxWindow;

class CProgressControler
{
public:
    // What is shown: the bar's value and a message (empty: keep the shown one).
    using TShow = std::function<void(int value, const wxString& message)>;
    // Milliseconds of a steady clock.
    using TClock = std::function<long long()>;

    // Shows the progress dialog over the parent.
    explicit CProgressControler(wxWindow* parent);
    // Shows through the given function instead of a dialog, timed by the
    // clock (a steady clock without one).
    explicit CProgressControler(TShow show, TClock clock = TClock());
    virtual ~CProgressControler();
    CProgressControler(const CProgressControler&) = delete;
    CProgressControler& operator=(const CProgressControler&) = delete;

    void PushLevel(int steps);
    void PopLevel();
    void Step();
    void UpdateDialog(const wxString& message);
    // Where the innermost step stands in the whole, 0 to 1.
    double GetFraction() const;
    int GetLastValue() const { return m_lastValue; }

    // The bar runs from 0 to this value, so it never looks full.
    static constexpr int kBarEnd = 640;
    // A new value waits this long after the last redraw (a new message and
    // the bar's end do not).
    static constexpr int kRedrawIntervalMs = 50;

private:
    // The bar's value now, never below the last one.
    int NextValue();
    // Shows a new value when its turn has come.
    void ShowValue(int value);
    void Show(int value, const wxString& message);
    // Where the levels but the innermost put the innermost one's steps.
    void UpdateSpan();

    std::vector<std::pair<int, int>> m_levels;  // {total, done}, outermost first
    // A publish steps hundreds of thousands of times: the outer levels'
    // part of the bar is kept between their changes.
    double m_spanLo = 0.0;
    double m_spanHi = 1.0;
    bool m_justPopped = false;
    int m_lastValue = -1;
    wxString m_lastMessage;
    std::shared_ptr<wxDialog> m_dialog;
    TShow m_show;
    TClock m_clock;
    // The value on the dialog and when it was drawn; none yet.
    int m_shownValue = -1;
    long long m_shownAt = 0;
    bool m_shownOnce = false;
};

// Opens a level of steps for its scope; every operation does nothing but the
// yield when there is no controller.
class CProgressStepper
{
public:
    CProgressStepper(int steps, const std::shared_ptr<CProgressControler>& controler);
    virtual ~CProgressStepper();
    CProgressStepper(const CProgressStepper&) = delete;
    CProgressStepper& operator=(const CProgressStepper&) = delete;

    void Step();

private:
    std::shared_ptr<CProgressControler> m_controler;
    int m_steps;
};

// Lets the event loop run (user input blocked) when the last yield is more
// than 100 ms ago.
void YieldUiIfDue();
