// The drag objects without a window: the items the creation tools build and
// the matrices of the modifying drags, with the Shift constraints, grid
// snapping and the degenerate drags that must leave items as they are.
#include "stage/DragObjects.h"
#include "stage/Glyphs.h"
#include "stage/Hover.h"
#include "stage/Pencil.h"
#include "stage/Prescene.h"
#include "stage/StageGeometry.h"

#include "model/items/ZoItemClasses.h"
#include "model/props/PropSchema.h"

#include <gtest/gtest.h>

#include <cmath>

using zowx::geom::C2DMatrix;
using zowx::geom::CPointF;

namespace
{

// The eight handles of an unturned box (x, y, w, h).
THandlePoints Box(double x, double y, double w, double h)
{
    // Handles run clockwise from the top left, with y growing downwards: even indexes are corners,
    // odd ones side middles, and (i + 4) % 8 is the handle opposite i. Box(100, 100, 100, 50) puts
    // handle 3 at (200, 125) and handle 4 at (200, 150).
    return {CPointF(x, y),         CPointF(x + w / 2, y),     CPointF(x + w, y), CPointF(x + w, y + h / 2),
            CPointF(x + w, y + h), CPointF(x + w / 2, y + h), CPointF(x, y + h), CPointF(x, y + h / 2)};
}

// Takes the centre, whereas Box takes the top left corner: Rect(150, 125, 100, 50) and Box(100,
// 100, 100, 50) are the same rectangle, and tests that pair them need both to agree.
std::shared_ptr<CZoRectItem> Rect(double cx, double cy, double w, double h)
{
    auto item = CZoRectItem::Create();
    item->SetCenter(CPointF(cx, cy));
    item->SetSize(CPointF(w, h));
    return item;
}

// A division by a zero side or distance ends as an infinity or a NaN, which this catches without
// fixing exact values for degenerate drags.
bool Finite(const IZoGeometry& g)
{
    return std::isfinite(g.GetCenter().x) && std::isfinite(g.GetCenter().y) && std::isfinite(g.GetSize().x) &&
           std::isfinite(g.GetSize().y) && std::isfinite(g.GetRotation());
}

struct SCreateCase
{
    const char* name;
    int kind;  // 0 rect, 1 circle, 2 line
    CPointF press, release;
    bool shift;
    CPointF centre, size;
};

class CreationTest : public ::testing::TestWithParam<SCreateCase>
{
};

std::shared_ptr<CDraggingToCreate> MakeTool(int kind, const CPointF& press)
{
    if (kind == 0)
        return std::make_shared<CDraggingToCreateRect>(press, nullptr);
    if (kind == 1)
        return std::make_shared<CDraggingToCreateCircle>(press, nullptr);
    return std::make_shared<CDraggingToCreateStraight>(press, nullptr);
}

TEST_P(CreationTest, BuildsTheItemOfTheDrag)
{
    const SCreateCase& c = GetParam();
    auto tool = MakeTool(c.kind, c.press);
    tool->m_constrain = c.shift;
    auto item = tool->CreateItem(c.release);
    // Ends the case when nothing was built, because the geometry pointer below is used without a
    // check of its own.
    ASSERT_TRUE(item) << c.name;
    auto* g = dynamic_cast<IZoGeometry*>(item.get());
    EXPECT_NEAR(g->GetCenter().x, c.centre.x, 2e-5) << c.name;
    EXPECT_NEAR(g->GetCenter().y, c.centre.y, 2e-5) << c.name;
    EXPECT_NEAR(g->GetSize().x, c.size.x, 2e-5) << c.name;
    EXPECT_NEAR(g->GetSize().y, c.size.y, 2e-5) << c.name;
}

// Half the side of the square for a drag from (0, 0) to (30, 10). The square keeps the drag's
// length as its diagonal: 30² + 10² = 1000, so the side is √500, about 22.36, and the centre lies
// about 11.18 from the press along each axis.
const double kHalfSquare = std::sqrt(500.0) / 2;

// Shift works the opposite way for the two boxes: it makes a rectangle square, but frees the
// circle to become an ellipse. Dragging up and left must give the same box as down and right. A
// line with Shift turns to the nearest direction: (10, 8) is about 39 degrees and becomes 45,
// ending at (10, 10); (10, 3) is about 17 degrees and becomes level, ending at (10, 0).
INSTANTIATE_TEST_SUITE_P(
    Drags, CreationTest,
    ::testing::Values(SCreateCase{"rect", 0, {100, 100}, {300, 200}, false, {200, 150}, {200, 100}},
                      SCreateCase{"rect upwards", 0, {300, 200}, {100, 100}, false, {200, 150}, {200, 100}},
                      SCreateCase{"square with shift",
                                  0,
                                  {0, 0},
                                  {30, 10},
                                  true,
                                  {kHalfSquare, kHalfSquare},
                                  {2 * kHalfSquare, 2 * kHalfSquare}},
                      SCreateCase{"circle by default",
                                  1,
                                  {0, 0},
                                  {30, 10},
                                  false,
                                  {kHalfSquare, kHalfSquare},
                                  {2 * kHalfSquare, 2 * kHalfSquare}},
                      SCreateCase{"ellipse with shift", 1, {0, 0}, {30, 10}, true, {15, 5}, {30, 10}},
                      SCreateCase{"line", 2, {0, 0}, {10, 8}, false, {5, 4}, {10, 8}},
                      SCreateCase{"line to 45 degrees", 2, {0, 0}, {10, 8}, true, {5, 5}, {10, 10}},
                      // The model keeps a side of at least one unit.
                      SCreateCase{"line made horizontal", 2, {0, 0}, {10, 3}, true, {5, 0}, {10, 1}}));

TEST(CreationTools, ADragShorterThanTheMinimumBuildsNothing)
{
    // The drags are 0.04 and 0.01 long, not zero, so comparing press and release for equality
    // would not be enough to refuse them.
    for (int kind : {0, 1, 2}) {
        auto tool = MakeTool(kind, CPointF(10, 10));
        EXPECT_FALSE(tool->CreateItem(CPointF(10.04, 10))) << kind;
    }
    CDraggingToCreatePolygon polygon(CPointF(0, 0), nullptr);
    EXPECT_FALSE(polygon.CreateItem(CPointF(0, 0.01)));
}

TEST(CreationTools, APolygonDraggedUpIsUnturnedWithItsTopVertexAtThePointer)
{
    CDraggingToCreatePolygon polygon(CPointF(100, 100), nullptr);
    auto item = polygon.CreateItem(CPointF(100, 50));
    ASSERT_TRUE(item);
    auto* g = dynamic_cast<IZoGeometry*>(item.get());
    EXPECT_NEAR(std::remainder(g->GetRotation(), 2 * M_PI), 0, 1e-9);
    EXPECT_EQ(item->GetInt(NPropId::kVertexCount), 3) << "no option bar: 3 corners";
    // The top vertex lies at the pointer: centre y − height / 2.
    EXPECT_NEAR(g->GetCenter().y - g->GetSize().y / 2, 50, 1e-6);
    // The same tool builds again from its press point (100, 100). The offset is now (50, 0), and a
    // quarter turn is expected, so rotation counts clockwise from straight up and not from the x
    // axis.
    auto right = polygon.CreateItem(CPointF(150, 100));
    EXPECT_NEAR(dynamic_cast<IZoGeometry*>(right.get())->GetRotation(), M_PI / 2, 1e-9);
}

TEST(PencilTool, TheStrokeIsThinnedByTheScreenTolerance)
{
    // The tolerance is 8 divided by the zoom, here 4 units. Seen from the kept point 0, the points
    // 1 and 3 are too near and drop out, and 5 stays. The end at 5.5 stays too, though it is just
    // 0.5 further on.
    const std::vector<CPointF> atZoom2 = ThinStroke({{0, 0}, {1, 0}, {3, 0}, {5, 0}, {5.5, 0}}, 8.0f / 2);
    ASSERT_EQ(atZoom2.size(), 3u);
    EXPECT_EQ(atZoom2[1].x, 5);
    EXPECT_EQ(atZoom2[2].x, 5.5);
    CDraggingToCreatePencil pencil(CPointF(0, 0), nullptr);
    EXPECT_FALSE(pencil.CreateItem(CPointF(0, 0))) << "nothing recorded";
    // The stroke grows through GetFeedback, one point per motion, so CreateItem depends on these
    // calls having come first.
    pencil.GetFeedback(CPointF(2, 0), 0);
    const auto stroke = pencil.GetFeedback(CPointF(4, 0), 0);
    EXPECT_EQ(stroke.size(), 3u) << "the press point, then each motion";
    auto item = pencil.CreateItem(CPointF(4, 0));
    ASSERT_TRUE(item);
    // The stroke is reached through a free function and not through the tool. CreateItem must
    // leave it empty, or points of this drag could end up in the next one.
    EXPECT_TRUE(GetPencilStroke().points.empty());
    EXPECT_FALSE(GetPencilStroke().started);
    auto* g = dynamic_cast<IZoGeometry*>(item.get());
    EXPECT_NEAR(g->GetCenter().x, 2, 1e-9);
    EXPECT_NEAR(g->GetSize().x, 4, 1e-9);
    // Points are stored relative to the centre at x = 2, so the ends 0 and 4 become (0 - 2) × 100
    // = -200 and (4 - 2) × 100 = 200. The recorded motion at x = 2 has been thinned out.
    const auto& points = item->GetListPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, -200, 1e-9) << "whole hundredths of a unit";
    EXPECT_NEAR(points[1].x, 200, 1e-9);
    EXPECT_EQ(pencil.GetCommandId(), 8302);
}

