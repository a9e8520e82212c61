/*
 * Swaps one value of a model object for another and keeps the replaced one for undo.
 * CReplaceVariables records both lists when built, and do and undo run the same Apply on different
 * lists. The page commands share Install and Restore, which reach the slot through the virtual
 * GetSlot and SetSlot. A command has to be built before the change, since its constructor reads
 * the old value and the item's list position.
 */
#include "commands/PageValueCommands.h"

#include "commands/StructuralTemplates.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/CommandIds.h"

namespace NZoCommand
{
CReplaceVariables::CReplaceVariables(CZoFlashDocument* document, const std::shared_ptr<IZoVariableOwner>& owner,
                                     const VariableList& variables)
    : CCommandBase(ID_CMD_SET_VARIABLES, document), m_owner(owner), m_newList(std::make_shared<VariableList>()),
      m_oldList(std::make_shared<VariableList>())
{
    for (const auto& variable : variables)
        m_newList->push_back(CreateCopyOf(variable));
    for (int i = 0; i < m_owner->GetCount(); ++i)
        m_oldList->push_back(m_owner->GetAt(i));
}

bool CReplaceVariables::Apply(IZoVariableOwner& owner, const VariableList& list)
{
    // The owner is emptied first, so index i of the list is also the index in the owner. The lists
    // hold shared pointers, so the variables outlive RemoveAll and can be inserted again.
    owner.RemoveAll();
    for (std::size_t i = 0; i < list.size(); ++i)
        owner.InsertAt(static_cast<int>(i), list[i]);
    return true;
}

template <class TItem>
TPageSlotCommand<TItem>::TPageSlotCommand(const std::shared_ptr<CZoPage>& page, int commandId,
                                          CZoFlashDocument* document, const std::shared_ptr<TItem>& item)
    : CCommandBase(commandId, document), m_page(page), m_item(item)
{
    if (m_item)
        m_listPosition = m_page->FindItemIndex(m_item);
}

template <class TItem>
CZoObjTypes::CZoObjPtr TPageSlotCommand<TItem>::GetObjectToSelect(bool done)
{
    if (!done && m_listPosition && m_item)
        return m_item;
    return m_page;
}

template <class TItem>
void TPageSlotCommand<TItem>::Install()
{
    // The item leaves the list before it goes into the slot, so that the page does not hold it
    // twice.
    if (m_listPosition)
        m_page->RemoveItem(*m_listPosition);
    SetSlot(m_item);
    EnterDocument(m_item, GetDocument()->GetDocRoot());
    // If the slot already held this item, leaving would take out what was just entered.
    if (m_oldItem != m_item)
        LeaveDocument(m_oldItem);
    m_page->ClearIcon();
}

template <class TItem>
void TPageSlotCommand<TItem>::Restore()
{
    if (m_listPosition)
        m_page->InsertItem(*m_listPosition, m_item);
    SetSlot(m_oldItem);
    EnterDocument(m_oldItem, GetDocument()->GetDocRoot());
    // Back in the list, the item keeps its resources.
    if (!m_listPosition && m_item != m_oldItem)
        LeaveDocument(m_item);
    m_page->ClearIcon();
}

CBackgroundItem::CBackgroundItem(const std::shared_ptr<CZoPage>& page, int commandId, CZoFlashDocument* document,
                                 const std::shared_ptr<CZoGeometryItem>& item)
    : TPageSlotCommand(page, commandId, document, item)
{
    // Read here and not in the base constructor, where GetSlot is still pure virtual.
    m_oldItem = GetSlot();
}

bool CBackgroundItem::DoIt()
{
    Install();
    return true;
}

bool CBackgroundItem::UndoIt()
{
    Restore();
    return true;
}

CPresceneItem::CPresceneItem(const std::shared_ptr<CZoPage>& page, int commandId, CZoFlashDocument* document,
                             const std::shared_ptr<CZoItem>& item)
    : TPageSlotCommand(page, commandId, document, item)
{
    m_oldItem = GetSlot();
}

bool CPresceneItem::DoIt()
{
    Install();
    return false;
}

bool CPresceneItem::UndoIt()
{
    Restore();
    return false;
}

// The template's bodies stand in this file only, so an item type used with it needs an
// instantiation here.
template class TPageSlotCommand<CZoGeometryItem>;
template class TPageSlotCommand<CZoItem>;
}  // namespace NZoCommand
