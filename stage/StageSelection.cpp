#include "stage/StageSelection.h"

#include "app/view/MainView.h"
#include "app/view/Painters.h"
#include "app/view/SelectionQueries.h"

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
    if (path.empty())
        return;
    CSelectionUpdater updater(&view);
    RowPathSet* rows = RowsForEdit(view);
    if (!rows)
        return;
    if (event.ControlDown() && rows->count(path))
        rows->erase(path);
    else
        rows->insert(path);
}
