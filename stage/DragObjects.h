#pragma once
// The drag object of the gesture in progress: the stage holds at most one,
// made at a left press and dropped when the gesture ends. Creation tools
// derive from CDraggingToCreate and build a new item at the release;
// modifying drags derive from CDraggingToModify and transform the selected
// items' matrices (as the replace command's item modifier at the commit).
#include "commands/ReplaceCommands.h"
#include "foundation/geom/Geometry.h"
#include "scene3d/Canvas.h"
#include "stage/Glyphs.h"

#include <memory>
#include <optional>

class CMainView;
class IDrawTool;
class CZoItem;
class IZoGeometry;
struct SColorPickerValue;

// The drawing-tool option bar of the view's stage pane; null without one.
IDrawTool* GetStageDrawTool(CMainView* view);
// Grid snapping of every creation tool: the view's grid when Snap to Grid is on.
zowx::geom::CPointF SnapToViewGrid(const CMainView* view, const zowx::geom::CPointF& point);
// The system's drag threshold product, each factor at least 1 pixel.
int GetDragThresholdProduct();

class CDraggingPoint : public zowx::geom::C2DMatrixTypeKeeper, public zowx::geom::CPSRTypeKeeper
{
public:
    explicit CDraggingPoint(const zowx::geom::CPointF& press) : m_pressPoint(press) {}
    virtual ~CDraggingPoint() = default;
    // The point through SnapToGrid when the view's Snap to Grid is on.
    virtual zowx::geom::CPointF Snap(const zowx::geom::CPointF& point, const CMainView* view);
    virtual zowx::geom::CPointF SnapToGrid(const zowx::geom::CPointF& point, int gridWidth, int gridHeight);
    // Whether the pointer left the press position by the drag threshold.
    virtual bool IsMovedEnough(const zowx::geom::CPointF& point, double zoom) const;

    zowx::geom::CPointF m_pressPoint;
    bool m_constrain = false;
};

class CDraggingToCreate : public CDraggingPoint
{
public:
    CDraggingToCreate(const zowx::geom::CPointF& press, CMainView* view);

    wxZO3DCanvas::PointList GetFeedback(const zowx::geom::CPointF& point, float depth);
    std::shared_ptr<CZoItem> CreateItem(const zowx::geom::CPointF& point);
    virtual wxZO3DCanvas::PointList BuildFeedback(const zowx::geom::CPointF& point, float depth) = 0;
    virtual std::shared_ptr<CZoItem> BuildItem(const zowx::geom::CPointF& point) = 0;
    virtual int GetCommandId() const = 0;
    virtual bool IsConstrained() const { return m_constrain; }

    void ApplyClosedStyle(CZoItem& item);
    void ApplyOpenStyle(CZoItem& item);
    int GetCornerCount();
    double GetStarRatio();
    double GetStarInnerFactor();
    SColorPickerValue GetStyleColour(int id);
    double GetStyleValue(int id);
    bool IsStyleChecked(int id);
    zowx::geom::CPointF ConstrainBox(const zowx::geom::CPointF& point) const;
    zowx::geom::CPointF ConstrainLine(const zowx::geom::CPointF& anchor, const zowx::geom::CPointF& point) const;
    double GetAngleFromPress(const zowx::geom::CPointF& point) const;

protected:
    CMainView* m_view;
};

// Rectangles and ovals: the box between the press and the pointer.
class CDraggingToCreateRect : public CDraggingToCreate
{
public:
    using CDraggingToCreate::CDraggingToCreate;
    wxZO3DCanvas::PointList BuildFeedback(const zowx::geom::CPointF& point, float depth) override;
    std::shared_ptr<CZoItem> BuildItem(const zowx::geom::CPointF& point) override;
    int GetCommandId() const override;

protected:
    virtual std::shared_ptr<CZoItem> NewItem() const;
};

