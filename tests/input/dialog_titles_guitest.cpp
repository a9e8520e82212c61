// The small dialogs built from fields show their whole title in the title
// bar of a window manager: each is at least as wide as its title in the
// title bar's bold face, with the bar's icon and its three buttons beside it.
// Each also shows whole: every field and button inside its client area, and
// the dialog centred over the main window.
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

// How far the dialog's centre may stand from the main window's: the frame a
// window manager adds around the dialog is not even (its bar is at the top).
constexpr int kCentreTolerance = 8;

// The dialog's controls that stand outside its client area, by name.
wxString ControlsOutsideClientArea(wxDialog& dialog)
{
    const wxRect client(dialog.ClientToScreen(wxPoint(0, 0)), dialog.GetClientSize());
    wxString outside;
    for (wxWindow* child : dialog.GetChildren())
        if (child->IsShown() && !client.Contains(child->GetScreenRect()))
            outside << " " << child->GetName() << " \"" << child->GetLabel() << "\"";
    return outside;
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
        wxString outside;
        wxRect shownRect;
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
            outside = ControlsOutsideClientArea(*shown);
            shownRect = shown->GetScreenRect();
            SaveScreen("dialog_title_" + wxString::Format("%d", command) + ".png");
            shown->EndModal(wxID_CANCEL);
        });
        look.Start(50);
        dialog.ShowModal(m_frame);
        look.Stop();
        EXPECT_FALSE(title.empty());
        EXPECT_GE(width, needs) << "the title \"" << title << "\" is cut: the dialog is " << width << " wide";
        EXPECT_TRUE(outside.empty()) << "\"" << title << "\" cuts off" << outside;
        const wxRect frame = m_frame->GetScreenRect();
        EXPECT_TRUE(frame.Contains(shownRect))
            << "\"" << title << "\" stands outside the main window: " << shownRect.x << "," << shownRect.y << " "
            << shownRect.width << "x" << shownRect.height << " in " << frame.x << "," << frame.y << " " << frame.width
            << "x" << frame.height;
        const wxPoint offset =
            shownRect.GetPosition() + shownRect.GetSize() / 2 - (frame.GetPosition() + frame.GetSize() / 2);
        EXPECT_LE(std::abs(offset.x), kCentreTolerance) << "\"" << title << "\" is off centre";
        EXPECT_LE(std::abs(offset.y), kCentreTolerance) << "\"" << title << "\" is off centre";
    }
}

}  // namespace
