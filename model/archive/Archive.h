#pragma once
// CZoArchive: the one class through which documents, components and templates
// are written and read. A storing archive writes over a wxOutputStream, a
// loading archive reads from a wxInputStream; every record calls the same
// operations in the same order for both directions, and each operation writes
// its argument when storing and reads into it when loading.
//
// Everything a loading archive reads is untrusted: counts and lengths are
// limited and never allocated ahead of the bytes that actually arrive, object
// nesting is bounded, and every failure is thrown as failed_to_archive.
#include "model/archive/ByteBuffer.h"
#include "model/core/ObjectCast.h"
#include "model/core/ZoObjTypes.h"

#include <wx/image.h>
#include <wx/stream.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CZoObj;

// Format versions. The version word read from a file decides, for the whole
// file, which optional fields are present; a storing archive always writes the
// current version and every field of it.
constexpr std::int32_t kZoFormatVersion = 0xA5E00;       // 679424: Bezier lists, double points
constexpr std::int32_t kOldestFormatVersion = 1;         // lower words are refused
constexpr std::int32_t kVersionScriptUnits = 0x63300;    // 406272: script-unit and variable lists
constexpr std::int32_t kVersionSfxUnits = 0x63A00;       // 408064: effect units of geometry items
constexpr std::int32_t kVersionTiedGeometry = 0x63E00;   // 409088: tied items carry geometry
constexpr std::int32_t kVersionRootVariables = 0x64900;  // 411904: variables of the document root
constexpr std::int32_t kVersionClipVariables = 0x64A80;  // 412288: variables of clips and pads
constexpr std::int32_t kVersionDeformUnits = 0x64C00;    // 412672: deform-unit lists
constexpr std::int32_t kVersionBackgroundItem = 0x65280; // 414336: background item of pages
constexpr std::int32_t kVersionAlphaOwnerList = 0x65C80; // 416896: alpha units through their owner
constexpr std::int32_t kVersionPointLists = 0x94180;     // 606592: point list in the base record
constexpr std::int32_t kVersionLibraryList = 0xA1700;    // 661248: library as a list of any objects

class CZoArchive : public CZoObjTypes
{
public:
    // Thrown by value on every failure of saving or loading.
    enum failed_to_archive : int {
        kErrNewerVersion = 0,    // the file comes from a newer program
        kErrUnexpectedClass = 1, // a missing or wrong element
        kErrOutOfRange = 2,      // a count, length, size or depth above its limit
        kErrUnknownClass = 3,    // a class id that the factory does not know
        kErrStream = 4,          // the stream failed or ended early
    };

    // Limits of what a loading archive accepts. Counts are read as unsigned,
    // so a negative count is above every limit.
    static constexpr std::uint32_t kMaxContainerCount = 0x40000000u; // maps, points, blocks, vectors
    static constexpr std::uint32_t kMaxObjectListCount = 0x10000u;   // typed object lists
    static constexpr std::int32_t kFirstReferenceId = 4096;
    static constexpr std::int32_t kNoPictureId = 0;
    // Nested object records; far deeper than any document, shallow enough
    // that a hostile file cannot exhaust the stack.
    static constexpr int kMaxObjectNesting = 512;
    // Pictures: each side and the pixel count are capped so that a small file
    // cannot make the decoder allocate gigabytes.
    static constexpr std::uint32_t kMaxImageSide = 16384;
    static constexpr std::uint64_t kMaxImagePixels = 1ull << 26;

    // Tag of the loading constructor.
    struct OpenForLoading {};
    // The PNG datastream a picture was read from. Kept with the picture, it
    // lets a save write an unchanged picture again without encoding it.
    using PngData = std::shared_ptr<const std::vector<std::uint8_t>>;
    // Makes an empty object for a class id; an empty pointer for an id it
    // does not know.
    using ObjectFactory = std::function<std::shared_ptr<CZoObj>(int classId)>;

