#pragma once
// Effects for the tests of the model and of the commands, served through the
// effect source while a CFakeEffects object lives. Effect units cache their
// property sets per effect id for the whole run, so every test uses this one
// fixed set.
#include "model/props/PropSchema.h"
#include "model/units/ZoEffect.h"

#include <map>
#include <vector>

namespace fake_effects {

enum : int { kIn = 501, kOut = 502, kLasting = 503, kNameless = 504, kMissing = 778 };

class CFakeEffect : public wxZOEffect
{
public:
    CFakeEffect(int id, int kind, std::vector<int> values, const wchar_t* name)
        : m_id(id), m_kind(kind), m_values(std::move(values)), m_name(name)
    {
        m_values.push_back(0);
    }
    const wchar_t* GetName() const override { return m_name; }
    int GetId() const override { return m_id; }
    const int* GetValueIds() const override { return m_values.data(); }
    bool Build(const Context_t&, RecipeList&) const override { return false; }
    int GetKind() const override { return m_kind; }
    int GetCategory() const override { return 3; }
    bool ValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap&) const override { return false; }
    void DescribeParameters(ParamDescMap&, bool) const override {}

private:
    int m_id;
    int m_kind;
    std::vector<int> m_values;
    const wchar_t* m_name;
};

class CFakeEffects : public IZoEffectSource
{
public:
    CFakeEffects() : m_previous(GetEffectSource())
    {
        // 0x7ffe has no tag, so no unit ever carries it.
        const std::vector<int> params = {NPropId::kRotation.GetId(), NPropId::kEnlarge.GetId(),
                                         NPropId::kStartEasing.GetId(), NPropId::kEndEasing.GetId(), 0x7ffe};
        m_effects.emplace(kIn, CFakeEffect(kIn, 1, params, L"Slide-in"));
        m_effects.emplace(kOut, CFakeEffect(kOut, 2, {NPropId::kEnlarge.GetId()}, L"Slide-out"));
        m_effects.emplace(kLasting, CFakeEffect(kLasting, 3, {}, L"Pulse"));
        m_effects.emplace(kNameless, CFakeEffect(kNameless, 3, {}, nullptr));
        SetEffectSource(this);
    }
    ~CFakeEffects() override { SetEffectSource(m_previous); }
    const wxZOEffect* GetEffect(int id) override
    {
        const auto found = m_effects.find(id);
        return found == m_effects.end() ? nullptr : &found->second;
    }

private:
    IZoEffectSource* m_previous;
    std::map<int, CFakeEffect> m_effects;
};

} // namespace fake_effects
