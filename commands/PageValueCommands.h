#pragma once
// Commands that swap a whole value held by a model object: the variable list
// of a variable owner, the background item of a page, and its pre-scene item
// (a passing picture of the page that never becomes an undo step).
#include "commands/CommandBase.h"

#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"

#include <optional>
#include <vector>

namespace NZoCommand
{
class CReplaceVariables : public CCommandBase
{
public:
    typedef std::vector<std::shared_ptr<CZoVariable>> VariableList;

    // The new list is copied; the owner's own variable objects are kept for
    // undo, so that undo brings back those very objects.
    CReplaceVariables(CZoFlashDocument* document, const std::shared_ptr<IZoVariableOwner>& owner,
                      const VariableList& variables);

    bool DoIt() override { return Apply(*m_owner, *m_newList); }
    bool UndoIt() override { return Apply(*m_owner, *m_oldList); }
    virtual bool Apply(IZoVariableOwner& owner, const VariableList& list);

    const std::shared_ptr<VariableList>& GetNewList() const { return m_newList; }
    const std::shared_ptr<VariableList>& GetOldList() const { return m_oldList; }

private:
    std::shared_ptr<IZoVariableOwner> m_owner;
    std::shared_ptr<VariableList> m_newList;
    std::shared_ptr<VariableList> m_oldList;
};

// Makes an item (taken out of the page's list when it is there) the page's
// background or pre-scene item; an empty item removes it.
template <class TItem>
class TPageSlotCommand : public CCommandBase
{
public:
    TPageSlotCommand(const std::shared_ptr<CZoPage>& page, int commandId, CZoFlashDocument* document,
                     const std::shared_ptr<TItem>& item);

    // After undo, the item when it came from the list; otherwise the page.
    CZoObjPtr GetObjectToSelect(bool done) override;
    bool ChangesItems(bool) override { return m_listPosition.has_value(); }

protected:
    virtual std::shared_ptr<TItem> GetSlot() const = 0;
    virtual void SetSlot(const std::shared_ptr<TItem>& item) = 0;
    void Install();
    void Restore();

    std::shared_ptr<CZoPage> m_page;
    std::shared_ptr<TItem> m_item;
    std::shared_ptr<TItem> m_oldItem;
    std::optional<int> m_listPosition;
};

class CBackgroundItem : public TPageSlotCommand<CZoGeometryItem>
{
public:
    CBackgroundItem(const std::shared_ptr<CZoPage>& page, int commandId, CZoFlashDocument* document,
                    const std::shared_ptr<CZoGeometryItem>& item);

    bool DoIt() override;
    bool UndoIt() override;

protected:
    std::shared_ptr<CZoGeometryItem> GetSlot() const override { return m_page->GetBackgroundItem(); }
    void SetSlot(const std::shared_ptr<CZoGeometryItem>& item) override { m_page->SetBackgroundItem(item); }
};

// Its do and undo make their change and answer false: the command never
// stays in the history. With the snapshot id the views are told all the same.
class CPresceneItem : public TPageSlotCommand<CZoItem>
{
public:
    CPresceneItem(const std::shared_ptr<CZoPage>& page, int commandId, CZoFlashDocument* document,
                  const std::shared_ptr<CZoItem>& item);

    bool DoIt() override;
    bool UndoIt() override;

protected:
    std::shared_ptr<CZoItem> GetSlot() const override { return m_page->GetPresceneItem(); }
    void SetSlot(const std::shared_ptr<CZoItem>& item) override { m_page->SetPresceneItem(item); }
};
}  // namespace NZoCommand
