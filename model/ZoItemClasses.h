/*
 * Declares the concrete kinds of item as thin classes over shared bases. Outline shapes build on
 * the variable-geometry base, text, pictures, timelines, groups and videos on the fixed-geometry
 * base, and sounds and folders directly on CZoItem. A class states its differences through
 * overrides: its kind name, whether it can be a mask, and which property ids drop out of the
 * editable set. Clip and pad items refer to a shared timeline and pass holder searches on with a
 * visited set. A group joins an item with an item list and forwards resource calls to its members.
 */
#pragma once
// The concrete item classes.
#include "model/ZoColor.h"
#include "model/ZoItem.h"
#include "model/ZoItemOwner.h"

// Forward declarations suffice because the classes below hold these types through std::shared_ptr,
// which accepts an incomplete type; code that looks inside them must include the full headers.
class CZoDrawingPad;
class CZoLetter;
class CZoMovieClip;

// Supplies the one-argument GetKindName. The using line is needed because an override hides the
// other overloads of that name in the base. The macro leaves the access level at public, so
// whatever follows it in a class is public until the next specifier.
#define QZ_ZO_ITEM_KIND(text)                                               \
public:                                                                     \
    using CZoItem::GetKindName;                                             \
    void GetKindName(wxString& kind) const override { kind = text; }

// ---- Outline shapes ---------------------------------------------------------

class CZoPolygonItemBase : public zolib::inherit<CZoVarGeometryItem, CZoColorOwner>
{
public:
    static const TagIdSet& PolygonTagSet();
    // The shapes derived from this base inherit the answer, so one that must not serve as a mask
    // has to override it, as the pencil does.
    bool CanBeMask() const override { return true; }
};

// Stands beside the polygon base, not under it, and so has to name the colour owner and the mask
// answer itself.
class CZoOvalItem : public zolib::inherit<CZoVarGeometryItem, CZoColorOwner>
{
    QZ_ZO_CLASS(CZoOvalItem, 2768)
    QZ_ZO_ITEM_KIND("Circle")
public:
    CZoOvalItem();
    bool CanBeMask() const override { return true; }
    // The exact box of the turned and sheared ellipse.
    TRect GetBoundingRect() const override;
};

class CZoRectItem : public zolib::inherit<CZoPolygonItemBase>
{
    QZ_ZO_CLASS(CZoRectItem, 63322)
    QZ_ZO_ITEM_KIND("Rectangle")
public:
    CZoRectItem();
};

class CZoRegPolygonItem : public zolib::inherit<CZoPolygonItemBase>
{
    QZ_ZO_CLASS(CZoRegPolygonItem, 40251)
    QZ_ZO_ITEM_KIND("Polygon")
public:
    CZoRegPolygonItem();
    // The box of the outer vertices.
    TRect GetBoundingRect() const override;
};

class CZoStarPolygonItem : public zolib::inherit<CZoPolygonItemBase>
{
    QZ_ZO_CLASS(CZoStarPolygonItem, 37174)
    QZ_ZO_ITEM_KIND("Star")
public:
    CZoStarPolygonItem();
    // The box of the outer vertices.
    TRect GetBoundingRect() const override;
};

// CZoMoveUnit::GetEditableTags recognises this class by a dynamic cast and then hides width,
// height, angle and shear of the movement. A class derived from this one would get the same
// treatment.
class CZoStraightItem : public zolib::inherit<CZoPolygonItemBase>
{
    QZ_ZO_CLASS(CZoStraightItem, 12345)
    QZ_ZO_ITEM_KIND("Line")
public:
    CZoStraightItem();

protected:
    void RemoveEditableClassTags(TagIdSet& ids) const override;
};

// Free-hand, pen and Bezier paths share their editable ids.
class CZoPathItemTags
{
protected:
    // Erases from the caller's set in place and needs no item state, so the path classes can share
    // it through one-line overrides. The private base keeps it out of their public interface.
    static void RemovePathEditableTags(CZoObjTypes::TagIdSet& ids);
};

