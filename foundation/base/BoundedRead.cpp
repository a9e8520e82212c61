/*
 * Opens files that may be anything on disk and reads a limited amount from them. The three public
 * functions share OpenRegularFile, which checks the type on the open descriptor, so that check and
 * the later reads concern the same file. ReadFileBounded is ReadFileHead with the head as long as
 * the limit, and CheckReadableFile stops after opening.
 */
#include "foundation/base/BoundedRead.h"

#include "foundation/base/UiStrings.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zowx
{

namespace
{

// Callers pass errno straight after the failed call, before another call can change it.
wxString SystemReason(int error)
{
    return wxString(std::strerror(error));
}

// An open descriptor, closed with the object.
class CFileDescriptor
{
public:
    explicit CFileDescriptor(int fd) : m_fd(fd) {}
    ~CFileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Opens without waiting (a FIFO with no writer would block a plain open) and
// refuses everything but a regular file. The descriptor is -1 on refusal.
int OpenRegularFile(const wxString& path, struct stat& info, wxString& reason)
{
    // O_NOCTTY keeps a terminal device from becoming the controlling terminal in the moment before
    // it is refused.
    const int fd = ::open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = SystemReason(errno);
        return -1;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // The system has no error for a FIFO, a device or a socket.
        reason = S_ISDIR(info.st_mode) ? SystemReason(EISDIR) : UiStrings::kMsgNotRegularFile;
        ::close(fd);
        return -1;
    }
    return fd;
}

// May succeed with fewer than count bytes: the vector is sized first, filled by as many reads as
// it takes, then cut to what arrived.
bool ReadUpTo(int fd, std::vector<std::uint8_t>& bytes, std::size_t count, wxString& reason)
{
    bytes.resize(count);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd, bytes.data() + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = SystemReason(errno);
            return false;
        }
        if (got == 0)
            break;  // the file shrank meanwhile
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return true;
}

}  // namespace

// On success bytes can still be shorter than fileSize, because of headBytes or because the file
// shrank after fstat.
SBoundedRead ReadFileHead(const wxString& path, std::size_t headBytes, std::uint64_t maxBytes)
{
    SBoundedRead result;
    struct stat info = {};
    CFileDescriptor fd(OpenRegularFile(path, info, result.reason));
    if (fd.Get() < 0)
        return result;
    // Set before the size check, so a refusal for size still reports how large the file is.
    result.fileSize = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    if (result.fileSize > maxBytes) {
        result.reason = UiStrings::kMsgFileTooLarge;
        return result;
    }
    const std::size_t count =
        static_cast<std::size_t>(std::min<std::uint64_t>(result.fileSize, static_cast<std::uint64_t>(headBytes)));
    result.ok = ReadUpTo(fd.Get(), result.bytes, count, result.reason);
    return result;
}

SBoundedRead ReadFileBounded(const wxString& path, std::uint64_t maxBytes)
{
    // Clamped because size_t may be narrower than 64 bits, where a plain cast would wrap a large
    // limit to a small one.
    const std::size_t all = maxBytes > SIZE_MAX ? SIZE_MAX : static_cast<std::size_t>(maxBytes);
    return ReadFileHead(path, all, maxBytes);
}

// Reads no data, so an empty result speaks for the opening and the file type, not for later reads.
wxString CheckReadableFile(const wxString& path)
{
    struct stat info = {};
    wxString reason;
    CFileDescriptor fd(OpenRegularFile(path, info, reason));
    return reason;
}

}  // namespace zowx
