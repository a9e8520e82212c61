// The small animation dialogs on their own: the effect wizard's questions,
// answers and Back, the direct chooser's buttons and its note for masks, the
// type wizard's disabled groups, and the chooser's cells, size and choices.
#include "animation_bench.h"
#include "modal_script.h"

#include "GuiPump.h"

#include "view/BitmapButtons.h"
#include "dialogs/AnimationCatalog.h"
#include "dialogs/AnimationDialog.h"
#include "dialogs/AnimationFlow.h"
#include "dialogs/AnimationWizards.h"
#include "tests/support/require_tool.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

using namespace animation_test;
using namespace modal_script;

namespace
{

// Hands the event straight to the dialog's handler, so the dialog need not be shown and its new
// state can be read as soon as the call returns. An id without a window leaves the event object
// null, yet the event is still delivered; the test below uses that for an answer that does not
// exist.
void Press(wxWindow& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.GetEventHandler()->ProcessEvent(click);
}

// The wizard's content sizer: the page and the summaries above it.
wxSizer* Content(wxDialog& dialog)
{
    // The cast is needed: a bare 0 would also match the overloads of GetItem that take a window or
    // a sizer pointer. None of the steps is checked for null, so a change to the dialog's sizer
    // nesting has to be followed here.
    return dialog.GetSizer()->GetItem(1)->GetSizer()->GetItem(static_cast<size_t>(0))->GetSizer();
}

// Each choice is a label, the value it adds to the answers and the id of the question it leads to.
// "Up" adds 1 and goes to question 20, "Fast" adds 6 and goes to 99. Neither 0 nor 99 is a key of
// the map, so such a choice has no question after it.
wxZOEffectTypes::ParamDescMap TwoQuestions()
{
    wxZOEffectTypes::ParamDescMap map;
    map[10].name = "Direction";
    map[10].choices = {{"Up", 1, 20}, {"Down", 2, 0}};
    map[20].name = "Speed";
    map[20].choices = {{"Slow", 5, 0}, {"Fast", 6, 99}};
    return map;
}

TEST(AnimationWizards, TheEffectWizardWalksTheQuestionsAndBackUndoesOneAnswer)
{
    // Declared before the wizard, which is given its address, so that the map is destroyed after
    // the wizard.
    const auto questions = TwoQuestions();
    CSfxWizDlg wizard;
    ASSERT_TRUE(wizard.Create(nullptr, "Spin", &questions));
    EXPECT_EQ(wizard.GetTitle(), "Set Special Effects - Spin");
    EXPECT_EQ(wizard.GetCurrentParameterId(), 10);
    // One item is the page itself; every answer adds a summary above it. That makes 1 item at the
    // start and 2 after "Up".
    EXPECT_EQ(Content(wizard)->GetItemCount(), 1u);
    Press(wizard, kSfxChoiceIdBase);  // "Up" leads to the second question
    EXPECT_EQ(wizard.GetCurrentParameterId(), 20);
    EXPECT_EQ(Content(wizard)->GetItemCount(), 2u);
    // Choice buttons are numbered from kSfxChoiceIdBase by their place in the question, so the
    // second choice has the base plus 1.
    EXPECT_TRUE(wizard.FindWindow(kSfxChoiceIdBase + 1));
    Press(wizard, kSfxChoiceIdBase + 1);  // "Fast" names no question: the end
    // The wizard takes over the id named by the choice even when the map has no such question. The
    // missing first choice button below is what shows that nothing is left to ask.
    EXPECT_EQ(wizard.GetCurrentParameterId(), 99);
    EXPECT_EQ(wizard.GetChoices(), (std::vector<int>{1, 6}));
    EXPECT_FALSE(wizard.FindWindow(kSfxChoiceIdBase));
    // Back after two answers: the second question again, one summary left.
    Press(wizard, wxID_BACKWARD);
    EXPECT_EQ(wizard.GetChoices(), std::vector<int>{1});
    EXPECT_EQ(wizard.GetCurrentParameterId(), 20);
    ASSERT_EQ(Content(wizard)->GetItemCount(), 2u);
    // Summaries stand before the page in the sizer, so with one answer given item 0 is the text of
    // that answer.
    auto* summary = wxDynamicCast(Content(wizard)->GetItem(static_cast<size_t>(0))->GetWindow(), wxStaticText);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->GetLabel(), "Direction :Up");
    // A choice button past the question's choices is not an answer.
    Press(wizard, kSfxChoiceIdBase + 5);
    // Question 20 has two choices, ids base and base + 1. The base plus 5 must leave both the
    // answers and the question as they were, otherwise the next Back would not reach an empty
    // list.
    EXPECT_EQ(wizard.GetChoices(), std::vector<int>{1});
    Press(wizard, wxID_BACKWARD);
    EXPECT_TRUE(wizard.GetChoices().empty());
    EXPECT_EQ(Content(wizard)->GetItemCount(), 1u);
}

