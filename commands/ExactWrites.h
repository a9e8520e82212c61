#pragma once
// The stored values that a command's first do changed, each as it was before
// and after, so that undo puts back exactly what was stored (the same encoded
// value, and no entry where there was none) and redo exactly what the first
// do stored. Writing old numbers back instead would store defaults that were
// absent, round doubles through text, and let scaled or clamped values drift.
// Only the values the do changed are written back: everything else of the
// object (a page-id counter that a later step advanced, a publish path
// stored outside the history) stays as it stands.
#include "commands/CommandBase.h"
#include "model/core/ZoObj.h"

#include <memory>
#include <optional>
#include <vector>

namespace NZoCommand
{
// One stored value that the first do changed; an empty side is an absent
// entry.
template <class TValue> struct SValueChange
{
    int key = 0;
    std::optional<TValue> before;
    std::optional<TValue> after;
};

// The entries that differ between two stored maps of one object.
template <class TMap>
std::vector<SValueChange<typename TMap::mapped_type>> ChangesBetween(const TMap& before, const TMap& after)
{
    std::vector<SValueChange<typename TMap::mapped_type>> changes;
    for (const auto& entry : before) {
        const auto found = after.find(entry.first);
        if (found == after.end())
            changes.push_back({entry.first, entry.second, std::nullopt});
        else if (!(found->second == entry.second))
            changes.push_back({entry.first, entry.second, found->second});
    }
    for (const auto& entry : after)
        if (before.find(entry.first) == before.end())
            changes.push_back({entry.first, std::nullopt, entry.second});
    return changes;
}

// Writes one side of the changes into the map, removing what was absent.
template <class TMap, class TChanges> void WriteSide(TMap& map, const TChanges& changes, bool after)
{
    for (const auto& change : changes) {
        const auto& value = after ? change.after : change.before;
        if (value)
            map[change.key] = *value;
        else
            map.erase(change.key);
    }
}

// The stored values of one object that the first do changed.
struct SChangedValues
{
    std::vector<SValueChange<std::int32_t>> numbers;
    std::vector<SValueChange<zolib::CByteBuffer>> strings;

    static SChangedValues Between(const CZoObj::NumberMap& numbersBefore, const CZoObj::StringMap& stringsBefore,
                                  const CZoObj& after)
    {
        return {ChangesBetween(numbersBefore, after.GetNumberMap()), ChangesBetween(stringsBefore, after.GetStringMap())};
    }
    void WriteTo(CZoObj& object, bool after) const
    {
        WriteSide(object.GetNumberMap(), numbers, after);
        WriteSide(object.GetStringMap(), strings, after);
    }
};

class CExactWrites
{
public:
    // Objects the writes may touch; each is kept once.
    void Track(const std::shared_ptr<CZoObj>& object)
    {
        if (!object)
            return;
        for (const auto& tracked : m_objects)
            if (tracked == object)
                return;
        m_objects.push_back(object);
    }
    bool HasRun() const { return m_run; }

    // The first do: write() makes the changes.
    template <class TWrite> void FirstDo(TWrite&& write)
    {
        std::vector<CZoObj::NumberMap> numbers;
        std::vector<CZoObj::StringMap> strings;
        for (const auto& object : m_objects) {
            numbers.push_back(object->GetNumberMap());
            strings.push_back(object->GetStringMap());
        }
        write();
        m_changes.clear();
        for (std::size_t i = 0; i < m_objects.size(); ++i)
            m_changes.push_back(SChangedValues::Between(numbers[i], strings[i], *m_objects[i]));
        m_run = true;
    }
    void Redo() const { WriteSide(true); }
    void Undo() const { WriteSide(false); }

private:
    void WriteSide(bool after) const
    {
        for (std::size_t i = 0; i < m_changes.size() && i < m_objects.size(); ++i)
            m_changes[i].WriteTo(*m_objects[i], after);
    }

    std::vector<std::shared_ptr<CZoObj>> m_objects;
    std::vector<SChangedValues> m_changes;
    bool m_run = false;
};
// A command whose do writes the new values (Apply (0)) and whose undo the
// old ones (Apply (1)), done exactly through CExactWrites: the first do
// applies, redo and undo restore what was stored.
class CExactApplyCommand : public CCommandBase
{
public:
    using CCommandBase::CCommandBase;

    bool DoIt() override
    {
        if (m_writes.HasRun())
            m_writes.Redo();
        else
            m_writes.FirstDo([this] { Apply(0); });
        return true;
    }
    bool UndoIt() override
    {
        m_writes.Undo();
        return true;
    }
    virtual bool Apply(int index) = 0;

protected:
    CExactWrites m_writes;
};
}  // namespace NZoCommand
