/*
 * Implements the shared layers of the items: which properties each layer has, how an item is
 * copied with its units, and how the units are counted and collected. Each layer's property set
 * and copy starts from the layer below and adds its own part, so a change in CZoItem reaches all
 * layers here. Copying goes from the properties to the unit lists, whose new entries are owned by
 * the target. Counting and the shown-only lists both depend on whether the moves are shown.
 */
#include "model/items/ZoItem.h"

#include "model/document/ZoScriptObjects.h"
#include "model/units/ZoUnits.h"

#include <algorithm>

using namespace NPropId;

namespace {

// Appends deep copies of the entries to the target list (script units).
template <class TList>
void AppendCopies(const TList& source, TList& target)
{
    // Lists hold shared pointers, so this is the unit class itself. Empty entries, and copies that
    // are not of that class, are skipped, so the target can gain fewer entries than the source
    // has.
    typedef typename TList::value_type::element_type T;
    for (const auto& entry : source)
        if (entry)
            if (auto copy = std::dynamic_pointer_cast<T>(entry->CreateCopy()))
                target.push_back(copy);
}

// Replaces the target list by deep copies of the source's units, each owned
// by the target item. The source is read first, so copying an item into
// itself duplicates nothing and loses nothing.
template <class TList, class TOwner>
void CopyUnitsTo(const std::shared_ptr<TList>& source, const std::shared_ptr<TList>& target,
                 const std::shared_ptr<TOwner>& owner)
{
    TList copies;
    AppendCopies(*source, copies);
    // Owners are set on the finished copies before the target's list is overwritten. The vector is
    // assigned in place, so everyone who shares the list pointer sees the new units.
    for (const auto& unit : copies)
        unit->SetOwner(owner);
    *target = std::move(copies);
}

} // namespace

// The set is built once, on the first call, and then shared; the sets of the higher layers are
// built from it.
const CZoObjTypes::TagIdSet& CZoItem::ItemTagSet()
{
    static const TagIdSet ids =
        ZoTagSet({&kTitle, &kStartFrame, &kFrameCount, &kAutoFrameCount, &kShowOnEditor, &kPublish,
                  &kProhibitChange, &kInstanceKind, &kItemText8081, &kInstanceName, &kTimelineRowFlag,
                  &kFolderLevel, &kParentFolderId, &kItemExcluded});
    return ids;
}

// The incoming ids are replaced, not added to. The class's own removals run before the layer's
// adjustments.
void CZoItem::GetEditableTags(TagIdSet& ids) const
{
    ids = GetTagSet();
    RemoveEditableClassTags(ids);
    AdjustEditableTags(ids);
}

// A target that is not an item is left untouched. The copied script units go behind those the
// target already has, whereas the geometry layers replace their lists.
void CZoItem::CopyInto(const CZoObjPtr& target) const
{
    auto item = std::dynamic_pointer_cast<CZoItem>(target);
    if (!item)
        return;
    CopyPropertiesTo(item);
    AppendCopies(*IZoScriptUnitOwner::GetList(), *item->IZoScriptUnitOwner::GetList());
}

ZoFrameRange CZoItem::GetAllowedFrameRangeFor(int frame) const
{
    if (!GetBool(kAutoFrameCount))
        return GetAllowedFrameRange();
    // This equals the start plus twice the distance from the start to the frame: start 10 and
    // frame 50 give 90. The sum is made in 64 bits so that doubling cannot overflow, and it is
    // capped at 16000.
    const long long reach = 2LL * frame - GetStartFrame();
    return ZoFrameRange(0, static_cast<int>(std::min<long long>(reach, 16000)));
}

bool CZoItem::OverlapsFrames(int first, int count) const
{
    const long long start = GetInt(kStartFrame);
    const long long last = static_cast<long long>(first) + count - 1;
    // With an automatic length the item has no end here, so it is enough that it starts no later
    // than the last frame asked about.
    if (GetBool(kAutoFrameCount))
        return start <= last;
    const long long length = GetInt(kFrameCount);
    // The item must start by the last frame and must not end before the first. Start 10 with
    // length 5 covers 10 to 14: a query from 14 meets it, one from 15 does not.
    return (start <= last) != (start + length - 1 < first);
}

