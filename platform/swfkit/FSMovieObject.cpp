#include "platform/swfkit/FSMovieObject.h"

#include "platform/swfkit/FSCoder.h"

namespace transform {

void encodeTag(FSCoder& out, const FSMovieObject& tag, int version) {
    FSCoder body;
    tag.encodeBody(body, version);
    const std::vector<uint8_t>& bytes = body.bytes();
    const int64_t code = int64_t(tag.type()) << 6;
    if (bytes.size() < 63) {
        out.writeU16(code | int64_t(bytes.size()), "Tag header");
    } else {
        out.writeU16(code | 0x3F, "Tag header");
        out.writeU32(int64_t(bytes.size()), "Tag length");
    }
    out.writeBytes(bytes);
}

std::vector<uint8_t> encodeTag(const FSMovieObject& tag, int version) {
    FSCoder out;
    encodeTag(out, tag, version);
    return out.take();
}

}  // namespace transform
