#pragma once
// The frame's pane canvases in their plainest form: the library list, the
// page list and the timeline (made through the pane factory table), and the
// property pane. They are empty scrolled windows until the panes' own
// implementations take their place.
#include "app/view/ViewFrame.h"

#include <wx/scrolwin.h>

class CPaneCanvas : public wxScrolledWindow, public IViewPane
{
public:
    CPaneCanvas(wxWindow* parent, wxWindowID id, int stepX, int stepY);
    void RepaintAll() override;
};

class CLibraryCanvas
{
public:
    static wxWindow* Create(wxWindow* parent, wxWindowID id);
};

class CPageCanvas
{
public:
    static wxWindow* Create(wxWindow* parent, wxWindowID id);
};

class CTLItemCanvas
{
public:
    static wxWindow* Create(wxWindow* parent, wxWindowID id);
};

// The pane factory table, in pane order: library list, page list, timeline.
using PaneCanvasFactory = wxWindow* (*)(wxWindow* parent, wxWindowID id);
extern const PaneCanvasFactory kPaneCanvasFactories[NViewPane::kCount];
