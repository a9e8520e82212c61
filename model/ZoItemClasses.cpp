/*
 * Defines what sets the concrete item classes apart: property ids, starting colours and contents,
 * display names, ids withheld from editing, and the search through nested clips and pads. The id
 * sets build on those of the layers and are shared statics, so they cannot vary from object to
 * object. The RemoveEditableClassTags overrides work on the copy that CZoItem::GetEditableTags
 * makes, before the layer's own adjustments. Clip and pad items hand one visited set down through
 * whatever they place, so a single search can cross from clips to pads and back.
 */
#include "model/ZoItemClasses.h"

#include "model/ZoLetter.h"
#include "model/ZoPageOwner.h"
#include "foundation/Format.h"

using namespace NPropId;

namespace {

// The default colours of new shapes: a light blue fill (red 0x7D, green 0x9E,
// blue 0xC0) and a dark blue edge, both opaque.
const int kDefaultFill = static_cast<int>(0xFFC09E7Du);
// Packed as 0xAABBGGRR, so 8B is the blue byte. The value exceeds the largest int, hence the
// unsigned literal and the cast.
const int kDefaultEdge = static_cast<int>(0xFF8B0000u);

} // namespace

// ---- Property sets ----------------------------------------------------------

const CZoObjTypes::TagIdSet& CZoPolygonItemBase::PolygonTagSet()
{
    static const TagIdSet ids =
        ZoTagSet(GeometryItemWithAlphaTagSet(), {&kEdgeWidth, &kMaskLayer, &kUniteWithAboveMask});
    return ids;
}

const CZoObjTypes::TagIdSet& CZoOvalItem::GetTagSet() const { return CZoPolygonItemBase::PolygonTagSet(); }
const CZoObjTypes::TagIdSet& CZoRectItem::GetTagSet() const { return PolygonTagSet(); }

const CZoObjTypes::TagIdSet& CZoRegPolygonItem::GetTagSet() const
{
    static const TagIdSet ids = ZoTagSet(PolygonTagSet(), {&kVertexCount});
    return ids;
}

const CZoObjTypes::TagIdSet& CZoStarPolygonItem::GetTagSet() const
{
    static const TagIdSet ids = ZoTagSet(PolygonTagSet(), {&kVertexCount, &kStarInnerRatio, &kConcave});
    return ids;
}

const CZoObjTypes::TagIdSet& CZoStraightItem::GetTagSet() const
{
    static const TagIdSet ids =
        ZoTagSet(PolygonTagSet(), {&kLineMode, &kLineWidth, &kEndOffsetX, &kEndOffsetY, &kLineLength});
    return ids;
}

namespace {

// One static set serves pencil, pen and bezier items. Unlike the set of a straight line it has no
// kLineMode or kLineLength.
const CZoObjTypes::TagIdSet& PathTagSet()
{
    static const CZoObjTypes::TagIdSet ids =
        ZoTagSet(CZoPolygonItemBase::PolygonTagSet(), {&kLineWidth, &kEndOffsetX, &kEndOffsetY});
    return ids;
}

} // namespace

const CZoObjTypes::TagIdSet& CZoPencilItem::GetTagSet() const { return PathTagSet(); }
const CZoObjTypes::TagIdSet& CZoPenItem::GetTagSet() const { return PathTagSet(); }
const CZoObjTypes::TagIdSet& CZoBezierItem::GetTagSet() const { return PathTagSet(); }
const CZoObjTypes::TagIdSet& CZoTileImageItem::GetTagSet() const { return GeometryItemWithAlphaTagSet(); }

const CZoObjTypes::TagIdSet& CZoTextItem::GetTagSet() const
{
    static const TagIdSet ids =
        ZoTagSet(FixedGeometryItemTagSet(), {&kTextValue6100, &kTextValue6101, &kTextValue6102});
    return ids;
}

const CZoObjTypes::TagIdSet& CZoDynamicTextItem::GetTagSet() const
{
    // The lambda runs once, for the static's initialization. It erases from a copy, because the
    // set of the fixed layer is also returned directly for images, clips and pads. The result is
    // therefore not a superset of that layer's set: alpha, angle, flip, rotation and shear are
    // missing.
    static const TagIdSet ids = [] {
        TagIdSet set = FixedGeometryItemTagSet();
        ZoEraseTags(set, {&kAlpha, &kAngle, &kFlip, &kRotation, &kShear});
        return ZoTagSet(set, {&kDynTextKind, &kDynTextVariable, &kDynTextText, &kTextValue6100,
                              &kTextValue6101, &kTextValue6102});
    }();
    return ids;
}

