// The animation type wizard and the move and effect chooser answer Escape,
// typed on the real keyboard, as Cancel.
#include "InputTestSupport.h"

#include "dialogs/AnimationWizards.h"

using namespace input_test;

namespace
{

using DialogKeysTest = CRealInputTest;

// Shows the dialog modally and types Escape into it once it is on screen;
// returns what ShowModal answered (wxID_ABORT when Escape did nothing).
int EscapeFrom(wxDialog& dialog, wxUIActionSimulator& sim)
{
    bool typed = false;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!dialog.IsShownOnScreen())
            return;
        if (typed) {
            // Escape was typed a while ago and the dialog is still open.
            poll.Stop();
            dialog.EndModal(wxID_ABORT);
            return;
        }
        // Without a window manager the keys go to the window under the pointer.
        sim.MouseMove(dialog.GetScreenRect().GetPosition() + wxPoint(4, dialog.GetSize().y / 2));
        dialog.SetFocus();
        PumpUntil([&] { return wxGetActiveWindow() == &dialog || dialog.HasFocus(); }, 1);
        sim.Char(WXK_ESCAPE);
        typed = true;
        poll.Start(1500);
    });
    poll.Start(50);
    return dialog.ShowModal();
}

TEST_F(DialogKeysTest, EscapeCancelsTheAnimationWizards)
{
    {
        SCOPED_TRACE("type wizard");
        CAniWiz0Dlg wizard(m_frame, 0);
        EXPECT_EQ(EscapeFrom(wizard, m_sim), wxID_CANCEL);
    }
    {
        SCOPED_TRACE("move and effect chooser");
        CMotionDlg chooser;
        ASSERT_TRUE(chooser.Create(m_frame, wxArrayString(), 0));
        EXPECT_EQ(EscapeFrom(chooser, m_sim), wxID_CANCEL);
        EXPECT_EQ(chooser.chosenId, NMotionDlgId::kNothingChosen);
    }
}

}  // namespace
