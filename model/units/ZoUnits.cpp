/*
 * Places moves, fades and effects on their item's timeline and decides which properties each of
 * them offers. Units store frames relative to their item; the macro-generated methods add the
 * item's start frame to give page frames and subtract it again when one is set. An allowed range
 * starts as the item's span in AllowedRange, passes through the unit's ConstrainFrameRange and
 * ends in RangeBetweenNeighbours, where adjacent units override its ends. Property access goes
 * through the tag sets, with alias tags redirected to the one stored value.
 */
#include "model/units/ZoUnits.h"

#include "model/units/ZoEffect.h"
#include "model/items/ZoItemClasses.h"
#include "foundation/base/UiStrings.h"

#include <algorithm>
#include <map>

using namespace NPropId;

namespace {

const ZoFrameRange kUnboundRange(0, 16000);

// The owner's list of the unit's kind.
const IZoMoveUnitOwner& UnitList(const CZoMoveUnit&, const CZoGeometryItem& item) { return item; }
// The unit argument is never read: its static type picks the overload, so the templates below
// reach the right list without a switch on the kind.
const IZoSfxUnitOwner& UnitList(const CZoSfxUnit&, const CZoGeometryItem& item) { return item; }
const IZoAlphaUnitOwner& UnitList(const CZoAlphaUnit&, const CZoGeometryItemWithAlpha& item) { return item; }

template <class TUnit>
int OwnerStartFrame(const TUnit& unit)
{
    // Locking the weak owner pointer keeps the item alive until the start frame has been read.
    const auto item = unit.GetOwnerItem();
    return item ? item->GetStartFrame() : 0;
}

// The range r (already shifted by the unit's kind), replaced on each side by
// the neighbouring unit's page frame where there is one.
template <class TUnit>
ZoFrameRange RangeBetweenNeighbours(const TUnit& unit, ZoFrameRange r)
{
    const auto item = unit.GetOwnerItem();
    // AllowedRange has already turned away units without an item; this check serves direct calls
    // of ConstrainFrameRange, which is public.
    if (!item)
        return kUnboundRange;
    const auto& owner = UnitList(unit, *item);
    const int count = owner.GetCount();
    // A lone unit has no neighbours, so the shifted span stands. The same range comes back when
    // the loop below does not find the unit in the list.
    if (count <= 1)
        return r;
    // List order is taken as time order: the unit at i - 1 is treated as the earlier one and the
    // unit at i + 1 as the later one. A list out of order would give a wrong range.
    for (int i = 0; i < count; ++i) {
        if (owner.GetAt(i).get() != &unit)
            continue;
        // A neighbour's frame replaces the end of r outright, including any shift. With the
        // previous unit ending at page frame 20 and the next starting at 40, the result is (20,
        // 41); the first unit in the list keeps r.first.
        if (i > 0)
            r.first = owner.GetAt(i - 1)->GetLastFrame();
        if (i + 1 < count)
            r.second = zowx::geom::SaturatedSum(owner.GetAt(i + 1)->GetFirstFrame(), 1);
        break;
    }
    return r;
}

// The allowed page-frame range: the item's span, its end following the given
// frame while the item's length is automatic, then the unit's own rule.
template <class TUnit>
ZoFrameRange AllowedRange(const TUnit& unit, const int* frame, int extraEnd)
{
    const auto item = unit.GetOwnerItem();
    if (!item)
        return kUnboundRange;
    ZoFrameRange range = item->GetFrameSpan();
    // The given frame replaces the item's end even when it is earlier, but the span keeps at least
    // one frame. For a span of (10, 50), frame 80 gives (10, 80) and frame 5 gives (10, 11).
    if (frame && item->GetBool(kAutoFrameCount))
        range.second = std::max(*frame, zowx::geom::SaturatedSum(range.first, 1));
    range.second = zowx::geom::SaturatedSum(range.second, extraEnd);
    ZoFrameRange out;
    unit.ConstrainFrameRange(out, range);
    return out;
}

} // namespace

// The page-frame operations are the same for the three kinds of unit.
#define QZ_UNIT_TIMING(Class, extraEnd)                                                        \
    ZoFrameRange Class::GetAllowedFrameRange() const { return AllowedRange(*this, nullptr, extraEnd); } \
    ZoFrameRange Class::GetAllowedFrameRangeFor(int frame) const                               \
    {                                                                                          \
        return AllowedRange(*this, &frame, extraEnd);                                          \
    }                                                                                          \
    int Class::GetFirstFrame() const { return zowx::geom::SaturatedSum(OwnerStartFrame(*this), GetStartFrame()); } \
    int Class::GetLastFrame() const { return zowx::geom::SaturatedSum(OwnerStartFrame(*this), GetEndFrame()); }    \
    void Class::SetFirstFrame(int frame) { SetStartFrame(zowx::geom::SaturatedSum(frame, -1LL * OwnerStartFrame(*this))); }

