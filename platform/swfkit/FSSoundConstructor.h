// Sound from the bytes of a WAV file (RIFF PCM, 8 or 16 bit, mono or stereo)
// or an MP3 file (MPEG-1, 2 or 2.5 layer III; ID3v2 tags skipped, a Xing or
// Info frame recognised and left out): its length and rate, and the SWF tags
// that carry it as an event sound or as a stream.
//
// SWF plays sounds at 5512, 11025, 22050 and 44100 Hz only. A WAV file at
// another rate is resampled (linear interpolation) to the nearest of those not
// below it (44100 Hz for faster ones); an MP3 file at another rate is refused,
// since it cannot be resampled without decoding it.
#pragma once

#include "platform/swfkit/FSMedia.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace transform {

class FSSoundConstructor {
public:
    // Throws FSException with a message for the user when the bytes are not a
    // sound the kit can use (not WAV or MP3, unsupported kind, truncated).
    FSSoundConstructor(const uint8_t* bytes, size_t size);
    explicit FSSoundConstructor(const std::vector<uint8_t>& bytes)
        : FSSoundConstructor(bytes.data(), bytes.size()) {}

    int format() const { return format_; }              // kSoundPCM or kSoundMP3
    int sampleRate() const { return rate_; }             // as written to the movie
    int sourceRate() const { return sourceRate_; }       // as stored in the file
    int channelCount() const { return channels_; }
    int sampleSize() const { return sampleSize_; }       // bits per sample
    int64_t sampleCount() const { return samples_; }     // per channel, at sampleRate()
    double duration() const { return duration_; }        // seconds
    int samplesPerFrame() const { return samplesPerFrame_; }  // MP3 only, else 0
    size_t frameCount() const { return frames_.size(); }      // MP3 only

    std::shared_ptr<FSDefineSound> defineSound(int identifier) const;

    // Streaming (MP3 only): the head, and block `number` counting from 0, each
    // block holding the frames that start within its share of samples.
    std::shared_ptr<FSSoundStreamHead> streamHeader(int samplesPerBlock) const;
    int streamBlockCount(int samplesPerBlock) const;
    // Null past the last block.
    std::shared_ptr<FSSoundStreamBlock> streamBlock(int number, int samplesPerBlock) const;

private:
    void readWav(const uint8_t* bytes, size_t size);
    void readMp3(const uint8_t* bytes, size_t size);
    void checkStreamable(int samplesPerBlock) const;

    struct Frame {
        size_t offset, length;
    };

    int format_ = kSoundPCM;
    int rate_ = 0, sourceRate_ = 0, channels_ = 0, sampleSize_ = 16;
    int64_t samples_ = 0;
    double duration_ = 0;
    int samplesPerFrame_ = 0;
    std::vector<uint8_t> data_;  // PCM samples, or the MP3 frames end to end
    std::vector<Frame> frames_;  // MP3 frames within data_
};

}  // namespace transform
