/*
 * Builds a byte buffer of action records: a code byte and, for records with a body, a 16-bit
 * length, low byte first, and then the body. Values pushed one after another share one Push record
 * while m_openPush marks it as the last thing written. Branches go out with a zero offset and are
 * listed; Finish fills in the offsets, so each label that a branch uses must be bound before then.
 * Finish also moves the buffer out, so it comes last.
 */
#include "platform/ascompiler/as_emitter.h"

#include "platform/ascompiler/as_ast.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace qzas {

void AppendString(std::vector<uint8_t>& body, const std::string& s)
{
    body.insert(body.end(), s.begin(), s.end());
    body.push_back(0);
}

void Append16(std::vector<uint8_t>& body, unsigned v)
{
    body.push_back(uint8_t(v & 0xFF));
    body.push_back(uint8_t((v >> 8) & 0xFF));
}

void CEmitter::Fail(const std::string& msg) const
{
    throw CCompileError(m_line, m_column, msg);
}

void CEmitter::Op(uint8_t code)
{
    m_openPush = -1;
    m_code.push_back(code);
}

void CEmitter::Record(uint8_t code, const std::vector<uint8_t>& body)
{
    if (body.size() > 0xFFFF) Fail("a statement is too long for one action record");
    m_openPush = -1;
    m_code.push_back(code);
    Append16(m_code, unsigned(body.size()));
    m_code.insert(m_code.end(), body.begin(), body.end());
}

void CEmitter::PushValue(const std::vector<uint8_t>& value)
{
    // The open record's length sits right after its code byte and grows in place: null and then
    // true are 1 and 2 bytes, so it goes from 1 to 3. A value that would take it past 65535 starts
    // a new record.
    if (m_openPush >= 0) {
        size_t at = size_t(m_openPush) + 1;
        size_t length = m_code[at] | (m_code[at + 1] << 8);
        if (length + value.size() <= 0xFFFF) {
            m_code.insert(m_code.end(), value.begin(), value.end());
            Patch16(at, length + value.size());
            return;
        }
    }
    Record(aPush, value);
    // Set after Record, which resets it. The value and three header bytes lie behind the record's
    // start.
    m_openPush = long(m_code.size() - value.size() - 3);
}

void CEmitter::PushString(const std::string& s)
{
    std::vector<uint8_t> v{0};
    AppendString(v, s);
    PushValue(v);
}

void CEmitter::PushNumber(double d)
{
    std::vector<uint8_t> v;
    if (m_version < 5) {
        // SWF 4 has only strings and 32-bit floats; a number a float cannot
        // hold exactly goes as its shortest decimal text.
        float f = float(d);
        if (double(f) == d || std::isnan(d)) {
            uint32_t bits;
            std::memcpy(&bits, &f, 4);
            v = {1, uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
            PushValue(v);
        } else {
            char text[64];
            auto r = std::to_chars(text, text + sizeof text, d);
            PushString(std::string(text, r.ptr));
        }
        return;
    }
    // Negative zero goes as a double, since an integer would lose its sign. NaN fails the first
    // test and the infinities fail the range.
    if (d == std::floor(d) && d >= -2147483648.0 && d <= 2147483647.0 && !(d == 0 && std::signbit(d))) {
        uint32_t i = uint32_t(int32_t(d));
        v = {7, uint8_t(i), uint8_t(i >> 8), uint8_t(i >> 16), uint8_t(i >> 24)};
    } else {
        // A pushed double has its two 32-bit halves swapped: high word first.
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        uint32_t hi = uint32_t(bits >> 32), lo = uint32_t(bits);
        v = {6, uint8_t(hi), uint8_t(hi >> 8), uint8_t(hi >> 16), uint8_t(hi >> 24),
             uint8_t(lo), uint8_t(lo >> 8), uint8_t(lo >> 16), uint8_t(lo >> 24)};
    }
    PushValue(v);
}

void CEmitter::PushBool(bool b)
{
    if (m_version < 5) PushNumber(b ? 1 : 0);
    else PushValue({5, uint8_t(b ? 1 : 0)});
}

void CEmitter::PushNull() { PushValue({2}); }
void CEmitter::PushUndefined() { PushValue({3}); }
void CEmitter::PushRegister(uint8_t r) { PushValue({4, r}); }
void CEmitter::StoreRegister(uint8_t r) { Record(aStoreRegister, {r}); }

int CEmitter::NewLabel()
{
    m_labels.push_back(-1);
    return int(m_labels.size() - 1);
}

void CEmitter::Bind(int label)
{
    m_openPush = -1;   // a branch may land here: nothing may be merged across
    m_labels[size_t(label)] = long(m_code.size());
}

void CEmitter::Branch(uint8_t code, int label)
{
    Record(code, {0, 0});
    // The offset counts from the end of the record, and its field is the last two bytes.
    m_branches.push_back({m_code.size() - 2, m_code.size(), label, m_line, m_column});
}

void CEmitter::Append(const std::vector<uint8_t>& bytes)
{
    // Without this, a value pushed next would land behind the block but be counted in the Push
    // before it.
    m_openPush = -1;
    m_code.insert(m_code.end(), bytes.begin(), bytes.end());
}

void CEmitter::Patch16(size_t at, size_t value)
{
    m_code[at] = uint8_t(value & 0xFF);
    m_code[at + 1] = uint8_t((value >> 8) & 0xFF);
}

std::vector<uint8_t> CEmitter::Finish()
{
    for (const SBranch& b : m_branches) {
        // A record at 10 takes 5 bytes, so a branch back to 10 gets the offset 10 - 15 = -5,
        // stored as FB FF.
        long offset = m_labels[size_t(b.label)] - long(b.from);
        if (offset < -32768 || offset > 32767)
            throw CCompileError(b.line, b.column, "the code is too long for a branch (more than 32767 bytes)");
        Patch16(b.field, size_t(uint16_t(int16_t(offset))));
    }
    m_branches.clear();
    return std::move(m_code);
}

} // namespace qzas
