// Items turned into primitives at a frame: exact points, kinds, fills.
#include "EngineTestSupport.h"

#include "engine/Calculator.h"
#include "engine/ShapeConstruction.h"
#include "model/archive/Archive.h"

#include <wx/mstream.h>

#include <cmath>
#include <utility>

using namespace NImageBuilder;
using zowx::geom::CPointF;

namespace {

// Collects only the anchors. A null primitive, or one that is no CManyPointsShape, gives an empty
// list instead of a crash, so a builder that unexpectedly returned nullptr shows up as a wrong
// point count.
std::vector<CPointF> PointsOf(const CPrimitive::TPtr& primitive)
{
    std::vector<CPointF> out;
    const auto shape = std::dynamic_pointer_cast<CManyPointsShape>(primitive);
    if (shape)
        for (const auto& p : shape->GetPoints())
            out.push_back(p.anchor);
    return out;
}

// Unlike PointsOf this dereferences the cast unchecked, so assert the type of the primitive before
// calling it.
std::vector<int> KindsOf(const CPrimitive::TPtr& primitive)
{
    std::vector<int> out;
    for (const auto& p : std::dynamic_pointer_cast<CManyPointsShape>(primitive)->GetPoints())
        out.push_back(p.kind);
    return out;
}

// Compares in order, so a builder that emits the right corners in another sequence fails. The
// ASSERT inside returns from this helper only; the calling test goes on with its next line.
void ExpectPoints(const CPrimitive::TPtr& primitive, const std::vector<CPointF>& expected, const char* what)
{
    const auto actual = PointsOf(primitive);
    // The counts must agree before the loop, which indexes both lists by the size of the expected
    // one.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << what << " point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << what << " point " << i;
    }
}

// Serialises the whole document into memory, so that two snapshots can be compared byte by byte to
// show that nothing stored has changed between them.
std::vector<std::uint8_t> Saved(const std::shared_ptr<CZoDocRoot>& root)
{
    wxMemoryOutputStream out;
    CZoArchive archive(out);
    root->Serialize(archive);
    // The size can be asked only after Serialize has written, since the stream grows as it goes.
    std::vector<std::uint8_t> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

} // namespace

TEST(ShapeConstructionTest, StraightLinesBecomeBarsOfTheirWidth)
{
    STestDocument doc;
    const CInfo context = doc.Context(0);
    auto line = doc.Add<CZoStraightItem>(0, 0, 40, 30);
    // A stored width of 0 (the property's range refuses it, an old file may hold it).
    line->GetNumberMap()[NPropId::kLineWidth.GetId()] = 0;
    // A width of 0 yields no primitive at all, so callers have to expect nullptr.
    EXPECT_EQ(CreateStraightLinePrimitive(line, context), nullptr);

    line->SetDouble(NPropId::kLineWidth, 10);
    const auto diagonal = CreateStraightLinePrimitive(line, context);
    ASSERT_NE(std::dynamic_pointer_cast<CLineList>(diagonal), nullptr);
    // The line runs with slope 30/40, so m is the slope of its normal, and b is the x part of half
    // the width along that normal: sqrt(25 / (16/9 + 1)) = 3, with b * m = -4. The offset (3, -4)
    // is 5 long, half of 10, and the first corner is (20 + 3, 15 - 4) = (23, 11).
    const double m = -40.0 / 30.0, b = std::sqrt(25.0 / (m * m + 1));
    ExpectPoints(diagonal, {{20 + b, 15 + b * m}, {b - 20, b * m - 15}, {-20 - b, -15 - b * m}, {20 - b, 15 - b * m}},
                 "diagonal");
    // The width shapes the corners and is also carried by the fill style as its stroke width.
    EXPECT_EQ(std::dynamic_pointer_cast<CBasicShape>(diagonal)->GetFillStyle()->GetStrokeWidth(), 10.0);

    // Line mode picks the other diagonal of the same box: each expected y has its sign turned, so
    // the first corner goes from (23, 11) to (23, -11).
    line->SetLineMode(true);
    ExpectPoints(CreateStraightLinePrimitive(line, context),
                 {{20 + b, -15 - b * m}, {b - 20, 15 - b * m}, {-20 - b, 15 + b * m}, {20 - b, -15 + b * m}},
                 "line mode");
    line->SetLineMode(false);

    // A size of 1 across counts as an upright line and gives an axis-aligned box instead of a
    // slightly slanted bar. Its half width is (1 + 4) / 2 = 2.5, the item's own extent plus the
    // line width, while the length stays at 30.
    auto upright = doc.Add<CZoStraightItem>(0, 0, 1, 30);
    upright->SetDouble(NPropId::kLineWidth, 4);
    ExpectPoints(CreateStraightLinePrimitive(upright, context), {{2.5, 15}, {2.5, -15}, {-2.5, -15}, {-2.5, 15}},
                 "upright");
    // The same rule with the axes exchanged: the height of 1 adds to the line width and the ends
    // stay at 15 and -15.
    auto flat = doc.Add<CZoStraightItem>(0, 0, 30, 1);
    flat->SetDouble(NPropId::kLineWidth, 4);
    ExpectPoints(CreateStraightLinePrimitive(flat, context), {{15, 2.5}, {-15, 2.5}, {-15, -2.5}, {15, -2.5}},
                 "flat");

    // The line width property refuses negative values; the thick line itself
    // takes any width but 0.
    const auto negative = CreateThickLine(flat, -4, MakeSolidFill(CColour()), context);
    EXPECT_EQ(PointsOf(negative).size(), 4u);
}

