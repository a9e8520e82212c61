// Add Animation through the real dialogs, clicked with xdotool as a user
// would: a fade-in on an oval, a move on a text and a motion effect of the
// plug-ins on a rectangle, each one undo step with the bytes back on undo;
// the replace question, Back, and the chooser's own rules.
#include "animation_bench.h"
#include "animation_steps.h"
#include "modal_script.h"

#include "view/BitmapButtons.h"
#include "dialogs/AnimationCatalog.h"
#include "dialogs/AnimationDialog.h"
#include "dialogs/AnimationFlow.h"
#include "dialogs/AnimationWizards.h"
#include "dialogs/ProgramDialogs.h"
#include "foundation/base/CommandIds.h"
#include "foundation/widgets/GenDialog.h"
#include "tests/support/require_tool.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/radiobox.h>

using namespace animation_test;
using namespace modal_script;
using namespace animation_steps;

namespace
{

// The program's dialogs installed for the bench view, with a configuration
// of the test's own.
struct SFlowBench : SAnimationBench
{
    // Constructing the bench is enough for a test to reach the real dialogs: the view gets the
    // program's set of them, and whatever they store lands in a config.ini under the temp folder
    // instead of the user's own settings.
    SFlowBench()
    {
        SetViewDialogs(std::make_unique<CProgramDialogs>());
        // wxConfigBase::Set hands back the former global object without deleting it, so the
        // pointer has to be kept for the destructor.
        previousConfig = wxConfigBase::Set(new wxFileConfig("qz-dialogs-test", "", temp.Path() + "/config.ini"));
    }
    // Set puts the former configuration back and returns the test's own one, which is then freed
    // here. The base class is destroyed only after this body, so its members are still there while
    // the wxFileConfig writes itself out.
    ~SFlowBench() { delete wxConfigBase::Set(previousConfig); }

