// Depths of a published movie: a page's depths serve again on the next page,
// so documents of any number of pages publish; the display list stays
// consistent and in stacking order; a page that needs more depths than a
// movie has is refused in words the user can act on.
#include "moving_rectangles.h"
#include "publish_util.h"

#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "swfexport/SwfPublish.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

const int kShowFrame = 1;
const int kRemoveObject = 5;
const int kPlaceObject2 = 26;
const int kPlaceObject3 = 70;
const int kFrameLabel = 43;
const int kPlayerCode = 90;

uint16_t U16(const std::vector<uint8_t>& body, size_t at)
{
    return static_cast<uint16_t>(body[at] | (body[at + 1] << 8));
}

// What the root timeline shows, frame by frame, as the player builds it.
struct SDisplayWalk
{
    std::vector<std::string> faults;
    int highestDepth = 0;
    int pages = 0;
    // Rectangles whose stacking was checked, over all frames.
    int stackedRectangles = 0;
    int frames = 0;
};

const int kDefineShape3 = 32;

// The rectangle of the generated page p whose fill has the colour: its
// index in the page's item list (0 the front-most), or -1.
int RectangleOfColour(int p, const swfread::Color& colour)
{
    for (int s = 0; s < qztest::kMovingRectanglesPerPage; ++s) {
        const unsigned v = static_cast<unsigned>(s * 0x050A0F + p * 0x030201);
        if (colour.r == int(v & 0xFF) && colour.g == int((v >> 8) & 0xFF) && colour.b == int((v >> 16) & 0xFF))
            return s;
    }
    return -1;
}

// Walks the root timeline: every removal names the character shown at its
// depth; at the first frame of every page but the first only what that frame
// placed is shown (everything of the page before is gone); and, for the
// generated rectangles (known by their colour), in every frame a rectangle
// further back in the page's item list has the lower depth.
SDisplayWalk WalkDisplayList(const swfread::Movie& movie)
{
    SDisplayWalk walk;
    std::map<int, int> shown;  // depth -> character
    std::map<int, int> placedThisFrame;
    std::map<int, int> rectangleOf;  // character -> item index
    bool pageStart = false;
    const auto fault = [&](const std::string& what) {
        if (walk.faults.size() < 10)
            walk.faults.push_back("frame " + std::to_string(walk.frames) + ": " + what);
    };
    for (const swfread::Tag& tag : movie.tags) {
        if (tag.code == kFrameLabel) {
            const std::string label(tag.body.begin(), tag.body.end() - 1);
            if (label == "_page" + std::to_string(walk.pages))
                ++walk.pages;
            pageStart = walk.pages > 1;
        } else if (tag.code == kDefineShape3) {
            const swfread::DefineShape shape = swfread::readDefineShape3(tag);
            if (shape.fills.size() == 1 && shape.fills[0].type == 0)
                rectangleOf[shape.id] = RectangleOfColour(walk.pages - 1, shape.fills[0].color);
        } else if (tag.code == kPlaceObject2 || tag.code == kPlaceObject3) {
            const swfread::Place place = swfread::readPlace(tag, movie.version);
            walk.highestDepth = std::max(walk.highestDepth, place.depth);
            if (place.hasCharacter) {
                shown[place.depth] = place.id;
                placedThisFrame[place.depth] = place.id;
            }
        } else if (tag.code == kRemoveObject) {
            const int id = U16(tag.body, 0);
            const int depth = U16(tag.body, 2);
            const auto at = shown.find(depth);
            if (at != shown.end() && at->second != id)
                fault("removes character " + std::to_string(id) + " from depth " + std::to_string(depth) +
                      ", which shows " + std::to_string(at->second));
            if (at != shown.end())
                shown.erase(at);
        } else if (tag.code == kShowFrame) {
            int above = qztest::kMovingRectanglesPerPage;
            for (const auto& entry : shown) {
                const auto rectangle = rectangleOf.find(entry.second);
                if (rectangle == rectangleOf.end() || rectangle->second < 0)
                    continue;
                if (rectangle->second >= above)
                    fault("rectangle " + std::to_string(rectangle->second) + " at depth " +
                          std::to_string(entry.first) + " is stacked above rectangle " + std::to_string(above));
                above = rectangle->second;
                ++walk.stackedRectangles;
            }
            if (pageStart && shown != placedThisFrame)
                fault("a page starts with " + std::to_string(shown.size() - placedThisFrame.size()) +
                      " objects of the page before still shown");
            pageStart = false;
            placedThisFrame.clear();
            ++walk.frames;
        }
    }
    return walk;
}

