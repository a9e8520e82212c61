#pragma once
// The interfaces that the model classes mix in (ZoInherit.h). The operations
// here are the ones every implementer shares; the classes add their own.
#include "model/archive/Archive.h"
#include "model/props/PropSchema.h"
#include "model/core/ZoInherit.h"
#include "foundation/geom/Geometry.h"

#include <wx/image.h>

#include <deque>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class CZoAlphaUnit;
class CZoArchive;
class CZoBinaryData;
class CZoDeformUnit;
class CZoDocRoot;
class CZoFolder;
class CZoMoveUnit;
class CZoPage;
class CZoScriptUnit;
class CZoSfxUnit;
class CZoVariable;

typedef std::vector<std::shared_ptr<CZoScriptUnit>> ZoScriptUnitList;
typedef std::vector<std::shared_ptr<CZoDeformUnit>> ZoDeformUnitList;
typedef std::vector<std::shared_ptr<CZoVariable>> ZoVariableList;
typedef std::vector<std::shared_ptr<CZoMoveUnit>> ZoMoveUnitList;
typedef std::vector<std::shared_ptr<CZoSfxUnit>> ZoSfxUnitList;
typedef std::vector<std::shared_ptr<CZoAlphaUnit>> ZoAlphaUnitList;

typedef std::pair<int, int> ZoFrameRange;

// ---- Interfaces over IZoSelf ------------------------------------------------
class IZoCreateCopy : public zolib::inherit<IZoSelf>
{
public:
    // Copies this object's content into the target; objects that own lists
    // copy them too.
    virtual void CopyInto(const CZoObjTypes::CZoObjPtr& target) const { Self().CopyPropertiesTo(target); }
    // A new object of the same class with this object's content.
    virtual CZoObjTypes::CZoObjPtr CreateCopy() const
    {
        CZoObjTypes::CZoObjPtr copy = Self().CreateNew();
        CopyInto(copy);
        return copy;
    }
};

// A deep copy made by the object's own copy operation; empty when the object
// is empty or has no copy operation.
template <class T>
std::shared_ptr<T> CreateCopyOf(const std::shared_ptr<T>& source)
{
    const auto* copier = dynamic_cast<const IZoCreateCopy*>(source.get());
    return copier ? std::dynamic_pointer_cast<T>(copier->CreateCopy()) : nullptr;
}

class CZoItem;

// The typed forms of CreateCopyOf that the commands and the engine use: a
// deep copy cast back to the kind of object asked for; empty when the source
// is empty, has no copy operation or is of another kind.
std::shared_ptr<CZoItem> CreateCopyOfItem(const std::shared_ptr<CZoObj>& source);
std::shared_ptr<CZoPage> CreateCopyOfPage(const std::shared_ptr<CZoObj>& source);
// Move, alpha and effect units, as their own class.
template <class TUnit>
std::shared_ptr<TUnit> CreateCopyOfUnit(const std::shared_ptr<TUnit>& source)
{
    return CreateCopyOf(source);
}
std::shared_ptr<CZoObj> CreateCopyOfObj(const std::shared_ptr<CZoObj>& source);

class IZoFrameCountKeeper : public zolib::inherit<IZoSelf>
{
public:
    virtual int GetFrameCount() const { return Self().GetInt(NPropId::kFrameCount); }
    virtual void SetFrameCount(int count) { Self().SetInt(NPropId::kFrameCount, count); }
};

class IZoLifeTimeKeeper : public zolib::inherit<IZoFrameCountKeeper>
{
public:
    virtual ZoFrameRange GetAllowedFrameRange() const { return ZoFrameRange(0, 16000); }
    virtual ZoFrameRange GetAllowedFrameRangeFor(int /*frame*/) const { return ZoFrameRange(0, 16000); }
    virtual int GetFirstFrame() const { return GetStartFrame(); }
    virtual int GetLastFrame() const { return GetEndFrame(); }
    virtual int GetStartFrame() const { return Self().GetInt(NPropId::kStartFrame); }
    virtual int GetEndFrame() const { return zowx::geom::SaturatedSum(GetStartFrame(), GetFrameCount()); }
    virtual void SetStartFrame(int frame) { Self().SetInt(NPropId::kStartFrame, frame); }
    virtual void SetFirstFrame(int frame) { SetStartFrame(frame); }
    virtual ZoFrameRange GetFrameSpan() const { return ZoFrameRange(GetStartFrame(), GetEndFrame()); }
};

