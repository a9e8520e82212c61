// Animation units of geometry items: list rules, owner links, timing,
// normalisation, creation of moves, fades and effects, and what units report.
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"
#include "fake_effects.h"
#include "foundation/base/UiStrings.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

using namespace NPropId;

namespace {

// Runs tables of cases against items, mostly a CZoRectItem, which owns moves, effects and fades at
// once. Helpers templated on the unit class reach the matching owner interface through OwnerOf, so
// list rules, normalisation and frame ranges have one test body for the three kinds. Timings are
// pairs of start frame and frame count, with the start relative to the item; many cases also check
// the item's own length, because creating or normalising units can extend it. Tests that need real
// effect data keep a CFakeEffects in scope, since lookups otherwise answer a placeholder.
typedef std::pair<int, int> StartCount;

// Uses Create() because owner links and unit creation need an item held by a shared pointer; an
// item on the stack gets no new units. The start is a page frame.
std::shared_ptr<CZoRectItem> MakeItem(int start, int frames)
{
    auto item = CZoRectItem::Create();
    item->SetStartFrame(start);
    item->SetFrameCount(frames);
    return item;
}

// The unit has no owner yet. Its start counts from the beginning of whatever item it is inserted
// into later.
template <class TUnit>
std::shared_ptr<TUnit> MakeUnit(int start, int count)
{
    auto unit = TUnit::Create();
    unit->SetStartFrame(start);
    unit->SetFrameCount(count);
    return unit;
}

// The owner part of each unit kind, so that one test runs over all three.
IZoMoveUnitOwner& Owner(CZoRectItem& item, CZoMoveUnit*) { return item; }
IZoSfxUnitOwner& Owner(CZoRectItem& item, CZoSfxUnit*) { return item; }
IZoAlphaUnitOwner& Owner(CZoRectItem& item, CZoAlphaUnit*) { return item; }

// The typed null pointer only selects the Owner overload and is not dereferenced. Returning auto&
// matters: plain auto would try to copy the owner part instead of referring to the one inside the
// item.
template <class TUnit>
auto& OwnerOf(CZoRectItem& item)
{
    return Owner(item, static_cast<TUnit*>(nullptr));
}

// Reads the stored list through GetList(), not GetCount() and GetAt(), because those report
// nothing for the fades of a mask.
template <class TUnit>
std::vector<StartCount> Timings(CZoRectItem& item)
{
    std::vector<StartCount> out;
    for (const auto& unit : *OwnerOf<TUnit>(item).GetList())
        out.emplace_back(unit->GetStartFrame(), unit->GetFrameCount());
    return out;
}

// Units are given in list order as start and count. Both lengths of the item are listed, as
// normalising may change it along with the units.
struct NormalizeCase
{
    const char* name;
    std::vector<StartCount> units;
    int itemFrames;
    std::vector<StartCount> expected;
    int expectedItemFrames;
};

// Inserting leaves overlaps as they are, so the list reaches NormalizeUnitTiming exactly as the
// row describes it.
template <class TUnit>
void CheckNormalize(const NormalizeCase& c)
{
    auto item = MakeItem(0, c.itemFrames);
    auto& owner = OwnerOf<TUnit>(*item);
    for (const auto& u : c.units)
        owner.InsertAt(owner.GetCount(), MakeUnit<TUnit>(u.first, u.second));
    owner.NormalizeUnitTiming();
    EXPECT_EQ(Timings<TUnit>(*item), c.expected) << c.name;
    EXPECT_EQ(item->GetFrameCount(), c.expectedItemFrames) << c.name;
}

// A start only moves later, to the end of the unit before it; frame counts stay and gaps remain.
// The item grows if its last unit needs more room but does not shrink. Starts and the item length
// both stop at 16000.
TEST(ZoUnits, NormalizeUnitTimingPushesStartsAndLengthensTheItem)
{
    // First row: the first unit ends at 10, so the second moves from 5 to 10 and ends at 20; the
    // third moves from 0 to 20 and ends at 23, and the item grows from 12 to 23. In the capped row
    // the first unit ends at 16015, so the next start is cut to 16000.
    const NormalizeCase cases[] = {
        {"overlaps pushed, item lengthened", {{0, 10}, {5, 10}, {0, 3}}, 12, {{0, 10}, {10, 10}, {20, 3}}, 23},
        {"item long enough stays", {{0, 10}, {5, 10}, {0, 3}}, 40, {{0, 10}, {10, 10}, {20, 3}}, 40},
        {"gap kept", {{0, 10}, {12, 5}}, 30, {{0, 10}, {12, 5}}, 30},
        {"start capped at 16000", {{15995, 20}, {0, 5}}, 30, {{15995, 20}, {16000, 5}}, 16000},
        {"one unit lengthens", {{4, 50}}, 30, {{4, 50}}, 54},
        {"empty list", {}, 30, {}, 30},
    };
    for (const auto& c : cases) {
        CheckNormalize<CZoMoveUnit>(c);
        CheckNormalize<CZoSfxUnit>(c);
        CheckNormalize<CZoAlphaUnit>(c);
    }
}

// On an ordinary item these two fades would become {0, 10} and {10, 10} and the item would grow to
// 20 frames. On a mask neither happens.
TEST(ZoUnits, NormalizeLeavesTheFadesOfAMaskAlone)
{
    auto item = MakeItem(0, 10);
    IZoAlphaUnitOwner& fades = *item;
    fades.InsertAt(0, MakeUnit<CZoAlphaUnit>(0, 10));
    fades.InsertAt(1, MakeUnit<CZoAlphaUnit>(0, 10));
    item->SetInt(kMaskLayer, 1);
    fades.NormalizeUnitTiming();
    EXPECT_EQ(Timings<CZoAlphaUnit>(*item), (std::vector<StartCount>{{0, 10}, {0, 10}}));
    EXPECT_EQ(item->GetFrameCount(), 10);
}

// Index rules and owner links, the same questions for the three owners.
template <class TUnit>
void CheckListRules(bool removeAtDetaches, bool removeAllDetaches)
{
    // The two flags tell whether RemoveAt and RemoveAll clear the owner link, the one point on
    // which the three kinds differ.
    auto item = MakeItem(0, 30);
    auto& owner = OwnerOf<TUnit>(*item);
    auto a = TUnit::Create(), b = TUnit::Create(), c = TUnit::Create();

    owner.InsertAt(0, a);
    owner.InsertAt(1, b);       // size appends
    owner.InsertAt(3, c);       // size + 1: refused
    owner.InsertAt(-1, c);      // negative: refused
    owner.InsertAt(0, nullptr); // lists hold no empty pointers
    ASSERT_EQ(owner.GetCount(), 2);
    EXPECT_EQ(owner.GetAt(0), a);
    EXPECT_EQ(owner.GetAt(1), b);
    // An index outside the list gives an empty pointer and is no error.
    EXPECT_FALSE(owner.GetAt(2));
    EXPECT_FALSE(owner.GetAt(-1));
    EXPECT_EQ(a->GetOwner(), item);
    // Both refused inserts must leave the unit unlinked, or it would name an owner that does not
    // hold it.
    EXPECT_FALSE(c->GetOwner());

    // Replacing detaches the old unit for all three kinds, unlike removal.
    owner.ReplaceAt(1, c);
    EXPECT_EQ(owner.GetAt(1), c);
    EXPECT_EQ(c->GetOwner(), item);
    EXPECT_FALSE(b->GetOwner()) << "replaced unit is detached";
    // Index 2 equals the size: inserting there would append, but there is nothing to replace, so
    // the call does nothing and b stays unlinked. A null replacement is ignored too.
    owner.ReplaceAt(2, b);
    owner.ReplaceAt(0, nullptr);
    EXPECT_EQ(owner.GetCount(), 2);
    EXPECT_EQ(owner.GetAt(0), a);
    EXPECT_FALSE(b->GetOwner());

    // Out of range, so nothing is removed.
    owner.RemoveAt(5);
    owner.RemoveAt(0);
    ASSERT_EQ(owner.GetCount(), 1);
    EXPECT_EQ(owner.GetAt(0), c);
    // Compares two truth values, so a link that is cleared unexpectedly fails as well as one that
    // is kept unexpectedly.
    EXPECT_EQ(a->GetOwner() == nullptr, removeAtDetaches);

    owner.RemoveAll();
    EXPECT_EQ(owner.GetCount(), 0);
    EXPECT_EQ(c->GetOwner() == nullptr, removeAllDetaches);

    // The link is weak: it never keeps the item alive.
    owner.InsertAt(0, b);
    // The owner reference points into the item and must not be used after this line.
    item.reset();
    EXPECT_FALSE(b->GetOwner());
}

TEST(ZoUnits, ListRulesAndOwnerLinks)
{
    // Moves are detached by both removals, effects by neither, and fades only by RemoveAll. Code
    // that takes out an effect therefore cannot rely on GetOwner() being empty afterwards.
    CheckListRules<CZoMoveUnit>(true, true);
    CheckListRules<CZoSfxUnit>(false, false);
    CheckListRules<CZoAlphaUnit>(false, true);
}

// Keeps two views apart: GetCount() answers what is stored, the Shown methods answer what is
// visible. Code that edits or saves needs the first one.
TEST(ZoUnits, HiddenUnitsAreStoredButNotShown)
{
    auto item = MakeItem(0, 30);
    IZoMoveUnitOwner& moves = *item;
    IZoSfxUnitOwner& effects = *item;
    IZoAlphaUnitOwner& fades = *item;
    moves.InsertAt(0, CZoMoveUnit::Create());
    effects.InsertAt(0, CZoSfxUnit::Create());
    fades.InsertAt(0, CZoAlphaUnit::Create());
    EXPECT_EQ(moves.GetShownCount(), 1);
    EXPECT_TRUE(fades.GetShownAt(0));

    // One flag hides all three lists, effects and fades included, although its name speaks of
    // moves.
    item->SetBool(kShowMoveTransition, false);
    EXPECT_FALSE(moves.AreMovesShown());
    EXPECT_FALSE(effects.AreUnitsShown());
    EXPECT_FALSE(fades.AreUnitsShown());
    EXPECT_EQ(moves.GetCount() + effects.GetCount() + fades.GetCount(), 3);
    EXPECT_EQ(moves.GetShownCount() + effects.GetShownCount() + fades.GetShownCount(), 0);
    EXPECT_FALSE(moves.GetShownAt(0));
    EXPECT_FALSE(effects.GetShownAt(0));
    EXPECT_FALSE(fades.GetShownAt(0));
}

// Being a mask is a stronger state than being hidden: even GetCount() and GetAt() answer as if
// there were no fades. Only GetList() still reaches the stored ones, so they reappear when the
// mask layer is cleared.
TEST(ZoUnits, MaskItemsReportNoFades)
{
    auto item = MakeItem(0, 30);
    IZoAlphaUnitOwner& fades = *item;
    ASSERT_TRUE(fades.AddFadeUnit(5, true));
    ASSERT_TRUE(fades.AddFadeUnit(5, false));

    item->SetInt(kMaskLayer, 1);
    EXPECT_TRUE(fades.IsMask());
    EXPECT_EQ(fades.GetCount(), 0);
    EXPECT_EQ(fades.GetShownCount(), 0);
    EXPECT_FALSE(fades.GetAt(0));
    EXPECT_FALSE(fades.HasFadeIn());
    EXPECT_FALSE(fades.HasFadeOut());
    EXPECT_FALSE(fades.AreUnitsShown());
    EXPECT_FALSE(fades.AddFadeUnit(5, true));
    EXPECT_EQ(fades.GetList()->size(), 2u) << "still stored, nothing added";

    // A copy of a mask's fades is empty.
    auto other = MakeItem(0, 30);
    IZoAlphaUnitOwner& otherFades = *other;
    // Gives the target a fade first, so that its empty list afterwards can only come from the
    // copy.
    otherFades.AddFadeUnit(3, true);
    fades.CopyListTo(other);
    EXPECT_TRUE(otherFades.GetList()->empty());

    // Layer 0 means no mask. The two fades added at the beginning are reported again with nothing
    // restored by hand.
    item->SetInt(kMaskLayer, 0);
    EXPECT_EQ(fades.GetCount(), 2);
    EXPECT_TRUE(fades.HasFadeIn());
    EXPECT_TRUE(fades.HasFadeOut());

    // An item that cannot be a mask ignores the mask layer.
    auto pencil = CZoPencilItem::Create();
    pencil->SetInt(kMaskLayer, 1);
    IZoAlphaUnitOwner& pencilFades = *pencil;
    EXPECT_TRUE(pencilFades.AddFadeUnit(5, true));
    EXPECT_EQ(pencilFades.GetCount(), 1);
}

// Describes one question about the frames a unit may occupy. Ranges are in page frames, not
// relative to the item.
struct RangeCase
{
    const char* name;
    int kind; // 0 move, 1 effect, 2 fade
    bool neighbours;
    bool autoLength;
    int frame; // for GetAllowedFrameRangeFor, -1 for GetAllowedFrameRange
    ZoFrameRange expected;
};

// The unit covers page frames 27 to 30 and so fits between its neighbours, the first ending at 25
// and the last starting at 30. A negative frame in the row selects the query without a frame.
template <class TUnit>
ZoFrameRange RangeOf(const RangeCase& c)
{
    // The item spans page frames 10 to 40.
    auto item = MakeItem(10, 30);
    item->SetBool(kAutoFrameCount, c.autoLength);
    auto& owner = OwnerOf<TUnit>(*item);
    auto unit = MakeUnit<TUnit>(17, 3);
    if (c.neighbours) {
        owner.InsertAt(0, MakeUnit<TUnit>(5, 10));  // ends at page frame 25
        owner.InsertAt(1, unit);
        owner.InsertAt(2, MakeUnit<TUnit>(20, 4)); // starts at page frame 30
    } else {
        owner.InsertAt(0, unit);
    }
    return c.frame < 0 ? unit->GetAllowedFrameRange() : unit->GetAllowedFrameRangeFor(c.frame);
}

// The second number lies one past the limit: an item that ends at 40 gives 41, and a neighbour
// that starts at 30 gives 31. A move cannot begin on the item's first frame, hence 11 and not 10
// when it is alone.
TEST(ZoUnits, AllowedFrameRanges)
{
    // With automatic length the asked frame takes the place of the item's end: 100 gives 101.
    // Frame 5 lies before the item, which still keeps one frame, 10 to 11, so the range ends at
    // 12.
    const RangeCase cases[] = {
        {"move alone", 0, false, false, -1, {11, 41}},
        {"effect alone", 1, false, false, -1, {10, 41}},
        {"fade alone", 2, false, false, -1, {10, 41}},
        {"move between neighbours", 0, true, false, -1, {25, 31}},
        {"effect between neighbours", 1, true, false, -1, {25, 31}},
        {"fade between neighbours", 2, true, false, -1, {25, 31}},
        {"fixed length ignores the frame", 1, false, false, 100, {10, 41}},
        {"automatic length follows the frame", 1, false, true, 100, {10, 101}},
        {"automatic length at least one frame", 1, false, true, 5, {10, 12}},
        {"move with automatic length", 0, false, true, 100, {11, 101}},
        {"fade with automatic length", 2, false, true, 100, {10, 101}},
    };
    for (const auto& c : cases) {
        // The unit class is a template argument and cannot be taken from the table at run time, so
        // the kind number picks one of three instantiations.
        const ZoFrameRange range = c.kind == 0   ? RangeOf<CZoMoveUnit>(c)
                                   : c.kind == 1 ? RangeOf<CZoSfxUnit>(c)
                                                 : RangeOf<CZoAlphaUnit>(c);
        EXPECT_EQ(range, c.expected) << c.name;
    }
    // Without an owner a unit may lie anywhere.
    EXPECT_EQ(CZoMoveUnit::Create()->GetAllowedFrameRange(), ZoFrameRange(0, 16000));
    EXPECT_EQ(CZoSfxUnit::Create()->GetAllowedFrameRangeFor(50), ZoFrameRange(0, 16000));
    ZoFrameRange out;
    // The result goes into the first argument. Without an owner the wanted range of 3 to 4 has no
    // influence.
    CZoAlphaUnit::Create()->ConstrainFrameRange(out, ZoFrameRange(3, 4));
    EXPECT_EQ(out, ZoFrameRange(0, 16000));
}

// Start frames are stored relative to the item and the first and last frame are answered in page
// frames, so inserting the unit shifts both by 10 without changing the stored start.
TEST(ZoUnits, PageFramesAddTheItemStart)
{
    auto item = MakeItem(10, 30);
    IZoSfxUnitOwner& effects = *item;
    auto unit = MakeUnit<CZoSfxUnit>(5, 4);
    EXPECT_EQ(unit->GetFirstFrame(), 5);
    // The last frame is start plus count, 5 + 4 = 9, not one less.
    EXPECT_EQ(unit->GetLastFrame(), 9);
    effects.InsertAt(0, unit);
    EXPECT_EQ(unit->GetFirstFrame(), 15);
    EXPECT_EQ(unit->GetLastFrame(), 19);
    // Page frame 12 minus the item start of 10 is stored as 2. Frame 3 further down would give -7,
    // which becomes 0.
    unit->SetFirstFrame(12);
    EXPECT_EQ(unit->GetStartFrame(), 2);
    unit->SetFirstFrame(3);
    EXPECT_EQ(unit->GetStartFrame(), 0) << "clamped by the tag";
}

// Valid codes run from 0 to 2 and a new unit answers 1. The setter limits before storing, the
// getter again on reading, because a loaded map bypasses the setter.
TEST(ZoUnits, EasingCodesAreClamped)
{
    auto unit = CZoMoveUnit::Create();
    EXPECT_EQ(unit->GetAccType(true), 1);
    unit->SetAccType(true, 7);
    EXPECT_EQ(unit->GetInt(kStartEasing), 2);
    unit->SetAccType(false, -4);
    EXPECT_EQ(unit->GetInt(kEndEasing), 0);
    // Codes from a file are stored as they are and clamped when read.
    unit->GetNumberMap()[kStartEasing.GetId()] = -3;
    unit->GetNumberMap()[kEndEasing.GetId()] = 9;
    EXPECT_EQ(unit->GetAccType(true), 0);
    EXPECT_EQ(unit->GetAccType(false), 2);
}

// The target gets new unit objects with equal values, linked to itself, while the source and its
// links stay untouched.
TEST(ZoUnits, CopyListToGivesTheTargetOwnedCopies)
{
    auto source = MakeItem(0, 30);
    auto target = MakeItem(0, 30);
    IZoMoveUnitOwner& from = *source;
    IZoMoveUnitOwner& to = *target;
    for (int i = 0; i < 3; ++i)
        from.InsertAt(i, MakeUnit<CZoMoveUnit>(i * 10, 10));
    from.GetAt(1)->SetMoveKind(CZoMoveUnit::kMoveWavy);
    // Holds on to the target's former units, so that their links can still be examined once the
    // list has dropped them.
    std::vector<std::shared_ptr<CZoMoveUnit>> old;
    // Five old units against three copied ones: any that were left over would show in the count.
    for (int i = 0; i < 5; ++i) {
        old.push_back(CZoMoveUnit::Create());
        to.InsertAt(i, old.back());
    }

    from.CopyListTo(target);
    ASSERT_EQ(to.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(to.GetAt(i), from.GetAt(i));
        EXPECT_EQ(to.GetAt(i)->GetOwner(), target);
        EXPECT_EQ(to.GetAt(i)->GetNumberMap(), from.GetAt(i)->GetNumberMap());
        EXPECT_EQ(from.GetAt(i)->GetOwner(), source);
    }
    EXPECT_EQ(old[0]->GetOwner(), target) << "cleared units keep their links";

    // Onto itself, or onto something that is no geometry item: nothing.
    from.CopyListTo(source);
    // The target list is cleared during a copy, so copying an item onto itself has to be caught
    // first or it would lose its units.
    EXPECT_EQ(from.GetCount(), 3);
    EXPECT_EQ(from.GetAt(1)->GetMoveKind(), CZoMoveUnit::kMoveWavy);
    IZoSfxUnitOwner& effects = *source;
    effects.InsertAt(0, CZoSfxUnit::Create());
    effects.CopyListTo(source);
    EXPECT_EQ(effects.GetCount(), 1);
    IZoAlphaUnitOwner& fades = *source;
    fades.AddFadeUnit(4, true);
    fades.CopyListTo(source);
    EXPECT_EQ(fades.GetCount(), 1);
    from.CopyListTo(CZoSoundItem::Create());
    fades.CopyListTo(CZoSoundItem::Create());
    from.CopyListTo(nullptr);
    EXPECT_EQ(from.GetCount(), 3);
}

// ---- Moves ------------------------------------------------------------------

TEST(ZoUnits, CreateMoveUnitsOneAfterAnother)
{
    // The first move starts at 1, the earliest start a move may have, and the next one where it
    // ends: 1 + 10 = 11.
    auto item = MakeItem(0, 30);
    IZoMoveUnitOwner& moves = *item;
    auto first = moves.CreateUnitAt(10);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetStartFrame(), 1);
    EXPECT_EQ(first->GetFrameCount(), 10);
    EXPECT_EQ(first->GetOwner(), item);
    EXPECT_EQ(item->GetFrameCount(), 30);