TEST(ShapeConstructionTest, EdgeRingsCloseWithOneMorePairAndNeedAnEdge)
{
    STestDocument doc;
    const CInfo context = doc.Context(0);
    auto oval = doc.Add<CZoOvalItem>(0, 0);
    oval->SetDouble(NPropId::kEdgeWidth, 4);
    const auto ring = BuildOvalEdge(oval, context);
    const auto points = PointsOf(ring);
    // 90 pairs around the oval and a closing pair that repeats the first, 91 * 2 = 182. Without
    // the closing pair the strip would leave a gap between its last step and its start.
    ASSERT_EQ(points.size(), 182u);
    EXPECT_POINT_NEAR(points[180], points[0].x, points[0].y, 1e-9);
    // The edge is centred on the outline: radius 50 with a width of 4 reaches from 48 to 52. The
    // outer point of a pair comes first here.
    EXPECT_POINT_NEAR(points[0], 52, 0, 1e-9);
    EXPECT_POINT_NEAR(points[1], 48, 0, 1e-9);

    auto polygon = doc.Add<CZoRegPolygonItem>(0, 0);
    polygon->SetDouble(NPropId::kEdgeWidth, 2);
    // Six corners and the closing pair make 7 * 2 = 14 points. The star below has twelve corners,
    // hence 13 * 2 = 26.
    EXPECT_EQ(PointsOf(BuildRegPolygonEdge(polygon, context)).size(), 14u);
    auto star = doc.Add<CZoStarPolygonItem>(0, 0);
    star->SetDouble(NPropId::kEdgeWidth, 2);
    EXPECT_EQ(PointsOf(BuildStarEdge(star, context)).size(), 26u);
    auto rect = doc.Add<CZoRectItem>(0, 0);
    // The rectangle joins here so that all four edge builders are held to the same rule: width 0
    // means no primitive, not an empty one.
    for (const auto& item : std::vector<CZoObjTypes::CZoObjPtr>{oval, polygon, star, rect})
        item->SetDouble(NPropId::kEdgeWidth, 0);
    EXPECT_EQ(BuildOvalEdge(oval, context), nullptr);
    EXPECT_EQ(BuildRegPolygonEdge(polygon, context), nullptr);
    EXPECT_EQ(BuildStarEdge(star, context), nullptr);
    EXPECT_EQ(BuildRectEdge(rect, context), nullptr);
}

