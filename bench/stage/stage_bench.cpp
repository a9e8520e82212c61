// How fast the stage redraws a large page. Run under Xvfb on two cores:
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s '-screen 0 1280x1024x24' build/bin/stage_bench
// Figures (medians of the runs, milliseconds):
//   stage_redraw_unchanged_ms: the view's redraw of the stage (frame drawing
//   and the window's paint) when nothing changed;
//   stage_redraw_one_change_ms: the same after one item's colour changed;
//   render_page_to_image_ms: the engine's off-screen render of the same page
//   at the same size, the reference; each ratio is figure / reference
//   (goals: at most 0.22 unchanged, 0.3 after one change);
//   drag_feedback_frame_ms: one motion of a move drag of one item (its
//   outline rebuilt over the kept frame, and the paint), ratio to the
//   reference (goal at most 0.10); drag_feedback_build_ms its first half;
//   stage_frame_drawing_unchanged_ms and stage_paint_ms: the two halves of
//   the unchanged redraw, the stage's own work and the window's drawing of
//   the scene; stage_area: the viewport drawn into; stage_paints_full and
//   stage_paints_kept: how many of all the paints rendered the page and how
//   many put its kept picture back; stage_one_change_primitives_rebuilt:
//   the most primitives that a one-change redraw built again (the rest took
//   their models over); stage_one_change_items_rebuilt: the most items of
//   the page (page_items) whose primitives the engine built again for a
//   one-change redraw (the rest were kept from the build before).
#include "bench/support/GuiBench.h"
#include "app/ZoDocManager.h"
#include "app/shell/MainFrame.h"
#include "view/MainView.h"
#include "commands/ZoFlashDocument.h"
#include "engine/PageImage.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoColor.h"
#include "model/items/ZoItemClasses.h"
#include "stage/DragObjects.h"
#include "stage/MainCanvas.h"

#include <GL/gl.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/glcanvas.h>
#include <wx/scrolbar.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
using zowx::geom::CPointF;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kItems = 1000;
constexpr int kRuns = 15;

// Rectangles, ovals and stars spread over the page, a third with a linear
// gradient, as the scene layer's bench mixes its models.
std::shared_ptr<CZoDocRoot> MakePage()
{
    auto root = CZoDocRoot::Create();
    root->InitAsNew();
    root->SetPageSize(ZoPageSize(kWidth, kHeight));
    auto page = root->GetPage(0);
    for (int i = 0; i < kItems; ++i) {
        std::shared_ptr<CZoGeometryItem> item;
        if (i % 3 == 0)
            item = CZoRectItem::Create();
        else if (i % 3 == 1)
            item = CZoOvalItem::Create();
        else
            item = CZoStarPolygonItem::Create();
        item->SetCenter(CPointF((i * 37) % kWidth, (i * 53) % kHeight));
        item->SetSize(CPointF(40, 30));
        if (auto colours = std::dynamic_pointer_cast<CZoColorOwner>(item)) {
            if (i % 3 == 2) {
                auto gradient = CZoColorGradL::Create();
                gradient->SetColors(int(0xFF2040C0u), int(0xFFC04020u), 30);
                colours->SetColor(0, gradient);
            } else {
                colours->SetSingleColor(int(0xFF000000u | ((i * 0x010307u) & 0xFFFFFFu)));
            }
        }
        page->AppendItem(item);
    }
    root->LinkChildrenToRoot();
    return root;
}

using qzbench::Median;
using qzbench::Ms;

void Pump()
{
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
}

