// A new text made from the T button with the real mouse and keys stands in
// the middle of what the stage shows, as a new picture does.
#include "RealDialogsTest.h"

#include "view/MainViewPanel.h"
#include "view/ViewOptions.h"
#include "foundation/base/CommandIds.h"

#include <wx/button.h>

using namespace input_test;

namespace
{

using NewTextTest = CRealDialogsInputTest;

TEST_F(NewTextTest, TheTextButtonPutsTheNewTextInTheMiddleOfTheVisibleStage)
{
    // Zoomed in and scrolled: the middle of the view is not the page's.
    Command(ID_ZOOM_2X);
    const auto area = Stage()->GetVisibleRect();
    Stage()->SetScrollPosition(float(150 - area.origin.x), float(120 - area.origin.y), true);
    Pump(10);
    const auto shown = Stage()->CentreOffsetToPage(0, 0);
    ASSERT_GT(std::abs(shown.first - 320.0) + std::abs(shown.second - 240.0), 50.0) << "the view was not moved";
    wxWindow* button = m_frame->m_stagePanel->FindWindow(NViewTool::kText);
    ASSERT_NE(button, nullptr);
    bool typed = false;
    wxTimer poll;
    WhenTextDialogShows(poll, [&](CTextDialogBase2* dialog) {
        typed = TypeAndPressOk(*dialog, "Hi");
    });
    MoveTo(button->GetScreenRect().GetPosition() + wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
    m_sim.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return Page()->GetItemCount() == 1; }, 10));
    EXPECT_TRUE(typed);
    auto text = std::dynamic_pointer_cast<CZoTextItem>(Page()->GetItem(0));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetLetterCount(), 2);
    EXPECT_NEAR(text->GetCenter().x, std::trunc(shown.first), 0.5);
    EXPECT_NEAR(text->GetCenter().y, std::trunc(shown.second), 0.5);
    Pump(10);
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "") << "the button's help went with the dialog";
}

}  // namespace
