#pragma once
// CMainView: the document view. One view per main frame, several views per
// document when the user opens another window on it. The view owns what
// belongs to one window: the selection, the view options, the thumbnail
// cache, the timeline zoom, the grid and the playback state. The model and
// the undo history belong to the document; the stage and the panes belong
// to the frame and ask the view what to show.
//
// Every undoable change goes through SubmitCommand. After a command ran,
// every view of the document gets a CWhatWasDone hint and refreshes the panes
// the command names; only the document manager's current view selects the
// command's objects.
#include "view/ThumbnailCache.h"
#include "view/ViewSelection.h"
#include "view/ViewSettings.h"
#include "engine/BuildContext.h"

#include <boost/noncopyable.hpp>
#include <wx/colour.h>
#include <wx/docview.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>

class CZoDocRoot;
class CZoGeometryItem;
class IMoveStraightModifier;
class CZoFlashDocument;
class CZoItem;
class CZoPage;
class CZoPageOwner;
class IViewFrame;
class IZoGeometry;
class wxUpdateUIEvent;
class wxTimerEvent;
struct SColorPickerValue;
namespace zowx::geom
{
struct CPointF;
}

namespace NZoCommand
{
class CCommandBase;
class CWhatWasDone;
}  // namespace NZoCommand

// Scopes the nested types that the view shares with its panes.
struct C_MV
{
    // The property pane's control records (PropertyGlue.h).
    class CCtrlGenerator;
    class CPreStaticTextGenerator;
    class CPostStaticTextGenerator;
    class CCheckBoxGenerator;
    class CComboBoxGenerator;
    class CTextCtrlGenerator;
    class CSpinCtrlGenerator;
    class CColorPickerButtonGenerator;
};

// The kind of page owner a view edits.
namespace NEditTargetKind
{
constexpr int kNone = 0;
constexpr int kDocument = 1;
constexpr int kMovieClip = 2;
constexpr int kDrawingPad = 3;
constexpr int kFlipAnimation = 4;
}  // namespace NEditTargetKind

// The hint a view gets once its main frame has been built.
class CFrameCreationUpdater : public wxObject
{
};

// What the view asks of the application and the document's dialogs; the
// application fills these in at start-up. Unset entries do nothing.
struct SViewAppServices
{
    // Ends the program when no document is open any more.
    std::function<void()> closeIfNoDocuments;
    // The page-size dialog of the document and its change command.
    std::function<void(CZoFlashDocument& document, int commandId)> changeMovieSize;
};
SViewAppServices& GetViewAppServices();

class CMainView : public wxView, private boost::noncopyable, public C_MV, public NImageBuilder::IEditorViewState
{
    wxDECLARE_DYNAMIC_CLASS(CMainView);

public:
    static constexpr int kPlaybackTimerId = 1000;
    static constexpr int kFrameLimit = 0x7FFF;

    CMainView();
    ~CMainView() override;

    // ---- Framework operations ----
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnClosingDocument() override {}
    // Selects the document's first page (level 0) and activates the view.
    bool OnCreate(wxDocument* document, long flags) override;
    // The last view asks the document to close first; a refusal keeps
    // everything. Otherwise the view lets go of its frame, deletes it when
    // asked to, and lets the program end when no document is left.
    bool OnClose(bool deleteWindow) override;

    // ---- Selection (none of these tells the panes; see CSelectionUpdater) ----
    virtual void SetSelection(const SelectionArgument& argument);
    virtual void ToggleSelection(const SelectionArgument& argument);
    virtual void AddToSelection(const SelectionArgument& argument);
    virtual void SelectItemRange(const SelectionArgument& argument, int first, int last);
    virtual void GetSelectedItemRange(const SelectionArgument& argument, int& first, int& last);
    virtual bool IsSelected(const SelectionArgument& argument);

    // Hands the command to the document, which owns it from now on (it may
    // delete it unrun); answers whether it ran and changed the document.
    virtual bool SubmitCommand(NZoCommand::CCommandBase* command);

