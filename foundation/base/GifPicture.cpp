#include "foundation/base/GifPicture.h"

#include "foundation/base/PictureBytes.h"
#include "foundation/base/PictureFiles.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace zowx
{

namespace
{

constexpr int kPaletteColours = 256;
constexpr unsigned char kMaskRed = 255, kMaskGreen = 0, kMaskBlue = 255;

using CPalette = std::array<unsigned char, 3 * kPaletteColours>;

// Reads a colour table of the size the flags give into the palette; the
// position moves past it. False when it runs past the bytes.
bool ReadColourTable(const CHeaderBytes& in, std::size_t& at, std::uint8_t flags, CPalette& palette)
{
    if (!(flags & kGifColourTableFlag))
        return true;
    const std::size_t bytes = 3u << ((flags & kGifColourTableSizeMask) + 1);
    if (!in.Has(at, bytes))
        return false;
    for (std::size_t i = 0; i < bytes; ++i)
        palette[i] = in.U8(at + i);
    at += bytes;
    return true;
}

// The transparent index of a graphic control extension starting at the
// label byte, or nothing.
std::optional<int> ReadTransparentIndex(const CHeaderBytes& in, std::size_t at)
{
    if (in.U8(at) != kGifControlLabel || in.U8(at + 1) != kGifControlBytes || !in.Has(at + 2, kGifControlBytes))
        return std::nullopt;
    if (!(in.U8(at + 2) & kGifTransparentFlag))
        return std::nullopt;
    return in.U8(at + 5);
}

// The rows of a frame in the order its data fills them.
std::vector<int> RowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    static constexpr int kPassStart[] = {0, 4, 2, 1}, kPassStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kPassStart[pass]; y < height; y += kPassStep[pass])
            rows.push_back(y);
    return rows;
}

// Colour indices of the frame, filled in data order.
class CIndexSink
{
public:
    CIndexSink(int width, int height, bool interlaced)
        : m_width(static_cast<std::size_t>(width)), m_rows(RowOrder(height, interlaced)),
          m_indices(m_width * static_cast<std::size_t>(height), 0)
    {
    }
    bool Full() const { return m_made == m_indices.size(); }
    void Put(std::uint8_t index)
    {
        if (Full())
            return;
        const std::size_t row = static_cast<std::size_t>(m_rows[m_made / m_width]);
        m_indices[row * m_width + m_made % m_width] = index;
        ++m_made;
    }
    const std::vector<std::uint8_t>& Indices() const { return m_indices; }

private:
    std::size_t m_width;
    std::vector<int> m_rows;
    std::vector<std::uint8_t> m_indices;
    std::size_t m_made = 0;
};

// The string table: each entry is an earlier entry and one more index, so
// a string is never longer than the table.
struct SGifTable
{
    std::array<std::uint16_t, kGifMaxCodes> prefix{};
    std::array<std::uint8_t, kGifMaxCodes> suffix{};
    std::array<std::uint8_t, kGifMaxCodes> first{};
    std::array<std::uint16_t, kGifMaxCodes> length{};
};

void PutString(const SGifTable& table, int code, CIndexSink& sink)
{
    std::array<std::uint8_t, kGifMaxCodes> text;
    const std::size_t length = table.length[static_cast<std::size_t>(code)];
    std::size_t c = static_cast<std::size_t>(code);
    for (std::size_t i = length; i-- > 0;) {
        text[i] = table.suffix[c];
        c = table.prefix[c];
    }
    for (std::size_t i = 0; i < length; ++i)
        sink.Put(text[i]);
}

