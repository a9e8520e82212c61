#pragma once
// The concrete item classes.
#include "model/items/ZoCachedResizeImage.h"
#include "model/items/ZoColor.h"
#include "model/items/ZoItem.h"
#include "model/items/ZoItemOwner.h"
#include "model/items/ZoMediaInfo.h"
#include "foundation/base/UiStrings.h"
#include "model/core/ZoInterfaces.h"

class CZoDrawingPad;
class CZoLetter;
class CZoMovieClip;

// The kind names are entries of the text table.
#define QZ_ZO_ITEM_KIND(text)                                               \
public:                                                                     \
    using CZoItem::GetKindName;                                             \
    void GetKindName(wxString& kind) const override { kind = text; }

// ---- Outline shapes ---------------------------------------------------------
class CZoPolygonItemBase : public zolib::inherit<CZoVarGeometryItem, CZoColorOwner>
{
public:
    static const TagIdSet& PolygonTagSet();
    bool CanBeMask() const override { return true; }
    // The layers' copy, then copies of the colours.
    void CopyInto(const CZoObjPtr& target) const override;
    // The geometry-with-alpha part, then the fill colours.
    void Serialize(CZoArchive& archive) override;
};

class CZoOvalItem : public zolib::inherit<CZoVarGeometryItem, CZoColorOwner>
{
    QZ_ZO_CLASS(CZoOvalItem, 2768)
    QZ_ZO_ITEM_KIND(UiStrings::kToolCircle)
public:
    CZoOvalItem();
    bool CanBeMask() const override { return true; }
    void CopyInto(const CZoObjPtr& target) const override;
    void Serialize(CZoArchive& archive) override;
    // The exact box of the turned and sheared ellipse.
    TRect GetBoundingRect() const override;
};

class CZoRectItem : public zolib::inherit<CZoPolygonItemBase>
{
    QZ_ZO_CLASS(CZoRectItem, 63322)
    QZ_ZO_ITEM_KIND(UiStrings::kToolRectangle)
public:
    CZoRectItem();
};

class CZoRegPolygonItem : public zolib::inherit<CZoPolygonItemBase>
{
    QZ_ZO_CLASS(CZoRegPolygonItem, 40251)
    QZ_ZO_ITEM_KIND(UiStrings::kToolPolygon)
public:
    CZoRegPolygonItem();
    // The box of the outer vertices.
    TRect GetBoundingRect() const override;
};

class CZoStarPolygonItem : public zolib::inherit<CZoPolygonItemBase>
{
    QZ_ZO_CLASS(CZoStarPolygonItem, 37174)
    QZ_ZO_ITEM_KIND(UiStrings::kToolStar)
public:
    CZoStarPolygonItem();
    // kConcave is the inner ratio as a percentage; it is never stored itself.
    void SetDouble(const NPropId::TTag<double>& tag, double value) override;
    double GetDouble(const NPropId::TTag<double>& tag) const override;
    // The box of the outer vertices.
    TRect GetBoundingRect() const override;
};

class CZoStraightItem : public zolib::inherit<CZoPolygonItemBase>
{
    QZ_ZO_CLASS(CZoStraightItem, 12345)
    QZ_ZO_ITEM_KIND(UiStrings::kToolLine)
public:
    CZoStraightItem();

protected:
    void RemoveEditableClassTags(TagIdSet& ids) const override;
};

// Free-hand, pen and Bezier paths share their editable ids.
class CZoPathItemTags
{
protected:
    static void RemovePathEditableTags(CZoObjTypes::TagIdSet& ids);
};

class CZoPencilItem : public zolib::inherit<CZoPolygonItemBase>, private CZoPathItemTags
{
    QZ_ZO_CLASS(CZoPencilItem, 22625)
    QZ_ZO_ITEM_KIND(UiStrings::kToolPencil)
public:
    CZoPencilItem();
    bool CanBeMask() const override { return false; }

protected:
    void RemoveEditableClassTags(TagIdSet& ids) const override { RemovePathEditableTags(ids); }
};

