// The command records and every menu built from them: a golden dump of the
// main menu bar and of each context menu, the shortcut texts of the labels,
// the keys of the frame, and for every id a handler in the event tables in
// the order the commands are routed.
#include "app/ZoDocManager.h"
#include "app/ZoFlashApp.h"
#include "view/document/ZoShellDocument.h"
#include "app/shell/MainFrame.h"
#include "app/shell/MainFrameKeys.h"
#include "app/shell/MenuBar.h"
#include "app/shell/MenuRecords.h"
#include "view/MainView.h"
#include "foundation/base/CommandIds.h"

#include "AppTestSupport.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Transcribed from the product's menu tables: per item "id|label|help|kind",
// "---" for a separator, "[title" ... "]" around a submenu; \t and \" stand
// for a tab and a double quote.
const char* const kGoldenMenuBar = R"golden([&File
  8259|&New Document...\tCtrl+N|Creat a new document|normal
  5000|&Open...\tCtrl+O|Open an existing document|normal
  5003|&Save\tCtrl+S|Save the active document|normal
  5004|S&ave As...|Save the active document with a new name|normal
  5001|&Close\tCtrl+F4|Close the active document|normal
  ---
  8261|Photo &Wizard...|Creat a new photo album or slide show for digital camera|normal
  8260|&Load Component...|Load movie clips and pages stored|normal
  8263|Show Startu&p Menu...|Show the startup menu|normal
  ---
  8265|Change the Si&ze of the Movie|Changes the resolution (pixel count) of the publishing movie|normal
  8371|Pu&blish...|Publish SWF|normal
  8366|P&review entirely...\tF5|Preview SWF|normal
  8262|H&TML Source...|Creates an HTML source to display the swf file|normal
  ---
  8374|Upload To Pelliq...\tCtrl+U|Posting to the flash animation sharing site Pelliq|normal
  ---
  5022|Pre&ferences...|Change application settings|normal
  ---
  5006|E&xit Quorvex3 Free Edition\tAlt+F4|Exit Quorvex3 Free Edition|normal
]
[&Edit
  5007|&Undo\tCtrl+Z|Cancel the last action|normal
  5008|&Redo\tCtrl+Y|Cancel the last \"Undo\"|normal
  ---
  5031|Cu&t\tCtrl+X|Delete the selected item and copy it to Clipboard|normal
  5032|&Copy\tCtrl+C|Copy the selected item to Clipboard|normal
  5033|&Paste\tCtrl+V|Paste the items copied to Clipboard|normal
  5038|&Delete\tDelete|Delete the selected item|normal
  ---
  5037|Select &All\tCtrl+A|Select all items|normal
  ---
  8249|Show &Grid\tCtrl+I|Display grids|check
  8395|Snap to &Grid\tCtrl+U|Snap to grid|check
  8396|Gr&id Display Settings...\tCtrl+Alt+I|Adjust grid display settings|normal
]
[Library
  [&Movie Clip
    8269|&New Movie Clip...|Create an empty movie clip|normal
    8368|&Preview...|Preview the movie clip currently being edited|normal
  ]
  [Drawing Pad
    8271|New Drawing Pad...|Create an empty drawing pad|normal
    8369|Preview|Preview the drawing pad currently being edited|normal
  ]
  [Flip Animation
    8273|New Flip Animation...|Create an empty flip animation|normal
    8370|Preview|Preview the flip animation currently being edited|normal
  ]
  ---
  8276|&Save as Component...|Save the selected library item to a file|normal
  8275|&Delete|Delete the selected library item|normal
]
[&Page
  8286|Go to Pre&vious Page\tPageUp|Change the page to be edited to the previous page|normal
  8285|Go to Ne&xt Page\tPageDown|Change the page to be edited to the next page|normal
  ---
  8279|&New Page|Create an empty page|normal
  8281|&Save As Component...|Save the selected page to a file|normal
  8367|Pa&ge Preview...\tShift+F5|Preview the page of SWF|normal
  ---
  8280|&Delete|Delete the selected page|normal
  ---
  8283|R&eplace with Next Page|Replace the selected page with the next page|normal
  8284|Re&place with Previous Page|Replace the selected page with the previous page|normal
  ---
  8288|Sett&ing Page Action...|Set actions at the end of the page|normal
  8282|&Remove Background|Remove background|normal
]
[&Items
  [&Add items
    8291|&Rectangle|Add a new rectangle to the current page|normal
    8292|&Circle|Add a new circle to the current page|normal
    8293|&Polygon|Add a new polygon to the current page|normal
    8294|&Star|Add a new star shape to the current page|normal
    8295|&Line|Add a new straight line to the current page|normal
    8302|&Pencil|Add a new Pencil line to the current page|normal
    8303|Pen|Add a new Pen line to the current page|normal
    8298|&Text...|Add new texts to the current page|normal
    8299|&Image...|Add a new image to the current page|normal
    8300|Soun&d...|Add an existing sound to the current page|normal
    8301|&Video...|Add an existing video to the current page|normal
    8304|&Address Item...|Add a new address item, a field that shows the recipient's name, to the current page|normal
    8305|&Message Item...|Add a new message item, a field that shows each message, to the current page|normal
  ]
  8362|&Draw Repeat|Repeatedly draw with a drawing tool|check
  ---
  [&Change Overlay
    8331|Bring &to Front\tShift+Ctrl+UP||normal
    8332|Bring &Forward\tCtrl+UP||normal
    8333|&Bring Backward\tCtrl+DOWN||normal
    8334|Bring Bac&k\tShift+Ctrl+DOWN||normal
    ---
    8337|&Invert Order||normal
    8336|&Group||normal
  ]
  8339|Add A&nimation|Apply motion to an item|normal
  8315|Rest&ore to Original Size|Restore item to the original width and height|normal
  [A&lign Positions
    8318|&Left End|Move so left ends are aligned|normal
    8319|Center (&Horizontal)|Move items so centers of them are vertically aligned|normal
    8320|&Right End|Move items so right ends are aligned|normal
    8325|&Center of the Page (Horizontal)|Aligns the items vertically along the center of the page|normal
    8326|&Equal Spacing (Horizontal)\tShift+Ctrl+E|Places the items horizontally equally spaced|normal
    ---
    8321|&Top|Move items so tops are aligned|normal
    8322|Center (&Vertical)|Move items so centers of them are horizontally aligned|normal
    8323|&Bottom|Move items so bottoms are aligned|normal
    8324|Center of the &Page (Vertical)|Aligns the items horizontally along the center of the page|normal
    8327|Equal &Spacing (Vertical)\tShift+Ctrl+S|Places the items vertically equally spaced|normal
  ]
  ---
  8307|&Group\tCtrl+G|Group multiple items to one item|normal
  8308|&Ungroup\tCtrl+Shift+G|Ungroup the \"grouped\" item|normal
  8310|&Mask|Change an item to mask other items|normal
  8312|Edi&t text string|Edit the selected string item|normal
  ---
  8311|Sett&ing Item Action...|Set actions in response to mouse operation and other events|normal
]
[&View
  [&Panel
    8217|&Material\tCtrl+E|Show or hide Material panel|check
    8222|&Timeline\tCtrl+R|Show or hide Timeline panel|check
    8221|&Page\tCtrl+D|Show or hide Page panel|check
    8223|Property & L&ibrary\tCtrl+T|Show or hide Property & Library panel|check
  ]
  8226|&Toolbar|Show or hide the toolbar|check
  8227|&Status Bar|Show or hide the status bar|check
  ---
  [&Zoom In/Out the Editing window
    8238|Z&oom Out\tCtrl+-|Zoom out and view the stage|normal
    8239|Zoom &In\tCtrl++|Zoom in and view the stage|normal
    ---
    8229|1/8|Reduce the stage view to 1/8|check
    8230|1/4|Reduce the stage view to 1/4|check
    8231|1/2|Reduce the stage view to 1/2|check
    8232|&No Scale\tCtrl+1|View the stage with no scale|check
    8233|&2 x\tCtrl+2|View the stage with 2 x|check
    8234|&4 x\tCtrl+4|View the stage with 4 x|check
    8235|&8 x\tCtrl+8|View the stage with 8 x|check
    ---
    8237|Fit to &Window\tCtrl+0|Fit the stage view to the window size|check
  ]
  8245|Z&oom Out Timeline\tCtrl+K|Reduce Timeline view|normal
  8246|Zoom &In Timeline\tCtrl+L|Magnify Timeline view|normal
  ---
  8240|View &Masked Part|The masked part is dimly viewed|check
  8241|Vi&ew Mask Edge|View the mask edge|check
  ---
  8247|Retur&n to Normal Window|Return the screen to normal window|normal
  8248|&Use Enlarged Window|Use enlarged editing window|normal
]
[&Window
  8193|&New Window|Open another window for the document currently being edited|normal
  8194|&Close Window\tCtrl+W|Close currently active window|normal
  ---
]
[&Help
  5009|Quorvex3 Free Edition&Help\tF1|Display Help for Quorvex3 Free Edition|normal
  ---
  8397|Go &to Quorvex3 Free Edition Web Page|Display Quorvex3 Free Edition Web page|normal
  8401|Impo&rtant Quorvex3 Free Edition Information|Display important information about Quorvex3 Free Edition|normal
  8400|&Check the Latest Updates fot the Software|Check if Quorvex3 Free Edition later than yours is released|normal
  ---
  8399|Go to Pelliq Web Page|Display Flash Sharing Pelliq Web Page|normal
  ---
  5014|&About Quorvex3 Free Edition...|Display program information, version information and copyright notice|normal
]
)golden";

