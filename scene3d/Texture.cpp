/*
 * Holds an image and turns it into an OpenGL texture in two stages. SetImage stores the pixels
 * without touching OpenGL; Upload, which needs a current context, picks power-of-two sides,
 * converts the pixels to RGBA and creates the texture, and Bind then selects it for drawing. The
 * texture name is remembered with its context, so that DeleteTexture can return there and
 * IsUploadedInCurrentContext can tell whether Upload is due. All textures share one size limit,
 * which also affects texture coordinates.
 */
#include "scene3d/Texture.h"

#include "platform/gl/GLContext.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>

namespace {

// Zero means no limit is known yet; otherwise the smallest positive limit noted so far.
int g_maxTextureSize = 0;

} // namespace

wxZO3DTexture::wxZO3DTexture() = default;

// The name and context are not copied: two owners of one name would both delete it. The copy needs
// its own Upload.
wxZO3DTexture::wxZO3DTexture(const wxZO3DTexture& other)
    : wxZO3DObject(other)
    , m_image(other.m_image)
    , m_width(other.m_width)
    , m_height(other.m_height)
    , m_magFilter(other.m_magFilter)
    , m_minFilter(other.m_minFilter)
    , m_wrapS(other.m_wrapS)
    , m_wrapT(other.m_wrapT)
    , m_resizeMode(other.m_resizeMode)
{
}

wxZO3DTexture::~wxZO3DTexture()
{
    DeleteTexture();
}

wxZO3DTexture* wxZO3DTexture::Clone() const
{
    return new wxZO3DTexture(*this);
}

void wxZO3DTexture::DeleteTexture()
{
    if (!m_name)
        return;
    // With a recorded context that still exists, it is made current for the deletion, since names
    // belong to a context. If it is gone, only the fields are reset. Without a recorded one, the
    // name is deleted in whatever context is current.
    if (m_hasContext) {
        if (auto context = m_context.lock()) {
            NZoGL::CCurrentScope scope(context);
            if (scope.IsOk())
                glDeleteTextures(1, &m_name);
        }
    } else {
        glDeleteTextures(1, &m_name);
    }
    m_name = 0;
    m_hasContext = false;
    m_context.reset();
}

bool wxZO3DTexture::SetImage(const wxImage& image)
{
    // A bad image leaves the previous one and its texture as they were.
    if (!image.IsOk())
        return false;
    m_image = image;
    if (image.HasAlpha() || image.HasMask())
        AddFlags(kTransparent);
    m_width = image.GetWidth();
    m_height = image.GetHeight();
    // The old texture stays bindable until Upload replaces it; the flag just makes
    // IsUploadedInCurrentContext answer false.
    m_changedSinceUpload = true;
    return true;
}

int wxZO3DTexture::RoundUpToPowerOfTwo(int n)
{
    if (n <= 0)
        return 1;
    int p = 1;
    // 300 gives 512 and 256 stays 256. The second condition stops at 2^30, where another shift
    // would overflow int, so a larger n gets a result below itself.
    while (p < n && p <= INT_MAX / 2)
        p <<= 1;
    return p;
}

int wxZO3DTexture::GetMaxTextureSize()
{
    return g_maxTextureSize;
}

void wxZO3DTexture::NoteMaxTextureSize(int size)
{
    // Keeping the minimum makes sides fit every context seen: 16384 followed by 4096 gives 4096,
    // and a later 8192 changes nothing.
    if (size > 0 && (g_maxTextureSize == 0 || size < g_maxTextureSize))
        g_maxTextureSize = size;
}

int wxZO3DTexture::GetTextureSide(int n)
{
    const int side = RoundUpToPowerOfTwo(n);
    return g_maxTextureSize > 0 ? std::min(side, g_maxTextureSize) : side;
}

// The share of the side that a padded image covers: width 300 on a side of 512 gives about 0.586.
// With a limit of 256 the image is shrunk to the full side, giving 1. The result can change when a
// lower limit is noted.
float wxZO3DTexture::GetTexCoordScaleS() const
{
    const int side = GetTextureSide(m_width);
    return float(std::min(m_width, side)) / float(side);
}

float wxZO3DTexture::GetTexCoordScaleT() const
{
    const int side = GetTextureSide(m_height);
    return float(std::min(m_height, side)) / float(side);
}

namespace {

// Fills a W × H RGBA buffer from the top row of the image; what the image does
// not cover stays zero (transparent black).
template <typename PixelFn>
std::vector<unsigned char> Convert(const wxSize& size, const wxImage& image, PixelFn pixel)
{
    const size_t w = size_t(std::max(size.x, 0));
    const size_t h = size_t(std::max(size.y, 0));
    std::vector<unsigned char> buffer(w * h * 4, 0);
    if (!image.IsOk())
        return buffer;
    const size_t iw = std::min(w, size_t(image.GetWidth()));
    const size_t ih = std::min(h, size_t(image.GetHeight()));
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    // Source rows step by the image's full width and output rows by w, so a wider image is cropped
    // and a narrower one padded on the right.
    const size_t stride = size_t(image.GetWidth());
    for (size_t y = 0; y < ih; ++y) {
        unsigned char* out = buffer.data() + y * w * 4;
        for (size_t x = 0; x < iw; ++x) {
            const size_t i = y * stride + x;
            pixel(rgb + i * 3, alpha ? alpha[i] : 255, out + x * 4);
        }
    }
    return buffer;
}

} // namespace

