#pragma once
// The base of the panes drawn with an ordinary device context (page list,
// library list, property pane): a scrolled window whose mouse and
// context-menu events reach the pane in document coordinates, and whose
// drawing goes to the pane's DrawForView while it sits in a main window.
#include "stage/CanvasBase.h"

#include <wx/scrolwin.h>

class CScrolledCanvas : public wxScrolledWindow, public CCanvasBase
{
public:
    CScrolledCanvas(wxWindow* parent, wxWindowID id, const wxSize& size, long style);

    void OnDraw(wxDC& dc) override;
    void ForwardToView(wxDC& dc) override;
    wxWindow* GetWindow() override { return this; }
    double* ClientToLogical(double out[2], int x, int y) override;
    // The scrolled-away part in pixels: view start times pixels per unit.
    wxPoint GetScrollOriginPixels() const;

private:
    void OnMouseEntry(wxMouseEvent& event);
    void OnContextMenuEntry(wxContextMenuEvent& event);

    wxDECLARE_EVENT_TABLE();
};
