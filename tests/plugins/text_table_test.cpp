// The table of the text effects, their wizard, and the ready-made effects.
#include "EffectContexts.h"
#include "plugins/textfx/LetterEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using effect_test::AtProgress;
using effect_test::BuildPass;
using effect_test::Context_t;
using effect_test::MakeContext;
using effect_test::RecipeList;
using effect_test::SetValues;
typedef std::vector<int> Ids;

// The id lists of the two bound effects differ only in the last entry, 0x9035 against 0x9036.
// These names are lists of ids here, while text_effects_test.cpp uses the same names for table
// indexes; the unnamed namespaces keep them apart.
const Ids kBoundIn = {0x7000, 0x7001, 0x2120, 0x6001, 0x9000, 0x9001, 0x9010, 0x9016, 0x9021, 0x9030, 0x9040, 0x9033, 0x9034, 0x9035};
const Ids kBoundOut = {0x7000, 0x7001, 0x2120, 0x6001, 0x9000, 0x9001, 0x9010, 0x9016, 0x9021, 0x9030, 0x9040, 0x9033, 0x9034, 0x9036};
const Ids kSlide = {0x7000, 0x7001, 0x2120, 0x6001, 0x9000, 0x9001, 0x9010, 0x9016, 0x9020, 0x9021, 0x9030, 0x9040};
// This list and the five after it belong to the ready-made effects, and each begins with 0x9090.
// Several rows share one list, so an edit here changes the expectation for all of them.
const Ids kLevels = {0x9090, 0x9095};
const Ids kSimple = {0x9090, 0x9094};
const Ids kPop = {0x9090, 0x9093, 0x9095};
const Ids kTrain = {0x9090, 0x9096, 0x9095};
const Ids kScrew = {0x9090, 0x9093};
const Ids kZoom = {0x9090, 0x9095, 0x9098};

// The values are held by pointer, so rows with the same parameters can share a list. The lists
// live at namespace scope and outlast the table.
struct SRow
{
    const wchar_t* name;
    int id;
    int kind;
    const Ids* values;
};

// A row's position is its table index, and the tests below use these positions as bare numbers: 0
// to 3 are the slide and bound effects, 4 to 27 the ready-made ones. The last two rows carry the
// same name and differ only in their id, so a name alone does not identify an effect.
const SRow kRows[] = {
    {L"Slide-in", 0x43E9D8A0, 1, &kSlide},
    {L"Slide-out", 0x441E5704, 2, &kSlide},
    {L"Bound-in", 0x4489231D, 1, &kBoundIn},
    {L"Bound-out", 0x44892326, 2, &kBoundOut},
    {L"Drop down", 0x465E7B30, 1, &kLevels},
    {L"Rise up", 0x465E7B31, 1, &kLevels},
    {L"Fade out upward", 0x465E7B32, 2, &kLevels},
    {L"Fade out downward", 0x465E7B33, 2, &kLevels},
    {L"Fall in and bounce", 0x46569396, 1, &kLevels},
    {L"Drop", 0x465E7B40, 1, &kLevels},
    {L"Launch up random", 0x465693A6, 2, &kLevels},
    {L"Fade up and down", 0x465E7B41, 2, &kLevels},
    {L"Fade in by character", 0x46569390, 1, &kSimple},
    {L"Drop in", 0x46569391, 1, &kPop},
    {L"Scatter in", 0x46569392, 1, &kLevels},
    {L"Slide-in by character", 0x46569393, 1, &kTrain},
    {L"Twist in", 0x46569394, 1, &kScrew},
    {L"Zoom in by character", 0x46569397, 1, &kZoom},
    {L"Train-fade in", 0x46569398, 1, &kLevels},
    {L"Line up top and bottom", 0x46569399, 1, &kLevels},
    {L"Disappear by character", 0x465693A0, 2, &kSimple},
    {L"Launch-fade out", 0x465693A1, 2, &kPop},
    {L"Scatter-fade out", 0x465693A2, 2, &kLevels},
    {L"Slide-out by character", 0x465693A3, 2, &kTrain},
    {L"Twist out", 0x465693A4, 2, &kScrew},
    {L"Zoom out by character", 0x465693A7, 2, &kZoom},
    {L"Train-fade out", 0x465693A8, 2, &kLevels},
    {L"Train-fade out", 0x465693A9, 2, &kLevels},
};

