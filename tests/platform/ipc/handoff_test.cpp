// The hand-off socket: round trips, the private folder, and the requests and
// peers that must be refused.
#include "platform/ipc/HandOff.h"
#include "platform/ipc/HandOffServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <fcntl.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace NHandOff;

namespace {

std::string MakeScratch()
{
    // mkdtemp replaces the X's in place, so the string returned is the name of the folder it made.
    std::string pattern = "/tmp/qz-ipc-test-XXXXXX";
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
}

void RemoveTree(const std::string& path)
{
    // The single quotes protect spaces but not a quote in the path itself; the names from
    // MakeScratch contain none.
    const std::string command = "rm -rf '" + path + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// Collects what the server hands on and answers with a chosen byte.
class CReceiver
{
public:
    // Read when a request is answered and not guarded by m_mutex, so tests change it only between
    // requests.
    EAnswer answer = EAnswer::Accepted;

    // The function keeps a pointer to this receiver, which must outlive the server's use of it.
    CHandOffServer::CDeliver Deliver()
    {
        return [this](const std::string& path, CHandOffServer::CReply reply) {
            {
                // The path is stored before the reply goes out. Once SendPath has returned with an
                // answer, Paths() is sure to contain it.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_paths.push_back(path);
            }
            m_changed.notify_all();
            reply(answer);
        };
    }

    std::vector<std::string> Paths()
    {
        // Returns a copy made under the lock, as the server may still be adding paths from its own
        // thread.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_paths;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_paths;
};

// Gives each test its own scratch folder, with a private subfolder for the socket, and a server
// that is not yet started, so a test can first prepare the folder or pass its own deliver
// function.
class HandOffTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = MakeScratch();
        // Mode 0700 matters: the server refuses to start in a folder others may enter. Files a
        // test needs besides the socket go into m_root.
        m_folder = m_root + "/sock";
        ASSERT_EQ(mkdir(m_folder.c_str(), 0700), 0);
    }
    void TearDown() override
    {
        // The server is stopped first, so it can still remove its socket before the whole tree
        // goes.
        m_server.Stop();
        RemoveTree(m_root);
    }
    void StartServer()
    {
        std::string error;
        ASSERT_TRUE(m_server.Start(m_folder, m_receiver.Deliver(), &error)) << error;
    }

    // Connects without the sender's helper, to send what a broken or hostile
    // peer would. Returns the socket.
    int RawConnect()
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = SocketPath(m_folder);
        // The copy includes the closing NUL, and both must fit into sun_path; the short scratch
        // names keep the path small.
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Limits each recv to five seconds, so a server that neither answers nor closes cannot
        // hang the test.
        timeval wait{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        return fd;
    }

    // What the server sends back before it closes: empty for no answer.
    static std::string ReadToEnd(int fd)
    {
        std::string bytes;
        char c;
        // Ends when the peer closes, but also on an error or the receive timeout, so an empty
        // result covers all three. The descriptor is closed here and must not be used afterwards.
        while (recv(fd, &c, 1, 0) == 1)
            bytes += c;
        close(fd);
        return bytes;
    }

    std::string m_root;
    std::string m_folder;
    CReceiver m_receiver;
    // Declared after m_receiver and so destroyed before it, which keeps the deliver function's
    // pointer valid.
    CHandOffServer m_server;
};

// Builds a request: four bytes of tag, four of length in the machine's byte order, then the body.
// The length is not derived from the body, so a test can announce a wrong one: length 20 with
// "/a.zof" gives 14 bytes that promise 28.
std::string Request(std::uint32_t tag, std::uint32_t length, const std::string& body)
{
    std::string bytes(8, '\0');
    std::memcpy(&bytes[0], &tag, 4);
    std::memcpy(&bytes[4], &length, 4);
    return bytes + body;
}

} // namespace

