// The small dialogs built from fields show their whole title in the title
// bar of a window manager: each is at least as wide as its title in the
// title bar's bold face, with the bar's icon and its three buttons beside it.
#include "InputTestSupport.h"

#include "dialogs/NewLibraryObjectDialog.h"
#include "foundation/base/CommandIds.h"
#include "foundation/widgets/GenDialog.h"
#include "view/GridSettings.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

using namespace input_test;

namespace
{

// The window manager's title bar: the title centred in a bold face of
// 8 points, a picture at its left and three buttons at its right, each as
// wide as the bar is high, and padding around them (openbox's own theme
// shortens a title it cannot give that room).
constexpr int kTitlePoints = 8;
constexpr int kBarPictures = 4;
constexpr int kBarPadding = 24;
// The bar's height when no window manager draws one (the same bar).
constexpr int kPlainBarHeight = 20;

// What the title needs: its text beside the bar's pictures.
int TitleNeeds(wxDialog& dialog, int barHeight)
{
    wxClientDC dc(&dialog);
    dc.SetFont(wxFont(wxFontInfo(kTitlePoints).Family(wxFONTFAMILY_SWISS).Bold()));
    return dc.GetTextExtent(dialog.GetTitle()).x + kBarPictures * barHeight + kBarPadding;
}

class DialogTitlesTest : public CRealInputTest
{
};

TEST_F(DialogTitlesTest, EachFieldDialogIsWideEnoughForItsTitle)
{
    SGridSettings grid;
    const std::vector<std::pair<int, SGridSettings*>> cases = {
        {ID_NEW_MOVIE_CLIP, nullptr}, {ID_NEW_DRAWING_PAD, nullptr}, {ID_NEW_FLIP_ANIMATION, nullptr}, {0, &grid}};
    for (const auto& [command, settings] : cases) {
        SNewLibraryObject values;
        values.commandId = command;
        values.title = "Movie Clip1";
        values.width = values.height = 100;
        zowx::CGenDialog dialog;
        if (settings)
            BuildGridSettingsDialog(dialog, *settings);
        else
            BuildNewLibraryObjectDialog(dialog, values);
        int width = 0;
        int needs = 0;
        wxString title;
        wxTimer look;
        look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            wxDialog* shown = dialog.GetImpl();
            if (!shown || !shown->IsShownOnScreen() || !shown->IsModal())
                return;
            look.Stop();
            Pump(20);
            // The bar is the part of the frame above the client area.
            const int bar = shown->GetClientAreaOrigin().y + (shown->GetSize().y - shown->GetClientSize().y) -
                            (shown->GetSize().x - shown->GetClientSize().x) / 2;
            width = shown->GetSize().x;
            needs = TitleNeeds(*shown, bar > 4 ? bar : kPlainBarHeight);
            title = shown->GetTitle();
            SaveScreen("dialog_title_" + wxString::Format("%d", command) + ".png");
            shown->EndModal(wxID_CANCEL);
        });
        look.Start(50);
        dialog.ShowModal(m_frame);
        look.Stop();
        EXPECT_FALSE(title.empty());
        EXPECT_GE(width, needs) << "the title \"" << title << "\" is cut: the dialog is " << width << " wide";
    }
}

}  // namespace