// ---- Modifying drags ------------------------------------------------------------------

struct SModifyCase
{
    const char* name;
    int handle;  // -1 move
    CPointF press, release;
    bool shift;
    CPointF centre, size;
    double rotation;
};

class ModifyTest : public ::testing::TestWithParam<SModifyCase>
{
};

TEST_P(ModifyTest, TransformsTheItemAsTheHandleSays)
{
    const SModifyCase& c = GetParam();
    auto item = Rect(150, 125, 100, 50);
    const THandlePoints handles = Box(100, 100, 100, 50);
    auto tool = c.handle < 0 ? CreateMoveDragger(c.press, handles) : CreateHandleDragger(c.handle, handles, c.press);
    auto* modify = dynamic_cast<CDraggingToModify*>(tool.get());
    ASSERT_NE(modify, nullptr);
    modify->m_constrain = c.shift;
    // Modify refuses to work until a release point is set. The same item goes through the real
    // drag below, so a change made here would spoil the numbers expected there.
    EXPECT_FALSE(modify->Modify(item.get())) << "no release point yet";
    modify->m_releasePoint = c.release;
    ASSERT_TRUE(modify->Modify(item.get())) << c.name;
    EXPECT_NEAR(item->GetCenter().x, c.centre.x, 2e-5) << c.name;
    EXPECT_NEAR(item->GetCenter().y, c.centre.y, 2e-5) << c.name;
    EXPECT_NEAR(item->GetSize().x, c.size.x, 2e-5) << c.name;
    EXPECT_NEAR(item->GetSize().y, c.size.y, 2e-5) << c.name;
    EXPECT_NEAR(std::remainder(item->GetRotation() - c.rotation, 2 * M_PI), 0, 2e-5) << c.name;
}

