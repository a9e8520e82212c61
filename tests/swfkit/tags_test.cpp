// Fonts, texts, buttons, scripts, sound and video tags, written and read back.
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

using namespace transform;

namespace {

// Draws a closed outline: right by size, down by size, then a curve whose control and anchor
// deltas (-size, 0) and (0, -size) sum to the way back. It makes four records, the style with its
// move first, so the first line is record 1.
FSShape glyph(int size) {
    FSShape s;
    s.add(FSShapeStyle().setFillStyle1(1).setMove(0, 0));
    s.add(FSLine(size, 0));
    s.add(FSLine(0, size));
    s.add(FSCurve(-size, 0, 0, -size));
    return s;
}

TEST(SwfText, FontGlyphsAndOffsets) {
    // Three glyphs need three 16-bit offsets, 6 bytes in all, and the offsets count from the start
    // of that table. The first glyph therefore begins at offset 6.
    FSDefineFont font(4, {glyph(100), glyph(1000), FSShape()});
    const swfread::Font read = swfread::readDefineFont(swftest::roundTrip(font));
    EXPECT_EQ(read.id, 4);
    ASSERT_EQ(read.glyphs.size(), 3u);
    EXPECT_EQ(read.offsets[0], 6);
    // The empty glyph is included here: it too announces one fill bit and no line bits, although
    // it has no edge that would use them.
    for (const swfread::Shape& g : read.glyphs) {
        EXPECT_EQ(g.fillBits, 1);
        EXPECT_EQ(g.lineBits, 0);
    }
    EXPECT_EQ(read.glyphs[1].records.size(), 4u);
    EXPECT_EQ(read.glyphs[1].records[1].dx, 1000);
    EXPECT_TRUE(read.glyphs[2].records.empty());  // a space: no edges

    // A device font has no glyphs at all.
    EXPECT_EQ(swftest::hex(swftest::roundTrip(FSDefineFont(4)).body), "04 00");

    // A glyph only selects fill 1 and may not bring a fill style list of its own, so this shape is
    // refused when it is encoded.
    FSShape withStyles;
    withStyles.add(FSShapeStyle().setFillStyles({std::make_shared<FSSolidFill>(FSColor())}));
    EXPECT_THROW(encodeTag(FSDefineFont(1, {withStyles}), 9), FSException);
    // Offsets are 16 bits: a font larger than that is refused.
    FSShape large;
    // A delta of 60000 needs 17 signed bits, so an edge takes 7 + 17 + 17 = 41 bits and a shape
    // about 61500 bytes. The second glyph's offset still fits in 16 bits; the third's, past
    // 123000, does not.
    for (int i = 0; i < 12000; ++i)
        large.add(FSLine(60000, 60000));
    EXPECT_THROW(encodeTag(FSDefineFont(1, {large, large, large}), 9), FSException);
}

TEST(SwfText, FontInfoFlagsAndCodes) {
    // The name is given as UTF-8 bytes and has to come back byte for byte. Its length in bytes,
    // not in letters, is what counts against the limit tested at the end.
    const std::string name = "\xE3\x83\xA1\xE3\x82\xA4\xE3\x83\xAA\xE3\x82\xAA Gothic";
    // Code 65 would fit in one byte but 0x30A2 does not. The flags come to 2 for bold plus 1 for
    // wide codes.
    const FSDefineFontInfo info(4, name, true, false, {65, 0x30A2});
    EXPECT_TRUE(info.isDefinition());
    const swfread::FontInfo read = swfread::readDefineFontInfo(swftest::roundTrip(info));
    EXPECT_EQ(read.id, 4);
    EXPECT_EQ(read.name, name);
    EXPECT_EQ(read.flags, 0x03);  // bold, wide codes
    EXPECT_EQ(read.codes, (std::vector<int>{65, 0x30A2}));
    const swfread::FontInfo italic =
        swfread::readDefineFontInfo(swftest::roundTrip(FSDefineFontInfo(5, "", false, true)));
    // 4 for italic plus 1 for wide codes: the wide flag is set even when the code list is empty.
    EXPECT_EQ(italic.flags, 0x05);
    EXPECT_TRUE(italic.codes.empty());
    // The name's length is stored in one byte, so 255 bytes is the most it can have and 256 must
    // throw.
    EXPECT_THROW(encodeTag(FSDefineFontInfo(1, std::string(256, 'a'), false, false), 9), FSException);
}

TEST(SwfText, StaticTextRecords) {
    // The field widths follow from the largest values of the run. Glyph index 2 needs 2 unsigned
    // bits; advance 503 needs 9 bits and a sign, so 10, which also holds -20.
    FSText run(4, FSColor(10, 20, 30, 40), 240, {{0, 503}, {1, -20}, {2, 0}});
    const FSDefineText2 text(8, FSBounds(0, 0, 1006, 480), FSCoordTransform(), {run});
    const swfread::Text read = swfread::readDefineText2(swftest::roundTrip(text));
    EXPECT_EQ(read.id, 8);
    EXPECT_EQ(read.bounds.xmax, 1006);
    EXPECT_EQ(read.glyphBits, 2);
    EXPECT_EQ(read.advanceBits, 10);
    ASSERT_EQ(read.records.size(), 1u);
    const swfread::TextRecord& r = read.records[0];
    EXPECT_TRUE(r.hasFont && r.hasColor && !r.hasX && !r.hasY);
    EXPECT_EQ(r.fontId, 4);
    EXPECT_EQ(r.color.g, 20);
    EXPECT_EQ(r.color.a, 40);
    EXPECT_EQ(r.height, 240);
    EXPECT_EQ(r.glyphs, (std::vector<std::pair<int, int>>{{0, 503}, {1, -20}, {2, 0}}));

    // A run without characters still gives one record, so its font and height are not lost.
    const FSDefineText2 empty(9, FSBounds(0, 0, 0, 320), FSCoordTransform(), {FSText(4, FSColor(), 240)});
    const swfread::Text none = swfread::readDefineText2(swftest::roundTrip(empty));
    ASSERT_EQ(none.records.size(), 1u);
    EXPECT_TRUE(none.records[0].glyphs.empty());
}

TEST(SwfText, LongRunsContinueInFurtherRecords) {
    FSText run(4, FSColor(), 240);
    // A record counts its glyphs in one byte, so 600 characters split into 255, 255 and 90. Each
    // full record advances by 255 * 10 = 2550, which is where the next one has to start.
    for (int i = 0; i < 600; ++i)
        run.add(FSCharacter(i % 3, 10));
    run.setOffset(5, 7);
    const swfread::Text read =
        swfread::readDefineText2(swftest::roundTrip(FSDefineText2(1, FSBounds(), FSCoordTransform(), {run})));
    ASSERT_EQ(read.records.size(), 3u);
    const int counts[] = {255, 255, 90};
    const int xs[] = {5, 5 + 2550, 5 + 5100};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(int(read.records[i].glyphs.size()), counts[i]);
        EXPECT_TRUE(read.records[i].hasX);
        EXPECT_EQ(read.records[i].x, xs[i]);
        EXPECT_TRUE(read.records[i].hasY);
        EXPECT_EQ(read.records[i].y, 7);
        // Only the first record names the font, because later records of the same text keep it.
        // The position, in contrast, is repeated in each of them.
        EXPECT_EQ(read.records[i].hasFont, i == 0);
    }
}

