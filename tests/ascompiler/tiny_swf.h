// The tiny movie of the player test, written with the SWF kit:
// SetBackgroundColor, an optional named empty clip, DoAction per frame,
// ShowFrame and End; so the kit's own output is what the player runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct STinyMovie
{
    int version = 8;
    int width = 200, height = 100;   // pixels
    // Frames in order; each holds the action blocks of one DoAction (the
    // blocks are joined end to end, and the end flag is added).
    std::vector<std::vector<std::vector<uint8_t>>> frames;
    // When not empty, frame 1 places an empty clip with this instance name.
    std::string clipName;
};

std::vector<uint8_t> BuildTinySwf(const STinyMovie& movie);
