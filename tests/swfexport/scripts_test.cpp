// Script generation: action texts in both dialects, frame scripts, item
// events and key catchers, decoded back from the records written.
#include "export_util.h"

#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/document/ZoScriptObjects.h"
#include "model/props/PropSchema.h"
#include "swfexport/objects/ASCompiler.h"
#include "swfexport/objects/zoSwfButtons.h"
#include "swfexport/objects/zoSwfSprites.h"

#include "tests/ascompiler/run_process.h"
#include "tests/support/require_tool.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Builds script units in memory, runs them through ASCompiler or BuildItemEventScripts, and
// compares what comes out with expected text or bytes. The early tests compare action text alone;
// the later ones fill a zoSwfMovie or a shape, then read back its frame tags or event lists.
// Expected bytes come from compiling a hand-written text with compileSWFActionCode for the same
// SWF version, so the tests pin the generated wording and record layout, not the compiler itself.
// Player codes on both sides of 50, and of 60 for keys, are used because the output changes form
// there.
std::shared_ptr<CZoObj> Unit(int trigger, int action, int triggerNumber = 0, const wxString& text = "",
                             const wxString& condition = "", int actionNumber = 0, const wxString& window = "")
{
    auto unit = CZoScriptUnit::Create();
    unit->SetInt(NPropId::kTriggerKind, trigger);
    unit->SetInt(NPropId::kTriggerNumber, triggerNumber);
    unit->SetString(NPropId::kTriggerTarget, condition);
    unit->SetInt(NPropId::kActionKind, action);
    unit->SetInt(NPropId::kActionNumber, actionNumber);
    unit->SetString(NPropId::kActionText, text);
    unit->SetString(NPropId::kActionTarget, window);
    return unit;
}

// Pages are appended in list order, so a page's index is its place in the list: with {11, 22, 33},
// id 33 sits at index 2. The goto tests rely on ids and indexes being different numbers, since a
// mix-up of the two would then show in the text.
std::shared_ptr<CZoMovieClip> OwnerWithPages(std::initializer_list<int> ids)
{
    auto owner = CZoMovieClip::Create();
    for (int id : ids)
    {
        auto page = CZoPage::Create();
        page->SetInt(NPropId::kPageId, id);
        owner->AppendPage(page);
    }
    return owner;
}

// Writes two lower-case digits a byte, high half first, so 0x1f becomes "1f". Lower case matters:
// the text is compared with what Node's toString("hex") prints.
std::string Hex(const uint8_t* bytes, size_t length)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < length; ++i)
        out += {digits[bytes[i] >> 4], digits[bytes[i] & 15]};
    return out;
}

// The compiler hands back an array the caller must free with delete[], hence the unique_ptr of an
// array type. The bytes returned hold the actions only; a test that compares a whole tag body has
// to append the closing 0 itself.
std::vector<uint8_t> Compiled(const std::string& text, int version)
{
    int length = 0;
    std::unique_ptr<unsigned char[]> out(compileSWFActionCode(text.c_str(), &length, version));
    return std::vector<uint8_t>(out.get(), out.get() + length);
}

// Spot checks of MakeActionText with the current page at index 1, then one check of the condition
// wrapper.
TEST(SwfScripts, ActionTextsInBothDialects)
{
    auto owner = OwnerWithPages({11, 22, 33});
    // A goto by id looks the page up in the owner: 33 gives _page2, and the unknown 99 gives
    // _page-1. A goto by offset adds to the current index without looking at the page count, so 1
    // + 2 gives _page3 although the owner has pages 0 to 2.
    const struct { int code; wxString target; std::shared_ptr<CZoObj> unit; bool preview; const char* text; } cases[] = {
        {50, "this", Unit(4098, 513), false, "this.stop();"},
        {40, "", Unit(4098, 513), false, "stop();"},
        {90, "_parent", Unit(257, 514), false, "_parent.play();"},
        {90, "_parent", Unit(257, 257, 0, "", "", 33), false, "_parent.gotoAndPlay(\"_page2\");"},
        {11, "", Unit(257, 257, 0, "", "", 22), false, "gotoAndPlay(\"_page1\");"},
        {90, "this", Unit(257, 257, 0, "", "", 99), false, "this.gotoAndPlay(\"_page-1\");"},
        {70, "this", Unit(257, 258, 0, "", "", 2), false, "this.gotoAndPlay(\"_page3\");"},
        {70, "this", Unit(257, 769, 0, "http://a.example/?q=\"x\"", "", 0, "win"), false,
         "getURL(\"http://a.example/?q=\\\"x\\\"\",\"win\");"},
        {70, "this", Unit(257, 769, 0, "http://a.example/", "", 0, ""), false, "getURL(\"http://a.example/\",\"_self\");"},
        {70, "this", Unit(257, 769, 0, "http://a.example/", "", 0, "win"), true, "getURL(\"http://a.example/\",\"_blank\");"},
        {70, "this", Unit(257, 769), false, ""},
        {70, "this", Unit(257, 2049, 0, "trace(1)"), false, "trace(1);"},
        {70, "this", Unit(257, 12345), false, ""},
    };
    // The expected text doubles as the failure message, which tells the rows apart.
    for (const auto& c : cases)
        EXPECT_EQ(ASCompiler(c.code).MakeActionText(c.target, *c.unit, c.preview, 1, owner.get()), c.text) << c.text;
    std::vector<wxString> texts;
    // WrapCondition adds its result to the list instead of returning it. The doubled semicolon in
    // the expected text is right: the action brings its own and the wrapper adds another after it.
    // ItemMouseEvents expects the same form.
    ASCompiler(90).WrapCondition("_parent", *Unit(257, 514, 0, "", "x > 1"), false, 0, owner.get(), texts);
    EXPECT_EQ(texts, std::vector<wxString>{"if ( x > 1 ){  _parent.play();; }"});
}

