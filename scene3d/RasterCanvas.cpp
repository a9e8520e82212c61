#include "scene3d/RasterCanvas.h"

#include "scene3d/Camera.h"
#include "scene3d/Model.h"
#include "scene3d/Shape.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#ifndef GL_MAX_RENDERBUFFER_SIZE
#define GL_MAX_RENDERBUFFER_SIZE 0x84E8
#endif

namespace {

// The largest renderbuffer side of the headless context, or 0 without one.
int MaxRenderbufferSize()
{
    auto context = NZoGL::CHeadlessContext::Get();
    if (!context || !context->MakeCurrent())
        return 0;
    GLint size = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &size);
    return size;
}

// The largest read-back buffer kept for the next read: a 1920 x 1080 picture.
constexpr size_t kKeptReadBytes = size_t(1920) * 1080 * 4;

// The framebuffer all raster canvases draw into. Never freed: it lives in
// the headless context, which lives as long as the process.
NZoGL::CFramebuffer& SharedFramebuffer()
{
    static auto* framebuffer = new NZoGL::CFramebuffer;
    return *framebuffer;
}

// The buffer itself, emptied first when a larger picture than a full-HD page
// left it large.
std::vector<unsigned char>& Kept(std::vector<unsigned char>& pixels)
{
    if (pixels.capacity() > kKeptReadBytes)
        std::vector<unsigned char>().swap(pixels);
    return pixels;
}

// The renderings over black and over white that transparent renders read
// back, kept between them as the read-back buffer is (renders happen on the
// GUI thread only).
std::vector<unsigned char>& BlackCanvas()
{
    static std::vector<unsigned char> pixels;
    return Kept(pixels);
}

std::vector<unsigned char>& WhiteBox()
{
    static std::vector<unsigned char> pixels;
    return Kept(pixels);
}

// Canvases of at most this many pixels are cleared whole before their
// rendering over white, not just over the box of partly covered pixels:
// clearing part of the framebuffer costs the driver a rectangle drawn with
// state of its own (a state change before it and one after), more than
// clearing a small buffer whole.
constexpr long long kWholeClearPixels = 256 * 256;

// Small canvases hand their drawing to the driver every this many shapes,
// so that its rasteriser threads fill the pixels of the first shapes while
// the later ones are sent: there, sending costs more than filling, and a
// picture ends with the rasteriser's share of the last shapes only. A
// larger canvas draws in one go: the rasteriser sets up each of its tiles
// again for every batch handed over, which cost a 1280 x 720 page more
// than the overlap gained.
constexpr long long kPacedPixels = 256 * 256;
constexpr int kShapesPerFlush = 16;

// A set of window pixels, kept as tiles of 8 x 8 pixels and their bounding
// rectangle: those of a picture whose coverage is partial (alpha neither 0
// nor 255).
class CPartialCoverage : public wxZO3DDrawRegion
{
public:
    // Empty, for pixels left of column `columns` in a window of the height.
    CPartialCoverage(int columns, int windowHeight)
    {
        m_columns = (columns + kTile - 1) / kTile;
        const int rows = (windowHeight + kTile - 1) / kTile;
        m_tiles.assign(size_t(m_columns) * size_t(rows), false);
    }

    bool IsEmpty() const { return m_x1 <= m_x0; }
    // The bounding rectangle (x, y, width, height) in window pixels.
    void GetBox(int box[4]) const
    {
        box[0] = m_x0;
        box[1] = m_y0;
        box[2] = m_x1 - m_x0;
        box[3] = m_y1 - m_y0;
    }

    bool Touches(const int box[4]) const override
    {
        const int x0 = std::max(box[0], m_x0), y0 = std::max(box[1], m_y0);
        const int x1 = std::min(box[0] + box[2], m_x1), y1 = std::min(box[1] + box[3], m_y1);
        if (x1 <= x0 || y1 <= y0)
            return false;
        for (int row = y0 / kTile; row <= (y1 - 1) / kTile; ++row)
            for (int column = x0 / kTile; column <= (x1 - 1) / kTile; ++column)
                if (m_tiles[size_t(row) * size_t(m_columns) + size_t(column)])
                    return true;
        return false;
    }

