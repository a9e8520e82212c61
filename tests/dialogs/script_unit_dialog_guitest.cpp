// The dialog of one script unit: what it shows for each stored unit and
// what it hands back, in the page form and the item form.
#include "DialogTestSupport.h"
#include "dialogs/ScriptUnitDialog.h"

#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

using namespace NScriptUnitObj;

namespace
{

// Drives the dialogs without showing them: tests set controls directly or through Choose, then
// read the records the dialog makes from them.
class ScriptUnitDialogTest : public qztest::CFrameTest
{
protected:
    // Builds the dialog of the form over the frame, showing the unit.
    template <class T> std::unique_ptr<T> Open(const CScriptUnit* unit)
    {
        // The page owner and the unit are set before Create, so both are in place when the
        // controls are built. The dialog takes a plain pointer to the unit, and tests declare the
        // unit first so that it outlives the dialog. Null stands for a new unit.
        auto dialog = std::make_unique<T>();
        dialog->SetPageOwner(m_root);
        dialog->SetUnitToEdit(unit);
        dialog->Create(m_frame);
        // Showing a wxDialog would normally trigger this call; these dialogs are never shown, so
        // it is made by hand.
        dialog->InitDialog();
        return dialog;
    }
    // Gives null when the id is absent or belongs to another kind of control. Callers use the
    // result unchecked, so they must pass a radio box of the form they opened.
    static wxRadioBox* Radio(wxWindow* dialog, int id) { return dynamic_cast<wxRadioBox*>(dialog->FindWindow(id)); }
    static void Choose(wxWindow* dialog, int id, int index)
    {
        wxRadioBox* box = Radio(dialog, id);
        box->SetSelection(index);
        // SetSelection changes the radio box without sending an event, so the dialog would not
        // update its fields. The event a user's click would cause is built and sent here.
        wxCommandEvent event(wxEVT_RADIOBOX, id);
        event.SetInt(index);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
    // IsShown reports the control's own flag, not whether it is visible on screen, which is why it
    // can be true in a dialog that was never shown. The control must exist, or the call goes
    // through a null pointer.
    static bool Shown(wxWindow* dialog, int id) { return dialog->FindWindow(id)->IsShown(); }

    // Page ids, not page indexes, are what units store, so tests ask this root for them.
    std::shared_ptr<CZoDocRoot> m_root = dialogtest::RootWithPages(3);
};

SUnitRecord R(int kind, int number, const char* text = "", const char* target = "")
{
    return SUnitRecord{kind, number, text, target};
}

// Leaving out text and target still checks them: both must then be empty. The checks are not
// fatal, so one call reports every field that differs.
void ExpectRecord(const SUnitRecord& record, int kind, int number, const wxString& text = wxString(),
                  const wxString& target = wxString())
{
    EXPECT_EQ(record.kind, kind);
    EXPECT_EQ(record.number, number);
    EXPECT_EQ(record.text, text);
    EXPECT_EQ(record.target, target);
}

TEST_F(ScriptUnitDialogTest, NewPageUnitIsEndOfPageToTheFirstPage)
{
    auto dialog = Open<CDlgScriptUnitPage>(nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Edit Action Setting");
    // The braces matter: with round brackets in their place this line would declare a function.
    // The unit starts without a stored object, and MakeUnitData fills its records.
    CScriptUnit out(std::shared_ptr<CZoScriptUnit>{});
    dialog->MakeUnitData(out);
    ExpectRecord(out.trigger, kTriggerEndOfPage, 0);
    ExpectRecord(out.action, kActionGotoPage, m_root->GetPageId(0));
    // The defaults: first key, empty target, the URL prefix.
    EXPECT_EQ(dialog->GetControlText(CDlgScriptUnit::kIdKey), "[Enter]");
    EXPECT_EQ(dialog->GetControlText(CDlgScriptUnit::kIdTarget), "");
    EXPECT_EQ(dialog->GetControlText(CDlgScriptUnit::kIdUrl), "http://");
    // The key and frame fields exist in the page form from the start and are merely hidden, so
    // their texts can be read before their trigger is chosen.
    EXPECT_FALSE(Shown(dialog.get(), CDlgScriptUnit::kIdKey));
    EXPECT_FALSE(Shown(dialog.get(), CDlgScriptUnit::kIdFrameNumber));
    EXPECT_TRUE(Shown(dialog.get(), CDlgScriptUnit::kIdPageName));
}

// Each stored unit shows as its choices and comes back unchanged when the
// dialog is confirmed at once; kinds without a choice of their own come
// back as the choice they show.
TEST_F(ScriptUnitDialogTest, StoredUnitsShowAsTheirChoicesAndComeBack)
{
    const int page2 = m_root->GetPageId(1);
    const struct
    {
        SUnitRecord trigger, action;
        // The number helps pick the choice as well as the kind: trigger 4098 selects index 1 with
        // number 0 but index 2 with 12, and action 258 selects 2, 1 or 3 for -1, 0 or 1.
        int triggerIndex, actionIndex;
        // Differs from the stored record where the dialog cannot show it exactly. Action number 5
        // returns as 1, key code 7 has no row and returns as -1, and page id 999 matches no page
        // and returns as 0. Trigger kind 4099 and action kind 2049 fall back to the first choice,
        // the latter with the first page's id.
        SUnitRecord triggerBack, actionBack;
    } cases[] = {
        {R(4097, 0), R(258, -1), 0, 2, R(4097, 0), R(258, -1)},
        {R(4098, 0), R(258, 0), 1, 1, R(4098, 0), R(258, 0)},
        {R(4098, 12), R(258, 1), 2, 3, R(4098, 12), R(258, 1)},
        {R(4098, 12), R(258, 5), 2, 3, R(4098, 12), R(258, 1)},
        {R(513, 42), R(513, 0), 3, 5, R(513, 42), R(513, 0)},
        {R(513, 7), R(514, 0), 3, 6, R(513, -1), R(514, 0)},
        {R(4099, 0), R(257, page2), 0, 0, R(4097, 0), R(257, page2)},
        {R(4097, 0), R(257, 999), 0, 0, R(4097, 0), R(257, 0)},
        {R(4097, 0), R(769, 0, "http://a.example/x", "_blank"), 0, 4, R(4097, 0),
         R(769, 0, "http://a.example/x", "_blank")},
        {R(4097, 0), R(2049, 0, "stop()"), 0, 0, R(4097, 0), R(257, m_root->GetPageId(0))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.trigger.kind << "/" << c.trigger.number << " " << c.action.kind << "/"
                                        << c.action.number);
        // The constructor takes the action before the trigger, the reverse of the order in the
        // cases.
        const CScriptUnit unit(c.action, c.trigger, nullptr);
        auto dialog = Open<CDlgScriptUnitPage>(&unit);
        EXPECT_EQ(Radio(dialog.get(), CDlgScriptUnit::kIdTrigger)->GetSelection(), c.triggerIndex);
        EXPECT_EQ(Radio(dialog.get(), CDlgScriptUnit::kIdAction)->GetSelection(), c.actionIndex);
        CScriptUnit out(std::shared_ptr<CZoScriptUnit>{});
        dialog->MakeUnitData(out);
        ExpectRecord(out.trigger, c.triggerBack.kind, c.triggerBack.number);
        ExpectRecord(out.action, c.actionBack.kind, c.actionBack.number, c.actionBack.text, c.actionBack.target);
    }
}

TEST_F(ScriptUnitDialogTest, FrameFieldWithoutDigitsGivesTheTopOfThePage)
{
    const CScriptUnit unit(MakeStopAction(), MakeFrameTrigger(12, wxString()), nullptr);
    auto dialog = Open<CDlgScriptUnitPage>(&unit);
    EXPECT_EQ(dialog->GetControlText(CDlgScriptUnit::kIdFrameNumber), "12");
    EXPECT_TRUE(Shown(dialog.get(), CDlgScriptUnit::kIdFrameNumber));
    // Text without a leading number reads as 0. The trigger keeps its kind and only its number
    // changes.
    dialog->SetControlText(CDlgScriptUnit::kIdFrameNumber, "twelve");
    ExpectRecord(dialog->GetTriggerRecord(), kTriggerFrame, 0);
}

TEST_F(ScriptUnitDialogTest, ChoicesShowTheirFieldsAndTheDialogFollows)
{
    auto dialog = Open<CDlgScriptUnitPage>(nullptr);
    // A new unit starts with the move to a page, so this is the height with the page field
    // showing. The URL choice must be taller and the stop choice, which has no fields, shorter.
    const int withPage = dialog->GetSize().y;
    Choose(dialog.get(), CDlgScriptUnit::kIdAction, CDlgScriptUnit::kPickOpenUrl);
    EXPECT_TRUE(Shown(dialog.get(), CDlgScriptUnit::kIdTarget));
    EXPECT_TRUE(Shown(dialog.get(), CDlgScriptUnit::kIdUrl));
    EXPECT_FALSE(Shown(dialog.get(), CDlgScriptUnit::kIdPageName));
    const int withUrl = dialog->GetSize().y;
    EXPECT_GT(withUrl, withPage);
    Choose(dialog.get(), CDlgScriptUnit::kIdAction, CDlgScriptUnit::kPickStop);
    for (int id : {CDlgScriptUnit::kIdTarget, CDlgScriptUnit::kIdUrl, CDlgScriptUnit::kIdPageName})
        EXPECT_FALSE(Shown(dialog.get(), id)) << id;
    EXPECT_LT(dialog->GetSize().y, withPage);

    // The key picker and its note show only for the key trigger.
    Choose(dialog.get(), CDlgScriptUnit::kIdTrigger, CDlgScriptUnitPage::kPickKey);
    EXPECT_TRUE(Shown(dialog.get(), CDlgScriptUnit::kIdKey));
    // Row 52 is the last in the key table, the asterisk.
    dialog->SetComboSelection(CDlgScriptUnit::kIdKey, 52);
    ExpectRecord(dialog->GetTriggerRecord(), kTriggerKey, '*');
    Choose(dialog.get(), CDlgScriptUnit::kIdTrigger, CDlgScriptUnitPage::kPickFrame);
    EXPECT_FALSE(Shown(dialog.get(), CDlgScriptUnit::kIdKey));
    EXPECT_TRUE(Shown(dialog.get(), CDlgScriptUnit::kIdFrameNumber));
}

// The choices do not follow the numeric order of the kinds: index 1 is 260 and index 2 is 259.
// Kinds the form does not offer, here 257 and 4097, show as the first choice and come back as 258.
TEST_F(ScriptUnitDialogTest, ItemFormOffersTheMouseTriggersOnly)
{
    const struct
    {
        int kind, index, back;
    } cases[] = {{258, 0, 258}, {260, 1, 260}, {259, 2, 259}, {257, 0, 258}, {4097, 0, 258}};
    for (const auto& c : cases) {
        const CScriptUnit unit(MakeMovePageAction(1), SUnitRecord{c.kind, 0, wxString(), wxString()}, nullptr);
        auto dialog = Open<CDlgScriptUnitItem>(&unit);
        // In this form the frame and key controls are not created at all, so Shown must not be
        // called for them.
        EXPECT_EQ(dialog->FindWindow(CDlgScriptUnit::kIdFrameNumber), nullptr);
        EXPECT_EQ(dialog->FindWindow(CDlgScriptUnit::kIdKey), nullptr);
        EXPECT_EQ(Radio(dialog.get(), CDlgScriptUnit::kIdTrigger)->GetCount(), 3u);
        EXPECT_EQ(Radio(dialog.get(), CDlgScriptUnit::kIdTrigger)->GetSelection(), c.index) << c.kind;
        ExpectRecord(dialog->GetTriggerRecord(), c.back, 0);
    }
}

// The target is a name typed by hand, and the URL has a query with & and =; both must come back
// character for character. The trigger is left untouched, which also checks the default of a new
// item unit.
TEST_F(ScriptUnitDialogTest, TypedTargetsAndUrlsAreTakenAsTyped)
{
    auto dialog = Open<CDlgScriptUnitItem>(nullptr);
    Choose(dialog.get(), CDlgScriptUnit::kIdAction, CDlgScriptUnit::kPickOpenUrl);
    dialog->SetControlText(CDlgScriptUnit::kIdTarget, "frameA");
    dialog->SetControlText(CDlgScriptUnit::kIdUrl, "https://b.example/?q=1&r=2");
    CScriptUnit out(std::shared_ptr<CZoScriptUnit>{});
    dialog->MakeUnitData(out);
    ExpectRecord(out.trigger, kTriggerMouseClick2, 0);
    ExpectRecord(out.action, kActionOpenUrl, 0, "https://b.example/?q=1&r=2", "frameA");
}

}  // namespace