    // ---- Refreshing ----
    // Shows the selected objects of the current level in the property pane.
    virtual void UpdatePropertyPane(bool clearFirst);
    // Makes the property pane ignore its controls' events until rebuilt.
    virtual void SuspendPropertyPane();
    // The timeline, the stage, then the property pane.
    virtual void RefreshAll(bool pageChanged);
    // Redraws the stage and the titles of the stage and the page list.
    virtual void RefreshEditingView(bool pageChanged);
    virtual void RefreshTimeline();
    // Repaints pane 0 (library), 1 (page list) or 2 (timeline).
    virtual void RefreshPane(int pane, bool ignored = false);

    // ---- Adding from files ----
    // The file operations answer nothing on success, a text to show on
    // failure, and an empty text for a file that is not of their kind.

    // Adds the file to the page at the point as an item (mode 0) or as the
    // page's background (mode 1), trying sound, video, picture and component.
    virtual std::optional<wxString> AddItemFromFile(const std::shared_ptr<CZoPage>& page, const wxPoint& point,
                                                    const wxString& path, int mode);
    // Adds each file at the point, reporting each failure with its path;
    // false, and nothing added, for ten files or more.
    virtual bool AddFiles(const std::shared_ptr<CZoPage>& page, const wxPoint& point, const wxArrayString& paths,
                          int mode);
    virtual std::optional<wxString> AddSoundFromFile(const std::shared_ptr<CZoPage>& page, const wxString& path,
                                                     int commandId);
    // The page's background: a picture of background kind 1 fitted, 2 plain
    // or 3 tiled; kind 0 or an unusable picture removes it.
    virtual std::optional<wxString> SetBackgroundImage(const std::shared_ptr<CZoPage>& page, const wxImage& image,
                                                       int commandId, int backgroundKind);
    virtual std::optional<wxString> AddImageItem(const std::shared_ptr<CZoPage>& page, const wxPoint& centre,
                                                 const wxImage& image, int commandId);
    virtual std::optional<wxString> AddVideoFromFile(const std::shared_ptr<CZoPage>& page, const wxString& path,
                                                     int commandId);
    // The first movie clip of a component file as the page's background;
    // nothing changes when the file holds none.
    virtual std::optional<wxString> SetBackgroundFromComponent(const std::shared_ptr<CZoPage>& page,
                                                               const wxString& path, int commandId, int backgroundKind);
    // Places an instance of library object index (0 the first object);
    // true when the command was submitted.
    virtual bool AddLibraryItemInstance(const std::shared_ptr<CZoPage>& page, const wxPoint& centre, int index,
                                        int commandId);

    // ---- What the view edits ----
    std::shared_ptr<CZoDocRoot> GetDocRoot() const;
    CZoFlashDocument* GetZoDocument() const;
    // The single selected library entry as page owner, else empty.
    std::shared_ptr<CZoPageOwner> GetCurrentPageOwner() const;
    // The single selected page of that owner, else empty.
    std::shared_ptr<CZoPage> GetCurrentPage() const;
    // NEditTargetKind of the current page owner.
    int GetEditTargetKind() const;
    int GetCurrentPageCount() const;
    bool GetViewFlag(int commandId) const { return m_settings->GetFlag(commandId); }
    // What the stage's frame build asks: the selected objects of a level and
    // the view options.
    void GetSelectionPaths(std::set<CZoObjTypes::CZoObjPtr>& out, int level) const override;
    bool IsViewOptionChecked(int id) const override { return GetViewFlag(id); }
    int GetMouseMode() const;

