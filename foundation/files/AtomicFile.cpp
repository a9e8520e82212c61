#include "foundation/files/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <climits>
#include <cstdlib>
#include <exception>
#include <random>

namespace NAtomicFile
{

namespace
{

// A name clash with another temporary file is retried with a new tail.
const int kNameAttempts = 100;
const int kTailLength = 8;

std::function<void(const std::string&)>& BeforeReplaceHook()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A link is replaced at the file it points to, not turned into a plain file.
std::string ResolvedTarget(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved))
        return path;
    return resolved;
}

// When this process started, near enough: taken while the program's
// statics are built. A leftover is older than that.
const std::time_t gProcessStart = std::time(nullptr);

// The tail of a temporary name after the target's: the mark, as it stands,
// then kTailLength random letters and digits. The mark keeps a user's own
// ".thesis.zof.original" from ever looking like one of ours.
const char kTailMark[] = "qzsave-";

bool IsOurTail(const std::string& tail)
{
    const std::size_t markLength = sizeof kTailMark - 1;
    if (tail.size() != markLength + static_cast<std::size_t>(kTailLength) ||
        tail.compare(0, markLength, kTailMark) != 0)
        return false;
    for (std::size_t i = markLength; i < tail.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(tail[i])))
            return false;
    return true;
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix)
{
    if (text.size() < suffix.size())
        return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) !=
            std::tolower(static_cast<unsigned char>(suffix[i])))
            return false;
    return true;
}

// ".<target name>.<tail>" with a target name ending in the suffix.
bool IsTemporaryName(const std::string& name, const std::string& targetSuffix)
{
    const std::size_t dot = name.find_last_of('.');
    if (name.size() < 2 || name[0] != '.' || dot == std::string::npos || dot == 0)
        return false;
    const std::string target = name.substr(1, dot - 1);
    return target.size() > targetSuffix.size() && EndsWithNoCase(target, targetSuffix) &&
           IsOurTail(name.substr(dot + 1));
}

std::string RandomTail()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    std::minstd_rand random(device() ^ (static_cast<unsigned>(::getpid()) << 8) ^ counter++);
    std::string tail;
    for (int i = 0; i < kTailLength; ++i)
        tail += kLetters[random() % (sizeof(kLetters) - 1)];
    return tail;
}

class CTemporaryFile
{
public:
    ~CTemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_path.empty() && !m_kept)
            ::unlink(m_path.c_str());
    }
    // O_EXCL and O_NOFOLLOW: an existing name, a planted link included, is
    // never written through.
    bool Create(const std::string& target, mode_t mode)
    {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const std::string path = TemporaryPrefixFor(target) + RandomTail();
            m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (m_fd >= 0) {
                m_path = path;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }
    bool WriteAll(const void* data, size_t size)
    {
        const auto* at = static_cast<const char*>(data);
        while (size > 0) {
            const ssize_t written = ::write(m_fd, at, size);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            at += written;
            size -= static_cast<size_t>(written);
        }
        return true;
    }
    bool FlushAndClose()
    {
        const bool synced = ::fsync(m_fd) == 0;
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 && synced;
    }
    int Fd() const { return m_fd; }
    const std::string& Path() const { return m_path; }
    void Keep() { m_kept = true; }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_kept = false;
};

bool RunWriter(CTemporaryFile& file, const ContentWriter& write, int& error)
{
    const BytesSink sink = [&](const void* data, size_t size) {
        if (file.WriteAll(data, size))
            return true;
        error = errno;
        return false;
    };
    try {
        return write(sink);
    } catch (const std::exception&) {
        return false;
    } catch (...) {
        return false;
    }
}

// The rename is only durable once the folder's entry list is on disk. Some
// file systems refuse to flush a folder; the file itself is safe by then.
void FlushFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

SOutcome Failed(EStatus status, int error)
{
    SOutcome outcome;
    outcome.status = status;
    outcome.error = error;
    return outcome;
}

}  // namespace

std::string TemporaryPrefixFor(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + (folder == "/" ? "" : "/") + "." + name + "." + kTailMark;
}

void SetBeforeReplaceHookForTests(std::function<void(const std::string& temporary)> hook)
{
    BeforeReplaceHook() = std::move(hook);
}

SOutcome Write(const std::string& path, const ContentWriter& write, mode_t newFileMode)
{
    const std::string target = ResolvedTarget(path);
    struct stat old;
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (target.empty() || target.back() == '/' || (replacing && S_ISDIR(old.st_mode)))
        return Failed(EStatus::kCannotCreate, EISDIR);

    CTemporaryFile file;
    if (!file.Create(target, replacing ? (old.st_mode & 07777) : newFileMode))
        return Failed(EStatus::kCannotCreate, errno);
    // The umask narrowed the mode at creation; a replaced file keeps exactly
    // the permissions it had.
    if (replacing && ::fchmod(file.Fd(), old.st_mode & 07777) != 0)
        return Failed(EStatus::kWriteFailed, errno);
    int error = 0;
    if (!RunWriter(file, write, error))
        return Failed(EStatus::kWriteFailed, error);
    if (!file.FlushAndClose())
        return Failed(EStatus::kWriteFailed, errno);

    if (BeforeReplaceHook())
        BeforeReplaceHook()(file.Path());
    if (::rename(file.Path().c_str(), target.c_str()) != 0) {
        SOutcome outcome = Failed(EStatus::kReplaceFailed, errno);
        file.Keep();
        outcome.keptTemporary = file.Path();
        return outcome;
    }
    file.Keep();  // it is the target now
    FlushFolder(FolderOf(target));
    return SOutcome();
}

int RemoveLeftoverTemporaries(const std::string& folder, const std::string& targetSuffix)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    const int folderFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat info;
        if (!IsTemporaryName(name, targetSuffix) || ::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(info.st_mode) && info.st_uid == ::getuid() && info.st_mtime < gProcessStart &&
            ::unlinkat(folderFd, name.c_str(), 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

}  // namespace NAtomicFile
