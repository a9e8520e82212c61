// The hand-off inside the program: paths received on the GUI thread while it
// keeps running, the busy answer, and the hidden frame's rule for what a
// path opens.
#include "app/HandOffLink.h"
#include "app/InvisibleDocParentFrame.h"
#include "app/StartupDialog.h"
#include "app/ZoDocManager.h"

#include "AppTestSupport.h"
#include "DocumentFiles.h"
#include "GuiPump.h"
#include "ShellTestDialogs.h"
#include "foundation/base/UiStrings.h"
#include "platform/ipc/HandOff.h"
#include "tests/foundation/GuiTestSupport.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// Takes the runtime folder away for the test, so the socket folder is made
// with mkdtemp and recorded beside the lock.
class CNoRuntimeDir
{
public:
    // Whether the variable was set is kept apart from its value, because a variable set to an
    // empty text and one not set at all must be restored differently.
    CNoRuntimeDir()
    {
        m_had = wxGetEnv("XDG_RUNTIME_DIR", &m_value);
        wxUnsetEnv("XDG_RUNTIME_DIR");
    }
    // If the variable was not set before, leaving it unset is already the old state.
    ~CNoRuntimeDir()
    {
        if (m_had)
            wxSetEnv("XDG_RUNTIME_DIR", m_value);
    }

private:
    bool m_had = false;
    wxString m_value;
};

// m_link plays the running program, and each send makes a second link on the same lock path, as
// another start of the program would. Both ends live in one process, so the sender needs its own
// thread while the GUI thread answers.
class HandOffLinkTest : public qztest::CFrameTest
{
protected:
    void SetUp() override
    {
        CFrameTest::SetUp();
        m_lock = m_dir.Path() + "/lock";
        m_link = std::make_unique<CHandOffLink>(m_lock);
        ASSERT_TRUE(m_link->StartReceiving([this] { return m_busy; },
                                           [this](const wxString& path) { m_opened.push_back(path); }));
    }
    // The link goes first, because its callbacks use this fixture and must not be called once the
    // base class has begun to take the frame down.
    void TearDown() override
    {
        m_link.reset();
        CFrameTest::TearDown();
    }

    // Sends on another thread while the GUI runs; the answer of the sender.
    bool SendWhileRunning(const wxString& path, int* ticks = nullptr, NHandOff::EAnswer* answer = nullptr)
    {
        // Only this flag is read while the sender still runs, so only it has to be atomic; the
        // answer is read after the join.
        std::atomic<bool> done{false};
        bool answered = false;
        std::thread sender([&] {
            CHandOffLink other(m_lock);
            answered = other.Send(path, answer);
            done = true;
        });
        // The loop has to run before the join. The receiver answers on this thread, so joining at
        // once would leave the sender waiting for an answer that cannot come.
        const int counted = RunGuiWhile([&] { return !done; }, 10);
        sender.join();
        if (ticks)
            *ticks = counted;
        return answered;
    }

    CNoRuntimeDir m_noRuntime;
    CScratchDir m_dir;
    // The name by which sender and receiver find each other; the socket folder is recorded in a
    // file with the same name and .handoff added.
    wxString m_lock;
    std::unique_ptr<CHandOffLink> m_link;
    // Read through the callback given to StartReceiving, so a test can change the answer while the
    // link is receiving.
    bool m_busy = false;
    std::vector<wxString> m_opened;
};

// Finds the socket folder as a sender would, through the record beside the lock. An empty result
// means that none was found, and the callers stop on it.
std::string RecordedFolder(const wxString& lock)
{
    std::string error;
    return NHandOff::FindSenderFolder("", std::string((lock + ".handoff").fn_str()), &error);
}

} // namespace

// A relative path only has meaning in the sender's working folder, so it must be made absolute
// before it is sent. With the scratch folder as working folder, sub/a.zof arrives as that folder
// plus /sub/a.zof; the file need not exist. An empty path stays empty and does not turn into the
// folder.
TEST_F(HandOffLinkTest, PathArrivesAbsoluteOnTheGuiThread)
{
    const wxString previous = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(m_dir.Path()));
    const bool answered = SendWhileRunning("sub/a.zof");
    // The working folder belongs to the whole process, so it is put back before any check and
    // before the scratch folder goes away.
    wxSetWorkingDirectory(previous);
    EXPECT_TRUE(answered);
    EXPECT_EQ(m_opened, std::vector<wxString>{m_dir.Path() + "/sub/a.zof"});
    EXPECT_TRUE(SendWhileRunning(""));
    EXPECT_EQ(m_opened.back(), wxString());
}

