/*
 * Turns the timeline's data into models on the canvas, in two separate passes. The fixed pass
 * paints ruler and grid into bitmaps at the current scale and pins them as textures. The row pass
 * measures the rows once into a shared build record, then walks them from last to first, adding
 * icons, titles, bars and markers through keepers tied to the item or unit they show. Bars and
 * icons carry part codes for picking. Besides drawing, the row pass writes a folder's start and
 * length back into the folder.
 */
#include "panes/TimelineScene.h"

#include "panes/TimelineCanvas.h"
#include "panes/TimelineFonts.h"
#include "panes/TimelineItemImage.h"

#include "engine/MaskSpan.h"
#include "engine/ModelKeeper.h"
#include "foundation/base/EmbeddedImages.h"
#include "foundation/geom/Geometry.h"
#include "model/document/ZoFolderRows.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItem.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoEffect.h"
#include "model/units/ZoUnits.h"
#include "scene3d/Math3D.h"
#include "scene3d/Model.h"
#include "scene3d/TextShape.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>
#include <climits>
#include <functional>

namespace
{

// This grey is 170 / 255, the 0.6666667 of the canvas background, so the opaque grid strip blends
// into it. In the ruler strip the same colour becomes transparent, so nothing meant to show there
// may be drawn in it.
const wxColour kStripGrey(170, 170, 170);
const wxColour kMajorLine(129, 129, 129);
const wxColour kMinorLine(154, 154, 154);
constexpr int kVideoClassId = 8374;
constexpr int kSoundClassId = 13493;
constexpr int kFolderClassId = 18567;
// Ticks: every fifth step is major; every other major step is labelled.
constexpr int kMajorEvery = 5;
constexpr int kMajorTick = 6;
constexpr int kMinorTick = 3;
constexpr int kLabelTop = 3;
constexpr int kStepPixels = 8;
constexpr int kFolderIconWidth = 16;
constexpr int kIconGap = 3;
// Effect kinds of the effect interface.
constexpr int kEffectEnters = 1;
constexpr int kEffectLeaves = 2;

int WidestStrip()
{
    return std::min(4 * wxSystemSettings::GetMetric(wxSYS_SCREEN_X), 16384);
}

// x and y are pixels and the scales are factors on the model's own size: an image one pixel wide
// with scaleX 50 becomes 50 pixels long. The z scale stays 1.
wxZO3DMatrix Placement(double x, double y, float depth, double scaleX = 1.0, double scaleY = 1.0)
{
    wxZO3DMatrix scale;
    scale.SetScaling(wxZO3DVector(float(scaleX), float(scaleY), 1.0f));
    wxZO3DMatrix move;
    move.SetTranslation(wxZO3DVector(float(x), float(y), depth));
    return move.Multiply(scale);
}

wxZO3DModel* AddImageAt(CTLItemCanvas& canvas, const wxImage& image, double x, double y, float depth, int code,
                        NImageBuilder::C3DModelKeeper& keeper)
{
    wxZO3DModel* model = canvas.AddImageModel(image, 1, 0, false);
    if (!model)
        return nullptr;
    canvas.SetModelMatrix(model, Placement(x, y, depth));
    model->SetCustomData(std::uint32_t(code));
    keeper.Add(model);
    return model;
}

// A filled rectangle that scrolls only sideways, not pickable.
void AddColouredRect(CTLItemCanvas& canvas, const wxRect& rect, const wxZO3DColor& colour, float depth,
                     const std::function<void(wxZO3DModel*)>& keep)
{
    wxZO3DModel* model = canvas.AddRect(rect, depth);
    if (!model)
        return;
    canvas.SetModelColour(model, colour);
    canvas.AddTopPinnedModel(model);
    canvas.HideModel(model);
    keep(model);
}

// Both painters read the same values, so ticks and grid lines agree: frames is how many frames the
// strip reaches, step the frames between ticks, scale the pixels per frame.
struct SStrip
{
    int frames;
    int step;
    double scale;
};

// The fraction of a pixel is dropped here for ruler and grid alike, so a tick and its grid line
// share one column.
int FrameX(const SStrip& strip, int frame)
{
    return int(strip.scale * frame + CTLItemPainter::kTitleWidth);
}

// Returns the colour that AddStripModel makes transparent. At scale 1 the step is 8, so major
// ticks fall on frames 0, 40, 80 and labels on 0, 80, 160.
wxColour PaintRulerStrip(wxDC& dc, const SStrip& strip)
{
    dc.SetPen(wxPen(kStripGrey, 1));
    dc.SetBrush(wxBrush(kStripGrey));
    dc.DrawRectangle(0, 0, 32767, 32767);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetFont(CFontForRulerDigit());
    dc.SetTextForeground(kMajorLine);
    bool label = true;
    const int bottom = CTLItemPainter::kRulerHeight;
    for (int a = 0; a < strip.frames; a += strip.step) {
        const int x = FrameX(strip, a);
        const bool major = (a / strip.step) % kMajorEvery == 0;
        const int g = major ? kMajorTick : kMinorTick;
        // The white outline goes first, one pixel wider on both sides and one taller than the
        // tick; the black column then covers its middle. In the opposite order the outline would
        // overwrite the tick's lowest pixel.
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawRectangle(x - 1, bottom - g - 1, 3, g + 1);
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawRectangle(x, bottom - g, 1, g);
        if (!major)
            continue;
        if (label) {
            const wxString text = wxString::Format("%d", a);
            dc.DrawText(text, x - dc.GetTextExtent(text).GetWidth() / 2, kLabelTop);
        }
        label = !label;
    }
    return kStripGrey;
}

// The null colour tells AddStripModel to leave the picture opaque. The lines cross the full height
// of the bitmap, whatever that is.
wxColour PaintGridStrip(wxDC& dc, const SStrip& strip)
{
    dc.SetPen(wxPen(kStripGrey, 1));
    dc.SetBrush(wxBrush(kStripGrey));
    dc.DrawRectangle(0, 0, 32767, 32767);
    for (int a = 0; a < strip.frames; a += strip.step) {
        const int x = FrameX(strip, a);
        dc.SetPen(wxPen((a / strip.step) % kMajorEvery == 0 ? kMajorLine : kMinorLine, 1));
        dc.DrawLine(x, 0, x, 32767);
    }
    return wxNullColour;
}

// A picture painted once per scale and shown as a texture, pinned to the
// top of the view.
void AddStripModel(CTLItemCanvas& canvas, const wxSize& target, const wxSize& bitmapSize, float depth,
                   const SStrip& strip, wxColour (*paint)(wxDC&, const SStrip&))
{
    wxBitmap bitmap(bitmapSize.GetWidth(), bitmapSize.GetHeight(), 24);
    wxColour transparent;
    {
        // The bitmap must leave the device context before it is converted, so the inner block ends
        // the life of dc first.
        wxMemoryDC dc(bitmap);
        transparent = paint(dc, strip);
    }
    wxImage image = bitmap.ConvertToImage();
    if (transparent.IsOk()) {
        // The mask colour has to be set before InitAlpha, which turns masked pixels transparent;
        // without a mask it would make the whole image opaque.
        image.SetMaskColour(transparent.Red(), transparent.Green(), transparent.Blue());
        image.InitAlpha();
    }
    wxZO3DModel* model = canvas.AddImageModel(image, 1, 0, false);
    if (!model)
        return;
    canvas.SetModelMatrix(model, Placement(0, 0, depth, double(target.GetWidth()) / bitmapSize.GetWidth(),
                                           double(target.GetHeight()) / bitmapSize.GetHeight()));
    canvas.HideModel(model);
    canvas.AddTopPinnedModel(model);
    canvas.AddBackgroundModel(model);
}

// Two caps and a one-pixel fill stretched along the bar; each part reports
// the code the selector gives it.
void DrawBar(CTLItemCanvas& canvas, const NTLItemImage::CBase& selector, NImageBuilder::C3DModelKeeper& keeper,
             const wxRect& rect)
{
    using namespace NTLItemImage;
    const float depth = NTimelineDepth::kBars;
    const wxImage left = selector.GetPartImage(kLeftEnd);
    // The caps reach outwards from the bar's end columns. With rect.x 100, width 10 and a left cap
    // 5 pixels wide, that cap covers 96 to 100, the fill 101 to 108, and the right cap starts at
    // 109.
    AddImageAt(canvas, left, rect.x - left.GetWidth() + 1, rect.y, depth, selector.GetPartState(kLeftEnd), keeper);
    if (wxZO3DModel* middle =
            AddImageAt(canvas, selector.GetPartImage(kMiddle), 0, 0, depth, selector.GetPartState(kMiddle), keeper)) {
        // The fill was added at the origin without stretching, so its matrix is replaced here. A
        // bar narrower than 2 pixels has no room between the caps and gets a fill one pixel wide
        // at rect.x.
        if (rect.width >= 2)
            canvas.SetModelMatrix(middle, Placement(rect.x + 1, rect.y, depth, rect.width - 2));
        else
            canvas.SetModelMatrix(middle, Placement(rect.x, rect.y, depth, std::max(1, rect.width)));
    }
    AddImageAt(canvas, selector.GetPartImage(kRightEnd), rect.x + rect.width - 1, rect.y, depth,
               selector.GetPartState(kRightEnd), keeper);
}

// Video, sound and folder bars only move; an item of automatic length
// stretches only from the left.
void DrawItemBar(CTLItemCanvas& canvas, bool selected, const CZoItem& item, const wxRect& rect,
                 NImageBuilder::C3DModelKeeper& keeper)
{
    const bool rightHandle = !item.GetBool(NPropId::kAutoFrameCount);
    switch (item.GetClassId()) {
    case kVideoClassId:
        DrawBar(canvas, NTLItemImage::CVideoItem(selected, false, false), keeper, rect);
        return;
    case kSoundClassId:
    case kFolderClassId:
        DrawBar(canvas, NTLItemImage::CSoundItem(selected, false, false), keeper, rect);
        return;
    default:
        if (item.IsMask())
            DrawBar(canvas, NTLItemImage::CMaskItem(selected, true, rightHandle), keeper, rect);
        else
            DrawBar(canvas, NTLItemImage::CGeoItem(selected, true, rightHandle), keeper, rect);
    }
}

void DrawAlphaUnitBar(CTLItemCanvas& canvas, bool fadeFlag, const wxRect& rect, NImageBuilder::C3DModelKeeper& keeper,
                      bool selected)
{
    DrawBar(canvas, NTLItemImage::CAlphaUnit(selected, true, true, fadeFlag), keeper, rect);
}

void DrawSfxUnitBar(CTLItemCanvas& canvas, bool leftCap, bool rightCap, NImageBuilder::C3DModelKeeper& keeper,
                    const wxRect& rect, bool selected)
{
    DrawBar(canvas, NTLItemImage::CSfxUnit(selected, true, true, leftCap, rightCap), keeper, rect);
}

void DrawRowStateIcon(CTLItemCanvas& canvas, const CTLItemPainter::CZoItemPtr& item,
                      NImageBuilder::C3DModelKeeper& keeper, const wxRect& bar, bool selected)
{
    const bool locked = item->GetBool(NPropId::kItemExcluded);
    const bool shown = item->GetBool(NPropId::kShowOnEditor);
    // The icons come in pairs, unselected then selected: hidden 0 and 1, shown 2 and 3, locked 4
    // and 5. An excluded item counts as locked whether or not it is shown.
    const int index = (locked ? 5 : shown ? 3 : 1) - (selected ? 0 : 1);
    const int code = locked  ? NTimelinePart::kStateLocked
                     : shown ? NTimelinePart::kStateShown
                             : NTimelinePart::kStateHidden;
    if (wxZO3DModel* model = AddImageAt(canvas, GetTimelineRowStateIcons(unsigned(index)), 0, bar.y,
                                        NTimelineDepth::kIcons, code, keeper))
        canvas.AddLeftPinnedModel(model);
}

void DrawItemTitle(CTLItemCanvas& canvas, int x, bool selected, const wxString& title, const wxRect& bar,
                   NImageBuilder::C3DModelKeeper& keeper)
{
    const wxZO3DFont& font = CFontForItemTitle::GetSceneFont(selected);
    if (title.empty() || !font.IsOk())
        return;
    wxZO3DModel* model = canvas.CreateBlackTextBillboard(font, wxZO3DColor(0, 0, 0, 1), title);
    if (!model)
        return;
    canvas.SetModelMatrix(model, Placement(x, bar.y, NTimelineDepth::kTitles));
    canvas.ShowModel(model);
    canvas.AddLeftPinnedModel(model);
    keeper.Add(model);
}

// ys runs from top to bottom, and its last entry is the end of the masked rows. For {40, 60, 100}
// the squares stand at 42 and 62, the end marker at 96, and the band runs from 42 to 100.
void DrawMaskMarkers(CTLItemCanvas& canvas, const std::vector<int>& ys, NImageBuilder::C3DModelKeeper& keeper, int x,
                     bool selected)
{
    const unsigned look = selected ? 1 : 0;
    for (size_t i = 0; i < ys.size(); ++i) {
        const bool last = i + 1 == ys.size();
        wxZO3DModel* model = last ? AddImageAt(canvas, GetTimelineBarMarkers(look), x, ys[i] - 4,
                                               NTimelineDepth::kIcons, NTimelinePart::kMaskEnd, keeper)
                                  : AddImageAt(canvas, GetTimelineSquareMarkers(look), x, ys[i] + 2,
                                               NTimelineDepth::kIcons, NTimelinePart::kNone, keeper);
        if (!model)
            continue;
        if (!last)
            canvas.HideModel(model);
        canvas.AddLeftPinnedModel(model);
    }
    if (ys.size() < 2)
        return;
    wxZO3DModel* band =
        canvas.AddRect(wxRect(x + 6, ys.front() + 2, 4, ys.back() - ys.front() - 2), NTimelineDepth::kMaskBand);
    if (!band)
        return;
    canvas.SetModelColour(band, wxZO3DColor(1.0f, 0.8f, 0.0f, 0.75f));
    canvas.HideModel(band);
    canvas.AddLeftPinnedModel(band);
    keeper.Add(band);
}

// What every row of one build shares: the page's rows are measured once,
// not once per row.
struct SRowBuild
{
    const CTLItemPainter& painter;
    CTLItemCanvas& canvas;
    std::shared_ptr<CZoItemOwner> owner;
    // Indexed by row number and kept for rows outside the requested band too, because folder spans
    // and mask markers read rows other than the one being built.
    std::vector<wxRect> rows;
    int pageFrames;
    ZoObjSet selected;
};

void DrawMaskSpan(const SRowBuild& build, int row, int x, bool selected, NImageBuilder::C3DModelKeeper& keeper)
{
    const MaskSpan span = GetMaskSpan(build.owner.get(), row);
    if (!span.IsUsable())
        return;
    std::vector<int> ys;
    for (int i = span.first; i < span.first + span.maskRows; ++i)
        ys.push_back(build.rows[size_t(i)].y);
    // The marker stands at the bottom of the last masked row, as the drag
    // of the mask end measures it.
    ys.push_back(build.painter.GetMaskEndY(row, span.maskRows + span.maskedRows - 1));
    DrawMaskMarkers(build.canvas, ys, keeper, x, selected);
}

void DrawUnitBar(CTLItemCanvas& canvas, const CZoObjTypes::CZoObjPtr& unit, int kind, const wxRect& rect,
                 NImageBuilder::C3DModelKeeper& keeper, bool selected)
{
    switch (kind) {
    case NRowKind::kAlphaUnit:
        DrawAlphaUnitBar(canvas, unit->GetBool(NPropId::kFadeFlag), rect, keeper, selected);
        return;
    case NRowKind::kSfxUnit: {
        // An effect that enters has no cap on the left, one that leaves none
        // on the right; an unknown effect is answered by a placeholder.
        const wxZOEffect* effect = GetEffectById(unit->GetInt(NPropId::kEffectId));
        // Kind 0 is neither entering nor leaving, so a unit for which no effect comes back shows
        // both caps.
        const int effectKind = effect ? effect->GetKind() : 0;
        DrawSfxUnitBar(canvas, effectKind != kEffectEnters, effectKind != kEffectLeaves, keeper, rect, selected);
        return;
    }
    default:
        DrawBar(canvas, NTLItemImage::CMoveUnit(selected, true, true), keeper, rect);
    }
}

void BuildUnitRows(const SRowBuild& build, int index, const CTLItemPainter::CZoItemPtr& item)
{
    const CTLItemPainter& painter = build.painter;
    CTLItemCanvas& canvas = build.canvas;
    const wxRect& row = build.rows[size_t(index)];
    const ZoObjSet& selected = build.selected;
    struct SKind
    {
        int kind;
        wxRect (CTLItemPainter::*rect)(const wxRect&, const CTLItemPainter::CZoItemPtr&, int) const;
    };
    const SKind kinds[] = {{NRowKind::kAlphaUnit, &CTLItemPainter::GetAlphaUnitBarRect},
                           {NRowKind::kMoveUnit, &CTLItemPainter::GetMoveUnitBarRect},
                           {NRowKind::kSfxUnit, &CTLItemPainter::GetSfxUnitBarRect}};
    for (const SKind& kind : kinds)
        for (int k = 0;; ++k) {
            const CZoObjTypes::CZoObjPtr unit = painter.GetObjectAt({index, kind.kind, k});
            if (!unit || k >= CountRowUnits(item, kind.kind))
                break;
            // An effect unit with id 0 or -1 draws no bar, but k still counts it, so the units
            // after it keep their own index for the lookup and the bar's rectangle.
            if (kind.kind == NRowKind::kSfxUnit &&
                (unit->GetInt(NPropId::kEffectId) == 0 || unit->GetInt(NPropId::kEffectId) == -1))
                continue;
            const wxRect rect = (painter.*kind.rect)(row, item, k);
            DrawUnitBar(canvas, unit, kind.kind, rect, canvas.NewRowKeeper(unit), selected.count(unit) != 0);
        }
}

// The folder's bar spans the frames of the rows inside it, which it keeps
// as its own start and length; an empty folder spans one frame.
wxRect UpdateFolderSpan(const SRowBuild& build, CZoFolderItem& folder, int row, const wxRect& bar)
{
    const CTLItemPainter& painter = build.painter;
    const auto page = std::dynamic_pointer_cast<CZoPage>(build.owner);
    const int last = page ? GetFolderRowRange(*page->GetItems(), folder).lastRow : -1;
    // Without a page last is -1, which takes the same path as a folder with no rows after its own:
    // start 0, length 1.
    if (last <= row) {
        folder.SetInt(NPropId::kStartFrame, 0);
        folder.SetInt(NPropId::kFrameCount, 1);
        return bar;
    }
    // The inverted extremes let the first item found set both ends. If no row yields an item they
    // stay inverted, and the folder's stored frames are left as they were.
    int left = INT_MAX;
    int right = INT_MIN;
    int start = INT_MAX;
    int end = INT_MIN;
    for (int i = row + 1; i <= last; ++i) {
        const CTLItemPainter::CZoItemPtr item = painter.GetItemAt(i);
        if (!item)
            continue;
        const wxRect inner = painter.GetItemBarRect(build.pageFrames, build.rows[size_t(i)], item);
        left = std::min(left, inner.x);
        right = std::max(right, inner.GetRight());
        start = std::min(start, item->GetInt(NPropId::kStartFrame));
        end = std::max(end, item->GetInt(NPropId::kStartFrame) + item->GetInt(NPropId::kFrameCount));
    }
    if (start > end)
        return bar;
    // Items at start 10 with 20 frames and at start 25 with 15 frames give start 10 and length 40
    // - 10 = 30.
    folder.SetInt(NPropId::kStartFrame, start);
    folder.SetInt(NPropId::kFrameCount, std::max(1, end - start));
    // GetRight names the last covered column, hence the added 1: columns 100 to 199 make a width
    // of 100.
    return wxRect(left, bar.y, right - left + 1, bar.height);
}

void BuildRow(const SRowBuild& build, int g)
{
    const CTLItemPainter& painter = build.painter;
    CTLItemCanvas& canvas = build.canvas;
    const CTLItemPainter::CZoItemPtr item = painter.GetItemAt(g);
    if (!CTLItemPainter::IsRowLaidOut(item))
        return;
    NImageBuilder::C3DModelKeeper& keeper = canvas.NewRowKeeper(item);
    wxRect bar = painter.GetItemBarRect(build.pageFrames, build.rows[size_t(g)], item);
    const bool isSelected = build.selected.count(item) != 0;
    DrawRowStateIcon(canvas, item, keeper, bar, isSelected);
    auto [markerWidth, x] = CTLItemPainter::GetTitleIndent(painter.GetMaskDepth(g));
    // A folder level indents by 16 + 3 = 19 pixels, so an item at level 2 starts 38 pixels further
    // right.
    x += item->GetInt(NPropId::kFolderLevel) * (kFolderIconWidth + kIconGap);
    if (auto* folder = dynamic_cast<CZoFolderItem*>(item.get())) {
        const bool open = folder->GetBool(NPropId::kFolderOpen);
        const unsigned look = (open ? 2u : 0u) + (isSelected ? 1u : 0u);
        if (wxZO3DModel* icon = AddImageAt(canvas, GetTimelineFolderIcons(look), x, bar.y, NTimelineDepth::kIcons,
                                           open ? NTimelinePart::kFolderOpen : NTimelinePart::kFolderClosed, keeper))
            canvas.AddLeftPinnedModel(icon);
        x += kFolderIconWidth;
        bar = UpdateFolderSpan(build, *folder, g, bar);
    }
    DrawItemBar(canvas, isSelected, *item, bar, keeper);
    DrawItemTitle(canvas, x, isSelected, item->GetString(NPropId::kTitle), bar, keeper);
    DrawMaskSpan(build, g, x - markerWidth, isSelected, keeper);
    BuildUnitRows(build, g, item);
}

}  // namespace

