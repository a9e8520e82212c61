#include "engine/PageImage.h"

#include "engine/BoxBlur.h"
#include "engine/BuildContext.h"
#include "engine/ModelKeeper.h"
#include "engine/PlayedTarget.h"
#include "engine/PrimitiveKinds.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "scene3d/Model.h"
#include "scene3d/Primitive.h"
#include "scene3d/RasterCanvas.h"
#include "scene3d/Texture.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace NImageBuilder
{

namespace
{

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

// The blur a primitive is drawn with; none when it has no blur that shows.
bool BlurOf(const CPrimitive::TPtr& primitive, SBoxBlur& blur)
{
    CBasicShape* shape = primitive->AsShape();
    if (!shape || !shape->GetBlur().enabled)
        return false;
    const SBlur& source = shape->GetBlur();
    blur.x = source.x;
    blur.y = source.y;
    blur.passes = source.passes;
    return BlurMarginX(blur) > 0 || BlurMarginY(blur) > 0;
}

// Pixels the page's blurs may carry in from beyond the picture's edge.
int BlurMargin(const CPrimitive::TList& primitives)
{
    int margin = 0;
    SBoxBlur blur;
    for (const CPrimitive::TPtr& primitive : primitives)
        if (BlurOf(primitive, blur))
            margin = std::max({margin, BlurMarginX(blur), BlurMarginY(blur)});
    return margin;
}

// The models each primitive put on the canvas, in the list's order: clones
// share their keeper, so a keeper's models are not one primitive's alone.
using TModelsOf = std::vector<std::vector<wxZO3DModel*>>;

// A layer that no render draws: the models put there are left out.
constexpr int kLeftOutLayer = wxZO3DWorld::kLayerCount;

// Leaves the models out of the renders, or puts them back in their layers.
void ShowModels(wxZO3DCanvas& canvas, const std::vector<wxZO3DModel*>& models, bool shown,
                const std::map<wxZO3DModel*, int>& layers)
{
    for (wxZO3DModel* model : models)
        canvas.SetModelLayer(model, shown ? layers.at(model) : kLeftOutLayer);
}

// Premultiplied RGBA bytes of a picture with alpha (opaque without).
std::vector<std::uint8_t> Premultiplied(const wxImage& image)
{
    const int count = image.GetWidth() * image.GetHeight();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(count) * 4);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    for (int i = 0; i < count; ++i) {
        const unsigned a = alpha ? alpha[i] : 255u;
        for (int c = 0; c < 3; ++c)
            rgba[i * 4 + c] = static_cast<std::uint8_t>((rgb[i * 3 + c] * a + 127u) / 255u);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(a);
    }
    return rgba;
}

// `over` drawn over `under`, both premultiplied.
void Composite(std::vector<std::uint8_t>& under, const std::vector<std::uint8_t>& over)
{
    for (std::size_t i = 0; i + 3 < under.size(); i += 4) {
        const unsigned keep = 255u - over[i + 3];
        for (std::size_t c = 0; c < 4; ++c)
            under[i + c] = static_cast<std::uint8_t>(std::min(255u, over[i + c] + (under[i + c] * keep + 127u) / 255u));
    }
}

// The centre width x height pixels of premultiplied bytes `margin` pixels
// larger on every side, as a picture (with alpha when transparent).
wxImage PictureOf(const std::vector<std::uint8_t>& rgba, int fullWidth, int margin, int width, int height,
                  bool transparent)
{
    wxImage out(width, height, false);
    if (transparent)
        out.InitAlpha();
    unsigned char* rgb = out.GetData();
    unsigned char* alpha = transparent ? out.GetAlpha() : nullptr;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y + margin) * fullWidth + x + margin) * 4];
            const int i = y * width + x;
            const unsigned a = p[3];
            for (int c = 0; c < 3; ++c)
                rgb[i * 3 + c] = static_cast<unsigned char>(
                    !transparent || a == 0 ? p[c] : std::min(255u, (p[c] * 255u + a / 2) / a));
            if (alpha)
                alpha[i] = static_cast<unsigned char>(a);
        }
    return out;
}