// Handle 0 turns about the centre: the offset (-50, -25) becomes (25, -50), a quarter turn, while
// 7 degrees with Shift round back to none. Corner 4 scales away from the fixed corner (100, 100):
// the diagonal doubles, so the size is (200, 100) and the centre (200, 150). A side stretches one
// axis and keeps the opposite side: for handle 3 the left edge stays at 100, the width becomes 150
// and the centre x 175. The constrained move cuts (10, 3) down to (10, 0).
INSTANTIATE_TEST_SUITE_P(
    Handles, ModifyTest,
    ::testing::Values(SModifyCase{"move", -1, {150, 125}, {250, 125}, false, {250, 125}, {100, 50}, 0},
                      SModifyCase{"move constrained", -1, {150, 125}, {160, 128}, true, {160, 125}, {100, 50}, 0},
                      SModifyCase{"rotate 90", 0, {100, 100}, {175, 75}, false, {150, 125}, {100, 50}, M_PI / 2},
                      SModifyCase{"rotate 7 constrained is none",
                                  0,
                                  {100, 100},
                                  {150 + std::cos(std::atan2(-25.0, -50.0) + 7 * M_PI / 180) * 55.9,
                                   125 + std::sin(std::atan2(-25.0, -50.0) + 7 * M_PI / 180) * 55.9},
                                  true,
                                  {150, 125},
                                  {100, 50},
                                  0},
                      SModifyCase{"scale corner 4 twice", 4, {200, 150}, {300, 200}, false, {200, 150}, {200, 100}, 0},
                      SModifyCase{"stretch side 3", 3, {200, 125}, {250, 125}, false, {175, 125}, {150, 50}, 0},
                      SModifyCase{"stretch side 5", 5, {150, 150}, {150, 200}, false, {150, 150}, {100, 100}, 0}));

