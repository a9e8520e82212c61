// The byte forms of the content digests of primitives, fed into SHA-256:
// little-endian integers, floats rounded from doubles, UTF-16 texts without
// length or terminator, colours packed with red in the low byte.
#pragma once

#include "engine/FillStyle.h"
#include "foundation/base/Digest.h"

#include <wx/image.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

namespace NImageBuilder {

class CDigestWriter
{
public:
    explicit CDigestWriter(SSha256Context& context) : m_context(context) {}

    void Int(std::int32_t value);
    void Short(std::uint16_t value);
    void Byte(bool value);
    void Float(double value);
    void Double(double value);
    // UTF-16 code units, little-endian.
    void Text(const wxString& text);
    void Colour(const CColour& colour);

    // Floats gathered into one run and fed together when full or flushed;
    // the bytes are those of one Float call per value.
    class CFloatRun
    {
    public:
        void Add(double value, CDigestWriter& writer);
        void Flush(CDigestWriter& writer);

    private:
        static const size_t kBytes = 64;
        unsigned char m_bytes[kBytes];
        size_t m_used = 0;
    };

private:
    void Bytes(const void* bytes, size_t count);

    SSha256Context& m_context;
};

// The SHA-256 of a picture's size and pixels (alpha 255 without an alpha
// channel); empty for a picture without pixels.
std::shared_ptr<wxString> ComputeImageDigest(const wxImage& image);

} // namespace NImageBuilder