    auto second = moves.CreateUnitAt(25);
    ASSERT_EQ(moves.GetCount(), 2);
    EXPECT_EQ(moves.GetAt(1), second);
    EXPECT_EQ(second->GetStartFrame(), 11);
    // The second move ends at 11 + 25 = 36, beyond the 30 frames, so creating it lengthens the
    // item.
    EXPECT_EQ(item->GetFrameCount(), 36);

    // An item not held by the model (no self pointer) gets nothing.
    CZoRectItem loose;
    EXPECT_FALSE(static_cast<IZoMoveUnitOwner&>(loose).CreateUnitAt(10));
}

// A new move begins where the motion so far ends: at the item's own geometry while the list is
// empty, later at that of the move before it.
TEST(ZoUnits, NewMovesStartFromTheFinalGeometry)
{
    auto item = MakeItem(0, 30);
    item->SetDouble(kCenterX, 40);
    item->SetDouble(kWidth, 80);
    item->SetDouble(kAlpha, 200);
    item->SetBool(kFlip, true);
    IZoMoveUnitOwner& moves = *item;
    auto first = moves.CreateUnitAt(10);
    EXPECT_EQ(first->GetDouble(kCenterX), 40);
    EXPECT_EQ(first->GetDouble(kWidth), 80);
    EXPECT_EQ(first->GetDouble(kAlpha), 200);
    EXPECT_FALSE(first->GetBool(kFlip)) << "the flip is not copied";

    // Changes only the move, so the next one shows whether it copied from here or from the item.
    first->SetDouble(kCenterX, -75);
    first->SetDouble(kRotation, 30);
    auto second = moves.CreateUnitAt(5);
    EXPECT_EQ(second->GetDouble(kCenterX), -75);
    EXPECT_NEAR(second->GetDouble(kRotation), 30, 1e-4);
    EXPECT_EQ(item->GetDouble(kCenterX), 40) << "the item keeps its own geometry";

    // A line is described by its length and mode in place of width and height, so these have to be
    // carried over as well.
    auto line = CZoStraightItem::Create();
    line->SetDouble(kLineLength, 250);
    line->SetBool(kLineMode, true);
    auto lineMove = static_cast<IZoMoveUnitOwner&>(*line).CreateUnitAt(4);
    EXPECT_EQ(lineMove->GetDouble(kLineLength), 250);
    EXPECT_TRUE(lineMove->GetBool(kLineMode));
}

