// Primitives: the smallest drawable elements of the scene, a list of vertices
// sent to OpenGL in one mode with optional textures. They belong to a shape,
// which sets the drawing state, opens the group of polygon primitives and binds
// the textures; besides drawing they answer the picking and selection questions
// in world space (the owning model's world matrix applied to the positions).
#pragma once

#include "scene3d/Math3D.h"
#include "scene3d/Object.h"
#include "scene3d/Vertex.h"

#include <memory>
#include <vector>

class wxZO3DModel;
class wxZO3DShape;
class wxZO3DTexture;

// What a shape asks of a primitive's material. The layer itself creates none.
class wxZO3DMaterial
{
public:
    virtual ~wxZO3DMaterial();
    virtual void Apply(const wxZO3DMatrix& colourMatrix) = 0;
    virtual bool IsTranslucent(const wxZO3DMatrix& colourMatrix) const = 0;
};

class wxZO3DPrimitive : public wxZO3DObject
{
public:
    using VertexList = std::vector<wxZO3DVertex>;
    using TextureList = std::vector<std::shared_ptr<wxZO3DTexture>>;

    explicit wxZO3DPrimitive(wxZO3DShape* shape);
    // Copies the vertices (a shared list stays shared: a change through
    // GetVertices gives the changing primitive its own); shares the
    // material and textures of the source.
    wxZO3DPrimitive(const wxZO3DPrimitive& other);
    wxZO3DPrimitive& operator=(const wxZO3DPrimitive& other)
    {
        Assign(other);
        return *this;
    }
    ~wxZO3DPrimitive() override;

    wxZO3DPrimitive* Clone() const override;

    virtual wxZO3DShape* GetShape() const { return m_shape; }
    // The vertices to change: a list shared with other primitives is copied
    // first. Read through the const form, which never copies.
    virtual VertexList& GetVertices();
    const VertexList& GetVertices() const { return m_shared ? *m_shared : m_vertices; }
    // Replaces the vertices by the points (empty entries left out), sharing
    // the list with the primitives of this thread that hold an equal one.
    void SetSharedVertices(const std::vector<std::shared_ptr<wxZO3DVector>>& points);
    // Whether the vertices are a list shared as above.
    bool HasSharedVertices() const { return bool(m_shared); }
    virtual std::shared_ptr<wxZO3DMaterial> GetMaterial() const { return m_material; }
    virtual TextureList& GetTextures() { return m_textures; }
    virtual void SetShape(wxZO3DShape* shape) { m_shape = shape; }
    virtual void SetMaterial(const std::shared_ptr<wxZO3DMaterial>& material) { m_material = material; }
    // Clones for another shape: vertices and textures copied ...
    virtual std::shared_ptr<wxZO3DPrimitive> CloneDeepFor(wxZO3DShape* shape) const;
    // ... or vertices copied and textures shared.
    virtual std::shared_ptr<wxZO3DPrimitive> CloneFor(wxZO3DShape* shape) const;
    virtual void UploadTextures();
    // Sends the vertices; colours go through the colour matrix.
    virtual void Draw(const wxZO3DMatrix& colourMatrix);
    virtual void UpdateNormal();
    virtual bool IntersectRay(const wxZO3DVector& origin, const wxZO3DVector& direction, wxZO3DVector& point);
    virtual bool IntersectsQuad(const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                                const wxZO3DVector& q3);
    virtual wxZO3DVector GetCenter(bool firstOnly);
    virtual void SetColour(const wxZO3DColor& colour);
    virtual wxZO3DColor* GetColour();
    // Whether every (all) or any vertex lies strictly on the normal's side.
    virtual bool HitTest(const wxZO3DVector& planePoint, const wxZO3DVector& planeNormal, bool all);
    // Of the local positions; always contains the origin.
    virtual wxZO3DRect GetBoundingRect();
    // width × height × 4 of every texture's image.
    virtual int GetTextureMemory();
    virtual wxZO3DPrimitive& Assign(const wxZO3DPrimitive& other);
    using wxZO3DObject::Assign;

protected:
    // The owning model, or null without a shape or a model.
    wxZO3DModel* GetModel() const;
    const VertexList& Vertices() const { return GetVertices(); }
    // Shares the list with the primitives of this thread that hold an equal one.
    void ShareVertices(VertexList&& vertices);
    // The shared list in use (empty when the primitive holds its own), and
    // its replacement by another shared list.
    const std::shared_ptr<const VertexList>& SharedVertices() const { return m_shared; }
    void ReplaceSharedVertices(std::shared_ptr<const VertexList> shared);
    // The world positions of the vertices; false without a shape or model.
    bool GetWorldPositions(std::vector<wxZO3DVector>& out) const;
    // Colour mode of the shape and whether its colours come from the vertices.
    int GetColourMode() const;
    bool IsLightingOff() const;
    static void SendColour(const wxZO3DMatrix& colourMatrix, const wxZO3DColor& colour);
    static void SendTexCoord(const wxZO3DVertex& vertex);

private:
    wxZO3DShape* m_shape;
    // The primitive's own vertices, unless it holds a shared list (which
    // is then the one in use, and the own one is empty).
    VertexList m_vertices;
    std::shared_ptr<const VertexList> m_shared;
    std::shared_ptr<wxZO3DMaterial> m_material;
    TextureList m_textures;
};

