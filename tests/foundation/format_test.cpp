/*
 * Runs FormatText through tables of patterns, then checks the small list and conversion helpers.
 * Patterns may use numbered directives such as %1% or printf ones such as %04x. A pattern that
 * cannot be filled comes back unchanged, with one logged message and no exception.
 */
#include "foundation/base/Format.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <locale>

using zolib::FormatText;

TEST(FormatText, PatternTable)
{
    struct Case { const char* what; std::function<wxString()> run; wxString expected; };
    // The literal is split after \x9f because a hex escape takes as many hex digits as follow, and
    // the e would be read as one.
    const wxString umlaut = wxString::FromUTF8("Gr\xc3\xb6\xc3\x9f" "e \xf0\x9f\x98\x80");
    // In the hex cases 26 is 0x1a, padded to four digits as 001a, and 3 padded to two is 03.
    // Surplus arguments are dropped, whereas a missing one makes the pattern fail in the next
    // test.
    const Case cases[] = {
        {"number", [] { return FormatText<int>("%1%", 42); }, "42"},
        {"extra argument ignored", [] { return FormatText<int>("no value", 42); }, "no value"},
        {"order by number", [] { return FormatText<int, int>("%2%-%1%", 1, 2); }, "2-1"},
        {"repeated", [] { return FormatText<wxString>("%1% and %1%", "ab"); }, "ab and ab"},
        {"hex", [] { return FormatText<int>("%04x.gif", 26); }, "001a.gif"},
        {"hex pair", [] { return FormatText<int, int>("%04x_%02x.gif", 26, 3); }, "001a_03.gif"},
        {"printf directives", [] { return FormatText<wxString, int>("%s(%d)", "Item", 3); }, "Item(3)"},
        {"script line",
         [] { return FormatText<wxString, wxString>("if ( %1% ){  %2%; }", "a>1", "stop()"); },
         "if ( a>1 ){  stop(); }"},
        {"by reference",
         [] {
             const wxString a = "x", b = "y";
             return FormatText<const wxString&, const wxString&>("%2%%1%", a, b);
         },
         "yx"},
        {"preview line",
         [] {
             return FormatText<wxString, int, int, int, int, int>(
                 "movie_path=../%1%&w=%2%&h=%3%&bgcol=%4%&scale=%5%&loop=%6%", "m.swf", 550, 400,
                 16777215, 1, 0);
         },
         "movie_path=../m.swf&w=550&h=400&bgcol=16777215&scale=1&loop=0"},
        {"negative", [] { return FormatText<int, wxString>("%1% %2%", -7, "z"); }, "-7 z"},
        {"non-ASCII", [&] { return FormatText<wxString>("[%1%]", umlaut); }, "[" + umlaut + "]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.what;
}

TEST(FormatText, BadPatternFallsBackToTheRawPatternAndLogs)
{
    struct Case { const char* pattern; std::function<wxString(const wxString&)> run; };
    // The first, second and last patterns ask for more values than they get: %3%, for example, has
    // only two to draw on. The others have a percent sign that begins no complete directive.
    const Case cases[] = {
        {"only %2%", [](const wxString& p) { return FormatText<int>(p, 1); }},
        {"%1% and %3%", [](const wxString& p) { return FormatText<int, int>(p, 1, 2); }},
        {"at 50%", [](const wxString& p) { return FormatText<int>(p, 1); }},
        {"%1", [](const wxString& p) { return FormatText<wxString>(p, "a"); }},
        {"%s and %s", [](const wxString& p) { return FormatText<wxString>(p, "a"); }},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so earlier patterns do not add to the count of one below.
        CLogCapture log;
        wxString result;
        EXPECT_NO_THROW(result = c.run(c.pattern)) << c.pattern;
        EXPECT_EQ(result, c.pattern);
        ASSERT_EQ(log.messages.size(), 1u) << c.pattern;
        EXPECT_NE(log.messages[0].find(c.pattern), wxString::npos) << log.messages[0];
    }
}

namespace {

// Punctuation that would show if it leaked in: 1234567 would become 1.234.567 and 2.5 would become
// 2,5.
struct CGroupingPunct : std::numpunct<wchar_t>
{
    wchar_t do_thousands_sep() const override { return L'.'; }
    // The group size is the character's value, so this is the byte 3 and not the digit.
    std::string do_grouping() const override { return "\3"; }
    wchar_t do_decimal_point() const override { return L','; }
};

} // namespace

TEST(FormatText, NumbersIgnoreTheGlobalLocale)
{
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CGroupingPunct));
    const wxString big = FormatText<int>("%1%", 1234567);
    const wxString real = FormatText<double>("%1%", 2.5);
    // Restore before the checks, so that they and later tests run under the usual punctuation.
    std::locale::global(previous);
    EXPECT_EQ(big, "1234567");
    EXPECT_EQ(real, "2.5");
}

TEST(FormatHelpers, ListsAndConversions)
{
    // The repeated a shows that duplicates and order are kept.
    const wxArrayString three = zolib::MakeArrayString3("a", "b", "a");
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0], "a");
    EXPECT_EQ(three[1], "b");
    EXPECT_EQ(three[2], "a");
    const wxArrayString seven = zolib::MakeArrayString7("7", "6", "5", "4", "3", "2", "1");
    ASSERT_EQ(seven.size(), 7u);
    EXPECT_EQ(seven[0], "7");
    EXPECT_EQ(seven[6], "1");
    EXPECT_EQ(zolib::MakeArrayString2("x", "y")[1], "y");
    EXPECT_EQ(zolib::MakeArrayString5("1", "2", "3", "4", "5")[4], "5");
    EXPECT_EQ(zolib::MakeArrayString6("1", "2", "3", "4", "5", "6")[5], "6");

    // Values beyond either end clamp to 0 or 255. The smallest int is written as a subtraction
    // because 2147483648 does not fit an int before the minus applies.
    const std::pair<int, int> bytes[] = {{-5, 0}, {0, 0}, {1, 1}, {128, 128}, {254, 254},
                                         {255, 255}, {1000, 255}, {-2147483647 - 1, 0}};
    for (const auto& b : bytes)
        EXPECT_EQ(zowx::ClampToByte(b.first), b.second) << b.first;

    EXPECT_EQ(zowx::BoolToString(true), "1");
    EXPECT_EQ(zowx::BoolToString(false), "0");
}
