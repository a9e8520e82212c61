/*
 * Loads PNG data, shrinks images by averaging areas, and converts masks and colours. The shrinking
 * functions check their input with CanShrinkImage and then share one filter, Shrink, which differs
 * by kind only in which source pixels count and how much. ShrinkImage picks the kind from what the
 * image carries. Failure is reported as a null image, so callers test IsOk on the result.
 */
#include "foundation/base/ImageHelpers.h"

#include <wx/mstream.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

wxImage LoadPngFromMemory(const void* bytes, std::size_t length)
{
    // A null pointer becomes an empty stream, from which no image can be decoded.
    if (!bytes)
        length = 0;
    // The stream reads the caller's bytes in place; they are needed only until the image is
    // decoded below.
    wxMemoryInputStream stream(bytes, length);
    return wxImage(stream, wxBITMAP_TYPE_PNG, -1);
}

namespace zowx
{

namespace {

// Which pixels of a block count and with what weight.
enum class EShrinkKind { kRgb, kAlpha, kMask };

// Truncates toward zero and keeps the low 8 bits, as a byte conversion does.
inline unsigned char ToByte(double value)
{
    // Goes through a wide integer because converting an out-of-range double straight to a byte is
    // undefined. Nothing is rounded or clamped: 254.99 gives 254, and 256.0 gives 0.
    return static_cast<unsigned char>(static_cast<long long>(value) & 0xFF);
}

// The share of source row (or column) p that the span [p0, p1) covers.
inline float Coverage(int p, float p0, float p1)
{
    const float pf = static_cast<float>(p);
    if (pf < p0)
        return static_cast<float>(p + 1) - p0;
    if (pf < p1 - 1.0f)
        return 1.0f;
    return p1 - pf;
}

// One pass over the target pixels; every float below is rounded to single
// precision as it is formed (this file is built without contracting
// multiply-adds), so the result does not depend on the compiler.
wxImage Shrink(const wxImage& image, const wxSize& target, EShrinkKind kind)
{
    const int ws = image.GetWidth(), hs = image.GetHeight();
    const int wt = target.GetWidth(), ht = target.GetHeight();
    const float sx = static_cast<float>(ws) / static_cast<float>(wt);
    const float sy = static_cast<float>(hs) / static_cast<float>(ht);
    const float sxy = sx * sy;
    // Scales the weights by the block's area, so that those of a full block add up to about 1.
    const float k = 1.0f / sxy;

    const unsigned char* src = image.GetData();
    const unsigned char* srcAlpha = kind == EShrinkKind::kAlpha ? image.GetAlpha() : nullptr;
    const unsigned char maskR = image.GetMaskRed(), maskG = image.GetMaskGreen(), maskB = image.GetMaskBlue();

    const std::size_t pixels = static_cast<std::size_t>(wt) * static_cast<std::size_t>(ht);
    // Allocated with malloc because wxImage takes the buffers over and releases them with free.
    auto* rgb = static_cast<unsigned char*>(std::malloc(pixels * 3));
    unsigned char* alpha = nullptr;
    if (kind != EShrinkKind::kRgb)
        alpha = static_cast<unsigned char*>(std::malloc(pixels));
    if (!rgb || (kind != EShrinkKind::kRgb && !alpha)) {
        std::free(rgb);
        std::free(alpha);
        return wxImage();
    }

    unsigned char* out = rgb;
    unsigned char* outAlpha = alpha;
    for (int i = 0; i < ht; ++i) {
        const float y0 = static_cast<float>(i) * sy;
        const float y1 = y0 + sy;
        const int ya = static_cast<int>(y0);
        // Rounding can put the end of the last span just past the image; the limit keeps the reads
        // inside it.
        const int yb = std::min(static_cast<int>(std::ceil(y1)), hs);
        for (int j = 0; j < wt; ++j) {
            const float x0 = static_cast<float>(j) * sx;
            const float x1 = x0 + sx;
            const int xa = static_cast<int>(x0);
            const int xb = std::min(static_cast<int>(std::ceil(x1)), ws);
            float r = 0.0f, g = 0.0f, b = 0.0f, weight = 0.0f;
            for (int y = ya; y < yb; ++y) {
                // The area factor is applied here, once per row, so multiplying by the column's
                // coverage gives the pixel's share of the target.
                const float wy = Coverage(y, y0, y1) * k;
                const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(ws);
                for (int x = xa; x < xb; ++x) {
                    const float wx = Coverage(x, x0, x1);
                    const std::size_t at = row + static_cast<std::size_t>(x);
                    const unsigned char* p = src + at * 3;
                    float w = 0.0f;
                    switch (kind) {
                    case EShrinkKind::kRgb:
                        w = wx * wy;
                        break;
                    case EShrinkKind::kAlpha: {
                        const unsigned char a = srcAlpha[at];
                        // Goes on to the next column: a fully transparent pixel lends neither
                        // colour nor weight.
                        if (a == 0)
                            continue;
                        const float aw = static_cast<float>(a) * wx;
                        w = aw * wy;
                        break;
                    }
                    case EShrinkKind::kMask: {
                        // Masked pixels are left out so that the mask colour does not bleed into
                        // the edges of the picture.
                        if (p[0] == maskR && p[1] == maskG && p[2] == maskB)
                            continue;
                        // Counts a visible pixel as alpha 255, so the summed weight is itself the
                        // new alpha: a half-masked block gives 127.5, stored as 127.
                        const float mw = 255.0f * wx;
                        w = mw * wy;
                        break;
                    }
                    }
                    const float pr = static_cast<float>(p[0]) * w;
                    const float pg = static_cast<float>(p[1]) * w;
                    const float pb = static_cast<float>(p[2]) * w;
                    r = r + pr;
                    g = g + pg;
                    b = b + pb;
                    weight = weight + w;
                }
            }
            // The weights already add up to about 1, so the sums are the averages and need no
            // division.
            if (kind == EShrinkKind::kRgb) {
                out[0] = ToByte(r);
                out[1] = ToByte(g);
                out[2] = ToByte(b);
            } else if (weight == 0.0f) {
                // No pixel counted, so there is no weight to divide by; the target becomes black
                // and fully transparent.
                out[0] = out[1] = out[2] = 0;
                *outAlpha++ = 0;
            } else {
                // Takes the weight out of the colour again. An opaque pixel with red 200 beside a
                // transparent one sums to 25500 with weight 127.5, which gives red of about 200
                // and alpha 127, not a darkened red.
                const float q = 1.0f / weight;
                // The products are truncated as they are, in double.
                out[0] = ToByte(static_cast<double>(r) * q);
                out[1] = ToByte(static_cast<double>(g) * q);
                out[2] = ToByte(static_cast<double>(b) * q);
                *outAlpha++ = ToByte(weight);
            }
            out += 3;
        }
    }

    wxImage result(wt, ht, rgb); // takes the buffer
    if (alpha)
        result.SetAlpha(alpha);  // takes the buffer
    return result;
}

// Unlike ToByte, limits to 0..255 and rounds halves up: 127.5 becomes 128.
unsigned char ChannelFromDouble(double v)
{
    if (!(v > 0.0)) // also NaN
        return 0;
    if (v >= 255.0)
        return 255;
    return static_cast<unsigned char>(std::floor(v + 0.5));
}

} // namespace

// Shrink relies on this check: sizes of at least 1 keep its divisions defined, and a target no
// larger than the source keeps each span at least one pixel long, as Coverage needs.
bool CanShrinkImage(const wxImage& image, const wxSize& target)
{
    return image.IsOk() && target.GetWidth() >= 1 && target.GetHeight() >= 1
           && image.GetWidth() >= target.GetWidth() && image.GetHeight() >= target.GetHeight();
}

wxImage ShrinkImage(const wxImage& image, const wxSize& target)
{
    if (!CanShrinkImage(image, target))
        return wxImage();
    // Returned before the kind is chosen, so an image of the right size keeps its mask as a mask.
    if (image.GetWidth() == target.GetWidth() && image.GetHeight() == target.GetHeight())
        return image;
    // Alpha goes before the mask: an image with both is weighted by alpha, and its mask colour is
    // averaged like any other.
    if (image.HasAlpha())
        return ShrinkImageWithAlpha(image, target);
    if (image.HasMask())
        return ShrinkImageWithMask(image, target);
    return ShrinkImageRGB(image, target);
}

// Averages all pixels alike and ignores alpha and mask; the result carries neither.
wxImage ShrinkImageRGB(const wxImage& image, const wxSize& target)
{
    if (!CanShrinkImage(image, target))
        return wxImage();
    return Shrink(image, target, EShrinkKind::kRgb);
}

wxImage ShrinkImageWithAlpha(const wxImage& image, const wxSize& target)
{
    if (!CanShrinkImage(image, target) || !image.HasAlpha())
        return wxImage();
    return Shrink(image, target, EShrinkKind::kAlpha);
}

// The result has an alpha channel in place of the mask, since a block can be partly covered.
wxImage ShrinkImageWithMask(const wxImage& image, const wxSize& target)
{
    if (!CanShrinkImage(image, target) || !image.HasMask())
        return wxImage();
    return Shrink(image, target, EShrinkKind::kMask);
}

// Builds a new image and leaves the source as it was. Alpha comes from the mask alone: 0 where the
// colour equals the mask colour, 255 elsewhere, and 255 throughout without a mask. Alpha the
// source already has is not read.
wxImage MaskToAlpha(const wxImage& image)
{
    if (!image.IsOk())
        return wxImage();
    const int w = image.GetWidth(), h = image.GetHeight();
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    auto* rgb = static_cast<unsigned char*>(std::malloc(pixels * 3));
    auto* alpha = static_cast<unsigned char*>(std::malloc(pixels));
    if (!rgb || !alpha) {
        std::free(rgb);
        std::free(alpha);
        return wxImage();
    }
    const unsigned char* src = image.GetData();
    // Colours are copied whole, so masked pixels keep the mask colour beneath alpha 0.
    std::memcpy(rgb, src, pixels * 3);
    const bool masked = image.HasMask();
    const unsigned char mr = image.GetMaskRed(), mg = image.GetMaskGreen(), mb = image.GetMaskBlue();
    for (std::size_t i = 0; i < pixels; ++i) {
        const unsigned char* p = src + i * 3;
        alpha[i] = masked && p[0] == mr && p[1] == mg && p[2] == mb ? 0 : 255;
    }
    wxImage result(w, h, rgb);
    result.SetAlpha(alpha);
    return result;
}

// Red, green and blue in that order, as VectorToColour reads them; the colour's alpha is dropped.
ColourVector ColourToVector(const wxColour& colour)
{
    ColourVector vector(3);
    vector[0] = colour.Red();
    vector[1] = colour.Green();
    vector[2] = colour.Blue();
    return vector;
}

wxColour VectorToColour(const ColourVector& vector)
{
    // Missing entries count as 0 and those past the third are ignored: {300, -5} gives red 255,
    // green 0 and blue 0, fully opaque.
    auto at = [&vector](std::size_t i) { return i < vector.size() ? vector[i] : 0.0; };
    return wxColour(ChannelFromDouble(at(0)), ChannelFromDouble(at(1)), ChannelFromDouble(at(2)), 255);
}

} // namespace zowx