// The stage's build draws an edge of width 1 or more at least as wide as
// one of its pixels: the outer side moves out, the inner side stays on the
// fill; wider edges, thinner ones and other builds keep their own width.
TEST(ShapeConstructionTest, TheStagesThinEdgesAreAtLeastItsSmallestWidth)
{
    STestDocument doc;
    const CInfo plain = doc.Context(0);
    CInfoForUI stage(doc.page, doc.root, doc.root, 0, 1);
    // Chosen to lie between the widths tried below: 0.5 is under the threshold of 1, 1.0 must be
    // widened, and 4.0 is already wider than the pixel.
    const double pixel = 2.5;
    stage.SetSmallestEdgeWidth(pixel);
    const struct
    {
        const char* name;
        CZoObjTypes::CZoObjPtr item;
        CPrimitive::TPtr (*build)(const CZoObjTypes::CZoObjPtr&, const CInfo&);
        // Position of the inner point within each pair: the rectangle's ring lists the inner point
        // first, the other three the outer one.
        size_t innerOfPair;
    } rings[] = {
        {"rectangle", doc.Add<CZoRectItem>(0, 0, 100, 60), &BuildRectEdge, 0},
        {"oval", doc.Add<CZoOvalItem>(0, 0), &BuildOvalEdge, 1},
        {"polygon", doc.Add<CZoRegPolygonItem>(0, 0), &BuildRegPolygonEdge, 1},
        {"star", doc.Add<CZoStarPolygonItem>(0, 0), &BuildStarEdge, 1},
    };
    for (const auto& ring : rings) {
        SCOPED_TRACE(ring.name);
        for (const double width : {0.5, 1.0, 4.0}) {
            ring.item->SetDouble(NPropId::kEdgeWidth, width);
            const auto own = PointsOf(ring.build(ring.item, plain));
            const auto kept = PointsOf(ring.build(ring.item, stage));
            ASSERT_EQ(kept.size(), own.size());
            ASSERT_EQ(kept.size() % 2, 0u);
            const bool widened = width >= 1.0 && width < pixel;
            for (size_t i = 0; i < kept.size(); i += 2) {
                // With innerOfPair 0 the pair reads inner i, outer i + 1; with 1 it reads outer i,
                // inner i + 1.
                const size_t inner = i + ring.innerOfPair, outer = i + 1 - ring.innerOfPair;
                EXPECT_POINT_NEAR(kept[inner], own[inner].x, own[inner].y, 1e-9);
                // A lower bound and not an equality, because pairs at corners run diagonally: a
                // rectangle edge of width 10 has a corner pair from (45, 25) to (55, 35), which is
                // about 14.1 long.
                const double across = std::hypot(kept[outer].x - kept[inner].x, kept[outer].y - kept[inner].y);
                if (widened)
                    EXPECT_GE(across, pixel - 1e-9) << "pair " << i;
                else
                    EXPECT_POINT_NEAR(kept[outer], own[outer].x, own[outer].y, 1e-9);
            }
            // Widening leaves the lists that plain builds share alone.
            const auto again = PointsOf(ring.build(ring.item, plain));
            ASSERT_EQ(again.size(), own.size());
            for (size_t i = 0; i < own.size(); ++i)
                EXPECT_POINT_NEAR(again[i], own[i].x, own[i].y, 0.0);
        }
    }
    // Two ovals of one size, wherever they stand, share one widened ring:
    // frames after the first take it over without comparing points.
    const auto oval = rings[1].item;
    oval->SetDouble(NPropId::kEdgeWidth, 1.0);
    const auto first = std::dynamic_pointer_cast<CManyPointsShape>(BuildOvalEdge(oval, stage));
    // Only the centre moves. The size and edge width stay the same, so the points relative to the
    // centre do too.
    std::dynamic_pointer_cast<CZoOvalItem>(oval)->SetCenter(CPointF(300, 170));
    const auto second = std::dynamic_pointer_cast<CManyPointsShape>(BuildOvalEdge(oval, stage));
    ASSERT_TRUE(first && second);
    // Equal addresses prove one shared buffer, where equal values would not. Both shapes are still
    // held at this point, so the second cannot simply have reused memory freed by the first.
    EXPECT_EQ(std::as_const(*first).GetPoints().data(), std::as_const(*second).GetPoints().data());
}

