/*
 * Defines ready-made slide and bound effects by overriding the getters that the shared motion code
 * reads, so nothing is drawn here. A getter turns a small stored level into a number through
 * LevelValue, returns a constant, or draws an angle from a seed made of the letter's position.
 * Overrides must keep the units of the base getters: interval and enlargement as factors, rotation
 * and direction in radians, end opacity in percent. FillValuesFromChoices ignores its choices and
 * page size and writes fixed starting levels, which may differ from the levels taken when a value
 * is absent.
 */
#include "plugins/textfx/SpecialisedEffects.h"

#include "plugins/effectcommon/EffectPropIds.h"

#include <cmath>

namespace NTextEffects {

namespace {

namespace P = NEffectProp;

using NEffectKit::kPi;
using NEffectKit::Radians;
const double kHalfPi = kPi / 2.0;

// A level read with GetIntValue and looked up in a table; a level outside it
// takes the table's fallback.
struct SLevelTable
{
    int id;
    // The level passed as the default for a missing value. It is looked up like a stored one, so
    // it need not give the same number as fallback.
    int absentLevel;
    std::vector<double> byLevel;
    double fallback;
};

double LevelValue(const CEffectBase& effect, const Context_t& context, const SLevelTable& table)
{
    const int level = effect.GetIntValue(context, table.id, table.absentLevel);
    // The range is tested before the cast to size_t, as a negative level would turn into a huge
    // index.
    if (level < 0 || level >= static_cast<int>(table.byLevel.size()))
        return table.fallback;
    return table.byLevel[static_cast<size_t>(level)];
}

// Level 3 gives 0.6, so a letter starts when the one before has done 60 percent of its window. A
// missing value means level 2, which is 0.2.
double IntervalA(const CEffectBase& e, const Context_t& c)
{
    static const SLevelTable table = {P::kCharTiming, 2, {0, 0.05, 0.2, 0.6, 1}, 0.2};
    return LevelValue(e, c, table);
}

// The same levels as IntervalA with closer starts in between; both ends, 0 and 1, are equal.
double IntervalB(const CEffectBase& e, const Context_t& c)
{
    static const SLevelTable table = {P::kCharTiming, 2, {0, 0.03, 0.1, 0.3, 1}, 0.1};
    return LevelValue(e, c, table);
}

double EnlargeS(const CEffectBase& e, const Context_t& c)
{
    static const SLevelTable table = {
        P::kZoom2, 1, {0.7225, 0.85, 0.92, 1.0869565217391304, 1.1764705882352942, 1.384083044982699}, 0.7225};
    return LevelValue(e, c, table);
}

double EnlargeP(const CEffectBase& e, const Context_t& c)
{
    static const SLevelTable table = {P::kZoom, 3, {0.125, 0.25, 0.5, 1, 2, 4, 8}, 1};
    return LevelValue(e, c, table);
}

// Each step is roughly a factor of 3 around 1 at level 3. A missing value means level 5, a tenfold
// size, while a level outside the table means no enlargement.
double EnlargeW(const CEffectBase& e, const Context_t& c)
{
    static const SLevelTable table = {
        P::kZoom, 5, {0.03333333333333333, 0.1, 0.3333333333333333, 1, 3, 10, 30}, 1};
    return LevelValue(e, c, table);
}

// Distances as factors of a page extent, by level of 0x9095.
double Distance(const CEffectBase& e, const Context_t& c, double extent, std::vector<double> factors,
                double fallback)
{
    // Built anew on each call because the factors differ between callers; a static table would
    // keep those of the first call.
    const SLevelTable table = {P::kCharTravelDistance, 2, std::move(factors), fallback};
    return extent * LevelValue(e, c, table);
}

double PageHeight(const Context_t& c)
{
    return c.pageSize.height;
}

double PageWidth(const Context_t& c)
{
    return c.pageSize.width;
}

// On a page 1200 high, level 2 gives 400 and level 4 gives 800.
double HeightA(const CEffectBase& e, const Context_t& c)
{
    return Distance(e, c, PageHeight(c), {1 / 7.0, 1 / 5.0, 1 / 3.0, 1 / 2.0, 1 / 1.5}, 1 / 3.0);
}

double HeightB(const CEffectBase& e, const Context_t& c)
{
    return Distance(e, c, PageHeight(c), {1 / 9.0, 1 / 5.1, 1 / 3.0, 1 / 1.7, 1}, 1 / 3.0);
}

// A missing value takes level 2, 1 / 1.7 of the height, but a level outside the table takes the
// whole height.
double HeightC(const CEffectBase& e, const Context_t& c)
{
    return Distance(e, c, PageHeight(c), {1 / 5.1, 1 / 3.0, 1 / 1.7, 1, 1.7}, 1);
}

double WidthDistance(const CEffectBase& e, const Context_t& c)
{
    return Distance(e, c, PageWidth(c), {0.125, 1 / 5.6, 0.25, 1 / 2.8, 0.5}, 0.25);
}

double DiagonalDistance(const CEffectBase& e, const Context_t& c)
{
    // The base is 0.4 of the page diagonal: a page of 1600 by 1200 has a diagonal of 2000 and a
    // base of 800, which level 3 uses unchanged.
    const double d = std::sqrt(PageWidth(c) * PageWidth(c) + PageHeight(c) * PageHeight(c)) * 0.4;
    return Distance(e, c, d, {1 / 2.8, 0.5, 1 / 1.4, 1, 1.4}, 1);
}

// A signed whole-degree angle drawn for a letter: sign and size come from two
// draws of the freshly seeded engine.
double DrawnAngle(double seedSum, int spread, double base)
{
    // The engine is const, so the second draw starts from the same state as the first, and the
    // sign and the size both depend on this one seed.
    const boost::random::mt19937 seeded(NEffectKit::SeedFromSum(seedSum));
    const int negative = NEffectKit::DrawIndex(seeded, 2);
    const int size = NEffectKit::DrawIndex(seeded, spread);
    return Radians((negative ? -1.0 : 1.0) * (base + size));
}

// The translation column of the item matrix holds the letter's position, here x in row 0 and y in
// row 1 below.
double LetterX(const Context_t& c)
{
    return c.itemMatrix.Get(0, 2);
}

double LetterY(const Context_t& c)
{
    return c.itemMatrix.Get(1, 2);
}

// Sets only the ids listed and leaves other entries of the map as they are. An id that is already
// there is overwritten.
void Write(wxZOEffectTypes::ValueMap& values, std::initializer_list<std::pair<int, double>> pairs)
{
    for (const auto& pair : pairs)
        values[pair.first] = pair.second;
}

} // namespace

// The same item values, direction and unit length give the same seed, so a drawn pattern can be
// repeated without storing it. The weights differ so that exchanged values do not cancel out:
// centre y 1 and x 2 add 2133, y 2 and x 1 add 2283. Changing a weight changes the seeds of
// existing items.
std::uint32_t SpecialisedSeed(const Context_t& context, bool isIn)
{
    const auto& item = context.itemValues;
    double sum = NEffectKit::GetDoubleValue(item, P::kCenterY, 0) * 811;
    sum += NEffectKit::GetDoubleValue(item, P::kCenterX, 0) * 661;
    sum += NEffectKit::GetDoubleValue(item, P::kStartFrame, 0) * 947;
    sum += NEffectKit::GetDoubleValue(item, P::kFrameCount, 0) * 1153;
    sum += NEffectKit::GetDoubleValue(item, P::kEffectId, 0) * 1823;
    sum += (isIn ? 1 : 0) * 2221;
    sum += static_cast<double>(context.unitLength) * 2371;
    return NEffectKit::SeedFromSum(sum);
}

// ---------------------------------------------------------------------------
// Simple: letters fade in growing from a little under their size.

double CSfx_S_Simple::GetInterval(const Context_t& c) const { return IntervalA(*this, c); }
// The two easing codes change places between In and Out, because Out is the same motion run
// backwards in time. Changing one of these two getters means changing the other to match.
int CSfx_S_Simple::GetStartEasing(const Context_t&) const { return IsIn() ? 0 : 1; }
int CSfx_S_Simple::GetEndEasing(const Context_t&) const { return IsIn() ? 1 : 0; }
double CSfx_S_Simple::GetEnlargeFactor(const Context_t& c) const { return EnlargeS(*this, c); }
// Without travel the direction has no effect, so only scale and alpha change.
double CSfx_S_Simple::GetTravelDistance(const Context_t&) const { return 0; }
double CSfx_S_Simple::GetRotation(const Context_t&) const { return 0; }
double CSfx_S_Simple::GetEndOpacity(const Context_t&) const { return 0; }
double CSfx_S_Simple::GetLetterAngle(const Context_t&) const { return 0; }

const int* CSfx_S_Simple::GetValueIds() const
{
    static const int ids[] = {P::kCharTiming, P::kZoom2, 0};
    return ids;
}

bool CSfx_S_Simple::FillValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap& values) const
{
    // Level 3 is a delay of 0.6, where a missing value would give 0.2. The zoom levels are
    // reciprocals: In starts at 0.85 of the size and Out ends at 1 / 0.85.
    Write(values, {{P::kCharTiming, 3}, {P::kZoom2, IsIn() ? 1 : 4}});
    return true;
}

