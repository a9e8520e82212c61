// Placement, modification and removal of export objects, read back field by
// field for every combination that changes what is written.
#include "export_util.h"

#include "platform/swfkit/FSActions.h"
#include "platform/swfkit/FSException.h"
#include "swfexport/objects/zoSwfObject.h"
#include "swfexport/objects/zoSwfShape.h"

#include <gtest/gtest.h>

namespace {

// One combination of placement settings. The test sets up a shape from it and works out from the
// same fields which parts of the written tag must be present.
struct SPlacementCase
{
    int code;        // target player
    bool modify;
    int nameKind;    // 0 none, 1 plain, 2 above 127 only
    // 0 means no clip depth is written; any other value makes the shape a mask.
    int clipDepth;
    bool blur;
    bool events;
    bool moved;      // a matrix other than the identity
    int alpha;
};

// Text for SCOPED_TRACE, so a failure inside the big loop tells which case broke. Flags that are
// off are left out, for example "code 50 modify name 2 clip 9 blur alpha 255".
std::string Describe(const SPlacementCase& c)
{
    return "code " + std::to_string(c.code) + (c.modify ? " modify" : " new") + " name " + std::to_string(c.nameKind) +
           " clip " + std::to_string(c.clipDepth) + (c.blur ? " blur" : "") + (c.events ? " events" : "") +
           (c.moved ? " moved" : "") + " alpha " + std::to_string(c.alpha);
}

// The full product of the settings: 4 codes x 2 x 3 names x 2 clip depths x 2 x 2 x 2 = 384 cases.
// Alpha is not varied on its own but follows moved, 128 with a shifted matrix and 255 without, so
// no case has just one of the two changed.
std::vector<SPlacementCase> AllCases()
{
    std::vector<SPlacementCase> cases;
    for (int code : {50, 60, 80, 90})
        for (bool modify : {false, true})
            for (int nameKind : {0, 1, 2})
                for (int clipDepth : {0, 9})
                    for (bool blur : {false, true})
                        for (bool events : {false, true})
                            for (bool moved : {false, true})
                                cases.push_back({code, modify, nameKind, clipDepth, blur, events, moved,
                                                 moved ? 128 : 255});
    return cases;
}

TEST(SwfPlacement, EveryFieldAsWritten)
{
    const std::vector<uint8_t> actions = {0x07};  // Stop
    for (const SPlacementCase& c : AllCases())
    {
        SCOPED_TRACE(Describe(c));
        zoSwfMovie movie(c.code, false, false, false);
        auto shape = std::make_shared<zoSwfRectangle>(0, 0, 400, 200);
        // A reference to the frame's own list, so the clear below empties the movie's frame and
        // not a copy.
        SwfTagList& tags = *movie.GetFrame(0);
        // Define must come before Place, because an object without an identifier is not placed.
        // The define tag is then cleared away, leaving the placement as the only tag to read back.
        shape->Define(tags, movie, 0);
        tags.clear();
        shape->SetDepth(3);
        shape->SetClipDepth(c.clipDepth);
        // Makes Place write a change to an object already on the display list instead of a new
        // placement.
        shape->SetPlacedBefore(c.modify);
        shape->SetAlpha(c.alpha);
        if (c.nameKind == 1)
            shape->SetInstanceName("item1");
        if (c.nameKind == 2)
            shape->SetInstanceName(wxString::FromUTF8("\xC3\xA9\xE6\x97\xA5\xC3\xBC"));
        if (c.blur)
            shape->SetBlur(SBlurSettings{true, 4.5, 2.0, 3});
        if (c.moved)
            shape->SetMatrix(transform::FSCoordTransform(100, -40));
        if (c.events)
            shape->GetClipEvents().push_back(std::make_shared<transform::FSClipEvent>(
                transform::FSClipEvent::Load | transform::FSClipEvent::Release, actions));
        shape->Place(tags, movie);

        const int version = GetSwfVersionForPlayer(c.code);
        const std::vector<swfread::Tag> read = exporttest::ReadTags(tags, version);
        // Guards read[0] below. An ASSERT leaves the whole test, so the remaining cases do not run
        // after it fails.
        ASSERT_EQ(read.size(), 1u);
        const bool three = version >= 8;
        // PlaceObject3 (70) from SWF 8 on, PlaceObject2 (26) before it.
        EXPECT_EQ(read[0].code, three ? 70 : 26);
        const swfread::Place p = swfread::readPlace(read[0], version);
        EXPECT_EQ(p.depth, 3);
        EXPECT_EQ(p.hasCharacter, !c.modify);
        EXPECT_EQ(p.move, c.modify);
        // The shape is the first object defined in a fresh movie, hence identifier 1. A
        // modification carries no identifier, and the reader then reports 0.
        EXPECT_EQ(p.id, c.modify ? 0 : 1);
        EXPECT_EQ(p.hasName, c.nameKind != 0);
        // Each character above 127 becomes one underscore, counted by character and not by byte:
        // the seven UTF-8 bytes of the name are three characters and give "___".
        EXPECT_EQ(p.name, c.nameKind == 0 ? "" : c.nameKind == 1 ? "item1" : "___");
        EXPECT_EQ(p.hasClipDepth, c.clipDepth != 0);
        EXPECT_EQ(p.clipDepth, c.clipDepth);
        // Older players get every field; a modification always says where and how opaque.
        EXPECT_EQ(p.hasMatrix, !three || c.modify || c.moved);
        EXPECT_EQ(p.hasCxform, !three || c.modify || c.alpha != 255);
        EXPECT_EQ(p.hasRatio, !three);
        if (!three)
        {
            EXPECT_EQ(p.ratio, 1);
        }
        if (p.hasMatrix)
        {
            EXPECT_EQ(p.matrix.tx, c.moved ? 100 : 0);
        }
        // The alpha multiplier is 128 * 256 / 255 = 128.50, which rounds up to 129; a truncating
        // conversion would give 128. Full opacity is exactly 256.
        if (p.hasCxform)
        {
            // 128 / 255 in 8.8 fixed point, rounded.
            EXPECT_EQ(p.cxform.mul[3], c.alpha == 255 ? 256 : 129);
        }
        // A mask's placement has no filter list: players would draw the
        // filtered mask instead of clipping with it.
        const bool filtered = three && c.clipDepth == 0;
        // From SWF 8 on a shape that is no mask has a filter list even without a blur: one filter
        // with zero radii and a single pass.
        EXPECT_EQ(p.flags2, filtered ? 1 : 0);
        if (filtered)
        {
            ASSERT_EQ(p.filters.size(), 1u);
            // Radii are 16.16 fixed point, so 4.5 is read back as 294912.
            EXPECT_EQ(p.filters[0].x, c.blur ? int32_t(4.5 * 65536) : 0);
            EXPECT_EQ(p.filters[0].y, c.blur ? 2 * 65536 : 0);
            EXPECT_EQ(p.filters[0].passes, c.blur ? 3 : 1);
        }
        EXPECT_EQ(p.hasEvents, c.events);
        if (c.events)
        {
            // The flags of the whole placement are the union of its events' flags, here those of
            // the single event.
            EXPECT_EQ(p.allFlags, uint32_t(transform::FSClipEvent::Load | transform::FSClipEvent::Release));
            ASSERT_EQ(p.events.size(), 1u);
            // The writer adds the closing zero byte; the event was given only the Stop action.
            EXPECT_EQ(p.events[0].actions, (std::vector<uint8_t>{0x07, 0x00}));
        }
    }
}

// Checks the RemoveObject tag (5), which holds the identifier and then the depth, 16 bits each.
TEST(SwfPlacement, RemoveNamesIdentifierAndDepth)
{
    zoSwfMovie movie(90, false, false, false);
    auto shape = std::make_shared<zoSwfOval>(-100, -100, 100, 100);
    SSwfFrame& frame = *movie.GetFrameRecord(0);
    // Uses up identifier 1, so the shape gets 2 and the test can tell a real identifier from a
    // fixed 1.
    movie.NewIdentifier();
    DefineInFrame(frame, shape, 0);
    shape->SetDepth(65535);
    RemoveInFrame(frame, shape);
    const std::vector<swfread::Tag> read = exporttest::ReadTags(frame.tags, 9);
    // The define tag comes first and the removal second.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].code, 5);
    swfread::Bits body(read[1].body);
    EXPECT_EQ(body.u16(), 2u);
    EXPECT_EQ(body.u16(), 65535u);
}

// Without a Define the shape has no identifier, and both calls must write nothing rather than
// fail.
TEST(SwfPlacement, ObjectWithoutIdentifierIsNeitherPlacedNorRemoved)
{
    zoSwfMovie movie(90, false, false, false);
    auto shape = std::make_shared<zoSwfRectangle>(0, 0, 10, 10);
    SwfTagList tags;
    shape->Place(tags, movie);
    shape->Remove(tags, movie);
    EXPECT_TRUE(tags.empty());
}

// An ordinary depth runs from 1 to 65535. A clip depth may also be 0, which stands for no
// clipping.
TEST(SwfPlacement, DepthsOutsideTheFieldAreRefused)
{
    zoSwfRectangle shape(0, 0, 10, 10);
    const struct { int depth; bool clip; bool ok; } cases[] = {
        {1, false, true}, {65535, false, true}, {0, false, false}, {65536, false, false}, {-1, false, false},
        {0, true, true}, {65535, true, true}, {65536, true, false}, {-3, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.depth) + (c.clip ? " clip" : ""));
        try
        {
            if (c.clip)
                shape.SetClipDepth(c.depth);
            else
                shape.SetDepth(c.depth);
            // Reached only when the setter did not throw, so a bad depth that is accepted fails
            // here. The catch below covers the opposite, a good depth that is refused.
            EXPECT_TRUE(c.ok);
            EXPECT_EQ(c.clip ? shape.GetClipDepth() : shape.GetDepth(), c.depth);
        }
        catch (const transform::FSException& e)
        {
            EXPECT_FALSE(c.ok);
            // The message must quote the refused number itself, such as "65536 is outside".
            EXPECT_NE(std::string(e.what()).find(std::to_string(c.depth) + " is outside"), std::string::npos)
                << e.what();
        }
    }
}

