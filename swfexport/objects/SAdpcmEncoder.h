// Encoder of SWF ADPCM sound data: packets of 4096 sample frames, each opening
// with the raw sample and step index of every channel, followed by 2- to 5-bit
// codes. The predictions follow the decoder's own arithmetic, so a player
// reconstructs exactly the samples the encoder predicted.
#pragma once

#include <cstdint>
#include <vector>

struct SAdpcmEncoder
{
    // The sound format word: bit 0 set for stereo, bit 1 set for 16-bit input
    // (the SoundType and SoundSize bits of the SWF sound format).
    SAdpcmEncoder(int formatWord, int bitsPerCode);

    // Appends the codes of `frames` sample frames to the buffer: interleaved
    // 16-bit samples, or unsigned 8-bit ones when the format word says so.
    void Encode(const void* samples, int frames, std::vector<uint8_t>& buffer);
    // Writes out what is still held, filling the last byte with zero bits.
    void Finish(std::vector<uint8_t>& buffer);

    // Sample frames per packet.
    static const int kPacketFrames = 4096;

    bool stereo;
    bool eightBit;
    int bitsPerCode;
    int samplesEncoded = 0;
    int predicted[2] = {0, 0};
    int stepIndex[2] = {0, 0};
    uint32_t accumulator = 0;
    int bitsHeld = 0;

private:
    void EncodeSamples(const int16_t* samples, int frames, std::vector<uint8_t>& buffer);
    void StartPacket(const int16_t* frame, const int16_t* next, std::vector<uint8_t>& buffer);
    void EncodeSample(int channel, int sample, std::vector<uint8_t>& buffer);
    void WriteBits(uint32_t value, int count, std::vector<uint8_t>& buffer);
    void FlushBytes(std::vector<uint8_t>& buffer);
    int Channels() const { return stereo ? 2 : 1; }

    // A packet's first frame waits for the frame after it, whose distance sets
    // the packet's step index, so the bytes do not depend on how the samples
    // are split between calls.
    bool m_packetPending = false;
    int16_t m_pending[2] = {0, 0};
};
