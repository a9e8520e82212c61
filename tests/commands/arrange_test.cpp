// Group, ungroup and mask; order, timing and page moves: the numbers of
// their edge cases and their bench rows.
#include "round_trip_bench.h"

#include "commands/ArrangeCommands.h"
#include "commands/GroupCommands.h"
#include "commands/ReplaceCommands.h"
#include "fake_effects.h"
#include "foundation/base/CommandIds.h"
#include "model/document/ZoScriptObjects.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace command_test;
using namespace NZoCommand;

namespace {

using zowx::geom::CPointF;

// Builds small documents in memory, submits arranging commands to them and compares the page, its
// items and their units with numbers worked out by hand. Submitting hands the raw command pointer
// to the document: an accepted command stays in the undo history, so a test may still ask it what
// to select, while a refused one is deleted and must not be touched again. Items and pages are
// compared as shared pointers, which tells the same object from an equal copy. The last test
// passes factories instead of commands, because a command is bound to the document it was built
// for.
std::shared_ptr<CZoRectItem> Rect(double left, double top, double w, double h)
{
    auto rect = CZoRectItem::Create();
    rect->SetCenter(CPointF(left + w / 2, top + h / 2));
    rect->SetSize(CPointF(w, h));
    return rect;
}

std::shared_ptr<CZoPage> Page(CZoFlashDocument& d, int index)
{
    return d.GetDocRoot()->GetPage(index);
}

// Walks page 0 in page order and returns the first item whose dynamic type is T or derives from
// it. With no such item the result is null, and the bench rows below pass it on to their commands
// without a check.
template <class T>
std::shared_ptr<T> First(CZoFlashDocument& d)
{
    for (const auto& item : *Page(d, 0)->GetItems())
        if (auto found = std::dynamic_pointer_cast<T>(item))
            return found;
    return nullptr;
}

bool Undo(CZoFlashDocument& d) { return d.GetCommandProcessor()->Undo(); }

} // namespace

TEST(GroupCommands, GroupTiesCopiesAroundTheirBoxes)
{
    CZoFlashDocument d;
    auto page = Page(d, 0);
    ItemVector items;
    // Eight fillers give the page fixed places. Those at 2 and 5 are swapped below for the
    // rectangles under test, and the one at 7 stays as the third member.
    for (int i = 0; i < 8; ++i) {
        auto rect = Rect(0, 0, 10, 10);
        page->AppendItem(rect);
        items.push_back(rect);
    }
    auto a = Rect(0, 0, 100, 100);
    a->SetStartFrame(3);
    a->SetFrameCount(10);
    // The move unit and the fade are there to be lost: the copy inside the group is expected to
    // have neither.
    a->IZoMoveUnitOwner::CreateUnitAt(4);
    a->AddFadeUnit(2, true);
    auto b = Rect(200, 0, 100, 100);
    b->SetStartFrame(5);
    b->SetFrameCount(20);
    page->SetItem(2, a);
    page->SetItem(5, b);
    // Taken after the two swaps, so it holds the very objects that undo has to bring back.
    const ItemVector before = CopyItemList(*page);
    auto tied = CZoTiedItem::Create();
    auto* group = new CTieItems(&d, page, tied, {a, b, items[7]});
    ASSERT_TRUE(d.SubmitCommand(group));
    EXPECT_EQ(page->GetItem(2), tied) << "where the first of them stood";
    // Eight items, less three members, plus the group makes six.
    EXPECT_EQ(page->GetItemCount(), 6);
    // The members span 0 to 300 across and 0 to 100 down, and the filler at the origin lies inside
    // that box. Its middle is (150, 50) and its size 300 by 100.
    EXPECT_DOUBLE_EQ(tied->GetCenter().x, 150);
    EXPECT_DOUBLE_EQ(tied->GetCenter().y, 50);
    EXPECT_DOUBLE_EQ(tied->GetSize().x, 300);
    EXPECT_DOUBLE_EQ(tied->GetSize().y, 100);
    EXPECT_DOUBLE_EQ(tied->GetScale().x, 1);
    EXPECT_EQ(tied->GetStartFrame(), 0) << "the third member starts at 0";
    // The latest end wins: the second rectangle runs from 5 for 20 frames, to 25, while the first
    // ends at 3 + 10 = 13.
    EXPECT_EQ(tied->GetEndFrame(), 25);
    ASSERT_EQ(tied->GetItemCount(), 3);
    auto first = std::dynamic_pointer_cast<CZoRectItem>(tied->GetItem(0));
    auto second = std::dynamic_pointer_cast<CZoRectItem>(tied->GetItem(1));
    EXPECT_NE(first, a) << "copies";
    // Members are placed relative to the group's centre: 50 - 150 = -100 for the first and 250 -
    // 150 = 100 for the second.
    EXPECT_DOUBLE_EQ(first->GetCenter().x, -100);
    EXPECT_DOUBLE_EQ(first->GetCenter().y, 0);
    EXPECT_DOUBLE_EQ(second->GetCenter().x, 100);
    EXPECT_EQ(first->IZoMoveUnitOwner::GetCount(), 0);
    EXPECT_EQ(first->IZoAlphaUnitOwner::GetCount(), 0);
    // A member gives up its own timing and fills the group's whole span, so 3 and 10 become 0 and
    // 25.
    EXPECT_EQ(first->GetStartFrame(), 0);
    EXPECT_EQ(first->GetFrameCount(), 25);
    EXPECT_EQ(group->GetObjectToSelect(true), tied);
    ASSERT_TRUE(Undo(d));
    EXPECT_EQ(CopyItemList(*page), before) << "the same objects in the same order";
}

