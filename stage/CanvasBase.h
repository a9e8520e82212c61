#pragma once
// What every clickable canvas of a main window shares: finding the main view
// it belongs to, and turning raw mouse and context-menu events into calls
// that already carry document coordinates (mouse) or a client point (menu).
// The two window families below derive from a window class and this mixin;
// the mixin itself holds no data.
#include "foundation/geom/Geometry.h"

#include <memory>
#include <vector>

class wxContextMenuEvent;
class wxDC;
class wxMouseEvent;
class wxPoint;
class wxWindow;
class wxZO3DVector;
class CMainView;
class CZoFlashDocument;

class CCanvasBase
{
public:
    virtual ~CCanvasBase() = default;

    // The canvas window itself.
    virtual wxWindow* GetWindow() = 0;
    // The view of the document frame the canvas sits in; null outside one.
    virtual CMainView* GetMainView();
    virtual CZoFlashDocument* GetDocument();
    // Paints with the view when there is one.
    virtual void ForwardToView(wxDC& dc);
    // Client pixels to document coordinates; returns out.
    virtual double* ClientToLogical(double out[2], int x, int y) = 0;
    virtual void DrawForView(CMainView* view, wxDC& dc) = 0;
    // Return whether the event was handled; an unhandled one is skipped on.
    virtual bool OnMouseAt(wxMouseEvent& event, const zowx::geom::CPointF& point);
    virtual bool OnContextMenuAt(wxContextMenuEvent& event, const int clientPoint[2]);

    virtual void OnMouseEvent(wxMouseEvent& event);
    virtual void OnContextMenuEvent(wxContextMenuEvent& event);

private:
    // Sends the context-menu event for a press at the client point.
    void RaiseContextMenu(const wxPoint& client);
};

// The vertex list being filled and the depth of every vertex put into it.
struct SVertexListRef
{
    std::vector<std::shared_ptr<wxZO3DVector>>* list;
    float depth;
};

// Appends (x, y, depth, 1) to the list; returns the record so calls chain.
SVertexListRef& AppendVertex(double x, double y, SVertexListRef& ref);
SVertexListRef& AppendPointVertex(const zowx::geom::CPointF& p, SVertexListRef& ref);
