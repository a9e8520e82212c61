// Fades, straight moves and special effects: their bench rows, the lengths
// and places of new units, references and selections, effect values, and
// the units handed to the view once.
#include "round_trip_bench.h"

#include "commands/AnimationCommands.h"
#include "fake_effects.h"
#include "engine/Transition.h"
#include "foundation/base/CommandIds.h"

#include <gtest/gtest.h>

using namespace command_test;
using namespace NZoCommand;

namespace {

using zowx::geom::CPointF;

std::shared_ptr<CZoPage> Page(CZoFlashDocument& d, int index = 0)
{
    return d.GetDocRoot()->GetPage(index);
}

// Finds the first item on page 0 that is a T or derives from it, or null when there is none. The
// rows below use it because their items must come from the document they are handed.
template <class T>
std::shared_ptr<T> First(CZoFlashDocument& d)
{
    for (const auto& item : *Page(d)->GetItems())
        if (auto found = std::dynamic_pointer_cast<T>(item))
            return found;
    return nullptr;
}

ObjSet EveryItem(CZoFlashDocument& d)
{
    return ObjSet(Page(d)->GetItems()->begin(), Page(d)->GetItems()->end());
}

// The centre (100, 80) is fixed because the move tests compute their expected positions from it.
std::shared_ptr<CZoRectItem> Rect(int frames)
{
    auto rect = CZoRectItem::Create();
    rect->SetFrameCount(frames);
    rect->SetCenter(CPointF(100, 80));
    return rect;
}

// The copy that replaced the item at its position.
template <class T = CZoRectItem>
std::shared_ptr<T> Replacement(const CReplaceItemsOnPage& command, int position = 0)
{
    // The position is the item's index on the page, not its place in the command's item set. The
    // cast gives null if the copy is of another type. Copies can be read as soon as the command is
    // constructed, so many tests below never submit it.
    return std::dynamic_pointer_cast<T>(command.GetReplacements().at(position).second);
}

// Both hint columns of each row below use this value.
const unsigned kUnitHints = kStage | kSelectFlag;

} // namespace

// Rows hold functions rather than finished commands, so a command is built against the document
// the bench passes in. Where a row ends with another function, that one changes the document's
// items to suit the case, such as making the oval a mask.
TEST(AnimationRoundTrip, EveryCommand)
{
    fake_effects::CFakeEffects effects;
    const SRoundTripRow rows[] = {
        {"fade in on every item",
         [](CZoFlashDocument& d) { return new CAdd_FadeIn(&d, Page(d), EveryItem(d), nullptr); }, kUnitHints,
         kUnitHints},
        {"fade out on every item, one a mask",
         [](CZoFlashDocument& d) { return new CAdd_FadeOut(&d, Page(d), EveryItem(d), nullptr); }, kUnitHints,
         kUnitHints, false, true, [](CZoFlashDocument& d) { First<CZoOvalItem>(d)->SetMaskLayer(1); }},
        {"move by an offset",
         [](CZoFlashDocument& d) { return new CAdd_MoveStraight(&d, Page(d), EveryItem(d), CPointF(50, -20), nullptr); },
         kUnitHints, kUnitHints},
        {"move in place of a reference",
         [](CZoFlashDocument& d) {
             // The rectangle must already own a move unit, which serves as the reference. Calls
             // name the interface, as in IZoMoveUnitOwner::GetAt, because an item has several unit
             // lists whose methods share the same names.
             auto rect = First<CZoRectItem>(d);
             return new CAdd_MoveStraight(&d, Page(d), {rect}, CPointF(5, 5), rect->IZoMoveUnitOwner::GetAt(0));
         },
         kUnitHints, kUnitHints},
        {"move after the selected one",
         [](CZoFlashDocument& d) {
             // Here the existing unit is passed as the selection and the reference is null, the
             // opposite of the row above.
             auto rect = First<CZoRectItem>(d);
             CMoveOnlyModifier modifier(CPointF(1, 2));
             return new CAdd_MoveStraight(&d, Page(d), {rect}, modifier, nullptr, {rect->IZoMoveUnitOwner::GetAt(0)});
         },
         kUnitHints, kUnitHints},
        {"effects of the three kinds, plain", [](CZoFlashDocument& d) -> CCommandBase* {
             return new CAdd_SFX(&d, Page(d), EveryItem(d), fake_effects::kIn, {}, wxSize(640, 480), nullptr, {});
         },
         kUnitHints, kUnitHints},
        {"an outgoing effect in place of a reference",
         [](CZoFlashDocument& d) -> CCommandBase* {
             auto oval = First<CZoOvalItem>(d);
             return new CAdd_SFX(&d, Page(d), {oval}, fake_effects::kOut, {}, wxSize(640, 480),
                                 oval->IZoSfxUnitOwner::GetAt(0), {});
         },
         kUnitHints, kUnitHints},
        {"a continuous effect after a selected one",
         [](CZoFlashDocument& d) -> CCommandBase* {
             // The row's last function gives this unit the kLasting effect, so the selected unit
             // is a continuous one.
             auto oval = First<CZoOvalItem>(d);
             return new CAdd_SFX(&d, Page(d), {oval}, fake_effects::kLasting, {}, wxSize(640, 480), nullptr,
                                 {oval->IZoSfxUnitOwner::GetAt(0)});
         },
         kUnitHints, kUnitHints, false, true,
         [](CZoFlashDocument& d) { First<CZoOvalItem>(d)->IZoSfxUnitOwner::GetAt(0)->SetEffectId(fake_effects::kLasting); }},
    };
    for (const SRoundTripRow& row : rows)
        RunRoundTrip(row);
}

