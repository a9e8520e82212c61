// Pictures read through the archive against the PNG handler alone: a table of
// datastreams, the program's own, other kinds and damaged ones, each gives the
// handler's pixels or is refused exactly when the handler refuses it; the
// plain ones are taken by the quick decoder and all others left to the handler.
#include "archive_hostile_cases.h"
#include "archive_support.h"
#include "model/archive/PlainPng.h"

#include <wx/imagpng.h>
#include <wx/log.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <random>
#include <string>

using namespace archive_test;

namespace
{

// Writes the highest byte first, the order PNG uses for lengths, sizes and checksums: 61 becomes
// 00 00 00 3D. The shift is signed because the loop ends when it drops below zero.
void Put32(Bytes& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Frames data as a PNG chunk: length, four-letter type, data, CRC. The length counts the data
// alone, while the CRC covers type and data. As the CRC is computed here, data altered beforehand
// still gets a matching one.
Bytes Chunk(const char* type, const Bytes& data)
{
    Bytes out;
    Put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (!data.empty())  // crc32 of a null block is the initial value
        crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    Put32(out, static_cast<std::uint32_t>(crc));
    return out;
}

// Builds the 13 data bytes of IHDR. Colour type 2 is RGB and 0 is grey; the three closing zeros
// stand for the standard compression and filter methods and no interlacing.
Bytes Header(std::uint32_t width, std::uint32_t height, std::uint8_t depth = 8, std::uint8_t colourType = 2)
{
    Bytes data;
    Put32(data, width);
    Put32(data, height);
    data.insert(data.end(), {depth, colourType, 0, 0, 0});
    return data;
}

// The Paeth predictor: whichever of left, above and upper left is nearest to a + b - c. For 10, 20
// and 12 the estimate is 18, the distances are 8, 2 and 6, and 20 is chosen. Ties must go to a,
// then b, or the rows would decode differently.
int PaethOf(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Rows of grainy pixels, each behind the filter byte filterOf(y) and
// filtered with it (any other filter byte is written with the row as it is).
Bytes FilteredRows(int width, int height, int bytesPerPixel, int (*filterOf)(int), unsigned seed = 7)
{
    std::mt19937 random(seed);
    const int rowBytes = width * bytesPerPixel;
    // The unfiltered rows are all kept, because filters predict from the original neighbours and
    // not from filtered bytes.
    std::vector<Bytes> rows(static_cast<std::size_t>(height), Bytes(static_cast<std::size_t>(rowBytes)));
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < rowBytes; ++i)
            rows[std::size_t(y)][std::size_t(i)] = static_cast<std::uint8_t>(i * 3 + y * 5 + (random() & 31));
    Bytes out;
    for (int y = 0; y < height; ++y) {
        const int filter = filterOf(y);
        // The filter byte makes each row one byte longer: 61 RGB pixels take 1 + 183 bytes.
        out.push_back(static_cast<std::uint8_t>(filter));
        for (int i = 0; i < rowBytes; ++i) {
            const int x = rows[std::size_t(y)][std::size_t(i)];
            // The left neighbour is the same channel one pixel back, hence the step of
            // bytesPerPixel. Neighbours outside the picture count as 0.
            const int a = i >= bytesPerPixel ? rows[std::size_t(y)][std::size_t(i - bytesPerPixel)] : 0;
            const int b = y > 0 ? rows[std::size_t(y - 1)][std::size_t(i)] : 0;
            const int c = y > 0 && i >= bytesPerPixel ? rows[std::size_t(y - 1)][std::size_t(i - bytesPerPixel)] : 0;
            const int predicted = filter == 1   ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                  : filter == 4 ? PaethOf(a, b, c)
                                                : 0;
            // The difference wraps modulo 256: 5 predicted as 250 is stored as 11, and 250 + 11
            // wraps back to 5.
            out.push_back(static_cast<std::uint8_t>(x - predicted));
        }
    }
    return out;
}

// Compresses raw into one complete zlib stream. windowBits ends up in the stream's first byte,
// which is how a case can ask for a smaller window.
Bytes Deflated(const Bytes& raw, int windowBits = 15)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound allows for the worst case, so the single call with Z_FINISH below can complete
    // the stream.
    Bytes out(deflateBound(&z, static_cast<uLong>(raw.size())));
    z.next_in = const_cast<Bytef*>(raw.data());
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A datastream of the given chunks between the header and the end chunk,
// with the zlib stream cut into IDAT chunks of at most split bytes.
struct SPng
{
    // Matches the default size of Plain, so a case that sets just the stream must supply 61 x 17
    // RGB rows.
    Bytes header = Header(61, 17);
    std::vector<Bytes> before;  // chunks between IHDR and the first IDAT
    Bytes stream;
    // Must be above zero, since it is the step of the loop in Build. The default of 1 MiB leaves
    // these small streams in one IDAT.
    std::size_t split = 1u << 20;
    std::vector<Bytes> after;  // chunks between the last IDAT and IEND
    // Chunk CRCs are computed during this call. Damage made to the members beforehand is therefore
    // hidden behind valid CRCs, while damage to the returned bytes breaks them.
    Bytes Build() const
    {
        Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        const auto add = [&](const Bytes& chunk) { out.insert(out.end(), chunk.begin(), chunk.end()); };
        add(Chunk("IHDR", header));
        for (const Bytes& chunk : before)
            add(chunk);
        // The last piece is cut to what remains, and an empty stream gives no IDAT at all.
        for (std::size_t at = 0; at < stream.size(); at += split)
            add(Chunk("IDAT", Bytes(stream.begin() + std::ptrdiff_t(at),
                                    stream.begin() + std::ptrdiff_t(std::min(stream.size(), at + split)))));
        for (const Bytes& chunk : after)
            add(chunk);
        add(Chunk("IEND", {}));
        return out;
    }
};

// Cycles through filters 0 to 4 by row, so a picture needs at least five rows to use them all.
int EveryFilter(int y)
{
    return y % 5;
}

// A plain RGB datastream of width x height, every filter used.
SPng Plain(int width = 61, int height = 17)
{
    SPng png;
    png.header = Header(std::uint32_t(width), std::uint32_t(height));
    png.stream = Deflated(FilteredRows(width, height, 3, EveryFilter));
    return png;
}

// Smooth gradients with noise in the low bits. The fixed seed makes the same picture each time.
wxImage Grainy(int width, int height, bool alpha)
{
    std::mt19937 random(3);
    wxImage image(width, height);
    unsigned char* p = image.GetData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned grain = random() & 15;
            *p++ = static_cast<unsigned char>(x / 3 + grain);
            *p++ = static_cast<unsigned char>(y / 2 + grain);
            *p++ = static_cast<unsigned char>(((x + y) / 5) ^ grain);
        }
    if (alpha) {
        // The alpha plane has to exist before GetAlpha can be written through.
        image.InitAlpha();
        for (int i = 0; i < width * height; ++i)
            image.GetAlpha()[i] = static_cast<unsigned char>(i * 7);
    }
    return image;
}

// What the PNG handler alone makes of png.
bool HandlerDecodes(const Bytes& png, wxImage& image)
{
    wxMemoryInputStream source(png.data(), png.size());
    // Silences the handler's messages, as refusals are expected for the damaged cases.
    wxLogNull quiet;
    wxPNGHandler handler;
    return handler.LoadFile(&image, source, false) && image.IsOk();
}

// Everything of a picture a caller can see.
std::string Describe(const wxImage& image)
{
    // An invalid picture has no size or options to ask for, so it is described by a fixed word.
    if (!image.IsOk())
        return "none";
    std::string text = std::to_string(image.GetWidth()) + "x" + std::to_string(image.GetHeight());
    text += image.HasAlpha() ? " alpha" : "";
    if (image.HasMask())
        text += " mask " + std::to_string(image.GetMaskRed()) + "," + std::to_string(image.GetMaskGreen()) + "," +
                std::to_string(image.GetMaskBlue());
    const wxString options[] = {wxIMAGE_OPTION_RESOLUTIONX, wxIMAGE_OPTION_RESOLUTIONY, wxIMAGE_OPTION_RESOLUTIONUNIT,
                                wxIMAGE_OPTION_RESOLUTION,  wxIMAGE_OPTION_PNG_FORMAT,  wxIMAGE_OPTION_PNG_BITDEPTH,
                                wxIMAGE_OPTION_FILENAME};
    // Options that are not set are left out, so an option present in one picture and absent in the
    // other also shows up as a difference.
    for (const wxString& option : options)
        if (image.HasOption(option))
            text += " " + option.ToStdString() + "=" + image.GetOption(option).ToStdString();
    return text;
}

// Reads both pictures by the size and alpha of a, so b must have the same size, and an alpha plane
// wherever a has one. wxImage keeps alpha apart from the three colour bytes per pixel, hence two
// comparisons.
bool SamePixels(const wxImage& a, const wxImage& b)
{
    const std::size_t n = std::size_t(a.GetWidth()) * std::size_t(a.GetHeight());
    return std::memcmp(a.GetData(), b.GetData(), n * 3) == 0 &&
           (!a.HasAlpha() || std::memcmp(a.GetAlpha(), b.GetAlpha(), n) == 0);
}

struct SCase
{
    const char* name;
    Bytes png;
    bool quick;  // taken by the quick decoder
};

// Builds the table. Cases changed through SPng go through add, which computes the CRCs; cases with
// a broken chunk CRC change the finished bytes or the finished chunk instead.
std::vector<SCase> Cases()
{
    std::vector<SCase> cases;
    const auto add = [&](const char* name, const SPng& png, bool quick) {
        cases.push_back({name, png.Build(), quick});
    };

    // The program's own pictures, and plain ones made here.
    cases.push_back({"written by the program", PngOf(Grainy(320, 240, false)), true});
    add("every filter in one IDAT", Plain(), true);
    SPng split = Plain();
    // Cuts even the two-byte zlib header across chunks, so the decoder has to carry its state from
    // one IDAT to the next.
    split.split = 1;
    add("every filter in IDATs of one byte", split, true);
    SPng bits = Plain();
    bits.before.push_back(Chunk("sBIT", {5, 6, 7}));
    add("sBIT of fewer bits", bits, true);
    add("one pixel wide", Plain(1, 9), true);
    add("one row", Plain(40, 1), true);

    // Other kinds, left to the handler.
    cases.push_back({"small, written with a small window", PngOf(Grainy(4, 4, false)), false});
    cases.push_back({"written with alpha", PngOf(Grainy(40, 30, true)), false});
    SPng grey;
    grey.header = Header(61, 17, 8, 0);
    grey.stream = Deflated(FilteredRows(61, 17, 1, EveryFilter));
    add("grey", grey, false);
    SPng deep;
    deep.header = Header(61, 17, 16, 2);
    // Three channels of two bytes make six bytes per pixel, which is also the distance to the left
    // neighbour.
    deep.stream = Deflated(FilteredRows(61, 17, 6, EveryFilter));
    add("16 bits a channel", deep, false);
    SPng window = Plain();
    // The rows are those of Plain; a window of 2^14 bytes, declared in the zlib header, is the
    // difference.
    window.stream = Deflated(FilteredRows(61, 17, 3, EveryFilter), 14);
    add("a 16 KiB window", window, false);
    SPng resolution = Plain();
    // 0x0B13 is 2835 pixels per metre on both axes, about 72 per inch. Describe includes the
    // resolution options, so losing them would show.
    resolution.before.push_back(Chunk("pHYs", {0, 0, 0x0B, 0x13, 0, 0, 0x0B, 0x13, 1}));
    add("pHYs", resolution, false);
    SPng text = Plain();
    text.after.push_back(Chunk("tEXt", {'a', 0, 'b'}));
    add("tEXt after the data", text, false);
    SPng zeroBits = Plain();
    zeroBits.before.push_back(Chunk("sBIT", {8, 0, 8}));
    add("sBIT of no bits", zeroBits, false);
    SPng twoBits = Plain();
    twoBits.before.push_back(Chunk("sBIT", {8, 8, 8}));
    twoBits.before.push_back(Chunk("sBIT", {8, 8, 8}));
    add("two sBIT", twoBits, false);
    SPng lateBits = Plain();
    lateBits.after.push_back(Chunk("sBIT", {8, 8, 8}));
    add("sBIT after the data", lateBits, false);
    SPng badBitsCrc = Plain();
    badBitsCrc.before.push_back(Chunk("sBIT", {8, 8, 8}));
    // The last byte of a chunk belongs to its CRC, so the data stays valid and the checksum does
    // not match.
    badBitsCrc.before.back().back() ^= 1;
    add("sBIT with a wrong CRC", badBitsCrc, false);

    // Damaged.
    Bytes badIdatCrc = Plain().Build();
    // IEND takes the last 12 bytes: length, type and CRC with no data. The byte before them closes
    // the CRC of the last IDAT.
    badIdatCrc[badIdatCrc.size() - 13] ^= 1;  // the last IDAT's CRC
    cases.push_back({"IDAT with a wrong CRC", badIdatCrc, false});
    Bytes badHeaderCrc = Plain().Build();
    // The signature takes 8 bytes, length and type 8 more and the header data 13, so offset 29 is
    // the first CRC byte.
    badHeaderCrc[29] ^= 1;
    cases.push_back({"IHDR with a wrong CRC", badHeaderCrc, false});
    Bytes badEndCrc = Plain().Build();
    badEndCrc.back() ^= 1;
    cases.push_back({"IEND with a wrong CRC", badEndCrc, false});
    SPng adler = Plain();
    // The stream ends with its Adler-32 checksum. The IDAT CRC is computed later over the altered
    // byte and still matches.
    adler.stream.back() ^= 1;
    add("wrong Adler checksum", adler, false);
    SPng shortRows = Plain();
    // The stream holds 17 rows, one fewer than the header now promises.
    shortRows.header = Header(61, 18);
    add("a row missing", shortRows, false);
    SPng longRows = Plain();
    longRows.header = Header(61, 16);
    add("a row too many", longRows, false);
    SPng narrow = Plain();
    // Rows of 60 pixels take 181 bytes but the stream has 184 for each, so from the second row on
    // the filter bytes are looked for in the wrong place.
    narrow.header = Header(60, 17);
    add("rows longer than the width", narrow, false);
    SPng badFilter;
    // Row 9 carries a filter number outside 0 to 4; the other rows use filter 1.
    badFilter.stream = Deflated(FilteredRows(61, 17, 3, [](int y) { return y == 9 ? 5 : 1; }));
    add("filter 5", badFilter, false);
    SPng flipped = Plain();
    flipped.stream[flipped.stream.size() / 2] ^= 0x10;
    add("a bit of the deflate data flipped", flipped, false);
    SPng trailing = Plain();
    trailing.stream.insert(trailing.stream.end(), {1, 2, 3});
    add("bytes after the zlib stream", trailing, false);
    SPng emptyIdat = Plain();
    emptyIdat.after.push_back(Chunk("IDAT", {}));
    add("an empty IDAT at the end", emptyIdat, false);
    SPng dictionary = Plain();
    // The first two bytes, read as one number, must divide by 31: 0x78BB is 30907, or 31 x 997.
    // The dictionary bit is therefore the sole reason to turn this header down.
    dictionary.stream[1] = 0xBB;  // FDICT set, the check bits still right
    add("a preset dictionary", dictionary, false);
    SPng check = Plain();
    // Flipping the lowest bit shifts that number by one, so it no longer divides by 31.
    check.stream[1] ^= 1;
    add("a wrong zlib check", check, false);
    SPng truncated = Plain();
    truncated.stream.resize(truncated.stream.size() / 2);
    add("the stream cut in half", truncated, false);
    return cases;
}

}  // namespace

