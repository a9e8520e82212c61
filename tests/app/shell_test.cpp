// The shell without a display: start-up and shutdown order, the command-line
// document, preferences and day stamps.
#include "app/AppLifeSteps.h"
#include "view/document/PrefMan.h"
#include "app/UpdateCheck.h"
#include "app/ZoFlashApp.h"

#include "AppTestSupport.h"
#include "foundation/base/Environment.h"
#include "foundation/base/FileNames.h"
#include "model/clipboard/ZoClipboard.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/ffile.h>

#include <climits>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Records every step; the answers of the three deciding steps are set by
// the test.
class CRecordingSteps : public IAppLifeSteps
{
public:
    // The defaults describe an only instance with a player present, so an object left untouched
    // goes through start-up to the end; the exit-status test relies on this for its last run.
    // handOff is consulted only when anotherRunning is true.
    bool anotherRunning = false;
    EHandOffResult handOff = EHandOffResult::kTaken;
    bool playerThere = true;
    // The steps in the order they were called. The deciding steps add their name before they
    // answer, so a step whose answer ends start-up still appears as the last entry.
    std::vector<std::string> calls;

    void RegisterClipboardFormats() override { calls.push_back("clipboard"); }
    void AddCatalogs() override { calls.push_back("catalogs"); }
    void CreateInstanceChecker() override { calls.push_back("checker"); }
    bool IsAnotherInstanceRunning() override
    {
        calls.push_back("another?");
        return anotherRunning;
    }
    EHandOffResult HandOffCommandLineDocument() override
    {
        calls.push_back("hand off");
        return handOff;
    }
    void TakeOverInstanceLock() override { calls.push_back("take lock"); }
    void LoadFileHistory() override { calls.push_back("load history"); }
    void RegisterImageHandlers() override { calls.push_back("image handlers"); }
    void CreateParentFrame() override { calls.push_back("parent frame"); }
    bool CheckFlashPlayer() override
    {
        calls.push_back("player?");
        return playerThere;
    }
    void OpenCommandLineDocumentOrStartupMenu() override { calls.push_back("open"); }
    void AskAboutUpdateChecks() override { calls.push_back("ask updates"); }
    void SaveFileHistory() override { calls.push_back("save history"); }
    void ClearDocuments() override { calls.push_back("clear"); }
    void DeleteDocManager() override { calls.push_back("delete manager"); }
    void DeleteInstanceChecker() override { calls.push_back("delete checker"); }
    int BaseExit() override
    {
        calls.push_back("base exit");
        // An arbitrary value that is easy to recognise: two more steps run after this one, and the
        // shutdown test checks that their work does not replace it.
        return 7;
    }
    void ClearShapeCache() override { calls.push_back("shape cache"); }
    void DeleteEffectManager() override { calls.push_back("delete effects"); }
};

using CCalls = std::vector<std::string>;

// The single byte only makes the file exist; the tests that use it look at names and file kinds.
// The file is closed when the function returns. A failed ASSERT leaves this helper alone, not the
// calling test, although the test is still marked as failed.
void WriteFile(const wxString& path)
{
    wxFFile file(path, "w");
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write("x");
}

} // namespace

TEST(ShellLife, StartUpRunsItsStepsInOrderAndStopsWhereItMust)
{
    // These four steps come before the first decision, so they are the same for every row; a row
    // lists only what follows them.
    const CCalls common = {"clipboard", "catalogs", "checker", "another?"};
    struct SCase
    {
        const char* name;
        bool another;
        bool player;
        bool result;
        CCalls rest;
        // Rows that leave this out get kNotTaken. For "another instance" that means start-up ends
        // right after "hand off", while kNobodyThere makes it go on with "take lock".
        EHandOffResult handOff = EHandOffResult::kNotTaken;
    } cases[] = {
        {"only instance",
         false,
         true,
         true,
         {"load history", "image handlers", "parent frame", "player?", "open", "ask updates"}},
        {"another instance", true, true, false, {"hand off"}},
        // A copy that holds the lock but no longer receives (it is ending):
        // this one starts in its place and opens the document here.
        {"another instance, nobody there",
         true,
         true,
         true,
         {"hand off", "take lock", "load history", "image handlers", "parent frame", "player?", "open", "ask updates"},
         EHandOffResult::kNobodyThere},
        {"no player", false, false, false, {"load history", "image handlers", "parent frame", "player?"}},
    };
    for (const SCase& c : cases) {
        CRecordingSteps steps;
        steps.anotherRunning = c.another;
        steps.playerThere = c.player;
        steps.handOff = c.handOff;
        EXPECT_EQ(RunStartup(steps), c.result) << c.name;
        CCalls expected = common;
        expected.insert(expected.end(), c.rest.begin(), c.rest.end());
        // The whole list is compared, so a step that runs after start-up should have stopped fails
        // the test just as a missing or misplaced one does.
        EXPECT_EQ(steps.calls, expected) << c.name;
    }
}

