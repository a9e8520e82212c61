// Shape export: outlines, fills and their matrices, read back from the
// DefineShape3 records the shapes write.
#include "export_util.h"

#include "swfexport/objects/SItemExportState.h"
#include "swfexport/objects/zoSwfShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using swfread::ShapeRecord;

// The tags a shape's Define wrote, read back.
std::vector<swfread::Tag> DefineTags(zoSwfShape& shape, zoSwfMovie& movie)
{
    SwfTagList tags;
    shape.Define(tags, movie, 0);
    return exporttest::ReadTags(tags, 9);
}

// The shape is read from the last tag because other records can come before it: a bitmap fill puts
// its image record ahead of the shape. Each call builds its own movie, so a shape read this way
// shares no identifiers with an earlier one. An empty list or a last tag other than 32 throws,
// which fails the calling test instead of decoding the wrong bytes.
swfread::DefineShape DefineAndRead(zoSwfShape& shape)
{
    zoSwfMovie movie(90, false, false, false);
    const std::vector<swfread::Tag> tags = DefineTags(shape, movie);
    if (tags.empty() || tags.back().code != 32)
        throw swfread::ReadError("no DefineShape3");
    return swfread::readDefineShape3(tags.back());
}

// Edge records only, in order.
std::vector<ShapeRecord> Edges(const swfread::DefineShape& shape)
{
    std::vector<ShapeRecord> edges;
    for (const ShapeRecord& r : shape.shape.records)
        if (r.kind != ShapeRecord::Style)
            edges.push_back(r);
    return edges;
}

// Sub-paths as the lists of absolute points they visit.
std::vector<std::vector<SSwfPoint>> Walk(const swfread::DefineShape& shape)
{
    std::vector<std::vector<SSwfPoint>> paths;
    // The running pen position. Records hold offsets, so each point depends on those before it; a
    // style record with a move replaces the position with absolute coordinates and opens a new
    // sub-path. The walk relies on such a move coming before the first edge, since edges are
    // appended to the last path opened.
    SSwfPoint at;
    for (const ShapeRecord& r : shape.shape.records)
    {
        if (r.kind == ShapeRecord::Style && r.hasMove)
        {
            at = {r.moveX, r.moveY};
            paths.push_back({at});
            continue;
        }
        // A curve stores its control point relative to the pen and its end relative to the control
        // point, so the end is the sum of both offsets. From (200, 0), offsets (50, 0) and (50,
        // 100) end at (300, 100). The control point itself is not listed.
        if (r.kind == ShapeRecord::Line)
            at = {at.x + r.dx, at.y + r.dy};
        else if (r.kind == ShapeRecord::Curve)
            at = {at.x + r.cx + r.ax, at.y + r.cy + r.ay};
        else
            continue;
        paths.back().push_back(at);
    }
    return paths;
}

// Opaque red at ratio 0 and blue at ratio 255. The second stop has alpha 128, so a reader can tell
// that alpha is carried through the gradient records and not replaced by full opacity.
std::vector<transform::FSGradient> TwoStops()
{
    return {transform::FSGradient(0, transform::FSColor(255, 0, 0, 255)),
            transform::FSGradient(255, transform::FSColor(0, 0, 255, 128))};
}

