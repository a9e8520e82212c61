#include "engine/PageImage.h"

#include "engine/BuildContext.h"
#include "engine/ModelKeeper.h"
#include "engine/PrimitiveKinds.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "scene3d/RasterCanvas.h"

namespace NImageBuilder {

namespace {

struct SRasterSize
{
    int size[2] = {0, 0};
    bool IsEmpty() const { return size[0] < 1 || size[1] < 1; }
};

SRasterSize RoundedSize(const zowx::geom::CPointF& size)
{
    SRasterSize r;
    r.size[0] = zowx::geom::RoundToInt(size.x);
    r.size[1] = zowx::geom::RoundToInt(size.y);
    return r;
}

// Builds the page at the frame on a new raster canvas and hands the canvas
// to render; the context and the primitives go before the canvas, which
// takes its models with it.
template <class TRender>
void DrawPage(const SRasterSize& raster, const std::shared_ptr<CZoDocRoot>& root,
              const std::shared_ptr<IZoPageOwner>& pageOwner, const std::shared_ptr<CZoPage>& page, int frame,
              TRender render, bool asPlayed = false)
{
    const CColour background =
        root ? CColour::FromPackedOpaque(static_cast<std::uint32_t>(root->GetInt(NPropId::kBackgroundColor)))
             : CColour(0, 0, 0, 255);
    wxZO3DGLRasterCanvas canvas(raster.size);
    canvas.SetBackgroundColour(background.To3DColor());
    {
        std::unique_ptr<CInfo> context;
        if (asPlayed)
            context = std::make_unique<CInfo>(page, root, pageOwner, frame, 1, true);
        else
            context = std::make_unique<CInfoForUI>(page, root, pageOwner, frame, CInfo::kEditorFrameLimit);
        CPrimitive::TList primitives;
        context->BuildPage(primitives);
        float depth = 1.0f;
        for (const CPrimitive::TPtr& primitive : primitives) {
            primitive->BuildModel(&canvas, wxZO3DVector(0.0f, 0.0f, depth, 1.0f));
            depth += 1.0f;
        }
        canvas.UpdateScene();
        render(canvas);
        context.reset();
        for (const CPrimitive::TPtr& primitive : primitives)
            if (const auto& keeper = primitive->GetModelKeeper())
                keeper->Release();
    }
}

} // namespace

wxImage& RenderPageToImage(wxImage& out, const std::shared_ptr<CZoDocRoot>& root, const zowx::geom::CPointF& size,
                           bool transparent, double x0, double y0, const std::shared_ptr<IZoPageOwner>& pageOwner,
                           const std::shared_ptr<CZoPage>& page, int frame, bool asPlayed)
{
    out = wxImage();
    const SRasterSize raster = RoundedSize(size);
    if (raster.IsEmpty() || !page)
        return out;
    DrawPage(raster, root, pageOwner, page, frame, [&](wxZO3DGLRasterCanvas& canvas) {
        canvas.RenderToImage(out, x0, y0, x0 + raster.size[0], y0 + raster.size[1], raster.size, transparent);
    }, asPlayed);
    return out;
}

void RenderPageThumbnail(const std::shared_ptr<IZoPageOwner>& pageOwner, const zowx::geom::CPointF& size,
                         const std::shared_ptr<CZoDocRoot>& root, const std::shared_ptr<CZoPage>& page,
                         bool transparent)
{
    const SRasterSize raster = RoundedSize(size);
    if (raster.IsEmpty() || !page)
        return;
    wxImage image;
    DrawPage(raster, root, pageOwner, page, 0, [&](wxZO3DGLRasterCanvas& canvas) {
        canvas.RenderToImage(image, 0.0, 0.0, size.x, size.y, raster.size, transparent);
    });
    page->SetIcon(image);
}

} // namespace NImageBuilder