TEST(ShellLife, ShutdownRunsItsStepsInOrderAndKeepsTheBaseResult)
{
    CRecordingSteps steps;
    // The 7 comes from BaseExit, the fifth of seven steps. It has to be kept while the shape cache
    // and the effect manager are still being cleared away.
    EXPECT_EQ(RunShutdown(steps), 7);
    EXPECT_EQ(steps.calls, (CCalls{"save history", "clear", "delete manager", "delete checker", "base exit",
                                   "shape cache", "delete effects"}));
}

TEST(ShellLife, TheExitStatusTellsWhetherTheHandOffWasTaken)
{
    const int kToolkitFailure = 255; // what the toolkit's entry returns when start-up ends the process
    struct SCase
    {
        const char* name;
        bool another;
        EHandOffResult handOff;
        bool player;
        int status;
    } cases[] = {
        {"hand-off accepted", true, EHandOffResult::kTaken, true, 0},
        {"hand-off refused or unanswered", true, EHandOffResult::kNotTaken, true, kHandOffRefusedStatus},
        {"no player", false, EHandOffResult::kTaken, false, kToolkitFailure},
    };
    for (const SCase& c : cases) {
        CRecordingSteps steps;
        steps.anotherRunning = c.another;
        steps.handOff = c.handOff;
        steps.playerThere = c.player;
        EXPECT_FALSE(RunStartup(steps)) << c.name;
        // ExitStatusAfterRun is given only the toolkit's number, so it depends on what the
        // preceding RunStartup left behind; the two calls must stay in this order. The last row
        // follows a refused hand-off and still expects the toolkit's 255, so each start-up must
        // replace the earlier outcome.
        EXPECT_EQ(ExitStatusAfterRun(kToolkitFailure), c.status) << c.name;
    }
    CRecordingSteps running;
    EXPECT_TRUE(RunStartup(running));
    EXPECT_EQ(ExitStatusAfterRun(3), 3) << "a run that reached the main loop keeps its own status";
}

TEST(ShellCommandLine, FirstQualifyingArgumentDecides)
{
    CScratchDir dir;
    const wxString d = dir.Path() + "/";
    WriteFile(d + "a.zof");
    WriteFile(d + "B.ZOF");
    WriteFile(d + "c.ZOFC");
    WriteFile(d + "notes.txt");
    // The folder and the FIFO carry the document extension, so only a check of the file's kind can
    // rule them out. Opening a FIFO for reading waits for a writer, and here none ever comes.
    ASSERT_TRUE(wxFileName::Mkdir(d + "folder.zof"));
    ASSERT_EQ(mkfifo((d + "pipe.zof").fn_str(), 0600), 0);
    struct SCase
    {
        const char* name;
        std::vector<wxString> args;
        wxString expected;
        // How often the callback must run. In "component first" the search ends at c.ZOFC with one
        // message and an empty result, though a.zof follows; with the order reversed a.zof is
        // returned before the component is reached, so there is no message.
        int messages;
    } cases[] = {
        {"program only", {"/usr/bin/quorvex"}, "", 0},
        {"document", {"/usr/bin/quorvex", d + "a.zof"}, d + "a.zof", 0},
        {"upper-case extension", {"/usr/bin/quorvex", d + "B.ZOF"}, d + "B.ZOF", 0},
        {"missing, then other files skipped", {"q", d + "none.zof", d + "notes.txt", d + "a.zof"}, d + "a.zof", 0},
        {"component first hides a later document", {"q", d + "c.ZOFC", d + "a.zof"}, "", 1},
        {"document before a component", {"q", d + "a.zof", d + "c.ZOFC"}, d + "a.zof", 0},
        {"a folder or a FIFO is no file", {"q", d + "folder.zof", d + "pipe.zof"}, "", 0},
    };
    for (const SCase& c : cases) {
        wxArrayString args;
        for (const wxString& a : c.args)
            args.Add(a);
        int messages = 0;
        EXPECT_EQ(CZoFlashApp::FindCommandLineDocument(args, [&] { ++messages; }), c.expected) << c.name;
        EXPECT_EQ(messages, c.messages) << c.name;
    }
}

