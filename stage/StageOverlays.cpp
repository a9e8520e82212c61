/*
 * Builds the models that the stage lays over the page and puts them into the layers of the canvas
 * state. The page shading and grid form one cached layer, which is rebuilt when its inputs change.
 * Handles and point markers get a layer each, so they can be replaced singly. Drag outlines and
 * pen lines collect in the shared feedback and pen layers, which other calls create and clear.
 * Nearly everything but the shading and grid is put on the overlay layer of the scene.
 */
#include "stage/StageOverlays.h"

#include "view/MainView.h"
#include "engine/FillStyle.h"
#include "foundation/base/CommandIds.h"
#include "model/core/ZoInterfaces.h"
#include "scene3d/Model.h"
#include "stage/GL2DCanvas.h"

#include <algorithm>
#include <cmath>

namespace
{
using NImageBuilder::C3DModelKeeper;
using zowx::geom::CPointF;
using zowx::geom::CRectF;

constexpr int kSolidPattern = 0xFFFF;
const wxZO3DColor kShadowWhite(1.0f, 1.0f, 1.0f, 0.5f);
const wxZO3DColor kLineBlack(0.0f, 0.0f, 0.0f, 0.5f);
const wxZO3DColor kPathGreen(0.0f, 1.0f, 0.0f, 0.5f);

TKeeperPtr NewLayer(CGL2DCanvas& canvas)
{
    return std::make_shared<C3DModelKeeper>(&canvas);
}

// The canvas may return no model, so null is accepted here and callers need not test for it.
void Keep(wxZO3DModel* model, C3DModelKeeper& layer, CGL2DCanvas& canvas)
{
    if (!model)
        return;
    layer.Add(model);
    canvas.HideModel(model);
}

// Feedback drawn over the kept picture of the page.
void KeepOverlay(wxZO3DModel* model, C3DModelKeeper& layer, CGL2DCanvas& canvas)
{
    if (!model)
        return;
    canvas.SetModelLayer(model, wxZO3DWorld::kOverlayLayer);
    Keep(model, layer, canvas);
}

// One screen pixel right and down, in page units; none at zoom 0.
float ShadowOffset(CGL2DCanvas& canvas)
{
    // At zoom 2 this is 0.5 page units, so the shift stays one pixel wide on the screen at any
    // zoom.
    const float zoom = canvas.GetZoom();
    return zoom != 0.0f ? 1.0f / zoom : 0.0f;
}

// Draws the same line twice, a white copy shifted by one pixel and a black one in place, so that
// it stands out on both dark and light pages. Without a feedback layer nothing is drawn, as the
// layer is not created here.
void AddTwoTone(const wxZO3DCanvas::PointList& vertices, SMainCanvasState& state, CGL2DCanvas& canvas, bool closed,
                bool connected, float width)
{
    if (!state.dragFeedbackLayer)
        return;
    wxZO3DModel* white =
        canvas.CreatePolylineShape(vertices, kShadowWhite, closed, connected, true, width, 1, kSolidPattern);
    wxZO3DModel* black =
        canvas.CreatePolylineShape(vertices, kLineBlack, closed, connected, true, width, 1, kSolidPattern);
    const float s = ShadowOffset(canvas);
    if (white)
        canvas.SetModelTranslation(white, wxZO3DVector(s, s, 1.0f));
    KeepOverlay(white, *state.dragFeedbackLayer, canvas);
    KeepOverlay(black, *state.dragFeedbackLayer, canvas);
}

void ShowPointMarkers(std::vector<TKeeperPtr>& layers, CGL2DCanvas& canvas, const std::vector<CPointF>& points,
                      std::vector<wxZO3DModel*> (*add)(wxZO3DScrolledWindowCanvas&, const CPointF&))
{
    // Drops the markers of the previous call first, so an empty list of points simply removes them
    // all.
    layers.clear();
    for (const CPointF& p : points) {
        layers.push_back(NewLayer(canvas));
        PlaceGlyphModels(add(canvas, p), *layers.back(), canvas);
    }
}

std::array<CPointF, 4> Corners(const CRectF& r)
{
    // The corners run around the rectangle from its origin, each next to the one before. The
    // shading band pairs the corners of two rectangles by index and relies on this order.
    const CPointF br = OffsetPoint(r.origin, r.size);
    return {r.origin, CPointF(br.x, r.origin.y), br, CPointF(r.origin.x, br.y)};
}

void AppendGridLines(wxZO3DCanvas::PointList& points, const CRectF& area, int gridWidth, int gridHeight)
{
    SVertexListRef ref{&points, kGridDepth};
    const double x0 = area.origin.x, y0 = area.origin.y, w = area.size.x, h = area.size.y;
    // A grid side below 1 would draw without end; the view keeps 1 to 100.
    const double gw = std::max(1, gridWidth);
    const double gh = std::max(1, gridHeight);
    if (x0 + w >= x0)
        for (double c = x0; c <= x0 + w; c += gw) {
            // Lines sit on multiples of the grid side, not on the area's edge: an area from 13 to
            // 43 with side 10 visits 13, 23, 33 and 43 and draws at 10, 20, 30 and 40. The grid
            // therefore stays fixed to the page while the view scrolls.
            const double x = std::floor(c / gw) * gw;
            AppendVertex(x, y0 + h, AppendVertex(x, y0, ref));
        }
    if (y0 + h >= y0)
        for (double c = y0; c <= y0 + h; c += gh) {
            const double y = std::floor(c / gh) * gh;
            AppendVertex(x0 + w, y, AppendVertex(x0, y, ref));
        }
}

}  // namespace

