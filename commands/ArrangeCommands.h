#pragma once
// Commands that change arrangement rather than content: the order of an
// owner's items, the timing of items and units on the timeline, and the place
// of a page among its owner's pages. None of them copies model objects.
#include "commands/CommandBase.h"
#include "commands/ExactWrites.h"

#include "model/core/ZoInterfaces.h"
#include "model/items/ZoItemOwner.h"

#include <vector>

namespace NZoCommand
{
class CModifyPriority : public CCommandBase
{
public:
    // Entry i is the new position of the item now at position i.
    CModifyPriority(int commandId, const std::shared_ptr<CZoItemOwner>& owner, CZoFlashDocument* document,
                    const std::vector<int>& newPositions);

    bool DoIt() override;
    bool UndoIt() override;
    bool ChangesItems(bool) override { return true; }
    bool GetSelectFlag(bool) override { return true; }
    // Moves every item to its new position (forward) or back; false, with
    // nothing changed, when the positions are no permutation of the owner's.
    virtual bool Apply(bool forward);

private:
    bool IsPermutationOfOwnersPositions() const;

    std::shared_ptr<CZoItemOwner> m_owner;
    std::vector<int> m_newPositions;
};

// Shifts the start and the end of timeline objects (items and units) by
// frame counts; a changed length keeps fade-outs and outgoing effects at the
// item's end, and a moved start keeps the moves at their page times.
class CModifyTimeLine2 : public CCommandBase
{
public:
    CModifyTimeLine2(CZoFlashDocument* document, const std::vector<CZoObjPtr>& objects, int startShift,
                     int endShift);

    bool IsWorthSubmitting() const override { return !m_records.empty(); }
    bool DoIt() override;
    bool UndoIt() override;
    CZoObjPtr GetObjectToSelect(bool) override;
    bool ChangesPages(bool) override { return true; }
    bool GetSelectFlag(bool) override { return true; }

    struct SRecord
    {
        CZoObjPtr object;
        int oldStart, oldCount, newStart, newCount;
    };
    const std::vector<SRecord>& GetRecords() const { return m_records; }

private:
    void Record(const CZoObjPtr& object, int startShift, int endShift);
    void RecordUnitsOf(const CZoObjPtr& object, int startShift, int lengthChange);

    std::vector<SRecord> m_records;
    CExactWrites m_writes;
};

class CMovePage : public CCommandBase
{
public:
    CMovePage(CZoFlashDocument* document, int commandId, const std::shared_ptr<IZoPageOwner>& owner, int from, int to);

    bool DoIt() override { return MovePageAt(m_from, m_to); }
    bool UndoIt() override { return MovePageAt(m_to, m_from); }
    CZoObjPtr GetObjectToSelect(bool done) override;
    bool ChangesPages(bool) override { return true; }
    bool GetSelectFlag(bool) override { return true; }
    virtual bool MovePageAt(int from, int to);

private:
    int m_from;
    int m_to;
    std::shared_ptr<IZoPageOwner> m_owner;
};
}  // namespace NZoCommand
