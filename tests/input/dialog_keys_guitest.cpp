// The animation type wizard and the move and effect chooser answer Escape,
// typed on the real keyboard, as Cancel; Return typed in a dialog with an OK
// button presses it.
#include "InputTestSupport.h"

#include "dialogs/AddKindDialogs.h"
#include "dialogs/AnimationWizards.h"
#include "dialogs/ColorPickerDialog.h"
#include "dialogs/DocSizeDialogs.h"
#include "dialogs/ScriptListDialog.h"
#include "dialogs/ScriptUnitDialog.h"
#include "dialogs/TextItemDialogs.h"
#include "dialogs/VariableDialog.h"

#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <memory>

using namespace input_test;

namespace
{

using DialogKeysTest = CRealInputTest;

// The first field a person would type in, depth first; null when none.
wxWindow* FirstField(wxWindow& parent)
{
    for (wxWindow* child : parent.GetChildren()) {
        if (!child->IsShown() || !child->IsEnabled())
            continue;
        if (wxDynamicCast(child, wxTextCtrl) || wxDynamicCast(child, wxSpinCtrl) || wxDynamicCast(child, wxComboBox))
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

bool HasFocusInside(wxDialog& dialog)
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus && wxGetTopLevelParent(focus) == &dialog;
}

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

TEST_F(DialogKeysTest, ReturnPressesOkInTheDialogsThatHaveOne)
{
    VariableRecords records;
    struct SCase
    {
        const char* name;
        std::function<wxDialog*(wxWindow*)> make;
        EWhere where = EWhere::kInFirstField;
    };
    const SCase cases[] = {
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
        {"page size", [this](wxWindow* p) { return new NDocSizeMan::CDlg(Doc()->GetDocRoot(), p); }},
        {"variables", [&records](wxWindow* p) { return new NEditVariableSettings::CDialog(p, records); }},
        {"colour", [](wxWindow* p) { return new CColorPickerDialogEx(p, PlainColorPickerValue(*wxRED), "Colour"); },
         EWhere::kWhereItOpens},
        {"colour opacity",
         [](wxWindow* p) { return new CColorPickerDialogEx(p, PlainColorPickerValue(*wxRED), "Colour"); }},
        {"script unit",
         [this](wxWindow* p) {
             auto* d = new CDlgScriptUnitItem;
             d->SetPageOwner(Doc()->GetDocRoot());
             d->Create(p);
             return d;
         }},
        {"script list",
         [this](wxWindow* p) {
             auto* d = new CDlgEditScriptSetting_Page;
             d->Setup(Doc()->GetDocRoot(), {Page()});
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
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<wxDialog> dialog(c.make(m_frame));
        EXPECT_EQ(TypeInto(*dialog, m_sim, WXK_RETURN, c.where), wxID_OK);
    }
}

}  // namespace
