// Reads an on-screen GL area's pixels back from the X server (after the
// drawing is finished), as 0xRRGGBB values row by row from the top.
#pragma once

#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <wx/glcanvas.h>

#include <vector>

inline std::vector<unsigned long> ReadWindowPixels(wxGLCanvas* area)
{
    glFinish();
    Display* display = wxGetX11Display();
    XSync(display, False);
    const wxSize size = area->GetClientSize();
    std::vector<unsigned long> out;
    XImage* image = XGetImage(display, area->GetXWindow(), 0, 0, unsigned(size.GetWidth()), unsigned(size.GetHeight()),
                              AllPlanes, ZPixmap);
    if (!image)
        return out;
    out.reserve(size_t(size.GetWidth()) * size_t(size.GetHeight()));
    for (int y = 0; y < size.GetHeight(); ++y)
        for (int x = 0; x < size.GetWidth(); ++x)
            out.push_back(XGetPixel(image, x, y) & 0xFFFFFFu);
    XDestroyImage(image);
    return out;
}

// How many pixels differ; every pixel when the sizes differ or one is empty.
inline size_t CountDifferentPixels(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b)
{
    if (a.size() != b.size() || a.empty())
        return a.size() > b.size() ? a.size() : b.size() + 1;
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i)
        differing += a[i] != b[i];
    return differing;
}
