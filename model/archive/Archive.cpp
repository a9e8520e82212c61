#include "model/archive/Archive.h"
#include "model/archive/ArchiveTables.h"
#include "model/archive/PlainPng.h"

#include "foundation/base/UsableCores.h"

#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Byte blocks up to this size are read straight into their buffer; longer
// ones grow step by step as the stream delivers them.
constexpr std::size_t kReadStep = 1u << 20;

// Loading reads the stream ahead in blocks of this size; longer reads past
// what is already there go straight to their place.
constexpr std::size_t kReadAheadBytes = 1u << 16;

bool FitsImageCaps(std::uint64_t width, std::uint64_t height)
{
    return width <= CZoArchive::kMaxImageSide && height <= CZoArchive::kMaxImageSide
           && width * height <= CZoArchive::kMaxImagePixels;
}

// Little-endian encoding whatever the host's byte order: a little-endian
// host copies the bytes as they are (the millions of points of a drawing
// make this the most frequent step of a load), any other host puts them in
// place byte by byte.
#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool kLittleEndianHost = true;
#else
constexpr bool kLittleEndianHost = false;
#endif

template <class TUnsigned> void PutLittleEndian(std::uint8_t* out, TUnsigned v)
{
    if (kLittleEndianHost) {
        std::memcpy(out, &v, sizeof v);
        return;
    }
    for (std::size_t i = 0; i < sizeof v; ++i)
        out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

template <class TUnsigned> TUnsigned GetLittleEndian(const std::uint8_t* in)
{
    TUnsigned v = 0;
    if (kLittleEndianHost) {
        std::memcpy(&v, in, sizeof v);
        return v;
    }
    for (std::size_t i = 0; i < sizeof v; ++i)
        v |= TUnsigned(in[i]) << (8 * i);
    return v;
}

void PutInt(std::uint8_t* out, std::int32_t value)
{
    PutLittleEndian(out, static_cast<std::uint32_t>(value));
}

std::int32_t GetInt(const std::uint8_t* in)
{
    return static_cast<std::int32_t>(GetLittleEndian<std::uint32_t>(in));
}

static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559, "documents hold IEEE 754 binary64");

void PutDouble(std::uint8_t* out, double value)
{
    std::uint64_t v = 0;
    std::memcpy(&v, &value, 8);
    PutLittleEndian(out, v);
}

double GetDouble(const std::uint8_t* in)
{
    const std::uint64_t v = GetLittleEndian<std::uint64_t>(in);
    double value;
    std::memcpy(&value, &v, 8);
    return value;
}

// A PNG chunk begins with its length and type; the header chunk's data is
// 13 bytes.
constexpr std::size_t kChunkHeadBytes = 8;
constexpr std::uint32_t kHeaderDataBytes = 13;

// Bytes collected as they are read, in blocks that never move and grow with
// what has arrived (so a length that the stream cannot back costs little),
// joined into one buffer of the exact size at the end. A buffer grown as the
// bytes arrive would be cleared, moved at each growth and copied to its size
// once more.
class CByteCollector
{
public:
    std::size_t Size() const { return m_total; }

    // Room for at most `wanted` more bytes: the place, and in `room` how many
    // fit there (at least one). Commit says how many were written.
    std::uint8_t* Room(std::size_t wanted, std::size_t& room)
    {
        if (m_blocks.empty() || m_blocks.back().used == m_blocks.back().size) {
            const std::size_t size = std::min(std::max(m_total, kFirstBlock), kReadStep);
            m_blocks.push_back(SBlock{std::unique_ptr<std::uint8_t[]>(new std::uint8_t[size]), size, 0});
        }
        SBlock& block = m_blocks.back();
        room = std::min(wanted, block.size - block.used);
        return block.bytes.get() + block.used;
    }

    void Commit(std::size_t count)
    {
        m_blocks.back().used += count;
        m_total += count;
    }

    void Append(const std::uint8_t* bytes, std::size_t count)
    {
        while (count > 0) {
            std::size_t room = 0;
            std::uint8_t* at = Room(count, room);
            std::memcpy(at, bytes, room);
            Commit(room);
            bytes += room;
            count -= room;
        }
    }

