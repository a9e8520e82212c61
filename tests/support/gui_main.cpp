// Test main for GUI test programs: starts a wxApp (under Xvfb in CI) and runs
// the tests from inside its event loop, so windows can be created, shown and
// painted. Listing the tests needs no display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cstdio>
#include <cstring>

namespace {

int g_result = 0;

class CTestApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        // A dialog box for a log message would block the run.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        CallAfter([this] {
            g_result = RUN_ALL_TESTS();
            ExitMainLoop();
        });
        return true;
    }
    int OnRun() override
    {
        wxApp::OnRun();
        return g_result;
    }
};

bool IsListing(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0)
            return true;
    return false;
}

} // namespace

wxIMPLEMENT_APP_NO_MAIN(CTestApp);
// The macro also defines wxGetApp, which no test calls; taking its address
// keeps clang from warning about an unused function.
[[maybe_unused]] static CTestApp& (*const kTestAppGetter)() = &wxGetApp;

int main(int argc, char** argv)
{
    // InitGoogleTest takes its own flags out of argv: look first.
    const bool listing = IsListing(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();
    wxApp::SetInstance(new CTestApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "wxWidgets failed to start (is there a display?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    int rc = wxTheApp->OnRun();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
