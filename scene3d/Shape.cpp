/*
 * Draws a model's set of primitives with OpenGL and answers geometric questions about them: ray
 * hits, plane tests, centre, bounds. Draw is the way in: it asks the active notes whether the
 * shape can be skipped, then DrawWithState sets culling and lighting and draws between BeginMask
 * and WriteMask. DrawImmediate sorts the primitives into opaque and translucent lists and sends
 * the opaque ones first; Compile records the same calls into display lists, which are used only
 * while the colour matrix is the identity. The bounds of the shape being drawn, the flush pacing
 * and the notes are reached through plain globals, so two threads must not draw at the same time.
 * Scope objects put the first two back when they end.
 */
#include "scene3d/Shape.h"

#include "platform/gl/GLContext.h"
#include "scene3d/Model.h"
#include "scene3d/Picking.h"
#include "scene3d/Primitive.h"
#include "scene3d/Texture.h"
#include "scene3d/Vertex.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

wxZO3DShape::wxZO3DShape(wxZO3DModel* model)
    : m_model(model)
{
    AddFlags(kCulling);
}

// The display lists are left out on purpose: a list name has one owner, and two shapes holding the
// same name would both delete it. The copy draws directly until it is compiled itself. The
// primitives are the same objects as in the other shape, not copies.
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

// Clone() yields a shape that still points at this shape's primitives, so the list is emptied and
// refilled with clones made for the new shape. Without that step a change to the clone's
// primitives would show in this shape too.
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

bool wxZO3DShape::HasTexturesToBuild() const
{
    // A texture name of 0 is OpenGL's "no texture", so it marks one that has not been uploaded
    // yet. Empty texture slots do not count.
    for (const auto& primitive : m_primitives)
        for (const auto& texture : primitive->GetTextures())
            if (texture && texture->GetTextureName() == 0)
                return true;
    return false;
}

// Finds the primitive hit nearest to the ray's origin. On a miss, point and primitive keep the
// values the caller gave them.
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
        // The comparison is strict, so of two hits at the same distance the earlier primitive
        // wins.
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
    // A plain average of the primitives' centres, not weighted by size: centres at x = 0 and x =
    // 10 give 5 even if one primitive is much larger. The empty case has returned above, so the
    // division is never by zero.
    wxZO3DVector sum;
    for (const auto& primitive : m_primitives)
        sum.AddAssign(primitive->GetCenter(false));
    return sum.Divide(float(m_primitives.size()));
}

// Besides the colour this resets the colour mode and the mask state, so a shape that served as a
// mask or a gradient fill turns back into ordinary content.
void wxZO3DShape::SetColour(const wxZO3DColor& colour)
{
    m_colourMode = 0;
    m_maskState = kContent;
    for (const auto& primitive : m_primitives)
        primitive->SetColour(colour);
}

// The first primitive that has a colour answers for the whole shape; the result is null when none
// has one, so callers must check it.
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

// Copies the same members as the copy constructor and shares the primitives likewise. Afterwards
// the shape has no display lists and draws directly until Compile runs again.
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
    // The flag is kept beside the weak pointer because an expired pointer alone cannot tell a list
    // whose context has died from one recorded with no known context. The first must be dropped
    // without a GL call, the second is deleted in whatever context is current.
    if (list.hasContext) {
        // A list made in a context that is gone went with it.
        if (auto context = list.context.lock()) {
            // List names mean something only in the context that made them (or one sharing with
            // it), so that context is made current for the deletion. If this fails, the name is
            // forgotten without being deleted.
            NZoGL::CCurrentScope scope(context);
            if (scope.IsOk())
                glDeleteLists(list.name, 1);
        }
    } else {
        glDeleteLists(list.name, 1);
    }
    // Clearing the entry makes a second call harmless, and the name 0 sends later draws down the
    // direct path.
    list = SDisplayList();
}

void wxZO3DShape::DeleteDisplayLists()
{
    DeleteList(m_list1);
    DeleteList(m_list2);
}

// Replaces the list with whatever draw() issues, and remembers the current context so that
// DeleteList can return to it. GL_COMPILE only records, so nothing appears on screen here. The
// result is false when GL hands out no name; the old list is gone by then too.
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
    // Colours are baked into a list as they are recorded, so the lists are made for the identity
    // matrix, the one case in which the DrawCompiled methods call them.
    const wxZO3DMatrix identity;
    if (!RecordList(m_list1, [&] { DrawImmediate(identity); }))
        return;
    // Only a gradient fill needs the second list, and it is tried only after the first succeeded.
    if (m_maskState == kGradientFill)
        RecordList(m_list2, [&] { DrawGradient(identity); });
}