// Every action kind in both dialects for every target: the dot form only
// from code 50 and with a target, the window of a URL by publish or preview.
TEST(SwfScripts, ActionTextTable)
{
    auto owner = OwnerWithPages({11, 22, 33});
    // One row serves both dialects: the %s takes either the target with its dot or nothing. Rows
    // that are not dottable have no %s, because custom text and getURL come out the same for every
    // target.
    const struct
    {
        std::shared_ptr<CZoObj> unit;
        const char* plain;  // %s: the target's dot form
        bool dottable;
    } kinds[] = {
        {Unit(257, 257, 0, "", "", 33), "%sgotoAndPlay(\"_page2\");", true},
        {Unit(257, 257, 0, "", "", 44), "%sgotoAndPlay(\"_page-1\");", true},  // a deleted page
        {Unit(257, 258, 0, "", "", 2), "%sgotoAndPlay(\"_page3\");", true},    // two pages on from page 1
        {Unit(257, 258, 0, "", "", -1), "%sgotoAndPlay(\"_page0\");", true},
        {Unit(257, 513), "%sstop();", true},
        {Unit(257, 514), "%splay();", true},
        {Unit(257, 2049, 0, "x = 1"), "x = 1;", false},
        {Unit(257, 769, 0, "http://a.example/"), "getURL(\"http://a.example/\",\"_self\");", false},
        {Unit(257, 769, 0, "http://a.example/", "", 0, "frame"), "getURL(\"http://a.example/\",\"frame\");", false},
    };
    // 40 and 50 stand on either side of the change of dialect, so a limit moved by one step in
    // either direction fails here.
    for (int code : {11, 40, 50, 90})
    {
        for (const wxString target : {"", "this", "_parent"})
        {
            for (const auto& kind : kinds)
            {
                // All three conditions are needed. With target _parent, stop reads "stop();" at
                // code 40 and "_parent.stop();" at 50; with an empty target it stays "stop();"
                // even at 90, since a lone dot would not compile.
                const bool dotted = code >= 50 && !target.empty() && kind.dottable;
                const wxString expected = wxString::Format(kind.plain, dotted ? target + "." : wxString());
                EXPECT_EQ(ASCompiler(code).MakeActionText(target, *kind.unit, false, 1, owner.get()), expected)
                    << code << " " << target;
            }
        }
    }
    // A preview opens every link in a new window; a URL of nothing or an
    // unknown kind give no action.
    const struct
    {
        // In these rows only the unit, the preview flag and the text vary; player code, target and
        // page index stay fixed in the loop below. The row with a tab and a 0x01 byte expects them
        // written as the escapes \t and \x01, not as raw characters inside the literal.
        std::shared_ptr<CZoObj> unit;
        bool preview;
        const char* text;
    } windows[] = {
        {Unit(257, 769, 0, "http://a.example/", "", 0, "frame"), true, "getURL(\"http://a.example/\",\"_blank\");"},
        {Unit(257, 769, 0, "http://a.example/"), true, "getURL(\"http://a.example/\",\"_blank\");"},
        {Unit(257, 769, 0, "a\tb\x01"), false, "getURL(\"a\\tb\\x01\",\"_self\");"},
        {Unit(257, 769), false, ""},
        {Unit(257, 12345), false, ""},
    };
    for (const auto& w : windows)
        EXPECT_EQ(ASCompiler(90).MakeActionText("this", *w.unit, w.preview, 1, owner.get()), w.text) << w.text;
}

