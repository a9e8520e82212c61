#include "scene3d/GLOperator.h"

#include "platform/gl/GLContext.h"
#include "scene3d/Camera.h"
#include "scene3d/Model.h"
#include "scene3d/Shape.h"
#include "scene3d/Texture.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
// After the prototypes above are asked for: its GL headers would come first.
#include "platform/gl/FramebufferFunctions.h"
#include <wx/glcanvas.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

wxZO3DLight::~wxZO3DLight() = default;

wxZO3DLibOperator::~wxZO3DLibOperator() = default;

void wxZO3DGLOperator::SetupState()
{
    MakeCurrent();
    if (m_stateReady)
        return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glAlphaFunc(GL_GREATER, 0.0f);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glEnable(GL_NORMALIZE);
    // Blending and the alpha test are switched on by the shapes around their
    // translucent groups.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    wxZO3DTexture::NoteMaxTextureSize(maxTextureSize);
    m_stateReady = true;
}

void wxZO3DGLOperator::Clear(const wxZO3DColor& background)
{
    glClearColor(background.GetRed(), background.GetGreen(), background.GetBlue(), background.GetAlpha());
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void wxZO3DGLOperator::ClearDepthAndStencil()
{
    glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDepthMask(GL_TRUE);
    glStencilMask(~0u);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glPopAttrib();
}

void wxZO3DGLOperator::SetupLighting(const wxZO3DColor& ambient)
{
    glEnable(GL_LIGHTING);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient.GetData());
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
}

void wxZO3DGLOperator::ApplyCamera(const std::shared_ptr<wxZO3DCamera>& camera)
{
    if (camera)
        camera->Apply();
}

void wxZO3DGLOperator::SetupLight(const std::shared_ptr<wxZO3DLight>& light, int index)
{
    if (light)
        light->Setup(index);
}

void wxZO3DLibOperator::DrawWorldLayer(const std::shared_ptr<wxZO3DWorld>& world, int pass, int layer)
{
    if (layer == wxZO3DWorld::kSceneLayer)
        DrawWorld(world, pass);
}

void wxZO3DGLOperator::DrawLayerOf(wxZO3DWorld& world, int pass, int layer, bool clearsStencilAtEnd)
{
    // The overlays are marks over the scene, which never hides them: they
    // start from a clear depth and stencil, so that the colours of a kept
    // picture are all they need of the scene.
    if (layer == wxZO3DWorld::kOverlayLayer)
        ClearDepthAndStencil();
    // Gradient fills clear their stencil bits together where they can; each
    // layer leaves the stencil as it found it for the next one.
    wxZO3DShape::CStencilClearBatch batch(clearsStencilAtEnd);
    wxZO3DShape::CFlushPacing pacing(ShapesPerFlush());
    world.RenderLayer(pass, layer);
}

void wxZO3DGLOperator::DrawWorld(const std::shared_ptr<wxZO3DWorld>& world, int pass)
{
    if (!world)
        return;
    if (!world->HasLayer(wxZO3DWorld::kOverlayLayer)) {
        DrawLayerOf(*world, pass, wxZO3DWorld::kSceneLayer, ClearsStencilAtEnd());
        return;
    }
    DrawLayerOf(*world, pass, wxZO3DWorld::kSceneLayer, true);
    DrawLayerOf(*world, pass, wxZO3DWorld::kOverlayLayer, ClearsStencilAtEnd());
}

void wxZO3DGLOperator::DrawWorldLayer(const std::shared_ptr<wxZO3DWorld>& world, int pass, int layer)
{
    if (world)
        DrawLayerOf(*world, pass, layer, layer + 1 < wxZO3DWorld::kLayerCount || ClearsStencilAtEnd());
}

void wxZO3DGLOperator::Flush()
{
    glFlush();
    SwapBuffers();
}

void wxZO3DGLOperator::SetViewportSize(const std::shared_ptr<wxZO3DCamera>& camera, const int size[2])
{
    if (!camera)
        return;
    camera->SetViewportWidth(size[0]);
    camera->SetViewportHeight(size[1]);
}

void wxZO3DGLOperator::CompileModel(wxZO3DModel* model)
{
    if (model)
        model->CompileShapes();
}

void wxZO3DGLOperator::UploadModelTextures(wxZO3DModel* model)
{
    if (model)
        model->UploadTextures();
}

// ---------------------------------------------------------------- window

