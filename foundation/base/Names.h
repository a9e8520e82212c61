// Numbers read from texts, and the renaming rule that keeps pasted or
// imported names unique: "Item", "Item(2)", "Item(3)", ...
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

namespace zowx {

// The leading decimal number of a text: white space, an optional sign, then
// digits up to the first other character; 0 without digits, saturated to
// the int range.
int LeadingDecimalInt(const wxString& text);

// Like LeadingDecimalInt, but "0x"/"0X" after the sign reads hexadecimal.
int StringToInt(const wxString& text);
// Empty for -1, else the decimal digits.
wxString IntToString(int n);
// True when nothing but white space.
bool IsBlank(const wxString& text);

struct SNameAndNumber
{
    wxString base;
    int number = 1;

    // The base alone for number 1, else "base(number)".
    wxString ToString() const;
    // By base (case-sensitive), then by number.
    bool operator<(const SNameAndNumber& other) const;
};

// "Item (12) " gives ("Item", 12); a name without a positive number in
// trailing parentheses gives (the name without trailing white space, 1).
SNameAndNumber SplitNameAndNumber(const wxString& name);

// Renames those of the added names that clash with an existing name or an
// earlier added one; counting goes on above the highest number in use for
// the same base. Unchanged names stay exactly as they were.
void MakeNamesUnique(const wxArrayString& existing, wxArrayString& added);

} // namespace zowx
