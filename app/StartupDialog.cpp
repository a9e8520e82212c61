#include "app/StartupDialog.h"
#include "app/shell/FramePlacement.h"

#include "view/document/PrefMan.h"
#include "app/ZoDocManager.h"
#include "view/document/ShellDialogs.h"
#include "view/BitmapButtons.h"
#include "dialogs/TemplateListView.h"
#include "view/ToolPanelCreator.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/EmbeddedImages.h"
#include "foundation/base/Environment.h"
#include "foundation/base/UiStrings.h"
#include "model/document/ZoDocRoot.h"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/generic/statbmpg.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/wfstream.h>

#include <memory>

namespace
{
constexpr wxChar kDialogName[] = wxT("dialog");
constexpr wxChar kButtonName[] = wxT("button");
constexpr wxChar kListName[] = wxT("listCtrl");
constexpr int kElementFlags = wxALL | wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;
const wxSize kTemplateListSize(520, 220);
constexpr int kTemplateBorder = 4;
constexpr int kTemplateButtonBorder = 6;
// The height of the list of recent files.
constexpr int kRecentListHeight = 150;

const SButtonImageSet kMenuImages[CStartupDialog::kChoiceCount] = {
    QZ_BUTTON_IMAGE_SET(StartupNewDocumentButton),    QZ_BUTTON_IMAGE_SET(StartupOpenDocumentButton),
    QZ_BUTTON_IMAGE_SET(StartupSelectTemplateButton), QZ_BUTTON_IMAGE_SET(StartupPhotoWizardButton),
    QZ_BUTTON_IMAGE_SET(StartupOpenRecentButton),
};

// A slice of the background shown as a picture of its own.
void AddSlice(wxWindow* parent, wxSizer* sizer, const wxImage& background, const wxRect& rect)
{
    if (rect.GetWidth() < 1 || rect.GetHeight() < 1)
        return;
    sizer->Add(new wxGenericStaticBitmap(parent, wxID_ANY, wxBitmap(background.GetSubImage(rect))), 0, kElementFlags,
               0);
}

std::optional<int> ChooseRecentWithDialog(wxWindow* parent, const wxArrayString& paths)
{
    wxSingleChoiceDialog dialog(parent, UiStrings::kStartupSelectFile, UiStrings::kStartupOpenRecent, paths, nullptr,
                                wxCHOICEDLG_STYLE);
    // The list's own least height is that of a few entries, less than its
    // scroll bar can be laid out in: it gets room for some more.
    for (wxWindow* child : dialog.GetChildren())
        if (auto* list = dynamic_cast<wxListBox*>(child)) {
            list->SetMinSize(wxSize(list->GetBestSize().x, kRecentListHeight));
            dialog.GetSizer()->SetSizeHints(&dialog);
            dialog.CentreOnParent();
        }
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetSelection();
}

wxString TemplateFolder()
{
    wxFileName folder(zowx::GetProgramFileName());
    folder.SetFullName(wxString());
    folder.AppendDir(UiStrings::kTemplateFolder);
    return folder.GetPath();
}
}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CStartupDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, CStartupDialog::OnChoice)
    EVT_UPDATE_UI(wxID_ANY, CStartupDialog::OnUpdateRecent)
    EVT_CLOSE(CStartupDialog::OnClose)
wxEND_EVENT_TABLE()
    // clang-format on

    CStartupDialog::CStartupDialog(wxDocManager* manager)
    : wxDialog(nullptr, wxID_ANY, UiStrings::kAppTitle, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               kDialogName),
      m_manager(manager ? manager : wxDocManager::GetDocumentManager()), m_chooseRecent(ChooseRecentWithDialog),
      m_chooseTemplate(CSelectTemplateDialog::Run), m_closeIfNoDocuments([] {
          if (auto* app = dynamic_cast<CZoFlashApp*>(wxTheApp))
              app->CloseIfNoDocuments();
      })
{
    const wxImage background = GetStartupBackground();
    const int width = background.GetWidth();
    const int height = background.GetHeight();
    const int buttonWidth = kMenuImages[0].pressed().GetWidth();
    const int margin = (width - buttonWidth) / 2;

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);
    AddSlice(this, row, background, wxRect(0, 0, margin, height));
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0, kElementFlags, 0);
    AddSlice(this, row, background, wxRect(margin + buttonWidth, 0, width - margin - buttonWidth, height));

    // The buttons sit in the column with the background continuing between
    // them.
    AddSlice(this, column, background, wxRect(margin, 0, buttonWidth, kColumnTop));
    int top = kColumnTop;
    for (int entry = 0; entry < kChoiceCount; ++entry) {
        AddMenuButton(column, entry);
        top += kMenuImages[entry].pressed().GetHeight();
        const bool last = entry + 1 == kChoiceCount;
        AddSlice(this, column, background, wxRect(margin, top, buttonWidth, last ? height - top : kButtonGap));
        top += kButtonGap;
    }
    row->SetSizeHints(this);
    row->Fit(this);
    FocusFirstKeyboardButton(*this);
    // Escape does what the close box does; without a Cancel button the
    // toolkit finds nothing to press for it.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
            Choose(wxID_CANCEL);
            return;
        }
        event.Skip();
    });
}