TEST(GroupCommands, UngroupPutsMembersBackOnThePage)
{
    CZoFlashDocument d;
    auto page = Page(d, 0);
    auto tied = CZoTiedItem::Create();
    auto member = Rect(0, 0, 20, 10);
    member->SetCenter(CPointF(10, 0));
    tied->AppendItem(member);
    // The ratio of size to original size is the group's scale: 200 / 100 and 100 / 50 both give 2.
    tied->SetOriginalSize(CPointF(100, 50));
    tied->SetSize(CPointF(200, 100));
    tied->SetCenter(CPointF(100, 100));
    tied->SetRotation(M_PI / 2);
    tied->SetStartFrame(4);
    tied->SetFrameCount(9);
    auto other = Rect(0, 0, 5, 5);
    page->AppendItem(other);
    page->AppendItem(tied);
    auto* ungroup = new CUntieItems(&d, page, {tied});
    ASSERT_TRUE(d.SubmitCommand(ungroup));
    ASSERT_EQ(page->GetItemCount(), 2);
    EXPECT_EQ(page->GetItem(0), other);
    auto back = std::dynamic_pointer_cast<CZoRectItem>(page->GetItem(1));
    ASSERT_TRUE(back);
    // Scale 2, then a quarter turn (y down): (10, 0) becomes (0, 20) from
    // the group's centre.
    EXPECT_NEAR(back->GetCenter().x, 100, 1e-6);
    EXPECT_NEAR(back->GetCenter().y, 120, 1e-6);
    // The size grows by the same factor, 20 by 10 to 40 by 20. It is measured along the member's
    // own axes, so the quarter turn does not swap the two.
    EXPECT_NEAR(back->GetSize().x, 40, 1e-6);
    EXPECT_NEAR(back->GetSize().y, 20, 1e-6);
    // The remainder compares angles up to whole turns, so a result of -3/2 pi would pass as well
    // as pi/2.
    EXPECT_NEAR(std::remainder(back->GetRotation() - M_PI / 2, 2 * M_PI), 0, 1e-6);
    // The member was given no timing of its own here; 4 and 9 are the group's.
    EXPECT_EQ(back->GetStartFrame(), 4);
    EXPECT_EQ(back->GetFrameCount(), 9);
    ASSERT_TRUE(Undo(d));
    EXPECT_EQ(page->GetItem(1), tied);
}

