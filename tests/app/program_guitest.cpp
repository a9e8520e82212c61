// The program itself, two copies at once: the second hands its document to
// the first and ends. Windows are found with xdotool.
#include "AppTestSupport.h"
#include "DocumentFiles.h"
#include "foundation/base/Environment.h"
#include "tests/support/require_tool.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/arrstr.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

// The titles of the process's shown windows, one a line.
std::vector<std::string> ShownWindowTitles(pid_t pid)
{
    const std::string command = "for w in $(xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
                                " 2>/dev/null); do xdotool getwindowname \"$w\" 2>/dev/null; done";
    std::vector<std::string> titles;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return titles;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) {
        std::string title(buffer);
        if (!title.empty() && title.back() == '\n')
            title.pop_back();
        titles.push_back(title);
    }
    pclose(pipe);
    return titles;
}

// How many of the process's shown windows have exactly that title.
int CountTitled(const std::vector<std::string>& titles, const std::string& title)
{
    return int(std::count(titles.begin(), titles.end(), title));
}

// Whether one of the process's shown windows has the title, waiting up to
// seconds for it (0: look once).
bool WindowShown(pid_t pid, const std::string& title, int seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        if (CountTitled(ShownWindowTitles(pid), title) > 0)
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

// One run of the program with a private home, configuration and runtime
// folder.
class CProgramRuns
{
public:
    CProgramRuns()
    {
        m_home = m_dir.Path() + "/home";
        m_run = m_dir.Path() + "/run";
        m_log = m_dir.Path() + "/program.stderr";
        wxFileName::Mkdir(m_home + "/.config/HARVELLON", 0700, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(m_run, 0700);
    }
    ~CProgramRuns()
    {
        for (pid_t pid : m_running) {
            kill(pid, SIGTERM);
            Wait(pid, 5);
        }
        ExpectQuietToolkit();
    }

    // No toolkit critical or warning in what the copies printed.
    void ExpectQuietToolkit() const
    {
        wxFFile log(m_log, "r");
        wxString text;
        if (!log.IsOpened() || !log.ReadAll(&text))
            return;
        for (const wxString& line : wxSplit(text, '\n', 0))
            EXPECT_FALSE(line.Contains("Gtk-CRITICAL") || line.Contains("Gtk-WARNING"))
                << "the program printed: " << line;
    }

    void SeedAskQuestion(bool ask)
    {
        wxFFile config(m_home + "/.config/HARVELLON/Quorvex3 Free Edition.conf", "w");
        config.Write(wxString::Format("[Preferences]\nask check updates=%d\n", ask ? 1 : 0));
    }

    pid_t Start(const std::vector<std::string>& args, const wxString& folder)
    {
        const std::string program =
            std::string((wxFileName(zowx::GetProgramFileName()).GetPath() + "/quorvex").fn_str());
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(folder.fn_str()) != 0)
                _exit(120);
            // The copies' messages, read back when the runs end.
            const int log = open(m_log.fn_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (log >= 0)
                dup2(log, STDERR_FILENO);
            setenv("HOME", m_home.fn_str(), 1);
            setenv("XDG_CONFIG_HOME", (m_home + "/.config").fn_str(), 1);
            setenv("XDG_RUNTIME_DIR", m_run.fn_str(), 1);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(121);
        }
        m_running.push_back(pid);
        return pid;
    }

    // Whether the process ended within seconds; its exit status goes to
    // exitStatus (-1 when it did not exit normally).
    bool Wait(pid_t pid, int seconds, int* exitStatus = nullptr)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                m_running.erase(std::remove(m_running.begin(), m_running.end(), pid), m_running.end());
                if (exitStatus)
                    *exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    const wxString& Dir() const { return m_dir.Path(); }

private:
    CScratchDir m_dir;
    wxString m_home;
    wxString m_run;
    wxString m_log;
    std::vector<pid_t> m_running;
};

const char kStartupMenu[] = "Quorvex3";
// The document is shown by its display name: the file name without extension.
const char kDocumentWindow[] = "a - Quorvex3 Free Edition";
// Message boxes carry the application's name.
const char kMessageBox[] = "Quorvex3 Free Edition";

class ProgramTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QZ_REQUIRE_TOOL("xdotool");
        m_other = m_runs.Dir() + "/elsewhere";
        ASSERT_TRUE(wxFileName::Mkdir(m_other + "/docs", 0700, wxPATH_MKDIR_FULL));
        WriteDocumentFile(m_other + "/docs/a.zof");
    }

    CProgramRuns m_runs;
    wxString m_other;
};

}  // namespace

TEST_F(ProgramTest, SecondCopyHandsItsDocumentOverAndEnds)
{
    m_runs.SeedAskQuestion(false);
    const pid_t first = m_runs.Start({}, m_runs.Dir());
    ASSERT_TRUE(WindowShown(first, kStartupMenu, 20)) << "the first copy shows its start-up menu";

    // A relative path, from another folder than the first copy's.
    const auto start = std::chrono::steady_clock::now();
    const pid_t second = m_runs.Start({"docs/a.zof"}, m_other);
    int status = -1;
    EXPECT_TRUE(m_runs.Wait(second, 5, &status)) << "the second copy ends within 5 s";
    EXPECT_EQ(status, 0) << "its document was taken";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(WindowShown(first, kDocumentWindow, 10)) << "the first copy shows a.zof";
    EXPECT_FALSE(WindowShown(first, kStartupMenu, 0)) << "and hides its start-up menu";

    // No document: the first copy shows its start-up menu again.
    const pid_t third = m_runs.Start({}, m_other);
    EXPECT_TRUE(m_runs.Wait(third, 5, &status));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(WindowShown(first, kStartupMenu, 10));
}

TEST_F(ProgramTest, NothingOpensWhileTheFirstCopyShowsAModalWindow)
{
    // The first start asks its question in a modal message box.
    m_runs.SeedAskQuestion(true);
    const pid_t first = m_runs.Start({}, m_runs.Dir());
    ASSERT_TRUE(WindowShown(first, kMessageBox, 20)) << "the question is up";

    const pid_t second = m_runs.Start({"docs/a.zof"}, m_other);
    int status = -1;
    EXPECT_TRUE(m_runs.Wait(second, 5, &status)) << "the second copy ends anyway";
    EXPECT_NE(status, 0) << "but tells that its document was not taken";
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_FALSE(WindowShown(first, kDocumentWindow, 0)) << "nothing opened behind the question";
}

TEST_F(ProgramTest, FirstStartShowsOnlyTheStartupMenuAndTheUpdateQuestion)
{
    // An empty home: no settings, so the question is asked.
    const pid_t first = m_runs.Start({}, m_runs.Dir());
    ASSERT_TRUE(WindowShown(first, kMessageBox, 20)) << "the update question is up";
    ASSERT_TRUE(WindowShown(first, kStartupMenu, 5)) << "over the start-up menu";
    // A window that would be mapped with them is mapped by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::vector<std::string> titles = ShownWindowTitles(first);
    std::string all;
    for (const std::string& title : titles)
        all += " '" + title + "'";
    EXPECT_EQ(titles.size(), 2u) << "the program's shown windows:" << all;
    EXPECT_EQ(CountTitled(titles, kMessageBox), 1) << all;
    EXPECT_EQ(CountTitled(titles, kStartupMenu), 1) << all;
}
