/*
 * Turns point lists into filled polygon primitives and can draw a line around them. AddTriangle,
 * AddQuad and AddPolygon all end in AddPolygonPrimitive, which appends to the list that
 * DrawImmediate walks; AddPolygon first cuts off ears unless one polygon will do. The
 * multi-contour class works differently: SetContours merges points into a temporary table and
 * describes contours as indices into it, and Tessellate hands both to the tessellator while the
 * table is still filled.
 */
#include "scene3d/PolygonShape.h"

#include "scene3d/Picking.h"
#include "scene3d/Primitive.h"
#include "scene3d/Vertex.h"

#include <GL/gl.h>

#include <cmath>

// ---------------------------------------------------------------- polygon

wxZO3DPolygonShape::wxZO3DPolygonShape(wxZO3DModel* model)
    : wxZO3DShape(model)
{
}

wxZO3DPolygonShape::wxZO3DPolygonShape(const wxZO3DPolygonShape& other)
    : wxZO3DShape(other)
    , m_outlineColour(other.m_outlineColour)
    , m_lineWidth(other.m_lineWidth)
    , m_stippleFactor(other.m_stippleFactor)
    , m_stipplePattern(other.m_stipplePattern)
{
}

wxZO3DPolygonShape* wxZO3DPolygonShape::Clone() const
{
    return new wxZO3DPolygonShape(*this);
}

wxZO3DPolygonShape& wxZO3DPolygonShape::Assign(const wxZO3DPolygonShape& other)
{
    // Tested before the deletion below, so that assigning a shape to itself keeps its display
    // lists.
    if (&other == this)
        return *this;
    DeleteDisplayLists();
    wxZO3DShape::Assign(other);
    m_outlineColour.Assign(other.m_outlineColour);
    m_lineWidth = other.m_lineWidth;
    m_stippleFactor = other.m_stippleFactor;
    m_stipplePattern = other.m_stipplePattern;
    return *this;
}

void wxZO3DPolygonShape::DrawImmediate(const wxZO3DMatrix& colourMatrix)
{
    if (GetFlags() & kOutline) {
        // A pattern with all sixteen bits set is a solid line, which needs no stippling.
        const bool stipple = m_stipplePattern != 0xFFFF;
        // Drawn without blending: a translucent outline's alpha replaces what lay below.
        if (m_outlineColour.GetAlpha() < 1.0f)
            NoteUncoveredAlpha();
        glDisable(GL_TEXTURE_2D);
        glLineWidth(m_lineWidth);
        glColor4fv(m_outlineColour.GetData());
        if (stipple) {
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(m_stippleFactor, m_stipplePattern);
        }
        // Opened once for the whole shape, so the vertices of successive primitives join into one
        // path. A shape holding a single primitive gets exactly its contour.
        glBegin(GL_LINE_LOOP);
        for (const auto& primitive : GetPrimitives())
            for (const auto& vertex : primitive->GetVertices())
                glVertex3fv(vertex.GetPosition().GetData());
        glEnd();
        if (stipple)
            glDisable(GL_LINE_STIPPLE);
    }
    wxZO3DShape::DrawImmediate(colourMatrix);
}

void wxZO3DPolygonShape::AddPolygonPrimitive(const PointList& points)
{
    auto polygon = std::make_shared<wxZO3DPolygonPrimitive>(this);
    polygon->GetVertices().reserve(points.size());
    // Null points are skipped, so the polygon can have fewer vertices than the list has entries.
    for (const auto& point : points)
        if (point)
            polygon->GetVertices().emplace_back(*point);
    GetPrimitives().push_back(polygon);
}

bool wxZO3DPolygonShape::AddQuad(const wxZO3DVector& p1, const wxZO3DVector& p2, const wxZO3DVector& p3,
                                 const wxZO3DVector& p4)
{
    // The corners are copied into new vectors, so the caller's need not outlive the call.
    AddPolygonPrimitive({std::make_shared<wxZO3DVector>(p1), std::make_shared<wxZO3DVector>(p2),
                         std::make_shared<wxZO3DVector>(p3), std::make_shared<wxZO3DVector>(p4)});
    return true;
}

bool wxZO3DPolygonShape::AddTriangle(const wxZO3DVector& p1, const wxZO3DVector& p2, const wxZO3DVector& p3)
{
    AddPolygonPrimitive({std::make_shared<wxZO3DVector>(p1), std::make_shared<wxZO3DVector>(p2),
                         std::make_shared<wxZO3DVector>(p3)});
    return true;
}

namespace {

// Whether the turn c has the sense of the reference turn in every axis where
// the reference is not (nearly) zero; a zero component counts as positive.
bool TurnsLike(const wxZO3DVector& ref, const wxZO3DVector& c)
{
    const float r[3] = {ref.GetX(), ref.GetY(), ref.GetZ()};
    const float t[3] = {c.GetX(), c.GetY(), c.GetZ()};
    // With the reference (0,0,16), x and y are skipped and only the sign of z decides: (0,0,3)
    // passes, (0,0,−3) does not.
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(r[i]) < kZO3DEpsilon) && ((r[i] >= 0.0f) != (t[i] >= 0.0f)))
            return false;
    return true;
}

} // namespace

