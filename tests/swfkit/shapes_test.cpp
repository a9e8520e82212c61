// Shapes: fill styles, style changes and the encodings of edges.
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

using namespace transform;

namespace {

// Wraps the shape in a DefineShape3 with fixed id and bounds, sends it through the tag writer and
// returns what the reader saw. The shape tests compare against these same constants, so changing
// them here breaks DefinitionFields.
swfread::DefineShape writeShape(const FSShape& shape, std::vector<FSFillStylePtr> fills = {}) {
    // An empty list means one default solid fill, which makes index 1 valid for start(). A
    // definition with no fills at all therefore has to be built by hand, as
    // RefusesIndexesBeyondTheStyles does.
    if (fills.empty())
        fills.push_back(std::make_shared<FSSolidFill>(FSColor(1, 2, 3, 4)));
    const FSDefineShape3 define(9, FSBounds(-10, -20, 30, 40), fills, shape);
    EXPECT_TRUE(define.isDefinition());
    const swfread::Tag tag = swftest::roundTrip(define);
    EXPECT_EQ(tag.code, 32);
    return swfread::readDefineShape3(tag);
}

// Begins a path with a style change that takes up record 0, so the edges under test start at
// record 1. Selecting a fill means the record is written even for a move to 0, 0.
FSShapeStyle start(int x, int y) { return FSShapeStyle().setFillStyle1(1).setMove(x, y); }

TEST(SwfShape, StraightEdgeForms) {
    // A line along one axis stores only that delta, and any other line stores both. The zero line
    // counts as vertical. The width is never below 2, because the format stores it less two, so 0,
    // 0 takes two bits although its deltas need none.
    const struct {
        int dx, dy;
        bool general, vertical;
        int bits;
    } cases[] = {
        {5, 0, false, false, 4},      {0, -5, false, true, 4},     {3, 4, true, false, 4},
        {1, 0, false, false, 2},      {0, 0, false, true, 2},      {-1, 1, true, false, 2},
        {65535, 0, false, false, 17}, {-65536, 7, true, false, 17}, {0, 65535, false, true, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        FSShape shape;
        shape.add(start(0, 0));
        shape.add(FSLine(c.dx, c.dy));
        const swfread::DefineShape d = writeShape(shape);
        ASSERT_EQ(d.shape.records.size(), 2u);
        const swfread::ShapeRecord& r = d.shape.records[1];
        EXPECT_EQ(r.kind, swfread::ShapeRecord::Line);
        EXPECT_EQ(r.general, c.general);
        EXPECT_EQ(r.vertical, c.vertical);
        EXPECT_EQ(r.numBits, c.bits);
        // In the short forms the delta that is not stored has to read back as 0.
        EXPECT_EQ(r.dx, c.dx);
        EXPECT_EQ(r.dy, c.dy);
    }
}

// Sums the deltas of the edge records after the first record.
std::pair<int64_t, int64_t> endPoint(const swfread::Shape& s) {
    // The sums are 64-bit, so that adding up many pieces cannot overflow.
    int64_t x = 0, y = 0;
    for (const swfread::ShapeRecord& r : s.records) {
        if (r.kind == swfread::ShapeRecord::Line) {
            x += r.dx;
            y += r.dy;
        } else if (r.kind == swfread::ShapeRecord::Curve) {
            // A curve stores its control point relative to the start and its anchor relative to
            // the control point, so the end is the sum of both.
            x += r.cx + r.ax;
            y += r.cy + r.ay;
        }
    }
    return {x, y};
}

TEST(SwfShape, EdgesBeyondTheFieldAreSplit) {
    // The largest delta decides the number of pieces, each at most 65535 long: 200000 / 65535 is
    // 3.05, giving 4 pieces, and 1000000 gives 15.3, so 16. For a curve the control and anchor
    // deltas are both considered. Lines leave c and d unused.
    const struct {
        bool curve;
        int a, b, c, d;
        size_t pieces;
    } cases[] = {
        {false, 65536, 0, 0, 0, 2},
        {false, -200000, 70000, 0, 0, 4},
        {false, 1000000, -1000000, 0, 0, 16},
        {true, 65536, 0, 0, 0, 2},
        {true, 100000, -100000, 100000, 100000, 2},
        {true, 0, 0, -300000, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b));
        FSShape shape;
        shape.add(start(0, 0));
        if (c.curve)
            shape.add(FSCurve(c.a, c.b, c.c, c.d));
        else
            shape.add(FSLine(c.a, c.b));
        const swfread::DefineShape d = writeShape(shape);
        ASSERT_EQ(d.shape.records.size(), 1 + c.pieces);
        for (size_t i = 1; i < d.shape.records.size(); ++i) {
            EXPECT_EQ(d.shape.records[i].kind, c.curve ? swfread::ShapeRecord::Curve : swfread::ShapeRecord::Line);
            // 17 is the widest an edge can be, since its width field has four bits and counts from
            // 2.
            EXPECT_LE(d.shape.records[i].numBits, 17);
        }
        const auto end = endPoint(d.shape);
        // The pieces must add up to the original delta exactly. An error of one unit would move
        // the start of every later edge and leave a closed outline open.
        EXPECT_EQ(end.first, int64_t(c.a) + (c.curve ? c.c : 0));
        EXPECT_EQ(end.second, int64_t(c.b) + (c.curve ? c.d : 0));
    }
}

TEST(SwfShape, CurveFieldsAndBits) {
    FSShape shape;
    shape.add(start(70, 35));
    shape.add(FSCurve(-29, 14, -41, 0));
    shape.add(FSCurve(0, -1, 1, 0));
    const swfread::DefineShape d = writeShape(shape);
    ASSERT_EQ(d.shape.records.size(), 3u);
    const swfread::ShapeRecord& c = d.shape.records[1];
    EXPECT_EQ(c.kind, swfread::ShapeRecord::Curve);
    // The four values share one width, set by -41: six signed bits reach only -32, so it takes
    // seven.
    EXPECT_EQ(c.numBits, 7);
    EXPECT_EQ(c.cx, -29);
    EXPECT_EQ(c.cy, 14);
    EXPECT_EQ(c.ax, -41);
    EXPECT_EQ(c.ay, 0);
    EXPECT_EQ(d.shape.records[2].numBits, 2);
    const swfread::ShapeRecord& s = d.shape.records[0];
    EXPECT_TRUE(s.hasMove && s.hasFill1 && !s.hasFill0 && !s.hasLine && !s.newStyles);
    // The move has a width of its own: 70 needs seven bits and a sign, which makes eight.
    EXPECT_EQ(s.moveBits, 8);
    EXPECT_EQ(s.moveX, 70);
    EXPECT_EQ(s.moveY, 35);
    EXPECT_EQ(s.fill1, 1);
}

TEST(SwfShape, DefinitionFields) {
    // The edges go once around a 40 by 60 rectangle from -10, -20 and come back to that point,
    // which fills the bounds given in writeShape exactly.
    FSShape shape;
    shape.add(start(-10, -20));
    shape.add(FSLine(40, 0));
    shape.add(FSLine(0, 60));
    shape.add(FSLine(-40, 0));
    shape.add(FSLine(0, -60));
    const swfread::DefineShape d = writeShape(shape);
    EXPECT_EQ(d.id, 9);
    EXPECT_EQ(d.bounds.xmin, -10);
    EXPECT_EQ(d.bounds.ymax, 40);
    ASSERT_EQ(d.fills.size(), 1u);
    EXPECT_EQ(d.fills[0].type, 0);
    EXPECT_EQ(d.fills[0].color.r, 1);
    EXPECT_EQ(d.fills[0].color.a, 4);
    EXPECT_EQ(d.lineCount, 0);
    // One fill needs one bit, because index 0 stands for no fill and 1 for the first style. With
    // no line styles the line indexes take no bits.
    EXPECT_EQ(d.shape.fillBits, 1);
    EXPECT_EQ(d.shape.lineBits, 0);
    EXPECT_EQ(d.shape.records.size(), 5u);
}

TEST(SwfShape, FillStyleKinds) {
    // Gradients are defined on a square 32768 units wide. This scale shrinks it to 2000 units,
    // which is 100 pixels at 20 units each.
    const FSCoordTransform gradientMatrix =
        FSCoordTransform::translate(1000, 0) * FSCoordTransform::scale(100 * 20 / 32768.0, 100 * 20 / 32768.0);
    std::vector<FSFillStylePtr> fills = {
        std::make_shared<FSGradientFill>(FSGradientFill::Linear, gradientMatrix,
                                         std::vector<FSGradient>{{0, FSColor(255, 0, 0)}, {255, FSColor(0, 0, 255, 128)}}),
        std::make_shared<FSGradientFill>(FSGradientFill::Radial, FSCoordTransform(),
                                         std::vector<FSGradient>(15, FSGradient(7, FSColor()))),
        std::make_shared<FSBitmapFill>(FSBitmapFill::Tiled, 3, FSCoordTransform::scale(20, 20)),
        std::make_shared<FSBitmapFill>(FSBitmapFill::Clipped, 4, FSCoordTransform::translate(-10, -20) * FSCoordTransform::scale(10, 10)),
    };
    FSShape shape;
    shape.add(start(0, 0));
    const swfread::DefineShape d = writeShape(shape, fills);
    ASSERT_EQ(d.fills.size(), 4u);
    // Indexes run from 0 to 4 here, and 4 needs three bits.
    EXPECT_EQ(d.shape.fillBits, 3);
    EXPECT_EQ(d.fills[0].type, 0x10);
    EXPECT_EQ(d.fills[0].matrix.tx, 1000);
    EXPECT_EQ(d.fills[0].matrix.scaleX, 4000);  // 2000 / 32768 in 16.16
    ASSERT_EQ(d.fills[0].gradients.size(), 2u);
    EXPECT_EQ(d.fills[0].gradients[1].ratio, 255);
    EXPECT_EQ(d.fills[0].gradients[1].color.b, 255);
    EXPECT_EQ(d.fills[0].gradients[1].color.a, 128);
    EXPECT_EQ(d.fills[1].type, 0x12);
    // Fifteen stops are the most that are accepted; the loop at the end shows that sixteen are
    // refused.
    EXPECT_EQ(d.fills[1].gradients.size(), 15u);
    EXPECT_EQ(d.fills[2].type, 0x40);
    EXPECT_EQ(d.fills[2].bitmapId, 3);
    EXPECT_EQ(d.fills[2].matrix.scaleX, 20 * 65536);
    EXPECT_EQ(d.fills[3].type, 0x41);
    // The translation is the left factor, so the scale of 10 does not multiply it and it stays
    // -10.
    EXPECT_EQ(d.fills[3].matrix.tx, -10);
    EXPECT_EQ(d.fills[3].matrix.scaleY, 10 * 65536);

    // A gradient count must fit the count bits.
    for (size_t n : {size_t(0), size_t(16)}) {
        // The shape stays empty so that the gradient count is the only thing that can be refused.
        FSShape s;
        const FSDefineShape3 bad(1, FSBounds(), {std::make_shared<FSGradientFill>(
                                                    FSGradientFill::Linear, FSCoordTransform(),
                                                    std::vector<FSGradient>(n))}, s);
        EXPECT_THROW(encodeTag(bad, 9), FSException);
    }
}

TEST(SwfShape, NewFillStylesSelectFromTheNewArray) {
    // The indexes of a record with new styles select from the new array but are
    // stored with the old width: index 1 fits one bit and stays in the record,
    // index 3 does not and moves into a record of its own after the new styles.
    std::vector<FSFillStylePtr> three(3, std::make_shared<FSSolidFill>(FSColor(9, 9, 9)));
    // The five records are the start, a line, the change with new styles, a second line and the
    // last fill change. Index 3 adds one more for the selection that did not fit.
    const struct {
        int index;
        size_t records;
    } cases[] = {{1, 5}, {3, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        FSShape shape;
        shape.add(start(0, 0));
        shape.add(FSLine(10, 10));
        shape.add(FSShapeStyle().setFillStyles(three).setFillStyle1(c.index).setMove(100, 100));
        shape.add(FSLine(-10, 10));
        shape.add(FSShapeStyle().setFillStyle0(2));
        shape.add(FSShapeStyle());  // changes nothing and is left out
        const swfread::DefineShape d = writeShape(shape);
        ASSERT_EQ(d.shape.records.size(), c.records);
        const swfread::ShapeRecord& change = d.shape.records[2];
        EXPECT_TRUE(change.newStyles && change.hasMove);
        EXPECT_EQ(change.fills.size(), 3u);
        // Finds the record that carries the index: the change itself when there are five records,
        // or the one after it when there are six.
        const swfread::ShapeRecord& selects = c.records == 5 ? change : d.shape.records[3];
        EXPECT_TRUE(selects.hasFill1);
        EXPECT_EQ(selects.fill1, c.index);
        EXPECT_EQ(d.shape.records[c.records - 1].fill0, 2);  // two bits from the new array on
    }
}

TEST(SwfShape, RefusesIndexesBeyondTheStyles) {
    // With a single fill, index 2 is one past the end. The first two shapes cover the definition's
    // own array and an array replaced inside the shape.
    FSShape shape;
    shape.add(start(0, 0));
    shape.add(FSShapeStyle().setFillStyle1(2));
    EXPECT_THROW(encodeTag(FSDefineShape3(1, FSBounds(), {std::make_shared<FSSolidFill>(FSColor())}, shape), 9),
                 FSException);
    FSShape beyondNew;
    beyondNew.add(FSShapeStyle().setFillStyles({std::make_shared<FSSolidFill>(FSColor())}).setFillStyle0(2));
    EXPECT_THROW(encodeTag(FSDefineShape3(1, FSBounds(), {}, beyondNew), 9), FSException);
    FSShape moveTooFar;
    // INT32_MIN needs 32 signed bits, more than the five-bit width of a move can state.
    moveTooFar.add(FSShapeStyle().setMove(INT32_MIN, 0));
    EXPECT_THROW(encodeTag(FSDefineShape3(1, FSBounds(), {}, moveTooFar), 9), FSException);
}

TEST(SwfBitmaps, JpegRecords) {
    // The middle bytes are not real image data, which is enough here because the tags carry them
    // unchanged.
    const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 1, 2, 3, 0xFF, 0xD9};
    const std::vector<uint8_t> alpha = {0x78, 0x9C, 5, 6};
    const swfread::Tag two = swftest::roundTrip(FSDefineBitsJPEG2(6, jpeg));
    EXPECT_EQ(two.code, 21);
    EXPECT_EQ(swftest::hex(two.body), "06 00 ff d8 01 02 03 ff d9");
    const swfread::Tag three = swftest::roundTrip(FSDefineBitsJPEG3(7, jpeg, alpha));
    EXPECT_EQ(three.code, 35);
    // After the id comes the JPEG length as 32 bits, here 7. It marks where the alpha data begins,
    // since nothing else separates the two blocks.
    EXPECT_EQ(swftest::hex(three.body), "07 00 07 00 00 00 ff d8 01 02 03 ff d9 78 9c 05 06");
}

}  // namespace
