// Test main for GUI test programs: starts a wxApp (under Xvfb in CI) and runs
// the tests from inside its event loop, so windows can be created, shown and
// painted. Listing the tests needs no display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>

#include <glib.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{

int g_result = 0;
// Toolkit warnings seen while no test ran.
int g_strayToolkitWarnings = 0;

// The toolkit's criticals and warnings fail the test that caused them: each
// is a layout or a call the toolkit refused, which the user never sees but
// the log fills with.
GLogWriterOutput FailOnToolkitWarning(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
{
    const bool serious = (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) != 0;
    std::string domain;
    std::string message;
    for (gsize i = 0; i < count; ++i) {
        const std::string key = fields[i].key;
        const auto* value = static_cast<const char*>(fields[i].value);
        const std::string text = fields[i].length < 0 ? value : std::string(value, size_t(fields[i].length));
        if (key == "GLIB_DOMAIN")
            domain = text;
        else if (key == "MESSAGE")
            message = text;
    }
    if (serious && domain == "Gtk") {
        const std::string line =
            "Gtk-" + std::string(level & G_LOG_LEVEL_CRITICAL ? "CRITICAL" : "WARNING") + " **: " + message;
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        if (test) {
            ADD_FAILURE() << "the toolkit complained during " << test->test_suite_name() << "." << test->name() << ": "
                          << line;
        } else {
            std::fprintf(stderr, "toolkit complaint outside the tests: %s\n", line.c_str());
            ++g_strayToolkitWarnings;
        }
    }
    return g_log_writer_default(level, fields, count, data);
}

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

}  // namespace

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
    g_log_set_writer_func(FailOnToolkitWarning, nullptr, nullptr);
    wxApp::SetInstance(new CTestApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "wxWidgets failed to start (is there a display?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    int rc = wxTheApp->OnRun();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc != 0 ? rc : (g_strayToolkitWarnings > 0 ? 1 : 0);
}
