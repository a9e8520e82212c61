/*
 * Builds small documents for the tests, publishes them and checks the structure of the movie that
 * results. PublishChecked writes the file, reads it back, passes it to CheckMovie and publishes
 * once more to compare the bytes. CheckMovie walks the main timeline and, by recursion, the
 * sprites in it; characters, page references and faults are gathered for the whole movie, while
 * occupied depths belong to one timeline. Page references are resolved after the walk, when the
 * labels are known. CheckWithOutsideParsers gives the same files and their action blocks to
 * parsers run under node.
 */
#include "publish_util.h"

#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/items/ZoItemClasses.h"
#include "swfexport/SwfPublish.h"
#include "swfexport/objects/ASCompiler.h"
#include "tests/ascompiler/run_process.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <fstream>

#include <map>
#include <set>

namespace publishtest {

namespace {

const int kShowFrame = 1;
const int kRemoveObject = 5;
const int kDoAction = 12;
const int kPlaceObject2 = 26;
const int kPlaceObject3 = 70;
const int kFrameLabel = 43;
const int kDefineSprite = 39;
const int kDefineButton2 = 34;
const int kDefineVideoStream = 60;
const int kActionEnd = 0;
const int kActionGotoLabel = 0x8C;
const int kActionPush = 0x96;
// Actions from this code up carry a 16-bit length and a body; those below are a single byte.
const int kFirstLongAction = 0x80;
const int kPushString = 0;
// Bytes of the other Push value types: float, null, undefined, register,
// boolean, double, integer, constants.
const std::map<int, size_t> kPushValueSizes = {{1, 4}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 8}, {7, 4}, {8, 1}, {9, 2}};
// The go-to of a page that no longer exists names this label, which no frame has.
const char* const kMissingPageLabel = "_page-1";
// The missing page's label starts with this stem too, so it is collected like the others and
// exempted only in CheckPageReferences.
const char* const kPageLabelStem = "_page";

// Tags that create a character, with its identifier in the first two bytes of the body. A code
// left out here is never entered as defined, so placing its character would be reported as a
// fault.
const std::set<int> kDefinitionTags = {2, 10, 14, 20, 21, 22, 32, 33, 34, 35, 36, 37, 39, 46, 48, 60, 83};

// Reads low byte first and gives 0 when either byte lies past the end, so callers may pass short
// bodies without a check of their own.
uint16_t U16(const std::vector<uint8_t>& body, size_t at)
{
    return at + 1 < body.size() ? static_cast<uint16_t>(body[at] | (body[at + 1] << 8)) : 0;
}

// Holds what spans the whole movie: character identifiers are shared by all timelines, so a sprite
// may place what the main timeline defined before it.
struct SChecker
{
    int version = 0;
    std::set<int> defined;
    SMovieCheck result;

    // The place grows with the nesting, as in "movie tag 3 (code 39) sprite 7 tag 0 (code 26)".
    // PublishChecked compares these texts exactly with the faults a test expects, so a change of
    // wording changes those tests.
    void Fault(const std::string& where, const std::string& what) { result.faults.push_back(where + ": " + what); }

    // Definition tag code of each character.
    std::map<int, int> kinds;
    // Kept until the walk is over, because a script may go to a page whose label comes later.
    std::set<std::string> pageReferences;

