// The yield of a publish under its progress dialog: the events waiting run,
// the document's window and the dialog stay as they are (turning windows
// grey and back redraws them for nothing; the dialog takes the user's input
// instead), and the idle work of every window waits for the publish's end.
#include "swfexport/PublishProgress.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/dialog.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

namespace
{

void PumpShortly()
{
    for (int i = 0; i < 10; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
}

wxWindow* FindProgressDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<wxDialog*>(window) && window->IsShown())
            return window;
    return nullptr;
}

TEST(PublishProgressGui, AYieldUnderTheDialogRunsWaitingEventsButNotTheIdleWorkAndLeavesTheDialogAsItIs)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Document");
    frame->Show();
    PumpShortly();
    // The clock of the yields starts at the first call.
    YieldUiIfDue();
    int idles = 0;
    const auto countIdle = [&idles](wxIdleEvent& event) {
        ++idles;
        event.Skip();
    };
    wxTheApp->Bind(wxEVT_IDLE, countIdle);
    {
        CProgressControler progress(frame);
        wxWindow* dialog = FindProgressDialog();
        ASSERT_NE(dialog, nullptr);
        PumpShortly();
        EXPECT_TRUE(frame->IsEnabled());
        bool ran = false, dialogEnabled = false, frameEnabled = false;
        wxTheApp->CallAfter([&] {
            ran = true;
            dialogEnabled = dialog->IsEnabled();
            frameEnabled = frame->IsEnabled();
        });
        idles = 0;
        // The yield comes at most every 100 ms.
        wxMilliSleep(120);
        YieldUiIfDue();
        EXPECT_TRUE(ran);
        EXPECT_TRUE(dialogEnabled);
        EXPECT_TRUE(frameEnabled);
        EXPECT_EQ(idles, 0);
    }
    // Without a dialog every window is disabled for the yield's time.
    bool frameEnabled = true;
    wxTheApp->CallAfter([&] { frameEnabled = frame->IsEnabled(); });
    wxMilliSleep(120);
    YieldUiIfDue();
    EXPECT_FALSE(frameEnabled);
    EXPECT_TRUE(frame->IsEnabled());
    wxTheApp->Unbind(wxEVT_IDLE, countIdle);
    frame->Destroy();
    PumpShortly();
}

}  // namespace
