// One GET over HTTPS: certificates and host names checked, redirects only to
// HTTPS and at most three, bounded in time and size, status 200 only. The
// body is only ever read as data.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>

namespace NNet {

struct SFetchOptions
{
    std::string url;
    // An extra trusted certificate file besides the system's; empty for the
    // system's alone.
    std::string caFile;
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 20000;
    size_t maxBytes = 64 * 1024;
    long maxRedirects = 3;
};

struct SFetchResult
{
    bool ok = false;          // status 200 and the whole body within the cap
    long status = 0;          // the last HTTP status, 0 when none came
    std::string body;
    std::string error;        // why not ok
};

// Fetches on the calling thread; cancel (may be null) stops it early.
SFetchResult FetchHttps(const SFetchOptions& options, const std::atomic<bool>* cancel);

// One fetch at a time on a worker thread. done runs on the worker thread:
// the caller hands the result to its own thread.
class CFetcher
{
public:
    using CDone = std::function<void(const SFetchResult&)>;

    CFetcher() = default;
    ~CFetcher();

    CFetcher(const CFetcher&) = delete;
    CFetcher& operator=(const CFetcher&) = delete;

    // False when a fetch is still running.
    bool Start(const SFetchOptions& options, CDone done);
    bool IsRunning() const { return m_running.load(); }
    // Stops a running fetch and waits for its thread; done is still called,
    // with a failed result.
    void Cancel();

private:
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_running{false};
};

} // namespace NNet
