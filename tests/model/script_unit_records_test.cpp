// Script-unit records: reading them from a unit, the factories, and the
// lines that describe triggers and actions; the key table behind key
// triggers.
#include "model/document/ZoDocRoot.h"
#include "model/units/ZoKeyNames.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/units/ZoScriptUnitRecords.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

using namespace NPropId;
using namespace NScriptUnitObj;

namespace {

// Shortens the case tables. For a trigger the target field holds the condition that is shown after
// "if"; for an action it is what the action applies to.
SUnitRecord Record(int kind, int number, const wxString& text = wxString(), const wxString& target = wxString())
{
    return SUnitRecord{kind, number, text, target};
}

// Compares field by field, so a failure shows which one differs. gtest reports the line in this
// helper and not the caller's, so the printed values have to identify the record.
void ExpectRecord(const SUnitRecord& r, int kind, int number, const wxString& text, const wxString& target)
{
    EXPECT_EQ(r.kind, kind);
    EXPECT_EQ(r.number, number);
    EXPECT_EQ(r.text, text);
    EXPECT_EQ(r.target, target);
}

// The kind selects the sentence, number and text fill it in, and a non-empty target adds " if (
// ... )" at the end, even after "Not supported".
TEST(ScriptUnitRecords, TriggerDescriptions)
{
    struct Case { SUnitRecord trigger; const wchar_t* text; };
    // Kinds 257 and 258 read the same. 4098 means the top of the page when its number is 0 and a
    // frame otherwise, negative ones included. The percent signs in "Bell %1%" and "100%" must
    // come out as they are, which would fail if user text were used as a format string.
    const Case cases[] = {
        {Record(257, 0), L"mouse-click"},
        {Record(258, 0), L"mouse-click"},
        {Record(258, 0, "", "x > 1"), L"mouse-click if ( x > 1 )"},
        {Record(259, 0), L"mouse-out"},
        {Record(260, 0), L"mouse-over"},
        {Record(513, 65), L"Pressed 'A' on keyboard"},
        {Record(513, 13), L"Pressed '[Enter]' on keyboard"},
        {Record(513, 18), L"Pressed '[Tab]' on keyboard"},
        {Record(513, 9), L"Pressed '' on keyboard"},      // wx's Tab is no stored key
        {Record(513, 97), L"Pressed '' on keyboard"},     // nor is a lower-case letter
        {Record(4097, 0), L"When reached the end of page"},
        {Record(4098, 0), L"At the top of page"},
        {Record(4098, 24), L"At the frame 24"},
        {Record(4098, -3), L"At the frame -3"},
        {Record(4098, 12000, "", "100%"), L"At the frame 12000 if ( 100% )"},
        {Record(4099, 0, "Bell %1%"), L"When sound Bell %1% ends"},
        {Record(0, 0), L"Not supported"},
        {Record(514, 0), L"Not supported"},
        {Record(4100, 0, "", "c"), L"Not supported if ( c )"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetTriggerText(c.trigger), wxString(c.text)) << c.text;
}

// Describes actions against a document with two pages, since a move to a page stores only the
// page's id and the title has to be looked up.
TEST(ScriptUnitRecords, ActionDescriptions)
{
    auto root = CZoDocRoot::Create();
    root->InitAsNew();  // "Page1" with page id 1
    auto second = CZoPage::Create();
    second->SetString(kTitle, "Intro %1%");
    // Gives the page its id, which must happen before the id is read below. InitAsNew has used 1,
    // so this one gets 2.
    root->NewPageId(second);
    root->AppendPage(second);
    const int secondId = second->GetInt(kPageId);
    ASSERT_EQ(secondId, 2);

    struct Case { SUnitRecord action; const wchar_t* text; };
    // The number of kind 257 is a page id, that of 258 a relative move: -1, 0 and 1 have their own
    // words and others are printed as they are. Kind numbers are separate from those of triggers:
    // 513 is a key press there and Stop here.
    const Case cases[] = {
        {Record(257, 1), L"Move to Page1"},
        {Record(257, secondId), L"Move to Intro %1%"},
        {Record(257, 99), L"Move to '***missing***'"},
        {Record(258, -1), L"Move to previous page"},
        {Record(258, 0), L"Move to top of page"},
        {Record(258, 1), L"Move to next page"},
        {Record(258, 5), L"Move to 5"},
        {Record(258, -2), L"Move to -2"},
        {Record(513, 0, "", "clip1"), L"Stop"},
        {Record(514, 0), L"Replay"},
        {Record(769, 0, "http://example.com/?q=%s", "_blank"), L"Open URL <http://example.com/?q=%s> ( target : _blank)"},
        {Record(769, 0, "http://example.com/"), L"Open URL <http://example.com/> ( target : )"},
        {Record(2049, 0, "gotoAndPlay(3);"), L"Specify Action : gotoAndPlay(3);"},
        {Record(0, 0), L"Unsupported action."},
        {Record(2050, 0), L"Unsupported action."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetActionText(c.action, root), wxString(c.text)) << c.text;

    // Without a root no page can be named; a deleted page is missing too.
    EXPECT_EQ(GetActionText(Record(257, 1), nullptr), "Move to '***missing***'");
    // Comes after the table, which still names this page. The variable second keeps the page
    // object alive, so the title goes missing because the document no longer lists the page.
    root->RemovePageObject(second);
    EXPECT_EQ(GetPageTitleById(secondId, root), "'***missing***'");
    EXPECT_EQ(GetPageTitleById(1, root), "Page1");
}

// The kinds are written as plain numbers because these are the values stored in the properties; a
// renumbered constant must fail here.
TEST(ScriptUnitRecords, FactoriesMakeTheirKinds)
{
    ExpectRecord(MakeGotoPageAction(7), 257, 7, "", "");
    ExpectRecord(MakeGotoPageAction(7, "clip"), 257, 7, "", "clip");
    ExpectRecord(MakeMovePageAction(-1), 258, -1, "", "");
    ExpectRecord(MakeMovePageAction(1, "clip"), 258, 1, "", "clip");
    ExpectRecord(MakeStopAction(), 513, 0, "", "");
    ExpectRecord(MakeStopAction("clip"), 513, 0, "", "clip");
    ExpectRecord(MakeReplayAction(), 514, 0, "", "");
    ExpectRecord(MakeReplayAction("clip"), 514, 0, "", "clip");
    ExpectRecord(MakeOpenUrlAction("http://a/", "_top"), 769, 0, "http://a/", "_top");

    // A new click trigger gets 258, although 257 is described with the same words.
    ExpectRecord(MakeMouseClickTrigger(""), 258, 0, "", "");
    ExpectRecord(MakeMouseOutTrigger("c"), 259, 0, "", "c");
    ExpectRecord(MakeMouseOverTrigger(""), 260, 0, "", "");
    ExpectRecord(MakeEndOfPageTrigger(""), 4097, 0, "", "");
    ExpectRecord(MakeKeyTrigger(14, ""), 513, 14, "", "");
    ExpectRecord(MakeFrameTrigger(30, "c"), 4098, 30, "", "c");
    // The same kind as a frame trigger, told apart only by the number 0, so MakeFrameTrigger(0,
    // "") would describe the top of the page as well.
    ExpectRecord(MakeTopOfPageTrigger(""), 4098, 0, "", "");
    ExpectRecord(MakeTrigger(4099, "c"), 4099, 0, "", "c");
    ExpectRecord(SUnitRecord(), 0, 0, "", "");
}

// Follows the properties of a unit into the two records and from there into one line of text, then
// builds an entry from records alone.
TEST(ScriptUnitRecords, UnitEntryReadsBothRecordsAndDescribesItself)
{
    auto unit = CZoScriptUnit::Create();
    unit->SetInt(kTriggerKind, 4098);
    unit->SetInt(kTriggerNumber, 0);
    unit->SetString(kTriggerTarget, "");
    unit->SetInt(kActionKind, 513);
    unit->SetString(kActionTarget, "clip");
    // Stop does not mention its text, but the record must still carry it, as must the trigger text
    // set below.
    unit->SetString(kActionText, "ignored");
    unit->SetString(kTriggerText, "sound");

    const CScriptUnit entry(unit);
    EXPECT_EQ(entry.unit, unit);
    ExpectRecord(entry.trigger, 4098, 0, "sound", "");
    ExpectRecord(entry.action, 513, 0, "ignored", "clip");
    // Trigger first, then action, joined by a space. The null root is enough because no page has
    // to be named.
    EXPECT_EQ(entry.GetText(nullptr), "At the top of page Stop");

    // The constructor takes the action before the trigger, the reverse of their order in the text.
    const CScriptUnit made(MakeOpenUrlAction("http://a/", ""), MakeKeyTrigger(32, "go"), nullptr);
    EXPECT_EQ(made.GetText(nullptr), "Pressed '[SPACE]' on keyboard if ( go ) Open URL <http://a/> ( target : )");

    // An entry without a unit holds empty records.
    const CScriptUnit empty(std::shared_ptr<CZoScriptUnit>{});
    ExpectRecord(empty.trigger, 0, 0, "", "");
    EXPECT_EQ(empty.GetText(nullptr), "Not supported Unsupported action.");
}

TEST(KeyNames, TableRowsAndLookups)
{
    // 15 named keys, 26 letters, 10 digits, # and * make 53. ASSERT, because the loops below index
    // the table up to row 52.
    ASSERT_EQ(kKeyNameCount, 53u);
    struct Row { size_t row; const char* name; int code; };
    const Row rows[] = {
        {0, "[Enter]", 13},  {1, "[SPACE]", 32},   {2, "[Left]", 1},       {3, "[Right]", 2},
        {4, "[Up]", 14},     {5, "[Down]", 15},    {6, "[Home]", 3},       {7, "[End]", 4},
        {8, "[Insert]", 5},  {9, "[Delete]", 6},   {10, "[BackSpace]", 8}, {11, "[PageUp]", 16},
        {12, "[PageDown]", 17}, {13, "[Tab]", 18}, {14, "[Esc]", 19},      {15, "A", 65},
        {40, "Z", 90},       {41, "1", 49},        {49, "9", 57},          {50, "0", 48},
        {51, "#", 35},       {52, "*", 42},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(kKeyNameTable[r.row].name, r.name) << r.row;
        EXPECT_EQ(kKeyNameTable[r.row].code, r.code) << r.row;
        // Looks the name up again by code, which works only while no earlier row has the same
        // code.
        EXPECT_EQ(GetKeyName(r.code), r.name) << r.code;
    }
    for (int letter = 0; letter < 26; ++letter)
        EXPECT_EQ(kKeyNameTable[15 + letter].code, 'A' + letter);
    // Codes without a row give an empty name, among them 9 and 27, which are wx's own Tab and
    // Escape.
    for (int code : {0, -1, 7, 9, 27, 97, 127, 300})
        EXPECT_EQ(GetKeyName(code), "") << code;
}

TEST(KeyNames, WxKeysMapToStoredCodes)
{
    struct Case { int wx; int code; };
    // Lower-case letters become capitals, so 'a' (97) gives 65, and numeric pad keys share the
    // code of their main key. 1 and 18 are stored codes, not wx keys with a row, so a code that
    // was already converted gives -1.
    const Case cases[] = {
        {WXK_RETURN, 13}, {WXK_NUMPAD_ENTER, 13}, {WXK_SPACE, 32},   {WXK_LEFT, 1},
        {WXK_RIGHT, 2},   {WXK_UP, 14},           {WXK_DOWN, 15},    {WXK_NUMPAD_UP, 14},
        {WXK_HOME, 3},    {WXK_END, 4},           {WXK_INSERT, 5},   {WXK_DELETE, 6},
        {WXK_BACK, 8},    {WXK_PAGEUP, 16},       {WXK_PAGEDOWN, 17}, {WXK_TAB, 18},
        {WXK_ESCAPE, 19}, {'a', 65},              {'Q', 81},         {'z', 90},
        {'0', 48},        {'7', 55},              {WXK_NUMPAD3, 51}, {'#', 35},
        {'*', 42},        {WXK_NUMPAD_MULTIPLY, 42},
        // Keys without a row.
        {WXK_F1, -1},     {'+', -1},              {1, -1},           {18, -1},
        {WXK_SHIFT, -1},  {0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyCodeFromWxKey(c.wx), c.code) << c.wx;
        // Ties the two functions together: a code that the conversion returns must also have a
        // name to show.
        if (c.code >= 0) {
            EXPECT_NE(GetKeyName(c.code), "") << c.wx;
        }
    }
}

} // namespace
