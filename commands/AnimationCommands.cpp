/*
 * Builds the commands that give items a fade, a straight move or a special effect. Each
 * constructor walks the chosen items through ForEachReplacedItem, which hands its callback the
 * original item and a copy, and the edits go to the copy. Reference and selected units belong to
 * the original, so they are looked up there by pointer and the index found is then used on the
 * copy; this holds only while the copy's unit lists still match the original's. The add commands
 * share one pattern: take over the reference unit's place or time if there is one, else add a new
 * unit, then pass the result to Select.
 */
#include "commands/AnimationCommands.h"

#include "commands/StructuralTemplates.h"
#include "foundation/base/CommandIds.h"
#include "model/units/ZoEffect.h"

#include <algorithm>

// Only the centre is set; the unit's size and other properties stay as the caller left them. From
// a centre of (100, 50), an offset of (20, 0) gives (120, 50).
void CMoveOnlyModifier::Apply(const std::shared_ptr<CZoMoveUnit>& unit, const IZoGeometry& from)
{
    const auto centre = from.GetCenter();
    unit->SetCenter(zowx::geom::CPointF(centre.x + m_offset.x, centre.y + m_offset.y));
}

namespace NZoCommand
{
namespace {

// New units that follow another one get at least this many frames.
constexpr int kShortestFollowingUnit = 5;
// A new move lasts at least this long.
constexpr int kShortestMove = 5;
// Compared with the kind of a new effect and with that of a selected unit: without a reference, a
// new unit goes after the selected one only when both are of this kind.
constexpr int kContinuousEffect = 3;

// Compares pointers, not contents, so a unit of the copy is not found by its counterpart in the
// original. Callers name TOwner because an item has several unit lists with the same method names.
template <class TOwner>
std::optional<int> IndexIn(const TOwner& owner, const CZoObjTypes::CZoObjPtr& object)
{
    for (int i = 0; i < owner.GetCount(); ++i)
        if (owner.GetAt(i) == object)
            return i;
    return std::nullopt;
}

// Searches from the end, so it differs from IndexIn only when the same object is listed more than
// once.
template <class TOwner>
std::optional<int> LastIndexIn(const TOwner& owner, const CZoObjTypes::CZoObjPtr& object)
{
    for (int i = owner.GetCount() - 1; i >= 0; --i)
        if (owner.GetAt(i) == object)
            return i;
    return std::nullopt;
}

// Inserts the unit at the index of the list, in the frames after the unit
// before it: at most a third of the item, up to the next unit, never fewer
// than kShortestFollowingUnit; later units are pushed back and the item is
// lengthened to the last unit's end.
template <class TOwner, class TUnit>
void PlaceAfter(TOwner& units, int index, const std::shared_ptr<TUnit>& unit, IZoFrameCountKeeper& item)
{
    const int itemFrames = item.GetFrameCount();
    // The unit goes in first, so that its neighbours are then at index - 1 and index + 1.
    units.InsertAt(index, unit);
    // Relies on GetAt giving null outside the list: with no unit before, the start is frame 0, and
    // with none after, the limit is the item's length.
    const auto before = units.GetAt(index - 1);
    const int start = before ? before->GetEndFrame() : 0;
    const auto next = units.GetAt(index + 1);
    const int limit = next ? next->GetStartFrame() : itemFrames;
    // In an item of 90 frames, with the unit before ending at 30 and the next starting at 40, this
    // is min(30, 10) = 10. With the next starting at 32 it is min(30, 2) = 2, raised to 5. The
    // minimum is applied last, so it holds even when no room is left.
    const int count = std::max(std::min(itemFrames / 3, limit - start), kShortestFollowingUnit);
    unit->SetStartFrame(start);
    unit->SetFrameCount(count);
    // Runs upwards because each unit is compared with the one before it after that one may have
    // moved; a push is thus passed on until a gap takes it up.
    for (int j = index + 1; j < units.GetCount(); ++j) {
        const int end = units.GetAt(j - 1)->GetEndFrame();
        if (units.GetAt(j)->GetStartFrame() < end)
            units.GetAt(j)->SetStartFrame(end);
    }
    // The item is only ever lengthened here, never shortened.
    if (const auto last = units.GetAt(units.GetCount() - 1))
        if (last->GetEndFrame() > item.GetFrameCount())
            item.SetFrameCount(last->GetEndFrame());
}

// A new unit in place of the one at the index, with its start and length;
// empty when there is none there.
template <class TOwner, class TUnit>
std::shared_ptr<TUnit> ReplaceWithFresh(TOwner& units, int index)
{
    // Kept in a variable because its start and length are read after it has been replaced in the
    // list.
    const auto old = units.GetAt(index);
    if (!old)
        return nullptr;
    // Apart from start and length nothing is carried over from the old unit; the caller fills in
    // the rest.
    auto unit = TUnit::Create();
    units.ReplaceAt(index, unit);
    unit->SetStartFrame(old->GetStartFrame());
    unit->SetFrameCount(old->GetFrameCount());
    return unit;
}

}  // namespace

// Empty when the item is not in m_owner or no copy of its type can be made; in both cases nothing
// is recorded. The owner's list is not changed here, the pair is only noted under the item's
// position.
template <class TItem>
std::shared_ptr<TItem> CAddUnitCommand::ReplaceByCopy(const std::shared_ptr<TItem>& item)
{
    const auto position = m_owner->FindItemIndex(item);
    if (!position)
        return nullptr;
    auto copy = std::dynamic_pointer_cast<TItem>(CreateReplacementOfItem(item));
    if (!copy)
        return nullptr;
    LeaveDocument(copy);
    // The original comes first and the copy second; GetObjectToSelect depends on this order.
    m_replacements[*position] = OldAndNew(item, copy);
    return copy;
}

// Tries effects, then fades, then moves, and stops at the first list of the original that holds
// the reference. A reference found in none of them leaves the copy as it is. Call it before
// anything else changes the copy's lists, or the index may point at another unit.
void RemoveCorrespondingUnit(CZoGeometryItem& copy, const CZoGeometryItem& item, const CZoObjTypes::CZoObjPtr& reference)
{
    if (const auto k = LastIndexIn<IZoSfxUnitOwner>(item, reference)) {
        copy.IZoSfxUnitOwner::RemoveAt(*k);
        return;
    }
    const auto* alpha = dynamic_cast<const CZoGeometryItemWithAlpha*>(&item);
    auto* copyAlpha = dynamic_cast<CZoGeometryItemWithAlpha*>(&copy);
    if (alpha && copyAlpha)
        if (const auto k = LastIndexIn<IZoAlphaUnitOwner>(*alpha, reference)) {
            copyAlpha->IZoAlphaUnitOwner::RemoveAt(*k);
            return;
        }
    if (const auto k = LastIndexIn<IZoMoveUnitOwner>(item, reference))
        copy.IZoMoveUnitOwner::RemoveAt(*k);
}

// Empty when the reference is not a move of this item, which lets the caller try its other ways of
// adding one.
std::shared_ptr<CZoMoveUnit> ReplaceReferenceMoveUnit(CZoGeometryItem& copy, const CZoGeometryItem& item,
                                                      const CZoObjTypes::CZoObjPtr& reference,
                                                      IMoveStraightModifier& modifier)
{
    const auto i = IndexIn<IZoMoveUnitOwner>(item, reference);
    if (!i)
        return nullptr;
    auto unit = ReplaceWithFresh<IZoMoveUnitOwner, CZoMoveUnit>(copy, *i);
    if (!unit)
        return nullptr;
    // A move starts where the one before it ended up; the first move starts from the item itself.
    if (*i > 0)
        modifier.Apply(unit, *copy.IZoMoveUnitOwner::GetAt(*i - 1));
    else
        modifier.Apply(unit, copy);
    return unit;
}

// Works only when exactly one of the item's moves is selected. With none or several it returns
// empty before touching the copy.
std::shared_ptr<CZoMoveUnit> InsertMoveUnitAfterSelected(CZoGeometryItem& copy, const CZoGeometryItem& item,
                                                         const ObjSet& selection, IMoveStraightModifier& modifier)
{
    std::optional<int> selected;
    for (int i = 0; i < item.IZoMoveUnitOwner::GetCount(); ++i) {
        if (!selection.count(item.IZoMoveUnitOwner::GetAt(i)))
            continue;
        if (selected)
            return nullptr;
        selected = i;
    }
    if (!selected)
        return nullptr;
    const auto before = copy.IZoMoveUnitOwner::GetAt(*selected);
    if (!before)
        return nullptr;
    auto unit = CZoMoveUnit::Create();
    PlaceAfter<IZoMoveUnitOwner>(copy, *selected + 1, unit, copy);
    // PlaceAfter sets only the timing, so size and line mode are taken from the selected move. The
    // modifier runs last and can therefore override them.
    unit->SetSize(before->GetSize());
    if (dynamic_cast<const CZoStraightItem*>(&item))
        unit->SetBool(NPropId::kLineMode, before->GetBool(NPropId::kLineMode));
    modifier.Apply(unit, *before);
    return unit;
}

std::optional<int> FindSfxUnitIndex(const CZoGeometryItem& item, const CZoObjTypes::CZoObjPtr& reference)
{
    return IndexIn<IZoSfxUnitOwner>(item, reference);
}

// Counts every selected object the item owns, not just effects: an effect selected together with a
// move of the same item gives no index. A single owned object must also be an effect of the
// continuous kind.
std::optional<int> FindSelectedContinuousSfxIndex(const CZoGeometryItem& item, const ObjSet& selection)
{
    CZoObjTypes::CZoObjPtr found;
    for (const auto& object : selection) {
        auto* owned = dynamic_cast<const IOwnedBySomebody*>(object.get());
        if (!owned || owned->GetOwner().get() != dynamic_cast<const CZoObj*>(&item))
            continue;
        if (found)
            return std::nullopt;
        found = object;
    }
    auto effect = std::dynamic_pointer_cast<CZoSfxUnit>(found);
    if (!effect || effect->GetEffectKind() != kContinuousEffect)
        return std::nullopt;
    return FindSfxUnitIndex(item, effect);
}

// The index is the place the new unit will take, not that of the unit it follows, so callers pass
// the latter plus one.
void InsertSfxUnitAfter(int index, CZoGeometryItem& copy, const std::shared_ptr<CZoSfxUnit>& unit)
{
    PlaceAfter<IZoSfxUnitOwner>(copy, index, unit, copy);
}

// ---- Fades -----------------------------------------------------------------

CAdd_AlphaChanger::CAdd_AlphaChanger(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner,
                                     int commandId, const ObjSet& items, bool fadeIn, const CZoObjPtr& reference)
    : CAddUnitCommand(commandId, owner, document)
{
    ForEachReplacedItem<CZoGeometryItemWithAlpha>(
        items, [&](CZoGeometryItemWithAlpha& item, CZoGeometryItemWithAlpha& copy) {
            AddFade(item, copy, fadeIn, reference);
        });
}

// Three cases: a reference that is a fade of this item is replaced in its place; another timed
// reference is removed and the fade takes its start and length; without one the fade asks for a
// third of the item, 30 frames of 90.
void CAdd_AlphaChanger::AddFade(CZoGeometryItemWithAlpha& item, CZoGeometryItemWithAlpha& copy, bool fadeIn,
                                const CZoObjPtr& reference)
{
    // A mask gets no fade: nothing is added, replaced or selected.
    if (copy.IsMask())
        return;
    std::shared_ptr<CZoAlphaUnit> unit;
    auto* timed = dynamic_cast<IZoLifeTimeKeeper*>(reference.get());
    if (const auto i = IndexIn<IZoAlphaUnitOwner>(item, reference)) {
        auto old = item.IZoAlphaUnitOwner::GetAt(*i);
        // A fade of the model's own making, put in the reference's place.
        auto scratch = std::dynamic_pointer_cast<CZoGeometryItemWithAlpha>(copy.CreateNew());
        // The fade is made on a throwaway item, so that the copy's own list receives it only
        // through ReplaceAt below.
        unit = scratch ? scratch->AddFadeUnit(old->GetFrameCount(), fadeIn) : nullptr;
        if (unit) {
            unit->SetFrameCount(old->GetFrameCount());
            unit->SetStartFrame(old->GetStartFrame());
            copy.IZoAlphaUnitOwner::ReplaceAt(*i, unit);
        }
    } else if (timed) {
        // Removed before the fade is added, while the copy's indices still match the original's.
        RemoveCorrespondingUnit(copy, item, reference);
        unit = copy.AddFadeUnit(timed->GetFrameCount(), fadeIn);
        if (unit)
            unit->SetStartFrame(timed->GetStartFrame());
    } else {
        unit = copy.AddFadeUnit(copy.GetFrameCount() / 3, fadeIn);
    }
    copy.IZoAlphaUnitOwner::NormalizeUnitTiming();
    Select(unit);
}

CAdd_FadeIn::CAdd_FadeIn(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner, const ObjSet& items,
                         const CZoObjPtr& reference)
    : CAdd_AlphaChanger(document, owner, ID_ADD_FADE_IN, items, true, reference)
{
}

CAdd_FadeOut::CAdd_FadeOut(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner,
                           const ObjSet& items, const CZoObjPtr& reference)
    : CAdd_AlphaChanger(document, owner, ID_ADD_FADE_OUT, items, false, reference)
{
}

// ---- Straight moves --------------------------------------------------------

CAdd_MoveStraight::CAdd_MoveStraight(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner,
                                     const ObjSet& items, IMoveStraightModifier& modifier, const CZoObjPtr& reference,
                                     const ObjSet& selection)
    : CAddUnitCommand(ID_ADD_MOVE_STRAIGHT, owner, document)
{
    InitMoveWithModifier(items, modifier, reference, selection);
}

CAdd_MoveStraight::CAdd_MoveStraight(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner,
                                     const ObjSet& items, const zowx::geom::CPointF& offset,
                                     const CZoObjPtr& reference)
    : CAddUnitCommand(ID_ADD_MOVE_STRAIGHT, owner, document)
{
    InitMoveStraight(items, offset, reference);
}

// Passes an empty selection, so this form either replaces the reference move or creates a new one,
// and never inserts after a selected move.
void CAdd_MoveStraight::InitMoveStraight(const ObjSet& items, const zowx::geom::CPointF& offset,
                                         const CZoObjPtr& reference)
{
    CMoveOnlyModifier modifier(offset);
    InitMoveWithModifier(items, modifier, reference, ObjSet());
}

void CAdd_MoveStraight::InitMoveWithModifier(const ObjSet& items, IMoveStraightModifier& modifier,
                                             const CZoObjPtr& reference, const ObjSet& selection)
{
    ForEachReplacedItem<CZoGeometryItem>(items, [&](CZoGeometryItem& item, CZoGeometryItem& copy) {
        // A third of the item but at least 5: 90 frames give 30, 12 frames give 5. Used only if
        // neither the reference nor the selection yields a unit.
        const int length = std::max(copy.GetFrameCount() / 3, kShortestMove);
        auto unit = ReplaceReferenceMoveUnit(copy, item, reference, modifier);
        if (!unit && !selection.empty())
            unit = InsertMoveUnitAfterSelected(copy, item, selection, modifier);
        if (!unit) {
            unit = copy.IZoMoveUnitOwner::CreateUnitAt(length);
            if (unit) {
                // A move that is the item's only one is centred in its time: 30 frames in an item
                // of 90 start at 30. The start is never below 1, even when the move fills the
                // item.
                if (copy.IZoMoveUnitOwner::GetCount() == 1)
                    unit->SetStartFrame(std::max((copy.GetFrameCount() - unit->GetFrameCount()) / 2, 1));
                // The modifier reads one geometry while writing the other; a separate copy keeps
                // the starting position from changing under it.
                const auto from = CreateCopyOf(unit);
                modifier.Apply(unit, *from);
            }
        }
        Select(unit);
    });
}

// Only the first replaced item counts. When not done this is the original; when done it is the
// copy's last move if its moves are shown, otherwise the copy itself.
CZoObjTypes::CZoObjPtr CAdd_MoveStraight::GetObjectToSelect(bool done)
{
    if (m_replacements.empty())
        return CZoObjPtr();
    const auto& first = m_replacements.begin()->second;
    if (!done)
        return first.first;
    auto copy = std::dynamic_pointer_cast<CZoGeometryItem>(first.second);
    if (copy && copy->AreMovesShown() && copy->IZoMoveUnitOwner::GetCount() > 0)
        return copy->IZoMoveUnitOwner::GetAt(copy->IZoMoveUnitOwner::GetCount() - 1);
    return first.second;
}

// ---- Special effects -------------------------------------------------------

CAdd_SFX::CAdd_SFX(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner, const ObjSet& items,
                   int effectId, const std::vector<int>& choices, const wxSize& pageSize, const CZoObjPtr& reference,
                   const ObjSet& selection)
    : CAddUnitCommand(ID_ADD_SPECIAL_EFFECT, owner, document)
{
    // An unknown effect, or one with id 0, leaves the command without any replacements.
    const wxZOEffect* effect = GetEffectById(effectId);
    if (!effect || effect->GetId() == 0)
        return;
    const int kind = effect->GetKind();
    wxZOEffect::ValueMap values;
    const bool hasValues = effect->ValuesFromChoices(choices, pageSize, values);
    ForEachReplacedItem<CZoGeometryItem>(items, [&](CZoGeometryItem& item, CZoGeometryItem& copy) {
        auto unit = MakeUnit(item, copy, kind, reference, selection);
        if (unit) {
            // The effect's values are set only if the choices could be turned into values, and a
            // value whose id has no tag is passed over.
            unit->SetEffectId(effectId);
            if (hasValues)
                for (const auto& value : values)
                    if (const NPropId::CTagBase* tag = NPropId::GetTag(value.first))
                        tag->SetNumber(unit, value.second);
        }
        copy.IZoSfxUnitOwner::NormalizeUnitTiming();
        Select(unit);
    });
}

// With a reference the selection is ignored. The kind matters only for the selection test and for
// units made by CreateUnitAt.
std::shared_ptr<CZoSfxUnit> CAdd_SFX::MakeUnit(const CZoGeometryItem& item, CZoGeometryItem& copy, int kind,
                                               const CZoObjPtr& reference, const ObjSet& selection)
{
    std::optional<int> anchor;
    if (reference)
        anchor = FindSfxUnitIndex(item, reference);
    else if (!selection.empty() && kind == kContinuousEffect)
        anchor = FindSelectedContinuousSfxIndex(item, selection);
    // The reference is an effect of this item, so the new one takes over its index, start and
    // length.
    if (anchor && reference)
        return ReplaceWithFresh<IZoSfxUnitOwner, CZoSfxUnit>(copy, *anchor);
    // Without a reference the anchor came from the selection, so the selected effect stays and the
    // new one follows it.
    if (anchor) {
        auto unit = CZoSfxUnit::Create();
        InsertSfxUnitAfter(*anchor + 1, copy, unit);
        return unit;
    }
    // The cast of a null reference gives null, so a call without one falls through to the last
    // return.
    if (auto* timed = dynamic_cast<IZoLifeTimeKeeper*>(reference.get())) {
        RemoveCorrespondingUnit(copy, item, reference);
        auto unit = copy.IZoSfxUnitOwner::CreateUnitAt(timed->GetFrameCount(), kind);
        if (unit)
            unit->SetStartFrame(timed->GetStartFrame());
        return unit;
    }
    return copy.IZoSfxUnitOwner::CreateUnitAt(item.GetFrameCount() / 3, kind);
}
}  // namespace NZoCommand
