/*
 * Pins down the program's table of user-visible wordings: its size and order, the exact text of
 * chosen entries, the shape of its web addresses, how its format strings expand, and the two
 * lookups that answer with wordings for a number. An entry is reached either through its own name
 * or through the kEntries array, whose records pair a name with a pointer to the text. Some checks
 * compare text and others compare addresses, because two entries may read the same and still have
 * to be distinct objects. The tests only read the table and depend on no order among themselves;
 * the one start-up dependency is the global copy taken before main runs.
 */
#include "foundation/base/UiStrings.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Copied while the test program's statics are built, as start-up code of the
// program does; the table must already stand by then.
const wxString gCopiedDuringStartUp = UiStrings::kFontFacePGothic;

// Finds an entry by address, not by text, so entries with equal wordings get different indexes.
// The argument has to be the table's own string: a copy such as gCopiedDuringStartUp is not found
// even though its text matches.
size_t IndexOf(const wxString& entry)
{
    for (size_t i = 0; i < UiStrings::kEntryCount; ++i)
        if (UiStrings::kEntries[i].text == &entry)
            return i;
    // The largest size_t value can't be a valid index, so a string that is not in the table fails
    // the comparison with its expected position.
    return size_t(-1);
}

// Only the first entry of each run and the last entry of the table are pinned, so a swap inside a
// run goes unnoticed here. Adding an entry to the first run moves the start of both later runs and
// the end, and each of those expected numbers then has to change.
TEST(UiStrings, TableHoldsEveryEntryInOrder)
{
    EXPECT_EQ(UiStrings::kEntryCount, 810u);
    // The three runs of the table: 233, 305 and 272 entries.
    EXPECT_EQ(IndexOf(UiStrings::kAppTitle), 0u);
    // The first run fills indexes 0 to 232, so the second one starts at 233.
    EXPECT_EQ(IndexOf(UiStrings::kNewDocSizePrompt), 233u);
    // 233 + 305 = 538; the last run covers 538 to 809, which is 272 entries.
    EXPECT_EQ(IndexOf(UiStrings::kChoice1Horizontal), 233u + 305u);
    EXPECT_EQ(IndexOf(UiStrings::kAnimBlur), 809u);
    for (size_t i = 0; i < UiStrings::kEntryCount; ++i) {
        // Puts the entry's name into a failure message, which would otherwise show only the loop
        // expression.
        SCOPED_TRACE(UiStrings::kEntries[i].name);
        EXPECT_FALSE(UiStrings::kEntries[i].text->empty());
        // Comparing with the earlier entries alone meets each pair once, 810 * 809 / 2 = 327645
        // comparisons for the full table. The assertion compares characters, not pointers, and
        // leaves the test at the first duplicate name.
        for (size_t k = 0; k < i; ++k)
            ASSERT_STRNE(UiStrings::kEntries[i].name, UiStrings::kEntries[k].name);
    }
}

// C++ does not fix the order in which statics of different source files are built. Had the entry
// been built after the global copy, the copy would not hold the wording, although reading the
// entry itself at this point would look right.
TEST(UiStrings, EntriesAreCompleteBeforeOtherStartUpCode)
{
    EXPECT_EQ(gCopiedDuringStartUp, L"MS P gothic");
}

