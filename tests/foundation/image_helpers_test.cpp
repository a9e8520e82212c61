// Area-averaging shrink (exact single-precision results), variant choice,
// mask to alpha, and colour vectors.
#include "foundation/base/ImageHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Channels are 0 to 255. In an expected result, a = -1 demands that the image has no alpha plane.
struct SPixel
{
    int r, g, b, a; // a < 0: the image has no alpha plane
};

// Fills the image row by row: in a 3-wide image, pixel 4 goes to column 1 of row 1. The list must
// hold at least w * h entries, since it is indexed without a check.
wxImage MakeImage(int w, int h, const std::vector<SPixel>& pixels)
{
    wxImage image(w, h);
    bool alpha = false;
    // One pixel with a >= 0 is enough to create the plane. Every a is then cast to a byte, so a
    // stray -1 would become 255, opaque.
    for (const SPixel& p : pixels)
        alpha = alpha || p.a >= 0;
    if (alpha)
        image.InitAlpha();
    for (int i = 0; i < w * h; ++i) {
        const SPixel& p = pixels[static_cast<size_t>(i)];
        image.SetRGB(i % w, i / w, p.r, p.g, p.b);
        if (alpha)
            image.SetAlpha(i % w, i / w, static_cast<unsigned char>(p.a));
    }
    return image;
}

// Grey pixels without alpha. Their true average is v itself, so a different result comes from
// rounding in the sums.
std::vector<SPixel> Uniform(int count, int v)
{
    return std::vector<SPixel>(static_cast<size_t>(count), SPixel{v, v, v, -1});
}

// Reads back in the row order MakeImage writes. The -1 for a missing alpha plane lets one
// comparison check both the bytes and whether the plane exists.
std::vector<SPixel> Pixels(const wxImage& image)
{
    std::vector<SPixel> out;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            out.push_back({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y),
                           image.HasAlpha() ? image.GetAlpha(x, y) : -1});
    return out;
}

std::string Describe(const std::vector<SPixel>& pixels)
{
    std::string s;
    for (const SPixel& p : pixels)
        s += "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ","
             + std::to_string(p.a) + ")";
    return s;
}

// Channels wrap at 256, which gives uneven neighbours: with mb = 53, pixel 4 has blue 212 and
// pixel 5 has 265 - 256 = 9.
std::vector<SPixel> Ramp(int count, int mr, int mg, int mb)
{
    std::vector<SPixel> out;
    for (int i = 0; i < count; ++i)
        out.push_back({i * mr % 256, i * mg % 256, i * mb % 256, -1});
    return out;
}

const unsigned char kMaskR = 255, kMaskG = 0, kMaskB = 255;

// One shrink from ws x hs to wt x ht. Both pixel lists run row by row.
struct SShrinkCase
{
    const char* what;
    int ws, hs;
    std::vector<SPixel> source;
    bool mask; // the image has the mask colour (255, 0, 255)
    int wt, ht;
    std::vector<SPixel> expected;
};

