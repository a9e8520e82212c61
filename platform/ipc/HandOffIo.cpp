/*
 * Moves exact byte counts over non-blocking sockets within a deadline. ReadAll and WriteAll try
 * the call first and wait in WaitFor only when the socket would block or a signal interrupts. The
 * deadline is a point in time, so one value passed to several calls bounds them together.
 */
#include "platform/ipc/HandOffIo.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace NHandOff {
namespace detail {

CFd::~CFd()
{
    if (m_fd >= 0)
        close(m_fd);
}

// The caller must close the returned descriptor; the destructor then sees -1 and leaves it alone.
int CFd::Release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

// Rounds down: 0.9 ms left gives 0, which WaitFor takes as timed out.
int MsLeft(CClock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - CClock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

namespace {

// Waits until fd is ready for events or the deadline passes.
bool WaitFor(int fd, short events, CClock::time_point deadline, std::string* error)
{
    for (;;) {
        const int ms = MsLeft(deadline);
        if (ms <= 0) {
            *error = "timed out";
            return false;
        }
        pollfd p{fd, events, 0};
        const int n = poll(&p, 1, ms);
        // An error or hang-up counts as ready too; the caller's next recv or send reports it.
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR) {
            *error = std::strerror(errno);
            return false;
        }
    }
}

} // namespace

bool ReadAll(int fd, void* data, size_t size, CClock::time_point deadline, std::string* error)
{
    auto* p = static_cast<char*>(data);
    // A size of 0 succeeds without touching the socket. If 3 of 8 bytes arrive, the loop goes on
    // for the other 5.
    while (size > 0) {
        const ssize_t n = recv(fd, p, size, 0);
        if (n > 0) {
            p += n;
            size -= static_cast<size_t>(n);
        } else if (n == 0) {
            *error = "connection closed early";
            return false;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            if (!WaitFor(fd, POLLIN, deadline, error))
                return false;
        } else {
            *error = std::strerror(errno);
            return false;
        }
    }
    return true;
}

bool WriteAll(int fd, const void* data, size_t size, CClock::time_point deadline, std::string* error)
{
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        // Without MSG_NOSIGNAL, writing to a closed peer would raise SIGPIPE, which by default
        // ends the process; here it becomes an error.
        const ssize_t n = send(fd, p, size, MSG_NOSIGNAL);
        if (n >= 0) {
            p += n;
            size -= static_cast<size_t>(n);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            if (!WaitFor(fd, POLLOUT, deadline, error))
                return false;
        } else {
            *error = std::strerror(errno);
            return false;
        }
    }
    return true;
}

bool GetPeerUid(int fd, unsigned* uid)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return false;
    *uid = cred.uid;
    return true;
}

bool SetNonBlocking(int fd)
{
    // Reads the current flags first, so that the others survive F_SETFL.
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

} // namespace detail
} // namespace NHandOff
