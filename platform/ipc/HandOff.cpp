/*
 * Finds the folder where two processes of one user meet, and hands a path from one to the other
 * over a Unix socket in it. The receiver's side takes a fixed folder under the runtime directory
 * or, without one, makes a temporary folder and writes its name to a record file. The sender's
 * side must be given the same runtime directory and record file to arrive at the same folder.
 * Sending then checks the folder, connects, checks who answers, writes a tagged length and the
 * path, and waits for one answer byte, all against a single deadline.
 */
#include "platform/ipc/HandOff.h"
#include "platform/ipc/HandOffIo.h"

#include "foundation/files/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace NHandOff {

using detail::CClock;
using detail::CFd;

namespace {

// The record of a mkdtemp folder holds one path; anything longer is not ours.
constexpr off_t kMaxRecordBytes = 4096;
// The record names this user's socket folder: nobody else reads it.
constexpr mode_t kRecordFileMode = 0600;

// Reads errno, so it has to be called before anything else can change it.
std::string SysError(const std::string& what, const std::string& path)
{
    return what + " '" + path + "': " + std::strerror(errno);
}

std::string TempRoot()
{
    const char* tmp = std::getenv("TMPDIR");
    // A relative TMPDIR is ignored: the folder made here ends up in the record, and
    // FindSenderFolder refuses one that does not start with a slash.
    if (tmp && tmp[0] == '/')
        return tmp;
    return "/tmp";
}

// A regular file (not a link) owned by this user and writable by nobody else.
bool IsOwnRecord(const std::string& path, std::string* why)
{
    struct stat st{};
    // lstat looks at the link itself, so a symbolic link fails the S_ISREG test below even when
    // its target would pass.
    if (lstat(path.c_str(), &st) != 0) {
        *why = SysError("cannot read", path);
        return false;
    }
    // The mask 0022 covers the write bits of group and others: mode 0644 passes, 0664 does not.
    if (!S_ISREG(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 0022) != 0 ||
        st.st_size <= 0 || st.st_size > kMaxRecordBytes) {
        *why = "'" + path + "' is not this user's private record";
        return false;
    }
    return true;
}

std::string ReadRecord(const std::string& recordFile, std::string* error)
{
    if (!IsOwnRecord(recordFile, error))
        return {};
    CFd fd(open(recordFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.Get() < 0) {
        *error = SysError("cannot open", recordFile);
        return {};
    }
    char buffer[kMaxRecordBytes];
    const ssize_t n = read(fd.Get(), buffer, sizeof buffer);
    if (n <= 0) {
        *error = "'" + recordFile + "' is empty";
        return {};
    }
    // The whole content is the path, with no trimming; a trailing newline would become part of the
    // folder name.
    return std::string(buffer, static_cast<size_t>(n));
}

// Written whole or not at all (a temporary file beside the record renamed
// over it), so a reader never sees half a path.
bool WriteRecord(const std::string& recordFile, const std::string& folder, std::string* error)
{
    const NAtomicFile::SOutcome outcome = NAtomicFile::Write(
        recordFile, [&folder](const NAtomicFile::BytesSink& sink) { return sink(folder.data(), folder.size()); },
        kRecordFileMode);
    if (outcome.status == NAtomicFile::EStatus::kWritten)
        return true;
    // SysError takes its reason from errno, so the error of the write is put there first.
    errno = outcome.error;
    *error = SysError("cannot write", recordFile);
    // A record that did not take its place is of no use to anybody.
    if (!outcome.keptTemporary.empty())
        unlink(outcome.keptTemporary.c_str());
    return false;
}

std::string MakeTempFolder(std::string* error)
{
    std::string pattern = TempRoot() + "/quorvex-handoff-XXXXXX";
    // mkdtemp replaces the six X in place, so the template becomes the name of the new folder.
    if (!mkdtemp(pattern.data())) {
        *error = SysError("cannot create a folder like", pattern);
        return {};
    }
    return pattern;
}

// Length of one UTF-8 sequence starting with lead, or 0 when lead cannot
// start one.
int SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    // Left over are continuation bytes (80 to BF), C0 and C1, which could only start overlong
    // forms, and F5 upwards, which would exceed U+10FFFF.
    return 0;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(const std::string& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    for (size_t i = 0; i < size;) {
        const int len = SequenceLength(p[i]);
        if (len == 0 || i + len > size)
            return false;
        // The mask keeps the payload bits of the lead byte, 0x0F for three bytes. E2 82 AC gives
        // 2, then 0x82, then 0x20AC.
        std::uint32_t code = len == 1 ? p[i] : p[i] & (0x7F >> len);
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Smallest code that needs each length, indexed by length. E0 80 AF decodes to 0x2F, below
        // 0x800, and is refused as overlong.
        static const std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[len] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<size_t>(len);
    }
    return true;
}

bool ConnectBefore(int fd, const std::string& socketPath, CClock::time_point deadline, std::string* error)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies the terminating zero too; the caller has already made sure that the path fits into
    // sun_path.
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    // A full backlog answers EAGAIN at once on Unix sockets: try again until
    // the deadline rather than blocking.
    while (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if ((errno != EAGAIN && errno != EINTR) || detail::MsLeft(deadline) <= 0) {
            const int failure = errno;
            *error = SysError("cannot connect to", socketPath);
            errno = failure;  // the caller tells a missing receiver by it
            return false;
        }
        usleep(10 * 1000);
    }
    return true;
}

} // namespace