TEST(AnimationWizards, BackOnTheFirstQuestionEndsTheWizardAndLeavesThePage)
{
    QZ_REQUIRE_TOOL("xdotool");
    const auto questions = TwoQuestions();
    CSfxWizDlg wizard;
    ASSERT_TRUE(wizard.Create(nullptr, "Spin", &questions));
    CModalScript script;
    script.Then("back", [](wxDialog& dialog) { return ClickAt(dialog.FindWindow(wxID_BACKWARD)); });
    // Starts at a value that differs from the expected id, so a modal loop that never ran cannot
    // pass.
    int result = 0;
    script.Run([&] { result = wizard.ShowModal(); });
    EXPECT_TRUE(script.Finished()) << script.Where();
    // With no answer to undo, Back closes the dialog with its own result. A caller can thus tell a
    // return to the previous dialog from OK or Cancel.
    EXPECT_EQ(result, wxID_BACKWARD);
    EXPECT_EQ(Content(wizard)->GetItemCount(), 1u);
    EXPECT_TRUE(wizard.FindWindow(kSfxChoiceIdBase));
}

TEST(AnimationWizards, OkBeforeTheLastQuestionAndAQuestionWithoutChoices)
{
    QZ_REQUIRE_TOOL("xdotool");
    const auto questions = TwoQuestions();
    CSfxWizDlg wizard;
    ASSERT_TRUE(wizard.Create(nullptr, "Spin", &questions));
    CModalScript script;
    script.Then("up", [](wxDialog& dialog) { return ClickAt(dialog.FindWindow(kSfxChoiceIdBase)); })
        .Then("ok", [](wxDialog& dialog) {
            return dialog.FindWindow(kSfxChoiceIdBase + 1) && ClickAt(dialog.FindWindow(wxID_OK));
        });
    int result = 0;
    script.Run([&] { result = wizard.ShowModal(); });
    EXPECT_TRUE(script.Finished()) << script.Where();
    EXPECT_EQ(result, wxID_OK);
    // OK is accepted in the middle of the questions and keeps the answers given so far: "Up" gave
    // 1, and the open question adds nothing.
    EXPECT_EQ(wizard.GetChoices(), std::vector<int>{1});

    // A question with a name but an empty list of choices still gets its page, only without
    // buttons.
    wxZOEffectTypes::ParamDescMap empty;
    empty[3].name = "Nothing to ask";
    CSfxWizDlg bare;
    ASSERT_TRUE(bare.Create(nullptr, "Plain", &empty));
    EXPECT_EQ(Content(bare)->GetItemCount(), 1u);
    EXPECT_FALSE(bare.FindWindow(kSfxChoiceIdBase));
    EXPECT_TRUE(bare.GetChoices().empty());
}

