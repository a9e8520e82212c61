#pragma once
// Point helpers shared by the frame builders, the drawing tools and the
// model, and the bounds of regular polygons and stars.
#include "model/ZoInterfaces.h"

zowx::geom::CPointF NegatePoint(const zowx::geom::CPointF& p);
zowx::geom::CPointF SubtractPoint(const zowx::geom::CPointF& a, const zowx::geom::CPointF& b);
// Grows r (a negative size counts towards the other side) to the smallest
// rectangle that also holds p; the result's size is never negative.
void ExtendRectToPoint(zowx::geom::CRectF& r, const zowx::geom::CPointF& p);
// The page box around the outer vertices of a regular polygon or star item:
// the vertices fill the item's box, then are sheared, turned and moved.
zowx::geom::CRectF GetRegularPolygonBounds(const IZoGeometry& item);
