// Files written whole or not at all, for writers on wx streams: the bytes go
// to a temporary file in the target's folder, which replaces the target in
// one rename after everything was written and flushed to the disk (see
// foundation/files/AtomicFile.h). On a failure before the rename the target
// stays as it was and no temporary file is left behind; a failed rename keeps
// the complete new copy and names it.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <sys/types.h>

#include <functional>

enum class EFileWriteResult
{
    kWritten,
    kCannotCreate,   // the temporary file could not be made in the folder
    kWriteFailed,    // the writer, the stream or the flush to disk failed
    kReplaceFailed,  // the new copy is complete but could not take the target's place
};

struct SFileWriteReport
{
    int error = 0;           // errno of the failed step, 0 when the writer gave up
    wxString keptTemporary;  // the complete new copy, with kReplaceFailed
};

// Runs write on a buffered stream over the temporary file; write answers
// whether it wrote everything. An exception out of write counts as a failed
// write and does not pass through. newFileMode applies (narrowed by the umask)
// when the target did not exist; a replaced file keeps its permissions.
EFileWriteResult WriteFileAtomically(const wxString& path, const std::function<bool(wxOutputStream&)>& write,
                                     SFileWriteReport* report = nullptr, mode_t newFileMode = 0666);

// The sentence to add to an error message after a failed write: names the
// kept copy after kReplaceFailed, empty otherwise.
wxString DescribeKeptCopy(EFileWriteResult result, const SFileWriteReport& report);
