// Big-endian, most-significant-bit-first reader over untrusted bytes (MP3
// frame headers, FLV tags, AMF0 values). Every read is checked against the
// bytes there are: reading past the end throws FSException, never reads on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace transform {

class FSBitReader {
public:
    FSBitReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit FSBitReader(const std::vector<uint8_t>& data) : FSBitReader(data.data(), data.size()) {}

    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

    size_t bitPosition() const { return bit_; }
    void setBitPosition(size_t bit);  // at most the end
    size_t bytePosition() const { return bit_ / 8; }
    void setBytePosition(size_t byte);
    size_t bitsLeft() const { return size_ * 8 - bit_; }
    size_t bytesLeft() const { return bitsLeft() / 8; }
    bool atEnd() const { return bit_ >= size_ * 8; }
    bool canRead(size_t bits) const { return bits <= bitsLeft(); }

    uint32_t readBits(int count);  // 0 to 32 bits, unsigned
    int32_t readSignedBits(int count);
    uint8_t readByte() { return static_cast<uint8_t>(readBits(8)); }
    uint16_t readU16() { return static_cast<uint16_t>(readBits(16)); }
    uint32_t readU24() { return readBits(24); }
    uint32_t readU32() { return readBits(32); }
    double readDouble();  // IEEE 754 binary64, big-endian
    std::vector<uint8_t> readBytes(size_t count);

    void skipBits(size_t count);
    void skipBytes(size_t count);
    void alignToByte();

private:
    void need(size_t bits) const;

    const uint8_t* data_;
    size_t size_;
    size_t bit_ = 0;
};

}  // namespace transform
