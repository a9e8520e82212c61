// The shell's document with a display: whole-file saves and opens with their
// messages, component files, the publish command with its refusal loop, and
// the movie size as one undo step.
#include "view/document/ZoShellDocument.h"
#include "view/document/MoviePublisher.h"
#include "view/document/MovieSize.h"

#include "AppTestSupport.h"
#include "DocumentFiles.h"
#include "ShellTestDialogs.h"
#include "dialogs/ProgramDialogs.h"
#include "foundation/base/CommandIds.h"
#include "foundation/widgets/SpinCtrl.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"

#include <gtest/gtest.h>
#include <utime.h>
#include <ctime>
#include <wx/combobox.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/log.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Allocation failure on demand: the n-th allocation after arming throws.
namespace {
// Minus one means disarmed. With n in it, n more allocations succeed and the next one throws:
// armed with 3, the counter goes 3, 2, 1, 0 over three good calls, and the fourth throws and
// leaves it at -1, so one arming gives one failure.
std::atomic<long> gAllocationsBeforeFailure{-1};
}

// This replaces the global operator for the whole test program, so the allocations of the
// libraries' C++ code and of other threads can count too. That is why the counter is atomic.
void* operator new(std::size_t size)
{
    long left = gAllocationsBeforeFailure.load();
    // A failed exchange reloads left, so the loop runs until this call has taken one number for
    // itself or finds the counter disarmed. Afterwards left holds the value from before the
    // decrement.
    while (left >= 0 && !gAllocationsBeforeFailure.compare_exchange_weak(left, left - 1)) {
    }
    // Zero is seen by just the one call that moved the counter from 0 to -1. A disarmed counter
    // leaves left at -1 and passes on to malloc.
    if (left == 0)
        throw std::bad_alloc();
    // malloc(0) may return null, which would look like exhausted memory here, while operator new
    // must give a real pointer even for size 0. Hence one byte is asked for.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Out of line, so that the compiler does not pair an inlined free with the
// new-expressions of this file.
__attribute__((noinline)) void operator delete(void* p) noexcept
{
    // The memory came from malloc in the operator above, so it has to go back through free. Null
    // is allowed, as free ignores it.
    std::free(p);
}
// The sized form has to be replaced along with the plain one, since the compiler may call either.
// The size is not needed, as free knows the block.
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

// Counts the files directly in the folder. The hidden flag matters: temporary copies of a save
// begin with a dot and would otherwise go unnoticed. Without wxDIR_DIRS subfolders are not
// entered.
size_t FilesIn(const wxString& folder)
{
    wxArrayString files;
    return wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
}

// A tmpfs mounted on a folder for the test (root only); unmounted after.
class CTmpfsMount
{
public:
    // Mounting needs privileges. A refusal is no error here: m_mounted stays false, the folder
    // remains an ordinary one, and the test decides by IsMounted() whether to take another way or
    // to skip.
    CTmpfsMount(const wxString& folder, const char* options) : m_folder(folder.utf8_string())
    {
        m_mounted = ::mount("tmpfs", m_folder.c_str(), "tmpfs", 0, options) == 0;
    }
    // MNT_DETACH takes the mount out of the tree even while a file on it is still open. The mount
    // is a local of the test body, so it goes before the fixture's m_dir does.
    ~CTmpfsMount()
    {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    bool IsMounted() const { return m_mounted; }
    // A remount changes the flags of the mount that is there and keeps its files, so a document
    // saved before stays readable. It makes sense only after IsMounted() returned true.
    bool MakeReadOnly() { return ::mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
    std::string m_folder;
    bool m_mounted = false;
};

// Fixture for saves and opens of whole files. A test of a failing save first calls
// SaveFirstVersion, then makes the folder unusable, then checks that m_before is still what the
// disk holds.
class ShellDocumentFiles : public ::testing::Test
{
protected:
    // Leaves a good file on disk and a document that differs from it. The changed title makes the
    // next save's bytes differ, so an overwritten file would show. An ASSERT in here ends just
    // this helper, not the calling test.
    void SaveFirstVersion(const wxString& path)
    {
        ASSERT_TRUE(m_document.OnSaveDocument(path));
        m_before = FileBytes(path);
        m_document.GetDocRoot()->SetString(NPropId::kTitle, "second version");
        // Sets the flag that a failed save must leave set, as the save above has cleared it.
        m_document.Modify(true);
    }
    // A failed save: the message, the old bytes, no temporary, still modified.
    void ExpectFailedSave(const wxString& path, const wxString& message)
    {
        // Earlier messages are dropped so that the count of one below belongs to this save alone.
        m_dialogs->messages.clear();
        EXPECT_FALSE(m_document.OnSaveDocument(path));
        ASSERT_EQ(m_dialogs->messages.size(), 1u);
        EXPECT_EQ(m_dialogs->messages[0], message);
        EXPECT_EQ(FileBytes(path), m_before);
        // The old document is the one file expected; a temporary copy left behind, hidden or not,
        // would make it two. The folder must therefore hold nothing else when this helper is used.
        EXPECT_EQ(FilesIn(wxFileName(path).GetPath()), 1u);
        EXPECT_TRUE(m_document.IsModified());
    }

    // Members are destroyed in reverse order, so the document goes first, while the scripted
    // dialogs are still in place.
    CScriptedDialogsScope m_dialogs;
    CScratchDir m_dir;
    CZoShellDocument m_document;
    std::string m_before;
};

TEST_F(ShellDocumentFiles, SaveOpenSaveGivesEqualBytes)
{
    m_document.GetDocRoot()->SetString(NPropId::kTitle, "Intro");
    m_document.GetDocRoot()->SetInt(NPropId::kPageWidth, 550);
    const wxString first = m_dir.Path() + "/a.zof";
    const wxString second = m_dir.Path() + "/b.zof";
    ASSERT_TRUE(m_document.OnSaveDocument(first));
    EXPECT_FALSE(m_document.IsModified());
    CZoShellDocument opened;
    ASSERT_TRUE(opened.OnOpenDocument(first));
    // The name is the title followed by the file's base name in brackets, which shows that the
    // title came back from the file.
    EXPECT_EQ(opened.GetDisplayName(), "Intro[a]");
    ASSERT_TRUE(opened.OnSaveDocument(second));
    EXPECT_EQ(FileBytes(first), FileBytes(second));
    // Two empty results would compare equal as well, so the size shows that something was really
    // written.
    EXPECT_GT(FileBytes(first).size(), 100u);
    EXPECT_TRUE(m_dialogs->messages.empty());
}

// A save removes the temporary copies an earlier run, killed while it
// saved, left in the folder: only hidden files of our own pattern, older
// than this run. Everything else stays, the user's own hidden files that
// merely look alike among them.
TEST_F(ShellDocumentFiles, ASaveRemovesTemporaryFilesAnEarlierRunLeft)
{
    const wxString d = m_dir.Path() + "/";
    // A file goes if its name is a dot, a document name, ".zof" in either case, ".qzsave-" and
    // exactly eight letters or digits, and if it is old. The others each miss one condition: nine
    // characters, a hyphen among the eight, another extension, no leading dot, too young, no name
    // before ".zof", or another suffix. ".other.ZOF" goes although a different document is being
    // saved.
    const struct
    {
        const char* name;
        bool old;
        bool removed;
    } cases[] = {
        {".doc.zof.qzsave-Ab3dE5fG", true, true},   {".other.ZOF.qzsave-zzzzzzzz", true, true},
        {".doc.zof.qzsave-Ab3dE5fG7", true, false}, {".doc.zof.qzsave-Ab3d-5fG", true, false},
        {".doc.txt.qzsave-Ab3dE5fG", true, false},  {"doc.zof.qzsave-Ab3dE5fG", true, false},
        {".doc.zof.qzsave-NewOne12", false, false}, {".zof.qzsave-Ab3dE5fG", true, false},
        {".thesis.zof.original", true, false},      {".Report.ZOF.snapshot", true, false},
    };
    for (const auto& c : cases) {
        wxFile file(d + c.name, wxFile::write);
        file.Write("x", 1);
        file.Close();
        if (c.old) {
            // An hour back lies before the start of this run. The file left at its present time
            // stands for one that a save now running might still be using.
            const time_t hourAgo = time(nullptr) - 3600;
            const struct utimbuf times = {hourAgo, hourAgo};
            ASSERT_EQ(utime((d + c.name).fn_str(), &times), 0);
        }
    }
    // The save itself does the cleaning; no separate call is made.
    ASSERT_TRUE(m_document.OnSaveDocument(d + "doc.zof"));
    for (const auto& c : cases)
        EXPECT_EQ(wxFileExists(d + c.name), !c.removed) << c.name;
    EXPECT_TRUE(wxFileExists(d + "doc.zof"));
}

TEST_F(ShellDocumentFiles, ReadOnlyFolderKeepsTheOldFile)
{
    const wxString folder = m_dir.Path() + "/ro";
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    CTmpfsMount mount(folder, "size=1m");
    const wxString path = folder + "/a.zof";
    // The first version has to be written while the folder still takes files, so this stands
    // before the folder is made read-only.
    SaveFirstVersion(path);
    if (mount.IsMounted()) {
        ASSERT_TRUE(mount.MakeReadOnly());
    } else {
        // Root is not held back by permission bits, so without a mount the save would succeed and
        // the test would fail for the wrong reason.
        if (geteuid() == 0)
            GTEST_SKIP() << "cannot mount a tmpfs, and mode 0500 does not stop root";
        // Mode 0500 allows reading and entering but no new entries, so the old file can still be
        // compared while a new one cannot be created. The last line of the test gives the write
        // permission back.
        ASSERT_EQ(::chmod(folder.utf8_string().c_str(), 0500), 0);
    }
    // The reason in the message depends on the way taken: EROFS from a read-only mount, EACCES
    // from the folder's mode.
    ExpectFailedSave(path, "Sorry, could not open this file for saving.\n(Saving file <" + path +
                               ">: " + wxSysErrorMsgStr(mount.IsMounted() ? EROFS : EACCES) + ")");
    ::chmod(folder.utf8_string().c_str(), 0700);
}

// The message of a failed save names the file and the system's reason.
TEST_F(ShellDocumentFiles, SaveIntoAMissingFolderNamesTheFileAndWhy)
{
    const wxString path = m_dir.Path() + "/missing/a.zof";
    EXPECT_FALSE(m_document.OnSaveDocument(path));
    ASSERT_EQ(m_dialogs->messages.size(), 1u);
    EXPECT_EQ(m_dialogs->messages[0],
              "Sorry, could not open this file for saving.\n(Saving file <" + path + ">: No such file or directory)");
}

TEST_F(ShellDocumentFiles, FullDiskKeepsTheOldFile)
{
    const wxString folder = m_dir.Path() + "/full";
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    // The small size lets the filler use up the space quickly. There is no other way to a full
    // disk here, so without the mount the test is skipped.
    CTmpfsMount mount(folder, "size=64k");
    if (!mount.IsMounted())
        GTEST_SKIP() << "a full tmpfs needs root";
    const wxString path = folder + "/a.zof";
    SaveFirstVersion(path);
    // Fill every byte that is left.
    {
        // The write that ends each loop below fails on purpose, and wxFile logs such failures;
        // this keeps them quiet.
        wxLogNull quiet;
        wxFile filler(folder + "/filler", wxFile::write);
        const std::string block(1024, 'x');
        // Blocks of 1024 bytes go in until one no longer fits whole, then single bytes take up the
        // rest. With blocks alone some room could remain.
        while (filler.Write(block.data(), block.size()) == block.size()) {
        }
        while (filler.Write("x", 1) == 1) {
        }
    }
    // ExpectFailedSave does not fit here, because the folder also holds the filler. The message
    // differs too: the file could be created, and it was the writing that failed.
    m_dialogs->messages.clear();
    EXPECT_FALSE(m_document.OnSaveDocument(path));
    ASSERT_EQ(m_dialogs->messages.size(), 1u);
    EXPECT_EQ(m_dialogs->messages[0],
              "Sorry, could not save this file.\n(Saving file <" + path + ">: " + wxSysErrorMsgStr(ENOSPC) + ")");
    EXPECT_EQ(FileBytes(path), m_before);
    EXPECT_EQ(FilesIn(folder), 2u); // the document and the filler
    EXPECT_TRUE(m_document.IsModified());
}

TEST_F(ShellDocumentFiles, RefusedFilesLeaveTheDocumentAsItWas)
{
    const wxString good = m_dir.Path() + "/good.zof";
    ASSERT_TRUE(m_document.OnSaveDocument(good));
    const std::string bytes = FileBytes(good);
    std::string newer = bytes;
    // A good file with just its third byte changed, so that this byte alone is the reason for the
    // refusal.
    newer[2] = 0x7F;
    const std::string cut = bytes.substr(0, bytes.size() / 2);
    // A file of zeros, and a root without a page: no document.
    const std::string zeros(20, '\0');
    // Removing page 0 until none is left works for whatever number of pages a new document has.
    // Saving such a document succeeds; it is the opening that refuses it.
    CZoShellDocument pageless;
    while (pageless.GetDocRoot()->GetPageCount() > 0)
        pageless.GetDocRoot()->RemovePage(0);
    const wxString pagelessPath = m_dir.Path() + "/pageless-source.zof";
    ASSERT_TRUE(pageless.OnSaveDocument(pagelessPath));
    const std::string noPages = FileBytes(pagelessPath);
    for (const auto& [name, content] :
         {std::pair<const char*, std::string>{"newer", newer}, {"cut", cut}, {"zeros", zeros}, {"pageless", noPages}}) {
        const wxString path = m_dir.Path() + "/" + name + ".zof";
        {
            // The inner block closes the file, so its content is complete on disk before it is
            // opened as a document.
            wxFile file(path, wxFile::write);
            file.Write(content.data(), content.size());
        }
        CZoShellDocument opened;
        // The title is a marker: an open that put its content into the document before it had read
        // and checked the whole file would lose it.
        opened.GetDocRoot()->SetString(NPropId::kTitle, "kept");
        m_dialogs->messages.clear();
        EXPECT_FALSE(opened.OnOpenDocument(path)) << name;
        ASSERT_EQ(m_dialogs->messages.size(), 1u) << name;
        EXPECT_EQ(m_dialogs->messages[0], "Sorry, could not open this file.");
        EXPECT_EQ(opened.GetDocRoot()->GetString(NPropId::kTitle), "kept") << name;
    }
    // The first, the fourth and the forty-first allocation of the open fail in turn, so memory
    // runs out at the very start and also further into the work.
    for (const long failAt : {0L, 3L, 40L}) {
        CZoShellDocument opened;
        opened.GetDocRoot()->SetString(NPropId::kTitle, "kept");
        m_dialogs->messages.clear();
        // Armed directly before the open and disarmed directly after it. The result is kept in a
        // variable because the test macros allocate too and could otherwise take the failure
        // themselves. As one arming fails once, the message can still be built afterwards.
        gAllocationsBeforeFailure = failAt;
        const bool ok = opened.OnOpenDocument(good);
        gAllocationsBeforeFailure = -1;
        EXPECT_FALSE(ok) << failAt;
        ASSERT_EQ(m_dialogs->messages.size(), 1u) << failAt;
        EXPECT_EQ(m_dialogs->messages[0], "Sorry, could not open this file.");
        EXPECT_EQ(opened.GetDocRoot()->GetString(NPropId::kTitle), "kept") << failAt;
    }
    // A missing file, a folder and a FIFO (which must not hold the program)
    // get the same message.
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.Path() + "/folder.zof"));
    // A plain open of a FIFO for reading waits for a writer, and there is none, so an open that
    // does not check the file's kind would hang the test here.
    ASSERT_EQ(mkfifo((m_dir.Path() + "/pipe.zof").fn_str(), 0600), 0);
    for (const char* name : {"none.zof", "folder.zof", "pipe.zof"}) {
        CZoShellDocument opened;
        m_dialogs->messages.clear();
        EXPECT_FALSE(opened.OnOpenDocument(m_dir.Path() + "/" + name)) << name;
        EXPECT_EQ(m_dialogs->messages.size(), 1u) << name;
    }
}

TEST_F(ShellDocumentFiles, ComponentNamesAndRoundTrip)
{
    CZoShellDocument::ObjectList objects;
    const auto page = m_document.GetDocRoot()->GetPage(0);
    ASSERT_TRUE(page);
    objects.push_back(page);
    struct SCase
    {
        const char* chosen;
        const char* written;
    };
    // ".zofc" is added unless the chosen name already ends in exactly that, in lower case. So
    // "z.ZOFC" and "w.zof" keep their endings and get another one.
    const SCase cases[] = {{"x", "x.zofc"}, {"y.zofc", "y.zofc"}, {"z.ZOFC", "z.ZOFC.zofc"}, {"w.zof", "w.zof.zofc"}};
    for (const SCase& c : cases) {
        // Each file dialog takes the next path from this list; with the list empty the dialog
        // counts as cancelled.
        m_dialogs->files.push_back(m_dir.Path() + "/" + c.chosen);
        EXPECT_TRUE(m_document.SaveComponentFile(objects, "Save Component")) << c.chosen;
        EXPECT_TRUE(wxFileExists(m_dir.Path() + "/" + c.written)) << c.chosen;
    }
    // Four names give four files, so no temporary copy is left beside them.
    EXPECT_EQ(FilesIn(m_dir.Path()), 4u);
    EXPECT_EQ(m_dialogs->requests[0].message, "Save Component");
    EXPECT_EQ(m_dialogs->requests[0].style, long(wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
    EXPECT_TRUE(m_dialogs->messages.empty());

    // The list starts with one null pointer, so after loading the page must stand at index 1 and
    // the size be 2.
    CZoShellDocument::ObjectList loaded(1); // appended after what is there
    m_dialogs->files.push_back(m_dir.Path() + "/x.zofc");
    ASSERT_TRUE(m_document.LoadComponentFile(loaded));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<CZoPage>(loaded[1]));
    EXPECT_EQ(m_dialogs->requests.back().message, "Loading Component");

    // A cut component appends nothing; a cancelled dialog does nothing.
    const std::string whole = FileBytes(m_dir.Path() + "/x.zofc");
    {
        wxFile file(m_dir.Path() + "/cut.zofc", wxFile::write);
        file.Write(whole.data(), whole.size() / 2);
    }
    m_dialogs->files.push_back(m_dir.Path() + "/cut.zofc");
    EXPECT_FALSE(m_document.LoadComponentFile(loaded));
    EXPECT_EQ(loaded.size(), 2u);
    ASSERT_EQ(m_dialogs->messages.size(), 1u);
    EXPECT_EQ(m_dialogs->messages[0], "Failed to load file.");
    // No path is queued now, so this is the cancelled dialog: false again, but without a new
    // message.
    EXPECT_FALSE(m_document.LoadComponentFile(loaded));
    EXPECT_EQ(m_dialogs->messages.size(), 1u);

    m_dialogs->files.push_back(m_dir.Path() + "/missing/c");
    EXPECT_FALSE(m_document.SaveComponentFile(objects, "Save Component"));
    EXPECT_EQ(m_dialogs->messages.back(), "Failed to save file.");
}

// ---- Publishing

class ShellDocumentPublish : public ::testing::Test
{
protected:
    ShellDocumentPublish()
    {
        SetMoviePublisher([this](const SPublishRequest& request) {
            m_published.push_back(request);
            if (!m_outcome.written)
                return m_outcome;
            wxFile file(request.path, wxFile::write);
            file.Write("FWS", 3);
            return m_outcome;
        });
        m_outcome.written = true;
    }
    ~ShellDocumentPublish() override { SetMoviePublisher(nullptr); }

    CPrivateConfig m_config;
    CScriptedDialogsScope m_dialogs;
    CScratchDir m_dir;
    CZoShellDocument m_document;
    // Read at the time of each publish, so a test can change the result between two publishes.
    SPublishOutcome m_outcome;
    std::vector<SPublishRequest> m_published;
};

TEST_F(ShellDocumentPublish, RefusedNamesAskAgainAndTheChoiceIsRemembered)
{
    // The "#" in the folder is deliberate: the characters refused in a file name are allowed in
    // the folder's path.
    const wxString folder = m_dir.Path() + "/out#put";
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    m_document.SetFilename(m_dir.Path() + "/movie.zof");
    m_document.GetDocRoot()->SetBool(NPropId::kOutputHtml, false);
    // The value 2 is a position in the list of players, not a code; the request below carries the
    // code 70 for it.
    m_document.GetDocRoot()->SetInt(NPropId::kFlashVersion, 2);
    // The first answer is refused for its "#", which brings one message and a second dialog; the
    // second answer is published.
    m_dialogs->files = {folder + "/a#b.swf", folder + "/ab.swf"};
    m_document.Publish();

    ASSERT_EQ(m_dialogs->requests.size(), 2u);
    // Both dialogs suggest the same name and no folder, so the refused choice was not remembered.
    for (const SFileDialogRequest& request : m_dialogs->requests) {
        EXPECT_EQ(request.message, "Create SWF File");
        EXPECT_EQ(request.file, "movie.swf");
        EXPECT_EQ(request.folder, "");
        EXPECT_EQ(request.wildcard, "SWF file (*.swf)|*.swf|All files (*.*)|*.*");
    }
    ASSERT_EQ(m_dialogs->messages.size(), 1u);
    EXPECT_EQ(m_dialogs->messages[0], "Character '#%& cannot be used for a publish file name.");
    ASSERT_EQ(m_published.size(), 1u);
    EXPECT_EQ(m_published[0].path, folder + "/ab.swf");
    EXPECT_EQ(m_published[0].targetCode, 70);
    EXPECT_EQ(m_published[0].root, m_document.GetDocRoot());
    EXPECT_FALSE(wxFileExists(folder + "/ab.html"));
    // The choice is kept in two places: the bare name without extension in the document, the
    // folder in the program's configuration.
    EXPECT_EQ(m_document.GetDocRoot()->GetString(NPropId::kPublishPath), "ab");
    wxString stored;
    EXPECT_TRUE(wxConfigBase::Get()->Read("/Preferences/PublishPath", &stored));
    EXPECT_EQ(stored, folder);

    // The next publish suggests the remembered name in the remembered folder.
    m_dialogs->requests.clear();
    m_document.Publish();
    ASSERT_EQ(m_dialogs->requests.size(), 1u);
    EXPECT_EQ(m_dialogs->requests[0].folder, folder);
    EXPECT_EQ(m_dialogs->requests[0].file, "ab.swf");
    EXPECT_EQ(m_published.size(), 1u); // cancelled: nothing published
}

TEST_F(ShellDocumentPublish, PageFailuresAndProblems)
{
    m_document.GetDocRoot()->SetBool(NPropId::kOutputHtml, true);
    m_dialogs->files = {m_dir.Path() + "/m.swf"};
    m_document.Publish();
    EXPECT_TRUE(wxFileExists(m_dir.Path() + "/m.swf"));
    EXPECT_TRUE(wxFileExists(m_dir.Path() + "/m.html"));
    EXPECT_TRUE(m_dialogs->messages.empty());

    // The outcome still says written, so these are remarks on a movie that exists: they are joined
    // into one message, a line each, and the HTML page is written all the same.
    m_outcome.problems = {"page 1, item 2: line 3, column 4: unexpected end", "sound left out"};
    m_dialogs->files = {m_dir.Path() + "/p.swf"};
    m_document.Publish();
    ASSERT_EQ(m_dialogs->messages.size(), 1u);
    EXPECT_EQ(m_dialogs->messages[0], "page 1, item 2: line 3, column 4: unexpected end\nsound left out");
    EXPECT_TRUE(wxFileExists(m_dir.Path() + "/p.html"));

    m_dialogs->messages.clear();
    // A fresh outcome also drops the problems set above, so the message holds nothing but the
    // failure and its reason.
    m_outcome = SPublishOutcome();
    m_outcome.failureReason = "the disk is full";
    m_dialogs->files = {m_dir.Path() + "/f.swf"};
    m_document.Publish();
    ASSERT_EQ(m_dialogs->messages.size(), 1u);
    EXPECT_EQ(m_dialogs->messages[0], "Failed to publish.\nthe disk is full");
    EXPECT_FALSE(wxFileExists(m_dir.Path() + "/f.html"));
    // The path was remembered before the failure.
    EXPECT_EQ(m_document.GetDocRoot()->GetString(NPropId::kPublishPath), "f");
}

// ---- Movie size

TEST(ShellMovieSize, CancelSubmitsNothingAndOkIsOneStep)
{
    CScriptedDialogsScope dialogs;
    CZoShellDocument document;
    const auto root = document.GetDocRoot();
    const int width = root->GetInt(NPropId::kPageWidth);
    const int height = root->GetInt(NPropId::kPageHeight);
    // No size has been scripted yet, which stands for a cancelled dialog. It was shown once all
    // the same, as the next check tells.
    EXPECT_FALSE(ChangeMovieSize(document, ID_MOVIE_SIZE));
    EXPECT_EQ(dialogs->sizeDialogs, 1);
    EXPECT_FALSE(document.GetCommandProcessor()->CanUndo());
    EXPECT_FALSE(document.IsModified());

    dialogs->size = wxSize(700, 500);
    EXPECT_TRUE(ChangeMovieSize(document, ID_MOVIE_SIZE));
    EXPECT_EQ(root->GetInt(NPropId::kPageWidth), 700);
    EXPECT_EQ(root->GetInt(NPropId::kPageHeight), 500);
    EXPECT_TRUE(document.IsModified());
    // Width and height both changed, yet one undo must bring both back and leave nothing more to
    // undo.
    ASSERT_TRUE(document.GetCommandProcessor()->Undo());
    EXPECT_FALSE(document.GetCommandProcessor()->CanUndo());
    EXPECT_EQ(root->GetInt(NPropId::kPageWidth), width);
    EXPECT_EQ(root->GetInt(NPropId::kPageHeight), height);
    EXPECT_FALSE(document.IsModified());
}

TEST(ShellMovieSize, SizeFieldValues)
{
    wxFrame frame(nullptr, wxID_ANY, "fields");
    auto* field = new zowx::CZoSpinCtrl(&frame, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                        wxSP_ARROW_KEYS, 1, 2880, 640);
    // The number at the start counts and what follows is dropped: "300px" gives 300, and leading
    // blanks do no harm. Without a number the result is the minimum, 1, not the starting value
    // 640.
    const std::pair<const char*, int> cases[] = {{"550", 550}, {"  12", 12}, {"300px", 300}, {"abc", 1}, {"", 1}};
    // Not a number: the control's own reading, its minimum.
    for (const auto& [text, value] : cases) {
        field->SetText(text);
        EXPECT_EQ(GetSizeFieldValue(field), value) << text;
    }
    // A window that is not a spin field gives 0, which lies below the field's own minimum.
    EXPECT_EQ(GetSizeFieldValue(&frame), 0);
}

} // namespace

namespace {

// The spin fields of the window, in creation order.
std::vector<zowx::CZoSpinCtrl*> SpinFieldsOf(wxWindow* window)
{
    std::vector<zowx::CZoSpinCtrl*> fields;
    for (wxWindow* child : window->GetChildren())
        if (auto* field = dynamic_cast<zowx::CZoSpinCtrl*>(child))
            fields.push_back(field);
    return fields;
}

wxDialog* ShownModalDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

TEST(ShellMovieSize, DefaultDialogShowsThePageSizeAndReadsItsFields)
{
    CZoShellDocument document;
    document.GetDocRoot()->SetInt(NPropId::kPageWidth, 550);
    document.GetDocRoot()->SetInt(NPropId::kPageHeight, 400);
    for (const int answer : {wxID_OK, wxID_CANCEL}) {
        wxString title;
        wxString shownWidth;
        std::vector<int> shown;
        // ChooseMovieSize does not return until the dialog is closed, so this call is queued
        // beforehand and runs in the dialog's own event loop. The locals it refers to outlive it,
        // as the dialog ends before they do.
        wxTheApp->CallAfter([&] {
            wxDialog* dialog = ShownModalDialog();
            if (!dialog)
                return;
            title = dialog->GetTitle();
            auto* width = dynamic_cast<wxComboBox*>(dialog->FindWindow(6100));
            const auto fields = SpinFieldsOf(dialog);
            for (auto* field : fields)
                shown.push_back(field->GetValue());
            // The width is a combo box and the height the single spin field; the check also guards
            // the access to fields[0].
            if (width && fields.size() == 1) {
                // Read before the new selection is made, as the test wants the value the dialog
                // opened with.
                shownWidth = width->GetValue();
                width->SetSelection(width->FindString("800"));
                fields[0]->SetText("500");
            }
            // With this variable set, a picture of the screen is stored there. The yield lets the
            // new values be painted first, and the synchronous call finishes before the dialog
            // closes.
            const char* keep = std::getenv("QZ_SHOT_DIR");
            if (keep && answer == wxID_OK) {
                wxYield();
                wxExecute(wxString("import -window root ") + keep + "/movie_size_dialog.png", wxEXEC_SYNC);
            }
            dialog->EndModal(answer);
        });
        const std::optional<wxSize> size = CProgramShellDialogs().ChooseMovieSize(nullptr, document);
        EXPECT_EQ(title, "Size of the Flash");
        EXPECT_EQ(shownWidth, "550");
        EXPECT_EQ(shown, (std::vector<int>{400}));
        // The fields were changed in both rounds, so the cancelled one shows that edited values
        // are dropped.
        if (answer == wxID_OK)
            EXPECT_EQ(size, std::optional<wxSize>(wxSize(800, 500)));
        else
            EXPECT_FALSE(size);
    }
}

} // namespace
