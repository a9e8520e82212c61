// The headless test main: wxWidgets' base library is initialised and no
// display is needed.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/mstream.h>
#include <wx/string.h>

#include <cstdlib>

TEST(HeadlessHarness, BaseLibraryWorksWithoutDisplay)
{
    EXPECT_EQ(std::getenv("DISPLAY"), nullptr);
    wxMemoryOutputStream out;
    out.Write("abc", 3);
    EXPECT_EQ(out.GetLength(), 3u);
    EXPECT_EQ(wxString::FromUTF8("\xc3\xa9").length(), 1u);
}
