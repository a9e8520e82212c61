/*
 * Adapts the list canvas to the library by supplying its painter and changing the right press, the
 * context menu and the drag. The base class receives the mouse events and calls back into
 * CreatePainter and OnBeginDragHook. A hit's first number is 0 for the document and the library
 * index plus one for an entry.
 */
#include "panes/LibraryCanvas.h"

#include "view/MainView.h"
#include "view/Painters.h"
#include "view/StageDrop.h"
#include "view/ViewSelection.h"

#include <wx/dnd.h>

namespace
{
constexpr int kScrollStep = 50;
}  // namespace

bool CLibraryCanvas::s_dragging = false;

CLibraryCanvas::CLibraryCanvas(wxWindow* parent, wxWindowID id) : CListCanvas(parent, id) {}

CLibraryCanvas* CLibraryCanvas::Create(wxWindow* parent, wxWindowID id)
{
    // The parent window owns the canvas and destroys it with its other children.
    auto* canvas = new CLibraryCanvas(parent, id);
    canvas->SetScrollbars(kScrollStep, kScrollStep, 1, 1, 0, 0, false);
    return canvas;
}

std::unique_ptr<CListPainter> CLibraryCanvas::CreatePainter(CMainView& view)
{
    return std::make_unique<CLibraryPainter>(view);
}

int CLibraryCanvas::GetPaneId() const
{
    return NViewPane::kLibrary;
}

bool CLibraryCanvas::OnMouseAt(wxMouseEvent& event, const zowx::geom::CPointF& point)
{
    // The base class would select the cell here, before OnContextMenuAt could save the earlier
    // selection.
    if (event.RightDown())
        return false;
    return CListCanvas::OnMouseAt(event, point);
}

bool CLibraryCanvas::OnContextMenuAt(wxContextMenuEvent& event, const int clientPoint[2])
{
    CMainView* view = GetMainView();
    if (!view)
        return false;
    // Hit tests use unscrolled coordinates: client y 30 in a pane scrolled down by 100 pixels
    // becomes 130.
    const wxPoint logical = CalcUnscrolledPosition(wxPoint(clientPoint[0], clientPoint[1]));
    const std::optional<SelectionArgument> hit = CLibraryPainter(*view).HitTest(logical, this);
    // Zero passes too, so the document cell gets the same temporary selection as an entry.
    const bool onEntry = hit && hit->size() == 1 && !hit->front().empty() && hit->front().front() >= 0;
    if (!onEntry)
        return CListCanvas::OnContextMenuAt(event, clientPoint);
    // The entry is selected quietly for the menu's commands, without
    // opening it on the stage; a command that selects something of its own
    // keeps that, any other gets the selection of before back.
    CViewSelection& selection = view->GetSelectionModel();
    // A copy is needed, since SetSelection below changes the tree that GetTree refers to.
    const LibrarySelectionMap treeBefore = selection.GetTree();
    const int levelBefore = selection.GetLevel();
    view->SetSelection(*hit);
    const LibrarySelectionMap treeShown = selection.GetTree();
    const int levelShown = selection.GetLevel();
    RepaintAll();
    const bool shown = CListCanvas::OnContextMenuAt(event, clientPoint);
    if (selection.GetTree() == treeShown && selection.GetLevel() == levelShown) {
        selection.GetTree() = treeBefore;
        selection.SetLevel(levelBefore);
    }
    RepaintAll();
    return shown;
}

std::optional<bool> CLibraryCanvas::OnBeginDragHook(wxMouseEvent&, const wxPoint& point)
{
    CMainView* view = GetMainView();
    if (!view || s_dragging)
        return std::nullopt;
    const std::optional<SelectionArgument> hit = CLibraryPainter(*view).HitTest(point, this);
    // Only a library entry is dragged: not the document cell, not empty space.
    if (!hit || hit->size() != 1 || hit->front().empty() || hit->front().front() <= 0)
        return std::nullopt;
    CMyFileDataObject data(CMyFileDataObject::kLibraryEntry);
    // Cell 3 carries library index 2; the check above keeps the result from going negative.
    data.SetLibraryIndex(hit->front().front() - 1);
    wxDropSource source(data, this);
    // DoDragDrop returns only when the drag ends, and mouse events arriving meanwhile must not
    // start a second one.
    s_dragging = true;
    source.DoDragDrop(wxDrag_CopyOnly);
    s_dragging = false;
    return std::nullopt;
}