class CZoPenItem : public zolib::inherit<CZoPolygonItemBase>, private CZoPathItemTags
{
    QZ_ZO_CLASS(CZoPenItem, 55625)
    QZ_ZO_ITEM_KIND(UiStrings::kToolPen)
public:
    CZoPenItem();

protected:
    void RemoveEditableClassTags(TagIdSet& ids) const override { RemovePathEditableTags(ids); }
};

class CZoBezierItem : public zolib::inherit<CZoPolygonItemBase>, private CZoPathItemTags
{
    QZ_ZO_CLASS(CZoBezierItem, 25462)
    QZ_ZO_ITEM_KIND(UiStrings::kKindBezierCurve)

protected:
    void RemoveEditableClassTags(TagIdSet& ids) const override { RemovePathEditableTags(ids); }
};

class CZoTileImageItem : public zolib::inherit<CZoVarGeometryItem>
{
    QZ_ZO_CLASS(CZoTileImageItem, 42289)
    QZ_ZO_ITEM_KIND(UiStrings::kKindImage)
public:
    // The picture shares the image's pixels; it is a new picture, encoded
    // when saved.
    void SetImage(const wxImage& image)
    {
        m_picture = image;
        m_png.reset();
    }
    wxImage GetImage() const { return m_picture; }
    // Copies share the pixels and the datastream.
    void CopyInto(const CZoObjPtr& target) const override;
    // An empty picture is stored in the archive's empty-picture form. A
    // picture read from a file keeps its PNG datastream, and saving it
    // unchanged writes those bytes again instead of encoding it.
    void Serialize(CZoArchive& archive) override;

private:
    wxImage m_picture;
    CZoCachedResizeImage::PngData m_png;
};

// ---- Items with a natural size ---------------------------------------------
class CZoTextItem : public zolib::inherit<CZoFixedGeometryItem>
{
    QZ_ZO_CLASS(CZoTextItem, 57828)
    QZ_ZO_ITEM_KIND(UiStrings::kToolText)
public:
    typedef std::vector<std::shared_ptr<CZoLetter>> LetterList;
    const std::shared_ptr<LetterList>& GetLetters() const { return m_letters; }
    // A new text item with this one's geometry, alpha and units, and no letters.
    virtual CZoObjPtr CreateCopyWithoutLetters() const;
    virtual int GetLetterCount() const { return static_cast<int>(m_letters->size()); }
    // The letter at the index; empty outside 0 to count - 1.
    virtual std::shared_ptr<CZoLetter> GetLetter(int index) const;
    // Inserts before the index, 0 to count (count appends); other indices do nothing.
    virtual void InsertLetter(int index, const std::shared_ptr<CZoLetter>& letter);
    virtual void AppendLetter(const std::shared_ptr<CZoLetter>& letter) { InsertLetter(GetLetterCount(), letter); }
    // The layers' copy, then deep copies of the letters.
    void CopyInto(const CZoObjPtr& target) const override;
    void Serialize(CZoArchive& archive) override;

private:
    std::shared_ptr<LetterList> m_letters = std::make_shared<LetterList>();
};

class CZoDynamicTextItem : public zolib::inherit<CZoFixedGeometryItem>
{
    QZ_ZO_CLASS(CZoDynamicTextItem, 57420)
public:
    CZoDynamicTextItem();
    using CZoItem::GetKindName;
    void GetKindName(wxString& kind) const override;
    virtual std::shared_ptr<CZoLetter> GetStyleLetter() const { return m_styleLetter; }
    virtual void SetStyleLetter(const std::shared_ptr<CZoLetter>& letter) { m_styleLetter = letter; }
    virtual CZoObjPtr CreateCopyWithoutLetters() const;
    // The name the frame builders use for the style letter.
    std::shared_ptr<CZoLetter> GetLetters() const { return GetStyleLetter(); }
    // The layers' copy, then a deep copy of the style letter.
    void CopyInto(const CZoObjPtr& target) const override;
    // The style letter is a list of zero or one letter.
    void Serialize(CZoArchive& archive) override;

protected:
    bool ShowsAlphaAsOpacity() const override { return false; }

private:
    std::shared_ptr<CZoLetter> m_styleLetter;
};

