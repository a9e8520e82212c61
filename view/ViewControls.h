#pragma once
// The controls of the frame that the view's navigation, zoom and property
// commands reach beyond the stage, panes and title strips of ViewFrame.h.
// The frame's stage, stage title strip, timeline and property pane
// implement these beside their interfaces there; the view finds them by a
// cast of what IViewFrame answers, and skips a step whose control does not
// implement its interface.
#include <optional>
#include <utility>

// The stage's scrolled canvas, as its zoom commands use it.
class IViewStageZoom
{
public:
    virtual ~IViewStageZoom() = default;
    virtual double GetZoom() const = 0;
    virtual bool IsFitToWindow() const = 0;
    // Leaves fit mode first when it is on.
    virtual void SetZoom(double zoom, bool refresh) = 0;
    // Sets fit mode and zooms so that width x height fits the window.
    virtual void FitToWindow(const std::pair<int, int>& size, bool refresh) = 0;
    // Centres the scroll position and applies the zoom again.
    virtual void CenterView(bool refresh) = 0;
    virtual void UpdateScene() = 0;
};

// The stage title strip's zoom label and page-number field.
class IViewStageTitleControls
{
public:
    virtual ~IViewStageTitleControls() = default;
    // Shows the zoom as a percentage, or "Fit" when fit is set.
    virtual void UpdateZoomLabel(double zoom, bool fit) = 0;
    // The page-number field (1 the first page).
    virtual int GetPageNumber() const = 0;
    virtual void SetPageNumber(int number) = 0;
};

// The timeline canvas beyond rebuilding it.
class IViewTimelineControls
{
public:
    virtual ~IViewTimelineControls() = default;
    virtual bool IsTimelineEnabled() const = 0;
    // Stores the zoom index in the view (SetTimelineZoomIndex) and rescales.
    virtual void SetZoomLevel(int index) = 0;
    // Opens or closes every folder row.
    virtual void OpenAllFolders(bool open) = 0;
};

// The property pane's page owner.
class IViewPropertyPaneOwner
{
public:
    virtual ~IViewPropertyPaneOwner() = default;
    // The drawing-pad flag of the pane's owner when that owner is a drawing
    // pad or a flip animation; nothing for any other owner.
    virtual std::optional<bool> GetDrawingPadFlag() const = 0;
};
