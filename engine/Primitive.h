// Primitives: the elements of a frame's flat primitive list, front (top-most)
// to back. Each primitive builds scene objects on a canvas, an export object
// for the movie, a content digest and a per-frame export record. This header
// holds the abstract bases: the primitive, the positioned shape, the
// polygon-like shape and the point shape; the kinds derive from them.
#pragma once

#include "engine/FillStyle.h"
#include "engine/Transition.h"
#include "foundation/base/Digest.h"
#include "foundation/base/Polymorphic.h"
#include "foundation/geom/Geometry.h"
#include "model/core/ZoObj.h"
#include "scene3d/Math3D.h"

#include <wx/string.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

class CZoColorBase;
class CZoDocRoot;
class CZoItem;
class wxZO3DCanvas;
class wxZO3DModel;
class zoSwfObject;
class zoSwfShape;
namespace transform
{
struct FSGradient;
}
struct SItemExportState;

namespace NImageBuilder {

class C3DModelKeeper;
class CCalculatorBase;
class CExportContext;
class CBasicShape;
class CEndOfMask;
class CInfo;

class CPrimitive : public zolib::polymorphic
{
public:
    typedef std::shared_ptr<CPrimitive> TPtr;
    typedef std::deque<TPtr> TList;
    typedef CZoObjTypes::CZoObjPtr TObjectPtr;
    typedef CZoObjTypes::CZoObjWeakPtr TObjectWeakPtr;

    explicit CPrimitive(const TObjectWeakPtr& source);

    // The primitive as a shape, else null: where every primitive of a frame
    // is asked, a cast through the class tree costs more than the rest.
    virtual CBasicShape* AsShape() { return nullptr; }
    // The primitive as the end of a mask group, else null (asked likewise).
    virtual const CEndOfMask* AsEndOfMask() const { return nullptr; }

    // A new primitive of the same kind: it shares the scene-object keeper and
    // the digest cached so far.
    virtual TPtr Clone() const = 0;
    // A new keeper for the canvas; the previous one, once no clone holds it,
    // removes its models.
    virtual void BindCanvas(wxZO3DCanvas* canvas);
    // Keeps a model; hidden when the primitive is not shown.
    virtual void AddModel(wxZO3DModel* model);
    virtual void SetFlag(bool mark) { m_mark = mark; }
    virtual bool GetFlag() const { return m_mark; }
    virtual void SetShown(bool shown) { m_shown = shown; }
    virtual bool IsShown() const { return m_shown; }
    virtual void SetSource(const TObjectWeakPtr& source) { m_source = source; }
    virtual void SetLinkedObject(const std::weak_ptr<CZoItem>&) {}
    virtual std::shared_ptr<CZoItem> GetLinkedObject() const { return nullptr; }
    virtual bool GetOptionA() const { return false; }
    virtual bool GetOptionB() const { return true; }
    virtual void SetOptionA(bool) {}
    virtual void SetOptionB(bool) {}
    virtual wxZO3DCanvas* GetCanvas() const;
    virtual bool OwnsModel(wxZO3DModel* model) const;
    virtual TObjectPtr GetSource() const { return m_source.lock(); }
    // The four contributions of a kind. Here, what a primitive without
    // content gives: no scene object, no export object, no digest input and
    // an untouched export record; the kinds that contribute override them.
    virtual wxZO3DModel* BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset);
    virtual void BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>& document);
    virtual void FeedDigest(SSha256Context& context);
    virtual void FillExportRecord(const std::shared_ptr<SItemExportState>& record);
    virtual wxZO3DModel* GetFirstModel() const;
    // Models across frames: a primitive built from the same shape as one of
    // the previous frame takes over that primitive's model and only places
    // it anew. The key is equal for equal shapes; 0 for a kind that never
    // takes a model over.
    virtual std::uint64_t GetSceneKey() const { return 0; }
    // True when the previous primitive's model is now this one's, placed at
    // the offset; false, both unchanged, when the shapes differ or the model
    // cannot move.
    virtual bool ReuseModelOf(CPrimitive& previous, wxZO3DCanvas* canvas, const wxZO3DVector& offset);
    // Whether the primitive holds one model on the canvas that it could
    // hand on: no mask, and no clone sharing it.
    bool CanHandModelOn(wxZO3DCanvas* canvas) const;

    // SHA-256 of the kind's digest input, computed once and kept: as its
    // bytes, and as the text of its hex digits.
    const TSha256Bytes& GetShapeDigestBytes();
    std::shared_ptr<wxString> GetShapeDigest();
    const std::shared_ptr<wxString>& GetCachedDigest() const { return m_digest; }
    void SetExportContext(CExportContext* context) { m_exportContext = context; }
    CExportContext* GetExportContext() const { return m_exportContext; }
    const std::shared_ptr<C3DModelKeeper>& GetModelKeeper() const { return m_keeper; }
    // Lets go of the primitive's models, as its end would: they leave their
    // canvas once no clone holds them.
    void ReleaseModels() { m_keeper.reset(); }
    // The frame a frame scene last showed the primitive in (0: none). A
    // primitive kept between frames is listed by frame after frame; the
    // stamp tells the scene where it stands without a search.
    void SetSceneStamp(std::uint64_t stamp) { m_sceneStamp = stamp; }
    std::uint64_t GetSceneStamp() const { return m_sceneStamp; }

