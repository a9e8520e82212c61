// The program's dialogs behind the view's seams: the installed ones are
// the real dialogs, and what the user does in them reaches the document
// as one undoable command.
#include "DialogTestSupport.h"
#include "dialogs/ProgramDialogs.h"
#include "dialogs/ScriptListDialog.h"
#include "dialogs/VariableDialog.h"
#include "animation_bench.h"

#include "foundation/base/CommandIds.h"
#include "foundation/widgets/GenDialog.h"
#include "model/document/ZoScriptObjects.h"

#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/toolbar.h>

#include <gtest/gtest.h>

using namespace NScriptUnitObj;

namespace
{

// The bench view with the program's dialogs in place of the scripted ones.
struct SProgramBench : animation_test::SAnimationBench
{
    // The base class has its scripted dialogs in place by the time this runs. Passing null takes
    // them out and hands them over, and the program's own are then installed.
    SProgramBench()
    {
        m_scripted = SetViewDialogs(nullptr);
        InstallProgramDialogs();
    }
    // Runs before the base class's destructor, so the base finds its scripted dialogs installed
    // again when it cleans up.
    ~SProgramBench() { SetViewDialogs(std::move(m_scripted)); }

    // The cast is to a reference, so an object that holds no units throws std::bad_cast here
    // instead of giving a null that each caller would have to test.
    IZoScriptUnitOwner& UnitsOf(const std::shared_ptr<CZoObj>& object)
    {
        return dynamic_cast<IZoScriptUnitOwner&>(*object);
    }