// The lines equal those of the zoom submenu in the menu bar, but without indentation, because the
// items are filled straight into the caller's menu. The strings are compared character by
// character, so spaces and the final line break count.
const char* const kGoldenZoom = R"golden(8238|Z&oom Out\tCtrl+-|Zoom out and view the stage|normal
8239|Zoom &In\tCtrl++|Zoom in and view the stage|normal
---
8229|1/8|Reduce the stage view to 1/8|check
8230|1/4|Reduce the stage view to 1/4|check
8231|1/2|Reduce the stage view to 1/2|check
8232|&No Scale\tCtrl+1|View the stage with no scale|check
8233|&2 x\tCtrl+2|View the stage with 2 x|check
8234|&4 x\tCtrl+4|View the stage with 4 x|check
8235|&8 x\tCtrl+8|View the stage with 8 x|check
---
8237|Fit to &Window\tCtrl+0|Fit the stage view to the window size|check
)golden";

// Offers Paste and Delete but neither Cut nor Copy. The zoom commands sit in a submenu here, so
// their lines repeat the zoom dump indented by two spaces. A changed zoom record has to be updated
// in both places and in the menu bar's dump.
const char* const kGoldenCanvas = R"golden(5007|&Undo\tCtrl+Z|Cancel the last action|normal
5008|&Redo\tCtrl+Y|Cancel the last \"Undo\"|normal
---
5033|&Paste\tCtrl+V|Paste the items copied to Clipboard|normal
5038|&Delete\tDelete|Delete the selected item|normal
---
5037|Select &All\tCtrl+A|Select all items|normal
---
[&Zoom In/Out the Editing window
  8238|Z&oom Out\tCtrl+-|Zoom out and view the stage|normal
  8239|Zoom &In\tCtrl++|Zoom in and view the stage|normal
  ---
  8229|1/8|Reduce the stage view to 1/8|check
  8230|1/4|Reduce the stage view to 1/4|check
  8231|1/2|Reduce the stage view to 1/2|check
  8232|&No Scale\tCtrl+1|View the stage with no scale|check
  8233|&2 x\tCtrl+2|View the stage with 2 x|check
  8234|&4 x\tCtrl+4|View the stage with 4 x|check
  8235|&8 x\tCtrl+8|View the stage with 8 x|check
  ---
  8237|Fit to &Window\tCtrl+0|Fit the stage view to the window size|check
]
---
8249|Show &Grid\tCtrl+I|Display grids|check
8395|Snap to &Grid\tCtrl+U|Snap to grid|check
8396|Gr&id Display Settings...\tCtrl+Alt+I|Adjust grid display settings|normal
---
8288|Sett&ing Page Action...|Set actions at the end of the page|normal
8282|&Remove Background|Remove background|normal
)golden";

