// Geometry of items and move units: angles, the safe shear, sizes and scale,
// matrices, bounding boxes, the point helpers and the opacity mapping. The
// expected boxes are worked out by hand from the shapes' corners and vertices.
#include "model/items/ZoGeometry.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace NPropId;
using zowx::geom::C2DMatrix;
using zowx::geom::CPointF;
using zowx::geom::CRectF;
using zowx::geom::SPSR;

namespace {

const double kPi = 3.14159265358979323846;
// This close to 90 degrees the cosine is 0.01, the smallest size the safe shear allows, so it is
// the distance kept from a pole.
const double kOffset = 0.5729673448571617;  // asin(0.01) in degrees
const double kRoot2 = 1.4142135623730951;
const double kRoot3 = 1.7320508075688772;

double Radians(double degrees) { return degrees * kPi / 180.0; }

void ExpectRect(const CRectF& r, double x, double y, double w, double h, double tolerance = 1e-9)
{
    EXPECT_NEAR(r.origin.x, x, tolerance);
    EXPECT_NEAR(r.origin.y, y, tolerance);
    EXPECT_NEAR(r.size.x, w, tolerance);
    EXPECT_NEAR(r.size.y, h, tolerance);
}

// Places a geometry item: size, centre, rotation and shear in degrees.
template <class T>
std::shared_ptr<T> Placed(double w, double h, double cx, double cy, double rotation = 0, double shear = 0)
{
    // Angles and sizes are stored in steps of 1/65536. Whole numbers and simple fractions survive
    // this exactly, which is why the box tests can use a tolerance of 1e-9. A value such as 0.1
    // would need a wider one.
    auto item = T::Create();
    item->SetDouble(kWidth, w);
    item->SetDouble(kHeight, h);
    item->SetDouble(kCenterX, cx);
    item->SetDouble(kCenterY, cy);
    item->SetDouble(kRotation, rotation);
    item->SetDouble(kShear, shear);
    return item;
}

// SetAngleNearest stores the target plus or minus whole turns, choosing the value closest to the
// current angle, so an object turns the short way. The result may lie outside 0 to 360: from 350
// to 10 it stores 370, a step of 20, where 10 would be a step of 340.
TEST(ZoGeometry, NearestAngle)
{
    // For 1000 seen from 0, three turns are taken off, giving -80. From -400 to 30 the choice is
    // -330, which is 70 away, and not -690, which is 290 away. A tie arises at exactly half a
    // turn; there downOnTie decides, whatever the sign of the target: 0 to -180 gives 180 when it
    // is false.
    struct SCase
    {
        double current, target;
        bool downOnTie;
        double expected;
    } cases[] = {
        {350, 10, false, 370},  {10, 350, false, -10},  {0, 180, false, 180},  {0, 180, true, -180},
        {720, 0, false, 720},   {0, -180, false, 180},  {0, 540, true, -180},  {-400, 30, false, -330},
        {90, 90, true, 90},     {0, 1000, false, -80},  {45.5, -314.5, false, 45.5},
    };
    for (const SCase& c : cases) {
        auto rect = CZoRectItem::Create();
        rect->SetDouble(kRotation, c.current);
        rect->SetAngleNearest(kRotation, c.target, c.downOnTie);
        EXPECT_DOUBLE_EQ(rect->GetDouble(kRotation), c.expected) << c.current << " -> " << c.target;
    }

    // The radian setters break ties by the flip.
    auto rect = CZoRectItem::Create();
    rect->SetRotationNearest(kPi);
    // The looser tolerance allows for the conversion from radians and the rounding to 1/65536 of a
    // degree on storing.
    EXPECT_NEAR(rect->GetDouble(kRotation), 180, 1e-4);
    rect->SetDouble(kRotation, 0);
    rect->SetFlipped(true);
    rect->SetRotationNearest(kPi);
    EXPECT_NEAR(rect->GetDouble(kRotation), -180, 1e-4);
    // From 350 the angle 10 is 20 degrees away, so this is no tie, and the flip that is still set
    // plays no part.
    rect->SetDouble(kShear, 350);
    rect->SetShearAngleNearest(Radians(10));
    EXPECT_NEAR(rect->GetDouble(kShear), 370, 1e-4);
}

// Near 90 degrees plus any number of half turns the tangent grows without limit. GetShearAngleSafe
// keeps the cosine's size at 0.01 or more by moving the angle to kOffset from the pole, which
// holds the shear factor to about 100. Other angles pass through as they are. At 89 the cosine is
// about 0.017 and nothing changes; at 89.5 it is about 0.0087, so the result is about 89.427.
TEST(ZoGeometry, SafeShear)
{
    struct SCase
    {
        double shear;     // degrees, as stored
        double expected;  // degrees
    } cases[] = {
        {45, 45},
        {0, 0},
        {89, 89},  // |cos| is still above 0.01
        {-135, -135},
        {89.9, 90 - kOffset},
        {89.5, 90 - kOffset},
        {90, 90 - kOffset},
        {90.1, 90 + kOffset},
        {-90.1, -90 - kOffset},
        // Next to the poles at -90 and 270 the step goes to the angle's own
        // side too, so the lean keeps its direction.
        {-89.9, -90 + kOffset},
        {269.9, 270 - kOffset},
        {270.1, 270 + kOffset},
        {450.2, 450 + kOffset},
        {-269.8, -270 + kOffset},
        // On a pole: the side of 0.
        {-90, -90 + kOffset},
        {270, 270 - kOffset},
        {-270, -270 + kOffset},
    };
    for (const SCase& c : cases) {
        auto rect = CZoRectItem::Create();
        rect->SetDouble(kShear, c.shear);
        // Read back after setting, since an angle such as 89.9 is rounded on storing. The later
        // check then compares with what the item really held before the call.
        const double stored = rect->GetDouble(kShear);
        const double safe = rect->GetShearAngleSafe();
        EXPECT_NEAR(safe, Radians(c.expected), 1e-12) << c.shear;
        EXPECT_EQ(rect->GetDouble(kShear), stored);  // nothing written back
        // Off a pole the shear factor keeps the sign of the stored angle's.
        if (c.shear != std::floor(c.shear / 90) * 90) {
            // The tangent changes sign across a pole: positive at 89.9, negative at 90.1. A step
            // to the wrong side would make the shape lean the other way. Multiples of 90 are left
            // out, because there the tangent is zero or has no value.
            EXPECT_EQ(std::tan(safe) > 0, std::tan(Radians(c.shear)) > 0) << c.shear;
        }
        // The plain getter gives the stored angle even on a pole, so code that divides by the
        // cosine needs the safe one.
        EXPECT_NEAR(rect->GetShearAngle(), Radians(rect->GetDouble(kShear)), 1e-15);
    }
}

// Separates two kinds of item: one with an original size, whose scale is the shown size over the
// original, and one without, whose own size serves as the original and whose scale is therefore 1.
// A flip appears as a negative height or y scale, while the stored size stays positive.
TEST(ZoGeometry, SizesAndScale)
{
    auto rect = Placed<CZoRectItem>(100, 50, 0, 0);
    rect->SetFlipped(true);
    EXPECT_TRUE(IsSamePoint(rect->GetDisplaySize(), CPointF(100, -50)));
    EXPECT_TRUE(IsSamePoint(rect->GetScale(), CPointF(1, -1)));
    EXPECT_FALSE(rect->HasOriginalSize());
    EXPECT_TRUE(IsSamePoint(rect->GetOriginalSize(), CPointF(100, 50)));

    auto text = Placed<CZoTextItem>(100, 50, 0, 0);
    text->SetOriginalSize(CPointF(200, 100));
    EXPECT_TRUE(text->HasOriginalSize());
    EXPECT_TRUE(IsSamePoint(text->GetOriginalSize(), CPointF(200, 100)));
    // 100 x 50 shown from 200 x 100 is a scale of 0.5 both ways; the flip then turns the y part
    // negative.
    text->SetFlipped(true);
    EXPECT_TRUE(IsSamePoint(text->GetScale(), CPointF(0.5, -0.5)));

    SPSR psr;
    psr.position = CPointF(10, 20);
    psr.scale = CPointF(-2, 3);
    psr.rotation = Radians(370);
    psr.shear = Radians(-20);
    // Cleared first, so that the flip found afterwards must come from the negative x scale. The
    // same is done for the rectangle below.
    text->SetFlipped(false);
    text->ApplyTransform(psr);
    EXPECT_TRUE(text->IsFlipped());
    // The scale applies to the original size, not to the 100 x 50 shown before: 200 x 2 and 100 x
    // 3. Its sign goes into the flip, so the size stays positive.
    EXPECT_TRUE(IsSamePoint(text->GetSize(), CPointF(400, 300)));
    EXPECT_TRUE(IsSamePoint(text->GetCenter(), CPointF(10, 20)));
    EXPECT_NEAR(text->GetDouble(kRotation), 370, 1e-4);  // as given, no nearest turn
    EXPECT_NEAR(text->GetDouble(kShear), -20, 1e-4);

    rect->SetFlipped(false);
    // Without an original size the scale multiplies the current size: 100 x 2 and 50 x 3. Applying
    // the same transform again would therefore enlarge the rectangle again, but not the text.
    rect->ApplyTransform(psr);
    EXPECT_TRUE(rect->IsFlipped());
    EXPECT_TRUE(IsSamePoint(rect->GetSize(), CPointF(200, 150)));

    rect->SetDouble(kAlpha, 51);
    // Alpha runs from 0 to 255, and 51 / 255 is 0.2.
    EXPECT_DOUBLE_EQ(rect->GetAlphaFactor(), 0.2);
}

// The box is taken after shear and rotation about the centre. Rectangles are measured at their
// four corners, but an oval touches its box at points between, so the corners of its frame would
// give too large a box.
TEST(ZoGeometry, BoundingBoxes)
{
    const double c30 = kRoot3 / 2, s30 = 0.5;
    struct SCase
    {
        const char* name;
        std::shared_ptr<CZoGeometryItem> item;
        double x, y, w, h;
    } cases[] = {
        {"rectangle", Placed<CZoRectItem>(100, 60, 200, 100), 150, 70, 100, 60},
        {"rectangle at 90", Placed<CZoRectItem>(100, 60, 200, 100, 90), 170, 50, 60, 100},
        // Corners (+-50, +-30) turned by 30 degrees.
        {"rectangle at 30", Placed<CZoRectItem>(100, 60, 0, 0, 30), -(50 * c30 + 30 * s30),
         -(50 * s30 + 30 * c30), 2 * (50 * c30 + 30 * s30), 2 * (50 * s30 + 30 * c30)},
        // Shear by 45 degrees takes y off x: the top edge moves to the right.
        {"rectangle sheared", Placed<CZoRectItem>(100, 60, 0, 0, 0, 45), -80, -30, 160, 60},
        // A text drawn at half its natural size: the box is its shown size.
        {"text at half size", nullptr, 10 - 50, 20 - 25, 100, 50},
        // Ellipse with half axes 50 and 30 turned by 30 degrees:
        // half width sqrt(50^2 cos^2 + 30^2 sin^2) = sqrt(2100).
        {"oval", Placed<CZoOvalItem>(100, 60, 200, 100), 150, 70, 100, 60},
        {"oval at 30", Placed<CZoOvalItem>(100, 60, 0, 0, 30), -std::sqrt(2100.0), -std::sqrt(1300.0),
         2 * std::sqrt(2100.0), 2 * std::sqrt(1300.0)},
        {"oval at 90", Placed<CZoOvalItem>(100, 60, 0, 0, 90), -30, -50, 60, 100},
        // Sheared: x = 50 cos t - 30 sin t reaches sqrt(50^2 + 30^2).
        {"oval sheared", Placed<CZoOvalItem>(100, 60, 0, 0, 0, 45), -std::sqrt(3400.0), -30,
         2 * std::sqrt(3400.0), 60},
    };
    for (SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The text needs an original size and a flip, which Placed can't set, so its row holds
        // null and the item is built here. Its y scale is negative, yet the box must keep a
        // positive height.
        if (!c.item) {
            auto text = Placed<CZoTextItem>(100, 50, 10, 20);
            text->SetOriginalSize(CPointF(200, 100));
            text->SetFlipped(true);
            c.item = text;
        }
        ExpectRect(c.item->GetBoundingRect(), c.x, c.y, c.w, c.h);
    }

    // The diagonal box holds corners 0 and 2 only: for a rectangle turned by
    // 90 degrees, (-50, -30) and (50, 30) become (30, -50) and (-30, 50).
    ExpectRect(Placed<CZoRectItem>(100, 60, 0, 0, 90)->GetDiagonalBounds(), -30, -50, 60, 100);
    // Sheared by 45: (-50, -30) -> (-20, -30) and (50, 30) -> (20, 30).
    ExpectRect(Placed<CZoRectItem>(100, 60, 0, 0, 0, 45)->GetDiagonalBounds(), -20, -30, 40, 60);
}

// Box of points, worked out independently of the code under test.
CRectF BoxOf(std::initializer_list<CPointF> points)
{
    // The starting values lie beyond any coordinate used here, so the first point replaces all
    // four. The list must not be empty, or the size comes out negative.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const CPointF& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return CRectF(CPointF(x0, y0), CPointF(x1 - x0, y1 - y0));
}

CPointF Turned(const CPointF& p, double degrees)
{
    // Turns about the origin, so it fits just the cases whose item is centred at (0, 0).
    const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return CPointF(p.x * c - p.y * s, p.x * s + p.y * c);
}

// The vertices are stretched so that their own box, not the circle around them, fills the item.
// Rotation and shear come after that, so the result depends on the vertex count and, once turned,
// on the flip.
TEST(ZoGeometry, RegularPolygonBounds)
{
    // A triangle of 100 x 100: its vertex box (y from -1 to 0.5) fills the
    // item, so the vertices sit at (0, -50), (50, 50), (-50, 50); flipped,
    // at (0, 50), (-50, -50), (50, -50).
    const CPointF up[3] = {{0, -50}, {50, 50}, {-50, 50}};
    // The flip mirrors the vertices before the rotation. Upright, both triangles have the same
    // box; the cases at 45 degrees are the ones that show a flip applied too late or not at all.
    const CPointF down[3] = {{0, 50}, {-50, -50}, {50, -50}};
    struct SCase
    {
        const char* name;
        int vertices;
        double w, h, cx, cy, rotation, shear;
        bool flipped;
        CRectF expected;
    } cases[] = {
        {"square", 4, 100, 60, 200, 100, 0, 0, false, CRectF(CPointF(150, 70), CPointF(100, 60))},
        {"triangle", 3, 100, 100, 0, 0, 0, 0, false, CRectF(CPointF(-50, -50), CPointF(100, 100))},
        {"triangle flipped", 3, 100, 100, 0, 0, 0, 0, true, CRectF(CPointF(-50, -50), CPointF(100, 100))},
        {"triangle at 45", 3, 100, 100, 0, 0, 45, 0, false,
         BoxOf({Turned(up[0], 45), Turned(up[1], 45), Turned(up[2], 45)})},
        {"flipped triangle at 45", 3, 100, 100, 0, 0, 45, 0, true,
         BoxOf({Turned(down[0], 45), Turned(down[1], 45), Turned(down[2], 45)})},
        // Shear by 45 degrees takes y off x: (50, -50), (0, 50), (-100, 50).
        {"triangle sheared", 3, 100, 100, 0, 0, 0, 45, false, CRectF(CPointF(-100, -50), CPointF(150, 100))},
        // The diamond (0, -30), (50, 0), (0, 30), (-50, 0) turned by 45.
        {"diamond at 45", 4, 100, 60, 200, 100, 45, 0, false,
         CRectF(CPointF(200 - 25 * kRoot2, 100 - 25 * kRoot2), CPointF(50 * kRoot2, 50 * kRoot2))},
        {"pentagon", 5, 80, 40, 10, 10, 0, 0, false, CRectF(CPointF(-30, -10), CPointF(80, 40))},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto polygon = Placed<CZoRegPolygonItem>(c.w, c.h, c.cx, c.cy, c.rotation, c.shear);
        polygon->SetInt(kVertexCount, c.vertices);
        polygon->SetFlipped(c.flipped);
        const CRectF& e = c.expected;
        ExpectRect(polygon->GetBoundingRect(), e.origin.x, e.origin.y, e.size.x, e.size.y);
        // Stars have the same outer vertices.
        auto star = Placed<CZoStarPolygonItem>(c.w, c.h, c.cx, c.cy, c.rotation, c.shear);
        star->SetInt(kVertexCount, c.vertices);
        star->SetFlipped(c.flipped);
        // Calls the shared helper directly with the star. The inner vertices lie within the outer
        // outline and must not change the box.
        ExpectRect(GetRegularPolygonBounds(*star), e.origin.x, e.origin.y, e.size.x, e.size.y);
    }
    // The turned triangle's box is not the turned square's (100 sqrt 2).
    auto triangle = Placed<CZoRegPolygonItem>(100, 100, 0, 0, 45);
    triangle->SetInt(kVertexCount, 3);
    // Turned by 45 degrees, the vertices have x values of about 35.36, 0 and -70.71. That makes
    // the width 150 / sqrt 2, or 75 sqrt 2, about 106.07, against 141.42 for the square.
    EXPECT_NEAR(triangle->GetBoundingRect().size.x, 75 * kRoot2, 1e-9);
}

// Taking an item's matrix and applying it back must leave the item as it was, including angles
// beyond one turn and a flip. The matrix holds no count of turns and no separate flip, so both
// have to be recovered when it is taken apart.
TEST(ZoGeometry, MatrixRoundTrips)
{
    struct SCase
    {
        bool fixed;
        double w, h, cx, cy, rotation, shear;
        bool flipped;
    } cases[] = {
        {false, 100, 60, 200, 100, 0, 0, false},
        {false, 100, 60, -15.5, 40.25, 30, 20, false},
        {false, 80, 30, 5, 5, 390, -35, false},
        {false, 80, 30, 5, 5, -170, 10, true},
        {false, 33, 77, 0, 0, 180, 0, true},
        {true, 100, 50, 300, 200, 45, 15, false},
        {true, 250, 20, -100, 0, -720, -60, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixed << " " << c.rotation << " " << c.shear << " " << c.flipped);
        std::shared_ptr<CZoGeometryItem> item;
        if (c.fixed) {
            auto text = Placed<CZoTextItem>(c.w, c.h, c.cx, c.cy, c.rotation, c.shear);
            text->SetOriginalSize(CPointF(200, 100));
            item = text;
        } else {
            item = Placed<CZoRectItem>(c.w, c.h, c.cx, c.cy, c.rotation, c.shear);
        }
        item->SetFlipped(c.flipped);
        // A copy of the map, made before the item is changed. It holds the raw stored numbers,
        // hence the decoding below; the tolerance is two storage steps.
        const CZoObj::NumberMap before = item->GetNumberMap();
        item->SetFromMatrix(item->GetMatrix());
        for (const NPropId::TTag<double>* tag : {&kWidth, &kHeight, &kCenterX, &kCenterY, &kRotation, &kShear})
            EXPECT_NEAR(item->GetDouble(*tag), CZoObj::DecodeFixed(before.at(tag->GetId())), 2.0 / 65536)
                << tag->GetId();
        EXPECT_EQ(item->IsFlipped(), c.flipped);
    }

    // A matrix built by hand: scale (2, 1), shear 0, turned by 90, moved.
    auto rect = Placed<CZoRectItem>(10, 20, 0, 0);
    C2DMatrix m;
    // The order matters: moving last keeps (5, 6) from being scaled or turned, so it comes out as
    // the centre. The rectangle has no original size, so the scale acts on its current 10 x 20 and
    // gives 20 x 20.
    m.Scale(2, 1);
    m.Rotate(Radians(90));
    m.Translate(5, 6);
    rect->SetFromMatrix(m);
    EXPECT_NEAR(rect->GetDouble(kWidth), 20, 1e-4);
    EXPECT_NEAR(rect->GetDouble(kHeight), 20, 1e-4);
    EXPECT_NEAR(rect->GetDouble(kRotation), 90, 1e-4);
    EXPECT_TRUE(IsSamePoint(rect->GetCenter(), CPointF(5, 6)));
    EXPECT_FALSE(rect->IsFlipped());
    // Applying a matrix keeps the rotation next to the current one.
    rect->SetDouble(kRotation, 720 + 90);
    rect->SetFromMatrix(rect->GetMatrix());
    EXPECT_NEAR(rect->GetDouble(kRotation), 810, 1e-4);
}

// Pencil and pen items keep an end offset that has to grow with the shape. It takes the size of
// the scale without its sign: (1, 1) under (-2, 3) becomes (2, 3).
TEST(ZoGeometry, EndOffsetsTakeTheScaleWhenStored)
{
    SPSR psr;
    psr.scale = CPointF(-2, 3);
    auto pencil = Placed<CZoPencilItem>(10, 10, 0, 0);
    pencil->SetEndOffset(CPointF(1, 1));
    pencil->ApplyTransform(psr);
    EXPECT_EQ(pencil->GetDouble(kEndOffsetX), 2);
    EXPECT_EQ(pencil->GetDouble(kEndOffsetY), 3);

    auto pen = Placed<CZoPenItem>(10, 10, 0, 0);
    // With one half missing nothing is scaled, so 4 stays 4, and the missing half isn't created
    // either.
    pen->SetDouble(kEndOffsetX, 4);  // only one of the two is stored
    pen->ApplyTransform(psr);
    EXPECT_EQ(pen->GetDouble(kEndOffsetX), 4);
    EXPECT_FALSE(pen->HasNumericValue(kEndOffsetY));
}

// CopyGeometryFrom takes size, centre, angles and alpha from any item here, and extra values by
// the class of the source: line mode and length from a straight item, the end offset from a
// pencil. The flip is not taken over.
TEST(ZoGeometry, CopyGeometry)
{
    auto line = Placed<CZoStraightItem>(30, 40, 5, 6, 25, 10);
    line->SetLineMode(true);
    line->SetLineLength(250);
    line->SetDouble(kAlpha, 100);
    line->SetFlipped(true);
    auto unit = CZoMoveUnit::Create();
    unit->CopyGeometryFrom(*line);
    EXPECT_TRUE(IsSamePoint(unit->GetSize(), CPointF(30, 40)));
    EXPECT_TRUE(IsSamePoint(unit->GetCenter(), CPointF(5, 6)));
    EXPECT_NEAR(unit->GetDouble(kRotation), 25, 1e-4);
    EXPECT_NEAR(unit->GetDouble(kShear), 10, 1e-4);
    EXPECT_EQ(unit->GetAlpha(), 100);
    EXPECT_TRUE(unit->GetLineMode());
    EXPECT_EQ(unit->GetDouble(kLineLength), 250);
    EXPECT_FALSE(unit->IsFlipped());
    EXPECT_FALSE(unit->HasNumericValue(kEndOffsetX));

    auto pencil = Placed<CZoPencilItem>(30, 40, 0, 0);
    pencil->SetEndOffset(CPointF(2, 3));
    auto other = CZoMoveUnit::Create();
    other->CopyGeometryFrom(*pencil);
    EXPECT_EQ(other->GetDouble(kEndOffsetX), 2);
    EXPECT_EQ(other->GetDouble(kEndOffsetY), 3);
    EXPECT_FALSE(other->HasNumericValue(kLineLength));

    // Other classes copy no line data.
    auto third = CZoMoveUnit::Create();
    // Set beforehand to show that a source without an end offset leaves the unit's own value in
    // place instead of clearing it.
    third->SetDouble(kEndOffsetX, 7);
    third->CopyGeometryFrom(*Placed<CZoRectItem>(1, 2, 3, 4));
    EXPECT_EQ(third->GetDouble(kEndOffsetX), 7);
    EXPECT_FALSE(third->HasNumericValue(kLineMode));
}

// Besides the simple point arithmetic this covers ExtendRectToPoint, which must cope with negative
// sizes and always leaves a box of positive or zero size.
TEST(ZoGeometry, PointHelpers)
{
    EXPECT_TRUE(IsSamePoint(NegatePoint(CPointF(3, -4)), CPointF(-3, 4)));
    EXPECT_TRUE(IsSamePoint(SubtractPoint(CPointF(3, -4), CPointF(1, 2)), CPointF(2, -6)));
    struct SCase
    {
        CRectF start;
        CPointF point;
        CRectF expected;
    } cases[] = {
        {CRectF(CPointF(10, 10), CPointF(-4, 5)), CPointF(0, 0), CRectF(CPointF(0, 0), CPointF(10, 15))},
        {CRectF(CPointF(0, 0), CPointF(0, 0)), CPointF(2, -3), CRectF(CPointF(0, -3), CPointF(2, 3))},
        {CRectF(CPointF(1, 1), CPointF(4, 4)), CPointF(2, 2), CRectF(CPointF(1, 1), CPointF(4, 4))},
        {CRectF(CPointF(5, 5), CPointF(-2, -2)), CPointF(10, 1), CRectF(CPointF(3, 1), CPointF(7, 4))},
    };
    for (const SCase& c : cases) {
        CRectF r = c.start;
        // In the first case x runs from 10 back to 6, so the box covers 6 to 10 and 10 to 15
        // before (0, 0) is added, giving 10 x 15. An empty box still counts as its origin: (0, 0)
        // joined with (2, -3) gives 2 x 3. A point inside changes nothing.
        ExtendRectToPoint(r, c.point);
        EXPECT_FALSE(IsDifferentRect(r, c.expected)) << r.origin.x << "," << r.origin.y << " " << r.size.x << "x"
                                                     << r.size.y;
    }
}

// Opacity in percent is another view of alpha and is never stored itself. Setting it limits it to
// 0 to 100 and multiplies by 2.55; reading divides and rounds to the nearest whole percent.
TEST(ZoGeometry, OpacityMapsOntoAlpha)
{
    struct SSet
    {
        int percent;
        double alpha;
    } sets[] = {
        {100, 255}, {50, 127.5}, {0, 0}, {1, 167117 / 65536.0},  // 2.55 to the nearest 1/65536
        {101, 255}, {-5, 0},
    };
    struct SGet
    {
        // 128 / 2.55 is about 50.2 and reads as 50, while 1 / 2.55 is about 0.39 and reads as 0,
        // so a faint object can show 0 percent. 253.725 stands for 99.5 percent and rounds up to
        // 100.
        double alpha;
        int percent;
    } gets[] = {
        {128, 50}, {1, 0}, {127.5, 50}, {255, 100}, {0, 0}, {1.5, 1}, {253.725, 100}, {252.45, 99},
    };
    auto rect = CZoRectItem::Create();
    auto fade = CZoAlphaUnit::Create();
    auto move = CZoMoveUnit::Create();
    // The item, the fade unit and the move unit must follow the same mapping, so one loop drives
    // them through their common base. The pointers are borrowed; the shared pointers above keep
    // the objects alive.
    for (CZoObj* object : std::initializer_list<CZoObj*>{rect.get(), fade.get(), move.get()}) {
        for (const SSet& s : sets) {
            object->SetInt(kOpacity, s.percent);
            EXPECT_EQ(object->GetDouble(kAlpha), s.alpha) << s.percent;
            EXPECT_FALSE(object->HasNumericValue(kOpacity));
        }
        for (const SGet& g : gets) {
            object->SetDouble(kAlpha, g.alpha);
            EXPECT_EQ(object->GetInt(kOpacity), g.percent) << g.alpha;
        }
    }
    IAlphaUIOwner& owner = *rect;
    // The tag passed in doesn't affect the result: a title tag still sets alpha to 20 x 2.55 = 51,
    // and a width tag reads 20 back. Whoever calls these must test with IsOpacityTag first.
    owner.SetOpacityFromTag(kTitle, 20);
    EXPECT_EQ(rect->GetDouble(kAlpha), 51);
    EXPECT_EQ(owner.GetOpacityFromTag(kWidth), 20);
    EXPECT_TRUE(IAlphaUIOwner::IsOpacityTag(kOpacity));
    EXPECT_FALSE(IAlphaUIOwner::IsOpacityTag(kAlpha));
    CZoObjTypes::TagIdSet ids = {kAlpha.GetId(), kWidth.GetId()};
    // Swaps the alpha id for the opacity id in the set and leaves the other ids alone, so a list
    // of editable values offers percent in place of raw alpha.
    IAlphaUIOwner::ReplaceAlphaTagWithOpacity(ids);
    EXPECT_EQ(ids, (CZoObjTypes::TagIdSet{kOpacity.GetId(), kWidth.GetId()}));
}

} // namespace
