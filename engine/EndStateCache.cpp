#include "engine/EndStateCache.h"

#include "engine/BuildContext.h"

#include <algorithm>

namespace NImageBuilder {

bool CEndStateCache::SKey::operator==(const SKey& other) const
{
    return owner == other.owner && itemOwner == other.itemOwner && root == other.root &&
           pageOwner == other.pageOwner && lastFrame == other.lastFrame && ordinal == other.ordinal &&
           ofMask == other.ofMask;
}

const CEndStateCache::SEntry* CEndStateCache::Find(const std::shared_ptr<CZoMoveUnit>& unit, const SKey& key) const
{
    const auto found = m_entries.find(unit.get());
    if (found == m_entries.end())
        return nullptr;
    for (const SEntry& entry : found->second)
        if (entry.key == key && entry.unit.lock() == unit)
            return &entry;
    return nullptr;
}

bool CEndStateCache::AppendCopies(const std::shared_ptr<CZoMoveUnit>& unit, const SKey& key,
                                  CPrimitive::TList& target) const
{
    const SEntry* entry = unit ? Find(unit, key) : nullptr;
    if (!entry)
        return false;
    AppendClones(entry->primitives, target);
    return true;
}

void CEndStateCache::Keep(const std::shared_ptr<CZoMoveUnit>& unit, const SKey& key, const CPrimitive::TList& built)
{
    if (!unit)
        return;
    std::vector<SEntry>& entries = m_entries[unit.get()];
    // What another unit left at this address, and the unit's own entry for
    // this key, go.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const SEntry& entry) { return entry.unit.lock() != unit || entry.key == key; }),
                  entries.end());
    SEntry entry;
    entry.unit = unit;
    entry.key = key;
    ClonePrimitives(built, entry.primitives);
    // Only ever copied from now on: the copies share the points.
    for (const CPrimitive::TPtr& primitive : entry.primitives)
        if (auto* shape = dynamic_cast<CManyPointsShape*>(primitive.get()))
            shape->SharePoints();
    entries.push_back(std::move(entry));
}

} // namespace NImageBuilder