    std::vector<std::uint8_t> Join() const
    {
        std::vector<std::uint8_t> joined;
        joined.reserve(m_total);
        for (const SBlock& block : m_blocks)
            joined.insert(joined.end(), block.bytes.get(), block.bytes.get() + block.used);
        return joined;
    }

private:
    static constexpr std::size_t kFirstBlock = 1u << 16;

    struct SBlock
    {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::size_t size;
        std::size_t used;
    };
    std::vector<SBlock> m_blocks;
    std::size_t m_total = 0;
};

} // namespace

CZoArchive::CZoArchive(wxOutputStream& out)
    : m_store(new CStoreTables(out))
{
    std::int32_t version = kZoFormatVersion;
    ArchiveInt(version);
}

CZoArchive::CZoArchive(wxInputStream& in, OpenForLoading, ObjectFactory factory)
    : m_load(new CLoadTables(in))
    , m_factory(std::move(factory))
{
    ArchiveInt(m_version);
    if (m_version > kZoFormatVersion)
        Fail(kErrNewerVersion);
    // No program wrote a version of 0 or below: such a word is the start of
    // something else (a file of zeros, say), not a very old document.
    if (m_version < kOldestFormatVersion)
        Fail(kErrOutOfRange);
}

CZoArchive::~CZoArchive() = default;

void CZoArchive::Fail(failed_to_archive code)
{
    throw code;
}

void CZoArchive::CheckStream()
{
    const wxStreamBase* stream = IsStoring() ? static_cast<const wxStreamBase*>(&m_store->out)
                                             : static_cast<const wxStreamBase*>(&m_load->in);
    const wxStreamError error = stream->GetLastError();
    if (error != wxSTREAM_NO_ERROR && !(error == wxSTREAM_EOF && IsLoading() && m_load->endReached))
        Fail(kErrStream);
}

void CZoArchive::WriteRaw(const void* bytes, std::size_t count)
{
    m_store->out.Write(bytes, count);
    if (m_store->out.LastWrite() != count)
        Fail(kErrStream);
    CheckStream();
}

void CZoArchive::ReadRaw(void* bytes, std::size_t count)
{
    CLoadTables& load = *m_load;
    std::uint8_t* out = static_cast<std::uint8_t*>(bytes);
    const std::size_t buffered = std::min(count, load.end - load.next);
    if (buffered > 0) {
        std::memcpy(out, load.ahead.data() + load.next, buffered);
        load.next += buffered;
        out += buffered;
        count -= buffered;
    }
    if (count == 0)
        return;
    if (load.endReached)
        Fail(kErrStream);
    if (count >= kReadAheadBytes) {
        load.in.Read(out, count);
        if (load.in.LastRead() != count)
            Fail(kErrStream);
        CheckStream();
        return;
    }
    if (load.ahead.empty())
        load.ahead.resize(kReadAheadBytes);
    while (count > 0) {
        if (load.endReached)
            Fail(kErrStream);
        load.in.Read(load.ahead.data(), kReadAheadBytes);
        const std::size_t got = load.in.LastRead();
        load.next = 0;
        load.end = got;
        const wxStreamError error = load.in.GetLastError();
        if (error == wxSTREAM_EOF)
            load.endReached = true;
        else if (error != wxSTREAM_NO_ERROR || got == 0)
            Fail(kErrStream);
        const std::size_t taken = std::min(count, got);
        std::memcpy(out, load.ahead.data(), taken);
        load.next = taken;
        out += taken;
        count -= taken;
    }
}

void CZoArchive::ReadAppend(std::vector<std::uint8_t>& out, std::size_t count)
{
    while (count > 0) {
        const std::size_t step = std::min(count, kReadStep);
        const std::size_t at = out.size();
        out.resize(at + step);
        ReadRaw(out.data() + at, step);
        count -= step;
    }
}

std::uint32_t CZoArchive::ReadCount(std::uint32_t limit)
{
    std::int32_t raw = 0;
    ArchiveInt(raw);
    const std::uint32_t count = static_cast<std::uint32_t>(raw);
    if (count > limit)
        Fail(kErrOutOfRange);
    return count;
}

