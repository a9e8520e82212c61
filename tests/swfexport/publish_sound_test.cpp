// Sound in published documents: event sounds started once, continuations
// only where their sound was not started, and the silent stream that paces
// the frames when the document asks for it.
#include "export_util.h"
#include "publish_util.h"

#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "swfexport/SwfPublish.h"
#include "swfexport/objects/MediaInfoReader.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using publishtest::FrameTags;

// Tag codes of the SWF format, as they stand in the records of the movie's main timeline.
const int kStartSound = 15;
const int kStreamHead = 18;
const int kStreamBlock = 19;
const int kPageFrames = 12;
const int kPages = 3;

// Writes the low byte first and drops whatever lies above the requested width. The rate 22050 is
// 0x5622, so four bytes come out as 22 56 00 00.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A tone of 16-bit mono samples as a WAV file.
std::vector<uint8_t> Wav(int rate, double seconds)
{
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    // The RIFF size counts what follows this field: 36 bytes of headers and two bytes for each
    // sample. Two seconds at 22050 Hz are 44100 samples, which gives 88236.
    PutLe(out, 36 + samples * 2, 4);
    for (char c : std::string("WAVEfmt "))
        out.push_back(static_cast<uint8_t>(c));
    // The format chunk has 16 bytes: PCM, one channel, the rate, bytes per second, bytes per
    // sample and bits per sample. The middle values must agree with the two-byte mono samples
    // written below.
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<uint32_t>(rate), 4);
    PutLe(out, static_cast<uint32_t>(rate * 2), 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    for (char c : std::string("data"))
        out.push_back(static_cast<uint8_t>(c));
    PutLe(out, samples * 2, 4);
    // The value goes through int16_t first because converting a negative double straight to an
    // unsigned type is undefined. The second cast keeps the bits, so -1 is written as FF FF.
    for (uint32_t i = 0; i < samples; ++i)
        PutLe(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))), 2);
    return out;
}

// Three pages of a second each at 12 fps; a 2 s sound starts on the second.
std::shared_ptr<CZoDocRoot> SoundDocument(bool sync)
{
    InstallSwfMediaInfoReader();
    auto root = CZoDocRoot::Create();
    root->SetPageSize(ZoPageSize(200, 100));
    root->SetBool(NPropId::kSyncSound, sync);
    for (int i = 0; i < kPages; ++i)
    {
        auto page = CZoPage::Create();
        // With a fixed length, page p begins at frame 12 * p, which the frame numbers in the tests
        // rely on.
        page->SetBool(NPropId::kPageAutoFrameCount, false);
        page->SetInt(NPropId::kFrameCount, kPageFrames);
        root->AppendPage(page);
    }
    auto sound = CZoSoundItem::Create();
    const std::vector<uint8_t> wav = Wav(22050, 2.0);
    sound->SetData(wav.data(), static_cast<int>(wav.size()));
    // At 12 fps the two seconds cover 24 frames, so the sound fills the second page and goes on
    // through the third, frames 12 to 35 of the movie.
    sound->SetFrameRate(12.0);
    root->GetPage(1)->AppendItem(sound);
    return root;
}

// The three count vectors hold one entry for each movie frame, indexed from zero. The tags
// themselves are kept in movie order so that a test can read their bodies.
struct SCounts
{
    std::vector<int> startsPerFrame;
    std::vector<int> blocksPerFrame;
    std::vector<int> headsPerFrame;
    std::vector<swfread::Tag> starts;
    std::vector<swfread::Tag> heads;
};

// Looks at the main timeline alone, since a sprite's tags stay packed in the sprite's body. Tags
// after the last declared frame are not counted.
SCounts Count(const swfread::Movie& movie)
{
    SCounts c;
    for (int f = 0; f < movie.frameCount; ++f)
    {
        int starts = 0, blocks = 0, heads = 0;
        for (const auto& tag : FrameTags(movie.tags, f))
        {
            if (tag.code == kStartSound)
            {
                ++starts;
                c.starts.push_back(tag);
            }
            blocks += tag.code == kStreamBlock;
            if (tag.code == kStreamHead)
            {
                ++heads;
                c.heads.push_back(tag);
            }
        }
        c.startsPerFrame.push_back(starts);
        c.blocksPerFrame.push_back(blocks);
        c.headsPerFrame.push_back(heads);
    }
    return c;
}

