/*
 * Encodes export objects and parses them again, so that tests check written bytes: single tags go
 * through a round trip each, while a whole movie passes through a temporary file that is read
 * before its directory object ends.
 */
#include "export_util.h"

#include "tests/swfkit/test_util.h"

namespace exporttest {

std::vector<swfread::Tag> ReadTags(const SwfTagList& tags, int version)
{
    std::vector<swfread::Tag> out;
    for (const transform::FSMovieObjectPtr& tag : tags)
        out.push_back(swftest::roundTrip(*tag, version));
    return out;
}

std::vector<uint8_t> WriteBytes(zoSwfMovie& movie)
{
    swftest::TempDir dir;
    const std::string path = dir.file("movie.swf");
    movie.WriteToFile(wxString::FromUTF8(path));
    return swftest::readFile(path);
}

swfread::Movie WriteAndRead(zoSwfMovie& movie)
{
    return swfread::readMovie(WriteBytes(movie));
}

}  // namespace exporttest