TEST_F(HandOffTest, PathsArriveAndTheAnswerComesBack)
{
    StartServer();
    const std::string path = "/home/u/Fr\xC3\xBChling a.zof";
    SSendResult sent = SendPath(m_folder, path);
    ASSERT_TRUE(sent.answered) << sent.error;
    EXPECT_EQ(sent.answer, EAnswer::Accepted);

    m_receiver.answer = EAnswer::Busy;
    // An empty path is a valid request too, and is handed on like any other.
    sent = SendPath(m_folder, "");
    ASSERT_TRUE(sent.answered) << sent.error;
    EXPECT_EQ(sent.answer, EAnswer::Busy);
    EXPECT_EQ(m_receiver.Paths(), (std::vector<std::string>{path, ""}));
    EXPECT_EQ(m_server.GetRejectedCount(), 0);
}

TEST_F(HandOffTest, MalformedRequestsAreRefusedAndNotHandedOn)
{
    StartServer();
    // With the leading slash this makes kMaxPathBytes + 1 bytes, one more than allowed, and the
    // announced length agrees.
    const std::string longest(kMaxPathBytes, 'a');
    // Apart from the two cut-short cases, each length matches its body, so the content alone must
    // cause the refusal. The bad sequences are a lead byte followed by "(", a slash encoded in two
    // bytes, and U+D800. The "a" stands in a literal of its own because it would otherwise be read
    // as part of the hex escape. The NUL case passes its size, since a C string would end at the
    // NUL.
    struct SCase
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"wrong tag", Request(0x12345678, 6, "/a.zof")},
        {"relative path", Request(kTag, 5, "a.zof")},
        {"too long", Request(kTag, kMaxPathBytes + 1, "/" + longest)},
        {"bad UTF-8", Request(kTag, 6, "/\xC3(.zo")},
        {"overlong UTF-8", Request(kTag, 4, "/\xC0\xAF" "a")},
        {"surrogate", Request(kTag, 5, "/\xED\xA0\x80" "a")},
        {"NUL inside", Request(kTag, 6, std::string("/a\0.zo", 6))},
        {"cut short", Request(kTag, 20, "/a.zof")},
        {"header cut short", std::string("\x45\xE3", 2)},
    };
    for (const SCase& c : cases) {
        const int fd = RawConnect();
        // MSG_NOSIGNAL turns writing to a closed connection into an error; without it SIGPIPE
        // would end the test program.
        ASSERT_EQ(send(fd, c.bytes.data(), c.bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(c.bytes.size()))
            << c.name;
        // Tells the server that no more bytes will come, so the cut-short requests end at once and
        // not at the read deadline. The other direction stays open for the answer.
        shutdown(fd, SHUT_WR);
        EXPECT_EQ(ReadToEnd(fd), std::string(1, static_cast<char>(EAnswer::Refused))) << c.name;
    }
    EXPECT_TRUE(m_receiver.Paths().empty());
    EXPECT_EQ(m_server.GetRejectedCount(), static_cast<int>(std::size(cases)));
}

TEST_F(HandOffTest, SilentPeerIsDroppedAtTheDeadlineAndOthersGetThrough)
{
    StartServer();
    const auto start = std::chrono::steady_clock::now();
    // Connects first and sends nothing, which occupies the server until its read deadline.
    const int silent = RawConnect();
    // The next request waits behind the silent one, but not past the
    // receiver's deadline.
    SSendResult sent = SendPath(m_folder, "/b.zof");
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(sent.answered) << sent.error;
    EXPECT_EQ(sent.answer, EAnswer::Accepted);
    // The 1500 ms on top of the deadline are slack for a slow machine.
    EXPECT_LT(waited, std::chrono::milliseconds(kReadDeadlineMs + 1500));
    // The dropped peer is still told: one Refused byte, then the close.
    EXPECT_EQ(ReadToEnd(silent), std::string(1, static_cast<char>(EAnswer::Refused)));
    EXPECT_EQ(m_receiver.Paths(), std::vector<std::string>{"/b.zof"});
}

