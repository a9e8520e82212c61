// The key names and codes of key triggers, the variable ids and value
// texts, and the unit lists as the script dialogs read and write them.
#include "DialogTestSupport.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/ScriptListDialog.h"
#include "dialogs/ScriptUnitDialog.h"
#include "dialogs/VariableDialog.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/props/PropSchema.h"
#include "model/units/ZoKeyNames.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{

// The key codes of the SWF button key-press condition, written out from
// the file format's own list: the special keys have codes below 32, every
// other key is its ASCII character.
struct SSwfKey
{
    const char* name;
    int code;
};
// Row order matters, because the row number is the index that KeyCodeAt and FindKeyIndex work
// with. [Enter] is row 0, A is row 15, 0 comes after 9, and * is the last at row 52. A key
// inserted in the middle shifts the index of those after it.
const SSwfKey kSwfKeys[] = {
    {"[Enter]", 13},    {"[SPACE]", ' '}, {"[Left]", 1},   {"[Right]", 2},  {"[Up]", 14},       {"[Down]", 15},
    {"[Home]", 3},      {"[End]", 4},     {"[Insert]", 5}, {"[Delete]", 6}, {"[BackSpace]", 8}, {"[PageUp]", 16},
    {"[PageDown]", 17}, {"[Tab]", 18},    {"[Esc]", 19},   {"A", 'A'},      {"B", 'B'},         {"C", 'C'},
    {"D", 'D'},         {"E", 'E'},       {"F", 'F'},      {"G", 'G'},      {"H", 'H'},         {"I", 'I'},
    {"J", 'J'},         {"K", 'K'},       {"L", 'L'},      {"M", 'M'},      {"N", 'N'},         {"O", 'O'},
    {"P", 'P'},         {"Q", 'Q'},       {"R", 'R'},      {"S", 'S'},      {"T", 'T'},         {"U", 'U'},
    {"V", 'V'},         {"W", 'W'},       {"X", 'X'},      {"Y", 'Y'},      {"Z", 'Z'},         {"1", '1'},
    {"2", '2'},         {"3", '3'},       {"4", '4'},      {"5", '5'},      {"6", '6'},         {"7", '7'},
    {"8", '8'},         {"9", '9'},       {"0", '0'},      {"#", '#'},      {"*", '*'},
};

// Walks both tables in step and looks each key up both ways, from index to code and from code back
// to index and name. The way back also fails when two rows share a code, since FindKeyIndex can
// give only one index for it.
TEST(ScriptKeys, EveryRowNamesItsSwfKeyPressCode)
{
    // A size mismatch ends the test here, because the loop would read past the end of
    // kKeyNameTable if that were the shorter table.
    ASSERT_EQ(std::size(kSwfKeys), kKeyNameCount);
    for (size_t row = 0; row < std::size(kSwfKeys); ++row) {
        SCOPED_TRACE(row);
        const int index = static_cast<int>(row);
        EXPECT_EQ(kKeyNameTable[row].name, kSwfKeys[row].name);
        EXPECT_EQ(KeyCodeAt(index), kSwfKeys[row].code);
        EXPECT_EQ(FindKeyIndex(kSwfKeys[row].code), index);
        EXPECT_EQ(GetKeyName(kSwfKeys[row].code), kSwfKeys[row].name);
        // The condition field holds seven bits.
        EXPECT_GT(KeyCodeAt(index), 0);
        EXPECT_LT(KeyCodeAt(index), 128);
    }
}

// Both lookups answer -1 when there is no match, while a missing name is the empty string.
TEST(ScriptKeys, RowsOutsideTheTableHaveNoCode)
{
    // Valid rows are 0 to 52, so 53 is the first index past the end. -1 is also what wx controls
    // report when nothing is selected.
    for (int row : {-1, -2, 53, 54, 1000, INT_MIN, INT_MAX})
        EXPECT_EQ(KeyCodeAt(row), -1) << row;
    // 9 and 27 are the ASCII codes of Tab and Escape, but the table keeps those keys under 18 and
    // 19. 97 is a lower-case a, which has no row: only the capital, 65, does.
    for (int code : {0, 7, 9, 27, 97, 127, -1})
        EXPECT_EQ(FindKeyIndex(code), -1) << code;
    EXPECT_EQ(GetKeyName(42), "*");
    EXPECT_EQ(GetKeyName(7), "");
}

