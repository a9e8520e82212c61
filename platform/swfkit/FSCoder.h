// Bit and byte writer for SWF records: bit fields most significant bit first,
// whole numbers little-endian, as the SWF file format lays them out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace transform {

class FSCoder {
public:
    // Smallest field width that holds the value (0 for 0).
    static int unsignedBits(uint32_t value);
    // Smallest signed field width that holds the value, sign bit included (0 for 0).
    static int signedBits(int64_t value);
    // Widest of the signed widths of the values.
    static int signedBits(std::initializer_list<int64_t> values);
    static bool fitsSigned(int64_t value, int bits);

    void writeBits(uint32_t value, int bits);            // refuses a value wider than the field
    void writeSignedBits(int64_t value, int bits);       // refuses a value outside the field
    void writeBool(bool flag) { writeBits(flag ? 1u : 0u, 1); }
    void align();                                        // pads the current byte with zero bits

    // Whole fields; each first aligns to a byte. `what` names the field in errors.
    void writeU8(int64_t value, const char* what);
    void writeU16(int64_t value, const char* what);
    void writeS16(int64_t value, const char* what);
    void writeU32(int64_t value, const char* what);
    void writeS32(int64_t value, const char* what);
    void writeBytes(const uint8_t* data, size_t size);
    void writeBytes(const std::vector<uint8_t>& data) { writeBytes(data.data(), data.size()); }
    // Zero-terminated string; a zero byte inside the text is refused.
    void writeString(const std::string& text, const char* what);

    // Byte-aligned edits of what is already written, for headers whose
    // values are known only after their body: overwrite two bytes at `at`, or
    // insert four there. Checked like writeU16 and writeU32.
    void patchU16(size_t at, int64_t value, const char* what);
    void insertU32(size_t at, int64_t value, const char* what);

    // Forgets what was written, keeping the room it took.
    void clear() {
        bytes_.clear();
        pending_ = 0;
        bitCount_ = 0;
    }
    size_t capacity() const { return bytes_.capacity(); }
    void reserve(size_t bytes) { bytes_.reserve(bytes); }
    // Aligned size so far.
    size_t size() const { return bytes_.size() + size_t(bitCount_ + 7) / 8; }
    // Aligns and hands out the bytes written.
    const std::vector<uint8_t>& bytes();
    std::vector<uint8_t> take();

private:
    // Moves the whole bytes of the pending bits to bytes_.
    void flushBits();

    std::vector<uint8_t> bytes_;
    // Bits written but not yet in bytes_, the last one lowest; up to 64 are
    // kept, so that most fields cost no byte of their own.
    uint64_t pending_ = 0;
    int bitCount_ = 0;  // bits in pending_
};

}  // namespace transform
