// Sprites and buttons as export objects: one-frame clips, the text-field clip,
// the key catchers, library clips through the nested build, and buttons.
#include "export_util.h"

#include "model/document/ZoPageOwner.h"
#include "model/props/PropSchema.h"
#include "platform/swfkit/FSException.h"
#include "swfexport/objects/zoSwfButtons.h"
#include "swfexport/objects/zoSwfSprites.h"
#include "swfexport/objects/zoSwfText.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The offset is in the units of the placement matrix, so a shift of 200 here is read back as tx =
// 200.
SItemExportStatePtr StateOf(const std::shared_ptr<zoSwfObject>& object, float tx, float ty)
{
    auto state = std::make_shared<SItemExportState>();
    state->object = object;
    state->transform = SMatrix33f::Translation(tx, ty);
    return state;
}

std::vector<int> Codes(const std::vector<swfread::Tag>& tags)
{
    std::vector<int> codes;
    for (const swfread::Tag& t : tags)
        codes.push_back(t.code);
    return codes;
}

// The control tags of a DefineSprite body.
std::vector<swfread::Tag> SpriteTags(const swfread::Tag& sprite, int& frameCount)
{
    // A sprite's body opens with its identifier, skipped here, and its frame count. What remains
    // is an ordinary tag list, so the general reader can take it from there.
    swfread::Bits in(sprite.body);
    in.u16();
    frameCount = int(in.u16());
    return swfread::readTags(in);
}

TEST(SwfSprites, OneFrameClipPlacesItsStatesInOrder)
{
    for (int code : {60, 70, 80, 90})
    {
        SCOPED_TRACE(code);
        zoSwfMovie movie(code, false, false, false);
        SwfTagList tags;
        zoSwfOneFrameClip clip;
        for (int i = 0; i < 3; ++i)
        {
            auto shape = std::make_shared<zoSwfRectangle>(0, 0, 100, 50);
            // The shapes are defined in the outer list before the clip, as a sprite may hold
            // placements but no definitions. They take identifiers 1 to 3, which are also their
            // depths inside the clip.
            shape->Define(tags, movie, 0);
            clip.AddState(StateOf(shape, float(i * 200), 10.0f));
        }
        // Three shapes of 100 by 50 stand at x = 0, 200 and 400, all at y = 10, so their union
        // ends at 500 and 60.
        EXPECT_EQ(clip.GetBounds(), transform::FSBounds(0, 10, 500, 60));
        clip.Define(tags, movie, 0);
        const int version = GetSwfVersionForPlayer(code);
        const std::vector<swfread::Tag> read = exporttest::ReadTags(tags, version);
        ASSERT_EQ(Codes(read), (std::vector<int>{32, 32, 32, 39}));
        int frames = 0;
        const std::vector<swfread::Tag> inner = SpriteTags(read[3], frames);
        EXPECT_EQ(frames, 1);
        ASSERT_EQ(inner.size(), 4u);
        for (int i = 0; i < 3; ++i)
        {
            // The newer placement record, 70, exists from version 8 on; below that the clip has to
            // fall back to 26.
            EXPECT_EQ(inner[size_t(i)].code, version < 8 ? 26 : 70);
            const swfread::Place p = swfread::readPlace(inner[size_t(i)], version);
            EXPECT_EQ(p.depth, i + 1);
            EXPECT_EQ(p.id, i + 1);
            EXPECT_EQ(p.matrix.tx, i * 200);
            EXPECT_TRUE(p.hasCxform);
            EXPECT_FALSE(p.hasName);
            EXPECT_FALSE(p.hasEvents);
            EXPECT_TRUE(p.filters.empty());
        }
        EXPECT_EQ(inner[3].code, 1);
    }
}