// Each case is a void lambda run under its name, so a failing ASSERT leaves just that lambda and
// the remaining cases still run. A shape and a movie made inside one case are not seen by the
// next.
TEST(SwfShape, EdgeCases)
{
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"fill colour change", [] {
             zoSwfRectangle shape(0, 0, 100, 100);
             zoSwfMovie movie(90, false, false, false);
             SwfTagList tags;
             shape.Define(tags, movie, 0);
             // Setting the colour the rectangle already has, opaque black by default, reports no
             // change and leaves the definition valid. The next call differs by a single step of
             // alpha, 255 to 254, and that is enough to report a change and drop the definition.
             EXPECT_FALSE(shape.SetFillColor(transform::FSColor(0, 0, 0, 255)));
             EXPECT_TRUE(shape.IsDefined());
             EXPECT_TRUE(shape.SetFillColor(transform::FSColor(0, 0, 0, 254)));
             EXPECT_FALSE(shape.IsDefined());
             EXPECT_EQ(shape.GetFillType(), NFillType::kSolid);
         }},
        {"closing edge", [] {
             // Both lists describe one triangle. The open list gets its closing edge added, while
             // the closed list already ends on its start and gets none. The edge count is 4 for
             // each because the start point counts as an entry beside the three lines; the written
             // shape has just the three edge records.
             const SSwfPoint open[] = {{0, 0}, {100, 0}, {100, 100}};
             const SSwfPoint closed[] = {{0, 0}, {100, 0}, {100, 100}, {0, 0}};
             EXPECT_EQ(zoSwfPolygon::FromClosedPoints(open, 3)->GetEdgeCount(), 4);
             EXPECT_EQ(zoSwfPolygon::FromClosedPoints(closed, 4)->GetEdgeCount(), 4);
             EXPECT_EQ(Edges(DefineAndRead(*zoSwfPolygon::FromClosedPoints(open, 3))).size(), 3u);
             EXPECT_EQ(Edges(DefineAndRead(*zoSwfPolygon::FromClosedPoints(closed, 4))).size(), 3u);
         }},
        {"open list of 11 points", [] {
             std::vector<SSwfPoint> points;
             // The eleven points zigzag at x = 0, 20, ... 200. They come back in groups of five: x
             // 0 to 80, then 100 to 180, then 200 alone. Each group opens with its own move, so no
             // line joins x = 80 to x = 100, and the eleventh point is left as a move without
             // edges.
             for (int i = 0; i < 11; ++i)
                 points.push_back({i * 20, (i % 2) * 40});
             const auto paths = Walk(DefineAndRead(*zoSwfPolygon::FromOpenPoints(points.data(), 11)));
             ASSERT_EQ(paths.size(), 3u);
             EXPECT_EQ(paths[0].size(), 5u);
             EXPECT_EQ(paths[1].size(), 5u);
             EXPECT_EQ(paths[2].size(), 1u);
             EXPECT_EQ(paths[1][0].x, 100);
             EXPECT_EQ(paths[2][0].x, 200);
             EXPECT_EQ(paths[1][4].x, 180);
         }},
        {"zero line", [] {
             zoSwfPolygon polygon;
             // The count of 1 is the start entry. Neither the line nor the curve adds to it,
             // because their offsets are all zero.
             polygon.SetStart(10, 10);
             polygon.AddLine(0, 0);
             polygon.AddCurve(0, 0, 0, 0);
             EXPECT_EQ(polygon.GetEdgeCount(), 1);
             // A zero record that reaches the outline otherwise writes no edge either.
             const SSwfPoint repeated[] = {{0, 0}, {0, 0}, {50, 0}, {50, 50}};
             // Four steps lead round this list: (0,0) to itself, to (50,0), to (50,50) and back.
             // The first has no length, so three records remain.
             EXPECT_EQ(Edges(DefineAndRead(*zoSwfPolygon::FromClosedPoints(repeated, 4))).size(), 3u);
         }},
        {"oval", [] {
             zoSwfOval oval(-100, -50, 100, 50);
             const swfread::DefineShape read = DefineAndRead(oval);
             ASSERT_FALSE(read.shape.records.empty());
             const ShapeRecord& start = read.shape.records[0];
             EXPECT_TRUE(start.hasMove);
             // The outline starts at 45 degrees on the oval with radii 100 and 50: 100 * 0.7071
             // gives 70 and 50 * 0.7071 gives 35, with fractions dropped. Eight curves of 45
             // degrees each then go round.
             EXPECT_EQ(start.moveX, 70);
             EXPECT_EQ(start.moveY, 35);
             EXPECT_TRUE(start.hasFill0);
             EXPECT_FALSE(start.hasFill1);
             const std::vector<ShapeRecord> edges = Edges(read);
             ASSERT_EQ(edges.size(), 8u);
             for (const ShapeRecord& e : edges)
                 EXPECT_EQ(e.kind, ShapeRecord::Curve);
             // The first arc runs from 45 to 90 degrees. Its control point lies near (41.4, 50),
             // so the offsets from the start are -29.3 and 14.6, cut to -29 and 14. The end is
             // another -41 in x, which brings the pen to 70 - 29 - 41 = 0, the oval's vertical
             // axis.
             EXPECT_EQ(edges[0].cx, -29);
             EXPECT_EQ(edges[0].cy, 14);
             EXPECT_EQ(edges[0].ax, -41);
             EXPECT_EQ(read.bounds.xmin, -100);
             EXPECT_EQ(read.bounds.ymax, 50);
         }},
        {"clipped bitmap", [] {
             // The rectangle is 200 by 100 twips and the bitmap 20 by 10 pixels, so a pixel covers
             // 10 twips each way. The matrix holds that as a 16.16 fixed-point number, 10 * 65536,
             // and its translation puts the bitmap's corner on the rectangle's corner (40, 60).
             zoSwfRectangle shape(40, 60, 240, 160);
             const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xD9};
             EXPECT_EQ(shape.SetBitmapFill(5, jpeg, sizeof jpeg, nullptr, 0, 20, 10, false), 5);
             zoSwfMovie movie(90, false, false, false);
             movie.NewIdentifier();  // 5 was taken by whoever made the bitmap
             const std::vector<swfread::Tag> tags = DefineTags(shape, movie);
             // The image record (21) has to come before the shape (32) that refers to it by
             // identifier.
             ASSERT_EQ(tags.size(), 2u);
             EXPECT_EQ(tags[0].code, 21);
             const swfread::DefineShape read = swfread::readDefineShape3(tags[1]);
             ASSERT_EQ(read.fills.size(), 1u);
             EXPECT_EQ(read.fills[0].type, 0x41);
             EXPECT_EQ(read.fills[0].bitmapId, 5);
             EXPECT_EQ(read.fills[0].matrix.scaleX, 10 * 65536);
             EXPECT_EQ(read.fills[0].matrix.scaleY, 10 * 65536);
             EXPECT_EQ(read.fills[0].matrix.tx, 40);
             EXPECT_EQ(read.fills[0].matrix.ty, 60);
             // The bitmap goes out once; a second definition finds no bitmap to fill with.
             shape.Reset();
             const std::vector<swfread::Tag> again = DefineTags(shape, movie);
             ASSERT_EQ(again.size(), 1u);
             EXPECT_TRUE(swfread::readDefineShape3(again[0]).fills.empty());
         }},
        {"linear gradient", [] {
             zoSwfRectangle shape(0, 0, 2000, 400);
             shape.SetLinearGradientFill(0, 0, 100, 0, TwoStops());
             const swfread::DefineShape read = DefineAndRead(shape);
             ASSERT_EQ(read.fills.size(), 1u);
             const swfread::Fill& fill = read.fills[0];
             EXPECT_EQ(fill.type, 0x10);
             // A gradient is drawn in a square 32768 units wide. The segment is 100 pixels or 2000
             // twips long, so the scale is 2000 / 32768, which is 4000 in 16.16 fixed point. The
             // square is centred on its origin, hence the translation to the segment's midpoint, x
             // = 1000.
             EXPECT_EQ(fill.matrix.scaleX, int32_t(100.0 * 20 / 32768 * 65536));
             EXPECT_EQ(fill.matrix.scaleY, fill.matrix.scaleX);
             EXPECT_FALSE(fill.matrix.hasRotate);
             EXPECT_EQ(fill.matrix.tx, 1000);
             EXPECT_EQ(fill.matrix.ty, 0);
             ASSERT_EQ(fill.gradients.size(), 2u);
             EXPECT_EQ(fill.gradients[1].ratio, 255);
             EXPECT_EQ(fill.gradients[1].color.a, 128);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        c.second();
    }
}