TEST(AnimationWizards, TheDirectChooserDisablesFadesForMasksAndEndsOnOneClick)
{
    wxArrayString names;
    names.Add("Wobble");
    names.Add("Spin");
    // The two results are independent. Fades stay enabled as long as bit 1 or 2 is in the mask,
    // and the note appears once bit 4 or 8 is. The last row, 1 | 4, has both: enabled fades and
    // the note.
    const struct
    {
        int mask;
        bool fades;
        bool note;
    } rows[] = {{1, true, false}, {2, true, false}, {4, false, true}, {8, false, true}, {1 | 4, true, true}};
    for (const auto& row : rows) {
        CMotionDlg dialog;
        ASSERT_TRUE(dialog.Create(nullptr, names, row.mask));
        EXPECT_EQ(dialog.FindWindow(NMotionDlgId::kFadeIn)->IsEnabled(), row.fades) << row.mask;
        EXPECT_EQ(dialog.FindWindow(NMotionDlgId::kFadeOut)->IsEnabled(), row.fades) << row.mask;
        // The note is looked up by its exact label among the dialog's direct children, so a new
        // wording or an extra panel around it has to be matched here.
        bool noted = false;
        for (wxWindow* child : dialog.GetChildren())
            if (auto* text = wxDynamicCast(child, wxStaticText))
                noted = noted || text->GetLabel() == "* The fade effect cannot be applied to the mask.";
        EXPECT_EQ(noted, row.note) << row.mask;
    }
    QZ_REQUIRE_TOOL("xdotool");
    CMotionDlg dialog;
    ASSERT_TRUE(dialog.Create(nullptr, names, 1));
    CModalScript script;
    script.Then("second effect", [](wxDialog& d) {
        auto* list = wxDynamicCast(d.FindWindow(NMotionDlgId::kEffectList), wxListBox);
        if (!list)
            return false;
        // The click is placed one and a half character heights down plus 4 pixels: with a height
        // of 16 that is y = 28, inside the second row when the rows are a little taller than the
        // text.
        const wxRect item = wxRect(list->GetClientSize());
        // The second row of the list.
        return ClickAt(list, wxPoint(item.width / 3, list->GetCharHeight() * 3 / 2 + 4));
    });
    int result = 0;
    script.Run([&] { result = dialog.ShowModal(); });
    EXPECT_TRUE(script.Finished()) << script.Where();
    // A single click on a row closes the dialog with OK, without a button. chosenId then names the
    // control that was used and listIndex the row counted from 0, so "Spin" is 1.
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.chosenId, NMotionDlgId::kEffectList);
    EXPECT_EQ(dialog.listIndex, 1);
}

TEST(AnimationWizards, TheTypeWizardDisablesTheGroupsTheSelectedUnitCannotBecome)
{
    const int groups[] = {ID_ANIMATION_GROUP_APPEAR, ID_ANIMATION_GROUP_DISAPPEAR, ID_ANIMATION_GROUP_MOVE,
                          ID_ANIMATION_GROUP_EFFECT};
    // The modes do not add up like bits: 1 and 2 both disable the effect group, but 3 leaves it
    // enabled and disables just the move group. A new mode therefore needs a row of its own.
    const struct
    {
        int mode;
        std::vector<int> disabled;
    } rows[] = {
        {0, {}},
        {1, {ID_ANIMATION_GROUP_MOVE, ID_ANIMATION_GROUP_EFFECT}},
        {2, {ID_ANIMATION_GROUP_APPEAR, ID_ANIMATION_GROUP_DISAPPEAR, ID_ANIMATION_GROUP_EFFECT}},
        {3, {ID_ANIMATION_GROUP_MOVE}},
        {7, {}},
    };
    for (const auto& row : rows) {
        CAniWiz0Dlg wizard(nullptr, row.mode);
        EXPECT_EQ(wizard.GetTitle(), "Select a type of the animation");
        for (const int group : groups) {
            auto* button = dynamic_cast<CMyBitmapButton*>(wizard.FindWindow(group));
            // Stops the test before the null pointer is used when the id is missing or belongs to
            // another kind of window.
            ASSERT_TRUE(button) << group;
            const bool disabled = std::find(row.disabled.begin(), row.disabled.end(), group) != row.disabled.end();
            EXPECT_EQ(button->IsButtonEnabled(), !disabled) << row.mode << " " << group;
        }
    }
}

// A configuration of the test's own while it runs.
struct SScopedTestConfig
{
    // Members are initialised in the order of their declaration, so dir already exists when its
    // path is used for previous. Swapping the two declarations would read dir before it is
    // constructed. Set returns the configuration that was active, which is kept for the
    // destructor.
    SScopedTestConfig() : previous(wxConfigBase::Set(new wxFileConfig("qz-dialogs-test", "", dir.Path() + "/c.ini"))) {}
    // Set puts the old configuration back and returns the test's own, which is then deleted. A
    // wxFileConfig writes its pending changes when it is destroyed, and dir still exists then
    // because members go after the destructor's body.
    ~SScopedTestConfig() { delete wxConfigBase::Set(previous); }
    CScratchDir dir;
    wxConfigBase* previous;
};

