// The animation catalog against its table, the strategy of every entry and
// choice, and every entry applied to a plain rectangle through the view:
// the units the strategy gives, one undo step each, the bytes back on undo.
#include "animation_bench.h"

#include "dialogs/AnimationCatalog.h"
#include "dialogs/AnimationFlow.h"
#include "dialogs/AnimationModifiers.h"
#include "dialogs/AnimationWizards.h"
#include "view/SelectionQueries.h"
#include "foundation/base/CommandIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace animation_test;

namespace
{

// One expected catalog entry. The first test compares the fields with the entry at the same
// position, so moving a row breaks the test just as a wrong value does. Rows are filled by
// position, so a new field belongs at the end or needs a value in all the rows.
struct SEntryRow
{
    int id;
    // One of the ID_ANIMATION_GROUP_ ids. It goes with the top hex digit of the id: 1 for appear,
    // 2 for disappear, 8 for move, 9 for effect.
    int group;
    // 1 for the two plain fades, 2 for the moves, 3 for the entries that use an effect. This is
    // not the number in a unit's text: Fade out has kind 1 here, yet its unit reads "fade 2".
    int kind;
    // Number of the choice list GetAnimationOptionChoices returns, spelled out in the option set
    // test below. 0 means the entry offers no choice.
    int optionSet;
    // Zero-based place in the option set. The blur entries with set 5 have 2 here, which is
    // "Both".
    int defaultOption;
    int minPlayer;
    const wchar_t* name;
};

// One-letter names keep a table row on one line; they hold the real group ids, so the rows compare
// directly with the entries.
constexpr int A = ID_ANIMATION_GROUP_APPEAR;
constexpr int D = ID_ANIMATION_GROUP_DISAPPEAR;
constexpr int M = ID_ANIMATION_GROUP_MOVE;
constexpr int E = ID_ANIMATION_GROUP_EFFECT;

// In catalog order.
const SEntryRow kEntries[] = {
    {0x1001, A, 1, 0, 0, 0, L"Fade in"},
    {0x1002, A, 3, 3, 0, 0, L"Fade in front"},
    {0x1003, A, 3, 3, 0, 0, L"Fade in back"},
    {0x1004, A, 3, 0, 0, 0, L"Top in"},
    {0x1005, A, 3, 1, 0, 0, L"Side in"},
    {0x1006, A, 3, 0, 0, 0, L"Bottom in"},
    {0x1007, A, 3, 4, 0, 0, L"Spin in"},
    {0x1008, A, 3, 4, 0, 0, L"Slice in"},
    {0x1010, A, 3, 0, 0, 0, L"Venetian blinds in downward"},
    {0x1011, A, 3, 1, 0, 0, L"Venetian blinds in from the side"},
    {0x1012, A, 3, 0, 0, 0, L"Venetian blinds in upward"},
    {0x1013, A, 3, 1, 0, 80, L"Blur in side"},
    {0x1014, A, 3, 5, 2, 80, L"Blur in"},
    {0x1020, A, 3, 0, 0, 0, L"Fade in by character"},
    {0x1021, A, 3, 0, 0, 0, L"Drop in"},
    {0x1022, A, 3, 0, 0, 0, L"Scatter in"},
    {0x1023, A, 3, 0, 0, 0, L"Slide-in by character"},
    {0x1024, A, 3, 0, 0, 0, L"Twist"},
    {0x1031, A, 3, 0, 0, 0, L"Fall in and bounce"},
    {0x1032, A, 3, 0, 0, 0, L"Zoom in by character"},
    {0x1033, A, 3, 0, 0, 0, L"Train-fade in"},
    {0x1034, A, 3, 0, 0, 0, L"Line up top and bottom"},
    {0x2001, D, 1, 0, 0, 0, L"Fade out"},
    {0x2002, D, 3, 3, 0, 0, L"Shrink-fade to back"},
    {0x2003, D, 3, 3, 0, 0, L"Expand-fade to front"},
    {0x2004, D, 3, 0, 0, 0, L"Fade out downward"},
    {0x2005, D, 3, 1, 0, 0, L"Fade out side"},
    {0x2006, D, 3, 0, 0, 0, L"Fade out upward"},
    {0x2007, D, 3, 4, 0, 0, L"Spin-fade out"},
    {0x2008, D, 3, 4, 0, 0, L"Slice-fade out"},
    {0x2010, D, 3, 0, 0, 0, L"Venetian blinds out upward"},
    {0x2011, D, 3, 1, 0, 0, L"Venetian blinds out side"},
    {0x2012, D, 3, 0, 0, 0, L"Venetian blinds out downward"},
    {0x2013, D, 3, 1, 0, 80, L"Blur out side"},
    {0x2014, D, 3, 5, 2, 80, L"Blur out"},
    {0x2020, D, 3, 0, 0, 0, L"Disappear by character"},
    {0x2021, D, 3, 0, 0, 0, L"Launch-fade out"},
    {0x2022, D, 3, 0, 0, 0, L"Scatter-fade out"},
    {0x2023, D, 3, 0, 0, 0, L"Slide-out by character"},
    {0x2024, D, 3, 0, 0, 0, L"Twist out"},
    {0x2031, D, 3, 0, 0, 0, L"Launch up random"},
    {0x2032, D, 3, 0, 0, 0, L"Zoom out by character"},
    {0x2033, D, 3, 0, 0, 0, L"Train-fade out"},
    {0x2034, D, 3, 0, 0, 0, L"Scatter-fade up and down"},
    {0x8001, M, 2, 0, 0, 0, L"Move upward"},
    {0x8002, M, 2, 0, 0, 0, L"Move downward"},
    {0x8003, M, 2, 1, 0, 0, L"Move to the side"},
    {0x8004, M, 2, 2, 0, 0, L"Rotate upward"},
    {0x8005, M, 2, 2, 0, 0, L"Rotate downward"},
    {0x8006, M, 2, 1, 0, 0, L"Rotate to the side"},
    {0x8011, M, 2, 0, 0, 0, L"Wavy upwar"},
    {0x8012, M, 2, 1, 0, 0, L"Wavy to the side"},
    {0x8013, M, 2, 0, 0, 0, L"Wavy downward"},
    {0x8021, M, 2, 0, 0, 0, L"Big curve upward"},
    {0x8022, M, 2, 1, 0, 0, L"Big curve to the side"},
    {0x8023, M, 2, 0, 0, 0, L"Big curve downward"},
    {0x8031, M, 2, 0, 0, 0, L"Under and over in front"},
    {0x8032, M, 2, 1, 0, 0, L"Side to side in front"},
    {0x8033, M, 2, 0, 0, 0, L"Over and under in front"},
    {0x8035, M, 2, 0, 0, 0, L"Under and over behind"},
    {0x8036, M, 2, 1, 0, 0, L"Side to side behind"},
    {0x8037, M, 2, 0, 0, 0, L"Over and under behind"},
    {0x9001, E, 3, 5, 2, 0, L"Pop-out"},
    {0x9002, E, 3, 4, 0, 0, L"Shake"},
    {0x9003, E, 3, 0, 0, 0, L"Tilt"},
    {0x9004, E, 3, 4, 0, 0, L"Sway"},
    {0x9010, E, 3, 4, 0, 0, L"Spin"},
    {0x9011, E, 3, 2, 0, 0, L"Rotate"},
    {0x9012, E, 3, 0, 0, 0, L"Shiver"},
    {0x9013, E, 3, 5, 2, 80, L"Blur"},
};

// Walks the catalog by position and compares it with the table above. A new entry needs a row at
// its catalog position, the three counts of 70 raised, and a row in ExpectedRows, where the ids
// are counted as well.
TEST(AnimationCatalog, HoldsTheSeventyEntriesOfTheTableInOrder)
{
    // This has to stop the test: the loop reads kEntries up to position 69, and a shorter table
    // would be read past its end.
    ASSERT_EQ(std::size(kEntries), 70u);
    // The nearest positions outside the valid range 0 to 69 give null and not the first or last
    // entry.
    EXPECT_EQ(BuildAnimationCatalog(-1), nullptr);
    EXPECT_EQ(BuildAnimationCatalog(70), nullptr);
    EXPECT_EQ(GetAnimationCatalogSize(), 70);
    for (int i = 0; i < 70; ++i) {
        const SEntryRow& row = kEntries[i];
        SCOPED_TRACE(wxString::Format("%#x", row.id).ToStdString());
        const SAnimationSettingInfo* entry = BuildAnimationCatalog(i);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->id, row.id);
        EXPECT_EQ(entry->index, i);
        EXPECT_EQ(entry->group, row.group);
        EXPECT_EQ(entry->kind, row.kind);
        EXPECT_EQ(entry->optionSet, row.optionSet);
        EXPECT_EQ(entry->defaultOption, row.defaultOption);
        EXPECT_EQ(entry->minPlayerCode, row.minPlayer);
        EXPECT_EQ(entry->name, wxString(row.name));
        // The top hex digit of the id must agree with the group: 0x8012 >> 12 is 8, a move. The
        // last arm expects 9 for whatever is not appear, disappear or move.
        EXPECT_EQ(entry->id >> 12, entry->group == A ? 1 : entry->group == D ? 2 : entry->group == M ? 8 : 9);
        // The same pointer for the whole run.
        EXPECT_EQ(BuildAnimationCatalog(i), entry);
    }
}

