/*
 * Runs a canvas over a scene tree: edits change the models at once and queue the work that
 * follows, UpdateScene carries out the queues, and the render methods draw. For each top-level
 * model of the scene layer the canvas remembers the world box it was last drawn in. Changes merge
 * the old and new boxes into one damage rectangle, from which RenderKeepingScene decides whether a
 * kept picture of the scene layer can be reused, repaired or must be drawn again. UpdateScene
 * therefore has to run between the edits and the paint. A separate cache keeps shapes by image and
 * evicts the least recently added ones.
 */
#include "scene3d/Canvas.h"

#include "scene3d/BillBoardShape.h"
#include "scene3d/Camera.h"
#include "scene3d/GLOperator.h"
#include "scene3d/Model.h"
#include "scene3d/PolygonShape.h"
#include "scene3d/Primitive.h"
#include "scene3d/Shape.h"
#include "scene3d/TextShape.h"
#include "scene3d/Texture.h"
#include "scene3d/Vertex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <utility>

namespace {

// Calls apply on every shape of the model and, when recursive, of its
// descendants; each visited model is passed to visited.
template <typename Apply, typename Visited>
void ForEachShape(wxZO3DModel* model, bool recursive, Apply apply, Visited visited)
{
    if (!model)
        return;
    for (const auto& shape : model->GetShapes())
        if (shape)
            apply(*shape);
    // Called for a model without shapes as well, so the callers below queue a compilation for
    // every model they reach.
    visited(model);
    if (!recursive)
        return;
    for (const auto& child : model->GetChildren())
        ForEachShape(child.get(), true, apply, visited);
}

void CollectSubtree(wxZO3DModel* model, std::set<wxZO3DModel*>& out)
{
    // A model met before ends the descent, so one shared by two parents is collected once. The
    // caller must not put a model into out without its subtree, or its children would be missed.
    if (!model || !out.insert(model).second)
        return;
    for (const auto& child : model->GetChildren())
        CollectSubtree(child.get(), out);
}

} // namespace

// ---------------------------------------------------------------- shape cache

wxZO3DCacheShapeOperator& wxZO3DCacheShapeOperator::Get()
{
    static wxZO3DCacheShapeOperator instance;
    return instance;
}

wxZO3DCacheShapeOperator::~wxZO3DCacheShapeOperator() = default;

std::shared_ptr<wxZO3DShape> wxZO3DCacheShapeOperator::Find(const wxImage& image)
{
    auto it = m_shapes.find(image);
    if (it == m_shapes.end() || !it->second)
        return nullptr;
    // The cached shape itself is not handed out: the caller gets a clone that belongs to no model
    // yet. A lookup leaves the recency order as it is; only Add moves an image to the front.
    return it->second->CloneFor(nullptr);
}

// Adding an image that is already cached keeps the shape stored first and only marks the image as
// the most recent.
void wxZO3DCacheShapeOperator::Add(const wxImage& image, const std::shared_ptr<wxZO3DShape>& shape)
{
    if (!shape)
        return;
    if (m_shapes.find(image) == m_shapes.end()) {
        const int size = shape->GetTextureMemory();
        // Room is made before the insertion, so the new shape cannot evict itself. One larger than
        // the whole limit empties the cache and is stored all the same.
        EvictToFit(size);
        m_shapes[image] = shape;
        m_recency.push_front(image);
        m_index[image] = m_recency.begin();
        m_total += size;
        return;
    }
    auto position = m_index.find(image);
    if (position != m_index.end() && !m_recency.empty()) {
        // m_index holds positions in m_recency, so the entry has to be renewed whenever its image
        // moves.
        m_recency.erase(position->second);
        m_recency.push_front(image);
        position->second = m_recency.begin();
    }
}

void wxZO3DCacheShapeOperator::Clear()
{
    m_shapes.clear();
    m_recency.clear();
    m_index.clear();
    m_total = 0;
}

void wxZO3DCacheShapeOperator::EvictToFit(int bytes)
{
    // The sum is taken in long long, so a large size cannot wrap it. The loop also ends once
    // nothing is left to evict.
    while (m_total != 0 && !m_recency.empty() && (long long)m_total + bytes > kLimit) {
        // A copy, because the key is needed for m_index after pop_back has destroyed the list's
        // own element.
        const wxImage oldest = m_recency.back();
        auto it = m_shapes.find(oldest);
        if (it == m_shapes.end())
            return;
        // The size is asked for again, not stored, so the total stays right only while a cached
        // shape's texture memory does not change.
        m_total -= it->second ? it->second->GetTextureMemory() : 0;
        m_shapes.erase(it);
        m_recency.pop_back();
        m_index.erase(oldest);
    }
}

void ClearShapeCache()
{
    wxZO3DCacheShapeOperator::Get().Clear();
}

// ---------------------------------------------------------------- canvas

wxZO3DCanvas::wxZO3DCanvas(wxZO3DLibOperator* op, wxZO3DCanvas* share)
    : m_operator(op)
{
    // A sharing canvas takes over the other's tree. m_root is a plain pointer into it, and holding
    // m_world is what keeps it alive. InitGL then finds a root and builds no scene of its own.
    if (share) {
        m_root = share->GetRootModel();
        m_world = share->GetWorld();
    }
    wxZO3DCanvas::InitGL();
}

