#pragma once
// Commands that remove what is selected in one of the three lists: pages of a
// page owner, library entries, and timeline rows (whole items and single
// animation units). Each remembers every removed object with its owner and
// index, removes from the highest index down and restores from the lowest up.
#include "commands/StructuralTemplates.h"

#include <vector>

namespace NZoCommand
{
class CDeletePage : public CCommandBase, public TDeleteSomething<IZoPageOwner, CZoPage>
{
public:
    CDeletePage(CZoFlashDocument* document, const std::shared_ptr<IZoPageOwner>& owner, const std::set<int>& indexes);

    bool DoIt() override { return RemoveChildren(); }
    bool UndoIt() override;
    // The page before the first deleted one after done, the first restored
    // one after undone; page 0 when that is out of range.
    CZoObjPtr GetObjectToSelect(bool done) override;
    bool ChangesPages(bool) override { return true; }
    bool ChangesPane1(bool) override { return true; }
    bool ChangesStage(bool) override { return true; }

protected:
    std::shared_ptr<CZoPage> GetChildAt(int index) const override { return m_owner->GetPage(index); }
    void RemoveChildAt(int index) override { m_owner->RemovePage(index); }
    void InsertChildAt(int index, const std::shared_ptr<CZoPage>& page) override { m_owner->InsertPage(index, page); }
};

class CDeleteLibraryItem : public CCommandBase, public TDeleteSomething<CZoDocRoot, CZoObj>
{
public:
    CDeleteLibraryItem(CZoFlashDocument* document, const std::shared_ptr<CZoDocRoot>& root,
                       const std::set<int>& indexes);

    bool DoIt() override { return RemoveChildren(); }
    bool UndoIt() override { return RestoreChildren(m_owner); }
    CZoObjPtr GetObjectToSelect(bool) override { return m_owner; }
    bool ChangesLibrary(bool) override { return true; }
    bool ChangesPane0(bool) override { return true; }
    bool ChangesPane1(bool) override { return true; }
    bool ChangesStage(bool) override { return true; }

protected:
    CZoObjPtr GetChildAt(int index) const override { return m_owner->GetEntry(index); }
    void RemoveChildAt(int index) override { m_owner->RemoveEntry(index); }
    void InsertChildAt(int index, const CZoObjPtr& entry) override { m_owner->InsertEntry(index, entry); }
};

// A timeline row: {item index} for an item, {item index, unit kind, unit
// index} for a unit (kinds below); other lengths name nothing.
typedef std::vector<int> TimelineRowPath;

class CDeleteTLItem : public CCommandBase
{
public:
    enum EUnitKind { kMoveUnits = 0, kAlphaUnits = 1, kEffectUnits = 2 };

    CDeleteTLItem(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner,
                  const std::set<TimelineRowPath>& rows);

    bool DoIt() override;
    bool UndoIt() override;
    CZoObjPtr GetObjectToSelect(bool) override { return std::dynamic_pointer_cast<CZoObj>(m_owner); }
    bool ChangesItems(bool) override { return true; }

private:
    enum ERemovalKind { kItem, kMoveUnit, kAlphaUnit, kEffectUnit };
    struct SRemoval
    {
        ERemovalKind kind;
        // The list's owner: the timeline owner for an item, the item for a unit.
        CZoObjPtr owner;
        CZoObjPtr object;
        int index;
    };

    void RecordUnit(const TimelineRowPath& row);
    void Remove(const SRemoval& removal);
    void Restore(const SRemoval& removal);

    std::vector<SRemoval> m_removals;
    std::shared_ptr<CZoItemOwner> m_owner;
};
}  // namespace NZoCommand
