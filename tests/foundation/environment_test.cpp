/*
 * Checks the settings file and the temporary files against the real file system, then the
 * program's own path and two streams that fail. The Config tests share the global wxConfigBase
 * object and two environment variables, which the fixture resets around each test; dropping the
 * object makes the next use read the file again. The TempFiles tests share one folder per run, and
 * the last of them can remove it only if the earlier ones left nothing inside.
 */
#include "foundation/base/Environment.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"
#include "LogCapture.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace zowx;

namespace {

// The mask keeps setuid, setgid and sticky, so a comparison with 0600 also fails on a stray
// special bit. A failed lstat gives -1, which equals no real mode. Because lstat does not follow
// links, a symbolic link is judged itself and not by its target.
int ModeOf(const wxString& path)
{
    struct stat st;
    if (lstat(path.fn_str(), &st) != 0)
        return -1;
    return st.st_mode & 07777;
}

bool IsRegularFile(const wxString& path)
{
    struct stat st;
    return lstat(path.fn_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Points HOME and XDG_CONFIG_HOME into a scratch folder and starts without a
// global configuration, so no test touches the real settings.
class Config : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_scratch.Path().empty());
        Remember("HOME");
        Remember("XDG_CONFIG_HOME");
        m_home = m_scratch.Path() + "/home";
        m_xdg = m_scratch.Path() + "/xdg";
        // Only the home folder is made; the XDG folder is left absent, so the code under test has
        // to create it.
        wxMkdir(m_home, 0700);
        wxSetEnv("HOME", m_home);
        wxSetEnv("XDG_CONFIG_HOME", m_xdg);
        delete wxConfigBase::Set(nullptr);
    }
    void TearDown() override
    {
        // Drop the configuration while the variables still point into the scratch folder, before
        // the real values come back.
        delete wxConfigBase::Set(nullptr);
        for (const auto& v : m_saved) {
            if (v.had)
                wxSetEnv(v.name, v.value);
            else
                wxUnsetEnv(v.name);
        }
    }

    void Remember(const char* name)
    {
        Saved s;
        s.name = name;
        // wxGetEnv returns false for an unset variable, so had keeps unset apart from set but
        // empty, and TearDown can unset the one and restore the other.
        s.had = wxGetEnv(name, &s.value);
        m_saved.push_back(s);
    }

    struct Saved { wxString name, value; bool had; };
    std::vector<Saved> m_saved;
    CScratchDir m_scratch;
    wxString m_home, m_xdg;
};

} // namespace

TEST_F(Config, FilePathFollowsXdgRules)
{
    const wxString file = "/HARVELLON/" + GetApplicationName() + ".conf";
    EXPECT_EQ(GetConfigFilePath(), m_xdg + file);
    // The XDG rules accept only absolute paths, so a relative value counts as unset and the path
    // falls back to .config under HOME.
    wxSetEnv("XDG_CONFIG_HOME", "relative/dir");
    EXPECT_EQ(GetConfigFilePath(), m_home + "/.config" + file);
    wxUnsetEnv("XDG_CONFIG_HOME");
    EXPECT_EQ(GetConfigFilePath(), m_home + "/.config" + file);
}

TEST_F(Config, ScopesNestAndTheFileIsPrivate)
{
    {
        SScopedConfig prefs("/Preferences");
        wxConfigBase* config = wxConfigBase::Get(false);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->GetPath(), "/Preferences");
        config->Write("AutoUpdate", 1L);
        {
            SScopedConfig mru("/MRU");
            EXPECT_EQ(config->GetPath(), "/MRU");
            config->Write("file1", "/a/b.zof");
        }
        EXPECT_EQ(config->GetPath(), "/Preferences");
    }
    wxConfigBase* config = wxConfigBase::Get(false);
    EXPECT_EQ(config->GetPath(), wxString());  // the root
    ASSERT_TRUE(config->Flush());

    const wxString path = GetConfigFilePath();
    EXPECT_TRUE(IsRegularFile(path));
    EXPECT_EQ(ModeOf(path), 0600);
    EXPECT_EQ(ModeOf(m_xdg + "/HARVELLON"), 0700);

    // A fresh configuration reads the same groups and keys back.
    delete wxConfigBase::Set(nullptr);
    SScopedConfig again("/MRU");
    EXPECT_EQ(wxConfigBase::Get(false)->Read("file1", wxString()), "/a/b.zof");
    EXPECT_EQ(wxConfigBase::Get(false)->ReadLong("/Preferences/AutoUpdate", 0), 1);
}

