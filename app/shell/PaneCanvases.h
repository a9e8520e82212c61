#pragma once
// The frame's pane canvases: the library list, the page list and the
// timeline (made through the pane factory table), and the property pane.
// The list panes and the timeline are the panes' own; the property pane is an
// empty scrolled window until its implementation takes its place.
#include "app/view/ViewFrame.h"
#include "panes/LibraryCanvas.h"
#include "panes/PageCanvas.h"
#include "panes/TimelineCanvas.h"

#include <wx/scrolwin.h>

class CPropertyCanvas : public wxScrolledWindow
{
public:
    static constexpr int kWindowId = 10004;
    static constexpr int kInitialWidth = 220;
    explicit CPropertyCanvas(wxWindow* parent);
};

// The pane factory table, in pane order: library list, page list, timeline.
using PaneCanvasFactory = wxWindow* (*)(wxWindow* parent, wxWindowID id);
extern const PaneCanvasFactory kPaneCanvasFactories[NViewPane::kCount];
