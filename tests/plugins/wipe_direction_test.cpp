// Which side of the item a stripe wipe shows at mid-unit, from its mask
// drawn in page pixels. The item frame is the host's for a whole item: the
// unit square from the box's bottom-right corner on, half a turn from the page.
#include "EffectContexts.h"
#include "StripCoverage.h"
#include "plugins/motionfx/MotionEffects.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using effect_test::BuildPass;
using effect_test::Context_t;
using effect_test::MakeContext;
using zowx::geom::CPointF;

// Covered pixels of the 100 x 50 item at (320, 240) by half, at the frame.
strip_coverage::SShown ShownAt(unsigned index, int frame, int length)
{
    Context_t context = MakeContext(frame, length);
    context.itemMatrix = zowx::geom::C2DMatrix(-100, 0, 320, 0, -50, 240);
    const auto recipes = BuildPass(*NMotionEffects::GetTableEffect(index), context, -1);
    EXPECT_EQ(recipes.size(), 1u);
    std::vector<CPointF> page;
    for (const CPointF& p : *recipes.at(0).points)
        page.push_back(recipes.at(0).matrix->Transform(p));
    return strip_coverage::ShownThrough(page, 270, 215, 100, 50);
}

enum class ESide
{
    kLeft,
    kRight,
    kTop,
    kBottom
};

// At mid-unit an entrance shows most of the side its motion starts from, an
// exit the side it heads to.
TEST(WipeDirections, StripesShowTheSideTheirNameSays)
{
    const struct
    {
        unsigned index;
        const wchar_t* name;
        ESide side;
    } wipes[] = {
        {22, L"Shade in downward", ESide::kTop},      {23, L"Shade in from the right", ESide::kRight},
        {24, L"Shade in from the left", ESide::kLeft}, {25, L"Shade in upward", ESide::kBottom},
        {26, L"Shade out upward", ESide::kTop},       {27, L"Shade out to the right", ESide::kRight},
        {28, L"Shade out to the left", ESide::kLeft},  {29, L"Shade out downward", ESide::kBottom},
    };
    for (const auto& wipe : wipes) {
        SCOPED_TRACE(wxString(wipe.name));
        EXPECT_STREQ(NMotionEffects::GetTableEffect(wipe.index)->GetName(), wipe.name);
        const strip_coverage::SShown shown = ShownAt(wipe.index, 15, 30);
        switch (wipe.side) {
        case ESide::kLeft:
            EXPECT_GT(shown.left, shown.right);
            break;
        case ESide::kRight:
            EXPECT_GT(shown.right, shown.left);
            break;
        case ESide::kTop:
            EXPECT_GT(shown.top, shown.bottom);
            break;
        case ESide::kBottom:
            EXPECT_GT(shown.bottom, shown.top);
            break;
        }
    }
}

TEST(WipeDirections, EntrancesStartHiddenAndEndShown)
{
    const int whole = 100 * 50;
    for (unsigned index = 22; index <= 29; ++index) {
        SCOPED_TRACE(index);
        const bool in = index <= 25;
        const strip_coverage::SShown first = ShownAt(index, 0, 30);
        const strip_coverage::SShown last = ShownAt(index, 29, 30);
        const int shownFirst = first.left + first.right;
        const int shownLast = last.left + last.right;
        if (in) {
            EXPECT_EQ(shownFirst, 0);
            EXPECT_GT(shownLast, whole * 9 / 10);
        } else {
            EXPECT_EQ(shownFirst, whole);
            EXPECT_LT(shownLast, whole / 10);
        }
    }
}

} // namespace
