/*
 * Keeps a zoomable, scrollable view onto a document rectangle and turns scroll, zoom and alignment
 * into a camera placement. Setters and event handlers change the scroll position or the zoom, then
 * call UpdateScrollbars, which clamps the scroll, publishes it to the scrollbars and goes on to
 * UpdateView. UpdateView computes the view centre, moves the pinned models along with it and hands
 * the result to the camera through ApplyCamera. Scroll positions are in scene units, measured from
 * the document's minimum corner to an anchor that depends on the alignment. Pinned, fixed-size and
 * rubber band models are held as raw pointers, so removing a model must also drop it from those
 * records.
 */
#include "scene3d/ScrolledCanvas.h"

#include "scene3d/Camera.h"
#include "scene3d/GLOperator.h"
#include "scene3d/Model.h"

#include <cmath>

// ---------------------------------------------------------------- window hooks

void wxZO3DWindowCanvas::Refresh(bool, const wxRect*)
{
}

void wxZO3DWindowCanvas::CaptureMouse()
{
}

void wxZO3DWindowCanvas::ReleaseMouse()
{
}

// While this answers false, the mouse handlers below call CaptureMouse on a press that needs it
// and skip ReleaseMouse.
bool wxZO3DWindowCanvas::HasCapture() const
{
    return false;
}

void wxZO3DWindowCanvas::SetScrollbar(int, int, int, int, bool)
{
}

void wxZO3DWindowCanvas::UpdateScene()
{
    wxZO3DCanvas::UpdateScene();
    Refresh(true, nullptr);
}

// ---------------------------------------------------------------- document view

namespace {

// The scene's depth span; the view sits half of it in front of the drawing plane.
constexpr float kFar = 32767.0f;

// Where an anchor of the given alignment sits within an extent.
float AnchorIn(int alignment, float extent, float otherwise)
{
    switch (alignment) {
    case wxZO3DScrolledWindowCanvas::kAlignCentre:
        return extent * 0.5f;
    case wxZO3DScrolledWindowCanvas::kAlignStart:
        return 0.0f;
    case wxZO3DScrolledWindowCanvas::kAlignEnd:
        return extent;
    // An alignment outside the three known values yields the caller's fallback, which lets
    // UpdateScrollbars leave a scroll position as it is.
    default:
        return otherwise;
    }
}

} // namespace

// The view starts at z -16383.5, and the first UpdateView rounds that up to -16383, where it
// stays.
wxZO3DScrolledWindowCanvas::wxZO3DScrolledWindowCanvas(wxZO3DLibOperator* op, wxZO3DCanvas* share)
    : wxZO3DWindowCanvas(op, share)
    , m_document(wxZO3DVector(0, 0, 0), wxZO3DVector(4096, 2048, 0))
    , m_view(0, 0, -kFar * 0.5f, 1)
{
}

// The visible width in scene units: 800 viewport pixels at zoom 2 show 400 units. Without a camera
// it is 0. The cast is there only to reach GetCamera from a const method.
float wxZO3DScrolledWindowCanvas::ViewWidth() const
{
    auto camera = const_cast<wxZO3DScrolledWindowCanvas*>(this)->GetCamera();
    return camera ? float(camera->GetViewportWidth()) / m_zoom : 0.0f;
}

float wxZO3DScrolledWindowCanvas::ViewHeight() const
{
    auto camera = const_cast<wxZO3DScrolledWindowCanvas*>(this)->GetCamera();
    return camera ? float(camera->GetViewportHeight()) / m_zoom : 0.0f;
}

void wxZO3DScrolledWindowCanvas::SetDocumentRect(double x1, double y1, double x2, double y2, bool refresh)
{
    SetDocumentRect(wxZO3DRect(wxZO3DVector(float(x1), float(y1), 0), wxZO3DVector(float(x2), float(y2), 0)),
                    refresh);
}

// The scroll position is kept across a change of document and only clamped to the new extent.
void wxZO3DScrolledWindowCanvas::SetDocumentRect(const wxZO3DRect& rect, bool refresh)
{
    m_document.Assign(rect);
    UpdateScrollbars(refresh);
}

void wxZO3DScrolledWindowCanvas::SetScrollX(float x, bool refresh)
{
    m_scrollX = x;
    UpdateScrollbars(refresh);
}

