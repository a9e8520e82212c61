/*
 * Recognises a picture by its first bytes, checks its header and decodes it only when its size is
 * within the limits. LoadPictureFile reads a bounded file and hands it to LoadPictureFromMemory,
 * which asks ReadPictureHeader for kind and size; that picks one reader by signature, and the
 * reader ends in Make. The readers go through CHeaderBytes, where a number that runs past the end
 * reads as 0, so many checks for zero also catch cut-off input. GIFs and some BMPs go to the
 * program's own decoders, the rest to the toolkit.
 */
#include "foundation/base/PictureFiles.h"

#include "foundation/base/BmpPicture.h"
#include "foundation/base/BoundedRead.h"
#include "foundation/base/GifPicture.h"
#include "foundation/base/PictureBytes.h"

#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <vector>

namespace zowx
{

namespace
{

// The toolkit's BMP reader takes sides up to this many pixels.
constexpr std::int64_t kMaxBmpSide = 32767;
constexpr std::uint32_t kBmpInfoHeaderBytes = 40;
constexpr std::uint32_t kBmpLargestHeaderBytes = 124;
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kPngHeaderChunkBytes = 13;
// Also the largest value the int sides of SPictureHeader can hold.
constexpr std::uint32_t kPngLargestSide = 0x7FFFFFFF;
constexpr std::uint8_t kJpegMarker = 0xFF;
constexpr std::uint8_t kJpegStart = 0xD8, kJpegEnd = 0xD9, kJpegScan = 0xDA;
constexpr std::uint8_t kJpegFirstFrame = 0xC0, kJpegLastFrame = 0xCF;
// Markers in the frame range that start no frame: Huffman tables, the
// arithmetic-coding extension and its conditioning.
constexpr std::uint8_t kJpegHuffman = 0xC4, kJpegExtension = 0xC8, kJpegArithmetic = 0xCC;
// Markers without a length: a stuffed zero in coded data, the arithmetic
// coder's temporary marker and the restart markers.
constexpr std::uint8_t kJpegStuffed = 0x00, kJpegTemporary = 0x01, kJpegFirstRestart = 0xD0, kJpegLastRestart = 0xD7;
// All frames of a GIF together.
constexpr std::uint64_t kMaxGifFramePixels = kMaxPicturePixels * 4;
constexpr std::uint16_t kTiffMagic = 42;
constexpr std::uint16_t kTiffWidthTag = 256, kTiffHeightTag = 257;
constexpr std::uint16_t kTiffShort = 3, kTiffLong = 4;
constexpr std::size_t kTiffEntryBytes = 12;

// Takes the sides in 64 bits so that unsigned 32-bit fields are compared before they are narrowed.
// The casts rely on the caller passing a largest side that fits an int.
std::optional<SPictureHeader> Make(EPictureKind kind, std::int64_t width, std::int64_t height, std::int64_t largest)
{
    if (width < 1 || height < 1 || width > largest || height > largest)
        return std::nullopt;
    return SPictureHeader{kind, static_cast<int>(width), static_cast<int>(height)};
}

bool IsBmpDepth(std::uint32_t bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

std::optional<SPictureHeader> ReadBmp(const CHeaderBytes& in)
{
    const std::uint32_t dataOffset = in.Le(10, 4);
    const std::uint32_t headerBytes = in.Le(14, 4);
    // The core header has unsigned 16-bit sides and its depth at offset 24, so it is read apart
    // from the longer headers and never as 32 bits a pixel.
    if (headerBytes == kBmpCoreHeaderBytes) {
        if (!in.Has(kBmpFileHeaderBytes, kBmpCoreHeaderBytes) || !IsBmpDepth(in.Le(24, 2)) || in.Le(24, 2) > 24)
            return std::nullopt;
        return Make(EPictureKind::kBmp, in.Le(18, 2), in.Le(20, 2), kMaxBmpSide);
    }
    // The header length is bounded first, so the sum with the file header cannot wrap. With a
    // 40-byte header the pixel data may start at 54 at the earliest; the last test lets it start
    // exactly at the end of the bytes.
    if (headerBytes < kBmpInfoHeaderBytes || headerBytes > kBmpLargestHeaderBytes ||
        !in.Has(kBmpFileHeaderBytes, headerBytes) || dataOffset < kBmpFileHeaderBytes + headerBytes ||
        !in.Has(dataOffset, 0))
        return std::nullopt;
    const std::int64_t width = static_cast<std::int32_t>(in.Le(18, 4));
    // Held in 64 bits so that negating -2147483648 does not overflow; Make then refuses it as too
    // large. A negative width is not turned round and fails in Make.
    std::int64_t height = static_cast<std::int32_t>(in.Le(22, 4));
    const std::uint32_t bits = in.Le(28, 2);
    const std::uint32_t compression = in.Le(30, 4);
    const std::uint32_t colours = in.Le(46, 4);
    if (height < 0)
        height = -height;  // top-down rows
    const bool compressionFits = compression == kBmpRgb || compression == kBmpBitFields ||
                                 (compression == kBmpRle8 && bits == 8) || (compression == kBmpRle4 && bits == 4);
    // The depth is tested before the shift, which keeps the shift count at 8 or less. A 4-bit
    // picture may name up to 16 colours; 0 passes too.
    const bool paletteFits = colours <= kBmpMaxPaletteColours && (bits > 8 || colours <= (1u << bits));
    if (!IsBmpDepth(bits) || !compressionFits || !paletteFits)
        return std::nullopt;
    return Make(EPictureKind::kBmp, width, height, kMaxBmpSide);
}

std::optional<SPictureHeader> ReadPng(const CHeaderBytes& in)
{
    // The first chunk follows the 8-byte signature: length at 8, type at 12, data from 16. It must
    // be the header chunk, so the fixed offsets below hold.
    if (in.Be(8, 4) != kPngHeaderChunkBytes || !in.Matches(12, "IHDR", 4) || !in.Has(16, kPngHeaderChunkBytes))
        return std::nullopt;
    const std::uint32_t depth = in.U8(24), colour = in.U8(25);
    // The pairs of colour type and bit depth that the PNG standard allows; a palette picture (3)
    // stops at 8 bits.
    const bool depthFits = (colour == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
                           (colour == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
                           ((colour == 2 || colour == 4 || colour == 6) && (depth == 8 || depth == 16));
    if (!depthFits)
        return std::nullopt;
    return Make(EPictureKind::kPng, in.Be(16, 4), in.Be(20, 4), kPngLargestSide);
}

std::optional<SPictureHeader> ReadJpeg(const CHeaderBytes& in)
{
    // Starts behind the two-byte start marker and hops from segment to segment until a frame
    // header gives the size.
    std::size_t at = 2;
    while (in.Has(at, 2)) {
        if (in.U8(at) != kJpegMarker)
            return std::nullopt;
        const std::uint8_t marker = in.U8(at + 1);
        if (marker == kJpegMarker) {
            ++at;  // fill byte
            continue;
        }
        if (marker == kJpegEnd || marker == kJpegScan || marker == kJpegStart)
            return std::nullopt;  // no frame before the picture data
        // The length counts its own two bytes but not the marker. Less than 2 is therefore
        // malformed, and is also what a cut-off length reads as.
        const std::uint32_t length = in.Be(at + 2, 2);
        if (length < 2)
            return std::nullopt;
        if (marker >= kJpegFirstFrame && marker <= kJpegLastFrame && marker != kJpegHuffman &&
            marker != kJpegExtension && marker != kJpegArithmetic) {
            // Eight bytes cover the length, precision, height, width and component count. Height
            // comes before width, hence offset 7 for the width and 5 for the height.
            if (length < 8 || !in.Has(at + 2, length))
                return std::nullopt;
            return Make(EPictureKind::kJpeg, in.Be(at + 7, 2), in.Be(at + 5, 2), 0xFFFF);
        }
        // A segment at 2 with length 16 leads to 20. A step past the end simply ends the loop.
        at += 2 + length;
    }
    return std::nullopt;
}

// Walks a frame's codes as a correct decoder does: every code is known when
// it comes, the data ends with the end code, and it makes no more pixels
// than the frame holds.
bool CheckGifPictureData(const CHeaderBytes& in, std::size_t& at, int minCodeSize, std::uint64_t pixels)
{
    // For a minimum size of 2, clear is 4, end is 5, the first free code is 6 and codes start 3
    // bits wide.
    const int clear = 1 << minCodeSize, end = clear + 1;
    // Only the number of pixels each code stands for is kept, not the pixels themselves.
    // Single-colour codes stand for one.
    std::vector<std::uint16_t> lengths(kGifMaxCodes, 1);
    int next = clear + 2, bits = minCodeSize + 1, previous = -1;
    std::uint64_t made = 0;
    CGifCodes codes(in, at);
    for (;;) {
        const int code = codes.Next(bits);
        if (code < 0)
            return false;  // no end code
        if (code == clear) {
            next = clear + 2;
            bits = minCodeSize + 1;
            // No previous code means the next one must be a plain colour and adds no table entry.
            previous = -1;
            continue;
        }
        if (code == end)
            break;
        // A code equal to next is legal: it is the entry this very step adds, the previous string
        // plus its own first pixel, hence the previous length + 1 below. The test on previous also
        // keeps that lookup from using index -1.
        if (code > clear && (previous < 0 || code > next))
            return false;  // a code that is not in the table yet
        made +=
            code == next ? lengths[static_cast<std::size_t>(previous)] + 1u : lengths[static_cast<std::size_t>(code)];
        // Tested at every code, so the walk stops as soon as the frame is overfull. Fewer pixels
        // than the frame holds are accepted.
        if (made > pixels)
            return false;
        // A full table takes no more entries and the codes stay at 12 bits until a clear code
        // comes.
        if (previous >= 0 && next < kGifMaxCodes) {
            lengths[static_cast<std::size_t>(next)] =
                static_cast<std::uint16_t>(lengths[static_cast<std::size_t>(previous)] + 1);
            ++next;
            // Codes widen once next no longer fits: from 3 to 4 bits when it reaches 8.
            if (next == (1 << bits) && bits < kGifMaxCodeBits)
                ++bits;
        }
        previous = code;
    }
    // Drops what is left of the sub-block with the end code, then runs on to the terminating block
    // so that the caller stands at the next block.
    at = codes.NextBlock();
    return SkipGifSubBlocks(in, at);
}

// One image descriptor and its data: the frame lies inside the screen, its
// colour table and data inside the bytes. Adds its pixels to the count.
bool CheckGifFrame(const CHeaderBytes& in, std::size_t& at, std::uint32_t screenWidth, std::uint32_t screenHeight,
                   std::uint64_t& pixels)
{
    if (!in.Has(at, kGifDescriptorBytes))
        return false;
    const std::uint32_t left = in.Le(at + 1, 2), top = in.Le(at + 3, 2);
    const std::uint32_t width = in.Le(at + 5, 2), height = in.Le(at + 7, 2);
    const std::uint8_t flags = in.U8(at + 9);
    at += kGifDescriptorBytes;
    // The fields are 16 bits wide, so the sums cannot wrap in 32 bits.
    if (width == 0 || height == 0 || left + width > screenWidth || top + height > screenHeight)
        return false;
    // Three bytes a colour and 2^(n+1) colours: a size field of 7 skips 768 bytes. A table that
    // runs past the end is caught by the Has test on the code size.
    if (flags & kGifColourTableFlag)
        at += 3u << ((flags & kGifColourTableSizeMask) + 1);
    const std::uint8_t codeSize = in.U8(at);
    if (!in.Has(at, 1) || codeSize < kGifSmallestCodeSize || codeSize > kGifLargestCodeSize)
        return false;
    ++at;
    const std::uint64_t framePixels = std::uint64_t{width} * height;
    pixels += framePixels;
    return CheckGifPictureData(in, at, codeSize, framePixels);
}

// The screen size, after a walk over every block: a GIF is taken only when
// each of its frames is sound and all of them together are within the
// limit (only the first one is decoded).
std::optional<SPictureHeader> ReadGif(const CHeaderBytes& in)
{
    if (!in.Has(0, kGifHeaderBytes))
        return std::nullopt;
    const std::uint32_t width = in.Le(6, 2), height = in.Le(8, 2);
    const std::uint8_t flags = in.U8(10);
    std::size_t at = kGifHeaderBytes;
    if (flags & kGifColourTableFlag)
        at += 3u << ((flags & kGifColourTableSizeMask) + 1);
    std::uint64_t pixels = 0;
    int frames = 0;
    // Running out of bytes between blocks ends the walk like a trailer does, so a file without one
    // is accepted.
    while (in.Has(at, 1) && in.U8(at) != kGifTrailer) {
        const std::uint8_t block = in.U8(at);
        if (block == kGifExtension) {
            // Steps over the introducer and the label; what follows is read as plain sub-blocks.
            at += 2;
            if (!SkipGifSubBlocks(in, at))
                return std::nullopt;
        } else if (block != kGifImage || !CheckGifFrame(in, at, width, height, pixels) || pixels > kMaxGifFramePixels) {
            return std::nullopt;
        } else {
            ++frames;
        }
    }
    if (frames == 0)
        return std::nullopt;
    return Make(EPictureKind::kGif, width, height, 0xFFFF);
}

std::optional<SPictureHeader> ReadTiff(const CHeaderBytes& in, bool bigEndian)
{
    if (in.Number(2, 2, bigEndian) != kTiffMagic)
        return std::nullopt;
    // Only the first directory is looked at.
    const std::size_t directory = in.Number(4, 4, bigEndian);
    const std::size_t entries = in.Number(directory, 2, bigEndian);
    // A directory outside the bytes reads as 0 entries and is refused first, so the sums below
    // start from an offset within the bytes.
    if (entries == 0 || !in.Has(directory + 2, entries * kTiffEntryBytes))
        return std::nullopt;
    std::int64_t width = 0, height = 0;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t at = directory + 2 + i * kTiffEntryBytes;
        const std::uint32_t tag = in.Number(at, 2, bigEndian), type = in.Number(at + 2, 2, bigEndian);
        if ((tag != kTiffWidthTag && tag != kTiffHeightTag) || in.Number(at + 4, 4, bigEndian) != 1)
            continue;
        // A short fills the first two bytes of the value field in either byte order; read as four
        // big-endian bytes, 640 would become 41943040. Other types leave 0, which Make refuses.
        std::int64_t value = 0;
        if (type == kTiffShort)
            value = in.Number(at + 8, 2, bigEndian);
        else if (type == kTiffLong)
            value = in.Number(at + 8, 4, bigEndian);
        (tag == kTiffWidthTag ? width : height) = value;
    }
    return Make(EPictureKind::kTiff, width, height, 0x7FFFFFFF);
}

}  // namespace

// Gives up one past the limit, so the result is at most limit + 1: enough to tell "too many", but
// not a full count. Expects the bytes to begin with the two-byte start marker.
std::size_t CountJpegScans(const std::uint8_t* bytes, std::size_t count, std::size_t limit)
{
    // A decoder looks for the next marker wherever it is not inside a
    // segment of known length, skipping coded data and stray bytes alike.
    std::size_t scans = 0;
    std::size_t at = 2;
    while (at + 1 < count && scans <= limit) {
        if (bytes[at] != kJpegMarker) {
            ++at;
            continue;
        }
        const std::uint8_t marker = bytes[at + 1];
        if (marker == kJpegMarker) {
            ++at;  // fill byte
            continue;
        }
        if (marker == kJpegEnd)
            break;
        // These carry no length, so reading one would take coded data for a segment size and could
        // jump over later scans.
        if (marker == kJpegStuffed || marker == kJpegTemporary || marker == kJpegStart ||
            (marker >= kJpegFirstRestart && marker <= kJpegLastRestart)) {
            at += 2;
            continue;
        }
        if (marker == kJpegScan)
            ++scans;
        // A missing or too small length counts as 2, so each segment moves the walk on by at least
        // 4 bytes.
        const std::size_t length = at + 3 < count ? (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3] : 0;
        at += 2 + std::max<std::size_t>(length, 2);
    }
    return scans;
}

// Null bytes count as empty and match no signature. A match only chooses the reader, which may
// still refuse the header.
std::optional<SPictureHeader> ReadPictureHeader(const std::uint8_t* bytes, std::size_t count)
{
    const CHeaderBytes in(bytes, count);
    if (in.Matches(0, "BM", 2))
        return ReadBmp(in);
    if (in.Matches(0, kPngSignature, sizeof kPngSignature))
        return ReadPng(in);
    if (in.U8(0) == kJpegMarker && in.U8(1) == kJpegStart && in.U8(2) == kJpegMarker)
        return ReadJpeg(in);
    if (in.Matches(0, "GIF87a", 6) || in.Matches(0, "GIF89a", 6))
        return ReadGif(in);
    if (in.Matches(0, "II", 2) || in.Matches(0, "MM", 2))
        return ReadTiff(in, in.U8(0) == 'M');
    return std::nullopt;
}

wxBitmapType GetToolkitType(EPictureKind kind)
{
    switch (kind) {
    case EPictureKind::kBmp:
        return wxBITMAP_TYPE_BMP;
    case EPictureKind::kPng:
        return wxBITMAP_TYPE_PNG;
    case EPictureKind::kJpeg:
        return wxBITMAP_TYPE_JPEG;
    case EPictureKind::kGif:
        return wxBITMAP_TYPE_GIF;
    case EPictureKind::kTiff:
        return wxBITMAP_TYPE_TIFF;
    }
    return wxBITMAP_TYPE_INVALID;
}

// Both sides are known to be positive before the casts, and the product is taken in 64 bits so
// that it cannot overflow an int.
bool IsPictureSizeAllowed(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <= kMaxPicturePixels;
}

SPictureLoad LoadPictureFromMemory(const std::uint8_t* bytes, std::size_t count)
{
    SPictureLoad result;
    const std::optional<SPictureHeader> header = ReadPictureHeader(bytes, count);
    if (!header)
        return result;
    // Set before the limits are tested, so a picture refused for its size still reports what its
    // header declared.
    result.declared = wxSize(header->width, header->height);
    if (!IsPictureSizeAllowed(header->width, header->height))
        return result;
    // Each scan can make the decoder go over the whole picture again, so a small file with very
    // many scans would be slow despite an allowed size.
    if (header->kind == EPictureKind::kJpeg && CountJpegScans(bytes, count, kMaxJpegScans) > kMaxJpegScans)
        return result;
    // Silences the toolkit's log messages until this function returns; a failed decode shows only
    // as a missing image.
    wxLogNull quiet;
    wxImage image;
    std::optional<wxImage> colourTableBmp;
    // The assignment in the BMP condition is deliberate: an empty result falls through to the
    // toolkit's reader, while any image it returns is final, even one that fails the check below.
    if (header->kind == EPictureKind::kGif) {
        image = DecodeGifFirstFrame(bytes, count);
    } else if (header->kind == EPictureKind::kBmp && (colourTableBmp = DecodeColourTableBmp(bytes, count))) {
        image = *colourTableBmp;
    } else {
        wxMemoryInputStream stream(bytes, count);
        image.LoadFile(stream, GetToolkitType(header->kind));
    }
    // The decoded size is tested again, as the limits above were applied only to the header's
    // figures.
    if (image.IsOk() && IsPictureSizeAllowed(image.GetWidth(), image.GetHeight()))
        result.image = image;
    return result;
}

SPictureLoad LoadPictureFile(const wxString& path)
{
    // The size limit applies while reading, before any header is looked at; a failed read gives
    // the same empty result as unrecognised bytes.
    const SBoundedRead file = ReadFileBounded(path, kMaxPictureFileBytes);
    if (!file.ok)
        return SPictureLoad();
    return LoadPictureFromMemory(file.bytes.data(), file.bytes.size());
}

}  // namespace zowx
