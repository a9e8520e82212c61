/*
 * Runs a 3D scene canvas inside a window made of an OpenGL child area and two scroll-bar controls.
 * Input that reaches the area or the bars is copied, given the container's identity and sent
 * through the container's own event processing, where OnMouse and OnScrollWinEvent pass it to the
 * scene canvas. Sizes flow the other way: the container lays out its children, and the area's size
 * in physical pixels becomes the viewport. IsGLReady gates the context operator, UpdateScene and
 * painting, so scene work queued before the area is shown stays pending until OnAreaPaint runs it.
 */
#include "scene3d/GLWindowCanvas.h"

#include "platform/gl/GLAttributes.h"
#include "scene3d/Camera.h"
#include "scene3d/GLOperator.h"

#include <wx/dcclient.h>
#include <wx/glcanvas.h>
#include <wx/scrolbar.h>

#include <cmath>

namespace {

// RGBA with a 24-bit depth and an 8-bit stencil buffer, double-buffered; the
// display's best format when that exact request is not available.
wxGLCanvas* CreateArea(wxWindow* owner)
{
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).Stencil(8).EndList();
    if (wxGLCanvas::IsDisplaySupported(attributes))
        return new wxGLCanvas(owner, attributes, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS);
    return new wxGLCanvas(owner, wxID_ANY, GetBestGLAttributes(nullptr), wxDefaultPosition, wxDefaultSize,
                          wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS);
}

// The scroll-window event that a scroll-bar event stands for.
wxEventType ScrollWinType(wxEventType type)
{
    static const struct {
        wxEventType bar, window;
    } table[] = {
        {wxEVT_SCROLL_TOP, wxEVT_SCROLLWIN_TOP},
        {wxEVT_SCROLL_BOTTOM, wxEVT_SCROLLWIN_BOTTOM},
        {wxEVT_SCROLL_LINEUP, wxEVT_SCROLLWIN_LINEUP},
        {wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLLWIN_LINEDOWN},
        {wxEVT_SCROLL_PAGEUP, wxEVT_SCROLLWIN_PAGEUP},
        {wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLLWIN_PAGEDOWN},
        {wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLLWIN_THUMBTRACK},
        {wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLLWIN_THUMBRELEASE},
    };
    for (const auto& entry : table)
        if (entry.bar == type)
            return entry.window;
    // Event types outside the table map to wxEVT_NULL, which OnBarScroll takes as the sign to drop
    // the event.
    return wxEVT_NULL;
}

} // namespace

// Makes the window's context current only while the GL area is on screen:
// before that the platform has no drawable to bind it to.
class wxZO3DGLScrolledWindowCanvas::COperator : public wxZO3DGLContextOperator
{
public:
    // The operator is made while its owner is still under construction, so the constructor may
    // store the pointer but must not call through it.
    COperator(wxGLContext* context, wxGLCanvas* area, const wxZO3DGLScrolledWindowCanvas* owner)
        : wxZO3DGLContextOperator(context, area)
        , m_owner(owner)
    {
    }
    void MakeCurrent() override
    {
        if (m_owner->IsGLReady())
            wxZO3DGLContextOperator::MakeCurrent();
    }
    void SwapBuffers() override
    {
        if (m_owner->IsGLReady())
            wxZO3DGLContextOperator::SwapBuffers();
    }

private:
    const wxZO3DGLScrolledWindowCanvas* m_owner;
};

// The context needs an existing canvas, so m_area has to stay declared before m_context. The area
// is a child window that wx destroys with the container; the context is freed earlier, by this
// holder.
wxZO3DGLAreaHolder::wxZO3DGLAreaHolder(wxWindow* owner)
    : m_area(CreateArea(owner))
    , m_context(std::make_unique<wxGLContext>(m_area))
{
}

// Defined here because destroying the unique_ptr needs the complete wxGLContext type, which the
// header only forward-declares.
wxZO3DGLAreaHolder::~wxZO3DGLAreaHolder() = default;