// Leading blanks and one sign are accepted, then digits up to the first other character, so "1 2"
// gives 1. The sign must touch its digit: "- 5" gives 0, the same result as text without a number.
// Values too large for an int stop at INT_MAX or INT_MIN and do not wrap.
TEST(ScriptDialogs, NumberFieldsReadTheirLeadingDecimal)
{
    const struct
    {
        const char* text;
        int value;
    } cases[] = {{"12", 12},
                 {"  -7x", -7},
                 {"+3", 3},
                 {"abc", 0},
                 {"", 0},
                 {"1 2", 1},
                 {"- 5", 0},
                 {"99999999999", INT_MAX},
                 {"-99999999999", INT_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseLeadingInt(c.text), c.value) << c.text;
}

// A whole value is written without a decimal point; any other gets exactly three decimals, padded
// with zeros, so 2.5 becomes "2.500".
TEST(VariableRecords, ValuesShowWholeOrWithThreeDecimals)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{3.0, "3"}, {2.5, "2.500"}, {-0.25, "-0.250"}, {0, "0"}, {-32768, "-32768"}, {32767.5, "32767.500"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatVariableValue(c.value), c.text) << c.value;
}

// The second argument is the id to try first. A start from 0 to 32767 is raised to 32768, a
// negative one is kept, and taken ids are then stepped over: from 100, with 32768 and 32769 in
// use, the result is 32770. In the last case 1700000001 is listed before 1700000000, so one pass
// over the records would end on an id that it had already gone by.
TEST(VariableRecords, NewIdsAreAboveTheReservedRangeAndUnused)
{
    EXPECT_EQ(NewVariableId({}, 1700000000), 1700000000);
    EXPECT_EQ(NewVariableId({}, 0), 32768);
    EXPECT_EQ(NewVariableId({}, 32767), 32768);
    EXPECT_EQ(NewVariableId({}, -5), -5);
    EXPECT_EQ(NewVariableId({{"a", 32768, 0}, {"b", 32769, 0}}, 100), 32770);
    // Two variables added within the same second get consecutive ids.
    VariableRecords records;
    records.push_back({"a", NewVariableId(records, 1700000000), 0});
    // The id is computed before push_back runs, so this call sees only the first record, finds
    // 1700000000 taken and moves on by one.
    records.push_back({"b", NewVariableId(records, 1700000000), 0});
    EXPECT_EQ(records[1].id, records[0].id + 1);
    // Taken ids met out of order are all stepped over.
    EXPECT_EQ(NewVariableId({{"c", 1700000001, 0}, {"a", 1700000000, 0}}, 1700000000), 1700000002);
}

// skipRow is the row whose own name does not count as a duplicate, with -1 for none. So "score"
// passes for row 0, but "lives" fails there because row 1 has it. "Score" fails too: names that
// differ only in case clash.
TEST(VariableRecords, NamesMustBeUnusedScriptIdentifiers)
{
    const VariableRecords records = {{"score", 40000, 0}, {"lives", 40001, 3}};
    const struct
    {
        const char* name;
        int skipRow;
        bool accepted;
    } cases[] = {
        {"count", -1, true}, {"_x1", -1, true},       {"$money", -1, true},     {"score", 0, true},
        {"", -1, false},     {"1st", -1, false},      {"two words", -1, false}, {"a-b", -1, false},
        {"var", -1, false},  {"function", -1, false}, {"score", -1, false},     {"Score", -1, false},
        {"lives", 0, false}, {" score", 1, false},    {"x;y", -1, false},       {"'q'", -1, false},
    };
    // CheckVariableName returns an empty string for a name it accepts.
    for (const auto& c : cases)
        EXPECT_EQ(CheckVariableName(c.name, records, c.skipRow).empty(), c.accepted) << c.name;
}

