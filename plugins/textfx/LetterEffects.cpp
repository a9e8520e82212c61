/*
 * Works out how one letter of a text item is drawn at one moment, adding at most one recipe with a
 * matrix and an alpha. GetLetterSlot ranks the letter, GetLetterProgress cuts its time window out
 * of the unit, and GetEffectAmount eases that into an amount: 1 is fully displaced, 0 is in place.
 * Each family's BuildRecipes asks GetDrawnAmount first and then shapes its own motion from the
 * amount. Nothing is stored between calls, and the getters are virtual, so a subclass can replace
 * one number and leave the motion alone.
 */
#include "plugins/textfx/LetterEffects.h"

#include "foundation/geom/LinearMap.h"
#include "plugins/effectcommon/EffectPropIds.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace NTextEffects {

namespace {

using zowx::geom::C2DMatrix;
using zowx::geom::CPointF;
namespace P = NEffectProp;

using NEffectKit::kPi;
const double kMinimumFactor = 0.001;
// A hop so high in number that its height is 0.
const double kEndlessHop = 1e100;

enum : int
{
    kOrderNormal = 0,
    kOrderReverse = 1,
    kOrderRandom = 2
};

// Both named modes begin with a whole hop. Mode 0 has no name here and begins at the top of a
// flight, see GetBouncePhase.
enum : int
{
    kImpactFirst = 1,
    kFlightFromGround = 2
};

// Keeps a factor away from 0, keeping its sign (0 counts as positive).
double AwayFromZero(double value)
{
    if (std::fabs(value) >= kMinimumFactor)
        return value;
    return value < 0.0 ? -kMinimumFactor : kMinimumFactor;
}

// The matrix without its translation.
C2DMatrix WithoutTranslation(const C2DMatrix& matrix)
{
    C2DMatrix linear = matrix;
    linear.Set(0, 2, 0.0);
    linear.Set(1, 2, 0.0);
    return linear;
}

std::shared_ptr<C2DMatrix> SharedMatrix(const C2DMatrix& matrix)
{
    return std::make_shared<C2DMatrix>(matrix);
}

// Half the distance from the letter's centre to its box edge along theta.
double HalfExtentAlong(double theta, double sx, double sy)
{
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    double distance = 0.0;
    // Picks the box edge that the ray along theta meets first. With sx 4 and sy 2, theta 0 gives
    // 0.5 * 4 = 2 and a quarter turn gives 0.5 * 2 = 1.
    if (std::fabs(s * sx) > std::fabs(sy * c))
        distance = s == 0.0 ? 0.0 : std::fabs(sy / s);
    else
        distance = c == 0.0 ? 0.0 : std::fabs(sx / c);
    return 0.5 * distance;
}

} // namespace

// Each letter is asked for in a separate call, so every call rebuilds the whole shuffle. The same
// n and seed give the same permutation, and since it is built by swaps alone no two letters share
// a slot.
int RandomLetterOrder(int n, int i, std::uint32_t seed)
{
    if (i < 0 || n <= 0 || i >= n)
        return 0;
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // The engine is const, so a draw cannot move it on: each step draws from the state the seed
    // gave, and only the range d changes. An advancing engine would give another order for the
    // same seed.
    const boost::random::mt19937 seeded(seed);
    for (int d = 2; d <= n; ++d)
        std::swap(order[static_cast<size_t>(d - 1)], order[static_cast<size_t>(NEffectKit::DrawIndex(seeded, d))]);
    return order[static_cast<size_t>(i)];
}

int CEffectBase::LetterCount(const Context_t& context)
{
    return context.letterIndex < 0 ? 0 : context.letterCount;
}

int CEffectBase::GetOrderMode(const Context_t& context) const
{
    return GetIntValue(context, P::kOrder, kOrderNormal);
}

int CEffectBase::GetRandomSeed(const Context_t& context) const
{
    return GetIntValue(context, P::kRandomPattern, 0);
}

int CEffectBase::GetLetterSlot(const Context_t& context) const
{
    const int n = LetterCount(context);
    const int i = context.letterIndex;
    switch (GetOrderMode(context)) {
    case kOrderReverse:
        return n - i - 1;
    case kOrderRandom:
        return RandomLetterOrder(n, i, static_cast<std::uint32_t>(GetRandomSeed(context)));
    default:
        return i;
    }
}

