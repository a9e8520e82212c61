// The view's presentation commands: stage zoom, timeline zoom, grid, mask
// display, draw repeat, the drawing tool, the window layouts, the timeline
// folders, and the thumbnails of the lists.
#include "view/MainView.h"

#include "view/document/PrefMan.h"
#include "view/ToolCursors.h"
#include "view/ViewControls.h"
#include "view/ViewFrame.h"
#include "view/ViewOptions.h"
#include "view/GridSettings.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/GenDialog.h"
#include "foundation/widgets/Validators.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoItemClasses.h"

#include <algorithm>

namespace
{

// Serves the menu and tool commands that change how the work is shown, from zoom and grid to tools
// and panes. Each handler reaches the stage, its title panel or the timeline through the frame,
// with lookups that give null when the frame, the pane or the wanted interface is absent, so a
// handler must test the result before using it. Flags and the current tool live in the view
// settings, the grid's measures and the timeline zoom index in the view itself. The update
// handlers read the same state to check or enable the commands.
IViewStageZoom* StageZoomOf(IViewFrame* frame)
{
    return frame ? dynamic_cast<IViewStageZoom*>(frame->GetStage()) : nullptr;
}

IViewStageTitleControls* StageTitleOf(IViewFrame* frame)
{
    return frame ? dynamic_cast<IViewStageTitleControls*>(frame->GetStageTitlePanel()) : nullptr;
}

IViewTimelineControls* TimelineOf(IViewFrame* frame)
{
    return frame ? dynamic_cast<IViewTimelineControls*>(frame->GetPane(NViewPane::kTimeline)) : nullptr;
}

// Also false when there is no timeline at all, so the update handlers need no null test of their
// own.
bool TimelineUsable(IViewFrame* frame)
{
    const IViewTimelineControls* timeline = TimelineOf(frame);
    return timeline && timeline->IsTimelineEnabled();
}

// The zoom without a stage: the zoom commands then do nothing.
constexpr double kNoStageZoom = 1.0;

// The tools after whose choice the stage redraws its path points.
bool ShowsPathOverlay(int toolId)
{
    return toolId == NViewTool::kPen || toolId == NViewTool::kDirectSelect || toolId == NViewTool::kConvertAnchorPoint;
}

// The tools for which OnUpdateToolOptions sets the check state.
bool UsesToolOptions(int toolId)
{
    return toolId == NViewTool::kPaintBucket || toolId == NViewTool::kPolygon || toolId == NViewTool::kStar;
}

}  // namespace

// ---- Grid dialog --------------------------------------------------------------------

SGridSettings SGridSettings::Of(int width, int height, const wxColour& colour, int alpha, bool show, bool snap)
{
    SGridSettings settings;
    settings.width = width;
    settings.height = height;
    settings.colour = colour;
    // The dialog works in percent while the view stores alpha; OnGridSettings converts back after
    // OK.
    settings.percent = GridPercentOfAlpha(alpha);
    settings.show = show;
    settings.snap = snap;
    return settings;
}

// The controls are given the addresses of the fields, so the settings must outlive the dialog.
// Both sides share one range, and the opacity starts at 0.
void BuildGridSettingsDialog(zowx::CGenDialog& dialog, SGridSettings& settings)
{
    using namespace zowx::GenDialogDetail;
    dialog.SetTitle(UiStrings::kTitleGridSettings);
    dialog
        .Add(new CDlgItem(NewMinMaxValidatorI(&settings.width, kGridSideMin, kGridSideMax), UiStrings::kLabelWidth,
                          true))
        .Add(new CDlgItem(NewMinMaxValidatorI(&settings.height, kGridSideMin, kGridSideMax), UiStrings::kLabelHeight,
                          true))
        .Add(NewSolidColourItem(&settings.colour))
        .Add(new CDlgItem(NewMinMaxValidatorI(&settings.percent, 0, kGridPercentMax), UiStrings::kLabelOpacity, true))
        .Add(NewCheckBox(UiStrings::kCheckShowGrid, &settings.show))
        .Add(NewCheckBox(UiStrings::kCheckSnapToGrid, &settings.snap));
}

// ---- Stage zoom -----------------------------------------------------------------------

void CMainView::OnZoomPreset(wxCommandEvent& event)
{
    IViewStageZoom* stage = StageZoomOf(m_viewFrame);
    if (!stage)
        return;
    const double zoom = StageZoomOfCommand(event.GetId());
    // A fitted stage is taken through CenterView before the preset zoom is set.
    if (stage->IsFitToWindow())
        stage->CenterView(false);
    stage->SetZoom(zoom, true);
    if (IViewStageTitleControls* title = StageTitleOf(m_viewFrame))
        title->UpdateZoomLabel(zoom, false);
    stage->UpdateScene();
}

