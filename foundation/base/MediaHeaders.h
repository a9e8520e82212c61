// The first bytes of sound and video files from outside: a file is read
// whole only once its header says it is what its name says.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zowx
{

enum class EMediaKind
{
    kMp3,
    kWav,
    kFlv
};

// How much of a file's start the check reads.
constexpr std::size_t kMediaHeadBytes = std::size_t{64} << 10;

// True when the bytes (a file's first bytes, up to kMediaHeadBytes) start a
// file of the kind: an MP3 frame header (after an ID3 tag when there is one),
// a RIFF WAVE header, or an FLV header of version 1. Whether the rest holds a
// sound or a video is for the reader of the whole file to say.
bool IsMediaHeader(EMediaKind kind, const std::uint8_t* bytes, std::size_t count);

}  // namespace zowx
