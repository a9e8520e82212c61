// Event sounds, the stream head and stream blocks as export objects.
#include "export_util.h"

#include "swfexport/objects/zoSwfSound.h"
#include "tests/support/require_tool.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>


#include <cstring>

namespace {

// A WAV file of 16-bit mono samples at the rate.
std::vector<uint8_t> Wav(int rate, const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> w;
    // WAV numbers are little-endian, so the low byte is pushed first. The text helper copies
    // exactly four characters and no terminator, which is why the format chunk's name is padded
    // with a space.
    const auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(uint8_t(v >> (8 * i))); };
    const auto u16 = [&](uint32_t v) { w.push_back(uint8_t(v)); w.push_back(uint8_t(v >> 8)); };
    const auto text = [&](const char* s) { w.insert(w.end(), s, s + 4); };
    const uint32_t dataSize = uint32_t(samples.size() * 2);
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data chunk's header make 36, plus the samples. The byte rate is twice the sample rate
    // because a mono 16-bit sample takes two bytes.
    text("RIFF"); u32(36 + dataSize); text("WAVE");
    text("fmt "); u32(16); u16(1); u16(1); u32(uint32_t(rate)); u32(uint32_t(rate * 2)); u16(2); u16(16);
    text("data"); u32(dataSize);
    for (int16_t s : samples)
        u16(uint16_t(s));
    return w;
}

// The two lists run in parallel, so the position of a code in the expected list is also the index
// of its tag.
struct SWritten
{
    std::vector<int> codes;
    std::vector<swfread::Tag> tags;
};

SWritten Written(const SwfTagList& tags, int version)
{
    SWritten w;
    w.tags = exporttest::ReadTags(tags, version);
    for (const swfread::Tag& t : w.tags)
        w.codes.push_back(t.code);
    return w;
}

TEST(SwfSoundObjects, NothingIsStartedOrStreamedBelowTheFifthPlayer)
{
    const std::vector<uint8_t> wav = Wav(22050, std::vector<int16_t>(2205, 1000));
    for (int code : {11, 40, 20, 21, 50, 90})
    {
        SCOPED_TRACE(code);
        // 20 and 21 are the Flash Lite players, whose movies carry no sound either.
        const bool takes = code == 50 || code == 90;
        zoSwfMovie movie(code, false, false, false);
        auto sound = std::make_shared<zoSwfSound>(wav.data(), wav.size());
        auto stream = std::make_shared<zoSwfSoundStream>(459);
        std::shared_ptr<uint8_t[]> data(new uint8_t[3]{1, 2, 3});
        auto block = std::make_shared<zoSwfSoundStreamBlock>(data, 3);
        SSwfFrame& frame = *movie.GetFrameRecord(0);
        // All three objects go through the same call, and on the older players each of them adds
        // nothing, not even the sound's definition. On the others the sound gives a definition and
        // a start (14, 15), the stream its head (18), and the block one record (19) for each of
        // its two placements, since a block has no definition to share.
        DefineAndPlaceInFrame(frame, sound, 0);
        DefineAndPlaceInFrame(frame, stream, 0);
        DefineAndPlaceInFrame(frame, block, 0);
        DefineAndPlaceInFrame(frame, block, 0);
        const SWritten w = Written(frame.tags, GetSwfVersionForPlayer(code));
        if (takes)
        {
            EXPECT_EQ(w.codes, (std::vector<int>{14, 15, 18, 19, 19}));
            // The block's bytes are the whole tag body, with no header in front.
            EXPECT_EQ(w.tags[3].body, (std::vector<uint8_t>{1, 2, 3}));
        }
        else
        {
            EXPECT_TRUE(w.codes.empty());
        }
    }
}

TEST(SwfSoundObjects, InAndOutPointsCountSamplesAtFortyFourKilohertz)
{
    const std::vector<uint8_t> wav = Wav(11025, std::vector<int16_t>(11025, 0));
    // Offsets are given in frames and written in samples at 44100 Hz, whatever the sound's own
    // rate, here 11025. Frame 12 at 12 fps is one second, 44100; frame 1 at 29.97 fps is 1471.5,
    // cut to 1471. A start or end of 0 writes no point, and neither does a frame rate of 0. In
    // this table -1 means the field must be absent.
    const struct { unsigned start, end; float rate; long in, out; } cases[] = {
        {12, 0, 12.0f, 44100, -1}, {0, 0, 12.0f, -1, -1}, {12, 24, 12.0f, 44100, 88200}, {1, 0, 29.97f, 1471, -1},
        {5, 5, 0.0f, -1, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.end));
        zoSwfMovie movie(70, false, false, false);
        auto sound = std::make_shared<zoSwfSound>(wav.data(), wav.size());
        sound->SetOffsets(c.start, c.end, c.rate);
        SwfTagList tags;
        // The sound is defined once and started twice, so the second call adds only a start
        // record.
        sound->DefineAndStart(tags, movie, 0);
        sound->DefineAndStart(tags, movie, 0);
        const SWritten w = Written(tags, 7);
        ASSERT_EQ(w.codes, (std::vector<int>{14, 15, 15}));
        swfread::Bits in(w.tags[1].body);
        EXPECT_EQ(in.u16(), 1u);
        EXPECT_EQ(in.ub(2), 0u);   // reserved
        EXPECT_EQ(in.ub(1), 0u);   // SyncStop
        EXPECT_EQ(in.ub(1), 1u);   // SyncNoMultiple
        EXPECT_EQ(in.ub(1), 0u);   // HasEnvelope
        EXPECT_EQ(in.ub(1), 0u);   // HasLoops
        // The flag for the out point comes before the flag for the in point, but the values follow
        // in the opposite order, in point first. Reading them in flag order would swap the two.
        const bool hasOut = in.ub(1);
        const bool hasIn = in.ub(1);
        EXPECT_EQ(hasIn, c.in >= 0);
        EXPECT_EQ(hasOut, c.out >= 0);
        if (hasIn)
        {
            EXPECT_EQ(long(in.u32()), c.in);
        }
        if (hasOut)
        {
            EXPECT_EQ(long(in.u32()), c.out);
        }
        EXPECT_EQ(in.remaining(), 0u);
    }
}

