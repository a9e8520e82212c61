#include "scene3d/Shape.h"

#include "platform/gl/GLContext.h"
#include "scene3d/Model.h"
#include "scene3d/Picking.h"
#include "scene3d/PolygonShape.h"
#include "scene3d/Primitive.h"
#include "scene3d/Texture.h"
#include "scene3d/Vertex.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>
#include <utility>

wxZO3DShape::wxZO3DShape(wxZO3DModel* model)
    : m_model(model)
{
    AddFlags(kCulling);
}

wxZO3DShape::wxZO3DShape(const wxZO3DShape& other)
    : wxZO3DObject(other)
    , m_model(other.m_model)
    , m_primitives(other.m_primitives)
    , m_colourMode(other.m_colourMode)
    , m_depthOffset(other.m_depthOffset)
    , m_maskState(other.m_maskState)
    , m_inside(other.m_inside)
    , m_outside(other.m_outside)
{
}

wxZO3DShape::~wxZO3DShape()
{
    DeleteDisplayLists();
}

wxZO3DShape* wxZO3DShape::Clone() const
{
    return new wxZO3DShape(*this);
}

void wxZO3DShape::SetCulling(bool on)
{
    if (on)
        AddFlags(kCulling);
    else
        RemoveFlags(kCulling);
}

std::shared_ptr<wxZO3DShape> wxZO3DShape::CloneWith(wxZO3DModel* model, bool deep) const
{
    std::shared_ptr<wxZO3DShape> clone(Clone());
    clone->SetModel(model);
    clone->m_primitives.clear();
    for (const auto& primitive : m_primitives)
        clone->m_primitives.push_back(deep ? primitive->CloneDeepFor(clone.get())
                                           : primitive->CloneFor(clone.get()));
    return clone;
}

std::shared_ptr<wxZO3DShape> wxZO3DShape::CloneFor(wxZO3DModel* model) const
{
    return CloneWith(model, true);
}

std::shared_ptr<wxZO3DShape> wxZO3DShape::CloneForModel(wxZO3DModel* model) const
{
    return CloneWith(model, false);
}

void wxZO3DShape::UploadTextures()
{
    for (const auto& primitive : m_primitives)
        primitive->UploadTextures();
}

bool wxZO3DShape::HitTest(const wxZO3DVector& origin, const wxZO3DVector& direction, wxZO3DVector& point,
                          wxZO3DPrimitive*& primitive)
{
    wxZO3DPrimitive* best = nullptr;
    wxZO3DVector bestPoint;
    float bestDistance = 0.0f;
    for (const auto& candidate : m_primitives) {
        wxZO3DVector hit;
        if (!candidate->IntersectRay(origin, direction, hit))
            continue;
        const float distance = origin.Distance(hit);
        if (!best || distance < bestDistance) {
            best = candidate.get();
            bestPoint.Assign(hit);
            bestDistance = distance;
        }
    }
    if (!best)
        return false;
    point.Assign(bestPoint);
    primitive = best;
    return true;
}

wxZO3DVector wxZO3DShape::GetCenter(bool firstOnly)
{
    if (m_maskState == kMaskCloseLayer || m_maskState == kMaskCloseUnited) {
        // A closing copy sorts with its model's origin, whatever it covers.
        if (!m_model || m_model->GetWorldMatrix().IsIdentity())
            return wxZO3DVector();
        return m_model->GetWorldMatrix().Transform(wxZO3DVector());
    }
    if (m_primitives.empty())
        return wxZO3DVector();
    if (firstOnly)
        return m_primitives.front()->GetCenter(true);
    wxZO3DVector sum;
    for (const auto& primitive : m_primitives)
        sum.AddAssign(primitive->GetCenter(false));
    return sum.Divide(float(m_primitives.size()));
}

void wxZO3DShape::SetColour(const wxZO3DColor& colour)
{
    m_colourMode = 0;
    m_maskState = kContent;
    for (const auto& primitive : m_primitives)
        primitive->SetColour(colour);
}

wxZO3DColor* wxZO3DShape::GetColour()
{
    for (const auto& primitive : m_primitives)
        if (wxZO3DColor* colour = primitive->GetColour())
            return colour;
    return nullptr;
}

bool wxZO3DShape::Test(const wxZO3DVector& planePoint, const wxZO3DVector& planeNormal, bool all)
{
    return PassesPlaneTest(m_primitives, all, [&](const std::shared_ptr<wxZO3DPrimitive>& p) {
        return p->HitTest(planePoint, planeNormal, all);
    });
}

bool wxZO3DShape::Intersects(const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                             const wxZO3DVector& q3)
{
    for (const auto& primitive : m_primitives)
        if (primitive->IntersectsQuad(q0, q1, q2, q3))
            return true;
    return false;
}

wxZO3DRect wxZO3DShape::GetBoundingRect()
{
    wxZO3DRect box;
    for (const auto& primitive : m_primitives)
        box.Union(primitive->GetBoundingRect());
    return box;
}

void wxZO3DShape::SetMaskMode(bool united, const wxZO3DMatrix& inside, const wxZO3DMatrix& outside)
{
    m_maskState = united ? kMaskUnited : kMaskNewLayer;
    m_inside.Assign(inside);
    m_outside.Assign(outside);
}