// Publishes into a temporary directory and reads the movie back, with its structure checked on the
// way. The checks are EXPECT ones because gtest's ASSERT macros return no value and so cannot
// stand in a function that returns a movie.
swfread::Movie PublishSound(const std::shared_ptr<CZoDocRoot>& root, int code,
                            const std::optional<CSwfPublish::TPageList>& pages = std::nullopt)
{
    swftest::TempDir dir;
    CSwfPublish publish(root);
    const std::string path = dir.file("sound.swf");
    EXPECT_TRUE(publish.Publish(pages, root, wxString::FromUTF8(path), root, code, 0)) << publish.GetFailureReason();
    EXPECT_TRUE(publish.GetProblems().empty());
    const swfread::Movie movie = swfread::readMovie(swftest::readFile(path));
    const publishtest::SMovieCheck check = publishtest::CheckMovie(movie);
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(check.faults.empty()) << check.faults.front();
    return movie;
}

TEST(PublishSound, SilentStreamPacesThePagesFromTheFirstSound)
{
    const swfread::Movie movie = PublishSound(SoundDocument(true), 80);
    const SCounts c = Count(movie);
    // Stops the test before the loop would index past the counts of a shorter movie.
    ASSERT_GE(movie.frameCount, kPages * kPageFrames);
    for (int f = 0; f < kPages * kPageFrames; ++f)
    {
        SCOPED_TRACE(f);
        // Started once on its page; its continuation on the third page is not.
        EXPECT_EQ(c.startsPerFrame[size_t(f)], f == kPageFrames ? 1 : 0);
        EXPECT_EQ(c.headsPerFrame[size_t(f)], f == kPageFrames ? 1 : 0);
        EXPECT_EQ(c.blocksPerFrame[size_t(f)], f >= kPageFrames ? 1 : 0);
    }
    ASSERT_EQ(c.heads.size(), 1u);
    // Samples per block: 5512.5 / 12, truncated.
    const std::vector<uint8_t>& head = c.heads[0].body;
    ASSERT_GE(head.size(), 4u);
    // The count sits low byte first behind two bytes of format flags: 459.375 truncated is 459,
    // stored as CB 01.
    EXPECT_EQ(head[2] | (head[3] << 8), 459);
}

TEST(PublishSound, OldPlayersGetNoSoundAndOnlyNewOnesAStream)
{
    const struct
    {
        int code;
        int starts;
        int heads;
    } cases[] = {{40, 0, 0}, {20, 0, 0}, {21, 0, 0}, {60, 1, 0}, {70, 1, 1}, {90, 1, 1}};
    // One document serves all the cases, so a publish that altered it would show up in the later
    // ones.
    const auto root = SoundDocument(true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        const SCounts counts = Count(PublishSound(root, c.code));
        EXPECT_EQ(counts.starts.size(), size_t(c.starts));
        EXPECT_EQ(counts.heads.size(), size_t(c.heads));
    }
    // Without the document's wish there is no stream.
    EXPECT_TRUE(Count(PublishSound(SoundDocument(false), 90)).heads.empty());
}

TEST(PublishSound, PageAloneStartsAContinuationAtItsOffset)
{
    // Page numbers count from zero, so this publishes the third page, where the sound was already
    // running.
    const SCounts c = Count(PublishSound(SoundDocument(false), 90, CSwfPublish::TPageList{2}));
    ASSERT_EQ(c.starts.size(), 1u);
    EXPECT_EQ(c.startsPerFrame[0], 1);
    // Sound info after the identifier: flags, then the in point in 44.1 kHz samples.
    const std::vector<uint8_t>& body = c.starts[0].body;
    // Two bytes of identifier, one of flags and four of in point.
    ASSERT_GE(body.size(), 7u);
    EXPECT_TRUE(body[2] & 0x01);
    // The second page's 12 frames at 12 fps were skipped, one second or 44100 samples. The top
    // byte is widened before the shift, as shifting it by 24 could overflow a signed int.
    EXPECT_EQ(body[3] | (body[4] << 8) | (body[5] << 16) | (uint32_t(body[6]) << 24), 44100u);
}

}  // namespace
