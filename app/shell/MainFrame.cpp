#include "app/shell/MainFrame.h"

#include "app/ZoDocManager.h"
#include "app/ZoFlashApp.h"
#include "view/DrawToolSizer.h"
#include "app/shell/FramePlacement.h"
#include "app/shell/MainFrameKeys.h"
#include "app/shell/MenuBar.h"
#include "app/shell/MenuRecords.h"
#include "stage/MainCanvas.h"
#include "app/shell/PaneCanvases.h"
#include "view/MainView.h"
#include "view/MainViewPanel.h"
#include "view/MovingPanels.h"
#include "view/StageDrop.h"
#include "view/TitlePanels.h"
#include "view/ToolPanelCreator.h"
#include "panes/PropertyCanvas.h"
#include "dialogs/MaterialBrowser.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/EmbeddedImages.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/ControlsKeyOwner.h"
#include "platform/gl/GLAttributes.h"

#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
const wxSize kInitialSize(860, 645);
const wxSize kMinimumSize(600, 450);
constexpr int kStatusFields = 2;
const char* const kFrameName = "frame";
const char* const kNotebookName = "notebook";
const char* const kListName = "listCtrl";
const char* const kStatusBarName = "statusBar";
constexpr int kInfoBorder = 4;
const wxSize kInfoTextSize(200, 120);

// Sizer proportions: the relative weights of the columns and the panes.
constexpr int kMaterialColumnWeight = 200;
constexpr int kCentreColumnWeight = 800;
constexpr int kRightColumnWeight = 220;
constexpr int kNotebookWeight = 260;
constexpr int kMaterialListWeight = 600;
constexpr int kPageListWeight = 80;
constexpr int kStageRowWeight = 400;
constexpr int kTimelineWeight = 160;
constexpr int kStageCanvasWeight = 400;
constexpr int kLibraryWeight = 200;
constexpr int kPropertyWeight = 560;

// The least width and height of the stage and of a pane canvas: room for a
// scroll bar's arrows and thumb beside the bar across. The toolkit cannot lay
// a scroll bar out any shorter.
constexpr int kLeastCanvasSide = 64;
// The page list's starting height: it keeps it while the window has room, so
// that the stage below it stays where a user of a large window knows it.
constexpr int kPageListStartHeight = 200;

// The update check of the first idle moment, once per process.
bool s_idleCheckPending = true;
std::function<void()>& IdleCheck()
{
    static std::function<void()> check;
    return check;
}

CZoFlashApp* App()
{
    return dynamic_cast<CZoFlashApp*>(wxTheApp);
}

// The program's document manager. At exit the application deletes it and
// clears its member before the framework deletes frames still waiting for
// destruction; such a frame then finds none and leaves it alone.
CZoFlashApp::CZoDocManager* CurrentManager()
{
    if (CZoFlashApp* app = App())
        return app->GetDocManager();
    return dynamic_cast<CZoFlashApp::CZoDocManager*>(wxDocManager::GetDocumentManager());
}

const char* const kPanelName = "panel";

wxSizerItem* AddExpanded(wxSizer* sizer, wxWindow* window, int proportion)
{
    return sizer->Add(window, proportion, wxEXPAND);
}

wxSizerItem* AddColumn(wxSizer* sizer, wxSizer* column, int proportion)
{
    return sizer->Add(column, proportion, wxEXPAND | wxALL, 0);
}
}  // namespace

wxIMPLEMENT_CLASS(CMainFrame, wxDocChildFrame);

// clang-format off
wxBEGIN_EVENT_TABLE(CMainFrame, wxDocChildFrame)
    EVT_MENU(ID_CLOSE_WINDOW, CMainFrame::OnCloseWindow)
    EVT_MENU(ID_NEW_WINDOW, CMainFrame::OnNewWindow)
    EVT_MENU_RANGE(CMainFrame::kFirstPaneCommand, CMainFrame::kLastPaneCommand, CMainFrame::OnTogglePane)
    EVT_UPDATE_UI_RANGE(CMainFrame::kFirstPaneCommand, CMainFrame::kLastPaneCommand, CMainFrame::OnUpdateTogglePane)
    EVT_MOVE(CMainFrame::OnMove)
    EVT_MENU(ID_OPENGL_INFO, CMainFrame::OnOpenGLInfo)
    EVT_CHAR_HOOK(CMainFrame::OnCharHook)
