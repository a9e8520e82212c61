// The one helper every file write goes through: what replaces a file, what a
// failure leaves behind, and which permissions the new file carries.
#include "foundation/base/AtomicFileConfig.h"
#include "foundation/base/AtomicFileWrite.h"
#include "foundation/files/AtomicFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace
{

// A file that cannot be opened reads as an empty string, so a missing file fails a comparison with
// expected text instead of stopping the test.
std::string FileBytes(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutFile(const wxString& path, const std::string& bytes, mode_t mode)
{
    std::ofstream(path.fn_str(), std::ios::binary) << bytes;
    // The stream above is a temporary that closes at the end of its statement, so the bytes are
    // written before the mode changes. chmod ignores the umask and also works on a file that
    // already existed, so the tests get exactly the mode they name.
    chmod(path.fn_str(), mode);
}

// Follows links and drops the file type bits. A missing file gives 0, which no test here expects
// as a mode.
mode_t ModeOf(const wxString& path)
{
    struct stat st;
    return stat(path.fn_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Hidden files count too, because the helper's temporaries start with a dot and a forgotten one
// would otherwise go unseen. Without wxDIR_DIRS the count does not go down into subfolders.
size_t FilesIn(const wxString& folder)
{
    wxArrayString files;
    return wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
}

EFileWriteResult WriteText(const wxString& path, const std::string& text, SFileWriteReport* report = nullptr,
                           mode_t mode = 0666)
{
    return WriteFileAtomically(
        path,
        [&text](wxOutputStream& out) {
            out.Write(text.data(), text.size());
            // A short write makes the callback return false, which the helper turns into
            // kWriteFailed.
            return out.LastWrite() == text.size();
        },
        report, mode);
}

TEST(AtomicFile, AReplacedFileKeepsItsPermissions)
{
    CScratchDir dir;
    const wxString path = dir.Path() + "/a.zof";
    // None of these modes is 0644, which the default 0666 would give under a umask of 022, so a
    // match shows that the mode came from the old file.
    for (const mode_t mode : {mode_t(0640), mode_t(0604), mode_t(0600), mode_t(0755)}) {
        PutFile(path, "old", mode);
        ASSERT_EQ(WriteText(path, "new content"), EFileWriteResult::kWritten);
        EXPECT_EQ(FileBytes(path), "new content");
        EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
        EXPECT_EQ(FilesIn(dir.Path()), 1u);
    }
}

// The umask belongs to the whole process, so it is fixed at 022 here and put back at the end. The
// checks are EXPECT, not ASSERT, so that a failure cannot skip that last step. 0666 without 022 is
// 0644, while 0600 has no bits to lose.
TEST(AtomicFile, ANewFileGetsTheModeAskedForNarrowedByTheUmask)
{
    CScratchDir dir;
    const mode_t mask = umask(022);
    EXPECT_EQ(WriteText(dir.Path() + "/a", "x"), EFileWriteResult::kWritten);
    EXPECT_EQ(ModeOf(dir.Path() + "/a"), mode_t(0644));
    EXPECT_EQ(WriteText(dir.Path() + "/b", "x", nullptr, 0600), EFileWriteResult::kWritten);
    EXPECT_EQ(ModeOf(dir.Path() + "/b"), mode_t(0600));
    umask(mask);
}

TEST(AtomicFile, ALinkIsReplacedAtTheFileItPointsTo)
{
    CScratchDir dir;
    const wxString real = dir.Path() + "/real.zof";
    const wxString link = dir.Path() + "/link.zof";
    PutFile(real, "old", 0644);
    ASSERT_EQ(symlink(real.fn_str(), link.fn_str()), 0);
    ASSERT_EQ(WriteText(link, "new"), EFileWriteResult::kWritten);
    EXPECT_EQ(FileBytes(real), "new");
    struct stat st;
    // lstat looks at the link itself, where FileBytes follows it. A rename onto the link's own
    // name would leave a plain file here and "old" in real.zof.
    ASSERT_EQ(lstat(link.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(AtomicFile, FailuresBeforeTheRenameLeaveTheOldFileAndNoTemporary)
{
    CScratchDir dir;
    const wxString path = dir.Path() + "/a.zof";
    PutFile(path, "old", 0644);
    // Three ways for a writer to fail: at once, after some output, and by an exception after some
    // output. The exception must come back as a result and not escape from WriteFileAtomically.
    const std::function<bool(wxOutputStream&)> writers[] = {
        [](wxOutputStream&) { return false; },
        [](wxOutputStream& out) {
            out.Write("partial", 7);
            return false;
        },
        [](wxOutputStream& out) -> bool {
            out.Write("partial", 7);
            throw std::runtime_error("out of memory");
        },
    };
    for (const auto& writer : writers) {
        SFileWriteReport report;
        EXPECT_EQ(WriteFileAtomically(path, writer, &report), EFileWriteResult::kWriteFailed);
        EXPECT_EQ(FileBytes(path), "old");
        EXPECT_EQ(FilesIn(dir.Path()), 1u);
        // No copy was kept, so there is nothing to tell the user about.
        EXPECT_TRUE(DescribeKeptCopy(EFileWriteResult::kWriteFailed, report).empty());
    }
    EXPECT_EQ(WriteText(dir.Path(), "x"), EFileWriteResult::kCannotCreate) << "a folder is never replaced";
    EXPECT_EQ(WriteText(dir.Path() + "/missing/b", "x"), EFileWriteResult::kCannotCreate);
}

TEST(AtomicFile, AFailedRenameKeepsTheNewCopyAndTheMessageNamesIt)
{
    CScratchDir dir;
    // The target must not exist yet: with a file there, the hook's mkdir would fail and the rename
    // would go through.
    const wxString path = dir.Path() + "/a.zof";
    // A folder put in the target's place refuses the rename, even to the superuser.
    NAtomicFile::SetBeforeReplaceHookForTests([&](const std::string&) { mkdir(path.fn_str(), 0700); });
    SFileWriteReport report;
    const EFileWriteResult result = WriteText(path, "new", &report);
    // Cleared before the first ASSERT, which may leave the test early: the hook is shared by all
    // writes, and its lambda refers to a local path.
    NAtomicFile::SetBeforeReplaceHookForTests(nullptr);
    ASSERT_EQ(result, EFileWriteResult::kReplaceFailed);
    EXPECT_EQ(FileBytes(report.keptTemporary), "new");
    EXPECT_TRUE(report.keptTemporary.StartsWith(wxString(NAtomicFile::TemporaryPrefixFor(std::string(path.fn_str())))));
    const wxString message = DescribeKeptCopy(result, report);
    EXPECT_NE(message.Find(report.keptTemporary), wxNOT_FOUND) << message;
}

// The clean-up of temporary files that a killed run left removes only names
// the helper itself makes: the user's own hidden files that merely look like
// them stay, however old.
TEST(AtomicFile, OnlyTemporaryNamesOfOursAreRemovedAsLeftovers)
{
    CScratchDir dir;
    const wxString d = dir.Path() + "/";
    std::string ours;
    // The hook sees the temporary's full path just before the rename, which gives the test a real
    // name to build its variants from.
    NAtomicFile::SetBeforeReplaceHookForTests([&](const std::string& temporary) { ours = temporary; });
    ASSERT_EQ(WriteText(d + "doc.zof", "saved"), EFileWriteResult::kWritten);
    NAtomicFile::SetBeforeReplaceHookForTests(nullptr);
    const wxString own = wxFileName(wxString(ours)).GetFullName();
    ASSERT_TRUE(own.StartsWith(".doc.zof.")) << own;
    wxString markInCapitals = own;
    // The prefix ".doc.zof." has nine characters, so position 9 is the first one after it. Putting
    // the next six in capitals makes a name that differs from a real one only in case.
    markInCapitals.replace(9, 6, wxString(own.substr(9, 6)).Upper());
    // The first two rows are the ones to go, the second showing that the ending matches in
    // capitals too. The others are too new or near misses: one character more or fewer, a dash in
    // the tail, no leading dot, another ending.
    const struct
    {
        wxString name;
        // Picks the folder as well as the age: old files lie in the scratch folder, new ones in
        // "new" below it, since the same name occurs once as each.
        bool old;
        bool removed;
    } cases[] = {
        {own, true, true},
        {".Report.ZOF." + own.substr(9), true, true},
        {own, false, false},  // in the next folder below: as new as this run
        {".thesis.zof.original", true, false},
        {".Report.ZOF.snapshot", true, false},
        {".doc.zof.Ab3dE5fG", true, false},
        {markInCapitals, true, false},
        {own + "7", true, false},
        {own.substr(0, own.length() - 1), true, false},
        {own.substr(0, own.length() - 2) + "-x", true, false},
        {own.substr(1), true, false},
        {".doc.txt." + own.substr(9), true, false},
    };
    int expected = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const wxString folder = c.old ? d : d + "new/";
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
        PutFile(folder + c.name, "mine", 0600);
        if (c.old) {
            // The clean-up spares recent files, so an hour is taken off both file times; without
            // this no row would be removed.
            const time_t hourAgo = time(nullptr) - 3600;
            const struct utimbuf times = {hourAgo, hourAgo};
            ASSERT_EQ(utime((folder + c.name).fn_str(), &times), 0) << c.name;
        }
        expected += c.removed ? 1 : 0;
    }
    // The count must be 2, from the first two rows; the loop below then checks each name by
    // itself.
    EXPECT_EQ(NAtomicFile::RemoveLeftoverTemporaries(std::string(d.fn_str()), ".zof"), expected);
    EXPECT_EQ(NAtomicFile::RemoveLeftoverTemporaries(std::string((d + "new").fn_str()), ".zof"), 0);
    for (const auto& c : cases)
        EXPECT_EQ(wxFileExists((c.old ? d : d + "new/") + c.name), !c.removed) << c.name;
    EXPECT_EQ(FileBytes(d + "doc.zof"), "saved");
}

}  // namespace

namespace
{

// Tells a replaced file from one written in place: a rename brings in the temporary's inode, while
// writing in place keeps the old one.
ino_t InodeOf(const wxString& path)
{
    struct stat st;
    return stat(path.fn_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(AtomicFileConfig, WritesThroughTheHelperOnlyWhenSomethingChanged)
{
    CScratchDir dir;
    const wxString path = dir.Path() + "/settings.conf";
    {
        CAtomicFileConfig config("app", "vendor", path, 0600);
        // There is no Flush here: the change reaches the file when the object is destroyed at the
        // end of the block.
        config.Write("/a/key", 12L);
    }
    EXPECT_EQ(ModeOf(path), mode_t(0600)) << "a new settings file is private";
    EXPECT_NE(FileBytes(path).find("key=12"), std::string::npos);

    // Differs from the 0600 passed to the constructor, so the check for 0640 at the end shows that
    // an existing file's mode wins over the one asked for.
    chmod(path.fn_str(), 0640);
    const ino_t before = InodeOf(path);
    {
        CAtomicFileConfig config("app", "vendor", path, 0600);
        long value = 0;
        EXPECT_TRUE(config.Read("/a/key", &value));
        EXPECT_EQ(value, 12L);
        // Flush reports success even when there is nothing to write.
        EXPECT_TRUE(config.Flush());
    }
    EXPECT_EQ(InodeOf(path), before) << "nothing changed, nothing written";
    {
        CAtomicFileConfig config("app", "vendor", path, 0600);
        config.Write("/a/other", "text");
        EXPECT_TRUE(config.Flush());
        EXPECT_NE(InodeOf(path), before) << "replaced by a rename, not written in place";
    }
    EXPECT_EQ(ModeOf(path), mode_t(0640));
    EXPECT_NE(FileBytes(path).find("other=text"), std::string::npos);
    // The rewrite carries over entries this object never touched.
    EXPECT_NE(FileBytes(path).find("key=12"), std::string::npos);
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

}  // namespace
