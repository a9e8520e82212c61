#include "app/HandOffLink.h"

#include "platform/ipc/HandOffServer.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include <unistd.h>

namespace {

// Counts the modal dialogs that run: a hand-off then opens nothing.
class CModalCounter : public wxModalDialogHook
{
public:
    CModalCounter() { Register(); }
    int count = 0;

protected:
    int Enter(wxDialog*) override
    {
        ++count;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { --count; }
};

CModalCounter& ModalCounter()
{
    static CModalCounter* counter = new CModalCounter;  // lives to the end
    return *counter;
}

std::string ToUtf8(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

} // namespace

CHandOffLink::CHandOffLink(const wxString& lockFile) : m_lockFile(lockFile)
{
    ModalCounter();
}

CHandOffLink::~CHandOffLink()
{
    StopReceiving();
}

bool CHandOffLink::IsModalDialogRunning()
{
    return ModalCounter().count > 0;
}

std::string CHandOffLink::GetRuntimeDir() const
{
    wxString dir;
    // A relative runtime folder is to be ignored.
    if (wxGetEnv("XDG_RUNTIME_DIR", &dir) && wxFileName(dir).IsAbsolute())
        return std::string(dir.fn_str());
    return {};
}

std::string CHandOffLink::GetRecordFile() const
{
    return std::string((m_lockFile + ".handoff").fn_str());
}

bool CHandOffLink::StartReceiving(std::function<bool()> isBusy, std::function<void(const wxString&)> open)
{
    std::string error;
    const std::string runtimeDir = GetRuntimeDir();
    const std::string folder = NHandOff::PrepareReceiverFolder(runtimeDir, GetRecordFile(), &error);
    if (folder.empty()) {
        wxLogWarning("Documents cannot be handed to this window: %s", wxString::FromUTF8(error));
        return false;
    }
    if (runtimeDir.empty())
        m_madeFolder = folder;
    m_server = std::make_unique<NHandOff::CHandOffServer>();
    auto deliver = [isBusy, open](const std::string& utf8, NHandOff::CHandOffServer::CReply reply) {
        wxTheApp->CallAfter([isBusy, open, utf8, reply] {
            if (isBusy()) {
                reply(NHandOff::EAnswer::Busy);
                return;
            }
            // A sender that gave up waiting has told its user that the
            // hand-off failed: the document is not opened behind its back.
            if (!reply(NHandOff::EAnswer::Accepted))
                return;
            const wxString path = wxString::FromUTF8(utf8.data(), utf8.size());
            // Opened later still, so the sender is free before a long load.
            wxTheApp->CallAfter([open, path] { open(path); });
        });
    };
    if (!m_server->Start(folder, deliver, &error)) {
        wxLogWarning("Documents cannot be handed to this window: %s", wxString::FromUTF8(error));
        m_server.reset();
        return false;
    }
    return true;
}

void CHandOffLink::StopReceiving()
{
    if (m_server)
        m_server->Stop();
    m_server.reset();
    if (!m_madeFolder.empty()) {
        rmdir(m_madeFolder.c_str());
        unlink(GetRecordFile().c_str());
        m_madeFolder.clear();
    }
}

bool CHandOffLink::Send(const wxString& path, NHandOff::EAnswer* answer, bool* nobodyThere) const
{
    wxString absolute;
    if (!path.empty()) {
        // The receiver runs in another folder: a relative path would name
        // another file there, or none.
        wxFileName name(path);
        name.MakeAbsolute();
        absolute = name.GetFullPath();
    }
    std::string error;
    const std::string folder = NHandOff::FindSenderFolder(GetRuntimeDir(), GetRecordFile(), &error);
    // Nobody there is no failure to show: the start-up then goes on here.
    if (folder.empty()) {
        wxLogVerbose("No running window to hand the document to: %s", wxString::FromUTF8(error));
        if (nobodyThere)
            *nobodyThere = true;
        return false;
    }
    const NHandOff::SSendResult sent = NHandOff::SendPath(folder, ToUtf8(absolute));
    if (nobodyThere)
        *nobodyThere = !sent.answered && sent.noReceiver;
    if (!sent.answered && sent.noReceiver)
        wxLogVerbose("No running window took the document: %s", wxString::FromUTF8(sent.error));
    else if (!sent.answered)
        wxLogMessage("The running window did not take the document: %s", wxString::FromUTF8(sent.error));
    else if (answer)
        *answer = sent.answer;
    return sent.answered;
}
