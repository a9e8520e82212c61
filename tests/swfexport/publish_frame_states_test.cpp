// The timeline step of the frame export: which states continue each other,
// the depths, the events, and the tags they become.
#include "export_util.h"

#include "swfexport/FrameStates.h"
#include "swfexport/objects/zoSwfSprites.h"
#include "swfexport/objects/zoSwfVideo.h"

#include <gtest/gtest.h>

namespace {

SItemExportStatePtr State(const std::shared_ptr<zoSwfObject>& object, float x = 0)
{
    auto state = std::make_shared<SItemExportState>();
    state->object = object;
    state->transform = SMatrix33f::Translation(x, 0);
    return state;
}

// "kind@frame" per event of the state's object, in event order.
std::vector<std::string> EventsOf(const TFrameEvents& events, const std::shared_ptr<zoSwfObject>& object)
{
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.state->object == object)
            out.push_back(std::to_string(e.kind) + "@" + std::to_string(e.frame));
    return out;
}

TEST(PublishFrameStates, EventsFollowWhatChanges)
{
    auto still = std::make_shared<zoSwfRectangle>(0, 0, 10, 10);
    auto moving = std::make_shared<zoSwfRectangle>(0, 0, 10, 10);
    auto blinking = std::make_shared<zoSwfOval>(0, 0, 10, 10);
    auto masked = std::make_shared<zoSwfRectangle>(0, 0, 10, 10);
    TPageStates frames(4);
    for (int i = 0; i < 4; ++i)
    {
        frames[size_t(i)].push_back(State(still));
        frames[size_t(i)].push_back(State(moving, float(i * 20)));
        if (i != 1)
            frames[size_t(i)].push_back(State(blinking));
        auto m = State(masked);
        m->masked = true;
        frames[size_t(i)].push_back(m);
    }
    zoSwfMovie movie(90, false, false, false);
    movie.m_nextFreeDepth = 1;
    TFrameEvents events;
    ProcessStateTimelines(0, events, 10, movie, frames, nullptr);
    EXPECT_EQ(EventsOf(events, still), (std::vector<std::string>{"2@10", "0@11", "0@12", "0@13"}));
    EXPECT_EQ(EventsOf(events, moving), (std::vector<std::string>{"2@10", "1@11", "1@12", "1@13"}));
    // Gone in the second frame: removed there and placed new when it is back.
    EXPECT_EQ(EventsOf(events, blinking), (std::vector<std::string>{"2@10", "3@11", "2@12", "0@13"}));
    EXPECT_EQ(EventsOf(events, masked), (std::vector<std::string>{"2@10", "1@11", "1@12", "1@13"}));
    // Bottom-most lowest in every frame. The returning oval's new timeline
    // goes in front of the masked item's, which it comes before in its
    // frame; it takes the depth its first timeline gave up in frame 1, and
    // the masked item, there in every frame, the one above both.
    EXPECT_EQ(frames[0][0]->depth, 1);
    EXPECT_EQ(frames[0][1]->depth, 2);
    EXPECT_EQ(frames[0][2]->depth, 3);
    EXPECT_EQ(frames[2][2]->depth, 3);
    EXPECT_EQ(frames[1][2]->depth, 4);
    EXPECT_EQ(frames[0][3]->depth, 4);
    EXPECT_EQ(movie.m_nextFreeDepth, 5);
}

TEST(PublishFrameStates, TagsOfTheEvents)
{
    zoSwfMovie movie(90, false, false, false);
    movie.m_nextFreeDepth = 1;
    auto shape = std::make_shared<zoSwfRectangle>(0, 0, 10, 10);
    TPageStates frames = {{State(shape)}, {State(shape, 40)}, {State(shape, 40)}, {}};
    TFrameEvents events;
    SFrameEvent define;
    define.kind = NFrameEvent::kDefine;
    define.state = frames[0][0];
    events.push_back(define);
    ProcessStateTimelines(0, events, 0, movie, frames, nullptr);
    AddDefinitions(movie, events, -1, nullptr);
    ASSERT_TRUE(AddFrameStates(movie, std::move(events), nullptr, nullptr));
    std::vector<std::vector<int>> codes;
    for (int f = 0; f < 4; ++f)
    {
        codes.emplace_back();
        for (const swfread::Tag& t : exporttest::ReadTags(*movie.GetFrame(f), 9))
            codes.back().push_back(t.code);
    }
    EXPECT_EQ(codes, (std::vector<std::vector<int>>{{32, 70}, {70}, {}, {5}}));
    const swfread::Place modify = swfread::readPlace(exporttest::ReadTags(*movie.GetFrame(1), 9)[0], 9);
    EXPECT_TRUE(modify.move);
    EXPECT_EQ(modify.matrix.tx, 40);
    EXPECT_EQ(modify.depth, 1);
}

TEST(PublishFrameStates, EqualClipsAreSharedAndVideosAdvance)
{
    auto shape = std::make_shared<zoSwfRectangle>(0, 0, 10, 10);
    auto clipA = std::make_shared<zoSwfOneFrameClip>();
    clipA->AddState(State(shape));
    auto clipB = std::make_shared<zoSwfOneFrameClip>();
    clipB->AddState(State(shape));
    SItemExportState a, b;
    a.object = clipA;
    b.object = clipB;
    EXPECT_TRUE(StateContinues(a, b, true));
    EXPECT_EQ(b.object, clipA);
    auto other = std::make_shared<zoSwfOneFrameClip>();
    other->AddState(State(shape, 5));
    SItemExportState c;
    c.object = other;
    EXPECT_FALSE(StateContinues(a, c, false));
    a.removed = true;
    EXPECT_FALSE(StateContinues(a, b, false));

    const std::vector<uint8_t> noFlv;
    auto video = std::make_shared<zoSwfVideo>(100, 100, noFlv.data(), 0);
    TPageStates frames = {{State(video)}, {State(video)}, {State(video)}};
    zoSwfMovie movie(90, false, false, false);
    movie.m_nextFreeDepth = 1;
    TFrameEvents events;
    ProcessStateTimelines(0, events, 0, movie, frames, nullptr);
    EXPECT_EQ(EventsOf(events, video), (std::vector<std::string>{"2@0", "1@1", "1@2"}));
}

}  // namespace
