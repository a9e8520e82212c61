// A shape: what a model draws, an ordered list of primitives with common
// drawing state (colour mode, mask state and the two mask colour matrices).
//
// Besides answering the scene's picking, sorting and selection questions, a
// shape compiles its primitives into a display list, draws them in opaque and
// translucent groups, and takes part in two stencil techniques: masks (a mask
// writes its layer's stencil bit, content drawn while it is open is clipped
// to it, a closing copy clears the bit again) and gradient fills (the shape
// writes its own silhouette and draws the gradient geometry clipped to it).
//
// Stencil layer n uses bit n - 1. A layer deeper than the stencil bits of the
// current framebuffer cannot be represented: content under it is not drawn at
// all, so such a mask shows as missing content rather than as no clipping.
#pragma once

#include "scene3d/Math3D.h"
#include "scene3d/Object.h"

#include <memory>
#include <vector>

namespace NZoGL {
class CContext;
}

class wxZO3DModel;
class wxZO3DPrimitive;

// A set of window pixels, for renders that only need some of them.
class wxZO3DDrawRegion
{
public:
    virtual ~wxZO3DDrawRegion() = default;
    // Whether any pixel of the window rectangle (x, y, width, height) is in
    // the set.
    virtual bool Touches(const int box[4]) const = 0;
};

// Notes that the shapes of one render take, so that the next render of the
// same scene (the same shapes in the same order) can leave out every shape
// that provably writes no pixel of a region: a content shape made of
// polygons whose window bounds miss the region (masks always draw, since
// what follows them depends on their stencil). A shape left out sets the
// current colour, texture coordinate, texture and line width that it left
// behind in the noted render, for the shapes after it that draw with them.
//
// The notes also tell whether any shape wrote an alpha that is not its
// coverage (without blending and below full opacity: a translucent outline,
// a lit shape), which a render reading coverage from alpha must know.
class wxZO3DShapeNotes
{
public:
    wxZO3DShapeNotes() = default;
    ~wxZO3DShapeNotes();
    wxZO3DShapeNotes(const wxZO3DShapeNotes&) = delete;
    wxZO3DShapeNotes& operator=(const wxZO3DShapeNotes&) = delete;

    // Shapes drawn from now on take notes (the earlier ones are dropped);
    // without leftStates only whether one wrote uncovered alpha, for a
    // render that is never replayed.
    void Record(bool leftStates = true);
    // Shapes drawn from now on are left out where they miss the region,
    // which must outlive the replay. When no opaque write can have reached
    // the region (it holds partly covered pixels of the noted render), the
    // shapes that wrote nothing but full opacity there are left out too.
    void Replay(const wxZO3DDrawRegion& region, bool opaqueWritesMiss = false);
    // Shapes draw as usual again.
    void Stop();

    bool WroteUncoveredAlpha() const { return m_uncoveredAlpha; }
    // Shapes left out since Replay.
    int GetSkipped() const { return m_skipped; }

    // What a drawn shape leaves behind that later drawing may use unset.
    struct SLeftState {
        float colour[4];
        float texCoord[4];
        float lineWidth;
        int texture;
        // Every pixel the shape wrote was written fully opaque.
        bool opaque;
    };

private:
    friend class wxZO3DShape;
    std::vector<SLeftState> m_left;
    const wxZO3DDrawRegion* m_region = nullptr;
    size_t m_next = 0;
    int m_skipped = 0;
    bool m_opaqueWritesMiss = false;
    bool m_recording = false;
    bool m_keepsLeftStates = false;
    bool m_uncoveredAlpha = false;
};

class wxZO3DShape : public wxZO3DObject
{
public:
    using PrimitiveList = std::vector<std::shared_ptr<wxZO3DPrimitive>>;

    // Object flags of shapes.
    static constexpr std::uint32_t kCulling = 0x100;
    static constexpr std::uint32_t kLightingOff = 0x200;
    static constexpr std::uint32_t kLineLoopGroups = 0x400;
    static constexpr std::uint32_t kOutline = 0x10000;

    // Mask states (GetStateB); any other value behaves as kContent.
    static constexpr int kContent = 0;
    // A mask opening a new stencil layer, and one united with the mask above
    // it (the same layer).
    static constexpr int kMaskNewLayer = 1;
    static constexpr int kMaskUnited = 2;
    // The closing copies of those two: the first closes the layer, the
    // second leaves it open.
    static constexpr int kMaskCloseLayer = 3;
    static constexpr int kMaskCloseUnited = 4;
    // Writes its own silhouette, draws the gradient inside it, clears it.
    static constexpr int kGradientFill = 5;

    explicit wxZO3DShape(wxZO3DModel* model);
    // The same owner and primitives (shared), colour mode, depth offset, mask
    // state and matrices.
    wxZO3DShape(const wxZO3DShape& other);
    wxZO3DShape& operator=(const wxZO3DShape& other)
    {
        Assign(other);
        return *this;
    }
    // Deletes the display lists in the context they were compiled in.
    ~wxZO3DShape() override;

