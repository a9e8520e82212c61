// Files written whole or not at all. The bytes go to a temporary file in the
// target's folder, are flushed to the disk, and the temporary file then
// replaces the target in one rename, so that at every moment the target's
// name holds either the old content or the new one, crash or not. The target
// is never removed first. The folder is flushed after the rename so that the
// new name survives a power cut too.
//
// A failure before the rename removes the temporary file and leaves the
// target as it was. A failed rename keeps the temporary file, complete and on
// disk, and names it: it may be the only copy of the new content.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>

namespace NAtomicFile
{

enum class EStatus
{
    kWritten,
    kCannotCreate,   // no temporary file could be made beside the target
    kWriteFailed,    // the writer, the disk or the flush failed; the target is untouched
    kReplaceFailed,  // the new content is complete in the kept temporary file, the target is untouched
};

struct SOutcome
{
    EStatus status = EStatus::kWritten;
    int error = 0;              // errno of the system call that failed, 0 when the writer gave up
    std::string keptTemporary;  // set with kReplaceFailed only
};

// Takes the next bytes of the content; answers false when they could not all
// be written.
using BytesSink = std::function<bool(const void* data, size_t size)>;
// Writes the whole content through the sink; answers whether it wrote
// everything. An exception out of it counts as a failed write.
using ContentWriter = std::function<bool(const BytesSink& sink)>;

// Permissions of a file that did not exist before, narrowed by the umask. A
// replaced file keeps the permissions it had.
constexpr mode_t kNewFileMode = 0666;

SOutcome Write(const std::string& path, const ContentWriter& write, mode_t newFileMode = kNewFileMode);

// The name the temporary file for path gets, up to its random tail: a hidden
// file beside the target, ".<name>.qzsave-" then eight letters and digits.
std::string TemporaryPrefixFor(const std::string& path);

// Removes, in the folder, the temporary files this helper made for targets
// whose names end in the suffix (".zof", say, in any case) and that an
// earlier run left behind when it was killed during a write: hidden regular
// files of the user's own named exactly as TemporaryPrefixFor gives (its mark
// in its case) with a random tail of its length, last changed before this
// process started. Answers how many it removed.
int RemoveLeftoverTemporaries(const std::string& folder, const std::string& targetSuffix);

// Test seam: runs when the temporary file is complete and flushed, just
// before it replaces the target.
void SetBeforeReplaceHookForTests(std::function<void(const std::string& temporary)> hook);

}  // namespace NAtomicFile
