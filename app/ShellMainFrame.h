// The window of a document view until the main window with its panes takes
// its place: a document child frame with the seven menus, the last of them
// the Window menu, listed in the document manager's frame list.
#pragma once

#include "app/ZoFlashApp.h"

#include <wx/docview.h>

class CShellMainFrame : public wxDocChildFrame
{
public:
    CShellMainFrame(wxDocument* doc, wxView* view, wxWindow* parent, CZoFlashApp::CZoDocManager* manager);
    ~CShellMainFrame() override;

    // Un-minimising shows the frame as it was before.
    void Iconize(bool iconize = true) override;

private:
    void OnFirstIdle(wxIdleEvent& event);

    CZoFlashApp::CZoDocManager* m_manager;
    bool m_wasMaximized = false;
};