TEST(SwfShape, ClosedPolygonDecodesBackToItsStart)
{
    const SSwfPoint points[] = {{-300, -200}, {500, -250}, {700, 400}, {-100, 650}};
    auto polygon = zoSwfPolygon::FromClosedPoints(points, 4);
    const swfread::DefineShape read = DefineAndRead(*polygon);
    const auto paths = Walk(read);
    ASSERT_EQ(paths.size(), 1u);
    // Four corners give five visited points, because the closing edge is written out as a record.
    // The last point matches the first only if the four offsets add up to zero, so an error in one
    // of them shows up here.
    ASSERT_EQ(paths[0].size(), 5u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(paths[0][size_t(i)].x, points[i].x);
        EXPECT_EQ(paths[0][size_t(i)].y, points[i].y);
    }
    EXPECT_EQ(paths[0][4].x, points[0].x);
    EXPECT_EQ(paths[0][4].y, points[0].y);
    EXPECT_EQ(read.bounds.xmin, -300);
    EXPECT_EQ(read.bounds.ymin, -250);
    EXPECT_EQ(read.bounds.xmax, 700);
    EXPECT_EQ(read.bounds.ymax, 650);
}

TEST(SwfShape, SubPathsCarryTheirOwnFillArray)
{
    zoSwfPolygon polygon;
    polygon.SetStart(0, 0);
    // Lines take offsets, not positions: the three here go to (100, 0), (100, 100) and back to (0,
    // 0). A polygon built by hand calls UpdateBounds once its edges are in, before it is written.
    polygon.AddLine(100, 0);
    polygon.AddLine(0, 100);
    polygon.AddLine(-100, -100);
    polygon.MoveTo(200, 0);
    polygon.AddCurve(50, 0, 50, 100);
    polygon.AddLine(-100, -100);
    polygon.UpdateBounds();
    polygon.SetFillColor(transform::FSColor(10, 20, 30, 255));
    const swfread::DefineShape read = DefineAndRead(polygon);
    ASSERT_EQ(read.fills.size(), 1u);
    std::vector<const ShapeRecord*> styles;
    for (const ShapeRecord& r : read.shape.records)
        if (r.kind == ShapeRecord::Style)
            styles.push_back(&r);
    ASSERT_EQ(styles.size(), 2u);
    // The first sub-path uses the fill array at the head of the shape. The second brings its own
    // array, and its fill1 counts from 1 within that new array, so the value 1 means the copied
    // colour and not a second fill.
    EXPECT_FALSE(styles[0]->newStyles);
    EXPECT_TRUE(styles[1]->newStyles);
    ASSERT_EQ(styles[1]->fills.size(), 1u);
    EXPECT_EQ(styles[1]->fills[0].color.b, 30);
    EXPECT_EQ(styles[1]->fill1, 1);
    EXPECT_EQ(styles[1]->moveX, 200);
    // Curve controls stay out of the bounds: the control point (250, 0) is
    // inside anyway, the end point (300, 100) widens them.
    EXPECT_EQ(read.bounds.xmax, 300);
    EXPECT_EQ(read.bounds.ymax, 100);
}

