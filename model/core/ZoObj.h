#pragma once
// CZoObj: the base of every document object. Properties are addressed by tags
// and kept in two maps ordered by id (the numbers in a flat one): texts and byte buffers as byte blocks,
// bool, int and double values as int32 (doubles in 16.16 fixed point). Only ids
// in the class's property set are stored or read; other ids read as the tag's
// default. Objects live in shared pointers made by their class factory and keep
// a weak pointer to themselves.
#include "model/archive/ByteBuffer.h"
#include "model/archive/FlatMap.h"
#include "model/props/PropTag.h"

#include <wx/object.h>
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CZoArchive;
class CZoItem;

// A point of a shape, a plain value. The coordinates hold whole hundredths
// of a unit (a point given at x = 12.375 holds 1238); readers divide by 100.
// Point lists hold their points by value, side by side: a drawing's strokes
// hold millions of points, and a separate allocation per point would cost
// more memory than the points themselves.
struct ListPoint
{
    ListPoint() = default;
    ListPoint(double px, double py, bool f) : x(px), y(py), flag(f) {}
    double x = 0.0;
    double y = 0.0;
    bool flag = true;
};

// A vertex of a Bezier path with its two control points, in the order the
// Bezier item gives them.
struct BezierPoint
{
    ListPoint points[3];
    int kind = 0;
};

typedef std::vector<ListPoint> ListPointList;
typedef std::vector<BezierPoint> BezierPointList;

// The virtual operations of every document object.
class IZoObj : public zolib::polymorphic, public CZoObjTypes
{
public:
    typedef std::map<int, zolib::CByteBuffer> StringMap;
    typedef zolib::CFlatMap<int, std::int32_t> NumberMap;

    virtual CZoObjPtr GetSelf() const = 0;
    virtual void CopyPropertiesTo(const CZoObjPtr& target) const = 0;
    virtual void CopyPropertiesTo(CZoObj* target) const = 0;
    virtual void GetAllTags(TagIdSet& ids) const = 0;
    virtual void GetEditableTags(TagIdSet& ids) const = 0;
    virtual void CopyValueFrom(const NPropId::CTagBase& tag, CZoObjPtr source) = 0;
    virtual void SetBool(const NPropId::TTag<bool>& tag, bool value) = 0;
    virtual void SetInt(const NPropId::TTag<int>& tag, int value) = 0;
    virtual void SetDouble(const NPropId::TTag<double>& tag, double value) = 0;
    virtual void SetString(const NPropId::TTag<wxString>& tag, const wchar_t* value) = 0;
    virtual void SetString(const NPropId::TTag<wxString>& tag, const wxString& value) = 0;
    virtual void SetBytes(const NPropId::CTagBin& tag, const zolib::CByteBuffer* bytes) = 0;
    virtual void SetBytes(const NPropId::CTagBin& tag, const void* bytes, int length) = 0;
    virtual void SetBytes(const NPropId::CTagBin& tag, zolib::CByteBuffer&& bytes) = 0;
    virtual bool GetBool(const NPropId::TTag<bool>& tag) const = 0;
    virtual int GetInt(const NPropId::TTag<int>& tag) const = 0;
    virtual double GetDouble(const NPropId::TTag<double>& tag) const = 0;
    virtual wxString GetString(const NPropId::TTag<wxString>& tag) const = 0;
    virtual const zolib::CByteBuffer* GetBytes(const NPropId::CTagBin& tag) const = 0;
    virtual bool HasNumericValue(const NPropId::CTagBase& tag) const = 0;
    virtual int RemoveNumericValue(const NPropId::CTagBase& tag) = 0;
    virtual void SetValueFromText(const NPropId::CTagBase& tag, const wxString& text) = 0;
    virtual wxString GetValueAsText(const NPropId::CTagBase& tag) const = 0;
    virtual void InitAsNew() = 0;
    virtual void DetachResources() = 0;
    virtual void AttachResources() = 0;
    virtual int GetClassId() const = 0;
    virtual CZoObjPtr CreateNew() const = 0;
    virtual void Serialize(CZoArchive& archive) = 0;
    virtual int GetTagAccess(int id) const = 0;
    virtual void SetSelf(const CZoObjPtr& self) = 0;
    virtual const TagIdSet& GetTagSet() const = 0;
};

