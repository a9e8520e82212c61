#include "model/props/PropText.h"

#include "foundation/base/Format.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <cwchar>
#include <locale.h>
#include <string>
#include <vector>

namespace NPropId {
namespace {

const char32_t kReplacement = 0xFFFD;

locale_t CLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

void AppendUtf8(std::vector<std::uint8_t>& out, char32_t c)
{
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<std::uint8_t>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
        out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
        out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<std::uint8_t>(0xF0 | (c >> 18)));
        out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at p (p < end). Returns the code point, or
// kReplacement for an ill-formed sequence, and advances p past what it used: a
// whole well-formed sequence, or the maximal prefix of an ill-formed one (at
// least one byte), as Unicode recommends for replacement.
char32_t DecodeOne(const std::uint8_t*& p, const std::uint8_t* end)
{
    const std::uint8_t b0 = *p++;
    if (b0 < 0x80)
        return b0;
    int more = 0;
    char32_t c = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        more = 1; c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        more = 2; c = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        more = 3; c = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return kReplacement;
    }
    for (int i = 0; i < more; ++i) {
        if (p == end || *p < lo || *p > hi || *p == 0)
            return kReplacement;
        c = (c << 6) | (*p++ & 0x3F);
        lo = 0x80;
        hi = 0xBF;
    }
    return c;
}

} // namespace

zolib::CByteBuffer EncodeTextBlock(const wxString& text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.length() + 4);
    const std::wstring w = text.ToStdWstring();
    for (size_t i = 0; i < w.size(); ++i) {
        char32_t c = static_cast<char32_t>(w[i]);
        // A wchar_t string of two-byte units carries pairs; join them.
        if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < w.size()) {
            const char32_t d = static_cast<char32_t>(w[i + 1]);
            if (d >= 0xDC00 && d <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00);
                ++i;
            }
        }
        AppendUtf8(bytes, c);
    }
    bytes.insert(bytes.end(), 4, 0);
    return zolib::CByteBuffer(bytes.data(), static_cast<int>(bytes.size()));
}

wxString DecodeTextBlock(const zolib::CByteBuffer& block)
{
    return DecodeTextBlockHead(block, static_cast<std::size_t>(block.GetLength()));
}

wxString DecodeTextBlockHead(const zolib::CByteBuffer& block, std::size_t maxChars)
{
    const std::uint8_t* p = block.GetData();
    const std::uint8_t* end = p + block.GetLength();
    // Straight into the string's own characters, reserved once: a text of
    // millions of characters is neither decoded twice nor grown step by step.
    std::wstring out;
    out.reserve(std::min(maxChars, static_cast<std::size_t>(end - p)));
    for (std::size_t decoded = 0; p != end && *p != 0 && decoded < maxChars; ++decoded) {
        const char32_t c = DecodeOne(p, end);
        if constexpr (sizeof(wchar_t) >= sizeof(char32_t)) {
            out.push_back(static_cast<wchar_t>(c));
        } else if (c < 0x10000) {
            out.push_back(static_cast<wchar_t>(c));
        } else {
            out.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return wxString(out);
}

double ReadLeadingDouble(const wxString& text)
{
    const std::wstring w = text.ToStdWstring();
    return wcstod_l(w.c_str(), nullptr, CLocale());
}

int ReadLeadingDecimal(const wxString& text)
{
    const std::wstring w = text.ToStdWstring();
    const long v = wcstol_l(w.c_str(), nullptr, 10, CLocale());
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

wxString FormatNumber(double value)
{
    // "+ 0.0" turns a negative zero into zero, so that tiny negative values
    // print as "0" and not "-0".
    const double whole = std::ceil(value - 0.5) + 0.0;
    const double near = std::ceil(value * 16384.0 - 0.5) / 16384.0;
    if (near == whole)
        return zolib::FormatText("%1%", whole);
    return zolib::FormatText(std::fabs(value) < 10.0 ? "%.3f" : "%.2f", value);
}

} // namespace NPropId
