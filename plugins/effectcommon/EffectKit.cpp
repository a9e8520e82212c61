/*
 * Reads effect settings out of a value map, eases progress, makes repeatable random draws and
 * wraps an effect's calls so that exceptions stay inside. The public calls of the guarded base go
 * through GuardedCall to protected hooks that a concrete effect supplies, and a failed build is
 * cut back to the old list length. Easing is keyed by one integer that packs the start and end
 * easing.
 */
#include "plugins/effectcommon/EffectKit.h"

#include <boost/random/uniform_int.hpp>

#include <cmath>
#include <limits>

namespace NEffectKit {

namespace {

// 1/sqrt(2), the exponent of the rapid curves.
const double kRapidExponent = 0.7071067811865476;
// The largest 32-bit engine output, so a draw can reach exactly 1.0 as well as 0.0.
const double kUnitScale = 4294967295.0;

// Slow is 0, normal 1 and rapid 2 on both sides, so rapid to slow is 2 x 16 + 0 = 32. The values
// must stay in step with EasingCode.
enum : int
{
    kSlowSlow = 0,
    kSlowNormal = 1,
    kSlowRapid = 2,
    kNormalSlow = 16,
    kNormalNormal = 17,
    kNormalRapid = 18,
    kRapidSlow = 32,
    kRapidNormal = 33,
    kRapidRapid = 34
};

} // namespace

int GetIntValue(const ValueMap& values, int id, int defaultValue)
{
    const auto found = values.find(id);
    return found == values.end() ? defaultValue : zowx::geom::RoundToInt(found->second);
}

bool GetBoolValue(const ValueMap& values, int id, bool defaultValue)
{
    const auto found = values.find(id);
    // A stored 0.3 counts as true here, while GetIntValue would round it to 0.
    return found == values.end() ? defaultValue : found->second != 0.0;
}

double GetDoubleValue(const ValueMap& values, int id, double defaultValue)
{
    const auto found = values.find(id);
    return found == values.end() ? defaultValue : found->second;
}

std::int64_t EasingCode(int startEasing, int endEasing)
{
    return static_cast<std::int64_t>(startEasing) * 16 + endEasing;
}

double EaseByCode(std::int64_t code, double p)
{
    // The power and arcsine curves need p in [0, 1]; beyond it they can yield NaN, which is why
    // EaseChecked filters p first.
    switch (code) {
    case kSlowSlow:
        return (1.0 - std::cos(kPi * p)) / 2.0;
    case kSlowNormal:
        return p * p;
    case kSlowRapid:
        return 1.0 - std::pow(1.0 - p * p, kRapidExponent);
    case kNormalSlow:
        return p * (2.0 - p);
    case kNormalRapid:
        return 1.0 - std::pow(1.0 - p, kRapidExponent);
    case kRapidSlow:
        return std::pow(p * (2.0 - p), kRapidExponent);
    case kRapidNormal:
        return std::pow(p, kRapidExponent);
    case kRapidRapid:
        return std::asin(2.0 * p - 1.0) / kPi + 0.5;
    case kNormalNormal:
    default:
        return p;
    }
}

double EaseChecked(std::int64_t code, double p)
{
    if (p < 0.0 || p > 1.0 || code < kSlowSlow || code > kRapidRapid)
        return p;
    return EaseByCode(code, p);
}

std::uint32_t SeedFromSum(double sum)
{
    if (!std::isfinite(sum))
        return 0;
    // Outside the int64 range the conversion itself would be undefined.
    const double limit = 9.2e18;
    const double clamped = sum < -limit ? -limit : (sum > limit ? limit : sum);
    // Going through int64 keeps a negative sum defined: -1.5 becomes -1 and then 4294967295.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(clamped)));
}

int DrawIndex(const boost::random::mt19937& seeded, int n)
{
    if (n <= 1)
        return 0;
    boost::random::mt19937 engine = seeded;
    boost::uniform_int<int> distribution(0, n - 1);
    return distribution(engine);
}

double DrawUnit(boost::random::mt19937& engine)
{
    return static_cast<double>(engine()) / kUnitScale;
}

bool CGuardedEffect::Build(const Context_t& context, RecipeList& recipes) const
{
    const size_t before = recipes.size();
    const bool built = GuardedCall([&] { return BuildRecipes(context, recipes); });
    // The hook may fail after appending some records; those are removed, and records that were
    // there before the call stay.
    if (!built && recipes.size() > before)
        recipes.erase(recipes.begin() + static_cast<std::ptrdiff_t>(before), recipes.end());
    return built;
}

bool CGuardedEffect::ValuesFromChoices(const std::vector<int>& choices, const wxSize& pageSize,
                                       ValueMap& values) const
{
    // Nothing is rolled back here, so values written before a failure stay in the map.
    return GuardedCall([&] { return FillValuesFromChoices(choices, pageSize, values); });
}

void CGuardedEffect::DescribeParameters(ParamDescMap& descriptions, bool withOrder) const
{
    GuardedCall([&] {
        FillParameters(descriptions, withOrder);
        return true;
    });
}

// Finish with the returned reference before appending again, since growth of the vector can move
// the records.
wxZOEffectTypes::Recipe_t& AppendRecipe(wxZOEffectTypes::RecipeList& recipes, int kind)
{
    recipes.emplace_back();
    recipes.back().kind = kind;
    return recipes.back();
}

namespace {

const wchar_t* EffectNameThunk(const wxZOEffect* effect)
{
    return effect ? effect->GetName() : nullptr;
}

int EffectIdThunk(const wxZOEffect* effect)
{
    return effect ? effect->GetId() : 0;
}

} // namespace

const SZoEffectInterface* GetInterfaceTable()
{
    static const SZoEffectInterface table = {&EffectNameThunk, &EffectIdThunk};
    return &table;
}

} // namespace NEffectKit
