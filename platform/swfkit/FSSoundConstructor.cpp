/*
 * Turns the bytes of a sound file into the fields from which the tag-building methods work. The
 * constructor chooses the WAV or the MP3 reader from the first twelve bytes, and that reader
 * either fills in the format, rate, sample count and data buffer or throws. WAV samples are copied
 * and, where needed, resampled; MP3 frames are found by stepping from header to header and copied
 * undecoded, with an index of their offsets. The object keeps no pointer to the caller's bytes,
 * and its const methods cut event sounds and numbered stream blocks from the buffer.
 */
#include "platform/swfkit/FSSoundConstructor.h"

#include "platform/swfkit/FSBitReader.h"
#include "platform/swfkit/FSException.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace transform {

namespace {

// Assembling the value byte by byte works at any alignment and on hosts of either byte order.
uint32_t le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t le32(const uint8_t* p) { return le16(p) | le16(p + 2) << 16; }

const int kSwfRates[] = {5512, 11025, 22050, 44100};

// The SWF rate a WAV file's rate is written at.
int swfRateFor(int rate) {
    // Without this case 5513 would fall through to the next rate up, 11025.
    if (rate == 5513)
        return 5512;  // 5512.5 Hz rounded either way
    // The table must stay in ascending order, since the first entry not below the rate wins: 8000
    // gives 11025 and 22050 gives itself.
    for (int r : kSwfRates)
        if (rate <= r)
            return r;
    return 44100;
}

// Linear interpolation of interleaved 8-bit unsigned or 16-bit little-endian
// samples from one rate to another.
std::vector<uint8_t> resample(const std::vector<uint8_t>& in, int channels, int bytesPerSample,
                              int64_t frames, int from, int to, int64_t& outFrames) {
    // The length scales with the rates, rounded down: 8000 frames from 8000 to 11025 Hz become
    // 11025. A very short sound keeps at least one frame, and an empty one stays empty, so the
    // clamp to frames - 1 below never sees zero frames.
    outFrames = frames == 0 ? 0 : std::max<int64_t>(1, frames * to / from);
    std::vector<uint8_t> out(size_t(outFrames) * size_t(channels) * size_t(bytesPerSample));
    auto sample = [&](int64_t frame, int channel) -> int32_t {
        const size_t at = (size_t(frame) * size_t(channels) + size_t(channel)) * size_t(bytesPerSample);
        if (bytesPerSample == 1)
            return in[at];
        // 16-bit samples are signed, so the cast restores the sign that le16 drops; 8-bit ones are
        // unsigned and are used as they are.
        return static_cast<int16_t>(le16(&in[at]));
    };
    for (int64_t i = 0; i < outFrames; ++i) {
        // Integer positions keep rounding errors from building up over a long sound. From 8000 to
        // 11025 Hz, output frame 1 is at position 8000, so index is 0 and fraction 8000; between
        // samples 0 and 100 it gives 100 * 8000 / 11025 = 72.
        const int64_t position = i * from;  // in units of 1/to source frames
        const int64_t index = position / to;
        const int64_t fraction = position % to;
        // The last source frame has no successor, so it is interpolated with itself rather than
        // read past the end.
        const int64_t next = std::min(index + 1, frames - 1);
        for (int c = 0; c < channels; ++c) {
            const int64_t a = sample(index, c), b = sample(next, c);
            const int32_t v = static_cast<int32_t>(a + (b - a) * fraction / to);
            const size_t at = (size_t(i) * size_t(channels) + size_t(c)) * size_t(bytesPerSample);
            if (bytesPerSample == 1) {
                out[at] = static_cast<uint8_t>(v);
            } else {
                out[at] = static_cast<uint8_t>(v & 0xFF);
                out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
            }
        }
    }
    return out;
}

struct Mp3Header {
    int version = 0;  // 1 MPEG-1, 2 MPEG-2, 25 MPEG-2.5
    int rate = 0;
    int channels = 0;
    int samplesPerFrame = 0;
    // The length in bytes of the whole frame, header included, so adding it to a frame's offset
    // gives the next header.
    size_t length = 0;
    // Bytes of side information after the header and optional CRC; readMp3 uses it to find a Xing
    // or Info tag.
    size_t sideInfo = 0;
    bool crc = false;
};

// Reads a layer III frame header at `offset`; false when there is none there.
bool readMp3Header(const uint8_t* bytes, size_t size, size_t offset, Mp3Header& h) {
    if (offset > size || size - offset < 4)
        return false;
    // The four bytes are read as bit fields in header order, so even the unused ones must be
    // consumed to keep the later ones in place.
    FSBitReader in(bytes + offset, 4);
    if (in.readBits(11) != 0x7FF)
        return false;
    const uint32_t version = in.readBits(2);
    const uint32_t layer = in.readBits(2);
    // The protection bit is inverted: 0 means that a 16-bit CRC follows the header.
    h.crc = in.readBits(1) == 0;
    const uint32_t bitrateIndex = in.readBits(4);
    const uint32_t rateIndex = in.readBits(2);
    const uint32_t padding = in.readBits(1);
    in.readBits(1);  // private
    const uint32_t mode = in.readBits(2);
    // Version 1 is reserved and layer III is coded as 1. Bitrate index 0 (free format) gives no
    // rate from which to compute a length, and 15 is invalid. Rate index 3 is reserved and would
    // also read past the end of kRates.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return false;
    static const int kBitrates1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int kBitrates2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int kRates[] = {44100, 48000, 32000};
    h.version = version == 3 ? 1 : version == 2 ? 2 : 25;
    // MPEG-2 halves the MPEG-1 rates and MPEG-2.5 quarters them, so 44100 becomes 22050 or 11025.
    h.rate = kRates[rateIndex] / (h.version == 1 ? 1 : h.version == 2 ? 2 : 4);
    h.channels = mode == 3 ? 1 : 2;
    const int kbps = (h.version == 1 ? kBitrates1 : kBitrates2)[bitrateIndex];
    h.samplesPerFrame = h.version == 1 ? 1152 : 576;
    // The factor is samples per frame / 8 * 1000. For MPEG-1 at 128 kbps and 44100 Hz, 144000 *
    // 128 / 44100 rounds down to 417 bytes, or 418 with the padding byte.
    h.length = size_t((h.version == 1 ? 144000 : 72000) * kbps / h.rate) + padding;
    h.sideInfo = h.version == 1 ? (h.channels == 1 ? 17 : 32) : (h.channels == 1 ? 9 : 17);
    return h.length >= 4 + (h.crc ? 2 : 0) + h.sideInfo;
}

// Used only to choose the error message once no layer III frame was found. Layer bits 2 and 3
// stand for layers II and I.
bool looksLikeOtherMpegLayer(const uint8_t* p, size_t left) {
    // A frame header of layer I or II, to tell the user what the file is.
    return left >= 4 && p[0] == 0xFF && (p[1] & 0xE0) == 0xE0 && ((p[1] >> 3) & 3) != 1 &&
           ((p[1] >> 1) & 3) > 1 && (p[2] >> 4) != 15 && ((p[2] >> 2) & 3) != 3;
}

}  // namespace