// For each case the handler's answer is taken first and serves as the reference. The archive must
// agree with it on refusal, description and pixels; the quick decoder is then called directly to
// see which of the two paths the case belongs to.
TEST(PlainPng, PicturesLoadAsThePngHandlerDecodesThemAndAreRefusedAsItRefusesThem)
{
    int refused = 0;
    for (const SCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        wxImage expected;
        const bool decodes = HandlerDecodes(c.png, expected);
        refused += decodes ? 0 : 1;
        wxImage loaded;
        const int code = Load(Stream().I32(4096).Raw(c.png).bytes, [&](CZoArchive& ar) { ar.ArchiveImage(loaded); });
        // Load reports -1 when nothing was thrown; a picture the handler refuses has to surface as
        // this archive error.
        EXPECT_EQ(code, decodes ? -1 : CZoArchive::kErrUnexpectedClass);
        if (decodes && code == -1) {
            EXPECT_EQ(Describe(loaded), Describe(expected));
            EXPECT_TRUE(SamePixels(loaded, expected));
        }
        wxImage quick;
        // Uses the archive's own limits, so the answer is the one these limits give during a load.
        EXPECT_EQ(zolib::DecodePlainPng(c.png.data(), c.png.size(), CZoArchive::kMaxImageSide,
                                        CZoArchive::kMaxImagePixels, quick),
                  c.quick);
        EXPECT_EQ(quick.IsOk(), c.quick) << "a datastream left to the handler leaves the picture untouched";
        if (c.quick) {
            // The quick decoder may not accept a datastream that the handler refuses.
            EXPECT_TRUE(decodes);
            if (decodes) {
                EXPECT_TRUE(SamePixels(quick, expected));
            }
        }
    }
    // Without enough refusals the comparison above would say little about damaged input.
    EXPECT_GE(refused, 8) << "the table holds datastreams the handler refuses";
}

