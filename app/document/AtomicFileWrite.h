// Files written whole or not at all: the bytes go to a temporary file in the
// target's folder, which replaces the target only after everything was
// written and flushed. On any failure the target stays as it was and no
// temporary file is left behind.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <functional>

enum class EFileWriteResult
{
    kWritten,
    kCannotCreate, // the temporary file could not be made in the folder
    kWriteFailed,  // the writer, the stream or the final rename failed
};

// Runs write on a buffered stream over the temporary file; write answers
// whether it wrote everything. An exception out of write counts as a failed
// write and does not pass through.
EFileWriteResult WriteFileAtomically(const wxString& path, const std::function<bool(wxOutputStream&)>& write);