    // Stays null when no configuration was set before; Set(nullptr) then leaves none again.
    wxConfigBase* previousConfig = nullptr;
};

// Makes a step that clicks the button with this id, but only in a dialog of type TDialog. Stock
// ids such as wxID_CANCEL occur in many dialogs, so without the cast the click could land in the
// wrong one; there the step gives false instead.
template <class TDialog> modal_script::CModalScript::Step ClickButtonOf(int id)
{
    return [id](wxDialog& dialog) { return dynamic_cast<TDialog*>(&dialog) && ClickAt(dialog.FindWindow(id)); };
}

// Add Animation from the view's command, as the menu and the button send it.
void PostAddAnimation(SFlowBench& t)
{
    t.Post(ID_ADD_ANIMATION);
}

// One way through the dialogs: which item to place, what to click, and what the item must carry
// afterwards.
struct SRoadRow
{
    const char* name;
    // The item of page 0 the road animates.
    std::function<int(SFlowBench&)> item;
    // The id of the button clicked in the type wizard.
    int group;
    // Names the cell to click, the entry expected at OK and the chooser's screenshot.
    int animationId;
    // What UnitNames must give once the animation has been undone and redone.
    std::vector<std::string> units;
};

TEST(AnimationFlow, AddAnimationThroughTheTypeWizardAndTheChooserWithTheMouse)
{
    QZ_REQUIRE_TOOL("xdotool");
    ASSERT_TRUE(EffectsLoaded());
    const SRoadRow rows[] = {
        {"fade in on an oval",
         [](SFlowBench& t) { return t.Plain<CZoOvalItem>(); },
         ID_ANIMATION_GROUP_APPEAR,
         0x1001,
         {"fade 1"}},
        {"move on a text",
         [](SFlowBench& t) { return t.Plain<CZoTextItem>(); },
         ID_ANIMATION_GROUP_MOVE,
         0x8001,
         {"move"}},
        {"motion effect on a rectangle",
         [](SFlowBench& t) { return t.Plain<CZoRectItem>(); },
         ID_ANIMATION_GROUP_EFFECT,
         0x9002,
         {"effect 0x464d5ce6"}},
    };
    for (const SRoadRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh bench for each row, so no item, selection or undo step carries over from the row
        // before.
        SFlowBench t;
        const int index = row.item(t);
        t.SelectRows({{index}});
        ASSERT_TRUE(t.Enabled(ID_ADD_ANIMATION));
        CModalScript script;
        // to_string writes decimal: the row with 0x1001 saves its picture as "chooser_4097".
        const std::string shot = std::to_string(row.animationId);
        script
            .Then("wizard picture", [&](wxDialog& d) { return dynamic_cast<CAniWiz0Dlg*>(&d) && Screenshot("wizard"); })
            .Then("group", ClickGroup(row.group))
            .Then("cell", ClickCell(row.animationId))
            .Then("chooser picture",
                  [&](wxDialog& d) {
                      auto* chooser = dynamic_cast<CAnimationDialog*>(&d);
                      // The entry is tested before the picture is taken, so the screenshot shows
                      // the chooser with a cell already chosen.
                      return chooser && chooser->GetEntry() && Screenshot("chooser_" + shot);
                  })
            .Then("ok", ConfirmEntry(row.animationId));
        // Drops the commands recorded so far, so the depth of 1 checked below counts just what the
        // dialogs did.
        t.document.GetCommandProcessor()->ClearCommands();
        t.ExpectRoundTrip([&] { script.Run([&] { PostAddAnimation(t); }); });
        EXPECT_TRUE(script.Finished()) << script.Where();
        EXPECT_EQ(t.UndoDepth(), 1);
        ASSERT_TRUE(t.document.GetCommandProcessor()->Undo());
        // The item started without units, so a full undo must leave the list empty; the redo after
        // it brings back the row's units.
        EXPECT_TRUE(UnitNames(*t.Item(index)).empty());
        ASSERT_TRUE(t.document.GetCommandProcessor()->Redo());
        EXPECT_EQ(UnitNames(*t.Item(index)), row.units);
    }
}

TEST(AnimationFlow, TheChosenOptionReachesTheEffectAndThePreviewFollowsIt)
{
    QZ_REQUIRE_TOOL("xdotool");
    ASSERT_TRUE(EffectsLoaded());
    SFlowBench t;
    const int rect = t.Plain<CZoRectItem>();
    t.SelectRows({{rect}});
    // Filled inside the step, because the chooser is gone by the time the script has finished.
    wxString previewAfterChoice;
    CModalScript script;
    script.Then("group", ClickGroup(ID_ANIMATION_GROUP_EFFECT))
        .Then("cell", ClickCell(0x9002))
        .Then("vertically",
              [&](wxDialog& dialog) {
                  auto* chooser = dynamic_cast<CAnimationDialog*>(&dialog);
                  auto* box = chooser ? wxDynamicCast(chooser->FindWindow("radioBox"), wxRadioBox) : nullptr;
                  if (!box || !chooser->GetEntry() || chooser->GetEntry()->id != 0x9002)
                      return false;
                  // Indexes count from 0, so 1 is the second answer. SetSelection sends no event
                  // of its own, so the dialog would not hear of the change without the event built
                  // by hand below.
                  box->SetSelection(1);
                  wxCommandEvent picked(wxEVT_RADIOBOX, box->GetId());
                  picked.SetInt(1);
                  picked.SetEventObject(box);
                  // ProcessEvent runs the handlers before it returns, so the next line already
                  // reads the new choice from the chooser.
                  box->GetEventHandler()->ProcessEvent(picked);
                  // Entry 0x9002 with choice 1 gives "9002_01.gif": the id in hex, then the choice
                  // in two digits.
                  previewAfterChoice = GetAnimationVariantPreviewFileName(*chooser->GetEntry(), chooser->GetChoice());
                  return true;
              })
        .Then("ok", ConfirmEntry(0x9002));
    script.Run([&] { PostAddAnimation(t); });
    EXPECT_TRUE(script.Finished()) << script.Where();
    EXPECT_EQ(previewAfterChoice, "9002_01.gif");
    const auto units = t.Item(rect)->GetUnits(false);
    // Must stop the test here, since the next statement reads the first unit.
    ASSERT_TRUE(units && units->size() == 1);
    // "Vertically" is the effect's second answer of its one question.
    const auto* sfx = dynamic_cast<const CZoSfxUnit*>((*units)[0].get());
    ASSERT_TRUE(sfx);
    EXPECT_EQ(sfx->GetEffectId(), 0x464D5CE6);
}

TEST(AnimationFlow, AnExistingFadeInAsksWhetherToReplaceItAndBackReturnsToTheQuestion)
{
    QZ_REQUIRE_TOOL("xdotool");
    ASSERT_TRUE(EffectsLoaded());
    SFlowBench t;
    const int oval = t.Plain<CZoOvalItem>();
    t.SelectRows({{oval}});
    // Sets up the fade-in directly, without dialogs, so the script below meets an oval that is
    // already animated.
    ApplyAnimation(t.view, 0x1001, 0, NReplaceMode::kAdd, 0);
    ASSERT_EQ(UnitNames(*t.Item(oval)), std::vector<std::string>{"fade 1"});
    // Selects the oval's row again, so the command starts from it whatever selection
    // ApplyAnimation left.
    t.SelectRows({{oval}});
    int questions = 0;
    // Makes a step that answers the question box with the given button. It counts only boxes of
    // the right type, so the total shows how often the question really came up.
    const auto answer = [&questions](int id) {
        return [&questions, id](wxDialog& dialog) {
            if (!dynamic_cast<zowx::CSingleChoiceMBox*>(&dialog))
                return false;
            ++questions;
            return ClickAt(dialog.FindWindow(id));
        };
    };
    CModalScript script;
    // The question comes twice: once after the group is chosen, answered with "add another", and
    // again when Back leaves the chooser. The second answer, replace, is the one that must hold,
    // so the fade-in may not survive beside the new effect.
    script.Then("group", ClickGroup(ID_ANIMATION_GROUP_APPEAR))
        .Then("add another", answer(wxID_YES))
        .Then("back", ClickButtonOf<CAnimationDialog>(wxID_BACKWARD))
        .Then("replace", answer(wxID_OK))
        .Then("cell", ClickCell(0x1002))
        .Then("ok", ConfirmEntry(0x1002));
    script.Run([&] { PostAddAnimation(t); });
    EXPECT_TRUE(script.Finished()) << script.Where();
    EXPECT_EQ(questions, 2);
    // The fade-in gave its place to the effect.
    EXPECT_EQ(UnitNames(*t.Item(oval)), std::vector<std::string>{"effect 0x46517133"});
}

TEST(AnimationFlow, CancelAnywhereChangesNothing)
{
    QZ_REQUIRE_TOOL("xdotool");
    SFlowBench t;
    const int rect = t.Plain<CZoRectItem>();
    t.SelectRows({{rect}});
    CModalScript script;
    // A cell is chosen before Cancel, so there is a pending choice that must be thrown away.
    script.Then("group", ClickGroup(ID_ANIMATION_GROUP_MOVE))
        .Then("cell", ClickCell(0x8003))
        .Then("cancel", ClickButtonOf<CAnimationDialog>(wxID_CANCEL));
    t.ExpectUnchanged([&] { script.Run([&] { PostAddAnimation(t); }); });
    EXPECT_TRUE(script.Finished()) << script.Where();
    // Cancel stored the size too.
    EXPECT_GT(wxConfigBase::Get()->ReadLong("/AniDlgPrefs/DlgSizeX", 0), 0);
}

}  // namespace

