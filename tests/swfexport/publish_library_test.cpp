// Library clips, drawing pads and videos placed on published pages: sprites
// built from the library object's own pages, shared by every placement, and
// video streams placed again in every frame.
#include "export_util.h"
#include "flv_util.h"
#include "publish_util.h"

#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"
#include "swfexport/SwfPublish.h"
#include "swfexport/objects/ASCompiler.h"
#include "swfexport/objects/MediaInfoReader.h"

#include <gtest/gtest.h>

namespace
{

using publishtest::FrameTags;
using publishtest::PublishChecked;

// Two placement codes are kept because a placed item may be written with either, and Placements()
// accepts both.
const int kPlace2 = 26;
const int kPlace3 = 70;
const int kFrameLabel = 43;
const int kDoAction = 12;
const int kDefineSprite = 39;
const int kDefineVideoStream = 60;
const int kVideoFrame = 61;
const int kShowFrame = 1;

// The document itself does not loop, while AddClip turns kLoop on for its clips, so a jump back
// found in a clip's sprite comes from the clip's own setting.
std::shared_ptr<CZoDocRoot> NewDocument()
{
    auto root = CZoDocRoot::Create();
    root->SetPageSize(ZoPageSize(200, 100));
    root->SetBool(NPropId::kLoop, false);
    return root;
}

// The automatic frame count is switched off so that the page keeps exactly the count given here.
// The tests add these counts up to predict sprite lengths. The page belongs to nothing yet; the
// caller appends it to a clip or a pad.
std::shared_ptr<CZoPage> ClipPage(int frames)
{
    auto page = CZoPage::Create();
    page->SetBool(NPropId::kPageAutoFrameCount, false);
    page->SetInt(NPropId::kFrameCount, frames);
    return page;
}

// A looping library clip of two pages (3 and 2 frames), a rectangle on each.
std::shared_ptr<CZoMovieClip> AddClip(const std::shared_ptr<CZoDocRoot>& root, const wxString& title)
{
    auto clip = CZoMovieClip::Create();
    clip->SetString(NPropId::kTitle, title);
    clip->SetBool(NPropId::kLoop, true);
    for (int frames : {3, 2}) {
        auto page = ClipPage(frames);
        clip->AppendPage(page);
        // The page belongs to the clip, but its id is requested from the document root.
        root->NewPageId(page);
        // Position and colour follow from the frame count, so the two pages draw different
        // rectangles: 3 frames give x 50 and colour 0x0002FD, 2 frames give x 40 and colour
        // 0x0001FE.
        publishtest::AddRect(page, zowx::geom::CPointF(20 + 10 * frames, 20), 0x0000FF * frames, frames);
    }
    root->AppendEntry(clip);
    return clip;
}

// The item refers to the library clip it is given, so calling this twice with one clip makes two
// placements of a single library object. The page may be a document page or a page of another
// clip, which is how the tests nest clips.
std::shared_ptr<CZoMovieClipItem> PlaceClip(const std::shared_ptr<CZoPage>& page,
                                            const std::shared_ptr<CZoMovieClip>& clip, int frames, double x)
{
    auto item = CZoMovieClipItem::Create();
    item->SetMovieClip(clip);
    item->SetFrameCount(frames);
    item->SetCenter(zowx::geom::CPointF(x, 50));
    page->AppendItem(item);
    return item;
}

// One sprite definition taken apart: its character id, the frame count stated in its header, and
// the tags of its own timeline.
struct SSprite
{
    int id = 0;
    int frames = 0;
    std::vector<swfread::Tag> tags;
};

// Looks at the top level of the given tags only and keeps their order, which the nested clip test
// relies on to tell the inner sprite from the outer. The id and the frame count must be read in
// this order, since readTags goes on from where the reader then stands.
std::vector<SSprite> Sprites(const std::vector<swfread::Tag>& tags)
{
    std::vector<SSprite> out;
    for (const swfread::Tag& tag : tags) {
        if (tag.code != kDefineSprite)
            continue;
        swfread::Bits in(tag.body);
        SSprite sprite;
        sprite.id = static_cast<int>(in.u16());
        sprite.frames = static_cast<int>(in.u16());
        sprite.tags = swfread::readTags(in);
        out.push_back(sprite);
    }
    return out;
}

// Returns new placements and changes to items already on the stage alike, in tag order. Callers
// that want only new ones also check hasCharacter or move.
std::vector<swfread::Place> Placements(const std::vector<swfread::Tag>& tags, int version)
{
    std::vector<swfread::Place> out;
    for (const swfread::Tag& tag : tags)
        if (tag.code == kPlace2 || tag.code == kPlace3)
            out.push_back(swfread::readPlace(tag, version));
    return out;
}

// Does not go into sprites, so a caller narrows the count by passing one frame's or one sprite's
// tags.
int Count(const std::vector<swfread::Tag>& tags, int code)
{
    int n = 0;
    for (const swfread::Tag& tag : tags)
        n += tag.code == code;
    return n;
}

TEST(PublishLibrary, PlacedClipsAndPadsBecomeSpritesOfTheirOwnPages)
{
    for (int code : {11, 20, 50, 60, 70, 80, 90}) {
        SCOPED_TRACE(code);
        auto root = NewDocument();
        auto page = publishtest::AddPage(root, 4);
        auto clip = AddClip(root, "clip");
        // Both items show the same clip for all four page frames. The clip's own timeline is
        // longer than the page, so its sprite's length cannot be taken from the page.
        PlaceClip(page, clip, 4, 50);
        PlaceClip(page, clip, 4, 150);
        auto pad = CZoDrawingPad::Create();
        pad->SetDrawingPad(true);
        auto padPage = ClipPage(1);
        pad->AppendPage(padPage);
        publishtest::AddRect(padPage, zowx::geom::CPointF(10, 10), 0x00FF00, 1);
        root->AppendEntry(pad);
        auto padItem = CZoDrawingPadItem::Create();
        padItem->SetDrawingPad(pad);
        padItem->SetFrameCount(4);
        page->AppendItem(padItem);
        root->LinkChildrenToRoot();

        const publishtest::SPublished out = PublishChecked(root, code);
        ASSERT_TRUE(out.ok) << out.reason;
        EXPECT_TRUE(out.problems.empty()) << out.problems.front();
        const std::vector<SSprite> sprites = Sprites(out.movie.tags);
        ASSERT_EQ(sprites.size(), 2u) << "one sprite for the clip placed twice, one for the pad";
        // The clip's sprite is found by its length: the pad has a single page of one frame, so
        // only the clip can have more than one. The pointer stays valid because the vector is
        // const.
        const SSprite* clipSprite = nullptr;
        for (const SSprite& sprite : sprites)
            if (sprite.frames > 1)
                clipSprite = &sprite;
        ASSERT_NE(clipSprite, nullptr);
        // Its five frames and the one that jumps back to its first page.
        EXPECT_EQ(clipSprite->frames, 6);
        EXPECT_EQ(Count(clipSprite->tags, kShowFrame), 6);
        // The body of a label tag ends in a zero byte, which is cut off so that the rest compares
        // equal to the plain text.
        std::vector<std::string> labels;
        for (const swfread::Tag& tag : clipSprite->tags)
            if (tag.code == kFrameLabel)
                labels.emplace_back(tag.body.begin(), tag.body.end() - 1);
        EXPECT_EQ(labels, (std::vector<std::string>{"_page0", "_page1"}));
        // Frames count from 0, so index 5 is the sixth, the one added after the clip's 3 + 2
        // frames.
        const std::vector<swfread::Tag> last = FrameTags(clipSprite->tags, 5);
        // This has to stop the test on failure: the loop below reads the last tag of the frame as
        // the action tag, and there would be none to read. It also relies on the script being the
        // last tag of that frame.
        ASSERT_EQ(Count(last, kDoAction), 1);
        bool jumps = false;
        for (const swfread::Action& action : swfread::readActions(last.back().body))
            jumps = jumps || action.code == 0x8C;
        EXPECT_TRUE(jumps) << "the looping clip goes to its own first page";

        // The clip is placed twice in the first frame, the pad once, and
        // none of them again: a clip runs its own timeline.
        int clipPlacements = 0;
        for (const swfread::Place& place : Placements(FrameTags(out.movie.tags, 0), out.movie.version))
            clipPlacements += place.hasCharacter && place.id == clipSprite->id;
        EXPECT_EQ(clipPlacements, 2);
        for (int f = 1; f < 4; ++f)
            EXPECT_TRUE(Placements(FrameTags(out.movie.tags, f), out.movie.version).empty()) << f;
    }
}

TEST(PublishLibrary, ClipsHoldingEachOtherFailThePublishWithTheReason)
{
    auto root = NewDocument();
    auto page = publishtest::AddPage(root, 2);
    auto outer = AddClip(root, "Outer clip");
    auto inner = AddClip(root, "Inner clip");
    // Together with the next two lines this closes a ring: the page shows the outer clip, its
    // first page shows the inner one, and the inner clip's second page shows the outer again. The
    // publish enters through the outer clip, and that is the name expected in the reason.
    PlaceClip(outer->GetPage(0), inner, 3, 10);
    PlaceClip(inner->GetPage(1), outer, 2, 10);
    PlaceClip(page, outer, 2, 50);
    root->LinkChildrenToRoot();
    const publishtest::SPublished out = PublishChecked(root, 90);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.reason, "\"Outer clip\" contains itself.");
}

