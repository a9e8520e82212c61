// The whole-item motion effects: table, machinery and the recipes of each.
#include "EffectContexts.h"
#include "plugins/motionfx/MotionBase.h"
#include "plugins/motionfx/MotionEffects.h"
#include "plugins/motionfx/VibrationEffects.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using effect_test::AtProgress;
using effect_test::BuildPass;
using effect_test::Context_t;
using effect_test::MakeContext;
using effect_test::RecipeList;
using effect_test::SetValues;
using zowx::geom::C2DMatrix;
typedef std::vector<int> Ids;

// One expected table entry. Its position in kRows is the table index it is checked against, so the
// row carries no index itself. The kind is 3 for the first eight rows, then 1 for rows that bring
// the item in and 2 for rows that take it out.
struct SRow
{
    const wchar_t* name;
    int id;
    int kind;
    Ids values;
};

// The order is part of the check, since row i is compared with GetTableEffect(i). Inserting or
// moving a row also means adjusting the index constants below and the literal 32 in
// EveryEffectOverEveryFrame.
const SRow kRows[] = {
    {L"Pop-out", 0x464D5CE5, 3, {0x9050, 0x9051, 0x9052}},
    {L"Tilt", 0x464D5CE7, 3, {0x9050, 0x2120}},
    {L"Sway", 0x464D5CE8, 3, {0x9050, 0x2116, 0x9053}},
    {L"Shake", 0x464D5CE6, 3, {0x9050, 0x9062, 0x9051}},
    {L"Rotate", 0x46623CD1, 3, {0x9054, 0x9099}},
    {L"Spin", 0x46623CD0, 3, {0x9054, 0x9063}},
    {L"Shiver", 0x46623CD2, 3, {0x909A, 0x909B, 0x909C, 0x909D, 0x909E, 0x909F}},
    {L"Blur", 0x464D5CD5, 3, {0x9050, 0x9051, 0x9052}},
    {L"Fade in back", 0x46517132, 1, {0x9051, 0x7000, 0x7001, 0x2120, 0x9060}},
    {L"Fade in front", 0x46517133, 1, {0x9051, 0x7000, 0x7001, 0x2120, 0x9060}},
    {L"Fade out back", 0x46517134, 2, {0x9051, 0x7000, 0x7001, 0x2120, 0x9061}},
    {L"Fade out front", 0x46517135, 2, {0x9051, 0x7000, 0x7001, 0x2120, 0x9061}},
    {L"Fade in spinning", 0x4653A800, 1, {0x9053, 0x9054, 0x7000, 0x7001, 0x9060}},
    {L"Fade out spinning", 0x4653A801, 2, {0x9053, 0x9054, 0x7000, 0x7001, 0x9061}},
    {L"Slide-fade in right", 0x465420A6, 1, {0x9068}},
    {L"Slide-fade in left", 0x465420A8, 1, {0x9068}},
    {L"Slide-fade out right", 0x465420A7, 2, {0x9068}},
    {L"Slide-fade out left", 0x465420A9, 2, {0x9068}},
    {L"Blur in", 0x46517136, 1, {0x9051, 0x7000, 0x7001, 0x9052, 0x9060}},
    {L"Blur out", 0x46517137, 2, {0x9051, 0x7000, 0x7001, 0x9052, 0x9061}},
    {L"Blur-slide in", 0x465420B6, 1, {0x9051, 0x9098}},
    {L"Blur-slide out", 0x465420B9, 2, {0x9051, 0x9098}},
    {L"Shade in downward", 0x46552F11, 1, {0x9069}},
    {L"Shade in from the right", 0x46552F12, 1, {0x9069}},
    {L"Shade in from the left", 0x46552F13, 1, {0x9069}},
    {L"Shade in upward", 0x46552F14, 1, {0x9069}},
    {L"Shade out upward", 0x46552F16, 2, {0x9069}},
    {L"Shade out to the right", 0x46552F17, 2, {0x9069}},
    {L"Shade out to the left", 0x46552F18, 2, {0x9069}},
    {L"Shade out downward", 0x46552F19, 2, {0x9069}},
    {L"Slice in", 0x46552F10, 1, {0x9053, 0x9069}},
    {L"Slice out", 0x46552F15, 2, {0x9053, 0x9069}},
};

