#include "stage/CanvasBase.h"

#include "commands/ZoFlashDocument.h"
#include "view/MainView.h"
#include "scene3d/Math3D.h"

#include <wx/docview.h>
#include <wx/event.h>
#include <wx/window.h>

CMainView* CCanvasBase::GetMainView()
{
    // The main window is the document child frame around the canvas; the walk
    // stops there even when its view is of another kind.
    for (wxWindow* window = GetWindow(); window; window = window->GetParent()) {
        if (auto* frame = dynamic_cast<wxDocChildFrame*>(window))
            return dynamic_cast<CMainView*>(frame->GetView());
    }
    return nullptr;
}

CZoFlashDocument* CCanvasBase::GetDocument()
{
    CMainView* view = GetMainView();
    return view ? view->GetZoDocument() : nullptr;
}

void CCanvasBase::ForwardToView(wxDC& dc)
{
    if (CMainView* view = GetMainView())
        DrawForView(view, dc);
}

bool CCanvasBase::OnMouseAt(wxMouseEvent&, const zowx::geom::CPointF&)
{
    return false;
}

bool CCanvasBase::OnContextMenuAt(wxContextMenuEvent&, const int[2])
{
    return false;
}

void CCanvasBase::OnMouseEvent(wxMouseEvent& event)
{
    if (!GetMainView()) {
        event.Skip();
        return;
    }
    double point[2] = {0.0, 0.0};
    ClientToLogical(point, event.GetX(), event.GetY());
    if (!OnMouseAt(event, zowx::geom::CPointF(point[0], point[1]))) {
        event.Skip();
        return;
    }
    // GTK raises the context-menu event only for a right press that no one
    // handled; the canvases handle theirs (it selects what the menu acts
    // on), so they raise the menu themselves, as the platform would.
    if (event.GetEventType() == wxEVT_RIGHT_DOWN)
        RaiseContextMenu(event.GetPosition());
}

void CCanvasBase::RaiseContextMenu(const wxPoint& client)
{
    wxWindow* window = GetWindow();
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, window->GetId(), window->ClientToScreen(client));
    menu.SetEventObject(window);
    window->HandleWindowEvent(menu);
}

void CCanvasBase::OnContextMenuEvent(wxContextMenuEvent& event)
{
    if (!GetMainView()) {
        event.Skip();
        return;
    }
    wxWindow* window = GetWindow();
    int client[2] = {0, 0};
    if (event.GetPosition() == wxDefaultPosition) {
        // Asked for from the keyboard: the middle of the window.
        const wxSize size = window->GetSize();
        client[0] = size.GetWidth() / 2;
        client[1] = size.GetHeight() / 2;
    } else {
        const wxPoint at = window->ScreenToClient(event.GetPosition());
        client[0] = at.x;
        client[1] = at.y;
    }
    if (!OnContextMenuAt(event, client))
        event.Skip();
}

SVertexListRef& AppendVertex(double x, double y, SVertexListRef& ref)
{
    ref.list->push_back(std::make_shared<wxZO3DVector>(float(x), float(y), ref.depth, 1.0f));
    return ref;
}

SVertexListRef& AppendPointVertex(const zowx::geom::CPointF& p, SVertexListRef& ref)
{
    return AppendVertex(p.x, p.y, ref);
}