// Compares exactly, which works because the expected values, such as 0.5 and -0.25, have exact
// binary forms.
void ExpectPoint(const IZoGeometry::TPoint& p, double x, double y)
{
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
}

// Without an owner the unit answers neutral values, 1 x 1 and scale 1, whatever its size and flip.
// An owner without a natural size makes the unit's own size the original one, so only the flip
// shows, as a negative vertical scale.
TEST(ZoUnits, MoveGeometryTakesNaturalSizeFromTheOwner)
{
    auto unit = CZoMoveUnit::Create();
    unit->SetDouble(kWidth, 60);
    unit->SetDouble(kHeight, 20);
    unit->SetBool(kFlip, true);
    EXPECT_TRUE(unit->HasOriginalSize());
    EXPECT_TRUE(unit->OwnerHasOriginalSize());
    ExpectPoint(unit->GetOriginalSize(), 1, 1);
    ExpectPoint(unit->GetScale(), 1, 1);

    auto rect = CZoRectItem::Create();
    // Sets the link alone; the unit is not in the item's list, and its geometry answers need no
    // more than the link.
    unit->SetOwner(rect);
    EXPECT_FALSE(unit->HasOriginalSize());
    ExpectPoint(unit->GetOriginalSize(), 60, 20);
    ExpectPoint(unit->GetScale(), 1, -1);

    auto image = CZoImageItem::Create();
    image->SetDouble(kOriginalWidth, 120);
    image->SetDouble(kOriginalHeight, 80);
    unit->SetOwner(image);
    EXPECT_TRUE(unit->HasOriginalSize());
    ExpectPoint(unit->GetOriginalSize(), 120, 80);
    // 60 / 120 = 0.5 across and 20 / 80 = 0.25 down, negative because of the flip.
    ExpectPoint(unit->GetScale(), 0.5, -0.25);
}

