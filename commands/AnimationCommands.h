#pragma once
// Commands that give each selected item a new animation unit: a fade, a
// straight move or a special effect. Each item is copied, the unit is added
// to the copy, and the copy replaces the item; the view selects the new units
// after the first run. A unit can take the place of an existing one (the
// reference object) or follow the one selected unit of its kind.
#include "commands/ReplaceCommands.h"

#include "foundation/geom/Geometry.h"
#include "model/units/ZoUnits.h"

#include <optional>
#include <vector>

// Places a new move unit, starting from the geometry before it.
class IMoveStraightModifier
{
public:
    virtual void Apply(const std::shared_ptr<CZoMoveUnit>& unit, const IZoGeometry& from) = 0;
    virtual ~IMoveStraightModifier() = default;
};

// Moves by a fixed offset from where the unit starts.
class CMoveOnlyModifier : public IMoveStraightModifier
{
public:
    explicit CMoveOnlyModifier(const zowx::geom::CPointF& offset) : m_offset(offset) {}
    void Apply(const std::shared_ptr<CZoMoveUnit>& unit, const IZoGeometry& from) override;

private:
    zowx::geom::CPointF m_offset;
};

namespace NZoCommand
{
// The base of the three: replacements, the new units to select once, and the
// common answers.
class CAddUnitCommand : public CReplaceItemsOnPage, public CCommandWithObjsToSelectJustAfter
{
public:
    CAddUnitCommand(int commandId, const std::shared_ptr<CZoItemOwner>& owner, CZoFlashDocument* document)
        : CReplaceItemsOnPage(commandId, owner, document)
    {
    }
    ObjListPtr GetObjectsToSelectList() override { return TakeObjsToSelectJustAfter(); }

protected:
    // The item's position and its copy, entered as the item's replacement;
    // empty when the item is not in the owner's list.
    template <class TItem>
    std::shared_ptr<TItem> ReplaceByCopy(const std::shared_ptr<TItem>& item);
    // Runs fn(item, copy) for each object that is a TItem of the owner's
    // list, after entering the copy as the item's replacement.
    template <class TItem, class TFunction>
    void ForEachReplacedItem(const ObjSet& items, TFunction&& fn)
    {
        for (const auto& object : items) {
            auto item = std::dynamic_pointer_cast<TItem>(object);
            if (!item)
                continue;
            if (auto copy = ReplaceByCopy(item))
                fn(*item, *copy);
        }
    }
    void Select(const CZoObjPtr& unit)
    {
        if (unit)
            m_objsToSelectJustAfter->push_back(unit);
    }
};

class CAdd_AlphaChanger : public CAddUnitCommand
{
public:
    CAdd_AlphaChanger(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner, int commandId,
                      const ObjSet& items, bool fadeIn, const CZoObjPtr& reference);

private:
    void AddFade(CZoGeometryItemWithAlpha& item, CZoGeometryItemWithAlpha& copy, bool fadeIn,
                 const CZoObjPtr& reference);
};

class CAdd_FadeIn : public CAdd_AlphaChanger
{
public:
    CAdd_FadeIn(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner, const ObjSet& items,
                const CZoObjPtr& reference);
};

class CAdd_FadeOut : public CAdd_AlphaChanger
{
public:
    CAdd_FadeOut(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner, const ObjSet& items,
                 const CZoObjPtr& reference);
};

class CAdd_MoveStraight : public CAddUnitCommand
{
public:
    CAdd_MoveStraight(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner, const ObjSet& items,
                      IMoveStraightModifier& modifier, const CZoObjPtr& reference, const ObjSet& selection);
    CAdd_MoveStraight(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner, const ObjSet& items,
                      const zowx::geom::CPointF& offset, const CZoObjPtr& reference);

    // The last move unit of the first new item when its moves are shown
    // (done), the first old item (undone).
    CZoObjPtr GetObjectToSelect(bool done) override;
    virtual void InitMoveWithModifier(const ObjSet& items, IMoveStraightModifier& modifier,
                                      const CZoObjPtr& reference, const ObjSet& selection);
    virtual void InitMoveStraight(const ObjSet& items, const zowx::geom::CPointF& offset, const CZoObjPtr& reference);
};

class CAdd_SFX : public CAddUnitCommand
{
public:
    CAdd_SFX(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner, const ObjSet& items, int effectId,
             const std::vector<int>& choices, const wxSize& pageSize, const CZoObjPtr& reference,
             const ObjSet& selection);

private:
    std::shared_ptr<CZoSfxUnit> MakeUnit(const CZoGeometryItem& item, CZoGeometryItem& copy, int kind,
                                         const CZoObjPtr& reference, const ObjSet& selection);
};

// Removes from the copy the unit at the place of the reference among the
// item's effect, alpha or move units, searched from the last; nothing when
// the reference is none of them.
void RemoveCorrespondingUnit(CZoGeometryItem& copy, const CZoGeometryItem& item, const CZoObjTypes::CZoObjPtr& reference);
// A new move unit in the copy in place of the reference move unit; empty when
// the reference is none of the item's moves.
std::shared_ptr<CZoMoveUnit> ReplaceReferenceMoveUnit(CZoGeometryItem& copy, const CZoGeometryItem& item,
                                                      const CZoObjTypes::CZoObjPtr& reference,
                                                      IMoveStraightModifier& modifier);
// A new move unit right after the one selected move unit of the item; empty
// when none or several are selected.
std::shared_ptr<CZoMoveUnit> InsertMoveUnitAfterSelected(CZoGeometryItem& copy, const CZoGeometryItem& item,
                                                         const ObjSet& selection, IMoveStraightModifier& modifier);
// The reference's index among the item's effect units.
std::optional<int> FindSfxUnitIndex(const CZoGeometryItem& item, const CZoObjTypes::CZoObjPtr& reference);
// The index of the one selected unit of the item, when it is a continuous
// effect.
std::optional<int> FindSelectedContinuousSfxIndex(const CZoGeometryItem& item, const ObjSet& selection);
// Inserts the unit at the index, in the free frames after the unit before it.
void InsertSfxUnitAfter(int index, CZoGeometryItem& copy, const std::shared_ptr<CZoSfxUnit>& unit);
}  // namespace NZoCommand
