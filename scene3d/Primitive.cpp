/*
 * Keeps the vertices, textures and drawing state of primitives and sends them to OpenGL. Vertices
 * live either in the primitive's own list or in a read-only list shared with others. Reading code
 * goes through Vertices(), while GetVertices() first turns a shared list into a private copy, so
 * edits stay local. Centre and hit tests work on world positions from the model's matrix, whereas
 * the bounding box uses the stored ones. Most strip and fan kinds here only choose the glBegin
 * mode; polylines and line strips also have drawing code of their own.
 */
#include "scene3d/Primitive.h"

#include "scene3d/Model.h"
#include "scene3d/Picking.h"
#include "scene3d/SharedVertexLists.h"
#include "scene3d/StrokeOutline.h"
#include "scene3d/Texture.h"
#include "scene3d/Vertex.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

wxZO3DMaterial::~wxZO3DMaterial() = default;

// ---------------------------------------------------------------- base

wxZO3DPrimitive::wxZO3DPrimitive(wxZO3DShape* shape)
    : m_shape(shape)
{
}

// The copy keeps the same shape and refers to the same shared vertex list and textures; CloneFor
// and CloneDeepFor build on this.
wxZO3DPrimitive::wxZO3DPrimitive(const wxZO3DPrimitive& other)
    : wxZO3DObject(other)
    , m_shape(other.m_shape)
    , m_vertices(other.m_vertices)
    , m_shared(other.m_shared)
    , m_material(other.m_material)
    , m_textures(other.m_textures)
{
}

wxZO3DPrimitive::~wxZO3DPrimitive() = default;

wxZO3DPrimitive* wxZO3DPrimitive::Clone() const
{
    return new wxZO3DPrimitive(*this);
}

std::shared_ptr<wxZO3DPrimitive> wxZO3DPrimitive::CloneDeepFor(wxZO3DShape* shape) const
{
    // Clone is virtual, so the result has the class of the original, and the smart pointer owns it
    // at once.
    std::shared_ptr<wxZO3DPrimitive> clone(Clone());
    clone->SetShape(shape);
    for (auto& texture : clone->m_textures)
        texture.reset(texture->Clone());
    return clone;
}

std::shared_ptr<wxZO3DPrimitive> wxZO3DPrimitive::CloneFor(wxZO3DShape* shape) const
{
    // Unlike CloneDeepFor, this leaves the clone using the original's textures.
    std::shared_ptr<wxZO3DPrimitive> clone(Clone());
    clone->SetShape(shape);
    return clone;
}

wxZO3DPrimitive::VertexList& wxZO3DPrimitive::GetVertices()
{
    // Other primitives may hold the same list, so it is copied before it can be changed, and
    // copied before the reset that might free it. Even a caller that only reads pays for the copy
    // and ends the sharing.
    if (m_shared) {
        m_vertices = *m_shared;
        m_shared.reset();
    }
    return m_vertices;
}

void wxZO3DPrimitive::SetSharedVertices(const std::vector<std::shared_ptr<wxZO3DVector>>& points)
{
    // Looking up by the points first avoids building a vertex list that already exists.
    if (auto kept = NZO3DSharedVertexLists::FindOfPoints(points)) {
        ReplaceSharedVertices(std::move(kept));
        return;
    }
    VertexList vertices;
    vertices.reserve(points.size());
    // Null points are left out.
    for (const auto& point : points)
        if (point)
            vertices.emplace_back(*point);
    ShareVertices(std::move(vertices));
}

void wxZO3DPrimitive::ShareVertices(VertexList&& vertices)
{
    // An equal list found frees this one at once, so that the next list
    // built takes its memory again instead of fresh pages.
    ReplaceSharedVertices(NZO3DSharedVertexLists::Share(std::make_shared<const VertexList>(std::move(vertices))));
}

void wxZO3DPrimitive::ReplaceSharedVertices(std::shared_ptr<const VertexList> shared)
{
    m_vertices.clear();
    // clear() alone keeps the capacity; the private list's memory is of no use while the shared
    // list is in force.
    m_vertices.shrink_to_fit();
    m_shared = std::move(shared);
}

void wxZO3DPrimitive::UploadTextures()
{
    for (const auto& texture : m_textures)
        texture->Upload();
}

// The base draws nothing, has no normal and is never hit; kinds override what applies to them.
void wxZO3DPrimitive::Draw(const wxZO3DMatrix&) {}

void wxZO3DPrimitive::UpdateNormal() {}

bool wxZO3DPrimitive::IntersectRay(const wxZO3DVector&, const wxZO3DVector&, wxZO3DVector&)
{
    return false;
}

bool wxZO3DPrimitive::IntersectsQuad(const wxZO3DVector&, const wxZO3DVector&, const wxZO3DVector&,
                                     const wxZO3DVector&)
{
    return false;
}

