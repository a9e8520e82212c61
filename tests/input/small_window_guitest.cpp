// The main window at 900 x 700: every tool of the tool column and every
// field of the property pane can be reached with the real mouse.
#include "InputTestSupport.h"

#include "foundation/base/CommandIds.h"
#include "panes/PropertyCanvas.h"
#include "stage/StageSelection.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/SpinCtrl.h"

#include <wx/stattext.h>
#include "view/MainViewPanel.h"
#include "view/ViewOptions.h"
#include "view/MovingPanels.h"
#include "tests/support/require_tool.h"

using namespace input_test;

namespace
{

constexpr int kSmallWidth = 900;
constexpr int kSmallHeight = 700;
constexpr int kWheelTries = 30;
// The spacer at the right of the tool column's rows.
constexpr int kBarSpacer = 8;
// The X pointer buttons of the wheel.
constexpr int kWheelUp = 4;
constexpr int kWheelDown = 5;

class SmallWindowTest : public stage_test::CMainFrameTest
{
protected:
    void SetUp() override
    {
        CMainFrameTest::SetUp();
        m_frame->SetSize(0, 0, kSmallWidth, kSmallHeight);
        m_frame->Layout();
        m_frame->Raise();
        Pump(30);
    }
    // Whether the window is wholly inside what its scrolling parent shows.
    static bool IsWhollyShown(wxWindow& window, wxWindow& within)
    {
        return window.IsShownOnScreen() && within.GetScreenRect().Contains(window.GetScreenRect());
    }
    // The wheel turned over the panel until the window is wholly shown.
    bool WheelUntilShown(wxWindow& window, wxWindow& within, int direction)
    {
        const wxRect area = within.GetScreenRect();
        m_sim.MouseMove(area.GetPosition() + wxPoint(area.width / 2, area.height / 2));
        Pump(5);
        for (int i = 0; i < kWheelTries && !IsWhollyShown(window, within); ++i) {
            wxExecute(wxString::Format("xdotool click %d", direction), wxEXEC_SYNC | wxEXEC_NODISABLE);
            Pump(5);
        }
        return IsWhollyShown(window, within);
    }
    void ClickOn(wxWindow& window)
    {
        const wxRect r = window.GetScreenRect();
        m_sim.MouseMove(r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
        Pump(5);
        m_sim.MouseClick();
        Pump(10);
    }
    wxUIActionSimulator m_sim;
};

TEST_F(SmallWindowTest, TheEyedropperAndThePaneFieldsAreReachable)
{
    QZ_REQUIRE_TOOL("xdotool");
    SaveScreen("main_900x700.png");
    wxWindow* panel = m_frame->m_stagePanel;
    wxWindow* eyedropper = panel->FindWindow(NViewTool::kEyedropper);
    wxWindow* addItem = panel->FindWindow(ID_ADD_ITEM_FROM_FILE);
    ASSERT_NE(eyedropper, nullptr);
    ASSERT_NE(addItem, nullptr);
    EXPECT_TRUE(WheelUntilShown(*addItem, *panel, kWheelDown)) << "Add Item is out of reach";
    ASSERT_TRUE(WheelUntilShown(*eyedropper, *panel, kWheelUp)) << "the eyedropper is out of reach";
    ClickOn(*eyedropper);
    EXPECT_TRUE(PumpUntil([&] { return m_view->GetMouseMode() == NViewTool::kEyedropper; }, 2));
    SaveScreen("main_900x700_scrolled.png");

    // A rectangle's rows: every caption and field reachable in the pane.
    auto* doc = dynamic_cast<CZoFlashDocument*>(m_doc);
    const auto page = doc->GetDocRoot()->GetPage(0);
    auto rect = CZoRectItem::Create();
    rect->SetCenter({100, 100});
    rect->SetSize({60, 40});
    m_view->InitNewItemLifeTime(page, *rect);
    ASSERT_TRUE(m_view->SubmitCommand(new NZoCommand::CNewItem(ID_ADD_RECTANGLE, doc, page, rect)));
    SelectObjects(*m_view, {rect});
    m_view->RefreshEditingView(false);
    Pump(30);
    SaveScreen("main_900x700_rect.png");
    CPropertyCanvas* pane = m_frame->m_propertyCanvas;
    ASSERT_NE(pane, nullptr);
    // What the pane shows or can scroll to, in its own coordinates.
    const int reach = std::max(pane->GetClientSize().x, pane->GetVirtualSize().x);
    int viewX = 0;
    pane->GetViewStart(&viewX, nullptr);
    int pixelLabels = 0;
    bool widthRead = false;
    for (wxWindow* child : pane->GetChildren()) {
        if (!child->IsShown())
            continue;
        EXPECT_LE(child->GetRect().GetRight() + viewX, reach) << "out of reach: " << child->GetLabel();
        if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->GetLabel() == UiStrings::kUnitPixel)
            ++pixelLabels;
        if (auto* spin = dynamic_cast<zowx::CZoSpinCtrl*>(child); spin && spin->GetValue() == 60)
            widthRead = true;
    }
    EXPECT_GE(pixelLabels, 2) << "the Pixel units of width and height";
    EXPECT_TRUE(widthRead) << "the width field shows the rectangle's width";
    m_doc->Modify(false);
}

// The column's scroll bar lies over the spacer at its right: choosing the
// paint bucket, whose tolerance field is the widest row, widens the column
// by nothing, the stage stays where it was and no option is under the bar.
TEST_F(SmallWindowTest, TheScrollBarNeitherMovesTheStageNorCoversAnOption)
{
    QZ_REQUIRE_TOOL("xdotool");
    wxWindow* panel = m_frame->m_stagePanel;
    wxWindow* bucket = panel->FindWindow(NViewTool::kPaintBucket);
    ASSERT_NE(bucket, nullptr);
    const wxRect stage = m_frame->m_stageCanvas->GetScreenRect();
    const int width = panel->GetSize().x;
    ASSERT_TRUE(WheelUntilShown(*bucket, *panel, kWheelDown)) << "the paint bucket is out of reach";
    ClickOn(*bucket);
    ASSERT_TRUE(PumpUntil([&] { return m_view->GetMouseMode() == NViewTool::kPaintBucket; }, 2));
    Pump(20);
    EXPECT_GT(panel->GetScrollRange(wxVERTICAL), panel->GetScrollThumb(wxVERTICAL)) << "the column scrolls";
    EXPECT_EQ(panel->GetSize().x, width);
    EXPECT_EQ(m_frame->m_stageCanvas->GetScreenRect(), stage) << "the stage moved";
    // The spacer the bar lies over stays free of options.
    const int free = std::min(panel->GetClientSize().x, panel->GetSize().x - kBarSpacer);
    for (wxWindow* child : panel->GetChildren()) {
        if (child->IsShown()) {
            EXPECT_LE(child->GetRect().GetRight() + 1, free) << "under the bar: " << child->GetId();
        }
    }
}

// At 800 x 600 the divider between the page list and the stage moves with
// the real mouse, up and down, and the stage gets the height it gives up.
TEST_F(SmallWindowTest, ThePageListDividerMovesInASmallWindow)
{
    m_frame->SetSize(0, 0, 800, 600);
    m_frame->Layout();
    Pump(30);
    wxWindow* divider = m_frame->m_pageListStageDivider;
    wxWindow* pageList = m_frame->m_paneCanvases[NViewPane::kPageList];
    wxWindow* stage = m_frame->m_stageCanvas;
    ASSERT_TRUE(divider && pageList && stage);
    ASSERT_TRUE(divider->IsShownOnScreen());
    SaveScreen("main_800x600.png");
    // Up by more than the page list's starting height leaves it: it may
    // shrink to its least.
    for (const int by : {40, -160}) {
        SCOPED_TRACE(by);
        const int listBefore = pageList->GetSize().y;
        const int stageBefore = stage->GetSize().y;
        const wxRect bar = divider->GetScreenRect();
        const wxPoint from(bar.x + bar.width / 2, bar.y + bar.height / 2);
        m_sim.MouseMove(from);
        Pump(5);
        m_sim.MouseDown();
        Pump(5);
        for (int step = 1; step <= 4; ++step) {
            m_sim.MouseMove(from + wxPoint(0, by * step / 4));
            Pump(5);
        }
        m_sim.MouseUp();
        Pump(20);
        EXPECT_EQ(pageList->GetSize().y, listBefore + by) << "the page list";
        EXPECT_EQ(stage->GetSize().y, stageBefore - by) << "the stage";
        wxMilliSleep(600);  // no double click
        Pump(5);
    }
    SaveScreen("main_800x600_moved.png");
}

}  // namespace
