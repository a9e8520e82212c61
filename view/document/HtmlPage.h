// The HTML page written beside a published movie, which embeds it.
#pragma once

#include <wx/string.h>

#include <string>

class CZoDocRoot;

// The player's download addresses, for the pages and sources that embed a
// movie; the reserved ".example" hosts stand in until the real ones are set.
inline constexpr char kPlayerCabUrl[] =
    "https://download.player.example/pub/shockwave/cabs/flash/swflash.cab#version=8,0,0,0";
inline constexpr char kPlayerDownloadPageUrl[] = "https://www.player.example/go/getflashplayer";

struct SHtmlPageValues
{
    wxString movieName;   // the movie file's name without folder or extension
    int backgroundColor = 0; // red in the lowest byte
    int width = 0;
    int height = 0;
    bool transparent = false;
};

// The values the page takes from the document for the movie at moviePath.
SHtmlPageValues MakeHtmlPageValues(const CZoDocRoot& root, const wxString& moviePath);

// The whole page in UTF-8, lines ending in "\n", loading the player laid
// beside it (see PlayerBesidePage.h) before its embedding tags. The name is escaped in
// the title and the element names, and percent-encoded in the movie's two
// addresses; the page always names the movie as its name + ".swf" in its own
// folder.
std::string BuildHtmlPage(const SHtmlPageValues& values);

// The page's path for the movie: its folder, its name, ".html".
wxString HtmlPagePathFor(const wxString& moviePath);