    // Storing: writes the format version at once. The stream stays the caller's.
    explicit CZoArchive(wxOutputStream& out);
    // Loading: reads the format version; a newer one fails with
    // kErrNewerVersion, one below kOldestFormatVersion with kErrOutOfRange.
    // New objects come from CreateObjectByClassId.
    CZoArchive(wxInputStream& in, OpenForLoading);
    // Loading with another factory (tests and tools that read objects of
    // their own classes).
    CZoArchive(wxInputStream& in, OpenForLoading, ObjectFactory factory);
    virtual ~CZoArchive();

    CZoArchive(const CZoArchive&) = delete;
    CZoArchive& operator=(const CZoArchive&) = delete;

    [[noreturn]] static void Fail(failed_to_archive code);

    bool IsStoring() const { return m_store != nullptr; }
    bool IsLoading() const { return m_load != nullptr; }
    // The version of the file being read, or the current version when storing.
    std::int32_t GetVersion() const { return m_version; }
    static double GetCurrentVersion() { return kZoFormatVersion; }

    // Primitives: little-endian int32, IEEE 754 binary64, flags as int32.
    void ArchiveInt(std::int32_t& value);
    void ArchiveDouble(double& value);
    void ArchiveBool(bool& value);
    // int32 length, then the bytes. Reading replaces the buffer's contents.
    void ArchiveBytes(zolib::CByteBuffer& buffer);
    // One point of a point list: double x, double y and a flag; files older
    // than kZoFormatVersion hold int32 x and y and no flag (read as false).
    void ArchivePointFields(double& x, double& y, bool& flag);
    // Loading: the size of one point in this file, and the decoding of one
    // point from that many bytes (the two forms above).
    std::size_t GetPointFieldSize() const { return HasDoublePoints() ? kDoublePointBytes : kIntPointBytes; }
    void DecodePointFields(const std::uint8_t* bytes, double& x, double& y, bool& flag) const;
    // Loading: reads count bytes and answers them, in place in the bytes
    // read ahead when they are all there; they stay valid until the next
    // read. Lists of many small fields read their fields in such blocks
    // instead of one call per field.
    const std::uint8_t* ReadFieldBlock(std::size_t count);
    // The little-endian int32 at the bytes of a block.
    static std::int32_t DecodeInt(const std::uint8_t* bytes);

    // Image reference: id, and at its first occurrence a complete PNG
    // datastream. Images sharing one picture are written once; storing an
    // image without a picture fails with kErrUnexpectedClass, and one above
    // the size caps with kErrOutOfRange (it could not be loaded again).
    void ArchiveImage(wxImage& image);
    // The picture of an item, which may be empty: an empty picture is the id
    // kNoPictureId alone (no reference carries it, as ids start at
    // kFirstReferenceId); any other picture is an image reference as above.
    void ArchivePicture(wxImage& image);
    // The same, with the picture's datastream: storing writes png instead of
    // encoding the image when png is given (it must be the datastream the
    // image was read from); loading sets png to the datastream read.
    void ArchivePicture(wxImage& image, PngData& png);
    // The picture of a shared picture cache (TCache is the model's
    // cached-resize image: default-constructible and constructible from a
    // wxImage and its PngData, with GetImage(), GetPngData() and
    // SetDecodedPicture(), see CPictureDecoding), in the form
    // of ArchivePicture. Loading yields one cache object per picture for the
    // whole load, holding the datastream read, and a new empty cache for each
    // empty picture; storing writes a cache's datastream as it was read.
    template <class TCache>
    void ArchiveCachedImage(std::shared_ptr<TCache>& cache);
    template <class TCache>
    std::shared_ptr<TCache> FindOrAddCachedImage(const wxImage& image, const PngData& png = nullptr);

    // Tracked polymorphic object reference: id, and at the first occurrence
    // the class id and the object's record. Storing needs a non-empty pointer.
    // A reference to an object whose own record is still in progress (an
    // object containing itself) fails with kErrUnexpectedClass both ways.
    void ArchiveObject(std::shared_ptr<CZoObj>& object);

    // Loading: records that a container has taken the object as its member;
    // taking the same object a second time in one file fails with
    // kErrUnexpectedClass. Groups, page lists and the library use it, so
    // that shared members cannot turn the tree into a graph whose walks
    // (linking, drawing, copying) grow far beyond the size of the file.
    void TakeAsMember(const CZoObj& object);