TEST(SwfShape, CurveControlsStayOutOfTheBounds)
{
    zoSwfPolygon polygon;
    polygon.SetStart(0, 0);
    // The curve's control point is (50, -400) and its end (100, 0). Bounds that took in control
    // points would start at y = -400; here they have no height at all.
    polygon.AddCurve(50, -400, 50, 400);
    polygon.AddLine(-100, 0);
    polygon.UpdateBounds();
    EXPECT_EQ(polygon.GetBounds(), transform::FSBounds(0, 0, 100, 0));
    polygon.MoveOriginTo(1000, 2000);
    EXPECT_EQ(polygon.GetBounds(), transform::FSBounds(1000, 2000, 1100, 2000));
    // Moving the origin shifts the stored start point, the first entry, from 0 to 1000. The later
    // entries are offsets and follow from it.
    EXPECT_EQ(polygon.GetEdges()[0].a, 1000);
}

TEST(SwfShape, NewColourAfterDefineGivesANewIdentifier)
{
    zoSwfMovie movie(90, false, false, false);
    auto shape = std::make_shared<zoSwfRectangle>(0, 0, 100, 100);
    SwfTagList tags;
    // The second call finds the shape defined and adds a placement only. After the colour change
    // the third call writes a fresh definition under identifier 2, as the placements already
    // written still refer to identifier 1 and must keep the old colour.
    shape->DefineAndPlace(tags, movie, 0);
    shape->DefineAndPlace(tags, movie, 0);
    EXPECT_EQ(shape->GetIdentifier(), 1);
    shape->SetFillColor(255, 0, 0, 255);
    shape->DefineAndPlace(tags, movie, 0);
    EXPECT_EQ(shape->GetIdentifier(), 2);
    const std::vector<swfread::Tag> read = exporttest::ReadTags(tags, 9);
    std::vector<int> codes;
    for (const swfread::Tag& t : read)
        codes.push_back(t.code);
    EXPECT_EQ(codes, (std::vector<int>{32, 70, 70, 32, 70}));
    EXPECT_EQ(swfread::readDefineShape3(read[3]).fills[0].color.r, 255);
}

