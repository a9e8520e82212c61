/*
 * Turns PCM samples into a bit stream of ADPCM packets appended to the caller's buffer. Encode
 * widens 8-bit input to 16 bits and hands it on; EncodeSamples decides for each frame whether it
 * opens a packet, stored raw by StartPacket, or becomes one code per channel in EncodeSample. Both
 * write through WriteBits, which keeps up to 32 bits in the accumulator between calls. One encoder
 * therefore serves one sound: call Encode as often as needed with the same buffer, then Finish
 * once.
 */
#include "swfexport/objects/SAdpcmEncoder.h"

#include <algorithm>
#include <cstdlib>

namespace
{
    // Must stay in ascending order, because StartPacket searches it upwards for the first step
    // that covers a distance.
    const int kStepTable[89] = {
        7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
        31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
        130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
        544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
        2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
        9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767,
    };
    const int kMaxStepIndex = 88;
    // The packet header holds the index in 6 bits.
    const int kMaxHeaderIndex = 63;
    const int kHeaderIndexBits = 6;
    const int kSampleBits = 16;
    const int kCodeSizeBits = 2;
    const int kMinBits = 2;
    const int kMaxBits = 5;

    // Indexed by the code without its sign bit, so each table has 2^(bits-1) entries. Small codes
    // lower the step index and large ones raise it.
    const int kAdjust2[] = {-1, 2};
    const int kAdjust3[] = {-1, -1, 2, 4};
    const int kAdjust4[] = {-1, -1, -1, -1, 2, 4, 6, 8};
    const int kAdjust5[] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};
    const int* const kAdjustTables[] = {kAdjust2, kAdjust3, kAdjust4, kAdjust5};

    // 8-bit input is widened in chunks of this many bytes.
    const int kWideningChunk = 4096;
    const int kFormatStereoBit = 1;
    const int kFormatSixteenBitBit = 2;

    int Clamp(int value, int lo, int hi)
    {
        return std::min(std::max(value, lo), hi);
    }
}

// Format word 3 gives 16-bit stereo, 0 gives 8-bit mono. Clamping the code size to 2 to 5 keeps it
// inside kAdjustTables and the 2-bit size field.
SAdpcmEncoder::SAdpcmEncoder(int formatWord, int bits)
    : stereo((formatWord & kFormatStereoBit) != 0),
      eightBit((formatWord & kFormatSixteenBitBit) == 0),
      bitsPerCode(Clamp(bits, kMinBits, kMaxBits))
{
}