bool wxZO3DPrimitive::GetWorldPositions(std::vector<wxZO3DVector>& out) const
{
    wxZO3DModel* model = GetModel();
    // Without a model, out keeps its old content. With a model but no vertices the result is true
    // and out is empty.
    if (!model)
        return false;
    const wxZO3DMatrix& world = model->GetWorldMatrix();
    // Asked once, so that an untransformed model costs no matrix product per vertex.
    const bool identity = world.IsIdentity();
    out.clear();
    const VertexList& vertices = Vertices();
    out.reserve(vertices.size());
    for (const auto& vertex : vertices) {
        const wxZO3DVector& p = vertex.GetPosition();
        out.push_back(identity ? p : world.Transform(p));
    }
    return true;
}

void wxZO3DPrimitive::SendColour(const wxZO3DMatrix& colourMatrix, const wxZO3DColor& colour)
{
    glColor4fv(colourMatrix.Transform(colour).GetData());
}

void wxZO3DPrimitive::SendTexCoord(const wxZO3DVertex& vertex)
{
    // Texture rows start at the image's top, so v = 1 must address t = 0.
    const auto& coords = vertex.GetTexCoords();
    // Only the first coordinate set is sent, so v = 0.25 becomes t = 0.75. A vertex without any
    // leaves OpenGL's current texture coordinate in effect.
    if (!coords.empty())
        glTexCoord2f(coords.front().GetX(), 1.0f - coords.front().GetY());
}

wxZO3DVector wxZO3DPrimitive::GetCenter(bool firstOnly)
{
    if (firstOnly) {
        // Depth sorting asks this of every model: transform the one position.
        wxZO3DModel* model = GetModel();
        // With no model or no vertices the result is a default vector, which a caller cannot tell
        // from a real position of that value.
        if (!model || Vertices().empty())
            return wxZO3DVector();
        const wxZO3DMatrix& matrix = model->GetWorldMatrix();
        const wxZO3DVector& p = Vertices().front().GetPosition();
        return matrix.IsIdentity() ? wxZO3DVector(p) : matrix.Transform(p);
    }
    std::vector<wxZO3DVector> world;
    if (!GetWorldPositions(world) || world.empty())
        return wxZO3DVector();
    wxZO3DVector sum;
    for (const auto& p : world)
        sum.AddAssign(p);
    // This is the mean of the vertices, not the middle of their box: x values 0, 4 and 4 give
    // about 2.67, not 2.
    return sum.Divide(float(world.size()));
}

void wxZO3DPrimitive::SetColour(const wxZO3DColor&) {}

wxZO3DColor* wxZO3DPrimitive::GetColour()
{
    // Null means the primitive has no colour of its own to edit, so callers must check for it.
    return nullptr;
}

bool wxZO3DPrimitive::HitTest(const wxZO3DVector& planePoint, const wxZO3DVector& planeNormal, bool all)
{
    std::vector<wxZO3DVector> world;
    if (!GetWorldPositions(world))
        return false;
    return PassesPlaneTest(world, all, [&](const wxZO3DVector& p) {
        // A point exactly on the plane has side 0 and does not pass.
        return PlaneSide(planePoint, planeNormal, p) > 0;
    });
}

wxZO3DRect wxZO3DPrimitive::GetBoundingRect()
{
    wxZO3DRect box;
    const VertexList& vertices = Vertices();
    if (vertices.empty())
        return box;
    // What including the points one by one gives, on plain floats: a point
    // above the box raises its top, else one below lowers its bottom (a NaN
    // does neither), and the box stays ordered.
    float low[3] = {box.GetMinX(), box.GetMinY(), box.GetMinZ()};
    float high[3] = {box.GetMaxX(), box.GetMaxY(), box.GetMaxZ()};
    for (const auto& vertex : vertices) {
        const float* p = vertex.GetPosition().GetData();
        for (int i = 0; i < 3; ++i) {
            if (high[i] < p[i])
                high[i] = p[i];
            else if (low[i] > p[i])
                low[i] = p[i];
        }
    }
    box.Set(wxZO3DVector(low[0], low[1], low[2], 1.0f), wxZO3DVector(high[0], high[1], high[2], 1.0f));
    return box;
}

int wxZO3DPrimitive::GetTextureMemory()
{
    int total = 0;
    // Four bytes per pixel: a 256 × 128 texture counts as 131072. A texture used by several
    // primitives is counted by each of them.
    for (const auto& texture : m_textures)
        total += texture->GetWidth() * texture->GetHeight() * 4;
    return total;
}