// An interface part that holds a list, created empty and never replaced.
template <class TList>
class TZoListPart
{
public:
    const std::shared_ptr<TList>& GetList() const { return m_list; }

private:
    std::shared_ptr<TList> m_list = std::make_shared<TList>();
};

// An owned list of variables, script units or deform units. TOwner is the
// owner interface (copies go to the same interface of the target), T the
// element class; the list is stored in files from version kFromVersion.
template <class TOwner, class T, std::int32_t kFromVersion>
class TZoObjectList
{
public:
    typedef std::vector<std::shared_ptr<T>> List;

    // The list itself; only the operations below change it.
    const std::shared_ptr<List>& GetList() const { return m_list; }
    int GetCount() const { return m_list ? static_cast<int>(m_list->size()) : 0; }
    // The entry at the index; empty outside 0 to count - 1.
    std::shared_ptr<T> GetAt(int index) const;
    // Inserts before the index, 0 to count (count appends); other indices do nothing.
    void InsertAt(int index, const std::shared_ptr<T>& entry);
    void RemoveAt(int index);
    void RemoveAll();
    // Appends deep copies of the entries to the target's list of the same
    // interface; a target without one, or this very list, is left as it was.
    void CopyListTo(const CZoObjTypes::CZoObjPtr& target) const;
    // Writes or reads the list as a typed object list (nothing in files older
    // than kFromVersion).
    void SerializeList(CZoArchive& archive);

private:
    std::shared_ptr<List> m_list = std::make_shared<List>();
};

class IZoScriptUnitOwner : public zolib::inherit<IZoSelf>,
                           public TZoObjectList<IZoScriptUnitOwner, CZoScriptUnit, kVersionScriptUnits>
{
};

class IZoDeformUnitOwner : public zolib::inherit<IZoSelf>,
                           public TZoObjectList<IZoDeformUnitOwner, CZoDeformUnit, kVersionDeformUnits>
{
};

class IZoVariableOwner : public zolib::inherit<IZoSelf>,
                         public TZoObjectList<IZoVariableOwner, CZoVariable, kVersionScriptUnits>
{
};

// The three owners of animation units (implemented in ZoUnitOwners.cpp over
// the item's lists). Indexes outside the list are no errors: reads answer an
// empty pointer, changes do nothing; insertion accepts 0 to the count. Lists
// never hold empty pointers, so empty units are refused.
class IZoMoveUnitOwner : public zolib::inherit<IZoSelf>, public TZoListPart<ZoMoveUnitList>
{
public:
    // A direction as signs: (x, y), each -1, 0 or +1.
    typedef std::pair<int, int> Direction;

    // The item's kShowMoveTransition.
    virtual bool AreMovesShown() const;
    virtual int GetShownCount() const;
    virtual int GetCount() const;
    virtual std::shared_ptr<CZoMoveUnit> GetShownAt(int index) const;
    virtual std::shared_ptr<CZoMoveUnit> GetAt(int index) const;
    // Detaches the unit at the index and attaches the new one in its place.
    virtual void ReplaceAt(int index, const std::shared_ptr<CZoMoveUnit>& unit);
    // Appends a move that starts where the item's last move ends and goes
    // nowhere; empty when the owner is not a geometry item.
    virtual std::shared_ptr<CZoMoveUnit> CreateUnitAt(int length);
    virtual void InsertAt(int index, const std::shared_ptr<CZoMoveUnit>& unit);
    // Pushes each unit to start no earlier than the one before it ends, and
    // lengthens the item to the end of the last one.
    virtual void NormalizeUnitTiming();
    // Empties the list, detaching every unit.
    virtual void RemoveAll();
    // Replaces the target item's list by copies of this list's units; a
    // target that is not a geometry item, or this item itself, is left alone.
    virtual void CopyListTo(const CZoObjTypes::CZoObjPtr& target) const;
    // The list as typed object references; loading attaches every unit.
    virtual void SerializeList(CZoArchive& archive);
    // The main direction of the first move; nothing without moves.
    virtual std::optional<Direction> GetFirstMoveDirection() const;
    // Removes and detaches the unit at the index.
    virtual void RemoveAt(int index);

