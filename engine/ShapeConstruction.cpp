/*
 * Turns one item, at the frame its context stands for, into one drawable primitive. The Build
 * callbacks near the end pair an item kind with a calculator and an inset or full variant, then
 * hand over to the Create functions. Those set the calculator up first, take matrix, centre and
 * points from it, and attach a fill last; rectangles, straight lines and boxes work out their
 * corners without a calculator. A null result means nothing to draw, so callers have to test for
 * it. The state that outlives a call is a per-thread cache of widened edge rings, which lets later
 * frames reuse the same point list.
 */
#include "engine/ShapeConstruction.h"

#include "engine/BuildContext.h"
#include "engine/Calculator.h"
#include "engine/ListEntry.h"
#include "engine/ObjectCast.h"
#include "engine/PointCache.h"
#include "model/items/ZoItemClasses.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <unordered_map>
#include <utility>

namespace NImageBuilder {

namespace {

using zowx::geom::CPointF;
typedef CZoObjTypes::CZoObjPtr TItem;

const CColour kShadeColour(64, 64, 64, 16);
const CColour kOutlineColour(0, 0, 0, 255);
// Step of the curve parameter. Ten additions of 0.1 in doubles give 0.9999999999999999, still
// below 1, so a curved segment gets ten samples and the last lies practically on its end anchor.
const double kSampleStep = 0.1;
// Edges of at least this width stay visible on the editor's stage.
const double kSmallestKeptEdge = 1.0;

// A null item counts as having no edge, so callers can multiply the result without testing the
// item first.
double EdgeWidthOf(const TItem& item)
{
    return item ? item->GetDouble(NPropId::kEdgeWidth) : 0.0;
}

// Hands back a reference, so the empty answer needs an object that outlives the call; that is what
// the static kNone is for. In this code index 0 is the colour of a fill or line and index 1 that
// of an edge.
const std::shared_ptr<CZoColorBase>& ColourObjectOf(const TItem& item, int index)
{
    static const std::shared_ptr<CZoColorBase> kNone;
    const auto* owner = ObjectCast<CZoColorOwner>(item);
    return owner ? EntryAt(*owner->GetColors(), index) : kNone;
}

// Items without geometry count as 1 by 1, so halving the size still gives a usable offset.
CPointF NaturalSizeOf(const TItem& item)
{
    const auto* geometry = ObjectCast<IZoGeometry>(item);
    return geometry ? geometry->GetOriginalSize() : CPointF(1.0, 1.0);
}

CPointF Half(const CPointF& size)
{
    return CPointF(size.x / 2.0, size.y / 2.0);
}

// The four corners (+, +), (-, +), (-, -), (+, -) of a half size.
void AddCorners(CManyPointsShape& shape, const CPointF& h)
{
    shape.AddPoint(CPointF(h.x, h.y), kPointVertex);
    shape.AddPoint(CPointF(-h.x, h.y), kPointVertex);
    shape.AddPoint(CPointF(-h.x, -h.y), kPointVertex);
    shape.AddPoint(CPointF(h.x, -h.y), kPointVertex);
}

// The scale of a path's stored points: its end offset, 1 while none is stored.
CPointF PathScaleOf(const TItem& item)
{
    // Both offsets must be stored. With just one of them the scale is 1 on both axes, never a mix
    // of a stored and a default value.
    if (!item->HasNumericValue(NPropId::kEndOffsetX) || !item->HasNumericValue(NPropId::kEndOffsetY))
        return CPointF(1.0, 1.0);
    return CPointF(item->GetDouble(NPropId::kEndOffsetX), item->GetDouble(NPropId::kEndOffsetY));
}

// Stored coordinates are percentages of the scale: x = 50 with a scale of 200 gives 100. With the
// default scale of 1 the same point lands at 0.5.
CPointF Scaled(const ListPoint& p, const CPointF& scale)
{
    return CPointF(p.x / 100.0 * scale.x, p.y / 100.0 * scale.y);
}

CPointF QuadraticPoint(const CPointF& a, const CPointF& h, const CPointF& b, double t)
{
    const double u = 1.0 - t;
    return CPointF(u * u * a.x + 2.0 * t * u * h.x + t * t * b.x, u * u * a.y + 2.0 * t * u * h.y + t * t * b.y);
}

// Appends the points of a path strip. The Bezier strip drops points equal to
// the last one appended (starting from (0, 0)) and honours breaks; the pen
// strip keeps every point.
class CPathStripWriter
{
public:
    CPathStripWriter(CManyPointsShape& shape, bool bezier) : m_shape(shape), m_bezier(bezier) {}

