// The end states of moves as the editor shows them: each move's item as it
// stands at the move's last frame, faint, with the move's number. They do
// not depend on the frame shown, so a view that shows frame after frame of
// one document builds each of them once and keeps it here.
//
// Nothing in the document tells the cache that it changed: the view clears
// it whenever its document changes (an edit, an undo, a load), and until
// then every frame gets what was built first. A page's own build gets the
// kept primitives themselves where nothing changes them once built (the end
// states of items that are not masks), so that a frame scene finds them
// where they stood and leaves their models alone; every other build gets
// copies, since it changes its primitives as it puts them together.
#pragma once

#include "engine/Primitive.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

class CZoMoveUnit;

namespace NImageBuilder {

class CEndStateCache
{
public:
    // What an end state was built from besides the unit: the objects of the
    // context that built it and the build status it read.
    struct SKey
    {
        const void* owner = nullptr;
        const void* itemOwner = nullptr;
        const void* root = nullptr;
        const void* pageOwner = nullptr;
        int lastFrame = 0;
        int ordinal = 0;
        bool ofMask = false;
        bool operator==(const SKey& other) const;
    };

    // Appends copies of the primitives kept for the unit under the key,
    // without the models the kept ones hold; false, nothing appended, when
    // none are kept.
    bool AppendCopies(const std::shared_ptr<CZoMoveUnit>& unit, const SKey& key, CPrimitive::TList& target) const;
    // Appends the kept primitives themselves, for a build that never changes
    // them: shown through one frame scene, they keep their models between
    // frames. False, nothing appended, when none are kept.
    bool AppendKept(const std::shared_ptr<CZoMoveUnit>& unit, const SKey& key, CPrimitive::TList& target) const;
    // Keeps copies of the primitives built for the unit under the key, in
    // place of what was kept for it before.
    void Keep(const std::shared_ptr<CZoMoveUnit>& unit, const SKey& key, const CPrimitive::TList& built);
    void Clear();
    size_t GetCount() const { return m_index.size(); }

private:
    struct SEntry
    {
        // A unit that is gone leaves its address to another.
        std::weak_ptr<CZoMoveUnit> unit;
        const CZoMoveUnit* address = nullptr;
        SKey key;
        CPrimitive::TList primitives;
    };
    bool Matches(const SEntry& entry, const std::shared_ptr<CZoMoveUnit>& unit, const SKey& key) const;
    // Null for a null unit.
    const SEntry* Find(const std::shared_ptr<CZoMoveUnit>& unit, const SKey& key) const;

    // In the order they were kept: frames ask for the end states in the
    // order of the page, so the entry after the last one found comes first.
    std::vector<SEntry> m_entries;
    std::unordered_multimap<const CZoMoveUnit*, size_t> m_index;
    mutable size_t m_next = 0;
};

} // namespace NImageBuilder
