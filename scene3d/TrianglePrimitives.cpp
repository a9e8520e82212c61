// The primitives filled with triangles: polygons and continuous ones, hit by triangle, drawn from vertex arrays.

#include "scene3d/Primitive.h"

#include "scene3d/Model.h"
#include "scene3d/Picking.h"
#include "scene3d/SharedVertexLists.h"
#include "scene3d/Vertex.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

namespace {

// Ray against one triangle: its plane, then the same-side test.
bool RayHitsTriangle(const wxZO3DVector& a, const wxZO3DVector& b, const wxZO3DVector& c, const wxZO3DVector& origin,
                     const wxZO3DVector& direction, wxZO3DVector& point)
{
    wxZO3DVector normal, hit;
    TriangleNormal(a, b, c, normal);
    if (IntersectRayPlane(a, normal, origin, direction, hit) && PointInTriangle(hit, a, b, c)) {
        // The out-parameter is written only on a hit, so a caller trying several triangles in turn
        // keeps its old value until one of them answers true.
        point.Assign(hit);
        return true;
    }
    return false;
}

// Calls test on each triangle of the walk until it answers true.
template <typename Test>
bool WalkTriangles(const std::vector<wxZO3DVector>& p, bool sliding, Test test)
{
    if (p.size() < 3)
        return false;
    for (size_t i = 2; i < p.size(); ++i) {
        // Five points give 0-1-2, 1-2-3, 2-3-4 when sliding and 0-1-2, 0-2-3, 0-3-4 as a fan
        // around the first point. The walk stops at the first hit in list order, which need not be
        // the one nearest to the ray's origin.
        const bool hit = sliding ? test(p[i - 2], p[i - 1], p[i]) : test(p[0], p[i - 1], p[i]);
        if (hit)
            return true;
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------- polygon

wxZO3DPolygonPrimitive::wxZO3DPolygonPrimitive(wxZO3DShape* shape)
    : wxZO3DPrimitive(shape)
{
}

wxZO3DPolygonPrimitive* wxZO3DPolygonPrimitive::Clone() const
{
    return new wxZO3DPolygonPrimitive(*this);
}

// Sends vertices only: the caller must have opened the glBegin group and closes it afterwards. In
// colour mode 0 a single colour (or, when lit, the face normal in m_normal) goes out before the
// first vertex, and OpenGL's current state carries it to the others. In other modes each vertex
// brings its own.
void wxZO3DPolygonPrimitive::Draw(const wxZO3DMatrix& colourMatrix)
{
    if (!GetShape())
        return;
    const int mode = GetColourMode();
    const bool lightingOff = IsLightingOff();
    const VertexList& vertices = Vertices();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const wxZO3DVertex& v = vertices[i];
        if (mode != 0) {
            if (lightingOff)
                SendColour(colourMatrix, v.GetColour());
            else
                glNormal3fv(v.GetNormal().GetData());
        } else if (i == 0) {
            if (lightingOff)
                SendColour(colourMatrix, v.GetColour());
            else
                glNormal3fv(m_normal.GetData());
        }
        SendTexCoord(v);
        // This call has to come last for each vertex, because glVertex emits the vertex with
        // whatever colour, normal and texture coordinate are current at that moment.
        glVertex3fv(v.GetPosition().GetData());
    }
}

namespace {

// Interleaved position (3), colour (4) and, when textured, texture
// coordinate (2) of each vertex; reused between calls.
std::vector<float>& Scratch()
{
    // Both kinds of primitive and every batch share this one buffer, so its content holds only
    // until the next caller resizes it. Each user fills it and draws from it before returning.
    static std::vector<float> floats;
    return floats;
}

constexpr size_t kColouredVertexFloats = 7;

// The triangles a polygon of `count` corners is filled with: the driver
// cuts a polygon into the fan (i + 1, i + 2, 0), and a plain triangle list
// of the same corners in the same order rasterises the same pixels while
// taking the driver's fast path, where a polygon goes through its per-
// primitive pipeline. Reused between calls.
const std::vector<GLuint>& PolygonTriangles(size_t count)
{
    static std::vector<GLuint> indices;
    const size_t wanted = count < 3 ? 0 : (count - 2) * 3;
    // The indices depend on the corner count alone, so an equal length means the list from the
    // last call still fits. Five corners need (5 - 2) * 3 = 9 indices: 1 2 0, 2 3 0, 3 4 0. A call
    // with another count rewrites the list that earlier references point to.
    if (indices.size() == wanted)
        return indices;
    indices.clear();
    for (GLuint i = 0; i + 2 < GLuint(count); ++i) {
        indices.push_back(i + 1);
        indices.push_back(i + 2);
        indices.push_back(0);
    }
    return indices;
}

// Sends the interleaved vertices from client memory in one call. The driver
// copies them into its upload buffers, which costs less than a buffer object
// made and freed per call; nothing is tied to one context.
void DrawInterleaved(GLenum mode, const std::vector<float>& floats, size_t count, bool textured)
{
    // The stride is in bytes: 36 for a textured vertex and 28 for a plain one. It must match the
    // layout the callers wrote, with the colour at float 3 and the texture coordinate at float 7.
    const GLsizei stride = GLsizei((textured ? 9 : 7) * sizeof(float));
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, floats.data());
    glColorPointer(4, GL_FLOAT, stride, floats.data() + 3);
    if (textured) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, stride, floats.data() + 7);
    }
    if (mode == GL_POLYGON && count >= 3) {
        // The index range is known: the driver need not scan the indices for it.
        const std::vector<GLuint>& triangles = PolygonTriangles(count);
        glDrawRangeElements(GL_TRIANGLES, 0, GLuint(count - 1), GLsizei(triangles.size()), GL_UNSIGNED_INT,
                            triangles.data());
    } else {
        glDrawArrays(mode, 0, GLsizei(count));
    }
    // The pointers refer to the shared buffer, which the next batch may reallocate. Switching the
    // arrays off again keeps a later array draw from reading through them.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    if (textured)
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

} // namespace

