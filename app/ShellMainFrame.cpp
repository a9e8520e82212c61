/*
 * Gives a document view a frame with a menu bar and starts the automatic update check once per
 * process. The constructor enters the frame in the manager's list and the destructor takes it out,
 * so the list follows the frame's lifetime. The manager passed in must not be null, as the
 * constructor uses it at once.
 */
#include "app/ShellMainFrame.h"
#include "app/ZoDocManager.h"

#include <wx/menu.h>

namespace {

const char* const kMenuTitles[] = {"&File", "&Edit", "&View", "&Insert", "&Modify", "&Control", "&Window"};

wxString MakeTitle(wxDocument* doc)
{
    return doc->GetUserReadableName() + " - " + CZoFlashApp::kAppName;
}

} // namespace

CShellMainFrame::CShellMainFrame(wxDocument* doc, wxView* view, wxWindow* parent,
                                 CZoFlashApp::CZoDocManager* manager)
    : wxDocChildFrame(doc, view, wxDynamicCast(parent, wxFrame), wxID_ANY, MakeTitle(doc), wxDefaultPosition,
                      wxSize(800, 600), wxDEFAULT_FRAME_STYLE, "frame"),
      m_manager(manager)
{
    auto* bar = new wxMenuBar;
    for (const char* title : kMenuTitles)
        bar->Append(new wxMenu, title);
    // Index 0 is the File menu because it stands first in kMenuTitles.
    bar->GetMenu(0)->Append(wxID_CLOSE);
    SetMenuBar(bar);
    m_manager->AddFrame(this);
    Bind(wxEVT_IDLE, &CShellMainFrame::OnFirstIdle, this);
}

void CShellMainFrame::OnFirstIdle(wxIdleEvent& event)
{
    event.Skip();
    // Each frame handles idle just once; the static flag below then limits the check to one frame.
    Unbind(wxEVT_IDLE, &CShellMainFrame::OnFirstIdle, this);
    // The first idle moment of the program's first main frame runs the
    // automatic update check.
    static bool s_checked = false;
    if (s_checked)
        return;
    // Set before the call, so idle events of another frame during the check cannot start a second
    // one.
    s_checked = true;
    if (auto* app = dynamic_cast<CZoFlashApp*>(wxTheApp))
        app->CheckForUpdates(false);
}

CShellMainFrame::~CShellMainFrame()
{
    // The manager may be gone when a frame deleted late goes.
    if (wxDocManager::GetDocumentManager() == m_manager)
        m_manager->RemoveFrame(this);
}

void CShellMainFrame::Iconize(bool iconize)
{
    if (iconize) {
        // Read before minimising, while the frame still has its earlier state: a maximised frame
        // stores true here and is maximised again on restoring.
        m_wasMaximized = IsMaximized();
        wxDocChildFrame::Iconize(true);
        return;
    }
    wxDocChildFrame::Iconize(false);
    if (m_wasMaximized)
        Maximize(true);
}
