#pragma once
// The base of the panes drawn through the OpenGL scene (the stage, the
// timeline): the scrolled GL canvas whose mouse and context-menu events reach
// the pane in page units, with helpers that put rectangles and rectangular
// rings into the scene and a switch for rubber-band tracking.
#include "scene3d/GLWindowCanvas.h"
#include "stage/CanvasBase.h"

#include <wx/gdicmn.h>

class CGL2DCanvas : public wxZO3DGLScrolledWindowCanvas, public CCanvasBase, public zowx::geom::CPSRTypeKeeper
{
public:
    CGL2DCanvas(wxWindow* parent, wxWindowID id);

    // Four corners in the order (x, y), (x + w, y), (x + w, y + h), (x, y + h).
    virtual wxZO3DModel* AddRect(const zowx::geom::CRectF& rect, float depth);
    virtual wxZO3DModel* AddRect(const wxRect& rect, float depth);
    // The band between the two rectangles, as one quad strip.
    virtual wxZO3DModel* AddRectFrame(const wxRect& outer, const wxRect& inner, float depth);
    virtual wxZO3DModel* AddRectFrame(const zowx::geom::CRectF& outer, const zowx::geom::CRectF& inner, float depth);
    // On: the left button's rubber band, with the mouse captured; off: no
    // band for either button, the band removed and the capture released.
    virtual void SetDragTracking(bool on);
    bool IsDragTracking() const { return m_dragTracking; }

    // The area scrolling can reach, as origin and size.
    zowx::geom::CRectF GetVisibleRect();
    void ShowRect(const zowx::geom::CRectF& rect);

    wxWindow* GetWindow() override { return this; }
    double* ClientToLogical(double out[2], int x, int y) override;
    void DrawForView(CMainView*, wxDC&) override {}

    // The colours of the stage's rubber band.
    static const wxZO3DColor kBandFill;
    static const wxZO3DColor kBandLine;

private:
    void OnMouseEntry(wxMouseEvent& event);
    void OnContextMenuEntry(wxContextMenuEvent& event);

    bool m_dragTracking = false;

    wxDECLARE_EVENT_TABLE();
};
