/*
 * Connects a document to its window: menu and update-UI events arrive through the event table,
 * selection calls go to m_selection, and edits leave as commands through SubmitCommand. Results
 * come back through OnUpdate, which branches on the dynamic type of the hint and then refreshes
 * timeline, stage, lists and property pane. Those refreshes go through m_viewFrame, which is null
 * once the view has closed, so the helpers test it first. CSelectionUpdater links selection and
 * display: it notes the selection when built and calls OnUpdate from its destructor if the
 * selection has changed. Several views can show one document, so IsActingView decides which of
 * them selects the outcome of a command.
 */
#include "view/MainView.h"

#include "view/ArrangeRules.h"
#include "view/Painters.h"
#include "view/PropertyGlue.h"
#include "view/SelectionQueries.h"
#include "view/ViewDialogs.h"
#include "view/ViewFrame.h"
#include "view/ViewOptions.h"
#include "view/ViewThumbnails.h"
#include "commands/CommandBase.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"

#include <wx/msgdlg.h>
#include <wx/textctrl.h>

// Lets wxWidgets create the view at run time from its class information, which needs a constructor
// without arguments.
wxIMPLEMENT_DYNAMIC_CLASS(CMainView, wxView);

namespace
{
// The shape commands' range; only rectangle to line create an item.
constexpr int kFirstShapeId = ID_ADD_RECTANGLE - 1;
// The range macros include both ends, so the two ids just outside the rectangle and the movie clip
// also reach OnAddShape and OnUpdateAddItem.
constexpr int kLastShapeId = ID_ADD_MOVIE_CLIP + 1;

// The view whose submission is running, while one is.
CMainView* g_submittingView = nullptr;
}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CMainView, wxView)
    EVT_MENU(wxID_SELECTALL, CMainView::OnSelectAll)
    EVT_UPDATE_UI(wxID_SELECTALL, CMainView::OnUpdateSelectAll)
    EVT_MENU(ID_MOVIE_SIZE, CMainView::OnMovieSize)
    EVT_MENU(ID_ADD_MATERIAL_ITEM, CMainView::OnAddMaterial)
    EVT_UPDATE_UI(ID_ADD_MATERIAL_ITEM, CMainView::OnUpdateAddMaterial)
    EVT_MENU_RANGE(kFirstShapeId, kLastShapeId, CMainView::OnAddShape)
    EVT_MENU(ID_ADD_IMAGE, CMainView::OnAddImage)
    EVT_MENU(ID_ADD_SOUND, CMainView::OnAddSound)
    EVT_MENU(ID_ADD_VIDEO, CMainView::OnAddVideo)
    EVT_MENU(ID_ADD_PENCIL, CMainView::OnAddPencil)
    EVT_MENU(ID_ADD_PEN, CMainView::OnAddPen)
    EVT_UPDATE_UI_RANGE(kFirstShapeId, ID_ADD_IMAGE, CMainView::OnUpdateAddItem)
    EVT_UPDATE_UI_RANGE(ID_ADD_PENCIL, ID_ADD_MESSAGE_ITEM, CMainView::OnUpdateAddItem)
    EVT_UPDATE_UI(ID_ADD_ITEM_FROM_FILE, CMainView::OnUpdateAddItem)
    EVT_UPDATE_UI(ID_ADD_SOUND, CMainView::OnUpdateAddSound)
    EVT_UPDATE_UI(ID_ADD_VIDEO, CMainView::OnUpdateAddVideo)
    EVT_MENU(ID_ADD_TEXT, CMainView::OnAddText)
    EVT_MENU(ID_ADD_ADDRESSEE_ITEM, CMainView::OnAddAddresseeItem)
    EVT_MENU(ID_ADD_MESSAGE_ITEM, CMainView::OnAddMessageItem)
    EVT_MENU(ID_ADD_ITEM_FROM_FILE, CMainView::OnAddItemFromFile)
    EVT_MENU(ID_NEW_PAGE, CMainView::OnNewPage)
    EVT_UPDATE_UI(ID_NEW_PAGE, CMainView::OnUpdateNewPage)
    EVT_MENU(ID_ADD_FOLDER, CMainView::OnAddFolder)
    EVT_UPDATE_UI(ID_ADD_FOLDER, CMainView::OnUpdateAddFolder)
    EVT_MENU(ID_NEW_MOVIE_CLIP, CMainView::OnNewMovieClip)
    EVT_MENU(ID_NEW_DRAWING_PAD, CMainView::OnNewDrawingPad)
    EVT_MENU(ID_NEW_FLIP_ANIMATION, CMainView::OnNewFlipAnimation)
    EVT_MENU(ID_NEW_LIBRARY_ITEM, CMainView::OnNewLibraryItem)
    EVT_UPDATE_UI(ID_NEW_MOVIE_CLIP, CMainView::OnUpdateAlwaysEnabled)
    EVT_UPDATE_UI(ID_NEW_DRAWING_PAD, CMainView::OnUpdateAlwaysEnabled)
    EVT_UPDATE_UI(ID_NEW_FLIP_ANIMATION, CMainView::OnUpdateAlwaysEnabled)
    EVT_UPDATE_UI(ID_NEW_LIBRARY_ITEM, CMainView::OnUpdateAlwaysEnabled)
    EVT_MENU(wxID_CUT, CMainView::OnCut)
    EVT_MENU(wxID_COPY, CMainView::OnCopy)
    EVT_MENU(wxID_PASTE, CMainView::OnPaste)
    EVT_MENU(wxID_DELETE, CMainView::OnDelete)
    EVT_MENU(ID_DELETE_ITEM, CMainView::OnDeleteItem)
    EVT_MENU(ID_DELETE_PAGE, CMainView::OnDeletePage)
    EVT_MENU(ID_DELETE_LIBRARY_ITEM, CMainView::OnDeleteLibraryItem)
    EVT_UPDATE_UI(wxID_CUT, CMainView::OnUpdateCut)
    EVT_UPDATE_UI(wxID_COPY, CMainView::OnUpdateCopy)
    EVT_UPDATE_UI(wxID_PASTE, CMainView::OnUpdatePaste)
    EVT_UPDATE_UI(wxID_DELETE, CMainView::OnUpdateDelete)
    EVT_UPDATE_UI(ID_DELETE_ITEM, CMainView::OnUpdateDeleteItem)
    EVT_UPDATE_UI(ID_DELETE_PAGE, CMainView::OnUpdateDeletePage)
    EVT_UPDATE_UI(ID_DELETE_LIBRARY_ITEM, CMainView::OnUpdateDeleteLibraryItem)
    // Previews
    EVT_MENU(ID_PREVIEW_ALL, CMainView::OnPreviewAll)
    EVT_MENU(ID_PREVIEW_PAGE, CMainView::OnPreviewPage)
    EVT_MENU(ID_PREVIEW_MOVIE_CLIP, CMainView::OnPreviewMovieClip)
    EVT_MENU(ID_PREVIEW_DRAWING_PAD, CMainView::OnPreviewDrawingPad)
    EVT_MENU(ID_PREVIEW_FLIP_ANIMATION, CMainView::OnPreviewFlipAnimation)
    EVT_UPDATE_UI(ID_PREVIEW_ALL, CMainView::OnUpdatePreviewAll)
    EVT_UPDATE_UI(ID_PREVIEW_PAGE, CMainView::OnUpdatePreviewPage)
    EVT_UPDATE_UI(ID_PREVIEW_MOVIE_CLIP, CMainView::OnUpdatePreviewMovieClip)
    EVT_UPDATE_UI(ID_PREVIEW_DRAWING_PAD, CMainView::OnUpdatePreviewDrawingPad)
    EVT_UPDATE_UI(ID_PREVIEW_FLIP_ANIMATION, CMainView::OnUpdatePreviewFlipAnimation)
    // Arranging, animating, page order, actions, components, backgrounds, colours, text.
    EVT_MENU(ID_GROUP, CMainView::OnGroup)
    EVT_UPDATE_UI(ID_GROUP, CMainView::OnUpdateGroup)
    EVT_MENU(ID_UNGROUP, CMainView::OnUngroup)
    EVT_UPDATE_UI(ID_UNGROUP, CMainView::OnUpdateUngroup)
    EVT_MENU(ID_MASK, CMainView::OnMask)
    EVT_UPDATE_UI(ID_MASK, CMainView::OnUpdateMask)
    EVT_MENU_RANGE(NArrangeIds::kFirstOrder, NArrangeIds::kLastOrder, CMainView::OnChangeOrder)
    EVT_UPDATE_UI_RANGE(NArrangeIds::kFirstOrder, NArrangeIds::kLastOrder, CMainView::OnUpdateChangeOrder)
    EVT_MENU(ID_SEQUENTIAL_ORDER, CMainView::OnSequentialOrder)
    EVT_UPDATE_UI(ID_SEQUENTIAL_ORDER, CMainView::OnUpdateSequentialOrder)
    EVT_MENU(ID_INVERT_ORDER, CMainView::OnInvertOrder)
    EVT_UPDATE_UI(ID_INVERT_ORDER, CMainView::OnUpdateInvertOrder)
    EVT_MENU_RANGE(NArrangeIds::kFirstAlign, NArrangeIds::kLastAlign, CMainView::OnAlign)
    EVT_UPDATE_UI_RANGE(NArrangeIds::kFirstAlign, NArrangeIds::kLastAlign, CMainView::OnUpdateAlign)
    EVT_MENU_RANGE(NArrangeIds::kFirstSize, NArrangeIds::kLastSize, CMainView::OnChangeSize)
    EVT_UPDATE_UI_RANGE(NArrangeIds::kFirstSize, NArrangeIds::kLastSize, CMainView::OnUpdateChangeSize)
    EVT_MENU(ID_ADD_ANIMATION, CMainView::OnAddAnimation)
    EVT_BUTTON(ID_ADD_ANIMATION, CMainView::OnAddAnimation)
    EVT_UPDATE_UI(ID_ADD_ANIMATION, CMainView::OnUpdateAddAnimation)
    EVT_MENU(ID_ADD_FADE_IN, CMainView::OnAddFadeIn)
    EVT_MENU(ID_ADD_FADE_OUT, CMainView::OnAddFadeOut)
    EVT_UPDATE_UI_RANGE(ID_ADD_FADE_IN, ID_ADD_FADE_OUT, CMainView::OnUpdateAddFade)
    EVT_MENU(ID_ANIMATION_REMOVE, CMainView::OnAnimationRemove)
    EVT_MENU(ID_ANIMATION_PROPERTIES, CMainView::OnAnimationProperties)
    EVT_MENU_RANGE(ID_REPLACE_WITH_NEXT_PAGE, ID_REPLACE_WITH_PREVIOUS_PAGE, CMainView::OnReplaceWithAdjacentPage)
    EVT_UPDATE_UI_RANGE(ID_REPLACE_WITH_NEXT_PAGE, ID_REPLACE_WITH_PREVIOUS_PAGE,
                        CMainView::OnUpdateReplaceWithAdjacentPage)
    EVT_MENU(ID_PAGE_ACTION, CMainView::OnPageAction)
    EVT_UPDATE_UI(ID_PAGE_ACTION, CMainView::OnUpdatePageAction)
    EVT_MENU(ID_ITEM_ACTION, CMainView::OnItemAction)
    EVT_UPDATE_UI(ID_ITEM_ACTION, CMainView::OnUpdateItemAction)
    EVT_MENU(ID_LOAD_COMPONENT, CMainView::OnLoadComponent)
    EVT_UPDATE_UI(ID_LOAD_COMPONENT, CMainView::OnUpdateLoadComponent)
    EVT_MENU(ID_SAVE_LIBRARY_ITEM_AS_COMPONENT, CMainView::OnSaveLibraryItemAsComponent)
    EVT_UPDATE_UI(ID_SAVE_LIBRARY_ITEM_AS_COMPONENT, CMainView::OnUpdateSaveLibraryItemAsComponent)
    EVT_MENU(ID_SAVE_PAGE_AS_COMPONENT, CMainView::OnSavePageAsComponent)
    EVT_UPDATE_UI(ID_SAVE_PAGE_AS_COMPONENT, CMainView::OnUpdateSavePageAsComponent)
    EVT_MENU(ID_REMOVE_BACKGROUND, CMainView::OnRemoveBackground)
    EVT_UPDATE_UI(ID_REMOVE_BACKGROUND, CMainView::OnUpdateRemoveBackground)
    EVT_MENU(ID_EDIT_TEXT, CMainView::OnEditText)
    EVT_UPDATE_UI(ID_EDIT_TEXT, CMainView::OnUpdateEditText)
    EVT_MENU(ID_EDIT_VARIABLE_ITEM, CMainView::OnEditVariableItem)
    EVT_UPDATE_UI(ID_EDIT_VARIABLE_ITEM, CMainView::OnUpdateEditVariableItem)
    EVT_MENU(ID_UPLOAD, CMainView::OnUpload)
    // Navigation, playback, view options, tools and the property pane.
    EVT_MENU(ID_NEXT_PAGE, CMainView::OnGoToAdjacentPage)
    EVT_MENU(ID_PREVIOUS_PAGE, CMainView::OnGoToAdjacentPage)
    EVT_UPDATE_UI(ID_NEXT_PAGE, CMainView::OnUpdateGoToAdjacentPage)
    EVT_UPDATE_UI(ID_PREVIOUS_PAGE, CMainView::OnUpdateGoToAdjacentPage)
    EVT_MENU(ID_GO_TO_PAGE, CMainView::OnGoToPage)
    EVT_UPDATE_UI(ID_GO_TO_PAGE, CMainView::OnUpdateGoToPage)
    EVT_TEXT_ENTER(ID_PLAY_JUMP, CMainView::OnJumpToFrame)
    EVT_MENU(ID_PLAY_HEAD, CMainView::OnPlayHead)
    EVT_MENU(ID_PLAY_PREV, CMainView::OnPlayPrev)
    EVT_MENU(ID_PLAY_NEXT, CMainView::OnPlayNext)
    EVT_MENU(ID_PLAY_TAIL, CMainView::OnPlayTail)
    EVT_MENU(ID_PLAY, CMainView::OnPlay)
    EVT_MENU(ID_PAUSE, CMainView::OnPause)
    EVT_TIMER(CMainView::kPlaybackTimerId, CMainView::OnPlaybackTimer)
    EVT_MENU(ID_BACK_TO_DOCUMENT, CMainView::OnBackToDocument)
    EVT_UPDATE_UI(ID_BACK_TO_DOCUMENT, CMainView::OnUpdateBackToDocument)
    EVT_MENU_RANGE(NStageZoom::kFirstId, NStageZoom::kLastId, CMainView::OnZoomPreset)
    EVT_UPDATE_UI_RANGE(NStageZoom::kFirstId, NStageZoom::kLastId, CMainView::OnUpdateZoomPreset)
    EVT_MENU(ID_ZOOM_FIT, CMainView::OnZoomFit)
    EVT_UPDATE_UI(ID_ZOOM_FIT, CMainView::OnUpdateZoomFit)
    EVT_MENU(ID_ZOOM_IN, CMainView::OnZoomIn)
    EVT_UPDATE_UI(ID_ZOOM_IN, CMainView::OnUpdateZoomIn)
    EVT_MENU(ID_ZOOM_OUT, CMainView::OnZoomOut)
    EVT_UPDATE_UI(ID_ZOOM_OUT, CMainView::OnUpdateZoomOut)
    EVT_MENU(ID_TIMELINE_ZOOM_IN, CMainView::OnTimelineZoom)
    EVT_MENU(ID_TIMELINE_ZOOM_OUT, CMainView::OnTimelineZoom)
    EVT_UPDATE_UI(ID_TIMELINE_ZOOM_IN, CMainView::OnUpdateTimelineZoom)
    EVT_UPDATE_UI(ID_TIMELINE_ZOOM_OUT, CMainView::OnUpdateTimelineZoom)
    EVT_MENU(ID_SHOW_GRID, CMainView::OnShowGrid)
    EVT_UPDATE_UI(ID_SHOW_GRID, CMainView::OnUpdateShowGrid)
    EVT_MENU(ID_SNAP_TO_GRID, CMainView::OnSnapToGrid)
    EVT_UPDATE_UI(ID_SNAP_TO_GRID, CMainView::OnUpdateSnapToGrid)
    EVT_MENU(ID_GRID_SETTINGS, CMainView::OnGridSettings)
    EVT_UPDATE_UI(ID_GRID_SETTINGS, CMainView::OnUpdateAlwaysEnabled)
    EVT_MENU(ID_VIEW_MASKED_PART, CMainView::OnViewMaskedPart)
    EVT_UPDATE_UI(ID_VIEW_MASKED_PART, CMainView::OnUpdateViewMaskedPart)
    EVT_MENU(ID_VIEW_MASK_EDGE, CMainView::OnViewMaskEdge)
    EVT_UPDATE_UI(ID_VIEW_MASK_EDGE, CMainView::OnUpdateViewMaskEdge)
    EVT_MENU(ID_DRAW_REPEAT, CMainView::OnDrawRepeat)
    EVT_UPDATE_UI(ID_DRAW_REPEAT, CMainView::OnUpdateDrawRepeat)
    EVT_MENU_RANGE(NViewTool::kFirstId, NViewTool::kLastId, CMainView::OnSelectTool)
    EVT_UPDATE_UI_RANGE(NViewTool::kFirstId, NViewTool::kLastId, CMainView::OnUpdateSelectTool)
    EVT_UPDATE_UI(ID_TOOL_OPTIONS, CMainView::OnUpdateToolOptions)
    EVT_UPDATE_UI(ID_EDITING_DOCUMENT, CMainView::OnUpdateDocumentEdited)
    EVT_MENU(ID_NORMAL_WINDOW, CMainView::OnNormalWindow)
    EVT_UPDATE_UI(ID_NORMAL_WINDOW, CMainView::OnUpdateAlwaysEnabled)
    EVT_MENU(ID_ENLARGED_WINDOW, CMainView::OnEnlargedWindow)
    EVT_UPDATE_UI(ID_ENLARGED_WINDOW, CMainView::OnUpdateAlwaysEnabled)
    EVT_MENU(ID_OPEN_ALL_FOLDERS, CMainView::OnOpenCloseAllFolders)
    EVT_MENU(ID_CLOSE_ALL_FOLDERS, CMainView::OnOpenCloseAllFolders)
    EVT_UPDATE_UI(ID_OPEN_ALL_FOLDERS, CMainView::OnUpdateOpenCloseAllFolders)
    EVT_UPDATE_UI(ID_CLOSE_ALL_FOLDERS, CMainView::OnUpdateOpenCloseAllFolders)
    EVT_MENU(ID_COMMIT_PROPERTIES, CMainView::OnCommitProperties)
    EVT_UPDATE_UI(ID_COMMIT_PROPERTIES, CMainView::OnUpdateCommitProperties)
    // End of navigation, playback, view options, tools and the property pane.
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{

    // The single library entry and its single page of a selection tree; either
    // may be missing.
    struct SCurrentPaths
    {
        // Points at a key inside the selection tree, so it is valid only while that tree lives and
        // the entry stays in it.
        const SelectionPath* library = nullptr;
        // Stays null whenever library is null, since pages are looked at only under a single
        // library entry.
        const SelectionPath* page = nullptr;
    };

    // Several entries count the same as none. One library entry with two selected pages gives
    // library set and page null; two library entries leave both null.
    SCurrentPaths CurrentPathsOf(const LibrarySelectionMap& tree)
    {
        SCurrentPaths current;
        if (tree.size() != 1)
            return current;
        current.library = &tree.begin()->first;
        const PageSelectionMap& pages = tree.begin()->second;
        if (pages.size() == 1)
            current.page = &pages.begin()->first;
        return current;
    }

    // Whether the page shown differs: comparePages also compares the page paths,
    // else only the library paths count once both have a single page.
    bool CurrentDiffers(const SCurrentPaths& before, const SCurrentPaths& now, bool comparePages)
    {
        // Moving between one library entry and none or several counts as a change, and it settles
        // the null cases before anything is dereferenced below.
        if ((before.library == nullptr) != (now.library == nullptr))
            return true;
        // Here both sides are null or both are set, so testing one is enough. Going from two
        // selected entries to three therefore reports no difference.
        if (!before.library)
            return false;
        if ((before.page == nullptr) != (now.page == nullptr))
            return true;
        if (!before.page)
            return false;
        // Moving from page 1 to page 2 of the same entry gives true with comparePages and false
        // without it.
        return *before.library != *now.library || (comparePages && *before.page != *now.page);
    }

    // CZoDrawingPad also serves for flip animations, so the type alone does not decide;
    // IsDrawingPad() does. An empty pointer gives false.
    bool IsDrawingPadEntry(const CZoObjTypes::CZoObjPtr& entry)
    {
        const auto* pad = dynamic_cast<const CZoDrawingPad*>(entry.get());
        return pad && pad->IsDrawingPad();
    }

}  // namespace