wxZO3DPrimitive& wxZO3DPrimitive::Assign(const wxZO3DPrimitive& other)
{
    if (&other == this)
        return *this;
    wxZO3DObject::Assign(other);
    // The other's shape is taken over as well, so a primitive meant for another shape needs
    // SetShape afterwards, as in CloneFor.
    m_shape = other.m_shape;
    m_vertices = other.m_vertices;
    m_shared = other.m_shared;
    m_material = other.m_material;
    m_textures = other.m_textures;
    return *this;
}

// ---------------------------------------------------------------- polyline

wxZO3DPolylinePrimitive::wxZO3DPolylinePrimitive(wxZO3DShape* shape)
    : wxZO3DPrimitive(shape)
{
}

wxZO3DPolylinePrimitive* wxZO3DPolylinePrimitive::Clone() const
{
    return new wxZO3DPolylinePrimitive(*this);
}

void wxZO3DPolylinePrimitive::Draw(const wxZO3DMatrix& colourMatrix)
{
    if (!GetShape())
        return;
    const std::uint32_t flags = GetFlags();
    const bool smooth = (flags & kSmooth) != 0;
    // Line smoothing works by lowering alpha at the edges, which shows only with blending on. Both
    // are switched off at the end, whatever their state was before.
    if (smooth) {
        glEnable(GL_LINE_SMOOTH);
        glEnable(GL_BLEND);
        glHint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
    }
    glLineWidth(m_width);
    const bool stipple = m_stipplePattern != kNoStipple;
    if (stipple) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(m_stippleFactor, m_stipplePattern);
    }
    // kSegments wins over kClosed: separate pairs of vertices cannot form a loop.
    glBegin((flags & kSegments) ? GL_LINES : (flags & kClosed) ? GL_LINE_LOOP : GL_LINE_STRIP);
    const int mode = GetColourMode();
    const VertexList& vertices = Vertices();
    for (size_t i = 0; i < vertices.size(); ++i) {
        // In mode 0 only the first vertex's colour is sent, and OpenGL keeps it for the rest; any
        // other mode sends one per vertex.
        if (mode != 0 || i == 0)
            SendColour(colourMatrix, vertices[i].GetColour());
        glVertex3fv(vertices[i].GetPosition().GetData());
    }
    glEnd();
    if (stipple)
        glDisable(GL_LINE_STIPPLE);
    if (smooth) {
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_BLEND);
    }
}

void wxZO3DPolylinePrimitive::SetColour(const wxZO3DColor& colour)
{
    // GetVertices() gives up a shared list first, so primitives that shared it keep their colour.
    // Only the first vertex changes, which colours the whole line in mode 0.
    if (!GetVertices().empty())
        GetVertices().front().SetColour(colour);
}

wxZO3DColor* wxZO3DPolylinePrimitive::GetColour()
{
    // The pointer allows writing, so it must point into the private list; it is valid only until
    // that list is changed or replaced.
    return GetVertices().empty() ? nullptr : &GetVertices().front().GetColour();
}

wxZO3DPolylinePrimitive& wxZO3DPolylinePrimitive::Assign(const wxZO3DPolylinePrimitive& other)
{
    if (&other == this)
        return *this;
    wxZO3DPrimitive::Assign(other);
    m_width = other.m_width;
    m_stippleFactor = other.m_stippleFactor;
    m_stipplePattern = other.m_stipplePattern;
    return *this;
}

// ---------------------------------------------------------------- kinds

wxZO3DStripPrimitive* wxZO3DStripPrimitive::Clone() const
{
    return new wxZO3DStripPrimitive(*this);
}

wxZO3DStripPrimitive& wxZO3DStripPrimitive::Assign(const wxZO3DStripPrimitive& other)
{
    // The self-assignment check is made by the base.
    wxZO3DPrimitive::Assign(other);
    return *this;
}

wxZO3DTriangleStripPrimitive* wxZO3DTriangleStripPrimitive::Clone() const
{
    return new wxZO3DTriangleStripPrimitive(*this);
}

void wxZO3DTriangleStripPrimitive::BeginPrimitive()
{
    // Only opens the primitive; whoever calls this must send the vertices and then call glEnd.
    glBegin(GL_TRIANGLE_STRIP);
}

wxZO3DTriangleStripPrimitive& wxZO3DTriangleStripPrimitive::Assign(const wxZO3DTriangleStripPrimitive& other)
{
    wxZO3DPrimitive::Assign(other);
    return *this;
}

wxZO3DQuadStripPrimitive* wxZO3DQuadStripPrimitive::Clone() const
{
    return new wxZO3DQuadStripPrimitive(*this);
}

void wxZO3DQuadStripPrimitive::BeginPrimitive()
{
    glBegin(GL_QUAD_STRIP);
}

unsigned wxZO3DQuadStripPrimitive::GetBatchMode() const
{
    // Must stay the mode that BeginPrimitive opens, or batched and single drawing would differ.
    return GL_QUAD_STRIP;
}

