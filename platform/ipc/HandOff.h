// The hand-off of a document path from a starting copy of the program to the
// copy that already runs for the same user.
//
// One connection to a Unix stream socket carries one request: the tag, a
// 32-bit length and that many bytes of UTF-8 path (all numbers in the host's
// byte order: both ends are the same program on the same machine). The
// receiver answers one byte and closes. The socket lives in a folder that only
// the user can enter; both ends check the folder, and each checks the other
// end's user id, so the tag is no credential.
#pragma once

#include <cstdint>
#include <string>

namespace NHandOff {

// Marks a request of this program; anything else is refused.
constexpr std::uint32_t kTag = 0x27B8E345;
// The longest path a request may carry, in bytes.
constexpr std::uint32_t kMaxPathBytes = 4096;
// How long the receiver waits for a whole request.
constexpr int kReadDeadlineMs = 2000;
// How long the sender waits for connecting, writing and the answer together.
constexpr int kSendDeadlineMs = 5000;

// The folder made in $XDG_RUNTIME_DIR, and the socket's name in its folder.
constexpr char kRuntimeFolderName[] = "quorvex";
constexpr char kSocketName[] = "handoff";

// The receiver's one-byte answer.
enum class EAnswer : unsigned char
{
    Accepted = 1,  // the path goes to the running copy's open rule
    Busy = 2,      // the running copy shows a modal window; nothing is opened
    Refused = 3,   // the request is malformed or its path is not acceptable
};

// Whether path is a real folder (not a link) owned by this user, with mode
// exactly 0700. On false, why says what is wrong.
bool IsPrivateFolder(const std::string& path, std::string* why);

// The receiver's socket folder, made when missing: runtimeDir/quorvex when
// runtimeDir is set, else a new mkdtemp folder in the temporary folder whose
// path is written to recordFile (beside the single-instance lock). Call it
// only while holding the single-instance lock. Empty on failure, with the
// reason in error.
std::string PrepareReceiverFolder(const std::string& runtimeDir, const std::string& recordFile,
                                  std::string* error);

// The sender's view of the same folder; nothing is made. Empty when there is
// no trustworthy folder, with the reason in error.
std::string FindSenderFolder(const std::string& runtimeDir, const std::string& recordFile,
                             std::string* error);

// Whether a received path may be handed on: valid UTF-8 without NUL bytes,
// and either empty (show the start-up menu) or absolute.
bool IsAcceptablePath(const std::string& utf8);

struct SSendResult
{
    bool answered = false;           // an answer byte came back
    EAnswer answer = EAnswer::Refused;
    std::string error;               // why there is no answer
    // Nobody listens: there is no socket, or it refused the connection (a
    // copy that ended, or is ending, without a receiver).
    bool noReceiver = false;
};

// Sends one path to the receiver whose socket is in folder and waits for its
// answer, at most deadlineMs in all. The folder and the receiver's user id
// are checked first.
SSendResult SendPath(const std::string& folder, const std::string& utf8Path,
                     int deadlineMs = kSendDeadlineMs);

// The socket's full path in folder.
std::string SocketPath(const std::string& folder);

} // namespace NHandOff
