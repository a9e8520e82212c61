// How opening a document in its window grows with the document: a page of N
// nested groups (what Ctrl+A, Ctrl+G repeated makes) for N = 10, 20 and 40,
// and a document of long strings (the document's and the page's titles, an
// item's title and a dynamic text's text) of 20 KB beside one of 20 MB and
// one of 100 MB. Each
// open runs in a child process of its own: the document is opened through
// the shell's document manager, its window shown and the events pumped until
// the program is idle; the child's peak memory is read when it ends. Run
// under Xvfb on two cores:
//   taskset -c 0,1 xvfb-run -a -s '-screen 0 1280x1024x24' build/bin/open_bench
// Figures: open_nested_N_ms for each N, with the ratios of 20 to 10 and 40 to
// 20 (at most about 2 when time grows linearly); open_text_20KB_ms,
// open_text_20MB_ms and open_text_100MB_ms, the 20 MB one's ratio to the
// 20 KB one beside the ratio of the file sizes, what 100 MB adds over what
// 20 MB adds (5 in proportion), the peak memory of each open divided by its
// file size, and the peak's growth over the file's growth.
// `open_bench --write-text BYTES PATH` and `--write-nested N PATH` write
// one document alone; `open_bench --open PATH` opens one as the child does.
#include "bench/support/GuiBench.h"
#include "app/ZoDocManager.h"
#include "app/shell/MainFrame.h"
#include "commands/ZoFlashDocument.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "view/MainView.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using zowx::geom::CPointF;

std::shared_ptr<CZoDocRoot> NewRoot()
{
    auto root = CZoDocRoot::Create();
    root->InitAsNew();
    return root;
}

// Two rectangles, grouped, and the group grouped again until there are
// `depth` groups.
std::shared_ptr<CZoDocRoot> NestedGroups(int depth)
{
    auto root = NewRoot();
    std::vector<std::shared_ptr<CZoItem>> members;
    for (int i = 0; i < 2; ++i) {
        auto rect = CZoRectItem::Create();
        rect->SetCenter(CPointF(100 + 60 * i, 100));
        rect->SetSize(CPointF(40, 30));
        members.push_back(rect);
    }
    for (int level = 0; level < depth; ++level) {
        auto group = CZoTiedItem::Create();
        for (const auto& member : members)
            group->AppendItem(member);
        group->SetCenter(CPointF(130, 100));
        group->SetSize(CPointF(100, 30));
        members.assign(1, group);
    }
    root->GetPage(0)->AppendItem(members.front());
    root->LinkChildrenToRoot();
    return root;
}

// Four strings of a quarter of `bytes` each.
std::shared_ptr<CZoDocRoot> LongStrings(std::size_t bytes)
{
    auto root = NewRoot();
    std::wstring text;
    text.reserve(bytes / 4);
    static const wchar_t kWords[] = L"The quick brown fox jumps over the lazy dog. ";
    while (text.size() < bytes / 4)
        text += kWords;
    text.resize(bytes / 4);
    const wxString s(text);
    root->SetString(NPropId::kTitle, s);
    root->GetPage(0)->SetString(NPropId::kTitle, s);
    auto field = CZoDynamicTextItem::Create();
    field->SetCenter(CPointF(200, 150));
    field->SetSize(CPointF(300, 200));
    field->SetString(NPropId::kTitle, s);
    field->SetString(NPropId::kDynTextText, s);
    root->GetPage(0)->AppendItem(field);
    root->LinkChildrenToRoot();
    return root;
}

bool Save(const std::shared_ptr<CZoDocRoot>& root, const wxString& path)
{
    CZoFlashDocument doc;
    doc.SetDocRoot(root);
    wxFileOutputStream out(path);
    return out.IsOk() && doc.SaveToStream(out);
}

// The child's part: open, show, pump until idle; prints the milliseconds.
const char* g_openPath = nullptr;

int OpenAndShow()
{
    double ms = 0;
    wxDocument* document = nullptr;
    ms = qzbench::Ms([&] {
        auto* manager = new CZoFlashApp::CZoDocManager;
        document = manager->CreateDocument(wxString::FromUTF8(g_openPath), wxDOC_SILENT);
        auto* view = document ? dynamic_cast<CMainView*>(document->GetFirstView()) : nullptr;
        auto* frame = view ? dynamic_cast<CMainFrame*>(view->GetFrame()) : nullptr;
        if (!frame)
            return;
        frame->SetSize(1280, 900);
        frame->Show();
        for (int i = 0; i < 20; ++i) {
            wxTheApp->Yield(true);
            wxTheApp->ProcessIdle();
        }
    });
    if (!document) {
        std::fprintf(stderr, "could not open %s\n", g_openPath);
        return 1;
    }
    std::printf("%.3f\n", ms);
    std::fflush(stdout);
    _exit(0);  // the parent reads the figures; the window's teardown is no part of them
}

struct SOpen
{
    double ms = -1;
    double peakBytes = 0;
    double fileBytes = 0;
};

