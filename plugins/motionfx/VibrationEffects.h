#pragma once
// The continuous effects: the item stays in place and pulses, tilts, sways,
// shakes, blurs, rotates, spins or shivers for the whole unit.
#include "plugins/motionfx/MotionBase.h"

namespace NMotionEffects {

#define QZ_VIB_EFFECT(ClassName)                                                                  \
    class ClassName : public CVibEffectBase                                                       \
    {                                                                                             \
    public:                                                                                       \
        const wchar_t* GetName() const override;                                                  \
        int GetId() const override;                                                               \
        const int* GetValueIds() const override;                                                  \
        bool BuildAt(const Context_t& context, RecipeList& recipes, double amount) const override; \
                                                                                                  \
    protected:                                                                                    \
        bool FillValuesFromChoices(const std::vector<int>& choices, const wxSize& pageSize,       \
                                   ValueMap& values) const override;                              \
    };

QZ_VIB_EFFECT(CSizeVib)
QZ_VIB_EFFECT(CAngleVib)
QZ_VIB_EFFECT(CShearVib)
QZ_VIB_EFFECT(CPosVib)
QZ_VIB_EFFECT(CSizeBlur)
QZ_VIB_EFFECT(CRotation)
QZ_VIB_EFFECT(CSpin)
QZ_VIB_EFFECT(CRandom)

#undef QZ_VIB_EFFECT

// The seed of a shiver frame (truncated in 64 bits, low 32 bits kept).
std::uint32_t ShiverSeed(const Context_t& context);

} // namespace NMotionEffects
