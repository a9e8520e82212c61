#pragma once
// Entrances and exits that move or blur the whole item: growing or shrinking
// fades, spinning fades, slides with a lean and a swing, blurred fades and
// blurred slides.
#include "plugins/motionfx/MotionBase.h"

namespace NMotionEffects {

// Fades that grow or shrink. The size flag with the direction decides
// whether the displaced item is smaller or larger than at rest.
class CInflateDeflateEffect : public CInOrOutEffect
{
public:
    CInflateDeflateEffect(bool isIn, bool sizeFlag, const wchar_t* name, int id)
        : CInOrOutEffect(isIn, name, id), m_sizeFlag(sizeFlag)
    {
    }
    const int* GetValueIds() const override;
    virtual bool BuildAt(const Context_t& context, RecipeList& recipes, double amount, double alpha) const;

protected:
    bool BuildRecipes(const Context_t& context, RecipeList& recipes) const override;
    bool FillValuesFromChoices(const std::vector<int>& choices, const wxSize& pageSize,
                               ValueMap& values) const override;
    // 1/((1/F - 1) sign a + 1).
    double ScaleAt(const Context_t& context, double amount) const;

private:
    bool m_sizeFlag;
};

// Fades that blur while displaced.
class CBlurInflateDeflateEffect : public CInflateDeflateEffect
{
public:
    using CInflateDeflateEffect::CInflateDeflateEffect;
    const int* GetValueIds() const override;
    bool BuildAt(const Context_t& context, RecipeList& recipes, double amount, double alpha) const override;

protected:
    bool FillValuesFromChoices(const std::vector<int>& choices, const wxSize& pageSize,
                               ValueMap& values) const override;
};

// Entrances and exits that draw through the standard recipe builder.
class CStandardInOrOut : public CInOrOutEffect, public CStandardRecipeBuilder
{
public:
    using CInOrOutEffect::CInOrOutEffect;
    double GetAmount(const Context_t& context) const override { return CInOrOut::GetAmount(context); }

protected:
    bool BuildRecipes(const Context_t& context, RecipeList& recipes) const override
    {
        return BuildStandard(context, recipes);
    }
};

class CSpinInOrOut : public CStandardInOrOut
{
public:
    using CStandardInOrOut::CStandardInOrOut;
    const int* GetValueIds() const override;
    bool BuildAt(const Context_t& context, RecipeList& recipes, double amount) const override;

protected:
    bool FillValuesFromChoices(const std::vector<int>& choices, const wxSize& pageSize,
                               ValueMap& values) const override;
};

class CInOrOut_Side : public CStandardInOrOut
{
public:
    CInOrOut_Side(bool isIn, bool right, const wchar_t* name, int id) : CStandardInOrOut(isIn, name, id), m_right(right)
    {
    }
    const int* GetValueIds() const override;
    bool BuildAt(const Context_t& context, RecipeList& recipes, double amount) const override;

protected:
    bool FillValuesFromChoices(const std::vector<int>& choices, const wxSize& pageSize,
                               ValueMap& values) const override;

private:
    bool m_right;
};

class CInOrOut_Blur_Side : public CStandardInOrOut
{
public:
    using CStandardInOrOut::CStandardInOrOut;
    const int* GetValueIds() const override;
    bool BuildAt(const Context_t& context, RecipeList& recipes, double amount) const override;

protected:
    bool FillValuesFromChoices(const std::vector<int>& choices, const wxSize& pageSize,
                               ValueMap& values) const override;
};

} // namespace NMotionEffects