// A settings file that does not parse is kept beside itself, the program
// starts from the defaults and writes a clean file, and says so once; a
// sound file is read as it is.
TEST_F(Config, ABrokenFileIsKeptAsideAndTheDefaultsStart)
{
    const wxString path = GetConfigFilePath();
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL));
    const std::string garbage = "[Preferences\nAutoUpdate\n\x01\x02=]]\n";
    {
        wxFFile out(path, "wb");
        ASSERT_TRUE(out.Write(garbage.data(), garbage.size()));
    }
    EXPECT_TRUE(TakeConfigRepairNotice().empty());
    wxConfigBase* config = EnsureConfig();
    config->Write("/Preferences/AutoUpdate", 1L);
    ASSERT_TRUE(config->Flush());
    const wxString backup = path + UiStrings::kBrokenConfigSuffix;
    wxFFile kept(backup, "rb");
    // One byte more than expected, so a backup with extra bytes shows up as a longer string
    // instead of being cut to a match.
    std::string keptBytes(garbage.size() + 1, '\0');
    ASSERT_TRUE(kept.IsOpened());
    keptBytes.resize(kept.Read(keptBytes.data(), keptBytes.size()));
    EXPECT_EQ(keptBytes, garbage);
    EXPECT_EQ(TakeConfigRepairNotice(), zolib::FormatText(UiStrings::kMsgBrokenConfigKeptFormat, backup));
    EXPECT_TRUE(TakeConfigRepairNotice().empty()) << "said once";

    // The clean file is read again without a word.
    delete wxConfigBase::Set(nullptr);
    EXPECT_EQ(EnsureConfig()->ReadLong("/Preferences/AutoUpdate", 0), 1);
    EXPECT_TRUE(TakeConfigRepairNotice().empty());

    // Broken again, twice: each is kept under the next number, and the
    // first one stays as it was.
    for (int number = 2; number <= 3; ++number) {
        delete wxConfigBase::Set(nullptr);
        // The number makes each broken content differ, so a backup holding another round's bytes
        // would fail the comparison.
        const std::string again = garbage + std::to_string(number);
        {
            wxFFile out(path, "wb");
            ASSERT_TRUE(out.Write(again.data(), again.size()));
        }
        EnsureConfig();
        // The first backup has the bare suffix; later ones add .2 and .3 to it.
        const wxString numbered = wxString::Format("%s.%d", backup, number);
        EXPECT_EQ(TakeConfigRepairNotice(), zolib::FormatText(UiStrings::kMsgBrokenConfigKeptFormat, numbered));
        wxFFile second(numbered, "rb");
        std::string secondBytes(again.size() + 1, '\0');
        ASSERT_TRUE(second.IsOpened()) << numbered;
        secondBytes.resize(second.Read(secondBytes.data(), secondBytes.size()));
        EXPECT_EQ(secondBytes, again);
    }
    wxFFile first(backup, "rb");
    std::string firstBytes(garbage.size() + 1, '\0');
    ASSERT_TRUE(first.IsOpened());
    firstBytes.resize(first.Read(firstBytes.data(), firstBytes.size()));
    EXPECT_EQ(firstBytes, garbage) << "the first broken file is kept";
}

TEST_F(Config, ScopeEndRecreatesADeletedConfiguration)
{
    {
        SScopedConfig scope("/AniDlgPrefs");
        // Deletes the object under the live scope: the scope's end must not restore the path
        // through the old pointer, but has to leave a new configuration at the root.
        delete wxConfigBase::Set(nullptr);
    }
    ASSERT_NE(wxConfigBase::Get(false), nullptr);
    EXPECT_EQ(wxConfigBase::Get(false)->GetPath(), wxString());
}

