// Align, centre, distribute and restore-size: the strategies' numbers, and
// the commands' round trips.
#include "round_trip_bench.h"

#include "commands/PositionCommands.h"
#include "foundation/base/CommandIds.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace command_test;
using namespace NZoCommand;

namespace {

using zowx::geom::CPointF;

// The box is given by its centre, not its corner, and the angle in degrees becomes the radians
// SetRotation takes: 45 turns into about 0.785.
std::shared_ptr<CZoRectItem> Box(double cx, double cy, double w, double h, double degrees = 0)
{
    auto box = CZoRectItem::Create();
    box->SetCenter(CPointF(cx, cy));
    box->SetSize(CPointF(w, h));
    box->SetRotation(degrees * M_PI / 180);
    return box;
}

// A box whose bounding box the test sets, zero-sized ones included.
class CFixedBox : public CZoRectItem
{
public:
    CFixedBox(double cx, const zowx::geom::CRectF& box) : m_box(box) { SetCenter(CPointF(cx, 0)); }
    // Returns the stored box whatever the centre and size are, so a width of 0 reaches the
    // strategy unchanged.
    TRect GetBoundingRect() const override { return m_box; }

private:
    zowx::geom::CRectF m_box;
};

std::shared_ptr<CFixedBox> FixedBox(double cx, double x, double w)
{
    auto box = std::make_shared<CFixedBox>(cx, zowx::geom::CRectF(CPointF(x, 0), CPointF(w, 10)));
    // Made without a Create function, so the item is handed the shared pointer to itself
    // separately; its constructor cannot know it.
    box->SetSelf(box);
    return box;
}

// Runs one strategy outside a command and returns the new centre of each item, in the order of
// items. The items keep their old positions, which Left and the checks on unchanged coordinates
// count on. The page centre is (320, 240).
std::vector<CPointF> RunStrategy(int commandId, const std::vector<GeometryPtr>& items)
{
    auto owner = CZoDocRoot::Create();
    owner->InitAsNew();
    owner->SetPageSize({640, 480});
    auto strategy = MakePosChanger(*owner, commandId);
    for (const auto& item : items)
        strategy->Visit(item);
    // Finish comes after the last Visit and before the first GetPosition: an average, an outermost
    // edge or a gap is known only when the whole group has been seen.
    strategy->Finish();
    std::vector<CPointF> out;
    for (const auto& item : items)
        out.push_back(strategy->GetPosition(item));
    return out;
}

double Left(const GeometryPtr& item, const CPointF& newCentre)
{
    // The item has not moved, so its new left edge is the old one plus the shift of the centre.
    // Box(50, 0, 20, 10) starts at 40; a new centre of 40 gives 40 + 40 - 50 = 30.
    return item->GetBoundingRect().origin.x + newCentre.x - item->GetCenter().x;
}

} // namespace

