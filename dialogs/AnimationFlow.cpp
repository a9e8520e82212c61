/*
 * Takes a request to add or exchange an animation from the first dialog to a submitted command,
 * along one of two roads. The catalog road steps through group, an optional replace-or-add
 * question and the chooser, with Back moving between them, and ends in ApplyAnimation. The direct
 * road shows one dialog of moves, fades and plug-in effects, and opens again when its effect
 * wizard returns Back. Both read the selection and page size from the view when they apply, and a
 * cancelled dialog leaves the document as it was.
 */
#include "dialogs/AnimationFlow.h"

#include "view/MainView.h"
#include "view/NewItemRules.h"
#include "view/Painters.h"
#include "view/SelectionQueries.h"
#include "commands/AnimationCommands.h"
#include "commands/ZoFlashDocument.h"
#include "dialogs/AnimationCatalog.h"
#include "dialogs/AnimationCommandGroup.h"
#include "dialogs/AnimationDialog.h"
#include "dialogs/AnimationModifiers.h"
#include "dialogs/AnimationWizards.h"
#include "dialogs/ProgramDialogs.h"
#include "engine/effects/EffectHost.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/GenDialog.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoItemClasses.h"

#include <wx/utils.h>

#include <map>

namespace
{

// The page size without a current page owner, as the effect command takes it.
constexpr int kPageSizeWithoutOwner = 100;
constexpr int kLinearMoveDivisor = 4;

// Unit roles (GetUnitKind) that belong to each group.
int GroupUnitKind(int group)
{
    // These are GetUnitKind numbers, not the GetUnitCategory ones that SelectedUnitClass returns:
    // a move is 4 here and 2 there.
    switch (group) {
    case ID_ANIMATION_GROUP_APPEAR:
        return 1;
    case ID_ANIMATION_GROUP_DISAPPEAR:
        return 2;
    case ID_ANIMATION_GROUP_EFFECT:
        return 3;
    case ID_ANIMATION_GROUP_MOVE:
        return 4;
    default:
        return 0;
    }
}

// A range test, so the group ids must stay in one unbroken run with effect first and disappear
// last. A dialog result outside the run, such as Cancel, counts as no group.
bool IsGroup(int result)
{
    return result >= ID_ANIMATION_GROUP_EFFECT && result <= ID_ANIMATION_GROUP_DISAPPEAR;
}

wxSize PageSizeOf(const CMainView& view)
{
    if (const auto owner = view.GetCurrentPageOwner()) {
        const ZoPageSize size = owner->GetPageSize();
        return wxSize(size.first, size.second);
    }
    return wxSize(kPageSizeWithoutOwner, kPageSizeWithoutOwner);
}

int TargetPlayerCodeOf(const CMainView& view)
{
    const auto root = view.GetDocRoot();
    return root ? GetTargetPlayerCode(*root) : 0;
}

// The one object selected at the view's level, or none.
CZoObjTypes::CZoObjPtr SingleSelectedObject(const CMainView& view)
{
    // An empty selection and one of several objects both give null, so callers can't tell the two
    // apart.
    ZoObjSet selected;
    GetCurrentSelectionObjectSet(view.GetSelectionModel(), selected);
    return selected.size() == 1 ? *selected.begin() : nullptr;
}

// The unit class (1 fade, 2 move, 3 effect) of the one selected unit; 0
// when no single unit is selected.
int SelectedUnitClass(const CMainView& view)
{
    const auto* unit = dynamic_cast<const IZoAnimationUnitType*>(SingleSelectedObject(view).get());
    return unit ? unit->GetUnitCategory() : 0;
}

// A step of the catalog road.
enum class EStep
{
    kType,
    kQuestion,
    kChooser,
    kDone
};

// The catalog road's state, kept across its steps so that going Back and forth works on the same
// group. Each step shows at most one dialog and returns the step to run next.
struct SChooserFlow
{
    CMainView& view;
    // What the caller asked for, fixed for the whole road; replaceMode starts from it in each
    // Question and may be changed by the answer.
    int mode;
    int group = 0;
    int replaceMode = NReplaceMode::kAdd;
    // Whether the question was really shown, so that Back in the chooser returns to the last
    // dialog the user saw.
    bool asked = false;