// The item covers page frames 10 to 30 and the last unit ends at 10 + 15 + 10 = 35, so the item
// needs 25 frames. Comparing the relative end, 25, with 30 would wrongly find enough room.
TEST(ZoUnits, ExtendItemToLastUnitComparesPageFrames)
{
    auto item = MakeItem(10, 20);
    IZoMoveUnitOwner& moves = *item;
    EXPECT_FALSE(moves.ExtendItemToLastUnit());
    moves.InsertAt(0, MakeUnit<CZoMoveUnit>(15, 10));
    // Goes to index 0 and leaves the shorter unit last. If this one counted, the item would get 30
    // frames.
    moves.InsertAt(0, MakeUnit<CZoMoveUnit>(0, 30)); // earlier units are not looked at
    EXPECT_TRUE(moves.ExtendItemToLastUnit());
    EXPECT_EQ(item->GetFrameCount(), 25);
    // Returns whether the item was changed, so a second call answers false.
    EXPECT_FALSE(moves.ExtendItemToLastUnit());
}

// The direction is a single step along the axis with the larger distance from the item's centre at
// 100, 100. For 130, 80 that is 30 against -20, so {1, 0}; at 130, 130 the distances are equal and
// the horizontal axis wins.
TEST(ZoUnits, FirstMoveDirection)
{
    struct { double x, y; IZoMoveUnitOwner::Direction expected; } cases[] = {
        {130, 80, {1, 0}}, {110, 160, {0, 1}}, {100, 100, {0, 0}}, {70, 100, {-1, 0}},
        {100, 40, {0, -1}}, {130, 130, {1, 0}},
    };
    for (const auto& c : cases) {
        auto item = MakeItem(0, 30);
        item->SetDouble(kCenterX, 100);
        item->SetDouble(kCenterY, 100);
        IZoMoveUnitOwner& moves = *item;
        // No moves means no direction at all, which differs from {0, 0} for a move that stays in
        // place.
        EXPECT_FALSE(moves.GetFirstMoveDirection());
        auto unit = CZoMoveUnit::Create();
        unit->SetDouble(kCenterX, c.x);
        unit->SetDouble(kCenterY, c.y);
        moves.InsertAt(0, unit);
        moves.InsertAt(1, CZoMoveUnit::Create());
        const auto direction = moves.GetFirstMoveDirection();
        ASSERT_TRUE(direction);
        EXPECT_EQ(*direction, c.expected) << c.x << "," << c.y;
    }
}