// A polygon, independent triangles or independent quads; the shape opens the
// group in GetMode's mode around Draw.
class wxZO3DPolygonPrimitive : public wxZO3DPrimitive
{
public:
    enum { kPolygon = 0, kTriangles = 1, kQuads = 2 };

    explicit wxZO3DPolygonPrimitive(wxZO3DShape* shape);
    wxZO3DPolygonPrimitive(const wxZO3DPolygonPrimitive& other) = default;

    wxZO3DPolygonPrimitive* Clone() const override;
    void Draw(const wxZO3DMatrix& colourMatrix) override;
    // The same vertices, colours and texture coordinates as glBegin(glMode),
    // Draw and glEnd send, in one array call, leaving the same current colour
    // and texture coordinate behind. False, sending nothing, where it cannot
    // (lighting on, no shape, texture coordinates on some vertices only).
    bool DrawBatched(unsigned glMode, const wxZO3DMatrix& colourMatrix);
    // From the first three or four local positions (unchanged with fewer).
    void UpdateNormal() override;
    bool IntersectRay(const wxZO3DVector& origin, const wxZO3DVector& direction, wxZO3DVector& point) override;
    bool IntersectsQuad(const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                        const wxZO3DVector& q3) override;
    void SetColour(const wxZO3DColor& colour) override;
    wxZO3DColor* GetColour() override;

    virtual int GetMode() const { return m_mode; }
    virtual wxZO3DVector& GetNormal() { return m_normal; }
    virtual void SetMode(int mode) { m_mode = mode; }
    virtual void SetNormal(const wxZO3DVector& normal) { m_normal.Assign(normal); }
    virtual wxZO3DPolygonPrimitive& Assign(const wxZO3DPolygonPrimitive& other);
    using wxZO3DPrimitive::Assign;

private:
    int m_mode = kPolygon;
    wxZO3DVector m_normal;
};

// A line strip, loop or separate segments; never picked.
class wxZO3DPolylinePrimitive : public wxZO3DPrimitive
{
public:
    static constexpr std::uint32_t kClosed = 1u << 24;
    static constexpr std::uint32_t kSegments = 1u << 25;
    static constexpr std::uint32_t kSmooth = 1u << 26;
    static constexpr std::uint16_t kNoStipple = 0xFFFF;

    explicit wxZO3DPolylinePrimitive(wxZO3DShape* shape);
    wxZO3DPolylinePrimitive(const wxZO3DPolylinePrimitive& other) = default;

    wxZO3DPolylinePrimitive* Clone() const override;
    void Draw(const wxZO3DMatrix& colourMatrix) override;
    void SetColour(const wxZO3DColor& colour) override;
    wxZO3DColor* GetColour() override;