// Access flags of a property in the property pane (GetTagAccess).
namespace NTagAccess
{
constexpr int kShown = 1;     // the row is there
constexpr int kEditable = 2;  // and can be changed
constexpr int kShownReadOnly = kShown;
constexpr int kShownEditable = kShown | kEditable;
}  // namespace NTagAccess

class CZoObj : public IZoObj
{
public:
    CZoObj() = default;
    CZoObj(const CZoObj&) = delete;
    CZoObj& operator=(const CZoObj&) = delete;

    CZoObjPtr GetSelf() const override { return m_self.lock(); }
    // Replaces the target's maps and point lists by copies of this object's;
    // every entry is copied whatever the target's property set holds.
    void CopyPropertiesTo(const CZoObjPtr& target) const override { CopyPropertiesTo(target.get()); }
    void CopyPropertiesTo(CZoObj* target) const override;
    void GetAllTags(TagIdSet& ids) const override { ids = GetTagSet(); }
    void GetEditableTags(TagIdSet& ids) const override { GetAllTags(ids); }
    // Copies the one stored value of the tag's id from the source, unchanged.
    void CopyValueFrom(const NPropId::CTagBase& tag, CZoObjPtr source) override;

    void SetBool(const NPropId::TTag<bool>& tag, bool value) override;
    void SetInt(const NPropId::TTag<int>& tag, int value) override;
    // Non-finite values are refused and the stored value stays.
    void SetDouble(const NPropId::TTag<double>& tag, double value) override;
    void SetString(const NPropId::TTag<wxString>& tag, const wchar_t* value) override;
    void SetString(const NPropId::TTag<wxString>& tag, const wxString& value) override;
    void SetBytes(const NPropId::CTagBin& tag, const zolib::CByteBuffer* bytes) override;
    void SetBytes(const NPropId::CTagBin& tag, const void* bytes, int length) override;
    // Takes the block over; a large one is then held once.
    void SetBytes(const NPropId::CTagBin& tag, zolib::CByteBuffer&& bytes) override;

    bool GetValue(const NPropId::TTag<bool>& tag) const { return GetBool(tag); }
    int GetValue(const NPropId::TTag<int>& tag) const { return GetInt(tag); }
    double GetValue(const NPropId::TTag<double>& tag) const { return GetDouble(tag); }
    wxString GetValue(const NPropId::TTag<wxString>& tag) const { return GetString(tag); }
    const zolib::CByteBuffer* GetValue(const NPropId::CTagBin& tag) const { return GetBytes(tag); }

    bool GetBool(const NPropId::TTag<bool>& tag) const override;
    int GetInt(const NPropId::TTag<int>& tag) const override;
    double GetDouble(const NPropId::TTag<double>& tag) const override;
    wxString GetString(const NPropId::TTag<wxString>& tag) const override;
    // The first maxChars characters of the stored text, decoding no further:
    // for a title shown in one line, asked on every update.
    wxString GetStringHead(const NPropId::TTag<wxString>& tag, std::size_t maxChars) const;
    // The stored block, or null when the id is not in the set or nothing is stored.
    const zolib::CByteBuffer* GetBytes(const NPropId::CTagBin& tag) const override;

    // These two do not consult the property set.
    bool HasNumericValue(const NPropId::CTagBase& tag) const override { return HasNumericValue(tag.GetId()); }
    bool HasNumericValue(int id) const { return m_numbers.count(id) != 0; }
    int RemoveNumericValue(const NPropId::CTagBase& tag) override { return RemoveNumericValue(tag.GetId()); }
    int RemoveNumericValue(int id)
    {
        NoteChange();
        return static_cast<int>(m_numbers.erase(id));
    }

