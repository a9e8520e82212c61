#include "app/document/AtomicFileWrite.h"

#include <wx/buffer.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <exception>

namespace {

// Documents run to tens of megabytes: write them in large blocks rather than
// the stream's default of one kilobyte a call.
const size_t kWriteBufferSize = 1 << 16;

bool RunWriter(wxOutputStream& target, const std::function<bool(wxOutputStream&)>& write)
{
    wxBufferedOutputStream buffered(target, kWriteBufferSize);
    bool ok = false;
    try {
        ok = write(buffered);
    } catch (const std::exception& error) {
        wxLogDebug("writing failed: %s", error.what());
        ok = false;
    } catch (...) {
        ok = false;
    }
    buffered.Sync();
    return ok && buffered.IsOk() && target.IsOk();
}

} // namespace

EFileWriteResult WriteFileAtomically(const wxString& path, const std::function<bool(wxOutputStream&)>& write)
{
    wxLogNull quiet; // the caller shows its own message
    try {
        wxTempFileOutputStream out(path);
        if (!out.IsOk())
            return EFileWriteResult::kCannotCreate;
        if (!RunWriter(out, write) || !out.Commit()) {
            out.Discard();
            return EFileWriteResult::kWriteFailed;
        }
    } catch (...) {
        // The temporary file goes with the stream; the target is untouched.
        return EFileWriteResult::kWriteFailed;
    }
    return EFileWriteResult::kWritten;
}