wxZO3DCanvas::~wxZO3DCanvas()
{
    // The canvas owns the operator passed to its constructor.
    delete m_operator;
    m_operator = nullptr;
    // The scene's GL objects are deleted in the contexts that made them.
    m_pendingUploads.clear();
    m_pendingCompilations.clear();
    m_pendingMatrices.clear();
    m_imageMap.clear();
    m_world.reset();
    m_camera.reset();
    m_lights.clear();
}

void wxZO3DCanvas::InitGL()
{
    if (!m_operator)
        return;
    m_operator->MakeCurrent();
    // With a root in place only the context is made current, which lets Reset and a sharing canvas
    // come through here without losing the scene.
    if (m_root)
        return;
    m_world = std::make_shared<wxZO3DWorld>();
    auto root = std::make_shared<wxZO3DModel>(m_world.get(), nullptr);
    m_world->SetRootModel(root);
    // The world holds the root; this pointer does not own it.
    m_root = root.get();
}

void wxZO3DCanvas::Render(int pass)
{
    if (!m_operator)
        return;
    m_operator->SetupState();
    m_operator->Clear(m_background);
    m_operator->SetupLighting(m_ambient);
    m_operator->ApplyCamera(m_camera);
    // Lights follow the camera because OpenGL transforms a light's position by the model-view
    // matrix in force when the light is set.
    for (size_t i = 0; i < m_lights.size(); ++i)
        m_operator->SetupLight(m_lights[i], int(i));
    m_operator->DrawWorld(m_world, pass);
    m_operator->Flush();
}

// The full comparison decides whether a picture can be shown unchanged. A repair asks for
// SameViewAs only, since models that come or go change the order and are covered by the damage
// rectangle.
bool wxZO3DCanvas::SSceneKey::operator==(const SSceneKey& other) const
{
    return order == other.order && SameViewAs(other);
}

// The floats are compared as bytes, so 0.0 and -0.0 count as different. That costs at most one
// needless redraw and never shows a stale picture.
bool wxZO3DCanvas::SSceneKey::SameViewAs(const SSceneKey& other) const
{
    return revision == other.revision && world == other.world && camera == other.camera &&
           std::memcmp(background, other.background, sizeof(background)) == 0 &&
           std::memcmp(ambient, other.ambient, sizeof(ambient)) == 0 &&
           std::memcmp(view, other.view, sizeof(view)) == 0;
}

wxZO3DCanvas::SSceneKey wxZO3DCanvas::CurrentSceneKey() const
{
    SSceneKey key;
    key.revision = m_sceneRevision;
    key.world = m_world.get();
    std::memcpy(key.background, m_background.GetData(), sizeof(key.background));
    std::memcpy(key.ambient, m_ambient.GetData(), sizeof(key.ambient));
    // The scene layer's children in drawing order (FNV-1a over their
    // addresses): a model added, removed or moved by anyone changes it.
    std::uint64_t order = 14695981039346656037ull;
    // Overlay children are left out, so drag feedback that comes and goes does not change the key.
    // Each step mixes in an address before multiplying, so two children that swap places normally
    // give another value.
    if (m_world)
        if (const auto root = m_world->GetRootModel())
            for (const auto& child : root->GetChildren())
                if (child->GetLayer() == wxZO3DWorld::kSceneLayer)
                    order = (order ^ std::uint64_t(reinterpret_cast<std::uintptr_t>(child.get()))) * 1099511628211ull;
    key.order = order;
    if (m_camera) {
        key.camera = m_camera.get();
        std::memcpy(key.view, m_camera->GetMatrix().GetData(), 16 * sizeof(float));
        // These six values fill view after the 16 floats of the matrix. Viewport sizes stay exact
        // as floats up to 16777216.
        const float rest[6] = {m_camera->GetZoomX(),
                               m_camera->GetZoomY(),
                               float(m_camera->GetViewportWidth()),
                               float(m_camera->GetViewportHeight()),
                               m_camera->GetNear(),
                               m_camera->GetFar()};
        std::memcpy(key.view + 16, rest, sizeof(rest));
    }
    return key;
}