protected:
    CPrimitive(const CPrimitive&) = default;
    CPrimitive& operator=(const CPrimitive&) = delete;
    // Moves the previous primitive's keeper to this one and returns its
    // model; null, nothing moved, when it cannot hand its model on.
    wxZO3DModel* TakeModelOf(CPrimitive& previous, wxZO3DCanvas* canvas);

private:
    TObjectWeakPtr m_source;
    std::shared_ptr<C3DModelKeeper> m_keeper;
    CExportContext* m_exportContext = nullptr;
    std::shared_ptr<wxString> m_digest;
    TSha256Bytes m_digestBytes{};
    bool m_hasDigestBytes = false;
    std::uint64_t m_sceneStamp = 0;
    bool m_mark = false;
    bool m_shown = true;
};

// Bits of CBasicShape::ApplyItemState.
enum EItemState
{
    kItemStateAlpha = 1,
    kItemStateMatrix = 2,
    kItemStateBlur = 4,
    kItemStateAll = 7
};

// A positioned primitive: its matrix places the shape's own coordinates
// (centred on the shape) on the page, in pixels.
class CBasicShape : public CPrimitive, public zowx::geom::CPSRTypeKeeper, public zowx::geom::C2DMatrixTypeKeeper
{
public:
    explicit CBasicShape(const TObjectPtr& source);