    // Reads an int32 count and checks it, as unsigned, against the limit.
    std::uint32_t ReadCount(std::uint32_t limit);
    // Writes a container size as the int32 count of a list or map; a size
    // above what a reader accepts fails with kErrOutOfRange instead of
    // writing a file that cannot be opened again.
    void WriteCount(std::size_t count, std::uint32_t limit = kMaxContainerCount);

    // Throws kErrStream when the stream reports any error state.
    void CheckStream();

    // Loading: while one lives, the pictures of picture caches
    // (ArchiveCachedImage) are decoded on worker threads as their
    // datastreams arrive, and the reading goes on meanwhile; each distinct
    // picture is still decoded once. Finish decodes the pictures no worker
    // has begun on the loading thread, beside the workers, waits for them,
    // gives every cache its picture and fails with kErrUnexpectedClass, as reading
    // a damaged picture at once does, when one could not be decoded. Left
    // without Finish (an exception on the way), it waits for the pictures
    // under way and gives none. Of nested scopes only the outermost does
    // this; a storing archive ignores them.
    class CPictureDecoding
    {
    public:
        explicit CPictureDecoding(CZoArchive& archive);
        ~CPictureDecoding();
        CPictureDecoding(const CPictureDecoding&) = delete;
        CPictureDecoding& operator=(const CPictureDecoding&) = delete;
        void Finish();

    private:
        CZoArchive& m_archive;
        bool m_outermost = false;
    };

private:
    struct CStoreTables;
    struct CLoadTables;
    struct CPictureQueue;
    struct SPictureJob;

    static constexpr std::size_t kDoublePointBytes = 20;
    static constexpr std::size_t kIntPointBytes = 8;
    bool HasDoublePoints() const { return m_version >= kZoFormatVersion; }

    void WriteRaw(const void* bytes, std::size_t count);
    void ReadRaw(void* bytes, std::size_t count);
    // Loading: the next count bytes in place when all of them have been read
    // ahead (and takes them), else null.
    const std::uint8_t* TakeReadAhead(std::size_t count);
    // Appends count bytes read from the stream to out, growing out only as
    // the bytes arrive, so a length that the stream cannot back costs little.
    void ReadAppend(std::vector<std::uint8_t>& out, std::size_t count);
    void WritePng(const wxImage& image);
    // Reads one framed PNG datastream and decodes it; png receives the bytes.
    wxImage ReadPng(PngData& png);
    // Reads one framed PNG datastream, checked as ReadPng checks it.
    PngData ReadPngData();
    // Decodes a datastream that ReadPngData framed; false when it is damaged.
    static bool DecodePng(const std::vector<std::uint8_t>& png, wxImage& image);
    // Loading with pictures decoded ahead: the cache slot of the picture
    // under the id, after its datastream has been read and handed to a
    // worker when the id is new (`made` true: the caller puts a cache into
    // the slot and gives SetPictureReceiver what hands it the picture).
    // `known` is set instead when the picture was read at once before.
    std::shared_ptr<void>& PictureCacheSlot(std::int32_t id, PngData& png, wxImage& known, bool& made);
    void SetPictureReceiver(std::int32_t id, std::function<void(const wxImage&)> receiver);
    // Waits for the picture decoded ahead under the id and gives it out.
    void TakeDecodedPicture(std::int32_t id);
    // Writes an image reference, with png as the datastream when given.
    void StoreImage(const wxImage& image, const PngData& png);
    // Reads the rest of an image reference whose id has been read.
    void ReadImage(std::int32_t id, wxImage& image, PngData& png);
    std::shared_ptr<void>& CachedImageSlot(const wxImage& image);

    std::unique_ptr<CStoreTables> m_store;
    std::unique_ptr<CLoadTables> m_load;
    // Set while pictures are decoded ahead (CPictureDecoding).
    std::unique_ptr<CPictureQueue> m_pictures;
    ObjectFactory m_factory;
    std::int32_t m_version = kZoFormatVersion;
    int m_depth = 0;
    // The bytes of the last ReadFieldBlock, kept for the next one.
    std::vector<std::uint8_t> m_fieldBlock;
};

