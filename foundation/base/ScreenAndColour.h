// Points and screen pixels, and the packed colour integer the document
// stores: 0xAABBGGRR, red in the lowest byte, alpha in the top byte.
#pragma once

#include <wx/colour.h>
#include <wx/image.h>

#include <cstdint>
#include <utility>

namespace zowx {

// 72 / the given pixels per inch; 1.0 for a screen that reports 0 or less.
double PointsPerPixelForPpi(double ppi);
// Points per pixel of the screen (horizontal); 96 pixels per inch when the
// program runs without a display.
double CalcPointsPerPixel();
// CalcPointsPerPixel() of the first call, kept for the rest of the run.
double GetPointsPerPixel();
int PointsToPixels(int points);

// alpha·2^24 + c2·2^16 + c1·2^8 + c0, each clamped to 0..255.
std::uint32_t PackColour(int c2, int c1, int c0, int alpha);
// Red from bits 0-7, green 8-15, blue 16-23; opaque. The top byte is ignored.
wxColour IntToColour(std::uint32_t colour);

// A colour (its own alpha 255) with the alpha of the colour integer.
typedef std::pair<wxColour, int> TColourAndAlpha;
TColourAndAlpha MakeColourAndAlpha(std::uint32_t colour);

std::uint32_t ColourToInt(const wxColour& colour, int alpha);
std::uint32_t ColourToOpaqueInt(const wxColour& colour);

// A copy resampled to width x height, nearest pixel. A size below 1 or an
// empty image gives an empty image.
wxImage ScaleImage(wxImage image, int width, int height);

} // namespace zowx
