/*
 * Implements a tree of models that places, draws, picks and depth-sorts its shapes, and the world
 * that draws the root's children layer by layer. World matrices are stored results: a changed
 * local matrix shows in drawing only once the update methods have run, parents before children.
 * The order of the shape and child lists carries meaning throughout, since drawing runs forwards,
 * picking runs backwards and sorting rewrites the lists farthest first. The recursive methods
 * handle a model's own shapes first and then descend into its children. Mask counters and stacks
 * live in the world and are reset after every layer drawn.
 */
#include "scene3d/Model.h"

#include "scene3d/Camera.h"
#include "scene3d/Picking.h"
#include "scene3d/Shape.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

float wxZO3DGetDepthRange()
{
    return 32767.0f;
}

// ---------------------------------------------------------------- model

wxZO3DModel::wxZO3DModel(wxZO3DWorld* world, wxZO3DModel* parent)
    : m_world(world)
    , m_parent(parent)
{
}

// Copies the pointers in both lists, not what they point to. The shared children keep the parent
// pointer they already had, so their world matrices go on deriving from that parent.
wxZO3DModel::wxZO3DModel(const wxZO3DModel& other)
    : wxZO3DObject(other)
    , wxZO3DCustomDataKeeper(other)
    , m_zoomFactor(other.m_zoomFactor)
    , m_followsZoom(other.m_followsZoom)
    , m_world(other.m_world)
    , m_matrix(other.m_matrix)
    , m_shapes(other.m_shapes)
    , m_parent(other.m_parent)
    , m_children(other.m_children)
    , m_visible(other.m_visible)
    , m_strokeWidth(other.m_strokeWidth)
    , m_worldMatrix(other.m_worldMatrix)
    , m_layer(other.m_layer)
{
}

wxZO3DModel::~wxZO3DModel() = default;

// The caller owns the returned object; its shapes and children are shared with this model.
wxZO3DModel* wxZO3DModel::Clone() const
{
    return new wxZO3DModel(*this);
}

// World = parent's world × local, so the local placement acts first. It reads the parent's stored
// result without refreshing it, so the parent must be up to date.
void wxZO3DModel::UpdateWorldMatrix()
{
    if (m_parent)
        m_worldMatrix.Assign(m_parent->GetWorldMatrix().Multiply(m_matrix));
    else
        m_worldMatrix.Assign(m_matrix);
}

void wxZO3DModel::UpdateWorldMatrices()
{
    // Has to come before the loop, because each child multiplies by the matrix stored here.
    UpdateWorldMatrix();
    for (const auto& child : m_children)
        child->UpdateWorldMatrices();
}

namespace {

// Elements 2, 6, 10 and 14: the row that gives a point's z.
std::array<float, 4> ZRowOf(const wxZO3DMatrix& matrix)
{
    // With column-major storage, a transformed z is m2·x + m6·y + m10·z + m14·w, so these four
    // elements alone decide it.
    const float* m = matrix.GetData();
    return {m[2], m[6], m[10], m[14]};
}

} // namespace

bool wxZO3DModel::MoveKeepingDepth(const wxZO3DMatrix& matrix)
{
    // Both facts about the old world matrix must be taken before SetMatrix and the update
    // overwrite it.
    const std::array<float, 4> z = ZRowOf(m_worldMatrix);
    const bool wasIdentity = m_worldMatrix.IsIdentity();
    SetMatrix(matrix);
    UpdateWorldMatrices();
    // Bit for bit: equal bits give equal centres.
    const std::array<float, 4> after = ZRowOf(m_worldMatrix);
    // The byte comparison errs towards false: 0.0 and -0.0 differ here although they compare equal
    // as floats. A model with children always gets false, even though the move itself has been
    // carried out.
    return m_children.empty() && std::memcmp(z.data(), after.data(), sizeof(float) * z.size()) == 0 &&
           m_worldMatrix.IsIdentity() == wasIdentity;
}

void wxZO3DModel::CompileShapes()
{
    for (const auto& shape : m_shapes)
        shape->Compile();
}

void wxZO3DModel::CompileAll()
{
    CompileShapes();
    for (const auto& child : m_children)
        child->CompileAll();
}

void wxZO3DModel::UploadTextures()
{
    for (const auto& shape : m_shapes)
        shape->UploadTextures();
}

void wxZO3DModel::UploadAll()
{
    UploadTextures();
    for (const auto& child : m_children)
        child->UploadAll();
}

