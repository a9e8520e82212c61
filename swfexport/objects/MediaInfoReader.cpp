#include "swfexport/objects/MediaInfoReader.h"

#include "swfexport/objects/FlvVideo.h"
#include "swfexport/objects/zoSwfSound.h"

#include <new>

double CSwfMediaInfoReader::GetSoundDuration(const std::uint8_t* bytes, std::size_t count) const
{
    if (!bytes || count == 0)
        return 0.0;
    try
    {
        return zoSwfSound(bytes, count).GetDuration();
    }
    catch (const std::bad_alloc&)
    {
        return 0.0;
    }
}

std::optional<SZoVideoInfo> CSwfMediaInfoReader::ReadVideoInfo(const std::uint8_t* bytes, std::size_t count) const
{
    flvVideoInfo flv;
    // Only a video the movie can carry: its first frame readable, and of the
    // codec the export writes (that of the last frame).
    if (!ParseFlvVideo(flv, bytes, count, nullptr) || !flv.firstFrameReadable || !IsSwfVideoCodec(flv.codecId))
        return std::nullopt;
    SZoVideoInfo info;
    info.frameCount = flv.frameCount;
    info.frameRate = flv.frameRate;
    info.width = flv.width;
    info.height = flv.height;
    return info;
}

void InstallSwfMediaInfoReader()
{
    SetMediaInfoReader(std::make_shared<CSwfMediaInfoReader>());
}
