// The pane dividers: a drag moves pixels between the two neighbours only,
// keeps their sum and a 1-pixel minimum; visibility follows the neighbours
// and settles over repeated passes.
#include "view/MovingPanels.h"
#include "tests/app/FrameTestSupport.h"

#include <gtest/gtest.h>
#include <wx/sizer.h>

namespace
{

// A pane that may shrink to one pixel.
wxWindow* MakePane(wxWindow* parent)
{
    auto* pane = new wxPanel(parent);
    pane->SetMinSize(wxSize(1, 1));
    return pane;
}

// A row of left, bar, middle and right with proportions 1, 0, 2 and 1. Each pane sits in a
// vertical sizer of its own, so the bar's neighbours here are sizers, not windows.
class DividerTest : public CFrameTest
{
protected:
    void SetUp() override
    {
        CFrameTest::SetUp();
        m_row = new wxBoxSizer(wxHORIZONTAL);
        m_left = new wxBoxSizer(wxVERTICAL);
        m_middle = new wxBoxSizer(wxVERTICAL);
        m_right = new wxBoxSizer(wxVERTICAL);
        m_leftPane = MakePane(m_panel);
        m_middlePane = MakePane(m_panel);
        m_rightPane = MakePane(m_panel);
        m_left->Add(m_leftPane, 1, wxEXPAND);
        m_middle->Add(m_middlePane, 1, wxEXPAND);
        m_right->Add(m_rightPane, 1, wxEXPAND);
        m_row->Add(m_left, 1, wxEXPAND);
        // The flag tells on which side the first neighbour lies: true for m_left before the bar,
        // false in the test where the first neighbour follows it.
        m_bar = new CSizerHorizontalMovingPanel(m_panel, m_row, m_left, m_middle, true, "panel");
        m_row->Add(m_bar, 0, wxEXPAND);
        m_row->Add(m_middle, 2, wxEXPAND);
        m_row->Add(m_right, 1, wxEXPAND);
        m_panel->SetSizer(m_row);
        // The tests read widths straight after this, so the layout is forced here. If the bar took
        // 8 of the 608 pixels, the remaining 600 would split into 150, 300 and 150.
        m_frame->SetClientSize(608, 300);
        m_frame->Layout();
        m_row->Layout();
        Pump();
    }

    int Width(wxSizer* sizer) { return sizer->GetSize().GetWidth(); }

    // Press at x, move to x + d, release there; all in the bar's coordinates.
    void Drag(wxWindow* bar, int d, bool release = true)
    {
        SendMouse(bar, wxEVT_LEFT_DOWN, wxPoint(2, 50));
        SendMouse(bar, wxEVT_MOTION, wxPoint(2 + d, 50));
        if (release)
            SendMouse(bar, wxEVT_LEFT_UP, wxPoint(2 + d, 50));
    }

