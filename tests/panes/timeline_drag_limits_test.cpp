// The frame ranges of timeline drags and the limits a press on a bar sets:
// what the start and the end of the pressed object may become.
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoEffect.h"
#include "model/units/ZoUnits.h"
#include "panes/TimelineDragLimits.h"
#include "panes/TimelineScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Checks frame arithmetic and drag limits on objects built in memory, with no window. Item and
// AddEffect build what is pressed, Span gives its frames, and ComputeDragLimits turns part, span
// and page length into two half-open ranges, which NarrowForCompanion then tightens for another
// dragged object. The room an effect unit needs depends on its kind, so the fixture puts its own
// effect source in the global place for the length of a test and gives back the previous one
// afterwards.
constexpr int kEntranceId = 0x1f01;
constexpr int kExitId = 0x2f01;

// An effect that only tells its kind.
class CKindEffect : public wxZOStubEffect
{
public:
    explicit CKindEffect(int kind) : m_kind(kind) {}
    int GetKind() const override { return m_kind; }

private:
    int m_kind;
};

class CKindEffects : public IZoEffectSource
{
public:
    const wxZOEffect* GetEffect(int id) override
    {
        // Other ids answer null. The pointers lead to members, so they hold as long as this source
        // does.
        return id == kEntranceId ? &m_entrance : id == kExitId ? &m_exit : nullptr;
    }

private:
    CKindEffect m_entrance{1};
    CKindEffect m_exit{2};
};

std::shared_ptr<CZoRectItem> Item(int start, int frames)
{
    auto item = CZoRectItem::Create();
    item->SetInt(NPropId::kStartFrame, start);
    item->SetInt(NPropId::kFrameCount, frames);
    return item;
}

void AddEffect(CZoRectItem& item, int id, int start, int frames)
{
    auto unit = CZoSfxUnit::Create();
    unit->SetInt(NPropId::kEffectId, id);
    // Inserting at the present count appends, so the units keep the order of the calls. The frames
    // are set once the unit has its item.
    item.IZoSfxUnitOwner::InsertAt(item.IZoSfxUnitOwner::GetCount(), unit);
    unit->SetStartFrame(start);
    unit->SetFrameCount(frames);
}

std::pair<int, int> Span(const CZoObjTypes::CZoObjPtr& object, int pageFrames)
{
    const auto& keeper = dynamic_cast<const IZoLifeTimeKeeper&>(*object);
    // An automatic length ends with the page but leaves at least one frame: start 10 on a page of
    // 30 gives {10, 30}, start 40 would give {40, 41}.
    if (object->GetBool(NPropId::kAutoFrameCount))
        return {keeper.GetStartFrame(), std::max(pageFrames, keeper.GetStartFrame() + 1)};
    return {keeper.GetStartFrame(), keeper.GetEndFrame()};
}

class TimelineDragLimitsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = GetEffectSource();
        SetEffectSource(&m_effects);
    }
    // Runs before m_effects is destroyed, so the global pointer does not outlive its target.
    void TearDown() override { SetEffectSource(m_previous); }

    CKindEffects m_effects;
    IZoEffectSource* m_previous = nullptr;
};

}  // namespace

