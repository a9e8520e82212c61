/*
 * Checks OpenGL on a real display, from choosing canvas attributes to switching contexts. The
 * first test decodes the zero-terminated attribute list; the second feeds such a list to a canvas,
 * wraps its GLX context, and alternates on one thread between that and the headless EGL context,
 * reading pixels back after each switch. Whichever context is current receives the GL calls, so
 * every draw or read follows a MakeCurrent or Bind. The headless side draws into a framebuffer
 * object.
 */
#include "platform/gl/GLAttributes.h"
#include "platform/gl/GLContext.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/utils.h>

#include <array>
#include <memory>

// X11's macros (None, Bool) would break the headers above.
#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glx.h>

namespace {

// Reads from the read buffer of whichever context is current, so the caller must first bind the
// context and select the buffer it means to check.
std::array<int, 4> ReadPixel(int x, int y)
{
    unsigned char p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

TEST(GLAttributes, ChosenFromTheDisplaysConfigurations)
{
    wxString info;
    const int* attributes = GetBestGLAttributes(&info);
    ASSERT_NE(attributes, nullptr);
    EXPECT_TRUE(info.StartsWith("ID:")) << info;
    EXPECT_TRUE(info.EndsWith("indexColor:0")) << info;
    int stencil = 0, depth = 0;
    // Flags such as WX_GL_RGBA stand alone, while sizes are followed by their value. The extra ++a
    // steps over that value, so the 32 after WX_GL_BUFFER_SIZE is not taken for an attribute;
    // depth keeps its earlier value there.
    for (const int* a = attributes; *a; ++a) {
        if (*a == WX_GL_STENCIL_SIZE)
            stencil = *++a;
        else if (*a == WX_GL_DEPTH_SIZE || *a == WX_GL_BUFFER_SIZE)
            depth = *a == WX_GL_DEPTH_SIZE ? *++a : (++a, depth);
    }
    EXPECT_GE(stencil, 8);
    EXPECT_GT(depth, 0);
}

// One thread draws in a window's GLX context and in the headless EGL context in
// turn; each must see only its own drawing.
TEST(GLContexts, GlxAndEglAlternate)
{
    const int* attributes = GetBestGLAttributes(nullptr);
    ASSERT_NE(attributes, nullptr);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "GL", wxDefaultPosition, wxSize(160, 120));
    wxGLCanvas* canvas = new wxGLCanvas(frame, wxID_ANY, attributes, wxDefaultPosition, wxSize(64, 48));
    frame->Show();
    auto glContext = std::make_unique<wxGLContext>(canvas);
    auto window = NZoGL::CWindowContext::Create(glContext.get(), canvas);
    bool current = false;
    // A GLX context can be bound only once the window is really there, and that needs X events to
    // be handled. With 200 tries and 10 ms sleeps this gives up after roughly two seconds.
    for (int i = 0; i < 200 && !current; ++i) {
        wxYield();
        current = canvas->IsShownOnScreen() && window->MakeCurrent();
        if (!current)
            wxMilliSleep(10);
    }
    ASSERT_TRUE(current) << "the window's GLX context never became current";

    // Creating the headless context (first use in this process) leaves the
    // window's context bound.
    auto headless = NZoGL::CHeadlessContext::Get();
    ASSERT_TRUE(headless) << NZoGL::CHeadlessContext::GetError();
    EXPECT_TRUE(window->IsCurrent());
    NZoGL::CFramebuffer framebuffer;
    ASSERT_TRUE(framebuffer.Create(8, 8));

    const std::array<int, 4> colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    for (int round = 0; round < 2; ++round) {
        // Round 0 takes red and green, round 1 blue and yellow. No colour repeats, so a pixel left
        // from an earlier round cannot pass.
        const auto& mine = colours[2 * round];
        const auto& theirs = colours[2 * round + 1];

        ASSERT_TRUE(window->MakeCurrent());
        EXPECT_NE(glXGetCurrentContext(), nullptr);
        EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
        EXPECT_FALSE(headless->IsCurrent());
        EXPECT_EQ(NZoGL::CContext::GetCurrent(), window);
        glViewport(0, 0, 64, 48);
        glDrawBuffer(GL_BACK);
        // The checks read the back buffer, whose content is undefined after a swap; SwapBuffers is
        // therefore called only after the last read.
        glReadBuffer(GL_BACK);
        glClearColor(mine[0] / 255.0f, mine[1] / 255.0f, mine[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        EXPECT_EQ(ReadPixel(10, 10), mine) << "window, round " << round;

        // Bind switches to the headless context by itself, which the next three checks confirm.
        ASSERT_TRUE(framebuffer.Bind());
        EXPECT_EQ(glXGetCurrentContext(), nullptr);
        EXPECT_TRUE(headless->IsCurrent());
        EXPECT_FALSE(window->IsCurrent());
        glClearColor(theirs[0] / 255.0f, theirs[1] / 255.0f, theirs[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        EXPECT_EQ(ReadPixel(3, 3), theirs) << "headless, round " << round;

        // Back in the window: the headless drawing did not reach it.
        ASSERT_TRUE(window->MakeCurrent());
        glReadBuffer(GL_BACK);
        EXPECT_EQ(ReadPixel(10, 10), mine) << "window after headless, round " << round;
        ASSERT_TRUE(framebuffer.Bind());
        EXPECT_EQ(ReadPixel(3, 3), theirs) << "headless after window, round " << round;
    }

    // A scope returns to the context that was current before it.
    ASSERT_TRUE(window->MakeCurrent());
    {
        NZoGL::CCurrentScope scope(headless);
        EXPECT_TRUE(scope.IsOk());
        EXPECT_TRUE(headless->IsCurrent());
    }
    EXPECT_TRUE(window->IsCurrent());
    EXPECT_TRUE(window->SwapBuffers());

    // ... also when that context was made current behind this layer's back.
    NZoGL::CHeadlessContext::Release();
    NZoGL::CWindowContext::ReleaseGlx();
    ASSERT_TRUE(glContext->SetCurrent(*canvas));
    const GLXContext raw = glXGetCurrentContext();
    ASSERT_NE(raw, nullptr);
    {
        NZoGL::CCurrentScope scope(headless);
        EXPECT_TRUE(headless->IsCurrent());
        EXPECT_EQ(glXGetCurrentContext(), nullptr);
    }
    EXPECT_EQ(glXGetCurrentContext(), raw);
    EXPECT_FALSE(headless->IsCurrent());

    // Nothing may be current while the contexts go away. The wrapper built on glContext goes
    // before it, and the canvas last; Destroy defers the frame's deletion, hence the final
    // wxYield.
    NZoGL::CWindowContext::ReleaseGlx();
    window.reset();
    glContext.reset();
    frame->Destroy();
    wxYield();
}

} // namespace
