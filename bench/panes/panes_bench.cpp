// The panes' painting costs, each beside a reference measured in the same
// run. Run on two cores under a display:
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s '-screen 0 1280x1024x24' build/bin/panes_bench
// Figures:
//   page list: painting every cell of a 100-page list with a cold thumbnail
//   cache (page_list_paint_ms) beside making the 100 thumbnails once
//   (thumbnails_100_ms); goal at most 2 x. Then the list scrolled end to end
//   and repainted at every position: thumbnails_rebuilt_on_scroll counts the
//   cached thumbnails that were made again (goal 0).
//   timeline: building and drawing the timeline of a page of 500 rows with
//   3 units each (timeline_paint_ms) beside rendering a 500-item page to an
//   image (render_page_to_image_ms); goal at most 0.5 x.
#include "app/ZoDocManager.h"
#include "bench/support/GuiBench.h"
#include "app/shell/MainFrame.h"
#include "view/MainView.h"
#include "view/Painters.h"
#include "view/ViewThumbnails.h"
#include "commands/ZoFlashDocument.h"
#include "engine/PageImage.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"
#include "panes/PageCanvas.h"
#include "panes/TimelineCanvas.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <chrono>
#include <cstdio>
#include <functional>

namespace
{

// PageList adds pages only up to this number. The figure thumbnails_100_ms carries the count in
// its printed name, so a change here must be matched there.
constexpr int kPages = 100;
constexpr int kRows = 500;
constexpr int kRepeats = 5;

double TimeMs(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The best of a few runs, each after its set-up.
double BestMs(const std::function<void()>& setUp, const std::function<void()>& work)
{
    // Larger than any real time, so the first run replaces it: runs of 12, 10 and 11 ms give 10.
    double best = 1e300;
    for (int i = 0; i < kRepeats; ++i) {
        // Set-up runs before each repeat and outside the clock. The work refills what it uses, so
        // without a fresh set-up repeats two to five would find it warm.
        setUp();
        best = std::min(best, TimeMs(work));
    }
    return best;
}

// Handles waiting events, with a sleep of at least 1 ms each round to let new ones arrive. Inside
// a timed run that sleep counts towards the figure.
void Pump(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
}

std::shared_ptr<CZoRectItem> AnimatedRect(int index)
{
    auto rect = CZoRectItem::Create();
    // Starts run from 0 to 39, so with 60 frames the latest rectangle ends within the 100 frames
    // that Timeline gives its page. Index 45 starts at frame 5 and is 65 wide.
    rect->SetInt(NPropId::kStartFrame, index % 40);
    rect->SetInt(NPropId::kFrameCount, 60);
    rect->SetDouble(NPropId::kWidth, 20 + index % 50);
    rect->AddFadeUnit(10, true);
    // Both unit owners have a CreateUnitAt, and the qualified name picks which one runs. With the
    // fade unit above, this makes the three units per row.
    rect->IZoMoveUnitOwner::CreateUnitAt(20);
    rect->IZoSfxUnitOwner::CreateUnitAt(15, 1)->SetInt(NPropId::kEffectId, 0x9001);
    return rect;
}

class CBench
{
public:
    explicit CBench(CMainView& view) : m_view(view), m_root(view.GetDocRoot()) {}

    void PageList(CPageCanvas& pane)
    {
        while (m_root->GetPageCount() < kPages) {
            auto page = CZoPage::Create();
            for (int i = 0; i < 10; ++i)
                page->AppendItem(AnimatedRect(i));
            m_root->AppendPage(page);
        }
        // Must follow the appending of pages, because the bitmap below takes its size from the
        // pane's virtual size.
        pane.UpdateVirtualSize();
        const auto owner = std::static_pointer_cast<IZoPageOwner>(m_root);
        const ZoPageSize size = m_root->GetPageSize();
        // Drops both the view's cached thumbnail and the page's own icon, so that each timed run
        // starts cold.
        const auto forget = [this] {
            for (int i = 0; i < m_root->GetPageCount(); ++i) {
                m_view.GetThumbnailCache().Remove(m_root->GetPage(i));
                m_root->GetPage(i)->ClearIcon();
            }
        };
        const double thumbnails = BestMs(forget, [&] {
            for (int i = 0; i < m_root->GetPageCount(); ++i)
                GetObjectThumbnail(m_root->GetPage(i), m_view, owner, zowx::geom::CPointF(size.first, size.second),
                                   wxSize(48, 48), false);
        });
        const wxSize all = pane.GetVirtualSize();
        wxBitmap bitmap(all.GetWidth(), all.GetHeight(), 24);
        // The memory DC is made within the timed work and releases the bitmap after each run; the
        // bitmap itself is allocated once, outside the clock.
        const double paint = BestMs(forget, [&] {
            wxMemoryDC dc(bitmap);
            PaintEveryCell(dc, pane);
        });
        std::printf("thumbnails_100_ms = %.1f\n", thumbnails);
        std::printf("page_list_paint_ms = %.1f\n", paint);
        std::printf("page_list_paint_ratio = %.2f (goal <= 2)\n", paint / thumbnails);
        // Relies on the last paint above having left the cache filled, since nothing is forgotten
        // in between.
        std::printf("thumbnails_rebuilt_on_scroll = %d (goal 0)\n", RebuiltOnScroll(pane));
    }

    void Timeline(CTLItemCanvas& pane)
    {
        auto page = m_root->GetPage(0);
        // Later items move down as the first is removed, so index 0 is right until the page is
        // empty.
        while (page->GetItemCount() > 0)
            page->RemoveItem(0);
        for (int i = 0; i < kRows; ++i)
            page->AppendItem(AnimatedRect(i));
        page->SetInt(NPropId::kFrameCount, 100);
        m_view.SetSelection({{0}, {0}});
        Pump(20);
        // No set-up is needed, as each run rebuilds the models itself. Refresh only marks the pane
        // as dirty; Update makes it paint before the clock stops.
        const double timeline = BestMs([] {},
                                       [&] {
                                           pane.RebuildModels();
                                           pane.Refresh(false);
                                           pane.Update();
                                           Pump(1);
                                       });
        wxImage image;
        const ZoPageSize size = m_root->GetPageSize();
        const double render =
            BestMs([] {},
                   [&] {
                       NImageBuilder::RenderPageToImage(image, m_root, zowx::geom::CPointF(size.first, size.second),
                                                        false, 0, 0, m_root, page);
                   });
        std::printf("render_page_to_image_ms = %.1f\n", render);
        std::printf("timeline_paint_ms = %.1f\n", timeline);
        std::printf("timeline_paint_ratio = %.2f (goal <= 0.5)\n", timeline / render);
    }

private:
    // Every cell of the list, as a paint of the whole strip draws them.
    void PaintEveryCell(wxDC& dc, CPageCanvas& pane)
    {
        CPagePainter painter(m_view);
        for (int n = painter.GetCellCount() - 1; n >= 0; --n)
            painter.DrawCell(dc, n, painter.GetCellRect(n, pane.GetVirtualSize()));
    }

    int RebuiltOnScroll(CPageCanvas& pane)
    {
        // Copies of a wxImage share their reference-counted data, so the data's address tells a
        // kept thumbnail from a new one. The addresses are compared, never followed.
        std::vector<const void*> before;
        for (int i = 0; i < m_root->GetPageCount(); ++i) {
            const wxImage* cached = m_view.GetThumbnailCache().Find(m_root->GetPage(i));
            before.push_back(cached ? cached->GetRefData() : nullptr);
        }
        int unitX = 0;
        int unitY = 0;
        pane.GetScrollPixelsPerUnit(&unitX, &unitY);
        // A pane that does not scroll sideways reports a unit of 0, which would make this loop
        // endless. With 10 pixels per unit and a width of 1000, x runs from 0 to 99.
        for (int x = 0; unitX > 0 && x * unitX < pane.GetVirtualSize().GetWidth(); ++x) {
            pane.Scroll(x, 0);
            pane.Refresh(true);
            // Paints at once; otherwise the repaints of successive positions could merge into one.
            pane.Update();
        }
        int rebuilt = 0;
        for (int i = 0; i < m_root->GetPageCount(); ++i) {
            const wxImage* cached = m_view.GetThumbnailCache().Find(m_root->GetPage(i));
            // A page with no cached thumbnail after scrolling counts as rebuilt too, whether or
            // not it had one before.
            if (!cached || cached->GetRefData() != before[size_t(i)])
                ++rebuilt;
        }
        return rebuilt;
    }

    CMainView& m_view;
    std::shared_ptr<CZoDocRoot> m_root;
};

}  // namespace

class CBenchApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        // SetActiveTarget hands back the previous target, which the caller must delete. Log
        // messages go to stderr, apart from the figures on stdout.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        // Puts Run off until the main loop is running, which ExitMainLoop and the painting need.
        CallAfter([this] { Run(); });
        return true;
    }

