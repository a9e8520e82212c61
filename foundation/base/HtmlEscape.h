// Text put into HTML element content or a quoted attribute: the five
// characters that could end the attribute or open markup become references.
#pragma once

#include <wx/string.h>

#include <string>

namespace zowx
{

// '&' '<' '>' '"' become "&amp;" "&lt;" "&gt;" "&quot;", and the apostrophe
// becomes "&#39;" (understood by every HTML reader, unlike "&apos;" in old
// ones), so the result is safe in single- and double-quoted attributes alike.
// Every other byte stands as it is: UTF-8 text stays UTF-8.
std::string EscapeHtmlUtf8(const std::string& utf8);
wxString EscapeHtml(const wxString& text);

}  // namespace zowx
