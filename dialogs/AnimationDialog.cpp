#include "dialogs/AnimationDialog.h"

#include "dialogs/AnimationCatalog.h"
#include "foundation/base/UiStrings.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stockitem.h>
#include <wx/time.h>
#include <wx/tooltip.h>
#include <wx/utils.h>
#include <wx/valgen.h>

#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/gifdecod.h>
#include <wx/file.h>
#include <wx/mstream.h>

#include <algorithm>

wxDEFINE_EVENT(wxEVT_ANIMATION_POST_INIT, wxPostInitEvent);

namespace
{

constexpr int kSpacer = 7;
constexpr int kDefaultWidth = 839;
constexpr int kDefaultHeight = 600;
constexpr int kMinimumWidth = 570;
constexpr int kMinimumHeight = 430;
constexpr const char* kPrefsWidthKey = "/AniDlgPrefs/DlgSizeX";
constexpr const char* kPrefsHeightKey = "/AniDlgPrefs/DlgSizeY";

// An id that names no stock button: a button made with it shows its label
// as given.
constexpr wxWindowID kPlainLabelId = wxID_HIGHEST;

// OK and Cancel as the dialog's standard button row has them: in the
// platform's order, "&OK" and "&Cancel" with their mnemonics, the stock ids,
// OK the default button and the affirmative id, Escape pressing Cancel.
// Their labels are given as text: a stock label costs the toolkit a stock
// lookup and a hidden image for each button.
wxStdDialogButtonSizer* CreateOkCancelRow(wxDialog& dialog)
{
    auto* row = new wxStdDialogButtonSizer();
    wxButton* ok = nullptr;
    for (const wxWindowID id : {wxID_OK, wxID_CANCEL}) {
        auto* button = new wxButton(&dialog, kPlainLabelId, wxGetStockLabel(id));
        button->SetId(id);
        row->AddButton(button);
        if (id == wxID_OK)
            ok = button;
    }
    ok->SetDefault();
    ok->SetFocus();
    dialog.SetAffirmativeId(wxID_OK);
    row->Realize();
    return row;
}

// A missing picture is no error: the control stays empty.
template <class TControl> bool LoadGif(TControl& control, const wxString& path)
{
    return wxFileName::FileExists(path) && control.LoadFile(path, wxANIMATION_TYPE_GIF);
}

}  // namespace

wxPostInitEvent::wxPostInitEvent() : wxEvent(0, wxEVT_ANIMATION_POST_INIT) {}

// ---- CAnimationDialog

// clang-format off
wxBEGIN_EVENT_TABLE(CAnimationDialog, wxDialog)
    EVT_BUTTON(wxID_OK, CAnimationDialog::OnOk)
    EVT_BUTTON(wxID_BACKWARD, CAnimationDialog::OnBack)
    EVT_RADIOBOX(wxID_ANY, CAnimationDialog::OnRadio)
    EVT_UPDATE_UI(wxID_OK, CAnimationDialog::OnUpdateOk)
    EVT_SIZE(CAnimationDialog::OnSize)
wxEND_EVENT_TABLE()
    // clang-format on

    wxSize CAnimationDialog::ReadDialogSize()
{
    wxConfigBase* config = wxConfigBase::Get();
    long width = kDefaultWidth;
    long height = kDefaultHeight;
    if (config) {
        width = config->ReadLong(kPrefsWidthKey, kDefaultWidth);
        height = config->ReadLong(kPrefsHeightKey, kDefaultHeight);
    }
    const wxSize screen = wxGetDisplaySize();
    width = std::max<long>(std::min<long>(width, screen.x), kMinimumWidth);
    height = std::max<long>(std::min<long>(height, screen.y), kMinimumHeight);
    return wxSize(static_cast<int>(width), static_cast<int>(height));
}

