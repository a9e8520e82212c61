// A person who works from the keyboard gets through every dialog with the
// real keys: the focus shows, Tab reaches every field in reading order, the
// arrows move within a group, Return presses the focused button or else the
// default one, and Escape cancels.
#include "InputTestSupport.h"
#include "tests/support/same_pixels.h"

#include "app/StartupDialog.h"
#include "dialogs/AddKindDialogs.h"
#include "dialogs/AnimationCatalog.h"
#include "dialogs/AnimationWizards.h"
#include "dialogs/NewLibraryObjectDialog.h"
#include "dialogs/ScriptListDialog.h"
#include "dialogs/ScriptUnitDialog.h"
#include "foundation/base/CommandIds.h"
#include "foundation/widgets/GenDialog.h"
#include "foundation/widgets/SpinCtrl.h"
#include "view/BitmapButtons.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

using namespace input_test;

namespace
{

using DialogFocusTest = CRealInputTest;

// What the screen shows of the window, read from the X server.
wxImage ShownPixels(wxWindow& window, const wxString& folder)
{
    window.Refresh();
    window.Update();
    Pump(5);
    const wxString file = folder + "/screen.png";
    if (wxExecute("import -window root " + file, wxEXEC_SYNC | wxEXEC_NODISABLE) != 0)
        return wxImage();
    const wxImage screen(file);
    return screen.IsOk() ? screen.GetSubImage(window.GetScreenRect()) : wxImage();
}

// The id of the window that has the focus, wxID_NONE when none of ours has.
// Without a window manager no window is active and the toolkit moves no
// focus on Tab until one of the dialog's windows is given it: it is given
// again to the window that has it.
int FocusedId()
{
    wxWindow* focus = wxWindow::FindFocus();
    if (focus) {
        focus->SetFocus();
        Pump(2);
    }
    return focus ? focus->GetId() : wxID_NONE;
}

TEST_F(DialogFocusTest, TheTypeWizardIsChosenFromTheKeyboard)
{
    // Mode 0 offers every group; the arrows move as the buttons stand, two
    // above two, and Return chooses the focused group.
    CAniWiz0Dlg wizard(m_frame, 0);
    std::vector<int> seen;
    bool focusShows = false;
    const int answer = RunInDialog(wizard, m_sim, [&] {
        seen.push_back(FocusedId());
        wxWindow* first = wxWindow::FindFocus();
        const wxImage focused = first ? ShownPixels(*first, m_dir.Path()) : wxImage();
        const auto press = [&](int key, int modifiers = wxMOD_NONE) {
            m_sim.Char(key, modifiers);
            Pump(10);
            seen.push_back(FocusedId());
        };
        press(WXK_TAB);
        if (first)
            focusShows = focused.IsOk() && !SamePixels(focused, ShownPixels(*first, m_dir.Path()));
        press(WXK_TAB);
        press(WXK_TAB);
        press(WXK_TAB, wxMOD_SHIFT);
        press(WXK_UP);
        press(WXK_LEFT);
        press(WXK_DOWN);
        press(WXK_RIGHT);
        SaveScreen("type_wizard_focus.png");
        m_sim.Char(WXK_RETURN);
    });
    const std::vector<int> expected = {
        ID_ANIMATION_GROUP_APPEAR, ID_ANIMATION_GROUP_DISAPPEAR, ID_ANIMATION_GROUP_MOVE,
        ID_ANIMATION_GROUP_EFFECT, ID_ANIMATION_GROUP_MOVE,      ID_ANIMATION_GROUP_APPEAR,
        ID_ANIMATION_GROUP_APPEAR, ID_ANIMATION_GROUP_MOVE,      ID_ANIMATION_GROUP_EFFECT};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(focusShows) << "the focused button looks like the others";
    EXPECT_EQ(answer, ID_ANIMATION_GROUP_EFFECT);

    // A group the mode leaves out is never focused.
    CAniWiz0Dlg moveOnly(m_frame, NAnimationKind::kMove);
    std::vector<int> moves;
    RunInDialog(moveOnly, m_sim, [&] {
        moves.push_back(FocusedId());
        m_sim.Char(WXK_TAB);
        Pump(10);
        moves.push_back(FocusedId());
        m_sim.Char(WXK_ESCAPE);
    });
    EXPECT_EQ(moves, std::vector<int>(2, ID_ANIMATION_GROUP_MOVE));
}

TEST_F(DialogFocusTest, TabReachesTheSizeFieldsOfTheNewMovieClipDialog)
{
    SNewLibraryObject values;
    values.commandId = ID_NEW_MOVIE_CLIP;
    values.title = "Clip";
    values.width = 200;
    values.height = 100;
    zowx::CGenDialog dialog;
    BuildNewLibraryObjectDialog(dialog, values);
    ASSERT_TRUE(dialog.GetImpl()->Build(m_frame));
    auto& window = *dialog.GetImpl();
    const auto spinOf = [&](int row) {
        return dynamic_cast<zowx::CZoSpinCtrl*>(window.FindWindow(zowx::CGenDialog::CGenDialogImpl::kFirstId - row));
    };
    // The toolkit names the spin control for its edit.
    const auto focused = [] {
        wxWindow* focus = wxWindow::FindFocus();
        if (focus && dynamic_cast<zowx::CZoSpinCtrl*>(focus->GetParent()))
            return focus->GetParent();
        return focus;
    };
    wxWindow* title = window.FindWindow(zowx::CGenDialog::CGenDialogImpl::kFirstId - 1);
    zowx::CZoSpinCtrl* width = spinOf(3);  // the title, the spacer, then the sizes
    zowx::CZoSpinCtrl* height = spinOf(4);
    ASSERT_TRUE(title && width && height);
    std::vector<wxWindow*> seen;
    const int answer = RunInDialog(window, m_sim, [&] {
        title->SetFocus();
        Pump(5);
        for (int i = 0; i < 5; ++i) {
            seen.push_back(focused());
            m_sim.Char(WXK_TAB);
            Pump(10);
        }
        // Back in the width: a new value typed, then Return takes it.
        width->SetFocus();
        Pump(5);
        SaveScreen("new_movie_clip_width.png");
        m_sim.Char('a', wxMOD_CONTROL);
        m_sim.Text("320");
        Pump(5);
        m_sim.Char(WXK_RETURN);
    });
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], title);
    EXPECT_EQ(seen[1], width);
    EXPECT_EQ(seen[2], height);
    EXPECT_EQ(seen[3], window.FindWindow(wxID_CANCEL));
    EXPECT_EQ(seen[4], window.FindWindow(wxID_OK));
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(values.width, 320);
    EXPECT_EQ(values.height, 100);
}

