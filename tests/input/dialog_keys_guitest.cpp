// The animation type wizard and the move and effect chooser answer Escape,
// typed on the real keyboard, as Cancel; Return typed in a dialog with an OK
// button presses it, also after an entry was chosen from a size list; the
// New dialog takes a typed size and refuses other text.
#include "InputTestSupport.h"
#include "RealDialogsTest.h"

#include "foundation/widgets/ComboBox.h"
#include "foundation/widgets/SpinCtrl.h"

#include "dialogs/AddKindDialogs.h"
#include "dialogs/AnimationWizards.h"
#include "dialogs/ColorPickerDialog.h"
#include "dialogs/DocSizeDialogs.h"
#include "dialogs/ScriptListDialog.h"
#include "dialogs/ScriptUnitDialog.h"
#include "dialogs/TextItemDialogs.h"
#include "dialogs/VariableDialog.h"

#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <wx/filename.h>
#include <wx/utils.h>

#include <memory>
#include <set>
#include <vector>

using namespace input_test;

namespace
{

class DialogKeysTest : public CRealInputTest
{
public:
    using CRealInputTest::Doc;
    using CRealInputTest::Page;
};

// The first field a person would type in or choose from, depth first; null
// when none.
wxWindow* FirstField(wxWindow& parent)
{
    for (wxWindow* child : parent.GetChildren()) {
        if (!child->IsShown() || !child->IsEnabled())
            continue;
        if (wxDynamicCast(child, wxTextCtrl) || wxDynamicCast(child, wxSpinCtrl) || wxDynamicCast(child, wxComboBox) ||
            wxDynamicCast(child, wxListBox))
            return child;
        if (wxWindow* inner = FirstField(*child))
            return inner;
    }
    return nullptr;
}

enum class EWhere
{
    kWhereItOpens,  // the focus the dialog gives itself
    kInFirstField,
};

// Shows the dialog modally and types the key into it once it is on screen;
// returns what ShowModal answered (wxID_ABORT when the key did nothing).
int TypeInto(wxDialog& dialog, wxUIActionSimulator& sim, int key, EWhere where = EWhere::kInFirstField)
{
    int ticksAfterTyping = -1;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!dialog.IsShownOnScreen())
            return;
        if (ticksAfterTyping >= 0) {
            // The key was typed a while ago and the dialog is still open. A
            // window it opened instead gets Escape first, so that it returns.
            if (ticksAfterTyping++ == 0) {
                sim.Char(WXK_ESCAPE);
                return;
            }
            poll.Stop();
            dialog.EndModal(wxID_ABORT);
            return;
        }
        // Without a window manager the keys go to the window under the pointer.
        sim.MouseMove(dialog.GetScreenRect().GetPosition() + wxPoint(4, dialog.GetSize().y / 2));
        wxWindow* field = where == EWhere::kInFirstField ? FirstField(dialog) : nullptr;
        if (field) {
            field->SetFocus();
            PumpUntil([&] { return wxWindow::FindFocus() == field; }, 1);
        } else {
            PumpUntil([&] { return HasFocusInside(dialog); }, 1);
            Pump(3);  // the dialog may still move its focus once shown
        }
        sim.Char(key);
        ticksAfterTyping = 0;
        poll.Start(1000);
    });
    poll.Start(50);
    return dialog.ShowModal();
}

TEST_F(DialogKeysTest, EscapeCancelsTheAnimationWizards)
{
    {
        SCOPED_TRACE("type wizard");
        CAniWiz0Dlg wizard(m_frame, 0);
        EXPECT_EQ(TypeInto(wizard, m_sim, WXK_ESCAPE), wxID_CANCEL);
    }
    {
        SCOPED_TRACE("move and effect chooser");
        CMotionDlg chooser;
        ASSERT_TRUE(chooser.Create(m_frame, wxArrayString(), 0));
        EXPECT_EQ(TypeInto(chooser, m_sim, WXK_ESCAPE), wxID_CANCEL);
        EXPECT_EQ(chooser.chosenId, NMotionDlgId::kNothingChosen);
    }
}

struct SDialogCase
{
    const char* name;
    std::function<wxDialog*(wxWindow*)> make;
    EWhere where = EWhere::kInFirstField;
};

