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
    // Set while an entry's drag and drop runs (tests end it from outside).
    static bool IsDragging() { return s_dragging; }

protected:
    std::optional<bool> OnBeginDragHook(wxMouseEvent& event, const wxPoint& point) override;

private:
    CLibraryCanvas(wxWindow* parent, wxWindowID id);

    static bool s_dragging;
};
