// Compiled scripts run for real: tiny movies whose scripts trace() their
// results play in the Ruffle player in headless Chromium, and the traced
// lines must equal the expected values.
#include "platform/ascompiler/ascompiler.h"
#include "tests/ascompiler/run_process.h"
#include "tests/ascompiler/tiny_swf.h"
#include "tests/support/require_tool.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Block = std::vector<uint8_t>;

// A script that doesn't compile marks the test as failed and gives an empty block. EXPECT_TRUE
// doesn't stop the run, so the other scripts are still compiled and their errors reported in the
// same run.
Block CompileOrFail(const std::string& script, int version)
{
    int length = 0;
    SActionCompileError error;
    std::unique_ptr<unsigned char[]> out(compileSWFActionCodeEx(script.c_str(), &length, version, &error));
    EXPECT_TRUE(out) << "SWF " << version << ": " << script << "\n" << error.line << ":" << error.column << " " << error.message;
    // The block is cut to the length the compiler reported, since the raw array carries no size of
    // its own.
    return out ? Block(out.get(), out.get() + length) : Block();
}

// A script per line of expected output groups: each frame's blocks are
// compiled separately and joined, as the publisher joins them.
struct SCase
{
    // Goes to the compiler and into the movie header alike, so scripts are compiled for the
    // version the player runs them as.
    int version;
    // Outer index 0 is frame 1, so a script's gotoAndPlay(4) means frames[3]. Frames that must not
    // run still need their entry here, or later targets would shift.
    std::vector<std::vector<std::string>> frames;   // scripts per frame
    // "END" is left out because the test appends it before comparing.
    std::vector<std::string> expected;              // traced lines before "END"
};

