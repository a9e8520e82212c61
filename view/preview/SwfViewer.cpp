/*
 * Shows a movie in a modal window, either as a preview or as the About movie. A viewer call first
 * probes for the player, then gives a dialog its paths and size, and only then creates it, since
 * creation builds the player control from those values. Creation runs virtual steps in a fixed
 * order, and a derived dialog changes the window by overriding one. The dialogs and the zoom
 * notice run through one replaceable modal runner. A preview also writes a temporary folder, which
 * has to outlive the dialog that plays from it.
 */
#include "view/preview/SwfViewer.h"

#include "view/preview/PreviewFailure.h"
#include "view/preview/PreviewFiles.h"
#include "view/preview/SwfCtrl.h"
#include "foundation/widgets/DCGuards.h"
#include "foundation/base/Environment.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/Controls.h"
#include "platform/player/PlayerProbe.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/richmsgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <memory>

namespace
{

constexpr int kSpacer = 8;
constexpr int kTextBorder = 4;

// The reduced-size notice stays off for the rest of the run once asked.
bool s_zoomNoticeOff = false;

// The reference lets SetModalRunner replace the runner in place; it starts out empty, which
// selects the normal modal run.
CSwfViewer::TModalRunner& ModalRunner()
{
    static CSwfViewer::TModalRunner runner;
    return runner;
}

int RunModal(wxDialog& dialog)
{
    const CSwfViewer::TModalRunner& runner = ModalRunner();
    if (runner)
        return runner(dialog);
    // The guard must be a named local so that it lasts until ShowModal returns. A replacement
    // runner gets no guard.
    CFramesDisabler disabled;
    return dialog.ShowModal();
}

wxRect WorkAreaOf(int display)
{
    // An empty rectangle tells ChooseZoomStep to use the primary area instead.
    if (display == wxNOT_FOUND || display >= static_cast<int>(wxDisplay::GetCount()))
        return wxRect();
    return wxDisplay(static_cast<unsigned>(display)).GetClientArea();
}

}  // namespace

int GetCaptionHeight(wxWindow* parent)
{
    wxWindow* top = parent ? wxGetTopLevelParent(parent) : nullptr;
    if (top && top->IsShown()) {
        // The difference takes in the borders as well as the caption: 600 outside and 570 inside
        // give 30. A hidden or absent top window, or a difference of zero, falls through to the
        // default.
        const int caption = top->GetSize().y - top->GetClientSize().y;
        if (caption > 0)
            return caption;
    }
    return NSwfPreview::kDefaultCaptionHeight;
}

// ---- The dialogs --------------------------------------------------------------------

void CSwfViewDlg::SetMovie(const wxString& path, int width, int height, const wxString& title)
{
    // Only stored here: Create reads the title and AddPlayerControl the rest, so a call after
    // Create changes nothing in the window.
    m_path = path;
    m_width = width;
    m_height = height;
    m_title = title;
}

// An empty folder also makes AddPlayerControl forbid the movie to load others.
void CSwfViewDlg::SetServed(const wxString& root, const wxString& folder, const wxString& file)
{
    m_servedRoot = root;
    m_servedFolder = folder;
    m_servedFile = file;
}

// The steps are called from here and not from a constructor, where a derived class's overrides
// would not yet be reached.
bool CSwfViewDlg::Create(wxWindow* parent)
{
    if (!wxDialog::Create(parent, wxID_ANY, m_title.empty() ? UiStrings::kTitlePreviewWindow : m_title,
                          wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog"))
        return false;
    zowx::MakeComposited(this);
    Bind(wxEVT_CHAR_HOOK, &CSwfViewDlg::OnCharHook, this);
    CreateTopSizer();
    AddContent();
    AddExtras();
    // Fitting comes after the extras so that the window's size includes them.
    GetSizer()->Fit(this);
    Layout();
    return true;
}

void CSwfViewDlg::OnCharHook(wxKeyEvent& event)
{
    // The preview has no Cancel button, so the dialog's own Escape handling
    // finds nothing to press: Escape closes it as its close box does (which
    // presses the OK button where there is one).
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
        Close();
        return;
    }
    // Without this, keys other than plain Escape would stop here and not reach the focused
    // control.
    event.Skip();
}

void CSwfViewDlg::CreateTopSizer()
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void CSwfViewDlg::AddContent()
{
    AddPlayerControl();
}

void CSwfViewDlg::AddPlayerControl()
{
    auto* player = new CSwfCtrl;
    player->SetServedRoot(m_servedRoot);
    player->LimitServedFiles(m_servedFolder, m_servedFile);
    // The shell reads its line and images and loads the movie; the About
    // movie loads nothing.
    player->AllowMovieLoads(!m_servedFolder.empty());
    // Until the player shows the first frame the window says it is loading
    // instead of staying black.
    player->SetLoadingText(UiStrings::kPreviewLoading);
    if (!player->Create(this, wxSize(m_width, m_height), "control")) {
        // The dialog still opens, without a player.
        delete player;
        return;
    }
    // Set only after a successful Create, so GetPlayer returns null for a dialog that opened
    // without a player. From here on the dialog destroys the control as its child window.
    m_player = player;
    player->LoadMovie(m_path);
    GetSizer()->Add(player, 1, wxEXPAND);
}

// Runs after AddContent, so these rows land below the movie; they are added even when the player
// could not be created.
void CAboutSwfViewDlg::AddExtras()
{
    wxSizer* sizer = GetSizer();
    sizer->Add(new wxStaticText(this, wxID_ANY, UiStrings::kAboutVersionPrefix + UiStrings::kVersion, wxDefaultPosition,
                                wxDefaultSize, 0, "staticText"),
               0, wxALL | wxALIGN_CENTER_HORIZONTAL, kTextBorder);
    sizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
               wxEXPAND);
    sizer->AddSpacer(kSpacer);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(CreateStdDialogButtonSizer(wxOK));
    sizer->Add(row, 0, wxALIGN_CENTER_HORIZONTAL);
    sizer->AddSpacer(kSpacer);
}

