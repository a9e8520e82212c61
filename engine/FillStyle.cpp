/*
 * Implements byte-based colours and the solid, linear and circular fills that carry them.
 * CreateFillStyle picks the fill class from the type of the document's colour object, copies its
 * colours into a new fill and then multiplies in the item's alpha, which touches alpha bytes only.
 * Because each call makes its own fill, scaling or changing one does not reach the document or
 * another fill. IsSameFill compares finished fills by value, not by identity.
 */
#include "engine/FillStyle.h"

#include "engine/BuildContext.h"
#include "engine/ObjectCast.h"
#include "foundation/base/ScreenAndColour.h"
#include "model/items/ZoColor.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace NImageBuilder {

namespace {

const double kDegreesToRadians = 0.017453292519943295;

int ClampByte(int v)
{
    return std::clamp(v, 0, 255);
}

// Every shape of every frame asks this: casts remembered per colour type.
std::shared_ptr<CFillStyle> FillOfColourObject(const std::shared_ptr<CZoColorBase>& colours)
{
    // The casts are tried in turn, and a colour object that matches none of them ends as opaque
    // white at the bottom.
    if (const auto* solid = ObjectCast<CZoColorSolid>(colours))
        return MakeSolidFill(CColour::FromPacked(static_cast<std::uint32_t>(solid->GetInt(NPropId::kColor))));
    if (const auto* linear = ObjectCast<CZoColorGradL>(colours)) {
        auto fill = std::make_shared<CFillStyleGradL>();
        fill->SetFromColorObject(*linear);
        return fill;
    }
    if (const auto* circular = ObjectCast<CZoColorGradC>(colours)) {
        auto fill = std::make_shared<CFillStyleGradC>();
        fill->SetFromColorObject(*circular);
        return fill;
    }
    return MakeSolidFill(CColour());
}

} // namespace

int RoundToByte(double x)
{
    // Written as a negated comparison so that NaN also gives 0; converting NaN to int would be
    // undefined. Halves round up: 127.5 becomes 128.
    if (!(x > 0.0))
        return 0;
    if (x >= 255.0)
        return 255;
    return static_cast<int>(std::floor(x + 0.5));
}

// ---- CColour ----------------------------------------------------------------

CColour::CColour(int red, int green, int blue)
    : m_red(ClampByte(red)), m_green(ClampByte(green)), m_blue(ClampByte(blue))
{
}

CColour::CColour(int red, int green, int blue, int alpha)
    : m_red(ClampByte(red)), m_green(ClampByte(green)), m_blue(ClampByte(blue)), m_alpha(ClampByte(alpha))
{
}

// Delegates to the three-channel constructor, so the alpha of the wxColour is dropped and the
// result is opaque.
CColour::CColour(const wxColour& colour) : CColour(colour.Red(), colour.Green(), colour.Blue())
{
}

CColour CColour::FromPacked(std::uint32_t packed)
{
    // Red sits in the low byte: 0x80332211 gives red 0x11, green 0x22, blue 0x33 and alpha 0x80.
    return CColour(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF, (packed >> 24) & 0xFF);
}