template <class TCache>
void CZoArchive::ArchiveCachedImage(std::shared_ptr<TCache>& cache)
{
    if (IsStoring()) {
        wxImage image = cache ? cache->GetImage() : wxImage();
        PngData png = cache ? cache->GetPngData() : PngData();
        ArchivePicture(image, png);
        return;
    }
    if (!m_pictures) {
        wxImage image;
        PngData png;
        ArchivePicture(image, png);
        cache = image.IsOk() ? FindOrAddCachedImage<TCache>(image, png) : std::make_shared<TCache>();
        return;
    }
    std::int32_t id = 0;
    ArchiveInt(id);
    if (id == kNoPictureId) {
        cache = std::make_shared<TCache>();
        return;
    }
    PngData png;
    wxImage known;
    bool made = false;
    std::shared_ptr<void>& slot = PictureCacheSlot(id, png, known, made);
    if (known.IsOk()) {
        cache = FindOrAddCachedImage<TCache>(known, png);
        return;
    }
    if (made) {
        auto fresh = std::make_shared<TCache>(wxImage(), png);
        slot = fresh;
        SetPictureReceiver(id, [fresh](const wxImage& image) { fresh->SetDecodedPicture(image); });
    }
    cache = std::static_pointer_cast<TCache>(slot);
}

template <class TCache>
std::shared_ptr<TCache> CZoArchive::FindOrAddCachedImage(const wxImage& image, const PngData& png)
{
    std::shared_ptr<void>& slot = CachedImageSlot(image);
    if (!slot)
        slot = std::make_shared<TCache>(image, png);
    return std::static_pointer_cast<TCache>(slot);
}

// ---- Containers -------------------------------------------------------------

// Room for the entries of a map that can reserve, as far as a small map
// goes: a count read from a file is not believed further.
constexpr std::uint32_t kEntriesReservedAhead = 64;
// Entries read in one stream call.
constexpr std::uint32_t kEntriesPerBlock = 4096;

template <class TMap>
auto ReserveEntries(TMap& map, std::uint32_t count, int) -> decltype(map.reserve(0), void())
{
    map.reserve(map.size() + std::min(count, kEntriesReservedAhead));
}

template <class TMap>
void ReserveEntries(TMap&, std::uint32_t, long)
{
}

// Numeric property map (id -> int32) in ascending id order. Reading adds the
// entries to the map, a repeated id replacing the earlier value.
template <class TMap>
void ArchiveNumericMap(CZoArchive& ar, TMap& map)
{
    if (ar.IsStoring()) {
        ar.WriteCount(map.size());
        for (auto& entry : map) {
            std::int32_t id = entry.first;
            std::int32_t value = entry.second;
            ar.ArchiveInt(id);
            ar.ArchiveInt(value);
        }
        return;
    }
    const std::uint32_t count = ar.ReadCount(CZoArchive::kMaxContainerCount);
    ReserveEntries(map, count, 0);
    constexpr std::uint32_t kEntryBytes = 8;
    std::uint32_t left = count;
    while (left > 0) {
        const std::uint32_t step = std::min(left, kEntriesPerBlock);
        const std::uint8_t* bytes = ar.ReadFieldBlock(std::size_t(step) * kEntryBytes);
        for (std::uint32_t i = 0; i < step; ++i, bytes += kEntryBytes)
            map[CZoArchive::DecodeInt(bytes)] = CZoArchive::DecodeInt(bytes + 4);
        left -= step;
    }
}

// String property map (id -> byte block) in ascending id order.
template <class TMap>
void ArchiveStringMap(CZoArchive& ar, TMap& map)
{
    if (ar.IsStoring()) {
        ar.WriteCount(map.size());
        for (auto& entry : map) {
            std::int32_t id = entry.first;
            ar.ArchiveInt(id);
            ar.ArchiveBytes(entry.second);
        }
        return;
    }
    const std::uint32_t count = ar.ReadCount(CZoArchive::kMaxContainerCount);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::int32_t id = 0;
        ar.ArchiveInt(id);
        zolib::CByteBuffer block;
        ar.ArchiveBytes(block);
        map[id] = std::move(block);
    }
}