void PlaceGlyphModels(const std::vector<wxZO3DModel*>& models, C3DModelKeeper& layer, CGL2DCanvas& canvas)
{
    for (wxZO3DModel* model : models) {
        layer.Add(model);
        canvas.SetModelLayer(model, wxZO3DWorld::kOverlayLayer);
        canvas.AddFixedSizeModel(model);
        canvas.HideModel(model);
    }
}

wxZO3DColor GetGridOverlayColour(const CMainView& view)
{
    wxZO3DColor colour = NImageBuilder::CColour(view.GetGridColour()).To3DColor();
    // Clamps the setting to the range 0 to 1: 300 gives 1, -5 gives 0 and 51 gives 0.2.
    const double alpha = std::min(1.0, std::max(0, view.GetGridAlpha()) / 255.0);
    return wxZO3DColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue(), float(alpha));
}

void BuildStageOverlay(SMainCanvasState& state, const CMainView& view, CGL2DCanvas& canvas, const IZoPageOwner* owner)
{
    const wxZO3DColor colour = GetGridOverlayColour(view);
    const ZoPageSize size = owner ? owner->GetPageSize() : ZoPageSize(0, 0);
    const bool showsGrid = view.GetViewFlag(ID_SHOW_GRID);
    const CRectF visible = canvas.GetVisibleRect();
    // Everything the overlay is drawn from goes into this list, which serves as the cache key. A
    // new setting that affects the drawing must be added here, or a change to it would leave the
    // old overlay standing.
    std::vector<double> inputs{colour.GetRed(),   colour.GetGreen(),  colour.GetBlue(),
                               colour.GetAlpha(), double(size.first), double(size.second),
                               double(showsGrid)};
    // The visible area and grid sides count only while the grid shows, so scrolling without a grid
    // does not rebuild the shading.
    if (showsGrid)
        inputs.insert(inputs.end(), {visible.origin.x, visible.origin.y, visible.size.x, visible.size.y,
                                     double(view.GetGridWidth()), double(view.GetGridHeight())});
    // The canvas is compared as well, because a layer's models belong to the canvas it was made
    // for.
    if (state.overlayLayer && state.overlayLayer->GetCanvas() == &canvas && inputs == state.overlayInputs)
        return;
    if (state.overlayLayer)
        state.overlayLayer->Clear();
    state.overlayInputs = std::move(inputs);
    state.overlayLayer = NewLayer(canvas);
    const CRectF page(CPointF(0, 0), CPointF(size.first, size.second));
    const CRectF outer(CPointF(-kShadingReach, -kShadingReach), CPointF(2 * kShadingReach, 2 * kShadingReach));
    const auto inner = Corners(page);
    const auto far = Corners(outer);
    wxZO3DCanvas::PointList shading;
    SVertexListRef ref{&shading, kShadingDepth};
    // Alternates inner and outer corners and repeats the first pair at k = 4 to close the ring:
    // ten vertices, four quads, with the page itself left uncovered. Without an owner the page is
    // 0 x 0, so the band covers the whole outer square.
    for (int k = 0; k <= 4; ++k)
        AppendPointVertex(far[k % 4], AppendPointVertex(inner[k % 4], ref));
    if (wxZO3DModel* band = canvas.CreateQuadStrip(shading)) {
        state.overlayLayer->Add(band);
        canvas.SetModelColour(band, colour);
        canvas.HideModel(band);
    }
    if (!showsGrid)
        return;
    wxZO3DCanvas::PointList grid;
    AppendGridLines(grid, visible, view.GetGridWidth(), view.GetGridHeight());
    Keep(canvas.CreatePolylineShape(grid, colour, false, false, false, 1.0f, 1, kSolidPattern), *state.overlayLayer,
         canvas);
}