// One set of services is shared by the whole program and created on the first call. It is returned
// by reference so that it can be filled in elsewhere, and callers here test a hook before they
// call it.
SViewAppServices& GetViewAppServices()
{
    static SViewAppServices services;
    return services;
}

// ---- Construction ---------------------------------------------------------------

CMainView::CMainView()
    : m_playbackTimer(this, kPlaybackTimerId), m_selection([this] { return GetDocRoot(); }, &m_thumbnails),
      m_settings(std::make_unique<CViewSettings>())
{}

CMainView::~CMainView() = default;

// The first page is selected before activation, so the view already has a page when it becomes the
// document manager's current view. No CSelectionUpdater is used here; the first full refresh comes
// with the CFrameCreationUpdater hint in OnUpdate.
bool CMainView::OnCreate(wxDocument*, long)
{
    m_selection.SelectFirstPage();
    Activate(true);
    return true;
}

bool CMainView::OnClose(bool deleteWindow)
{
    wxDocument* document = GetDocument();
    // Only the last view of a document asks it to close; with two windows open, the first one
    // closes without that question. A refusal returns before anything has been taken down, so the
    // view stays usable.
    if (document && document->GetViews().GetCount() == 1 && !document->Close())
        return false;
    Activate(false);
    // The frame is kept in a local variable because the member is cleared first. Any refresh that
    // arrives while the window is being deleted then finds m_viewFrame null and returns.
    IViewFrame* frame = m_viewFrame;
    m_viewFrame = nullptr;
    SetFrame(nullptr);
    // Without deleteWindow the frame is only detached, and its deletion is left to the caller.
    if (deleteWindow && frame)
        frame->DeleteFrame();
    if (GetViewAppServices().closeIfNoDocuments)
        GetViewAppServices().closeIfNoDocuments();
    return true;
}