class CZoPencilItem : public zolib::inherit<CZoPolygonItemBase>, private CZoPathItemTags
{
    QZ_ZO_CLASS(CZoPencilItem, 22625)
    QZ_ZO_ITEM_KIND("Pencil")
public:
    CZoPencilItem();
    // Reverses the answer of the polygon base; pen and Bezier paths keep it.
    bool CanBeMask() const override { return false; }

protected:
    void RemoveEditableClassTags(TagIdSet& ids) const override { RemovePathEditableTags(ids); }
};

class CZoPenItem : public zolib::inherit<CZoPolygonItemBase>, private CZoPathItemTags
{
    QZ_ZO_CLASS(CZoPenItem, 55625)
    QZ_ZO_ITEM_KIND("Pen")
public:
    CZoPenItem();

protected:
    void RemoveEditableClassTags(TagIdSet& ids) const override { RemovePathEditableTags(ids); }
};

class CZoBezierItem : public zolib::inherit<CZoPolygonItemBase>, private CZoPathItemTags
{
    QZ_ZO_CLASS(CZoBezierItem, 25462)
    QZ_ZO_ITEM_KIND("Bezier Curve")

protected:
    void RemoveEditableClassTags(TagIdSet& ids) const override { RemovePathEditableTags(ids); }
};

// Has variable geometry like the shapes but takes neither the colour owner nor the polygon base,
// since what it shows comes from its own picture.
class CZoTileImageItem : public zolib::inherit<CZoVarGeometryItem>
{
    QZ_ZO_CLASS(CZoTileImageItem, 42289)
    QZ_ZO_ITEM_KIND("Image")
public:
    const wxImage& GetImage() const { return m_picture; }
    // Assigning a wxImage shares its reference-counted pixels, so this makes no pixel copy.
    void SetImage(const wxImage& image) { m_picture = image; }

private:
    wxImage m_picture;
};

// ---- Items with a natural size ---------------------------------------------

class CZoTextItem : public zolib::inherit<CZoFixedGeometryItem>
{
    QZ_ZO_CLASS(CZoTextItem, 57828)
    QZ_ZO_ITEM_KIND("Text")
public:
    typedef std::vector<std::shared_ptr<CZoLetter>> LetterList;
    // Hands out the item's own list, not a copy: changes made through it reach the item directly
    // and bypass the index check of InsertLetter.
    const std::shared_ptr<LetterList>& GetLetters() const { return m_letters; }
    int GetLetterCount() const { return static_cast<int>(m_letters->size()); }
    // Inserts before the index, 0 to count (count appends); other indices do nothing.
    void InsertLetter(int index, const std::shared_ptr<CZoLetter>& letter);
    // The count is a valid index for InsertLetter and means the end: with 3 letters, the new one
    // goes in at index 3.
    void AppendLetter(const std::shared_ptr<CZoLetter>& letter) { InsertLetter(GetLetterCount(), letter); }

private:
    // Created with the item, so that GetLetterCount can dereference it without a null test.
    std::shared_ptr<LetterList> m_letters = std::make_shared<LetterList>();
};

class CZoDynamicTextItem : public zolib::inherit<CZoFixedGeometryItem>
{
    QZ_ZO_CLASS(CZoDynamicTextItem, 57420)
public:
    CZoDynamicTextItem();
    using CZoItem::GetKindName;
    void GetKindName(wxString& kind) const override;
    const std::shared_ptr<CZoLetter>& GetStyleLetter() const { return m_styleLetter; }
    // Stores the pointer as given, null included, so a reader of the style letter has to allow for
    // an empty one.
    void SetStyleLetter(const std::shared_ptr<CZoLetter>& letter) { m_styleLetter = letter; }

protected:
    bool ShowsAlphaAsOpacity() const override { return false; }

private:
    std::shared_ptr<CZoLetter> m_styleLetter;
};

