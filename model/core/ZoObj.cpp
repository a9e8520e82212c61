/*
 * Keeps an object's property values in two maps keyed by tag id: encoded texts and byte buffers in
 * m_strings, and ints, flags and fixed-point doubles in m_numbers. Typed setters store a value
 * only if HasTag accepts the id, and getters check HasTag again because whole-map copies and
 * loading can bring in other ids. Two point lists sit beside the maps, with coordinates in
 * hundredths. Setters and list edits call NoteChange before testing their input, so a rejected
 * value still counts as a change.
 */
#include "model/core/ZoObj.h"

#include "model/props/PropText.h"
#include "foundation/base/Format.h"
#include "foundation/base/Names.h"
#include "foundation/geom/Geometry.h"

#include <atomic>
#include <cmath>
#include "model/archive/Archive.h"

namespace {

// The cast is unchecked, so callers switch on GetTypeCode first and pick the matching Tag.
template <class Tag>
const Tag& As(const NPropId::CTagBase& tag)
{
    return static_cast<const Tag&>(tag);
}

// A number read from a file, passed through its tag's constraint as the
// setters pass every value; ids without a tag, and texts and flags, keep the
// value read. A double in range keeps its exact stored form.
std::int32_t ConstrainStoredNumber(int id, std::int32_t stored)
{
    const NPropId::CTagBase* tag = NPropId::GetTag(id);
    if (!tag)
        return stored;
    switch (tag->GetTypeCode()) {
    case NPropId::kTypeInt:
        return static_cast<const NPropId::TTag<int>&>(*tag).Clamp(stored);
    case NPropId::kTypeDouble: {
        const double value = CZoObj::DecodeFixed(stored);
        const double constrained = static_cast<const NPropId::TTag<double>&>(*tag).Clamp(value);
        // Re-encoding an unchanged value could alter it, because EncodeFixed snaps near-whole
        // numbers: a stored 65537 would come back as 65536.
        return constrained == value ? stored : CZoObj::EncodeFixed(constrained);
    }
    default:
        return stored;
    }
}

ListPoint MakeHundredthsPoint(double x, double y, bool flag)
{
    return ListPoint(CZoObj::ToHundredths(x), CZoObj::ToHundredths(y), flag);
}

} // namespace