// ---------------------------------------------------------------------------
// Pop: letters arc in from above.

double CSfx_S_Pop::GetInterval(const Context_t& c) const { return IntervalA(*this, c); }
int CSfx_S_Pop::GetStartEasing(const Context_t&) const { return IsIn() ? 1 : 0; }
int CSfx_S_Pop::GetEndEasing(const Context_t&) const { return IsIn() ? 0 : 1; }
double CSfx_S_Pop::GetEnlargeFactor(const Context_t& c) const { return EnlargeP(*this, c); }
double CSfx_S_Pop::GetTravelDistance(const Context_t& c) const { return HeightA(*this, c); }
double CSfx_S_Pop::GetRotation(const Context_t&) const { return 0; }
double CSfx_S_Pop::GetEndOpacity(const Context_t&) const { return 0; }
// The sine of this angle is -1, so the displacement lowers y and leaves x alone.
double CSfx_S_Pop::GetLetterAngle(const Context_t&) const { return -kHalfPi; }

const int* CSfx_S_Pop::GetValueIds() const
{
    static const int ids[] = {P::kCharTiming, P::kZoom, P::kCharTravelDistance, 0};
    return ids;
}

bool CSfx_S_Pop::FillValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap& values) const
{
    // Zoom level 3 is factor 1, so a new effect keeps the letter size until another level is set.
    Write(values, {{P::kCharTiming, 3}, {P::kZoom, 3}, {P::kCharTravelDistance, 2}});
    return true;
}

