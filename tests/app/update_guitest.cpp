// The update check against a local HTTPS server: what the user is told, when
// the day stamp is written, and that the GUI goes on while the check waits.
#include "view/document/Opener.h"
#include "view/document/PrefMan.h"
#include "app/UpdateCheck.h"

#include "AppTestSupport.h"
#include "GuiPump.h"
#include "foundation/base/Environment.h"
#include "foundation/base/UiStrings.h"
#include "tests/foundation/GuiTestSupport.h"
#include "tests/platform/net/LocalHttpsServer.h"
#include "tests/support/require_tool.h"

#include <wx/timer.h>

#include <chrono>

namespace {

// Takes the place of the program's opener and keeps the URLs and file paths it is asked to open,
// in call order, in one list. Both methods return true, so the caller goes on as after a
// successful open.
class CRecordingOpener : public IOpener
{
public:
    std::vector<wxString> opened;
    bool OpenUrl(const wxString& url) override
    {
        opened.push_back(url);
        return true;
    }
    bool OpenFile(const wxString& path) override
    {
        opened.push_back(path);
        return true;
    }
};

class UpdateCheckTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QZ_REQUIRE_TOOL("python3");
        QZ_REQUIRE_TOOL("openssl");
        ASSERT_TRUE(m_server.IsUp()) << "the local HTTPS server did not start";
        // The server's certificate is accepted through its own CA file. With that path empty the
        // check fails, as the end of the failure test shows.
        m_checker.SetTrustedCertificatesForTests(m_server.CaFile());
        // The opener is global state and m_opener dies with the fixture, so the old pointer is
        // kept and TearDown puts it back.
        m_previousOpener = SetOpener(&m_opener);
        CPrefMan::SetPref(kPrefCheckUpdates, true);
    }
    void TearDown() override
    {
        SetOpener(m_previousOpener);
    }

    // Writes the address into the global wxConfig under the preferences group. Call it before the
    // check starts.
    void UseAddress(const std::string& address)
    {
        zowx::SScopedConfig scope(kPreferencesGroup);
        wxConfigBase::Get()->Write(kVersionsUrlKey, wxString::FromUTF8(address));
    }

    // Runs one check to its end; the ticks of a 20 ms timer meanwhile.
    int RunCheck(bool forced)
    {
        // Check returns while the request is still open, so the GUI loop has to run until
        // IsRunning turns false. When Check starts nothing, the condition is false at once.
        m_checker.Check(forced);
        return RunGuiWhile([this] { return m_checker.IsRunning(); }, 30);
    }

    // Members are destroyed in reverse order: the checker goes first, while the server, the opener
    // and the configuration still exist.
    CPrivateConfig m_config;
    CLocalHttpsServer m_server;
    CRecordingOpener m_opener;
    IOpener* m_previousOpener = nullptr;
    CUpdateChecker m_checker;
};

} // namespace

TEST_F(UpdateCheckTest, ForcedCheckTellsWhatItFound)
{
    const wxString download = UiStrings::kDownloadPageUrl;
    struct SCase
    {
        const char* adus;
        bool newer;
    } cases[] = {
        {"3.0.1", false}, {"3.0.1.1", true}, {"3.0.2", true}, {"3.0.10", true}, {"3.0", false},
        {"abc", false},   {"", false},       {"-", false},    {"99999999999", true},
    };
    for (const SCase& c : cases) {
        qztest::CMessageBoxAnswerer boxes;
        boxes.answer = wxID_YES;
        m_opener.opened.clear();
        // Today's stamp from the case before would hide a missing write, so each case starts from
        // 0.
        CPrefMan::SetLastUpdateCheck(0);
        UseAddress(m_server.Base() + "/versions/" + c.adus);
        RunCheck(true);
        ASSERT_EQ(boxes.messages.size(), 1u) << c.adus;
        EXPECT_EQ(boxes.messages[0], c.newer ? UiStrings::kMsgUpdateFound : UiStrings::kNoNewUpdates) << c.adus;
        // The answer is Yes in all cases, so an empty list shows that the download page was not
        // opened without a newer version.
        EXPECT_EQ(m_opener.opened, c.newer ? std::vector<wxString>{download} : std::vector<wxString>{}) << c.adus;
        // A reply such as "abc" is still an answer from the server, so the day counts as checked.
        EXPECT_EQ(CPrefMan::GetLastUpdateCheck(), GetDayStamp()) << c.adus;
    }
    EXPECT_TRUE(download.StartsWith("https://"));
}