TEST(SwfSprites, TextFieldClipIsNamedAndFitted)
{
    for (int code : {50, 70, 90})
    {
        SCOPED_TRACE(code);
        zoSwfMovie movie(code, false, false, false);
        auto font = std::make_shared<zoSwfFont>("DejaVu Sans", 12, false, false, true);
        auto field = std::make_shared<zoSwfDynamicText>(2000, 400, font);
        const double box[3] = {0.0, 150.7, 30.2};
        std::array<int32_t, 6> layout;
        // The layout is three doubles carried in six 32-bit integers, 24 bytes either way, so they
        // are copied as raw bytes and not converted one by one.
        std::memcpy(layout.data(), box, sizeof box);
        field->SetLayout(layout);
        auto clip = std::make_shared<zoSwfOneFrameDynClip>();
        clip->SetTextState(StateOf(field, 0, 0));
        SwfTagList tags;
        // With NoPlace set, the call writes the field's definition alone. The field must exist
        // before the sprite that shows it, but it must not appear on the main timeline as well.
        field->SetNoPlace(true);
        field->DefineAndPlace(tags, movie, 0);
        clip->Define(tags, movie, 0);
        clip->Place(tags, movie);
        // The second placement stands for a later frame. It has to carry the same name, because
        // the scripts find the clip by that name.
        clip->SetPlacedBefore(true);
        clip->Place(tags, movie);
        const int version = GetSwfVersionForPlayer(code);
        const std::vector<swfread::Tag> read = exporttest::ReadTags(tags, version);
        const std::string name = "movie" + std::to_string(clip->GetIdentifier());
        std::vector<std::string> names;
        int doActions = 0;
        for (const swfread::Tag& t : read)
        {
            if (t.code == 26 || t.code == 70)
                names.push_back(swfread::readPlace(t, version).name);
            doActions += t.code == 12;
        }
        EXPECT_EQ(names, (std::vector<std::string>{name, name}));
        // Each placement: the fit's values, the fit, and the fit again from the
        // field's own size whenever its text changes.
        EXPECT_EQ(doActions, code > 50 ? 6 : 0);
        int frames = 0;
        // The device font is one record, the field another, then the sprite.
        ASSERT_GE(read.size(), 5u);
        ASSERT_EQ(read[2].code, 39);
        const std::vector<swfread::Tag> inner = SpriteTags(read[2], frames);
        EXPECT_EQ(swfread::readPlace(inner[0], version).name, "txtfield");
        if (code > 50)
        {
            // After font, field and sprite, tag 3 is the first placement and tag 4 its first
            // script. Ten actions are three groups of push name, push value and set variable
            // (0x1D), then the end marker 0. The box 150.7 by 30.2 is cut to the integers 150 and
            // 30.
            const std::vector<swfread::Action> actions = swfread::readActions(read[4].body);
            ASSERT_EQ(actions.size(), 10u);
            EXPECT_EQ(actions[0].pushed, std::vector<std::string>{"s:" + name + ":boundX"});
            EXPECT_EQ(actions[1].pushed, std::vector<std::string>{"i:150"});
            EXPECT_EQ(actions[2].code, 0x1D);
            EXPECT_EQ(actions[4].pushed, std::vector<std::string>{"i:30"});
            EXPECT_EQ(actions[7].pushed, std::vector<std::string>{"i:100"});
            EXPECT_EQ(actions[9].code, 0);
        }
    }
}

TEST(SwfSprites, CatchersAndEmptyClips)
{
    zoSwfMovie movie(90, false, false, false);
    SwfTagList tags;
    zoSwfNoShapeClip clip;
    clip.Define(tags, movie, 0);
    // A library clip without the publisher's nested build is an empty sprite.
    zoSwfMovieClip library(0, 0, CZoMovieClip::Create(), nullptr);
    library.Define(tags, movie, 0);
    EXPECT_EQ(library.GetBounds(), transform::FSBounds(0, 0, 0, 0));
    const std::vector<swfread::Tag> read = exporttest::ReadTags(tags, 9);
    ASSERT_EQ(Codes(read), (std::vector<int>{39, 39}));
    for (const swfread::Tag& t : read)
    {
        int frames = 0;
        // The single tag is the one that shows the frame, so an empty clip still counts one frame.
        EXPECT_EQ(Codes(SpriteTags(t, frames)), std::vector<int>{1});
        EXPECT_EQ(frames, 1);
    }
}