TEST(SwfText, EditTextFields) {
    FSDefineEditText field(6, FSBounds(0, 0, 2000, 400), "_root.score");
    field.setFont(3, 240);
    field.setColor(FSColor(1, 2, 3, 255));
    field.setMultiline(true);
    field.setReadOnly(true);
    field.setAutoSize(true);
    // The file stores the opposite of this setting: false sets the NoSelect bit 0x0010.
    field.setSelectable(false);
    const swfread::EditText read = swfread::readDefineEditText(swftest::roundTrip(field));
    EXPECT_EQ(read.id, 6);
    EXPECT_EQ(read.bounds.xmax, 2000);
    // Multiline, ReadOnly, HasTextColor, HasFont; AutoSize, NoSelect.
    EXPECT_EQ(read.flags, 0x2000 | 0x0800 | 0x0400 | 0x0100 | 0x0040 | 0x0010);
    EXPECT_EQ(read.fontId, 3);
    EXPECT_EQ(read.fontHeight, 240);
    EXPECT_EQ(read.color.b, 3);
    EXPECT_EQ(read.variable, "_root.score");

    FSDefineEditText withText(7, FSBounds(), "v");
    withText.setInitialText("hello");
    withText.setMaxLength(12);
    const swfread::EditText t = swfread::readDefineEditText(swftest::roundTrip(withText));
    // 0x8000 says that an initial text follows and 0x0200 that a maximum length does. No font or
    // colour was set, so their bits stay clear and their fields are left out.
    EXPECT_EQ(t.flags, 0x8000 | 0x0200);
    EXPECT_EQ(t.maxLength, 12);
    EXPECT_EQ(t.text, "hello");
}

