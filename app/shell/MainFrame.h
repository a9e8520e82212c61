#pragma once
// The window in which a document view is edited: menu bar and keys, the
// tool panel, five panes in three columns (material browser; page list,
// stage and timeline; library and properties), the dividers between them and
// the status bar. It shows and hides panes on the pane commands, keeps the
// dividers in line with what is shown, keeps its title in step with the
// document and updates the stage's title and option bar as the view says.
#include "view/ViewFrame.h"

#include <wx/docview.h>

#include <array>
#include <functional>
#include <vector>

class wxBoxSizer;
class wxStatusBar;
class CDrawToolSizer;
class IDrawTool;
class ISizerMovingPanel;
class CLibraryTitlePanel;
class CMainViewPanel;
class CMainViewTitlePanel;
class CPageListTitlePanel;
class CPaneTitlePanel;
class CPropertyTitlePanel;
class CSizerHorizontalMovingPanel;
class CSizerVerticalMovingPanel;
class CTimelineTitlePanel;
class CMainCanvas;
class CMaterialBigCategoryTab;
class CMaterialListView;
class CPropertyCanvas;

// The parts of a main frame. The pointers do not own: the windows belong to
// the frame, the sizers to its sizer tree.
class CControlsOnMainFrame
{
public:
    CControlsOnMainFrame() = default;

    wxBoxSizer* m_materialColumn = nullptr;
    wxBoxSizer* m_rightColumn = nullptr;
    CMainViewPanel* m_stagePanel = nullptr;
    CMainViewTitlePanel* m_stageTitle = nullptr;
    CMainCanvas* m_stageCanvas = nullptr;
    CPropertyCanvas* m_propertyCanvas = nullptr;
    // 0 library list, 1 page list, 2 timeline (NViewPane), ids 10050 + index.
    std::array<wxWindow*, NViewPane::kCount> m_paneCanvases{};
    CMaterialBigCategoryTab* m_materialNotebook = nullptr;
    CMaterialListView* m_materialList = nullptr;
    CLibraryTitlePanel* m_libraryTitle = nullptr;
    CPropertyTitlePanel* m_propertyTitle = nullptr;
    CTimelineTitlePanel* m_timelineTitle = nullptr;
    CPageListTitlePanel* m_pageListTitle = nullptr;
    CPaneTitlePanel* m_materialTitle = nullptr;
    CSizerHorizontalMovingPanel* m_materialCentreDivider = nullptr;
    CSizerHorizontalMovingPanel* m_centreRightDivider = nullptr;
    CSizerVerticalMovingPanel* m_notebookListDivider = nullptr;
    CSizerVerticalMovingPanel* m_pageListStageDivider = nullptr;
    CSizerVerticalMovingPanel* m_stageTimelineDivider = nullptr;
    CSizerVerticalMovingPanel* m_libraryPropertyDivider = nullptr;
    wxWindow* m_toolPanel = nullptr;
    wxStatusBar* m_statusBar = nullptr;
};

class CMainFrame : public wxDocChildFrame, public CControlsOnMainFrame, public IViewFrame
{
public:
    static constexpr int ID_MAIN_FRAME = 10000;
    static constexpr int ID_STATUS_BAR = 10005;
    static constexpr int kFirstPaneCanvasId = 10050;
    static constexpr int kFirstPaneCommand = 8216;
    static constexpr int kLastPaneCommand = 8250;

    // Builds the whole window; does not show it.
    CMainFrame(wxWindow* parent, wxDocument* doc, wxView* view);
    ~CMainFrame() override;

    bool Destroy() override;
    void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;
    bool Layout() override;
    // The first show waits for the window manager's decoration size.
    bool Show(bool show = true) override;
    void OnInternalIdle() override;
    void Iconize(bool iconize = true) override;
    // Shows or hides every window of the pane; with relayout also the
    // dividers, the layout and a repaint follow.
    void ShowPanes(int paneId, bool show, bool relayout) override;

    void ShowPageList(bool show);
    void UpdateTitle();
    void UpdateDividers();
    // The windows of a pane command, the one that decides its state first;
    // none for other ids.
    std::vector<wxWindow*> GetPaneWindows(int paneId) const;
    // The dividers in the order the divider pass visits them.
    std::vector<wxWindow*> GetDividers() const;
    IDrawTool* GetDrawTool() const;

    // IViewFrame
    IViewStage* GetStage() override;
    IViewPropertyPane* GetPropertyPane() override;
    IViewPane* GetPane(int number) override;
    IViewTitlePanel* GetStageTitlePanel() override;
    IViewTitlePanel* GetPageListTitlePanel() override;
    void ShowPanelItems(int commandId, bool show) override { ShowPanes(commandId, show, true); }
    void RepaintFrame() override;
    void DeleteFrame() override;

    // How often the frame was laid out; layout runs only when something
    // changed.
    int GetLayoutCount() const { return m_layoutCount; }

    // What the first idle moment of the process runs; the application's
    // automatic update check unless replaced.
    static void SetIdleCheck(std::function<void()> check);
    // Lets the next first idle moment run the check again.
    static void ResetIdleCheck();

protected:
    // A command of this frame, or of a context menu shown in it, goes to this
    // frame's view: the view becomes the active one first.
    bool TryBefore(wxEvent& event) override;

private:
    void Initialize(wxWindow* parent);
    void CreateLayout();
    void BuildMenuBar();
    void SetupAccelerators();
    void CreateColumns(wxBoxSizer* mainRow);
    std::vector<ISizerMovingPanel*> GetMovingPanels() const;
    void CreateStatusBarPart();
    void TogglePane(int paneId);
    void Relayout();
    void WithdrawFromManager();
    bool UpdateToolOptions();
    // Enables Undo or Redo and names the command it would undo or redo;
    // false for other ids.
    bool UpdateUndoOrRedo(wxUpdateUIEvent& event);
    // Brings the Undo and Redo entries of the menu bar up to date: the
    // toolkit sizes a menu before the update of its opening arrives, so
    // that an entry named only then would be cut off.
    void UpdateUndoAndRedoEntries();
    bool UpdateStageTitle();
    void FitPageListLeast();

    void OnCloseWindow(wxCommandEvent& event);
    void OnNewWindow(wxCommandEvent& event);
    void OnTogglePane(wxCommandEvent& event);
    void OnUpdateTogglePane(wxUpdateUIEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnOpenGLInfo(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnShown(wxShowEvent& event);

    wxWindow* m_parentWindow = nullptr;
    wxBoxSizer* m_mainRow = nullptr;
    wxBoxSizer* m_centreColumn = nullptr;
    int m_layoutCount = 0;
    bool m_flipControlsShown = false;
    // Set once the user has moved the divider below the page list: from
    // then on the page list keeps only its least height.
    bool m_pageListSized = false;
    bool m_menuBarAfterShow = false;

    wxDECLARE_CLASS(CMainFrame);
    wxDECLARE_EVENT_TABLE();
};

// Creates the main frame of a view under the parent (the application's
// hidden parent frame), not yet shown. The document template calls this.
CMainFrame* CreateMainFrame(wxDocument* doc, wxView* view, wxWindow* parent);