// Draws the same vertices as Draw, but opens and closes its own group, so it must be called
// outside glBegin. False means that nothing was sent and the polygon still has to be drawn another
// way. Lit polygons are refused because the interleaved layout has no room for normals.
bool wxZO3DPolygonPrimitive::DrawBatched(unsigned glMode, const wxZO3DMatrix& colourMatrix)
{
    if (!GetShape() || !IsLightingOff())
        return false;
    const VertexList& vertices = Vertices();
    size_t textured = 0;
    for (const auto& vertex : vertices) {
        textured += vertex.HasTexCoords() ? 1 : 0;
    }
    // An array supplies texture coordinates for all vertices or for none, so a list where only
    // some have them is refused here, before any OpenGL call.
    if (textured != 0 && textured != vertices.size())
        return false;
    // An empty list counts as drawn. Leaving here also protects the front() call below, which
    // needs at least one vertex.
    if (vertices.empty()) {
        glBegin(glMode);
        glEnd();
        return true;
    }
    std::vector<float>& floats = Scratch();
    const size_t stride = kColouredVertexFloats + (textured ? 2 : 0);
    floats.resize(vertices.size() * stride);
    // Without per-vertex colours every vertex takes the first one's, as the
    // current colour would carry it.
    const bool perVertex = GetColourMode() != 0;
    const bool identity = colourMatrix.IsIdentity();
    auto transformed = [&](const wxZO3DColor& c) { return identity ? wxZO3DVector(c) : colourMatrix.Transform(c); };
    wxZO3DVector colour = transformed(vertices.front().GetColour());
    float texCoord[2] = {0.0f, 0.0f};
    float* out = floats.data();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const wxZO3DVertex& vertex = vertices[i];
        std::memcpy(out, vertex.GetPosition().GetData(), 3 * sizeof(float));
        // The first vertex's colour was transformed before the loop, so it is not computed again.
        // Without per-vertex colours that value is simply copied to every vertex.
        if (perVertex && i != 0)
            colour = transformed(vertex.GetColour());
        std::memcpy(out + 3, colour.GetData(), 4 * sizeof(float));
        if (textured) {
            const wxZO3DVector& t = vertex.GetTexCoords().front();
            texCoord[0] = t.GetX();
            // v = 1 addresses the top of the image, while the texture's first row (t = 0) is the
            // top, so v is flipped: 0.25 becomes 0.75.
            texCoord[1] = 1.0f - t.GetY();
            std::memcpy(out + kColouredVertexFloats, texCoord, 2 * sizeof(float));
        }
        out += stride;
    }
    DrawInterleaved(glMode, floats, vertices.size(), textured != 0);
    // Arrays leave the current values undefined; the vertex calls left the last ones.
    if (textured)
        glTexCoord2fv(texCoord);
    // After the loop, colour holds what the last vertex was given, which is what later vertex
    // calls without a colour of their own will inherit.
    glColor4fv(colour.GetData());
    return true;
}