TEST(FrameRangeTest, OperationsKeepTheMinimumLengthAndTheEmptyFlag)
{
    SFrameRange range(10, 20);
    range.minLength = 4;
    // 10 + 8 would leave two frames, so the start stops at 20 - 4 = 16. GrowEnd(-10) then finds no
    // frame to give up.
    range.MoveStart(8);
    EXPECT_EQ(range.start, 16);
    range.GrowEnd(-10);
    EXPECT_EQ(range.end, 20);
    EXPECT_FALSE(range.empty);
    EXPECT_EQ(range.Clamp(3), 16);
    // The end is exclusive, so the highest frame Clamp can answer here is 19.
    EXPECT_EQ(range.Clamp(30), 19);

    // Union takes the wider range and the smaller minimum; an empty range
    // becomes a copy.
    SFrameRange other(5, 12);
    other.minLength = 2;
    range.Union(other);
    EXPECT_EQ(std::make_tuple(range.start, range.end, range.minLength, range.empty), std::make_tuple(5, 20, 2, false));
    SFrameRange none;
    none.Union(other);
    EXPECT_EQ(std::make_tuple(none.start, none.end, none.empty), std::make_tuple(5, 12, false));

    // Intersection takes the narrower range and the larger minimum; with an
    // empty range it is empty, and an empty range stays as it is.
    SFrameRange narrow(8, 30);
    narrow.minLength = 3;
    // [5, 20) and [8, 30) share [8, 20); the minimum is the larger of 2 and 3.
    range.Intersect(narrow);
    EXPECT_EQ(std::make_tuple(range.start, range.end, range.minLength), std::make_tuple(8, 20, 3));
    range.Intersect(SFrameRange(40, 50));
    EXPECT_TRUE(range.empty);
    EXPECT_EQ(range.Clamp(10), std::nullopt);
    range.Intersect(SFrameRange(0, 100));
    EXPECT_TRUE(range.empty);

    // Once empty, a range stays empty when it grows back.
    SFrameRange shrunk(0, 5);
    // With no minimum set, a start moved past the end uses up all five frames.
    shrunk.MoveStart(9);
    EXPECT_TRUE(shrunk.empty);
    shrunk.GrowEnd(10);
    EXPECT_TRUE(shrunk.empty);
    EXPECT_TRUE(SFrameRange(3, 3).empty);
}

