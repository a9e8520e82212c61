// The program's side of the hand-off: where the socket lives, sending the
// command-line document to the running copy, and receiving paths on the GUI
// thread.
#pragma once

#include <wx/string.h>

#include <functional>
#include <memory>

namespace NHandOff {
class CHandOffServer;
enum class EAnswer : unsigned char;
}

class CHandOffLink
{
public:
    // lockFile: the single-instance lock; a socket folder made in the
    // temporary folder is recorded beside it.
    explicit CHandOffLink(const wxString& lockFile);
    ~CHandOffLink();

    CHandOffLink(const CHandOffLink&) = delete;
    CHandOffLink& operator=(const CHandOffLink&) = delete;

    // Listens for paths; call only while holding the lock. isBusy and open
    // run on the GUI thread: a busy receiver answers so and opens nothing;
    // otherwise the sender gets its answer before open runs.
    bool StartReceiving(std::function<bool()> isBusy, std::function<void(const wxString&)> open);
    void StopReceiving();

    // Sends the path (made absolute in this process's folder) to the copy
    // that holds the lock. False when no answer came; the reason is logged.
    // The answer, when one came, goes to answer; nobodyThere tells, when
    // none came, that nothing listens (no socket folder, no socket, or the
    // connection refused).
    bool Send(const wxString& path, NHandOff::EAnswer* answer = nullptr, bool* nobodyThere = nullptr) const;

    // Whether a modal dialog runs in this process.
    static bool IsModalDialogRunning();

private:
    std::string GetRuntimeDir() const;
    std::string GetRecordFile() const;

    wxString m_lockFile;
    std::string m_madeFolder;
    std::unique_ptr<NHandOff::CHandOffServer> m_server;
};
