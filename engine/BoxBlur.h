// The movie's blur filter on a picture: a box blur of the horizontal and
// vertical amounts (in pixels, the full width of the box), run the number of
// passes over premultiplied RGBA bytes, each direction rounded down to whole
// bytes as the player does. A picture blurred this way grows by the margin
// on every side; callers leave that much room around what they blur.
#pragma once

#include <cstdint>
#include <vector>

namespace NImageBuilder
{

struct SBoxBlur
{
    double x = 0.0;
    double y = 0.0;
    int passes = 1;
};

// Pixels the blur spreads a picture's edge outward, per side (x, y).
int BlurMarginX(const SBoxBlur& blur);
int BlurMarginY(const SBoxBlur& blur);

// Blurs width x height premultiplied RGBA pixels, top row first, in place.
void ApplyBoxBlur(std::vector<std::uint8_t>& rgba, int width, int height, const SBoxBlur& blur);

}  // namespace NImageBuilder