// A picture is kept only once the view holds still. The first paint after a zoom change finds
// another view in m_renderedKey, draws in full and keeps nothing; the second finds the same view,
// draws in full and keeps the picture; the third can reuse it. Damage after that leads to a repair
// as long as the view stays the same.
void wxZO3DCanvas::RenderKeepingScene(int pass)
{
    m_drewPicture = false;
    if (!m_operator)
        return;
    // A light is an outside object that can change unseen.
    if (!m_lights.empty() || !m_world) {
        m_pictureKept = false;
        ++m_keepingCounts.full;
        Render(pass);
        return;
    }
    const SSceneKey key = CurrentSceneKey();
    m_operator->SetupState();
    m_operator->SetupLighting(m_ambient);
    m_operator->ApplyCamera(m_camera);
    // What changed since the picture was drawn is counted once.
    const bool damaged = m_damaged;
    m_damaged = false;
    // Without damage the key must match in full, order included. A changed order with no damage to
    // explain it falls through to the full redraw.
    if (m_pictureKept && !damaged && key == m_pictureKey && m_operator->DrawKeptPicture()) {
        m_drewPicture = true;
        ++m_keepingCounts.kept;
    } else if (m_pictureKept && damaged && key.SameViewAs(m_pictureKey) &&
               m_operator->RedrawKeptPictureArea(m_damage, m_background, [&](const float* area) {
                   // What lies wholly beside the area draws nothing there;
                   // masks are drawn wherever they are (they open and close
                   // the stencil for the models after them).
                   if (area)
                       m_world->SetLeftOut([this, area](const wxZO3DModel& model) {
                           const auto found = m_drawnBoxes.find(&model);
                           // A model with no recorded box is drawn, since nothing shows that it
                           // lies outside the area.
                           if (found == m_drawnBoxes.end() || m_maskTops.count(&model))
                               return false;
                           const auto& box = found->second;
                           // Boxes are x0, y0, x1, y1. For the area 10, 10, 20, 20 a box from x 25
                           // to 30 is left out because 25 > 20; one that merely touches an edge is
                           // still drawn.
                           return box[0] > box[2] || box[2] < area[0] || box[0] > area[2] || box[3] < area[1] ||
                                  box[1] > area[3];
                       });
                   m_operator->DrawWorldLayer(m_world, pass, wxZO3DWorld::kSceneLayer);
                   // The filter holds a pointer to this call's area, so it must be gone before the
                   // overlays or a later paint use the world.
                   m_world->SetLeftOut(nullptr);
               })) {
        // Models came, went or changed: only where they stood and stand.
        m_drewPicture = true;
        ++m_keepingCounts.repaired;
        m_renderedKey = key;
        m_pictureKey = key;
    } else {
        ++m_keepingCounts.full;
        m_operator->Clear(m_background);
        m_operator->DrawWorldLayer(m_world, pass, wxZO3DWorld::kSceneLayer);
        // Models that came, went or changed since count as settled: a later
        // paint draws only where they stand over the picture.
        const bool settled = key.SameViewAs(m_renderedKey);
        m_renderedKey = key;
        // While the view keeps changing, the short circuit spares KeepPicture altogether.
        m_pictureKept = settled && m_operator->KeepPicture();
        m_pictureKey = key;
    }
    // Overlays are drawn after the picture is kept, so they never become part of it.
    m_operator->DrawWorldLayer(m_world, pass, wxZO3DWorld::kOverlayLayer);
    m_operator->Flush();
}

void wxZO3DCanvas::SetModelLayer(wxZO3DModel* model, int layer)
{
    // A model that joins or leaves the scene layer changes the order of the
    // scene layer's children, which the picture's key holds.
    if (!model || model->GetLayer() == layer)
        return;
    // Layers count only on direct children of the root. A nested model just stores its value and
    // touches none of the canvas's records.
    const bool top = TopOf(model) == model;
    // One that leaves the scene layer is drawn no more where it stood; one
    // that joins it is drawn where it stands (a new one once it is ready).
    if (top && model->GetLayer() == wxZO3DWorld::kSceneLayer) {
        // Has to come before the erase below, which forgets where the model stood.
        DamageDrawnBox(model);
        m_drawnBoxes.erase(model);
        m_maskTops.erase(model);
        m_movedTops.erase(model);
    }
    model->SetLayer(layer);
    if (top && layer == wxZO3DWorld::kSceneLayer)
        m_movedTops.insert(model);
}

int wxZO3DCanvas::LayerOf(const wxZO3DModel* model) const
{
    // The layer is read from the ancestor directly below the root. A model outside the root's tree
    // counts as scene layer, the answer that leads to more redrawing, not less.
    while (model && model->GetParent() && model->GetParent() != m_root)
        model = model->GetParent();
    return model && model->GetParent() == m_root ? model->GetLayer() : wxZO3DWorld::kSceneLayer;
}

bool wxZO3DCanvas::TouchesSceneLayer(const std::set<wxZO3DModel*>& models) const
{
    for (const wxZO3DModel* model : models)
        if (LayerOf(model) == wxZO3DWorld::kSceneLayer)
            return true;
    return false;
}

void wxZO3DCanvas::SetViewportSize(const int size[2])
{
    if (m_operator)
        m_operator->SetViewportSize(m_camera, size);
}

bool wxZO3DCanvas::Pick(float x, float y, wxZO3DVector& point, wxZO3DPrimitive*& primitive, wxZO3DShape*& shape,
                        wxZO3DModel*& model)
{
    if (!m_camera || !m_world)
        return false;
    auto root = m_world->GetRootModel();
    if (!root)
        return false;
    wxZO3DVector origin, direction;
    // x and y are pixel offsets from the viewport's centre, unlike the window coordinates that
    // HitTestAt takes.
    m_camera->Unproject(x, y, origin, direction);
    return root->HitTest(origin, direction, point, primitive, shape, model);
}

// ---------------------------------------------------------------- changing

void wxZO3DCanvas::SetModelMaskMode(wxZO3DModel* model, const wxZO3DMatrix& inside, const wxZO3DMatrix& outside,
                                    bool united)
{
    ForEachShape(
        model, true, [&](wxZO3DShape& s) { s.SetMaskMode(united, inside, outside); },
        [this](wxZO3DModel* m) { QueueCompilation(m); });
}

