/*
 * Turns a catalog animation id and the user's choice into a strategy object that changes the
 * timeline. CreateAnimationModifier tries the two plain fades, then two tables of plug-in effects,
 * then the moves, and gives null when nothing matches. A strategy can be used in two ways: Apply
 * works on the view's current selection, while CreateCommandFor builds a command for the given
 * owners and leaves submitting it to the caller. For a move the strategy itself goes along to the
 * command, which needs its second Apply to place the new unit.
 */
#include "dialogs/AnimationModifiers.h"

#include "view/MainView.h"
#include "view/Painters.h"
#include "model/document/ZoPageOwner.h"

#include <vector>

namespace
{

// Rotation is in radians, so one whole turn is two pi.
constexpr double kFullTurn = 6.283185307179586;

using zowx::geom::CPointF;

// An entry that hands an effect of a plug-in the choice as it is.
struct SEffectRow
{
    int animationId;
    unsigned effectId;
};

// Searched by exact id, and before kEffectPairs. An id entered in both tables would be served from
// here, and its pair row would never be reached.
const SEffectRow kEffectsWithChoice[] = {
    {0x1002, 0x46517133}, {0x1003, 0x46517132}, {0x1004, 0x465E7B30}, {0x1006, 0x465E7B31}, {0x1007, 0x4653A800},
    {0x1008, 0x46552F10}, {0x1013, 0x465420B6}, {0x1014, 0x46517136}, {0x1020, 0x46569390}, {0x1021, 0x46569391},
    {0x1022, 0x46569392}, {0x1023, 0x46569393}, {0x1024, 0x46569394}, {0x1031, 0x46569396}, {0x1032, 0x46569397},
    {0x1033, 0x46569398}, {0x1034, 0x46569399}, {0x2002, 0x46517135}, {0x2003, 0x46517134}, {0x2004, 0x465E7B33},
    {0x2006, 0x465E7B32}, {0x2007, 0x4653A801}, {0x2008, 0x46552F15}, {0x2013, 0x465420B9}, {0x2014, 0x46517137},
    {0x2020, 0x465693A0}, {0x2021, 0x465693A1}, {0x2022, 0x465693A2}, {0x2023, 0x465693A3}, {0x2024, 0x465693A4},
    {0x2031, 0x465693A6}, {0x2032, 0x465693A7}, {0x2033, 0x465693A8}, {0x2034, 0x465693A9}, {0x9001, 0x464D5CE5},
    {0x9002, 0x464D5CE6}, {0x9003, 0x464D5CE7}, {0x9004, 0x464D5CE8}, {0x9010, 0x46623CD0}, {0x9011, 0x46623CD1},
    {0x9012, 0x46623CD2}, {0x9013, 0x464D5CD5},
};

// An entry whose choice picks one of two effects; the effect is handed 0.
struct SEffectPairRow
{
    int animationId;
    unsigned firstChoice;
    unsigned otherChoice;
};

// For 0x1005, choice 0 gives 0x465420A8 and any other value 0x465420A6. A row that names the same
// effect twice, such as 0x1010, ignores the choice.
const SEffectPairRow kEffectPairs[] = {
    {0x1005, 0x465420A8, 0x465420A6}, {0x1010, 0x46552F11, 0x46552F11}, {0x1011, 0x46552F13, 0x46552F12},
    {0x1012, 0x46552F14, 0x46552F14}, {0x2005, 0x465420A7, 0x465420A9}, {0x2010, 0x46552F16, 0x46552F16},
    {0x2011, 0x46552F18, 0x46552F17}, {0x2012, 0x46552F19, 0x46552F19},
};

// Where a special move ends: a fifth of the page up, to the side (the
// choice's sense) or down.
enum ESpecialMoveEnd
{
    kEndUp,
    kEndSide,
    kEndDown
};

struct SSpecialMoveRow
{
    int animationId;
    int moveKind;
    ESpecialMoveEnd end;
};

// Each path kind has three rows, one per end. The choice matters in the kEndSide rows alone.
const SSpecialMoveRow kSpecialMoves[] = {
    {0x8011, CZoMoveUnit::kMoveWavy, kEndUp},
    {0x8012, CZoMoveUnit::kMoveWavy, kEndSide},
    {0x8013, CZoMoveUnit::kMoveWavy, kEndDown},
    {0x8021, CZoMoveUnit::kMoveBigCurve, kEndUp},
    {0x8022, CZoMoveUnit::kMoveBigCurve, kEndSide},
    {0x8023, CZoMoveUnit::kMoveBigCurve, kEndDown},
    {0x8031, CZoMoveUnit::kMovePassInFront, kEndUp},
    {0x8032, CZoMoveUnit::kMovePassInFront, kEndSide},
    {0x8033, CZoMoveUnit::kMovePassInFront, kEndDown},
    {0x8035, CZoMoveUnit::kMovePassAroundBack, kEndUp},
    {0x8036, CZoMoveUnit::kMovePassAroundBack, kEndSide},
    {0x8037, CZoMoveUnit::kMovePassAroundBack, kEndDown},
};

// Up is a negative y. With w5 = 144 and h5 = 81, kEndUp gives (0, -81), kEndDown (0, 81), and
// kEndSide (144, 0) for choice 0 or (-144, 0) otherwise.
CPointF SpecialMoveOffset(ESpecialMoveEnd end, int choice, int w5, int h5)
{
    switch (end) {
    case kEndUp:
        return CPointF(0, -h5);
    case kEndSide:
        return CPointF(choice == 0 ? w5 : -w5, 0);
    case kEndDown:
        break;
    }
    return CPointF(0, h5);
}

// The choice sets the sign of a sideways offset and the sense of a turn. 0x8006 uses it for both:
// choice 0 moves towards positive x with turn +1, any other value towards negative x with turn -1.
std::shared_ptr<CAnimationModifier> CreateMove(int animationId, int choice, int w5, int h5)
{
    const int turn = choice == 0 ? 1 : -1;
    switch (animationId) {
    case 0x8001:
        return std::make_shared<CMoveAnimationModifier>(CPointF(0, -h5), 0);
    case 0x8002:
        return std::make_shared<CMoveAnimationModifier>(CPointF(0, h5), 0);
    case 0x8003:
        return std::make_shared<CMoveAnimationModifier>(CPointF(choice == 0 ? w5 : -w5, 0), 0);
    case 0x8004:
        return std::make_shared<CMoveAnimationModifier>(CPointF(0, -h5), turn);
    case 0x8005:
        return std::make_shared<CMoveAnimationModifier>(CPointF(0, h5), turn);
    case 0x8006:
        return std::make_shared<CMoveAnimationModifier>(CPointF(choice == 0 ? w5 : -w5, 0), turn);
    default:
        break;
    }
    // Ids outside the switch are looked up among the special paths; one that is in neither place
    // gives null.
    for (const SSpecialMoveRow& row : kSpecialMoves)
        if (row.animationId == animationId)
            return std::make_shared<CMoveSpecialAnimationModifier>(SpecialMoveOffset(row.end, choice, w5, h5),
                                                                   row.moveKind);
    return nullptr;
}

// What a new unit follows: the selected rows, unless it takes a unit's place.
ZoObjSet SelectionForNewUnit(const CMainView& view, const CZoObjTypes::CZoObjPtr& target)
{
    // A unit that takes another's place gets an empty set, so no row is named for it to follow.
    if (target)
        return {};
    const ZoObjVector objects = CTLItemPainter(view.GetSelectionModel()).GetSelectedObjectList();
    return ZoObjSet(objects.begin(), objects.end());
}

// Stands in for both width and height when the view has no current page owner, so that an effect
// still gets a size that is not zero.
constexpr int kPageSizeWithoutOwner = 100;

wxSize EffectPageSize(const CMainView& view)
{
    if (const auto owner = view.GetCurrentPageOwner()) {
        const ZoPageSize size = owner->GetPageSize();
        return wxSize(size.first, size.second);
    }
    return wxSize(kPageSizeWithoutOwner, kPageSizeWithoutOwner);
}

}  // namespace

