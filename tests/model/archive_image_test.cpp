// Image references: PNG framing, sharing of one picture, numbering and the
// per-load picture cache (damaged and oversized pictures are in the table of
// hostile streams).
#include "archive_hostile_cases.h"
#include "archive_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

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

// Stands in for the model's picture cache, which only needs to be built from a
// picture and give it back.
struct FakeCache
{
    FakeCache() = default;
    explicit FakeCache(const wxImage& image, const CZoArchive::PngData& data = nullptr) : picture(image), png(data) {}
    wxImage GetImage() const { return picture; }
    const CZoArchive::PngData& GetPngData() const { return png; }
    void SetDecodedPicture(const wxImage& image) { picture = image; }
    wxImage picture;
    CZoArchive::PngData png;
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
    // The field after a picture starts right after its IEND chunk.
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

// Pictures of noise, whose datastreams are about as long as their pixels:
// within the first read block, over several, and over many of the largest.
// The datastream kept is the one in the file, byte for byte, and a stream
// cut one byte short fails as a stream error.
TEST(ArchiveImage, LongDatastreamsAreKeptWhole)
{
    std::mt19937 random(7);
    for (const int side : {60, 300, 1000}) {
        SCOPED_TRACE(side);
        wxImage picture(side, side);
        unsigned char* p = picture.GetData();
        for (int i = 0; i < side * side * 3; ++i)
            p[i] = static_cast<unsigned char>(random());
        const Bytes png = PngOf(picture);
        const Bytes bytes = Stream().I32(4096).Raw(png).I32(0x12345678).bytes;
        wxImage image;
        CZoArchive::PngData kept;
        std::int32_t sentinel = 0;
        ASSERT_EQ(Load(bytes,
                       [&](CZoArchive& ar) {
                           ar.ArchivePicture(image, kept);
                           ar.ArchiveInt(sentinel);
                       }),
                  -1);
        EXPECT_EQ(sentinel, 0x12345678);
        EXPECT_TRUE(SamePixels(image, picture));
        ASSERT_TRUE(kept);
        EXPECT_TRUE(*kept == png);
        const Bytes cut(bytes.begin(), bytes.end() - 5);
        EXPECT_EQ(Load(cut, [&](CZoArchive& ar) { ar.ArchivePicture(image, kept); }), CZoArchive::kErrStream);
    }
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

// Pictures decoded ahead end as pictures read at once do: one cache per
// picture, each picture given to its cache at Finish (or at once when a plain
// picture read needs it first), and a damaged picture fails the load.
TEST(ArchiveImage, PicturesDecodedAheadShareTheirCachesAndFailAsReadAtOnce)
{
    const wxImage a = TestImage(3, 2, true);
    const wxImage b = TestImage(2, 2, false);
    auto first = std::make_shared<FakeCache>(a);
    auto second = std::make_shared<FakeCache>(b);
    std::shared_ptr<FakeCache> none;
    const Bytes bytes = Store([&](CZoArchive& ar) {
        ar.ArchiveCachedImage(first);
        ar.ArchiveCachedImage(second);
        ar.ArchiveCachedImage(none);
        ar.ArchiveCachedImage(first);
        wxImage again = b;
        ar.ArchiveImage(again);
        ar.ArchiveCachedImage(second);
    });
    std::shared_ptr<FakeCache> x, y, empty, z, w;
    wxImage plain;
    bool givenBeforeFinish = true;
    EXPECT_EQ(Load(bytes,
                   [&](CZoArchive& ar) {
                       CZoArchive::CPictureDecoding pictures(ar);
                       ar.ArchiveCachedImage(x);
                       ar.ArchiveCachedImage(y);
                       ar.ArchiveCachedImage(empty);
                       ar.ArchiveCachedImage(z);
                       // A plain read of a picture decoded ahead takes it at once.
                       ar.ArchiveImage(plain);
                       ar.ArchiveCachedImage(w);
                       givenBeforeFinish = x->picture.IsOk();
                       pictures.Finish();
                   }),
              -1);
    ASSERT_TRUE(x && y && empty && z && w);
    EXPECT_FALSE(givenBeforeFinish) << "the first picture waits for Finish";
    EXPECT_EQ(x, z);
    EXPECT_EQ(y, w);
    EXPECT_NE(x, y);
    EXPECT_FALSE(empty->picture.IsOk());
    EXPECT_TRUE(SamePixels(x->picture, a));
    EXPECT_TRUE(SamePixels(y->picture, b));
    EXPECT_TRUE(SamePixels(plain, b));
    EXPECT_TRUE(x->png && !x->png->empty()) << "the datastream stays for the next save";

    // The same file with the first picture's pixel data damaged (its CRC
    // and framing intact enough to be read): refused at Finish, and with
    // the failure the scope leaves no worker behind.
    const Bytes png = PngOf(a);
    Bytes damaged = bytes;
    const auto at = std::search(damaged.begin(), damaged.end(), png.begin(), png.end());
    ASSERT_NE(at, damaged.end());
    const char idat[] = {'I', 'D', 'A', 'T'};
    const auto data = std::search(at, at + static_cast<std::ptrdiff_t>(png.size()), idat, idat + 4);
    ASSERT_NE(data, at + static_cast<std::ptrdiff_t>(png.size()));
    for (int i = 4; i < 12; ++i)
        data[i] = static_cast<std::uint8_t>(data[i] ^ 0x5A);
    const auto loadAll = [&](bool ahead) {
        return Load(damaged, [&](CZoArchive& ar) {
            std::optional<CZoArchive::CPictureDecoding> pictures;
            if (ahead)
                pictures.emplace(ar);
            std::shared_ptr<FakeCache> p, q;
            ar.ArchiveCachedImage(p);
            ar.ArchiveCachedImage(q);
            if (pictures)
                pictures->Finish();
        });
    };
    EXPECT_EQ(loadAll(false), CZoArchive::kErrUnexpectedClass);
    EXPECT_EQ(loadAll(true), CZoArchive::kErrUnexpectedClass);
}

TEST(ArchiveImage, EmptyPicturesAreTheIdZeroAlone)
{
    // An item's empty picture is written as id 0 and nothing else; a real
    // picture after it still gets the first reference id and its PNG.
    const wxImage a = TestImage(2, 2, false);
    auto empty = std::make_shared<FakeCache>();
    auto real = std::make_shared<FakeCache>(a);
    std::shared_ptr<FakeCache> none;
    const Bytes bytes = Store([&](CZoArchive& ar) {
        wxImage nothing;
        ar.ArchivePicture(nothing);
        ar.ArchiveCachedImage(empty);
        ar.ArchiveCachedImage(none);
        ar.ArchiveCachedImage(real);
    });
    EXPECT_EQ(bytes, Stream().I32(0).I32(0).I32(0).I32(4096).Raw(PngOf(a)).bytes);

    wxImage nothing = a;
    std::shared_ptr<FakeCache> x, y, z;
    EXPECT_EQ(Load(bytes,
                   [&](CZoArchive& ar) {
                       ar.ArchivePicture(nothing);
                       ar.ArchiveCachedImage(x);
                       ar.ArchiveCachedImage(y);
                       ar.ArchiveCachedImage(z);
                   }),
              -1);
    EXPECT_FALSE(nothing.IsOk());
    ASSERT_TRUE(x && y && z);
    EXPECT_FALSE(x->picture.IsOk());
    EXPECT_NE(x, y) << "empty pictures share no cache";
    EXPECT_TRUE(SamePixels(z->picture, a));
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