TEST(SwfSoundObjects, StreamHeadDeclaresAdpcmAtFiveKilohertz)
{
    zoSwfMovie movie(70, true, false, false);
    auto stream = std::make_shared<zoSwfSoundStream>(459);
    SwfTagList tags;
    // The head may appear once in a timeline, so the second call must write nothing.
    stream->DefineAndPlace(tags, movie, 0);
    stream->DefineAndPlace(tags, movie, 0);
    const SWritten w = Written(tags, 7);
    ASSERT_EQ(w.codes, (std::vector<int>{18}));
    swfread::Bits in(w.tags[0].body);
    EXPECT_EQ(in.ub(4), 0u);
    EXPECT_EQ(in.ub(2), 0u);  // playback 5.5 kHz
    EXPECT_EQ(in.ub(1), 0u);  // 8-bit
    EXPECT_EQ(in.ub(1), 0u);  // mono
    // The first byte gave the suggested playback format; this one describes the stream's data:
    // ADPCM (1) at 5.5 kHz, 16-bit, mono. Compressed sound is marked 16-bit here even though the
    // playback byte says 8-bit.
    const swfread::SoundFormat f = swfread::readSoundFormat(in);
    EXPECT_EQ(f.format, 1);
    EXPECT_EQ(f.rate, 0);
    EXPECT_EQ(f.size, 1);
    EXPECT_EQ(f.type, 0);
    // Samples per block at 12 fps: 5512.5 / 12 = 459.4, cut to 459.
    EXPECT_EQ(in.u16(), 459u);
    EXPECT_EQ(in.remaining(), 0u);
}

TEST(SwfSoundObjects, UnreadableBytesGiveASilentSound)
{
    // The data stops six bytes in, in the middle of the RIFF size. The constructor reports this
    // through GetError and does not throw, and a sound without data then writes neither a
    // definition nor a start.
    const uint8_t junk[] = {'R', 'I', 'F', 'F', 0, 0};
    zoSwfMovie movie(90, false, false, false);
    auto sound = std::make_shared<zoSwfSound>(junk, sizeof junk);
    EXPECT_FALSE(sound->GetError().empty());
    EXPECT_EQ(sound->GetDuration(), 0.0);
    SwfTagList tags;
    sound->DefineAndStart(tags, movie, 0);
    EXPECT_TRUE(tags.empty());
}

class SwfSoundFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QZ_REQUIRE_TOOL("ffmpeg");
    }

    // The arguments follow "-i" directly, so they must begin with the quoted source; output
    // options come after it. The extension of the name decides the container ffmpeg writes. The
    // exit code is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    std::vector<uint8_t> Make(const std::string& args, const std::string& name)
    {
        std::string log;
        const int rc = swftest::run("'" + qztest::FindTool("ffmpeg") + "' -v error -y -f lavfi -i " + args + " '" +
                                        m_dir.file(name) + "' 2>&1",
                                    &log);
        EXPECT_EQ(rc, 0) << log;
        return swftest::readFile(m_dir.file(name));
    }

    swftest::TempDir m_dir;
};

