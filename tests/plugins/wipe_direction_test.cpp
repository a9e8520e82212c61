// Which side of the item a stripe wipe shows at mid-unit, from its mask
// drawn in page pixels. The item frame is the host's: the unit square
// centred on the origin onto the item's box, y running down the page.
#include "EffectContexts.h"
#include "plugins/motionfx/MotionEffects.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using effect_test::BuildPass;
using effect_test::Context_t;
using effect_test::MakeContext;
using zowx::geom::CPointF;

// Crossing test of a point against a closed outline.
bool Inside(const std::vector<CPointF>& outline, double x, double y)
{
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const CPointF& a = outline[i];
        const CPointF& b = outline[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// The quads of a strip: points taken two by two along it.
std::vector<std::vector<CPointF>> StripQuads(const wxZOEffectTypes::Recipe_t& recipe)
{
    std::vector<CPointF> page;
    for (const CPointF& p : *recipe.points)
        page.push_back(recipe.matrix->Transform(p));
    std::vector<std::vector<CPointF>> quads;
    for (size_t k = 0; k + 3 < page.size(); k += 2)
        quads.push_back({page[k], page[k + 1], page[k + 3], page[k + 2]});
    return quads;
}

// Shown pixels of the 100 x 50 item at (320, 240) in its four halves.
struct SShown
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

SShown ShownAt(unsigned index, int frame, int length)
{
    Context_t context = MakeContext(frame, length);
    context.itemMatrix = zowx::geom::C2DMatrix(100, 0, 320, 0, 50, 240);
    const auto recipes = BuildPass(*NMotionEffects::GetTableEffect(index), context, -1);
    EXPECT_EQ(recipes.size(), 1u);
    const auto quads = StripQuads(recipes.at(0));
    SShown shown;
    for (int py = 215; py < 265; ++py) {
        for (int px = 270; px < 370; ++px) {
            const double x = px + 0.5;
            const double y = py + 0.5;
            bool covered = false;
            for (const auto& quad : quads)
                covered = covered || Inside(quad, x, y);
            if (!covered)
                continue;
            (x < 320 ? shown.left : shown.right) += 1;
            (y < 240 ? shown.top : shown.bottom) += 1;
        }
    }
    return shown;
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
        const SShown shown = ShownAt(wipe.index, 15, 30);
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
        const SShown first = ShownAt(index, 0, 30);
        const SShown last = ShownAt(index, 29, 30);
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