// A clip placed inside another clip is a library object of its own in the
// whole run: each gets its own sprite, the inner defined ahead of the outer,
// and the outer's frames place the inner one.
TEST(PublishLibrary, ClipInsideAClipPublishesAsASpriteOfItsOwn)
{
    auto root = NewDocument();
    auto page = publishtest::AddPage(root, 2);
    auto outer = AddClip(root, "Outer clip");
    auto inner = AddClip(root, "Inner clip");
    PlaceClip(outer->GetPage(0), inner, 3, 10);
    PlaceClip(page, outer, 2, 50);
    root->LinkChildrenToRoot();
    for (int code : {11, 60, 90}) {
        SCOPED_TRACE(code);
        const publishtest::SPublished out = PublishChecked(root, code);
        ASSERT_TRUE(out.ok) << out.reason;
        const std::vector<SSprite> sprites = Sprites(out.movie.tags);
        ASSERT_EQ(sprites.size(), 2u);
        // Definitions are read in movie order, so the first sprite is taken as the inner clip and
        // the second as the outer. The check for the placement below fails if the order is turned
        // round.
        const SSprite& first = sprites[0];
        const SSprite& second = sprites[1];
        EXPECT_NE(first.id, second.id);
        bool placesInner = false;
        for (const swfread::Place& place : Placements(second.tags, out.movie.version))
            placesInner = placesInner || (place.hasCharacter && place.id == first.id);
        EXPECT_TRUE(placesInner) << "the outer clip's sprite places the inner one";
        int pagePlacesOuter = 0;
        for (const swfread::Place& place : Placements(FrameTags(out.movie.tags, 0), out.movie.version))
            pagePlacesOuter += place.hasCharacter && place.id == second.id;
        EXPECT_EQ(pagePlacesOuter, 1);
    }
}

