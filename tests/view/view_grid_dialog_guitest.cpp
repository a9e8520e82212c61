// The grid dialog of the view as the user meets it: the opacity shown in
// percent, the values stored on OK, nothing stored on Cancel.
#include "view_fakes.h"

#include "view/GridSettings.h"
#include "view/ViewOptions.h"
#include "foundation/base/CommandIds.h"
#include "foundation/widgets/GenDialog.h"
#include "foundation/widgets/SpinCtrl.h"
#include "tests/foundation/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>

#include <functional>

using namespace view_test;

namespace
{

// The dialog numbers its controls down from its first id, in item order.
constexpr int kFirstId = zowx::CGenDialogTypes::CGenDialogImpl::kFirstId;
constexpr int kWidthId = kFirstId - 1;
constexpr int kHeightId = kFirstId - 2;
// Offset 3 is skipped because no test here touches that item. The offsets follow the dialog's item
// order, so adding or moving an item there shifts every id after it.
constexpr int kOpacityId = kFirstId - 4;
constexpr int kShowGridId = kFirstId - 5;
constexpr int kSnapId = kFirstId - 6;

// The modal dialog open now.
wxDialog* OpenDialog()
{
    // The test frame is a top-level window too, so both the cast and the modal check are needed to
    // pass over it.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

class GridDialogTest : public qztest::CFrameTest
{
protected:
    void SetUp() override
    {
        qztest::CFrameTest::SetUp();
        view.SetDocument(&document);
        view.SetViewFrame(&frame);
        // The document and the frame are set before OnCreate runs. Clearing the log afterwards
        // keeps entries made during set-up out of the tests' checks.
        view.OnCreate(&document, 0);
        log.clear();
    }
    void TearDown() override
    {
        view.SetViewFrame(nullptr);
        qztest::CFrameTest::TearDown();
    }
    // Opens the view's dialog, lets the action read and edit it, then
    // presses the button.
    void Run(const std::function<void(wxDialog&)>& edit, int button)
    {
        // Queued before the command is sent, because ProcessEvent returns only once the modal
        // dialog has closed. A failed ASSERT inside the edit action leaves just that action, so
        // the button is still pressed.
        qztest::WhenModal([edit, button] {
            wxDialog* dialog = OpenDialog();
            ASSERT_NE(dialog, nullptr);
            edit(*dialog);
            qztest::Click(dialog, button);
            // If the button left the dialog open, Cancel ends it; otherwise the modal loop would
            // keep the test waiting.
            if (dialog->IsModal())
                qztest::Click(dialog, wxID_CANCEL);
        });
        wxCommandEvent event(wxEVT_MENU, ID_GRID_SETTINGS);
        view.ProcessEvent(event);
    }
    static zowx::CZoSpinCtrl* Spin(wxDialog& dialog, int id)
    {
        // Null when the id is missing or belongs to another kind of control.
        return dynamic_cast<zowx::CZoSpinCtrl*>(dialog.FindWindow(id));
    }

    wxDocManager manager;
    CTestDocument document;
    // Declared before the frame, which is built with a reference to it.
    Log log;
    CFakeFrame frame{log};
    CMainView view;
};

TEST_F(GridDialogTest, OpacityInPercentAndBack)
{
    EXPECT_EQ(view.GetGridAlpha(), 51);
    struct
    {
        const char* typed;
        // The alpha expected after OK, percent * 255 / 100 rounded: 20 gives 51, and 50 gives
        // 127.5, stored as 128.
        int alpha;
    } cases[] = {{"20", 51}, {"100", 255}, {"0", 0}, {"50", 128}};
    for (const auto& c : cases) {
        // No percent is negative, so -1 fails the comparison below if the action never ran.
        int shown = -1;
        // The view keeps its alpha between cases, so the third dialog opens on the 255 stored by
        // the second and must show 100.
        const int before = view.GetGridAlpha();
        Run(
            [&](wxDialog& dialog) {
                zowx::CZoSpinCtrl* opacity = Spin(dialog, kOpacityId);
                ASSERT_NE(opacity, nullptr);
                // Read before the new text is typed, so this is the value the dialog opened with.
                shown = opacity->GetValue();
                EXPECT_EQ(dialog.GetTitle(), "Grid Settings");
                opacity->GetEditPart()->SetValue(c.typed);
            },
            wxID_OK);
        EXPECT_EQ(shown, GridPercentOfAlpha(before)) << c.typed;
        EXPECT_EQ(view.GetGridAlpha(), c.alpha) << c.typed;
    }
}

// Rounding of the percent shown, without a dialog.
TEST_F(GridDialogTest, TheDialogShowsTwentyForFiftyOne)
{
    const SGridSettings settings = SGridSettings::Of(20, 20, *wxBLACK, 51, false, false);
    EXPECT_EQ(settings.percent, 20);
}

TEST_F(GridDialogTest, OkStoresEverythingAndRedrawsCancelKeepsAll)
{
    Run(
        [](wxDialog& dialog) {
            Spin(dialog, kWidthId)->GetEditPart()->SetValue("35");
            Spin(dialog, kHeightId)->GetEditPart()->SetValue("150");  // held at 100
            auto* show = dynamic_cast<wxCheckBox*>(dialog.FindWindow(kShowGridId));
            ASSERT_NE(show, nullptr);
            show->SetValue(true);
        },
        wxID_OK);
    EXPECT_EQ(view.GetGridWidth(), 35);
    EXPECT_EQ(view.GetGridHeight(), 100);
    EXPECT_TRUE(view.GetViewFlag(ID_SHOW_GRID));
    EXPECT_FALSE(view.GetViewFlag(ID_SNAP_TO_GRID));
    // The log was empty before the dialog opened, so this entry comes from the OK run.
    EXPECT_NE(std::find(log.begin(), log.end(), "stage"), log.end());

    // Drops the entries of the OK run, so the empty log at the end speaks for Cancel alone.
    log.clear();
    Run(
        [](wxDialog& dialog) {
            Spin(dialog, kWidthId)->GetEditPart()->SetValue("5");
            Spin(dialog, kOpacityId)->GetEditPart()->SetValue("90");
            dynamic_cast<wxCheckBox*>(dialog.FindWindow(kSnapId))->SetValue(true);
        },
        wxID_CANCEL);
    // 35 is left from the OK run and 51 is the starting alpha; the typed 5 and 90 are dropped.
    EXPECT_EQ(view.GetGridWidth(), 35);
    EXPECT_EQ(view.GetGridAlpha(), 51);
    EXPECT_FALSE(view.GetViewFlag(ID_SNAP_TO_GRID));
    EXPECT_TRUE(log.empty());
}

}  // namespace