// Each move is shrunk to the largest size with the given proportions that fits into its old box;
// one side keeps its value.
TEST(ZoUnits, ScaleItemsToFit)
{
    struct Case
    {
        // Height comes before width here and in the call, while the sizes below are width first.
        int height, width;
        std::vector<std::pair<double, double>> sizes;    // width x height before
        std::vector<std::pair<double, double>> expected; // after
    };
    // For 100 : 200 the box 300 x 300 keeps its width and gets the height 300 * 100 / 200 = 150.
    // The box 100 x 40 is too low for that, so it keeps the height and gets the width 40 * 200 /
    // 100 = 80. With INT_MAX the products exceed 32 bits and the results must still hold.
    const Case cases[] = {
        {100, 200, {{300, 300}, {100, 40}}, {{300, 150}, {80, 40}}},
        {1, 1, {{50, 20}}, {{20, 20}}},
        // Ratios that truncate to 0 and divisors of 0 keep at least 1.
        {0, 0, {{50, 20}}, {{20, 20}}},
        {-5, 7, {{30, 30}}, {{30, 4}}},
        {100, 1, {{30, 30}, {2, 2}}, {{1, 30}, {1, 2}}},
        {INT_MAX, 1, {{2880, 2880}, {1, 1}}, {{1, 2880}, {1, 1}}},
        {1, INT_MAX, {{2880, 2880}, {3, 3}}, {{2880, 1}, {3, 1}}},
    };
    for (const auto& c : cases) {
        auto item = MakeItem(0, 30);
        IZoMoveUnitOwner& moves = *item;
        for (const auto& size : c.sizes) {
            auto unit = CZoMoveUnit::Create();
            unit->SetDouble(kWidth, size.first);
            unit->SetDouble(kHeight, size.second);
            moves.InsertAt(moves.GetCount(), unit);
        }
        ScaleItemsToFit(moves, c.height, c.width);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(moves.GetAt(int(i))->GetDouble(kWidth), c.expected[i].first) << c.height << ":" << c.width;
            EXPECT_EQ(moves.GetAt(int(i))->GetDouble(kHeight), c.expected[i].second) << c.height << ":" << c.width;
        }
    }
}