    // Plain observers: SetSizer hands m_row to the panel, and m_row owns the three sizers nested
    // in it.
    wxBoxSizer* m_row = nullptr;
    wxBoxSizer* m_left = nullptr;
    wxBoxSizer* m_middle = nullptr;
    wxBoxSizer* m_right = nullptr;
    wxWindow* m_leftPane = nullptr;
    wxWindow* m_middlePane = nullptr;
    wxWindow* m_rightPane = nullptr;
    CSizerHorizontalMovingPanel* m_bar = nullptr;
};

TEST_F(DividerTest, ADragMovesPixelsBetweenTheNeighboursOnly)
{
    const int barWidth = m_bar->GetSize().GetWidth();
    ASSERT_GT(barWidth, 0);
    const int sum = Width(m_left) + Width(m_middle);
    const int right = Width(m_right);
    const struct
    {
        int d;
        int left;  // -1: one pixel short of the sum
    } cases[] = {{40, 0}, {-25, 0}, {-100000, 1}, {100000, -1}, {0, 0}};
    // The cases run on one bar in turn, so each starts from the widths the last one left. With
    // left 150 and a sum of 450 the left pane goes 150, 190, 165, 1, 449 and stays at 449 for the
    // zero drag.
    for (const auto& c : cases) {
        const int before = Width(m_left);
        Drag(m_bar, c.d);
        const int expected = c.left == 1 ? 1 : c.left == -1 ? sum - 1 : before + c.d;
        EXPECT_EQ(Width(m_left), expected) << c.d;
        EXPECT_EQ(Width(m_left) + Width(m_middle), sum) << c.d << ": the sum stays";
        EXPECT_EQ(Width(m_right), right) << c.d << ": the other pane keeps its pixels";
        EXPECT_FALSE(m_bar->HasCapture());
    }
}

TEST_F(DividerTest, AFirstNeighbourAfterTheBarGrowsTheOtherWay)
{
    auto* bar = new CSizerHorizontalMovingPanel(m_panel, m_row, m_right, m_middle, false, "panel");
    // The row holds left, bar, middle, right at 0 to 3, so index 3 puts the new bar between middle
    // and right.
    m_row->Insert(3, bar, 0, wxEXPAND);
    m_row->Layout();
    const int right = Width(m_right);
    Drag(bar, 30);
    EXPECT_EQ(Width(m_right), right - 30);
    Drag(bar, -50);
    // The drags add up: 30 to the right takes 30 pixels from m_right, then 50 to the left gives 50
    // back, so it ends 20 above its start.
    EXPECT_EQ(Width(m_right), right + 20);
}

TEST_F(DividerTest, MovesWithoutAPressDoNothing)
{
    const int left = Width(m_left);
    const int proportion = m_row->GetItem(m_left)->GetProportion();
    SendMouse(m_bar, wxEVT_MOTION, wxPoint(80, 20));
    SendMouse(m_bar, wxEVT_LEFT_UP, wxPoint(80, 20));
    m_row->Layout();
    EXPECT_EQ(Width(m_left), left);
    EXPECT_EQ(m_row->GetItem(m_left)->GetProportion(), proportion) << "nothing frozen";
    EXPECT_FALSE(m_bar->HasCapture());
}

TEST_F(DividerTest, APressFreezesProportionsToPixels)
{
    const int left = Width(m_left);
    const int middle = Width(m_middle);
    SendMouse(m_bar, wxEVT_LEFT_DOWN, wxPoint(2, 2));
    EXPECT_TRUE(m_bar->HasCapture());
    // Widths of 150 and 300 become proportions 150 and 300, the same ratio as 1 to 2, so the next
    // layout leaves both panes where they are.
    EXPECT_EQ(m_row->GetItem(m_left)->GetProportion(), left);
    EXPECT_EQ(m_row->GetItem(m_middle)->GetProportion(), middle);
    EXPECT_EQ(m_row->GetItem(m_bar)->GetProportion(), 0) << "the bar itself is no sizer";
    SendMouse(m_bar, wxEVT_LEFT_UP, wxPoint(2, 2));
    // Later resizing keeps pane pixels, not shares: the extra width is
    // shared by pixel proportions.
    EXPECT_EQ(Width(m_left), left);
}

TEST_F(DividerTest, ClicksOnTheBarsPictureCountAsClicksOnTheBar)
{
    // The grip is taken by position, so this depends on the order in which the bar creates its
    // children.
    wxWindow* grip = m_bar->GetChildren()[1];
    const int left = Width(m_left);
    SendMouse(grip, wxEVT_LEFT_DOWN, wxPoint(1, 1));
    // The press is given in the grip's coordinates and the move in the bar's, so the grip's
    // position is added here. With the grip at x 3 the press counts as 4 and the move as 19, which
    // is 15 pixels; a press left untranslated at 1 would give 18.
    SendMouse(m_bar, wxEVT_MOTION, wxPoint(1 + grip->GetPosition().x + 15, 1 + grip->GetPosition().y));
    SendMouse(m_bar, wxEVT_LEFT_UP, wxPoint(1 + grip->GetPosition().x + 15, 1 + grip->GetPosition().y));
    EXPECT_EQ(Width(m_left), left + 15);
    EXPECT_EQ(grip->GetCursor().IsOk(), true);
}

TEST_F(DividerTest, TheBarShowsExactlyWithBothNeighbours)
{
    EXPECT_FALSE(m_bar->UpdateVisibility()) << "both shown: nothing to change";
    m_leftPane->Hide();
    EXPECT_TRUE(m_bar->UpdateVisibility());
    EXPECT_FALSE(m_bar->IsShown());
    // The result reports a change, not the visible state, so a repeated call gives false even
    // while the bar is hidden.
    EXPECT_FALSE(m_bar->UpdateVisibility());
    m_leftPane->Show();
    EXPECT_TRUE(m_bar->UpdateVisibility());
    EXPECT_TRUE(m_bar->IsShown());
}

TEST_F(DividerTest, DividersNextToOtherDividersSettle)
{
    // A stacked bar whose first neighbour is the side-by-side bar: it can
    // only follow once that bar has followed its own pane.
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* below = MakePane(m_panel);
    auto* stacked = new CSizerVerticalMovingPanel(m_panel, column, m_bar, below, true, "panel");
    column->Add(stacked, 0, wxEXPAND);
    column->Add(below, 1, wxEXPAND);
    m_right->Add(column, 1, wxEXPAND);
    m_row->Layout();
    // stacked is listed before the bar it depends on, so it lags one pass behind.
    const std::vector<ISizerMovingPanel*> dividers = {stacked, m_bar};
    EXPECT_EQ(SettleDividers(dividers), 1);
    m_leftPane->Hide();
    // Pass one hides m_bar after stacked has already been looked at, pass two hides stacked, and
    // pass three finds nothing to change and ends the loop. The count includes that last quiet
    // pass, which is why a settled set gives 1.
    EXPECT_EQ(SettleDividers(dividers), 3);
    EXPECT_FALSE(m_bar->IsShown());
    EXPECT_FALSE(stacked->IsShown());
    m_leftPane->Show();
    EXPECT_EQ(SettleDividers(dividers), 3);
    EXPECT_TRUE(stacked->IsShown());
}

class StackedDividerTest : public CFrameTest
{
};

TEST_F(StackedDividerTest, DragsShareHeightAndKeepRowsProportions)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxWindow* top = MakePane(m_panel);
    // The lower neighbour is a row of two panes side by side.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(MakePane(m_panel), 3, wxEXPAND);
    row->Add(MakePane(m_panel), 1, wxEXPAND);
    auto* bar = new CSizerVerticalMovingPanel(m_panel, column, top, row, true, "panel");
    column->Add(top, 1, wxEXPAND);
    column->Add(bar, 0, wxEXPAND);
    column->Add(row, 1, wxEXPAND);
    m_panel->SetSizer(column);
    m_frame->SetClientSize(400, 410);
    m_frame->Layout();
    column->Layout();
    const int sum = top->GetSize().GetHeight() + row->GetSize().GetHeight();
    const int topHeight = top->GetSize().GetHeight();
    const int rowWidths[] = {row->GetItem(size_t(0))->GetSize().GetWidth(),
                             row->GetItem(size_t(1))->GetSize().GetWidth()};
    // The expected heights are absolute and already contain the earlier drags: -60 and then 30
    // leave topHeight - 30. From 200 of a sum of 400 the top goes 140, 170, 1, 399.
    const struct
    {
        int d;
        int expected;
    } cases[] = {{-60, topHeight - 60}, {30, topHeight - 30}, {-5000, 1}, {5000, sum - 1}};
    for (const auto& c : cases) {
        SendMouse(bar, wxEVT_LEFT_DOWN, wxPoint(5, 2));
        SendMouse(bar, wxEVT_MOTION, wxPoint(5, 2 + c.d));
        SendMouse(bar, wxEVT_LEFT_UP, wxPoint(5, 2 + c.d));
        // Each drag starts from where the last one left the bar.
        EXPECT_EQ(top->GetSize().GetHeight(), c.expected) << c.d;
        EXPECT_EQ(top->GetSize().GetHeight() + row->GetSize().GetHeight(), sum) << c.d;
        EXPECT_EQ(row->GetItem(size_t(0))->GetSize().GetWidth(), rowWidths[0]) << c.d << ": widths in the row stay";
        EXPECT_EQ(row->GetItem(size_t(1))->GetSize().GetWidth(), rowWidths[1]) << c.d;
    }
    EXPECT_EQ(row->GetItem(size_t(0))->GetProportion(), 3) << "a row keeps its width shares";
}

TEST_F(StackedDividerTest, APressWithoutAContainerItemIsNotHandled)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxWindow* stray = MakePane(m_panel);
    wxWindow* below = MakePane(m_panel);
    // stray is named as a neighbour but never added to column, so the column has no item for it
    // and the press must leave the mouse uncaptured.
    auto* bar = new CSizerVerticalMovingPanel(m_panel, column, stray, below, true, "panel");
    column->Add(bar, 0, wxEXPAND);
    column->Add(below, 1, wxEXPAND);
    m_panel->SetSizer(column);
    SendMouse(bar, wxEVT_LEFT_DOWN, wxPoint(2, 2));
    EXPECT_FALSE(bar->HasCapture());
}

}  // namespace
