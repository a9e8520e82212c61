#pragma once
// Wipes that reveal or hide the item through a moving mask: a row of stripes
// of growing width, or interleaved slices sliding in from both sides. They
// use all three passes: the mask shape before the item, the item, and the
// end of the mask after it.
#include "plugins/motionfx/MotionBase.h"

namespace NMotionEffects {

class CSimpleMaskSfx : public CInOrOutEffect
{
public:
    using CInOrOutEffect::CInOrOutEffect;
    // v (2 - v) with v = 1 - t for an entrance, t for an exit; the unit's
    // easing is not read.
    double GetAmount(const Context_t& context) const override;
    virtual void BuildMask(const Context_t& context, RecipeList& recipes) const = 0;
    virtual Recipe_t& AddMaskRecipe(RecipeList& recipes, int kind) const;

protected:
    bool BuildRecipes(const Context_t& context, RecipeList& recipes) const override;
};

class CMaskStripe : public CSimpleMaskSfx
{
public:
    // direction 0 to 3: the wipe angle is direction x pi/2.
    CMaskStripe(bool isIn, int direction, const wchar_t* name, int id)
        : CSimpleMaskSfx(isIn, name, id), m_wipeAngle(direction * kPi / 2.0)
    {
    }
    const int* GetValueIds() const override;
    void BuildMask(const Context_t& context, RecipeList& recipes) const override;

protected:
    bool FillValuesFromChoices(const std::vector<int>& choices, const wxSize& pageSize,
                               ValueMap& values) const override;

private:
    double m_wipeAngle;
};

class CMaskStripe2 : public CSimpleMaskSfx
{
public:
    using CSimpleMaskSfx::CSimpleMaskSfx;
    const int* GetValueIds() const override;
    void BuildMask(const Context_t& context, RecipeList& recipes) const override;

protected:
    bool FillValuesFromChoices(const std::vector<int>& choices, const wxSize& pageSize,
                               ValueMap& values) const override;
};

} // namespace NMotionEffects
