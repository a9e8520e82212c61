/*
 * Turns the constant command records into wxMenu trees. The builders for the main bar each start a
 * new menu and return it paired with its title, and BuildMainMenuBar hands the pairs to the bar;
 * the popup builders wrap the caller's menu with Borrow and append to it in place. Both kinds
 * share the helpers for zoom, grid, edit and item entries, so a change in one helper shows in
 * several menus. Items appear in the order of the append calls, and a submenu is filled before it
 * is attached.
 */
#include "app/shell/MenuBar.h"

#include "app/shell/MenuRecords.h"

#include <wx/menu.h>

using namespace NMenuRecords;

namespace
{
// Lets the builders append to a menu made by someone else: the pair's own
// new menu is dropped and the given one takes its place.
SSubMenu Borrow(wxMenu* menu)
{
    // The title only satisfies the constructor, as the popup builders use the pair for its menu
    // alone. The result points at the caller's menu, so nothing may delete that menu through it.
    SSubMenu pair(kTitleFile);
    delete pair.menu;
    pair.menu = menu;
    return pair;
}

SSubMenu& AppendCheck(const SMenuCommand& command, SSubMenu& submenu)
{
    // The record is const and shared, so the check form is derived at the moment of use. That way
    // one record can serve as a plain item or as a check item.
    return AppendCommand(command.AsCheckItem(), submenu);
}

SSubMenu& AppendZoomItems(SSubMenu& m)
{
    AppendCommand(kZoomOut, m);
    AppendCommand(kZoomIn, m);
    AppendSeparator(m);
    // The list holds pointers because a braced list of the records themselves would copy each of
    // them. The scales rise from 1/8 to 8 x, with No Scale in the middle.
    for (const SMenuCommand* preset : {&kZoom18, &kZoom14, &kZoom12, &kZoomNoScale, &kZoom2x, &kZoom4x, &kZoom8x})
        AppendCheck(*preset, m);
    AppendSeparator(m);
    return AppendCheck(kZoomFit, m);
}

SSubMenu NewZoomSubMenu()
{
    // A wxMenu can hang under one parent only. Each call therefore makes a fresh menu, and the
    // View menu and the stage's context menu never share one.
    SSubMenu zoom(kTitleZoom);
    AppendZoomItems(zoom);
    return zoom;
}

SSubMenu NewChangeOverlaySubMenu()
{
    SSubMenu m(kTitleChangeOverlay);
    AppendCommand(kBringToFront, m);
    AppendCommand(kBringForward, m);
    AppendCommand(kBringBackward, m);
    AppendCommand(kBringToBack, m);
    AppendSeparator(m);
    AppendCommand(kInvertOrder, m);
    // AppendCommand gives back a reference to m, but this function returns by value, so the pair
    // is copied out before the local one ends.
    return AppendCommand(kSequentialOrder, m);
}

SSubMenu NewAlignSubMenu()
{
    SSubMenu m(kTitleAlignPositions);
    // The two groups run in parallel: five commands for the horizontal direction, then their five
    // counterparts for the vertical one.
    for (const SMenuCommand* c :
         {&kAlignLeft, &kAlignCenterHorizontal, &kAlignRight, &kAlignPageCenterHorizontal, &kEqualSpacingHorizontal})
        AppendCommand(*c, m);
    AppendSeparator(m);
    for (const SMenuCommand* c :
         {&kAlignTop, &kAlignCenterVertical, &kAlignBottom, &kAlignPageCenterVertical, &kEqualSpacingVertical})
        AppendCommand(*c, m);
    return m;
}

// The item commands shared by the Items menu and the timeline row menu,
// from Change Overlay to the item action.
SSubMenu& AppendItemCommands(SSubMenu& m)
{
    // Both submenus are made anew on each call, which lets the menu bar and an open popup hold
    // this block at the same time.
    AppendSubMenu(NewChangeOverlaySubMenu(), m);
    AppendCommand(kAddAnimation, m);
    AppendCommand(kRestoreSize, m);
    AppendSubMenu(NewAlignSubMenu(), m);
    AppendSeparator(m);
    AppendCommand(kGroup, m);
    AppendCommand(kUngroup, m);
    AppendCommand(kMask, m);
    AppendCommand(kEditText, m);
    AppendSeparator(m);
    return AppendCommand(kItemAction, m);
}

// Show Grid and Snap to Grid carry check marks, the settings do not.
SSubMenu& AppendGridItems(SSubMenu& m)
{
    AppendCheck(kShowGrid, m);
    AppendCheck(kSnapToGrid, m);
    return AppendCommand(kGridSettings, m);
}

// Undo, Redo, Paste, Delete and Select All: the head of the stage and
// timeline background menus.
SSubMenu& AppendBackgroundEditItems(SSubMenu& m)
{
    // The block ends in a separator, so a caller has to append something after it or its menu
    // would close with a bare line.
    AppendCommand(kUndo, m);
    AppendCommand(kRedo, m);
    AppendSeparator(m);
    AppendCommand(kPaste, m);
    AppendCommand(kDelete, m);
    AppendSeparator(m);
    AppendCommand(kSelectAll, m);
    return AppendSeparator(m);
}

SSubMenu BuildFileMenu()
{
    SSubMenu m(kTitleFile);
    for (const SMenuCommand* c : {&kNewDocument, &kOpen, &kSave, &kSaveAs, &kClose})
        AppendCommand(*c, m);
    AppendSeparator(m);
    for (const SMenuCommand* c : {&kPhotoWizard, &kLoadComponent, &kShowStartupMenu})
        AppendCommand(*c, m);
    AppendSeparator(m);
    for (const SMenuCommand* c : {&kMovieSize, &kPublish, &kPreviewAll, &kHtmlSource})
        AppendCommand(*c, m);
    AppendSeparator(m);
    AppendCommand(kUpload, m);
    AppendSeparator(m);
    AppendCommand(kPreferences, m);
    AppendSeparator(m);
    AppendCommand(kExit, m);
    return m;
}

SSubMenu BuildEditMenu()
{
    SSubMenu m(kTitleEdit);
    AppendCommand(kUndo, m);
    AppendCommand(kRedo, m);
    AppendSeparator(m);
    for (const SMenuCommand* c : {&kCut, &kCopy, &kPaste, &kDelete})
        AppendCommand(*c, m);
    AppendSeparator(m);
    AppendCommand(kSelectAll, m);
    AppendSeparator(m);
    AppendGridItems(m);
    return m;
}

SSubMenu BuildLibraryMenu()
{
    SSubMenu m(kTitleLibrary);
    // Each of the three submenus starts with its New command. The inner AppendCommand below is
    // evaluated before AppendSubMenu runs, so Preview is already the second item when the submenu
    // is attached.
    SSubMenu clip = NewSubMenuWith(kTitleMovieClip, kNewMovieClip);
    SSubMenu pad = NewSubMenuWith(kTitleDrawingPad, kNewDrawingPad);
    SSubMenu flip = NewSubMenuWith(kTitleFlipAnimation, kNewFlipAnimation);
    AppendSubMenu(AppendCommand(kPreviewMovieClip, clip), m);
    AppendSubMenu(AppendCommand(kPreviewDrawingPad, pad), m);
    AppendSubMenu(AppendCommand(kPreviewFlipAnimation, flip), m);
    AppendSeparator(m);
    AppendCommand(kSaveLibraryItemAsComponent, m);
    AppendCommand(kDeleteLibraryItem, m);
    return m;
}

SSubMenu BuildPageMenu()
{
    SSubMenu m(kTitlePage);
    AppendCommand(kPreviousPage, m);
    AppendCommand(kNextPage, m);
    AppendSeparator(m);
    for (const SMenuCommand* c : {&kNewPage, &kSavePageAsComponent, &kPreviewPage})
        AppendCommand(*c, m);
    AppendSeparator(m);
    AppendCommand(kDeletePage, m);
    AppendSeparator(m);
    AppendCommand(kReplaceWithNextPage, m);
    AppendCommand(kReplaceWithPreviousPage, m);
    AppendSeparator(m);
    AppendCommand(kPageAction, m);
    AppendCommand(kRemoveBackground, m);
    return m;
}

SSubMenu BuildItemsMenu()
{
    SSubMenu m(kTitleItems);
    SSubMenu add(kTitleAddItems);
    for (const SMenuCommand* c :
         {&kAddRectangle, &kAddCircle, &kAddPolygon, &kAddStar, &kAddLine, &kAddPencil, &kAddPen, &kAddText, &kAddImage,
          &kAddSound, &kAddVideo, &kAddAddresseeItem, &kAddMessageItem})
        AppendCommand(*c, add);
    AppendSubMenu(add, m);
    AppendCheck(kDrawRepeat, m);
    AppendSeparator(m);
    AppendItemCommands(m);
    return m;
}

SSubMenu BuildViewMenu()
{
    SSubMenu m(kTitleView);
    SSubMenu panel(kTitlePanel);
    // wxWidgets can put a mark only on an item created as checkable, so a pane entry appended with
    // AppendCommand could not show whether its pane is visible.
    for (const SMenuCommand* c : {&kPanelMaterial, &kPanelTimeline, &kPanelPage, &kPanelPropertyLibrary})
        AppendCheck(*c, panel);
    AppendSubMenu(panel, m);
    AppendCheck(kPanelToolbar, m);
    AppendCheck(kPanelStatusBar, m);
    AppendSeparator(m);
    AppendSubMenu(NewZoomSubMenu(), m);
    AppendCommand(kTimelineZoomOut, m);
    AppendCommand(kTimelineZoomIn, m);
    AppendSeparator(m);
    AppendCheck(kViewMaskedPart, m);
    AppendCheck(kViewMaskEdge, m);
    AppendSeparator(m);
    AppendCommand(kNormalWindow, m);
    AppendCommand(kEnlargedWindow, m);
    return m;
}

SSubMenu BuildWindowMenu()
{
    SSubMenu m(kTitleWindow);
    AppendCommand(kNewWindow, m);
    AppendCommand(kCloseWindow, m);
    return AppendSeparator(m);
}

SSubMenu BuildHelpMenu()
{
    SSubMenu m(kTitleHelp);
    AppendCommand(kHelp, m);
    AppendSeparator(m);
    for (const SMenuCommand* c : {&kProductWebPage, &kImportantInformation, &kCheckUpdates})
        AppendCommand(*c, m);
    AppendSeparator(m);
    AppendCommand(kServiceWebPage, m);
    AppendSeparator(m);
    AppendCommand(kAbout, m);
    return m;
}
}  // namespace