wxZO3DModel* wxZO3DCanvas::CloneModel(wxZO3DModel* model)
{
    if (!model || !m_root)
        return nullptr;
    std::shared_ptr<wxZO3DModel> clone(model->Clone());
    // From here on the clone has shapes of its own, so a colour or outline set on it does not
    // reach the original.
    DuplicateShapes(clone.get());
    clone->Hide();
    m_root->GetChildren().push_back(clone);
    // Replaces the matrix copied from the original, so the clone starts without its scale,
    // rotation or offset. It also stays hidden until ShowModel is called.
    SetModelTranslation(clone.get(), wxZO3DVector(0, 0, 0, 1));
    QueueCompilation(clone.get());
    return clone.get();
}

void wxZO3DCanvas::SetModelOutline(wxZO3DModel* model, const wxZO3DColor& colour, float width, int stippleFactor,
                                   int stipplePattern)
{
    // Unlike colours and gradients, the outline goes to the model's own polygon shapes only;
    // children keep theirs.
    ForEachShape(
        model, false,
        [&](wxZO3DShape& s) {
            auto* polygon = dynamic_cast<wxZO3DPolygonShape*>(&s);
            if (!polygon)
                return;
            polygon->AddFlags(wxZO3DShape::kOutline);
            polygon->SetOutlineColour(colour);
            polygon->SetLineWidth(width);
            polygon->SetStippleFactor(stippleFactor);
            // Only the low 16 bits are used: 0x1F0F0 becomes 0xF0F0.
            polygon->SetStipplePattern(std::uint16_t(stipplePattern & 0xFFFF));
        },
        [this](wxZO3DModel* m) { QueueCompilation(m); });
}

// A moved model is damaged twice, before and after the queues run. If it goes from x 0..10 to x
// 20..30, DamageDrawnBox adds the first range and NoteDrawnBox the second, so the damage spans
// 0..30.
void wxZO3DCanvas::UpdateScene()
{
    if (!m_operator)
        return;
    m_operator->MakeCurrent();
    // The scene-layer models that change: the kept picture is drawn again
    // where they stood and where they stand now.
    std::set<wxZO3DModel*> changed;
    changed.swap(m_movedTops);
    for (const auto* pending : {&m_pendingUploads, &m_pendingCompilations, &m_pendingMatrices})
        CollectSceneTops(*pending, changed);
    // Must run before the queues are emptied: DamageDrawnBox recognises a new model by its entry
    // in m_pendingCompilations.
    for (wxZO3DModel* top : changed)
        DamageDrawnBox(top);
    // Overlays alone came or changed (drag feedback, handles): the scene
    // layer is in order since its own last change, so only the overlays are
    // sorted. Hidden, they take no part in picking, the one use of the order
    // across the layers.
    const bool overlaysOnly =
        changed.empty() && OverlaysOnly(m_pendingCompilations) && OverlaysOnly(m_pendingMatrices) && OverlaysHidden();
    for (wxZO3DModel* model : m_pendingUploads)
        m_operator->UploadModelTextures(model);
    m_pendingUploads.clear();
    // Taken while the queues are still filled. Uploads are not asked about, since a texture
    // changes no depth.
    const bool sort = !m_pendingCompilations.empty() || !m_pendingMatrices.empty();
    for (wxZO3DModel* model : m_pendingCompilations)
        m_operator->CompileModel(model);
    m_pendingCompilations.clear();
    for (wxZO3DModel* model : m_pendingMatrices)
        model->UpdateWorldMatrices();
    m_pendingMatrices.clear();
    if (sort && m_camera && m_root) {
        if (overlaysOnly)
            m_root->SortLayerChildren(*m_camera, wxZO3DWorld::kOverlayLayer);
        else
            m_root->SortAll(*m_camera);
    }
    // Needs the world matrices updated above, because the boxes are measured in world space.
    for (wxZO3DModel* top : changed)
        NoteDrawnBox(top);
}

wxZO3DModel* wxZO3DCanvas::TopOf(wxZO3DModel* model) const
{
    while (model && model->GetParent() && model->GetParent() != m_root)
        model = model->GetParent();
    // Null for the root itself and for a model that is not in the tree, so callers can test
    // TopOf(model) == model for "is a direct child of the root".
    return model && m_root && model->GetParent() == m_root ? model : nullptr;
}

// True for an empty set. A change to the root itself has no top and gives false, which forces the
// full sort.
bool wxZO3DCanvas::OverlaysOnly(const std::set<wxZO3DModel*>& models) const
{
    for (wxZO3DModel* model : models) {
        const wxZO3DModel* top = TopOf(model);
        if (!top || top->GetLayer() != wxZO3DWorld::kOverlayLayer)
            return false;
    }
    return true;
}

// A root with fewer than two shapes of its own has nothing among them to sort, so it does not
// stand in the way of sorting the overlays alone.
bool wxZO3DCanvas::OverlaysHidden() const
{
    if (!m_root)
        return false;
    for (const auto& child : m_root->GetChildren())
        if (child->GetLayer() == wxZO3DWorld::kOverlayLayer && child->IsVisible())
            return false;
    // The root's own shapes sort with the whole tree.
    return m_root->GetShapes().size() < 2;
}

// Several queued models under one top come out as a single entry, so each top is damaged once.
void wxZO3DCanvas::CollectSceneTops(const std::set<wxZO3DModel*>& models, std::set<wxZO3DModel*>& out) const
{
    for (wxZO3DModel* model : models)
        if (wxZO3DModel* top = TopOf(model); top && top->GetLayer() == wxZO3DWorld::kSceneLayer)
            out.insert(top);
}