void CZoItem::RemoveHiddenTags(TagIdSet& ids) const
{
    ZoEraseTags(ids, {&kTimelineRowFlag, &kFolderLevel, &kParentFolderId, &kItemExcluded});
    // An automatic length leaves no frame count to edit.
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

// Both names reach one stored value, so writing either id changes what the other reads. GetDouble
// must redirect in the same way, or the two would drift apart.
void CZoGeometryItem::SetDouble(const TTag<double>& tag, double value)
{
    CZoItem::SetDouble(tag.GetId() == kAngle.GetId() ? kRotation : tag, value);
}

double CZoGeometryItem::GetDouble(const TTag<double>& tag) const
{
    return CZoItem::GetDouble(tag.GetId() == kAngle.GetId() ? kRotation : tag);
}

// A target that is an item without geometry keeps the properties and script units copied by the
// base call, but gets no move or effect units.
void CZoGeometryItem::CopyInto(const CZoObjPtr& target) const
{
    CZoItem::CopyInto(target);
    auto item = std::dynamic_pointer_cast<CZoGeometryItem>(target);
    if (!item)
        return;
    CopyUnitsTo(IZoMoveUnitOwner::GetList(), item->IZoMoveUnitOwner::GetList(), item);
    CopyUnitsTo(IZoSfxUnitOwner::GetList(), item->IZoSfxUnitOwner::GetList(), item);
}

// Adds up the lists whose bits are set; a mask of 6 counts moves and effects. While the moves are
// hidden the result is 0 whatever the mask.
int CZoGeometryItem::CountUnits(int mask) const
{
    if (!AreMovesShown())
        return 0;
    int count = 0;
    if (mask & kMoveUnits)
        count += static_cast<int>(IZoMoveUnitOwner::GetList()->size());
    if (mask & kEffectUnits)
        count += static_cast<int>(IZoSfxUnitOwner::GetList()->size());
    return count;
}

int CZoGeometryItem::GetMaskLayer() const
{
    // A class that cannot be a mask answers 0 even if a layer is stored, and a negative stored
    // layer reads as 0.
    return CanBeMask() ? std::max(0, GetInt(kMaskLayer)) : 0;
}

void CZoGeometryItem::SetMaskLayer(int layer)
{
    if (CanBeMask())
        SetInt(kMaskLayer, layer > 0 ? layer : 0);
}

// The list is new but the units in it are the item's own, so reordering the list is harmless to
// the item while changing a unit is not. Moves come before effects.
std::shared_ptr<CZoItem::UnitList> CZoGeometryItem::GetUnits(bool shownOnly) const
{
    auto units = std::make_shared<UnitList>();
    if (shownOnly && !AreMovesShown())
        return units;
    const auto& moves = *IZoMoveUnitOwner::GetList();
    const auto& effects = *IZoSfxUnitOwner::GetList();
    units->insert(units->end(), moves.begin(), moves.end());
    units->insert(units->end(), effects.begin(), effects.end());
    return units;
}

// The pointer is borrowed from this item or its last move unit, so it must not outlive them or a
// change of the move list.
const IZoGeometry* CZoGeometryItem::GetFinalGeometry() const
{
    const auto& moves = *IZoMoveUnitOwner::GetList();
    if (moves.empty())
        return this;
    return moves.back().get();
}

void CZoGeometryItem::RemoveHiddenGeometryTags(TagIdSet& ids) const
{
    ZoEraseTags(ids, {&kMaskLayer});
    // A mask loses its alpha, any other item loses the option to join the mask above. The cast
    // gives the two differently typed tags one common pointer type.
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

void CZoGeometryItemWithAlpha::CopyInto(const CZoObjPtr& target) const
{
    CZoGeometryItem::CopyInto(target);
    if (auto item = std::dynamic_pointer_cast<CZoGeometryItemWithAlpha>(target))
        CopyUnitsTo(IZoAlphaUnitOwner::GetList(), item->IZoAlphaUnitOwner::GetList(), item);
}

int CZoGeometryItemWithAlpha::CountUnits(int mask) const
{
    int count = CZoGeometryItem::CountUnits(mask);
    // Fades of a mask are not counted, though GetUnits still lists them.
    if ((mask & kFadeUnits) && AreMovesShown() && !IsMask())
        count += static_cast<int>(IZoAlphaUnitOwner::GetList()->size());
    return count;
}

std::shared_ptr<CZoItem::UnitList> CZoGeometryItemWithAlpha::GetUnits(bool shownOnly) const
{
    auto units = CZoGeometryItem::GetUnits(shownOnly);
    if (shownOnly && !AreMovesShown())
        return units;
    const auto& fades = *IZoAlphaUnitOwner::GetList();
    // Inserted at the front, which gives the order fades, moves, effects that UnitList promises.
    units->insert(units->begin(), fades.begin(), fades.end());
    return units;
}

const CZoObjTypes::TagIdSet& CZoFixedGeometryItem::FixedGeometryItemTagSet()
{
    static const TagIdSet ids = ZoTagSet(GeometryItemWithAlphaTagSet(), {&kOriginalWidth, &kOriginalHeight});
    return ids;
}

CZoFixedGeometryItem::TPoint CZoFixedGeometryItem::GetOriginalSize() const
{
    return TPoint(GetDouble(kOriginalWidth), GetDouble(kOriginalHeight));
}

// The display size carries the flip as a negative height, so the y factor is negative for a
// flipped item: 200 by 50 shown, flipped, from 100 by 100 gives 2 and -0.5. ApplyPsrToGeometry
// reads the flip back from that sign.
CZoFixedGeometryItem::TPoint CZoFixedGeometryItem::GetScale() const
{
    const TPoint shown = GetDisplaySize();
    const TPoint natural = GetOriginalSize();
    return TPoint(natural.x == 0.0 ? 0.0 : shown.x / natural.x, natural.y == 0.0 ? 0.0 : shown.y / natural.y);
}

void CZoFixedGeometryItem::SetOriginalSize(const TPoint& size)
{
    SetDouble(kOriginalWidth, size.x);
    SetDouble(kOriginalHeight, size.y);
}

// ---- Free functions ---------------------------------------------------------

std::shared_ptr<CZoItem> ResolveIconObject(const CZoObjTypes::CZoObjPtr& object)
{
    if (auto item = std::dynamic_pointer_cast<CZoItem>(object))
        return item;
    // A null object fails both casts and ends in the empty result, as does a unit whose owner is
    // not an item.
    if (auto* owned = dynamic_cast<const IOwnedBySomebody*>(object.get()))
        return std::dynamic_pointer_cast<CZoItem>(owned->GetOwner());
    return nullptr;
}

namespace {

int StoredNonNegative(const CZoItem& item, const TTag<int>& tag)
{
    // The value is read only if a number is stored, and negative numbers become 0.
    return item.HasNumericValue(tag) ? std::max(0, item.GetInt(tag)) : 0;
}

} // namespace

int GetFolderLevel(const CZoItem& item) { return StoredNonNegative(item, kFolderLevel); }
int GetFolderParentId(const CZoItem& item) { return StoredNonNegative(item, kParentFolderId); }
