/*
 * Picks the OpenGL pixel format for a window canvas and describes it as a wxWidgets attribute
 * list. The display's framebuffer configurations are copied into plain records, scored, and the
 * best one is written out as the list, with a readable description on request. Choosing and
 * writing need no display connection, only the records.
 */
#include "platform/gl/GLAttributes.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <wx/glcanvas.h>

namespace NZoGL {

// Returns the index of the best usable format, or -1 when there is none. The score is colour plus
// depth bits, doubled for double buffering: 32 + 24 scores 56, or 112 with two buffers, which
// beats a single-buffered 32 + 32. On a tie the earlier format stays.
int ChoosePixelFormat(const std::vector<SPixelFormatInfo>& formats)
{
    int best = -1;
    int bestScore = 0;
    const size_t count = formats.size() < kMaxPixelFormats ? formats.size() : kMaxPixelFormats;
    for (size_t i = 0; i < count; ++i) {
        const SPixelFormatInfo& f = formats[i];
        // The list is handed to a window canvas: a format that cannot draw to
        // a window would give a list no window can be created with.
        if (!f.drawToWindow || !f.rgba || f.stencilBits < 8 || f.colourBits <= 0 || f.depthBits <= 0)
            continue;
        int score = f.colourBits + f.depthBits;
        if (f.doubleBuffer)
            score *= 2;
        if (score > bestScore) {
            bestScore = score;
            best = int(i);
        }
    }
    return best;
}

wxString DescribePixelFormat(const SPixelFormatInfo& format)
{
    return wxString::Format("ID:%d\ncolorBits:%d\ndepthBits:%d\nstencilBits:%d\ndoubleBuffer:%d\nindexColor:%d",
                            format.id, format.colourBits, format.depthBits, format.stencilBits,
                            format.doubleBuffer ? 1 : 0, format.colourIndex ? 1 : 0);
}

// Writes at most nine integers, including the closing zero, so out must have room for them.
void MakeGLAttributes(const SPixelFormatInfo& format, int* out)
{
    int n = 0;
    out[n++] = WX_GL_RGBA;
    out[n++] = WX_GL_BUFFER_SIZE;
    out[n++] = format.colourBits;
    // This attribute takes no value; its presence alone asks for two buffers.
    if (format.doubleBuffer)
        out[n++] = WX_GL_DOUBLEBUFFER;
    out[n++] = WX_GL_DEPTH_SIZE;
    out[n++] = format.depthBits;
    out[n++] = WX_GL_STENCIL_SIZE;
    out[n++] = format.stencilBits;
    out[n] = 0;
}

std::vector<SPixelFormatInfo> ReadPixelFormats(Display* display)
{
    std::vector<SPixelFormatInfo> formats;
    if (!display)
        return formats;
    int count = 0;
    GLXFBConfig* configs = glXGetFBConfigs(display, DefaultScreen(display), &count);
    if (!configs)
        return formats;
    for (int i = 0; i < count && formats.size() < kMaxPixelFormats; ++i) {
        // A failed query reads as 0, so a format whose needed properties cannot be read is later
        // passed over.
        auto get = [&](int attribute) {
            int value = 0;
            return glXGetFBConfigAttrib(display, configs[i], attribute, &value) == Success ? value : 0;
        };
        SPixelFormatInfo f;
        f.id = get(GLX_FBCONFIG_ID);
        const int renderType = get(GLX_RENDER_TYPE);
        f.rgba = (renderType & GLX_RGBA_BIT) != 0;
        f.colourIndex = !f.rgba && (renderType & GLX_COLOR_INDEX_BIT) != 0;
        // A configuration without an X visual cannot back a window, whatever its drawable type
        // says.
        f.drawToWindow = (get(GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT) != 0 && get(GLX_VISUAL_ID) != 0;
        f.doubleBuffer = get(GLX_DOUBLEBUFFER) != 0;
        f.colourBits = get(GLX_BUFFER_SIZE);
        f.depthBits = get(GLX_DEPTH_SIZE);
        f.stencilBits = get(GLX_STENCIL_SIZE);
        formats.push_back(f);
    }
    XFree(configs);
    return formats;
}

} // namespace NZoGL

const int* GetBestGLAttributes(wxString* info)
{
    // The returned pointer stays valid, but the next successful call overwrites the list.
    static int attributes[16];
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    const std::vector<NZoGL::SPixelFormatInfo> formats = NZoGL::ReadPixelFormats(display);
    XCloseDisplay(display);
    const int best = NZoGL::ChoosePixelFormat(formats);
    if (best < 0)
        return nullptr;
    // info is written only on success; when null is returned it keeps its old text.
    if (info)
        *info = NZoGL::DescribePixelFormat(formats[size_t(best)]);
    NZoGL::MakeGLAttributes(formats[size_t(best)], attributes);
    return attributes;
}
