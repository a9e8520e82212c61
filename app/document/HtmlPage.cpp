#include "app/document/HtmlPage.h"

#include "app/document/PlayerBesidePage.h"

#include "model/document/ZoDocRoot.h"

#include <wx/filename.h>

#include <cstdio>

namespace {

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

// The name inside an attribute or element text: the characters that would
// end the attribute or open markup become references.
std::string EscapeHtml(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        case '&': out += "&amp;"; break;
        default: out += c; break;
        }
    }
    return out;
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
    page += std::string(" TYPE='application/x-shockwave-flash' PLUGINSPAGE='") + kPlayerDownloadPageUrl +
            "'></EMBED>\n";
}

} // namespace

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
    const std::string name = EscapeHtml(rawName);
    const std::string address = "./" + EncodeUrlSegment(rawName) + ".swf";
    const std::string colour = HexColour(values.backgroundColor);
    std::string page;
    AppendHead(page, name);
    page += "<BODY bgcolor='#" + colour + "'>\n";
    // The player laid beside the page takes the embedding tags over in
    // browsers without a player of their own.
    page += std::string("<script src='") + kPagePlayerScript + "'></script>\n";
    AppendObjectOpening(page, values, name);
    AppendParams(page, values, address, colour);
    AppendEmbed(page, values, address, colour, name);
    page += "</OBJECT>\n</BODY>\n</HTML>\n";
    return page;
}

wxString HtmlPagePathFor(const wxString& moviePath)
{
    wxFileName page(moviePath);
    page.SetExt("html");
    return page.GetFullPath();
}
