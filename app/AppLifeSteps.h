// The application's start-up and shutdown as fixed sequences of steps, so
// that their order holds whatever each step does.
#pragma once

class IAppLifeSteps
{
public:
    virtual ~IAppLifeSteps() = default;

    // Start-up, in the order RunStartup calls them.
    virtual void RegisterClipboardFormats() = 0;
    virtual void AddCatalogs() = 0;
    virtual void CreateInstanceChecker() = 0;
    virtual bool IsAnotherInstanceRunning() = 0;
    // Only when another instance runs; this process then ends. True when the
    // running instance took the document (or the empty request).
    virtual bool HandOffCommandLineDocument() = 0;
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
// took the document, or the player is missing).
bool RunStartup(IAppLifeSteps& steps);

// Shutdown: returns what the base exit returned.
int RunShutdown(IAppLifeSteps& steps);

// How the last RunStartup of this process ended.
EStartupEnd GetStartupEnd();

// The process's exit status: the toolkit's entry returns the same failure
// status for every start-up that ended the process, a hand-off the running
// instance accepted included.
int ExitStatusAfterRun(int entryStatus);