CAnimationDialog::CAnimationDialog(wxWindow* parent, int group, int targetPlayerCode)
    : m_targetPlayerCode(targetPlayerCode)
{
    Create(parent, wxID_ANY, UiStrings::kTitleSelectAnimation, wxDefaultPosition, ReadDialogSize(),
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog");
    // The theme paints the dialog's background as it is; nothing here draws
    // on it, so no erase event (and DC) per paint.
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* selector = new CAnimationSelectorControl(this, group, targetPlayerCode);
    m_selector = selector;
    row->Add(selector, 1, wxEXPAND);
    row->AddSpacer(kSpacer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0, wxEXPAND);
    row->AddSpacer(kSpacer);
    column->AddSpacer(kSpacer);
    auto* previewBox = new wxStaticBoxSizer(wxHORIZONTAL, this, UiStrings::kAnimationPreview);
    m_preview = new wxAnimationCtrl(previewBox->GetStaticBox(), wxID_ANY, wxNullAnimation, wxDefaultPosition,
                                    wxDefaultSize, wxAC_DEFAULT_STYLE, "animationctrl");
    if (LoadGif(*m_preview, GetEffectThumbnailFolderFile(kAnimationNoChoicePreview)))
        m_preview->Play();
    previewBox->Add(m_preview);
    column->Add(previewBox);
    column->AddSpacer(kSpacer);
    m_options = new wxBoxSizer(wxHORIZONTAL);
    column->Add(m_options, 1, wxEXPAND);

    main->Add(row, 1, wxEXPAND);
    main->AddSpacer(kSpacer);
    main->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
              wxEXPAND);
    main->AddSpacer(kSpacer);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_BACKWARD, wxGetTranslation("< &Back"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button"),
                 0, wxRIGHT, kSpacer);
    buttons->Add(CreateOkCancelRow(*this));
    main->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT, kSpacer);
    main->AddSpacer(kSpacer);
    SetSizer(main);
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(false);
    SetMinSize(wxSize(kMinimumWidth, kMinimumHeight));
    // Lays the dialog out once.
    BuildOptions();
    CentreOnParent();
}

wxWindow* CAnimationDialog::GetSelectorWindow() const
{
    return dynamic_cast<wxWindow*>(m_selector);
}

void CAnimationDialog::SelectCell(IAnimationItem* cell)
{
    if (cell == m_selected)
        return;
    IAnimationItem* previous = m_selected;
    m_selected = cell;
    if (previous)
        previous->RefreshCell();
    if (cell)
        cell->RefreshCell();
    // Reloads the preview with the entry's default choice.
    BuildOptions();
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(m_selected != nullptr);
}

void CAnimationDialog::BuildOptions()
{
    m_options->Clear(true);
    m_choice = 0;
    const SAnimationSettingInfo* entry = GetEntry();
    const wxArrayString choices = entry ? GetAnimationOptionChoices(entry->optionSet) : wxArrayString();
    if (!choices.empty()) {
        auto* box = new wxRadioBox(this, wxID_ANY, UiStrings::kAnimationProperties, wxDefaultPosition, wxDefaultSize,
                                   choices, 1, wxRA_SPECIFY_COLS, wxGenericValidator(&m_choice), "radioBox");
        const int preselected = entry->defaultOption >= 0 && entry->defaultOption < static_cast<int>(choices.size())
                                    ? entry->defaultOption
                                    : 0;
        box->SetSelection(preselected);
        m_choice = preselected;
        m_options->Add(box, 1, wxEXPAND);
    }
    ReloadPreview();
}

// Loads the chosen variant (with a cell chosen) and lays the dialog out
// around it.
void CAnimationDialog::ReloadPreview()
{
    // Without a chosen cell the preview keeps its first picture.
    if (const SAnimationSettingInfo* entry = GetEntry()) {
        if (LoadGif(*m_preview, GetAnimationVariantPreviewPath(*entry, m_choice)))
            m_preview->Play();
        else
            m_preview->SetAnimation(wxNullAnimation);
    }
    Layout();
}

void CAnimationDialog::OnRadio(wxCommandEvent&)
{
    TransferDataFromWindow();
    ReloadPreview();
}

void CAnimationDialog::OnUpdateOk(wxUpdateUIEvent& event)
{
    event.Enable(m_selected != nullptr);
}

bool CAnimationDialog::Layout()
{
    const bool laidOut = wxDialog::Layout();
    m_laidOutClientSize = GetClientSize();
    return laidOut;
}

// Showing the dialog sends it two size events at the size it was laid out
// at in the constructor; only a new size needs the sizers again.
void CAnimationDialog::OnSize(wxSizeEvent& event)
{
    if (GetClientSize() != m_laidOutClientSize)
        event.Skip();
}

void CAnimationDialog::RunOk()
{
    if (!IsModal() || !Validate() || !TransferDataFromWindow())
        return;
    EndModal(wxID_OK);
}

void CAnimationDialog::OnOk(wxCommandEvent&)
{
    RunOk();
}

void CAnimationDialog::OnBack(wxCommandEvent&)
{
    if (!Validate() || !TransferDataFromWindow())
        return;
    EndModal(wxID_BACKWARD);
}

void CAnimationDialog::EndModal(int result)
{
    if (wxConfigBase* config = wxConfigBase::Get()) {
        const wxSize size = GetSize();
        config->Write(kPrefsWidthKey, static_cast<long>(size.x));
        config->Write(kPrefsHeightKey, static_cast<long>(size.y));
    }
    m_selector->StopAllPreviews();
    wxDialog::EndModal(result);
}