    void Add(int x, int y)
    {
        m_tiles[size_t(y / kTile) * size_t(m_columns) + size_t(x / kTile)] = true;
        if (IsEmpty()) {
            m_x0 = x;
            m_y0 = y;
            m_x1 = x + 1;
            m_y1 = y + 1;
            return;
        }
        m_x0 = std::min(m_x0, x);
        m_y0 = std::min(m_y0, y);
        m_x1 = std::max(m_x1, x + 1);
        m_y1 = std::max(m_y1, y + 1);
    }

private:
    static constexpr int kTile = 8;

    int m_columns = 0;
    std::vector<bool> m_tiles;
    // The bounding rectangle, ends excluded; empty while x1 <= x0.
    int m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0;
};

} // namespace

wxZO3DGLRasterOperator::wxZO3DGLRasterOperator(const int size[2])
{
    const int limit = MaxRenderbufferSize();
    m_width = std::min(size[0], limit);
    m_height = std::min(size[1], limit);
    m_ok = m_width > 0 && m_height > 0 && Bind();
}

wxZO3DGLRasterOperator::~wxZO3DGLRasterOperator() = default;

void wxZO3DGLRasterOperator::CompileModel(wxZO3DModel* model)
{
    if (m_recordsLists) {
        wxZO3DGLOperator::CompileModel(model);
        return;
    }
    if (model)
        for (const auto& shape : model->GetShapes())
            if (shape)
                shape->PrepareDrawing();
}

bool wxZO3DGLRasterOperator::Bind()
{
    if (m_width <= 0 || m_height <= 0)
        return false;
    NZoGL::CFramebuffer& framebuffer = SharedFramebuffer();
    if (framebuffer.IsOk() && framebuffer.GetWidth() >= m_width && framebuffer.GetHeight() >= m_height)
        return framebuffer.Bind(m_colourBuffers);
    const int width = std::max(m_width, framebuffer.GetWidth());
    const int height = std::max(m_height, framebuffer.GetHeight());
    return framebuffer.Create(width, height) && framebuffer.Bind(m_colourBuffers);
}

void wxZO3DGLRasterOperator::MakeCurrent()
{
    // Without a framebuffer the headless context is still made current, so
    // that scene work never lands in a window's context by accident.
    if (!m_ok || !Bind())
        if (auto context = NZoGL::CHeadlessContext::Get())
            context->MakeCurrent();
}

