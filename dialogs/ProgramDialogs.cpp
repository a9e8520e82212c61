/*
 * Gives the view and the document their dialog objects, then installs the picker popups.
 */
#include "dialogs/ProgramDialogs.h"

#include "dialogs/ColorPickerDialog.h"

void InstallProgramDialogs()
{
    SetViewDialogs(std::make_unique<CProgramDialogs>());
    SetShellDialogs(std::make_unique<CProgramShellDialogs>());
    InstallColorPickerPopups();
}