// Must run again after corners move, since Draw sends the stored normal in colour mode 0. With
// more than four corners only the first four count, and with fewer than three the old normal
// stays.
void wxZO3DPolygonPrimitive::UpdateNormal()
{
    const VertexList& v = Vertices();
    if (v.size() == 3)
        TriangleNormal(v[0].GetPosition(), v[1].GetPosition(), v[2].GetPosition(), m_normal);
    else if (v.size() >= 4)
        QuadNormal(v[0].GetPosition(), v[1].GetPosition(), v[2].GetPosition(), v[3].GetPosition(),
                   m_normal);
}

bool wxZO3DPolygonPrimitive::IntersectRay(const wxZO3DVector& origin, const wxZO3DVector& direction,
                                          wxZO3DVector& point)
{
    std::vector<wxZO3DVector> world;
    if (!GetWorldPositions(world) || world.size() < 3)
        return false;
    // The corners are tested as a fan around the first one, the same split that PolygonTriangles
    // draws, so hits agree with the filled area.
    return WalkTriangles(world, false, [&](const wxZO3DVector& a, const wxZO3DVector& b, const wxZO3DVector& c) {
        return RayHitsTriangle(a, b, c, origin, direction, point);
    });
}

bool wxZO3DPolygonPrimitive::IntersectsQuad(const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                                            const wxZO3DVector& q3)
{
    std::vector<wxZO3DVector> world;
    if (!GetWorldPositions(world) || world.size() < 3)
        return false;
    return WalkTriangles(world, false, [&](const wxZO3DVector& a, const wxZO3DVector& b, const wxZO3DVector& c) {
        return TriangleIntersectsQuad(a, b, c, q0, q1, q2, q3);
    });
}

// Only the first vertex is painted. That colours the whole polygon in colour mode 0, where drawing
// reads no other vertex's colour; in the other modes the remaining corners keep theirs.
void wxZO3DPolygonPrimitive::SetColour(const wxZO3DColor& colour)
{
    if (!GetVertices().empty())
        GetVertices().front().SetColour(colour);
}

wxZO3DColor* wxZO3DPolygonPrimitive::GetColour()
{
    // The pointer leads into the vertex list and is not a copy: writing through it changes the
    // first corner. It is null when there are no vertices.
    return GetVertices().empty() ? nullptr : &GetVertices().front().GetColour();
}

wxZO3DPolygonPrimitive& wxZO3DPolygonPrimitive::Assign(const wxZO3DPolygonPrimitive& other)
{
    if (&other == this)
        return *this;
    wxZO3DPrimitive::Assign(other);
    m_mode = other.m_mode;
    // The normal is copied along with the vertices, so the target needs no UpdateNormal of its own
    // afterwards.
    m_normal.Assign(other.m_normal);
    return *this;
}

// ---------------------------------------------------------------- continuous

wxZO3DContinuousPrimitive::wxZO3DContinuousPrimitive(wxZO3DShape* shape)
    : wxZO3DPrimitive(shape)
{
}

wxZO3DContinuousPrimitive::wxZO3DContinuousPrimitive(const wxZO3DContinuousPrimitive& other)
    : wxZO3DPrimitive(other)
{
}

