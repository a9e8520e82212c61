/*
 * Stores built end states per move unit and key and hands them out again, as clones or as the kept
 * objects themselves. The entries lie in a vector in the order they were kept, and a multimap
 * leads from a unit's address to its positions there. Lookups try the entry after the last hit
 * before they turn to the map, so even const calls move m_next.
 */
#include "engine/EndStateCache.h"

#include "engine/BuildContext.h"

#include <algorithm>

namespace NImageBuilder {

// The owners are compared as plain addresses and are not dereferenced here.
bool CEndStateCache::SKey::operator==(const SKey& other) const
{
    return owner == other.owner && itemOwner == other.itemOwner && root == other.root &&
           pageOwner == other.pageOwner && lastFrame == other.lastFrame && ordinal == other.ordinal &&
           ofMask == other.ofMask;
}

bool CEndStateCache::Matches(const SEntry& entry, const std::shared_ptr<CZoMoveUnit>& unit, const SKey& key) const
{
    // The cheap comparisons come first. Locking the weak pointer then proves that the address
    // still belongs to the same unit and not to a later one allocated in its place.
    return entry.address == unit.get() && entry.key == key && entry.unit.lock() == unit;
}

const CEndStateCache::SEntry* CEndStateCache::Find(const std::shared_ptr<CZoMoveUnit>& unit, const SKey& key) const
{
    if (!unit)
        return nullptr;
    // With entries 0, 1 and 2 asked for in order on each frame, 0 is found through the map and
    // sets m_next to 1, after which 1 and 2 match here directly.
    if (m_next < m_entries.size() && Matches(m_entries[m_next], unit, key))
        return &m_entries[m_next++];
    for (auto [it, end] = m_index.equal_range(unit.get()); it != end; ++it) {
        if (Matches(m_entries[it->second], unit, key)) {
            m_next = it->second + 1;
            return &m_entries[it->second];
        }
    }
    return nullptr;
}

bool CEndStateCache::AppendCopies(const std::shared_ptr<CZoMoveUnit>& unit, const SKey& key,
                                  CPrimitive::TList& target) const
{
    const SEntry* entry = Find(unit, key);
    if (!entry)
        return false;
    // Only the clones added from this position on are reset; what the target already held stays
    // untouched.
    const size_t first = target.size();
    AppendClones(entry->primitives, target);
    for (size_t i = first; i < target.size(); ++i) {
        target[i]->ReleaseModels();
        target[i]->SetSceneStamp(0);
    }
    return true;
}

bool CEndStateCache::AppendKept(const std::shared_ptr<CZoMoveUnit>& unit, const SKey& key,
                                CPrimitive::TList& target) const
{
    const SEntry* entry = Find(unit, key);
    if (!entry)
        return false;
    // The target shares these objects with the cache, so a change made through it would show in
    // later frames.
    target.insert(target.end(), entry->primitives.begin(), entry->primitives.end());
    return true;
}

void CEndStateCache::Keep(const std::shared_ptr<CZoMoveUnit>& unit, const SKey& key, const CPrimitive::TList& built)
{
    if (!unit)
        return;
    // What a unit that is gone left at this address, and the unit's own
    // entry for this key, make room.
    for (auto [it, end] = m_index.equal_range(unit.get()); it != end;) {
        const SEntry& entry = m_entries[it->second];
        if (entry.unit.lock() != unit || entry.key == key) {
            // The slot is blanked, not removed, because the map stores positions that erasing
            // would shift. Its null address matches no unit.
            m_entries[it->second] = SEntry();
            it = m_index.erase(it);
        } else {
            ++it;
        }
    }
    SEntry entry;
    entry.unit = unit;
    entry.address = unit.get();
    entry.key = key;
    ClonePrimitives(built, entry.primitives);
    // Only ever copied from now on: the copies share the points.
    for (const CPrimitive::TPtr& primitive : entry.primitives)
        if (auto* shape = dynamic_cast<CManyPointsShape*>(primitive.get()))
            shape->SharePoints();
    // The size is read before the push, so it is the position the new entry is about to take.
    m_index.emplace(unit.get(), m_entries.size());
    m_entries.push_back(std::move(entry));
}

void CEndStateCache::Clear()
{
    m_entries.clear();
    m_index.clear();
    m_next = 0;
}

} // namespace NImageBuilder