    void Add(const CPointF& p, int kind)
    {
        // Only neighbours are compared, so a path may still return to an earlier point. A Bezier
        // path whose first point is (0, 0) loses that point, because m_last starts there.
        if (m_bezier && zowx::geom::IsSamePoint(p, m_last))
            return;
        // The pen strip discards the stored kind, so a break entry in its list becomes an ordinary
        // vertex.
        m_shape.AddPoint(p, m_bezier ? kind : kPointVertex);
        m_last = p;
    }
    // Leaves m_last alone: the next point is compared with the last one passed to Add, not with
    // the break.
    void AddBreak(const CPointF& p) { m_shape.AddPoint(p, kPointBreak); }
    bool IsBezier() const { return m_bezier; }

private:
    CManyPointsShape& m_shape;
    bool m_bezier;
    CPointF m_last;
};

// Writes the points strictly between two anchors; the caller writes the anchors themselves. In an
// entry, points[1] is the anchor, points[0] the handle towards the previous entry and points[2]
// the handle towards the next one.
void AddSegmentSamples(CPathStripWriter& writer, const BezierPoint& from, const BezierPoint& to,
                       const CPointF& scale)
{
    // A set flag means the handle is left out. With both set the segment is straight and needs no
    // samples, with one set it is quadratic on the other handle, and with none it is cubic.
    const bool f0 = from.points[2].flag;
    const bool f1 = to.points[0].flag;
    if (f0 && f1)
        return;
    const CPointF a0 = Scaled(from.points[1], scale);
    const CPointF h0 = Scaled(from.points[2], scale);
    const CPointF h1 = Scaled(to.points[0], scale);
    const CPointF a1 = Scaled(to.points[1], scale);
    for (double t = kSampleStep; t < 1.0; t += kSampleStep) {
        if (!f0 && !f1)
            writer.Add(zowx::geom::GetBezierPoint(a0, h0, h1, a1, t), kPointVertex);
        else
            writer.Add(QuadraticPoint(a0, f0 ? h1 : h0, a1, t), kPointVertex);
    }
}

// Shared body of the Bezier and pen strips. The calculator supplies just the matrix and centre,
// while the points come from the item. The item must not be null here, unlike in the functions
// that go through EdgeWidthOf.
CPrimitive::TPtr CreatePathStrip(const TItem& item, CCalculatorBase& calculator, const CInfo& context,
                                 std::shared_ptr<CManyPointsShape> shape, bool bezier)
{
    const double width = item->GetDouble(NPropId::kLineWidth);
    // Setup has to come before GetMatrix and GetCentre, which answer for the item, frame and width
    // given here.
    calculator.Setup(context, item, width);
    shape->SetMatrix(calculator.GetMatrix());
    shape->SetExplicitCentre(calculator.GetCentre());
    const CPointF scale = PathScaleOf(item);
    const BezierPointList& points = item->GetBezierPoints();
    CPathStripWriter writer(*shape, bezier);
    // The anchor still waiting to be written. It goes out when the following entry is known,
    // because its kind and samples depend on that entry. For entries A, B, C the order is A,
    // samples A to B, B, samples B to C, then C after the loop.
    const BezierPoint* start = nullptr;
    for (const BezierPoint& entry : points) {
        if (!start) {
            start = &entry;
            continue;
        }
        // A break is written at once and start stays as it is, so the waiting anchor follows the
        // break and the next segment still begins at that anchor. A break in first place is taken
        // as the start anchor instead.
        if (bezier && entry.kind == kPointBreak) {
            writer.AddBreak(Scaled(entry.points[1], scale));
            continue;
        }
        writer.Add(Scaled(start->points[1], scale), entry.kind);
        AddSegmentSamples(writer, *start, entry, scale);
        start = &entry;
    }
    // The loop writes only the beginnings of segments, so the final anchor is added here. A list
    // of one entry gives one point, and an empty list gives a shape without points rather than a
    // null result.
    if (start)
        writer.Add(Scaled(start->points[1], scale), start->kind);
    shape->SetStrokeFillFromItem(item, context, 0, width);
    return shape;
}

// The two null arguments stand for the item and the context, which a bare point list does not
// have. The caller has to supply a fill if one is wanted.
template <class TShape>
CPrimitive::TPtr ShapeFromPoints(const std::vector<CPointF>& points)
{
    auto shape = std::make_shared<TShape>(nullptr, nullptr);
    CManyPointsShape::AddPoints(shape->GetPoints(), points);
    return shape;
}

// Moves content drawn from (0, 0) so that its middle is at the origin: a natural size of 200 by
// 100 shifts it by (-100, -50). The shift enters the matrix before the item's state is applied, so
// the item's placement acts on centred content.
template <class TPrimitive>
CPrimitive::TPtr CreatePlacedContent(const TItem& item, const CInfo& context, std::shared_ptr<TPrimitive> primitive)
{
    const CPointF size = NaturalSizeOf(item);
    primitive->GetMatrix().TranslateBy(CPointF(-size.x / 2.0, -size.y / 2.0));
    primitive->ApplyItemState(item, context, kItemStateAll);
    return primitive;
}

// This and the three templates below give each call a calculator of its own, so no setup carries
// over from one item to the next. This one yields a quad strip, FanFill a triangle fan.
template <class TCalculator>
CPrimitive::TPtr QuadFill(const TItem& item, const CInfo& context, bool inset)
{
    TCalculator calculator;
    return CreateQuadFillFromCalculator(item, calculator, context, inset);
}

template <class TCalculator>
CPrimitive::TPtr FanFill(const TItem& item, const CInfo& context, bool inset)
{
    TCalculator calculator;
    return CreateFanFromCalculator(item, calculator, context, inset);
}

template <class TCalculator>
CPrimitive::TPtr EdgeRing(const TItem& item, const CInfo& context)
{
    TCalculator calculator;
    return CreateEdgeRing(item, calculator, context);
}

template <class TCalculator>
CPrimitive::TPtr Outline(const TItem& item, const CInfo& context)
{
    TCalculator calculator;
    return CreateOutlineFromCalculator(item, calculator, context);
}

} // namespace

// ---- Placed content -------------------------------------------------------------------

CPrimitive::TPtr CreateVideoPrimitive(const TItem& item, const CInfo& context)
{
    // The cast gives null for an item of another class. The video object is then built with that
    // null, while size and state still come from the item.
    return CreatePlacedContent(item, context, std::make_shared<CVideo>(std::dynamic_pointer_cast<CZoVideoItem>(item)));
}

CPrimitive::TPtr CreateDrawingPadPrimitive(const TItem& item, const CInfo& context)
{
    return CreatePlacedContent(item, context, std::make_shared<CDrawingPad>(item));
}

CPrimitive::TPtr CreateMovieClipPrimitive(const TItem& item, const CInfo& context)
{
    return CreatePlacedContent(item, context, std::make_shared<CMovieClip>(item));
}

CPrimitive::TPtr CreateDynamicTextPrimitive(const TItem& item, const CInfo& context)
{
    const auto text = std::dynamic_pointer_cast<CZoDynamicTextItem>(item);
    const std::shared_ptr<CZoLetter> letter = text ? text->GetLetters() : nullptr;
    // Covers both an item that is not dynamic text and a text item without letters, so text can be
    // used without a test below.
    if (!letter)
        return nullptr;
    auto primitive = std::make_shared<CDynamicText>(item);
    // Two independent bits, 1 and 2, are passed on as the two style switches; a value of 3 sets
    // both. Higher bits are ignored.
    const int style = letter->GetInt(NPropId::kLetterStyle);
    primitive->SetFace(letter->GetString(NPropId::kLetterFont));
    primitive->SetStyle((style & 1) != 0, (style & 2) != 0);
    primitive->SetSize(letter->GetInt(NPropId::kLetterSize));
    // The packed colour is read as opaque and the letter's own alpha is applied as a factor: 255
    // gives 1, and 51 gives 0.2.
    const CColour colour =
        CColour::FromPackedOpaque(static_cast<std::uint32_t>(letter->GetInt(NPropId::kLetterColor))) *
        (letter->GetDouble(NPropId::kAlpha) / 255.0);
    primitive->SetFillStyle(MakeSolidFill(colour));
    // The letter's position is put in the matrix before the item's state is applied.
    primitive->GetMatrix().Translate(letter->GetDouble(NPropId::kCenterX), letter->GetDouble(NPropId::kCenterY));
    primitive->ApplyItemState(item, context, kItemStateAll);
    primitive->SetVariableName(text->GetString(NPropId::kDynTextVariable));
    primitive->SetText(text->GetString(NPropId::kTitle));
    // The field size follows the context's frame, whereas the natural size is the item's own and
    // does not depend on the frame.
    primitive->SetFieldSize(GetSizeAt(context, item));
    primitive->SetNaturalSize(text->GetOriginalSize());
    return primitive;
}

// ---- Straight lines -----------------------------------------------------------------------

CPrimitive::TPtr CreateStraightLinePrimitive(const TItem& item, const CInfo& context)
{
    // A null item takes the same way out as a line of width 0.
    const double width = item ? item->GetDouble(NPropId::kLineWidth) : 0.0;
    if (width == 0.0)
        return nullptr;
    return CreateThickLine(item, width, CreateFillStyle(ColourObjectOf(item, 0), item, context, width), context);
}

// Builds a four-cornered bar centred on the origin. Two corners are computed and the other two are
// their negatives, so the bar is symmetric whatever the size. The fill is passed in, so callers
// can draw the same line in another style.
CPrimitive::TPtr CreateThickLine(const TItem& item, double width, const std::shared_ptr<CFillStyle>& fill,
                                 const CInfo& context)
{
    auto shape = std::make_shared<CLineList>(item, &context);
    const CPointF size = GetOriginalSizeAt(context, item);
    const double hx = size.x / 2.0;
    const double hy = size.y / 2.0;
    const double t = width / 2.0;
    shape->SetMatrix(GetItemShapeMatrix(item, context));
    CPointF p0, p1;
    // Boxes at most 1 wide or high are treated as upright or level lines, which also keeps the
    // division by size.y below away from zero. If both sides are that small, the upright case
    // wins.
    if (size.x <= 1.0) {
        p0 = CPointF(hx + t, hy);
        p1 = CPointF(hx + t, -hy);
    } else if (size.y <= 1.0) {
        p0 = CPointF(hx, hy + t);
        p1 = CPointF(-hx, hy + t);
    } else {
        // m is the slope of the perpendicular to the diagonal, and (b, b * m) is a step of length
        // t along it. For a 30 by 40 box and width 10, t = 5, m = -0.75 and b = 4, so the step is
        // (4, -3), giving p0 = (19, 17) and p1 = (-11, -23).
        const double m = -size.x / size.y;
        const double b = std::sqrt(t * t / (m * m + 1.0));
        p0 = CPointF(hx + b, hy + b * m);
        p1 = CPointF(b - hx, b * m - hy);
    }
    // Line mode selects the other diagonal of the box by negating y in all four corners. Their
    // order around the bar is kept, so the sides do not cross.
    if (IsLineModeAt(context, item)) {
        shape->AddPoint(CPointF(p0.x, -p0.y), kPointVertex);
        shape->AddPoint(CPointF(p1.x, -p1.y), kPointVertex);
        shape->AddPoint(CPointF(-p0.x, p0.y), kPointVertex);
        shape->AddPoint(CPointF(-p1.x, p1.y), kPointVertex);
    } else {
        shape->AddPoint(p0, kPointVertex);
        shape->AddPoint(p1, kPointVertex);
        shape->AddPoint(CPointF(-p0.x, -p0.y), kPointVertex);
        shape->AddPoint(CPointF(-p1.x, -p1.y), kPointVertex);
    }
    shape->SetFillStyle(fill);
    return shape;
}

// ---- Paths ------------------------------------------------------------------------------------

CPrimitive::TPtr CreateBezierPathStrip(const TItem& item, CCalculatorBase& calculator, const CInfo& context)
{
    return CreatePathStrip(item, calculator, context, std::make_shared<CBezierStrip>(item, &context), true);
}

CPrimitive::TPtr CreatePenPathStrip(const TItem& item, CCalculatorBase& calculator, const CInfo& context)
{
    return CreatePathStrip(item, calculator, context, std::make_shared<CLineStrip>(item, &context), false);
}

// Pencil points carry no handles, so they are joined directly: no samples, no breaks and no
// dropping of repeated points. An empty list still returns a shape.
CPrimitive::TPtr CreatePencilStrip(const TItem& item, CCalculatorBase& calculator, const CInfo& context)
{
    auto shape = std::make_shared<CLineStrip>(item, &context);
    const double width = item->GetDouble(NPropId::kLineWidth);
    calculator.Setup(context, item, width);
    shape->SetMatrix(calculator.GetMatrix());
    shape->SetExplicitCentre(calculator.GetCentre());
    const CPointF scale = PathScaleOf(item);
    for (const ListPoint& point : item->GetListPoints())
        shape->AddPoint(Scaled(point, scale), kPointVertex);
    shape->SetStrokeFillFromItem(item, context, 0, width);
    return shape;
}

// ---- Thin edges on the stage ----------------------------------------------------------------------

namespace
{

// The length on the page of one local unit along the direction: from the
// matrix's linear part alone, so that shapes of one size and turn have the
// same length wherever they stand (and share their widened rings).
double LengthOnPage(const zowx::geom::C2DMatrix& matrix, const CPointF& direction)
{
    return std::hypot(matrix.Get(0, 0) * direction.x + matrix.Get(0, 1) * direction.y,
                      matrix.Get(1, 0) * direction.x + matrix.Get(1, 1) * direction.y);
}

// The outer side of an edge band from inner to outer (local units, along an
// axis of the given page length per unit), moved out until the band is as
// wide as the context's smallest edge. Only the outer side moves: the fill
// ends at the inner side and must not cover the band.
double KeptOuterSide(double inner, double outer, double lengthPerUnit, const CInfo& context)
{
    // Written as negated comparisons so that a NaN also leaves the outer side unchanged, as does a
    // matrix that flattens the axis to zero length. With inner 10, outer 12, smallest 3 and 0.5
    // page units per local unit, the band needs 6 local units and the outer side moves to 16.
    const double smallest = context.GetSmallestEdgeWidth();
    if (!(smallest > 0.0) || !(lengthPerUnit > 0.0))
        return outer;
    return std::max(outer, inner + smallest / lengthPerUnit);
}

// Widened edge rings by the ring they widen (held, so that its address
// stays its own) and by how much; per thread, as the point lists are.
struct SWidenedKey
{
    const CManyPointsShape::TPoints* ring;
    double stretch;
    bool operator==(const SWidenedKey& other) const
    {
        // Compares the exact bits of the stretch, so a factor that differs in its last digit gets
        // an entry of its own.
        return ring == other.ring && std::memcmp(&stretch, &other.stretch, sizeof stretch) == 0;
    }
};

struct SWidenedKeyHash
{
    std::size_t operator()(const SWidenedKey& key) const
    {
        return std::size_t(MixSceneKey(std::uint64_t(reinterpret_cast<std::uintptr_t>(key.ring)), key.stretch));
    }
};

// source is not read for its points. Holding it keeps the key's address in use, so a new list
// cannot be given that address and be mistaken for the old one.
struct SWidenedRing
{
    std::shared_ptr<const CManyPointsShape::TPoints> source;
    std::shared_ptr<const CManyPointsShape::TPoints> kept;
};

typedef std::unordered_map<SWidenedKey, SWidenedRing, SWidenedKeyHash> TWidenedRings;

// Each thread has its own map and needs no lock, at the price of widening a ring once per thread.
TWidenedRings& WidenedRings()
{
    thread_local TWidenedRings rings;
    return rings;
}

// A calculator's edge ring, its points in pairs (outer, inner) across the
// edge, with each outer point moved out along its pair until the ring is as
// wide as the context's smallest edge; the inner side stays on the fill.
std::shared_ptr<const CManyPointsShape::TPoints> KeptRingPoints(std::shared_ptr<const CManyPointsShape::TPoints> ring,
                                                                double width, const zowx::geom::C2DMatrix& matrix,
                                                                const CInfo& context)
{
    const double smallest = context.GetSmallestEdgeWidth();
    // The axis that shrinks most decides, so the edge reaches the smallest width along both axes;
    // on the other axis it may become wider than needed.
    const double lengthPerUnit =
        std::min(LengthOnPage(matrix, CPointF(1.0, 0.0)), LengthOnPage(matrix, CPointF(0.0, 1.0)));
    // Edges below kSmallestKeptEdge are left to grow thin, and a null ring is handed back as it
    // came.
    if (width < kSmallestKeptEdge || !(smallest > 0.0) || !(lengthPerUnit > 0.0) || !ring)
        return ring;
    // Ratio of the wanted width to the width on the page. A width of 2 at 0.25 page units per unit
    // is 0.5 on the page; with a smallest edge of 1 the stretch is 2, and an outer point at 11
    // paired with an inner one at 9 moves to 13. At 1 or less the edge is already wide enough.
    const double stretch = smallest / (width * lengthPerUnit);
    if (!(stretch > 1.0))
        return ring;
    const auto widen = [stretch](CManyPointsShape::TPoints& points) {
        // Walks in steps of two and stops before an unpaired last point. Swapping the order within
        // pairs would move the side that touches the fill.
        for (size_t i = 0; i + 1 < points.size(); i += 2) {
            SShapePoint& outer = points[i];
            const CPointF inner = points[i + 1].anchor;
            outer.anchor =
                CPointF(inner.x + (outer.anchor.x - inner.x) * stretch, inner.y + (outer.anchor.y - inner.y) * stretch);
        }
    };
    // A list computed for this shape alone is widened where it is.
    if (ring.use_count() == 1) {
        // The parameter is the sole owner here, so nobody else can see the change. This depends on
        // the caller passing a temporary: a copy kept there would raise the count and send the
        // ring through the cache.
        auto own = std::const_pointer_cast<CManyPointsShape::TPoints>(ring);
        widen(*own);
        return own;
    }
    // A kept list widened as much again is the list found before, which
    // later frames share instead of comparing their points.
    TWidenedRings& widened = WidenedRings();
    const SWidenedKey key{ring.get(), stretch};
    if (const auto found = widened.find(key); found != widened.end() && found->second.source == ring)
        return found->second.kept;
    // Others share the ring, so a copy is widened and the original keeps its width for them.
    auto kept = std::make_shared<CManyPointsShape::TPoints>(*ring);
    widen(*kept);
    // The whole map is emptied at the limit instead of dropping single entries. Lists still used
    // by shapes survive through their own pointers and are merely computed again for later
    // requests.
    if (widened.size() >= GetPointListLimit())
        widened.clear();
    widened[key] = SWidenedRing{ring, kept};
    return kept;
}

}  // namespace

// ---- Rectangles ---------------------------------------------------------------------------------

CPrimitive::TPtr CreateRectFill(const TItem& item, const CInfo& context, bool inset)
{
    auto shape = std::make_shared<CConvexPolygon>(item, &context);
    if (!shape->LoadRectangle(item, context, inset))
        return nullptr;
    shape->SetFillFromItem(item, context, 0);
    return shape;
}

CPrimitive::TPtr CreateRectEdgeFrame(const TItem& item, const CInfo& context, const std::shared_ptr<CFillStyle>& fill,
                                     double edgeWidth)
{
    const CPointF h = Half(GetOriginalSizeAt(context, item));
    const CPointF e = GetEdgeHalfWidth(edgeWidth, item, context);
    // Clamped at 0 so that an edge thicker than the box closes up at the centre instead of
    // crossing over. Half sizes (50, 20) with half widths (5, 5) give an inner corner (45, 15) and
    // an outer one (55, 25); a half width of 30 in y gives an inner y of 0.
    const CPointF in(std::max(h.x - e.x, 0.0), std::max(h.y - e.y, 0.0));
    CPointF out(h.x + e.x, h.y + e.y);
    const zowx::geom::C2DMatrix matrix = GetItemShapeMatrix(item, context);
    // Each axis is widened by its own page length, so a box squeezed in one direction only gains
    // width there. KeptRingPoints uses one factor for both axes instead.
    if (edgeWidth >= kSmallestKeptEdge) {
        out.x = KeptOuterSide(in.x, out.x, LengthOnPage(matrix, CPointF(1.0, 0.0)), context);
        out.y = KeptOuterSide(in.y, out.y, LengthOnPage(matrix, CPointF(0.0, 1.0)), context);
    }
    auto shape = std::make_shared<CQStrip>(item, &context);
    shape->SetMatrix(matrix);
    // Pairs of inner and outer corner, going round the box. The first pair is repeated at the end
    // to close the strip: ten points make four quads, one per side. The inner point comes first
    // here, the reverse of a calculator's ring, so this list must not be passed to KeptRingPoints.
    const CPointF ring[] = {in, out, {-in.x, in.y}, {-out.x, out.y}, {-in.x, -in.y}, {-out.x, -out.y},
                            {in.x, -in.y}, {out.x, -out.y}, in, out};
    shape->GetPoints().reserve(std::size(ring));
    for (const CPointF& p : ring)
        shape->AddPoint(p, kPointVertex);
    shape->SetFillStyle(fill);
    return shape;
}

// Follows the outer side of the edge, as inset is false, and leaves the fill style unset.
CPrimitive::TPtr CreateRectOutline(const TItem& item, const CInfo& context)
{
    auto shape = std::make_shared<CPolyLine>(item, &context);
    if (!shape->LoadRectangle(item, context, false))
        return nullptr;
    return shape;
}

// ---- Calculator shapes ----------------------------------------------------------------------------

CPrimitive::TPtr CreateFanFromCalculator(const TItem& item, CCalculatorBase& calculator, const CInfo& context,
                                         bool inset)
{
    // The offset is signed: an edge width of 4 gives -2 for an inset fill, which stops at the
    // edge's inner side, and +2 for a full one, which reaches its outer side.
    calculator.Setup(context, item, (inset ? -0.5 : 0.5) * EdgeWidthOf(item));
    auto shape = std::make_shared<CTriangleFan>(item, &context);
    shape->LoadFromCalculator(calculator, true);
    // The const accessor is enough for a look; the other one hands out a list meant for writing.
    if (std::as_const(*shape).GetPoints().empty())
        return nullptr;
    shape->SetFillFromItem(item, context, 0);
    return shape;
}

// The same steps as CreateFanFromCalculator, with a quad strip in place of the fan; the calculator
// has to deliver points that suit the strip.
CPrimitive::TPtr CreateQuadFillFromCalculator(const TItem& item, CCalculatorBase& calculator, const CInfo& context,
                                              bool inset)
{
    calculator.Setup(context, item, (inset ? -0.5 : 0.5) * EdgeWidthOf(item));
    auto shape = std::make_shared<CQStrip>(item, &context);
    shape->LoadFromCalculator(calculator, false);
    if (std::as_const(*shape).GetPoints().empty())
        return nullptr;
    shape->SetFillFromItem(item, context, 0);
    return shape;
}

CPrimitive::TPtr CreateEdgeRing(const TItem& item, CCalculatorBase& calculator, const CInfo& context)
{
    const double half = EdgeWidthOf(item) / 2.0;
    // Also turns away negative and NaN widths, so the stretch in KeptRingPoints never divides by a
    // zero width.
    if (!(half > 0.0))
        return nullptr;
    calculator.Setup(context, item, half);
    auto shape = std::make_shared<CQStrip>(item, &context);
    shape->SetMatrix(calculator.GetMatrix());
    shape->SetExplicitCentre(calculator.GetCentre());
    // The ring goes in as a temporary, which lets KeptRingPoints widen it in place if nothing else
    // holds it. The width passed is the full one, because the points of a pair lie a whole edge
    // apart.
    shape->AppendPoints(KeptRingPoints(GetCalculatorPoints(calculator, kPointFormEdgeRing), 2.0 * half,
                                       calculator.GetMatrix(), context));
    shape->SetFillFromItem(item, context, 1);
    return shape;
}

// Set up at the outer side, like a full fill, so the outline encloses the edge as well. No fill
// style is attached here, unlike in CreateBoxOutline.
CPrimitive::TPtr CreateOutlineFromCalculator(const TItem& item, CCalculatorBase& calculator, const CInfo& context)
{
    calculator.Setup(context, item, 0.5 * EdgeWidthOf(item));
    auto shape = std::make_shared<CPolyLine>(item, &context);
    shape->LoadFromCalculator(calculator, true);
    if (std::as_const(*shape).GetPoints().empty())
        return nullptr;
    return shape;
}

// ---- Box shade and editor outlines --------------------------------------------------------------

CPrimitive::TPtr CreateItemBoxShade(const TItem& item, const CInfo& context)
{
    // An item with an original size is covered at that size; others, including those without
    // geometry, at their size in the context's frame.
    const auto* geometry = ObjectCast<IZoGeometry>(item);
    const bool fixed = geometry && geometry->HasOriginalSize();
    auto shape = std::make_shared<CConvexPolygon>(item, &context);
    shape->SetMatrix(GetMatrixAt(context, item));
    AddCorners(*shape, Half(fixed ? GetOriginalSizeAt(context, item) : GetSizeAt(context, item)));
    shape->SetFillStyle(MakeSolidFill(kShadeColour));
    return shape;
}

CPrimitive::TPtr CreateBoxOutline(const TItem& item, const CInfo& context)
{
    auto shape = std::make_shared<CPolyLine>(item, &context);
    shape->SetMatrix(GetMatrixAt(context, item));
    AddCorners(*shape, Half(GetOriginalSizeAt(context, item)));
    shape->SetFillStyle(MakeSolidFill(kOutlineColour));
    return shape;
}

CPrimitive::TPtr CreateLineMarker(const TItem& item, const CInfo& context)
{
    const CPointF size = GetOriginalSizeAt(context, item);
    const CPointF h = Half(size);
    // For a thin box the short coordinate becomes 0, so the line runs through the middle: 1 by 80
    // gives (0, 40) to (0, -40). Otherwise it runs from corner to corner. The limits of 1 and
    // their order match CreateThickLine, so marker and line agree on the direction.
    const CPointF p = size.x <= 1.0 ? CPointF(0.0, h.y) : size.y <= 1.0 ? CPointF(h.x, 0.0) : h;
    auto shape = std::make_shared<CPolyLine>(item, &context);
    shape->SetMatrix(GetMatrixAt(context, item));
    // The same mirroring in y as in CreateThickLine; changing one without the other would put the
    // marker on the wrong diagonal.
    if (IsLineModeAt(context, item)) {
        shape->AddPoint(CPointF(p.x, -p.y), kPointVertex);
        shape->AddPoint(CPointF(-p.x, p.y), kPointVertex);
    } else {
        shape->AddPoint(p, kPointVertex);
        shape->AddPoint(CPointF(-p.x, -p.y), kPointVertex);
    }
    shape->SetFillStyle(MakeSolidFill(kOutlineColour));
    return shape;
}

// ---- Point lists ------------------------------------------------------------------------------------

CPrimitive::TPtr CreatePolygonFromPoints(const std::vector<CPointF>& points)
{
    return ShapeFromPoints<CConvexPolygon>(points);
}

CPrimitive::TPtr CreateFanFromPoints(const std::vector<CPointF>& points)
{
    return ShapeFromPoints<CTriangleFan>(points);
}

CPrimitive::TPtr CreateQuadStripFromPoints(const std::vector<CPointF>& points)
{
    return ShapeFromPoints<CQStrip>(points);
}

// ---- Builder callbacks ---------------------------------------------------------------------------------

CPrimitive::TPtr BuildRectFillInset(const TItem& item, const CInfo& context) { return CreateRectFill(item, context, true); }
CPrimitive::TPtr BuildRectFillFull(const TItem& item, const CInfo& context) { return CreateRectFill(item, context, false); }

CPrimitive::TPtr BuildRectEdge(const TItem& item, const CInfo& context)
{
    const double edge = EdgeWidthOf(item);
    // Checked before the fill style is made, so an item without an edge costs no colour lookup.
    if (edge == 0.0)
        return nullptr;
    return CreateRectEdgeFrame(item, context, CreateFillStyle(ColourObjectOf(item, 1), item, context), edge);
}

CPrimitive::TPtr BuildRectOutline(const TItem& item, const CInfo& context) { return CreateRectOutline(item, context); }
// Ovals and regular polygons are filled as quad strips, and their fill, edge and outline share one
// calculator type.
CPrimitive::TPtr BuildOvalFillInset(const TItem& item, const CInfo& context) { return QuadFill<COvalCalculator>(item, context, true); }
CPrimitive::TPtr BuildOvalFillFull(const TItem& item, const CInfo& context) { return QuadFill<COvalCalculator>(item, context, false); }
CPrimitive::TPtr BuildOvalEdge(const TItem& item, const CInfo& context) { return EdgeRing<COvalCalculator>(item, context); }
CPrimitive::TPtr BuildOvalOutline(const TItem& item, const CInfo& context) { return Outline<COvalCalculator>(item, context); }
CPrimitive::TPtr BuildRegPolygonFillInset(const TItem& item, const CInfo& context) { return QuadFill<CRegPolygonCalculator>(item, context, true); }
CPrimitive::TPtr BuildRegPolygonFillFull(const TItem& item, const CInfo& context) { return QuadFill<CRegPolygonCalculator>(item, context, false); }
CPrimitive::TPtr BuildRegPolygonEdge(const TItem& item, const CInfo& context) { return EdgeRing<CRegPolygonCalculator>(item, context); }
CPrimitive::TPtr BuildRegPolygonOutline(const TItem& item, const CInfo& context) { return Outline<CRegPolygonCalculator>(item, context); }
// Stars are filled as fans and use two calculator types, one for the fill and another for edge and
// outline; a change to the star's geometry has to reach both.
CPrimitive::TPtr BuildStarFillInset(const TItem& item, const CInfo& context) { return FanFill<CStarPolygonFillCalculator>(item, context, true); }
CPrimitive::TPtr BuildStarFillFull(const TItem& item, const CInfo& context) { return FanFill<CStarPolygonFillCalculator>(item, context, false); }
CPrimitive::TPtr BuildStarEdge(const TItem& item, const CInfo& context) { return EdgeRing<CStarPolygonEdgeCalculator>(item, context); }
CPrimitive::TPtr BuildStarOutline(const TItem& item, const CInfo& context) { return Outline<CStarPolygonEdgeCalculator>(item, context); }

// The three path callbacks use the same calculator type and take only placement from it; what
// differs is the strip and how the stored points are read. They need an item that is not null.
CPrimitive::TPtr BuildBezierPath(const TItem& item, const CInfo& context)
{
    CPencilCalculator calculator;
    return CreateBezierPathStrip(item, calculator, context);
}

CPrimitive::TPtr BuildPenPath(const TItem& item, const CInfo& context)
{
    CPencilCalculator calculator;
    return CreatePenPathStrip(item, calculator, context);
}

CPrimitive::TPtr BuildPencilPath(const TItem& item, const CInfo& context)
{
    CPencilCalculator calculator;
    return CreatePencilStrip(item, calculator, context);
}

} // namespace NImageBuilder