TEST_F(HandOffLinkTest, BusyReceiverOpensNothing)
{
    m_busy = true;
    // Starts with the opposite value, so that Busy can only come from the send.
    NHandOff::EAnswer answer = NHandOff::EAnswer::Accepted;
    EXPECT_TRUE(SendWhileRunning("/x/a.zof", nullptr, &answer)) << "the busy answer is an answer";
    EXPECT_EQ(answer, NHandOff::EAnswer::Busy) << "but not an acceptance: the second start ends non-zero";
    EXPECT_TRUE(m_opened.empty());
    // The same link accepts again once the callback says so; a busy answer leaves nothing behind.
    m_busy = false;
    EXPECT_TRUE(SendWhileRunning("/x/a.zof", nullptr, &answer));
    EXPECT_EQ(answer, NHandOff::EAnswer::Accepted);
}

TEST_F(HandOffLinkTest, ModalDialogMakesTheReceiverBusy)
{
    bool during = false;
    // This must be registered before ShowModal, which does not return until the dialog ends. The
    // function notes the answer first and then ends the dialog, or the test would hang.
    qztest::WhenModal([&] {
        during = CHandOffLink::IsModalDialogRunning();
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(w); dialog && dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
    });
    wxDialog dialog(m_frame, wxID_ANY, "modal");
    dialog.ShowModal();
    EXPECT_TRUE(during);
    EXPECT_FALSE(CHandOffLink::IsModalDialogRunning());
}

// The raw client connects and never sends a byte, so the receiver has to wait for it to time out
// before it can serve the real sender.
TEST_F(HandOffLinkTest, SilentPeerDoesNotStopTheGui)
{
    const std::string folder = RecordedFolder(m_lock);
    ASSERT_FALSE(folder.empty());
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = NHandOff::SocketPath(folder);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The sender waits behind the silent peer; the GUI goes on meanwhile.
    int ticks = 0;
    EXPECT_TRUE(SendWhileRunning("/x/b.zof", &ticks));
    close(fd);
    // At 20 ms a tick, 2 s would give about 100 ticks. Asking for 40, or 0.8 s, leaves room for a
    // slow machine, yet a GUI blocked during the wait would stay far below it.
    EXPECT_GE(ticks, 40) << "a 20 ms timer over the receiver's 2 s deadline";
    EXPECT_EQ(m_opened, std::vector<wxString>{"/x/b.zof"});
}

TEST_F(HandOffLinkTest, FolderIsRemovedWhenReceivingStops)
{
    // The folder's name has to be read before the stop, which removes the record that holds it.
    const std::string folder = RecordedFolder(m_lock);
    ASSERT_FALSE(folder.empty());
    m_link->StopReceiving();
    struct stat st{};
    EXPECT_NE(lstat(folder.c_str(), &st), 0);
    EXPECT_FALSE(wxFileName::Exists(m_lock + ".handoff"));
    bool nobodyThere = false;
    // A failed send alone does not say why it failed; the third argument tells an absent receiver
    // from one that did not answer.
    EXPECT_FALSE(CHandOffLink(m_lock).Send("/x/c.zof", nullptr, &nobodyThere));
    EXPECT_TRUE(nobodyThere) << "a start that finds nobody opens the document itself";
}

// A sender that gave up before the window could answer (the window was busy
// past the sender's deadline) has said that the hand-off failed: the window
// does not open the document afterwards.
TEST_F(HandOffLinkTest, ADocumentWhoseSenderGaveUpIsNotOpened)
{
    const std::string folder = RecordedFolder(m_lock);
    ASSERT_FALSE(folder.empty());
    constexpr int kShortDeadlineMs = 200;
    // The GUI thread does not run while the sender waits.
    std::thread sender([&] { EXPECT_FALSE(NHandOff::SendPath(folder, "/x/late.zof", kShortDeadlineMs).answered); });
    // Joining without running the GUI loop keeps the window from answering, so the 200 ms deadline
    // passes for certain.
    sender.join();
    // Only now can the GUI thread handle what the sender left behind, which is the moment a late
    // document would open.
    RunGuiWhile([] { return false; }, 10);
    RunGuiWhile([] { return false; }, 10);
    EXPECT_TRUE(m_opened.empty());
    // A sender that waits gets its document opened.
    EXPECT_TRUE(SendWhileRunning("/x/b.zof"));
    // The list holds this one path, so the late one has not slipped in during the second send
    // either.
    EXPECT_EQ(m_opened, std::vector<wxString>{"/x/b.zof"});
}

