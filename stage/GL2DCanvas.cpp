/*
 * Turns page rectangles into scene models, window positions into page positions, and window events
 * into calls of the pane's own handlers. The rectangle helpers collect vertices at one depth and
 * hand them over as a polygon or a quad strip; the integer overloads convert and forward to the
 * floating-point ones. Drag tracking ties the rubber band to the mouse capture, so the two are
 * switched together. The document area is kept by the base class as minimum and maximum corners,
 * and is read and written here as origin and size.
 */
#include "stage/GL2DCanvas.h"

#include "scene3d/Camera.h"

#include <array>

namespace
{
constexpr float kBandWidth = 1.0f;
constexpr int kBandStippleFactor = 1;
constexpr int kBandSolidPattern = 0xFFFF;
}  // namespace

const wxZO3DColor CGL2DCanvas::kBandFill(0.5f, 0.5f, 0.7f, 0.3f);
const wxZO3DColor CGL2DCanvas::kBandLine(0.5f, 0.5f, 0.7f, 0.7f);

// clang-format off
wxBEGIN_EVENT_TABLE(CGL2DCanvas, wxZO3DGLScrolledWindowCanvas)
    EVT_LEFT_DOWN(CGL2DCanvas::OnMouseEntry)
    EVT_LEFT_UP(CGL2DCanvas::OnMouseEntry)
    EVT_MIDDLE_DOWN(CGL2DCanvas::OnMouseEntry)
    EVT_MIDDLE_UP(CGL2DCanvas::OnMouseEntry)
    EVT_RIGHT_DOWN(CGL2DCanvas::OnMouseEntry)
    EVT_RIGHT_UP(CGL2DCanvas::OnMouseEntry)
    EVT_MOTION(CGL2DCanvas::OnMouseEntry)
    EVT_LEFT_DCLICK(CGL2DCanvas::OnMouseEntry)
    EVT_MIDDLE_DCLICK(CGL2DCanvas::OnMouseEntry)
    EVT_RIGHT_DCLICK(CGL2DCanvas::OnMouseEntry)
    EVT_LEAVE_WINDOW(CGL2DCanvas::OnMouseEntry)
    EVT_ENTER_WINDOW(CGL2DCanvas::OnMouseEntry)
    EVT_MOUSEWHEEL(CGL2DCanvas::OnMouseEntry)
    EVT_CONTEXT_MENU(CGL2DCanvas::OnContextMenuEntry)
wxEND_EVENT_TABLE()
    // clang-format on

    CGL2DCanvas::CGL2DCanvas(wxWindow* parent, wxWindowID id)
    : wxZO3DGLScrolledWindowCanvas(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                                   "ZO3DGLScrolledWindowCanvas")
{}

wxZO3DModel* CGL2DCanvas::AddRect(const zowx::geom::CRectF& r, float depth)
{
    PointList points;
    SVertexListRef ref{&points, depth};
    const double x = r.origin.x, y = r.origin.y, w = r.size.x, h = r.size.y;
    // The inner call is evaluated first, as its result is an argument of the outer one, so the
    // corners go in around the outline. Swapping a nested pair would make the polygon's edges
    // cross.
    AppendVertex(x + w, y, AppendVertex(x, y, ref));
    AppendVertex(x, y + h, AppendVertex(x + w, y + h, ref));
    return CreatePolygon(points);
}

wxZO3DModel* CGL2DCanvas::AddRect(const wxRect& r, float depth)
{
    return AddRect(zowx::geom::CRectF({double(r.x), double(r.y)}, {double(r.width), double(r.height)}), depth);
}

wxZO3DModel* CGL2DCanvas::AddRectFrame(const zowx::geom::CRectF& outer, const zowx::geom::CRectF& inner, float depth)
{
    using zowx::geom::CPointF;
    const auto corners = [](const zowx::geom::CRectF& r) {
        const CPointF br = OffsetPoint(r.origin, r.size);
        return std::array<CPointF, 4>{r.origin, CPointF(br.x, r.origin.y), br, CPointF(r.origin.x, br.y)};
    };
    const auto o = corners(outer);
    const auto i = corners(inner);
    PointList points;
    SVertexListRef ref{&points, depth};
    // Each step adds an outer corner and then the matching inner one. The fifth step wraps round
    // to corner 0 and closes the ring: ten vertices, four quads. Stopping at four would leave the
    // left side open.
    for (int k = 0; k <= 4; ++k)
        AppendPointVertex(i[k % 4], AppendPointVertex(o[k % 4], ref));
    return CreateQuadStrip(points);
}

wxZO3DModel* CGL2DCanvas::AddRectFrame(const wxRect& outer, const wxRect& inner, float depth)
{
    const auto toF = [](const wxRect& r) {
        return zowx::geom::CRectF({double(r.x), double(r.y)}, {double(r.width), double(r.height)});
    };
    return AddRectFrame(toF(outer), toF(inner), depth);
}

void CGL2DCanvas::SetDragTracking(bool on)
{
    if (on) {
        EnableRubberBand(true, false, kBandFill, kBandLine, kBandWidth, kBandStippleFactor, kBandSolidPattern);
        // The capture is taken only when not yet held and released only when held, so repeated
        // calls do not stack captures, and switching off without a capture does not trip the
        // wxWidgets assertion.
        if (!HasCapture())
            CaptureMouse();
    } else {
        DisableRubberBand(true, true, true);
        if (HasCapture())
            ReleaseMouse();
    }
    m_dragTracking = on;
}

zowx::geom::CRectF CGL2DCanvas::GetVisibleRect()
{
    const wxZO3DRect& d = GetDocumentRect();
    return zowx::geom::CRectF({d.GetMinX(), d.GetMinY()}, {d.GetWidth(), d.GetHeight()});
}

void CGL2DCanvas::ShowRect(const zowx::geom::CRectF& r)
{
    // The inverse of GetVisibleRect: the size becomes a far corner, so origin -300 with width 700
    // is stored as -300 to 400.
    SetDocumentRect(r.origin.x, r.origin.y, r.origin.x + r.size.x, r.origin.y + r.size.y, true);
}

double* CGL2DCanvas::ClientToLogical(double out[2], int x, int y)
{
    const auto camera = GetCamera();
    out[0] = out[1] = 0.0;
    // Without a camera the result is (0, 0), which a caller cannot tell from a real position;
    // RenderVisiblePicture therefore tests the camera itself.
    if (!camera)
        return out;
    wxZO3DVector nearPoint;
    wxZO3DVector direction;
    // Unproject is given offsets from the viewport's centre: in an 800 by 600 viewport, client (0,
    // 0) becomes (-400, -300). Only x and y of the near point are used; the ray's direction is
    // dropped.
    camera->Unproject(float(x) - float(camera->GetViewportWidth()) * 0.5f,
                      float(y) - float(camera->GetViewportHeight()) * 0.5f, nearPoint, direction);
    out[0] = nearPoint.GetX();
    out[1] = nearPoint.GetY();
    return out;
}

void CGL2DCanvas::OnMouseEntry(wxMouseEvent& event)
{
    OnMouseEvent(event);
}

void CGL2DCanvas::OnContextMenuEntry(wxContextMenuEvent& event)
{
    OnContextMenuEvent(event);
}
