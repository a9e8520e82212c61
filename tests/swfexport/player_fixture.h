// The fixture of the tests that play published movies in the browser player:
// node, chromium and the npm helpers must be there (a missing one fails the
// test under CI), and the image handlers are installed for the screenshots.
#pragma once

#include "tests/support/require_tool.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <string>

namespace publishtest
{

class CPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QZ_REQUIRE_TOOL("node");
        QZ_REQUIRE_TOOL("chromium");
        for (const char* package : {"@ruffle-rs/ruffle/ruffle.js", "playwright-core/index.mjs",
                                    "swf-parser/lib/index.mjs", "avm1-parser/lib/index.mjs"})
            QZ_REQUIRE_NPM(package);
        m_node = qztest::FindTool("node");
        m_chromium = qztest::FindTool("chromium");
        wxInitAllImageHandlers();
    }

    std::string m_node;
    std::string m_chromium;
};

}  // namespace publishtest
