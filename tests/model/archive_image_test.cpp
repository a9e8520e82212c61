// Image references: PNG framing, sharing of one picture, numbering, the
// per-load picture cache, and damaged or oversized pictures.
#include "archive_support.h"

#include <gtest/gtest.h>

#include <wx/imagpng.h>

using namespace archive_test;

namespace {

wxImage TestImage(int w, int h, bool alpha)
{
    wxImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x * 40), static_cast<unsigned char>(y * 60), 200);
    if (alpha) {
        image.InitAlpha();
        image.SetAlpha(0, 0, 17);
    }
    return image;
}

Bytes PngOf(const wxImage& image)
{
    wxMemoryOutputStream out;
    wxImage copy = image;
    wxPNGHandler handler;
    EXPECT_TRUE(handler.SaveFile(&copy, out, false));
    Bytes bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()
        || a.HasAlpha() != b.HasAlpha())
        return false;
    const std::size_t n = std::size_t(a.GetWidth()) * a.GetHeight();
    if (std::memcmp(a.GetData(), b.GetData(), n * 3) != 0)
        return false;
    return !a.HasAlpha() || std::memcmp(a.GetAlpha(), b.GetAlpha(), n) == 0;
}

// A PNG datastream made of the signature and the given chunks, with CRCs left
// zero: the archive frames chunks before the decoder checks anything.
Bytes PngHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<std::uint8_t>(v >> shift));
    png.insert(png.end(), {8, 2, 0, 0, 0, 0, 0, 0, 0});
    return png;
}

// Stands in for the model's picture cache, which only needs to be built from a
// picture and give it back.
struct FakeCache
{
    explicit FakeCache(const wxImage& image) : picture(image) {}
    wxImage GetImage() const { return picture; }
    wxImage picture;
};

} // namespace

TEST(ArchiveImage, FirstOccurrenceCarriesThePngAndLaterOnesTheId)
{
    const wxImage a = TestImage(3, 2, false);
    const wxImage b = TestImage(2, 2, true);
    const Bytes png = PngOf(a);
    const Bytes bytes = Store([&](CZoArchive& ar) {
        wxImage first = a, second = b, again = a; // copies share the picture
        ar.ArchiveImage(first);
        ar.ArchiveImage(second);
        ar.ArchiveImage(again);
    });
    // version, id 4096 and the PNG, id 4097 and its PNG, then 4096 alone.
    const Bytes head = Stream().I32(4096).Raw(png).I32(4097).bytes;
    ASSERT_GT(bytes.size(), head.size() + 4);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + head.size()), head);
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), ByteWriter().I32(4096).bytes);

    wxImage first, second, again;
    std::size_t consumed = 0;
    EXPECT_EQ(Load(bytes,
                   [&](CZoArchive& ar) {
                       ar.ArchiveImage(first);
                       ar.ArchiveImage(second);
                       ar.ArchiveImage(again);
                   },
                   &consumed),
              -1);
    EXPECT_EQ(consumed, bytes.size());
    EXPECT_TRUE(SamePixels(first, a));
    EXPECT_TRUE(SamePixels(second, b));
    EXPECT_EQ(again.GetRefData(), first.GetRefData()) << "one picture after loading";
    EXPECT_NE(second.GetRefData(), first.GetRefData());
}

TEST(ArchiveImage, PngIsFramedSoTheNextFieldFollowsExactly)
{
    // Chunks after the image data and before IEND are carried along.
    Bytes png = PngOf(TestImage(4, 4, false));
    const Bytes bytes = Stream().I32(4096).Raw(png).I32(0x12345678).bytes;
    wxImage image;
    std::int32_t sentinel = 0;
    EXPECT_EQ(Load(bytes,
                   [&](CZoArchive& ar) {
                       ar.ArchiveImage(image);
                       ar.ArchiveInt(sentinel);
                   }),
              -1);
    EXPECT_EQ(sentinel, 0x12345678);
    EXPECT_EQ(image.GetWidth(), 4);
}

