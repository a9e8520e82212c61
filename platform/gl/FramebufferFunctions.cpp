/*
 * Fills the table of framebuffer entry points through a lookup the caller supplies, and reports
 * whether the whole set for drawing, or for drawing and copying, was found.
 */
#include "platform/gl/FramebufferFunctions.h"

namespace NZoGL
{

namespace
{

template <typename T> bool Resolve(SFramebufferFunctions::FLookup lookup, T& fn, const char* name)
{
    fn = reinterpret_cast<T>(lookup(name));
    return fn != nullptr;
}

}  // namespace

bool SFramebufferFunctions::ResolveDrawing(FLookup lookup)
{
    // The chain stops at the first missing name, and the pointers after it keep their earlier
    // values. After false, the table may therefore be only partly filled.
    return Resolve(lookup, genFramebuffers, "glGenFramebuffers") &&
           Resolve(lookup, deleteFramebuffers, "glDeleteFramebuffers") &&
           Resolve(lookup, bindFramebuffer, "glBindFramebuffer") &&
           Resolve(lookup, genRenderbuffers, "glGenRenderbuffers") &&
           Resolve(lookup, deleteRenderbuffers, "glDeleteRenderbuffers") &&
           Resolve(lookup, bindRenderbuffer, "glBindRenderbuffer") &&
           Resolve(lookup, renderbufferStorage, "glRenderbufferStorage") &&
           Resolve(lookup, framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           Resolve(lookup, checkFramebufferStatus, "glCheckFramebufferStatus");
}

bool SFramebufferFunctions::ResolveCopying(FLookup lookup)
{
    return ResolveDrawing(lookup) && Resolve(lookup, isFramebuffer, "glIsFramebuffer") &&
           Resolve(lookup, blitFramebuffer, "glBlitFramebuffer");
}

}  // namespace NZoGL
