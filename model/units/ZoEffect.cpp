/*
 * Finds effects through one registered source kept in a file-wide pointer and puts a shared stub
 * in place of a missing answer, so callers can use the result without a null check.
 */
#include "model/units/ZoEffect.h"

#include "model/props/PropSchema.h"
#include "model/core/ZoObj.h"
#include "foundation/base/UiStrings.h"

#include <string>

namespace {

IZoEffectSource* g_effectSource = nullptr;

} // namespace

const wchar_t* wxZOStubEffect::GetName() const
{
    // Static because the returned pointer refers to this string's buffer and must stay valid after
    // the call.
    static const std::wstring name = UiStrings::kNotAvailable.ToStdWstring();
    return name.c_str();
}

const int* wxZOStubEffect::GetValueIds() const
{
    static const int ids[] = {0};
    return ids;
}

void SetEffectSource(IZoEffectSource* source)
{
    g_effectSource = source;
}

IZoEffectSource* GetEffectSource()
{
    return g_effectSource;
}

const wxZOEffect* GetEffectById(int id)
{
    static const wxZOStubEffect stub;
    const wxZOEffect* effect = g_effectSource ? g_effectSource->GetEffect(id) : nullptr;
    return effect ? effect : &stub;
}

CZoObjTypes::TagIdSet NPropId::GetEffectTagIds(const CZoObj& unit)
{
    const auto& numbers = unit.GetNumberMap();
    const auto stored = numbers.find(kEffectId.GetId());
    // A unit with no stored effect id counts as having the property's default.
    const int effectId = stored == numbers.end() ? kEffectId.GetDefault() : stored->second;
    CZoObjTypes::TagIdSet ids;
    const int* valueIds = GetEffectById(effectId)->GetValueIds();
    // A null list and one holding only the terminator both give an empty set.
    for (; valueIds && *valueIds != 0; ++valueIds) {
        if (GetTag(*valueIds))
            ids.insert(*valueIds);
    }
    return ids;
}
