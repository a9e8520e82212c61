// A big document inside the program, each figure beside its reference from
// the same run. Run on two cores under a display:
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s '-screen 0 1280x1024x24' build/bin/big_document_bench
// Figures:
//   publish_with_dialog_s: publishing 100 pages of moving rectangles with
//   the progress dialog over the document's window, as File > Publish does;
//   publish_without_dialog_s: the same publish without a dialog, the
//   document's window hidden (as the publishing benchmark runs it);
//   publish_dialog_ratio: the two divided (goal at most 1.1).
//   open_200_pages_ms: opening a saved document of 200 such pages in its
//   window; open_empty_ms: opening a new document's file the same way;
//   open_ratio: the two divided (goal at most 1.25); then, for where the
//   difference goes, reading the 200 pages' file alone and the open's scan
//   for effects no plug-in provides.
// Each time figure is the best of its runs: other work on the same cores
// only ever adds time.
// With --read-only FILE the bench needs no display: it saves the 200 pages
// to FILE and reads them back once, for a profiler to count
//   valgrind --tool=callgrind build/bin/big_document_bench --read-only /tmp/big.zof
// With --open-only it times the openings alone (no publishing), so that a
// profiler sees them without the publish around them.
#include "app/ZoDocManager.h"
#include "bench/support/GuiBench.h"
#include "commands/ZoFlashDocument.h"
#include "engine/effects/EffectHost.h"
#include "model/document/ZoDocRoot.h"
#include "swfexport/SwfPublish.h"
#include "tests/swfexport/moving_rectangles.h"
#include "view/MainView.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/stream.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace
{

using qzbench::Median;
using qzbench::Ms;
using qzbench::Pump;

constexpr int kPublishedPages = 100;
constexpr int kOpenedPages = 200;
constexpr int kPublishRuns = 9;
constexpr int kOpenRuns = 9;
constexpr int kPlayerCode = 90;

// Other work on the same cores only ever adds time: the best run is the
// figure least disturbed by it.
double Best(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

bool SaveDocument(const std::shared_ptr<CZoDocRoot>& root, const wxString& path)
{
    CZoFlashDocument document;
    if (root)
        document.SetDocRoot(root);
    wxFileOutputStream out(path);
    return out.IsOk() && document.SaveToStream(out);
}

class CBenchApp : public wxApp
{
public:
    explicit CBenchApp(bool openOnly) : m_openOnly(openOnly) {}

    bool OnInit() override
    {
        wxInitAllImageHandlers();
        CallAfter([this] { Run(); });
        return true;
    }

private:
    // Opens the file in its window, shown, with what the window does at once
    // on screen; the time of it.
    double Open(CZoFlashApp::CZoDocManager& manager, const wxString& path)
    {
        wxDocument* document = nullptr;
        const double ms = Ms([&] {
            document = manager.CreateDocument(path, wxDOC_SILENT);
            wxTheApp->ProcessIdle();
        });
        if (!document)
            std::printf("could not open %s\n", path.utf8_str().data());
        Pump(5);
        manager.CloseDocuments(true);
        Pump(5);
        return ms;
    }

    double Publish(wxWindow* parent, const std::shared_ptr<CZoDocRoot>& root, const wxString& path)
    {
        return Ms([&] {
                   CSwfPublish publisher(root);
                   if (parent)
                       publisher.CreateProgress(parent);
                   if (!publisher.Publish(std::nullopt, root, path, root, kPlayerCode, 0))
                       std::printf("publish failed: %s\n", publisher.GetFailureReason().utf8_str().data());
               }) /
               1000.0;
    }

    void PrintOpenings(const std::vector<double>& openBig, const std::vector<double>& openEmpty)
    {
        std::printf("open_pages = %d\n", kOpenedPages);
        std::printf("open_200_pages_ms = %.1f\n", Best(openBig));
        std::printf("open_empty_ms = %.1f\n", Best(openEmpty));
        std::printf("open_ratio = %.3f (goal at most 1.25)\n", Best(openBig) / Best(openEmpty));
    }

    void Run()
    {
        // A private configuration and document folder for the run.
        const wxString dir = qzbench::MakePrivateRunFolder("big_document_bench");
        const wxString empty = dir + "/empty.zof";
        const wxString big = dir + "/big.zof";
        if (!SaveDocument(nullptr, empty) || !SaveDocument(qztest::MakeMovingRectanglesDocument(kOpenedPages), big)) {
            std::printf("could not write the documents\n");
            ExitMainLoop();
            return;
        }
        auto* manager = new CZoFlashApp::CZoDocManager;
        // Opening: the two alternate, so that both meet the same caches.
        std::vector<double> openEmpty, openBig;
        for (int i = 0; i < kOpenRuns; ++i) {
            openEmpty.push_back(Open(*manager, empty));
            openBig.push_back(Open(*manager, big));
        }
        if (m_openOnly) {
            PrintOpenings(openBig, openEmpty);
            qzbench::CloseEverything(manager, dir);
            ExitMainLoop();
            return;
        }

        // Publishing from the window of an open document, as File > Publish
        // does, and alone with that window hidden; the two alternate, so
        // that both meet the same load of the machine, and the best run of
        // each counts.
        wxDocument* document = manager->CreateDocument(empty, wxDOC_SILENT);
        auto* view = document ? dynamic_cast<CMainView*>(document->GetFirstView()) : nullptr;
        wxWindow* frame = view ? view->GetFrame() : nullptr;
        if (!frame) {
            std::printf("no main frame\n");
            ExitMainLoop();
            return;
        }
        frame->SetSize(1280, 1000);
        const std::shared_ptr<CZoDocRoot> published = qztest::MakeMovingRectanglesDocument(kPublishedPages);
        const wxString movie = dir + "/movie.swf";
        std::vector<double> withDialog, withoutDialog;
        for (int i = 0; i < kPublishRuns; ++i) {
            frame->Hide();
            Pump(20);
            withoutDialog.push_back(Publish(nullptr, published, movie));
            frame->Show();
            frame->Raise();
            Pump(20);
            withDialog.push_back(Publish(frame, published, movie));
        }

        std::printf("publish_pages = %d\n", kPublishedPages);
        std::printf("publish_with_dialog_s = %.3f\n", Best(withDialog));
        std::printf("publish_without_dialog_s = %.3f\n", Best(withoutDialog));
        std::printf("publish_dialog_ratio = %.3f (goal at most 1.1)\n", Best(withDialog) / Best(withoutDialog));
        PrintOpenings(openBig, openEmpty);
        // Where the difference goes: reading the file, and the scan for
        // effects no plug-in provides.
        std::vector<double> reads, scans;
        for (int i = 0; i < kOpenRuns; ++i) {
            CZoFlashDocument read;
            reads.push_back(Ms([&] {
                wxFileInputStream in(big);
                wxBufferedInputStream buffered(in, 1 << 16);
                read.LoadFromStream(buffered);
            }));
            scans.push_back(Ms([&] { CollectUnknownEffectIds(read.GetDocRoot()); }));
        }
        std::printf("read_200_pages_ms = %.1f\n", Median(reads));
        std::printf("unknown_effect_scan_200_pages_ms = %.2f\n", Median(scans));

        qzbench::CloseEverything(manager, dir);
        ExitMainLoop();
    }

    bool m_openOnly = false;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--read-only") == 0) {
        wxInitializer init;
        const wxString path = wxString::FromUTF8(argv[2]);
        if (!wxFileExists(path) && !SaveDocument(qztest::MakeMovingRectanglesDocument(kOpenedPages), path))
            return 1;
        CZoFlashDocument read;
        const double ms = Ms([&] {
            wxFileInputStream in(path);
            wxBufferedInputStream buffered(in, 1 << 16);
            read.LoadFromStream(buffered);
        });
        std::printf("read_200_pages_ms = %.1f\n", ms);
        return read.GetDocRoot() ? 0 : 1;
    }
    const bool openOnly = argc == 2 && std::strcmp(argv[1], "--open-only") == 0;
    if (openOnly)
        argc = 1;
    wxApp::SetInstance(new CBenchApp(openOnly));
    return wxEntry(argc, argv);
}