    // Lengthens the item to the end of the last unit; true when it did.
    bool ExtendItemToLastUnit();
};

// Refits every move unit of the owner, in order, to the largest size of the
// aspect ratio width : height that fits into the unit's old size, carrying
// the ratio from unit to unit.
void ScaleItemsToFit(IZoMoveUnitOwner& owner, int height, int width);

class IZoSfxUnitOwner : public zolib::inherit<IZoSelf>, public TZoListPart<ZoSfxUnitList>
{
public:
    virtual bool AreUnitsShown() const;
    virtual int GetCount() const;
    virtual int GetShownCount() const;
    virtual void ReplaceAt(int index, const std::shared_ptr<CZoSfxUnit>& unit);
    virtual std::shared_ptr<CZoSfxUnit> GetAt(int index) const;
    virtual std::shared_ptr<CZoSfxUnit> GetShownAt(int index) const;
    // Creates an effect unit for an effect of the kind (1 in, 2 out, 3
    // continuous) and places it: kind 1 first, kind 2 last and ending with
    // the item, kind 3 before the first leaving effect and centred in the
    // item. Empty for any other kind or when the owner is not a geometry
    // item. The caller sets the effect id afterwards.
    virtual std::shared_ptr<CZoSfxUnit> CreateUnitAt(int length, int kind);
    virtual void InsertAt(int index, const std::shared_ptr<CZoSfxUnit>& unit);
    // Empties the list; the units keep their owner links.
    virtual void RemoveAll();
    // Removes the unit at the index; it keeps its owner link.
    virtual void RemoveAt(int index);
    virtual void NormalizeUnitTiming();
    virtual void SerializeList(CZoArchive& archive);
    virtual void CopyListTo(const CZoObjTypes::CZoObjPtr& target) const;
};

// Fade units count only while the item is no mask: for a mask the owner
// reports no units, while keeping them stored.
class IZoAlphaUnitOwner : public zolib::inherit<IZoSelf>, public TZoListPart<ZoAlphaUnitList>
{
public:
    virtual bool AreUnitsShown() const;
    virtual int GetCount() const;
    virtual int GetShownCount() const;
    virtual void ReplaceAt(int index, const std::shared_ptr<CZoAlphaUnit>& unit);
    virtual std::shared_ptr<CZoAlphaUnit> GetAt(int index) const;
    virtual std::shared_ptr<CZoAlphaUnit> GetShownAt(int index) const;
    virtual void InsertAt(int index, const std::shared_ptr<CZoAlphaUnit>& unit);
    // Removes the unit at the index; it keeps its owner link.
    virtual void RemoveAt(int index);
    // Empties the list, detaching every unit.
    virtual void RemoveAll();
    virtual void CopyListTo(const CZoObjTypes::CZoObjPtr& target) const;
    virtual void SerializeList(CZoArchive& archive);
    // Adds a fade to alpha 0: a fade-in before all others, a fade-out after
    // all others ending with the item. Empty for a mask item.
    virtual std::shared_ptr<CZoAlphaUnit> AddFadeUnit(int length, bool fadeIn);
    virtual void NormalizeUnitTiming();
    virtual bool HasFadeIn() const;
    virtual bool HasFadeOut() const;
    // The item's IsMask.
    virtual bool IsMask() const;
};

class CZoDrawingPad;
class CZoMovieClip;
class CZoVideoItem;

// Holders visited by one search, by object address; a search that meets a
// holder again goes no further, so clips that place each other end it.
typedef std::set<const void*> ZoHolderVisitSet;
typedef std::set<std::shared_ptr<CZoMovieClip>> ZoMovieClipSet;
typedef std::set<std::shared_ptr<CZoDrawingPad>> ZoDrawingPadSet;