    EStep Type()
    {
        // An exchange passes the class of the selected unit to the dialog; other modes pass 0.
        CAniWiz0Dlg dialog(view.GetFrame(), mode == NReplaceMode::kSelected ? SelectedUnitClass(view) : 0);
        const int result = dialog.ShowModal();
        if (!IsGroup(result))
            return EStep::kDone;
        group = result;
        return EStep::kQuestion;
    }
    EStep Question()
    {
        // Both are set afresh on each visit: the user may have gone Back and picked another group,
        // and an old answer must not carry over.
        replaceMode = mode;
        asked = false;
        const bool appear = group == ID_ANIMATION_GROUP_APPEAR;
        // The question makes sense only when adding an appear or disappear animation while a unit
        // of that group is already there. In other cases the chooser follows at once with the
        // caller's mode.
        if (mode != NReplaceMode::kAdd || (!appear && group != ID_ANIMATION_GROUP_DISAPPEAR) ||
            !FindAnimationUnitOfGroup(view, group))
            return EStep::kChooser;
        asked = true;
        switch (AskReplaceOrAddAnimation(view.GetFrame(), appear)) {
        case wxID_OK:
            replaceMode = NReplaceMode::kUnitOfGroup;
            return EStep::kChooser;
        case wxID_YES:
            replaceMode = NReplaceMode::kAdd;
            return EStep::kChooser;
        case wxID_BACKWARD:
            return EStep::kType;
        default:
            return EStep::kDone;
        }
    }
    EStep Chooser()
    {
        CAnimationDialog dialog(view.GetFrame(), group, TargetPlayerCodeOf(view));
        const int result = dialog.ShowModal();
        if (result == wxID_OK) {
            // OK without a chosen entry ends the road with nothing applied.
            if (const SAnimationSettingInfo* entry = dialog.GetEntry())
                ApplyAnimation(view, entry->id, dialog.GetChoice(), replaceMode, group);
            return EStep::kDone;
        }
        if (result == wxID_BACKWARD)
            return asked ? EStep::kQuestion : EStep::kType;
        return EStep::kDone;
    }
};

// The plug-in effects that describe parameters, in id order.
struct SListedEffects
{
    wxArrayString names;
    std::vector<int> ids;
};

// Names and ids grow together, so an index into the names shown in the dialog is also the index of
// the effect's id. A skipped effect must be left out of both lists. Effects without parameters are
// dropped, as the wizard would have nothing to ask.
SListedEffects CollectListedEffects()
{
    SListedEffects listed;
    wxZOEffectManager& manager = GetEffectManager();
    std::vector<int> ids;
    manager.GetEffectIds(ids);
    for (const int id : ids) {
        const wchar_t* name = manager.GetEffectName(id);
        const wxZOEffect* effect = manager.GetEffect(id);
        if (!name || !effect)
            continue;
        wxZOEffectTypes::ParamDescMap descriptions;
        effect->DescribeParameters(descriptions, false);
        if (descriptions.empty())
            continue;
        listed.names.Add(name);
        listed.ids.push_back(id);
    }
    return listed;
}

// The effect wizard for the listed effect; false to open the direct chooser
// again (Back on the first question).
bool RunEffectWizard(CMainView& view, const SListedEffects& listed, int index, bool allText)
{
    // The index comes from the dialog and may still be -1 when no effect was picked; that ends the
    // road instead of reopening the chooser.
    if (index < 0 || index >= static_cast<int>(listed.ids.size()))
        return true;
    const int id = listed.ids[static_cast<std::size_t>(index)];
    const wxZOEffect* effect = GetEffectManager().GetEffect(id);
    if (!effect)
        return true;
    // The wizard gets a pointer to this map, so the map is declared first and outlives it.
    wxZOEffectTypes::ParamDescMap descriptions;
    effect->DescribeParameters(descriptions, allText);
    CSfxWizDlg wizard;
    wizard.Create(view.GetFrame(), listed.names[static_cast<std::size_t>(index)], &descriptions);
    const int result = wizard.ShowModal();
    if (result == wxID_OK)
        view.ApplySfxAnimation(wizard.GetChoices(), static_cast<unsigned>(id), nullptr);
    return result != wxID_BACKWARD;
}

// Runs the direct chooser once; true when the road is over.
bool RunDirectChooserOnce(CMainView& view, const SListedEffects& listed, bool allText)
{
    CMotionDlg dialog;
    dialog.Create(view.GetFrame(), listed.names, view.GetSelectionAnimationMask());
    // Set after Create and before the dialog is shown, so each round starts with no choice, even
    // after Back from the wizard.
    dialog.chosenId = NMotionDlgId::kNothingChosen;
    dialog.listIndex = -1;
    if (dialog.ShowModal() != wxID_OK)
        return true;
    const int id = dialog.chosenId;
    // A range test again: the move buttons' ids must stay together, from kUp to kNoMove. No move
    // is also applied, as a move with a zero offset.
    if (id >= NMotionDlgId::kUp && id <= NMotionDlgId::kNoMove) {
        ApplyLinearMove(view, GetLinearMoveOffset(id, view), nullptr);
        return true;
    }
    if (id == NMotionDlgId::kFadeIn || id == NMotionDlgId::kFadeOut) {
        CreateAnimationModifier(id == NMotionDlgId::kFadeIn ? 0x1001 : 0x2001, 0, PageSizeOf(view))
            ->Apply(view, nullptr);
        return true;
    }
    if (id == NMotionDlgId::kEffectList)
        return RunEffectWizard(view, listed, dialog.listIndex, allText);
    return true;
}

}  // namespace