// An FLV of H.263 frames at 10 fps.
std::vector<uint8_t> Flv(int frames)
{
    flvtest::SFlvWriter w;
    // Timestamps are in milliseconds, so steps of 100 make 10 fps: four frames are stamped 0, 100,
    // 200 and 300.
    for (int i = 0; i < frames; ++i)
        w.Tag(9, static_cast<uint32_t>(i * 100), flvtest::H263(5));
    return w.bytes;
}

// A video whose sound is not MP3 is published silent, and the problems say
// so once for the video, whatever its number of frames; one with MP3 sound
// or none says nothing.
TEST(PublishLibrary, VideoWithSoundThatIsNotMp3IsNamedInTheProblems)
{
    InstallSwfMediaInfoReader();
    // A value of -1 writes no sound tags at all; any other value becomes the first byte of each
    // sound tag's data. The second number is how many problems the publish must report.
    const struct { int audioFlags; size_t problems; } cases[] = {{-1, 0}, {0x1F, 1}, {0x6F, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.audioFlags);
        flvtest::SFlvWriter w;
        for (int i = 0; i < 3; ++i) {
            w.Tag(9, static_cast<uint32_t>(i * 100), flvtest::H263(5));
            // A sound tag follows each of the three video frames, so a report made per tag would
            // give three problems instead of the one expected.
            if (c.audioFlags >= 0)
                w.Tag(8, static_cast<uint32_t>(i * 100), {static_cast<uint8_t>(c.audioFlags), 1, 2, 3});
        }
        auto root = NewDocument();
        auto page = publishtest::AddPage(root, 4);
        auto video = CZoVideoItem::Create();
        video->SetData(w.bytes.data(), static_cast<int>(w.bytes.size()));
        ASSERT_TRUE(video->ReadVideoInfo());
        video->SetFrameCount(4);
        page->AppendItem(video);
        root->LinkChildrenToRoot();
        const publishtest::SPublished out = PublishChecked(root, 90);
        ASSERT_TRUE(out.ok) << out.reason;
        // Stops the test on a wrong count, so problems[0] below is read only when it exists.
        ASSERT_EQ(out.problems.size(), c.problems);
        if (c.problems) {
            EXPECT_NE(out.problems[0].Find("is not MP3 and is left out of the movie"), wxNOT_FOUND) << out.problems[0];
        }
    }
}

