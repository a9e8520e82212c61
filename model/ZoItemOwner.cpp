/*
 * Keeps the ordered items of a page or group and fans calls out to them: document root, resources
 * and holder searches. A nested group answers from its own list, so searches and resource calls
 * descend through it. One visited set accompanies a whole search. SetItems accepts a list from
 * outside, which may contain null entries, hence the tests in the loops.
 */
#include "model/ZoItemOwner.h"

#include "model/ZoItem.h"
#include "model/ZoQuery.h"

std::shared_ptr<CZoItem> CZoItemOwner::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return (*m_items)[static_cast<size_t>(index)];
}

void CZoItemOwner::InsertItem(int index, const std::shared_ptr<CZoItem>& item)
{
    // Null items are refused here as well. With 3 items, index 3 appends and index 4 changes
    // nothing.
    if (!item || index < 0 || index > GetItemCount())
        return;
    m_items->insert(m_items->begin() + index, item);
}

void CZoItemOwner::SetDocRootOfItems(const std::shared_ptr<CZoDocRoot>& root)
{
    for (const auto& item : *m_items)
        if (item)
            item->SetDocRoot(root);
}

void CZoItemOwner::DetachResourcesOfItems()
{
    for (const auto& item : *m_items)
        if (item)
            item->DetachResources();
}

void CZoItemOwner::AttachResourcesOfItems()
{
    for (const auto& item : *m_items)
        if (item)
            item->AttachResources();
}

bool CZoItemOwner::UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const
{
    for (const auto& item : *m_items) {
        const IZoMovieClipHolder* holder = QueryMovieClipHolder(item);
        // Stops at the first hit, so after a true result the visited set may cover just part of
        // the items.
        if (holder && holder->UsesMovieClip(clip, visited))
            return true;
    }
    return false;
}

// Adds to the caller's set without clearing it, so results from several owners can be gathered in
// one set.
void CZoItemOwner::CollectMovieClips(ZoMovieClipSet& out, ZoHolderVisitSet& visited) const
{
    for (const auto& item : *m_items)
        if (const IZoMovieClipHolder* holder = QueryMovieClipHolder(item))
            holder->CollectMovieClips(out, visited);
}

bool CZoItemOwner::UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const
{
    for (const auto& item : *m_items) {
        const IZoDrawingPadHolder* holder = QueryDrawingPadHolder(item);
        if (holder && holder->UsesDrawingPad(pad, visited))
            return true;
    }
    return false;
}

void CZoItemOwner::CollectDrawingPads(ZoDrawingPadSet& out, ZoHolderVisitSet& visited) const
{
    for (const auto& item : *m_items)
        if (const IZoDrawingPadHolder* holder = QueryDrawingPadHolder(item))
            holder->CollectDrawingPads(out, visited);
}
