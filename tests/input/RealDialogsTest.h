// The real-input fixture with the program's own dialogs in place of the
// test doubles, and the text dialog those tests look for.
#pragma once

#include "InputTestSupport.h"
#include "dialogs/ProgramDialogs.h"
#include "dialogs/TextItemDialogs.h"

#include <wx/button.h>

#include <wx/timer.h>

#include <functional>
#include <memory>

namespace input_test {

// The text dialog on the screen, if one is.
inline CTextDialogBase2* ShownTextDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<CTextDialogBase2*>(window); dialog && dialog->IsShownOnScreen())
            return dialog;
    return nullptr;
}

// Runs the body once the text dialog shows, looked for on the timer's ticks
// (every 50 ms from now); the timer must live until the dialog has closed.
inline void WhenTextDialogShows(wxTimer& poll, std::function<void(CTextDialogBase2* dialog)> body)
{
    poll.Bind(wxEVT_TIMER, [&poll, body](wxTimerEvent&) {
        CTextDialogBase2* dialog = ShownTextDialog();
        if (!dialog)
            return;
        poll.Stop();
        body(dialog);
    });
    poll.Start(50);
}

class CRealDialogsInputTest : public CRealInputTest
{
protected:
    // With the real keyboard, types the text at the end of the dialog's
    // field, then clicks its OK with the real pointer. True when the field
    // took every letter before the click.
    bool TypeAndPressOk(CTextDialogBase2& dialog, const wxString& text)
    {
        auto* field = dialog.GetField();
        field->SetFocus();
        PumpUntil([&] { return field->HasFocus(); }, 2);
        m_sim.Char(WXK_END);
        Pump(5);
        const long before = field->GetLastPosition();
        m_sim.Text(text.utf8_str());
        const bool typed = PumpUntil(
            [&] { return field->GetLastPosition() == before + static_cast<long>(text.length()); }, 3);
        auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
        EXPECT_NE(ok, nullptr);
        if (!ok)
            return false;
        MoveTo(ok->GetScreenRect().GetPosition() + ok->GetSize() / 2);
        m_sim.MouseClick();
        return typed;
    }
    void SetUp() override
    {
        m_previous = SetViewDialogs(std::make_unique<CProgramDialogs>());
        CRealInputTest::SetUp();
    }
    void TearDown() override
    {
        CRealInputTest::TearDown();
        SetViewDialogs(std::move(m_previous));
    }

private:
    std::unique_ptr<CViewDialogs> m_previous;
};

}  // namespace input_test