// URLs and windows with quotes, backslashes, line breaks, tabs and other
// control characters compile, and the outside action parser reads the
// strings back as they were.
TEST(SwfScripts, UrlsReadBackUnchanged)
{
    // The outside parser runs under node, so both the tool and the package are asked for before
    // any work is done.
    QZ_REQUIRE_TOOL("node");
    QZ_REQUIRE_NPM("avm1-parser/lib/index.mjs");
    // Each pair is a URL and its window. The window "t\" ends in a backslash on purpose: left
    // unescaped, it would swallow the closing quote of the string literal and the script would not
    // compile.
    const std::vector<std::pair<wxString, wxString>> links = {
        {"http://a.example/?q=\"x\"&r=\\y", "win\"dow"},
        {"http://a.example/\nsecond line\r\n", "_self"},
        {"tab\there\x01\x1f\x7f end", "t\\"},
        {wxString::FromUTF8("http://a.example/caf\xc3\xa9"), "_top"},
    };
    swftest::TempDir dir;
    std::ofstream blocks(dir.file("blocks.txt"));
    std::string expected;
    // The UTF-8 buffer is kept in a named variable because Hex reads through its pointer; the
    // length is counted in bytes, so the é in the last link gives four digits.
    const auto hex = [](const wxString& text) {
        const wxScopedCharBuffer utf8 = text.utf8_str();
        return Hex(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.length());
    };
    // Code 40 adds three blocks, as the non-ASCII link is skipped, and code 90 adds four. The file
    // of blocks and the expected text therefore grow by seven lines in step.
    for (int code : {40, 90})
    {
        zoSwfMovie movie(code, false, false, false);
        for (const auto& link : links)
        {
            if (code < 60 && !link.first.IsAscii())
                continue;  // older players take no UTF-8
            // No owner is passed, since a URL action names no page to look up.
            const wxString text =
                ASCompiler(code).MakeActionText("this", *Unit(257, 769, 0, link.first, "", 0, link.second), false, 0,
                                                nullptr);
            int length = 0;
            std::shared_ptr<uint8_t[]> bytes;
            // Stops the test at the first text that fails to compile, since the bytes written next
            // would otherwise be missing and every later line would be compared with the wrong
            // link.
            ASSERT_TRUE(movie.CompileScript(text, length, bytes)) << text;
            blocks << Hex(bytes.get(), static_cast<size_t>(length)) << "\n";
            expected += hex(link.first) + " " + hex(link.second) + "\n";
        }
    }
    // Closing flushes the blocks to disk before node opens the file. The script written next needs
    // no such call, because its stream is a temporary that closes at the end of the statement.
    blocks.close();
    std::ofstream(dir.file("strings.mjs")) << R"JS(
import { readFileSync } from "node:fs";
const [modules, file] = process.argv.slice(2);
const { Avm1Parser } = await import(modules + "/avm1-parser/lib/index.mjs");
const hex = (s) => Buffer.from(s, "utf8").toString("hex");
for (const line of readFileSync(file, "utf8").split("\n")) {
  if (!line) continue;
  const bytes = Uint8Array.from(Buffer.from(line, "hex"));
  const parser = new Avm1Parser(bytes);
  const strings = [];
  while (parser.getBytePos() < bytes.length) {
    const action = parser.readNext();
    if (action.url !== undefined) strings.push(hex(action.url), hex(action.target));
    for (const value of action.values || []) if (typeof value.value === "string") strings.push(hex(value.value));
  }
  console.log(strings.join(" "));
}
)JS";
    // The script prints one line for each block: URL, space, window, both in hex. It takes them
    // from an action that carries a url and target, or from pushed string values, so either way of
    // encoding getURL is read.
    const SProcessResult read =
        RunProcess({qztest::FindTool("node"), dir.file("strings.mjs"), QZ_NPM_DIR, dir.file("blocks.txt")}, 60);
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.out, expected);
}

