/*
 * Turns points into pixels, packs and unpacks the colour integer, and resamples images.
 * PointsToPixels divides by the factor that GetPointsPerPixel computes once and then keeps, so the
 * wx application must exist before the first conversion, or the headless density stays for the
 * whole run.
 */
#include "foundation/base/ScreenAndColour.h"

#include "foundation/base/Format.h"
#include "foundation/geom/Geometry.h"

#include <wx/app.h>
#include <wx/dcscreen.h>

namespace zowx {

namespace {

// What a screen of the usual density reports; used without a display.
const double kHeadlessPpi = 96.0;

} // namespace

double PointsPerPixelForPpi(double ppi)
{
    return ppi > 0 ? 72.0 / ppi : 1.0;
}

double CalcPointsPerPixel()
{
    double ppi = kHeadlessPpi;
    // wxScreenDC needs a GUI application, so a console run or a call before wxTheApp is set keeps
    // the default.
    if (wxTheApp && wxTheApp->IsGUI()) {
        wxScreenDC dc;
        ppi = dc.GetPPI().x;
    }
    return PointsPerPixelForPpi(ppi);
}

double GetPointsPerPixel()
{
    static const double value = CalcPointsPerPixel();
    return value;
}

int PointsToPixels(int points)
{
    // At 96 pixels per inch a pixel is 0.75 points, so 12 points give 16 pixels.
    return geom::RoundToInt(points / GetPointsPerPixel());
}

std::uint32_t PackColour(int c2, int c1, int c0, int alpha)
{
    return (std::uint32_t(ClampToByte(alpha)) << 24) | (std::uint32_t(ClampToByte(c2)) << 16) |
           (std::uint32_t(ClampToByte(c1)) << 8) | std::uint32_t(ClampToByte(c0));
}

wxColour IntToColour(std::uint32_t colour)
{
    return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

TColourAndAlpha MakeColourAndAlpha(std::uint32_t colour)
{
    // 0x80FF0000 gives pure blue with alpha 128.
    return TColourAndAlpha(IntToColour(colour), int(colour >> 24));
}

std::uint32_t ColourToInt(const wxColour& colour, int alpha)
{
    return PackColour(colour.Blue(), colour.Green(), colour.Red(), alpha);
}

std::uint32_t ColourToOpaqueInt(const wxColour& colour)
{
    return 0xFF000000u | (std::uint32_t(colour.Blue()) << 16) |
           (std::uint32_t(colour.Green()) << 8) | std::uint32_t(colour.Red());
}

wxImage ScaleImage(wxImage image, int width, int height)
{
    // wx asserts on a size below 1.
    if (!image.IsOk() || width < 1 || height < 1)
        return wxImage();
    return image.Scale(width, height, wxIMAGE_QUALITY_NORMAL);
}

} // namespace zowx