// A document argument that cannot be read is told with its name and the
// system's reason; nothing is opened, so a FIFO or an endless device cannot
// hold the start-up.
TEST(ShellCommandLine, AnUnreadableDocumentIsToldWithItsReason)
{
    CScratchDir dir;
    const wxString d = dir.Path() + "/";
    WriteFile(d + "a.zof");
    ASSERT_TRUE(wxFileName::Mkdir(d + "folder.zof"));
    ASSERT_EQ(mkfifo((d + "pipe.zof").fn_str(), 0600), 0);
    // Followed through the link this is a character device whose data never ends, so reading it to
    // the end would not return.
    ASSERT_EQ(symlink("/dev/zero", (d + "zero.zof").fn_str()), 0);
    // A link that names itself can never be resolved; the system gives up with its "too many
    // levels" error.
    ASSERT_EQ(symlink((d + "loop.zof").fn_str(), (d + "loop.zof").fn_str()), 0);
    const struct
    {
        const char* file;
        const char* reason;
    } cases[] = {
        {"none.zof", "No such file or directory"},
        {"folder.zof", "Is a directory"},
        {"pipe.zof", "Not a regular file"},
        {"zero.zof", "Not a regular file"},
        {"loop.zof", "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        const wxString path = d + c.file;
        wxArrayString args;
        args.Add("quorvex");
        args.Add(path);
        EXPECT_EQ(CZoFlashApp::DescribeUnreadableCommandLineDocument(args),
                  "Failed to load file.\n" + wxString(c.reason) + "\n(Loading file <" + path + ">)")
            << c.file;
    }
    // A readable document gives an empty text, and notes.txt after it adds no complaint.
    wxArrayString good;
    good.Add("quorvex");
    good.Add(d + "a.zof");
    good.Add(d + "notes.txt");
    EXPECT_EQ(CZoFlashApp::DescribeUnreadableCommandLineDocument(good), "");
}

// A document whose name is not UTF-8 is found on the command line as the
// bytes it is named with.
TEST(ShellCommandLine, ANameThatIsNotUtf8IsFound)
{
    // wxConvFileName is one pointer for the whole process, so the converter in use is kept here
    // and put back at the end for the tests that run later.
    wxMBConv* previous = wxConvFileName;
    zowx::UseByteExactFileNames();
    CScratchDir dir;
    // In UTF-8 the byte E9 opens a three-byte sequence, which neither "s" nor "." can continue, so
    // this name is not valid UTF-8. Those same two characters also end the hex escapes, as they
    // are not hex digits.
    const std::string raw = std::string(dir.Path().fn_str()) + "/r\xE9sum\xE9.zof";
    {
        // Created through the C library with the raw bytes, so that the name on disk does not
        // depend on the conversion being tested.
        FILE* file = std::fopen(raw.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    // Each argument ends with a zero byte, the layout Linux uses for a process's command line. The
    // zeros are added as characters because a string literal holding only a zero would append
    // nothing.
    const wxArrayString args = zowx::SplitCommandLine(std::string("quorvex") + '\0' + raw + '\0');
    const wxString found = CZoFlashApp::FindCommandLineDocument(args, [] {});
    // fn_str converts with the current wxConvFileName, so this comparison has to come before the
    // old converter is put back.
    EXPECT_EQ(std::string(found.fn_str()), raw);
    EXPECT_EQ(CZoFlashApp::DescribeUnreadableCommandLineDocument(args), "");
    wxConvFileName = previous;
}

TEST(ShellCommandLine, RelativePathBecomesAbsoluteInThisFolder)
{
    CScratchDir dir;
    WriteFile(dir.Path() + "/r.zof");
    // The working folder belongs to the whole process; it is restored before the check, so a
    // failing expectation cannot leave later tests in the scratch folder.
    const wxString previous = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(dir.Path()));
    wxArrayString args;
    args.Add("quorvex");
    args.Add("r.zof");
    const wxString found = CZoFlashApp::FindCommandLineDocument(args, [] {});
    wxSetWorkingDirectory(previous);
    EXPECT_EQ(found, dir.Path() + "/r.zof");
}

TEST(ShellCommandLine, InstanceNameCarriesTheUser)
{
    EXPECT_EQ(CZoFlashApp::MakeInstanceName("kim"), "Quorvex3 Free Edition - [kim]");
    // An empty user name keeps the brackets, so the name has the same form for everyone.
    EXPECT_EQ(CZoFlashApp::MakeInstanceName(""), "Quorvex3 Free Edition - []");
}

TEST(ShellPreferences, DefaultsStoredValuesAndUnknownIds)
{
    CPrivateConfig config;
    struct SCase
    {
        int id;
        const char* key;
        bool defaultValue;
    } cases[] = {
        {kPrefPublishWithHtml, "publish with html", true},
        {kPrefTimelineOnLarge, "timeline on large", false},
        {kPrefCheckUpdates, "check updates", false},
        {kPrefAskCheckUpdates, "ask check updates", true},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(CPrefMan::GetPrefKey(c.id).key, c.key);
        EXPECT_EQ(CPrefMan::GetPref(c.id), c.defaultValue) << c.key;
        // Storing the opposite of the default shows that the next read returns the stored value
        // and not the fallback.
        CPrefMan::SetPref(c.id, !c.defaultValue);
        EXPECT_EQ(CPrefMan::GetPref(c.id), !c.defaultValue) << c.key;
    }
    // An id without a key is not stored: reading it back gives false although true was set. Had it
    // been written under its empty key, the entry would be "/Preferences/", which is looked for in
    // the file further down.
    CPrefMan::SetPref(4096, true);
    EXPECT_FALSE(CPrefMan::GetPref(4096));
    EXPECT_TRUE(CPrefMan::GetPrefKey(4101).key.empty());

    EXPECT_EQ(CPrefMan::GetLastUpdateCheck(), 0);
    CPrefMan::SetLastUpdateCheck(GetDayStamp(2026, 351));
    // 2026 * 366 + 351 = 741867. Before anything is stored the stamp reads as 0.
    EXPECT_EQ(CPrefMan::GetLastUpdateCheck(), 2026 * 366 + 351);

    // Each operation leaves the configuration's path where it was.
    wxConfigBase::Get()->SetPath("/Elsewhere");
    CPrefMan::GetPref(kPrefCheckUpdates);
    CPrefMan::SetLastUpdateCheck(1);
    EXPECT_EQ(wxConfigBase::Get()->GetPath(), "/Elsewhere");

    // Written into the group, in a file only the user can read.
    wxConfigBase::Get()->Flush();
    // A second configuration object reads the file itself, so it sees only what the Flush before
    // it has written out.
    wxFileConfig stored(wxString(), wxString(), zowx::GetConfigFilePath(), wxString(), wxCONFIG_USE_LOCAL_FILE);
    // The loop stored false for this key. The fallback given here is true, so false can only have
    // come from the file.
    EXPECT_FALSE(stored.ReadBool("/Preferences/publish with html", true));
    EXPECT_FALSE(stored.HasEntry("/Preferences/")) << "no entry for the unknown id";
    struct stat st{};
    ASSERT_EQ(stat(zowx::GetConfigFilePath().fn_str(), &st), 0);
    // The mask drops the file-type bits and leaves the permissions: read and write for the owner,
    // nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(ShellPreferences, DayStamps)
{
    EXPECT_EQ(GetDayStamp(2026, 1), 2026 * 366 + 1);
    EXPECT_EQ(GetDayStamp(2024, 366), 2024 * 366 + 366);  // 31 December of a leap year
    // 2025 * 366 + 366 = 741516 and 2026 * 366 + 1 = 741517. With a factor of 365 both would be
    // 739491, and two different days would share a stamp.
    EXPECT_NE(GetDayStamp(2025, 366), GetDayStamp(2026, 1)) << "a stamp year leaves room for day 366";
    const wxDateTime today = wxDateTime::Today();
    EXPECT_EQ(GetDayStamp(), today.GetYear() * 366 + today.GetDayOfYear());
}

TEST(ShellInstance, RunIdentifiersOfTwoProcessesDiffer)
{
    int fds[2];
    // The pipe must exist before the fork, so that both processes hold its ends.
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const wxScopedCharBuffer guid = GetInstanceGuid().utf8_str();
        const ssize_t written = write(fds[1], guid.data(), guid.length());
        // _exit ends the child at once, without running the exit handlers or flushing the buffered
        // output it inherited from the test program, and without going on into the remaining
        // tests.
        _exit(written == static_cast<ssize_t>(guid.length()) ? 0 : 1);
    }
    // A read reports the end of the data only when every write end is closed. With this copy left
    // open, a child that wrote nothing would leave the parent waiting for ever.
    close(fds[1]);
    char buffer[64] = {};
    // One byte is held back so the zeroed buffer keeps its terminator; the 38 expected characters
    // fit easily into 63.
    const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_GT(n, 0);
    const wxString other = wxString::FromUTF8(buffer, static_cast<size_t>(n));
    const wxString mine = GetInstanceGuid();
    // 32 hex digits, 4 hyphens and 2 braces make 38. This is an ASSERT because single characters
    // are indexed below.
    ASSERT_EQ(mine.length(), 38u);
    EXPECT_EQ(other.length(), 38u);
    EXPECT_NE(mine, other);
    EXPECT_EQ(mine[0], '{');
    // The brace is at 0, eight digits at 1 to 8, a hyphen at 9, four digits at 10 to 13 and a
    // hyphen at 14, so the version digit is at 15.
    EXPECT_EQ(mine[15], '4') << "version-4 identifier";
}

TEST(ShellUpdates, ReleaseNumbersCompareAsNumbers)
{
    EXPECT_EQ(ParseVersionNumbers("3.0.1"), (std::vector<int>{3, 0, 1}));
    // An empty part between dots counts as 0, but a final dot adds no part. A part gives its
    // leading digits, so "2b" is 2 and "abc" is 0; a negative part becomes 0, a too large one
    // stops at INT_MAX, and an empty text gives no numbers at all.
    EXPECT_EQ(ParseVersionNumbers("3..1"), (std::vector<int>{3, 0, 1}));
    EXPECT_EQ(ParseVersionNumbers("3.0.1."), (std::vector<int>{3, 0, 1}));
    EXPECT_EQ(ParseVersionNumbers("abc"), (std::vector<int>{0}));
    EXPECT_EQ(ParseVersionNumbers("2b.-4"), (std::vector<int>{2, 0}));
    EXPECT_EQ(ParseVersionNumbers("99999999999"), (std::vector<int>{INT_MAX}));
    EXPECT_TRUE(ParseVersionNumbers("").empty());
    struct SCase
    {
        const char* read;
        bool newer;
    } cases[] = {
        {"3.0.1", false}, {"3.0.1.1", true}, {"3.0.2", true}, {"3.0.10", true}, {"3.0", false},
        {"abc", false},   {"", false},       {"99999999999", true}, {"2.9.99", false}, {"4", true},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(IsNewerRelease(c.read, "3.0.1"), c.newer) << c.read;
}

TEST(ShellUpdates, VersionsFileIsReadForItsKeyOnly)
{
    EXPECT_EQ(ReadNewestRelease("[windows]\nadus=3.0.2\n"), "3.0.2");
    // The key counts only inside [windows]: the 9 under [mac] is passed over, and a [windows]
    // section without the key gives an empty result.
    EXPECT_EQ(ReadNewestRelease("[mac]\nadus=9\n[windows]\nother=1\n"), "");
    EXPECT_EQ(ReadNewestRelease(""), "");
    // The length is given because the third byte is zero and would otherwise end the string: 3
    // bytes and the 7 letters of "garbage" make 10.
    EXPECT_EQ(ReadNewestRelease(std::string("\xFF\xFE\x00garbage", 10)), "");
}
