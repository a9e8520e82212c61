#pragma once
// The common ground of the whole-item motion effects: the bases, the mixins
// that turn the unit progress into an amount and a recipe, and the shared
// lookups (item centre and size, the clamped linear map, the level factor).
// Transforms act about the item's own origin: a recipe matrix starts from the
// element's matrix without its translation, applies the effect's operations
// (each pre-multiplied) and moves back to the element's place.
#include "foundation/geom/LinearMap.h"
#include "plugins/effectcommon/EffectKit.h"

#include <wx/string.h>

namespace zolib {

// A linear map whose result stays between its two outputs.
class linearmap_lim : public linearmap
{
public:
    using linearmap::linearmap;
    double Map(double x) const override;
};

} // namespace zolib

namespace NMotionEffects {

typedef wxZOEffectTypes::Context_t Context_t;
typedef wxZOEffectTypes::Recipe_t Recipe_t;
typedef wxZOEffectTypes::RecipeList RecipeList;
typedef wxZOEffectTypes::ValueMap ValueMap;
using zowx::geom::C2DMatrix;
using zowx::geom::CPointF;

using NEffectKit::kPi;
using NEffectKit::Radians;

// The item's centre and size from its values; an absent value is the
// integer half of the page width or height.
CPointF ItemCentre(const Context_t& context);
CPointF ItemSize(const Context_t& context);

// exp(m(level^1.5)) with m the clamped map of -1..8 onto 0..ln k: k at level
// 4 and above, the ninth root of k at level 0; a negative level counts as 0.
double LevelFactor(int level, double logK);
// ln k for the three strengths the effects use, each computed once.
double LogOf5();
double LogOf4();
double LogOf8();

// The element's matrix without its translation, and the translation back.
C2DMatrix Unplaced(const C2DMatrix& itemMatrix);
C2DMatrix& PlaceBack(C2DMatrix& matrix, const C2DMatrix& itemMatrix);

// Unit value accessors.
int UnitInt(const Context_t& context, int id, int defaultValue);
double UnitDouble(const Context_t& context, int id, double defaultValue);
// The first chosen value, or the default when there is none.
int FirstChoice(const std::vector<int>& choices, int defaultValue);

// Appends a draw record with a matrix (or none) and an alpha.
Recipe_t& AppendDraw(RecipeList& recipes, const C2DMatrix* matrix, double alpha = 1.0);
// Appends a draw record with a blur of max(x, 0), max(y, 0) and 2 passes.
Recipe_t& AppendBlur(RecipeList& recipes, double blurX, double blurY, double alpha = 1.0);

// Turns the unit progress into an amount and draws in pass 0 only, nothing
// once the amount passes 1; a negative amount counts as 0.
class CStandardRecipeBuilder
{
public:
    virtual ~CStandardRecipeBuilder() = default;
    virtual bool BuildStandard(const Context_t& context, RecipeList& recipes) const;
    virtual double GetAmount(const Context_t& context) const = 0;
    virtual bool BuildAt(const Context_t& context, RecipeList& recipes, double amount) const = 0;
};

// Every motion effect: category 3, no wizard questions.
class CMotionEffect : public NEffectKit::CGuardedEffect
{
public:
    int GetCategory() const override { return kEffectCategory; }
};

// The continuous effects: the amount is the unit progress.
class CVibEffectBase : public CMotionEffect, public CStandardRecipeBuilder
{
public:
    int GetKind() const override { return kEffectKindLasting; }
    double GetAmount(const Context_t& context) const override { return context.progress; }

protected:
    bool BuildRecipes(const Context_t& context, RecipeList& recipes) const override
    {
        return BuildStandard(context, recipes);
    }
};

class CEffectWithNameAndId : public CMotionEffect
{
public:
    CEffectWithNameAndId(const wchar_t* name, int id) : m_name(name), m_id(id) {}
    const wchar_t* GetName() const override { return m_name.wc_str(); }
    int GetId() const override { return m_id; }

private:
    wxString m_name;
    int m_id;
};

// An entrance or an exit: amount 1 fully displaced, 0 at rest.
class CInOrOut
{
public:
    explicit CInOrOut(bool isIn) : m_isIn(isIn) {}
    virtual ~CInOrOut() = default;
    virtual bool IsIn() const { return m_isIn; }
    // The eased progress, 1 - p for an entrance.
    virtual double GetAmount(const Context_t& context) const;
    // The unit's fade flag of its direction, or the default.
    virtual bool IsFadeOn(const Context_t& context, bool defaultValue) const;
    // The id of that fade flag.
    int FadeId() const;
    // The easing values that ValuesFromChoices writes for the direction.
    void WriteEasing(ValueMap& values) const;

private:
    bool m_isIn;
};

class CInOrOutEffect : public CEffectWithNameAndId, public CInOrOut
{
public:
    CInOrOutEffect(bool isIn, const wchar_t* name, int id) : CEffectWithNameAndId(name, id), CInOrOut(isIn) {}
    int GetKind() const override { return IsIn() ? kEffectKindIn : kEffectKindOut; }
};

} // namespace NMotionEffects
