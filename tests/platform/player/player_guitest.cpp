// The player control on screen: a movie written with the SWF kit shows its
// colours where the movie draws them.
#include "platform/player/PlayerControl.h"

#include "platform/swfkit/swfkit.h"
#include "tests/foundation/TempDir.h"
#include "tests/support/player_state.h"
#include "tests/support/require_tool.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

// Shows the player control in a real window and checks what it draws and which states it tells. A
// small movie is built in memory, written to a scratch folder and loaded; the GUI is then pumped
// by hand, because the control's events arrive only while the event loop runs. Colours are read
// from a screenshot of the whole screen. The crash test replaces the player's files with a script
// that traps at a chosen moment and compares the full list of states. A player folder is set
// before Create, and Create comes before LoadMovie. Movie lengths are in twips, 20 to a pixel.
const int kTwips = 20;

// 400 x 300 on #2040C0 with a red rectangle over 100..300 x 75..225.
std::vector<uint8_t> RectangleMovie()
{
    using namespace transform;
    FSMovie swf(true, 8);
    swf.setFrameSize(FSBounds(0, 0, 400 * kTwips, 300 * kTwips));
    swf.setFrameRate(12);
    swf.add(std::make_shared<FSSetBackgroundColor>(FSColor(0x20, 0x40, 0xC0)));
    FSShape shape;
    // Fill styles count from 1, so this picks the first entry of the list given to the shape
    // definition below. The four lines run 200 right, 150 down, 200 left and 150 up, which closes
    // the outline at its starting point.
    shape.add(FSShapeStyle().setFillStyle1(1).setMove(100 * kTwips, 75 * kTwips));
    shape.add(FSLine(200 * kTwips, 0));
    shape.add(FSLine(0, 150 * kTwips));
    shape.add(FSLine(-200 * kTwips, 0));
    shape.add(FSLine(0, -150 * kTwips));
    const int id = swf.newIdentifier();
    swf.add(std::make_shared<FSDefineShape3>(
        id, FSBounds(100 * kTwips, 75 * kTwips, 300 * kTwips, 225 * kTwips),
        std::vector<FSFillStylePtr>{std::make_shared<FSSolidFill>(FSColor(0xFF, 0, 0))}, shape));
    // The id ties this placement to the shape defined above; without it the shape would be known
    // to the movie but not drawn.
    swf.add(std::make_shared<FSPlaceObject2>(id, 1));
    // Ends the frame: what was placed before it becomes visible here.
    swf.add(std::make_shared<FSShowFrame>());
    return swf.encode();
}

// A failed ASSERT leaves only this helper. The caller runs on, with the failure already recorded.
void WriteBytes(const wxString& path, const std::vector<uint8_t>& bytes)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened());
    ASSERT_EQ(file.Write(bytes.data(), bytes.size()), bytes.size());
}

