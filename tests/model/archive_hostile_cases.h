/*
 * Builds a table of damaged or unusual archive byte strings, each paired with the error code that
 * reading it must give, or -1 when it must load. The table is composed from a few shared pieces:
 * an empty base record, leaf and group openings, and small lambdas that wrap a fragment into a
 * complete stream. Picture rows either start from a really encoded PNG with one byte changed or
 * from a hand-written header that claims a chosen size. Object and picture ids are written by
 * hand, so an id's meaning depends on what precedes it in the same stream.
 */
#pragma once
// Crafted hostile streams, each a whole file in the fuzz target's form: the
// version word, then a CFakeGroup record read in place. The hostile-stream
// test checks every code; the seed test puts them into the fuzz corpus, so the
// fuzz run under AddressSanitizer starts from them too.
#include "archive_fakes.h"
#include "archive_support.h"

#include <wx/imagpng.h>

#include <string>
#include <vector>

namespace archive_test {

// One row of the table. The bytes already include the version word, except in the empty-file row,
// which has no bytes at all.
struct HostileCase
{
    std::string name;
    Bytes bytes;
    int code; // -1: the stream loads
};

// Encodes through a local PNG handler, so no handler has to be registered with wxImage first.
// SaveFile wants a non-const pointer, hence the copy.
inline Bytes PngOf(const wxImage& image)
{
    wxMemoryOutputStream out;
    wxImage copy = image;
    wxPNGHandler handler;
    handler.SaveFile(&copy, out, false);
    Bytes bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The signature and a header chunk with its CRC left zero: the archive checks
// the header's size before the decoder looks at anything.
inline Bytes PngHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    // Eight signature bytes, the big-endian chunk length 13, then the chunk type at offsets 12 to
    // 15.
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG integers are big-endian, so the top byte goes first: 8192 becomes 0, 0, 0x20, 0.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<std::uint8_t>(v >> shift));
    // Bit depth 8, colour type 2 (RGB), three zero method bytes, then the four CRC bytes.
    png.insert(png.end(), {8, 2, 0, 0, 0, 0, 0, 0, 0});
    return png;
}