    void Timeline(const std::vector<swfread::Tag>& tags, const std::string& where, int declaredFrames)
    {
        // Starts empty for each timeline, since a sprite numbers its depths independently of its
        // parent.
        std::map<int, int> used;  // depth -> character
        int frames = 0;
        for (size_t i = 0; i < tags.size(); ++i)
        {
            const swfread::Tag& tag = tags[i];
            const std::string at = where + " tag " + std::to_string(i) + " (code " + std::to_string(tag.code) + ")";
            if (tag.code == kShowFrame)
                ++frames;
            else if (kDefinitionTags.count(tag.code))
                Definition(tag, at);
            else if (tag.code == kPlaceObject2 || tag.code == kPlaceObject3)
                Place(tag, at, used, declaredFrames == 1 && where != "movie");
            else if (tag.code == kRemoveObject)
            {
                // The tag holds the character first and the depth behind it.
                const int depth = U16(tag.body, 2);
                const auto shown = used.find(depth);
                if (shown == used.end())
                    Fault(at, "removes free depth " + std::to_string(depth));
                else if (shown->second != U16(tag.body, 0))
                    Fault(at, "removes character " + std::to_string(U16(tag.body, 0)) + " from depth " +
                                  std::to_string(depth) + ", which shows " + std::to_string(shown->second));
                // The depth is freed even when the wrong character was named, so that one mistake
                // does not also fault the next placement there.
                if (shown != used.end())
                    used.erase(shown);
            }
            else if (tag.code == kDoAction)
                ActionBlock(tag.body, at);
            else if (tag.code == kFrameLabel)
                result.labels.push_back(std::string(tag.body.begin(), tag.body.end() - (tag.body.empty() ? 0 : 1)));
        }
        if (frames != declaredFrames)
            Fault(where, std::to_string(frames) + " frames, " + std::to_string(declaredFrames) + " declared");
    }

    void Definition(const swfread::Tag& tag, const std::string& at)
    {
        const int id = DefinedId(tag);
        // DefinedId gives -1 for a body too short to hold an identifier, so that case is reported
        // here as well. The walk goes on after the fault.
        if (id <= 0 || !defined.insert(id).second)
            Fault(at, "character " + std::to_string(id) + " defined again or zero");
        kinds[id] = tag.code;
        if (tag.code == kDefineButton2)
            ButtonActions(tag, at);
        if (tag.code != kDefineSprite)
            return;
        // The sprite's body is its identifier, its frame count and then a tag list of its own,
        // which Timeline reads like the movie's. An exception in there becomes a fault, so the
        // rest of the movie is still checked.
        swfread::Bits in(tag.body);
        in.u16();
        const int frames = static_cast<int>(in.u16());
        try
        {
            Timeline(swfread::readTags(in), at + " sprite " + std::to_string(id), frames);
        }
        catch (const std::exception& e)
        {
            Fault(at, std::string("sprite does not read: ") + e.what());
        }
    }

    // A one-frame sprite may be the clip form whose inner placements carry no filter.
    void Place(const swfread::Tag& tag, const std::string& at, std::map<int, int>& used, bool oneFrameSprite)
    {
        swfread::Place place;
        try
        {
            place = swfread::readPlace(tag, version);
        }
        catch (const std::exception& e)
        {
            Fault(at, std::string("placement does not read: ") + e.what());
            return;
        }
        // Tags are taken in file order, so this also catches a character defined only after its
        // first use.
        if (place.hasCharacter && !defined.count(place.id))
            Fault(at, "places undefined character " + std::to_string(place.id));
        // A move needs an occupied depth and changes its occupant only if it names a character. A
        // placement without move needs a free depth; on a conflict the map keeps the old occupant.
        if (place.move)
        {
            if (!used.count(place.depth))
                Fault(at, "modifies free depth " + std::to_string(place.depth));
            else if (place.hasCharacter)
                used[place.depth] = place.id;
        }
        else if (!used.emplace(place.depth, place.id).second)
            Fault(at, "places new on used depth " + std::to_string(place.depth));
        if (tag.code == kPlaceObject3)
        {
            // Looked up after the update above, so a replacement is judged by the new character.
            const auto shown = used.find(place.depth);
            const bool video = shown != used.end() && kinds[shown->second] == kDefineVideoStream;
            // Videos and masks are placed without a filter list.
            const bool mask = place.clipDepth != 0;
            const size_t filters = place.filters.size();
            // The condition groups as (video or mask) first. Other placements must carry exactly
            // one filter, and only inside a one-frame sprite may they have none.
            if (video || mask ? filters != 0 : filters > 1 || (filters == 0 && !oneFrameSprite))
                Fault(at, std::to_string(filters) + " filters on a placement" +
                              (video ? " of a video" : mask ? " of a mask" : ""));
        }
        for (const swfread::ClipEvent& event : place.events)
            ActionBlock(event.actions, at + " clip event");
    }

