// The dialogs of new movie clips, drawing pads and flip animations: their
// ranges as the user meets them.
#include "dialogs/NewLibraryObjectDialog.h"
#include "foundation/base/CommandIds.h"
#include "foundation/widgets/GenDialog.h"
#include "foundation/widgets/SpinCtrl.h"
#include "tests/foundation/GuiTestSupport.h"

#include <gtest/gtest.h>

namespace
{

// The builder numbers its controls down from its first id; the title and
// the spacer come first.
constexpr int kFirstNumberId = zowx::CGenDialogTypes::CGenDialogImpl::kFirstId - 3;

class NewLibraryDialogTest : public qztest::CFrameTest
{
protected:
    // Types the numbers into the fields in order and presses OK; when the
    // dialog stays open it is cancelled.
    int Run(SNewLibraryObject& values, const std::vector<wxString>& numbers)
    {
        zowx::CGenDialog dialog;
        BuildNewLibraryObjectDialog(dialog, values);
        wxDialog* window = dialog.GetImpl();
        qztest::WhenModal([window, numbers] {
            for (std::size_t i = 0; i < numbers.size(); ++i) {
                auto* spin = dynamic_cast<zowx::CZoSpinCtrl*>(window->FindWindow(kFirstNumberId - static_cast<int>(i)));
                ASSERT_NE(spin, nullptr) << i;
                spin->GetEditPart()->SetValue(numbers[i]);
            }
            qztest::Click(window, wxID_OK);
            if (window->IsModal())
                qztest::Click(window, wxID_CANCEL);
        });
        return dialog.ShowModal(m_frame);
    }
    qztest::CMessageBoxAnswerer boxes;
};

// The spin fields never let a value outside the range through: a typed 0 or
// 3001 reaches the document as the nearest end of the range.
TEST_F(NewLibraryDialogTest, SidesFromOneTo3000)
{
    const struct
    {
        const char* width;
        int result;
        int stored;
    } cases[] = {{"0", wxID_OK, 1}, {"3001", wxID_OK, 3000}, {"1", wxID_OK, 1}, {"3000", wxID_OK, 3000}};
    for (const auto& c : cases) {
        SNewLibraryObject values;
        values.commandId = ID_NEW_MOVIE_CLIP;
        values.title = "Movie Clip1";
        values.width = values.height = 100;
        EXPECT_EQ(Run(values, {c.width, "100"}), c.result) << c.width;
        EXPECT_EQ(values.width, c.stored) << c.width;
    }
}

TEST_F(NewLibraryDialogTest, FlipAnimationsTake16000FramesAndNoShownExposures)
{
    SNewLibraryObject values;
    values.commandId = ID_NEW_FLIP_ANIMATION;
    values.title = "Flip Animation1";
    values.width = 320;
    values.height = 240;
    EXPECT_EQ(Run(values, {"16000", "320", "240", "0"}), wxID_OK);
    EXPECT_EQ(values.frames, 16000);
    EXPECT_EQ(values.exposures, 0);

    EXPECT_EQ(Run(values, {"16001", "0", "240", "101"}), wxID_OK);
    EXPECT_EQ(values.frames, 16000);
    EXPECT_EQ(values.width, 1);
    EXPECT_EQ(values.exposures, 100);
}

}  // namespace
