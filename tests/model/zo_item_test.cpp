// Items: life on the timeline, mask state, unit counting and collection,
// the final geometry, copying layer by layer and the timeline helpers.
#include "model/items/ZoItemClasses.h"
#include "model/document/ZoScriptObjects.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace NPropId;

namespace {

// Each row asks whether a window of count frames from first meets the item, which starts at frame
// 10. Both ends are tested one frame apart: 5 + 5 ends at frame 9 and misses, while 5 + 6 reaches
// frame 10 and hits. At the other end, frame 14 hits and frame 15 misses.
TEST(ZoItem, FrameOverlap)
{
    struct SCase
    {
        bool automatic;
        int first, count;
        bool overlaps;
    } cases[] = {
        // The item lives in frames 10 to 14.
        {false, 14, 1, true},   {false, 15, 3, false}, {false, 5, 5, false}, {false, 5, 6, true},
        {false, 10, 1, true},   {false, 9, 1, false},  {false, 0, 100, true}, {false, 12, 2, true},
        // An automatic length runs to the end of the page.
        {true, 1000, 1, true},  {true, 5, 5, false},   {true, 5, 6, true},
    };
    for (const SCase& c : cases) {
        auto item = CZoTextItem::Create();
        item->SetStartFrame(10);
        item->SetFrameCount(5);
        // The stored count of 5 stays in place for the automatic rows too. They show that the flag
        // overrules it: frame 1000 overlaps although 10 + 5 ended long before. The start frame
        // still counts, so 5 + 5 misses in both modes.
        item->SetBool(kAutoFrameCount, c.automatic);
        EXPECT_EQ(item->OverlapsFrames(c.first, c.count), c.overlaps)
            << c.automatic << " " << c.first << "+" << c.count;
    }
}

// With a fixed length the range is 0 to 16000 whatever the argument is. With an automatic length
// the upper end follows the argument and the item's start frame, so 100 with a start of 30 gives
// 170.
TEST(ZoItem, AllowedFrameRange)
{
    auto item = CZoRectItem::Create();
    item->SetStartFrame(30);
    EXPECT_EQ(item->GetAllowedFrameRangeFor(100), ZoFrameRange(0, 16000));
    item->SetBool(kAutoFrameCount, true);
    EXPECT_EQ(item->GetAllowedFrameRangeFor(100), ZoFrameRange(0, 170));
    item->SetStartFrame(0);
    // The automatic range is capped at 16000 as well. INT_MAX checks that arithmetic on a huge
    // argument reaches this cap and does not wrap round to a small or negative end.
    EXPECT_EQ(item->GetAllowedFrameRangeFor(9000), ZoFrameRange(0, 16000));
    EXPECT_EQ(item->GetAllowedFrameRangeFor(INT_MAX), ZoFrameRange(0, 16000));
}

// What is stored and what takes effect are compared. The first row stores the unite flag with
// layer 0 and still reads as not united, because uniting has a meaning for masks alone.
TEST(ZoItem, MaskState)
{
    struct SCase
    {
        std::shared_ptr<CZoGeometryItem> item;
        int storedLayer;
        bool unite;
        bool mask, united;
        int layer;
    } cases[] = {
        {CZoRectItem::Create(), 0, true, false, false, 0},
        {CZoRectItem::Create(), 2, false, true, false, 2},
        {CZoRectItem::Create(), 2, true, true, true, 2},
        {CZoOvalItem::Create(), 1, true, true, true, 1},
        {CZoStraightItem::Create(), 3, false, true, false, 3},
        // Pencil lines, texts and videos never mask, whatever they store.
        {CZoPencilItem::Create(), 2, true, false, false, 0},
        {CZoTextItem::Create(), 2, true, false, false, 0},
        {CZoVideoItem::Create(), 2, true, false, false, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.item->GetKindName());
        // SetInt writes the raw property, so even kinds that cannot mask hold a layer here. The
        // three getters have to filter it out by themselves.
        c.item->SetInt(kMaskLayer, c.storedLayer);
        c.item->SetBool(kUniteWithAboveMask, c.unite);
        EXPECT_EQ(c.item->IsMask(), c.mask);
        EXPECT_EQ(c.item->IsUnitedWithAboveMask(), c.united);
        EXPECT_EQ(c.item->GetMaskLayer(), c.layer);
    }

    auto rect = CZoRectItem::Create();
    rect->SetMaskLayer(4);
    EXPECT_EQ(rect->GetInt(kMaskLayer), 4);
    // The setter clamps before it stores: -3 ends up as 0 in the property itself, which also turns
    // the mask off.
    rect->SetMaskLayer(-3);
    EXPECT_EQ(rect->GetInt(kMaskLayer), 0);
    EXPECT_FALSE(rect->IsMask());
    // A layer read from a file below 0 reads as 0.
    rect->GetNumberMap()[kMaskLayer.GetId()] = -7;
    // Writing through the number map goes round the setter's clamp, so the getter needs its own
    // lower bound.
    EXPECT_EQ(rect->GetMaskLayer(), 0);

    auto pencil = CZoPencilItem::Create();
    pencil->SetInt(kMaskLayer, 5);
    // On a kind that cannot mask, SetMaskLayer leaves the property alone. The 5 stored through
    // SetInt survives, which a plain store of 2 would have replaced.
    pencil->SetMaskLayer(2);
    EXPECT_EQ(pencil->GetInt(kMaskLayer), 5);

    EXPECT_FALSE(rect->IsLocked());
    rect->SetBool(kProhibitChange, true);
    EXPECT_TRUE(rect->IsLocked());
    // Items without geometry are no masks either.
    auto sound = CZoSoundItem::Create();
    EXPECT_FALSE(sound->IsMask());
    EXPECT_EQ(sound->GetMaskLayer(), 0);
}

// A rectangle with one fade, two moves and one effect.
struct SUnitItem
{
    std::shared_ptr<CZoRectItem> item = CZoRectItem::Create();
    std::shared_ptr<CZoAlphaUnit> fade = CZoAlphaUnit::Create();
    std::shared_ptr<CZoMoveUnit> move1 = CZoMoveUnit::Create(), move2 = CZoMoveUnit::Create();
    std::shared_ptr<CZoSfxUnit> effect = CZoSfxUnit::Create();

