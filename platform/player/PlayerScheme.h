// What the player's web view may load: the page, the player's own files and,
// read-only, the files under one folder (the movie's, or an ancestor a
// caller chose). Every address is of the form qzplayer://app/<part>; anything
// else, a path that leaves its folder (also through a link) and a missing
// file are not served.
#pragma once

#include <wx/string.h>

#include <string>

namespace NPlayer {

extern const char kSchemeName[];
// The address prefix of everything served.
extern const char kAppBase[];

struct SServedFile
{
    enum EKind
    {
        kNone,        // not served (the web view answers "not found")
        kPage,        // the player page, made in memory
        kFile,        // a file on disk
    };
    EKind kind = kNone;
    wxString path;      // for kFile
    wxString mimeType;
};

// Decides what an address names. playerFolder holds the player's files,
// movieRoot the files a movie may read.
SServedFile ResolveAddress(const wxString& address, const wxString& playerFolder, const wxString& movieRoot);

// The address of a file under movieRoot, each path segment escaped; empty
// when the file is not under the root.
wxString MovieAddress(const wxString& moviePath, const wxString& movieRoot);

// The player page that plays the movie at movieAddress (made by
// MovieAddress, so it holds only URL-safe characters). With movieLoads the
// movie may read files and load movies from its server (the scheme, which
// serves only what the control allows), relative to its own folder; it never
// navigates or opens windows. A loading text shows, centred, until the
// movie's first frame does.
std::string MakePlayerPage(const wxString& movieAddress, bool movieLoads = false,
                           const wxString& loadingText = wxString());

} // namespace NPlayer
