// Drawing speed of the scene layer, each figure beside its floor measured in
// the same run:
//  - a page of 1000 items (polygons and ellipses, a third with linear or
//    circular gradients, some outlined, some text billboards) drawn into a
//    1280 x 720 raster canvas, against the same triangles sent as plain
//    vertex arrays with per-vertex colours, one call per item;
//  - 100 thumbnails of 160 x 120 of a 50-item page (canvas, models, scene
//    update, transparent render), against 100 plain renders and read-backs
//    of the same triangles.
// Frame rates come from the median frame, thumbnail times are totals.
// Run: scene3d_bench [frames [page|thumbnails|all [rounds]]], or under
// `taskset -c 0,1` for two cores; thumbnails count the fastest of `rounds`
// rounds (3 by default).
#include "platform/gl/DrawingHeap.h"
#include "platform/gl/GLContext.h"
#include "scene3d/Canvas.h"
#include "scene3d/Model.h"
#include "scene3d/Primitive.h"
#include "scene3d/RasterCanvas.h"
#include "scene3d/Shape.h"
#include "scene3d/TextShape.h"
#include "scene3d/Vertex.h"

#include <GL/gl.h>

#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using V = wxZO3DVector;
using Clock = std::chrono::steady_clock;

constexpr int kPageWidth = 1280;
constexpr int kPageHeight = 720;

// A small deterministic generator, so every run draws the same page.
class CRandom
{
public:
    float Next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return float((m_state >> 33) & 0xFFFFFF) / float(0x1000000);
    }
    float Range(float low, float high) { return low + (high - low) * Next(); }

private:
    unsigned long long m_state = 0x5EED;
};

wxZO3DColor RandomColour(CRandom& random, float alpha)
{
    return wxZO3DColor(random.Next(), random.Next(), random.Next(), alpha);
}

void AddItem(wxZO3DCanvas& canvas, CRandom& random, int index, const wxZO3DFont& font)
{
    const float x = random.Range(0, kPageWidth - 120), y = random.Range(0, kPageHeight - 90);
    const float w = random.Range(20, 120), h = random.Range(20, 90);
    if (index % 20 == 19) {
        wxZO3DModel* text = canvas.CreateTextBillboard(font, RandomColour(random, 1), "Item",
                                                       RandomColour(random, 1));
        canvas.SetModelTranslation(text, V(x, y, 0));
        return;
    }
    wxZO3DModel* model = nullptr;
    if (index % 2 == 0) {
        model = canvas.CreateEllipse(x, y, w, h, 0);
    } else {
        // A star-like polygon of 5 to 8 points around the box's centre.
        wxZO3DCanvas::PointList points;
        const int n = 5 + index % 4;
        for (int k = 0; k < n; ++k) {
            const float a = float(k) * 6.2831853f / float(n);
            const float r = k % 2 ? 0.6f : 1.0f;
            points.push_back(std::make_shared<V>(x + w / 2 + r * w / 2 * std::cos(a),
                                                 y + h / 2 + r * h / 2 * std::sin(a), 0.0f));
        }
        model = canvas.CreatePolygon(points);
    }
    if (index % 3 == 0)
        canvas.SetModelGradient(model, index % 2, V(x, y, 0), RandomColour(random, 1), V(x + w, y + h, 0),
                                RandomColour(random, 1));
    else
        canvas.SetModelColour(model, RandomColour(random, index % 5 == 0 ? 0.6f : 1.0f));
    if (index % 7 == 0)
        canvas.SetModelOutline(model, RandomColour(random, 1), 2.0f, 1, 0xFFFF);
}

// The page's ground lies behind its items.
constexpr float kGroundDepth = 100.0f;

void BuildPage(wxZO3DCanvas& canvas, int items, bool update = true, bool ground = false)
{
    if (ground)
        canvas.SetModelColour(canvas.CreateQuad(V(0, 0, kGroundDepth), V(kPageWidth, 0, kGroundDepth),
                                                V(kPageWidth, kPageHeight, kGroundDepth),
                                                V(0, kPageHeight, kGroundDepth)),
                              wxZO3DColor(1, 1, 1, 1));
    const wxZO3DFont font = wxZO3DFont::FromFamily("DejaVu Sans", false, false, 16);
    CRandom random;
    for (int i = 0; i < items; ++i)
        AddItem(canvas, random, i, font);
    if (update)
        canvas.UpdateScene();
}

