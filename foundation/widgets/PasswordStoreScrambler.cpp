#include "foundation/widgets/PasswordStoreScrambler.h"

#include "foundation/base/Digest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
const wxChar kTag[] = wxS("v2!");
const size_t kTagLength = 3;
const size_t kHeaderLength = kTagLength + 4;

// Fed to the digest ahead of the padded password.
const char kFixedWord[] = "QuorvexPw3";
static_assert(sizeof kFixedWord - 1 == 10, "the fixed word has ten characters");

// The alphabet: byte v is written as the letter U+0100 + v (Latin
// Extended-A and -B, all printable, none of them a hex digit or a character
// that the configuration file would have to escape).
const unsigned kAlphabetBase = 0x100;

wxUniChar AlphabetChar(uint8_t value)
{
    return wxUniChar(kAlphabetBase + value);
}

// -1 for a character outside the alphabet.
int AlphabetValue(wxUniChar c)
{
    const unsigned code = c.GetValue();
    return code >= kAlphabetBase && code < kAlphabetBase + 256 ? int(code - kAlphabetBase) : -1;
}

// Keystream of the current form: a linear congruential generator seeded
// with the folded digest; each draw gives its top byte.
class CKeystream
{
public:
    explicit CKeystream(uint32_t seed) : m_state(seed) {}
    uint8_t Next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return uint8_t(m_state >> 24);
    }

private:
    uint32_t m_state;
};

// Masks of the older form: a xorshift generator with a fixed seed; each draw
// gives its low byte.
class COldFormMasks
{
public:
    uint8_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return uint8_t(m_state);
    }

private:
    uint32_t m_state = 0x1F2E3D4Cu;
};

int HexDigitValue(wxUniChar c)
{
    const unsigned code = c.GetValue();
    if (code >= '0' && code <= '9')
        return int(code - '0');
    if (code >= 'a' && code <= 'f')
        return int(code - 'a' + 10);
    if (code >= 'A' && code <= 'F')
        return int(code - 'A' + 10);
    return -1;
}

wxString UnscrambleOldForm(const wxString& stored)
{
    const size_t m = stored.length() / 2;
    COldFormMasks masks;
    wxString password;
    for (size_t i = 0; i < m; ++i) {
        const int hi = HexDigitValue(stored[2 * i]);
        const int lo = HexDigitValue(stored[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return wxString();
        password += wxUniChar(unsigned((hi << 4) | lo) ^ masks.Next());
    }
    const size_t zero = password.find(wxUniChar(0));
    return zero == wxString::npos ? password : password.Left(zero);
}
}  // namespace

namespace zowx
{
wxString ScramblePassword(const wxString& password)
{
    const wxScopedCharBuffer utf8 = password.utf8_str();
    const size_t n = utf8.length();
    if (!password.empty() && n == 0)
        return wxString();

    const size_t paddedLength = ((n + 4) | 31) + 1;
    std::vector<uint8_t> buffer(paddedLength, 0);
    for (size_t i = 0; i < n; ++i)
        buffer[i] = uint8_t(utf8.data()[i]);

    wxMD5 md5;
    md5.Update(wxString::FromAscii(kFixedWord));
    md5.Update(buffer.data(), buffer.size());
    const uint32_t seed = md5.GetFoldedDigest();

    wxString text(kTag);
    for (int shift = 24; shift >= 0; shift -= 8)
        text += AlphabetChar(uint8_t(seed >> shift));
    CKeystream keystream(seed);
    for (uint8_t b : buffer)
        text += AlphabetChar(uint8_t(b ^ keystream.Next()));
    return text;
}

wxString UnscramblePassword(const wxString& stored)
{
    if (stored.empty())
        return wxString();
    if (HexDigitValue(stored[0]) >= 0)
        return UnscrambleOldForm(stored);
    if (stored.length() < kHeaderLength)
        return wxString();

    uint32_t seed = 0;
    for (size_t i = kTagLength; i < kHeaderLength; ++i) {
        const int v = AlphabetValue(stored[i]);
        if (v < 0)
            return wxString();
        seed = (seed << 8) | uint32_t(v);
    }
    CKeystream keystream(seed);
    std::string bytes;
    for (size_t i = kHeaderLength; i < stored.length(); ++i) {
        const int v = AlphabetValue(stored[i]);
        if (v < 0)
            return wxString();
        bytes += char(uint8_t(v) ^ keystream.Next());
    }
    // The zeros that scrambling added end the password.
    const size_t zero = bytes.find('\0');
    if (zero != std::string::npos)
        bytes.resize(zero);
    return wxString::FromUTF8(bytes.data(), bytes.size());
}
}  // namespace zowx