// Checks the choice texts set by set and then the file names built from an entry's id and choice.
TEST(AnimationCatalog, OptionSetsAndPictureNames)
{
    // The position in this list is the option set number. Set 0 is the empty set of entries
    // without choices; 6 is used by no row of the table and must come back empty too.
    const std::vector<std::vector<wxString>> sets = {
        {},
        {"To the right", "To the left"},
        {"Clockwise", "Counterclockwise"},
        {"Do not rotate", "Clockwise", "Counterclockwise"},
        {"Horizontally", "Vertically"},
        {"Horizontally", "Vertically", "Both"},
        {},
    };
    for (std::size_t set = 0; set < sets.size(); ++set) {
        const wxArrayString choices = GetAnimationOptionChoices(static_cast<int>(set));
        // Stops on a different count, because the loop below runs over the returned choices and
        // uses the same position in the expected list.
        ASSERT_EQ(choices.size(), sets[set].size()) << set;
        for (std::size_t i = 0; i < choices.size(); ++i)
            EXPECT_EQ(choices[i], sets[set][i]);
    }
    EXPECT_TRUE(GetAnimationOptionChoices(-1).empty());

    // These are catalog positions, not ids: 12 is 0x1014, 69 is the last entry 0x9013 and 4 is
    // 0x1005. Inserting an entry ahead of them shifts them.
    const SAnimationSettingInfo* blurIn = BuildAnimationCatalog(12);
    const SAnimationSettingInfo* blur = BuildAnimationCatalog(69);
    const SAnimationSettingInfo* sideIn = BuildAnimationCatalog(4);
    // The variant name is the id in hex without its prefix, an underscore and the choice in two
    // digits: 0x1014 with choice 1 gives 1014_01.gif.
    EXPECT_EQ(GetAnimationVariantPreviewFileName(*blurIn, 1), "1014_01.gif");
    EXPECT_EQ(GetAnimationPreviewFileName(*blur), "9013.gif");
    EXPECT_EQ(GetAnimationVariantPreviewFileName(*sideIn, 1), "1005_01.gif");
    // An entry without options still has a variant name, with choice 0 written as _00.
    EXPECT_EQ(GetAnimationVariantPreviewFileName(*BuildAnimationCatalog(0), 0), "1001_00.gif");
    // Only the end of the path is compared, so the check does not depend on where the thumbnail
    // folder lies.
    const wxString path = GetAnimationPreviewPath(*blur);
    EXPECT_TRUE(path.EndsWith("/effectThumbnails/9013.gif")) << path;
    EXPECT_TRUE(GetEffectThumbnailFolderFile("0.gif").EndsWith("/effectThumbnails/0.gif"));
}