// ---- The edited page owner and page ---------------------------------------------

CZoFlashDocument* CMainView::GetZoDocument() const
{
    // Gives null both without a document and with a document of another class, so callers have to
    // test the result.
    return dynamic_cast<CZoFlashDocument*>(GetDocument());
}

// The selection reaches the root through this method too, by the lambda passed in the constructor,
// so no document has to exist when the view is built.
std::shared_ptr<CZoDocRoot> CMainView::GetDocRoot() const
{
    const CZoFlashDocument* document = GetZoDocument();
    return document ? document->GetDocRoot() : nullptr;
}

// Works out the owner from the selection on each call, so the answer can change as soon as the
// selection does. Code that needs the earlier owner or page has to keep it before selecting.
std::shared_ptr<CZoPageOwner> CMainView::GetCurrentPageOwner() const
{
    return CPagePainter(m_selection).GetPageOwner();
}

std::shared_ptr<CZoPage> CMainView::GetCurrentPage() const
{
    return CPagePainter(m_selection).GetCurrentPage();
}

// Tells the kinds apart by the owner's dynamic type. Whatever is neither the document root nor a
// CZoDrawingPad counts as a movie clip, so a new kind of owner needs its own test above the last
// return.
int CMainView::GetEditTargetKind() const
{
    const auto owner = GetCurrentPageOwner();
    if (!owner)
        return NEditTargetKind::kNone;
    if (dynamic_cast<const CZoDocRoot*>(owner.get()))
        return NEditTargetKind::kDocument;
    if (const auto* pad = dynamic_cast<const CZoDrawingPad*>(owner.get()))
        return pad->IsDrawingPad() ? NEditTargetKind::kDrawingPad : NEditTargetKind::kFlipAnimation;
    return NEditTargetKind::kMovieClip;
}