wxZO3DContinuousPrimitive* wxZO3DContinuousPrimitive::Clone() const
{
    return new wxZO3DContinuousPrimitive(*this);
}

bool wxZO3DContinuousPrimitive::FollowsZoom() const
{
    const wxZO3DModel* model = GetModel();
    return model && model->m_followsZoom;
}

// Unlike the polygon's Draw, this one opens its group through BeginPrimitive and ends it itself.
// For a model that follows the zoom it also updates m_width first, and that value decides at the
// end whether the stroke is drawn again as quads.
void wxZO3DContinuousPrimitive::Draw(const wxZO3DMatrix& colourMatrix)
{
    if (!GetShape())
        return;
    const bool followsZoom = FollowsZoom();
    float strokeWidth = 0.0f;
    if (followsZoom) {
        const wxZO3DModel* model = GetModel();
        // A zoom factor of zero or less counts as 1, so the width never collapses or turns
        // negative because of it. FollowsZoom has already established that the model is not null.
        const float s = model->m_zoomFactor > 0.0f ? model->m_zoomFactor : 1.0f;
        strokeWidth = model->GetUserFloat();
        m_width = s * strokeWidth;
    }
    BeginPrimitive();
    const int mode = GetColourMode();
    const bool lightingOff = IsLightingOff();
    const VertexList& vertices = Vertices();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const wxZO3DVertex& v = vertices[i];
        if (mode != 0) {
            if (!lightingOff)
                glNormal3fv(v.GetNormal().GetData());
            else
                SendColour(colourMatrix, v.GetColour());
        } else if (IsColourVertex(i) && lightingOff) {
            // In colour mode 0 only the vertices chosen by IsColourVertex send a colour; those
            // after them inherit it from the current state.
            SendColour(colourMatrix, v.GetColour());
        }
        SendTexCoord(v);
        glVertex3fv(v.GetPosition().GetData());
    }
    // A stroke of 3 at zoom 2 gives a width of 6 and gets the quads; at zoom 1 it stays at 3 and
    // does not. The quads are built from the unscaled stroke width, as their coordinates are in
    // document units.
    if (followsZoom && m_width > 5.0f)
        DrawWideLine(strokeWidth, colourMatrix);
    glEnd();
}

bool wxZO3DContinuousPrimitive::IsBatchable() const
{
    // Each condition names something the arrays cannot carry. Colour mode 0 sends colours for some
    // vertices only, lighting needs normals, and a model that follows the zoom needs Draw to
    // update m_width and perhaps add the wide stroke.
    if (!GetBatchMode() || !GetShape() || GetColourMode() == 0 || !IsLightingOff() || FollowsZoom())
        return false;
    for (const auto& vertex : Vertices())
        if (vertex.HasTexCoords())
            return false;
    return true;
}

namespace {

// Appends the vertex's position and its colour through the colour matrix
// (left as it is under the identity) to the interleaved floats.
float* PutColouredVertex(float* out, const wxZO3DVertex& vertex, const wxZO3DMatrix& colourMatrix, bool identity)
{
    std::memcpy(out, vertex.GetPosition().GetData(), 3 * sizeof(float));
    const wxZO3DColor& colour = vertex.GetColour();
    std::memcpy(out + 3, identity ? colour.GetData() : colourMatrix.Transform(colour).GetData(), 4 * sizeof(float));
    // The next free position is returned, so calls can be chained without computing offsets.
    return out + kColouredVertexFloats;
}

} // namespace

bool wxZO3DContinuousPrimitive::DrawBatched(const wxZO3DMatrix& colourMatrix)
{
    if (!IsBatchable())
        return false;
    const unsigned mode = GetBatchMode();
    const VertexList& vertices = Vertices();
    if (vertices.empty()) {
        glBegin(mode);
        glEnd();
        return true;
    }
    std::vector<float>& floats = Scratch();
    floats.resize(vertices.size() * kColouredVertexFloats);
    const bool identity = colourMatrix.IsIdentity();
    float* out = floats.data();
    for (const auto& vertex : vertices)
        out = PutColouredVertex(out, vertex, colourMatrix, identity);
    // Scratch holds exactly one float block per vertex here, which is why the last four floats
    // below are the last vertex's colour.
    DrawInterleaved(mode, floats, vertices.size(), false);
    // Arrays leave the current colour undefined; the vertex calls left the last one.
    glColor4fv(floats.data() + floats.size() - 4);
    return true;
}

