// OpenGL rendering contexts of the scene layer.
//
// Two kinds live in one process and on one thread: the headless EGL context
// (Mesa's surfaceless platform, desktop GL in the compatibility profile) that
// off-screen canvases and tests draw with through framebuffer objects, and the
// GLX contexts of on-screen wxGLCanvas windows. GLVND allows only one of the two
// APIs to own the thread's current context: making an EGL context current while
// a GLX one is current fails (and the reverse), after which drawing silently
// reaches the wrong context. Every switch therefore goes through MakeCurrent of
// these classes, which release the other API's context first.
//
// GL objects (textures, display lists) remember the context they were created
// in (CContext::GetCurrent) and are deleted with that context current
// (CCurrentScope), or not at all once the context is gone.
#pragma once

#include <wx/string.h>

#include <memory>

class wxGLCanvas;
class wxGLContext;

namespace NZoGL {

class CContext : public std::enable_shared_from_this<CContext>
{
public:
    virtual ~CContext();
    CContext(const CContext&) = delete;
    CContext& operator=(const CContext&) = delete;

    // Makes this context current on the calling thread, releasing a current
    // context of the other API first. False when the platform refuses.
    virtual bool MakeCurrent() = 0;
    // Whether this context is the thread's current one right now.
    virtual bool IsCurrent() const = 0;

    // The context made current through this layer that is still current, or an
    // empty pointer (nothing current, or a context made current elsewhere).
    static std::shared_ptr<CContext> GetCurrent();

protected:
    CContext() = default;
    void NoteCurrent();
};

// The process's one headless context. It is created on first use and lives
// until the process ends, so GL objects made in it can always be deleted,
// unless it is lost: then the next Get makes a fresh one.
class CHeadlessContext : public CContext
{
public:
    // The context, or an empty pointer when EGL, the surfaceless platform or a
    // desktop GL compatibility context is unavailable (GetError says why).
    // A context found lost is replaced by a fresh one (said once on stderr);
    // GL objects made in the lost one are gone with it.
    static std::shared_ptr<CHeadlessContext> Get();
    static wxString GetError();

    bool MakeCurrent() override;
    bool IsCurrent() const override;
    // Whether the context can no longer draw (its display was terminated by
    // someone else, or it could not be made current).
    bool IsLost() const;
    // Releases the headless context when it is current (before GLX drawing).
    static void Release();

    struct SImpl;
    explicit CHeadlessContext(std::unique_ptr<SImpl> impl);
    ~CHeadlessContext() override;
    SImpl& GetImpl() const { return *m_impl; }

private:
    std::unique_ptr<SImpl> m_impl;
};

// The GLX context of an on-screen canvas. Holds neither the wxGLContext nor the
// window: the window owns both and must destroy this wrapper first.
class CWindowContext : public CContext
{
public:
    static std::shared_ptr<CWindowContext> Create(wxGLContext* context, wxGLCanvas* window);
    ~CWindowContext() override;

    bool MakeCurrent() override;
    bool IsCurrent() const override;
    // Presents the back buffer of the window (after making the context current).
    bool SwapBuffers();
    // Releases any current GLX context of the thread (before EGL drawing).
    static void ReleaseGlx();

    CWindowContext(wxGLContext* context, wxGLCanvas* window);

private:
    wxGLContext* m_context;
    wxGLCanvas* m_window;
    void* m_glx = nullptr; // the GLXContext seen current after SetCurrent
};

// Makes a context current for the length of a scope and then restores the one
// that was current before (also one made current outside this layer), or
// leaves none current when none was.
class CCurrentScope
{
public:
    explicit CCurrentScope(const std::shared_ptr<CContext>& context);
    ~CCurrentScope();
    CCurrentScope(const CCurrentScope&) = delete;
    CCurrentScope& operator=(const CCurrentScope&) = delete;
    bool IsOk() const { return m_ok; }

private:
    std::shared_ptr<CContext> m_previous;
    std::unique_ptr<struct SRawBinding> m_raw;
    std::shared_ptr<CContext> m_context;
    bool m_ok = false;
    bool m_switched = false;
};

// An off-screen drawing surface in the headless context: an RGBA8 colour
// buffer (and on demand a second one) and a combined 24-bit depth / 8-bit
// stencil buffer.
class CFramebuffer
{
public:
    CFramebuffer() = default;
    ~CFramebuffer();
    CFramebuffer(const CFramebuffer&) = delete;
    CFramebuffer& operator=(const CFramebuffer&) = delete;

    // Makes the headless context current and (re)creates the buffers at the
    // size. False, with nothing bound, when the context is unavailable or the
    // size is not within 1 .. GL_MAX_RENDERBUFFER_SIZE on both sides.
    bool Create(int width, int height);
    // False also once the context it was made in is lost.
    bool IsOk() const;
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    // Makes the headless context current and draws into this framebuffer:
    // into its first colour buffer, or with 2 into both (every fragment is
    // written to each, blended with what each holds).
    bool Bind(int colourBuffers = 1);
    // Gives the framebuffer a second colour buffer of its size, once per
    // size (Create drops it). Needs Bind.
    bool AddSecondColour();
    bool HasSecondColour() const { return m_secondColour != 0; }
    // Reads the colour buffer as RGBA bytes, the top row first. Needs Bind.
    bool ReadRGBA(unsigned char* out) const;
    // The same for the width × height pixels at the lower left corner (at
    // most the buffer's size).
    bool ReadRGBA(unsigned char* out, int width, int height) const;

private:
    void Destroy();

    std::weak_ptr<CHeadlessContext> m_owner;
    unsigned m_fbo = 0;
    unsigned m_colour = 0;
    unsigned m_secondColour = 0;
    unsigned m_depthStencil = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace NZoGL