TEST(SwfButton, RecordsAndConditions) {
    // The three events cover a mouse condition, a key and a combined condition with no actions.
    // The key code sits in the top seven bits of the 16-bit condition word, hence the shift by 9.
    const FSDefineButton2 button(
        12, FSDefineButton2::Push,
        {FSButton(FSButton::Up | FSButton::Over | FSButton::Down, 10, 1),
         FSButton(FSButton::HitTest, 11, 2, FSCoordTransform(5, 6))},
        {std::make_shared<FSButtonEvent>(FSButtonEvent::Press, std::vector<uint8_t>{0x07}),
         std::make_shared<FSButtonEvent>('A' << 9, std::vector<uint8_t>{0x06, 0x07}),
         std::make_shared<FSButtonEvent>(FSButtonEvent::RollOver | FSButtonEvent::RollOut, std::vector<uint8_t>{})});
    const swfread::Button read = swfread::readDefineButton2(swftest::roundTrip(button));
    EXPECT_EQ(read.id, 12);
    EXPECT_FALSE(read.menu);
    ASSERT_EQ(read.records.size(), 2u);
    // Up, Over and Down are the bits 1, 2 and 4, giving 7; HitTest alone is 8.
    EXPECT_EQ(read.records[0].states, 7);
    EXPECT_EQ(read.records[0].id, 10);
    EXPECT_EQ(read.records[0].layer, 1);
    EXPECT_EQ(read.records[1].states, 8);
    EXPECT_EQ(read.records[1].matrix.tx, 5);
    ASSERT_EQ(read.conditions.size(), 3u);
    EXPECT_EQ(read.conditions[0].code, 4);
    // The size is the distance to the next condition: 2 bytes for itself, 2 for the condition word
    // and 2 for the actions 07 00, the last being the end byte added on writing.
    EXPECT_EQ(read.conditions[0].size, 6);
    EXPECT_EQ(read.conditions[0].actions, (std::vector<uint8_t>{0x07, 0x00}));
    EXPECT_EQ(read.conditions[1].code, 65 << 9);
    EXPECT_EQ(read.conditions[2].code, 3);
    EXPECT_EQ(read.conditions[2].size, 0);  // the last condition
    EXPECT_EQ(read.conditions[2].actions, (std::vector<uint8_t>{0x00}));

    const swfread::Button silent = swfread::readDefineButton2(
        swftest::roundTrip(FSDefineButton2(13, FSDefineButton2::Menu, {FSButton(FSButton::HitTest, 1, 1)})));
    EXPECT_TRUE(silent.menu);
    // Offset 0 tells a reader that no conditions follow the records.
    EXPECT_EQ(silent.actionOffset, 0);
    EXPECT_TRUE(silent.conditions.empty());

    // A record shown in no state is refused, and so is a condition word above 16 bits such as
    // 0x10000.
    EXPECT_THROW(encodeTag(FSDefineButton2(1, 0, {FSButton(0, 1, 1)}), 9), FSException);
    EXPECT_THROW(encodeTag(FSDefineButton2(1, 0, {}, {std::make_shared<FSButtonEvent>(0x10000, std::vector<uint8_t>{})}), 9),
                 FSException);
}

TEST(SwfScript, DoActionFromRecords) {
    FSDoAction action;
    FSPush push;
    push.add("movie3:boundX");
    push.add(int32_t(-250));
    action.add(push);
    action.add(FSAction(FSAction::SetVariable));
    const swfread::Tag tag = swftest::roundTrip(action);
    EXPECT_EQ(tag.code, 12);
    const std::vector<swfread::Action> read = swfread::readActions(tag.body);
    // Two actions were added; the third one read is the end flag, code 0.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].code, 0x96);
    EXPECT_EQ(read[0].pushed, (std::vector<std::string>{"s:movie3:boundX", "i:-250"}));
    EXPECT_EQ(read[1].code, 0x1D);
    EXPECT_EQ(read[2].code, 0);
    // Codes from 0x80 up are followed by a length and data, which a bare action cannot supply.
    // Push therefore has to be made as FSPush.
    EXPECT_THROW(FSAction(0x96), FSException);

    // Compiled bytes are written as handed over, followed by the end flag.
    EXPECT_EQ(swftest::hex(swftest::roundTrip(FSDoAction({0x07, 0x06})).body), "07 06 00");
    FSPush tooLong;
    tooLong.add(std::string(70000, 'x'));
    FSDoAction big;
    // The action's length field has 16 bits, so 70000 characters cannot be stored. The error
    // already comes on adding the push, before any tag is encoded.
    EXPECT_THROW(big.add(tooLong), FSException);
}

TEST(SwfControl, LabelAndBackground) {
    EXPECT_EQ(swftest::hex(swftest::roundTrip(FSFrameLabel("_page0")).body), "5f 70 61 67 65 30 00");
    EXPECT_EQ(swftest::hex(swftest::roundTrip(FSSetBackgroundColor(FSColor(255, 0, 0))).body), "ff 00 00");
    EXPECT_THROW(encodeTag(FSSetBackgroundColor(FSColor(256, 0, 0)), 9), FSException);
}