// Draws only the cells the filter does not miss, where a cell is one triangle of a fan or one quad
// of a strip. Neighbouring kept cells are joined into runs, so each run costs one draw call. As
// with DrawBatched, false means nothing was drawn, and other batch modes always get it.
bool wxZO3DContinuousPrimitive::DrawBatchedCells(const wxZO3DMatrix& colourMatrix, const CCellFilter& filter)
{
    const unsigned mode = GetBatchMode();
    const bool fan = mode == GL_TRIANGLE_FAN;
    if ((!fan && mode != GL_QUAD_STRIP) || !IsBatchable())
        return false;
    const VertexList& vertices = Vertices();
    const size_t n = vertices.size();
    // Six fan vertices make 4 triangles and eight strip vertices make 3 quads. An odd strip vertex
    // at the end belongs to no cell. With no complete cell there is nothing to filter, so the
    // whole goes to DrawBatched, which also handles the empty list.
    const size_t cells = fan ? (n >= 3 ? n - 2 : 0) : (n >= 4 ? (n - 2) / 2 : 0);
    if (cells == 0)
        return DrawBatched(colourMatrix);
    // The vertices of cell i, and those of the run of cells [first, end).
    auto corners = [&](size_t i, const wxZO3DVector* out[4]) {
        // Fan cell 2 has the vertices 0, 3, 4 and strip cell 2 has 4, 5, 6, 7. The fourth index is
        // meaningless for a fan, and the count of 3 keeps it from being read.
        const size_t at[4] = {fan ? 0 : 2 * i, fan ? i + 1 : 2 * i + 1, fan ? i + 2 : 2 * i + 2, 2 * i + 3};
        const size_t count = fan ? 3 : 4;
        for (size_t k = 0; k < count; ++k)
            out[k] = &vertices[at[k]].GetPosition();
        return count;
    };
    const bool identity = colourMatrix.IsIdentity();
    std::vector<float>& floats = Scratch();
    auto drawRun = [&](size_t first, size_t end) {
        // For the run [1, 3) a strip sends vertices 2 to 7, six in all. A fan sends 2 to 4 with
        // the centre vertex 0 put in front, four in all, because every fan triangle needs the
        // centre.
        const size_t from = fan ? first + 1 : 2 * first, to = fan ? end + 2 : 2 * end + 2;
        const size_t count = to - from + (fan ? 1 : 0);
        floats.resize(count * kColouredVertexFloats);
        float* out = floats.data();
        if (fan)
            out = PutColouredVertex(out, vertices[0], colourMatrix, identity);
        for (size_t v = from; v < to; ++v)
            out = PutColouredVertex(out, vertices[v], colourMatrix, identity);
        DrawInterleaved(mode, floats, count, false);
    };
    size_t runStart = 0;
    bool inRun = false;
    for (size_t i = 0; i < cells; ++i) {
        const wxZO3DVector* at[4];
        // A run starts at the first kept cell and is drawn when a missed one follows. A run that
        // reaches the last cell has no such successor, so it is drawn after the loop.
        const bool kept = !filter.Misses(at, corners(i, at));
        if (kept && !inRun)
            runStart = i;
        else if (!kept && inRun)
            drawRun(runStart, i);
        inRun = kept;
    }
    if (inRun)
        drawRun(runStart, cells);
    // What drawing the whole left behind: the last vertex's colour.
    const wxZO3DColor& last = vertices.back().GetColour();
    // Set even when every cell was missed, so the state left for later drawing does not depend on
    // what the filter kept.
    glColor4fv(identity ? last.GetData() : colourMatrix.Transform(last).GetData());
    return true;
}

