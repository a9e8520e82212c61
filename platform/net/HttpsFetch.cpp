/*
 * Runs one blocking libcurl GET and turns its outcome into a result, on the calling thread or on a
 * worker owned by CFetcher. libcurl calls back into an STransfer on the stack of FetchHttps, which
 * collects the body and carries the cancel flag. The body is handed out only on success; otherwise
 * error tells the reason.
 */
#include "platform/net/HttpsFetch.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace NNet {

namespace {

const char kHttpsOnly[] = "https";
constexpr long kStatusOk = 200;

struct STransfer
{
    std::string body;
    size_t maxBytes = 0;
    bool overCap = false;
    const std::atomic<bool>* cancel = nullptr;
};

// Returning fewer bytes than were offered makes libcurl abort. With a cap of 65536 and 60000 bytes
// held, a piece of 6000 is dropped whole, since 66000 is over; exactly 65536 passes.
size_t OnData(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<STransfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->overCap = true;
        return 0;  // ends the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* transfer = static_cast<const STransfer*>(user);
    return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool StartsWithHttps(const std::string& url)
{
    return url.compare(0, 8, "https://") == 0;
}

void SetOptions(CURL* curl, const SFetchOptions& options, STransfer* transfer)
{
    curl_easy_setopt(curl, CURLOPT_URL, options.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kHttpsOnly);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kHttpsOnly);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Can stop a reply whose declared length is too large before its body comes; OnData counts the
    // bytes received.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, transfer);
    // Without this libcurl never calls OnProgress, and cancel would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

} // namespace

SFetchResult FetchHttps(const SFetchOptions& options, const std::atomic<bool>* cancel)
{
    SFetchResult result;
    if (!StartsWithHttps(options.url)) {
        result.error = "only https addresses are fetched";
        return result;
    }
    InitCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.error = "the network library did not start";
        return result;
    }
    STransfer transfer;
    transfer.maxBytes = options.maxBytes;
    transfer.cancel = cancel;
    SetOptions(curl.get(), options, &transfer);
    const CURLcode code = curl_easy_perform(curl.get());
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &result.status);
    // Checked first: an abort by OnData comes back as a write error, whose text would hide the
    // real reason.
    if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the reply is larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = curl_easy_strerror(code);
    } else if (result.status != kStatusOk) {
        result.error = "the server answered " + std::to_string(result.status);
    } else {
        result.ok = true;
        result.body = std::move(transfer.body);
    }
    return result;
}

CFetcher::~CFetcher()
{
    Cancel();
}

bool CFetcher::Start(const SFetchOptions& options, CDone done)
{
    if (m_running.load())
        return false;
    // A worker that has finished is still joinable, and assigning over a joinable std::thread ends
    // the program.
    if (m_thread.joinable())
        m_thread.join();
    InitCurlOnce();
    m_cancel = false;
    // Set before the thread exists; set later, it could overwrite the worker's false and block
    // further starts.
    m_running = true;
    m_thread = std::thread([this, options, done] {
        const SFetchResult result = FetchHttps(options, &m_cancel);
        done(result);
        // Cleared after done returns, so a Start made inside done gets false.
        m_running = false;
    });
    return true;
}

void CFetcher::Cancel()
{
    // Raised before the join, so that OnProgress can end the transfer being waited for. Call it
    // from outside done: a thread cannot join itself.
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
}

} // namespace NNet