// The dialogs with an OK button, made over the test's document.
std::vector<SDialogCase> DialogsWithOk(DialogKeysTest* test, VariableRecords& records)
{
    return {
        {"add item",
         [](wxWindow* p) {
             auto* d = new CAddItemDialog;
             d->Create(p);
             return d;
         }},
        {"add library item",
         [](wxWindow* p) {
             auto* d = new CAddLibraryDialog;
             d->Create(p);
             return d;
         }},
        {"page size presets", [](wxWindow* p) { return new CDocSizeSelectorDlg(p); }},
        {"page size", [test](wxWindow* p) { return new NDocSizeMan::CDlg(test->Doc()->GetDocRoot(), p); }},
        {"variables", [&records](wxWindow* p) { return new NEditVariableSettings::CDialog(p, records); }},
        {"colour", [](wxWindow* p) { return new CColorPickerDialogEx(p, PlainColorPickerValue(*wxRED), "Colour"); },
         EWhere::kWhereItOpens},
        {"colour opacity",
         [](wxWindow* p) { return new CColorPickerDialogEx(p, PlainColorPickerValue(*wxRED), "Colour"); }},
        {"script unit",
         [test](wxWindow* p) {
             auto* d = new CDlgScriptUnitItem;
             d->SetPageOwner(test->Doc()->GetDocRoot());
             d->Create(p);
             return d;
         }},
        {"script list",
         [test](wxWindow* p) {
             auto* d = new CDlgEditScriptSetting_Page;
             d->Setup(test->Doc()->GetDocRoot(), {test->Page()});
             d->Create(p);
             return d;
         }},
        {"variable text",
         [](wxWindow* p) {
             auto* d = new CNewDynamicTextDialog(1);
             d->Create(p);
             return d;
         }},
    };
}

TEST_F(DialogKeysTest, ReturnPressesOkInTheDialogsThatHaveOne)
{
    VariableRecords records;
    for (const SDialogCase& c : DialogsWithOk(this, records)) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<wxDialog> dialog(c.make(m_frame));
        EXPECT_EQ(TypeInto(*dialog, m_sim, WXK_RETURN, c.where), wxID_OK);
    }
}

// The windows a person types in or presses, depth first: what Tab must reach.
void CollectFields(wxWindow& parent, std::vector<wxWindow*>& fields)
{
    for (wxWindow* child : parent.GetChildren()) {
        if (!child->IsShown() || !child->IsEnabled())
            continue;
        // Not yet: the toolkit's generic list (the variables dialog's) is
        // passed by Tab; its rows are reached with a click.
        if (dynamic_cast<wxListCtrl*>(child))
            continue;
        if (dynamic_cast<zowx::CZoSpinCtrl*>(child) || dynamic_cast<wxComboBox*>(child) ||
            (child->AcceptsFocusFromKeyboard() && child->GetChildren().empty())) {
            fields.push_back(child);
            continue;
        }
        CollectFields(*child, fields);
    }
}

// The field a focused window belongs to: a spin control or a combo box for
// their edits.
wxWindow* FieldOf(wxWindow* focus)
{
    for (wxWindow* window = focus; window; window = window->GetParent())
        if (dynamic_cast<zowx::CZoSpinCtrl*>(window) || dynamic_cast<wxComboBox*>(window))
            return window;
    return focus;
}

// In every dialog Tab, pressed on the real keyboard from the first field,
// reaches every field and button, and Escape then cancels.
TEST_F(DialogKeysTest, TabReachesEveryFieldAndEscapeCancels)
{
    VariableRecords records;
    for (const SDialogCase& c : DialogsWithOk(this, records)) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<wxDialog> dialog(c.make(m_frame));
        std::vector<wxWindow*> fields;
        std::set<wxWindow*> reached;
        const int answer = RunInDialog(*dialog, m_sim, [&] {
            CollectFields(*dialog, fields);
            if (fields.empty())
                return;
            fields.front()->SetFocus();
            Pump(5);
            for (size_t i = 0; i < 2 * fields.size() + 2; ++i) {
                reached.insert(FieldOf(wxWindow::FindFocus()));
                m_sim.Char(WXK_TAB);
                Pump(5);
            }
            m_sim.Char(WXK_ESCAPE);
        });
        ASSERT_FALSE(fields.empty());
        for (wxWindow* field : fields)
            EXPECT_TRUE(reached.count(field)) << "Tab never reaches " << field->GetClassInfo()->GetClassName() << " \""
                                              << field->GetLabel() << "\" " << field->GetName();
        EXPECT_EQ(answer, wxID_CANCEL) << "Escape did not cancel";
    }
}