// Null means that there is nothing to do, so a caller must test the result before submitting it.
// Otherwise the command is newly allocated and the caller has to pass it on.
NZoCommand::CCommandBase* CSfxAnimationModifier::CreateCommandFor(CMainView& view, const ZoObjSet& owners,
                                                                  const CZoObjTypes::CZoObjPtr& target)
{
    const auto page = view.GetCurrentPage();
    if (owners.empty() || !page)
        return nullptr;
    return new NZoCommand::CAdd_SFX(view.GetZoDocument(), page, owners, static_cast<int>(m_effectId), {m_choice},
                                    EffectPageSize(view), target, SelectionForNewUnit(view, target));
}

NZoCommand::CCommandBase* CFadeXXXAnimationModifier::CreateCommandFor(CMainView& view, const ZoObjSet& owners,
                                                                      const CZoObjTypes::CZoObjPtr& target)
{
    // Fades and moves need the item owner behind the timeline selection, where an effect needs the
    // current page. Without it no command is made, even if owners were given.
    const auto itemOwner = CTLItemPainter(view.GetSelectionModel()).GetItemOwner();
    if (owners.empty() || !itemOwner)
        return nullptr;
    return CreateCommand(view.GetZoDocument(), itemOwner, owners, target);
}

NZoCommand::CCommandBase* CMoveAnimationModifier::CreateCommandFor(CMainView& view, const ZoObjSet& owners,
                                                                   const CZoObjTypes::CZoObjPtr& target)
{
    const auto itemOwner = CTLItemPainter(view.GetSelectionModel()).GetItemOwner();
    if (owners.empty() || !itemOwner)
        return nullptr;
    // The command receives this strategy as its modifier, so the offset, turns and path kind are
    // not passed separately.
    return new NZoCommand::CAdd_MoveStraight(view.GetZoDocument(), itemOwner, owners, *this, target,
                                             SelectionForNewUnit(view, target));
}