// What an entry and choice should give on the rectangle.
struct SExpected
{
    // Catalog id handed to CreateAnimationModifier and ApplyAnimation. The rows are filled by
    // position, so the order of these fields matters to Effect and Move below.
    int id;
    // Zero-based choice in the entry's option set; 0 for entries that offer none.
    int choice;
    // "fade 1", "fade 2", "move" or "effect 0x...".
    const char* unit;
    // The choice the effect is handed.
    int handed = 0;
    // A move's end, in fifths of the page, its turns and its path kind.
    int dx = 0;
    // Negative is upward: 0x8001, Move upward, has -1 and ends one fifth of the page height above
    // the start.
    int dy = 0;
    // Whole turns with a sign. 0x8005 has 1 for choice 0, Clockwise, and -1 for choice 1, so the
    // rotation ends 360 degrees above or below the start angle.
    int turns = 0;
    // 0 is a plain move. Any other value also requires the modifier to be a
    // CMoveSpecialAnimationModifier: the rows use 1 for the wavy moves, 2 for the big curves, 10
    // for those in front and 11 for those behind.
    int moveKind = 0;
};

// The choice asked for and the one handed on can differ. Side in (0x1005) uses another effect id
// for choice 1 and hands on 0, while Blur in side (0x1013) keeps one effect id and hands on 1.
SExpected Effect(int id, int choice, const char* unit, int handed)
{
    return {id, choice, unit, handed};
}
// Fills the unit text and a handed choice of 0, which the tests do not read for moves.
SExpected Move(int id, int choice, int dx, int dy, int turns, int kind)
{
    return {id, choice, "move", 0, dx, dy, turns, kind};
}