TEST_F(SwfSoundFiles, WavAndMp3BecomeDefineSound)
{
    const std::vector<uint8_t> wav =
        Make("'sine=frequency=440:sample_rate=22050:duration=1' -c:a pcm_s16le -ac 1", "tone.wav");
    const std::vector<uint8_t> mp3 =
        Make("'sine=frequency=440:sample_rate=44100:duration=1' -ac 2 -c:a libmp3lame -b:a 128k", "tone.mp3");
    // Format 3 is uncompressed little-endian and 2 is MP3. Rate 2 means 22 kHz and 3 means 44 kHz,
    // size 1 is 16-bit, and type tells mono (0) from stereo (1).
    const struct { const std::vector<uint8_t>* bytes; int format, rate, size, type; double seconds; } cases[] = {
        {&wav, 3, 2, 1, 0, 1.0},
        {&mp3, 2, 3, 1, 1, 1.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format);
        ASSERT_FALSE(c.bytes->empty());
        zoSwfMovie movie(80, false, false, false);
        auto sound = std::make_shared<zoSwfSound>(c.bytes->data(), c.bytes->size());
        ASSERT_TRUE(sound->GetError().empty()) << sound->GetError();
        // An MP3 holds whole frames of 1152 samples, 26 ms at 44.1 kHz, so encoder padding can
        // make it a frame or two longer than the tone.
        EXPECT_NEAR(sound->GetDuration(), c.seconds, 0.06);
        SwfTagList tags;
        sound->Define(tags, movie, 0);
        const SWritten w = Written(tags, 8);
        ASSERT_EQ(w.codes, (std::vector<int>{14}));
        swfread::Bits in(w.tags[0].body);
        EXPECT_EQ(in.u16(), 1u);
        const swfread::SoundFormat f = swfread::readSoundFormat(in);
        EXPECT_EQ(f.format, c.format);
        EXPECT_EQ(f.rate, c.rate);
        EXPECT_EQ(f.size, c.size);
        EXPECT_EQ(f.type, c.type);
        // Counts samples per channel: the stereo file also gives about 44100 and not twice that.
        const uint32_t count = in.u32();
        const std::vector<uint8_t> data = in.bytes(in.remaining());
        if (c.format == 3)
        {
            EXPECT_EQ(count, 22050u);
            // The samples as the file holds them, its last chunk.
            ASSERT_EQ(data.size(), 44100u);
            // Compared from the end, so the test does not depend on how long a header ffmpeg
            // writes.
            EXPECT_EQ(data, std::vector<uint8_t>(wav.end() - 44100, wav.end()));
        }
        else
        {
            EXPECT_NEAR(double(count), 44100.0, 2000.0);
            ASSERT_GE(data.size(), 4u);
            EXPECT_EQ(data[0], 0);  // no seek samples
            EXPECT_EQ(data[1], 0);
            EXPECT_EQ(data[2], 0xFF);  // an MP3 frame's sync
            // The sync is eleven set bits: all of the first byte and the top three of the second.
            EXPECT_EQ(data[3] & 0xE0, 0xE0);
        }
    }
}

}  // namespace

namespace {

TEST(SwfSoundObjects, SilentBlocksHoldExactlyTheDeclaredSamples)
{
    // The count is 5512.5 divided by the frame rate with the fraction dropped: 183.75 gives 183
    // and 45.9 gives 45. The stream head declares the same number, so both functions must agree.
    const struct { float rate; int samples; } cases[] = {{12.0f, 459}, {30.0f, 183}, {120.0f, 45}, {25.0f, 220}};
    for (const auto& c : cases)
    {
        const auto block = MakeSilentBlock(c.rate);
        EXPECT_EQ(block->sampleCount, c.samples);
        EXPECT_EQ(StreamSamplesPerBlock(c.rate), c.samples);
        // code size, one header of 22 bits, 5-bit codes
        EXPECT_EQ(block->length, (2 + 22 + (c.samples - 1) * 5 + 7) / 8) << c.rate;
        EXPECT_EQ(block->format, 0);
    }
    EXPECT_EQ(MakeSilentBlock(12.0f)->length, 290);
    EXPECT_EQ(MakeSilentBlock(0.0f)->length, 0);
}

TEST_F(SwfSoundFiles, SilentStreamLastsAsLongAsItsFrames)
{
    // As the publisher lays it out at 12 fps: three pages of 12 frames, the
    // stream from page 2 on.
    zoSwfMovie movie(70, true, false, false);
    movie.SetFrameRate(12.0f);
    const auto block = MakeSilentBlock(12.0f);
    auto head = std::make_shared<zoSwfSoundStream>(StreamSamplesPerBlock(12.0f));
    // Frame records count from 0, so page 2 starts at index 12. The head has to be in place by the
    // first frame that carries a block.
    DefineAndPlaceInFrame(*movie.GetFrameRecord(12), head, 0);
    auto blockObject = std::make_shared<zoSwfSoundStreamBlock>(block->data, block->length);
    // One block object serves all 24 frames, 12 to 35; each placement writes its bytes again.
    for (int f = 12; f < 36; ++f)
        DefineAndPlaceInFrame(*movie.GetFrameRecord(f), blockObject, 0);
    const std::string path = m_dir.file("silent.swf");
    movie.WriteToFile(wxString::FromUTF8(path));
    std::string log;
    ASSERT_EQ(swftest::run("'" + qztest::FindTool("ffmpeg") + "' -v error -y -i '" + path +
                               "' -f s16le -acodec pcm_s16le '" + m_dir.file("silent.raw") + "' 2>&1",
                           &log),
              0)
        << log;
    const std::vector<uint8_t> raw = swftest::readFile(m_dir.file("silent.raw"));
    const size_t samples = raw.size() / 2;
    // 24 blocks of 459 samples are 11016, or two seconds at 5.5 kHz. The upper limit leaves room
    // for one extra sample in each block.
    EXPECT_GE(samples, 24u * 459u);
    EXPECT_LE(samples, 24u * 460u);
    for (uint8_t b : raw)
        ASSERT_EQ(b, 0);
}

}  // namespace