// Opens the file in a new process of this program and reads back its time
// and its peak resident size.
SOpen MeasureOpen(const char* self, const wxString& path)
{
    SOpen result;
    wxFileName name(path);
    result.fileBytes = static_cast<double>(name.GetSize().GetValue());
    int channel[2];
    if (pipe(channel) != 0)
        return result;
    const std::string file = path.utf8_string();
    const pid_t child = fork();
    if (child == 0) {
        dup2(channel[1], 1);
        close(channel[0]);
        close(channel[1]);
        execl(self, self, "--open", file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(channel[1]);
    char buffer[64] = {};
    const ssize_t got = read(channel[0], buffer, sizeof buffer - 1);
    close(channel[0]);
    int status = 0;
    rusage usage = {};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || got <= 0)
        return result;
    result.ms = std::atof(buffer);
    result.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    return result;
}

// The median of three opens' times; the peak of the last.
SOpen MedianOpen(const char* self, const wxString& path)
{
    std::vector<double> times;
    SOpen last;
    for (int run = 0; run < 3; ++run) {
        last = MeasureOpen(self, path);
        times.push_back(last.ms);
    }
    last.ms = qzbench::Median(times);
    return last;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--write-text") == 0) {
        // The long-strings document of that many bytes, for a profiler.
        wxInitializer toolkit;
        return Save(LongStrings(std::strtoul(argv[2], nullptr, 10)), wxString::FromUTF8(argv[3])) ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "--write-nested") == 0) {
        wxInitializer toolkit;
        return Save(NestedGroups(std::atoi(argv[2])), wxString::FromUTF8(argv[3])) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--open") == 0) {
        g_openPath = argv[2];
        return qzbench::RunWithToolkit(argc - 2, argv, OpenAndShow);
    }
    wxInitializer toolkit;
    const wxString folder = wxFileName::CreateTempFileName("open-bench");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder, 0700);
    const char* self = "/proc/self/exe";
    char resolved[4096] = {};
    if (readlink(self, resolved, sizeof resolved - 1) > 0)
        self = resolved;

    double nestedMs[3] = {};
    const int depths[3] = {10, 20, 40};
    for (int i = 0; i < 3; ++i) {
        const wxString path = wxString::Format("%s/nested-%d.zof", folder, depths[i]);
        if (!Save(NestedGroups(depths[i]), path))
            return 1;
        nestedMs[i] = MedianOpen(self, path).ms;
        std::printf("open_nested_%d_ms = %.1f\n", depths[i], nestedMs[i]);
    }
    std::printf("open_nested_20_over_10 = %.2f\n", nestedMs[1] / nestedMs[0]);
    std::printf("open_nested_40_over_20 = %.2f\n", nestedMs[2] / nestedMs[1]);

    const wxString smallPath = folder + "/text-20KB.zof", largePath = folder + "/text-20MB.zof",
                   hugePath = folder + "/text-100MB.zof";
    if (!Save(LongStrings(20 * 1000), smallPath) || !Save(LongStrings(20 * 1000 * 1000), largePath) ||
        !Save(LongStrings(100 * 1000 * 1000), hugePath))
        return 1;
    const SOpen small = MedianOpen(self, smallPath), large = MedianOpen(self, largePath);
    const SOpen huge = MeasureOpen(self, hugePath);
    std::printf("open_text_20KB_ms = %.1f\n", small.ms);
    std::printf("open_text_20MB_ms = %.1f\n", large.ms);
    std::printf("open_text_100MB_ms = %.1f\n", huge.ms);
    std::printf("open_text_20MB_over_20KB = %.2f\n", large.ms / small.ms);
    std::printf("file_20MB_over_20KB = %.2f\n", large.fileBytes / small.fileBytes);
    // What the strings add, beside what they are: 5 when the open grows in
    // proportion to the text.
    std::printf("open_extra_100MB_over_extra_20MB = %.2f\n", (huge.ms - small.ms) / (large.ms - small.ms));
    std::printf("text_20KB_file_bytes = %.0f\n", small.fileBytes);
    std::printf("text_20MB_file_bytes = %.0f\n", large.fileBytes);
    std::printf("text_100MB_file_bytes = %.0f\n", huge.fileBytes);
    std::printf("peak_20KB_over_file = %.2f\n", small.peakBytes / small.fileBytes);
    std::printf("peak_20MB_over_file = %.2f\n", large.peakBytes / large.fileBytes);
    std::printf("peak_100MB_over_file = %.2f\n", huge.peakBytes / huge.fileBytes);
    // The peak above the 20 KB document's, for each byte the strings add.
    std::printf("peak_growth_20MB_over_file_growth = %.2f\n",
                (large.peakBytes - small.peakBytes) / (large.fileBytes - small.fileBytes));
    std::printf("peak_growth_100MB_over_file_growth = %.2f\n",
                (huge.peakBytes - small.peakBytes) / (huge.fileBytes - small.fileBytes));
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
