// Image services shared by several parts of the program.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <cstddef>
#include <valarray>

// Decodes a PNG file held in memory (the default image of the file). Bytes
// that are not a PNG file give a null image; the toolkit logs why. The PNG
// image handler must be registered (the application does that at start-up).
wxImage LoadPngFromMemory(const void* bytes, std::size_t length);

namespace zowx
{

// Red, green and blue on the 0..255 scale, so that colours can be blended
// arithmetically.
typedef std::valarray<double> ColourVector;

// True for a valid image at least as wide and as high as a target of at least
// 1 x 1.
bool CanShrinkImage(const wxImage& image, const wxSize& target);

// Area-averaging reduction to the target size. A null image when the image
// cannot be shrunk to it; the image itself (sharing its pixels) when it already
// has that size. An alpha plane wins over a mask colour.
wxImage ShrinkImage(const wxImage& image, const wxSize& target);

// The three variants behind ShrinkImage. They work in single precision, as the
// stored pictures of published movies depend on it, and answer a null image
// for a target that CanShrinkImage refuses (and the alpha and mask variants
// for an image without an alpha plane or a mask colour).
// RGB average: no alpha plane, no mask colour.
wxImage ShrinkImageRGB(const wxImage& image, const wxSize& target);
// Alpha-weighted average; the result has an alpha plane.
wxImage ShrinkImageWithAlpha(const wxImage& image, const wxSize& target);
// Average over the pixels not of the mask colour; the result carries the
// transparency as an alpha plane and has no mask colour.
wxImage ShrinkImageWithMask(const wxImage& image, const wxSize& target);

// A copy with an alpha plane: 0 where the pixel is of the mask colour, 255
// elsewhere (everywhere for an image without a mask); no mask colour.
wxImage MaskToAlpha(const wxImage& image);

ColourVector ColourToVector(const wxColour& colour);
// Each channel clamped to 0..255 and rounded half up (NaN gives 0); missing
// elements count as 0. The colour is opaque.
wxColour VectorToColour(const ColourVector& vector);

} // namespace zowx