FSSoundConstructor::FSSoundConstructor(const uint8_t* bytes, size_t size) {
    if (!bytes || size == 0)
        throw FSException("The sound file is empty");
    try {
        // The size test comes first so that neither comparison reads beyond a short input.
        // Anything that is not RIFF/WAVE goes to the MP3 reader, which reports data of neither
        // kind.
        if (size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0)
            readWav(bytes, size);
        else
            readMp3(bytes, size);
    } catch (const std::bad_alloc&) {
        // Callers then have only FSException to handle when a buffer cannot be allocated.
        throw FSException("There is not enough memory to read the sound");
    }
}

void FSSoundConstructor::readWav(const uint8_t* bytes, size_t size) {
    const uint8_t* format = nullptr;
    size_t formatSize = 0;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    size_t at = 12;
    // Here `at` never exceeds size, so the unsigned subtraction cannot wrap; the break at the end
    // of the loop keeps it so.
    while (size - at >= 8) {
        const uint8_t* chunk = bytes + at;
        const size_t length = le32(chunk + 4);
        const size_t left = size - at - 8;
        const bool isFormat = std::memcmp(chunk, "fmt ", 4) == 0;
        const bool isData = std::memcmp(chunk, "data", 4) == 0;
        if (length > left) {
            // A chunk that overruns the file is tolerated only after the sound has been found, and
            // only if it is neither a format nor a data chunk.
            if (isData || isFormat || !samples)
                throw FSException("The WAV file is truncated");
            break;  // a damaged chunk after the sound itself
        }
        // The first format chunk and the first data chunk count; later ones are skipped. The two
        // may come in either order.
        if (isFormat && !format) {
            format = chunk + 8;
            formatSize = length;
        } else if (isData && !samples) {
            samples = chunk + 8;
            sampleBytes = length;
        }
        // Chunks are padded to an even length. A final chunk of odd length without its pad byte
        // takes `at` to size + 1, which the next test catches.
        at += 8 + length + (length & 1);
        if (at > size)
            break;
    }
    if (!format || formatSize < 16)
        throw FSException("The WAV file has no format chunk");
    if (!samples)
        throw FSException("The WAV file has no sound data");

    uint32_t tag = le16(format);
    // An extensible header stores 0xFFFE as its tag and the real code in the first two bytes of
    // the sub-format, at offset 24.
    if (tag == 0xFFFE && formatSize >= 40)
        tag = le16(format + 24);  // the sub-format of an extensible header
    const int channels = int(le16(format + 2));
    const uint32_t rate = le32(format + 4);
    const uint32_t blockAlign = le16(format + 12);
    const int bits = int(le16(format + 14));
    if (tag != 1)
        throw FSException("Only uncompressed (PCM) WAV sounds can be used");
    if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16))
        throw FSException("WAV sounds must be 8 or 16 bit, mono or stereo");
    // 16-bit stereo must give 2 * 16 / 8 = 4. With channels and bits already checked, this also
    // ensures that the division by blockAlign below is never by zero.
    if (blockAlign != uint32_t(channels * bits / 8))
        throw FSException("The WAV file has an inconsistent format chunk");
    if (rate < 1000 || rate > 192000)
        throw FSException("The WAV sample rate of " + std::to_string(rate) + " Hz is not supported");

    format_ = kSoundPCM;
    channels_ = channels;
    sampleSize_ = bits;
    sourceRate_ = int(rate);
    rate_ = swfRateFor(sourceRate_);
    // Trailing bytes that do not make up a whole frame are dropped: 10 bytes at 4 per frame give 2
    // frames.
    const int64_t frames = int64_t(sampleBytes / blockAlign);
    // Taken from the source rate and count, so rounding in the resampler does not change it.
    duration_ = double(frames) / double(rate);
    data_.assign(samples, samples + size_t(frames) * blockAlign);
    samples_ = frames;
    // 5513 and 5512 are both roundings of 5512.5 Hz, so those samples are kept unchanged.
    // Otherwise resample also replaces samples_ with the new count.
    if (rate_ != sourceRate_ && !(sourceRate_ == 5513 && rate_ == 5512))
        data_ = resample(data_, channels, bits / 8, frames, sourceRate_, rate_, samples_);
    if (samples_ > 0xFFFFFFFFll)
        throw FSException("The sound is too long for an SWF movie");
}