void wxZO3DModel::Draw(int pass)
{
    if (!m_world)
        return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Multiplies onto whatever the modelview stack holds, so the viewing transform must be in
    // place before Draw. The shapes get an identity matrix because the placement is already on the
    // stack.
    glMultMatrixf(m_worldMatrix.GetData());
    for (const auto& shape : m_shapes)
        shape->Draw(pass, wxZO3DMatrix());
    glPopMatrix();
}

void wxZO3DModel::DrawAll(int pass)
{
    // Visibility only matters to picking; stencil masks rely on this order.
    Draw(pass);
    // Draw has popped its matrix by now. That is needed, as a child's world matrix already
    // contains this model's placement and would otherwise apply it twice.
    for (const auto& child : m_children)
        child->DrawAll(pass);
}

bool wxZO3DModel::HitTestShapes(const wxZO3DVector& origin, const wxZO3DVector& direction, wxZO3DVector& point,
                                wxZO3DPrimitive*& primitive, wxZO3DShape*& shape)
{
    if (!m_visible || m_shapes.empty())
        return false;
    // The shape drawn last is on top, even when one below is nearer.
    for (auto it = m_shapes.rbegin(); it != m_shapes.rend(); ++it) {
        // Each shape is tested into fresh locals, so the caller's outputs change only on a hit.
        wxZO3DVector hit;
        wxZO3DPrimitive* hitPrimitive = nullptr;
        if ((*it)->HitTest(origin, direction, hit, hitPrimitive)) {
            point.Assign(hit);
            primitive = hitPrimitive;
            shape = it->get();
            return true;
        }
    }
    return false;
}

// Compares squared distances from the origin: with the own hit at 9, a child hit at 4 wins, while
// one at 9 loses to the own. Hiding this model removes only its own shapes from the test, whereas
// a hidden child is skipped with its whole subtree when reached from here.
bool wxZO3DModel::HitTest(const wxZO3DVector& origin, const wxZO3DVector& direction, wxZO3DVector& point,
                          wxZO3DPrimitive*& primitive, wxZO3DShape*& shape, wxZO3DModel*& model)
{
    wxZO3DVector p0;
    wxZO3DPrimitive* prim0 = nullptr;
    wxZO3DShape* shape0 = nullptr;
    const bool own = HitTestShapes(origin, direction, p0, prim0, shape0);
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        if (!(*it)->IsVisible())
            continue;
        wxZO3DVector p;
        wxZO3DPrimitive* prim = nullptr;
        wxZO3DShape* hitShape = nullptr;
        wxZO3DModel* hitModel = nullptr;
        if (!(*it)->HitTest(origin, direction, p, prim, hitShape, hitModel))
            continue;
        // Only the first hitting child competes, and only a strictly nearer hit wins.
        if (own && origin.DistanceSquared(p) >= origin.DistanceSquared(p0))
            break;
        point.Assign(p);
        primitive = prim;
        shape = hitShape;
        model = hitModel;
        return true;
    }
    if (!own)
        return false;
    point.Assign(p0);
    primitive = prim0;
    shape = shape0;
    model = this;
    return true;
}

// The unweighted mean of the shape centres, or the first shape's centre with firstOnly. A model
// without shapes yields the origin.
wxZO3DVector wxZO3DModel::GetCenter(bool firstOnly)
{
    if (m_shapes.empty())
        return wxZO3DVector();
    if (firstOnly)
        return m_shapes.front()->GetCenter(true);
    wxZO3DVector sum;
    for (const auto& shape : m_shapes)
        sum.AddAssign(shape->GetCenter(false));
    return sum.Divide(float(m_shapes.size()));
}

// Own centre and each child's result weigh the same, however many shapes lie behind them: x values
// of 0 (own), 3 and 6 (children) give 9 / 3 = 3. A model without shapes still counts, as the
// origin.
wxZO3DVector wxZO3DModel::GetCenterAll(bool firstOnly)
{
    wxZO3DVector c = GetCenter(firstOnly);
    if (m_children.empty())
        return c;
    for (const auto& child : m_children)
        c.AddAssign(child->GetCenterAll(firstOnly));
    return c.Divide(float(m_children.size() + 1));
}

