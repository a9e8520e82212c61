/*
 * Declares the shared command records as constants and gives two ways to reach one without naming
 * it: a list of pointers in construction order and a lookup by command id. Code that lays out a
 * menu names the record it wants, while code that starts from a bare id goes through FindRecord.
 * The title records all carry id 0, so they can be reached by name or through the list but not by
 * lookup. Since the records are constant and shared, whatever varies while the program runs has to
 * be kept outside them.
 */
#pragma once
// The command records of every menu: one static record per command (id,
// label with its shortcut text, status-bar help) and one per submenu title
// (label only). The menu bar and the context menus are built from these, so
// a command reads the same in every menu. The records are built in this
// order before the application starts and never change afterwards.
#include "view/MenuCommand.h"

#include <vector>

namespace NMenuRecords
{
// The extern matters: a const object at namespace scope is otherwise private to each source file,
// and then the menus would not share one record. C++ does not fix the order in which statics of
// different source files are built, so the initialiser of a static elsewhere must not read a
// record. This record stands before the first title, so the list does not start with a submenu.
extern const SMenuCommand kMovieSize;
// A title has no id of its own, so two titles can be told apart only by label or by address.
extern const SMenuCommand kTitleFile;
extern const SMenuCommand kNewDocument;
extern const SMenuCommand kOpen;
extern const SMenuCommand kLoadComponent;
extern const SMenuCommand kPhotoWizard;
extern const SMenuCommand kShowStartupMenu;
extern const SMenuCommand kHtmlSource;
extern const SMenuCommand kClose;
extern const SMenuCommand kSave;
extern const SMenuCommand kSaveAs;
extern const SMenuCommand kExit;
extern const SMenuCommand kPreviewAll;
extern const SMenuCommand kPreviewPage;
extern const SMenuCommand kPublish;
extern const SMenuCommand kUpload;
extern const SMenuCommand kPreferences;
extern const SMenuCommand kTitleEdit;
// Where a label carries a shortcut, changing that text changes it in every menu that uses the
// record; a record has no variant for a single menu.
extern const SMenuCommand kUndo;
extern const SMenuCommand kRedo;
extern const SMenuCommand kCut;
extern const SMenuCommand kPaste;
extern const SMenuCommand kCopy;
extern const SMenuCommand kDelete;
extern const SMenuCommand kSelectAll;
extern const SMenuCommand kSnapToGrid;
extern const SMenuCommand kGridSettings;
extern const SMenuCommand kTitleLibrary;
// The sequence is flat and carries no nesting. If each title were taken to open a group that runs
// to the next title, kTitleLibrary would get no commands at all, because this title follows it at
// once.
extern const SMenuCommand kTitleMovieClip;
extern const SMenuCommand kNewMovieClip;
extern const SMenuCommand kPreviewMovieClip;
extern const SMenuCommand kTitleDrawingPad;
extern const SMenuCommand kNewDrawingPad;
extern const SMenuCommand kPreviewDrawingPad;
extern const SMenuCommand kTitleFlipAnimation;
extern const SMenuCommand kNewFlipAnimation;
extern const SMenuCommand kPreviewFlipAnimation;
// No title separates this record from the flip animation commands, so its position does not tell
// which submenu it belongs to. That is settled where the menu is built.
extern const SMenuCommand kDeleteLibraryItem;
extern const SMenuCommand kSaveLibraryItemAsComponent;
extern const SMenuCommand kTitlePage;
extern const SMenuCommand kNewPage;
extern const SMenuCommand kDeletePage;
extern const SMenuCommand kSavePageAsComponent;
extern const SMenuCommand kReplaceWithNextPage;
extern const SMenuCommand kReplaceWithPreviousPage;
extern const SMenuCommand kPreviousPage;
extern const SMenuCommand kNextPage;
extern const SMenuCommand kPageAction;
extern const SMenuCommand kRemoveBackground;
extern const SMenuCommand kTitleItems;
extern const SMenuCommand kTitleAddItems;
extern const SMenuCommand kAddRectangle;
extern const SMenuCommand kAddCircle;
extern const SMenuCommand kAddPolygon;
extern const SMenuCommand kAddStar;
extern const SMenuCommand kAddPencil;
extern const SMenuCommand kAddPen;
extern const SMenuCommand kAddLine;
extern const SMenuCommand kAddText;
extern const SMenuCommand kAddImage;
extern const SMenuCommand kAddSound;
extern const SMenuCommand kAddVideo;
extern const SMenuCommand kAddAddresseeItem;
extern const SMenuCommand kAddMessageItem;
extern const SMenuCommand kTitleAlignPositions;
extern const SMenuCommand kRestoreSize;
extern const SMenuCommand kAlignLeft;
extern const SMenuCommand kAlignCenterHorizontal;
extern const SMenuCommand kAlignRight;
extern const SMenuCommand kAlignTop;
extern const SMenuCommand kAlignCenterVertical;
extern const SMenuCommand kAlignBottom;
extern const SMenuCommand kAlignPageCenterHorizontal;
extern const SMenuCommand kAlignPageCenterVertical;
extern const SMenuCommand kEqualSpacingHorizontal;
extern const SMenuCommand kEqualSpacingVertical;
extern const SMenuCommand kDrawRepeat;
extern const SMenuCommand kGroup;
extern const SMenuCommand kUngroup;
extern const SMenuCommand kMask;
extern const SMenuCommand kItemAction;
extern const SMenuCommand kEditText;
extern const SMenuCommand kTitleChangeOverlay;
extern const SMenuCommand kBringToFront;
extern const SMenuCommand kBringForward;
extern const SMenuCommand kBringBackward;
extern const SMenuCommand kBringToBack;
extern const SMenuCommand kSequentialOrder;
extern const SMenuCommand kInvertOrder;
extern const SMenuCommand kAddAnimation;
extern const SMenuCommand kTitleView;
extern const SMenuCommand kTitlePanel;
// A record holds an id, a label and a help text, with no room for a checked or enabled state. Such
// state has to be applied to the menu item built from the record.
extern const SMenuCommand kPanelMaterial;
extern const SMenuCommand kPanelTimeline;
extern const SMenuCommand kPanelPage;
extern const SMenuCommand kPanelPropertyLibrary;
extern const SMenuCommand kPanelToolbar;
extern const SMenuCommand kPanelStatusBar;
extern const SMenuCommand kViewMaskedPart;
extern const SMenuCommand kViewMaskEdge;
extern const SMenuCommand kTimelineZoomOut;
extern const SMenuCommand kTimelineZoomIn;
extern const SMenuCommand kTitleZoom;
extern const SMenuCommand kZoomOut;
extern const SMenuCommand kZoomIn;
// Each fixed zoom level is a record of its own, because a record has no field for a parameter.
// Another level therefore needs another record with its own id.
extern const SMenuCommand kZoom18;
extern const SMenuCommand kZoom14;
extern const SMenuCommand kZoom12;
extern const SMenuCommand kZoomNoScale;
extern const SMenuCommand kZoom2x;
extern const SMenuCommand kZoom4x;
extern const SMenuCommand kZoom8x;
extern const SMenuCommand kZoomFit;
extern const SMenuCommand kNormalWindow;
extern const SMenuCommand kEnlargedWindow;
extern const SMenuCommand kShowGrid;
extern const SMenuCommand kTitleWindow;
extern const SMenuCommand kNewWindow;
extern const SMenuCommand kCloseWindow;
extern const SMenuCommand kTitleHelp;
extern const SMenuCommand kHelp;
extern const SMenuCommand kAbout;
extern const SMenuCommand kImportantInformation;
extern const SMenuCommand kProductWebPage;
extern const SMenuCommand kServiceWebPage;
extern const SMenuCommand kCheckUpdates;
// These last two follow the help commands without a title between them, another case where
// grouping by the preceding title would mislead. A record declared after them also comes after
// them in AllRecords.
extern const SMenuCommand kAnimationProperties;
extern const SMenuCommand kAnimationRemove;

// Every record above, command and title records alike, in construction order.
const std::vector<const SMenuCommand*>& AllRecords();
// The command record of an id; null for ids without one (and for 0, the id
// of the title records).
const SMenuCommand* FindRecord(int id);
}  // namespace NMenuRecords