wxEND_EVENT_TABLE()
// clang-format on

CMainFrame::CMainFrame(wxWindow* parent, wxDocument* doc, wxView* view)
    : wxDocChildFrame(doc, view, wxDynamicCast(parent, wxFrame), ID_MAIN_FRAME, UiStrings::kAppTitle, wxDefaultPosition,
                      kInitialSize, wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN, kFrameName)
{
    // The document frame binds its own activation handler, which does not
    // pass the event on to the table; bound after it, this one runs first.
    Bind(wxEVT_ACTIVATE, &CMainFrame::OnActivate, this);
    Bind(wxEVT_SHOW, &CMainFrame::OnShown, this);
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        UpdateUndoAndRedoEntries();
    });
    Initialize(parent);
}

void CMainFrame::Initialize(wxWindow* parent)
{
    m_parentWindow = parent;
    CreateLayout();
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(GetApplicationIcon()));
    SetIcon(icon);
}

void CMainFrame::CreateLayout()
{
    BuildMenuBar();
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_toolPanel = NToolPanelCreator::CreateToolPanel(this);
    AddExpanded(top, m_toolPanel, 0);
    auto* mainRow = new wxBoxSizer(wxHORIZONTAL);
    m_mainRow = mainRow;
    top->Add(mainRow, 1, wxEXPAND);
    CreateColumns(mainRow);
    CreateStatusBarPart();
    SetMinSize(kMinimumSize);
    if (auto* mainView = dynamic_cast<CMainView*>(GetView()))
        mainView->SetViewFrame(this);
    if (wxView* view = GetView()) {
        CFrameCreationUpdater created;
        view->OnUpdate(nullptr, &created);
    }
}

void CMainFrame::BuildMenuBar()
{
    SetupAccelerators();
    auto* bar = new wxMenuBar;
    BuildMainMenuBar(bar);
    SetMenuBar(bar);
    CZoFlashApp::CZoDocManager* manager = CurrentManager();
    if (!manager)
        return;
    wxMenu* file = bar->GetMenu(0);
    if (wxFileHistory* history = manager->GetFileHistory(); history && !history->GetMenus().Find(file)) {
        history->UseMenu(file);
        history->AddFilesToMenu(file);
    }
    manager->AddFrame(this);
}

void CMainFrame::SetupAccelerators()
{
    const std::vector<wxAcceleratorEntry> entries = GetMainFrameAccelerators();
    SetAcceleratorTable(wxAcceleratorTable(int(entries.size()), entries.data()));
}