TEST(PublishDepths, ThreeHundredPagesOfMovingRectanglesPublishWithDepthsReused)
{
    const int pages = 300;
    const std::shared_ptr<CZoDocRoot> root = qztest::MakeMovingRectanglesDocument(pages);
    // CheckMovie: no depth in use placed as new, no removal or change of a
    // free depth, every character defined once before use.
    const publishtest::SPublished published = publishtest::PublishChecked(root, kPlayerCode);
    ASSERT_TRUE(published.ok) << published.reason;
    EXPECT_EQ(published.check.labels.size(), static_cast<size_t>(pages));
    // The pages and the frame of the jump back to the first page.
    EXPECT_EQ(published.movie.frameCount, pages * qztest::kMovingRectangleFrames + 1);
    const SDisplayWalk walk = WalkDisplayList(published.movie);
    EXPECT_EQ(walk.faults, std::vector<std::string>());
    EXPECT_EQ(walk.pages, pages);
    EXPECT_GT(walk.stackedRectangles, pages * qztest::kMovingRectangleFrames * qztest::kMovingRectanglesPerPage / 2);
    // Every page counts its depths from 1 again: the whole movie needs no
    // more than one page of it does.
    const publishtest::SPublished onePage =
        publishtest::PublishChecked(qztest::MakeMovingRectanglesDocument(1), kPlayerCode);
    ASSERT_TRUE(onePage.ok) << onePage.reason;
    EXPECT_EQ(walk.highestDepth, WalkDisplayList(onePage.movie).highestDepth);
}

TEST(PublishDepths, AMaskLeftWithNothingToClipIsGoneWhenTheNextPageStarts)
{
    const std::shared_ptr<CZoDocRoot> root = publishtest::NewWhiteRoot(320, 240);
    const int frames = 4;
    const std::shared_ptr<CZoPage> first = publishtest::AddPage(root, frames);
    auto mask = CZoOvalItem::Create();
    mask->SetCenter(zowx::geom::CPointF(100, 100));
    mask->SetSize(zowx::geom::CPointF(60, 60));
    mask->SetSingleColor(static_cast<int>(0xFF000000u));
    mask->SetFrameCount(frames);
    mask->SetMaskLayer(2);
    first->AppendItem(mask);
    // The masked rectangle leaves halfway; the mask stays to the page's end.
    publishtest::AddRect(first, zowx::geom::CPointF(100, 100), 0x0000FF, frames / 2);
    const std::shared_ptr<CZoPage> second = publishtest::AddPage(root, frames);
    for (int i = 0; i < 3; ++i)
        publishtest::AddRect(second, zowx::geom::CPointF(40 + 50 * i, 60), 0x00FF00 + i, frames);
    root->LinkChildrenToRoot();
    const publishtest::SPublished published = publishtest::PublishChecked(root, kPlayerCode);
    ASSERT_TRUE(published.ok) << published.reason;
    const SDisplayWalk walk = WalkDisplayList(published.movie);
    EXPECT_EQ(walk.faults, std::vector<std::string>());
    EXPECT_EQ(walk.pages, 2);
}

TEST(PublishDepths, APageShowingMoreItemsAtOnceThanAMovieCanIsRefusedByName)
{
    const std::shared_ptr<CZoDocRoot> root = publishtest::NewWhiteRoot(320, 240);
    publishtest::AddPage(root, 2);
    const std::shared_ptr<CZoPage> crowded = publishtest::AddPage(root, 1);
    crowded->SetString(NPropId::kTitle, "Crowd");
    const int items = 65536;
    for (int i = 0; i < items; ++i)
        publishtest::AddRect(crowded, zowx::geom::CPointF(20 + i % 280, 20 + i % 200), 0x0000FF, 1);
    root->LinkChildrenToRoot();
    swftest::TempDir dir;
    const std::string path = dir.file("crowd.swf");
    CSwfPublish publish(root);
    EXPECT_FALSE(publish.Publish(std::nullopt, root, wxString::FromUTF8(path), root, kPlayerCode, 0));
    EXPECT_EQ(publish.GetFailureReason(),
              "The page \"Crowd\" shows too many items at once to publish: its 65536 items in frame 1 need 65536 "
              "places, but a movie has at most 65535 for what it shows at one time (an item's fill and its outline "
              "take one each).\nRemove items from the page or spread them over more pages.");
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(path)));
}

}  // namespace