void wxZO3DCanvas::DamageBox(const float box[4])
{
    // While m_damaged is false the old contents of m_damage are stale and get overwritten, not
    // widened.
    if (!m_damaged) {
        std::copy(box, box + 4, m_damage);
        m_damaged = true;
        return;
    }
    // One rectangle covers all changes: 0, 0, 10, 10 joined with 20, 5, 30, 8 gives 0, 0, 30, 10,
    // including the gap between them.
    m_damage[0] = std::min(m_damage[0], box[0]);
    m_damage[1] = std::min(m_damage[1], box[1]);
    m_damage[2] = std::max(m_damage[2], box[2]);
    m_damage[3] = std::max(m_damage[3], box[3]);
}

void wxZO3DCanvas::DamageDrawnBox(wxZO3DModel* top)
{
    const auto found = m_drawnBoxes.find(top);
    if (found != m_drawnBoxes.end()) {
        // An empty box, with x0 > x1, belongs to a model that drew nothing and so leaves nothing
        // to repair.
        if (found->second[0] <= found->second[2])
            DamageBox(found->second.data());
        return;
    }
    // Never brought up to date: a new model, which stood nowhere; any other
    // was put in the tree past the canvas, and where it stood is not known.
    if (!m_pendingCompilations.count(top))
        DropScenePicture();
}

namespace
{

// The world box of the vertices of the model and its children; false for a
// point out of range.
bool AddWorldBox(wxZO3DModel& model, float box[4], bool& any)
{
    const wxZO3DMatrix& world = model.GetWorldMatrix();
    const bool identity = world.IsIdentity();
    for (const auto& shape : model.GetShapes()) {
        if (!shape)
            continue;
        for (const auto& primitive : shape->GetPrimitives()) {
            // An unknown extent fails the whole box, and NoteDrawnBox then gives up the kept
            // picture instead of trusting a box that may be too small.
            if (!primitive)
                return false;
            for (const wxZO3DVertex& vertex : std::as_const(*primitive).GetVertices()) {
                const wxZO3DVector& at = vertex.GetPosition();
                const wxZO3DVector p = identity ? at : world.Transform(at);
                const float x = p.GetX(), y = p.GetY();
                // The check cannot be left to the lines below: std::min and std::max keep the old
                // bound when x is NaN, and the point would vanish unnoticed.
                if (!std::isfinite(x) || !std::isfinite(y))
                    return false;
                // The first vertex sets all four bounds. any is shared through the recursion, so a
                // child widens its parent's box and does not start again.
                box[0] = any ? std::min(box[0], x) : x;
                box[1] = any ? std::min(box[1], y) : y;
                box[2] = any ? std::max(box[2], x) : x;
                box[3] = any ? std::max(box[3], y) : y;
                any = true;
            }
        }
    }
    for (const auto& child : model.GetChildren())
        if (child && !AddWorldBox(*child, box, any))
            return false;
    return true;
}

// Whether a shape of the model or its children opens, joins or closes a
// stencil mask, or draws lines at the width others left (of no known
// extent): such models are drawn in every redraw of part of the frame.
bool HoldsMask(wxZO3DModel& model)
{
    // The range test relies on the mask states lying together in the enumeration, from
    // kMaskNewLayer to kMaskCloseUnited.
    for (const auto& shape : model.GetShapes())
        if (shape && ((shape->GetStateB() >= wxZO3DShape::kMaskNewLayer &&
                       shape->GetStateB() <= wxZO3DShape::kMaskCloseUnited) ||
                      (shape->GetFlags() & wxZO3DShape::kLineLoopGroups)))
            return true;
    for (const auto& child : model.GetChildren())
        if (child && HoldsMask(*child))
            return true;
    return false;
}

}  // namespace

