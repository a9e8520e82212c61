// A wxImage turned into an OpenGL 2D texture whose sides are powers of two
// (capped at the context's GL_MAX_TEXTURE_SIZE). The image's top row is the
// texture's first row (t = 0); with zero fill the image covers the fraction
// GetTexCoordScaleS × GetTexCoordScaleT of the texture.
#pragma once

#include "scene3d/Object.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <memory>
#include <vector>

namespace NZoGL {
class CContext;
}

class wxZO3DTexture : public wxZO3DObject
{
public:
    // Object flag of an image with an alpha channel or a mask colour.
    static constexpr std::uint32_t kTransparent = 0x100;
    static constexpr int kNearest = 0;
    static constexpr int kLinear = 1;
    static constexpr int kWrapRepeat = 0;
    static constexpr int kWrapClamp = 1;
    // Clamped, and an image's own edges fade out in that direction: the
    // tiles of a billboard hold transparent pixels of the edge colour beyond
    // them, so filtering blends the edge pixels with what lies outside, as
    // players draw pictures.
    static constexpr int kWrapFade = 2;
    static constexpr int kResizePad = 0;
    static constexpr int kResizeScale = 1;

    wxZO3DTexture();
    // Copies the image and settings; the copy has no OpenGL texture.
    wxZO3DTexture(const wxZO3DTexture& other);
    wxZO3DTexture& operator=(const wxZO3DTexture& other)
    {
        Assign(other);
        return *this;
    }
    // Deletes the OpenGL texture with the context it was created in current;
    // when that context is gone the texture went with it.
    ~wxZO3DTexture() override;

    wxZO3DTexture* Clone() const override;

    virtual int GetWidth() const { return m_width; }
    virtual int GetHeight() const { return m_height; }
    // Filters: kLinear, anything else nearest. Wrap: kWrapClamp or
    // kWrapFade, anything else repeat. Resize mode: kResizeScale scales the image to the texture
    // size, anything else fills the rest with transparent black.
    virtual int GetMagFilter() const { return m_magFilter; }
    virtual int GetMinFilter() const { return m_minFilter; }
    virtual int GetWrapS() const { return m_wrapS; }
    virtual int GetWrapT() const { return m_wrapT; }
    virtual int GetResizeMode() const { return m_resizeMode; }
    virtual void SetWidth(int value) { Change(m_width, value); }
    virtual void SetHeight(int value) { Change(m_height, value); }
    virtual void SetMagFilter(int value) { Change(m_magFilter, value); }
    virtual void SetMinFilter(int value) { Change(m_minFilter, value); }
    virtual void SetWrapS(int value) { Change(m_wrapS, value); }
    virtual void SetWrapT(int value) { Change(m_wrapT, value); }
    virtual void SetResizeMode(int value) { Change(m_resizeMode, value); }
    // False, changing nothing, for an invalid image.
    virtual bool SetImage(const wxImage& image);
    // Builds the OpenGL texture in the current context (replacing an old one).
    virtual void Upload();
    // Whether the OpenGL texture was built in the context that is current
    // now (one made current through the platform layer) and the image and
    // settings are the ones it was built from. Textures that several shapes
    // share are built once and then left alone while this holds.
    bool IsUploadedInCurrentContext() const;
    virtual void Bind();
    // The RGBA buffer of size.x × size.y pixels, rows from the image's top.
    virtual std::vector<unsigned char> ConvertWithAlpha(const wxSize& size, const wxImage& image);
    virtual std::vector<unsigned char> ConvertWithMaskColour(const wxSize& size, const wxImage& image);
    virtual std::vector<unsigned char> ConvertOpaque(const wxSize& size, const wxImage& image);
    virtual bool HasTransparency() const { return (GetFlags() & kTransparent) != 0; }
    virtual float GetTexCoordScaleS() const;
    virtual float GetTexCoordScaleT() const;
    virtual wxZO3DTexture& Assign(const wxZO3DTexture& other);
    using wxZO3DObject::Assign;
    static int RoundUpToPowerOfTwo(int n);

    // The side of the texture for an image side: the power of two, not above
    // the largest texture size a context reported.
    static int GetTextureSide(int n);
    // The largest texture size of the contexts seen so far (0: none seen).
    // Recorded by Upload and by the back end's state set-up.
    static int GetMaxTextureSize();
    static void NoteMaxTextureSize(int size);

    const wxImage& GetImage() const { return m_image; }
    unsigned GetTextureName() const { return m_name; }

private:
    void DeleteTexture();
    void Change(int& member, int value)
    {
        member = value;
        m_changedSinceUpload = true;
    }

    wxImage m_image;
    int m_width = 0;
    int m_height = 0;
    int m_magFilter = 0;
    int m_minFilter = 0;
    int m_wrapS = 0;
    int m_wrapT = 0;
    int m_resizeMode = 0;
    unsigned m_name = 0;
    bool m_hasContext = false;
    bool m_changedSinceUpload = false;
    std::weak_ptr<NZoGL::CContext> m_context;
};
