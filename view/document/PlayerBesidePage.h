// The bundled SWF player laid in a folder beside a published HTML page, so
// that the page plays its movie in browsers that have no player of their own.
#pragma once

#include <wx/string.h>

// The page's address of the player's script, relative to the page.
extern const char kPagePlayerScript[];

struct SPlayerBesidePage
{
    bool ok = false;
    // Files written this time; the ones already there with the same bytes
    // are left as they are.
    int copied = 0;
    // What could not be read or written when not ok.
    wxString failedPath;
};

// The player's files of the running program (its folder beside the program).
wxString InstalledPlayerFolder();

// Copies every file of playerFolder into the player's folder under
// pageFolder, each written whole or not at all.
SPlayerBesidePage LayPlayerBeside(const wxString& pageFolder, const wxString& playerFolder);
