#include "model/clipboard/ZoClipboard.h"

#include "foundation/base/UiStrings.h"
#include "model/core/ZoInterfaces.h"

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
        wxBitmap bitmap;
        if (!DecodePastedPicture(buf, len, m_type, bitmap)) {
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