void FSSoundConstructor::readMp3(const uint8_t* bytes, size_t size) {
    size_t at = 0;
    // ID3v2 tags: "ID3", version, flags, a 28-bit size in four 7-bit bytes, and
    // a 10-byte footer when flag 0x10 is set.
    while (size - at >= 10 && std::memcmp(bytes + at, "ID3", 3) == 0) {
        const uint8_t* h = bytes + at;
        if ((h[6] | h[7] | h[8] | h[9]) & 0x80)
            throw FSException("The MP3 file has a damaged ID3 tag");
        // Each byte carries 7 bits: 0, 0, 2, 1 means 2 * 128 + 1 = 257, and with the 10-byte
        // header the tag takes 267 bytes.
        const size_t tagSize = (size_t(h[6]) << 21) | (size_t(h[7]) << 14) | (size_t(h[8]) << 7) | size_t(h[9]);
        const size_t total = 10 + tagSize + ((h[5] & 0x10) ? 10 : 0);
        if (total > size - at)
            throw FSException("The MP3 file is truncated");
        at += total;
    }

    // The first frame: a header followed by another header or the end of the
    // data, searched for within the first 64 kB so that stray bytes in front
    // of the sound do not stop it.
    Mp3Header first;
    const size_t searchEnd = std::min(size, at + 65536);
    // Stays equal to size when no frame is found; a real start cannot be size, because a header
    // needs four bytes.
    size_t start = size;
    for (size_t p = at; p + 4 <= searchEnd; ++p) {
        Mp3Header h, next;
        if (!readMp3Header(bytes, size, p, h))
            continue;
        // The sync bits can turn up by chance in other data, so a header counts only if its length
        // leads to another header or exactly to the end.
        if (h.length <= size - p &&
            (p + h.length == size || readMp3Header(bytes, size, p + h.length, next))) {
            first = h;
            start = p;
            break;
        }
        // A frame that overruns the data means truncation only where the sound is expected to
        // begin; further on it may be a chance match, so the search goes on.
        if (h.length > size - p && p == at)
            throw FSException("The MP3 file is truncated");
    }
    if (start == size) {
        if (looksLikeOtherMpegLayer(bytes + at, size - at))
            throw FSException("Only MP3 (MPEG layer III) sounds can be used");
        throw FSException("The sound is neither a WAV nor an MP3 file");
    }
    if (soundRateCode(first.rate) < 1)
        throw FSException("MP3 sounds at " + std::to_string(first.rate) +
                          " Hz cannot be used in SWF movies; use 11025, 22050 or 44100 Hz");

    format_ = kSoundMP3;
    sampleSize_ = 16;
    rate_ = sourceRate_ = first.rate;
    channels_ = first.channels;
    samplesPerFrame_ = first.samplesPerFrame;

    bool firstFrame = true;
    for (size_t p = start; p < size;) {
        Mp3Header h;
        if (!readMp3Header(bytes, size, p, h))
            break;  // an ID3v1 or APE tag, or trailing bytes
        if (h.length > size - p)
            throw FSException("The MP3 file is truncated: its last frame is incomplete");
        // One format, rate and sample count per frame describe the whole sound. The bitrate is not
        // compared, so files of variable bitrate pass.
        if (h.version != first.version || h.rate != first.rate || h.channels != first.channels)
            throw FSException("The MP3 file changes its sample rate or channels part-way");
        // A Xing or Info frame at the start holds the stream's frame count and
        // no sound; it is not written to the movie.
        const size_t tagAt = p + 4 + (h.crc ? 2 : 0) + h.sideInfo;
        const bool info = firstFrame && tagAt + 4 <= p + h.length &&
                          (std::memcmp(bytes + tagAt, "Xing", 4) == 0 || std::memcmp(bytes + tagAt, "Info", 4) == 0);
        if (!info) {
            // The offset must be taken before the insert, while data_.size() is still where this
            // frame will begin.
            frames_.push_back({data_.size(), h.length});
            data_.insert(data_.end(), bytes + p, bytes + p + h.length);
        }
        firstFrame = false;
        p += h.length;
    }
    if (frames_.empty())
        throw FSException("The MP3 file holds no sound");
    // Holds because the version check above gives each frame the same number of samples.
    samples_ = int64_t(frames_.size()) * samplesPerFrame_;
    duration_ = double(samples_) / double(rate_);
}

