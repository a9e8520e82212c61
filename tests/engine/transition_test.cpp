// Easing curves and the interpolation of items through their move and fade
// units, on real items and units.
#include "EngineTestSupport.h"

#include "engine/Transition.h"

#include <cmath>
#include <limits>

using namespace NImageBuilder;
using zowx::geom::CPointF;

namespace {

const double kPi = 3.14159265358979323846;

// The curves written out again from their definitions.
double ExpectedEase(int code, double t)
{
    const double r = std::sqrt(0.5);
    switch (code) {
    case 0: return (1.0 - std::cos(kPi * t)) / 2.0;
    case 1: return t * t;
    case 2: return 1.0 - std::pow(1.0 - t * t, r);
    case 16: return t * (2.0 - t);
    case 18: return 1.0 - std::pow(1.0 - t, r);
    case 32: return std::pow(t * (2.0 - t), r);
    case 33: return std::pow(t, r);
    case 34: return std::asin(2.0 * t - 1.0) / kPi + 0.5;
    // The straight line. Code 17 ends up here, and the first test also uses it as the expectation
    // for codes out of range.
    default: return t;
    }
}

// Puts a fresh transition on the item at the frame. With fades false it is a CTransitionM, which
// leaves the fade units out of the alpha; both are handed out as CTransition, so tests can treat
// them alike.
std::shared_ptr<CTransition> At(const CZoObjTypes::CZoObjPtr& item, int frame, bool fades = true)
{
    std::shared_ptr<CTransition> t = fades ? std::make_shared<CTransition>() : std::make_shared<CTransitionM>();
    t->Set(item, frame);
    return t;
}

} // namespace

TEST(EaseTest, EveryCodeAndTwoOthersFollowTheirCurves)
{
    const double ts[] = {0.0, 0.1, 0.25, 0.5, 2.0 / 3.0, 1.0};
    // Runs one past each end of the range 0 to 34, so that the fallback for unknown codes is
    // covered too.
    for (int code = -1; code <= 35; ++code) {
        for (double t : ts) {
            const int expectedCode = code < 0 || code > 34 ? 17 : code;
            EXPECT_NEAR(Ease(code, t), ExpectedEase(expectedCode, t), 1e-12) << "code " << code << " t " << t;
        }
    }
    // Fixed numbers, independent of ExpectedEase, so that a mistake made alike in both sets of
    // formulas would still be noticed.
    EXPECT_NEAR(Ease(2, 0.5), 0.184066110, 1e-9);
    EXPECT_NEAR(Ease(32, 0.25), 0.557356602, 1e-9);
    EXPECT_NEAR(Ease(34, 0.1), 0.204832765, 1e-9);
    EXPECT_DOUBLE_EQ(Ease(0, 0.5), 0.5);
}

TEST(EaseTest, UnitParameterCountsTheFirstFrameAsOneStep)
{
    // The parameter is (frame + 1) / length before easing: the first of ten frames is already at
    // 0.1 and the last one reaches 1 exactly.
    EXPECT_DOUBLE_EQ(GetEasedParameter(0, 10, 1, 1), 0.1);
    EXPECT_DOUBLE_EQ(GetEasedParameter(9, 10, 1, 1), 1.0);
    // A length of 0 gives 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(GetEasedParameter(3, 0, 1, 1), 0.0);
    EXPECT_DOUBLE_EQ(GetEasedParameter(4, 10, 0, 0), 0.5);
    // Frame 1 of 4 gives 2 / 4 = 0.5, and the last two arguments select the square, 0.5 * 0.5 =
    // 0.25.
    EXPECT_DOUBLE_EQ(GetEasedParameter(1, 4, 0, 1), 0.25);
}

TEST(TransitionTest, MoveUnitOfTenFramesRunsFromOneStepToTheEndState)
{
    STestDocument doc;
    auto rect = doc.Add<CZoRectItem>(0, 0);
    AddMove(rect, 10, 10, CPointF(100, 0));
    // Within the unit, frame 14 gives (14 - 10 + 1) / 10 = 0.5 and so x 50. From frame 20 on the
    // item stays at the end state, yet the parameter is 0 again: a parameter of 0 does not mean
    // that the item is at its start.
    const struct
    {
        int frame;
        double x;
        double parameter;
    } cases[] = {{0, 0, 0}, {9, 0, 0}, {10, 10, 0.1}, {14, 50, 0.5}, {19, 100, 1}, {20, 100, 0}, {40, 100, 0}};
    for (const auto& c : cases) {
        const auto t = At(rect, c.frame);
        EXPECT_NEAR(t->ComputeTransform().position.x, c.x, 1e-9) << "frame " << c.frame;
        EXPECT_NEAR(t->GetMoveParameter(), c.parameter, 1e-12) << "frame " << c.frame;
        EXPECT_NEAR(t->GetTransform().Get(0, 2), c.x, 1e-9) << "frame " << c.frame;
    }
}