CColour CColour::FromPackedOpaque(std::uint32_t packed)
{
    return CColour(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
}

CColour& CColour::operator*=(double factor)
{
    // Rounds at every multiplication, so the alpha stays a whole byte: 255 x 0.5 is 127.5 and is
    // stored as 128. A factor above 1 saturates at 255, and a negative one gives 0.
    m_alpha = RoundToByte(m_alpha * factor);
    return *this;
}

std::uint32_t CColour::Pack() const
{
    // Blue is passed first and red third, which puts red in the low byte, the layout FromPacked
    // reads back. The digests rely on this layout too.
    return zowx::PackColour(m_blue, m_green, m_red, m_alpha);
}

wxZO3DColor CColour::To3DColor() const
{
    return wxZO3DColor(GetRedF(), GetGreenF(), GetBlueF(), GetAlphaF());
}

transform::FSColor CColour::ToFSColor() const
{
    return transform::FSColor(m_red, m_green, m_blue, m_alpha);
}

bool CColour::operator==(const CColour& other) const
{
    return m_red == other.m_red && m_green == other.m_green && m_blue == other.m_blue && m_alpha == other.m_alpha;
}

CColour operator*(const CColour& colour, double factor)
{
    CColour result(colour);
    result *= factor;
    return result;
}

CColour operator*(double factor, const CColour& colour)
{
    return colour * factor;
}

// ---- Fill styles --------------------------------------------------------------

CFillStyleSolid& CFillStyleSolid::operator*=(double factor)
{
    m_colour *= factor;
    return *this;
}

std::shared_ptr<CFillStyle> CFillStyleSolid::Clone() const
{
    return std::make_shared<CFillStyleSolid>(*this);
}

CFillStyleGrad& CFillStyleGrad::operator*=(double factor)
{
    // Each stop rounds its own alpha; positions, and with them the shape of the gradient, stay as
    // they are.
    for (SGradientStop& stop : m_stops)
        stop.colour *= factor;
    return *this;
}

void CFillStyleGrad::SetFromColorObject(const CZoColorGrad& colours, double strokeWidth)
{
    // This call is virtual: on a linear gradient it reaches the override, so the angle is taken
    // over along with the stops.
    SetFromColorObject(colours);
    SetStrokeWidth(strokeWidth);
}

void CFillStyleGrad::SetFromColorObject(const CZoColorGrad& colours)
{
    // Clearing first lets one fill be set again from another colour object without keeping old
    // stops. The stroke width is not touched here.
    m_stops.clear();
    m_stops.reserve(colours.GetStopCount());
    for (int i = 0; i < colours.GetStopCount(); ++i) {
        const std::shared_ptr<CZoColorUnit> unit = colours.GetStop(i);
        SGradientStop stop;
        stop.position = unit->GetDouble(NPropId::kStopPosition);
        stop.colour = CColour::FromPacked(static_cast<std::uint32_t>(unit->GetInt(NPropId::kColor)));
        m_stops.push_back(stop);
    }
}

std::shared_ptr<CFillStyle> CFillStyleGradL::Clone() const
{
    // The copy constructor carries everything over: the stops, the angle and the stroke width of
    // the base class. The stops are held by value, so scaling the clone leaves the original alone.
    return std::make_shared<CFillStyleGradL>(*this);
}

void CFillStyleGradL::SetFromColorObject(const CZoColorGrad& colours)
{
    // The qualified name calls the base version for the stops; an unqualified call would come back
    // to this override and recurse without end.
    CFillStyleGrad::SetFromColorObject(colours);
    // The document holds degrees and the fill holds radians: 90 becomes about 1.5708.
    m_angle = colours.GetDouble(NPropId::kRotation) * kDegreesToRadians;
}

std::shared_ptr<CFillStyle> CFillStyleGradC::Clone() const
{
    return std::make_shared<CFillStyleGradC>(*this);
}

std::shared_ptr<CFillStyle> MakeSolidFill(const CColour& colour)
{
    return std::make_shared<CFillStyleSolid>(colour);
}

std::shared_ptr<CFillStyle> MakeSolidFill(const CColour& colour, double strokeWidth)
{
    auto fill = std::make_shared<CFillStyleSolid>(colour);
    fill->SetStrokeWidth(strokeWidth);
    return fill;
}

std::shared_ptr<CFillStyle> MakeLinearGradient(const CColour& first, const CColour& second, double angle)
{
    auto fill = std::make_shared<CFillStyleGradL>();
    fill->GetStops() = {{0.0, first}, {1.0, second}};
    // The angle is stored as given, so callers pass radians; only the path from a colour object
    // converts degrees.
    fill->SetAngle(angle);
    return fill;
}

std::shared_ptr<CFillStyle> MakeCircularGradient(const CColour& first, const CColour& second)
{
    auto fill = std::make_shared<CFillStyleGradC>();
    fill->GetStops() = {{0.0, first}, {1.0, second}};
    return fill;
}

std::shared_ptr<CFillStyle> CreateFillStyle(const std::shared_ptr<CZoColorBase>& colours,
                                            const CZoObjTypes::CZoObjPtr& item, const CInfo& context)
{
    // The fill is newly made, so scaling it in place is harmless to the colour object. With a
    // stored alpha of 200 and an item alpha of 0.5 the fill ends at 100.
    std::shared_ptr<CFillStyle> fill = FillOfColourObject(colours);
    *fill *= GetAlphaAt(context, item);
    return fill;
}

std::shared_ptr<CFillStyle> CreateFillStyle(const std::shared_ptr<CZoColorBase>& colours,
                                            const CZoObjTypes::CZoObjPtr& item, const CInfo& context,
                                            double strokeWidth)
{
    std::shared_ptr<CFillStyle> fill = CreateFillStyle(colours, item, context);
    // The width is set after the alpha step, which does not affect it, so it is kept exactly as
    // passed.
    fill->SetStrokeWidth(strokeWidth);
    return fill;
}

int GetStopCount(const CFillStyleGrad& gradient)
{
    return static_cast<int>(gradient.GetStops().size());
}

bool GetStop(int index, const CFillStyleGrad& gradient, CColour& colour, double& position)
{
    // The index is checked on both sides before either output is written, so a caller's values
    // survive a failed call.
    if (index < 0 || index >= GetStopCount(gradient))
        return false;
    colour = gradient.GetStops()[index].colour;
    position = gradient.GetStops()[index].position;
    return true;
}

bool IsSameFill(const CFillStyle* a, const CFillStyle* b)
{
    // Two missing fills count as the same, a missing and a present one do not. This also has to
    // come before typeid, which needs real objects to look at.
    if (!a || !b)
        return a == b;
    // Exact types are compared, so a linear and a circular gradient differ even with equal stops.
    // Widths, positions and angles are compared without tolerance, so the smallest difference
    // makes two fills unequal.
    if (typeid(*a) != typeid(*b) || a->GetStrokeWidth() != b->GetStrokeWidth())
        return false;
    // Same kinds: a solid fill is a final class, so its type alone tells.
    if (typeid(*a) == typeid(CFillStyleSolid))
        return static_cast<const CFillStyleSolid*>(a)->GetColour() == static_cast<const CFillStyleSolid*>(b)->GetColour();
    const auto* first = dynamic_cast<const CFillStyleGrad*>(a);
    const auto* second = dynamic_cast<const CFillStyleGrad*>(b);
    if (!first || !second || first->GetStops().size() != second->GetStops().size())
        return false;
    // Stops are compared pairwise in their stored order; the same stops in another order count as
    // a different fill.
    for (size_t i = 0; i < first->GetStops().size(); ++i) {
        const SGradientStop& x = first->GetStops()[i];
        const SGradientStop& y = second->GetStops()[i];
        if (x.position != y.position || x.colour != y.colour)
            return false;
    }
    const auto* linear = dynamic_cast<const CFillStyleGradL*>(a);
    // The types were found equal above, so when a is linear b is too and the static cast holds. A
    // circular gradient has no angle and is already known to match here.
    return !linear || linear->GetAngle() == static_cast<const CFillStyleGradL*>(b)->GetAngle();
}

} // namespace NImageBuilder
