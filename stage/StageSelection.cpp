/*
 * Turns objects picked on the stage into row paths and edits the view's set of selected rows in
 * place. A change runs under a CSelectionUpdater that lives until the function returns, and puts
 * the selection model at row level before it touches the set. Plain clicks and the ensure call
 * replace the whole set through one shared routine, while Ctrl and Shift clicks build on what is
 * already selected.
 */
#include "stage/StageSelection.h"

#include "view/MainView.h"
#include "view/Painters.h"
#include "view/SelectionQueries.h"
#include "model/items/ZoItem.h"

#include <wx/event.h>

#include <algorithm>

namespace
{
// The row set of the current page, at level 2; null without one.
RowPathSet* RowsForEdit(CMainView& view)
{
    view.GetSelectionModel().SetLevel(NSelectionLevel::kRows);
    return view.GetSelectedItemPaths();
}

SelectionPath RowOf(const CMainView& view, const CZoObjTypes::CZoObjPtr& object)
{
    return object ? CTLItemPainter(view.GetSelectionModel()).FindRowPath(object) : SelectionPath();
}

// Shift adds every page row from the first selected or clicked row to the
// last one, as on the timeline; a row inside a group is added alone.
void ExtendRowsTo(const CMainView& view, RowPathSet& rows, const SelectionPath& clicked)
{
    if (clicked.size() != 1) {
        rows.insert(clicked);
        return;
    }
    // With rows 2 and 5 selected, a click on 3 keeps the range at 2 to 5 and adds 3 and 4; a click
    // on 7 widens it to 2 to 7. Nothing is taken out.
    int first = clicked.front();
    int last = first;
    for (const SelectionPath& path : rows)
        if (path.size() == 1) {
            first = std::min(first, path.front());
            last = std::max(last, path.front());
        }
    const CTLItemPainter painter(view.GetSelectionModel());
    // The cell count bounds the loop should a selected path lie beyond the last row. Excluded
    // items inside the range are passed over.
    for (int row = first; row <= last && row < painter.GetCellCount(); ++row)
        if (const auto item = painter.GetItemAt(row); item && !item->GetBool(NPropId::kItemExcluded))
            rows.insert(SelectionPath{row});
}
}  // namespace

std::vector<CZoObjTypes::CZoObjPtr> GetStageSelection(const CMainView& view)
{
    ZoObjVector out;
    GetSelectionObjects(view.GetSelectionModel(), out, view.GetSelectionModel().GetLevel());
    return out;
}

void SelectOnlyObject(CMainView& view, const CZoObjTypes::CZoObjPtr& object)
{
    SelectObjects(view, object ? std::vector<CZoObjTypes::CZoObjPtr>{object} : std::vector<CZoObjTypes::CZoObjPtr>{});
}

void SelectObjects(CMainView& view, const std::vector<CZoObjTypes::CZoObjPtr>& objects)
{
    CSelectionUpdater updater(&view);
    RowPathSet* rows = RowsForEdit(view);
    if (!rows)
        return;
    rows->clear();
    for (const auto& object : objects) {
        const SelectionPath path = RowOf(view, object);
        if (!path.empty())
            rows->insert(path);
    }
}

void EnsureObjectSelected(CMainView& view, const CZoObjTypes::CZoObjPtr& object)
{
    // A row that is already part of a larger selection leaves all of it standing, so the other
    // rows stay selected. At another level the object is selected alone.
    const SelectionPath path = RowOf(view, object);
    if (RowPathSet* rows = view.GetSelectedItemPaths();
        rows && !path.empty() && rows->count(path) && view.GetSelectionModel().GetLevel() == NSelectionLevel::kRows)
        return;
    SelectOnlyObject(view, object);
}

void SelectObjectByClick(CMainView& view, const wxMouseEvent& event, const CZoObjTypes::CZoObjPtr& object)
{
    if (!event.ControlDown() && !event.ShiftDown()) {
        SelectOnlyObject(view, object);
        return;
    }
    const SelectionPath path = RowOf(view, object);
    // With Ctrl or Shift held, a click that finds no row keeps the selection, where a plain one
    // clears it.
    if (path.empty())
        return;
    CSelectionUpdater updater(&view);
    RowPathSet* rows = RowsForEdit(view);
    if (!rows)
        return;
    // Ctrl wins when both keys are held.
    if (event.ControlDown()) {
        if (rows->count(path))
            rows->erase(path);
        else
            rows->insert(path);
        return;
    }
    ExtendRowsTo(view, *rows, path);
}