void wxZO3DScrolledWindowCanvas::SetScrollY(float y, bool refresh)
{
    m_scrollY = y;
    UpdateScrollbars(refresh);
}

void wxZO3DScrolledWindowCanvas::SetScrollPosition(float x, float y, bool refresh)
{
    m_scrollX = x;
    m_scrollY = y;
    UpdateScrollbars(refresh);
}

// Moves the scroll to the document's anchor for the current alignment, which is the middle only
// when centred: for a width of 1000 that is 500 when centred, 0 at the start and 1000 at the end.
void wxZO3DScrolledWindowCanvas::CenterScroll(bool horizontal, bool vertical, bool refresh)
{
    if (horizontal)
        m_scrollX = AnchorIn(m_alignX, m_document.GetWidth(), 0.0f);
    if (vertical)
        m_scrollY = AnchorIn(m_alignY, m_document.GetHeight(), 0.0f);
    if (horizontal || vertical)
        UpdateScrollbars(refresh);
}

void wxZO3DScrolledWindowCanvas::CenterView(bool refresh)
{
    CenterScroll(true, true, refresh);
    SetZoom(m_zoom, refresh);
}

// Looks only at the root's direct children. The new factor is stored and the model queued, so its
// geometry is not rebuilt here; ZoomToFit runs UpdateScene when the queue is not empty.
void wxZO3DScrolledWindowCanvas::SetFollowersZoom(float zoom)
{
    wxZO3DModel* root = GetRootModel();
    if (!root)
        return;
    for (const auto& child : root->GetChildren()) {
        if (child && child->m_followsZoom) {
            child->m_zoomFactor = zoom;
            QueueCompilation(child.get());
        }
    }
}

void wxZO3DScrolledWindowCanvas::SetZoom(float zoom, bool refresh)
{
    // A zero, negative or non-finite zoom would divide the view by zero.
    if (!(zoom > 0.0f) || !std::isfinite(zoom))
        return;
    const float previous = m_zoom;
    // An explicit zoom ends fit mode. The flag must be cleared before CenterView, because
    // CenterView calls SetZoom again and would otherwise recurse without end.
    if (m_fitToWindow) {
        m_fitToWindow = false;
        CenterView(true);
    }
    SetFollowersZoom(zoom);
    m_zoom = zoom;
    UpdateScrollbars(refresh);
    // Must follow the assignment of m_zoom, since the scale applied is the old zoom divided by the
    // current one.
    UpdateFixedSizeModels(previous);
    if (refresh)
        Refresh(true, nullptr);
}

// Leaves the fit flag alone, so OnSize can call it repeatedly without ending fit mode.
void wxZO3DScrolledWindowCanvas::ZoomToFit(const int size[2], bool refresh)
{
    auto camera = GetCamera();
    if (size[0] <= 0 || size[1] <= 0 || !camera)
        return;
    const float W = float(camera->GetViewportWidth()), H = float(camera->GetViewportHeight());
    // An empty view has no zoom that fits anything.
    if (!(W > 0.0f) || !(H > 0.0f))
        return;
    const float previous = m_zoom;
    const float sw = float(size[0]), sh = float(size[1]);
    // Takes the smaller of the two ratios so that both sides fit. A size of 200 by 100 in an 800
    // by 600 viewport has aspect 2 against 1.33, so the width decides: the zoom is 4 and the
    // height fills 400 of the 600 pixels.
    m_zoom = sw / sh < W / H ? H / sh : W / sw;
    UpdateFixedSizeModels(previous);
    SetFollowersZoom(m_zoom);
    if (!GetPendingCompilations().empty())
        UpdateScene();
    // Half the document is only a starting value: UpdateScrollbars clamps it, or replaces it with
    // the alignment's anchor when the document is smaller than the view.
    m_scrollX = m_document.GetWidth() * 0.5f;
    m_scrollY = m_document.GetHeight() * 0.5f;
    UpdateScrollbars(refresh);
    if (refresh)
        Refresh(true, nullptr);
}

// The size is remembered along with the flag so that OnSize can fit the same extent again whenever
// the window changes.
void wxZO3DScrolledWindowCanvas::FitToWindow(const int size[2], bool refresh)
{
    CenterScroll(true, true, refresh);
    m_fitToWindow = true;
    m_fitSize[0] = size[0];
    m_fitSize[1] = size[1];
    ZoomToFit(size, refresh);
}

