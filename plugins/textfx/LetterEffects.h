#pragma once
// The per-letter machinery of the text effects: every letter of a text item
// gets its own time window inside the unit, its own direction, and a
// transform that takes it from a displaced, scaled, turned and faded state to
// its place (In) or from its place to that state (Out). Two families share
// it: the slide family moves letters on a line or an arc, the bound family
// bounces them towards their place in falling hops with a squash at each
// impact. Both act in pass 0 only.
#include "plugins/effectcommon/EffectKit.h"

#include <vector>

namespace NTextEffects {

typedef wxZOEffectTypes::Context_t Context_t;

// The timing order of n letters shuffled with the seed; entry i (0 for a
// negative i).
int RandomLetterOrder(int n, int i, std::uint32_t seed);

class CEffectBase : public NEffectKit::CGuardedEffect
{
public:
    int GetCategory() const override { return kEffectCategory; }
    int GetKind() const override { return IsIn() ? kEffectKindIn : kEffectKindOut; }

    virtual bool IsIn() const = 0;
    virtual int GetOrderMode(const Context_t& context) const;
    virtual int GetRandomSeed(const Context_t& context) const;
    virtual int GetLetterSlot(const Context_t& context) const;
    virtual double GetInterval(const Context_t& context) const;
    virtual double GetLetterProgress(const Context_t& context) const;
    virtual int GetStartEasing(const Context_t& context) const;
    virtual int GetEndEasing(const Context_t& context) const;
    virtual double GetEffectAmount(const Context_t& context) const;
    virtual bool GetBoolValue(const Context_t& context, int id, bool defaultValue) const;
    virtual double GetDoubleValue(const Context_t& context, int id, double defaultValue) const;
    virtual int GetIntValue(const Context_t& context, int id, int defaultValue) const;
    virtual double GetEnlargeFactor(const Context_t& context) const;
    virtual double GetScaleAt(const Context_t& context, double x) const;
    virtual double GetTravelDistance(const Context_t& context) const;
    virtual double GetRotation(const Context_t& context) const;
    virtual double GetEndOpacity(const Context_t& context) const;
    virtual double GetLetterAngle(const Context_t& context) const;

protected:
    // Letters of a per-letter pass; 0 in a whole-item pass (a negative
    // letter index), whatever the letter count says.
    static int LetterCount(const Context_t& context);
    // The amount of a letter drawn in this pass, at least 0; false in the
    // passes before and after the letters and for a letter not drawn.
    bool GetDrawnAmount(const Context_t& context, double& amount) const;
    // The alpha of a letter at the amount.
    double AlphaAt(const Context_t& context, double amount) const;
};

class CEffectBasePlus : public CEffectBase
{
};

// The slide family.
class CRadialEffect : public CEffectBasePlus
{
public:
    virtual bool IsLinearMotion(const Context_t& context) const;

    const wchar_t* GetName() const override;
    const int* GetValueIds() const override;

protected:
    bool BuildRecipes(const Context_t& context, RecipeList& recipes) const override;
    bool FillValuesFromChoices(const std::vector<int>& choices, const wxSize& pageSize,
                               ValueMap& values) const override;
    void FillParameters(ParamDescMap& descriptions, bool withOrder) const override;
};

// The bound family.
class CBoundEffect : public CEffectBasePlus
{
public:
    virtual int GetPositionMode(const Context_t& context) const;
    virtual double GetCollisionShare(const Context_t& context) const;
    virtual double GetBoundRatio(const Context_t& context) const;
    // The phase inside the current hop (0 to 1) and the hop number.
    virtual void GetBouncePhase(const Context_t& context, double& phase, double& hop) const;

    const wchar_t* GetName() const override;
    const int* GetValueIds() const override;

protected:
    bool BuildRecipes(const Context_t& context, RecipeList& recipes) const override;
    bool FillValuesFromChoices(const std::vector<int>& choices, const wxSize& pageSize,
                               ValueMap& values) const override;
    void FillParameters(ParamDescMap& descriptions, bool withOrder) const override;
};

class CRadialEffectIn : public CRadialEffect
{
public:
    bool IsIn() const override { return true; }
    int GetId() const override;
};

class CRadialEffectOut : public CRadialEffect
{
public:
    bool IsIn() const override { return false; }
    int GetId() const override;
};

class CBoundEffectIn : public CBoundEffect
{
public:
    bool IsIn() const override { return true; }
    int GetId() const override;
};

class CBoundEffectOut : public CBoundEffect
{
public:
    bool IsIn() const override { return false; }
    int GetId() const override;
};

// The effect of table entry index; null past the end.
wxZOEffect* GetTableEffect(unsigned index);

} // namespace NTextEffects