// The stored percentage becomes the delay between letter starts as a share of one letter's window:
// 0 starts them together, 1 starts each as the one before ends.
double CEffectBase::GetInterval(const Context_t& context) const
{
    return GetDoubleValue(context, P::kInterval, 50.0) / 100.0;
}

// The windows overlap so that the last one ends with the unit. With 5 letters and interval 0.5, e
// is 4 * 0.5 + 1 = 3, each window lasts 1/3, and slot 4 runs from 4/6 to 1. A whole-item pass has
// no letters and takes the unit's progress as it is.
double CEffectBase::GetLetterProgress(const Context_t& context) const
{
    const double t = context.progress;
    const int k = GetLetterSlot(context);
    const int n = LetterCount(context);
    if (k < 0 || n <= 0)
        return t;
    const double interval = GetInterval(context);
    const double e = (n - 1) * interval + 1.0;
    // A negative interval can bring e to 0: 3 letters at -0.5 give 2 * -0.5 + 1.
    const double f = e == 0.0 ? 0.0 : 1.0 / e;
    const double start = std::clamp(interval * f * k, 0.0, 1.0);
    const double end = std::clamp(start + f, 0.0, 1.0);
    return zolib::linearmap(start, end, 0.0, 1.0).Map(t);
}

int CEffectBase::GetStartEasing(const Context_t& context) const
{
    return GetIntValue(context, P::kStartEasing, 1);
}

int CEffectBase::GetEndEasing(const Context_t& context) const
{
    return GetIntValue(context, P::kEndEasing, 1);
}

double CEffectBase::GetEffectAmount(const Context_t& context) const
{
    const std::int64_t code = NEffectKit::EasingCode(GetStartEasing(context), GetEndEasing(context));
    const double p = NEffectKit::EaseChecked(code, GetLetterProgress(context));
    // In runs from displaced to in place, so its amount falls while the progress rises.
    return IsIn() ? 1.0 - p : p;
}

bool CEffectBase::GetBoolValue(const Context_t& context, int id, bool defaultValue) const
{
    return NEffectKit::GetBoolValue(context.unitValues, id, defaultValue);
}

double CEffectBase::GetDoubleValue(const Context_t& context, int id, double defaultValue) const
{
    return NEffectKit::GetDoubleValue(context.unitValues, id, defaultValue);
}

int CEffectBase::GetIntValue(const Context_t& context, int id, int defaultValue) const
{
    return NEffectKit::GetIntValue(context.unitValues, id, defaultValue);
}

double CEffectBase::GetEnlargeFactor(const Context_t& context) const
{
    return GetDoubleValue(context, P::kEnlarge, 100.0) * 0.01;
}

// Interpolates the reciprocal of the scale, from 1 at x = 0 to the enlarge factor at x = 1. For
// factor 2 and x = 0.5 the reciprocal is 0.75 and the scale 1.33, not 1.5.
double CEffectBase::GetScaleAt(const Context_t& context, double x) const
{
    const double b = AwayFromZero(GetEnlargeFactor(context));
    // A negative factor makes this sum cross 0 on the way (factor -1 at x = 0.5), so the sum needs
    // the guard as well as the factor.
    const double c = AwayFromZero((1.0 - x) + x / b);
    return 1.0 / c;
}

double CEffectBase::GetTravelDistance(const Context_t& context) const
{
    return GetDoubleValue(context, P::kTravelDistance, 0.0);
}

double CEffectBase::GetRotation(const Context_t& context) const
{
    return NEffectKit::Radians(GetDoubleValue(context, P::kRotation, 0.0));
}

double CEffectBase::GetEndOpacity(const Context_t& context) const
{
    return GetDoubleValue(context, P::kOpacity, 100.0);
}

double CEffectBase::GetLetterAngle(const Context_t& context) const
{
    const double first = NEffectKit::Radians(GetDoubleValue(context, P::kFirstItemAngle, 0.0));
    const double last = NEffectKit::Radians(GetDoubleValue(context, P::kLastItemAngle, 0.0));
    const int n = LetterCount(context);
    // The direction follows the place in the text, not the timing slot, so a shuffled order keeps
    // the fan of angles. A single letter takes the first angle, which also avoids dividing by 0.
    const double place = n == 1 ? 0.0 : static_cast<double>(context.letterIndex) / (n - 1);
    return zolib::linearmap(0.0, 1.0, first, last).Map(place);
}