// Positions in kRows, counted from 0; for instance "Shade in from the right" is the 24th row and
// so has index 23. The constants are written by hand and nothing ties them to the row names.
enum : unsigned
{
    kPopOut = 0,
    kTilt = 1,
    kShake = 3,
    kRotate = 4,
    kShiver = 6,
    kBlur = 7,
    kFadeInBack = 8,
    kFadeInSpinning = 12,
    kSlideFadeInRight = 14,
    kBlurSlideOut = 21,
    kFirstWipe = 22,
    kShadeInFromTheRight = 23,
    kSliceIn = 30,
    kSliceOut = 31
};

// Only for an index inside the table: GetTableEffect returns null from the first index past the
// end, and the dereference here does not check for it.
const wxZOEffect& Effect(unsigned index)
{
    return *NMotionEffects::GetTableEffect(index);
}

// Works because the shade and slice rows sit together at the end of the table, from index 22 to
// 31. An effect of another sort appended after them would be held to the mask rules in
// CheckRecipes.
bool IsWipe(unsigned index)
{
    return index >= kFirstWipe;
}

// The item of the pinned cases: 100 x 50 centred at (320, 240).
C2DMatrix ItemBox()
{
    // The arguments run row by row, so the third and sixth are the translation. The tests read
    // them back as Get(0, 2) for x and Get(1, 2) for y.
    return C2DMatrix(100, 0, 320, 0, 50, 240);
}

// The item values repeat the centre and size held in the matrix, because effects may take them
// from either place. Change ItemBox and these four numbers together, or the pinned positions stop
// agreeing.
Context_t ItemAt(double t)
{
    Context_t context = AtProgress(t);
    context.itemMatrix = ItemBox();
    SetValues(context.itemValues, {{0x2112, 320}, {0x2113, 240}, {0x2110, 100}, {0x2111, 50}});
    return context;
}

// The single draw record of pass 0.
wxZOEffectTypes::Recipe_t Draw(unsigned index, const Context_t& context)
{
    // The size is checked with EXPECT because an ASSERT macro returns without a value and cannot
    // be used in a function that returns one. An empty list therefore yields a default recipe
    // instead of an access past the end.
    const RecipeList recipes = BuildPass(Effect(index), context, 0);
    EXPECT_EQ(recipes.size(), 1u);
    return recipes.empty() ? wxZOEffectTypes::Recipe_t() : recipes[0];
}

TEST(MotionEffectRows, EveryEntryMatchesItsRow)
{
    const unsigned count = sizeof kRows / sizeof kRows[0];
    for (unsigned index = 0; index < count; ++index) {
        SCOPED_TRACE(index);
        const wxZOEffect* effect = NMotionEffects::GetTableEffect(index);
        const SRow& row = kRows[index];
        effect_test::ExpectRow(effect, row.name, row.id, row.kind, row.values);
        ASSERT_NE(effect, nullptr);
        wxZOEffectTypes::ParamDescMap questions;
        // Asked even with the order question allowed (second argument true), a motion effect adds
        // nothing to the map, so these effects have no wizard steps.
        effect->DescribeParameters(questions, true);
        EXPECT_TRUE(questions.empty());
    }
    // Asking for the index just past the last row pins the table's length; an extra entry without
    // a row would fail here.
    EXPECT_EQ(NMotionEffects::GetTableEffect(count), nullptr);
}

TEST(MotionMachinery, LevelFactorAndLookups)
{
    // LevelFactor takes the logarithm of the full factor, not the factor. Level 4 gives exp(ln 8)
    // = 8 and level 7 gives the same, so higher levels stop there. Level 0 gives the ninth root of
    // 8, about 1.26, and negative levels are treated like 0.
    const double ln8 = std::log(8.0);
    EXPECT_NEAR(NMotionEffects::LevelFactor(2, ln8), 2.421905166, 1e-9);
    EXPECT_DOUBLE_EQ(NMotionEffects::LevelFactor(4, ln8), 8.0);
    EXPECT_DOUBLE_EQ(NMotionEffects::LevelFactor(7, ln8), 8.0);
    EXPECT_NEAR(NMotionEffects::LevelFactor(0, ln8), std::pow(8.0, 1.0 / 9), 1e-12);
    EXPECT_EQ(NMotionEffects::LevelFactor(-3, ln8), NMotionEffects::LevelFactor(0, ln8));
    Context_t context = AtProgress(0);
    // Odd page sizes make the rounding visible. With no item values set here, the centre and the
    // size come from half the page: 551 / 2 = 275.5 becomes 275 and 401 / 2 = 200.5 becomes 200.
    context.pageSize = {551, 401};
    EXPECT_EQ(NMotionEffects::ItemCentre(context).x, 275);
    EXPECT_EQ(NMotionEffects::ItemSize(context).y, 200);
    // The map clamps to its output range. Extended in a straight line, input 3 would give 40 and
    // input -3 would give -20; the results stay at the ends, 20 and 10.
    EXPECT_EQ(zolib::linearmap_lim(0, 1, 10, 20).Map(3), 20);
    EXPECT_EQ(zolib::linearmap_lim(0, 1, 10, 20).Map(-3), 10);
}

