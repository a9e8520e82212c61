#include "app/shell/PaneCanvases.h"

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

wxWindow* CLibraryCanvas::Create(wxWindow* parent, wxWindowID id)
{
    return new CPaneCanvas(parent, id, kListStep, kListStep);
}

wxWindow* CPageCanvas::Create(wxWindow* parent, wxWindowID id)
{
    return new CPaneCanvas(parent, id, kListStep, kPageRowStep);
}

wxWindow* CTLItemCanvas::Create(wxWindow* parent, wxWindowID id)
{
    return new CPaneCanvas(parent, id, kListStep, kPageRowStep);
}

const PaneCanvasFactory kPaneCanvasFactories[NViewPane::kCount] = {&CLibraryCanvas::Create, &CPageCanvas::Create,
                                                                   &CTLItemCanvas::Create};
