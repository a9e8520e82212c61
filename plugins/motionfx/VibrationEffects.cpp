/*
 * Computes the record of each continuous effect for one moment of the unit. CVibEffectBase passes
 * the plain progress to BuildAt as t; most effects turn it into a sine or cosine wave, scale that
 * by a level or angle from the unit values, and append one matrix or blur record. The shiver
 * ignores t and draws random numbers from a seed that contains the progress. FillValuesFromChoices
 * writes the starting values that BuildAt later reads by the same ids, so the two must agree on
 * their coding. No effect keeps state between frames.
 */
#include "plugins/motionfx/VibrationEffects.h"

#include "plugins/effectcommon/EffectPropIds.h"

#include <algorithm>
#include <cmath>

namespace NMotionEffects {

namespace {

namespace P = NEffectProp;

// Values of kMotionDirection that limit an effect to one axis. Any other value, such as the
// default 2, works on both.
enum : int
{
    kScaleX = 0,
    kScaleY = 1
};

// sin(2 pi N t) with N cycles in the unit.
double CycleWave(const Context_t& context, double t)
{
    // With a whole N the wave is 0 at t = 0 and t = 1, so the item starts and ends at rest; N =
    // 1.5 also ends at 0, but N = 1.25 ends at the peak.
    return std::sin(2.0 * kPi * UnitDouble(context, P::kActionCount, 1.0) * t);
}

// 1/(w A + 1) with A = 1/F - 1: the pulse scale of a level.
double PulseScale(const Context_t& context, double t, double logK)
{
    // The wave's peak gives exactly F. With level 2 and ln 5, F = 1.98 and A = -0.50, so the scale
    // runs from 1.98 at w = 1 to 0.67 at w = -1. F is above 1 for the logarithms used here, which
    // keeps A between -1 and 0 and the divisor positive.
    const double a = 1.0 / LevelFactor(UnitInt(context, P::kLevel, 2), logK) - 1.0;
    return 1.0 / (CycleWave(context, t) * a + 1.0);
}

// The matrix of the element with the operations applied about its origin.
template <typename TOperations>
C2DMatrix AboutOrigin(const Context_t& context, TOperations&& operations)
{
    C2DMatrix matrix = Unplaced(context.itemMatrix);
    operations(matrix);
    return PlaceBack(matrix, context.itemMatrix);
}

// Returns true so that a BuildAt can end with this call.
bool AppendMatrix(RecipeList& recipes, const C2DMatrix& matrix)
{
    AppendDraw(recipes, &matrix);
    return true;
}

// A sum of the item's values as the shiver seed takes them, absent ones 0.
double ItemTerm(const Context_t& context, int id, double weight)
{
    return NEffectKit::GetDoubleValue(context.itemValues, id, 0.0) * weight;
}

// U - U: two draws in the order written.
double DrawDifference(boost::random::mt19937& engine)
{
    // C++ does not fix the order in which the operands of a minus are evaluated. Separate
    // statements do, so the same seed gives the same sign everywhere.
    const double first = NEffectKit::DrawUnit(engine);
    const double second = NEffectKit::DrawUnit(engine);
    return first - second;
}

double Squared(double x)
{
    return x * x;
}

// The shiver's size level stays inside the range where its scale stays
// positive and finite.
const int kShiverSizeLimit = 4;

} // namespace

// ---------------------------------------------------------------------------

const wchar_t* CSizeVib::GetName() const { return L"Pop-out"; }
int CSizeVib::GetId() const { return 0x464D5CE5; }

// The list ends with 0 and is static, so the returned pointer stays valid after the call.
const int* CSizeVib::GetValueIds() const
{
    static const int ids[] = {P::kActionCount, P::kLevel, P::kMotionDirection, 0};
    return ids;
}

bool CSizeVib::BuildAt(const Context_t& context, RecipeList& recipes, double t) const
{
    const double s = PulseScale(context, t, LogOf5());
    const int mode = UnitInt(context, P::kMotionDirection, 2);
    return AppendMatrix(recipes, AboutOrigin(context, [&](C2DMatrix& m) {
                            // The axis that is left out gets a factor of 1: mode 0 scales x alone,
                            // mode 1 y alone.
                            m.Scale(mode == kScaleY ? 1.0 : s, mode == kScaleX ? 1.0 : s);
                        }));
}

bool CSizeVib::FillValuesFromChoices(const std::vector<int>& choices, const wxSize&, ValueMap& values) const
{
    // Only the direction is written; BuildAt reads an absent level as 2 and an absent count as 1.
    values[P::kMotionDirection] = FirstChoice(choices, 2);
    return true;
}

// ---------------------------------------------------------------------------

const wchar_t* CAngleVib::GetName() const { return L"Tilt"; }
int CAngleVib::GetId() const { return 0x464D5CE7; }

const int* CAngleVib::GetValueIds() const
{
    static const int ids[] = {P::kActionCount, P::kRotation, 0};
    return ids;
}

bool CAngleVib::BuildAt(const Context_t& context, RecipeList& recipes, double t) const
{
    // The rotation value is the swing to each side in degrees: 45 tilts to pi/4 at t = 0.25 and to
    // -pi/4 at t = 0.75 for one cycle.
    const double angle = CycleWave(context, t) * Radians(UnitDouble(context, P::kRotation, 45.0));
    return AppendMatrix(recipes, AboutOrigin(context, [&](C2DMatrix& m) { m.Rotate(angle); }));
}

bool CAngleVib::FillValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap& values) const
{
    values[P::kRotation] = 45;
    return true;
}