// The order of the bases matters: the wxWindow must exist before it can be the parent of the area,
// and the area and context must exist before the operator can take them.
wxZO3DGLScrolledWindowCanvas::wxZO3DGLScrolledWindowCanvas(wxWindow* parent, wxWindowID id,
                                                           const wxPoint& position, const wxSize& size, long style,
                                                           const wxString& name)
    : wxWindow(parent, id, position, size, style | wxFULL_REPAINT_ON_RESIZE, name)
    , wxZO3DGLAreaHolder(this)
    , wxZO3DScrolledWindowCanvas(new COperator(m_context.get(), m_area, this), nullptr)
    , m_horizontal(new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL))
    , m_vertical(new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL))
{
    Bind(wxEVT_SIZE, &wxZO3DGLScrolledWindowCanvas::OnContainerSize, this);
    // A handler that does not skip the event keeps the default background erase from running,
    // which would flicker under the GL picture.
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    // These receive the copies sent by OnAreaMouse. Handlers bound later by a derived canvas run
    // first and must skip the event for the scene to see it.
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MIDDLE_DOWN,
                      wxEVT_MIDDLE_UP, wxEVT_MOTION})
        Bind(type, &wxZO3DGLScrolledWindowCanvas::OnMouse, this);
    for (auto type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
                      wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK,
                      wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &wxZO3DGLScrolledWindowCanvas::OnScrollWinEvent, this);

    m_area->Bind(wxEVT_SIZE, &wxZO3DGLScrolledWindowCanvas::OnAreaSize, this);
    m_area->Bind(wxEVT_PAINT, &wxZO3DGLScrolledWindowCanvas::OnAreaPaint, this);
    m_area->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                      wxEVT_RIGHT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK, wxEVT_MOTION,
                      wxEVT_MOUSEWHEEL, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW})
        m_area->Bind(type, &wxZO3DGLScrolledWindowCanvas::OnAreaMouse, this);
    for (auto type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP, wxEVT_CHAR})
        m_area->Bind(type, &wxZO3DGLScrolledWindowCanvas::OnAreaKey, this);
    m_area->Bind(wxEVT_KILL_FOCUS, &wxZO3DGLScrolledWindowCanvas::OnAreaFocusLost, this);
    m_area->Bind(wxEVT_MOUSE_CAPTURE_LOST, &wxZO3DGLScrolledWindowCanvas::OnAreaCaptureLost, this);
    for (auto* bar : {m_horizontal, m_vertical})
        for (auto type : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                          wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                          wxEVT_SCROLL_THUMBRELEASE})
            bar->Bind(type, &wxZO3DGLScrolledWindowCanvas::OnBarScroll, this);

    wxZO3DScrolledWindowCanvas::InitGL();
    // The size handler was bound after the window was created, so one layout is run by hand to
    // place the children without waiting for a resize.
    wxSizeEvent layout(GetSize());
    OnContainerSize(layout);
}

// wx does not allow a window to be destroyed while it holds the mouse capture, so it is given back
// while the area still exists.
wxZO3DGLScrolledWindowCanvas::~wxZO3DGLScrolledWindowCanvas()
{
    if (m_area && wxWindow::GetCapture() == m_area)
        m_area->ReleaseMouse();
}

bool wxZO3DGLScrolledWindowCanvas::IsGLReady() const
{
    // Being shown is not enough: the native X window behind the area must exist too, or there is
    // nothing to bind the context to.
    return m_area && m_area->IsShownOnScreen() && m_area->GetXWindow();
}

// Physical pixels per logical pixel. A missing area or a factor that is not positive counts as
// 1.0, so sizes and positions are not scaled to nothing.
double wxZO3DGLScrolledWindowCanvas::Scale() const
{
    const double scale = m_area ? m_area->GetContentScaleFactor() : 1.0;
    return scale > 0.0 ? scale : 1.0;
}

// Any other value, wxBOTH included, gives null, and SetScrollbar then does nothing.
wxScrollBar* wxZO3DGLScrolledWindowCanvas::GetScrollBar(int orientation) const
{
    return orientation == wxHORIZONTAL ? m_horizontal : orientation == wxVERTICAL ? m_vertical : nullptr;
}

// ---------------------------------------------------------------- hooks

void wxZO3DGLScrolledWindowCanvas::Refresh(bool eraseBackground, const wxRect* rect)
{
    // The area sits at the container's origin, so the same rectangle is valid for both windows.
    wxWindow::Refresh(eraseBackground, rect);
    if (m_area)
        m_area->Refresh(false, rect);
}

