/*
 * Ties a movie's model root to the wxWidgets document: saving, loading, command submission and the
 * modified flag. Both the std stream functions and the atomic file save end in SaveToStream, and
 * loading ends in LoadFromStream. SubmitCommand filters commands by the process-wide submission
 * depth before the processor runs them. The modified state is worked out from two sources, the
 * processor's saved step and m_changedOutsideSteps, and SyncModifiedFlag copies the result to the
 * framework.
 */
#include "commands/ZoFlashDocument.h"

#include "commands/ZoCommandProcessor.h"
#include "foundation/base/AtomicFileWrite.h"
#include "foundation/base/CommandIds.h"
#include "model/archive/Archive.h"
#include "model/document/ZoDocRoot.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <istream>
#include <ostream>

wxIMPLEMENT_DYNAMIC_CLASS(CZoFlashDocument, wxDocument);

namespace {

// The framework hands std streams to the document; the archive works on wx
// streams. These pass the bytes through unbuffered.
class CStdOutputAdapter : public wxOutputStream
{
public:
    explicit CStdOutputAdapter(std::ostream& stream) : m_stream(stream) {}

private:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        m_stream.write(static_cast<const char*>(buffer), static_cast<std::streamsize>(size));
        if (!m_stream) {
            // How much of the block got through is unknown after a failure, so the whole block
            // counts as unwritten.
            m_lasterror = wxSTREAM_WRITE_ERROR;
            return 0;
        }
        return size;
    }

    std::ostream& m_stream;
};

class CStdInputAdapter : public wxInputStream
{
public:
    explicit CStdInputAdapter(std::istream& stream) : m_stream(stream) {}

private:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        m_stream.read(static_cast<char*>(buffer), static_cast<std::streamsize>(size));
        const auto count = static_cast<size_t>(m_stream.gcount());
        // A short read is an end of file or an error. With 4096 bytes asked for and 100 left, the
        // stream sets its eof bit, the code becomes wxSTREAM_EOF and 100 is returned.
        if (count < size)
            m_lasterror = m_stream.eof() ? wxSTREAM_EOF : wxSTREAM_READ_ERROR;
        return count;
    }

    std::istream& m_stream;
};

}  // namespace

int CZoFlashDocument::ms_submitDepth = 0;

CZoFlashDocument::CZoFlashDocument() : m_root(CZoDocRoot::Create())
{
    m_root->InitAsNew();
    m_processor = new CZoCommandProcessor([this] { SyncModifiedFlag(); });
    SetCommandProcessor(m_processor);
}

CZoFlashDocument::~CZoFlashDocument()
{
    // The commands go before the root: the document outlives every command.
    SetCommandProcessor(nullptr);
    // It had to be detached first, because wxDocument's destructor deletes the processor it still
    // holds.
    delete m_processor;
    m_processor = nullptr;
    m_root.reset();
}

void CZoFlashDocument::SetDocRoot(const std::shared_ptr<CZoDocRoot>& root)
{
    // A null root is ignored, so m_root stays usable: saving and loading use it unchecked.
    if (root)
        m_root = root;
}

bool CZoFlashDocument::SaveToStream(wxOutputStream& stream)
{
    try {
        CZoArchive archive(stream);
        m_root->Serialize(archive);
        archive.CheckStream();
    } catch (CZoArchive::failed_to_archive) {
        return false;
    }
    return stream.IsOk();
}

bool CZoFlashDocument::LoadFromStream(wxInputStream& stream)
{
    try {
        CZoArchive archive(stream, CZoArchive::OpenForLoading());
        m_root->Serialize(archive);
    } catch (CZoArchive::failed_to_archive) {
        return false;
    }
    // Runs only when the archive was read without a failure; otherwise the partly read root is
    // left as it stands.
    m_root->FixUpAfterLoad();
    return true;
}

std::ostream& CZoFlashDocument::SaveObject(std::ostream& stream)
{
    CStdOutputAdapter out(stream);
    if (!SaveToStream(out))
        stream.setstate(std::ios::failbit);
    return stream;
}

std::istream& CZoFlashDocument::LoadObject(std::istream& stream)
{
    CStdInputAdapter in(stream);
    if (LoadFromStream(in))
        stream.clear(); // a read that met the end of the file is no failure
    else
        stream.setstate(std::ios::failbit);
    return stream;
}

wxCommandProcessor* CZoFlashDocument::OnCreateCommandProcessor()
{
    // A second processor would split the history from m_processor, on which SubmitCommand and
    // IsModified rely.
    return m_processor;
}

void CZoFlashDocument::OnChangedViewList()
{
}

bool CZoFlashDocument::SubmitCommand(NZoCommand::CCommandBase* command)
{
    std::unique_ptr<NZoCommand::CCommandBase> owned(command);
    if (!owned)
        return false;
    // Read before CSubmitScope raises the counter, so 0 means that no other submission is in
    // progress in any document.
    const int depth = ms_submitDepth;
    if (depth == 0 && !owned->IsWorthSubmitting())
        return false;
    // At depth 1 only the snapshot command passes; at depth 2 even that one is refused.
    if (depth > 0 && (depth != 1 || owned->GetCommandId() != ID_CMD_PRESCENE_SNAPSHOT))
        return false;
    bool ran = false;
    {
        CSubmitScope submitting;
        // Submit deletes the command when Do fails and keeps it otherwise; an
        // exception out of Do leaves it here, to be deleted on the way out.
        // One level down nothing becomes an undo step.
        ran = m_processor->Submit(owned.get(), depth == 0);
        owned.release();
    }
    SyncModifiedFlag();
    return ran;
}

bool CZoFlashDocument::IsModified() const
{
    return m_changedOutsideSteps || !m_processor->IsAtSavedStep();
}

void CZoFlashDocument::Modify(bool modified)
{
    // There is no processor while the constructor sets up the root, nor after the destructor has
    // deleted it.
    if (!m_processor) {
        wxDocument::Modify(modified);
        return;
    }
    if (!modified) {
        m_changedOutsideSteps = false;
        m_processor->MarkSavedStep();
    } else if (m_processor->IsInStep()) {
        // Setting m_changedOutsideSteps here would keep the document modified even after the step
        // was undone back to the saved one.
        return; // the step itself counts; the flag follows once it is over
    } else {
        m_changedOutsideSteps = true;
    }
    SyncModifiedFlag();
}

void CZoFlashDocument::MarkChangedOutsideHistory()
{
    m_changedOutsideSteps = true;
    SyncModifiedFlag();
}

bool CZoFlashDocument::DoSaveDocument(const wxString& file)
{
    SFileWriteReport report;
    const EFileWriteResult result =
        WriteFileAtomically(file, [this](wxOutputStream& out) { return SaveToStream(out); }, &report);
    if (result == EFileWriteResult::kCannotCreate) {
        wxLogError(_("File \"%s\" could not be opened for writing."), file);
        return false;
    }
    if (result != EFileWriteResult::kWritten) {
        // The text goes in as an argument to "%s", so a percent sign in the file name is not taken
        // for a format.
        wxLogError("%s", _("Failed to save document to the file \"") + file + "\". " + DescribeKeptCopy(result, report));
        return false;
    }
    return true;
}

void CZoFlashDocument::SyncModifiedFlag()
{
    // Calls the base version by name: the override would change the saved step or
    // m_changedOutsideSteps and then come back here.
    if (m_processor)
        wxDocument::Modify(IsModified());
}
