// How much building a frame adds to drawing it. Run it on two cores with
// two rasteriser threads, so that figures compare between machines:
//   LP_NUM_THREADS=2 taskset -c 0,1 build/bin/engine_bench
// Figures:
//   cold first frame: the build and draw of a first frame in the process
//   (see WarmUp), not counted in the figures below.
//   moving page: a 1000-item page whose items all move, built (frame walk,
//   primitives, scene models: models of unchanged shapes are taken over from
//   the frame before, and the end states of the moves come from a cache kept
//   while the document is unchanged, as a view playing the page keeps it, and
//   keep their models from frame to frame)
//   and drawn at 1280 x 720 each frame, beside the same
//   primitives drawn prebuilt: each frame, once built and drawn, is drawn
//   again as it stands. Ratio = built fps / prebuilt fps (goal: at least
//   0.8, building costs at most a quarter of drawing). Both halves of a
//   frame run back to back, so a change of the machine's speed during the
//   run touches both alike, and both draw the same frames. The last frame
//   drawn over and over, as earlier runs measured the prebuilt side, is
//   printed beside them.
//   thumbnails: 100 thumbnails of a 50-item page beside 100 renders of the
//   same primitives prebuilt on one canvas (goal: within 1.5 x).
#include "engine/BuildContext.h"
#include "engine/EndStateCache.h"
#include "engine/FrameScene.h"
#include "engine/PageImage.h"
#include "engine/PrimitiveKinds.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"
#include "platform/gl/DrawingHeap.h"
#include "platform/gl/GLContext.h"
#include "scene3d/RasterCanvas.h"

#include <GL/gl.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

using namespace NImageBuilder;
using zowx::geom::CPointF;