// ---------------------------------------------------------------- reference

struct SVertex
{
    float x, y, z;
    float r, g, b, a;
};
using Item = std::vector<SVertex>;

void AddTriangle(Item& item, const std::vector<SVertex>& p, size_t a, size_t b, size_t c)
{
    item.push_back(p[a]);
    item.push_back(p[b]);
    item.push_back(p[c]);
}

// The triangles the scene's polygon primitives fill, one list per model,
// coloured from their vertices.
std::vector<Item> CollectTriangles(wxZO3DCanvas& canvas)
{
    std::vector<Item> items;
    for (const auto& model : canvas.GetRootModel()->GetChildren()) {
        Item item;
        const wxZO3DMatrix& world = model->GetWorldMatrix();
        for (const auto& shape : model->GetShapes())
            for (const auto& primitive : shape->GetPrimitives()) {
                auto* polygon = dynamic_cast<wxZO3DPolygonPrimitive*>(primitive.get());
                if (!polygon)
                    continue;
                std::vector<SVertex> p;
                for (const auto& vertex : polygon->GetVertices()) {
                    const V q = world.Transform(vertex.GetPosition());
                    const wxZO3DColor& c = vertex.GetColour();
                    p.push_back({q.GetX(), q.GetY(), 0.0f, c.GetRed(), c.GetGreen(), c.GetBlue(), 1.0f});
                }
                if (polygon->GetMode() == wxZO3DPolygonPrimitive::kTriangles)
                    for (size_t i = 0; i + 2 < p.size(); i += 3)
                        AddTriangle(item, p, i, i + 1, i + 2);
                else if (polygon->GetMode() == wxZO3DPolygonPrimitive::kQuads)
                    for (size_t i = 0; i + 3 < p.size(); i += 4) {
                        AddTriangle(item, p, i, i + 1, i + 2);
                        AddTriangle(item, p, i, i + 2, i + 3);
                    }
                else
                    for (size_t i = 2; i < p.size(); ++i)
                        AddTriangle(item, p, 0, i - 1, i);
            }
        items.push_back(item);
    }
    return items;
}

void DrawReference(const std::vector<Item>& items, int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kPageWidth, kPageHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glShadeModel(GL_SMOOTH);
    glClearColor(1, 1, 1, 1);
    // Only the picture's corner of the shared framebuffer, as a render into
    // a buffer of the picture's own size would clear.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    for (const Item& item : items) {
        if (item.empty())
            continue;
        glVertexPointer(3, GL_FLOAT, sizeof(SVertex), &item[0].x);
        glColorPointer(4, GL_FLOAT, sizeof(SVertex), &item[0].r);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(item.size()));
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
}

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// ---------------------------------------------------------------- figures

// Frames per second of draw() followed by finish(), from the median frame:
// on a shared machine the median is far steadier than the mean.
template <typename Draw, typename Finish>
double FramesPerSecond(int frames, Draw draw, Finish finish)
{
    draw();
    finish();
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        draw();
        finish();
        times.push_back(Seconds(start));
    }
    std::sort(times.begin(), times.end());
    return 1.0 / times[times.size() / 2];
}

// The page through the raster canvas as page images are made (drawn afresh,
// read back), and from the display lists as the stage draws it; the
// reference draws the same triangles the same two ways.
void MeasurePage(int frames)
{
    const int size[2] = {kPageWidth, kPageHeight};
    wxZO3DGLRasterCanvas canvas(size);
    BuildPage(canvas, 1000);
    wxImage picture;
    std::vector<unsigned char> pixels(size_t(kPageWidth) * size_t(kPageHeight) * 4);
    auto readBack = [&] { glReadPixels(0, 0, kPageWidth, kPageHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data()); };
    auto nothing = [] {};
    const double image = FramesPerSecond(
        frames, [&] { canvas.RenderToImage(picture, 0, 0, kPageWidth, kPageHeight, false); }, nothing);
    const double lists = FramesPerSecond(frames, [&] { canvas.Render(1); }, [] { glFinish(); });

    const std::vector<Item> items = CollectTriangles(canvas);
    canvas.GetOperator()->MakeCurrent();
    auto reference = [&] { DrawReference(items, kPageWidth, kPageHeight); };
    const double referenceImage = FramesPerSecond(frames, reference, readBack);
    const double referenceDraw = FramesPerSecond(frames, reference, [] { glFinish(); });
    std::printf("page_items = 1000\n");
    std::printf("page_image_fps = %.2f\n", image);
    std::printf("page_image_reference_fps = %.2f\n", referenceImage);
    std::printf("page_image_to_reference = %.3f\n", image / referenceImage);
    std::printf("page_lists_fps = %.2f\n", lists);
    std::printf("page_lists_reference_fps = %.2f\n", referenceDraw);
    std::printf("page_lists_to_reference = %.3f\n", lists / referenceDraw);
}

