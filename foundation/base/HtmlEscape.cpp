#include "foundation/base/HtmlEscape.h"

namespace zowx
{

namespace
{

// The reference for a character that must not stand as itself, or null.
const char* ReferenceFor(char c)
{
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return "&#39;";
    default:
        return nullptr;
    }
}

}  // namespace

std::string EscapeHtmlUtf8(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        if (const char* reference = ReferenceFor(c))
            out += reference;
        else
            out += c;
    }
    return out;
}

wxString EscapeHtml(const wxString& text)
{
    // The characters replaced are all ASCII, so escaping the UTF-8 bytes
    // leaves every other character whole.
    return wxString::FromUTF8(EscapeHtmlUtf8(text.utf8_string()));
}

}  // namespace zowx
