/*
 * Turns text into numbers and back, and gives clashing names a numbered suffix. SplitNameAndNumber
 * cuts a name into base and number, with LeadingDecimalInt reading the digits. MakeNamesUnique
 * compares names by those pairs rather than by their text, so "Item" and "Item(1)" count as the
 * same name.
 */
#include "foundation/base/Names.h"

#include "foundation/base/Format.h"

#include <climits>
#include <cwctype>
#include <map>
#include <set>

namespace zowx {

namespace {

bool IsSpace(wxUniChar c)
{
    return std::iswspace(static_cast<wint_t>(c.GetValue())) != 0;
}

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

wxString TrimTrailingSpace(const wxString& s)
{
    size_t end = s.length();
    while (end > 0 && IsSpace(s[end - 1]))
        --end;
    return s.substr(0, end);
}

} // namespace

int LeadingDecimalInt(const wxString& text)
{
    size_t i = 0;
    const size_t n = text.length();
    while (i < n && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < n && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i].GetValue() - '0');
        // The cap is one above INT_MAX so that "-2147483648" still comes out exactly; a positive
        // value at the cap is cut to INT_MAX below.
        if (value > 2147483648LL)
            value = 2147483648LL;  // saturated; more digits change nothing
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value < INT_MIN ? INT_MIN : value);
}

int StringToInt(const wxString& text)
{
    size_t i = 0;
    const size_t n = text.length();
    while (i < n && IsSpace(text[i]))
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    // The index only finds the prefix; wcstol reads from the start and skips white space, sign and
    // "0x" itself. Base 10, not 0, makes "010" ten instead of octal eight.
    const bool hex = i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X');
    const std::wstring wide = text.ToStdWstring();
    const long value = std::wcstol(wide.c_str(), nullptr, hex ? 16 : 10);
    // Matters where long is wider than int: "0xFFFFFFFF" gives INT_MAX there, not -1.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

wxString IntToString(int n)
{
    // Does not round-trip: StringToInt reads the empty text as 0.
    if (n == -1)
        return wxString();
    return zolib::FormatText<int>("%1%", n);
}

bool IsBlank(const wxString& text)
{
    for (wxUniChar c : text)
        if (!IsSpace(c))
            return false;
    return true;
}

wxString SNameAndNumber::ToString() const
{
    if (number == 1)
        return base;
    return zolib::FormatText<wxString, int>("%s(%d)", base, number);
}

bool SNameAndNumber::operator<(const SNameAndNumber& other) const
{
    const int c = base.compare(other.base);
    if (c != 0)
        return c < 0;
    return number < other.number;
}

SNameAndNumber SplitNameAndNumber(const wxString& name)
{
    const wxString s = TrimTrailingSpace(name);
    SNameAndNumber result;
    result.base = s;
    result.number = 1;

    // Signed, because the backward scans below stop at -1.
    const long len = static_cast<long>(s.length());
    if (len < 3 || s[len - 1] != ')')
        return result;
    // For "Item (12)" the scan goes from index 7 back over the digits to the parenthesis at 5; the
    // base is then "Item " without its trailing space.
    long i = len - 2;
    while (i >= 0 && IsSpace(s[i]))
        --i;
    const long lastDigit = i;
    while (i >= 0 && IsDigit(s[i]))
        --i;
    if (i == lastDigit || i < 0)
        return result;  // no digit, or nothing left of the digits
    const long firstDigit = i + 1;
    while (i >= 0 && IsSpace(s[i]))
        --i;
    if (i < 0 || s[i] != '(')
        return result;
    const int number = LeadingDecimalInt(s.substr(firstDigit));
    // "Item(0)" keeps its whole text as the base, with number 1.
    if (number <= 0)
        return result;
    result.base = TrimTrailingSpace(s.substr(0, i));
    result.number = number;
    return result;
}

void MakeNamesUnique(const wxArrayString& existing, wxArrayString& added)
{
    // Wider than a name's number: numbers given past 2147483647 read as
    // 2147483647, so those handed out beyond it are counted here.
    std::map<wxString, long long> highest;
    std::set<SNameAndNumber> used;
    // A new base starts at 0 in the map, so its first number always raises it.
    auto record = [&](const wxString& name) {
        const SNameAndNumber split = SplitNameAndNumber(name);
        long long& top = highest[split.base];
        if (split.number > top)
            top = split.number;
        used.insert(split);
    };

    for (const wxString& name : existing)
        record(name);
    for (size_t k = 0; k < added.size(); ++k) {
        const SNameAndNumber split = SplitNameAndNumber(added[k]);
        // With "Item" and "Item(3)" existing, adding "Item" twice gives "Item(4)" and "Item(5)".
        if (used.count(split)) {
            // Counted in 64 bits: a base already numbered 2147483647 gets
            // the next number as text instead of overflowing.
            const long long next = highest[split.base] + 1;
            added[k] = zolib::FormatText<wxString, long long>("%s(%d)", split.base, next);
            // Stored here because record() reads numbers past 2147483647 back as 2147483647 and
            // could not raise the count further.
            highest[split.base] = next;
        }
        record(added[k]);
    }
}

} // namespace zowx