// ---------------------------------------------------------------------------
// Chaos: letters spin in from random directions.

double CSfx_S_Chaos::GetInterval(const Context_t& c) const { return IntervalA(*this, c); }
int CSfx_S_Chaos::GetStartEasing(const Context_t&) const { return IsIn() ? 1 : 2; }
int CSfx_S_Chaos::GetEndEasing(const Context_t&) const { return IsIn() ? 2 : 1; }
double CSfx_S_Chaos::GetEnlargeFactor(const Context_t&) const { return 5; }
double CSfx_S_Chaos::GetTravelDistance(const Context_t& c) const { return DiagonalDistance(*this, c); }
double CSfx_S_Chaos::GetEndOpacity(const Context_t&) const { return 0; }

// The seed comes from the letter's position, so a letter gets the same turn in every frame without
// anything being stored. It needs the undisplaced item matrix; a position that changed between
// frames would make the turn jump. Draws of 0 to 119 on the base of 300 give 300 to 419 degrees in
// either sense.
double CSfx_S_Chaos::GetRotation(const Context_t& c) const
{
    return DrawnAngle(LetterY(c) * 607 + LetterX(c) * 353 + (IsIn() ? 1 : 0), 120, 300);
}

double CSfx_S_Chaos::GetLetterAngle(const Context_t& c) const
{
    // Other weights than in GetRotation give the direction its own seed. The 360 sizes from 1000
    // up cover each whole degree of the circle once.
    return DrawnAngle(LetterY(c) * 947 + LetterX(c) * 883 + (IsIn() ? 1 : 0), 360, 1000);
}