// Shares its first seven lines with the stage menu and then has the two timeline zoom commands,
// ids 8245 and 8246, in place of the stage's zoom submenu.
const char* const kGoldenTimeline = R"golden(5007|&Undo\tCtrl+Z|Cancel the last action|normal
5008|&Redo\tCtrl+Y|Cancel the last \"Undo\"|normal
---
5033|&Paste\tCtrl+V|Paste the items copied to Clipboard|normal
5038|&Delete\tDelete|Delete the selected item|normal
---
5037|Select &All\tCtrl+A|Select all items|normal
---
8245|Z&oom Out Timeline\tCtrl+K|Reduce Timeline view|normal
8246|Zoom &In Timeline\tCtrl+L|Magnify Timeline view|normal
)golden";

// The clipboard commands followed by the Items menu without its submenu for adding items and
// without the repeat switch. Order, separators and nested submenus are the same as in the menu
// bar.
const char* const kGoldenTimelineItem =
    R"golden(5031|Cu&t\tCtrl+X|Delete the selected item and copy it to Clipboard|normal
5032|&Copy\tCtrl+C|Copy the selected item to Clipboard|normal
5033|&Paste\tCtrl+V|Paste the items copied to Clipboard|normal
5038|&Delete\tDelete|Delete the selected item|normal
---
[&Change Overlay
  8331|Bring &to Front\tShift+Ctrl+UP||normal
  8332|Bring &Forward\tCtrl+UP||normal
  8333|&Bring Backward\tCtrl+DOWN||normal
  8334|Bring Bac&k\tShift+Ctrl+DOWN||normal
  ---
  8337|&Invert Order||normal
  8336|&Group||normal
]
8339|Add A&nimation|Apply motion to an item|normal
8315|Rest&ore to Original Size|Restore item to the original width and height|normal
[A&lign Positions
  8318|&Left End|Move so left ends are aligned|normal
  8319|Center (&Horizontal)|Move items so centers of them are vertically aligned|normal
  8320|&Right End|Move items so right ends are aligned|normal
  8325|&Center of the Page (Horizontal)|Aligns the items vertically along the center of the page|normal
  8326|&Equal Spacing (Horizontal)\tShift+Ctrl+E|Places the items horizontally equally spaced|normal
  ---
  8321|&Top|Move items so tops are aligned|normal
  8322|Center (&Vertical)|Move items so centers of them are horizontally aligned|normal
  8323|&Bottom|Move items so bottoms are aligned|normal
  8324|Center of the &Page (Vertical)|Aligns the items horizontally along the center of the page|normal
  8327|Equal &Spacing (Vertical)\tShift+Ctrl+S|Places the items vertically equally spaced|normal
]
---
8307|&Group\tCtrl+G|Group multiple items to one item|normal
8308|&Ungroup\tCtrl+Shift+G|Ungroup the \"grouped\" item|normal
8310|&Mask|Change an item to mask other items|normal
8312|Edi&t text string|Edit the selected string item|normal
---
8311|Sett&ing Item Action...|Set actions in response to mouse operation and other events|normal
)golden";

// The Page menu with Cut, Copy and Paste put in before Delete, and without the page preview.
const char* const kGoldenPageList =
    R"golden(8286|Go to Pre&vious Page\tPageUp|Change the page to be edited to the previous page|normal
8285|Go to Ne&xt Page\tPageDown|Change the page to be edited to the next page|normal
---
8279|&New Page|Create an empty page|normal
8281|&Save As Component...|Save the selected page to a file|normal
---
5031|Cu&t\tCtrl+X|Delete the selected item and copy it to Clipboard|normal
5032|&Copy\tCtrl+C|Copy the selected item to Clipboard|normal
5033|&Paste\tCtrl+V|Paste the items copied to Clipboard|normal
8280|&Delete|Delete the selected page|normal
---
8283|R&eplace with Next Page|Replace the selected page with the next page|normal
8284|Re&place with Previous Page|Replace the selected page with the previous page|normal
---
8288|Sett&ing Page Action...|Set actions at the end of the page|normal
8282|&Remove Background|Remove background|normal
)golden";

