/*
 * Edits by substitution: the generating constructors copy each selected item or page, let a
 * modifier change the copy, and file the old and new objects under their list position. Do and
 * undo then merely choose which side of the pairs goes into the owner. Since positions are fixed
 * at construction, the owner's list must be in the same order whenever either one runs.
 */
#include "commands/ReplaceCommands.h"

#include "commands/StructuralTemplates.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/CommandIds.h"
#include "model/document/ZoScriptObjects.h"
#include "model/units/ZoUnits.h"

#include <algorithm>

namespace NZoCommand
{
CReplaceItemOnPage::CReplaceItemOnPage(int commandId, CZoFlashDocument* document, const std::shared_ptr<CZoPage>& page,
                                       const std::shared_ptr<CZoItem>& newItem,
                                       const std::shared_ptr<CZoItem>& oldItem)
    : CCommandBase(commandId, document), m_page(page), m_newItem(newItem), m_oldItem(oldItem)
{
}

bool CReplaceItemOnPage::Swap(const std::shared_ptr<CZoItem>& in, const std::shared_ptr<CZoItem>& out)
{
    // A refused replacement returns before any resources change hands, and the thumbnail is kept.
    if (!m_page->ReplaceItem(in, out))
        return false;
    EnterDocument(in, GetDocument()->GetDocRoot());
    // When both sides are the same object it is still on the page, so it must keep the resources
    // it holds.
    if (in != out)
        LeaveDocument(out);
    m_page->ClearIcon();
    return true;
}

CReplaceItemsOnPage::CReplaceItemsOnPage(int commandId, const std::shared_ptr<CZoItemOwner>& owner,
                                         CZoFlashDocument* document)
    : CCommandBase(commandId, document), m_owner(owner)
{
}

bool CReplaceItemsOnPage::DoIt()
{
    PutIn(true);
    return true;
}

bool CReplaceItemsOnPage::UndoIt()
{
    PutIn(false);
    return true;
}

void CReplaceItemsOnPage::PutIn(bool newSide)
{
    const auto root = GetDocument()->GetDocRoot();
    // Remembers what this pass put in, because an object may be the old side of one pair and the
    // new side of another. With A replaced by B and B by A, both stay in the list and neither may
    // leave.
    std::set<std::shared_ptr<CZoItem>> putIn;
    for (const auto& entry : m_replacements) {
        const auto& in = newSide ? entry.second.second : entry.second.first;
        m_owner->SetItem(entry.first, in);
        EnterDocument(in, root);
        putIn.insert(in);
    }
    // Leaving waits until the whole new side has entered; only then is it known which objects are
    // really gone.
    for (const auto& entry : m_replacements) {
        const auto& out = newSide ? entry.second.first : entry.second.second;
        if (!putIn.count(out))
            LeaveDocument(out);
    }
    ClearOwnerPageIcon(m_owner);
}

namespace {

// Declared early because the two functions call each other to walk down nested items.
void CopyDeformUnits(const CZoObjTypes::CZoObjPtr& source, const CZoObjTypes::CZoObjPtr& copy);

void CopyDeformUnitsOfItems(const CZoItemOwner& source, const CZoItemOwner& copy)
{
    // Items are paired by index, and the shorter list sets the limit so that neither is read past
    // its end.
    const int count = std::min(source.GetItemCount(), copy.GetItemCount());
    for (int i = 0; i < count; ++i)
        CopyDeformUnits(source.GetItem(i), copy.GetItem(i));
    // The background item is fetched separately from the indexed items, so the loop does not cover
    // it.
    CopyDeformUnits(source.GetBackgroundItem(), copy.GetBackgroundItem());
}

void CopyDeformUnits(const CZoObjTypes::CZoObjPtr& source, const CZoObjTypes::CZoObjPtr& copy)
{
    if (!source || !copy)
        return;
    auto* from = dynamic_cast<const IZoDeformUnitOwner*>(source.get());
    auto* to = dynamic_cast<IZoDeformUnitOwner*>(copy.get());
    // Only an empty list is filled, so units the copy already has are not doubled.
    if (from && to && to->GetCount() == 0)
        from->CopyListTo(copy);
    auto sourceItems = std::dynamic_pointer_cast<CZoItemOwner>(source);
    auto copyItems = std::dynamic_pointer_cast<CZoItemOwner>(copy);
    if (sourceItems && copyItems)
        CopyDeformUnitsOfItems(*sourceItems, *copyItems);
}

}  // namespace

std::shared_ptr<CZoItem> CreateReplacementOfItem(const std::shared_ptr<CZoItem>& source)
{
    auto copy = CreateCopyOfItem(source);
    // A failed copy passes through as null, which the constructors below skip.
    CopyDeformUnits(source, copy);
    return copy;
}

std::shared_ptr<CZoPage> CreateReplacementOfPage(const std::shared_ptr<CZoPage>& source)
{
    auto copy = CreateCopyOfPage(source);
    CopyDeformUnits(source, copy);
    return copy;
}

std::shared_ptr<CZoItem> ItemOfSelection(const CZoObjTypes::CZoObjPtr& object)
{
    if (auto item = std::dynamic_pointer_cast<CZoItem>(object))
        return item;
    if (auto unit = std::dynamic_pointer_cast<CZoObjOwnedByGeometryItem>(object))
        return unit->GetOwnerItem();
    if (auto unit = std::dynamic_pointer_cast<CZoObjOwnedByGeometryItemWithAlpha>(object))
        return unit->GetOwnerItem();
    return nullptr;
}

// The modifier runs only during construction and is not kept; redo puts the same changed copies
// back.
CReplaceItemsOnPageGen::CReplaceItemsOnPageGen(CZoFlashDocument* document, int commandId,
                                               const std::shared_ptr<CZoItemOwner>& owner, const ObjSet& selected,
                                               IItemModifier& modifier)
    : CReplaceItemsOnPage(commandId, owner, document)
{
    // An item selected together with two of its move units turns up three times here. Only the
    // first one makes a copy, and that copy receives all the changes.
    std::set<int> handled;
    for (const auto& object : selected) {
        auto item = ItemOfSelection(object);
        if (!item)
            continue;
        const auto position = m_owner->FindItemIndex(item);
        if (!position || !handled.insert(*position).second)
            continue;
        auto copy = CreateReplacementOfItem(item);
        if (!copy)
            continue;
        // The copy holds no shared resources until PutIn enters it into the document.
        LeaveDocument(copy);
        // If only units of the item are selected, the item itself is not offered to the modifier.
        bool changed = selected.count(item) && modifier.Modify(copy.get());
        auto source = std::dynamic_pointer_cast<CZoGeometryItem>(item);
        auto copied = std::dynamic_pointer_cast<CZoGeometryItem>(copy);
        if (source && copied) {
            for (int i = 0; i < source->IZoMoveUnitOwner::GetCount(); ++i) {
                // The selection holds source units, so the test is on the source and the change
                // goes to the copy's unit at the same index.
                if (!selected.count(source->IZoMoveUnitOwner::GetAt(i)))
                    continue;
                auto unit = copied->IZoMoveUnitOwner::GetAt(i);
                if (!unit)
                    break;
                if (modifier.Modify(unit.get()))
                    changed = true;
            }
        }
        // Unchanged copies are dropped; if none changed, the map stays empty and the command is
        // not worth submitting.
        if (changed)
            m_replacements[*position] = OldAndNew(item, copy);
    }
}

CReplacePages::CReplacePages(const std::shared_ptr<IZoPageOwner>& owner, CZoFlashDocument* document)
    : CCommandBase(ID_PAGE_ACTION, document), m_owner(owner)
{
}

bool CReplacePages::PutIn(bool newSide)
{
    const auto root = GetDocument()->GetDocRoot();
    std::set<std::shared_ptr<CZoPage>> putIn;
    for (const auto& entry : m_replacements) {
        const auto& in = newSide ? entry.second.second : entry.second.first;
        m_owner->SetPageAt(entry.first, in);
        // Entering also keeps the root's page id counter above this page: an id of 7 with the
        // counter at 5 raises it to 8.
        EnterDocument(in, root);
        putIn.insert(in);
    }
    // A page that is also on the side just put in keeps its resources.
    for (const auto& entry : m_replacements) {
        const auto& out = newSide ? entry.second.first : entry.second.second;
        if (!putIn.count(out))
            LeaveDocument(out);
    }
    return true;
}

CReplacePagesGen::CReplacePagesGen(CZoFlashDocument* document, const std::shared_ptr<IZoPageOwner>& owner,
                                   const std::set<std::shared_ptr<CZoPage>>& selected, IPageModifier& modifier)
    : CReplacePages(owner, document)
{
    // The set is ordered by pointer, but the map sorts the pairs by page index.
    for (const auto& page : selected) {
        const auto index = m_owner->FindPage(page);
        if (!index)
            continue;
        auto copy = CreateReplacementOfPage(page);
        if (!copy)
            continue;
        LeaveDocument(copy);
        if (modifier.Modify(copy.get()))
            m_replacements[*index] = OldAndNew(page, copy);
    }
}
}  // namespace NZoCommand