// A bitmap picture. Its picture cache is shared with its copies and with the
// items loaded from the same stored picture; the item is one of the cache's
// users while it is attached, so the cache can size its copy for display.
class CZoImageItem : public zolib::inherit<CZoFixedGeometryItem>
{
    QZ_ZO_CLASS(CZoImageItem, 40767)
    QZ_ZO_ITEM_KIND(UiStrings::kKindImage)
public:
    CZoImageItem();
    // A new cache of the image (with this item as its user); the natural
    // size and the size become the image's pixel size.
    virtual void SetImage(const wxImage& image);
    // Whether the item is among its cache's users.
    virtual bool IsImageUser() const;
    // As SetImage, but the size stays.
    virtual void SetImageKeepSize(const wxImage& image);
    // The full picture.
    virtual wxImage GetOriginalImage() const;
    // The cache's copy for display.
    virtual wxImage GetDisplayImage() const;
    // The full picture when unscaled, else the copy for display.
    virtual wxImage GetImage(bool unscaled = true) const;
    // The names the frame builders use.
    wxImage GetResizedImage() const { return GetDisplayImage(); }
    bool IsResourceAttached() const { return IsImageUser(); }

    const std::shared_ptr<CZoCachedResizeImage>& GetCachedResizeImage() const { return m_picture; }
    void SetSelf(const CZoObjPtr& self) override;
    void DetachResources() override;
    void AttachResources() override;
    // The layers' copy; the target shares this item's cache and uses it.
    void CopyInto(const CZoObjPtr& target) const override;
    // Loading makes the item a user of the cache it read.
    void Serialize(CZoArchive& archive) override;

private:
    CZoCachedResizeImage::UserRef GetUserRef() const;
    void TakeCache(const std::shared_ptr<CZoCachedResizeImage>& cache);

    std::shared_ptr<CZoCachedResizeImage> m_picture;
};

class CZoMovieClipItem : public zolib::inherit<CZoFixedGeometryItem>
{
    QZ_ZO_CLASS(CZoMovieClipItem, 47248)
public:
    CZoMovieClipItem();
    using CZoItem::GetKindName;
    void GetKindName(wxString& kind) const override;
    // The clip's title and a hyphen.
    wxString GetTitleStem() const override;
    const std::shared_ptr<CZoMovieClip>& GetMovieClip() const { return m_clip; }
    bool UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const override;
    void CollectMovieClips(ZoMovieClipSet& out, ZoHolderVisitSet& visited) const override;
    bool UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const override;
    void CollectDrawingPads(ZoDrawingPadSet& out, ZoHolderVisitSet& visited) const override;
    void SetMovieClip(const std::shared_ptr<CZoMovieClip>& clip) { m_clip = clip; }
    // The clip's page size; (1, 1) without a clip.
    TPoint GetOriginalSize() const override;
    // The copy places the same clip.
    void CopyInto(const CZoObjPtr& target) const override;
    // Loading takes a reference that is no movie clip as a new empty clip.
    void Serialize(CZoArchive& archive) override;

private:
    std::shared_ptr<CZoMovieClip> m_clip;
};