std::shared_ptr<FSDefineSound> FSSoundConstructor::defineSound(int identifier) const {
    std::vector<uint8_t> data;
    // MP3 data in a DefineSound tag starts with a 16-bit seek count; PCM data has no such prefix.
    if (format_ == kSoundMP3) {
        data.reserve(data_.size() + 2);
        data.push_back(0);  // SeekSamples: none
        data.push_back(0);
    }
    data.insert(data.end(), data_.begin(), data_.end());
    return std::make_shared<FSDefineSound>(identifier, format_, rate_, channels_, sampleSize_, samples_,
                                           std::move(data));
}

void FSSoundConstructor::checkStreamable(int samplesPerBlock) const {
    if (format_ != kSoundMP3)
        throw FSException("Only MP3 sounds can be streamed");
    // The lower bound also protects the division in streamBlockCount.
    if (samplesPerBlock <= 0 || samplesPerBlock > 0xFFFF)
        throw FSException("Stream blocks hold 1 to 65535 samples, not " + std::to_string(samplesPerBlock));
}

std::shared_ptr<FSSoundStreamHead> FSSoundConstructor::streamHeader(int samplesPerBlock) const {
    checkStreamable(samplesPerBlock);
    return std::make_shared<FSSoundStreamHead>(rate_, channels_, sampleSize_, format_, rate_, channels_,
                                               sampleSize_, samplesPerBlock, 0);
}