TEST(SwfSoundTags, DefineAndStart) {
    // Four mono samples of 16 bits make the 8 data bytes that remain after the header. The rate is
    // stored as an index into 5512, 11025, 22050 and 44100, so 22050 reads back as 2.
    const FSDefineSound sound(3, kSoundPCM, 22050, 1, 16, 4, {1, 0, 2, 0, 3, 0, 4, 0});
    const swfread::Tag tag = swftest::roundTrip(sound);
    EXPECT_EQ(tag.code, 14);
    swfread::Bits in(tag.body);
    EXPECT_EQ(in.u16(), 3u);
    const swfread::SoundFormat f = swfread::readSoundFormat(in);
    EXPECT_EQ(f.format, 3);
    EXPECT_EQ(f.rate, 2);
    EXPECT_EQ(f.size, 1);
    EXPECT_EQ(f.type, 0);
    EXPECT_EQ(in.u32(), 4u);
    EXPECT_EQ(in.remaining(), 8u);

    // After the sound id comes a flag byte: 0x20 stop, 0x10 no second copy, 0x02 out point, 0x01
    // in point. The last case gives 0x20 + 0x02 + 0x01 = 0x23, followed by the in point and then
    // the out point as 32-bit values.
    const struct {
        FSSoundInfo info;
        const char* body;
    } cases[] = {
        {{false, true, std::nullopt, std::nullopt}, "03 00 10"},
        {{false, true, 44100u, std::nullopt}, "03 00 11 44 ac 00 00"},
        {{true, false, 1u, 2u}, "03 00 23 01 00 00 00 02 00 00 00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(swftest::hex(swftest::roundTrip(FSStartSound(3, c.info)).body), c.body);

    EXPECT_THROW(encodeTag(FSDefineSound(1, kSoundPCM, 48000, 1, 16, 0, {}), 9), FSException);
    EXPECT_THROW(encodeTag(FSDefineSound(1, kSoundPCM, 44100, 3, 16, 0, {}), 9), FSException);
    EXPECT_THROW(encodeTag(FSDefineSound(1, kSoundPCM, 44100, 1, 12, 0, {}), 9), FSException);
}

TEST(SwfSoundTags, StreamHeadAndBlock) {
    // ADPCM head as the silent stream of a synchronised movie writes it.
    const FSSoundStreamHead adpcm(5512, 1, 8, kSoundADPCM, 5512, 1, 16, 459);
    // In the second byte, format 1 in the high half and the 16-bit flag 2 make 0x12. The sample
    // count 459 is 0x01CB, low byte first.
    EXPECT_EQ(swftest::hex(swftest::roundTrip(adpcm).body), "00 12 cb 01");
    // MP3 heads carry the latency seek.
    const FSSoundStreamHead mp3(44100, 2, 16, kSoundMP3, 44100, 2, 16, 3675, -3);
    // Rate index 3 shifted by two, 16 bits and stereo give 12 + 2 + 1 = 0x0f; format 2 above it
    // gives 0x2f. The count 3675 is 0x0E5B and the seek -3 is written as fd ff.
    EXPECT_EQ(swftest::hex(swftest::roundTrip(mp3).body), "0f 2f 5b 0e fd ff");
    EXPECT_EQ(swftest::hex(swftest::roundTrip(FSSoundStreamBlock({9, 8, 7})).body), "09 08 07");
    // A block without data is still written as a tag, so a frame can have an empty one.
    EXPECT_EQ(swftest::roundTrip(FSSoundStreamBlock({})).code, 19);
}

TEST(SwfVideoTags, StreamAndFrame) {
    const FSDefineVideoStream stream(2, 50, 320, 240, 4, false, 4);
    const swfread::Tag tag = swftest::roundTrip(stream);
    EXPECT_EQ(tag.code, 60);
    // The byte before the codec holds the deblocking level above the smoothing bit: 4 shifted by
    // one, plus 0, gives 08.
    EXPECT_EQ(swftest::hex(tag.body), "02 00 32 00 40 01 f0 00 08 04");
    EXPECT_EQ(swftest::hex(swftest::roundTrip(FSVideoFrame(2, 7, {0xAA, 0xBB})).body), "02 00 07 00 aa bb");
    // The deblocking level has three bits, so 8 is refused.
    EXPECT_THROW(encodeTag(FSDefineVideoStream(2, 1, 1, 1, 8, false, 2), 9), FSException);
}

}  // namespace
