// The application's start-up and shutdown as fixed sequences of steps, so
// that their order holds whatever each step does.
#pragma once

// What became of a hand-off to the copy that holds the single-instance lock.
enum class EHandOffResult
{
    kTaken,        // the running copy took the document (or the empty request)
    kNotTaken,     // it answered no (busy, refused), or did not answer in time
    kNobodyThere,  // nothing listens (a copy that is ending has stopped receiving)
};

class IAppLifeSteps
{
public:
    virtual ~IAppLifeSteps() = default;

    // Start-up, in the order RunStartup calls them.
    virtual void RegisterClipboardFormats() = 0;
    virtual void AddCatalogs() = 0;
    virtual void CreateInstanceChecker() = 0;
    virtual bool IsAnotherInstanceRunning() = 0;
    // Only when another instance runs; this process then ends, unless
    // nobody is there to take the document.
    virtual EHandOffResult HandOffCommandLineDocument() = 0;
    // After kNobodyThere: waits a moment for the ending copy to let the lock
    // go and takes it; without it this copy runs without receiving hand-offs.
    virtual void TakeOverInstanceLock() = 0;
    virtual void LoadFileHistory() = 0;
    virtual void RegisterImageHandlers() = 0;
    virtual void CreateParentFrame() = 0;
    virtual bool CheckFlashPlayer() = 0;
    virtual void OpenCommandLineDocumentOrStartupMenu() = 0;
    virtual void AskAboutUpdateChecks() = 0;

    // Shutdown, in the order RunShutdown calls them.
    virtual void SaveFileHistory() = 0;
    virtual void ClearDocuments() = 0;
    virtual void DeleteDocManager() = 0;
    virtual void DeleteInstanceChecker() = 0;
    virtual int BaseExit() = 0;
    virtual void ClearShapeCache() = 0;
    virtual void DeleteEffectManager() = 0;
};

// What the process ends with after a start-up that ended it on purpose.
enum class EStartupEnd
{
    kRunning,        // start-up went on into the main loop, or did not run
    kHandedOff,      // the running instance accepted the hand-off: status 0
    kHandOffRefused, // nobody took it: status kHandOffRefusedStatus
    kNoPlayer,       // the player is missing: the toolkit's failed start-up status
};

constexpr int kHandOffRefusedStatus = 1;

// Start-up: false when this process is to end at once (another instance
// took the document or answered no, or the player is missing). When the
// copy that holds the lock is not really there, this one starts in its place
// and opens the document itself.
bool RunStartup(IAppLifeSteps& steps);

// Shutdown: returns what the base exit returned.
int RunShutdown(IAppLifeSteps& steps);

// How the last RunStartup of this process ended.
EStartupEnd GetStartupEnd();

// The process's exit status: the toolkit's entry returns the same failure
// status for every start-up that ended the process, a hand-off the running
// instance accepted included.
int ExitStatusAfterRun(int entryStatus);
