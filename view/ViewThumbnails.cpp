/*
 * Supplies list thumbnails from two layers: the icon held by the object and a scaled copy in the
 * view's cache. A request first checks the icon, since the copy counts only while the icon is
 * valid, then renders, scales and stores whatever is lacking. Clearing an icon is therefore enough
 * to make the next request draw the object again.
 */
#include "view/ViewThumbnails.h"

#include "view/MainView.h"
#include "view/ViewOptions.h"
#include "engine/PageImage.h"
#include "foundation/base/ScreenAndColour.h"
#include "model/core/ZoInterfaces.h"
#include "model/document/ZoPage.h"

namespace
{

bool HasValidIcon(const CZoObjTypes::CZoObjPtr& object)
{
    const auto* owner = dynamic_cast<const IZoIconOwner*>(object.get());
    const wxImage* icon = owner ? owner->GetIcon() : nullptr;
    return icon && icon->IsOk();
}

// Renders the page's icon; a page owner's icon is that of its first page.
void RenderIcon(const CZoObjTypes::CZoObjPtr& object, CMainView& view, const std::shared_ptr<IZoPageOwner>& owner,
                const zowx::geom::CPointF& renderSize, bool transparent)
{
    if (auto page = std::dynamic_pointer_cast<CZoPage>(object)) {
        NImageBuilder::RenderPageThumbnail(owner, renderSize, view.GetDocRoot(), page, transparent);
        return;
    }
    // An owner without pages is left without an icon, which the caller notices by checking again.
    if (auto entry = std::dynamic_pointer_cast<IZoPageOwner>(object); entry && entry->GetPageCount() > 0)
        NImageBuilder::RenderPageThumbnail(entry, renderSize, view.GetDocRoot(), entry->GetPage(0), transparent);
}

}  // namespace

wxImage ScaleToFit(const wxImage& image, int maxWidth, int maxHeight)
{
    if (!image.IsOk())
        return image;
    const auto size = ScaleToFitSize(image.GetWidth(), image.GetHeight(), maxWidth, maxHeight);
    // A picture that already fits is returned without resampling; one of 200 x 100 in a 50 x 50
    // cell goes on to be scaled to 50 x 25.
    if (size.first == image.GetWidth() && size.second == image.GetHeight())
        return image;
    return zowx::ScaleImage(image, size.first, size.second);
}

std::optional<wxImage> GetObjectThumbnail(const CZoObjTypes::CZoObjPtr& object, CMainView& view,
                                          const std::shared_ptr<IZoPageOwner>& owner,
                                          const zowx::geom::CPointF& renderSize, const wxSize& cellSize,
                                          bool transparent)
{
    if (!object)
        return std::nullopt;
    CThumbnailCache& cache = view.GetThumbnailCache();
    // The cached picture is a scaled copy of the icon: once an edit cleared
    // the icon, the copy shows the page as it was.
    if (!HasValidIcon(object))
        cache.Remove(object);
    else if (const wxImage* cached = cache.Find(object); cached && cached->IsOk())
        return *cached;
    if (!HasValidIcon(object))
        RenderIcon(object, view, owner, renderSize, transparent);
    // Rendering reports no result, so a failure shows only in the icon still being invalid.
    if (!HasValidIcon(object))
        return std::nullopt;
    // The cast cannot give null here, because HasValidIcon has just passed using the same one.
    const wxImage* icon = dynamic_cast<const IZoIconOwner*>(object.get())->GetIcon();
    SetCachedThumbnail(ScaleToFit(*icon, cellSize.GetWidth(), cellSize.GetHeight()), view, object);
    const wxImage* stored = cache.Find(object);
    if (!stored || !stored->IsOk())
        return std::nullopt;
    return *stored;
}

void ForgetPageThumbnail(CMainView& view, const std::shared_ptr<CZoPage>& page)
{
    if (!page)
        return;
    // The icon must go too: with only the cached copy removed, the next request would scale the
    // old icon again.
    page->ClearIcon();
    view.GetThumbnailCache().Remove(page);
}

void SetCachedThumbnail(const wxImage& image, CMainView& view, const CZoObjTypes::CZoObjPtr& object)
{
    view.GetThumbnailCache().Store(object, image);
}