    void ButtonActions(const swfread::Tag& tag, const std::string& at)
    {
        try
        {
            for (const swfread::ButtonCondition& condition : swfread::readDefineButton2(tag).conditions)
                ActionBlock(condition.actions, at + " button condition");
        }
        catch (const std::exception& e)
        {
            Fault(at, std::string("button does not read: ") + e.what());
        }
    }

    // One end flag closing the block; the page labels the records name.
    void ActionBlock(const std::vector<uint8_t>& block, const std::string& at)
    {
        if (block.empty() || block.back() != kActionEnd)
            Fault(at, "action block without its end flag");
        // Blocks from frames, clip events and buttons all end up here, which lets
        // CheckWithOutsideParsers pass on every one that was closed properly.
        result.actionBlocks.push_back(block);
        size_t i = 0;
        while (i < block.size() && block[i] != kActionEnd)
        {
            const int code = block[i++];
            if (code < kFirstLongAction)
                continue;
            const size_t length = U16(block, i);
            i += 2;
            // Checked before the body is touched, since the string built below would otherwise
            // read past the block.
            if (i + length > block.size())
            {
                Fault(at, "action record runs past the block");
                return;
            }
            // The label's closing zero is left out: "_page2" has a length of 7 and yields six
            // characters. An empty body has no zero to drop.
            if (code == kActionGotoLabel)
                PageReference(std::string(block.begin() + i, block.begin() + i + length - (length ? 1 : 0)));
            if (code == kActionPush)
                PushedStrings(block, i, i + length);
            i += length;
        }
        // The loop stops at the first end flag. In the block 06 00 07 00 it stops at index 1, and
        // 2 is not the size 4, so the early flag is reported.
        if (i + 1 != block.size())
            Fault(at, "end flag inside the action block");
    }

    void PushedStrings(const std::vector<uint8_t>& block, size_t from, size_t to)
    {
        while (from < to)
        {
            const int type = block[from++];
            if (type == kPushString)
            {
                // A string without its closing zero ends at the record's end and does not run into
                // the next action.
                size_t end = from;
                while (end < to && block[end] != 0)
                    ++end;
                PageReference(std::string(block.begin() + from, block.begin() + end));
                from = end + 1;
                continue;
            }
            const auto size = kPushValueSizes.find(type);
            // The size of an unknown type is unknown too, so nothing after it can be located; the
            // strings before it are already collected.
            if (size == kPushValueSizes.end())
                return;
            from += size->second;
        }
    }

    void PageReference(const std::string& text)
    {
        // Searching backwards from position 0 can match only there, which makes this a test for
        // the beginning of the text. The set reduces repeated references to one fault.
        if (text.rfind(kPageLabelStem, 0) == 0)
            pageReferences.insert(text);
    }

    void CheckPageReferences()
    {
        const std::set<std::string> labels(result.labels.begin(), result.labels.end());
        for (const std::string& reference : pageReferences)
            if (reference != kMissingPageLabel && !labels.count(reference))
                Fault("movie", "a script goes to " + reference + ", which no frame is labelled");
    }
};

}  // namespace

std::shared_ptr<CZoPage> AddPage(const std::shared_ptr<CZoDocRoot>& root, int frames)
{
    auto page = CZoPage::Create();
    page->SetBool(NPropId::kPageAutoFrameCount, false);
    page->SetInt(NPropId::kFrameCount, frames);
    root->AppendPage(page);
    root->NewPageId(page);
    return page;
}