// Every entry with every choice it offers.
std::vector<SExpected> ExpectedRows()
{
    // Each of the 70 ids needs at least one row, as the count of covered ids checks. 0x1002 stands
    // here with its three choices, 0x1003 with choice 2 alone.
    std::vector<SExpected> rows = {
        {0x1001, 0, "fade 1"},
        {0x2001, 0, "fade 2"},
        Effect(0x1002, 0, "effect 0x46517133", 0),
        Effect(0x1002, 1, "effect 0x46517133", 1),
        Effect(0x1002, 2, "effect 0x46517133", 2),
        Effect(0x1003, 2, "effect 0x46517132", 2),
        Effect(0x1004, 0, "effect 0x465e7b30", 0),
        Effect(0x1005, 0, "effect 0x465420a8", 0),
        Effect(0x1005, 1, "effect 0x465420a6", 0),
        Effect(0x1006, 0, "effect 0x465e7b31", 0),
        Effect(0x1007, 1, "effect 0x4653a800", 1),
        Effect(0x1008, 1, "effect 0x46552f10", 1),
        Effect(0x1010, 0, "effect 0x46552f11", 0),
        Effect(0x1011, 0, "effect 0x46552f13", 0),
        Effect(0x1011, 1, "effect 0x46552f12", 0),
        Effect(0x1012, 0, "effect 0x46552f14", 0),
        Effect(0x1013, 0, "effect 0x465420b6", 0),
        Effect(0x1013, 1, "effect 0x465420b6", 1),
        Effect(0x1014, 2, "effect 0x46517136", 2),
        Effect(0x1020, 0, "effect 0x46569390", 0),
        Effect(0x1021, 0, "effect 0x46569391", 0),
        Effect(0x1022, 0, "effect 0x46569392", 0),
        Effect(0x1023, 0, "effect 0x46569393", 0),
        Effect(0x1024, 0, "effect 0x46569394", 0),
        Effect(0x1031, 0, "effect 0x46569396", 0),
        Effect(0x1032, 0, "effect 0x46569397", 0),
        Effect(0x1033, 0, "effect 0x46569398", 0),
        Effect(0x1034, 0, "effect 0x46569399", 0),
        Effect(0x2002, 1, "effect 0x46517135", 1),
        Effect(0x2003, 0, "effect 0x46517134", 0),
        Effect(0x2004, 0, "effect 0x465e7b33", 0),
        Effect(0x2005, 0, "effect 0x465420a7", 0),
        Effect(0x2005, 1, "effect 0x465420a9", 0),
        Effect(0x2006, 0, "effect 0x465e7b32", 0),
        Effect(0x2007, 0, "effect 0x4653a801", 0),
        Effect(0x2008, 1, "effect 0x46552f15", 1),
        Effect(0x2010, 0, "effect 0x46552f16", 0),
        Effect(0x2011, 0, "effect 0x46552f18", 0),
        Effect(0x2011, 1, "effect 0x46552f17", 0),
        Effect(0x2012, 0, "effect 0x46552f19", 0),
        Effect(0x2013, 1, "effect 0x465420b9", 1),
        Effect(0x2014, 0, "effect 0x46517137", 0),
        Effect(0x2020, 0, "effect 0x465693a0", 0),
        Effect(0x2021, 0, "effect 0x465693a1", 0),
        Effect(0x2022, 0, "effect 0x465693a2", 0),
        Effect(0x2023, 0, "effect 0x465693a3", 0),
        Effect(0x2024, 0, "effect 0x465693a4", 0),
        Effect(0x2031, 0, "effect 0x465693a6", 0),
        Effect(0x2032, 0, "effect 0x465693a7", 0),
        Effect(0x2033, 0, "effect 0x465693a8", 0),
        Effect(0x2034, 0, "effect 0x465693a9", 0),
        Effect(0x9001, 2, "effect 0x464d5ce5", 2),
        Effect(0x9002, 1, "effect 0x464d5ce6", 1),
        Effect(0x9003, 0, "effect 0x464d5ce7", 0),
        Effect(0x9004, 0, "effect 0x464d5ce8", 0),
        Effect(0x9010, 1, "effect 0x46623cd0", 1),
        Effect(0x9011, 1, "effect 0x46623cd1", 1),
        Effect(0x9012, 0, "effect 0x46623cd2", 0),
        Effect(0x9013, 0, "effect 0x464d5cd5", 0),
        Move(0x8001, 0, 0, -1, 0, 0),
        Move(0x8002, 0, 0, 1, 0, 0),
        Move(0x8003, 0, 1, 0, 0, 0),
        Move(0x8003, 1, -1, 0, 0, 0),
        Move(0x8004, 0, 0, -1, 1, 0),
        Move(0x8004, 1, 0, -1, -1, 0),
        Move(0x8005, 0, 0, 1, 1, 0),
        Move(0x8005, 1, 0, 1, -1, 0),
        Move(0x8006, 0, 1, 0, 1, 0),
        Move(0x8006, 1, -1, 0, -1, 0),
        Move(0x8011, 0, 0, -1, 0, 1),
        Move(0x8012, 1, -1, 0, 0, 1),
        Move(0x8013, 0, 0, 1, 0, 1),
        Move(0x8021, 0, 0, -1, 0, 2),
        Move(0x8022, 0, 1, 0, 0, 2),
        Move(0x8023, 0, 0, 1, 0, 2),
        Move(0x8031, 0, 0, -1, 0, 10),
        Move(0x8032, 1, -1, 0, 0, 10),
        Move(0x8033, 0, 0, 1, 0, 10),
        Move(0x8035, 0, 0, -1, 0, 11),
        Move(0x8036, 0, 1, 0, 0, 11),
        Move(0x8037, 0, 0, 1, 0, 11),
    };
    return rows;
}