const CZoObjTypes::TagIdSet& CZoImageItem::GetTagSet() const { return FixedGeometryItemTagSet(); }
const CZoObjTypes::TagIdSet& CZoMovieClipItem::GetTagSet() const { return FixedGeometryItemTagSet(); }
const CZoObjTypes::TagIdSet& CZoDrawingPadItem::GetTagSet() const { return FixedGeometryItemTagSet(); }

const CZoObjTypes::TagIdSet& CZoTiedItem::GetTagSet() const
{
    static const TagIdSet ids = ZoTagSet(FixedGeometryItemTagSet(), {&kMaskLayer, &kUniteWithAboveMask});
    return ids;
}

const CZoObjTypes::TagIdSet& CZoVideoItem::GetTagSet() const
{
    static const TagIdSet ids = ZoTagSet(FixedGeometryItemTagSet(), {&kMaskLayer, &kUniteWithAboveMask,
                                                                     &kVideoFrameCount, &kVideoFrameRate});
    return ids;
}

const CZoObjTypes::TagIdSet& CZoSoundItem::GetTagSet() const { return ItemTagSet(); }
const CZoObjTypes::TagIdSet& CZoVirtualSoundItem::GetTagSet() const { return ItemTagSet(); }

const CZoObjTypes::TagIdSet& CZoFolderItem::GetTagSet() const
{
    static const TagIdSet ids = ZoTagSet(ItemTagSet(), {&kFolderId, &kFolderOpen});
    return ids;
}

// ---- Construction -----------------------------------------------------------

CZoOvalItem::CZoOvalItem() { SetTwoColors(kDefaultFill, kDefaultEdge); }
// The order of the arguments matters: on an empty list the fill becomes colour 0 and the edge
// colour 1.
CZoRectItem::CZoRectItem() { SetTwoColors(kDefaultFill, kDefaultEdge); }
CZoRegPolygonItem::CZoRegPolygonItem() { SetTwoColors(kDefaultFill, kDefaultEdge); }
CZoStarPolygonItem::CZoStarPolygonItem() { SetTwoColors(kDefaultFill, kDefaultEdge); }
// Lines get a single entry, and colour 0 is the one that draws a line, so a new line appears in
// the default fill colour.
CZoStraightItem::CZoStraightItem() { SetSingleColor(kDefaultFill); }
CZoPencilItem::CZoPencilItem() { SetSingleColor(kDefaultFill); }
CZoPenItem::CZoPenItem() { SetSingleColor(kDefaultFill); }
CZoDynamicTextItem::CZoDynamicTextItem() : m_styleLetter(CZoLetter::Create()) {}
// A new item starts with a fresh clip of its own. The methods below still test m_clip, so an item
// whose clip is empty gives an empty title and finds nothing.
CZoMovieClipItem::CZoMovieClipItem() : m_clip(CZoMovieClip::Create()) {}
CZoDrawingPadItem::CZoDrawingPadItem() : m_pad(CZoDrawingPad::Create()) {}

void CZoTextItem::InsertLetter(int index, const std::shared_ptr<CZoLetter>& letter)
{
    // With 3 letters the indexes 0 to 3 are accepted, and 3 appends. An empty letter or an index
    // outside that range leaves the list as it was.
    if (letter && index >= 0 && index <= GetLetterCount())
        m_letters->insert(m_letters->begin() + index, letter);
}

// ---- Kind names -------------------------------------------------------------

void CZoDynamicTextItem::GetKindName(wxString& kind) const
{
    // Values other than 1 and 2, including 0, take the general name.
    switch (GetInt(kDynTextKind)) {
    case 1: kind = "Address Item"; break;
    case 2: kind = "Message Item"; break;
    default: kind = "Dynamic Text"; break;
    }
}

void CZoMovieClipItem::GetKindName(wxString& kind) const
{
    // The name follows the title of the placed clip: a clip titled Ball gives "Ball item".
    kind = zolib::FormatText("%1% item", m_clip ? m_clip->GetString(kTitle) : wxString());
}

void CZoDrawingPadItem::GetKindName(wxString& kind) const
{
    kind = zolib::FormatText("%1% item", m_pad ? m_pad->GetString(kTitle) : wxString());
}

wxString CZoMovieClipItem::GetTitleStem() const
{
    return zolib::FormatText("%1%-", m_clip ? m_clip->GetString(kTitle) : wxString());
}

wxString CZoDrawingPadItem::GetTitleStem() const
{
    return zolib::FormatText("%1%-", m_pad ? m_pad->GetString(kTitle) : wxString());
}

// ---- Editable ids -----------------------------------------------------------