    // ---- Selection queries ----
    CViewSelection& GetSelectionModel() { return m_selection; }
    const CViewSelection& GetSelectionModel() const { return m_selection; }
    PageSelectionMap* GetSelectedPageSet() { return m_selection.GetSelectedPageSet(); }
    RowPathSet* GetSelectedItemPaths() { return m_selection.GetSelectedItemPaths(); }
    RowPathSet* GetSelectedItemPathsForEdit() { return m_selection.GetSelectedItemPathsForEdit(); }
    int GetCurrentPageIndex() const { return m_selection.GetCurrentPageIndex(); }
    ZoObjSet GetSelectedTimelineOwners() const;
    bool IsSelectionAllGeometry() const;
    int GetSelectionAnimationMask() const;
    // Selects the object wherever it is in the document and refreshes the
    // panes; with setLevel the level becomes the object's.
    void SelectObject(const CZoObjTypes::CZoObjPtr& object, bool setLevel);
    bool FindAndSelectObject(const CZoObjTypes::CZoObjPtr& object, bool setLevel);
    void SelectObjectsInTimeline(const ZoObjSet& objects);

    // ---- The frame, the options and the cache ----
    // The frame calls this when it is built and when it goes.
    void SetViewFrame(IViewFrame* frame) { m_viewFrame = frame; }
    IViewFrame* GetViewFrame() const { return m_viewFrame; }
    CViewSettings& GetViewSettings() { return *m_settings; }
    CThumbnailCache& GetThumbnailCache() { return m_thumbnails; }
    int GetLastCommittedProperty() const { return m_lastCommittedProperty; }
    void SetLastCommittedProperty(int id) { m_lastCommittedProperty = id; }

    // ---- Commands of this view ----
    void OnSelectAll(wxCommandEvent& event);
    void OnUpdateSelectAll(wxUpdateUIEvent& event);
    void OnMovieSize(wxCommandEvent& event);
    // The event carries the material's path and the mode (0 item, 1 background).
    void OnAddMaterial(wxCommandEvent& event);
    void OnUpdateAddMaterial(wxUpdateUIEvent& event);

    // Item creation.
    void InitNewItemLifeTime(const std::shared_ptr<CZoPage>& page, CZoItem& item);
    void OnAddShape(wxCommandEvent& event);
    // The pencil and the pen draw their items on the stage: these choose the tool.
    void OnAddPencil(wxCommandEvent& event);
    void OnAddPen(wxCommandEvent& event);
    void OnAddImage(wxCommandEvent& event);
    void OnAddSound(wxCommandEvent& event);
    void OnAddVideo(wxCommandEvent& event);
    void OnUpdateAddItem(wxUpdateUIEvent& event);
    void OnUpdateAddSound(wxUpdateUIEvent& event);
    void OnUpdateAddVideo(wxUpdateUIEvent& event);
    // Text and variable-text items through their dialogs; an item from a
    // file of the kind chosen in the add-item dialog.
    // With a point (the text tool pressed on the stage, page coordinates)
    // the new item's top-left corner stands there.
    void AddTextItem(const std::optional<wxRealPoint>& topLeft = std::nullopt);
    // The page point shown at the centre of the stage (the origin without
    // one): where an item added without a point goes.
    wxPoint GetVisibleCentre();
    void CentreOnVisibleArea(IZoGeometry& item);
    void AddVariableTextItem(int commandId, int kind);
    void OnAddText(wxCommandEvent& event);
    void OnAddAddresseeItem(wxCommandEvent& event);
    void OnAddMessageItem(wxCommandEvent& event);
    void OnAddItemFromFile(wxCommandEvent& event);
    // New pages, folders and library objects.
    void OnNewPage(wxCommandEvent& event);
    void OnUpdateNewPage(wxUpdateUIEvent& event);
    void OnAddFolder(wxCommandEvent& event);
    // Enabled while the timeline pane exists and is enabled.
    void OnUpdateAddFolder(wxUpdateUIEvent& event);
    void OnNewMovieClip(wxCommandEvent& event);
    void OnNewDrawingPad(wxCommandEvent& event);
    void OnNewFlipAnimation(wxCommandEvent& event);
    void OnNewLibraryItem(wxCommandEvent& event);
    void OnUpdateAlwaysEnabled(wxUpdateUIEvent& event);