wxZO3DQuadStripPrimitive& wxZO3DQuadStripPrimitive::Assign(const wxZO3DQuadStripPrimitive& other)
{
    wxZO3DPrimitive::Assign(other);
    return *this;
}

wxZO3DLineStripPrimitive* wxZO3DLineStripPrimitive::Clone() const
{
    return new wxZO3DLineStripPrimitive(*this);
}

void wxZO3DLineStripPrimitive::BeginPrimitive()
{
    // OpenGL does not accept a line width between glBegin and glEnd, so it is set first.
    glLineWidth(m_width);
    glBegin(GL_LINE_STRIP);
}

namespace {

// Triangles in the colour, each vertex's alpha lowered to its coverage,
// blending with what lies below. Both winding orders occur. Triangles at one
// depth that overlap draw once: the first wins the depth test, which keeps
// the outer bands from darkening the core; where a band covers nothing it
// must not take the depth from a part that does.
void DrawCoverageTriangles(const std::vector<NZoStroke::SVertex>& triangles, const wxZO3DVector& colour, float z)
{
    // Saves the enable switches and the shade model changed below. The current colour is not in
    // these groups, hence the glColor4fv after the pop.
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT);
    // Smooth shading spreads the coverage across each triangle, which makes the soft edge.
    glShadeModel(GL_SMOOTH);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glBegin(GL_TRIANGLES);
    for (const NZoStroke::SVertex& v : triangles) {
        // A colour with alpha 0.8 at coverage 0.5 is drawn with alpha 0.4.
        glColor4f(colour.GetX(), colour.GetY(), colour.GetZ(), colour.GetW() * v.coverage);
        glVertex3f(v.x, v.y, z);
    }
    glEnd();
    glPopAttrib();
    // What the line left behind: its colour.
    glColor4fv(colour.GetData());
}

} // namespace

void wxZO3DLineStripPrimitive::Draw(const wxZO3DMatrix& colourMatrix)
{
    const VertexList& vertices = Vertices();
    // Without the flag, a shape, zoom-following width or any vertices, this is drawn as an
    // ordinary line strip.
    if (!(GetFlags() & kFilledOutline) || !GetShape() || !FollowsZoom() || vertices.empty()) {
        wxZO3DStripPrimitive::Draw(colourMatrix);
        return;
    }
    const wxZO3DModel* model = GetModel();
    // A zoom of zero or less counts as 1, which also keeps 1 / zoom finite.
    const float zoom = model->m_zoomFactor > 0.0f ? model->m_zoomFactor : 1.0f;
    const float width = model->GetUserFloat();
    std::vector<NZoStroke::SPoint> path;
    path.reserve(vertices.size());
    for (const wxZO3DVertex& v : vertices)
        path.push_back({v.GetPosition().GetX(), v.GetPosition().GetY()});
    // The stroke's width is in document units, which the zoom makes pixels.
    const std::vector<NZoStroke::SVertex> triangles = NZoStroke::BuildSmoothedStroke(path, width, 1.0f / zoom);
    // A path that yields no triangles still gets the ordinary line.
    if (triangles.empty()) {
        wxZO3DStripPrimitive::Draw(colourMatrix);
        return;
    }
    // Keeps the width in pixels, 6 for a width of 2 at zoom 3, in the member that BeginPrimitive
    // passes to glLineWidth.
    m_width = zoom * width;
    DrawCoverageTriangles(triangles, colourMatrix.Transform(vertices[0].GetColour()), vertices[0].GetPosition().GetZ());
}

wxZO3DLineStripPrimitive& wxZO3DLineStripPrimitive::Assign(const wxZO3DLineStripPrimitive& other)
{
    wxZO3DPrimitive::Assign(other);
    return *this;
}

wxZO3DTriangleFanPrimitive* wxZO3DTriangleFanPrimitive::Clone() const
{
    return new wxZO3DTriangleFanPrimitive(*this);
}

void wxZO3DTriangleFanPrimitive::BeginPrimitive()
{
    glBegin(GL_TRIANGLE_FAN);
}

unsigned wxZO3DTriangleFanPrimitive::GetBatchMode() const
{
    // Has to match the mode in BeginPrimitive, as for the quad strip.
    return GL_TRIANGLE_FAN;
}

wxZO3DLineListPrimitive* wxZO3DLineListPrimitive::Clone() const
{
    return new wxZO3DLineListPrimitive(*this);
}

void wxZO3DLineListPrimitive::BeginPrimitive()
{
    // Each group of four vertices becomes one filled quad, not a line, and OpenGL ignores an
    // incomplete last group: nine vertices give two quads.
    glBegin(GL_QUADS);
}