class CZoDrawingPadItem : public zolib::inherit<CZoFixedGeometryItem>
{
    QZ_ZO_CLASS(CZoDrawingPadItem, 16459)
public:
    CZoDrawingPadItem();
    using CZoItem::GetKindName;
    void GetKindName(wxString& kind) const override;
    // The pad's title and a hyphen.
    wxString GetTitleStem() const override;
    const std::shared_ptr<CZoDrawingPad>& GetDrawingPad() const { return m_pad; }
    bool UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const override;
    void CollectMovieClips(ZoMovieClipSet& out, ZoHolderVisitSet& visited) const override;
    bool UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const override;
    void CollectDrawingPads(ZoDrawingPadSet& out, ZoHolderVisitSet& visited) const override;
    void SetDrawingPad(const std::shared_ptr<CZoDrawingPad>& pad) { m_pad = pad; }
    // The pad's page size; (1, 1) without a pad.
    TPoint GetOriginalSize() const override;
    void CopyInto(const CZoObjPtr& target) const override;
    void Serialize(CZoArchive& archive) override;

private:
    std::shared_ptr<CZoDrawingPad> m_pad;
};

// A group: items tied together and moved as one.
class CZoTiedItem : public zolib::inherit<CZoFixedGeometryItem, CZoItemOwner>
{
    QZ_ZO_CLASS(CZoTiedItem, 520)
    QZ_ZO_ITEM_KIND(UiStrings::kKindGroup)
public:
    // True when empty, or when every member is a geometry item that can be a
    // mask and is none.
    bool CanBeMask() const override;
    void RemoveHiddenGeometryTags(TagIdSet& ids) const override;
    void DetachResources() override { DetachResourcesOfItems(); }
    void AttachResources() override { AttachResourcesOfItems(); }
    void SetDocRoot(const std::shared_ptr<CZoDocRoot>& root) override { SetDocRootOfItems(root); }
    // The searches go through the members, whichever part is asked.
    bool UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const override;
    void CollectMovieClips(ZoMovieClipSet& out, ZoHolderVisitSet& visited) const override;
    bool UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const override;
    void CollectDrawingPads(ZoDrawingPadSet& out, ZoHolderVisitSet& visited) const override;
    std::shared_ptr<CZoVideoItem> FindVideoItem(ZoHolderVisitSet& visited) const override;
    // The layers' copy, then deep copies of the members.
    void CopyInto(const CZoObjPtr& target) const override;
    // The geometry-with-alpha part (the base record alone in files older
    // than kVersionTiedGeometry), then the members; one override for the
    // object and for its item list.
    void Serialize(CZoArchive& archive) override;
};

class CZoVideoItem : public zolib::inherit<CZoFixedGeometryItem, IZoBinaryDataOwner>
{
    QZ_ZO_CLASS(CZoVideoItem, 8374)
    QZ_ZO_ITEM_KIND(UiStrings::kKindVideo)
public:
    using CZoObj::GetBytes;
    using IZoBinaryDataOwner::GetBytes;
    // The item itself, whatever was visited before.
    std::shared_ptr<CZoVideoItem> FindVideoItem(ZoHolderVisitSet& visited) const override;
    // The frame count is shown read-only.
    int GetTagAccess(int id) const override;
    // Reads the video's header: frame count, frame rate, and the size as the
    // natural size and the size. False, and nothing changed, when it cannot
    // be read.
    virtual bool ReadVideoInfo();
    // The layers' copy; the target shares the data.
    void CopyInto(const CZoObjPtr& target) const override;
    void Serialize(CZoArchive& archive) override;
};

// ---- Items without geometry -------------------------------------------------

// Sound and folder rows are never shown with the timeline-folder ids.
// A sound's frame count is its length: setting it does nothing, reading it
// gives GetLengthInFrames.
class CZoSoundItem : public zolib::inherit<CZoItem, IZoBinaryDataOwner>
{
    QZ_ZO_CLASS(CZoSoundItem, 13493)
    QZ_ZO_ITEM_KIND(UiStrings::kKindSound)
public:
    // Without a frame rate of its own a sound counts 12 frames a second.
    static constexpr double kFallbackFrameRate = 12.0;

