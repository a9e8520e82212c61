// The About command: its movie reads as a compressed 480 x 270 movie in an
// independent parser and plays in the dialog, whose temporary file is gone
// afterwards.
#include "app/AboutBox.h"
#include "app/AboutMovie.h"

#include "AppTestSupport.h"
#include "foundation/base/Environment.h"
#include "platform/player/PlayerControl.h"
#include "tests/foundation/GuiTestSupport.h"
#include "tests/support/player_state.h"
#include "tests/support/require_tool.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// Takes the module folder and the movie as arguments and prints one line: the first three bytes as
// text, width and height in twips, and the frame count.
const char kParseScript[] = R"JS(
const [modules, file] = process.argv.slice(2);
const { parseSwf } = await import(modules + "/swf-parser/lib/index.mjs");
const { readFileSync } = await import("fs");
const bytes = readFileSync(file);
const movie = parseSwf(new Uint8Array(bytes));
const size = movie.header.frameSize;
console.log(String.fromCharCode(bytes[0], bytes[1], bytes[2]), size.xMax - size.xMin, size.yMax - size.yMin,
            movie.header.frameCount);
)JS";

// Returns an empty string if the command cannot be started. The exit status is dropped, so a
// failure shows only in the text that comes back.
std::string RunAndRead(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    pclose(pipe);
    return out;
}

// The swf files in the run's private folder.
wxArrayString TempMovies()
{
    wxArrayString files;
    const wxString folder = zowx::GetRunTempFolder();
    // Without wxDIR_DIRS the search stays in the folder itself and does not enter subfolders.
    if (!folder.empty())
        wxDir::GetAllFiles(folder, &files, "*.swf", wxDIR_FILES);
    return files;
}

} // namespace

TEST(AboutMovie, IndependentParserReadsACompressedMovieOfTheSize)
{
    QZ_REQUIRE_TOOL("node");
    QZ_REQUIRE_NPM("swf-parser/lib/index.mjs");
    CScratchDir dir;
    const wxString script = dir.Path() + "/parse.mjs";
    const wxString movie = dir.Path() + "/about.swf";
    {
        // The inner scope closes both files, so their contents are on disk before node opens them.
        wxFFile out(script, "w");
        ASSERT_TRUE(out.Write(wxString(kParseScript)));
        wxFFile swf(movie, "wb");
        ASSERT_EQ(swf.Write(NAboutMovie::kBytes, NAboutMovie::kSize), NAboutMovie::kSize);
    }
    // The quotes keep paths with spaces whole, and 2>&1 brings node's error messages into the
    // compared text, where a failure shows them.
    const std::string out = RunAndRead("'" + qztest::FindTool("node") + "' '" + std::string(script.fn_str()) +
                                       "' '" + QZ_NPM_DIR + "' '" + std::string(movie.fn_str()) + "' 2>&1");
    // CWS marks a compressed movie. Sizes are in twips, 20 to a pixel: 480 x 20 = 9600 and 270 x
    // 20 = 5400.
    EXPECT_EQ(out, "CWS 9600 5400 33\n");
}

class AboutBoxTest : public qztest::CFrameTest
{
};

TEST_F(AboutBoxTest, ShowsTheMovieAndTheVersionAndCleansUp)
{
    // Movies already in the folder are counted first, so the later checks compare differences and
    // not absolute numbers.
    const size_t before = TempMovies().size();
    wxString title, version, shot;
    // Stays -1 if no player is found or it never reports, which fails the check for kMovieShown.
    // It lives outside inspect because the handler bound there refers to it after inspect returns.
    int state = -1;
    std::chrono::steady_clock::time_point shownAt;
    size_t during = 0;
    // Making the player runs pending events already: a timer looks for the
    // modal run.
    wxTimer poll;
    std::function<void()> inspect = [&] {
        wxDialog* about = nullptr;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal())
                about = d;
        // Not modal yet: the timer keeps running and looks again at its next tick.
        if (!about)
            return;
        // Has to come before the wait below, whose Yield would otherwise deliver further ticks and
        // enter inspect again.
        poll.Stop();
        title = about->GetTitle();
        if (auto* text = dynamic_cast<wxStaticText*>(about->FindWindow("staticText")))
            version = text->GetLabel();
        during = TempMovies().size();
        auto* player = dynamic_cast<NPlayer::CPlayerControl*>(about->FindWindow("control"));
        if (player) {
            // A crashed player is started afresh: the state is told again,
            // and the bars slide in anew.
            player->Bind(NPlayer::EVT_PLAYER_STATE, [&](wxCommandEvent& e) {
                state = qztest::PlayerStateOf(e);
                shownAt = std::chrono::steady_clock::now();
            });
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            // The bars have slid in about 1.5 s after the first frame.
            auto settled = [&] {
                // A failure ends the wait at once. A shown movie must stay up for 2.5 s, a second
                // more than the bars need, and a restart sets shownAt anew, so the time counts
                // from the latest showing.
                return state == NPlayer::kMovieFailed ||
                       (state == NPlayer::kMovieShown &&
                        std::chrono::steady_clock::now() - shownAt > std::chrono::milliseconds(2500));
            };
            while (!settled() && std::chrono::steady_clock::now() < end) {
                // This loop runs inside a timer handler and holds up the dialog's own loop, so the
                // player's events arrive only through Yield.
                wxTheApp->Yield(true);
                wxMilliSleep(10);
            }
            if (const char* keep = std::getenv("QZ_SHOT_DIR"))
                wxExecute(wxString("import -window root ") + keep + "/about.png", wxEXEC_SYNC);
        }
        // Stands outside the player branch because ShowAboutBox returns only once the dialog
        // closes; without the click the test would hang.
        qztest::Click(about, wxID_OK);
    };
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { inspect(); });
    poll.Start(50);
    // Blocks until inspect has clicked OK, so the checks below see the collected values and a
    // folder the dialog is done with.
    ShowAboutBox(m_frame);
    EXPECT_EQ(title, "About Quorvex3");
    EXPECT_EQ(version, "Quorvex3 Version : 3.0.1");
    EXPECT_EQ(state, NPlayer::kMovieShown) << "the movie plays in the dialog";
    EXPECT_EQ(during, before + 1) << "the movie was written to a temporary file";
    EXPECT_EQ(TempMovies().size(), before) << "and removed afterwards";
}