TEST(TransitionTest, MoveAtTheItemsStartShowsItsOwnStateWhileAFadeAlreadySteps)
{
    STestDocument doc;
    auto rect = doc.Add<CZoRectItem>(0, 0);
    // Units count from the item's own start, so units placed at 0 begin on frame 5 of the page.
    rect->SetInt(NPropId::kStartFrame, 5);
    AddMove(rect, 0, 10, CPointF(100, 0));
    AddFade(rect, 0, 10, 0, false);
    // On the item's first frame the move holds back and shows the item as it stands, whereas the
    // fade has already taken its first step and leaves 1 - 0.1 = 0.9.
    const auto t = At(rect, 5);
    EXPECT_EQ(t->GetMoveParameter(), 0.0);
    EXPECT_EQ(t->ComputeTransform().position.x, 0.0);
    EXPECT_NEAR(t->GetFadeParameter(), 0.1, 1e-12);
    EXPECT_NEAR(t->GetAlpha(), 0.9, 1e-12);
    // The step held back is not made up later: the second frame is at 2 / 10, so x jumps from 0 to
    // 20.
    EXPECT_NEAR(At(rect, 6)->ComputeTransform().position.x, 20.0, 1e-9);
}

TEST(TransitionTest, SizeShearAndRotationBlendAndTheFlipTurnsOver)
{
    STestDocument doc;
    auto rect = doc.Add<CZoRectItem>(0, 0, 100, 60);
    auto unit = AddMove(rect, 1, 2, CPointF(0, 0));
    unit->SetSize(CPointF(200, 60));
    unit->SetFlipped(true);
    unit->SetRotation(1.0);
    const auto mid = At(rect, 1);
    // A unit of two frames has its first at 1 / 2, which is the only frame strictly between the
    // two states.
    EXPECT_DOUBLE_EQ(mid->GetMoveParameter(), 0.5);
    EXPECT_POINT_NEAR(mid->InterpolateSize(), 150, 60, 1e-9);
    // A flip passes through zero height: with equal heights of 60 the factor runs from 1 to -1 and
    // is 0 halfway.
    EXPECT_POINT_NEAR(mid->InterpolateFlip(), 1, 0, 1e-12);
    EXPECT_NEAR(mid->ComputeTransform().rotation, 0.5, 1e-6);
    EXPECT_POINT_NEAR(At(rect, 0)->InterpolateFlip(), 1, 1, 0);
    EXPECT_POINT_NEAR(At(rect, 2)->InterpolateFlip(), 1, -1, 0);
    // Unequal heights pass zero at their weighted middle.
    unit->SetSize(CPointF(100, 20));
    // The signed height runs from 60 to -20, so at 0.5 it is 30 - 10 = 20, divided by the blended
    // height 30 + 10 = 40, which gives 0.5. Zero is reached only at 0.75.
    EXPECT_POINT_NEAR(At(rect, 1)->InterpolateFlip(), 1, (0.5 * 60 - 0.5 * 20) / 40.0, 1e-12);
}

TEST(TransitionTest, EmptyTransitionFallsBackToDefaults)
{
    // Set is deliberately not called: without an item each getter must return a neutral value, so
    // that the result can still be used for drawing.
    CTransition t;
    EXPECT_POINT_NEAR(t.InterpolateSize(), 1, 1, 0);
    EXPECT_POINT_NEAR(t.InterpolateFlip(), 1, 1, 0);
    // True without an item, although a new straight item reports false.
    EXPECT_TRUE(t.IsLineMode());
    EXPECT_EQ(t.GetAlpha(), 1.0);
    EXPECT_EQ(t.ComputeTransform().scale.x, 1.0);
    EXPECT_TRUE(t.InterpolateBlur() == SBlur());
}