// Moves and fades pass 0 because their ConstrainFrameRange adds the extra end frame; effects pass
// 1 because theirs adds nothing. A span of (10, 50) without neighbours becomes (11, 51) for a move
// and (10, 51) for a fade or an effect.
QZ_UNIT_TIMING(CZoMoveUnit, 0)
QZ_UNIT_TIMING(CZoAlphaUnit, 0)
QZ_UNIT_TIMING(CZoSfxUnit, 1)

#undef QZ_UNIT_TIMING

// ---- Owning layers ----------------------------------------------------------

bool CZoObjOwnedByGeometryItem::OwnerHasOriginalSize() const
{
    const auto owner = GetOwnerItem();
    return owner ? owner->HasOriginalSize() : true;
}

IZoGeometry::TPoint CZoGeometryOwnedByGeometryItem::GetOriginalSize() const
{
    const auto owner = GetOwnerItem();
    if (!owner)
        return TPoint(1.0, 1.0);
    return owner->HasOriginalSize() ? owner->GetOriginalSize() : GetSize();
}

IZoGeometry::TPoint CZoGeometryOwnedByGeometryItem::GetScale() const
{
    const auto owner = GetOwnerItem();
    if (!owner)
        return TPoint(1.0, 1.0);
    // The qualified call runs the base version directly; a plain GetScale() would dispatch back
    // into this override and never end.
    if (!owner->HasOriginalSize())
        return IZoGeometry::GetScale();
    const TPoint shown = GetDisplaySize();
    const TPoint natural = owner->GetOriginalSize();
    // Each axis is guarded on its own against division by zero. A display size of 200 x 50 over a
    // natural size of 100 x 100 gives 2.0 x 0.5.
    return TPoint(natural.x == 0.0 ? 0.0 : shown.x / natural.x, natural.y == 0.0 ? 0.0 : shown.y / natural.y);
}

// ---- Move units -------------------------------------------------------------

const CZoObjTypes::TagIdSet& CZoMoveUnit::GetTagSet() const
{
    // Built on the first call and then shared by the move units, so callers that need a different
    // set change a copy, as GetEditableTags does.
    static const TagIdSet ids =
        ZoTagSet({&kWidth, &kHeight, &kCenterX, &kCenterY, &kShear, &kRotation, &kAngle, &kFlip, &kStartEasing,
                  &kEndEasing, &kAlpha, &kStartFrame, &kFrameCount, &kLineMode, &kLineLength, &kEndOffsetX,
                  &kEndOffsetY, &kMoveKind, &kCurveSize, &kCurveCount});
    return ids;
}

void CZoMoveUnit::ConstrainFrameRange(ZoFrameRange& out, const ZoFrameRange& range) const
{
    out = RangeBetweenNeighbours(*this, ZoFrameRange(zowx::geom::SaturatedSum(range.first, 1), zowx::geom::SaturatedSum(range.second, 1)));
}

// The value lives under kRotation alone, so a write through either tag is seen through both.
// GetDouble must keep the same redirection.
void CZoMoveUnit::SetDouble(const NPropId::TTag<double>& tag, double value)
{
    CZoObj::SetDouble(tag.GetId() == kAngle.GetId() ? kRotation : tag, value);
}

double CZoMoveUnit::GetDouble(const NPropId::TTag<double>& tag) const
{
    return CZoObj::GetDouble(tag.GetId() == kAngle.GetId() ? kRotation : tag);
}

// Works by subtraction from a copy of the full set. The curve tags are removed first and come back
// only for the move kinds in the switch that use them. A unit without an item fails the cast and
// is offered the box properties.
void CZoMoveUnit::GetEditableTags(TagIdSet& ids) const
{
    ids = GetTagSet();
    ZoEraseTags(ids, {&kRotation, &kLineMode, &kEndOffsetX, &kEndOffsetY, &kCurveCount, &kCurveSize});
    // A line's move shows the line's length instead of a box.
    if (std::dynamic_pointer_cast<CZoStraightItem>(GetOwnerItem()))
        ZoEraseTags(ids, {&kWidth, &kHeight, &kShear, &kAngle});
    else
        ZoEraseTags(ids, {&kLineLength});
    ReplaceAlphaTagWithOpacity(ids);
    switch (GetMoveKind()) {
    case kMoveWavy:
    case kMoveBigCurve:
        ids.insert(kCurveCount.GetId());
        ids.insert(kCurveSize.GetId());
        break;
    case kMovePassInFront:
    case kMovePassAroundBack:
        ids.insert(kCurveSize.GetId());
        break;
    default:
        break;
    }
}

wxString CZoMoveUnit::GetKindName() const
{
    return UiStrings::kKindMove;
}