int wxZO3DShape::GetTextureMemory()
{
    int total = 0;
    for (const auto& primitive : m_primitives)
        total += primitive->GetTextureMemory();
    return total;
}

wxZO3DShape& wxZO3DShape::Assign(const wxZO3DShape& other)
{
    if (&other == this)
        return *this;
    // The old lists hold the old content: drawing must not call them again.
    DeleteDisplayLists();
    wxZO3DObject::Assign(other);
    m_model = other.m_model;
    m_primitives = other.m_primitives;
    m_colourMode = other.m_colourMode;
    m_depthOffset = other.m_depthOffset;
    m_maskState = other.m_maskState;
    m_inside.Assign(other.m_inside);
    m_outside.Assign(other.m_outside);
    return *this;
}

// ---------------------------------------------------------------- display lists

void wxZO3DShape::DeleteList(SDisplayList& list)
{
    if (!list.name)
        return;
    if (list.hasContext) {
        // A list made in a context that is gone went with it.
        if (auto context = list.context.lock()) {
            NZoGL::CCurrentScope scope(context);
            if (scope.IsOk())
                glDeleteLists(list.name, 1);
        }
    } else {
        glDeleteLists(list.name, 1);
    }
    list = SDisplayList();
}

void wxZO3DShape::DeleteDisplayLists()
{
    DeleteList(m_list1);
    DeleteList(m_list2);
}

template <typename Record>
bool wxZO3DShape::RecordList(SDisplayList& list, Record draw)
{
    DeleteList(list);
    list.name = glGenLists(1);
    if (!list.name)
        return false;
    auto context = NZoGL::CContext::GetCurrent();
    list.hasContext = bool(context);
    list.context = context;
    glNewList(list.name, GL_COMPILE);
    draw();
    glEndList();
    return true;
}

void wxZO3DShape::Compile()
{
    const wxZO3DMatrix identity;
    if (!RecordList(m_list1, [&] { DrawImmediate(identity); }))
        return;
    if (m_maskState == kGradientFill)
        RecordList(m_list2, [&] { DrawGradient(identity); });
}

void wxZO3DShape::DrawCompiled(int pass, const wxZO3DMatrix& colourMatrix)
{
    if ((pass & 0xFF) != 0 && m_list1.name && colourMatrix.IsIdentity())
        glCallList(m_list1.name);
    else
        DrawImmediate(colourMatrix);
}

void wxZO3DShape::DrawCompiledGradient(int pass, const wxZO3DMatrix& colourMatrix)
{
    if ((pass & 0xFF) != 0 && m_list2.name && colourMatrix.IsIdentity())
        glCallList(m_list2.name);
    else
        DrawGradient(colourMatrix);
}

// ---------------------------------------------------------------- groups

void wxZO3DShape::DrawImmediate(const wxZO3DMatrix& colourMatrix)
{
    // Lit opaque groups write the lit alpha without blending.
    if (!(GetFlags() & kLightingOff))
        NoteUncoveredAlpha();
    glShadeModel(m_colourMode == 1 || m_colourMode == 2 ? GL_SMOOTH : GL_FLAT);
    std::vector<wxZO3DPrimitive*> lists[8];
    SplitPrimitives(colourMatrix, lists);
    static const int kCorners[4] = {3, 4, 0, 0};
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    for (int g = 0; g < 4; ++g)
        DrawGroup(lists[2 * g], colourMatrix, kCorners[g]);
    glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    for (int g = 0; g < 4; ++g)
        DrawGroup(lists[2 * g + 1], colourMatrix, kCorners[g]);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
}

void wxZO3DShape::SplitPrimitives(const wxZO3DMatrix& colourMatrix, std::vector<wxZO3DPrimitive*> lists[8])
{
    const bool lightingOff = (GetFlags() & kLightingOff) != 0;
    // The alpha row of the colour matrix, summed in Transform's order.
    const float* m = colourMatrix.GetData();
    auto alpha = [m](const wxZO3DColor& c) {
        const float* v = c.GetData();
        return m[3] * v[0] + m[7] * v[1] + m[11] * v[2] + m[15] * v[3];
    };
    for (const auto& primitive : m_primitives) {
        bool translucent = false;
        if (lightingOff) {
            for (const auto& vertex : std::as_const(*primitive).GetVertices()) {
                if (alpha(vertex.GetColour()) < 1.0f) {
                    translucent = true;
                    break;
                }
            }
        } else if (auto material = primitive->GetMaterial()) {
            translucent = material->IsTranslucent(colourMatrix);
        }
        for (const auto& texture : primitive->GetTextures())
            translucent = translucent || texture->HasTransparency();

        int group = 3; // others
        if (auto* polygon = dynamic_cast<wxZO3DPolygonPrimitive*>(primitive.get())) {
            const size_t n = std::as_const(*polygon).GetVertices().size();
            group = n == 3 ? 0 : n == 4 ? 1 : 2;
        }
        lists[2 * group + (translucent ? 1 : 0)].push_back(primitive.get());
    }
}

namespace {

// Draws a primitive in one array call where it can, else vertex by vertex.
void DrawContinuous(wxZO3DPrimitive& primitive, const wxZO3DMatrix& colourMatrix)
{
    auto* continuous = dynamic_cast<wxZO3DContinuousPrimitive*>(&primitive);
    if (!continuous || !continuous->DrawBatched(colourMatrix))
        primitive.Draw(colourMatrix);
}

} // namespace