// The page drawn layer by layer from the back, each blurred shape on its
// own and blurred as the movie's filter blurs it, the rest between them as
// drawn; the canvas is `margin` pixels larger than the picture on every
// side, so that what lies just outside is blurred in as the player does.
wxImage RenderBlurredLayers(wxZO3DGLRasterCanvas& canvas, const CPrimitive::TList& primitives, const TModelsOf& models,
                            double x0, double y0, const SRasterSize& raster, int margin, bool transparent)
{
    const int full[2] = {raster.size[0] + 2 * margin, raster.size[1] + 2 * margin};
    const double left = x0 - margin, top = y0 - margin;
    const auto render = [&](bool clear) {
        wxImage image;
        canvas.RenderToImage(image, left, top, left + full[0], top + full[1], full, clear);
        return image;
    };
    std::map<wxZO3DModel*, int> layers;
    for (const std::vector<wxZO3DModel*>& own : models) {
        for (wxZO3DModel* model : own)
            layers[model] = model->GetLayer();
        ShowModels(canvas, own, false, layers);
    }
    wxImage ground = render(transparent);
    if (!ground.IsOk())
        return ground;
    std::vector<std::uint8_t> page = Premultiplied(ground);
    // The list runs from the front to the back.
    std::size_t end = primitives.size();
    while (end > 0) {
        SBoxBlur blur;
        std::size_t begin = end - 1;
        const bool blurred = BlurOf(primitives[begin], blur);
        if (!blurred)
            while (begin > 0 && !BlurOf(primitives[begin - 1], blur))
                --begin;
        for (std::size_t i = begin; i < end; ++i)
            ShowModels(canvas, models[i], true, layers);
        std::vector<std::uint8_t> layer = Premultiplied(render(true));
        for (std::size_t i = begin; i < end; ++i)
            ShowModels(canvas, models[i], false, layers);
        if (layer.size() != page.size())
            break;
        if (blurred)
            ApplyBoxBlur(layer, full[0], full[1], blur);
        Composite(page, layer);
        end = begin;
    }
    return PictureOf(page, full[0], margin, raster.size[0], raster.size[1], transparent);
}

// Pictures sampled at the nearest texel, as players before filters draw
// them. The canvas is the page render's own, so its textures are too.
void SampleNearest(const CPrimitive::TPtr& primitive)
{
    if (!dynamic_cast<CImage*>(primitive.get()) && !dynamic_cast<CTileImage*>(primitive.get()))
        return;
    if (const auto& keeper = primitive->GetModelKeeper())
        for (wxZO3DModel* model : keeper->GetModels())
            for (const auto& shape : model->GetShapes())
                for (const auto& part : shape->GetPrimitives())
                    for (const auto& texture : part->GetTextures()) {
                        texture->SetMagFilter(wxZO3DTexture::kNearest);
                        texture->SetMinFilter(wxZO3DTexture::kNearest);
                    }
}