// The expected bytes come from the single-precision arithmetic worked through
// independently of this code; several rows (the uniform ones) come out one
// lower or higher when the sums are kept in double precision.
const std::vector<SShrinkCase>& ShrinkCases()
{
    // In the 3x1 to 2x1 row each target covers 1.5 source pixels, so the first red is (90 + 200 /
    // 2) / 1.5 = 126.67, cut to 126. With alpha the weights are 255 and 128 / 2: alpha is 319 /
    // 1.5 = 212.67, cut to 212, and red is (200 * 255 + 10 * 64) / 319 = 161.9, cut to 161. In the
    // mask row the right block's red is 205 / 2.5, exactly 82, yet the single-precision result is
    // 81.
    static const std::vector<SShrinkCase> cases = {
        {"4x4 to 2x2: plain averages of each block, truncated", 4, 4,
         [] {
             // Blue wraps at 256: the second block holds 74, 111, 222 and 259 - 256 = 3, which
             // average 102.5, cut to 102.
             std::vector<SPixel> p;
             for (int i = 0; i < 16; ++i)
                 p.push_back({10 * i, 255 - 10 * i, 37 * i % 256, -1});
             return p;
         }(),
         false, 2, 2, {{25, 230, 92, -1}, {45, 210, 102, -1}, {105, 150, 132, -1}, {125, 130, 78, -1}}},
        {"3x1 to 2x1: the middle pixel is split", 3, 1, {{90, 60, 30, -1}, {200, 100, 0, -1}, {30, 60, 90, -1}},
         false, 2, 1, {{126, 73, 20, -1}, {86, 73, 60, -1}}},
        {"5x3 to 2x2: fractional rows and columns", 5, 3, Ramp(15, 17, 29, 53), false, 2, 2,
         {{41, 71, 45, -1}, {82, 107, 172, -1}, {155, 94, 57, -1}, {196, 129, 184, -1}}},
        {"3x1 of 7 to 1x1", 3, 1, Uniform(3, 7), false, 1, 1, {{7, 7, 7, -1}}},
        {"9x1 of 3 to 1x1: the float sum falls short of 3", 9, 1, Uniform(9, 3), false, 1, 1, {{2, 2, 2, -1}}},
        {"12x1 of 1 to 1x1: the float sum falls short of 1", 12, 1, Uniform(12, 1), false, 1, 1, {{0, 0, 0, -1}}},
        {"6x1 of 1 to 1x1: the float sum reaches 1", 6, 1, Uniform(6, 1), false, 1, 1, {{1, 1, 1, -1}}},
        {"alpha 3x1 to 2x1: colour weighted by alpha, transparent pixels skipped", 3, 1,
         {{200, 100, 50, 255}, {10, 20, 30, 128}, {99, 99, 99, 0}}, false, 2, 1,
         {{161, 83, 45, 212}, {10, 20, 30, 42}}},
        {"alpha: half transparent, half opaque gives the opaque colour and 127", 2, 2,
         {{0, 0, 0, 0}, {40, 80, 120, 255}, {0, 0, 0, 0}, {40, 80, 120, 255}}, false, 1, 1, {{40, 80, 120, 127}}},
        {"alpha: a fully transparent block is transparent black", 2, 2,
         {{9, 9, 9, 0}, {9, 9, 9, 0}, {9, 9, 9, 0}, {9, 9, 9, 0}}, false, 1, 1, {{0, 0, 0, 0}}},
        {"mask 3x2 to 2x1: masked pixels do not count", 3, 2,
         {{255, 0, 255, -1}, {10, 20, 30, -1}, {200, 100, 0, -1}, {60, 60, 60, -1}, {255, 0, 255, -1},
          {0, 0, 0, -1}},
         true, 2, 1, {{43, 46, 50, 127}, {81, 43, 5, 212}}},
        {"mask: a block of the mask colour only is transparent black", 2, 2,
         {{255, 0, 255, -1}, {255, 0, 255, -1}, {255, 0, 255, -1}, {255, 0, 255, -1}}, true, 1, 1,
         {{0, 0, 0, 0}}},
    };
    return cases;
}

TEST(ImageHelpers, ShrinkGivesTheExactBytes)
{
    for (const SShrinkCase& c : ShrinkCases()) {
        wxImage source = MakeImage(c.ws, c.hs, c.source);
        if (c.mask)
            source.SetMaskColour(kMaskR, kMaskG, kMaskB);
        const wxImage result = zowx::ShrinkImage(source, wxSize(c.wt, c.ht));
        ASSERT_TRUE(result.IsOk()) << c.what;
        EXPECT_EQ(result.GetWidth(), c.wt) << c.what;
        EXPECT_EQ(result.GetHeight(), c.ht) << c.what;
        // The result has no mask even when the source had one: masked areas come out as alpha
        // instead.
        EXPECT_FALSE(result.HasMask()) << c.what;
        EXPECT_EQ(Describe(Pixels(result)), Describe(c.expected)) << c.what;
    }
}

TEST(ImageHelpers, ShrinkRefusesTargetsItCannotReach)
{
    const wxImage image = MakeImage(4, 3, Uniform(12, 50));
    const struct
    {
        wxImage image;
        wxSize target;
    } refused[] = {
        {wxImage(), wxSize(1, 1)},   {image, wxSize(0, 5)}, {image, wxSize(2, 0)},
        {image, wxSize(5, 3)},       {image, wxSize(4, 4)}, {image, wxSize(-1, -1)},
    };
    // The table covers an invalid image, zero and negative sizes, and targets too large in just
    // one direction (5x3 and 4x4 against 4x3). The check and both shrink calls must agree on each.
    for (const auto& r : refused) {
        EXPECT_FALSE(zowx::CanShrinkImage(r.image, r.target)) << r.target.x << "x" << r.target.y;
        EXPECT_FALSE(zowx::ShrinkImage(r.image, r.target).IsOk()) << r.target.x << "x" << r.target.y;
        EXPECT_FALSE(zowx::ShrinkImageRGB(r.image, r.target).IsOk());
    }
    EXPECT_TRUE(zowx::CanShrinkImage(image, wxSize(4, 3)));
    EXPECT_TRUE(zowx::CanShrinkImage(image, wxSize(1, 1)));
    // A variant asked for a plane the image lacks answers nothing.
    EXPECT_FALSE(zowx::ShrinkImageWithAlpha(image, wxSize(2, 2)).IsOk());
    EXPECT_FALSE(zowx::ShrinkImageWithMask(image, wxSize(2, 2)).IsOk());
}

