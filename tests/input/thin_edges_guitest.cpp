// A rectangle's one-unit edges stay on screen at a zoom below 100 % while the
// real wheel scrolls the stage: a line at least one unit wide draws at least
// one pixel wherever it falls.
#include "InputTestSupport.h"

#include "stage/StageSelection.h"
#include "tests/support/require_tool.h"

using namespace input_test;

namespace
{

constexpr double kShrunkZoom = 0.91;
constexpr int kWheelSteps = 8;
constexpr int kWheelDown = 5;
// How far across an edge its pixels are looked for.
constexpr int kAcross = 3;

using ThinEdgeTest = CRealInputTest;

// The darkest pixel across the edge near the point, as a sum of its channels.
int DarkestAcross(const wxImage& screen, const wxPoint& at, bool horizontal)
{
    int darkest = 3 * 255;
    for (int d = -kAcross; d <= kAcross; ++d) {
        const int x = horizontal ? at.x : at.x + d;
        const int y = horizontal ? at.y + d : at.y;
        if (x >= 0 && y >= 0 && x < screen.GetWidth() && y < screen.GetHeight())
            darkest = std::min(darkest, screen.GetRed(x, y) + screen.GetGreen(x, y) + screen.GetBlue(x, y));
    }
    return darkest;
}

// The middle of each edge of the 301 x 201 box centred at (320, 240).
const struct
{
    CPointF at;
    bool horizontal;
    const char* name;
} kEdges[] = {
    {CPointF(320, 140), true, "top"},
    {CPointF(320, 340), true, "bottom"},
    {CPointF(170, 240), false, "left"},
    {CPointF(470, 240), false, "right"},
};

TEST_F(ThinEdgeTest, OneUnitEdgesShowAtEveryScrollPosition)
{
    QZ_REQUIRE_TOOL("xdotool");
    auto rect = CZoRectItem::Create();
    rect->SetCenter(CPointF(320, 240));
    rect->SetSize(CPointF(301, 201));
    m_view->InitNewItemLifeTime(Page(), *rect);
    ASSERT_TRUE(m_view->SubmitCommand(new NZoCommand::CNewItem(ID_ADD_RECTANGLE, Doc(), Page(), rect)));
    ASSERT_EQ(rect->GetDouble(NPropId::kEdgeWidth), 1.0);
    SelectObjects(*m_view, {});
    // The page was drawn at the fitting zoom: the new zoom alone must bring
    // edges fit for it.
    Stage()->SetZoom(kShrunkZoom, true);
    Pump(20);
    MoveTo(ScreenOf(CPointF(320, 240)));
    for (int step = 0; step < kWheelSteps; ++step) {
        SCOPED_TRACE(step);
        wxExecute(wxString::Format("xdotool click %d", kWheelDown), wxEXEC_SYNC | wxEXEC_NODISABLE);
        Pump(10);
        const wxImage screen = StageOnScreen(wxString::Format("thin_edges_%d.png", step));
        ASSERT_TRUE(screen.IsOk());
        int looked = 0;
        for (const auto& edge : kEdges) {
            const wxPoint at = ScreenOf(edge.at);
            if (!Stage()->GetGLArea()->GetScreenRect().Contains(at))
                continue;
            ++looked;
            // Half the edge's colour at least: a pixel of it, not a hint.
            EXPECT_LT(DarkestAcross(screen, at, edge.horizontal), 450) << edge.name << " at " << at.x << "," << at.y;
        }
        EXPECT_GT(looked, 0) << "the edges scrolled out of sight";
    }
}

}  // namespace