// False for a button leaves its setting unchanged; turning one off is the job of
// DisableRubberBand. The colours and line style are read when a band is created, so one already on
// screen keeps its look.
void wxZO3DScrolledWindowCanvas::EnableRubberBand(bool left, bool right, const wxZO3DColor& fill,
                                                  const wxZO3DColor& line, float width, int stippleFactor,
                                                  int stipplePattern)
{
    if (left)
        m_bandLeft = true;
    if (right)
        m_bandRight = true;
    m_bandFill.Assign(fill);
    m_bandLine.Assign(line);
    m_bandWidth = width;
    m_bandStippleFactor = stippleFactor;
    m_bandStipplePattern = stipplePattern;
}

void wxZO3DScrolledWindowCanvas::DisableRubberBand(bool left, bool right, bool refresh)
{
    if (left)
        m_bandLeft = false;
    if (right)
        m_bandRight = false;
    if (refresh) {
        RemoveRubberBand();
        UpdateScene();
    }
}

void wxZO3DScrolledWindowCanvas::RemoveRubberBand()
{
    if (!m_band)
        return;
    // The member is cleared before the removal, so nothing reached from RemoveModel still sees the
    // band as current.
    wxZO3DModel* band = m_band;
    m_band = nullptr;
    RemoveModel(band);
}

// Records the model's x translation as its distance from the view's left edge; the model moves at
// the next UpdateView. Adding it again keeps the first recorded distance, so a new one takes
// effect only after RemoveLeftPinnedModel.
void wxZO3DScrolledWindowCanvas::AddLeftPinnedModel(wxZO3DModel* model)
{
    if (model)
        m_leftPinned.emplace(model, model->GetMatrix().GetElement(3, 0));
}

void wxZO3DScrolledWindowCanvas::RemoveLeftPinnedModel(wxZO3DModel* model)
{
    m_leftPinned.erase(model);
}

void wxZO3DScrolledWindowCanvas::AddTopPinnedModel(wxZO3DModel* model)
{
    if (model)
        m_topPinned.emplace(model, model->GetMatrix().GetElement(3, 1));
}

void wxZO3DScrolledWindowCanvas::RemoveTopPinnedModel(wxZO3DModel* model)
{
    m_topPinned.erase(model);
}

void wxZO3DScrolledWindowCanvas::AddFixedSizeModel(wxZO3DModel* model)
{
    if (!model)
        return;
    m_fixedSize.insert(model);
    // Passing 1 as the previous zoom scales the model by 1 / m_zoom, giving it the pixel size it
    // would have at zoom 1.
    ScaleFixedSizeModel(model, 1.0f);
}

// The model keeps the scale it last received; its matrix is not restored.
void wxZO3DScrolledWindowCanvas::RemoveFixedSizeModel(wxZO3DModel* model)
{
    m_fixedSize.erase(model);
}

// Only the ray's origin is used. Under the orthographic camera that InitGL installs, rays run
// parallel to z, so x and y are the same at every depth.
void wxZO3DScrolledWindowCanvas::ScreenToWorld(float x, float y, double& worldX, double& worldY)
{
    wxZO3DVector origin, direction;
    if (auto camera = GetCamera())
        camera->Unproject(x, y, origin, direction);
    worldX = origin.GetX();
    worldY = origin.GetY();
}

// ---------------------------------------------------------------- mouse

void wxZO3DScrolledWindowCanvas::StartPan(const wxMouseEvent& event)
{
    m_panStartScroll[0] = m_scrollX;
    m_panStartScroll[1] = m_scrollY;
    m_panStart[0] = event.GetX();
    m_panStart[1] = event.GetY();
}

void wxZO3DScrolledWindowCanvas::EndBand(bool on)
{
    if (!on)
        return;
    RemoveRubberBand();
    UpdateScene();
    if (HasCapture())
        ReleaseMouse();
}

void wxZO3DScrolledWindowCanvas::OnLeftDown(wxMouseEvent& event)
{
    event.Skip();
    if (IsSpaceKeyDown()) {
        StartPan(event);
    } else {
        // The press is kept in window pixels as the band's fixed corner; OnMotion converts it to
        // scene units.
        m_press[0] = event.GetX();
        m_press[1] = event.GetY();
        if (!m_bandLeft)
            return;
        RemoveRubberBand();
    }
    if (!HasCapture())
        CaptureMouse();
}