TEST(ShapeConstructionTest, RectangleFillFrameAndOutline)
{
    STestDocument doc;
    const CInfo context = doc.Context(0);
    auto rect = doc.Add<CZoRectItem>(0, 0, 100, 60);
    rect->SetDouble(NPropId::kEdgeWidth, 10);
    // Half sizes are 50 and 30 and half the edge is 5: the inset fill stops at the inner side of
    // the edge, 45 by 25, and the full fill reaches its outer side, 55 by 35.
    ExpectPoints(BuildRectFillInset(rect, context), {{45, 25}, {-45, 25}, {-45, -25}, {45, -25}}, "inset");
    ExpectPoints(BuildRectFillFull(rect, context), {{55, 35}, {-55, 35}, {-55, -35}, {55, -35}}, "full");
    const auto frame = BuildRectEdge(rect, context);
    ASSERT_NE(std::dynamic_pointer_cast<CQStrip>(frame), nullptr);
    // Inner and outer corners alternate, and the first pair is repeated at the end to close the
    // frame.
    ExpectPoints(frame, {{45, 25}, {55, 35}, {-45, 25}, {-55, 35}, {-45, -25}, {-55, -35}, {45, -25}, {55, -35},
                         {45, 25}, {55, 35}},
                 "frame");
    EXPECT_NE(std::dynamic_pointer_cast<CPolyLine>(BuildRectOutline(rect, context)), nullptr);

    // Half the edge is now 50, which uses up the half width of 50 and exceeds the half height of
    // 30. No inset fill is left, and the inner corner of the frame stops at the centre instead of
    // crossing over to (0, -20).
    rect->SetDouble(NPropId::kEdgeWidth, 100);
    EXPECT_EQ(BuildRectFillInset(rect, context), nullptr);
    EXPECT_POINT_NEAR(PointsOf(BuildRectEdge(rect, context))[0], 0, 0, 0);
}

TEST(ShapeConstructionTest, FillsComeFromTheItemsColours)
{
    STestDocument doc;
    const CInfo context = doc.Context(0);
    auto rect = doc.Add<CZoRectItem>(0, 0);
    rect->SetTwoColors(0x0000FF, 0x00FF00);
    // The low byte is red and the next one green, so 0xFF0000FF is read back as (255, 0, 0). The
    // cast is needed because the literal does not fit a signed int.
    rect->GetColors()->at(0)->SetInt(NPropId::kColor, static_cast<int>(0xFF0000FFu));
    rect->GetColors()->at(1)->SetInt(NPropId::kColor, static_cast<int>(0xFF00FF00u));
    rect->SetDouble(NPropId::kEdgeWidth, 2);
    // The first colour fills the item and the second one draws its edge.
    EXPECT_EQ(ColourOfShape(*std::dynamic_pointer_cast<CBasicShape>(BuildRectFillInset(rect, context))),
              CColour(255, 0, 0, 255));
    EXPECT_EQ(ColourOfShape(*std::dynamic_pointer_cast<CBasicShape>(BuildRectEdge(rect, context))),
              CColour(0, 255, 0, 255));
    // With one colour the edge has no entry of its own and takes the default, not the fill's
    // colour.
    rect->SetSingleColor(0x0000FF);
    EXPECT_EQ(ColourOfShape(*std::dynamic_pointer_cast<CBasicShape>(BuildRectEdge(rect, context))), CColour())
        << "a missing colour is white";
    // The mask overrides the item's own colour, which is still the red set above.
    rect->SetInt(NPropId::kMaskLayer, 1);
    EXPECT_EQ(ColourOfShape(*std::dynamic_pointer_cast<CBasicShape>(BuildRectFillFull(rect, context))),
              CColour(0, 0, 0, 255))
        << "a mask is black";
}