void wxZO3DShape::DrawGroup(const std::vector<wxZO3DPrimitive*>& list, const wxZO3DMatrix& colourMatrix, int)
{
    const std::uint32_t flags = GetFlags();
    static const GLenum kModes[] = {GL_POLYGON, GL_TRIANGLES, GL_QUADS};
    for (wxZO3DPrimitive* primitive : list) {
        if (!(flags & kLightingOff)) {
            if (auto material = primitive->GetMaterial()) {
                material->Apply(colourMatrix);
            } else {
                const wxZO3DVector a = colourMatrix.Transform(wxZO3DVector(1, 1, 1, 1));
                const wxZO3DVector z = colourMatrix.Transform(wxZO3DVector(0, 0, 0, 1));
                glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, a.GetData());
                glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, a.GetData());
                glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, z.GetData());
                glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, z.GetData());
                glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, z.GetData());
            }
        }
        auto& textures = primitive->GetTextures();
        if (textures.empty())
            glDisable(GL_TEXTURE_2D);
        else
            glEnable(GL_TEXTURE_2D);
        for (const auto& texture : textures)
            texture->Bind();

        if (auto* polygon = dynamic_cast<wxZO3DPolygonPrimitive*>(primitive)) {
            // In line-loop mode the polygon's corners are joined by lines
            // instead of being filled.
            const int mode = polygon->GetMode();
            const GLenum glMode = (flags & kLineLoopGroups) ? GL_LINE_LOOP : kModes[mode >= 0 && mode <= 2 ? mode : 0];
            if (!polygon->DrawBatched(glMode, colourMatrix)) {
                glBegin(glMode);
                polygon->Draw(colourMatrix);
                glEnd();
            }
        } else {
            // The other kinds open their own bracket, which cannot nest.
            DrawContinuous(*primitive, colourMatrix);
        }
    }
}

// ---------------------------------------------------------------- window

namespace {

// Column-major product of a GL matrix and the point (x, y, z, 1).
void TransformPoint(const GLfloat m[16], const float p[3], float out[4])
{
    for (int r = 0; r < 4; ++r)
        out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
}

// Points closer to the eye plane than this are not bounded.
constexpr float kMinimumW = 1e-6f;

// Model positions to window coordinates under the current matrices and
// viewport.
class CWindowProjection
{
public:
    CWindowProjection()
    {
        GLfloat modelView[16], projection[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, m_viewport);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k)
                    sum += projection[k * 4 + r] * modelView[c * 4 + k];
                m_combined[c * 4 + r] = sum;
            }
    }

    const GLint* GetViewport() const { return m_viewport; }

    // False for a point at or behind the eye, or out of float range.
    bool Project(const float p[3], float& x, float& y) const
    {
        float clip[4];
        TransformPoint(m_combined, p, clip);
        if (!(clip[3] > kMinimumW))
            return false;
        x = float(m_viewport[0]) + (clip[0] / clip[3] + 1.0f) * 0.5f * float(m_viewport[2]);
        y = float(m_viewport[1]) + (clip[1] / clip[3] + 1.0f) * 0.5f * float(m_viewport[3]);
        return std::isfinite(x) && std::isfinite(y);
    }

private:
    GLfloat m_combined[16];
    GLint m_viewport[4];
};

// How far, in pixels, a cell's window rectangle is widened against
// rounding: a triangle only writes pixels whose centres it covers.
constexpr float kCellSlack = 1.0f;

// Turns down the cells whose window rectangles, under the current matrices,
// lie wholly outside the scissor box.
class CScissorCells : public wxZO3DContinuousPrimitive::CCellFilter
{
public:
    bool Misses(const wxZO3DVector* const corners[], size_t count) const override
    {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (size_t i = 0; i < count; ++i) {
            float x, y;
            if (!m_projection.Project(corners[i]->GetData(), x, y))
                return false;
            minX = i ? std::min(minX, x) : x;
            maxX = i ? std::max(maxX, x) : x;
            minY = i ? std::min(minY, y) : y;
            maxY = i ? std::max(maxY, y) : y;
        }
        return maxX + kCellSlack < float(m_box[0]) || minX - kCellSlack > float(m_box[0] + m_box[2]) ||
               maxY + kCellSlack < float(m_box[1]) || minY - kCellSlack > float(m_box[1] + m_box[3]);
    }

    // Only a scissor box bounds what may be drawn for certain.
    static bool Applies()
    {
        GLint list = 0;
        glGetIntegerv(GL_LIST_INDEX, &list);
        return list == 0 && glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    }

    CScissorCells() { glGetIntegerv(GL_SCISSOR_BOX, m_box); }

private:
    CWindowProjection m_projection;
    GLint m_box[4] = {0, 0, 0, 0};
};

} // namespace

// ---------------------------------------------------------------- gradients

void wxZO3DShape::DrawGradient(const wxZO3DMatrix& colourMatrix)
{
    glShadeModel(GL_SMOOTH);
    glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    // The geometry reaches far beyond the shape, whose window rectangle the
    // scissor box usually holds: the triangles outside it need not be sent.
    std::unique_ptr<CScissorCells> cells;
    if (CScissorCells::Applies())
        cells = std::make_unique<CScissorCells>();
    for (const auto& primitive : m_gradient) {
        auto* continuous = dynamic_cast<wxZO3DContinuousPrimitive*>(primitive.get());
        if (!cells || !continuous || !continuous->DrawBatchedCells(colourMatrix, *cells))
            DrawContinuous(*primitive, colourMatrix);
    }
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
}

