#pragma once
// What sound and video items learn from their stored bytes: how long a sound
// plays and what a video's header says. The bytes come from documents and
// are untrusted; a reader answers "nothing" for anything it cannot read and
// never reads outside the bytes it is given.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

struct SZoVideoInfo
{
    int frameCount = 0;
    double frameRate = 0.0;
    int width = 0;
    int height = 0;
};

class IZoMediaInfoReader
{
public:
    virtual ~IZoMediaInfoReader() = default;
    // Seconds of the WAV or MP3 sound in the bytes; 0 when they hold none.
    virtual double GetSoundDuration(const std::uint8_t* bytes, std::size_t count) const = 0;
    // The header of the FLV video in the bytes; nothing when it cannot be read.
    virtual std::optional<SZoVideoInfo> ReadVideoInfo(const std::uint8_t* bytes, std::size_t count) const = 0;
};

// The reader the items use: sound lengths from the SWF kit's sound reader;
// video headers are not read yet (there is no FLV reader), so every video
// answers nothing.
const IZoMediaInfoReader& GetMediaInfoReader();
// Puts another reader in place (tests); an empty pointer brings the built-in
// one back.
void SetMediaInfoReader(std::shared_ptr<const IZoMediaInfoReader> reader);