TEST(ShapeConstructionTest, CalculatorFillsOutlinesAndEditorShapes)
{
    STestDocument doc;
    const CInfo context = doc.Context(0);
    auto oval = doc.Add<CZoOvalItem>(0, 0);
    oval->SetDouble(NPropId::kEdgeWidth, 4);
    const auto inset = BuildOvalFillInset(oval, context);
    ASSERT_NE(std::dynamic_pointer_cast<CQStrip>(inset), nullptr);
    const auto points = PointsOf(inset);
    // A fill has no closing point, unlike the edge ring: 90 points, taken alternately from both
    // ends of the outline so that a strip covers the inside. The second point is number 89, at 89
    // * 4 = 356 degrees.
    ASSERT_EQ(points.size(), 90u);
    EXPECT_POINT_NEAR(points[0], 48, 0, 1e-9);
    EXPECT_NEAR(points[1].x, 48 * std::cos(89 * 4 * M_PI / 180), 1e-9) << "zigzag: point n - 1 second";
    const auto star = doc.Add<CZoStarPolygonItem>(0, 0);
    // The fan's 14 points fit a centre, the star's twelve corners and the first corner again.
    EXPECT_EQ(PointsOf(BuildStarFillFull(star, context)).size(), 14u);
    EXPECT_NE(std::dynamic_pointer_cast<CTriangleFan>(BuildStarFillFull(star, context)), nullptr);
    const auto outline = std::dynamic_pointer_cast<CPolyLine>(BuildOvalOutline(oval, context));
    ASSERT_NE(outline, nullptr);
    // Outlines carry no fill style, so code that reads the style of a shape must check for null
    // first.
    EXPECT_EQ(outline->GetFillStyle(), nullptr);
    EXPECT_TRUE(outline->GetOptionC() && outline->GetOptionD() && outline->GetOptionE());

    auto text = doc.Add<CZoTextItem>(10, 10);
    // Differs from the item's size on the page on purpose, so that local and page coordinates
    // cannot be mixed up unnoticed.
    text->SetOriginalSize(CPointF(50, 20));
    const auto shade = std::dynamic_pointer_cast<CConvexPolygon>(CreateItemBoxShade(text, context));
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(ColourOfShape(*shade), CColour(64, 64, 64, 16));
    // Measured on the page: the corner is 50 away from the centre (10, 10) on both axes. The box
    // outline below is compared in local coordinates instead, where half of the original size
    // gives 25 by 10.
    EXPECT_POINT_NEAR(shade->GetMatrix().Transform(PointsOf(shade)[0]), 60, 60, 1e-9);
    ExpectPoints(CreateBoxOutline(text, context), {{25, 10}, {-25, 10}, {-25, -10}, {25, -10}}, "box outline");

    auto line = doc.Add<CZoStraightItem>(0, 0, 40, 30);
    // A marker is just the two ends, without the line width, and follows the same diagonal as the
    // bar.
    ExpectPoints(CreateLineMarker(line, context), {{20, 15}, {-20, -15}}, "line marker");
    line->SetLineMode(true);
    ExpectPoints(CreateLineMarker(line, context), {{20, -15}, {-20, 15}}, "line marker in line mode");
    auto upright = doc.Add<CZoStraightItem>(0, 0, 1, 30);
    // The width of 1 is dropped: both ends lie at x 0, not at 0.5 and -0.5.
    ExpectPoints(CreateLineMarker(upright, context), {{0, 15}, {0, -15}}, "upright marker");

    // The points are taken over in the given order, and an odd number of them is accepted.
    ExpectPoints(CreateQuadStripFromPoints({{1, 2}, {3, 4}, {5, 6}}), {{1, 2}, {3, 4}, {5, 6}}, "from points");
    EXPECT_EQ(std::dynamic_pointer_cast<CBasicShape>(CreatePolygonFromPoints({{1, 2}}))->GetFillStyle(), nullptr);
}

