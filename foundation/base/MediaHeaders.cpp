#include "foundation/base/MediaHeaders.h"

#include <cstring>

namespace zowx
{

namespace
{

constexpr std::size_t kId3HeaderBytes = 10;
constexpr std::uint8_t kId3FooterFlag = 0x10;
constexpr std::uint8_t kId3HighestVersion = 4;
constexpr std::size_t kWavHeaderBytes = 12;
constexpr std::size_t kFlvHeaderBytes = 9;
constexpr std::uint8_t kFlvVersion = 1;

bool Starts(const std::uint8_t* bytes, std::size_t count, std::size_t at, const char* text)
{
    const std::size_t n = std::strlen(text);
    return at <= count && n <= count - at && std::memcmp(bytes + at, text, n) == 0;
}

// An MPEG audio frame header: the sync, and no reserved version, layer,
// bit rate or sample rate.
bool IsMpegFrameHeader(const std::uint8_t* p)
{
    const int version = (p[1] >> 3) & 3, layer = (p[1] >> 1) & 3;
    const int bitRate = p[2] >> 4, sampleRate = (p[2] >> 2) & 3;
    return p[0] == 0xFF && (p[1] & 0xE0) == 0xE0 && version != 1 && layer != 0 && bitRate != 0 && bitRate != 15 &&
           sampleRate != 3;
}

// The size of an ID3v2 tag with its header (and footer); 0 for a header
// that is not one.
std::size_t Id3TagBytes(const std::uint8_t* bytes, std::size_t count)
{
    if (!Starts(bytes, count, 0, "ID3") || count < kId3HeaderBytes || bytes[3] < 2 || bytes[3] > kId3HighestVersion ||
        bytes[4] == 0xFF)
        return 0;
    std::size_t size = 0;
    for (int i = 6; i < 10; ++i) {
        if (bytes[i] & 0x80)
            return 0;  // sizes are seven bits a byte
        size = (size << 7) | bytes[i];
    }
    return kId3HeaderBytes + size + ((bytes[5] & kId3FooterFlag) ? kId3HeaderBytes : 0);
}

bool IsMp3Header(const std::uint8_t* bytes, std::size_t count)
{
    std::size_t at = 0;
    if (Starts(bytes, count, 0, "ID3")) {
        at = Id3TagBytes(bytes, count);
        if (at == 0)
            return false;
        if (at >= count)
            return true;  // the frames begin past what was read; the tag is sound
    }
    // Some files carry a few bytes before the first frame; search the head.
    for (; at + 4 <= count; ++at)
        if (IsMpegFrameHeader(bytes + at))
            return true;
    return false;
}

}  // namespace

bool IsMediaHeader(EMediaKind kind, const std::uint8_t* bytes, std::size_t count)
{
    if (!bytes)
        return false;
    switch (kind) {
    case EMediaKind::kMp3:
        return IsMp3Header(bytes, count);
    case EMediaKind::kWav:
        return count >= kWavHeaderBytes && Starts(bytes, count, 0, "RIFF") && Starts(bytes, count, 8, "WAVE");
    case EMediaKind::kFlv: {
        if (count < kFlvHeaderBytes || !Starts(bytes, count, 0, "FLV") || bytes[3] != kFlvVersion)
            return false;
        const std::uint32_t dataOffset = (std::uint32_t{bytes[5]} << 24) | (std::uint32_t{bytes[6]} << 16) |
                                         (std::uint32_t{bytes[7]} << 8) | bytes[8];
        return dataOffset >= kFlvHeaderBytes;
    }
    }
    return false;
}

}  // namespace zowx