// Creates the windows in their fixed order and places them in the columns.
// The sizers come first: a divider is made with its container and its two
// neighbours.
void CMainFrame::CreateColumns(wxBoxSizer* mainRow)
{
    m_materialColumn = new wxBoxSizer(wxVERTICAL);
    auto* centre = new wxBoxSizer(wxVERTICAL);
    m_centreColumn = centre;
    auto* stageRow = new wxBoxSizer(wxHORIZONTAL);
    m_rightColumn = new wxBoxSizer(wxVERTICAL);

    m_materialTitle = new CPaneTitlePanel(this, this, "Material", true);
    m_materialList = new CMaterialListView(this, wxSize(-1, -1), kListName);
    m_materialNotebook = new CMaterialBigCategoryTab(this, m_materialList, kNotebookName);
    m_notebookListDivider =
        new CSizerVerticalMovingPanel(this, m_materialColumn, m_materialNotebook, m_materialList, true, kPanelName);
    m_materialCentreDivider =
        new CSizerHorizontalMovingPanel(this, mainRow, m_materialColumn, centre, true, kPanelName);
    m_stageCanvas = new CMainCanvas(this, SStageMenus{&BuildCanvasPopupMenu, &BuildTimelineItemPopupMenu});
    m_stageCanvas->SetDropTarget(new CMainCanvasDropTarget(m_stageCanvas));
    for (int i = 0; i < NViewPane::kCount; ++i)
        m_paneCanvases[size_t(i)] = kPaneCanvasFactories[i](this, kFirstPaneCanvasId + i);
    wxWindow* pageList = m_paneCanvases[NViewPane::kPageList];
    wxWindow* timeline = m_paneCanvases[NViewPane::kTimeline];
    m_stagePanel = new CMainViewPanel(this, this, kPanelName);
    m_pageListTitle = new CPageListTitlePanel(this, this);
    m_pageListTitle->SetView(dynamic_cast<CMainView*>(GetView()));
    m_pageListStageDivider = new CSizerVerticalMovingPanel(this, centre, stageRow, pageList, false, kPanelName);
    // The press has frozen the panes' heights into their proportions; the
    // drag that follows shares them out down to the page list's least.
    m_pageListStageDivider->Bind(wxEVT_LEFT_DOWN, [this, pageList](wxMouseEvent& event) {
        event.Skip();
        m_pageListSized = true;
        pageList->SetMinSize(wxSize(kLeastCanvasSide, kLeastCanvasSide));
    });
    m_stageTitle = new CMainViewTitlePanel(this, this, &FillZoomMenu);
    // The playback controls show only while a flip animation is edited.
    m_stageTitle->ShowPlaybackControls(m_flipControlsShown);
    m_stageTimelineDivider = new CSizerVerticalMovingPanel(this, centre, stageRow, timeline, true, kPanelName);
    m_timelineTitle = new CTimelineTitlePanel(this, this);
    m_centreRightDivider = new CSizerHorizontalMovingPanel(this, mainRow, m_rightColumn, centre, false, kPanelName);
    m_propertyCanvas = new CPropertyCanvas(this);
    m_propertyCanvas->SetUnitMenuBuilder(&BuildAnimationPopupMenu);
    m_libraryTitle = new CLibraryTitlePanel(this, this);
    wxWindow* library = m_paneCanvases[NViewPane::kLibrary];
    m_libraryPropertyDivider =
        new CSizerVerticalMovingPanel(this, m_rightColumn, library, m_propertyCanvas, true, kPanelName);
    m_propertyTitle = new CPropertyTitlePanel(this, this);

    AddExpanded(m_materialColumn, m_materialTitle, 0);
    AddExpanded(m_materialColumn, m_materialNotebook, kNotebookWeight);
    AddExpanded(m_materialColumn, m_notebookListDivider, 0);
    AddExpanded(m_materialColumn, m_materialList, kMaterialListWeight);

    AddExpanded(stageRow, m_stagePanel, 0);
    AddExpanded(stageRow, m_stageCanvas, kStageCanvasWeight);

    AddExpanded(centre, m_pageListTitle, 0);
    AddExpanded(centre, pageList, kPageListWeight);
    AddExpanded(centre, m_pageListStageDivider, 0);
    AddExpanded(centre, m_stageTitle, 0);
    centre->Add(stageRow, kStageRowWeight, wxEXPAND);
    AddExpanded(centre, m_stageTimelineDivider, 0);
    AddExpanded(centre, m_timelineTitle, 0);
    AddExpanded(centre, timeline, kTimelineWeight);

    AddExpanded(m_rightColumn, m_libraryTitle, 0);
    AddExpanded(m_rightColumn, library, kLibraryWeight);
    AddExpanded(m_rightColumn, m_libraryPropertyDivider, 0);
    AddExpanded(m_rightColumn, m_propertyTitle, 0);
    AddExpanded(m_rightColumn, m_propertyCanvas, kPropertyWeight);

    AddColumn(mainRow, m_materialColumn, kMaterialColumnWeight);
    AddExpanded(mainRow, m_materialCentreDivider, 0);
    AddColumn(mainRow, centre, kCentreColumnWeight);
    AddExpanded(mainRow, m_centreRightDivider, 0);
    AddColumn(mainRow, m_rightColumn, kRightColumnWeight);

    // Their own least sizes ask either too much (a list's starting height)
    // or too little for the scroll bars; a small window shares its height
    // out only when every pane can take what it gets. They start at that
    // size too, so that no scroll bar is placed in a smaller one before the
    // first layout.
    const wxSize least(kLeastCanvasSide, kLeastCanvasSide);
    m_stageCanvas->SetInitialSize(least);
    for (wxWindow* pane : m_paneCanvases)
        pane->SetInitialSize(least);
}

void CMainFrame::CreateStatusBarPart()
{
    m_statusBar = new wxStatusBar(this, ID_STATUS_BAR, wxSTB_SIZEGRIP, kStatusBarName);
    m_statusBar->SetFieldsCount(kStatusFields);
    SetStatusBar(m_statusBar);
}

