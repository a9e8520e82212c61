/*
 * Checks the headless context and the framebuffers drawn in it, without a window. Tests get the
 * shared context or let CFramebuffer bring it in, bind, draw with plain GL calls, and compare what
 * ReadRGBA or GL queries return. GL counts rows from the bottom while ReadRGBA delivers the top
 * row first, so much of the checking concerns that flip.
 */
#include "platform/gl/GLContext.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using NZoGL::CFramebuffer;
using NZoGL::CHeadlessContext;

TEST(HeadlessContext, DesktopCompatibilityProfile)
{
    auto context = CHeadlessContext::Get();
    ASSERT_TRUE(context) << CHeadlessContext::GetError();
    EXPECT_EQ(CHeadlessContext::Get(), context); // one per process
    ASSERT_TRUE(context->MakeCurrent());
    EXPECT_TRUE(context->IsCurrent());
    EXPECT_EQ(NZoGL::CContext::GetCurrent(), context);
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    // The profile is a bit mask, so the compatibility bit is tested on its own.
    EXPECT_TRUE(profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) << profile;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // A desktop GL version string begins with the major number, so its first character is enough
    // to tell version 3 or later.
    EXPECT_GE(version[0], '3') << version;

    CHeadlessContext::Release();
    EXPECT_FALSE(context->IsCurrent());
    EXPECT_FALSE(NZoGL::CContext::GetCurrent());
}

TEST(Framebuffer, BuffersAreRgba8Depth24Stencil8)
{
    CFramebuffer fb;
    ASSERT_TRUE(fb.Create(16, 8));
    ASSERT_TRUE(fb.Bind());
    const struct {
        GLenum name;
        GLint bits;
    } cases[] = {{GL_RED_BITS, 8}, {GL_GREEN_BITS, 8}, {GL_BLUE_BITS, 8},
                 {GL_ALPHA_BITS, 8}, {GL_DEPTH_BITS, 24}, {GL_STENCIL_BITS, 8}};
    for (const auto& c : cases) {
        // A failed query leaves the variable untouched, and -1 matches none of the expected sizes.
        GLint bits = -1;
        glGetIntegerv(c.name, &bits);
        EXPECT_EQ(bits, c.bits) << std::hex << c.name;
    }
}

TEST(Framebuffer, SizesOutsideTheLimitsAreRefused)
{
    ASSERT_TRUE(CHeadlessContext::Get());
    // The limit can be queried only with a current context.
    ASSERT_TRUE(CHeadlessContext::Get()->MakeCurrent());
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Each pair breaks the limits in one dimension only, so width and height must both be checked.
    const int sizes[][2] = {{0, 4}, {4, 0}, {-3, 4}, {maxSize + 1, 1}, {1, maxSize + 1}};
    for (const auto& s : sizes) {
        CFramebuffer fb;
        EXPECT_FALSE(fb.Create(s[0], s[1])) << s[0] << "x" << s[1];
        EXPECT_FALSE(fb.IsOk());
        EXPECT_FALSE(fb.Bind());
    }
}

TEST(Framebuffer, RowsReadTopFirstAndFramebuffersAreSeparate)
{
    CFramebuffer a, b;
    ASSERT_TRUE(a.Create(4, 3));
    ASSERT_TRUE(b.Create(4, 3));
    ASSERT_TRUE(a.Bind());
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 2, 4, 1); // the top row, in GL's bottom-up rows
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    ASSERT_TRUE(b.Bind());
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    // Binding a again after drawing in b shows that b's green did not reach a.
    ASSERT_TRUE(a.Bind());
    std::vector<unsigned char> rgba(4 * 3 * 4);
    ASSERT_TRUE(a.ReadRGBA(rgba.data()));
    EXPECT_EQ(rgba[0], 255); // top-left red
    EXPECT_EQ(rgba[2], 0);
    // A row is 4 pixels of 4 bytes, so row 2 starts at byte 32 and its blue value is byte 34.
    EXPECT_EQ(rgba[2 * 16 + 2], 255); // bottom row blue
    EXPECT_EQ(rgba[2 * 16 + 0], 0);
    ASSERT_TRUE(b.Bind());
    ASSERT_TRUE(b.ReadRGBA(rgba.data()));
    EXPECT_EQ(rgba[1], 255);
    EXPECT_EQ(rgba[0], 0);
}

// Corners smaller than the buffer, of odd and even heights (the middle row
// of an odd one stays where it is), read again and again into one buffer.
TEST(Framebuffer, CornerReadsGiveEveryRowTopFirst)
{
    CFramebuffer fb;
    ASSERT_TRUE(fb.Create(8, 6));
    ASSERT_TRUE(fb.Bind());
    glEnable(GL_SCISSOR_TEST);
    for (int y = 0; y < 6; ++y) {
        glScissor(0, y, 8, 1);  // GL row y, counted from the bottom
        // Every row gets its own colour within byte range: row 0 has red 0 and blue 250, row 5 red
        // 200 and blue 100. A misplaced row is thus noticed.
        glClearColor(float(y * 40) / 255.0f, 0, float(250 - y * 30) / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    const int sizes[][2] = {{8, 6}, {3, 5}, {5, 4}, {1, 1}, {2, 3}, {8, 2}};
    // No expected red, blue or alpha value is 7, so bytes the first read leaves unwritten are
    // caught.
    std::vector<unsigned char> rgba(8 * 6 * 4, 7);
    for (const auto& s : sizes) {
        ASSERT_TRUE(fb.ReadRGBA(rgba.data(), s[0], s[1]));
        for (int row = 0; row < s[1]; ++row) {
            // The corner is the bottom-left one. For 3x5, output row 0 is GL row 4, with red 160
            // and blue 130.
            const int glRow = s[1] - 1 - row;
            for (int x = 0; x < s[0]; ++x) {
                // Rows are packed at the requested width, not at the framebuffer's 8 pixels.
                const unsigned char* p = &rgba[size_t(row * s[0] + x) * 4];
                EXPECT_EQ(p[0], glRow * 40) << s[0] << "x" << s[1] << " row " << row;
                EXPECT_EQ(p[2], 250 - glRow * 30) << s[0] << "x" << s[1] << " row " << row;
                EXPECT_EQ(p[3], 255);
            }
        }
    }
    // One column more than the 8 there are, then one row more than the 6, must each be refused.
    EXPECT_FALSE(fb.ReadRGBA(rgba.data(), 9, 1));
    EXPECT_FALSE(fb.ReadRGBA(rgba.data(), 1, 7));
}

TEST(Framebuffer, DestroyedWhileAnotherContextStateIsCurrent)
{
    auto context = CHeadlessContext::Get();
    ASSERT_TRUE(context);
    {
        CFramebuffer fb;
        ASSERT_TRUE(fb.Create(2, 2));
        // The destructor now runs with no context current; it must leave that state as it found
        // it.
        CHeadlessContext::Release();
    } // deleted with the headless context made current for the moment
    EXPECT_FALSE(context->IsCurrent());
}

} // namespace