// The index must be below the number of rows, because the table returns null past its end and this
// dereference does not check.
const wxZOEffect& Effect(unsigned index)
{
    return *NTextEffects::GetTableEffect(index);
}

const NTextEffects::CEffectBase& Base(unsigned index)
{
    return dynamic_cast<const NTextEffects::CEffectBase&>(Effect(index));
}

TEST(TextEffectRows, EveryEntryMatchesItsRow)
{
    const unsigned count = sizeof kRows / sizeof kRows[0];
    for (unsigned index = 0; index < count; ++index) {
        SCOPED_TRACE(index);
        const SRow& row = kRows[index];
        effect_test::ExpectRow(NTextEffects::GetTableEffect(index), row.name, row.id, row.kind, *row.values);
    }
    // The first index past the rows must give null, which also catches a table entry that has no
    // row.
    EXPECT_EQ(NTextEffects::GetTableEffect(count), nullptr);
}

// ---------------------------------------------------------------------------
// Wizard

size_t QuestionCount(unsigned index, bool withOrder, bool& reachesOrder)
{
    wxZOEffectTypes::ParamDescMap questions;
    Effect(index).DescribeParameters(questions, withOrder);
    // Cleared first, so that a value left from the caller's previous call cannot count as a find.
    // The loop then looks for any choice that leads on to question 264, the order question.
    reachesOrder = false;
    for (const auto& question : questions) {
        for (const auto& choice : question.second.choices)
            reachesOrder = reachesOrder || choice.next == 264;
    }
    return questions.size();
}

