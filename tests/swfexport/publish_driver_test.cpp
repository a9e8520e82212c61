// The publishing driver over documents made in memory: the movie-wide tags of
// frame 0, page labels, the end action, previews, failures that leave
// nothing behind, and the frame export's display-list events as tags.
#include "export_util.h"
#include "publish_util.h"

#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"
#include "swfexport/SwfPublish.h"
#include "swfexport/objects/ASCompiler.h"
#include "swfexport/objects/zoSwfMovie.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <algorithm>
#include <fstream>

namespace {

using publishtest::FrameTags;
using publishtest::TagCodes;

// Publishes small documents made in memory, reads the movie back and compares its tags with what
// is expected. SDoc builds the document, Publish sends it through the shared checker, and the
// movie's tags are cut into frames with FrameTags, then counted, listed or read. The constants are
// the numeric tag codes of the SWF format. Frame numbers count from 0 through the whole movie and
// not within a page, so a page's first frame depends on the lengths of the pages built before it.
// The test of failing publishes calls CSwfPublish directly.
const int kSetBackground = 9;
const int kDoAction = 12;
const int kProtect = 24;
const int kPlace2 = 26;
const int kPlace3 = 70;
const int kRemove = 5;
const int kFrameLabel = 43;
const int kFileAttributes = 69;
const int kDefineShape3 = 32;

struct SDoc
{
    std::shared_ptr<CZoDocRoot> root = CZoDocRoot::Create();

    SDoc() { root->SetPageSize(ZoPageSize(200, 100)); }

    std::shared_ptr<CZoPage> AddPage(int frames) { return publishtest::AddPage(root, frames); }

