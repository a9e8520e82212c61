// The start-up menu: a new document or an open file. The hidden parent frame
// shows and hides it in place of itself.
#pragma once

#include "app/ZoFlashApp.h"

#include <wx/dialog.h>

class CStartupDialog : public wxDialog
{
public:
    // The ids of its choices.
    enum EChoice
    {
        kNewDocument = 0,
        kOpenDocument = 1,
    };

    CStartupDialog(wxWindow* parent, CZoFlashApp::CZoDocManager* manager);

private:
    void OnChoice(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    CZoFlashApp::CZoDocManager* m_manager;

    wxDECLARE_EVENT_TABLE();
};