TEST(ModifyDrags, DegenerateDragsKeepTheItemAsItIs)
{
    // A move constrained at (0, 0): the offset stays (0, 0).
    auto item = Rect(150, 125, 100, 50);
    CDraggingToMove move(CPointF(0, 0));
    move.m_constrain = true;
    // A zero offset has no direction to constrain to. Modify still returns true, so its result
    // alone does not tell whether the item moved.
    move.m_releasePoint = CPointF(0, 0);
    ASSERT_TRUE(move.Modify(item.get()));
    EXPECT_TRUE(Finite(*item));
    EXPECT_NEAR(item->GetCenter().x, 150, 1e-9);
    // A proportional scale of a box with no width, pressed on its pivot.
    auto flat = Rect(100, 125, 0, 50);
    const THandlePoints handles = Box(100, 100, 0, 50);
    for (int handle = 0; handle < 8; ++handle) {
        // Pressing on the opposite handle, such as 2 for handle 6 since (6 + 4) % 8 = 2, makes the
        // distance from pivot to press zero, which must not end up as the divisor of a scale.
        auto tool = CreateHandleDragger(handle, handles, handles[(handle + 4) % 8]);
        auto* modify = dynamic_cast<CDraggingToModify*>(tool.get());
        for (bool shift : {false, true}) {
            modify->m_constrain = shift;
            modify->m_releasePoint = CPointF(130, 160);
            // The result is ignored because either answer is acceptable as long as the item stays
            // finite. The item is not reset between the sixteen drags, so a bad value could carry
            // over into later ones.
            modify->Modify(flat.get());
            EXPECT_TRUE(Finite(*flat)) << handle << shift;
        }
    }
    // A handle dragged onto its anchor keeps the opposite handle.
    auto onto = Rect(150, 125, 100, 50);
    auto scale = CreateHandleDragger(4, Box(100, 100, 100, 50), CPointF(200, 150));
    auto* modify = dynamic_cast<CDraggingToModify*>(scale.get());
    modify->m_constrain = true;
    // The release lies on handle 0, the anchor of corner 4, so the drag asks for a scale of zero.
    modify->m_releasePoint = CPointF(100, 100);
    modify->Modify(onto.get());
    EXPECT_TRUE(Finite(*onto));
}