// ---------------------------------------------------------------------------

const wchar_t* CShearVib::GetName() const { return L"Sway"; }
int CShearVib::GetId() const { return 0x464D5CE8; }

const int* CShearVib::GetValueIds() const
{
    static const int ids[] = {P::kActionCount, P::kShear, P::kDirection, 0};
    return ids;
}

bool CShearVib::BuildAt(const Context_t& context, RecipeList& recipes, double t) const
{
    const double h = CycleWave(context, t) * Radians(UnitDouble(context, P::kShear, 15.0));
    // The value is a double, so anything from 1 up to but not including 2 counts as 1. The turn
    // then rotates against the shear by the same angle, in step with the wave.
    const bool turn = std::trunc(UnitDouble(context, P::kDirection, 0.0)) == 1.0;
    return AppendMatrix(recipes, AboutOrigin(context, [&](C2DMatrix& m) {
                            m.Shear(h);
                            if (turn)
                                m.Rotate(-h);
                        }));
}

bool CShearVib::FillValuesFromChoices(const std::vector<int>& choices, const wxSize&, ValueMap& values) const
{
    // Any non-zero choice becomes 1, the one value BuildAt tests for.
    values[P::kDirection] = FirstChoice(choices, 0) != 0 ? 1 : 0;
    values[P::kShear] = 15;
    return true;
}

// ---------------------------------------------------------------------------

const wchar_t* CPosVib::GetName() const { return L"Shake"; }
int CPosVib::GetId() const { return 0x464D5CE6; }

const int* CPosVib::GetValueIds() const
{
    static const int ids[] = {P::kActionCount, P::kDirectionClock, P::kLevel, 0};
    return ids;
}

bool CPosVib::BuildAt(const Context_t& context, RecipeList& recipes, double t) const
{
    static const double kShares[] = {0.01, 0.022, 0.05, 0.112, 0.25};
    const int level = UnitInt(context, P::kLevel, 2);
    // Levels outside the table fall back to the share of level 2. On a 1920 x 1080 page, with a
    // diagonal of about 2203, that share moves the item up to 110 units each way.
    const double share = level >= 0 && level <= 4 ? kShares[level] : 0.05;
    const double w = context.pageSize.width;
    const double h = context.pageSize.height;
    const double d = CycleWave(context, t) * std::sqrt(w * w + h * h) * share;
    // Direction 0 gives -pi/2, a move along y; 3 gives -2 pi, a move along x. Since d changes sign
    // with the wave, opposite directions follow the same line half a cycle apart.
    const double phi = -(UnitDouble(context, P::kDirectionClock, 0.0) + 1.0) * kPi / 2.0;
    // A shift does not depend on the origin, so the whole element matrix is used without taking
    // its translation out.
    C2DMatrix matrix = context.itemMatrix;
    matrix.Translate(d * std::cos(phi), d * std::sin(phi));
    return AppendMatrix(recipes, matrix);
}

bool CPosVib::FillValuesFromChoices(const std::vector<int>& choices, const wxSize&, ValueMap& values) const
{
    // Choice 0 becomes direction 3, the horizontal shake; any other becomes 0, the vertical one.
    values[P::kDirectionClock] = FirstChoice(choices, 0) == 0 ? 3 : 0;
    values[P::kLevel] = 2;
    values[P::kActionCount] = 1;
    return true;
}

