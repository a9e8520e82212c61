// How the C heap serves a process that draws through OpenGL.
#pragma once

namespace NZoGL {

// Sets the C library's heap up for the driver's per-frame buffers. Call once
// at the start of main, before any thread starts and before the first
// drawing. Without it drawing is the same, only slower.
void PrepareHeapForDrawing();

} // namespace NZoGL