// Point lists hold their points by value. A count read from a file is
// only believed as far as the points arrive: room is made for at most
// kPointsPerBlock more points at a time, so a hostile count costs no more
// memory than the bytes that back it.
constexpr std::uint32_t kPointsPerBlock = 4096;

// Room for `more` points in a list that can reserve: exact when the whole
// list comes in one block, else growing at least twofold so that a long
// list costs few moves. Lists that cannot reserve just grow.
template <class TList>
auto ReservePoints(TList& list, std::size_t more, bool exact, int) -> decltype(list.reserve(0), void())
{
    const std::size_t wanted = list.size() + more;
    if (list.capacity() < wanted)
        list.reserve(exact ? wanted : std::max(wanted, 2 * list.capacity()));
}

template <class TList>
void ReservePoints(TList&, std::size_t, bool, long)
{
}

// A list read in several blocks may hold up to twice the room it needs.
template <class TList>
auto TrimPoints(TList& list, int) -> decltype(list.capacity(), list.shrink_to_fit(), void())
{
    if (list.capacity() > list.size() + list.size() / 8)
        list.shrink_to_fit();
}

template <class TList>
void TrimPoints(TList&, long)
{
}

// Reads count points of pointBytes each, a block of at most kPointsPerBlock
// at a time in one stream call; decodeOne fills a point from its bytes.
template <class TList, class TDecode>
void ReadPoints(CZoArchive& ar, TList& list, std::uint32_t count, std::size_t pointBytes, TDecode&& decodeOne)
{
    using TPoint = typename TList::value_type;
    std::uint32_t left = count;
    while (left > 0) {
        const std::uint32_t step = std::min(left, kPointsPerBlock);
        ReservePoints(list, step, count <= kPointsPerBlock, 0);
        const std::uint8_t* bytes = ar.ReadFieldBlock(step * pointBytes);
        for (std::uint32_t i = 0; i < step; ++i, bytes += pointBytes) {
            TPoint point;
            decodeOne(bytes, point);
            list.push_back(point);
        }
        left -= step;
    }
    if (count > kPointsPerBlock)
        TrimPoints(list, 0);
}

// Point list: a list of points with public x, y and flag. Points read are
// appended.
template <class TList>
void ArchiveListPoints(CZoArchive& ar, TList& list)
{
    if (ar.IsStoring()) {
        ar.WriteCount(list.size());
        for (auto& point : list)
            ar.ArchivePointFields(point.x, point.y, point.flag);
        return;
    }
    const std::uint32_t count = ar.ReadCount(CZoArchive::kMaxContainerCount);
    ReadPoints(ar, list, count, ar.GetPointFieldSize(), [&ar](const std::uint8_t* bytes, auto& point) {
        ar.DecodePointFields(bytes, point.x, point.y, point.flag);
    });
}

// Bezier point list: a list of Bezier points whose three points (in-handle,
// anchor, out-handle) are reached through ZoBezierPart(p, i) and whose kind
// is ZoBezierKind(p); both are found by argument lookup next to the point
// type. Only files of kZoFormatVersion carry this list, so the points are
// always in the double form. Points read are appended.
template <class TList>
void ArchiveBezierPoints(CZoArchive& ar, TList& list)
{
    using TPoint = typename TList::value_type;
    if (ar.IsStoring()) {
        ar.WriteCount(list.size());
        for (TPoint& bezier : list) {
            for (int part = 0; part < 3; ++part) {
                auto& point = ZoBezierPart(bezier, part);
                ar.ArchivePointFields(point.x, point.y, point.flag);
            }
            ar.ArchiveInt(ZoBezierKind(bezier));
        }
        return;
    }
    const std::uint32_t count = ar.ReadCount(CZoArchive::kMaxContainerCount);
    const std::size_t pointBytes = ar.GetPointFieldSize();
    ReadPoints(ar, list, count, 3 * pointBytes + 4, [&ar, pointBytes](const std::uint8_t* bytes, TPoint& bezier) {
        for (int part = 0; part < 3; ++part, bytes += pointBytes) {
            auto& point = ZoBezierPart(bezier, part);
            ar.DecodePointFields(bytes, point.x, point.y, point.flag);
        }
        ZoBezierKind(bezier) = CZoArchive::DecodeInt(bytes);
    });
}

