/*
 * Works on an ordered list of items: finds, inserts, replaces and removes entries, groups masks,
 * numbers titles, and saves or loads the list. Edits go by index or by identity through
 * FindItemIndex, and an index out of range or an empty item leaves the list as it was. The
 * searches for clips, pads and a video go down through nested holders and share one visited set
 * from the caller, so a list met again is not walked a second time.
 */
#include "model/items/ZoItemOwner.h"

#include "model/archive/Archive.h"
#include "model/items/ZoItemClasses.h"
#include "model/core/ZoInterfaces.h"
#include "model/document/ZoPageOwner.h"
#include "foundation/base/Names.h"

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

// Whether the item owns items (a group). A cast across this class tree that
// fails is slow, and loading asks it of every item: the answer is kept per
// dynamic type (the same type always gives the same answer).
bool OwnsItems(const CZoItem& item)
{
    // Comparing addresses is enough: if a type had a second type_info object, it would only add
    // another entry with the same answer. Each thread has its own table, so no lock is needed.
    thread_local std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(item);
    for (const auto& entry : known)
        if (entry.first == type)
            return entry.second;
    const bool owns = dynamic_cast<const CZoItemOwner*>(&item) != nullptr;
    known.emplace_back(type, owns);
    return owns;
}

// Enters a holder part into the visited set; false when it was there already.
bool EnterHolder(ZoHolderVisitSet& visited, const void* part)
{
    return visited.insert(part).second;
}

// Asks the holder part of each item in list order until one answers true.
template <class THolder, class TAsk>
bool AskItems(const ZoItemList& items, THolder* (*query)(const std::shared_ptr<CZoObj>&), TAsk ask)
{
    // Items without that holder part are skipped. The ask must not add or remove entries of this
    // list, since that would invalidate the iterators of the loop.
    for (const auto& item : items)
        if (THolder* holder = query(item))
            if (ask(*holder))
                return true;
    return false;
}

} // namespace

// ---- Holder searches --------------------------------------------------------

bool CZoItemOwner::UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const
{
    // The list enters itself before it asks its items; in the other order, a clip that leads back
    // to this list would recurse without end. The cast matters too: the bases of one object can
    // have different addresses, so this kind of search must use the same one each time.
    return EnterHolder(visited, static_cast<const IZoMovieClipHolder*>(this)) &&
           AskItems(*m_items, &QueryMovieClipHolder,
                    [&](IZoMovieClipHolder& holder) { return holder.UsesMovieClip(clip, visited); });
}

void CZoItemOwner::CollectMovieClips(ZoMovieClipSet& out, ZoHolderVisitSet& visited) const
{
    if (EnterHolder(visited, static_cast<const IZoMovieClipHolder*>(this)))
        AskItems(*m_items, &QueryMovieClipHolder, [&](IZoMovieClipHolder& holder) {
            holder.CollectMovieClips(out, visited);
            // The false keeps AskItems going, so that every holder can add to out.
            return false;
        });
}

bool CZoItemOwner::UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const
{
    return EnterHolder(visited, static_cast<const IZoDrawingPadHolder*>(this)) &&
           AskItems(*m_items, &QueryDrawingPadHolder,
                    [&](IZoDrawingPadHolder& holder) { return holder.UsesDrawingPad(pad, visited); });
}

void CZoItemOwner::CollectDrawingPads(ZoDrawingPadSet& out, ZoHolderVisitSet& visited) const
{
    if (EnterHolder(visited, static_cast<const IZoDrawingPadHolder*>(this)))
        AskItems(*m_items, &QueryDrawingPadHolder, [&](IZoDrawingPadHolder& holder) {
            holder.CollectDrawingPads(out, visited);
            return false;
        });
}

std::shared_ptr<CZoVideoItem> CZoItemOwner::FindVideoItem(ZoHolderVisitSet& visited) const
{
    std::shared_ptr<CZoVideoItem> video;
    if (EnterHolder(visited, static_cast<const IZoVideoHolder*>(this)))
        AskItems(*m_items, &QueryVideoHolder, [&](IZoVideoHolder& holder) {
            video = holder.FindVideoItem(visited);
            return video != nullptr;
        });
    return video;
}

// ---- Access -----------------------------------------------------------------

int CZoItemOwner::CountNonSoundItems() const
{
    return static_cast<int>(std::count_if(m_items->begin(), m_items->end(), [](const std::shared_ptr<CZoItem>& item) {
        return !std::dynamic_pointer_cast<CZoSoundItem>(item);
    }));
}

std::shared_ptr<CZoItem> CZoItemOwner::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return (*m_items)[static_cast<size_t>(index)];
}

void CZoItemOwner::InsertItem(int index, const std::shared_ptr<CZoItem>& item)
{
    if (!item || index < 0 || index > GetItemCount())
        return;
    m_items->insert(m_items->begin() + index, item);
}

bool CZoItemOwner::RemoveItemObject(const std::shared_ptr<CZoItem>& item)
{
    const std::optional<int> index = FindItemIndex(item);
    if (!index)
        return false;
    m_items->erase(m_items->begin() + *index);
    return true;
}

void CZoItemOwner::DetachAndRemoveAllItems()
{
    // The items must be told first: after the clear the list no longer reaches them and may have
    // released their last reference.
    DetachResourcesOfItems();
    m_items->clear();
}