void wxZO3DShape::DrawCompiled(int pass, const wxZO3DMatrix& colourMatrix)
{
    // The low byte of the pass must be non-zero for the list to be used: pass 0x101 may call it,
    // pass 0x100 always draws directly. A missing list or a colour matrix other than the identity
    // also leads to direct drawing.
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
    // Two lists for each of the four groups: index 2g holds the opaque primitives of group g,
    // index 2g + 1 the translucent ones.
    std::vector<wxZO3DPrimitive*> lists[8];
    SplitPrimitives(colourMatrix, lists);
    static const int kCorners[4] = {3, 4, 0, 0};
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    for (int g = 0; g < 4; ++g)
        DrawGroup(lists[2 * g], colourMatrix, kCorners[g]);
    // The translucent lists come after all the opaque ones because blending mixes with what is
    // already in the frame buffer; drawn earlier, they would mix with the background instead of
    // the shape's own opaque parts.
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
    // Only the alpha of the transformed colour is needed, so the other three rows are not
    // computed. With an otherwise identity matrix whose m[15] is 0.5, a vertex of alpha 1 gives
    // 0.5 and its primitive counts as translucent.
    auto alpha = [m](const wxZO3DColor& c) {
        const float* v = c.GetData();
        return m[3] * v[0] + m[7] * v[1] + m[11] * v[2] + m[15] * v[3];
    };
    for (const auto& primitive : m_primitives) {
        bool translucent = false;
        // Without lighting the vertex colours reach the screen, so one vertex with alpha below 1
        // is enough. With lighting the material decides, and a primitive without one counts as
        // opaque unless a texture says otherwise.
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
            // Triangles, quads and larger polygons get groups 0, 1 and 2. A translucent quad, for
            // example, goes to list 2 * 1 + 1 = 3. Within a list the primitives keep the shape's
            // order.
            group = n == 3 ? 0 : n == 4 ? 1 : 2;
        }
        lists[2 * group + (translucent ? 1 : 0)].push_back(primitive.get());
    }
}

namespace {

// Draws a primitive in one array call where it can, else vertex by vertex.
void DrawContinuous(wxZO3DPrimitive& primitive, const wxZO3DMatrix& colourMatrix)
{
    // DrawBatched returns false when it could not draw the primitive, and then Draw must do it;
    // exactly one of the two puts it on screen.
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
                // Stands in for a missing material: white ambient and diffuse, no specular or
                // emission, all passed through the colour matrix. It has to be set explicitly, or
                // the primitive would be lit with the material of the one drawn before it.
                const wxZO3DVector a = colourMatrix.Transform(wxZO3DVector(1, 1, 1, 1));
                const wxZO3DVector z = colourMatrix.Transform(wxZO3DVector(0, 0, 0, 1));
                glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, a.GetData());
                glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, a.GetData());
                glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, z.GetData());
                glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, z.GetData());
                // GL_SHININESS reads a single float, the first component of z, which is 0 under
                // the identity matrix.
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
            // Modes 0, 1 and 2 select GL_POLYGON, GL_TRIANGLES and GL_QUADS; any other value falls
            // back to GL_POLYGON, so the table is never read out of range.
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
    // Takes the matrices and viewport from GL at this moment, so it must be built after they are
    // set and is stale once they change. The product projection * modelview is formed once, which
    // leaves one matrix multiplication per point.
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
        // Written as a negated "greater than" so that a NaN is refused as well.
        if (!(clip[3] > kMinimumW))
            return false;
        // Maps the range -1..1 to the viewport. With a viewport starting at 0 and 800 wide, clip x
        // / w = 0.5 gives (0.5 + 1) * 0.5 * 800 = 600.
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
            // A corner that cannot be projected leaves the cell's extent unknown, so the cell is
            // kept and drawn.
            if (!m_projection.Project(corners[i]->GetData(), x, y))
                return false;
            minX = i ? std::min(minX, x) : x;
            maxX = i ? std::max(maxX, x) : x;
            minY = i ? std::min(minY, y) : y;
            maxY = i ? std::max(maxY, y) : y;
        }
        // With a scissor box starting at x = 100 and 50 wide, a cell is turned down when its right
        // edge is below 99 or its left edge above 151. Cells that merely touch the widened limits
        // are kept.
        return maxX + kCellSlack < float(m_box[0]) || minX - kCellSlack > float(m_box[0] + m_box[2]) ||
               maxY + kCellSlack < float(m_box[1]) || minY - kCellSlack > float(m_box[1] + m_box[3]);
    }

    // Only a scissor box bounds what may be drawn for certain.
    static bool Applies()
    {
        GLint list = 0;
        glGetIntegerv(GL_LIST_INDEX, &list);
        // While a display list is being recorded, its index is not 0. Cells must not be dropped
        // then, because the list may be called later under other matrices or another scissor box.
        return list == 0 && glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    }

    // Like the projection member, the box is read once, so an object serves only while the GL
    // state stays as it is.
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
        // If there is no filter, or the primitive cannot be drawn by cells, the whole primitive is
        // sent; the scissor test still cuts it, only with more triangles to process.
        if (!cells || !continuous || !continuous->DrawBatchedCells(colourMatrix, *cells))
            DrawContinuous(*primitive, colourMatrix);
    }
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
}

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
    // Saves the outer record and puts it back at the end, so a shape drawn in the middle of
    // another's drawing does not lose the outer shape's bounds. Each draw starts with nothing
    // known, since the matrices may have changed since the last one.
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

