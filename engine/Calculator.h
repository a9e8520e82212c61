// Outline calculators: the points of an oval, regular polygon or star item
// at a build context's frame, in the item's local frame, with the matrix that
// places them on the page. Points can be pushed out or in by an offset
// (half an edge width). A calculator is made on the stack, set up once and
// read; it must not outlive its context.
#pragma once

#include "foundation/geom/Geometry.h"
#include "model/core/ZoObjTypes.h"

#include <array>
#include <climits>
#include <cstddef>
#include <vector>

namespace NImageBuilder {

class CInfo;

// What decides a set-up calculator's points: its class (the address of its
// type record) and a few values.
struct SCalculatorKey
{
    std::size_t kind = 0;
    std::array<double, 6> values{};
};

class CCalculatorBase : public zowx::geom::C2DMatrixTypeKeeper, public zowx::geom::CPSRTypeKeeper
{
public:
    // Reads the item (an object with geometry) at the context's frame.
    virtual void Setup(const CInfo& context, const CZoObjTypes::CZoObjPtr& item, double offset) = 0;
    virtual TMatrix GetMatrix() const { return m_matrix; }
    TPoint GetPoint(int i) const { return GetPoint(i, false); }
    // Point i moved by the offset: with a positive offset side false lies
    // outside the outline and side true inside; a negative offset reverses
    // both. Indices outside 0..count - 1 follow their angle.
    virtual TPoint GetPoint(int i, bool side) const = 0;
    virtual int GetPointCount() const = 0;
    virtual TPoint GetCentre() const = 0;
    // True, with the key, for a calculator whose points depend on nothing
    // but the key: equal keys give equal points (see PointCache.h).
    virtual bool GetKey(SCalculatorKey&) const { return false; }

protected:
    CCalculatorBase() = default;
    CCalculatorBase(const CCalculatorBase&) = default;
    virtual ~CCalculatorBase() = default;

    TMatrix m_matrix;
};

} // namespace NImageBuilder

namespace NImageBuilder {

// The vector scaled to the length; a zero vector gives (0, length).
zowx::geom::CPointF ScaleToLength(double length, const zowx::geom::CPointF& v);
// The scale of the size ratios (0 for a side of size 0) after the move of the
// centre of from onto the centre of to.
zowx::geom::C2DMatrix GetRectMappingMatrix(const zowx::geom::CRectF& from, const zowx::geom::CRectF& to);

// Regular polygons, stars and the path items: a unit polygon (vertex 0 at
// the top) fitted to the item's box, then sheared, turned and moved.
class CPolygonCalculatorBase : public CCalculatorBase
{
public:
    void Setup(const CInfo& context, const CZoObjTypes::CZoObjPtr& item, double offset) override;
    using CCalculatorBase::GetPoint;
    // With an offset, the corner moves along its miter so that it keeps the
    // distance |offset| from both edges; the offset works in the sheared
    // frame, so sheared shapes keep edges of even width.
    TPoint GetPoint(int i, bool side) const override;
    TPoint GetCentre() const override { return m_fit.Transform(TPoint(0.0, 0.0)); }

    virtual void FitUnitPolygon(const TPSR& record);
    virtual TPoint GetUnitVertex(int i) const = 0;

    int GetVertexCount() const { return m_vertexCount; }

protected:
    CPolygonCalculatorBase() = default;
    ~CPolygonCalculatorBase() override = default;
    // The vertices whose box the unit polygon fills.
    virtual std::vector<int> GetFitVertices() const;
    // The fit of m points: all up to 14, else four around each axis direction.
    std::vector<int> GetFitVerticesOfRing(int m) const;

