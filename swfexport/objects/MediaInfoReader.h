// What sound and video items learn from their bytes, read with the export's
// own readers: sound lengths through the kit, video headers through the FLV
// reader. The program installs it for the document model at start-up.
#pragma once

#include "model/items/ZoMediaInfo.h"

class CSwfMediaInfoReader : public IZoMediaInfoReader
{
public:
    double GetSoundDuration(const std::uint8_t* bytes, std::size_t count) const override;
    std::optional<SZoVideoInfo> ReadVideoInfo(const std::uint8_t* bytes, std::size_t count) const override;
};

// Puts a CSwfMediaInfoReader in place with SetMediaInfoReader.
void InstallSwfMediaInfoReader();