    SUnitItem()
    {
        // The item inherits several unit owners, each with its own GetList, so the call has to
        // name the base it means. Listing a unit and setting its owner are separate steps here,
        // and both are needed for a complete fixture.
        item->IZoAlphaUnitOwner::GetList()->push_back(fade);
        item->IZoMoveUnitOwner::GetList()->push_back(move1);
        item->IZoMoveUnitOwner::GetList()->push_back(move2);
        item->IZoSfxUnitOwner::GetList()->push_back(effect);
        fade->SetOwner(item);
        move1->SetOwner(item);
        move2->SetOwner(item);
        effect->SetOwner(item);
    }
};

TEST(ZoItem, UnitCounting)
{
    SUnitItem u;
    // By mask bit: 1 fades, 2 moves, 4 effects.
    const int counts[8] = {0, 1, 2, 3, 1, 2, 3, 4};
    // The bits add up: mask 6 takes two moves and one effect and gives 3, mask 7 adds the fade and
    // gives 4.
    for (int mask = 0; mask < 8; ++mask)
        EXPECT_EQ(u.item->CountUnits(mask), counts[mask]) << mask;

    // The order is part of the contract: fades, then moves, then effects. Shared pointers compare
    // by address, so the lists must hold the very same unit objects, not copies.
    const std::vector<CZoObjTypes::CZoObjPtr> all = {u.fade, u.move1, u.move2, u.effect};
    EXPECT_EQ(*u.item->GetUnits(true), all);
    EXPECT_EQ(*u.item->GetUnits(false), all);
    EXPECT_NE(u.item->GetUnits(true), u.item->GetUnits(true));  // a new list each time

    // A mask's fades are not counted, but still collected.
    u.item->SetMaskLayer(1);
    // Mask 7 gave 4 before. Without the one fade, two moves and one effect remain, and asking for
    // fades alone gives 0.
    EXPECT_EQ(u.item->CountUnits(7), 3);
    EXPECT_EQ(u.item->CountUnits(1), 0);
    EXPECT_EQ(*u.item->GetUnits(true), all);
    // Back to no mask, so that the zero count below comes from hiding the units and nothing else.
    u.item->SetMaskLayer(0);

    // Hidden units: nothing counted, nothing listed unless all are asked for.
    u.item->SetBool(kShowMoveTransition, false);
    EXPECT_EQ(u.item->CountUnits(7), 0);
    EXPECT_TRUE(u.item->GetUnits(true)->empty());
    EXPECT_EQ(*u.item->GetUnits(false), all);

    EXPECT_EQ(CZoSoundItem::Create()->CountUnits(7), 0);
}

TEST(ZoItem, FinalGeometry)
{
    SUnitItem u;
    auto plain = CZoRectItem::Create();
    // Without moves an item is its own final geometry; with moves the last one in the list
    // supplies it. The cast matters because a base interface may lie at another address than the
    // object, and the pointers are compared as IZoGeometry.
    EXPECT_EQ(plain->GetFinalGeometry(), static_cast<const IZoGeometry*>(plain.get()));
    EXPECT_EQ(u.item->GetFinalGeometry(), static_cast<const IZoGeometry*>(u.move2.get()));
    // The last entry is emptied, not removed, so the list still has two places. The result is then
    // null: there is no falling back to the first move or to the item itself.
    u.item->IZoMoveUnitOwner::GetList()->back().reset();
    EXPECT_EQ(u.item->GetFinalGeometry(), nullptr);
}

TEST(ZoItem, CopiesLayerByLayer)
{
    SUnitItem u;
    u.item->SetString(kTitle, "Box");
    u.item->SetDouble(kWidth, 42);
    // Frame 7 marks the first move, so the copied list can be checked for order as well as for
    // values.
    u.move1->SetInt(kStartFrame, 7);
    auto script = CZoScriptUnit::Create();
    script->SetInt(kActionKind, 3);
    u.item->IZoScriptUnitOwner::GetList()->push_back(script);
    u.item->IZoDeformUnitOwner::GetList()->push_back(CZoDeformUnit::Create());

    // CreateCopy hands back a more general pointer. The cast proves that the copy has the source's
    // class.
    auto copy = std::dynamic_pointer_cast<CZoRectItem>(u.item->CreateCopy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetString(kTitle), "Box");
    EXPECT_EQ(copy->GetDouble(kWidth), 42);
    // The source holds one deform unit, yet the copy's list is empty: this kind of unit is left
    // behind, unlike the script unit added beside it.
    EXPECT_TRUE(copy->IZoDeformUnitOwner::GetList()->empty());

    const auto& scripts = *copy->IZoScriptUnitOwner::GetList();
    ASSERT_EQ(scripts.size(), 1u);
    // Different pointers with equal values mean a deep copy. A shared unit would let an edit of
    // the copy change the source.
    EXPECT_NE(scripts[0], script);
    EXPECT_EQ(scripts[0]->GetInt(kActionKind), 3);

    // Every unit is a new object owned by the copy, in the same order.
    const auto& moves = *copy->IZoMoveUnitOwner::GetList();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_NE(moves[0], u.move1);
    EXPECT_EQ(moves[0]->GetInt(kStartFrame), 7);
    EXPECT_EQ(moves[0]->GetOwner(), copy);
    EXPECT_EQ(moves[1]->GetOwner(), copy);
    // The size is asserted first because front() on an empty list is undefined.
    ASSERT_EQ(copy->IZoSfxUnitOwner::GetList()->size(), 1u);
    EXPECT_NE(copy->IZoSfxUnitOwner::GetList()->front(), u.effect);
    EXPECT_EQ(copy->IZoSfxUnitOwner::GetList()->front()->GetOwner(), copy);
    ASSERT_EQ(copy->IZoAlphaUnitOwner::GetList()->size(), 1u);
    EXPECT_NE(copy->IZoAlphaUnitOwner::GetList()->front(), u.fade);
    EXPECT_EQ(copy->IZoAlphaUnitOwner::GetList()->front()->GetOwner(), copy);
    // The source keeps its own units.
    EXPECT_EQ(u.move1->GetOwner(), u.item);
    EXPECT_EQ(u.item->IZoMoveUnitOwner::GetList()->size(), 2u);

    // Items without geometry copy properties and script units only.
    auto sound = CZoSoundItem::Create();
    sound->IZoScriptUnitOwner::GetList()->push_back(CZoScriptUnit::Create());
    sound->SetString(kTitle, "Beep");
    auto soundCopy = std::dynamic_pointer_cast<CZoSoundItem>(sound->CreateCopy());
    ASSERT_TRUE(soundCopy);
    EXPECT_EQ(soundCopy->GetString(kTitle), "Beep");
    EXPECT_EQ(soundCopy->IZoScriptUnitOwner::GetList()->size(), 1u);
}

TEST(ZoItem, TimelineHelpers)
{
    auto rect = CZoRectItem::Create();
    auto unit = CZoMoveUnit::Create();
    // An item resolves to itself and a unit to its owner. A unit without an owner, an object of
    // another kind and null give null, so callers have to expect an empty result.
    EXPECT_EQ(ResolveIconObject(rect), rect);
    EXPECT_FALSE(ResolveIconObject(unit));
    unit->SetOwner(rect);
    EXPECT_EQ(ResolveIconObject(unit), rect);
    EXPECT_FALSE(ResolveIconObject(CZoColorSolid::Create()));
    EXPECT_FALSE(ResolveIconObject(nullptr));

    EXPECT_EQ(GetFolderLevel(*rect), 0);
    EXPECT_EQ(GetFolderParentId(*rect), 0);
    rect->SetInt(kFolderLevel, 3);
    rect->SetInt(kParentFolderId, 9);
    EXPECT_EQ(GetFolderLevel(*rect), 3);
    EXPECT_EQ(GetFolderParentId(*rect), 9);
    // A negative level placed directly in the map reads as 0, so code that uses the level need not
    // handle values below zero.
    rect->GetNumberMap()[kFolderLevel.GetId()] = -2;
    EXPECT_EQ(GetFolderLevel(*rect), 0);

    EXPECT_EQ(rect->GetTitleStem(), "Rectangle");
    rect->SetString(kTitle, "Frame");
    // An item's own title wins and is returned as it stands; the number passed in is not appended.
    EXPECT_EQ(rect->GetTitle(3), "Frame");
}

TEST(ZoItem, AngleIsAnotherNameOfTheRotation)
{
    auto rect = CZoRectItem::Create();
    rect->SetDouble(kAngle, 30);
    EXPECT_EQ(rect->GetDouble(kRotation), 30);
    // The value is kept under kRotation alone. A second entry under kAngle could drift apart from
    // it, so both writing and reading through kAngle are redirected, also when the value comes
    // from text.
    EXPECT_FALSE(rect->HasNumericValue(kAngle));
    rect->SetDouble(kRotation, -12.5);
    EXPECT_EQ(rect->GetDouble(kAngle), -12.5);
    rect->SetValueFromText(kAngle, "45");
    EXPECT_EQ(rect->GetDouble(kRotation), 45);
}

} // namespace