// ---------------------------------------------------------------------------

const wchar_t* CSizeBlur::GetName() const { return L"Blur"; }
int CSizeBlur::GetId() const { return 0x464D5CD5; }

const int* CSizeBlur::GetValueIds() const
{
    static const int ids[] = {P::kActionCount, P::kLevel, P::kMotionDirection, 0};
    return ids;
}

bool CSizeBlur::BuildAt(const Context_t& context, RecipeList& recipes, double t) const
{
    // Subtracting 1 turns the pulse scale into a blur amount that is 0 at rest: level 2 with ln 4
    // peaks at 0.80. In the half cycle where the scale is below 1 this is negative, and AppendBlur
    // raises it to 0, so the item is sharp there.
    const double grow = PulseScale(context, t, LogOf4()) - 1.0;
    // The blur follows the element's scale. The absolute value keeps a mirrored item, with a
    // negative entry, from losing its blur in the growing half.
    const double sx = std::fabs(context.itemMatrix.Get(0, 0));
    const double sy = std::fabs(context.itemMatrix.Get(1, 1));
    const int mode = UnitInt(context, P::kMotionDirection, 2);
    AppendBlur(recipes, mode == kScaleY ? 0.0 : sx * grow, mode == kScaleX ? 0.0 : sy * grow);
    return true;
}

bool CSizeBlur::FillValuesFromChoices(const std::vector<int>& choices, const wxSize&, ValueMap& values) const
{
    // Without a choice this is 0, the x axis alone, while CSizeVib falls back to both axes.
    values[P::kMotionDirection] = FirstChoice(choices, 0);
    return true;
}

// ---------------------------------------------------------------------------

const wchar_t* CRotation::GetName() const { return L"Rotate"; }
int CRotation::GetId() const { return 0x46623CD1; }

const int* CRotation::GetValueIds() const
{
    static const int ids[] = {P::kRotationCount, P::kRotationDirection, 0};
    return ids;
}

bool CRotation::BuildAt(const Context_t& context, RecipeList& recipes, double t) const
{
    // Looked up directly because an absent direction must differ from a stored 0: only a stored 0
    // turns by a positive angle, and everything else turns the other way.
    const auto direction = context.unitValues.find(P::kRotationDirection);
    const double sign = direction != context.unitValues.end() && direction->second == 0.0 ? 1.0 : -1.0;
    const double angle = sign * UnitDouble(context, P::kRotationCount, 1.0) * t * 2.0 * kPi;
    return AppendMatrix(recipes, AboutOrigin(context, [&](C2DMatrix& m) { m.Rotate(angle); }));
}

bool CRotation::FillValuesFromChoices(const std::vector<int>& choices, const wxSize&, ValueMap& values) const
{
    values[P::kRotationCount] = 1;
    values[P::kRotationDirection] = FirstChoice(choices, 0) != 0 ? 1 : 0;
    return true;
}

// ---------------------------------------------------------------------------

const wchar_t* CSpin::GetName() const { return L"Spin"; }
int CSpin::GetId() const { return 0x46623CD0; }

const int* CSpin::GetValueIds() const
{
    static const int ids[] = {P::kRotationCount, P::kAxisAngle, 0};
    return ids;
}

bool CSpin::BuildAt(const Context_t& context, RecipeList& recipes, double t) const
{
    // The cosine imitates a turn in depth: 1 at the start, 0 when the item is edge-on at t = 0.25,
    // and -1, mirrored, at t = 0.5 for one turn.
    const double c = std::cos(2.0 * kPi * UnitDouble(context, P::kRotationCount, 1.0) * t);
    // The axis value counts steps of 30 degrees, so the default 1 gives pi/6 and 3 gives a quarter
    // turn.
    const double axis = UnitDouble(context, P::kAxisAngle, 1.0) * kPi / 6.0;
    return AppendMatrix(recipes, AboutOrigin(context, [&](C2DMatrix& m) {
                            // Rotating by the axis angle, scaling x and rotating back squeezes the
                            // item along a slanted line. With a quarter turn the squeeze falls on
                            // y instead of x.
                            m.Rotate(axis).Scale(c, 1.0).Rotate(-axis);
                        }));
}