void wxZO3DScrolledWindowCanvas::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    EndBand(m_bandLeft);
}

void wxZO3DScrolledWindowCanvas::OnRightDown(wxMouseEvent& event)
{
    event.Skip();
    m_press[0] = event.GetX();
    m_press[1] = event.GetY();
    if (!m_bandRight)
        return;
    RemoveRubberBand();
    if (!HasCapture())
        CaptureMouse();
}

void wxZO3DScrolledWindowCanvas::OnRightUp(wxMouseEvent& event)
{
    event.Skip();
    EndBand(m_bandRight);
}

void wxZO3DScrolledWindowCanvas::OnMiddleDown(wxMouseEvent& event)
{
    event.Skip();
    StartPan(event);
    if (!HasCapture())
        CaptureMouse();
}

void wxZO3DScrolledWindowCanvas::OnMiddleUp(wxMouseEvent& event)
{
    event.Skip();
    if (HasCapture())
        ReleaseMouse();
}

void wxZO3DScrolledWindowCanvas::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    const bool space = IsSpaceKeyDown();
    // A held space bar takes precedence over the band, so a left drag pans even where the band is
    // enabled.
    if (!space && ((event.LeftIsDown() && m_bandLeft) || (event.RightIsDown() && m_bandRight))) {
        if (GetOperator())
            GetOperator()->MakeCurrent();
        if (!m_band) {
            // A unit square that is created once per drag; later motion events only replace its
            // matrix.
            m_band = CreateQuad(wxZO3DVector(0, 0, 0), wxZO3DVector(1, 0, 0), wxZO3DVector(1, 1, 0),
                                wxZO3DVector(0, 1, 0));
            if (!m_band)
                return;
            SetModelLayer(m_band, m_bandLayer);
            HideModel(m_band);
            SetModelColour(m_band, m_bandFill);
            SetModelOutline(m_band, m_bandLine, m_bandWidth, m_bandStippleFactor, m_bandStipplePattern & 0xFFFF);
        }
        auto camera = GetCamera();
        const float W = camera ? float(camera->GetViewportWidth()) : 0.0f;
        const float H = camera ? float(camera->GetViewportHeight()) : 0.0f;
        const float vx = m_view.GetX(), vy = m_view.GetY(), vz = m_view.GetZ();
        // Pixels are measured from the viewport's centre, where the view sits: with a width of 800
        // and zoom 2, a pointer at x 500 lies 50 units right of vx.
        const float cx = vx + (float(event.GetX()) - W * 0.5f) / m_zoom;
        const float cy = vy + (float(event.GetY()) - H * 0.5f) / m_zoom;
        const float sx = vx + (float(m_press[0]) - W * 0.5f) / m_zoom;
        const float sy = vy + (float(m_press[1]) - H * 0.5f) / m_zoom;
        wxZO3DMatrix t, s;
        // One unit from the view's z towards the drawing plane keeps the band just inside the near
        // distance of 0.
        t.SetTranslation(wxZO3DVector(sx, sy, vz + 1.0f, 1.0f));
        // Dragging left or up makes the factors negative, which mirrors the square about the press
        // point and still covers the right rectangle. The scaling has to act before the
        // translation, or the press point would be scaled too.
        s.SetScaling(wxZO3DVector(cx - sx, cy - sy, 1.0f, 1.0f));
        SetModelMatrix(m_band, t.Multiply(s));
        UpdateScene();
    } else if (event.MiddleIsDown() || (space && event.LeftIsDown())) {
        // Content follows the pointer: dragging from x 100 to 60 at zoom 2 adds 20 units to the
        // scroll.
        SetScrollPosition(m_panStartScroll[0] + float(m_panStart[0] - event.GetX()) / m_zoom,
                          m_panStartScroll[1] + float(m_panStart[1] - event.GetY()) / m_zoom, true);
    }
}

