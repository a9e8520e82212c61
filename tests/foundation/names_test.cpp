/*
 * Table tests for reading numbers from text and for numbering names. Two readers turn the start of
 * a text into an int and clamp what does not fit. SplitNameAndNumber cuts a trailing "(n)" off a
 * name, and the results of MakeNamesUnique follow the same reading of base and number when it
 * renumbers clashes.
 */
#include "foundation/base/Names.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zowx;

TEST(Names, StringToIntTable)
{
    struct Case { const char* text; int expected; };
    // Blanks and a sign may lead, 0x selects hexadecimal, and a leading 0 does not mean octal. The
    // lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int before the
    // minus is applied.
    const Case cases[] = {
        {" -0x1F", -31}, {"12abc", 12}, {"abc", 0}, {"0X10", 16}, {"010", 10},
        {"", 0}, {"+7", 7}, {"0x", 0}, {"\t 42 ", 42},
        {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
        {"0x7fffffff", 2147483647}, {"0x80000000", 2147483647}, {"-0x80000000", -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringToInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Names, LeadingDecimalIntTable)
{
    struct Case { const char* text; int expected; };
    // No hexadecimal here: "0x1F" stops at the x and gives 0.
    const Case cases[] = {
        {"12.5", 12}, {"  -3x", -3}, {"", 0}, {"x1", 0}, {"0x1F", 0}, {"+", 0},
        {"2147483647", 2147483647}, {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"-123456789012345678901234567890", -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeadingDecimalInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Names, IntToStringAndBlank)
{
    // -1 gives an empty text, while its neighbours -2 and 0 print as numbers.
    EXPECT_EQ(IntToString(-1), "");
    EXPECT_EQ(IntToString(-2), "-2");
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToString(-2147483647 - 1), "-2147483648");
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank(" \t\n "));
    EXPECT_FALSE(IsBlank(" 5 "));
}

TEST(Names, SplitNameAndNumberTable)
{
    struct Case { const char* name; const char* base; int number; };
    // A suffix that does not count, such as (0), (-3) or (), stays in the base and the number is
    // 1. A number too large for an int is still cut off, but clamped.
    const Case cases[] = {
        {"Item (12) ", "Item", 12}, {"Item(0)", "Item(0)", 1}, {"(5)", "", 5},
        {"12)", "12)", 1}, {"Item( 3 )", "Item", 3}, {"Item", "Item", 1},
        {"Item(-3)", "Item(-3)", 1}, {"x)", "x)", 1}, {"Item()", "Item()", 1},
        {"Item (2) x", "Item (2) x", 1}, {"A(99999999999)", "A", 2147483647},
        {"Page 1 (7)", "Page 1", 7}, {"", "", 1},
    };
    for (const Case& c : cases) {
        const SNameAndNumber s = SplitNameAndNumber(c.name);
        EXPECT_EQ(s.base, c.base) << '"' << c.name << '"';
        EXPECT_EQ(s.number, c.number) << '"' << c.name << '"';
    }
    EXPECT_EQ((SNameAndNumber{"Item", 3}).ToString(), "Item(3)");
    EXPECT_EQ((SNameAndNumber{"Item", 1}).ToString(), "Item");
    EXPECT_TRUE((SNameAndNumber{"A", 9}) < (SNameAndNumber{"B", 1}));
    // Numbers compare as numbers; as text, "A(10)" would sort before "A(2)".
    EXPECT_TRUE((SNameAndNumber{"A", 2}) < (SNameAndNumber{"A", 10}));
    EXPECT_TRUE((SNameAndNumber{"B", 1}) < (SNameAndNumber{"a", 1}));  // case-sensitive
}

TEST(Names, MakeNamesUniqueTable)
{
    struct Case {
        std::vector<const char*> existing, added, expected;
    };
    // A clash takes the highest number in use for its base plus one, counting names added earlier:
    // with X(5) and X(2) present, X(2) becomes X(6), X(9) is free and stays, and the second X(9)
    // becomes X(10). The new number may pass the int limit: 2147483648 follows 2147483647.
    const Case cases[] = {
        {{}, {"A", "A", "A(2)"}, {"A", "A(2)", "A(3)"}},
        {{"A(7)"}, {"A(7)", "A"}, {"A(8)", "A"}},
        {{"Item"}, {"Item", "Item"}, {"Item(2)", "Item(3)"}},
        {{"Item(3)"}, {"Item"}, {"Item"}},
        {{"Item", "Item(3)"}, {"Item(3)"}, {"Item(4)"}},
        {{"Item (2)"}, {"Item(2)"}, {"Item(3)"}},
        {{"Item"}, {"item"}, {"item"}},
        {{"Item "}, {"Item", "B  "}, {"Item(2)", "B  "}},
        {{"A(2147483647)"}, {"A(2147483647)"}, {"A(2147483648)"}},
        {{"A(2147483647)"},
         {"A(2147483647)", "A(2147483647)", "A(99999999999)"},
         {"A(2147483648)", "A(2147483649)", "A(2147483650)"}},
        {{"X(5)", "X(2)"}, {"X(2)", "X(9)", "X(9)"}, {"X(6)", "X(9)", "X(10)"}},
    };
    for (const Case& c : cases) {
        wxArrayString existing, added;
        for (const char* s : c.existing)
            existing.Add(s);
        for (const char* s : c.added)
            added.Add(s);
        const wxArrayString before = existing;
        MakeNamesUnique(existing, added);
        ASSERT_EQ(added.size(), c.expected.size());
        for (size_t i = 0; i < added.size(); ++i)
            EXPECT_EQ(added[i], c.expected[i]) << "case starting " << c.added[0] << ", entry " << i;
        EXPECT_EQ(existing, before);
    }
}