std::optional<int> CZoItemOwner::FindItemIndex(const std::shared_ptr<CZoItem>& item) const
{
    const auto found = std::find(m_items->begin(), m_items->end(), item);
    // An empty argument counts as not in the list, even if an empty entry would match it;
    // RemoveItemObject and ReplaceItem rely on this for their own empty arguments.
    if (!item || found == m_items->end())
        return std::nullopt;
    return static_cast<int>(found - m_items->begin());
}

void CZoItemOwner::RemoveItem(int index)
{
    if (index >= 0 && index < GetItemCount())
        m_items->erase(m_items->begin() + index);
}

bool CZoItemOwner::ReplaceItem(const std::shared_ptr<CZoItem>& newItem, const std::shared_ptr<CZoItem>& oldItem)
{
    const std::optional<int> index = FindItemIndex(oldItem);
    if (!newItem || !index)
        return false;
    (*m_items)[static_cast<size_t>(*index)] = newItem;
    return true;
}

void CZoItemOwner::SetItem(int index, const std::shared_ptr<CZoItem>& item)
{
    if (item && index >= 0 && index < GetItemCount())
        (*m_items)[static_cast<size_t>(index)] = item;
}

// ---- Mask groups ------------------------------------------------------------

bool CZoItemOwner::IsMaskAt(int index) const
{
    const std::shared_ptr<CZoItem> item = GetItem(index);
    return item && item->IsMask();
}

bool CZoItemOwner::IsMaskGroupHead(int index) const
{
    if (!IsMaskAt(index))
        return false;
    // Index 0 has nothing above it, so a mask there is a head even when it is flagged as united.
    // Further down, a united mask is a head only when the item above is no mask.
    if (index > 0 && GetItem(index)->IsUnitedWithAboveMask())
        return !IsMaskAt(index - 1);
    return true;
}

std::optional<int> CZoItemOwner::FindMaskGroupHead(int index) const
{
    if (!IsMaskAt(index))
        return std::nullopt;
    // Walks up while the current mask is united and has a mask above. With a plain item at 0, a
    // mask at 1 that is not united and united masks at 2 and 3, index 3 goes to 2, then to 1, and
    // stops there.
    while (index > 0 && GetItem(index)->IsUnitedWithAboveMask() && IsMaskAt(index - 1))
        --index;
    return index;
}

std::shared_ptr<CZoItem> CZoItemOwner::GetMaskGroupHead(int index) const
{
    const std::optional<int> head = FindMaskGroupHead(index);
    return head ? GetItem(*head) : nullptr;
}

// ---- Titles -----------------------------------------------------------------

int GetNumberAfterPrefix(const wxString& prefix, const wxString& text)
{
    if (!text.StartsWith(prefix))
        return -1;
    return zowx::LeadingDecimalInt(text.Mid(prefix.length()));
}

void CZoItemOwner::MakeUniqueItemTitle(const std::shared_ptr<CZoItem>& item) const
{
    if (!item)
        return;
    std::vector<wxString> titles;
    // An item that is already in the list has its own present title among these, so its old number
    // counts as well.
    for (const auto& entry : *m_items)
        if (entry)
            titles.push_back(entry->GetString(NPropId::kTitle));
    item->SetString(NPropId::kTitle, MakeNumberedTitle(item->GetTitleStem(), titles));
}

// ---- Notifications and archiving --------------------------------------------

void CZoItemOwner::Serialize(CZoArchive& archive)
{
    // The same call stores or loads by the archive's mode, and loading fills m_items in place, so
    // the loop below sees the items just read.
    ArchiveObjectList<CZoItem>(archive, *m_items);
    // A group is placed once: shared groups would make every walk of the
    // tree grow exponentially with the nesting of a hostile file. (A plain
    // item listed twice costs no more than its entries.)
    if (archive.IsLoading())
        for (const auto& item : *m_items)
            if (OwnsItems(*item))
                archive.TakeAsMember(*item);
}

void CZoItemOwner::SetDocRootOfItems(const std::shared_ptr<CZoDocRoot>& root)
{
    for (const auto& item : *m_items)
        if (item)
            item->SetDocRoot(root);
}

// Looks only at this list's own entries; sounds inside a nested group are not gathered here.
void CZoItemOwner::CollectPublishedSounds(ZoSoundItemList& sounds, ZoVirtualSoundItemList& virtualSounds) const
{
    for (const auto& item : *m_items) {
        if (!item || !item->GetBool(NPropId::kPublish))
            continue;
        // By class id: every page of a publish asks for each of its items,
        // and neither class has a subclass.
        const int classId = item->GetClassId();
        // The static casts check nothing themselves and rest on this id test alone, so no other
        // class may reuse either id.
        if (classId == CZoSoundItem::kClassId)
            sounds.push_back(std::static_pointer_cast<CZoSoundItem>(item));
        else if (classId == CZoVirtualSoundItem::kClassId)
            virtualSounds.push_back(std::static_pointer_cast<CZoVirtualSoundItem>(item));
    }
}

void CZoItemOwner::DetachResourcesOfItems()
{
    // An item that is listed twice gets the call twice.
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