    std::unique_ptr<CViewDialogs> m_scripted;
};

// Puts the test's own wxWidgets assert handler in place for each test and restores the former one
// afterwards.
class ProgramDialogsTest : public testing::Test
{
protected:
    void SetUp() override { m_oldHandler = wxSetAssertHandler(qztest::FailOnWxAssert); }
    void TearDown() override
    {
        // Idle processing deletes the windows still waiting for it. It has to come before the
        // handler is restored, so that an assert raised while they go still counts against this
        // test.
        wxTheApp->ProcessIdle();
        wxSetAssertHandler(m_oldHandler);
    }
    wxAssertHandler_t m_oldHandler = nullptr;
};

// In the list dialog: Add, then in the unit dialog choose the trigger and
// action and confirm, then confirm the list.
void AddUnitAndConfirm(int trigger, int action, const std::function<void(CDlgScriptUnit&)>& fill)
{
    // This only arms the answer and returns; the dialog opens later, when the caller posts the
    // command. The lambdas therefore capture by value, since the arguments are gone by then. Call
    // it before the command that opens the list.
    dialogtest::WhenModalDialog<CDlgEditScriptSetting>([=](CDlgEditScriptSetting& found) {
        auto* list = &found;
        dialogtest::WhenModalDialog<CDlgScriptUnit>([=](CDlgScriptUnit& found) {
            auto* unit = &found;
            dynamic_cast<wxRadioBox*>(unit->FindWindow(CDlgScriptUnit::kIdTrigger))->SetSelection(trigger);
            dynamic_cast<wxRadioBox*>(unit->FindWindow(CDlgScriptUnit::kIdAction))->SetSelection(action);
            // An empty function may be passed when the unit needs no further fields; calling it
            // would throw std::bad_function_call.
            if (fill)
                fill(*unit);
            qztest::Click(unit, wxID_OK);
        });
        // The unit dialog opens and closes within this click, so its answer must be armed
        // beforehand, and the new unit is in the list when OK is clicked next.
        qztest::Click(list, CDlgEditScriptSetting::kIdAdd);
        qztest::Click(list, wxID_OK);
        // If OK was refused the dialog is still modal and the test would wait forever; cancelling
        // it lets the checks after it fail instead.
        if (list->IsModal())
            list->EndModal(wxID_CANCEL);
    });
}

TEST_F(ProgramDialogsTest, TheProgramsDialogsAreInstalledNotTheCancelledDefaults)
{
    // This test has no bench, so it sets the installed dialogs aside itself and must put them back
    // at its end for the tests that follow.
    auto previous = SetViewDialogs(nullptr);
    InstallProgramDialogs();
    EXPECT_NE(dynamic_cast<CProgramDialogs*>(&GetViewDialogs()), nullptr);
    const auto root = dialogtest::RootWithPages(2);
    // Each seam opens its dialog; cancelled, it answers nothing.
    std::vector<wxString> titles;
    // Armed once for each call below. It waits for a plain wxDialog, so it takes whichever dialog
    // opens, notes its title and cancels it.
    const auto cancelTopDialog = [&titles] {
        dialogtest::WhenModalDialog<wxDialog>([&titles](wxDialog& found) {
            auto* dialog = &found;
            titles.push_back(dialog->GetTitle());
            dialog->EndModal(wxID_CANCEL);
        });
    };
    cancelTopDialog();
    // A cancelled action dialog answers null, which tells the view that there is nothing to
    // submit; the variables dialog says the same with false.
    EXPECT_EQ(GetViewDialogs().EditPageActions(nullptr, root, root->GetPage(0)), nullptr);
    cancelTopDialog();
    EXPECT_EQ(GetViewDialogs().EditItemActions(nullptr, root, {CZoRectItem::Create()}), nullptr);
    std::vector<SVariableRecord> records;
    cancelTopDialog();
    EXPECT_FALSE(GetViewDialogs().EditVariables(nullptr, records));
    // The titles prove that a dialog really opened each time, and the right one; the null answers
    // alone would also come from dialogs that never showed.
    EXPECT_EQ(titles,
              (std::vector<wxString>{"Action Setting", "Action Setting", "Edit Variable Name and Default Value"}));
    SetViewDialogs(std::move(previous));
}

TEST_F(ProgramDialogsTest, PageActionIsOneUndoStep)
{
    SProgramBench t;
    t.Select({{0}, {0}}, NSelectionLevel::kPages);
    const auto page = t.Root()->GetPage(0);
    // The page may already have units, so the new one is looked for at this index and the count
    // must grow by exactly one.
    const int before = t.UnitsOf(page).GetCount();
    t.ExpectRoundTrip([&] {
        // The answers are armed inside the round trip but before the command is posted, because
        // the command does not return until the list dialog is closed.
        AddUnitAndConfirm(CDlgScriptUnitPage::kPickFrame, CDlgScriptUnit::kPickGotoPage, [](CDlgScriptUnit& unit) {
            unit.SetControlText(CDlgScriptUnit::kIdFrameNumber, "3");
            unit.SetComboSelection(CDlgScriptUnit::kIdPageName, 1);
        });
        t.Post(ID_PAGE_ACTION);
    });
    // The page is fetched from the root again, so that the checks read what the document holds now
    // and not an object kept from before the edit.
    const auto& units = t.UnitsOf(t.Root()->GetPage(0));
    ASSERT_EQ(units.GetCount(), before + 1);
    const auto added = units.GetAt(before);
    EXPECT_EQ(added->GetInt(NPropId::kTriggerKind), kTriggerFrame);
    EXPECT_EQ(added->GetInt(NPropId::kTriggerNumber), 3);
    EXPECT_EQ(added->GetInt(NPropId::kActionKind), kActionGotoPage);
    // The choice in the combo box is an index, 1 for the second page, but the unit stores that
    // page's id.
    EXPECT_EQ(added->GetInt(NPropId::kActionNumber), t.Root()->GetPageId(1));
}

TEST_F(ProgramDialogsTest, ItemActionIsOneUndoStep)
{
    SProgramBench t;
    // The rectangle is found by its class, so the test does not depend on the order of the bench's
    // items.
    const int rect = t.IndexOf<CZoRectItem>();
    t.SelectRows({{rect}});
    t.ExpectRoundTrip([&] {
        AddUnitAndConfirm(CDlgScriptUnitItem::kPickClick, CDlgScriptUnit::kPickOpenUrl, [](CDlgScriptUnit& unit) {
            unit.SetControlText(CDlgScriptUnit::kIdUrl, "http://example.invalid/clicked");
            unit.SetControlText(CDlgScriptUnit::kIdTarget, "_blank");
        });
        t.Post(ID_ITEM_ACTION);
    });
    const auto& units = t.UnitsOf(t.Root()->GetPage(0)->GetItem(rect));
    ASSERT_GE(units.GetCount(), 1);
    // A new unit goes to the end of the list, behind those the item already has.
    const auto added = units.GetAt(units.GetCount() - 1);
    EXPECT_EQ(added->GetInt(NPropId::kTriggerKind), kTriggerMouseClick2);
    EXPECT_EQ(added->GetInt(NPropId::kActionKind), kActionOpenUrl);
    EXPECT_EQ(added->GetString(NPropId::kActionText), "http://example.invalid/clicked");
    EXPECT_EQ(added->GetString(NPropId::kActionTarget), "_blank");
}

// The unit dialog is confirmed, so the list dialog does hold a new unit when it is cancelled.
// Units are edited apart from the document and reach it only when the list is confirmed.
TEST_F(ProgramDialogsTest, CancelledListLeavesTheDocumentAlone)
{
    SProgramBench t;
    t.Select({{0}, {0}}, NSelectionLevel::kPages);
    t.ExpectUnchanged([&] {
        dialogtest::WhenModalDialog<CDlgEditScriptSetting>([](CDlgEditScriptSetting& found) {
            auto* list = &found;
            dialogtest::WhenModalDialog<CDlgScriptUnit>([](CDlgScriptUnit& found) { qztest::Click(&found, wxID_OK); });
            qztest::Click(list, CDlgEditScriptSetting::kIdAdd);
            list->EndModal(wxID_CANCEL);
        });
        t.Post(ID_PAGE_ACTION);
    });
}

// Two items with different lists: OK without a change submits nothing.
TEST_F(ProgramDialogsTest, UntouchedDifferentListsSubmitNothing)
{
    SProgramBench t;
    const int rect = t.IndexOf<CZoRectItem>();
    const int oval = t.IndexOf<CZoOvalItem>();
    // Put straight into the document, before the unchanged check starts, so the unit belongs to
    // the state that must be kept. The oval does not get it, which makes the two lists differ.
    t.UnitsOf(t.Root()->GetPage(0)->GetItem(rect)).InsertAt(0, dialogtest::Unit(258, 0, 513, 0));
    t.SelectRows({{rect}, {oval}});
    t.ExpectUnchanged([&] {
        dialogtest::WhenModalDialog<CDlgEditScriptSetting>([](CDlgEditScriptSetting& found) {
            auto* list = &found;
            // Lists that differ are shown as an empty one. OK must not take that for a wish to
            // empty both, or the rectangle's unit would be lost.
            EXPECT_EQ(dynamic_cast<wxListBox*>(list->FindWindow(CDlgEditScriptSetting::kIdUnitList))->GetCount(), 0u);
            qztest::Click(list, wxID_OK);
            if (list->IsModal())
                list->EndModal(wxID_CANCEL);
        });
        t.Post(ID_ITEM_ACTION);
    });
}

// The variables of the document: added, edited (keeping the id) and
// deleted in the dialog, submitted as one step; an unchanged list submits
// nothing.
TEST_F(ProgramDialogsTest, VariablesAreOneUndoStep)
{
    SProgramBench t;
    // Answers the message box about the refused name, which would otherwise wait for a user, and
    // keeps its text so that the test can count it.
    qztest::CMessageBoxAnswerer boxes;
    t.Select({{0}}, NSelectionLevel::kLibrary);
    auto* owner = dynamic_cast<IZoVariableOwner*>(t.Root().get());
    ASSERT_NE(owner, nullptr);
    for (const char* name : {"first", "second", "third"}) {
        auto variable = CZoVariable::Create();
        variable->SetString(NPropId::kVariableName, name);
        // The count is read before the insertion, so the ids are 40000, 40001 and 40002; "second"
        // has 40001, which the end of the test looks for.
        variable->SetInt(NPropId::kVariableKind, 40000 + owner->GetCount());
        owner->InsertAt(owner->GetCount(), variable);
    }
    // Fills the property dialogs about to open, one answer each, and
    // confirms them.
    std::function<void(std::vector<std::pair<wxString, wxString>>)> answerProperty;
    // The function refers to itself by reference, so it must outlive the dialogs it answers, while
    // the remaining answers are copied into each step. It takes the first answer and passes the
    // rest on until none is left.
    answerProperty = [&answerProperty](std::vector<std::pair<wxString, wxString>> answers) {
        if (answers.empty())
            return;
        dialogtest::WhenModalDialog<zowx::CGenDialogTypes::CGenDialogImpl>([&answerProperty, answers](auto& dialog) {
            auto* property = &dialog;
            EXPECT_EQ(property->GetTitle(), "Property of Variable");
            std::vector<wxTextCtrl*> fields;
            // The dialog's text fields are told apart by their order among its children: the first
            // is the name, the second the value.
            for (wxWindow* child : property->GetChildren())
                if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                    fields.push_back(text);
            ASSERT_GE(fields.size(), 2u);
            // With two answers left the dialog shows the variable's own name; with one left it has
            // come back after the refusal and must show the "2nd" typed before.
            EXPECT_EQ(fields[0]->GetValue(), answers.size() == 1 ? "2nd" : "second");
            fields[0]->SetValue(answers.front().first);
            fields[1]->SetValue(answers.front().second);
            // Arms the next answer before OK is clicked, because a refused name brings the dialog
            // up again and the answer has to be waiting by then.
            answerProperty({answers.begin() + 1, answers.end()});
            qztest::Click(property, wxID_OK);
            if (property->IsModal())
                property->EndModal(wxID_CANCEL);
        });
    };
    const auto toolEnabled = [](wxWindow* dialog, int id) {
        auto* bar = dynamic_cast<wxToolBar*>(dialog->FindWindow("toolbar"));
        // Tool states are normally refreshed in idle time, which does not come between the test's
        // steps, so the refresh is forced before the state is read.
        dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return bar && bar->GetToolEnabled(id);
    };
    t.ExpectRoundTrip([&] {
        dialogtest::WhenModalDialog<NEditVariableSettings::CDialog>([&](NEditVariableSettings::CDialog& found) {
            auto* dialog = &found;
            auto* list = dynamic_cast<wxListCtrl*>(dialog->FindWindow(NEditVariableSettings::kIdList));
            ASSERT_EQ(list->GetItemCount(), 3);
            // Delete removes every selected row.
            list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            EXPECT_TRUE(toolEnabled(dialog, NEditVariableSettings::kIdDelete));
            // Edit stays enabled with two rows selected, not just with one.
            EXPECT_TRUE(toolEnabled(dialog, NEditVariableSettings::kIdEdit));
            wxCommandEvent remove(wxEVT_MENU, NEditVariableSettings::kIdDelete);
            // The handler runs within this call, so the list can be checked straight after it.
            dialog->ProcessWindowEvent(remove);
            ASSERT_EQ(list->GetItemCount(), 1);
            EXPECT_EQ(list->GetItemText(0), "second");
            // Deleting leaves no row selected, and without a selection neither tool has anything
            // to work on.
            EXPECT_FALSE(toolEnabled(dialog, NEditVariableSettings::kIdDelete));
            EXPECT_FALSE(toolEnabled(dialog, NEditVariableSettings::kIdEdit));
            // Edit keeps the id; a name that is no identifier is refused
            // and asked again with what was typed.
            list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            // Two answers for one edit: "2nd" is refused because an identifier cannot start with a
            // digit, then "renamed" is accepted. The single message box counted below is that
            // refusal.
            answerProperty({{"2nd", "2.5"}, {"renamed", "2.5"}});
            wxCommandEvent edit(wxEVT_MENU, NEditVariableSettings::kIdEdit);
            dialog->ProcessWindowEvent(edit);
            EXPECT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(list->GetItemText(0), "renamed");
            // The list shows three decimals, while the variable itself is checked as the number
            // 2.5 further down.
            EXPECT_EQ(list->GetItemText(0, 1), "2.500");
            qztest::Click(dialog, wxID_OK);
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
        t.view.EditVariables();
    });
    // Two deletions and one edit arrive together: of the three variables one is left, with a new
    // name and value but its old id 40001.
    ASSERT_EQ(owner->GetCount(), 1);
    EXPECT_EQ(owner->GetAt(0)->GetString(NPropId::kVariableName), "renamed");
    EXPECT_EQ(owner->GetAt(0)->GetInt(NPropId::kVariableKind), 40001);
    EXPECT_DOUBLE_EQ(owner->GetAt(0)->GetDouble(NPropId::kVariableValue), 2.5);

    // Unchanged, or with two entries selected, nothing is submitted.
    t.ExpectUnchanged([&] {
        dialogtest::WhenModalDialog<NEditVariableSettings::CDialog>([](NEditVariableSettings::CDialog& found) {
            auto* dialog = &found;
            qztest::Click(dialog, wxID_OK);
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
        t.view.EditVariables();
    });
    // No answer is armed for the call that follows, so with a second library entry selected the
    // command must return without opening the dialog.
    t.view.AddToSelection({{1}});
    t.ExpectUnchanged([&] { t.view.EditVariables(); });
}

}  // namespace
