// The frame drawing: the page being edited becomes the stage's scene, with
// its shading, grid and handles. The page's primitives go through the
// stage's frame scene, so a redraw of an unchanged page takes the models
// over instead of building them again.
#include "view/MainView.h"
#include "view/ViewOptions.h"
#include "engine/BuildContext.h"
#include "foundation/base/FlagScope.h"
#include "engine/FillStyle.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoItemClasses.h"
#include "model/props/PropSchema.h"
#include "model/units/ZoUnits.h"
#include "stage/MainCanvas.h"
#include "stage/StageOverlays.h"
#include "stage/StageSelection.h"

namespace
{
const wxZO3DColor kNoPageGrey(0.5f, 0.5f, 0.5f, 1.0f);
// The onion skin is rebuilt when the page's switch for it was just changed.
constexpr int kShowPreviousExposureId = 0x4203;
// The line-end handle axes: vertical and horizontal lines, else corners.
constexpr std::int16_t kAxisVertical = 1;
constexpr std::int16_t kAxisHorizontal = 3;
constexpr std::int16_t kAxisCorners = 0;
// Thin edges are drawn at least this many pixels wide: a hair over one, so
// that rounding cannot leave a band that covers no pixel centre.
constexpr double kSmallestEdgePixels = 1.01;

}  // namespace

std::pair<int, int> CMainCanvas::GetPageExtent(const IZoPageOwner* owner)
{
    return ::GetPageExtent(owner);
}

void CMainCanvas::ClearModelLayers()
{
    for (auto& layer : m_state->handleLayers)
        if (layer)
            layer->Clear();
}

void CMainCanvas::ResetPathFeedback()
{
    SMainCanvasState& s = *m_state;
    if (s.penPathLayer)
        s.penPathLayer->Clear();
    if (s.secondPathLayer)
        s.secondPathLayer->Clear();
    s.hoverParameter = 99.0;
    s.hoverPoint = zowx::geom::CPointF(0, 0);
    s.dragWithCtrl = false;
    s.dragFromMouse = false;
    s.controlPointMarkerLayers.clear();
    s.controlPoints.fill(zowx::geom::CPointF(0, 0));
    s.controlPointAbsent.fill(true);
}

void CMainCanvas::ApplyDocumentRect(const IZoPageOwner& owner)
{
    const ZoPageSize size = owner.GetPageSize();
    const long long w = size.first;
    const long long h = size.second;
    const zowx::geom::CRectF rect(zowx::geom::CPointF(double(-3 * w), double(-3 * h)),
                                  zowx::geom::CPointF(double(7 * w), double(7 * h)));
    if (!IsDifferentRect(rect, GetVisibleRect()))
        return;
    ShowRect(rect);
    m_seam.FitToWindow(GetPageExtent(&owner), true);
}

bool CMainCanvas::KeepsPathOverlay(CMainView& view)
{
    const int tool = view.GetMouseMode();
    if (tool != NViewTool::kDirectSelect && tool != NViewTool::kConvertAnchorPoint)
        return false;
    const auto selection = GetStageSelection(view);
    return selection.size() == 1 && std::dynamic_pointer_cast<CZoPenItem>(selection.front());
}

void CMainCanvas::BuildPage(CMainView& view, const std::shared_ptr<IZoPageOwner>& owner,
                            const std::shared_ptr<CZoPage>& page, int frame, int frameLimit)
{
    NImageBuilder::CInfoForUI context(page, view.GetDocRoot(), owner, frame, frameLimit);
    context.SetEditorView(true);
    const double zoom = GetZoom();
    if (zoom > 0.0)
        context.SetSmallestEdgeWidth(kSmallestEdgePixels / zoom);
    context.LoadMaskViewOptions(&view);
    context.LoadSelection(&view);
    context.SetItemBuildCache(&m_state->itemBuilds);
    NImageBuilder::CPrimitive::TList primitives;
    context.SetBuildsPrescene(true);
    context.BuildPage(primitives);
    context.SetBuildsPrescene(false);
    const auto bounds = context.GetSelectionBounds();
    m_state->handlesValid = bounds.has_value();
    if (bounds)
        m_state->handles = *bounds;
    SetBackgroundColour(context.GetBackgroundColour().To3DColor());
    // Depths 1, 2, 3 ... in the order of the build; the scene is updated.
    m_state->frameScene.ShowFrame(std::move(primitives));
}