class CZoImageItem : public zolib::inherit<CZoFixedGeometryItem>
{
    QZ_ZO_CLASS(CZoImageItem, 40767)
    QZ_ZO_ITEM_KIND("Image")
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
    // A clip item answers searches for drawing pads too, as a pad item does for movie clips, so
    // neither search has to stop at the other kind. Pass the same visited set down through one
    // search.
    bool UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const override;
    void CollectDrawingPads(ZoDrawingPadSet& out, ZoHolderVisitSet& visited) const override;
    // Shares the clip instead of copying it: several items may refer to one timeline, and an edit
    // to that timeline concerns them all.
    void SetMovieClip(const std::shared_ptr<CZoMovieClip>& clip) { m_clip = clip; }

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
    // Shares the pad, as SetMovieClip does with a clip. The same class serves flip animations,
    // which the pad's own flag tells apart.
    void SetDrawingPad(const std::shared_ptr<CZoDrawingPad>& pad) { m_pad = pad; }

private:
    std::shared_ptr<CZoDrawingPad> m_pad;
};

// A group: items tied together and moved as one.
class CZoTiedItem : public zolib::inherit<CZoFixedGeometryItem, CZoItemOwner>
{
    QZ_ZO_CLASS(CZoTiedItem, 520)
    QZ_ZO_ITEM_KIND("Group")
public:
    void RemoveHiddenGeometryTags(TagIdSet& ids) const override;
    // Goes to the members, not to the group's geometry base. A member that is itself a group runs
    // this same override, so the call reaches nested items at any depth.
    void DetachResources() override { DetachResourcesOfItems(); }
    void AttachResources() override { AttachResourcesOfItems(); }
};

class CZoVideoItem : public zolib::inherit<CZoFixedGeometryItem, IZoBinaryDataOwner>
{
    QZ_ZO_CLASS(CZoVideoItem, 8374)
    QZ_ZO_ITEM_KIND("Video")
};

// ---- Items without geometry -------------------------------------------------

// Sound and folder rows are never shown with the timeline-folder ids.
class CZoSoundItem : public zolib::inherit<CZoItem, IZoBinaryDataOwner>
{
    QZ_ZO_CLASS(CZoSoundItem, 13493)
    QZ_ZO_ITEM_KIND("Sound")
public:
    // Set by the publisher while the sound plays as the movie's stream sound.
    bool HasStreamMark() const { return m_streamMark; }
    // A plain flag on the item: whoever sets it for one publishing run must also clear it, as
    // nothing in this class resets it.
    void SetStreamMark(bool mark) { m_streamMark = mark; }
    // The frame rate that turns the sound's seconds into frames; 0 until known.
    double GetFrameRate() const { return m_frameRate; }
    // Frames are seconds times this rate: 2.5 seconds at 12 frames per second give 30 frames.
    // Check for the initial 0 first, since it would turn any length into 0 frames.
    void SetFrameRate(double rate) { m_frameRate = rate; }

protected:
    void RemoveEditableClassTags(TagIdSet& ids) const override;
    // The empty body replaces the CZoItem step, so this hook neither adds nor removes ids for a
    // sound.
    void AdjustEditableTags(TagIdSet&) const override {}

private:
    bool m_streamMark = false;
    double m_frameRate = 0.0;
};

// The continuation of a sound on a later page; it exists only while a movie
// is published and is never created by class id.
class CZoVirtualSoundItem : public zolib::inherit<CZoItem>
{
    QZ_ZO_CLASS(CZoVirtualSoundItem, 13498)
    QZ_ZO_ITEM_KIND("Sound")
public:
    const std::shared_ptr<CZoSoundItem>& GetSource() const { return m_source; }
    // A strong reference: the original sound stays alive as long as its continuation does.
    void SetSource(const std::shared_ptr<CZoSoundItem>& source) { m_source = source; }
    double GetOffset() const { return m_offset; }
    // Counted in seconds, so a position in frames must first be divided by the frame rate: 30
    // frames at 12 per second are 2.5.
    void SetOffset(double seconds) { m_offset = seconds; }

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
    QZ_ZO_ITEM_KIND("Folder")

protected:
    void RemoveEditableClassTags(TagIdSet& ids) const override;
    // Empty for the same reason as in CZoSoundItem: the inherited adjustment must not touch this
    // row's ids.
    void AdjustEditableTags(TagIdSet&) const override {}
};

#undef QZ_ZO_ITEM_KIND
