/*
 * Builds a byte buffer from bit fields, packed most significant bit first, and from whole-byte
 * numbers, written least significant byte first. Bits gather in pending_, with bitCount_ telling
 * how many wait, and flushBits moves the complete bytes to bytes_. The whole-byte writers call
 * align first, so a partly filled byte is padded with zero bits and the output keeps the order of
 * the calls. A value that does not fit its field throws FSException before it is written.
 */
#include "platform/swfkit/FSCoder.h"

#include "platform/swfkit/FSException.h"

#include <cstddef>
#include <string>

namespace transform {

namespace {

[[noreturn]] void refuse(const char* what, int64_t value, const char* field) {
    throw FSException(std::string(what) + " " + std::to_string(value) + " does not fit in " + field);
}

}  // namespace

int FSCoder::unsignedBits(uint32_t value) {
    return value == 0 ? 0 : 32 - __builtin_clz(value);
}

int FSCoder::signedBits(int64_t value) {
    if (value == 0)
        return 0;
    // Magnitude bits of the value (of ~value for negatives) plus the sign bit.
    const uint64_t magnitude = value < 0 ? static_cast<uint64_t>(~value) : static_cast<uint64_t>(value);
    // 5 needs 3 + 1 = 4 bits; -4 becomes 3 and needs 2 + 1 = 3. -1 becomes 0, for which the
    // builtin is undefined, so its single sign bit is given directly.
    return magnitude == 0 ? 1 : 64 - __builtin_clzll(magnitude) + 1;
}

// Gives the width of the widest value, for fields that share one bit count; an empty list gives 0.
int FSCoder::signedBits(std::initializer_list<int64_t> values) {
    int bits = 0;
    for (int64_t v : values) {
        const int b = signedBits(v);
        bits = b > bits ? b : bits;
    }
    return bits;
}

bool FSCoder::fitsSigned(int64_t value, int bits) {
    if (bits <= 0)
        return value == 0;
    if (bits >= 64)
        return true;
    // Four bits make the limit 8 and so the range -8 to 7.
    const int64_t limit = int64_t(1) << (bits - 1);
    return value >= -limit && value < limit;
}

void FSCoder::writeBits(uint32_t value, int bits) {
    if (bits < 0 || bits > 32 || (bits < 32 && (uint64_t(value) >> bits) != 0))
        refuse("Value", value, "its bit field");
    if (bits == 0)
        return;
    // A flush leaves at most 7 bits, so another 32 then fit.
    if (bitCount_ + bits > 64)
        flushBits();
    pending_ = (pending_ << bits) | value;
    bitCount_ += bits;
}

void FSCoder::flushBits() {
    if (bitCount_ < 8)
        return;
    uint8_t whole[8];
    int count = 0;
    while (bitCount_ >= 8) {
        bitCount_ -= 8;
        whole[count++] = static_cast<uint8_t>(pending_ >> bitCount_);
    }
    // Only the unfinished byte's bits stay: of 11 pending bits, 8 leave and 3 remain.
    pending_ &= (uint64_t(1) << bitCount_) - 1u;
    bytes_.insert(bytes_.end(), whole, whole + count);
}

void FSCoder::writeSignedBits(int64_t value, int bits) {
    if (bits > 32 || !fitsSigned(value, bits))
        refuse("Value", value, "its signed bit field");
    if (bits == 0)
        return;
    // A negative value must lose its upper sign bits, since writeBits refuses them: -3 in 4 bits
    // becomes 1101.
    const uint32_t mask = bits == 32 ? 0xFFFFFFFFu : ((1u << bits) - 1u);
    writeBits(static_cast<uint32_t>(value) & mask, bits);
}

void FSCoder::align() {
    flushBits();
    if (bitCount_ > 0) {
        // The waiting bits move to the top of the byte: 101 becomes 10100000.
        bytes_.push_back(static_cast<uint8_t>(pending_ << (8 - bitCount_)));
        pending_ = 0;
        bitCount_ = 0;
    }
}

void FSCoder::writeU8(int64_t value, const char* what) {
    if (value < 0 || value > 0xFF)
        refuse(what, value, "8 bits");
    align();
    bytes_.push_back(static_cast<uint8_t>(value));
}

void FSCoder::writeU16(int64_t value, const char* what) {
    if (value < 0 || value > 0xFFFF)
        refuse(what, value, "16 bits");
    align();
    const uint8_t field[2] = {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF)};
    bytes_.insert(bytes_.end(), field, field + 2);
}

void FSCoder::writeS16(int64_t value, const char* what) {
    if (value < -32768 || value > 32767)
        refuse(what, value, "16 bits");
    writeU16(value & 0xFFFF, what);
}

void FSCoder::writeU32(int64_t value, const char* what) {
    if (value < 0 || value > 0xFFFFFFFFll)
        refuse(what, value, "32 bits");
    align();
    const uint8_t field[4] = {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF),
                              static_cast<uint8_t>((value >> 16) & 0xFF), static_cast<uint8_t>((value >> 24) & 0xFF)};
    bytes_.insert(bytes_.end(), field, field + 4);
}

void FSCoder::writeS32(int64_t value, const char* what) {
    if (value < INT32_MIN || value > INT32_MAX)
        refuse(what, value, "32 bits");
    writeU32(value & 0xFFFFFFFFll, what);
}

void FSCoder::patchU16(size_t at, int64_t value, const char* what) {
    if (value < 0 || value > 0xFFFF)
        refuse(what, value, "16 bits");
    // Whole bytes may still be pending and must reach bytes_ before the position is tested.
    // Nothing is padded here; an unfinished byte is refused.
    flushBits();
    if (bitCount_ != 0 || at + 2 > bytes_.size())
        throw FSException(std::string(what) + " is outside the bytes written");
    bytes_[at] = static_cast<uint8_t>(value & 0xFF);
    bytes_[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void FSCoder::insertU32(size_t at, int64_t value, const char* what) {
    if (value < 0 || value > 0xFFFFFFFFll)
        refuse(what, value, "32 bits");
    flushBits();
    if (bitCount_ != 0 || at > bytes_.size())
        throw FSException(std::string(what) + " is outside the bytes written");
    const uint8_t field[4] = {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF),
                              static_cast<uint8_t>((value >> 16) & 0xFF), static_cast<uint8_t>((value >> 24) & 0xFF)};
    // Later bytes move up by four, so positions noted at or after this one no longer hold.
    bytes_.insert(bytes_.begin() + static_cast<std::ptrdiff_t>(at), field, field + 4);
}

void FSCoder::writeBytes(const uint8_t* data, size_t size) {
    align();
    if (size > 0)
        bytes_.insert(bytes_.end(), data, data + size);
}

void FSCoder::writeString(const std::string& text, const char* what) {
    if (text.find('\0') != std::string::npos)
        throw FSException(std::string(what) + " holds a zero character");
    writeBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    // writeBytes has aligned even for an empty text, so the closing zero can go straight to the
    // buffer.
    bytes_.push_back(0);
}

const std::vector<uint8_t>& FSCoder::bytes() {
    // Bits written after this call start a new byte, as the unfinished one is padded here.
    align();
    return bytes_;
}

std::vector<uint8_t> FSCoder::take() {
    align();
    std::vector<uint8_t> out;
    out.swap(bytes_);
    return out;
}

}  // namespace transform
