/*
 * Drives start-up and shutdown as straight runs of calls on the steps object, and keeps one
 * process-wide value that says how start-up ended. RunStartup writes that value;
 * ExitStatusAfterRun reads it once the toolkit's entry has returned.
 */
#include "app/AppLifeSteps.h"

namespace {

EStartupEnd& StartupEnd()
{
    static EStartupEnd end = EStartupEnd::kRunning;
    return end;
}

} // namespace

bool RunStartup(IAppLifeSteps& steps)
{
    steps.RegisterClipboardFormats();
    steps.AddCatalogs();
    steps.CreateInstanceChecker();
    // Reset on every run, so an end left by an earlier RunStartup cannot colour the exit status.
    StartupEnd() = EStartupEnd::kRunning;
    if (steps.IsAnotherInstanceRunning()) {
        const EHandOffResult handOff = steps.HandOffCommandLineDocument();
        // A refusal ends this process just as an acceptance does; only kNobodyThere goes on to the
        // ordinary start-up below.
        if (handOff != EHandOffResult::kNobodyThere) {
            StartupEnd() = handOff == EHandOffResult::kTaken ? EStartupEnd::kHandedOff : EStartupEnd::kHandOffRefused;
            return false;
        }
        steps.TakeOverInstanceLock();
    }
    steps.LoadFileHistory();
    steps.RegisterImageHandlers();
    steps.CreateParentFrame();
    if (!steps.CheckFlashPlayer()) {
        StartupEnd() = EStartupEnd::kNoPlayer;
        return false;
    }
    steps.OpenCommandLineDocumentOrStartupMenu();
    steps.AskAboutUpdateChecks();
    return true;
}

int RunShutdown(IAppLifeSteps& steps)
{
    steps.SaveFileHistory();
    steps.ClearDocuments();
    steps.DeleteDocManager();
    steps.DeleteInstanceChecker();
    // Kept in a variable because two clean-up steps must still run after the base exit.
    const int result = steps.BaseExit();
    steps.ClearShapeCache();
    steps.DeleteEffectManager();
    return result;
}

EStartupEnd GetStartupEnd()
{
    return StartupEnd();
}

int ExitStatusAfterRun(int entryStatus)
{
    switch (GetStartupEnd()) {
    case EStartupEnd::kHandedOff:
        return 0;
    case EStartupEnd::kHandOffRefused:
        return kHandOffRefusedStatus;
    // An entry status of 255 passes through here unchanged, while after kHandedOff it becomes 0.
    case EStartupEnd::kRunning:
    case EStartupEnd::kNoPlayer:
        break;
    }
    return entryStatus;
}