    wxZO3DShape* Clone() const override;

    virtual wxZO3DModel* GetModel() const { return m_model; }
    virtual bool IsCullingOn() const { return (GetFlags() & kCulling) != 0; }
    // Colour mode: 0 one colour per primitive, 1 (and 2) gradient with smooth shading.
    virtual int GetStateA() const { return m_colourMode; }
    virtual float GetDepthOffset() const { return m_depthOffset; }
    // Mask state, one of the k* states above.
    virtual int GetStateB() const { return m_maskState; }
    virtual void SetModel(wxZO3DModel* model) { m_model = model; }
    virtual void SetCulling(bool on);
    virtual void SetStateA(int mode) { m_colourMode = mode; }
    virtual void SetDepthOffset(float offset) { m_depthOffset = offset; }
    virtual void SetStateB(int state) { m_maskState = state; }
    // A clone bound to the model with copies of the primitives (vertices and
    // textures copied) ...
    virtual std::shared_ptr<wxZO3DShape> CloneFor(wxZO3DModel* model) const;
    // ... or with vertices copied and textures shared.
    virtual std::shared_ptr<wxZO3DShape> CloneForModel(wxZO3DModel* model) const;
    // Records the primitives (and, for a gradient fill, the gradient geometry)
    // into display lists in the current context, replacing older lists.
    virtual void Compile();
    // What Compile does besides recording the lists, for canvases that never
    // draw from lists; nothing here.
    virtual void PrepareDrawing() {}
    virtual void UploadTextures();
    // Whether a primitive has a texture without its OpenGL texture.
    bool HasTexturesToBuild() const;
    // Draws with the culling, lighting and stencil state the flags and the
    // mask state ask for; nothing without a model or world. A pass whose low
    // byte is 0 or a colour matrix other than the identity bypasses the lists.
    virtual void Draw(int pass, const wxZO3DMatrix& colourMatrix);
    // The nearest primitive the ray meets (the earlier one on equal distance).
    virtual bool HitTest(const wxZO3DVector& origin, const wxZO3DVector& direction, wxZO3DVector& point,
                         wxZO3DPrimitive*& primitive);
    virtual wxZO3DVector GetCenter(bool firstOnly);
    virtual void SetColour(const wxZO3DColor& colour);
    virtual wxZO3DColor* GetColour();
    virtual bool Test(const wxZO3DVector& planePoint, const wxZO3DVector& planeNormal, bool all);
    virtual bool Intersects(const wxZO3DVector& q0, const wxZO3DVector& q1, const wxZO3DVector& q2,
                            const wxZO3DVector& q3);
    // Builds the fill geometry that mask state 5 draws inside the shape's
    // silhouette: a linear band strip, or a fan and ring for a circular one;
    // c1 at p1, c2 at p2 and beyond. Points are in model coordinates.
    virtual void SetGradient(bool circular, const wxZO3DVector& p1, const wxZO3DColor& c1,
                             const wxZO3DVector& p2, const wxZO3DColor& c2);
    // The linear band strip of any number of stops (two or more, in the order
    // of their places): the first colour before the first stop, the last
    // after the last, blended between neighbours.
    void SetLinearGradient(const wxZO3DVector& p1, const wxZO3DVector& p2, const std::vector<wxZO3DGradientStop>& stops);
    // Concentric circles about p1 of any number of stops, place 1 at the
    // distance of p2: the first colour inside the first stop, the last
    // beyond the last, blended between neighbours.
    void SetCircularGradient(const wxZO3DVector& p1, const wxZO3DVector& p2,
                             const std::vector<wxZO3DGradientStop>& stops);
    // Always contains the origin.
    virtual wxZO3DRect GetBoundingRect();
    virtual void SetMaskMode(bool united, const wxZO3DMatrix& inside, const wxZO3DMatrix& outside);
    virtual int GetTextureMemory();
    // Leaves this shape's display-list names alone; the derived classes
    // delete their old lists before taking on another's content.
    virtual wxZO3DShape& Assign(const wxZO3DShape& other);
    using wxZO3DObject::Assign;
    virtual void DrawImmediate(const wxZO3DMatrix& colourMatrix);
    virtual void DrawCompiled(int pass, const wxZO3DMatrix& colourMatrix);
    // Sorts the primitives into eight groups: opaque and translucent triangles,
    // quads, polygons and others, in that order.
    virtual void SplitPrimitives(const wxZO3DMatrix& colourMatrix, std::vector<wxZO3DPrimitive*> lists[8]);
    // The corner count names the group (3, 4, or 0); drawing does not depend on it.
    virtual void DrawGroup(const std::vector<wxZO3DPrimitive*>& list, const wxZO3DMatrix& colourMatrix,
                           int corners);
    virtual void DrawGradient(const wxZO3DMatrix& colourMatrix);
    virtual void DrawCompiledGradient(int pass, const wxZO3DMatrix& colourMatrix);
    virtual void BeginMask(int pass);
    virtual void DrawMasked(int pass, const wxZO3DMatrix& colourMatrix);
    virtual void WriteMask(int pass);