    CBasicShape* AsShape() override { return this; }
    virtual void SetMatrix(const TMatrix& matrix) { m_matrix = matrix; }
    virtual void SetTransformMatrix(const TMatrix& matrix) { SetMatrix(matrix); }
    virtual void SetBlur(const SBlur& blur) { m_blur = blur; }
    // The fill of colour n of the item (0 fills closed shapes and draws
    // lines, 1 draws edges): opaque black for a mask or an item without a
    // colour list, white for a missing colour n, with the item's alpha.
    virtual void SetStrokeFillFromItem(const TObjectPtr& item, const CInfo& context, int colour, double strokeWidth);
    virtual void SetFillFromItem(const TObjectPtr& item, const CInfo& context, int colour);
    virtual void SetFillFromColorObject(const TObjectPtr& item, const CInfo& context,
                                        const std::shared_ptr<CZoColorBase>& colours);
    virtual void SetFillStyle(const std::shared_ptr<CFillStyle>& fill) { m_fill = fill; }
    // Bit 2: the item's matrix at the frame goes in front of the shape's
    // matrix. Bit 1: the fill (opaque white when there is none) takes the
    // item's alpha at the frame. Bit 4: the blur becomes the item's.
    virtual void ApplyItemState(const TObjectPtr& item, const CInfo& context, int flags);
    virtual void SetFixedSize(bool fixed) { m_fixedSize = fixed; }
    // The stencil version of the shape's first model, moved to the offset's
    // depth; the clone is returned for the end-of-mask marker to keep.
    virtual wxZO3DModel* BuildMaskModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset);
    // The placement of every shape kind: matrix (translation in twips),
    // option A, blur, copies of the item's scripts, its instance name.
    void FillExportRecord(const std::shared_ptr<SItemExportState>& record) override;
    virtual void WriteExportMatrix(SItemExportState& record) const;
    // The item's script units (nothing for a source that is no item or has
    // none).
    void FeedScriptDigest(SSha256Context& context) const;
    virtual void FeedGradientDigest(SSha256Context& context, const CFillStyleGrad& gradient, bool linear) const;
    // The fill: solid 0 and the colour, linear 16 or radial 18 and the
    // gradient; nothing without a fill.
    virtual void FeedFillDigest(SSha256Context& context) const;
    // The model of a shape of the same kind, shown and sized alike, is
    // taken over when HasSameModelAs says it would be built the same.
    bool ReuseModelOf(CPrimitive& previous, wxZO3DCanvas* canvas, const wxZO3DVector& offset) override;
    virtual bool HasSameModelAs(const CBasicShape&) const { return false; }
    // What a model taken over needs beyond its new matrix.
    virtual void RefreshModel(wxZO3DCanvas&, wxZO3DModel*) {}

    const TMatrix& GetMatrix() const { return m_matrix; }
    TMatrix& GetMatrix() { return m_matrix; }
    const SBlur& GetBlur() const { return m_blur; }
    const std::shared_ptr<CFillStyle>& GetFillStyle() const { return m_fill; }
    bool IsFixedSize() const { return m_fixedSize; }

protected:
    // The clone's part: matrix and fixed size copied, blur back to its
    // default, a copy of the fill of its own.
    CBasicShape(const CBasicShape& other);

private:
    TMatrix m_matrix;
    SBlur m_blur;
    std::shared_ptr<CFillStyle> m_fill;
    bool m_fixedSize = false;
};

// Mixes a value into a scene key.
std::uint64_t MixSceneKey(std::uint64_t key, std::uint64_t value);
std::uint64_t MixSceneKey(std::uint64_t key, double value);

// The colour of a shape's solid fill; opaque white for a gradient or none.
CColour ColourOfShape(const CBasicShape& shape);

class CPolygonLikeShape : public CBasicShape
{
public:
    // (minimum, maximum) of a projection.
    typedef std::pair<double, double> TExtent;

    // A mask item's shapes are linked to the first item of its chain of
    // united masks in the context's item owner.
    CPolygonLikeShape(const TObjectPtr& source, const CInfo* context);

    void SetLinkedObject(const std::weak_ptr<CZoItem>& item) override { m_linked = item; }
    std::shared_ptr<CZoItem> GetLinkedObject() const override { return m_linked.lock(); }
    bool GetOptionA() const override { return m_optionA; }
    bool GetOptionB() const override { return m_optionB; }
    void SetOptionA(bool on) override { m_optionA = on; }
    void SetOptionB(bool on) override { m_optionB = on; }

