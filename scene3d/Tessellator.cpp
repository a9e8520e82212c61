/*
 * Turns contours, given as indices into a point table, into primitives of a shape by means of the
 * GLU tessellator. Run feeds GLU the points with their indices as vertex data; GLU calls back
 * through the C functions into Begin, Vertex and End, which build one pending primitive at a time
 * and append it once complete. Combine supplies points where contours cross. After a first
 * exception those three do nothing more, and Run throws it again at its end.
 */
#include "scene3d/Tessellator.h"

#include "scene3d/Primitive.h"
#include "scene3d/Shape.h"
#include "scene3d/Vertex.h"

#include <GL/glu.h>

#include <exception>

namespace {

CZO3DTessellation& Session(void* data)
{
    return *static_cast<CZO3DTessellation*>(data);
}

// No exception may unwind through GLU's C frames: each callback keeps the
// first one and the run rethrows it once GLU has returned.
template <typename Work>
void Guarded(void* data, Work work)
{
    try {
        work(Session(data));
    } catch (...) {
        Session(data).Fail(std::current_exception());
    }
}

extern "C" {

void OnTessBegin(GLenum type, void* data)
{
    Guarded(data, [&](CZO3DTessellation& s) { s.Begin(type); });
}

// The pointer carries a table index and is not dereferenced; index 0 travels as a null pointer.
void OnTessVertex(void* vertex, void* data)
{
    Guarded(data, [&](CZO3DTessellation& s) { s.Vertex(reinterpret_cast<std::uintptr_t>(vertex)); });
}

void OnTessEnd(void* data)
{
    Guarded(data, [&](CZO3DTessellation& s) { s.End(); });
}

// If Combine throws, out stays null, which reads as index 0; the recorded error then makes Vertex
// ignore it.
void OnTessCombine(GLdouble coordinates[3], void* /*vertices*/[4], GLfloat /*weights*/[4], void** out, void* data)
{
    *out = nullptr;
    Guarded(data, [&](CZO3DTessellation& s) { *out = reinterpret_cast<void*>(s.Combine(coordinates)); });
}

void OnTessEdgeFlag(GLboolean, void*) {}

void OnTessError(GLenum, void*) {}

} // extern "C"

template <typename Function>
_GLUfuncptr Callback(Function* function)
{
    return reinterpret_cast<_GLUfuncptr>(function);
}

} // namespace

CZO3DTessellation::CZO3DTessellation(wxZO3DShape& shape, PointTable& points, const SSettings& settings)
    : m_shape(shape)
    , m_points(points)
    , m_settings(settings)
{
}

// A linear search in which the first match wins; index is left untouched when there is none. Table
// entries must not be null. Values are compared, not bits, so 0.0 equals -0.0.
bool CZO3DTessellation::FindPoint(const PointTable& points, const wxZO3DVector& p, std::uint32_t& index)
{
    for (size_t i = 0; i < points.size(); ++i) {
        const wxZO3DVector& q = *points[i];
        if (q.GetX() == p.GetX() && q.GetY() == p.GetY() && q.GetZ() == p.GetZ()) {
            index = std::uint32_t(i);
            return true;
        }
    }
    return false;
}