TEST(ImageHelpers, ShrinkToTheSameSizeSharesThePixels)
{
    const wxImage image = MakeImage(3, 2, Ramp(6, 40, 30, 20));
    const wxImage same = zowx::ShrinkImage(image, wxSize(3, 2));
    // Equal data pointers mean that wxImage's reference-counted data is shared and no pixel was
    // copied.
    EXPECT_EQ(same.GetRefData(), image.GetRefData());
}

TEST(ImageHelpers, VariantFollowsThePlanesOfTheImage)
{
    // An alpha plane wins over a mask colour: the pixel of the mask colour is
    // opaque here and counts.
    wxImage both = MakeImage(2, 1, {{255, 0, 255, 255}, {0, 0, 0, 255}});
    both.SetMaskColour(kMaskR, kMaskG, kMaskB);
    const wxImage fromBoth = zowx::ShrinkImage(both, wxSize(1, 1));
    ASSERT_TRUE(fromBoth.HasAlpha());
    // (255 + 0) / 2 = 127.5, cut to 127. Had the mask been used, the first pixel would drop out
    // and leave red 0 with alpha 127.
    EXPECT_EQ(fromBoth.GetRed(0, 0), 127);
    EXPECT_EQ(fromBoth.GetAlpha(0, 0), 255);

    const wxImage plain = zowx::ShrinkImage(MakeImage(2, 1, Uniform(2, 9)), wxSize(1, 1));
    EXPECT_FALSE(plain.HasAlpha());
    EXPECT_FALSE(plain.HasMask());

    wxImage masked = MakeImage(2, 1, Uniform(2, 9));
    masked.SetMaskColour(kMaskR, kMaskG, kMaskB);
    const wxImage fromMask = zowx::ShrinkImage(masked, wxSize(1, 1));
    EXPECT_TRUE(fromMask.HasAlpha());
    EXPECT_FALSE(fromMask.HasMask());
}

TEST(ImageHelpers, MaskToAlphaClearsOnlyExactMaskPixels)
{
    // The two middle pixels miss the mask colour by one in a single channel and must stay opaque.
    wxImage image = MakeImage(4, 1, {{255, 0, 255, -1}, {255, 0, 254, -1}, {254, 0, 255, -1}, {1, 2, 3, -1}});
    image.SetMaskColour(kMaskR, kMaskG, kMaskB);
    const wxImage result = zowx::MaskToAlpha(image);
    ASSERT_TRUE(result.HasAlpha());
    EXPECT_FALSE(result.HasMask());
    const int expected[] = {0, 255, 255, 255};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(result.GetAlpha(x, 0), expected[x]) << x;
        // The colour survives even under the cleared pixel, where alpha 0 hides it.
        EXPECT_EQ(result.GetRed(x, 0), image.GetRed(x, 0)) << x;
        EXPECT_EQ(result.GetBlue(x, 0), image.GetBlue(x, 0)) << x;
    }
    EXPECT_NE(result.GetRefData(), image.GetRefData());
}

TEST(ImageHelpers, ColourVectorsRoundAndClamp)
{
    // Halves go up, not to the nearest even number: 254.5 gives 255. Values outside 0 to 255 are
    // clamped, and NaN becomes 0.
    const struct
    {
        double v[3];
        unsigned char rgb[3];
    } cases[] = {
        {{-3.2, 127.5, 300.0}, {0, 128, 255}},
        {{0.49, 254.5, 255.0}, {0, 255, 255}},
        {{std::numeric_limits<double>::quiet_NaN(), 1.5, -0.0}, {0, 2, 0}},
    };
    for (const auto& c : cases) {
        zowx::ColourVector v(c.v, 3);
        const wxColour colour = zowx::VectorToColour(v);
        EXPECT_EQ(colour.Red(), c.rgb[0]);
        EXPECT_EQ(colour.Green(), c.rgb[1]);
        EXPECT_EQ(colour.Blue(), c.rgb[2]);
        EXPECT_EQ(colour.Alpha(), 255);
    }
    // Blending two colours by a factor, as its users do.
    const zowx::ColourVector a = zowx::ColourToVector(wxColour(10, 200, 40, 7));
    // The alpha of 7 is dropped: a vector holds red, green and blue, and turning one back gives an
    // opaque colour.
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0], 10.0);
    EXPECT_EQ(a[2], 40.0);
    const zowx::ColourVector b = zowx::ColourToVector(wxColour(110, 0, 41));
    const wxColour mid = zowx::VectorToColour(a * 0.5 + b * 0.5);
    EXPECT_EQ(mid.Red(), 60);
    EXPECT_EQ(mid.Green(), 100);
    EXPECT_EQ(mid.Blue(), 41); // 40.5 rounds up
}

} // namespace