void wxZO3DCanvas::NoteDrawnBox(wxZO3DModel* top)
{
    // Removed since it was queued: DamageDrawnBox has counted it.
    if (TopOf(top) != top) {
        m_drawnBoxes.erase(top);
        m_maskTops.erase(top);
        return;
    }
    float box[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    bool any = false;
    if (!AddWorldBox(*top, box, any)) {
        m_drawnBoxes.erase(top);
        m_maskTops.erase(top);
        DropScenePicture();
        return;
    }
    // A model with nothing to draw keeps an empty box (x0 > x1).
    if (!any) {
        box[0] = 1.0f;
        box[2] = 0.0f;
    }
    m_drawnBoxes[top] = {box[0], box[1], box[2], box[3]};
    if (HoldsMask(*top))
        m_maskTops.insert(top);
    else
        m_maskTops.erase(top);
    // Adds the new place to the damage; DamageDrawnBox has already added the old one.
    if (any)
        DamageBox(box);
}

void wxZO3DCanvas::DropPending(const std::set<wxZO3DModel*>& removed)
{
    // A removed model can still be held by a clone that shares it; only the
    // models that left the scene lose their queued work. Walking the whole
    // scene is only worth it when some removed model has work queued.
    const auto queued = [&removed](const std::set<wxZO3DModel*>& pending) {
        for (wxZO3DModel* model : removed)
            if (pending.count(model))
                return true;
        return false;
    };
    if (!queued(m_pendingUploads) && !queued(m_pendingCompilations) && !queued(m_pendingMatrices))
        return;
    std::set<wxZO3DModel*> alive;
    // The callers have already erased the models from the root's children, so whatever is found
    // here is still in the scene.
    CollectSubtree(m_root, alive);
    // A removed model may be destroyed by now. Its pointer is only compared, never followed.
    for (auto* pending : {&m_pendingUploads, &m_pendingCompilations, &m_pendingMatrices})
        for (auto it = pending->begin(); it != pending->end();)
            it = removed.count(*it) && !alive.count(*it) ? pending->erase(it) : std::next(it);
}

// Only direct children of the root are removed; for a nested model the loop finds nothing.
void wxZO3DCanvas::RemoveModel(wxZO3DModel* model)
{
    if (!model || !m_root || !m_operator)
        return;
    // Dropping the last reference can delete GL objects, which needs their context to be current.
    m_operator->MakeCurrent();
    auto& children = m_root->GetChildren();
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->get() != model)
            continue;
        // Comes before the erasures below, since DamageDrawnBox looks at both the recorded box and
        // the queued compilations.
        if (model->GetLayer() == wxZO3DWorld::kSceneLayer)
            DamageDrawnBox(model);
        m_drawnBoxes.erase(model);
        m_maskTops.erase(model);
        m_movedTops.erase(model);
        std::set<wxZO3DModel*> removed;
        // The subtree is collected while the model surely exists; the erase below may destroy it.
        CollectSubtree(model, removed);
        m_pendingUploads.erase(model);
        m_pendingCompilations.erase(model);
        m_pendingMatrices.erase(model);
        children.erase(it);
        DropPending(removed);
        // The erase has invalidated the iterator, so the loop cannot go on.
        break;
    }
    PurgeImageMap();
}

void wxZO3DCanvas::RemoveModels(const std::set<wxZO3DModel*>& models)
{
    if (models.empty() || !m_root || !m_operator)
        return;
    m_operator->MakeCurrent();
    auto& children = m_root->GetChildren();
    std::set<wxZO3DModel*> removed;
    // The predicate also does the clean-up. This works because std::remove_if calls it exactly
    // once for each child, and before that child's pointer can be overwritten and the model
    // released.
    const auto leaves = [&](const std::shared_ptr<wxZO3DModel>& child) {
        wxZO3DModel* model = child.get();
        if (!models.count(model))
            return false;
        if (model->GetLayer() == wxZO3DWorld::kSceneLayer)
            DamageDrawnBox(model);
        m_drawnBoxes.erase(model);
        m_maskTops.erase(model);
        m_movedTops.erase(model);
        CollectSubtree(model, removed);
        m_pendingUploads.erase(model);
        m_pendingCompilations.erase(model);
        m_pendingMatrices.erase(model);
        return true;
    };
    children.erase(std::remove_if(children.begin(), children.end(), leaves), children.end());
    // Called once for the whole batch, so the scene is walked at most once however many models
    // leave.
    DropPending(removed);
    PurgeImageMap();
}

// This setter and those for scale and rotation replace the whole matrix. Calling one after another
// keeps only the last; SetModelTransform combines all three.
void wxZO3DCanvas::SetModelTranslation(wxZO3DModel* model, const wxZO3DVector& v)
{
    if (!model)
        return;
    wxZO3DMatrix m;
    m.SetTranslation(v);
    SetModelMatrix(model, m);
}

void wxZO3DCanvas::SetModelScale(wxZO3DModel* model, const wxZO3DVector& v)
{
    if (!model)
        return;
    wxZO3DMatrix m;
    m.SetScaling(v);
    SetModelMatrix(model, m);
}

void wxZO3DCanvas::SetModelRotationZ(wxZO3DModel* model, float angle)
{
    SetModelRotation(model, angle, wxZO3DVector(0, 0, 1, 0));
}

// The angle is in radians.
void wxZO3DCanvas::SetModelRotation(wxZO3DModel* model, float angle, const wxZO3DVector& axis)
{
    if (!model)
        return;
    wxZO3DMatrix m;
    m.SetRotation(angle, axis);
    SetModelMatrix(model, m);
}

void wxZO3DCanvas::SetModelTransform(wxZO3DModel* model, const wxZO3DVector& translation, const wxZO3DVector& scale,
                                     float angle, const wxZO3DVector& axis)
{
    if (!model)
        return;
    wxZO3DMatrix s, r, t;
    s.SetScaling(scale);
    r.SetRotation(angle, axis);
    t.SetTranslation(translation);
    SetModelMatrix(model, s.Multiply(r).Multiply(t));
}

void wxZO3DCanvas::SetModelMatrix(wxZO3DModel* model, const wxZO3DMatrix& matrix)
{
    if (!model)
        return;
    model->SetMatrix(matrix);
    // The model's own matrix is new at once, but the world matrices follow in the next
    // UpdateScene.
    QueueMatrixUpdate(model);
}

