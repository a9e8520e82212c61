// What the benchmark programs that need a display share: timing one piece of
// work, the median of the runs, letting the toolkit handle pending events,
// and starting the toolkit around the run.
#pragma once

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace qzbench
{

// Milliseconds the work took.
inline double Ms(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Lets the toolkit handle what is pending, a millisecond apart each round.
inline void Pump(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
}

// A new private folder for the run that also holds its configuration (the
// program's settings go to the folder's XDG configuration path).
inline wxString MakePrivateRunFolder(const wxString& prefix)
{
    const wxString dir = wxFileName::CreateTempFileName(prefix);
    wxRemoveFile(dir);
    wxMkdir(dir);
    wxSetEnv("XDG_CONFIG_HOME", dir);
    return dir;
}

// Closes every document without asking, deletes the manager, and removes
// the run's folder.
inline void CloseEverything(wxDocManager* manager, const wxString& runFolder)
{
    for (wxDocument* open : manager->GetDocumentsVector())
        open->Modify(false);
    manager->Clear(true);
    delete manager;
    wxFileName::Rmdir(runFolder, wxPATH_RMDIR_RECURSIVE);
}

class CBenchApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};

// Starts the toolkit on the display, runs the benchmark and answers its
// exit code (2 when the toolkit cannot start).
inline int RunWithToolkit(int argc, char** argv, int (*run)())
{
    wxApp::SetInstance(new CBenchApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "wxWidgets failed to start (is there a display?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    const int rc = run();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}

}  // namespace qzbench
