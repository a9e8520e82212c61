/*
 * Builds a complete SWF file in memory from the header values and the tag list, and puts it on
 * disk. Encoding reserves room from the tags' size hints, writes the header with an empty length,
 * appends the tags, then fills in the length and, if asked, compresses what follows the first
 * eight bytes. Writing to disk starts after encoding has succeeded, so a movie that cannot be
 * encoded leaves an existing file alone.
 */
#include "platform/swfkit/FSMovie.h"

#include "platform/swfkit/FSCoder.h"
#include "platform/swfkit/FSControlTags.h"
#include "platform/swfkit/FSException.h"
#include "foundation/files/AtomicFile.h"

#include <cerrno>
#include <cmath>
#include <new>

#include <zlib.h>

namespace transform {

// encode() chooses compression by this string, so the mark in the file and its contents agree.
std::string FSMovie::signature() const { return compressed_ && version_ >= 6 ? "CWS" : "FWS"; }

int FSMovie::newIdentifier() {
    // Identifiers are 16-bit in the file. The counter starts at 0 and is raised before use, so 0
    // is not handed out.
    if (identifier_ >= 0xFFFF)
        throw FSException("A movie holds at most 65535 characters");
    return ++identifier_;
}

int FSMovie::frameCount() const { return countFrames(objects_); }

size_t FSMovie::expectedSize() const {
    // Nearly every tag of a large movie is kept as its bytes, so the file's
    // size is known up front but for a few small tags; room for all of it at
    // once spares copying the movie each time its buffer would grow.
    const size_t kHeaderRoom = 32;
    const size_t kUnknownTagRoom = 16;
    size_t bytes = kHeaderRoom;
    for (const FSMovieObjectPtr& o : objects_)
        if (o) {
            // An FSEncodedTag with a 500-byte body answers 506; a tag that answers 0 is counted as
            // 16.
            const size_t hint = o->encodedSizeHint();
            bytes += hint > 0 ? hint : kUnknownTagRoom;
        }
    return bytes;
}

std::vector<uint8_t> FSMovie::encode() const {
    if (version_ < 1 || version_ > 255)
        throw FSException("SWF version " + std::to_string(version_) + " does not exist");
    // NaN would pass both comparisons, hence isfinite. The test must precede the casts below,
    // which are undefined for values out of range.
    if (!std::isfinite(frameRate_) || frameRate_ < 0.0f || frameRate_ >= 256.0f)
        throw FSException("Frame rate out of range");
    try {
        FSCoder out;
        out.reserve(expectedSize());
        const std::string sig = signature();
        out.writeBytes(reinterpret_cast<const uint8_t*>(sig.data()), 3);
        out.writeU8(version_, "Version");
        out.writeU32(0, "File length");  // filled in below
        frameSize_.encode(out);
        // 8.8 fixed point, fraction byte first.
        const double whole = std::trunc(double(frameRate_));
        // Truncating keeps the fraction at 255 or less, where rounding could reach 256. A rate of
        // 12.5 gives the bytes 128 and 12.
        out.writeU8(static_cast<int64_t>((double(frameRate_) - whole) * 256.0), "Frame rate");
        out.writeU8(static_cast<int64_t>(whole), "Frame rate");
        out.writeU16(frameCount(), "Frame count");
        encodeTagList(out, objects_, version_);

        std::vector<uint8_t> file = out.take();
        if (file.size() > 0xFFFFFFFFu)
            throw FSException("The movie is larger than 4 GB");
        const uint32_t length = static_cast<uint32_t>(file.size());
        // Low byte first, at offset 4 behind signature and version: 300 becomes 2C 01 00 00. In a
        // compressed movie too this is the length before compression.
        for (int i = 0; i < 4; ++i)
            file[4 + i] = static_cast<uint8_t>(length >> (8 * i));
        if (sig == "FWS")
            return file;

        // Goes into compress2 as the room available and comes back as the bytes used, hence the
        // resize afterwards.
        uLongf packedSize = compressBound(static_cast<uLong>(file.size() - 8));
        std::vector<uint8_t> packed(8 + packedSize);
        std::copy(file.begin(), file.begin() + 8, packed.begin());
        const int rc = compress2(packed.data() + 8, &packedSize, file.data() + 8,
                                 static_cast<uLong>(file.size() - 8), Z_DEFAULT_COMPRESSION);
        if (rc == Z_MEM_ERROR)
            throw FSAllocationException();
        if (rc != Z_OK)
            throw FSException("The movie could not be compressed");
        packed.resize(8 + packedSize);
        return packed;
    } catch (const std::bad_alloc&) {
        throw FSAllocationException();
    }
}

void FSMovie::encodeToFile(const std::string& path) const { writeFileReplacing(path, encode()); }

void writeFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes) {
    const NAtomicFile::SOutcome outcome = NAtomicFile::Write(
        path, [&bytes](const NAtomicFile::BytesSink& sink) { return sink(bytes.data(), bytes.size()); });
    // kWriteFailed leaves the switch for the throw at the end, so a status without a case of its
    // own also fails instead of passing for success.
    switch (outcome.status) {
    case NAtomicFile::EStatus::kWritten:
        return;
    case NAtomicFile::EStatus::kCannotCreate:
        throw FSFileException();
    case NAtomicFile::EStatus::kReplaceFailed:
        throw FSReplaceException(outcome.keptTemporary);
    case NAtomicFile::EStatus::kWriteFailed:
        break;
    }
    throw FSAccessException();
}

}  // namespace transform