TEST_F(UpdateCheckTest, AutomaticCheckRunsOncePerDayAndOnlyWhenAllowed)
{
    qztest::CMessageBoxAnswerer boxes;
    boxes.answer = wxID_NO;
    UseAddress(m_server.Base() + "/versions/3.0.2");
    // The two reasons to stay quiet are tried apart: first today's stamp with checks allowed, then
    // an old stamp with checks switched off.
    CPrefMan::SetLastUpdateCheck(GetDayStamp());
    RunCheck(false);
    CPrefMan::SetLastUpdateCheck(0);
    CPrefMan::SetPref(kPrefCheckUpdates, false);
    RunCheck(false);
    EXPECT_EQ(m_server.Requests(), "") << "no request at all";
    EXPECT_TRUE(boxes.messages.empty());

    CPrefMan::SetPref(kPrefCheckUpdates, true);
    RunCheck(false);
    // The request log is not cleared between the runs, so this single line also confirms that the
    // two runs before sent nothing.
    EXPECT_EQ(m_server.Requests(), "/versions/3.0.2\n");
    EXPECT_EQ(boxes.messages, std::vector<wxString>{UiStrings::kMsgUpdateFound});
    EXPECT_TRUE(m_opener.opened.empty()) << "answered No";
    EXPECT_EQ(CPrefMan::GetLastUpdateCheck(), GetDayStamp());
}

TEST_F(UpdateCheckTest, FailuresLeaveTheStampAndSpeakOnlyWhenForced)
{
    const std::string http = "http" + m_server.Base().substr(5) + "/versions/3.0.2";
    const std::string cases[] = {m_server.Base() + "/missing", http, m_server.Base() + "/big"};
    for (const std::string& address : cases) {
        UseAddress(address);
        for (bool forced : {false, true}) {
            qztest::CMessageBoxAnswerer boxes;
            // 5 is neither 0 nor today's stamp: the automatic check is still due, and a reset or a
            // fresh stamp would both show.
            CPrefMan::SetLastUpdateCheck(5);
            RunCheck(forced);
            EXPECT_EQ(CPrefMan::GetLastUpdateCheck(), 5) << address;
            EXPECT_EQ(boxes.messages,
                      forced ? std::vector<wxString>{UiStrings::kMsgUpdateCheckFailed} : std::vector<wxString>{})
                << address;
        }
    }
    // Without the test's certificate the server is not trusted, and the
    // environment cannot hand the program one.
    m_checker.SetTrustedCertificatesForTests(std::string());
    // Set while the checker has no certificate, so a program that read this variable would succeed
    // here and fail the test.
    wxSetEnv("QZ_UPDATE_CA_FILE", wxString::FromUTF8(m_server.CaFile()));
    UseAddress(m_server.Base() + "/versions/3.0.2");
    qztest::CMessageBoxAnswerer boxes;
    RunCheck(true);
    // The environment belongs to the whole process, so it is restored before the result is
    // compared.
    wxUnsetEnv("QZ_UPDATE_CA_FILE");
    EXPECT_EQ(boxes.messages, std::vector<wxString>{UiStrings::kMsgUpdateCheckFailed});
}

TEST_F(UpdateCheckTest, StalledServerTimesOutWhileTheGuiRuns)
{
    qztest::CMessageBoxAnswerer boxes;
    UseAddress(m_server.Base() + "/stall");
    m_checker.SetTimeouts(1000, 1500);
    const int ticks = RunCheck(true);
    // 1500 ms hold about 75 ticks of 20 ms. Asking for 30 leaves room for a slow machine, while a
    // blocked GUI would give almost none.
    EXPECT_GE(ticks, 30) << "a 20 ms timer over the 1.5 s wait";
    EXPECT_EQ(boxes.messages, std::vector<wxString>{UiStrings::kMsgUpdateCheckFailed});
}

TEST_F(UpdateCheckTest, QuittingDuringACheckEndsItQuietly)
{
    qztest::CMessageBoxAnswerer boxes;
    UseAddress(m_server.Base() + "/stall");
    m_checker.Check(true);
    EXPECT_TRUE(m_checker.IsRunning());
    // Gives the request time to get under way. No events are handled here, so nothing can be shown
    // yet.
    wxMilliSleep(200);
    const auto start = std::chrono::steady_clock::now();
    m_checker.Cancel();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_FALSE(m_checker.IsRunning());
    // Handles events that the cancelled check may have left in the queue; a late result would open
    // a box here.
    for (int i = 0; i < 10; ++i)
        wxTheApp->Yield(true);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_FALSE(wxIsBusy());
}