namespace
{

TEST(AnimationFlow, ExchangingASelectedMoveOffersOnlyMovesAndReplacesIt)
{
    QZ_REQUIRE_TOOL("xdotool");
    ASSERT_TRUE(EffectsLoaded());
    SFlowBench t;
    const int rect = t.Plain<CZoRectItem>();
    t.SelectRows({{rect}});
    ApplyAnimation(t.view, 0x8001, 0, NReplaceMode::kAdd, 0);
    ASSERT_EQ(UnitNames(*t.Item(rect)), std::vector<std::string>{"move"});
    // The move unit's row alone.
    t.SelectRows({{rect, 0, 0}});
    // Filled in the order of the loop below: appear, disappear, move, effect. The expected {false,
    // false, true, false} therefore means that just the move group can be clicked.
    std::vector<bool> enabled;
    CModalScript script;
    script
        .Then("groups",
              [&](wxDialog& d) {
                  if (!dynamic_cast<CAniWiz0Dlg*>(&d))
                      return false;
                  for (const int group : {ID_ANIMATION_GROUP_APPEAR, ID_ANIMATION_GROUP_DISAPPEAR,
                                          ID_ANIMATION_GROUP_MOVE, ID_ANIMATION_GROUP_EFFECT})
                      enabled.push_back(dynamic_cast<CMyBitmapButton*>(d.FindWindow(group))->IsButtonEnabled());
                  // Nothing is clicked in this step, so the wizard stays open for the next one.
                  return true;
              })
        .Then("group", ClickGroup(ID_ANIMATION_GROUP_MOVE))
        .Then("back to the type", ClickButtonOf<CAnimationDialog>(wxID_BACKWARD))
        .Then("group again", ClickGroup(ID_ANIMATION_GROUP_MOVE))
        .Then("cell", ClickCell(0x8021))
        .Then("ok", ConfirmEntry(0x8021));
    // Forgets the step made by ApplyAnimation above; otherwise the depth at the end would not be
    // that of the exchange alone.
    t.document.GetCommandProcessor()->ClearCommands();
    t.ExpectRoundTrip([&] { script.Run([&] { t.view.ShowAnimationDialog(); }); });
    EXPECT_TRUE(script.Finished()) << script.Where();
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, false}));
    // One move, now along the big curve.
    const auto move = t.Item(rect)->IZoMoveUnitOwner::GetAt(0);
    ASSERT_TRUE(move);
    // A count of 2 would mean the new move was added beside the old one instead of taking its
    // place.
    EXPECT_EQ(t.Item(rect)->IZoMoveUnitOwner::GetCount(), 1);
    EXPECT_EQ(move->GetMoveKind(), CZoMoveUnit::kMoveBigCurve);
    EXPECT_EQ(t.UndoDepth(), 1);
}