TEST(TransitionTest, WaveAndOrbitPathsBendTheMove)
{
    STestDocument doc;
    auto rect = doc.Add<CZoRectItem>(0, 0);
    // With four frames from frame 1 on, frame 1 is at 0.25 and frame 2 at 0.5.
    auto unit = AddMove(rect, 1, 4, CPointF(100, 0));
    unit->SetInt(NPropId::kCurveSize, 2);
    unit->SetInt(NPropId::kCurveCount, 1);

    unit->SetInt(NPropId::kMoveKind, CZoMoveUnit::kMoveWavy);
    // For a move of length 100 the expected offset is 100 / (2 * pi) = 15.9155 upwards; the big
    // curve below rises twice as far at its middle, 100 / pi = 31.831.
    EXPECT_POINT_NEAR(At(rect, 1)->ComputeTransform().position, 25, -15.9155, 1e-4);
    unit->SetInt(NPropId::kMoveKind, CZoMoveUnit::kMoveBigCurve);
    EXPECT_POINT_NEAR(At(rect, 2)->ComputeTransform().position, 50, -31.831, 1e-3);

    unit->SetInt(NPropId::kMoveKind, CZoMoveUnit::kMovePassInFront);
    const auto nearSide = At(rect, 2)->ComputeTransform();
    // Halfway along the path the item is at its nearest and twice its size, while its position is
    // just the middle of the chord. Passing behind gives 2/3 at the same frame.
    EXPECT_POINT_NEAR(nearSide.scale, 2, 2, 1e-12);
    EXPECT_POINT_NEAR(nearSide.position, 50, 0, 1e-9);
    unit->SetInt(NPropId::kMoveKind, CZoMoveUnit::kMovePassAroundBack);
    EXPECT_POINT_NEAR(At(rect, 2)->ComputeTransform().scale, 2.0 / 3.0, 2.0 / 3.0, 1e-12);
    // The orbit eases along the chord: a quarter of the way by parameter is
    // (1 - cos(pi / 4)) / 2 of the way on the page.
    EXPECT_NEAR(At(rect, 1)->ComputeTransform().position.x, 100 * (1 - std::cos(kPi / 4)) / 2, 1e-9);
}

TEST(TransitionTest, CurveSizesBeyondThePanesChoicesStayFinite)
{
    STestDocument doc;
    auto rect = doc.Add<CZoRectItem>(0, 0);
    auto unit = AddMove(rect, 1, 4, CPointF(100, 0));
    const int kinds[] = {CZoMoveUnit::kMoveWavy, CZoMoveUnit::kMoveBigCurve, CZoMoveUnit::kMovePassInFront,
                         CZoMoveUnit::kMovePassAroundBack};
    for (int kind : kinds) {
        unit->SetInt(NPropId::kMoveKind, kind);
        unit->SetInt(NPropId::kCurveSize, 4);
        // The reference for the sizes above 4, which must bend the path exactly as much as 4 does.
        // For -3 only a finite result and a positive scale are required.
        const auto atFour = At(rect, 2)->ComputeTransform();
        for (int size : {5, 100, -3}) {
            unit->SetInt(NPropId::kCurveSize, size);
            const auto r = At(rect, 2)->ComputeTransform();
            EXPECT_TRUE(std::isfinite(r.position.y) && std::isfinite(r.scale.x)) << kind << " " << size;
            EXPECT_GT(r.scale.x, 0.0) << kind << " " << size;
            if (size > 4) {
                EXPECT_EQ(r.position.y, atFour.position.y) << kind << " " << size;
            }
        }
    }
    EXPECT_EQ(unit->GetInt(NPropId::kCurveSize), -3); // the stored value stays
}

