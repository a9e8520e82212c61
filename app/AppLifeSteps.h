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
    // Only when another instance runs; this process then ends.
    virtual void HandOffCommandLineDocument() = 0;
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
};

// Start-up: false when this process is to end at once (another instance
// took the document, or the player is missing).
bool RunStartup(IAppLifeSteps& steps);

// Shutdown: returns what the base exit returned.
int RunShutdown(IAppLifeSteps& steps);
