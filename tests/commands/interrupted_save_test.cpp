// Saves that are cut short: a program killed after the new copy was written
// but before it replaced the document, and a rename that the folder refuses.
// Either way the old document must stay byte for byte as it was, readable.
#include "command_test_support.h"

#include "foundation/files/AtomicFile.h"
#include "model/document/ZoDocRoot.h"
#include "model/props/PropTag.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace command_test;

namespace
{

// An unprivileged user for the read-only folder case: a folder's permissions
// do not bind the superuser.
const uid_t kNobody = 65534;

Bytes FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class InterruptedSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qz-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        m_path = m_folder + "/movie.zof";
        m_old.GetDocRoot()->SetString(NPropId::kTitle, "the old one");
        ASSERT_TRUE(m_old.OnSaveDocument(m_path));
        m_oldBytes = FileBytes(m_path);
        ASSERT_GT(m_oldBytes.size(), 100u);
        m_new.GetDocRoot()->SetString(NPropId::kTitle, "the new one");
        m_newBytes = SavedBytes(m_new);
    }
    void TearDown() override
    {
        NAtomicFile::SetBeforeReplaceHookForTests(nullptr);
        chmod(m_folder.c_str(), 0700);
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
    }
    // The old document is on disk unchanged and still opens.
    void ExpectOldDocumentIntact()
    {
        EXPECT_EQ(FileBytes(m_path), m_oldBytes);
        CZoFlashDocument reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(m_path));
        EXPECT_EQ(reopened.GetDocRoot()->GetString(NPropId::kTitle), "the old one");
    }
    std::string OnlyTemporaryFile()
    {
        std::vector<std::string> found;
        const wxString prefix = wxFileName(NAtomicFile::TemporaryPrefixFor(m_path)).GetFullName();
        wxArrayString files;
        wxDir::GetAllFiles(m_folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        for (const wxString& file : files)
            if (wxFileName(file).GetFullName().StartsWith(prefix))
                found.push_back(std::string(file.fn_str()));
        return found.size() == 1 ? found.front() : std::string();
    }

    std::string m_folder;
    std::string m_path;
    CZoFlashDocument m_old;
    CZoFlashDocument m_new;
    Bytes m_oldBytes;
    Bytes m_newBytes;
};

TEST_F(InterruptedSaveTest, AProgramKilledBeforeTheRenameLeavesTheOldDocument)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        NAtomicFile::SetBeforeReplaceHookForTests([&](const std::string&) {
            const char byte = 1;
            (void)!write(ready[1], &byte, 1);
            for (;;)
                pause();
        });
        m_new.OnSaveDocument(m_path);
        _exit(3);  // never reached: the parent kills the save first
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the save never reached its rename";
    close(ready[0]);
    // The new copy is complete on disk at this moment: only the rename is missing.
    const std::string temporary = OnlyTemporaryFile();
    ASSERT_FALSE(temporary.empty());
    EXPECT_EQ(FileBytes(temporary), m_newBytes);

    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    ExpectOldDocumentIntact();
}

TEST_F(InterruptedSaveTest, ARefusedRenameKeepsTheNewCopyAndNamesIt)
{
    // The save runs in a child so that it can drop to an unprivileged user.
    if (getuid() == 0) {
        ASSERT_EQ(chown(m_folder.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown(m_path.c_str(), kNobody, kNobody), 0);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (getuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(4);
        // The folder turns read-only once the new copy is written.
        NAtomicFile::SetBeforeReplaceHookForTests([this](const std::string&) { chmod(m_folder.c_str(), 0500); });
        wxLogNull quiet;
        _exit(m_new.OnSaveDocument(m_path) ? 5 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "4: could not drop privileges, 5: the save reported success";
    chmod(m_folder.c_str(), 0700);

    ExpectOldDocumentIntact();
    const std::string kept = OnlyTemporaryFile();
    ASSERT_FALSE(kept.empty()) << "the new copy was thrown away";
    EXPECT_EQ(FileBytes(kept), m_newBytes);
}

}  // namespace