// The holder searches walk page owners, pages, items and the clips and pads
// that items place. A caller starts each search with an empty visited set.
class IZoMovieClipHolder : public zolib::inherit<IZoSelf>
{
public:
    virtual bool UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const = 0;
    virtual void CollectMovieClips(ZoMovieClipSet& out, ZoHolderVisitSet& visited) const = 0;
};

class IZoDrawingPadHolder : public zolib::inherit<IZoSelf>
{
public:
    virtual bool UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const = 0;
    virtual void CollectDrawingPads(ZoDrawingPadSet& out, ZoHolderVisitSet& visited) const = 0;
};

class IZoVideoHolder : public zolib::inherit<IZoSelf>
{
public:
    // The first video item found; empty when there is none.
    virtual std::shared_ptr<CZoVideoItem> FindVideoItem(ZoHolderVisitSet& visited) const = 0;
};

class IZoFolderHolder : public zolib::inherit<IZoSelf>
{
};

// What an animation unit reports of itself to the timeline and the engine.
class IZoAnimationUnitType : public zolib::inherit<IZoSelf>
{
public:
    virtual wxString GetUnitName() const = 0;
    // 1 fade, 2 move; effect units answer their effect's category.
    virtual int GetUnitCategory() const = 0;
    // Fades 1 in and 2 out, moves 4; effect units their effect's kind.
    virtual int GetUnitKind() const = 0;
};

// Alpha shown and edited as an opacity percentage.
class IAlphaUIOwner : public zolib::inherit<IZoSelf>
{
public:
    int GetOpacityPercent() const
    {
        return zowx::geom::RoundToInt(Self().GetDouble(NPropId::kAlpha) * (100.0 / 255.0));
    }
    void SetOpacityPercent(int percent) { Self().SetDouble(NPropId::kAlpha, percent * 2.55); }
    // Removes the alpha id from the set and adds the opacity id.
    static void ReplaceAlphaTagWithOpacity(CZoObjTypes::TagIdSet& ids)
    {
        ids.erase(NPropId::kAlpha.GetId());
        ids.insert(NPropId::kOpacity.GetId());
    }
    static bool IsOpacityTag(const NPropId::CTagBase& tag) { return tag.GetId() == NPropId::kOpacity.GetId(); }
    void SetOpacityFromTag(const NPropId::CTagBase&, int value) { SetOpacityPercent(value); }
    int GetOpacityFromTag(const NPropId::CTagBase&) const { return GetOpacityPercent(); }
};

class IZoAccTypeKeeper : public zolib::inherit<IZoSelf, CZoObjTypes>
{
public:
    // The easing code at the start (true) or the end (false): 0 slow, 1
    // normal, 2 rapid. A stored code outside 0..2 reads as the nearer end.
    virtual int GetAccType(bool atStart) const
    {
        return ClampAccType(Self().GetInt(atStart ? NPropId::kStartEasing : NPropId::kEndEasing));
    }
    virtual void SetAccType(bool atStart, int code)
    {
        Self().SetInt(atStart ? NPropId::kStartEasing : NPropId::kEndEasing, ClampAccType(code));
    }

private:
    static int ClampAccType(int code) { return code < 0 ? 0 : (code > 2 ? 2 : code); }
};

// The bytes of a sound, video or folder item. The data object is never empty
// and never changed in place: SetData replaces it, so copies that share the
// old object keep the old bytes.
class IZoBinaryDataOwner : public zolib::inherit<IZoSelf, CZoObjTypes>
{
public:
    IZoBinaryDataOwner();
    std::shared_ptr<CZoBinaryData>& GetDataHolder() { return m_data; }
    const std::shared_ptr<CZoBinaryData>& GetDataHolder() const { return m_data; }
    // The stored bytes; null and 0 when the data object holds none.
    virtual const std::uint8_t* GetBytes() const;
    virtual int GetByteCount() const;
    // A new data object with a copy of the bytes, then InvalidateCaches.
    virtual void SetData(const void* bytes, int length);
    // The same, taking the bytes over: a large sound or video read from a
    // file is held once, not twice.
    virtual void SetData(std::vector<std::uint8_t>&& bytes);
    // The SHA-256 of the bytes as 64 lower-case hex digits, computed once;
    // empty when there are no bytes.
    virtual std::shared_ptr<wxString> GetDigest() const;
    // Drops what was derived from the bytes.
    virtual void InvalidateCaches() { m_digest.reset(); }
    // The data object as an object reference. Loading takes a data object of
    // any other class as empty data, then InvalidateCaches.
    virtual void SerializeData(CZoArchive& archive);

