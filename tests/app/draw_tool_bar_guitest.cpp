// The drawing-tool option bar: the rows each tool shows, initial values and
// ranges, numbers and colours read and written by id.
#include "view/DrawToolSizer.h"

#include "foundation/base/CommandIds.h"
#include "foundation/widgets/SpinCtrl.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cstdlib>

namespace {

using C = SDrawToolSizerConstants;
using G = CDrawToolSizer;

class DrawToolBarTest : public ::testing::Test
{
protected:
    DrawToolBarTest()
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "bar", wxPoint(0, 0), wxSize(200, 500));
        m_panel = new wxPanel(m_frame);
        m_bar = new CDrawToolSizer(m_panel);
        m_panel->SetSizer(m_bar);
        m_frame->Show();
    }
    // The panel owns the bar as its sizer and the frame owns the panel, so destroying the frame
    // frees all three.
    ~DrawToolBarTest() override { m_frame->Destroy(); }

    // The true makes the search recursive, so rows nested in inner sizers are found as well.
    bool Shown(G::EGroup group) { return m_bar->GetItem(m_bar->GetGroup(group), true)->IsShown(); }
    // One bit for each row, so a tool's whole set is compared in one go and a row shown too many
    // fails like a missing one.
    unsigned ShownGroups()
    {
        unsigned shown = 0;
        for (int g = 0; g < G::kGroupCount; ++g)
            if (Shown(static_cast<G::EGroup>(g)))
                shown |= 1u << g;
        return shown;
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
    CDrawToolSizer* m_bar = nullptr;
};

// The bit that ShownGroups sets for g: group 3 gives 8.
constexpr unsigned B(G::EGroup g)
{
    return 1u << g;
}

TEST_F(DrawToolBarTest, EachToolShowsItsRows)
{
    EXPECT_EQ(ShownGroups(), (1u << G::kGroupCount) - 1) << "every row starts shown";
    const unsigned shape = B(G::kEdgeWidth) | B(G::kFillColour) | B(G::kEdgeColour);
    const unsigned stroke = B(G::kFillColour) | B(G::kLineWidth);
    const std::pair<int, unsigned> table[] = {
        {ID_TOOL_SELECT, 0},
        {8349, 0},
        {8350, shape},
        {8351, shape},
        {8352, stroke},
        {8353, stroke},
        {8354, stroke},
        {8355, 0},
        {8356, 0},
        {8357, B(G::kBucketColour) | B(G::kFillRange)},
        {8358, B(G::kFillColour) | B(G::kEdgeColour) | B(G::kPickFill) | B(G::kPickEdge)},
        {8359, shape | B(G::kVertices)},
        {ID_TOOL_STAR, shape | B(G::kVertices) | B(G::kConcave)},
    };
    // One bar goes through all tools in turn, so each switch also has to hide what the tool before
    // it showed.
    for (const auto& [tool, rows] : table) {
        m_bar->SetTool(tool);
        EXPECT_EQ(ShownGroups(), rows) << tool;
    }
    // Rectangle to circle changes nothing; the same tool again neither.
    EXPECT_TRUE(m_bar->SetTool(8350));
    EXPECT_FALSE(m_bar->SetTool(8351));
    EXPECT_FALSE(m_bar->SetTool(8351));
    EXPECT_TRUE(m_bar->SetTool(ID_TOOL_STAR));
}

