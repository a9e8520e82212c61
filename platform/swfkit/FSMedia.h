// Sound and video tags.
#pragma once

#include "platform/swfkit/FSMovieObject.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace transform {

// Sound formats of the SWF sound tags.
enum FSSoundFormat : int {
    kSoundNative = 0,       // uncompressed, platform byte order
    kSoundADPCM = 1,
    kSoundMP3 = 2,
    kSoundPCM = 3,          // uncompressed, little-endian
};

// Rates are given in Hz and must be one of 5512, 11025, 22050 or 44100; sizes
// in bits (8 or 16); channels 1 or 2.
class FSDefineSound : public FSMovieObject {
public:
    // Nothing is checked here: the numbers are stored as given, so a rate that SWF lacks is held
    // without complaint until the tag is encoded. Pass the data with std::move to spare a copy of
    // the samples.
    FSDefineSound(int identifier, int format, int rate, int channels, int sampleSize,
                  int64_t sampleCount, std::vector<uint8_t> data)
        : identifier_(identifier), format_(format), rate_(rate), channels_(channels),
          sampleSize_(sampleSize), sampleCount_(sampleCount), data_(std::move(data)) {}

    int identifier() const { return identifier_; }
    int format() const { return format_; }
    int rate() const { return rate_; }
    int channels() const { return channels_; }
    int sampleSize() const { return sampleSize_; }
    int64_t sampleCount() const { return sampleCount_; }
    // The reference points into the tag and lasts no longer than the tag does.
    const std::vector<uint8_t>& data() const { return data_; }

    int type() const override { return kDefineSoundTag; }
    bool isDefinition() const override { return true; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    // Kept in plain units (Hz, bits, channel count), not as the packed codes of the tag, so the
    // accessors give back what the constructor got.
    int identifier_, format_, rate_, channels_, sampleSize_;
    // 64 bits wide, though the count in a DefineSound tag has 32, so a count too large for the
    // file can be held here without wrapping.
    int64_t sampleCount_;
    std::vector<uint8_t> data_;
};

// SOUNDINFO of StartSound; points count samples at 44.1 kHz.
struct FSSoundInfo {
    // Asks the player to stop the sound instead of starting it.
    bool syncStop = false;
    // Asks the player not to start the sound again while it is already playing.
    bool syncNoMultiple = false;
    // Empty means that no in point is given, which is not the same as a point of 0. Since points
    // count at 44.1 kHz whatever the sound's own rate, one second into a 22050 Hz sound is 44100,
    // not 22050.
    std::optional<uint32_t> inPoint;
    std::optional<uint32_t> outPoint;
};

// Refers to a sound by its identifier and holds no samples. It keeps the base answer of false for
// isDefinition, so inside a sprite it stays on the sprite's timeline while the FSDefineSound moves
// up.
class FSStartSound : public FSMovieObject {
public:
    // The info is copied, so one FSSoundInfo can be changed and used again for the next tag.
    FSStartSound(int identifier, const FSSoundInfo& info) : identifier_(identifier), info_(info) {}
    int identifier() const { return identifier_; }
    const FSSoundInfo& info() const { return info_; }
    int type() const override { return kStartSoundTag; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    int identifier_;
    FSSoundInfo info_;
};

// Announces a stream whose samples follow in FSSoundStreamBlock tags. It carries two sets of
// values: the playback ones are a wish to the player, the stream ones describe the blocks
// themselves, so these must agree with the data.
class FSSoundStreamHead : public FSMovieObject {
public:
    // The arguments are all int, so the compiler will not notice two of them swapped: rate,
    // channels and size for playback, then the format, then the same three for the stream.
    // samplesPerBlock is the count for one movie frame: 44100 Hz at 12 frames a second gives 3675.
    FSSoundStreamHead(int playbackRate, int playbackChannels, int playbackSampleSize, int format,
                      int streamRate, int streamChannels, int streamSampleSize, int samplesPerBlock,
                      int latencySeek = 0)
        : playbackRate_(playbackRate), playbackChannels_(playbackChannels),
          playbackSize_(playbackSampleSize), format_(format), streamRate_(streamRate),
          streamChannels_(streamChannels), streamSize_(streamSampleSize),
          samplesPerBlock_(samplesPerBlock), latency_(latencySeek) {}

    int playbackRate() const { return playbackRate_; }
    int playbackChannels() const { return playbackChannels_; }
    int playbackSampleSize() const { return playbackSize_; }
    int format() const { return format_; }
    int streamRate() const { return streamRate_; }
    int streamChannels() const { return streamChannels_; }
    int streamSampleSize() const { return streamSize_; }
    int samplesPerBlock() const { return samplesPerBlock_; }
    int latencySeek() const { return latency_; }  // written for MP3 streams only

    int type() const override { return kSoundStreamHeadTag; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    int playbackRate_, playbackChannels_, playbackSize_, format_;
    int streamRate_, streamChannels_, streamSize_, samplesPerBlock_, latency_;
};

// One frame's block of streaming sound, written as given.
class FSSoundStreamBlock : public FSMovieObject {
public:
    explicit FSSoundStreamBlock(std::vector<uint8_t> data) : data_(std::move(data)) {}
    // Copies the range, so the caller may reuse its buffer at once; a size of 0 gives an empty
    // block.
    FSSoundStreamBlock(const uint8_t* data, size_t size) : data_(data, data + size) {}
    const std::vector<uint8_t>& data() const { return data_; }
    int type() const override { return kSoundStreamBlockTag; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    std::vector<uint8_t> data_;
};

// Defines the video as a character; the pictures come in separate FSVideoFrame tags that name it
// by the same identifier.
class FSDefineVideoStream : public FSMovieObject {
public:
    // Width and height are in pixels, unlike the twips of shape coordinates. The values are stored
    // unchecked.
    FSDefineVideoStream(int identifier, int frameCount, int width, int height, int deblocking,
                        bool smoothing, int codec)
        : identifier_(identifier), frames_(frameCount), width_(width), height_(height),
          deblocking_(deblocking), smoothing_(smoothing), codec_(codec) {}
    int identifier() const { return identifier_; }
    int frameCount() const { return frames_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int deblocking() const { return deblocking_; }
    bool smoothing() const { return smoothing_; }
    int codec() const { return codec_; }
    int type() const override { return kDefineVideoStreamTag; }
    bool isDefinition() const override { return true; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    int identifier_, frames_, width_, height_, deblocking_;
    bool smoothing_;
    int codec_;
};

// One picture of a video stream. It is no definition, so within a sprite it stays on the timeline,
// while its FSDefineVideoStream is handed up.
class FSVideoFrame : public FSMovieObject {
public:
    // The identifier is that of the video stream, not a new one for the frame; frame numbers in
    // SWF count from 0.
    FSVideoFrame(int identifier, int frameNumber, std::vector<uint8_t> data)
        : identifier_(identifier), frame_(frameNumber), data_(std::move(data)) {}
    int identifier() const { return identifier_; }
    int frameNumber() const { return frame_; }
    const std::vector<uint8_t>& data() const { return data_; }
    int type() const override { return kVideoFrameTag; }
    void encodeBody(FSCoder& out, int version) const override;

private:
    int identifier_, frame_;
    std::vector<uint8_t> data_;
};

// The two-bit rate code of a sound rate in Hz, or -1 when SWF has none for it.
int soundRateCode(int rate);

}  // namespace transform
