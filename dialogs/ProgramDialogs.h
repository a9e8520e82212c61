#pragma once
// The program's own editing dialogs behind the view's dialog seam. The view
// answers every question as a cancelled dialog until the shell installs
// these at start-up; tests install them, or a scripted replacement, the same
// way. Each group of dialogs defines its overrides in a file of its own.
#include "app/view/ViewDialogs.h"

class CProgramDialogs : public CViewDialogs
{
public:
};

// Installs the program's dialogs as the view's dialogs (and the document's,
// where it asks through its own seam), and the colour popups of the colour
// picker buttons.
void InstallProgramDialogs();