    // Takes the colour last, after the frame count, so that it can be left out; the default
    // 0x0000FF is red, as colours are written 0xBBGGRR. The item starts at the page's first frame
    // unless the caller sets kStartFrame.
    static std::shared_ptr<CZoRectItem> AddRect(const std::shared_ptr<CZoPage>& page, double cx, double cy,
                                                int frames, int colour = 0x0000FF)
    {
        return publishtest::AddRect(page, zowx::geom::CPointF(cx, cy), colour, frames);
    }
};

using publishtest::SPublished;

SPublished Publish(const SDoc& doc, int code, int flags = 0,
                   const std::optional<CSwfPublish::TPageList>& pages = std::nullopt)
{
    return publishtest::PublishChecked(doc.root, code, flags, pages);
}

int CountTags(const std::vector<swfread::Tag>& tags, int code)
{
    int n = 0;
    for (const swfread::Tag& tag : tags)
        n += tag.code == code;
    return n;
}

// Drops the last byte, the zero that ends the string in the tag; the body must therefore hold at
// least that byte.
std::string Label(const swfread::Tag& tag)
{
    return std::string(tag.body.begin(), tag.body.end() - 1);
}

TEST(PublishDriver, FrameZeroStartsWithTheMovieWideTags)
{
    // Code 11 asks for compression twice and still expects FWS, the uncompressed signature, since
    // compressed movies begin with SWF 6. The file attributes tag is expected from version 8 on,
    // ahead of the protect and background tags.
    const struct
    {
        int code;
        bool protect;
        bool compression;
        std::vector<int> start;
        const char* signature;
        int version;
    } cases[] = {
        {11, false, true, {kSetBackground}, "FWS", 4},
        {11, true, true, {kProtect, kSetBackground}, "FWS", 4},
        {70, true, true, {kProtect, kSetBackground}, "CWS", 7},
        {70, false, false, {kSetBackground}, "FWS", 7},
        {80, true, true, {kFileAttributes, kProtect, kSetBackground}, "CWS", 8},
        {90, false, true, {kFileAttributes, kSetBackground}, "CWS", 9},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        SCOPED_TRACE(c.protect);
        SDoc doc;
        doc.root->SetBool(NPropId::kReadProtect, c.protect);
        doc.root->SetBool(NPropId::kCompression, c.compression);
        SDoc::AddRect(doc.AddPage(2), 50, 50, 2);
        const SPublished out = Publish(doc, c.code);
        ASSERT_TRUE(out.ok) << out.reason;
        EXPECT_EQ(out.movie.signature, c.signature);
        EXPECT_EQ(out.movie.version, c.version);
        // 200 x 100 pixels in twips.
        EXPECT_EQ(out.movie.frame.xmax, 4000);
        EXPECT_EQ(out.movie.frame.ymax, 2000);
        std::vector<int> codes = TagCodes(FrameTags(out.movie.tags, 0));
        // Keeps the leading tags and drops the rest of the frame. Were there fewer than expected,
        // resize would fill up with zeros and the comparison would fail.
        codes.resize(c.start.size());
        EXPECT_EQ(codes, c.start);
        EXPECT_EQ(CountTags(out.movie.tags, kProtect), c.protect ? 1 : 0);
    }
}

TEST(PublishDriver, PagesAreLabelledInBuildOrder)
{
    SDoc doc;
    SDoc::AddRect(doc.AddPage(1), 20, 20, 1, 0x0000FF);
    doc.AddPage(3);
    SDoc::AddRect(doc.AddPage(2), 80, 20, 2, 0x00FF00);
    // A looping document would gain one more frame for the jump back, and the count below would be
    // 4.
    doc.root->SetBool(NPropId::kLoop, false);
    // The list gives the build order and leaves page 1 out: 2 + 1 = 3 frames. Labels follow the
    // position in this list, not the page's index in the document, so page 2 becomes _page0.
    const SPublished out = Publish(doc, 90, 0, CSwfPublish::TPageList{2, 0});
    ASSERT_TRUE(out.ok) << out.reason;
    // Page 2 (two frames) first, then page 0.
    EXPECT_EQ(out.movie.frameCount, 3);
    const std::vector<swfread::Tag> first = FrameTags(out.movie.tags, 0);
    const std::vector<swfread::Tag> third = FrameTags(out.movie.tags, 2);
    // Both counts are asserted first, because the loops below check nothing in a frame that has no
    // label.
    ASSERT_EQ(CountTags(first, kFrameLabel), 1);
    ASSERT_EQ(CountTags(third, kFrameLabel), 1);
    for (const auto& tag : first)
    {
        if (tag.code == kFrameLabel)
        {
            EXPECT_EQ(Label(tag), "_page0");
        }
    }
    for (const auto& tag : third)
    {
        if (tag.code == kFrameLabel)
        {
            EXPECT_EQ(Label(tag), "_page1");
        }
    }
    // The green shape is placed first, the blue one replaces it on the second page.
    EXPECT_EQ(CountTags(third, kRemove), 1);
}

TEST(PublishDriver, EndActionLoopsOrStops)
{
    const struct
    {
        bool loop;
        int pages;
        int frameCount;
        int actionFrame;  // -1: none
        std::vector<std::string> faults;
    } cases[] = {
        {true, 2, 5, 4, {}},   // one extra frame holds the jump
        {false, 2, 4, 3, {}},  // stop in the last frame
        // The jump alone in frame 0, to a first page that is not there (a
        // player ignores it, and a movie of one frame loops by itself).
        {true, 0, 1, 0, {"movie: a script goes to _page0, which no frame is labelled"}},
        {false, 0, 1, -1, {}}, // no frame to stop in
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.loop);
        SCOPED_TRACE(c.pages);
        SDoc doc;
        doc.root->SetBool(NPropId::kLoop, c.loop);
        for (int i = 0; i < c.pages; ++i)
            SDoc::AddRect(doc.AddPage(2), 20, 20, 2);
        // c.faults lists what the checker is expected to object to; it is empty except for the
        // jump to a page that does not exist.
        const SPublished out = publishtest::PublishChecked(doc.root, 80, 0, std::nullopt, c.faults);
        ASSERT_TRUE(out.ok) << out.reason;
        EXPECT_EQ(out.movie.frameCount, c.frameCount);
        // One action in the expected frame and none in the others. With -1 no frame number
        // matches, so each frame must be free of actions.
        for (int f = 0; f < c.frameCount; ++f)
            EXPECT_EQ(CountTags(FrameTags(out.movie.tags, f), kDoAction), f == c.actionFrame ? 1 : 0) << f;
    }
}

TEST(PublishDriver, PreviewIsAnUncompressedVersion8Movie)
{
    SDoc doc;
    SDoc::AddRect(doc.AddPage(2), 50, 50, 2);
    // The preview flag outweighs the code: 20 goes in, yet version 8 is expected, and the item is
    // placed with the newer place tag.
    const SPublished out = Publish(doc, 20, NPublishFlag::kPreview);
    ASSERT_TRUE(out.ok) << out.reason;
    EXPECT_EQ(out.movie.signature, "FWS");
    EXPECT_EQ(out.movie.version, 8);
    EXPECT_EQ(CountTags(out.movie.tags, kPlace3), 1);
}