void CZO3DTessellation::Run(const ContourList& contours)
{
    GLUtesselator* tess = gluNewTess();
    if (!tess)
        return;
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, Callback(&OnTessBegin));
    // Even an empty edge flag callback has an effect: with one registered, GLU reports separate
    // triangles instead of fans and strips.
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, Callback(&OnTessEdgeFlag));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, Callback(&OnTessVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, Callback(&OnTessEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, Callback(&OnTessCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, Callback(&OnTessError));
    // Where two contours of the same direction overlap, the winding number is 2: this rule fills
    // that area, while GLU's default odd rule leaves it out. The given normal spares GLU deriving
    // one from the points.
    if (m_settings.nonZeroWithNormal) {
        gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        gluTessProperty(tess, GLU_TESS_TOLERANCE, double(0.01f));
        gluTessNormal(tess, 0, 0, 1);
    }
    // GLU reads the coordinates when a vertex is given; one stable array
    // holds them all the same.
    size_t total = 0;
    for (const auto& contour : contours)
        total += contour ? contour->size() : 0;
    std::vector<GLdouble> coordinates;
    try {
        // xyz below is taken before its values are pushed, so the array must not reallocate.
        // Contours of 4 and 3 indices reserve 21 doubles; skipped indices only leave room unused.
        coordinates.reserve(total * 3);
    } catch (...) {
        gluDeleteTess(tess);
        throw;
    }
    gluTessBeginPolygon(tess, this);
    for (const auto& contour : contours) {
        if (!contour)
            continue;
        gluTessBeginContour(tess);
        for (std::uint32_t index : *contour) {
            if (index >= m_points.size())
                continue;
            const wxZO3DVector& p = *m_points[index];
            GLdouble* xyz = coordinates.data() + coordinates.size();
            coordinates.push_back(p.GetX());
            coordinates.push_back(p.GetY());
            coordinates.push_back(p.GetZ());
            gluTessVertex(tess, xyz, reinterpret_cast<void*>(std::uintptr_t(index)));
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    // Drops a primitive that got no end. The rethrow comes last, when the tessellator is already
    // freed.
    m_pending.reset();
    if (m_error)
        std::rethrow_exception(m_error);
}

void CZO3DTessellation::Fail(std::exception_ptr error)
{
    if (!m_error)
        m_error = error;
}

void CZO3DTessellation::Begin(unsigned type)
{
    if (m_error)
        return;
    if (m_pending) {
        // An unfinished report: drop it and this one too.
        m_pending.reset();
        // With nothing pending, the vertices and the end of this report are ignored too.
        return;
    }
    std::shared_ptr<wxZO3DPrimitive> primitive;
    auto polygon = [&](int mode) {
        auto p = std::make_shared<wxZO3DPolygonPrimitive>(&m_shape);
        p->SetMode(mode);
        return p;
    };
    switch (type) {
    case GL_TRIANGLES: primitive = polygon(wxZO3DPolygonPrimitive::kTriangles); break;
    case GL_TRIANGLE_STRIP: primitive = std::make_shared<wxZO3DTriangleStripPrimitive>(&m_shape); break;
    case GL_TRIANGLE_FAN: primitive = std::make_shared<wxZO3DTriangleFanPrimitive>(&m_shape); break;
    case GL_QUADS: primitive = polygon(wxZO3DPolygonPrimitive::kQuads); break;
    case GL_QUAD_STRIP: primitive = std::make_shared<wxZO3DQuadStripPrimitive>(&m_shape); break;
    case GL_POLYGON: primitive = polygon(wxZO3DPolygonPrimitive::kPolygon); break;
    default: break;
    }
    m_pending = primitive;
}

void CZO3DTessellation::Vertex(std::uintptr_t index)
{
    if (m_error || !m_pending || index >= m_points.size())
        return;
    m_pending->GetVertices().emplace_back(*m_points[index]);
}

void CZO3DTessellation::End()
{
    if (m_error || !m_pending)
        return;
    // Only finished primitives reach the shape; those added before an error stay there.
    m_shape.GetPrimitives().push_back(m_pending);
    m_pending.reset();
}

std::uintptr_t CZO3DTessellation::Combine(const double coordinates[3])
{
    // Rounded to float first, so that the search compares values at the precision the table
    // stores. In a table of 8 points a new one gets index 8, and earlier indices stay valid
    // because points are only appended.
    auto point = std::make_shared<wxZO3DVector>(float(coordinates[0]), float(coordinates[1]),
                                                float(coordinates[2]), 1.0f);
    std::uint32_t index = 0;
    if (m_settings.combineFindsEqualPoint && FindPoint(m_points, *point, index))
        return index;
    m_points.push_back(point);
    return m_points.size() - 1;
}