    const CInfo* m_context = nullptr;
    int m_vertexCount = 1;
    TMatrix m_unshear;
    TMatrix m_fit;
    double m_offset = 0.0;
};

class CRegPolygonCalculator : public CPolygonCalculatorBase
{
public:
    CRegPolygonCalculator() = default;
    ~CRegPolygonCalculator() override = default;
    int GetPointCount() const override { return m_vertexCount; }
    TPoint GetUnitVertex(int i) const override;

protected:
    std::vector<int> GetFitVertices() const override;
};

class CStarPolygonCalculatorBase : public CPolygonCalculatorBase
{
public:
    // Also the inner factor (1 - inner ratio) cos(pi / n): ratio 0 puts the
    // inner vertices on the lines between the outer ones.
    void Setup(const CInfo& context, const CZoObjTypes::CZoObjPtr& item, double offset) override;
    TPoint GetUnitVertex(int i) const override;
    double GetInnerFactor() const { return m_innerFactor; }

protected:
    CStarPolygonCalculatorBase() = default;
    ~CStarPolygonCalculatorBase() override = default;
    std::vector<int> GetFitVertices() const override { return GetFitVerticesOfRing(2 * m_vertexCount); }

    double m_innerFactor = 0.5;
};

class CStarPolygonEdgeCalculator : public CStarPolygonCalculatorBase
{
public:
    CStarPolygonEdgeCalculator() = default;
    ~CStarPolygonEdgeCalculator() override = default;
    int GetPointCount() const override { return 2 * m_vertexCount; }
};

// A triangle fan: the centre, the 2n vertices from 1 round to 0, and
// vertex 1 again to close it.
class CStarPolygonFillCalculator : public CStarPolygonCalculatorBase
{
public:
    CStarPolygonFillCalculator() = default;
    ~CStarPolygonFillCalculator() override = default;
    using CCalculatorBase::GetPoint;
    int GetPointCount() const override { return 2 * m_vertexCount + 2; }
    TPoint GetPoint(int i, bool side) const override;
};

// The placement of pencil, pen and Bezier items. A stroke resized from its
// own size is scaled by the size ratio and keeps its flip.
class CPencilCalculator : public CPolygonCalculatorBase
{
public:
    CPencilCalculator() = default;
    ~CPencilCalculator() override = default;
    void Setup(const CInfo& context, const CZoObjTypes::CZoObjPtr& item, double offset) override;
    int GetPointCount() const override { return m_pointCount; }
    TPoint GetUnitVertex(int) const override { return TPoint(1.0, 1.0); }

protected:
    std::vector<int> GetFitVertices() const override { return GetFitVerticesOfRing(2 * m_pointCount); }

private:
    int m_pointCount = 0;
};

// Ovals: 90 points 4 degrees apart along the true ellipse of the sheared
// item, spread evenly on flat ellipses, moved along the true normal.
class COvalCalculator : public CCalculatorBase
{
public:
    static constexpr int kPointCount = 90;

    COvalCalculator() = default;
    ~COvalCalculator() override = default;
    void Setup(const CInfo& context, const CZoObjTypes::CZoObjPtr& item, double offset) override;
    using CCalculatorBase::GetPoint;
    // An inward move never passes the centre nor crosses an axis.
    TPoint GetPoint(int i, bool side) const override;
    int GetPointCount() const override { return kPointCount; }
    TPoint GetCentre() const override { return TPoint(0.0, 0.0); }
    // The two axes, the offset and the shear.
    bool GetKey(SCalculatorKey& key) const override;

    double GetRadiusA() const { return m_ra; }
    double GetRadiusB() const { return m_rb; }
    double GetAngleFactor() const { return m_k; }

private:
    static constexpr int kNoPoint = INT_MIN;

    TPoint m_axisA;
    TPoint m_axisB;
    TPoint m_u;
    TPoint m_v;
    double m_ra = 0.0;
    double m_rb = 0.0;
    double m_offset = 0.0;
    double m_shear = 0.0;
    TMatrix m_unshear;
    double m_k = 0.0;
    const CInfo* m_context = nullptr;
    // The cosine and sine of the last point's angle.
    mutable int m_trigIndex = kNoPoint;
    mutable double m_cos = 0.0;
    mutable double m_sin = 0.0;
};

} // namespace NImageBuilder
