#pragma once
// Commands that change items or pages by swapping them for changed deep
// copies: the source objects stay untouched inside the command, so undo and
// redo swap the very same objects back and forth. Items entering a list take
// their shared resources, items leaving it let them go.
#include "commands/CommandBase.h"

#include "model/document/ZoPage.h"
#include "model/items/ZoItem.h"

#include <map>
#include <set>
#include <utility>

namespace NZoCommand
{
typedef std::set<CZoObjTypes::CZoObjPtr> ObjSet;

// Changes one copy in place; true when it changed it.
class IItemModifier : public zolib::polymorphic
{
public:
    virtual bool Modify(CZoObj* object) = 0;
};

class IPageModifier : public zolib::polymorphic
{
public:
    virtual bool Modify(CZoPage* page) = 0;
};

// One item of a page swapped for a prepared new item.
class CReplaceItemOnPage : public CCommandBase
{
public:
    CReplaceItemOnPage(int commandId, CZoFlashDocument* document, const std::shared_ptr<CZoPage>& page,
                       const std::shared_ptr<CZoItem>& newItem, const std::shared_ptr<CZoItem>& oldItem);

    bool DoIt() override { return Swap(m_newItem, m_oldItem); }
    bool UndoIt() override { return Swap(m_oldItem, m_newItem); }
    CZoObjPtr GetObjectToSelect(bool done) override { return done ? m_newItem : m_oldItem; }
    bool ChangesStage(bool) override { return true; }
    bool GetSelectFlag(bool) override { return true; }

private:
    bool Swap(const std::shared_ptr<CZoItem>& in, const std::shared_ptr<CZoItem>& out);

    std::shared_ptr<CZoPage> m_page;
    std::shared_ptr<CZoItem> m_newItem;
    std::shared_ptr<CZoItem> m_oldItem;
};

// The base of the commands that swap several items of one owner by list
// position; derived constructors fill the map.
class CReplaceItemsOnPage : public CCommandBase
{
public:
    typedef std::pair<std::shared_ptr<CZoItem>, std::shared_ptr<CZoItem>> OldAndNew;
    typedef std::map<int, OldAndNew> Replacements;

    CReplaceItemsOnPage(int commandId, const std::shared_ptr<CZoItemOwner>& owner, CZoFlashDocument* document);

    bool IsWorthSubmitting() const override { return !m_replacements.empty(); }
    bool DoIt() override;
    bool UndoIt() override;
    bool ChangesStage(bool) override { return true; }
    bool GetSelectFlag(bool) override { return true; }

    const Replacements& GetReplacements() const { return m_replacements; }
    const std::shared_ptr<CZoItemOwner>& GetOwner() const { return m_owner; }

protected:
    // Puts one side of every pair into the list; the other side lets its
    // resources go unless it is also in the list.
    void PutIn(bool newSide);

    Replacements m_replacements;
    std::shared_ptr<CZoItemOwner> m_owner;
};

// Runs an item modifier over copies of the selected items (and of their
// selected move units); the copies it changed replace their items.
class CReplaceItemsOnPageGen : public CReplaceItemsOnPage
{
public:
    CReplaceItemsOnPageGen(CZoFlashDocument* document, int commandId, const std::shared_ptr<CZoItemOwner>& owner,
                           const ObjSet& selected, IItemModifier& modifier);
};

// A deep copy that stands in for its source in the document. The model's
// copies leave deform units out (a pasted copy starts without them); a copy
// that replaces its source keeps them, at every depth, or the edit would
// drop them from the document.
std::shared_ptr<CZoItem> CreateReplacementOfItem(const std::shared_ptr<CZoItem>& source);
std::shared_ptr<CZoPage> CreateReplacementOfPage(const std::shared_ptr<CZoPage>& source);

// The item a selected object stands for: itself, or the item that owns a
// selected move, alpha or effect unit; empty for anything else.
std::shared_ptr<CZoItem> ItemOfSelection(const CZoObjTypes::CZoObjPtr& object);

class CReplacePages : public CCommandBase
{
public:
    typedef std::pair<std::shared_ptr<CZoPage>, std::shared_ptr<CZoPage>> OldAndNew;
    typedef std::map<int, OldAndNew> Replacements;

    CReplacePages(const std::shared_ptr<IZoPageOwner>& owner, CZoFlashDocument* document);

    bool DoIt() override { return PutIn(true); }
    bool UndoIt() override { return PutIn(false); }
    bool ChangesPane0(bool) override { return true; }
    bool ChangesPagesAndItems(bool) override { return true; }
    bool GetSelectFlag(bool) override { return true; }

    const Replacements& GetReplacements() const { return m_replacements; }

protected:
    bool PutIn(bool newSide);

    Replacements m_replacements;
    std::shared_ptr<IZoPageOwner> m_owner;
};

class CReplacePagesGen : public CReplacePages
{
public:
    CReplacePagesGen(CZoFlashDocument* document, const std::shared_ptr<IZoPageOwner>& owner,
                     const std::set<std::shared_ptr<CZoPage>>& selected, IPageModifier& modifier);
};
}  // namespace NZoCommand