// Needs a dialog whose selector window really is a CAnimationSelectorControl; the result of the
// cast is dereferenced without a check.
CAnimationSelectorControl& SelectorOf(CAnimationDialog& dialog)
{
    return *dynamic_cast<CAnimationSelectorControl*>(dialog.GetSelectorWindow());
}

// Keeps the order of the cells. Call it once IsFilled is true, as the cells are not there before.
std::vector<int> CellIds(CAnimationDialog& dialog)
{
    std::vector<int> ids;
    for (CAnimationButton* cell : SelectorOf(dialog).GetCells())
        ids.push_back(cell->GetEntry()->id);
    return ids;
}

TEST(AnimationChooser, IsOnScreenBeforeItsCellsAndOffersBlursFromPlayer80)
{
    SScopedTestConfig config;
    // From player 70 to 80 the appear group grows from 20 to 22 cells and the effect group from 7
    // to 8. The disappear row with 90 shows that later players get the additional cells too.
    const struct
    {
        int group;
        int player;
        std::size_t cells;
    } rows[] = {{ID_ANIMATION_GROUP_APPEAR, 70, 20},    {ID_ANIMATION_GROUP_APPEAR, 80, 22},
                {ID_ANIMATION_GROUP_DISAPPEAR, 70, 20}, {ID_ANIMATION_GROUP_DISAPPEAR, 90, 22},
                {ID_ANIMATION_GROUP_MOVE, 70, 18},      {ID_ANIMATION_GROUP_EFFECT, 70, 7},
                {ID_ANIMATION_GROUP_EFFECT, 80, 8}};
    for (const auto& row : rows) {
        CAnimationDialog dialog(nullptr, row.group, row.player);
        EXPECT_EQ(dialog.GetTargetPlayerCode(), row.player);
        dialog.Show();
        // The cells come with the posted event, after the dialog is shown.
        EXPECT_FALSE(SelectorOf(dialog).IsFilled());
        // Nothing is chosen yet, so there is nothing OK could confirm.
        EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
        // Runs the event loop so that the posted event can fill the grid. The ASSERT after it
        // makes sure that the cells are there before their ids are read.
        RunGuiWhile([&] { return !SelectorOf(dialog).IsFilled(); }, 5);
        ASSERT_TRUE(SelectorOf(dialog).IsFilled());
        const auto ids = CellIds(dialog);
        EXPECT_EQ(ids.size(), row.cells) << row.group << " " << row.player;
        for (const int blur : {0x1013, 0x1014, 0x2013, 0x2014, 0x9013}) {
            // Looks up in the catalog whether the blur belongs to this row's group. The walk ends
            // at the null entry, and a blur that is not found counts as not of the group. The call
            // for entry 0 in front makes the result false for an empty catalog.
            const bool ofGroup = BuildAnimationCatalog(0) && [&] {
                for (int i = 0; const SAnimationSettingInfo* entry = BuildAnimationCatalog(i); ++i)
                    if (entry->id == blur)
                        return entry->group == row.group;
                return false;
            }();
            // The condition groups as (ofGroup && player >= 80) ? 1 : 0. A count of 1 also rules
            // out a blur listed twice, and player 70 expects 0 for every blur.
            EXPECT_EQ(std::count(ids.begin(), ids.end(), blur), ofGroup && row.player >= 80 ? 1 : 0)
                << row.group << " " << std::hex << blur;
        }
        dialog.Hide();
    }
}