// Allowing the order question must add exactly one question and also link it: a slide goes from 7
// to 8, a bound effect from 5 to 6. A question that no choice leads to would raise the count but
// could not be reached.
TEST(TextWizard, QuestionChainsWithAndWithoutOrder)
{
    struct
    {
        unsigned index;
        size_t plain;
    } cases[] = {{0, 7}, {1, 7}, {2, 5}, {3, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Starts as true so that the first EXPECT_FALSE holds only if the helper really wrote its
        // result.
        bool reaches = true;
        EXPECT_EQ(QuestionCount(c.index, false, reaches), c.plain);
        EXPECT_FALSE(reaches);
        EXPECT_EQ(QuestionCount(c.index, true, reaches), c.plain + 1);
        EXPECT_TRUE(reaches);
    }
    bool reaches = false;
    // A ready-made effect has no questions, even when the order question is allowed.
    EXPECT_EQ(QuestionCount(12, true, reaches), 0u);

    wxZOEffectTypes::ParamDescMap questions;
    Effect(1).DescribeParameters(questions, false);
    EXPECT_EQ(questions[257].name, "Direction");
    EXPECT_EQ(questions[257].choices[2].text, "to Left");
    EXPECT_EQ(questions[257].choices[2].value, 12);
    EXPECT_EQ(questions[257].choices[4].next, 259);
    // The same question numbers are used again by the next effect with other texts, so the map is
    // emptied before it is filled for effect 2.
    questions.clear();
    Effect(2).DescribeParameters(questions, false);
    EXPECT_EQ(questions[256].choices[1].text, "Drop");
    EXPECT_EQ(questions[257].choices[0].text, "from Up");
}

// Starts from an empty map, so the result holds just the ids this call has written. That is what
// lets a test check that an id is absent.
wxZOEffectTypes::ValueMap Values(unsigned index, const Ids& choices, int width, int height)
{
    wxZOEffectTypes::ValueMap values;
    EXPECT_TRUE(Effect(index).ValuesFromChoices(choices, wxSize(width, height), values));
    return values;
}

// Checks only the listed ids; further ids in the map go unnoticed. The count is asserted first
// because at() throws for a missing key. A failed ASSERT ends this helper, not the test that
// called it.
void ExpectValues(const wxZOEffectTypes::ValueMap& values, std::initializer_list<std::pair<int, double>> expected)
{
    for (const auto& pair : expected) {
        SCOPED_TRACE(testing::Message() << std::hex << pair.first);
        ASSERT_EQ(values.count(pair.first), 1u);
        EXPECT_NEAR(values.at(pair.first), pair.second, 1e-9);
    }
}

TEST(TextWizard, BoundValuesFromChoices)
{
    // With no choices the defaults are still written. The distance is a third of the page height,
    // kept as a fraction: 400 / 3 = 133.33. Choosing style 1 gives the whole number 133 instead.
    ExpectValues(Values(2, {}, 550, 400), {{0x9000, -90}, {0x9001, -90}, {0x9010, 400.0 / 3}, {0x9034, 10},
                                           {0x9021, 0}, {0x9030, 10}, {0x9033, 20}, {0x9016, 100}, {0x6001, 0}});
    ExpectValues(Values(2, {1}, 550, 400), {{0x9010, 133}, {0x9016, 150}, {0x9033, 50}, {0x9034, 20}});
    // The first style in table order wins.
    ExpectValues(Values(2, {2, 1}, 550, 400), {{0x9010, 133}});
    // The direction is horizontal here, and the distance follows the width: 550 / 4 = 137.5,
    // stored as 137.
    ExpectValues(Values(3, {3}, 550, 400), {{0x9000, 180}, {0x9010, 137}, {0x7000, 2}, {0x9016, 5}});
    // The same choice writes 0x7000 for the exit but leaves it out for the entrance, so a style is
    // not the same set of values for both.
    EXPECT_EQ(Values(2, {3}, 550, 400).count(0x7000), 0u);
    ExpectValues(Values(3, {5}, 640, 480), {{0x9010, 200}, {0x9036, 2}, {0x2120, 360}, {0x9021, 2}});
    ExpectValues(Values(2, {0, 13, 20, 21, 33}, 640, 480),
                 {{0x9010, 0}, {0x9034, 0}, {0x9016, 1000}, {0x9033, 0}, {0x9030, 0}, {0x9021, 0}});
    // For a horizontal direction the longest distance is the page width, 640.
    ExpectValues(Values(2, {0, 11, 27, 24, 31}, 640, 480),
                 {{0x9000, 0}, {0x9010, 640}, {0x9033, 50}, {0x9021, 1}});
}

TEST(TextWizard, SlideValuesFromChoices)
{
    // The two angles are the ends of a range around the chosen direction: 225 and 135 lie 45
    // degrees either side of 180. In the next case -105 and -75 lie 15 degrees either side of -90.
    ExpectValues(Values(0, {0, 12, 16}, 550, 400), {{0x9000, 225}, {0x9001, 135}, {0x7001, 0}});
    ExpectValues(Values(0, {0, 9, 15}, 550, 400), {{0x9000, -105}, {0x9001, -75}});
    ExpectValues(Values(0, {5}, 640, 480), {{0x2120, 360}, {0x7000, 1}, {0x7001, 2}, {0x9000, -1138}, {0x9001, 1138},
                                            {0x9010, 320}, {0x9016, 500}, {0x9020, 0}, {0x9021, 2}, {0x9030, 5}});
    ExpectValues(Values(1, {7}, 640, 480), {{0x7001, 0}, {0x7000, 1}, {0x9016, 117}});
    // Later choices refine the style given by the first one. The distance of 48 is a tenth of the
    // page height of 480.
    ExpectValues(Values(0, {0, 10, 14, 29, 26, 18, 32}, 640, 480),
                 {{0x9000, 90}, {0x9010, 48}, {0x9020, 0}, {0x9016, 25}, {0x9021, 2}, {0x9030, 50}});
    // Ids not written stay as they were.
    wxZOEffectTypes::ValueMap values = {{0x9040, 7}};
    // Called directly, not through Values, because the map must already hold an entry. The call
    // adds to the map it is given and does not clear it.
    Effect(0).ValuesFromChoices({6}, wxSize(640, 480), values);
    EXPECT_EQ(values[0x9040], 7);
    EXPECT_EQ(values[0x9010], 160);
}

TEST(TextWizard, ReadyMadeEffectsWriteFixedLevels)
{
    // These choices belong to no question of the effect. The call still succeeds and writes the
    // effect's own levels. Its exit twin at index 20 gets the same 0x9090 but 4 instead of 1 for
    // 0x9094.
    ExpectValues(Values(12, {4, 5}, 640, 480), {{0x9090, 3}, {0x9094, 1}});
    ExpectValues(Values(20, {}, 640, 480), {{0x9090, 3}, {0x9094, 4}});
    ExpectValues(Values(25, {}, 640, 480), {{0x9090, 1}, {0x9095, 2}, {0x9098, 1}});
    ExpectValues(Values(14, {}, 640, 480), {{0x9090, 1}, {0x9095, 3}});
}

// ---------------------------------------------------------------------------
// Ready-made effects

TEST(TextReadyMade, LevelTablesAndTheirFallbacks)
{
    Context_t context = AtProgress(0.5);
    SetValues(context.unitValues, {{0x9094, 9}});
    // The stored 9 is no ordinary level, yet the result is a usable factor, 0.7225 = 0.85 x 0.85.
    // Where nothing is stored, each effect has its own default, such as 10 for effect 16.
    EXPECT_DOUBLE_EQ(Base(12).GetEnlargeFactor(context), 0.7225);
    EXPECT_DOUBLE_EQ(Base(16).GetEnlargeFactor(AtProgress(0.5)), 10);
    Context_t fall = AtProgress(0.5);
    SetValues(fall.unitValues, {{0x9095, 3}});
    EXPECT_DOUBLE_EQ(Base(8).GetTravelDistance(fall), 480);
    EXPECT_DOUBLE_EQ(Base(13).GetTravelDistance(AtProgress(0.5)), 160);
    // The default interval belongs to the effect as well: letters start at a spacing of 0.2 in one
    // and 0.1 in the other.
    EXPECT_DOUBLE_EQ(Base(12).GetInterval(AtProgress(0.5)), 0.2);
    EXPECT_DOUBLE_EQ(Base(4).GetInterval(AtProgress(0.5)), 0.1);
    // A saturated level tilts in doubles, without overflow.
    Context_t train = AtProgress(0.5);
    SetValues(train.unitValues, {{0x9096, -1e12}});
    // The tilt is (level - 2) x 30 degrees, so level 2 stands upright. Here the level is limited
    // to INT_MIN, and subtracting 2 from that as an int would overflow. The result is near -1.1e9,
    // which is why the tolerance is as wide as 1e-3.
    EXPECT_NEAR(Base(15).GetLetterAngle(train), (static_cast<double>(INT_MIN) - 2) * M_PI / 6, 1e-3);
}

TEST(TextReadyMade, SeedOrderAndUnitLength)
{
    Context_t context = MakeContext(0, 40, 0, 6);
    SetValues(context.itemValues, {{0x2112, 320}, {0x2113, 240}, {0x3000, 10}, {0x3001, 40}});
    // The seed is a weighted sum: 240 x 811 + 320 x 661 + 10 x 947 + 40 x 1153 + 2221 + 40 x 2371
    // = 558811. Position, start and length all enter it, so a change to a weight reorders the
    // letters of existing items.
    EXPECT_EQ(Base(8).GetRandomSeed(context), 558811);
    Ids order;
    for (int i = 0; i < 6; ++i) {
        context.letterIndex = i;
        order.push_back(Base(8).GetLetterSlot(context));
    }
    // Read by letter: the first letter moves last, in slot 5, and the second moves first, in slot
    // 0. Each slot from 0 to 5 appears once, so no two letters share a turn.
    EXPECT_EQ(order, (Ids{5, 0, 1, 2, 3, 4}));
    Context_t longer = context;
    longer.unitLength = 41;
    EXPECT_NE(Base(8).GetRandomSeed(longer), Base(8).GetRandomSeed(context));
    // A start frame far beyond the int range of the sum keeps a defined seed.
    SetValues(context.itemValues, {{0x3000, 3e6}});
    const int seed = Base(8).GetRandomSeed(context);
    EXPECT_EQ(static_cast<std::uint32_t>(seed), NEffectKit::SeedFromSum(240.0 * 811 + 320.0 * 661 + 3e6 * 947 +
                                                                         40.0 * 1153 + 2221 + 40.0 * 2371));
}

// Rotation and angle may exceed a full turn: -399 degrees looks like -39, and -1352 points the
// same way as 88. Only the letter index changes in the second context. Equal results show that the
// numbers come from the matrix position, so a letter keeps its path if its index changes.
TEST(TextReadyMade, ScatterSpinAndAngleComeFromTheLetterPlace)
{
    Context_t context = AtProgress(0.5, 0, 3);
    context.itemMatrix = zowx::geom::C2DMatrix(20, 0, 100, 0, 30, 50);
    EXPECT_NEAR(Base(14).GetRotation(context) * 180 / M_PI, -399, 1e-9);
    EXPECT_NEAR(Base(14).GetLetterAngle(context) * 180 / M_PI, -1352, 1e-9);
    Context_t other = context;
    other.letterIndex = 2;
    EXPECT_EQ(Base(14).GetRotation(other), Base(14).GetRotation(context));
    EXPECT_EQ(Base(14).GetLetterAngle(other), Base(14).GetLetterAngle(context));
}

TEST(TextReadyMade, LineUpAlternatesAboveAndBelow)
{
    // Sine and cosine are compared instead of the angle, so any angle that differs by full turns
    // passes. A cosine of 0 means the letters come in straight, with no sideways part.
    for (int i = 0; i < 3; ++i) {
        Context_t context = AtProgress(0.5, i, 3);
        // Letters alternate between coming from above and from below.
        EXPECT_NEAR(std::sin(Base(19).GetLetterAngle(context)), i % 2 == 0 ? -1 : 1, 1e-12);
        EXPECT_NEAR(std::cos(Base(19).GetLetterAngle(context)), 0, 1e-12);
    }
}

// Entrance and exit read 0x9098 in opposite ways. The entrance reverses its order for 1, the exit
// for 0, and both use order 0 when nothing is stored. The exit's default direction is 180 degrees.
TEST(TextReadyMade, ZoomOrderFollowsTheDirection)
{
    Context_t context = AtProgress(0.5, 0, 4);
    EXPECT_EQ(Base(17).GetOrderMode(context), 0);
    EXPECT_EQ(Base(25).GetOrderMode(context), 0);
    EXPECT_DOUBLE_EQ(Base(25).GetLetterAngle(context), M_PI);
    SetValues(context.unitValues, {{0x9098, 1}});
    EXPECT_EQ(Base(17).GetOrderMode(context), 1);
    SetValues(context.unitValues, {{0x9098, 0}});
    EXPECT_EQ(Base(25).GetOrderMode(context), 1);
}

TEST(TextReadyMade, EveryFrameOfEveryEffect)
{
    for (unsigned index = 4; index < 28; ++index) {
        for (int letters : {1, 5, 0}) {
            SCOPED_TRACE(testing::Message() << "effect " << index << " letters " << letters);
            // A count of 0 stands for the whole item, which needs one run with index -1.
            const int parts = letters == 0 ? 1 : letters;
            int drawn = 0;
            for (int frame = 0; frame < 20; ++frame) {
                for (int part = 0; part < parts; ++part) {
                    Context_t context = MakeContext(frame, 20, letters == 0 ? -1 : part, letters);
                    // Letters are 20 wide and 20 apart, so their boxes touch without overlapping,
                    // as in a line of text.
                    context.itemMatrix = zowx::geom::C2DMatrix(20, 0, 100 + 20 * part, 0, 30, 50);
                    SetValues(context.itemValues, {{0x2112, 320}, {0x2113, 240}, {0x3000, 4}, {0x3001, 20}});
                    EXPECT_TRUE(BuildPass(Effect(index), context, -1).empty());
                    EXPECT_TRUE(BuildPass(Effect(index), context, 1).empty());
                    const RecipeList recipes = BuildPass(Effect(index), context, 0);
                    ASSERT_LE(recipes.size(), 1u);
                    for (const auto& recipe : recipes) {
                        ASSERT_TRUE(recipe.matrix);
                        EXPECT_TRUE(effect_test::IsFinite(*recipe.matrix));
                        EXPECT_TRUE(std::isfinite(recipe.alpha));
                        ++drawn;
                    }
                }
            }
            // An empty list passes the checks above, so an effect that drew nothing at all would
            // go unnoticed without this count. It is taken afresh for each effect and letter
            // count.
            EXPECT_GT(drawn, 0);
        }
    }
}

TEST(TextReadyMade, EntranceEndsAtRestAndExitStartsThere)
{
    // Drop down: In, letter 0 of 1, at the last frame almost in place; its
    // exit twin at frame 0 exactly in place.
    Context_t context = MakeContext(0, 20, 0, 1);
    context.itemMatrix = zowx::geom::C2DMatrix(20, 0, 100, 0, 30, 50);
    // Both effects are built from the same context at frame 0. The exit has not moved yet, with y
    // at 50 and alpha 1, while the entrance is still fully transparent.
    const RecipeList out = BuildPass(Effect(6), context, 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].matrix->Get(1, 2), 50, 1e-9);
    EXPECT_NEAR(out[0].alpha, 1, 1e-12);
    const RecipeList in = BuildPass(Effect(4), context, 0);
    ASSERT_EQ(in.size(), 1u);
    EXPECT_NEAR(in[0].alpha, 0, 1e-12);
}

} // namespace