TEST(MotionVibrations, PinnedRecipes)
{
    Context_t pop = AtProgress(0.25);
    SetValues(pop.unitValues, {{0x9051, 4}});
    EXPECT_NEAR(Draw(kPopOut, pop).matrix->Get(0, 0), 5.0, 1e-9);
    EXPECT_NEAR(Draw(kPopOut, AtProgress(0)).matrix->Get(0, 0), 1.0, 1e-12);

    // At a quarter of the unit the shake has moved the item 40 units along y only, from 240 to
    // 200, and x keeps its 320.
    Context_t shake = ItemAt(0.25);
    const auto moved = Draw(kShake, shake);
    EXPECT_NEAR(moved.matrix->Get(0, 2), 320, 1e-9);
    EXPECT_NEAR(moved.matrix->Get(1, 2), 240 - 40, 1e-9);

    Context_t blur = ItemAt(0.75);
    const auto blurred = Draw(kBlur, blur);
    // The blur is optional in a recipe, so its presence is asserted before it is dereferenced.
    // This effect sets a blur and leaves the matrix unset. At progress 0.75 both radii are 0 while
    // the pass count stays 2; at 0.25 there is a real horizontal blur.
    ASSERT_TRUE(blurred.blur);
    EXPECT_FALSE(blurred.matrix);
    EXPECT_EQ(blurred.blur->blurX, 0.0);
    EXPECT_EQ(blurred.blur->blurY, 0.0);
    EXPECT_EQ(blurred.blur->passes, 2);
    EXPECT_GT(Draw(kBlur, ItemAt(0.25)).blur->blurX, 0.0);

    // Rotate turns backwards unless its direction is stored as 0.
    Context_t rotate = AtProgress(0.25);
    // Get(1, 0) holds the sine of the turn. A quarter of the unit is a quarter turn, so backwards
    // gives sin(-90°) = -1 and forwards gives +1.
    EXPECT_NEAR(Draw(kRotate, rotate).matrix->Get(1, 0), -1.0, 1e-12);
    SetValues(rotate.unitValues, {{0x9099, 0}});
    EXPECT_NEAR(Draw(kRotate, rotate).matrix->Get(1, 0), 1.0, 1e-12);
    EXPECT_TRUE(BuildPass(Effect(kTilt), rotate, -1).empty());
}

TEST(MotionVibrations, ShiverSeedAndJitter)
{
    Context_t context = MakeContext(10, 30);
    context.itemMatrix = ItemBox();
    SetValues(context.itemValues, {{0x2112, 320}, {0x2113, 240}, {0x3001, 30}});
    EXPECT_EQ(NMotionEffects::ShiverSeed(context), 511992u);
    const auto recipe = Draw(kShiver, context);
    // Rows of the jittered matrix. The box centre moves from (320, 240) to about (319.00, 241.11),
    // while the width and height terms stay close to 100 and 50.
    const double expected[2][3] = {{99.855671, -1.079597, 318.998898}, {0.295541, 49.929281, 241.108750}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(recipe.matrix->Get(r, c), expected[r][c], 1e-5) << r << "," << c;
    }
    Context_t next = MakeContext(11, 30);
    next.itemMatrix = ItemBox();
    next.itemValues = context.itemValues;
    EXPECT_NE(Draw(kShiver, next).matrix->Get(0, 2), recipe.matrix->Get(0, 2));
    // The same frame is built again after a different one. Equal results show that the jitter
    // depends on the context alone; random state carried over from the build of frame 11 would
    // show up here.
    EXPECT_EQ(Draw(kShiver, context).matrix->Get(0, 2), recipe.matrix->Get(0, 2));
}

// The stored numbers are far outside normal use, and 5e12 does not even fit a 32-bit int. All 30
// frames are tried because the jitter changes from frame to frame.
TEST(MotionVibrations, ShiverStaysDefinedForExtremeValues)
{
    for (int frame = 0; frame < 30; ++frame) {
        Context_t context = MakeContext(frame, 30);
        SetValues(context.itemValues, {{0x2112, 5e12}, {0x3000, 1e9}});
        SetValues(context.unitValues, {{0x909A, 1e9}, {0x909B, 0}});
        const auto recipe = Draw(kShiver, context);
        // The determinant of the 2 x 2 part is the signed area scale: 0 would mean the item has
        // collapsed to a line, and a negative value that it is mirrored.
        const double det = recipe.matrix->Get(0, 0) * recipe.matrix->Get(1, 1) -
                           recipe.matrix->Get(0, 1) * recipe.matrix->Get(1, 0);
        EXPECT_TRUE(effect_test::IsFinite(*recipe.matrix));
        EXPECT_GT(det, 0.0) << "frame " << frame << ": the scale never reaches 0 or mirrors";
    }
}

