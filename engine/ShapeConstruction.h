// Turning one model item, at a build context's frame, into one primitive:
// the kind, its points (directly or through an outline calculator), its
// placement and its fill from the item's colours. An empty result means
// there is nothing to draw. The Build... callbacks are what the item
// builders choose among; each makes its own calculator.
#pragma once

#include "engine/PrimitiveKinds.h"

#include <vector>

namespace NImageBuilder {

class CCalculatorBase;

typedef CPrimitive::TPtr (*TShapeCallback)(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);

// Clip, pad and video primitives: content drawn from (0, 0) to the natural
// size, centred on the item.
CPrimitive::TPtr CreateVideoPrimitive(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr CreateDrawingPadPrimitive(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr CreateMovieClipPrimitive(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
// Empty without the item's letter object.
CPrimitive::TPtr CreateDynamicTextPrimitive(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);

// Straight lines: a bar of the line's width along the box's diagonal (or an
// axis for a box 1 pixel thin); empty for width 0.
CPrimitive::TPtr CreateStraightLinePrimitive(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr CreateThickLine(const CZoObjTypes::CZoObjPtr& item, double width,
                                 const std::shared_ptr<CFillStyle>& fill, const CInfo& context);

// Path items, drawn at their stored points times the end offset. The model
// is never changed by drawing.
CPrimitive::TPtr CreateBezierPathStrip(const CZoObjTypes::CZoObjPtr& item, CCalculatorBase& calculator,
                                       const CInfo& context);
CPrimitive::TPtr CreatePenPathStrip(const CZoObjTypes::CZoObjPtr& item, CCalculatorBase& calculator,
                                    const CInfo& context);
CPrimitive::TPtr CreatePencilStrip(const CZoObjTypes::CZoObjPtr& item, CCalculatorBase& calculator,
                                   const CInfo& context);

// Rectangles: the fill inset to the edge's inner side or grown to its outer
// side, the edge frame and the outline.
CPrimitive::TPtr CreateRectFill(const CZoObjTypes::CZoObjPtr& item, const CInfo& context, bool inset);
CPrimitive::TPtr CreateRectEdgeFrame(const CZoObjTypes::CZoObjPtr& item, const CInfo& context,
                                     const std::shared_ptr<CFillStyle>& fill, double edgeWidth);
CPrimitive::TPtr CreateRectOutline(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);

// Fills and edges through a calculator (set up here).
CPrimitive::TPtr CreateFanFromCalculator(const CZoObjTypes::CZoObjPtr& item, CCalculatorBase& calculator,
                                         const CInfo& context, bool inset);
CPrimitive::TPtr CreateQuadFillFromCalculator(const CZoObjTypes::CZoObjPtr& item, CCalculatorBase& calculator,
                                              const CInfo& context, bool inset);
CPrimitive::TPtr CreateEdgeRing(const CZoObjTypes::CZoObjPtr& item, CCalculatorBase& calculator,
                                const CInfo& context);
CPrimitive::TPtr CreateOutlineFromCalculator(const CZoObjTypes::CZoObjPtr& item, CCalculatorBase& calculator,
                                             const CInfo& context);

// A translucent grey quad over the item's box, and the editor's outlines.
CPrimitive::TPtr CreateItemBoxShade(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr CreateBoxOutline(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr CreateLineMarker(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);

// Shapes of a point list alone (effect output): no item, no context, no fill.
CPrimitive::TPtr CreatePolygonFromPoints(const std::vector<zowx::geom::CPointF>& points);
CPrimitive::TPtr CreateFanFromPoints(const std::vector<zowx::geom::CPointF>& points);
CPrimitive::TPtr CreateQuadStripFromPoints(const std::vector<zowx::geom::CPointF>& points);

CPrimitive::TPtr BuildRectFillInset(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr BuildRectFillFull(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr BuildRectEdge(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr BuildRectOutline(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr BuildOvalFillInset(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr BuildOvalFillFull(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr BuildOvalEdge(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr BuildOvalOutline(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr BuildRegPolygonFillInset(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr BuildRegPolygonFillFull(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr BuildRegPolygonEdge(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr BuildRegPolygonOutline(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr BuildStarFillInset(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr BuildStarFillFull(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr BuildStarEdge(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr BuildStarOutline(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr BuildBezierPath(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr BuildPenPath(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);
CPrimitive::TPtr BuildPencilPath(const CZoObjTypes::CZoObjPtr& item, const CInfo& context);

} // namespace NImageBuilder