    // The names the frame builders and the movie export use.
    const std::uint8_t* GetData() const { return GetBytes(); }
    int GetDataSize() const { return GetByteCount(); }
    std::shared_ptr<wxString> GetDataDigest() const { return GetDigest(); }

protected:
    // The data object only (copies share it); the digest stays behind.
    void ShareDataWith(IZoBinaryDataOwner& target) const;

private:
    std::shared_ptr<CZoBinaryData> m_data;
    mutable std::shared_ptr<wxString> m_digest;
};

class IZoDocRootChildren : public zolib::inherit<CZoObjTypes, IZoSelf>
{
public:
    virtual void SetDocRoot(const std::shared_ptr<CZoDocRoot>& root) = 0;
};

class IZoDegreeKeeper : public zolib::inherit<CZoObjTypes, IZoSelf>
{
};

// Size, centre, angles, flip, alpha and line data of an item or a move unit,
// read and written as its properties: lengths in pixels, angles in degrees
// in the properties and in radians here (ZoGeometry.cpp).
class IZoGeometry
    : public zolib::inherit<zowx::geom::CPSRTypeKeeper, zowx::geom::C2DMatrixTypeKeeper, IZoDegreeKeeper>
{
public:
    typedef zowx::geom::CRectF TRect;

    // Sets the angle property to the value congruent to degrees (modulo 360)
    // nearest to its current value; an exact half turn goes up, or down when
    // downOnTie is set.
    virtual void SetAngleNearest(const NPropId::TTag<double>& tag, double degrees, bool downOnTie);
    virtual TPoint GetSize() const;
    // The size with the height negative when flipped.
    virtual TPoint GetDisplaySize() const;
    virtual TPoint GetCenter() const;
    virtual double GetShearAngle() const;
    // The shear, moved off the directions where its tangent grows without
    // bound; the property itself is left as it is.
    virtual double GetShearAngleSafe() const;
    virtual bool IsFlipped() const;
    virtual double GetRotation() const;
    // The alpha from 0 to 1.
    virtual double GetAlphaFactor() const;
    virtual double GetAlpha() const;
    virtual void SetSize(const TPoint& size);
    virtual void SetCenter(const TPoint& centre);
    virtual void SetShearAngle(double radians);
    virtual void SetRotation(double radians);
    virtual void SetShearAngleNearest(double radians);
    virtual void SetRotationNearest(double radians);
    virtual void SetFlipped(bool flipped);
    // The axis-aligned box on the page, never of negative size.
    virtual TRect GetBoundingRect() const;
    // The box of two opposite corners only.
    virtual TRect GetDiagonalBounds() const;
    virtual void SetLineMode(bool lineMode);
    virtual void SetEndOffset(const TPoint& offset);
    virtual void SetLineLength(double length);
    // Drawn shapes have no natural size: theirs is their size, and their
    // scale is 1 (the height -1 when flipped). Fixed items override these.
    virtual bool HasOriginalSize() const { return false; }
    virtual TPoint GetOriginalSize() const { return GetSize(); }
    virtual TPoint GetScale() const { return TPoint(1.0, IsFlipped() ? -1.0 : 1.0); }
    virtual TPSR GetTransform() const;
    virtual bool GetLineMode() const;
    // Takes centre, flip, angles and size from the record as they are.
    virtual void ApplyTransform(const TPSR& psr);
    // Size, shear, rotation, centre and alpha, and the line data of lines and
    // paths; not the flip.
    virtual void CopyGeometryFrom(const IZoGeometry& other);
    virtual void CopyAlphaFrom(const IZoGeometry& other);
    virtual TMatrix GetMatrix() const;
    // Takes the placement from the matrix, keeping the angles next to the
    // current ones.
    virtual void SetFromMatrix(const TMatrix& matrix);
};

typedef std::pair<int, int> ZoPageSize;