namespace {

// Farthest first. The keys are computed once per element; a stable sort keeps
// the sort well defined even for keys that do not compare (NaN positions).
template <typename T, typename KeyFn>
void SortFarthestFirst(std::vector<std::shared_ptr<T>>& items, KeyFn key)
{
    // A scene re-sorts on every frame: one element or none needs no work.
    if (items.size() < 2)
        return;
    // Moving models mostly keep their depths: when the keys already run
    // farthest first (none nearer before a farther one, none NaN), the stable
    // sort would leave the list as it is.
    std::vector<float> keys;
    keys.reserve(items.size());
    bool ordered = true;
    for (const auto& item : items) {
        // Compared with the previous key before being stored. Keys 5, 3, 3 count as ordered, since
        // equal neighbours are allowed; 3, 5 do not.
        const float k = key(*item);
        if (std::isnan(k) || (!keys.empty() && keys.back() < k))
            ordered = false;
        keys.push_back(k);
    }
    if (ordered)
        return;
    // The pointers are moved out and back, so the list holds empty entries until the last loop has
    // refilled it.
    std::vector<std::pair<float, std::shared_ptr<T>>> keyed;
    keyed.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keyed.emplace_back(keys[i], std::move(items[i]));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = std::move(keyed[i].second);
}

} // namespace

// Depth is measured from the plane through the central ray's origin, with the ray's direction as
// normal. Sorting the nearest shape to the end also makes it the first one HitTestShapes tries.
void wxZO3DModel::SortShapes(wxZO3DCamera& camera)
{
    wxZO3DVector o, d;
    camera.Unproject(0.0f, 0.0f, o, d);
    SortFarthestFirst(m_shapes, [&](wxZO3DShape& s) { return DistanceToPlane(o, d, s.GetCenter(true)); });
}

void wxZO3DModel::SortAll(wxZO3DCamera& camera)
{
    // Most models of a page hold one shape and no children: nothing to order.
    if (m_shapes.size() < 2 && m_children.empty())
        return;
    SortShapes(camera);
    if (m_children.empty())
        return;
    wxZO3DVector o, d;
    camera.Unproject(0.0f, 0.0f, o, d);
    // A child is placed by the centre of its first shape alone, read before the child's own shapes
    // are sorted below. Its descendants do not affect its place.
    SortFarthestFirst(m_children, [&](wxZO3DModel& m) { return DistanceToPlane(o, d, m.GetCenter(true)); });
    for (const auto& child : m_children)
        child->SortAll(camera);
}

void wxZO3DModel::SortLayerChildren(wxZO3DCamera& camera, int layer)
{
    // Places are collected in ascending order, so writing the sorted members back fills them from
    // front to back. With layers 0, 1, 0 and layer 0 asked for, places 0 and 2 may swap and place
    // 1 is untouched.
    std::vector<size_t> places;
    std::vector<std::shared_ptr<wxZO3DModel>> members;
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i]->GetLayer() == layer) {
            places.push_back(i);
            members.push_back(m_children[i]);
        }
    wxZO3DVector o, d;
    camera.Unproject(0.0f, 0.0f, o, d);
    SortFarthestFirst(members, [&](wxZO3DModel& m) { return DistanceToPlane(o, d, m.GetCenter(true)); });
    for (size_t k = 0; k < places.size(); ++k) {
        m_children[places[k]] = std::move(members[k]);
        m_children[places[k]]->SortAll(camera);
    }
}

bool wxZO3DModel::TestShapes(const wxZO3DVector& planePoint, const wxZO3DVector& planeNormal, bool all)
{
    return PassesPlaneTest(m_shapes, all,
                           [&](const std::shared_ptr<wxZO3DShape>& s) { return s->Test(planePoint, planeNormal, all); });
}

bool wxZO3DModel::TestAll(const wxZO3DVector& planePoint, const wxZO3DVector& planeNormal, bool all)
{
    // A result that differs from all is already final: a failure when all must pass, or a pass
    // when one is enough. A model without shapes returns all itself, so the children decide.
    const bool own = TestShapes(planePoint, planeNormal, all);
    if (own != all)
        return own;
    return PassesPlaneTest(m_children, all, [&](const std::shared_ptr<wxZO3DModel>& child) {
        return child->TestAll(planePoint, planeNormal, all);
    });
}

bool wxZO3DModel::IntersectsShapes(const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                                   const wxZO3DVector& q3)
{
    for (const auto& shape : m_shapes)
        if (shape->Intersects(q0, q1, q2, q3))
            return true;
    return false;
}

bool wxZO3DModel::IntersectsAll(const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                                const wxZO3DVector& q3)
{
    if (IntersectsShapes(q0, q1, q2, q3))
        return true;
    for (const auto& child : m_children)
        if (child->IntersectsAll(q0, q1, q2, q3))
            return true;
    return false;
}