void CZoArchive::WriteCount(std::size_t count, std::uint32_t limit)
{
    if (count > limit)
        Fail(kErrOutOfRange);
    std::int32_t value = static_cast<std::int32_t>(count);
    ArchiveInt(value);
}

const std::uint8_t* CZoArchive::TakeReadAhead(std::size_t count)
{
    CLoadTables& load = *m_load;
    if (load.end - load.next < count)
        return nullptr;
    const std::uint8_t* bytes = load.ahead.data() + load.next;
    load.next += count;
    return bytes;
}

void CZoArchive::ArchiveInt(std::int32_t& value)
{
    std::uint8_t bytes[4];
    if (IsStoring()) {
        PutInt(bytes, value);
        WriteRaw(bytes, 4);
        return;
    }
    if (const std::uint8_t* ahead = TakeReadAhead(4)) {
        value = GetInt(ahead);
        return;
    }
    ReadRaw(bytes, 4);
    value = GetInt(bytes);
}

void CZoArchive::ArchiveDouble(double& value)
{
    std::uint8_t bytes[8];
    if (IsStoring()) {
        PutDouble(bytes, value);
        WriteRaw(bytes, 8);
        return;
    }
    if (const std::uint8_t* ahead = TakeReadAhead(8)) {
        value = GetDouble(ahead);
        return;
    }
    ReadRaw(bytes, 8);
    value = GetDouble(bytes);
}

void CZoArchive::ArchiveBool(bool& value)
{
    std::int32_t v = value ? 1 : 0;
    ArchiveInt(v);
    value = v != 0;
}

void CZoArchive::ArchiveBytes(zolib::CByteBuffer& buffer)
{
    if (IsStoring()) {
        std::int32_t length = buffer.GetLength();
        WriteCount(static_cast<std::size_t>(length));
        if (length > 0)
            WriteRaw(buffer.GetData(), static_cast<std::size_t>(length));
        return;
    }
    const std::uint32_t length = ReadCount(kMaxContainerCount);
    buffer.Clear();
    if (length == 0)
        return;
    if (length <= kReadStep) {
        buffer.Assign(nullptr, static_cast<int>(length));
        ReadRaw(buffer.GetData(), length);
        return;
    }
    std::vector<std::uint8_t> bytes;
    ReadAppend(bytes, length);
    buffer.Assign(bytes.data(), static_cast<int>(length));
}

void CZoArchive::ArchivePointFields(double& x, double& y, bool& flag)
{
    // Points make up most of a drawing's bytes: one stream call each.
    std::uint8_t bytes[kDoublePointBytes];
    if (IsStoring()) {
        PutDouble(bytes, x);
        PutDouble(bytes + 8, y);
        PutInt(bytes + 16, flag ? 1 : 0);
        WriteRaw(bytes, kDoublePointBytes);
        return;
    }
    ReadRaw(bytes, GetPointFieldSize());
    DecodePointFields(bytes, x, y, flag);
}

void CZoArchive::DecodePointFields(const std::uint8_t* bytes, double& x, double& y, bool& flag) const
{
    if (HasDoublePoints()) {
        x = GetDouble(bytes);
        y = GetDouble(bytes + 8);
        flag = GetInt(bytes + 16) != 0;
        return;
    }
    x = GetInt(bytes);
    y = GetInt(bytes + 4);
    flag = false;
}

const std::uint8_t* CZoArchive::ReadFieldBlock(std::size_t count)
{
    if (const std::uint8_t* ahead = TakeReadAhead(count))
        return ahead;
    if (m_fieldBlock.size() < count)
        m_fieldBlock.resize(count);
    ReadRaw(m_fieldBlock.data(), count);
    return m_fieldBlock.data();
}

std::int32_t CZoArchive::DecodeInt(const std::uint8_t* bytes)
{
    return GetInt(bytes);
}

// ---- Images -------------------------------------------------------------------