class IZoPageOwner : public zolib::inherit<IZoMovieClipHolder, IZoDrawingPadHolder>
{
public:
    virtual int GetPageCount() const = 0;
    // The page at the index; empty outside 0 to count - 1.
    virtual std::shared_ptr<CZoPage> GetPage(int index) const = 0;
    // Inserts before the index, 0 to count (count appends); other indices do nothing.
    virtual void InsertPage(int index, const std::shared_ptr<CZoPage>& page) = 0;
    virtual void AppendPage(const std::shared_ptr<CZoPage>& page) { InsertPage(GetPageCount(), page); }
    // Removes the page at the index, 0 to count - 1; other indices do nothing.
    virtual void RemovePage(int index) = 0;
    // Removes the first page that is this very object; false when there is none.
    virtual bool RemovePageObject(const std::shared_ptr<CZoPage>& page) = 0;
    // Puts the page in place of the one at the index, 0 to count - 1; other
    // indices and empty pages do nothing.
    virtual void SetPageAt(int index, const std::shared_ptr<CZoPage>& page) = 0;
    // The default title of a new page: "Page" (or "Exposure") and the number
    // after the highest such number among the pages.
    virtual wxString MakePageTitle(bool exposure) const = 0;
    // Stores the page at the index into out; out stays as it was outside the list.
    virtual void GetPageInto(int index, std::shared_ptr<CZoPage>& out) const = 0;
    // The index of the page that is this very object.
    virtual std::optional<int> FindPage(const std::shared_ptr<CZoPage>& page) const = 0;
    virtual ZoPageSize GetPageSize() const = 0;
    virtual void SetPageSize(const ZoPageSize& size) = 0;
};

class IZoItemOwner : public zolib::inherit<IZoMovieClipHolder, IZoDrawingPadHolder, IZoVideoHolder>
{
};

class IZoFolderOwner : public zolib::inherit<IZoFolderHolder>
{
public:
    const std::shared_ptr<CZoFolder>& GetFolder() const { return m_folder; }
    virtual void SetFolder(const std::shared_ptr<CZoFolder>& folder) { m_folder = folder; }

private:
    std::shared_ptr<CZoFolder> m_folder;
};

class IZoLibraryOwner : public zolib::inherit<IZoFolderHolder, IZoMovieClipHolder, IZoDrawingPadHolder>
{
public:
    virtual int GetEntryCount() const = 0;
    virtual CZoObjTypes::CZoObjPtr GetEntry(int index) const = 0;
    // Inserts before the index, 0 to count (count appends); other indices do nothing.
    virtual void InsertEntry(int index, const CZoObjTypes::CZoObjPtr& entry) = 0;
    virtual void AppendEntry(const CZoObjTypes::CZoObjPtr& entry) { InsertEntry(GetEntryCount(), entry); }
    // Removes the entry at the index, 0 to count - 1; other indices do nothing.
    virtual void RemoveEntry(int index) = 0;
};

// ---- Interfaces without a root ---------------------------------------------
class IZoSelectableObject
{
public:
    virtual ~IZoSelectableObject() = default;
    virtual wxString GetKindName() const = 0;
    // The title shown in lists; position is the object's place in its list.
    virtual wxString GetTitle(int position) const = 0;
};

class IZoIconOwner
{
public:
    virtual ~IZoIconOwner() = default;
    // The icon, or null when there is none.
    virtual const wxImage* GetIcon() const = 0;
};

class IOwnedBySomebody
{
public:
    virtual ~IOwnedBySomebody() = default;
    // The owning object; empty when it is gone or was never set.
    virtual CZoObjTypes::CZoObjPtr GetOwner() const = 0;
};

// The holder interfaces of any model object. An object that reaches a holder
// interface along two paths (the document root, a group) answers the part
// meant for searches: the root's page-owner part, a group's item-owner part.
IZoMovieClipHolder* QueryMovieClipHolder(const std::shared_ptr<CZoObj>& object);
IZoDrawingPadHolder* QueryDrawingPadHolder(const std::shared_ptr<CZoObj>& object);
IZoVideoHolder* QueryVideoHolder(const std::shared_ptr<CZoObj>& object);
