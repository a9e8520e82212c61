/*
 * Blurs RGBA pixels by averaging each one with its neighbours along rows and then along columns,
 * once per pass. BoxOf turns an amount into tap weights that BlurDirection applies to whole rows
 * or columns through BlurLine. The margin functions use the same box and the same pass limit as
 * the blur, so the room they report matches how far ApplyBoxBlur can spread colour.
 */
#include "engine/BoxBlur.h"

#include <algorithm>
#include <cmath>

namespace NImageBuilder
{

namespace
{

// A box one pixel wide or less changes nothing; the filter's amounts stop
// at 255 pixels and its passes field holds at most 31.
constexpr double kSmallestAmount = 1.0;
constexpr double kLargestAmount = 255.0;
constexpr int kMostPasses = 31;
constexpr int kChannels = 4;

int Passes(const SBoxBlur& blur)
{
    return std::clamp(blur.passes, 0, kMostPasses);
}

double Amount(double amount)
{
    // NaN and infinity become 0, which switches the direction off; 300 becomes 255. Negative
    // amounts pass through and are inactive too.
    return std::isfinite(amount) ? std::min(amount, kLargestAmount) : 0.0;
}

// The box of full width `size`: taps -(m + 1) .. m + 1, the outer two
// weighing `edge`, the others 1, all together `size`.
struct SBox
{
    int m = 0;
    double edge = 0.0;
    double size = 1.0;
    bool Active() const { return size > kSmallestAmount; }
};

SBox BoxOf(double amount)
{
    SBox box;
    box.size = Amount(amount);
    if (!box.Active())
        return box;
    // An amount of 4 gives radius 1.5, m = 1 and edge 0.5, so the taps weigh 0.5 + 1 + 1 + 1 + 0.5
    // = 4. An amount of 5 gives m = 1 and edge 1, five equal taps.
    const double radius = (box.size - 1.0) / 2.0;
    box.m = static_cast<int>(std::ceil(radius)) - 1;
    box.edge = (box.size - 2.0 * box.m - 1.0) / 2.0;
    return box;
}

int MarginOf(double amount, int passes)
{
    const SBox box = BoxOf(amount);
    // Each pass reaches m + 1 pixels further: an amount of 4 over 3 passes needs 2 * 3 = 6.
    return box.Active() ? (box.m + 1) * passes : 0;
}

// One pass along a line of `count` pixels, `stride` bytes apart.
void BlurLine(const std::uint8_t* in, std::uint8_t* out, int count, int stride, const SBox& box)
{
    const int reach = box.m + 1;
    for (int i = 0; i < count; ++i) {
        double sum[kChannels] = {0.0, 0.0, 0.0, 0.0};
        for (int k = -reach; k <= reach; ++k) {
            const int at = i + k;
            // Taps beyond the line add nothing, yet the sum is still divided by the full size, so
            // the outside counts as transparent.
            if (at < 0 || at >= count)
                continue;
            const double weight = (k == -reach || k == reach) ? box.edge : 1.0;
            const std::uint8_t* pixel = in + static_cast<std::ptrdiff_t>(at) * stride;
            for (int c = 0; c < kChannels; ++c)
                sum[c] += weight * pixel[c];
        }
        std::uint8_t* target = out + static_cast<std::ptrdiff_t>(i) * stride;
        // A lone 255 under a box of 4 becomes floor(63.75) = 63.
        for (int c = 0; c < kChannels; ++c)
            target[c] = static_cast<std::uint8_t>(std::clamp(std::floor(sum[c] / box.size), 0.0, 255.0));
    }
}

void BlurDirection(std::vector<std::uint8_t>& rgba, std::vector<std::uint8_t>& scratch, int width, int height,
                   const SBox& box, bool horizontal)
{
    // BlurLine needs the unblurred neighbours, so it reads from this copy while rgba is
    // overwritten.
    scratch = rgba;
    const int lines = horizontal ? height : width;
    const int count = horizontal ? width : height;
    const int stride = horizontal ? kChannels : width * kChannels;
    for (int line = 0; line < lines; ++line) {
        const std::ptrdiff_t start = horizontal ? static_cast<std::ptrdiff_t>(line) * width * kChannels
                                                : static_cast<std::ptrdiff_t>(line) * kChannels;
        BlurLine(scratch.data() + start, rgba.data() + start, count, stride, box);
    }
}

}  // namespace

int BlurMarginX(const SBoxBlur& blur)
{
    return MarginOf(blur.x, Passes(blur));
}

int BlurMarginY(const SBoxBlur& blur)
{
    return MarginOf(blur.y, Passes(blur));
}

void ApplyBoxBlur(std::vector<std::uint8_t>& rgba, int width, int height, const SBoxBlur& blur)
{
    // A buffer too short for the given size is left unchanged.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * kChannels)
        return;
    const SBox boxX = BoxOf(blur.x);
    const SBox boxY = BoxOf(blur.y);
    std::vector<std::uint8_t> scratch;
    // Rounding happens after each direction, so the order of directions and passes affects the
    // bytes.
    for (int pass = 0; pass < Passes(blur); ++pass) {
        if (boxX.Active())
            BlurDirection(rgba, scratch, width, height, boxX, true);
        if (boxY.Active())
            BlurDirection(rgba, scratch, width, height, boxY, false);
    }
}

}  // namespace NImageBuilder
