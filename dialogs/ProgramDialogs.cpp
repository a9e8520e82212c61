#include "dialogs/ProgramDialogs.h"

void InstallProgramDialogs()
{
    SetViewDialogs(std::make_unique<CProgramDialogs>());
    SetShellDialogs(std::make_unique<CProgramShellDialogs>());
}
