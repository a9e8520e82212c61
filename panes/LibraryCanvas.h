#pragma once
// The library pane: the document itself, then the entries of its library,
// then the add cell. An entry dragged out of it carries its library index
// to the stage, which places an instance of it.
#include "panes/ListCanvas.h"

class CLibraryCanvas : public CListCanvas
{
public:
    // The main frame's library pane.
    static CLibraryCanvas* Create(wxWindow* parent, wxWindowID id);

    std::unique_ptr<CListPainter> CreatePainter(CMainView& view) override;
    int GetPaneId() const override;
    // A right press selects nothing: the menu that follows does.
    bool OnMouseAt(wxMouseEvent& event, const zowx::geom::CPointF& point) override;
    // The menu of the entry under the pointer, which is selected while the
    // menu is up; what is edited stays. On empty space the library's menu
    // opens on the selection as it is.
    bool OnContextMenuAt(wxContextMenuEvent& event, const int clientPoint[2]) override;
    // Set while an entry's drag and drop runs (tests end it from outside).
    static bool IsDragging() { return s_dragging; }

protected:
    std::optional<bool> OnBeginDragHook(wxMouseEvent& event, const wxPoint& point) override;

private:
    CLibraryCanvas(wxWindow* parent, wxWindowID id);

    static bool s_dragging;
};
