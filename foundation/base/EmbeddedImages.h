// Every built-in picture of the user interface, compiled into the program as
// PNG data and decoded on first use. A single accessor returns its picture; a
// set accessor returns member `index`, or a null image past the last member.
// The returned images share the stored pixels (no copy is made), and the
// pictures stay in memory until the program exits.
//
// The pictures are drawn at build time by resources/images/draw_pictures.py.
#pragma once

#include <wx/image.h>

// ---- Four-state button faces: Normal, Pressed, Disabled, Hover; the four
// faces of a set have one size.
// Main toolbar
wxImage GetToolbarNewButtonNormal();
wxImage GetToolbarNewButtonPressed();
wxImage GetToolbarNewButtonDisabled();
wxImage GetToolbarNewButtonHover();
wxImage GetToolbarOpenButtonNormal();
wxImage GetToolbarOpenButtonPressed();
wxImage GetToolbarOpenButtonDisabled();
wxImage GetToolbarOpenButtonHover();
wxImage GetToolbarSaveButtonNormal();
wxImage GetToolbarSaveButtonPressed();
wxImage GetToolbarSaveButtonDisabled();
wxImage GetToolbarSaveButtonHover();
wxImage GetToolbarCutButtonNormal();
wxImage GetToolbarCutButtonPressed();
wxImage GetToolbarCutButtonDisabled();
wxImage GetToolbarCutButtonHover();
wxImage GetToolbarCopyButtonNormal();
wxImage GetToolbarCopyButtonPressed();
wxImage GetToolbarCopyButtonDisabled();
wxImage GetToolbarCopyButtonHover();
wxImage GetToolbarPasteButtonNormal();
wxImage GetToolbarPasteButtonPressed();
wxImage GetToolbarPasteButtonDisabled();
wxImage GetToolbarPasteButtonHover();
wxImage GetToolbarUndoButtonNormal();
wxImage GetToolbarUndoButtonPressed();
wxImage GetToolbarUndoButtonDisabled();
wxImage GetToolbarUndoButtonHover();
wxImage GetToolbarRedoButtonNormal();
wxImage GetToolbarRedoButtonPressed();
wxImage GetToolbarRedoButtonDisabled();
wxImage GetToolbarRedoButtonHover();
wxImage GetToolbarPreviewButtonNormal();
wxImage GetToolbarPreviewButtonPressed();
wxImage GetToolbarPreviewButtonDisabled();
wxImage GetToolbarPreviewButtonHover();
wxImage GetToolbarPublishButtonNormal();
wxImage GetToolbarPublishButtonPressed();
wxImage GetToolbarPublishButtonDisabled();
wxImage GetToolbarPublishButtonHover();
wxImage GetToolbarAnimationButtonNormal();
wxImage GetToolbarAnimationButtonPressed();
wxImage GetToolbarAnimationButtonDisabled();
wxImage GetToolbarAnimationButtonHover();
wxImage GetToolbarUploadButtonNormal();
wxImage GetToolbarUploadButtonPressed();
wxImage GetToolbarUploadButtonDisabled();
wxImage GetToolbarUploadButtonHover();
wxImage GetToolbarNormalViewButtonNormal();
wxImage GetToolbarNormalViewButtonPressed();
wxImage GetToolbarNormalViewButtonDisabled();
wxImage GetToolbarNormalViewButtonHover();
wxImage GetToolbarEnlargedViewButtonNormal();
wxImage GetToolbarEnlargedViewButtonPressed();
wxImage GetToolbarEnlargedViewButtonDisabled();
wxImage GetToolbarEnlargedViewButtonHover();

// Drawing tools (ToolSelectButton also stands for any unknown tool id)
wxImage GetToolSelectButtonNormal();
wxImage GetToolSelectButtonPressed();
wxImage GetToolSelectButtonDisabled();
wxImage GetToolSelectButtonHover();
wxImage GetToolTextButtonNormal();
wxImage GetToolTextButtonPressed();
wxImage GetToolTextButtonDisabled();
wxImage GetToolTextButtonHover();
wxImage GetToolRectangleButtonNormal();
wxImage GetToolRectangleButtonPressed();
wxImage GetToolRectangleButtonDisabled();
wxImage GetToolRectangleButtonHover();
wxImage GetToolCircleButtonNormal();
wxImage GetToolCircleButtonPressed();
wxImage GetToolCircleButtonDisabled();
wxImage GetToolCircleButtonHover();
wxImage GetToolPencilButtonNormal();
wxImage GetToolPencilButtonPressed();
wxImage GetToolPencilButtonDisabled();
wxImage GetToolPencilButtonHover();
wxImage GetToolLineButtonNormal();
wxImage GetToolLineButtonPressed();
wxImage GetToolLineButtonDisabled();
wxImage GetToolLineButtonHover();
wxImage GetToolPenButtonNormal();
wxImage GetToolPenButtonPressed();
wxImage GetToolPenButtonDisabled();
wxImage GetToolPenButtonHover();
wxImage GetToolDirectSelectButtonNormal();
wxImage GetToolDirectSelectButtonPressed();
wxImage GetToolDirectSelectButtonDisabled();
wxImage GetToolDirectSelectButtonHover();
wxImage GetToolConvertAnchorPointButtonNormal();
wxImage GetToolConvertAnchorPointButtonPressed();
wxImage GetToolConvertAnchorPointButtonDisabled();
wxImage GetToolConvertAnchorPointButtonHover();
wxImage GetToolPaintBucketButtonNormal();
wxImage GetToolPaintBucketButtonPressed();
wxImage GetToolPaintBucketButtonDisabled();
wxImage GetToolPaintBucketButtonHover();
wxImage GetToolEyedropperButtonNormal();
wxImage GetToolEyedropperButtonPressed();
wxImage GetToolEyedropperButtonDisabled();
wxImage GetToolEyedropperButtonHover();
wxImage GetToolPolygonButtonNormal();
wxImage GetToolPolygonButtonPressed();
wxImage GetToolPolygonButtonDisabled();
wxImage GetToolPolygonButtonHover();
wxImage GetToolStarButtonNormal();
wxImage GetToolStarButtonPressed();
wxImage GetToolStarButtonDisabled();
wxImage GetToolStarButtonHover();
wxImage GetToolAddItemButtonNormal();
wxImage GetToolAddItemButtonPressed();
wxImage GetToolAddItemButtonDisabled();
wxImage GetToolAddItemButtonHover();