TEST(ShapeConstructionTest, BezierStripSkipsRepeatsAndHonoursBreaks)
{
    STestDocument doc;
    const CInfo context = doc.Context(0);
    auto bezier = doc.Add<CZoBezierItem>(0, 0);
    // (0, 0) straight to (10, 0), whose out-handle (15, 0) is used; a break;
    // then on from (10, 0) along the quadratic to (20, 10) of kind 1.
    bezier->AppendBezierPoint(0, 0, true, 0, 0, true, 0, 0, true, 0);
    // The arguments are the in-handle, the anchor and the out-handle, with a flag after each pair,
    // and then the kind. False after a handle means that it is used.
    bezier->AppendBezierPoint(0, 0, true, 10, 0, true, 15, 0, false, 0);
    // The break passes its own anchor on as a vertex, but the next segment starts from the anchor
    // before it. (99, 99) is far off the path, so it would show at once if the curve started
    // there.
    bezier->AppendBezierPoint(0, 0, true, 99, 99, true, 0, 0, true, kPointBreak);
    bezier->AppendBezierPoint(0, 0, true, 20, 10, true, 0, 0, true, kPointMarked);
    const auto strip = BuildBezierPath(bezier, context);
    ASSERT_NE(std::dynamic_pointer_cast<CBezierStrip>(strip), nullptr);
    const auto points = PointsOf(strip);
    const auto kinds = KindsOf(strip);
    // No vertex for the leading (0, 0); the break; (10, 0) with the kind of
    // the point after it; ten samples, the last at t just below 1; (20, 10).
    ASSERT_EQ(points.size(), 1u + 1u + 10u + 1u);
    EXPECT_POINT_NEAR(points[0], 99, 99, 1e-12);
    EXPECT_EQ(kinds[0], kPointBreak);
    EXPECT_POINT_NEAR(points[1], 10, 0, 1e-12);
    EXPECT_EQ(kinds[1], kPointMarked);
    // The first sample: x is 0.81 * 10 + 0.18 * 15 + 0.01 * 20 = 11 and y is 0.01 * 10 = 0.1. In
    // doubles, adding 0.1 ten times ends slightly below 1, which is why there is a tenth sample
    // next to the end anchor.
    const double t = 0.1;
    EXPECT_POINT_NEAR(points[2], (1 - t) * (1 - t) * 10 + 2 * t * (1 - t) * 15 + t * t * 20, t * t * 10, 1e-9);
    // Samples within a curve are plain vertices; the mark belongs to the anchors.
    EXPECT_EQ(kinds[2], kPointVertex);
    EXPECT_POINT_NEAR(points.back(), 20, 10, 1e-12);
    EXPECT_EQ(kinds.back(), kPointMarked);

    // Repeated anchors on straight segments: the Bezier strip keeps one, the
    // pen strip every one.
    auto repeated = doc.Add<CZoBezierItem>(0, 0);
    auto pen = doc.Add<CZoPenItem>(0, 0);
    for (const auto& item : std::vector<std::shared_ptr<CZoPolygonItemBase>>{repeated, pen}) {
        item->AppendBezierPoint(0, 0, true, 5, 5, true, 0, 0, true, 0);
        item->AppendBezierPoint(0, 0, true, 5, 5, true, 0, 0, true, 0);
        item->AppendBezierPoint(0, 0, true, 8, 8, true, 0, 0, true, 0);
    }
    // Only a leading (0, 0) loses its vertex. Another first anchor, such as (5, 5), is kept.
    ExpectPoints(BuildBezierPath(repeated, context), {{5, 5}, {8, 8}}, "bezier");
    const auto penStrip = BuildPenPath(pen, context);
    ASSERT_NE(std::dynamic_pointer_cast<CLineStrip>(penStrip), nullptr);
    ExpectPoints(penStrip, {{5, 5}, {5, 5}, {8, 8}}, "pen");
    // The pen strip keeps a leading (0, 0) and every sample.
    auto curved = doc.Add<CZoPenItem>(0, 0);
    curved->AppendBezierPoint(0, 0, true, 0, 0, true, 0, 0, true, 0);
    // This time the curve comes from the in-handle (5, 5) of the second point, as the first
    // point's out-handle is unused.
    curved->AppendBezierPoint(5, 5, false, 10, 0, true, 0, 0, true, 0);
    EXPECT_EQ(PointsOf(BuildPenPath(curved, context)).size(), 1u + 10u + 1u);
    EXPECT_POINT_NEAR(PointsOf(BuildPenPath(curved, context))[0], 0, 0, 0);
}

