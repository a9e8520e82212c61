#include "platform/player/PlayerScheme.h"

#include "foundation/base/HtmlEscape.h"

#include <wx/filename.h>
#include <wx/uri.h>

#include <climits>
#include <cstdlib>

namespace NPlayer {

const char kSchemeName[] = "qzplayer";
const char kAppBase[] = "qzplayer://app/";

namespace {

const char kPagePart[] = "page.html";
const char kPlayerPart[] = "ruffle/";
const char kMoviePart[] = "movie/";

wxString MimeTypeOf(const wxString& path)
{
    const wxString ext = wxFileName(path).GetExt().Lower();
    if (ext == "wasm")
        return "application/wasm";
    if (ext == "js")
        return "text/javascript";
    if (ext == "swf")
        return "application/x-shockwave-flash";
    if (ext == "html" || ext == "htm")
        return "text/html";
    if (ext == "txt")
        return "text/plain";
    if (ext == "jpg" || ext == "jpeg")
        return "image/jpeg";
    if (ext == "png")
        return "image/png";
    return "application/octet-stream";
}

// The real path, links resolved, or empty when it does not exist.
wxString RealPath(const wxString& path)
{
    char resolved[PATH_MAX];
    if (!realpath(path.fn_str(), resolved))
        return wxString();
    return wxString(resolved, wxConvFile);
}

// A regular file whose real path lies under the real folder.
wxString FileUnder(const wxString& folder, const wxString& relative)
{
    if (folder.empty() || relative.empty() || relative.StartsWith("/"))
        return wxString();
    for (const wxString& segment : wxSplit(relative, '/', '\0'))
        if (segment.empty() || segment == "." || segment == "..")
            return wxString();
    const wxString root = RealPath(folder);
    const wxString real = RealPath(folder + "/" + relative);
    if (root.empty() || real.empty() || !real.StartsWith(root + "/") || !wxFileName::FileExists(real))
        return wxString();
    return real;
}

// The path part after the base, unescaped, without query or fragment.
bool PartOf(const wxString& address, wxString* part)
{
    if (!address.StartsWith(kAppBase, part))
        return false;
    *part = part->BeforeFirst('?').BeforeFirst('#');
    const wxString unescaped = wxURI::Unescape(*part);
    // Escaped separators or NULs would hide a segment from the checks.
    if (unescaped.Find('\0') != wxNOT_FOUND || unescaped.Find('\\') != wxNOT_FOUND)
        return false;
    *part = unescaped;
    return true;
}

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

wxString EscapeSegment(const wxString& segment)
{
    static const char digits[] = "0123456789ABCDEF";
    wxString escaped;
    const wxScopedCharBuffer utf8 = segment.utf8_str();
    for (size_t i = 0; i < utf8.length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8.data()[i]);
        if (IsUnreserved(c)) {
            escaped += wxUniChar(c);
        } else {
            escaped += '%';
            escaped += digits[c >> 4];
            escaped += digits[c & 15];
        }
    }
    return escaped;
}

} // namespace

SServedFile ResolveAddress(const wxString& address, const wxString& playerFolder, const wxString& movieRoot)
{
    SServedFile served;
    wxString part;
    if (!PartOf(address, &part))
        return served;
    wxString rest;
    if (part == kPagePart) {
        served.kind = SServedFile::kPage;
        served.mimeType = "text/html";
    } else if (part.StartsWith(kPlayerPart, &rest)) {
        served.path = FileUnder(playerFolder, rest);
    } else if (part.StartsWith(kMoviePart, &rest)) {
        served.path = FileUnder(movieRoot, rest);
    }
    if (!served.path.empty()) {
        served.kind = SServedFile::kFile;
        served.mimeType = MimeTypeOf(served.path);
    }
    return served;
}