CMainFrame::~CMainFrame()
{
    WithdrawFromManager();
    if (CurrentManager())
        if (CZoFlashApp* app = App())
            app->CloseIfNoDocuments();
}

void CMainFrame::WithdrawFromManager()
{
    CZoFlashApp::CZoDocManager* manager = CurrentManager();
    if (!manager)
        return;
    wxMenuBar* bar = GetMenuBar();
    if (wxFileHistory* history = manager->GetFileHistory(); history && bar && bar->GetMenuCount() > 0)
        history->RemoveMenu(bar->GetMenu(0));
    manager->RemoveFrame(this);
}

bool CMainFrame::Destroy()
{
    // The program's windows open again where the user left the last one.
    if (App())
        StoreFramePlacement(GetFramePlacement(*this));
    WithdrawFromManager();
    if (auto* mainView = dynamic_cast<CMainView*>(GetView()); mainView && mainView->GetViewFrame() == this)
        mainView->SetViewFrame(nullptr);
    SetView(nullptr);
    const bool result = wxDocChildFrame::Destroy();
    if (CZoFlashApp* app = App())
        app->CloseIfNoDocuments();
    return result;
}

CMainFrame* CreateMainFrame(wxDocument* doc, wxView* view, wxWindow* parent)
{
    auto* frame = new CMainFrame(parent, doc, view);
    // A second document opens over the window in use; the first where the
    // last window was closed.
    const wxTopLevelWindow* inUse = nullptr;
    if (CZoFlashApp::CZoDocManager* manager = CurrentManager())
        for (wxFrame* other : manager->GetFrames())
            if (other != frame && other->IsShown())
                inUse = other;
    // The window activated last, when it is one of them.
    if (auto* top = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow()); top && top != frame && top->IsShown())
        inUse = top;
    PlaceMainFrame(*frame, inUse);
    return frame;
}

std::vector<wxWindow*> CMainFrame::GetPaneWindows(int paneId) const
{
    switch (paneId) {
    case ID_PANEL_MATERIAL:
        return {m_materialTitle, m_materialNotebook, m_materialList};
    case ID_PANEL_PAGE:
        // The page list's title stays: it names what is being edited.
        return {m_paneCanvases[NViewPane::kPageList]};
    case ID_PANEL_TIMELINE:
        return {m_paneCanvases[NViewPane::kTimeline], m_timelineTitle};
    case ID_PANEL_PROPERTY_LIBRARY:
        return {m_paneCanvases[NViewPane::kLibrary], m_libraryTitle, m_propertyCanvas, m_propertyTitle};
    case ID_PANEL_TOOLBAR:
        return {m_toolPanel};
    case ID_PANEL_STATUS_BAR:
        return {m_statusBar};
    default:
        return {};
    }
}

std::vector<wxWindow*> CMainFrame::GetDividers() const
{
    return {m_libraryPropertyDivider, m_stageTimelineDivider, m_pageListStageDivider,
            m_notebookListDivider,    m_centreRightDivider,   m_materialCentreDivider};
}

std::vector<ISizerMovingPanel*> CMainFrame::GetMovingPanels() const
{
    std::vector<ISizerMovingPanel*> panels = {m_libraryPropertyDivider, m_stageTimelineDivider,
                                              m_pageListStageDivider,   m_notebookListDivider,
                                              m_centreRightDivider,     m_materialCentreDivider};
    panels.erase(std::remove(panels.begin(), panels.end(), nullptr), panels.end());
    return panels;
}

void CMainFrame::ShowPanes(int paneId, bool show, bool relayout)
{
    const std::vector<wxWindow*> windows = GetPaneWindows(paneId);
    for (wxWindow* window : windows)
        if (window)
            window->Show(show);
    if (relayout && !windows.empty())
        Relayout();
}

void CMainFrame::ShowPageList(bool show)
{
    ShowPanes(ID_PANEL_PAGE, show, true);
}

void CMainFrame::TogglePane(int paneId)
{
    const std::vector<wxWindow*> windows = GetPaneWindows(paneId);
    if (windows.empty() || !windows.front())
        return;
    ShowPanes(paneId, !windows.front()->IsShown(), true);
}

void CMainFrame::Relayout()
{
    UpdateDividers();
    // The status bar lies outside the sizer; the frame places it again.
    SendSizeEvent();
    Layout();
    Refresh(true);
}

