// The checked picture loader: hostile headers are refused before the
// toolkit decodes them (no internal check of the toolkit fails), good files
// of every kind decode, and files that are no regular file are refused
// without waiting on them.
#include "foundation/base/BoundedRead.h"
#include "foundation/base/PictureFiles.h"
#include "foundation/base/UiStrings.h"
#include "tests/foundation/TempDir.h"
#include "tests/support/hostile_files.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/arrstr.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace
{

int g_asserts = 0;
void CountAssert(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    ++g_asserts;
}

class PictureFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_TIFF) || !wxImage::FindHandler(wxBITMAP_TYPE_GIF))
            wxInitAllImageHandlers();
        g_asserts = 0;
        m_previous = wxSetAssertHandler(CountAssert);
    }
    void TearDown() override { wxSetAssertHandler(m_previous); }

    wxString Write(const std::string& name, const hostile::Bytes& bytes)
    {
        const wxString path = m_dir.Path() + "/" + name;
        wxFile file(path, wxFile::write);
        file.Write(bytes.data(), bytes.size());
        return path;
    }

    CScratchDir m_dir;
    wxAssertHandler_t m_previous = nullptr;
};

hostile::Bytes Encoded(wxBitmapType type, int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 200, 40, 10);
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, type));
    hostile::Bytes bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

