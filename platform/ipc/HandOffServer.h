// The receiving end of the hand-off: a thread that accepts one connection at
// a time, checks the peer and the request, and passes well-formed requests on.
// Nothing here blocks the caller's thread: a silent or slow peer holds only
// the server's own thread, and for at most NHandOff::kReadDeadlineMs.
#pragma once

#include "platform/ipc/HandOff.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace NHandOff {

class CHandOffServer
{
public:
    // Answers the request; call it once, from any thread. True when the
    // answer reached the sender: a sender that gave up (its deadline passed)
    // gets nothing, and what it asked must then not be done. Dropping it
    // unanswered closes the connection without an answer.
    using CReply = std::function<bool(EAnswer)>;
    // Called on the server's thread with each acceptable path.
    using CDeliver = std::function<void(const std::string& utf8Path, CReply reply)>;

    CHandOffServer() = default;
    ~CHandOffServer();

    CHandOffServer(const CHandOffServer&) = delete;
    CHandOffServer& operator=(const CHandOffServer&) = delete;

    // Listens on the socket in folder (which must be private; a stale socket
    // there is replaced, so call it only while holding the single-instance
    // lock) and starts the thread. False with the reason in error.
    bool Start(const std::string& folder, CDeliver deliver, std::string* error);

    // Ends the thread and removes the socket. Replies still pending close
    // their connections when they are dropped.
    void Stop();

    // Connections closed without handing anything on (wrong user, malformed
    // or unacceptable request, deadline passed).
    int GetRejectedCount() const { return m_rejected.load(); }

private:
    void Run();
    void Serve(int connection);

    CDeliver m_deliver;
    std::string m_socketPath;
    int m_listener = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    std::thread m_thread;
    std::atomic<int> m_rejected{0};
};

} // namespace NHandOff
