// Any bytes given to the FLV reader: it returns, reads nothing outside them
// (ASan watches), and every frame it reports lies inside the bytes.
#include "swfexport/objects/FlvVideo.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    flvVideoInfo info;
    std::vector<uint8_t> audio;
    if (!ParseFlvVideo(info, data, size, &audio))
        return 0;
    if (info.frameCount != static_cast<int>(info.frames.size()))
        std::abort();
    for (const auto& frame : info.frames)
    {
        if (frame->bitPosition / 8 + frame->byteSize > size)
            std::abort();
    }
    if (audio.size() > size)
        std::abort();
    return 0;
}