TEST(PublishDriver, FailedPublishLeavesNothingBehind)
{
    SDoc doc;
    SDoc::AddRect(doc.AddPage(2), 50, 50, 2);
    swftest::TempDir dir;
    // A folder cannot be made under a regular file.
    const std::string blocker = dir.file("plain");
    std::ofstream(blocker) << "x";
    CSwfPublish publish(doc.root);
    EXPECT_FALSE(publish.Publish(std::nullopt, doc.root, wxString::FromUTF8(blocker + "/movie.swf"), doc.root, 90, 0));
    EXPECT_FALSE(publish.GetFailureReason().empty());
    EXPECT_EQ(dir.list(), std::vector<std::string>{"plain"});
    EXPECT_EQ(doc.root->GetPageCount(), 1);

    // A write that fails at the end leaves what was there and no temporary file.
    const std::string taken = dir.file("taken.swf");
    // A file cannot replace a folder that has something in it, so the target path is occupied for
    // good. One call makes both levels.
    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(taken + "/inside"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    CSwfPublish failing(doc.root);
    EXPECT_FALSE(failing.Publish(std::nullopt, doc.root, wxString::FromUTF8(taken), doc.root, 90, 0));
    EXPECT_FALSE(failing.GetFailureReason().empty());
    std::vector<std::string> left = dir.list();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"plain", "taken.swf"}));
    EXPECT_TRUE(wxFileName::DirExists(wxString::FromUTF8(taken + "/inside")));
    EXPECT_EQ(doc.root->GetPageCount(), 1);
}

TEST(PublishDriver, PublishingTwiceGivesTheSameBytes)
{
    SDoc doc;
    auto page = doc.AddPage(6);
    auto rect = SDoc::AddRect(page, 30, 30, 6);
    SDoc::AddRect(page, 120, 60, 6, 0x00FF00);
    doc.AddPage(2);
    // Both runs share one document, so a change that the first leaves behind in it would show as a
    // difference, as would anything that varies between runs, such as a time or a random id.
    const SPublished a = Publish(doc, 90);
    const SPublished b = Publish(doc, 90);
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_EQ(a.bytes, b.bytes);
}