// Without a current owner the count is 0, the same as for an owner that has no pages.
int CMainView::GetCurrentPageCount() const
{
    const auto owner = GetCurrentPageOwner();
    return owner ? owner->GetPageCount() : 0;
}

// Despite the name, the set receives objects and not paths.
void CMainView::GetSelectionPaths(std::set<CZoObjTypes::CZoObjPtr>& out, int level) const
{
    GetSelectionObjectSet(m_selection, out, level);
}

int CMainView::GetMouseMode() const
{
    return m_settings->GetValue(ID_MOUSE_MODE);
}

// ---- Selection ------------------------------------------------------------------

void CMainView::SetSelection(const SelectionArgument& argument)
{
    // This and the other selection methods only pass the change on to m_selection. To make the
    // panes follow, the caller keeps a CSelectionUpdater alive around the call, as
    // UpdateListAfterCommand does.
    m_selection.SetSelection(argument);
}

void CMainView::ToggleSelection(const SelectionArgument& argument)
{
    m_selection.ToggleSelection(argument);
}

void CMainView::AddToSelection(const SelectionArgument& argument)
{
    m_selection.AddToSelection(argument);
}

void CMainView::SelectItemRange(const SelectionArgument& argument, int first, int last)
{
    m_selection.SelectItemRange(argument, first, last);
}