TEST(ZoUnits, MoveUnitPropertiesAndNames)
{
    auto unit = CZoMoveUnit::Create();
    unit->SetDouble(kAngle, 45);
    EXPECT_EQ(unit->GetDouble(kRotation), 45);
    unit->SetDouble(kRotation, -30);
    EXPECT_EQ(unit->GetDouble(kAngle), -30);
    EXPECT_FALSE(unit->HasNumericValue(kAngle.GetId())) << "the alias stores nothing of its own";
    unit->SetInt(kOpacity, 50);
    EXPECT_NEAR(unit->GetDouble(kAlpha), 127.5, 1.0 / 65536);

    // The flags tell whether the number and the size of the curves can be edited. Numbers without
    // a kind of their own, among them -1, 3 and 12, behave like a plain move and offer neither.
    struct { int kind; wxString name; bool count, size; } kinds[] = {
        {0, UiStrings::kKindMove, false, false},           {1, UiStrings::kMoveKindWavy, true, true},
        {2, UiStrings::kMoveKindBigCurve, true, true},     {3, UiStrings::kKindMove, false, false},
        {9, UiStrings::kKindMove, false, false},           {10, UiStrings::kMoveKindPassInFront, false, true},
        {11, UiStrings::kMoveKindPassAroundBack, false, true}, {12, UiStrings::kKindMove, false, false},
        {-1, UiStrings::kKindMove, false, false},
    };
    for (const auto& k : kinds) {
        unit->SetMoveKind(k.kind);
        EXPECT_EQ(unit->GetUnitName(), k.name) << k.kind;
        // A new set for each kind, so tags reported for the previous one cannot remain.
        CZoObjTypes::TagIdSet ids;
        unit->GetEditableTags(ids);
        EXPECT_EQ(ids.count(kCurveCount.GetId()) == 1, k.count) << k.kind;
        EXPECT_EQ(ids.count(kCurveSize.GetId()) == 1, k.size) << k.kind;
    }
    // These answers do not follow the move kind; the title stays the same as well, whatever index
    // is passed.
    EXPECT_EQ(unit->GetKindName(), UiStrings::kKindMove);
    EXPECT_EQ(unit->GetTitle(3), UiStrings::kKindMove);
    EXPECT_EQ(unit->GetUnitCategory(), 2);
    EXPECT_EQ(unit->GetUnitKind(), 4);
}

TEST(ZoUnits, MoveUnitEditableTagsFollowTheOwner)
{
    // The unit's link to its owner is weak. The item made in the call lives until the whole
    // expression ends, so it still exists while the tags are collected.
    const auto editable = [](const std::shared_ptr<CZoGeometryItem>& owner) {
        auto unit = CZoMoveUnit::Create();
        unit->SetOwner(owner);
        CZoObjTypes::TagIdSet ids;
        unit->GetEditableTags(ids);
        return ids;
    };
    const CZoObjTypes::TagIdSet common = {kCenterX.GetId(), kCenterY.GetId(), kFlip.GetId(), kOpacity.GetId(),
                                          kStartEasing.GetId(), kEndEasing.GetId(), kStartFrame.GetId(),
                                          kFrameCount.GetId(), kMoveKind.GetId()};
    CZoObjTypes::TagIdSet box = common;
    box.insert({kWidth.GetId(), kHeight.GetId(), kShear.GetId(), kAngle.GetId()});
    CZoObjTypes::TagIdSet line = common;
    line.insert(kLineLength.GetId());
    EXPECT_EQ(editable(CZoRectItem::Create()), box);
    // A unit without an owner is treated like one on a box. A line swaps width, height, shear and
    // angle for its length.
    EXPECT_EQ(editable(nullptr), box);
    EXPECT_EQ(editable(CZoStraightItem::Create()), line);
}

// ---- Fades ------------------------------------------------------------------

TEST(ZoUnits, AddFadeUnit)
{
    // One call of AddFadeUnit; the steps of a case run in turn on the same item.
    struct Step { int length; bool in; };
    struct Case
    {
        const char* name;
        int itemFrames;
        std::vector<Step> steps;
        std::vector<StartCount> expected; // list order
        std::vector<bool> fadeIn;
        int expectedItemFrames;
    };
    // A fade-out starts at the item length minus its own: 50 - 10 = 40. One of 40 frames on a
    // 30-frame item starts at 0 and lengthens the item. A second fade-in goes to the front and
    // pushes the earlier one from 0 to 5. Lengths below 1 count as 1, so a fade-out of 0 frames
    // starts at 29.
    const Case cases[] = {
        {"in and out", 30, {{10, true}, {10, false}}, {{0, 10}, {20, 10}}, {true, false}, 30},
        {"out ends with the item", 50, {{10, false}}, {{40, 10}}, {false}, 50},
        {"out longer than the item", 30, {{40, false}}, {{0, 40}}, {false}, 40},
        {"second in goes first", 30, {{10, true}, {5, true}}, {{0, 5}, {5, 10}}, {true, true}, 30},
        {"in of 0 frames gets 1", 30, {{0, true}}, {{0, 1}}, {true}, 30},
        {"out of 0 frames is the last frame", 30, {{0, false}}, {{29, 1}}, {false}, 30},
        {"out of negative length too", 30, {{-7, false}}, {{29, 1}}, {false}, 30},
    };
    for (const auto& c : cases) {
        auto item = MakeItem(0, c.itemFrames);
        IZoAlphaUnitOwner& fades = *item;
        for (const auto& s : c.steps) {
            auto unit = fades.AddFadeUnit(s.length, s.in);
            ASSERT_TRUE(unit) << c.name;
            EXPECT_EQ(unit->GetOwner(), item) << c.name;
            // New fades are fully transparent in either direction; the flag alone tells fading in
            // from fading out.
            EXPECT_EQ(unit->GetDouble(kAlpha), 0.0) << c.name;
            EXPECT_EQ(unit->GetInt(kOpacity), 0) << c.name;
        }
        EXPECT_EQ(Timings<CZoAlphaUnit>(*item), c.expected) << c.name;
        for (std::size_t i = 0; i < c.fadeIn.size(); ++i)
            EXPECT_EQ(fades.GetAt(int(i))->IsFadeIn(), c.fadeIn[i]) << c.name;
        EXPECT_EQ(item->GetFrameCount(), c.expectedItemFrames) << c.name;
    }
}