std::shared_ptr<CZoDocRoot> NewWhiteRoot(int width, int height)
{
    auto root = CZoDocRoot::Create();
    root->SetPageSize(ZoPageSize(width, height));
    root->SetInt(NPropId::kBackgroundColor, 0xFFFFFF);
    return root;
}

// Inserting at the current count appends, so scripts keep the order in which a test adds them.
void AddFrameScript(const std::shared_ptr<CZoPage>& page, int frame, int action, const wxString& text, int number)
{
    auto unit = CZoScriptUnit::Create();
    unit->SetInt(NPropId::kTriggerKind, NScriptKind::kTriggerFrame);
    unit->SetInt(NPropId::kTriggerNumber, frame);
    unit->SetInt(NPropId::kActionKind, action);
    unit->SetString(NPropId::kActionText, text);
    unit->SetInt(NPropId::kActionNumber, number);
    page->IZoScriptUnitOwner::InsertAt(page->IZoScriptUnitOwner::GetCount(), unit);
}

void AddFrameScript(const std::shared_ptr<CZoPage>& page, int frame, const wxString& text)
{
    AddFrameScript(page, frame, NScriptKind::kActionCustom, text);
}

std::shared_ptr<CZoRectItem> AddRect(const std::shared_ptr<CZoPage>& page, zowx::geom::CPointF centre, int colour,
                                     int frames)
{
    auto rect = CZoRectItem::Create();
    rect->SetCenter(centre);
    rect->SetSize(zowx::geom::CPointF(40, 30));
    rect->SetDouble(NPropId::kEdgeWidth, 0);
    rect->SetFrameCount(frames);
    // The colour is given as 0xRRGGBB and gets full opacity here: 0x336699 becomes 0xFF336699. The
    // OR is done unsigned because the top bit is set.
    rect->SetSingleColor(static_cast<int>(0xFF000000u | static_cast<unsigned>(colour)));
    page->AppendItem(rect);
    return rect;
}

// Gives -1 for a tag that defines nothing or is too short, while 0 means the tag really holds the
// identifier zero.
int DefinedId(const swfread::Tag& tag)
{
    return kDefinitionTags.count(tag.code) && tag.body.size() >= 2 ? U16(tag.body, 0) : -1;
}

SMovieCheck CheckMovie(const swfread::Movie& movie)
{
    SChecker checker;
    checker.version = movie.version;
    // The name "movie" has a meaning: Timeline compares with it to keep a one-frame movie from
    // getting the filter exception meant for one-frame sprites.
    checker.Timeline(movie.tags, "movie", movie.frameCount);
    checker.CheckPageReferences();
    return checker.result;
}

// When publishing fails it returns early with the reason, the problems and an empty movie, and
// reports no test failure itself, so callers must check ok. An unreadable movie is reported here
// and leaves ok true.
SPublished PublishChecked(const std::shared_ptr<CZoDocRoot>& root, int code, int flags,
                          const std::optional<std::vector<int>>& pages, const std::vector<std::string>& expectedFaults)
{
    swftest::TempDir dir;
    const std::string path = dir.file("out/movie.swf");
    SPublished result;
    {
        CSwfPublish publish(root);
        result.ok = publish.Publish(pages, root, wxString::FromUTF8(path), root, code, flags);
        result.reason = publish.GetFailureReason();
        result.problems = publish.GetProblems();
    }
    if (!result.ok)
        return result;
    result.bytes = swftest::readFile(path);
    try
    {
        result.movie = swfread::readMovie(result.bytes);
    }
    catch (const std::exception& e)
    {
        ADD_FAILURE() << "the movie does not read: " << e.what();
        return result;
    }
    result.check = CheckMovie(result.movie);
    EXPECT_EQ(result.check.faults, expectedFaults);
    // A new publisher writes the same document to the same path. Different bytes would mean that
    // the output depends on more than the document and the arguments, or that the first publish
    // changed the document.
    CSwfPublish again(root);
    EXPECT_TRUE(again.Publish(pages, root, wxString::FromUTF8(path), root, code, flags));
    EXPECT_TRUE(swftest::readFile(path) == result.bytes) << "a second publish gave other bytes";
    return result;
}

