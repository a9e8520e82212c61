// Sound in the movie: event sounds (DefineSound, started by StartSound with
// in and out points) and streaming sound (one SoundStreamHead, then one
// SoundStreamBlock per frame). Nothing is started or streamed for players
// below the fifth generation.
#pragma once

#include "platform/swfkit/FSSoundConstructor.h"
#include "swfexport/objects/zoSwfObject.h"

#include <cstdint>
#include <memory>
#include <vector>

// True when sound is started and streamed for the movie's root player code.
bool PlayerTakesSound(const zoSwfMovie& movie);

class zoSwfSound : public zoSwfObject
{
public:
    // Copies the bytes of a WAV or MP3 file. Bytes the kit cannot read give a
    // sound of no duration that writes nothing (GetError says why).
    zoSwfSound(const uint8_t* bytes, size_t length);

    void Define(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;
    // The same as DefineAndStart.
    void DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;
    void DefineAndStart(SwfTagList& tags, zoSwfMovie& movie, int nesting);

    // Offsets in frames (0: none) and the movie's frame rate, for the in and
    // out points of StartSound.
    void SetOffsets(unsigned startOffset, unsigned endOffset, float frameRate);

    double GetDuration() const;
    const std::shared_ptr<transform::FSSoundConstructor>& GetConstructor() const { return m_constructor; }
    const std::string& GetError() const { return m_error; }

private:
    std::vector<uint8_t> m_bytes;
    std::shared_ptr<transform::FSSoundConstructor> m_constructor;
    std::string m_error;
    unsigned m_startOffset = 0;
    unsigned m_endOffset = 0;
    float m_frameRate = 0.0f;
};

// The head of the movie's ADPCM sound stream (5.5 kHz, 16-bit, mono).
class zoSwfSoundStream : public zoSwfObject
{
public:
    explicit zoSwfSoundStream(int samplesPerBlock) : m_samplesPerBlock(samplesPerBlock) {}

    void Define(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;
    void DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;
    int GetSamplesPerBlock() const { return m_samplesPerBlock; }

private:
    int m_samplesPerBlock;
};

// The silent block of one frame of the movie's stream at a frame rate.
struct SSilentBlock
{
    int format = 0;  // mono, 8-bit input
    int sampleCount = 0;
    std::shared_ptr<uint8_t[]> data;
    int length = 0;
};

// The samples of one frame at 5512.5 Hz: what the stream head declares per block.
int StreamSamplesPerBlock(float frameRate);
// Silence of exactly the declared samples, encoded by a fresh encoder (so the
// block starts with its own code-size field) with 5-bit codes.
std::shared_ptr<SSilentBlock> MakeSilentBlock(float frameRate);

// One frame's block of the stream; every DefineAndPlace writes it again.
class zoSwfSoundStreamBlock : public zoSwfObject
{
public:
    zoSwfSoundStreamBlock(std::shared_ptr<uint8_t[]> data, int length);

    void Define(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;
    void DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;

private:
    std::shared_ptr<uint8_t[]> m_data;
    int m_length;
};