// Decodes the LZW data that starts at the code size byte; false on a code
// that is not in the table yet or a code size out of range.
bool DecodeGifData(const CHeaderBytes& in, std::size_t at, CIndexSink& sink)
{
    const int minCodeSize = in.U8(at);
    if (!in.Has(at, 1) || minCodeSize < kGifSmallestCodeSize || minCodeSize > kGifLargestCodeSize)
        return false;
    const int clear = 1 << minCodeSize, end = clear + 1;
    auto table = std::make_unique<SGifTable>();
    for (int i = 0; i < clear; ++i) {
        table->suffix[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        table->first[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        table->length[static_cast<std::size_t>(i)] = 1;
    }
    int next = clear + 2, bits = minCodeSize + 1, previous = -1;
    CGifCodes codes(in, at + 1);
    while (!sink.Full()) {
        const int code = codes.Next(bits);
        if (code < 0 || code == end)
            return true;
        if (code == clear) {
            next = clear + 2;
            bits = minCodeSize + 1;
            previous = -1;
            continue;
        }
        if ((previous < 0 && code >= clear) || code > next || (code == next && next >= kGifMaxCodes))
            return false;
        if (previous >= 0 && next < kGifMaxCodes) {
            // A full table takes no more entries until the next clear code.
            const auto p = static_cast<std::size_t>(previous), n = static_cast<std::size_t>(next);
            table->prefix[n] = static_cast<std::uint16_t>(previous);
            table->first[n] = table->first[p];
            table->suffix[n] = code == next ? table->first[p] : table->first[static_cast<std::size_t>(code)];
            table->length[n] = static_cast<std::uint16_t>(table->length[p] + 1);
            ++next;
            if (next == (1 << bits) && bits < kGifMaxCodeBits)
                ++bits;
        }
        PutString(*table, code, sink);
        previous = code;
    }
    return true;
}

// The colours of the indices, with the transparent one as the mask colour.
wxImage MakeImage(int width, int height, const std::vector<std::uint8_t>& indices, CPalette palette,
                  std::optional<int> transparent)
{
    if (transparent) {
        for (int i = 0; i < kPaletteColours; ++i) {
            unsigned char* colour = &palette[static_cast<std::size_t>(3 * i)];
            if (colour[0] == kMaskRed && colour[1] == kMaskGreen && colour[2] == kMaskBlue)
                colour[2] = kMaskBlue - 1;
        }
        unsigned char* colour = &palette[static_cast<std::size_t>(3 * *transparent)];
        colour[0] = kMaskRed;
        colour[1] = kMaskGreen;
        colour[2] = kMaskBlue;
    }
    wxImage image(width, height, false);
    unsigned char* rgb = image.GetData();
    for (std::uint8_t index : indices) {
        const unsigned char* colour = &palette[3u * index];
        *rgb++ = colour[0];
        *rgb++ = colour[1];
        *rgb++ = colour[2];
    }
    if (transparent)
        image.SetMaskColour(kMaskRed, kMaskGreen, kMaskBlue);
    image.SetType(wxBITMAP_TYPE_GIF);
    return image;
}

// The image descriptor at `at` (its separator byte) and its data.
wxImage DecodeFrame(const CHeaderBytes& in, std::size_t at, CPalette palette, std::optional<int> transparent)
{
    if (!in.Has(at, kGifDescriptorBytes))
        return wxImage();
    const int width = static_cast<int>(in.Le(at + 5, 2)), height = static_cast<int>(in.Le(at + 7, 2));
    const std::uint8_t flags = in.U8(at + 9);
    at += kGifDescriptorBytes;
    if (!IsPictureSizeAllowed(width, height))
        return wxImage();
    if (flags & kGifColourTableFlag) {
        palette.fill(0);
        if (!ReadColourTable(in, at, flags, palette))
            return wxImage();
    }
    CIndexSink sink(width, height, (flags & kGifInterlacedFlag) != 0);
    if (!DecodeGifData(in, at, sink))
        return wxImage();
    return MakeImage(width, height, sink.Indices(), palette, transparent);
}

}  // namespace

wxImage DecodeGifFirstFrame(const std::uint8_t* bytes, std::size_t count)
{
    const CHeaderBytes in(bytes, count);
    if (!in.Matches(0, "GIF87a", 6) && !in.Matches(0, "GIF89a", 6))
        return wxImage();
    CPalette palette{};
    std::size_t at = kGifHeaderBytes;
    if (!in.Has(0, kGifHeaderBytes) || !ReadColourTable(in, at, in.U8(10), palette))
        return wxImage();
    std::optional<int> transparent;
    while (in.Has(at, 1)) {
        const std::uint8_t block = in.U8(at);
        if (block == kGifImage)
            return DecodeFrame(in, at, palette, transparent);
        if (block != kGifExtension)
            return wxImage();  // the trailer, or no GIF block at all
        if (in.U8(at + 1) == kGifControlLabel)
            transparent = ReadTransparentIndex(in, at + 1);
        at += 2;
        if (!SkipGifSubBlocks(in, at))
            return wxImage();
    }
    return wxImage();
}

}  // namespace zowx
