// Any bytes given to the sound and video header checks and the picture
// header reader: each returns without reading outside the bytes (ASan
// watches), and a header the picture reader accepts has sides of at least 1.
#include "foundation/base/MediaHeaders.h"
#include "foundation/base/PictureFiles.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (zowx::EMediaKind kind : {zowx::EMediaKind::kMp3, zowx::EMediaKind::kWav, zowx::EMediaKind::kFlv})
        (void)zowx::IsMediaHeader(kind, data, size);
    if (const auto header = zowx::ReadPictureHeader(data, size))
        if (header->width < 1 || header->height < 1)
            std::abort();
    return 0;
}
