#pragma once
// The pixel-art marks of the stage: selection handles, line ends and the
// points of Bezier paths. Each glyph is a list of coloured pieces in screen
// pixels around its anchor, built once per process; instancing one makes a
// model per piece on the stage's scene, placed at a document point.
#include "foundation/geom/Geometry.h"
#include "scene3d/Math3D.h"

#include <array>
#include <vector>

class wxZO3DModel;
class wxZO3DScrolledWindowCanvas;

struct SGlyphPart
{
    wxZO3DColor colour;
    // One quad strip, in glyph units (screen pixels) from the anchor.
    std::vector<zowx::geom::CPointF> vertices;
};

using TGlyph = std::vector<SGlyphPart>;
using THandlePoints = std::array<zowx::geom::CPointF, 8>;

namespace NGlyphColour
{
extern const wxZO3DColor kWhite;
extern const wxZO3DColor kBlack;
extern const wxZO3DColor kGreen;
// What the hover highlight turns black and green parts into.
extern const wxZO3DColor kHoverGrey;
extern const wxZO3DColor kHoverGreen;
}  // namespace NGlyphColour

// Glyphs lie in front of the page, its shading and the grid.
constexpr float kGlyphDepth = -2.0f;

const TGlyph& GetControlPointGlyph();
const TGlyph& GetAnchorPointGlyph();
const TGlyph& GetLineEndHandleGlyph();
const TGlyph& GetScaleHandleGlyph();
const TGlyph& GetStretchHandleGlyph();
const TGlyph& GetRotateHandleGlyph();
const TGlyph& GetShearHandleGlyph();

// The models of the glyph's parts in part order, at the position, not turned.
std::vector<wxZO3DModel*> AddControlPointGlyph(wxZO3DScrolledWindowCanvas& canvas, const zowx::geom::CPointF& at);
std::vector<wxZO3DModel*> AddAnchorPointGlyph(wxZO3DScrolledWindowCanvas& canvas, const zowx::geom::CPointF& at);
std::vector<wxZO3DModel*> AddLineEndHandleGlyph(wxZO3DScrolledWindowCanvas& canvas, const zowx::geom::CPointF& at);
// The glyph of selection handle index, turned to follow the item's edges.
std::vector<wxZO3DModel*> AddSelectionHandleGlyph(int index, const THandlePoints& handles,
                                                  wxZO3DScrolledWindowCanvas& canvas, const zowx::geom::CPointF& at);
// The turn of handle index's glyph (radians).
double GetSelectionHandleTurn(int index, const THandlePoints& handles);
