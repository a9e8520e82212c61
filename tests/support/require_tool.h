// Outside tools the tests need (node and the npm helpers, chromium, ffmpeg,
// ffprobe): a test that lacks one skips on a developer's machine, with the
// reason, and fails when the CI environment variable is set, so that a CI run
// cannot pass by skipping.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace qztest {

// The full path of a program found in PATH now, or empty.
std::string FindTool(const std::string& name);

// True when CI is set to anything but "", "0", "false" or "no".
bool InCi();

// Empty when the program is in PATH; otherwise why the test cannot run.
std::string MissingTool(const std::string& name);

// Empty when `file` (for example "swf-parser/lib/index.mjs") is readable in
// the npm helpers' node_modules folder; otherwise why the test cannot run.
std::string MissingNpmFile(const std::string& npmDir, const std::string& file);

// Notes the missing requirement of the running test in the file named by
// QZ_SKIP_LOG (test.sh lists them in its summary) and returns the message
// to show.
std::string NoteMissing(const std::string& reason);

} // namespace qztest

// Skips the test (fails it under CI) unless `reason` is empty. Use in a test
// body or a fixture's SetUp.
#define QZ_REQUIRE_(reason)                                                        \
    do                                                                             \
    {                                                                              \
        const std::string qzMissing_ = (reason);                                   \
        if (!qzMissing_.empty())                                                   \
        {                                                                          \
            if (::qztest::InCi())                                                  \
                FAIL() << ::qztest::NoteMissing(qzMissing_) << " (CI is set: a missing tool fails)"; \
            else                                                                   \
                GTEST_SKIP() << ::qztest::NoteMissing(qzMissing_);                 \
        }                                                                          \
    } while (0)

// The program `name` must be in PATH.
#define QZ_REQUIRE_TOOL(name) QZ_REQUIRE_(::qztest::MissingTool(name))

// The file must be in the npm helpers that the test program was built with.
#define QZ_REQUIRE_NPM(file) QZ_REQUIRE_(::qztest::MissingNpmFile(QZ_NPM_DIR, file))
