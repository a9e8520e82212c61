// Colours of the frame builder and the fill styles that paint primitives: a
// solid colour, a linear gradient or a circular gradient, made from the
// document's colour objects at a frame. Alpha products are rounded to the
// nearest byte.
#pragma once

#include "foundation/base/Polymorphic.h"
#include "model/core/ZoObjTypes.h"
#include "platform/swfkit/FSDatatypes.h"
#include "scene3d/Math3D.h"

#include <wx/colour.h>

#include <cstdint>
#include <memory>
#include <vector>

class CZoColorBase;
class CZoColorGrad;

namespace NImageBuilder {

class CInfo;

// x <= 0 gives 0, x >= 255 gives 255, otherwise floor(x + 0.5).
int RoundToByte(double x);

class CColour : public zolib::polymorphic
{
public:
    // Opaque white.
    CColour() = default;
    // Each channel clamped to 0..255.
    CColour(int red, int green, int blue);
    CColour(int red, int green, int blue, int alpha);
    explicit CColour(const wxColour& colour);
    // 0xAABBGGRR; an alpha byte of 0 is fully transparent.
    static CColour FromPacked(std::uint32_t packed);
    // 0x00BBGGRR read as opaque (the top byte is ignored).
    static CColour FromPackedOpaque(std::uint32_t packed);

    // The alpha becomes the byte rounding of alpha x factor.
    CColour& operator*=(double factor);

    int GetRed() const { return m_red; }
    int GetGreen() const { return m_green; }
    int GetBlue() const { return m_blue; }
    int GetAlpha() const { return m_alpha; }
    float GetRedF() const { return m_red * kByteToFloat; }
    float GetGreenF() const { return m_green * kByteToFloat; }
    float GetBlueF() const { return m_blue * kByteToFloat; }
    float GetAlphaF() const { return m_alpha * kByteToFloat; }
    // 0xAABBGGRR.
    std::uint32_t Pack() const;
    wxZO3DColor To3DColor() const;
    transform::FSColor ToFSColor() const;

    bool operator==(const CColour& other) const;
    bool operator!=(const CColour& other) const { return !(*this == other); }

    static constexpr float kByteToFloat = 0.003921568859368563f;

private:
    int m_red = 255;
    int m_green = 255;
    int m_blue = 255;
    int m_alpha = 255;
};

CColour operator*(const CColour& colour, double factor);
CColour operator*(double factor, const CColour& colour);

class CFillStyle : public zolib::polymorphic
{
public:
    // Multiplies the alpha of every colour of the fill.
    virtual CFillStyle& operator*=(double factor) = 0;
    virtual std::shared_ptr<CFillStyle> Clone() const = 0;
    // The width of the line or path that the fill paints; 0 when the fill
    // was made without one.
    double GetStrokeWidth() const { return m_strokeWidth; }
    void SetStrokeWidth(double width) { m_strokeWidth = width; }

private:
    double m_strokeWidth = 0.0;
};

class CFillStyleSolid final : public CFillStyle
{
public:
    CFillStyleSolid() = default;
    explicit CFillStyleSolid(const CColour& colour) : m_colour(colour) {}
    CFillStyleSolid& operator*=(double factor) override;
    std::shared_ptr<CFillStyle> Clone() const override;
    const CColour& GetColour() const { return m_colour; }
    void SetColour(const CColour& colour) { m_colour = colour; }

private:
    CColour m_colour;
};

struct SGradientStop
{
    double position = 0.0;
    CColour colour;
};

class CFillStyleGrad : public CFillStyle
{
public:
    typedef std::vector<SGradientStop> StopList;

    CFillStyleGrad& operator*=(double factor) override;
    // The stops become the colour object's, in its order (no sorting, no
    // clamping of positions).
    virtual void SetFromColorObject(const CZoColorGrad& colours, double strokeWidth);
    virtual void SetFromColorObject(const CZoColorGrad& colours);
    const StopList& GetStops() const { return m_stops; }
    StopList& GetStops() { return m_stops; }

private:
    StopList m_stops;
};

class CFillStyleGradL : public CFillStyleGrad
{
public:
    std::shared_ptr<CFillStyle> Clone() const override;
    using CFillStyleGrad::SetFromColorObject;
    // Also takes the angle from the colour object's rotation (degrees).
    void SetFromColorObject(const CZoColorGrad& colours) override;
    // Radians.
    virtual double GetAngle() const { return m_angle; }
    void SetAngle(double radians) { m_angle = radians; }

private:
    double m_angle = 0.0;
};

class CFillStyleGradC final : public CFillStyleGrad
{
public:
    std::shared_ptr<CFillStyle> Clone() const override;
};

std::shared_ptr<CFillStyle> MakeSolidFill(const CColour& colour);
std::shared_ptr<CFillStyle> MakeSolidFill(const CColour& colour, double strokeWidth);
// Stops (0, first) and (1, second).
std::shared_ptr<CFillStyle> MakeLinearGradient(const CColour& first, const CColour& second, double angle);
std::shared_ptr<CFillStyle> MakeCircularGradient(const CColour& first, const CColour& second);
// The fill of a document colour object (opaque white for a missing or
// unknown one), its alpha multiplied by the item's alpha at the context's
// frame.
std::shared_ptr<CFillStyle> CreateFillStyle(const std::shared_ptr<CZoColorBase>& colours,
                                            const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
std::shared_ptr<CFillStyle> CreateFillStyle(const std::shared_ptr<CZoColorBase>& colours,
                                            const CZoObjTypes::CZoObjPtr& item, const CInfo& context,
                                            double strokeWidth);

// Whether two fills (either may be null) paint alike: same kind, stroke
// width, colour or stops and angle.
bool IsSameFill(const CFillStyle* a, const CFillStyle* b);

int GetStopCount(const CFillStyleGrad& gradient);
// False, outputs unchanged, when the index is outside the stops.
bool GetStop(int index, const CFillStyleGrad& gradient, CColour& colour, double& position);

} // namespace NImageBuilder