SSubMenu NewSubMenuWith(const SMenuCommand& title, const SMenuCommand& command)
{
    // The new menu has no parent yet. Whoever receives the pair has to attach it, or the menu is
    // left over.
    SSubMenu pair(title);
    AppendCommand(command, pair);
    return pair;
}

SSubMenu NewSubMenuIn(const SMenuCommand& title, const SSubMenu& child)
{
    // The child's menu becomes part of the new one and must not be attached anywhere else
    // afterwards. A child that already holds three items gives a menu with one entry that opens
    // those three.
    SSubMenu pair(title);
    AppendSubMenu(child, pair);
    return pair;
}

void BuildMainMenuBar(wxMenuBar* bar)
{
    // Every menu is built before the first is appended.
    const SSubMenu menus[] = {BuildFileMenu(),  BuildEditMenu(), BuildLibraryMenu(), BuildPageMenu(),
                              BuildItemsMenu(), BuildViewMenu(), BuildWindowMenu(),  BuildHelpMenu()};
    // The bar owns each menu from its Append on. The array order is the order on screen: File has
    // position 0 and Help position 7, so a menu inserted between them shifts the positions after
    // it.
    for (const SSubMenu& menu : menus)
        bar->Append(menu.menu, menu.title);
}

void FillZoomMenu(wxMenu* menu)
{
    // The pair is a local handle and the items land in the caller's menu. Nothing is cleared
    // first, so filling the same menu twice would double its entries.
    SSubMenu m = Borrow(menu);
    AppendZoomItems(m);
}