TEST(TempFiles, FilesArePrivateExclusiveAndRemovedWithTheScope)
{
    const wxString folder = GetRunTempFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(ModeOf(folder), 0700);
    // Without a second argument wxFileName takes the last component as a file name, so GetPath
    // gives the parent, here compared with the system's temporary folder.
    EXPECT_EQ(wxFileName(folder).GetPath(), wxFileName(wxFileName::GetTempDir(), "").GetPath());
    EXPECT_EQ(GetRunTempFolder(), folder);  // one folder per run

    wxString kept, removed, reserved;
    {
        zoTempFileCreator a, b;
        removed = a.Create("swf", true);
        kept = b.Create("html", false);
        ASSERT_FALSE(removed.empty());
        ASSERT_FALSE(kept.empty());
        EXPECT_NE(removed, kept);
        // EndsWith stores what precedes .swf in reserved: for x.swf that is x, a second file that
        // exists beside it while the creator lives.
        EXPECT_TRUE(removed.EndsWith(".swf", &reserved));
        EXPECT_EQ(wxFileName(removed).GetPath(), folder);
        EXPECT_TRUE(wxFileName(removed).GetFullName().StartsWith("zoflash-"));
        for (const wxString& f : {removed, reserved, kept}) {
            EXPECT_TRUE(IsRegularFile(f)) << f;
            EXPECT_EQ(ModeOf(f), 0600) << f;
        }
        // Declared after the creators, so it is destroyed first and the file is closed before its
        // creator removes it.
        wxFFile out(removed, "wb");
        ASSERT_TRUE(out.IsOpened());
        EXPECT_TRUE(out.Write(wxString("data")));
    }
    EXPECT_FALSE(wxFileExists(reserved));
    EXPECT_FALSE(wxFileExists(removed));
    EXPECT_TRUE(wxFileExists(kept));
    EXPECT_FALSE(wxFileExists(kept.BeforeLast('.')));
    // Left behind, this file would make rmdir fail in the test that needs an empty run folder.
    wxRemoveFile(kept);
}

TEST(TempFiles, FoldersArePrivateAndRemovedWithTheScope)
{
    wxString path;
    {
        zoTempDirCreator dir;
        path = dir.Create();
        ASSERT_FALSE(path.empty());
        EXPECT_TRUE(wxDirExists(path));
        EXPECT_EQ(ModeOf(path), 0700);
        // The empty second argument makes the whole path folders, so the last one is the new
        // folder's own name; the next check lets that name be the file part to get the parent.
        EXPECT_EQ(wxFileName(path, "").GetDirs().Last().Left(8), "zoflash-");
        EXPECT_EQ(wxFileName(path).GetPath(), GetRunTempFolder());
    }
    EXPECT_FALSE(wxDirExists(path));
    {
        zoTempDirCreator unused;
    }
}

TEST(TempFiles, FailuresAreReportedNotHidden)
{
    const wxString folder = GetRunTempFolder();
    ASSERT_FALSE(folder.empty());
    // Taking the run folder away makes both creators fail; rmdir refuses a folder with anything
    // left in it.
    ASSERT_EQ(rmdir(folder.fn_str()), 0) << "run folder must be empty here";
    {
        CLogCapture log;
        zoTempFileCreator file;
        zoTempDirCreator dir;
        EXPECT_EQ(file.Create("swf", true), wxString());
        EXPECT_EQ(dir.Create(), wxString());
        EXPECT_EQ(log.messages.size(), 2u);
    }
    // Put the folder back with the same mode, since GetRunTempFolder hands out one path for the
    // whole run.
    ASSERT_EQ(mkdir(folder.fn_str(), 0700), 0);
}

TEST(ProgramEnvironment, ProgramFileAndFailedStreams)
{
    const wxFileName program(GetProgramFileName());
    EXPECT_TRUE(program.IsAbsolute());
    EXPECT_TRUE(program.FileExists());
    EXPECT_EQ(program.GetFullName(), "foundation_tests");

    wxOutputStream& out = GetFailedOutputStream();
    // Both calls give the same object, so callers share one stream and its error state.
    EXPECT_EQ(&out, &GetFailedOutputStream());
    EXPECT_FALSE(out.IsOk());
    out.Write("abc", 3);
    EXPECT_EQ(out.LastWrite(), 0u);
    EXPECT_NE(out.GetLastError(), wxSTREAM_NO_ERROR);

    wxInputStream& in = GetFailedInputStream();
    EXPECT_FALSE(in.IsOk());
    char buf[4];
    in.Read(buf, sizeof buf);
    EXPECT_EQ(in.LastRead(), 0u);
    EXPECT_NE(in.GetLastError(), wxSTREAM_NO_ERROR);
}
