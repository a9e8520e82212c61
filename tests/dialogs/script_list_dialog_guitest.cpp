// The list of script units: what it starts with for one or several
// targets, which buttons it enables, how rows move, and what OK hands back.
#include "DialogTestSupport.h"
#include "dialogs/ScriptListDialog.h"
#include "model/props/PropSchema.h"

#include <wx/listbox.h>
#include <wx/radiobox.h>

#include <gtest/gtest.h>

using namespace NScriptUnitObj;

namespace
{

class ScriptListDialogTest : public qztest::CFrameTest
{
protected:
    // A page with units that stop, play, and move to the next page, told
    // apart by their trigger frames.
    std::shared_ptr<CZoPage> PageWithUnits(const std::vector<int>& frames)
    {
        auto page = CZoPage::Create();
        auto* owner = dynamic_cast<IZoScriptUnitOwner*>(page.get());
        for (int frame : frames)
            owner->InsertAt(owner->GetCount(), dialogtest::Unit(4098, frame, 513, 0));
        return page;
    }
    // The list dialog over the targets, built but not shown.
    std::unique_ptr<CDlgEditScriptSetting> Open(const std::vector<std::shared_ptr<CZoObj>>& targets)
    {
        auto dialog = std::make_unique<CDlgEditScriptSetting_Page>();
        dialog->Setup(m_root, targets);
        dialog->Create(m_frame);
        return dialog;
    }
    static wxListBox* List(wxWindow* dialog)
    {
        return dynamic_cast<wxListBox*>(dialog->FindWindow(CDlgEditScriptSetting::kIdUnitList));
    }
    static std::vector<int> Frames(const CDlgEditScriptSetting& dialog)
    {
        std::vector<int> frames;
        for (const CScriptUnit& entry : dialog.GetEntries())
            frames.push_back(entry.trigger.number);
        return frames;
    }

