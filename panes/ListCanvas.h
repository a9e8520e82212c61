#pragma once
// The window of the library and page list panes: a scrolled canvas that
// draws, hit-tests and answers the view through a painter made afresh for
// every paint, mouse event, context menu and size change.
#include "view/ListPainters.h"
#include "view/ViewFrame.h"
#include "stage/ScrolledCanvas.h"

#include <memory>
#include <optional>

class CListCanvas : public CScrolledCanvas, public IViewListPane
{
public:
    CListCanvas(wxWindow* parent, wxWindowID id);

    // The painter of this pane for the view.
    virtual std::unique_ptr<CListPainter> CreatePainter(CMainView& view) = 0;
    virtual int GetPaneId() const = 0;

    // The context menu's items; the shell owns the menu records.
    void SetMenuBuilder(PaneMenuBuilder builder) { m_menuBuilder = std::move(builder); }

    // The whole mouse behaviour of a list pane.
    bool OnMouseAt(wxMouseEvent& event, const zowx::geom::CPointF& point) override;
    bool OnContextMenuAt(wxContextMenuEvent& event, const int clientPoint[2]) override;
    void DrawForView(CMainView* view, wxDC& dc) override;

    void RepaintAll() override;
    void UpdateVirtualSize() override;
    void EnsureVisible(int cell) override;

protected:
    // Hooks of the panes: empty = not handled; a value = handled with it.
    virtual std::optional<bool> OnLeftDownHook(wxMouseEvent& event, const wxPoint& point);
    virtual std::optional<bool> OnLeftUpHook(wxMouseEvent& event, const wxPoint& point);
    virtual std::optional<bool> OnBeginDragHook(wxMouseEvent& event, const wxPoint& point);

private:
    bool HandleLeftUp(CMainView& view, CListPainter& painter, wxMouseEvent& event, const wxPoint& point);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);

    PaneMenuBuilder m_menuBuilder;

    wxDECLARE_EVENT_TABLE();
};