TEST(PositionStrategies, EqualSpacing)
{
    struct SCase
    {
        const char* what;
        std::vector<GeometryPtr> items;
        std::vector<double> lefts;
    };
    // In the first row the widths sum to 60 in a span of 100, so both gaps are 20 and the left
    // edges 0, 30 and 70. With equal centres the wide box (30 to 70) comes first; the span runs
    // from its low edge to the narrow box's high edge, 30 to 60, centre 45. The gap stops at -20
    // and the group, 40 wide, lands on 25 to 65. Even spacing would put the middle zero-width box
    // at 46.5, but it stays at 40.
    const SCase cases[] = {
        {"widths 10, 20, 30 between 0 and 100", {Box(5, 0, 10, 10), Box(50, 0, 20, 10), Box(85, 0, 30, 10)},
         {0, 30, 70}},
        // Centres 49, 50, 51: the gap stops at minus the narrowest width and
        // the group (44 to 66, centre 55) keeps its centre (35 to 75).
        {"heavy overlap", {Box(49, 0, 10, 10), Box(50, 0, 20, 10), Box(51, 0, 30, 10)}, {35, 35, 45}},
        {"equal centres order by low edge", {Box(50, 0, 20, 10), Box(50, 0, 40, 10)}, {45, 25}},
        {"zero extents change nothing", {FixedBox(3, 3, 0), FixedBox(40, 40, 0), FixedBox(90, 90, 0)}, {3, 40, 90}},
        {"one item stays", {Box(17, 0, 10, 10)}, {12}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto positions = RunStrategy(ID_EQUAL_SPACING_HORIZONTAL, c.items);
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_NEAR(Left(c.items[i], positions[i]), c.lefts[i], 1e-9) << i;
            EXPECT_EQ(positions[i].y, c.items[i]->GetCenter().y);
        }
    }
    // Vertical spacing likewise.
    auto vertical = RunStrategy(ID_EQUAL_SPACING_VERTICAL, {Box(0, 5, 10, 10), Box(0, 50, 10, 20), Box(0, 85, 10, 30)});
    // The first row turned on its side: the gaps are 20, so the middle box spans 30 to 50.
    EXPECT_DOUBLE_EQ(vertical[1].y, 40);
}

TEST(PositionStrategies, EdgesCentresAndThePage)
{
    // Rotated boxes: their bounding boxes line up on the left, each centre
    // moving by what its box moves.
    auto plain = Box(100, 50, 40, 20);
    // Turned by 45 degrees the box is about 42.4 wide and starts near 278.8. The common left edge
    // is that of the plain box, 100 - 20 = 80.
    auto turned = Box(300, 50, 40, 20, 45);
    auto lefts = RunStrategy(ID_ALIGN_LEFT, {plain, turned});
    EXPECT_NEAR(Left(plain, lefts[0]), 80, 1e-9);
    EXPECT_NEAR(Left(turned, lefts[1]), 80, 1e-9);
    // Makes sure the rotation widened the bounding box at all; otherwise the check above would
    // hold for unrotated edges too.
    EXPECT_GT(turned->GetBoundingRect().size.x, 40);

    // A rotated line centred horizontally: its centre goes to the average.
    auto line = CZoStraightItem::Create();
    line->SetCenter(CPointF(10, 5));
    line->SetRotation(1.0);
    auto other = Box(30, 7, 4, 4);
    auto centred = RunStrategy(ID_ALIGN_CENTER_HORIZONTAL, {line, other});
    EXPECT_DOUBLE_EQ(centred[0].x, 20);
    EXPECT_DOUBLE_EQ(centred[0].y, 5);

    struct SCase
    {
        int id;
        CPointF single; // where one box centred at (100, 50), 40 x 20, goes
    };
    // A single box is its own group, so aligning or spacing it leaves it in place. The page rows
    // use the page size set in RunStrategy.
    const SCase one[] = {
        {ID_ALIGN_LEFT, {100, 50}},
        {ID_ALIGN_RIGHT, {100, 50}},
        {ID_ALIGN_TOP, {100, 50}},
        {ID_ALIGN_BOTTOM, {100, 50}},
        {ID_ALIGN_CENTER_HORIZONTAL, {100, 50}},
        {ID_ALIGN_CENTER_VERTICAL, {100, 50}},
        {ID_ALIGN_PAGE_CENTER_HORIZONTAL, {320, 50}},
        {ID_ALIGN_PAGE_CENTER_VERTICAL, {100, 240}},
        {ID_EQUAL_SPACING_HORIZONTAL, {100, 50}},
        {ID_EQUAL_SPACING_VERTICAL, {100, 50}},
        {4242, {320, 50}}, // an unknown id centres on the page horizontally
    };
    for (const SCase& c : one) {
        SCOPED_TRACE(c.id);
        const auto moved = RunStrategy(c.id, {Box(100, 50, 40, 20)});
        EXPECT_DOUBLE_EQ(moved[0].x, c.single.x);
        EXPECT_DOUBLE_EQ(moved[0].y, c.single.y);
    }
    // The boxes span 5 to 15 and 35 to 65. The common bottom is 65, so the small box's centre goes
    // to 65 - 5 = 60; the common top is 5, so the large one's goes to 5 + 15 = 20.
    auto bottoms = RunStrategy(ID_ALIGN_BOTTOM, {Box(0, 10, 10, 10), Box(0, 50, 10, 30)});
    EXPECT_DOUBLE_EQ(bottoms[0].y, 60);
    auto tops = RunStrategy(ID_ALIGN_TOP, {Box(0, 10, 10, 10), Box(0, 50, 10, 30)});
    EXPECT_DOUBLE_EQ(tops[1].y, 20);
    auto rights = RunStrategy(ID_ALIGN_RIGHT, {Box(10, 0, 10, 10), Box(50, 0, 30, 10)});
    EXPECT_DOUBLE_EQ(rights[0].x, 60);
}