const int* CSfx_S_Chaos::GetValueIds() const
{
    static const int ids[] = {P::kCharTiming, P::kCharTravelDistance, 0};
    return ids;
}

bool CSfx_S_Chaos::FillValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap& values) const
{
    // Level 1 starts the letters almost together, 0.05 of a window apart; distance level 3 is 0.4
    // of the page diagonal.
    Write(values, {{P::kCharTiming, 1}, {P::kCharTravelDistance, 3}});
    return true;
}

// ---------------------------------------------------------------------------
// Train: letters slide in one after another from the side.

double CSfx_S_Train::GetInterval(const Context_t& c) const { return IntervalA(*this, c); }
int CSfx_S_Train::GetStartEasing(const Context_t&) const { return IsIn() ? 2 : 0; }
int CSfx_S_Train::GetEndEasing(const Context_t&) const { return IsIn() ? 0 : 2; }
double CSfx_S_Train::GetEnlargeFactor(const Context_t&) const { return 1; }
double CSfx_S_Train::GetTravelDistance(const Context_t& c) const { return WidthDistance(*this, c); }
double CSfx_S_Train::GetRotation(const Context_t&) const { return 0; }
// At 100 percent AlphaAt returns 1 for every amount, so the letters move without fading.
double CSfx_S_Train::GetEndOpacity(const Context_t&) const { return 100; }

double CSfx_S_Train::GetLetterAngle(const Context_t& c) const
{
    // In doubles: a saturated level must not overflow.
    const double tilt = static_cast<double>(GetIntValue(c, P::kStartingPoint, 2)) - 2.0;
    // Each level away from 2 tilts the path by 30 degrees: In with level 3 gives 30, Out gives
    // 210. The half turn for Out keeps the movement going the same way, so letters that came from
    // larger x leave towards smaller x.
    return (IsIn() ? 0.0 : kPi) + tilt * kPi / 6.0;
}

const int* CSfx_S_Train::GetValueIds() const
{
    static const int ids[] = {P::kCharTiming, P::kStartingPoint, P::kCharTravelDistance, 0};
    return ids;
}

bool CSfx_S_Train::FillValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap& values) const
{
    Write(values, {{P::kCharTiming, 3}, {P::kStartingPoint, 2}, {P::kCharTravelDistance, 2}});
    return true;
}

// ---------------------------------------------------------------------------
// Screw: letters turn half a turn while they shrink into place.

double CSfx_S_Screw::GetInterval(const Context_t& c) const { return IntervalA(*this, c); }
int CSfx_S_Screw::GetStartEasing(const Context_t&) const { return IsIn() ? 1 : 0; }
int CSfx_S_Screw::GetEndEasing(const Context_t&) const { return IsIn() ? 0 : 1; }
double CSfx_S_Screw::GetEnlargeFactor(const Context_t& c) const { return EnlargeW(*this, c); }
double CSfx_S_Screw::GetTravelDistance(const Context_t&) const { return 0; }
// In unwinds from half a turn to 0 and Out winds from 0 to minus half a turn, so the opposite
// signs make both turn in the same sense.
double CSfx_S_Screw::GetRotation(const Context_t&) const { return IsIn() ? kPi : -kPi; }
double CSfx_S_Screw::GetEndOpacity(const Context_t&) const { return 0; }
double CSfx_S_Screw::GetLetterAngle(const Context_t&) const { return 0; }

const int* CSfx_S_Screw::GetValueIds() const
{
    static const int ids[] = {P::kCharTiming, P::kZoom, 0};
    return ids;
}

bool CSfx_S_Screw::FillValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap& values) const
{
    // Zoom level 5 is a tenfold size, the same as for a missing value.
    Write(values, {{P::kCharTiming, 3}, {P::kZoom, 5}});
    return true;
}

// ---------------------------------------------------------------------------
// Bound family classes.

namespace {

// Shared by the bound effects below whose only stored levels are timing and distance; the 0 ends
// the list.
const int kBoundLevelIds[] = {P::kCharTiming, P::kCharTravelDistance, 0};

} // namespace