TEST(ArchiveImage, CachedImagesShareOneCachePerPicture)
{
    const wxImage a = TestImage(2, 3, false);
    auto cache = std::make_shared<FakeCache>(a);
    auto other = std::make_shared<FakeCache>(TestImage(1, 1, false));
    const Bytes bytes = Store([&](CZoArchive& ar) {
        ar.ArchiveCachedImage(cache);
        ar.ArchiveCachedImage(other);
        ar.ArchiveCachedImage(cache);
    });
    std::shared_ptr<FakeCache> x, y, z;
    EXPECT_EQ(Load(bytes,
                   [&](CZoArchive& ar) {
                       ar.ArchiveCachedImage(x);
                       ar.ArchiveCachedImage(y);
                       ar.ArchiveCachedImage(z);
                   }),
              -1);
    ASSERT_TRUE(x && y && z);
    EXPECT_EQ(x, z);
    EXPECT_NE(x, y);
    EXPECT_TRUE(SamePixels(x->picture, a));
}

TEST(ArchiveImage, StoringRefusesPicturesThatCouldNotBeLoaded)
{
    struct Case
    {
        const char* name;
        wxImage image;
        int code;
    };
    const Case cases[] = {
        {"no picture", wxImage(), CZoArchive::kErrUnexpectedClass},
        {"side above the cap", wxImage(CZoArchive::kMaxImageSide + 1, 1), CZoArchive::kErrOutOfRange},
        {"largest side", wxImage(CZoArchive::kMaxImageSide, 1), -1},
    };
    for (const Case& c : cases) {
        int code = -1;
        wxMemoryOutputStream out;
        try {
            CZoArchive ar(out);
            wxImage image = c.image;
            ar.ArchiveImage(image);
        } catch (CZoArchive::failed_to_archive failure) {
            code = failure;
        }
        EXPECT_EQ(code, c.code) << c.name;
    }
}

TEST(ArchiveHostile, DamagedAndOversizedPictures)
{
    const Bytes good = PngOf(TestImage(5, 5, false));
    Bytes badSignature = good;
    badSignature[1] = 'Q';
    Bytes corruptData = good;
    corruptData[good.size() - 20] ^= 0xFF; // inside the image data: CRC and inflate fail
    Bytes cut(good.begin(), good.begin() + good.size() / 2);
    Bytes overLong = good;
    overLong[good.size() - 12] = 0x3F; // the IEND chunk claims almost 2^30 bytes
    Bytes notHeaderFirst = good;
    notHeaderFirst[12] = 'J';
    const Bytes endOnly = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0, 'I', 'E', 'N', 'D', 0, 0, 0, 0};

    struct Case
    {
        const char* name;
        Bytes png;
        int code;
    };
    const Case cases[] = {
        {"bad signature", badSignature, CZoArchive::kErrUnexpectedClass},
        {"corrupt image data", corruptData, CZoArchive::kErrUnexpectedClass},
        {"cut in the middle", cut, CZoArchive::kErrStream},
        {"chunk longer than the file", overLong, CZoArchive::kErrStream},
        {"first chunk not the header", notHeaderFirst, CZoArchive::kErrUnexpectedClass},
        {"no header at all", endOnly, CZoArchive::kErrUnexpectedClass},
        {"zero width", PngHeaderOnly(0, 10), CZoArchive::kErrUnexpectedClass},
        {"side above the cap", PngHeaderOnly(CZoArchive::kMaxImageSide + 1, 1), CZoArchive::kErrOutOfRange},
        {"pixel count above the cap", PngHeaderOnly(16384, 16384), CZoArchive::kErrOutOfRange},
        {"largest size, no data", PngHeaderOnly(8192, 8192), CZoArchive::kErrStream},
    };
    for (const Case& c : cases) {
        wxImage image;
        EXPECT_EQ(Load(Stream().I32(4096).Raw(c.png).bytes, [&](CZoArchive& ar) { ar.ArchiveImage(image); }),
                  c.code)
            << c.name;
    }
    // Reading an image reference whose id is already taken by a picture is
    // fine; an id that the picture table does not hold needs a PNG.
    EXPECT_EQ(Load(Stream().I32(4096).Raw(good).I32(4096).I32(4097).bytes,
                   [](CZoArchive& ar) {
                       wxImage a, b, c;
                       ar.ArchiveImage(a);
                       ar.ArchiveImage(b);
                       ar.ArchiveImage(c);
                   }),
              CZoArchive::kErrStream);
}