int Run()
{
    const wxString path = wxFileName::CreateTempFileName("stage-bench") + ".zof";
    {
        CZoFlashDocument doc;
        doc.SetDocRoot(MakePage());
        wxFileOutputStream out(path);
        if (!out.IsOk() || !doc.SaveToStream(out)) {
            std::fprintf(stderr, "cannot write %s\n", path.utf8_str().data());
            return 1;
        }
    }
    auto* manager = new CZoFlashApp::CZoDocManager;
    wxDocument* document = manager->CreateDocument(path, wxDOC_SILENT);
    auto* view = document ? dynamic_cast<CMainView*>(document->GetFirstView()) : nullptr;
    auto* frame = view ? dynamic_cast<CMainFrame*>(view->GetFrame()) : nullptr;
    if (!frame) {
        std::fprintf(stderr, "no main frame\n");
        return 1;
    }
    frame->SetSize(1500, 950);
    frame->Show();
    // A stage of its own, sized at once so that its drawing area is
    // 1280 x 720 beside its scroll bars: on a screen no wider than that the
    // stage runs past the edge, where a later shrink may never reach the
    // window system.
    auto* stage = new CMainCanvas(frame);
    const int barWidth = stage->GetScrollBar(wxVERTICAL)->GetBestSize().GetWidth();
    const int barHeight = stage->GetScrollBar(wxHORIZONTAL)->GetBestSize().GetHeight();
    stage->SetSize(0, 0, kWidth + barWidth, kHeight + barHeight);
    stage->Raise();
    Pump();
    const auto owner = view->GetCurrentPageOwner();
    const auto page = view->GetCurrentPage();
    const auto redraw = [&] {
        stage->DrawFrame(0, CMainView::kFrameLimit, false, owner, page);
        stage->GetGLArea()->Refresh(false);
        stage->GetGLArea()->Update();
        glFinish();
    };
    stage->DrawFrame(0, CMainView::kFrameLimit, true, owner, page);
    const int fit[2] = {kWidth, kHeight};
    stage->wxZO3DScrolledWindowCanvas::ZoomToFit(fit, true);
    for (int i = 0; i < 3; ++i)
        redraw();
    std::vector<double> unchanged, changed, reference, frameOnly, paintOnly;
    size_t rebuilt = 0;
    size_t itemsRebuilt = 0;
    const auto item = std::dynamic_pointer_cast<CZoColorOwner>(page->GetItem(kItems / 2));
    for (int run = 0; run < kRuns; ++run) {
        frameOnly.push_back(Ms([&] { stage->DrawFrame(0, CMainView::kFrameLimit, false, owner, page); }));
        paintOnly.push_back(Ms([&] {
            stage->GetGLArea()->Refresh(false);
            stage->GetGLArea()->Update();
            glFinish();
        }));
        unchanged.push_back(Ms(redraw));
        if (item)
            item->SetSingleColor(int(run % 2 ? 0xFF00FF00u : 0xFF0000FFu));
        changed.push_back(Ms(redraw));
        const auto& scene = stage->GetState().frameScene;
        rebuilt = std::max(rebuilt, scene.GetShown().size() - scene.GetReusedCount());
        itemsRebuilt = std::max(itemsRebuilt, stage->GetState().itemBuilds.GetBuiltCount());
        wxImage image;
        reference.push_back(Ms([&] {
            NImageBuilder::RenderPageToImage(image, view->GetDocRoot(), CPointF(kWidth, kHeight), false, 0, 0, owner,
                                             page);
        }));
    }
    // A move drag of one selected item: feedback over the kept frame.
    view->SelectObject(page->GetItem(kItems / 2), true);
    stage->DrawFrame(0, CMainView::kFrameLimit, false, owner, page);
    std::vector<double> feedback, feedbackBuild;
    auto& state = stage->GetState();
    if (state.handlesValid) {
        const CPointF press = state.handles[0];
        state.dragTool = CreateMoveDragger(press, state.handles);
        wxMouseEvent motion(wxEVT_MOTION);
        motion.m_leftDown = true;
        for (int run = 0; run < kRuns; ++run) {
            const CPointF at(press.x + 3 * run, press.y + 2 * run);
            feedbackBuild.push_back(Ms([&] { stage->OnDragMotion(motion, at, true); }));
            feedback.push_back(Ms([&] {
                stage->OnDragMotion(motion, CPointF(at.x + 1, at.y), true);
                stage->GetGLArea()->Refresh(false);
                stage->GetGLArea()->Update();
                glFinish();
            }));
        }
        state.dragTool.reset();
    }
    // What was drawn into: the viewport, which the kept picture requires to
    // cover the window's buffer.
    redraw();
    GLint area[4] = {};
    glGetIntegerv(GL_VIEWPORT, area);
    const auto& counts = stage->GetKeepingCounts();
    const double ref = Median(reference);
    std::printf("stage_area = %d x %d\n", area[2], area[3]);
    std::printf("stage_paints_full = %llu\n", (unsigned long long)counts.full);
    std::printf("stage_paints_kept = %llu\n", (unsigned long long)counts.kept);
    std::printf("stage_paints_repaired = %llu\n", (unsigned long long)counts.repaired);
    std::printf("page_items = %d\n", kItems);
    std::printf("render_page_to_image_ms = %.2f\n", ref);
    std::printf("stage_redraw_unchanged_ms = %.2f\n", Median(unchanged));
    std::printf("stage_redraw_unchanged_ratio = %.3f (goal <= 0.22)\n", Median(unchanged) / ref);
    std::printf("stage_frame_drawing_unchanged_ms = %.2f\n", Median(frameOnly));
    std::printf("stage_paint_ms = %.2f\n", Median(paintOnly));
    std::printf("stage_redraw_one_change_ms = %.2f\n", Median(changed));
    std::printf("stage_redraw_one_change_ratio = %.3f (goal <= 0.3)\n", Median(changed) / ref);
    std::printf("stage_one_change_primitives_rebuilt = %zu\n", rebuilt);
    std::printf("stage_one_change_items_rebuilt = %zu\n", itemsRebuilt);
    if (!feedback.empty()) {
        std::printf("drag_feedback_frame_ms = %.2f\n", Median(feedback));
        std::printf("drag_feedback_frame_ratio = %.3f (goal <= 0.10)\n", Median(feedback) / ref);
        std::printf("drag_feedback_build_ms = %.2f\n", Median(feedbackBuild));
    }
    stage->Destroy();
    manager->Clear(true);
    delete manager;
    wxRemoveFile(path);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return qzbench::RunWithToolkit(argc, argv, &Run);
}
