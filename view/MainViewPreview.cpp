// The view's previews: the whole movie, the selected pages, and the library
// clip, drawing pad or flip animation being edited, each published to a
// temporary movie and shown in the preview window.
#include "view/preview/PreviewFailure.h"
#include "view/preview/SwfViewer.h"
#include "view/MainView.h"
#include "view/NewItemRules.h"
#include "view/ViewPreview.h"

#include "foundation/base/CommandIds.h"
#include "foundation/base/Environment.h"
#include "model/document/ZoDocRoot.h"
#include "swfexport/SwfPublish.h"

#include <wx/log.h>

namespace
{

// Turns what is being edited into a SWF movie and hands it to a previewer, by default a window
// built on CSwfViewer. The menu handlers only choose an owner and two flags; PreviewOwner then
// checks for a player, makes the file, publishes and shows, and each step that fails ends the run
// before the next. The update handlers decide the menu state separately, by passing the kind of
// the edit target to IsPreviewEnabled. The installed previewer is one pointer shared by the whole
// program and looked up afresh at each use.
class CWindowPreviewer : public IViewPreviewer
{
public:
    bool IsPlayerInstalled() override { return CSwfViewer().IsPlayerInstalled(); }
    bool Show(wxWindow* parent, const SViewPreview& preview) override
    {
        return CSwfViewer().Preview(parent, preview.moviePath, preview.movieSize, preview.frameRate,
                                    preview.backgroundColor, preview.loop);
    }
};

// Returns the pointer by reference so that SetViewPreviewer can assign through it. It is null
// until a previewer is installed.
IViewPreviewer*& InstalledPreviewer()
{
    static IViewPreviewer* previewer = nullptr;
    return previewer;
}

}  // namespace

// The default window is static, so the returned reference stays valid after the call. An installed
// previewer is held by plain pointer and must live for as long as it is installed.
IViewPreviewer& GetViewPreviewer()
{
    static CWindowPreviewer window;
    IViewPreviewer* installed = InstalledPreviewer();
    return installed ? *installed : window;
}

// Hands back the former previewer, null if there was none, so that a caller can restore it later.
// Passing null brings the default window back. Nothing is deleted here; ownership stays with the
// caller.
IViewPreviewer* SetViewPreviewer(IViewPreviewer* previewer)
{
    IViewPreviewer* previous = InstalledPreviewer();
    InstalledPreviewer() = previewer;
    return previous;
}

// Several commands can be enabled for one kind: a flip animation allows all, page, movie clip and
// flip animation, while a drawing pad allows only all and its own command. An id that is not a
// preview command gives false.
bool IsPreviewEnabled(int commandId, int kind)
{
    switch (commandId) {
    case ID_PREVIEW_ALL:
        return kind != NEditTargetKind::kNone;
    case ID_PREVIEW_PAGE:
        return kind != NEditTargetKind::kNone && kind != NEditTargetKind::kDrawingPad;
    case ID_PREVIEW_MOVIE_CLIP:
        return kind == NEditTargetKind::kMovieClip || kind == NEditTargetKind::kFlipAnimation;
    case ID_PREVIEW_DRAWING_PAD:
        return kind == NEditTargetKind::kDrawingPad;
    case ID_PREVIEW_FLIP_ANIMATION:
        return kind == NEditTargetKind::kFlipAnimation;
    default:
        return false;
    }
}

std::vector<int> GetSelectedPageList(const PageSelectionMap& pages)
{
    // The map keeps its paths in ascending order.
    std::vector<int> list;
    // Only the first number of a path counts, so the paths {2} and {2,1} would list 2 twice. Empty
    // paths are skipped because front() on them is undefined.
    for (const auto& entry : pages)
        if (!entry.first.empty())
            list.push_back(entry.first.front());
    return list;
}

int GetPreviewFlags(bool wholeObject)
{
    return NPublishFlag::kPreview | (wholeObject ? NPublishFlag::kLibraryObject : 0);
}

// ---- The view's commands ----------------------------------------------------------