// A real click at the middle of the window's part from x to its right end.
void ClickAt(wxUIActionSimulator& sim, wxWindow& window, int x)
{
    const wxRect r = window.GetScreenRect();
    sim.MouseMove(r.x + x, r.y + r.height / 2);
    Pump(3);
    sim.MouseClick();
    Pump(10);
}

// Return pressed in a size list after an entry was chosen from it with the
// keyboard presses OK, as it does in every other field.
TEST_F(DialogKeysTest, ReturnAfterChoosingASizeFromTheListPressesOk)
{
    struct SCase
    {
        const char* name;
        std::function<wxDialog*(wxWindow*)> make;
        std::function<wxWindow*(wxDialog&)> list;
    };
    const SCase cases[] = {
        {"page size presets", [](wxWindow* p) { return new CDocSizeSelectorDlg(p); },
         [](wxDialog& d) -> wxWindow* { return static_cast<CDocSizeSelectorDlg&>(d).GetPresetList(); }},
        {"page size", [this](wxWindow* p) { return new NDocSizeMan::CDlg(Doc()->GetDocRoot(), p); },
         [](wxDialog& d) -> wxWindow* { return static_cast<NDocSizeMan::CDlg&>(d).GetWidthField(); }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<wxDialog> dialog(c.make(m_frame));
        wxWindow* list = c.list(*dialog);
        ASSERT_NE(list, nullptr);
        const int answer = RunInDialog(*dialog, m_sim, [&] {
            // The list opened by a click on its arrow, the next entry taken.
            ClickAt(m_sim, *list, list->GetSize().x - 8);
            wxMilliSleep(200);
            Pump(5);
            m_sim.Char(WXK_DOWN);
            Pump(5);
            m_sim.Char(WXK_RETURN);
            wxMilliSleep(200);
            Pump(10);
            m_sim.MouseMove(dialog->GetScreenRect().GetPosition() + wxPoint(4, dialog->GetSize().y / 2));
            Pump(5);
            m_sim.Char(WXK_RETURN);
        });
        EXPECT_EQ(answer, wxID_OK);
    }
}

using TypedSizeTest = CRealDialogsInputTest;

// A size typed into the New dialog's list as W×H, WxH or W x H within 1 to
// 2880 is taken; other text is refused with a message that names the form,
// and the dialog stays open.
TEST_F(TypedSizeTest, TheNewDialogTakesATypedSizeAndRefusesOtherText)
{
    if (!wxFileName::IsFileExecutable("/usr/bin/xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    struct
    {
        const char* typed;
        int width;  // 0: refused
        int height;
    } const cases[] = {
        {"320x240", 320, 240}, {"640 x 480", 640, 480}, {"800\u00D7600", 800, 600}, {"abc", 0, 0}, {"2881x100", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CMessageCloser messages;
        CDocSizeSelectorDlg dialog(m_frame);
        wxWindow* list = dialog.GetPresetList();
        ASSERT_NE(list, nullptr);
        const int answer = RunInDialog(dialog, m_sim, [&] {
            ClickAt(m_sim, *list, 20);
            m_sim.Char('a', wxMOD_CONTROL);
            Pump(3);
            // Typed through the X server's keyboard, the sign × included.
            wxExecute(wxString::Format("xdotool type --delay 20 '%s'", wxString::FromUTF8(c.typed)),
                      wxEXEC_SYNC | wxEXEC_NODISABLE);
            Pump(5);
            m_sim.Char(WXK_RETURN);
            if (c.width == 0) {
                EXPECT_TRUE(PumpUntil([&] { return !messages.Texts().empty(); }, 3)) << "no message";
                PumpUntil([&] { return !messages.Open(); }, 3);
                Pump(10);
            }
        });
        if (c.width > 0) {
            EXPECT_EQ(answer, wxID_OK);
            EXPECT_EQ(dialog.GetChoice().width, c.width);
            EXPECT_EQ(dialog.GetChoice().height, c.height);
            EXPECT_TRUE(messages.Texts().empty());
        } else {
            EXPECT_EQ(answer, wxID_ABORT) << "the dialog stays open";
            ASSERT_EQ(messages.Texts().size(), 1u);
            EXPECT_NE(messages.Texts()[0].Find(wxString::FromUTF8("640\u00D7480")), wxNOT_FOUND) << messages.Texts()[0];
        }
    }
}

}  // namespace