// Group and ungroup make copies of their members, as replacements do; the
// copies keep the deform units the way replacements keep them.
TEST(GroupCommands, GroupAndUngroupKeepTheDeformUnits)
{
    CZoFlashDocument d;
    auto page = Page(d, 0);
    auto a = Rect(0, 0, 10, 10);
    auto b = Rect(20, 0, 10, 10);
    // Two units on one member and one on the other, so that units handed to the wrong copy would
    // show in the counts.
    a->IZoDeformUnitOwner::InsertAt(0, CZoDeformUnit::Create());
    a->IZoDeformUnitOwner::InsertAt(1, CZoDeformUnit::Create());
    b->IZoDeformUnitOwner::InsertAt(0, CZoDeformUnit::Create());
    page->AppendItem(a);
    page->AppendItem(b);
    auto tied = CZoTiedItem::Create();
    ASSERT_TRUE(d.SubmitCommand(new CTieItems(&d, page, tied, {a, b})));
    ASSERT_EQ(tied->GetItemCount(), 2);
    EXPECT_EQ(tied->GetItem(0)->IZoDeformUnitOwner::GetCount(), 2);
    EXPECT_EQ(tied->GetItem(1)->IZoDeformUnitOwner::GetCount(), 1);
    EXPECT_NE(tied->GetItem(0)->IZoDeformUnitOwner::GetAt(0), a->IZoDeformUnitOwner::GetAt(0)) << "copies";

    // The members are copied a second time here, so the units have to survive both steps.
    ASSERT_TRUE(d.SubmitCommand(new CUntieItems(&d, page, {tied})));
    ASSERT_EQ(page->GetItemCount(), 2);
    EXPECT_EQ(page->GetItem(0)->IZoDeformUnitOwner::GetCount(), 2);
    EXPECT_EQ(page->GetItem(1)->IZoDeformUnitOwner::GetCount(), 1);
    // The same rule as a replacement of the item.
    EXPECT_EQ(CreateReplacementOfItem(a)->IZoDeformUnitOwner::GetCount(), 2);
}

TEST(GroupCommands, MasksCoverTheirFolder)
{
    CZoFlashDocument d;
    auto page = Page(d, 0);
    auto head = Rect(0, 0, 10, 10);
    head->SetInt(NPropId::kFolderLevel, 1);
    auto deeper = Rect(0, 0, 10, 10);
    deeper->SetInt(NPropId::kFolderLevel, 2);
    auto same = Rect(0, 0, 10, 10);
    same->SetInt(NPropId::kFolderLevel, 1);
    auto outside = Rect(0, 0, 10, 10);
    auto sound = CZoSoundItem::Create();
    // The list type is spelled out because a bare list mixing rectangle and sound pointers has no
    // common element type to deduce.
    for (const std::shared_ptr<CZoItem>& item : ItemVector{head, deeper, same, outside, sound})
        page->AppendItem(item);
    auto* mask = new CMakeMaskItems(page, &d, {head, same, sound});
    ASSERT_TRUE(d.SubmitCommand(mask));
    EXPECT_EQ(page->GetItem(0)->GetInt(NPropId::kMaskLayer), 3) << "itself, the deeper row and its sibling";
    // The item after it lies outside the folder, so this mask covers only its own row.
    EXPECT_EQ(page->GetItem(2)->GetInt(NPropId::kMaskLayer), 1) << "the last of its folder";
    EXPECT_EQ(page->GetItem(4), sound);
    // In the mixed list above, the sound was passed over and the command still ran. With nothing
    // else in the list, nothing is left to do and the submission is refused.
    EXPECT_FALSE(d.SubmitCommand(new CMakeMaskItems(page, &d, {sound}))) << "only items that cannot mask";
}