TEST_F(HandOffTest, UnansweredRequestEndsTheSenderAtItsDeadline)
{
    // Holds the replies uncalled, so that the request arrives but stays unanswered.
    std::vector<CHandOffServer::CReply> kept;
    std::mutex mutex;
    std::string error;
    ASSERT_TRUE(m_server.Start(m_folder,
                               [&](const std::string&, CHandOffServer::CReply reply) {
                                   std::lock_guard<std::mutex> lock(mutex);
                                   kept.push_back(std::move(reply));
                               },
                               &error));
    const auto start = std::chrono::steady_clock::now();
    // The sender waits 300 ms here; the two seconds allowed below leave room for scheduling.
    const SSendResult sent = SendPath(m_folder, "/c.zof", 300);
    EXPECT_FALSE(sent.answered);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    std::lock_guard<std::mutex> lock(mutex);
    // The request did reach the receiver, so an unanswered result does not mean that the path was
    // not delivered.
    ASSERT_EQ(kept.size(), 1u);
    // The sender gave up: a late answer reaches nobody, and says so.
    EXPECT_FALSE(kept[0](EAnswer::Accepted));
}

TEST_F(HandOffTest, AnotherUserIsClosedUnread)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "switching to another user needs root";
    StartServer();
    // The socket must be reachable for the other user to connect at all.
    ASSERT_EQ(chmod(m_root.c_str(), 0755), 0);
    // Opened up only now, because Start insists on a private folder. With the file permissions out
    // of the way, the refusal has to come from the server's look at who is connecting.
    ASSERT_EQ(chmod(m_folder.c_str(), 0777), 0);
    ASSERT_EQ(chmod(SocketPath(m_folder).c_str(), 0777), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it never runs TearDown or the test framework's reporting
    // on the parent's files. Its exit code tells the outcome: 0 for no answer, 10 if the user
    // could not be switched, 11 if an answer came.
    if (child == 0) {
        // The group goes first: once the root user id is given up, setgid would no longer be
        // permitted.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(10);
        const int fd = RawConnect();
        const std::string bytes = Request(kTag, 6, "/x.zof");
        if (send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0) {
            // A receiver that closed first is what is expected too.
        }
        _exit(ReadToEnd(fd).empty() ? 0 : 11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code below has a meaning only if the child ended normally and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user got an answer";
    EXPECT_TRUE(m_receiver.Paths().empty());
    EXPECT_EQ(m_server.GetRejectedCount(), 1);
}

TEST_F(HandOffTest, StaleSocketIsReplacedAndNoReceiverMeansNoAnswer)
{
    // A socket file left by a copy that ended without cleaning up.
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = SocketPath(m_folder);
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        // bind creates the socket file and close leaves it behind. As nothing ever listened on it,
        // connecting is refused.
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(fd);
    }
    const SSendResult none = SendPath(m_folder, "/a.zof");
    EXPECT_FALSE(none.answered);
    EXPECT_FALSE(none.error.empty());
    EXPECT_TRUE(none.noReceiver) << "the connection was refused";

    // Starting succeeds although the stale file still occupies the socket's name.
    StartServer();
    const SSendResult sent = SendPath(m_folder, "/a.zof");
    EXPECT_TRUE(sent.answered) << sent.error;
    m_server.Stop();
    struct stat st{};
    EXPECT_NE(lstat(SocketPath(m_folder).c_str(), &st), 0) << "stopping removes the socket";
}

TEST_F(HandOffTest, OnlyAPrivateFolderIsUsed)
{
    const std::string open = m_root + "/open";
    const std::string link = m_root + "/link";
    const std::string file = m_root + "/file";
    ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
    // The umask can take bits away from mkdir's mode, so chmod sets 0755 exactly.
    ASSERT_EQ(chmod(open.c_str(), 0755), 0);
    ASSERT_EQ(symlink(m_folder.c_str(), link.c_str()), 0);
    // The local string named open hides the function, hence the leading colons.
    close(::open(file.c_str(), O_CREAT | O_WRONLY, 0600));
    std::string why;
    EXPECT_TRUE(IsPrivateFolder(m_folder, &why)) << why;
    // In turn: a folder others may enter, a link to a folder that is itself acceptable, a plain
    // file, and nothing at all. The link must fail although its target passes.
    for (const std::string& bad : {open, link, file, m_root + "/missing"}) {
        EXPECT_FALSE(IsPrivateFolder(bad, &why)) << bad;
        EXPECT_FALSE(why.empty());
        std::string error;
        EXPECT_FALSE(m_server.Start(bad, m_receiver.Deliver(), &error)) << bad;
        EXPECT_FALSE(SendPath(bad, "/a.zof").answered) << bad;
    }
}

TEST_F(HandOffTest, RuntimeFolderIsMadePrivate)
{
    const std::string runtime = m_root + "/run";
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
    std::string error;
    // With a runtime folder given, the result lies inside it; the second argument, the record's
    // path, matters only without one.
    const std::string folder = PrepareReceiverFolder(runtime, m_root + "/unused", &error);
    ASSERT_EQ(folder, runtime + "/quorvex") << error;
    struct stat st{};
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    // The mask includes the setuid, setgid and sticky bits, so these must be clear as well.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(FindSenderFolder(runtime, m_root + "/unused", &error), folder);

    // A folder of that name that others may enter is not used.
    ASSERT_EQ(chmod(folder.c_str(), 0711), 0);
    EXPECT_TRUE(PrepareReceiverFolder(runtime, m_root + "/unused", &error).empty());
    EXPECT_TRUE(FindSenderFolder(runtime, m_root + "/unused", &error).empty());
}

TEST_F(HandOffTest, TemporaryFolderIsFoundThroughItsRecord)
{
    const std::string record = m_root + "/lock.handoff";
    std::string error;
    // An empty runtime folder selects a temporary one, whose name the sender cannot know; the
    // record file passes it on.
    const std::string folder = PrepareReceiverFolder("", record, &error);
    ASSERT_FALSE(folder.empty()) << error;
    EXPECT_EQ(FindSenderFolder("", record, &error), folder);
    struct stat st{};
    ASSERT_EQ(lstat(record.c_str(), &st), 0);
    // Neither group nor others have any access to the record.
    EXPECT_EQ(st.st_mode & 0077, 0u);

    // A record others may write, or a link in its place, is not trusted.
    ASSERT_EQ(chmod(record.c_str(), 0622), 0);
    EXPECT_TRUE(FindSenderFolder("", record, &error).empty());
    // The record is made acceptable again, so that the next lookup can fail only because of the
    // link.
    ASSERT_EQ(chmod(record.c_str(), 0600), 0);
    const std::string link = m_root + "/link.handoff";
    ASSERT_EQ(symlink(record.c_str(), link.c_str()), 0);
    EXPECT_TRUE(FindSenderFolder("", link, &error).empty());
    EXPECT_TRUE(FindSenderFolder("", m_root + "/missing", &error).empty());
    // Removed by the test itself; rmdir takes only an empty folder, and no server has put a socket
    // into this one.
    rmdir(folder.c_str());
}

TEST(HandOffPath, AcceptablePaths)
{
    EXPECT_TRUE(IsAcceptablePath(""));
    EXPECT_TRUE(IsAcceptablePath("/a b/\xE6\x97\xA5\xE6\x9C\xAC.zof"));
    // Slash included, this is exactly kMaxPathBytes long and the longest path accepted; the next
    // line is one byte longer.
    EXPECT_TRUE(IsAcceptablePath("/" + std::string(kMaxPathBytes - 1, 'x')));
    EXPECT_FALSE(IsAcceptablePath("/" + std::string(kMaxPathBytes, 'x')));
    EXPECT_FALSE(IsAcceptablePath("./a.zof"));
    EXPECT_FALSE(IsAcceptablePath("/\xF4\x90\x80\x80"));  // above U+10FFFF
    EXPECT_FALSE(IsAcceptablePath("/\xE6\x97"));          // sequence cut short
}
