// A large document of the kind a long slide show or banner series makes:
// pages of 24 frames, each with 40 rectangles that move across the page and
// half of which fade in or out. Shared by the publishing benchmark and the
// tests that publish big documents.
#pragma once

#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

#include <memory>

namespace qztest
{

constexpr int kMovingRectangleFrames = 24;
constexpr int kMovingRectanglesPerPage = 40;

// A page of `frames` frames with `shapes` rectangles moving from their place
// to the opposite one; every second one fades. `p` varies the places and
// colours from page to page.
inline std::shared_ptr<CZoPage> MakeMovingRectanglesPage(int p, int shapes = kMovingRectanglesPerPage,
                                                         int frames = kMovingRectangleFrames)
{
    auto page = CZoPage::Create();
    page->SetBool(NPropId::kPageAutoFrameCount, false);
    page->SetInt(NPropId::kFrameCount, frames);
    for (int s = 0; s < shapes; ++s) {
        auto rect = CZoRectItem::Create();
        const double x = 20 + (s * 37 + p * 11) % 600;
        const double y = 20 + (s * 53 + p * 7) % 440;
        rect->SetCenter(zowx::geom::CPointF(x, y));
        rect->SetSize(zowx::geom::CPointF(10 + s % 30, 8 + (s * 3) % 25));
        rect->SetFrameCount(frames);
        rect->SetSingleColor(static_cast<int>(0xFF000000u | static_cast<unsigned>(s * 0x050A0F + p * 0x030201)));
        auto move = CZoMoveUnit::Create();
        move->CopyGeometryFrom(*rect);
        move->SetCenter(zowx::geom::CPointF(640 - x, 480 - y));
        move->SetInt(NPropId::kStartFrame, 0);
        move->SetInt(NPropId::kFrameCount, frames);
        rect->IZoMoveUnitOwner::InsertAt(0, move);
        if (s % 2 == 0)
            rect->AddFadeUnit(frames / 2, s % 4 == 0);
        page->AppendItem(rect);
    }
    return page;
}

// A 640 x 480 document of such pages, written uncompressed.
inline std::shared_ptr<CZoDocRoot> MakeMovingRectanglesDocument(int pages)
{
    auto root = CZoDocRoot::Create();
    root->SetPageSize(ZoPageSize(640, 480));
    root->SetBool(NPropId::kCompression, false);
    for (int p = 0; p < pages; ++p) {
        const std::shared_ptr<CZoPage> page = MakeMovingRectanglesPage(p);
        root->AppendPage(page);
        root->NewPageId(page);
    }
    root->LinkChildrenToRoot();
    return root;
}

}  // namespace qztest