namespace {

// The matrix that turns the band laid out along -y from p1 onto the line
// from p1 to p2, and the line's length.
wxZO3DMatrix GradientTurn(const wxZO3DVector& p1, const wxZO3DVector& p2, float& length)
{
    const wxZO3DVector d = p2.Subtract(p1);
    length = d.Length();
    const wxZO3DVector A(p1.GetX(), p1.GetY() - length, p1.GetZ(), 1.0f);
    const wxZO3DVector b = A.Subtract(p1);
    wxZO3DMatrix toP1, rotation, fromP1;
    toP1.SetTranslation(p1.ToPoint());
    rotation.SetRotation(AngleBetween(d, b), b.Cross(d));
    fromP1.SetTranslation(p1.Negate());
    return toP1.Multiply(rotation).Multiply(fromP1);
}

// How far the bands reach: across the shape's box and both ends of the line.
float GradientReach(wxZO3DRect box, const wxZO3DVector& p1, const wxZO3DVector& p2)
{
    box.Include(p1);
    box.Include(p2);
    return box.GetMin()->Distance(*box.GetMax());
}

wxZO3DVertex ColouredVertex(const wxZO3DVector& position, const wxZO3DColor& colour)
{
    wxZO3DVertex v(position);
    v.SetColour(colour);
    return v;
}

} // namespace

void wxZO3DShape::SetLinearGradient(const wxZO3DVector& p1, const wxZO3DVector& p2,
                                    const std::vector<wxZO3DGradientStop>& stops)
{
    if (stops.empty())
        return;
    m_colourMode = 1;
    m_maskState = kGradientFill;
    float l = 0.0f;
    const wxZO3DMatrix T = GradientTurn(p1, p2, l);
    const float D = GradientReach(GetBoundingRect(), p1, p2);

    // Rows across the band, from beyond the last stop to before the first.
    auto strip = std::make_shared<wxZO3DQuadStripPrimitive>(this);
    auto& vertices = strip->GetVertices();
    vertices.reserve(2 * (stops.size() + 2));
    const auto row = [&](float y, const wxZO3DColor& colour) {
        vertices.push_back(ColouredVertex(T.Transform(wxZO3DVector(p1.GetX() - D, y, p1.GetZ())), colour));
        vertices.push_back(ColouredVertex(T.Transform(wxZO3DVector(p1.GetX() + D, y, p1.GetZ())), colour));
    };
    row(p1.GetY() - l - D, stops.back().colour);
    for (auto stop = stops.rbegin(); stop != stops.rend(); ++stop)
        row(p1.GetY() - stop->position * l, stop->colour);
    row(p1.GetY() + D, stops.front().colour);
    m_gradient.push_back(strip);
}

void wxZO3DShape::SetGradient(bool circular, const wxZO3DVector& p1, const wxZO3DColor& c1, const wxZO3DVector& p2,
                              const wxZO3DColor& c2)
{
    if (!circular) {
        SetLinearGradient(p1, p2, {{0.0f, c1}, {1.0f, c2}});
        return;
    }
    m_colourMode = 1;
    m_maskState = kGradientFill;

    // Laid out along -y from p1, then turned about p1 so that A lands on p2.
    float l = 0.0f;
    const wxZO3DMatrix T = GradientTurn(p1, p2, l);

    const float D = GradientReach(GetBoundingRect(), p1, p2);

    auto vertex = [](const wxZO3DVector& position, const wxZO3DColor& colour) {
        return ColouredVertex(position, colour);
    };

    const float step = 0.19634954084936207f; // pi / 16
    wxZO3DMatrix place, scaleInner, scaleOuter;
    place.SetTranslation(wxZO3DVector(p1.GetX(), p1.GetY(), 0.0f));
    scaleInner.SetScaling(wxZO3DVector(l, l, 1.0f));
    scaleOuter.SetScaling(wxZO3DVector(D, D, 1.0f));
    const wxZO3DMatrix inner = T.Multiply(place).Multiply(scaleInner);
    const wxZO3DMatrix outer = T.Multiply(place).Multiply(scaleOuter);

    auto fan = std::make_shared<wxZO3DTriangleFanPrimitive>(this);
    auto& fanVertices = fan->GetVertices();
    fanVertices.reserve(34);
    fanVertices.push_back(vertex(T.Transform(p1.ToPoint()), c1));
    for (int k = 0; k < 32; ++k) {
        const wxZO3DVector unit(std::cos(k * step), std::sin(k * step), p1.GetZ(), 1.0f);
        fanVertices.push_back(vertex(inner.Transform(unit), c2));
    }
    fanVertices.push_back(fanVertices[1]);
    m_gradient.push_back(fan);

    auto ring = std::make_shared<wxZO3DQuadStripPrimitive>(this);
    auto& ringVertices = ring->GetVertices();
    ringVertices.reserve(66);
    for (int k = 0; k < 32; ++k) {
        const wxZO3DVector unit(std::cos(k * step), std::sin(k * step), p1.GetZ(), 1.0f);
        ringVertices.push_back(fanVertices[size_t(k) + 1]);
        ringVertices.push_back(vertex(outer.Transform(unit), c2));
    }
    ringVertices.push_back(fanVertices[1]);
    ringVertices.push_back(ringVertices[1]);
    m_gradient.push_back(ring);
}