// Returns the faults as text, empty when there are none. The named movies must already lie in the
// directory, where the script and the action list are written too.
std::string CheckWithOutsideParsers(const std::string& node, const std::string& dir,
                                    const std::vector<std::string>& names)
{
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before node starts.
    std::ofstream(dir + "/parse.mjs") << R"JS(
const [modules, ...files] = process.argv.slice(2);
const { parseSwf } = await import(modules + "/swf-parser/lib/index.mjs");
const { readFileSync } = await import("fs");
for (const file of files) {
  const movie = parseSwf(new Uint8Array(readFileSync(file)));
  for (const tag of movie.tags) console.log(`${tag.type}`);
}
)JS";
    std::vector<std::string> parseArgs = {node, dir + "/parse.mjs", QZ_NPM_DIR};
    std::ofstream blocks(dir + "/actions.txt");
    std::string faults;
    for (const std::string& name : names)
    {
        parseArgs.push_back(dir + "/" + name);
        const SMovieCheck check = CheckMovie(swfread::readMovie(swftest::readFile(dir + "/" + name)));
        if (!check.faults.empty())
            faults += name + ": " + check.faults.front() + "\n";
        // One line of hex for each block, without its end flag: the bytes 96 02 00 become
        // "960200".
        for (const std::vector<uint8_t>& block : check.actionBlocks)
        {
            static const char* digits = "0123456789abcdef";
            // CheckMovie checked the closing end flag; the rest must read.
            for (size_t i = 0; i + 1 < block.size(); ++i)
                blocks << digits[block[i] >> 4] << digits[block[i] & 15];
            blocks << "\n";
        }
    }
    // Closed here so that buffered lines reach the file before the second process reads it.
    blocks.close();
    const SProcessResult parsed = RunProcess(parseArgs, 120);
    if (parsed.exitCode != 0)
        return faults + "swf-parser: " + parsed.out + parsed.err;
    // swf-parser's type numbers for tags it could not decode.
    if (("\n" + parsed.out).find("\n52\n") != std::string::npos || ("\n" + parsed.out).find("\n53\n") != std::string::npos)
        faults += "swf-parser left tags raw\n";
    const SProcessResult actions = RunProcess(
        {node, std::string(QZ_SOURCE_DIR) + "/tests/ascompiler/check_actions.mjs", QZ_NPM_DIR, dir + "/actions.txt"}, 60);
    if (actions.exitCode != 0)
        return faults + "avm1-parser: " + actions.err;
    // The action check can end with exit code 0 and still report errors in its output, so the text
    // is searched as well.
    if (actions.out.find("error") != std::string::npos)
        faults += "avm1-parser: " + actions.out;
    return faults;
}

std::vector<int> TagCodes(const std::vector<swfread::Tag>& tags)
{
    std::vector<int> codes;
    for (const swfread::Tag& tag : tags)
        codes.push_back(tag.code);
    return codes;
}

// Frames count from zero, and the ShowFrame tags are left out. For the tags A, ShowFrame, B,
// ShowFrame, n = 1 gives B and a frame past the end gives an empty list.
std::vector<swfread::Tag> FrameTags(const std::vector<swfread::Tag>& tags, int n)
{
    std::vector<swfread::Tag> out;
    int frame = 0;
    for (const swfread::Tag& tag : tags)
    {
        if (tag.code == kShowFrame)
        {
            // The ShowFrame that closes frame n ends the walk; an earlier one only moves the
            // counter on.
            if (frame++ == n)
                break;
            continue;
        }
        if (frame == n)
            out.push_back(tag);
    }
    return out;
}

}  // namespace publishtest