std::vector<unsigned char> wxZO3DTexture::ConvertWithAlpha(const wxSize& size, const wxImage& image)
{
    return Convert(size, image, [](const unsigned char* rgb, unsigned char a, unsigned char* out) {
        out[0] = rgb[0];
        out[1] = rgb[1];
        out[2] = rgb[2];
        out[3] = a;
    });
}

std::vector<unsigned char> wxZO3DTexture::ConvertWithMaskColour(const wxSize& size, const wxImage& image)
{
    const unsigned char mr = image.IsOk() ? image.GetMaskRed() : 0;
    const unsigned char mg = image.IsOk() ? image.GetMaskGreen() : 0;
    const unsigned char mb = image.IsOk() ? image.GetMaskBlue() : 0;
    return Convert(size, image, [=](const unsigned char* rgb, unsigned char, unsigned char* out) {
        if (rgb[0] == mr && rgb[1] == mg && rgb[2] == mb) {
            // Masked pixels become transparent white, so their mask colour is not kept in the
            // texture.
            out[0] = out[1] = out[2] = 255;
            out[3] = 0;
            return;
        }
        out[0] = rgb[0];
        out[1] = rgb[1];
        out[2] = rgb[2];
        out[3] = 255;
    });
}

std::vector<unsigned char> wxZO3DTexture::ConvertOpaque(const wxSize& size, const wxImage& image)
{
    return Convert(size, image, [](const unsigned char* rgb, unsigned char, unsigned char* out) {
        out[0] = rgb[0];
        out[1] = rgb[1];
        out[2] = rgb[2];
        out[3] = 255;
    });
}

void wxZO3DTexture::Upload()
{
    if (!m_image.IsOk())
        return;
    DeleteTexture();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // Must come before the GetTextureSide calls below, which clamp to this limit.
    NoteMaxTextureSize(maxSize);

    const int w = m_image.GetWidth(), h = m_image.GetHeight();
    const int W = GetTextureSide(w), H = GetTextureSide(h);
    wxImage working = m_image;
    // With a limit of 2048, a 3000 × 100 image gets sides 2048 × 128. Scale mode stretches it over
    // both; otherwise it becomes 2048 × 100 and 28 rows stay transparent.
    if ((w != W || h != H) && m_resizeMode == kResizeScale)
        working = m_image.Scale(W, H, wxIMAGE_QUALITY_NORMAL);
    else if (w > W || h > H)
        // Larger than the context can hold: shrink to fit, the rest zero-filled.
        working = m_image.Scale(std::min(w, W), std::min(h, H), wxIMAGE_QUALITY_NORMAL);

    const wxSize size(W, H);
    std::vector<unsigned char> pixels;
    // Alpha takes precedence when an image has both alpha and a mask.
    if (!m_image.HasAlpha() && m_image.HasMask())
        pixels = ConvertWithMaskColour(size, working);
    else if (m_image.HasAlpha())
        pixels = ConvertWithAlpha(size, working);
    else
        pixels = ConvertOpaque(size, working);

    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenTextures(1, &m_name);
    auto context = NZoGL::CContext::GetCurrent();
    m_hasContext = bool(context);
    // A weak reference, so the texture does not keep its context alive.
    m_context = context;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, m_magFilter == kLinear ? GL_LINEAR : GL_NEAREST);
    // Only level 0 is supplied, so a non-mipmap filter is required; OpenGL's default would leave
    // the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_minFilter == kLinear ? GL_LINEAR : GL_NEAREST);
    const auto wrap = [](int mode) { return mode == kWrapClamp || mode == kWrapFade ? GL_CLAMP : GL_REPEAT; };
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap(m_wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap(m_wrapT));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, W, H, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    m_changedSinceUpload = false;
}

bool wxZO3DTexture::IsUploadedInCurrentContext() const
{
    // A texture uploaded while no context was recorded never counts as uploaded here.
    if (!m_name || !m_hasContext || m_changedSinceUpload)
        return false;
    const auto context = m_context.lock();
    return context && context == NZoGL::CContext::GetCurrent();
}

void wxZO3DTexture::Bind()
{
    if (!m_name)
        return;
    // Modulate multiplies the texels by the current colour or lighting result.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, m_name);
}

wxZO3DTexture& wxZO3DTexture::Assign(const wxZO3DTexture& other)
{
    // Without this check, self-assignment would delete the object's own texture.
    if (&other == this)
        return *this;
    wxZO3DObject::Assign(other);
    m_image = other.m_image;
    m_width = other.m_width;
    m_height = other.m_height;
    m_magFilter = other.m_magFilter;
    m_minFilter = other.m_minFilter;
    m_wrapS = other.m_wrapS;
    m_wrapT = other.m_wrapT;
    m_resizeMode = other.m_resizeMode;
    // The copy has no OpenGL texture until it is uploaded; the old one goes.
    DeleteTexture();
    return *this;
}
