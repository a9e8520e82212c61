// Whether the program's SWF player can run: its files beside the program and
// the web view's WebKit back end.
#pragma once

#include <wx/string.h>

namespace NPlayer {

// The folder beside the program that holds the player's files.
extern const char kPlayerFolderName[];

struct SPlayerProbe
{
    bool available = false;
    // What is missing, for the user, when not available.
    wxString missing;
};

// Looks in programFolder/ruffle for the player's script and its WebAssembly
// module, then asks for the WebKit back end.
SPlayerProbe ProbePlayer(const wxString& programFolder);

// The same for the player's folder itself.
SPlayerProbe ProbePlayerFolder(const wxString& playerFolder);

// The same for the folder of the running program.
SPlayerProbe ProbeInstalledPlayer();

} // namespace NPlayer
