#pragma once
// The thumbnails of the page and library lists, rendered once into the
// object's icon and kept scaled to the list's cell in the view's cache.
#include "model/core/ZoObjTypes.h"

#include <wx/image.h>

#include <memory>
#include <optional>

class CMainView;
class CZoPage;
class IZoPageOwner;
namespace zowx::geom
{
struct CPointF;
}

// The picture scaled to fit maxWidth x maxHeight (ScaleToFitSize).
wxImage ScaleToFit(const wxImage& image, int maxWidth, int maxHeight);

// The object's thumbnail at cell size: the cached one, or the object's icon
// (rendered first at renderSize when it has none) scaled and cached;
// nothing when the object has no icon even then. A page is rendered with
// owner; a page owner renders its first page. transparent is handed on to
// the renderer.
std::optional<wxImage> GetObjectThumbnail(const CZoObjTypes::CZoObjPtr& object, CMainView& view,
                                          const std::shared_ptr<IZoPageOwner>& owner,
                                          const zowx::geom::CPointF& renderSize, const wxSize& cellSize,
                                          bool transparent);

// Clears the page's icon and its cached thumbnail, so that the lists draw
// the page again (and its owner's library cell, which shows its first page).
void ForgetPageThumbnail(CMainView& view, const std::shared_ptr<CZoPage>& page);

// Stores or replaces the object's cached thumbnail.
void SetCachedThumbnail(const wxImage& image, CMainView& view, const CZoObjTypes::CZoObjPtr& object);