// The capture goes to the area, where the mouse events arrive. The check keeps a repeated call
// from capturing twice, which would need a second release.
void wxZO3DGLScrolledWindowCanvas::CaptureMouse()
{
    if (m_area && !HasCapture())
        m_area->CaptureMouse();
}

void wxZO3DGLScrolledWindowCanvas::ReleaseMouse()
{
    if (m_area && HasCapture())
        m_area->ReleaseMouse();
}

// Asks about the area, since the container itself does not take the capture.
bool wxZO3DGLScrolledWindowCanvas::HasCapture() const
{
    return m_area && wxWindow::GetCapture() == m_area;
}

void wxZO3DGLScrolledWindowCanvas::SetScrollbar(int orientation, int position, int thumbSize, int range,
                                                bool refresh)
{
    wxScrollBar* bar = GetScrollBar(orientation);
    if (!bar)
        return;
    // The control wants a thumb within the range and a position that keeps
    // the thumb inside it.
    if (range < 1)
        range = 1;
    if (thumbSize < 1)
        thumbSize = 1;
    if (thumbSize > range)
        thumbSize = range;
    // The range and thumb must be settled before this step. With range 100 and thumb 30, a
    // position of 90 becomes 70.
    if (position > range - thumbSize)
        position = range - thumbSize;
    if (position < 0)
        position = 0;
    // The thumb size doubles as the page size, so a page step moves by one visible extent.
    bar->SetScrollbar(position, thumbSize, range, thumbSize, refresh);
}

void wxZO3DGLScrolledWindowCanvas::UpdateScene()
{
    if (!IsGLReady()) {
        // The pending lists stay filled on this path; OnAreaPaint looks at them once the context
        // can be used.
        UpdateView(false);
        return;
    }
    wxZO3DScrolledWindowCanvas::UpdateScene();
}

// ---------------------------------------------------------------- events

void wxZO3DGLScrolledWindowCanvas::OnContainerSize(wxSizeEvent& event)
{
    // Skipped before the early return, so other size handlers run in either case.
    event.Skip();
    if (!m_area || !m_horizontal || !m_vertical)
        return;
    const wxSize client = GetClientSize();
    const int barHeight = m_horizontal->GetBestSize().GetHeight();
    const int barWidth = m_vertical->GetBestSize().GetWidth();
    // A client area narrower than the bar gives 0 instead of a negative size. With an 800 by 600
    // client and bars 16 thick, the area is 784 by 584 and the corner between the bars stays free.
    const int w = std::max(0, client.GetWidth() - barWidth), h = std::max(0, client.GetHeight() - barHeight);
    m_area->SetSize(0, 0, w, h);
    m_horizontal->SetSize(0, h, w, barHeight);
    m_vertical->SetSize(w, 0, barWidth, h);
}

void wxZO3DGLScrolledWindowCanvas::OnAreaSize(wxSizeEvent& event)
{
    const wxSize client = m_area->GetClientSize();
    // An area squeezed to nothing keeps the previous viewport, so no zero size reaches the scene.
    if (client.GetWidth() <= 0 || client.GetHeight() <= 0)
        return;
    // The viewport is in physical pixels.
    const double scale = Scale();
    // At scale 1.5 an area of 401 by 300 gives a viewport of 602 by 450, as lround takes 601.5 up.
    // The viewport is set before the base handler runs.
    const int size[2] = {int(std::lround(client.GetWidth() * scale)), int(std::lround(client.GetHeight() * scale))};
    SetViewportSize(size);
    wxZO3DScrolledWindowCanvas::OnSize(event);
}

void wxZO3DGLScrolledWindowCanvas::OnAreaPaint(wxPaintEvent&)
{
    // The paint DC must be made even when nothing is drawn: without it some platforms keep the
    // region invalid and send paint events again and again.
    wxPaintDC dc(m_area);
    if (!IsGLReady())
        return;
    // Work that was asked for before the area could take the context.
    if (!GetPendingUploads().empty() || !GetPendingCompilations().empty() || !GetPendingMatrixUpdates().empty())
        wxZO3DScrolledWindowCanvas::UpdateScene();
    if (m_keepsScenePicture)
        RenderKeepingScene(1);
    else
        Render(1);
}