class CDraggingToCreateCircle : public CDraggingToCreateRect
{
public:
    using CDraggingToCreateRect::CDraggingToCreateRect;
    wxZO3DCanvas::PointList BuildFeedback(const zowx::geom::CPointF& point, float depth) override;
    int GetCommandId() const override;
    // Circles by default, ellipses with Shift.
    bool IsConstrained() const override { return !m_constrain; }

protected:
    std::shared_ptr<CZoItem> NewItem() const override;
};

// Regular polygons and stars: the pointer sets the outer radius and the
// direction of the first vertex.
class CDraggingToCreatePolygon : public CDraggingToCreate
{
public:
    using CDraggingToCreate::CDraggingToCreate;
    wxZO3DCanvas::PointList BuildFeedback(const zowx::geom::CPointF& point, float depth) override;
    std::shared_ptr<CZoItem> BuildItem(const zowx::geom::CPointF& point) override;
    int GetCommandId() const override;

protected:
    virtual bool IsStar() const { return false; }
    double RadiusOf(int vertex, double outer);
};

class CDraggingToCreateStar : public CDraggingToCreatePolygon
{
public:
    using CDraggingToCreatePolygon::CDraggingToCreatePolygon;
    int GetCommandId() const override;

protected:
    bool IsStar() const override { return true; }
};

class CDraggingToCreateStraight : public CDraggingToCreate
{
public:
    using CDraggingToCreate::CDraggingToCreate;
    wxZO3DCanvas::PointList BuildFeedback(const zowx::geom::CPointF& point, float depth) override;
    std::shared_ptr<CZoItem> BuildItem(const zowx::geom::CPointF& point) override;
    int GetCommandId() const override;
};

class CDraggingToModify : public CDraggingPoint, public NZoCommand::IItemModifier
{
public:
    CDraggingToModify(const zowx::geom::CPointF& press, const THandlePoints& handles);
    // The item's matrix as the drag would leave it with the pointer there.
    virtual zowx::geom::C2DMatrix& ComputeMatrix(zowx::geom::C2DMatrix& out, const IZoGeometry& geometry,
                                                 const zowx::geom::CPointF& point) = 0;
    virtual zowx::geom::CPointF GetFixedPoint() const { return zowx::geom::CPointF(1, 1); }
    virtual int GetKind() const { return 0; }
    // Applies the drag up to the release point; false (nothing changed) for
    // an object without geometry, before the release, or for a result that
    // is not finite.
    bool Modify(CZoObj* object) override;
    zowx::geom::CRectF GetCornerBounds() const;

    THandlePoints m_handles;
    std::optional<zowx::geom::CPointF> m_releasePoint;
};

class CDraggingFromRectPoint : public CDraggingToModify
{
public:
    using CDraggingToModify::CDraggingToModify;
};

// The box kinds that keep one handle fixed: the handle opposite the grabbed one.
class CDraggingFromPivot : public CDraggingFromRectPoint
{
public:
    CDraggingFromPivot(const zowx::geom::CPointF& press, const THandlePoints& handles, int pivot)
        : CDraggingFromRectPoint(press, handles), m_pivotIndex(pivot)
    {}
    zowx::geom::CPointF PivotHandle(int step) const { return m_handles[(m_pivotIndex + step) % 8]; }

    int m_pivotIndex;
};

class CDraggingToRotate : public CDraggingFromRectPoint
{
public:
    using CDraggingFromRectPoint::CDraggingFromRectPoint;
    zowx::geom::C2DMatrix& ComputeMatrix(zowx::geom::C2DMatrix& out, const IZoGeometry& geometry,
                                         const zowx::geom::CPointF& point) override;
    double GetTurn(const zowx::geom::CPointF& point) const;
};

class CDraggingToScale : public CDraggingFromPivot
{
public:
    using CDraggingFromPivot::CDraggingFromPivot;
    zowx::geom::C2DMatrix& ComputeMatrix(zowx::geom::C2DMatrix& out, const IZoGeometry& geometry,
                                         const zowx::geom::CPointF& point) override;
    zowx::geom::CPointF SnapToGrid(const zowx::geom::CPointF& point, int gridWidth, int gridHeight) override;
    virtual double GetRatio(const zowx::geom::CPointF& point) const;
};

