#pragma once
// The stored values of the objects a command writes, taken around its first
// do, so that undo puts back exactly what was stored (the same encoded
// values, and no entry where there was none) and redo exactly what the first
// do stored. Writing old numbers back instead would store defaults that were
// absent, round doubles through text, and let scaled or clamped values drift.
#include "model/core/ZoObj.h"

#include <memory>
#include <vector>

namespace NZoCommand
{
// The stored values of one object, as the archive writes them.
struct SStoredValues
{
    CZoObj::NumberMap numbers;
    CZoObj::StringMap strings;

    static SStoredValues Of(const CZoObj& object) { return {object.GetNumberMap(), object.GetStringMap()}; }
    void RestoreTo(CZoObj& object) const
    {
        object.GetNumberMap() = numbers;
        object.GetStringMap() = strings;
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
    template <class TWrite>
    void FirstDo(TWrite&& write)
    {
        m_before = Snapshot();
        write();
        m_after = Snapshot();
        m_run = true;
    }
    void Redo() const { Restore(m_after); }
    void Undo() const { Restore(m_before); }

private:
    std::vector<SStoredValues> Snapshot() const
    {
        std::vector<SStoredValues> values;
        for (const auto& object : m_objects)
            values.push_back(SStoredValues::Of(*object));
        return values;
    }
    void Restore(const std::vector<SStoredValues>& values) const
    {
        for (std::size_t i = 0; i < values.size() && i < m_objects.size(); ++i)
            values[i].RestoreTo(*m_objects[i]);
    }

    std::vector<std::shared_ptr<CZoObj>> m_objects;
    std::vector<SStoredValues> m_before;
    std::vector<SStoredValues> m_after;
    bool m_run = false;
};
}  // namespace NZoCommand
