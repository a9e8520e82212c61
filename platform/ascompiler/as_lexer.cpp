// Lexer: script text to tokens, with line and column of each token.
#include "platform/ascompiler/as_ast.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace qzas {
namespace {

// Matched exactly, case included. Words such as "switch" or "class" are not here, so they come out
// as plain names and the parser looks for them itself.
const char* const kKeywords[] = {
    "break", "continue", "do", "else", "for", "function", "if", "in", "new", "return",
    "this", "typeof", "var", "while", "delete", "try", "catch", "finally", "throw",
    "true", "false", "null", "undefined",
};

// Longest first, so that the first match is the longest operator.
const char* const kPuncts[] = {
    ">>>=", "===", "!==", ">>>", "<<=", ">>=", "==", "!=", "<=", ">=", "&&", "||", "++", "--",
    "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<", ">>",
    "{", "}", "(", ")", "[", "]", ";", ",", ".", "?", ":", "=", "+", "-", "*", "/", "%",
    "!", "<", ">", "&", "|", "^", "~",
};

// ASCII only. Callers that also accept other characters in names test for bytes from 0x80
// themselves.
bool IsIdentStart(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Walks a NUL-terminated text with one pointer and no length. Code that looks at m_p[1] first
// makes sure that m_p[0] is not the NUL. Line and column move along with the pointer, so a step
// that bypasses Advance has to correct them itself.
class CLexer
{
public:
    CLexer(const char* text, int version) : m_p(text), m_version(version) {}

    std::vector<SToken> Run()
    {
        std::vector<SToken> out;
        bool newline = false;
        for (;;) {
            newline = SkipSpace() || newline;
            SToken t;
            t.line = m_line;
            t.column = m_column;
            // The parser lets a statement end without ';' when the next token has this flag.
            t.newlineBefore = newline;
            newline = false;
            unsigned char c = *m_p;
            if (c == 0) {
                // The End token closes the list even for an empty text; the parser's lookahead
                // stops on it.
                t.kind = ETok::End;
                out.push_back(std::move(t));
                return out;
            }
            // The order of the tests matters for '.': ".5" is a number, while ".x" falls through
            // to the punctuation.
            if (IsIdentStart(c) || c >= 0x80)
                LexIdent(t);
            else if (IsDigit(c) || (c == '.' && IsDigit(static_cast<unsigned char>(m_p[1]))))
                LexNumber(t);
            else if (c == '"' || c == '\'')
                LexString(t);
            else
                LexPunct(t);
            out.push_back(std::move(t));
        }
    }

private:
    [[noreturn]] void Fail(const std::string& msg) { throw CCompileError(m_line, m_column, msg); }
    // For errors noticed after the cursor has moved on: they are reported where the token starts,
    // not where reading stopped.
    [[noreturn]] void FailAt(const SToken& t, const std::string& msg) { throw CCompileError(t.line, t.column, msg); }

    // Length of the UTF-8 sequence at p and its code point; 0 when invalid.
    static int DecodeUtf8(const unsigned char* p, uint32_t& cp)
    {
        unsigned char c = p[0];
        int n;
        if (c < 0x80) { cp = c; return 1; }
        // C0 and C1 could only begin an overlong form of an ASCII character, so two-byte sequences
        // start at C2.
        if (c >= 0xC2 && c <= 0xDF) { n = 2; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { n = 3; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { n = 4; cp = c & 0x07; }
        else return 0;
        // Each further byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        for (int i = 1; i < n; ++i) {
            if ((p[i] & 0xC0) != 0x80) return 0;   // also stops at the closing NUL
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Refuses values that a shorter sequence could hold, values above 0x10FFFF and the
        // surrogate range.
        if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return 0;
        return n;
    }

    // Takes one non-ASCII character of a string or identifier, checked.
    void TakeNonAscii(std::string& into)
    {
        uint32_t cp;
        int n = DecodeUtf8(reinterpret_cast<const unsigned char*>(m_p), cp);
        if (n == 0) Fail("invalid UTF-8 in the script text");
        if (m_version < 6) Fail("non-ASCII characters need SWF 6 or later");
        into.append(m_p, n);
        m_p += n;
        // Columns count characters, not bytes, so a three-byte character moves the column by one.
        ++m_column;
    }

    void Advance()
    {
        if (*m_p == '\n') { ++m_line; m_column = 1; ++m_p; return; }
        unsigned char c = *m_p;
        uint32_t cp;
        int n = c < 0x80 ? 1 : DecodeUtf8(reinterpret_cast<const unsigned char*>(m_p), cp);
        m_p += n > 0 ? n : 1;   // a stray byte in a comment counts as one character
        ++m_column;
    }

    // Skips blanks and comments; true when a line break was passed.
    bool SkipSpace()
    {
        bool newline = false;
        for (;;) {
            char c = *m_p;
            if (c == '\n') { newline = true; Advance(); }
            else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') Advance();
            else if (c == '/' && m_p[1] == '/') {
                while (*m_p && *m_p != '\n') Advance();
            } else if (c == '/' && m_p[1] == '*') {
                // Kept so that an unterminated comment is reported where it opens, not at the end
                // of the text.
                int line = m_line, column = m_column;
                Advance(); Advance();
                while (*m_p && !(m_p[0] == '*' && m_p[1] == '/')) {
                    // A line break inside a block comment counts like one outside it and can end a
                    // statement.
                    if (*m_p == '\n') newline = true;
                    Advance();
                }
                if (!*m_p) throw CCompileError(line, column, "unterminated comment");
                Advance(); Advance();
            } else
                return newline;
        }
    }

    void LexIdent(SToken& t)
    {
        std::string s;
        // Any valid non-ASCII character is taken as part of a name, without a check that it is a
        // letter; TakeNonAscii refuses it below SWF 6.
        while (IsIdentStart(*m_p) || IsDigit(*m_p) || static_cast<unsigned char>(*m_p) >= 0x80) {
            if (static_cast<unsigned char>(*m_p) >= 0x80) TakeNonAscii(s);
            else { s += *m_p; Advance(); }
        }
        t.kind = ETok::Ident;
        for (const char* k : kKeywords)
            if (s == k) t.kind = ETok::Keyword;
        t.text = std::move(s);
    }

    void LexNumber(SToken& t)
    {
        t.kind = ETok::Number;
        const char* start = m_p;
        if (m_p[0] == '0' && (m_p[1] == 'x' || m_p[1] == 'X')) {
            Advance(); Advance();
            // Summed as a double, so long hex numbers do not overflow, though beyond 2^53 low
            // digits may be rounded away. 0x1F gives 1 * 16 + 15 = 31.
            double v = 0;
            int digits = 0;
            for (;; ++digits) {
                char c = *m_p;
                int d = IsDigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
                if (d < 0) break;
                v = v * 16 + d;
                Advance();
            }
            if (digits == 0) FailAt(t, "malformed number");
            t.number = v;
        } else {
            while (IsDigit(*m_p)) Advance();
            if (*m_p == '.') { Advance(); while (IsDigit(*m_p)) Advance(); }
            if (*m_p == 'e' || *m_p == 'E') {
                const char* save = m_p;
                int col = m_column;
                Advance();
                if (*m_p == '+' || *m_p == '-') Advance();
                // With no digit after the exponent sign, the cursor goes back to the 'e'. The
                // check after the number then finds a letter there, so "1e" and "1e+" are
                // malformed. The line needs no restoring, as no line break was passed.
                if (!IsDigit(*m_p)) { m_p = save; m_column = col; }
                while (IsDigit(*m_p)) Advance();
            }
            // from_chars reads in the C locale whatever the user's locale is.
            auto r = std::from_chars(start, m_p, t.number);
            if (r.ec == std::errc::result_out_of_range) {
                // Too large is infinite, too small is zero, as the player reads them.
                std::string digits(start, m_p);
                t.number = (digits.find("e-") != std::string::npos || digits.find("E-") != std::string::npos) ? 0.0 : HUGE_VAL;
            } else if (r.ec != std::errc() || r.ptr != m_p) FailAt(t, "malformed number");
        }
        // A name or digit may not touch the number: "12abc" and "0x1G" fail here instead of
        // splitting into two tokens.
        if (IsIdentStart(*m_p) || IsDigit(*m_p)) FailAt(t, "malformed number");
        // The spelling is kept beside the value: the parser quotes it in messages and uses it as
        // the property name in an object literal.
        t.text.assign(start, m_p);
    }

    static void AppendUtf8(std::string& s, uint32_t cp)
    {
        if (cp < 0x80) s += char(cp);
        else if (cp < 0x800) { s += char(0xC0 | (cp >> 6)); s += char(0x80 | (cp & 0x3F)); }
        else if (cp < 0x10000) { s += char(0xE0 | (cp >> 12)); s += char(0x80 | ((cp >> 6) & 0x3F)); s += char(0x80 | (cp & 0x3F)); }
        else { s += char(0xF0 | (cp >> 18)); s += char(0x80 | ((cp >> 12) & 0x3F)); s += char(0x80 | ((cp >> 6) & 0x3F)); s += char(0x80 | (cp & 0x3F)); }
    }

    // Takes exactly count digits. A NUL is not a digit, so a text that ends inside the escape
    // fails before the cursor passes the end.
    int HexDigits(int count)
    {
        int v = 0;
        for (int i = 0; i < count; ++i) {
            char c = *m_p;
            int d = IsDigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) Fail("malformed escape sequence");
            v = v * 16 + d;
            Advance();
        }
        return v;
    }

    void LexString(SToken& t)
    {
        t.kind = ETok::String;
        char quote = *m_p;
        Advance();
        std::string s;
        for (;;) {
            unsigned char c = *m_p;
            if (c == 0 || c == '\n' || c == '\r') FailAt(t, "unterminated string");
            if (c == quote) { Advance(); break; }
            if (c >= 0x80) { TakeNonAscii(s); continue; }
            if (c != '\\') { s += char(c); Advance(); continue; }
            // Errors about an escape's value point at its backslash, which the cursor has left by
            // the time the value is known.
            int escLine = m_line, escColumn = m_column;
            Advance();
            char e = *m_p;
            uint32_t cp = 0;
            switch (e) {
            case 'n': cp = '\n'; Advance(); break;
            case 'r': cp = '\r'; Advance(); break;
            case 't': cp = '\t'; Advance(); break;
            case 'b': cp = '\b'; Advance(); break;
            case 'f': cp = '\f'; Advance(); break;
            case 'x': Advance(); cp = HexDigits(2); break;
            case 'u': {
                Advance();
                cp = HexDigits(4);
                if (cp >= 0xD800 && cp <= 0xDBFF && m_p[0] == '\\' && m_p[1] == 'u') {
                    Advance(); Advance();
                    uint32_t low = HexDigits(4);
                    if (low < 0xDC00 || low > 0xDFFF) throw CCompileError(escLine, escColumn, "malformed escape sequence");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xD800 && cp <= 0xDFFF)
                    throw CCompileError(escLine, escColumn, "malformed escape sequence");
                break;
            }
            case 0: case '\n': case '\r': FailAt(t, "unterminated string");
            // Any other escaped character stands for itself, which covers the quotes and the
            // backslash; \q is just q.
            default:
                // TakeNonAscii has already appended the character, so the loop goes on without
                // reaching AppendUtf8.
                if (static_cast<unsigned char>(e) >= 0x80) { TakeNonAscii(s); continue; }
                cp = static_cast<unsigned char>(e);
                Advance();
            }
            // SWF strings end at a zero byte, so one cannot be inside a string.
            if (cp == 0) throw CCompileError(escLine, escColumn, "a string cannot hold a zero character");
            if (cp >= 0x80 && m_version < 6)
                throw CCompileError(escLine, escColumn, "non-ASCII characters need SWF 6 or later");
            AppendUtf8(s, cp);
        }
        t.text = std::move(s);
    }

    void LexPunct(SToken& t)
    {
        for (const char* p : kPuncts) {
            size_t n = std::strlen(p);
            // strncmp stops at a NUL, so trying a long operator near the end of the text reads
            // nothing beyond it.
            if (std::strncmp(m_p, p, n) == 0) {
                t.kind = ETok::Punct;
                t.text = p;
                for (size_t i = 0; i < n; ++i) Advance();
                return;
            }
        }
        // Control characters get a message of their own, as the one below would put the raw
        // character into the text.
        if (static_cast<unsigned char>(*m_p) < 0x20 || *m_p == 0x7F)
            Fail("unexpected control character");
        Fail(std::string("unexpected character '") + *m_p + "'");
    }

    const char* m_p;
    int m_version;
    int m_line = 1;
    int m_column = 1;
};

} // namespace

// The version only decides whether non-ASCII characters are allowed. The first error throws, so no
// partial list comes back.
std::vector<SToken> Tokenize(const char* text, int swfVersion)
{
    return CLexer(text, swfVersion).Run();
}

} // namespace qzas