    using CZoObj::GetBytes;
    using IZoBinaryDataOwner::GetBytes;
    // Seconds, read from the bytes once; 0 for bytes that hold no sound.
    virtual double GetDuration() const;
    // The duration in frames, rounded.
    virtual int GetLengthInFrames() const;
    // The frame rate, or the fallback while it is 0.
    double GetEffectiveFrameRate() const { return m_frameRate == 0.0 ? kFallbackFrameRate : m_frameRate; }
    // Keeps the document's frame rate.
    void SetDocRoot(const std::shared_ptr<CZoDocRoot>& root) override;
    void SetInt(const NPropId::TTag<int>& tag, int value) override;
    int GetInt(const NPropId::TTag<int>& tag) const override;
    int GetTagAccess(int id) const override;
    // Also forgets the duration.
    void InvalidateCaches() override;
    // The item layer's copy; the target shares the data and takes the frame rate.
    void CopyInto(const CZoObjPtr& target) const override;
    // The item part, then the data.
    void Serialize(CZoArchive& archive) override;

    // Set by the publisher while the sound plays as the movie's stream sound.
    bool HasStreamMark() const { return m_streamMark; }
    void SetStreamMark(bool mark) { m_streamMark = mark; }
    // The frame rate that turns the sound's seconds into frames; 0 until known.
    double GetFrameRate() const { return m_frameRate; }
    void SetFrameRate(double rate) { m_frameRate = rate; }

protected:
    void RemoveEditableClassTags(TagIdSet& ids) const override;
    void AdjustEditableTags(TagIdSet&) const override {}

private:
    bool m_streamMark = false;
    double m_frameRate = 0.0;
    mutable bool m_durationCached = false;
    mutable double m_duration = 0.0;
};

// The continuation of a sound on a later page; it exists only while a movie
// is published and is never created by class id.
class CZoVirtualSoundItem : public zolib::inherit<CZoItem>
{
    QZ_ZO_CLASS(CZoVirtualSoundItem, 13498)
    QZ_ZO_ITEM_KIND(UiStrings::kKindSound)
public:
    const std::shared_ptr<CZoSoundItem>& GetSource() const { return m_source; }
    void SetSource(const std::shared_ptr<CZoSoundItem>& source) { m_source = source; }
    double GetOffset() const { return m_offset; }
    void SetOffset(double seconds) { m_offset = seconds; }
    // The offset in the source's frames, rounded.
    virtual int GetOffsetInFrames() const;
    // The source's duration less the offset.
    virtual double GetRemainingDuration() const;
    // The remaining duration in the source's frames, rounded.
    virtual int GetLengthInFrames() const;
    // The frame count is always 0 and cannot be set.
    void SetInt(const NPropId::TTag<int>& tag, int value) override;
    int GetInt(const NPropId::TTag<int>& tag) const override;
    int GetTagAccess(int id) const override;
    // The item layer's copy, then the source and the offset.
    void CopyInto(const CZoObjPtr& target) const override;
    // Continuations never reach a file: storing one fails.
    void Serialize(CZoArchive& archive) override;

protected:
    void RemoveEditableClassTags(TagIdSet& ids) const override;
    void AdjustEditableTags(TagIdSet&) const override {}

private:
    std::shared_ptr<CZoSoundItem> m_source;
    double m_offset = 0.0;
};

// A timeline folder row.
class CZoFolderItem : public zolib::inherit<CZoItem, IZoBinaryDataOwner>
{
    QZ_ZO_CLASS(CZoFolderItem, 18567)
    QZ_ZO_ITEM_KIND(UiStrings::kKindFolder)
public:
    using CZoObj::GetBytes;
    using IZoBinaryDataOwner::GetBytes;
    // The start frame and the frame count are shown read-only.
    int GetTagAccess(int id) const override;
    void CopyInto(const CZoObjPtr& target) const override;
    void Serialize(CZoArchive& archive) override;

protected:
    void RemoveEditableClassTags(TagIdSet& ids) const override;
    void AdjustEditableTags(TagIdSet&) const override {}
};

#undef QZ_ZO_ITEM_KIND

// One styled letter of a text item.
class CZoLetter : public zolib::inherit<CZoObj, IZoCreateCopy>
{
    QZ_ZO_CLASS(CZoLetter, 6158)
};
