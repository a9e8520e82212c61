// Outline calculators: the points of an oval, regular polygon or star item
// at a build context's frame, in the item's local frame, with the matrix that
// places them on the page. Points can be pushed out or in by an offset
// (half an edge width). A calculator is made on the stack, set up once and
// read; it must not outlive its context.
#pragma once

#include "foundation/geom/Geometry.h"
#include "model/core/ZoObjTypes.h"

namespace NImageBuilder {

class CInfo;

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

protected:
    CCalculatorBase() = default;
    CCalculatorBase(const CCalculatorBase&) = default;
    virtual ~CCalculatorBase() = default;

    TMatrix m_matrix;
};

} // namespace NImageBuilder