bool wxZO3DCanvas::LooksAlongZ()
{
    if (!m_camera)
        return false;
    wxZO3DCamera* camera = m_camera.get();
    // An exact type test, because a derived camera could override Unproject with state that the
    // remembered values do not cover. Other cameras are asked afresh each time.
    const bool ortho = typeid(*camera) == typeid(wxZO3DOrthoCamera);
    const float* matrix = camera->GetMatrix().GetData();
    const float zoomX = camera->GetZoomX(), zoomY = camera->GetZoomY();
    SViewAlongZ& seen = m_viewAlongZ;
    // Compared bit for bit: equal bits unproject alike.
    if (ortho && seen.camera == camera && std::memcmp(seen.matrix, matrix, sizeof(seen.matrix)) == 0 &&
        std::memcmp(&seen.zoomX, &zoomX, sizeof(float)) == 0 && std::memcmp(&seen.zoomY, &zoomY, sizeof(float)) == 0)
        return seen.alongZ;
    // One ray stands for all in the orthographic camera, whose direction does not depend on the
    // pixel. The zoom is part of the remembered state because Unproject divides by it: a zero zoom
    // gives NaN here, and the answer is false.
    wxZO3DVector origin, direction;
    m_camera->Unproject(0.0f, 0.0f, origin, direction);
    const bool alongZ = direction.GetX() == 0.0f && direction.GetY() == 0.0f && direction.GetZ() != 0.0f;
    seen.camera = ortho ? camera : nullptr;
    std::memcpy(seen.matrix, matrix, sizeof(seen.matrix));
    seen.zoomX = zoomX;
    seen.zoomY = zoomY;
    seen.alongZ = alongZ;
    return alongZ;
}

// The short way for moves that leave the drawing order alone, such as dragging. If the camera
// looks along z and MoveKeepingDepth accepts the matrix, nothing is queued and no sort follows;
// otherwise it acts like SetModelMatrix.
void wxZO3DCanvas::SetModelMatrixInPlane(wxZO3DModel* model, const wxZO3DMatrix& matrix)
{
    if (!model)
        return;
    // Along z, a centre's distance is its z alone.
    if (!LooksAlongZ()) {
        SetModelMatrix(model, matrix);
        return;
    }
    // Bit for bit: a model put back where it stands changes no pixel.
    if (LayerOf(model) == wxZO3DWorld::kSceneLayer &&
        std::memcmp(model->GetMatrix().GetData(), matrix.GetData(), 16 * sizeof(float)) != 0)
        if (wxZO3DModel* top = TopOf(model))
            m_movedTops.insert(top);
    // An accepted move enters no queue, so the entry in m_movedTops is what tells UpdateScene to
    // damage the old and new places.
    if (!model->MoveKeepingDepth(matrix))
        QueueMatrixUpdate(model);
}

void wxZO3DCanvas::SetModelColour(wxZO3DModel* model, const wxZO3DColor& colour)
{
    ForEachShape(
        model, true, [&](wxZO3DShape& s) { s.SetColour(colour); }, [this](wxZO3DModel* m) { QueueCompilation(m); });
}

wxZO3DColor* wxZO3DCanvas::GetModelColour(wxZO3DModel* model)
{
    if (!model)
        return nullptr;
    // The model's own shapes are asked before its children, depth first, and the first colour
    // found is returned. Changing it through the pointer queues no compilation.
    for (const auto& shape : model->GetShapes())
        if (shape)
            if (wxZO3DColor* colour = shape->GetColour())
                return colour;
    for (const auto& child : model->GetChildren())
        if (wxZO3DColor* colour = GetModelColour(child.get()))
            return colour;
    return nullptr;
}

void wxZO3DCanvas::SetModelGradient(wxZO3DModel* model, int kind, const wxZO3DVector& p1, const wxZO3DColor& c1,
                                    const wxZO3DVector& p2, const wxZO3DColor& c2)
{
    // Any kind other than 1 is passed on as false.
    ForEachShape(
        model, true, [&](wxZO3DShape& s) { s.SetGradient(kind == 1, p1, c1, p2, c2); },
        [this](wxZO3DModel* m) { QueueCompilation(m); });
}

void wxZO3DCanvas::SetModelLinearGradient(wxZO3DModel* model, const wxZO3DVector& p1, const wxZO3DVector& p2,
                                          const std::vector<wxZO3DGradientStop>& stops)
{
    ForEachShape(
        model, true, [&](wxZO3DShape& s) { s.SetLinearGradient(p1, p2, stops); },
        [this](wxZO3DModel* m) { QueueCompilation(m); });
}

void wxZO3DCanvas::SetModelCircularGradient(wxZO3DModel* model, const wxZO3DVector& p1, const wxZO3DVector& p2,
                                            const std::vector<wxZO3DGradientStop>& stops)
{
    ForEachShape(
        model, true, [&](wxZO3DShape& s) { s.SetCircularGradient(p1, p2, stops); },
        [this](wxZO3DModel* m) { QueueCompilation(m); });
}

// ---------------------------------------------------------------- picking

wxZO3DModel* wxZO3DCanvas::HitTestAt(int x, int y)
{
    if (!m_camera)
        return nullptr;
    // Moves the origin from the window's corner to the viewport's centre: in a viewport 800 wide,
    // x = 500 becomes 100.
    const float px = float(x) - float(m_camera->GetViewportWidth()) * 0.5f;
    const float py = float(y) - float(m_camera->GetViewportHeight()) * 0.5f;
    wxZO3DVector point;
    wxZO3DPrimitive* primitive = nullptr;
    wxZO3DShape* shape = nullptr;
    wxZO3DModel* model = nullptr;
    if (Pick(px, py, point, primitive, shape, model))
        return model;
    return nullptr;
}