// The three commands for new library items stand at the top level here, while the menu bar spreads
// them over submenus. The previews are left out.
const char* const kGoldenLibrary = R"golden(8269|&New Movie Clip...|Create an empty movie clip|normal
8271|New Drawing Pad...|Create an empty drawing pad|normal
8273|New Flip Animation...|Create an empty flip animation|normal
---
5031|Cu&t\tCtrl+X|Delete the selected item and copy it to Clipboard|normal
5032|&Copy\tCtrl+C|Copy the selected item to Clipboard|normal
5033|&Paste\tCtrl+V|Paste the items copied to Clipboard|normal
8275|&Delete|Delete the selected library item|normal
---
8276|&Save as Component...|Save the selected library item to a file|normal
)golden";

// These two ids occur in no other dump. The test that looks for a handler for each menu id
// therefore learns of them only through this popup.
const char* const kGoldenAnimation = R"golden(8375|P&roperties|Selects this animation to display the properties.|normal
8376|Remove|Removes this animation|normal
)golden";

// Turns a label into the form used by the golden strings, where a tab or a quote appears as two
// visible characters. A label with a tab before Ctrl+N comes out as \tCtrl+N on one line. Other
// bytes are copied, so text beyond ASCII stays UTF-8.
std::string Escape(const wxString& text)
{
    std::string out;
    for (char c : text.utf8_string()) {
        if (c == '\t')
            out += "\\t";
        else if (c == '"')
            out += "\\\"";
        else
            out += c;
    }
    return out;
}

// Writes one line per item and calls itself for a submenu with two more spaces of indentation. The
// result goes into the caller's stream, so the nested calls add to the same text in menu order.
void DumpMenu(const wxMenu* menu, const std::string& indent, std::ostringstream& out)
{
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        // Asked first, because a separator has neither a label nor a help text worth writing and
        // would otherwise end up in the last branch.
        if (item->IsSeparator()) {
            out << indent << "---\n";
        } else if (item->IsSubMenu()) {
            // A submenu line shows only the title. Its item id is left out, as it names no
            // command. The label is taken with its ampersand and shortcut text, so a moved
            // mnemonic shows up as a difference.
            out << indent << "[" << Escape(item->GetItemLabel()) << "\n";
            DumpMenu(item->GetSubMenu(), indent + "  ", out);
            out << indent << "]\n";
        } else {
            // For example, id 8249 with a checkable item gives "8249|Show &Grid\tCtrl+I|Display
            // grids|check". An item without help leaves two bars side by side, as the
            // stacking-order lines do.
            out << indent << item->GetId() << "|" << Escape(item->GetItemLabel()) << "|" << Escape(item->GetHelp())
                << "|" << (item->IsCheckable() ? "check" : "normal") << "\n";
        }
    }
}

// Starts without indentation, which is why the popup dumps begin at the left edge.
std::string Dump(const wxMenu* menu)
{
    std::ostringstream out;
    DumpMenu(menu, "", out);
    return out.str();
}

// The titles of top-level menus are kept by the bar, not by the menus, so they are read by index.
// They get the same brackets as submenus, and their contents start two spaces in.
std::string Dump(const wxMenuBar* bar)
{
    std::ostringstream out;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        out << "[" << Escape(bar->GetMenuLabel(i)) << "\n";
        DumpMenu(bar->GetMenu(i), "  ", out);
        out << "]\n";
    }
    return out.str();
}

// The command ids of a menu and its submenus.
void CollectIds(const wxMenu* menu, std::set<int>& ids)
{
    // Only real commands are kept. The item that opens a submenu is followed but not recorded, and
    // separators are dropped, since neither has a command record. A command that occurs in several
    // menus ends up in the set once.
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSubMenu())
            CollectIds(item->GetSubMenu(), ids);
        else if (!item->IsSeparator())
            ids.insert(item->GetId());
    }
}

// Ties a popup's builder to its expected text. The builder fills a menu that the caller owns, and
// the name only labels a failure.
struct SPopup
{
    const char* name;
    void (*build)(wxMenu*);
    const char* golden;
};

// Both the comparison with the golden dumps and the check of records and handlers walk this table,
// so a popup added here gets both tests at once.
const SPopup kPopups[] = {
    {"zoom", &FillZoomMenu, kGoldenZoom},
    {"stage", &BuildCanvasPopupMenu, kGoldenCanvas},
    {"timeline", &BuildTimelinePopupMenu, kGoldenTimeline},
    {"timeline rows", &BuildTimelineItemPopupMenu, kGoldenTimelineItem},
    {"page list", &BuildPageListPopupMenu, kGoldenPageList},
    {"library", &BuildLibraryPopupMenu, kGoldenLibrary},
    {"animation", &BuildAnimationPopupMenu, kGoldenAnimation},
};

// The ids whose records carry no help text: the stacking-order commands.
const std::set<int> kWithoutHelp = {8331, 8332, 8333, 8334, 8336, 8337};

