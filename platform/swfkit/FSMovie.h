// The movie: header values, the identifier counter and the list of tags, with
// the encoder that turns them into an SWF file.
#pragma once

#include "platform/swfkit/FSDatatypes.h"
#include "platform/swfkit/FSMovieObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace transform {

class FSMovie {
public:
    FSMovie() = default;
    FSMovie(bool compressed, int version) : compressed_(compressed), version_(version) {}

    // Compression asked for; it is applied only from SWF 6 on, the first
    // version whose players read compressed movies.
    void setCompressed(bool compressed) { compressed_ = compressed; }
    bool isCompressed() const { return compressed_; }
    // "CWS" when the movie will be compressed, else "FWS".
    std::string signature() const;

    void setVersion(int version) { version_ = version; }
    int version() const { return version_; }
    void setFrameSize(const FSBounds& bounds) { frameSize_ = bounds; }
    const FSBounds& frameSize() const { return frameSize_; }
    void setFrameRate(float rate) { frameRate_ = rate; }
    float frameRate() const { return frameRate_; }

    // Character identifiers of the movie: 1, 2, 3 ... in the order asked for.
    int newIdentifier();
    int identifier() const { return identifier_; }

    void add(const FSMovieObjectPtr& object) { objects_.push_back(object); }
    std::vector<FSMovieObjectPtr>& objects() { return objects_; }
    const std::vector<FSMovieObjectPtr>& objects() const { return objects_; }
    // Number of ShowFrame tags among the movie's tags.
    int frameCount() const;

    // The whole file. Throws FSException when a value does not fit the format and
    // FSAllocationException when memory runs out.
    std::vector<uint8_t> encode() const;
    // Encodes, writes the file to a temporary file beside `path` (UTF-8) and
    // renames it over `path` only when everything was written; on failure the
    // file at `path` is left as it was. Throws FSFileException when the file
    // cannot be created, FSAccessException when writing it fails.
    void encodeToFile(const std::string& path) const;

private:
    // Room to reserve for the encoded file.
    size_t expectedSize() const;

    bool compressed_ = false;
    int version_ = 9;
    FSBounds frameSize_;
    float frameRate_ = 12.0f;
    int identifier_ = 0;
    std::vector<FSMovieObjectPtr> objects_;
};

// Writes `bytes` to `path` whole or not at all (see foundation/files/AtomicFile.h).
// Throws FSFileException when no temporary file can be made, FSAccessException
// when writing fails, FSReplaceException naming the kept new copy when only the
// final rename fails.
void writeFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace transform
