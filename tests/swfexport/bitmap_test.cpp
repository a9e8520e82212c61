// Pictures in the movie: stored size by display scale, alpha channel, JPEG
// data per SWF version, and colours composed over black.
#include "export_util.h"

#include "foundation/base/ImageHelpers.h"
#include "swfexport/objects/zoSwfBitmap.h"

#include <gtest/gtest.h>

#include <wx/mstream.h>

#include <zlib.h>

namespace {

wxImage Gradient(int w, int h, bool alpha)
{
    // Colours divide by the full width and stop short of 255, while alpha divides by w - 1 and
    // runs from 0 to exactly 255: with w = 64 the last column has red 63 * 255 / 64 = 251 but
    // alpha 255. A picture with alpha must therefore be at least two pixels wide.
    wxImage image(w, h);
    if (alpha)
        image.InitAlpha();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            image.SetRGB(x, y, (unsigned char)(x * 255 / w), (unsigned char)(y * 255 / h), 90);
            if (alpha)
                image.SetAlpha(x, y, (unsigned char)(x * 255 / (w - 1)));
        }
    return image;
}

struct SWrittenBitmap
{
    int code = 0;              // 21 or 35
    std::vector<uint8_t> jpeg; // as the tag holds it
    std::vector<uint8_t> alpha;
    wxImage decoded;
};

// Defines the bitmap into a movie of the code and reads its bitmap tag back.
SWrittenBitmap DefineAndRead(zoSwfBitmap& bitmap, int code)
{
    zoSwfMovie movie(code, false, false, false);
    SwfTagList tags;
    bitmap.Define(tags, movie, 0);
    const std::vector<swfread::Tag> read = exporttest::ReadTags(tags, GetSwfVersionForPlayer(code));
    SWrittenBitmap w;
    // Define is expected to give the bitmap tag and then its shape, code 32. On anything else the
    // result keeps code 0 and no decoded picture, which the callers' checks then report.
    if (read.size() != 2 || read[1].code != 32)
        return w;
    w.code = read[0].code;
    swfread::Bits in(read[0].body);
    in.u16();
    if (w.code == 35)
    {
        // Tag 35 gives the length of the JPEG data first, because the zlib-packed alpha follows
        // directly behind it. Tag 21 is JPEG data up to its end.
        const uint32_t offset = in.u32();
        w.jpeg = in.bytes(offset);
        const std::vector<uint8_t> packed = in.bytes(in.remaining());
        // uncompress cannot grow its target and fails when it is too small, so the buffer starts
        // out generous and is cut to the real size afterwards. A failure leaves alpha empty.
        w.alpha.resize(size_t(bitmap.GetBounds().width()) * 1000);
        uLongf size = uLongf(w.alpha.size());
        if (uncompress(w.alpha.data(), &size, packed.data(), uLong(packed.size())) == Z_OK)
            w.alpha.resize(size);
        else
            w.alpha.clear();
    }
    else
    {
        w.jpeg = in.bytes(in.remaining());
    }
    // Data for older players has FF D9 FF D8 ahead of the real picture. The second byte tells the
    // two forms apart, and the four bytes are stepped over so that the decoder meets a normal JPEG
    // start.
    const size_t skip = w.jpeg.size() >= 4 && w.jpeg[1] == 0xD9 ? 4 : 0;
    // wxImage keeps one list of handlers for the whole process and owns them, so the handler is
    // added only if none is there yet.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    wxMemoryInputStream stream(w.jpeg.data() + skip, w.jpeg.size() - skip);
    w.decoded.LoadFile(stream, wxBITMAP_TYPE_JPEG);
    return w;
}

TEST(SwfBitmap, StoredAtTheLargestScaleShown)
{
    // The expected size is the source size times the largest scale of each direction, taken
    // separately and capped at 1. Scales of 0.5 x 1.0 and 1.0 x 0.5 together give the full 80 x
    // 40, while 0.25 x 0.3 gives 20 x 12.
    const struct { const char* what; std::vector<std::pair<float, float>> scales; int w, h; } cases[] = {
        {"half", {{0.5f, 0.5f}}, 40, 20},
        {"half then larger", {{0.5f, 0.5f}, {1.2f, 1.2f}}, 80, 40},
        {"never reported", {}, 80, 40},
        {"reported 0", {{0.0f, 0.0f}}, 80, 40},
        // Smaller in one direction is enough to store it at the size shown.
        {"half wide only", {{0.5f, 1.0f}}, 40, 40},
        {"half high only", {{1.0f, 0.5f}}, 80, 20},
        {"half wide, then half high", {{0.5f, 1.0f}, {1.0f, 0.5f}}, 80, 40},
        {"quarter", {{0.25f, 0.3f}}, 20, 12},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        zoSwfBitmap bitmap(Gradient(80, 40, false), 1600, 800, 90, false);
        for (const auto& s : c.scales)
            bitmap.UpdateMaxScale(s.first, s.second);
        EXPECT_LE(bitmap.GetLargestHorizontalScale(), 1.0f);
        const SWrittenBitmap w = DefineAndRead(bitmap, 90);
        ASSERT_TRUE(w.decoded.IsOk());
        EXPECT_EQ(w.decoded.GetWidth(), c.w);
        EXPECT_EQ(w.decoded.GetHeight(), c.h);
        EXPECT_EQ(w.code, 21);
    }
}