TEST(MotionEntrances, PinnedRecipes)
{
    Context_t back = ItemAt(0);
    SetValues(back.unitValues, {{0x9051, 4}});
    auto recipe = Draw(kFadeInBack, back);
    // Get(0, 0) is the box width times the scale, so level 4 starts the item at 53.3 of its 100
    // units. Level 2 starts at 63.0: the higher level begins further from full size.
    EXPECT_NEAR(recipe.matrix->Get(0, 0), 100 * 0.533333333, 1e-5);
    EXPECT_EQ(recipe.alpha, 0.0);
    SetValues(back.unitValues, {{0x9051, 2}});
    EXPECT_NEAR(Draw(kFadeInBack, back).matrix->Get(0, 0), 100 * 0.630079259, 1e-6);
    // Half way through the amount the item is fully opaque again.
    Context_t half = ItemAt(0.5);
    EXPECT_EQ(Draw(kFadeInBack, half).alpha, 1.0);

    // Three points of the slide path. The item starts right of its place leaning 30 degrees, has
    // passed its place at the midpoint (311.4 against 320) with the lean reversed, and ends
    // upright at 320.
    const struct
    {
        double t;
        double x;
        double leanDegrees;
    } slides[] = {{0, 704.433757, 30}, {0.5, 311.413263, -18.956033}, {1, 320, 0}};
    for (const auto& slide : slides) {
        SCOPED_TRACE(slide.t);
        const auto drawn = Draw(kSlideFadeInRight, ItemAt(slide.t));
        EXPECT_NEAR(drawn.matrix->Get(0, 2), slide.x, 1e-6);
        EXPECT_NEAR(drawn.matrix->Get(1, 2), 240, 1e-9);
        // Shear by a lean puts -tan(lean) x height in the matrix; the bottom edge stays at tx.
        EXPECT_NEAR(-std::atan(drawn.matrix->Get(0, 1) / 50) * 180 / M_PI, slide.leanDegrees, 1e-6);
    }

    // A spinning fade of two turns is edge-on at amount 1.
    Context_t spin = ItemAt(0);
    // An entrance counts its amount down from 1 to 0, so progress 0 is where amount 1 is found.
    SetValues(spin.unitValues, {{0x9054, 2}});
    EXPECT_NEAR(Draw(kFadeInSpinning, spin).matrix->Get(0, 0), 0.0, 1e-9);

    // Blur-slide out to the left ends at tx - cx - w/2.
    Context_t left = ItemAt(1);
    SetValues(left.unitValues, {{0x9098, 1}});
    const auto gone = Draw(kBlurSlideOut, left);
    // The end position is -50. With a box 100 wide, the right edge then lies at x = 0, so the item
    // has just left the page.
    EXPECT_NEAR(gone.matrix->Get(0, 2), 320 - 320 - 50, 1e-9);
    EXPECT_GE(gone.blur->blurX, 0.0);
}

TEST(MotionEntrances, EntranceAmountFollowsEasing)
{
    // GetAmount belongs to CInOrOut, not to the general effect interface. The reference cast
    // throws std::bad_cast if the table entry is of another class. For an entrance the amount is
    // what remains: 1 - 0.25 = 0.75.
    const auto& inOut = dynamic_cast<const NMotionEffects::CInOrOut&>(Effect(kFadeInBack));
    EXPECT_DOUBLE_EQ(inOut.GetAmount(AtProgress(0.25)), 0.75);
}