// The expected codes hold only for a reader whose factory makes the fake classes, since the
// records use their ids.
inline std::vector<HostileCase> HostileStreams()
{
    using namespace archive_fakes;
    // Four zero counts, in reading order: string map, numeric map, points, beziers.
    const Bytes emptyBase = ByteWriter().I32(0).I32(0).I32(0).I32(0).bytes;
    const Bytes leaf = ByteWriter().I32(kLeafId).Raw(emptyBase).bytes;
    // Stops before the child count, so whoever appends this must write the count next.
    const Bytes group = ByteWriter().I32(kGroupId).Raw(emptyBase).bytes;
    // The top group's record with the given base-record bytes and no children.
    auto topBase = [](const Bytes& base) { return Stream().Raw(base).I32(0).bytes; };
    // The top group's record with an empty base record and the given list.
    auto topChildren = [&](const Bytes& children) { return Stream().Raw(emptyBase).Raw(children).bytes; };
    // One picture object whose image reference carries the given PNG bytes.
    auto picture = [&](const Bytes& png) {
        // One child with id 4096, whose image gets the new id 4097 and therefore carries its PNG
        // bytes inline.
        return topChildren(ByteWriter().I32(1).I32(4096).I32(kPictureId).Raw(emptyBase).I32(4097).Raw(png).bytes);
    };
    // The depth counts groups below the top one. Each level has its own id and one child, except
    // the innermost, which has none: depth 2 writes 4096 with count 1, then 4097 with count 0.
    auto nested = [&](int depth) {
        ByteWriter w = Stream();
        w.Raw(emptyBase).I32(1);
        for (int i = 0; i < depth; ++i)
            w.I32(4096 + i).I32(kGroupId).Raw(emptyBase).I32(i + 1 < depth ? 1 : 0);
        return w.bytes;
    };
    const Bytes png = PngOf(wxImage(5, 5));
    Bytes badSignature = png;
    badSignature[1] = 'Q';
    Bytes corruptData = png;
    // The end chunk fills the last 12 bytes and the CRC before it 4 more, so this offset misses
    // both. Chunk lengths stay intact, leaving the damage to the decoder.
    corruptData[png.size() - 20] ^= 0xFF; // inside the image data
    Bytes overLong = png;
    // This is the top byte of the big-endian length, so 0 becomes 0x3F000000.
    overLong[png.size() - 12] = 0x3F; // the end chunk claims almost 2^30 bytes
    Bytes notHeaderFirst = png;
    // Offset 12 is the first letter of the first chunk's type, after the signature and length.
    notHeaderFirst[12] = 'J';
    const Bytes endOnly = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0, 'I', 'E', 'N', 'D', 0, 0, 0, 0};
    const int range = CZoArchive::kErrOutOfRange, stream = CZoArchive::kErrStream;
    const int wrong = CZoArchive::kErrUnexpectedClass, unknown = CZoArchive::kErrUnknownClass;

    // A list is a count followed by ids. A new id is followed by its class id and record, while a
    // known id stands alone as a reference, so in odd-ids the second -5 shares the first leaf.
    // Limits are tested from both sides: a count of 2^30 passes the range check and then runs out
    // of data, while 2^30 + 1 is out of range. Likewise 8192 x 8192 pixels is accepted and fails
    // for missing data, but 16384 x 16384 exceeds the cap. Class id 101 + 0x10000 would look like
    // a leaf if cut to 16 bits.
    return {
        {"newer-version", Stream(kZoFormatVersion + 1).Raw(emptyBase).I32(0).bytes, CZoArchive::kErrNewerVersion},
        {"empty-file", {}, stream},
        {"string-map-count-2p30-short", topBase(ByteWriter().I32(0x40000000).I32(1).bytes), stream},
        {"string-map-count-2p30+1", topBase(ByteWriter().I32(0x40000001).bytes), range},
        {"string-map-count-minus-1", topBase(ByteWriter().I32(-1).bytes), range},
        {"block-2p30+1", topBase(ByteWriter().I32(1).I32(5).I32(0x40000001).bytes), range},
        {"block-minus-1", topBase(ByteWriter().I32(1).I32(5).I32(-1).bytes), range},
        {"block-2p30-in-a-short-file", topBase(ByteWriter().I32(1).I32(5).I32(0x40000000).I32(0).bytes), stream},
        {"numeric-map-count-minus-1", topBase(ByteWriter().I32(0).I32(-1).bytes), range},
        {"points-count-2p30+1", topBase(ByteWriter().I32(0).I32(0).I32(0x40000001).bytes), range},
        {"point-cut-in-a-double", topBase(ByteWriter().I32(0).I32(0).I32(1).F64(1).Raw({0, 0}).bytes), stream},
        {"beziers-count-minus-1", topBase(ByteWriter().I32(0).I32(0).I32(0).I32(-1).bytes), range},
        {"list-count-65537", topChildren(ByteWriter().I32(65537).bytes), range},
        {"list-count-minus-1", topChildren(ByteWriter().I32(-1).bytes), range},
        {"list-count-beyond-the-file", topChildren(ByteWriter().I32(60000).I32(4096).Raw(leaf).bytes), stream},
        {"unknown-class-id", topChildren(ByteWriter().I32(1).I32(4096).I32(13498).bytes), unknown},
        {"class-id-above-16-bits", topChildren(ByteWriter().I32(1).I32(4096).I32(kLeafId + 0x10000).bytes), unknown},
        {"negative-class-id", topChildren(ByteWriter().I32(1).I32(4096).I32(-1).bytes), unknown},
        {"group-containing-itself", topChildren(ByteWriter().I32(1).I32(4096).Raw(group).I32(1).I32(4096).bytes),
         wrong},
        {"group-containing-its-ancestor",
         topChildren(ByteWriter().I32(1).I32(4096).Raw(group).I32(1).I32(4097).Raw(group).I32(1).I32(4096).bytes),
         wrong},
        {"object-id-naming-a-picture",
         topChildren(ByteWriter().I32(2).I32(4096).I32(kPictureId).Raw(emptyBase).I32(4097).Raw(png).I32(4097).bytes),
         wrong},
        {"picture-id-naming-an-object",
         topChildren(ByteWriter().I32(2).I32(4096).Raw(leaf).I32(4097).I32(kPictureId).Raw(emptyBase).I32(4096).bytes),
         wrong},
        {"odd-ids", topChildren(ByteWriter().I32(2).I32(-5).Raw(leaf).I32(-5).bytes), -1},
        {"cut-inside-a-record", topChildren(ByteWriter().I32(1).I32(4096).I32(kLeafId).I32(1).I32(5).bytes), stream},
        {"cut-before-the-class-id", topChildren(ByteWriter().I32(1).I32(4096).bytes), stream},
        {"typed-list-holding-a-group",
         topChildren(ByteWriter().I32(1).I32(4096).I32(kBoxId).Raw(emptyBase).I32(1).I32(4097).Raw(group).I32(0).bytes),
         wrong},
        {"optional-holding-a-group",
         topChildren(ByteWriter().I32(1).I32(4096).I32(kBoxId).Raw(emptyBase).I32(0).I32(1).I32(4097).Raw(group).I32(0).bytes),
         wrong},
        {"optional-with-extra-entries-reached-later",
         topChildren(ByteWriter()
                         .I32(2)
                         .I32(4096).I32(kBoxId).Raw(emptyBase).I32(0)
                         .I32(2).I32(4097).Raw(leaf).I32(4098).Raw(leaf)
                         .I32(4098)
                         .bytes),
         -1},
        {"nested-one-too-deep", nested(CZoArchive::kMaxObjectNesting + 1), range},
        {"png-bad-signature", picture(badSignature), wrong},
        {"png-corrupt-data", picture(corruptData), wrong},
        {"png-cut-in-the-middle", picture(Bytes(png.begin(), png.begin() + png.size() / 2)), stream},
        {"png-chunk-longer-than-the-file", picture(overLong), stream},
        {"png-first-chunk-not-the-header", picture(notHeaderFirst), wrong},
        {"png-no-header", picture(endOnly), wrong},
        {"png-zero-width", picture(PngHeaderOnly(0, 10)), wrong},
        {"png-side-above-the-cap", picture(PngHeaderOnly(CZoArchive::kMaxImageSide + 1, 1)), range},
        {"png-pixels-above-the-cap", picture(PngHeaderOnly(16384, 16384)), range},
        {"png-largest-size-without-data", picture(PngHeaderOnly(8192, 8192)), stream},
        {"png-missing-after-a-new-id",
         topChildren(ByteWriter()
                         .I32(2)
                         .I32(4096).I32(kPictureId).Raw(emptyBase).I32(4097).Raw(png)
                         .I32(4098).I32(kPictureId).Raw(emptyBase).I32(4099)
                         .bytes),
         stream},
        {"png-shared-by-id",
         topChildren(ByteWriter()
                         .I32(2)
                         .I32(4096).I32(kPictureId).Raw(emptyBase).I32(4097).Raw(png)
                         .I32(4098).I32(kPictureId).Raw(emptyBase).I32(4097)
                         .bytes),
         -1},
    };
}

} // namespace archive_test