void CZoArchive::ArchiveImage(wxImage& image)
{
    if (IsStoring()) {
        StoreImage(image, nullptr);
        return;
    }
    std::int32_t id = 0;
    ArchiveInt(id);
    PngData png;
    ReadImage(id, image, png);
}

void CZoArchive::StoreImage(const wxImage& image, const PngData& png)
{
    if (!image.IsOk())
        Fail(kErrUnexpectedClass);
    if (!FitsImageCaps(image.GetWidth(), image.GetHeight()))
        Fail(kErrOutOfRange);
    const void* key = image.GetRefData();
    auto found = m_store->ids.find(key);
    std::int32_t id = 0;
    if (found != m_store->ids.end()) {
        id = found->second.id;
        ArchiveInt(id);
        return;
    }
    id = m_store->NextId();
    m_store->ids.emplace(key, CStoreTables::SEntry{id, false});
    m_store->images.push_back(image);
    ArchiveInt(id);
    if (png && !png->empty())
        WriteRaw(png->data(), png->size());
    else
        WritePng(image);
}

void CZoArchive::ArchivePicture(wxImage& image)
{
    PngData png;
    ArchivePicture(image, png);
}

void CZoArchive::ArchivePicture(wxImage& image, PngData& png)
{
    if (IsStoring()) {
        if (image.IsOk()) {
            StoreImage(image, png);
            return;
        }
        std::int32_t none = kNoPictureId;
        ArchiveInt(none);
        return;
    }
    std::int32_t id = 0;
    ArchiveInt(id);
    if (id == kNoPictureId) {
        image = wxImage();
        png.reset();
        return;
    }
    ReadImage(id, image, png);
}

void CZoArchive::ReadImage(std::int32_t id, wxImage& image, PngData& png)
{
    if (const CLoadTables::SEntry* found = m_load->Find(id)) {
        if (found->pending)
            TakeDecodedPicture(id);
        // An id that names an object where a picture is expected is wrong.
        if (!found->image.IsOk())
            Fail(kErrUnexpectedClass);
        image = found->image;
        png = found->png;
        return;
    }
    wxImage decoded = ReadPng(png);
    CLoadTables::SEntry& entry = m_load->Add(id);
    entry.image = decoded;
    entry.png = png;
    image = decoded;
}

void CZoArchive::WritePng(const wxImage& image)
{
    wxImage copy = image; // the handler takes a non-const image; this shares the data
    wxPNGHandler handler;
    if (!handler.SaveFile(&copy, m_store->out, false)) {
        CheckStream();
        Fail(kErrUnexpectedClass);
    }
    CheckStream();
}

// The PNG datastream is framed here, chunk by chunk up to IEND, before the
// decoder sees it: the next field then starts exactly after the picture
// whatever the decoder makes of it, and the header's size is checked before
// any pixel memory is asked for.
wxImage CZoArchive::ReadPng(PngData& data)
{
    PngData bytes = ReadPngData();
    wxImage image;
    if (!DecodePng(*bytes, image))
        Fail(kErrUnexpectedClass);
    data = std::move(bytes);
    return image;
}

bool CZoArchive::DecodePng(const std::vector<std::uint8_t>& png, wxImage& image)
{
    // The pictures this program writes are decoded by the quick decoder;
    // every other datastream, and every damaged one, by the PNG handler.
    if (zolib::DecodePlainPng(png.data(), png.size(), kMaxImageSide, kMaxImagePixels, image))
        return true;
    wxMemoryInputStream source(png.data(), png.size());
    wxLogNull quiet; // a damaged picture is reported by the failure alone
    wxPNGHandler handler;
    return handler.LoadFile(&image, source, false) && image.IsOk();
}

