#pragma once
// What the view reaches of its main frame, the stage and the panes. Each
// accessor may answer null (a frame still being built, a frame without that
// pane, a test): the view then skips what it would have done there. The main
// frame and the panes implement these.
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <optional>
#include <set>
#include <utility>

class wxCursor;
class CZoObj;
class CZoPage;
class IZoPageOwner;

// Pane numbers of the frame's pane array.
namespace NViewPane
{
constexpr int kLibrary = 0;
constexpr int kPageList = 1;
constexpr int kTimeline = 2;
constexpr int kCount = 3;
}  // namespace NViewPane

// The stage canvas.
class IViewStage
{
public:
    virtual ~IViewStage() = default;
    // Rebuilds and draws frames first to first + limit of the page.
    virtual void DrawFrame(int firstFrame, int frameLimit, bool pageChanged,
                           const std::shared_ptr<IZoPageOwner>& owner, const std::shared_ptr<CZoPage>& page) = 0;
    virtual void FinishOpenPath() = 0;
    virtual void RebuildPathOverlay() = 0;
    // Renders the previous drawing and hands it to the view as the pre-scene
    // picture of the owner's new page.
    virtual void SubmitPresceneSnapshot(const std::shared_ptr<IZoPageOwner>& owner) = 0;
    // Offsets from the canvas window's centre to page coordinates at the
    // current zoom and scroll position.
    virtual std::pair<double, double> CentreOffsetToPage(float dx, float dy) const = 0;
    // The page point shown at the screen point, measured from the middle of
    // the area that shows the page (the canvas window's scroll bars left
    // out); none when the stage cannot tell.
    virtual std::optional<std::pair<double, double>> ScreenPointToPage(const wxPoint&) const { return std::nullopt; }
    virtual void SetStageCursor(const wxCursor& cursor) = 0;
};

// The stage area of a page owner: its page size with a 50-pixel margin, or
// 100 by 100 without an owner.
std::pair<int, int> GetPageExtent(const IZoPageOwner* owner);

// One of the three panes (library list, page list, timeline).
class IViewPane
{
public:
    virtual ~IViewPane() = default;
    // Repaints completely, background included.
    virtual void RepaintAll() = 0;
};

// The library and page lists.
class IViewListPane : public IViewPane
{
public:
    // Fits the virtual size to the cells and repaints.
    virtual void UpdateVirtualSize() = 0;
    // Scrolls the cell into view.
    virtual void EnsureVisible(int cell) = 0;
};

// The timeline.
class IViewTimelinePane : public IViewPane
{
public:
    // Rebuilds the rows and the ruler and repaints.
    virtual void RebuildModels() = 0;
    // The scrolled position (x, y), for a change that must not move the rows
    // in view; a timeline that does not scroll keeps none.
    virtual std::pair<int, int> GetScrollPosition() const { return {0, 0}; }
    virtual void SetScrollPosition(const std::pair<int, int>&) {}
};

// The property pane.
class IViewPropertyPane
{
public:
    virtual ~IViewPropertyPane() = default;
    // Commits pending edits and shows the objects' rows; none clears the pane.
    virtual void SetTargets(const std::set<std::shared_ptr<CZoObj>>& objects) = 0;
    virtual void CommitAllControls() = 0;
    virtual bool HasModifiedControl() const = 0;
    // While inactive, events of the pane's controls are ignored.
    virtual void SetActive(bool active) = 0;
};

// A title strip above the stage or the page list.
class IViewTitlePanel
{
public:
    virtual ~IViewTitlePanel() = default;
    virtual void SetCaption(const wxString& caption) = 0;
    // The page list's strip names the library entry being edited.
    virtual void UpdateOwnerCaption() = 0;
};

// The main frame of a view.
class IViewFrame
{
public:
    virtual ~IViewFrame() = default;
    virtual IViewStage* GetStage() = 0;
    virtual IViewPropertyPane* GetPropertyPane() = 0;
    // Pane 0 library list, 1 page list, 2 timeline.
    virtual IViewPane* GetPane(int number) = 0;
    virtual IViewTitlePanel* GetStageTitlePanel() = 0;
    virtual IViewTitlePanel* GetPageListTitlePanel() = 0;
    // Shows or hides the layout items registered under the command id and
    // lays the frame out again.
    virtual void ShowPanelItems(int commandId, bool show) = 0;
    // Shows or hides the windows of a pane command id.
    virtual void ShowPanes(int paneId, bool show, bool relayout) = 0;
    // Repaints the whole frame.
    virtual void RepaintFrame() = 0;
    // Closes and deletes the frame window; the view no longer uses it.
    virtual void DeleteFrame() = 0;
};