// Comparison is exact, so trailing spaces, line breaks, menu ampersands and letter case count as
// part of the wording. A deliberate change to one of these texts has to be made here as well.
TEST(UiStrings, SpotWordings)
{
    const struct
    {
        // A reference, so the row reads the table's own entry.
        const wxString& entry;
        const wchar_t* text;
    } spots[] = {
        {UiStrings::kAppTitle, L"Quorvex3"},
        {UiStrings::kAboutVersionPrefix, L"Quorvex3 Version : "},
        {UiStrings::kNoNewUpdates, L"No new updates found.\nYour are currently using the latest version of Quorvex3"},
        {UiStrings::kVendorName, L"HARVELLON"},
        {UiStrings::kVersion, L"3.0.1"},
        {UiStrings::kParentFrameProperty, L"corvane-zoflash-2.0-parentframe"},
        {UiStrings::kNoPlayerHtmlPressOk, L"<P align=\"center\">Press OK button when install finished.</P>"},
        {UiStrings::kNoPlayerHtmlContact,
         L"<P>If you have a question about installing the Adobe Flash Player, please contact with Adobe Systems.</P>"},
        {UiStrings::kViewTypeName, L"zoFlash View"},
        {UiStrings::kPresetSizeFormat, L"%1%  ( %2%\u00D7%3% )"},
        {UiStrings::kScriptTextSeparator, L" "},
        {UiStrings::kLabelPageWidth, L"Width: "},
        {UiStrings::kLabelPageHeight, L"Height: "},
        {UiStrings::kCaptionSeparator, L" :"},
        {UiStrings::kUndoChangeMovieSize, L"Changes the width and height of the Flash"},
        {UiStrings::kActionOpenUrlFormat, L"Open URL <%1%> ( target : %2%)"},
        {UiStrings::kMissingPageTitle, L"'***missing***'"},
        {UiStrings::kKindInstanceShortFormat, L"%1%-"},
        {UiStrings::kPropertyHeaderSelectedFormat, L"%1% %2% selected"},
        {UiStrings::kClipboardLettersFormatName, L"zoflash- letters"},
        {UiStrings::kFilterAlbumPhotos,
         L"Image file|*.jpg;*.bmp;*.png;*.gif;*.tif|JPEG file (*.jpg)|*.jpg|BMP file (*.bmp)|*.bmp|PNG file "
         L"(*.png)|*.png|GIF file (*.gif)|*.gif|TIFF file (*.tif)|*.tif|All files (*.*)|*.*"},
        {UiStrings::kLoginIntro, L"Posting to the flash animation sharing site Pelliq\nInput your Pelliq ID and the password."},
        {UiStrings::kMsgVideoDisablesSoundSync,
         L"Due to presence of video, \"Synchronize Movie with Sound\" will be disabled"},
        {UiStrings::kVersionsKeyNewest, L"adus"},
        {UiStrings::kLabelDisplayedExposures, L"Number of displayed exposure&s : "},
        {UiStrings::kPickerColor2, L"C&olor :"},
        {UiStrings::kTitlePreviewWindowZoomFormat, L"Preview window ( %1%%% )"},
        {UiStrings::kPrefOutputHtmlDefault, L"Set the default value of \"Output HTML File\" to ON"},
        {UiStrings::kAddressItemHelp, L"Recipient 'display name' field is embedded in the"},
        {UiStrings::kUndoAlignRight, L"Rignt End"},
        {UiStrings::kUndoNewTexts, L"New Texts"},
        {UiStrings::kUndoChangeItemSetting, L"Change item setting"},
        {UiStrings::kToolPanelEyeDropper, L"Eye dropper"},
        {UiStrings::kCaptionOClock, L"O\u2019clock"},
        {UiStrings::kAnimationLabelFormat, L"Animation: %s(%d)"},
        {UiStrings::kChoice3SlightlyLarge, L"Slightly large"},
        {UiStrings::kChoice2SlightlyBig, L"Slightly big"},
        {UiStrings::kChoice8EqualSize, L"Equal size"},
        {UiStrings::kUnitDegree, L"\u00B0"},
        {UiStrings::kMenuSubEntryFormat, L"\u00BB %s"},
        {UiStrings::kMsgMovieClipInUseFormat,
         L"Movie clip '%1%' could not be deleted.\nIt is used by %4% located at %3% within %2%."},
        {UiStrings::kMsgPasteContainsClip,
         L"Failed to paste.\nThe object you tried to paste contains the move clip itself."},
        {UiStrings::kMsgOverwriteFormat, L"[%1%] is already exist.\nOverwrite?"},
        {UiStrings::kMsgSpreadItemsOverPages, L"Remove items from the page or spread them over more pages."},
        {UiStrings::kMsgPreviewFailed, L"Failed to preview."},
        {UiStrings::kMsgMovieNotWritten, L"The movie could not be written."},
        {UiStrings::kMsgIsComponentFile,
         L"This is a component file.\nWith the document open, from the menu select \"File\" - \"Load Component\"."},
        {UiStrings::kTipShowGrid, L"Show grip"},
        {UiStrings::kTipSnapToGrid, L"Snap to grip"},
        {UiStrings::kHelpChangeAnimation, L"From the list, select the animation to be changed."},
        {UiStrings::kPaneEditingWindow, L"Editing Window"},
        {UiStrings::kKeyRecentGradColor0Format, L"/RecentColorEx/gradColor0-%d"},
        {UiStrings::kAnimWavyUpward, L"Wavy upwar"},
        {UiStrings::kAnimLineUpTopAndBottom, L"Line up top and bottom"},
    };
    for (const auto& s : spots) {
        SCOPED_TRACE(wxString(s.text).utf8_string());
        // A mismatch does not end the loop, so one run reports all the rows that differ.
        EXPECT_EQ(s.entry, wxString(s.text));
    }
}