void SAdpcmEncoder::Encode(const void* samples, int frames, std::vector<uint8_t>& buffer)
{
    if (frames <= 0)
        return;
    // Room for the codes and the packet headers, so the buffer grows once.
    const size_t need = buffer.size() + (size_t(frames) * size_t(Channels()) * size_t(bitsPerCode + 1) + 64) / 8;
    // Doubling the capacity keeps many short calls from reallocating each time.
    if (buffer.capacity() < need)
        buffer.reserve(std::max(need, 2 * buffer.capacity()));
    if (!eightBit)
    {
        EncodeSamples(static_cast<const int16_t*>(samples), frames, buffer);
        return;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(samples);
    const int total = frames * Channels();
    std::vector<int16_t> wide;
    // The chunk length is even, so a stereo frame is never split between two chunks.
    for (int start = 0; start < total; start += kWideningChunk)
    {
        const int count = std::min(kWideningChunk, total - start);
        wide.resize(static_cast<size_t>(count));
        // Centres the unsigned range on zero: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        for (int i = 0; i < count; ++i)
            wide[static_cast<size_t>(i)] = static_cast<int16_t>((bytes[start + i] - 128) * 256);
        EncodeSamples(wide.data(), count / Channels(), buffer);
    }
}

void SAdpcmEncoder::EncodeSamples(const int16_t* samples, int frames, std::vector<uint8_t>& buffer)
{
    const int channels = Channels();
    // The code size opens the stream once. The pending test matters because a first call with a
    // single frame leaves samplesEncoded at 0.
    if (samplesEncoded == 0 && !m_packetPending)
        WriteBits(static_cast<uint32_t>(bitsPerCode - kCodeSizeBits), kCodeSizeBits, buffer);
    for (int k = 0; k < frames; ++k)
    {
        const int16_t* frame = samples + k * channels;
        // Starting the waiting packet counts its frame, so the current frame goes on below as
        // ordinary codes.
        if (m_packetPending)
        {
            StartPacket(m_pending, frame, buffer);
            m_packetPending = false;
        }
        if (samplesEncoded % kPacketFrames == 0)
        {
            if (k + 1 < frames)
            {
                StartPacket(frame, frame + channels, buffer);
                continue;
            }
            std::copy(frame, frame + channels, m_pending);
            m_packetPending = true;
            continue;
        }
        for (int c = 0; c < channels; ++c)
            EncodeSample(c, frame[c], buffer);
        ++samplesEncoded;
    }
}

void SAdpcmEncoder::StartPacket(const int16_t* frame, const int16_t* next, std::vector<uint8_t>& buffer)
{
    for (int c = 0; c < Channels(); ++c)
    {
        const int s = frame[c];
        const int distance = next ? std::abs(int(next[c]) - s) : 0;
        int index = 0;
        // Picks the first step not below the distance: 100 gives index 28, step 107. Distances
        // above 3024 stop at index 63.
        while (index < kMaxHeaderIndex && kStepTable[index] < distance)
            ++index;
        predicted[c] = s;
        stepIndex[c] = index;
        WriteBits(static_cast<uint16_t>(s), kSampleBits, buffer);
        WriteBits(static_cast<uint32_t>(index), kHeaderIndexBits, buffer);
    }
    ++samplesEncoded;
}

void SAdpcmEncoder::EncodeSample(int channel, int sample, std::vector<uint8_t>& buffer)
{
    int diff = sample - predicted[channel];
    int sign = 0;
    if (diff < 0)
    {
        sign = 1 << (bitsPerCode - 1);
        diff = -diff;
    }
    int step = kStepTable[stepIndex[channel]];
    int mask = 1 << (bitsPerCode - 2);
    int code = 0;
    int delta = 0;
    // Successive approximation, highest bit first. With 4-bit codes, step 107 and diff 100: 107 is
    // skipped, 53 and 26 are taken, so code is 3 and delta 79; the half step added afterwards
    // makes it 92.
    for (;;)
    {
        // Without branches: the comparison follows the signal, which no
        // predictor guesses well.
        const int take = -static_cast<int>(diff >= step);
        code |= mask & take;
        delta += step & take;
        diff -= step & take;
        if (mask == 1)
            break;
        mask >>= 1;
        step >>= 1;
    }
    delta += step >> 1;
    predicted[channel] = Clamp(sign ? predicted[channel] - delta : predicted[channel] + delta, -32768, 32767);
    // Uses the step index before this update for the code just made; the new one applies to the
    // channel's next sample.
    stepIndex[channel] = Clamp(stepIndex[channel] + kAdjustTables[bitsPerCode - kMinBits][code], 0, kMaxStepIndex);
    WriteBits(static_cast<uint32_t>(code | sign), bitsPerCode, buffer);
}

void SAdpcmEncoder::WriteBits(uint32_t value, int count, std::vector<uint8_t>& buffer)
{
    // After a flush at most 7 bits remain, so the widest field written here, 16 bits, fits.
    if (bitsHeld + count > 32)
        FlushBytes(buffer);
    const uint32_t mask = count >= 32 ? 0xFFFFFFFFu : ((1u << count) - 1u);
    accumulator = (count >= 32 ? 0u : accumulator << count) | (value & mask);
    bitsHeld += count;
}

void SAdpcmEncoder::FlushBytes(std::vector<uint8_t>& buffer)
{
    // Bits already written stay in the accumulator above bitsHeld; the cast to a byte drops them.
    while (bitsHeld >= 8)
    {
        buffer.push_back(static_cast<uint8_t>(accumulator >> (bitsHeld - 8)));
        bitsHeld -= 8;
    }
}

void SAdpcmEncoder::Finish(std::vector<uint8_t>& buffer)
{
    // With no following frame the distance counts as 0, so this last packet opens with step index
    // 0.
    if (m_packetPending)
    {
        StartPacket(m_pending, nullptr, buffer);
        m_packetPending = false;
    }
    FlushBytes(buffer);
    if (bitsHeld > 0)
    {
        WriteBits(0, 8 - bitsHeld, buffer);
        FlushBytes(buffer);
    }
}