// Runs the GUI until the control tells its state, at most the seconds.
int WaitForState(NPlayer::CPlayerControl* control, int seconds)
{
    // Stays at -1 until an event arrives, so a timeout returns -1, which matches no state the
    // tests expect.
    int state = -1;
    control->Bind(NPlayer::EVT_PLAYER_STATE, [&](wxCommandEvent& e) {
        state = qztest::PlayerStateOf(e);
        if (state == NPlayer::kMovieFailed)
            ADD_FAILURE() << "player: " << e.GetString().utf8_string();
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The first state told ends the wait. Yield lets the pending events through, and the short
    // sleep keeps the loop from spinning.
    while (state < 0 && std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return state;
}

void ExpectColour(const wxImage& shot, const wxPoint& at, unsigned char r, unsigned char g, unsigned char b)
{
    // A point outside the picture must end the check before the pixel reads below.
    ASSERT_TRUE(shot.GetWidth() > at.x && shot.GetHeight() > at.y);
    EXPECT_EQ(shot.GetRed(at.x, at.y), r) << at.x << "," << at.y;
    EXPECT_EQ(shot.GetGreen(at.x, at.y), g) << at.x << "," << at.y;
    EXPECT_EQ(shot.GetBlue(at.x, at.y), b) << at.x << "," << at.y;
}

class PlayerControlTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Destroy only schedules the deletion of a top-level window. ProcessIdle carries it out,
        // so no window is left over for the next test. The pointer is still null if a test ends
        // before making its frame.
        if (m_frame)
            m_frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    wxFrame* m_frame = nullptr;
    CScratchDir m_dir;
};

} // namespace

TEST_F(PlayerControlTest, MovieShowsItsColours)
{
    QZ_REQUIRE_TOOL("import");
    const wxString movie = m_dir.Path() + "/rect.swf";
    WriteBytes(movie, RectangleMovie());

    m_frame = new wxFrame(nullptr, wxID_ANY, "player", wxPoint(0, 0), wxSize(500, 400));
    auto* control = new NPlayer::CPlayerControl;
    ASSERT_TRUE(control->Create(m_frame, wxSize(400, 300), "control")) << "player files or WebKit missing";
    EXPECT_EQ(control->GetMinSize(), wxSize(400, 300));
    // The frame's one child fills it: the client area is the movie's size.
    m_frame->SetClientSize(400, 300);
    m_frame->Show();
    ASSERT_TRUE(control->LoadMovie(movie));
    ASSERT_EQ(WaitForState(control, 60), NPlayer::kMovieShown);

    const wxString png = m_dir.Path() + "/shot.png";
    // With QZ_SHOT_DIR set, a copy of the screenshot outlives the scratch folder.
    const wxString keep = wxString(std::getenv("QZ_SHOT_DIR") ? std::getenv("QZ_SHOT_DIR") : "");
    // Runs synchronously, so the picture is complete before it is loaded.
    ASSERT_EQ(wxExecute("import -window root " + png, wxEXEC_SYNC), 0);
    wxImage shot(png, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(shot.IsOk());
    if (!keep.empty())
        wxCopyFile(png, keep + "/player_rect.png");
    // The screenshot covers the whole screen, so points of the movie are shifted by the control's
    // place on it.
    const wxPoint origin = control->GetScreenPosition();
    // (200,150) is the middle of the red rectangle. The two points below lie outside it, up left
    // and down right, and must show the background: 0x20, 0x40, 0xC0 is 32, 64, 192.
    ExpectColour(shot, origin + wxPoint(200, 150), 255, 0, 0);
    ExpectColour(shot, origin + wxPoint(50, 40), 32, 64, 192);
    ExpectColour(shot, origin + wxPoint(350, 260), 32, 64, 192);
}

TEST_F(PlayerControlTest, MissingPlayerFilesMeanNoControl)
{
    m_frame = new wxFrame(nullptr, wxID_ANY, "player");
    auto* control = new NPlayer::CPlayerControl;
    control->SetPlayerFolder(m_dir.Path() + "/ruffle-renamed");
    EXPECT_FALSE(control->Create(m_frame, wxSize(400, 300), "control"));
    EXPECT_FALSE(control->LoadMovie(m_dir.Path() + "/rect.swf"));
    // Create failed, so the frame has not taken the control over and the test deletes it itself.
    delete control;
}

namespace {

// When the stand-in player below traps.
enum ECrash
{
    kCrashAtFirstStart,
    kCrashAfterFirstFrame, // while the first start plays
    kCrashAtEveryStart,
};

// A stand-in for the player that traps where the case says; a fresh start
// carries "start=" in the page's address. As the real one does, the dead
// player then throws a plain error when it is called again. Otherwise it
// tells that the movie's first frame is there.
wxString CrashingPlayerScript(ECrash crash)
{
    // These become JavaScript conditions. In the two first-start cases "!fresh" is true only while
    // the address lacks "start=", so the second start plays. At most one of the two conditions can
    // hold in a given case.
    const char* trapsNow = crash == kCrashAtEveryStart ? "true" : crash == kCrashAtFirstStart ? "!fresh" : "false";
    const char* trapsLater = crash == kCrashAfterFirstFrame ? "!fresh" : "false";
    // trap queues the plain error before it throws the RuntimeError, so one crash raises two
    // errors and must still lead to one restart. The later trap waits 1500 ms after
    // loadedmetadata, which leaves time for the movie to be told as shown first.
    return wxString("window.RufflePlayer = window.RufflePlayer || {};\n"
                    "function trap() {\n"
                    "  setTimeout(() => { throw new Error(\"recursive use of an object\"); }, 0);\n"
                    "  throw new WebAssembly.RuntimeError(\"unreachable\");\n"
                    "}\n"
                    "window.RufflePlayer.newest = () => ({ createPlayer: () => {\n"
                    "  const player = document.createElement(\"div\");\n"
                    "  player.ruffle = () => ({ load: () => setTimeout(() => {\n"
                    "    const fresh = location.search.indexOf(\"start=\") >= 0;\n"
                    "    if (") +
           trapsNow +
           ") trap();\n"
           "    player.dispatchEvent(new Event(\"loadedmetadata\"));\n"
           "    if (" +
           trapsLater +
           ") setTimeout(trap, 1500);\n"
           "  }, 0) });\n"
           "  return player;\n"
           "} });\n";
}

} // namespace

TEST_F(PlayerControlTest, APlayerThatCrashesIsStartedAfresh)
{
    using namespace NPlayer;
    const struct
    {
        ECrash crash;
        const char* name;
        // The states in the order they must be told. In the last case three starts trap: the first
        // two each bring a restart and the third brings the failure.
        std::vector<int> states;
    } cases[] = {
        {kCrashAtFirstStart, "at the first start", {kMovieRestarting, kMovieShown}},
        {kCrashAfterFirstFrame, "while the first start plays", {kMovieShown, kMovieRestarting, kMovieShown}},
        {kCrashAtEveryStart, "at every start", {kMovieRestarting, kMovieRestarting, kMovieFailed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString folder = m_dir.Path() + wxString::Format("/player%d", int(c.crash));
        ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
        wxFFile script(folder + "/ruffle.js", "w");
        ASSERT_TRUE(script.IsOpened() && script.Write(CrashingPlayerScript(c.crash)));
        script.Close();
        // The file only has to exist; the script written above never loads it.
        WriteBytes(folder + "/core.wasm", {0});
        WriteBytes(m_dir.Path() + "/movie.swf", RectangleMovie());

        auto* frame = new wxFrame(nullptr, wxID_ANY, "player", wxPoint(0, 0), wxSize(500, 400));
        auto* control = new CPlayerControl;
        control->SetPlayerFolder(folder);
        ASSERT_TRUE(control->Create(frame, wxSize(400, 300), "control"));
        frame->Show();
        std::vector<int> states;
        wxString reason;
        // Bound before LoadMovie so that no state is missed. The reason kept is that of the latest
        // event.
        control->Bind(EVT_PLAYER_STATE, [&](wxCommandEvent& e) {
            states.push_back(e.GetInt());
            reason = e.GetString();
        });
        ASSERT_TRUE(control->LoadMovie(m_dir.Path() + "/movie.swf"));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (states.size() < c.states.size() && std::chrono::steady_clock::now() < end) {
            wxTheApp->Yield(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A moment longer: one more start, or a dead player's later errors,
        // would tell again.
        for (int i = 0; i < 200; ++i) {
            // 200 rounds of 10 ms make at least 2 seconds, longer than the 1500 ms before a late
            // trap, so a second one would still be caught.
            wxTheApp->Yield(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(states, c.states);
        if (c.states.back() == kMovieFailed) {
            // The failure has to name the error that killed the player, not the plain one that
            // follows it.
            EXPECT_NE(reason.Find("RuntimeError"), wxNOT_FOUND) << reason.utf8_string();
        }
        // The handler refers to this round's locals, so the frame and its control must be gone
        // before those go out of scope.
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
}

TEST_F(PlayerControlTest, MovieShowsItsColoursWhenStartedInThePlainLocale)
{
    // The command below sets this variable, so a run started from here can't start another.
    if (std::getenv("QZ_PLAYER_PLAIN_LOCALE_RUN"))
        GTEST_SKIP() << "this is the run in the plain locale";
    QZ_REQUIRE_TOOL("import");
    // The whole process starts in "C", as a desktop without a language would
    // start the program.
    const wxString self = wxStandardPaths::Get().GetExecutablePath();
    // LC_ALL and the single LC_ variables take precedence over LANG, so they are removed for
    // LANG=C to take effect. The filter has no wildcard and so picks the colour test alone, not
    // this one.
    const wxString command = "env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANG=C QZ_PLAYER_PLAIN_LOCALE_RUN=1 '" + self +
                             "' --gtest_filter=PlayerControlTest.MovieShowsItsColours";
    wxArrayString output, errors;
    const long status = wxExecute(command, output, errors, wxEXEC_SYNC);
    EXPECT_EQ(status, 0) << wxJoin(output, '\n').utf8_string() << wxJoin(errors, '\n').utf8_string();
}
