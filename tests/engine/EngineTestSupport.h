// Small documents for the engine tests: a root with one page, items placed on
// it, and move and fade units added to items.
#pragma once

#include "engine/BuildContext.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// The page is appended to the root on construction, so items added here and contexts made here
// refer to the same pair. Page coordinates run from 0 to 200 both ways.
struct STestDocument
{
    std::shared_ptr<CZoDocRoot> root = CZoDocRoot::Create();
    std::shared_ptr<CZoPage> page = CZoPage::Create();

    STestDocument()
    {
        root->SetPageSize(ZoPageSize(200, 200));
        root->AppendPage(page);
    }

    // Returns the item as its own type, so a test can go on to set properties that only that type
    // has.
    template <class TItem>
    std::shared_ptr<TItem> Add(double cx, double cy, double w = 100.0, double h = 100.0)
    {
        auto item = TItem::Create();
        item->SetCenter(zowx::geom::CPointF(cx, cy));
        item->SetSize(zowx::geom::CPointF(w, h));
        page->AppendItem(item);
        return item;
    }

    // A plain context (fades applied) at the frame.
    NImageBuilder::CInfo Context(int frame, int limit = 1) const
    {
        return NImageBuilder::CInfo(page, root, root, frame, limit, true);
    }
};

// A move unit of the item starting start frames after the item does.
inline std::shared_ptr<CZoMoveUnit> AddMove(const std::shared_ptr<CZoGeometryItem>& item, int start, int length,
                                            const zowx::geom::CPointF& centre)
{
    auto unit = CZoMoveUnit::Create();
    // The copy comes first, since after SetCenter it would put the item's own geometry back over
    // the new centre.
    unit->CopyGeometryFrom(*item);
    unit->SetCenter(centre);
    unit->SetInt(NPropId::kStartFrame, start);
    unit->SetInt(NPropId::kFrameCount, length);
    // An item owns several lists of units, and the qualified name picks the one for moves.
    // Inserting at the count appends, so units keep the order of the calls.
    item->IZoMoveUnitOwner::InsertAt(item->IZoMoveUnitOwner::GetCount(), unit);
    return unit;
}

// The level and both frame numbers go into the unit as given, with no check of their range.
inline std::shared_ptr<CZoAlphaUnit> AddFade(const std::shared_ptr<CZoGeometryItemWithAlpha>& item, int start,
                                             int length, double level, bool fadeIn)
{
    auto unit = CZoAlphaUnit::Create();
    unit->SetDouble(NPropId::kAlpha, level);
    unit->SetBool(NPropId::kFadeFlag, fadeIn);
    unit->SetInt(NPropId::kStartFrame, start);
    unit->SetInt(NPropId::kFrameCount, length);
    item->IZoAlphaUnitOwner::InsertAt(item->IZoAlphaUnitOwner::GetCount(), unit);
    return unit;
}

// Each axis is held to the tolerance on its own, bounds included, so a tolerance of 0 asks for
// exact equality. A NaN coordinate fails, because its comparisons are false.
inline ::testing::AssertionResult PointNear(const zowx::geom::CPointF& p, double x, double y, double tolerance)
{
    if (std::fabs(p.x - x) <= tolerance && std::fabs(p.y - y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") is not within " << tolerance << " of ("
                                         << x << ", " << y << ")";
}

// A macro, so that a failure names the line of the calling test and a message can be streamed
// after it.
#define EXPECT_POINT_NEAR(p, ex, ey, tol) EXPECT_TRUE(PointNear((p), (ex), (ey), (tol)))
