// The ActionScript compiler: every script text the publisher generates,
// exact code of the canonical forms, joined blocks, SWF 4 limits, UTF-8 and
// error positions.
#include "platform/ascompiler/ascompiler.h"
#include "tests/ascompiler/action_disasm.h"
#include "tests/ascompiler/run_process.h"
#include "tests/support/require_tool.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// One compile result. bytes stays empty when ok is false; error then holds the position and the
// message.
struct SCompiled
{
    bool ok = false;
    Bytes bytes;
    SActionCompileError error;
};

// Compiles the script through both entry points and reports a failure in the running test if they
// differ in success, length or bytes. The tests below compile through it, so the plain entry is
// compared on their scripts as well.
SCompiled Compile(const std::string& script, int version)
{
    SCompiled c;
    int length = -1;
    // The compiler hands over an array that the caller must release with delete[], hence the array
    // form of unique_ptr.
    std::unique_ptr<unsigned char[]> out(compileSWFActionCodeEx(script.c_str(), &length, version, &c.error));
    c.ok = out != nullptr;
    if (out) c.bytes.assign(out.get(), out.get() + length);
    // The plain entry gives the same answer.
    int plainLength = -1;
    std::unique_ptr<unsigned char[]> plain(compileSWFActionCode(script.c_str(), &plainLength, version));
    EXPECT_EQ(plain != nullptr, c.ok) << script;
    // Holds for failures too. There bytes is empty, so the plain entry must set the length to 0; a
    // length left at -1 would not match.
    EXPECT_EQ(size_t(plainLength), c.bytes.size()) << script;
    if (plain && out) {
        EXPECT_EQ(Bytes(plain.get(), plain.get() + plainLength), c.bytes) << script;
    }
    return c;
}

// Gives a run of n tabs. The progress scripts contain ten in a row, which the compiler has to take
// as white space.
std::string Tabs(int n) { return std::string(size_t(n), '\t'); }

// The script texts that the publisher writes, exactly as it writes them.
std::vector<std::string> GeneratedTexts()
{
    std::vector<std::string> t = {
        // end actions
        "gotoAndPlay(\"_page0\");",
        "gotoAndPlay(\"_page1\");",
        "stop();",
        // loading page: published and preview first and third frames
        "if (_framesloaded>=_totalframes) { gotoAndPlay(\"_root._page1\"); }",
        "tcNow = 0; tcOrg = 0;",
        "_root.gotoAndPlay(3);",
        // load progress, each statement followed by ten tabs, the first two after a blank
        "if (_framesloaded>=_totalframes){gotoAndPlay(5);} " + Tabs(10) +
            "_loadper = Math.round ((_framesloaded/_totalframes)*100); " + Tabs(10) +
            "_root._progitem._xscale=_loadper;" + Tabs(10),
        // simulated progress, each statement followed by a blank and ten tabs
        "tcNow = tcNow + 150; " + Tabs(10) + "dt = tcNow - tcOrg; " + Tabs(10) +
            "if (dt >= 3000){_root.gotoAndPlay(5);} " + Tabs(10) + "_loadper = Math.round(dt/30); " + Tabs(10) +
            "if (_loadper>100){_loadper = 100;} " + Tabs(10) + "_root._progitem._xscale=_loadper; " + Tabs(10),
        // actions of script units, both dialects
        "this.gotoAndPlay(\"_page2\");",
        "_parent.gotoAndPlay(\"_page2\");",
        "gotoAndPlay(\"_page2\");",
        "this.stop();",
        "_parent.stop();",
        "this.play();",
        "_parent.play();",
        "play();",
        "getURL(\"http://www.example.com/index.html\",\"_blank\");",
        "getURL(\"http://www.example.com/index.html\",\"_self\");",
        "getURL(\"mailto:someone@example.com\",\"main\");",
        // a condition wraps an action that already ends in ';'
        "if ( _root.score > 10 ){  _parent.play();; }",
        "if ( _currentframe == 3 ){  this.stop();; }",
        "if ( counter != 0 ){  getURL(\"page.html\",\"_self\");; }",
        // a custom script followed by ';'
        "counter = counter + 1;;",
        ";",
    };
    // the text-fit scripts of a dynamic text clip
    const char* fit[] = {
        "this.%1%.txtX = this.%1%.txtfield._width;",
        "this.%1%.txtY = this.%1%.txtfield._height;",
        "this.%1%.newY = this.%1%.boundY;",
        "this.%1%.newX = ( this.%1%.newY * this.%1%.txtX ) / this.%1%.txtY;",
        "if ( this.%1%.newX > this.%1%.boundX ) { this.%1%.newX = this.%1%.boundX; this.%1%.newY = ( this.%1%.txtY * this.%1%.newX ) / this.%1%.txtX; };;",
        "this.%1%.txtfield._xscale = ( this.%1%.newX * this.%1%.hundred ) / this.%1%.txtX;",
        "this.%1%.txtfield._yscale = ( this.%1%.newY * this.%1%.hundred ) / this.%1%.txtY;",
    };
    for (std::string s : fit) {
        // Replaces all marks in the line, one per round. The new text holds no mark itself, so the
        // loop ends.
        for (size_t at; (at = s.find("%1%")) != std::string::npos;) s.replace(at, 3, "movie12");
        t.push_back(s);
    }
    return t;
}

