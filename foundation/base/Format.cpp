/*
 * Small text helpers: the log line for a pattern that cannot be formatted, list builders of fixed
 * sizes that share one routine, and conversions that shorten a title, write a boolean or limit a
 * number to a byte.
 */
#include "foundation/base/Format.h"

#include <wx/log.h>

#include <initializer_list>

namespace zolib {

namespace detail {

void ReportFormatFailure(const wxString& pattern, const char* reason)
{
    // The pattern is passed as an argument, so its own percent signs are not read as directives.
    wxLogDebug("Text pattern \"%s\" could not be formatted (%s); it is used as it stands.",
               pattern, wxString::FromUTF8(reason));
}

} // namespace detail

namespace {

// Takes pointers so that the strings are copied once, into the result; they need to live only for
// the call.
wxArrayString MakeArrayString(std::initializer_list<const wxString*> items)
{
    wxArrayString result;
    result.reserve(items.size());
    for (const wxString* s : items)
        result.Add(*s);
    return result;
}

} // namespace

wxArrayString MakeArrayString2(const wxString& s1, const wxString& s2)
{
    return MakeArrayString({&s1, &s2});
}

wxArrayString MakeArrayString3(const wxString& s1, const wxString& s2, const wxString& s3)
{
    return MakeArrayString({&s1, &s2, &s3});
}

wxArrayString MakeArrayString5(const wxString& s1, const wxString& s2, const wxString& s3,
                               const wxString& s4, const wxString& s5)
{
    return MakeArrayString({&s1, &s2, &s3, &s4, &s5});
}

wxArrayString MakeArrayString6(const wxString& s1, const wxString& s2, const wxString& s3,
                               const wxString& s4, const wxString& s5, const wxString& s6)
{
    return MakeArrayString({&s1, &s2, &s3, &s4, &s5, &s6});
}

wxArrayString MakeArrayString7(const wxString& s1, const wxString& s2, const wxString& s3,
                               const wxString& s4, const wxString& s5, const wxString& s6,
                               const wxString& s7)
{
    return MakeArrayString({&s1, &s2, &s3, &s4, &s5, &s6, &s7});
}

} // namespace zolib

namespace zowx {

wxString ShortenedForOneLine(const wxString& text, std::size_t maxChars)
{
    // The ellipsis comes on top of the limit: with 256, a text of 300 characters becomes 257 long,
    // and one of exactly 256 stays whole.
    return text.length() > maxChars ? text.Left(maxChars) + wxS("\u2026") : text;
}

wxString BoolToString(bool value)
{
    return value ? wxString("1") : wxString("0");
}

// Limits before converting, since a bare conversion would wrap 256 to 0.
std::uint8_t ClampToByte(int n)
{
    if (n <= 0)
        return 0;
    if (n >= 255)
        return 255;
    return static_cast<std::uint8_t>(n);
}

} // namespace zowx
