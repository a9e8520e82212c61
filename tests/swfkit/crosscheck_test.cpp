// Cross-check with an independent SWF parser (the npm package swf-parser, run
// through node): movies with every tag kind the kit writes must read back with
// the same fields. That parser is lenient about tag lengths and the End tag, so
// each movie is also read by the tests' own reader, which checks those.
#include "tests/support/require_tool.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace transform;

namespace {

// Builds movies with the kit, encodes them and compares what two separate readers make of the
// bytes. The script prints the header and then one JSON line per tag, and expectTags searches
// those lines for expected fragments, while swfread parses the same bytes in process. Fragments
// are matched to tags by position, so they must be listed in the order of the movie.add calls. In
// the script, plain turns BigInt values into strings, because JSON.stringify throws on them, and
// typed arrays into ordinary ones, which print as lists.
const char* kScript = R"JS(
const [modules, file] = process.argv.slice(2);
const { parseSwf } = await import(modules + "/swf-parser/lib/index.mjs");
const { readFileSync } = await import("fs");
const movie = parseSwf(new Uint8Array(readFileSync(file)));
const plain = (k, v) => typeof v === "bigint" ? v.toString() : (v instanceof Uint8Array ? Array.from(v) : v);
console.log(JSON.stringify(movie.header, plain));
for (const tag of movie.tags) console.log(JSON.stringify(tag, plain));
)JS";