TEST(SwfSprites, NestedBuildPutsDefinitionsAheadAndRefusesSelfContainment)
{
    zoSwfMovie root(90, false, false, false);
    auto outer = CZoMovieClip::Create();
    outer->SetString(NPropId::kTitle, "Outer clip");
    auto inner = CZoMovieClip::Create();
    inner->SetString(NPropId::kTitle, "Inner clip");
    // Keeps each child movie alive until the test ends, after the build that made it has returned.
    std::vector<std::shared_ptr<zoSwfMovie>> children;
    int builds = 0;
    // The stand-in publisher: each clip's child movie shows a shape on two
    // frames and holds the other clip, so the two contain each other.
    root.SetNestedBuild([&](zoSwfMovie& parent, const std::shared_ptr<CZoDocRoot>&, const std::shared_ptr<CZoObj>& owner,
                            int) -> std::shared_ptr<zoSwfMovie> {
        ++builds;
        auto child = std::make_shared<zoSwfMovie>(80, false, false, false);
        // Links the child to the movie that asked for it, so that the clips under construction can
        // be followed through the nesting.
        child->SetParent(&parent);
        children.push_back(child);
        auto shape = std::make_shared<zoSwfRectangle>(0, 0, 40, 40);
        DefineAndPlaceInFrame(*child->GetFrameRecord(0), shape, 0);
        child->GetFrame(1);
        // A stop for the recursion: if the cycle went unnoticed, the test would end with a failure
        // and not run out of stack.
        if (builds < 4)
        {
            auto other = std::make_shared<zoSwfMovieClip>(0, 0, owner == outer ? inner : outer, nullptr);
            DefineAndPlaceInFrame(*child->GetFrameRecord(0), other, 0);
        }
        return child;
    });
    auto clip = std::make_shared<zoSwfMovieClip>(800, 600, outer, nullptr);
    try
    {
        DefineAndPlaceInFrame(*root.GetFrameRecord(0), clip, 0);
        FAIL() << "a clip that holds itself was built";
    }
    catch (const transform::FSException& e)
    {
        EXPECT_STREQ(e.what(), "\"Outer clip\" contains itself.");
    }
    // The outer clip is built, then the inner one; the outer clip's second turn is refused before
    // its build starts. The chain must be empty again after the exception, or a later build of the
    // same clip would be refused too.
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(root.GetBuildChain().empty());

    // Without the cycle: the inner clip's definitions, then its sprite, then the outer one's.
    zoSwfMovie plain(90, false, false, false);
    builds = 3;
    plain.SetNestedBuild([&](zoSwfMovie& parent, const std::shared_ptr<CZoDocRoot>&, const std::shared_ptr<CZoObj>&,
                             int) -> std::shared_ptr<zoSwfMovie> {
        auto child = std::make_shared<zoSwfMovie>(80, false, false, false);
        child->SetParent(&parent);
        children.push_back(child);
        auto shape = std::make_shared<zoSwfRectangle>(0, 0, 40, 40);
        DefineAndPlaceInFrame(*child->GetFrameRecord(0), shape, 0);
        // Asking for frame 2 extends the child to three frames, counted from 0. The shape's
        // placement is in the first, so the sprite holds one placement followed by three frame
        // ends.
        child->GetFrame(2);
        return child;
    });
    auto single = std::make_shared<zoSwfMovieClip>(800, 600, inner, nullptr);
    DefineAndPlaceInFrame(*plain.GetFrameRecord(0), single, 0);
    const std::vector<swfread::Tag> read = exporttest::ReadTags(*plain.GetFrame(0), 9);
    // The child's shape definition is moved out ahead of the sprite, while its placement stays
    // inside.
    ASSERT_EQ(Codes(read), (std::vector<int>{32, 39, 70}));
    int frames = 0;
    EXPECT_EQ(Codes(SpriteTags(read[1], frames)), (std::vector<int>{70, 1, 1, 1}));
    EXPECT_EQ(frames, 3);
}

TEST(SwfButtons, ActionButtonShowsTheWrappedObject)
{
    zoSwfMovie movie(40, false, false, false);
    auto wrapped = std::make_shared<zoSwfOval>(-100, -50, 100, 50);
    wrapped->SetMatrix(transform::FSCoordTransform(500, 500));
    auto button = std::make_shared<zoSwfActionButton>(wrapped);
    // The button reports the oval's size with its corner at the origin; neither the oval's own
    // corner nor its matrix offset of 500 shows in these bounds.
    EXPECT_EQ(button->GetBounds(), transform::FSBounds(0, 0, 200, 100));
    button->SetDepth(12);
    EXPECT_EQ(wrapped->GetDepth(), 12);
    SwfTagList tags;
    button->DefineAndPlace(tags, movie, 0);
    // The second call adds a placement only; the shapes and the button are written once.
    button->DefineAndPlace(tags, movie, 0);
    const std::vector<swfread::Tag> read = exporttest::ReadTags(tags, 4);
    ASSERT_EQ(Codes(read), (std::vector<int>{32, 32, 34, 26, 26}));
    const swfread::DefineShape hit = swfread::readDefineShape3(read[0]);
    EXPECT_EQ(hit.bounds.xmin, -100);
    EXPECT_EQ(hit.bounds.ymax, 50);
    const swfread::Button b = swfread::readDefineButton2(read[2]);
    ASSERT_EQ(b.records.size(), 2u);
    // States are bits: 7 is up, over and down together, so the wrapped object looks the same in
    // all three. The second record has 8, the hit area, which takes the mouse and is not drawn.
    EXPECT_EQ(b.records[0].states, 7);
    EXPECT_EQ(b.records[0].id, wrapped->GetIdentifier());
    EXPECT_EQ(b.records[0].layer, 1);
    EXPECT_EQ(b.records[1].states, 8);
    EXPECT_EQ(b.records[1].layer, 2);
    EXPECT_FALSE(b.menu);
    EXPECT_TRUE(b.conditions.empty());
    // The wrapped object is shown through the button's record, so it must not be placed by itself
    // as well.
    EXPECT_TRUE(wrapped->IsNoPlace());
    EXPECT_EQ(swfread::readPlace(read[3], 4).depth, 12);

    zoSwfNoShapeButton catcher;
    EXPECT_EQ(catcher.GetBounds(), transform::FSBounds(-1, -1, 1, 1));
}

}  // namespace
