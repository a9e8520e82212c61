#pragma once
// What the stage shows besides the page's items: the shading outside the
// page, the grid, the selection and line-end handles, the points of Bezier
// paths and the two-tone feedback lines of drags. Each goes into a layer of
// the state record, so that one can be replaced without touching the others.
#include "scene3d/Canvas.h"
#include "stage/MainCanvasState.h"

#include <memory>
#include <vector>

class CGL2DCanvas;
class CMainView;
class IZoPageOwner;

// Depths of the overlays; the page's items lie at 1 and beyond.
constexpr float kShadingDepth = -1.0f;
constexpr float kGridDepth = -1.5f;
constexpr float kOutlineFeedbackDepth = -3.0f;
// The shading reaches this far in every direction.
constexpr double kShadingReach = 1000000.0;

// The grid's colour with the view's opacity as alpha (clamped to 0..1).
wxZO3DColor GetGridOverlayColour(const CMainView& view);
// Builds the shading and grid, or keeps them when built from the same inputs.
void BuildStageOverlay(SMainCanvasState& state, const CMainView& view, CGL2DCanvas& canvas, const IZoPageOwner* owner);
void ClearStageOverlay(SMainCanvasState& state);
void ShowSelectionHandles(SMainCanvasState& state, CGL2DCanvas& canvas);
void ShowLineEndHandles(SMainCanvasState& state, std::int16_t axis, CGL2DCanvas& canvas, bool reversed);
void ShowAnchorPointMarkers(SMainCanvasState& state, CGL2DCanvas& canvas, std::vector<zowx::geom::CPointF> points);
void ShowControlPointMarkers(SMainCanvasState& state, CGL2DCanvas& canvas, std::vector<zowx::geom::CPointF> points);
// Both need the drag-feedback layer installed.
void AddFeedbackOutline(const wxZO3DCanvas::PointList& vertices, SMainCanvasState& state, CGL2DCanvas& canvas);
void AddFeedbackSegments(const wxZO3DCanvas::PointList& vertices, SMainCanvasState& state, CGL2DCanvas& canvas);
// Kind 0 the drag-feedback layer, 2 the pen path layer, others the second
// path layer.
void AddPathLine(int kind, SMainCanvasState& state, CGL2DCanvas& canvas, const wxZO3DCanvas::PointList& vertices);
void ShowPenPathFeedback(SMainCanvasState& state, CGL2DCanvas& canvas, const wxZO3DCanvas::PointList& vertices);
void ShowPenPathOnRelease(wxZO3DCanvas::PointList& vertices, SMainCanvasState& state, CGL2DCanvas& canvas);
// Adds the glyph models to the layer as screen-sized marks that clicks go through.
void PlaceGlyphModels(const std::vector<wxZO3DModel*>& models, NImageBuilder::C3DModelKeeper& layer,
                      CGL2DCanvas& canvas);