// A wide stroke as quads at z = 0 in document units: segment bodies, the
// joints between inner segments and the end caps. Called inside the vertex
// pass; leaves the caps group open for the caller's glEnd.
void wxZO3DContinuousPrimitive::DrawWideLine(float w, const wxZO3DMatrix& colourMatrix)
{
    const VertexList& vertices = Vertices();
    if (vertices.empty())
        return;
    struct SSegment
    {
        float s1x, s1y, s2x, s2y, e1x, e1y, e2x, e2y;
    };
    std::vector<SSegment> segments;
    const float h = w / 2.0f;
    // The colour is sent once, so the whole stroke takes the first vertex's colour whatever the
    // others hold.
    SendColour(colourMatrix, vertices[0].GetColour());
    float x0 = vertices[0].GetPosition().GetX();
    float y0 = vertices[0].GetPosition().GetY();
    for (size_t i = 1; i < vertices.size(); ++i) {
        const float x1 = vertices[i].GetPosition().GetX();
        const float y1 = vertices[i].GetPosition().GetY();
        const float dx = x1 - x0, dy = y1 - y0;
        SSegment s;
        // Steep segments with |dx| of at most one unit are widened purely sideways, and flat ones
        // below purely up and down. This keeps the slope formula from dividing by a dy near zero,
        // and two equal points end up here with a body of no length.
        if (std::fabs(dx) <= 1.0f) {
            const float k = dy >= 0.0f ? h : -h;
            s = {x0 - k, y0, x0 + k, y0, x1 - k, y1, x1 + k, y1};
        } else if (std::fabs(dy) <= 1.0f) {
            const float k = dx >= 0.0f ? h : -h;
            s = {x0, y0 + k, x0, y0 - k, x1, y1 + k, x1, y1 - k};
        } else {
            // The offset is perpendicular to the segment and h long. For w = 10, dx = 30, dy = 40
            // the slope is -0.75, ox = sqrt(25 / 1.5625) = 4 and oy = -3, a vector of length 5.
            const float slope = -dx / dy;
            float ox = std::sqrt(w * w / 4.0f / (slope * slope + 1.0f));
            float oy = ox * slope;
            if (!((dx >= 0.0f && dy >= 0.0f) || (dx <= 0.0f && dy <= 0.0f))) {
                ox = -ox;
                oy = -oy;
            }
            s = {x0 + ox, y0 + oy, x0 - ox, y0 - oy, x1 + ox, y1 + oy, x1 - ox, y1 - oy};
        }
        segments.push_back(s);
        x0 = x1;
        y0 = y1;
    }
    if (segments.empty())
        return;
    // Ends the group that Draw opened, since glBegin cannot be nested. The early returns above
    // leave that group open instead, so in both cases exactly one glEnd remains for Draw.
    glEnd();
    glBegin(GL_QUADS);
    for (size_t j = 1; j + 2 < segments.size(); ++j) {
        glVertex3f(segments[j].e1x, segments[j].e1y, 0.0f);
        glVertex3f(segments[j + 1].s1x, segments[j + 1].s1y, 0.0f);
        glVertex3f(segments[j].e2x, segments[j].e2y, 0.0f);
        glVertex3f(segments[j + 1].s2x, segments[j + 1].s2y, 0.0f);
    }
    glEnd();
    glBegin(GL_QUAD_STRIP);
    for (const SSegment& s : segments) {
        glVertex3f(s.s1x, s.s1y, 0.0f);
        glVertex3f(s.s2x, s.s2y, 0.0f);
        glVertex3f(s.e1x, s.e1y, 0.0f);
        glVertex3f(s.e2x, s.e2y, 0.0f);
    }
    glEnd();
    glBegin(GL_QUADS);
    for (const SSegment* s : {&segments.front(), &segments.back()}) {
        glVertex3f(s->s1x, s->s1y, 0.0f);
        glVertex3f(s->s2x, s->s2y, 0.0f);
        glVertex3f(s->e2x, s->e2y, 0.0f);
        glVertex3f(s->e1x, s->e1y, 0.0f);
    }
}

