// The edits of a pen path's points on an item (as the replace command's copy
// receives them): point drags, mirrored handles, inserted and deleted anchors
// and the re-fit that keeps the path in its place on the page.
#include "stage/PenPath.h"

#include "model/items/ZoItemClasses.h"

#include <gtest/gtest.h>

#include <cmath>

using zowx::geom::CPointF;

namespace
{

// One of the three parts of a path point. A corner marks all three as absent, yet its anchor
// coordinates still count.
struct SPart
{
    double x, y;
    bool absent;
};

// A pen item centred at (cx, cy) with the points given in item units.
std::shared_ptr<CZoPenItem> Path(double cx, double cy, const std::vector<std::array<SPart, 3>>& points)
{
    auto item = CZoPenItem::Create();
    item->SetCenter(CPointF(cx, cy));
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (size_t i = 0; i < points.size(); ++i) {
        const auto& p = points[i];
        // The box comes from the anchors alone, so handles may reach beyond it. Coordinates count
        // from the item's centre, so callers must give anchors balanced around (0, 0), or the box
        // would not match the path.
        minX = std::min(minX, p[1].x), maxX = std::max(maxX, p[1].x);
        minY = std::min(minY, p[1].y), maxY = std::max(maxY, p[1].y);
        // The first point gets kind 1, the last 2 and those between 0; a single point counts as
        // the first.
        const int kind = i == 0 ? 1 : (i + 1 == points.size() ? 2 : 0);
        item->AppendBezierPoint(p[0].x, p[0].y, p[0].absent, p[1].x, p[1].y, p[1].absent, p[2].x, p[2].y, p[2].absent,
                                kind);
    }
    // A level path has no height, so 1 is written instead of 0.
    item->SetSize(CPointF(maxX - minX, std::max(1.0, maxY - minY)));
    return item;
}

// Positions count from 1 and must exist. Comparing on the page is what shows that a path stayed in
// place, because a re-fit of the box changes the stored coordinates.
CPointF OnPage(const CZoPenItem& item, int k, int part)
{
    const auto* g = dynamic_cast<const IZoGeometry*>(&item);
    return g->GetMatrix().Transform(PenPointPart(*item.GetBezierPoint(k), part));
}

const SPart kNone{0, 0, true};

TEST(PenPathEdits, DeletingAnEndMakesTheNewEndAnEndAndKeepsThePathInPlace)
{
    auto item = Path(
        100, 100,
        {{kNone, SPart{-50, 0, true}, kNone}, {kNone, SPart{0, 0, true}, kNone}, {kNone, SPart{50, 0, true}, kNone}});
    // The anchors lie at page x 50, 100 and 150. The middle one is read before the delete, which
    // renumbers it from 2 to 1; the path then spans 100 to 150, hence the width of 50.
    const CPointF middle = OnPage(*item, 2, 1);
    ASSERT_TRUE(DeletePenPathPoint(*item, 1));
    ASSERT_EQ(item->GetBezierPoints().size(), 2u);
    EXPECT_EQ(item->GetBezierPoint(1)->kind, 1) << "the new first point";
    EXPECT_EQ(item->GetBezierPoint(2)->kind, 2);
    const auto* g = dynamic_cast<const IZoGeometry*>(item.get());
    EXPECT_NEAR(g->GetSize().x, 50, 1e-6) << "the box shrank to the remaining path";
    EXPECT_NEAR(OnPage(*item, 1, 1).x, middle.x, 1e-6) << "the remaining points stay on the page";
    EXPECT_NEAR(OnPage(*item, 2, 1).x, 150, 1e-6);
    EXPECT_FALSE(DeletePenPathPoint(*item, 7));
}

TEST(PenPathEdits, InsertingOnAStraightSegmentAddsACornerAtTheHoverPoint)
{
    auto item = Path(100, 100, {{kNone, SPart{-50, 0, true}, kNone}, {kNone, SPart{50, 0, true}, kNone}});
    // The hover point is in item units: 10 plus the centre at 100 gives page x 110. On a straight
    // segment the anchor goes right there, so the parameter 99, far outside 0 to 1, must have no
    // effect.
    ASSERT_TRUE(InsertPenPathPoint(*item, 1, 99, CPointF(10, 0)));
    ASSERT_EQ(item->GetBezierPoints().size(), 3u);
    const BezierPoint& added = *item->GetBezierPoint(2);
    EXPECT_TRUE(added.points[0].flag && added.points[1].flag && added.points[2].flag);
    EXPECT_EQ(added.kind, 0);
    EXPECT_NEAR(OnPage(*item, 2, 1).x, 110, 1e-6);
    EXPECT_EQ(item->GetBezierPoint(1)->kind, 1);
    EXPECT_EQ(item->GetBezierPoint(3)->kind, 2);
}

TEST(PenPathEdits, InsertingIntoACubicSplitsItsHandlesAndKeepsTheEndKinds)
{
    auto item = Path(
        0, 0,
        {{kNone, SPart{-50, 0, true}, SPart{-50, -40, false}}, {SPart{50, -40, false}, SPart{50, 0, true}, kNone}});
    // Halving the sides of (-50, 0), (-50, -40), (50, -40), (50, 0) gives (-50, -20), (0, -40) and
    // (50, -20). The outer two become the neighbours' handles. Halving again gives the new point's
    // handles (-25, -30) and (25, -30), with the anchor (0, -30) midway.
    ASSERT_TRUE(InsertPenPathPoint(*item, 1, 0.5, CPointF(0, -30)));
    ASSERT_EQ(item->GetBezierPoints().size(), 3u);
    // The neighbours' facing handles halve towards their anchors.
    EXPECT_NEAR(OnPage(*item, 1, 2).y, -20, 1e-6);
    EXPECT_NEAR(OnPage(*item, 3, 0).y, -20, 1e-6);
    EXPECT_NEAR(OnPage(*item, 2, 1).y, -30, 1e-6);
    EXPECT_NEAR(OnPage(*item, 2, 0).x, -25, 1e-6) << "de Casteljau's midpoints";
    EXPECT_NEAR(OnPage(*item, 2, 2).x, 25, 1e-6);
    EXPECT_EQ(item->GetBezierPoint(1)->kind, 1) << "a rewritten end keeps its kind";
    EXPECT_EQ(item->GetBezierPoint(3)->kind, 2);
}

TEST(PenPathEdits, AHandleDragKeepsTheOppositeLengthAndOntoTheAnchorKeepsItAsItIs)
{
    auto item = Path(0, 0,
                     {{kNone, SPart{-50, 0, true}, kNone},
                      {SPart{-3, 0, false}, SPart{0, 0, false}, SPart{5, 0, false}},
                      {kNone, SPart{50, 0, true}, kNone}});
    // The out-handle turns to stay opposite the pointer but keeps its own length: (5, 0) becomes
    // (0, 5), not the mirror image (0, 3).
    ASSERT_TRUE(EditPenPathPoint(*item, 2, EPathPointEdit::kMoveInHandle, CPointF(0, -3)));
    EXPECT_NEAR(OnPage(*item, 2, 0).y, -3, 1e-6);
    EXPECT_NEAR(OnPage(*item, 2, 2).x, 0, 1e-6);
    EXPECT_NEAR(OnPage(*item, 2, 2).y, 5, 1e-6) << "five units long, opposite the pointer";
    // On the anchor the in-handle has no length and so no direction to oppose; scaling by its
    // length would divide by zero.
    ASSERT_TRUE(EditPenPathPoint(*item, 2, EPathPointEdit::kMoveInHandle, OnPage(*item, 2, 1)));
    const CPointF out = OnPage(*item, 2, 2);
    EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y));
    EXPECT_NEAR(out.y, 5, 1e-6) << "the opposite handle stays";
}

