/*
 * Keeps documents, their main frames and the Window menus in step. CreateDocument lets the
 * framework make the document and view, then adds a main frame if the view has none and hides the
 * parent frame. AddFrame and RemoveFrame maintain m_frames, whose order gives the Window menu its
 * item ids, and OnWindowItem turns such an id back into a position in that list. The size
 * selector, file chooser and frame maker are replaceable functions, so the dialogs and windows can
 * be exchanged without changing these paths.
 */
#include "app/ZoDocManager.h"
#include "app/shell/MainFrame.h"
#include "app/ZoDocTemplate.h"
#include "dialogs/DocSizeDialogs.h"

#include "foundation/widgets/Controls.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

wxBEGIN_EVENT_TABLE(CZoFlashApp::CZoDocManager, wxDocManager)
    EVT_MENU(CZoFlashApp::CZoDocManager::kNewDocumentId, CZoFlashApp::CZoDocManager::OnNewDocument)
    EVT_UPDATE_UI(CZoFlashApp::CZoDocManager::kNewDocumentId, CZoFlashApp::CZoDocManager::OnUpdateNewDocument)
    EVT_MENU_RANGE(CZoFlashApp::CZoDocManager::kFirstWindowItemId, CZoFlashApp::CZoDocManager::kLastWindowCommandId,
                   CZoFlashApp::CZoDocManager::OnWindowItem)
wxEND_EVENT_TABLE()

