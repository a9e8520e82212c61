// The SWF ADPCM encoder: bit layout, 8-bit widening, ranges, independence of
// the call sizes, and bit-exactness against a real decoder (ffmpeg).
#include "export_util.h"

#include "platform/swfkit/FSMedia.h"
#include "platform/swfkit/FSMovie.h"
#include "swfexport/objects/SAdpcmEncoder.h"
#include "tests/support/require_tool.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>


#include <cmath>
#include <cstdio>
#include <random>

namespace {

// The format numbers handed to the encoder: among these four, stereo adds 1 and 16-bit samples add
// 2.
const int kMono16 = 2;
const int kStereo16 = 3;
const int kMono8 = 0;
const int kStereo8 = 1;

// Encodes a whole sound with one Encode call and closes it with Finish. The format tells how the
// untyped samples are read, and frames counts samples per channel: 18000 bytes of 8-bit stereo are
// 9000 frames.
std::vector<uint8_t> EncodeAll(int format, int bits, const void* samples, int frames)
{
    SAdpcmEncoder encoder(format, bits);
    std::vector<uint8_t> out;
    encoder.Encode(samples, frames, out);
    encoder.Finish(out);
    return out;
}

// A packet holds 4096 frames: one raw sample in its header and 4095 codes. One sample more
// therefore opens a second packet that is nothing but a header, the shortest input that shows both
// the packet boundary and a header without codes.
TEST(SwfAdpcm, PacketLayoutOfFourThousandAndNinetySevenSamples)
{
    std::vector<int16_t> samples(4097);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(std::lround(8000 * std::sin(double(i) / 20)));
    const std::vector<uint8_t> out = EncodeAll(kMono16, 4, samples.data(), 4097);
    // code size, header, 4095 codes, the second packet's header
    const int bits = 2 + 22 + 4095 * 4 + 22;
    // The sum is 2 + 22 + 16380 + 22 = 16426 bits, rounded up to 2054 bytes, which leaves 6 bits
    // of padding. A header's 22 bits are a 16-bit sample and a 6-bit step index.
    EXPECT_EQ(out.size(), size_t((bits + 7) / 8));
    EXPECT_EQ(out.size(), 2054u);
    swfread::Bits in(out);
    // The code size is stored less 2, so 4-bit codes read as 2. The reads below must keep the
    // stream's order, since each one moves the reader on.
    EXPECT_EQ(in.ub(2), 2u);
    EXPECT_EQ(in.sb(16), samples[0]);
    // Read past without a check: the first step index is the encoder's choice, made from the
    // samples.
    in.ub(6);
    for (int i = 0; i < 4095; ++i)
        in.ub(4);
    EXPECT_EQ(in.sb(16), samples[4096]);
    // The last header has no next sample: the smallest index.
    EXPECT_EQ(in.ub(6), 0u);
    EXPECT_EQ(in.ub(6), 0u);  // padding
}

TEST(SwfAdpcm, EightBitInputIsWidened)
{
    const uint8_t narrow[] = {128, 255, 0, 128, 64};
    // Widening is (byte - 128) * 256, so 255 gives 127 * 256 = 32512, 0 gives -32768 and 64 gives
    // -16384.
    const int16_t wide[] = {0, 32512, -32768, 0, -16384};
    EXPECT_EQ(EncodeAll(kMono8, 3, narrow, 5), EncodeAll(kMono16, 3, wide, 5));
    // Stereo 8-bit in chunks of 4096 bytes: packets follow the frames, not the chunks.
    std::mt19937 random(7);
    // 9000 frames pass the packet starts at frames 4096 and 8192, while a 4096-byte chunk ends
    // after 2048 stereo frames, so mistaking chunks for packets would change the bytes.
    std::vector<uint8_t> bytes(2 * 9000);
    std::vector<int16_t> widened(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        bytes[i] = uint8_t(random());
        widened[i] = int16_t((bytes[i] - 128) * 256);
    }
    EXPECT_EQ(EncodeAll(kStereo8, 4, bytes.data(), 9000), EncodeAll(kStereo16, 4, widened.data(), 9000));
}

// Feeds samples that lie within 8 of either end of the 16-bit range, so that the jumps between
// them drive the prediction and the step index against their limits. The 400 calls of 32 frames
// make 12800 frames, enough to pass three packet starts after the first.
TEST(SwfAdpcm, StateStaysInRangeUnderRandomInput)
{
    std::mt19937 random(11);
    for (int bits = 2; bits <= 5; ++bits)
    {
        SAdpcmEncoder encoder(kStereo16, bits);
        std::vector<uint8_t> out;
        for (int call = 0; call < 400; ++call)
        {
            int16_t frame[64];
            for (int16_t& s : frame)
                s = int16_t(random() & 1 ? 32767 - int(random() % 8) : -32768 + int(random() % 8));
            encoder.Encode(frame, 32, out);
            // The state is looked at after a call of 32 frames, not after a single frame, so a
            // value that leaves the range and returns within one call goes unseen.
            for (int c = 0; c < 2; ++c)
            {
                ASSERT_GE(encoder.predicted[c], -32768);
                ASSERT_LE(encoder.predicted[c], 32767);
                ASSERT_GE(encoder.stepIndex[c], 0);
                ASSERT_LE(encoder.stepIndex[c], 88);
            }
        }
    }
}

// A header's step index depends on the sample after it, so an encoder whose call ends on a
// packet's first frame has to carry that frame over to the next call. The output must match that
// of a single call, byte for byte.
TEST(SwfAdpcm, CallSizesDoNotChangeTheBytes)
{
    std::mt19937 random(5);
    std::vector<int16_t> samples(2 * 20000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(std::lround(12000 * std::sin(double(i) / 37)) + int(random() % 2001) - 1000);
    const std::vector<uint8_t> whole = EncodeAll(kStereo16, 5, samples.data(), 20000);
    // Splits that end exactly on a packet's first frame, and random ones.
    const std::vector<std::vector<int>> splits = {{4096, 1, 15903}, {4097, 4095, 11808}, {1, 1, 19998}};
    // Each split adds up to 20000 frames. {4096, 1, 15903} ends its second call on the second
    // packet's first frame, {4097, 4095, 11808} ends its first call there and its second on a full
    // packet, and {1, 1, 19998} ends its first call on the very first frame.
    for (const std::vector<int>& split : splits)
    {
        SAdpcmEncoder encoder(kStereo16, 5);
        std::vector<uint8_t> out;
        int at = 0;
        for (int n : split)
        {
            encoder.Encode(samples.data() + 2 * at, n, out);
            at += n;
        }
        encoder.Finish(out);
        EXPECT_EQ(out, whole);
    }
    SAdpcmEncoder encoder(kStereo16, 5);
    std::vector<uint8_t> out;
    for (int at = 0; at < 20000;)
    {
        // At least 1 frame and at most what is left, so the loop ends exactly at 20000. Offsets
        // into samples are doubled because the channels are interleaved.
        const int n = std::min(20000 - at, 1 + int(random() % 5000));
        encoder.Encode(samples.data() + 2 * at, n, out);
        at += n;
    }
    encoder.Finish(out);
    EXPECT_EQ(out, whole);
}

// Test signals, interleaved.
std::vector<int16_t> Signal(const std::string& kind, int rate, int channels, double seconds)
{
    // The fixed seed repeats the same noise from run to run, which the SNR floors rely on.
    std::mt19937 random(3);
    // The count is cut to whole frames: 0.25 s gives 2756, 5512 and 11025 frames at the three
    // rates used below, that is one, two and three packets.
    const int frames = int(rate * seconds);
    std::vector<int16_t> s(size_t(frames * channels));
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < frames; ++i)
    {
        const double t = double(i) / rate;
        for (int c = 0; c < channels; ++c)
        {
            double v = 0;
            // In the sine the right channel is 110 Hz above the left, so swapped channels would
            // not pass as equal. A kind not named here falls through to the quiet signal.
            if (kind == "sine")
                v = 20000 * std::sin(2 * pi * (440 + 110 * c) * t);
            else if (kind == "noise")
                v = std::uniform_real_distribution<double>(-20000, 20000)(random);
            else if (kind == "speech")
                v = (0.6 + 0.4 * std::sin(2 * pi * 4 * t)) *
                        (6000 * std::sin(2 * pi * 150 * t) + 3000 * std::sin(2 * pi * 450 * t + c) +
                         1500 * std::sin(2 * pi * 1200 * t)) +
                    std::uniform_real_distribution<double>(-300, 300)(random);
            else
                v = 100 * std::sin(2 * pi * 300 * t) + std::uniform_real_distribution<double>(-50, 50)(random);
            s[size_t(i * channels + c)] = int16_t(std::lround(v));
        }
    }
    return s;
}

// The encoder's own prediction of every sample, found by feeding it one frame
// at a time: a packet's first frame is its raw sample.
std::vector<uint8_t> EncodeWithPredictions(const std::vector<int16_t>& s, int channels, int bits,
                                           std::vector<int16_t>& predictions)
{
    // The predictions are appended, not replaced, so a caller can gather those of several blocks
    // in one vector.
    SAdpcmEncoder encoder(channels == 2 ? kStereo16 : kMono16, bits);
    std::vector<uint8_t> out;
    const int frames = int(s.size()) / channels;
    for (int k = 0; k < frames; ++k)
    {
        const int before = encoder.samplesEncoded;
        encoder.Encode(&s[size_t(k * channels)], 1, out);
        // While a packet's first frame is held back, samplesEncoded does not move and predicted
        // still belongs to the frame before. Such a frame, or one at a multiple of the packet
        // length, is therefore recorded as its raw samples, which is what a decoder gives for a
        // header.
        const bool header = encoder.samplesEncoded == before || k % SAdpcmEncoder::kPacketFrames == 0;
        for (int c = 0; c < channels; ++c)
            predictions.push_back(header ? s[size_t(k * channels + c)] : int16_t(encoder.predicted[c]));
    }
    encoder.Finish(out);
    return out;
}

// Signal to noise in decibels from summed squares: noise at a hundredth of the signal's energy
// gives 20 dB. An exact match would divide by zero and counts as 200. The decoded samples must be
// at least as many as the source's.
double Snr(const std::vector<int16_t>& source, const std::vector<int16_t>& decoded)
{
    double signal = 0, noise = 0;
    for (size_t i = 0; i < source.size(); ++i)
    {
        signal += double(source[i]) * source[i];
        noise += (double(source[i]) - decoded[i]) * (double(source[i]) - decoded[i]);
    }
    return noise == 0 ? 200.0 : 10 * std::log10(signal / noise);
}

// Needs ffmpeg in PATH, which the test checks first; otherwise FindTool would put an empty program
// name into the command.
std::vector<int16_t> DecodeWithFfmpeg(const swftest::TempDir& dir, const std::vector<uint8_t>& swf)
{
    const std::string in = dir.file("sound.swf");
    const std::string out = dir.file("sound.raw");
    swftest::writeFile(in, swf);
    std::string log;
    const int rc = swftest::run("'" + qztest::FindTool("ffmpeg") + "' -v error -y -i '" + in +
                                    "' -f s16le -acodec pcm_s16le '" + out + "' 2>&1",
                                &log);
    EXPECT_EQ(rc, 0) << log;
    const std::vector<uint8_t> bytes = swftest::readFile(out);
    std::vector<int16_t> samples(bytes.size() / 2);
    // The raw output is little-endian, low byte first: 0xFE, 0xFF gives 0xFFFE, which is -2 as a
    // 16-bit sample.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    // The same two names serve each decode, so leftover output could pass for the result of a
    // later, failed one.
    std::remove(in.c_str());
    std::remove(out.c_str());
    return samples;
}

std::vector<uint8_t> MovieOf(const std::vector<transform::FSMovieObjectPtr>& tags)
{
    transform::FSMovie movie(false, 8);
    movie.setFrameSize(transform::FSBounds(0, 0, 2000, 2000));
    // Ten frames a second go with the stream's blocks of rate / 10 samples per channel; change the
    // two together.
    movie.setFrameRate(10);
    for (const auto& tag : tags)
        movie.add(tag);
    return movie.encode();
}

// SNR floors against the source (dB), per signal and code size, set from a
// first run a little below what it gave.
double SnrFloor(const std::string& kind, int bits)
{
    struct SFloor { const char* kind; double floor[4]; };
    static const SFloor kFloors[] = {
        {"sine", {19, 25, 31, 38}},
        {"noise", {5, 10, 15, 19}},
        {"speech", {18, 26, 31, 35}},
        {"quiet", {13, 18, 22, 26}},
    };
    // Code sizes 2 to 5 pick entries 0 to 3, so speech at 4 bits must reach 31 dB. A new kind of
    // signal needs a row here, or its floor is 0.
    for (const SFloor& f : kFloors)
        if (kind == f.kind)
            return f.floor[bits - 2];
    return 0;
}

// Ties the encoder to a real decoder: the prediction the encoder holds after a frame must equal
// the sample ffmpeg gives for it. Each of the 96 mixes of signal, rate, channels and code size is
// decoded twice, as one event sound and as a stream.
TEST(SwfAdpcm, DecodesBitExactWithFfmpeg)
{
    QZ_REQUIRE_TOOL("ffmpeg");
    swftest::TempDir dir;
    const bool report = std::getenv("QZ_ADPCM_REPORT") != nullptr;
    for (const char* kind : {"sine", "noise", "speech", "quiet"})
        for (int rate : {11025, 22050, 44100})
            for (int channels : {1, 2})
                for (int bits = 2; bits <= 5; ++bits)
                {
                    SCOPED_TRACE(std::string(kind) + " " + std::to_string(rate) + " Hz " +
                                 std::to_string(channels) + " ch " + std::to_string(bits) + " bits");
                    const std::vector<int16_t> source = Signal(kind, rate, channels, 0.25);
                    const int frames = int(source.size()) / channels;
                    std::vector<int16_t> predicted;
                    std::vector<uint8_t> data = EncodeWithPredictions(source, channels, bits, predicted);

                    // As an event sound.
                    auto define = std::make_shared<transform::FSDefineSound>(1, transform::kSoundADPCM, rate, channels,
                                                                             16, frames, data);
                    std::vector<int16_t> decoded = DecodeWithFfmpeg(dir, MovieOf({define, std::make_shared<transform::FSShowFrame>()}));
                    // Comes before the resize below, which would otherwise fill up a short decode
                    // with zeros.
                    ASSERT_GE(decoded.size(), predicted.size());
                    // The decoder reads whole codes out of the last byte's padding.
                    const size_t padding = size_t(channels * (7 / bits));
                    // At most 7 bits pad the last byte, so the bound is 2 * 3 = 6 extra samples
                    // for 2-bit stereo and 1 for 5-bit mono.
                    ASSERT_LE(decoded.size(), predicted.size() + padding);
                    decoded.resize(predicted.size());
                    EXPECT_EQ(decoded, predicted);
                    // Measured on the predictions, which the check above has compared with the
                    // decoded samples.
                    const double snr = Snr(source, predicted);
                    EXPECT_GE(snr, SnrFloor(kind, bits));
                    if (report)
                        std::printf("snr %s %d %d %d = %.2f\n", kind, rate, channels, bits, snr);

                    // As a stream, one block per frame, each from an encoder of its own.
                    const int perBlock = rate / 10;
                    std::vector<transform::FSMovieObjectPtr> tags = {std::make_shared<transform::FSSoundStreamHead>(
                        rate, channels, 16, transform::kSoundADPCM, rate, channels, 16, perBlock)};
                    std::vector<int16_t> streamPredicted;
                    // A last part shorter than a block is left out. At each rate two blocks fit:
                    // at 11025 Hz, 2 * 1102 of the 2756 frames. At 44100 Hz a block has 4410
                    // frames, so a second packet starts inside it.
                    for (int at = 0; at + perBlock <= frames; at += perBlock)
                    {
                        std::vector<int16_t> block(source.begin() + at * channels,
                                                   source.begin() + (at + perBlock) * channels);
                        tags.push_back(std::make_shared<transform::FSSoundStreamBlock>(
                            EncodeWithPredictions(block, channels, bits, streamPredicted)));
                        tags.push_back(std::make_shared<transform::FSShowFrame>());
                    }
                    std::vector<int16_t> streamed = DecodeWithFfmpeg(dir, MovieOf(tags));
                    ASSERT_GE(streamed.size(), streamPredicted.size());
                    // Each block may add samples read from its padding.
                    std::vector<int16_t> kept;
                    const size_t blockSamples = size_t(perBlock * channels);
                    const size_t blocks = streamPredicted.size() / blockSamples;
                    // Both blocks have the same sample count and code size, hence the same
                    // padding, so the decoded samples divide evenly. At 11025 Hz mono with 4 bits
                    // a block takes 2 + 22 + 1101 * 4 = 4428 bits, and the 4 padding bits can
                    // yield one more sample: a stride of 1103.
                    const size_t stride = streamed.size() / blocks;
                    ASSERT_LE(stride, blockSamples + padding);
                    // Takes the first blockSamples of each stride and drops the extras. The
                    // earlier check that streamed is no shorter than streamPredicted keeps the
                    // stride at blockSamples or more, and so these ranges inside the vector.
                    for (size_t b = 0; b < blocks; ++b)
                        kept.insert(kept.end(), streamed.begin() + b * stride, streamed.begin() + b * stride + blockSamples);
                    EXPECT_EQ(kept, streamPredicted);
                }
}

}  // namespace
