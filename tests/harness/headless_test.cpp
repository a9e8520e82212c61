// The headless test main: wxWidgets' base library is initialised and no
// display is needed.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/mstream.h>
#include <wx/string.h>

#include <cstdlib>

TEST(HeadlessHarness, BaseLibraryWorksWithoutDisplay)
{
    // test.sh runs the headless programs with DISPLAY unset; a plain ctest
    // in a desktop session cannot show the no-display case.
    if (std::getenv("DISPLAY"))
        GTEST_SKIP() << "DISPLAY is set: run ./test.sh to check the no-display case";
    wxMemoryOutputStream out;
    out.Write("abc", 3);
    EXPECT_EQ(out.GetLength(), 3u);
    EXPECT_EQ(wxString::FromUTF8("\xc3\xa9").length(), 1u);
}
