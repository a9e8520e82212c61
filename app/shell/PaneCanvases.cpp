#include "app/shell/PaneCanvases.h"

#include "app/shell/MenuBar.h"

namespace
{
constexpr int kListStep = 50;
constexpr int kPageRowStep = 10;
}  // namespace

CPaneCanvas::CPaneCanvas(wxWindow* parent, wxWindowID id, int stepX, int stepY)
    : wxScrolledWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxNO_BORDER, "canvas")
{
    SetScrollRate(stepX, stepY);
    SetBackgroundColour(*wxWHITE);
}

void CPaneCanvas::RepaintAll()
{
    Refresh(true);
}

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

}  // namespace

wxWindow* CTLItemCanvas::Create(wxWindow* parent, wxWindowID id)
{
    return new CPaneCanvas(parent, id, kListStep, kPageRowStep);
}

const PaneCanvasFactory kPaneCanvasFactories[NViewPane::kCount] = {&CreateLibraryPane, &CreatePageListPane,
                                                                   &CTLItemCanvas::Create};