void CStartupDialog::AddMenuButton(wxSizer* column, int entry)
{
    const SButtonImageSet& images = kMenuImages[entry];
    auto* button = new CMyBitmapButton(kButtonName, 0, entry, nullptr, this, wxBitmap(images.normal()));
    button->SetDisabledBitmap(wxBitmap(images.disabled()));
    button->SetPressedBitmap(wxBitmap(images.pressed()));
    button->SetHoverBitmap(wxBitmap(images.hover()));
    button->EnableKeyboard();
    column->Add(button, 0, kElementFlags, 0);
}

void CStartupDialog::OnUpdateRecent(wxUpdateUIEvent& event)
{
    if (event.GetId() != kRecentFile) {
        event.Skip();
        return;
    }
    wxFileHistory* history = m_manager ? m_manager->GetFileHistory() : nullptr;
    event.Enable(history && history->GetCount() > 0);
}

void CStartupDialog::OnClose(wxCloseEvent&)
{
    // The close box is the Cancel choice.
    Choose(wxID_CANCEL);
}

void CStartupDialog::OnChoice(wxCommandEvent& event)
{
    Choose(event.GetId());
}

void CStartupDialog::Choose(int entry)
{
    auto* manager = dynamic_cast<CZoFlashApp::CZoDocManager*>(m_manager);
    if (!manager) {
        Finish(false);
        return;
    }
    const bool framesWereShown = manager->GetShowFrames();
    const bool isWay = entry >= 0 && entry < kChoiceCount;
    const bool made = isWay && RunChoice(manager, entry);
    if (isWay && !made)
        return;  // the menu stays for another choice
    if (made && !framesWereShown) {
        wxView* view = manager->GetCurrentView();
        ShowFirstMainWindow(view ? view->GetDocument() : nullptr);
    }
    Finish(made);
}

void CStartupDialog::Finish(bool made)
{
    if (IsModal()) {
        EndModal(made ? wxID_OK : wxID_CANCEL);
        return;
    }
    Hide();
    if (m_closeIfNoDocuments)
        m_closeIfNoDocuments();
}

bool CStartupDialog::RunChoice(CZoFlashApp::CZoDocManager* manager, int entry)
{
    switch (entry) {
    case kNewDocument:
        return NewDocumentWithSizeDialog(manager, this);
    case kOpenDocument:
        return manager->CreateDocument(wxString(), 0) != nullptr;
    case kFromTemplate:
        return NewFromTemplate(manager);
    case kPhotoAlbum:
        return m_photoAlbum && m_photoAlbum(this);
    case kRecentFile:
        return OpenRecent(manager);
    default:
        return false;
    }
}

bool CStartupDialog::NewFromTemplate(CZoFlashApp::CZoDocManager* manager)
{
    const wxString path = m_chooseTemplate ? m_chooseTemplate(this) : wxString();
    if (path.empty() || !wxFileName::FileExists(path))
        return false;
    // A new document of the one template; the framework asks nothing for it.
    wxDocument* doc = manager->CreateDocument(wxString(), wxDOC_NEW);
    auto* document = dynamic_cast<CZoFlashDocument*>(doc);
    if (!document)
        return false;
    wxFileInputStream in(path);
    // A template that does not read leaves no half-read document behind.
    if (!in.IsOk() || !document->LoadFromStream(in)) {
        document->Modify(false);
        document->DeleteAllViews();
        GetShellDialogs().ShowMessage(_("Sorry, could not open this file."), wxOK | wxICON_EXCLAMATION);
        return false;
    }
    document->GetDocRoot()->SetBool(NPropId::kOutputHtml, CPrefMan::GetPref(kPrefPublishWithHtml));
    document->UpdateAllViews();
    return true;
}

bool CStartupDialog::OpenRecent(CZoFlashApp::CZoDocManager* manager)
{
    wxFileHistory* history = manager->GetFileHistory();
    if (!history || history->GetCount() == 0 || !m_chooseRecent)
        return false;
    wxArrayString paths;
    for (size_t i = 0; i < history->GetCount(); ++i)
        paths.Add(history->GetHistoryFile(i));
    const std::optional<int> chosen = m_chooseRecent(this, paths);
    if (!chosen || *chosen < 0 || static_cast<size_t>(*chosen) >= paths.size())
        return false;
    const wxString path = paths[static_cast<size_t>(*chosen)];
    if (wxFileName::FileExists(path) && manager->CreateDocument(path, wxDOC_SILENT))
        return true;
    history->RemoveFileFromHistory(static_cast<size_t>(*chosen));
    wxLogError(_("The file '%s' couldn't be opened.\nIt has been removed from the most recently used files list."),
               path);
    return false;
}