// Frames between ticks, about 8 pixels apart: scale 0.5 gives 16 frames, scale 3 gives 3 frames or
// 9 pixels, and scale 20 rounds to 0 and is raised to 1. The painters divide by the step and
// advance by it, so it must not be 0. The scale itself must be above zero.
int GetRulerStep(double scale)
{
    return std::max(1, zowx::geom::RoundToInt(kStepPixels / scale));
}

void BuildTimelineFixedModels(CTLItemCanvas& canvas, const CTLItemPainter& painter)
{
    canvas.SetBackgroundColour(wxZO3DColor(0.6666667f, 0.6666667f, 0.6666667f, 1.0f));
    const int b = WidestStrip();
    // Tick positions are painted in pixels at this scale, so a change of scale calls for these
    // models to be built anew.
    const double s = painter.GetScale();
    const SStrip strip{int((b - CTLItemPainter::kTitleWidth) / s), GetRulerStep(s), s};
    const auto keep = [&canvas](wxZO3DModel* model) { canvas.AddBackgroundModel(model); };
    const int ruler = CTLItemPainter::kRulerHeight;
    AddColouredRect(canvas, wxRect(0, ruler, b, 1), wxZO3DColor(0, 0, 0, 1), NTimelineDepth::kRulerLines, keep);
    AddColouredRect(canvas, wxRect(0, ruler - 1, b, 1), wxZO3DColor(1, 1, 1, 1), NTimelineDepth::kRulerLines, keep);
    // Depth 106 puts the translucent band behind the ruler's ticks at 100 and lines at 102, but in
    // front of the row models from 300 on, which scroll beneath it.
    AddColouredRect(canvas, wxRect(0, 0, b, ruler), wxZO3DColor(1, 1, 1, 0.75f), NTimelineDepth::kRulerBand, keep);
    AddStripModel(canvas, wxSize(b, ruler), wxSize(b, ruler), NTimelineDepth::kRuler, strip, &PaintRulerStrip);
    // The grid looks the same from top to bottom, so a bitmap one pixel high is enough; its matrix
    // stretches it to the screen height.
    AddStripModel(canvas, wxSize(b, wxSystemSettings::GetMetric(wxSYS_SCREEN_Y)), wxSize(b, 1), NTimelineDepth::kGrid,
                  strip, &PaintGridStrip);
}

