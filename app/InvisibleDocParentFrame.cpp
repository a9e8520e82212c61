#include "app/InvisibleDocParentFrame.h"
#include "app/PhotoAlbum.h"
#include "app/StartupDialog.h"
#include "app/ZoDocManager.h"

#include "view/document/ShellDialogs.h"
#include "foundation/base/BoundedRead.h"
#include "foundation/base/FileNames.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"

#include <wx/filename.h>

wxBEGIN_EVENT_TABLE(CInvisibleDocParentFrame, wxDocParentFrame) EVT_ACTIVATE(CInvisibleDocParentFrame::OnActivate)
    wxEND_EVENT_TABLE()

        CInvisibleDocParentFrame::CInvisibleDocParentFrame(CZoFlashApp::CZoDocManager* manager)
    : wxDocParentFrame(manager, nullptr, wxID_ANY, UiStrings::kAppTitle, wxDefaultPosition, wxDefaultSize,
                       wxDEFAULT_FRAME_STYLE | wxFRAME_NO_TASKBAR, "frame"),
      m_manager(manager)
{
    // A dialog without a parent of its own is given the application's top
    // window as its owner, and the toolkit shows a message box's owner: this
    // frame, blank, would appear behind it for the rest of the session.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_TRANSIENT);
    m_startup = new CStartupDialog(manager);
    m_startup->SetPhotoAlbumMaker([manager](wxWindow* parent) { return MakePhotoAlbum(manager, parent); });
    m_startup->Hide();
}

CInvisibleDocParentFrame::~CInvisibleDocParentFrame()
{
    if (m_manager && m_manager->GetParentFrame() == this)
        m_manager->SetParentFrame(nullptr);
    // The menu has no parent: it goes with the frame, out of sight at once.
    if (m_startup) {
        m_startup->Hide();
        m_startup->Destroy();
        m_startup = nullptr;
    }
}

bool CInvisibleDocParentFrame::Show(bool show)
{
    if (!m_startup)
        return false;
    if (show && !m_startup->IsShown())
        m_startup->Centre(wxBOTH | wxCENTRE_ON_SCREEN);
    return m_startup->Show(show);
}

bool CInvisibleDocParentFrame::IsShown() const
{
    return m_startup && m_startup->IsShown();
}

void CInvisibleDocParentFrame::ReceiveHandOff(const wxString& path)
{
    // Only an absolute path without NUL that ends in a file name names one
    // file for certain; FileExists answers only for regular files, so a FIFO
    // cannot hang the load.
    const wxFileName name(path);
    const bool plainPath =
        !path.empty() && path.find(wxUniChar(0)) == wxString::npos && name.IsAbsolute() && !name.GetFullName().empty();
    const wxString reason = plainPath ? zowx::CheckReadableFile(path) : wxString();
    if (plainPath && reason.empty() && wxFileName::FileExists(path)) {
        Show(false);
        m_manager->SetShowFrames(true);
        if (m_manager->CreateDocument(path, wxDOC_SILENT))
            return;
        // A file that does not open must not leave the program without a
        // window.
    } else if (!reason.empty()) {
        // A document that cannot be read is said, with its name and why,
        // before the start-up menu comes.
        GetShellDialogs().ShowMessage(zolib::FormatText(UiStrings::kMsgWithFileNameFormat,
                                                        UiStrings::kMsgLoadFileFailed + "\n" + reason,
                                                        zowx::ShownFileName(path)),
                                      wxOK | wxICON_WARNING);
    }
    // The start-up dialog, which this frame shows: the application's top
    // window is the last active document window.
    Show(true);
}

void CInvisibleDocParentFrame::OnActivate(wxActivateEvent& event)
{
    static int s_depth = 0;
    event.Skip();
    if (s_depth > 0)
        return;
    ++s_depth;
    for (wxWindow* child : GetChildren()) {
        if (dynamic_cast<wxDocChildFrame*>(child) && child->IsShown()) {
            child->Raise();
            child->Refresh(true);
            break;
        }
    }
    --s_depth;
}