TEST(TransitionTest, FadeChainsRunBetweenTheLevelsTheUnitsLeave)
{
    struct SStep
    {
        int frame;
        double alpha;
    };
    struct SCase
    {
        const char* name;
        std::vector<std::pair<double, bool>> units; // level, fade in; each 10 frames from frame 0
        std::vector<SStep> steps;
    };
    // Levels are out of 255, so 51 is 0.2. In the last case the second unit fades in to the level
    // that the first one left, not to 1: frame 14 gives 0.5 * 0.2 = 0.1. Once that fade in is over
    // the item is fully visible again.
    const SCase cases[] = {
        {"fade in from 0", {{0, true}}, {{0, 0.1}, {4, 0.5}, {9, 1.0}, {30, 1.0}}},
        {"fade out to 0", {{0, false}}, {{0, 0.9}, {4, 0.5}, {9, 0.0}, {30, 0.0}}},
        {"out to 0.2, then in from 0", {{51, false}, {0, true}}, {{9, 0.2}, {10, 0.02}, {14, 0.1}, {19, 0.2}, {25, 1.0}}},
    };
    for (const SCase& c : cases) {
        STestDocument doc;
        auto rect = doc.Add<CZoRectItem>(0, 0);
        int start = 0;
        // The units are laid end to end, each starting on the frame after the one before it.
        for (const auto& u : c.units) {
            AddFade(rect, start, 10, u.first, u.second);
            start += 10;
        }
        for (const SStep& s : c.steps) {
            const auto t = At(rect, s.frame);
            EXPECT_NEAR(t->GetAlpha(), s.alpha, 1e-12) << c.name << " at " << s.frame;
            // The same frame through a transition without fades must not see these units at all.
            EXPECT_EQ(At(rect, s.frame, false)->GetAlpha(), 1.0) << c.name << " without fades";
        }
    }
}

TEST(TransitionTest, AlphaStaysWithinZeroAndOne)
{
    STestDocument doc;
    auto rect = doc.Add<CZoRectItem>(0, 0);
    rect->SetDouble(NPropId::kAlpha, 255);
    // The move lowers the item's own alpha while both fades run across it, so the factors overlap
    // on several frames, which is where a product or sum could leave the range.
    auto unit = AddMove(rect, 2, 8, CPointF(5, 5));
    unit->SetDouble(NPropId::kAlpha, 0);
    AddFade(rect, 0, 6, 0, true);
    AddFade(rect, 6, 6, 255, false);
    for (int f = 0; f < 20; ++f) {
        const double a = At(rect, f)->GetAlpha();
        EXPECT_GE(a, 0.0) << f;
        EXPECT_LE(a, 1.0) << f;
    }
    // Frame 5 is the fourth of the move's eight frames, so the alpha has gone half of the way from
    // 1 to 0.
    EXPECT_NEAR(At(rect, 5)->GetStateAlpha(), 1.0 - 4.0 / 8.0, 1e-12);
}

// The mode is a yes or no and cannot be blended: it is the item's own before the move, and the
// unit's during the move and after it.
TEST(TransitionTest, LineModeFollowsTheStateTheTransformTakes)
{
    STestDocument doc;
    auto line = doc.Add<CZoStraightItem>(0, 0);
    auto unit = AddMove(line, 1, 4, CPointF(10, 10));
    unit->SetLineMode(true);
    EXPECT_FALSE(At(line, 0)->IsLineMode());
    EXPECT_TRUE(At(line, 2)->IsLineMode());
    EXPECT_TRUE(At(line, 30)->IsLineMode());
}

// An item that moves and turns without resizing keeps its size, scale and
// shear to the last bit on every frame of the move: a sum of equal ends that
// missed by a unit in the last place gave its shape new points and a new
// model on every frame.
TEST(TransitionTest, WhatAMoveLeavesAloneStaysBitForBit)
{
    STestDocument doc;
    auto rect = doc.Add<CZoRectItem>(17, 23, 40, 30);
    // The unit covers frames 1 to 58, so the loop below also checks frame 59, where the end state
    // holds. The y of 23 equals the item's own and must stay as exact as the size.
    auto unit = AddMove(rect, 1, 58, CPointF(300, 23));
    unit->SetRotation(1.0);
    // Taken on the frame before the move, when the item still shows its own state.
    const zowx::geom::SPSR start = At(rect, 0)->ComputeTransform();
    for (int frame = 1; frame < 60; ++frame) {
        for (const bool fades : {true, false}) {
            const auto t = At(rect, frame, fades);
            const CPointF size = t->InterpolateSize();
            EXPECT_EQ(size.x, 40.0) << "frame " << frame;
            EXPECT_EQ(size.y, 30.0) << "frame " << frame;
            const zowx::geom::SPSR r = t->ComputeTransform();
            EXPECT_EQ(r.scale.x, start.scale.x) << "frame " << frame;
            EXPECT_EQ(r.scale.y, start.scale.y) << "frame " << frame;
            EXPECT_EQ(r.shear, start.shear) << "frame " << frame;
            EXPECT_EQ(r.position.y, start.position.y) << "frame " << frame;
        }
    }
    // What the move changes still runs between its ends.
    EXPECT_NEAR(At(rect, 30)->ComputeTransform().rotation, 0.5, 0.05);
}
