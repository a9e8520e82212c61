// The export movie: versions per target player, header bytes, frames,
// identifiers shared with child movies, compiled scripts and sprites.
#include "export_util.h"

#include "platform/swfkit/FSActions.h"
#include "platform/swfkit/FSException.h"
#include "platform/swfkit/FSText.h"
#include "swfexport/objects/zoSwfObject.h"
#include "swfexport/objects/zoSwfShape.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SwfMovie, VersionPerPlayerCode)
{
    // A player code is not a version number and does not rise with it: 40 gives version 4, 30
    // gives 7 but 31 gives 8, and 7 gives 9. Each code therefore has its own row.
    const struct { int code, version; } cases[] = {
        {10, 4}, {11, 4}, {40, 4}, {50, 5}, {60, 6}, {20, 7}, {21, 7},
        {30, 7}, {70, 7}, {31, 8}, {80, 8}, {90, 9}, {7, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSwfVersionForPlayer(c.code), c.version) << "code " << c.code;
}

TEST(SwfMovie, SignatureFollowsCompressionAndVersion)
{
    // Compression is a request: with the flag set, versions 4 and 5 still come out as "FWS",
    // because compressed files exist only from version 6 on.
    const struct { int code; bool compressed; const char* signature; int version; } cases[] = {
        {60, true, "CWS", 6}, {50, true, "FWS", 5}, {90, true, "CWS", 9}, {90, false, "FWS", 9}, {11, true, "FWS", 4},
    };
    for (const auto& c : cases)
    {
        zoSwfMovie movie(c.code, false, c.compressed, false);
        // Asking for frame 0 is what creates it; the frame count of 1 read back below depends on
        // this call.
        movie.GetFrame(0);
        const std::vector<uint8_t> file = exporttest::WriteBytes(movie);
        ASSERT_GE(file.size(), 8u);
        EXPECT_EQ(std::string(file.begin(), file.begin() + 3), c.signature) << "code " << c.code;
        EXPECT_EQ(file[3], c.version) << "code " << c.code;
        // Compressed or not, the reader sees the same whole file.
        const swfread::Movie read = swfread::readMovie(file);
        EXPECT_EQ(read.frameCount, 1);
    }
}

TEST(SwfMovie, FramesGrowInBlocksAndCountTheHighestAskedFor)
{
    zoSwfMovie movie(90, false, false, false);
    // A negative index gives null and must not touch the count.
    EXPECT_EQ(movie.GetFrame(-1), nullptr);
    EXPECT_EQ(movie.GetFrameCount(), 0);
    SwfTagList* first = movie.GetFrame(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(movie.GetFrameCount(), 1);
    // The block of eight frames keeps the frame records in place.
    SwfTagList* seventh = movie.GetFrame(7);
    EXPECT_EQ(movie.GetFrame(0), first);
    // The count is the highest index asked for plus one, so index 7 gives 8 although frames 1 to 6
    // were never asked for.
    EXPECT_EQ(movie.GetFrameCount(), 8);
    EXPECT_EQ(movie.GetFrameRecord(7)->movie, &movie);
    EXPECT_EQ(&movie.GetFrameRecord(7)->tags, seventh);
    // Going back to a lower frame must not shrink the movie.
    movie.GetFrame(3);
    EXPECT_EQ(movie.GetFrameCount(), 8);
}

TEST(SwfMovie, EmptyFramesStillShowAndHeaderHoldsSizeAndRate)
{
    // The header holds the rate as 8.8 fixed point, fraction byte first: 29.97 * 256 = 7672.32,
    // cut to 7672 = 0x1DF8, so fraction 0xF8 and whole 0x1D.
    const struct { float rate; int fraction, whole; } rates[] = {{12.0f, 0x00, 0x0C}, {29.97f, 0xF8, 0x1D}};
    for (const auto& r : rates)
    {
        zoSwfMovie movie(90, false, false, false);
        movie.SetSize(4000, 2000);
        movie.SetFrameRate(r.rate);
        // Only frame 4 is asked for; frames 0 to 3 come into being empty, and each of the five is
        // written as a lone ShowFrame tag (code 1).
        movie.GetFrame(4);
        const swfread::Movie read = exporttest::WriteAndRead(movie);
        EXPECT_EQ(read.frameCount, 5);
        ASSERT_EQ(read.tags.size(), 5u);
        for (const swfread::Tag& tag : read.tags)
            EXPECT_EQ(tag.code, 1);
        EXPECT_EQ(read.rateFraction, r.fraction);
        EXPECT_EQ(read.rateWhole, r.whole);
        EXPECT_EQ(read.frame.xmin, 0);
        EXPECT_EQ(read.frame.xmax, 4000);
        EXPECT_EQ(read.frame.ymax, 2000);
        // Writing uses up the frames, so a movie has to be filled again before it could be written
        // a second time.
        EXPECT_EQ(movie.GetFrameCount(), 0);
    }
}

TEST(SwfMovie, BackgroundTakesRedFromTheLowBits)
{
    zoSwfMovie movie(90, false, false, false);
    movie.SetBackgroundColor(255);
    movie.SetBackgroundColor(0x00332211);
    const swfread::Movie read = exporttest::WriteAndRead(movie);
    // Two background tags and one ShowFrame: the second colour is added after the first and does
    // not replace it.
    ASSERT_EQ(read.tags.size(), 3u);
    EXPECT_EQ(read.tags[0].code, 9);
    EXPECT_EQ(swftest::hex(read.tags[0].body), "ff 00 00");
    EXPECT_EQ(swftest::hex(read.tags[1].body), "11 22 33");
}

// Shared by the tests that count compiles, so each of them sets it to 0 before its first script.
int g_compilerCalls = 0;

// Counts the call and hands on to the real compiler, so that the movie still gets real bytes or a
// real error.
unsigned char* CountingCompiler(const char* script, int* outLength, int swfVersion, SActionCompileError* error)
{
    ++g_compilerCalls;
    return compileSWFActionCodeEx(script, outLength, swfVersion, error);
}

std::string g_lastScript;
int g_lastVersion = 0;

unsigned char* RecordingCompiler(const char* script, int* outLength, int swfVersion, SActionCompileError* error)
{
    // Copied into a string, so the text can still be compared after the compile call has returned.
    g_lastScript = script;
    g_lastVersion = swfVersion;
    return compileSWFActionCodeEx(script, outLength, swfVersion, error);
}

TEST(SwfMovie, EqualScriptsCompileOnceIntoSeparateBuffers)
{
    zoSwfMovie movie(60, false, false, false);
    movie.SetCompileFunction(&CountingCompiler);
    g_compilerCalls = 0;
    int length1 = 0, length2 = 0;
    std::shared_ptr<uint8_t[]> bytes1, bytes2;
    ASSERT_TRUE(movie.CompileScript("stop();", length1, bytes1));
    ASSERT_TRUE(movie.CompileScript("stop();", length2, bytes2));
    EXPECT_EQ(g_compilerCalls, 1);
    ASSERT_EQ(length1, length2);
    // The second result comes without a compiler call but in its own buffer, so a change to one
    // caller's bytes cannot reach the other's.
    EXPECT_NE(bytes1.get(), bytes2.get());
    EXPECT_EQ(std::memcmp(bytes1.get(), bytes2.get(), size_t(length1)), 0);
    EXPECT_TRUE(movie.GetScriptErrors().empty());
}

TEST(SwfMovie, FailedScriptsAreKeptOnTheRootAndCompiledAgain)
{
    zoSwfMovie root(80, false, false, false);
    zoSwfMovie child(80, false, false, false);
    child.SetParent(&root);
    root.SetCompileFunction(&CountingCompiler);
    g_compilerCalls = 0;
    int length = 7;
    std::shared_ptr<uint8_t[]> bytes;
    // An empty script fails before the compiler is reached and leaves no error entry; the list
    // checked below starts with "x = ;".
    EXPECT_FALSE(child.CompileScript("", length, bytes));
    EXPECT_EQ(g_compilerCalls, 0);
    child.SetScriptSource("Intro", "");
    EXPECT_FALSE(child.CompileScript("x = ;", length, bytes));
    EXPECT_FALSE(child.CompileScript("x = ;", length, bytes));
    // Unlike a success, a failure is not remembered: both calls reach the compiler, which was set
    // on the root only.
    EXPECT_EQ(g_compilerCalls, 2);
    // The same text from the same place is reported once; from an item, again.
    child.SetScriptSource("Intro", "Button");
    EXPECT_FALSE(child.CompileScript("x = ;", length, bytes));
    // Three failures give two entries: the two from page "Intro" without an item fall together,
    // the one from "Button" stands apart.
    ASSERT_EQ(root.GetScriptErrors().size(), 2u);
    const SScriptError& error = root.GetScriptErrors()[0];
    EXPECT_EQ(error.text, "x = ;");
    EXPECT_EQ(error.line, 1);
    EXPECT_GT(error.column, 0);
    EXPECT_FALSE(error.message.empty());
    EXPECT_EQ(error.page, "Intro");
    EXPECT_EQ(error.item, "");
    EXPECT_EQ(root.GetScriptErrors()[1].item, "Button");
    EXPECT_EQ(child.GetScriptErrors().size(), 2u);
}

TEST(SwfMovie, ScriptsReachTheCompilerAsUtf8WithTheRootVersion)
{
    // Root and child differ on purpose: code 60 means version 6 and code 80 version 8, so the 6
    // recorded below can only come from the root.
    zoSwfMovie root(60, false, false, false);
    zoSwfMovie child(80, false, false, false);
    child.SetParent(&root);
    root.SetCompileFunction(&RecordingCompiler);
    int length = 0;
    std::shared_ptr<uint8_t[]> bytes;
    ASSERT_TRUE(child.CompileScript(wxString::FromUTF8("trace(\"caf\xC3\xA9 \xE6\x97\xA5\");"), length, bytes));
    EXPECT_EQ(g_lastScript, "trace(\"caf\xC3\xA9 \xE6\x97\xA5\");");
    EXPECT_EQ(g_lastVersion, 6);
}

TEST(SwfMovie, IdentifiersComeFromTheRootThroughChildren)
{
    zoSwfMovie root(90, false, false, false);
    zoSwfMovie child(80, false, false, false);
    zoSwfMovie grandchild(80, false, false, false);
    child.SetParent(&root);
    grandchild.SetParent(&child);
    EXPECT_EQ(root.NewIdentifier(), 1);
    // One counter serves the whole tree; the grandchild reaches it through its parent, so numbers
    // never repeat between levels.
    EXPECT_EQ(grandchild.NewIdentifier(), 2);
    EXPECT_EQ(child.NewIdentifier(), 3);
    EXPECT_EQ(root.NewIdentifier(), 4);
    EXPECT_EQ(grandchild.GetRoot(), &root);
    root.SetFrameRate(25.0f);
    EXPECT_FLOAT_EQ(grandchild.GetRootFrameRate(), 25.0f);
}

TEST(SwfMovie, IdentifierOverflowFails)
{
    zoSwfMovie root(90, false, false, false);
    zoSwfMovie child(80, false, false, false);
    child.SetParent(&root);
    // Uses up 1 to 65535, the range of a 16-bit character identifier. The next request comes from
    // the child, which must meet the same limit.
    for (int i = 1; i <= 0xFFFF; ++i)
        root.NewIdentifier();
    try
    {
        child.NewIdentifier();
        FAIL() << "identifier 65536 was handed out";
    }
    catch (const transform::FSException& e)
    {
        EXPECT_STREQ(e.what(), "A movie holds at most 65535 characters");
    }
}

TEST(SwfMovie, SpriteHandsDefinitionsToItsParentFrame)
{
    zoSwfMovie root(90, false, false, false);
    zoSwfMovie child(80, false, false, false);
    child.SetParent(&root);
    // The square takes identifier 1 from the root, which is why the clip built below gets 2.
    auto square = std::make_shared<zoSwfRectangle>(0, 0, 200, 200);
    DefineAndPlaceInFrame(*child.GetFrameRecord(0), square, 0);
    // Font information must also leave the sprite, since a sprite may not hold definition tags.
    // Font 7 is not defined here; only where the tag ends up matters.
    child.GetFrame(0)->push_back(std::make_shared<transform::FSDefineFontInfo>(
        7, "Face", false, false, std::vector<int>{65}));
    child.GetFrame(1)->push_back(std::make_shared<transform::FSDoAction>());
    child.GetFrame(2);

    SwfTagList* parentTags = root.GetFrame(0);
    // Moves the child's definitions into the parent's tags and empties the child, but leaves
    // adding the clip itself to the caller.
    auto clip = child.BuildMovieClip(root.NewIdentifier(), *parentTags);
    EXPECT_EQ(child.GetFrameCount(), 0);
    ASSERT_EQ(parentTags->size(), 2u);
    EXPECT_EQ((*parentTags)[0]->type(), transform::kDefineShape3Tag);
    EXPECT_EQ((*parentTags)[1]->type(), transform::kDefineFontInfoTag);
    EXPECT_EQ(clip->identifier(), 2);
    EXPECT_EQ(clip->frameCount(), 3);
    std::vector<int> codes;
    for (const auto& tag : clip->objects())
        codes.push_back(tag->type());
    // Frame by frame: place and show, action and show, then a bare show for the empty third frame.
    EXPECT_EQ(codes, (std::vector<int>{transform::kPlaceObject3Tag, transform::kShowFrameTag, transform::kDoActionTag,
                                       transform::kShowFrameTag, transform::kShowFrameTag}));
    // Added after the definitions, because the clip's place tag refers to the shape, which must be
    // defined earlier in the file.
    parentTags->push_back(clip);
    const swfread::Movie read = exporttest::WriteAndRead(root);
    ASSERT_EQ(read.tags.size(), 4u);
    EXPECT_EQ(read.tags[2].code, 39);
}

TEST(SwfMovie, WriteFailureIsReported)
{
    zoSwfMovie movie(90, false, false, false);
    movie.GetFrame(0);
    // The folder does not exist, so the file cannot be opened; the caller learns of it by an
    // exception.
    EXPECT_THROW(movie.WriteToFile("/nonexistent-folder/movie.swf"), transform::FSFileException);
}

}  // namespace