// Splits each address into scheme, host and path. The path must match exactly, while the host only
// has to be present, so a change of host does not break the test.
TEST(UiStrings, WebAddressesOpenedInABrowserCarryTheirScheme)
{
    const struct
    {
        const wxString& entry;
        const char* path;
    } urls[] = {
        {UiStrings::kSupportPageUrl, ""},
        {UiStrings::kVersionsFileUrl, "/versions/3/versions.txt"},
        {UiStrings::kDownloadPageUrl, "/newrelease/3/"},
        {UiStrings::kServiceHomePageUrl, "/"},
        {UiStrings::kServiceRegistrationUrl, "/user_regist.php"},
        {UiStrings::kProductHomePageUrl, "/"},
    };
    for (const auto& u : urls) {
        SCOPED_TRACE(u.entry.utf8_string());
        EXPECT_TRUE(u.entry.StartsWith("https://"));
        // Drops the 8 characters of the scheme. The check before it does not stop the loop, so for
        // an address without the scheme the host and path results mean nothing.
        const wxString rest = u.entry.Mid(std::strlen("https://"));
        // BeforeFirst gives back the whole string when there is no slash; the path compared below
        // is then empty. With a host "h" and the rest "h/newrelease/3/", the host has length 1 and
        // the path is "/newrelease/3/".
        const wxString host = rest.BeforeFirst('/');
        EXPECT_FALSE(host.empty());
        EXPECT_EQ(rest.Mid(host.length()), u.path);
    }
    // This entry is an HTML fragment with the address inside a link, so it is searched, not tested
    // at its start.
    EXPECT_NE(UiStrings::kNoPlayerHtmlInstallLink.Find("href=\"https://"), wxNOT_FOUND);
}

// Equal wordings are separate entries; their number in the table shows that
// none was dropped or merged.
TEST(UiStrings, EqualWordingsStaySeparateEntries)
{
    // The counts cover the whole table, so a new entry that reuses one of these wordings raises
    // its number here. "New Page" counts 1 although two undo commands show it, because both use
    // the same entry.
    const struct
    {
        const wchar_t* text;
        int count;
    } repeats[] = {
        {L"Quorvex Document", 2}, {L"mouse-click", 2}, {L"Action Settings...", 2}, {L"Image", 2},
        {L"Convert Anchor Point", 2}, {L"Small", 7}, {L"[None]", 3}, {L"Head", 2},
        {L"Back to editing the document", 3}, {L"Move to next page", 3}, {L"Move to previous page", 3},
        {L"Preview", 3}, {L"Automate Number of Frames", 2}, {L"Show previous exposure", 2},
        {L"Timing between characters", 2}, {L"Zoom in/out", 2}, {L"Direction", 2}, {L"New Page", 1},
        {L"Document", 3}, {L"...", 2}, {L"Fade in", 3},
    };
    for (const auto& r : repeats) {
        SCOPED_TRACE(wxString(r.text).utf8_string());
        int n = 0;
        // Matches by text, unlike IndexOf, and adds 1 for each equal entry. Only a complete match
        // counts: "Failed to preview." adds nothing to "Preview".
        for (size_t i = 0; i < UiStrings::kEntryCount; ++i)
            n += *UiStrings::kEntries[i].text == r.text;
        EXPECT_EQ(n, r.count);
    }
}