// The commands get empty item sets, so a label must not depend on having anything to animate.
TEST(AnimationCommands, Labels)
{
    CZoFlashDocument d;
    auto page = Page(d);
    EXPECT_EQ(CAdd_FadeIn(&d, page, {}, nullptr).GetName(), "Add Animation - Fade In");
    EXPECT_EQ(CAdd_FadeOut(&d, page, {}, nullptr).GetName(), "Add Animation - Fade Out");
    EXPECT_EQ(CAdd_MoveStraight(&d, page, {}, CPointF(), nullptr).GetName(), "Add Animation - Move Linearly");
    fake_effects::CFakeEffects effects;
    EXPECT_EQ(CAdd_SFX(&d, page, {}, fake_effects::kIn, {}, wxSize(1, 1), nullptr, {}).GetName(),
              "Add Animation - Special Effect");
}

// Covers the length and place of a new fade, the item that can't take one, and the reuse of an
// existing unit. The page gets thirty, two and the sound at positions 0, 1 and 2, which the
// position arguments below rely on.
TEST(AnimationCommands, Fades)
{
    CZoFlashDocument d;
    auto page = Page(d);
    auto thirty = Rect(30);
    auto two = Rect(2);
    auto sound = CZoSoundItem::Create();
    page->AppendItem(thirty);
    page->AppendItem(two);
    page->AppendItem(sound);

    CAdd_FadeIn in(&d, page, {thirty}, nullptr);
    auto fadeIn = Replacement(in)->IZoAlphaUnitOwner::GetAt(0);
    EXPECT_EQ(fadeIn->GetFrameCount(), 10);
    EXPECT_TRUE(fadeIn->GetBool(NPropId::kFadeFlag));
    CAdd_FadeOut out(&d, page, {thirty}, nullptr);
    auto copy = Replacement(out);
    // The fade out is taken as the last unit of the copy. With 10 frames ending at 30 it fills the
    // final third of the item.
    auto fadeOut = copy->IZoAlphaUnitOwner::GetAt(copy->IZoAlphaUnitOwner::GetCount() - 1);
    EXPECT_EQ(fadeOut->GetFrameCount(), 10);
    EXPECT_EQ(fadeOut->GetEndFrame(), 30);
    CAdd_FadeIn shortOne(&d, page, {two}, nullptr);
    // A third of 2 is less than one whole frame, yet the unit still gets one frame.
    EXPECT_EQ(Replacement(shortOne, 1)->IZoAlphaUnitOwner::GetAt(0)->GetFrameCount(), 1);
    // With nothing in the set that can fade, submitting reports failure.
    EXPECT_FALSE(d.SubmitCommand(new CAdd_FadeIn(&d, page, {sound}, nullptr))) << "a sound alone";

    // A reference alpha unit becomes a fade with its start and length.
    auto withUnit = Rect(30);
    auto reference = withUnit->AddFadeUnit(6, false);
    // Start 12 and length 6 are chosen to stand out: a new fade on 30 frames would be 10 long, so
    // finding 6 in the copy shows that it came from the reference.
    reference->SetStartFrame(12);
    page->AppendItem(withUnit);
    CAdd_FadeIn replaced(&d, page, {withUnit}, reference);
    // Position 3, as three items were appended before this one.
    auto copied = Replacement(replaced, 3);
    ASSERT_EQ(copied->IZoAlphaUnitOwner::GetCount(), 1) << "no unit added";
    auto unit = copied->IZoAlphaUnitOwner::GetAt(0);
    EXPECT_TRUE(unit->GetBool(NPropId::kFadeFlag));
    EXPECT_EQ(unit->GetStartFrame(), 12);
    EXPECT_EQ(unit->GetFrameCount(), 6);
}