void wxZO3DGLScrolledWindowCanvas::SetKeepsScenePicture(bool keep)
{
    m_keepsScenePicture = keep;
    // The scene picture is dropped when switching either way, so keeping starts afresh; the
    // operator's kept picture goes only when keeping is turned off.
    DropScenePicture();
    if (!keep && GetOperator())
        GetOperator()->DropKeptPicture();
}

void wxZO3DGLScrolledWindowCanvas::OnAreaMouse(wxMouseEvent& event)
{
    const wxEventType type = event.GetEventType();
    // The press is not skipped, so the default focus change on a click does not happen. Without
    // this call the area's key handlers would get no input.
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN)
        m_area->SetFocus();
    wxMouseEvent copy(event);
    const double scale = Scale();
    // Scaled and rounded as in OnAreaSize, so positions and viewport share one unit: 101 at scale
    // 1.5 becomes 152.
    copy.m_x = int(std::lround(event.m_x * scale));
    copy.m_y = int(std::lround(event.m_y * scale));
    copy.SetEventObject(this);
    copy.SetId(GetId());
    ProcessWindowEvent(copy);
}

void wxZO3DGLScrolledWindowCanvas::OnAreaKey(wxKeyEvent& event)
{
    // The space state is updated before the event is passed on, so a derived key handler already
    // sees the new state. A char event leaves it alone.
    if (event.GetKeyCode() == WXK_SPACE) {
        if (event.GetEventType() == wxEVT_KEY_DOWN)
            SetSpaceKeyDown(true);
        else if (event.GetEventType() == wxEVT_KEY_UP)
            SetSpaceKeyDown(false);
    }
    wxKeyEvent copy(event);
    copy.SetEventObject(this);
    copy.SetId(GetId());
    // The original goes on when nobody consumed the copy; a key-down that is not skipped would
    // produce no char event.
    if (!ProcessWindowEvent(copy) || copy.GetSkipped())
        event.Skip();
}

void wxZO3DGLScrolledWindowCanvas::OnAreaFocusLost(wxFocusEvent& event)
{
    // A key released while another window had the focus never reaches us.
    SetSpaceKeyDown(false);
    event.Skip();
}

// wx requires a window that captures the mouse to handle this event. The capture is already gone
// here, so ReleaseMouse is not called; the container gets its own event so that a derived canvas
// can end its drag.
void wxZO3DGLScrolledWindowCanvas::OnAreaCaptureLost(wxMouseCaptureLostEvent&)
{
    // The drag ends where the platform took the mouse away.
    RemoveRubberBand();
    UpdateScene();
    wxMouseCaptureLostEvent copy(GetId());
    copy.SetEventObject(this);
    ProcessWindowEvent(copy);
}

void wxZO3DGLScrolledWindowCanvas::OnBarScroll(wxScrollEvent& event)
{
    const wxEventType type = ScrollWinType(event.GetEventType());
    if (type == wxEVT_NULL)
        return;
    // Carries the bar's position and orientation over, so a thumb dragged to 120 looks like a
    // native window scroll to 120.
    wxScrollWinEvent copy(type, event.GetPosition(), event.GetOrientation());
    copy.SetEventObject(this);
    copy.SetId(GetId());
    ProcessWindowEvent(copy);
}

void wxZO3DGLScrolledWindowCanvas::OnMouse(wxMouseEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN)
        OnLeftDown(event);
    else if (type == wxEVT_LEFT_UP)
        OnLeftUp(event);
    else if (type == wxEVT_RIGHT_DOWN)
        OnRightDown(event);
    else if (type == wxEVT_RIGHT_UP)
        OnRightUp(event);
    else if (type == wxEVT_MIDDLE_DOWN)
        OnMiddleDown(event);
    else if (type == wxEVT_MIDDLE_UP)
        OnMiddleUp(event);
    else if (type == wxEVT_MOTION)
        OnMotion(event);
}

void wxZO3DGLScrolledWindowCanvas::OnScrollWinEvent(wxScrollWinEvent& event)
{
    OnScrollWin(event);
}