    std::shared_ptr<CZoDocRoot> m_root = dialogtest::RootWithPages(2);
};

// The enabling of Add, Edit, Delete, Up and Down for each selected row of
// a three-row list and for no selection.
TEST_F(ScriptListDialogTest, ButtonsFollowTheSelection)
{
    auto dialog = Open({PageWithUnits({1, 2, 3})});
    EXPECT_EQ(dialog->GetTitle(), "Action Setting");
    ASSERT_EQ(List(dialog.get())->GetCount(), 3u);
    const struct
    {
        int selected;
        bool add, edit, remove, up, down;
    } cases[] = {
        {wxNOT_FOUND, true, false, false, false, false},
        {0, true, true, true, false, true},
        {1, true, true, true, true, true},
        {2, true, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        List(dialog.get())->SetSelection(c.selected);
        EXPECT_EQ(dialogtest::Enabled(dialog.get(), CDlgEditScriptSetting::kIdAdd), c.add);
        EXPECT_EQ(dialogtest::Enabled(dialog.get(), CDlgEditScriptSetting::kIdEdit), c.edit);
        EXPECT_EQ(dialogtest::Enabled(dialog.get(), CDlgEditScriptSetting::kIdDelete), c.remove);
        EXPECT_EQ(dialogtest::Enabled(dialog.get(), CDlgEditScriptSetting::kIdUp), c.up);
        EXPECT_EQ(dialogtest::Enabled(dialog.get(), CDlgEditScriptSetting::kIdDown), c.down);
    }
    // A one-row list moves nowhere.
    auto single = Open({PageWithUnits({1})});
    List(single.get())->SetSelection(0);
    EXPECT_TRUE(dialogtest::Enabled(single.get(), CDlgEditScriptSetting::kIdDelete));
    EXPECT_FALSE(dialogtest::Enabled(single.get(), CDlgEditScriptSetting::kIdUp));
    EXPECT_FALSE(dialogtest::Enabled(single.get(), CDlgEditScriptSetting::kIdDown));
}

TEST_F(ScriptListDialogTest, RowsMoveAndTheMovedRowStaysSelected)
{
    auto dialog = Open({PageWithUnits({1, 2, 3})});
    wxListBox* list = List(dialog.get());
    EXPECT_EQ(list->GetString(0), "At the frame 1 Stop");
    list->SetSelection(1);
    qztest::Click(dialog.get(), CDlgEditScriptSetting::kIdUp);
    EXPECT_EQ(Frames(*dialog), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(list->GetString(0), "At the frame 2 Stop");
    qztest::Click(dialog.get(), CDlgEditScriptSetting::kIdUp);  // the first row stays
    EXPECT_EQ(Frames(*dialog), (std::vector<int>{2, 1, 3}));
    list->SetSelection(1);
    qztest::Click(dialog.get(), CDlgEditScriptSetting::kIdDown);
    EXPECT_EQ(Frames(*dialog), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(list->GetSelection(), 2);
    qztest::Click(dialog.get(), CDlgEditScriptSetting::kIdDown);  // the last row stays
    EXPECT_EQ(Frames(*dialog), (std::vector<int>{2, 3, 1}));
    qztest::Click(dialog.get(), CDlgEditScriptSetting::kIdDelete);
    EXPECT_EQ(Frames(*dialog), (std::vector<int>{2, 3}));
    EXPECT_FALSE(dialogtest::Enabled(dialog.get(), CDlgEditScriptSetting::kIdEdit));
}

TEST_F(ScriptListDialogTest, AddAndEditGoThroughTheUnitDialog)
{
    auto dialog = Open({PageWithUnits({5})});
    // Add: "Open URL" on "When Key is Pressed" with the key "A".
    dialogtest::WhenModalDialog<CDlgScriptUnitPage>([](CDlgScriptUnitPage& found) {
        auto* unit = &found;
        EXPECT_EQ(unit->GetTitle(), "Edit Action Setting");
        dynamic_cast<wxRadioBox*>(unit->FindWindow(CDlgScriptUnit::kIdTrigger))->SetSelection(3);
        unit->SetComboSelection(CDlgScriptUnit::kIdKey, 15);
        dynamic_cast<wxRadioBox*>(unit->FindWindow(CDlgScriptUnit::kIdAction))->SetSelection(4);
        unit->SetControlText(CDlgScriptUnit::kIdUrl, "http://a.example/");
        qztest::Click(unit, wxID_OK);
    });
    qztest::Click(dialog.get(), CDlgEditScriptSetting::kIdAdd);
    ASSERT_EQ(dialog->GetEntries().size(), 2u);
    EXPECT_EQ(dialog->GetEntries()[1].trigger.kind, kTriggerKey);
    EXPECT_EQ(dialog->GetEntries()[1].trigger.number, 'A');
    EXPECT_EQ(dialog->GetEntries()[1].action.text, "http://a.example/");
    EXPECT_EQ(List(dialog.get())->GetString(1), "Pressed 'A' on keyboard Open URL <http://a.example/> ( target : )");
    EXPECT_EQ(List(dialog.get())->GetSelection(), wxNOT_FOUND);  // adding selects nothing

    // Edit the first row: the dialog shows it; the new entry replaces it.
    List(dialog.get())->SetSelection(0);
    dialogtest::WhenModalDialog<CDlgScriptUnitPage>([](CDlgScriptUnitPage& found) {
        auto* unit = &found;
        EXPECT_EQ(unit->GetControlText(CDlgScriptUnit::kIdFrameNumber), "5");
        dynamic_cast<wxRadioBox*>(unit->FindWindow(CDlgScriptUnit::kIdAction))->SetSelection(0);
        unit->SetComboSelection(CDlgScriptUnit::kIdPageName, 1);
        qztest::Click(unit, wxID_OK);
    });
    qztest::Click(dialog.get(), CDlgEditScriptSetting::kIdEdit);
    EXPECT_EQ(dialog->GetEntries()[0].action.kind, kActionGotoPage);
    EXPECT_EQ(dialog->GetEntries()[0].action.number, m_root->GetPageId(1));
    EXPECT_EQ(List(dialog.get())->GetString(0), "At the frame 5 Move to Page2");

    // A cancelled edit changes nothing.
    dialogtest::WhenModalDialog<CDlgScriptUnitPage>(
        [](CDlgScriptUnitPage& found) { qztest::Click(&found, wxID_CANCEL); });
    qztest::Click(dialog.get(), CDlgEditScriptSetting::kIdEdit);
    EXPECT_EQ(List(dialog.get())->GetString(0), "At the frame 5 Move to Page2");
}

TEST_F(ScriptListDialogTest, SharedListsShowAndDifferentListsStartEmpty)
{
    auto same = Open({PageWithUnits({1, 2}), PageWithUnits({1, 2})});
    EXPECT_TRUE(same->TargetsShareUnits());
    EXPECT_EQ(Frames(*same), (std::vector<int>{1, 2}));
    auto modifier = same->MakeModifier();
    ASSERT_NE(modifier, nullptr);
    EXPECT_EQ(modifier->GetEntries().size(), 2u);

    auto different = Open({PageWithUnits({1}), PageWithUnits({2})});
    EXPECT_FALSE(different->TargetsShareUnits());
    EXPECT_TRUE(different->GetEntries().empty());
    // Untouched, OK changes nothing: the lists the user never saw stay.
    EXPECT_EQ(different->MakeModifier(), nullptr);
}

// Replacing the different lists of several targets is asked; No keeps the
// dialog open with the user's list, Yes lets OK through.
TEST_F(ScriptListDialogTest, ReplacingDifferentListsIsAskedFirst)
{
    qztest::CMessageBoxAnswerer boxes;
    auto dialog = Open({PageWithUnits({1}), PageWithUnits({2})});
    dialogtest::WhenModalDialog<CDlgEditScriptSetting>([&](CDlgEditScriptSetting& found) {
        auto* list = &found;
        dialogtest::WhenModalDialog<CDlgScriptUnitPage>(
            [](CDlgScriptUnitPage& found) { qztest::Click(&found, wxID_OK); });
        qztest::Click(list, CDlgEditScriptSetting::kIdAdd);
        boxes.answer = wxID_NO;
        qztest::Click(list, wxID_OK);
        EXPECT_TRUE(list->IsModal());
        EXPECT_EQ(boxes.messages.size(), 1u);
        boxes.answer = wxID_YES;
        qztest::Click(list, wxID_OK);
        if (list->IsModal())
            list->EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_EQ(boxes.messages.size(), 2u);
    auto modifier = dialog->MakeModifier();
    ASSERT_NE(modifier, nullptr);
    ASSERT_EQ(modifier->GetEntries().size(), 1u);
    EXPECT_EQ(modifier->GetEntries()[0].trigger.kind, kTriggerEndOfPage);

    // One target, or lists that agree, are not asked about.
    qztest::CMessageBoxAnswerer quiet;
    auto one = Open({PageWithUnits({1})});
    dialogtest::WhenModalDialog<CDlgEditScriptSetting>([&](CDlgEditScriptSetting& found) {
        auto* list = &found;
        List(list)->SetSelection(0);
        qztest::Click(list, CDlgEditScriptSetting::kIdDelete);
        qztest::Click(list, wxID_OK);
        if (list->IsModal())
            list->EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(one->ShowModal(), wxID_OK);
    EXPECT_TRUE(quiet.messages.empty());
}

TEST_F(ScriptListDialogTest, TargetsKeepListsAndComeOnce)
{
    auto first = CZoPage::Create();  // any object that keeps a list
    auto variable = CZoVariable::Create();
    const auto targets = ScriptTargetsOf({first, variable, first});
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], first);
}

}  // namespace
