#include "app/StartupDialog.h"
#include "app/ZoDocManager.h"

#include "foundation/base/UiStrings.h"

#include <wx/button.h>
#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(CStartupDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, CStartupDialog::OnChoice)
    EVT_CLOSE(CStartupDialog::OnClose)
wxEND_EVENT_TABLE()

CStartupDialog::CStartupDialog(wxWindow* parent, CZoFlashApp::CZoDocManager* manager)
    : wxDialog(parent, wxID_ANY, UiStrings::kAppTitle, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "dialog"),
      m_manager(manager)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxButton(this, kNewDocument, UiStrings::kButtonNew, wxDefaultPosition, wxSize(200, -1),
                             0, wxDefaultValidator, "button"),
                0, wxALL | wxEXPAND, 8);
    column->Add(new wxButton(this, kOpenDocument, UiStrings::kButtonOpen, wxDefaultPosition, wxSize(200, -1),
                             0, wxDefaultValidator, "button"),
                0, wxALL | wxEXPAND, 8);
    SetSizerAndFit(column);
}

void CStartupDialog::OnChoice(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kNewDocument:
        NewDocumentWithSizeDialog(m_manager, this);
        break;
    case kOpenDocument:
        m_manager->CreateDocument(wxString(), 0);
        break;
    default:
        event.Skip();
        break;
    }
}

void CStartupDialog::OnClose(wxCloseEvent&)
{
    // Closing the menu without a document ends the program.
    Hide();
    if (auto* app = dynamic_cast<CZoFlashApp*>(wxTheApp))
        app->CloseIfNoDocuments();
}