void CMainView::GetSelectedItemRange(const SelectionArgument& argument, int& first, int& last)
{
    // first and last are references through which the range is handed back.
    m_selection.GetSelectedItemRange(argument, first, last);
}

bool CMainView::IsSelected(const SelectionArgument& argument)
{
    return m_selection.IsSelected(argument);
}

ZoObjSet CMainView::GetSelectedTimelineOwners() const
{
    // The leading :: is needed: without it the name would resolve to this member function, which
    // takes no argument, and the call would not compile.
    return ::GetSelectedTimelineOwners(m_selection);
}

bool CMainView::IsSelectionAllGeometry() const
{
    return ::IsSelectionAllGeometry(m_selection);
}

int CMainView::GetSelectionAnimationMask() const
{
    return ::GetSelectionAnimationMask(m_selection);
}

bool CMainView::FindAndSelectObject(const CZoObjTypes::CZoObjPtr& object, bool setLevel)
{
    return m_selection.FindAndSelectObject(object, setLevel);
}

// Refreshes directly instead of waiting for a CSelectionUpdater. If the object is not found the
// lists are still resized and everything repainted; only the property pane update that follows
// RefreshAll depends on the search.
void CMainView::SelectObject(const CZoObjTypes::CZoObjPtr& object, bool setLevel)
{
    if (!object)
        return;
    const bool found = FindAndSelectObject(object, setLevel);
    UpdateListPaneSize(NViewPane::kLibrary);
    UpdateListPaneSize(NViewPane::kPageList);
    RefreshAll(false);
    if (found)
        UpdatePropertyPane(false);
    RefreshAllPanes();
}

