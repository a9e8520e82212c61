#include "platform/swfkit/FSMovieObject.h"

#include "platform/swfkit/FSCoder.h"
#include "platform/swfkit/FSException.h"

#include <algorithm>
#include <string>

namespace transform {

namespace {

// Bodies shorter than this have their length in the short header.
const size_t kLongBody = 63;
const size_t kShortHeaderBytes = 2;
const size_t kLongHeaderBytes = 6;
// The scratch buffer of encoded tags keeps its room up to this size.
const size_t kScratchRoomKept = size_t(1) << 20;

}  // namespace

void encodeTag(FSCoder& out, const FSMovieObject& tag, int version) {
    if (tag.encodeWithHeader(out, version))
        return;
    // The body is written in place behind a short header, which is filled in
    // afterwards; a long body gets its length field inserted behind it. This
    // spares a buffer of its own for every tag.
    out.align();
    const size_t header = out.size();
    const uint8_t placeholder[kShortHeaderBytes] = {0, 0};
    out.writeBytes(placeholder, kShortHeaderBytes);
    tag.encodeBody(out, version);
    out.align();
    const size_t length = out.size() - header - kShortHeaderBytes;
    const int64_t code = int64_t(tag.type()) << 6;
    if (length < kLongBody) {
        out.patchU16(header, code | int64_t(length), "Tag header");
    } else {
        out.patchU16(header, code | 0x3F, "Tag header");
        out.insertU32(header + kShortHeaderBytes, int64_t(length), "Tag length");
    }
}

FSEncodedTag::FSEncodedTag(int type, bool definition, int version, const uint8_t* body, size_t size)
    : type_(type), definition_(definition), version_(version), size_(size) {
    if (size <= kInlineBytes)
        std::copy(body, body + size, inline_);
    else
        large_.assign(body, body + size);
}

std::shared_ptr<FSEncodedTag> FSEncodedTag::from(const FSMovieObject& tag, int version) {
    // One scratch buffer per thread, so that each tag keeps exactly its bytes.
    thread_local FSCoder scratch;
    scratch.clear();
    tag.encodeBody(scratch, version);
    const std::vector<uint8_t>& bytes = scratch.bytes();
    auto encoded = std::make_shared<FSEncodedTag>(tag.type(), tag.isDefinition(), version, bytes.data(), bytes.size());
    if (scratch.capacity() > kScratchRoomKept)
        scratch = FSCoder();
    return encoded;
}

void FSEncodedTag::checkVersion(int version) const {
    if (version != version_)
        throw FSException("A tag encoded for SWF " + std::to_string(version_) + " cannot be written as SWF " +
                          std::to_string(version));
}

void FSEncodedTag::encodeBody(FSCoder& out, int version) const {
    checkVersion(version);
    out.writeBytes(bodyData(), size_);
}

bool FSEncodedTag::encodeWithHeader(FSCoder& out, int version) const {
    checkVersion(version);
    const int64_t code = int64_t(type_) << 6;
    if (size_ < kLongBody) {
        out.writeU16(code | int64_t(size_), "Tag header");
    } else {
        out.writeU16(code | 0x3F, "Tag header");
        out.writeU32(int64_t(size_), "Tag length");
    }
    out.writeBytes(bodyData(), size_);
    return true;
}

size_t FSEncodedTag::encodedSizeHint() const {
    return (size_ < kLongBody ? kShortHeaderBytes : kLongHeaderBytes) + size_;
}

std::vector<uint8_t> encodeTag(const FSMovieObject& tag, int version) {
    FSCoder out;
    encodeTag(out, tag, version);
    return out.take();
}

}  // namespace transform