TEST_F(DrawToolBarTest, InitialValuesRangesAndNumbers)
{
    struct SSpin
    {
        int id, initial, min, max;
    };
    for (const SSpin& s : {SSpin{C::ID_OPT_VERTEX_COUNT, 5, 3, 20}, SSpin{C::ID_OPT_CONCAVE, 50, 0, 99},
                           SSpin{C::ID_OPT_FILL_RANGE, 8, 0, 254}}) {
        auto* spin = dynamic_cast<zowx::CZoSpinCtrl*>(m_panel->FindWindow(s.id));
        ASSERT_TRUE(spin) << s.id;
        EXPECT_EQ(m_bar->GetNumber(s.id), s.initial);
        EXPECT_EQ(spin->GetMin(), s.min);
        EXPECT_EQ(spin->GetMax(), s.max);
    }
    EXPECT_EQ(m_bar->GetNumber(C::ID_OPT_EDGE_WIDTH), 1);
    EXPECT_EQ(m_bar->GetNumber(C::ID_OPT_LINE_WIDTH), 1);
    // An id without a control gives 0, false or, for colours, a default value.
    EXPECT_EQ(m_bar->GetNumber(300), 0);
    EXPECT_TRUE(m_bar->IsChecked(C::ID_OPT_PICK_FILL));
    EXPECT_TRUE(m_bar->IsChecked(C::ID_OPT_PICK_EDGE));
    EXPECT_FALSE(m_bar->IsChecked(C::ID_OPT_VERTEX_COUNT));
    EXPECT_FALSE(m_bar->IsChecked(300));

    auto* widths = dynamic_cast<wxPenStyleComboBox*>(m_panel->FindWindow(C::ID_OPT_EDGE_WIDTH));
    ASSERT_TRUE(widths);
    EXPECT_EQ(widths->GetCount(), 10u);
    EXPECT_EQ(widths->GetString(9), "10");
    // Entry 6 reads "7", so the number is one more than the index.
    widths->SetSelection(6);
    EXPECT_EQ(m_bar->GetNumber(C::ID_OPT_EDGE_WIDTH), 7);
    widths->SetText("thin");
    // Text that is no number falls back to 1.
    EXPECT_EQ(m_bar->GetNumber(C::ID_OPT_EDGE_WIDTH), 1);
}

TEST_F(DrawToolBarTest, ColoursByIdAndTheEyedropperLayout)
{
    const SColorPickerValue fill = m_bar->GetColour(C::ID_OPT_FILL_COLOR);
    EXPECT_EQ(fill.kind, 1);
    EXPECT_EQ(fill.colour1, wxColour(125, 158, 192));
    EXPECT_EQ(m_bar->GetColour(C::ID_OPT_EDGE_COLOR).colour1, wxColour(0, 0, 139));
    const SColorPickerValue bucket = m_bar->GetColour(C::ID_OPT_BUCKET_COLOR);
    EXPECT_EQ(bucket.kind, 0);
    EXPECT_EQ(bucket.colour1, wxColour(125, 158, 192));
    EXPECT_EQ(m_bar->GetColour(300), SColorPickerValue());

    SColorPickerValue value;
    // Kind and first colour differ from the initial fill, so a SetColour without effect would fail
    // below.
    value.kind = 2;
    value.colour1 = wxColour(10, 20, 30);
    value.alpha1 = 128;
    value.colour2 = wxColour(200, 100, 0);
    value.angle = 45;
    m_bar->SetColour(C::ID_OPT_FILL_COLOR, value);
    EXPECT_EQ(m_bar->GetColour(C::ID_OPT_FILL_COLOR), value);
    m_bar->SetColour(C::ID_OPT_VERTEX_COUNT, value); // not a colour: ignored
    EXPECT_EQ(m_bar->GetNumber(C::ID_OPT_VERTEX_COUNT), 5);

    // Tool 8358 is the one that shows both pick rows; without it and the layout after it the
    // rectangles would not describe the visible arrangement.
    m_bar->SetTool(8358);
    m_panel->Layout();
    const std::pair<int, int> pairs[] = {{C::ID_OPT_PICK_FILL, C::ID_OPT_FILL_COLOR},
                                         {C::ID_OPT_PICK_EDGE, C::ID_OPT_EDGE_COLOR}};
    for (const auto& [checkId, colourId] : pairs) {
        const wxRect check = m_panel->FindWindow(checkId)->GetRect();
        const wxRect colour = m_panel->FindWindow(colourId)->GetRect();
        // GetBottom is the last pixel row inside the box, so touching controls differ by 1: a box
        // at 10 with height 20 ends at 29 and the colour starts at 30. The limit of 8 leaves at
        // most 6 free rows, too few for another control.
        EXPECT_LE(check.GetBottom(), colour.GetTop()) << checkId;
        EXPECT_LT(colour.GetTop() - check.GetBottom(), 8) << checkId << ": nothing between them";
    }
    // Without the variable no picture is taken and the test is complete here. With it, pending
    // painting is finished first, and the synchronous run keeps the frame alive until the screen
    // has been captured.
    if (const char* keep = std::getenv("QZ_SHOT_DIR")) {
        m_frame->Update();
        wxYield();
        wxExecute(wxString("import -window root ") + keep + "/draw_tool_bar_eyedropper.png", wxEXEC_SYNC);
    }
}

} // namespace
