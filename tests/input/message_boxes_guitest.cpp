// Every message and log box stands above the window that caused it, modal
// dialogs and the start-up dialog included, names the file and the reason,
// and is wide enough for its whole caption.
#include "InputTestSupport.h"

#include "app/StartupDialog.h"
#include "foundation/base/Environment.h"
#include "foundation/widgets/Controls.h"

#include "tests/dialogs/modal_script.h"

#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/log.h>

#include <memory>

using namespace input_test;

namespace
{

// The program's log target while the test runs, the one before afterwards.
class CProgramLogScope
{
public:
    CProgramLogScope() : m_previous(wxLog::SetActiveTarget(nullptr)) { zowx::InstallMessageParentLog(); }
    ~CProgramLogScope() { delete wxLog::SetActiveTarget(m_previous); }

private:
    wxLog* m_previous;
};

// The X windows of the screen from the bottom up, as the window manager
// stacks them; empty without one.
std::vector<unsigned long> StackingOrder()
{
    wxArrayString lines;
    wxExecute("xprop -root _NET_CLIENT_LIST_STACKING", lines, wxEXEC_SYNC | wxEXEC_NODISABLE);
    std::vector<unsigned long> order;
    for (const wxString& line : lines) {
        const int hash = line.Find('#');
        if (hash == wxNOT_FOUND)
            continue;
        wxStringTokenizer words(line.Mid(hash + 1), ", ");
        while (words.HasMoreTokens()) {
            unsigned long id = 0;
            if (words.GetNextToken().ToULong(&id, 16))
                order.push_back(id);
        }
    }
    return order;
}

// The X window of a toolkit window.
unsigned long XWindowOf(void* widget)
{
    static const auto window = reinterpret_cast<void* (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto xid = reinterpret_cast<unsigned long (*)(void*)>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    void* gdk = window && widget ? window(widget) : nullptr;
    return gdk && xid ? xid(gdk) : 0;
}

// Whether the window manager (if there is one) stacks the box above the
// window.
bool StackedAbove(void* box, void* below)
{
    const std::vector<unsigned long> order = StackingOrder();
    if (order.empty())
        return true;
    const auto top = std::find(order.begin(), order.end(), XWindowOf(box));
    const auto under = std::find(order.begin(), order.end(), XWindowOf(below));
    return top != order.end() && under != order.end() && top > under;
}

using MessageBoxesTest = CRealInputTest;

// Open Recent of a file that was deleted, from the start-up dialog: the log
// box that says so stands above the start-up dialog, names the file, and
// once it is closed the start-up dialog answers clicks again.
TEST_F(MessageBoxesTest, TheLogBoxOfAMissingRecentFileStandsAboveTheStartupDialog)
{
    CProgramLogScope log;
    const wxString gone = m_dir.Path() + "/gone.zof";
    wxFileHistory* history = m_manager->GetFileHistory();
    ASSERT_NE(history, nullptr);
    history->AddFileToHistory(gone);
    const size_t recentBefore = history->GetCount();
    CStartupDialog dialog(m_manager);
    int closed = 0;
    dialog.SetCloser([&] { ++closed; });
    dialog.Show();
    ASSERT_TRUE(PumpUntil([&] { return dialog.IsShownOnScreen(); }, 3));
    Pump(20);
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxWindow* recent = dialog.FindWindow(CStartupDialog::kRecentFile);
    ASSERT_NE(recent, nullptr);
    std::optional<SShownMessage> box;
    bool above = false;
    bool chooserAnswered = false;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // The chooser of recent files: its first entry is the file.
        if (wxDialog* chooser = modal_script::ActiveModal(); chooser && !chooserAnswered) {
            wxWindow* ok = chooser->FindWindow(wxID_OK);
            if (!ok || !chooser->IsShownOnScreen())
                return;
            chooserAnswered = true;
            Pump(10);
            MoveTo(ok->GetScreenRect().GetPosition() + ok->GetSize() / 2);
            m_sim.MouseClick();
            return;
        }
        if (!box && (box = ShownMessageBox()) && box->settled && box->okButton.width > 1) {
            poll.Stop();
            Pump(10);
            above = StackedAbove(box->widget, dialog.GetHandle());
            SaveScreen("recent_file_missing.png");
            MoveTo(box->okButton.GetPosition() + box->okButton.GetSize() / 2);
            m_sim.MouseClick();
        } else if (box) {
            box.reset();
        }
    });
    poll.Start(100);
    MoveTo(recent->GetScreenRect().GetPosition() + recent->GetSize() / 2);
    m_sim.MouseClick();
    // The log shows its boxes when the program is next idle, as the main
    // loop would be between events.
    ASSERT_TRUE(PumpUntil(
        [&] {
            wxTheApp->ProcessIdle();
            return box.has_value() && !ShownMessageBox();
        },
        10))
        << "no box came";
    EXPECT_EQ(box->transientFor, static_cast<void*>(dialog.GetHandle())) << "the box belongs to another window";
    EXPECT_TRUE(above) << "the box stands beneath";
    EXPECT_NE(box->text.Find(wxFileName(gone).GetFullName()), wxNOT_FOUND) << box->text;
    EXPECT_EQ(history->GetCount(), recentBefore - 1) << "the file stays in the list";
    // The start-up dialog answers the keyboard again: Escape leaves it.
    Pump(20);
    dialog.FindWindow(CStartupDialog::kNewDocument)->SetFocus();
    Pump(5);
    MoveTo(dialog.GetScreenRect().GetPosition() + wxPoint(4, dialog.GetSize().y / 2));
    m_sim.Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return closed == 1; }, 3)) << "the start-up dialog ignores the keys";
    EXPECT_FALSE(dialog.IsShown());
}

// A log box raised while a modal dialog is open stands above that dialog;
// a short message's box is wide enough for its whole caption.
TEST_F(MessageBoxesTest, ABoxStandsAboveTheModalDialogAndShowsItsWholeCaption)
{
    CProgramLogScope log;
    wxDialog dialog(m_frame, wxID_ANY, "Modal", wxDefaultPosition, wxSize(300, 200));
    std::optional<SShownMessage> box;
    bool above = false;
    int needed = 0;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!dialog.IsShownOnScreen())
            return;
        if (needed == 0) {
            needed = zowx::WidthForWholeTitle(dialog, zowx::GetApplicationName());
            wxLogWarning("Failed to load file.");
            return;
        }
        if ((box = ShownMessageBox()) && box->settled && box->okButton.width > 1) {
            poll.Stop();
            Pump(10);
            above = StackedAbove(box->widget, dialog.GetHandle());
            SaveScreen("short_message_caption.png");
            MoveTo(box->okButton.GetPosition() + box->okButton.GetSize() / 2);
            m_sim.MouseClick();
            PumpUntil([] { return !ShownMessageBox(); }, 3);
            dialog.EndModal(wxID_OK);
        }
    });
    poll.Start(100);
    dialog.ShowModal();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->transientFor, static_cast<void*>(dialog.GetHandle()));
    EXPECT_TRUE(above);
    EXPECT_GE(box->rect.width, needed) << "the caption is cut short";
}

}  // namespace
