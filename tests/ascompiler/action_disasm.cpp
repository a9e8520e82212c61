/*
 * Walks a block of SWF action records, checks its form and prints it as text. DisassembleActions
 * hands the block to a CReader, whose Block first collects the record starts, then decodes and
 * prints the records, and last compares branch targets and the ends of Try parts with those
 * starts. For the body of a DefineFunction, Block calls itself, so a body has its own set of
 * starts and no branch can leave it. The calls share one SActionListing; the first fault sets its
 * error and ends the reading, and the lines written so far stay.
 */
#include "tests/ascompiler/action_disasm.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

struct SActionInfo
{
    uint8_t code;
    const char* name;
    int version;
};

// Action codes and the first SWF version that has them.
const SActionInfo kActions[] = {
    {0x04, "NextFrame", 3}, {0x05, "PrevFrame", 3}, {0x06, "Play", 3}, {0x07, "Stop", 3},
    {0x08, "ToggleQuality", 3}, {0x09, "StopSounds", 3}, {0x0A, "Add", 4}, {0x0B, "Subtract", 4},
    {0x0C, "Multiply", 4}, {0x0D, "Divide", 4}, {0x0E, "Equals", 4}, {0x0F, "Less", 4},
    {0x10, "And", 4}, {0x11, "Or", 4}, {0x12, "Not", 4}, {0x13, "StringEquals", 4},
    {0x14, "StringLength", 4}, {0x15, "StringExtract", 4}, {0x17, "Pop", 4}, {0x18, "ToInteger", 4},
    {0x1C, "GetVariable", 4}, {0x1D, "SetVariable", 4}, {0x20, "SetTarget2", 4}, {0x21, "StringAdd", 4},
    {0x22, "GetProperty", 4}, {0x23, "SetProperty", 4}, {0x24, "CloneSprite", 4}, {0x25, "RemoveSprite", 4},
    {0x26, "Trace", 4}, {0x27, "StartDrag", 4}, {0x28, "EndDrag", 4}, {0x29, "StringLess", 4},
    {0x2A, "Throw", 7}, {0x2B, "CastOp", 7}, {0x2C, "ImplementsOp", 7}, {0x30, "RandomNumber", 4},
    {0x31, "MBStringLength", 4}, {0x32, "CharToAscii", 4}, {0x33, "AsciiToChar", 4}, {0x34, "GetTime", 4},
    {0x35, "MBStringExtract", 4}, {0x36, "MBCharToAscii", 4}, {0x37, "MBAsciiToChar", 4},
    {0x3A, "Delete", 5}, {0x3B, "Delete2", 5}, {0x3C, "DefineLocal", 5}, {0x3D, "CallFunction", 5},
    {0x3E, "Return", 5}, {0x3F, "Modulo", 5}, {0x40, "NewObject", 5}, {0x41, "DefineLocal2", 5},
    {0x42, "InitArray", 5}, {0x43, "InitObject", 5}, {0x44, "TypeOf", 5}, {0x45, "TargetPath", 5},
    {0x46, "Enumerate", 5}, {0x47, "Add2", 5}, {0x48, "Less2", 5}, {0x49, "Equals2", 5},
    {0x4A, "ToNumber", 5}, {0x4B, "ToString", 5}, {0x4C, "PushDuplicate", 5}, {0x4D, "StackSwap", 5},
    {0x4E, "GetMember", 5}, {0x4F, "SetMember", 5}, {0x50, "Increment", 5}, {0x51, "Decrement", 5},
    {0x52, "CallMethod", 5}, {0x53, "NewMethod", 5}, {0x54, "InstanceOf", 6}, {0x55, "Enumerate2", 6},
    {0x60, "BitAnd", 5}, {0x61, "BitOr", 5}, {0x62, "BitXor", 5}, {0x63, "BitLShift", 5},
    {0x64, "BitRShift", 5}, {0x65, "BitURShift", 5}, {0x66, "StrictEquals", 6}, {0x67, "Greater", 6},
    {0x68, "StringGreater", 6}, {0x69, "Extends", 7},
    {0x81, "GotoFrame", 3}, {0x83, "GetURL", 3}, {0x87, "StoreRegister", 5}, {0x88, "ConstantPool", 5},
    {0x8A, "WaitForFrame", 3}, {0x8B, "SetTarget", 3}, {0x8C, "GoToLabel", 3}, {0x8D, "WaitForFrame2", 4},
    {0x8E, "DefineFunction2", 7}, {0x8F, "Try", 7}, {0x94, "With", 5}, {0x96, "Push", 4},
    {0x99, "Jump", 4}, {0x9A, "GetURL2", 4}, {0x9B, "DefineFunction", 5}, {0x9D, "If", 4},
    {0x9E, "Call", 4}, {0x9F, "GotoFrame2", 4},
};