// Picks the test by kind of model. One that follows the zoom is hit anywhere in its bounding
// rectangle, a thin four-vertex line gets a widened area first, and everything else is tested
// against its real triangles.
bool wxZO3DContinuousPrimitive::IntersectRay(const wxZO3DVector& origin, const wxZO3DVector& direction,
                                             wxZO3DVector& point)
{
    const wxZO3DModel* model = GetModel();
    const int n = int(Vertices().size());
    if (!model || n < GetMinimumVertexCount())
        return false;
    const bool followsZoom = model->m_followsZoom;
    if (n == 4 && GetMinimumVertexCount() == 2) {
        if (followsZoom)
            return IntersectRayBoundingRect(origin, direction, point);
        // A miss of the widened quad is not final: the real triangles are still tried below.
        if (model->GetUserFloat() < 10.0f && IntersectRayWidened(origin, direction, point))
            return true;
    }
    if (followsZoom)
        return IntersectRayBoundingRect(origin, direction, point);
    std::vector<wxZO3DVector> world;
    // The result needs no check, as the walk answers false for fewer than three positions.
    GetWorldPositions(world);
    return WalkTriangles(world, WalksSlidingTriangles(),
                         [&](const wxZO3DVector& a, const wxZO3DVector& b, const wxZO3DVector& c) {
                             return RayHitsTriangle(a, b, c, origin, direction, point);
                         });
}

bool wxZO3DContinuousPrimitive::IntersectRayWidened(const wxZO3DVector& origin, const wxZO3DVector& direction,
                                                    wxZO3DVector& point)
{
    wxZO3DModel* model = GetModel();
    const VertexList& v = Vertices();
    if (!model || v.size() != 4)
        return false;
    const wxZO3DVector& p0 = v[0].GetPosition();
    const wxZO3DVector& p1 = v[1].GetPosition();
    const wxZO3DVector& p2 = v[2].GetPosition();
    const wxZO3DVector& p3 = v[3].GetPosition();
    const wxZO3DVector m03 = p0.Add(p3).Divide(2.0f);
    const wxZO3DVector m12 = p1.Add(p2).Divide(2.0f);
    // Widths below 0.05 count as 1, which gives k = 5.5, so a hairline still has an area to hit. A
    // width of 2 gives k = 11.
    const float g = model->GetUserFloat() < 0.05f ? 1.0f : model->GetUserFloat();
    const float k = 5.5f * g;
    const wxZO3DMatrix& world = model->GetWorldMatrix();
    // Each corner moves away from the midpoint of its end by the factor k: with p0 and p3 at y = 1
    // and -1 and k = 11, they go to 11 and -11. This happens before the world transform, so the
    // line grows across its width and keeps its length.
    const wxZO3DVector a = world.Transform(m03.Add(p0.Subtract(m03).Multiply(k)));
    const wxZO3DVector d = world.Transform(m03.Add(p3.Subtract(m03).Multiply(k)));
    const wxZO3DVector b = world.Transform(m12.Add(p1.Subtract(m12).Multiply(k)));
    const wxZO3DVector c = world.Transform(m12.Add(p2.Subtract(m12).Multiply(k)));
    return RayHitsTriangle(a, b, c, origin, direction, point) || RayHitsTriangle(a, c, d, origin, direction, point);
}

// The rectangle is aligned to the model's own axes at z = 0 and only then taken to world space, so
// it turns with the model. The caller must have checked that there is a model.
void wxZO3DContinuousPrimitive::BoundingCorners(wxZO3DVector corners[4]) const
{
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (const auto& vertex : Vertices()) {
        const float x = vertex.GetPosition().GetX(), y = vertex.GetPosition().GetY();
        // The first vertex replaces the zeros; otherwise the rectangle would always stretch to the
        // origin. An empty list leaves all four corners there.
        minX = first ? x : std::min(minX, x);
        maxX = first ? x : std::max(maxX, x);
        minY = first ? y : std::min(minY, y);
        maxY = first ? y : std::max(maxY, y);
        first = false;
    }
    const wxZO3DMatrix& world = GetModel()->GetWorldMatrix();
    corners[0] = world.Transform(wxZO3DVector(minX, minY, 0.0f));
    corners[1] = world.Transform(wxZO3DVector(maxX, minY, 0.0f));
    corners[2] = world.Transform(wxZO3DVector(maxX, maxY, 0.0f));
    corners[3] = world.Transform(wxZO3DVector(minX, maxY, 0.0f));
}

