/*
 * Reveals or hides an item by drawing it through a moving quad-strip mask. The shared BuildRecipes
 * spreads the work over three passes: the first opens the mask through the virtual BuildMask, the
 * second draws the item plainly and the last ends the mask, so they have to run in that order.
 * Strip points are laid out around the item's centre, and at amount 0 the mask covers the whole
 * item.
 */
#include "plugins/motionfx/MaskWipes.h"

#include "plugins/effectcommon/EffectPropIds.h"

#include <algorithm>

namespace NMotionEffects {

namespace {

namespace P = NEffectProp;

// Stripe and slice counts by level 0 to 4; a negative level counts as 0,
// a level above 4 as 4.
const int kStripeCounts[] = {3, 5, 7, 10, 15};
const int kSliceCounts[] = {2, 3, 6, 10, 16};
const int kTopLevel = 4;
// Mask points are hundredths of the item's own frame.
const double kHundredths = 100.0;
const double kToItemFrame = 0.01;

int CountOfLevel(const Context_t& context, const int (&counts)[5])
{
    return counts[std::clamp(UnitInt(context, P::kStreakCount, 2), 0, kTopLevel)];
}

void AddPoint(std::vector<CPointF>& points, double x, double y)
{
    points.emplace_back(x, y);
}

} // namespace

double CSimpleMaskSfx::GetAmount(const Context_t& context) const
{
    const double v = IsIn() ? 1.0 - context.progress : context.progress;
    // Changes fast near 0 and flattens near 1: an entrance at progress 0.25 has v = 0.75 and an
    // amount of 0.9375.
    return v * (2.0 - v);
}

Recipe_t& CSimpleMaskSfx::AddMaskRecipe(RecipeList& recipes, int kind) const
{
    Recipe_t& recipe = NEffectKit::AppendRecipe(recipes, kind);
    recipe.isMask = true;
    recipe.maskOption = false;
    // Starts empty and must exist before the return, because both BuildMask methods dereference it
    // at once.
    recipe.points = std::make_shared<std::vector<CPointF>>();
    return recipe;
}

bool CSimpleMaskSfx::BuildRecipes(const Context_t& context, RecipeList& recipes) const
{
    switch (context.pass) {
    case kEffectPassBefore:
        BuildMask(context, recipes);
        break;
    case kEffectPassItem:
        NEffectKit::AppendRecipe(recipes, kRecipeDraw);
        break;
    case kEffectPassAfter:
        NEffectKit::AppendRecipe(recipes, kRecipeEndMask);
        break;
    default:
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------

const int* CMaskStripe::GetValueIds() const
{
    static const int ids[] = {P::kStreakCount, 0};
    return ids;
}

void CMaskStripe::BuildMask(const Context_t& context, RecipeList& recipes) const
{
    const int c = CountOfLevel(context, kStripeCounts);
    const double l = GetAmount(context);
    Recipe_t& recipe = AddMaskRecipe(recipes, kRecipeQuadStrip);
    std::vector<CPointF>& points = *recipe.points;
    for (int g = 0; g <= c; ++g) {
        const double centre = static_cast<double>(g) / c - 0.5;
        // Stripes widen with g but do not meet, because (g + 0.5) / (c + 0.6) stays below 1. With
        // c = 7 the half width grows from 0.005 at g = 0 to 0.061 at g = 6, against a half spacing
        // of 0.071.
        const double half = 0.5 * (g + 0.5) / (c * (c + 0.6));
        const double lo = kHundredths * (centre - half);
        // The last stripe reaches far to the right, so that it alone covers the item once the
        // strip has moved left by 1.
        const double hi = kHundredths * (g == c ? centre + 2.0 : centre + half);
        // Stripes alternate in direction so that the pieces joining one to the next lie around y =
        // 190 to 200, well outside the item's -50 to 50.
        if (g % 2 == 0) {
            AddPoint(points, lo, -190);
            AddPoint(points, hi, -200);
            AddPoint(points, lo, 200);
            AddPoint(points, hi, 190);
        } else {
            AddPoint(points, hi, 200);
            AddPoint(points, lo, 190);
            AddPoint(points, hi, -190);
            AddPoint(points, lo, -200);
        }
    }
    C2DMatrix placement;
    // The shift follows the scale, so it counts in item widths, and precedes the rotation, so it
    // runs along the wipe angle. Amount 0 moves the strip by -1 and amount 1 by +1.
    placement.Scale(kToItemFrame, kToItemFrame).Translate(2.0 * l - 1.0, 0.0).Rotate(m_wipeAngle);
    recipe.matrix = std::make_shared<C2DMatrix>(context.itemMatrix * placement);
}

bool CMaskStripe::FillValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap& values) const
{
    values[P::kStreakCount] = 2;
    return true;
}

// ---------------------------------------------------------------------------

const int* CMaskStripe2::GetValueIds() const
{
    static const int ids[] = {P::kDirection, P::kStreakCount, 0};
    return ids;
}

void CMaskStripe2::BuildMask(const Context_t& context, RecipeList& recipes) const
{
    const double angle = UnitInt(context, P::kDirection, 0) != 0 ? kPi / 2.0 : 0.0;
    const int n = CountOfLevel(context, kSliceCounts);
    const double w = 1.0 / n;
    const double l = GetAmount(context);
    Recipe_t& recipe = AddMaskRecipe(recipes, kRecipeQuadStrip);
    std::vector<CPointF>& points = *recipe.points;
    for (int i = 0; i < n; ++i) {
        const double y0 = kHundredths * (i * w - 0.5);
        const double y1 = kHundredths * ((i + 1) * w - 0.5);
        // Odd slices are covered from the left up to 0.5 - l, so l = 0.25 ends them at x = 25;
        // even slices get zero width in this loop.
        const double x = kHundredths * (i % 2 == 1 ? 0.5 - l : -2.0);
        AddPoint(points, -200, y0);
        AddPoint(points, x, y0);
        AddPoint(points, -200, y1);
        AddPoint(points, x, y1);
    }
    // Running back from the last slice starts at y = 50, where the first loop ended, so the join
    // between the loops has no area.
    for (int i = n - 1; i >= 0; --i) {
        const double y0 = kHundredths * (i * w - 0.5);
        const double y1 = kHundredths * ((i + 1) * w - 0.5);
        // Even slices are covered from l - 0.5 rightwards, so neighbours withdraw in opposite
        // directions; odd ones get just a sliver from 190 to 200, outside the item.
        const double x = kHundredths * (i % 2 == 1 ? 1.9 : l - 0.5);
        AddPoint(points, x, y1);
        AddPoint(points, 200, y1);
        AddPoint(points, x, y0);
        AddPoint(points, 200, y0);
    }
    C2DMatrix placement;
    placement.Scale(kToItemFrame, kToItemFrame).Rotate(angle);
    recipe.matrix = std::make_shared<C2DMatrix>(context.itemMatrix * placement);
}

bool CMaskStripe2::FillValuesFromChoices(const std::vector<int>& choices, const wxSize&, ValueMap& values) const
{
    values[P::kDirection] = FirstChoice(choices, 0);
    values[P::kStreakCount] = 2;
    return true;
}

} // namespace NMotionEffects
