/*
 * Turns typed values into fixed byte sequences and streams them into a SHA-256 context owned by
 * the caller. Every typed write ends in Bytes, the one place that updates the hash, so the order
 * of calls is part of the digest. The context must be initialised before the first write and
 * finalised after the last, as ComputeImageDigest does. The export context's maps then remember
 * picture digests and number library objects.
 */
#include "engine/DigestWriter.h"

#include "engine/ExportContext.h"

#include <cstring>

namespace NImageBuilder {

namespace {

// Shifts instead of copying memory, so the result does not depend on the host's byte order: 0x0102
// in two bytes gives 02 01.
void LittleEndian(std::uint64_t value, int bytes, unsigned char* out)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

// A double rounded to float, little-endian.
void FloatBytes(double value, unsigned char* out)
{
    const float f = static_cast<float>(value);
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    LittleEndian(bits, 4, out);
}

} // namespace

void CDigestWriter::Bytes(const void* bytes, size_t count)
{
    Sha256Update(m_context, bytes, count);
}

void CDigestWriter::Int(std::int32_t value)
{
    unsigned char out[4];
    LittleEndian(static_cast<std::uint32_t>(value), 4, out);
    Bytes(out, 4);
}

void CDigestWriter::Short(std::uint16_t value)
{
    unsigned char out[2];
    LittleEndian(value, 2, out);
    Bytes(out, 2);
}

void CDigestWriter::Byte(bool value)
{
    const unsigned char out = value ? 1 : 0;
    Bytes(&out, 1);
}

void CDigestWriter::Float(double value)
{
    unsigned char out[4];
    FloatBytes(value, out);
    Bytes(out, 4);
}

// A full run is fed only when the next value arrives, after 16 floats, so the owner must call
// Flush after the last Add and before writing anything else that has to follow these floats.
void CDigestWriter::CFloatRun::Add(double value, CDigestWriter& writer)
{
    if (m_used == kBytes)
        Flush(writer);
    FloatBytes(value, m_bytes + m_used);
    m_used += 4;
}

void CDigestWriter::CFloatRun::Flush(CDigestWriter& writer)
{
    writer.Bytes(m_bytes, m_used);
    m_used = 0;
}

void CDigestWriter::Double(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    unsigned char out[8];
    LittleEndian(bits, 8, out);
    Bytes(out, 8);
}

void CDigestWriter::Text(const wxString& text)
{
    for (wxUniChar c : text) {
        const std::uint32_t code = c.GetValue();
        // Code points beyond 16 bits become a surrogate pair: 0x1F600 less 0x10000 is 0xF600,
        // which gives 0xD83D and then 0xDE00.
        if (code >= 0x10000) {
            Short(static_cast<std::uint16_t>(0xD800 + ((code - 0x10000) >> 10)));
            Short(static_cast<std::uint16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            Short(static_cast<std::uint16_t>(code));
        }
    }
}

void CDigestWriter::Colour(const CColour& colour)
{
    Int(static_cast<std::int32_t>(colour.Pack()));
}

std::shared_ptr<wxString> ComputeImageDigest(const wxImage& image)
{
    if (!image.IsOk() || image.GetWidth() * image.GetHeight() == 0)
        return nullptr;
    SSha256Context context;
    Sha256Init(context);
    CDigestWriter writer(context);
    // The size goes in first, so a 2x3 and a 3x2 picture with the same pixel sequence get
    // different digests.
    writer.Int(image.GetWidth());
    writer.Int(image.GetHeight());
    const bool alpha = image.HasAlpha();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            writer.Colour(CColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y),
                                  alpha ? image.GetAlpha(x, y) : 255));
    Sha256Final(context);
    return std::make_shared<wxString>(Sha256ToHexString(context));
}

// ---- The export context ---------------------------------------------------------------

std::shared_ptr<wxString> CExportContext::FindCachedObject(const wxImage& image) const
{
    const auto it = m_imageDigests.find(image);
    return it == m_imageDigests.end() ? nullptr : it->second;
}

void CExportContext::CacheImageDigest(const wxImage& image, const std::shared_ptr<wxString>& digest)
{
    // Caching an image that is already present replaces its digest and leaves the stored key image
    // in place.
    m_imageDigests[image] = digest;
}

int CExportContext::GetLibraryObjectId(const CZoObjTypes::CZoObjPtr& object)
{
    const auto it = m_libraryIds.find(object);
    if (it != m_libraryIds.end())
        return it->second;
    // Nothing is ever erased from this map, so its size plus one is an unused number; the first
    // object gets 1.
    const int id = static_cast<int>(m_libraryIds.size()) + 1;
    m_libraryIds.emplace(object, id);
    return id;
}

} // namespace NImageBuilder
