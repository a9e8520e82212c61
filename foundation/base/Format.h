// Texts with variable parts are built from positional patterns ("%1%",
// "%2%", ...) of the wide Boost formatter; printf-like directives such as
// "%04x" or "%s" take the arguments in order.
#pragma once

#include <boost/format.hpp>
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <locale>
#include <string>

namespace zolib {

namespace detail {

inline void FeedFormatArg(boost::wformat& f, const wxString& s)
{
    f % s.ToStdWstring();
}

template <typename T>
void FeedFormatArg(boost::wformat& f, const T& value)
{
    f % value;
}

// Logs a pattern that could not be formatted.
void ReportFormatFailure(const wxString& pattern, const char* reason);

} // namespace detail

// Formats the arguments into the pattern. Arguments that the pattern does
// not use are ignored. A pattern that cannot be formatted (malformed, or
// naming an argument beyond those given) is logged and returned as it
// stands, so the caller still gets a readable text. Numbers are written in
// the C locale: the results also go into generated scripts and HTML.
template <typename... TArgs>
wxString FormatText(const wxString& pattern, TArgs... args)
{
    try {
        boost::wformat f(pattern.ToStdWstring(), std::locale::classic());
        f.exceptions(boost::io::all_error_bits ^ boost::io::too_many_args_bit);
        (detail::FeedFormatArg(f, args), ...);
        const std::wstring s = f.str();
        return wxString(s.data(), s.size());
    } catch (const boost::io::format_error& e) {
        detail::ReportFormatFailure(pattern, e.what());
        return pattern;
    }
}

// Unsorted string lists in argument order, duplicates kept (choice lists).
wxArrayString MakeArrayString2(const wxString& s1, const wxString& s2);
wxArrayString MakeArrayString3(const wxString& s1, const wxString& s2, const wxString& s3);
wxArrayString MakeArrayString5(const wxString& s1, const wxString& s2, const wxString& s3,
                               const wxString& s4, const wxString& s5);
wxArrayString MakeArrayString6(const wxString& s1, const wxString& s2, const wxString& s3,
                               const wxString& s4, const wxString& s5, const wxString& s6);
wxArrayString MakeArrayString7(const wxString& s1, const wxString& s2, const wxString& s3,
                               const wxString& s4, const wxString& s5, const wxString& s6,
                               const wxString& s7);

} // namespace zolib

namespace zowx {

// The text form of boolean properties: "1" or "0".
wxString BoolToString(bool value);

// 0 for n <= 0, 255 for n >= 255, else n.
std::uint8_t ClampToByte(int n);

// The most characters of a title shown in one line (a window's title, a
// pane's caption): no screen shows more, and the window system and the
// toolkit take time in proportion to what they are given, on every update.
constexpr std::size_t kMaxShownTitleChars = 256;

// The text as shown in one line: itself, or its first maxChars characters
// and an ellipsis.
wxString ShortenedForOneLine(const wxString& text, std::size_t maxChars = kMaxShownTitleChars);

} // namespace zowx
