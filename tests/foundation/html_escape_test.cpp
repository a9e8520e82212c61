/*
 * Runs one table of UTF-8 texts through both the UTF-8 and the wxString escaper, which must agree
 * on the references for five markup characters and leave the rest alone.
 */
#include "foundation/base/HtmlEscape.h"

#include <gtest/gtest.h>

namespace
{

TEST(HtmlEscape, MarkupCharactersBecomeReferencesAndAllElseStays)
{
    const struct
    {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"", ""},
        {"plain text 123", "plain text 123"},
        {"a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e&#39;f"},
        // An escaped text escaped again: its own ampersands are text too.
        {"&amp;&#39;", "&amp;amp;&amp;#39;"},
        {"'\"'", "&#39;&quot;&#39;"},
        {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC<", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC&lt;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zowx::EscapeHtmlUtf8(c.text), c.escaped) << c.text;
        // FromUTF8 gives an empty string for invalid UTF-8, so a row must hold valid text.
        EXPECT_EQ(zowx::EscapeHtml(wxString::FromUTF8(c.text)), wxString::FromUTF8(c.escaped)) << c.text;
    }
}

}  // namespace