// The storing side of the object lists: the count, then each reference.
template <class TContainer>
void ArchiveWriteObjects(CZoArchive& ar, const TContainer& list, std::uint32_t limit)
{
    ar.WriteCount(list.size(), limit);
    for (auto& element : list) {
        std::shared_ptr<CZoObj> object = element;
        ar.ArchiveObject(object);
    }
}

// Room made ahead in a list of objects being read: enough for the lists of
// a document in one step, little for a count that the file cannot back.
constexpr std::uint32_t kObjectsReservedAhead = 256;

// The list read in place of the container's contents: a vector is filled and
// moved in; other containers take the entries of a vector (a deque made
// only to be moved would cost its allocations for every list read).
template <class T>
void TakeLoadedObjects(std::vector<std::shared_ptr<T>>& list, std::vector<std::shared_ptr<T>>& loaded)
{
    list = std::move(loaded);
}

template <class T, class TContainer>
void TakeLoadedObjects(TContainer& list, std::vector<std::shared_ptr<T>>& loaded)
{
    list.assign(std::make_move_iterator(loaded.begin()), std::make_move_iterator(loaded.end()));
}

// Typed object list: a vector or deque of shared pointers to T (a CZoObj
// class). Every element read must be a T or derived from it; the container
// ends with exactly the file's entries, and keeps what it held when reading
// fails. Entries are collected as they are read, so a count the file cannot
// back allocates little ahead.
template <class T, class TContainer>
void ArchiveObjectList(CZoArchive& ar, TContainer& list)
{
    if (ar.IsStoring()) {
        ArchiveWriteObjects(ar, list, CZoArchive::kMaxObjectListCount);
        return;
    }
    const std::uint32_t count = ar.ReadCount(CZoArchive::kMaxObjectListCount);
    if (count == 0) {
        list.clear();
        return;
    }
    std::vector<std::shared_ptr<T>> loaded;
    loaded.reserve(std::min(count, kObjectsReservedAhead));
    for (std::uint32_t i = 0; i < count; ++i) {
        std::shared_ptr<CZoObj> object;
        ar.ArchiveObject(object);
        std::shared_ptr<T> element = zolib::ObjectPointerCast<T>(object);
        if (!element)
            CZoArchive::Fail(CZoArchive::kErrUnexpectedClass);
        loaded.push_back(std::move(element));
    }
    TakeLoadedObjects(list, loaded);
}

// Untyped object vector (the component container): no class check, the
// objects read are appended.
template <class TVector>
void ArchiveObjectVector(CZoArchive& ar, TVector& list)
{
    if (ar.IsStoring()) {
        ArchiveWriteObjects(ar, list, CZoArchive::kMaxContainerCount);
        return;
    }
    const std::uint32_t count = ar.ReadCount(CZoArchive::kMaxContainerCount);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::shared_ptr<CZoObj> object;
        ar.ArchiveObject(object);
        list.push_back(std::move(object));
    }
}

// Optional object: a typed list of zero or one entry. Reading keeps the first
// entry; further entries are read and dropped (the archive keeps them alive
// until the load ends, so later references to them stay valid).
template <class T>
void ArchiveOptionalObject(CZoArchive& ar, std::shared_ptr<T>& object)
{
    std::vector<std::shared_ptr<T>> list;
    if (ar.IsStoring()) {
        if (object)
            list.push_back(object);
        ArchiveObjectList<T>(ar, list);
        return;
    }
    ArchiveObjectList<T>(ar, list);
    object = list.empty() ? std::shared_ptr<T>() : list.front();
}
