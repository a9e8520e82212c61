#pragma once
// The frame's pane factory table: the library list, the page list and the
// timeline, each with the context menus of the menu records.
#include "view/ViewFrame.h"
#include "panes/LibraryCanvas.h"
#include "panes/PageCanvas.h"
#include "panes/TimelineCanvas.h"

// The pane factory table, in pane order: library list, page list, timeline.
using PaneCanvasFactory = wxWindow* (*)(wxWindow* parent, wxWindowID id);
extern const PaneCanvasFactory kPaneCanvasFactories[NViewPane::kCount];