// What users may type as a custom script or condition (SWF 7 and later).
std::vector<std::string> UserScripts()
{
    return {
        "var i = 0; var s = ''; while (i < 10) { if (i % 2 == 0) { i++; continue; } s += i; i += 1; }",
        "do { n--; } while (n > 0 && !done);",
        "for (var k = 0; k < 5; k++) { if (k == 3) break; total = total * 2 + k; }",
        "function add(a, b) { return a + b; } trace(add(1, 2)); x = function (v) { return v * 2; }(4);",
        "o = new Object(); o.a = [1, 'two', {three: 3}]; o['b'] = typeof o.a; delete o.a; for (var p in o) trace(p);",
        "function pair(o) { for (var k in o) { for (var j in o) { if (k != j) return k + j; } } return ''; }",
        "_root.clip._x += 5; this._alpha = _parent._alpha - 10; _level0.counter++; --_root.hits;",
        "setProperty(\"/ball\", _rotation, getProperty(\"/ball\", _rotation) + 15); x = random(10) + int(4.7) + getTimer();",
        "loadMovie(\"a.swf\", \"_level1\"); loadVariables(\"v.txt\", _root, \"POST\"); unloadMovie(\"_level1\");",
        "duplicateMovieClip(\"/ball\", \"ball2\", 10); removeMovieClip(\"/ball2\"); startDrag(\"/ball\", true, 0, 0, 100, 100); stopDrag();",
        "fscommand(\"fullscreen\", \"true\"); stopAllSounds(); nextFrame(); prevFrame(); gotoAndStop(2);",
        "try { throw new Error('x'); } catch (e) { trace(e.message); } finally { trace('done'); }",
        "if (a === b || a !== c) { trace(\"\\\"quoted\\\" and \\'single\\' \\n\"); } else { trace('\\u00e9'); }",
        "a = b = c = 0; y = x > 3 ? 'big' : 'small'; z = (1, 2); m = _root.clip.getBytesLoaded();",
        "for (name in _root) { if (typeof _root[name] == 'movieclip') { _root[name].stop(); } }",
        "/* comment */ x = 0x1F + 1.5e2 - .5; // end",
    };
}

// Two lower-case digits per byte, high half first: 0x8C gives 8c.
std::string Hex(const Bytes& b)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (uint8_t c : b) { s += digits[c >> 4]; s += digits[c & 15]; }
    return s;
}

// Compiles the texts for the given versions and reads the result back with the same version, so an
// action that is too new for the target counts as malformed. It must return void because
// ASSERT_TRUE leaves it with a bare return. The first text that does not compile therefore ends
// the whole run, while a malformed block is noted and the run goes on.
void ExpectWellFormed(const std::vector<std::string>& texts, std::initializer_list<int> versions)
{
    for (int version : versions) {
        for (const std::string& text : texts) {
            SCompiled c = Compile(text, version);
            ASSERT_TRUE(c.ok) << "SWF " << version << ": " << text << "\n" << c.error.line << ":" << c.error.column << " " << c.error.message;
            SActionListing l = DisassembleActions(c.bytes.data(), c.bytes.size(), version);
            EXPECT_TRUE(l.ok) << "SWF " << version << ": " << text << "\n" << l.error;
        }
    }
}

