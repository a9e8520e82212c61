#include "platform/gl/GLContext.h"

#define GL_GLEXT_PROTOTYPES
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

// After the prototypes above are asked for: its GL headers would come first.
#include "platform/gl/FramebufferFunctions.h"

#include <wx/glcanvas.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace NZoGL {

namespace {

std::weak_ptr<CContext> g_current;
wxString g_headlessError;

void ReleaseAll()
{
    CHeadlessContext::Release();
    CWindowContext::ReleaseGlx();
}

} // namespace

// The thread's current GLX or EGL binding, whoever made it.
struct SRawBinding
{
    Display* glxDisplay = nullptr;
    GLXDrawable glxDraw = 0;
    GLXDrawable glxRead = 0;
    GLXContext glxContext = nullptr;
    EGLDisplay eglDisplay = EGL_NO_DISPLAY;
    EGLSurface eglDraw = EGL_NO_SURFACE;
    EGLSurface eglRead = EGL_NO_SURFACE;
    EGLContext eglContext = EGL_NO_CONTEXT;

    void Capture()
    {
        glxContext = glXGetCurrentContext();
        if (glxContext) {
            glxDisplay = glXGetCurrentDisplay();
            glxDraw = glXGetCurrentDrawable();
            glxRead = glXGetCurrentReadDrawable();
        }
        eglContext = eglGetCurrentContext();
        if (eglContext != EGL_NO_CONTEXT) {
            eglDisplay = eglGetCurrentDisplay();
            eglDraw = eglGetCurrentSurface(EGL_DRAW);
            eglRead = eglGetCurrentSurface(EGL_READ);
        }
    }
    void Restore() const
    {
        ReleaseAll();
        if (glxContext && glxDisplay)
            glXMakeContextCurrent(glxDisplay, glxDraw, glxRead, glxContext);
        else if (eglContext != EGL_NO_CONTEXT)
            eglMakeCurrent(eglDisplay, eglDraw, eglRead, eglContext);
    }
};

// The framebuffer entry points are not part of GL 1.x; they are looked up once
// in the headless context.
struct CHeadlessContext::SImpl : SFramebufferFunctions
{
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLint maxRenderbufferSize = 0;
    // Why the context is lost (empty while it works).
    wxString lostReason;
};

CContext::~CContext() = default;

void CContext::NoteCurrent()
{
    g_current = shared_from_this();
}

std::shared_ptr<CContext> CContext::GetCurrent()
{
    std::shared_ptr<CContext> current = g_current.lock();
    if (current && !current->IsCurrent())
        current.reset();
    return current;
}

// ---------------------------------------------------------------------------

namespace {

void (*EglLookup(const char* name))()
{
    return eglGetProcAddress(name);
}

std::shared_ptr<CHeadlessContext> CreateContext();

// EGL hands out one display per platform and native display, shared by
// everyone in the process who asks for the same pair, and eglTerminate ends
// it (and every context on it) for all of them. The web view's compositor
// opens the surfaceless display of the default device and terminates it when
// its view goes, which took the off-screen context with it after every
// preview. The device platform gives a display that nobody else asks for, on
// the last device: Mesa lists its software renderer first and a GPU after it.
EGLDisplay OwnDeviceDisplay(PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay)
{
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!clientExtensions || !std::strstr(clientExtensions, "EGL_EXT_platform_device"))
        return EGL_NO_DISPLAY;
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    constexpr EGLint kMaxDevices = 16;
    EGLDeviceEXT devices[kMaxDevices];
    EGLint count = 0;
    if (!queryDevices || !queryDevices(kMaxDevices, devices, &count) || count < 1)
        return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[count - 1], nullptr);
}

// Creating the context needs it current for a moment; whatever was bound before
// is bound again afterwards.
std::shared_ptr<CHeadlessContext> CreateHeadless()
{
    SRawBinding before;
    before.Capture();
    std::shared_ptr<CHeadlessContext> context = CreateContext();
    before.Restore();
    return context;
}