void wxZO3DScrolledWindowCanvas::OnScrollWin(wxScrollWinEvent& event)
{
    event.Skip();
    const bool horizontal = event.GetOrientation() == wxHORIZONTAL;
    if (!horizontal && event.GetOrientation() != wxVERTICAL)
        return;
    const float view = horizontal ? ViewWidth() : ViewHeight();
    const float doc = horizontal ? m_document.GetWidth() : m_document.GetHeight();
    float offX = 0, offY = 0;
    GetViewOffset(offX, offY);
    const float offset = horizontal ? offX : offY;
    float& scroll = horizontal ? m_scrollX : m_scrollY;
    const wxEventType type = event.GetEventType();
    // Scrollbar positions count from 0 while the scroll counts from the alignment's offset, so the
    // offset is added here, the inverse of the subtraction in UpdateScrollbars. Line and page
    // steps may overshoot; UpdateScrollbars clamps them.
    if (type == wxEVT_SCROLLWIN_TOP)
        scroll = offset;
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        scroll = offset + doc - view;
    else if (type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE)
        scroll = float(event.GetPosition()) + offset;
    else if (type == wxEVT_SCROLLWIN_LINEUP)
        scroll -= view / 20;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        scroll += view / 20;
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        scroll -= view * 0.5f;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        scroll += view * 0.5f;
    UpdateScrollbars(true);
}

void wxZO3DScrolledWindowCanvas::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (m_fitToWindow)
        ZoomToFit(m_fitSize, true);
    // Runs outside fit mode too, and when ZoomToFit returns early, because a new viewport size
    // changes the range the scroll may take.
    UpdateScrollbars(true);
}

// ---------------------------------------------------------------- view

void wxZO3DScrolledWindowCanvas::ApplyCamera()
{
    auto camera = GetCamera();
    if (!camera)
        return;
    wxZO3DMatrix placement;
    placement.SetTranslation(m_view);
    camera->SetMatrix(placement);
    camera->SetZoomX(m_zoom);
    camera->SetZoomY(m_zoom);
}

// The smallest scroll position at which the view stays inside the document: 0 for start alignment,
// half the view when centred, the whole view for end.
void wxZO3DScrolledWindowCanvas::GetViewOffset(float& x, float& y)
{
    x = AnchorIn(m_alignX, ViewWidth(), 0.0f);
    y = AnchorIn(m_alignY, ViewHeight(), 0.0f);
}

void wxZO3DScrolledWindowCanvas::UpdateScrollbars(bool refresh)
{
    const float viewW = ViewWidth(), viewH = ViewHeight();
    const float docW = m_document.GetWidth(), docH = m_document.GetHeight();
    float offX = 0, offY = 0;
    GetViewOffset(offX, offY);
    // The scroll may run from offset to offset + doc - view. Centred, with a document of 1000 and
    // a view of 400, that is 200 to 800, shown on the scrollbar as 0 to 600. A document smaller
    // than the view is pinned to its own anchor instead.
    auto fit = [](float& scroll, float doc, float view, float offset, int alignment) {
        if (doc < view)
            scroll = AnchorIn(alignment, doc, scroll);
        else if (scroll > offset + (doc - view))
            scroll = offset + (doc - view);
        else if (scroll < offset)
            scroll = offset;
    };
    fit(m_scrollX, docW, viewW, offX, m_alignX);
    fit(m_scrollY, docH, viewH, offY, m_alignY);
    SetScrollbar(wxHORIZONTAL, int(m_scrollX - offX), int(viewW), int(docW), refresh);
    SetScrollbar(wxVERTICAL, int(m_scrollY - offY), int(viewH), int(docH), refresh);
    UpdateView(refresh);
}