// Looks only at the modifier objects, without a document or view: the class chosen for an id and
// choice, and the values it was built with.
TEST(AnimationModifiers, EveryEntryHasItsStrategyAndUnknownIdsNone)
{
    // A set, so that an entry listed with several choices counts once in the comparison with 70.
    std::set<int> covered;
    for (const SExpected& row : ExpectedRows()) {
        SCOPED_TRACE(wxString::Format("%#x choice %d", row.id, row.choice).ToStdString());
        covered.insert(row.id);
        const auto modifier = CreateAnimationModifier(row.id, row.choice, wxSize(640, 480));
        // The checks below dereference casts of this pointer, so a missing modifier ends the test
        // here.
        ASSERT_TRUE(modifier);
        const std::string unit = row.unit;
        if (unit == "fade 1")
            EXPECT_TRUE(std::dynamic_pointer_cast<CFadeInAnimationModifier>(modifier));
        else if (unit == "fade 2")
            EXPECT_TRUE(std::dynamic_pointer_cast<CFadeOutAnimationModifier>(modifier));
        else if (unit == "move") {
            // The special modifier passes this cast as well, so the cast alone does not tell a
            // plain move from one with a path. The last check of this branch does that.
            const auto move = std::dynamic_pointer_cast<CMoveAnimationModifier>(modifier);
            ASSERT_TRUE(move);
            // A fifth of the 640 by 480 page is 128 by 96, so 0x8003 with choice 1 must give x =
            // -128 and y = 0.
            EXPECT_EQ(move->GetOffset().x, row.dx * 128);
            EXPECT_EQ(move->GetOffset().y, row.dy * 96);
            EXPECT_EQ(move->GetTurns(), row.turns);
            EXPECT_EQ(move->GetMoveKind(), row.moveKind);
            EXPECT_EQ(std::dynamic_pointer_cast<CMoveSpecialAnimationModifier>(modifier) != nullptr, row.moveKind != 0);
        } else {
            const auto sfx = std::dynamic_pointer_cast<CSfxAnimationModifier>(modifier);
            ASSERT_TRUE(sfx);
            // The format writes lowercase hex with a 0x prefix, so the effect ids in the expected
            // rows must be written the same way to match.
            EXPECT_EQ(wxString::Format("effect %#x", sfx->GetEffectId()), unit);
            EXPECT_EQ(sfx->GetChoice(), row.handed);
        }
    }
    EXPECT_EQ(covered.size(), 70u);
    // Ids just before, between and just after the used ranges, and one with an unused top digit,
    // must give no modifier. 0x8034, for instance, falls in the gap between 0x8033 and 0x8035.
    for (const int id : {0, 0x1000, 0x1009, 0x2035, 0x8000, 0x8034, 0x8038, 0x9005, 0x9014, 0xA001})
        EXPECT_FALSE(CreateAnimationModifier(id, 0, wxSize(640, 480))) << id;
    // A page four pixels wide leaves the side moves without a horizontal offset.
    const auto narrow = std::dynamic_pointer_cast<CMoveAnimationModifier>(CreateAnimationModifier(0x8003, 1, {4, 480}));
    // The entry keeps its strategy on such a page. Only the offset is lost, as 4 / 5 is 0 in whole
    // numbers.
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->GetOffset().x, 0);
}

