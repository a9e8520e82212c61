// What the benchmark programs that need a display share: timing one piece of
// work, the median of the runs, and starting the toolkit around the run.
#pragma once

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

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
