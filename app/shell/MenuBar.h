#pragma once
// The menus of the program, all built from the command records: the main
// menu bar of a main frame, the stage zoom menu and the context menus of the
// stage, the timeline, the page list, the library list and the animation
// entries of the property pane. Each builder fills the empty menu (or bar)
// it is given; the caller owns it.
#include "view/MenuCommand.h"

class wxMenu;
class wxMenuBar;

// A new submenu with that title whose first item is the command.
SSubMenu NewSubMenuWith(const SMenuCommand& title, const SMenuCommand& command);
// A new submenu with that title whose first item is the child as a submenu;
// the child keeps its own title.
SSubMenu NewSubMenuIn(const SMenuCommand& title, const SSubMenu& child);

// File, Edit, Library, Page, Items, View, Window, Help. The file history adds
// the recent files to File and the document manager fills Window after its
// separator.
void BuildMainMenuBar(wxMenuBar* bar);
void FillZoomMenu(wxMenu* menu);

void BuildCanvasPopupMenu(wxMenu* menu);
// The timeline's menu while no row is selected.
void BuildTimelinePopupMenu(wxMenu* menu);
// The timeline's menu for selected rows (also the stage's for selected
// items that all have geometry).
void BuildTimelineItemPopupMenu(wxMenu* menu);
void BuildPageListPopupMenu(wxMenu* menu);
void BuildLibraryPopupMenu(wxMenu* menu);
void BuildAnimationPopupMenu(wxMenu* menu);
