// The retained scene graph: models with a local and a derived world matrix, an
// ordered list of shapes and an ordered list of child models, under a world
// that keeps the stencil-mask bookkeeping of the frame being drawn.
//
// Ownership runs downwards through shared pointers (world → root, model →
// shapes and children); a model's world and parent are plain pointers that the
// owner keeps valid.
#pragma once

#include "scene3d/Math3D.h"
#include "scene3d/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class wxZO3DCamera;
class wxZO3DPrimitive;
class wxZO3DShape;
class wxZO3DWorld;

// The depth extent of the scene: the span between a camera's near and far
// planes; canvases place the camera half of it away from the drawing plane.
float wxZO3DGetDepthRange();

// The rule of the plane tests of models, shapes and primitives: with all,
// false at the first item that fails and true at the end; without, true at the
// first item that passes and false at the end.
template <typename Items, typename Test>
bool PassesPlaneTest(const Items& items, bool all, Test test)
{
    for (const auto& item : items) {
        const bool r = test(item);
        if (all && !r)
            return false;
        if (!all && r)
            return true;
    }
    return all;
}

// One 32-bit value kept for the owner's use; the layer never reads it.
class wxZO3DCustomDataKeeper
{
public:
    std::uint32_t GetCustomData() const { return m_customData; }
    void SetCustomData(std::uint32_t value) { m_customData = value; }

private:
    std::uint32_t m_customData = 0;
};

class wxZO3DModel : public wxZO3DObject, public wxZO3DCustomDataKeeper
{
public:
    using ShapeList = std::vector<std::shared_ptr<wxZO3DShape>>;
    using ModelList = std::vector<std::shared_ptr<wxZO3DModel>>;

    // Does not insert the model into the parent's children; the caller does.
    wxZO3DModel(wxZO3DWorld* world, wxZO3DModel* parent);
    // Shares the source's shapes and children.
    wxZO3DModel(const wxZO3DModel& other);
    wxZO3DModel& operator=(const wxZO3DModel& other)
    {
        Assign(other);
        return *this;
    }
    ~wxZO3DModel() override;

    wxZO3DModel* Clone() const override;

    virtual wxZO3DWorld* GetWorld() const { return m_world; }
    virtual wxZO3DMatrix& GetMatrix() { return m_matrix; }
    virtual ShapeList& GetShapes() { return m_shapes; }
    virtual wxZO3DModel* GetParent() const { return m_parent; }
    virtual ModelList& GetChildren() { return m_children; }
    virtual wxZO3DMatrix& GetWorldMatrix() { return m_worldMatrix; }
    virtual bool IsVisible() const { return m_visible; }
    virtual void SetUserFloat(float width) { m_strokeWidth = width; }
    virtual float GetUserFloat() const { return m_strokeWidth; }
    virtual void SetWorld(wxZO3DWorld* world) { m_world = world; }
    // The world matrix is not recomputed until UpdateWorldMatrix.
    virtual void SetMatrix(const wxZO3DMatrix& matrix) { m_matrix.Assign(matrix); }
    virtual void SetParent(wxZO3DModel* parent) { m_parent = parent; }
    virtual void UpdateWorldMatrix();
    virtual void UpdateWorldMatrices();
    // Replaces the local matrix and updates the world matrices at once. True
    // when the model has no children and its world matrix keeps its z row
    // and its being the identity or not: then every centre the depth sort
    // reads keeps its z (see wxZO3DCanvas::SetModelMatrixInPlane).
    bool MoveKeepingDepth(const wxZO3DMatrix& matrix);
    virtual void CompileShapes();
    virtual void CompileAll();
    virtual void UploadTextures();
    virtual void UploadAll();
    // The own shapes under the world matrix; children are drawn by DrawAll.
    virtual void Draw(int pass);
    virtual void DrawAll(int pass);
    // The last shape in the list that the ray hits (the topmost drawn).
    virtual bool HitTestShapes(const wxZO3DVector& origin, const wxZO3DVector& direction, wxZO3DVector& point,
                               wxZO3DPrimitive*& primitive, wxZO3DShape*& shape);
    // The own hit, unless the first hitting visible child (last first) is
    // strictly nearer to the origin.
    virtual bool HitTest(const wxZO3DVector& origin, const wxZO3DVector& direction, wxZO3DVector& point,
                         wxZO3DPrimitive*& primitive, wxZO3DShape*& shape, wxZO3DModel*& model);
    virtual void Show() { m_visible = true; }
    virtual void Hide() { m_visible = false; }
    // The drawing layer of a direct child of the root (see wxZO3DWorld);
    // deeper models are drawn with their parent and ignore theirs.
    int GetLayer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    virtual wxZO3DVector GetCenter(bool firstOnly);
    virtual wxZO3DVector GetCenterAll(bool firstOnly);
    // Back to front along the camera's central viewing ray.
    virtual void SortShapes(wxZO3DCamera& camera);
    virtual void SortAll(wxZO3DCamera& camera);
    // SortAll for the children of one layer alone: they are put back to
    // front among themselves, in the places of the list they held, and
    // sorted inside; every other child stays where it is, unsorted.
    void SortLayerChildren(wxZO3DCamera& camera, int layer);
    virtual bool TestShapes(const wxZO3DVector& planePoint, const wxZO3DVector& planeNormal, bool all);
    virtual bool TestAll(const wxZO3DVector& planePoint, const wxZO3DVector& planeNormal, bool all);
    virtual bool IntersectsShapes(const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                                  const wxZO3DVector& q3);
    virtual bool IntersectsAll(const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                               const wxZO3DVector& q3);
    virtual wxZO3DModel& Assign(const wxZO3DModel& other);
    using wxZO3DObject::Assign;

