/*
 * Checks the colour packing, point conversion and image scaling helpers against fixed numbers. A
 * packed colour holds alpha in the top byte, then blue, green and red, so red is the lowest byte.
 */
#include "foundation/base/ScreenAndColour.h"

#include <gtest/gtest.h>

using namespace zowx;

TEST(Colour, PackingTable)
{
    struct Case { int c2, c1, c0, a; std::uint32_t expected; };
    // Each channel is clamped to 0..255 before packing: 1000, -1000, 256 and 255 become FF, 00, FF
    // and an alpha of FF.
    const Case cases[] = {
        {1, 2, 3, 300, 0xFF010203u}, {-5, 0, 0, -1, 0x00000000u},
        {255, 128, 0, 128, 0x80FF8000u}, {1000, -1000, 256, 255, 0xFFFF00FFu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackColour(c.c2, c.c1, c.c0, c.a), c.expected) << std::hex << c.expected;

    // 10, 20, 30 are 0A, 14, 1E in hex, and red comes last.
    EXPECT_EQ(ColourToInt(wxColour(10, 20, 30), 999), 0xFF1E140Au);
    EXPECT_EQ(ColourToInt(wxColour(10, 20, 30), -4), 0x001E140Au);
    EXPECT_EQ(ColourToOpaqueInt(wxColour(10, 20, 30)), 0xFF1E140Au);

    // IntToColour drops the packed alpha of 0x80 and gives an opaque colour; MakeColourAndAlpha
    // hands it back separately.
    const wxColour blue = IntToColour(0x80FF0000u);
    EXPECT_EQ(blue, wxColour(0, 0, 255));
    EXPECT_EQ(blue.Alpha(), 255);
    const TColourAndAlpha pair = MakeColourAndAlpha(0x80FF0000u);
    EXPECT_EQ(pair.first, wxColour(0, 0, 255));
    EXPECT_EQ(pair.second, 128);
    EXPECT_EQ(IntToColour(0x00332211u), wxColour(0x11, 0x22, 0x33));
    // Round trip through the packed form keeps every channel.
    EXPECT_EQ(ColourToInt(IntToColour(0x7F0A0B0Cu), 0x7F), 0x7F0A0B0Cu);
}

TEST(Colour, PointsAndPixels)
{
    EXPECT_EQ(PointsPerPixelForPpi(96), 0.75);
    EXPECT_EQ(PointsPerPixelForPpi(72), 1.0);
    EXPECT_EQ(PointsPerPixelForPpi(0), 1.0);
    EXPECT_EQ(PointsPerPixelForPpi(-5), 1.0);
    // Without a display the usual 96 pixels per inch hold.
    EXPECT_EQ(GetPointsPerPixel(), 0.75);
    // 12 points / 0.75 points per pixel = 16 pixels.
    EXPECT_EQ(PointsToPixels(12), 16);
    EXPECT_EQ(PointsToPixels(0), 0);
}

TEST(Colour, ScaleImageNearestAndBadSizes)
{
    wxImage image(4, 2);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            image.SetRGB(x, y, x * 60, y * 200, 7);
    const wxImage small = ScaleImage(image, 3, 1);
    ASSERT_TRUE(small.IsOk());
    EXPECT_EQ(small.GetWidth(), 3);
    EXPECT_EQ(small.GetHeight(), 1);
    // Column 1 of 3 maps to 1 * 4 / 3, rounded down to source column 1, with red 1 * 60; column 2
    // maps to source column 2, with 120.
    EXPECT_EQ(small.GetRed(1, 0), 60);  // source pixels, not blends
    EXPECT_EQ(small.GetRed(2, 0), 120);
    EXPECT_EQ(small.GetBlue(0, 0), 7);
    EXPECT_EQ(image.GetWidth(), 4);     // the argument is a copy
    EXPECT_FALSE(ScaleImage(image, 0, 5).IsOk());
    EXPECT_FALSE(ScaleImage(image, 5, -1).IsOk());
    EXPECT_FALSE(ScaleImage(wxImage(), 5, 5).IsOk());
}