// ---- The viewer ---------------------------------------------------------------------

CSwfViewer::TModalRunner CSwfViewer::SetModalRunner(TModalRunner runner)
{
    // The old runner is handed back so a caller can restore it later. The moved-from object holds
    // no dependable value until the next line assigns it.
    TModalRunner previous = std::move(ModalRunner());
    ModalRunner() = std::move(runner);
    return previous;
}

bool CSwfViewer::IsPlayerInstalled()
{
    if (NPlayer::ProbeInstalledPlayer().available)
        return true;
    zowx::ShowMessage(UiStrings::kMsgPreviewTypeFailed, wxOK | wxICON_EXCLAMATION);
    return false;
}

int CSwfViewer::ChooseZoom(wxWindow* parent, const wxSize& movie)
{
    // The display under the centre of the parent; the primary one otherwise.
    int nearest = wxNOT_FOUND;
    // A parent at (100, 50) sized 800 by 600 is looked up at (500, 350). A centre outside every
    // display gives wxNOT_FOUND, the same as no parent.
    if (parent) {
        const wxRect rect = parent->GetScreenRect();
        nearest = wxDisplay::GetFromPoint(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2));
    }
    return NSwfPreview::ChooseZoomStep(WorkAreaOf(nearest), WorkAreaOf(0), GetCaptionHeight(parent), movie);
}

void CSwfViewer::WarnZoomed(wxWindow* parent, int percent)
{
    if (s_zoomNoticeOff)
        return;
    wxRichMessageDialog notice(parent, zolib::FormatText(UiStrings::kMsgPreviewReducedFormat, percent),
                               wxTheApp ? wxTheApp->GetAppDisplayName() : UiStrings::kAppTitle, wxOK);
    notice.ShowCheckBox(UiStrings::kCheckDoNotDisplayAgain, s_zoomNoticeOff);
    RunModal(notice);
    // Read after the modal run, while the notice object still exists; the flag lives in memory
    // only.
    s_zoomNoticeOff = notice.IsCheckBoxChecked();
}

// True means the window was created and has been closed again; the modal result is dropped.
bool CSwfViewer::RunDialog(CSwfViewDlg& dialog, wxWindow* parent)
{
    if (!dialog.Create(parent))
        return false;
    RunModal(dialog);
    return true;
}

bool CSwfViewer::Preview(wxWindow* parent, const wxString& moviePath, const wxSize& movieSize, float frameRate,
                         int backgroundColor, bool loop)
{
    if (!IsPlayerInstalled())
        return false;
    // Chosen before anything is written, because the title, the parameter line and the player's
    // size all depend on it.
    const int zoom = ChooseZoom(parent, movieSize);
    wxString title = UiStrings::kTitlePreviewWindow;
    if (zoom != 100) {
        WarnZoomed(parent, zoom);
        title = zolib::FormatText(UiStrings::kTitlePreviewWindowZoomFormat, zoom);
    }
    // Every file is written whole before the window opens; the folder's
    // object removes exactly those when the preview ends.
    NSwfPreview::CPreviewFolder folder;
    // Writing is tried only in a folder that was made. On either failure the return destroys the
    // folder object, which removes whatever was written.
    if (!folder.Create() ||
        !NSwfPreview::WritePreviewFolder(folder, moviePath, movieSize, frameRate, backgroundColor, zoom, loop)) {
        ShowPreviewFailure(zolib::FormatText(UiStrings::kMsgPlayerFilesNotWrittenFormat, zowx::GetRunTempFolder()));
        return false;
    }
    const wxSize player = NSwfPreview::PlayerSizeFor(movieSize, zoom);
    // Declared after the folder, so it is destroyed first and the files stay in place as long as
    // the player exists.
    CSwfViewDlg dialog;
    // The dialog plays the shell from the new folder, not moviePath itself. Below, wxFileName
    // takes the folder's last part as a file name, so "/run/p1" yields "/run" as the root.
    dialog.SetMovie(folder.GetPath() + "/" + UiStrings::kPreviewFileName, player.x, player.y, title);
    // The shell reads its own folder and the movie beside that folder.
    dialog.SetServed(wxFileName(folder.GetPath()).GetPath(), folder.GetPath(), moviePath);
    return RunDialog(dialog, parent);
}

// The movie is played directly at the given size, with no shell, zoom step or temporary folder.
bool CSwfViewer::ShowAboutMovie(wxWindow* parent, const wxString& moviePath, int width, int height)
{
    if (!IsPlayerInstalled())
        return false;
    CAboutSwfViewDlg dialog;
    dialog.SetMovie(moviePath, width, height, UiStrings::kAboutTitle);
    dialog.SetServed(wxString(), wxString(), moviePath);
    return RunDialog(dialog, parent);
}