CZoArchive::PngData CZoArchive::ReadPngData()
{
    CByteCollector collected;
    const auto readInto = [this, &collected](std::size_t count) {
        while (count > 0) {
            std::size_t room = 0;
            std::uint8_t* at = collected.Room(count, room);
            ReadRaw(at, room);
            collected.Commit(room);
            count -= room;
        }
    };
    std::uint8_t signature[sizeof zolib::kPngSignature];
    ReadRaw(signature, sizeof signature);
    if (std::memcmp(signature, zolib::kPngSignature, sizeof zolib::kPngSignature) != 0)
        Fail(kErrUnexpectedClass);
    collected.Append(signature, sizeof signature);
    bool first = true;
    for (;;) {
        std::uint8_t head[kChunkHeadBytes];
        ReadRaw(head, sizeof head);
        const std::uint32_t length = zolib::PngWord(head);
        const std::uint8_t* type = head + 4;
        if (length > 0x7FFFFFFFu)
            Fail(kErrUnexpectedClass);
        if (collected.Size() + sizeof head + std::uint64_t(length) + 4 > kMaxContainerCount)
            Fail(kErrOutOfRange);
        const bool isHeader = std::memcmp(type, "IHDR", 4) == 0;
        const bool isEnd = std::memcmp(type, "IEND", 4) == 0;
        if (first != isHeader || (isHeader && length != kHeaderDataBytes))
            Fail(kErrUnexpectedClass);
        collected.Append(head, sizeof head);
        if (isHeader) {
            std::uint8_t header[kHeaderDataBytes + 4]; // data and CRC
            ReadRaw(header, sizeof header);
            const std::uint32_t width = zolib::PngWord(header);
            const std::uint32_t height = zolib::PngWord(header + 4);
            if (width == 0 || height == 0)
                Fail(kErrUnexpectedClass);
            if (!FitsImageCaps(width, height))
                Fail(kErrOutOfRange);
            collected.Append(header, sizeof header);
        } else {
            readInto(std::size_t(length) + 4); // data and CRC
        }
        first = false;
        if (isEnd)
            break;
    }
    return std::make_shared<const std::vector<std::uint8_t>>(collected.Join());
}

// ---- Pictures decoded ahead -------------------------------------------------------

// One picture to decode. A worker writes `decoded` and `ok` before it sets
// `done` under the queue's lock; the loading thread reads them only after
// seeing `done`, and no other thread ever holds a copy of the picture (its
// reference count is not safe across threads).
struct CZoArchive::SPictureJob
{
    std::int32_t id = 0;
    PngData png;
    wxImage decoded;
    bool ok = false;
    bool claimed = false;
    bool done = false;
    // Loading thread only.
    std::function<void(const wxImage&)> receiver;
};

struct CZoArchive::CPictureQueue
{
    // Workers leave the loading thread its core; a few suffice for the
    // pictures of a document.
    static constexpr unsigned kMostWorkers = 4;
    static constexpr unsigned kCoresForTheReader = 1;

    ~CPictureQueue() { Close(true); }

    // Gives the entry its decoded picture and the picture to its cache;
    // fails for a picture that could not be decoded.
    static void GiveOut(CLoadTables::SEntry& entry)
    {
        const std::shared_ptr<SPictureJob> job = std::move(entry.pending);
        if (!job->ok)
            Fail(kErrUnexpectedClass);
        entry.image = job->decoded;
        if (job->receiver)
            job->receiver(entry.image);
    }

    void Add(const std::shared_ptr<SPictureJob>& job)
    {
        jobs.push_back(job);
        std::lock_guard<std::mutex> lock(mutex);
        waiting.push_back(job);
        if (idle == 0 && workers.size() < zowx::SpareWorkers(kMostWorkers, kCoresForTheReader, kMostWorkers))
            workers.emplace_back([this] { Run(); });
        else
            changed.notify_one();
    }

