// The Bezier pen without a window: anchors, mirrored handles, the Shift
// constraint and the pen item built from the anchors.
#include "stage/Pen.h"

#include "model/items/ZoItemClasses.h"

#include <gtest/gtest.h>

using zowx::geom::CPointF;

namespace
{

const IZoGeometry& Geometry(const std::shared_ptr<CZoItem>& item)
{
    // Casts across from the item to its geometry interface and dereferences at once, so the item
    // must have a geometry and must outlive the reference.
    return *dynamic_cast<const IZoGeometry*>(item.get());
}

// The stored point part (0 in, 1 anchor, 2 out) in units.
CPointF Part(const CZoItem& item, int position, int part)
{
    // A missing point records a failure and yields (0, 0), so the test goes on without touching a
    // null pointer. Stored values are hundredths of a unit, counted from the item's centre.
    const BezierPoint* point = item.GetBezierPoint(position);
    EXPECT_NE(point, nullptr);
    return point ? CPointF(point->points[part].x / 100, point->points[part].y / 100) : CPointF();
}

TEST(PenTool, SegmentsHaveTenInnerSamplesUnlessStraight)
{
    std::vector<CPointF> out;
    const CPointF c(5, 10);
    AppendSegmentSamples(CPointF(0, 0), nullptr, nullptr, CPointF(10, 0), out);
    EXPECT_TRUE(out.empty());
    AppendSegmentSamples(CPointF(0, 0), &c, nullptr, CPointF(10, 0), out);
    // One handle makes the segment a quadratic. The fifth sample is its middle: y = 2 × 0.5 × 0.5
    // × 10 = 5.
    ASSERT_EQ(out.size(), 10u);
    EXPECT_NEAR(out[4].y, 5, 1e-9) << "the quadratic's middle lies half way to the control";
    EXPECT_GT(out.back().y, 0) << "the last sample lies just before the end";
    // Samples are appended, so without this the cubic's ten would be counted on top of the ten
    // above.
    out.clear();
    AppendSegmentSamples(CPointF(0, 0), &c, &c, CPointF(10, 0), out);
    EXPECT_EQ(out.size(), 10u);
}

TEST(PenTool, APressNearTheStartClosesThePathOnTheStartAnchor)
{
    CDraggingToCreatePen pen(CPointF(0, 0), nullptr);
    pen.GetFeedback(CPointF(100, 0), -3);
    // The stage adds the start point itself when a press lies near it.
    const auto last = pen.GetFeedback(CPointF(0, 0), -3);
    EXPECT_EQ(last.size(), 2u) << "a straight segment: its two ends";
    // The point given here adds no anchor; those come from the constructor and GetFeedback. The
    // path spans 0 to 100 with its centre at 50, so the anchors are stored as -50, 50 and -50.
    // Closing repeats the start as a third point of kind 2.
    auto item = pen.CreateItem(CPointF(1, 1));
    ASSERT_TRUE(item);
    ASSERT_TRUE(std::dynamic_pointer_cast<CZoPenItem>(item));
    EXPECT_EQ(pen.GetCommandId(), 8303);
    EXPECT_NEAR(Geometry(item).GetCenter().x, 50, 1e-9);
    EXPECT_NEAR(Geometry(item).GetSize().x, 100, 1e-9);
    ASSERT_EQ(item->GetBezierPoints().size(), 3u);
    const int kinds[3] = {1, 0, 2};
    const double xs[3] = {-50, 50, -50};
    for (int k = 1; k <= 3; ++k) {
        const BezierPoint& p = *item->GetBezierPoint(k);
        EXPECT_EQ(p.kind, kinds[k - 1]) << k;
        EXPECT_NEAR(Part(*item, k, 1).x, xs[k - 1], 1e-9) << k;
        EXPECT_NEAR(Part(*item, k, 1).y, 0, 1e-9) << k;
        EXPECT_TRUE(p.points[0].flag && p.points[1].flag && p.points[2].flag) << "corners only: " << k;
    }
}

TEST(PenTool, DraggingAfterAPressPullsMirroredHandles)
{
    CDraggingToCreatePen pen(CPointF(0, 0), nullptr);
    pen.GetFeedback(CPointF(100, 0), -3);
    // The drag to (100, 50) is mirrored through the anchor (100, 0) to an in-handle at (100, -50).
    // The start has no handles, so this is the quadratic's one control point, and the middle lies
    // at 2 × 0.5 × 0.5 × -50 = -25.
    const auto preview = pen.GetHandleFeedback(CPointF(100, 50), -3, true);
    ASSERT_EQ(preview.size(), 11u + 3u) << "eleven samples, then the anchor and both handle ends";
    EXPECT_NEAR(preview[5]->GetY(), -25, 1e-4) << "the quadratic bends towards the mirrored handle";
    const SPenAnchor& second = pen.GetAnchors().back();
    EXPECT_FALSE(second.noHandles);
    EXPECT_NEAR(second.out.y, 50, 1e-9);
    EXPECT_NEAR(second.in.y, -50, 1e-9);
    // The release only shows the preview; the anchor keeps what the drag set.
    pen.GetHandleFeedback(CPointF(100, 80), -3, false);
    EXPECT_NEAR(pen.GetAnchors().back().out.y, 50, 1e-9);
    auto item = pen.CreateItem(CPointF(1, 1));
    ASSERT_TRUE(item);
    const IZoGeometry& g = Geometry(item);
    // The box follows the curve and not its handles: y runs from 0 to -25, which gives the height
    // 25 and the centre -12.5, though the in-handle reaches -50.
    EXPECT_NEAR(g.GetSize().y, 25, 1e-3);
    EXPECT_NEAR(g.GetCenter().y, -12.5, 1e-3);
    const BezierPoint& end = *item->GetBezierPoint(2);
    EXPECT_FALSE(end.points[0].flag) << "the in-handle is present";
    EXPECT_TRUE(end.points[2].flag) << "the last point has no out-handle";
    EXPECT_EQ(end.kind, 2);
    EXPECT_NEAR(Part(*item, 2, 0).y + g.GetCenter().y, -50, 1e-2);
}

TEST(PenTool, TheStartAnchorTakesTheHandlesDraggedBeforeTheSecondPress)
{
    CDraggingToCreatePen pen(CPointF(0, 0), nullptr);
    // There is no segment to sample yet, so the preview holds just the anchor and its two handle
    // ends.
    const auto handles = pen.GetHandleFeedback(CPointF(0, -30), -3, true);
    EXPECT_EQ(handles.size(), 3u);
    pen.GetFeedback(CPointF(100, 0), -3);
    ASSERT_EQ(pen.GetAnchors().size(), 2u);
    EXPECT_FALSE(pen.GetAnchors().front().noHandles);
    EXPECT_NEAR(pen.GetAnchors().front().out.y, -30, 1e-9);
    auto item = pen.CreateItem(CPointF(1, 1));
    ASSERT_TRUE(item);
    // The anchor got both handles from the drag, but the first point of the item keeps the
    // out-handle alone, as no segment arrives there.
    const BezierPoint& start = *item->GetBezierPoint(1);
    EXPECT_TRUE(start.points[0].flag);
    EXPECT_FALSE(start.points[2].flag);
    EXPECT_EQ(start.kind, 1);
    EXPECT_LT(Geometry(item).GetCenter().y, 0) << "the curve bends up towards the handle";
}

TEST(PenTool, ShiftPutsTheAnchorOnTheNearestOfTheEightDirections)
{
    CDraggingToCreatePen pen(CPointF(0, 0), nullptr);
    // Has to be set before GetFeedback, which places the anchor straight away. The offset (50, 3)
    // is about 3 degrees off level, so y drops to 0 while x stays exactly 50.
    pen.m_constrain = true;
    pen.GetFeedback(CPointF(50, 3), -3);
    EXPECT_EQ(pen.GetAnchors().back().anchor.x, 50);
    EXPECT_EQ(pen.GetAnchors().back().anchor.y, 0);
}

TEST(PenTool, OnePressOrTwoAnchorsOnOneSpotBuildNothing)
{
    CDraggingToCreatePen single(CPointF(5, 5), nullptr);
    EXPECT_FALSE(single.CreateItem(CPointF(1, 1)));
    CDraggingToCreatePen same(CPointF(5, 5), nullptr);
    // This pen does have two anchors, but they span no distance, so the number of anchors alone
    // cannot decide whether an item is built.
    same.GetFeedback(CPointF(5, 5), -3);
    EXPECT_FALSE(same.CreateItem(CPointF(1, 1)));
}

}  // namespace
