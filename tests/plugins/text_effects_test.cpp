// The per-letter text effects: timing, directions, slides, bounces.
#include "EffectContexts.h"
#include "plugins/textfx/LetterEffects.h"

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

// Positions in the text effect table. The rows in text_table_test.cpp list the same four effects
// first, in the same order.
enum : unsigned
{
    kSlideIn = 0,
    kSlideOut = 1,
    kBoundIn = 2,
    kBoundOut = 3
};

const wxZOEffect& Effect(unsigned index)
{
    return *NTextEffects::GetTableEffect(index);
}

// The letter methods are not part of the general effect interface, hence the cast. As a reference
// cast it throws std::bad_cast on a wrong class, instead of handing back a null pointer.
const NTextEffects::CEffectBase& Base(unsigned index)
{
    return dynamic_cast<const NTextEffects::CEffectBase&>(Effect(index));
}

// A letter box of 20 x 30 at (100, 50).
C2DMatrix LetterBox()
{
    return C2DMatrix(20, 0, 100, 0, 30, 50);
}

// At interval 100 the four letters move one after another, each for a quarter of the unit. Letter
// 1 runs from 0.25 to 0.5, so at 0.3 it has done 0.05 / 0.25 = 0.2. Letter 0 stands at 1.2 and
// letter 2 at -0.8: the progress is not clamped, so callers can tell finished and waiting letters
// apart.
TEST(TextEffectTiming, LetterWindowsFollowTheInterval)
{
    Context_t context = AtProgress(0.3, 1, 4);
    SetValues(context.unitValues, {{0x9030, 100}});
    EXPECT_NEAR(Base(kSlideIn).GetLetterProgress(context), 0.2, 1e-12);
    context.letterIndex = 0;
    EXPECT_GT(Base(kSlideIn).GetLetterProgress(context), 1.0);
    context.letterIndex = 2;
    EXPECT_LT(Base(kSlideIn).GetLetterProgress(context), 0.0);
    // One letter moves with the unit whatever the interval.
    Context_t single = AtProgress(0.3, 0, 1);
    SetValues(single.unitValues, {{0x9030, 100}});
    EXPECT_DOUBLE_EQ(Base(kSlideIn).GetLetterProgress(single), 0.3);
    // Reverse order: letter 0 of 5 goes last.
    Context_t reverse = AtProgress(0.3, 0, 5);
    SetValues(reverse.unitValues, {{0x9021, 1}});
    // Slots count from 0, so the first of five letters in reverse order gets 5 - 1 - 0 = 4.
    EXPECT_EQ(Base(kSlideIn).GetLetterSlot(reverse), 4);
}

TEST(TextEffectTiming, WholeItemPassesAnimateTheItemAsOneLetter)
{
    // A tied group sends its children's count with letter index -1.
    for (int count : {0, 3}) {
        Context_t context = AtProgress(0.3, -1, count);
        // Interval, angle range and order would each change the result for a single letter. For
        // index -1 the progress stays that of the unit, and the angle is the 0x9001 end of the
        // range, 20 degrees, returned in radians.
        SetValues(context.unitValues, {{0x9030, 100}, {0x9000, 10}, {0x9001, 20}, {0x9021, 2}});
        EXPECT_DOUBLE_EQ(Base(kSlideIn).GetLetterProgress(context), 0.3);
        EXPECT_NEAR(Base(kSlideIn).GetLetterAngle(context), 20 * M_PI / 180, 1e-12);
    }
}

// The second argument is the amount of displacement: 0 is the letter at rest with scale 1, and 1
// applies the full factor. A stored factor of 0 becomes 0.001, because a scale of 0 would make the
// matrix singular.
TEST(TextEffectScale, EnlargeFactorKeptAwayFromZero)
{
    Context_t context = AtProgress(0);
    SetValues(context.unitValues, {{0x9016, 0}});
    EXPECT_NEAR(Base(kSlideIn).GetScaleAt(context, 1.0), 0.001, 1e-15);
    EXPECT_DOUBLE_EQ(Base(kSlideIn).GetScaleAt(context, 0.0), 1.0);
}

