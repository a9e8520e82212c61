#pragma once
// What both effect plug-ins share: the value accessors, the easing curves,
// the random draws, the guarded effect base and the interface table.
// Every plug-in links its own copy, kept local to the plug-in.
#include "engine/EffectTypes.h"

#include <boost/random/mersenne_twister.hpp>

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace NEffectKit {

constexpr double kPi = 3.14159265358979323846;

constexpr double Radians(double degrees)
{
    return degrees * kPi / 180.0;
}

typedef wxZOEffectTypes::ValueMap ValueMap;
typedef wxZOEffectTypes::Context_t Context_t;

// Value accessors of a value map; the default when the id is absent.
// An int is the stored value rounded half up and saturated to the int range.
int GetIntValue(const ValueMap& values, int id, int defaultValue);
bool GetBoolValue(const ValueMap& values, int id, bool defaultValue);
double GetDoubleValue(const ValueMap& values, int id, double defaultValue);

// The easing code of start and end easing (start x 16 + end), computed in 64
// bits so that saturated values cannot overflow.
std::int64_t EasingCode(int startEasing, int endEasing);
// The curve of an easing code; any code outside the table passes p through.
double EaseByCode(std::int64_t code, double p);
// As EaseByCode, but p outside [0, 1] also passes through unchanged.
double EaseChecked(std::int64_t code, double p);

// A seed from a double sum: truncated towards zero in 64 bits, keeping the
// low 32 bits (the seed of the int truncation wherever the sum fits an int).
std::uint32_t SeedFromSum(double sum);

// An integer in [0, n - 1] drawn from a fresh copy of the seeded engine, so
// every draw of one engine starts from its state right after seeding.
int DrawIndex(const boost::random::mt19937& seeded, int n);
// The engine's next output scaled to [0, 1].
double DrawUnit(boost::random::mt19937& engine);

// Runs a plug-in call so that no exception leaves the plug-in.
template <typename TCall>
bool GuardedCall(TCall&& call) noexcept
{
    try {
        return call();
    } catch (...) {
        return false;
    }
}

// An effect whose calls never let an exception out: a failed Build leaves
// the recipe vector as it was and answers false.
class CGuardedEffect : public wxZOEffect
{
public:
    bool Build(const Context_t& context, RecipeList& recipes) const final;
    bool ValuesFromChoices(const std::vector<int>& choices, const wxSize& pageSize,
                           ValueMap& values) const final;
    void DescribeParameters(ParamDescMap& descriptions, bool withOrder) const final;

protected:
    virtual bool BuildRecipes(const Context_t& context, RecipeList& recipes) const = 0;
    virtual bool FillValuesFromChoices(const std::vector<int>& choices, const wxSize& pageSize,
                                       ValueMap& values) const = 0;
    virtual void FillParameters(ParamDescMap&, bool) const {}
};

// Appends a default record of the kind and returns it.
wxZOEffectTypes::Recipe_t& AppendRecipe(wxZOEffectTypes::RecipeList& recipes, int kind);

// The static interface table of GetEffectInterface.
const SZoEffectInterface* GetInterfaceTable();

} // namespace NEffectKit

namespace NEffectKit {

typedef std::vector<std::shared_ptr<wxZOEffect>> EffectTable;

template <typename TEffect, typename... TArgs>
void AddEffect(EffectTable& table, TArgs... args)
{
    table.push_back(std::make_shared<TEffect>(args...));
}

// Entry index of a table, null past its end.
inline wxZOEffect* EffectAt(const EffectTable& table, unsigned index)
{
    return index < table.size() ? table[index].get() : nullptr;
}

} // namespace NEffectKit

// The two exports of a plug-in over the function that answers its table; an
// exception while the table is built answers null.
#define QZ_DEFINE_EFFECT_EXPORTS(tableLookup)                                                   \
    extern "C" __attribute__((visibility("default"))) wxZOEffect* GetEffect(unsigned index)     \
    {                                                                                           \
        try {                                                                                   \
            return tableLookup(index);                                                          \
        } catch (...) {                                                                         \
            return nullptr;                                                                     \
        }                                                                                       \
    }                                                                                           \
    extern "C" __attribute__((visibility("default"))) const SZoEffectInterface* GetEffectInterface() \
    {                                                                                           \
        return NEffectKit::GetInterfaceTable();                                                 \
    }