void BuildTimelineRowModels(const CTLItemPainter& painter, CTLItemCanvas& canvas, int top, int bottom)
{
    const auto owner = painter.GetItemOwner();
    if (!owner)
        return;
    // A page of automatic length counts its frames over all its items: it
    // is asked once for the shade and every row.
    const auto page = std::dynamic_pointer_cast<CZoPage>(owner);
    // An owner that is not a page counts 0 frames: no shade is made, and the bars are measured
    // against a page of 1 frame.
    const int frames = page ? page->GetFrameCount() : 0;
    if (page) {
        // The shade begins where the last page frame ends, whatever band of rows is asked for. 100
        // frames at scale 2 put it 200 pixels past the title column.
        const int x = zowx::geom::RoundToInt(frames * painter.GetScale() + CTLItemPainter::kTitleWidth);
        AddColouredRect(canvas, wxRect(x, 0, 32767, 32767), wxZO3DColor(0, 0, 0, 0.2f), NTimelineDepth::kPageEndShade,
                        [&canvas](wxZO3DModel* model) { canvas.AddOverlayModel(model); });
    }
    const ZoObjVector list = painter.GetSelectedObjectList();
    // The bars' page length, as GetPageFrameCount gives it.
    const SRowBuild build{
        painter, canvas, owner, painter.GetCellRects(), std::max(1, frames), ZoObjSet(list.begin(), list.end())};
    // The last row goes first: a folder inside another lies below it, so when both rows are built,
    // the inner start and length are stored before the outer folder reads them.
    for (int g = int(build.rows.size()) - 1; g >= 0; --g) {
        const wxRect& row = build.rows[size_t(g)];
        // The band includes both edges: a row covering y 40 to 59 is built for a top of 59 and
        // skipped for 60.
        if (row.GetBottom() >= top && row.y <= bottom)
            BuildRow(build, g);
    }
}