// The table mixes two placeholder styles: printf conversions for wxString::Format and numbered %1%
// marks for boost::wformat. An entry has to be used with the formatter its style belongs to. Boost
// throws when more or fewer arguments are fed than the text asks for, so a lost or added
// placeholder fails the test too.
TEST(UiStrings, PlaceholdersFormatAsIntended)
{
    EXPECT_EQ(wxString::Format(UiStrings::kZoomPercentFormat, 150), L"150%");
    EXPECT_EQ((boost::wformat(UiStrings::kMsgPreviewReducedFormat.ToStdWstring()) % 75).str(),
              L"Movie cannot be accommodated on the screen with the same magnification. Reducing to 75%.");
    // Arguments are fed by number, not in reading order: pad, page, position, user. The sentence
    // shows the fourth right after the first, then the third, then the second, so callers must
    // keep this feeding order whatever the wording.
    EXPECT_EQ((boost::wformat(UiStrings::kMsgDrawingPadInUseFormat.ToStdWstring()) % L"pad" % L"page 2" % L"(10, 20)" %
               L"Star")
                  .str(),
              L"Drawing pad 'pad' could not be deleted.\nIt is used by Star located at (10, 20) within page 2.");
    EXPECT_EQ((boost::wformat(UiStrings::kPresetSizeFormat.ToStdWstring()) % L"VGA" % 640 % 480).str(),
              L"VGA  ( 640\u00D7480 )");
    // The numbers agree with the message's own rule: 40000 items with a fill and an outline each
    // need 2 * 40000 = 80000 places, above the limit of 65535.
    EXPECT_EQ(
        (boost::wformat(UiStrings::kMsgTooManyItemsFormat.ToStdWstring()) % L"Crowd" % 40000 % 3 % 80000 % 65535).str(),
        L"The page \"Crowd\" shows too many items at once to publish: its 40000 items in frame 3 need 80000 "
        L"places, but a movie has at most 65535 for what it shows at one time (an item's fill and its outline "
        L"take one each).");
    // Fed as title, layers needed, limit, items shown at once. The two counts of layers come
    // before the count of items, so swapping arguments would still format but give a false
    // message.
    EXPECT_EQ(
        (boost::wformat(UiStrings::kMsgTooManyLayersFormat.ToStdWstring()) % L"Crowd" % 70000 % 65535 % 900).str(),
        L"The items of the page \"Crowd\" need 70000 layers to keep their stacking order, but a movie has at "
        L"most 65535 (the page shows up to 900 items at once).");
    EXPECT_EQ((boost::wformat(UiStrings::kMsgNoPreviewFileFormat.ToStdWstring()) % L"/tmp/run").str(),
              L"No temporary file for the movie could be made in the folder /tmp/run.");
    EXPECT_EQ((boost::wformat(UiStrings::kMsgPlayerFilesNotWrittenFormat.ToStdWstring()) % L"/tmp/run").str(),
              L"The preview's player files could not be written in the folder /tmp/run.");
}