// Runs the same rows through the view on one bench document. Each row is applied, checked and
// undone, so the rectangle is plain again when the next row begins.
TEST(AnimationModifiers, EveryEntryAppliedToARectangleGivesItsUnitInOneUndoStep)
{
    // The effect rows need the plug-ins; without them the test ends here with a clear message
    // instead of failing row by row.
    ASSERT_TRUE(EffectsLoaded()) << "the effect plug-ins are not beside the test program";
    SAnimationBench t;
    const int rect = t.Plain<CZoRectItem>();
    const ZoPageSize pageSize = t.Root()->GetPageSize();
    // Held as whole numbers, so a fraction of a fifth is dropped before it is multiplied by the
    // row's dx or dy.
    const int w5 = pageSize.first / 5;
    const int h5 = pageSize.second / 5;
    const auto before = t.Item(rect);
    // Centre and angle are read once, before any command runs. They serve for all rows because
    // each row is undone before the next.
    const auto start = before->GetCenter();
    const double startAngle = before->GetDouble(NPropId::kRotation);
    for (const SExpected& row : ExpectedRows()) {
        SCOPED_TRACE(wxString::Format("%#x choice %d", row.id, row.choice).ToStdString());
        // The rectangle is selected anew for each row, so a row does not depend on the selection
        // the one before it left.
        t.SelectRows({{rect}});
        // Emptied so that the depth of 1 checked below counts this row's command alone.
        t.document.GetCommandProcessor()->ClearCommands();
        t.ExpectRoundTrip([&] {
            ApplyAnimation(t.view, row.id, row.choice, NReplaceMode::kAdd, 0);
            EXPECT_EQ(t.UndoDepth(), 1);
            const auto item = t.Item(rect);
            // The list must match as a whole: a second unit beside the expected one fails just as
            // a missing one does.
            EXPECT_EQ(UnitNames(*item), std::vector<std::string>{row.unit});
            if (std::string(row.unit) == "move") {
                const auto move = item->IZoMoveUnitOwner::GetAt(0);
                ASSERT_TRUE(move);
                // A move unit holds the centre the item ends at, not the distance, so the offset
                // is added to the starting centre. With dx = -1 the item ends w5 to the left of
                // where it began.
                EXPECT_DOUBLE_EQ(move->GetCenter().x, start.x + row.dx * w5);
                EXPECT_DOUBLE_EQ(move->GetCenter().y, start.y + row.dy * h5);
                EXPECT_NEAR(move->GetDouble(NPropId::kRotation), startAngle + 360.0 * row.turns, 1e-9);
                EXPECT_EQ(move->GetMoveKind(), row.moveKind);
            }
        });
        // The round trip leaves the step applied, so this undo has something to take back and
        // gives the next row a plain rectangle.
        ASSERT_TRUE(t.document.GetCommandProcessor()->Undo());
        EXPECT_TRUE(UnitNames(*t.Item(rect)).empty());
    }
}

// Two ways of having nothing to animate: a page without a selected row, and a selection at library
// level that names no page. Both must leave the document as it was.
TEST(AnimationModifiers, NoSelectionAndNoPageOwnerChangeNothing)
{
    ASSERT_TRUE(EffectsLoaded());
    SAnimationBench t;
    t.Plain<CZoRectItem>();
    t.Select({{0}, {0}}, NSelectionLevel::kRows);
    // One id or more for each sort of modifier: fade in, fade out, plain move, move along a path,
    // and effect.
    for (const int id : {0x1001, 0x2001, 0x8001, 0x8031, 0x1002, 0x9013})
        t.ExpectUnchanged([&] { ApplyAnimation(t.view, id, 0, NReplaceMode::kAdd, 0); });
    t.Select({}, NSelectionLevel::kLibrary);
    t.ExpectUnchanged([&] { ApplyAnimation(t.view, 0x8002, 0, NReplaceMode::kAdd, 0); });
    // 0x7777 is in no group of the catalog, so it has no modifier to apply.
    t.ExpectUnchanged([&] { ApplyAnimation(t.view, 0x7777, 0, NReplaceMode::kAdd, 0); });
}

}  // namespace

