// Checks every published movie must pass, whatever it holds: lengths, frame
// counts, characters defined once and before use, display-list depths used
// in order, and action blocks closed by their end flag.
#pragma once

#include "tests/swfkit/swf_reader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace publishtest {

struct SMovieCheck
{
    std::vector<std::string> faults;
    // Every DoAction's bytes, for the outside action parser.
    std::vector<std::vector<uint8_t>> actionBlocks;
    std::vector<std::string> labels;
};

// The movie's faults (none when it is sound) and what the outside tools check.
SMovieCheck CheckMovie(const swfread::Movie& movie);

// Tag codes of a tag list in order (sprites not opened).
std::vector<int> TagCodes(const std::vector<swfread::Tag>& tags);
// The tags of frame n (ShowFrame not included).
std::vector<swfread::Tag> FrameTags(const std::vector<swfread::Tag>& tags, int n);
// The character identifier a definition tag starts with, or -1.
int DefinedId(const swfread::Tag& tag);

}  // namespace publishtest