TEST(ShapeConstructionTest, PathsAreDrawnAtTheirEndOffsetWithoutChangingTheDocument)
{
    STestDocument doc;
    const CInfo context = doc.Context(0);
    auto pencil = doc.Add<CZoPencilItem>(0, 0);
    pencil->AppendListPoint(3, 4, true);
    pencil->AppendListPoint(-1, 2, true);
    // The end offset works as a factor per axis: (3, 4) is drawn at (6, 8).
    pencil->SetEndOffset(CPointF(2, 2));
    auto bezier = doc.Add<CZoBezierItem>(0, 0);
    bezier->AppendBezierPoint(0, 0, true, 5, 6, true, 0, 0, true, 0);
    bezier->SetEndOffset(CPointF(2, 2));
    // Taken after the last setup step, since anything added later would change the bytes as well.
    const auto before = Saved(doc.root);
    // Built twice because scaling the stored points in place would pass the first round and give
    // (12, 16) in the second.
    for (int build = 0; build < 2; ++build) {
        ExpectPoints(BuildPencilPath(pencil, context), {{6, 8}, {-2, 4}}, "pencil");
        ExpectPoints(BuildBezierPath(bezier, context), {{10, 12}}, "bezier");
    }
    EXPECT_EQ(Saved(doc.root), before);
    // Added only after the snapshots have been compared.
    auto fresh = doc.Add<CZoPencilItem>(0, 0);
    fresh->AppendListPoint(3, 4, true);
    ExpectPoints(BuildPencilPath(fresh, context), {{3, 4}}, "a path without an end offset is unscaled");
    EXPECT_EQ(std::dynamic_pointer_cast<CBasicShape>(BuildPencilPath(pencil, context))->GetFillStyle()->GetStrokeWidth(),
              pencil->GetDouble(NPropId::kLineWidth));
}

TEST(ShapeConstructionTest, PlacedContentAndDynamicText)
{
    STestDocument doc;
    const CInfo context = doc.Context(0);
    auto clip = doc.Add<CZoMovieClipItem>(100, 100);
    // The page of the clip and the item have the same size, so the matrix only moves the content
    // and does not scale it.
    clip->GetMovieClip()->SetPageSize(ZoPageSize(40, 20));
    clip->SetSize(CPointF(40, 20));
    const auto primitive = std::dynamic_pointer_cast<CMovieClip>(CreateMovieClipPrimitive(clip, context));
    ASSERT_NE(primitive, nullptr);
    // The clip's content has its origin at a corner while the item is placed by its centre: 100 -
    // 20 = 80 and 100 - 10 = 90.
    EXPECT_POINT_NEAR(primitive->GetMatrix().Transform(CPointF(0, 0)), 80, 90, 1e-9);
    EXPECT_POINT_NEAR(primitive->GetMatrix().Transform(CPointF(40, 20)), 120, 110, 1e-9);
    EXPECT_EQ(ColourOfShape(*primitive), CColour());
    // The primitive refers to the very clip of the item, not to a copy.
    EXPECT_EQ(primitive->GetLibraryClip(), clip->GetMovieClip());

    auto dynamic = doc.Add<CZoDynamicTextItem>(50, 50);
    dynamic->SetString(NPropId::kDynTextVariable, "score");
    dynamic->SetString(NPropId::kTitle, "0");
    auto letter = dynamic->GetLetters();
    letter->SetInt(NPropId::kLetterSize, 12);
    // One number holds both styles: 3 makes the text bold and italic.
    letter->SetInt(NPropId::kLetterStyle, 3);
    letter->SetInt(NPropId::kLetterColor, 0x0000FF);
    // Half of 255. It ends up as the colour's alpha, rounded up to 128.
    letter->SetDouble(NPropId::kAlpha, 127.5);
    const auto text = std::dynamic_pointer_cast<CDynamicText>(CreateDynamicTextPrimitive(dynamic, context));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetVariableName(), "score");
    EXPECT_EQ(text->GetText(), "0");
    EXPECT_TRUE(text->IsBold() && text->IsItalic());
    EXPECT_EQ(ColourOfShape(*text), CColour(255, 0, 0, 128));
    // Without a letter there is no font or colour to draw with, and the result is nullptr.
    dynamic->SetStyleLetter(nullptr);
    EXPECT_EQ(CreateDynamicTextPrimitive(dynamic, context), nullptr);
}