    virtual float GetWidth() const { return m_width; }
    virtual int GetStippleFactor() const { return m_stippleFactor; }
    virtual std::uint16_t GetStipplePattern() const { return m_stipplePattern; }
    virtual void SetWidth(float width) { m_width = width; }
    virtual void SetStippleFactor(int factor) { m_stippleFactor = factor; }
    virtual void SetStipplePattern(std::uint16_t pattern) { m_stipplePattern = pattern; }
    virtual wxZO3DPolylinePrimitive& Assign(const wxZO3DPolylinePrimitive& other);
    using wxZO3DPrimitive::Assign;

private:
    float m_width = 1.0f;
    int m_stippleFactor = 1;
    std::uint16_t m_stipplePattern = kNoStipple;
};

// Primitives that open their own glBegin: strips, fans and line lists.
class wxZO3DContinuousPrimitive : public wxZO3DPrimitive
{
public:
    explicit wxZO3DContinuousPrimitive(wxZO3DShape* shape);
    wxZO3DContinuousPrimitive(const wxZO3DContinuousPrimitive& other);

    wxZO3DContinuousPrimitive* Clone() const override;
    void Draw(const wxZO3DMatrix& colourMatrix) override;
    bool IntersectRay(const wxZO3DVector& origin, const wxZO3DVector& direction, wxZO3DVector& point) override;
    bool IntersectsQuad(const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                        const wxZO3DVector& q3) override;
    void SetColour(const wxZO3DColor& colour) override;
    wxZO3DColor* GetColour() override;

    virtual int GetMinimumVertexCount() const { return 3; }
    virtual wxZO3DContinuousPrimitive& Assign(const wxZO3DContinuousPrimitive& other);
    virtual void BeginPrimitive() {}
    // Whether vertex i carries the element colour in flat mode.
    virtual bool IsColourVertex(size_t) const { return false; }
    using wxZO3DPrimitive::Assign;
    // Where every vertex carries its own colour (a smooth colour mode,
    // lighting off, no texture coordinates, no zoom-following width), the
    // stream Draw sends, in one array call, leaving the same current colour
    // behind. False, sending nothing, otherwise.
    bool DrawBatched(const wxZO3DMatrix& colourMatrix);
    // Tells the triangles or quads of a batched draw that reach no pixel
    // that can be drawn.
    class CCellFilter
    {
    public:
        virtual ~CCellFilter() = default;
        // Whether the convex hull of the corners reaches no such pixel.
        virtual bool Misses(const wxZO3DVector* const corners[], size_t count) const = 0;
    };
    // For a fan or a quad strip, what DrawBatched sends less the triangles
    // (P0 Pi Pi+1) or quads (P2i .. P2i+3) the filter turns down: every run
    // of the others in one array call of the same mode, so that each keeps
    // the corners and their order it has in the whole, leaving the same
    // current colour behind. False, sending nothing, for the other kinds
    // and where DrawBatched would be.
    bool DrawBatchedCells(const wxZO3DMatrix& colourMatrix, const CCellFilter& filter);
    // The mode of a batched draw; 0 for the kinds that are never batched.
    virtual unsigned GetBatchMode() const { return 0; }

    // Picking of thin four-vertex lines: the quad widened 5.5 times the stroke width.
    bool IntersectRayWidened(const wxZO3DVector& origin, const wxZO3DVector& direction, wxZO3DVector& point);
    // Picking of zoom-following strokes by the box of their local positions.
    bool IntersectRayBoundingRect(const wxZO3DVector& origin, const wxZO3DVector& direction, wxZO3DVector& point);
    bool IntersectsQuadBoundingRect(const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                                    const wxZO3DVector& q3);

    // The glLineWidth of a line strip, recomputed while drawing for models
    // that follow the zoom.
    float GetLineWidth() const { return m_width; }

protected:
    // Strips walk sliding triangles (P0 P1 P2, P1 P2 P3 ...), the others a fan
    // (P0 P1 P2, P0 P2 P3 ...).
    virtual bool WalksSlidingTriangles() const { return false; }