void CMainFrame::UpdateDividers()
{
    if (m_materialColumn) {
        const bool listShown = !m_materialList || m_materialList->IsShown();
        m_materialColumn->ShowItems(m_materialNotebook && m_materialNotebook->IsShown() && listShown);
    }
    if (m_rightColumn) {
        wxWindow* library = m_paneCanvases[NViewPane::kLibrary];
        m_rightColumn->ShowItems((library && library->IsShown()) || (m_propertyCanvas && m_propertyCanvas->IsShown()));
    }
    // A divider's change can change whether a sizer counts as shown, so the
    // pass starts over after each change until one pass changes nothing.
    SettleDividers(GetMovingPanels());
}

// Under a window manager the toolkit puts off the first show until it knows
// the size of the window's decoration, and then lays the window out once at
// a width of two pixels, where the menu bar cannot place its menus. The menu
// bar joins once the window is shown at its size.
bool CMainFrame::Show(bool show)
{
    wxMenuBar* bar = GetMenuBar();
    if (show && !IsShown() && m_deferShow && bar && bar->IsShown()) {
        bar->Show(false);
        m_menuBarAfterShow = true;
    }
    return wxDocChildFrame::Show(show);
}

void CMainFrame::OnShown(wxShowEvent& event)
{
    if (event.IsShown() && m_menuBarAfterShow) {
        m_menuBarAfterShow = false;
        if (wxMenuBar* bar = GetMenuBar())
            bar->Show(true);
    }
    event.Skip();
}

bool CMainFrame::Layout()
{
    ++m_layoutCount;
    FitPageListLeast();
    return wxDocChildFrame::Layout();
}

namespace
{
// The heights of a vertical sizer's shown items at their least, added up. A
// box sizer's own least height is more: it keeps their proportions too.
int LeastHeightOfItems(wxSizer& column)
{
    int height = 0;
    for (wxSizerItem* item : column.GetChildren())
        if (item->IsShown())
            height += item->CalcMin().y;
    return height;
}
}  // namespace

// The page list gives up its starting height where the stage and the
// timeline would otherwise get less than their least: a box sizer short of
// room for every least size squeezes them all, scroll bars and tools too.
void CMainFrame::FitPageListLeast()
{
    wxSizer* top = GetSizer();
    wxWindow* pageList = m_paneCanvases[NViewPane::kPageList];
    if (!top || !m_mainRow || !m_centreColumn || !pageList)
        return;
    pageList->SetMinSize(wxSize(kLeastCanvasSide, kLeastCanvasSide));
    // Once the user has set its height with the divider, the least is all
    // it keeps: a starting height kept as its least would stop the divider.
    if (m_pageListSized)
        return;
    // The main row gets the frame's height but for the rows above it.
    const int aboveMainRow = LeastHeightOfItems(*top) - m_mainRow->CalcMin().y;
    const int spare = GetClientSize().y - aboveMainRow - LeastHeightOfItems(*m_centreColumn);
    pageList->SetMinSize(
        wxSize(kLeastCanvasSide, std::clamp(kLeastCanvasSide + spare, kLeastCanvasSide, kPageListStartHeight)));
}

IDrawTool* CMainFrame::GetDrawTool() const
{
    return m_stagePanel ? m_stagePanel->GetDrawToolSizer() : nullptr;
}

// Asks the view for the current drawing tool and shows its options; whether
// the option bar changed.
bool CMainFrame::UpdateToolOptions()
{
    wxUpdateUIEvent query(ID_TOOL_OPTIONS);
    query.SetEventObject(this);
    if (!GetEventHandler()->ProcessEvent(query))
        return false;
    IDrawTool* tools = GetDrawTool();
    return tools && tools->SetTool(query.GetInt());
}

// The zoom label follows the stage, and the playback controls show while a
// flip animation is edited; whether the controls' shown state changed.
bool CMainFrame::UpdateStageTitle()
{
    if (!m_stageTitle || !m_stageCanvas)
        return false;
    m_stageTitle->UpdateZoomLabel(m_stageCanvas->GetZoom(), m_stageCanvas->IsFitToWindow());
    auto* view = dynamic_cast<CMainView*>(GetView());
    const bool flip = view && view->GetEditTargetKind() == NEditTargetKind::kFlipAnimation;
    if (flip == m_flipControlsShown)
        return false;
    m_flipControlsShown = flip;
    m_stageTitle->ShowPlaybackControls(flip);
    return true;
}

