// The HTTPS fetch against a local server with a certificate of its own.
#include "platform/net/HttpsFetch.h"

#include "LocalHttpsServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

using namespace NNet;

namespace {

// Fetches from an HTTPS server on this machine and checks that both successes and failures come
// back as results. The fixture holds the server as a member, so it is set up before SetUp asks
// whether it is up, and Options points a request at it and names its certificate file. The tests
// then pick a path that answers, redirects, floods or stalls. FetchHttps is called directly for
// single fetches, and CFetcher is used to start, refuse and cancel a fetch on a worker.
class HttpsFetchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_server.IsUp())
            GTEST_SKIP() << "python3 or openssl is missing";
    }
    SFetchOptions Options(const std::string& path) const
    {
        SFetchOptions options;
        options.url = m_server.Base() + path;
        options.caFile = m_server.CaFile();
        return options;
    }

    CLocalHttpsServer m_server;
};

// The resident memory of this process in kB.
long ResidentKb()
{
    // The number is read up to the unit, so "VmRSS:  5120 kB" gives 5120. A status without that
    // line gives 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmRSS:") == 0)
            return std::stol(line.substr(6));
    return 0;
}

} // namespace

TEST_F(HttpsFetchTest, TrustedServerGivesTheBody)
{
    const SFetchResult result = FetchHttps(Options("/versions/3.0.2"), nullptr);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "[windows]\nadus=3.0.2\n");
    // The number in the path is one less than the redirects made: /redirect/2 makes three and
    // passes, while /redirect/3 makes four and has to fail below.
    EXPECT_TRUE(FetchHttps(Options("/redirect/2"), nullptr).ok) << "three redirects are followed";
}

TEST_F(HttpsFetchTest, FailuresAreReportedAsSuch)
{
    SFetchOptions untrusted = Options("/versions/3.0.2");
    // The same address succeeds in the test above, so this failure can only come from the missing
    // certificate file.
    untrusted.caFile.clear();
    SFetchOptions plain = Options("/versions/3.0.2");
    // Swaps the five letters of "https" for "http" and leaves the host, port and path alone.
    plain.url.replace(0, 5, "http");
    struct SCase
    {
        const char* name;
        SFetchOptions options;
    } cases[] = {
        {"not found", Options("/missing")},
        {"untrusted certificate", untrusted},
        {"plain http", plain},
        {"redirect to http", Options("/tohttp")},
        {"four redirects", Options("/redirect/3")},
    };
    for (const SCase& c : cases) {
        const SFetchResult result = FetchHttps(c.options, nullptr);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
        EXPECT_TRUE(result.body.empty()) << c.name;
    }
    EXPECT_EQ(m_server.Requests().find("/versions/3.0.2\n/versions"), std::string::npos)
        << "the http address reached nobody: " << m_server.Requests();
}

TEST_F(HttpsFetchTest, HugeReplyStopsAtTheCap)
{
    const long before = ResidentKb();
    const auto start = std::chrono::steady_clock::now();
    const SFetchResult result = FetchHttps(Options("/big"), nullptr);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("larger than 65536"), std::string::npos) << result.error;
    // A short time shows that the transfer is cut off and not read to its end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Both readings are in kB, so the bound is 8 MB.
    EXPECT_LT(ResidentKb() - before, 8 * 1024) << "memory stays flat";
}

TEST_F(HttpsFetchTest, StalledServerEndsAtTheTimeout)
{
    SFetchOptions options = Options("/stall");
    options.totalTimeoutMs = 1500;
    const auto start = std::chrono::steady_clock::now();
    const SFetchResult result = FetchHttps(options, nullptr);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(result.ok);
    // The lower bound, 100 ms under the timeout, shows that the fetch waited and did not fail at
    // once.
    EXPECT_GE(took, std::chrono::milliseconds(1400));
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST_F(HttpsFetchTest, WorkerRunsOneFetchAndCancelEndsIt)
{
    CFetcher fetcher;
    std::atomic<int> calls{0};
    SFetchResult last;
    ASSERT_TRUE(fetcher.Start(Options("/stall"), [&](const SFetchResult& r) {
        last = r;
        ++calls;
    }));
    EXPECT_TRUE(fetcher.IsRunning());
    EXPECT_FALSE(fetcher.Start(Options("/versions/1"), [](const SFetchResult&) {})) << "one at a time";
    // Gives the worker time to get into the stalled request, so that Cancel has to break off a
    // fetch under way.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto start = std::chrono::steady_clock::now();
    fetcher.Cancel();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    // Read with no further wait: the callback must have run by the time Cancel returns.
    EXPECT_EQ(calls.load(), 1);
    EXPECT_FALSE(last.ok);
    EXPECT_FALSE(fetcher.IsRunning());

    // A cancelled fetcher has to accept a new fetch.
    ASSERT_TRUE(fetcher.Start(Options("/versions/2"), [&](const SFetchResult& r) {
        last = r;
        ++calls;
    }));
    // The results are read right after this loop, so the callback must be done before IsRunning
    // turns false.
    while (fetcher.IsRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(last.ok) << last.error;
    EXPECT_EQ(calls.load(), 2);
}
