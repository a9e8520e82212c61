/*
 * Deletes pages, library items and timeline rows as undoable steps. The page and library commands
 * collect their children on construction through TDeleteSomething. The timeline command turns the
 * chosen rows into a list of removals, each holding the object, its owner and its index. Running
 * it walks that list from the back and undoing walks it from the front, so the recorded indexes
 * fit at each step. An object leaves the document before its owner drops it and enters again after
 * it is put back.
 */
#include "commands/DeleteCommands.h"

#include "commands/ZoFlashDocument.h"
#include "foundation/base/CommandIds.h"
#include "model/units/ZoUnits.h"

#include <algorithm>

namespace NZoCommand
{
CDeletePage::CDeletePage(CZoFlashDocument* document, const std::shared_ptr<IZoPageOwner>& owner,
                         const std::set<int>& indexes)
    : CCommandBase(ID_DELETE_PAGE, document), TDeleteSomething(owner, indexes)
{
    CollectChildren();
}

bool CDeletePage::UndoIt()
{
    return RestoreChildren(GetDocument()->GetDocRoot());
}

// After deletion the page before the first deleted one is wanted, after undo the first restored
// page: deleting 2 and 3 selects 1, undoing selects 2. Deleting page 0 stays at 0, now the page
// that moved up. Without indexes the owner itself is selected.
CZoObjTypes::CZoObjPtr CDeletePage::GetObjectToSelect(bool done)
{
    if (m_indexes.empty())
        return std::dynamic_pointer_cast<CZoObj>(m_owner);
    const int first = *m_indexes.begin();
    const int wanted = std::max(0, done ? first - 1 : first);
    if (wanted < m_owner->GetPageCount())
        return m_owner->GetPage(wanted);
    return m_owner->GetPage(0);
}

CDeleteLibraryItem::CDeleteLibraryItem(CZoFlashDocument* document, const std::shared_ptr<CZoDocRoot>& root,
                                       const std::set<int>& indexes)
    : CCommandBase(ID_DELETE_LIBRARY_ITEM, document), TDeleteSomething(root, indexes)
{
    CollectChildren();
}

CDeleteTLItem::CDeleteTLItem(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner,
                             const std::set<TimelineRowPath>& rows)
    : CCommandBase(ID_DELETE_ITEM, document), m_owner(owner)
{
    // A path of one number names an item; one of three names the item, the unit kind and the unit
    // index. Paths of other lengths are skipped.
    for (const auto& row : rows) {
        if (row.size() == 1) {
            m_removals.push_back({kItem, std::dynamic_pointer_cast<CZoObj>(owner), owner->GetItem(row[0]), row[0]});
        } else if (row.size() == 3 && !rows.count(TimelineRowPath{row[0]})) {
            // A unit of an item deleted as a whole goes with its item.
            RecordUnit(row);
        }
    }
}

// A missing item, or one of a type without such units, fails the cast and records nothing. The
// qualified GetAt picks one of the unit lists the item inherits.
void CDeleteTLItem::RecordUnit(const TimelineRowPath& row)
{
    auto item = m_owner->GetItem(row[0]);
    const int index = row[2];
    switch (row[1]) {
    case kMoveUnits:
        if (auto geometry = std::dynamic_pointer_cast<CZoGeometryItem>(item))
            m_removals.push_back({kMoveUnit, geometry, geometry->IZoMoveUnitOwner::GetAt(index), index});
        break;
    case kAlphaUnits:
        if (auto alpha = std::dynamic_pointer_cast<CZoGeometryItemWithAlpha>(item))
            m_removals.push_back({kAlphaUnit, alpha, alpha->IZoAlphaUnitOwner::GetAt(index), index});
        break;
    case kEffectUnits:
        if (auto geometry = std::dynamic_pointer_cast<CZoGeometryItem>(item))
            m_removals.push_back({kEffectUnit, geometry, geometry->IZoSfxUnitOwner::GetAt(index), index});
        break;
    default:
        break;
    }
}

bool CDeleteTLItem::DoIt()
{
    // The rows come from an ordered set, so going backwards takes the higher index first: of items
    // 1 and 3, removing 3 leaves 1 where it was.
    for (auto it = m_removals.rbegin(); it != m_removals.rend(); ++it)
        Remove(*it);
    return true;
}

bool CDeleteTLItem::UndoIt()
{
    // Going forwards puts 1 back before 3, so each object returns to its original index. An entry
    // recorded without an object is skipped.
    for (const auto& removal : m_removals)
        if (removal.object)
            Restore(removal);
    return true;
}

void CDeleteTLItem::Remove(const SRemoval& removal)
{
    switch (removal.kind) {
    case kItem:
        LeaveDocument(m_owner->GetItem(removal.index));
        m_owner->RemoveItem(removal.index);
        ClearOwnerPageIcon(m_owner);
        break;
    case kMoveUnit: {
        // The reference cast holds because RecordUnit stored only owners that had passed the
        // matching pointer cast.
        auto& units = dynamic_cast<IZoMoveUnitOwner&>(*removal.owner);
        LeaveDocument(units.GetAt(removal.index));
        units.RemoveAt(removal.index);
        ClearOwnerPageIcon(m_owner);
        break;
    }
    case kAlphaUnit: {
        auto& units = dynamic_cast<IZoAlphaUnitOwner&>(*removal.owner);
        LeaveDocument(units.GetAt(removal.index));
        units.RemoveAt(removal.index);
        break;
    }
    case kEffectUnit: {
        auto& units = dynamic_cast<IZoSfxUnitOwner&>(*removal.owner);
        LeaveDocument(units.GetAt(removal.index));
        units.RemoveAt(removal.index);
        break;
    }
    }
}

void CDeleteTLItem::Restore(const SRemoval& removal)
{
    const auto root = GetDocument()->GetDocRoot();
    switch (removal.kind) {
    case kItem:
        m_owner->InsertItem(removal.index, std::dynamic_pointer_cast<CZoItem>(removal.object));
        EnterDocument(removal.object, root);
        ClearOwnerPageIcon(m_owner);
        break;
    case kMoveUnit:
        dynamic_cast<IZoMoveUnitOwner&>(*removal.owner)
            .InsertAt(removal.index, std::dynamic_pointer_cast<CZoMoveUnit>(removal.object));
        EnterDocument(removal.object, root);
        ClearOwnerPageIcon(m_owner);
        break;
    case kAlphaUnit:
        dynamic_cast<IZoAlphaUnitOwner&>(*removal.owner)
            .InsertAt(removal.index, std::dynamic_pointer_cast<CZoAlphaUnit>(removal.object));
        EnterDocument(removal.object, root);
        break;
    case kEffectUnit:
        dynamic_cast<IZoSfxUnitOwner&>(*removal.owner)
            .InsertAt(removal.index, std::dynamic_pointer_cast<CZoSfxUnit>(removal.object));
        EnterDocument(removal.object, root);
        break;
    }
}
}  // namespace NZoCommand