TEST_F(TimelineDragLimitsTest, ThePressedPartSetsTheRangesOfTheNewStartAndEnd)
{
    struct SCase
    {
        const char* name;
        std::function<CZoObjTypes::CZoObjPtr()> make;
        int part;
        int pageFrames;
        // [start, end) of the start limits and of the end limits.
        std::pair<int, int> startLimits;
        std::pair<int, int> endLimits;
    };
    // Owns the items of cases that hand out just a unit. It stands before the cases because their
    // lambda refers to it.
    std::vector<std::shared_ptr<CZoRectItem>> items;
    // An entrance over frames 0-10 and an exit over 40-50 of 50 frames.
    const auto exitLast = [] {
        auto item = Item(0, 50);
        AddEffect(*item, kEntranceId, 0, 10);
        AddEffect(*item, kExitId, 40, 10);
        return item;
    };
    // Frames 10-50 with a move over page frames 15-25.
    const auto withMove = [] {
        // A unit's start counts from its item: 10 + 5 is page frame 15.
        auto item = Item(10, 40);
        item->IZoMoveUnitOwner::CreateUnitAt(10)->SetStartFrame(5);
        return item;
    };
    // A fixed edge gets a range of one value, such as {20, 21}. Moving the body keeps the length,
    // so five frames may start up to 15994 and end up to 15999. The automatic item spans 10 to 30
    // and keeps those 20 frames: starts 0 to 29, ends 20 to 49. Entrance and exit need 10 + 10
    // frames and one more, hence end 21 or last start 29; a lone entrance needs just its 30.
    // Limits of a unit count from its item, so the item's start of 20 does not appear in the last
    // case.
    const SCase cases[] = {
        {"end handle keeps one frame", [] { return Item(20, 10); }, NTimelinePart::kEnd, 100, {20, 21}, {21, 16000}},
        {"body moves within the frames", [] { return Item(0, 5); }, NTimelinePart::kBody, 100, {0, 15995}, {5, 16000}},
        {"start handle keeps one frame", [] { return Item(10, 30); }, NTimelinePart::kStart, 100, {0, 40}, {40, 41}},
        {"start handle of automatic length moves the item",
         [] {
             auto item = Item(10, 5);
             item->SetBool(NPropId::kAutoFrameCount, true);
             return item;
         },
         NTimelinePart::kStart,
         30,
         {0, 30},
         {20, 50}},
        {"exit effect keeps its room from the start", exitLast, NTimelinePart::kStart, 100, {0, 30}, {50, 51}},
        {"exit effect keeps its room from the end", exitLast, NTimelinePart::kEnd, 100, {0, 1}, {21, 16000}},
        {"an entrance last keeps its end in the item",
         [] {
             auto item = Item(0, 50);
             AddEffect(*item, kEntranceId, 0, 30);
             return item;
         },
         NTimelinePart::kEnd,
         100,
         {0, 1},
         {30, 16000}},
        {"fades in and out keep their frames",
         [] {
             auto item = Item(0, 50);
             item->AddFadeUnit(10, true);
             item->AddFadeUnit(15, false);
             return item;
         },
         NTimelinePart::kEnd,
         100,
         {0, 1},
         {25, 16000}},
        {"the start stays before the first move", withMove, NTimelinePart::kStart, 100, {0, 15}, {50, 51}},
        {"the end stays after the last move", withMove, NTimelinePart::kEnd, 100, {10, 11}, {25, 16000}},
        {"the body takes its moves along", withMove, NTimelinePart::kBody, 100, {0, 15960}, {40, 16000}},
        {"a fade stays inside its item",
         [&items] {
             // The unit holds its item weakly.
             items.push_back(Item(20, 50));
             return CZoObjTypes::CZoObjPtr(items.back()->AddFadeUnit(10, true));
         },
         NTimelinePart::kBody,
         100,
         {0, 41},
         {10, 51}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CZoObjTypes::CZoObjPtr object = c.make();
        // The page length goes in twice: Span needs it for automatic lengths, and
        // ComputeDragLimits takes it as well.
        const auto limits = ComputeDragLimits(object, c.part, Span(object, c.pageFrames), c.pageFrames);
        EXPECT_EQ(std::make_pair(limits.startLimits.start, limits.startLimits.end), c.startLimits);
        EXPECT_EQ(std::make_pair(limits.endLimits.start, limits.endLimits.end), c.endLimits);
        EXPECT_FALSE(limits.startLimits.empty);
        EXPECT_FALSE(limits.endLimits.empty);
    }
}

TEST_F(TimelineDragLimitsTest, ObjectsWithoutSpanOrUnitsNeedNothing)
{
    const auto folder = CZoFolderItem::Create();
    EXPECT_TRUE(RequiredUnitSpan(folder).empty);
    EXPECT_EQ(RequiredUnitSpan(folder).minLength, 0);
    // Without a span the object counts as its first frame.
    const auto limits = ComputeDragLimits(Item(0, 10), NTimelinePart::kEnd, std::nullopt, 100);
    EXPECT_EQ(std::make_pair(limits.span.start, limits.span.end), std::make_pair(0, 1));
}

TEST_F(TimelineDragLimitsTest, OtherDraggedObjectsNarrowTheLimits)
{
    // The pressed item spans [10, 40); another selected one [0, 50).
    const SFrameRange allowed(0, 16000);
    // The companion starts at 0 and cannot go left, so the pressed start stays at 10 or more. To
    // the right it has 15950 frames to the limit, which gives 10 + 15950 = 15960.
    SDragLimits body = ComputeDragLimits(Item(10, 30), NTimelinePart::kBody, std::make_pair(10, 40), 100);
    NarrowForCompanion(body, NTimelinePart::kBody, {0, 50}, allowed);
    EXPECT_EQ(std::make_pair(body.startLimits.start, body.startLimits.end), std::make_pair(10, 15960));
    EXPECT_EQ(std::make_pair(body.endLimits.start, body.endLimits.end), std::make_pair(40, 15990));
    // Its start may move right until it keeps one frame: 49 frames.
    SDragLimits start = ComputeDragLimits(Item(10, 30), NTimelinePart::kStart, std::make_pair(10, 40), 100);
    // From 45 the companion's start can go 4 frames right, to 49; the pressed start follows from
    // 10 to at most 14.
    NarrowForCompanion(start, NTimelinePart::kStart, {45, 50}, allowed);
    EXPECT_EQ(std::make_pair(start.startLimits.start, start.startLimits.end), std::make_pair(0, 15));
    SDragLimits end = ComputeDragLimits(Item(10, 30), NTimelinePart::kEnd, std::make_pair(10, 40), 100);
    // Its end can come back 4 frames, from 5 to 1, so the pressed end stops at 40 - 4 = 36.
    NarrowForCompanion(end, NTimelinePart::kEnd, {0, 5}, allowed);
    EXPECT_EQ(std::make_pair(end.endLimits.start, end.endLimits.end), std::make_pair(36, 16000));
}