// A new unit is a fade-in. Names and kind number are worked out from the flag on each request, so
// changing it turns kind 1 into kind 2 while the category stays 1.
TEST(ZoUnits, FadeUnitReports)
{
    auto unit = CZoAlphaUnit::Create();
    EXPECT_TRUE(unit->IsFadeIn());
    EXPECT_EQ(unit->GetKindName(), UiStrings::kKindFadeIn);
    EXPECT_EQ(unit->GetUnitName(), "Fade in");
    EXPECT_EQ(unit->GetUnitKind(), 1);
    unit->SetBool(kFadeFlag, false);
    EXPECT_TRUE(unit->IsFadeOut());
    EXPECT_EQ(unit->GetTitle(0), "Fade out");
    EXPECT_EQ(unit->GetUnitKind(), 2);
    EXPECT_EQ(unit->GetUnitCategory(), 1);
    CZoObjTypes::TagIdSet ids;
    unit->GetEditableTags(ids);
    EXPECT_EQ(ids, (CZoObjTypes::TagIdSet{kOpacity.GetId(), kFadeFlag.GetId(), kStartEasing.GetId(),
                                          kEndEasing.GetId(), kStartFrame.GetId(), kFrameCount.GetId()}));
}

// ---- Effects ----------------------------------------------------------------

TEST(ZoUnits, CreateEffectUnitPlacesByKind)
{
    using namespace fake_effects;
    // Needed before the existing units are made: the list places a new unit by the kinds of those
    // already there, and the kind comes from the effect behind the id.
    CFakeEffects effects;
    struct Existing { int start, count, effect; };
    struct Case
    {
        const char* name;
        std::vector<Existing> existing;
        int length, kind;
        int expectedIndex; // -1: nothing created
        StartCount expected;
        int expectedItemFrames;
    };
    // Kind 1 goes to the front, kind 2 to the end, and kind 3 before the first leaving effect.
    // Continuous effects start at (30 - length) / 2 in these rows: 10 for ten frames, 12 for six,
    // and 14 for a negative length, which becomes one frame. Other kinds create nothing.
    const Case cases[] = {
        {"entering first", {{0, 5, kIn}}, 10, 1, 0, {0, 10}, 30},
        {"leaving last, ending with the item", {{0, 5, kIn}}, 10, 2, 1, {20, 10}, 30},
        {"continuous centred", {}, 10, 3, 0, {10, 10}, 30},
        {"continuous before the first leaving", {{0, 10, kIn}, {20, 10, kOut}}, 6, 3, 1, {12, 6}, 30},
        {"continuous after continuous ones", {{0, 4, kLasting}, {26, 4, kOut}}, 6, 3, 1, {12, 6}, 30},
        {"leaving longer than the item", {}, 40, 2, 0, {0, 40}, 40},
        {"leaving of 0 frames is the last frame", {}, 0, 2, 0, {29, 1}, 30},
        {"continuous of negative length", {}, -5, 3, 0, {14, 1}, 30},
        {"unknown kind 0", {{0, 5, kIn}}, 10, 0, -1, {}, 30},
        {"unknown kind 4", {}, 10, 4, -1, {}, 30},
    };
    for (const auto& c : cases) {
        auto item = MakeItem(0, 30);
        IZoSfxUnitOwner& owner = *item;
        for (const auto& e : c.existing) {
            auto unit = MakeUnit<CZoSfxUnit>(e.start, e.count);
            unit->SetEffectId(e.effect);
            owner.InsertAt(owner.GetCount(), unit);
        }
        auto unit = owner.CreateUnitAt(c.length, c.kind);
        if (c.expectedIndex < 0) {
            EXPECT_FALSE(unit) << c.name;
            EXPECT_EQ(owner.GetCount(), int(c.existing.size())) << c.name;
            continue;
        }
        ASSERT_TRUE(unit) << c.name;
        EXPECT_EQ(owner.GetCount(), int(c.existing.size()) + 1) << c.name;
        EXPECT_EQ(owner.GetAt(c.expectedIndex), unit) << c.name;
        EXPECT_EQ(unit->GetOwner(), item) << c.name;
        // The kind passed in only decides the place. The new unit has no effect until the caller
        // sets one.
        EXPECT_EQ(unit->GetEffectId(), 0) << c.name;
        EXPECT_EQ(StartCount(unit->GetStartFrame(), unit->GetFrameCount()), c.expected) << c.name;
        EXPECT_EQ(item->GetFrameCount(), c.expectedItemFrames) << c.name;
    }
}