TEST(ArrangeCommands, TimingKeepsUnitsInPlace)
{
    fake_effects::CFakeEffects effects;
    // Each block starts from a fresh item, because the commands change the item and its units in
    // place. The item is on no page: the command works on the objects it is given.
    auto make = [] {
        auto item = CZoRectItem::Create();
        item->SetStartFrame(0);
        item->SetFrameCount(30);
        item->IZoMoveUnitOwner::CreateUnitAt(10)->SetStartFrame(12);
        item->AddFadeUnit(5, true);
        item->AddFadeUnit(5, false);
        auto out = item->IZoSfxUnitOwner::CreateUnitAt(4, 2);
        out->SetEffectId(fake_effects::kOut);
        return item;
    };
    CZoFlashDocument d;
    {
        auto item = make();
        auto fadeIn = item->IZoAlphaUnitOwner::GetAt(0);
        auto fadeOut = item->IZoAlphaUnitOwner::GetAt(1);
        // Read before the submission, since the same unit objects are changed by it.
        const int inStart = fadeIn->GetStartFrame(), outStart = fadeOut->GetStartFrame();
        const int moveStart = item->IZoMoveUnitOwner::GetAt(0)->GetStartFrame();
        // The last two arguments shift the start and the end, each on its own. Here only the end
        // moves, from 30 to 40, and the fade-out tied to it goes along by 10.
        ASSERT_TRUE(d.SubmitCommand(new CModifyTimeLine2(&d, {item}, 0, 10)));
        EXPECT_EQ(item->GetFrameCount(), 40);
        EXPECT_EQ(fadeOut->GetStartFrame(), outStart + 10);
        EXPECT_EQ(fadeIn->GetStartFrame(), inStart);
        EXPECT_EQ(item->IZoMoveUnitOwner::GetAt(0)->GetStartFrame(), moveStart) << "the start stayed";
    }
    {
        auto item = make();
        auto move = item->IZoMoveUnitOwner::GetAt(0);
        auto effect = item->IZoSfxUnitOwner::GetAt(0);
        const int moveStart = move->GetStartFrame(), effectStart = effect->GetStartFrame();
        // The start moves to 5 and the end stays at 30, which leaves 25 frames.
        auto* later = new CModifyTimeLine2(&d, {item}, 5, 0);
        ASSERT_TRUE(d.SubmitCommand(later));
        EXPECT_EQ(item->GetStartFrame(), 5);
        EXPECT_EQ(item->GetFrameCount(), 25);
        // Unit frames count from the item's start, so they drop by what the start gained: frame 12
        // of an item at 0 is frame 7 of an item at 5.
        EXPECT_EQ(move->GetStartFrame(), moveStart - 5) << "the same page time";
        EXPECT_EQ(effect->GetStartFrame(), effectStart - 5) << "the outgoing effect stays at the end";
        EXPECT_EQ(later->GetObjectToSelect(true), item);
    }
    {
        auto item = make();
        // Equal shifts move the item without resizing it. This command and the next two are never
        // submitted; they live on the stack and only what they worked out is read.
        CModifyTimeLine2 moved(&d, {item}, 7, 7);
        EXPECT_EQ(moved.GetRecords().size(), 1u) << "the whole item: its units go with it";
        CModifyTimeLine2 still(&d, {item}, 0, 0);
        EXPECT_FALSE(still.IsWorthSubmitting());
        // 30 - 40 would be -10 frames, and the record holds 0 instead.
        CModifyTimeLine2 inverted(&d, {item}, 0, -40);
        EXPECT_EQ(inverted.GetRecords().front().newCount, 0) << "before the model clamps";
    }
}

