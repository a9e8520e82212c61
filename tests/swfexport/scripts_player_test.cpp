// Generated scripts run in Ruffle: a page's key catcher answers the key 'a'
// and an item's mouse-click action answers a click on the item, at every
// player code; the player is driven by Playwright as a user would.
#include "export_util.h"

#include "model/document/ZoScriptObjects.h"
#include "model/props/PropSchema.h"
#include "swfexport/objects/ASCompiler.h"
#include "swfexport/objects/zoSwfButtons.h"
#include "swfexport/objects/zoSwfSprites.h"
#include "tests/ascompiler/run_process.h"
#include "tests/support/require_tool.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

namespace {

const int kCodes[] = {11, 20, 50, 60, 70, 80, 90};

std::shared_ptr<CZoObj> Custom(int trigger, int number, const char* script)
{
    auto unit = CZoScriptUnit::Create();
    unit->SetInt(NPropId::kTriggerKind, trigger);
    unit->SetInt(NPropId::kTriggerNumber, number);
    unit->SetInt(NPropId::kActionKind, NScriptKind::kActionCustom);
    unit->SetString(NPropId::kActionText, script);
    return unit;
}

zoSwfMovie& Prepare(zoSwfMovie& movie)
{
    movie.SetSize(4000, 2000);
    movie.SetBackgroundColor(0xFFFFFF);
    movie.m_nextFreeDepth = 1;
    return movie;
}

// A page with a key unit for 'A', as the publisher builds it.
void BuildKeyMovie(zoSwfMovie& movie, int code)
{
    ASCompiler(code).BuildScripts({Custom(4098, 0, "trace('READY'); stop()"), Custom(513, 'A', "trace('key a'); trace('END')")},
                                  Prepare(movie), 0, nullptr, 1);
}

// A red square with a mouse-click unit: a one-frame clip with clip events
// from code 50, a button around the clip below.
void BuildClickMovie(zoSwfMovie& movie, int code)
{
    Prepare(movie);
    SSwfFrame& frame = *movie.GetFrameRecord(0);
    auto square = std::make_shared<zoSwfRectangle>(0, 0, 1000, 1000);
    square->SetFillColor(255, 0, 0, 255);
    DefineInFrame(frame, square, 0);
    auto state = std::make_shared<SItemExportState>();
    state->object = square;
    state->transform = SMatrix33f::Translation(1500, 500);
    auto clip = std::make_shared<zoSwfOneFrameClip>();
    clip->AddState(state);
    std::shared_ptr<zoSwfObject> placed = clip;
    if (code < 50)
        placed = std::make_shared<zoSwfActionButton>(clip);
    BuildItemEventScripts({Custom(257, 0, "trace('clicked'); trace('END')")}, movie, *placed, 0, nullptr);
    placed->SetDepth(1);
    DefineAndPlaceInFrame(frame, placed, 0);
    ASCompiler(code).BuildScripts({Custom(4098, 0, "trace('READY'); stop()")}, movie, 0, nullptr, 1);
}

class SwfScriptsPlayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QZ_REQUIRE_TOOL("node");
        QZ_REQUIRE_TOOL("chromium");
        QZ_REQUIRE_NPM("@ruffle-rs/ruffle/ruffle.js");
        QZ_REQUIRE_NPM("playwright-core/index.mjs");
    }

    // Plays the movies with the input; the traced lines of each.
    std::vector<std::vector<std::string>> Play(const std::vector<std::string>& names, const std::string& click,
                                               const std::string& press)
    {
        std::vector<std::string> args = {qztest::FindTool("node"), std::string(QZ_SOURCE_DIR) + "/tests/ascompiler/run_player.mjs",
                                         "--click", click, "--timeout", "20"};
        if (!press.empty())
        {
            args.push_back("--press");
            args.push_back(press);
        }
        args.insert(args.end(), {QZ_NPM_DIR, qztest::FindTool("chromium"), m_dir.path()});
        args.insert(args.end(), names.begin(), names.end());
        const SProcessResult r = RunProcess(args, 280);
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        std::vector<std::vector<std::string>> traced(names.size());
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
        {
            if (line.rfind("trace ", 0) != 0)
                continue;
            const size_t space = line.find(' ', 6);
            const size_t index = std::stoul(line.substr(6, space - 6));
            if (index < names.size() && space != std::string::npos)
                traced[index].push_back(line.substr(space + 1));
        }
        return traced;
    }

    swftest::TempDir m_dir;
};

TEST_F(SwfScriptsPlayer, KeysAndClicksReachTheirActions)
{
    std::vector<std::string> keyMovies, clickMovies;
    for (int code : kCodes)
    {
        zoSwfMovie keys(code, false, false, false);
        BuildKeyMovie(keys, code);
        keyMovies.push_back("keys" + std::to_string(code) + ".swf");
        keys.WriteToFile(wxString::FromUTF8(m_dir.file(keyMovies.back())));
        zoSwfMovie clicks(code, false, false, false);
        BuildClickMovie(clicks, code);
        clickMovies.push_back("click" + std::to_string(code) + ".swf");
        clicks.WriteToFile(wxString::FromUTF8(m_dir.file(clickMovies.back())));
        EXPECT_TRUE(keys.GetScriptErrors().empty() && clicks.GetScriptErrors().empty()) << code;
    }
    // The key is pressed after a click beside the items, which gives the player the focus.
    const auto keyTraces = Play(keyMovies, "5,95", "a");
    const auto clickTraces = Play(clickMovies, "100,50", "");
    for (size_t i = 0; i < std::size(kCodes); ++i)
    {
        SCOPED_TRACE(kCodes[i]);
        EXPECT_EQ(keyTraces[i], (std::vector<std::string>{"READY", "key a", "END"}));
        EXPECT_EQ(clickTraces[i], (std::vector<std::string>{"READY", "clicked", "END"}));
    }
}

}  // namespace
