// Hostile files through the view's way of adding files (Add Item, a drop on
// the stage, pasted files): pictures whose headers declare impossible sizes,
// sounds and videos that are not what their names say. Each is refused with
// its message, no internal check of the toolkit fails, the document stays as
// it was, and the program goes on to the next file.
#include "view_bench.h"

#include "foundation/base/CommandIds.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"
#include "swfexport/objects/MediaInfoReader.h"
#include "model/archive/Archive.h"
#include "model/document/ZoPage.h"
#include "view/NewItemRules.h"
#include "tests/support/hostile_files.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/image.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

using namespace view_test;

namespace
{

int g_asserts = 0;
void CountAssert(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    ++g_asserts;
}

struct SHostileBench : SViewOnBench
{
    SHostileBench()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_TIFF) || !wxImage::FindHandler(wxBITMAP_TYPE_GIF))
            wxInitAllImageHandlers();
        // The program's own readers, as the program installs them.
        InstallSwfMediaInfoReader();
        g_asserts = 0;
        previousAssert = wxSetAssertHandler(CountAssert);
        Select({{0}, {1}}, 1);
    }
    ~SHostileBench()
    {
        wxSetAssertHandler(previousAssert);
        SetMediaInfoReader(nullptr);
    }
    wxString Write(const std::string& name, const hostile::Bytes& bytes)
    {
        const wxString path = temp.Path() + "/" + name;
        wxFile file(path, wxFile::write);
        file.Write(bytes.data(), bytes.size());
        return path;
    }
    // Adds the file as Add Item does and answers the message shown.
    std::string AddAndSay(const wxString& path)
    {
        log.clear();
        ExpectUnchanged([&] {
            EXPECT_TRUE(view.AddFiles(view.GetCurrentPage(), {10, 10}, wxArrayString(1, path), 0));
        });
        return log.size() == 2 && log[0] == "beep" ? log[1] : "nothing said";
    }
    static std::string Said(const wxString& message, const wxString& path)
    {
        return "message " + zolib::FormatText(UiStrings::kMsgWithFileNameFormat, message, path).ToStdString();
    }

    wxAssertHandler_t previousAssert = nullptr;
};

