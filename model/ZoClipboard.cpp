#include "model/ZoClipboard.h"

#include "foundation/UiStrings.h"
#include "model/ZoInterfaces.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>

// ---- Run identifier and token ------------------------------------------------

namespace {

// The token is a random value rather than the holder's address, so that it
// says nothing about this process's memory and cannot be guessed from it.
std::uint32_t MakeToken()
{
    std::uint32_t token = 0;
    try {
        std::random_device device;
        token = device();
    } catch (...) {
    }
    if (token == 0) {
        // Without a random device the clock and this run's addresses still
        // make a value that another process is unlikely to meet.
        const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::seed_seq seed{std::uint32_t(now), std::uint32_t(now >> 32), std::uint32_t(wxGetProcessId()),
                           std::uint32_t(reinterpret_cast<std::uintptr_t>(&token))};
        std::mt19937 generator(seed);
        while (token == 0)
            token = generator();
    }
    return token;
}

std::uint32_t GetClipboardToken()
{
    static const std::uint32_t token = MakeToken();
    return token;
}

wxString MakeInstanceGuid()
{
    try {
        std::random_device device;
        unsigned char b[16];
        for (int i = 0; i < 16; i += 4) {
            const std::uint32_t word = device();
            std::memcpy(b + i, &word, 4);
        }
        b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4: random
        b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // the standard variant
        // The 8-4-4-4-12 grouping of the hexadecimal digits, in braces.
        static const char digits[] = "0123456789ABCDEF";
        wxString guid = "{";
        for (int i = 0; i < 16; ++i) {
            if (i == 4 || i == 6 || i == 8 || i == 10)
                guid += '-';
            guid += digits[b[i] >> 4];
            guid += digits[b[i] & 0x0F];
        }
        return guid + "}";
    } catch (...) {
        return UiStrings::kMsgErrorOccurred;
    }
}

// The copies of the last data object whose data was rendered, shared by
// every kind.
CZoDataObject_Common::ObjectListPtr& GetHolder()
{
    static CZoDataObject_Common::ObjectListPtr holder;
    return holder;
}

const size_t kTokenSize = sizeof(std::uint32_t);

} // namespace

const wxString& GetInstanceGuid()
{
    static const wxString guid = MakeInstanceGuid();
    return guid;
}

// ---- Data objects ------------------------------------------------------------

CZoDataObject_Common::CZoDataObject_Common(const ObjectList& objects) : m_objects(std::make_shared<ObjectList>())
{
    // An object that cannot be copied is left out rather than kept as an
    // empty entry: the paste commands take every entry as an object.
    for (const CZoObjTypes::CZoObjPtr& object : objects) {
        const auto* copier = dynamic_cast<const IZoCreateCopy*>(object.get());
        if (CZoObjTypes::CZoObjPtr copy = copier ? copier->CreateCopy() : nullptr)
            m_objects->push_back(copy);
    }
    for (const CZoObjTypes::CZoObjPtr& copy : *m_objects)
        copy->DetachResources();
}

CZoDataObject_Common::~CZoDataObject_Common() = default;

wxDataFormat CZoDataObject_Common::GetPreferredFormat(Direction) const
{
    return GetKindFormat();
}

size_t CZoDataObject_Common::GetFormatCount(Direction) const
{
    return 1;
}

void CZoDataObject_Common::GetAllFormats(wxDataFormat* formats, Direction) const
{
    formats[0] = GetKindFormat();
}

size_t CZoDataObject_Common::GetDataSize(const wxDataFormat& format) const
{
    return format == GetKindFormat() ? kTokenSize : 0;
}

bool CZoDataObject_Common::GetDataHere(const wxDataFormat& format, void* buf) const
{
    if (!buf || format != GetKindFormat())
        return false;
    GetHolder() = m_objects;
    const std::uint32_t token = GetClipboardToken();
    std::memcpy(buf, &token, kTokenSize);
    return true;
}

bool CZoDataObject_Common::SetData(const wxDataFormat& format, size_t len, const void* buf)
{
    if (format != GetKindFormat())
        return false;
    m_objects.reset();
    if (len < kTokenSize || !buf)
        return false;
    std::uint32_t token = 0;
    std::memcpy(&token, buf, kTokenSize);
    if (token != GetClipboardToken())
        return false;
    m_objects = GetHolder();
    return true;
}

const wxString& CZoDataObject_Common::GetFormatName() const
{
    wxString& name = GetNameBuffer();
    if (name.empty())
        name = wxString::Format("%s[%s]", GetKindLiteral(), GetInstanceGuid());
    return name;
}

void CZoDataObject_Common::TakeFromClipboard(wxClipboard& clipboard)
{
    if (!clipboard.GetData(*this))
        m_objects.reset();
}

bool CZoDataObject_Common::HasObjects() const
{
    return m_objects && !m_objects->empty();
}

CZoDataObject_Common::ObjectListPtr CZoDataObject_Common::TakeObjects()
{
    ObjectListPtr objects;
    objects.swap(m_objects);
    return objects;
}

wxString& CZoDataObject_Library::GetNameBuffer() const
{
    static wxString name;
    return name;
}

wxString& CZoDataObject_Page::GetNameBuffer() const
{
    static wxString name;
    return name;
}

wxString& CZoDataObject_Item::GetNameBuffer() const
{
    static wxString name;
    return name;
}

wxString& CZoDataObject_Effect::GetNameBuffer() const
{
    static wxString name;
    return name;
}

void RegisterClipboardFormats()
{
    // Constructing each kind makes its name buffer exist; the names are
    // built on first use.
    const CZoDataObject_Common::ObjectList none;
    CZoDataObject_Library(none).GetNameBuffer();
    CZoDataObject_Page(none).GetNameBuffer();
    CZoDataObject_Item(none).GetNameBuffer();
    CZoDataObject_Effect(none).GetNameBuffer();
}