// One page of six frames per case; what the item's tags are over the frames.
TEST(PublishFrameExport, DisplayListEventsBecomeTags)
{
    {
        SCOPED_TRACE("a listed page that does not exist ends the list");
        SDoc doc;
        SDoc::AddRect(doc.AddPage(1), 20, 20, 1);
        SDoc::AddRect(doc.AddPage(1), 20, 20, 1);
        doc.root->SetBool(NPropId::kLoop, false);
        // Index 5 is past the two pages. The list is cut there, so page 1 after it is not built
        // either and one frame remains.
        const SPublished out = Publish(doc, 90, 0, CSwfPublish::TPageList{0, 5, 1});
        ASSERT_TRUE(out.ok);
        // The full sequence is compared. The shape's definition has to come before the tag that
        // places it, because a player knows a character once it is defined. kDoAction is the stop
        // that a document without looping gets in its last frame.
        EXPECT_EQ(TagCodes(FrameTags(out.movie.tags, 0)),
                  (std::vector<int>{kFileAttributes, kSetBackground, kFrameLabel, kDoAction, kDefineShape3, kPlace3}));
        EXPECT_EQ(out.movie.frameCount, 1);
    }
    {
        SCOPED_TRACE("an unchanged shape is placed once, a moving one modified every frame");
        SDoc doc;
        auto page = doc.AddPage(6);
        SDoc::AddRect(page, 30, 30, 6);
        auto moving = SDoc::AddRect(page, 120, 60, 6, 0x00FF00);
        auto unit = CZoMoveUnit::Create();
        // The geometry is copied before the centre is set, so that the unit differs from the item
        // in its centre alone: a move from x 120 to 170 over the six frames.
        unit->CopyGeometryFrom(*moving);
        unit->SetCenter(zowx::geom::CPointF(170, 60));
        unit->SetInt(NPropId::kStartFrame, 0);
        unit->SetInt(NPropId::kFrameCount, 6);
        // The base is named because the item also owns script units, with an InsertAt of their
        // own.
        moving->IZoMoveUnitOwner::InsertAt(0, unit);
        const SPublished out = Publish(doc, 70);
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(CountTags(out.movie.tags, kDefineShape3), 2);
        EXPECT_EQ(CountTags(FrameTags(out.movie.tags, 0), kPlace2), 2);
        // From here on the one place tag per frame belongs to the moving rectangle; the one at
        // rest needs none.
        for (int f = 1; f < 6; ++f)
            EXPECT_EQ(CountTags(FrameTags(out.movie.tags, f), kPlace2), 1) << f;
    }
    {
        SCOPED_TRACE("an item that leaves in the middle is removed and placed new when it is back");
        SDoc doc;
        auto page = doc.AddPage(6);
        SDoc::AddRect(page, 30, 30, 2);
        // Two equal rectangles on one spot stand for an item that goes and returns: the first
        // fills frames 0 and 1, the second frames 4 and 5.
        auto later = SDoc::AddRect(page, 30, 30, 2);
        later->SetInt(NPropId::kStartFrame, 4);
        const SPublished out = Publish(doc, 90);
        ASSERT_TRUE(out.ok);
        // Equal rectangles share one definition.
        EXPECT_EQ(CountTags(out.movie.tags, kDefineShape3), 1);
        const std::vector<int> perFrame[] = {{kPlace3}, {}, {kRemove}, {}, {kPlace3}, {}};
        for (int f = 0; f < 6; ++f)
        {
            std::vector<int> codes;
            for (const auto& tag : FrameTags(out.movie.tags, f))
                if (tag.code == kPlace3 || tag.code == kRemove)
                    codes.push_back(tag.code);
            EXPECT_EQ(codes, perFrame[f]) << f;
        }
    }
    {
        SCOPED_TRACE("the same content on two pages is defined once, on the first");
        SDoc doc;
        SDoc::AddRect(doc.AddPage(2), 30, 30, 2);
        SDoc::AddRect(doc.AddPage(2), 30, 30, 2);
        doc.root->SetBool(NPropId::kLoop, false);
        const SPublished out = Publish(doc, 90);
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(CountTags(out.movie.tags, kDefineShape3), 1);
        EXPECT_EQ(CountTags(FrameTags(out.movie.tags, 0), kDefineShape3), 1);
        // Removed at the second page's start and placed new at a new depth.
        EXPECT_EQ(CountTags(FrameTags(out.movie.tags, 2), kRemove), 1);
        EXPECT_EQ(CountTags(FrameTags(out.movie.tags, 2), kPlace3), 1);
    }
}

TEST(PublishFrameExport, MaskedItemIsPlacedAgainEveryFrame)
{
    SDoc doc;
    auto page = doc.AddPage(3);
    auto mask = SDoc::AddRect(page, 30, 30, 3);
    // The layer count includes the mask's own row.
    mask->SetMaskLayer(2);
    SDoc::AddRect(page, 40, 30, 3, 0x00FF00);
    const SPublished out = Publish(doc, 90);
    ASSERT_TRUE(out.ok);
    int clipping = 0;
    for (const auto& tag : out.movie.tags)
        clipping += tag.code == kPlace3 && swfread::readPlace(tag, 9).hasClipDepth;
    // One tag in the movie carries a clip depth, so the mask itself is placed once. The place tag
    // found in each later frame belongs to the masked rectangle, which is sent again though it
    // does not move.
    EXPECT_EQ(clipping, 1);
    for (int f = 1; f < 3; ++f)
        EXPECT_EQ(CountTags(FrameTags(out.movie.tags, f), kPlace3), 1) << f;
}

}  // namespace