wxString CZoMoveUnit::GetUnitName() const
{
    switch (GetMoveKind()) {
    case kMoveWavy: return UiStrings::kMoveKindWavy;
    case kMoveBigCurve: return UiStrings::kMoveKindBigCurve;
    case kMovePassInFront: return UiStrings::kMoveKindPassInFront;
    case kMovePassAroundBack: return UiStrings::kMoveKindPassAroundBack;
    default: return UiStrings::kKindMove;
    }
}

// ---- Fade units -------------------------------------------------------------

const CZoObjTypes::TagIdSet& CZoAlphaUnit::GetTagSet() const
{
    static const TagIdSet ids =
        ZoTagSet({&kAlpha, &kStartFrame, &kFrameCount, &kStartEasing, &kEndEasing, &kFadeFlag});
    return ids;
}

// Only the end moves, so a fade may start on the item's first frame, which a move may not.
void CZoAlphaUnit::ConstrainFrameRange(ZoFrameRange& out, const ZoFrameRange& range) const
{
    out = RangeBetweenNeighbours(*this, ZoFrameRange(range.first, zowx::geom::SaturatedSum(range.second, 1)));
}

void CZoAlphaUnit::GetEditableTags(TagIdSet& ids) const
{
    ids = GetTagSet();
    ReplaceAlphaTagWithOpacity(ids);
}

wxString CZoAlphaUnit::GetKindName() const
{
    return IsFadeIn() ? UiStrings::kKindFadeIn : UiStrings::kKindFadeOut;
}

// ---- Effect units -----------------------------------------------------------

const CZoObjTypes::TagIdSet& CZoSfxUnit::GetTagSet() const
{
    static const TagIdSet base = ZoTagSet({&kStartFrame, &kFrameCount, &kEffectId});
    // Read the id from the map itself: GetInt would ask for this set.
    const auto& numbers = GetNumberMap();
    // An id missing from the map counts as the tag's default, so a unit that never had an effect
    // set still gets a set.
    const auto stored = numbers.find(kEffectId.GetId());
    const int effectId = stored == numbers.end() ? kEffectId.GetDefault() : stored->second;
    if (effectId == 0)
        return base;
    // One set per effect id for the whole run; map nodes never move, so the
    // references handed out stay valid.
    static std::map<int, TagIdSet> sets;
    // The first unit to ask with an id fills the entry for later ones, so GetEffectTagIds has to
    // depend on the effect id alone. It runs before the entry exists; asking the unit for its tag
    // set from there would recurse.
    auto found = sets.find(effectId);
    if (found == sets.end()) {
        TagIdSet ids = GetEffectTagIds(*this);
        // The base tags are merged in whatever the effect lists, so timing and effect id stay
        // properties of the unit.
        ids.insert(base.begin(), base.end());
        found = sets.emplace(effectId, std::move(ids)).first;
    }
    return found->second;
}

// Adds no frame itself; the extra end frame has already been added by AllowedRange.
void CZoSfxUnit::ConstrainFrameRange(ZoFrameRange& out, const ZoFrameRange& range) const
{
    out = RangeBetweenNeighbours(*this, range);
}

int CZoSfxUnit::GetEffectKind() const
{
    // Looked up on each call rather than kept, so a changed effect id shows at once.
    const wxZOEffect* effect = GetEffectById(GetEffectId());
    return effect ? effect->GetKind() : 0;
}

void CZoSfxUnit::SetDouble(const NPropId::TTag<double>& tag, double value)
{
    CZoObj::SetDouble(tag.GetId() == kTextRotation.GetId() ? kRotation : tag, value);
}

double CZoSfxUnit::GetDouble(const NPropId::TTag<double>& tag) const
{
    return CZoObj::GetDouble(tag.GetId() == kTextRotation.GetId() ? kRotation : tag);
}

void CZoSfxUnit::GetEditableTags(TagIdSet& ids) const
{
    ids = GetTagSet();
    ZoEraseTags(ids, {&kEffectId});
    // erase returns the number of removed ids, so kTextRotation is offered only when the effect
    // has a rotation.
    if (ids.erase(kRotation.GetId()) != 0)
        ids.insert(kTextRotation.GetId());
}

wxString CZoSfxUnit::GetKindName() const
{
    return UiStrings::kKindSpecialEffects;
}

wxString CZoSfxUnit::GetUnitName() const
{
    const wxZOEffect* effect = GetEffectById(GetEffectId());
    // A known effect may still return a null name, so the string is built only from a non-null
    // pointer.
    const wchar_t* name = effect ? effect->GetName() : nullptr;
    return name ? wxString(name) : wxString();
}

int CZoSfxUnit::GetUnitCategory() const
{
    const wxZOEffect* effect = GetEffectById(GetEffectId());
    return effect ? effect->GetCategory() : 0;
}
