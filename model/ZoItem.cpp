/*
 * Builds the id sets of the item layers, each extending the set of the layer below, and trims them
 * to what can be edited. GetEditableTags copies the full set of the concrete class, lets that
 * class remove ids, then runs the adjustments of its layer. For geometry items these handle the
 * opacity first, then the mask ids, then the ids hidden for every item.
 */
#include "model/ZoItem.h"

using namespace NPropId;

const CZoObjTypes::TagIdSet& CZoItem::ItemTagSet()
{
    static const TagIdSet ids =
        ZoTagSet({&kTitle, &kStartFrame, &kFrameCount, &kAutoFrameCount, &kShowOnEditor, &kPublish,
                  &kProhibitChange, &kInstanceKind, &kItemText8081, &kInstanceName, &kTimelineRowFlag,
                  &kFolderLevel, &kParentFolderId, &kItemExcluded});
    return ids;
}

void CZoItem::GetEditableTags(TagIdSet& ids) const
{
    ids = GetTagSet();
    RemoveEditableClassTags(ids);
    AdjustEditableTags(ids);
}

void CZoItem::RemoveHiddenTags(TagIdSet& ids) const
{
    ZoEraseTags(ids, {&kTimelineRowFlag, &kFolderLevel, &kParentFolderId, &kItemExcluded});
    // This depends on the object's current state, so the editable ids must be asked for again
    // after kAutoFrameCount changes.
    if (GetBool(kAutoFrameCount))
        ZoEraseTags(ids, {&kFrameCount});
}

const CZoObjTypes::TagIdSet& CZoGeometryItem::GeometryItemTagSet()
{
    static const TagIdSet ids = ZoTagSet(ItemTagSet(), {&kWidth, &kHeight, &kCenterX, &kCenterY, &kShear,
                                                        &kRotation, &kAngle, &kFlip, &kShowMoveTransition,
                                                        &kImageFlag});
    return ids;
}

void CZoGeometryItem::RemoveHiddenGeometryTags(TagIdSet& ids) const
{
    ZoEraseTags(ids, {&kMaskLayer});
    // The cast gives both arms of the conditional one pointer type.
    ZoEraseTags(ids, {IsMask() ? static_cast<const CTagBase*>(&kAlpha) : &kUniteWithAboveMask});
}

void CZoGeometryItem::AdjustEditableTags(TagIdSet& ids) const
{
    if (ShowsAlphaAsOpacity())
        IAlphaUIOwner::ReplaceAlphaTagWithOpacity(ids);
    RemoveHiddenGeometryTags(ids);
    RemoveHiddenTags(ids);
}

const CZoObjTypes::TagIdSet& CZoGeometryItemWithAlpha::GeometryItemWithAlphaTagSet()
{
    static const TagIdSet ids = ZoTagSet(GeometryItemTagSet(), {&kAlpha});
    return ids;
}

const CZoObjTypes::TagIdSet& CZoFixedGeometryItem::FixedGeometryItemTagSet()
{
    static const TagIdSet ids = ZoTagSet(GeometryItemWithAlphaTagSet(), {&kOriginalWidth, &kOriginalHeight});
    return ids;
}