void CMainFrame::UpdateWindowUI(long flags)
{
    const bool toolChanged = UpdateToolOptions();
    const bool titleChanged = UpdateStageTitle();
    if (toolChanged || titleChanged)
        Layout();
    wxDocChildFrame::UpdateWindowUI(flags);
    UpdateTitle();
}

void CMainFrame::UpdateTitle()
{
    auto* doc = dynamic_cast<CZoFlashDocument*>(GetDocument());
    if (!doc)
        return;
    const wxString title = doc->GetUserReadableName() + " - " + wxTheApp->GetAppName();
    if (title == GetTitle())
        return;
    SetTitle(title);
    if (CZoFlashApp::CZoDocManager* manager = CurrentManager())
        manager->UpdateWindowMenu();
}

void CMainFrame::SetIdleCheck(std::function<void()> check)
{
    IdleCheck() = std::move(check);
}

void CMainFrame::ResetIdleCheck()
{
    s_idleCheckPending = true;
}

void CMainFrame::OnInternalIdle()
{
    wxDocChildFrame::OnInternalIdle();
    // The framework skips the idle update of a window whose parent is hidden,
    // and the frame's parent, the application's hidden parent frame, always
    // is. A shown main frame is a window of its own and takes its update.
    if (IsShownOnScreen() && GetParent() && !GetParent()->IsShownOnScreen())
        UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    if (!s_idleCheckPending)
        return;
    s_idleCheckPending = false;
    if (IdleCheck())
        IdleCheck()();
    else if (CZoFlashApp* app = App())
        app->CheckForUpdates(false);
}

void CMainFrame::Iconize(bool iconize)
{
    if (iconize) {
        wxDocChildFrame::Iconize(true);
        return;
    }
    if (IsMaximized())
        Maximize(true);
    else
        Restore();
}

IViewPropertyPane* CMainFrame::GetPropertyPane()
{
    return m_propertyCanvas;
}

IViewStage* CMainFrame::GetStage()
{
    return m_stageCanvas ? m_stageCanvas->GetViewStage() : nullptr;
}

IViewTitlePanel* CMainFrame::GetStageTitlePanel()
{
    return m_stageTitle;
}

IViewTitlePanel* CMainFrame::GetPageListTitlePanel()
{
    return m_pageListTitle;
}

IViewPane* CMainFrame::GetPane(int number)
{
    if (number < 0 || number >= NViewPane::kCount)
        return nullptr;
    return dynamic_cast<IViewPane*>(m_paneCanvases[size_t(number)]);
}

void CMainFrame::RepaintFrame()
{
    Refresh(true);
}

void CMainFrame::DeleteFrame()
{
    Destroy();
}

bool CMainFrame::UpdateUndoOrRedo(wxUpdateUIEvent& event)
{
    const bool undo = event.GetId() == wxID_UNDO;
    if (!undo && event.GetId() != wxID_REDO)
        return false;
    wxDocument* doc = GetDocument();
    wxCommandProcessor* history = doc ? doc->GetCommandProcessor() : nullptr;
    if (!history)
        return false;
    const bool possible = undo ? history->CanUndo() : history->CanRedo();
    event.Enable(possible);
    // The command the item would undo: the current one; or redo: the one
    // after it, the first when every command is undone.
    const wxCommand* command = nullptr;
    if (possible && undo) {
        command = history->GetCurrentCommand();
    } else if (possible) {
        const wxList& commands = history->GetCommands();
        const wxList::compatibility_iterator current =
            history->GetCurrentCommand() ? commands.Find(history->GetCurrentCommand()) : nullptr;
        const wxList::compatibility_iterator next = current ? current->GetNext() : commands.GetFirst();
        command = next ? static_cast<const wxCommand*>(next->GetData()) : nullptr;
    }
    if (command && !command->GetName().empty())
        event.SetText(undo ? history->GetUndoMenuLabel() : history->GetRedoMenuLabel());
    else if (const SMenuCommand* record = NMenuRecords::FindRecord(event.GetId()))
        event.SetText(record->label);
    return true;
}

