// The scene canvas: the one interface through which the rest of the program
// puts polygons, lines, text and images on an OpenGL surface. Callers ask the
// canvas to create a model (always a direct child of its root model), then
// move, colour, mask, outline, hide or remove it through further operations.
// Creating and changing models only queues work; UpdateScene does it (display
// lists, texture uploads, world matrices, one depth sort) and the next Render
// draws what the models hold.
//
// The canvas issues no OpenGL call itself: every step goes through its
// back-end operator, which it owns.
//
// Image models share their tiled textures through the process-wide image
// shape cache: an image is cut into tiles once per process; later models of
// the same image (on any canvas) start from a copy of the cached shape.
#pragma once

#include "scene3d/Math3D.h"

#include <wx/image.h>

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

class wxZO3DCamera;
class wxZO3DFont;
class wxZO3DLibOperator;
class wxZO3DLight;
class wxZO3DModel;
class wxZO3DPrimitive;
class wxZO3DShape;
class wxZO3DWorld;

// Orders images by the identity of their shared pixel data: two wxImage
// objects that share their data are one key, a copy with its own pixels is
// another. Keys hold the image, so the data (and its address) stays alive
// while an entry exists and cannot be mistaken for a later image.
struct SZO3DImageLess
{
    bool operator()(const wxImage& a, const wxImage& b) const { return a.GetRefData() < b.GetRefData(); }
};

// One cached image shape per image, bounded by the texture memory of the
// cached shapes. Everything runs on the GUI thread; there is no locking.
class wxZO3DCacheShapeOperator
{
public:
    // The sum of the cached shapes' texture memory stays within this many
    // bytes, except for one image that alone exceeds it.
    static constexpr int kLimit = 0x1400000;

    // The process-wide instance.
    static wxZO3DCacheShapeOperator& Get();

    virtual ~wxZO3DCacheShapeOperator();
    // A new ownerless copy of the cached shape of the image, or null. The
    // recency order does not change.
    virtual std::shared_ptr<wxZO3DShape> Find(const wxImage& image);
    // Stores the shape for an image not yet cached (evicting the least
    // recently added first); for a cached image keeps the stored shape and
    // moves the image to the front of the recency order.
    virtual void Add(const wxImage& image, const std::shared_ptr<wxZO3DShape>& shape);
    virtual void Clear();
    virtual void EvictToFit(int bytes);

    int GetTotal() const { return m_total; }
    size_t GetCount() const { return m_shapes.size(); }
    // Images from the most recently added to the least.
    const std::list<wxImage>& GetRecency() const { return m_recency; }

private:
    std::map<wxImage, std::shared_ptr<wxZO3DShape>, SZO3DImageLess> m_shapes;
    std::list<wxImage> m_recency;
    std::map<wxImage, std::list<wxImage>::iterator, SZO3DImageLess> m_index;
    int m_total = 0;
};

// Empties the process-wide image shape cache (at application exit).
void ClearShapeCache();

class wxZO3DCanvas
{
public:
    using PointList = std::vector<std::shared_ptr<wxZO3DVector>>;
    using LightList = std::vector<std::shared_ptr<wxZO3DLight>>;

    // Object flags the canvas sets on polyline primitives.
    static constexpr std::uint32_t kPolylineClosed = 0x1000000;
    static constexpr std::uint32_t kPolylineSegments = 0x2000000;
    static constexpr std::uint32_t kPolylineSmooth = 0x4000000;

    // Takes ownership of the operator. With another canvas, this one draws
    // the same scene (its root and world); camera, lights and colours are
    // never shared. Runs this class's InitGL.
    wxZO3DCanvas(wxZO3DLibOperator* op, wxZO3DCanvas* share);
    wxZO3DCanvas(const wxZO3DCanvas&) = delete;
    wxZO3DCanvas& operator=(const wxZO3DCanvas&) = delete;
    // Deletes the operator first, then releases the scene.
    virtual ~wxZO3DCanvas();

    virtual wxZO3DModel* GetRootModel() { return m_root; }
    virtual LightList& GetLights() { return m_lights; }
    virtual std::shared_ptr<wxZO3DCamera> GetCamera() { return m_camera; }
    virtual std::shared_ptr<wxZO3DWorld> GetWorld() { return m_world; }
    virtual wxZO3DColor& GetBackgroundColour() { return m_background; }
    virtual wxZO3DColor& GetAmbientColour() { return m_ambient; }
    // Changes only the canvas's pointer, not the world's root.
    virtual void SetRootModel(wxZO3DModel* root)
    {
        m_root = root;
        DropScenePicture();
    }
    virtual void SetCamera(const std::shared_ptr<wxZO3DCamera>& camera) { m_camera = camera; }
    virtual void SetWorld(const std::shared_ptr<wxZO3DWorld>& world)
    {
        m_world = world;
        DropScenePicture();
    }
    virtual void SetBackgroundColour(const wxZO3DColor& colour) { m_background.Assign(colour); }
    virtual void SetAmbientColour(const wxZO3DColor& colour) { m_ambient.Assign(colour); }