bool CEffectBase::GetDrawnAmount(const Context_t& context, double& amount) const
{
    if (context.pass != kEffectPassItem)
        return false;
    amount = GetEffectAmount(context);
    if (amount > 1.0)
        return false;
    // Below 0 the letter has arrived, or has not left yet, so it is held in place. Above 1 it was
    // already dropped by the test before.
    amount = std::max(amount, 0.0);
    return true;
}

double CEffectBase::AlphaAt(const Context_t& context, double amount) const
{
    return 1.0 + (GetEndOpacity(context) / 100.0 - 1.0) * amount;
}

// ---------------------------------------------------------------------------
// Slide family

bool CRadialEffect::IsLinearMotion(const Context_t& context) const
{
    return GetBoolValue(context, P::kLinear, true);
}

bool CRadialEffect::BuildRecipes(const Context_t& context, RecipeList& recipes) const
{
    double a = 0.0;
    if (!GetDrawnAmount(context, a))
        return true;
    zowx::geom::SPSR psr = context.itemMatrix.ToPSR();
    const double theta = GetLetterAngle(context);
    const double distance = GetTravelDistance(context);
    double q = a;
    double w = a;
    // The arc still scales from one end to the other through q, but its offset w is 0 at both ends
    // and largest at a = 0.5.
    if (!IsLinearMotion(context)) {
        w = std::sin(kPi * a);
        q = (1.0 - std::cos(kPi * a)) / 2.0;
    }
    const double s1 = GetScaleAt(context, 1.0);
    const double sq = GetScaleAt(context, q);
    // Dividing by the end scale makes the linear offset exactly the travel distance at a = 1. For
    // factor 2 and a = 0.5 it is 1.33 * 0.5 / 2, a third of the way.
    const double l = s1 == 0.0 ? 0.0 : sq * w / s1;
    psr.position.x += l * distance * std::cos(theta);
    psr.position.y += l * distance * std::sin(theta);
    psr.rotation += GetRotation(context) * a;
    psr.scale.x *= sq;
    psr.scale.y *= sq;
    Recipe_t& recipe = NEffectKit::AppendRecipe(recipes, kRecipeDraw);
    recipe.matrix = SharedMatrix(C2DMatrix::FromPSR(psr));
    recipe.alpha = AlphaAt(context, a);
    return true;
}

// ---------------------------------------------------------------------------
// Bound family

int CBoundEffect::GetPositionMode(const Context_t& context) const
{
    if (IsIn())
        return GetIntValue(context, P::kStartingPosition, 0);
    const std::int64_t ending = GetIntValue(context, P::kEndingPosition, 0);
    // An Out effect is computed as an In effect run backwards, so modes 1 and 2 change places and
    // 0 stays. The 64-bit type keeps the subtraction from overflowing.
    return static_cast<int>((3 - ending) % 3);
}

double CBoundEffect::GetCollisionShare(const Context_t& context) const
{
    return std::clamp(GetDoubleValue(context, P::kSmashingCollision, 10.0) * 0.01, 0.0, 0.999);
}

// The limits keep 1 - ratio and log(ratio) away from 0, as GetBouncePhase divides by both.
double CBoundEffect::GetBoundRatio(const Context_t& context) const
{
    return std::clamp(GetDoubleValue(context, P::kBound, 50.0) * 0.01, 0.001, 0.999);
}