// Units for the same frame share one action block in unit order, and units with other triggers,
// such as the mouse one, are left to other code.
TEST(SwfScripts, FrameScriptsGoIntoTheirFrames)
{
    for (int code : {40, 90})
    {
        SCOPED_TRACE(code);
        zoSwfMovie movie(code, false, false, false);
        movie.m_nextFreeDepth = 1;
        // The page starts at movie frame 10 and is 5 frames long, so it covers frames 10 to 14. A
        // trigger number counts from the page's start: 3 lands in frame 13 and 1 in frame 11.
        movie.m_frameCounter = 10;
        const ASCompiler::TUnits units = {Unit(4098, 513, 3), Unit(4097, 514), Unit(4098, 2049, 3, "trace(2)"),
                                          Unit(4099, 513), Unit(257, 513), Unit(4098, 2049, 1, "x = ;")};
        ASCompiler(code).BuildScripts(units, movie, 0, nullptr, 5);
        const int version = GetSwfVersionForPlayer(code);
        const std::vector<swfread::Tag> frame13 = exporttest::ReadTags(*movie.GetFrame(13), version);
        // Two units are aimed at this frame, yet a single DoAction tag (code 12) must hold both.
        ASSERT_EQ(frame13.size(), 1u);
        EXPECT_EQ(frame13[0].code, 12);
        std::vector<uint8_t> expected = Compiled(code >= 50 ? "this.stop();" : "stop();", version);
        const std::vector<uint8_t> second = Compiled("trace(2);", version);
        expected.insert(expected.end(), second.begin(), second.end());
        // A DoAction body ends with one 0 byte after the last action. There is none between the
        // two scripts, or the player would stop reading before the second.
        expected.push_back(0);
        EXPECT_EQ(frame13[0].body, expected);
        // Frame 14 is the page's last, 10 + 5 - 1.
        const std::vector<swfread::Tag> last = exporttest::ReadTags(*movie.GetFrame(14), version);
        ASSERT_EQ(last.size(), 1u);
        // A frame whose script does not compile gets none.
        EXPECT_TRUE(movie.GetFrame(11)->empty());
        // Frames 0 to 14 make 15, so nothing was added past the page. The free depth is unchanged
        // too, as there is no key unit and so no catcher to place.
        EXPECT_EQ(movie.GetFrameCount(), 15);
        EXPECT_EQ(movie.m_nextFreeDepth, 1);
    }
}

// Key units become one hidden character placed for the length of the page: a button up to code 50
// and a sprite with clip events from 60. Units for the same key are merged.
TEST(SwfScripts, KeyCatchers)
{
    // A button keeps its key in the upper bits of the condition code, hence the shift by 9: 65 <<
    // 9 is 33280. The letter 'A' needs two conditions there, for 65 and 97, while a clip event
    // lists 97 alone. Enter, 13, has one entry in both.
    const struct { int code; int tag; std::vector<int> keys; } cases[] = {
        {11, 34, {65 << 9, 97 << 9, 13 << 9}},
        {40, 34, {65 << 9, 97 << 9, 13 << 9}},
        {50, 34, {65 << 9, 97 << 9, 13 << 9}},
        {60, 39, {97, 13}},
        {90, 39, {97, 13}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        zoSwfMovie movie(c.code, false, false, false);
        // The catcher takes the next free depth, 4, and must move the counter on to 5 so that
        // later content does not land on the same depth.
        movie.m_nextFreeDepth = 4;
        movie.m_frameCounter = 2;
        const ASCompiler::TUnits units = {Unit(513, 513, 'A'), Unit(513, 514, 13), Unit(513, 2049, 'A', "trace(3)")};
        ASCompiler(c.code).BuildScripts(units, movie, 0, nullptr, 3);
        EXPECT_EQ(movie.m_nextFreeDepth, 5);
        const int version = GetSwfVersionForPlayer(c.code);
        const std::vector<swfread::Tag> first = exporttest::ReadTags(*movie.GetFrame(2), version);
        ASSERT_GE(first.size(), 2u);
        // The last two tags of the page's first frame are the definition and then its placement; a
        // character has to be defined before it is placed.
        EXPECT_EQ(first[first.size() - 2].code, c.tag);
        const swfread::Place place = swfread::readPlace(first.back(), version);
        EXPECT_EQ(place.depth, 4);
        // Removed in the frame after the page; on the last page that frame is made.
        EXPECT_EQ(movie.GetFrameCount(), 6);
        // The page covers frames 2 to 4, so the RemoveObject tag (code 5) goes into frame 5, which
        // brings the count to 6.
        const std::vector<swfread::Tag> after = exporttest::ReadTags(*movie.GetFrame(5), version);
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0].code, 5);
        // Actions in a clip event run inside the catcher's own clip, so the page's timeline is
        // _parent there. Button actions run on the timeline that holds the button, which is "this"
        // at 50 and no prefix below it.
        const std::string target = c.code > 50 ? "_parent" : c.code == 50 ? "this" : "";
        std::vector<uint8_t> aActions = Compiled(target.empty() ? "stop();" : target + ".stop();", version);
        const std::vector<uint8_t> trace = Compiled("trace(3);", version);
        // Both 'A' units go into one list in unit order, though the unit for key 13 stands between
        // them.
        aActions.insert(aActions.end(), trace.begin(), trace.end());
        aActions.push_back(0);
        if (c.tag == 34)
        {
            const swfread::Button button = swfread::readDefineButton2(first[first.size() - 2]);
            std::vector<int> codes;
            for (const auto& condition : button.conditions)
                codes.push_back(condition.code);
            EXPECT_EQ(codes, c.keys);
            ASSERT_EQ(button.conditions.size(), 3u);
            // Upper and lower case must carry the same actions, so that the key works whatever the
            // shift state.
            EXPECT_EQ(button.conditions[0].actions, aActions);
            EXPECT_EQ(button.conditions[1].actions, aActions);
        }
        else
        {
            std::vector<int> keys;
            for (const auto& event : place.events)
            {
                // The flags must equal KeyPress exactly; another bit set would make the same
                // actions answer a second event.
                EXPECT_EQ(event.flags, uint32_t(transform::FSClipEvent::KeyPress));
                keys.push_back(event.keyCode);
            }
            EXPECT_EQ(keys, c.keys);
            ASSERT_EQ(place.events.size(), 2u);
            EXPECT_EQ(place.events[0].actions, aActions);
        }
    }
}