    // Makes the context current; creates world and root when there is none.
    virtual void InitGL();
    // Clears and draws the world with the pass (non-zero: from display lists).
    virtual void Render(int pass);
    // Draws what Render draws, keeping a picture of the scene layer in the
    // operator: while the scene layer stays as it was (no model of it added,
    // removed, reordered or changed through the canvas, the same background,
    // ambient colour, camera and viewport) a later call puts the picture back
    // and draws the overlay layer alone. Where no picture can be kept (an
    // operator without pictures, lights set, a failed copy) it is Render.
    virtual void RenderKeepingScene(int pass);
    // Forgets the picture of the scene layer: for a caller that changed a
    // model of it without going through the canvas.
    void DropScenePicture() { ++m_sceneRevision; }
    // Whether the last RenderKeepingScene drew the kept picture.
    bool DrewKeptPicture() const { return m_drewPicture; }
    // How many RenderKeepingScene calls drew the scene layer in full and how
    // many put the kept picture back instead: what a caller (a test, a
    // measurement) reads to see which way its paints went.
    struct SKeepingCounts
    {
        std::uint64_t full = 0;
        std::uint64_t kept = 0;
        // Paints that put the picture back and drew the changed area again.
        std::uint64_t repaired = 0;
    };
    const SKeepingCounts& GetKeepingCounts() const { return m_keepingCounts; }
    // Puts a direct child of the root into a drawing layer
    // (wxZO3DWorld::kSceneLayer or kOverlayLayer).
    virtual void SetModelLayer(wxZO3DModel* model, int layer);
    virtual void SetViewportSize(const int size[2]);
    // (x, y): pixels from the viewport's centre.
    virtual bool Pick(float x, float y, wxZO3DVector& point, wxZO3DPrimitive*& primitive, wxZO3DShape*& shape,
                      wxZO3DModel*& model);

