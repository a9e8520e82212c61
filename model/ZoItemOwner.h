#pragma once
// The item list of pages and groups.
#include "model/ZoInterfaces.h"

class CZoItem;

typedef std::deque<std::shared_ptr<CZoItem>> ZoItemList;

class CZoItemOwner : public zolib::inherit<IZoItemOwner>
{
public:
    const std::shared_ptr<ZoItemList>& GetItems() const { return m_items; }
    void SetItems(const std::shared_ptr<ZoItemList>& items) { m_items = items ? items : std::make_shared<ZoItemList>(); }
    int GetItemCount() const { return static_cast<int>(m_items->size()); }
    // The item at the index; empty outside 0 to count - 1.
    std::shared_ptr<CZoItem> GetItem(int index) const;
    // Inserts before the index, 0 to count (count appends); other indices do nothing.
    virtual void InsertItem(int index, const std::shared_ptr<CZoItem>& item);
    virtual void AppendItem(const std::shared_ptr<CZoItem>& item) { InsertItem(GetItemCount(), item); }
    // Searches through the items (a group is searched through its members).
    bool UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const override;
    void CollectMovieClips(ZoMovieClipSet& out, ZoHolderVisitSet& visited) const override;
    bool UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const override;
    void CollectDrawingPads(ZoDrawingPadSet& out, ZoHolderVisitSet& visited) const override;

    // Hands the root to every item.
    void SetDocRootOfItems(const std::shared_ptr<CZoDocRoot>& root);
    void DetachResourcesOfItems();
    void AttachResourcesOfItems();

private:
    std::shared_ptr<ZoItemList> m_items = std::make_shared<ZoItemList>();
};