    // Clipboard and deletion at the selection's level.
    void OnCut(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnDeleteItem(wxCommandEvent& event);
    void OnDeletePage(wxCommandEvent& event);
    void OnDeleteLibraryItem(wxCommandEvent& event);
    void OnUpdateCut(wxUpdateUIEvent& event);
    void OnUpdateCopy(wxUpdateUIEvent& event);
    void OnUpdatePaste(wxUpdateUIEvent& event);
    void OnUpdateDelete(wxUpdateUIEvent& event);
    void OnUpdateDeleteItem(wxUpdateUIEvent& event);
    void OnUpdateDeletePage(wxUpdateUIEvent& event);
    void OnUpdateDeleteLibraryItem(wxUpdateUIEvent& event);

    // ---- Previews (MainViewPreview.cpp) ----
    // Publishes the owner's pages (only the selected ones, or all) to a
    // temporary movie and shows it; wholeObject previews a library object
    // as a whole.
    void PreviewOwner(const std::shared_ptr<CZoObj>& owner, bool selectedPagesOnly, bool wholeObject);
    void OnPreviewAll(wxCommandEvent& event);
    void OnPreviewPage(wxCommandEvent& event);
    void OnPreviewMovieClip(wxCommandEvent& event);
    void OnPreviewDrawingPad(wxCommandEvent& event);
    void OnPreviewFlipAnimation(wxCommandEvent& event);
    void OnUpdatePreviewAll(wxUpdateUIEvent& event);
    void OnUpdatePreviewPage(wxUpdateUIEvent& event);
    void OnUpdatePreviewMovieClip(wxUpdateUIEvent& event);
    void OnUpdatePreviewDrawingPad(wxUpdateUIEvent& event);
    void OnUpdatePreviewFlipAnimation(wxUpdateUIEvent& event);
    // ---- Arranging, animating, page order, actions, components, backgrounds, colours, text ----
    // Group, ungroup and mask the selected items of the current page.
    void OnGroup(wxCommandEvent& event);
    void OnUpdateGroup(wxUpdateUIEvent& event);
    void OnUngroup(wxCommandEvent& event);
    void OnUpdateUngroup(wxUpdateUIEvent& event);
    void OnMask(wxCommandEvent& event);
    void OnUpdateMask(wxUpdateUIEvent& event);
    // Stacking order: the four shifts, sequential and inverted order.
    bool CanChangeOrder(int delta) const;
    void OnChangeOrder(wxCommandEvent& event);
    void OnUpdateChangeOrder(wxUpdateUIEvent& event);
    void OnSequentialOrder(wxCommandEvent& event);
    void OnUpdateSequentialOrder(wxUpdateUIEvent& event);
    void OnInvertOrder(wxCommandEvent& event);
    void OnUpdateInvertOrder(wxUpdateUIEvent& event);
    // Align, distribute and restore the natural size.
    void OnAlign(wxCommandEvent& event);
    void OnUpdateAlign(wxUpdateUIEvent& event);
    void OnChangeSize(wxCommandEvent& event);
    void OnUpdateChangeSize(wxUpdateUIEvent& event);

    // Animation units of the targets (GetSelectedTimelineOwners).
    void OnAddAnimation(wxCommandEvent& event);
    void OnUpdateAddAnimation(wxUpdateUIEvent& event);
    void OnAddFadeIn(wxCommandEvent& event);
    void OnAddFadeOut(wxCommandEvent& event);
    void OnUpdateAddFade(wxUpdateUIEvent& event);
    void OnAnimationRemove(wxCommandEvent& event);
    // Selects the unit the menu was opened for, to show its properties.
    void OnAnimationProperties(wxCommandEvent& event);
    // Runs the catalog road for the selected unit, to exchange its animation.
    virtual void ShowAnimationDialog();
    // The animation wizard's two ways in; the reference object is a unit to
    // take the place of, or empty.
    virtual void ApplyMoveStraightAnimation(IMoveStraightModifier& modifier, const CZoObjTypes::CZoObjPtr& reference);
    virtual void ApplySfxAnimation(const std::vector<int>& choices, unsigned effectId,
                                   const CZoObjTypes::CZoObjPtr& reference);
    // The unit whose button menu sent the event, with its item; false when
    // there is none. An event without a unit number (0) is numbered from the
    // id of the window that opened the menu and sent again, and answers false.
    bool GetAnimationUnitOfEvent(wxCommandEvent& event, CZoObjTypes::CZoObjPtr& unit,
                                 std::shared_ptr<CZoGeometryItem>& item);
    // After a drawing pad's frames per exposure changed: every item of every
    // page of the current page owner gets the value as its frame count,
    // outside the undo history.
    void ApplyFramesPerExposure(const ZoObjSet& targets, const wxString& value);

    // Page order and actions.
    void OnReplaceWithAdjacentPage(wxCommandEvent& event);
    void OnUpdateReplaceWithAdjacentPage(wxUpdateUIEvent& event);
    // Moves a page of the current page owner; nothing unless both indices
    // hold a page.
    void MovePage(int from, int to, int commandId);
    void OnPageAction(wxCommandEvent& event);
    void OnUpdatePageAction(wxUpdateUIEvent& event);
    void OnItemAction(wxCommandEvent& event);
    void OnUpdateItemAction(wxUpdateUIEvent& event);
    // The action settings of the current page (kind 1) or of the selected
    // items (kind 2), submitted as one change.
    void EditActions(int kind);
    // The variables of the one selected library entry that keeps variables,
    // edited in their dialog and submitted as one change.
    void EditVariables();

    // Components, backgrounds and pre-scene pictures.
    void OnLoadComponent(wxCommandEvent& event);
    void OnUpdateLoadComponent(wxUpdateUIEvent& event);
    void OnSaveLibraryItemAsComponent(wxCommandEvent& event);
    void OnUpdateSaveLibraryItemAsComponent(wxUpdateUIEvent& event);
    void OnSavePageAsComponent(wxCommandEvent& event);
    void OnUpdateSavePageAsComponent(wxUpdateUIEvent& event);
    void OnRemoveBackground(wxCommandEvent& event);
    void OnUpdateRemoveBackground(wxUpdateUIEvent& event);
    // Kind 0 the selected library entries, 1 the selected pages.
    virtual void SaveAsComponent(int kind);
    virtual void LoadComponent();
    // The stage's snapshot of the page as its pre-scene picture.
    virtual std::optional<wxString> SetPresceneImage(const std::shared_ptr<CZoPage>& page, const wxImage& image,
                                                     int commandId);

    // Text editing and upload.
    void OnEditText(wxCommandEvent& event);
    void OnUpdateEditText(wxUpdateUIEvent& event);
    void OnEditVariableItem(wxCommandEvent& event);
    void OnUpdateEditVariableItem(wxUpdateUIEvent& event);
    virtual void EditTextItem();
    virtual void EditDynamicTextItem();
    void OnUpload(wxCommandEvent& event);

    // ---- Navigation, playback, view options, tools, thumbnails, property pane ----
    // (MainViewNavigation.cpp, MainViewZoom.cpp, MainViewProperties.cpp)

    // Moves the single selected page of the single selected entry to index
    // (or by index when relative); an index outside the owner's pages
    // changes nothing.
    void GoToPage(int index, bool relative);
    // The page of the current page owner at the frame, size and scene
    // offset; an empty image without an owner.
    wxImage RenderOwnerFrame(const std::shared_ptr<CZoPage>& page, const zowx::geom::CPointF& size, int frame,
                             double x0, double y0);
    bool IsPlaying() const { return m_playing; }
    int GetPlaybackPosition() const { return m_playbackPosition; }
    const wxTimer& GetPlaybackTimer() const { return m_playbackTimer; }

    void OnGoToAdjacentPage(wxCommandEvent& event);
    void OnUpdateGoToAdjacentPage(wxUpdateUIEvent& event);
    void OnGoToPage(wxCommandEvent& event);
    void OnUpdateGoToPage(wxUpdateUIEvent& event);
    void OnJumpToFrame(wxCommandEvent& event);
    void OnPlayHead(wxCommandEvent& event);
    void OnPlayPrev(wxCommandEvent& event);
    void OnPlayNext(wxCommandEvent& event);
    void OnPlayTail(wxCommandEvent& event);
    void OnPlay(wxCommandEvent& event);
    void OnPause(wxCommandEvent& event);
    void OnPlaybackTimer(wxTimerEvent& event);
    void OnBackToDocument(wxCommandEvent& event);
    void OnUpdateBackToDocument(wxUpdateUIEvent& event);

    // Zooms the stage to the next preset above (up) or below its zoom.
    void StepStageZoom(bool up);
    // Stores the tool and sets the stage's cursor; false when it already is
    // the current tool.
    bool SetMouseMode(int toolId);
    int GetTimelineZoomIndex() const { return m_timelineZoomIndex; }
    void SetTimelineZoomIndex(int index) { m_timelineZoomIndex = index; }
    double GetTimelineScale() const;
    int GetGridWidth() const { return m_gridWidth; }
    int GetGridHeight() const { return m_gridHeight; }
    const wxColour& GetGridColour() const { return m_gridColour; }
    int GetGridAlpha() const { return m_gridAlpha; }
    // Drops the cached thumbnails of objects that no longer exist.
    void PurgeThumbnailCache() { m_thumbnails.Purge(); }

    void OnZoomPreset(wxCommandEvent& event);
    void OnUpdateZoomPreset(wxUpdateUIEvent& event);
    void OnZoomFit(wxCommandEvent& event);
    void OnUpdateZoomFit(wxUpdateUIEvent& event);
    void OnZoomIn(wxCommandEvent& event);
    void OnUpdateZoomIn(wxUpdateUIEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnUpdateZoomOut(wxUpdateUIEvent& event);
    void OnTimelineZoom(wxCommandEvent& event);
    void OnUpdateTimelineZoom(wxUpdateUIEvent& event);
    void OnShowGrid(wxCommandEvent& event);
    void OnUpdateShowGrid(wxUpdateUIEvent& event);
    void OnSnapToGrid(wxCommandEvent& event);
    void OnUpdateSnapToGrid(wxUpdateUIEvent& event);
    void OnGridSettings(wxCommandEvent& event);
    void OnViewMaskedPart(wxCommandEvent& event);
    void OnUpdateViewMaskedPart(wxUpdateUIEvent& event);
    void OnViewMaskEdge(wxCommandEvent& event);
    void OnUpdateViewMaskEdge(wxUpdateUIEvent& event);
    void OnDrawRepeat(wxCommandEvent& event);
    void OnUpdateDrawRepeat(wxUpdateUIEvent& event);
    void OnSelectTool(wxCommandEvent& event);
    void OnUpdateSelectTool(wxUpdateUIEvent& event);
    void OnUpdateToolOptions(wxUpdateUIEvent& event);
    void OnUpdateDocumentEdited(wxUpdateUIEvent& event);
    void OnNormalWindow(wxCommandEvent& event);
    void OnEnlargedWindow(wxCommandEvent& event);
    void OnOpenCloseAllFolders(wxCommandEvent& event);
    void OnUpdateOpenCloseAllFolders(wxUpdateUIEvent& event);

    // Adds to the targets every row inside each folder among them, so that
    // a flag set on a folder reaches its contents.
    void CollectFlagChangeTargets(ZoObjSet& targets) const;
    // The colour picker's result on the selected timeline objects: selector
    // 0 the fill (or line) colour, 1 the edge colour.
    void ChangeSelectedItemsColor(int selector, const SColorPickerValue& value);
    void OnCommitProperties(wxCommandEvent& event);
    void OnUpdateCommitProperties(wxUpdateUIEvent& event);

protected:
    // The text tool: starts a new text item.
    virtual void RunTextTool();

public:
    // ---- end of navigation, playback, view options and property pane ----

private:
    // The library object being edited, when it is not the document root.
    void PreviewLibraryObject();

    friend class CSelectionUpdater;

    void UpdateAfterSelectionChange(const class CSelectionUpdater& updater);
    void UpdateAfterCommand(const NZoCommand::CWhatWasDone& what);
    // Clears the thumbnails of the page the edit was made on and of the one
    // shown now, and repaints the lists.
    void ForgetEditedThumbnails(const std::shared_ptr<CZoPage>& pageBefore);
    void SelectObjectsOfCommand(NZoCommand::CCommandBase& command, bool done);
    // The library list (pane 0) or the page list (pane 1) after a command.
    void UpdateListAfterCommand(int pane, NZoCommand::CCommandBase& command, bool done, bool active);
    void UpdateListPaneSize(int pane);
    void RepaintFrame();
    void RefreshAllPanes();
    // The view that selects what a command asks for: the view that submitted
    // it, else the document's active view, else the document's first view.
    bool IsActingView() const;
    void EnsureLastCellVisible(int pane);
    // The common end of every creation: the command that adds the item.
    bool SubmitNewItem(int commandId, const std::shared_ptr<CZoPage>& page, const std::shared_ptr<CZoItem>& item);
    void ShowFileMessage(const std::optional<wxString>& result);
    typedef std::optional<wxString> (CMainView::*MediaAdder)(const std::shared_ptr<CZoPage>&, const wxString&, int);
    // A sound or video chosen in a file dialog, added by the operation.
    void AddMediaFromChosenFile(int commandId, const wxString& title, const wxString& wildcard, MediaAdder add);
    // Asks for the new library object of the command and submits it.
    void NewLibraryObject(int commandId);
    void DeleteAtLevel();
    void DeleteRows();
    void DeletePages();
    // The pages selected for deletion; every page of the owner is refused
    // with a message (a document or clip keeps a page), and then none.
    std::set<int> PagesToDelete();
    void DeleteLibraryEntries();
    void CopyAtLevel();
    void CopyRows();
    bool PasteEffect(const ZoObjVector& units);
    bool PasteItems(const ZoObjVector& objects);
    bool PastePages(const ZoObjVector& objects);

    int m_playbackPosition = 0;
    bool m_playing = false;
    wxTimer m_playbackTimer;
    CViewSelection m_selection;
    std::unique_ptr<CViewSettings> m_settings;
    CThumbnailCache m_thumbnails;
    int m_timelineZoomIndex = 0;
    int m_gridWidth = 20;
    int m_gridHeight = 20;
    wxColour m_gridColour{0, 0, 0, 255};
    int m_gridAlpha = 51;
    int m_lastCommittedProperty = 0;
    IViewFrame* m_viewFrame = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Wraps a change of the selection made for the user: when it ends and the
// view's selection or level differs from when it began, the view is told
// (OnUpdate with the updater as hint) and its panes follow.
class CSelectionUpdater : public wxObject, public C_MV
{
public:
    // A null view takes no snapshot and tells nobody.
    explicit CSelectionUpdater(CMainView* view);
    ~CSelectionUpdater() override;
    CSelectionUpdater(const CSelectionUpdater&) = delete;
    CSelectionUpdater& operator=(const CSelectionUpdater&) = delete;

    const LibrarySelectionMap& GetSnapshot() const { return m_tree; }
    int GetSnapshotLevel() const { return m_level; }

private:
    CMainView* m_view;
    LibrarySelectionMap m_tree;
    int m_level = NSelectionLevel::kLibrary;
};