TEST(PenPathEdits, AnAnchorCarriesItsHandlesAndConvertMirrorsOrMakesACorner)
{
    auto item = Path(0, 0,
                     {{kNone, SPart{-50, 0, true}, kNone},
                      {SPart{-10, 0, false}, SPart{0, 0, false}, SPart{10, 0, true}},
                      {kNone, SPart{50, 0, true}, kNone}});
    // The path is no longer level, so its box and centre change. The stored points have to make up
    // for that, or the neighbour checked below would leave its place.
    ASSERT_TRUE(EditPenPathPoint(*item, 2, EPathPointEdit::kMoveAnchor, CPointF(0, 20)));
    EXPECT_NEAR(OnPage(*item, 2, 0).y, 20, 1e-6) << "the present handle moves along";
    EXPECT_NEAR(OnPage(*item, 2, 1).y, 20, 1e-6);
    EXPECT_NEAR(OnPage(*item, 1, 1).x, -50, 1e-6) << "the other points stay on the page";
    // Unlike a handle drag, this gives both handles the same length and brings back the absent
    // out-handle: x = -20 mirrored through the anchor at 0 is 20.
    ASSERT_TRUE(EditPenPathPoint(*item, 2, EPathPointEdit::kMirrorHandles, CPointF(-20, 20)));
    const BezierPoint& p = *item->GetBezierPoint(2);
    EXPECT_FALSE(p.points[0].flag || p.points[2].flag);
    EXPECT_NEAR(OnPage(*item, 2, 2).x, 20, 1e-6);
    ASSERT_TRUE(EditPenPathPoint(*item, 2, EPathPointEdit::kMakeCorner, CPointF()));
    // The point is fetched again, so the check does not rely on p still referring to the item's
    // data after the edit.
    EXPECT_TRUE(item->GetBezierPoint(2)->points[0].flag && item->GetBezierPoint(2)->points[2].flag);
    EXPECT_FALSE(EditPenPathPoint(*item, 9, EPathPointEdit::kMoveAnchor, CPointF()));
    // An item that is no pen path is refused with false, like a position past the last point.
    auto rect = CZoRectItem::Create();
    EXPECT_FALSE(EditPenPathPoint(*rect, 1, EPathPointEdit::kMoveAnchor, CPointF()));
}

}  // namespace
