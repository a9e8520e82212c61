#include "platform/ipc/HandOffServer.h"
#include "platform/ipc/HandOffIo.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace NHandOff {

using detail::CClock;
using detail::CFd;

namespace {

constexpr int kBacklog = 8;

// One accepted connection, answered at most once and closed when the last
// reply holding it goes.
struct SConnection
{
    explicit SConnection(int fd) : socket(fd) {}
    CFd socket;
};

// True when the byte was handed to the peer; false when the peer went away.
bool Answer(int fd, EAnswer answer)
{
    const unsigned char byte = static_cast<unsigned char>(answer);
    std::string ignored;
    return detail::WriteAll(fd, &byte, 1, CClock::now() + std::chrono::milliseconds(kReadDeadlineMs), &ignored);
}

// The request's path, or false when the request is malformed or the peer
// falls silent before the deadline.
bool ReadRequest(int fd, std::string* path)
{
    const auto deadline = CClock::now() + std::chrono::milliseconds(kReadDeadlineMs);
    std::uint32_t header[2] = {0, 0};
    std::string error;
    if (!detail::ReadAll(fd, header, sizeof header, deadline, &error) || header[0] != kTag ||
        header[1] > kMaxPathBytes)
        return false;
    path->assign(header[1], '\0');
    return detail::ReadAll(fd, path->data(), path->size(), deadline, &error);
}

} // namespace

CHandOffServer::~CHandOffServer()
{
    Stop();
}

bool CHandOffServer::Start(const std::string& folder, CDeliver deliver, std::string* error)
{
    Stop();
    if (!IsPrivateFolder(folder, error))
        return false;
    const std::string socketPath = SocketPath(folder);
    sockaddr_un address{};
    if (socketPath.size() >= sizeof address.sun_path) {
        *error = "the socket path is too long: " + socketPath;
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);

    CFd listener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    int wake[2] = {-1, -1};
    // The caller holds the single-instance lock, so a socket left there is
    // one of a copy that ended without cleaning up.
    unlink(socketPath.c_str());
    if (listener.Get() < 0 ||
        bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener.Get(), kBacklog) != 0 || pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        *error = "cannot listen on '" + socketPath + "': " + std::strerror(errno);
        unlink(socketPath.c_str());
        return false;
    }
    m_deliver = std::move(deliver);
    m_socketPath = socketPath;
    m_listener = listener.Release();
    m_wakeRead = wake[0];
    m_wakeWrite = wake[1];
    m_thread = std::thread([this] { Run(); });
    return true;
}

void CHandOffServer::Stop()
{
    if (m_thread.joinable()) {
        const char byte = 0;
        if (write(m_wakeWrite, &byte, 1) < 0) {
            // The pipe cannot be full: the thread reads nothing from it.
        }
        m_thread.join();
    }
    for (int* fd : {&m_listener, &m_wakeRead, &m_wakeWrite}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
    if (!m_socketPath.empty())
        unlink(m_socketPath.c_str());
    m_socketPath.clear();
}

void CHandOffServer::Run()
{
    for (;;) {
        pollfd fds[2] = {{m_listener, POLLIN, 0}, {m_wakeRead, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents != 0)
            return;
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection >= 0)
            Serve(connection);
    }
}

void CHandOffServer::Serve(int connection)
{
    auto held = std::make_shared<SConnection>(connection);
    unsigned peer = 0;
    // Another user's connection is closed unread and unanswered.
    if (!detail::GetPeerUid(connection, &peer) || peer != getuid()) {
        ++m_rejected;
        return;
    }
    std::string path;
    if (!ReadRequest(connection, &path) || !IsAcceptablePath(path)) {
        ++m_rejected;
        Answer(connection, EAnswer::Refused);
        return;
    }
    m_deliver(path, [held](EAnswer answer) { return Answer(held->socket.Get(), answer); });
}

} // namespace NHandOff
