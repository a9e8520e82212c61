/*
 * Checks how wxZO3DTexture turns a wxImage into an RGBA texture with power-of-two sides, first in
 * memory and then in OpenGL. The plain tests compare rounding, padding and the three pixel
 * conversions byte for byte and make no GL call of their own. The TextureGLTest cases set options,
 * call SetImage and then Upload, and look at the resulting GL object while a context is current.
 * Most inputs come from Gradient: its pixels encode their own position, so a shifted row or column
 * shows up as a wrong value.
 */
#include "SceneTestSupport.h"

#include "scene3d/Texture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// An RGB image whose pixel (x, y) is (x, y, 7).
wxImage Gradient(int w, int h)
{
    // The false leaves the new pixels uncleared, so the loop has to write each one. Coordinates
    // are cut to a byte and wrap past 255: x = 256 gives red 0.
    wxImage image(w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetRGB(x, y, (unsigned char)x, (unsigned char)y, 7);
    return image;
}

TEST(Texture, RoundUpToPowerOfTwo)
{
    // Pairs of input and expected side. Zero and negative input give 1, exact powers stay as they
    // are, and anything between goes up: 65 becomes 128.
    const int cases[][2] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {64, 64}, {65, 128}, {1000, 1024}};
    for (const auto& c : cases)
        EXPECT_EQ(wxZO3DTexture::RoundUpToPowerOfTwo(c[0]), c[1]) << c[0];
}

TEST(Texture, LayoutOfAnImageThatIsNotAPowerOfTwo)
{
    wxZO3DTexture texture;
    ASSERT_TRUE(texture.SetImage(Gradient(100, 30)));
    // The scale is the image side over the rounded side: 100 / 128 = 0.78125 and 30 / 32 = 0.9375.
    EXPECT_FLOAT_EQ(texture.GetTexCoordScaleS(), 0.78125f);
    EXPECT_FLOAT_EQ(texture.GetTexCoordScaleT(), 0.9375f);
    const std::vector<unsigned char> rgba = texture.ConvertOpaque(wxSize(128, 32), texture.GetImage());
    ASSERT_EQ(rgba.size(), 128u * 32 * 4);
    size_t mismatches = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x) {
            // Rows follow each other without gaps, four bytes a pixel: pixel (2, 1) starts at byte
            // (128 + 2) * 4 = 520.
            const unsigned char* p = &rgba[(size_t(y) * 128 + x) * 4];
            const bool inside = x < 100 && y < 30;
            // Image pixels keep their colour and get alpha 255; the padding to the right and below
            // is zero in all four bytes, alpha included.
            const unsigned char expected[4] = {inside ? (unsigned char)x : (unsigned char)0,
                                               inside ? (unsigned char)y : (unsigned char)0,
                                               (unsigned char)(inside ? 7 : 0), (unsigned char)(inside ? 255 : 0)};
            // Mismatches are counted so that a wrong layout gives one failure instead of up to
            // 4096.
            mismatches += std::memcmp(p, expected, 4) != 0;
        }
    EXPECT_EQ(mismatches, 0u);
}