TEST(ArrangeCommands, OrderAndPages)
{
    CZoFlashDocument d;
    auto page = Page(d, 0);
    for (int i = 0; i < 4; ++i)
        page->AppendItem(Rect(i, 0, 1, 1));
    const ItemVector before = CopyItemList(*page);
    ASSERT_TRUE(d.SubmitCommand(new CModifyPriority(ID_CMD_CHANGE_ITEM_ORDER, page, &d, {0, 1, 2, 3})));
    EXPECT_EQ(CopyItemList(*page), before) << "the identity is a step that changes nothing";
    // The list names the items by index, and this one puts the last item first.
    ASSERT_TRUE(d.SubmitCommand(new CModifyPriority(ID_INVERT_ORDER, page, &d, {3, 2, 1, 0})));
    EXPECT_EQ(page->GetItem(0), before[3]);
    ASSERT_TRUE(Undo(d));
    EXPECT_EQ(CopyItemList(*page), before);
    // A list must name each index exactly once. The first repeats 0 and lacks 1, the second names
    // 4 on a page whose last index is 3, and the third has five entries for four items.
    for (const std::vector<int>& bad : {std::vector<int>{0, 0, 2, 3}, {1, 2, 3, 4}, {0, 1, 2, 3, 4}}) {
        EXPECT_FALSE(d.SubmitCommand(new CModifyPriority(ID_BRING_FORWARD, page, &d, bad)));
        EXPECT_EQ(CopyItemList(*page), before) << "refused, nothing lost";
    }

    auto root = d.GetDocRoot();
    root->AppendPage(CZoPage::Create());
    root->AppendPage(CZoPage::Create());
    // A copy of the page list, not a reference, so the move cannot change what undo is compared
    // with.
    const auto pages = *root->GetPages();
    // Moving page 0 to 2 puts the first of three pages last. The pointer is still good after the
    // undo below, because the history keeps the command for a redo.
    auto* move = new CMovePage(&d, ID_REPLACE_WITH_NEXT_PAGE, root, 0, 2);
    ASSERT_TRUE(d.SubmitCommand(move));
    EXPECT_EQ(root->GetPage(2), pages[0]);
    EXPECT_EQ(move->GetObjectToSelect(true), pages[0]);
    ASSERT_TRUE(Undo(d));
    EXPECT_EQ(*root->GetPages(), pages);
    EXPECT_EQ(move->GetObjectToSelect(false), pages[0]);
}

TEST(ArrangeRoundTrip, EveryCommand)
{
    fake_effects::CFakeEffects effects;
    const unsigned orderHints = kItems | kSelectFlag;
    std::vector<SRoundTripRow> rows = {
        {"group three items",
         [](CZoFlashDocument& d) {
             return new CTieItems(&d, Page(d, 0), CZoTiedItem::Create(),
                                  {First<CZoRectItem>(d), First<CZoImageItem>(d), First<CZoTiedItem>(d)});
         },
         kItems | kSelectFlag, kItems},
        {"ungroup", [](CZoFlashDocument& d) { return new CUntieItems(&d, Page(d, 0), {First<CZoTiedItem>(d)}); },
         kItems, kItems},
        {"masks",
         [](CZoFlashDocument& d) {
             return new CMakeMaskItems(Page(d, 0), &d, {First<CZoRectItem>(d), First<CZoOvalItem>(d)});
         },
         kStage | kSelectFlag, kStage | kSelectFlag},
        {"timing of every item and unit",
         [](CZoFlashDocument& d) {
             // Only the items are listed, not their units. Start +3 and end -2 take five frames
             // off each: 30 would become 25.
             std::vector<CZoObjTypes::CZoObjPtr> objects(Page(d, 0)->GetItems()->begin(),
                                                         Page(d, 0)->GetItems()->end());
             return new CModifyTimeLine2(&d, objects, 3, -2);
         },
         kPages | kSelectFlag, kPages | kSelectFlag},
        {"move page 0 to 1",
         [](CZoFlashDocument& d) { return new CMovePage(&d, ID_REPLACE_WITH_NEXT_PAGE, d.GetDocRoot(), 0, 1); },
         kPages | kSelectFlag, kPages | kSelectFlag},
    };
    // The row's lambda copies the id, since it runs after this loop has ended.
    for (int id : {ID_BRING_TO_FRONT, ID_BRING_FORWARD, ID_BRING_BACKWARD, ID_BRING_TO_BACK, ID_SEQUENTIAL_ORDER,
                   ID_INVERT_ORDER, ID_CMD_CHANGE_ITEM_ORDER})
        rows.push_back({"order", [id](CZoFlashDocument& d) {
                            // Built inside the factory because the item count is known only once
                            // there is a document: four items give 3, 2, 1, 0. The same list
                            // serves all seven ids.
                            std::vector<int> inverted;
                            const int count = Page(d, 0)->GetItemCount();
                            for (int i = 0; i < count; ++i)
                                inverted.push_back(count - 1 - i);
                            return new CModifyPriority(id, Page(d, 0), &d, inverted);
                        },
                        orderHints, orderHints});
    for (const SRoundTripRow& row : rows)
        RunRoundTrip(row);
}
