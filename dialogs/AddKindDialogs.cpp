#include "dialogs/AddKindDialogs.h"

#include "foundation/base/UiStrings.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/DCGuards.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>

namespace
{
constexpr int kButtonBorder = 6;
}

// clang-format off
wxBEGIN_EVENT_TABLE(CAddKindDialog, wxDialog)
    EVT_BUTTON(wxID_OK, CAddKindDialog::OnOk)
wxEND_EVENT_TABLE()
    // clang-format on

    CAddKindDialog::CAddKindDialog(const wxString& caption, const wxString& first, const wxString& second,
                                   const wxString& third)
    : m_caption(caption), m_choices{first, second, third}
{}

wxSizer* CAddKindDialog::CreateMainSizer()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    return sizer;
}

bool CAddKindDialog::Create(wxWindow* parent)
{
    if (!wxDialog::Create(parent, wxID_ANY, m_caption, wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"))
        return false;
    zowx::MakeComposited(this);
    wxSizer* sizer = CreateMainSizer();
    m_radioBox = new wxRadioBox(this, wxID_ANY, UiStrings::kLabelType, wxDefaultPosition, wxDefaultSize, 3, m_choices,
                                1, wxRA_SPECIFY_COLS, wxDefaultValidator, "radioBox");
    m_radioBox->SetSelection(0);
    sizer->Add(m_radioBox, 0, wxEXPAND);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, kButtonBorder);
    sizer->SetSizeHints(this);
    Fit();
    return true;
}

void CAddKindDialog::OnOk(wxCommandEvent&)
{
    if (!Validate() || !TransferDataFromWindow())
        return;
    m_choice = m_radioBox->GetSelection();
    EndModal(wxID_OK);
}

int CAddKindDialog::RunModal(wxWindow* parent, CAddKindDialog& dialog)
{
    if (!dialog.Create(parent))
        return wxID_CANCEL;
    dialog.CentreOnParent();
    CFramesDisabler disabler;
    return dialog.ShowModal();
}

CAddItemDialog::CAddItemDialog()
    : CAddKindDialog(UiStrings::kButtonAddItem, UiStrings::kKindImage, UiStrings::kKindSound, UiStrings::kKindVideo)
{}

CAddLibraryDialog::CAddLibraryDialog()
    : CAddKindDialog(UiStrings::kAddLibraryChoiceNewLibrary, UiStrings::kKindMovieClip, UiStrings::kKindDrawingPad,
                     UiStrings::kKindFlipAnimation)
{}