TEST(TextSlide, LinearSlideOfTheSecondOfFourLetters)
{
    // The same timing as above gives this letter progress 0.2, so 0.8 of the distance is still to
    // go: 0.8 x 200 = 160. Direction -90 points towards smaller y, hence 50 - 160 = -110 with x
    // unchanged. The alpha equals the progress.
    Context_t context = AtProgress(0.3, 1, 4);
    context.itemMatrix = LetterBox();
    SetValues(context.unitValues, {{0x9030, 100}, {0x9010, 200}, {0x9000, -90}, {0x9001, -90}, {0x6001, 0}});
    const RecipeList recipes = BuildPass(Effect(kSlideIn), context, 0);
    ASSERT_EQ(recipes.size(), 1u);
    EXPECT_EQ(recipes[0].kind, kRecipeDraw);
    ASSERT_TRUE(recipes[0].matrix);
    EXPECT_NEAR(recipes[0].matrix->Get(0, 2), 100, 1e-9);
    EXPECT_NEAR(recipes[0].matrix->Get(1, 2), -110, 1e-9);
    EXPECT_NEAR(recipes[0].matrix->Get(0, 0), 20, 1e-9);
    EXPECT_NEAR(recipes[0].alpha, 0.2, 1e-12);

    // Only these two values change; the rest of the setup is kept. With 0x9020 at 0 the path is no
    // longer linear, and at the same progress 107.3 units remain instead of 160.
    SetValues(context.unitValues, {{0x9020, 0}, {0x9016, 200}});
    const RecipeList bent = BuildPass(Effect(kSlideIn), context, 0);
    ASSERT_EQ(bent.size(), 1u);
    EXPECT_NEAR(bent[0].matrix->Get(1, 2), 50 - 107.309869731, 1e-8);
}

TEST(TextBound, WholeItemStartsAtTheTopOfItsFirstHop)
{
    Context_t context = AtProgress(0);
    context.itemMatrix = LetterBox();
    SetValues(context.unitValues, {{0x9010, 100}, {0x9001, -90}, {0x9033, 50}, {0x9034, 0}, {0x6001, 0}});
    double phase = 0;
    double hop = 0;
    // The method reports through its two reference arguments. Phase 0.5 is the middle of a hop,
    // its highest point, so the entrance begins a full distance of 100 away: y is 50 - 100 = -50.
    dynamic_cast<const NTextEffects::CBoundEffect&>(Effect(kBoundIn)).GetBouncePhase(context, phase, hop);
    EXPECT_DOUBLE_EQ(phase, 0.5);
    EXPECT_EQ(hop, 0);
    const RecipeList recipes = BuildPass(Effect(kBoundIn), context, 0);
    ASSERT_EQ(recipes.size(), 1u);
    EXPECT_NEAR(recipes[0].matrix->Get(0, 2), 100, 1e-9);
    EXPECT_NEAR(recipes[0].matrix->Get(1, 2), 50 - 100, 1e-9);
    EXPECT_NEAR(recipes[0].alpha, 0.0, 1e-12);
}

TEST(TextBound, ImpactSquashesAndAFlatLetterStaysFinite)
{
    // At t 0.3 with collision 50 the whole item is in its first impact.
    Context_t context = AtProgress(0.3);
    // The direction is vertical, so a squash along it shortens the height below 30 and widens the
    // letter beyond 20. Absolute values are compared because only the size matters here, not the
    // sign.
    SetValues(context.unitValues, {{0x9010, 100}, {0x9001, -90}, {0x9033, 50}, {0x9034, 50}});
    context.itemMatrix = LetterBox();
    RecipeList recipes = BuildPass(Effect(kBoundIn), context, 0);
    ASSERT_EQ(recipes.size(), 1u);
    EXPECT_LT(std::fabs(recipes[0].matrix->Get(1, 1)), 30.0) << "squashed along the direction";
    EXPECT_GT(std::fabs(recipes[0].matrix->Get(0, 0)), 20.0) << "widened across it";
    // A box of height 0 has nothing to divide by, so any ratio taken against the height would turn
    // into infinity or NaN in the matrix.
    context.itemMatrix = C2DMatrix(20, 0, 100, 0, 0, 50);
    recipes = BuildPass(Effect(kBoundIn), context, 0);
    ASSERT_EQ(recipes.size(), 1u);
    EXPECT_TRUE(effect_test::IsFinite(*recipes[0].matrix));
}

// Both 1e12 values lie outside the range of a 32-bit int, so they have to be limited before any
// integer arithmetic. The large negative value ends in mode 2, like the ordinary value 1, and the
// large positive one in mode -1.
TEST(TextBound, SaturatedEndingPositionDoesNotOverflow)
{
    const auto& out = dynamic_cast<const NTextEffects::CBoundEffect&>(Effect(kBoundOut));
    Context_t context = AtProgress(0);
    SetValues(context.unitValues, {{0x9036, -1e12}});
    EXPECT_EQ(out.GetPositionMode(context), 2);
    SetValues(context.unitValues, {{0x9036, 1e12}});
    EXPECT_EQ(out.GetPositionMode(context), -1);
    SetValues(context.unitValues, {{0x9036, 1}});
    EXPECT_EQ(out.GetPositionMode(context), 2);
}

