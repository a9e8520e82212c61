#pragma once
// The item list of pages and groups. Index 0 is the front-most item; the item
// above an item is the one before it. Items are compared by identity, and the
// list holds no empty pointers.
#include "model/core/ZoInterfaces.h"

#include <optional>

class CZoGeometryItem;
class CZoItem;
class CZoSoundItem;
class CZoVirtualSoundItem;

typedef std::deque<std::shared_ptr<CZoItem>> ZoItemList;
typedef std::vector<std::shared_ptr<CZoSoundItem>> ZoSoundItemList;
typedef std::vector<std::shared_ptr<CZoVirtualSoundItem>> ZoVirtualSoundItemList;

class CZoItemOwner : public zolib::inherit<IZoItemOwner>
{
public:
    // Each holder search asks the items in list order; a list already in the
    // visited set answers false or nothing.
    bool UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const override;
    void CollectMovieClips(ZoMovieClipSet& out, ZoHolderVisitSet& visited) const override;
    bool UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const override;
    void CollectDrawingPads(ZoDrawingPadSet& out, ZoHolderVisitSet& visited) const override;
    std::shared_ptr<CZoVideoItem> FindVideoItem(ZoHolderVisitSet& visited) const override;

    const std::shared_ptr<ZoItemList>& GetItems() const { return m_items; }
    // Stores a new queue (the removal of sound continuations).
    void SetItems(const std::shared_ptr<ZoItemList>& items) { m_items = items ? items : std::make_shared<ZoItemList>(); }

    virtual int GetItemCount() const { return static_cast<int>(m_items->size()); }
    // Sound continuations, folder rows and visual items all count.
    virtual int CountNonSoundItems() const;
    // The item at the index; empty outside 0 to count - 1.
    virtual std::shared_ptr<CZoItem> GetItem(int index) const;
    // Inserts before the index, 0 to count (count appends); other indices and
    // empty items do nothing.
    virtual void InsertItem(int index, const std::shared_ptr<CZoItem>& item);
    virtual void AppendItem(const std::shared_ptr<CZoItem>& item) { InsertItem(GetItemCount(), item); }
    // Removes the first entry that is this very item; false when there is none.
    virtual bool RemoveItemObject(const std::shared_ptr<CZoItem>& item);
    // Empties the list without telling the items.
    virtual void RemoveAllItems() { m_items->clear(); }
    // Lets every item leave its shared resources, then empties the list.
    virtual void DetachAndRemoveAllItems();
    // The index of the first entry that is this very item.
    virtual std::optional<int> FindItemIndex(const std::shared_ptr<CZoItem>& item) const;
    // The same as a position, -1 when the item is not in the list.
    int IndexOfItem(const std::shared_ptr<CZoItem>& item) const { return FindItemIndex(item).value_or(-1); }
    // Removes the entry at the index, 0 to count - 1; other indices do nothing.
    virtual void RemoveItem(int index);
    // Stores newItem in place of the first entry that is oldItem; false (and
    // no change) when oldItem is not in the list or newItem is empty.
    virtual bool ReplaceItem(const std::shared_ptr<CZoItem>& newItem, const std::shared_ptr<CZoItem>& oldItem);
    // Stores the item at the index, 0 to count - 1 (no append); other indices
    // and empty items do nothing.
    virtual void SetItem(int index, const std::shared_ptr<CZoItem>& item);
    // Only pages have these two.
    virtual std::shared_ptr<CZoGeometryItem> GetBackgroundItem() const { return nullptr; }
    virtual std::shared_ptr<CZoItem> GetPresceneItem() const { return nullptr; }

    // A mask group is a mask and the masks directly below it that are united
    // with the mask above; its head is its first item.
    virtual bool IsMaskGroupHead(int index) const;
    virtual std::shared_ptr<CZoItem> GetMaskGroupHead(int index) const;
    // The head's index; absent for an index outside the list or a non-mask.
    virtual std::optional<int> FindMaskGroupHead(int index) const;
    virtual bool GetListFlag() const { return false; }
    // Gives the item its title stem and the number after the highest number
    // that follows the stem in the titles of the list.
    virtual void MakeUniqueItemTitle(const std::shared_ptr<CZoItem>& item) const;

    // The container overrides these three once for both of its bases and
    // calls the list's versions for its items.
    virtual void DetachResources() { DetachResourcesOfItems(); }
    virtual void AttachResources() { AttachResourcesOfItems(); }
    // The number of items, then one object reference each; loading rebuilds
    // the list in the same order.
    virtual void Serialize(CZoArchive& archive);

    // Hands the root to every item.
    virtual void SetDocRootOfItems(const std::shared_ptr<CZoDocRoot>& root);
    // Appends the sound items and the sound continuations that are published,
    // in list order.
    virtual void CollectPublishedSounds(ZoSoundItemList& sounds, ZoVirtualSoundItemList& virtualSounds) const;

    void DetachResourcesOfItems();
    void AttachResourcesOfItems();

private:
    bool IsMaskAt(int index) const;

    std::shared_ptr<ZoItemList> m_items = std::make_shared<ZoItemList>();
};

// The number that follows the prefix in the text (white space and a sign
// allowed before the digits; 0 without digits, saturated to the int range),
// or -1 when the text does not start with the prefix.
int GetNumberAfterPrefix(const wxString& prefix, const wxString& text);