TEST(MenuRecords, TheTableHoldsItsRecordsAsWritten)
{
    // The table holds pointers to the records, which allows identity to be checked below as well
    // as content.
    const auto& records = NMenuRecords::AllRecords();
    int commands = 0;
    int titles = 0;
    std::set<int> ids;
    for (const SMenuCommand* record : records) {
        // Records are stored as normal items even for commands that appear as check items in a
        // menu. The check form is made as a copy by AsCheckItem when needed, so a kCheck in the
        // table would be out of place.
        EXPECT_EQ(record->kind, SMenuCommand::kNormal) << record->label;
        EXPECT_FALSE(record->label.empty());
        // An id of 0 marks the title of a submenu. Several titles share it, so they are counted
        // separately and kept out of the uniqueness check.
        if (record->id == 0) {
            ++titles;
            EXPECT_TRUE(record->help.empty()) << record->label;
            continue;
        }
        ++commands;
        // Inserting into the set fails if the id is already there. A second record for the same
        // command would make FindRecord's answer depend on the order of the table.
        EXPECT_TRUE(ids.insert(record->id).second) << "one record per id: " << record->id;
        // Works in both directions: a command outside the exception set must have help, and one
        // inside it must have none. Giving help to a stacking-order command means taking its id
        // out of the set.
        EXPECT_EQ(record->help.empty(), kWithoutHelp.count(record->id) == 1) << record->id;
        // Compares addresses, so the lookup has to return the table's own record and not an equal
        // one elsewhere.
        EXPECT_EQ(NMenuRecords::FindRecord(record->id), record);
    }
    // With the 16 titles this makes 128 records. The fixed numbers catch a record that was dropped
    // or added without anyone noticing; a deliberate change has to adjust them.
    EXPECT_EQ(commands, 112);
    EXPECT_EQ(titles, 16);
    // The table's first record and its texts as the product has them.
    EXPECT_EQ(records.front(), &NMenuRecords::kMovieSize);
    // These texts are compared letter for letter. Whoever changes the wording of a record must
    // change it here and in the golden strings as well.
    EXPECT_EQ(NMenuRecords::kNewDocument.help, "Creat a new document");
    EXPECT_EQ(NMenuRecords::kCheckUpdates.label, "&Check the Latest Updates fot the Software");
    EXPECT_EQ(NMenuRecords::kHelp.label, "Quorvex3 Free Edition&Help\tF1");
    EXPECT_EQ(NMenuRecords::kRedo.help, "Cancel the last \"Undo\"");
    // Titles cannot be found through their id: 0 gives null although 16 records carry it.
    EXPECT_EQ(NMenuRecords::FindRecord(0), nullptr);
    EXPECT_EQ(NMenuRecords::FindRecord(ID_SUPPORT_WEB_PAGE), nullptr) << "no menu shows the support page";
}

// The kind is the only field that may differ in the copy. The last check makes sure that the
// shared record was not altered, since other menus may use the same record as a normal item.
TEST(MenuRecords, ACheckItemIsACopy)
{
    const SMenuCommand check = NMenuRecords::kShowGrid.AsCheckItem();
    EXPECT_EQ(check.kind, SMenuCommand::kCheck);
    EXPECT_EQ(check.id, NMenuRecords::kShowGrid.id);
    EXPECT_EQ(check.label, NMenuRecords::kShowGrid.label);
    EXPECT_EQ(check.help, NMenuRecords::kShowGrid.help);
    EXPECT_EQ(NMenuRecords::kShowGrid.kind, SMenuCommand::kNormal);
}

TEST(MenuBuilders, MainMenuBarMatchesTheGoldenDump)
{
    // The bar is built without a frame, so the test depends on nothing but the builder and the
    // records.
    wxMenuBar bar;
    BuildMainMenuBar(&bar);
    // The whole bar is one comparison, so one changed label fails it. The message prints both
    // texts, where the differing line can be found.
    EXPECT_EQ(Dump(&bar), kGoldenMenuBar);
}

TEST(MenuBuilders, ContextMenusMatchTheGoldenDumps)
{
    for (const SPopup& popup : kPopups) {
        // A fresh menu for each builder, because the builders add to what they are given and
        // leftovers would appear in the next dump.
        wxMenu menu;
        popup.build(&menu);
        EXPECT_EQ(Dump(&menu), popup.golden) << popup.name;
    }
}

TEST(MenuBuilders, SubMenuHelpers)
{
    // Wraps one record in a new menu and takes the title from a title record. At this point the
    // menu belongs to no parent yet.
    SSubMenu with = NewSubMenuWith(NMenuRecords::kTitleMovieClip, NMenuRecords::kNewMovieClip);
    EXPECT_EQ(with.title, "&Movie Clip");
    // Nests the first submenu inside a second one. The dump of the holder must show both levels:
    // the outer title, the inner title two spaces in, and the command four spaces in.
    SSubMenu in = NewSubMenuIn(NMenuRecords::kTitleLibrary, with);
    EXPECT_EQ(in.title, "Library");
    wxMenu holder;
    // Once appended, the submenus are owned by the holder and are destroyed with it at the end of
    // the test.
    AppendSubMenuItem(in, &holder);
    EXPECT_EQ(Dump(&holder), "[Library\n  [&Movie Clip\n    8269|&New Movie Clip...|Create an empty movie clip|normal\n"
                             "  ]\n]\n");
}