TEST(Texture, MaskColourAndAlphaConversions)
{
    wxImage image(2, 1, false);
    image.SetRGB(0, 0, 255, 0, 255);
    // One step of blue away from the mask colour, so this pixel stays opaque only if the match is
    // exact.
    image.SetRGB(1, 0, 255, 0, 254);
    image.SetMaskColour(255, 0, 255);
    wxZO3DTexture texture;
    std::vector<unsigned char> rgba = texture.ConvertWithMaskColour(wxSize(2, 1), image);
    // The masked pixel comes out as white with alpha 0, not as its magenta key colour.
    EXPECT_EQ(rgba, (std::vector<unsigned char>{255, 255, 255, 0, 255, 0, 254, 255}));

    wxImage alpha(1, 1, false);
    alpha.SetRGB(0, 0, 10, 20, 30);
    // Creates the alpha channel, which must exist before a single alpha value can be set.
    alpha.SetAlpha();
    alpha.SetAlpha(0, 0, 40);
    rgba = texture.ConvertWithAlpha(wxSize(2, 2), alpha);
    EXPECT_EQ(rgba, (std::vector<unsigned char>{10, 20, 30, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Texture, SetImage)
{
    wxZO3DTexture texture;
    wxImage withAlpha(4, 2, false);
    // No alpha values are written, so HasTransparency has to follow from the channel being there.
    withAlpha.SetAlpha();
    ASSERT_TRUE(texture.SetImage(withAlpha));
    EXPECT_TRUE(texture.HasTransparency());
    EXPECT_EQ(texture.GetWidth(), 4);
    EXPECT_EQ(texture.GetHeight(), 2);

    // An invalid image is refused and leaves the earlier 4 × 2 image in place.
    EXPECT_FALSE(texture.SetImage(wxImage()));
    EXPECT_EQ(texture.GetWidth(), 4);
    EXPECT_TRUE(texture.GetImage().IsOk());

    ASSERT_TRUE(texture.SetImage(Gradient(3, 5)));
    EXPECT_TRUE(texture.HasTransparency()); // never cleared
    EXPECT_EQ(texture.GetHeight(), 5);

    // A fresh object is needed to see the flag false, as the first one keeps it from its first
    // image.
    wxZO3DTexture opaque;
    ASSERT_TRUE(opaque.SetImage(Gradient(3, 5)));
    EXPECT_FALSE(opaque.HasTransparency());
}

class TextureGLTest : public CHeadlessFixture
{
protected:
    // Takes the size from GL's level 0 rather than from the texture object, so the tests see what
    // was really uploaded. The texture stays bound afterwards, and callers rely on that when they
    // query its parameters.
    static std::vector<unsigned char> ReadBack(const wxZO3DTexture& texture, int& w, int& h)
    {
        glBindTexture(GL_TEXTURE_2D, texture.GetTextureName());
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        std::vector<unsigned char> rgba(size_t(w) * h * 4);
        // Rows are packed without padding to fit the w * h * 4 buffer, whatever alignment was set
        // before.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
};

TEST_F(TextureGLTest, UploadZeroFillsOrScales)
{
    for (int mode : {0, 1}) {
        wxZO3DTexture texture;
        texture.SetResizeMode(mode);
        texture.SetMagFilter(1);
        texture.SetWrapS(1);
        ASSERT_TRUE(texture.SetImage(Gradient(100, 30)));
        texture.Upload();
        ASSERT_NE(texture.GetTextureName(), 0u);
        int w = 0, h = 0;
        const std::vector<unsigned char> rgba = ReadBack(texture, w, h);
        EXPECT_EQ(w, 128);
        EXPECT_EQ(h, 32);
        // Texel (127, 31) lies outside the 100 × 30 image, so its alpha tells the modes apart: 0
        // where the rest is zero filled, 255 where the image is stretched.
        const unsigned char* corner = &rgba[(size_t(31) * 128 + 127) * 4];
        if (mode == 0) {
            EXPECT_EQ(corner[3], 0) << "zero fill";
            // Texel (99, 29) is the image's last pixel, still at its own place.
            EXPECT_EQ(rgba[(size_t(29) * 128 + 99) * 4 + 0], 99);
            EXPECT_EQ(rgba[(size_t(29) * 128 + 99) * 4 + 1], 29);
        } else {
            EXPECT_EQ(corner[3], 255) << "scaled over the whole texture";
        }
        // The scale factors describe the image, whatever the mode.
        EXPECT_FLOAT_EQ(texture.GetTexCoordScaleS(), 0.78125f);
        // These queries read the texture ReadBack left bound. The magnifying filter and S wrap
        // were set to 1 above; the minifying filter and T wrap were not, so they show the
        // defaults.
        GLint param = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &param);
        EXPECT_EQ(param, GL_LINEAR);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &param);
        EXPECT_EQ(param, GL_NEAREST);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &param);
        EXPECT_EQ(param, GL_CLAMP);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &param);
        EXPECT_EQ(param, GL_REPEAT);
    }
}