    // Decodes the job here when no worker has taken it yet, else waits for it.
    void Wait(SPictureJob& job)
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!job.claimed) {
            job.claimed = true;
            waiting.erase(std::find_if(waiting.begin(), waiting.end(),
                                       [&](const std::shared_ptr<SPictureJob>& each) { return each.get() == &job; }));
            lock.unlock();
            job.ok = DecodePng(*job.png, job.decoded);
            lock.lock();
            job.done = true;
            return;
        }
        changed.wait(lock, [&] { return job.done; });
    }

    // Lets the workers finish (or, dropping, drop what none has begun) and
    // joins them.
    void Close(bool dropping)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            closing = true;
            if (dropping)
                waiting.clear();
        }
        changed.notify_all();
        for (std::thread& worker : workers)
            worker.join();
        workers.clear();
    }

    void Run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            ++idle;
            changed.wait(lock, [&] { return !waiting.empty() || closing; });
            --idle;
            if (waiting.empty())
                return;
            DecodeFirstWaiting(lock);
        }
    }

    // The loading thread, done reading, decodes beside the workers the
    // pictures none of them has begun, instead of waiting for them.
    void DecodeWhatIsWaiting()
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!waiting.empty())
            DecodeFirstWaiting(lock);
    }

    // Takes the first job waiting and decodes it outside the lock.
    void DecodeFirstWaiting(std::unique_lock<std::mutex>& lock)
    {
        const std::shared_ptr<SPictureJob> job = waiting.front();
        waiting.pop_front();
        job->claimed = true;
        lock.unlock();
        job->ok = DecodePng(*job->png, job->decoded);
        lock.lock();
        job->done = true;
        changed.notify_all();
    }

    // Every job in the order read (loading thread only).
    std::vector<std::shared_ptr<SPictureJob>> jobs;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::shared_ptr<SPictureJob>> waiting;
    std::vector<std::thread> workers;
    unsigned idle = 0;
    bool closing = false;
};

CZoArchive::CPictureDecoding::CPictureDecoding(CZoArchive& archive) : m_archive(archive)
{
    if (archive.IsLoading() && !archive.m_pictures) {
        archive.m_pictures = std::make_unique<CPictureQueue>();
        m_outermost = true;
    }
}

CZoArchive::CPictureDecoding::~CPictureDecoding()
{
    if (m_outermost)
        m_archive.m_pictures.reset();
}

void CZoArchive::CPictureDecoding::Finish()
{
    if (!m_outermost || !m_archive.m_pictures)
        return;
    m_archive.m_pictures->DecodeWhatIsWaiting();
    m_archive.m_pictures->Close(false);
    // Given out in the order read; the queue goes first, so that a failure
    // leaves no scope behind.
    std::unique_ptr<CPictureQueue> queue = std::move(m_archive.m_pictures);
    for (const std::shared_ptr<SPictureJob>& job : queue->jobs) {
        CLoadTables::SEntry* entry = m_archive.m_load->Find(job->id);
        if (entry && entry->pending == job) // else given out already
            CPictureQueue::GiveOut(*entry);
    }
}


std::shared_ptr<void>& CZoArchive::PictureCacheSlot(std::int32_t id, PngData& png, wxImage& known, bool& made)
{
    made = false;
    if (CLoadTables::SEntry* found = m_load->Find(id)) {
        // An id that names an object where a picture is expected is wrong.
        if (found->object)
            Fail(kErrUnexpectedClass);
        png = found->png;
        // A picture read at once before has no cache here yet.
        if (!found->pending && !found->cache) {
            if (!found->image.IsOk())
                Fail(kErrUnexpectedClass);
            known = found->image;
        }
        return found->cache;
    }
    png = ReadPngData();
    CLoadTables::SEntry& entry = m_load->Add(id);
    entry.png = png;
    entry.pending = std::make_shared<SPictureJob>();
    entry.pending->id = id;
    entry.pending->png = png;
    m_pictures->Add(entry.pending);
    made = true;
    return entry.cache;
}

void CZoArchive::SetPictureReceiver(std::int32_t id, std::function<void(const wxImage&)> receiver)
{
    if (CLoadTables::SEntry* entry = m_load->Find(id); entry && entry->pending)
        entry->pending->receiver = std::move(receiver);
}

void CZoArchive::TakeDecodedPicture(std::int32_t id)
{
    CLoadTables::SEntry* entry = m_load->Find(id);
    if (!entry || !entry->pending || !m_pictures)
        return;
    m_pictures->Wait(*entry->pending);
    CPictureQueue::GiveOut(*entry);
}

std::shared_ptr<void>& CZoArchive::CachedImageSlot(const wxImage& image)
{
    if (!IsLoading() || !image.IsOk())
        Fail(kErrUnexpectedClass);
    return m_load->caches[image.GetRefData()];
}