TEST(PlainPng, PicturesBeyondTheCapsAreLeftToTheHandler)
{
    const Bytes png = Plain(61, 17).Build();
    wxImage image;
    // The side limit is one below the width of 61. The next call uses 16, which is below the
    // height of 17 as well.
    EXPECT_FALSE(zolib::DecodePlainPng(png.data(), png.size(), 60, CZoArchive::kMaxImagePixels, image));
    EXPECT_FALSE(zolib::DecodePlainPng(png.data(), png.size(), 16, CZoArchive::kMaxImagePixels, image));
    // Both sides fit within 100, but 61 x 17 is 1037 pixels and the limit is 1036.
    EXPECT_FALSE(zolib::DecodePlainPng(png.data(), png.size(), 100, 61 * 17 - 1, image));
    EXPECT_FALSE(image.IsOk());
    // Limits equal to the picture's own size are accepted, so both bounds are inclusive.
    EXPECT_TRUE(zolib::DecodePlainPng(png.data(), png.size(), 61, 61 * 17, image));
    // Cuts at nothing, inside the signature, right after it, right after IHDR (8 + 25 = 33) and
    // one byte before the end. The last shows that a picture with its pixel data complete is still
    // turned down when the end chunk is cut short.
    for (std::size_t size : {std::size_t(0), std::size_t(7), std::size_t(8), std::size_t(33), png.size() - 1}) {
        wxImage cut;
        EXPECT_FALSE(zolib::DecodePlainPng(png.data(), size, 61, 61 * 17, cut)) << size;
    }
}