// Goes through the view's own operation and not through CreateCommandFor. The view takes a list of
// choices, so the single stored one is wrapped in a vector.
void CSfxAnimationModifier::Apply(CMainView& view, const CZoObjTypes::CZoObjPtr& target)
{
    const std::vector<int> choices{m_choice};
    view.ApplySfxAnimation(choices, m_effectId, target);
}

void CFadeXXXAnimationModifier::Apply(CMainView& view, const CZoObjTypes::CZoObjPtr& target)
{
    // The command is null when nothing is selected or there is no item owner; then nothing is
    // submitted.
    if (NZoCommand::CCommandBase* command = CreateCommandFor(view, view.GetSelectedTimelineOwners(), target))
        view.SubmitCommand(command);
}

NZoCommand::CCommandBase* CFadeInAnimationModifier::CreateCommand(CZoFlashDocument* document,
                                                                  const std::shared_ptr<CZoItemOwner>& owner,
                                                                  const ZoObjSet& owners,
                                                                  const CZoObjTypes::CZoObjPtr& target)
{
    return new NZoCommand::CAdd_FadeIn(document, owner, owners, target);
}

NZoCommand::CCommandBase* CFadeOutAnimationModifier::CreateCommand(CZoFlashDocument* document,
                                                                   const std::shared_ptr<CZoItemOwner>& owner,
                                                                   const ZoObjSet& owners,
                                                                   const CZoObjTypes::CZoObjPtr& target)
{
    return new NZoCommand::CAdd_FadeOut(document, owner, owners, target);
}

void CMoveAnimationModifier::Apply(CMainView& view, const CZoObjTypes::CZoObjPtr& target)
{
    view.ApplyMoveStraightAnimation(*this, target);
}

// Sets the end state of a move from the starting geometry. A start centre of (300, 200) with
// offset (0, -81) ends at (300, 119), and a turn of -1 takes two pi off the starting rotation.
// GetMoveKind is virtual, so a special move stores its own path kind through this same code.
void CMoveAnimationModifier::Apply(const std::shared_ptr<CZoMoveUnit>& unit, const IZoGeometry& from)
{
    const auto centre = from.GetCenter();
    unit->SetCenter(CPointF(centre.x + m_offset.x, centre.y + m_offset.y));
    unit->SetRotation(from.GetRotation() + m_turns * kFullTurn);
    unit->SetMoveKind(GetMoveKind());
}

std::shared_ptr<CAnimationModifier> CreateAnimationModifier(int animationId, int choice, const wxSize& pageSize)
{
    if (animationId == 0x1001)
        return std::make_shared<CFadeInAnimationModifier>();
    if (animationId == 0x2001)
        return std::make_shared<CFadeOutAnimationModifier>();
    for (const SEffectRow& row : kEffectsWithChoice)
        if (row.animationId == animationId)
            return std::make_shared<CSfxAnimationModifier>(row.effectId, choice);
    for (const SEffectPairRow& row : kEffectPairs)
        if (row.animationId == animationId)
            return std::make_shared<CSfxAnimationModifier>(choice == 0 ? row.firstChoice : row.otherChoice, 0);
    // Moves are told by the top hex digit of the id. The step is a fifth of the page in whole
    // numbers, so a 724 by 405 page gives 144 and 81, with the remainder dropped.
    if ((animationId & 0xF000) == 0x8000)
        return CreateMove(animationId, choice, pageSize.x / 5, pageSize.y / 5);
    return nullptr;
}