// Shares shapes and children like the copy constructor, and copies the world matrix as stored
// instead of recomputing it from the new parent.
wxZO3DModel& wxZO3DModel::Assign(const wxZO3DModel& other)
{
    if (&other == this)
        return *this;
    wxZO3DObject::Assign(other);
    SetCustomData(other.GetCustomData());
    m_world = other.m_world;
    m_matrix.Assign(other.m_matrix);
    m_shapes = other.m_shapes;
    m_parent = other.m_parent;
    m_children = other.m_children;
    m_visible = other.m_visible;
    m_strokeWidth = other.m_strokeWidth;
    m_zoomFactor = other.m_zoomFactor;
    m_followsZoom = other.m_followsZoom;
    m_worldMatrix.Assign(other.m_worldMatrix);
    m_layer = other.m_layer;
    return *this;
}

// ---------------------------------------------------------------- world

wxZO3DWorld::wxZO3DWorld() = default;

wxZO3DWorld::wxZO3DWorld(const wxZO3DWorld& other)
    : wxZO3DObject(other)
{
}

wxZO3DWorld::~wxZO3DWorld() = default;

wxZO3DWorld* wxZO3DWorld::Clone() const
{
    return new wxZO3DWorld(*this);
}

// Scene before overlay, so overlays land on top. The second call is skipped when no child is in
// that layer.
void wxZO3DWorld::Render(int pass)
{
    RenderLayer(pass, kSceneLayer);
    if (HasLayer(kOverlayLayer))
        RenderLayer(pass, kOverlayLayer);
}

void wxZO3DWorld::RenderLayer(int pass, int layer)
{
    if (m_root) {
        // Visibility only matters to picking; stencil masks rely on this order.
        if (layer == kSceneLayer)
            m_root->Draw(pass);
        // The last child is always drawn: what it leaves behind (colour,
        // texture, line width) is what the overlays find.
        const wxZO3DModel* last = nullptr;
        // Looked up only while a filter is set, as without one every child of the layer is drawn
        // anyway.
        if (m_leftOut)
            for (const auto& child : m_root->GetChildren())
                if (child->GetLayer() == layer)
                    last = child.get();
        for (const auto& child : m_root->GetChildren())
            if (child->GetLayer() == layer && (child.get() == last || !m_leftOut || !m_leftOut(*child)))
                child->DrawAll(pass);
    }
    // An unbalanced frame must not leak into the next one.
    m_maskLayer = 0;
    // Runs even without a root, so the bookkeeping is empty after every call.
    m_inside.clear();
    m_outside.clear();
}

bool wxZO3DWorld::HasLayer(int layer) const
{
    if (!m_root)
        return false;
    for (const auto& child : m_root->GetChildren())
        if (child->GetLayer() == layer)
            return true;
    return false;
}

int wxZO3DWorld::PushMaskLayer()
{
    ++m_maskLayer;
    // Going from 30 gives 31; going from 31 gives 32, which is put back to 31. The unsigned
    // comparison sends a negative count to 31 as well.
    if (unsigned(m_maskLayer) >= 32u)
        m_maskLayer = 31;
    return m_maskLayer;
}

// Counts down without a lower bound, so each call must pair with an earlier push.
int wxZO3DWorld::PopMaskLayer()
{
    return --m_maskLayer;
}

// Does nothing on an empty stack. The matrix stack and the layer counter are separate, so a caller
// has to keep them in step.
void wxZO3DWorld::PopMask()
{
    if (!m_inside.empty())
        m_inside.pop_back();
}

void wxZO3DWorld::PushMask(const MatrixPtr& inside)
{
    m_inside.push_back(inside);
}

// An empty pointer means that no matrix is on the stack.
wxZO3DWorld::MatrixPtr wxZO3DWorld::TopMask() const
{
    return m_inside.empty() ? MatrixPtr() : m_inside.back();
}

void wxZO3DWorld::PopMask2()
{
    if (!m_outside.empty())
        m_outside.pop_back();
}

// This stack is independent of the one PushMask fills; neither push nor pop here touches the
// other.
void wxZO3DWorld::PushMask2(const MatrixPtr& outside)
{
    m_outside.push_back(outside);
}

wxZO3DWorld::MatrixPtr wxZO3DWorld::TopMask2() const
{
    return m_outside.empty() ? MatrixPtr() : m_outside.back();
}

// The target keeps its own root, matrix stacks and left-out filter; beyond the object part, only
// the mask layer is reset.
wxZO3DWorld& wxZO3DWorld::Assign(const wxZO3DWorld& other)
{
    if (&other == this)
        return *this;
    wxZO3DObject::Assign(other);
    m_maskLayer = 0;
    return *this;
}