// The times of one round of thumbnails, and of the reference beside it.
struct SThumbnailRound
{
    double build = 0, update = 0, render = 0, total = 0, reference = 0;
};

SThumbnailRound MeasureThumbnailRound(int count, bool ground)
{
    const int size[2] = {160, 120};
    SThumbnailRound round;
    auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        auto step = Clock::now();
        wxZO3DGLRasterCanvas canvas(size);
        BuildPage(canvas, 50, false, ground);
        round.build += Seconds(step);
        step = Clock::now();
        canvas.UpdateScene();
        round.update += Seconds(step);
        step = Clock::now();
        wxImage image;
        canvas.RenderToImage(image, 0, 0, kPageWidth, kPageHeight, true);
        if (!image.IsOk())
            std::fprintf(stderr, "thumbnail %d failed\n", i);
        round.render += Seconds(step);
    }
    round.total = Seconds(start);

    wxZO3DGLRasterCanvas canvas(size);
    BuildPage(canvas, 50, true, ground);
    const std::vector<Item> items = CollectTriangles(canvas);
    canvas.GetOperator()->MakeCurrent();
    std::vector<unsigned char> pixels(size_t(size[0]) * size_t(size[1]) * 4);
    start = Clock::now();
    for (int i = 0; i < count; ++i) {
        DrawReference(items, size[0], size[1]);
        glReadPixels(0, 0, size[0], size[1], GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    round.reference = Seconds(start);
    return round;
}

// Thumbnails of the 50-item page, without a ground (transparent where no
// item lies) or on a ground that covers the page (as page thumbnails are).
// Of several rounds the fastest counts, ours and the reference's apart: on a
// shared machine the slower rounds measure the neighbours.
void MeasureThumbnails(int count, int rounds, bool ground)
{
    const char* name = ground ? "thumbnails_on_ground" : "thumbnails";
    SThumbnailRound best;
    double reference = 0;
    for (int r = 0; r < rounds; ++r) {
        const SThumbnailRound round = MeasureThumbnailRound(count, ground);
        if (r == 0 || round.total < best.total)
            best = round;
        reference = r == 0 ? round.reference : std::min(reference, round.reference);
    }
    std::printf("%s = %d\n", name, count);
    std::printf("%s_seconds = %.3f\n", name, best.total);
    std::printf("%s_build_seconds = %.3f\n", name, best.build);
    std::printf("%s_update_seconds = %.3f\n", name, best.update);
    std::printf("%s_render_seconds = %.3f\n", name, best.render);
    std::printf("%s_reference_seconds = %.3f\n", name, reference);
    std::printf("%s_to_reference = %.2f\n", name, best.total / reference);
}

} // namespace

int main(int argc, char** argv)
{
    NZoGL::PrepareHeapForDrawing();
    wxInitializer init;
    if (!init.IsOk() || !NZoGL::CHeadlessContext::Get()) {
        std::fprintf(stderr, "no headless OpenGL context: %s\n",
                     (const char*)NZoGL::CHeadlessContext::GetError().utf8_str());
        return 2;
    }
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    // A second argument, "page" or "thumbnails", runs only that part (for
    // profiling); "all" runs both, as no argument does.
    const std::string only = argc > 2 ? argv[2] : "";
    if (only != "thumbnails")
        MeasurePage(frames);
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    if (only != "page") {
        MeasureThumbnails(100, rounds, false);
        MeasureThumbnails(100, rounds, true);
    }
    return 0;
}