std::shared_ptr<CHeadlessContext> CreateContext()
{
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        g_headlessError = "EGL has no eglGetPlatformDisplayEXT";
        return nullptr;
    }
    auto impl = std::make_unique<CHeadlessContext::SImpl>();
    EGLint major = 0, minor = 0;
    impl->display = OwnDeviceDisplay(getPlatformDisplay);
    if (impl->display != EGL_NO_DISPLAY && !eglInitialize(impl->display, &major, &minor))
        impl->display = EGL_NO_DISPLAY;
    // Without the device platform, the shared surfaceless display.
    if (impl->display == EGL_NO_DISPLAY) {
        impl->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (impl->display == EGL_NO_DISPLAY || !eglInitialize(impl->display, &major, &minor)) {
            g_headlessError =
                wxString::Format("EGL surfaceless platform unavailable (error 0x%x)", unsigned(eglGetError()));
            return nullptr;
        }
    }
    const char* extensions = eglQueryString(impl->display, EGL_EXTENSIONS);
    if (!extensions || !std::strstr(extensions, "EGL_KHR_surfaceless_context")) {
        g_headlessError = "EGL lacks EGL_KHR_surfaceless_context";
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        g_headlessError = "EGL cannot bind desktop OpenGL";
        return nullptr;
    }
    // The buffers come from framebuffer objects, so the configuration only has
    // to render desktop GL.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(impl->display, configAttribs, &config, 1, &count) || count < 1)
        config = nullptr; // EGL_KHR_no_config_context
    const EGLint contextAttribs[] = {
        EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
        EGL_NONE};
    impl->context = eglCreateContext(impl->display, config, EGL_NO_CONTEXT, contextAttribs);
    if (impl->context == EGL_NO_CONTEXT) {
        g_headlessError = wxString::Format("no desktop GL compatibility context (error 0x%x)",
                                           unsigned(eglGetError()));
        return nullptr;
    }
    CWindowContext::ReleaseGlx();
    if (!eglMakeCurrent(impl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl->context)) {
        g_headlessError = wxString::Format("headless context cannot be made current (error 0x%x)",
                                           unsigned(eglGetError()));
        eglDestroyContext(impl->display, impl->context);
        return nullptr;
    }
    if (!impl->ResolveDrawing(EglLookup)) {
        g_headlessError = "the headless context has no framebuffer objects";
        eglMakeCurrent(impl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(impl->display, impl->context);
        return nullptr;
    }
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &impl->maxRenderbufferSize);
    return std::make_shared<CHeadlessContext>(std::move(impl));
}

} // namespace

CHeadlessContext::CHeadlessContext(std::unique_ptr<SImpl> impl)
    : m_impl(std::move(impl))
{
}

