#pragma once
// The frame's pane canvases: the library list, the page list and the
// timeline (made through the pane factory table), and the property pane.
// The library and page lists are the panes' own; the others are empty
// scrolled windows until their implementations take their place.
#include "app/view/ViewFrame.h"
#include "panes/LibraryCanvas.h"
#include "panes/PageCanvas.h"

#include <wx/scrolwin.h>

class CPaneCanvas : public wxScrolledWindow, public IViewPane
{
public:
    CPaneCanvas(wxWindow* parent, wxWindowID id, int stepX, int stepY);
    void RepaintAll() override;
};

class CTLItemCanvas
{
public:
    static wxWindow* Create(wxWindow* parent, wxWindowID id);
};

// The pane factory table, in pane order: library list, page list, timeline.
using PaneCanvasFactory = wxWindow* (*)(wxWindow* parent, wxWindowID id);
extern const PaneCanvasFactory kPaneCanvasFactories[NViewPane::kCount];
