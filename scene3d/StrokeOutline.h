// The area a published movie fills for a stroke, as triangles with smoothed
// edges. The movie writes a stroke as filled areas: each segment a band of
// the stroke's width with square ends, and neighbouring segments joined by
// the bevel between their bands; the path's two ends stay square, also where
// a closed path returns to its first point. Players smooth the edges of that
// area, so the editor draws the same area with its coverage of each pixel
// shaded across the outline: an opaque core, then bands whose coverage falls
// as a pixel's area beyond an edge of that slant does, to nothing about half
// a pixel (more for slanted edges) outside the outline.
#pragma once

#include <vector>

namespace NZoStroke
{

struct SPoint
{
    float x = 0.0f, y = 0.0f;
};

struct SVertex
{
    float x = 0.0f, y = 0.0f;
    // 1 where the area covers a pixel whole, 0 where it misses it.
    float coverage = 0.0f;
};

// The triangles (three vertices each) of the stroke along the path, of the
// width, with edges smoothed over `pixel` units (the size of one pixel in
// the path's units). The core comes first, then the fringe. Repeated points
// are skipped; a path of fewer than two distinct points, a width or a pixel
// size not above 0 gives none.
std::vector<SVertex> BuildSmoothedStroke(const std::vector<SPoint>& path, float width, float pixel);

}  // namespace NZoStroke
