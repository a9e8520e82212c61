// Hand-made FLV files for the export tests: tags, AMF0 values and H.263
// picture headers, byte by byte.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace flvtest
{

// Writes FLV files byte by byte.
struct SFlvWriter
{
    // The last four header bytes are the data offset, 9, which is the length of this header.
    std::vector<uint8_t> bytes = {'F', 'L', 'V', 1, 5, 0, 0, 0, 9};

    void Be(uint64_t v, int n)
    {
        // Most significant byte first; bits above the lowest n bytes are dropped.
        for (int i = n - 1; i >= 0; --i)
            bytes.push_back(uint8_t(v >> (8 * i)));
    }
    void Tag(int type, uint32_t timestamp, const std::vector<uint8_t>& data, int64_t declaredSize = -1)
    {
        Be(0, 4);  // PreviousTagSize
        bytes.push_back(uint8_t(type));
        // A declaredSize of 0 or more replaces the true size in the header but not the data, for
        // files that claim too much.
        Be(declaredSize < 0 ? data.size() : uint64_t(declaredSize), 3);
        // Only 24 bits are written, and the zeros below cover the extension byte and the stream
        // id, so a stamp must stay under 2^24 ms.
        Be(timestamp, 3);
        Be(0, 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
};

inline std::vector<uint8_t> AmfString(const std::string& s, bool marker = true)
{
    std::vector<uint8_t> v;
    if (marker)
        v.push_back(2);
    // Property names go without the marker. The length has 16 bits, so s must be shorter than
    // 65536 bytes.
    v.push_back(uint8_t(s.size() >> 8));
    v.push_back(uint8_t(s.size()));
    v.insert(v.end(), s.begin(), s.end());
    return v;
}

inline std::vector<uint8_t> AmfNumber(double d)
{
    std::vector<uint8_t> v = {0};
    uint64_t bits;
    // The bits of the double are copied out and written high byte first, so 1.0 becomes 3F F0 and
    // six zeros.
    std::memcpy(&bits, &d, 8);
    for (int i = 7; i >= 0; --i)
        v.push_back(uint8_t(bits >> (8 * i)));
    return v;
}

inline void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// An H.263 picture header: start code, version, reference, then the size code.
inline std::vector<uint8_t> H263(int sizeCode, int width = 0, int height = 0)
{
    std::vector<uint8_t> bits;  // as 0/1
    const auto put = [&](uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i)
            bits.push_back(uint8_t((v >> i) & 1));
    };
    // Sixteen zeros and a one form the start code. With size code 5 the header has 17 + 5 + 8 + 3
    // = 33 bits, padded to 40, so the result is 6 bytes with the codec byte and holds no picture
    // data.
    put(1, 17);
    put(0, 5);
    put(0, 8);
    put(uint32_t(sizeCode), 3);
    if (sizeCode == 0) {
        put(uint32_t(width), 8);
        put(uint32_t(height), 8);
    }
    if (sizeCode == 1) {
        put(uint32_t(width), 16);
        put(uint32_t(height), 16);
    }
    while (bits.size() % 8)
        bits.push_back(0);
    std::vector<uint8_t> data = {0x12};  // key frame, H.263
    for (size_t i = 0; i < bits.size(); i += 8) {
        uint8_t b = 0;
        for (int k = 0; k < 8; ++k)
            b = uint8_t(b << 1 | bits[i + size_t(k)]);
        data.push_back(b);
    }
    return data;
}

}  // namespace flvtest
