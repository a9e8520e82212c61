#pragma once
// Small hostile files for the tests of everything that reads pictures,
// sounds and videos from outside: headers that declare impossible sizes or
// kinds, each a few dozen bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace hostile
{

using Bytes = std::vector<std::uint8_t>;

inline void PutLe(Bytes& b, std::size_t at, std::uint64_t value, int n)
{
    for (int i = 0; i < n; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline void PutBe(Bytes& b, std::size_t at, std::uint64_t value, int n)
{
    for (int i = 0; i < n; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * (n - 1 - i)));
}

// A 70-byte BMP with a 40-byte info header and the given fields.
inline Bytes Bmp(std::int64_t width, std::int64_t height, int bits = 24, int compression = 0, int colours = 0)
{
    Bytes b(70, 0);
    b[0] = 'B';
    b[1] = 'M';
    PutLe(b, 2, b.size(), 4);
    PutLe(b, 10, 54, 4);
    PutLe(b, 14, 40, 4);
    PutLe(b, 18, static_cast<std::uint64_t>(width), 4);
    PutLe(b, 22, static_cast<std::uint64_t>(height), 4);
    PutLe(b, 26, 1, 2);
    PutLe(b, 28, static_cast<std::uint64_t>(bits), 2);
    PutLe(b, 30, static_cast<std::uint64_t>(compression), 4);
    PutLe(b, 46, static_cast<std::uint64_t>(colours), 4);
    return b;
}

// A PNG signature and header chunk, then nothing.
inline Bytes Png(std::uint32_t width, std::uint32_t height, int depth = 8, int colour = 2)
{
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    b.resize(33, 0);
    PutBe(b, 8, 13, 4);
    b[12] = 'I';
    b[13] = 'H';
    b[14] = 'D';
    b[15] = 'R';
    PutBe(b, 16, width, 4);
    PutBe(b, 20, height, 4);
    b[24] = static_cast<std::uint8_t>(depth);
    b[25] = static_cast<std::uint8_t>(colour);
    return b;
}

// A JPEG start and a baseline frame header of the size, then the end.
inline Bytes Jpeg(std::uint16_t width, std::uint16_t height)
{
    Bytes b = {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 0, 0, 0, 1, 1, 0x11, 0, 0xFF, 0xD9};
    PutBe(b, 7, height, 2);
    PutBe(b, 9, width, 2);
    return b;
}

inline Bytes Gif(std::uint16_t width, std::uint16_t height)
{
    Bytes b = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, ';'};
    PutLe(b, 6, width, 2);
    PutLe(b, 8, height, 2);
    return b;
}

inline Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// An FLV header of version 1 with its first back-pointer and no tag.
inline Bytes FlvWithoutTags()
{
    return {'F', 'L', 'V', 1, 5, 0, 0, 0, 9, 0, 0, 0, 0};
}

// An FLV file of one video tag with the given data (codec byte first) at the
// given time.
inline Bytes FlvWithVideoTag(const Bytes& data, std::uint32_t timestamp)
{
    Bytes b = FlvWithoutTags();
    const std::size_t at = b.size();
    b.resize(at + 11);
    b[at] = 9;
    PutBe(b, at + 1, data.size(), 3);
    PutBe(b, at + 4, timestamp, 3);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

}  // namespace hostile
