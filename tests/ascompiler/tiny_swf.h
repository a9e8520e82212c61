// A minimal SWF writer for the player test: header, SetBackgroundColor,
// an optional named empty clip, DoAction per frame, ShowFrame and End.
// Enough to run compiled scripts; the SWF kit can take its place later.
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