void CMainCanvas::SetZoom(float zoom, bool refresh)
{
    const float previous = GetZoom();
    CGL2DCanvas::SetZoom(zoom, refresh);
    RebuildPageForZoom(previous);
}

void CMainCanvas::ZoomToFit(const int size[2], bool refresh)
{
    const float previous = GetZoom();
    CGL2DCanvas::ZoomToFit(size, refresh);
    RebuildPageForZoom(previous);
}

void CMainCanvas::RebuildPageForZoom(float previousZoom)
{
    if (!m_state || m_drawingFrame || GetZoom() == previousZoom)
        return;
    CMainView* view = GetMainView();
    if (!view)
        return;
    const auto owner = view->GetCurrentPageOwner();
    const auto page = view->GetCurrentPage();
    // Only the page: the overlays, handles and a pen path in progress stay.
    if (owner && page) {
        BuildPage(*view, owner, page, 0, CMainView::kFrameLimit);
        UpdateScene();
    }
}

void CMainCanvas::ShowHandlesOfSelection(CMainView& view)
{
    const auto selection = GetStageSelection(view);
    if (selection.size() == 1) {
        const auto& only = selection.front();
        bool isLine = std::dynamic_pointer_cast<CZoStraightItem>(only) != nullptr;
        if (auto unit = std::dynamic_pointer_cast<CZoMoveUnit>(only))
            isLine = std::dynamic_pointer_cast<CZoStraightItem>(unit->GetOwnerItem()) != nullptr;
        const auto* geometry = dynamic_cast<const IZoGeometry*>(only.get());
        if (isLine && geometry) {
            const auto shape = geometry->GetOriginalSize();
            const std::int16_t axis = shape.x <= 1 ? kAxisVertical : (shape.y <= 1 ? kAxisHorizontal : kAxisCorners);
            ShowLineEndHandles(*m_state, axis, *this, geometry->GetLineMode());
            return;
        }
    }
    ShowSelectionHandles(*m_state, *this);
}

void CMainCanvas::DrawFrame(int frame, int frameLimit, bool pageChanged, const std::shared_ptr<IZoPageOwner>& owner,
                            const std::shared_ptr<CZoPage>& page)
{
    if (!m_state)
        return;
    SMainCanvasState& s = *m_state;
    const zowx::CFlagScope drawing(m_drawingFrame);
    // A pen path left open is finished on its own page before another shows.
    if (pageChanged && s.hoverKind == NHoverKind::kPenPathOpen)
        FinishOpenPath();
    // The shading and grid stay while what they show stays (see
    // BuildStageOverlay).
    ClearModelLayers();
    ResetPathFeedback();
    if (pageChanged)
        CenterScroll(true, true, true);
    if (IsFitToWindow() && pageChanged)
        m_seam.FitToWindow(GetPageExtent(owner.get()), true);
    if (!owner || !page) {
        ClearStageOverlay(s);
        s.frameScene.ShowFrame({});
        s.itemBuilds.Clear();
        s.handlesValid = false;
        SetBackgroundColour(kNoPageGrey);
        ShowRect(zowx::geom::CRectF(zowx::geom::CPointF(0, 0), zowx::geom::CPointF(1, 1)));
        UpdateScene();
        return;
    }
    ApplyDocumentRect(*owner);
    CMainView* view = GetMainView();
    if (!view) {
        ClearStageOverlay(s);
        s.frameScene.ShowFrame({});
        s.itemBuilds.Clear();
        return;
    }
    if (!KeepsPathOverlay(*view)) {
        s.anchorMarkerLayers.clear();
        s.hoverIndex = 0;
        if (s.pathOverlayLayer)
            s.pathOverlayLayer->Clear();
    }
    BuildPage(*view, owner, page, frame, frameLimit);
    if (view->GetLastCommittedProperty() == kShowPreviousExposureId ||
        (pageChanged && (page->GetPageKind() == CZoPage::kPageKindDrawingPad ||
                         page->GetPageKind() == CZoPage::kPageKindFlipAnimation))) {
        view->SetLastCommittedProperty(0);
        RefreshPresceneSnapshot(*view, owner);
    }
    BuildStageOverlay(s, *view, *this, owner.get());
    ShowHandlesOfSelection(*view);
    UpdateScene();
}
