// The hidden frame above all main frames: parent of every main frame, owner
// of the start-up menu, and receiver of the paths that another starting copy
// of the program hands over. Showing or hiding it shows or hides the
// start-up menu; the frame itself never shows.
#pragma once

#include "app/ZoFlashApp.h"

#include <wx/docview.h>

class CStartupDialog;

class CInvisibleDocParentFrame : public wxDocParentFrame
{
public:
    explicit CInvisibleDocParentFrame(CZoFlashApp::CZoDocManager* manager);
    ~CInvisibleDocParentFrame() override;

    bool Show(bool show = true) override;
    bool IsShown() const override;

    // A handed-over path: the absolute path of an existing regular file is
    // opened silently with frames shown; anything else (empty, relative,
    // holding a NUL, missing, a folder or a FIFO) shows the start-up menu.
    void ReceiveHandOff(const wxString& path);

    CStartupDialog* GetStartupDialog() const { return m_startup; }

private:
    void OnActivate(wxActivateEvent& event);

    CZoFlashApp::CZoDocManager* m_manager;
    CStartupDialog* m_startup = nullptr;

    wxDECLARE_EVENT_TABLE();
};