    // Parses the text by the tag's type (C locale) and calls the typed setter.
    void SetValueFromText(const NPropId::CTagBase& tag, const wxString& text) override;
    wxString GetValueAsText(const NPropId::CTagBase& tag) const override;

    void InitAsNew() override {}
    void DetachResources() override {}
    void AttachResources() override {}
    void Serialize(CZoArchive& archive) override;
    int GetTagAccess(int) const override { return NTagAccess::kShownEditable; }
    void SetSelf(const CZoObjPtr& self) override { m_self = self; }
    // The object as an item, else null: asked for every primitive of every
    // published frame, where a cast through the class tree costs more than
    // the rest of the question.
    virtual CZoItem* AsItem() { return nullptr; }
    virtual const CZoItem* AsItem() const { return nullptr; }

    // Point lists. Coordinates are given in units and kept in hundredths.
    void AppendListPoint(double x, double y, bool flag);
    void AppendBezierPoint(double x0, double y0, bool f0, double x1, double y1, bool f1,
                           double x2, double y2, bool f2, int kind);
    // Inserts before the 1-based position; count + 1 appends, other positions do nothing.
    void InsertBezierPoint(int position, int kind, double x0, double y0, bool f0,
                           double x1, double y1, bool f1, double x2, double y2, bool f2);
    // The point at the 1-based position; null outside 1 to count. The
    // pointer lasts until the list changes.
    const BezierPoint* GetBezierPoint(int position) const;
    void RemoveBezierPoint(int position);
    void CopyListPointsTo(ListPointList& target) const;
    void CopyBezierPointsTo(BezierPointList& target) const;

    // Storage, as the archive reads and writes it.
    StringMap& GetStringMap()
    {
        NoteChange();
        return m_strings;
    }
    const StringMap& GetStringMap() const { return m_strings; }
    NumberMap& GetNumberMap()
    {
        NoteChange();
        return m_numbers;
    }
    const NumberMap& GetNumberMap() const { return m_numbers; }
    ListPointList& GetListPoints()
    {
        NoteChange();
        return m_points;
    }
    const ListPointList& GetListPoints() const { return m_points; }
    BezierPointList& GetBezierPoints()
    {
        NoteChange();
        return m_bezierPoints;
    }
    const BezierPointList& GetBezierPoints() const { return m_bezierPoints; }

    // Whether the class's property set holds the id.
    bool HasTag(int id) const { return GetTagSet().count(id) != 0; }

    // A number that changes whenever the object's stored values or point
    // lists may have changed: every setter, copy into it, load and mutable
    // access to its storage takes a new one. No two objects (nor two states
    // of one) share a stamp, so a reader that kept an object's address and
    // stamp knows it sees the same object unchanged when both are the same.
    std::uint64_t GetChangeStamp() const { return m_stamp; }

    // The 16.16 form of a double: to the nearest 1/65536, except that a value
    // one step above or below a whole number is stored as that whole number;
    // saturates at the int32 limits.
    static std::int32_t EncodeFixed(double value);
    static double DecodeFixed(std::int32_t stored) { return stored / 65536.0; }
    // Whole hundredths, halves away from zero.
    static double ToHundredths(double value);

private:
    // Brings every number read from a file into its tag's range, so that no
    // reader of the model sees a value that the setters could not store.
    void ConstrainLoadedNumbers();
    static std::uint64_t NextChangeStamp();
    void NoteChange() { m_stamp = NextChangeStamp(); }

    CZoObjWeakPtr m_self;
    std::uint64_t m_stamp = NextChangeStamp();
    StringMap m_strings;
    NumberMap m_numbers;
    ListPointList m_points;
    BezierPointList m_bezierPoints;
};

// Parts of a Bezier point as the archive reaches them.
inline ListPoint& ZoBezierPart(BezierPoint& point, int index) { return point.points[index]; }
inline int& ZoBezierKind(BezierPoint& point) { return point.kind; }

// Objects by class id, as files name them.

// A new object of the class with that id, or empty for an id that no
// creatable class has (sound continuations, 13498, are never created by id).
std::shared_ptr<CZoObj> CreateObjectByClassId(int classId);