TEST(ModifyDrags, ALineEndDragPutsTheLineBetweenItsFixedEndAndTheRelease)
{
    auto line = CZoStraightItem::Create();
    line->SetCenter(CPointF(50, 0));
    line->SetSize(CPointF(100, 1));
    // With no height, handle 4 is the right end at (100, 0), and the opposite handle 0 is the
    // fixed end at (0, 0).
    auto tool = CreatePointDragger(CPointF(100, 0), 4, Box(0, 0, 100, 0));
    auto* modify = dynamic_cast<CDraggingToModify*>(tool.get());
    EXPECT_EQ(modify->GetKind(), 1);
    EXPECT_NEAR(modify->GetFixedPoint().x, 0, 1e-12);
    EXPECT_FALSE(modify->Modify(line.get())) << "no release point yet";
    // The release crosses to the other side of the fixed end. The line now joins (0, 0) and (-50,
    // 50): centre (-25, 25), width 50, length √5000, about 70.7. The width stays positive, so the
    // slant has to be read from GetLineMode.
    modify->m_releasePoint = CPointF(-50, 50);
    ASSERT_TRUE(modify->Modify(line.get()));
    EXPECT_NEAR(line->GetCenter().x, -25, 2e-5);
    EXPECT_NEAR(line->GetCenter().y, 25, 2e-5);
    EXPECT_NEAR(line->GetSize().x, 50, 2e-5);
    EXPECT_NEAR(line->GetDouble(NPropId::kLineLength), std::sqrt(5000.0), 1e-3);
    EXPECT_TRUE(line->GetLineMode()) << "from lower left to upper right";
    // Onto its fixed end: no line of no length is written.
    modify->m_releasePoint = CPointF(0, 0);
    EXPECT_FALSE(modify->Modify(line.get()));
}

TEST(ModifyDrags, MoveSnappingTakesTheNearestEdgeOnTheGrid)
{
    // The box spans 13 to 51, and the offset 4 takes it to 17 and 55. The left edge is 3 short of
    // 20, the right edge 5 short of 60, so the left edge wins and the offset becomes 4 + 3 = 7.
    CDraggingToMove move(CPointF(0, 0), Box(13, 0, 38, 20));
    EXPECT_NEAR(move.SnapToGrid(CPointF(4, 0), 20, 20).x, 7, 1e-9);
    // Here the edges 10 and 40 move to 15 and 45, each 5 away from a grid line. On this tie the
    // left edge decides, so the offset grows to 10 instead of falling to 0.
    CDraggingToMove tie(CPointF(0, 0), Box(10, 0, 30, 20));
    EXPECT_NEAR(tie.SnapToGrid(CPointF(5, 0), 20, 20).x, 10, 1e-9);
    // A grid side of 0 leaves that axis free.
    EXPECT_NEAR(tie.SnapToGrid(CPointF(5, 3), 20, 0).y, 3, 1e-9);
}

// ---- Geometry helpers, glyphs and the onion skin ----------------------------------------

TEST(StageHelpers, NearestValueKeepsTheFirstOfTheClosest)
{
    SNearestValue nearest(10);
    // 12 and 8 are both 2 away from 10, so the order of the offers decides and the later 8 does
    // not replace 12.
    nearest.Offer(12).Offer(8).Offer(13);
    EXPECT_EQ(nearest.best, 12);
    // A step of 0 leaves the value alone, and the sign of a step is ignored: 31 / 20 = 1.55 rounds
    // to 2 steps, which is 40.
    EXPECT_DOUBLE_EQ(RoundToMultipleAbs(7, 0), 7);
    EXPECT_DOUBLE_EQ(RoundToMultipleAbs(31, -20), 40);
}

