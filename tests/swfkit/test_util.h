// Helpers shared by the kit's tests.
#pragma once

#include "platform/swfkit/swfkit.h"
#include "tests/swfkit/swf_reader.h"

#include <string>
#include <vector>

namespace swftest {

inline std::string hex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            s += ' ';
        s += digits[bytes[i] >> 4];
        s += digits[bytes[i] & 15];
    }
    return s;
}

// The tag as one movie of the given version holds it, read back.
inline swfread::Tag roundTrip(const transform::FSMovieObject& tag, int version = 9) {
    const std::vector<uint8_t> bytes = transform::encodeTag(tag, version);
    std::vector<uint8_t> withEnd = bytes;
    withEnd.push_back(0);
    withEnd.push_back(0);
    swfread::Bits all(withEnd);
    std::vector<swfread::Tag> tags = swfread::readTags(all);
    if (tags.size() != 1 || all.remaining() != 0)
        throw swfread::ReadError("not exactly one tag");
    return tags[0];
}

// A unique folder under the system temp folder, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::vector<std::string> list() const;

private:
    std::string path_;
};

std::vector<uint8_t> readFile(const std::string& path);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
// Runs a shell command, returns its exit status and stdout.
int run(const std::string& command, std::string* output = nullptr);

}  // namespace swftest