// Gives the shape's window rectangle as x, y, width and height. The stored result is used only for
// the shape now being drawn; any other call computes it afresh. On failure box is left untouched.
bool wxZO3DShape::GetWindowBounds(int box[4])
{
    if (g_drawing.shape != this)
        return FindWindowBounds(box);
    if (!g_drawing.known) {
        // A failure is remembered as well, so a shape that cannot be bounded is not examined again
        // during the same draw.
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
        // Only polygons are bounded by their vertices here; one primitive of another kind makes
        // the whole shape unbounded.
        if (!dynamic_cast<wxZO3DPolygonPrimitive*>(primitive.get()))
            return false;
        for (const auto& vertex : std::as_const(*primitive).GetVertices()) {
            const float* p = vertex.GetPosition().GetData();
            for (int i = 0; i < 3; ++i) {
                // The first vertex seeds both limits. Starting from the zeros instead would
                // stretch the box to the model's origin.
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
        // The bits of the counter pick low or high on each axis: corner 5 (binary 101) is high x,
        // low y, high z.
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
    // The rectangle is cut to the viewport. A shape beyond its right edge, say from 900 to 950 in
    // a viewport of 0 to 800 with margin 2, gives left 898 and right 800; the width of -98 becomes
    // 0, an empty box rather than a failure.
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

namespace {

// The pacing of the world being drawn, if any.
wxZO3DShape::CFlushPacing* g_pacing = nullptr;

} // namespace

// Pacings nest: the newest one counts and the destructor brings back the outer one, so they must
// end in the reverse order of their creation.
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
    // A count of zero or less turns pacing off. With 3 the flush comes after the third shape, the
    // sixth and so on. glFlush hands the queued commands over without waiting for them to finish.
    if (m_shapesPerFlush <= 0 || ++m_drawn < m_shapesPerFlush)
        return;
    m_drawn = 0;
    glFlush();
}

// ---------------------------------------------------------------- notes

namespace {

// The notes shapes take or follow while they draw, if any.
wxZO3DShapeNotes* g_notes = nullptr;

// Records the GL state a shape leaves behind, which later shapes may pick up without setting it
// themselves. The values are read back from GL, so this must run right after the shape has drawn.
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

// Puts back what the skipped shape would have left, so the shapes after it draw just as if it had
// been drawn.
void RestoreLeftState(const wxZO3DShapeNotes::SLeftState& state)
{
    glColor4fv(state.colour);
    glTexCoord4fv(state.texCoord);
    glLineWidth(state.lineWidth);
    glBindTexture(GL_TEXTURE_2D, GLuint(state.texture));
}

} // namespace

// Stopping here keeps the global pointer from outliving the notes.
wxZO3DShapeNotes::~wxZO3DShapeNotes()
{
    Stop();
}

// Starts a new recording and forgets the old notes. Left states are gathered only on request, as
// each one costs several reads from GL.
void wxZO3DShapeNotes::Record(bool leftStates)
{
    Stop();
    m_left.clear();
    m_uncoveredAlpha = false;
    m_recording = true;
    m_keepsLeftStates = leftStates;
    g_notes = this;
}

// Goes through the notes of the last recording from the start. Only a pointer to the region is
// kept, so the region must live until Stop or the next Record or Replay.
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
    // Another object may have become the active one since; its work must not be cut off.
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
    // A shape without known bounds is treated as touching the region, so when in doubt it is
    // drawn.
    return GetWindowBounds(box) && !region.Touches(box);
}

void wxZO3DShape::Draw(int pass, const wxZO3DMatrix& colourMatrix)
{
    // A shape outside a world returns before it takes an index or leaves a note, so it does not
    // shift the numbering in either recording or replay.
    if (!m_model || !m_model->GetWorld())
        return;
    const CDrawingScope drawing(this);
    wxZO3DShapeNotes* notes = g_notes;
    if (notes && notes->m_region) {
        // Replaying: the shapes come in the noted order; past the notes
        // (another scene) everything draws.
        const size_t index = notes->m_next++;
        // The noted opaque flag is tried first, which spares finding the bounds when it already
        // settles the matter.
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
    // The note is taken after the drawing because it describes what the shape leaves behind, not
    // what it found.
    if (keepsLeft)
        NoteLeftState(notes->m_left, opaque);
}

void wxZO3DShape::DrawWithState(int pass, const wxZO3DMatrix& colourMatrix)
{
    // Both switches are set either way, never assumed, since the shape drawn before may have left
    // them in the other state.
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