// Checks where a new move lands in time and space: with no selection, after one selected move, and
// with two selected.
TEST(AnimationCommands, Moves)
{
    CZoFlashDocument d;
    auto page = Page(d);
    auto plain = Rect(30);
    page->AppendItem(plain);
    CAdd_MoveStraight appended(&d, page, {plain}, CPointF(50, -20), nullptr);
    auto copy = Replacement(appended);
    ASSERT_EQ(copy->IZoMoveUnitOwner::GetCount(), 1);
    auto move = copy->IZoMoveUnitOwner::GetAt(0);
    EXPECT_EQ(move->GetFrameCount(), 10) << "max(30 / 3, 5)";
    // The free time is split evenly: (30 - 10) / 2 = 10 frames before the unit and 10 after it.
    EXPECT_EQ(move->GetStartFrame(), 10) << "centred in time";
    EXPECT_DOUBLE_EQ(move->GetCenter().x, 150) << "where the item was, plus the offset";
    EXPECT_DOUBLE_EQ(move->GetCenter().y, 60);
    // With true the command names the new unit inside the copy, with false the original item,
    // matching what is on the page with and without the command.
    EXPECT_EQ(appended.GetObjectToSelect(true), move);
    EXPECT_EQ(appended.GetObjectToSelect(false), plain);

    // One selected move: the new unit right after it, later ones pushed.
    auto moving = Rect(60);
    auto m0 = moving->IZoMoveUnitOwner::CreateUnitAt(10);
    auto m1 = moving->IZoMoveUnitOwner::CreateUnitAt(10);
    // End frames are exclusive, so this is also the first frame free for a unit placed after m0.
    const int m0End = m0->GetEndFrame();
    page->AppendItem(moving);
    CMoveOnlyModifier modifier(CPointF(3, 4));
    // The commands in this test are not submitted, so moving stays on the page with two units and
    // the next command starts from the same state.
    CAdd_MoveStraight after(&d, page, {moving}, modifier, nullptr, {m0});
    auto moved = Replacement(after, 1);
    ASSERT_EQ(moved->IZoMoveUnitOwner::GetCount(), 3);
    auto inserted = moved->IZoMoveUnitOwner::GetAt(1);
    EXPECT_EQ(inserted->GetStartFrame(), m0End);
    // Requires just that the pushed unit doesn't overlap the new one; its exact start is left
    // open.
    EXPECT_GE(moved->IZoMoveUnitOwner::GetAt(2)->GetStartFrame(), inserted->GetEndFrame());
    // The modifier's offset counts from the centre of the selected move, since that is where the
    // item stands when the new unit begins.
    EXPECT_DOUBLE_EQ(inserted->GetCenter().x, m0->GetCenter().x + 3);
    // Two selected: appended.
    CAdd_MoveStraight two(&d, page, {moving}, modifier, nullptr, {m0, m1});
    // Two selected units give no single place to insert after, so the new one must come last, at
    // index 2 and no earlier than the end of m1.
    auto appendedCopy = Replacement(two, 1);
    ASSERT_EQ(appendedCopy->IZoMoveUnitOwner::GetCount(), 3);
    EXPECT_GE(appendedCopy->IZoMoveUnitOwner::GetAt(2)->GetStartFrame(), m1->GetEndFrame());
}