// Every shortcut text parses, and no key reaches two different commands
// except Ctrl+U, which the File and the Edit menus both show.
TEST(MenuKeys, ShortcutTextsParseAndKeysDoNotClash)
{
    // Spellings that are easy to get wrong: a plus or minus as the key itself, named keys,
    // function keys and two modifiers. Each must occur in some label, so the list also notices
    // when such a shortcut disappears.
    const std::set<std::string> mustParse = {"Ctrl+F4",       "Alt+F4", "Ctrl++",   "Ctrl+-", "PageUp",
                                             "Shift+Ctrl+UP", "Delete", "Shift+F5", "F1"};
    std::set<std::string> seen;
    // Maps a parsed key, as modifier flags and key code, to the commands that claim it. Using the
    // parsed form means that Ctrl+Shift+G and Shift+Ctrl+G would count as the same key.
    std::map<std::pair<int, int>, std::set<int>> commandsOfKey;
    for (const SMenuCommand* record : NMenuRecords::AllRecords()) {
        // The shortcut follows a tab in the label. Labels without one, among them the submenu
        // titles, have no key and are skipped.
        const int tab = record->label.Find('\t');
        if (tab == wxNOT_FOUND)
            continue;
        seen.insert(record->label.Mid(size_t(tab) + 1).ToStdString());
        // Create reads the part after the tab and returns null if it cannot make sense of it. The
        // caller owns the result, which the smart pointer frees at the end of each round.
        std::unique_ptr<wxAcceleratorEntry> entry(wxAcceleratorEntry::Create(record->label));
        ASSERT_TRUE(entry) << record->label;
        EXPECT_TRUE(entry->IsOk()) << record->label;
        // The ids go into a set, so the same command found again under its key does not look like
        // a clash.
        commandsOfKey[{entry->GetFlags(), entry->GetKeyCode()}].insert(record->id);
    }
    for (const std::string& text : mustParse)
        EXPECT_TRUE(seen.count(text)) << text;
    // The keys that the frame really acts on are added to the ones the labels promise. If F5 were
    // bound to one command and printed beside another, its set would hold two ids and the size
    // check would fail.
    for (const auto& entries : {GetMainFrameAccelerators(), GetMainFrameHookKeys()})
        for (const wxAcceleratorEntry& entry : entries)
            commandsOfKey[{entry.GetFlags(), entry.GetKeyCode()}].insert(entry.GetCommand());
    for (const auto& [key, ids] : commandsOfKey) {
        // The one key with two owners is compared with its exact pair, so a third command on
        // Ctrl+U fails, and so does losing one of the two. Which of them runs is decided by the
        // frame and tested with the frame.
        if (key == std::make_pair(int(wxACCEL_CTRL), int('U')))
            EXPECT_EQ(ids, (std::set<int>{ID_UPLOAD, ID_SNAP_TO_GRID}));
        else
            EXPECT_EQ(ids.size(), 1u) << "flags " << key.first << " key " << key.second;
    }
}

// ---- The event tables, walked as the framework walks them.

// Reaches a class's own static table.
template <class T> struct STableOf : T
{
    // The static table is a protected member, so it can only be named from a derived class. The
    // template is that derived class; no object of it is created.
    static const wxEventTable* Get() { return &T::sm_eventTable; }
};

// One bit per kind, so a row can combine several. The routing test walks the kinds by shifting
// from 1 up to kButton, which requires consecutive bits with kButton as the highest. A new kind
// placed above it would not be tested until that loop is extended.
enum EKind : unsigned
{
    kCommand = 1,
    kUpdate = 2,
    kTimer = 4,
    kTextEnter = 8,
    kButton = 16
};

// Expects a single bit. A combination such as command plus update matches no case and would be
// taken for a button.
wxEventType TypeOf(EKind kind)
{
    switch (kind) {
    case kCommand:
        return wxEVT_MENU;
    case kUpdate:
        return wxEVT_UPDATE_UI;
    case kTimer:
        return wxEVT_TIMER;
    case kTextEnter:
        return wxEVT_TEXT_ENTER;
    default:
        return wxEVT_BUTTON;
    }
}

// How a pending row names its event: nothing for a command.
std::string KindSuffix(EKind kind)
{
    // An update or timer entry is marked in the printed list, so that 8339(update) can be told
    // from the command 8339.
    switch (kind) {
    case kUpdate:
        return "(update)";
    case kTimer:
        return "(timer)";
    case kTextEnter:
        return "(enter)";
    case kButton:
        return "(button)";
    default:
        return "";
    }
}

// Whether the table or one of its bases has an entry for the event. The
// framework's document manager takes every command into its recent-file
// handler, which lets ids outside the file history go on; such entries for
// any id do not count as an answer.
bool Answers(const wxEventTable* table, wxEventType type, int id)
{
    // Follows the chain from the class to its bases, so an inherited handler counts. The entries
    // of a table end with one that has no function. A null table gives false at once. Only static
    // tables are seen here; handlers attached with Bind at run time are not.
    for (; table; table = table->baseTable)
        for (const wxEventTableEntry* e = table->entries; e->m_fn; ++e) {
            if (e->m_eventType != type || (e->m_id == wxID_ANY && e->m_lastId == wxID_ANY))
                continue;
            // An entry for one id leaves its second id at wxID_ANY. Without this distinction the
            // upper bound would be -1 and no single entry could match as a range.
            const bool single = e->m_lastId == wxID_ANY;
            // Both ends of a range belong to it. An entry from 8195 to 8215 answers 8195, 8200 and
            // 8215 but not 8216, while a single entry for 8259 answers that id alone.
            if (e->m_id == wxID_ANY || id == e->m_id || (!single && id >= e->m_id && id <= e->m_lastId))
                return true;
        }
    return false;
}

// The name is what the rows below refer to and what a failed expectation prints, so it has to be
// unique in the list.
struct SClass
{
    const char* name;
    const wxEventTable* table;
};