// Gives null for a code outside the table, which Block reports as a fault.
const SActionInfo* Find(uint8_t code)
{
    for (const SActionInfo& a : kActions)
        if (a.code == code) return &a;
    return nullptr;
}

// Makes a string printable on one line: a quote or backslash gets a backslash before it, and the
// byte 1 becomes \x01. Bytes from 0x80 on pass unchanged, so UTF-8 text stays readable.
std::string Quote(const std::string& s)
{
    std::string out = "\"";
    // The loop variable is unsigned on purpose. With a signed char, UTF-8 bytes would be negative
    // and would land in the branch for control characters.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') { out += '\\'; out += char(c); }
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20) { char b[8]; std::snprintf(b, sizeof b, "\\x%02x", c); out += b; }
        else out += char(c);
    }
    return out + "\"";
}

std::string Number(double d)
{
    char b[64];
    auto r = std::to_chars(b, b + sizeof b, d);
    // to_chars writes no closing zero, so r.ptr marks the end.
    return std::string(b, r.ptr);
}

// Holds the data pointer and the listing by reference without copying, so both must outlive the
// reader.
class CReader
{
public:
    CReader(const uint8_t* data, int version, SActionListing& out) : m_d(data), m_v(version), m_out(out) {}

    // Reads [begin, end) as one code block; false with m_out.error on a fault.
    bool Block(size_t begin, size_t end, const std::string& indent)
    {
        // Holds the record starts of this block alone. The records of a function body are left
        // out, so a branch into a body is refused.
        std::set<size_t> starts;
        struct SBranch { size_t at; long target; };
        std::vector<SBranch> branches;
        std::vector<std::pair<size_t, size_t>> boundaries;   // (record at, offset that must be a start)
        size_t p = begin;
        // First pass: record starts, so the listing can name branch targets.
        {
            size_t q = begin;
            while (q < end) {
                starts.insert(q);
                uint8_t code = m_d[q];
                size_t len = 0;
                // Codes from 0x80 on have a three-byte header, the code and a 16-bit length with
                // the low byte first. Smaller codes are a single byte.
                if (code >= 0x80) {
                    if (end - q < 3) return Fail(q, "record header runs past the end");
                    len = m_d[q + 1] | (m_d[q + 2] << 8);
                    // Comparing the bytes that remain, rather than q plus len, keeps the sum from
                    // overflowing, and end - q cannot go below zero here.
                    if (end - q - 3 < len) return Fail(q, "record body runs past the end");
                    q += 3 + len;
                    // The body of a function follows its record and is not part of the record's
                    // length. Its size is in the last two bytes of the record, which q has just
                    // passed, hence q - 2 and q - 1.
                    if (code == 0x9B && len >= 2) {
                        size_t codeSize = m_d[q - 2] | (m_d[q - 1] << 8);
                        if (end - q < codeSize) return Fail(q, "function body runs past the end");
                        q += codeSize;
                    }
                } else
                    q += 1;
            }
        }
        std::vector<size_t> order(starts.begin(), starts.end());
        // Turns a byte offset into the number of the record that starts there. A target at the
        // block's end gives the record count, so a branch over the last of five records reads @5.
        // A target between records also gets a number, but the check after the loop refuses it.
        auto indexOf = [&](size_t at) { return size_t(std::lower_bound(order.begin(), order.end(), at) - order.begin()); };
        // Headers and bodies are read here without another range check, because the first pass has
        // shown that they lie inside the block.
        while (p < end) {
            uint8_t code = m_d[p];
            if (code == 0) return Fail(p, "end flag inside the block");
            const SActionInfo* info = Find(code);
            if (!info) return Fail(p, "unknown action code " + std::to_string(code));
            if (info->version > m_v)
                return Fail(p, std::string(info->name) + " needs SWF " + std::to_string(info->version));
            // Nested calls add to the same counter. The closing brace of a function is a line but
            // not a record.
            ++m_out.records;
            std::string line = indent + info->name;
            if (code < 0x80) {
                m_out.lines.push_back(line);
                ++p;
                continue;
            }
            size_t len = m_d[p + 1] | (m_d[p + 2] << 8);
            const uint8_t* b = m_d + p + 3;
            size_t next = p + 3 + len;
            // pos is the read position in the record body and stays at or below len, since each
            // step tests before it advances. That keeps len - pos from wrapping below zero.
            size_t pos = 0;
            // Reads a zero-terminated string and steps over its zero. The search stops at the end
            // of the record, so a string without a zero fails instead of running into the next
            // record.
            auto str = [&](std::string& s) {
                const void* z = std::memchr(b + pos, 0, len - pos);
                if (pos >= len || !z) return false;
                size_t n = size_t(static_cast<const uint8_t*>(z) - (b + pos));
                s.assign(reinterpret_cast<const char*>(b + pos), n);
                pos += n + 1;
                return true;
            };
            auto u16 = [&](size_t& v) {
                if (len - pos < 2) return false;
                v = b[pos] | (b[pos + 1] << 8);
                pos += 2;
                return true;
            };
            std::string s1, s2;
            size_t v = 0;
            switch (code) {
            // The frame number is printed as stored, counted from zero: gotoAndPlay(5) shows as
            // GotoFrame 4.
            case 0x81: if (!u16(v)) return Fail(p, "short GotoFrame"); line += " " + std::to_string(v); break;
            case 0x83:
                if (!str(s1) || !str(s2)) return Fail(p, "malformed GetURL");
                line += " " + Quote(s1) + " " + Quote(s2);
                break;
            case 0x8B: case 0x8C:
                if (!str(s1)) return Fail(p, "malformed string");
                line += " " + Quote(s1);
                break;
            case 0x87: case 0x9A: case 0x9F:
                if (len < 1) return Fail(p, "short record");
                pos = 1;
                line += " " + std::to_string(b[0]);
                // With bit 2 set in the flag byte, a 16-bit number follows. Without it, extra
                // bytes are caught by the length check at the end.
                if (code == 0x9F && (b[0] & 2)) { if (!u16(v)) return Fail(p, "short GotoFrame2"); line += " " + std::to_string(v); }
                break;
            case 0x96:
                if (len == 0) return Fail(p, "empty Push");
                // One Push may carry several values of different types; they go on one line in
                // push order.
                while (pos < len) {
                    uint8_t type = b[pos++];
                    // SWF 4 knows just types 0 and 1, string and float.
                    if (m_v < 5 && type > 1) return Fail(p, "Push value type " + std::to_string(type) + " needs SWF 5");
                    auto need = [&](size_t n) { return len - pos >= n; };
                    switch (type) {
                    case 0: if (!str(s1)) return Fail(p, "unterminated Push string"); line += " " + Quote(s1); break;
                    case 1: {
                        if (!need(4)) return Fail(p, "short Push float");
                        float f; std::memcpy(&f, b + pos, 4); pos += 4;
                        // The suffix tells the number types apart: 2f is a float, 1.5d a double
                        // and a bare 2 an integer.
                        line += " " + Number(f) + "f";
                        break;
                    }
                    case 2: line += " null"; break;
                    case 3: line += " undefined"; break;
                    case 4: if (!need(1)) return Fail(p, "short Push register"); line += " r:" + std::to_string(b[pos++]); break;
                    case 5: if (!need(1)) return Fail(p, "short Push boolean"); line += b[pos++] ? " true" : " false"; break;
                    case 6: {
                        if (!need(8)) return Fail(p, "short Push double");
                        // A double is stored with its high 32-bit word first, each word with its
                        // low byte first. Swapping the halves gives the order of a little-endian
                        // machine: 1.5, stored as 00 00 F8 3F 00 00 00 00, becomes 00 00 00 00 00
                        // 00 F8 3F.
                        uint8_t le[8] = {b[pos + 4], b[pos + 5], b[pos + 6], b[pos + 7], b[pos], b[pos + 1], b[pos + 2], b[pos + 3]};
                        double d; std::memcpy(&d, le, 8); pos += 8;
                        line += " " + Number(d) + "d";
                        break;
                    }
                    case 7: {
                        if (!need(4)) return Fail(p, "short Push integer");
                        int32_t i; std::memcpy(&i, b + pos, 4); pos += 4;
                        line += " " + std::to_string(i);
                        break;
                    }
                    // The index is skipped, so all constants print as a plain c.
                    case 8: if (!need(1)) return Fail(p, "short Push constant"); pos += 1; line += " c"; break;
                    case 9: if (!need(2)) return Fail(p, "short Push constant"); pos += 2; line += " c"; break;
                    default: return Fail(p, "unknown Push value type " + std::to_string(type));
                    }
                }
                break;
            case 0x99: case 0x9D: {
                if (len != 2) return Fail(p, "branch record of length " + std::to_string(len));
                // The offset is signed and counts from the end of the branch record. An If at byte
                // 8 has its end at 13, so an offset of 1 leads to byte 14.
                long target = long(next) + int16_t(b[0] | (b[1] << 8));
                branches.push_back({p, target});
                line += " @" + std::to_string(indexOf(size_t(target)));
                pos = 2;
                break;
            }
            case 0x9B: {
                size_t n = 0, codeSize = 0;
                if (!str(s1) || !u16(n)) return Fail(p, "malformed DefineFunction");
                line += " " + Quote(s1) + " (";
                for (size_t i = 0; i < n; ++i) {
                    if (!str(s2)) return Fail(p, "malformed DefineFunction parameters");
                    line += (i ? ", " : "") + s2;
                }
                if (!u16(codeSize)) return Fail(p, "malformed DefineFunction");
                // The head is written before the body is read, to keep the lines in code order.
                m_out.lines.push_back(line + ") {");
                // The first pass took the body size from the record's last two bytes. This read
                // gives the same size just when no bytes are left over, so the test must come
                // before the body is entered.
                if (pos != len) return Fail(p, "DefineFunction has extra bytes");
                if (!Block(next, next + codeSize, indent + "  ")) return false;
                m_out.lines.push_back(indent + "}");
                p = next + codeSize;
                // Skips the common end of the loop, which would add the line again and set p to
                // the start of the body.
                continue;
            }
            case 0x8F: {
                if (len < 7) return Fail(p, "short Try");
                uint8_t flags = b[0];
                // The sizes of the try, catch and finally parts, in bytes. The parts follow the
                // record as ordinary records of this block, so p simply moves on into them.
                size_t trySize = b[1] | (b[2] << 8), catchSize = b[3] | (b[4] << 8), finallySize = b[5] | (b[6] << 8);
                pos = 7;
                // Bit 4 of the flags says that the caught value goes to a register, given by one
                // byte, instead of to a named variable.
                if (flags & 4) { if (len < 8) return Fail(p, "short Try"); s1 = "r:" + std::to_string(b[pos++]); }
                else if (!str(s1)) return Fail(p, "malformed Try");
                else s1 = Quote(s1);
                line += " " + std::to_string(trySize) + " " + std::to_string(catchSize) + " " + std::to_string(finallySize);
                if (flags & 1) line += " catch " + s1;
                if (flags & 2) line += " finally";
                boundaries.push_back({p, next + trySize});
                boundaries.push_back({p, next + trySize + catchSize});
                boundaries.push_back({p, next + trySize + catchSize + finallySize});
                break;
            }
            default:
                // These bodies are not decoded; taking all bytes as read lets them pass the length
                // check.
                pos = len;
                break;
            }
            if (pos != len) return Fail(p, std::string(info->name) + " has a wrong length");
            m_out.lines.push_back(line);
            p = next;
        }
        // The range is tested on signed numbers first, so a negative target is not turned into a
        // huge offset. The block's end is a valid target although no record starts there.
        for (const SBranch& br : branches)
            if (br.target < long(begin) || br.target > long(end) || (size_t(br.target) != end && !starts.count(size_t(br.target))))
                return Fail(br.at, "branch lands at " + std::to_string(br.target) + ", not on a record start");
        for (const auto& bd : boundaries)
            if (bd.second > end || (bd.second != end && !starts.count(bd.second)))
                return Fail(bd.first, "Try part ends at " + std::to_string(bd.second) + ", not on a record start");
        return true;
    }

private:
    // Returns false so that a caller can report and leave in one statement. The offset counts from
    // the start of the whole data, inside function bodies too, because m_d does not move.
    bool Fail(size_t at, const std::string& msg)
    {
        m_out.error = "at byte " + std::to_string(at) + ": " + msg;
        return false;
    }

    const uint8_t* m_d;
    int m_v;
    SActionListing& m_out;
};

} // namespace

// An empty block is a fault, so a script that does nothing still needs a record; the compiler
// gives a Jump for ";". When ok is false, lines and records describe just the part before the
// fault.
SActionListing DisassembleActions(const uint8_t* data, size_t size, int swfVersion)
{
    SActionListing out;
    if (size == 0) {
        out.error = "empty block";
        return out;
    }
    out.ok = CReader(data, swfVersion, out).Block(0, size, "");
    return out;
}