TEST(SwfShape, TenStopsBecomeEightRecords)
{
    std::vector<transform::FSGradient> stops;
    // Integer division puts the stops at 0, 28, 56, 85, 113, 141, 170, 198, 226 and 255. Red
    // equals the ratio and blue is 255 minus it, so the expected colour at a resampled ratio can
    // be read off the ratio itself.
    for (int i = 0; i < 10; ++i)
        stops.emplace_back(i * 255 / 9, transform::FSColor(i * 255 / 9, 0, 255 - i * 255 / 9, 255));
    zoSwfOval oval(-200, -200, 200, 200);
    oval.SetRadialGradientFill(0, 0, 10, stops);
    const swfread::DefineShape read = DefineAndRead(oval);
    ASSERT_EQ(read.fills.size(), 1u);
    const swfread::Fill& fill = read.fills[0];
    EXPECT_EQ(fill.type, 0x12);
    EXPECT_EQ(fill.matrix.scaleX, int32_t(10.0 * 20 / 16384 * 65536));
    // A DefineShape3 gradient holds at most eight records, so ten stops are sampled again at k *
    // 255 / 7, rounded: 36.4 gives 36 and 72.9 gives 73. Both ends stay at 0 and 255.
    const int ratios[] = {0, 36, 73, 109, 146, 182, 219, 255};
    ASSERT_EQ(fill.gradients.size(), 8u);
    for (size_t k = 0; k < 8; ++k)
    {
        EXPECT_EQ(fill.gradients[k].ratio, ratios[k]);
        // The stops run red linearly with the ratio, so the samples do too.
        EXPECT_NEAR(fill.gradients[k].color.r, ratios[k], 1);
        EXPECT_NEAR(fill.gradients[k].color.b, 255 - ratios[k], 1);
    }
    // Eight or fewer are kept as they are.
    oval.SetLinearGradientFill(0, 0, 10, 10, std::vector<transform::FSGradient>(stops.begin(), stops.begin() + 8));
    EXPECT_EQ(oval.GetGradients().size(), 8u);
    // Ratio 28 is the original second stop. Sampling again would have moved it to 36.
    EXPECT_EQ(oval.GetGradients()[1].ratio, 28);
}

TEST(SwfShape, RotatedGradientMapsTheSquareOntoTheSegment)
{
    zoSwfRectangle shape(0, 0, 2000, 2000);
    // A vertical segment needs a quarter turn, so the scale 1600 / 32768 sits in the off-diagonal
    // entries and the diagonal is near zero. With the translation at the midpoint (200, 1000),
    // half the square reaches 800 twips up and down, to 200 and 1800.
    shape.SetLinearGradientFill(10, 10, 10, 90, TwoStops());
    const transform::FSCoordTransform& m = shape.GetFillMatrix();
    // The square's ends (-16384, 0) and (16384, 0) land on the two points in twips.
    const auto at = [&](double x) {
        return std::make_pair(m.get(0, 0) * x + m.get(0, 2), m.get(1, 0) * x + m.get(1, 2));
    };
    EXPECT_NEAR(at(-16384).first, 200, 0.5);
    EXPECT_NEAR(at(-16384).second, 200, 0.5);
    EXPECT_NEAR(at(16384).first, 200, 0.5);
    EXPECT_NEAR(at(16384).second, 1800, 0.5);
}

TEST(SwfShape, ExportStateBoundsAndMatrix)
{
    SItemExportState state;
    state.object = std::make_shared<zoSwfRectangle>(-100, -50, 100, 50);
    state.transform.m[0][0] = 0.0f;
    state.transform.m[0][1] = -2.0f;
    state.transform.m[1][0] = 1.0f;
    state.transform.m[1][1] = 0.0f;
    // The translation is applied before the matrix already there, so the shift of 10 in x is
    // turned into 10 in y. A point (x, y) goes to (-2y, x + 10): y from -50 to 50 gives x from
    // -100 to 100, and x from -100 to 100 gives y from -90 to 110.
    state.transform.Multiply(SMatrix33f::Translation(10, 0));
    const SDoubleRect r = state.GetTransformedBounds();
    EXPECT_DOUBLE_EQ(r.x, -100);
    EXPECT_DOUBLE_EQ(r.y, -90);
    EXPECT_DOUBLE_EQ(r.w, 200);
    EXPECT_DOUBLE_EQ(r.h, 200);
    const zowx::geom::C2DMatrix d = state.transform.ToDoubleMatrix();
    EXPECT_DOUBLE_EQ(d.Get(1, 2), 10);
    EXPECT_DOUBLE_EQ(d.Get(0, 1), -2);
    // A state without an object has bounds of zero width, so asking for them needs no check first.
    SItemExportState empty;
    EXPECT_DOUBLE_EQ(empty.GetTransformedBounds().w, 0);
}

}  // namespace