// The order of the returned cases matters: a case's position names its movie file and is the index
// by which the player's output is matched to it. Expected lines stand in the order the trace()
// calls run, across scripts and frames.
std::vector<SCase> Cases()
{
    SCase full;
    full.version = 8;
    full.frames = {
        {
            // arithmetic
            "trace(1 + 2 * 3); trace(10 / 4); trace(7 % 3); trace(-5 + 2); trace((2 - 10) / 4); trace(0x10 + 1e1);",
            // strings
            "var s = 'ab' + \"cd\"; trace(s); trace(s.length); trace(\"n=\" + 5); trace('say \"hi\"\\t|'); trace(\"caf\\u00e9\");",
            // conditions
            "if (3 > 2 && !(1 == 2)) trace('yes'); else trace('no');\n"
            "x = 5; if (x >= 6 || x <= 4) { trace('out'); } else { trace('in'); }\n"
            "trace(x == 5 ? 'five' : 'other'); trace(x === '5'); trace(x != 4); trace(typeof x);",
            // loops
            "var t = 0; for (var i = 1; i <= 10; i++) { if (i == 8) break; if (i % 2) continue; t += i; } trace(t);\n"
            "n = 3; do { n--; } while (n > 0); trace(n); w = 1; while (w < 100) w *= 3; trace(w);\n"
            "o = {a: 1}; for (var k in o) trace(k);",
            // functions
            "function fact(n) { if (n <= 1) return 1; return n * fact(n - 1); } trace(fact(5));\n"
            "var sq = function (v) { return v * v; }; trace(sq(9)); trace(Math.round(2.5)); trace(Math.round ((7/8)*100));",
            // objects, clips and errors
            "var a = [1, 2, 3]; a.push(4); trace(a.length); trace(a[2]); var p = new Object(); p.v = 2; p.v += 3; p.v++; trace(p.v);\n"
            "_root._progitem._xscale = 50; trace(_root._progitem._xscale); trace(_root._progitem._name);\n"
            "try { throw 'boom'; } catch (e) { trace('caught ' + e); }\n"
            "try { trace('t'); } catch (e) { trace('c'); } finally { trace('f'); } trace('after');\n"
            "try { throw 1; } catch (e) { trace('c' + e); } finally { trace('f2'); }\n"
            "function g() { try { return 'r'; } finally { trace('fin'); } } trace(g());",
        },
        {
            // the loading-page scripts, as the publisher writes them
            "if (_framesloaded>=_totalframes){gotoAndPlay(4);} \t\t\t\t\t\t\t\t\t\t"
            "_loadper = Math.round ((_framesloaded/_totalframes)*100); \t\t\t\t\t\t\t\t\t\t"
            "_root._progitem._xscale=_loadper;\t\t\t\t\t\t\t\t\t\t",
            "trace('not skipped');",
        },
        {"trace('frame 2 skipped');"},
        {"trace(_loadper); trace(_root._progitem._xscale);", "loadVariables('vars.txt', _root); tries = 0;"},
        // waits for the variables the server hands out
        {"if (loaded == 'yes' || tries > 100) { trace('vars ' + loaded + ' ' + n); trace('END'); stop(); } else { tries++; }"},
        {"gotoAndPlay(5);"},
    };
    // Some values worked out: the for loop adds 2 + 4 + 6 = 12, as odd numbers are skipped and 8
    // breaks; w goes 1, 3, 9, 27, 81, 243 and stops at the first value not below 100; (7/8)*100 is
    // 87.5 and rounds to 88; p.v is 2 + 3 + 1 = 6. "not skipped" shows that gotoAndPlay(4) lets
    // the rest of its frame's scripts run, while frame 3 is jumped over. The last line needs both
    // variables from vars.txt.
    full.expected = {"7", "2.5", "1", "-3", "-2", "26",
                     "abcd", "4", "n=5", "say \"hi\"\t|", "caf\xC3\xA9",
                     "yes", "in", "five", "false", "true", "number",
                     "12", "0", "243", "a",
                     "120", "81", "3", "88",
                     "4", "3", "6", "50", "_progitem", "caught boom", "t", "f", "after", "c1", "f2", "fin", "r",
                     "not skipped", "100", "100", "vars yes 42"};

    // SWF 4: the same kinds of script with SWF 4 actions only.
    SCase lite;
    // The loops here count with while, and the jump goes through _root.gotoAndPlay, with no
    // functions, objects or exceptions in the scripts.
    lite.version = 4;
    lite.frames = {
        {
            "trace(1 + 2 * 3); trace(10 / 4); trace(-5 + 2);",
            "s = \"ab\" + \"cd\"; trace(s); trace(\"n=\" + 5);",
            "x = 5; if (x > 4 && !(x == 6)) { trace(\"yes\"); } else { trace(\"no\"); } if (x <= 4 || x >= 6) trace(\"out\"); else trace(\"in\");",
            "t = 0; i = 0; while (i < 5) { i++; if (i == 2) continue; t += i; } trace(t); n = 3; do { n--; } while (n > 0); trace(n);",
            "trace(Math.round(2.5)); trace(Math.round(-2.5)); trace(Math.round(-2.6)); trace(int(7.9));",
            "_root._progitem._xscale=50; trace(_root._progitem._xscale); this._progitem._yscale = 25; trace(_progitem._yscale);",
        },
        {"_root.gotoAndPlay(4);"},
        {"trace(\"frame 2 skipped\");"},
        {"trace(\"END\"); stop();"},
    };
    // The 13 is 1 + 3 + 4 + 5: i is raised before the test, so continue drops the 2 and the last
    // pass adds 5. Halves round upwards, so 2.5 gives 3 and -2.5 gives -2, while -2.6 gives -3.
    // int(7.9) cuts to 7.
    lite.expected = {"7", "2.5", "-3", "abcd", "n=5", "yes", "in", "13", "0", "3", "-2", "-3", "7", "50", "25"};
    // SWF 5: no Greater and no Enumerate2, so other code paths.
    SCase five;
    // A single frame holds all the scripts, which run in order and share variables; a and b set
    // for fk are used again for nk.
    five.version = 5;
    five.frames = {{
        "trace(3 > 2); trace(2 >= 3); trace(4 <= 4); o = {a: 1}; for (k in o) trace(k + '=' + o[k]);",
        "x = 0; trace(x || 'empty'); trace(x && 'never'); _root._progitem._alpha = 50; trace(_root._progitem._alpha);",
        // a copy made by script can be removed by script again
        "d = 3; duplicateMovieClip(_progitem, 'copy', d); trace(copy._name); removeMovieClip(copy); trace(typeof copy);\n"
        "duplicateMovieClip(_progitem, 'other', 4); removeMovieClip('other'); trace(typeof other);",
        // a return from inside 'for'-'in' loops leaves the caller's values as they were
        "function fk(o) { for (var k in o) { return k; } return 'none'; } a = 7; b = 8; trace(a + fk({p: 1, q: 2, r: 3}).length + b);\n"
        "function nk(o) { for (var i in o) { for (var j in o) { if (i != j) return i + j; } } } trace(a + nk({p: 1, q: 2, r: 3}).length + b);",
        "trace('END'); stop();",
    }};
    // The last two values catch anything a return leaves behind from an unfinished for-in loop.
    // Whichever key comes first, fk returns one character, so 7 + 1 + 8 = 16; nk returns two, so 7
    // + 2 + 8 = 17. The sums don't depend on the order in which keys are listed.
    five.expected = {"true", "false", "true", "a=1", "empty", "0", "50", "copy", "undefined", "undefined", "16", "17"};
    return {full, lite, five};
}

