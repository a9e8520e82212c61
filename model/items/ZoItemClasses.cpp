/*
 * Gives the drawable and timeline items of the model their behaviour: the property ids they carry,
 * their default colours, how they copy, which ids they withhold from editing and how they answer
 * searches through nested content. Tag sets are built once on first use, each from a broader set.
 * A copy runs layer by layer: the base part is copied first, then the class adds its own data,
 * deep for letters and group members but shared for clips, pads, pictures and media bytes.
 * Searches pass one visited set down through groups and placed objects. Image items register as
 * users of a shared picture cache, which works only once their self pointer is set.
 */
#include "model/items/ZoItemClasses.h"
#include "model/items/ZoLoadingShapes.h"

#include "model/document/ZoDataObjects.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPageOwner.h"
#include "model/units/ZoUnits.h"
#include "foundation/base/Format.h"
#include "foundation/geom/Geometry.h"

using namespace NPropId;

namespace {

// The default colours of new shapes: a light blue fill (red 0x7D, green 0x9E,
// blue 0xC0) and a dark blue edge, both opaque.
const int kDefaultFill = static_cast<int>(0xFFC09E7Du);
// The bytes run alpha, blue, green, red from the top, so 0xFF8B0000 has blue 0x8B and no green or
// red. Both constants lie above the largest 32-bit int; the cast keeps their bits as a negative
// number.
const int kDefaultEdge = static_cast<int>(0xFF8B0000u);

} // namespace

// ---- Property sets ----------------------------------------------------------
const CZoObjTypes::TagIdSet& CZoPolygonItemBase::PolygonTagSet()
{
    // A function-local static is built on the first call, whatever order the files initialise in,
    // and lives to the end of the program, so the returned reference stays valid. The other sets
    // here follow the same pattern.
    static const TagIdSet ids =
        ZoTagSet(GeometryItemWithAlphaTagSet(), {&kEdgeWidth, &kMaskLayer, &kUniteWithAboveMask});
    return ids;
}

// The oval does not derive from CZoPolygonItemBase, so it has to name that class to get the same
// ids as the polygons.
const CZoObjTypes::TagIdSet& CZoOvalItem::GetTagSet() const { return CZoPolygonItemBase::PolygonTagSet(); }
const CZoObjTypes::TagIdSet& CZoRectItem::GetTagSet() const { return PolygonTagSet(); }

const CZoObjTypes::TagIdSet& CZoRegPolygonItem::GetTagSet() const
{
    static const TagIdSet ids = ZoTagSet(PolygonTagSet(), {&kVertexCount});
    return ids;
}

const CZoObjTypes::TagIdSet& CZoStarPolygonItem::GetTagSet() const
{
    // kConcave is listed as a property of its own although no value is stored under it; SetDouble
    // and GetDouble below turn it into kStarInnerRatio.
    static const TagIdSet ids = ZoTagSet(PolygonTagSet(), {&kVertexCount, &kStarInnerRatio, &kConcave});
    return ids;
}

const CZoObjTypes::TagIdSet& CZoStraightItem::GetTagSet() const
{
    // Of the ids added here, RemoveEditableClassTags below takes kLineMode and the two end offsets
    // away again for editing, which leaves kLineWidth and kLineLength.
    static const TagIdSet ids =
        ZoTagSet(PolygonTagSet(), {&kLineMode, &kLineWidth, &kEndOffsetX, &kEndOffsetY, &kLineLength});
    return ids;
}