namespace {

// The label of a Window menu item shows the title as it is.
wxString MenuLabelOf(const wxString& title)
{
    wxString label = title;
    // A single ampersand in a menu label marks the next letter as its shortcut; a doubled one is
    // drawn as a plain character.
    label.Replace("&", "&&");
    return label;
}

// The nearest dialog or frame among the focused window and its ancestors,
// else the application's top window.
wxWindow* FindDialogParent()
{
    for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
        if (wxDynamicCast(w, wxDialog) || wxDynamicCast(w, wxFrame))
            return w;
    return wxTheApp->GetTopWindow();
}

// The default file chooser. Cancelling returns the untouched structure, whose empty path
// SelectDocumentPath takes as no choice.
CZoFlashApp::CZoDocManager::SChosenFile ChooseWithDialog(wxWindow* parent, const wxString& title,
                                                         const wxString& folder, const wxString& filter)
{
    wxFileDialog dialog(parent, title, folder, wxString(), filter, wxFD_OPEN, wxDefaultPosition,
                        wxDefaultSize, "filedlg");
    CZoFlashApp::CZoDocManager::SChosenFile chosen;
    if (dialog.ShowModal() == wxID_OK) {
        chosen.path = dialog.GetPath();
        chosen.filterIndex = dialog.GetFilterIndex();
    }
    return chosen;
}

// Restores the creating flag however the creation ends.
class CCreatingScope
{
public:
    // Remembers the earlier value instead of assuming false, so a creation nested in another
    // leaves the flag set until the outer one ends.
    explicit CCreatingScope(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~CCreatingScope() { m_flag = m_previous; }

private:
    bool& m_flag;
    bool m_previous;
};

} // namespace

// The single-document flag of older versions is gone from the framework,
// which never read it: the manager takes no flags.
CZoFlashApp::CZoDocManager::CZoDocManager() : wxDocManager(0, true)
{
    // The pointer need not be kept: the template registers itself with the manager, which deletes
    // it.
    new CZoDocTemplate(this);
    m_sizeSelector = [](wxWindow* parent) -> std::optional<SNewDocumentSize> {
        const std::optional<SChosenDocSize> chosen = CDocSizeSelectorDlg::Run(parent);
        if (!chosen)
            return std::nullopt;
        return SNewDocumentSize{chosen->width, chosen->height, chosen->target};
    };
    m_fileChooser = ChooseWithDialog;
}

CZoFlashApp::CZoDocManager::~CZoDocManager() = default;

wxDocument* CZoFlashApp::CZoDocManager::CreateDocument(const wxString& path, long flags)
{
    wxBusyCursor busy;
    wxDocument* doc = nullptr;
    {
        // The inner block ends the creating state before a main frame is made, so ActivateView
        // sees the flag only during the framework's own work.
        CCreatingScope creating(m_creating);
        doc = wxDocManager::CreateDocument(path, flags);
    }
    // A view that already has a frame keeps it, so asking for a document that is already open adds
    // no second window.
    if (doc && doc->GetFirstView() && !doc->GetFirstView()->GetFrame())
        CreateMainFrame(doc);
    // Visibility is switched on only after the frame was made with the old setting: a first
    // document can get a hidden frame, while later ones appear at once.
    if (doc && m_parentFrame) {
        m_parentFrame->Show(false);
        m_showFrames = true;
    }
    return doc;
}

// The answer says only that a document was given; it is true even when the frame maker returned no
// frame.
bool CZoFlashApp::CZoDocManager::CreateMainFrame(wxDocument* doc)
{
    if (!doc)
        return false;
    wxView* view = doc->GetFirstView();
    wxFrame* frame = m_frameMaker ? m_frameMaker(doc, view, m_parentFrame)
                                  : ::CreateMainFrame(doc, view, m_parentFrame);
    if (frame && frame->IsShown() != m_showFrames)
        frame->Show(m_showFrames);
    return true;
}

void CZoFlashApp::CZoDocManager::ActivateView(wxView* view, bool activate)
{
    wxDocManager::ActivateView(view, activate);
    // Restores a minimised window only when the activation comes from within CreateDocument, for
    // instance when the requested file is already open. Other activations leave the window's state
    // alone.
    if (!m_creating || !view || !activate)
        return;
    if (auto* frame = wxDynamicCast(view->GetFrame(), wxFrame))
        frame->Iconize(false);
}

wxDocTemplate* CZoFlashApp::CZoDocManager::SelectDocumentPath(wxDocTemplate** templates, int noTemplates,
                                                              wxString& path, long, bool)
{
    wxString filter;
    std::vector<wxDocTemplate*> visible;
    for (int i = 0; i < noTemplates; ++i) {
        if (!templates[i]->IsVisible())
            continue;
        if (!filter.empty())
            filter += "|";
        // Each visible template adds a label and a pattern, as in "Name (*.x) |*.x". Hidden
        // templates are left out of both filter and visible, so the dialog's filter index is also
        // the index into visible.
        filter += templates[i]->GetDescription() + " (" + templates[i]->GetFileFilter() + ") |" +
                  templates[i]->GetFileFilter();
        visible.push_back(templates[i]);
    }
    const SChosenFile chosen = m_fileChooser(FindDialogParent(), _("Select a file"), GetLastDirectory(), filter);
    // Cleared before the first return, so the caller gets an empty path after a cancel or a
    // missing file.
    path.clear();
    if (chosen.path.empty())
        return nullptr;
    if (!wxFileName::FileExists(chosen.path)) {
        zowx::ShowMessage(_("Sorry, could not open this file."), wxOK | wxICON_EXCLAMATION);
        return nullptr;
    }
    SetLastDirectory(wxFileName(chosen.path).GetPath());
    path = chosen.path;
    wxDocTemplate* chosenTemplate = nullptr;
    // An index outside the list, including the default -1, leaves the choice to the file's path
    // below.
    if (chosen.filterIndex >= 0 && static_cast<size_t>(chosen.filterIndex) < visible.size())
        chosenTemplate = visible[static_cast<size_t>(chosen.filterIndex)];
    if (!chosenTemplate)
        chosenTemplate = FindTemplateForPath(path);
    if (!chosenTemplate) {
        CFramesDisabler disabler;
        wxMessageBox(_("Sorry, the format for this file is unknown."), _("Open File"), wxOK | wxICON_EXCLAMATION,
                     zowx::GetMessageParent());
    }
    return chosenTemplate;
}

void CZoFlashApp::CZoDocManager::AddFrame(wxFrame* frame)
{
    // Adding a frame twice keeps one entry, but still refreshes the menus, which picks up changed
    // titles.
    if (std::find(m_frames.begin(), m_frames.end(), frame) == m_frames.end())
        m_frames.push_back(frame);
    UpdateWindowMenu();
}

void CZoFlashApp::CZoDocManager::RemoveFrame(wxFrame* frame)
{
    const auto found = std::find(m_frames.begin(), m_frames.end(), frame);
    if (found != m_frames.end())
        m_frames.erase(found);
    // The frames after the removed one move up a place, so their item ids shift and every
    // remaining menu has to be relabelled.
    UpdateWindowMenu();
}

void CZoFlashApp::CZoDocManager::UpdateWindowMenu()
{
    for (wxFrame* owner : m_frames) {
        wxMenuBar* bar = owner ? owner->GetMenuBar() : nullptr;
        wxMenu* menu = bar && bar->GetMenuCount() > kWindowMenuPosition ? bar->GetMenu(kWindowMenuPosition) : nullptr;
        if (!menu)
            continue;
        // Items are numbered in list order: with three frames, 8195 to 8197 are labelled, and
        // leftovers from 8198 to 8214 are destroyed below. Existing items are reused, so a
        // repeated call adds no duplicates.
        int id = kFirstWindowItemId;
        for (wxFrame* listed : m_frames) {
            if (!listed || id > kLastWindowItemId)
                continue;
            wxMenuItem* item = menu->FindChildItem(id);
            if (!item)
                item = menu->Append(id, "---", wxString());
            if (!item)
                continue;
            item->SetItemLabel(MenuLabelOf(listed->GetTitle()));
            ++id;
        }
        for (; id <= kLastWindowItemId; ++id)
            if (wxMenuItem* stale = menu->FindChildItem(id))
                menu->Destroy(stale);
    }
}

void CZoFlashApp::CZoDocManager::OnWindowItem(wxCommandEvent& event)
{
    // For example, id 8197 means index 2. The command range also lets 8215 through, which
    // UpdateWindowMenu never assigns; its index 20 is rejected while no more than 20 frames are
    // registered.
    const int index = event.GetId() - kFirstWindowItemId;
    if (index < 0 || static_cast<size_t>(index) >= m_frames.size() || !m_frames[static_cast<size_t>(index)])
        return;
    wxFrame* frame = m_frames[static_cast<size_t>(index)];
    if (frame->IsIconized())
        frame->Iconize(false);
    frame->Show(true);
    frame->Raise();
}

void CZoFlashApp::CZoDocManager::OnNewDocument(wxCommandEvent&)
{
    NewDocumentWithSizeDialog(this, wxTheApp->GetTopWindow());
}

void CZoFlashApp::CZoDocManager::OnUpdateNewDocument(wxUpdateUIEvent&)
{
    // Nothing: the command stays enabled and the event goes no further.
}

bool NewDocumentWithSizeDialog(CZoFlashApp::CZoDocManager* manager, wxWindow* parent)
{
    const std::optional<SNewDocumentSize> size = manager->GetSizeSelector()(parent);
    if (!size)
        return false;
    // Must precede CreateDocument, because InitDocument reads the pending values while the
    // document is being made. Templates of another class are passed over.
    for (wxDocTemplate* docTemplate : manager->GetTemplatesVector())
        if (auto* zoTemplate = dynamic_cast<CZoDocTemplate*>(docTemplate))
            zoTemplate->SetPending(size->width, size->height, size->target);
    return manager->CreateDocument(wxString(), wxDOC_NEW) != nullptr;
}