wxRect MaximizeKeepingRestoreSize(wxTopLevelWindow* frame)
{
    // The window system restores a maximised window to the size it had
    // while it was last normal: that is the rectangle set here.
    const wxRect before = frame->GetRect();
    frame->SetSize(before);
    frame->Maximize(true);
    // Before the window manager's frame is known the toolkit takes a guess
    // at it to turn the size into the client size that the window system
    // restores, and a wrong guess would restore another height. The first
    // time the window is restored, the frame is known: the earlier size is
    // given again there.
    enum class EStep
    {
        kMaximising,
        kMaximised,
        kRestored
    };
    auto step = std::make_shared<EStep>(EStep::kMaximising);
    frame->Bind(wxEVT_SIZE, [frame, before, step](wxSizeEvent& event) {
        event.Skip();
        if (*step == EStep::kRestored || !frame->IsShown() || frame->IsIconized())
            return;
        if (frame->IsMaximized()) {
            *step = EStep::kMaximised;
            return;
        }
        if (*step != EStep::kMaximised)
            return;
        *step = EStep::kRestored;
        if (frame->GetSize() != before.GetSize())
            frame->CallAfter([frame, before] { frame->SetSize(before.GetSize()); });
    });
    if (!frame->IsShown())
        frame->Show(true);
    return before;
}

void ShowFirstMainWindow(wxDocument* doc)
{
    wxView* view = doc ? doc->GetFirstView() : nullptr;
    // The first window of a first run fills the screen; later runs show it
    // as the user left it (placed when it was made).
    if (auto* frame = view ? wxDynamicCast(view->GetFrame(), wxTopLevelWindow) : nullptr) {
        if (LoadFramePlacement())
            frame->Show(true);
        else
            MaximizeKeepingRestoreSize(frame);
    }
}

// ---- CSelectTemplateDialog

// clang-format off
wxBEGIN_EVENT_TABLE(CSelectTemplateDialog, wxDialog)
    EVT_LIST_ITEM_ACTIVATED(wxID_ANY, CSelectTemplateDialog::OnActivated)
    EVT_UPDATE_UI(wxID_OK, CSelectTemplateDialog::OnUpdateOK)
wxEND_EVENT_TABLE()
    // clang-format on

    CSelectTemplateDialog::CSelectTemplateDialog(wxWindow* parent, const wxString& name, const wxString& folder)
    : wxDialog(parent, wxID_ANY, UiStrings::kTitleSelectTemplate, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, name)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_list = new CTemplateListView(kListName, kListId, wxSize(kIconSide, kIconSide), this, kTemplateListSize);
    m_list->Fill(folder.empty() ? TemplateFolder() : folder, true);
    // The first template is the choice until another is picked, so that OK
    // and Return take it at once.
    if (m_list->GetItemCount() > 0) {
        m_list->Select(0);
        m_list->Focus(0);
    }
    column->Add(new wxStaticText(this, wxID_ANY, UiStrings::kHintSelectTemplateOk), 0, wxALL, kTemplateBorder);
    column->Add(m_list, 1, wxEXPAND | wxALL, kTemplateBorder);
    column->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
                wxEXPAND | wxALL, kTemplateBorder);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK);
    // Return takes the chosen template wherever the focus is.
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, kTemplateButtonBorder);
    buttons->Add(new wxButton(this, wxID_CANCEL), 0, wxALL, kTemplateButtonBorder);
    column->Add(buttons, 0, wxALIGN_RIGHT);
    SetSizer(column);
    column->SetSizeHints(this);
    column->Fit(this);
    Layout();
    m_list->SetFocus();
}

wxString CSelectTemplateDialog::GetSelectedTemplatePath() const
{
    if (!m_list || m_list->GetSelectedItemCount() != 1)
        return wxString();
    return m_list->GetItemPath(m_list->GetFirstSelected());
}

void CSelectTemplateDialog::OnActivated(wxListEvent&)
{
    EndModal(wxID_OK);
}

void CSelectTemplateDialog::OnUpdateOK(wxUpdateUIEvent& event)
{
    event.Enable(m_list && m_list->GetSelectedItemCount() == 1);
}

wxString CSelectTemplateDialog::Run(wxWindow* parent)
{
    CSelectTemplateDialog dialog(parent, kDialogName);
    dialog.Centre();
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetSelectedTemplatePath();
}