// In routing order: document, view, document manager (then the framework's),
// the hidden parent frame, the application, last the main frame.
const std::vector<SClass>& Classes()
{
    // The order of this list is the rule that FirstAnswer applies, so moving an entry changes the
    // results. The framework's document manager has no entry of its own; its table is reached as a
    // base of the document manager's. The main frame comes last because its ranges must give way
    // to the others.
    static const std::vector<SClass> classes = {
        {"document", STableOf<CZoShellDocument>::Get()},
        {"view", STableOf<CMainView>::Get()},
        {"document manager", STableOf<CZoFlashApp::CZoDocManager>::Get()},
        {"application", STableOf<CZoFlashApp>::Get()},
        {"main frame", STableOf<CMainFrame>::Get()},
    };
    return classes;
}

// One claim about routing: the ids from first to last, both included, are answered for the given
// kinds by the named class. A single id is written with both ends equal.
struct SRow
{
    int first;
    int last;
    // A sum of EKind bits. Kinds that are not set are not checked, so a row says nothing about
    // events its class does not answer.
    unsigned kinds;
    // Compared as text with the names in Classes. A misspelled owner finds no table, and the row's
    // ids are then reported as having no handler.
    const char* owner;
};

// The usual pair: a command to run and an update query for its enabled or checked state. Its value
// is 3, and adding a button, as for 8339, makes 19.
constexpr unsigned CU = kCommand | kUpdate;
const SRow kRows[] = {
    {1000, 1000, kTimer, "view"},
    {5031, 5033, CU, "view"},
    {5037, 5038, CU, "view"},
    {8228, 8249, CU, "view"},
    {8251, 8254, kCommand, "view"},
    {8255, 8255, kTextEnter, "view"},
    {8256, 8257, kCommand, "view"},
    {8260, 8260, CU, "view"},
    {8265, 8265, kCommand, "view"},
    {8267, 8267, CU, "view"},
    {8269, 8269, CU, "view"},
    {8271, 8271, CU, "view"},
    {8273, 8273, CU, "view"},
    {8275, 8277, CU, "view"},
    {8279, 8286, CU, "view"},
    {8288, 8288, CU, "view"},
    {8290, 8308, CU, "view"},
    {8310, 8328, CU, "view"},
    {8330, 8337, CU, "view"},
    {8339, 8339, CU | kButton, "view"},
    {8342, 8343, CU, "view"},
    {8347, 8362, CU, "view"},
    {8363, 8363, kUpdate, "view"},
    {8364, 8364, CU, "view"},
    {8366, 8370, CU, "view"},
    {8374, 8376, kCommand, "view"},
    {8387, 8387, CU, "view"},
    {8388, 8388, kUpdate, "view"},
    {8392, 8393, CU, "view"},
    {8395, 8396, CU, "view"},
    {8371, 8371, kCommand, "document"},
    {8262, 8262, kCommand, "document"},
    {8259, 8259, CU, "document manager"},
    {8195, 8215, kCommand, "document manager"},
    {5000, 5005, CU, "document manager"},
    {5007, 5008, CU, "document manager"},
    {5022, 5022, kCommand, "application"},
    {8261, 8261, kCommand, "application"},
    {8263, 8263, kCommand, "application"},
    {5009, 5009, kCommand, "application"},
    {5014, 5014, kCommand, "application"},
    {8397, 8401, kCommand, "application"},
    {8193, 8194, kCommand, "main frame"},
    // The view answers 8228 to 8249 before the frame's pane range.
    {8216, 8227, CU, "main frame"},
    {8250, 8250, CU, "main frame"},
    {8402, 8402, kCommand, "main frame"},
};

// Which class answers the event first; empty when none.
std::string FirstAnswer(wxEventType type, int id)
{
    // Returns at the first class that has an entry, as the framework would stop there. For 5007
    // neither the document nor the view has one, so the answer is the document manager. For 8230
    // it is the view, before the main frame is asked.
    for (const SClass& c : Classes())
        if (Answers(c.table, type, id))
            return c.name;
    return {};
}

// Compares text, not addresses, since the name comes from a row and not from the list itself. Null
// for an unknown name is acceptable to Answers, which then reports no handler.
const wxEventTable* TableOf(const std::string& name)
{
    for (const SClass& c : Classes())
        if (name == c.name)
            return c.table;
    return nullptr;
}

// The commands whose handlers have not landed yet. Every other row and menu
// command must have its handler; the change that gives one its handler takes its id out.
const std::set<int> kPendingHandlers = {};

// The only way for an id without a handler to pass. While the set is empty, any gap in the routing
// fails the tests.
bool MayBePending(int id)
{
    return kPendingHandlers.count(id) == 1;
}

// Joins the entries with a blank after each, for the summary lines printed by two of the tests. An
// empty list gives an empty string.
std::string Listed(const std::vector<std::string>& items)
{
    std::string list;
    for (const std::string& item : items)
        list += item + " ";
    return list;
}