// The tests run from whole to part: the model lies within the rectangle, the rectangle's corners
// all hit the model, or the model crosses one of the rectangle's sides. requireAll stops after the
// first. A rectangle of at most one pixel each way is a plain pick.
bool wxZO3DCanvas::IsModelInRect(int x, int y, int width, int height, wxZO3DModel* model, bool requireAll)
{
    if (!model || !model->IsVisible())
        return false;
    if (width <= 1 && height <= 1)
        return HitTestAt(x, y) == model;
    if (!m_camera)
        return false;
    const float W = float(m_camera->GetViewportWidth()), H = float(m_camera->GetViewportHeight());
    const float zx = m_camera->GetZoomX(), zy = m_camera->GetZoomY();
    // A camera without a usable zoom maps no window rectangle into the scene.
    if (!(zx != 0.0f && zy != 0.0f && std::isfinite(zx) && std::isfinite(zy)))
        return false;
    const wxZO3DMatrix& placement = m_camera->GetMatrix();
    // The far corner is the last pixel inside: x = 10 and width = 5 give 14.
    const int x1 = x + width - 1, y1 = y + height - 1;
    auto corner = [&](int px, int py, float z) {
        return placement.Transform(wxZO3DVector((float(px) - W / 2) / zx, (float(py) - H / 2) / zy, z, 1.0f));
    };
    const wxZO3DVector a = corner(x, y, 0), b = corner(x1, y, 0), c = corner(x1, y1, 0), d = corner(x, y1, 0);
    // Each plane passes through one corner with its normal along an edge, pointing inwards, so the
    // four together enclose the rectangle.
    if (model->TestAll(a, d.Subtract(a), true) && model->TestAll(b, a.Subtract(b), true) &&
        model->TestAll(c, b.Subtract(c), true) && model->TestAll(d, c.Subtract(d), true))
        return true;
    if (requireAll)
        return false;
    // Catches a rectangle lying inside a large model, whose outline crosses none of the sides. The
    // picks also require that no other model is hit first at a corner.
    if (HitTestAt(x, y) == model && HitTestAt(x1, y) == model && HitTestAt(x1, y1) == model &&
        HitTestAt(x, y1) == model)
        return true;
    const float n = m_camera->GetNear(), f = m_camera->GetFar();
    const wxZO3DVector an = corner(x, y, n), af = corner(x, y, f), bn = corner(x1, y, n), bf = corner(x1, y, f),
                       cn = corner(x1, y1, n), cf = corner(x1, y1, f), dn = corner(x, y1, n), df = corner(x, y1, f);
    // Each quad joins two neighbouring corners at both depths. A rectangle one pixel thin
    // collapses to a single such wall, tested below.
    if (width > 1 && height > 1)
        return model->IntersectsAll(an, bn, bf, af) || model->IntersectsAll(bn, cn, cf, bf) ||
               model->IntersectsAll(cn, dn, df, cf) || model->IntersectsAll(dn, an, af, df);
    if (width > 1)
        return model->IntersectsAll(an, bn, bf, af);
    return model->IntersectsAll(bn, cn, cf, bf);
}

void wxZO3DCanvas::Reset()
{
    // The models stay in the tree, and InitGL keeps an existing root. With the boxes forgotten,
    // the next change to a model that is not queued for compilation drops the picture again, as
    // its old place is unknown.
    DropScenePicture();
    m_drawnBoxes.clear();
    m_maskTops.clear();
    m_movedTops.clear();
    m_pendingUploads.clear();
    m_pendingCompilations.clear();
    m_pendingMatrices.clear();
    PurgeImageMap();
    wxZO3DCanvas::InitGL();
}

void wxZO3DCanvas::ShowModel(wxZO3DModel* model)
{
    if (model)
        model->Show();
}

void wxZO3DCanvas::HideModel(wxZO3DModel* model)
{
    if (model)
        model->Hide();
}

void wxZO3DCanvas::DuplicateShapes(wxZO3DModel* model)
{
    if (!model)
        return;
    // A reference, so that the assignment at the end replaces the model's own entry.
    for (auto& slot : model->GetShapes()) {
        if (!slot)
            continue;
        std::shared_ptr<wxZO3DShape> copy(slot->Clone());
        // The copy of a shape that opens a mask becomes the one that closes it, so a clone drawn
        // after the original ends what the original began. The original's state is not touched.
        if (slot->GetStateB() == wxZO3DShape::kMaskNewLayer)
            copy->SetStateB(wxZO3DShape::kMaskCloseLayer);
        else if (slot->GetStateB() == wxZO3DShape::kMaskUnited)
            copy->SetStateB(wxZO3DShape::kMaskCloseUnited);
        copy->SetModel(model);
        slot = copy;
    }
    for (const auto& child : model->GetChildren())
        DuplicateShapes(child.get());
}

void wxZO3DCanvas::PurgeImageMap()
{
    // The map does not keep its entries alive, so those whose target is gone are swept out here;
    // erase returns the next position to go on from.
    for (auto it = m_imageMap.begin(); it != m_imageMap.end();)
        it = it->second.expired() ? m_imageMap.erase(it) : std::next(it);
}