// The kept picture: a framebuffer object of the window's context with an
// 8-bit RGBA colour buffer and a 24/8 depth-stencil buffer, the formats of
// the window's own buffers, so that copying there and back loses nothing.
struct wxZO3DGLContextOperator::SPicture : NZoGL::SFramebufferFunctions
{
    // The context the objects belong to; 0 for none.
    GLXContext owner = nullptr;
    bool checked = false;
    bool usable = false;
    GLuint fbo = 0, colour = 0, depthStencil = 0;
    int width = 0, height = 0;
    bool kept = false;
    // The view the picture was drawn in.
    GLint viewport[4] = {};
    GLfloat projection[16] = {};
    GLfloat modelview[16] = {};
    // What the scene layer's last shape left behind, which the overlays may
    // draw with unset (see wxZO3DShapeNotes::SLeftState).
    GLfloat colourLeft[4] = {};
    GLfloat texCoordLeft[4] = {};
    GLfloat lineWidthLeft = 1.0f;
    GLint textureLeft = 0;

    // Whether the current context and its window can keep pictures: blits
    // between framebuffers, and a single-sampled window with 8-bit colour,
    // a 24-bit depth and an 8-bit stencil buffer.
    bool CheckUsable();
    bool Allocate(int w, int h);
    void Destroy();
};

namespace {

bool HasFramebufferBlits()
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version && std::atoi(version) >= 3)
        return true;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_ARB_framebuffer_object");
}

void (*GlxLookup(const char* name))()
{
    return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
}

void DiscardErrors()
{
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// Copies the colours of the rectangle with nothing but the pixel ownership
// test in the way: no scissor, every colour write open. The depth and the
// stencil are not copied: the overlays drawn over a picture start from clear
// ones (wxZO3DGLOperator::DrawLayerOf), and a redraw of part of the scene
// clears its area first.
void BlitColours(PFNGLBLITFRAMEBUFFERPROC blit, int x0, int y0, int x1, int y1)
{
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    blit(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glPopAttrib();
}

} // namespace

bool wxZO3DGLContextOperator::SPicture::CheckUsable()
{
    if (checked)
        return usable;
    checked = true;
    if (!HasFramebufferBlits() || !ResolveCopying(GlxLookup))
        return usable = false;
    GLint samples = 0, red = 0, green = 0, blue = 0, depth = 0, stencil = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_GREEN_BITS, &green);
    glGetIntegerv(GL_BLUE_BITS, &blue);
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    usable = samples == 0 && red == 8 && green == 8 && blue == 8 && depth == 24 && stencil == 8;
    return usable;
}

bool wxZO3DGLContextOperator::SPicture::Allocate(int w, int h)
{
    if (fbo && width == w && height == h && isFramebuffer(fbo))
        return true;
    Destroy();
    genFramebuffers(1, &fbo);
    genRenderbuffers(1, &colour);
    genRenderbuffers(1, &depthStencil);
    bindRenderbuffer(GL_RENDERBUFFER, colour);
    renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    bindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    bindRenderbuffer(GL_RENDERBUFFER, 0);
    bindFramebuffer(GL_FRAMEBUFFER, fbo);
    framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    const bool complete = checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    bindFramebuffer(GL_FRAMEBUFFER, 0);
    owner = glXGetCurrentContext();
    width = w;
    height = h;
    if (!complete || glGetError() != GL_NO_ERROR) {
        Destroy();
        return false;
    }
    return true;
}

void wxZO3DGLContextOperator::SPicture::Destroy()
{
    kept = false;
    // Names of another context (or of none) are not ours to delete there.
    if (owner && owner == glXGetCurrentContext()) {
        if (fbo)
            deleteFramebuffers(1, &fbo);
        const GLuint buffers[2] = {colour, depthStencil};
        deleteRenderbuffers(2, buffers);
    }
    fbo = colour = depthStencil = 0;
    width = height = 0;
    owner = nullptr;
}

wxZO3DGLContextOperator::wxZO3DGLContextOperator(wxGLContext* context, wxGLCanvas* window)
    : m_context(context)
    , m_window(window)
    , m_picture(std::make_unique<SPicture>())
{
    if (m_context && m_window)
        m_handle = NZoGL::CWindowContext::Create(m_context, m_window);
}

wxZO3DGLContextOperator::~wxZO3DGLContextOperator()
{
    DropKeptPicture();
}

void wxZO3DGLContextOperator::DropKeptPicture()
{
    if (!m_picture || !m_picture->owner)
        return;
    // The names are deleted in their own context when it can be made
    // current; otherwise they go with the context.
    if (m_handle) {
        NZoGL::CCurrentScope scope(m_handle);
        m_picture->Destroy();
        return;
    }
    m_picture->Destroy();
}