TEST_F(PictureFilesTest, HostileHeadersAreRefusedBeforeDecoding)
{
    struct SCase
    {
        const char* name;
        hostile::Bytes bytes;
    };
    const SCase cases[] = {
        {"bmp width 0", hostile::Bmp(0, 1)},
        {"bmp height 0", hostile::Bmp(1, 0)},
        {"bmp width 2^31", hostile::Bmp(0x80000000ll, 1)},
        {"bmp width -2^31", hostile::Bmp(-0x80000000ll, 1)},
        {"bmp height -2^31", hostile::Bmp(1, -0x80000000ll)},
        {"bmp width -1", hostile::Bmp(-1, 1)},
        {"bmp 40000 wide", hostile::Bmp(40000, 1)},
        {"bmp depth 7", hostile::Bmp(1, 1, 7)},
        {"bmp rle8 at 24 bits", hostile::Bmp(1, 1, 24, 1)},
        {"bmp compression 99", hostile::Bmp(1, 1, 24, 99)},
        {"bmp palette of 300 at 8 bits", hostile::Bmp(1, 1, 8, 0, 300)},
        {"bmp cut after its magic", hostile::Bytes{'B', 'M', 0, 0}},
        {"png width 0", hostile::Png(0, 1)},
        {"png height 2^32-1", hostile::Png(1, 0xFFFFFFFFu)},
        {"png 65536 square", hostile::Png(65536, 65536)},
        {"png depth 3", hostile::Png(1, 1, 3, 2)},
        {"png colour 5", hostile::Png(1, 1, 8, 5)},
        {"jpeg width 0", hostile::Jpeg(0, 10)},
        {"jpeg height 0", hostile::Jpeg(10, 0)},
        {"jpeg 65535 square", hostile::Jpeg(65535, 65535)},
        {"jpeg without frame", hostile::Bytes{0xFF, 0xD8, 0xFF, 0xD9}},
        {"gif width 0", hostile::Gif(0, 5)},
        {"gif 65535 square", hostile::Gif(65535, 65535)},
        {"gif cut short", hostile::Bytes{'G', 'I', 'F', '8', '9', 'a', 1}},
        // Clear, then code 7 of a table that holds 6 so far, then the end.
        {"gif code past its table",
         hostile::Bytes{'G',  'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0,    0, 0, 0xFF, 0xFF,
                        0xFF, 0x2C, 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x7C, 1, 0, 0x3B}},
        {"text named .png", hostile::Text("not a picture at all")},
        {"empty", hostile::Bytes{}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const zowx::SPictureLoad load = zowx::LoadPictureFile(Write("x.bmp", c.bytes));
        EXPECT_FALSE(load.image.IsOk());
        EXPECT_EQ(zowx::LoadPictureFromMemory(c.bytes.data(), c.bytes.size()).image.IsOk(), false);
    }
    EXPECT_EQ(g_asserts, 0) << "no internal check of the toolkit failed";
    // What the document could not store is known by its header's size.
    const zowx::SPictureLoad large = zowx::LoadPictureFile(Write("large.png", hostile::Png(20000, 10)));
    ASSERT_TRUE(large.declared.has_value());
    EXPECT_EQ(*large.declared, wxSize(20000, 10));
}

TEST_F(PictureFilesTest, GoodFilesOfEveryKindDecode)
{
    const wxBitmapType types[] = {wxBITMAP_TYPE_BMP, wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_TIFF};
    for (wxBitmapType type : types) {
        SCOPED_TRACE(static_cast<int>(type));
        const zowx::SPictureLoad load = zowx::LoadPictureFile(Write("good", Encoded(type, 7, 3)));
        ASSERT_TRUE(load.image.IsOk());
        EXPECT_EQ(load.image.GetSize(), wxSize(7, 3));
    }
    // The toolkit writes no GIF of a true-colour picture: a 1 x 1 one by hand.
    const hostile::Bytes gif = {'G',  'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0,    0, 0, 0xFF, 0xFF,
                                0xFF, 0x2C, 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 1, 0, 0x3B};
    const zowx::SPictureLoad load = zowx::LoadPictureFile(Write("good.gif", gif));
    ASSERT_TRUE(load.image.IsOk());
    EXPECT_EQ(load.image.GetSize(), wxSize(1, 1));
    EXPECT_EQ(g_asserts, 0);
}

hostile::Bytes ReadFixture(const char* name)
{
    wxFile file(wxString(QZ_SOURCE_DIR) + "/tests/foundation/fuzz/picture_corpus/" + name);
    hostile::Bytes bytes(file.IsOpened() ? static_cast<std::size_t>(file.Length()) : 0);
    if (!bytes.empty() && file.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        bytes.clear();
    return bytes;
}

// The progressive JPEG with `extra` empty scans before its end code.
hostile::Bytes WithEmptyScans(hostile::Bytes jpeg, int extra)
{
    const hostile::Bytes scan = {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x01, 0x3F, 0x21};
    for (int i = 0; i < extra; ++i)
        jpeg.insert(jpeg.end() - 2, scan.begin(), scan.end());
    return jpeg;
}

// Seconds for one load of the bytes, the shortest of three.
double SecondsToLoad(const hostile::Bytes& bytes)
{
    double best = 1e9;
    for (int pass = 0; pass < 3; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        zowx::LoadPictureFromMemory(bytes.data(), bytes.size());
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// A progressive decoder goes over the picture once per scan: a small file of
// thousands of empty scans would keep it busy for minutes. Such a file is
// refused in about the time a good one takes to decode.
TEST_F(PictureFilesTest, AJpegOfTooManyScansIsRefusedAtOnce)
{
    const hostile::Bytes good = ReadFixture("jpeg-progressive.jpg");
    ASSERT_FALSE(good.empty());
    const zowx::SPictureLoad load = zowx::LoadPictureFromMemory(good.data(), good.size());
    ASSERT_TRUE(load.image.IsOk());
    EXPECT_EQ(load.image.GetSize(), wxSize(1024, 1024));
    EXPECT_EQ(zowx::CountJpegScans(good.data(), good.size(), zowx::kMaxJpegScans), 6u);

    const struct
    {
        int extra;
        bool decodes;
    } cases[] = {{static_cast<int>(zowx::kMaxJpegScans) - 6, true},
                 {static_cast<int>(zowx::kMaxJpegScans) - 5, false},
                 {3000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        const hostile::Bytes bytes = WithEmptyScans(good, c.extra);
        EXPECT_EQ(zowx::LoadPictureFromMemory(bytes.data(), bytes.size()).image.IsOk(), c.decodes);
        EXPECT_EQ(zowx::LoadPictureFile(Write("scans.jpg", bytes)).image.IsOk(), c.decodes);
    }
    const hostile::Bytes bomb = WithEmptyScans(good, 3000);
    EXPECT_LT(SecondsToLoad(bomb) / SecondsToLoad(good), 2.0);
    // The seed of the fuzz run: over the bound as it stands.
    const hostile::Bytes seed = ReadFixture("jpeg-scan-bomb.jpg");
    EXPECT_GT(zowx::CountJpegScans(seed.data(), seed.size(), zowx::kMaxJpegScans), zowx::kMaxJpegScans);
    EXPECT_FALSE(zowx::LoadPictureFromMemory(seed.data(), seed.size()).image.IsOk());
}

// A FIFO with no writer, a directory, a device behind a link, a link loop
// and a missing file: each refused at once with the system's reason.
TEST_F(PictureFilesTest, OnlyRegularFilesAreReadAndNothingWaits)
{
    const std::string dir = m_dir.Path().ToStdString();
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir((dir + "/folder").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("/dev/zero", (dir + "/zero.png").c_str()), 0);
    ASSERT_EQ(::symlink((dir + "/loop.png").c_str(), (dir + "/loop.png").c_str()), 0);
    const char* names[] = {"fifo", "folder", "zero.png", "loop.png", "missing.png"};
    const auto start = std::chrono::steady_clock::now();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const wxString path = m_dir.Path() + "/" + name;
        EXPECT_FALSE(zowx::LoadPictureFile(path).image.IsOk());
        EXPECT_FALSE(zowx::CheckReadableFile(path).empty());
        EXPECT_FALSE(zowx::ReadFileBounded(path, 1 << 20).ok);
    }
    EXPECT_EQ(zowx::CheckReadableFile(m_dir.Path() + "/folder"), "Is a directory");
    EXPECT_EQ(zowx::CheckReadableFile(m_dir.Path() + "/missing.png"), "No such file or directory");
    EXPECT_EQ(zowx::CheckReadableFile(m_dir.Path() + "/loop.png"), "Too many levels of symbolic links");
    EXPECT_EQ(zowx::CheckReadableFile(m_dir.Path() + "/fifo"), "Not a regular file");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "nothing blocked";
}

TEST_F(PictureFilesTest, AFileLargerThanTheBoundIsNotRead)
{
    const wxString path = Write("big", hostile::Bytes(100, 'x'));
    const zowx::SBoundedRead read = zowx::ReadFileBounded(path, 99);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.fileSize, 100u);
    EXPECT_TRUE(read.bytes.empty());
    const zowx::SBoundedRead head = zowx::ReadFileHead(path, 10, 100);
    ASSERT_TRUE(head.ok);
    EXPECT_EQ(head.bytes.size(), 10u);
}

// The add-picture filters offer only kinds the loader reads (no SVG: the
// program has no vector picture reader).
TEST(PictureFilters, OfferOnlyKindsTheLoaderReads)
{
    const wxString readable[] = {"*.jpg", "*.bmp", "*.png", "*.gif", "*.tif", "*.*"};
    for (const wxString* filter : {&UiStrings::kFilterAddImage, &UiStrings::kFilterAlbumPhotos}) {
        const wxArrayString parts = wxSplit(*filter, '|');
        for (std::size_t i = 1; i < parts.size(); i += 2)
            for (const wxString& pattern : wxSplit(parts[i], ';'))
                EXPECT_NE(std::find(std::begin(readable), std::end(readable), pattern), std::end(readable)) << pattern;
    }
}

}  // namespace