std::string SocketPath(const std::string& folder)
{
    return folder + "/" + kSocketName;
}

bool IsPrivateFolder(const std::string& path, std::string* why)
{
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0) {
        *why = SysError("cannot read", path);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *why = "'" + path + "' is not a folder";
        return false;
    }
    if (st.st_uid != getuid()) {
        *why = "'" + path + "' belongs to another user";
        return false;
    }
    // The mode must be exactly 0700, special bits included: 0750 fails, and so does 02700 with its
    // set-group-ID bit.
    if ((st.st_mode & 07777) != 0700) {
        *why = "'" + path + "' is open to other users";
        return false;
    }
    return true;
}

std::string PrepareReceiverFolder(const std::string& runtimeDir, const std::string& recordFile,
                                  std::string* error)
{
    if (!runtimeDir.empty()) {
        const std::string folder = runtimeDir + "/" + kRuntimeFolderName;
        // A folder left from an earlier run is reused, but whatever already has that name must
        // still pass IsPrivateFolder.
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            *error = SysError("cannot create", folder);
            return {};
        }
        return IsPrivateFolder(folder, error) ? folder : std::string();
    }
    const std::string folder = MakeTempFolder(error);
    if (folder.empty())
        return {};
    if (!WriteRecord(recordFile, folder, error)) {
        // Without a record no sender could learn the folder's random name, so it is removed again.
        rmdir(folder.c_str());
        return {};
    }
    return folder;
}

std::string FindSenderFolder(const std::string& runtimeDir, const std::string& recordFile,
                             std::string* error)
{
    const std::string folder =
        runtimeDir.empty() ? ReadRecord(recordFile, error) : runtimeDir + "/" + kRuntimeFolderName;
    // ReadRecord has already given its reason when it returns nothing; the general message covers
    // a folder that is not absolute.
    if (folder.empty() || folder[0] != '/') {
        if (error->empty())
            *error = "no socket folder recorded";
        return {};
    }
    return IsPrivateFolder(folder, error) ? folder : std::string();
}

bool IsAcceptablePath(const std::string& utf8)
{
    if (utf8.empty())
        return true;
    // The zero byte needs its own test because it is valid UTF-8.
    return utf8.size() <= kMaxPathBytes && utf8[0] == '/' && utf8.find('\0') == std::string::npos &&
           IsValidUtf8(utf8);
}

SSendResult SendPath(const std::string& folder, const std::string& utf8Path, int deadlineMs)
{
    SSendResult result;
    const auto deadline = CClock::now() + std::chrono::milliseconds(deadlineMs);
    const std::string socketPath = SocketPath(folder);
    if (utf8Path.size() > kMaxPathBytes) {
        result.error = "the path is too long to hand over";
        return result;
    }
    // Equal length is refused as well, since the terminating zero needs a place.
    if (socketPath.size() >= sizeof(sockaddr_un::sun_path)) {
        result.error = "the socket path is too long: " + socketPath;
        return result;
    }
    if (!IsPrivateFolder(folder, &result.error))
        return result;
    CFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.Get() < 0) {
        result.error = std::strerror(errno);
        return result;
    }
    if (!ConnectBefore(fd.Get(), socketPath, deadline, &result.error)) {
        // ENOENT means there is no socket file, ECONNREFUSED that nobody listens on it. A full
        // backlog until the deadline leaves this false, as a receiver may well exist.
        result.noReceiver = errno == ECONNREFUSED || errno == ENOENT;
        return result;
    }
    unsigned peer = 0;
    // Checked before the first write, so another user's process never gets the path.
    if (!detail::GetPeerUid(fd.Get(), &peer) || peer != getuid()) {
        result.error = "the receiver runs as another user";
        return result;
    }
    // Two 32-bit numbers in the machine's own byte order, enough as both ends share one machine.
    // The path follows without a terminator: "/a/b" is announced as 4, an empty path as 0.
    const std::uint32_t header[2] = {kTag, static_cast<std::uint32_t>(utf8Path.size())};
    unsigned char answer = 0;
    if (!detail::WriteAll(fd.Get(), header, sizeof header, deadline, &result.error) ||
        !detail::WriteAll(fd.Get(), utf8Path.data(), utf8Path.size(), deadline, &result.error) ||
        !detail::ReadAll(fd.Get(), &answer, 1, deadline, &result.error))
        return result;
    // The range is tested before the cast, so an answer value added outside Accepted to Refused
    // would be reported as unknown.
    if (answer < static_cast<unsigned char>(EAnswer::Accepted) ||
        answer > static_cast<unsigned char>(EAnswer::Refused)) {
        result.error = "unknown answer";
        return result;
    }
    result.answered = true;
    result.answer = static_cast<EAnswer>(answer);
    return result;
}

} // namespace NHandOff