    PrimitiveList& GetPrimitives() { return m_primitives; }
    PrimitiveList& GetGradientPrimitives() { return m_gradient; }
    const wxZO3DMatrix& GetInsideMatrix() const { return m_inside; }
    const wxZO3DMatrix& GetOutsideMatrix() const { return m_outside; }
    // Display-list names, 0 for none.
    unsigned GetDisplayList() const { return m_list1.name; }
    unsigned GetGradientDisplayList() const { return m_list2.name; }

    // The stencil bits of the framebuffer being drawn; the deepest usable layer.
    static int GetStencilBits();

    // While alive (in one context, around drawing a whole world), a gradient
    // fill outside any mask writes a number of its own into every stencil
    // bit over its silhouette, draws where the stencil holds it, and leaves
    // it set; the numbers are cleared later, all at once over the
    // silhouettes' rectangles: when they run out, before any mask, and at
    // the end. Between them the stencil holds numbers only inside those
    // rectangles, where only their own gradients test them.
    //
    // Unless told to clear at the end, the outermost batch leaves the
    // numbers set: for drawing that clears the stencil before it draws again
    // and draws nothing after the world.
    class CStencilClearBatch
    {
    public:
        explicit CStencilClearBatch(bool clearsAtEnd = true);
        ~CStencilClearBatch();
        CStencilClearBatch(const CStencilClearBatch&) = delete;
        CStencilClearBatch& operator=(const CStencilClearBatch&) = delete;

    private:
        bool m_clearsAtEnd;
    };

    // While alive (around drawing a whole world), every `shapesPerFlush`
    // drawn shapes hand what was drawn so far to the driver (glFlush), so
    // that a rasteriser working beside the drawing thread fills those pixels
    // while later shapes are sent; 0 never does. The pixels are the same.
    class CFlushPacing
    {
    public:
        explicit CFlushPacing(int shapesPerFlush);
        ~CFlushPacing();
        CFlushPacing(const CFlushPacing&) = delete;
        CFlushPacing& operator=(const CFlushPacing&) = delete;

    private:
        friend class wxZO3DShape;
        void ShapeDrawn();

        CFlushPacing* m_outer;
        int m_shapesPerFlush;
        int m_drawn = 0;
    };
    // Tells the notes being recorded, if any, that the alpha just written is
    // not coverage.
    static void NoteUncoveredAlpha();

    // How far, in pixels, the shape's silhouette may reach beyond its
    // vertices (the width of lines drawn around it).
    virtual float GetSilhouetteMargin() const { return 0.0f; }
    // The window rectangle (x, y, width, height) that holds every pixel the
    // shape's silhouette can cover under the current matrices and viewport;
    // false when it cannot be bounded (a primitive other than a polygon, a
    // vertex at or behind the eye).
    bool GetWindowBounds(int box[4]);

protected:
    // Deletes both display lists (each in the context that made it).
    void DeleteDisplayLists();

private:
    // A display list and the context it lives in.
    struct SDisplayList {
        unsigned name = 0;
        bool hasContext = false;
        std::weak_ptr<NZoGL::CContext> context;
    };
    static void DeleteList(SDisplayList& list);
    // Deletes the old list, then records draw into a new one; false when no
    // list could be made.
    template <typename Record>
    static bool RecordList(SDisplayList& list, Record draw);
    // What GetWindowBounds answers, found afresh.
    bool FindWindowBounds(int box[4]);
    // Writes the value into the stencil bits where the shape covers.
    void WriteStencil(int pass, unsigned bits, unsigned value);
    // Clears the bits over the shape's window rectangle instead of drawing
    // the silhouette again, or leaves them to the batch; false (nothing done)
    // when it cannot be bounded.
    bool ClearStencilBounded(unsigned bits, bool deferred);

    std::shared_ptr<wxZO3DShape> CloneWith(wxZO3DModel* model, bool deep) const;
    // Whether this shape can be left out of a render limited to the region.
    bool MissesRegion(const wxZO3DDrawRegion& region);
    // Whether drawing now, outside any mask, writes every pixel it writes
    // with full opacity: untextured polygons of opaque colours, filled or
    // with a gradient, lighting off. False when in doubt (other kinds of
    // shape or primitive, line groups, a colour matrix).
    bool WritesOnlyOpaque(const wxZO3DMatrix& colourMatrix) const;
    // Draws without the notes.
    void DrawWithState(int pass, const wxZO3DMatrix& colourMatrix);

    SDisplayList m_list1;
    SDisplayList m_list2;
    PrimitiveList m_gradient;

    wxZO3DModel* m_model;
    PrimitiveList m_primitives;
    int m_colourMode = 0;
    float m_depthOffset = 1.0384709f;
    int m_maskState = 0;
    wxZO3DMatrix m_inside;
    wxZO3DMatrix m_outside;
};
