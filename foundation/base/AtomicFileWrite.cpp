/*
 * Connects a callback that writes to a wx stream with an atomic file writer that supplies a byte
 * sink. WriteFileAtomically hands RunWriter to that writer, RunWriter sends the callback's output
 * through a buffer into CSinkOutputStream, and the outcome is mapped to the caller's result type.
 * DescribeKeptCopy can then turn a failed replacement into text for the user.
 */
#include "foundation/base/AtomicFileWrite.h"

#include "foundation/files/AtomicFile.h"

#include <wx/log.h>

#include <exception>

namespace
{

// Documents run to tens of megabytes: write them in large blocks rather than
// the stream's default of one kilobyte a call.
const size_t kWriteBufferSize = 1 << 16;

const wxString kMsgNewCopyKeptFormat = wxS("The new copy is kept as \"%s\".");

// A wx stream over the atomic writer's sink.
class CSinkOutputStream : public wxOutputStream
{
public:
    explicit CSinkOutputStream(const NAtomicFile::BytesSink& sink) : m_sink(sink) {}

private:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        if (m_sink(buffer, size))
            return size;
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }

    // Held by reference, so the sink must outlive the stream, as it does within RunWriter.
    const NAtomicFile::BytesSink& m_sink;
};

bool RunWriter(const NAtomicFile::BytesSink& sink, const std::function<bool(wxOutputStream&)>& write)
{
    CSinkOutputStream target(sink);
    wxBufferedOutputStream buffered(target, kWriteBufferSize);
    bool ok = false;
    // An exception counts as a failed write, so it doesn't pass through the atomic writer.
    try {
        ok = write(buffered);
    } catch (const std::exception& error) {
        wxLogDebug("writing failed: %s", error.what());
        ok = false;
    } catch (...) {
        ok = false;
    }
    // Data can still sit in the buffer here, and an error in writing it shows only after this
    // call, so the stream states are tested last.
    buffered.Sync();
    return ok && buffered.IsOk() && target.IsOk();
}

EFileWriteResult ResultOf(NAtomicFile::EStatus status)
{
    switch (status) {
    case NAtomicFile::EStatus::kWritten:
        return EFileWriteResult::kWritten;
    case NAtomicFile::EStatus::kCannotCreate:
        return EFileWriteResult::kCannotCreate;
    case NAtomicFile::EStatus::kReplaceFailed:
        return EFileWriteResult::kReplaceFailed;
    case NAtomicFile::EStatus::kWriteFailed:
        break;
    }
    // Also reached by a status value the switch doesn't name, which counts as a failed write.
    return EFileWriteResult::kWriteFailed;
}

}  // namespace

EFileWriteResult WriteFileAtomically(const wxString& path, const std::function<bool(wxOutputStream&)>& write,
                                     SFileWriteReport* report, mode_t newFileMode)
{
    wxLogNull quiet;  // the caller shows its own message
    const NAtomicFile::SOutcome outcome = NAtomicFile::Write(
        std::string(path.fn_str()), [&write](const NAtomicFile::BytesSink& sink) { return RunWriter(sink, write); },
        newFileMode);
    if (report) {
        report->error = outcome.error;
        report->keptTemporary = wxString(outcome.keptTemporary.c_str(), *wxConvFileName);
    }
    return ResultOf(outcome.status);
}

wxString DescribeKeptCopy(EFileWriteResult result, const SFileWriteReport& report)
{
    if (result != EFileWriteResult::kReplaceFailed || report.keptTemporary.empty())
        return wxString();
    return wxString::Format(kMsgNewCopyKeptFormat, report.keptTemporary);
}