TEST(AsCompiler, GeneratedTextsCompileToWellFormedRecordsForEveryTarget)
{
    ExpectWellFormed(GeneratedTexts(), {4, 5, 6, 7, 8, 9});
}

TEST(AsCompiler, UserScriptsCompileToWellFormedRecords)
{
    // Starts at 7 because the list uses try.
    ExpectWellFormed(UserScripts(), {7, 8, 9});
}

// The independent reader from npm sees the same records.
TEST(AsCompiler, Avm1ParserReadsEveryCompiledBlock)
{
    QZ_REQUIRE_TOOL("node");
    QZ_REQUIRE_NPM("avm1-parser/lib/index.mjs");
    const std::string npm = QZ_NPM_DIR;
    const std::string node = qztest::FindTool("node");

    // What the script's answer is compared with: the record count from our own reader, and the
    // text and version for the failure message.
    struct SBlock { std::string text; int version; size_t records; };
    std::vector<SBlock> blocks;
    char path[] = "/tmp/qz-ascompiler-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // mkstemp has created the file and fixed its name. The descriptor is not needed further, since
    // the stream opens the file again by name.
    close(fd);
    {
        // The stream lives in its own block so that it is flushed and closed before the node
        // process reads the file.
        std::ofstream out(path);
        // The assertion leaves just this lambda. A text that fails to compile then adds neither a
        // block nor a line, so line i of the file still belongs to blocks[i].
        auto add = [&](const std::string& text, int version) {
            SCompiled c = Compile(text, version);
            ASSERT_TRUE(c.ok) << text << ": " << c.error.message;
            SActionListing l = DisassembleActions(c.bytes.data(), c.bytes.size(), version);
            blocks.push_back({text, version, l.records});
            out << Hex(c.bytes) << "\n";
        };
        for (int version : {4, 7, 8, 9})
            for (const std::string& text : GeneratedTexts()) add(text, version);
        // One version is enough here; what differs between the targets is tried with the generated
        // texts.
        for (const std::string& text : UserScripts()) add(text, 8);
    }
    SProcessResult r = RunProcess({node, std::string(QZ_SOURCE_DIR) + "/tests/ascompiler/check_actions.mjs", npm, path}, 60);
    // Removed before the assertions, which could otherwise end the test and leave the file behind.
    std::remove(path);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines;
    // Takes the lines that end in a newline; a last piece without one is dropped and shows up in
    // the count below.
    for (size_t start = 0, end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(r.out.substr(start, end - start));
    ASSERT_EQ(lines.size(), blocks.size()) << r.out << r.err;
    // The answers come in the order of the blocks. For gotoAndPlay("_page2"), which gives
    // GoToLabel and Play, the expected line is "ok 2".
    for (size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(lines[i], "ok " + std::to_string(blocks[i].records)) << "SWF " << blocks[i].version << ": " << blocks[i].text;
}

// Gives the whole result as one text. A compile error or a malformed block is returned as text
// too, so a failed comparison prints the reason instead of an empty listing.
std::string Listing(const std::string& script, int version)
{
    SCompiled c = Compile(script, version);
    if (!c.ok) return "error " + std::to_string(c.error.line) + ":" + std::to_string(c.error.column) + " " + c.error.message;
    SActionListing l = DisassembleActions(c.bytes.data(), c.bytes.size(), version);
    if (!l.ok) return "malformed " + l.error;
    std::string s;
    for (const std::string& line : l.lines) s += line + "\n";
    return s;
}

// One script, the version it is compiled for and the listing it must give, one record per line.
struct SExact { const char* script; int version; const char* listing; };

// @n is the number of the target record, counted from 0. In the SWF 4 loop the records run from 0
// to 11, so If @12 leaves the block and Jump @0 repeats the test. Frame numbers are stored one
// lower than written: gotoAndPlay(5) gives GotoFrame 4. SWF 5 has no Greater, so b > c swaps the
// operands and uses Less2. SWF 4 has no StackSwap either and compares 0 - b with 0 - c. 3000000000
// is beyond a signed 32-bit integer and becomes a double.
const SExact kExact[] = {
    {"stop();", 8, "Stop\n"},
    {"stop();", 4, "Stop\n"},
    {"gotoAndPlay(\"_page2\");", 8, "GoToLabel \"_page2\"\nPlay\n"},
    {"gotoAndPlay(\"_page2\");", 4, "GoToLabel \"_page2\"\nPlay\n"},
    {"_root._progitem._xscale=_loadper;", 8,
     "Push \"_root\"\nGetVariable\nPush \"_progitem\"\nGetMember\nPush \"_xscale\" \"_loadper\"\nGetVariable\nSetMember\n"},
    {"_root._progitem._xscale=_loadper;", 4, "Push \"/_progitem\" 2f \"_loadper\"\nGetVariable\nSetProperty\n"},
    {"Math.round(x)", 8, "Push \"x\"\nGetVariable\nPush 1 \"Math\"\nGetVariable\nPush \"round\"\nCallMethod\nPop\n"},
    // SWF 4 has no Math: floor(x + 0.5) from ToInteger and Less
    {"y = Math.round(x);", 4,
     "Push \"y\" \"x\"\nGetVariable\nPush 0.5f\nAdd\nToInteger\nPush \"x\"\nGetVariable\nPush 0.5f\nAdd\n"
     "Push \"x\"\nGetVariable\nPush 0.5f\nAdd\nToInteger\nLess\nSubtract\nSetVariable\n"},
    {"this.stop();", 8, "Push 0 \"this\"\nGetVariable\nPush \"stop\"\nCallMethod\nPop\n"},
    {"this.stop();", 4, "Stop\n"},
    {"_parent.play();", 4, "SetTarget \"..\"\nPlay\nSetTarget \"\"\n"},
    {"_root.gotoAndPlay(3);", 4, "SetTarget \"/\"\nGotoFrame 2\nPlay\nSetTarget \"\"\n"},
    {"gotoAndStop(n);", 7, "Push \"n\"\nGetVariable\nGotoFrame2 0\n"},
    {"if (_framesloaded>=_totalframes){gotoAndPlay(5);}", 4,
     "Push \"\" 12f\nGetProperty\nPush \"\" 5f\nGetProperty\nLess\nNot\nNot\nIf @10\nGotoFrame 4\nPlay\n"},
    {"this.movie12.txtX = this.movie12.txtfield._width;", 4,
     "Push \"movie12:txtX\" \"movie12/txtfield\" 8f\nGetProperty\nSetVariable\n"},
    {"getURL(\"a.html\",\"_self\");", 7, "GetURL \"a.html\" \"_self\"\n"},
    {"getURL(u, \"_blank\", \"POST\");", 7, "Push \"u\"\nGetVariable\nPush \"_blank\"\nGetURL2 2\n"},
    {";", 8, "Jump @1\n"},
    {"x = 1.5; y = -2; z = 3000000000;", 8,
     "Push \"x\" 1.5d\nSetVariable\nPush \"y\" -2\nSetVariable\nPush \"z\" 3e+09d\nSetVariable\n"},
    {"x = 0.1;", 4, "Push \"x\" \"0.1\"\nSetVariable\n"},
    {"a = b > c;", 5, "Push \"a\" \"b\"\nGetVariable\nPush \"c\"\nGetVariable\nStackSwap\nLess2\nSetVariable\n"},
    {"a = b > c;", 6, "Push \"a\" \"b\"\nGetVariable\nPush \"c\"\nGetVariable\nGreater\nSetVariable\n"},
    {"a = b > c;", 4, "Push \"a\" 0f \"b\"\nGetVariable\nSubtract\nPush 0f \"c\"\nGetVariable\nSubtract\nLess\nSetVariable\n"},
    {"a = x && y;", 8, "Push \"a\" \"x\"\nGetVariable\nPushDuplicate\nNot\nIf @8\nPop\nPush \"y\"\nGetVariable\nSetVariable\n"},
    {"s = \"n=\" + n;", 4, "Push \"s\" \"n=\" \"n\"\nGetVariable\nStringAdd\nSetVariable\n"},
    {"i++;", 8, "Push \"i\" \"i\"\nGetVariable\nIncrement\nSetVariable\n"},
    {"a = i++;", 8, "Push \"a\" \"i\" \"i\"\nGetVariable\nToNumber\nStoreRegister 0\nIncrement\nSetVariable\nPush r:0\nSetVariable\n"},
    {"o.n += 2;", 8, "Push \"o\"\nGetVariable\nPushDuplicate\nPush \"n\"\nGetMember\nPush 2\nAdd2\nPush \"n\"\nStackSwap\nSetMember\n"},
    {"function f(a) { return a; }", 8, "DefineFunction \"f\" (a) {\n  Push \"a\"\n  GetVariable\n  Return\n}\n"},
    {"while (i < 3) { i++; }", 4,
     "Push \"i\"\nGetVariable\nPush 3f\nLess\nNot\nIf @12\nPush \"i\" \"i\"\nGetVariable\nPush 1f\nAdd\nSetVariable\nJump @0\n"},
};

// The same script stands in the table for several versions where the code must differ. The rows
// are independent of each other, so one that fails does not stop the rest.
TEST(AsCompiler, CanonicalFormsCompileToExactCode)
{
    for (const SExact& e : kExact)
        EXPECT_EQ(Listing(e.script, e.version), e.listing) << "SWF " << e.version << ": " << e.script;
}

// Compares raw bytes without going through the reader. A mistake that the compiler and the reader
// have in common would not show in the listings, but it shows here.
TEST(AsCompiler, EncodesRecordsByteForByte)
{
    EXPECT_EQ(Compile("stop();", 8).bytes, (Bytes{0x07}));
    // The length 7 covers the six characters of _page2 and the closing zero. Play follows as a
    // single byte without a length.
    EXPECT_EQ(Compile("gotoAndPlay(\"_page2\");", 8).bytes,
              (Bytes{0x8C, 0x07, 0x00, '_', 'p', 'a', 'g', 'e', '2', 0x00, 0x06}));
    // A double goes high 32-bit word first; an integer as int32.
    EXPECT_EQ(Compile("x = 1.5;", 8).bytes,
              (Bytes{0x96, 0x0C, 0x00, 0x00, 'x', 0x00, 0x06, 0x00, 0x00, 0xF8, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x1D}));
    // 258 is 0x0102 and is stored low byte first as 02 01 00 00. The length 8 is made of three
    // bytes for the string "x", its type byte, the type byte of the integer and its four bytes.
    EXPECT_EQ(Compile("x = 258;", 8).bytes, (Bytes{0x96, 0x08, 0x00, 0x00, 'x', 0x00, 0x07, 0x02, 0x01, 0x00, 0x00, 0x1D}));
    // A branch counts from the end of its own record.
    EXPECT_EQ(Compile("if (a) stop();", 8).bytes,
              (Bytes{0x96, 0x03, 0x00, 0x00, 'a', 0x00, 0x1C, 0x12, 0x9D, 0x02, 0x00, 0x01, 0x00, 0x07}));
}

// The publisher joins the blocks of one frame end to end; a branch to the
// end of the first block must land on the start of the second.
TEST(AsCompiler, JoinedBlocksStayWellFormed)
{
    // Ends with a loop, whose exit branch leads to the end of the block. After joining, that is
    // the first record of the second script.
    const char* first = "if (a > 1) { b = 2; } else { b = 3; } while (i < 2) i++;";
    const char* second = "for (k in o) { if (k == 'x') break; }";
    for (int version : {6, 8}) {
        Bytes a = Compile(first, version).bytes, b = Compile(second, version).bytes;
        ASSERT_FALSE(a.empty());
        ASSERT_FALSE(b.empty());
        Bytes joined = a;
        joined.insert(joined.end(), b.begin(), b.end());
        // The two parts are also read alone, to have their record counts for the sum below.
        SActionListing la = DisassembleActions(a.data(), a.size(), version);
        SActionListing lb = DisassembleActions(b.data(), b.size(), version);
        SActionListing l = DisassembleActions(joined.data(), joined.size(), version);
        ASSERT_TRUE(l.ok) << l.error;
        // Equal sums show that the reader finds the same record borders in the joined block, with
        // nothing swallowed where the parts meet.
        EXPECT_EQ(l.records, la.records + lb.records);
        // The last record of a compiled block is never a dangling branch
        // past the block.
        EXPECT_NE(a.back(), 0);
    }
}

TEST(AsCompiler, StringsAreUtf8FromSwf6AndRejectedBelow)
{
    const std::string text = "trace(\"caf\xC3\xA9 \\u20ac\");";
    SCompiled c6 = Compile(text, 6);
    ASSERT_TRUE(c6.ok) << c6.error.message;
    EXPECT_EQ(Listing(text, 6), "Push \"caf\xC3\xA9 \xE2\x82\xAC\"\nTrace\n");
    for (int version : {4, 5}) {
        SCompiled c = Compile(text, version);
        EXPECT_FALSE(c.ok);
        EXPECT_EQ(c.error.line, 1);
        // Points at the first non-ASCII character: trace( takes columns 1 to 6, the quote 7, and
        // c, a and f take 8 to 10.
        EXPECT_EQ(c.error.column, 11);
        EXPECT_EQ(c.error.message, "non-ASCII characters need SWF 6 or later");
    }
    SCompiled escaped = Compile("trace('\\u00e9');", 5);
    EXPECT_FALSE(escaped.ok);
    // The source is plain ASCII here, so it is the character that the escape stands for that is
    // refused. Column 8 is the backslash, not the opening quote in column 7.
    EXPECT_EQ(escaped.error.column, 8);
    // Bytes that are not UTF-8 are refused, not passed on.
    SCompiled broken = Compile("trace(\"\xFF\");", 8);
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.error.message, "invalid UTF-8 in the script text");
}

// Lines and columns count from 1; 0 and 0 mean that the error has no place in the text, as for an
// unsupported version. script is a std::string because one case is built at run time.
struct SBroken { std::string script; int version; int line; int column; const char* message; };

TEST(AsCompiler, BrokenTextsFailWithPositionAndMessage)
{
    // The position is that of the piece at fault, not of the place where the parser gave up. An
    // unterminated string or comment is reported at its start, and an operator that is too new at
    // the operator. A missing brace is reported just past the text: "{ x = 1;" has eight
    // characters, so the column is 9. Columns start again after a line break. The 300 parentheses
    // fail at column 67, so the limit takes effect on the way in.
    const SBroken cases[] = {
        {"x = ;", 8, 1, 5, "expected an expression but found ';'"},
        {"if (a {", 8, 1, 7, "expected ')' but found '{'"},
        {"a = 1;\n  trace(\"abc", 8, 2, 9, "unterminated string"},
        {"x = 1; /* never closed", 8, 1, 8, "unterminated comment"},
        {"x = 1 2;", 8, 1, 7, "expected ';' but found '2'"},
        {"{ x = 1;", 8, 1, 9, "expected '}' but found the end of the script"},
        {"x = @;", 8, 1, 5, "unexpected character '@'"},
        {"3 = x;", 8, 1, 1, "cannot assign to this expression"},
        {"break;", 8, 1, 1, "'break' outside a loop"},
        {"return 1;", 8, 1, 1, "'return' outside a function"},
        {"while (a) {\n  try { break; } finally { x = 1; }\n}", 8, 2, 9, "'break' cannot leave a 'try' block that has 'finally'"},
        {"switch (x) { case 1: y = 2; }", 8, 1, 1, "'switch' is not supported"},
        {"gotoAndPlay(\"Scene 2\", 1);", 8, 1, 1, "'gotoAndPlay' with a scene is not supported"},
        {"trace();", 8, 1, 1, "'trace' takes 1 argument"},
        {"getProperty(\"/a\", width);", 8, 1, 19, "'getProperty' needs a clip property such as _x"},
        {"getURL(u, w, \"PUT\");", 8, 1, 14, "the method must be \"GET\" or \"POST\""},
        {"x = \"a\\x00b\";", 8, 1, 7, "a string cannot hold a zero character"},
        {"if (a === b) {}", 5, 1, 7, "'===' needs SWF 6 or later"},
        {"try { x = 1; } catch (e) {}", 6, 1, 1, "'try' needs SWF 7 or later"},
        {"for (k in a.b) {}", 5, 1, 11, "'for'-'in' over an expression needs SWF 6 or later"},
        {"x = 1;\nfunction f() {}", 4, 2, 1, "'function' needs SWF 5 or later"},
        {"a = [1];", 4, 1, 5, "an array literal needs SWF 5 or later"},
        {"o = new Object();", 4, 1, 5, "'new' needs SWF 5 or later"},
        {"x = a % b;", 4, 1, 7, "'%' needs SWF 5 or later"},
        {"a = b = 1;", 4, 1, 7, "using the value of an assignment needs SWF 5 or later"},
        {"clip.getBytesLoaded();", 4, 1, 1, "calling methods needs SWF 5 or later"},
        {"x = Math.round(f());", 4, 1, 16, "under SWF 4, Math.round takes no argument with side effects"},
        {"x = a[f()]++;", 8, 1, 7, "a computed member with side effects cannot be changed in place; use a variable for the key"},
        {"x = 1;", 3, 0, 0, "SWF version 3 is not supported (4 to 9)"},
        {"x = 1;", 10, 0, 0, "SWF version 10 is not supported (4 to 9)"},
        {std::string(300, '(') + "1" + std::string(300, ')'), 8, 1, 67, "the script is nested too deeply"},
    };
    for (const SBroken& b : cases) {
        SCompiled c = Compile(b.script, b.version);
        EXPECT_FALSE(c.ok) << b.script;
        // A failed compile must not hand out the part of the code made so far.
        EXPECT_TRUE(c.bytes.empty());
        EXPECT_EQ(c.error.line, b.line) << b.script;
        EXPECT_EQ(c.error.column, b.column) << b.script;
        EXPECT_EQ(c.error.message, b.message) << b.script;
    }
    // A long chain nests the tree without nesting the parser.
    std::string chain = "x = 1";
    // An addition takes the sum so far as its left operand, so 600 of them build a tree about 600
    // levels deep although the text has no parentheses.
    for (int i = 0; i < 600; ++i) chain += " + 1";
    EXPECT_EQ(Compile(chain, 8).error.message, "the script is nested too deeply");
}

// Callers can tell success by an untouched error: position 0, 0 and an empty message. A null
// script must fail in the ordinary way, with a null result, a length of 0 and a message, rather
// than crash.
TEST(AsCompiler, SuccessLeavesNoErrorAndNullScriptFails)
{
    SCompiled c = Compile("x = 1;", 8);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.error.line, 0);
    EXPECT_EQ(c.error.column, 0);
    EXPECT_TRUE(c.error.message.empty());
    // Starts at a value other than 0, so that the 0 expected below has to come from the call.
    int length = 7;
    SActionCompileError e;
    EXPECT_EQ(compileSWFActionCodeEx(nullptr, &length, 8, &e), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_FALSE(e.message.empty());
}

// A script long enough that a branch cannot reach across it fails instead
// of wrapping the 16-bit offset.
TEST(AsCompiler, TooLongBranchFails)
{
    std::string body, shortBody;
    // With a four-digit number a statement takes 23 bytes: a Push of 22 for the two strings and
    // one for SetVariable. 3000 statements come to about 67,900 bytes, far over the 32767 that a
    // signed 16-bit offset can reach. The 1000 below come to about 21,900 and still fit.
    for (int i = 0; i < 3000; ++i) body += "v" + std::to_string(i) + " = \"0123456789\";\n";
    for (int i = 0; i < 1000; ++i) shortBody += "v" + std::to_string(i) + " = \"0123456789\";\n";
    SCompiled ok = Compile("if (a) {\n" + shortBody + "}", 8);
    // The short body shows that the form of the script is accepted, so the failure below comes
    // from the length alone.
    EXPECT_TRUE(ok.ok);
    SCompiled c = Compile("if (a) {\n" + body + "}", 8);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.error.line, 1);
    EXPECT_EQ(c.error.message, "the code is too long for a branch (more than 32767 bytes)");
}

} // namespace