// Every row of the routing table is answered by its class before any other;
// a row whose handler has not landed yet is listed as pending.
TEST(CommandRouting, EachRowIsAnsweredFirstByItsClass)
{
    // Collects what has no handler so that it can be printed in one line at the end, whether or
    // not the entries are permitted.
    std::vector<std::string> pending;
    for (const SRow& row : kRows)
        for (int id = row.first; id <= row.last; ++id)
            for (unsigned kind = 1; kind <= kButton; kind <<= 1) {
                // Skips the kinds the row does not name. For 8339 with the value 19 the loop
                // checks 1, 2 and 16 and passes over 4 and 8.
                if (!(row.kinds & kind))
                    continue;
                const wxEventType type = TypeOf(EKind(kind));
                // The owner is asked directly before the route is. This separates two mistakes: a
                // class that lacks the handler fails here, while a class whose handler is hidden
                // by an earlier one fails in the comparison below.
                if (!Answers(TableOf(row.owner), type, id)) {
                    pending.push_back(std::to_string(id) + KindSuffix(EKind(kind)));
                    // A missing handler is an error unless the id is on the pending list. Either
                    // way the ownership check is skipped, as it could only repeat the same
                    // failure.
                    EXPECT_TRUE(MayBePending(id)) << row.owner << " has no handler for " << id << " kind " << kind;
                    continue;
                }
                // Having a handler is not enough: no class earlier in the route may answer the
                // same event, or the owner's handler would not be reached.
                EXPECT_EQ(FirstAnswer(type, id), row.owner) << id << " kind " << kind;
            }
    std::cout << "[ pending  ] " << pending.size() << " rows wait for their handlers: " << Listed(pending) << "\n";
}

// The tool-options and editing-document ids are questions only: update UI,
// never a command.
TEST(CommandRouting, ToolOptionsAndEditingDocumentAreUpdatesOnly)
{
    // An empty answer means that none of the listed classes takes the event. The recorder in the
    // frame's tests relies on the same convention when it answers the tool query through an update
    // event.
    for (int id : {ID_TOOL_OPTIONS, ID_EDITING_DOCUMENT}) {
        EXPECT_EQ(FirstAnswer(wxEVT_MENU, id), "") << id;
        EXPECT_EQ(FirstAnswer(wxEVT_BUTTON, id), "") << id;
    }
}

// The frame's ids meet none of the ids the hidden parent frame and the
// application answer, so it does not matter that the framework asks the
// frame's own table before them.
TEST(CommandRouting, FrameIdsStayApartFromTheApplications)
{
    // Three single ids and the 35 from 8216 to 8250, a span that includes the ones the view
    // answers first. The frame has to stay clear of the application for these as well.
    std::vector<int> frameIds = {8193, 8194, 8402};
    for (int id = 8216; id <= 8250; ++id)
        frameIds.push_back(id);
    const wxEventTable* app = STableOf<CZoFlashApp>::Get();
    // Commands and update queries are both checked, since an overlap in either would make the
    // result depend on who is asked first.
    for (int id : frameIds) {
        EXPECT_FALSE(Answers(app, wxEVT_MENU, id)) << id;
        EXPECT_FALSE(Answers(app, wxEVT_UPDATE_UI, id)) << id;
    }
    const std::set<int> appIds = {5006, 5009, 5014, 5022, 8261, 8263, 8397, 8398, 8399, 8400, 8401};
    for (int id = 5051; id <= 5059; ++id)
        EXPECT_FALSE(Answers(STableOf<CMainFrame>::Get(), wxEVT_MENU, id)) << id;
    // The same question from the other side: the frame's table must have no command entry for an
    // id that the application is expected to deal with.
    for (int id : appIds)
        EXPECT_FALSE(Answers(STableOf<CMainFrame>::Get(), wxEVT_MENU, id)) << id;
}

// Each id of each menu has its record, a label, help (but the stacking
// order) and a handler somewhere along the route.
TEST(CommandRouting, EveryMenuIdHasRecordLabelHelpAndHandler)
{
    // A set, because many commands occur both in the menu bar and in a popup, and one check per id
    // is enough.
    std::set<int> ids;
    wxMenuBar bar;
    BuildMainMenuBar(&bar);
    for (size_t i = 0; i < bar.GetMenuCount(); ++i)
        CollectIds(bar.GetMenu(i), ids);
    for (const SPopup& popup : kPopups) {
        wxMenu menu;
        popup.build(&menu);
        // Adds the commands that only a popup offers, such as 8375 and 8376 of the animation menu.
        CollectIds(&menu, ids);
    }
    // The framework's parent frame answers Exit through its own binding.
    const std::set<int> framework = {wxID_EXIT};
    std::vector<std::string> pending;
    for (int id : ids) {
        const SMenuCommand* record = NMenuRecords::FindRecord(id);
        // Fatal, because the next lines read the record. An id without one ends the test here, and
        // the ids after it are not looked at.
        ASSERT_NE(record, nullptr) << id;
        EXPECT_FALSE(record->label.empty()) << id;
        EXPECT_EQ(record->help.empty(), kWithoutHelp.count(id) == 1) << id;
        // Any class on the route will do; which one is the concern of the row test. Exit is let
        // through because its handler is bound at run time and does not appear in a static table.
        if (framework.count(id) || !FirstAnswer(wxEVT_MENU, id).empty())
            continue;
        pending.push_back(std::to_string(id));
        // The list printed below is for information only. It is this line that fails the test when
        // a menu offers a command nobody handles.
        EXPECT_TRUE(MayBePending(id)) << id;
    }
    // Printed even when the count is 0, so the log shows that the check ran and found nothing
    // waiting.
    std::cout << "[ pending  ] " << pending.size() << " menu commands wait for their handlers: " << Listed(pending)
              << "\n";
    // A pending command that has found its handler leaves the list.
    for (int id : kPendingHandlers)
        EXPECT_TRUE(FirstAnswer(wxEVT_MENU, id).empty()) << id << " has a handler now: take it out of the pending list";
}

}  // namespace
