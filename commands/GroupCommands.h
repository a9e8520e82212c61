#pragma once
// Group, ungroup and mask. Grouping ties items of one owner into a tied item
// that holds copies of them, where the first of them stood; ungrouping puts
// the members back into page coordinates; group and ungroup restore the
// owner's whole list from snapshots. Converting to masks is a replace command.
#include "commands/ReplaceCommands.h"
#include "commands/StructuralTemplates.h"

#include <climits>
#include <vector>

namespace NZoCommand
{
typedef std::vector<std::shared_ptr<CZoItem>> ItemVector;

// The owner's items, in list order.
ItemVector CopyItemList(const CZoItemOwner& owner);
// The frames an item covers: [start, end).
ZoFrameRange GetItemFrameSpan(const CZoItem& item);
// Places the tied item around its members: centre and size of their boxes,
// scale 1, the frames of all of them; the members become relative to it,
// lose their animation units and last as long as the group.
void FitTiedItemToMembers(CZoTiedItem& tied);

class CTieItems : public CCommandBase, public TNewSomething<CZoItemOwner, CZoItem>
{
public:
    CTieItems(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner,
              const std::shared_ptr<CZoItem>& tied, const std::vector<CZoObjPtr>& items);

    bool DoIt() override;
    bool UndoIt() override;
    CZoObjPtr GetObjectToSelect(bool done) override { return GetNewOrOwner(done); }
    bool GetSelectFlag(bool done) override { return done; }
    bool ChangesItems(bool) override { return true; }

private:
    std::vector<CZoObjPtr> m_items;
    int m_insertPosition = INT_MAX;
    ItemVector m_listBefore;
};

class CUntieItems : public CCommandBase
{
public:
    CUntieItems(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner, const ItemVector& tiedItems);

    bool DoIt() override;
    bool UndoIt() override;
    CZoObjPtr GetObjectToSelect(bool) override { return std::dynamic_pointer_cast<CZoObj>(m_owner); }
    bool ChangesItems(bool) override { return true; }

    const ItemVector& GetListAfter() const { return m_listAfter; }

private:
    void UntieInto(const CZoTiedItem& tied, ItemVector& out) const;

    std::shared_ptr<CZoItemOwner> m_owner;
    ItemVector m_listBefore;
    ItemVector m_listAfter;
};

class CMakeMaskItems : public CReplaceItemsOnPage
{
public:
    CMakeMaskItems(const std::shared_ptr<CZoItemOwner>& owner, CZoFlashDocument* document, const ObjSet& items);
};

// Empties the owner (its items let their resources go) and puts the list in.
void RestoreItemList(CZoItemOwner& owner, const ItemVector& list, const std::shared_ptr<CZoDocRoot>& root);
}  // namespace NZoCommand