void CMainView::SelectObjectsInTimeline(const ZoObjSet& objects)
{
    m_selection.SelectObjectsInTimeline(objects);
}

// ---- Commands -------------------------------------------------------------------

bool CMainView::SubmitCommand(NZoCommand::CCommandBase* command)
{
    CZoFlashDocument* document = GetZoDocument();
    // The caller gives the command away: without a document it is deleted here, so it must come
    // from new and must not be used after the call.
    if (!document) {
        delete command;
        return false;
    }
    // The view that submits selects what the command asks for, also when
    // the frame is not (yet) the active one again, as after a dialog.
    CMainView* const outer = g_submittingView;
    // The previous value is kept so that a nested submission puts back the outer view instead of
    // null. If A is submitting and B submits during that time, A is the submitting view again once
    // B is done.
    g_submittingView = this;
    // Restoring in a destructor covers each way out of the function, including an exception thrown
    // by the command.
    struct SRestore
    {
        CMainView* view;
        ~SRestore() { g_submittingView = view; }
    } restore{outer};
    // The views are updated while this call runs, so g_submittingView must stay set until it
    // returns; IsActingView reads it.
    return document->SubmitCommand(command);
}

// ---- Updates --------------------------------------------------------------------

void CMainView::OnUpdate(wxView*, wxObject* hint)
{
    SuspendPropertyPane();
    // A dynamic_cast of a null hint gives null, so a call without a hint passes all the type tests
    // and ends in the last branch.
    if (const auto* updater = dynamic_cast<const CSelectionUpdater*>(hint)) {
        UpdateAfterSelectionChange(*updater);
    } else if (const auto* what = dynamic_cast<const NZoCommand::CWhatWasDone*>(hint)) {
        UpdateAfterCommand(*what);
    } else if (dynamic_cast<const CFrameCreationUpdater*>(hint)) {
        RefreshAllPanes();
        // Passes true because a new frame has not drawn any page yet, so the stage must treat the
        // page as changed.
        RefreshAll(true);
    } else if (hint) {
        // An unknown hint gets the broadest refresh, with the frame repainted as well; a null hint
        // leaves the frame alone.
        RefreshAllPanes();
        RepaintFrame();
        RefreshAll(false);
    } else {
        RefreshAllPanes();
        RefreshAll(false);
    }
}

// Makes two comparisons of the old and new trees. Going from page 1 to page 2 of one movie clip
// sets pageChanged, so the stage is told of a new page and the frame is repainted. The second
// comparison is false, so the page list keeps its size and the panel its items.
void CMainView::UpdateAfterSelectionChange(const CSelectionUpdater& updater)
{
    const SCurrentPaths before = CurrentPathsOf(updater.GetSnapshot());
    const SCurrentPaths now = CurrentPathsOf(m_selection.GetTree());
    const bool pageChanged = CurrentDiffers(before, now, true);
    // Runs even when the page is the same, because the selected items or the level may have
    // changed.
    RefreshAll(pageChanged);
    // Another library entry brings another set of pages, so the page list has to be measured again
    // and the page items of the panel shown or hidden to suit the entry.
    if (CurrentDiffers(before, now, false)) {
        UpdateListPaneSize(NViewPane::kPageList);
        if (m_viewFrame) {
            const bool isPad = IsDrawingPadEntry(CLibraryPainter(m_selection).GetCurrentEntry());
            m_viewFrame->ShowPanelItems(ID_PANEL_PAGE, !isPad);
        }
    }
    if (pageChanged)
        RepaintFrame();
}

void CMainView::UpdateAfterCommand(const NZoCommand::CWhatWasDone& what)
{
    NZoCommand::CCommandBase* command = what.GetCommand();
    if (!command)
        return;
    // Handed to each query below, since a command can answer differently when it is undone.
    const bool done = what.IsDone();
    const bool active = IsActingView();
    // Must be read before the selection step, which may bring another page on show. The shared
    // pointer also keeps the page alive if the command took it out of the document.
    const std::shared_ptr<CZoPage> pageBefore = GetCurrentPage();
    // The other views of the document skip this and keep their own selection, which
    // UpdateListAfterCommand moves only if a fallback is needed.
    if (active)
        SelectObjectsOfCommand(*command, done);
    const bool properties = command->ChangesProperties(done);
    if (properties) {
        // Clears the pane first, so it starts from no targets even when the same objects stay
        // selected and only their values changed.
        UpdatePropertyPane(true);
        RepaintFrame();
    }
    if (command->ChangesLibrary(done))
        UpdateListAfterCommand(NViewPane::kLibrary, *command, done, active);
    // Each query is asked once, in this order, though one answer serves two steps.
    const bool pages = command->ChangesPages(done);
    const bool pagesAndItems = command->ChangesPagesAndItems(done);
    if (pages || pagesAndItems)
        UpdateListAfterCommand(NViewPane::kPageList, *command, done, active);
    // The query stands to the left of || so that it is asked even when pagesAndItems is already
    // true; swapping the two would skip it.
    const bool items = command->ChangesItems(done) || pagesAndItems;
    if (items)
        RefreshAll(false);
    if (command->ChangesPane0(done))
        RefreshPane(NViewPane::kLibrary);
    if (command->ChangesPane1(done))
        RefreshPane(NViewPane::kPageList);
    const bool stage = command->ChangesStage(done);
    if (stage)
        RefreshAll(false);
    // A command that answers yes only to the library or page queries leaves the cached thumbnails
    // alone in this step.
    if (properties || items || stage)
        ForgetEditedThumbnails(pageBefore);
}