bool CSpin::FillValuesFromChoices(const std::vector<int>& choices, const wxSize&, ValueMap& values) const
{
    values[P::kRotationCount] = 1;
    values[P::kAxisAngle] = FirstChoice(choices, 0) != 0 ? 3 : 0;
    return true;
}

// ---------------------------------------------------------------------------

std::uint32_t ShiverSeed(const Context_t& context)
{
    // The seed depends only on the context, so drawing a frame again repeats its jitter. Different
    // weights keep swapped values apart: a centre of (100, 200) adds 228300 and (200, 100) adds
    // 213300.
    double sum = ItemTerm(context, P::kCenterY, 811);
    sum += ItemTerm(context, P::kCenterX, 661);
    sum += ItemTerm(context, P::kStartFrame, 947);
    sum += ItemTerm(context, P::kFrameCount, 1153);
    sum += ItemTerm(context, P::kEffectId, 1823);
    sum += static_cast<double>(context.letterIndex) * 2221;
    sum += static_cast<double>(context.unitLength) * 2371;
    // The progress makes the jitter change from frame to frame. Its large weight matters because
    // the fraction of the sum is cut off: a step of 0.01 still moves the sum by about 70.
    sum += context.progress * 7001;
    return NEffectKit::SeedFromSum(sum);
}

const wchar_t* CRandom::GetName() const { return L"Shiver"; }
int CRandom::GetId() const { return 0x46623CD2; }

const int* CRandom::GetValueIds() const
{
    static const int ids[] = {P::kSizeChange, P::kKeepAspectRatio, P::kAngleChange,
                              P::kShapeChange, P::kMoveHorizontally, P::kMoveVertically, 0};
    return ids;
}

// The amount is left unnamed because the progress reaches this effect through the seed alone.
bool CRandom::BuildAt(const Context_t& context, RecipeList& recipes, double) const
{
    const int size = std::clamp(UnitInt(context, P::kSizeChange, 1), -kShiverSizeLimit, kShiverSizeLimit);
    const double angle = UnitInt(context, P::kAngleChange, 1);
    const double shape = UnitInt(context, P::kShapeChange, 1);
    const double moveX = UnitInt(context, P::kMoveHorizontally, 1);
    const double moveY = UnitInt(context, P::kMoveVertically, 1);
    const bool keepAspect = NEffectKit::GetBoolValue(context.unitValues, P::kKeepAspectRatio, true);

    // A new engine for each call keeps frames independent, so they can be drawn in any order. The
    // draws below must keep their order, or each seed would give another picture.
    boost::random::mt19937 engine(ShiverSeed(context));
    // Only z squared is used, so size -4 acts like 4. Size 1 gives 0.056 and size 4 gives 0.9;
    // with a draw difference between -1 and 1 the divisor then stays at 0.1 or more.
    const double z = std::sqrt(0.9) * size / 4.0;
    const double sx = 1.0 / (z * z * DrawDifference(engine) + 1.0);
    // Keeping the aspect ratio skips two draws, so switching it also changes the angle, shape and
    // shift that follow for the same seed.
    const double sy = keepAspect ? sx : 1.0 / (z * z * DrawDifference(engine) + 1.0);
    // Squaring the quarter level makes low levels gentle: level 1 gives 1/16 of the full range,
    // level 2 a quarter and level 4 all of it.
    const double r = Squared(angle / 4.0) * DrawDifference(engine) * kPi / 4.0;
    const double k = Squared(shape / 4.0) * DrawDifference(engine) * kPi / 2.0;
    const double dx = Squared(moveX / 4.0) * DrawDifference(engine);
    const double dy = Squared(moveY / 4.0) * DrawDifference(engine);

    C2DMatrix jitter;
    jitter.Scale(sx, sy).Rotate(r).Shear(k).Translate(dx, dy);
    // The jitter is the right-hand factor, so it acts in the item's own coordinates before the
    // element matrix places it. The shifts dx and dy therefore grow with the item, and no
    // translation has to be removed first.
    return AppendMatrix(recipes, context.itemMatrix * jitter);
}

bool CRandom::FillValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap& values) const
{
    // The wizard's choices are not read. The 1 is the lowest non-zero level for the five changes
    // and means true for the aspect ratio, matching the defaults in BuildAt.
    for (int id : {P::kSizeChange, P::kKeepAspectRatio, P::kAngleChange, P::kShapeChange, P::kMoveHorizontally,
                   P::kMoveVertically})
        values[id] = 1;
    return true;
}

} // namespace NMotionEffects