void RunAnimationChooser(CMainView& view, int mode)
{
    // One flow object serves the whole loop; a new one per step would lose the group and the
    // answer.
    SChooserFlow flow{view, mode};
    EStep step = EStep::kType;
    while (step != EStep::kDone) {
        switch (step) {
        case EStep::kType:
            step = flow.Type();
            break;
        case EStep::kQuestion:
            step = flow.Question();
            break;
        case EStep::kChooser:
            step = flow.Chooser();
            break;
        case EStep::kDone:
            break;
        }
    }
}

void RunDirectAnimationChooser(CMainView& view)
{
    if (view.GetSelectedTimelineOwners().empty())
        return;
    // The text test and the effect list are worked out once, since the selection and the effects
    // are taken as unchanged while the dialogs reopen.
    const bool allText = AreAllSelectedTextItems(view);
    const SListedEffects listed = CollectListedEffects();
    // The work is in the condition: it repeats only while the effect wizard ends with Back.
    while (!RunDirectChooserOnce(view, listed, allText)) {
    }
}

void RunAddAnimation(CMainView& view)
{
    // Shift is read at this moment, so it has to be held when the command starts, not when a
    // dialog opens.
    if (wxGetKeyState(WXK_SHIFT))
        RunDirectAnimationChooser(view);
    else
        RunAnimationChooser(view, NReplaceMode::kAdd);
}

// Builds the modifier for the catalog entry and picks what it replaces: the selected unit, a unit
// of the group on each item, or none, which is passed as null. An id that yields no modifier
// changes nothing.
void ApplyAnimation(CMainView& view, int animationId, int choice, int replaceMode, int group)
{
    const auto modifier = CreateAnimationModifier(animationId, choice, PageSizeOf(view));
    if (!modifier)
        return;
    if (replaceMode == NReplaceMode::kSelected) {
        modifier->Apply(view, SingleSelectedObject(view));
        return;
    }
    const ZoObjSet owners = view.GetSelectedTimelineOwners();
    // With fewer than two items a single command does, so the group command is kept for real
    // multiple selections.
    if (replaceMode != NReplaceMode::kUnitOfGroup || owners.size() < 2) {
        modifier->Apply(view,
                        replaceMode == NReplaceMode::kUnitOfGroup ? FindAnimationUnitOfGroup(view, group) : nullptr);
        return;
    }
    // Each item has its own unit of the group to replace (or none, and gets
    // a new one); all of it is one undo step.
    std::vector<std::unique_ptr<NZoCommand::CCommandBase>> parts;
    // Each part is made for one item alone, with that item's own unit as its target. Three
    // selected items give up to three parts; an item for which no command is made is left out. The
    // list takes ownership of each returned command.
    for (const auto& owner : owners)
        if (NZoCommand::CCommandBase* part =
                modifier->CreateCommandFor(view, ZoObjSet{owner}, FindAnimationUnitOfGroup(owner, group)))
            parts.emplace_back(part);
    // The group takes its id and undo label from its first part, so it can't be built from an
    // empty list.
    if (!parts.empty())
        view.SubmitCommand(new CAnimationCommandGroup(view.GetZoDocument(), std::move(parts)));
}