wxString MovieAddress(const wxString& moviePath, const wxString& movieRoot)
{
    const wxString root = RealPath(movieRoot);
    const wxString real = RealPath(moviePath);
    wxString relative;
    if (root.empty() || real.empty() || !real.StartsWith(root + "/", &relative))
        return wxString();
    wxString address = wxString(kAppBase) + kMoviePart;
    const wxArrayString segments = wxSplit(relative, '/', '\0');
    for (size_t i = 0; i < segments.size(); ++i)
        address += (i ? "/" : "") + EscapeSegment(segments[i]);
    return address;
}

std::string MakePlayerPage(const wxString& movieAddress, bool movieLoads, const wxString& loadingText)
{
    // The address holds only unreserved characters, '%', ':' and '/', so it
    // needs no escaping inside the script's string.
    const std::string movie(movieAddress.utf8_str());
    const std::string base(kAppBase);
    // The WebGL renderer draws the movie's filters (the blur) as a browser
    // playing the published page does; where WebGL cannot start, the player
    // falls back to its other renderers. "internal" keeps loading through
    // the scheme and refuses the browser navigation and interaction calls;
    // relative addresses in the movie are its own folder's, not the page's.
    const std::string networking = movieLoads ? "internal" : "none";
    const std::string movieBase =
        movieLoads ? ", base: \"" + movie.substr(0, movie.rfind('/') + 1) + "\"" : std::string();
    return "<!doctype html><html><head><meta charset=\"utf-8\">\n"
           "<style>html,body{margin:0;padding:0;overflow:hidden;width:100%;height:100%;background:#000}"
           "ruffle-player{display:block;width:100%;height:100%}"
           "#loading{position:absolute;left:0;top:0;width:100%;height:100%;display:flex;align-items:center;"
           "justify-content:center;color:#ddd;font:16px sans-serif;z-index:1}</style>\n"
           "<script>window.RufflePlayer = window.RufflePlayer || {};\n"
           "window.RufflePlayer.config = { autoplay: \"on\", unmuteOverlay: \"hidden\", splashScreen: false,\n"
           "  letterbox: \"off\", contextMenu: \"off\", warnOnUnsupportedContent: false, openUrlMode: \"deny\",\n"
           "  allowNetworking: \"" + networking + "\", showSwfDownload: false, preferredRenderer: \"wgpu-webgl\",\n"
           "  publicPath: \"" + base + "ruffle/\"" + movieBase + " };</script>\n"
           "<script defer src=\"" + base + "ruffle/ruffle.js\"></script></head><body>\n"
           "<div id=\"loading\">" + zowx::EscapeHtmlUtf8(std::string(loadingText.utf8_str())) + "</div>\n"
           "<script>\n"
           // Once the player has crashed, its later errors are the crash's
           // aftermath (calls into a dead module), not news: the page has
           // said all it can.
           "let crashed = false;\n"
           "function tell(what) {\n"
           "  if (crashed) return;\n"
           "  crashed = what.startsWith(\"crashed:\");\n"
           "  try { window.webkit.messageHandlers.qzplayer.postMessage(what); } catch (e) {}\n"
           "}\n"
           "window.addEventListener(\"load\", () => {\n"
           "  const player = window.RufflePlayer.newest().createPlayer();\n"
           "  document.body.appendChild(player);\n"
           "  player.addEventListener(\"loadedmetadata\", () => {\n"
           "    requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => {\n"
           "      const loading = document.getElementById(\"loading\");\n"
           "      if (loading) loading.remove();\n"
           "      tell(\"shown\");\n"
           "    }, 300)));\n"
           "  });\n"
           "  Promise.resolve(player.ruffle().load(\"" + movie + "\")).catch((e) => tell(\"failed:\" + e));\n"
           "});\n"
           // A trap inside the player's own code (a WebAssembly runtime
           // error) is a crash of the player, told apart from a movie that
           // fails to load.
           "window.addEventListener(\"error\", (e) => {\n"
           "  const trap = typeof WebAssembly !== \"undefined\" && e.error instanceof WebAssembly.RuntimeError;\n"
           "  tell((trap ? \"crashed:\" : \"failed:\") + e.message);\n"
           "});\n"
           "</script></body></html>\n";
}

} // namespace NPlayer