void ClearStageOverlay(SMainCanvasState& state)
{
    if (state.overlayLayer)
        state.overlayLayer->Clear();
    // Forgets the key too; the list built for a new overlay is never empty, so the next build
    // cannot match it and draws again.
    state.overlayInputs.clear();
}

void ShowSelectionHandles(SMainCanvasState& state, CGL2DCanvas& canvas)
{
    if (!state.handlesValid)
        return;
    for (int i = 0; i < 8; ++i) {
        state.handleLayers[i] = NewLayer(canvas);
        PlaceGlyphModels(AddSelectionHandleGlyph(i, state.handles, canvas, state.handles[i]), *state.handleLayers[i],
                         canvas);
    }
}

void ShowLineEndHandles(SMainCanvasState& state, std::int16_t axis, CGL2DCanvas& canvas, bool reversed)
{
    if (!state.handlesValid)
        return;
    // A line's two end handles lie four places apart: axis 0 gives handles 0 and 4, or 2 and 6
    // when reversed, and axis 3 gives 3 and 7. A nonzero axis overrides the reversed flag, and one
    // from 4 to 7 shows a single handle.
    const int first = axis != 0 ? axis : (reversed ? 2 : 0);
    if (first < 0 || first > 7)
        return;
    for (int j = first; j < 8; j += 4) {
        state.handleLayers[j] = NewLayer(canvas);
        PlaceGlyphModels(AddLineEndHandleGlyph(canvas, state.handles[j]), *state.handleLayers[j], canvas);
    }
}

void ShowAnchorPointMarkers(SMainCanvasState& state, CGL2DCanvas& canvas, std::vector<CPointF> points)
{
    ShowPointMarkers(state.anchorMarkerLayers, canvas, points, &AddAnchorPointGlyph);
}

void ShowControlPointMarkers(SMainCanvasState& state, CGL2DCanvas& canvas, std::vector<CPointF> points)
{
    ShowPointMarkers(state.controlPointMarkerLayers, canvas, points, &AddControlPointGlyph);
}

void AddFeedbackOutline(const wxZO3DCanvas::PointList& vertices, SMainCanvasState& state, CGL2DCanvas& canvas)
{
    AddTwoTone(vertices, state, canvas, true, true, 1.0f);
}

void AddFeedbackSegments(const wxZO3DCanvas::PointList& vertices, SMainCanvasState& state, CGL2DCanvas& canvas)
{
    // Neither closed nor connected, so the vertices are taken in pairs as separate strokes.
    AddTwoTone(vertices, state, canvas, false, false, 5.0f);
}

void AddPathLine(int kind, SMainCanvasState& state, CGL2DCanvas& canvas, const wxZO3DCanvas::PointList& vertices)
{
    // Kind 0 draws into the feedback layer, 2 into the pen path layer and any other value into the
    // second path layer. Lines are added to what the layer already holds; a caller that wants to
    // replace a line must clear the layer first.
    TKeeperPtr* layer = &state.secondPathLayer;
    if (kind == 0)
        layer = &state.dragFeedbackLayer;
    else if (kind == 2)
        layer = &state.penPathLayer;
    if (!*layer)
        *layer = NewLayer(canvas);
    wxZO3DModel* line = canvas.CreatePolylineShape(vertices, kPathGreen, false, true, true, 1.0f, 1, kSolidPattern);
    if (!line)
        return;
    const float s = ShadowOffset(canvas);
    canvas.SetModelTranslation(line, wxZO3DVector(s, s, 1.0f));
    KeepOverlay(line, **layer, canvas);
}

void ShowPenPathFeedback(SMainCanvasState& state, CGL2DCanvas& canvas, const wxZO3DCanvas::PointList& vertices)
{
    // Removes the previous pending segment, so that only the newest one shows in this layer.
    if (state.penPathLayer)
        state.penPathLayer->Clear();
    if (!vertices.empty() && state.dragFeedbackLayer) {
        const wxZO3DVector& last = *vertices.back();
        // The anchor glyph goes into the feedback layer, not the pen path layer, so it stays when
        // the next call clears the pending segment.
        PlaceGlyphModels(AddAnchorPointGlyph(canvas, CPointF(last.GetX(), last.GetY())), *state.dragFeedbackLayer,
                         canvas);
    }
    AddPathLine(2, state, canvas, vertices);
}

void ShowPenPathOnRelease(wxZO3DCanvas::PointList& vertices, SMainCanvasState& state, CGL2DCanvas& canvas)
{
    // Shortens the caller's own list by its last three vertices, or empties it when it has fewer.
    // The rest is added to the feedback layer, where it stays beside the earlier segments.
    for (int i = 0; i < 3 && !vertices.empty(); ++i)
        vertices.pop_back();
    AddPathLine(0, state, canvas, vertices);
}
