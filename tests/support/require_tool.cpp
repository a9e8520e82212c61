/*
 * Answers whether a test's outside requirement is there and, if not, words the reason. An empty
 * string means the requirement is met; other text is the message that the requiring macros pass
 * through NoteMissing into a skip, or into a failure when InCi is true. Nothing is cached, so a
 * changed environment or file shows at the next call.
 */
#include "tests/support/require_tool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace qztest {

namespace {

// The package that gives each tool, for the message.
const char* PackageOf(const std::string& name)
{
    if (name == "node" || name == "npm")
        return "nodejs";
    if (name == "ffprobe")
        return "ffmpeg";
    if (name == "xvfb-run" || name == "Xvfb")
        return "xvfb";
    // Points into the caller's string, so the result must be used while that string lives;
    // MissingTool does so within one expression.
    return name.c_str();
}

} // namespace

std::string FindTool(const std::string& name)
{
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "";
    size_t start = 0;
    // The bound is inclusive, yet it ends: with PATH unset, dirs is empty, the one pass finds end
    // == start, and start becomes 1.
    while (start <= dirs.size())
    {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        // Empty entries, as in "/a::/b", are skipped and not read as the current folder.
        if (end > start)
        {
            const std::string candidate = dirs.substr(start, end - start) + "/" + name;
            if (::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

bool InCi()
{
    const char* ci = std::getenv("CI");
    if (!ci || !*ci)
        return false;
    // The match is exact, so "False" or "off" still counts as CI.
    for (const char* off : {"0", "false", "no"})
        if (std::strcmp(ci, off) == 0)
            return false;
    return true;
}

std::string MissingTool(const std::string& name)
{
    if (!FindTool(name).empty())
        return std::string();
    return "missing tool: " + name + " is not in PATH (package " + PackageOf(name) + ", installed by ./setup.sh)";
}

std::string MissingNpmFile(const std::string& npmDir, const std::string& file)
{
    const std::string path = npmDir + "/" + file;
    if (::access(path.c_str(), R_OK) == 0)
        return std::string();
    return "missing npm helper: " + path + " is not there (./setup.sh installs tools/npm with npm ci)";
}

std::string NoteMissing(const std::string& reason)
{
    const char* log = std::getenv("QZ_SKIP_LOG");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no test info to name, so nothing is logged; the reason is
    // returned all the same.
    if (log && *log && test)
    {
        const std::string line = std::string(test->test_suite_name()) + "." + test->name() + ": " + reason + "\n";
        // One append per line, so parallel test programs do not mix lines.
        const int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd >= 0)
        {
            // A short write loses a summary line; the test's own message stays.
            const ssize_t written = ::write(fd, line.data(), line.size());
            (void)written;
            ::close(fd);
        }
    }
    return reason;
}

} // namespace qztest