bool wxZO3DContinuousPrimitive::IntersectRayBoundingRect(const wxZO3DVector& origin, const wxZO3DVector& direction,
                                                         wxZO3DVector& point)
{
    if (!GetModel())
        return false;
    wxZO3DVector c[4];
    BoundingCorners(c);
    for (int i = 0; i < 4; ++i)
        if (RayHitsTriangle(c[i], c[(i + 1) % 4], c[(i + 2) % 4], origin, direction, point))
            return true;
    return false;
}

bool wxZO3DContinuousPrimitive::IntersectsQuadBoundingRect(const wxZO3DVector& q0, const wxZO3DVector& q1,
                                                           const wxZO3DVector& q2, const wxZO3DVector& q3)
{
    if (!GetModel())
        return false;
    wxZO3DVector c[4];
    BoundingCorners(c);
    for (int i = 0; i < 4; ++i)
        if (TriangleIntersectsQuad(c[i], c[(i + 1) % 4], c[(i + 2) % 4], q0, q1, q2, q3))
            return true;
    return false;
}

bool wxZO3DContinuousPrimitive::IntersectsQuad(const wxZO3DVector& q0, const wxZO3DVector& q1,
                                               const wxZO3DVector& q2, const wxZO3DVector& q3)
{
    const wxZO3DModel* model = GetModel();
    if (!model || int(Vertices().size()) < GetMinimumVertexCount())
        return false;
    // The same choice as in IntersectRay, so a selection quad and a ray agree on the extent of a
    // model that follows the zoom.
    if (model->m_followsZoom)
        return IntersectsQuadBoundingRect(q0, q1, q2, q3);
    std::vector<wxZO3DVector> world;
    GetWorldPositions(world);
    return WalkTriangles(world, WalksSlidingTriangles(),
                         [&](const wxZO3DVector& a, const wxZO3DVector& b, const wxZO3DVector& c) {
                             return TriangleIntersectsQuad(a, b, c, q0, q1, q2, q3);
                         });
}

void wxZO3DContinuousPrimitive::SetColour(const wxZO3DColor& colour)
{
    // The argument may be a colour of the list; Assign keeps its marker.
    wxZO3DColor copy;
    copy.Assign(colour);
    auto paint = [&](VertexList& vertices) {
        for (size_t i = 0; i < vertices.size(); ++i)
            if (IsColourVertex(i))
                vertices[i].SetColour(copy);
    };
    if (!HasSharedVertices()) {
        paint(GetVertices());
        return;
    }
    // A shared list is left as it is; the coloured copy is shared in turn,
    // and made once for the strips of one list and colour. Which vertices
    // carry the colour depends on the kind alone.
    NZO3DSharedVertexLists::SChangeKey key;
    // The dynamic type is used, so derived kinds that colour different vertices get separate
    // entries even for the same list and colour.
    key.kind = &typeid(*this);
    std::memcpy(key.bits.data(), copy.GetData(), 4 * sizeof(float));
    // The marker is part of the key because Assign carries it into the vertices: lists that differ
    // in nothing else must not be shared.
    key.bits[4] = copy.GetFlag();
    ReplaceSharedVertices(NZO3DSharedVertexLists::ShareChanged(SharedVertices(), key, paint));
}

// Returns the first vertex that carries the colour, as a pointer into the list, or null when no
// vertex does.
wxZO3DColor* wxZO3DContinuousPrimitive::GetColour()
{
    auto& vertices = GetVertices();
    for (size_t i = 0; i < vertices.size(); ++i)
        if (IsColourVertex(i))
            return &vertices[i].GetColour();
    return nullptr;
}

wxZO3DContinuousPrimitive& wxZO3DContinuousPrimitive::Assign(const wxZO3DContinuousPrimitive& other)
{
    wxZO3DPrimitive::Assign(other);
    return *this;
}