    // Axis-aligned bounds in the shape's own space (x, y, width, height).
    virtual zowx::geom::CRectF GetLocalBounds() const = 0;
    // Colours the model: a solid colour or a two-colour gradient.
    virtual void ApplyFill(wxZO3DCanvas& canvas, wxZO3DModel* model);
    virtual void ApplyLinearGradient(const CFillStyleGrad& gradient, wxZO3DCanvas& canvas, wxZO3DModel* model);
    virtual void ApplyCircularGradient(const CFillStyleGrad& gradient, wxZO3DCanvas& canvas, wxZO3DModel* model);
    // The fill's stroke width becomes the model's line width.
    virtual void ApplyLineWidth(wxZO3DModel* model);
    // The fill's stroke width; 5 without a fill.
    virtual double GetLineWidth() const;
    // The width a line is exported with: the stroke width, 5 outside (0, 100].
    double GetExportLineWidth() const;
    // The export shape takes the fill (a shape without one keeps its own).
    virtual void ApplyFillToExport(zoSwfShape& shape) const;
    virtual void ApplyGradientToExport(const CFillStyleGrad& gradient, zoSwfShape& shape, bool linear) const;
    // One record per stop: ratio trunc(clamp(position, 0, 1) x 255) and the colour.
    virtual void BuildGradientRecords(const CFillStyleGrad& gradient, std::vector<transform::FSGradient>& records) const;
    void FeedGradientDigest(SSha256Context& context, const CFillStyleGrad& gradient, bool linear) const override;
    // Minimum and maximum of the outline projected on the direction.
    virtual TExtent GetExtentAlong(double angle) const = 0;
    // The largest distance of the outline from the centre.
    virtual double GetRadius(const TPoint& centre) const = 0;
    // The centre of radial gradients.
    virtual TPoint GetCentre() const;

protected:
    CPolygonLikeShape(const CPolygonLikeShape&) = default;

private:
    bool m_optionA = false;
    bool m_optionB = true;
    std::weak_ptr<CZoItem> m_linked;
};

// Point kinds of a point shape.
enum EPointKind
{
    kPointVertex = 0,
    kPointMarked = 1,
    kPointBreak = 2
};

// A point of a point shape, a plain value: shapes are rebuilt on every frame
// with hundreds of points each, so the list holds them side by side.
struct SShapePoint
{
    zowx::geom::CPointF anchor;
    int kind = kPointVertex;
};

// The point list of a point shape. Shapes loaded from one kept list (see
// PointCache.h) share it, read only: the first change gives a shape a copy
// of its own. A copy of the list shares a shared list and copies its own.
class CShapePoints
{
public:
    typedef std::vector<SShapePoint> TList;

    CShapePoints() = default;
    // No reference that Edit handed out points into a copy's own list.
    CShapePoints(const CShapePoints& other) : m_shared(other.m_shared), m_own(other.m_own) {}
    CShapePoints& operator=(const CShapePoints&) = delete;

    const TList& Get() const { return m_shared ? *m_shared : m_own; }
    // The list to change, a copy of its own first while it shares one.
    TList& Edit();
    // Appends the points: a list that was never changed and holds none
    // shares them.
    void Append(const std::shared_ptr<const TList>& points);
    // Makes a list of its own, never changed through Edit, a shared one:
    // copies of this list then share it instead of copying it.
    void Share();
    // Whether both lists read the same shared points.
    bool IsSharedWith(const CShapePoints& other) const { return m_shared && m_shared == other.m_shared; }

    // Reading, as from the list.
    size_t size() const { return Get().size(); }
    bool empty() const { return Get().empty(); }
    const SShapePoint& operator[](size_t i) const { return Get()[i]; }
    const SShapePoint* data() const { return Get().data(); }
    TList::const_iterator begin() const { return Get().begin(); }
    TList::const_iterator end() const { return Get().end(); }

private:
    std::shared_ptr<const TList> m_shared;
    TList m_own;
    // Set by Edit: a reference to the own list may still be held, so the
    // list never shares again.
    bool m_edited = false;
};

class CManyPointsShape : public CPolygonLikeShape
{
public:
    typedef CShapePoints::TList TPoints;
    typedef std::vector<std::shared_ptr<wxZO3DVector>> TVertices;

    CManyPointsShape(const TObjectPtr& source, const CInfo* context);