namespace {

// The pencil, pen and Bezier items share this one set, so an id added here reaches all three.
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
    static const TagIdSet ids = [] {
        // This must be a copy: the fixed-geometry set is shared with other classes, and erasing
        // from it directly would take the ids from them too.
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
    // A group starts from the fixed-geometry ids, so the two mask ids that outline shapes get from
    // PolygonTagSet have to be added by hand. The video item does the same.
    static const TagIdSet ids = ZoTagSet(FixedGeometryItemTagSet(), {&kMaskLayer, &kUniteWithAboveMask});
    return ids;
}

const CZoObjTypes::TagIdSet& CZoVideoItem::GetTagSet() const
{
    static const TagIdSet ids = ZoTagSet(FixedGeometryItemTagSet(), {&kMaskLayer, &kUniteWithAboveMask,
                                                                     &kVideoFrameCount, &kVideoFrameRate});
    return ids;
}

// Sounds have no geometry, so they start from the plain item ids; their frame count is answered by
// GetInt rather than from a stored value.
const CZoObjTypes::TagIdSet& CZoSoundItem::GetTagSet() const { return ItemTagSet(); }
const CZoObjTypes::TagIdSet& CZoVirtualSoundItem::GetTagSet() const { return ItemTagSet(); }

const CZoObjTypes::TagIdSet& CZoFolderItem::GetTagSet() const
{
    static const TagIdSet ids = ZoTagSet(ItemTagSet(), {&kFolderId, &kFolderOpen});
    return ids;
}

// ---- Construction -----------------------------------------------------------
namespace {

// Set on this thread while CreateObjectForLoading makes an outline shape: its
// constructor then leaves the colour list empty for the record to fill.
thread_local bool t_shapeForLoading = false;

template <class T>
std::shared_ptr<CZoObj> MakeShapeForLoading()
{
    // The guard lowers the flag in its destructor, so it is cleared even when Create throws. A
    // flag left up would make shapes created later on this thread start without colours.
    struct SForLoading
    {
        SForLoading() { t_shapeForLoading = true; }
        ~SForLoading() { t_shapeForLoading = false; }
        SForLoading(const SForLoading&) = delete;
        SForLoading& operator=(const SForLoading&) = delete;
    } forLoading;
    // The object is fully constructed before the guard goes out of scope, so the constructor sees
    // the raised flag.
    return T::Create();
}

// Called from the shape constructors. With withEdge the shape gets a fill and an edge colour;
// without it, as for lines and free-hand paths, a single colour.
void SetDefaultColors(CZoColorOwner& shape, bool withEdge)
{
    if (t_shapeForLoading)
        return;
    if (withEdge)
        shape.SetTwoColors(kDefaultFill, kDefaultEdge);
    else
        shape.SetSingleColor(kDefaultFill);
}

} // namespace

CZoOvalItem::CZoOvalItem() { SetDefaultColors(*this, true); }
CZoRectItem::CZoRectItem() { SetDefaultColors(*this, true); }
CZoRegPolygonItem::CZoRegPolygonItem() { SetDefaultColors(*this, true); }
CZoStarPolygonItem::CZoStarPolygonItem() { SetDefaultColors(*this, true); }
CZoStraightItem::CZoStraightItem() { SetDefaultColors(*this, false); }
CZoPencilItem::CZoPencilItem() { SetDefaultColors(*this, false); }
CZoPenItem::CZoPenItem() { SetDefaultColors(*this, false); }

// The seven classes listed are those whose constructors call SetDefaultColors; other ids take the
// ordinary route. A new shape that sets default colours in its constructor needs a case here, or
// it would begin loading with the defaults already in its list.
std::shared_ptr<CZoObj> CreateObjectForLoading(int classId)
{
    switch (classId) {
    case CZoOvalItem::kClassId: return MakeShapeForLoading<CZoOvalItem>();
    case CZoRectItem::kClassId: return MakeShapeForLoading<CZoRectItem>();
    case CZoRegPolygonItem::kClassId: return MakeShapeForLoading<CZoRegPolygonItem>();
    case CZoStarPolygonItem::kClassId: return MakeShapeForLoading<CZoStarPolygonItem>();
    case CZoStraightItem::kClassId: return MakeShapeForLoading<CZoStraightItem>();
    case CZoPencilItem::kClassId: return MakeShapeForLoading<CZoPencilItem>();
    case CZoPenItem::kClassId: return MakeShapeForLoading<CZoPenItem>();
    default: return CreateObjectByClassId(classId);
    }
}
CZoDynamicTextItem::CZoDynamicTextItem() : m_styleLetter(CZoLetter::Create()) {}
// A new item starts with a fresh clip of its own, but SetMovieClip accepts null, which is why the
// methods below test m_clip before using it. The pad item works the same way.
CZoMovieClipItem::CZoMovieClipItem() : m_clip(CZoMovieClip::Create()) {}
CZoDrawingPadItem::CZoDrawingPadItem() : m_pad(CZoDrawingPad::Create()) {}

void CZoTextItem::InsertLetter(int index, const std::shared_ptr<CZoLetter>& letter)
{
    // Null letters are dropped, so none enter the list by this route. With 3 letters, index 3
    // appends and index 4 is ignored. GetLetters hands out this same list, so its holders see the
    // insertion.
    if (letter && index >= 0 && index <= GetLetterCount())
        m_letters->insert(m_letters->begin() + index, letter);
}

std::shared_ptr<CZoLetter> CZoTextItem::GetLetter(int index) const
{
    if (index < 0 || index >= GetLetterCount())
        return nullptr;
    return (*m_letters)[static_cast<size_t>(index)];
}

// ---- Kind names -------------------------------------------------------------
void CZoDynamicTextItem::GetKindName(wxString& kind) const
{
    // Kinds 1 and 2 have names of their own; any other value, known or not, falls back to the
    // general dynamic text name.
    switch (GetInt(kDynTextKind)) {
    case 1: kind = UiStrings::kAddressItemKind; break;
    case 2: kind = UiStrings::kMessageItemKind; break;
    default: kind = UiStrings::kKindDynamicText; break;
    }
}

void CZoMovieClipItem::GetKindName(wxString& kind) const
{
    // Without a clip the format is still applied, with an empty title.
    kind = zolib::FormatText(UiStrings::kKindInstanceFormat, m_clip ? m_clip->GetString(kTitle) : wxString());
}

void CZoDrawingPadItem::GetKindName(wxString& kind) const
{
    kind = zolib::FormatText(UiStrings::kKindInstanceFormat, m_pad ? m_pad->GetString(kTitle) : wxString());
}

wxString CZoMovieClipItem::GetTitleStem() const
{
    return zolib::FormatText(UiStrings::kKindInstanceShortFormat, m_clip ? m_clip->GetString(kTitle) : wxString());
}

wxString CZoDrawingPadItem::GetTitleStem() const
{
    return zolib::FormatText(UiStrings::kKindInstanceShortFormat, m_pad ? m_pad->GetString(kTitle) : wxString());
}

// ---- Editable ids -----------------------------------------------------------
void CZoStraightItem::RemoveEditableClassTags(TagIdSet& ids) const
{
    // Erases from the caller's set in place and leaves GetTagSet untouched, so the line still
    // carries these properties; they are just not offered for editing.
    ZoEraseTags(ids, {&kEdgeWidth, &kEndOffsetX, &kEndOffsetY, &kLineMode, &kAngle, &kShear, &kWidth,
                      &kHeight, &kRotation});
}

void CZoPathItemTags::RemovePathEditableTags(CZoObjTypes::TagIdSet& ids)
{
    // kLineWidth stays editable for paths, while kEdgeWidth, which they inherit from the polygon
    // set, goes.
    ZoEraseTags(ids, {&kEdgeWidth, &kEndOffsetX, &kEndOffsetY, &kRotation});
}

void CZoTiedItem::RemoveHiddenGeometryTags(TagIdSet& ids) const
{
    ZoEraseTags(ids, {&kMaskLayer, &kUniteWithAboveMask});
    // Alpha disappears only while the group is acting as a mask and comes back once it no longer
    // is, so the result must not be kept across a change of mask state.
    if (IsMask())
        ZoEraseTags(ids, {&kAlpha});
}

namespace {

// The two sound classes are siblings and neither derives from the other, so the shared list lives
// in this free function.
void RemoveSoundRowTags(CZoObjTypes::TagIdSet& ids)
{
    ZoEraseTags(ids, {&kItemExcluded, &kParentFolderId, &kFolderLevel, &kTimelineRowFlag, &kShowOnEditor});
}

} // namespace

void CZoSoundItem::RemoveEditableClassTags(TagIdSet& ids) const { RemoveSoundRowTags(ids); }
void CZoVirtualSoundItem::RemoveEditableClassTags(TagIdSet& ids) const { RemoveSoundRowTags(ids); }

void CZoFolderItem::RemoveEditableClassTags(TagIdSet& ids) const
{
    // Both ids that GetTagSet adds for folders, kFolderId and kFolderOpen, are removed here.
    // Unlike the sound rows, a folder keeps kShowOnEditor.
    ZoEraseTags(ids, {&kItemExcluded, &kAutoFrameCount, &kFolderOpen, &kFolderId, &kParentFolderId,
                      &kFolderLevel, &kTimelineRowFlag});
}

// ---- Placed clips and pads --------------------------------------------------

// An item that places a clip or pad answers for the placed object itself and
// otherwise asks it; collecting adds the placed object and asks it.
bool CZoMovieClipItem::UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const
{
    // The direct match comes first, so a hit needs no walk into the clip. An item without a clip
    // answers false even when asked about a null clip.
    return m_clip && (m_clip == clip || m_clip->UsesMovieClip(clip, visited));
}

void CZoMovieClipItem::CollectMovieClips(ZoMovieClipSet& out, ZoHolderVisitSet& visited) const
{
    if (!m_clip)
        return;
    // The placed clip is added before its contents are searched, so it is in the result whatever
    // the nested walk does with the visited set.
    out.insert(m_clip);
    m_clip->CollectMovieClips(out, visited);
}

bool CZoMovieClipItem::UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const
{
    // This item places a clip and never a pad, so there is no direct match to test; a pad can only
    // be found inside the clip.
    return m_clip && m_clip->UsesDrawingPad(pad, visited);
}

void CZoMovieClipItem::CollectDrawingPads(ZoDrawingPadSet& out, ZoHolderVisitSet& visited) const
{
    if (m_clip)
        m_clip->CollectDrawingPads(out, visited);
}

bool CZoDrawingPadItem::UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const
{
    return m_pad && m_pad->UsesMovieClip(clip, visited);
}

void CZoDrawingPadItem::CollectMovieClips(ZoMovieClipSet& out, ZoHolderVisitSet& visited) const
{
    if (m_pad)
        m_pad->CollectMovieClips(out, visited);
}

bool CZoDrawingPadItem::UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const
{
    return m_pad && (m_pad == pad || m_pad->UsesDrawingPad(pad, visited));
}

void CZoDrawingPadItem::CollectDrawingPads(ZoDrawingPadSet& out, ZoHolderVisitSet& visited) const
{
    if (!m_pad)
        return;
    out.insert(m_pad);
    m_pad->CollectDrawingPads(out, visited);
}

// ---- Copies -------------------------------------------------------------------
namespace {

// The layers' copy of a text item: a new object of the same class with the
// geometry, alpha and units, and the letters its constructor made.
CZoObjTypes::CZoObjPtr CopyWithoutLetters(const CZoGeometryItemWithAlpha& item)
{
    CZoObjTypes::CZoObjPtr copy = item.CreateNew();
    // The qualified name bypasses the virtual CopyInto, which would copy the letters or the style
    // letter as well. A dynamic text therefore keeps the new style letter from its constructor.
    item.CZoGeometryItemWithAlpha::CopyInto(copy);
    return copy;
}

} // namespace

void CZoPolygonItemBase::CopyInto(const CZoObjPtr& target) const
{
    CZoVarGeometryItem::CopyInto(target);
    CopyColorsTo(target);
}

// Repeats the body of CZoPolygonItemBase::CopyInto because the oval is not derived from it; a
// change to how shapes are copied has to be made in both.
void CZoOvalItem::CopyInto(const CZoObjPtr& target) const
{
    CZoVarGeometryItem::CopyInto(target);
    CopyColorsTo(target);
}

void CZoTileImageItem::CopyInto(const CZoObjPtr& target) const
{
    CZoVarGeometryItem::CopyInto(target);
    // When the target is of another class the cast gives null: the base part has been copied by
    // then and the picture is skipped. The other overrides treat a mismatched target the same way.
    if (auto tile = std::dynamic_pointer_cast<CZoTileImageItem>(target)) {
        tile->m_picture = m_picture;
        tile->m_png = m_png;
    }
}

CZoObjTypes::CZoObjPtr CZoTextItem::CreateCopyWithoutLetters() const
{
    return CopyWithoutLetters(*this);
}

void CZoTextItem::CopyInto(const CZoObjPtr& target) const
{
    CZoFixedGeometryItem::CopyInto(target);
    auto text = std::dynamic_pointer_cast<CZoTextItem>(target);
    if (!text)
        return;
    // Read first, so that copying a text into itself doubles nothing by surprise.
    const LetterList source = *m_letters;
    // Nothing is cleared first: a target with 2 letters that receives 3 ends with 5. The walk uses
    // the snapshot because, when the target is this item, AppendLetter inserts into m_letters and
    // would invalidate iterators over it.
    for (const auto& letter : source)
        text->AppendLetter(CreateCopyOf(letter));
}

CZoObjTypes::CZoObjPtr CZoDynamicTextItem::CreateCopyWithoutLetters() const
{
    return CopyWithoutLetters(*this);
}

void CZoDynamicTextItem::CopyInto(const CZoObjPtr& target) const
{
    CZoFixedGeometryItem::CopyInto(target);
    // The style letter is replaced by a deep copy, so restyling one item leaves the other alone.
    if (auto text = std::dynamic_pointer_cast<CZoDynamicTextItem>(target))
        text->SetStyleLetter(CreateCopyOf(m_styleLetter));
}

void CZoMovieClipItem::CopyInto(const CZoObjPtr& target) const
{
    CZoFixedGeometryItem::CopyInto(target);
    // The clip itself is shared, not copied, so a later change to its contents shows through both
    // items. The pad item shares its pad likewise.
    if (auto item = std::dynamic_pointer_cast<CZoMovieClipItem>(target))
        item->SetMovieClip(m_clip);
}

void CZoDrawingPadItem::CopyInto(const CZoObjPtr& target) const
{
    CZoFixedGeometryItem::CopyInto(target);
    if (auto item = std::dynamic_pointer_cast<CZoDrawingPadItem>(target))
        item->SetDrawingPad(m_pad);
}

void CZoTiedItem::CopyInto(const CZoObjPtr& target) const
{
    CZoFixedGeometryItem::CopyInto(target);
    auto group = std::dynamic_pointer_cast<CZoTiedItem>(target);
    if (!group)
        return;
    // Taken as a snapshot for the same reason as the letters of a text: appending to the target
    // may change the list being walked. Members are deep-copied and join those the target already
    // has.
    const ZoItemList members = *GetItems();
    for (const auto& member : members)
        group->AppendItem(CreateCopyOf(member));
}

void CZoVideoItem::CopyInto(const CZoObjPtr& target) const
{
    CZoFixedGeometryItem::CopyInto(target);
    if (auto video = std::dynamic_pointer_cast<CZoVideoItem>(target))
        ShareDataWith(*video);
}

void CZoSoundItem::CopyInto(const CZoObjPtr& target) const
{
    CZoItem::CopyInto(target);
    auto sound = std::dynamic_pointer_cast<CZoSoundItem>(target);
    if (!sound)
        return;
    ShareDataWith(*sound);
    // With the rate carried over, the copy gives the same length in frames before it meets a
    // document. The stream mark is not carried over.
    sound->m_frameRate = m_frameRate;
}

void CZoVirtualSoundItem::CopyInto(const CZoObjPtr& target) const
{
    CZoItem::CopyInto(target);
    if (auto continuation = std::dynamic_pointer_cast<CZoVirtualSoundItem>(target)) {
        // The continuation's copy refers to the same source sound, so a change to that sound's
        // data or frame rate affects both.
        continuation->m_source = m_source;
        continuation->m_offset = m_offset;
    }
}

void CZoFolderItem::CopyInto(const CZoObjPtr& target) const
{
    CZoItem::CopyInto(target);
    if (auto folder = std::dynamic_pointer_cast<CZoFolderItem>(target))
        ShareDataWith(*folder);
}

// ---- Stars ----------------------------------------------------------------------
void CZoStarPolygonItem::SetDouble(const NPropId::TTag<double>& tag, double value)
{
    // The percentage and the ratio are two views of one stored value: setting kConcave to 50
    // stores 0.5 under kStarInnerRatio, and reading kConcave gives 50 again. Values are not
    // limited to a range here, and other ids pass straight to the base.
    if (tag.GetId() == kConcave.GetId())
        CZoPolygonItemBase::SetDouble(kStarInnerRatio, value / 100.0);
    else
        CZoPolygonItemBase::SetDouble(tag, value);
}

double CZoStarPolygonItem::GetDouble(const NPropId::TTag<double>& tag) const
{
    if (tag.GetId() == kConcave.GetId())
        return CZoPolygonItemBase::GetDouble(kStarInnerRatio) * 100.0;
    return CZoPolygonItemBase::GetDouble(tag);
}

// ---- Image items -----------------------------------------------------------------
CZoImageItem::CZoImageItem() : m_picture(std::make_shared<CZoCachedResizeImage>())
{
}

// Relies on the self pointer, so it is of no use inside the constructor; that is why registration
// with the cache waits for SetSelf.
CZoCachedResizeImage::UserRef CZoImageItem::GetUserRef() const
{
    return std::static_pointer_cast<CZoImageItem>(GetSelf());
}

void CZoImageItem::SetSelf(const CZoObjPtr& self)
{
    // The base must store the pointer first, because GetUserRef reads it back through GetSelf.
    CZoFixedGeometryItem::SetSelf(self);
    if (self)
        m_picture->AddUser(GetUserRef());
}

void CZoImageItem::TakeCache(const std::shared_ptr<CZoCachedResizeImage>& cache)
{
    // A null cache is replaced by an empty one, since the methods below use m_picture without
    // testing it. If the item has no self pointer yet, SetSelf registers it later.
    m_picture = cache ? cache : std::make_shared<CZoCachedResizeImage>();
    if (GetSelf())
        m_picture->AddUser(GetUserRef());
}

void CZoImageItem::SetImage(const wxImage& image)
{
    SetImageKeepSize(image);
    // For a 200 by 100 picture put into an item shown at 50 by 25, this line makes the item 200 by
    // 100; SetImageKeepSize alone would leave it at 50 by 25 with a natural size of 200 by 100.
    SetSize(TPoint(image.GetWidth(), image.GetHeight()));
}

void CZoImageItem::SetImageKeepSize(const wxImage& image)
{
    // The item shows the new picture at once, so it is the new cache's user.
    TakeCache(std::make_shared<CZoCachedResizeImage>(image));
    SetOriginalSize(TPoint(image.GetWidth(), image.GetHeight()));
}

bool CZoImageItem::IsImageUser() const
{
    return m_picture->HasUser(GetUserRef());
}

wxImage CZoImageItem::GetOriginalImage() const
{
    return m_picture->GetImage();
}

wxImage CZoImageItem::GetDisplayImage() const
{
    return m_picture->GetCachedImage();
}

wxImage CZoImageItem::GetImage(bool unscaled) const
{
    return unscaled ? GetOriginalImage() : GetDisplayImage();
}

void CZoImageItem::DetachResources()
{
    // The item leaves the user list but holds on to the cache, so AttachResources can register it
    // again without reloading the picture.
    m_picture->RemoveUser(GetUserRef());
}

void CZoImageItem::AttachResources()
{
    m_picture->AddUser(GetUserRef());
}

void CZoImageItem::CopyInto(const CZoObjPtr& target) const
{
    CZoFixedGeometryItem::CopyInto(target);
    // Both items now share one cache. Calling SetImage on either later gives that item a new cache
    // and leaves the other with the old picture.
    if (auto image = std::dynamic_pointer_cast<CZoImageItem>(target))
        image->TakeCache(m_picture);
}

// ---- Placed clips and pads -------------------------------------------------------
namespace {

// Takes the base class of clips and pads, so one function serves both item kinds.
zowx::geom::CPointF PageSizeOf(const CZoPageOwner* owner)
{
    if (!owner)
        return zowx::geom::CPointF(1.0, 1.0);
    const ZoPageSize size = owner->GetPageSize();
    return zowx::geom::CPointF(size.first, size.second);
}

} // namespace

IZoGeometry::TPoint CZoMovieClipItem::GetOriginalSize() const { return PageSizeOf(m_clip.get()); }
IZoGeometry::TPoint CZoDrawingPadItem::GetOriginalSize() const { return PageSizeOf(m_pad.get()); }

// ---- Groups ------------------------------------------------------------------------
bool CZoTiedItem::CanBeMask() const
{
    // Each member is asked once: its own mask state is its CanBeMask and its
    // layer, and asking IsMask as well would walk a nested group twice per
    // level.
    for (const auto& member : *GetItems()) {
        // A member without geometry, such as a sound, fails the cast and rules out the whole
        // group. CanBeMask is virtual, so a nested group tests its own members in turn, and one
        // pencil path at any depth is enough to make the answer false.
        const auto* shape = dynamic_cast<const CZoGeometryItem*>(member.get());
        if (!shape || !shape->CanBeMask() || shape->GetInt(kMaskLayer) > 0)
            return false;
    }
    return true;
}

bool CZoTiedItem::UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const
{
    // Both bases of the group take part in this search. The qualified call picks the item owner's
    // version, which goes through the members; the four searches that follow do the same.
    return CZoItemOwner::UsesMovieClip(clip, visited);
}

void CZoTiedItem::CollectMovieClips(ZoMovieClipSet& out, ZoHolderVisitSet& visited) const
{
    CZoItemOwner::CollectMovieClips(out, visited);
}

bool CZoTiedItem::UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const
{
    return CZoItemOwner::UsesDrawingPad(pad, visited);
}

void CZoTiedItem::CollectDrawingPads(ZoDrawingPadSet& out, ZoHolderVisitSet& visited) const
{
    CZoItemOwner::CollectDrawingPads(out, visited);
}

std::shared_ptr<CZoVideoItem> CZoTiedItem::FindVideoItem(ZoHolderVisitSet& visited) const
{
    return CZoItemOwner::FindVideoItem(visited);
}

// ---- Videos ------------------------------------------------------------------------
std::shared_ptr<CZoVideoItem> CZoVideoItem::FindVideoItem(ZoHolderVisitSet&) const
{
    // Returning itself ends the search at the first video reached. The static cast is valid
    // because the self pointer refers to this very object.
    return std::static_pointer_cast<CZoVideoItem>(GetSelf());
}

int CZoVideoItem::GetTagAccess(int id) const
{
    return id == kFrameCount.GetId() ? NTagAccess::kShownReadOnly : NTagAccess::kShownEditable;
}

bool CZoVideoItem::ReadVideoInfo()
{
    const int count = GetByteCount();
    // The count is tested while still signed; cast to size_t, a negative one would turn into a
    // huge length.
    if (!GetBytes() || count <= 0)
        return false;
    const std::optional<SZoVideoInfo> info =
        GetMediaInfoReader().ReadVideoInfo(GetBytes(), static_cast<std::size_t>(count));
    if (!info)
        return false;
    // Properties are written only after the header has been read in full, so a failed read leaves
    // the item as it was.
    SetInt(kVideoFrameCount, info->frameCount);
    SetDouble(kVideoFrameRate, info->frameRate);
    const TPoint size(info->width, info->height);
    SetOriginalSize(size);
    SetSize(size);
    return true;
}

// ---- Sounds ------------------------------------------------------------------------
double CZoSoundItem::GetDuration() const
{
    // A separate flag is needed because 0.0 is a valid result: bytes that hold no sound are
    // examined once, not on each call. The cached members are mutable so that this const method
    // can fill them.
    if (!m_durationCached) {
        const int count = GetByteCount();
        m_duration = GetBytes() && count > 0
                         ? GetMediaInfoReader().GetSoundDuration(GetBytes(), static_cast<std::size_t>(count))
                         : 0.0;
        m_durationCached = true;
    }
    return m_duration;
}

int CZoSoundItem::GetLengthInFrames() const
{
    // Computed on each call, so a new frame rate counts at once. For example, 2.54 seconds at the
    // fallback rate of 12 is 30.48, which gives 30 frames.
    return zowx::geom::RoundToInt(GetDuration() * GetEffectiveFrameRate());
}

void CZoSoundItem::SetDocRoot(const std::shared_ptr<CZoDocRoot>& root)
{
    // A null root leaves the last rate in place, so a sound taken out of a document still measures
    // its length by that document's rate.
    if (root)
        m_frameRate = root->GetDouble(kFrameRate);
}

void CZoSoundItem::SetInt(const NPropId::TTag<int>& tag, int value)
{
    if (tag.GetId() != kFrameCount.GetId())
        CZoItem::SetInt(tag, value);
}

int CZoSoundItem::GetInt(const NPropId::TTag<int>& tag) const
{
    // The first read of the frame count may go to the media reader through GetDuration; later
    // reads use the cached duration.
    return tag.GetId() == kFrameCount.GetId() ? GetLengthInFrames() : CZoItem::GetInt(tag);
}

int CZoSoundItem::GetTagAccess(int id) const
{
    return id == kFrameCount.GetId() ? NTagAccess::kShownReadOnly : NTagAccess::kShownEditable;
}

void CZoSoundItem::InvalidateCaches()
{
    IZoBinaryDataOwner::InvalidateCaches();
    // GetDuration trusts its cache until this runs, so whatever changes the bytes has to call it,
    // or the old length stays.
    m_durationCached = false;
    m_duration = 0.0;
}

int CZoVirtualSoundItem::GetOffsetInFrames() const
{
    // Without a source the fallback rate of 12 applies, so an offset of 1.5 seconds counts as 18
    // frames.
    const double rate = m_source ? m_source->GetEffectiveFrameRate() : CZoSoundItem::kFallbackFrameRate;
    return zowx::geom::RoundToInt(m_offset * rate);
}

double CZoVirtualSoundItem::GetRemainingDuration() const
{
    // With a source of 10 seconds and an offset of 4 this gives 6. The result is not limited to
    // zero: an offset past the end, or any positive offset without a source, gives a negative
    // duration and so a negative or zero length in frames.
    return (m_source ? m_source->GetDuration() : 0.0) - m_offset;
}

int CZoVirtualSoundItem::GetLengthInFrames() const
{
    const double rate = m_source ? m_source->GetEffectiveFrameRate() : CZoSoundItem::kFallbackFrameRate;
    // Offset and remainder are rounded separately, so their frames need not add up to the source's
    // length. At 10 frames a second, a 0.32 second source is 3 frames, but an offset of 0.16
    // seconds gives 2 and the remainder another 2.
    return zowx::geom::RoundToInt(GetRemainingDuration() * rate);
}

void CZoVirtualSoundItem::SetInt(const NPropId::TTag<int>& tag, int value)
{
    if (tag.GetId() != kFrameCount.GetId())
        CZoItem::SetInt(tag, value);
}

int CZoVirtualSoundItem::GetInt(const NPropId::TTag<int>& tag) const
{
    // Unlike CZoSoundItem, this does not report the length here; code that needs it must call
    // GetLengthInFrames.
    return tag.GetId() == kFrameCount.GetId() ? 0 : CZoItem::GetInt(tag);
}

int CZoVirtualSoundItem::GetTagAccess(int id) const
{
    return id == kFrameCount.GetId() ? NTagAccess::kShownReadOnly : NTagAccess::kShownEditable;
}

int CZoFolderItem::GetTagAccess(int id) const
{
    // This affects only how the two ids are presented; the folder does not override SetInt as the
    // sounds do, so code can still set them.
    return id == kStartFrame.GetId() || id == kFrameCount.GetId() ? NTagAccess::kShownReadOnly : NTagAccess::kShownEditable;
}

const CZoObjTypes::TagIdSet& CZoLetter::GetTagSet() const
{
    // A letter derives from CZoObj and not from CZoItem, so its set is listed from scratch and
    // holds no item ids such as the start frame or the folder level.
    static const TagIdSet ids =
        ZoTagSet({&NPropId::kCenterX, &NPropId::kCenterY, &NPropId::kLetterCode, &NPropId::kLetterFont,
                  &NPropId::kLetterStyle, &NPropId::kLetterSize, &NPropId::kLetterColor, &NPropId::kAlpha});
    return ids;
}