TEST(AnimationCommands, Effects)
{
    // Declared before the document and the commands, so it is destroyed after them.
    fake_effects::CFakeEffects effects;
    CZoFlashDocument d;
    auto page = Page(d);
    auto item = Rect(90);
    auto lasting = item->IZoSfxUnitOwner::CreateUnitAt(10, 3);
    lasting->SetEffectId(fake_effects::kLasting);
    lasting->SetStartFrame(10);
    auto later = item->IZoSfxUnitOwner::CreateUnitAt(10, 3);
    later->SetEffectId(fake_effects::kLasting);
    // Leaves a gap of exactly 8 frames: the first unit covers 10 to 20, and this one starts at 28.
    // The gap is smaller than a third of the item and larger than the minimum, so it alone decides
    // the length.
    later->SetStartFrame(28);
    page->AppendItem(item);
    // Confirms that the unit selected below is the first in the list, so the new one is expected
    // at index 1.
    ASSERT_EQ(item->IZoSfxUnitOwner::GetAt(0), lasting);
    // After the selected continuous effect: the free frames up to the next
    // unit (8), at most a third (30), never fewer than 5.
    CAdd_SFX inserted(&d, page, {item}, fake_effects::kLasting, {}, wxSize(640, 480), nullptr, {lasting});
    auto copy = Replacement(inserted);
    ASSERT_EQ(copy->IZoSfxUnitOwner::GetCount(), 3);
    // Start 10 plus 10 frames gives 20, the first frame after the selected effect.
    EXPECT_EQ(copy->IZoSfxUnitOwner::GetAt(1)->GetStartFrame(), 20);
    // The gap 28 - 20 = 8 is below 90 / 3 = 30 and above 5, so 8 stands and the later unit needn't
    // move.
    EXPECT_EQ(copy->IZoSfxUnitOwner::GetAt(1)->GetFrameCount(), 8);

    // Values: the double set, the int rounded to nearest, the id without a
    // tag dropped.
    CAdd_SFX valued(&d, page, {item}, fake_effects::kIn, {1, 2}, wxSize(640, 480), nullptr, {});
    auto withValues = Replacement(valued);
    std::shared_ptr<CZoSfxUnit> unit;
    // Looks the new unit up by its effect id, as its index among the two existing units isn't
    // fixed by this test. Both of those are kLasting, so kIn can match just the new one.
    for (int i = 0; i < withValues->IZoSfxUnitOwner::GetCount(); ++i)
        if (withValues->IZoSfxUnitOwner::GetAt(i)->GetEffectId() == fake_effects::kIn)
            unit = withValues->IZoSfxUnitOwner::GetAt(i);
    // Stops the test when no unit matched, before the null pointer would be used.
    ASSERT_TRUE(unit);
    EXPECT_DOUBLE_EQ(unit->GetDouble(NPropId::kRotation), 30);
    EXPECT_EQ(unit->GetInt(NPropId::kStartEasing), 2) << "1.5 rounds to 2";
    EXPECT_FALSE(unit->HasNumericValue(0x7ffe));

    // An id no plug-in provides makes no command.
    EXPECT_FALSE(d.SubmitCommand(
        new CAdd_SFX(&d, page, {item}, fake_effects::kMissing, {}, wxSize(640, 480), nullptr, {})));
}

// The list of new units can be fetched once after the command is done; later calls give null, and
// undoing doesn't bring the list back.
TEST(AnimationCommands, NewUnitsAreHandedOverOnce)
{
    CZoFlashDocument d;
    auto page = Page(d);
    auto a = Rect(30);
    auto mask = Rect(30);
    mask->SetMaskLayer(1);
    page->AppendItem(a);
    page->AppendItem(mask);
    // A raw pointer is kept because the command is queried after submission and again after Undo,
    // while the document's command processor still holds it.
    auto* fade = new CAdd_FadeIn(&d, page, {a, mask}, nullptr);
    ASSERT_TRUE(d.SubmitCommand(fade));
    EXPECT_EQ(page->GetItem(1)->GetClassId(), mask->GetClassId());
    // Having no entry in the list doesn't mean the mask was passed over: position 1 holds a new
    // object of the same class.
    EXPECT_NE(page->GetItem(1), mask) << "the mask's copy replaces it all the same";
    auto list = fade->GetObjectsToSelectList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u) << "the mask's row adds nothing";
    // The listed unit belongs to the copy now on the page, not to the original item a.
    EXPECT_EQ(list->front(), std::dynamic_pointer_cast<CZoRectItem>(page->GetItem(0))->IZoAlphaUnitOwner::GetAt(0));
    // The first call has emptied the list, so the same units can't be selected a second time.
    EXPECT_FALSE(fade->GetObjectsToSelectList());
    ASSERT_TRUE(d.GetCommandProcessor()->Undo());
    EXPECT_FALSE(fade->GetObjectsToSelectList());
}

// Joins the command to the engine: the unit it creates must really carry the item from its old
// centre to the shifted one. The copy is given to the transition directly, without submitting the
// command.
TEST(AnimationCommands, TheEngineMovesTheItemAlongTheNewUnit)
{
    CZoFlashDocument d;
    auto page = Page(d);
    auto item = Rect(30);
    page->AppendItem(item);
    CAdd_MoveStraight move(&d, page, {item}, CPointF(50, -20), nullptr);
    auto copy = Replacement(move);
    const int length = copy->IZoMoveUnitOwner::GetAt(0)->GetFrameCount();
    NImageBuilder::CTransitionM transition;
    // Frame -1 lies before the unit's first frame, so the item hasn't begun to move. Frame 0 is
    // already the first step.
    transition.SetUnitFrame(copy, 0, -1);
    auto start = transition.ComputeTransform().position;
    EXPECT_NEAR(start.x, 100, 1e-9) << "where the unit starts: the old centre";
    EXPECT_NEAR(start.y, 80, 1e-9);
    // Unit frames count from 0, so a unit of 10 frames reaches its target at frame 9.
    transition.SetUnitFrame(copy, 0, length - 1);
    auto end = transition.ComputeTransform().position;
    EXPECT_NEAR(end.x, 150, 1e-9) << "where it ends: the old centre plus the offset";
    EXPECT_NEAR(end.y, 60, 1e-9);
}