namespace {

const int kWidth = 1280;
const int kHeight = 720;
int kFrames = 60;
int kItems = 1000;

struct SDocument
{
    std::shared_ptr<CZoDocRoot> root = CZoDocRoot::Create();
    std::shared_ptr<CZoPage> page = CZoPage::Create();
};

SDocument MakePage(int items, int width, int height, bool moving)
{
    SDocument doc;
    doc.root->SetPageSize(ZoPageSize(width, height));
    doc.root->AppendPage(doc.page);
    for (int i = 0; i < items; ++i) {
        std::shared_ptr<CZoGeometryItem> item;
        if (i % 2 == 0)
            item = CZoRectItem::Create();
        else
            item = CZoOvalItem::Create();
        item->SetCenter(CPointF((i * 37) % width, (i * 53) % height));
        item->SetSize(CPointF(40, 30));
        item->SetFrameCount(kFrames);
        doc.page->AppendItem(item);
        if (!moving)
            continue;
        auto unit = CZoMoveUnit::Create();
        unit->CopyGeometryFrom(*item);
        unit->SetCenter(CPointF((i * 41 + 200) % width, (i * 29 + 100) % height));
        unit->SetRotation(1.0);
        unit->SetInt(NPropId::kStartFrame, 1);
        unit->SetInt(NPropId::kFrameCount, kFrames - 1);
        item->IZoMoveUnitOwner::InsertAt(0, unit);
    }
    return doc;
}

double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BuildModels(CPrimitive::TList& primitives, wxZO3DCanvas& canvas)
{
    float depth = 1.0f;
    for (const auto& primitive : primitives) {
        primitive->BuildModel(&canvas, wxZO3DVector(0.0f, 0.0f, depth, 1.0f));
        depth += 1.0f;
    }
    canvas.UpdateScene();
}

// The page's primitives at the frame, as the editor's view builds them:
// the end states of moves are kept between frames while the document stays
// as it is; without a cache, every frame builds them anew.
CPrimitive::TList BuildFrame(const SDocument& doc, int frame, CEndStateCache* endStates = nullptr)
{
    CPrimitive::TList primitives;
    CInfoForUI context(doc.page, doc.root, doc.root, frame, CInfo::kEditorFrameLimit);
    context.SetEndStateCache(endStates);
    context.BuildPage(primitives);
    return primitives;
}

void Draw(wxZO3DCanvas& canvas)
{
    canvas.Render(1);
    glFinish();
}

// The driver's first drawing in a process compiles its shaders and touches
// fresh memory for its buffers: a cost paid once per program, whatever is
// drawn and however it was built. A page of its own, on a canvas of its own,
// pays it before the measured runs, so that neither the built nor the
// prebuilt figure carries it; the cold first frame is printed apart. One
// draw does not pay all of it: the driver takes turns between sets of
// buffers, and its next few draws still touch fresh memory (a measured first
// draw of about 48 ms after one warm-up draw, 34 ms after four, as later
// draws). So the warm-up page is drawn a few times.
const int kWarmUpDraws = 4;

void WarmUp()
{
    SDocument doc = MakePage(kItems, kWidth, kHeight, true);
    const int size[2] = {kWidth, kHeight};
    wxZO3DGLRasterCanvas canvas(size);
    CFrameScene scene(canvas);
    const double build = Seconds([&] { scene.ShowFrame(BuildFrame(doc, kFrames / 2)); });
    const double draw = Seconds([&] { Draw(canvas); });
    for (int i = 1; i < kWarmUpDraws; ++i)
        Draw(canvas);
    std::printf("cold_first_build_ms = %.2f\n", 1000.0 * build);
    std::printf("cold_first_draw_ms = %.2f\n", 1000.0 * draw);
}

void MovingPage()
{
    SDocument doc = MakePage(kItems, kWidth, kHeight, true);
    const int size[2] = {kWidth, kHeight};
    wxZO3DGLRasterCanvas canvas(size);
    CFrameScene scene(canvas);
    CEndStateCache endStates;
    double walk = 0.0, models = 0.0, drawing = 0.0, prebuilt = 0.0;
    double firstBuild = 0.0, firstModels = 0.0, firstDraw = 0.0;
    for (int frame = 0; frame < kFrames; ++frame) {
        CPrimitive::TList next;
        const double frameWalk = Seconds([&] { next = BuildFrame(doc, frame, &endStates); });
        const double frameModels = Seconds([&] { scene.ShowFrame(std::move(next)); });
        walk += frameWalk;
        models += frameModels;
        const double frameDraw = Seconds([&] { Draw(canvas); });
        drawing += frameDraw;
        prebuilt += Seconds([&] { Draw(canvas); });
        if (frame == 0) {
            firstBuild = frameWalk + frameModels;
            firstModels = frameModels;
            firstDraw = frameDraw;
        }
    }
    const double lastFrame = Seconds([&] {
        for (int frame = 0; frame < kFrames; ++frame)
            Draw(canvas);
    });
    const double builtFps = kFrames / (walk + models + drawing);
    const double prebuiltFps = kFrames / prebuilt;
    std::printf("moving_page_built_fps = %.1f\n", builtFps);
    std::printf("moving_page_prebuilt_fps = %.1f\n", prebuiltFps);
    std::printf("moving_page_ratio = %.3f (goal >= 0.8)\n", builtFps / prebuiltFps);
    std::printf("moving_page_last_frame_prebuilt_fps = %.1f\n", kFrames / lastFrame);
    std::printf("moving_page_walk_ms = %.2f\n", 1000.0 * walk / kFrames);
    std::printf("moving_page_scene_models_ms = %.2f\n", 1000.0 * models / kFrames);
    std::printf("moving_page_draw_ms = %.2f\n", 1000.0 * drawing / kFrames);
    // The first frame builds every model; the others mostly take theirs over.
    std::printf("moving_page_first_build_ms = %.2f\n", 1000.0 * firstBuild);
    // The first frame's scene models (part of its build) and its drawing,
    // where the driver's first use of its buffers and shaders shows.
    std::printf("moving_page_first_models_ms = %.2f\n", 1000.0 * firstModels);
    std::printf("moving_page_first_draw_ms = %.2f\n", 1000.0 * firstDraw);
    if (kFrames > 1)
        std::printf("moving_page_later_build_ms = %.2f\n", 1000.0 * (walk + models - firstBuild) / (kFrames - 1));
    std::printf("moving_page_models_taken_over = %zu of %zu\n", scene.GetReusedCount(), scene.GetShown().size());
}

void Thumbnails()
{
    SDocument doc = MakePage(50, 640, 480, false);
    const int count = 100;
    const double thumbnails = Seconds([&] {
        for (int i = 0; i < count; ++i)
            RenderPageThumbnail(doc.root, CPointF(160, 120), doc.root, doc.page, false);
    });
    const int size[2] = {160, 120};
    wxZO3DGLRasterCanvas canvas(size);
    CPrimitive::TList primitives = BuildFrame(doc, 0);
    BuildModels(primitives, canvas);
    const double prebuilt = Seconds([&] {
        for (int i = 0; i < count; ++i) {
            wxImage image;
            canvas.RenderToImage(image, 0, 0, 640, 480, size, false);
        }
    });
    std::printf("thumbnail_ms = %.3f\n", 1000.0 * thumbnails / count);
    std::printf("prebuilt_render_ms = %.3f\n", 1000.0 * prebuilt / count);
    std::printf("thumbnail_ratio = %.3f (goal <= 1.5)\n", thumbnails / prebuilt);
}

} // namespace

int main(int argc, char** argv)
{
    NZoGL::PrepareHeapForDrawing();
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // Smaller runs for a quick look: engine_bench items frames.
    if (argc > 2) {
        kItems = std::atoi(argv[1]);
        kFrames = std::atoi(argv[2]);
    }
    wxInitializer init;
    if (!init.IsOk() || !NZoGL::CHeadlessContext::Get()) {
        std::fprintf(stderr, "no headless drawing context: %s\n", static_cast<const char*>(NZoGL::CHeadlessContext::GetError().utf8_str()));
        return 2;
    }
    WarmUp();
    MovingPage();
    Thumbnails();
    return 0;
}