TEST(SwfBitmap, AlphaOrMaskGivesAnAlphaChannel)
{
    wxImage withAlpha = Gradient(64, 32, true);
    zoSwfBitmap bitmap(withAlpha, 1280, 640, 90, false);
    bitmap.UpdateMaxScale(0.5f, 0.5f);
    const SWrittenBitmap w = DefineAndRead(bitmap, 80);
    EXPECT_EQ(w.code, 35);
    // The source is shrunk here in the same way, so the stored alpha must match byte for byte: 64
    // x 32 at half scale leaves 32 * 16 = 512 values.
    const wxImage shrunk = zowx::ShrinkImage(withAlpha, wxSize(32, 16));
    ASSERT_EQ(w.alpha.size(), 32u * 16u);
    EXPECT_EQ(w.alpha, std::vector<uint8_t>(shrunk.GetAlpha(), shrunk.GetAlpha() + 32 * 16));

    wxImage masked = Gradient(10, 10, false);
    // The left five columns take the mask colour, so in the first row alpha[0] is 0 and alpha[9],
    // the last column, is 255.
    masked.SetRGB(wxRect(0, 0, 5, 10), 255, 0, 255);
    masked.SetMaskColour(255, 0, 255);
    zoSwfBitmap maskBitmap(masked, 200, 200, 90, true);
    const SWrittenBitmap m = DefineAndRead(maskBitmap, 90);
    EXPECT_EQ(m.code, 35);
    ASSERT_EQ(m.alpha.size(), 100u);
    EXPECT_EQ(m.alpha[0], 0);
    EXPECT_EQ(m.alpha[9], 255);
    EXPECT_EQ(maskBitmap.GetFillType(), NFillType::kRepeatingBitmap);
}

TEST(SwfBitmap, JpegDataPerVersion)
{
    const struct { int code; std::vector<uint8_t> start; } cases[] = {
        {70, {0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD8}},
        {40, {0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD8}},
        {80, {0xFF, 0xD8, 0xFF}},
        {90, {0xFF, 0xD8, 0xFF}},
    };
    for (const auto& c : cases)
    {
        zoSwfBitmap bitmap(Gradient(8, 8, true), 160, 160, 90, false);
        const SWrittenBitmap w = DefineAndRead(bitmap, c.code);
        ASSERT_GE(w.jpeg.size(), c.start.size());
        EXPECT_EQ(std::vector<uint8_t>(w.jpeg.begin(), w.jpeg.begin() + long(c.start.size())), c.start) << c.code;
        // FF D8 FF alone would also match a doubled start marker, so the fourth byte must not be
        // another D8.
        if (c.code >= 80)
        {
            EXPECT_NE(w.jpeg[3], 0xD8);
        }
        EXPECT_TRUE(w.decoded.IsOk());
    }
}

TEST(SwfBitmap, ColoursAreComposedOverBlack)
{
    wxImage red(8, 8);
    red.SetRGB(wxRect(0, 0, 8, 8), 255, 0, 0);
    red.InitAlpha();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            red.SetAlpha(x, y, 128);
    // Red becomes 255 * 128 / 255 = 128 over black, and the alpha channel is gone from the result.
    const wxImage composed = zoSwfBitmap::ComposeOverBlack(red);
    EXPECT_EQ(composed.GetRed(3, 3), 128);
    EXPECT_EQ(composed.GetGreen(3, 3), 0);
    EXPECT_FALSE(composed.HasAlpha());
    zoSwfBitmap bitmap(red, 160, 160, 100, false);
    const SWrittenBitmap w = DefineAndRead(bitmap, 90);
    ASSERT_TRUE(w.decoded.IsOk());
    // JPEG is lossy, so the decoded colours may be off by 2.
    EXPECT_NEAR(w.decoded.GetRed(4, 4), 128, 2);
    EXPECT_NEAR(w.decoded.GetGreen(4, 4), 0, 2);
}

TEST(SwfBitmap, DefinedOnceThenAgainAfterReset)
{
    zoSwfMovie movie(90, false, false, false);
    zoSwfBitmap bitmap(Gradient(40, 40, false), 800, 800, 90, false);
    SwfTagList tags;
    bitmap.Define(tags, movie, 0);
    bitmap.Define(tags, movie, 0);
    EXPECT_EQ(tags.size(), 2u);
    bitmap.UpdateMaxScale(0.5f, 0.5f);
    // Reset makes the next Define write both tags again but keeps the reported scale: the new
    // picture is 40 * 0.5 = 20 wide. Its id is 3 because the first bitmap and shape used up 1 and
    // 2.
    bitmap.Reset();
    bitmap.Define(tags, movie, 0);
    ASSERT_EQ(tags.size(), 4u);
    const auto again = std::dynamic_pointer_cast<transform::FSDefineBitsJPEG2>(tags[2]);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->identifier(), 3);
    wxMemoryInputStream stream(again->image().data(), again->image().size());
    wxImage decoded(stream, wxBITMAP_TYPE_JPEG);
    EXPECT_EQ(decoded.GetWidth(), 20);
}

TEST(SwfBitmap, EmptyPictureWritesNothing)
{
    zoSwfMovie movie(90, false, false, false);
    auto bitmap = std::make_shared<zoSwfBitmap>(wxImage(), 200, 200, 90, false);
    SwfTagList tags;
    bitmap->DefineAndPlace(tags, movie, 0);
    // Removing a picture that was never placed must not write a tag either.
    bitmap->Remove(tags, movie);
    EXPECT_TRUE(tags.empty());
}

}  // namespace