bool wxZO3DPolygonShape::AddPolygon(const PointList& points, bool asOne)
{
    const size_t n = points.size();
    if (n < 3)
        return false;
    // Ear clipping below dereferences each entry, so null points are tolerated only on this path.
    if (n == 3 || asOne) {
        AddPolygonPrimitive(points);
        return true;
    }

    // The point farthest from the origin is certainly a convex corner: its
    // turn is the sense every ear must share.
    size_t m = 0;
    float farthest = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const float d = points[i]->LengthSquared();
        if (d > farthest) {
            farthest = d;
            m = i;
        }
    }
    const wxZO3DVector& P = *points[m];
    const wxZO3DVector& before = *points[m == 0 ? n - 1 : m - 1];
    const wxZO3DVector& after = *points[m == n - 1 ? 0 : m + 1];
    // For the square (0,0), (4,0), (4,4), (0,4) the farthest point is (4,4). Its edges (0,4,0) and
    // (−4,0,0) give (0,0,16), the turn of a counter-clockwise contour.
    const wxZO3DVector ref = P.Subtract(before).Cross(after.Subtract(P));

    // Corners are removed from this copy; the caller's list stays whole.
    PointList list = points;
    size_t i = 0;
    for (;;) {
        const size_t D = list.size();
        if (i >= D)
            break; // what is left cannot be cut
        if (D == 3) {
            AddPolygonPrimitive(list);
            break;
        }
        // The indices wrap round: with five points left and i = 4, j is 0 and k is 1.
        const size_t j = (i + 1) % D, k = (i + 2) % D;
        const wxZO3DVector& H = *list[i];
        const wxZO3DVector& G = *list[j];
        const wxZO3DVector& I = *list[k];
        // A straight or repeated corner spans no area, so it goes without making a triangle, and i
        // stays to try the next corner.
        if (IsStraightContinuation(H, G, I)) {
            list.erase(list.begin() + std::ptrdiff_t(j));
            continue;
        }
        bool ear = TurnsLike(ref, G.Subtract(H).Cross(I.Subtract(G)));
        for (size_t q = 0; ear && q < D; ++q) {
            const wxZO3DVector& K = *list[q];
            // Corners are excluded by position, not index, so another point at the same place does
            // not block the ear. A different point on the triangle's edge does.
            if (K.IsNotEqual(H) && K.IsNotEqual(G) && K.IsNotEqual(I) && PointInTriangle(K, H, G, I))
                ear = false;
        }
        if (ear) {
            // The square above yields (0,0), (4,0), (4,4) here; the three points left become the
            // second triangle.
            AddPolygonPrimitive({list[i], list[j], list[k]});
            list.erase(list.begin() + std::ptrdiff_t(j));
            // Removing a corner can make an ear of one refused before, so the search starts over.
            i = 0;
        } else {
            ++i;
        }
    }
    return true;
}

// ---------------------------------------------------------------- multi-polygon

wxZO3DMultiPolygonShape* wxZO3DMultiPolygonShape::Clone() const
{
    return new wxZO3DMultiPolygonShape(*this);
}

wxZO3DMultiPolygonShape& wxZO3DMultiPolygonShape::Assign(const wxZO3DMultiPolygonShape& other)
{
    if (&other != this)
        wxZO3DPolygonShape::Assign(other);
    return *this;
}

bool wxZO3DMultiPolygonShape::SetContours(const PointList& points)
{
    m_points.clear();
    ContourList contours;
    for (size_t i = 0; i < points.size(); ++i) {
        const auto& point = points[i];
        // The first point opens a contour even without its marker, so contours.back() below has
        // something to return.
        if (i == 0 || point->GetFlag())
            contours.push_back(std::make_shared<Contour>());
        Contour& contour = *contours.back();
        std::uint32_t index = 0;
        if (!CZO3DTessellation::FindPoint(m_points, *point, index)) {
            m_points.push_back(point);
            index = std::uint32_t(m_points.size() - 1);
        }
        // A closed triangle A B C A becomes 0 1 2 0 here, and the loop below removes the final 0.
        if (contour.empty() || contour.back() != index)
            contour.push_back(index);
    }
    for (const auto& contour : contours)
        if (contour->size() > 1 && m_points[contour->front()]->IsEqual(*m_points[contour->back()]))
            contour->pop_back();
    // The indices mean nothing without m_points, so the table is cleared only after this call.
    Tessellate(contours);
    m_points.clear();
    return true;
}

void wxZO3DMultiPolygonShape::Tessellate(const ContourList& contours)
{
    CZO3DTessellation(*this, m_points, CZO3DTessellation::SSettings()).Run(contours);
}