void CMainView::PreviewOwner(const std::shared_ptr<CZoObj>& owner, bool selectedPagesOnly, bool wholeObject)
{
    const std::shared_ptr<CZoDocRoot> root = GetDocRoot();
    if (!owner || !root || !GetViewPreviewer().IsPlayerInstalled())
        return;
    // Declared at function level so that it outlives both the publishing and the Show call at the
    // end.
    zowx::zoTempFileCreator temp;
    wxString path;
    {
        const wxLogNull quiet;  // the message below says it
        path = temp.Create("swf", true);
    }
    if (path.empty()) {
        ShowPreviewFailure(DescribeNoPreviewFile());
        return;
    }
    // Unset means no restriction to pages. When selected pages are asked for but there is no
    // selection set, an empty list is passed, which is not the same as unset.
    std::optional<CSwfPublish::TPageList> pages;
    if (selectedPagesOnly) {
        const PageSelectionMap* selected = GetSelectedPageSet();
        pages = selected ? GetSelectedPageList(*selected) : CSwfPublish::TPageList();
    }
    bool built = false;
    // Copied out of the publisher, which is destroyed at the end of the block below.
    wxString failure;
    {
        CSwfPublish publisher(root);
        publisher.CreateProgress(GetFrame());
        built = publisher.Publish(pages, owner, path, root, GetTargetPlayerCode(*root), GetPreviewFlags(wholeObject));
        failure = publisher.GetFailureReason();
    }
    // Told once the progress window has gone.
    if (!built) {
        ShowPreviewFailure(failure);
        return;
    }
    SViewPreview preview;
    preview.moviePath = path;
    // Size and looping come from the previewed owner, frame rate and background from the document,
    // so a library clip plays at its own size but at the movie's rate.
    preview.movieSize = wxSize(owner->GetInt(NPropId::kPageWidth), owner->GetInt(NPropId::kPageHeight));
    preview.frameRate = static_cast<float>(root->GetDouble(NPropId::kFrameRate));
    preview.backgroundColor = root->GetInt(NPropId::kBackgroundColor);
    preview.loop = owner->GetBool(NPropId::kLoop);
    GetViewPreviewer().Show(GetFrame(), preview);
}

void CMainView::OnPreviewAll(wxCommandEvent&)
{
    PreviewOwner(GetDocRoot(), false, false);
}

void CMainView::OnPreviewPage(wxCommandEvent&)
{
    if (const auto owner = std::dynamic_pointer_cast<CZoObj>(GetCurrentPageOwner()))
        PreviewOwner(owner, true, false);
}

// Shared by the three library commands. While the document itself is edited the owner is the root,
// and nothing is previewed.
void CMainView::PreviewLibraryObject()
{
    const auto owner = std::dynamic_pointer_cast<CZoObj>(GetCurrentPageOwner());
    if (owner && owner != std::static_pointer_cast<CZoObj>(GetDocRoot()))
        PreviewOwner(owner, false, true);
}

void CMainView::OnPreviewMovieClip(wxCommandEvent&)
{
    PreviewLibraryObject();
}

void CMainView::OnPreviewDrawingPad(wxCommandEvent&)
{
    PreviewLibraryObject();
}

void CMainView::OnPreviewFlipAnimation(wxCommandEvent&)
{
    PreviewLibraryObject();
}

void CMainView::OnUpdatePreviewAll(wxUpdateUIEvent& event)
{
    event.Enable(IsPreviewEnabled(ID_PREVIEW_ALL, GetEditTargetKind()));
}

void CMainView::OnUpdatePreviewPage(wxUpdateUIEvent& event)
{
    event.Enable(IsPreviewEnabled(ID_PREVIEW_PAGE, GetEditTargetKind()));
}

void CMainView::OnUpdatePreviewMovieClip(wxUpdateUIEvent& event)
{
    event.Enable(IsPreviewEnabled(ID_PREVIEW_MOVIE_CLIP, GetEditTargetKind()));
}

void CMainView::OnUpdatePreviewDrawingPad(wxUpdateUIEvent& event)
{
    event.Enable(IsPreviewEnabled(ID_PREVIEW_DRAWING_PAD, GetEditTargetKind()));
}

void CMainView::OnUpdatePreviewFlipAnimation(wxUpdateUIEvent& event)
{
    event.Enable(IsPreviewEnabled(ID_PREVIEW_FLIP_ANIMATION, GetEditTargetKind()));
}
