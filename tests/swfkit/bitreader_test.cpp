// The big-endian, most-significant-bit-first reader.
#include "platform/swfkit/FSBitReader.h"
#include "platform/swfkit/FSException.h"

#include <gtest/gtest.h>

using transform::FSBitReader;
using transform::FSException;

namespace {

// Reads known byte arrays through FSBitReader and checks both the values and the position left
// behind. The cursor counts bits, so fields of different widths follow one another without padding
// until alignToByte is called. Here A5 is 1010 0101, so fields of 1, 3 and 4 bits give 1, 2 and 5.
TEST(SwfBitReader, ReadsFieldsMostSignificantBitFirst) {
    const std::vector<uint8_t> bytes = {0xA5, 0x0F, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    FSBitReader in(bytes);
    EXPECT_EQ(in.readBits(1), 1u);
    EXPECT_EQ(in.readBits(3), 2u);
    EXPECT_EQ(in.readBits(4), 5u);
    EXPECT_EQ(in.readBits(12), 0x0F1u);  // across a byte boundary
    EXPECT_EQ(in.bitPosition(), 20u);
    EXPECT_EQ(in.readSignedBits(4), 2);
    EXPECT_EQ(in.readU16(), 0x3456);  // big-endian
    EXPECT_EQ(in.readU24(), 0x789ABCu);
    EXPECT_TRUE(in.atEnd());

    FSBitReader whole(bytes);
    EXPECT_EQ(whole.readU32(), 0xA50F1234u);
    EXPECT_EQ(whole.readBits(0), 0u);
    EXPECT_EQ(whole.readSignedBits(32), int32_t(0x56789ABC));
}

TEST(SwfBitReader, SignedFields) {
    // The first bit of a field carries its sign: 0x80 read as two bits is 10, hence -2, while 0x40
    // is 01, hence 1.
    const struct {
        uint8_t byte;
        int bits;
        int32_t value;
    } cases[] = {{0x80, 1, -1}, {0x40, 2, 1}, {0xC0, 2, -1}, {0x80, 2, -2}, {0xF0, 4, -1}, {0x70, 4, 7}, {0xFF, 8, -1}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = {c.byte};
        FSBitReader in(bytes);
        EXPECT_EQ(in.readSignedBits(c.bits), c.value) << int(c.byte) << " " << c.bits;
    }
}

TEST(SwfBitReader, DoublesAndBytes) {
    const std::vector<uint8_t> bytes = {0x3F, 0xF8, 0, 0, 0, 0, 0, 0, 0xC0, 0x3D, 0xF5, 0xC2, 0x8F, 0x5C, 0x28, 0xF6, 0xAB, 0xCD};
    FSBitReader in(bytes);
    EXPECT_EQ(in.readDouble(), 1.5);
    EXPECT_DOUBLE_EQ(in.readDouble(), -29.96);
    // Leaves the cursor at bit 132, so the next byte joins the low half of AB to the high half of
    // CD. Aligning then moves from bit 140 to 144, the end.
    in.readBits(4);
    EXPECT_EQ(in.readBytes(1), std::vector<uint8_t>{0xBC});  // unaligned
    in.alignToByte();
    EXPECT_TRUE(in.atEnd());
    in.setBytePosition(16);
    EXPECT_EQ(in.readBytes(2), (std::vector<uint8_t>{0xAB, 0xCD}));
}

TEST(SwfBitReader, NeverReadsPastTheEnd) {
    const std::vector<uint8_t> bytes = {1, 2, 3};
    FSBitReader in(bytes);
    in.readBits(20);
    EXPECT_TRUE(in.canRead(4));
    EXPECT_FALSE(in.canRead(5));
    EXPECT_THROW(in.readBits(5), FSException);
    EXPECT_EQ(in.bitPosition(), 20u);  // a refused read moves nothing
    EXPECT_THROW(in.readU16(), FSException);
    EXPECT_THROW(in.readBytes(1), FSException);
    EXPECT_THROW(in.skipBits(5), FSException);
    // Times 8, this count wraps in size_t to a step of 8 bits backwards, so a bounds check on the
    // wrapped sum would let it through.
    EXPECT_THROW(in.skipBytes(size_t(-1)), FSException);
    EXPECT_THROW(in.setBytePosition(4), FSException);
    EXPECT_THROW(in.setBytePosition(size_t(-1) / 2), FSException);
    EXPECT_THROW(in.readBits(33), FSException);
    // The position just past the last bit is valid, though nothing can be read there.
    in.setBitPosition(24);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.bytesLeft(), 0u);

    FSBitReader empty(nullptr, 0);
    EXPECT_TRUE(empty.atEnd());
    EXPECT_THROW(empty.readByte(), FSException);
    EXPECT_EQ(empty.readBits(0), 0u);
}

}  // namespace