// Stage title bar; the playback faces: Pressed is the sunken face, Disabled the grey one
wxImage GetStagePagePreviewButtonNormal();
wxImage GetStagePagePreviewButtonPressed();
wxImage GetStagePagePreviewButtonDisabled();
wxImage GetStagePagePreviewButtonHover();
wxImage GetStageHeadButtonNormal();
wxImage GetStageHeadButtonPressed();
wxImage GetStageHeadButtonDisabled();
wxImage GetStageHeadButtonHover();
wxImage GetStagePrevButtonNormal();
wxImage GetStagePrevButtonPressed();
wxImage GetStagePrevButtonDisabled();
wxImage GetStagePrevButtonHover();
wxImage GetStageNextButtonNormal();
wxImage GetStageNextButtonPressed();
wxImage GetStageNextButtonDisabled();
wxImage GetStageNextButtonHover();
wxImage GetStageTailButtonNormal();
wxImage GetStageTailButtonPressed();
wxImage GetStageTailButtonDisabled();
wxImage GetStageTailButtonHover();
wxImage GetStagePlayButtonNormal();
wxImage GetStagePlayButtonPressed();
wxImage GetStagePlayButtonDisabled();
wxImage GetStagePlayButtonHover();
wxImage GetStagePauseButtonNormal();
wxImage GetStagePauseButtonPressed();
wxImage GetStagePauseButtonDisabled();
wxImage GetStagePauseButtonHover();
wxImage GetStageGridButtonNormal();
wxImage GetStageGridButtonPressed();
wxImage GetStageGridButtonDisabled();
wxImage GetStageGridButtonHover();
wxImage GetStageSnapButtonNormal();
wxImage GetStageSnapButtonPressed();
wxImage GetStageSnapButtonDisabled();
wxImage GetStageSnapButtonHover();
wxImage GetStageZoomMenuButtonNormal();
wxImage GetStageZoomMenuButtonPressed();
wxImage GetStageZoomMenuButtonDisabled();
wxImage GetStageZoomMenuButtonHover();

// Zoom buttons of the stage and timeline title bars
wxImage GetZoomInButtonNormal();
wxImage GetZoomInButtonPressed();
wxImage GetZoomInButtonDisabled();
wxImage GetZoomInButtonHover();
wxImage GetZoomOutButtonNormal();
wxImage GetZoomOutButtonPressed();
wxImage GetZoomOutButtonDisabled();
wxImage GetZoomOutButtonHover();

// Page-list and property title bars (the Apply faces are greyscale)
wxImage GetPageListBackToDocumentButtonNormal();
wxImage GetPageListBackToDocumentButtonPressed();
wxImage GetPageListBackToDocumentButtonDisabled();
wxImage GetPageListBackToDocumentButtonHover();
wxImage GetPageListClipPreviewButtonNormal();
wxImage GetPageListClipPreviewButtonPressed();
wxImage GetPageListClipPreviewButtonDisabled();
wxImage GetPageListClipPreviewButtonHover();
wxImage GetPropertyApplyButtonNormal();
wxImage GetPropertyApplyButtonPressed();
wxImage GetPropertyApplyButtonDisabled();
wxImage GetPropertyApplyButtonHover();

