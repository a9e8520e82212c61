#include "platform/swfkit/FSMovie.h"

#include "platform/swfkit/FSCoder.h"
#include "platform/swfkit/FSControlTags.h"
#include "platform/swfkit/FSException.h"

#include <cerrno>
#include <cmath>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace transform {

std::string FSMovie::signature() const { return compressed_ && version_ >= 6 ? "CWS" : "FWS"; }

int FSMovie::newIdentifier() {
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
            const size_t hint = o->encodedSizeHint();
            bytes += hint > 0 ? hint : kUnknownTagRoom;
        }
    return bytes;
}

std::vector<uint8_t> FSMovie::encode() const {
    if (version_ < 1 || version_ > 255)
        throw FSException("SWF version " + std::to_string(version_) + " does not exist");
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
        out.writeU8(static_cast<int64_t>((double(frameRate_) - whole) * 256.0), "Frame rate");
        out.writeU8(static_cast<int64_t>(whole), "Frame rate");
        out.writeU16(frameCount(), "Frame count");
        encodeTagList(out, objects_, version_);

        std::vector<uint8_t> file = out.take();
        if (file.size() > 0xFFFFFFFFu)
            throw FSException("The movie is larger than 4 GB");
        const uint32_t length = static_cast<uint32_t>(file.size());
        for (int i = 0; i < 4; ++i)
            file[4 + i] = static_cast<uint8_t>(length >> (8 * i));
        if (sig == "FWS")
            return file;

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

namespace {

class TempFile {
public:
    explicit TempFile(const std::string& target) {
        const size_t slash = target.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
        const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
        path_ = folder + (folder == "/" ? "" : "/") + "." + name + ".XXXXXX";
        fd_ = ::mkstemp(&path_[0]);
    }
    ~TempFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!kept_)
            ::unlink(path_.c_str());
    }
    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void keep() { kept_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    bool kept_ = false;
};

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

mode_t newFileMode(const std::string& target) {
    struct stat st;
    if (::stat(target.c_str(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void writeFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes) {
    struct stat st;
    if (path.empty() || path.back() == '/' || (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
        throw FSFileException();
    TempFile temp(path);
    if (!temp.ok())
        throw FSFileException();
    if (::fchmod(temp.fd(), newFileMode(path)) != 0 || !writeAll(temp.fd(), bytes.data(), bytes.size()) ||
        ::fsync(temp.fd()) != 0 || !temp.close())
        throw FSAccessException();
    if (::rename(temp.path().c_str(), path.c_str()) != 0)
        throw FSAccessException();
    temp.keep();
}

}  // namespace transform
