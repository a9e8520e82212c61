// The start-up menu: a new document, an open file, a template, a photo
// album or a recently used file, as five picture buttons on the start-up
// artwork. The hidden parent frame shows and hides it in place of itself;
// leaving it without a document ends the program.
#pragma once

#include "app/ZoFlashApp.h"

#include <wx/dialog.h>

#include <functional>
#include <optional>

class CTemplateListView;
class wxListEvent;
class wxDocManager;
class wxDocument;

class CStartupDialog : public wxDialog
{
public:
    // The entries of the menu, which are also the ids of their buttons.
    enum EChoice
    {
        kNewDocument = 0,
        kOpenDocument = 1,
        kFromTemplate = 2,
        kPhotoAlbum = 3,
        kRecentFile = 4,
        kChoiceCount = 5,
    };
    // The column's top, and the gap between two buttons.
    static constexpr int kColumnTop = 203;
    static constexpr int kButtonGap = 7;

    // Makes the photo album; whether a document was made.
    using CPhotoAlbumMaker = std::function<bool(wxWindow* parent)>;
    // Asks which recently used file to open: its position in the history,
    // or none when cancelled.
    using CRecentChooser = std::function<std::optional<int>(wxWindow* parent, const wxArrayString& paths)>;
    // Runs the template chooser: the chosen template's path, empty when
    // cancelled.
    using CTemplateChooser = std::function<wxString(wxWindow* parent)>;

    // No manager: the framework's.
    explicit CStartupDialog(wxDocManager* manager = nullptr);

    void SetPhotoAlbumMaker(CPhotoAlbumMaker maker) { m_photoAlbum = std::move(maker); }
    void SetRecentChooser(CRecentChooser chooser) { m_chooseRecent = std::move(chooser); }
    void SetTemplateChooser(CTemplateChooser chooser) { m_chooseTemplate = std::move(chooser); }
    // Ends the program when no document is open; by default the
    // application's.
    void SetCloser(std::function<void()> closer) { m_closeIfNoDocuments = std::move(closer); }

    // Runs the way of the entry; the Cancel id (the close box) and unknown
    // ids make no document.
    void Choose(int entry);

private:
    void AddMenuButton(wxSizer* column, int entry);
    void OnChoice(wxCommandEvent& event);
    void OnUpdateRecent(wxUpdateUIEvent& event);
    void OnClose(wxCloseEvent& event);
    // Whether the way made a document.
    bool RunChoice(CZoFlashApp::CZoDocManager* manager, int entry);
    bool NewFromTemplate(CZoFlashApp::CZoDocManager* manager);
    bool OpenRecent(CZoFlashApp::CZoDocManager* manager);
    void Finish(bool made);

    wxDocManager* m_manager;
    CPhotoAlbumMaker m_photoAlbum;
    CRecentChooser m_chooseRecent;
    CTemplateChooser m_chooseTemplate;
    std::function<void()> m_closeIfNoDocuments;

    wxDECLARE_EVENT_TABLE();
};

// Maximises the frame and shows it; restoring it brings back the position
// and size it had before. Answers that earlier rectangle.
wxRect MaximizeKeepingRestoreSize(wxTopLevelWindow* frame);

// Shows the first main window of a run, made hidden: where the user left the
// last one, or filling the screen when no window was left before.
void ShowFirstMainWindow(wxDocument* doc);

// The template chooser: the templates of a folder as thumbnails; OK while
// exactly one is selected, and activating one chooses it.
class CSelectTemplateDialog : public wxDialog
{
public:
    static constexpr int kListId = 8452;
    static constexpr int kIconSide = 88;

    // No folder: "template" beside the program.
    CSelectTemplateDialog(wxWindow* parent, const wxString& name, const wxString& folder = wxString());

    virtual wxString GetSelectedTemplatePath() const;
    CTemplateListView* GetListView() const { return m_list; }

    // The chooser run over the parent: the chosen path, or empty.
    static wxString Run(wxWindow* parent);

private:
    void OnActivated(wxListEvent& event);
    void OnUpdateOK(wxUpdateUIEvent& event);

    CTemplateListView* m_list = nullptr;

    wxDECLARE_EVENT_TABLE();
};
