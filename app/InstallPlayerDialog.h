// The dialog shown at start-up while the player cannot run: it names what is
// missing; OK asks for another try, anything else gives up.
#pragma once

#include <wx/string.h>

// Runs the dialog modally; returns wxID_OK or wxID_CANCEL.
int RunInstallPlayerDialog(const wxString& missing);
