// Test main for programs that need wxWidgets' base library but no display.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

#include <clocale>
#include <cstdio>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer init;
    if (!init.IsOk()) {
        std::fprintf(stderr, "wxWidgets failed to initialise\n");
        return 2;
    }
    // Tests check log output themselves; keep stderr for failures.
    wxLog::SetActiveTarget(new wxLogStderr);
    return RUN_ALL_TESTS();
}
