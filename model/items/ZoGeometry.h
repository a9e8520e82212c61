#pragma once
// Point helpers shared by the frame builders, the drawing tools and the
// model, the bounds of regular polygons and stars, and the placement of a
// geometry from a decomposed matrix.
#include "model/core/ZoInterfaces.h"

zowx::geom::CPointF NegatePoint(const zowx::geom::CPointF& p);
zowx::geom::CPointF SubtractPoint(const zowx::geom::CPointF& a, const zowx::geom::CPointF& b);
// Grows r (a negative size counts towards the other side) to the smallest
// rectangle that also holds p; the result's size is never negative.
void ExtendRectToPoint(zowx::geom::CRectF& r, const zowx::geom::CPointF& p);
// The page box around the outer vertices of a regular polygon or star item:
// the vertices fill the item's box, then are sheared, turned and moved.
zowx::geom::CRectF GetRegularPolygonBounds(const IZoGeometry& item);
// Applies a decomposed placement to the geometry; nearestAngles keeps the
// stored angles next to their current values (whole turns are not lost).
void ApplyPsrToGeometry(const zowx::geom::SPSR& psr, IZoGeometry& geometry, bool nearestAngles);