namespace
{

// Gives two items the same pair of units, then replaces one unit of the pair on both, first for
// the appear group and then for the disappear group.
TEST(AnimationFlowRules, ReplacingTheGroupsUnitChangesEverySelectedItemInOneStep)
{
    ASSERT_TRUE(EffectsLoaded());
    SAnimationBench t;
    const int rect = t.Plain<CZoRectItem>();
    const int oval = t.Plain<CZoOvalItem>();
    t.SelectRows({{rect}, {oval}});
    ApplyAnimation(t.view, 0x1001, 0, NReplaceMode::kAdd, 0);
    // Selected again so that the second animation reaches both items, whatever the first left
    // selected.
    t.SelectRows({{rect}, {oval}});
    ApplyAnimation(t.view, 0x2001, 0, NReplaceMode::kAdd, 0);
    // The extra parentheses keep the commas within the braces from splitting the macro's
    // arguments.
    ASSERT_EQ(UnitNames(*t.Item(rect)), (std::vector<std::string>{"fade 1", "fade 2"}));
    ASSERT_EQ(UnitNames(*t.Item(oval)), (std::vector<std::string>{"fade 1", "fade 2"}));
    t.SelectRows({{rect}, {oval}});
    t.document.GetCommandProcessor()->ClearCommands();
    t.ExpectRoundTrip([&] {
        // The fade-in goes and the new effect is added at the end of the list, so the order
        // becomes fade-out, then effect. The fade-out belongs to another group and stays.
        ApplyAnimation(t.view, 0x1002, 1, NReplaceMode::kUnitOfGroup, ID_ANIMATION_GROUP_APPEAR);
        EXPECT_EQ(t.UndoDepth(), 1);
        for (const int index : {rect, oval})
            EXPECT_EQ(UnitNames(*t.Item(index)), (std::vector<std::string>{"fade 2", "effect 0x46517133"})) << index;
    });
    // The disappear group's unit is the fade-out on both.
    t.SelectRows({{rect}, {oval}});
    // The effect put in for the appear group is now first in the list and must survive; only the
    // fade-out gives way to the new effect.
    ApplyAnimation(t.view, 0x2002, 0, NReplaceMode::kUnitOfGroup, ID_ANIMATION_GROUP_DISAPPEAR);
    for (const int index : {rect, oval})
        EXPECT_EQ(UnitNames(*t.Item(index)), (std::vector<std::string>{"effect 0x46517133", "effect 0x46517135"}));
}

// Puts several units on one rectangle, asks for the unit of each group and compares its frames
// with the other units of the same kind.
TEST(AnimationFlowRules, TheUnitOfAGroupIsTheFirstToStartOrTheLastToEnd)
{
    ASSERT_TRUE(EffectsLoaded());
    SAnimationBench t;
    const int rect = t.Plain<CZoRectItem>();
    t.SelectRows({{rect}});
    // An item without units has no unit of the group, and the answer is null.
    EXPECT_FALSE(FindAnimationUnitOfGroup(t.view, ID_ANIMATION_GROUP_APPEAR));
    // Two appear and two disappear entries, so that the search has to choose by time; a single
    // effect entry; and no move, which the last check relies on.
    for (const int id : {0x1001, 0x1004, 0x2001, 0x2004, 0x9003}) {
        t.SelectRows({{rect}});
        ApplyAnimation(t.view, id, 0, NReplaceMode::kAdd, 0);
    }
    t.SelectRows({{rect}});
    const auto units = t.Item(rect)->GetUnits(false);
    ASSERT_TRUE(units);
    const auto timing = [](const CZoObjTypes::CZoObjPtr& unit) {
        return dynamic_cast<const IZoLifeTimeKeeper*>(unit.get());
    };
    for (const int group : {ID_ANIMATION_GROUP_APPEAR, ID_ANIMATION_GROUP_DISAPPEAR, ID_ANIMATION_GROUP_EFFECT}) {
        const auto found = FindAnimationUnitOfGroup(t.view, group);
        ASSERT_TRUE(found) << group;
        const int kind = dynamic_cast<const IZoAnimationUnitType*>(found.get())->GetUnitKind();
        // Fade-in and appear effects share unit kind 1, fade-out and disappear effects kind 2, and
        // the entries of the effect group have kind 3. The rivals are therefore picked by kind,
        // not by class.
        EXPECT_EQ(kind, group == ID_ANIMATION_GROUP_APPEAR ? 1 : group == ID_ANIMATION_GROUP_DISAPPEAR ? 2 : 3);
        for (const auto& unit : *units) {
            const auto* type = dynamic_cast<const IZoAnimationUnitType*>(unit.get());
            if (!type || type->GetUnitKind() != kind)
                continue;
            // Appear takes the earliest start, the other groups the latest end. The comparisons
            // allow equality because the found unit is itself in the list and meets itself here.
            if (group == ID_ANIMATION_GROUP_APPEAR)
                EXPECT_LE(timing(found)->GetStartFrame(), timing(unit)->GetStartFrame());
            else
                EXPECT_GE(timing(found)->GetEndFrame(), timing(unit)->GetEndFrame());
        }
    }
    // The rectangle has five units but none is a move, so the search must not fall back on a unit
    // of another group.
    EXPECT_FALSE(FindAnimationUnitOfGroup(t.view, ID_ANIMATION_GROUP_MOVE));
}

// Uses no effect entry, so it runs without the plug-ins the neighbouring tests ask for.
TEST(AnimationFlowRules, LinearMovesAreAQuarterOfThePageAndTextSelectionsAreNoticed)
{
    SAnimationBench t;
    const ZoPageSize size = t.Root()->GetPageSize();
    const double w4 = size.first / 4;
    const double h4 = size.second / 4;
    t.SelectRows({{t.IndexOf<CZoRectItem>()}});
    const std::pair<int, zowx::geom::CPointF> rows[] = {
        {NMotionDlgId::kUp, {0, -h4}},   {NMotionDlgId::kDown, {0, h4}},  {NMotionDlgId::kRight, {w4, 0}},
        {NMotionDlgId::kLeft, {-w4, 0}}, {NMotionDlgId::kNoMove, {0, 0}}, {NMotionDlgId::kFadeIn, {0, 0}},
    };
    // Up is a negative y and left a negative x. The choices without a direction, kNoMove and
    // kFadeIn, must give a zero offset.
    for (const auto& row : rows) {
        const auto offset = GetLinearMoveOffset(row.first, t.view);
        EXPECT_EQ(offset.x, row.second.x) << row.first;
        EXPECT_EQ(offset.y, row.second.y) << row.first;
    }
    EXPECT_FALSE(AreAllSelectedTextItems(t.view));
    t.SelectRows({{t.IndexOf<CZoTextItem>()}});
    EXPECT_TRUE(AreAllSelectedTextItems(t.view));
    // One item that is not text is enough to make the answer false.
    t.SelectRows({{t.IndexOf<CZoTextItem>()}, {t.IndexOf<CZoOvalItem>()}});
    EXPECT_FALSE(AreAllSelectedTextItems(t.view));
    t.SelectRows({});
    // With nothing selected no item contradicts the question, so the answer is true. A caller that
    // needs at least one text item has to check for an empty selection itself.
    EXPECT_TRUE(AreAllSelectedTextItems(t.view));
    // A linear move is one undo step on each selected item.
    const int oval = t.Plain<CZoOvalItem>();
    t.SelectRows({{oval}});
    // The offset is computed from the view first and then applied, as two separate calls; the item
    // must end with a single move unit.
    t.ExpectRoundTrip([&] { ApplyLinearMove(t.view, GetLinearMoveOffset(NMotionDlgId::kLeft, t.view), nullptr); });
    EXPECT_EQ(UnitNames(*t.Item(oval)), std::vector<std::string>{"move"});
}

}  // namespace