namespace {

const int kDefineButton2 = 34;
const int kDefineSprite = 39;

TEST(PublishClips, NamedItemsAndItemsWithActionsGetATimelineOfTheirOwn)
{
    // A named item needs a clip and no button. For a click action the code decides: from 50 on the
    // clip's place tag carries the events, which SWF has known since version 5; below that, one
    // button is defined and the clip is still the one thing placed on the main timeline.
    const struct
    {
        int code;
        bool named;
        int sprites;
        int buttons;
    } cases[] = {
        {90, true, 1, 0},  {90, false, 1, 0}, {50, false, 1, 0},
        {40, false, 1, 1}, {20, true, 1, 0},  {11, false, 1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        SCOPED_TRACE(c.named);
        SDoc doc;
        auto page = doc.AddPage(3);
        // The second page exists as the goal of the click action. It shows nothing, so it adds no
        // clip or button to the counts.
        auto target = doc.AddPage(1);
        auto rect = SDoc::AddRect(page, 60, 40, 3);
        if (c.named)
        {
            rect->SetInt(NPropId::kInstanceKind, 1);
            rect->SetString(NPropId::kInstanceName, "box");
        }
        else
        {
            auto unit = CZoScriptUnit::Create();
            unit->SetInt(NPropId::kTriggerKind, NScriptKind::kTriggerClickA);
            unit->SetInt(NPropId::kActionKind, NScriptKind::kActionGoToPage);
            unit->SetInt(NPropId::kActionNumber, target->GetInt(NPropId::kPageId));
            rect->IZoScriptUnitOwner::InsertAt(0, unit);
        }
        const SPublished out = Publish(doc, c.code);
        ASSERT_TRUE(out.ok) << out.reason;
        // One clip for the three unchanged frames, placed once.
        EXPECT_EQ(CountTags(out.movie.tags, kDefineSprite), c.sprites);
        EXPECT_EQ(CountTags(out.movie.tags, kDefineButton2), c.buttons);
        const int placeCode = out.movie.version >= 8 ? kPlace3 : kPlace2;
        std::vector<swfread::Place> places;
        for (const auto& tag : FrameTags(out.movie.tags, 0))
            if (tag.code == placeCode)
                places.push_back(swfread::readPlace(tag, out.movie.version));
        ASSERT_EQ(places.size(), 1u);
        EXPECT_EQ(places[0].name, c.named ? "box" : "");
        EXPECT_EQ(places[0].hasEvents, !c.named && c.code >= 50);
        for (int f = 1; f < 3; ++f)
            EXPECT_EQ(CountTags(FrameTags(out.movie.tags, f), placeCode), 0) << f;
    }
}

}  // namespace

namespace {

// frame is stored as the trigger number. A frame trigger uses it, counted from 0 within its page;
// the click trigger below passes 0.
std::shared_ptr<CZoScriptUnit> ScriptUnit(int trigger, int frame, const wxString& text)
{
    auto unit = CZoScriptUnit::Create();
    unit->SetInt(NPropId::kTriggerKind, trigger);
    unit->SetInt(NPropId::kTriggerNumber, frame);
    unit->SetInt(NPropId::kActionKind, NScriptKind::kActionCustom);
    unit->SetString(NPropId::kActionText, text);
    return unit;
}

// A broken script drops only its own actions, and the report names the page
// and the item it came from, once however often it was compiled.
TEST(PublishScripts, BrokenScriptsAreReportedWithTheirPageAndItem)
{
    // The two codes lie on either side of 50, where click actions change from a button to events
    // of the clip, so the reports are checked for both forms.
    for (int code : {40, 90})
    {
        SCOPED_TRACE(code);
        SDoc doc;
        auto intro = doc.AddPage(4);
        intro->SetString(NPropId::kTitle, "Intro");
        // Both units go in at position 0 and so end up in reverse order; the trigger number and
        // not the position in the list decides on the frame.
        intro->IZoScriptUnitOwner::InsertAt(0, ScriptUnit(NScriptKind::kTriggerFrame, 1, "x = ;"));
        intro->IZoScriptUnitOwner::InsertAt(0, ScriptUnit(NScriptKind::kTriggerFrame, 2, "trace(2)"));
        // Shown in frames 0 and 2 of the second page: its events compile twice.
        auto second = doc.AddPage(3);
        for (int start : {0, 2})
        {
            auto rect = SDoc::AddRect(second, 60, 40, 1);
            rect->SetInt(NPropId::kStartFrame, start);
            // Both rectangles have the same title and the same broken script, so their two
            // failures give one and the same report.
            rect->SetString(NPropId::kTitle, "Button");
            rect->IZoScriptUnitOwner::InsertAt(0, ScriptUnit(NScriptKind::kTriggerClickA, 0, "y = ;"));
        }
        doc.root->SetBool(NPropId::kLoop, false);
        const SPublished out = Publish(doc, code);
        ASSERT_TRUE(out.ok) << out.reason;
        ASSERT_EQ(out.problems.size(), 2u);
        EXPECT_TRUE(out.problems[0].StartsWith("A script on page \"Intro\" did not compile (line 1")) << out.problems[0];
        // The script text follows on a line of its own and ends in two semicolons, its own and one
        // more.
        EXPECT_TRUE(out.problems[0].EndsWith("\nx = ;;")) << out.problems[0];
        EXPECT_TRUE(out.problems[1].StartsWith("A script on page \"2\", item \"Button\" did not compile"))
            << out.problems[1];
        EXPECT_EQ(CountTags(FrameTags(out.movie.tags, 1), kDoAction), 0);
        EXPECT_EQ(CountTags(FrameTags(out.movie.tags, 2), kDoAction), 1);
    }
}

}  // namespace

namespace {

const int kDefineBitsJpeg2 = 21;
const int kDefineBitsJpeg3 = 35;
const int kDefineEditText = 37;

std::vector<std::string> Labels(const std::vector<swfread::Tag>& tags)
{
    std::vector<std::string> out;
    for (const swfread::Tag& tag : tags)
        if (tag.code == kFrameLabel)
            out.push_back(Label(tag));
    return out;
}

TEST(PublishFrameExport, PagesWithoutFramesPicturesOnTwoPagesAndTextFields)
{
    {
        // The model keeps at least one frame on every page.
        SCOPED_TRACE("an empty page adds its label and ends the page before it");
        SDoc doc;
        SDoc::AddRect(doc.AddPage(2), 30, 30, 2);
        // Asks for 0 frames and gets 1, so the movie has 2 + 1 + 2 = 5.
        doc.AddPage(0);
        SDoc::AddRect(doc.AddPage(2), 90, 30, 2, 0x00FF00);
        doc.root->SetBool(NPropId::kLoop, false);
        const SPublished out = Publish(doc, 90);
        ASSERT_TRUE(out.ok) << out.reason;
        EXPECT_EQ(out.movie.frameCount, 5);
        EXPECT_EQ(TagCodes(FrameTags(out.movie.tags, 2)), (std::vector<int>{kFrameLabel, kRemove}));
        EXPECT_EQ(Labels(FrameTags(out.movie.tags, 2)), std::vector<std::string>{"_page1"});
        EXPECT_EQ(Labels(FrameTags(out.movie.tags, 3)), std::vector<std::string>{"_page2"});
    }
    {
        SCOPED_TRACE("the same picture on two pages is defined once, in the first frame of the first");
        SDoc doc;
        // A blank page in front moves the first use of the picture to frame 1, so that a
        // definition put in frame 0 would be noticed.
        doc.AddPage(1);
        wxImage picture(6, 4);
        picture.SetRGB(wxRect(0, 0, 6, 4), 200, 20, 20);
        for (int p = 0; p < 2; ++p)
        {
            auto page = doc.AddPage(2);
            auto image = CZoImageItem::Create();
            image->SetImage(picture);
            // The two centres, x 40 and 70, differ, so the definition must be shared by the
            // picture's content and not by its place.
            image->SetCenter(zowx::geom::CPointF(40 + 30 * p, 40));
            image->SetFrameCount(2);
            page->AppendItem(image);
        }
        doc.root->SetBool(NPropId::kLoop, false);
        const SPublished out = Publish(doc, 80);
        ASSERT_TRUE(out.ok) << out.reason;
        EXPECT_EQ(CountTags(out.movie.tags, kDefineBitsJpeg2) + CountTags(out.movie.tags, kDefineBitsJpeg3), 1);
        const std::vector<swfread::Tag> first = FrameTags(out.movie.tags, 1);
        EXPECT_EQ(CountTags(first, kDefineBitsJpeg2) + CountTags(first, kDefineBitsJpeg3), 1);
    }
    {
        SCOPED_TRACE("a text field gets a clip of its own above code 60 only");
        for (int code : {11, 50, 60, 70, 90})
        {
            SCOPED_TRACE(code);
            SDoc doc;
            auto page = doc.AddPage(2);
            auto field = CZoDynamicTextItem::Create();
            field->SetString(NPropId::kDynTextVariable, "score");
            field->SetCenter(zowx::geom::CPointF(60, 40));
            field->SetFrameCount(2);
            page->AppendItem(field);
            doc.root->SetBool(NPropId::kLoop, false);
            const SPublished out = Publish(doc, code);
            ASSERT_TRUE(out.ok) << out.reason;
            EXPECT_EQ(CountTags(out.movie.tags, kDefineSprite), code > 60 ? 1 : 0);
            // The field itself is defined at every code (SWF 4 has text fields).
            EXPECT_EQ(CountTags(out.movie.tags, kDefineEditText), 1);
        }
    }
}

}  // namespace
