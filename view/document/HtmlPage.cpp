#include "view/document/HtmlPage.h"

#include "view/document/PlayerBesidePage.h"

#include "foundation/base/HtmlEscape.h"
#include "model/document/ZoDocRoot.h"

#include <wx/filename.h>

#include <cstdio>

namespace
{

constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// "RRGGBB" of a colour integer with red in its lowest byte.
std::string HexColour(int colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return text;
}

bool IsUnreservedInUrl(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// The name as one path segment of a relative address: every byte but the
// unreserved ones percent-encoded.
std::string EncodeUrlSegment(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreservedInUrl(byte)) {
            out += c;
        } else {
            out += '%';
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0x0F];
        }
    }
    return out;
}

void AppendHead(std::string& page, const std::string& title)
{
    page += "<HTML>\n<HEAD>\n";
    page += "<meta http-equiv=Content-Type content='text/html; charset=utf-8'>\n";
    page += "<TITLE>" + title + "</TITLE>\n</HEAD>\n";
}

void AppendObjectOpening(std::string& page, const SHtmlPageValues& values, const std::string& name)
{
    page += "<OBJECT classid='clsid:D27CDB6E-AE6D-11cf-96B8-444553540000'\n";
    page += std::string("codebase='") + kPlayerCabUrl + "'\n";
    page += " WIDTH='" + std::to_string(values.width) + "' HEIGHT='" + std::to_string(values.height) + "' ";
    page += "id='" + name + "'> \n";
}

void AppendParams(std::string& page, const SHtmlPageValues& values, const std::string& address,
                  const std::string& colour)
{
    page += "<PARAM NAME='movie' VALUE='" + address + "'>\n";
    // The page loads its movie from its own folder, so the movie keeps its
    // scripting, and a movie from elsewhere cannot script the page.
    page += "<PARAM NAME='allowScriptAccess' VALUE='sameDomain'>\n";
    page += "<PARAM NAME='bgcolor' VALUE='#" + colour + "' >\n";
    if (values.transparent)
        page += "<PARAM NAME='wmode' VALUE='transparent'>\n";
}

void AppendEmbed(std::string& page, const SHtmlPageValues& values, const std::string& address,
                 const std::string& colour, const std::string& name)
{
    page += "<EMBED src='" + address + "'";
    page += " bgcolor='#" + colour + "'";
    page += " allowScriptAccess='sameDomain' ";
    if (values.transparent)
        page += " wmode='transparent'";
    page += " WIDTH='" + std::to_string(values.width) + "' HEIGHT='" + std::to_string(values.height) + "' ";
    page += " NAME='" + name + "'\n";
    page +=
        std::string(" TYPE='application/x-shockwave-flash' PLUGINSPAGE='") + kPlayerDownloadPageUrl + "'></EMBED>\n";
}

// The player's settings, read by its script: start at once as a plug-in's
// movie did (where sound must wait for a click the movie plays muted and the
// player offers to unmute). A page opened from disk leaves the embedding tags
// alone: browsers do not let the player load its parts from files.
void AppendPlayerSettings(std::string& page)
{
    page += "<script>\n";
    page += "var fromDisk = location.protocol === 'file:';\n";
    page += "window.RufflePlayer = window.RufflePlayer || {};\n";
    page += "window.RufflePlayer.config = { autoplay: 'on', unmuteOverlay: 'visible', polyfills: !fromDisk };\n";
    page += "</script>\n";
}

// What a page opened from disk shows in place of the movie, with the way to
// open it that works.
void AppendFromDiskNotice(std::string& page, const std::string& pageAddress)
{
    page += "<div id='from-disk' style='display:none; font-family:sans-serif; max-width:40em'>\n";
    page += "<p>This page was opened as a file from disk, and browsers do not let the movie's player run that way, "
            "so the movie cannot play here.</p>\n";
    page += "<p>Open the page from a web server instead: for example, start one in this page's folder with the "
            "command <code>python3 -m http.server 8000</code> and open <code>http://localhost:8000/" +
            pageAddress + "</code> in the browser, or put the folder on your web site.</p>\n";
    page += "</div>\n";
    page += "<script>\n";
    page += "if (fromDisk) {\n";
    page += "  var movies = document.getElementsByTagName('object');\n";
    page += "  for (var i = 0; i < movies.length; ++i) movies[i].style.display = 'none';\n";
    page += "  document.getElementById('from-disk').style.display = 'block';\n";
    page += "}\n";
    page += "</script>\n";
}

}  // namespace

SHtmlPageValues MakeHtmlPageValues(const CZoDocRoot& root, const wxString& moviePath)
{
    SHtmlPageValues values;
    values.movieName = wxFileName(moviePath).GetName();
    values.backgroundColor = root.GetInt(NPropId::kBackgroundColor);
    values.width = root.GetInt(NPropId::kPageWidth);
    values.height = root.GetInt(NPropId::kPageHeight);
    values.transparent = root.GetBool(NPropId::kTransparentBackground);
    return values;
}

std::string BuildHtmlPage(const SHtmlPageValues& values)
{
    const std::string rawName = Utf8(values.movieName);
    const std::string name = zowx::EscapeHtmlUtf8(rawName);
    const std::string address = "./" + EncodeUrlSegment(rawName) + ".swf";
    const std::string colour = HexColour(values.backgroundColor);
    std::string page;
    AppendHead(page, name);
    page += "<BODY bgcolor='#" + colour + "'>\n";
    // The player laid beside the page takes the embedding tags over in
    // browsers without a player of their own.
    AppendPlayerSettings(page);
    page += std::string("<script src='") + kPagePlayerScript + "'></script>\n";
    AppendObjectOpening(page, values, name);
    AppendParams(page, values, address, colour);
    AppendEmbed(page, values, address, colour, name);
    page += "</OBJECT>\n";
    AppendFromDiskNotice(page, EncodeUrlSegment(rawName) + ".html");
    page += "</BODY>\n</HTML>\n";
    return page;
}

wxString HtmlPagePathFor(const wxString& moviePath)
{
    wxFileName page(moviePath);
    page.SetExt("html");
    return page.GetFullPath();
}