namespace
{

// Sends the menu command with a unit number and reads back which object is selected. The command
// changes the selection, not the document.
TEST(AnimationFlowRules, AnimationPropertiesSelectsTheUnitOfTheMenu)
{
    ASSERT_TRUE(EffectsLoaded());
    SAnimationBench t;
    const int rect = t.Plain<CZoRectItem>();
    t.SelectRows({{rect}});
    ApplyAnimation(t.view, 0x1001, 0, NReplaceMode::kAdd, 0);
    t.SelectRows({{rect}});
    ApplyAnimation(t.view, 0x8002, 0, NReplaceMode::kAdd, 0);
    t.SelectRows({{rect}});
    const auto units = t.Item(rect)->GetUnits(false);
    // The order of the list is what the menu numbers refer to, so exactly the fade-in and the move
    // must be there before the numbers mean anything.
    ASSERT_TRUE(units && units->size() == 2);
    for (int number = 1; number <= 2; ++number) {
        wxCommandEvent properties(wxEVT_MENU, ID_ANIMATION_PROPERTIES);
        // The event carries the unit's number counted from 1, so number 2 stands for element 1 of
        // the list.
        properties.SetInt(number);
        // The round before left a unit selected, so the item itself has to be selected again
        // first.
        t.SelectRows({{rect}});
        t.ExpectUnchanged([&] { t.view.ProcessEvent(properties); });
        ZoObjSet selected;
        GetCurrentSelectionObjectSet(t.view.GetSelectionModel(), selected);
        EXPECT_EQ(selected, ZoObjSet{(*units)[static_cast<std::size_t>(number - 1)]}) << number;
    }
    // A number past the units selects nothing new.
    wxCommandEvent past(wxEVT_MENU, ID_ANIMATION_PROPERTIES);
    // The item has two units, so 3 is the first number without one; the item must stay the only
    // selected object.
    past.SetInt(3);
    t.SelectRows({{rect}});
    t.view.ProcessEvent(past);
    ZoObjSet selected;
    GetCurrentSelectionObjectSet(t.view.GetSelectionModel(), selected);
    EXPECT_EQ(selected, ZoObjSet{t.Item(rect)});
}

}  // namespace