// ---------------------------------------------------------------- stencil

int wxZO3DShape::GetStencilBits()
{
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    return bits;
}

namespace {

constexpr GLuint kAllBits = ~GLuint(0);

// The layer whose bit a shape writes: the current one, 1 when none is open.
int WritingLayer(const wxZO3DWorld& world)
{
    return std::max(1, world.GetMaskLayer());
}

} // namespace

namespace {

// A window rectangle (x, y, width, height) with no negative size.
std::array<int, 4> Clamped(const int box[4])
{
    return {box[0], box[1], std::max(0, box[2]), std::max(0, box[3])};
}

// The part of a window rectangle inside another.
std::array<int, 4> Intersection(const int box[4], const GLint other[4])
{
    const int x0 = std::max(box[0], int(other[0])), y0 = std::max(box[1], int(other[1]));
    const int x1 = std::min(box[0] + box[2], int(other[0] + other[2]));
    const int y1 = std::min(box[1] + box[3], int(other[1] + other[3]));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// While alive, limits drawing to a window rectangle (within any scissor box
// already set); restores the scissor state it found.
class CScissorScope
{
public:
    // Within any scissor box already set, unless told otherwise.
    explicit CScissorScope(const int box[4], bool within = true)
    {
        m_wasEnabled = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
        glGetIntegerv(GL_SCISSOR_BOX, m_saved);
        const std::array<int, 4> set = m_wasEnabled && within ? Intersection(box, m_saved) : Clamped(box);
        glEnable(GL_SCISSOR_TEST);
        glScissor(set[0], set[1], set[2], set[3]);
    }
    ~CScissorScope()
    {
        glScissor(m_saved[0], m_saved[1], m_saved[2], m_saved[3]);
        if (!m_wasEnabled)
            glDisable(GL_SCISSOR_TEST);
    }
    CScissorScope(const CScissorScope&) = delete;
    CScissorScope& operator=(const CScissorScope&) = delete;

private:
    bool m_wasEnabled = false;
    GLint m_saved[4] = {0, 0, 0, 0};
};

} // namespace

namespace
{

// The window bounds of the shape being drawn, found once per draw: the
// matrices and viewport do not change while one shape draws.
struct SBoundsOfDrawing
{
    const wxZO3DShape* shape = nullptr;
    bool known = false;
    bool ok = false;
    int box[4] = {0, 0, 0, 0};
};
SBoundsOfDrawing g_drawing;

// While alive, the shape's window bounds are found at most once.
class CDrawingScope
{
public:
    explicit CDrawingScope(const wxZO3DShape* shape) : m_saved(g_drawing)
    {
        g_drawing = SBoundsOfDrawing();
        g_drawing.shape = shape;
    }
    ~CDrawingScope() { g_drawing = m_saved; }
    CDrawingScope(const CDrawingScope&) = delete;
    CDrawingScope& operator=(const CDrawingScope&) = delete;

private:
    SBoundsOfDrawing m_saved;
};

}  // namespace

bool wxZO3DShape::GetWindowBounds(int box[4])
{
    if (g_drawing.shape != this)
        return FindWindowBounds(box);
    if (!g_drawing.known) {
        g_drawing.ok = FindWindowBounds(g_drawing.box);
        g_drawing.known = true;
    }
    if (g_drawing.ok)
        std::copy(g_drawing.box, g_drawing.box + 4, box);
    return g_drawing.ok;
}

bool wxZO3DShape::FindWindowBounds(int box[4])
{
    float low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    bool any = false;
    for (const auto& primitive : m_primitives) {
        if (!dynamic_cast<wxZO3DPolygonPrimitive*>(primitive.get()))
            return false;
        for (const auto& vertex : std::as_const(*primitive).GetVertices()) {
            const float* p = vertex.GetPosition().GetData();
            for (int i = 0; i < 3; ++i) {
                low[i] = any ? std::min(low[i], p[i]) : p[i];
                high[i] = any ? std::max(high[i], p[i]) : p[i];
            }
            any = true;
        }
    }
    if (!any)
        return false;
    const CWindowProjection projection;
    const GLint* viewport = projection.GetViewport();
    // The corners of the vertices' box bound them in any projection that
    // keeps every corner in front of the eye.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const float p[3] = {(corner & 1) ? high[0] : low[0], (corner & 2) ? high[1] : low[1],
                            (corner & 4) ? high[2] : low[2]};
        float x, y;
        if (!projection.Project(p, x, y))
            return false;
        minX = corner ? std::min(minX, x) : x;
        maxX = corner ? std::max(maxX, x) : x;
        minY = corner ? std::min(minY, y) : y;
        maxY = corner ? std::max(maxY, y) : y;
    }
    // A pixel of slack for rasterisation at the edges, plus any lines drawn around.
    const float margin = 2.0f + std::ceil(std::max(0.0f, GetSilhouetteMargin()));
    const float left = std::max(float(viewport[0]), std::floor(minX - margin));
    const float bottom = std::max(float(viewport[1]), std::floor(minY - margin));
    const float right = std::min(float(viewport[0] + viewport[2]), std::ceil(maxX + margin));
    const float top = std::min(float(viewport[1] + viewport[3]), std::ceil(maxY + margin));
    box[0] = int(left);
    box[1] = int(bottom);
    box[2] = std::max(0, int(right) - int(left));
    box[3] = std::max(0, int(top) - int(bottom));
    return true;
}