// Hop h lasts e * ratio^h, and e is chosen so that the endless row of hops ends exactly at amount
// 0. With ratio 0.5 and c = 0, e is 0.5 and the hops last 0.5, 0.25 and so on. At amount 0.4, s is
// 0.6, r is 0.4, the hop is 1 (from 0.5 to 0.75) and the phase is 0.4.
void CBoundEffect::GetBouncePhase(const Context_t& context, double& phase, double& hop) const
{
    phase = 0.0;
    hop = 0.0;
    const double a = GetEffectAmount(context);
    const double share = GetCollisionShare(context);
    const double ratio = GetBoundRatio(context);
    const int mode = GetPositionMode(context);
    // Mode 0 skips the rising half of the first flight, so the letter starts at its highest point.
    const double c = (mode == kImpactFirst || mode == kFlightFromGround) ? 0.0 : (1.0 - share) / 2.0;
    const double e = 1.0 / (1.0 / (1.0 - ratio) - c);
    if (!(e > 0.0))
        return;
    const double s = (1.0 - a) + e * c;
    const double r = 1.0 - (s / e) * (1.0 - ratio);
    // The hops are used up. Phase 0 of hop 0 has neither lift nor squash in any mode, so the
    // letter rests in place.
    if (!(r > 0.0))
        return;
    if (r >= 1.0) {
        hop = kEndlessHop;
        return;
    }
    hop = std::floor(std::log(r) / std::log(ratio));
    const double start = (1.0 - std::pow(ratio, hop)) * e / (1.0 - ratio);
    const double end = (1.0 - std::pow(ratio, hop + 1.0)) * e / (1.0 - ratio);
    phase = end == start ? 0.0 : std::clamp((s - start) / (end - start), 0.0, 1.0);
}

bool CBoundEffect::BuildRecipes(const Context_t& context, RecipeList& recipes) const
{
    double a = 0.0;
    if (!GetDrawnAmount(context, a))
        return true;
    double x = 0.0;
    double hop = 0.0;
    GetBouncePhase(context, x, hop);
    const double ratio = GetBoundRatio(context);
    // Hop times shrink by the ratio and heights by its square, as under constant gravity: at ratio
    // 0.5 the next hop takes half the time and reaches a quarter of the height.
    const double fall = std::pow(ratio, 2.0 * hop);
    const double height = GetTravelDistance(context) * fall;
    const double share = GetCollisionShare(context);
    const double theta = GetLetterAngle(context);
    const int mode = GetPositionMode(context);
    const zowx::geom::SPSR psr = context.itemMatrix.ToPSR();
    // The translation is left out so that turning and scaling act about the letter's own origin;
    // the position is added last.
    const C2DMatrix m0 = WithoutTranslation(context.itemMatrix);
    const double rotation = GetRotation(context) * a * a;
    const CPointF direction(std::cos(theta), std::sin(theta));

    bool impact = false;
    double u = 0.0;
    double f = 0.0;
    if (mode == kImpactFirst) {
        impact = x < share;
        if (impact)
            u = kPi * x / share;
        else
            f = (x - share) / (1.0 - share);
    } else {
        // With a share of 0 this is false for every phase up to 1, so the division by share below
        // is not reached.
        impact = x > 1.0 - share;
        if (impact)
            u = kPi * (x - (1.0 - share)) / share;
        else
            f = x / (1.0 - share);
    }

    C2DMatrix matrix = m0;
    if (!impact) {
        const double lift = 4.0 * f * (1.0 - f);
        const double s1 = GetScaleAt(context, 1.0);
        const double sp = GetScaleAt(context, lift * fall);
        const double g = s1 == 0.0 ? 0.0 : lift * height * sp / s1;
        matrix.Rotate(rotation).Scale(sp, sp).Translate(psr.position.x + g * direction.x,
                                                       psr.position.y + g * direction.y);
    } else {
        // This factor makes the letter sink at nearly the speed it lands with: pi * height / (1 -
        // share) against 4 * height / (1 - share) at scale 1.
        const double k = share / (1.0 - share);
        const double z = std::sin(u) * k * height;
        const double half = HalfExtentAlong(theta, psr.scale.x, psr.scale.y);
        // A letter without extent along theta has nothing to squash.
        const double depth = half == 0.0 ? 0.0 : half * (1.0 - std::exp(-z / half));
        const double q = half == 0.0 ? 1.0 : 1.0 - depth / half;
        // Keeps q * across * across at 1, so the letter widens as it flattens: q = 0.64 gives
        // 1.25.
        const double across = q <= 0.0 ? 0.0 : 1.0 / std::sqrt(q);
        // Turning by -theta lays the direction of travel on the x axis, where q applies, and the
        // second turn puts it back.
        matrix.Rotate(rotation).Rotate(-theta).Scale(q, across).Rotate(theta)
            .Translate(psr.position.x - depth * direction.x, psr.position.y - depth * direction.y);
    }
    Recipe_t& recipe = NEffectKit::AppendRecipe(recipes, kRecipeDraw);
    recipe.matrix = SharedMatrix(matrix);
    recipe.alpha = AlphaAt(context, a);
    return true;
}

} // namespace NTextEffects
