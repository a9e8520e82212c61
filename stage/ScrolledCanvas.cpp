/*
 * Connects a scrolled window to the pane interface of its canvas base. The event table sends the
 * mouse and context-menu events to two private entries, which pass them on to the pane's handlers.
 * Drawing reaches DrawForView from both OnDraw and ForwardToView, and does nothing while there is
 * no main view.
 */
#include "stage/ScrolledCanvas.h"

#include <wx/dcclient.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CScrolledCanvas, wxScrolledWindow)
    EVT_LEFT_DOWN(CScrolledCanvas::OnMouseEntry)
    EVT_LEFT_UP(CScrolledCanvas::OnMouseEntry)
    EVT_MIDDLE_DOWN(CScrolledCanvas::OnMouseEntry)
    EVT_MIDDLE_UP(CScrolledCanvas::OnMouseEntry)
    EVT_RIGHT_DOWN(CScrolledCanvas::OnMouseEntry)
    EVT_RIGHT_UP(CScrolledCanvas::OnMouseEntry)
    EVT_MOTION(CScrolledCanvas::OnMouseEntry)
    EVT_LEFT_DCLICK(CScrolledCanvas::OnMouseEntry)
    EVT_MIDDLE_DCLICK(CScrolledCanvas::OnMouseEntry)
    EVT_RIGHT_DCLICK(CScrolledCanvas::OnMouseEntry)
    EVT_LEAVE_WINDOW(CScrolledCanvas::OnMouseEntry)
    EVT_ENTER_WINDOW(CScrolledCanvas::OnMouseEntry)
    EVT_MOUSEWHEEL(CScrolledCanvas::OnMouseEntry)
    EVT_CONTEXT_MENU(CScrolledCanvas::OnContextMenuEntry)
wxEND_EVENT_TABLE()
    // clang-format on

    CScrolledCanvas::CScrolledCanvas(wxWindow* parent, wxWindowID id, const wxSize& size, long style)
    : wxScrolledWindow(parent, id, wxDefaultPosition, size, style, "panel")
{}

void CScrolledCanvas::OnDraw(wxDC& dc)
{
    if (CMainView* view = GetMainView())
        DrawForView(view, dc);
}

void CScrolledCanvas::ForwardToView(wxDC& dc)
{
    if (CMainView* view = GetMainView())
        DrawForView(view, dc);
}

double* CScrolledCanvas::ClientToLogical(double out[2], int x, int y)
{
    wxClientDC dc(this);
    // Moves the context's origin by the scroll position; without it the conversions below would
    // ignore how far the pane is scrolled.
    DoPrepareDC(dc);
    out[0] = double(dc.DeviceToLogicalX(x));
    out[1] = double(dc.DeviceToLogicalY(y));
    return out;
}

wxPoint CScrolledCanvas::GetScrollOriginPixels() const
{
    int unitX = 0;
    int unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxPoint start = GetViewStart();
    // The view start counts scroll units, not pixels: a start of 3 with 10 pixels per unit gives
    // 30. An axis with 0 pixels per unit gives 0.
    return wxPoint(start.x * unitX, start.y * unitY);
}

void CScrolledCanvas::OnMouseEntry(wxMouseEvent& event)
{
    OnMouseEvent(event);
}

void CScrolledCanvas::OnContextMenuEntry(wxContextMenuEvent& event)
{
    OnContextMenuEvent(event);
}