double CSfx_B_Drop::GetInterval(const Context_t& c) const { return IntervalB(*this, c); }
int CSfx_B_Drop::GetStartEasing(const Context_t&) const { return 1; }
int CSfx_B_Drop::GetEndEasing(const Context_t&) const { return 1; }
double CSfx_B_Drop::GetEnlargeFactor(const Context_t&) const { return 1.5; }
double CSfx_B_Drop::GetTravelDistance(const Context_t& c) const { return HeightB(*this, c); }
double CSfx_B_Drop::GetRotation(const Context_t&) const { return 0; }
double CSfx_B_Drop::GetEndOpacity(const Context_t&) const { return 0; }
// Both angles are vertical, and m_up only picks the sign of the y displacement.
double CSfx_B_Drop::GetLetterAngle(const Context_t&) const { return m_up ? -kHalfPi : kHalfPi; }
double CSfx_B_Drop::GetCollisionShare(const Context_t&) const { return 0.2; }
// This override bypasses the limits of the base getter. With ratio 0, log(ratio) is minus
// infinity, so the hop number is 0, and as pow(0, 0) is 1 the hop starts at 0 and lasts all of e.
// Out therefore makes a single hop, while In at 0.5 keeps bouncing.
double CSfx_B_Drop::GetBoundRatio(const Context_t&) const { return IsIn() ? 0.5 : 0.0; }
const int* CSfx_B_Drop::GetValueIds() const { return kBoundLevelIds; }

bool CSfx_B_Drop::FillValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap& values) const
{
    Write(values, {{P::kCharTiming, 2}, {P::kCharTravelDistance, 2}});
    return true;
}

double CSfx_B_Fall::GetInterval(const Context_t& c) const { return IntervalA(*this, c); }
int CSfx_B_Fall::GetStartEasing(const Context_t&) const { return 1; }
int CSfx_B_Fall::GetEndEasing(const Context_t&) const { return 1; }
double CSfx_B_Fall::GetEnlargeFactor(const Context_t&) const { return 1; }
double CSfx_B_Fall::GetTravelDistance(const Context_t& c) const { return HeightC(*this, c); }
double CSfx_B_Fall::GetRotation(const Context_t&) const { return 0; }
double CSfx_B_Fall::GetEndOpacity(const Context_t&) const { return 100; }
double CSfx_B_Fall::GetLetterAngle(const Context_t&) const { return m_up ? -kHalfPi : kHalfPi; }
double CSfx_B_Fall::GetCollisionShare(const Context_t&) const { return 0.05; }
// At 0.3 the second hop lasts 0.3 of the first and reaches 0.09 of its height. Out again makes one
// hop.
double CSfx_B_Fall::GetBoundRatio(const Context_t&) const { return IsIn() ? 0.3 : 0.0; }
const int* CSfx_B_Fall::GetValueIds() const { return kBoundLevelIds; }

bool CSfx_B_Fall::FillValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap& values) const
{
    // Distance level 3 in HeightC is the whole page height.
    Write(values, {{P::kCharTiming, 1}, {P::kCharTravelDistance, 3}});
    return true;
}

int CSfx_B_Zoom::HorizontalDirection(const Context_t& c) const
{
    // The default depends on the direction of the effect, so with no stored value In is displaced
    // towards larger x and Out towards smaller x.
    return GetIntValue(c, P::kHorizontalDirection, IsIn() ? 0 : 1);
}

int CSfx_B_Zoom::GetOrderMode(const Context_t& c) const
{
    const bool turned = HorizontalDirection(c) != 0;
    // Returns 1, the reverse order, when the last letter leads the movement: coming in from
    // smaller x or leaving towards larger x. In the other two cases the first letter leads and the
    // text order stands.
    return (IsIn() && turned) || (!IsIn() && !turned) ? 1 : 0;
}