// Runs only when a lost context is replaced (see Get): the working one is
// kept in a static that is deliberately not destroyed, so late GL deletions
// stay valid.
CHeadlessContext::~CHeadlessContext()
{
    if (IsCurrent())
        eglMakeCurrent(m_impl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (eglQueryString(m_impl->display, EGL_VERSION))
        eglDestroyContext(m_impl->display, m_impl->context);
}

std::shared_ptr<CHeadlessContext> CHeadlessContext::Get()
{
    static bool tried = false;
    static auto* instance = new std::shared_ptr<CHeadlessContext>;
    if (*instance && (*instance)->IsLost()) {
        // Said once per loss, not for every render that would have failed;
        // the objects of the lost context are forgotten by those who made
        // them (they compare the context they were made in).
        const wxString reason = (*instance)->m_impl->lostReason;
        std::fprintf(stderr, "off-screen drawing context lost (%s); drawing on a fresh one\n",
                     static_cast<const char*>(reason.utf8_str()));
        instance->reset();
        tried = false;
    }
    if (!tried) {
        tried = true;
        *instance = CreateHeadless();
    }
    return *instance;
}

bool CHeadlessContext::IsLost() const
{
    if (m_impl->lostReason.empty() && !eglQueryString(m_impl->display, EGL_VERSION))
        m_impl->lostReason = "its display was terminated";
    return !m_impl->lostReason.empty();
}

wxString CHeadlessContext::GetError()
{
    return g_headlessError;
}

bool CHeadlessContext::MakeCurrent()
{
    if (IsCurrent()) {
        NoteCurrent();
        return true;
    }
    CWindowContext::ReleaseGlx();
    if (!eglMakeCurrent(m_impl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_impl->context)) {
        const EGLint error = eglGetError();
        // A context that can no longer be made current is replaced by the
        // next Get; a refusal for other reasons may pass.
        if (error == EGL_NOT_INITIALIZED || error == EGL_BAD_CONTEXT || error == EGL_CONTEXT_LOST ||
            error == EGL_BAD_DISPLAY)
            m_impl->lostReason = wxString::Format("it cannot be made current, error 0x%x", unsigned(error));
        return false;
    }
    NoteCurrent();
    return true;
}

bool CHeadlessContext::IsCurrent() const
{
    return eglGetCurrentContext() == m_impl->context;
}

void CHeadlessContext::Release()
{
    EGLContext current = eglGetCurrentContext();
    if (current == EGL_NO_CONTEXT)
        return;
    eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// ---------------------------------------------------------------------------

std::shared_ptr<CWindowContext> CWindowContext::Create(wxGLContext* context, wxGLCanvas* window)
{
    return std::make_shared<CWindowContext>(context, window);
}

CWindowContext::CWindowContext(wxGLContext* context, wxGLCanvas* window)
    : m_context(context)
    , m_window(window)
{
}

CWindowContext::~CWindowContext() = default;

bool CWindowContext::MakeCurrent()
{
    if (!m_context || !m_window)
        return false;
    CHeadlessContext::Release();
    if (!m_context->SetCurrent(*m_window))
        return false;
    m_glx = glXGetCurrentContext();
    if (!m_glx)
        return false;
    NoteCurrent();
    return true;
}

bool CWindowContext::IsCurrent() const
{
    return m_glx && glXGetCurrentContext() == m_glx;
}

bool CWindowContext::SwapBuffers()
{
    if (!MakeCurrent())
        return false;
    return m_window->SwapBuffers();
}

void CWindowContext::ReleaseGlx()
{
    if (!glXGetCurrentContext())
        return;
    if (Display* display = glXGetCurrentDisplay())
        glXMakeCurrent(display, None, nullptr);
}

// ---------------------------------------------------------------------------

CCurrentScope::CCurrentScope(const std::shared_ptr<CContext>& context)
    : m_context(context)
{
    if (!m_context)
        return;
    if (m_context->IsCurrent()) {
        m_ok = true;
        return;
    }
    m_previous = CContext::GetCurrent();
    if (!m_previous) {
        m_raw = std::make_unique<SRawBinding>();
        m_raw->Capture();
    }
    m_switched = true;
    m_ok = m_context->MakeCurrent();
}

CCurrentScope::~CCurrentScope()
{
    if (!m_switched)
        return;
    if (m_previous)
        m_previous->MakeCurrent();
    else if (m_raw)
        m_raw->Restore();
}

// ---------------------------------------------------------------------------

CFramebuffer::~CFramebuffer()
{
    Destroy();
}

void CFramebuffer::Destroy()
{
    if (!m_fbo && !m_colour && !m_secondColour && !m_depthStencil)
        return;
    // The buffers of a lost context went with it; another context's names
    // would be other objects.
    auto context = m_owner.lock();
    CCurrentScope scope(context && context == CHeadlessContext::Get() ? context : nullptr);
    if (scope.IsOk()) {
        auto& gl = context->GetImpl();
        gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        if (m_fbo)
            gl.deleteFramebuffers(1, &m_fbo);
        GLuint buffers[3] = {m_colour, m_depthStencil, m_secondColour};
        gl.deleteRenderbuffers(m_secondColour ? 3 : 2, buffers);
    }
    m_fbo = m_colour = m_secondColour = m_depthStencil = 0;
    m_width = m_height = 0;
    m_owner.reset();
}

bool CFramebuffer::IsOk() const
{
    if (!m_fbo)
        return false;
    auto owner = m_owner.lock();
    return owner && !owner->IsLost() && owner == CHeadlessContext::Get();
}

bool CFramebuffer::Create(int width, int height)
{
    Destroy();
    auto context = CHeadlessContext::Get();
    if (!context || !context->MakeCurrent())
        return false;
    auto& gl = context->GetImpl();
    if (width < 1 || height < 1 || width > gl.maxRenderbufferSize || height > gl.maxRenderbufferSize)
        return false;
    m_owner = context;
    gl.genRenderbuffers(1, &m_colour);
    gl.bindRenderbuffer(GL_RENDERBUFFER, m_colour);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl.genRenderbuffers(1, &m_depthStencil);
    gl.bindRenderbuffer(GL_RENDERBUFFER, m_depthStencil);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.genFramebuffers(1, &m_fbo);
    gl.bindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    m_width = width;
    m_height = height;
    if (gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Destroy();
        return false;
    }
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    return true;
}

bool CFramebuffer::Bind(int colourBuffers)
{
    if (!IsOk() || (colourBuffers == 2 && !m_secondColour))
        return false;
    auto context = CHeadlessContext::Get();
    if (!context->MakeCurrent())
        return false;
    context->GetImpl().bindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    if (colourBuffers == 2) {
        const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glDrawBuffers(2, both);
    } else {
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
    }
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    return true;
}

bool CFramebuffer::AddSecondColour()
{
    if (!IsOk())
        return false;
    if (m_secondColour)
        return true;
    auto& gl = CHeadlessContext::Get()->GetImpl();
    gl.genRenderbuffers(1, &m_secondColour);
    gl.bindRenderbuffer(GL_RENDERBUFFER, m_secondColour);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, m_width, m_height);
    gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.bindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_RENDERBUFFER, m_secondColour);
    if (gl.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        return true;
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_RENDERBUFFER, 0);
    gl.deleteRenderbuffers(1, &m_secondColour);
    m_secondColour = 0;
    return false;
}

bool CFramebuffer::ReadRGBA(unsigned char* out) const
{
    return ReadRGBA(out, m_width, m_height);
}

bool CFramebuffer::ReadRGBA(unsigned char* out, int width, int height) const
{
    if (!m_fbo || !out || width < 1 || height < 1 || width > m_width || height > m_height)
        return false;
    const size_t row = size_t(width) * 4;
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Read bottom-up straight into the caller's buffer, then turn the rows
    // over in place: a buffer of its own per read came back as page faults
    // once the heap had handed the memory back.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
    if (glGetError() != GL_NO_ERROR)
        return false;
    unsigned char chunk[1024];
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* top = out + row * size_t(y);
        unsigned char* bottom = out + row * size_t(height - 1 - y);
        for (size_t x = 0; x < row; x += sizeof chunk) {
            const size_t n = std::min(sizeof chunk, row - x);
            std::memcpy(chunk, top + x, n);
            std::memcpy(top + x, bottom + x, n);
            std::memcpy(bottom + x, chunk, n);
        }
    }
    return true;
}

} // namespace NZoGL
