#pragma once
// What lies under the pointer: the handle frame, the handles and line bodies,
// with the pointer tolerances of the stage.
#include "stage/MainCanvasState.h"

#include <vector>

class CGL2DCanvas;

// Pointer tolerances in screen pixels (divided by the zoom).
constexpr double kPointTolerancePixels = 7.0;
constexpr double kSegmentTolerancePixels = 2.1;
// The line-end body test, in page units.
constexpr double kLineBodyHalfWidth = 5.0;

// Whether p lies inside the convex polygon of the points or on its border.
bool IsInsideHandleFrame(const zowx::geom::CPointF* first, const zowx::geom::CPointF* end,
                         const zowx::geom::CPointF& p);
// Within tolerance screen pixels of the point at the zoom.
bool IsNearPoint(const zowx::geom::CPointF& a, const zowx::geom::CPointF& p, double zoom,
                 double tolerance = kPointTolerancePixels);
// The rectangle 5 units either side of the diagonal of handles 0-4 (2-6).
bool IsOnLineBody(const zowx::geom::CPointF* handles, const zowx::geom::CPointF& p, bool secondDiagonal);
// Greys the black parts of the handle under the pointer, blackens the others.
void HighlightHoveredHandle(SMainCanvasState& state, CGL2DCanvas& canvas, const zowx::geom::CPointF& p, double zoom);
// The distance from p to the segment u-v; a segment of no length is its point.
double DistanceToSegment(const zowx::geom::CPointF& p, const zowx::geom::CPointF& u, const zowx::geom::CPointF& v);
// Lightens the control point or else the anchor under the pointer and
// records it as the hover (kind 4), unless a point is being dragged.
void HighlightHoveredPathPoint(SMainCanvasState& state, CGL2DCanvas& canvas, const zowx::geom::CPointF& p, double zoom,
                               const std::vector<zowx::geom::CPointF>& anchors);
