// The main of a test program that runs the program's own application object:
// a private home (a configuration that asks nothing about update checks, the
// lock and the runtime folder), a work folder that is the current one, and a
// document of the work folder named on the command line. The tests run from
// the application object the caller makes; the folder goes at the end.
#pragma once

#include "platform/gl/DrawingHeap.h"
#include "platform/player/PlayerControl.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qztest
{

// The program's application object, which runs the tests once it has
// started; PrepareRun comes first (a program writes its document there).
template <class TApp> class CTestsAfterStart : public TApp
{
public:
    bool OnInit() override
    {
        if (!PrepareRun() || !TApp::OnInit())
            return false;
        this->CallAfter([this] {
            m_result = RUN_ALL_TESTS();
            this->ExitMainLoop();
        });
        return true;
    }
    int OnRun() override
    {
        TApp::OnRun();
        return m_result;
    }

protected:
    virtual bool PrepareRun() { return true; }

private:
    int m_result = 1;
};

// makeApp gets the run's folder and the document's path, which it writes
// before the application object opens it.
inline int RunProgramTests(int argc, char** argv, const std::string& name, const std::string& documentName,
                           const std::function<wxApp*(const std::string& dir, const std::string& document)>& makeApp)
{
    const bool listing = [&] {
        for (int i = 1; i < argc; ++i)
            if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0)
                return true;
        return false;
    }();
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();

    std::string pattern = "/tmp/qz_" + name + "_XXXXXX";
    if (!mkdtemp(pattern.data()))
        return 2;
    const std::string dir = pattern;
    const std::string home = dir + "/home";
    const std::string config = home + "/.config/HARVELLON";
    const std::string work = dir + "/work";
    for (const std::string& folder : {home, home + "/.config", config, work, dir + "/run"})
        mkdir(folder.c_str(), 0700);
    if (FILE* f = std::fopen((config + "/Quorvex3 Free Edition.conf").c_str(), "w")) {
        std::fputs("[Preferences]\nask check updates=0\n", f);
        std::fclose(f);
    }
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (dir + "/run").c_str(), 1);
    if (chdir(work.c_str()) != 0)
        return 2;

    NZoGL::PrepareHeapForDrawing();
    NPlayer::PrepareLocaleForPlayer();
    std::string document = work + "/" + documentName;
    std::vector<char*> args(argv, argv + argc);
    args.push_back(document.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    wxApp::SetInstance(makeApp(dir, document));
    if (!wxEntryStart(count, args.data())) {
        std::fprintf(stderr, "wxWidgets failed to start (is there a display?)\n");
        return 2;
    }
    int rc = 1;
    if (wxTheApp->CallOnInit())
        rc = wxTheApp->OnRun();
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return rc;
}

}  // namespace qztest
