/*
 * Decodes palette BMPs from a byte buffer into a wxImage. ReadLayout turns the header into an
 * SBmpLayout, which DecodeColourTableBmp checks against the buffer before it reads the colour
 * table. The pixel data then goes through DecodeRows when it is uncompressed and through
 * DecodeRuns when it is run-length coded. Both count rows in file order and hand colour indices to
 * CPixels, which does the clipping, the row flip and the table lookup.
 */
#include "foundation/base/BmpPicture.h"

#include "foundation/base/PictureBytes.h"
#include "foundation/base/PictureFiles.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace zowx
{

namespace
{

// The escapes of run-length data (a run of length 0 and this code).
constexpr std::uint8_t kEndOfLine = 0, kEndOfPicture = 1, kMove = 2;

// Filled by ReadLayout; table and pixels are byte offsets from the start of the file, and
// entryBytes is the distance from one table entry to the next.
struct SBmpLayout
{
    int width = 0, height = 0, bits = 0;
    bool bottomUp = true;
    std::uint32_t compression = kBmpRgb;
    std::size_t table = 0, tableColours = 0, entryBytes = 4;
    std::size_t pixels = 0;
};

// The header's fields, or nothing when it is no BMP with a colour table.
std::optional<SBmpLayout> ReadLayout(const CHeaderBytes& in)
{
    if (!in.Matches(0, "BM", 2) || !in.Has(kBmpFileHeaderBytes, 4))
        return std::nullopt;
    SBmpLayout layout;
    const std::uint32_t headerBytes = in.Le(14, 4);
    std::int64_t height = 0;
    if (headerBytes == kBmpCoreHeaderBytes) {
        layout.width = static_cast<int>(in.Le(18, 2));
        height = in.Le(20, 2);
        layout.bits = static_cast<int>(in.Le(24, 2));
        layout.entryBytes = 3;
    } else {
        layout.width = static_cast<std::int32_t>(in.Le(18, 4));
        height = static_cast<std::int32_t>(in.Le(22, 4));
        layout.bits = static_cast<int>(in.Le(28, 2));
        layout.compression = in.Le(30, 4);
        layout.tableColours = in.Le(46, 4);
    }
    // Other depths yield nothing instead of a null image, which is how the caller tells "not for
    // this decoder" from "damaged".
    if (layout.bits != 1 && layout.bits != 4 && layout.bits != 8)
        return std::nullopt;
    // The short header's height is read unsigned, so its rows always run bottom up; only the
    // longer header can carry a negative height.
    layout.bottomUp = height >= 0;
    layout.height = static_cast<int>(std::llabs(height));
    // A count of 0 stands for a full table: 4 bits give 1 << 4 = 16 colours.
    if (layout.tableColours == 0)
        layout.tableColours = std::size_t{1} << layout.bits;
    layout.table = kBmpFileHeaderBytes + headerBytes;
    const std::size_t tableEnd = layout.table + layout.tableColours * layout.entryBytes;
    // An offset that points into the header or the table, 0 included, is raised to the end of the
    // table, so pixels are never read from table bytes.
    layout.pixels = std::max<std::size_t>(in.Le(10, 4), tableEnd);
    return layout;
}

using CColours = std::array<std::array<unsigned char, 3>, kBmpMaxPaletteColours>;

// Puts colour indices into the picture, dropping any outside it.
class CPixels
{
public:
    // Keeps the raw data pointer and a reference to the colours, so the image and the table must
    // outlive this object and the image must keep its buffer.
    CPixels(wxImage& image, const CColours& colours, bool bottomUp)
        : m_data(image.GetData()), m_width(image.GetWidth()), m_height(image.GetHeight()), m_colours(colours),
          m_bottomUp(bottomUp)
    {
    }
    void Put(int row, int column, unsigned index)
    {
        if (row < 0 || row >= m_height || column < 0 || column >= m_width || index >= kBmpMaxPaletteColours)
            return;
        const int line = m_bottomUp ? m_height - 1 - row : row;
        unsigned char* rgb = m_data + 3 * (static_cast<std::size_t>(line) * m_width + static_cast<std::size_t>(column));
        rgb[0] = m_colours[index][0];
        rgb[1] = m_colours[index][1];
        rgb[2] = m_colours[index][2];
    }

private:
    unsigned char* m_data;
    int m_width, m_height;
    const CColours& m_colours;
    bool m_bottomUp;
};

// The index of the pixel `i` of a row packed `bits` to a byte.
unsigned PackedIndex(const CHeaderBytes& in, std::size_t row, int i, int bits)
{
    // Pixels are packed from the high bits down. With 4 bits, pixel 3 lies in byte 3 * 4 / 8 = 1
    // at shift 8 - 4 - 12 % 8 = 0, the low half.
    const std::uint8_t byte = in.U8(row + static_cast<std::size_t>(i) * static_cast<std::size_t>(bits) / 8);
    const int shift = 8 - bits - (i * bits) % 8;
    return (byte >> shift) & ((1u << bits) - 1);
}

bool DecodeRows(const CHeaderBytes& in, const SBmpLayout& layout, CPixels& pixels)
{
    // Rows are padded to 4 bytes: 10 pixels of 4 bits use 5 bytes but lie 8 apart. Only the used
    // bytes are demanded, so the last row may lack its padding.
    const std::size_t rowBytes = (static_cast<std::size_t>(layout.width) * layout.bits + 31) / 32 * 4;
    const std::size_t usedBytes = (static_cast<std::size_t>(layout.width) * layout.bits + 7) / 8;
    for (int row = 0; row < layout.height; ++row) {
        const std::size_t at = layout.pixels + static_cast<std::size_t>(row) * rowBytes;
        if (!in.Has(at, usedBytes))
            return false;
        for (int column = 0; column < layout.width; ++column)
            pixels.Put(row, column, PackedIndex(in, at, column, layout.bits));
    }
    return true;
}

// Run-length data of 4 or 8 bits, walked as the toolkit's reader walks it:
// a row ends once it is full or at an end of line that is not at its start.
bool DecodeRuns(const CHeaderBytes& in, const SBmpLayout& layout, CPixels& pixels)
{
    const bool nibbles = layout.compression == kBmpRle4;
    std::size_t at = layout.pixels;
    int row = 0, column = 0;
    while (row < layout.height) {
        // The only place where a row ends. However far a literal run or a move went past the right
        // edge, the picture advances by one row and nothing wraps over.
        if (column >= layout.width) {
            ++row;
            column = 0;
            continue;
        }
        if (!in.Has(at, 2))
            return false;
        const std::uint8_t first = in.U8(at), second = in.U8(at + 1);
        at += 2;
        if (first > 0) {
            // With 4 bits the two halves of the byte alternate, high half first: 5 and 0x12 give
            // 1, 2, 1, 2, 1. What exceeds the row is dropped.
            for (int i = 0; i < first && column < layout.width; ++i, ++column)
                pixels.Put(row, column, nibbles ? (i % 2 ? second & 0x0F : second >> 4) : second);
        } else if (second == kEndOfLine) {
            // A full row has already moved on to column 0, so the end of line that follows it must
            // not skip another row.
            if (column != 0)
                column = layout.width;
        } else if (second == kEndOfPicture) {
            return true;
        } else if (second == kMove) {
            if (!in.Has(at, 2))
                return false;
            // Both offsets are unsigned, so a move only goes right and onward in file order. One
            // that passes the last row ends the loop as a success.
            column += in.U8(at);
            row += in.U8(at + 1);
            at += 2;
        } else {
            // Literal data is padded to an even length: 5 pixels of 4 bits take 3 bytes and occupy
            // 4.
            const std::size_t bytes = nibbles ? (second + 1u) / 2 : second;
            const std::size_t padded = bytes + bytes % 2;
            if (!in.Has(at, padded))
                return false;
            // Here the column counts on past the right edge while Put drops the pixels, so every
            // literal pixel is accounted for before the padding is skipped.
            for (int i = 0; i < second; ++i, ++column)
                pixels.Put(row, column, nibbles ? PackedIndex(in, at, i, 4) : in.U8(at + static_cast<std::size_t>(i)));
            at += padded;
        }
    }
    return true;
}

}  // namespace

std::optional<wxImage> DecodeColourTableBmp(const std::uint8_t* bytes, std::size_t count)
{
    const CHeaderBytes in(bytes, count);
    const std::optional<SBmpLayout> layout = ReadLayout(in);
    if (!layout)
        return std::nullopt;
    const bool runs = layout->compression == kBmpRle8 || layout->compression == kBmpRle4;
    // These checks come before the table is read and the image is allocated; the limit on
    // tableColours also keeps the loop below inside the colours array.
    if (!IsPictureSizeAllowed(layout->width, layout->height) || layout->tableColours > kBmpMaxPaletteColours ||
        !in.Has(layout->table, layout->tableColours * layout->entryBytes) ||
        (layout->compression != kBmpRgb && !runs))
        return wxImage();
    // Zeroed, so entries the file does not supply are black.
    CColours colours{};
    for (std::size_t i = 0; i < layout->tableColours; ++i) {
        const std::size_t at = layout->table + i * layout->entryBytes;  // blue, green, red
        colours[i] = {in.U8(at + 2), in.U8(at + 1), in.U8(at)};
    }
    // The pixels start uninitialised. DecodeRows writes every one or fails, but runs may skip
    // some, hence the fill with colour 0 below.
    wxImage image(layout->width, layout->height, false);
    if (runs) {
        unsigned char* rgb = image.GetData();
        const std::size_t count3 = 3u * static_cast<std::size_t>(layout->width) * static_cast<std::size_t>(layout->height);
        for (std::size_t i = 0; i < count3; i += 3)
            std::copy(colours[0].begin(), colours[0].end(), rgb + i);
    }
    CPixels pixels(image, colours, layout->bottomUp);
    if (!(runs ? DecodeRuns(in, *layout, pixels) : DecodeRows(in, *layout, pixels)))
        return wxImage();
    image.SetType(wxBITMAP_TYPE_BMP);
    return image;
}

}  // namespace zowx