// ---- Fetching from the clipboard ------------------------------------------

namespace zowx {

namespace {

// A pasted picture larger than this is refused before it is decoded (the
// cap of pasted PNG pictures, about 768 MB as RGBA).
const std::uint64_t kMaxPastedPixels = std::uint64_t(1) << 28;

std::uint32_t ReadLittle(const unsigned char* p, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

std::uint32_t ReadBig16(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 8) | p[1];
}

bool IsAcceptableSize(std::uint64_t width, std::uint64_t height)
{
    return width > 0 && height > 0 && width * height <= kMaxPastedPixels;
}

// The picture size from a BMP file header, checked against the cap.
bool IsAcceptableBmp(const unsigned char* data, size_t len)
{
    if (len < 26 || data[0] != 'B' || data[1] != 'M')
        return false;
    const std::uint32_t headerSize = ReadLittle(data + 14, 4);
    if (headerSize == 12)  // the old OS/2 header: 16-bit sizes
        return IsAcceptableSize(ReadLittle(data + 18, 2), ReadLittle(data + 20, 2));
    const auto width = static_cast<std::int32_t>(ReadLittle(data + 18, 4));
    const auto height = static_cast<std::int32_t>(ReadLittle(data + 22, 4));
    // A negative height is a picture stored top row first.
    const std::int64_t rows = height < 0 ? -std::int64_t(height) : std::int64_t(height);
    return width > 0 && IsAcceptableSize(std::uint64_t(width), std::uint64_t(rows));
}

bool IsJpegFrameMarker(unsigned char marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The picture size from the first frame header of a JPEG stream, checked
// against the cap.
bool IsAcceptableJpeg(const unsigned char* data, size_t len)
{
    if (len < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    size_t pos = 2;
    while (pos < len) {
        if (data[pos] != 0xFF)
            return false;
        while (pos < len && data[pos] == 0xFF)
            ++pos;
        if (pos >= len)
            return false;
        const unsigned char marker = data[pos++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;  // markers without a segment
        if (marker == 0xD9 || marker == 0xDA || len - pos < 2)
            return false;  // the data begins or ends before any frame header
        const size_t segment = ReadBig16(data + pos);
        if (segment < 2 || segment > len - pos)
            return false;
        if (IsJpegFrameMarker(marker))
            return segment >= 7 && IsAcceptableSize(ReadBig16(data + pos + 5), ReadBig16(data + pos + 3));
        pos += segment;
    }
    return false;
}

void ReportPasteFailure()
{
    ShowMessage(UiStrings::kMsgPasteImageFailed, wxOK | wxICON_ERROR);
}

// Receives a BMP or JPEG picture for a bitmap data object, which keeps its
// previous bitmap unless the picture decodes.
class CEncodedPictureReceiver : public wxDataObjectSimple
{
public:
    CEncodedPictureReceiver(const wxDataFormat& format, wxBitmapType type, CBitmapDataObject& target)
        : wxDataObjectSimple(format), m_type(type), m_target(target) {}

    using wxDataObjectSimple::SetData;
    bool SetData(size_t len, const void* buf) override
    {
        wxBusyCursor busy;
        const auto* bytes = static_cast<const unsigned char*>(buf);
        const bool acceptable = bytes && (m_type == wxBITMAP_TYPE_BMP ? IsAcceptableBmp(bytes, len)
                                                                      : IsAcceptableJpeg(bytes, len));
        wxImage image;
        if (acceptable) {
            wxLogNull quiet;  // the message below says what went wrong
            wxMemoryInputStream in(bytes, len);
            image.LoadFile(in, m_type);
        }
        wxBitmap bitmap;
        if (image.IsOk())
            bitmap = wxBitmap(image);
        if (!bitmap.IsOk()) {
            ReportPasteFailure();
            return false;
        }
        m_target.SetBitmap(bitmap);
        m_taken = true;
        return true;
    }
    bool IsTaken() const { return m_taken; }

private:
    wxBitmapType m_type;
    CBitmapDataObject& m_target;
    bool m_taken = false;
};

} // namespace

bool FetchClipboardData(wxClipboard& clipboard, wxDataObject& object)
{
    return clipboard.GetData(object);
}

bool FetchClipboardData(wxClipboard& clipboard, CZoDataObject_Common& object)
{
    object.TakeFromClipboard(clipboard);
    return object.HasObjects();
}

bool FetchClipboardData(wxClipboard& clipboard, CBitmapDataObject& object)
{
    if (clipboard.IsSupported(wxDF_BITMAP)) {
        // The data object keeps its bitmap when the picture does not decode;
        // a new bitmap is what says that the paste worked.
        const wxBitmap before = object.GetBitmap();
        if (!clipboard.GetData(object)) {
            ReportPasteFailure();  // offered, but no bytes came
            return false;
        }
        const wxBitmap after = object.GetBitmap();
        return after.IsOk() && !after.IsSameAs(before);
    }
    static const struct { const char* mime; wxBitmapType type; } kOthers[] = {
        {"image/bmp", wxBITMAP_TYPE_BMP},
        {"image/jpeg", wxBITMAP_TYPE_JPEG},
    };
    for (const auto& other : kOthers) {
        const wxDataFormat format(other.mime);
        if (!clipboard.IsSupported(format))
            continue;
        CEncodedPictureReceiver receiver(format, other.type, object);
        if (clipboard.GetData(receiver))
            return receiver.IsTaken();
        ReportPasteFailure();
        return false;
    }
    return false;
}

} // namespace zowx