// An effect that no loaded plug-in provides is named once in the problems,
// and the item is still published.
TEST(PublishLibrary, EffectsNoPlugInProvidesAreNamedInTheProblems)
{
    auto root = NewDocument();
    auto page = publishtest::AddPage(root, 4);
    auto rect = publishtest::AddRect(page, zowx::geom::CPointF(50, 50), 0x0000FF, 4);
    IZoSfxUnitOwner& effects = *rect;
    // The first id comes twice, so three units must give two ids in one message. The message shows
    // them in decimal: 0x5555 is 21845 and 0x6666 is 26214.
    for (int id : {0x5555, 0x6666, 0x5555}) {
        auto unit = CZoSfxUnit::Create();
        unit->SetFrameCount(2);
        unit->SetEffectId(id);
        effects.InsertAt(effects.GetCount(), unit);
    }
    root->LinkChildrenToRoot();
    const publishtest::SPublished out = PublishChecked(root, 90);
    ASSERT_TRUE(out.ok) << out.reason;
    ASSERT_EQ(out.problems.size(), 1u);
    EXPECT_EQ(out.problems[0], "No loaded plug-in provides the effects with the ids 21845, 26214; the items that use "
                               "them are shown without them.");
    // Either of two shape tag codes counts, since the test asks only that the rectangle is drawn,
    // not which form its definition takes.
    int shapes = 0;
    for (const swfread::Tag& tag : out.movie.tags)
        shapes += tag.code == 2 || tag.code == 32;
    EXPECT_GE(shapes, 1) << "the item is published without the effect";
}

TEST(PublishLibrary, VideoIsPlacedAgainInEveryFrameWithItsFrameNumber)
{
    InstallSwfMediaInfoReader();
    const std::vector<uint8_t> flv = Flv(4);
    for (int code : {int(NPlayerCode::kLite11), int(NPlayerCode::kLite21), 60, 70, 80, 90}) {
        SCOPED_TRACE(code);
        auto root = NewDocument();
        auto page = publishtest::AddPage(root, 6);
        publishtest::AddRect(page, zowx::geom::CPointF(20, 20), 0xFF0000, 6);
        auto video = CZoVideoItem::Create();
        video->SetData(flv.data(), static_cast<int>(flv.size()));
        ASSERT_TRUE(video->ReadVideoInfo());
        // The item lasts six frames but the film has only four, so page frames 4 and 5 test what
        // happens after the film's end.
        video->SetFrameCount(6);
        video->SetString(NPropId::kTitle, "Harbour film");
        page->AppendItem(video);
        root->LinkChildrenToRoot();
        const publishtest::SPublished out = PublishChecked(root, code);
        ASSERT_TRUE(out.ok) << out.reason;
        if (code < NPlayerCode::kPlayer8) {
            EXPECT_EQ(Count(out.movie.tags, kDefineVideoStream), 0);
            EXPECT_EQ(Count(out.movie.tags, kVideoFrame), 0);
            // Said once, with the item's name and why.
            EXPECT_EQ(out.problems, std::vector<wxString>{"The video \"Harbour film\" is left out of the movie: "
                                                          "the target player plays video from Flash Player 8 on."});
            continue;
        }
        EXPECT_TRUE(out.problems.empty());
        EXPECT_EQ(Count(out.movie.tags, kDefineVideoStream), 1);
        // Every frame that shows one of its four frames places the video
        // (new in the first, unchanged or not), with its ratio counting the
        // frames, and sends that frame; after its end it is left as it is.
        for (int f = 0; f < 6; ++f) {
            SCOPED_TRACE(f);
            const std::vector<swfread::Tag> tags = FrameTags(out.movie.tags, f);
            int videoPlacements = 0;
            for (const swfread::Place& place : Placements(tags, out.movie.version)) {
                // The ratio tells the video's placements from the rectangle's, which carry none.
                // The first frame must therefore write its ratio too, although it is 0.
                if (!place.hasRatio)
                    continue;
                ++videoPlacements;
                EXPECT_EQ(place.ratio, f);
                // Frame 0 places the video new; frames 1 to 3 change the placement already there.
                EXPECT_EQ(place.move, f > 0);
            }
            EXPECT_EQ(videoPlacements, f < 4 ? 1 : 0);
            EXPECT_EQ(Count(tags, kVideoFrame), f < 4 ? 1 : 0);
        }
    }
    // Takes away the reader installed at the start, so it does not stay set for tests that run
    // later in the same process.
    SetMediaInfoReader(nullptr);
}

}  // namespace