class CDraggingToStretch : public CDraggingFromPivot
{
public:
    using CDraggingFromPivot::CDraggingFromPivot;
    zowx::geom::C2DMatrix& ComputeMatrix(zowx::geom::C2DMatrix& out, const IZoGeometry& geometry,
                                         const zowx::geom::CPointF& point) override;
    zowx::geom::CPointF SnapToGrid(const zowx::geom::CPointF& point, int gridWidth, int gridHeight) override;
    virtual double GetRatio(const zowx::geom::CPointF& point) const;
};

class CDraggingToShear : public CDraggingFromPivot
{
public:
    using CDraggingFromPivot::CDraggingFromPivot;
    zowx::geom::C2DMatrix& ComputeMatrix(zowx::geom::C2DMatrix& out, const IZoGeometry& geometry,
                                         const zowx::geom::CPointF& point) override;
    zowx::geom::CPointF SnapToGrid(const zowx::geom::CPointF& point, int gridWidth, int gridHeight) override;
    double GetShearRatio(const zowx::geom::CPointF& point) const;
};

class CDraggingToPoint : public CDraggingFromRectPoint
{
public:
    CDraggingToPoint(const zowx::geom::CPointF& press, const THandlePoints& handles, int index)
        : CDraggingFromRectPoint(press, handles), m_pointIndex(index)
    {}
    zowx::geom::C2DMatrix& ComputeMatrix(zowx::geom::C2DMatrix& out, const IZoGeometry& geometry,
                                         const zowx::geom::CPointF& point) override;
    zowx::geom::CPointF SnapToGrid(const zowx::geom::CPointF& point, int gridWidth, int gridHeight) override;
    zowx::geom::CPointF GetFixedPoint() const override { return m_handles[(m_pointIndex + 4) % 8]; }
    int GetKind() const override { return 1; }
    // A straight line (or a move unit of one) runs from the fixed end to the
    // release point: its box, direction and length are set on the object the
    // replace command hands over, never on the line in the document.
    bool Modify(CZoObj* object) override;

    int m_pointIndex;
};

class CDraggingToMove : public CDraggingToModify
{
public:
    // The arrow-key nudge: no box, the release point is the offset.
    explicit CDraggingToMove(const zowx::geom::CPointF& press) : CDraggingToModify(press, THandlePoints()) {}
    CDraggingToMove(const zowx::geom::CPointF& press, const THandlePoints& handles) : CDraggingToModify(press, handles)
    {}
    zowx::geom::C2DMatrix& ComputeMatrix(zowx::geom::C2DMatrix& out, const IZoGeometry& geometry,
                                         const zowx::geom::CPointF& point) override;
    zowx::geom::CPointF SnapToGrid(const zowx::geom::CPointF& point, int gridWidth, int gridHeight) override;
    int GetKind() const override { return 8; }
    zowx::geom::CPointF GetMoveOffset(const zowx::geom::CPointF& point, bool constrain) const;
};

std::shared_ptr<CDraggingPoint> CreateHandleDragger(int handle, const THandlePoints& handles,
                                                    const zowx::geom::CPointF& press);
std::shared_ptr<CDraggingPoint> CreatePointDragger(const zowx::geom::CPointF& press, int index,
                                                   const THandlePoints& handles);
std::shared_ptr<CDraggingPoint> CreateMoveDragger(const zowx::geom::CPointF& press, const THandlePoints& handles);

inline bool IsModifyDragTool(const std::shared_ptr<CDraggingPoint>& tool)
{
    return dynamic_cast<const CDraggingToModify*>(tool.get()) != nullptr;
}

inline bool IsCreationTool(const std::shared_ptr<CDraggingPoint>& tool)
{
    return dynamic_cast<const CDraggingToCreate*>(tool.get()) != nullptr;
}
