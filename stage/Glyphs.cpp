/*
 * Builds the small marks drawn on the stage and puts them into the scene. Each getter fills its
 * own static glyph on the first call, from rings, a plain square or a text map of cells, and hands
 * out the same glyph afterwards. The Add functions pass that shared glyph to Instance, which makes
 * the models under a single matrix. Selection handles alone get a turn, worked out from the handle
 * positions, and no zoom is applied to the placement here.
 */
#include "stage/Glyphs.h"

#include "scene3d/ScrolledCanvas.h"
#include "stage/CanvasBase.h"
#include "stage/StageGeometry.h"

#include <cmath>
#include <string>

namespace NGlyphColour
{
// The hover code compares all four channels of a model's colour for equality with these values, so
// parts that should react to the pointer must be built from these very constants.
const wxZO3DColor kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const wxZO3DColor kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const wxZO3DColor kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const wxZO3DColor kHoverGrey(0.5f, 0.5f, 0.5f, 1.0f);
const wxZO3DColor kHoverGreen(0.5f, 1.0f, 0.5f, 1.0f);
}  // namespace NGlyphColour

namespace
{
using zowx::geom::CPointF;

// A band between the squares of half-widths a and b, ten vertices closing
// on the first pair; the first square's corner comes first.
SGlyphPart Ring(const wxZO3DColor& colour, double first, double second)
{
    // Going round five corners repeats the first pair, which closes the strip. Ring(colour, 4.5,
    // 3.5) starts (4.5, 4.5), (3.5, 3.5), (-4.5, 4.5), (-3.5, 3.5).
    SGlyphPart part{colour, {}};
    const double signs[5][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
    for (const auto& s : signs) {
        part.vertices.emplace_back(s[0] * first, s[1] * first);
        part.vertices.emplace_back(s[0] * second, s[1] * second);
    }
    return part;
}

SGlyphPart Square(const wxZO3DColor& colour, const std::vector<CPointF>& vertices)
{
    return SGlyphPart{colour, vertices};
}

// The two-ring mark of anchors and scale handles.
void AppendRingMark(TGlyph& glyph, const wxZO3DColor& inner)
{
    // The rim from 4.5 to 3.5, the coloured band from 3.5 to 1.5 and the core meet without
    // overlap, so no part hides another at their shared depth.
    glyph.push_back(Ring(NGlyphColour::kWhite, 4.5, 3.5));
    glyph.push_back(Ring(inner, 1.5, 3.5));
    glyph.push_back(Square(NGlyphColour::kWhite, {{1.5, 1.5}, {-1.5, 1.5}, {1.5, -1.5}, {-1.5, -1.5}}));
}

// Row runs of a cell map (W white, B black, '-' empty), top row first,
// each row left to right, starting at cell (x0, y0).
void AppendCellMap(TGlyph& glyph, int x0, int y0, std::initializer_list<const char*> rows)
{
    int y = y0;
    for (const char* row : rows) {
        const std::string cells(row);
        for (size_t i = 0; i < cells.size();) {
            const char c = cells[i];
            size_t end = i;
            // The run ends on its last equal cell, inclusive. With x0 = -3, the row -WBBBW- gives
            // white from -2.5 to -1.5, black from -1.5 to 1.5 and white from 1.5 to 2.5.
            while (end + 1 < cells.size() && cells[end + 1] == c)
                ++end;
            if (c == 'W' || c == 'B') {
                // Cells are centred on whole numbers, hence the half unit on each side. The cast
                // keeps the sum signed: a negative x0 added to a size_t would wrap.
                const double left = x0 + int(i) - 0.5;
                const double right = x0 + int(end) + 0.5;
                glyph.push_back(SGlyphPart{c == 'W' ? NGlyphColour::kWhite : NGlyphColour::kBlack,
                                           {{left, y - 0.5}, {left, y + 0.5}, {right, y - 0.5}, {right, y + 0.5}}});
            }
            i = end + 1;
        }
        ++y;
    }
}

std::vector<wxZO3DModel*> Instance(const TGlyph& glyph, wxZO3DScrolledWindowCanvas& canvas, const CPointF& at,
                                   double turn)
{
    wxZO3DMatrix rotation;
    rotation.SetRotation(float(turn), wxZO3DVector(0.0f, 0.0f, 1.0f));
    wxZO3DMatrix translation;
    translation.SetTranslation(wxZO3DVector(float(at.x), float(at.y), kGlyphDepth));
    // The rotation has to act first, about the glyph's own anchor, and the move to the document
    // point second; the other way round a turned glyph would swing about the page origin.
    const wxZO3DMatrix placement = translation.Multiply(rotation);
    std::vector<wxZO3DModel*> models;
    models.reserve(glyph.size());
    for (const SGlyphPart& part : glyph) {
        wxZO3DCanvas::PointList points;
        SVertexListRef ref{&points, 0.0f};
        for (const CPointF& v : part.vertices)
            AppendPointVertex(v, ref);
        wxZO3DModel* model = canvas.CreateQuadStrip(points);
        // A part without a model is left out, so the result can be shorter than the glyph and its
        // positions then no longer match the part indices.
        if (!model)
            continue;
        canvas.SetModelColour(model, part.colour);
        canvas.SetModelMatrix(model, placement);
        models.push_back(model);
    }
    return models;
}

}  // namespace

const TGlyph& GetControlPointGlyph()
{
    static TGlyph glyph;
    if (glyph.empty())
        glyph.push_back(Square(NGlyphColour::kGreen, {{3, 2.5}, {0, 2.5}, {3, -0.5}, {0, -0.5}}));
    return glyph;
}

const TGlyph& GetAnchorPointGlyph()
{
    static TGlyph glyph;
    if (glyph.empty())
        AppendRingMark(glyph, NGlyphColour::kGreen);
    return glyph;
}

const TGlyph& GetScaleHandleGlyph()
{
    static TGlyph glyph;
    if (glyph.empty())
        AppendRingMark(glyph, NGlyphColour::kBlack);
    return glyph;
}

const TGlyph& GetLineEndHandleGlyph()
{
    static TGlyph glyph;
    if (glyph.empty())
        AppendCellMap(glyph, -3, -3, {"--WWW--", "-WBBBW-", "WBWWWBW", "WBWWWBW", "WBWWWBW", "-WBBBW-", "--WWW--"});
    return glyph;
}

const TGlyph& GetStretchHandleGlyph()
{
    // Nine columns by eleven rows from (-4, -5) put the middle of the all-white row on the anchor.
    // The mark is longest along y, which is why its turn includes an extra quarter.
    static TGlyph glyph;
    if (glyph.empty())
        AppendCellMap(glyph, -4, -5,
                      {"----W----", "---WBW---", "--WBBBW--", "-WBBBBBW-", "WBBBBBBBW", "WWWWWWWWW", "WBBBBBBBW",
                       "-WBBBBBW-", "--WBBBW--", "---WBW---", "----W----"});
    return glyph;
}

const TGlyph& GetShearHandleGlyph()
{
    static TGlyph glyph;
    if (glyph.empty())
        AppendCellMap(glyph, -4, -5,
                      {"----W----", "---WBW---", "--WBBBW--", "-WBBWBBW-", "WBBWWWBBW", "WWWWWWWWW", "WBBWWWBBW",
                       "-WBBWBBW-", "--WBBBW--", "---WBW---", "----W----"});
    return glyph;
}

const TGlyph& GetRotateHandleGlyph()
{
    // The anchor cell is column 8, row 8, the centre of the small ring and not the middle of the
    // 14 by 14 map, so the glyph turns about that ring.
    static TGlyph glyph;
    if (glyph.empty())
        AppendCellMap(glyph, -8, -8,
                      {"---------WBW--", "------WWWWBBW-", "----WWWBBBBBBW", "----WBBWWWBBW-", "---WBWW--WBW--",
                       "--WBW--WWWW---", "--WBW-WBBBW---", "-WBW-WBWWWBW--", "-WBW-WBWWWBW--", "WWBWWWBWWWBW--",
                       "BBBBBWWBBBW---", "WBBBW--WWW----", "-WBW----------", "--W-----------"});
    return glyph;
}

std::vector<wxZO3DModel*> AddControlPointGlyph(wxZO3DScrolledWindowCanvas& canvas, const CPointF& at)
{
    return Instance(GetControlPointGlyph(), canvas, at, 0.0);
}

std::vector<wxZO3DModel*> AddAnchorPointGlyph(wxZO3DScrolledWindowCanvas& canvas, const CPointF& at)
{
    return Instance(GetAnchorPointGlyph(), canvas, at, 0.0);
}

std::vector<wxZO3DModel*> AddLineEndHandleGlyph(wxZO3DScrolledWindowCanvas& canvas, const CPointF& at)
{
    return Instance(GetLineEndHandleGlyph(), canvas, at, 0.0);
}

double GetSelectionHandleTurn(int index, const THandlePoints& h)
{
    const auto direction = [&](int to, int from) {
        return VectorAngle(CPointF(h[to].x - h[from].x, h[to].y - h[from].y));
    };
    const double quarter = M_PI / 2.0;
    switch (index) {
    case 0:
        return direction(2, 0);
    case 1:
    case 7:
        // Takes the edge between the two neighbours: from 2 to 0 for handle 1, from 0 to 6 for
        // handle 7. The next case takes the line from the opposite handle instead: 7 to 3, or 1 to
        // 5.
        return direction((index + 7) % 8, (index + 1) % 8) + quarter;
    case 3:
    case 5:
        return direction(index, (index + 4) % 8) + quarter;
    default:
        return 0.0;
    }
}

std::vector<wxZO3DModel*> AddSelectionHandleGlyph(int index, const THandlePoints& handles,
                                                  wxZO3DScrolledWindowCanvas& canvas, const CPointF& at)
{
    // Handles 2, 4 and 6 keep this glyph and get no turn. The index cases below must agree with
    // those in GetSelectionHandleTurn.
    const TGlyph* glyph = &GetScaleHandleGlyph();
    if (index == 0)
        glyph = &GetRotateHandleGlyph();
    else if (index == 1 || index == 7)
        glyph = &GetShearHandleGlyph();
    else if (index == 3 || index == 5)
        glyph = &GetStretchHandleGlyph();
    return Instance(*glyph, canvas, at, GetSelectionHandleTurn(index, handles));
}
