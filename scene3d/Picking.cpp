/*
 * Decides from the signs of dot and cross products how points, lines and faces lie to each other.
 * A segment test takes the face normal from TriangleNormal, lets SegmentProbe cut the segment's
 * line with the face's plane, and passes the meeting point to PointInTriangle or PointInQuad. The
 * face-against-face tests repeat that for the edges of both faces. Nothing is kept between calls.
 */
#include "scene3d/Picking.h"

#include <cmath>

void TriangleNormal(const wxZO3DVector& p0, const wxZO3DVector& p1, const wxZO3DVector& p2, wxZO3DVector& out)
{
    // For (0,0,0), (1,0,0), (0,1,0) the edges are (1,0,0) and (−1,1,0), whose cross product is
    // (0,0,1).
    out.Assign(p1.Subtract(p0).Cross(p2.Subtract(p1)).Normalized());
}

void QuadNormal(const wxZO3DVector& p0, const wxZO3DVector& p1, const wxZO3DVector& p2, const wxZO3DVector& p3,
                wxZO3DVector& out)
{
    // n0 and n1 belong to the split along p0–p2, n2 and n3 to the one along p1–p3. All four keep
    // the quad's winding, so the normals of a flat convex quad add up instead of cancelling.
    wxZO3DVector n0, n1, n2, n3;
    TriangleNormal(p0, p1, p2, n0);
    TriangleNormal(p0, p2, p3, n1);
    TriangleNormal(p1, p2, p3, n2);
    TriangleNormal(p1, p3, p0, n3);
    if (n2.Dot(n3) < n0.Dot(n1))
        out.Assign(n0.Add(n1).Normalized());
    else
        out.Assign(n2.Add(n3).Normalized());
}

int PlaneSide(const wxZO3DVector& planePoint, const wxZO3DVector& normal, const wxZO3DVector& p)
{
    // Only the sign matters, so the normal may have any length. There is no tolerance: 0 means the
    // product is exactly zero.
    const float d = normal.Dot(p.Subtract(planePoint));
    if (d > 0.0f)
        return 1;
    if (d < 0.0f)
        return -1;
    return 0;
}

float AngleBetween(const wxZO3DVector& a, const wxZO3DVector& b)
{
    const float d = std::sqrt(a.LengthSquared() * b.LengthSquared());
    // Keeps a zero direction from dividing by zero; very short ones fall under the same limit.
    if (std::fabs(d) < kZO3DEpsilon)
        return 0.0f;
    const float x = a.Dot(b) / d;
    // Rounding can push the cosine slightly past 1 or −1, where acos would give NaN.
    if (x >= 1.0f)
        return 0.0f;
    if (x <= -1.0f)
        return 3.1415927f;
    return std::acos(x);
}

bool IntersectRayPlane(const wxZO3DVector& planePoint, const wxZO3DVector& normal, const wxZO3DVector& origin,
                       const wxZO3DVector& direction, wxZO3DVector& out)
{
    const float c = normal.Dot(direction);
    if (std::fabs(c) < kZO3DEpsilon)
        return false;
    // With origin z = 0, direction (0,0,2) and the plane z = 6, the factor is 6 / 2 = 3 and the
    // point lies at z = 6. The normal's length cancels out.
    out.Assign(origin.Add(direction.Multiply(normal.Dot(planePoint.Subtract(origin)) / c)));
    return true;
}

bool IsStraightContinuation(const wxZO3DVector& p0, const wxZO3DVector& p1, const wxZO3DVector& p2)
{
    const wxZO3DVector a = p1.Subtract(p0);
    const wxZO3DVector b = p2.Subtract(p1);
    const float la = a.Length(), lb = b.Length();
    if (la == 0.0f || lb == 0.0f)
        return true;
    // Compares the cosine with 1, not its magnitude, so a step straight back (cosine −1) does not
    // count as straight.
    return std::fabs(a.Dot(b) / (lb * la) - 1.0f) < kZO3DEpsilon;
}

float DistanceToPlane(const wxZO3DVector& planePoint, const wxZO3DVector& normal, const wxZO3DVector& p)
{
    return std::fabs(normal.Normalized().Dot(p.Subtract(planePoint)));
}

