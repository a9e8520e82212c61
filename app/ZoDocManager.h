// The program's document manager: a main frame for every new view, whether
// new main frames start visible, the list of main frames that every Window
// menu shows, and the commands for a new document.
#pragma once

#include "app/ZoFlashApp.h"

#include <wx/docview.h>

#include <functional>
#include <optional>
#include <vector>

class wxFrame;

// The page size and target player chosen for a new document.
struct SNewDocumentSize
{
    int width = 0;
    int height = 0;
    int target = 0;
};

class CZoFlashApp::CZoDocManager : public wxDocManager
{
public:
    // The first and last ids of the Window menu's frame items: at most 20
    // frames are listed. The command range takes one more id.
    static constexpr int kFirstWindowItemId = 8195;
    static constexpr int kLastWindowItemId = 8214;
    static constexpr int kLastWindowCommandId = 8215;
    // The Window menu's position in a main frame's menu bar.
    static constexpr int kWindowMenuPosition = 6;
    static constexpr int kNewDocumentId = 8259;

    // Runs the page-size selector over the parent; nothing when cancelled.
    using CSizeSelector = std::function<std::optional<SNewDocumentSize>(wxWindow* parent)>;
    // Makes the main frame of a new view, with the parent frame as its
    // parent; the frame registers itself with AddFrame.
    using CFrameMaker = std::function<wxFrame*(wxDocument* doc, wxView* view, wxWindow* parent)>;
    // The file chosen in an open-file dialog and the index of its filter;
    // an empty path when cancelled.
    struct SChosenFile
    {
        wxString path;
        int filterIndex = -1;
    };
    using CFileChooser = std::function<SChosenFile(wxWindow* parent, const wxString& title,
                                                   const wxString& folder, const wxString& filter)>;

    CZoDocManager();
    ~CZoDocManager() override;

    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;
    wxDocTemplate* SelectDocumentPath(wxDocTemplate** templates, int noTemplates, wxString& path,
                                      long flags, bool save = false) override;
    void ActivateView(wxView* view, bool activate = true) override;

    virtual bool GetShowFrames() const { return m_showFrames; }
    virtual void SetShowFrames(bool show) { m_showFrames = show; }

    bool CreateMainFrame(wxDocument* doc);

    void AddFrame(wxFrame* frame);
    void RemoveFrame(wxFrame* frame);
    void UpdateWindowMenu();
    const std::vector<wxFrame*>& GetFrames() const { return m_frames; }

    // The hidden parent frame (not owned), or none.
    void SetParentFrame(wxWindow* frame) { m_parentFrame = frame; }
    wxWindow* GetParentFrame() const { return m_parentFrame; }

    void SetSizeSelector(CSizeSelector selector) { m_sizeSelector = std::move(selector); }
    const CSizeSelector& GetSizeSelector() const { return m_sizeSelector; }
    void SetFrameMaker(CFrameMaker maker) { m_frameMaker = std::move(maker); }
    void SetFileChooser(CFileChooser chooser) { m_fileChooser = std::move(chooser); }

    bool IsCreating() const { return m_creating; }

    void OnNewDocument(wxCommandEvent& event);
    void OnUpdateNewDocument(wxUpdateUIEvent& event);
    void OnWindowItem(wxCommandEvent& event);

private:
    bool m_creating = false;
    bool m_showFrames = true;
    std::vector<wxFrame*> m_frames;
    wxWindow* m_parentFrame = nullptr;
    CSizeSelector m_sizeSelector;
    CFrameMaker m_frameMaker;
    CFileChooser m_fileChooser;

    wxDECLARE_EVENT_TABLE();
};

// Runs the manager's page-size selector over the parent; after OK stores the
// choice in every template of the program and creates a new document.
// Whether a document was created.
bool NewDocumentWithSizeDialog(CZoFlashApp::CZoDocManager* manager, wxWindow* parent);