    virtual wxZO3DModel* AddImageBillboard(const wxImage& image, float width, float height, bool option1,
                                           bool option2, int magFilter, int minFilter, bool centred);
    // Null for an invalid image or an image that cannot be tiled.
    virtual wxZO3DModel* AddImageModel(const wxImage& image, int magFilter, int minFilter, bool centred);
    virtual wxZO3DModel* CreateTriangulatedPolygon(const PointList& points);
    virtual wxZO3DModel* CreatePolygon(const PointList& points);
    virtual wxZO3DModel* CreateQuad(const wxZO3DVector& p1, const wxZO3DVector& p2, const wxZO3DVector& p3,
                                    const wxZO3DVector& p4);
    virtual wxZO3DModel* CreateTriangle(const wxZO3DVector& p1, const wxZO3DVector& p2, const wxZO3DVector& p3);
    virtual wxZO3DModel* CreateTriangleStrip(const PointList& points);
    virtual wxZO3DModel* CreateQuadStrip(const PointList& points);
    virtual wxZO3DModel* CreateTriangleFan(const PointList& points);
    virtual wxZO3DModel* CreateLineList(const PointList& points);
    virtual wxZO3DModel* CreateLineStrip(const PointList& points);
    // A point whose marker is set starts a new contour.
    virtual wxZO3DModel* CreateTessellatedPolygon(const PointList& points);
    // A closed polygon of 180 points inscribed in the box.
    virtual wxZO3DModel* CreateEllipse(float x, float y, float width, float height, float depth);
    virtual wxZO3DModel* CreateTextBillboard(const wxZO3DFont& font, const wxZO3DColor& textColour,
                                             const wxString& text, const wxZO3DColor& background);
    // Over a transparent background.
    virtual wxZO3DModel* CreateBlackTextBillboard(const wxZO3DFont& font, const wxZO3DColor& textColour,
                                                  const wxString& text);
    virtual wxZO3DModel* CreateTextOutline(const wxZO3DFont& font, const wxZO3DColor& fill, const wxString& text);
    // Separate segments (connected false) win over a closed loop; the
    // pattern's 16 bits, 0xFFFF for a solid line.
    virtual wxZO3DModel* CreatePolylineShape(const PointList& points, const wxZO3DColor& colour, bool closed,
                                             bool connected, bool smooth, float width, int stippleFactor,
                                             int stipplePattern);
    virtual void SetModelMaskMode(wxZO3DModel* model, const wxZO3DMatrix& inside, const wxZO3DMatrix& outside,
                                  bool united);
    // A hidden copy with shapes of its own (sharing primitives and children).
    virtual wxZO3DModel* CloneModel(wxZO3DModel* model);
    // Outlines the model's own polygon shapes.
    virtual void SetModelOutline(wxZO3DModel* model, const wxZO3DColor& colour, float width, int stippleFactor,
                                 int stipplePattern);
    // Does the queued work: texture uploads, compilations, matrix updates,
    // then one depth sort when anything was compiled or moved.
    virtual void UpdateScene();
    // Removes a direct child of the root; deeper models cannot be removed.
    virtual void RemoveModel(wxZO3DModel* model);
    // RemoveModel of each, in one pass over the root's children: removing
    // many models one by one costs a pass for each.
    virtual void RemoveModels(const std::set<wxZO3DModel*>& models);
    // Each replaces the model's whole local matrix.
    virtual void SetModelTranslation(wxZO3DModel* model, const wxZO3DVector& v);
    virtual void SetModelScale(wxZO3DModel* model, const wxZO3DVector& v);
    virtual void SetModelRotationZ(wxZO3DModel* model, float angle);
    virtual void SetModelRotation(wxZO3DModel* model, float angle, const wxZO3DVector& axis);
    // scale × rotation × translation: a point is translated, rotated, scaled.
    virtual void SetModelTransform(wxZO3DModel* model, const wxZO3DVector& translation, const wxZO3DVector& scale,
                                   float angle, const wxZO3DVector& axis);
    virtual void SetModelMatrix(wxZO3DModel* model, const wxZO3DMatrix& matrix);
    // As SetModelMatrix, for a model moved within its depth, as the models of
    // one frame are in the next: the world matrices are updated at once, and
    // when no centre changes its distance along the camera's line of sight
    // (the camera looks along z and wxZO3DModel::MoveKeepingDepth holds)
    // nothing is queued, so the depth order stands without a sort.
    virtual void SetModelMatrixInPlane(wxZO3DModel* model, const wxZO3DMatrix& matrix);
    virtual void SetModelColour(wxZO3DModel* model, const wxZO3DColor& colour);
    virtual wxZO3DColor* GetModelColour(wxZO3DModel* model);
    // Kind 1 circular, any other value linear.
    virtual void SetModelGradient(wxZO3DModel* model, int kind, const wxZO3DVector& p1, const wxZO3DColor& c1,
                                  const wxZO3DVector& p2, const wxZO3DColor& c2);
    // A linear gradient of any number of stops from p1 (place 0) to p2 (place 1).
    void SetModelLinearGradient(wxZO3DModel* model, const wxZO3DVector& p1, const wxZO3DVector& p2,
                                const std::vector<wxZO3DGradientStop>& stops);
    // A circular gradient of any number of stops about p1, place 1 at the
    // distance of p2.
    void SetModelCircularGradient(wxZO3DModel* model, const wxZO3DVector& p1, const wxZO3DVector& p2,
                                  const std::vector<wxZO3DGradientStop>& stops);
    // (x, y): window pixels.
    virtual wxZO3DModel* HitTestAt(int x, int y);
    // Whether the visible model lies inside the rectangle (window pixels) or,
    // unless all is required, contains it or crosses its edges.
    virtual bool IsModelInRect(int x, int y, int width, int height, wxZO3DModel* model, bool requireAll);
    // Drops the queued work undone; the models stay.
    virtual void Reset();
    // The visible flag decides picking and selection only, not drawing.
    virtual void ShowModel(wxZO3DModel* model);
    virtual void HideModel(wxZO3DModel* model);
    virtual wxZO3DModel* AddPrimitiveModel(const PointList& points, wxZO3DPrimitive* primitive);
    // Takes ownership of the shape.
    virtual wxZO3DModel* AddShape(wxZO3DShape* shape);
    virtual void DuplicateShapes(wxZO3DModel* model);
    virtual void PurgeImageMap();