TEST(AnimationChooser, SelectingACellBuildsItsChoicesAndTheDefaultChoice)
{
    SScopedTestConfig config;
    CAnimationDialog dialog(nullptr, ID_ANIMATION_GROUP_EFFECT, 90);
    dialog.Show();
    RunGuiWhile([&] { return !SelectorOf(dialog).IsFilled(); }, 5);
    CAnimationButton* popOut = nullptr;
    CAnimationButton* tilt = nullptr;
    for (CAnimationButton* cell : SelectorOf(dialog).GetCells()) {
        if (cell->GetEntry()->id == 0x9001)
            popOut = cell;
        if (cell->GetEntry()->id == 0x9003)
            tilt = cell;
    }
    ASSERT_TRUE(popOut && tilt);
    // A cell's window id is the catalog index of its entry.
    EXPECT_EQ(popOut->GetId(), popOut->GetEntry()->index);
    // Pop-out's "Both" is the default choice.
    dialog.SelectCell(popOut);
    EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
    // Choices count from 0, so 2 is the last of the three buttons.
    EXPECT_EQ(dialog.GetChoice(), 2);
    auto* box = wxDynamicCast(dialog.FindWindow("radioBox"), wxRadioBox);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetCount(), 3u);
    EXPECT_EQ(box->GetSelection(), 2);
    // Choosing it again changes nothing; Tilt has no choices.
    dialog.SelectCell(popOut);
    // Comparing the pointers shows that the box was kept and not built again.
    EXPECT_EQ(dialog.FindWindow("radioBox"), box);
    dialog.SelectCell(tilt);
    // The choice 2 of the previous cell must not carry over to a cell that has no choices.
    EXPECT_EQ(dialog.GetChoice(), 0);
    EXPECT_FALSE(dialog.FindWindow("radioBox"));
    EXPECT_EQ(dialog.GetEntry()->id, 0x9003);
    dialog.Hide();
}

TEST(AnimationChooser, TheStoredSizeIsKeptWithinTheScreenAndTheMinimum)
{
    SScopedTestConfig config;
    const wxSize screen = wxGetDisplaySize();
    // Nothing is stored yet, so the default of 839 by 600 applies, cut to the display: a display
    // of 800 by 600 would give 800 by 600.
    EXPECT_EQ(CAnimationDialog::ReadDialogSize(), wxSize(std::min(839, screen.x), std::min(600, screen.y)));
    wxConfigBase::Get()->Write("/AniDlgPrefs/DlgSizeX", 100000L);
    wxConfigBase::Get()->Write("/AniDlgPrefs/DlgSizeY", 10L);
    // Each side is limited by itself: 100000 comes down to the display's width while 10 goes up to
    // the minimum height of 430.
    EXPECT_EQ(CAnimationDialog::ReadDialogSize(), wxSize(screen.x, 430));
    wxConfigBase::Get()->Write("/AniDlgPrefs/DlgSizeX", 600L);
    wxConfigBase::Get()->Write("/AniDlgPrefs/DlgSizeY", 500L);
    EXPECT_EQ(CAnimationDialog::ReadDialogSize(), wxSize(600, 500));
}

TEST(AnimationChooser, ADoubleClickOnACellChoosesItAndClosesWithOk)
{
    QZ_REQUIRE_TOOL("xdotool");
    SScopedTestConfig config;
    CAnimationDialog dialog(nullptr, ID_ANIMATION_GROUP_MOVE, 90);
    CModalScript script;
    script.Then("double click", [](wxDialog& d) {
        auto* chooser = dynamic_cast<CAnimationDialog*>(&d);
        if (!chooser || !SelectorOf(*chooser).IsFilled())
            return false;
        auto& selector = SelectorOf(*chooser);
        for (CAnimationButton* cell : selector.GetCells())
            if (cell->GetEntry()->id == 0x8022) {
                // xdotool moves the pointer in screen coordinates, so the middle of the cell is
                // converted from the cell's own.
                const wxPoint screen = cell->ClientToScreen(wxPoint(cell->GetSize().x / 2, cell->GetSize().y / 2));
                // Both clicks are in one command, 60 ms apart, so that they arrive as one double
                // click. With --sync the tool waits for the pointer to have moved before it
                // clicks.
                const std::string command = "xdotool mousemove --sync " + std::to_string(screen.x) + " " +
                                            std::to_string(screen.y) + " click --repeat 2 --delay 60 1";
                return std::system(command.c_str()) == 0;
            }
        return false;
    });
    int result = 0;
    script.Run([&] { result = dialog.ShowModal(); });
    EXPECT_TRUE(script.Finished()) << script.Where();
    EXPECT_EQ(result, wxID_OK);
    ASSERT_TRUE(dialog.GetEntry());
    EXPECT_EQ(dialog.GetEntry()->id, 0x8022);
    // Closing the dialog stores its size. The default of 0 can't be a real width, so a key that
    // was not written fails here.
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/AniDlgPrefs/DlgSizeX", 0), dialog.GetSize().x);
}