void CMainView::ForgetEditedThumbnails(const std::shared_ptr<CZoPage>& pageBefore)
{
    // The edit was made on the page shown when it was asked for; its
    // selection may have brought another page on show.
    ForgetPageThumbnail(*this, pageBefore);
    // If the page did not change, this names the same page as the call above.
    ForgetPageThumbnail(*this, GetCurrentPage());
    // The repaints follow the two calls above so that the lists are drawn without the dropped
    // thumbnails.
    RefreshPane(NViewPane::kPageList);
    RefreshPane(NViewPane::kLibrary);
}

void CMainView::SelectObjectsOfCommand(NZoCommand::CCommandBase& command, bool done)
{
    const NZoCommand::ObjListPtr list = command.GetObjectsToSelectList();
    // The list may be null as well as empty; both mean there are no rows to select.
    const bool hasList = list && !list->empty();
    const CZoObjTypes::CZoObjPtr object = command.GetObjectToSelect(done);
    // Returns before the updater is built, so a command that names nothing leaves the selection
    // and its display untouched.
    if (!object && !hasList)
        return;
    // Lives until both selection steps are done, so its comparison covers the object and the list
    // together.
    CSelectionUpdater updater(this);
    // The object brings its page on; the list then names the rows.
    if (object)
        SelectObject(object, command.GetSelectFlag(done));
    if (hasList)
        SelectObjectsInTimeline(ZoObjSet(list->begin(), list->end()));
}

// In the acting view the command has already had its say over the selection; any other view may
// still have something selected that the command removed, so it asks the painter of that pane for
// a fallback first.
void CMainView::UpdateListAfterCommand(int pane, NZoCommand::CCommandBase& command, bool done, bool active)
{
    CSelectionUpdater updater(this);
    if (active) {
        // When the command names an object, SelectObject has already resized both lists.
        if (!command.GetObjectToSelect(done))
            UpdateListPaneSize(pane);
    } else {
        const SelectionArgument fallback = pane == NViewPane::kLibrary
                                               ? CLibraryPainter(m_selection).GetFallbackSelection()
                                               : CPagePainter(m_selection).GetFallbackSelection();
        // An empty fallback means there is nothing to select instead, so the present selection
        // stays.
        if (!fallback.empty())
            SetSelection(fallback);
        UpdateListPaneSize(pane);
    }
    // Comes before the updater's destructor, so if the fallback moved the selection, OnUpdate
    // still follows this call.
    UpdatePropertyPane(false);
}

// Asks in order for the submitting view, the document manager's current view and the document's
// first view. All views of a document work from the same values, so one of them answers true and
// the rest false.
bool CMainView::IsActingView() const
{
    // A submission in another document does not count here. With views A and B on one document and
    // A submitting, B returns false at this point even if its window is the active one.
    if (g_submittingView && g_submittingView->GetDocument() == GetDocument())
        return g_submittingView == this;
    const wxDocManager* manager = GetDocumentManager();
    const wxView* current = manager ? manager->GetCurrentView() : nullptr;
    if (current && current->GetDocument() == GetDocument())
        return current == this;
    // An undo or redo while no window of the document is active (a dialog
    // was just closed): its first window acts.
    return GetDocument() && GetDocument()->GetFirstView() == this;
}

// ---- Refreshing -----------------------------------------------------------------

void CMainView::RefreshPane(int pane, bool)
{
    // Nothing can be repainted once OnClose has cleared the frame, so this returns quietly. The
    // second parameter is unnamed and has no effect.
    if (!m_viewFrame)
        return;
    if (IViewPane* canvas = m_viewFrame->GetPane(pane))
        canvas->RepaintAll();
}

void CMainView::RefreshAllPanes()
{
    // Relies on the pane ids running from 0 to kCount - 1 without gaps.
    for (int pane = 0; pane < NViewPane::kCount; ++pane)
        RefreshPane(pane);
}

void CMainView::UpdateListPaneSize(int pane)
{
    if (!m_viewFrame)
        return;
    // The cast gives null for a pane that is not a list, so such an id is ignored.
    if (auto* list = dynamic_cast<IViewListPane*>(m_viewFrame->GetPane(pane)))
        list->UpdateVirtualSize();
}

void CMainView::RepaintFrame()
{
    if (m_viewFrame)
        m_viewFrame->RepaintFrame();
}

void CMainView::RefreshTimeline()
{
    if (!m_viewFrame)
        return;
    // The timeline is reached by its interface, so a frame without such a pane is simply skipped.
    if (auto* timeline = dynamic_cast<IViewTimelinePane*>(m_viewFrame->GetPane(NViewPane::kTimeline)))
        timeline->RebuildModels();
}