// Builds the page at the frame on a new raster canvas and hands the canvas
// to render; the context and the primitives go before the canvas, which
// takes its models with it.
template <class TRender>
void DrawPage(const SRasterSize& raster, const std::shared_ptr<CZoDocRoot>& root,
              const std::shared_ptr<IZoPageOwner>& pageOwner, const std::shared_ptr<CZoPage>& page, int frame,
              TRender render, const SPlayedLook* played = nullptr)
{
    const CColour background =
        root ? CColour::FromPackedOpaque(static_cast<std::uint32_t>(root->GetInt(NPropId::kBackgroundColor)))
             : CColour(0, 0, 0, 255);
    {
        std::unique_ptr<CInfo> context;
        if (played)
            context = std::make_unique<CInfo>(page, root, pageOwner, frame, 1, true);
        else
            context = std::make_unique<CInfoForUI>(page, root, pageOwner, frame, CInfo::kEditorFrameLimit);
        CPrimitive::TList primitives;
        context->BuildPage(primitives);
        // Blurs are drawn only as the movie plays, where it has filters.
        const int margin = played && played->filters ? BlurMargin(primitives) : 0;
        const int canvasSize[2] = {raster.size[0] + 2 * margin, raster.size[1] + 2 * margin};
        wxZO3DGLRasterCanvas canvas(canvasSize);
        canvas.SetBackgroundColour(background.To3DColor());
        float depth = 1.0f;
        TModelsOf models;
        std::set<wxZO3DModel*> assigned;
        for (const CPrimitive::TPtr& primitive : primitives) {
            primitive->BuildModel(&canvas, wxZO3DVector(0.0f, 0.0f, depth, 1.0f));
            depth += 1.0f;
            if (played && !played->smoothPictures)
                SampleNearest(primitive);
            models.emplace_back();
            if (margin > 0)
                if (const auto& keeper = primitive->GetModelKeeper())
                    for (wxZO3DModel* model : keeper->GetModels())
                        if (assigned.insert(model).second)
                            models.back().push_back(model);
        }
        canvas.UpdateScene();
        render(canvas, primitives, models, margin);
        context.reset();
        for (const CPrimitive::TPtr& primitive : primitives)
            if (const auto& keeper = primitive->GetModelKeeper())
                keeper->Release();
    }
}

}  // namespace

wxImage& RenderPageToImage(wxImage& out, const std::shared_ptr<CZoDocRoot>& root, const zowx::geom::CPointF& size,
                           bool transparent, double x0, double y0, const std::shared_ptr<IZoPageOwner>& pageOwner,
                           const std::shared_ptr<CZoPage>& page, int frame, bool asPlayed)
{
    if (asPlayed)
        return RenderPlayedPageToImage(out, root, size, transparent, x0, y0, pageOwner, page, frame,
                                       PlayerCodeOf(root));
    out = wxImage();
    const SRasterSize raster = RoundedSize(size);
    if (raster.IsEmpty() || !page)
        return out;
    DrawPage(raster, root, pageOwner, page, frame,
             [&](wxZO3DGLRasterCanvas& canvas, const CPrimitive::TList&, const TModelsOf&, int) {
                 canvas.RenderToImage(out, x0, y0, x0 + raster.size[0], y0 + raster.size[1], raster.size, transparent);
             });
    return out;
}

wxImage& RenderPlayedPageToImage(wxImage& out, const std::shared_ptr<CZoDocRoot>& root,
                                 const zowx::geom::CPointF& size, bool transparent, double x0, double y0,
                                 const std::shared_ptr<IZoPageOwner>& pageOwner, const std::shared_ptr<CZoPage>& page,
                                 int frame, int playerCode)
{
    out = wxImage();
    const SRasterSize raster = RoundedSize(size);
    if (raster.IsEmpty() || !page)
        return out;
    const SPlayedLook look = PlayedLookOf(playerCode);
    DrawPage(
        raster, root, pageOwner, page, frame,
        [&](wxZO3DGLRasterCanvas& canvas, const CPrimitive::TList& primitives, const TModelsOf& models, int margin) {
            if (margin > 0)
                out = RenderBlurredLayers(canvas, primitives, models, x0, y0, raster, margin, transparent);
            else
                canvas.RenderToImage(out, x0, y0, x0 + raster.size[0], y0 + raster.size[1], raster.size, transparent);
        },
        &look);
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
    DrawPage(raster, root, pageOwner, page, 0,
             [&](wxZO3DGLRasterCanvas& canvas, const CPrimitive::TList&, const TModelsOf&, int) {
                 canvas.RenderToImage(image, 0.0, 0.0, size.x, size.y, raster.size, transparent);
             });
    page->SetIcon(image);
}

}  // namespace NImageBuilder
