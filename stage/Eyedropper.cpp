// The eyedropper: the colour of the page under the pointer goes into the
// option bar's colour buttons whose pick boxes are ticked.
#include "view/DrawToolSizer.h"
#include "view/MainView.h"
#include "stage/DragObjects.h"
#include "scene3d/Camera.h"
#include "stage/MainCanvas.h"

#include <cmath>

namespace
{
using Opt = SDrawToolSizerConstants;
// The alpha given to a pixel that does not count as transparent, and to the black used outside the
// picture.
constexpr int kOpaque = 255;
// A pixel with alpha below this counts as transparent: alpha 100 is kept as 100, while alpha 200
// is picked as fully opaque.
constexpr int kTransparentBelow = 128;
constexpr float kPickedAngle = 1.0f;
}  // namespace

// Sets the origin to the page point at the window's top left corner, even when it returns an empty
// image. The picture is sized in page units: a viewport 800 pixels wide at zoom 3 gives 266.67,
// rounded up to 267 so that the last partial unit is covered.
wxImage CMainCanvas::RenderVisiblePicture(CMainView& view, zowx::geom::CPointF& origin)
{
    double corner[2];
    ClientToLogical(corner, 0, 0);
    origin = zowx::geom::CPointF(corner[0], corner[1]);
    const auto camera = GetCamera();
    const float zoom = GetZoom();
    // Written as a negation so that a NaN zoom is refused as well as zero, before the divisions
    // below.
    if (!camera || !(zoom > 0))
        return wxImage();
    const zowx::geom::CPointF size(std::ceil(camera->GetViewportWidth() / zoom),
                                   std::ceil(camera->GetViewportHeight() / zoom));
    return view.RenderOwnerFrame(view.GetCurrentPage(), size, 0, origin.x, origin.y);
}

// Each way out ends drag tracking, which also gives up the mouse capture; StartCreation takes the
// capture again after the call.
void CMainCanvas::PickColour(CMainView& view, const zowx::geom::CPointF& p)
{
    IDrawTool* tools = GetStageDrawTool(&view);
    if (!tools) {
        SetDragTracking(false);
        return;
    }
    zowx::geom::CPointF origin;
    const wxImage picture = RenderVisiblePicture(view, origin);
    // Without a picture, white goes to all three buttons whatever the pick boxes say.
    if (!picture.IsOk()) {
        SColorPickerValue white;
        white.colour1 = *wxWHITE;
        white.angle = kPickedAngle;
        tools->SetColour(Opt::ID_OPT_FILL_COLOR, white);
        tools->SetColour(Opt::ID_OPT_EDGE_COLOR, white);
        tools->SetColour(Opt::ID_OPT_BUCKET_COLOR, white);
        SetDragTracking(false);
        return;
    }
    const int x = int(p.x - origin.x);
    const int y = int(p.y - origin.y);
    const bool inside = x >= 0 && y >= 0 && x < picture.GetWidth() && y < picture.GetHeight();
    SColorPickerValue value;
    value.kind = 1;
    value.colour1 = inside ? wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)) : *wxBLACK;
    value.alpha1 = kOpaque;
    // Masked pixels in a picture without an alpha channel get alpha 0.
    if (inside && (picture.IsTransparent(x, y, kTransparentBelow)))
        value.alpha1 = picture.HasAlpha() ? picture.GetAlpha(x, y) : 0;
    value.angle = kPickedAngle;
    if (tools->IsChecked(Opt::ID_OPT_PICK_EDGE))
        tools->SetColour(Opt::ID_OPT_EDGE_COLOR, value);
    if (tools->IsChecked(Opt::ID_OPT_PICK_FILL)) {
        tools->SetColour(Opt::ID_OPT_FILL_COLOR, value);
        // The bucket follows the fill's pick box but takes a copy with kind 0.
        SColorPickerValue bucket = value;
        bucket.kind = 0;
        tools->SetColour(Opt::ID_OPT_BUCKET_COLOR, bucket);
    }
    SetDragTracking(false);
}
