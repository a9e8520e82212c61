// Value records and placements, written by the kit and read back field by field.
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace transform;

namespace {

// Runs one record through both halves of the kit: the write callback fills an FSCoder, and the
// read callback decodes the bytes it took. The check that nothing remains catches a record longer
// than its reader expects, which comparing fields alone would miss.
template <typename Write, typename Read>
auto recordRoundTrip(Write write, Read read) {
    FSCoder out;
    write(out);
    const std::vector<uint8_t> bytes = out.take();
    swfread::Bits in(bytes);
    auto value = read(in);
    EXPECT_EQ(in.remaining(), 0u);
    return value;
}

TEST(SwfRecords, BitCounts) {
    // An unsignedBits of -1 marks a negative value, for which the unsigned check is skipped. The
    // signed width includes the sign bit, so 1 needs two bits (01) while -1 needs one, and -256
    // fits the same nine bits as 255. Zero needs no bits at all.
    const struct {
        int64_t value;
        int unsignedBits, signedBits;
    } cases[] = {
        {0, 0, 0}, {1, 1, 2}, {-1, -1, 1}, {2, 2, 3}, {-2, -1, 2}, {255, 8, 9}, {-256, -1, 9},
        {65535, 16, 17}, {-65536, -1, 17}, {65536, 17, 18}, {0x7FFFFFFF, 31, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        if (c.unsignedBits >= 0) {
            EXPECT_EQ(FSCoder::unsignedBits(uint32_t(c.value)), c.unsignedBits);
        }
        EXPECT_EQ(FSCoder::signedBits(c.value), c.signedBits);
        EXPECT_TRUE(FSCoder::fitsSigned(c.value, c.signedBits));
        // Together with the line above this proves the width is the smallest that holds the value.
        // The guard on signedBits keeps zero, whose width is 0, from asking about a width of -1.
        EXPECT_FALSE(c.signedBits > 0 && FSCoder::fitsSigned(c.value, c.signedBits - 1));
    }
    FSCoder out;
    // Each value is the first one past its field: 4 needs three bits, two signed bits hold -2 to
    // 1, and the 16-bit fields end at 65535 and -32768.
    EXPECT_THROW(out.writeBits(4, 2), FSException);
    EXPECT_THROW(out.writeSignedBits(2, 2), FSException);
    EXPECT_THROW(out.writeU16(65536, "Depth"), FSException);
    EXPECT_THROW(out.writeS16(-32769, "Offset"), FSException);
    // The explicit length keeps the zero byte inside the std::string. SWF strings end at their
    // first zero, so a reader would see only "a" and take "b" for the next field.
    EXPECT_THROW(out.writeString(std::string("a\0b", 3), "Name"), FSException);
}

// Every field width at every bit position of the byte, beside a list of the
// same bits written one at a time; then a byte field, which aligns.
TEST(SwfRecords, BitFieldsAtEveryOffsetAndWidth) {
    // All ones shows lost or spilled bits, the mixed pattern shows a wrong bit order, and a lone 1
    // shows a field that is off by one position.
    const uint32_t patterns[] = {0xFFFFFFFFu, 0xA5C3961Eu, 1u};
    for (int offset = 0; offset < 8; ++offset) {
        for (int width = 0; width <= 32; ++width) {
            for (const uint32_t pattern : patterns) {
                // Shifting a 32-bit value by 32 is undefined in C++, so the full width takes the
                // pattern unmasked. Width 5 gives the mask 31, and width 0 gives the mask 0.
                const uint32_t value = width == 32 ? pattern : pattern & ((1u << width) - 1u);
                SCOPED_TRACE(testing::Message() << "offset " << offset << " width " << width << " value " << value);
                // The leading bits are ones, matching the (1 << offset) - 1 written below. If the
                // field under test cleared bits already in the byte, the comparison would show it.
                std::vector<bool> bits(size_t(offset), true);
                for (int b = width - 1; b >= 0; --b)
                    bits.push_back(((value >> b) & 1u) != 0);
                // These are the bits of the 5 that is written in three bits after the field. They
                // show that the coder's position is still right once the field has ended.
                bits.insert(bits.end(), {true, false, true});
                while (bits.size() % 8 != 0)
                    bits.push_back(false);
                std::vector<uint8_t> expected(bits.size() / 8, 0);
                // Bits fill a byte from its top: bit 10 of the list lands in byte 1 under the mask
                // 0x80 >> 2, which is 0x20.
                for (size_t i = 0; i < bits.size(); ++i)
                    if (bits[i])
                        expected[i / 8] = uint8_t(expected[i / 8] | (0x80u >> (i % 8)));
                expected.push_back(0x7E);

                FSCoder out;
                if (offset > 0)
                    out.writeBits((1u << offset) - 1u, offset);
                out.writeBits(value, width);
                out.writeBits(5, 3);
                // A partly filled byte already counts in size(), so the total equals the padded
                // list. The 1 taken off is the marker, which is in the expected bytes but not yet
                // written.
                EXPECT_EQ(out.size(), expected.size() - 1);
                out.writeU8(0x7E, "Marker");
                EXPECT_EQ(out.take(), expected);
            }
        }
    }
}

TEST(SwfRecords, RectangleRoundTrip) {
    // 2^30 - 1 is the largest value of a signed 31-bit field, and -big - 1 is the smallest. 31 is
    // also the largest width that the five-bit width field of a rectangle can state.
    const int big = (1 << 30) - 1;
    const FSBounds cases[] = {
        {0, 0, 0, 0}, {0, 0, 12800, 9600}, {-1, -1, 0, 0}, {-big - 1, -big - 1, big, big},
        {-100, 50, -20, 70000},
    };
    for (const FSBounds& b : cases) {
        const swfread::Rect r = recordRoundTrip([&](FSCoder& o) { b.encode(o); }, swfread::readRect);
        EXPECT_EQ(r.xmin, b.minX);
        EXPECT_EQ(r.ymin, b.minY);
        EXPECT_EQ(r.xmax, b.maxX);
        EXPECT_EQ(r.ymax, b.maxY);
        // One width serves all four sides, so the widest value sets it. In the last case 70000
        // needs 17 bits and a sign, so -100, 50 and -20 are stored in 18 bits as well.
        EXPECT_EQ(r.nbits, std::max({FSCoder::signedBits(b.minX), FSCoder::signedBits(b.minY),
                                      FSCoder::signedBits(b.maxX), FSCoder::signedBits(b.maxY)}));
    }
    FSCoder out;
    // Both 2^30 and INT32_MIN need 32 signed bits, one more than the record can state, so encoding
    // has to throw rather than cut the value.
    EXPECT_THROW(FSBounds(0, 0, 1 << 30, 0).encode(out), FSException);
    EXPECT_THROW(FSBounds(INT32_MIN, 0, 0, 0).encode(out), FSException);
}

TEST(SwfRecords, MatrixRoundTrip) {
    // Scale and rotation are expected in 16.16 fixed point, so 0.5 is 32768 and -2 is -131072. A
    // matrix without a scale part reads back as 65536, which is 1. Translations are whole units
    // rounded to the nearest, so 100.6 becomes 101 and -100.6 becomes -101.
    const struct {
        FSCoordTransform matrix;
        bool hasScale, hasRotate;
        int32_t sx, sy, r0, r1, tx, ty;
    } cases[] = {
        {FSCoordTransform(), false, false, 65536, 65536, 0, 0, 0, 0},
        {FSCoordTransform(1000, -20), false, false, 65536, 65536, 0, 0, 1000, -20},
        {FSCoordTransform::scale(0.5, -2), true, false, 32768, -131072, 0, 0, 0, 0},
        {FSCoordTransform::rotate(90), true, true, 0, 0, 65536, -65536, 0, 0},
        {FSCoordTransform::scale(16383.5, -16384), true, false, 1073709056, -1073741824, 0, 0, 0, 0},
        {FSCoordTransform::translate(1073741823, -1073741824), false, false, 65536, 65536, 0, 0,
         1073741824, -1073741824},  // float rounding of the largest translation
        {FSCoordTransform::translate(100.6, -100.6), false, false, 65536, 65536, 0, 0, 101, -101},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto& c = cases[i];
        // The index is the row's position in the table, so a row inserted above it must change
        // this number too. The expected fields of that row are never compared.
        if (i == 5) {
            // 2^30 does not fit a 31-bit field; the encoder refuses it rather
            // than writing it wrong.
            FSCoder out;
            EXPECT_THROW(c.matrix.encode(out), FSException);
            continue;
        }
        const swfread::Matrix m =
            recordRoundTrip([&](FSCoder& o) { c.matrix.encode(o); }, swfread::readMatrix);
        EXPECT_EQ(m.hasScale, c.hasScale);
        EXPECT_EQ(m.hasRotate, c.hasRotate);
        EXPECT_EQ(m.scaleX, c.sx);
        EXPECT_EQ(m.scaleY, c.sy);
        EXPECT_EQ(m.skew0, c.r0);
        EXPECT_EQ(m.skew1, c.r1);
        EXPECT_EQ(m.tx, c.tx);
        EXPECT_EQ(m.ty, c.ty);
        // Both translations share the wider of their two widths: for 1000 and -20 that is 11 bits,
        // although -20 alone would fit in six.
        EXPECT_EQ(m.translateBits, std::max(FSCoder::signedBits(c.tx), FSCoder::signedBits(c.ty)));
    }
    // The identity is one byte: no scale, no rotation, zero translation bits.
    FSCoder out;
    FSCoordTransform().encode(out);
    EXPECT_EQ(swftest::hex(out.take()), "00");
    // 16384 in 16.16 is 2^30, one past a signed 31-bit field, while -16384 in the table above
    // still fits. -16384.01 lies just below that lower end, and infinity has no fixed-point value.
    for (double v : {16384.0, -16384.01, double(std::numeric_limits<float>::infinity())}) {
        FSCoder o;
        EXPECT_THROW(FSCoordTransform::scale(v, 1).encode(o), FSException);
    }
}

TEST(SwfRecords, MatrixComposition) {
    // Translation x rotation x scale, the order gradient matrices are built in.
    const FSCoordTransform m =
        FSCoordTransform::translate(1000, 0) * FSCoordTransform::rotate(90) * FSCoordTransform::scale(2, 3);
    // The rightmost factor acts first, so the scale is applied before the turn: 2 ends up in
    // rotateSkew0 and -3 in rotateSkew1. With scale and rotation swapped they would be 3 and -2.
    // The tolerance is there because the cosine of 90 degrees does not come out as an exact zero.
    EXPECT_NEAR(m.scaleX(), 0, 1e-6);
    EXPECT_NEAR(m.rotateSkew1(), -3, 1e-6);
    EXPECT_NEAR(m.rotateSkew0(), 2, 1e-6);
    // The translation is the leftmost factor, so neither the rotation nor the scale changes it.
    EXPECT_NEAR(m.translateX(), 1000, 1e-6);
    float raw[3][3];
    m.getMatrix(raw);
    EXPECT_EQ(FSCoordTransform(raw), m);
}

TEST(SwfRecords, ColorTransformRoundTrip) {
    // Multipliers are expected in 8.8 fixed point, so 1 is 256, 0.5 is 128, and 200/255 is 200.8,
    // rounded to 201. One width covers multipliers and added terms alike: 256 needs ten signed
    // bits, 255 needs nine, and -16384 needs fifteen.
    const struct {
        FSColorTransform cx;
        bool hasMul, hasAdd;
        int nbits;
        int mul[4], add[4];
    } cases[] = {
        {FSColorTransform(), false, false, 0, {256, 256, 256, 256}, {0, 0, 0, 0}},
        {FSColorTransform(1, 1, 1, 0.5f), true, false, 10, {256, 256, 256, 128}, {0, 0, 0, 0}},
        {FSColorTransform(1, 1, 1, 0), true, false, 10, {256, 256, 256, 0}, {0, 0, 0, 0}},
        {FSColorTransform(1, 1, 1, 200 / 255.0f), true, false, 10, {256, 256, 256, 201}, {0, 0, 0, 0}},
        {FSColorTransform(1, 1, 1, 1, -255, 255, 0, 1), false, true, 9, {256, 256, 256, 256}, {-255, 255, 0, 1}},
        {FSColorTransform(-63.9f, 63.9f, 0, 1, -16384, 16383, 0, 0), true, true, 15,
         {-16358, 16358, 0, 256}, {-16384, 16383, 0, 0}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto& c = cases[i];
        const swfread::Cxform r =
            recordRoundTrip([&](FSCoder& o) { c.cx.encodeWithAlpha(o); }, swfread::readCxformWithAlpha);
        EXPECT_EQ(r.hasMul, c.hasMul);
        EXPECT_EQ(r.hasAdd, c.hasAdd);
        EXPECT_EQ(r.nbits, c.nbits);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(r.mul[k], c.mul[k]);
            EXPECT_EQ(r.add[k], c.add[k]);
        }
        // A transform is the identity exactly when neither part had to be written, which ties
        // isIdentity() to the encoder's choice of flags.
        EXPECT_EQ(c.cx.isIdentity(), !c.hasMul && !c.hasAdd);
    }
    // A multiplier of 64 is 16384 in 8.8, and the added term is 16384 as well. Both need 16 signed
    // bits, while the four-bit width field ends at 15. NaN compares false with every bound, so it
    // needs a check that does not let it slip through.
    for (const FSColorTransform& bad :
         {FSColorTransform(64, 1, 1, 1), FSColorTransform(1, 1, 1, 1, 16384),
          FSColorTransform(std::numeric_limits<float>::quiet_NaN(), 1, 1, 1)}) {
        FSCoder o;
        EXPECT_THROW(bad.encodeWithAlpha(o), FSException);
    }
}

// Holds a one-byte action list without an end marker. The encoder adds the closing zero, which is
// why the cases below read back two bytes for each script.
std::vector<uint8_t> script(uint8_t code) { return {code}; }

TEST(SwfPlacement, FieldsAsSet) {
    struct Case {
        const char* name;
        bool three;
        int version;
        // Takes the base type so that one table serves both kinds of placement. A row may cast to
        // FSPlaceObject3 only if its flag `three` is true, because the loop below creates the
        // object by that flag.
        std::function<void(FSPlaceObject2&)> setup;
        std::function<void(const swfread::Place&)> check;
    };
    const Case cases[] = {
        {"new with everything of PlaceObject2", false, 7,
         [](FSPlaceObject2& p) {
             p.setTransform(FSCoordTransform(20, 40));
             p.setColorTransform(FSColorTransform());
             p.setRatio(1);
         },
         [](const swfread::Place& p) {
             EXPECT_TRUE(p.hasCharacter && !p.move && p.hasMatrix && p.hasCxform && p.hasRatio);
             EXPECT_FALSE(p.hasName || p.hasClipDepth || p.hasEvents);
             EXPECT_EQ(p.id, 5);
             EXPECT_EQ(p.matrix.tx, 20);
             EXPECT_EQ(p.matrix.ty, 40);
             // The identity colour transform is present because it was set, yet it carries neither
             // multipliers nor added terms.
             EXPECT_FALSE(p.cxform.hasMul || p.cxform.hasAdd);
             EXPECT_EQ(p.ratio, 1);
         }},
        {"name and clip depth", false, 7,
         [](FSPlaceObject2& p) {
             p.setName("txtfield");
             p.setClipDepth(9);
         },
         [](const swfread::Place& p) {
             EXPECT_TRUE(p.hasName && p.hasClipDepth);
             EXPECT_EQ(p.name, "txtfield");
             EXPECT_EQ(p.clipDepth, 9);
         }},
        {"clip events at SWF 5 use 16-bit flags", false, 5,
         [](FSPlaceObject2& p) {
             p.add(std::make_shared<FSClipEvent>(FSClipEvent::Press, script(0x07)));
             p.add(std::make_shared<FSClipEvent>(FSClipEvent::RollOver | FSClipEvent::RollOut, script(0x06)));
         },
         [](const swfread::Place& p) {
             // ASSERT returns from this lambda only, which is enough to keep the lines below from
             // indexing a missing event.
             ASSERT_EQ(p.events.size(), 2u);
             // The placement also stores the union of its events' flags: 0x400 for the press and
             // 0x6000 for the two roll events make 0x6400.
             EXPECT_EQ(p.allFlags, 0x6400u);
             EXPECT_EQ(p.events[0].flags, 0x400u);
             EXPECT_EQ(p.events[0].size, 2u);
             EXPECT_EQ(p.events[0].actions, (std::vector<uint8_t>{0x07, 0x00}));
             EXPECT_EQ(p.events[1].flags, 0x6000u);
         }},
        {"clip events at SWF 6 use 32-bit flags and key codes", false, 6,
         [](FSPlaceObject2& p) {
             p.add(std::make_shared<FSClipEvent>(FSClipEvent::KeyPress, 'a', script(0x07)));
             p.add(std::make_shared<FSClipEvent>(FSClipEvent::Press, script(0x06)));
         },
         [](const swfread::Place& p) {
             ASSERT_EQ(p.events.size(), 2u);
             EXPECT_EQ(p.allFlags, 0x20400u);
             EXPECT_EQ(p.events[0].keyCode, 'a');
             EXPECT_EQ(p.events[0].size, 3u);  // key code, action, end flag
             EXPECT_EQ(p.events[0].actions, (std::vector<uint8_t>{0x07, 0x00}));
             // The second event has no key press flag, so no key code is written for it and the
             // reader reports -1.
             EXPECT_EQ(p.events[1].keyCode, -1);
         }},
        {"PlaceObject3 new with one blur", true, 8,
         [](FSPlaceObject2& p) {
             static_cast<FSPlaceObject3&>(p).add(std::make_shared<FSBlurFilter>(4.5, 0, 2));
         },
         [](const swfread::Place& p) {
             EXPECT_FALSE(p.hasMatrix || p.hasCxform || p.hasRatio);
             EXPECT_EQ(p.flags2, 1);
             ASSERT_EQ(p.filters.size(), 1u);
             EXPECT_EQ(p.filters[0].x, 4 * 65536 + 32768);
             EXPECT_EQ(p.filters[0].y, 0);
             EXPECT_EQ(p.filters[0].passes, 2);
         }},
        {"PlaceObject3 without filters has no filter list", true, 8,
         [](FSPlaceObject2& p) { p.setRatio(0); },
         [](const swfread::Place& p) {
             EXPECT_EQ(p.flags2, 0);
             // Setting a ratio of 0 still writes the field, so presence is tracked apart from the
             // value.
             EXPECT_TRUE(p.hasRatio);
             EXPECT_EQ(p.ratio, 0);
         }},
        {"PlaceObject3 clip events and name", true, 9,
         [](FSPlaceObject2& p) {
             p.setName("movie3");
             p.add(std::make_shared<FSClipEvent>(FSClipEvent::RollOut, script(0x07)));
         },
         [](const swfread::Place& p) {
             EXPECT_EQ(p.name, "movie3");
             ASSERT_EQ(p.events.size(), 1u);
             EXPECT_EQ(p.allFlags, 0x4000u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<FSPlaceObject2> place;
        if (c.three)
            place = std::make_unique<FSPlaceObject3>(5, 3);
        else
            place = std::make_unique<FSPlaceObject2>(5, 3);
        c.setup(*place);
        const swfread::Tag tag = swftest::roundTrip(*place, c.version);
        EXPECT_EQ(tag.code, c.three ? 70 : 26);
        // The reader needs the same version as the writer, because event flags are 16 bits wide at
        // version 5 and 32 bits from version 6. The wrong width would shift everything after them.
        const swfread::Place read = swfread::readPlace(tag, c.version);
        EXPECT_EQ(read.depth, 3);
        c.check(read);
    }
}

TEST(SwfPlacement, ModifyWritesNoCharacterButIdentityWhenAsked) {
    // Ending a fade at full opacity needs the identity written on a Modify.
    FSPlaceObject3 place(FSPlaceObject2::Modify, 5, 2);
    place.setTransform(FSCoordTransform());
    place.setColorTransform(FSColorTransform());
    const swfread::Place read = swfread::readPlace(swftest::roundTrip(place, 8), 8);
    EXPECT_TRUE(read.move);
    // The character id 5 given to the constructor is dropped, since a Modify acts on whatever
    // already stands at that depth.
    EXPECT_FALSE(read.hasCharacter);
    EXPECT_TRUE(read.hasMatrix);
    EXPECT_TRUE(read.hasCxform);
    EXPECT_FALSE(read.cxform.hasMul);
    EXPECT_EQ(read.depth, 2);

    // The constructor with a depth alone makes a Modify, and with nothing set it writes none of
    // the optional fields.
    const swfread::Place bare = swfread::readPlace(swftest::roundTrip(FSPlaceObject2(4), 7), 7);
    EXPECT_TRUE(bare.move && !bare.hasCharacter && !bare.hasMatrix && !bare.hasCxform);
    EXPECT_EQ(bare.depth, 4);
}

TEST(SwfPlacement, RefusesWhatTheFieldsCannotHold) {
    struct Case {
        const char* name;
        int version;
        std::function<void(FSPlaceObject3&)> setup;
    };
    const Case cases[] = {
        {"key press before SWF 6", 5,
         [](FSPlaceObject3& p) { p.add(std::make_shared<FSClipEvent>(FSClipEvent::KeyPress, 'a', script(7))); }},
        {"event without flags", 6,
         [](FSPlaceObject3& p) { p.add(std::make_shared<FSClipEvent>(0, script(7))); }},
        {"blur passes beyond 5 bits", 8,
         [](FSPlaceObject3& p) { p.add(std::make_shared<FSBlurFilter>(1, 1, 32)); }},
        {"negative blur", 8, [](FSPlaceObject3& p) { p.add(std::make_shared<FSBlurFilter>(-1, 1, 1)); }},
        {"ratio beyond 16 bits", 8, [](FSPlaceObject3& p) { p.setRatio(65536); }},
        {"depth beyond 16 bits", 8, [](FSPlaceObject3& p) { p = FSPlaceObject3(1, 70000); }},
        {"name with a zero byte", 8, [](FSPlaceObject3& p) { p.setName(std::string("a\0", 2)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FSPlaceObject3 place(1, 1);
        c.setup(place);
        // Only the encoding is expected to throw. The setters run outside this check, so they must
        // accept the bad value; an exception from them would end the test.
        EXPECT_THROW(encodeTag(place, c.version), FSException);
    }
}

TEST(SwfPlacement, RemoveObject) {
    const swfread::Tag tag = swftest::roundTrip(FSRemoveObject(12, 34));
    EXPECT_EQ(tag.code, 5);
    // Both numbers are 16-bit little-endian: 12 is 0c 00 and 34 is 22 00.
    EXPECT_EQ(swftest::hex(tag.body), "0c 00 22 00");
}

}  // namespace
