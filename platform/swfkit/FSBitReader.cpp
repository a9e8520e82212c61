/*
 * Reads bits, numbers and byte runs from one position counted in bits. A count or target is
 * compared with what is left before the position moves, so it never passes the end and bitsLeft
 * cannot wrap below zero.
 */
#include "platform/swfkit/FSBitReader.h"

#include "platform/swfkit/FSException.h"

#include <cstring>

namespace transform {

void FSBitReader::need(size_t bits) const {
    if (!canRead(bits))
        throw FSException("Unexpected end of data");
}

void FSBitReader::setBitPosition(size_t bit) {
    if (bit > size_ * 8)
        throw FSException("Unexpected end of data");
    bit_ = bit;
}

void FSBitReader::setBytePosition(size_t byte) {
    if (byte > size_)
        throw FSException("Unexpected end of data");
    bit_ = byte * 8;
}

void FSBitReader::skipBytes(size_t count) {
    if (count > bytesLeft())
        throw FSException("Unexpected end of data");
    bit_ += count * 8;
}

uint32_t FSBitReader::readBits(int count) {
    if (count < 0 || count > 32)
        throw FSException("Bit field wider than 32 bits");
    need(size_t(count));
    uint32_t value = 0;
    while (count > 0) {
        const int used = int(bit_ % 8);
        const int room = 8 - used;
        // A step takes at most the rest of one byte. Twelve bits from position 4 of AB CD take B,
        // then CD, and give 0xBCD.
        const int take = count < room ? count : room;
        const uint32_t byte = data_[bit_ / 8];
        const uint32_t chunk = (byte >> (room - take)) & ((1u << take) - 1u);
        value = take == 32 ? chunk : (value << take) | chunk;
        bit_ += size_t(take);
        count -= take;
    }
    return value;
}

int32_t FSBitReader::readSignedBits(int count) {
    const uint32_t value = readBits(count);
    if (count == 0 || count == 32)
        return static_cast<int32_t>(value);
    // Flipping the sign bit and then subtracting it extends the sign: five bits 11111 are 31,
    // become 15, and 15 - 16 is -1.
    const uint32_t sign = 1u << (count - 1);
    return static_cast<int32_t>((value ^ sign) - sign);
}

double FSBitReader::readDouble() {
    const uint64_t high = readU32();
    const uint64_t bits = (high << 32) | readU32();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::vector<uint8_t> FSBitReader::readBytes(size_t count) {
    // Checked before the reserve, so that an oversized count allocates nothing.
    if (count > bytesLeft())
        throw FSException("Unexpected end of data");
    std::vector<uint8_t> out;
    out.reserve(count);
    if (bit_ % 8 == 0) {
        out.assign(data_ + bit_ / 8, data_ + bit_ / 8 + count);
        bit_ += count * 8;
    } else {
        for (size_t i = 0; i < count; ++i)
            out.push_back(readByte());
    }
    return out;
}

void FSBitReader::skipBits(size_t count) {
    need(count);
    bit_ += count;
}

void FSBitReader::alignToByte() {
    // The data is whole bytes, so rounding up cannot pass the end.
    if (bit_ % 8 != 0)
        bit_ += 8 - bit_ % 8;
}

}  // namespace transform