// Labels are tied to numeric command ids, so renumbering a command breaks its row. The ids have
// gaps: 8266 and 8309 lie between labelled neighbours and yield an empty label, as do 0, -1 and
// 8395, just past the last labelled id.
TEST(UiStrings, UndoLabelsByCommandId)
{
    const struct
    {
        int id;
        const wchar_t* label;
    } rows[] = {
        {8242, L"New Folder"}, {8260, L"Load Component"}, {8265, L"Changes the width and height of the Flash"},
        {8267, L"Back to editing the document"}, {8269, L"New Movie Clip"}, {8271, L"New Drawing Pad"},
        {8273, L"New Flip Animation"}, {8275, L"Delete Library"}, {8277, L"New Library"}, {8279, L"New Page"},
        {8280, L"Delete Page"}, {8282, L"Remove Background"}, {8283, L"Move to next page"},
        {8284, L"Move to previous page"}, {8288, L"Apply Interaction to Page"}, {8291, L"New Rectangle"},
        {8292, L"New Circle"}, {8293, L"New Polygon"}, {8294, L"New Star"}, {8295, L"New Line"},
        {8296, L"debug_item_newmc"}, {8298, L"New Texts"}, {8300, L"Load Sound"}, {8301, L"Load Video"},
        {8302, L"New Pencil"}, {8303, L"New Pen"}, {8304, L"New Pemla Item"}, {8305, L"New Message Item"},
        {8306, L"Delete Item"}, {8307, L"Group Items"}, {8308, L"Ungroup"}, {8310, L"Convert to Mask Item"},
        {8311, L"Apply Interaction to Item"}, {8312, L"Change Texts"}, {8313, L"Change item setting"},
        {8315, L"Restore to Original Size"}, {8318, L"Left End"}, {8319, L"Center (horizontal)"},
        {8320, L"Rignt End"}, {8321, L"Top"}, {8322, L"Center (vertical)"}, {8323, L"Bottom"},
        {8324, L"Center of the Page (vertical)"}, {8325, L"Center of the Page (horizontal)"},
        {8326, L"Equal Spacing (horizontal)"}, {8327, L"Equal Spacing (vertical)"}, {8331, L"Bring to Front"},
        {8332, L"Bring Forward"}, {8333, L"Send Backward"}, {8334, L"Send Back"},
        {8336, L"Apply Sequential Overlay"}, {8337, L"Invert Overlay"}, {8341, L"Add Animation - Move Linearly"},
        {8342, L"Add Animation - Fade In"}, {8343, L"Add Animation - Fade Out"},
        {8344, L"Add Animation - Special Effect"}, {8364, L"Add Item"}, {8378, L"Change Property"},
        {8379, L"Set Timeline"}, {8380, L"Change Item Order"}, {8381, L"Paste Library Object"},
        {8382, L"Paste Page"}, {8383, L"Paste Item"}, {8384, L"Paste Effect"}, {8385, L"Change Size and Angle"},
        {8386, L"Set Variables"}, {8389, L"Fine Adjust Item"}, {8390, L"Copy Item"}, {8391, L"Replace Pages"},
        {8394, L"New Page"},
        // Ids without a label.
        {0, L""}, {-1, L""}, {8266, L""}, {8309, L""}, {8374, L""}, {8395, L""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(UiStrings::GetUndoLabel(r.id), r.label);
    }
    // Both page commands read the one entry; the label of 8364 is the tool
    // button's entry.
    EXPECT_EQ(&UiStrings::GetUndoLabel(8279), &UiStrings::kUndoNewPage);
    // Addresses are compared because a second entry reading "New Page" would pass a text
    // comparison. This also requires GetUndoLabel to return a reference to the table's entry, not
    // a temporary string.
    EXPECT_EQ(&UiStrings::GetUndoLabel(8394), &UiStrings::kUndoNewPage);
    EXPECT_EQ(&UiStrings::GetUndoLabel(8364), &UiStrings::kButtonAddItem);
}

// Sets 1 to 5 hold choices; the numbers tried outside them, 0, 6 and -1, give an empty list. Order
// matters, since a choice is identified by its position: "Clockwise" is index 0 in set 2 but index
// 1 in set 3, where "Do not rotate" comes first.
TEST(UiStrings, AnimationOptionSets)
{
    const struct
    {
        int set;
        std::vector<const wchar_t*> choices;
    } sets[] = {
        {0, {}},
        {1, {L"To the right", L"To the left"}},
        {2, {L"Clockwise", L"Counterclockwise"}},
        {3, {L"Do not rotate", L"Clockwise", L"Counterclockwise"}},
        {4, {L"Horizontally", L"Vertically"}},
        {5, {L"Horizontally", L"Vertically", L"Both"}},
        {6, {}},
        {-1, {}},
    };
    for (const auto& s : sets) {
        SCOPED_TRACE(s.set);
        const wxArrayString got = UiStrings::GetAnimationOptionSet(s.set);
        // Must end the test on a length mismatch, because the loop below runs to the size of the
        // returned list and would read past the end of a shorter expected one.
        ASSERT_EQ(got.size(), s.choices.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], s.choices[i]);
    }
}
}  // namespace