// Splits at line feeds and keeps empty lines between others, but a final line feed adds no empty
// entry: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        // Without this, end + 1 would wrap round to 0 for a last line with no line feed, and the
        // loop would start again from the beginning.
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
    }
    return out;
}

// One player process runs all the movies, and its output is sorted back to the cases by index.
// Lines with other beginnings are ignored here but still shown when a check fails.
TEST(AsCompilerPlayer, TracedResultsMatchInRuffle)
{
    QZ_REQUIRE_TOOL("node");
    QZ_REQUIRE_TOOL("chromium");
    QZ_REQUIRE_NPM("@ruffle-rs/ruffle/ruffle.js");
    QZ_REQUIRE_NPM("playwright-core/index.mjs");
    const std::string npm = QZ_NPM_DIR;
    const std::string node = qztest::FindTool("node");

    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/qz-player-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::vector<SCase> cases = Cases();
    std::vector<std::string> args = {node, std::string(QZ_SOURCE_DIR) + "/tests/ascompiler/run_player.mjs", npm,
                                     qztest::FindTool("chromium"), dir};
    for (size_t i = 0; i < cases.size(); ++i) {
        STinyMovie movie;
        movie.version = cases[i].version;
        movie.clipName = "_progitem";
        for (const auto& frame : cases[i].frames) {
            // Added even before any script is compiled, so the movie keeps the frame numbers the
            // scripts jump to.
            movie.frames.emplace_back();
            for (const std::string& script : frame) movie.frames.back().push_back(CompileOrFail(script, movie.version));
        }
        std::string name = "movie" + std::to_string(i) + ".swf";
        std::vector<uint8_t> swf = BuildTinySwf(movie);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the player starts.
        std::ofstream(std::string(dir) + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(swf.data()), std::streamsize(swf.size()));
        args.push_back(name);
    }
    // Read by loadVariables in the first movie, whose frames 5 and 6 loop until loaded is "yes" or
    // the tries run out.
    std::ofstream(std::string(dir) + "/vars.txt") << "loaded=yes&n=42";
    SProcessResult r = RunProcess(args, 300);
    // Cleaning up comes before the exit code is asserted, because a failed ASSERT leaves the
    // function at once. The files go first, as rmdir removes empty directories only.
    for (size_t i = 0; i < cases.size(); ++i) std::remove((std::string(dir) + "/movie" + std::to_string(i) + ".swf").c_str());
    std::remove((std::string(dir) + "/vars.txt").c_str());
    rmdir(dir);
    ASSERT_EQ(r.exitCode, 0) << "the player run failed:\n" << r.out << r.err;

    std::vector<std::vector<std::string>> traced(cases.size());
    std::vector<std::string> outcome(cases.size());
    for (const std::string& line : Lines(r.out)) {
        size_t index = 0;
        if (line.rfind("trace ", 0) == 0) {
            // For "trace 0 n=5" the search from 6 finds the space after the index, giving index 0
            // and text "n=5". With no second space the traced text counts as empty.
            size_t space = line.find(' ', 6);
            index = std::stoul(line.substr(6, space - 6));
            if (index < cases.size()) traced[index].push_back(space == std::string::npos ? "" : line.substr(space + 1));
        } else if (line.rfind("done ", 0) == 0 || line.rfind("timeout ", 0) == 0) {
            size_t space = line.find(' ');
            index = std::stoul(line.substr(space + 1));
            if (index < cases.size()) outcome[index] = line.substr(0, space);
        }
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        // The outcome stays empty when neither a done nor a timeout line arrived, so that fails
        // here too.
        EXPECT_EQ(outcome[i], "done") << "SWF " << cases[i].version << " movie did not reach its end\n" << r.out << r.err;
        std::vector<std::string> expected = cases[i].expected;
        expected.push_back("END");
        // Compares count and order as well as text, so a trace from a skipped frame or one after
        // "END" fails.
        EXPECT_EQ(traced[i], expected) << "SWF " << cases[i].version << "\n" << r.out << r.err;
    }
}

} // namespace
