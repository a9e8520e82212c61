// Helpers of the dialog tests: a page owner with named pages, finding the
// running modal dialog, reading update-UI states, and, for the tests that
// drive dialogs with real key presses, pumping the toolkit until a
// condition holds and moving the keyboard focus.
#pragma once

#include "foundation/widgets/ControlsColourButton.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/props/PropSchema.h"
#include "tests/foundation/GuiTestSupport.h"

#include <wx/toplevel.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <vector>

namespace dialogtest
{

// A document root with the pages "Page1" .. "PageN", ids from 1 upwards.
inline std::shared_ptr<CZoDocRoot> RootWithPages(int count)
{
    auto root = CZoDocRoot::Create();
    for (int i = 1; i <= count; ++i) {
        auto page = CZoPage::Create();
        page->SetString(NPropId::kTitle, wxString::Format("Page%d", i));
        root->AppendPage(page);
        root->NewPageId(page);
    }
    return root;
}

inline std::shared_ptr<CZoScriptUnit> Unit(int trigger, int number, int action, int actionNumber,
                                           const wxString& text = wxString(), const wxString& target = wxString())
{
    auto unit = CZoScriptUnit::Create();
    unit->SetInt(NPropId::kTriggerKind, trigger);
    unit->SetInt(NPropId::kTriggerNumber, number);
    unit->SetInt(NPropId::kActionKind, action);
    unit->SetInt(NPropId::kActionNumber, actionNumber);
    unit->SetString(NPropId::kActionText, text);
    unit->SetString(NPropId::kActionTarget, target);
    return unit;
}

// The modal dialog of the class that is running now, or null.
template <class T> T* FindModal()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<T*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

// Runs the action on the modal dialog of the class once one is running.
// A timer looks every few milliseconds, so that a dialog still closing or
// one still being shown is waited out from the event loop (up to about
// five seconds); it fails when none comes.
template <class T> class CWhenModalTimer : public wxTimer
{
public:
    explicit CWhenModalTimer(std::function<void(T&)> action) : m_action(std::move(action)) { Start(kPeriodMs); }

    void Notify() override
    {
        T* dialog = FindModal<T>();
        if (!dialog && --m_tries > 0)
            return;
        Stop();
        // Deleted from the loop, not from inside its own notification. An
        // action that runs a nested dialog lets that loop delete the timer
        // while the action still runs, so the action is moved out first.
        wxTheApp->CallAfter([this] { delete this; });
        const std::function<void(T&)> action = std::move(m_action);
        if (dialog)
            action(*dialog);
        else
            ADD_FAILURE() << "no modal dialog came";
    }

private:
    static constexpr int kPeriodMs = 5;
    std::function<void(T&)> m_action;
    int m_tries = 1000;
};

template <class T> void WhenModalDialog(std::function<void(T&)> action)
{
    new CWhenModalTimer<T>(std::move(action));
}

// Whether the control is enabled once the window's update-UI handlers ran,
// as they do when the dialog idles.
inline bool Enabled(wxWindow* window, int id)
{
    window->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxWindow* control = window->FindWindow(id);
    return control && control->IsEnabled();
}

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

// What the colour button does when the user picks the colour in its popup:
// it shows the colour and tells its parent.
inline void PickColour(CColorPickerButton& button, const wxColour& colour)
{
    button.SetColour1(colour, true);
    CButtonColorPickerEvent picked(EVT_BUTTON_COLOR_PICKER, button.GetId());
    picked.SetValue(button.GetValue());
    picked.SetEventObject(&button);
    button.GetEventHandler()->ProcessEvent(picked);
}

}  // namespace dialogtest
