#pragma once
// A document whose stored numbers lie at and beyond every limit: start frames
// and counts at the int limits, negative sizes, 16.16 values at the ends of
// their span, ids without a range. Shared by the tests, which check what a
// load makes of it, and by the fuzz target's seed corpus.
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace hostile_values {

enum ETarget { kRect = 0, kMoveUnit = 1, kPage = 2, kRoot = 3 };

struct SCase
{
    const char* name;
    ETarget target;
    const NPropId::CTagBase& tag;
    std::int32_t stored; // as the file holds it
    std::int32_t loaded; // as the model holds it after loading
};

constexpr std::int32_t Fixed(int whole)
{
    return static_cast<std::int32_t>(whole * 65536);
}

inline const std::vector<SCase>& Cases()
{
    using namespace NPropId;
    static const std::vector<SCase> cases = {
        {"start frame at the int maximum", kRect, kStartFrame, INT_MAX, 16000},
        {"frame count at the int maximum", kRect, kFrameCount, INT_MAX, 16000},
        {"negative width", kRect, kWidth, Fixed(-5), Fixed(1)},
        {"height at the top of 16.16", kRect, kHeight, INT_MAX, Fixed(2880)},
        {"rotation at the bottom of 16.16", kRect, kRotation, INT_MIN, Fixed(-28800)},
        {"alpha at the int minimum", kRect, kAlpha, INT_MIN, 0},
        {"edge width beyond its range", kRect, kEdgeWidth, Fixed(30000), Fixed(100)},
        {"mask layer negative", kRect, kMaskLayer, -1, 0},
        {"colour without a range", kRect, kLetterColor, INT_MIN, INT_MIN},
        {"flag stored as 5", kRect, kFlip, 5, 5},
        {"unit start at the int maximum", kMoveUnit, kStartFrame, INT_MAX, 16000},
        {"unit length at the int maximum", kMoveUnit, kFrameCount, INT_MAX, 16000},
        {"easing beyond its choices", kMoveUnit, kStartEasing, 7, 2},
        {"page length at the int minimum", kPage, kFrameCount, INT_MIN, 1},
        {"page width negative", kRoot, kPageWidth, -1, 1},
        {"frame rate at the top of 16.16", kRoot, kFrameRate, INT_MAX, Fixed(120)},
        {"integer frame rate zero", kRoot, kFrameRateInt, 0, 1},
        {"JPEG quality far too high", kRoot, kJpegQuality, 5000, 100},
    };
    return cases;
}

// The document of the cases: one page with one rectangle that has one move.
inline std::shared_ptr<CZoDocRoot> MakeDocument()
{
    auto root = CZoDocRoot::Create();
    auto page = CZoPage::Create();
    root->AppendPage(page);
    auto rect = CZoRectItem::Create();
    page->AppendItem(rect);
    auto unit = rect->IZoMoveUnitOwner::CreateUnitAt(10);
    CZoObj* targets[] = {rect.get(), unit.get(), page.get(), root.get()};
    for (const SCase& c : Cases())
        targets[c.target]->GetNumberMap()[c.tag.GetId()] = c.stored;
    return root;
}

} // namespace hostile_values
