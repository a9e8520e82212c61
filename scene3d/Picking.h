// Geometry of picking, selection, depth sorting and outline building: face
// normals, plane sides, ray-plane meeting points, point-in-face and
// segment-through-face tests. Only x, y and z take part.
#pragma once

#include "scene3d/Math3D.h"

// Normalized((p1 − p0) × (p2 − p1)): (0, 0, 1) for a counter-clockwise triangle
// seen from +z; (0, 0, 0) for three points on a line.
void TriangleNormal(const wxZO3DVector& p0, const wxZO3DVector& p1, const wxZO3DVector& p2, wxZO3DVector& out);
// The normal of the diagonal split whose two triangle normals agree better; a
// tie takes the split along p1–p3.
void QuadNormal(const wxZO3DVector& p0, const wxZO3DVector& p1, const wxZO3DVector& p2, const wxZO3DVector& p3,
                wxZO3DVector& out);
// 1, −1 or 0 by the sign of normal · (p − plane point).
int PlaneSide(const wxZO3DVector& planePoint, const wxZO3DVector& normal, const wxZO3DVector& p);
// The angle between two directions in radians; 0 for a zero direction.
float AngleBetween(const wxZO3DVector& a, const wxZO3DVector& b);
// Where the line through origin along direction meets the plane (points behind
// the origin count); false when the line is parallel to the plane.
bool IntersectRayPlane(const wxZO3DVector& planePoint, const wxZO3DVector& normal, const wxZO3DVector& origin,
                       const wxZO3DVector& direction, wxZO3DVector& out);
// Whether p1 → p2 continues p0 → p1 in the same direction (true for a zero step).
bool IsStraightContinuation(const wxZO3DVector& p0, const wxZO3DVector& p1, const wxZO3DVector& p2);
// The absolute distance of p from the plane.
float DistanceToPlane(const wxZO3DVector& planePoint, const wxZO3DVector& normal, const wxZO3DVector& p);
// Same-side tests; the edges count as inside. PointInQuad is exact for convex quads.
bool PointInTriangle(const wxZO3DVector& p, const wxZO3DVector& t0, const wxZO3DVector& t1, const wxZO3DVector& t2);
bool PointInQuad(const wxZO3DVector& p, const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                 const wxZO3DVector& q3);
bool SegmentIntersectsTriangle(const wxZO3DVector& t0, const wxZO3DVector& t1, const wxZO3DVector& t2,
                               const wxZO3DVector& s0, const wxZO3DVector& s1);
bool SegmentIntersectsQuad(const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                           const wxZO3DVector& q3, const wxZO3DVector& s0, const wxZO3DVector& s1);
bool TriangleIntersectsQuad(const wxZO3DVector& t0, const wxZO3DVector& t1, const wxZO3DVector& t2,
                            const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                            const wxZO3DVector& q3);
bool QuadIntersectsQuad(const wxZO3DVector& p0, const wxZO3DVector& p1, const wxZO3DVector& p2,
                        const wxZO3DVector& p3, const wxZO3DVector& q0, const wxZO3DVector& q1,
                        const wxZO3DVector& q2, const wxZO3DVector& q3);