// Runs an effect over every frame of a unit for every letter of a count.
void RunAllFrames(unsigned index, int length, int letters, bool wholeItem)
{
    const int parts = wholeItem ? 1 : letters;
    // The upper bound keeps frame 0 in the run when the length is 0.
    for (int frame = 0; frame <= std::max(length - 1, 0); ++frame) {
        for (int part = 0; part < parts; ++part) {
            Context_t context = MakeContext(frame, length, wholeItem ? -1 : part, wholeItem ? 0 : letters);
            context.itemMatrix = C2DMatrix(20, 0, 100 + 20 * part, 0, 30, 50);
            SetValues(context.unitValues, {{0x9030, 100}, {0x9010, 200}, {0x9000, -90}, {0x9001, 45},
                                           {0x6001, 0}, {0x9034, 30}, {0x2120, 90}});
            EXPECT_TRUE(BuildPass(Effect(index), context, -1).empty());
            EXPECT_TRUE(BuildPass(Effect(index), context, 1).empty());
            const RecipeList recipes = BuildPass(Effect(index), context, 0);
            // An empty list is allowed, since an entrance does not draw a letter whose turn has
            // not come.
            ASSERT_LE(recipes.size(), 1u);
            for (const auto& recipe : recipes) {
                EXPECT_EQ(recipe.kind, kRecipeDraw);
                ASSERT_TRUE(recipe.matrix);
                EXPECT_TRUE(effect_test::IsFinite(*recipe.matrix));
                EXPECT_GE(recipe.alpha, 0.0);
                EXPECT_LE(recipe.alpha, 1.0);
            }
            // A tied group's whole-item pass is the same as a plain item's.
            if (wholeItem) {
                Context_t tied = context;
                // Only the count differs from the plain item. With the index still -1 the count
                // must have no influence, so both passes give as many recipes and the same y
                // position.
                tied.letterCount = letters;
                const RecipeList same = BuildPass(Effect(index), tied, 0);
                ASSERT_EQ(same.size(), recipes.size());
                if (!same.empty()) {
                    EXPECT_EQ(same[0].matrix->Get(1, 2), recipes[0].matrix->Get(1, 2));
                }
            }
        }
    }
}

TEST(TextEffectTable, PlainEffectsOverEveryFrame)
{
    for (unsigned index : {kSlideIn, kSlideOut, kBoundIn, kBoundOut}) {
        for (int length : {20, 0}) {
            for (int letters : {1, 4, 5}) {
                for (bool whole : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "effect " << index << " length " << length << " letters "
                                                    << letters << (whole ? " whole" : " letters"));
                    RunAllFrames(index, length, letters, whole);
                }
            }
        }
    }
}

TEST(TextEffectTable, EntrancesStartDisplacedAndExitsStartInPlace)
{
    Context_t first = MakeContext(0, 20, 0, 4);
    first.itemMatrix = LetterBox();
    SetValues(first.unitValues, {{0x9030, 100}, {0x9010, 200}, {0x9000, -90}, {0x9001, -90}, {0x6001, 0}});
    RecipeList in = BuildPass(Effect(kSlideIn), first, 0);
    ASSERT_EQ(in.size(), 1u);
    // Frame 0 is the far end for the entrance, with y at 50 - 200 = -150 and alpha 0. For the exit
    // it is the resting place, at full opacity.
    EXPECT_NEAR(in[0].matrix->Get(1, 2), 50 - 200, 1e-9);
    EXPECT_EQ(in[0].alpha, 0.0);
    RecipeList out = BuildPass(Effect(kSlideOut), first, 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].matrix->Get(1, 2), 50, 1e-9);
    EXPECT_EQ(out[0].alpha, 1.0);
    // The last letter has not begun: an entrance does not draw it yet.
    Context_t last = first;
    last.letterIndex = 3;
    EXPECT_TRUE(BuildPass(Effect(kSlideIn), last, 0).empty());
    // An exit has to draw the waiting letter, which is still in its place and visible; leaving it
    // out would make it vanish before its turn.
    EXPECT_EQ(BuildPass(Effect(kSlideOut), last, 0).size(), 1u);
}

} // namespace