TEST(PositionCommands, RoundTrips)
{
    auto everything = [](CZoFlashDocument& d) {
        auto page = d.GetDocRoot()->GetPage(0);
        return std::make_shared<CChangeItemPosition::Items>(page->GetItems()->begin(), page->GetItems()->end());
    };
    std::vector<SRoundTripRow> rows;
    // The loop needs these command ids to be consecutive. The builder copies id because it runs
    // after the loop has ended.
    for (int id = ID_ALIGN_LEFT; id <= ID_EQUAL_SPACING_VERTICAL; ++id)
        rows.push_back({"align", [=](CZoFlashDocument& d) {
                            return new CChangeItemPosition(id, &d, *d.GetDocRoot(), d.GetDocRoot()->GetPage(0),
                                                           everything(d));
                        },
                        kStage | kSelectFlag, kStage | kSelectFlag});
    for (const SRoundTripRow& row : rows)
        RunRoundTrip(row);
}

TEST(PositionCommands, RestoreSizeAndExactUndo)
{
    CZoFlashDocument d;
    auto page = d.GetDocRoot()->GetPage(0);
    auto image = CZoImageItem::Create();
    image->SetImage(model_fixtures::Picture(5, 3, 1));
    // 30.3 has no exact binary form, so an undo that recomputed the height instead of storing it
    // could differ in the saved bytes.
    image->SetSize(CPointF(50, 30.3));
    auto shape = Box(10, 10, 44, 22);
    auto sound = CZoSoundItem::Create();
    for (const std::shared_ptr<CZoItem>& item : std::vector<std::shared_ptr<CZoItem>>{image, shape, sound})
        page->AppendItem(item);
    const Bytes before = SavedBytes(d);
    auto items = std::make_shared<CChangeItemSize::Items>(CChangeItemSize::Items{image, shape, sound});
    auto* restore = new CChangeItemSize(page, ID_RESTORE_SIZE, &d, items);
    EXPECT_EQ(restore->GetSizes().size(), 2u) << "the sound item has no geometry";
    ASSERT_TRUE(d.SubmitCommand(restore));
    EXPECT_EQ(image->GetSize().x, 5);
    EXPECT_EQ(image->GetSize().y, 3);
    EXPECT_EQ(shape->GetSize().x, 44) << "a free size stays";
    const Bytes after = SavedBytes(d);
    ASSERT_TRUE(d.GetCommandProcessor()->Undo());
    EXPECT_EQ(SavedBytes(d), before);
    ASSERT_TRUE(d.GetCommandProcessor()->Redo());
    EXPECT_EQ(SavedBytes(d), after);

    // Nothing with geometry: still a step.
    auto none = std::make_shared<CChangeItemPosition::Items>(CChangeItemPosition::Items{sound});
    EXPECT_TRUE(d.SubmitCommand(new CChangeItemPosition(ID_ALIGN_LEFT, &d, *d.GetDocRoot(), page, none)));
    EXPECT_TRUE(d.IsModified());
}
