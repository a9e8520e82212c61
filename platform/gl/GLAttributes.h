// The pixel-format choice of on-screen canvases: scans the GLX framebuffer
// configurations of the display and turns the best one into a wxGLCanvas
// attribute list (and the text of the OpenGL information dialog).
#pragma once

#include <wx/string.h>

#include <vector>

typedef struct _XDisplay Display;

namespace NZoGL {

// What the choice reads of one framebuffer configuration.
struct SPixelFormatInfo
{
    int id = 0;               // GLX_FBCONFIG_ID
    bool drawToWindow = false; // GLX_WINDOW_BIT with an X visual
    bool rgba = false;        // GLX_RGBA_BIT
    bool colourIndex = false; // GLX_COLOR_INDEX_BIT only
    bool doubleBuffer = false;
    int colourBits = 0;       // GLX_BUFFER_SIZE
    int depthBits = 0;
    int stencilBits = 0;
};

// At most this many configurations are examined, in the order GLX lists them.
constexpr size_t kMaxPixelFormats = 499;

// Index of the best acceptable format, or -1. Acceptable: draws to a window, RGBA,
// at least 8 stencil bits, non-zero colour and depth bits. Score: colour + depth
// bits, doubled when double-buffered; the first of equal scores wins.
int ChoosePixelFormat(const std::vector<SPixelFormatInfo>& formats);

// The information text: "ID:%d\ncolorBits:%d\n..." of the chosen format.
wxString DescribePixelFormat(const SPixelFormatInfo& format);

// Writes the zero-terminated wxGLCanvas attribute list of the format into out
// (at least 10 entries): RGBA, buffer size, double buffer when the format has
// one, depth size, stencil size.
void MakeGLAttributes(const SPixelFormatInfo& format, int* out);

// The framebuffer configurations of the default screen of an X display.
std::vector<SPixelFormatInfo> ReadPixelFormats(Display* display);

} // namespace NZoGL

// The attribute list for a window canvas from the display's best format, or
// null when there is no X display or no usable format. The list is one static
// array that the next call rewrites. When info is given, it receives the text
// of the chosen format (and is left untouched on failure).
const int* GetBestGLAttributes(wxString* info);