TEST_F(DialogFocusTest, ReturnPressesTheFocusedButtonOfTheActionList)
{
    CDlgEditScriptSetting_Page dialog;
    dialog.Setup(Doc()->GetDocRoot(), {Page()});
    dialog.Create(m_frame);
    wxWindow* add = dialog.FindWindow(CDlgEditScriptSetting::kIdAdd);
    ASSERT_NE(add, nullptr);
    bool unitDialogOpened = false;
    bool listStayedOpen = false;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* unit = dynamic_cast<CDlgScriptUnit*>(window);
                unit && unit->IsShownOnScreen() && unit->IsModal()) {
                poll.Stop();
                unitDialogOpened = true;
                listStayedOpen = dialog.IsShown();
                unit->EndModal(wxID_CANCEL);
            }
    });
    poll.Start(50);
    int closedWith = wxID_NONE;
    int openedOn = wxID_NONE;
    const int answer = RunInDialog(dialog, m_sim, [&] {
        // The dialog opens with the focus on Add…
        openedOn = FocusedId();
        SaveScreen("action_list_add_focused.png");
        m_sim.Char(WXK_RETURN);
        PumpUntil([&] { return unitDialogOpened; }, 3);
        Pump(10);
        closedWith = dialog.IsShown() ? wxID_NONE : dialog.GetReturnCode();
        // The list has the focus and no button: Return presses OK.
        dialog.FindWindow(CDlgEditScriptSetting::kIdUnitList)->SetFocus();
        Pump(5);
        m_sim.Char(WXK_RETURN);
    });
    EXPECT_EQ(openedOn, CDlgEditScriptSetting::kIdAdd);
    EXPECT_TRUE(unitDialogOpened) << "Return on Add\u2026 did not add";
    EXPECT_TRUE(listStayedOpen);
    EXPECT_EQ(closedWith, wxID_NONE) << "the list closed with " << closedWith;
    EXPECT_EQ(answer, wxID_OK);
}

TEST_F(DialogFocusTest, TheArrowsChangeTheKindOfAddItem)
{
    CAddItemDialog dialog;
    ASSERT_TRUE(dialog.Create(m_frame));
    std::vector<int> seen;
    const int answer = RunInDialog(dialog, m_sim, [&] {
        dialog.GetRadioBox()->SetFocus();
        Pump(5);
        for (const int key : {WXK_DOWN, WXK_DOWN, WXK_UP}) {
            m_sim.Char(key);
            Pump(10);
            seen.push_back(dialog.GetRadioBox()->GetSelection());
        }
        Pump(20);
        SaveScreen("add_item_sound.png");
        m_sim.Char(WXK_RETURN);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.GetChoice(), 1) << "Sound";
}

TEST_F(DialogFocusTest, TheStartupDialogAnswersTabAndEscape)
{
    CStartupDialog dialog;
    int closed = 0;
    dialog.SetCloser([&] { ++closed; });
    std::vector<int> seen;
    const int answer = RunInDialog(dialog, m_sim, [&] {
        for (int i = 0; i < 5; ++i) {
            seen.push_back(FocusedId());
            m_sim.Char(WXK_TAB);
            Pump(10);
        }
        SaveScreen("startup_focus.png");
        m_sim.Char(WXK_ESCAPE);
    });
    // Every way in the column's order, the recent files only while there
    // are some, then round to the first again.
    std::vector<int> ways;
    for (int entry = 0; entry < CStartupDialog::kChoiceCount; ++entry)
        if (auto* button = dynamic_cast<CMyBitmapButton*>(dialog.FindWindow(entry));
            button && button->IsButtonEnabled())
            ways.push_back(entry);
    ASSERT_FALSE(ways.empty());
    std::vector<int> expected;
    for (size_t i = 0; i < seen.size(); ++i)
        expected.push_back(ways[i % ways.size()]);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(answer, wxID_CANCEL) << "Escape did nothing";
}

}  // namespace
