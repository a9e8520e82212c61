#include "app/AboutBox.h"
#include "app/AboutMovie.h"

#include "foundation/base/Environment.h"
#include "foundation/base/UiStrings.h"
#include "platform/player/PlayerControl.h"

#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace {

constexpr int kSpacer = 8;
constexpr int kTextBorder = 4;

bool WriteMovie(const wxString& path)
{
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(NAboutMovie::kBytes, NAboutMovie::kSize) == NAboutMovie::kSize &&
           file.Close();
}

} // namespace

void ShowAboutBox(wxWindow* parent)
{
    zowx::zoTempFileCreator temp;
    const wxString movie = temp.Create("swf", true);
    if (movie.empty() || !WriteMovie(movie))
        return;
    wxDialog dialog(parent, wxID_ANY, UiStrings::kAboutTitle, wxDefaultPosition, wxDefaultSize,
                    wxDEFAULT_DIALOG_STYLE, "dialog");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* player = new NPlayer::CPlayerControl;
    if (player->Create(&dialog, wxSize(NAboutMovie::kWidth, NAboutMovie::kHeight), "control")) {
        player->LoadMovie(movie);
        sizer->Add(player, 1, wxEXPAND);
    } else {
        // Without the player the dialog still shows the version.
        delete player;
    }
    sizer->Add(new wxStaticText(&dialog, wxID_ANY, UiStrings::kAboutVersionPrefix + UiStrings::kVersion,
                                wxDefaultPosition, wxDefaultSize, 0, "staticText"),
               0, wxALL | wxALIGN_CENTER_HORIZONTAL, kTextBorder);
    sizer->Add(new wxStaticLine(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                                "staticLine"),
               0, wxEXPAND);
    sizer->AddSpacer(kSpacer);
    sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK), 0, wxALIGN_CENTER_HORIZONTAL);
    sizer->AddSpacer(kSpacer);
    dialog.SetSizerAndFit(sizer);
    dialog.Centre();
    dialog.ShowModal();
}