void CMainView::RefreshEditingView(bool pageChanged)
{
    if (!m_viewFrame)
        return;
    const auto page = GetCurrentPage();
    // The stage is called with a null page too, so that it learns when no page is left to show.
    if (IViewStage* stage = m_viewFrame->GetStage())
        stage->DrawFrame(0, kFrameLimit, pageChanged, GetCurrentPageOwner(), page);
    // Without a current page (its owner's last page deleted, say) the title
    // is cleared rather than left naming a page that is gone.
    if (IViewTitlePanel* title = m_viewFrame->GetStageTitlePanel())
        title->SetCaption(page ? page->GetString(NPropId::kTitle) : wxString());
    if (IViewTitlePanel* title = m_viewFrame->GetPageListTitlePanel())
        title->UpdateOwnerCaption();
}

// Covers the timeline, stage, titles and property pane only. The lists and the frame need
// RefreshAllPanes or RefreshPane and RepaintFrame, which callers add where needed.
void CMainView::RefreshAll(bool pageChanged)
{
    RefreshTimeline();
    RefreshEditingView(pageChanged);
    UpdatePropertyPane(false);
}

// Collects the selected objects afresh on each call. With nothing selected the set may be empty,
// which has the same effect on the targets as clearing them.
void CMainView::UpdatePropertyPane(bool clearFirst)
{
    IViewPropertyPane* pane = m_viewFrame ? m_viewFrame->GetPropertyPane() : nullptr;
    if (!pane)
        return;
    if (clearFirst)
        pane->SetTargets({});
    ZoObjSet objects;
    GetCurrentSelectionObjectSet(m_selection, objects);
    // The page kind is set before the targets, so it is already in place when the pane receives
    // them.
    MarkPageKind(*pane, m_selection);
    pane->SetTargets(objects);
}

// Called at the start of OnUpdate, so the pane is inactive before any branch changes its targets
// or the selection.
void CMainView::SuspendPropertyPane()
{
    if (IViewPropertyPane* pane = m_viewFrame ? m_viewFrame->GetPropertyPane() : nullptr)
        pane->SetActive(false);
}

// ---- Commands of the view's own table -----------------------------------------------

void CMainView::OnSelectAll(wxCommandEvent&)
{
    // Declared before SelectAll so that it records the old selection; declared later, it would see
    // no change and send no update.
    CSelectionUpdater updater(this);
    for (int pane : m_selection.SelectAll())
        RefreshPane(pane);
}

// Each level has its own condition: library entries can always be selected, pages need one single
// library entry to belong to, and items need a set of selected item paths.
void CMainView::OnUpdateSelectAll(wxUpdateUIEvent& event)
{
    switch (m_selection.GetLevel()) {
    case NSelectionLevel::kLibrary:
        event.Enable(true);
        break;
    case NSelectionLevel::kPages:
        event.Enable(m_selection.GetSingleLibraryPath() != nullptr);
        break;
    default:
        event.Enable(m_selection.GetSelectedItemPaths() != nullptr);
        break;
    }
}

// Passes the command id on to the hook, which can tell the menu entries apart by it; without a
// document or a hook nothing happens.
void CMainView::OnMovieSize(wxCommandEvent& event)
{
    CZoFlashDocument* document = GetZoDocument();
    if (document && GetViewAppServices().changeMovieSize)
        GetViewAppServices().changeMovieSize(*document, event.GetId());
}

void CMainView::OnAddMaterial(wxCommandEvent& event)
{
    const auto page = GetCurrentPage();
    // Checked here although the update handler disables the command, because the event can also
    // come from the material browser.
    if (!page) {
        GetViewDialogs().Beep();
        GetViewDialogs().ShowMessage(UiStrings::kMsgNoPageSelected, wxOK | wxICON_WARNING);
        return;
    }
    const wxString path = event.GetString();
    // An event without a path is dropped silently, unlike the case without a page, which shows a
    // message.
    if (path.empty())
        return;
    // The item goes to the middle of the page: for a page of 550 by 400 the point is (275, 200).
    const ZoPageSize size = GetCurrentPageOwner()->GetPageSize();
    // A failure text is dropped: the material browser shows no message.
    AddItemFromFile(page, wxPoint(size.first / 2, size.second / 2), path, event.GetInt());
}

void CMainView::OnUpdateAddMaterial(wxUpdateUIEvent& event)
{
    event.Enable(GetCurrentPage() != nullptr);
}

// ---- Selection updater ------------------------------------------------------------

CSelectionUpdater::CSelectionUpdater(CMainView* view) : m_view(view)
{
    // A null view makes the updater do nothing, here and in the destructor.
    if (m_view) {
        m_tree = m_view->m_selection.GetTree();
        m_level = m_view->m_selection.GetLevel();
    }
}

// The update goes to this one view and not through the document, so other views are not told of
// the selection. Nested updaters each compare with their own snapshot, so one change can be
// reported by both the inner and the outer one.
CSelectionUpdater::~CSelectionUpdater()
{
    if (!m_view)
        return;
    // Only the end state counts: selecting B and then A again, starting from A, sends nothing. The
    // level is compared too, so moving from pages to items within the same tree still causes an
    // update.
    if (m_view->m_selection.GetTree() != m_tree || m_view->m_selection.GetLevel() != m_level)
        m_view->OnUpdate(nullptr, this);
}
