#include "app/AppLifeSteps.h"

bool RunStartup(IAppLifeSteps& steps)
{
    steps.RegisterClipboardFormats();
    steps.AddCatalogs();
    steps.CreateInstanceChecker();
    if (steps.IsAnotherInstanceRunning()) {
        steps.HandOffCommandLineDocument();
        return false;
    }
    steps.LoadFileHistory();
    steps.RegisterImageHandlers();
    steps.CreateParentFrame();
    if (!steps.CheckFlashPlayer())
        return false;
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
    const int result = steps.BaseExit();
    steps.ClearShapeCache();
    return result;
}