std::uint64_t CZoObj::NextChangeStamp()
{
    // One counter serves all objects, and the first stamp handed out is 1. Relaxed order is enough
    // because the atomic add alone makes stamps distinct across threads.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Encodes as 16.16 fixed point, snapping a result one unit away from a whole number onto it. For
// 2.99999, f is about 196607.34 and rounds to 0x2FFFF; its low half is 0xFFFF, so f gains 1 and
// the result is 196608, exactly 3.0. The unsigned mask makes the same test work for negative
// values.
std::int32_t CZoObj::EncodeFixed(double value)
{
    double f = value * 65536.0;
    const std::uint32_t low = static_cast<std::uint32_t>(zowx::geom::RoundToInt(f)) & 0xFFFFu;
    if (low == 1)
        f -= 1.0;
    else if (low == 0xFFFF)
        f += 1.0;
    return zowx::geom::RoundToInt(f);
}

double CZoObj::ToHundredths(double value)
{
    // Rounding the magnitude and restoring the sign afterwards sends halves away from zero on both
    // sides: 0.125 gives 13 and -0.125 gives -13, where a plain floor would give -12.
    const double whole = std::floor(std::fabs(value) * 100.0 + 0.5);
    return value < 0 ? -whole : whole;
}

// Replaces the target's maps and lists whole, without clamping or checking which tags the target
// has. Ids it lacks are stored but stay hidden behind the getters' HasTag test.
void CZoObj::CopyPropertiesTo(CZoObj* target) const
{
    if (!target || target == this)
        return;
    target->NoteChange();
    target->m_strings = m_strings;
    target->m_numbers = m_numbers;
    CopyListPointsTo(target->m_points);
    CopyBezierPointsTo(target->m_bezierPoints);
}

// Copies the stored form directly, with no decoding or clamping. If the source holds no entry for
// the id, this object's value stays as it was and is not reset to the default.
void CZoObj::CopyValueFrom(const NPropId::CTagBase& tag, CZoObjPtr source)
{
    NoteChange();
    const int id = tag.GetId();
    if (!source || !HasTag(id))
        return;
    switch (tag.GetTypeCode()) {
    case NPropId::kTypeText: {
        const auto it = source->m_strings.find(id);
        if (it != source->m_strings.end())
            m_strings[id] = it->second;
        break;
    }
    case NPropId::kTypeDouble:
    case NPropId::kTypeInt:
    case NPropId::kTypeBool: {
        const auto it = source->m_numbers.find(id);
        if (it != source->m_numbers.end())
            m_numbers[id] = it->second;
        break;
    }
    default:
        break; // byte buffers are not copied one by one
    }
}

void CZoObj::SetBool(const NPropId::TTag<bool>& tag, bool value)
{
    NoteChange();
    if (HasTag(tag.GetId()))
        m_numbers[tag.GetId()] = tag.Clamp(value) ? 1 : 0;
}

void CZoObj::SetInt(const NPropId::TTag<int>& tag, int value)
{
    NoteChange();
    if (HasTag(tag.GetId()))
        m_numbers[tag.GetId()] = tag.Clamp(value);
}

void CZoObj::SetDouble(const NPropId::TTag<double>& tag, double value)
{
    NoteChange();
    // NaN and infinity have no fixed-point form, so they leave the previous value in place.
    if (!std::isfinite(value) || !HasTag(tag.GetId()))
        return;
    m_numbers[tag.GetId()] = EncodeFixed(tag.Clamp(value));
}

void CZoObj::SetString(const NPropId::TTag<wxString>& tag, const wchar_t* value)
{
    // A null pointer stores an empty text, whereas a null passed to SetBytes leaves the old value.
    SetString(tag, value ? wxString(value) : wxString());
}

void CZoObj::SetString(const NPropId::TTag<wxString>& tag, const wxString& value)
{
    NoteChange();
    if (HasTag(tag.GetId()))
        m_strings[tag.GetId()] = NPropId::EncodeTextBlock(tag.Clamp(value));
}

void CZoObj::SetBytes(const NPropId::CTagBin& tag, const zolib::CByteBuffer* bytes)
{
    NoteChange();
    if (bytes && HasTag(tag.GetId()))
        m_strings[tag.GetId()] = *bytes;
}

void CZoObj::SetBytes(const NPropId::CTagBin& tag, const void* bytes, int length)
{
    NoteChange();
    if (bytes && HasTag(tag.GetId()))
        m_strings[tag.GetId()] = zolib::CByteBuffer(bytes, length);
}

void CZoObj::SetBytes(const NPropId::CTagBin& tag, zolib::CByteBuffer&& bytes)
{
    NoteChange();
    // The caller's buffer is moved from only when the id is accepted; otherwise it keeps its
    // contents.
    if (HasTag(tag.GetId()))
        m_strings[tag.GetId()] = std::move(bytes);
}

bool CZoObj::GetBool(const NPropId::TTag<bool>& tag) const
{
    const auto it = m_numbers.find(tag.GetId());
    if (it == m_numbers.end() || !HasTag(tag.GetId()))
        return tag.GetDefault();
    // Loaded flags are not constrained, so any nonzero number counts as true.
    return it->second != 0;
}

int CZoObj::GetInt(const NPropId::TTag<int>& tag) const
{
    const auto it = m_numbers.find(tag.GetId());
    if (it == m_numbers.end() || !HasTag(tag.GetId()))
        return tag.GetDefault();
    return it->second;
}

double CZoObj::GetDouble(const NPropId::TTag<double>& tag) const
{
    const auto it = m_numbers.find(tag.GetId());
    if (it == m_numbers.end() || !HasTag(tag.GetId()))
        return tag.GetDefault();
    return DecodeFixed(it->second);
}

wxString CZoObj::GetString(const NPropId::TTag<wxString>& tag) const
{
    const auto it = m_strings.find(tag.GetId());
    if (it == m_strings.end() || !HasTag(tag.GetId()))
        return tag.GetDefault();
    return NPropId::DecodeTextBlock(it->second);
}

wxString CZoObj::GetStringHead(const NPropId::TTag<wxString>& tag, std::size_t maxChars) const
{
    const auto it = m_strings.find(tag.GetId());
    // The length limit applies to the default text too.
    if (it == m_strings.end() || !HasTag(tag.GetId()))
        return tag.GetDefault().Left(maxChars);
    return NPropId::DecodeTextBlockHead(it->second, maxChars);
}

const zolib::CByteBuffer* CZoObj::GetBytes(const NPropId::CTagBin& tag) const
{
    const auto it = m_strings.find(tag.GetId());
    if (it == m_strings.end() || !HasTag(tag.GetId()))
        return nullptr;
    // Points into m_strings, so don't hold it across a later set, copy or load. Null means no
    // value, which differs from a stored empty buffer.
    return &it->second;
}

// Goes through the typed setters, so parsed text gets the same clamping and tag checks as direct
// values. Flags are read as numbers, so "2" sets true. Byte tags are ignored without noting a
// change.
void CZoObj::SetValueFromText(const NPropId::CTagBase& tag, const wxString& text)
{
    switch (tag.GetTypeCode()) {
    case NPropId::kTypeText:
        SetString(As<NPropId::TTag<wxString>>(tag), text);
        break;
    case NPropId::kTypeDouble:
        SetDouble(As<NPropId::TTag<double>>(tag), NPropId::ReadLeadingDouble(text));
        break;
    case NPropId::kTypeInt:
        SetInt(As<NPropId::TTag<int>>(tag), zowx::StringToInt(text));
        break;
    case NPropId::kTypeBool:
        SetBool(As<NPropId::TTag<bool>>(tag), NPropId::ReadLeadingDecimal(text) != 0);
        break;
    default:
        break;
    }
}

wxString CZoObj::GetValueAsText(const NPropId::CTagBase& tag) const
{
    switch (tag.GetTypeCode()) {
    case NPropId::kTypeText:
        return GetString(As<NPropId::TTag<wxString>>(tag));
    case NPropId::kTypeDouble:
        return NPropId::FormatNumber(GetDouble(As<NPropId::TTag<double>>(tag)));
    case NPropId::kTypeInt:
        return wxString::Format("%d", GetInt(As<NPropId::TTag<int>>(tag)));
    case NPropId::kTypeBool:
        return zowx::BoolToString(GetBool(As<NPropId::TTag<bool>>(tag)));
    default:
        return wxString();
    }
}

void CZoObj::AppendListPoint(double x, double y, bool flag)
{
    NoteChange();
    m_points.push_back(MakeHundredthsPoint(x, y, flag));
}

void CZoObj::AppendBezierPoint(double x0, double y0, bool f0, double x1, double y1, bool f1,
                               double x2, double y2, bool f2, int kind)
{
    // Positions count from 1, so size plus 1 means the end. Note that kind moves ahead of the
    // coordinates in this call.
    InsertBezierPoint(static_cast<int>(m_bezierPoints.size()) + 1, kind, x0, y0, f0, x1, y1, f1, x2, y2, f2);
}

void CZoObj::InsertBezierPoint(int position, int kind, double x0, double y0, bool f0,
                               double x1, double y1, bool f1, double x2, double y2, bool f2)
{
    NoteChange();
    // With three points, positions 1 to 4 are valid: 1 inserts at the front and 4 appends.
    if (position < 1 || position > static_cast<int>(m_bezierPoints.size()) + 1)
        return;
    BezierPoint point;
    point.points[0] = MakeHundredthsPoint(x0, y0, f0);
    point.points[1] = MakeHundredthsPoint(x1, y1, f1);
    point.points[2] = MakeHundredthsPoint(x2, y2, f2);
    point.kind = kind;
    m_bezierPoints.insert(m_bezierPoints.begin() + (position - 1), point);
}

const BezierPoint* CZoObj::GetBezierPoint(int position) const
{
    if (position < 1 || position > static_cast<int>(m_bezierPoints.size()))
        return nullptr;
    // The pointer is into the vector, so inserting or removing points can invalidate it.
    return &m_bezierPoints[position - 1];
}

void CZoObj::RemoveBezierPoint(int position)
{
    NoteChange();
    if (position >= 1 && position <= static_cast<int>(m_bezierPoints.size()))
        m_bezierPoints.erase(m_bezierPoints.begin() + (position - 1));
}

void CZoObj::CopyListPointsTo(ListPointList& target) const
{
    if (&target != &m_points)
        target = m_points;
}

void CZoObj::CopyBezierPointsTo(BezierPointList& target) const
{
    if (&target != &m_bezierPoints)
        target = m_bezierPoints;
}

void CZoObj::ConstrainLoadedNumbers()
{
    // Only the values change, never the keys, so rewriting entries during the loop is fine.
    for (auto& entry : m_numbers)
        entry.second = ConstrainStoredNumber(entry.first, entry.second);
}

// The record every object's own record begins with.
void CZoObj::Serialize(CZoArchive& archive)
{
    NoteChange();
    // The same calls read and write, so their order is the record's layout and must stay the same
    // in both directions.
    ArchiveStringMap(archive, m_strings);
    ArchiveNumericMap(archive, m_numbers);
    if (archive.IsLoading())
        ConstrainLoadedNumbers();
    // Records older than a list's version don't contain it; reading one leaves that list as it
    // was.
    if (archive.GetVersion() >= kVersionPointLists)
        ArchiveListPoints(archive, m_points);
    if (archive.GetVersion() >= kZoFormatVersion)
        ArchiveBezierPoints(archive, m_bezierPoints);
}
