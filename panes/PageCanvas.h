#pragma once
// The page list pane: the pages of the library entry being edited in one
// row, then the add cell. Pages are reordered by dragging: the insert
// marker shows where the page goes, and the release moves it through one
// undoable command.
#include "panes/ListCanvas.h"

class CPageCanvas : public CListCanvas
{
public:
    // The main frame's page list pane.
    static CPageCanvas* Create(wxWindow* parent, wxWindowID id);

    std::unique_ptr<CListPainter> CreatePainter(CMainView& view) override;
    int GetPaneId() const override;
    bool OnMouseAt(wxMouseEvent& event, const zowx::geom::CPointF& point) override;
    void DrawForView(CMainView* view, wxDC& dc) override;

    // The cell index the insert marker stands before; none while no page
    // is dragged to another place.
    std::optional<int> GetMarkerIndex() const;
    std::optional<int> GetPressedIndex() const { return m_pressed; }
    std::optional<int> GetDropIndex() const { return m_drop; }

protected:
    std::optional<bool> OnLeftDownHook(wxMouseEvent& event, const wxPoint& point) override;
    std::optional<bool> OnLeftUpHook(wxMouseEvent& event, const wxPoint& point) override;
    virtual void UpdateDropIndex(const wxPoint& point);
    virtual void RefreshInsertMarker();

private:
    CPageCanvas(wxWindow* parent, wxWindowID id);
    void ClearDrag();
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    std::optional<int> m_pressed;
    std::optional<int> m_drop;

    wxDECLARE_EVENT_TABLE();
};