// The chooser's buttons stand "< Back", "Cancel", "OK" from left to right and
// answer the keys a user presses once a cell is chosen: Escape is Cancel,
// Return presses OK (the default button), and Alt with a label's underlined
// letter presses that button.
TEST(AnimationFlow, TheChoosersButtonsAnswerEscapeReturnAndTheirMnemonics)
{
    QZ_REQUIRE_TOOL("xdotool");
    // The rows open the chooser directly and not through the view; the bench is here for its
    // configuration, which takes the size the dialog stores.
    SFlowBench t;
    const struct
    {
        const char* keys;
        int result;
    } rows[] = {{"Escape", wxID_CANCEL},
                {"Return", wxID_OK},
                {"alt+c", wxID_CANCEL},
                {"alt+o", wxID_OK},
                {"alt+b", wxID_BACKWARD}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keys);
        // Built on the stack for each row, so the buttons can be looked up before it is shown and
        // stay valid until the row ends.
        CAnimationDialog dialog(nullptr, ID_ANIMATION_GROUP_MOVE, 90);
        wxWindow* back = dialog.FindWindow(wxID_BACKWARD);
        wxWindow* cancel = dialog.FindWindow(wxID_CANCEL);
        wxWindow* ok = dialog.FindWindow(wxID_OK);
        ASSERT_TRUE(back && cancel && ok);
        // The ampersand marks the underlined letter, so "< &Back" is what makes alt+b work.
        EXPECT_EQ(back->GetLabel(), "< &Back");
        EXPECT_EQ(cancel->GetLabel(), "&Cancel");
        EXPECT_EQ(ok->GetLabel(), "&OK");
        EXPECT_EQ(dialog.GetDefaultItem(), ok);
        // Away from where the last row clicked: a synchronous move to where
        // the pointer already is waits for a motion that never comes.
        ASSERT_TRUE(Xdotool("mousemove 0 0"));
        CModalScript script;
        script.Then("cell", ClickCell(kMoveLeftToRight)).Then("keys", [&](wxDialog&) {
            // Keys sent before a cell is chosen would find OK disabled, and Return could not
            // confirm.
            if (!dialog.GetEntry() || !ok->IsEnabled())
                return false;
            // Comparing right edge with left edge checks both the order and that the buttons do
            // not overlap.
            EXPECT_LT(back->GetScreenRect().GetRight(), cancel->GetScreenRect().GetLeft());
            EXPECT_LT(cancel->GetScreenRect().GetRight(), ok->GetScreenRect().GetLeft());
            return Xdotool(std::string("key ") + row.keys);
        });
        // Starts with a value that no row expects, so a dialog that did not run cannot pass.
        int result = wxID_NONE;
        script.Run([&] { result = dialog.ShowModal(); }, 10);
        EXPECT_TRUE(script.Finished()) << script.Where();
        EXPECT_EQ(result, row.result);
    }
}

TEST(AnimationFlow, AddAnimationWithShiftHeldTakesTheDirectRoad)
{
    QZ_REQUIRE_TOOL("xdotool");
    SFlowBench t;
    const int oval = t.Plain<CZoOvalItem>();
    t.SelectRows({{oval}});
    CModalScript script;
    script.Then("fade in", [](wxDialog& d) {
        const bool mine = dynamic_cast<CMotionDlg*>(&d) != nullptr;
        // Releases Shift before the click, so the button gets a plain one, and does so even in an
        // unexpected dialog.
        Xdotool("keyup shift");
        return mine && ClickAt(d.FindWindow(NMotionDlgId::kFadeIn));
    });
    // Shift has to be down before the command is posted, as its state decides which road is taken.
    // xdotool leaves the key pressed until a keyup.
    ASSERT_TRUE(Xdotool("keydown shift"));
    t.ExpectRoundTrip([&] { script.Run([&] { PostAddAnimation(t); }, 10); });
    // Repeated in case the step did not run; a key left down would disturb the tests after this
    // one.
    Xdotool("keyup shift");
    EXPECT_TRUE(script.Finished()) << script.Where();
    EXPECT_EQ(UnitNames(*t.Item(oval)), std::vector<std::string>{"fade 1"});
}

}  // namespace