// The wrapper remembers that its tag has gone out, so later calls add nothing, in the same frame
// or another, until Reset.
TEST(SwfPlacement, ReadyMadeTagIsWrittenOncePerMovie)
{
    zoSwfMovie movie(90, false, false, false);
    auto tag = std::make_shared<transform::FSDoAction>();
    auto wrapped = std::make_shared<zoSwfNoShape>(tag);
    DefineAndPlaceInFrame(*movie.GetFrameRecord(0), wrapped, 0);
    DefineAndPlaceInFrame(*movie.GetFrameRecord(1), wrapped, 0);
    DefineInFrame(*movie.GetFrameRecord(1), wrapped, 0);
    // Just the tag itself: DefineAndPlaceInFrame adds no placement for a wrapped tag.
    ASSERT_EQ(movie.GetFrame(0)->size(), 1u);
    // Compares pointers, so the frame must hold the very tag object that was wrapped.
    EXPECT_EQ((*movie.GetFrame(0))[0], tag);
    EXPECT_TRUE(movie.GetFrame(1)->empty());
    // After Reset the tag goes out again, as into a new movie.
    wrapped->Reset();
    DefineInFrame(*movie.GetFrameRecord(1), wrapped, 0);
    EXPECT_EQ(movie.GetFrame(1)->size(), 1u);
}

TEST(SwfPlacement, NoPlaceOnlyDefines)
{
    zoSwfMovie movie(90, false, false, false);
    auto shape = std::make_shared<zoSwfRectangle>(0, 0, 10, 10);
    shape->SetNoPlace(true);
    DefineAndPlaceInFrame(*movie.GetFrameRecord(0), shape, 0);
    // With no-place set, the same call that would define and place leaves the definition alone in
    // the frame.
    ASSERT_EQ(movie.GetFrame(0)->size(), 1u);
    EXPECT_EQ((*movie.GetFrame(0))[0]->type(), transform::kDefineShape3Tag);
}

}  // namespace