TEST(StageHelpers, HitTestsAndTheirBorders)
{
    const THandlePoints box = Box(0, 0, 100, 50);
    EXPECT_TRUE(IsInsideHandleFrame(box.data(), box.data() + 8, CPointF(100, 25)));
    EXPECT_TRUE(IsInsideHandleFrame(box.data(), box.data() + 8, CPointF(50, 25)));
    EXPECT_FALSE(IsInsideHandleFrame(box.data(), box.data() + 8, CPointF(101, 25)));
    const THandlePoints line = Box(0, 0, 0, 100);
    // Sideways the line can be hit up to and including 5 units away. Past its ends there is no
    // such margin: (0, 105) and even (0, -1) miss, though they lie on its extension.
    EXPECT_TRUE(IsOnLineBody(line.data(), CPointF(4.9, 50), false));
    EXPECT_TRUE(IsOnLineBody(line.data(), CPointF(5, 0), false));
    EXPECT_FALSE(IsOnLineBody(line.data(), CPointF(5.1, 50), false));
    EXPECT_FALSE(IsOnLineBody(line.data(), CPointF(0, 105), false));
    EXPECT_FALSE(IsOnLineBody(line.data(), CPointF(0, -1), false));
}

TEST(StageHelpers, GlyphsAreBuiltOnceWithTheirParts)
{
    EXPECT_EQ(&GetRotateHandleGlyph(), &GetRotateHandleGlyph());
    EXPECT_EQ(GetRotateHandleGlyph().size(), 65u);
    EXPECT_EQ(GetLineEndHandleGlyph().size(), 23u);
    EXPECT_EQ(GetStretchHandleGlyph().size(), 27u);
    EXPECT_EQ(GetShearHandleGlyph().size(), 35u);
    EXPECT_EQ(GetAnchorPointGlyph().size(), 3u);
    EXPECT_EQ(GetControlPointGlyph().size(), 1u);
    const THandlePoints box = Box(10, 20, 100, 50);
    EXPECT_NEAR(GetSelectionHandleTurn(3, box), M_PI / 2, 1e-12);
    EXPECT_NEAR(std::remainder(GetSelectionHandleTurn(1, box) - 3 * M_PI / 2, 2 * M_PI), 0, 1e-12);
    // Index 9 names none of the eight handles and must not be looked up in the box; it gets a turn
    // of 0, as does the corner of the box without width below.
    EXPECT_EQ(GetSelectionHandleTurn(9, box), 0.0);
    const THandlePoints flat = Box(10, 20, 0, 50);
    EXPECT_EQ(GetSelectionHandleTurn(0, flat), 0.0);
}

TEST(StageHelpers, OnionSkinBlendsEachOlderDrawingAtHalfTheStrength)
{
    // The strength is 255 halved once per step back, fractions dropped: 127.5 gives 127 and 63.75
    // gives 63. Eight halvings leave less than 1, so a drawing that old no longer shows.
    EXPECT_EQ(OnionSkinAlpha(1), 127);
    EXPECT_EQ(OnionSkinAlpha(2), 63);
    EXPECT_EQ(OnionSkinAlpha(8), 0);
    wxImage previous(2, 1);
    // The image needs an alpha channel before the alpha of single pixels can be set.
    previous.SetAlpha();
    previous.SetRGB(0, 0, 255, 0, 0);
    previous.SetAlpha(0, 0, 255);
    previous.SetRGB(1, 0, 0, 0, 0);
    previous.SetAlpha(1, 0, 0);
    const wxImage skin = ComposeOnionSkin(2, 1, {previous});
    ASSERT_TRUE(skin.IsOk());
    EXPECT_FALSE(skin.HasAlpha());
    // Red at 127 / 255 over white; the empty pixel stays white.
    EXPECT_EQ(skin.GetRed(0, 0), 255);
    EXPECT_NEAR(skin.GetGreen(0, 0), 128, 1);
    EXPECT_EQ(skin.GetGreen(1, 0), 255);
    // No previous drawing: plain white.
    const wxImage white = ComposeOnionSkin(2, 1, {});
    EXPECT_EQ(white.GetBlue(1, 0), 255);
}

}  // namespace