void CMainFrame::UpdateUndoAndRedoEntries()
{
    wxMenuBar* bar = GetMenuBar();
    if (!bar)
        return;
    for (const int id : {int(wxID_UNDO), int(wxID_REDO)}) {
        wxMenuItem* item = bar->FindItem(id);
        wxUpdateUIEvent query(id);
        query.SetEventObject(this);
        if (!item || !UpdateUndoOrRedo(query))
            continue;
        if (query.GetSetText() && item->GetItemLabel() != query.GetText())
            item->SetItemLabel(query.GetText());
        if (query.GetSetEnabled() && item->IsEnabled() != query.GetEnabled())
            item->Enable(query.GetEnabled());
    }
}

bool CMainFrame::TryBefore(wxEvent& event)
{
    // Undo and Redo answer for this frame's own document, naming the
    // command, before the framework asks the current view's.
    if (event.GetEventType() == wxEVT_UPDATE_UI && UpdateUndoOrRedo(static_cast<wxUpdateUIEvent&>(event)))
        return true;
    // The framework hands commands to the document manager's current view,
    // which is another frame's when this one was not activated last.
    if (event.GetEventType() == wxEVT_MENU)
        if (wxView* view = GetView(); view && view->GetDocumentManager() &&
                                      view->GetDocumentManager()->GetCurrentView() != view)
            view->Activate(true);
    return wxDocChildFrame::TryBefore(event);
}

void CMainFrame::OnCloseWindow(wxCommandEvent&)
{
    Close(false);
}

void CMainFrame::OnNewWindow(wxCommandEvent&)
{
    wxDocument* doc = GetDocument();
    wxDocTemplate* docTemplate = doc ? doc->GetDocumentTemplate() : nullptr;
    if (!docTemplate)
        return;
    wxView* view = docTemplate->CreateView(doc, 0);
    if (!view)
        return;
    if (view->GetFrame())
        return;
    CMainFrame* frame = CreateMainFrame(doc, view, m_parentWindow);
    frame->Show(true);
}

void CMainFrame::OnTogglePane(wxCommandEvent& event)
{
    TogglePane(event.GetId());
}

void CMainFrame::OnUpdateTogglePane(wxUpdateUIEvent& event)
{
    const std::vector<wxWindow*> windows = GetPaneWindows(event.GetId());
    const bool hasPane = !windows.empty() && windows.front();
    event.Enable(hasPane);
    event.Check(hasPane && windows.front()->IsShown());
}

void CMainFrame::OnMove(wxMoveEvent& event)
{
    event.Skip();
}

void CMainFrame::OnActivate(wxActivateEvent& event)
{
    if (event.GetActive())
        wxTheApp->SetTopWindow(this);
    event.Skip();
}

void CMainFrame::OnOpenGLInfo(wxCommandEvent&)
{
    wxString info;
    GetBestGLAttributes(&info);
    wxDialog dialog(this, wxID_ANY, UiStrings::kTitleOpenGLInfo, wxDefaultPosition, wxDefaultSize,
                    wxDEFAULT_DIALOG_STYLE, "dialog");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* text = new wxTextCtrl(&dialog, wxID_ANY, info, wxDefaultPosition, kInfoTextSize,
                                wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL, wxDefaultValidator, "text");
    // Expanded items fill their row, so they need no centring.
    sizer->Add(text, 1, wxEXPAND | wxALL, kInfoBorder);
    sizer->Add(new wxStaticLine(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
               wxEXPAND);
    sizer->Add(dialog.CreateButtonSizer(wxOK), 0, wxALIGN_CENTER | wxALL, kInfoBorder);
    dialog.SetSizerAndFit(sizer);
    dialog.ShowModal();
}

// Plain Page Up and Page Down move between pages and Ctrl+U snaps to the
// grid, unless the focused control keeps the key (a text field does).
void CMainFrame::OnCharHook(wxKeyEvent& event)
{
    const int command = GetHookCommand(event);
    if (command == 0 || zowx::FocusOwnsKey(event)) {
        event.Skip();
        return;
    }
    wxUpdateUIEvent state(command);
    state.SetEventObject(this);
    GetEventHandler()->ProcessEvent(state);
    if (state.GetSetEnabled() && !state.GetEnabled())
        return;
    wxCommandEvent run(wxEVT_MENU, command);
    run.SetEventObject(this);
    if (state.GetSetChecked())
        run.SetInt(state.GetChecked() ? 0 : 1);
    GetEventHandler()->ProcessEvent(run);
}
