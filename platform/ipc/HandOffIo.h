// Socket helpers shared by both ends of the hand-off.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace NHandOff {
namespace detail {

using CClock = std::chrono::steady_clock;

// Closes the descriptor when it goes out of scope.
class CFd
{
public:
    explicit CFd(int fd = -1) : m_fd(fd) {}
    ~CFd();
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;

    int Get() const { return m_fd; }
    int Release();

private:
    int m_fd;
};

// Milliseconds left until the deadline, never below 0.
int MsLeft(CClock::time_point deadline);

// Reads or writes exactly size bytes on a non-blocking socket before the
// deadline. False on failure, end of stream or deadline; errno-style text in
// error.
bool ReadAll(int fd, void* data, size_t size, CClock::time_point deadline, std::string* error);
bool WriteAll(int fd, const void* data, size_t size, CClock::time_point deadline, std::string* error);

// The user id at the other end of a connected Unix socket, or false.
bool GetPeerUid(int fd, unsigned* uid);

// Sets O_NONBLOCK; false on failure.
bool SetNonBlocking(int fd);

} // namespace detail
} // namespace NHandOff