namespace {

// The size of the back buffer drawn into: the current drawable's, the
// window system's size of the window. The toolkit's client size of the
// window can differ from it while a resize has not reached the window system
// (a window partly beyond the screen's edge may never get it), and the copy
// must cover the buffer itself. Where GLX has no current window (another
// window system), the window's client size in physical pixels.
void DrawableSize(const wxGLCanvas& window, int& width, int& height)
{
    width = height = 0;
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    if (display && drawable != None && XGetGeometry(display, drawable, &root, &x, &y, &w, &h, &border, &depth)) {
        width = int(w);
        height = int(h);
        return;
    }
    const wxSize client = window.GetClientSize();
    double scale = window.GetContentScaleFactor();
    if (!(scale > 0.0))
        scale = 1.0;
    width = int(std::lround(client.GetWidth() * scale));
    height = int(std::lround(client.GetHeight() * scale));
}

// Whether the viewport covers the whole back buffer, so that copying the
// viewport's rectangle copies everything a full render drew.
bool ViewportFillsDrawable(const wxGLCanvas* window, const GLint viewport[4])
{
    if (!window)
        return false;
    int width = 0, height = 0;
    DrawableSize(*window, width, height);
    return viewport[0] == 0 && viewport[1] == 0 && viewport[2] > 0 && viewport[3] > 0 && viewport[2] == width &&
           viewport[3] == height;
}

} // namespace

bool wxZO3DGLContextOperator::KeepPicture()
{
    SPicture& p = *m_picture;
    p.kept = false;
    if (!m_handle || !m_handle->IsCurrent() || !p.CheckUsable())
        return false;
    if (p.owner && p.owner != glXGetCurrentContext())
        p.Destroy();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (!ViewportFillsDrawable(m_window, viewport))
        return false;
    DiscardErrors();
    if (!p.Allocate(viewport[2], viewport[3]))
        return false;
    p.bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    p.bindFramebuffer(GL_DRAW_FRAMEBUFFER, p.fbo);
    BlitColours(p.blitFramebuffer, 0, 0, p.width, p.height);
    p.bindFramebuffer(GL_FRAMEBUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
        // A window whose buffers cannot be copied this way never keeps one.
        p.usable = false;
        DropKeptPicture();
        return false;
    }
    std::memcpy(p.viewport, viewport, sizeof(viewport));
    glGetFloatv(GL_PROJECTION_MATRIX, p.projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, p.modelview);
    glGetFloatv(GL_CURRENT_COLOR, p.colourLeft);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, p.texCoordLeft);
    glGetFloatv(GL_LINE_WIDTH, &p.lineWidthLeft);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &p.textureLeft);
    p.kept = true;
    return true;
}

bool wxZO3DGLContextOperator::DrawKeptPicture()
{
    SPicture& p = *m_picture;
    if (!p.kept || !m_handle || !m_handle->IsCurrent() || p.owner != glXGetCurrentContext() ||
        !p.isFramebuffer(p.fbo))
        return false;
    GLint viewport[4] = {};
    GLfloat projection[16] = {}, modelview[16] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    // Bit for bit: the same bits draw the same pixels.
    if (std::memcmp(viewport, p.viewport, sizeof(viewport)) != 0 ||
        std::memcmp(projection, p.projection, sizeof(projection)) != 0 ||
        std::memcmp(modelview, p.modelview, sizeof(modelview)) != 0 || !ViewportFillsDrawable(m_window, viewport))
        return false;
    DiscardErrors();
    p.bindFramebuffer(GL_READ_FRAMEBUFFER, p.fbo);
    p.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    BlitColours(p.blitFramebuffer, 0, 0, p.width, p.height);
    p.bindFramebuffer(GL_FRAMEBUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
        DropKeptPicture();
        return false;
    }
    glColor4fv(p.colourLeft);
    glTexCoord4fv(p.texCoordLeft);
    glLineWidth(p.lineWidthLeft);
    glBindTexture(GL_TEXTURE_2D, GLuint(p.textureLeft));
    return true;
}