    // Read by the continuous primitives for strokes that keep their width on
    // screen: the stroke width in document units is the user float, the zoom
    // factor is written by the scrolled canvas and the stroke builders.
    float m_zoomFactor = 1.0f;
    bool m_followsZoom = false;

private:
    wxZO3DWorld* m_world;
    wxZO3DMatrix m_matrix;
    ShapeList m_shapes;
    wxZO3DModel* m_parent;
    ModelList m_children;
    bool m_visible = true;
    float m_strokeWidth = 1.0f;
    wxZO3DMatrix m_worldMatrix;
    int m_layer = 0;
};

class wxZO3DWorld : public wxZO3DObject
{
public:
    using MatrixPtr = std::shared_ptr<wxZO3DMatrix>;

    wxZO3DWorld();
    // Copies the object part only: no root, layer 0, empty stacks.
    wxZO3DWorld(const wxZO3DWorld& other);
    wxZO3DWorld& operator=(const wxZO3DWorld& other)
    {
        Assign(other);
        return *this;
    }
    ~wxZO3DWorld() override;

    wxZO3DWorld* Clone() const override;

    virtual std::shared_ptr<wxZO3DModel> GetRootModel() const { return m_root; }
    virtual int GetMaskLayer() const { return m_maskLayer; }
    virtual void SetRootModel(const std::shared_ptr<wxZO3DModel>& root) { m_root = root; }
    // The root's children are drawn in layers: every child of the scene layer
    // in the root's order, then every child of the overlay layer. What is
    // drawn in a lower layer never depends on a higher one, so a picture of
    // the lower layers can stand in for drawing them again.
    static constexpr int kSceneLayer = 0;
    static constexpr int kOverlayLayer = 1;
    static constexpr int kLayerCount = 2;

    // Draws the whole tree, layer by layer, then resets the mask bookkeeping
    // for the next frame.
    virtual void Render(int pass);
    // Draws one layer (the root's own shapes belong to the scene layer) and
    // resets the mask bookkeeping: a layer never leaves a mask open for the
    // next one.
    virtual void RenderLayer(int pass, int layer);
    // Whether any child of the root is in the layer.
    bool HasLayer(int layer) const;
    // Children of the root that RenderLayer leaves out while it is set (a
    // redraw of part of the frame leaves out what lies wholly beside it).
    void SetLeftOut(std::function<bool(const wxZO3DModel&)> leftOut) { m_leftOut = std::move(leftOut); }
    // Layer n uses stencil bit n − 1; the layer never goes above 31.
    virtual int PushMaskLayer();
    virtual int PopMaskLayer();
    virtual void PopMask();
    virtual void PushMask(const MatrixPtr& inside);
    virtual MatrixPtr TopMask() const;
    virtual void PopMask2();
    virtual void PushMask2(const MatrixPtr& outside);
    virtual MatrixPtr TopMask2() const;
    virtual wxZO3DWorld& Assign(const wxZO3DWorld& other);
    using wxZO3DObject::Assign;

private:
    std::shared_ptr<wxZO3DModel> m_root;
    int m_maskLayer = 0;
    std::vector<MatrixPtr> m_inside;
    std::vector<MatrixPtr> m_outside;
    std::function<bool(const wxZO3DModel&)> m_leftOut;
};
