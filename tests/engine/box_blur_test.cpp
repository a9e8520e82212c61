// The movie's blur on premultiplied pixels: what it leaves alone, how far a
// lone pixel spreads and with what weights, and the reach callers leave room for.
#include "engine/BoxBlur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{

using NImageBuilder::SBoxBlur;

// A row of width pixels, transparent but for one opaque white pixel.
std::vector<std::uint8_t> RowWithPoint(int width, int at)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * 4, 0);
    for (int c = 0; c < 4; ++c)
        rgba[at * 4 + c] = 255;
    return rgba;
}

TEST(BoxBlur, AmountsAtOrBelowOnePixelAndBrokenOnesChangeNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const SBoxBlur cases[] = {{0.0, 0.0, 2}, {1.0, 1.0, 3}, {nan, nan, 2}, {-4.0, -4.0, 2}, {6.0, 6.0, 0}};
    for (const SBoxBlur& blur : cases) {
        std::vector<std::uint8_t> rgba = RowWithPoint(9, 4);
        const std::vector<std::uint8_t> before = rgba;
        NImageBuilder::ApplyBoxBlur(rgba, 9, 1, blur);
        EXPECT_EQ(rgba, before) << blur.x << " " << blur.passes;
        EXPECT_EQ(NImageBuilder::BlurMarginX(blur), 0);
    }
}

// A box of width 4 over one pass: the point's neighbours weigh 1/4, the two
// outer ones half of that, each rounded down to whole bytes.
TEST(BoxBlur, OnePassSpreadsAPointOverTheBoxWidth)
{
    std::vector<std::uint8_t> rgba = RowWithPoint(9, 4);
    const SBoxBlur blur{4.0, 0.0, 1};
    NImageBuilder::ApplyBoxBlur(rgba, 9, 1, blur);
    const int expected[9] = {0, 0, 31, 63, 63, 63, 31, 0, 0};
    for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(rgba[x * 4 + 3], expected[x]) << x;
        EXPECT_EQ(rgba[x * 4], expected[x]) << "premultiplied colour follows alpha at " << x;
    }
    EXPECT_EQ(NImageBuilder::BlurMarginX(blur), 2);
    EXPECT_EQ(NImageBuilder::BlurMarginY(blur), 0);
}

// Each pass reaches as far again; nothing spreads past the reach.
TEST(BoxBlur, PassesReachFurtherAndNoFurtherThanTheMargin)
{
    const int width = 41, centre = 20;
    for (const int passes : {1, 2, 3}) {
        const SBoxBlur blur{5.0, 0.0, passes};
        std::vector<std::uint8_t> rgba = RowWithPoint(width, centre);
        const int margin = NImageBuilder::BlurMarginX(blur);
        EXPECT_EQ(margin, 2 * passes);
        NImageBuilder::ApplyBoxBlur(rgba, width, 1, blur);
        for (int x = 0; x < width; ++x) {
            if (std::abs(x - centre) > margin) {
                EXPECT_EQ(rgba[x * 4 + 3], 0) << passes << " passes at " << x;
            }
        }
        EXPECT_GT(rgba[(centre + margin) * 4 + 3], 0) << passes;
    }
}

}  // namespace