// Runs the hidden parent frame with a document manager of its own and makes it the application's
// top window for the length of a test.
class ParentFrameRuleTest : public qztest::CFrameTest
{
protected:
    void SetUp() override
    {
        CFrameTest::SetUp();
        m_manager = new CZoFlashApp::CZoDocManager;
        m_parent = new CInvisibleDocParentFrame(m_manager);
        m_manager->SetParentFrame(m_parent);
        m_previousTop = wxTheApp->GetTopWindow();
        wxTheApp->SetTopWindow(m_parent);
        m_manager->SetShowFrames(false);
    }
    // The order matters. Documents close first, as their windows are children of the parent frame,
    // and the old top window returns before that frame goes. Destroy only queues a top-level
    // window for deletion, so the idle call carries it out while the manager the frame was built
    // with still exists.
    void TearDown() override
    {
        m_manager->Clear(true);
        wxTheApp->SetTopWindow(m_previousTop);
        m_parent->Destroy();
        wxTheApp->ProcessIdle();
        delete m_manager;
        CFrameTest::TearDown();
    }

    CScratchDir m_dir;
    CZoFlashApp::CZoDocManager* m_manager = nullptr;
    CInvisibleDocParentFrame* m_parent = nullptr;
    wxWindow* m_previousTop = nullptr;
};

// A pipe is among the cases because opening one for reading can block until somebody writes to it,
// so it must be turned down by its type.
TEST_F(ParentFrameRuleTest, OnlyAnExistingRegularFileOpens)
{
    const wxString fifo = m_dir.Path() + "/pipe.zof";
    ASSERT_EQ(mkfifo(fifo.fn_str(), 0600), 0);
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.Path() + "/folder.zof"));
    EXPECT_FALSE(m_parent->IsShown());
    // A path that names no readable document is said with its reason; an
    // empty hand-off only asks for the window.
    CScriptedDialogsScope dialogs;
    const struct
    {
        wxString path;
        // Null means that no message may appear; otherwise this is the middle line of the expected
        // message.
        const char* reason;
    } cases[] = {{wxString(), nullptr},
                 {fifo, "Not a regular file"},
                 {m_dir.Path() + "/folder.zof", "Is a directory"},
                 {m_dir.Path() + "/none.zof", "No such file or directory"}};
    for (const auto& c : cases) {
        m_parent->Hide();
        // Cleared for each case, so that the count of one below belongs to this path alone.
        dialogs->messages.clear();
        m_parent->ReceiveHandOff(c.path);
        EXPECT_TRUE(m_parent->GetStartupDialog()->IsShown()) << c.path;
        EXPECT_TRUE(m_manager->GetDocuments().empty()) << c.path;
        if (!c.reason) {
            EXPECT_TRUE(dialogs->messages.empty());
            continue;
        }
        ASSERT_EQ(dialogs->messages.size(), 1u) << c.path;
        EXPECT_EQ(dialogs->messages[0],
                  UiStrings::kMsgLoadFileFailed + "\n" + c.reason + "\n(Loading file <" + c.path + ">)");
    }
    // The failed paths must not have switched document windows on; only the good file below does.
    EXPECT_FALSE(m_manager->GetShowFrames());

    const wxString doc = m_dir.Path() + "/a.zof";
    WriteDocumentFile(doc);
    m_parent->ReceiveHandOff(doc);
    EXPECT_FALSE(m_parent->IsShown()) << "the start-up menu hides";
    EXPECT_TRUE(m_manager->GetShowFrames());
    ASSERT_EQ(m_manager->GetDocuments().size(), 1u);
    wxWindow* frame = wxStaticCast(m_manager->GetDocuments()[0], wxDocument)->GetFirstView()->GetFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetParent(), m_parent);
}

// An active document window becomes the application's top window; an empty
// hand-off still shows the start-up dialog, not that window.
TEST_F(ParentFrameRuleTest, AnActivatedWindowIsTheTopWindowAndAnEmptyHandOffStillShowsTheStartupDialog)
{
    const wxString doc = m_dir.Path() + "/a.zof";
    WriteDocumentFile(doc);
    m_parent->ReceiveHandOff(doc);
    ASSERT_EQ(m_manager->GetDocuments().size(), 1u);
    wxWindow* frame = wxStaticCast(m_manager->GetDocuments()[0], wxDocument)->GetFirstView()->GetFrame();
    ASSERT_NE(frame, nullptr);
    // The activation is sent by hand, so the test does not depend on the window manager giving the
    // window the focus.
    wxActivateEvent activated(wxEVT_ACTIVATE, true, frame->GetId());
    activated.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(activated);
    EXPECT_EQ(wxTheApp->GetTopWindow(), frame);

    m_parent->ReceiveHandOff(wxString());
    EXPECT_TRUE(m_parent->GetStartupDialog()->IsShown());
    // The empty hand-off neither opens a second document nor closes the first.
    EXPECT_EQ(m_manager->GetDocuments().size(), 1u);
    // TearDown closes the documents before it restores the top window, so the application must not
    // still point at the document's window by then.
    wxTheApp->SetTopWindow(m_parent);
}
