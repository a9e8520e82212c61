// The layouts of the picture formats and bounded readers of their bytes,
// shared by the header checks and the program's own decoders: nothing here
// reads outside the bytes given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zowx
{

// The headers and compressions of a BMP.
constexpr std::uint32_t kBmpFileHeaderBytes = 14;
constexpr std::uint32_t kBmpCoreHeaderBytes = 12;
constexpr std::uint32_t kBmpRgb = 0, kBmpRle8 = 1, kBmpRle4 = 2, kBmpBitFields = 3;
constexpr std::uint32_t kBmpMaxPaletteColours = 256;

// The blocks and codes of a GIF.
constexpr std::size_t kGifHeaderBytes = 13;
constexpr std::size_t kGifDescriptorBytes = 10;
constexpr std::uint8_t kGifColourTableFlag = 0x80, kGifColourTableSizeMask = 0x07;
constexpr std::uint8_t kGifExtension = 0x21, kGifImage = 0x2C, kGifTrailer = 0x3B;
constexpr std::uint8_t kGifSmallestCodeSize = 2, kGifLargestCodeSize = 8;
constexpr int kGifMaxCodeBits = 12;
constexpr int kGifMaxCodes = 1 << kGifMaxCodeBits;
constexpr std::uint8_t kGifControlLabel = 0xF9;
constexpr std::size_t kGifControlBytes = 4;
constexpr std::uint8_t kGifTransparentFlag = 0x01, kGifInterlacedFlag = 0x40;

// Reads little- and big-endian numbers at an offset, failing past the end.
class CHeaderBytes
{
public:
    CHeaderBytes(const std::uint8_t* bytes, std::size_t count) : m_bytes(bytes), m_count(bytes ? count : 0) {}

    bool Has(std::size_t at, std::size_t n) const { return at <= m_count && n <= m_count - at; }
    bool Matches(std::size_t at, const void* text, std::size_t n) const
    {
        return Has(at, n) && std::memcmp(m_bytes + at, text, n) == 0;
    }
    std::uint8_t U8(std::size_t at) const { return Has(at, 1) ? m_bytes[at] : 0; }
    std::uint32_t Le(std::size_t at, int n) const { return Number(at, n, false); }
    std::uint32_t Be(std::size_t at, int n) const { return Number(at, n, true); }
    std::uint32_t Number(std::size_t at, int n, bool bigEndian) const
    {
        if (!Has(at, static_cast<std::size_t>(n)))
            return 0;
        std::uint32_t value = 0;
        for (int i = 0; i < n; ++i) {
            const std::uint32_t b = m_bytes[at + static_cast<std::size_t>(bigEndian ? i : n - 1 - i)];
            value = (value << 8) | b;
        }
        return value;
    }

private:
    const std::uint8_t* m_bytes;
    std::size_t m_count;
};

// Skips a run of data sub-blocks; false when it runs past the bytes.
inline bool SkipGifSubBlocks(const CHeaderBytes& in, std::size_t& at)
{
    while (in.Has(at, 1)) {
        const std::size_t length = in.U8(at);
        ++at;
        if (length == 0)
            return true;
        if (!in.Has(at, length))
            return false;
        at += length;
    }
    return false;
}

// The LZW codes of a frame's picture data, least significant bit first,
// across its sub-blocks.
class CGifCodes
{
public:
    CGifCodes(const CHeaderBytes& in, std::size_t at) : m_in(in), m_at(at) {}

    // -1 at the terminating block or past the bytes.
    int Next(int bits)
    {
        while (m_bits < bits) {
            if (m_left == 0) {
                m_left = m_in.U8(m_at);
                if (!m_in.Has(m_at, 1) || m_left == 0 || !m_in.Has(m_at + 1, m_left))
                    return -1;
                ++m_at;
            }
            m_buffer |= std::uint32_t{m_in.U8(m_at)} << m_bits;
            ++m_at;
            --m_left;
            m_bits += 8;
        }
        const int code = static_cast<int>(m_buffer & ((1u << bits) - 1));
        m_buffer >>= bits;
        m_bits -= bits;
        return code;
    }
    // Where the blocks after the current one begin.
    std::size_t NextBlock() const { return m_at + m_left; }

private:
    const CHeaderBytes& m_in;
    std::size_t m_at;
    std::size_t m_left = 0;
    std::uint32_t m_buffer = 0;
    int m_bits = 0;
};

}  // namespace zowx