TEST_F(TextureGLTest, PowerOfTwoImagesAreNeverScaled)
{
    const wxImage image = Gradient(64, 64);
    for (int mode : {0, 1}) {
        wxZO3DTexture texture;
        texture.SetResizeMode(mode);
        texture.SetImage(image);
        texture.Upload();
        int w = 0, h = 0;
        const std::vector<unsigned char> rgba = ReadBack(texture, w, h);
        ASSERT_EQ(w, 64);
        EXPECT_EQ(rgba[(size_t(63) * 64 + 63) * 4], 63);
        EXPECT_EQ(rgba[(size_t(63) * 64 + 63) * 4 + 1], 63);
        EXPECT_FLOAT_EQ(texture.GetTexCoordScaleS(), 1.0f);
    }
}

TEST_F(TextureGLTest, SidesAreCappedAtTheLargestTextureSize)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    ASSERT_GT(maxSize, 0);
    wxZO3DTexture texture;
    // One pixel over the limit would round up past it, so the width is held at maxSize and the
    // image spans it fully (scale 1). The height is unaffected: 3 rounds up to 4, giving 3 / 4 =
    // 0.75.
    texture.SetImage(Gradient(maxSize + 1, 3));
    texture.Upload();
    EXPECT_EQ(wxZO3DTexture::GetMaxTextureSize(), maxSize);
    int w = 0, h = 0;
    ReadBack(texture, w, h);
    EXPECT_EQ(w, maxSize);
    EXPECT_EQ(h, 4);
    EXPECT_FLOAT_EQ(texture.GetTexCoordScaleS(), 1.0f);
    EXPECT_FLOAT_EQ(texture.GetTexCoordScaleT(), 0.75f);
    EXPECT_EQ(wxZO3DTexture::GetTextureSide(maxSize * 3), maxSize);
}

TEST_F(TextureGLTest, CopiesHaveNoTextureAndDeletionUsesTheOwnContext)
{
    auto texture = std::make_unique<wxZO3DTexture>();
    texture->SetImage(Gradient(2, 2));
    texture->SetWrapT(1);
    texture->Upload();
    // Kept as a number because the object is gone by the time the name is checked.
    const unsigned name = texture->GetTextureName();
    ASSERT_NE(name, 0u);
    std::unique_ptr<wxZO3DTexture> clone(texture->Clone());
    EXPECT_EQ(clone->GetTextureName(), 0u);
    EXPECT_EQ(clone->GetWrapT(), 1);
    wxZO3DTexture assigned;
    // Gives the target a GL texture of its own, so that Assign has one to replace.
    assigned.SetImage(Gradient(1, 1));
    assigned.Upload();
    const unsigned assignedName = assigned.GetTextureName();
    assigned.Assign(*texture);
    EXPECT_EQ(assigned.GetTextureName(), 0u);
    EXPECT_FALSE(glIsTexture(assignedName)) << "the replaced texture is deleted, not leaked";

    // Deleted with its context made current for the moment, then released again.
    NZoGL::CHeadlessContext::Release();
    texture.reset();
    EXPECT_FALSE(NZoGL::CHeadlessContext::Get()->IsCurrent());
    // Makes the headless context current again, without which glIsTexture could not be asked.
    ASSERT_TRUE(m_framebuffer.Bind());
    EXPECT_FALSE(glIsTexture(name));
}

TEST_F(TextureGLTest, BindModulates)
{
    wxZO3DTexture texture;
    texture.Bind(); // nothing to bind yet
    texture.SetImage(Gradient(2, 2));
    texture.Upload();
    // Clears the binding and sets another mode first, so that the values checked below can only
    // come from Bind.
    glBindTexture(GL_TEXTURE_2D, 0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    texture.Bind();
    GLint bound = 0, mode = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(unsigned(bound), texture.GetTextureName());
    EXPECT_EQ(mode, GL_MODULATE);
}

} // namespace