void BuildCanvasPopupMenu(wxMenu* menu)
{
    SSubMenu m = Borrow(menu);
    AppendBackgroundEditItems(m);
    AppendSubMenu(NewZoomSubMenu(), m);
    AppendSeparator(m);
    AppendGridItems(m);
    AppendSeparator(m);
    AppendCommand(kPageAction, m);
    AppendCommand(kRemoveBackground, m);
}

void BuildTimelinePopupMenu(wxMenu* menu)
{
    // Cut, Copy and the item commands are absent here; they come with BuildTimelineItemPopupMenu.
    SSubMenu m = Borrow(menu);
    AppendBackgroundEditItems(m);
    AppendCommand(kTimelineZoomOut, m);
    AppendCommand(kTimelineZoomIn, m);
}

void BuildTimelineItemPopupMenu(wxMenu* menu)
{
    SSubMenu m = Borrow(menu);
    for (const SMenuCommand* c : {&kCut, &kCopy, &kPaste, &kDelete})
        AppendCommand(*c, m);
    AppendSeparator(m);
    AppendItemCommands(m);
}

void BuildPageListPopupMenu(wxMenu* menu)
{
    SSubMenu m = Borrow(menu);
    AppendCommand(kPreviousPage, m);
    AppendCommand(kNextPage, m);
    AppendSeparator(m);
    AppendCommand(kNewPage, m);
    AppendCommand(kSavePageAsComponent, m);
    AppendSeparator(m);
    // Cut, Copy and Paste send the same standard ids as the Edit menu, but the delete entry is the
    // page's own: it sends ID_DELETE_PAGE, not wxID_DELETE.
    for (const SMenuCommand* c : {&kCut, &kCopy, &kPaste, &kDeletePage})
        AppendCommand(*c, m);
    AppendSeparator(m);
    AppendCommand(kReplaceWithNextPage, m);
    AppendCommand(kReplaceWithPreviousPage, m);
    AppendSeparator(m);
    AppendCommand(kPageAction, m);
    AppendCommand(kRemoveBackground, m);
}

void BuildLibraryPopupMenu(wxMenu* menu)
{
    SSubMenu m = Borrow(menu);
    // The New commands stand side by side here, whereas the Library menu puts each into the
    // submenu of its kind.
    for (const SMenuCommand* c : {&kNewMovieClip, &kNewDrawingPad, &kNewFlipAnimation})
        AppendCommand(*c, m);
    AppendSeparator(m);
    for (const SMenuCommand* c : {&kCut, &kCopy, &kPaste, &kDeleteLibraryItem})
        AppendCommand(*c, m);
    AppendSeparator(m);
    AppendCommand(kSaveLibraryItemAsComponent, m);
}

void BuildAnimationPopupMenu(wxMenu* menu)
{
    SSubMenu m = Borrow(menu);
    // Neither of these two records is part of the main menu bar.
    AppendCommand(kAnimationProperties, m);
    AppendCommand(kAnimationRemove, m);
}
