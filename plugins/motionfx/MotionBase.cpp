/*
 * Turns an effect's progress into draw records and holds the arithmetic the effects share.
 * BuildStandard runs the chain: it takes an amount from GetAmount, drops or limits it, and hands
 * it to BuildAt, where the effect adds its records through AppendDraw or AppendBlur. A matrix
 * meant to act about the item's origin goes through Unplaced, the effect's operations and
 * PlaceBack, in that order. Settings come from the context's item and unit values, with a default
 * for absent ones; the only state kept between calls is three logarithms in function statics.
 */
#include "plugins/motionfx/MotionBase.h"

#include "plugins/effectcommon/EffectPropIds.h"

#include <algorithm>
#include <cmath>

double zolib::linearmap_lim::Map(double x) const
{
    // The outputs may run downwards, so they are sorted first: std::clamp needs a lower bound no
    // greater than the upper one.
    return std::clamp(linearmap::Map(x), std::min(m_y0, m_y1), std::max(m_y0, m_y1));
}

namespace NMotionEffects {

namespace P = NEffectProp;

namespace {

// 4^1.5, the top of the level range.
const double kTopLevelPower = 8.0;
const int kBlurPasses = 2;

double ItemValue(const Context_t& context, int id, int pageExtent)
{
    return NEffectKit::GetDoubleValue(context.itemValues, id, pageExtent / 2);
}

} // namespace

CPointF ItemCentre(const Context_t& context)
{
    return CPointF(ItemValue(context, P::kCenterX, context.pageSize.width),
                   ItemValue(context, P::kCenterY, context.pageSize.height));
}

CPointF ItemSize(const Context_t& context)
{
    return CPointF(ItemValue(context, P::kWidth, context.pageSize.width),
                   ItemValue(context, P::kHeight, context.pageSize.height));
}

double LevelFactor(int level, double logK)
{
    const double power = std::pow(static_cast<double>(std::max(level, 0)), 1.5);
    // Level 2 with ln 5: 2^1.5 = 2.83 maps to 3.83/9 x ln 5 = 0.68, and exp gives a factor of
    // 1.98.
    return std::exp(zolib::linearmap_lim(-1.0, kTopLevelPower, 0.0, logK).Map(power));
}

double LogOf5()
{
    static const double value = std::log(5.0);
    return value;
}

double LogOf4()
{
    static const double value = std::log(4.0);
    return value;
}

double LogOf8()
{
    static const double value = std::log(8.0);
    return value;
}

C2DMatrix Unplaced(const C2DMatrix& itemMatrix)
{
    C2DMatrix matrix = itemMatrix;
    matrix.Set(0, 2, 0.0);
    matrix.Set(1, 2, 0.0);
    return matrix;
}

C2DMatrix& PlaceBack(C2DMatrix& matrix, const C2DMatrix& itemMatrix)
{
    return matrix.Translate(itemMatrix.Get(0, 2), itemMatrix.Get(1, 2));
}

int UnitInt(const Context_t& context, int id, int defaultValue)
{
    return NEffectKit::GetIntValue(context.unitValues, id, defaultValue);
}

double UnitDouble(const Context_t& context, int id, double defaultValue)
{
    return NEffectKit::GetDoubleValue(context.unitValues, id, defaultValue);
}

int FirstChoice(const std::vector<int>& choices, int defaultValue)
{
    return choices.empty() ? defaultValue : choices.front();
}

// The record gets its own copy of the matrix, so a caller may pass the address of a local.
Recipe_t& AppendDraw(RecipeList& recipes, const C2DMatrix* matrix, double alpha)
{
    Recipe_t& recipe = NEffectKit::AppendRecipe(recipes, kRecipeDraw);
    if (matrix)
        recipe.matrix = std::make_shared<C2DMatrix>(*matrix);
    recipe.alpha = alpha;
    return recipe;
}

Recipe_t& AppendBlur(RecipeList& recipes, double blurX, double blurY, double alpha)
{
    Recipe_t& recipe = AppendDraw(recipes, nullptr, alpha);
    recipe.blur = std::make_shared<wxZOEffectTypes::BlurRecipe_t>();
    recipe.blur->blurX = std::max(blurX, 0.0);
    recipe.blur->blurY = std::max(blurY, 0.0);
    recipe.blur->passes = kBlurPasses;
    return recipe;
}

bool CStandardRecipeBuilder::BuildStandard(const Context_t& context, RecipeList& recipes) const
{
    if (context.pass != kEffectPassItem)
        return true;
    const double amount = GetAmount(context);
    // An amount above 1 adds no record and still counts as success; exactly 1 is drawn.
    if (amount > 1.0)
        return true;
    return BuildAt(context, recipes, std::max(amount, 0.0));
}

double CInOrOut::GetAmount(const Context_t& context) const
{
    const std::int64_t code =
        NEffectKit::EasingCode(UnitInt(context, P::kStartEasing, 1), UnitInt(context, P::kEndEasing, 1));
    const double p = NEffectKit::EaseByCode(code, context.progress);
    return IsIn() ? 1.0 - p : p;
}

bool CInOrOut::IsFadeOn(const Context_t& context, bool defaultValue) const
{
    return NEffectKit::GetBoolValue(context.unitValues, FadeId(), defaultValue);
}

int CInOrOut::FadeId() const
{
    return IsIn() ? P::kFadeIn : P::kFadeOut;
}

void CInOrOut::WriteEasing(ValueMap& values) const
{
    // Both ids are written because GetAmount reads an absent one as 1, which would ease the other
    // end too.
    values[P::kStartEasing] = IsIn() ? 1 : 0;
    values[P::kEndEasing] = IsIn() ? 0 : 1;
}

} // namespace NMotionEffects
