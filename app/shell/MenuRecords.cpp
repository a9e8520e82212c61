/*
 * Defines the command records from which the menus are built and finds a record by its command id.
 * A record joins an id, a help text and a label, and the menu builders read it without changing
 * it, so one record can appear in several menus with the same wording. Titles of menus and
 * submenus are records too, with id 0 and no help text. AllRecords lists the addresses of the
 * records in the order of their definitions, and FindRecord searches that list from the front,
 * which means that a record missing from the list cannot be found by its id.
 */
#include "app/shell/MenuRecords.h"

#include "foundation/base/CommandIds.h"

#include <wx/defs.h>

// The records use the framework's standard ids for the common file, edit and
// help commands; the menus and the routing tables rely on these numbers.
static_assert(wxID_OPEN == 5000);
// These checks cost nothing at run time. If a wxWidgets build numbered its ids differently,
// compilation would stop here instead of menu entries reaching the wrong handler.
static_assert(wxID_CLOSE == 5001);
// wxID_NEW, which lies between Close and Save, is not checked because the New entry uses the
// program's own ID_NEW_DOCUMENT.
static_assert(wxID_SAVE == 5003);
static_assert(wxID_SAVEAS == 5004);
static_assert(wxID_EXIT == 5006);
static_assert(wxID_UNDO == 5007);
static_assert(wxID_REDO == 5008);
static_assert(wxID_HELP == 5009);
static_assert(wxID_ABOUT == 5014);
// On macOS wxWidgets moves the entries with the ids for Preferences, About and Exit into the
// application menu, which is one more reason to keep the standard ids for them.
static_assert(wxID_PREFERENCES == 5022);
static_assert(wxID_CUT == 5031);
static_assert(wxID_COPY == 5032);
static_assert(wxID_PASTE == 5033);
static_assert(wxID_SELECTALL == 5037);
static_assert(wxID_DELETE == 5038);

