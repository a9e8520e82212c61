/*
 * Checks the choice of a pixel format and its translation into a wxWidgets attribute list and a
 * text, using made-up formats. ChoosePixelFormat gets a vector and returns an index, while
 * MakeGLAttributes and DescribePixelFormat each turn one format into output that is compared
 * whole.
 */
#include "platform/gl/GLAttributes.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/glcanvas.h>

#include <vector>

namespace {

using NZoGL::SPixelFormatInfo;

// Makes a format that is eligible for a window; tests then switch off single properties to make it
// ineligible.
SPixelFormatInfo Format(int id, int colour, int depth, int stencil, bool doubleBuffer)
{
    SPixelFormatInfo f;
    f.id = id;
    f.drawToWindow = true;
    f.rgba = true;
    f.colourBits = colour;
    f.depthBits = depth;
    f.stencilBits = stencil;
    f.doubleBuffer = doubleBuffer;
    return f;
}

TEST(PixelFormat, ChoiceTable)
{
    // Better than its rival in depth, colour and buffering, so choosing index 0 in that case shows
    // that it was excluded and not outscored.
    SPixelFormatInfo pbufferOnly = Format(9, 32, 32, 8, true);
    pbufferOnly.drawToWindow = false;
    SPixelFormatInfo indexed = Format(9, 32, 32, 8, true);
    indexed.rgba = false;
    indexed.colourIndex = true;
    const struct {
        const char* what;
        std::vector<SPixelFormatInfo> formats;
        // An index into formats, not an id, and -1 when none fits: among ids 1, 5 and 9 the
        // expected 1 means the format with id 5.
        int chosen;
    } cases[] = {
        {"double buffer doubles the score",
         {Format(1, 24, 16, 8, false), Format(2, 32, 24, 8, true), Format(3, 32, 24, 8, true)}, 1},
        {"single-buffered only", {Format(1, 24, 16, 8, false), Format(2, 32, 16, 8, false)}, 1},
        {"too few stencil bits", {Format(1, 32, 24, 0, true), Format(2, 32, 24, 7, true)}, -1},
        {"no depth is never chosen", {Format(1, 64, 0, 8, true), Format(2, 16, 16, 8, false)}, 1},
        {"no colour is never chosen", {Format(1, 0, 24, 8, true)}, -1},
        {"first of equal scores",
         {Format(1, 16, 16, 8, false), Format(5, 32, 24, 8, true), Format(9, 32, 24, 8, true)}, 1},
        {"not drawable to a window", {Format(1, 16, 16, 8, false), pbufferOnly}, 0},
        {"colour index", {indexed}, -1},
        {"nothing", {}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NZoGL::ChoosePixelFormat(c.formats), c.chosen) << c.what;

    // Only the first 499 configurations are examined.
    std::vector<SPixelFormatInfo> many(NZoGL::kMaxPixelFormats, Format(1, 16, 16, 8, false));
    // This better format lands at index kMaxPixelFormats, just past the examined range, so the
    // first of the equal ones wins.
    many.push_back(Format(2, 32, 24, 8, true));
    EXPECT_EQ(NZoGL::ChoosePixelFormat(many), 0);
}

TEST(PixelFormat, AttributeListAndText)
{
    int list[16];
    NZoGL::MakeGLAttributes(Format(2, 32, 24, 8, true), list);
    const int expected[] = {WX_GL_RGBA, WX_GL_BUFFER_SIZE, 32, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 24,
                            WX_GL_STENCIL_SIZE, 8, 0};
    // Nine entries including the closing 0. The single-buffered list below has eight, because
    // WX_GL_DOUBLEBUFFER is a flag without a value and is simply left out.
    EXPECT_EQ(std::vector<int>(list, list + 9), std::vector<int>(expected, expected + 9));

    NZoGL::MakeGLAttributes(Format(1, 24, 16, 8, false), list);
    const int single[] = {WX_GL_RGBA, WX_GL_BUFFER_SIZE, 24, WX_GL_DEPTH_SIZE, 16, WX_GL_STENCIL_SIZE, 8, 0};
    EXPECT_EQ(std::vector<int>(list, list + 8), std::vector<int>(single, single + 8));

    EXPECT_EQ(NZoGL::DescribePixelFormat(Format(7, 32, 24, 8, true)),
              "ID:7\ncolorBits:32\ndepthBits:24\nstencilBits:8\ndoubleBuffer:1\nindexColor:0");
}

} // namespace
