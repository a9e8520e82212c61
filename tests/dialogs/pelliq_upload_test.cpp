// The sharing service's address check and the page that posts the login.
#include "dialogs/PelliqUpload.h"
#include "foundation/base/HtmlEscape.h"

#include <gtest/gtest.h>

namespace
{
TEST(SharingServiceAddress, OnlyHttpsAddressesWithAHostAndNothingAfterThePathPass)
{
    const struct
    {
        const char* address;
        const char* cleaned;  // null: refused
    } cases[] = {
        {"https://pelliq.example", "https://pelliq.example"},
        {"  https://pelliq.example/ ", "https://pelliq.example"},
        {"HTTPS://127.0.0.1:8443/service//", "https://127.0.0.1:8443/service"},
        {"http://pelliq.example", nullptr},
        {"ftp://pelliq.example", nullptr},
        {"javascript:alert(1)", nullptr},
        {"pelliq.example", nullptr},
        {"https://", nullptr},
        {"https:///path", nullptr},
        {"https://user:pw@pelliq.example", nullptr},
        {"https://pelliq.example/?a=b", nullptr},
        {"https://pelliq.example/#top", nullptr},
        {"https://pelliq.example/\"><script>", nullptr},
        {"https://pel liq.example", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // The marker value shows that a refusal leaves the caller's string as it was; an empty
        // start could not be told from a cleared one.
        wxString cleaned = "untouched";
        wxString message;
        const bool ok = CheckSharingServiceAddress(c.address, cleaned, message);
        EXPECT_EQ(ok, c.cleaned != nullptr);
        if (c.cleaned) {
            EXPECT_EQ(cleaned, wxString(c.cleaned));
            EXPECT_TRUE(message.empty());
        } else {
            EXPECT_EQ(cleaned, "untouched");
            EXPECT_NE(message.Find("is not an https address"), wxNOT_FOUND) << message;
        }
    }
    wxString cleaned;
    wxString message;
    // The built-in default has to pass the same check as a typed address, and its cleaned form
    // must end at the host.
    EXPECT_TRUE(CheckSharingServiceAddress(kDefaultSharingServiceAddress, cleaned, message));
    EXPECT_TRUE(cleaned.EndsWith(".example"));
}

TEST(SharingLoginPage, ValuesAreEscapedSoTheyCannotLeaveTheirAttribute)
{
    // The ampersands of the entities must not be escaped again: "&b<" becomes "&amp;b&lt;", not
    // "&amp;b&amp;lt;".
    EXPECT_EQ(zowx::EscapeHtml("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&#39;f");
    const wxString page =
        BuildLoginPostPage("https://pelliq.example/loginpqv.php?act=process&x=\"", "i\"d", "p\"><script>x</script>&");
    EXPECT_NE(page.Find("<form method=\"post\" enctype=\"application/x-www-form-urlencoded\""), wxNOT_FOUND);
    // The address is escaped like the two values, so its own quote becomes &quot; and the
    // attribute ends at the quote the builder writes.
    EXPECT_NE(page.Find("action=\"https://pelliq.example/loginpqv.php?act=process&amp;x=&quot;\""), wxNOT_FOUND)
        << page;
    EXPECT_NE(page.Find("name=\"login_userid\" value=\"i&quot;d\""), wxNOT_FOUND) << page;
    EXPECT_NE(page.Find("name=\"login_pw\" value=\"p&quot;&gt;&lt;script&gt;x&lt;/script&gt;&amp;\""), wxNOT_FOUND)
        << page;
    // This covers the page's own markup too: a script element added by the builder would fail
    // here.
    EXPECT_EQ(page.Find("<script"), wxNOT_FOUND) << page;
}
}  // namespace