namespace NMenuRecords
{
// Defined in one translation unit, so they are constructed in this order and
// destroyed in the reverse order at exit. The odd texts are the product's own.
const SMenuCommand kMovieSize(ID_MOVIE_SIZE, L"Changes the resolution (pixel count) of the publishing movie",
                              L"Change the Si&ze of the Movie");
// Id 0 marks a title: it sends no command, and FindRecord refuses 0. The ampersand in a label
// stands before the letter that opens the entry from the keyboard, here F.
const SMenuCommand kTitleFile(0, nullptr, L"&File");
// The part of a label after the tab is the shortcut. wxWidgets both shows it and parses it into an
// accelerator, so editing this text changes the working key and not just the display.
const SMenuCommand kNewDocument(ID_NEW_DOCUMENT, L"Creat a new document", L"&New Document...\tCtrl+N");
const SMenuCommand kOpen(wxID_OPEN, L"Open an existing document", L"&Open...\tCtrl+O");
const SMenuCommand kLoadComponent(ID_LOAD_COMPONENT, L"Load movie clips and pages stored", L"&Load Component...");
const SMenuCommand kPhotoWizard(ID_PHOTO_WIZARD, L"Creat a new photo album or slide show for digital camera",
                                L"Photo &Wizard...");
const SMenuCommand kShowStartupMenu(ID_SHOW_STARTUP_MENU, L"Show the startup menu", L"Show Startu&p Menu...");
const SMenuCommand kHtmlSource(ID_HTML_SOURCE, L"Creates an HTML source to display the swf file", L"H&TML Source...");
// Close and kCloseWindow are separate commands: this one, on Ctrl+F4, is for the document, the
// other, on Ctrl+W, for one window onto it.
const SMenuCommand kClose(wxID_CLOSE, L"Close the active document", L"&Close\tCtrl+F4");
const SMenuCommand kSave(wxID_SAVE, L"Save the active document", L"&Save\tCtrl+S");
const SMenuCommand kSaveAs(wxID_SAVEAS, L"Save the active document with a new name", L"S&ave As...");
const SMenuCommand kExit(wxID_EXIT, L"Exit Quorvex3 Free Edition", L"E&xit Quorvex3 Free Edition\tAlt+F4");
// F5 and Shift+F5 differ by the modifier alone and lead to two ids, one for the whole movie and
// one for the page.
const SMenuCommand kPreviewAll(ID_PREVIEW_ALL, L"Preview SWF", L"P&review entirely...\tF5");
const SMenuCommand kPreviewPage(ID_PREVIEW_PAGE, L"Preview the page of SWF", L"Pa&ge Preview...\tShift+F5");
const SMenuCommand kPublish(ID_PUBLISH, L"Publish SWF", L"Pu&blish...");
// This label shows the same key as kSnapToGrid. The lookup in GetHookCommand settles what the
// frame's key hook does with it: Ctrl+U yields ID_SNAP_TO_GRID, so uploading is reached through
// the menu entry.
const SMenuCommand kUpload(ID_UPLOAD, L"Posting to the flash animation sharing site Pelliq",
                           L"Upload To Pelliq...\tCtrl+U");
const SMenuCommand kPreferences(wxID_PREFERENCES, L"Change application settings", L"Pre&ferences...");
const SMenuCommand kTitleEdit(0, nullptr, L"&Edit");
// This is the starting label. The frame's update handling puts the name of the command to be
// undone or redone into the entry, so code must not identify the two entries by their text; the
// ids stay the same.
const SMenuCommand kUndo(wxID_UNDO, L"Cancel the last action", L"&Undo\tCtrl+Z");
const SMenuCommand kRedo(wxID_REDO, L"Cancel the last \"Undo\"", L"&Redo\tCtrl+Y");
const SMenuCommand kCut(wxID_CUT, L"Delete the selected item and copy it to Clipboard", L"Cu&t\tCtrl+X");
const SMenuCommand kPaste(wxID_PASTE, L"Paste the items copied to Clipboard", L"&Paste\tCtrl+V");
const SMenuCommand kCopy(wxID_COPY, L"Copy the selected item to Clipboard", L"&Copy\tCtrl+C");
// The shortcut is the Delete key without a modifier. As a menu accelerator it can act before a
// focused text field sees the key, so a change here also affects typing in the window.
const SMenuCommand kDelete(wxID_DELETE, L"Delete the selected item", L"&Delete\tDelete");
const SMenuCommand kSelectAll(wxID_SELECTALL, L"Select all items", L"Select &All\tCtrl+A");
const SMenuCommand kSnapToGrid(ID_SNAP_TO_GRID, L"Snap to grid", L"Snap to &Grid\tCtrl+U");
const SMenuCommand kGridSettings(ID_GRID_SETTINGS, L"Adjust grid display settings",
                                 L"Gr&id Display Settings...\tCtrl+Alt+I");
const SMenuCommand kTitleLibrary(0, nullptr, L"Library");
const SMenuCommand kTitleMovieClip(0, nullptr, L"&Movie Clip");
const SMenuCommand kNewMovieClip(ID_NEW_MOVIE_CLIP, L"Create an empty movie clip", L"&New Movie Clip...");
// Movie clips, drawing pads and flip animations each have their own New and Preview ids. The
// handler can tell the kind from the id alone, although two of the Preview labels read exactly the
// same.
const SMenuCommand kPreviewMovieClip(ID_PREVIEW_MOVIE_CLIP, L"Preview the movie clip currently being edited",
                                     L"&Preview...");
const SMenuCommand kTitleDrawingPad(0, nullptr, L"Drawing Pad");
const SMenuCommand kNewDrawingPad(ID_NEW_DRAWING_PAD, L"Create an empty drawing pad", L"New Drawing Pad...");
const SMenuCommand kPreviewDrawingPad(ID_PREVIEW_DRAWING_PAD, L"Preview the drawing pad currently being edited",
                                      L"Preview");
const SMenuCommand kTitleFlipAnimation(0, nullptr, L"Flip Animation");
const SMenuCommand kNewFlipAnimation(ID_NEW_FLIP_ANIMATION, L"Create an empty flip animation",
                                     L"New Flip Animation...");
const SMenuCommand kPreviewFlipAnimation(ID_PREVIEW_FLIP_ANIMATION,
                                         L"Preview the flip animation currently being edited", L"Preview");
// Its label equals that of kDeletePage, and kDelete differs only by the shortcut. The three are
// told apart by their ids, so a menu has to pick the record that fits what it acts on.
const SMenuCommand kDeleteLibraryItem(ID_DELETE_LIBRARY_ITEM, L"Delete the selected library item", L"&Delete");
const SMenuCommand kSaveLibraryItemAsComponent(ID_SAVE_LIBRARY_ITEM_AS_COMPONENT,
                                               L"Save the selected library item to a file", L"&Save as Component...");
const SMenuCommand kTitlePage(0, nullptr, L"&Page");
const SMenuCommand kNewPage(ID_NEW_PAGE, L"Create an empty page", L"&New Page");
const SMenuCommand kDeletePage(ID_DELETE_PAGE, L"Delete the selected page", L"&Delete");
const SMenuCommand kSavePageAsComponent(ID_SAVE_PAGE_AS_COMPONENT, L"Save the selected page to a file",
                                        L"&Save As Component...");
const SMenuCommand kReplaceWithNextPage(ID_REPLACE_WITH_NEXT_PAGE, L"Replace the selected page with the next page",
                                        L"R&eplace with Next Page");
const SMenuCommand kReplaceWithPreviousPage(ID_REPLACE_WITH_PREVIOUS_PAGE,
                                            L"Replace the selected page with the previous page",
                                            L"Re&place with Previous Page");
// Page Up and Page Down are also in GetMainFrameHookKeys with the same ids. A change of either key
// has to be made in both places, or the menu would show one key while the hook answers another.
const SMenuCommand kPreviousPage(ID_PREVIOUS_PAGE, L"Change the page to be edited to the previous page",
                                 L"Go to Pre&vious Page\tPageUp");
const SMenuCommand kNextPage(ID_NEXT_PAGE, L"Change the page to be edited to the next page",
                             L"Go to Ne&xt Page\tPageDown");
const SMenuCommand kPageAction(ID_PAGE_ACTION, L"Set actions at the end of the page", L"Sett&ing Page Action...");
const SMenuCommand kRemoveBackground(ID_REMOVE_BACKGROUND, L"Remove background", L"&Remove Background");
const SMenuCommand kTitleItems(0, nullptr, L"&Items");
const SMenuCommand kTitleAddItems(0, nullptr, L"&Add items");
// The underlined letters need to be distinct only within one menu. In the Add items submenu Star
// has S and Sound has d, while S serves Save in the File menu without a clash.
const SMenuCommand kAddRectangle(ID_ADD_RECTANGLE, L"Add a new rectangle to the current page", L"&Rectangle");
const SMenuCommand kAddCircle(ID_ADD_CIRCLE, L"Add a new circle to the current page", L"&Circle");
const SMenuCommand kAddPolygon(ID_ADD_POLYGON, L"Add a new polygon to the current page", L"&Polygon");
const SMenuCommand kAddStar(ID_ADD_STAR, L"Add a new star shape to the current page", L"&Star");
const SMenuCommand kAddPencil(ID_ADD_PENCIL, L"Add a new Pencil line to the current page", L"&Pencil");
const SMenuCommand kAddPen(ID_ADD_PEN, L"Add a new Pen line to the current page", L"Pen");
const SMenuCommand kAddLine(ID_ADD_LINE, L"Add a new straight line to the current page", L"&Line");
const SMenuCommand kAddText(ID_ADD_TEXT, L"Add new texts to the current page", L"&Text...");
const SMenuCommand kAddImage(ID_ADD_IMAGE, L"Add a new image to the current page", L"&Image...");
const SMenuCommand kAddSound(ID_ADD_SOUND, L"Add an existing sound to the current page", L"Soun&d...");
const SMenuCommand kAddVideo(ID_ADD_VIDEO, L"Add an existing video to the current page", L"&Video...");
// The addressee and message entries add fields whose content is filled in later, with a
// recipient's name or a message, unlike the shapes above them.
const SMenuCommand
    kAddAddresseeItem(ID_ADD_ADDRESSEE_ITEM,
                      L"Add a new address item, a field that shows the recipient's name, to the current page",
                      L"&Address Item...");
const SMenuCommand kAddMessageItem(ID_ADD_MESSAGE_ITEM,
                                   L"Add a new message item, a field that shows each message, to the current page",
                                   L"&Message Item...");
const SMenuCommand kTitleAlignPositions(0, nullptr, L"A&lign Positions");
const SMenuCommand kRestoreSize(ID_RESTORE_SIZE, L"Restore item to the original width and height",
                                L"Rest&ore to Original Size");
// The align records come in two sets, and the builder of the submenu puts a separator between
// them. Left, right and the horizontal centre shift items sideways; top, bottom and the vertical
// centre shift them up or down.
const SMenuCommand kAlignLeft(ID_ALIGN_LEFT, L"Move so left ends are aligned", L"&Left End");
// The label names the direction of the movement and the help text the line that results: items
// moved horizontally end with their centres on one vertical line.
const SMenuCommand kAlignCenterHorizontal(ID_ALIGN_CENTER_HORIZONTAL,
                                          L"Move items so centers of them are vertically aligned",
                                          L"Center (&Horizontal)");
const SMenuCommand kAlignRight(ID_ALIGN_RIGHT, L"Move items so right ends are aligned", L"&Right End");
const SMenuCommand kAlignTop(ID_ALIGN_TOP, L"Move items so tops are aligned", L"&Top");
const SMenuCommand kAlignCenterVertical(ID_ALIGN_CENTER_VERTICAL,
                                        L"Move items so centers of them are horizontally aligned",
                                        L"Center (&Vertical)");
const SMenuCommand kAlignBottom(ID_ALIGN_BOTTOM, L"Move items so bottoms are aligned", L"&Bottom");
// The page variants take the centre of the page as their target, where the plain centre commands
// line the items up with one another.
const SMenuCommand kAlignPageCenterHorizontal(ID_ALIGN_PAGE_CENTER_HORIZONTAL,
                                              L"Aligns the items vertically along the center of the page",
                                              L"&Center of the Page (Horizontal)");
const SMenuCommand kAlignPageCenterVertical(ID_ALIGN_PAGE_CENTER_VERTICAL,
                                            L"Aligns the items horizontally along the center of the page",
                                            L"Center of the &Page (Vertical)");
// Shift separates these two from other commands on the same letters: Ctrl+E shows or hides the
// material panel and Ctrl+S saves. Dropping Shift here would make two entries claim one key.
const SMenuCommand kEqualSpacingHorizontal(ID_EQUAL_SPACING_HORIZONTAL, L"Places the items horizontally equally spaced",
                                           L"&Equal Spacing (Horizontal)\tShift+Ctrl+E");
const SMenuCommand kEqualSpacingVertical(ID_EQUAL_SPACING_VERTICAL, L"Places the items vertically equally spaced",
                                         L"Equal &Spacing (Vertical)\tShift+Ctrl+S");
// BuildItemsMenu appends this as a check item, since it is a mode that stays on and not an action
// done once.
const SMenuCommand kDrawRepeat(ID_DRAW_REPEAT, L"Repeatedly draw with a drawing tool", L"&Draw Repeat");
// Ctrl+G groups, Ctrl+Shift+G ungroups, and Ctrl+Alt+G in the frame's accelerator table asks for
// the pixel-format information. The three share a letter and differ only by the modifiers.
const SMenuCommand kGroup(ID_GROUP, L"Group multiple items to one item", L"&Group\tCtrl+G");
const SMenuCommand kUngroup(ID_UNGROUP, L"Ungroup the \"grouped\" item", L"&Ungroup\tCtrl+Shift+G");
const SMenuCommand kMask(ID_MASK, L"Change an item to mask other items", L"&Mask");
const SMenuCommand kItemAction(ID_ITEM_ACTION, L"Set actions in response to mouse operation and other events",
                               L"Sett&ing Item Action...");
const SMenuCommand kEditText(ID_EDIT_TEXT, L"Edit the selected string item", L"Edi&t text string");
const SMenuCommand kTitleChangeOverlay(0, nullptr, L"&Change Overlay");
// The four stacking commands and the two order commands have a null help text, so code that reads
// the help of a record found by id must be ready for null. The arrow keys of the four are repeated
// in GetMainFrameAccelerators with the same ids; keep both in step.
const SMenuCommand kBringToFront(ID_BRING_TO_FRONT, nullptr, L"Bring &to Front\tShift+Ctrl+UP");
const SMenuCommand kBringForward(ID_BRING_FORWARD, nullptr, L"Bring &Forward\tCtrl+UP");
const SMenuCommand kBringBackward(ID_BRING_BACKWARD, nullptr, L"&Bring Backward\tCtrl+DOWN");
const SMenuCommand kBringToBack(ID_BRING_TO_BACK, nullptr, L"Bring Bac&k\tShift+Ctrl+DOWN");
// The visible word is the same as that of kGroup, but the id is another one and the entry sits in
// the Change Overlay submenu. Search for it by ID_SEQUENTIAL_ORDER, not by its label.
const SMenuCommand kSequentialOrder(ID_SEQUENTIAL_ORDER, nullptr, L"&Group");
const SMenuCommand kInvertOrder(ID_INVERT_ORDER, nullptr, L"&Invert Order");
const SMenuCommand kAddAnimation(ID_ADD_ANIMATION, L"Apply motion to an item", L"Add A&nimation");
const SMenuCommand kTitleView(0, nullptr, L"&View");
const SMenuCommand kTitlePanel(0, nullptr, L"&Panel");
// Nothing in a pane record says that it is a toggle. The check form is made when BuildViewMenu
// appends it, so a further menu showing these entries has to ask for it as well.
const SMenuCommand kPanelMaterial(ID_PANEL_MATERIAL, L"Show or hide Material panel", L"&Material\tCtrl+E");
const SMenuCommand kPanelTimeline(ID_PANEL_TIMELINE, L"Show or hide Timeline panel", L"&Timeline\tCtrl+R");
const SMenuCommand kPanelPage(ID_PANEL_PAGE, L"Show or hide Page panel", L"&Page\tCtrl+D");
const SMenuCommand kPanelPropertyLibrary(ID_PANEL_PROPERTY_LIBRARY, L"Show or hide Property & Library panel",
                                         L"Property & L&ibrary\tCtrl+T");
// The toolbar and the status bar have no shortcut, unlike the four panes above, so they are
// switched from the menu.
const SMenuCommand kPanelToolbar(ID_PANEL_TOOLBAR, L"Show or hide the toolbar", L"&Toolbar");
const SMenuCommand kPanelStatusBar(ID_PANEL_STATUS_BAR, L"Show or hide the status bar", L"&Status Bar");
const SMenuCommand kViewMaskedPart(ID_VIEW_MASKED_PART, L"The masked part is dimly viewed", L"View &Masked Part");
const SMenuCommand kViewMaskEdge(ID_VIEW_MASK_EDGE, L"View the mask edge", L"Vi&ew Mask Edge");
// These two scale the timeline and leave the stage alone. They have their own ids and keys, and
// both the View menu and the timeline's background menu offer them.
const SMenuCommand kTimelineZoomOut(ID_TIMELINE_ZOOM_OUT, L"Reduce Timeline view", L"Z&oom Out Timeline\tCtrl+K");
const SMenuCommand kTimelineZoomIn(ID_TIMELINE_ZOOM_IN, L"Magnify Timeline view", L"Zoom &In Timeline\tCtrl+L");
const SMenuCommand kTitleZoom(0, nullptr, L"&Zoom In/Out the Editing window");
// The sign after Ctrl joins the parts and the last character is the key itself: Ctrl+- means Ctrl
// with minus, and Ctrl++ means Ctrl with plus. The keypad's minus and plus come from the
// accelerator table.
const SMenuCommand kZoomOut(ID_ZOOM_OUT, L"Zoom out and view the stage", L"Z&oom Out\tCtrl+-");
const SMenuCommand kZoomIn(ID_ZOOM_IN, L"Zoom in and view the stage", L"Zoom &In\tCtrl++");
// The three reductions have no key; among the fixed scales only No Scale and the enlargements do.
const SMenuCommand kZoom18(ID_ZOOM_1_8, L"Reduce the stage view to 1/8", L"1/8");
const SMenuCommand kZoom14(ID_ZOOM_1_4, L"Reduce the stage view to 1/4", L"1/4");
const SMenuCommand kZoom12(ID_ZOOM_1_2, L"Reduce the stage view to 1/2", L"1/2");
// The digit follows the scale: 1 for no scale, then 2, 4 and 8, with 0 for fitting the window.
// GetMainFrameAccelerators pairs the keypad digits with the same ids, so both digits do the same.
const SMenuCommand kZoomNoScale(ID_ZOOM_NO_SCALE, L"View the stage with no scale", L"&No Scale\tCtrl+1");
const SMenuCommand kZoom2x(ID_ZOOM_2X, L"View the stage with 2 x", L"&2 x\tCtrl+2");
const SMenuCommand kZoom4x(ID_ZOOM_4X, L"View the stage with 4 x", L"&4 x\tCtrl+4");
const SMenuCommand kZoom8x(ID_ZOOM_8X, L"View the stage with 8 x", L"&8 x\tCtrl+8");
const SMenuCommand kZoomFit(ID_ZOOM_FIT, L"Fit the stage view to the window size", L"Fit to &Window\tCtrl+0");
// Normal and enlarged are two plain commands, each asking for one definite state, and not one
// check item that flips between them.
const SMenuCommand kNormalWindow(ID_NORMAL_WINDOW, L"Return the screen to normal window", L"Retur&n to Normal Window");
const SMenuCommand kEnlargedWindow(ID_ENLARGED_WINDOW, L"Use enlarged editing window", L"&Use Enlarged Window");
const SMenuCommand kShowGrid(ID_SHOW_GRID, L"Display grids", L"Show &Grid\tCtrl+I");
const SMenuCommand kTitleWindow(0, nullptr, L"&Window");
// The new window shows the document that is already open, whereas kNewDocument starts another
// document.
const SMenuCommand kNewWindow(ID_NEW_WINDOW, L"Open another window for the document currently being edited",
                              L"&New Window");
const SMenuCommand kCloseWindow(ID_CLOSE_WINDOW, L"Close currently active window", L"&Close Window\tCtrl+W");
const SMenuCommand kTitleHelp(0, nullptr, L"&Help");
const SMenuCommand kHelp(wxID_HELP, L"Display Help for Quorvex3 Free Edition", L"Quorvex3 Free Edition&Help\tF1");
const SMenuCommand kAbout(wxID_ABOUT, L"Display program information, version information and copyright notice",
                          L"&About Quorvex3 Free Edition...");
const SMenuCommand kImportantInformation(ID_IMPORTANT_INFORMATION,
                                         L"Display important information about Quorvex3 Free Edition",
                                         L"Impo&rtant Quorvex3 Free Edition Information");
const SMenuCommand kProductWebPage(ID_PRODUCT_WEB_PAGE, L"Display Quorvex3 Free Edition Web page",
                                   L"Go &to Quorvex3 Free Edition Web Page");
const SMenuCommand kServiceWebPage(ID_SERVICE_WEB_PAGE, L"Display Flash Sharing Pelliq Web Page",
                                   L"Go to Pelliq Web Page");
const SMenuCommand kCheckUpdates(ID_CHECK_UPDATES, L"Check if Quorvex3 Free Edition later than yours is released",
                                 L"&Check the Latest Updates fot the Software");
// BuildAnimationPopupMenu uses this record and the next for the context menu of a single
// animation, which is why both help texts speak of this animation.
const SMenuCommand kAnimationProperties(ID_ANIMATION_PROPERTIES, L"Selects this animation to display the properties.",
                                        L"P&roperties");
const SMenuCommand kAnimationRemove(ID_ANIMATION_REMOVE, L"Removes this animation", L"Remove");

// The list is built on the first call and kept until exit. It stores addresses, so it copies no
// record and a found pointer stays valid as long as the records live. A new record has to be
// entered here by hand: the compiler does not notice a missing one, and FindRecord would return
// null for its id.
const std::vector<const SMenuCommand*>& AllRecords()
{
    static const std::vector<const SMenuCommand*> records = {
        &kMovieSize,
        &kTitleFile,
        &kNewDocument,
        &kOpen,
        &kLoadComponent,
        &kPhotoWizard,
        &kShowStartupMenu,
        &kHtmlSource,
        &kClose,
        &kSave,
        &kSaveAs,
        &kExit,
        &kPreviewAll,
        &kPreviewPage,
        &kPublish,
        &kUpload,
        &kPreferences,
        &kTitleEdit,
        &kUndo,
        &kRedo,
        &kCut,
        &kPaste,
        &kCopy,
        &kDelete,
        &kSelectAll,
        &kSnapToGrid,
        &kGridSettings,
        &kTitleLibrary,
        &kTitleMovieClip,
        &kNewMovieClip,
        &kPreviewMovieClip,
        &kTitleDrawingPad,
        &kNewDrawingPad,
        &kPreviewDrawingPad,
        &kTitleFlipAnimation,
        &kNewFlipAnimation,
        &kPreviewFlipAnimation,
        &kDeleteLibraryItem,
        &kSaveLibraryItemAsComponent,
        &kTitlePage,
        &kNewPage,
        &kDeletePage,
        &kSavePageAsComponent,
        &kReplaceWithNextPage,
        &kReplaceWithPreviousPage,
        &kPreviousPage,
        &kNextPage,
        &kPageAction,
        &kRemoveBackground,
        &kTitleItems,
        &kTitleAddItems,
        &kAddRectangle,
        &kAddCircle,
        &kAddPolygon,
        &kAddStar,
        &kAddPencil,
        &kAddPen,
        &kAddLine,
        &kAddText,
        &kAddImage,
        &kAddSound,
        &kAddVideo,
        &kAddAddresseeItem,
        &kAddMessageItem,
        &kTitleAlignPositions,
        &kRestoreSize,
        &kAlignLeft,
        &kAlignCenterHorizontal,
        &kAlignRight,
        &kAlignTop,
        &kAlignCenterVertical,
        &kAlignBottom,
        &kAlignPageCenterHorizontal,
        &kAlignPageCenterVertical,
        &kEqualSpacingHorizontal,
        &kEqualSpacingVertical,
        &kDrawRepeat,
        &kGroup,
        &kUngroup,
        &kMask,
        &kItemAction,
        &kEditText,
        &kTitleChangeOverlay,
        &kBringToFront,
        &kBringForward,
        &kBringBackward,
        &kBringToBack,
        &kSequentialOrder,
        &kInvertOrder,
        &kAddAnimation,
        &kTitleView,
        &kTitlePanel,
        &kPanelMaterial,
        &kPanelTimeline,
        &kPanelPage,
        &kPanelPropertyLibrary,
        &kPanelToolbar,
        &kPanelStatusBar,
        &kViewMaskedPart,
        &kViewMaskEdge,
        &kTimelineZoomOut,
        &kTimelineZoomIn,
        &kTitleZoom,
        &kZoomOut,
        &kZoomIn,
        &kZoom18,
        &kZoom14,
        &kZoom12,
        &kZoomNoScale,
        &kZoom2x,
        &kZoom4x,
        &kZoom8x,
        &kZoomFit,
        &kNormalWindow,
        &kEnlargedWindow,
        &kShowGrid,
        &kTitleWindow,
        &kNewWindow,
        &kCloseWindow,
        &kTitleHelp,
        &kHelp,
        &kAbout,
        &kImportantInformation,
        &kProductWebPage,
        &kServiceWebPage,
        &kCheckUpdates,
        &kAnimationProperties,
        &kAnimationRemove,
    };
    return records;
}

const SMenuCommand* FindRecord(int id)
{
    // All titles share id 0. Without this test a search for 0 would return a title, kTitleFile
    // being the first in the list, as if it were a command.
    if (id == 0)
        return nullptr;
    // The search is linear, and the first match wins if two records ever had the same id. For
    // wxID_OPEN it passes kMovieSize, kTitleFile and kNewDocument and stops at the fourth entry.
    for (const SMenuCommand* record : AllRecords())
        if (record->id == id)
            return record;
    // An unknown id is a normal outcome, for example ID_OPENGL_INFO, which has a key but no
    // record. Callers must test the result before reading it.
    return nullptr;
}
}  // namespace NMenuRecords