void CMainView::OnUpdateZoomPreset(wxUpdateUIEvent& event)
{
    const IViewStageZoom* stage = StageZoomOf(m_viewFrame);
    // No preset is checked while the stage is fitted, even if the fitted zoom happens to match
    // one. The zoom is a floating-point value, so it is compared by nearness.
    event.Check(stage && !stage->IsFitToWindow() && IsZoomNear(stage->GetZoom(), StageZoomOfCommand(event.GetId())));
}

void CMainView::OnZoomFit(wxCommandEvent&)
{
    IViewStageZoom* stage = StageZoomOf(m_viewFrame);
    if (!stage)
        return;
    stage->FitToWindow(GetPageExtent(GetCurrentPageOwner().get()), true);
    // The label is told that the stage is fitted; the 0 stands in place of a zoom factor.
    if (IViewStageTitleControls* title = StageTitleOf(m_viewFrame))
        title->UpdateZoomLabel(0, true);
}

void CMainView::OnUpdateZoomFit(wxUpdateUIEvent& event)
{
    const IViewStageZoom* stage = StageZoomOf(m_viewFrame);
    event.Check(stage && stage->IsFitToWindow());
}

// Handles both directions: an id other than ID_ZOOM_IN steps down, which is why OnZoomOut can
// simply forward its event.
void CMainView::OnZoomIn(wxCommandEvent& event)
{
    StepStageZoom(event.GetId() == ID_ZOOM_IN);
}

void CMainView::StepStageZoom(bool up)
{
    IViewStageZoom* stage = StageZoomOf(m_viewFrame);
    if (!stage)
        return;
    // The next step is worked out from the stage's present zoom, so stepping also works from a
    // zoom that is not a preset.
    const double zoom = NextStageZoom(stage->GetZoom(), up);
    stage->SetZoom(zoom, true);
    if (IViewStageTitleControls* title = StageTitleOf(m_viewFrame))
        title->UpdateZoomLabel(zoom, false);
    stage->UpdateScene();
}

void CMainView::OnUpdateZoomIn(wxUpdateUIEvent& event)
{
    const IViewStageZoom* stage = StageZoomOf(m_viewFrame);
    const double zoom = stage ? stage->GetZoom() : kNoStageZoom;
    // Each command is disabled only at its own end of the range: at the largest zoom, zooming in
    // is off while zooming out stays on.
    event.Enable(!IsZoomNear(zoom, event.GetId() == ID_ZOOM_IN ? NStageZoom::kLargest : NStageZoom::kSmallest));
}

void CMainView::OnZoomOut(wxCommandEvent& event)
{
    OnZoomIn(event);
}

void CMainView::OnUpdateZoomOut(wxUpdateUIEvent& event)
{
    OnUpdateZoomIn(event);
}

// ---- Timeline zoom --------------------------------------------------------------------

double CMainView::GetTimelineScale() const
{
    return GetTimelineScaleOf(m_timelineZoomIndex);
}

void CMainView::OnTimelineZoom(wxCommandEvent& event)
{
    // The index runs against the zoom: zooming in lowers it by one, zooming out raises it.
    const int step = event.GetId() == ID_TIMELINE_ZOOM_IN ? -1 : 1;
    const int index = std::clamp(m_timelineZoomIndex + step, NTimelineZoom::kFirstIndex, NTimelineZoom::kLastIndex);
    // At the end of the range the clamp gives back the same index, the scales match and the
    // timeline is not called. Two neighbouring indexes with equal scales would be treated the same
    // way.
    if (GetTimelineScaleOf(index) == GetTimelineScaleOf(m_timelineZoomIndex))
        return;
    // The new index goes to the timeline; m_timelineZoomIndex is not written here.
    if (IViewTimelineControls* timeline = TimelineOf(m_viewFrame))
        timeline->SetZoomLevel(index);
}

void CMainView::OnUpdateTimelineZoom(wxUpdateUIEvent& event)
{
    // Tests the index as it would be after the step: at index 0 zooming in would give -1, so it is
    // disabled.
    const bool inRange = event.GetId() == ID_TIMELINE_ZOOM_IN ? m_timelineZoomIndex >= 1
                                                              : m_timelineZoomIndex + 1 <= NTimelineZoom::kLastIndex;
    event.Enable(inRange && TimelineUsable(m_viewFrame));
}