TEST(ViewHostileFiles, PicturesWithImpossibleHeadersAreNotSupported)
{
    SHostileBench t;
    const struct
    {
        const char* name;
        hostile::Bytes bytes;
    } cases[] = {
        {"w0.bmp", hostile::Bmp(0, 1)},
        {"wmin.bmp", hostile::Bmp(-0x80000000ll, 1)},
        {"wmax.bmp", hostile::Bmp(0x7FFFFFFFll, 1)},
        {"h0.bmp", hostile::Bmp(1, 0)},
        {"depth.bmp", hostile::Bmp(1, 1, 7)},
        {"w0.png", hostile::Png(0, 1)},
        {"h-huge.png", hostile::Png(1, 0xFFFFFFFFu)},
        {"w0.jpg", hostile::Jpeg(0, 10)},
        {"h0.jpg", hostile::Jpeg(10, 0)},
        {"w0.gif", hostile::Gif(0, 1)},
        {"text.png", hostile::Text("plain text")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = t.Write(c.name, c.bytes);
        EXPECT_EQ(t.AddAndSay(path), SHostileBench::Said(UiStrings::kMsgFormatNotSupported, path));
    }
    EXPECT_EQ(g_asserts, 0) << "no internal check of the toolkit failed";
    // A good picture after them is added.
    wxImage good(4, 3);
    const wxString path = t.temp.Path() + "/good.png";
    ASSERT_TRUE(good.SaveFile(path, wxBITMAP_TYPE_PNG));
    t.ExpectRoundTrip([&] { t.view.AddFiles(t.view.GetCurrentPage(), {10, 10}, wxArrayString(1, path), 0); });
}

TEST(ViewHostileFiles, SoundsAndVideosThatAreNotWhatTheirNamesSay)
{
    SHostileBench t;
    const struct
    {
        const char* name;
        hostile::Bytes bytes;
        const wxString& message;
    } cases[] = {
        {"zeros.mp3", hostile::Bytes(4096, 0), UiStrings::kMsgLoadSoundFailed},
        {"text.mp3", hostile::Text("no sound here"), UiStrings::kMsgLoadSoundFailed},
        {"picture.wav", hostile::Png(1, 1), UiStrings::kMsgLoadSoundFailed},
        {"riff.wav", hostile::Text(std::string("RIFF\4\0\0\0WAVE", 12)), UiStrings::kMsgLoadSoundFailed},
        {"no-tags.flv", hostile::FlvWithoutTags(), UiStrings::kMsgLoadVideoFailed},
        {"zeros.flv", hostile::Bytes(64, 0), UiStrings::kMsgLoadVideoFailed},
        // An H.263 codec byte and no picture header: no frame to show, and
        // its time would make the document's rate 1 frame per second.
        {"one-byte-tag.flv", hostile::FlvWithVideoTag({0x22}, 1000), UiStrings::kMsgLoadVideoFailed},
        // AVC, which the publisher cannot write.
        {"unknown-codec.flv", hostile::FlvWithVideoTag({0x17, 1, 0, 0, 0, 0x65, 0x88}, 1000),
         UiStrings::kMsgLoadVideoFailed},
        // Screen video whose sizes are cut short.
        {"cut-screen.flv", hostile::FlvWithVideoTag({0x13, 0x10}, 1000), UiStrings::kMsgLoadVideoFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = t.Write(c.name, c.bytes);
        EXPECT_EQ(t.AddAndSay(path), SHostileBench::Said(c.message, path));
    }
    EXPECT_EQ(g_asserts, 0);
}

long PeakResidentKilobytes()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// What a child process measured of its own load: whether the load went as
// expected (with no failed check), how long it took and how far the child's
// peak resident size rose above its size at the start.
struct SChildLoad
{
    bool asExpected = false;
    std::int64_t microseconds = 0;
    long peakGrowthKilobytes = 0;
};

// Runs the load in a new child process and reads back what it measured. The
// child starts at the test program's present size, not at the peak that
// earlier tests reached, so that peak hides no growth. It ends with _exit:
// the test program's buffers and teardown stay the parent's.
std::optional<SChildLoad> MeasureInChild(const std::function<bool()>& load)
{
    int channel[2];
    if (pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(channel[0]);
        SChildLoad measured;
        const long startPeak = PeakResidentKilobytes();
        const auto start = std::chrono::steady_clock::now();
        measured.asExpected = load() && !::testing::Test::HasFailure();
        measured.microseconds =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
        measured.peakGrowthKilobytes = PeakResidentKilobytes() - startPeak;
        const bool sent = write(channel[1], &measured, sizeof measured) == static_cast<ssize_t>(sizeof measured);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    SChildLoad measured;
    const bool received = read(channel[0], &measured, sizeof measured) == static_cast<ssize_t>(sizeof measured);
    close(channel[0]);
    int status = 0;
    const bool ended = waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return received && ended ? std::optional<SChildLoad>(measured) : std::nullopt;
}

// A 2 GB file of zeros named .mp3 (sparse: it takes no disk) is refused at
// once, without being read into memory; measured in a child process of its
// own.
TEST(ViewHostileFiles, AHugeFileNamedLikeASoundIsRefusedAtOnce)
{
    SHostileBench t;
    const wxString path = t.temp.Path() + "/huge.mp3";
    {
        wxFile file(path, wxFile::write);
        ASSERT_TRUE(file.IsOpened());
        constexpr wxFileOffset kSize = (wxFileOffset{2} << 30) - 4096;
        ASSERT_EQ(file.Seek(kSize - 1), kSize - 1);
        ASSERT_EQ(file.Write("", 1), 1u);
    }
    const std::optional<SChildLoad> measured =
        MeasureInChild([&] { return t.AddAndSay(path) == SHostileBench::Said(UiStrings::kMsgLoadSoundFailed, path); });
    ASSERT_TRUE(measured) << "the child process reported";
    EXPECT_TRUE(measured->asExpected) << "refused with the sound message, the document unchanged";
    constexpr std::int64_t kMaxMicroseconds = 1000 * 1000;
    EXPECT_LT(measured->microseconds, kMaxMicroseconds);
    constexpr long kMaxGrowthKilobytes = 100 * 1024;
    EXPECT_LT(measured->peakGrowthKilobytes, kMaxGrowthKilobytes);
}

// A real sound or video header in front of 2.1 GB (sparse: the file takes no
// disk) is more than a document can save: refused with the limit before the
// file is read, in about the time a small file of the kind takes, and without
// memory in proportion to the file; each measured in a child process.
TEST(ViewHostileFiles, ASoundOrVideoLargerThanADocumentHoldsIsRefusedBeforeItIsRead)
{
    SHostileBench t;
    constexpr wxFileOffset kHugeBytes = 2100 * 1000 * 1000;
    const char* names[] = {"huge.mp3", "huge.wav", "huge.flv"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const wxString small = t.WriteFile(wxString("small-") + name, 64 * 1024);
        const wxString huge = t.WriteFile(name, 4096);
        {
            wxFile file(huge, wxFile::read_write);
            ASSERT_TRUE(file.IsOpened());
            ASSERT_EQ(file.Seek(kHugeBytes - 1), kHugeBytes - 1);
            ASSERT_EQ(file.Write("", 1), 1u);
        }
        const wxString limit = CheckMediaFitsDocument(static_cast<std::uint64_t>(kHugeBytes)).value_or("");
        EXPECT_NE(limit.find("1073741824"), wxString::npos) << limit;
        EXPECT_FALSE(CheckMediaFitsDocument(CZoArchive::kMaxContainerCount));
        const std::optional<SChildLoad> refused =
            MeasureInChild([&] { return t.AddAndSay(huge) == SHostileBench::Said(limit, huge); });
        const std::optional<SChildLoad> reference = MeasureInChild([&] { return t.AddAndSay(small) != ""; });
        ASSERT_TRUE(refused && reference) << "the child processes reported";
        EXPECT_TRUE(refused->asExpected) << "refused with the limit, the document unchanged";
        EXPECT_LT(static_cast<double>(refused->microseconds) / std::max<std::int64_t>(reference->microseconds, 1),
                  20.0);
        EXPECT_LT(refused->peakGrowthKilobytes * 1024.0 / static_cast<double>(kHugeBytes), 0.01);
    }
}

// A page list of as many pages as a document can save takes no new page, and
// says the limit.
TEST(ViewHostileFiles, APageBeyondWhatADocumentCanSaveIsRefusedWhenAdded)
{
    SHostileBench t;
    const auto root = t.Root();
    const std::size_t limit = CZoArchive::kMaxObjectListCount;
    while (static_cast<std::size_t>(root->GetPageCount()) < limit - 1)
        root->InsertPage(root->GetPageCount(), CZoPage::Create());
    const std::string said = "message " + CheckPagesFitDocument(limit, 1).value_or("").ToStdString() + " (warning)";
    EXPECT_NE(said.find(std::to_string(limit)), std::string::npos) << said;

    t.log.clear();
    t.Post(ID_NEW_PAGE);  // the last page the list can save
    EXPECT_EQ(static_cast<std::size_t>(root->GetPageCount()), limit);
    EXPECT_EQ(std::count(t.log.begin(), t.log.end(), said), 0);
    t.log.clear();
    t.ExpectUnchanged([&] { t.Post(ID_NEW_PAGE); });
    EXPECT_EQ(std::count(t.log.begin(), t.log.end(), said), 1);
}

}  // namespace