namespace {

// False when p and the reference vertex b lie on opposite sides of edge (c, d).
bool SameSide(const wxZO3DVector& p, const wxZO3DVector& c, const wxZO3DVector& d, const wxZO3DVector& b)
{
    const wxZO3DVector edge = d.Subtract(c);
    // A part of p off the face's plane drops out of the dot product, so p is judged by its
    // projection; callers must put it on the plane first.
    return p.Subtract(c).Cross(edge).Dot(b.Subtract(c).Cross(edge)) >= 0.0f;
}

// The point where the segment's line meets the face's plane; the origin when
// there is none (a segment in or parallel to the plane).
wxZO3DVector SegmentProbe(const wxZO3DVector& a0, const wxZO3DVector& normal, const wxZO3DVector& s0,
                          const wxZO3DVector& s1, bool& straddles)
{
    wxZO3DVector probe;
    straddles = true;
    const int a = PlaneSide(a0, normal, s0);
    if (a != 0) {
        const int b = PlaneSide(a0, normal, s1);
        // Sides 1 and 1 add up to 2, so the segment stays on one side; 1 and −1 add up to 0. An
        // end on the plane (side 0) counts as reaching it.
        if (b != 0 && a + b != 0) {
            straddles = false;
            return probe;
        }
    }
    IntersectRayPlane(a0, normal, s0, s1.Subtract(s0), probe);
    return probe;
}

} // namespace

bool PointInTriangle(const wxZO3DVector& p, const wxZO3DVector& t0, const wxZO3DVector& t1, const wxZO3DVector& t2)
{
    // Each edge is checked against the vertex opposite it, so either winding order works.
    return SameSide(p, t0, t1, t2) && SameSide(p, t1, t2, t0) && SameSide(p, t2, t0, t1);
}

bool PointInQuad(const wxZO3DVector& p, const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                 const wxZO3DVector& q3)
{
    return SameSide(p, q0, q1, q2) && SameSide(p, q1, q2, q3) && SameSide(p, q2, q3, q0)
        && SameSide(p, q3, q0, q1);
}

bool SegmentIntersectsTriangle(const wxZO3DVector& t0, const wxZO3DVector& t1, const wxZO3DVector& t2,
                               const wxZO3DVector& s0, const wxZO3DVector& s1)
{
    wxZO3DVector n;
    TriangleNormal(t0, t1, t2, n);
    bool straddles = false;
    const wxZO3DVector probe = SegmentProbe(t0, n, s0, s1, straddles);
    // straddles must be tested first: when it is false, the probe is just a default vector.
    return straddles && PointInTriangle(probe, t0, t1, t2);
}

bool SegmentIntersectsQuad(const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                           const wxZO3DVector& q3, const wxZO3DVector& s0, const wxZO3DVector& s1)
{
    wxZO3DVector n;
    // The plane comes from the first three corners; the fourth is taken to lie in it.
    TriangleNormal(q0, q1, q2, n);
    bool straddles = false;
    const wxZO3DVector probe = SegmentProbe(q0, n, s0, s1, straddles);
    return straddles && PointInQuad(probe, q0, q1, q2, q3);
}

bool TriangleIntersectsQuad(const wxZO3DVector& t0, const wxZO3DVector& t1, const wxZO3DVector& t2,
                            const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                            const wxZO3DVector& q3)
{
    // Both directions are needed: a small triangle piercing the middle of a large quad is found
    // only by its own edges, and a small quad piercing a large triangle only by the quad's.
    return SegmentIntersectsQuad(q0, q1, q2, q3, t0, t1) || SegmentIntersectsQuad(q0, q1, q2, q3, t1, t2)
        || SegmentIntersectsQuad(q0, q1, q2, q3, t2, t0) || SegmentIntersectsTriangle(t0, t1, t2, q0, q1)
        || SegmentIntersectsTriangle(t0, t1, t2, q1, q2) || SegmentIntersectsTriangle(t0, t1, t2, q2, q3)
        || SegmentIntersectsTriangle(t0, t1, t2, q3, q0);
}

bool QuadIntersectsQuad(const wxZO3DVector& p0, const wxZO3DVector& p1, const wxZO3DVector& p2,
                        const wxZO3DVector& p3, const wxZO3DVector& q0, const wxZO3DVector& q1,
                        const wxZO3DVector& q2, const wxZO3DVector& q3)
{
    return SegmentIntersectsQuad(p0, p1, p2, p3, q0, q1) || SegmentIntersectsQuad(p0, p1, p2, p3, q1, q2)
        || SegmentIntersectsQuad(p0, p1, p2, p3, q2, q3) || SegmentIntersectsQuad(p0, p1, p2, p3, q3, q0)
        || SegmentIntersectsQuad(q0, q1, q2, q3, p0, p1) || SegmentIntersectsQuad(q0, q1, q2, q3, p1, p2)
        || SegmentIntersectsQuad(q0, q1, q2, q3, p2, p3) || SegmentIntersectsQuad(q0, q1, q2, q3, p3, p0);
}