// ---- Flags and the grid ---------------------------------------------------------------

void CMainView::OnShowGrid(wxCommandEvent&)
{
    m_settings->SetFlag(ID_SHOW_GRID, !m_settings->GetFlag(ID_SHOW_GRID));
    // The grid is part of the picture, so the editing view is refreshed; OnSnapToGrid changes its
    // flag without a refresh.
    RefreshEditingView(false);
}

void CMainView::OnUpdateShowGrid(wxUpdateUIEvent& event)
{
    event.Check(m_settings->GetFlag(ID_SHOW_GRID));
}

void CMainView::OnSnapToGrid(wxCommandEvent&)
{
    m_settings->SetFlag(ID_SNAP_TO_GRID, !m_settings->GetFlag(ID_SNAP_TO_GRID));
}

void CMainView::OnUpdateSnapToGrid(wxUpdateUIEvent& event)
{
    event.Check(m_settings->GetFlag(ID_SNAP_TO_GRID));
}

void CMainView::OnGridSettings(wxCommandEvent&)
{
    // The dialog edits a copy, so cancelling leaves both the view's grid values and the two flags
    // as they were.
    SGridSettings settings = SGridSettings::Of(m_gridWidth, m_gridHeight, m_gridColour, m_gridAlpha,
                                               m_settings->GetFlag(ID_SHOW_GRID), m_settings->GetFlag(ID_SNAP_TO_GRID));
    zowx::CGenDialog dialog;
    BuildGridSettingsDialog(dialog, settings);
    if (dialog.ShowModal(GetFrame()) != wxID_OK)
        return;
    m_gridWidth = settings.width;
    m_gridHeight = settings.height;
    m_gridColour = settings.colour;
    m_gridAlpha = GridAlphaOfPercent(settings.percent);
    m_settings->SetFlag(ID_SHOW_GRID, settings.show);
    m_settings->SetFlag(ID_SNAP_TO_GRID, settings.snap);
    // One refresh covers all six values.
    RefreshEditingView(false);
}

void CMainView::OnViewMaskedPart(wxCommandEvent&)
{
    m_settings->SetFlag(ID_VIEW_MASKED_PART, !m_settings->GetFlag(ID_VIEW_MASKED_PART));
    RefreshEditingView(false);
}

void CMainView::OnUpdateViewMaskedPart(wxUpdateUIEvent& event)
{
    event.Check(m_settings->GetFlag(ID_VIEW_MASKED_PART));
}

void CMainView::OnViewMaskEdge(wxCommandEvent&)
{
    m_settings->SetFlag(ID_VIEW_MASK_EDGE, !m_settings->GetFlag(ID_VIEW_MASK_EDGE));
    RefreshEditingView(false);
}

void CMainView::OnUpdateViewMaskEdge(wxUpdateUIEvent& event)
{
    event.Check(m_settings->GetFlag(ID_VIEW_MASK_EDGE));
}

void CMainView::OnDrawRepeat(wxCommandEvent&)
{
    m_settings->SetFlag(ID_DRAW_REPEAT, !m_settings->GetFlag(ID_DRAW_REPEAT));
}

void CMainView::OnUpdateDrawRepeat(wxUpdateUIEvent& event)
{
    // Repeating needs a drawing tool and a page. The check mark still shows the stored flag while
    // the command is disabled.
    event.Enable(GetMouseMode() != NViewTool::kSelect && GetCurrentPage() != nullptr);
    event.Check(m_settings->GetFlag(ID_DRAW_REPEAT));
}

// ---- Tools ----------------------------------------------------------------------------

bool CMainView::SetMouseMode(int toolId)
{
    if (GetMouseMode() == toolId)
        return false;
    m_settings->SetValue(ID_MOUSE_MODE, toolId);
    if (IViewStage* stage = m_viewFrame ? m_viewFrame->GetStage() : nullptr)
        stage->SetStageCursor(MakeToolCursor(toolId));
    return true;
}

void CMainView::RunTextTool()
{
    // The text dialog adds the item and shows the text tool while it is open.
    AddTextItem();
}