void wxZO3DShape::WriteStencil(int pass, unsigned bits, unsigned value)
{
    glStencilMask(bits);
    glStencilFunc(GL_ALWAYS, GLint(value), kAllBits);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    DrawCompiled(pass, wxZO3DMatrix());
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(kAllBits);
}

namespace
{

// Clears the stencil bits over the window rectangle, within the scissor box
// set or not.
void ClearStencilBox(const int box[4], unsigned bits, bool withinScissor)
{
    CScissorScope scissor(box, withinScissor);
    glStencilMask(bits);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilMask(kAllBits);
}

// The open batches of stencil clears, the window rectangles (already within
// the scissor box of their drawing) whose stencil they still have to clear,
// and the numbers the first layer's gradient fills have taken since the
// last clear, in the stencil bits written.
struct SPendingClears
{
    int depth = 0;
    std::vector<std::array<int, 4>> boxes;
    unsigned number = 0;
    unsigned bits = 0;
};
SPendingClears g_pending;

// The part of the rectangle inside the scissor box, if one is set.
std::array<int, 4> WithinScissor(const int box[4])
{
    if (glIsEnabled(GL_SCISSOR_TEST) != GL_TRUE)
        return Clamped(box);
    GLint scissor[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    return Intersection(box, scissor);
}

// A rectangle's pixels, and the rectangle holding two.
long long Area(const std::array<int, 4>& box)
{
    return (long long)box[2] * box[3];
}

std::array<int, 4> Union(const std::array<int, 4>& a, const std::array<int, 4>& b)
{
    const int x0 = std::min(a[0], b[0]), y0 = std::min(a[1], b[1]);
    const int x1 = std::max(a[0] + a[2], b[0] + b[2]), y1 = std::max(a[1] + a[3], b[1] + b[3]);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Clearing a rectangle costs about as much as rasterising this many more
// pixels of a larger one.
constexpr long long kClearPixels = 16384;

// Clears the gradients' stencil numbers over the pending rectangles, joined
// into larger ones where that costs fewer than a clear's worth of extra
// pixels: outside them no number is set, so clearing more changes nothing.
void ClearPending()
{
    std::vector<std::array<int, 4>> groups;
    for (const auto& box : g_pending.boxes) {
        auto joined = groups.end();
        for (auto group = groups.begin(); group != groups.end(); ++group)
            if (Area(Union(*group, box)) - Area(*group) - Area(box) < kClearPixels) {
                joined = group;
                break;
            }
        if (joined == groups.end())
            groups.push_back(box);
        else
            *joined = Union(*joined, box);
    }
    g_pending.boxes.clear();
    for (const auto& group : groups)
        ClearStencilBox(group.data(), g_pending.bits, false);
    g_pending.number = 0;
}

// Whether the shape, drawn at the layer, is a gradient fill of the first
// layer inside a batch: it writes a number of its own into every stencil bit.
bool IsNumbered(int maskState, int layer)
{
    return maskState == wxZO3DShape::kGradientFill && layer == 1 && g_pending.depth > 0;
}

// A number no silhouette still in the stencil holds, in stencilBits bits:
// the next, or 1 once all have been taken and the pending rectangles cleared.
unsigned NextNumber(int stencilBits)
{
    const unsigned bits = stencilBits >= 32 ? kAllBits : (1u << stencilBits) - 1;
    if (g_pending.number >= bits || bits != g_pending.bits)
        ClearPending();
    g_pending.bits = bits;
    return ++g_pending.number;
}

} // namespace

wxZO3DShape::CStencilClearBatch::CStencilClearBatch(bool clearsAtEnd)
    : m_clearsAtEnd(clearsAtEnd)
{
    ++g_pending.depth;
}

wxZO3DShape::CStencilClearBatch::~CStencilClearBatch()
{
    if (--g_pending.depth != 0)
        return;
    if (m_clearsAtEnd) {
        ClearPending();
        return;
    }
    // Left to the next clear of the whole stencil.
    g_pending.boxes.clear();
    g_pending.number = 0;
}

namespace {

// The pacing of the world being drawn, if any.
wxZO3DShape::CFlushPacing* g_pacing = nullptr;

} // namespace

wxZO3DShape::CFlushPacing::CFlushPacing(int shapesPerFlush)
    : m_outer(g_pacing)
    , m_shapesPerFlush(shapesPerFlush)
{
    g_pacing = this;
}

wxZO3DShape::CFlushPacing::~CFlushPacing()
{
    g_pacing = m_outer;
}

void wxZO3DShape::CFlushPacing::ShapeDrawn()
{
    if (m_shapesPerFlush <= 0 || ++m_drawn < m_shapesPerFlush)
        return;
    m_drawn = 0;
    glFlush();
}

bool wxZO3DShape::ClearStencilBounded(unsigned bits, bool deferred)
{
    int box[4];
    if (!GetWindowBounds(box))
        return false;
    if (!deferred) {
        ClearStencilBox(box, bits, true);
        return true;
    }
    const std::array<int, 4> inside = WithinScissor(box);
    if (inside[2] > 0 && inside[3] > 0)
        g_pending.boxes.push_back(inside);
    return true;
}

// ---------------------------------------------------------------- notes

namespace {

// The notes shapes take or follow while they draw, if any.
wxZO3DShapeNotes* g_notes = nullptr;

void NoteLeftState(std::vector<wxZO3DShapeNotes::SLeftState>& left, bool opaque)
{
    wxZO3DShapeNotes::SLeftState state;
    glGetFloatv(GL_CURRENT_COLOR, state.colour);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, state.texCoord);
    glGetFloatv(GL_LINE_WIDTH, &state.lineWidth);
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    state.texture = int(texture);
    state.opaque = opaque;
    left.push_back(state);
}

// Whether every vertex of the primitives has an opaque colour and none is
// textured or other than a polygon (when polygonsOnly).
bool HasOpaqueVertices(const wxZO3DShape::PrimitiveList& primitives, bool polygonsOnly)
{
    for (const auto& primitive : primitives) {
        if (polygonsOnly && !dynamic_cast<const wxZO3DPolygonPrimitive*>(primitive.get()))
            return false;
        if (!primitive->GetTextures().empty())
            return false;
        for (const auto& vertex : std::as_const(*primitive).GetVertices())
            if (!(vertex.GetColour().GetAlpha() >= 1.0f))
                return false;
    }
    return true;
}

void RestoreLeftState(const wxZO3DShapeNotes::SLeftState& state)
{
    glColor4fv(state.colour);
    glTexCoord4fv(state.texCoord);
    glLineWidth(state.lineWidth);
    glBindTexture(GL_TEXTURE_2D, GLuint(state.texture));
}

} // namespace

wxZO3DShapeNotes::~wxZO3DShapeNotes()
{
    Stop();
}

void wxZO3DShapeNotes::Record(bool leftStates)
{
    Stop();
    m_left.clear();
    m_uncoveredAlpha = false;
    m_recording = true;
    m_keepsLeftStates = leftStates;
    g_notes = this;
}

void wxZO3DShapeNotes::Replay(const wxZO3DDrawRegion& region, bool opaqueWritesMiss)
{
    Stop();
    m_region = &region;
    m_opaqueWritesMiss = opaqueWritesMiss;
    m_next = 0;
    m_skipped = 0;
    g_notes = this;
}

void wxZO3DShapeNotes::Stop()
{
    m_recording = false;
    m_region = nullptr;
    if (g_notes == this)
        g_notes = nullptr;
}

void wxZO3DShape::NoteUncoveredAlpha()
{
    if (g_notes && g_notes->m_recording)
        g_notes->m_uncoveredAlpha = true;
}

bool wxZO3DShape::MissesRegion(const wxZO3DDrawRegion& region)
{
    // A mask's stencil decides what later shapes show; lines drawn at the
    // width left by others have no known extent.
    if ((m_maskState >= kMaskNewLayer && m_maskState <= kMaskCloseUnited) || (GetFlags() & kLineLoopGroups))
        return false;
    int box[4];
    return GetWindowBounds(box) && !region.Touches(box);
}

bool wxZO3DShape::WritesOnlyOpaque(const wxZO3DMatrix& colourMatrix) const
{
    // Only the shapes whose drawing is this file's and the polygon shape's:
    // another kind may write what its primitives do not tell.
    const std::type_info& kind = typeid(*this);
    if (kind != typeid(wxZO3DShape) && kind != typeid(wxZO3DPolygonShape) && kind != typeid(wxZO3DMultiPolygonShape))
        return false;
    if (!(GetFlags() & kLightingOff) || (GetFlags() & kLineLoopGroups) || !colourMatrix.IsIdentity())
        return false;
    if (m_maskState != kContent && m_maskState != kGradientFill)
        return false;
    // Inside a mask the content is drawn through the mask's colour matrices.
    const wxZO3DWorld* world = m_model ? m_model->GetWorld() : nullptr;
    if (!world || world->GetMaskLayer() != 0)
        return false;
    if (auto* polygon = dynamic_cast<const wxZO3DPolygonShape*>(this))
        if ((GetFlags() & kOutline) && !(polygon->GetOutlineColour().GetAlpha() >= 1.0f))
            return false;
    return HasOpaqueVertices(m_primitives, true) &&
           (m_maskState != kGradientFill || HasOpaqueVertices(m_gradient, false));
}

void wxZO3DShape::Draw(int pass, const wxZO3DMatrix& colourMatrix)
{
    if (!m_model || !m_model->GetWorld())
        return;
    const CDrawingScope drawing(this);
    wxZO3DShapeNotes* notes = g_notes;
    if (notes && notes->m_region) {
        // Replaying: the shapes come in the noted order; past the notes
        // (another scene) everything draws.
        const size_t index = notes->m_next++;
        if (index < notes->m_left.size() &&
            ((notes->m_opaqueWritesMiss && notes->m_left[index].opaque) || MissesRegion(*notes->m_region))) {
            RestoreLeftState(notes->m_left[index]);
            ++notes->m_skipped;
            return;
        }
    }
    const bool keepsLeft = notes && notes->m_recording && notes->m_keepsLeftStates;
    const bool opaque = keepsLeft && WritesOnlyOpaque(colourMatrix);
    DrawWithState(pass, colourMatrix);
    if (g_pacing)
        g_pacing->ShapeDrawn();
    if (keepsLeft)
        NoteLeftState(notes->m_left, opaque);
}

void wxZO3DShape::DrawWithState(int pass, const wxZO3DMatrix& colourMatrix)
{
    if (IsCullingOn())
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    if (GetFlags() & kLightingOff)
        glDisable(GL_LIGHTING);
    else
        glEnable(GL_LIGHTING);
    BeginMask(pass);
    DrawMasked(pass, colourMatrix);
    WriteMask(pass);
}

void wxZO3DShape::BeginMask(int pass)
{
    if (m_maskState != kMaskNewLayer && m_maskState != kMaskUnited && m_maskState != kGradientFill)
        return;
    wxZO3DWorld* world = m_model ? m_model->GetWorld() : nullptr;
    if (!world)
        return;
    // The first layer's gradients each test a number of their own, so one
    // may draw over another's still set; masks (and what they clip) test
    // the bits of their layers, which must hold no number.
    const bool numbered = IsNumbered(m_maskState, world->GetMaskLayer() + 1);
    if (!numbered && !g_pending.boxes.empty())
        ClearPending();
    glEnable(GL_STENCIL_TEST);
    if (m_maskState != kMaskUnited)
        world->PushMaskLayer();
    const int layer = WritingLayer(*world);
    const int stencilBits = GetStencilBits();
    if (layer <= stencilBits) {
        if (numbered) {
            const unsigned number = NextNumber(stencilBits);
            WriteStencil(pass, g_pending.bits, number);
        } else {
            const unsigned bit = 1u << (layer - 1);
            WriteStencil(pass, bit, bit);
        }
    }
    glDisable(GL_STENCIL_TEST);
    if (m_maskState != kGradientFill) {
        world->PushMask(std::make_shared<wxZO3DMatrix>(m_inside));
        world->PushMask2(std::make_shared<wxZO3DMatrix>(m_outside));
    }
}

void wxZO3DShape::DrawMasked(int pass, const wxZO3DMatrix& colourMatrix)
{
    if (m_maskState >= kMaskNewLayer && m_maskState <= kMaskCloseUnited)
        return;
    wxZO3DWorld* world = m_model ? m_model->GetWorld() : nullptr;
    if (!world)
        return;
    const int layer = world->GetMaskLayer();
    if (layer <= 0) {
        DrawCompiled(pass, colourMatrix);
        return;
    }
    // Too deep for the stencil: whatever would be drawn could not be clipped.
    if (layer > GetStencilBits())
        return;
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    const GLuint all = (layer >= 32) ? kAllBits : (GLuint(1) << layer) - 1;
    if (m_maskState == kGradientFill) {
        // The gradient geometry reaches far beyond the shape, but only the
        // shape's own pixels pass the stencil: the rest need not be rasterised.
        int box[4];
        std::unique_ptr<CScissorScope> scissor;
        if (GetWindowBounds(box))
            scissor = std::make_unique<CScissorScope>(box);
        if (IsNumbered(m_maskState, layer))
            glStencilFunc(GL_EQUAL, GLint(g_pending.number), g_pending.bits);
        else
            glStencilFunc(GL_EQUAL, GLint(all), all);
        DrawCompiledGradient(pass, colourMatrix);
        auto outside = world->TopMask2();
        if (layer > 1 && outside) {
            const GLuint own = GLuint(1) << (layer - 1);
            glStencilFunc(GL_EQUAL, GLint(own), own);
            DrawCompiledGradient(pass, *outside);
        }
    } else {
        glStencilFunc(GL_EQUAL, GLint(all), all);
        if (auto inside = world->TopMask())
            DrawCompiled(pass, *inside);
        glStencilFunc(GL_NOTEQUAL, GLint(all), all);
        if (auto outside = world->TopMask2())
            DrawCompiled(pass, *outside);
    }
    glDisable(GL_STENCIL_TEST);
}

void wxZO3DShape::WriteMask(int pass)
{
    if (m_maskState != kMaskCloseLayer && m_maskState != kMaskCloseUnited && m_maskState != kGradientFill)
        return;
    wxZO3DWorld* world = m_model ? m_model->GetWorld() : nullptr;
    if (!world)
        return;
    glEnable(GL_STENCIL_TEST);
    const int layer = WritingLayer(*world);
    if (layer <= GetStencilBits()) {
        const bool numbered = IsNumbered(m_maskState, layer);
        const unsigned bits = numbered ? g_pending.bits : 1u << (layer - 1);
        // A gradient fill's bits are set nowhere but in its own silhouette
        // (any mask of that layer has closed and cleared its own) and in
        // other numbered silhouettes, which are cleared together with it; so
        // clearing them over the silhouette's window rectangle leaves the
        // stencil as drawing the silhouette again would, at the cost of a
        // rectangle.
        if (m_maskState != kGradientFill || !ClearStencilBounded(bits, numbered))
            WriteStencil(pass, bits, 0);
    }
    if (m_maskState != kMaskCloseUnited)
        world->PopMaskLayer();
    glDisable(GL_STENCIL_TEST);
    if (m_maskState != kGradientFill) {
        world->PopMask();
        world->PopMask2();
    }
}