    float m_width = 1.0f;

    bool FollowsZoom() const;

private:
    void DrawWideLine(float strokeWidth, const wxZO3DMatrix& colourMatrix);
    // Whether DrawBatched draws rather than declining.
    bool IsBatchable() const;
    void BoundingCorners(wxZO3DVector corners[4]) const;
};

class wxZO3DStripPrimitive : public wxZO3DContinuousPrimitive
{
public:
    using wxZO3DContinuousPrimitive::wxZO3DContinuousPrimitive;
    wxZO3DStripPrimitive* Clone() const override;
    virtual wxZO3DStripPrimitive& Assign(const wxZO3DStripPrimitive& other);
    using wxZO3DContinuousPrimitive::Assign;

protected:
    bool WalksSlidingTriangles() const override { return true; }
};

class wxZO3DTriangleStripPrimitive : public wxZO3DStripPrimitive
{
public:
    using wxZO3DStripPrimitive::wxZO3DStripPrimitive;
    wxZO3DTriangleStripPrimitive* Clone() const override;
    int GetMinimumVertexCount() const override { return 3; }
    void BeginPrimitive() override;
    bool IsColourVertex(size_t i) const override { return i > 1; }
    virtual wxZO3DTriangleStripPrimitive& Assign(const wxZO3DTriangleStripPrimitive& other);
    using wxZO3DStripPrimitive::Assign;
};

class wxZO3DQuadStripPrimitive : public wxZO3DStripPrimitive
{
public:
    using wxZO3DStripPrimitive::wxZO3DStripPrimitive;
    wxZO3DQuadStripPrimitive* Clone() const override;
    int GetMinimumVertexCount() const override { return 4; }
    void BeginPrimitive() override;
    unsigned GetBatchMode() const override;
    bool IsColourVertex(size_t i) const override { return i >= 2 && i % 2 == 0; }
    virtual wxZO3DQuadStripPrimitive& Assign(const wxZO3DQuadStripPrimitive& other);
    using wxZO3DStripPrimitive::Assign;
};

class wxZO3DLineStripPrimitive : public wxZO3DStripPrimitive
{
public:
    // A stroke that follows the zoom is drawn as the area the published
    // movie fills for it, with smoothed edges (scene3d/StrokeOutline.h),
    // instead of as a GL line.
    static constexpr std::uint32_t kFilledOutline = 1u << 27;

    using wxZO3DStripPrimitive::wxZO3DStripPrimitive;
    wxZO3DLineStripPrimitive* Clone() const override;
    int GetMinimumVertexCount() const override { return 2; }
    void BeginPrimitive() override;
    void Draw(const wxZO3DMatrix& colourMatrix) override;
    bool IsColourVertex(size_t) const override { return true; }
    virtual wxZO3DLineStripPrimitive& Assign(const wxZO3DLineStripPrimitive& other);
    using wxZO3DStripPrimitive::Assign;
};

class wxZO3DTriangleFanPrimitive : public wxZO3DContinuousPrimitive
{
public:
    using wxZO3DContinuousPrimitive::wxZO3DContinuousPrimitive;
    wxZO3DTriangleFanPrimitive* Clone() const override;
    int GetMinimumVertexCount() const override { return 4; }
    void BeginPrimitive() override;
    unsigned GetBatchMode() const override;
    bool IsColourVertex(size_t i) const override { return i > 1; }
};

// Drawn as independent quads.
class wxZO3DLineListPrimitive : public wxZO3DContinuousPrimitive
{
public:
    using wxZO3DContinuousPrimitive::wxZO3DContinuousPrimitive;
    wxZO3DLineListPrimitive* Clone() const override;
    int GetMinimumVertexCount() const override { return 2; }
    void BeginPrimitive() override;
    bool IsColourVertex(size_t) const override { return true; }
};