int FSSoundConstructor::streamBlockCount(int samplesPerBlock) const {
    checkStreamable(samplesPerBlock);
    // Rounded up, so a last block that is only partly filled is counted too.
    return static_cast<int>((samples_ + samplesPerBlock - 1) / samplesPerBlock);
}

std::shared_ptr<FSSoundStreamBlock> FSSoundConstructor::streamBlock(int number, int samplesPerBlock) const {
    checkStreamable(samplesPerBlock);
    if (number < 0 || number >= streamBlockCount(samplesPerBlock))
        return nullptr;
    // Block n covers samples [n S, (n + 1) S); it carries the frames that start
    // there, and SeekSamples says how far into the block the first one begins.
    const int64_t spf = samplesPerFrame_;
    const int64_t begin = int64_t(number) * samplesPerBlock;
    const int64_t end = begin + samplesPerBlock;
    // Both bounds are rounded up, so each frame falls in exactly one block. With 1152 samples per
    // frame and S = 3675, block 0 takes frames 0 to 3; block 1 starts at 3675 and takes frames 4
    // to 6, with seek 4 * 1152 - 3675 = 933.
    const size_t firstFrame = size_t((begin + spf - 1) / spf);
    const size_t endFrame = std::min(frames_.size(), size_t((end + spf - 1) / spf));
    // No frame may start within a block, as when S is smaller than a frame. The block is then just
    // four zero bytes, which keeps the numbering in step.
    const int64_t count = int64_t(endFrame > firstFrame ? endFrame - firstFrame : 0);
    const int64_t sampleCount = count * spf;
    const int64_t seek = count > 0 ? int64_t(firstFrame) * spf - begin : 0;
    // Whole frames can exceed a block size that checkStreamable accepts: at S = 65535, block 0
    // needs 57 frames of 1152, or 65664 samples, too many for the 16-bit count.
    if (sampleCount > 0xFFFF)
        throw FSException("A stream block of " + std::to_string(samplesPerBlock) + " samples is too long");

    std::vector<uint8_t> data;
    data.push_back(static_cast<uint8_t>(sampleCount & 0xFF));
    data.push_back(static_cast<uint8_t>(sampleCount >> 8));
    data.push_back(static_cast<uint8_t>(seek & 0xFF));
    data.push_back(static_cast<uint8_t>((seek >> 8) & 0xFF));
    if (count > 0) {
        // Frames lie end to end in data_, so one copy from the first frame's start to the last
        // one's end takes them all.
        const size_t from = frames_[firstFrame].offset;
        const size_t to = frames_[endFrame - 1].offset + frames_[endFrame - 1].length;
        data.insert(data.end(), data_.begin() + long(from), data_.begin() + long(to));
    }
    return std::make_shared<FSSoundStreamBlock>(std::move(data));
}

}  // namespace transform
