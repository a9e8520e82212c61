// Pages drawn off screen at frame 0 (or a given frame) into pictures: page
// images for the view and the thumbnails of the page and library lists.
#pragma once

#include "foundation/geom/Geometry.h"

#include <wx/image.h>

#include <memory>

class CZoDocRoot;
class CZoPage;
class IZoPageOwner;

namespace NImageBuilder {

// The page rendered at the rounded size, the scene rectangle from (x0, y0);
// an invalid image below 1 pixel. The background is the root's colour
// (black without a root); transparent leaves undrawn pixels clear. The
// editor's look leaves fades and effects out; asPlayed draws them as the
// movie plays them at the document's target.
wxImage& RenderPageToImage(wxImage& out, const std::shared_ptr<CZoDocRoot>& root, const zowx::geom::CPointF& size,
                           bool transparent, double x0, double y0, const std::shared_ptr<IZoPageOwner>& pageOwner,
                           const std::shared_ptr<CZoPage>& page, int frame = 0, bool asPlayed = false);
// The page as the movie plays it at the player code: its blurs only where
// that player has filters, its pictures smoothed only where it smooths them.
// RenderPageToImage as played uses the document's own target.
wxImage& RenderPlayedPageToImage(wxImage& out, const std::shared_ptr<CZoDocRoot>& root,
                                 const zowx::geom::CPointF& size, bool transparent, double x0, double y0,
                                 const std::shared_ptr<IZoPageOwner>& pageOwner, const std::shared_ptr<CZoPage>& page,
                                 int frame, int playerCode);
// The page's icon: the rectangle (0, 0) to size at the rounded size.
void RenderPageThumbnail(const std::shared_ptr<IZoPageOwner>& pageOwner, const zowx::geom::CPointF& size,
                         const std::shared_ptr<CZoDocRoot>& root, const std::shared_ptr<CZoPage>& page,
                         bool transparent);

} // namespace NImageBuilder