    // Vertices of the points (marked points start a new contour, breaks are
    // left out), the kind's model, its matrix and fill.
    wxZO3DModel* BuildModel(wxZO3DCanvas* canvas, const wxZO3DVector& offset) override;
    virtual wxZO3DModel* CreateCanvasModel(wxZO3DCanvas& canvas, const TVertices& vertices) = 0;
    // The kind's tag, then scripts, the point count and points as floats,
    // and the fill.
    void FeedDigest(SSha256Context& context) override;
    virtual int GetDigestTag() const = 0;
    // A closed polygon of the points in twips with the fill.
    void BuildSwfObject(std::shared_ptr<zoSwfObject>& out, const std::shared_ptr<CZoDocRoot>& document) override;
    // What the kind does to its model after placing it.
    virtual void FinishModel(wxZO3DCanvas&, wxZO3DModel*) {}
    // Kind, point count and a few points, with the fill's colour.
    std::uint64_t GetSceneKey() const override;
    // Same points and kinds, the same fill.
    bool HasSameModelAs(const CBasicShape& other) const override;

    // The box of a rectangle item at the frame: half its size, grown (or
    // with inset reduced) by half the edge; false, the shape unchanged, when
    // a half side is not above 0.
    virtual bool LoadRectangle(const TObjectPtr& item, const CInfo& context, bool inset);
    // The calculator's matrix, centre and points, in order or in the zigzag
    // order of a quad strip (0, n - 1, 1, n - 2, ...); true with three points
    // or more.
    virtual bool LoadFromCalculator(const CCalculatorBase& calculator, bool inOrder);

    zowx::geom::CRectF GetLocalBounds() const override;
    TExtent GetExtentAlong(double angle) const override;
    double GetRadius(const TPoint& centre) const override;
    TPoint GetCentre() const override;

    static void AddPoint(TPoints& list, const TPoint& point, int kind);
    static void AddPoints(TPoints& list, const std::vector<TPoint>& points);
    static void SetPointAt(SShapePoint& entry, const TPoint& point);
    static TPoint AnchorOf(const SShapePoint& point) { return point.anchor; }

    const TPoints& GetPoints() const { return m_points.Get(); }
    // The points to change (see CShapePoints).
    TPoints& GetPoints() { return m_points.Edit(); }
    void AddPoint(const TPoint& point, int kind) { AddPoint(m_points.Edit(), point, kind); }
    // Appends the points; a shape without points shares them.
    void AppendPoints(const std::shared_ptr<const TPoints>& points) { m_points.Append(points); }
    const CShapePoints& GetPointList() const { return m_points; }
    // For a shape that is only ever copied: its copies share its points.
    void SharePoints() { m_points.Share(); }
    bool HasExplicitCentre() const { return m_hasCentre; }
    void SetExplicitCentre(const TPoint& centre);

protected:
    CManyPointsShape(const CManyPointsShape&) = default;

private:
    CShapePoints m_points;
    bool m_hasCentre = false;
    TPoint m_centre;
};

// Pixels to twips: x 20 toward zero, saturated to the int range; 0 for a
// value that is not finite.
int ToTwips(double pixels);

// The shape's 2D matrix as a scene matrix, after it the offset.
wxZO3DMatrix GetModelMatrix(const CBasicShape& shape, const wxZO3DVector& offset);
// Registers a fixed-size shape's model with a scrolled canvas.
void RegisterFixedSize(const CBasicShape& shape, wxZO3DCanvas& canvas, wxZO3DModel* model);

// The item's shape matrix at the frame: translation x rotation x shear x
// flip scale (points computed at the item's size at the frame).
zowx::geom::C2DMatrix GetItemShapeMatrix(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
void SetShapeMatrixFromItem(const CZoObjTypes::CZoObjPtr& item, const CInfo& context, CBasicShape& shape);
// (|width / cos(shear)| / 2, |width| / 2) with the item's shear at the frame.
zowx::geom::CPointF GetEdgeHalfWidth(double width, const CZoObjTypes::CZoObjPtr& item, const CInfo& context);

} // namespace NImageBuilder
