#pragma once
// The stage's changes and reads of the view's item selection (level 2, the
// rows of the page being edited). Each change tells the panes when it ends.
#include "model/core/ZoObjTypes.h"

#include <vector>

class CMainView;
class wxMouseEvent;

// The objects selected at the view's current level, in row order.
std::vector<CZoObjTypes::CZoObjPtr> GetStageSelection(const CMainView& view);
// The object becomes the only selected row; none clears the rows.
void SelectOnlyObject(CMainView& view, const CZoObjTypes::CZoObjPtr& object);
// Selects the object's row unless it already is selected; none clears.
void EnsureObjectSelected(CMainView& view, const CZoObjTypes::CZoObjPtr& object);
// A click: plain selects only the object, Ctrl toggles it, Shift adds it.
void SelectObjectByClick(CMainView& view, const wxMouseEvent& event, const CZoObjTypes::CZoObjPtr& object);
// Exactly these objects become the selected rows.
void SelectObjects(CMainView& view, const std::vector<CZoObjTypes::CZoObjPtr>& objects);
