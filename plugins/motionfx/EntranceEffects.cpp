/*
 * Builds the draw and blur records of whole-item entrances and exits from one amount, where 0 is
 * the item at rest and 1 is fully displaced. The inflate classes limit the amount in their own
 * BuildRecipes and then call the virtual BuildAt, while the spin and side classes are driven by
 * the standard recipe builder. The choice methods write starting values into a map under the same
 * ids that the build methods read.
 */
#include "plugins/motionfx/EntranceEffects.h"

#include "plugins/effectcommon/EffectPropIds.h"

#include <algorithm>
#include <cmath>

namespace NMotionEffects {

namespace {

namespace P = NEffectProp;

// A value other than these two, such as the default 2, blurs along both axes.
enum : int
{
    kBlurXOnly = 0,
    kBlurYOnly = 1
};

enum : int
{
    kOffRight = 0,
    kOffLeft = 1
};

// Easing codes of the lean and slide phases.
const std::int64_t kEaseSlowRapid = 2;
const std::int64_t kEaseSlowSlow = 0;
const std::int64_t kEaseRapidSlow = 32;
const std::int64_t kEaseRapidNormal = 33;
const double kMaxLeanDegrees = 40.0;
const int kMaxEnergy = 4;

// 1 up to a = 0.5, then falling to 0 at a = 1.
double Fade(double amount)
{
    return zolib::linearmap_lim(0.5, 1.0, 1.0, 0.0).Map(amount);
}

double InOutFactor(const Context_t& context)
{
    return LevelFactor(UnitInt(context, P::kLevel, 2), LogOf8());
}

// A matrix leaning by shear about the item's bottom edge, placed at x.
C2DMatrix Leaning(const Context_t& context, double lean, double x)
{
    C2DMatrix matrix = Unplaced(context.itemMatrix);
    matrix.Shear(lean).Translate(x, context.itemMatrix.Get(1, 2));
    return matrix;
}

// The x translation of a matrix leaning about its bottom edge.
double LeanX(const Context_t& context, double lean)
{
    // The added term is the sideways shift that the shear gives the bottom edge, half a height
    // from the centre. A lean of 40 degrees on a height of 100 adds about 42.
    return context.itemMatrix.Get(0, 2) + std::tan(lean) * ItemSize(context).y / 2.0;
}

// The x of the item fully outside the page on the side.
double OffPage(const Context_t& context, double from, bool right)
{
    const CPointF centre = ItemCentre(context);
    const double width = ItemSize(context).x;
    // Puts the centre half a width past the page edge and keeps an offset already held in from.
    // With page width 800, item width 100, and centre and from both 300, the right side gives 850
    // and the left -50.
    return right ? from - centre.x + context.pageSize.width + width / 2.0 : from - centre.x - width / 2.0;
}

void WriteRotationChoice(int choice, ValueMap& values)
{
    // A choice other than 0, 1 or 2 leaves a rotation already in the map as it was.
    switch (choice) {
    case 0:
        values[P::kRotation] = 0;
        break;
    case 1:
        values[P::kRotation] = 360;
        break;
    case 2:
        values[P::kRotation] = -360;
        break;
    default:
        break;
    }
}

} // namespace

// ---------------------------------------------------------------------------

const int* CInflateDeflateEffect::GetValueIds() const
{
    static const int in[] = {P::kLevel, P::kStartEasing, P::kEndEasing, P::kRotation, P::kFadeIn, 0};
    static const int out[] = {P::kLevel, P::kStartEasing, P::kEndEasing, P::kRotation, P::kFadeOut, 0};
    return IsIn() ? in : out;
}

double CInflateDeflateEffect::ScaleAt(const Context_t& context, double amount) const
{
    // With factor 0.8 and amount 1, sign 1 gives 1 / 1.25 = 0.8 and sign -1 gives 1 / 0.75 = 1.33;
    // amount 0 gives 1 either way. Sign -1 needs a factor above 0.5 to keep the denominator
    // positive up to amount 1.
    const double sign = m_sizeFlag == IsIn() ? -1.0 : 1.0;
    return 1.0 / ((1.0 / InOutFactor(context) - 1.0) * sign * amount + 1.0);
}

bool CInflateDeflateEffect::BuildRecipes(const Context_t& context, RecipeList& recipes) const
{
    if (context.pass != kEffectPassItem)
        return true;
    const double amount = GetAmount(context);
    // An amount above 1 adds no record yet counts as success, while a negative one is held at the
    // rest pose.
    if (amount > 1.0)
        return true;
    return BuildAt(context, recipes, std::max(amount, 0.0), 1.0);
}

bool CInflateDeflateEffect::BuildAt(const Context_t& context, RecipeList& recipes, double amount, double) const
{
    const double s = ScaleAt(context, amount);
    const double turn = Radians(UnitDouble(context, P::kRotation, 0.0));
    // Entrance and exit turn in opposite senses: a rotation of 360 at amount 0.5 gives -180
    // degrees for an entrance and 180 for an exit.
    const double r = (IsIn() ? -1.0 : 1.0) * amount * turn;
    C2DMatrix matrix = Unplaced(context.itemMatrix);
    // Scale and turn come between taking the placement off and putting it back, so they do not
    // swing the item across the page.
    matrix.Scale(s, s).Rotate(r);
    PlaceBack(matrix, context.itemMatrix);
    AppendDraw(recipes, &matrix, IsFadeOn(context, true) ? Fade(amount) : 1.0);
    return true;
}

bool CInflateDeflateEffect::FillValuesFromChoices(const std::vector<int>& choices, const wxSize&,
                                                  ValueMap& values) const
{
    WriteRotationChoice(FirstChoice(choices, 0), values);
    WriteEasing(values);
    values[FadeId()] = 1;
    return true;
}

// ---------------------------------------------------------------------------

const int* CBlurInflateDeflateEffect::GetValueIds() const
{
    static const int in[] = {P::kLevel, P::kStartEasing, P::kEndEasing, P::kMotionDirection, P::kFadeIn, 0};
    static const int out[] = {P::kLevel, P::kStartEasing, P::kEndEasing, P::kMotionDirection, P::kFadeOut, 0};
    return IsIn() ? in : out;
}

bool CBlurInflateDeflateEffect::BuildAt(const Context_t& context, RecipeList& recipes, double amount, double) const
{
    // The blur follows the change in size, so it is 0 at rest and carries a sign: a scale of 0.8
    // gives -0.2.
    const double grow = ScaleAt(context, amount) - 1.0;
    const double sx = std::fabs(context.itemMatrix.Get(0, 0));
    const double sy = std::fabs(context.itemMatrix.Get(1, 1));
    const int mode = UnitInt(context, P::kMotionDirection, 2);
    AppendBlur(recipes, mode == kBlurYOnly ? 0.0 : sx * grow, mode == kBlurXOnly ? 0.0 : sy * grow,
               IsFadeOn(context, true) ? Fade(amount) : 1.0);
    return true;
}

bool CBlurInflateDeflateEffect::FillValuesFromChoices(const std::vector<int>& choices, const wxSize&,
                                                      ValueMap& values) const
{
    values[P::kMotionDirection] = FirstChoice(choices, 0);
    WriteEasing(values);
    // Fade is written as off here, although BuildAt takes an absent fade value as on.
    values[FadeId()] = 0;
    return true;
}

// ---------------------------------------------------------------------------

const int* CSpinInOrOut::GetValueIds() const
{
    static const int in[] = {P::kDirection, P::kRotationCount, P::kStartEasing, P::kEndEasing, P::kFadeIn, 0};
    static const int out[] = {P::kDirection, P::kRotationCount, P::kStartEasing, P::kEndEasing, P::kFadeOut, 0};
    return IsIn() ? in : out;
}

bool CSpinInOrOut::BuildAt(const Context_t& context, RecipeList& recipes, double amount) const
{
    // The extra quarter turn makes a whole rotation count end edge-on: with count 1, k is 0.75 and
    // the cosine at amount 1 is cos(1.5 pi) = 0. Between amounts 1/3 and 1 it is negative, which
    // mirrors the item.
    const double k = UnitDouble(context, P::kRotationCount, 1.0) / 2.0 + 0.25;
    const double d = std::cos(2.0 * kPi * k * amount);
    const bool aboutVertical = UnitInt(context, P::kDirection, 0) == 0;
    C2DMatrix matrix = Unplaced(context.itemMatrix);
    matrix.Scale(aboutVertical ? d : 1.0, aboutVertical ? 1.0 : d);
    PlaceBack(matrix, context.itemMatrix);
    AppendDraw(recipes, &matrix, IsFadeOn(context, true) ? Fade(amount) : 1.0);
    return true;
}

bool CSpinInOrOut::FillValuesFromChoices(const std::vector<int>& choices, const wxSize&, ValueMap& values) const
{
    values[P::kDirection] = FirstChoice(choices, 0);
    values[P::kRotationCount] = 1;
    WriteEasing(values);
    values[FadeId()] = 1;
    return true;
}

// ---------------------------------------------------------------------------

const int* CInOrOut_Side::GetValueIds() const
{
    static const int ids[] = {P::kEnergy, 0};
    return ids;
}

bool CInOrOut_Side::BuildAt(const Context_t& context, RecipeList& recipes, double a) const
{
    const double energy = UnitInt(context, P::kEnergy, 3);
    const double e = Radians(zolib::linearmap_lim(0.0, kMaxEnergy, 0.0, kMaxLeanDegrees).Map(energy));
    const double sigma = m_right ? 1.0 : -1.0;
    // These points split the amount into lean, swing and slide. Energy 3 gives a lean of 30
    // degrees, p1 = 3/7 and p2 = 4/7. Energy 0 makes both 0, so amounts from 0 up go straight to
    // the slide and the divisions by p1 and p2 - p1 are not reached.
    const double p1 = energy / 7.0;
    const double p2 = 4.0 * energy / 21.0;
    C2DMatrix matrix;
    if (a < p1) {
        const double lean = -sigma * e * NEffectKit::EaseByCode(kEaseSlowRapid, a / p1);
        matrix = Leaning(context, lean, LeanX(context, lean));
    } else if (a < p2) {
        // Swings through upright to the opposite lean, starting where the first phase ended. With
        // energy 3, a = 0.5 gives u = 0.5, an eased 0.18 and a lean still about 19 degrees to the
        // first side.
        const double u = (a - p1) / (p2 - p1);
        const double lean =
            zolib::linearmap(0.0, 1.0, -sigma * e, sigma * e).Map(NEffectKit::EaseByCode(kEaseSlowRapid, u));
        matrix = Leaning(context, lean, LeanX(context, lean));
    } else {
        const double u = (a - p2) / (1.0 - p2);
        const double slide = NEffectKit::EaseByCode(IsIn() ? kEaseRapidSlow : kEaseRapidNormal, u);
        // The slide starts at the x where the swing ended and holds that lean, so the item does
        // not jump at p2.
        const double from = LeanX(context, sigma * e);
        const double to = OffPage(context, from, m_right);
        matrix = Leaning(context, sigma * e, from * (1.0 - slide) + slide * to);
    }
    AppendDraw(recipes, &matrix);
    return true;
}

bool CInOrOut_Side::FillValuesFromChoices(const std::vector<int>&, const wxSize&, ValueMap&) const
{
    return true;
}

// ---------------------------------------------------------------------------

const int* CInOrOut_Blur_Side::GetValueIds() const
{
    static const int ids[] = {P::kLevel, P::kHorizontalDirection, 0};
    return ids;
}

bool CInOrOut_Blur_Side::BuildAt(const Context_t& context, RecipeList& recipes, double a) const
{
    // The position follows this eased value, while the blur below follows the plain amount.
    const double b = NEffectKit::EaseByCode(IsIn() ? kEaseSlowSlow : kEaseSlowRapid, a);
    const double grow = 1.0 / (a * (1.0 / InOutFactor(context) - 1.0) + 1.0) - 1.0;
    const double tx = context.itemMatrix.Get(0, 2);
    double target = 0.0;
    switch (UnitInt(context, P::kHorizontalDirection, kOffRight)) {
    case kOffRight:
        target = OffPage(context, tx, true);
        break;
    case kOffLeft:
        target = OffPage(context, tx, false);
        break;
    default:
        break;
    }
    C2DMatrix matrix = Unplaced(context.itemMatrix);
    matrix.Translate((1.0 - b) * tx + b * target, context.itemMatrix.Get(1, 2));
    // The moved matrix is attached after the append, as the call takes none. The y blur is 0
    // because the slide is horizontal.
    Recipe_t& recipe = AppendBlur(recipes, std::fabs(context.itemMatrix.Get(0, 0)) * grow, 0.0);
    recipe.matrix = std::make_shared<C2DMatrix>(matrix);
    return true;
}

bool CInOrOut_Blur_Side::FillValuesFromChoices(const std::vector<int>& choices, const wxSize&,
                                               ValueMap& values) const
{
    values[P::kHorizontalDirection] = FirstChoice(choices, 0);
    values[P::kLevel] = 2;
    return true;
}

} // namespace NMotionEffects