namespace
{

// Pixels added around a changed area: lines drawn a few pixels wide and
// rounding at the area's edges.
constexpr int kAreaMargin = 4;

// The window rectangle (x, y, width, height) that the world box covers under
// the current matrices, widened by the margin and cut to the viewport, and
// the world box (at z = 0) that covers the rectangle when the view is one
// along z without perspective (else covered[0] > covered[2]); false when a
// corner does not project.
bool WindowRectOf(const float box[4], GLint rect[4], float covered[4])
{
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    double left = 0, right = 0, bottom = 0, top = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const double p[4] = {corner & 1 ? box[2] : box[0], corner & 2 ? box[3] : box[1], 0.0, 1.0};
        double eye[4], clip[4];
        for (int r = 0; r < 4; ++r)
            eye[r] = modelview[r] * p[0] + modelview[4 + r] * p[1] + modelview[8 + r] * p[2] + modelview[12 + r] * p[3];
        for (int r = 0; r < 4; ++r)
            clip[r] = projection[r] * eye[0] + projection[4 + r] * eye[1] + projection[8 + r] * eye[2] +
                      projection[12 + r] * eye[3];
        if (!(clip[3] > 0.0))
            return false;
        const double x = viewport[0] + (clip[0] / clip[3] + 1.0) * 0.5 * viewport[2];
        const double y = viewport[1] + (clip[1] / clip[3] + 1.0) * 0.5 * viewport[3];
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
        left = corner ? std::min(left, x) : x;
        right = corner ? std::max(right, x) : x;
        bottom = corner ? std::min(bottom, y) : y;
        top = corner ? std::max(top, y) : y;
    }
    const double x0 = std::max(double(viewport[0]), std::floor(left) - kAreaMargin);
    const double y0 = std::max(double(viewport[1]), std::floor(bottom) - kAreaMargin);
    const double x1 = std::min(double(viewport[0] + viewport[2]), std::ceil(right) + kAreaMargin);
    const double y1 = std::min(double(viewport[1] + viewport[3]), std::ceil(top) + kAreaMargin);
    rect[0] = GLint(x0);
    rect[1] = GLint(y0);
    rect[2] = x1 > x0 ? GLint(x1 - x0) : 0;
    rect[3] = y1 > y0 ? GLint(y1 - y0) : 0;
    // Window x and y of a world point (x, y, 0) as a x + b y + c and
    // d x + e y + f, without perspective: inverted for the rectangle.
    covered[0] = 1.0f;
    covered[2] = 0.0f;
    double m[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            m[c * 4 + r] = 0.0;
            for (int k = 0; k < 4; ++k)
                m[c * 4 + r] += projection[k * 4 + r] * modelview[c * 4 + k];
        }
    if (m[3] != 0.0 || m[7] != 0.0 || !(m[15] > 0.0))
        return true;
    const double sx = 0.5 * viewport[2] / m[15], sy = 0.5 * viewport[3] / m[15];
    const double a = m[0] * sx, b = m[4] * sx, c = viewport[0] + (m[12] + m[15]) * sx;
    const double d = m[1] * sy, e = m[5] * sy, f = viewport[1] + (m[13] + m[15]) * sy;
    const double det = a * e - b * d;
    if (!(std::fabs(det) > 0.0))
        return true;
    bool first = true;
    for (int corner = 0; corner < 4; ++corner) {
        const double wx = (corner & 1 ? x1 : x0) - c, wy = (corner & 2 ? y1 : y0) - f;
        const float x = float((e * wx - b * wy) / det), y = float((a * wy - d * wx) / det);
        covered[0] = first ? x : std::min(covered[0], x);
        covered[1] = first ? y : std::min(covered[1], y);
        covered[2] = first ? x : std::max(covered[2], x);
        covered[3] = first ? y : std::max(covered[3], y);
        first = false;
    }
    return true;
}

}  // namespace

bool wxZO3DGLContextOperator::RedrawKeptPictureArea(const float box[4], const wxZO3DColor& background,
                                                    const std::function<void(const float*)>& drawScene)
{
    SPicture& p = *m_picture;
    GLint rect[4];
    float covered[4];
    if (!p.kept || !m_handle || !m_handle->IsCurrent() || p.owner != glXGetCurrentContext() ||
        !p.isFramebuffer(p.fbo) || !WindowRectOf(box, rect, covered))
        return false;
    // Most of the frame: a full render costs less than the picture and it.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (2.0 * rect[2] * rect[3] > double(viewport[2]) * viewport[3])
        return false;
    if (!DrawKeptPicture())
        return false;
    if (rect[2] > 0 && rect[3] > 0) {
        // Into the frame, as a full render draws (the picture's buffers may
        // round a colour otherwise): the scene inside the rectangle, which
        // then goes back into the picture.
        glEnable(GL_SCISSOR_TEST);
        glScissor(rect[0], rect[1], rect[2], rect[3]);
        Clear(background);
        drawScene(covered[0] <= covered[2] ? covered : nullptr);
        glDisable(GL_SCISSOR_TEST);
        DiscardErrors();
        p.bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        p.bindFramebuffer(GL_DRAW_FRAMEBUFFER, p.fbo);
        BlitColours(p.blitFramebuffer, rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3]);
        p.bindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetFloatv(GL_CURRENT_COLOR, p.colourLeft);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, p.texCoordLeft);
        glGetFloatv(GL_LINE_WIDTH, &p.lineWidthLeft);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &p.textureLeft);
        if (glGetError() != GL_NO_ERROR)
            DropKeptPicture();
    }
    return true;
}

void wxZO3DGLContextOperator::MakeCurrent()
{
    if (m_handle)
        m_handle->MakeCurrent();
}

void wxZO3DGLContextOperator::SwapBuffers()
{
    if (m_handle)
        m_handle->SwapBuffers();
}
