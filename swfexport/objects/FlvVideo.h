// Reading FLV files: the video frames (where their data lies, their time
// stamps), the codec, the picture size and frame rate, and the MP3 audio.
// FLV files come from other people: every length is checked against the bytes
// there are, and a tag that does not fit ends the reading.
#pragma once

#include "platform/swfkit/FSBitReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// FLV tag types and video codecs.
namespace NFlv
{
    enum : int
    {
        kAudioTag = 8,
        kVideoTag = 9,
        kScriptTag = 18,
    };
    enum : int
    {
        kCodecH263 = 2,
        kCodecScreen = 3,
        kCodecVp6 = 4,
        kCodecVp6Alpha = 5,
        kCodecScreen2 = 6,
    };
    // The audio format of an FLV audio tag that the movie can carry.
    const int kAudioMp3 = 2;
}

// One video tag: where its data lies after the codec byte, and its time.
struct SFlvFrame
{
    size_t bitPosition = 0;
    size_t byteSize = 0;
    int skipBytes = 0;
    uint32_t timestamp = 0;
};

struct flvVideoInfo
{
    int frameCount = 0;
    int width = 0;
    int height = 0;
    int codecId = 0;
    float frameRate = 0.0f;
    bool hasAudio = false;
    // The format of audio tags that were left out (not MP3), or -1.
    int skippedAudioFormat = -1;
    bool h263Seen = false;
    bool screenSeen = false;
    bool screen2Seen = false;
    bool vp6Seen = false;
    bool vp6AlphaSeen = false;
    bool hasScriptData = false;
    // The first video tag is of a codec the movie carries, its codec header
    // fits in the tag and gives a picture size, and picture data follows.
    bool firstFrameReadable = false;
    std::vector<std::shared_ptr<SFlvFrame>> frames;

    // The record of frame `index`, growing the list with empty records up to it.
    std::shared_ptr<SFlvFrame> GetFrame(int index);
    bool AnyCodecSeen() const { return h263Seen || screenSeen || screen2Seen || vp6Seen || vp6AlphaSeen; }
};

// Whether SWF video streams carry the codec (H.263, screen video, VP6).
bool IsSwfVideoCodec(int codec);

struct SFlvTagHeader
{
    int tagType = 0;
    uint32_t dataSize = 0;
    uint32_t timestamp = 0;
    size_t bitPosition = 0;  // of the tag's data
};

// Reads PreviousTagSize and the next tag header; false at the end of the data
// or when the header is cut short.
bool ReadFlvTagHeader(transform::FSBitReader& reader, SFlvTagHeader& header);

// The width, height and frame rate of an onMetaData script object (AMF0).
struct flvDataInfo
{
    int width = 0;
    int height = 0;
    float frameRate = 0.0f;
    transform::FSBitReader* reader = nullptr;

    // Reads the script tag's data at the reader's position; true when all three
    // values were found. Never reads past the tag.
    bool ReadMetaData(size_t dataSize);
    // Skips one value of the given type marker; false when it does not fit.
    bool ReadValue(int marker, int depth);
    bool ReadObject(int depth);
    bool ReadString(std::string& text);
    bool ReadLongString(std::string& text);
};

// Reads an FLV file; the audio of MP3 audio tags is appended to the sink when
// one is given. False when the bytes are not an FLV file.
bool ParseFlvVideo(flvVideoInfo& info, const uint8_t* bytes, size_t length, std::vector<uint8_t>* audioSink);