void CMainView::OnSelectTool(wxCommandEvent& event)
{
    IViewStage* stage = m_viewFrame ? m_viewFrame->GetStage() : nullptr;
    // Done while the previous tool is still the mouse mode, before the new one replaces it.
    if (stage)
        stage->FinishOpenPath();
    const int toolId = event.GetId();
    // Text does not go through SetMouseMode, because it does not remain the current tool:
    // AddTextItem sets Select once its dialog closes, or leaves the mode untouched when there is
    // no page.
    if (toolId == NViewTool::kText)
        RunTextTool();
    else
        SetMouseMode(toolId);
    // Goes by the chosen tool and not by a change of mode, so choosing the pen again also rebuilds
    // the overlay.
    if (stage && ShowsPathOverlay(toolId))
        stage->RebuildPathOverlay();
}

void CMainView::OnAddPencil(wxCommandEvent&)
{
    if (!GetCurrentPage())
        return;
    // OnSelectTool reads the tool from the event's id, so an event carrying the pencil is made
    // here. The page test comes first because OnSelectTool has none for this tool.
    wxCommandEvent tool(wxEVT_MENU, NViewTool::kPencil);
    OnSelectTool(tool);
}

void CMainView::OnAddPen(wxCommandEvent&)
{
    if (!GetCurrentPage())
        return;
    wxCommandEvent tool(wxEVT_MENU, NViewTool::kPen);
    OnSelectTool(tool);
}

void CMainView::OnUpdateSelectTool(wxUpdateUIEvent& event)
{
    // The tool panel reads the current tool from the event's integer.
    const bool withPage = GetCurrentPage() != nullptr;
    // Without a page Select is reported, whatever mode is stored, and the tools are disabled.
    const int tool = withPage ? GetMouseMode() : NViewTool::kSelect;
    event.SetInt(tool);
    event.Check(tool == event.GetId());
    event.Enable(withPage);
}

void CMainView::OnUpdateToolOptions(wxUpdateUIEvent& event)
{
    const bool withPage = GetCurrentPage() != nullptr;
    event.SetInt(withPage ? GetMouseMode() : NViewTool::kSelect);
    // The check state tells whether the current tool has options, and the integer tells which tool
    // it is; the enabled state is not set.
    event.Check(withPage && UsesToolOptions(GetMouseMode()));
}

// The enabled state is the answer here: it is true only while the document's own pages are edited,
// not a library object.
void CMainView::OnUpdateDocumentEdited(wxUpdateUIEvent& event)
{
    event.Enable(GetEditTargetKind() == NEditTargetKind::kDocument);
}

// ---- Window layouts and folders -------------------------------------------------------

void CMainView::OnNormalWindow(wxCommandEvent&)
{
    if (!m_viewFrame)
        return;
    m_viewFrame->ShowPanes(ID_PANEL_MATERIAL, true, false);
    m_viewFrame->ShowPanes(ID_PANEL_TIMELINE, true, false);
    m_viewFrame->ShowPanes(ID_PANEL_PAGE, true, false);
    // As in the enlarged layout, only the final call passes true as its last argument.
    m_viewFrame->ShowPanes(ID_PANEL_PROPERTY_LIBRARY, true, true);
}

void CMainView::OnEnlargedWindow(wxCommandEvent&)
{
    if (!m_viewFrame)
        return;
    m_viewFrame->ShowPanes(ID_PANEL_MATERIAL, false, false);
    // The timeline alone follows a preference in this layout; the other three panels are hidden.
    m_viewFrame->ShowPanes(ID_PANEL_TIMELINE, CPrefMan::GetPref(kPrefTimelineOnLarge), false);
    m_viewFrame->ShowPanes(ID_PANEL_PAGE, false, false);
    m_viewFrame->ShowPanes(ID_PANEL_PROPERTY_LIBRARY, false, true);
}

void CMainView::OnOpenCloseAllFolders(wxCommandEvent& event)
{
    // One handler for both commands: an id other than ID_OPEN_ALL_FOLDERS closes the folders.
    if (IViewTimelineControls* timeline = TimelineOf(m_viewFrame))
        timeline->OpenAllFolders(event.GetId() == ID_OPEN_ALL_FOLDERS);
}

void CMainView::OnUpdateAddFolder(wxUpdateUIEvent& event)
{
    event.Enable(TimelineUsable(m_viewFrame));
}

void CMainView::OnUpdateOpenCloseAllFolders(wxUpdateUIEvent& event)
{
    const auto page = GetCurrentPage();
    // Stays false without a page or on a page without folders, so both commands are then disabled
    // even if the timeline is usable.
    bool hasFolder = false;
    if (page)
        for (const auto& item : *page->GetItems())
            hasFolder = hasFolder || dynamic_cast<const CZoFolderItem*>(item.get()) != nullptr;
    event.Enable(hasFolder && TimelineUsable(m_viewFrame));
}