// A wipe spreads its work over three passes that depend on their order: -1 opens a mask from a
// strip of points, 0 draws the item without a matrix of its own, and 1 ends the mask.
TEST(MotionWipes, StripePointsAndPasses)
{
    Context_t context = ItemAt(0);
    SetValues(context.unitValues, {{0x9069, 0}});
    const RecipeList before = BuildPass(Effect(kShadeInFromTheRight), context, -1);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].kind, kRecipeQuadStrip);
    EXPECT_TRUE(before[0].isMask);
    EXPECT_FALSE(before[0].maskOption);
    ASSERT_EQ(before[0].points->size(), 16u);
    // The first quad lies around x = -50, half the item's width left of its centre, and reaches
    // 2.3148 to each side. Both ends are slanted, with y differing by 10 between the left and
    // right point.
    const double first[4][2] = {{-52.3148, -190}, {-47.6852, -200}, {-52.3148, 200}, {-47.6852, 190}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR((*before[0].points)[i].x, first[i][0], 1e-4);
        EXPECT_EQ((*before[0].points)[i].y, first[i][1]);
    }
    const RecipeList item = BuildPass(Effect(kShadeInFromTheRight), context, 0);
    ASSERT_EQ(item.size(), 1u);
    EXPECT_EQ(item[0].kind, kRecipeDraw);
    EXPECT_FALSE(item[0].matrix);
    const RecipeList after = BuildPass(Effect(kShadeInFromTheRight), context, 1);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].kind, kRecipeEndMask);

    SetValues(context.unitValues, {{0x9069, 0}});
    EXPECT_EQ(BuildPass(Effect(kSliceIn), context, -1)[0].points->size(), 16u);
    // A stored 9 gives 128 points, eight times the 16 that 0 gives. A negative value is accepted
    // as well and yields the same 16 points as 0 for the shade.
    SetValues(context.unitValues, {{0x9069, 9}});
    EXPECT_EQ(BuildPass(Effect(kSliceIn), context, -1)[0].points->size(), 8u * 16);
    SetValues(context.unitValues, {{0x9069, -2}});
    EXPECT_EQ(BuildPass(Effect(kShadeInFromTheRight), context, -1)[0].points->size(), 16u);
}

// ---------------------------------------------------------------------------
// Every effect over every frame

void CheckRecipes(unsigned index, const Context_t& context)
{
    // A failed ASSERT in this helper only leaves the helper; the calling loop goes on with the
    // next context.
    for (int pass : {-1, 0, 1}) {
        const RecipeList recipes = BuildPass(Effect(index), context, pass);
        if (IsWipe(index)) {
            ASSERT_EQ(recipes.size(), 1u);
            const int kinds[] = {kRecipeQuadStrip, kRecipeDraw, kRecipeEndMask};
            // Adding 1 turns the passes -1, 0 and 1 into the array positions 0, 1 and 2.
            EXPECT_EQ(recipes[0].kind, kinds[pass + 1]);
            EXPECT_EQ(recipes[0].isMask, pass == -1);
            if (pass == -1) {
                EXPECT_TRUE(effect_test::IsFinite(*recipes[0].matrix));
                EXPECT_FALSE(recipes[0].points->empty());
            }
            continue;
        }
        if (pass != 0) {
            EXPECT_TRUE(recipes.empty());
            continue;
        }
        ASSERT_EQ(recipes.size(), 1u);
        const auto& recipe = recipes[0];
        EXPECT_EQ(recipe.kind, kRecipeDraw);
        // Matrix and blur are both optional, so each is checked only when set; the plain blur
        // effect, for one, has no matrix.
        if (recipe.matrix) {
            EXPECT_TRUE(effect_test::IsFinite(*recipe.matrix));
        }
        if (recipe.blur) {
            EXPECT_GE(recipe.blur->blurX, 0.0);
            EXPECT_GE(recipe.blur->blurY, 0.0);
            EXPECT_EQ(recipe.blur->passes, 2);
        }
        EXPECT_GE(recipe.alpha, 0.0);
        EXPECT_LE(recipe.alpha, 1.0);
    }
}

TEST(MotionEffectTable, EveryEffectOverEveryFrame)
{
    for (unsigned index = 0; index < 32; ++index) {
        for (int length : {30, 1, 0}) {
            for (int letters : {0, 3}) {
                SCOPED_TRACE(testing::Message() << "effect " << index << " length " << length << " letters " << letters);
                // The maximum keeps frame 0 in the run for a unit of length 0, where a division by
                // the length would go wrong. The three lengths give 30 + 1 + 1 frames, and the
                // letter settings 1 + 3 parts, so each effect is checked in 32 x 4 = 128 contexts.
                for (int frame = 0; frame < std::max(length, 1); ++frame) {
                    for (int part = 0; part < std::max(letters, 1); ++part) {
                        // Without letters the index is -1, which marks a pass over the whole item.
                        Context_t context = MakeContext(frame, length, letters ? part : -1, letters);
                        context.itemMatrix = C2DMatrix(100, 0, 320 + 30 * part, 0, 50, 240);
                        CheckRecipes(index, context);
                    }
                }
            }
        }
    }
}

} // namespace