void wxZO3DScrolledWindowCanvas::UpdateView(bool refresh)
{
    auto camera = GetCamera();
    const float W = camera ? float(camera->GetViewportWidth()) : 0.0f;
    const float H = camera ? float(camera->GetViewportHeight()) : 0.0f;
    const float halfW = W / (2 * m_zoom), halfH = H / (2 * m_zoom);
    // The distance from the scroll anchor to the view's centre. With start alignment, a width of
    // 800 and zoom 2, scroll 0 puts the centre 200 units into the document, so its edge meets the
    // view's edge.
    const float dx = m_alignX == kAlignStart ? halfW : m_alignX == kAlignEnd ? -halfW : 0.0f;
    const float dy = m_alignY == kAlignStart ? halfH : m_alignY == kAlignEnd ? -halfH : 0.0f;
    // The centre is rounded to whole scene units; m_scrollX and m_scrollY keep their fractions, so
    // small steps are not lost.
    const float vx = std::floor(m_document.GetMinX() + m_scrollX + dx);
    const float vy = std::ceil(m_document.GetMinY() + m_scrollY + dy);
    const float vz = std::ceil(m_view.GetZ());
    // A pinned model's recorded coordinate is its distance in scene units
    // from the view's edge, so the half viewport is taken in scene units too.
    const float left = vx - std::floor(W * 0.5f / m_zoom);
    const float top = vy - std::ceil(H * 0.5f / m_zoom);
    // For a view centred at x 500, 800 pixels wide at zoom 2, the left edge is 300, and a model
    // pinned at 10 is placed at 310. Only the x translation changes, so the model still scrolls
    // vertically unless it is pinned at the top as well.
    for (const auto& pinned : m_leftPinned) {
        if (!pinned.first)
            continue;
        wxZO3DMatrix m(pinned.first->GetMatrix());
        *m.GetElementPtr(3, 0) = pinned.second + left;
        pinned.first->SetMatrix(m);
        pinned.first->UpdateWorldMatrices();
    }
    for (const auto& pinned : m_topPinned) {
        if (!pinned.first)
            continue;
        wxZO3DMatrix m(pinned.first->GetMatrix());
        *m.GetElementPtr(3, 1) = pinned.second + top;
        pinned.first->SetMatrix(m);
        pinned.first->UpdateWorldMatrices();
    }
    m_view.Set(vx, vy, vz, 1.0f);
    ApplyCamera();
    if (refresh)
        Refresh(true, nullptr);
}

void wxZO3DScrolledWindowCanvas::UpdateFixedSizeModels(float previousZoom)
{
    for (wxZO3DModel* model : m_fixedSize)
        ScaleFixedSizeModel(model, previousZoom);
}

void wxZO3DScrolledWindowCanvas::ScaleFixedSizeModel(wxZO3DModel* model, float previousZoom)
{
    if (!model)
        return;
    // Going from zoom 1 to 2 halves the model in scene units, which keeps its size in pixels. The
    // factors multiply up over successive changes, so each zoom change must be applied exactly
    // once.
    const float s = previousZoom / m_zoom;
    wxZO3DMatrix scaling;
    scaling.SetScaling(wxZO3DVector(s, s, 1.0f, 1.0f));
    // Multiplied on the right, the scaling acts in the model's own space and leaves its position
    // alone.
    model->SetMatrix(model->GetMatrix().Multiply(scaling));
    model->UpdateWorldMatrices();
}

// ---------------------------------------------------------------- overrides

void wxZO3DScrolledWindowCanvas::InitGL()
{
    wxZO3DCanvas::InitGL();
    auto camera = std::make_shared<wxZO3DOrthoCamera>();
    camera->AddFlags(wxZO3DCamera::kMirrorY | wxZO3DCamera::kMirrorZ);
    camera->SetNear(0.0f);
    camera->SetFar(kFar);
    SetCamera(camera);
    // The new camera knows nothing of the view and zoom set so far, so they are handed over here.
    ApplyCamera();
}

void wxZO3DScrolledWindowCanvas::UpdateScene()
{
    wxZO3DCanvas::UpdateScene();
    Refresh(true, nullptr);
    // Also puts models pinned since the last update in their place. The scroll is not clamped on
    // this path.
    UpdateView(true);
}

void wxZO3DScrolledWindowCanvas::RemoveModel(wxZO3DModel* model)
{
    wxZO3DCanvas::RemoveModel(model);
    // After the base call the pointer serves only as a key and is not dereferenced. An entry left
    // behind would be used by the next UpdateView or zoom change.
    m_leftPinned.erase(model);
    m_topPinned.erase(model);
    m_fixedSize.erase(model);
    // A band removed by the caller must not be moved or removed again.
    if (model && model == m_band)
        m_band = nullptr;
}

void wxZO3DScrolledWindowCanvas::RemoveModels(const std::set<wxZO3DModel*>& models)
{
    wxZO3DCanvas::RemoveModels(models);
    for (wxZO3DModel* model : models) {
        m_leftPinned.erase(model);
        m_topPinned.erase(model);
        m_fixedSize.erase(model);
    }
    if (m_band && models.count(m_band))
        m_band = nullptr;
}

void wxZO3DScrolledWindowCanvas::Reset()
{
    // The band goes first, while the scene still holds it, and the records are emptied before the
    // base class resets. Zoom, scroll and the document rectangle are not touched here.
    RemoveRubberBand();
    m_leftPinned.clear();
    m_topPinned.clear();
    m_fixedSize.clear();
    wxZO3DCanvas::Reset();
}