void wxZO3DGLRasterOperator::Clear(const wxZO3DColor& background)
{
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    GLint saved[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, saved);
    int x0 = 0, y0 = 0, x1 = m_width, y1 = m_height;
    if (scissored && m_clearsWithinScissor) {
        x0 = std::max(x0, int(saved[0]));
        y0 = std::max(y0, int(saved[1]));
        x1 = std::min(x1, int(saved[0] + saved[2]));
        y1 = std::min(y1, int(saved[1] + saved[3]));
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    wxZO3DGLOperator::Clear(background);
    if (m_colourBuffers == 2) {
        static const GLfloat kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        glClearBufferfv(GL_COLOR, 1, kWhite);
    }
    glScissor(saved[0], saved[1], saved[2], saved[3]);
    if (!scissored)
        glDisable(GL_SCISSOR_TEST);
}

int wxZO3DGLRasterOperator::ShapesPerFlush() const
{
    return (long long)m_width * m_height <= kPacedPixels ? kShapesPerFlush : 0;
}

void wxZO3DGLRasterOperator::GetSize(int size[2]) const
{
    size[0] = m_width;
    size[1] = m_height;
}

namespace {

// While alive, pixels are read from the colour buffer (0 or 1) of the bound
// framebuffer; the first one again after.
class CReadBufferScope
{
public:
    explicit CReadBufferScope(int colourBuffer) : m_changed(colourBuffer != 0)
    {
        if (m_changed)
            glReadBuffer(GLenum(GL_COLOR_ATTACHMENT0 + colourBuffer));
    }
    ~CReadBufferScope()
    {
        if (m_changed)
            glReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    CReadBufferScope(const CReadBufferScope&) = delete;
    CReadBufferScope& operator=(const CReadBufferScope&) = delete;

private:
    bool m_changed;
};

// Whether the shared framebuffer has the colour buffer (0 or 1).
bool HasColourBuffer(int colourBuffer)
{
    return colourBuffer == 0 || SharedFramebuffer().HasSecondColour();
}

} // namespace

bool wxZO3DGLRasterOperator::ReadPixels(std::vector<unsigned char>& rgba, int colourBuffer)
{
    if (!m_ok || !Bind() || !HasColourBuffer(colourBuffer))
        return false;
    rgba.resize(size_t(m_width) * size_t(m_height) * 4);
    glFinish();
    const CReadBufferScope from(colourBuffer);
    return SharedFramebuffer().ReadRGBA(rgba.data(), m_width, m_height);
}

wxImage wxZO3DGLRasterOperator::ReadImage(bool withAlpha, int colourBuffer)
{
    // Kept between reads (renders happen on the GUI thread only): freeing it
    // after each one let the heap give back memory that the next render then
    // faulted in again, which cost more than many a small render itself.
    // Pictures larger than a full-HD page do not keep theirs.
    static std::vector<unsigned char> rgba;
    struct SRelease {
        std::vector<unsigned char>& buffer;
        ~SRelease()
        {
            if (buffer.capacity() > kKeptReadBytes)
                std::vector<unsigned char>().swap(buffer);
        }
    } release{rgba};
    if (!ReadPixels(rgba, colourBuffer))
        return wxImage();
    const size_t count = size_t(m_width) * size_t(m_height);
    wxImage image(m_width, m_height, false);
    if (withAlpha)
        image.SetAlpha();
    unsigned char* rgb = image.GetData();
    const unsigned char* in = rgba.data();
    for (size_t i = 0; i < count; ++i, rgb += 3, in += 4) {
        rgb[0] = in[0];
        rgb[1] = in[1];
        rgb[2] = in[2];
    }
    if (withAlpha) {
        unsigned char* alpha = image.GetAlpha();
        in = rgba.data() + 3;
        for (size_t i = 0; i < count; ++i, in += 4)
            alpha[i] = *in;
    }
    return image;
}

bool wxZO3DGLRasterOperator::ReadBox(const int box[4], std::vector<unsigned char>& rgba, int colourBuffer)
{
    if (!m_ok || !Bind() || box[0] < 0 || box[1] < 0 || box[2] < 1 || box[3] < 1 || box[0] + box[2] > m_width ||
        box[1] + box[3] > m_height || !HasColourBuffer(colourBuffer))
        return false;
    rgba.resize(size_t(box[2]) * size_t(box[3]) * 4);
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const CReadBufferScope from(colourBuffer);
    glReadPixels(box[0], box[1], box[2], box[3], GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

wxImage wxZO3DGLRasterOperator::GetImage()
{
    return ReadImage(false);
}

wxImage wxZO3DGLRasterOperator::GetImageWithAlpha()
{
    return ReadImage(true);
}

wxImage wxZO3DGLRasterOperator::GetSecondImage()
{
    return ReadImage(false, 1);
}

wxZO3DGLRasterOperator::CBothGroundsScope::CBothGroundsScope(wxZO3DGLRasterOperator& op)
    : m_op(op)
{
    if (!m_op.m_ok || !m_op.Bind() || !SharedFramebuffer().AddSecondColour())
        return;
    m_op.m_colourBuffers = 2;
    m_ok = m_op.Bind();
    if (!m_ok)
        m_op.m_colourBuffers = 1;
}

wxZO3DGLRasterOperator::CBothGroundsScope::~CBothGroundsScope()
{
    if (!m_ok)
        return;
    m_op.m_colourBuffers = 1;
    m_op.Bind();
}

wxZO3DGLRasterOperator::CCoverageScope::CCoverageScope()
{
    glBlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
}

wxZO3DGLRasterOperator::CCoverageScope::~CCoverageScope()
{
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
}

// ---------------------------------------------------------------- canvas

wxZO3DGLRasterCanvas::wxZO3DGLRasterCanvas(const int size[2], const std::shared_ptr<wxZO3DCamera>& camera,
                                           wxZO3DCanvas* share)
    : wxZO3DRasterCanvas(new wxZO3DGLRasterOperator(size), share)
{
    auto* op = static_cast<wxZO3DGLRasterOperator*>(GetOperator());
    // Shapes of a shared scene may be drawn from lists by the other canvas.
    op->SetRecordsLists(share != nullptr);
    int actual[2] = {0, 0};
    op->GetSize(actual);
    m_width = actual[0];
    m_height = actual[1];
    if (camera) {
        SetCamera(camera);
    } else {
        auto ortho = std::make_shared<wxZO3DOrthoCamera>();
        ortho->AddFlags(wxZO3DCamera::kMirrorY | wxZO3DCamera::kMirrorZ);
        ortho->SetNear(0.0f);
        ortho->SetFar(32767.0f);
        wxZO3DMatrix placement;
        placement.SetTranslation(wxZO3DVector(0, 0, -32767.0f * 0.5f, 1.0f));
        ortho->SetMatrix(placement);
        SetCamera(ortho);
    }
    SetViewportSize(actual);
}

wxImage& wxZO3DGLRasterCanvas::RenderToImage(wxImage& out, double x1, double y1, double x2, double y2,
                                             const int size[2], bool transparent)
{
    const wxZO3DRect rect(wxZO3DVector(float(x1), float(y1), 0), wxZO3DVector(float(x2), float(y2), 0));
    return RenderRectToImage(out, rect, size, transparent);
}

wxImage& wxZO3DGLRasterCanvas::RenderToImage(wxImage& out, double x1, double y1, double x2, double y2,
                                             bool transparent)
{
    const int size[2] = {m_width, m_height};
    return RenderToImage(out, x1, y1, x2, y2, size, transparent);
}

wxImage& wxZO3DGLRasterCanvas::RenderRectToImage(wxImage& out, const wxZO3DRect& rect, bool transparent)
{
    const int size[2] = {m_width, m_height};
    return RenderRectToImage(out, rect, size, transparent);
}

wxImage wxZO3DGLRasterCanvas::RenderCropped(int width, int height)
{
    Render(0);
    wxImage cropped;
    CropToSize(cropped, static_cast<wxZO3DGLRasterOperator*>(GetOperator())->GetImage(), width, height);
    return cropped;
}

namespace {

// While alive, the operator's world drawing leaves the gradients' stencil
// numbers set: every render of a picture clears the stencil of the canvas
// (or of the box it then draws in) first and draws nothing after the world.
class CKeptStencilNumbers
{
public:
    explicit CKeptStencilNumbers(wxZO3DGLRasterOperator& op) : m_op(op) { m_op.SetKeepsStencilNumbers(true); }
    ~CKeptStencilNumbers() { m_op.SetKeepsStencilNumbers(false); }
    CKeptStencilNumbers(const CKeptStencilNumbers&) = delete;
    CKeptStencilNumbers& operator=(const CKeptStencilNumbers&) = delete;

private:
    wxZO3DGLRasterOperator& m_op;
};

} // namespace

wxImage& wxZO3DGLRasterCanvas::RenderRectToImage(wxImage& out, const wxZO3DRect& rect, const int size[2],
                                                 bool transparent)
{
    out = wxImage();
    auto* op = dynamic_cast<wxZO3DGLRasterOperator*>(GetOperator());
    auto camera = GetCamera();
    if (!op || !op->IsOk() || !camera)
        return out;
    const CKeptStencilNumbers kept(*op);
    const int w = std::min(size[0], m_width), h = std::min(size[1], m_height);
    // An empty rectangle or size has no zoom that maps it onto pixels.
    if (w <= 0 || h <= 0 || !(rect.GetWidth() > 0.0f) || !(rect.GetHeight() > 0.0f))
        return out;
    camera->SetZoomX(float(w) / rect.GetWidth());
    camera->SetZoomY(float(h) / rect.GetHeight());
    const float z = camera->GetMatrix().GetElement(3, 2);
    const wxZO3DVector centre = rect.GetCenter();
    wxZO3DMatrix placement;
    placement.SetTranslation(wxZO3DVector(centre.GetX(), centre.GetY(), z, 1.0f));
    camera->SetMatrix(placement);
    if (!transparent) {
        out = RenderCropped(w, h);
        return out;
    }
    const wxZO3DColor saved(GetBackgroundColour());
    wxZO3DColor background;
    // Cleared to alpha 0 so that the alpha left behind tells where content
    // covers; the colours are those of the black background.
    background.SetBytes(0, 0, 0, 0);
    SetBackgroundColour(background);
    wxImage black;
    wxZO3DShapeNotes notes;
    std::vector<unsigned char>& canvas = BlackCanvas();
    bool read = false;
    // Whether the second colour buffer holds the rendering over white.
    bool overWhite = false;
    {
        op->MakeCurrent();
        // Writing each fragment into two colour buffers costs less, at every
        // size measured, than a second pass over the shapes and its wait for
        // the rasteriser.
        std::optional<wxZO3DGLRasterOperator::CBothGroundsScope> both;
        if (op->DrawsBothGrounds())
            overWhite = both.emplace(*op).IsOk();
        wxZO3DGLRasterOperator::CCoverageScope coverage;
        notes.Record(!overWhite);
        Render(0);
        notes.Stop();
        const int whole[4] = {0, 0, m_width, m_height};
        if (notes.WroteUncoveredAlpha())
            CropToSize(black, op->GetImageWithAlpha(), w, h);
        else
            read = op->ReadBox(whole, canvas);
    }
    if (!notes.WroteUncoveredAlpha()) {
        if (read)
            out = ComposeFromCoverage(canvas, w, h, notes, saved, overWhite);
        else
            SetBackgroundColour(saved);
        return out;
    }
    if (IsCovered(black)) {
        // Over white it would be the same picture: opaque everywhere.
        SetBackgroundColour(saved);
        out = black;
        return out;
    }
    wxImage white;
    if (overWhite) {
        CropToSize(white, op->GetSecondImage(), w, h);
    } else {
        background.SetBytes(255, 255, 255, 255);
        SetBackgroundColour(background);
        white = RenderCropped(w, h);
    }
    SetBackgroundColour(saved);
    if (!black.IsOk() || !white.IsOk() || black.GetSize() != white.GetSize())
        return out;
    wxImage composed(black.GetWidth(), black.GetHeight(), false);
    composed.SetAlpha();
    const unsigned char* b = black.GetData();
    const unsigned char* l = white.GetData();
    unsigned char* rgb = composed.GetData();
    unsigned char* alpha = composed.GetAlpha();
    const size_t count = size_t(black.GetWidth()) * size_t(black.GetHeight());
    for (size_t i = 0; i < count; ++i)
        ComposeAlpha(b + i * 3, l + i * 3, rgb + i * 3, alpha[i]);
    out = composed;
    return out;
}

wxImage wxZO3DGLRasterCanvas::ComposeFromCoverage(const std::vector<unsigned char>& black, int width, int height,
                                                  wxZO3DShapeNotes& notes, const wxZO3DColor& saved, bool overWhite)
{
    // Where every write blended by its own alpha, a fully covered pixel was
    // last replaced wholly (the same over white) and an uncovered one kept
    // the background (white over white): only partly covered pixels need the
    // rendering over white, and only the shapes that reach them.
    const int left = m_width / 2 - width / 2, top = m_height / 2 - height / 2;
    // In one pass over the rendering: fully covered pixels keep its colour,
    // uncovered ones become (0, 0, 0, 0), partial ones are noted and
    // composed below.
    wxImage picture(width, height, false);
    picture.SetAlpha();
    unsigned char* rgb = picture.GetData();
    unsigned char* alpha = picture.GetAlpha();
    CPartialCoverage partial(left + width, m_height);
    for (int y = 0; y < height; ++y) {
        // The picture's row y is window row m_height - 1 - (top + y).
        const int windowY = m_height - 1 - (top + y);
        const unsigned char* in = black.data() + (size_t(windowY) * size_t(m_width) + size_t(left)) * 4;
        for (int x = 0; x < width; ++x, in += 4, rgb += 3, ++alpha) {
            const unsigned char a = in[3];
            *alpha = a;
            if (a == 0) {
                rgb[0] = rgb[1] = rgb[2] = 0;
                continue;
            }
            std::memcpy(rgb, in, 3);
            if (a != 255)
                partial.Add(left + x, windowY);
        }
    }
    // The rendering over white of the partial pixels' bounding box only,
    // its bottom row first: nothing else of it is read.
    std::vector<unsigned char>& white = WhiteBox();
    int box[4] = {0, 0, 0, 0};
    bool read = true;
    if (!partial.IsEmpty()) {
        partial.GetBox(box);
        auto* op = static_cast<wxZO3DGLRasterOperator*>(GetOperator());
        if (!overWhite) {
            // Rendered over white now, in the box only.
            wxZO3DColor background;
            background.SetBytes(255, 255, 255, 255);
            SetBackgroundColour(background);
            glEnable(GL_SCISSOR_TEST);
            glScissor(box[0], box[1], box[2], box[3]);
            // Only the box is drawn into and read back: what a whole clear
            // does outside it is never seen.
            op->SetClearsWithinScissor((long long)m_width * m_height > kWholeClearPixels);
            // An opaque write leaves full coverage: no shape that only
            // writes opaquely reaches a partly covered pixel.
            notes.Replay(partial, true);
            Render(0);
            notes.Stop();
            op->SetClearsWithinScissor(false);
            glDisable(GL_SCISSOR_TEST);
        }
        read = op->ReadBox(box, white, overWhite ? 1 : 0);
    }
    SetBackgroundColour(saved);
    if (!read)
        return wxImage();
    // The partial pixels all lie inside the box.
    rgb = picture.GetData();
    alpha = picture.GetAlpha();
    for (int row = 0; row < box[3]; ++row) {
        const int y = m_height - 1 - (box[1] + row) - top;
        const size_t first = size_t(y) * size_t(width) + size_t(box[0] - left);
        const unsigned char* l = white.data() + size_t(row) * size_t(box[2]) * 4;
        unsigned char* a = alpha + first;
        unsigned char* c = rgb + first * 3;
        for (int column = 0; column < box[2]; ++column, l += 4, ++a, c += 3) {
            if (*a == 0 || *a == 255)
                continue;
            unsigned char b[3];
            std::memcpy(b, c, 3);
            ComposeAlpha(b, l, c, *a);
        }
    }
    return picture;
}

wxImage& wxZO3DGLRasterCanvas::CropToSize(wxImage& out, const wxImage& image, int width, int height)
{
    if (!image.IsOk() || (width == m_width && height == m_height)) {
        out = image;
        return out;
    }
    const wxRect wanted(image.GetWidth() / 2 - width / 2, image.GetHeight() / 2 - height / 2, width, height);
    const wxRect inside = wanted.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    out = inside.IsEmpty() ? wxImage() : image.GetSubImage(inside);
    return out;
}

bool wxZO3DGLRasterCanvas::IsCovered(const wxImage& image)
{
    if (!image.IsOk() || !image.HasAlpha())
        return false;
    const unsigned char* alpha = image.GetAlpha();
    const size_t count = size_t(image.GetWidth()) * size_t(image.GetHeight());
    return std::all_of(alpha, alpha + count, [](unsigned char a) { return a == 255; });
}

void ComposeAlpha(const unsigned char b[3], const unsigned char l[3], unsigned char rgb[3], unsigned char& alpha)
{
    if (b[0] == l[0] && b[1] == l[1] && b[2] == l[2]) {
        std::memcpy(rgb, l, 3);
        alpha = 255;
        return;
    }
    const int a = (int(b[0]) - int(l[0]) - 1) & 0xFF;
    alpha = (unsigned char)a;
    if (a == 0) {
        rgb[0] = rgb[1] = rgb[2] = 0;
        return;
    }
    // Rounding can leave the black rendering above the derived alpha; the
    // quotient is then held at full intensity rather than wrapped.
    for (int i = 0; i < 3; ++i)
        rgb[i] = (unsigned char)std::min(255, int(b[i]) * 255 / a);
}