private:
    void Run()
    {
        // A private configuration and document folder for the run.
        const wxString dir = qzbench::MakePrivateRunFolder("panes_bench");
        const wxString path = dir + "/bench.zof";
        {
            // The inner scope closes the stream, so the file is complete before the manager opens
            // it.
            CZoFlashDocument document;
            wxFileOutputStream out(path);
            document.SaveToStream(out);
        }
        auto* manager = new CZoFlashApp::CZoDocManager;
        wxDocument* document = manager->CreateDocument(path, wxDOC_SILENT);
        // A failure at any step leaves a null pointer and ends in the message below, still passing
        // through the closing steps.
        auto* view = document ? dynamic_cast<CMainView*>(document->GetFirstView()) : nullptr;
        auto* frame = view ? dynamic_cast<CMainFrame*>(view->GetFrame()) : nullptr;
        if (frame) {
            frame->SetSize(1280, 1000);
            frame->Show();
            Pump(20);
            CBench bench(*view);
            // The page list goes first: Timeline refills page 0 with 500 items, which would make
            // that page's thumbnail far heavier.
            if (auto* pages = dynamic_cast<CPageCanvas*>(frame->GetPane(NViewPane::kPageList)))
                bench.PageList(*pages);
            if (auto* timeline = dynamic_cast<CTLItemCanvas*>(frame->GetPane(NViewPane::kTimeline)))
                bench.Timeline(*timeline);
        } else {
            std::printf("no main frame\n");
        }
        qzbench::CloseEverything(manager, dir);
        ExitMainLoop();
    }
};

int main(int argc, char** argv)
{
    // wxEntry uses the instance set here instead of creating one, and wxWidgets deletes it on
    // shutdown.
    wxApp::SetInstance(new CBenchApp);
    return wxEntry(argc, argv);
}
