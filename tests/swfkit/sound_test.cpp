// The sound constructor over WAV and MP3 files made at test time with ffmpeg
// and measured with ffprobe, and over damaged and hostile bytes.
#include "tests/support/require_tool.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

using namespace transform;

namespace {

// Makes a 440 Hz tone with ffmpeg; `args` choose channels, codec and tags.
std::vector<uint8_t> makeSound(const swftest::TempDir& dir, const std::string& name, int rate, double seconds,
                               const std::string& args) {
    const std::string path = dir.file(name);
    // -nostdin keeps ffmpeg from waiting for keys, and -y overwrites without asking. Its error
    // output is joined to the captured text so that a failed run explains itself in the test's
    // message.
    std::ostringstream cmd;
    cmd << "'" << qztest::FindTool("ffmpeg") << "' -nostdin -v error -y -f lavfi -i sine=frequency=440:sample_rate=" << rate
        << ":duration=" << seconds << " " << args << " '" << path << "' 2>&1";
    std::string out;
    EXPECT_EQ(swftest::run(cmd.str(), &out), 0) << out;
    return swftest::readFile(path);
}

// Asks ffprobe for the first audio stream and returns its fields by name. The nw=1 option leaves
// out the section lines, so the output is plain key=value pairs. Counting packets makes ffprobe
// read the whole file rather than trust its header.
std::map<std::string, std::string> probe(const std::string& path) {
    std::string out;
    const std::string cmd = "'" + qztest::FindTool("ffprobe") +
                            "' -v error -count_packets -select_streams a:0 -show_entries "
                            "stream=sample_rate,channels,duration_ts,duration,nb_read_packets -of default=nw=1 '" +
                            path + "'";
    EXPECT_EQ(swftest::run(cmd, &out), 0) << out;
    std::map<std::string, std::string> values;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // Lines without an equals sign are skipped. A field that is missing reads as an empty
        // string through operator[], and std::stoi then throws, so a failed probe cannot pass as a
        // zero.
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

// Checks for both tools before each test. googletest builds a new fixture for every test, so each
// one gets a temporary directory of its own and file names may repeat between tests.
class SwfSoundFiles : public ::testing::Test {
protected:
    void SetUp() override {
        QZ_REQUIRE_TOOL("ffmpeg");
        QZ_REQUIRE_TOOL("ffprobe");
    }
    swftest::TempDir dir_;
};

// `rate` is what ffmpeg is told to make, while swfRate and rateCode are what the kit should report
// and write. sizeBit is 1 for 16-bit samples and 0 for 8-bit ones; the MP3 rows expect 1 as well.
struct SoundCase {
    const char* name;
    int rate;
    const char* args;
    int format, swfRate, rateCode, channels, sizeBit;
};

// The MP3 rows vary whether an ID3 tag and a Xing frame come before the sound, because the
// constructor has to find the first frame either way. LengthsAndRatesMatchFfprobe also searches
// args for "-write_xing 0", so that option must keep its spelling.
const SoundCase kCases[] = {
    {"mono16.wav", 22050, "-ac 1 -c:a pcm_s16le", kSoundPCM, 22050, 2, 1, 1},
    {"stereo8.wav", 44100, "-ac 2 -c:a pcm_u8", kSoundPCM, 44100, 3, 2, 0},
    {"stereo44_id3.mp3", 44100, "-ac 2 -c:a libmp3lame -b:a 128k -metadata title=Tone", kSoundMP3, 44100, 3, 2, 1},
    {"mono44_plain.mp3", 44100, "-ac 1 -c:a libmp3lame -b:a 64k -id3v2_version 0 -write_xing 0", kSoundMP3, 44100, 3, 1, 1},
    {"mono22_id3.mp3", 22050, "-ac 1 -c:a libmp3lame -b:a 32k -metadata artist=Someone", kSoundMP3, 22050, 2, 1, 1},
    {"stereo22_plain.mp3", 22050, "-ac 2 -c:a libmp3lame -b:a 48k -id3v2_version 0 -write_xing 0", kSoundMP3, 22050, 2, 2, 1},
    {"mono11.mp3", 11025, "-ac 1 -c:a libmp3lame -b:a 16k", kSoundMP3, 11025, 1, 1, 1},
};

TEST_F(SwfSoundFiles, LengthsAndRatesMatchFfprobe) {
    for (const SoundCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = makeSound(dir_, c.name, c.rate, 1.3, c.args);
        const FSSoundConstructor sound(bytes);
        // The probe reads the file that makeSound left in the directory, so it has to come after
        // it.
        std::map<std::string, std::string> p = probe(dir_.file(c.name));
        EXPECT_EQ(sound.format(), c.format);
        EXPECT_EQ(sound.sampleRate(), std::stoi(p["sample_rate"]));
        EXPECT_EQ(sound.channelCount(), std::stoi(p["channels"]));
        // Without a Xing frame ffprobe estimates an MP3's duration from its bit
        // rate, to within a frame; the packet count below is exact.
        const bool estimated = c.format == kSoundMP3 && std::string(c.args).find("-write_xing 0") != std::string::npos;
        // The wider tolerance is the length of one frame: 1152 samples at 44100 Hz are about 0.026
        // seconds.
        EXPECT_NEAR(sound.duration(), std::stod(p["duration"]),
                    estimated ? double(sound.samplesPerFrame()) / sound.sampleRate() : 1e-5);
        if (c.format == kSoundPCM) {
            // For a WAV file ffprobe counts time in samples, so duration_ts is the sample count
            // itself.
            EXPECT_EQ(sound.sampleCount(), std::stoll(p["duration_ts"]));
        } else {
            // Each MP3 packet is one frame, and a frame holds a fixed number of samples, so the
            // packet count gives the exact length.
            EXPECT_EQ(int64_t(sound.frameCount()), std::stoll(p["nb_read_packets"]));
            EXPECT_EQ(sound.sampleCount(), std::stoll(p["nb_read_packets"]) * sound.samplesPerFrame());
        }
    }
}

TEST_F(SwfSoundFiles, DefineSoundFields) {
    for (const SoundCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = makeSound(dir_, c.name, c.rate, 0.7, c.args);
        const FSSoundConstructor sound(bytes);
        const swfread::Tag tag = swftest::roundTrip(*sound.defineSound(42));
        ASSERT_EQ(tag.code, 14);
        swfread::Bits in(tag.body);
        // One cursor walks the tag body, so the reads have to stay in the order of the fields: id,
        // format byte, sample count, then the data.
        EXPECT_EQ(in.u16(), 42u);
        const swfread::SoundFormat f = swfread::readSoundFormat(in);
        EXPECT_EQ(f.format, c.format);
        EXPECT_EQ(f.rate, c.rateCode);
        EXPECT_EQ(f.size, c.sizeBit);
        EXPECT_EQ(f.type, c.channels - 1);
        EXPECT_EQ(int64_t(in.u32()), sound.sampleCount());
        const std::vector<uint8_t> data = in.bytes(in.remaining());
        if (c.format == kSoundPCM) {
            // The sample count is per channel. For 0.7 seconds of 8-bit stereo at 44100 Hz, 30870
            // samples take 61740 bytes.
            EXPECT_EQ(int64_t(data.size()), sound.sampleCount() * c.channels * (c.sizeBit ? 2 : 1));
            // The samples are the file's own: the data chunk ends the file ffmpeg writes.
            EXPECT_TRUE(std::equal(data.begin(), data.end(), bytes.end() - long(data.size())));
        } else {
            ASSERT_GE(data.size(), 4u);
            EXPECT_EQ(data[0], 0);  // SeekSamples
            EXPECT_EQ(data[1], 0);
            EXPECT_EQ(data[2], 0xFF);  // the first frame's sync
            // The frames alone are an MP3 stream that ffprobe reads as the same sound.
            const std::string frames = dir_.file(std::string("frames_") + c.name);
            // Skips the two SeekSamples bytes, which belong to the SWF tag and not to the MP3
            // stream.
            swftest::writeFile(frames, std::vector<uint8_t>(data.begin() + 2, data.end()));
            std::map<std::string, std::string> p = probe(frames);
            EXPECT_EQ(std::stoll(p["nb_read_packets"]), int64_t(sound.frameCount()));
            EXPECT_EQ(std::stoi(p["sample_rate"]), c.swfRate);
        }
    }
}

TEST_F(SwfSoundFiles, StreamBlocksAddUpToTheWholeSound) {
    // The rates bring out both extremes. At 1 frame per second a block holds many MP3 frames. At
    // 30 a block of the 11025 Hz sound has 367 samples, fewer than the 576 of an MP3 frame, so
    // some blocks hold no frame at all.
    const int frameRates[] = {12, 24, 30, 1};
    for (const SoundCase& c : kCases) {
        if (c.format != kSoundMP3)
            continue;
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = makeSound(dir_, c.name, c.rate, 1.1, c.args);
        const FSSoundConstructor sound(bytes);
        const std::vector<uint8_t> whole = sound.defineSound(1)->data();
        for (int fps : frameRates) {
            SCOPED_TRACE(fps);
            const int perBlock = sound.sampleRate() / fps;
            const swfread::Tag head = swftest::roundTrip(*sound.streamHeader(perBlock));
            ASSERT_EQ(head.code, 18);
            swfread::Bits h(head.body);
            // The first byte holds four reserved bits, then the playback rate in two bits, and two
            // bits for the playback size and type. All eight have to be read before the format
            // byte that follows.
            h.ub(4);
            EXPECT_EQ(int(h.ub(2)), c.rateCode);  // playback rate
            h.ub(2);
            const swfread::SoundFormat f = swfread::readSoundFormat(h);
            EXPECT_EQ(f.format, 2);
            EXPECT_EQ(f.rate, c.rateCode);
            EXPECT_EQ(f.type, c.channels - 1);
            EXPECT_EQ(int(h.u16()), perBlock);
            EXPECT_EQ(h.s16(), 0);  // latency seek

            const int blocks = sound.streamBlockCount(perBlock);
            // Rounds up, so that samples left over after the last full block still get a block.
            EXPECT_EQ(blocks, int((sound.sampleCount() + perBlock - 1) / perBlock));
            // The data of a DefineSound begins with two SeekSamples bytes that stream blocks do
            // not have. Starting with the same two zeros lets the joined blocks be compared with
            // it directly.
            std::vector<uint8_t> joined = {0, 0};
            int64_t samples = 0;
            for (int n = 0; n < blocks; ++n) {
                const swfread::Tag block = swftest::roundTrip(*sound.streamBlock(n, perBlock));
                ASSERT_EQ(block.code, 19);
                swfread::Bits b(block.body);
                const int count = int(b.u16());
                const int seek = b.s16();
                // The block's frames start `seek` samples into the block.
                if (count > 0) {
                    // `samples` is the number sent in earlier blocks, so the difference is where
                    // the next frame begins within this block. With 1837 samples per block and
                    // 1152 per frame, block 0 takes two frames, 2304 samples, and block 1 has a
                    // seek of 2304 - 1837 = 467.
                    EXPECT_EQ(samples - int64_t(n) * perBlock, seek) << n;
                }
                EXPECT_GE(seek, 0);
                EXPECT_LT(seek, sound.samplesPerFrame());
                // Blocks carry whole frames only; a frame is never divided between two blocks.
                EXPECT_EQ(count % sound.samplesPerFrame(), 0);
                samples += count;
                const std::vector<uint8_t> data = b.bytes(b.remaining());
                joined.insert(joined.end(), data.begin(), data.end());
            }
            EXPECT_EQ(samples, sound.sampleCount());
            // Equal bytes show that each frame was sent once and in order, which the sample total
            // alone could not prove.
            EXPECT_EQ(joined, whole);
            // A block number past either end gives a null pointer and no exception, so a caller
            // can use it to stop.
            EXPECT_EQ(sound.streamBlock(blocks, perBlock), nullptr);
            EXPECT_EQ(sound.streamBlock(-1, perBlock), nullptr);
        }
        // A block of 0 samples would mean dividing by zero, and 70000 does not fit the 16-bit
        // sample count of the header.
        EXPECT_THROW(sound.streamHeader(0), FSException);
        EXPECT_THROW(sound.streamBlock(0, 70000), FSException);
    }
    const FSSoundConstructor wav(makeSound(dir_, "s.wav", 22050, 0.2, "-ac 1 -c:a pcm_s16le"));
    // Only MP3 sounds can be streamed. The block size here is a valid one, so the WAV format is
    // what gets refused.
    EXPECT_THROW(wav.streamHeader(1837), FSException);
    EXPECT_THROW(wav.streamBlock(0, 1837), FSException);
}

TEST_F(SwfSoundFiles, WavAtOtherRatesIsResampled) {
    // The target rate may lie above or below the source: 8000 Hz goes up to 11025 and 16000 up to
    // 22050, while 48000 and 96000 both come down to 44100.
    const struct {
        int rate;
        const char* args;
        int swfRate, rateCode;
    } cases[] = {
        {48000, "-ac 2 -c:a pcm_s16le", 44100, 3},
        {8000, "-ac 1 -c:a pcm_u8", 11025, 1},
        {16000, "-ac 1 -c:a pcm_s16le", 22050, 2},
        {96000, "-ac 1 -c:a pcm_s16le", 44100, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        const std::string name = "r" + std::to_string(c.rate) + ".wav";
        const FSSoundConstructor sound(makeSound(dir_, name, c.rate, 1.0, c.args));
        std::map<std::string, std::string> p = probe(dir_.file(name));
        EXPECT_EQ(sound.sourceRate(), c.rate);
        EXPECT_EQ(sound.sampleRate(), c.swfRate);
        EXPECT_NEAR(sound.duration(), std::stod(p["duration"]), 1e-5);
        // The product is formed in 64 bits before the division, which then drops any fraction of a
        // sample: one second at 8000 Hz gives 8000 * 11025 / 8000 = 11025.
        EXPECT_EQ(sound.sampleCount(), std::stoll(p["duration_ts"]) * c.swfRate / c.rate);
        const std::shared_ptr<FSDefineSound> define = sound.defineSound(1);
        EXPECT_EQ(define->rate(), c.swfRate);
        // sampleSize() is in bits, hence the division by 8. One second of 16-bit stereo at 44100
        // Hz comes to 176400 bytes.
        EXPECT_EQ(int64_t(define->data().size()),
                  sound.sampleCount() * sound.channelCount() * sound.sampleSize() / 8);
        const swfread::Tag tag = swftest::roundTrip(*define);
        swfread::Bits in(tag.body);
        in.u16();
        EXPECT_EQ(swfread::readSoundFormat(in).rate, c.rateCode);
    }
}

TEST_F(SwfSoundFiles, RefusedKinds) {
    const struct {
        const char* name;
        int rate;
        const char* args;
        const char* message;
    } cases[] = {
        {"a48.mp3", 48000, "-c:a libmp3lame", "MP3 sounds at 48000 Hz cannot be used in SWF movies; use 11025, 22050 or 44100 Hz"},
        {"a32.mp3", 32000, "-c:a libmp3lame", "MP3 sounds at 32000 Hz cannot be used in SWF movies; use 11025, 22050 or 44100 Hz"},
        {"a.mp2", 44100, "-c:a mp2", "Only MP3 (MPEG layer III) sounds can be used"},
        {"f.wav", 22050, "-c:a pcm_f32le", "Only uncompressed (PCM) WAV sounds can be used"},
        {"s24.wav", 22050, "-c:a pcm_s24le", "WAV sounds must be 8 or 16 bit, mono or stereo"},
        {"c3.wav", 22050, "-ac 3 -c:a pcm_s16le", "WAV sounds must be 8 or 16 bit, mono or stereo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = makeSound(dir_, c.name, c.rate, 0.3, c.args);
        // The exception is caught by hand because its text is compared, which EXPECT_THROW cannot
        // do. A file that is accepted reaches ADD_FAILURE.
        try {
            FSSoundConstructor sound(bytes);
            ADD_FAILURE() << "accepted";
        } catch (const FSException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Returns the message the constructor throws, or an empty string if it accepts the bytes.
// Comparing the result with a message therefore also fails when the sound was wrongly accepted.
std::string failure(const std::vector<uint8_t>& bytes) {
    try {
        FSSoundConstructor sound(bytes);
        return "";
    } catch (const FSException& e) {
        return e.what();
    }
}

TEST_F(SwfSoundFiles, TruncatedFilesFailCleanly) {
    const std::vector<uint8_t> wav = makeSound(dir_, "t.wav", 11025, 0.2, "-ac 1 -c:a pcm_s16le");
    const std::vector<uint8_t> mp3 = makeSound(dir_, "t.mp3", 22050, 0.3, "-ac 1 -c:a libmp3lame -b:a 32k");
    const FSSoundConstructor fullMp3(mp3);
    // The cut falls within the samples, so the data chunk states more bytes than are left.
    EXPECT_EQ(failure(std::vector<uint8_t>(wav.begin(), wav.end() - 100)), "The WAV file is truncated");
    EXPECT_EQ(failure(std::vector<uint8_t>(mp3.begin(), mp3.end() - 10)),
              "The MP3 file is truncated: its last frame is incomplete");
    EXPECT_EQ(failure(std::vector<uint8_t>(mp3.begin(), mp3.begin() + 20)), "The MP3 file is truncated");

    // Every prefix either fails with a message or reads a part of the sound.
    for (const std::vector<uint8_t>* file : {&wav, &mp3}) {
        // The first 600 lengths are tried one by one, since the headers lie there and each byte
        // can end a different field. After that, steps of 37 keep the test short.
        for (size_t n = 0; n < file->size(); n += (n < 600 ? 1 : 37)) {
            const std::vector<uint8_t> prefix(file->begin(), file->begin() + long(n));
            try {
                const FSSoundConstructor sound(prefix);
                // A prefix must not report more sound than the whole file has. For the WAV file
                // the byte count serves as a loose upper bound.
                EXPECT_LE(sound.sampleCount(), file == &mp3 ? fullMp3.sampleCount() : int64_t(wav.size()));
                // Encoding belongs to the check, because a sound that was accepted must also be
                // writable. Any exception other than FSException would escape and fail the test.
                encodeTag(*sound.defineSound(1), 9);
            } catch (const FSException& e) {
                EXPECT_STRNE(e.what(), "");
            }
        }
    }
}

// A RIFF WAV file from its parts.
std::vector<uint8_t> wavFile(int tag, int channels, uint32_t rate, int bits, const std::vector<uint8_t>& samples,
                             uint32_t dataSize = 0xFFFFFFFE) {
    // The default dataSize of 0xFFFFFFFE means that the true size is written. Any other value goes
    // into the header as it is, so a test can state a size that the samples do not match.
    std::vector<uint8_t> f;
    auto u16 = [&](uint32_t v) { f.push_back(uint8_t(v)); f.push_back(uint8_t(v >> 8)); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
    auto text = [&](const char* s) { f.insert(f.end(), s, s + 4); };
    text("RIFF");
    // The 36 bytes are the word WAVE (4), the format chunk with its header (24) and the header of
    // the data chunk (8).
    u32(uint32_t(36 + samples.size()));
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(uint32_t(tag));
    u16(uint32_t(channels));
    u32(rate);
    // The byte rate may wrap around for the 4000000000 Hz case. Unsigned arithmetic allows that,
    // and the case is refused for its sample rate.
    u32(rate * uint32_t(channels * bits / 8));
    u16(uint32_t(channels * bits / 8));
    u16(uint32_t(bits));
    text("data");
    u32(dataSize == 0xFFFFFFFE ? uint32_t(samples.size()) : dataSize);
    f.insert(f.end(), samples.begin(), samples.end());
    return f;
}

TEST(SwfSoundBytes, HostileHeaders) {
    const std::vector<uint8_t> four = {0, 0, 0, 0};
    std::vector<uint8_t> chunkAfterData = wavFile(1, 1, 22050, 16, four);
    // The extra chunk claims 0x7FFFFFFF bytes but only one follows. Adding that size to a position
    // could overflow a 32-bit offset.
    chunkAfterData.insert(chunkAfterData.end(), {'L', 'I', 'S', 'T', 0xFF, 0xFF, 0xFF, 0x7F, 1});
    std::vector<uint8_t> noFormat = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 0, 0, 0, 0};
    // An ID3 size keeps seven bits in each byte, so 0x7F 0x7F means 127 * 128 + 127 = 16383 bytes,
    // while only four follow the header.
    const std::vector<uint8_t> id3Beyond = {'I', 'D', '3', 4, 0, 0, 0, 0, 0x7F, 0x7F, 0xFF, 0xFB, 0x90, 0x44};
    // The top bit of a size byte must be zero, and 0x80 breaks that rule.
    const std::vector<uint8_t> id3Damaged = {'I', 'D', '3', 4, 0, 0, 0x80, 0, 0, 0, 0xFF, 0xFB, 0x90, 0x44};
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "The sound file is empty"},
        {"text", std::vector<uint8_t>(300, 'x'), "The sound is neither a WAV nor an MP3 file"},
        {"sync bytes only", std::vector<uint8_t>(300, 0xFF), "The sound is neither a WAV nor an MP3 file"},
        {"data size beyond the file", wavFile(1, 1, 22050, 16, four, 0xFFFFFFFF), "The WAV file is truncated"},
        {"no format chunk", noFormat, "The WAV file has no format chunk"},
        {"rate 0", wavFile(1, 1, 0, 16, four), "The WAV sample rate of 0 Hz is not supported"},
        {"rate beyond", wavFile(1, 1, 4000000000u, 16, four), "The WAV sample rate of 4000000000 Hz is not supported"},
        {"id3 beyond the file", id3Beyond, "The MP3 file is truncated"},
        {"id3 size not syncsafe", id3Damaged, "The MP3 file has a damaged ID3 tag"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure(c.bytes), c.message) << c.name;

    // A damaged chunk after the sound does not lose the sound.
    const FSSoundConstructor tail(chunkAfterData);
    // The four data bytes make two 16-bit samples, and both are kept.
    EXPECT_EQ(tail.sampleCount(), 2);
    // An odd data length leaves out the incomplete sample frame.
    const FSSoundConstructor odd(wavFile(1, 2, 11025, 16, std::vector<uint8_t>(10, 1)));
    // A 16-bit stereo sample takes four bytes, so ten bytes hold two of them and the last two
    // bytes are dropped.
    EXPECT_EQ(odd.sampleCount(), 2);
    EXPECT_EQ(odd.defineSound(1)->data().size(), 8u);
    // 5512 and 5513 Hz are both the SWF 5.5 kHz rate, without resampling.
    for (uint32_t rate : {5512u, 5513u}) {
        const FSSoundConstructor slow(wavFile(1, 1, rate, 8, {1, 2, 3}));
        // 5513 Hz is reported as 5512, and the count of 3 shows that no sample was added or
        // removed.
        EXPECT_EQ(slow.sampleRate(), 5512);
        EXPECT_EQ(slow.sampleCount(), 3);
    }
}

TEST(SwfSoundBytes, ResamplingInterpolates) {
    // A 16-bit ramp at 8000 Hz becomes a ramp at 11025 Hz with the same ends.
    std::vector<uint8_t> ramp;
    for (int i = 0; i < 800; ++i) {
        // The ramp climbs by 40 from -16000 to 15960, which stays inside 16 bits.
        const int16_t v = int16_t(i * 40 - 16000);
        ramp.push_back(uint8_t(v & 0xFF));
        ramp.push_back(uint8_t((v >> 8) & 0xFF));
    }
    const FSSoundConstructor sound(wavFile(1, 1, 8000, 16, ramp));
    ASSERT_EQ(sound.sampleRate(), 11025);
    // Integer division drops the half sample of 1102.5, so 1102 samples are expected.
    ASSERT_EQ(sound.sampleCount(), 800 * 11025 / 8000);
    const std::shared_ptr<FSDefineSound> define = sound.defineSound(1);
    const std::vector<uint8_t>& out = define->data();
    // Starts below the lowest 16-bit value, so the first comparison holds for any sample.
    int previous = -40000;
    for (size_t i = 0; i + 1 < out.size(); i += 2) {
        // The cast to int16_t restores the sign: the bytes 0x80 0xC1 join to 49536, which becomes
        // -16000.
        const int v = int16_t(out[i] | (out[i + 1] << 8));
        EXPECT_GE(v, previous);
        previous = v;
        // Output sample i / 2 lies at that index times 8000 / 11025 in the source. Sample 1 falls
        // at 0.726, so a straight line between its neighbours gives -16000 + 29.0 = -15971.
        // Repeating the nearest source sample would miss this by more than the tolerance of 1.
        const double expected = -16000 + 40.0 * double(i / 2) * 8000.0 / 11025.0;
        EXPECT_NEAR(v, expected, 1.0);
    }
}

}  // namespace