// The properties of an effect unit are not fixed by its class: the timing and the effect id are
// always there, and the effect adds its own.
TEST(ZoUnits, EffectUnitPropertiesFollowTheEffect)
{
    using namespace fake_effects;
    CFakeEffects effects;
    const CZoObjTypes::TagIdSet base = {kStartFrame.GetId(), kFrameCount.GetId(), kEffectId.GetId()};

    auto plain = CZoSfxUnit::Create();
    EXPECT_EQ(plain->GetTagSet(), base);
    CZoObjTypes::TagIdSet ids;
    plain->GetEditableTags(ids);
    // The effect id belongs to the unit's tags but is not offered for editing.
    EXPECT_EQ(ids, (CZoObjTypes::TagIdSet{kStartFrame.GetId(), kFrameCount.GetId()}));

    auto a = CZoSfxUnit::Create(), b = CZoSfxUnit::Create();
    a->SetEffectId(kIn);
    b->SetEffectId(kIn);
    // Compares addresses: GetTagSet() returns a reference to a shared set, so units with the same
    // effect must get the same object.
    EXPECT_EQ(&a->GetTagSet(), &b->GetTagSet()) << "one cached set per effect id";
    CZoObjTypes::TagIdSet expected = base;
    expected.insert({kRotation.GetId(), kEnlarge.GetId(), kStartEasing.GetId(), kEndEasing.GetId()});
    EXPECT_EQ(a->GetTagSet(), expected) << "ids without a tag are dropped";
    a->GetEditableTags(ids);
    // Editing offers the text rotation in place of the plain one. Both names reach the same value,
    // as the next checks show.
    EXPECT_EQ(ids.count(kTextRotation.GetId()), 1u);
    EXPECT_EQ(ids.count(kRotation.GetId()), 0u);
    EXPECT_EQ(ids.count(kEffectId.GetId()), 0u);
    a->SetDouble(kTextRotation, 30);
    EXPECT_EQ(a->GetDouble(kRotation), 30);
    EXPECT_EQ(a->GetDouble(kTextRotation), 30);
    a->SetAccType(true, 0);
    EXPECT_EQ(a->GetAccType(true), 0);

    // Another effect: values outside its set stay stored but read as defaults.
    a->SetDouble(kEnlarge, 250);
    a->SetEffectId(kLasting);
    EXPECT_EQ(a->GetDouble(kEnlarge), kEnlarge.GetDefault());
    EXPECT_TRUE(a->HasNumericValue(kEnlarge.GetId()));
    // Switching back makes the 250 readable again, since changing the effect only hides a value
    // and does not erase it.
    a->SetEffectId(kIn);
    EXPECT_EQ(a->GetDouble(kEnlarge), 250);
}

// An unknown id keeps its number but reports the placeholder's name, kind and category. An effect
// that exists without a name is different: its empty name is passed on and not replaced.
TEST(ZoUnits, EffectUnitReports)
{
    using namespace fake_effects;
    CFakeEffects effects;
    struct { int effect; wxString name; int kind, category; } cases[] = {
        {kIn, "Slide-in", 1, 3}, {kOut, "Slide-out", 2, 3}, {kLasting, "Pulse", 3, 3},
        {kNameless, "", 3, 3}, {kMissing, UiStrings::kNotAvailable, 0, 0}, {0, "n/a", 0, 0},
    };
    for (const auto& c : cases) {
        auto unit = CZoSfxUnit::Create();
        unit->SetEffectId(c.effect);
        EXPECT_EQ(unit->GetEffectId(), c.effect);
        EXPECT_EQ(unit->GetUnitName(), c.name) << c.effect;
        EXPECT_EQ(unit->GetTitle(0), c.name) << c.effect;
        EXPECT_EQ(unit->GetUnitKind(), c.kind) << c.effect;
        EXPECT_EQ(unit->GetEffectKind(), c.kind) << c.effect;
        EXPECT_EQ(unit->GetUnitCategory(), c.category) << c.effect;
        EXPECT_EQ(unit->GetKindName(), UiStrings::kKindSpecialEffects);
    }
}

// A failed lookup gives a usable object and not a null pointer, so units can ask for name and kind
// without a check.
TEST(ZoUnits, EffectLookupAnswersThePlaceholder)
{
    using namespace fake_effects;
    const wxZOEffect* stub = GetEffectById(kIn);
    ASSERT_NE(stub, nullptr) << "no source registered";
    EXPECT_EQ(wxString(stub->GetName()), "n/a");
    EXPECT_EQ(stub->GetId(), 0);
    EXPECT_EQ(stub->GetValueIds()[0], 0);
    EXPECT_EQ(stub->GetKind(), 0);
    EXPECT_EQ(stub->GetCategory(), 0);
    {
        // Lives only in this block. Once it is destroyed its effects are gone, and the same id
        // must answer the placeholder again.
        CFakeEffects effects;
        EXPECT_EQ(GetEffectById(kIn)->GetId(), kIn);
        // The same address as before: failed lookups share one object.
        EXPECT_EQ(GetEffectById(kMissing), stub);
    }
    EXPECT_EQ(GetEffectById(kIn), stub);

    auto unit = CZoSfxUnit::Create();
    unit->GetNumberMap()[kEffectId.GetId()] = kOut;
    EXPECT_TRUE(NPropId::GetEffectTagIds(*unit).empty());
    CFakeEffects effects;
    // The same unit was asked before the effects existed. The empty answer given then must not
    // have been remembered, or the tag would not appear here.
    EXPECT_EQ(NPropId::GetEffectTagIds(*unit), (CZoObjTypes::TagIdSet{kEnlarge.GetId()}));
}

// Many checks above compare with the constants themselves and would accept any change of wording,
// so the texts are spelled out here.
TEST(ZoUnits, UnitTextsOfTheTable)
{
    EXPECT_EQ(UiStrings::kKindMove, "Move");
    EXPECT_EQ(UiStrings::kMoveKindWavy, "Wavy");
    EXPECT_EQ(UiStrings::kMoveKindBigCurve, "Big curve");
    EXPECT_EQ(UiStrings::kMoveKindPassInFront, "Pass in front");
    EXPECT_EQ(UiStrings::kMoveKindPassAroundBack, "Pass around back");
    EXPECT_EQ(UiStrings::kKindFadeIn, "Fade in");
    EXPECT_EQ(UiStrings::kKindFadeOut, "Fade out");
    EXPECT_EQ(UiStrings::kKindSpecialEffects, "Special effects");
    EXPECT_EQ(UiStrings::kNotAvailable, "n/a");
    EXPECT_EQ(UiStrings::kCaptionStartingMotion, "Starting Motion");
    EXPECT_EQ(UiStrings::kCaptionEndingMotion, "Ending Motion");
    EXPECT_EQ(UiStrings::kCaptionShowMoveTransition, "Show Move Transition");
    EXPECT_EQ(UiStrings::kCaptionCurveCount, "Number of curves");
    EXPECT_EQ(UiStrings::kCaptionCurveSize, "Size of the curve");
}

} // namespace
