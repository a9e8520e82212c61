// The framebuffer object entry points, which GL 1.x libraries do not export:
// looked up by name in the current context's driver.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

namespace NZoGL
{

struct SFramebufferFunctions
{
    // The driver's address of a GL function, or null when it has none.
    using FLookup = void (*(*)(const char* name))();

    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    // Only for copying between framebuffers.
    PFNGLISFRAMEBUFFERPROC isFramebuffer = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;

    // Looks up what drawing into a framebuffer object needs; false when any
    // of it is missing.
    bool ResolveDrawing(FLookup lookup);
    // Looks up, besides, what copying between framebuffers needs.
    bool ResolveCopying(FLookup lookup);
};

}  // namespace NZoGL