using dialogtest::Unit;

// Applying a list replaces what the page had and writes kind, number, text and target for both the
// trigger and the action.
TEST(ScriptUnitLists, AppliedListsCarryAllEightProperties)
{
    auto page = CZoPage::Create();
    auto* owner = dynamic_cast<IZoScriptUnitOwner*>(page.get());
    ASSERT_NE(owner, nullptr);
    // This unit must be gone afterwards: the count expected below is 2, not 3.
    owner->InsertAt(0, Unit(4097, 0, 258, 1));
    ScriptUnitEntries entries;
    entries.emplace_back(Unit(258, 0, 769, 0, "http://a.example/", "_blank"));
    // Changed on the entry's record after the entry was built from its unit, so the page must
    // receive the record's present values.
    entries.back().trigger.text = "sound";
    entries.back().trigger.target = "cond";
    entries.emplace_back(Unit(513, 'A', 257, 7));
    EXPECT_TRUE(CScriptUnitListModifier(entries).Modify(page.get()));
    // GetAt(1) below needs the second unit, so a wrong count ends the test.
    ASSERT_EQ(owner->GetCount(), 2);
    const auto first = owner->GetAt(0);
    EXPECT_EQ(first->GetInt(NPropId::kTriggerKind), 258);
    EXPECT_EQ(first->GetString(NPropId::kTriggerText), "sound");
    EXPECT_EQ(first->GetString(NPropId::kTriggerTarget), "cond");
    EXPECT_EQ(first->GetInt(NPropId::kActionKind), 769);
    EXPECT_EQ(first->GetString(NPropId::kActionText), "http://a.example/");
    EXPECT_EQ(first->GetString(NPropId::kActionTarget), "_blank");
    EXPECT_EQ(owner->GetAt(1)->GetInt(NPropId::kTriggerNumber), 'A');
    EXPECT_EQ(owner->GetAt(1)->GetInt(NPropId::kActionNumber), 7);
    // New objects: the entries' own units are not put into the page.
    EXPECT_NE(first, entries[0].unit);

    // An object without a unit list is left alone.
    auto variable = CZoVariable::Create();
    // False reports that nothing was modified.
    EXPECT_FALSE(CScriptUnitListModifier(entries).Modify(static_cast<CZoObj*>(variable.get())));
}

// Starts from two empty lists, which count as equal, then makes the pages differ in one respect at
// a time.
TEST(ScriptUnitLists, ListsCompareOnEveryScriptProperty)
{
    auto a = CZoPage::Create();
    auto b = CZoPage::Create();
    auto* x = dynamic_cast<IZoScriptUnitOwner*>(a.get());
    auto* y = dynamic_cast<IZoScriptUnitOwner*>(b.get());
    EXPECT_TRUE(CompareUnitLists(a.get(), b.get()));
    x->InsertAt(0, Unit(4097, 0, 769, 0, "u", "t"));
    EXPECT_FALSE(CompareUnitLists(a.get(), b.get()));
    y->InsertAt(0, Unit(4097, 0, 769, 0, "u", "t"));
    EXPECT_TRUE(CompareUnitLists(a.get(), b.get()));
    y->GetAt(0)->SetString(NPropId::kActionTarget, "_top");
    EXPECT_FALSE(CompareUnitLists(a.get(), b.get()));
    // Puts the action target back, so that the trigger target set next is the only difference
    // left.
    y->GetAt(0)->SetString(NPropId::kActionTarget, "t");
    y->GetAt(0)->SetString(NPropId::kTriggerTarget, "c");
    EXPECT_FALSE(CompareUnitLists(a.get(), b.get()));
    // Neither keeps a list: equal; only one does: different.
    auto variableA = CZoVariable::Create();
    auto variableB = CZoVariable::Create();
    EXPECT_TRUE(CompareUnitLists(variableA.get(), variableB.get()));
    EXPECT_FALSE(CompareUnitLists(variableA.get(), a.get()));
}

}  // namespace