// Picks the unit by time: for appear the one that starts first, for other groups the one that ends
// last. Null when the owner is no geometry item, has no units or has none of the group.
CZoObjTypes::CZoObjPtr FindAnimationUnitOfGroup(const CZoObjTypes::CZoObjPtr& owner, int group)
{
    const auto* item = dynamic_cast<const CZoGeometryItem*>(owner.get());
    const auto units = item ? item->GetUnits(false) : nullptr;
    if (!units)
        return nullptr;
    const int kind = GroupUnitKind(group);
    std::map<int, std::size_t> byKey;
    for (std::size_t i = 0; i < units->size(); ++i) {
        const auto* type = dynamic_cast<const IZoAnimationUnitType*>((*units)[i].get());
        const auto* timed = dynamic_cast<const IZoLifeTimeKeeper*>((*units)[i].get());
        if (!type || !timed || type->GetUnitKind() != kind)
            continue;
        // The map puts the smallest key first, so end frames are negated: ends at 40 and 90 give
        // -40 and -90, and the unit ending at 90 wins. With equal keys the later unit in the list
        // replaces the earlier one.
        const int key = group == ID_ANIMATION_GROUP_APPEAR ? timed->GetStartFrame() : -timed->GetEndFrame();
        byKey[key] = i;
    }
    return byKey.empty() ? nullptr : (*units)[byKey.begin()->second];
}

// Looks at the first selected owner alone; ApplyAnimation uses the overload above for each item of
// a multiple selection.
CZoObjTypes::CZoObjPtr FindAnimationUnitOfGroup(const CMainView& view, int group)
{
    const ZoObjSet owners = view.GetSelectedTimelineOwners();
    return owners.empty() ? nullptr : FindAnimationUnitOfGroup(*owners.begin(), group);
}

// Returns wxID_OK to replace, wxID_YES to add another and wxID_BACKWARD to go back; Question
// treats any other result as a cancel.
int AskReplaceOrAddAnimation(wxWindow* parent, bool appear)
{
    wxString message = UiStrings::kMsgOptionTakenFormat;
    message.Replace("%s", appear ? UiStrings::kAnimationsForAppear : UiStrings::kAnimationsForDisappear);
    zowx::CSingleChoiceMBox box(parent, message);
    box.AddChoice(UiStrings::kReplaceAnimation, wxID_OK, true, wxEXPAND);
    box.AddChoice(UiStrings::kAddAnotherAnimation, wxID_YES, false, wxEXPAND);
    box.AddChoice(wxGetTranslation("< &Back"), wxID_BACKWARD, false, wxALIGN_RIGHT);
    return box.ShowModal();
}

zowx::geom::CPointF GetLinearMoveOffset(int buttonId, const CMainView& view)
{
    const auto owner = view.GetCurrentPageOwner();
    if (buttonId == NMotionDlgId::kNoMove || !owner)
        return zowx::geom::CPointF(0, 0);
    const ZoPageSize size = owner->GetPageSize();
    // A quarter of the page, cut to whole units: on a page of 550 by 402, right gives (137, 0) and
    // up gives (0, -100), as y grows downwards.
    const int w4 = size.first / kLinearMoveDivisor;
    const int h4 = size.second / kLinearMoveDivisor;
    switch (buttonId) {
    case NMotionDlgId::kUp:
        return zowx::geom::CPointF(0, -h4);
    case NMotionDlgId::kDown:
        return zowx::geom::CPointF(0, h4);
    case NMotionDlgId::kRight:
        return zowx::geom::CPointF(w4, 0);
    case NMotionDlgId::kLeft:
        return zowx::geom::CPointF(-w4, 0);
    default:
        return zowx::geom::CPointF(0, 0);
    }
}

void ApplyLinearMove(CMainView& view, const zowx::geom::CPointF& offset, const CZoObjTypes::CZoObjPtr& target)
{
    const ZoObjSet owners = view.GetSelectedTimelineOwners();
    if (owners.empty())
        return;
    const auto itemOwner = CTLItemPainter(view.GetSelectionModel()).GetItemOwner();
    if (!itemOwner)
        return;
    view.SubmitCommand(new NZoCommand::CAdd_MoveStraight(view.GetZoDocument(), itemOwner, owners, offset, target));
}

bool AreAllSelectedTextItems(const CMainView& view)
{
    // True for an empty selection as well; RunDirectAnimationChooser has returned by then if
    // nothing is selected.
    for (const auto& owner : view.GetSelectedTimelineOwners())
        if (!dynamic_cast<const CZoTextItem*>(owner.get()))
            return false;
    return true;
}

void CProgramDialogs::RunAnimationWizard(wxWindow*, CMainView& view)
{
    RunAddAnimation(view);
}

void CProgramDialogs::RunAnimationExchange(wxWindow*, CMainView& view)
{
    // kSelected skips the replace-or-add question and aims the new animation at the single
    // selected unit.
    RunAnimationChooser(view, NReplaceMode::kSelected);
}