double CSfx_B_Zoom::GetInterval(const Context_t& c) const { return IntervalA(*this, c); }
int CSfx_B_Zoom::GetStartEasing(const Context_t&) const { return IsIn() ? 1 : 2; }
int CSfx_B_Zoom::GetEndEasing(const Context_t&) const { return 1; }
double CSfx_B_Zoom::GetEnlargeFactor(const Context_t&) const { return 0.05; }
double CSfx_B_Zoom::GetTravelDistance(const Context_t& c) const { return WidthDistance(*this, c); }
double CSfx_B_Zoom::GetRotation(const Context_t&) const { return 0; }
double CSfx_B_Zoom::GetEndOpacity(const Context_t&) const { return 0; }
double CSfx_B_Zoom::GetLetterAngle(const Context_t& c) const { return HorizontalDirection(c) != 0 ? kPi : 0; }
// Without a collision share the whole hop is flight and the letter is never squashed. Together
// with ratio 0 and position mode 0 this leaves one fall from the top: at amount 0.5, f is 0.75 and
// the lift is 0.75.
double CSfx_B_Zoom::GetCollisionShare(const Context_t&) const { return 0; }
double CSfx_B_Zoom::GetBoundRatio(const Context_t&) const { return 0; }

const int* CSfx_B_Zoom::GetValueIds() const
{
    static const int ids[] = {P::kCharTiming, P::kCharTravelDistance, P::kHorizontalDirection, 0};
    return ids;
}

bool CSfx_B_Zoom::FillValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap& values) const
{
    Write(values, {{P::kCharTiming, 1}, {P::kCharTravelDistance, 2}, {P::kHorizontalDirection, IsIn() ? 0 : 1}});
    return true;
}

double CSfx_B_Train::GetInterval(const Context_t& c) const { return IntervalA(*this, c); }
int CSfx_B_Train::GetStartEasing(const Context_t&) const { return 1; }
int CSfx_B_Train::GetEndEasing(const Context_t&) const { return 1; }
double CSfx_B_Train::GetEnlargeFactor(const Context_t&) const { return 1; }
double CSfx_B_Train::GetTravelDistance(const Context_t& c) const { return WidthDistance(*this, c); }
double CSfx_B_Train::GetRotation(const Context_t&) const { return 0; }
double CSfx_B_Train::GetEndOpacity(const Context_t&) const { return 0; }
// Opposite angles let the letters leave in the direction in which they came.
double CSfx_B_Train::GetLetterAngle(const Context_t&) const { return IsIn() ? 0 : kPi; }
double CSfx_B_Train::GetCollisionShare(const Context_t&) const { return 0.05; }
double CSfx_B_Train::GetBoundRatio(const Context_t&) const { return 0; }
const int* CSfx_B_Train::GetValueIds() const { return kBoundLevelIds; }

bool CSfx_B_Train::FillValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap& values) const
{
    Write(values, {{P::kCharTiming, 1}, {P::kCharTravelDistance, 2}});
    return true;
}

double CSfx_B_Chaos::GetInterval(const Context_t& c) const { return IntervalB(*this, c); }
int CSfx_B_Chaos::GetStartEasing(const Context_t&) const { return 1; }
int CSfx_B_Chaos::GetEndEasing(const Context_t&) const { return 1; }
double CSfx_B_Chaos::GetEnlargeFactor(const Context_t&) const { return 1; }
double CSfx_B_Chaos::GetTravelDistance(const Context_t& c) const { return HeightB(*this, c); }
double CSfx_B_Chaos::GetRotation(const Context_t&) const { return 0; }
double CSfx_B_Chaos::GetEndOpacity(const Context_t&) const { return 0; }
// Neighbours come from opposite sides: letter 0 gets -90 degrees, letter 1 gets 90, and letter 2
// gets 270, which is -90 again.
double CSfx_B_Chaos::GetLetterAngle(const Context_t& c) const { return c.letterIndex * kPi - kHalfPi; }
double CSfx_B_Chaos::GetCollisionShare(const Context_t&) const { return 0.05; }
// At 0.2 the second hop reaches only 0.04 of the height, so the bouncing dies out quickly.
double CSfx_B_Chaos::GetBoundRatio(const Context_t&) const { return IsIn() ? 0.2 : 0.0; }
const int* CSfx_B_Chaos::GetValueIds() const { return kBoundLevelIds; }

bool CSfx_B_Chaos::FillValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap& values) const
{
    // Level 2 is a delay of 0.1 in IntervalB and a third of the page height in HeightB, the same
    // as for missing values.
    Write(values, {{P::kCharTiming, 2}, {P::kCharTravelDistance, 2}});
    return true;
}

} // namespace NTextEffects