    wxZO3DLibOperator* GetOperator() const { return m_operator; }
    // The queued work, for callers that check what UpdateScene will do.
    const std::set<wxZO3DModel*>& GetPendingUploads() const { return m_pendingUploads; }
    const std::set<wxZO3DModel*>& GetPendingCompilations() const { return m_pendingCompilations; }
    const std::set<wxZO3DModel*>& GetPendingMatrixUpdates() const { return m_pendingMatrices; }
    size_t GetImageMapSize() const { return m_imageMap.size(); }

protected:
    void QueueCompilation(wxZO3DModel* model) { m_pendingCompilations.insert(model); }
    void QueueMatrixUpdate(wxZO3DModel* model) { m_pendingMatrices.insert(model); }

private:
    // Drops the queued work of the models of a removed subtree that nothing
    // in the scene holds any more.
    void DropPending(const std::set<wxZO3DModel*>& removed);
    // Whether the camera looks along z, as SetModelMatrixInPlane asks it.
    bool LooksAlongZ();
    // The layer of the root's child that holds the model; models outside
    // the tree count as the scene layer.
    int LayerOf(const wxZO3DModel* model) const;
    bool TouchesSceneLayer(const std::set<wxZO3DModel*>& models) const;
    // The direct child of the root that holds the model; null outside the
    // tree.
    wxZO3DModel* TopOf(wxZO3DModel* model) const;
    // Whether each model lies under an overlay-layer child of the root.
    bool OverlaysOnly(const std::set<wxZO3DModel*>& models) const;
    // Whether every overlay-layer child of the root is hidden (and the root
    // holds no shapes to order).
    bool OverlaysHidden() const;
    // The scene-layer models among them, as direct children of the root.
    void CollectSceneTops(const std::set<wxZO3DModel*>& models, std::set<wxZO3DModel*>& out) const;
    // What a change of the scene layer's models costs the kept picture: the
    // boxes they stood in and stand in now are drawn again; a model whose box
    // is not known drops the picture.
    void DamageBox(const float box[4]);
    void DamageDrawnBox(wxZO3DModel* top);
    void NoteDrawnBox(wxZO3DModel* top);

    // What the scene layer's picture was drawn from.
    struct SSceneKey
    {
        std::uint64_t revision = 0;
        std::uint64_t order = 0;
        const wxZO3DWorld* world = nullptr;
        float background[4] = {};
        float ambient[4] = {};
        // The camera: its placement, zooms, viewport and depth range.
        const wxZO3DCamera* camera = nullptr;
        float view[22] = {};
        bool operator==(const SSceneKey& other) const;
        // The same but perhaps for the order of the scene layer's models.
        bool SameViewAs(const SSceneKey& other) const;
    };
    SSceneKey CurrentSceneKey() const;

    // What LooksAlongZ last found for an orthographic camera: every model
    // of a frame asks, and the answer depends on its matrix and zoom alone.
    struct SViewAlongZ
    {
        const wxZO3DCamera* camera = nullptr;
        float matrix[16] = {};
        float zoomX = 0.0f, zoomY = 0.0f;
        bool alongZ = false;
    };

    wxZO3DLibOperator* m_operator;
    wxZO3DModel* m_root = nullptr;
    LightList m_lights;
    std::shared_ptr<wxZO3DCamera> m_camera;
    std::shared_ptr<wxZO3DWorld> m_world;
    wxZO3DColor m_background;
    wxZO3DColor m_ambient;
    std::multimap<wxImage, std::weak_ptr<wxZO3DShape>, SZO3DImageLess> m_imageMap;
    std::set<wxZO3DModel*> m_pendingUploads;
    std::set<wxZO3DModel*> m_pendingCompilations;
    std::set<wxZO3DModel*> m_pendingMatrices;
    SViewAlongZ m_viewAlongZ;
    std::uint64_t m_sceneRevision = 0;
    SSceneKey m_pictureKey;
    // What the last full render drew: a picture is kept only of a scene
    // that stood still since then (one that changes at every paint, as in
    // scrolling or playback, would never be drawn from it).
    SSceneKey m_renderedKey;
    bool m_pictureKept = false;
    bool m_drewPicture = false;
    SKeepingCounts m_keepingCounts;
    // The world box (x0, y0, x1, y1) each scene-layer child of the root
    // covered when the canvas last brought it up to date.
    std::map<const wxZO3DModel*, std::array<float, 4>> m_drawnBoxes;
    // Those of them that hold a stencil mask.
    std::set<const wxZO3DModel*> m_maskTops;
    // Scene-layer children moved in place since then.
    std::set<wxZO3DModel*> m_movedTops;
    // What changed since the picture was drawn: the union of the boxes.
    bool m_damaged = false;
    float m_damage[4] = {};
};