// Item events go to the shape's button list below code 50 and to its clip list from there on, and
// the other list stays empty.
TEST(SwfScripts, ItemMouseEvents)
{
    const ASCompiler::TUnits units = {Unit(259, 513), Unit(257, 514), Unit(4098, 513), Unit(258, 513),
                                      Unit(260, 514), Unit(257, 513, 0, "", "a == 1")};
    for (int code : {40, 90})
    {
        SCOPED_TRACE(code);
        zoSwfMovie movie(code, false, false, false);
        zoSwfRectangle shape(0, 0, 10, 10);
        BuildItemEventScripts(units, movie, shape, 0, nullptr);
        const int version = GetSwfVersionForPlayer(code);
        if (code < 50)
        {
            // Six units give four events: the two for trigger 257 merge, and the page unit makes
            // none. The first two events share a code but stay separate records, because they come
            // from different triggers.
            ASSERT_EQ(shape.GetButtonEvents().size(), 4u);
            EXPECT_TRUE(shape.GetClipEvents().empty());
            const int expected[] = {4, 4, 1, 2};
            for (size_t i = 0; i < 4; ++i)
                EXPECT_EQ(shape.GetButtonEvents()[i]->eventCode(), expected[i]);
            // The plain action comes first and the conditional one after it, as in the unit list.
            // No closing 0 is added, since the event object holds bare actions until it is
            // written.
            std::vector<uint8_t> click = Compiled("play();", version);
            const std::vector<uint8_t> wrapped = Compiled("if ( a == 1 ){  stop();; }", version);
            click.insert(click.end(), wrapped.begin(), wrapped.end());
            EXPECT_EQ(shape.GetButtonEvents()[0]->actions(), click);
        }
        else
        {
            ASSERT_EQ(shape.GetClipEvents().size(), 4u);
            const int expected[] = {0x400, 0x400, 0x2000, 0x4000};
            for (size_t i = 0; i < 4; ++i)
                EXPECT_EQ(shape.GetClipEvents()[i]->eventFlags(), expected[i]);
            // In a clip event the item itself is "this", so the page is reached through _parent.
            EXPECT_EQ(shape.GetClipEvents()[3]->actions(), Compiled("_parent.stop();", version));
        }
    }
    zoSwfMovie movie(90, false, false, false);
    zoSwfRectangle shape(0, 0, 10, 10);
    // Page, key and frame triggers leave an item without events of either kind.
    BuildItemEventScripts({Unit(4098, 513), Unit(513, 513, 65), Unit(4099, 513)}, movie, shape, 0, nullptr);
    EXPECT_TRUE(shape.GetClipEvents().empty());
    EXPECT_TRUE(shape.GetButtonEvents().empty());
}

}  // namespace