void CZoStraightItem::RemoveEditableClassTags(TagIdSet& ids) const
{
    // This override does not call a base version, so kRotation, which CZoGeometryItem would
    // remove, is named again here. kLineWidth and kLineLength stay editable.
    ZoEraseTags(ids, {&kEdgeWidth, &kEndOffsetX, &kEndOffsetY, &kLineMode, &kAngle, &kShear, &kWidth,
                      &kHeight, &kRotation});
}

void CZoPathItemTags::RemovePathEditableTags(CZoObjTypes::TagIdSet& ids)
{
    // Width, height, angle and shear are kept for these items, while a straight line gives them
    // up.
    ZoEraseTags(ids, {&kEdgeWidth, &kEndOffsetX, &kEndOffsetY, &kRotation});
}

void CZoTiedItem::RemoveHiddenGeometryTags(TagIdSet& ids) const
{
    // Takes the place of the geometry layer's step inside AdjustEditableTags. Both mask ids go
    // whether or not the item is a mask. Erasing kMaskLayer from the set does not disturb the test
    // below, which looks at the item and not at ids.
    ZoEraseTags(ids, {&kMaskLayer, &kUniteWithAboveMask});
    if (IsMask())
        ZoEraseTags(ids, {&kAlpha});
}

namespace {

void RemoveSoundRowTags(CZoObjTypes::TagIdSet& ids)
{
    // kShowOnEditor is the one id here that CZoItem::RemoveHiddenTags would not erase later
    // anyway.
    ZoEraseTags(ids, {&kItemExcluded, &kParentFolderId, &kFolderLevel, &kTimelineRowFlag, &kShowOnEditor});
}

} // namespace

void CZoSoundItem::RemoveEditableClassTags(TagIdSet& ids) const { RemoveSoundRowTags(ids); }
void CZoVirtualSoundItem::RemoveEditableClassTags(TagIdSet& ids) const { RemoveSoundRowTags(ids); }

void CZoFolderItem::RemoveEditableClassTags(TagIdSet& ids) const
{
    // kFolderOpen and kFolderId belong to the folder's property set but are withheld from editing.
    // With kAutoFrameCount gone too, kFrameCount still depends on its stored value in
    // RemoveHiddenTags.
    ZoEraseTags(ids, {&kItemExcluded, &kAutoFrameCount, &kFolderOpen, &kFolderId, &kParentFolderId,
                      &kFolderLevel, &kTimelineRowFlag});
}

// ---- Placed clips and pads --------------------------------------------------

// An item that places a clip or pad answers for the placed object itself and
// otherwise asks it; collecting adds the placed object and asks it.

bool CZoMovieClipItem::UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const
{
    // Clips are compared by pointer, so an equal copy does not count as the same clip. The nested
    // call must receive the caller's visited set, not a new one, so that the whole walk shares one
    // record.
    return m_clip && (m_clip == clip || m_clip->UsesMovieClip(clip, visited));
}

void CZoMovieClipItem::CollectMovieClips(ZoMovieClipSet& out, ZoHolderVisitSet& visited) const
{
    if (!m_clip)
        return;
    // Added before the descent, so the clip is in the result even if the nested call contributes
    // nothing.
    out.insert(m_clip);
    m_clip->CollectMovieClips(out, visited);
}

bool CZoMovieClipItem::UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const
{
    // A clip is never itself the pad looked for, so there is no pointer test here; a pad placed
    // inside the clip is found by the nested call.
    return m_clip && m_clip->UsesDrawingPad(pad, visited);
}

void CZoMovieClipItem::CollectDrawingPads(ZoDrawingPadSet& out, ZoHolderVisitSet& visited) const
{
    // Only pads go into this set, so the placed clip is passed through without being added.
    if (m_clip)
        m_clip->CollectDrawingPads(out, visited);
}

bool CZoDrawingPadItem::UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const
{
    // The mirror case: the pad cannot match a clip, but its contents may place one.
    return m_pad && m_pad->UsesMovieClip(clip, visited);
}

void CZoDrawingPadItem::CollectMovieClips(ZoMovieClipSet& out, ZoHolderVisitSet& visited) const
{
    if (m_pad)
        m_pad->CollectMovieClips(out, visited);
}

bool CZoDrawingPadItem::UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const
{
    // The order of the tests avoids the descent when the item has no pad or places the wanted one
    // directly.
    return m_pad && (m_pad == pad || m_pad->UsesDrawingPad(pad, visited));
}

void CZoDrawingPadItem::CollectDrawingPads(ZoDrawingPadSet& out, ZoHolderVisitSet& visited) const
{
    if (!m_pad)
        return;
    // The set holds a pad once, however many items place it.
    out.insert(m_pad);
    m_pad->CollectDrawingPads(out, visited);
}