TEST(AnimationFlow, TheDirectRoadAddsAMoveOrAnEffectThroughItsWizard)
{
    QZ_REQUIRE_TOOL("xdotool");
    ASSERT_TRUE(EffectsLoaded());
    SAnimationBench t;
    const int rect = t.Plain<CZoRectItem>();
    t.SelectRows({{rect}});
    {
        CModalScript script;
        script.Then("left", [](wxDialog& d) {
            return dynamic_cast<CMotionDlg*>(&d) && ClickAt(d.FindWindow(NMotionDlgId::kLeft));
        });
        t.ExpectRoundTrip([&] { script.Run([&] { RunDirectAnimationChooser(t.view); }); });
        EXPECT_TRUE(script.Finished()) << script.Where();
        EXPECT_EQ(UnitNames(*t.Item(rect)), std::vector<std::string>{"move"});
        // Takes the move away again, so that the one unit counted at the end can only come from
        // the effect.
        ASSERT_TRUE(t.document.GetCommandProcessor()->Undo());
    }
    // The first listed effect, Back to the chooser once, then its questions to the end.
    t.SelectRows({{rect}});
    // Used twice, because Back in the wizard brings the chooser up again. The click is made only
    // after the type check, so the same step does nothing while another dialog is open.
    const auto firstEffect = [](wxDialog& d) {
        auto* list = d.FindWindow(NMotionDlgId::kEffectList);
        return dynamic_cast<CMotionDlg*>(&d) && list && ClickAt(list, wxPoint(20, 8));
    };
    // Answers each question with its first choice until none is left, one
    // answer per moment, so that no two clicks make a double click.
    std::size_t answered = 0;
    int wait = 0;
    // The counters are captured by reference because they must last from one call of the step to
    // the next; they live in the test until the script has run.
    const auto answerAll = [&answered, &wait](wxDialog& d) {
        auto* wizard = dynamic_cast<CSfxWizDlg*>(&d);
        // After a click wait is 10: the next ten calls see 10 down to 1 and return, the eleventh
        // sees 0 and goes on. While another dialog is open the first test ends the condition and
        // the count stands still.
        if (!wizard || wait-- > 0)
            return false;
        wait = 10;
        // The last click has not been taken as an answer yet. With no answers the first click sets
        // answered to 1, so the second question is clicked only once the wizard holds one answer.
        if (wizard->GetChoices().size() < answered)
            return false;
        answered = wizard->GetChoices().size() + 1;
        // The click is made but the result is false, so the script stays on this step for the next
        // question. Only the click on OK, reached when no choice button is left, can end it.
        if (wxWindow* first = wizard->FindWindow(kSfxChoiceIdBase))
            return ClickAt(first) && false;
        Screenshot("effect_wizard");
        return ClickAt(d.FindWindow(wxID_OK));
    };
    CModalScript script;
    script.Then("effect", firstEffect)
        .Then("back", [](wxDialog& d) { return dynamic_cast<CSfxWizDlg*>(&d) && ClickAt(d.FindWindow(wxID_BACKWARD)); })
        .Then("effect again", firstEffect)
        .Then("answers", answerAll);
    script.Run([&] { RunDirectAnimationChooser(t.view); }, 30);
    EXPECT_TRUE(script.Finished()) << script.Where();
    const auto names = UnitNames(*t.Item(rect));
    // The effect was chosen twice, but the first time was left with Back and must not have added a
    // unit.
    ASSERT_EQ(names.size(), 1u);
    // Searching backwards from position 0 can match just at the start, so this tests the prefix.
    // Which effect comes first in the list is left open.
    EXPECT_EQ(names[0].rfind("effect 0x", 0), 0u) << names[0];
}

}  // namespace
