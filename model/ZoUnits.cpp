/*
 * Defines which properties the animation units carry and which of them are offered for editing.
 * GetEditableTags starts from the full set and narrows it, so the shared static set stays
 * unchanged.
 */
#include "model/ZoUnits.h"

#include "model/ZoItemClasses.h"

using namespace NPropId;

const CZoObjTypes::TagIdSet& CZoSfxUnit::GetTagSet() const
{
    static const TagIdSet ids = ZoTagSet({&kStartFrame, &kFrameCount, &kEffectId});
    return ids;
}

const CZoObjTypes::TagIdSet& CZoAlphaUnit::GetTagSet() const
{
    static const TagIdSet ids =
        ZoTagSet({&kAlpha, &kStartFrame, &kFrameCount, &kStartEasing, &kEndEasing, &kFadeFlag});
    return ids;
}

void CZoAlphaUnit::GetEditableTags(TagIdSet& ids) const
{
    ids = GetTagSet();
    ReplaceAlphaTagWithOpacity(ids);
}

const CZoObjTypes::TagIdSet& CZoMoveUnit::GetTagSet() const
{
    static const TagIdSet ids =
        ZoTagSet({&kWidth, &kHeight, &kCenterX, &kCenterY, &kShear, &kRotation, &kAngle, &kFlip, &kStartEasing,
                  &kEndEasing, &kAlpha, &kStartFrame, &kFrameCount, &kLineMode, &kLineLength, &kEndOffsetX,
                  &kEndOffsetY, &kMoveKind, &kCurveSize, &kCurveCount});
    return ids;
}

void CZoMoveUnit::GetEditableTags(TagIdSet& ids) const
{
    ids = GetTagSet();
    // The curve ids go out here for every move and come back in the switch below for the kinds
    // that use them.
    ZoEraseTags(ids, {&kEndOffsetX, &kEndOffsetY, &kLineMode, &kRotation, &kLineLength, &kCurveCount,
                      &kCurveSize});
    // The owner is held weakly: once it is gone the cast yields null and these four ids stay.
    if (std::dynamic_pointer_cast<CZoStraightItem>(GetOwnerItem()))
        ZoEraseTags(ids, {&kAngle, &kShear, &kWidth, &kHeight});
    ReplaceAlphaTagWithOpacity(ids);
    // Kinds 1 and 2 regain curve count and size, 10 and 11 the size alone, and others neither.
    switch (GetMoveKind()) {
    case 1:
    case 2:
        ids.insert(kCurveCount.GetId());
        ids.insert(kCurveSize.GetId());
        break;
    case 10:
    case 11:
        ids.insert(kCurveSize.GetId());
        break;
    default:
        break;
    }
}
