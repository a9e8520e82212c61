/*
 * Creates the frame's three list panes: each factory builds its canvas under the given parent and
 * id, hands it its context menu builders and returns it as a plain window.
 */
#include "app/shell/PaneCanvases.h"

#include "app/shell/MenuBar.h"

namespace
{

// The list panes with the context menus of the menu records.
wxWindow* CreateLibraryPane(wxWindow* parent, wxWindowID id)
{
    CLibraryCanvas* canvas = CLibraryCanvas::Create(parent, id);
    canvas->SetMenuBuilder(&BuildLibraryPopupMenu);
    return canvas;
}

wxWindow* CreatePageListPane(wxWindow* parent, wxWindowID id)
{
    CPageCanvas* canvas = CPageCanvas::Create(parent, id);
    canvas->SetMenuBuilder(&BuildPageListPopupMenu);
    return canvas;
}

wxWindow* CreateTimelinePane(wxWindow* parent, wxWindowID id)
{
    CTLItemCanvas* canvas = CTLItemCanvas::Create(parent, id);
    // The timeline takes two builders, one for its items and one for the timeline itself.
    canvas->SetMenuBuilders(&BuildTimelineItemPopupMenu, &BuildTimelinePopupMenu);
    return canvas;
}

}  // namespace

// The position is the pane index. All factories share one signature, so a swapped pair would still
// compile but fill the wrong panes.
const PaneCanvasFactory kPaneCanvasFactories[NViewPane::kCount] = {&CreateLibraryPane, &CreatePageListPane,
                                                                   &CreateTimelinePane};
