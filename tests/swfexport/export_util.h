// Helpers of the export tests: the tags an export object wrote, read back.
#pragma once

#include "swfexport/objects/zoSwfMovie.h"
#include "tests/swfkit/swf_reader.h"

#include <string>
#include <vector>

namespace exporttest {

// Every tag of the list encoded for the version and read back.
std::vector<swfread::Tag> ReadTags(const SwfTagList& tags, int version);
// The movie written to a temporary file and read back.
swfread::Movie WriteAndRead(zoSwfMovie& movie);
// The file of a movie written to a temporary file.
std::vector<uint8_t> WriteBytes(zoSwfMovie& movie);

}  // namespace exporttest