// Runs swf-parser over the file; one line for the header, then one per tag.
std::vector<std::string> parseWithNode(const swftest::TempDir& dir, const std::vector<uint8_t>& file) {
    // The .mjs ending makes node load the script as a module, which its top-level await needs.
    const std::string script = dir.file("parse.mjs");
    const std::string movie = dir.file("movie.swf");
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before node starts.
    std::ofstream(script) << kScript;
    swftest::writeFile(movie, file);
    std::string out;
    // Standard error is merged into the output so that a failing script explains itself in the
    // message below. It also means that a warning from node would count as an extra line and upset
    // the line count in expectTags.
    const int rc = swftest::run("'" + qztest::FindTool("node") + "' '" + script + "' '" + QZ_NPM_DIR + "' '" + movie + "' 2>&1", &out);
    EXPECT_EQ(rc, 0) << out;
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class SwfCrossCheck : public ::testing::Test {
protected:
    // parseWithNode starts node, and the script imports this module, so both are demanded before
    // each test body runs.
    void SetUp() override {
        QZ_REQUIRE_TOOL("node");
        QZ_REQUIRE_NPM("swf-parser/lib/index.mjs");
    }

    // Checks that tag line i (after the header line) holds every fragment.
    void expectTags(const std::vector<uint8_t>& file,
                    const std::vector<std::vector<std::string>>& fragments) {
        // Holds the script and the movie, so it has to outlive the node run.
        swftest::TempDir dir;
        const std::vector<std::string> lines = parseWithNode(dir, file);
        const swfread::Movie own = swfread::readMovie(file);  // lengths and End
        // One line more than there are tags, for the header. A failed ASSERT leaves only this
        // helper: the test goes on with header_ still empty, so header checks made afterwards fail
        // too.
        ASSERT_EQ(lines.size(), fragments.size() + 1);
        ASSERT_EQ(own.tags.size(), fragments.size());
        // A plain substring search: it does not tell where in the line a fragment stands, nor
        // whether it occurs twice. An empty list only asks that a tag exists at that position.
        for (size_t i = 0; i < fragments.size(); ++i)
            for (const std::string& f : fragments[i])
                EXPECT_NE(lines[i + 1].find(f), std::string::npos)
                    << "tag " << i << " lacks " << f << "\n" << lines[i + 1];
        header_ = lines.empty() ? "" : lines[0];
    }

    std::string header_;
};

// The four deltas add up to zero, so the outline closes on its starting point. With y pointing
// down it runs clockwise, which keeps the inside on the right of each edge, the side that fill
// style 1 paints.
FSShape square(int size) {
    FSShape s;
    s.add(FSShapeStyle().setFillStyle1(1).setMove(0, 0));
    s.add(FSLine(size, 0));
    s.add(FSLine(0, size));
    s.add(FSLine(-size, 0));
    s.add(FSLine(0, -size));
    return s;
}

// Top-level tags here and entries in the expectTags list pair up one to one, 26 of each. Adding,
// removing or moving a tag means doing the same in the list; tags inside the sprite have no entry
// of their own.
TEST_F(SwfCrossCheck, EveryTagKind) {
    FSMovie movie(true, 8);
    movie.setFrameSize(FSBounds(0, 0, 11000, 8000));
    movie.setFrameRate(29.97f);
    auto attributes = std::make_shared<FSFileAttributes>();
    attributes->setUseNetwork(true);
    movie.add(attributes);
    movie.add(std::make_shared<FSProtect>());
    movie.add(std::make_shared<FSSetBackgroundColor>(FSColor(255, 0, 0)));
    movie.add(std::make_shared<FSFrameLabel>("_page0"));

    // Just a start and an end marker. In the JPEG3 tag the picture's length, 4, stands as four
    // little-endian bytes between the identifier and the picture, which is where the expected
    // 4,0,0,0 comes from.
    const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xD9};
    movie.add(std::make_shared<FSDefineBitsJPEG2>(1, jpeg));
    movie.add(std::make_shared<FSDefineBitsJPEG3>(2, jpeg, std::vector<uint8_t>{0x78, 0x9C, 0x63, 0, 0, 0, 1, 0, 1}));

    FSShape shape;
    shape.add(FSShapeStyle().setFillStyle1(1).setMove(-100, 35));
    // A straight edge stores its deltas in at most 17 signed bits, so 65535 is the largest step.
    // 70000 therefore comes back as two edges of 35000.
    shape.add(FSLine(70000, 0));  // split in two
    shape.add(FSLine(0, -7));
    shape.add(FSLine(3, 4));
    // The second pair is relative to the control point. The reader reports the end relative to the
    // start instead: -29 - 41 = -70 and 14 + 0 = 14.
    shape.add(FSCurve(-29, 14, -41, 0));
    // Brings a new fill table in the middle of the shape. From here on index 1 means this blue
    // fill, not the first entry of the list passed to FSDefineShape3.
    shape.add(FSShapeStyle().setFillStyles({std::make_shared<FSSolidFill>(FSColor(0, 0, 255))}).setFillStyle1(1).setMove(500, 500));
    shape.add(FSLine(10, 10));
    // The gradient's matrix scales first and moves second, so translateX stays 1000; the other
    // order would give 500. Scales are 16.16 fixed point, which makes 0.5 read as 32768. The
    // bitmap fills refer to pictures 1 and 2 defined above.
    const std::vector<FSFillStylePtr> fills = {
        std::make_shared<FSSolidFill>(FSColor(1, 2, 3, 4)),
        std::make_shared<FSGradientFill>(FSGradientFill::Linear, FSCoordTransform::translate(1000, 0) * FSCoordTransform::scale(0.5, 0.5),
                                         std::vector<FSGradient>{{0, FSColor(255, 0, 0)}, {255, FSColor(0, 255, 0, 128)}}),
        std::make_shared<FSGradientFill>(FSGradientFill::Radial, FSCoordTransform(), std::vector<FSGradient>{{10, FSColor()}}),
        std::make_shared<FSBitmapFill>(FSBitmapFill::Tiled, 1, FSCoordTransform::scale(20, 20)),
        std::make_shared<FSBitmapFill>(FSBitmapFill::Clipped, 2, FSCoordTransform(-10, -20)),
    };
    movie.add(std::make_shared<FSDefineShape3>(3, FSBounds(-100, -20, 70000, 600), fills, shape));

    // Glyph 0 is a square and glyph 1 is empty. The codes 65 and 32 in the font info and the
    // indexes 0 and 1 in the text follow this order.
    movie.add(std::make_shared<FSDefineFont>(4, std::vector<FSShape>{square(1024), FSShape()}));
    movie.add(std::make_shared<FSDefineFontInfo>(4, "Liberation Sans", true, false, std::vector<int>{65, 32}));
    movie.add(std::make_shared<FSDefineText2>(
        5, FSBounds(0, 0, 1006, 480), FSCoordTransform(),
        std::vector<FSText>{FSText(4, FSColor(10, 20, 30), 240, {{0, 503}, {1, 250}})}));
    auto field = std::make_shared<FSDefineEditText>(6, FSBounds(0, 0, 2000, 400), "_root.score");
    field->setFont(4, 240);
    field->setColor(FSColor(1, 2, 3));
    field->setMultiline(true);
    field->setReadOnly(true);
    field->setAutoSize(true);
    // Stored the other way round in the file, so false here is expected as noSelect true.
    field->setSelectable(false);
    movie.add(field);
    // The state 7 sets the bits for up, over and down together. A key code sits above the nine
    // mouse transition bits of the condition, so 97 << 9 reads back as keyPress 97. Each action
    // list gains a closing 0 when written.
    movie.add(std::make_shared<FSDefineButton2>(
        7, FSDefineButton2::Push,
        std::vector<FSButton>{FSButton(7, 3, 1), FSButton(FSButton::HitTest, 3, 2)},
        std::vector<FSButtonEventPtr>{std::make_shared<FSButtonEvent>(FSButtonEvent::Press, std::vector<uint8_t>{0x07}),
                                      std::make_shared<FSButtonEvent>(97 << 9, std::vector<uint8_t>{0x06})}));

    auto inner = std::make_shared<FSPlaceObject3>(3, 1);
    inner->setTransform(FSCoordTransform());
    auto clip = std::make_shared<FSDefineMovieClip>(8);
    // The ShowFrame below gives the sprite its own frameCount of 1 and adds nothing to the movie's
    // count.
    clip->add(inner);
    clip->add(std::make_shared<FSShowFrame>());
    movie.add(clip);

    auto place = std::make_shared<FSPlaceObject3>(8, 2);
    // In 16.16 fixed point the scales 2 and 0.5 become 131072 and 32768. The alpha factor below is
    // 8.8, so 0.5 becomes 128.
    place->setTransform(FSCoordTransform::translate(200, 400) * FSCoordTransform::scale(2, 0.5));
    place->setColorTransform(FSColorTransform(1, 1, 1, 0.5f));
    place->setName("movie8");
    place->setClipDepth(5);
    place->add(std::make_shared<FSBlurFilter>(4, 2, 3));
    movie.add(place);
    auto place2 = std::make_shared<FSPlaceObject2>(3, 3);
    place2->setTransform(FSCoordTransform(20, 40));
    place2->setColorTransform(FSColorTransform());
    place2->setRatio(1);
    movie.add(place2);

    FSDoAction action;
    // The record's length is 20: the string takes a type byte, 13 characters and a zero, and the
    // integer a type byte and four bytes. The expected bytes start with 150,20,0 for that reason.
    FSPush push;
    push.add("movie8:boundX");
    push.add(int32_t(120));
    action.add(push);
    action.add(FSAction(FSAction::SetVariable));
    movie.add(std::make_shared<FSDoAction>(action));

    // Two mono samples of 16 bits make the four data bytes. swf-parser names rates in round
    // figures, so 22050 is expected as 22000 and 5512 as 5500.
    movie.add(std::make_shared<FSDefineSound>(9, kSoundPCM, 22050, 1, 16, 2, std::vector<uint8_t>{1, 0, 2, 0}));
    movie.add(std::make_shared<FSStartSound>(9, FSSoundInfo{false, true, 44100u, 88200u}));
    movie.add(std::make_shared<FSSoundStreamHead>(5512, 1, 8, kSoundADPCM, 5512, 1, 16, 459));
    movie.add(std::make_shared<FSSoundStreamBlock>(std::vector<uint8_t>{0x40, 0, 0}));
    movie.add(std::make_shared<FSDefineVideoStream>(10, 1, 320, 240, 4, false, 4));
    auto video = std::make_shared<FSPlaceObject3>(10, 4);
    // Zero is a real ratio, the first video frame, and must be written rather than treated as
    // unset.
    video->setRatio(0);
    movie.add(video);
    movie.add(std::make_shared<FSVideoFrame>(10, 0, std::vector<uint8_t>{0, 1, 2}));
    movie.add(std::make_shared<FSShowFrame>());
    movie.add(std::make_shared<FSRemoveObject>(3, 3));
    movie.add(std::make_shared<FSShowFrame>());

    expectTags(movie.encode(), {
        {R"("useNetwork":true)", R"("hasMetadata":false)", R"("useAs3":false)"},
        {R"("password":"")"},
        {R"("color":{"r":255,"g":0,"b":0})"},
        {R"("name":"_page0")"},
        // Not a decodable picture, so swf-parser keeps these two as raw tags.
        {R"("code":21,"data":[1,0,255,216,255,217])"},
        {R"("code":35,"data":[2,0,4,0,0,0,255,216,255,217,120,156,99,0,0,0,1,0,1])"},
        {R"("id":3)", R"("bounds":{"xMin":-100,"xMax":70000,"yMin":-20,"yMax":600})",
         R"({"type":4,"color":{"r":1,"g":2,"b":3,"a":4}})",
         R"("gradient":{"spread":0,"colorSpace":0,"colors":[{"ratio":0,"color":{"r":255,"g":0,"b":0,"a":255}},{"ratio":255,"color":{"r":0,"g":255,"b":0,"a":128}}]})",
         R"("translateX":1000)", R"("scaleX":{"epsilons":32768})",
         R"("bitmapId":1)", R"("repeating":true)", R"("bitmapId":2)", R"("repeating":false)",
         R"("moveTo":{"x":-100,"y":35},"rightFill":1})",
         R"({"type":0,"delta":{"x":35000,"y":0}},{"type":0,"delta":{"x":35000,"y":0}},{"type":0,"delta":{"x":0,"y":-7}},{"type":0,"delta":{"x":3,"y":4}})",
         R"({"type":0,"controlDelta":{"x":-29,"y":14},"delta":{"x":-70,"y":14}})",
         R"("fill":[{"type":4,"color":{"r":0,"g":0,"b":255,"a":255}}])", R"("moveTo":{"x":500,"y":500})"},
        {R"("id":4)", R"("glyphs":[{"records":[{"type":1,"moveTo":{"x":0,"y":0},"rightFill":1},{"type":0,"delta":{"x":1024,"y":0}})",
         R"({"records":[]}])"},
        {R"("fontId":4)", R"("fontName":"Liberation Sans")", R"("isBold":true)", R"("isItalic":false)", R"("codeUnits":[65,32])"},
        {R"("id":5)", R"("fontId":4)", R"("fontSize":240)", R"("color":{"r":10,"g":20,"b":30,"a":255})",
         R"("entries":[{"index":0,"advance":503},{"index":1,"advance":250}])"},
        {R"("id":6)", R"("fontId":4)", R"("fontSize":240)", R"("variableName":"_root.score")", R"("multiline":true)",
         R"("readonly":true)", R"("autoSize":true)", R"("noSelect":true)", R"("wordWrap":false)"},
        {R"("id":7)", R"("trackAsMenu":false)", R"("stateUp":true)", R"("stateHitTest":true)",
         R"("overUpToOverDown":true)", R"("keyPress":97)", R"("actions":[7,0])", R"("actions":[6,0])"},
        {R"("id":8)", R"("frameCount":1)", R"("depth":1,"characterId":3)"},
        {R"("depth":2)", R"("characterId":8)", R"("translateX":200)", R"("scaleX":{"epsilons":131072})",
         R"("scaleY":{"epsilons":32768})", R"("alphaMult":{"epsilons":128})", R"("name":"movie8")",
         R"("clipDepth":5)", R"("blurX":{"epsilons":262144},"blurY":{"epsilons":131072},"passes":3)"},
        {R"("depth":3)", R"("characterId":3)", R"("translateY":40)", R"("ratio":1)"},
        {R"("actions":[150,20,0,0,109,111,118,105,101,56,58,98,111,117,110,100,88,0,7,120,0,0,0,29,0])"},
        {R"("id":9)", R"("soundRate":22000)", R"("soundSize":16)", R"("format":3)", R"("sampleCount":2)", R"("data":[1,0,2,0])"},
        {R"("soundId":9)", R"("syncNoMultiple":true)", R"("inPoint":44100)", R"("outPoint":88200)"},
        {R"("playbackSoundType":0,"playbackSoundSize":8,"playbackSoundRate":5500)",
         R"("streamSoundType":0,"streamSoundSize":16,"streamSoundRate":5500,"streamFormat":1,"streamSampleCount":459)"},
        {R"("data":[64,0,0])"},
        {R"("id":10)", R"("frameCount":1)", R"("width":320)", R"("height":240)", R"("deblocking":4)", R"("codec":4)"},
        {R"("depth":4)", R"("characterId":10)", R"("ratio":0)"},
        {R"("videoId":10)", R"("frame":0)", R"("packet":[0,1,2])"},
        {},
        {R"("depth":3)"},
        {},
    });
    EXPECT_NE(header_.find(R"("swfVersion":8)"), std::string::npos) << header_;
    // The rate is 8.8 fixed point: 29.97 * 256 = 7672.32, cut to 7672.
    EXPECT_NE(header_.find(R"("frameRate":{"epsilons":7672})"), std::string::npos) << header_;
    EXPECT_NE(header_.find(R"("frameCount":2)"), std::string::npos) << header_;
    EXPECT_NE(header_.find(R"("xMax":11000)"), std::string::npos) << header_;
}

TEST_F(SwfCrossCheck, ClipEventsWithSixteenBitFlags) {
    // swf-parser reads the 32-bit flag words of SWF 6 and later wrongly, so the
    // independent check of the flags uses SWF 5; the own reader checks both.
    FSMovie movie(false, 5);
    auto place = std::make_shared<FSPlaceObject2>(1, 1);
    place->add(std::make_shared<FSClipEvent>(FSClipEvent::Press, std::vector<uint8_t>{0x07}));
    // One handler for two events: both flags are set in a single record with one action list. The
    // two records belong to the same tag, so their fragments share one entry below.
    place->add(std::make_shared<FSClipEvent>(FSClipEvent::RollOver | FSClipEvent::RollOut, std::vector<uint8_t>{0x06}));
    movie.add(place);
    movie.add(std::make_shared<FSShowFrame>());
    expectTags(movie.encode(), {
        {R"("press":true,"release":false)", R"("rollOver":true,"rollOut":true)", R"("actions":[7,0])", R"("actions":[6,0])"},
        {},
    });
}

}  // namespace
