// Outline calculators: the fitted unit polygon, mitred offsets, the oval's
// axes and its inward clamp.
#include "EngineTestSupport.h"

#include "engine/Calculator.h"

#include <cmath>

using namespace NImageBuilder;
using zowx::geom::CPointF;

namespace {

// Twice the signed area of the triangle a, b, c. It is zero when the three points lie on one line,
// and divided by the length of ab it gives the distance of c from that line.
double Cross(const CPointF& a, const CPointF& b, const CPointF& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double Distance(const CPointF& a, const CPointF& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The item is centred at (100, 80), off the origin, so points relative to the centre cannot be
// mistaken for points on the page.
template <class TItem>
std::shared_ptr<TItem> Polygon(STestDocument& doc, int vertices, double w, double h)
{
    auto item = doc.Add<TItem>(100, 80, w, h);
    item->SetInt(NPropId::kVertexCount, vertices);
    return item;
}

} // namespace

TEST(CalculatorTest, HelpersScaleAndMapRectangles)
{
    // The vector (3, 4) has length 5, so it is scaled by 2/5. The zero vector has no direction to
    // keep and becomes (0, length) without a division by zero.
    EXPECT_POINT_NEAR(ScaleToLength(2, CPointF(3, 4)), 1.2, 1.6, 1e-12);
    EXPECT_POINT_NEAR(ScaleToLength(2, CPointF(0, 0)), 0, 2, 0);
    // A rectangle is a corner and a size: the first spans x from 10 to 30 with no height, the
    // second -1 to 1 both ways. So x 30 maps to 1 and x 20 to 0, while the flat side maps to the
    // middle, 0, whatever y is.
    const zowx::geom::CRectF from(CPointF(10, 10), CPointF(20, 0));
    const zowx::geom::CRectF to(CPointF(-1, -1), CPointF(2, 2));
    const auto m = GetRectMappingMatrix(from, to);
    EXPECT_POINT_NEAR(m.Transform(CPointF(30, 10)), 1, 0, 1e-12);
    EXPECT_POINT_NEAR(m.Transform(CPointF(20, 99)), 0, 0, 1e-12);
}

TEST(CalculatorTest, RegularPolygonFillsItsBox)
{
    STestDocument doc;
    const CInfo context = doc.Context(0);
    auto diamond = Polygon<CZoRegPolygonItem>(doc, 4, 100, 60);
    CRegPolygonCalculator c;
    c.Setup(context, diamond, 0);
    ASSERT_EQ(c.GetPointCount(), 4);
    // Half the box is 50 by 30. The vertices start at the top and go clockwise on a page whose y
    // grows downwards.
    const CPointF expected[] = {{0, -30}, {50, 0}, {0, 30}, {-50, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_POINT_NEAR(c.GetPoint(i), expected[i].x, expected[i].y, 1e-9);
    // Wrapping at both ends lets loops over edges ask for i - 1 and i + 1 without a check of their
    // own.
    EXPECT_POINT_NEAR(c.GetPoint(-1), -50, 0, 1e-9) << "index -1 is vertex n - 1";
    EXPECT_POINT_NEAR(c.GetPoint(4), 0, -30, 1e-9) << "index n is vertex 0";
    // Vertices stay relative to the item's centre, and only the matrix puts them on the page.
    EXPECT_POINT_NEAR(c.GetMatrix().Transform(CPointF(0, 0)), 100, 80, 1e-12);
    EXPECT_POINT_NEAR(c.GetCentre(), 0, 0, 1e-12);

    // A regular pentagon with a vertex at the top reaches only 0.95 of its radius sideways and
    // 0.81 downwards, so the vertices have to be stretched for all four sides of the box to be
    // touched.
    for (int n : {3, 5, 8, 9, 13}) {
        auto item = Polygon<CZoRegPolygonItem>(doc, n, 100, 100);
        CRegPolygonCalculator p;
        p.Setup(context, item, 0);
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (int i = 0; i < n; ++i) {
            const CPointF q = p.GetPoint(i);
            minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
        }
        EXPECT_NEAR(minX, -50, 1e-9) << n;
        EXPECT_NEAR(maxX, 50, 1e-9) << n;
        EXPECT_NEAR(minY, -50, 1e-9) << n;
        EXPECT_NEAR(maxY, 50, 1e-9) << n;
    }
}

TEST(CalculatorTest, OffsetMovesCornersAlongTheirMiter)
{
    STestDocument doc;
    const CInfo context = doc.Context(0);
    auto square = Polygon<CZoRegPolygonItem>(doc, 4, 100, 100);
    CRegPolygonCalculator c;
    c.Setup(context, square, 10);
    // Vertex 1 is the right corner at (50, 0), a right angle. Moving both its edges out by 10
    // moves the corner by 10 / sin 45, about 14.14, to 64.14; the inner side lands at 35.86.
    EXPECT_POINT_NEAR(c.GetPoint(1, false), 50 + 10 * std::sqrt(2.0), 0, 1e-9);
    EXPECT_POINT_NEAR(c.GetPoint(1, true), 50 - 10 * std::sqrt(2.0), 0, 1e-9);
    // A negative offset turns the outer side inwards, so the call without a side gives 35.86 as
    // well.
    CRegPolygonCalculator inset;
    inset.Setup(context, square, -10);
    EXPECT_POINT_NEAR(inset.GetPoint(1), 50 - 10 * std::sqrt(2.0), 0, 1e-9);
}

TEST(CalculatorTest, ShearedSquareKeepsEvenEdgeWidths)
{
    STestDocument doc;
    const CInfo context = doc.Context(0);
    auto square = Polygon<CZoRegPolygonItem>(doc, 4, 100, 80);
    square->SetShearAngle(0.5);
    square->SetRotation(0.3);
    CRegPolygonCalculator c;
    c.Setup(context, square, 6);
    const auto m = c.GetMatrix();
    for (int i = 0; i < 4; ++i) {
        // Widths are measured on the page, after the matrix, because shear and rotation are
        // applied there. Cross over the edge's length is the distance between the two lines: 6 out
        // and 6 in make 12. Checking both inner ends shows that the lines are parallel too.
        const CPointF o0 = m.Transform(c.GetPoint(i, false)), o1 = m.Transform(c.GetPoint(i + 1, false));
        const CPointF in0 = m.Transform(c.GetPoint(i, true)), in1 = m.Transform(c.GetPoint(i + 1, true));
        EXPECT_NEAR(std::fabs(Cross(o0, o1, in0)) / Distance(o0, o1), 12.0, 1e-6) << "edge " << i;
        EXPECT_NEAR(std::fabs(Cross(o0, o1, in1)) / Distance(o0, o1), 12.0, 1e-6) << "edge " << i;
    }
}

TEST(CalculatorTest, OvalFollowsItsAxesAndStopsAtTheCentre)
{
    STestDocument doc;
    const CInfo context = doc.Context(0);
    auto circle = doc.Add<CZoOvalItem>(0, 0, 100, 100);
    COvalCalculator c;
    // The radius is 50, so a move of 60 inwards would come out on the far side if it were not held
    // at the centre.
    c.Setup(context, circle, -60);
    EXPECT_EQ(c.GetPointCount(), 90);
    EXPECT_EQ(c.GetAngleFactor(), 0.0);
    EXPECT_POINT_NEAR(c.GetPoint(0, false), 0, 0, 1e-12) << "an inward move stops at the centre";
    COvalCalculator plain;
    plain.Setup(context, circle, 0);
    EXPECT_POINT_NEAR(plain.GetPoint(0), 50, 0, 1e-9);
    // Ninety points round the circle are 4 degrees apart, and index 90 is point 0 again.
    const double four = 4 * M_PI / 180;
    EXPECT_POINT_NEAR(plain.GetPoint(1), 50 * std::cos(four), 50 * std::sin(four), 1e-9);
    EXPECT_POINT_NEAR(plain.GetPoint(90), 50, 0, 1e-9);

    auto flat = doc.Add<CZoOvalItem>(0, 0, 200, 100);
    COvalCalculator f;
    f.Setup(context, flat, 10);
    EXPECT_NEAR(f.GetAngleFactor(), 0.25, 1e-12);
    EXPECT_POINT_NEAR(f.GetPoint(0, false), 110, 0, 1e-9);
    EXPECT_POINT_NEAR(f.GetPoint(0, true), 90, 0, 1e-9);
    // A point moved along the normal keeps the distance of the offset.
    for (int i = 0; i < 90; i += 7) {
        // The point is kept by value, since the same calculator is then set up again without the
        // offset. The last Setup puts the offset of 10 back for the next round.
        const CPointF a = f.GetPoint(i, false);
        f.Setup(context, flat, 0);
        const CPointF p = f.GetPoint(i);
        f.Setup(context, flat, 10);
        EXPECT_NEAR(Distance(a, p), 10, 1e-9) << i;
    }
}

TEST(CalculatorTest, StarInnerVerticesAndFan)
{
    STestDocument doc;
    const CInfo context = doc.Context(0);
    auto star = Polygon<CZoStarPolygonItem>(doc, 5, 100, 100);
    // At ratio 0 the star has no notches: each inner vertex lies on the line between its outer
    // neighbours, at cos 36 degrees, about 0.809, of the radius. That is why the cross products
    // over the odd indexes below are zero.
    star->SetDouble(NPropId::kStarInnerRatio, 0);
    CStarPolygonEdgeCalculator edge;
    edge.Setup(context, star, 0);
    ASSERT_EQ(edge.GetPointCount(), 10);
    EXPECT_NEAR(edge.GetInnerFactor(), std::cos(M_PI / 5), 1e-12);
    for (int i = 1; i < 10; i += 2)
        EXPECT_NEAR(Cross(edge.GetPoint(i - 1), edge.GetPoint(i + 1), edge.GetPoint(i)), 0, 1e-9) << i;

    CStarPolygonFillCalculator fan;
    fan.Setup(context, star, 0);
    // The centre, ten outline points and one repeated point that closes the fan make 12. Fan point
    // 10 is edge point 0 and fan point 11 is edge point 1.
    ASSERT_EQ(fan.GetPointCount(), 12);
    EXPECT_POINT_NEAR(fan.GetPoint(0), fan.GetCentre().x, fan.GetCentre().y, 1e-12);
    EXPECT_POINT_NEAR(fan.GetPoint(10), edge.GetPoint(0).x, edge.GetPoint(0).y, 1e-9);
    EXPECT_POINT_NEAR(fan.GetPoint(11), edge.GetPoint(1).x, edge.GetPoint(1).y, 1e-9);
}

TEST(CalculatorTest, PencilPlacementScalesAResizedStrokeAndKeepsItsFlip)
{
    STestDocument doc;
    auto pencil = doc.Add<CZoPencilItem>(50, 60, 40, 20);
    pencil->SetFlipped(true);
    // The unit starts at frame 1, so frame 0 shows the stroke as drawn and frame 1 the unit's
    // size.
    auto unit = AddMove(pencil, 1, 1, CPointF(50, 60));
    unit->SetSize(CPointF(80, 60));
    unit->SetFlipped(true);
    CPencilCalculator still;
    still.Setup(doc.Context(0), pencil, 0);
    // The flip turns y over: (1, 1) becomes (1, -1) from the centre (50, 60). At frame 1 the size
    // grows from 40 x 20 to 80 x 60, factors 2 and 3, which gives (52, 57).
    EXPECT_POINT_NEAR(still.GetMatrix().Transform(CPointF(1, 1)), 51, 59, 1e-12);
    EXPECT_POINT_NEAR(still.GetCentre(), 0, 0, 0);
    EXPECT_EQ(still.GetPointCount(), 0);
    CPencilCalculator resized;
    resized.Setup(doc.Context(1), pencil, 0);
    EXPECT_POINT_NEAR(resized.GetMatrix().Transform(CPointF(1, 1)), 52, 57, 1e-12);
}