// Start-up menu entries 0 to 4
wxImage GetStartupNewDocumentButtonNormal();
wxImage GetStartupNewDocumentButtonPressed();
wxImage GetStartupNewDocumentButtonDisabled();
wxImage GetStartupNewDocumentButtonHover();
wxImage GetStartupOpenDocumentButtonNormal();
wxImage GetStartupOpenDocumentButtonPressed();
wxImage GetStartupOpenDocumentButtonDisabled();
wxImage GetStartupOpenDocumentButtonHover();
wxImage GetStartupSelectTemplateButtonNormal();
wxImage GetStartupSelectTemplateButtonPressed();
wxImage GetStartupSelectTemplateButtonDisabled();
wxImage GetStartupSelectTemplateButtonHover();
wxImage GetStartupPhotoWizardButtonNormal();
wxImage GetStartupPhotoWizardButtonPressed();
wxImage GetStartupPhotoWizardButtonDisabled();
wxImage GetStartupPhotoWizardButtonHover();
wxImage GetStartupOpenRecentButtonNormal();
wxImage GetStartupOpenRecentButtonPressed();
wxImage GetStartupOpenRecentButtonDisabled();
wxImage GetStartupOpenRecentButtonHover();

// ---- Main toolbar band
wxImage GetToolbarTopEdge();
wxImage GetToolbarBottomEdge();
wxImage GetToolbarSeparator();

// ---- Drawing-tool panel and option bar
// Draw Repeat toggle: 0 off (also disabled), 1 off hover, 2 off pressed,
// 3 on, 4 on hover, 5 on pressed. A press shows the state it leads to, so
// members 0 and 5 are one picture, and so are 2 and 3.
wxImage GetToolDrawRepeatButtonImages(unsigned index);
// 0 number of vertices, 1 range of fill, 2 concave.
wxImage GetDrawToolShapeOptionIcons(unsigned index);
// 0 colour of fill, 1 colour of edge, 2 a line.
wxImage GetDrawToolColorOptionIcons(unsigned index);

// ---- Editing canvas
// 15 x 15 cursors: 0 cross (hot spot 7, 7), 1 pen, 2 pen add, 3 pen remove,
// 4 pen convert (tip at 6, 0), 5 pencil (1, 13), 6 paint bucket (1, 9),
// 7 eyedropper (2, 12).
wxImage GetCanvasCursorImages(unsigned index);
wxImage GetVideoPlaceholderImage();

// ---- Pane title bars and sizer bars
wxImage GetStageTitleSeparator();
wxImage GetStageZoomLabelBackground();
wxImage GetPaneTitleBackground();
wxImage GetVerticalMovingPanelEdge();
wxImage GetVerticalMovingPanelGrip();
wxImage GetHorizontalMovingPanelEdge();
wxImage GetHorizontalMovingPanelGrip();

// ---- Timeline
// 0 closed, 1 closed selected, 2 open, 3 open selected.
wxImage GetTimelineFolderIcons(unsigned index);
// 0-1 plain, 2-3 visible, 4-5 locked; odd members are the selected look.
wxImage GetTimelineRowStateIcons(unsigned index);
// 16-pixel item bars: 0 left cap, 1 bar fill (opaque), 2 right cap, 3 edge piece.
wxImage GetTimelineBarEnds(unsigned index);
wxImage GetTimelineBarEndsLight(unsigned index);
// 8-pixel unit bars: 0 left cap, 1 right cap, 2 edge piece.
wxImage GetTimelineSmallBarEnds(unsigned index);
wxImage GetTimelineSmallBarEndsLight(unsigned index);
// Bar fills, one pixel wide: 0 normal, 1 selected.
wxImage GetTimelineMaskBarFill(unsigned index);
wxImage GetTimelineSoundBarFill(unsigned index);
wxImage GetTimelineVideoBarFill(unsigned index);
wxImage GetTimelineMoveBarFill(unsigned index);
wxImage GetTimelineAlphaBarFill(unsigned index);
wxImage GetTimelineSfxBarFill(unsigned index);
// 0 normal, 1 highlighted.
wxImage GetTimelineBarMarkers(unsigned index);
// 0 hollow, 1 filled.
wxImage GetTimelineSquareMarkers(unsigned index);

// ---- Page list and library list
wxImage GetPageListTitleSeparator();
wxImage GetPageListThumbnailFrameNormal();
wxImage GetPageListThumbnailFrameSelected();
wxImage GetPageListNewPagePlaceholder();
wxImage GetPageListInsertMarker();
wxImage GetLibraryDocumentRowNormal();
wxImage GetLibraryDocumentRowSelected();
wxImage GetLibraryMovieClipFrameNormal();
wxImage GetLibraryMovieClipFrameSelected();
wxImage GetLibraryDrawingPadFrameNormal();
wxImage GetLibraryDrawingPadFrameSelected();
wxImage GetLibraryFlipAnimationFrameNormal();
wxImage GetLibraryFlipAnimationFrameSelected();

// ---- Dialogs
wxImage GetStartupBackground();
// Member 4 * kind + state; kinds 0 Effect, 1 Appear, 2 Move, 3 Disappear;
// states 0 hover, 1 normal, 2 pressed, 3 disabled.
wxImage GetAnimationWizardKindButtonImages(unsigned index);
// 0 normal (also disabled), 1 hover, 2 pressed.
wxImage GetColorPickerCloseButtonImages(unsigned index);
wxImage GetUploadLoginLogo();
// The main frame's window icon, 32 x 32.
wxImage GetApplicationIcon();
