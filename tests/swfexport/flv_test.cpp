// FLV reading: hand-made files for each rule and for hostile bytes, and files
// made by ffmpeg; then the video export of those files, decoded back by ffmpeg.
#include "export_util.h"
#include "flv_util.h"

#include "swfexport/objects/FlvVideo.h"
#include "swfexport/objects/MediaInfoReader.h"
#include "swfexport/objects/zoSwfVideo.h"
#include "tests/support/require_tool.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>


#include <cstring>
#include <sstream>

namespace {

using namespace flvtest;

// onMetaData with the given number properties, an extra nested value first.
std::vector<uint8_t> MetaData(const std::vector<std::pair<std::string, double>>& values, bool nested = true)
{
    std::vector<uint8_t> v = AmfString("onMetaData");
    // An AMF0 array with names: marker 8, then a four-byte count that includes the nested entry.
    Append(v, {8, 0, 0, 0, uint8_t(values.size() + 1)});
    if (nested)
    {
        // The nested entry is an object (3) holding a list (10) of two numbers and closed by
        // marker 9. A reader has to step over all of it correctly to reach the width and height
        // behind it.
        Append(v, AmfString("keyframes", false));
        Append(v, {3});
        Append(v, AmfString("times", false));
        Append(v, {10, 0, 0, 0, 2});
        Append(v, AmfNumber(0));
        Append(v, AmfNumber(1));
        Append(v, AmfString("", false));
        Append(v, {9});
    }
    for (const auto& p : values)
    {
        Append(v, AmfString(p.first, false));
        Append(v, AmfNumber(p.second));
    }
    Append(v, AmfString("", false));
    Append(v, {9});
    return v;
}

flvVideoInfo Parse(const std::vector<uint8_t>& file, bool* ok = nullptr, std::vector<uint8_t>* audio = nullptr)
{
    // The info is returned even when the parse fails, so a test can check what was read up to that
    // point. Its frames hold positions into the given bytes, so those must still exist when a test
    // looks a frame up.
    flvVideoInfo info;
    const bool result = ParseFlvVideo(info, file.data(), file.size(), audio);
    if (ok)
        *ok = result;
    return info;
}

TEST(SwfFlv, PictureSizesFromTheCodecHeaders)
{
    // The H.263 size code picks a fixed size, except that 0 and 1 are followed by an explicit one
    // in 8 or 16 bits. In the screen video data 0x1040 is block size 1 and width 0x040 = 64, and
    // 0x2030 gives height 0x030 = 48. The VP6 data names no size, so without metadata 320 x 240 is
    // expected.
    const struct { std::vector<uint8_t> data; int width, height; } cases[] = {
        {H263(5), 320, 240},
        {H263(2), 352, 288},
        {H263(0, 200, 100), 200, 100},
        {H263(1, 1000, 700), 1000, 700},
        {{0x13, 0x10, 0x40, 0x20, 0x30}, 64, 48},  // screen video: 12-bit sizes after 4-bit block sizes
        {{0x14, 0x00}, 320, 240},                  // VP6 without adjustment
    };
    for (const auto& c : cases)
    {
        SFlvWriter w;
        w.Tag(9, 0, c.data);
        w.Tag(9, 40, c.data);
        const flvVideoInfo info = Parse(w.bytes);
        EXPECT_EQ(info.frameCount, 2);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        // Without metadata the rate is the frame count over the last time stamp: 2 frames / 0.040
        // s = 50.
        EXPECT_FLOAT_EQ(info.frameRate, 50.0f);
    }
}

TEST(SwfFlv, Vp6AdjustsTheMetadataSize)
{
    SFlvWriter w;
    w.Tag(18, 0, MetaData({{"width", 320}, {"height", 240}, {"framerate", 29.97}}));
    // The byte after the codec byte holds the VP6 adjustment, the upper four bits for the width
    // and the lower four for the height: 0x12 turns 320 x 240 into 319 x 238.
    w.Tag(9, 0, {0x14, 0x12, 0xAA, 0xBB});
    w.Tag(9, 33, {0x24, 0x12, 0xCC});
    const flvVideoInfo info = Parse(w.bytes);
    EXPECT_TRUE(info.hasScriptData);
    EXPECT_TRUE(info.vp6Seen);
    EXPECT_EQ(info.width, 319);
    EXPECT_EQ(info.height, 238);
    // The metadata rate wins; the time stamps alone would give 2 / 0.033, about 60.6.
    EXPECT_FLOAT_EQ(info.frameRate, 29.97f);
    ASSERT_EQ(info.frames.size(), 2u);
    // The frame data starts behind the codec byte, so 3 of the 4 tag bytes are left, and skipBytes
    // marks the adjustment byte as the one to pass over. The position is counted in bits, hence
    // the division by 8 below.
    EXPECT_EQ(info.frames[0]->skipBytes, 1);
    EXPECT_EQ(info.frames[0]->byteSize, 3u);
    EXPECT_EQ(info.frames[1]->timestamp, 33u);
    EXPECT_EQ(w.bytes[info.frames[0]->bitPosition / 8], 0x12);
}

TEST(SwfFlv, FrameRateFromTheTimeStamps)
{
    SFlvWriter w;
    // The last stamp is 2000 instead of 49 * 40 = 1960, so that 50 frames / 2 s gives exactly 25.
    for (int i = 0; i < 50; ++i)
        w.Tag(9, uint32_t(i == 49 ? 2000 : i * 40), H263(5));
    const flvVideoInfo info = Parse(w.bytes);
    EXPECT_EQ(info.frameCount, 50);
    EXPECT_FLOAT_EQ(info.frameRate, 25.0f);
}

TEST(SwfFlv, OnlyMp3AudioIsCollected)
{
    SFlvWriter w;
    // The upper four bits of the first byte are the sound format, 2 for MP3 and 1 for ADPCM. That
    // byte is not part of the sound, so the two MP3 tags join up to 1, 2, 3, 4, and the tag
    // without data adds nothing.
    w.Tag(8, 0, {0x2F, 1, 2, 3});
    w.Tag(8, 0, {0x1F, 9, 9});   // ADPCM
    w.Tag(8, 0, {0x2F, 4});
    w.Tag(8, 0, {});
    std::vector<uint8_t> audio;
    const flvVideoInfo info = Parse(w.bytes, nullptr, &audio);
    EXPECT_TRUE(info.hasAudio);
    EXPECT_EQ(audio, (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(info.skippedAudioFormat, 1);
}

TEST(SwfFlv, HostileBytesEndTheReadingSafely)
{
    SFlvWriter good;
    good.Tag(18, 0, MetaData({{"width", 176}, {"height", 144}, {"framerate", 15}}));
    good.Tag(9, 0, H263(3));
    good.Tag(9, 66, H263(3));

    // Every cut of a good file reads what fits and nothing beyond.
    for (size_t cut = 0; cut < good.bytes.size(); ++cut)
    {
        std::vector<uint8_t> part(good.bytes.begin(), good.bytes.begin() + long(cut));
        bool ok = false;
        const flvVideoInfo info = Parse(part, &ok);
        EXPECT_LE(info.frameCount, 2);
        // The header is 9 bytes long and its data offset must lie inside the file, so a cut at 9
        // is refused and a cut at 10 is accepted even though no whole tag fits.
        EXPECT_EQ(ok, cut >= 10);
    }

    // The last case is 13 bytes long with an offset of 13, the first value that no longer points
    // at a byte of the file.
    const struct { const char* what; std::vector<uint8_t> file; int frames; bool ok; } cases[] = {
        {"not FLV", {'F', 'L', 'X', 1, 5, 0, 0, 0, 9, 0, 0, 0, 0}, 0, false},
        {"offset beyond the end", {'F', 'L', 'V', 1, 5, 0xFF, 0xFF, 0xFF, 0xF0, 0, 0, 0, 0}, 0, false},
        {"offset at the end", {'F', 'L', 'V', 1, 5, 0, 0, 0, 13, 0, 0, 0, 0}, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        bool ok = true;
        const flvVideoInfo info = Parse(c.file, &ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(info.frameCount, c.frames);
    }

    SFlvWriter zero;
    // A video tag without data is not counted as a frame, and the reading goes on to the next tag,
    // which supplies the width of 128.
    zero.Tag(9, 0, {});
    zero.Tag(9, 0, H263(4));
    EXPECT_EQ(Parse(zero.bytes).frameCount, 1);
    EXPECT_EQ(Parse(zero.bytes).width, 128);

    SFlvWriter huge;
    huge.Tag(9, 0, H263(4));
    // This tag claims 0xFFFFFF bytes, far more than the file has left, so only the frame before it
    // counts.
    huge.Tag(9, 40, H263(4), 0xFFFFFF);
    EXPECT_EQ(Parse(huge.bytes).frameCount, 1);

    // Strings, counts and nesting that do not fit leave the size to the codec.
    std::vector<uint8_t> longName = AmfString("onMetaData");
    // The name claims 0xFFF0 = 65520 bytes, but a single one follows.
    Append(longName, {8, 0, 0, 0, 1, 0xFF, 0xF0, 'w'});
    std::vector<uint8_t> hugeArray = AmfString("onMetaData");
    Append(hugeArray, {8, 0, 0, 0, 1});
    Append(hugeArray, AmfString("list", false));
    // The list claims 0xFFFFFFFF entries with one byte left, so a reader must not reserve memory
    // or loop by the count alone.
    Append(hugeArray, {10, 0xFF, 0xFF, 0xFF, 0xFF, 0});
    std::vector<uint8_t> deep = AmfString("onMetaData");
    Append(deep, {8, 0, 0, 0, 1});
    // Each round opens one more object inside the last and none is closed, which would take a
    // reader that recurses without a limit 5000 levels deep.
    for (int i = 0; i < 5000; ++i)
    {
        Append(deep, AmfString("a", false));
        Append(deep, {3});
    }
    std::vector<uint8_t> notNumber = AmfString("onMetaData");
    // The count says 3 but one entry follows, and its width is a string, which must not be taken
    // for a number.
    Append(notNumber, {8, 0, 0, 0, 3});
    Append(notNumber, AmfString("width", false));
    Append(notNumber, AmfString("wide"));
    for (const std::vector<uint8_t>& meta : {longName, hugeArray, deep, notNumber, AmfString("onCuePoint")})
    {
        SFlvWriter w;
        w.Tag(18, 0, meta);
        w.Tag(9, 0, H263(6));
        const flvVideoInfo info = Parse(w.bytes);
        EXPECT_EQ(info.frameCount, 1);
        // Size code 6 in the frame stands for 160 x 120, which shows that none of the metadata
        // above was used.
        EXPECT_EQ(info.width, 160);
        EXPECT_EQ(info.height, 120);
    }
}

// Runs the real ffmpeg on files in a directory of its own. Files are found again by name: a test
// may call MakeFlv and later pass m_dir.file with the same name to FrameMd5 or AudioSeconds.
class SwfFlvFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QZ_REQUIRE_TOOL("ffmpeg");
    }

    std::string Ffmpeg(const std::string& args)
    {
        // Error output is merged into the returned text, and -v error keeps that text clear of
        // ffmpeg's usual log, so on success it holds just what the command wrote to standard
        // output. Paths in args are put in single quotes by the callers and must not contain one.
        // A failing command is reported, but the test goes on.
        std::string out;
        const int rc = swftest::run("'" + qztest::FindTool("ffmpeg") + "' -v error -y " + args + " 2>&1", &out);
        EXPECT_EQ(rc, 0) << args << "\n" << out;
        return out;
    }

    std::vector<uint8_t> MakeFlv(const std::string& name, const std::string& rate, const std::string& audio)
    {
        const std::string path = m_dir.file(name);
        // Both inputs have to come before the codec options, which apply to the output file. An
        // empty audio argument drops the sine input and passes -an instead. The length is fixed at
        // 2 seconds, so a rate of 25 gives 50 frames.
        Ffmpeg("-f lavfi -i testsrc=size=320x240:rate=" + rate + ":duration=2 " +
               (audio.empty() ? std::string() : "-f lavfi -i sine=frequency=500:sample_rate=22050:duration=2 ") +
               "-c:v flv1 -q:v 5 " + (audio.empty() ? std::string("-an") : audio) + " '" + path + "'");
        return swftest::readFile(path);
    }

    // The md5 of every decoded video frame, in order.
    std::vector<std::string> FrameMd5(const std::string& path)
    {
        // Header lines start with # and are dropped. Of the others only the field after the last
        // comma is kept, so the time stamps and sizes in front of it do not take part in a
        // comparison.
        const std::string out = Ffmpeg("-i '" + path + "' -map 0:v -f framemd5 -");
        std::vector<std::string> sums;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] != '#')
                sums.push_back(line.substr(line.rfind(',') + 1));
        return sums;
    }

    double AudioSeconds(const std::string& path)
    {
        std::string out;
        // The sound is decoded to 16-bit mono at 22050 Hz and only its bytes are counted: 88200
        // bytes / 2 / 22050 = 2 seconds. Error output is thrown away here, as it would not be part
        // of the number.
        swftest::run("'" + qztest::FindTool("ffmpeg") + "' -v error -i '" + path +
                         "' -map 0:a -f s16le -acodec pcm_s16le -ac 1 -ar 22050 - 2>/dev/null | wc -c",
                     &out);
        return std::stod(out) / 2 / 22050;
    }

    swftest::TempDir m_dir;
};

TEST_F(SwfFlvFiles, FilesMadeByFfmpegReadBack)
{
    // At 30000/1001 frames per second 2 seconds are 59.94 frames, which come out as 60. The ADPCM
    // file has sound, but hasAudio stays false because only MP3 counts.
    const struct { const char* name; const char* rate; const char* audio; float fps; int frames; bool mp3; } cases[] = {
        {"mp3.flv", "25", "-c:a libmp3lame -ar 22050", 25.0f, 50, true},
        {"adpcm.flv", "25", "-c:a adpcm_swf -ar 22050", 25.0f, 50, false},
        {"silent.flv", "25", "", 25.0f, 50, false},
        {"ntsc.flv", "30000/1001", "", 29.97f, 60, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = MakeFlv(c.name, c.rate, c.audio);
        std::vector<uint8_t> audio;
        bool ok = false;
        const flvVideoInfo info = Parse(file, &ok, &audio);
        EXPECT_TRUE(ok);
        EXPECT_EQ(info.frameCount, c.frames);
        EXPECT_EQ(info.width, 320);
        EXPECT_EQ(info.height, 240);
        EXPECT_NEAR(info.frameRate, c.fps, 0.001);
        EXPECT_EQ(info.codecId, NFlv::kCodecH263);
        EXPECT_EQ(info.hasAudio, c.mp3);
        EXPECT_EQ(!audio.empty(), c.mp3);
    }
}

TEST_F(SwfFlvFiles, VideoExportDecodesToTheSameFrames)
{
    const std::vector<uint8_t> flv = MakeFlv("mp3.flv", "25", "-c:a libmp3lame -ar 22050");
    // Below the eighth player nothing is written.
    {
        zoSwfMovie movie(70, false, false, false);
        auto video = std::make_shared<zoSwfVideo>(6400, 4800, flv.data(), flv.size());
        SwfTagList tags;
        video->DefineAndPlace(tags, movie, 0);
        EXPECT_TRUE(tags.empty());
    }
    zoSwfMovie movie(80, false, false, false);
    movie.SetFrameRate(25);
    movie.SetSize(6400, 4800);
    auto video = std::make_shared<zoSwfVideo>(6400, 4800, flv.data(), flv.size());
    ASSERT_TRUE(video->HasAudio());
    EXPECT_TRUE(video->GetAudioNote().empty());
    const int frames = video->GetInfo().frameCount;
    // The driver places it new once, then modifies it, a few frames past its end.
    for (int f = 0; f < frames + 10; ++f)
    {
        // Both setters must run before the frame is written: the first chooses between placing the
        // video and modifying it, the second which picture goes out.
        video->SetPlacedBefore(f > 0);
        video->SetCurrentFrame(f);
        DefineAndPlaceInFrame(*movie.GetFrameRecord(f), video, 0);
    }
    const std::vector<swfread::Tag> first = exporttest::ReadTags(*movie.GetFrame(0), 8);
    std::vector<int> codes;
    for (const swfread::Tag& t : first)
        codes.push_back(t.code);
    // The order in the first frame is sound stream head, video stream definition, placement, video
    // frame, sound block. The definition has to come before the placement that refers to it.
    EXPECT_EQ(codes, (std::vector<int>{18, 60, 70, 61, 19}));
    const swfread::Place place = swfread::readPlace(first[2], 8);
    EXPECT_TRUE(place.hasRatio);
    EXPECT_EQ(place.ratio, 0);
    EXPECT_EQ(place.flags2, 0);
    const std::vector<swfread::Tag> later = exporttest::ReadTags(*movie.GetFrame(frames + 2), 8);
    // Two frames past the end no picture is left, so no further video frame tag (61) may appear.
    for (const swfread::Tag& t : later)
        EXPECT_NE(t.code, 61);

    const std::string swf = m_dir.file("video.swf");
    movie.WriteToFile(wxString::FromUTF8(swf));
    const std::vector<std::string> fromFlv = FrameMd5(m_dir.file("mp3.flv"));
    const std::vector<std::string> fromSwf = FrameMd5(swf);
    // Checking the count first makes sure that two empty lists, as after a failed decode, cannot
    // pass as equal.
    ASSERT_EQ(fromFlv.size(), size_t(frames));
    EXPECT_EQ(fromSwf, fromFlv);
    // 22050 / 25 samples per block: within one block of the FLV's sound.
    EXPECT_NEAR(AudioSeconds(swf), AudioSeconds(m_dir.file("mp3.flv")), 882.0 / 22050);
}

TEST_F(SwfFlvFiles, AdpcmSoundLeavesTheVideoSilentWithANote)
{
    const std::vector<uint8_t> flv = MakeFlv("adpcm.flv", "25", "-c:a adpcm_swf -ar 22050");
    zoSwfMovie movie(90, false, false, false);
    movie.SetFrameRate(25);
    auto video = std::make_shared<zoSwfVideo>(6400, 4800, flv.data(), flv.size());
    EXPECT_FALSE(video->HasAudio());
    EXPECT_NE(video->GetAudioNote().find("not MP3"), std::string::npos);
    SwfTagList tags;
    video->DefineAndPlace(tags, movie, 0);
    std::vector<int> codes;
    for (const swfread::Tag& t : exporttest::ReadTags(tags, 9))
        codes.push_back(t.code);
    // Without usable sound the stream head (18) and the sound block (19) are missing, while the
    // video is still defined, placed and given its first frame.
    EXPECT_EQ(codes, (std::vector<int>{60, 70, 61}));
}

TEST(SwfFlv, MediaInfoReaderForTheModel)
{
    SFlvWriter w;
    w.Tag(18, 0, MetaData({{"width", 640}, {"height", 360}, {"framerate", 29.97}}));
    for (int i = 0; i < 3; ++i)
        w.Tag(9, uint32_t(i * 33), H263(5));
    InstallSwfMediaInfoReader();
    const std::optional<SZoVideoInfo> info = GetMediaInfoReader().ReadVideoInfo(w.bytes.data(), w.bytes.size());
    // The installed reader is global, so it is taken out before the first ASSERT, which could
    // leave the test early and pass the reader on to later tests.
    SetMediaInfoReader(nullptr);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->frameCount, 3);
    // The metadata size wins over the 320 x 240 of the H.263 header.
    EXPECT_EQ(info->width, 640);
    EXPECT_EQ(info->height, 360);
    EXPECT_NEAR(info->frameRate, 29.97, 1e-5);
    const CSwfMediaInfoReader reader;
    const uint8_t junk[] = {'F', 'L', 'X', 0};
    EXPECT_FALSE(reader.ReadVideoInfo(junk, sizeof junk).has_value());
    EXPECT_FALSE(reader.ReadVideoInfo(nullptr, 0).has_value());
    EXPECT_EQ(reader.GetSoundDuration(junk, sizeof junk), 0.0);
}

// The model takes only a video the export can write: its first frame can be
// read, and its codec is one SWF video streams carry.
TEST(SwfFlv, MediaInfoReaderTakesOnlyVideosTheExportWrites)
{
    const struct
    {
        const char* what;
        // Each entry is the data of one video tag, codec byte included. This reader is stricter
        // than ParseFlvVideo: the two VP6 bytes 0x14, 0x00 give a size there but are refused here,
        // as no picture data follows. A good frame does not make up for a broken first one, nor
        // for a later frame in another codec.
        std::vector<std::vector<uint8_t>> frames;
        bool taken;
    } cases[] = {
        {"H.263", {H263(5), H263(5)}, true},
        {"screen video", {{0x13, 0x10, 0x40, 0x20, 0x30}}, true},
        {"VP6 with picture data", {{0x14, 0x00, 0xAA}}, true},
        {"a codec byte alone", {{0x22}}, false},
        {"an H.263 header cut short", {{0x22, 0x00, 0x00}}, false},
        {"screen video sizes cut short", {{0x13, 0x10}}, false},
        {"VP6 of its adjustment byte alone", {{0x14, 0x00}}, false},
        {"a picture size of 0", {H263(0, 0, 100)}, false},
        {"AVC", {{0x17, 1, 0, 0, 0, 0x65}}, false},
        {"codec 0", {{0x10, 1, 2, 3}}, false},
        {"H.263 first, then AVC", {H263(5), {0x17, 1, 0, 0, 0, 0x65}}, false},
        {"a broken first frame, then a good one", {{0x22}, H263(5)}, false},
    };
    const CSwfMediaInfoReader reader;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SFlvWriter w;
        // Starting at 1000 gives a video of one frame a last time stamp above 0 as well.
        uint32_t time = 1000;
        for (const auto& frame : c.frames) {
            w.Tag(9, time, frame);
            time += 40;
        }
        EXPECT_EQ(reader.ReadVideoInfo(w.bytes.data(), w.bytes.size()).has_value(), c.taken);
    }
}

TEST(SwfVideo, UnknownCodecIsNeitherDefinedNorPlaced)
{
    SFlvWriter w;
    w.Tag(9, 0, {0x17, 0, 0, 0, 0});  // AVC, which SWF video streams do not carry
    zoSwfMovie movie(90, false, false, false);
    auto video = std::make_shared<zoSwfVideo>(100, 100, w.bytes.data(), w.bytes.size());
    SwfTagList tags;
    video->DefineAndPlace(tags, movie, 0);
    video->Remove(tags, movie);
    EXPECT_TRUE(tags.empty());
    // An id is given only when the video is defined, so it is still -1 here.
    EXPECT_EQ(video->GetIdentifier(), -1);
}

}  // namespace
