#pragma once
// The strategies that turn one catalog choice into an undoable change of the
// selected timeline items: a fade, a move (straight, rotating or along a
// special path) or an effect of a plug-in. They build no units themselves:
// they hand the work to the view's animation operations and the add-unit
// commands, which add a unit to every selected item or put one in the place
// of the target unit.
#include "view/ViewSelection.h"
#include "commands/AnimationCommands.h"
#include "foundation/geom/Geometry.h"
#include "model/core/ZoObjTypes.h"

#include <boost/noncopyable.hpp>
#include <wx/gdicmn.h>

#include <memory>

class CMainView;
class CZoFlashDocument;
class CZoItemOwner;

class CAnimationModifier : private boost::noncopyable
{
public:
    virtual ~CAnimationModifier() = default;
    // Applies the animation to the view's selected timeline owners; a target
    // unit is replaced instead of a new one added.
    virtual void Apply(CMainView& view, const CZoObjTypes::CZoObjPtr& target) = 0;
    // The command that Apply would submit, for the owners given instead of
    // the selected ones; null when there is nothing to change.
    virtual NZoCommand::CCommandBase* CreateCommandFor(CMainView& view, const ZoObjSet& owners,
                                                       const CZoObjTypes::CZoObjPtr& target) = 0;
};

// An effect of a plug-in, handed the one stored choice.
class CSfxAnimationModifier : public CAnimationModifier
{
public:
    CSfxAnimationModifier(unsigned effectId, int choice) : m_effectId(effectId), m_choice(choice) {}
    void Apply(CMainView& view, const CZoObjTypes::CZoObjPtr& target) override;
    NZoCommand::CCommandBase* CreateCommandFor(CMainView& view, const ZoObjSet& owners,
                                               const CZoObjTypes::CZoObjPtr& target) override;
    unsigned GetEffectId() const { return m_effectId; }
    int GetChoice() const { return m_choice; }

private:
    unsigned m_effectId;
    int m_choice;
};

class CFadeXXXAnimationModifier : public CAnimationModifier
{
public:
    void Apply(CMainView& view, const CZoObjTypes::CZoObjPtr& target) override;
    NZoCommand::CCommandBase* CreateCommandFor(CMainView& view, const ZoObjSet& owners,
                                               const CZoObjTypes::CZoObjPtr& target) override;
    virtual NZoCommand::CCommandBase* CreateCommand(CZoFlashDocument* document,
                                                    const std::shared_ptr<CZoItemOwner>& owner, const ZoObjSet& owners,
                                                    const CZoObjTypes::CZoObjPtr& target) = 0;
};

class CFadeInAnimationModifier : public CFadeXXXAnimationModifier
{
public:
    NZoCommand::CCommandBase* CreateCommand(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner,
                                            const ZoObjSet& owners, const CZoObjTypes::CZoObjPtr& target) override;
};

class CFadeOutAnimationModifier : public CFadeXXXAnimationModifier
{
public:
    NZoCommand::CCommandBase* CreateCommand(CZoFlashDocument* document, const std::shared_ptr<CZoItemOwner>& owner,
                                            const ZoObjSet& owners, const CZoObjTypes::CZoObjPtr& target) override;
};

// Ends the offset away from where the unit starts, turned by whole turns.
class CMoveAnimationModifier : public CAnimationModifier, public IMoveStraightModifier
{
public:
    CMoveAnimationModifier(const zowx::geom::CPointF& offset, int turns) : m_offset(offset), m_turns(turns) {}
    void Apply(CMainView& view, const CZoObjTypes::CZoObjPtr& target) override;
    NZoCommand::CCommandBase* CreateCommandFor(CMainView& view, const ZoObjSet& owners,
                                               const CZoObjTypes::CZoObjPtr& target) override;
    // The add-move command's call for each new move unit.
    void Apply(const std::shared_ptr<CZoMoveUnit>& unit, const IZoGeometry& from) override;
    // The unit's path kind (CZoMoveUnit::kMoveStraight and on).
    virtual int GetMoveKind() const { return CZoMoveUnit::kMoveStraight; }
    const zowx::geom::CPointF& GetOffset() const { return m_offset; }
    int GetTurns() const { return m_turns; }

private:
    zowx::geom::CPointF m_offset;
    int m_turns;
};

// A move along a wave, a big curve or passing in front of or behind the
// page; never turns.
class CMoveSpecialAnimationModifier : public CMoveAnimationModifier
{
public:
    CMoveSpecialAnimationModifier(const zowx::geom::CPointF& offset, int moveKind)
        : CMoveAnimationModifier(offset, 0), m_moveKind(moveKind)
    {}
    int GetMoveKind() const override { return m_moveKind; }

private:
    int m_moveKind;
};

// The strategy of the catalog's animation id and choice on a page of the
// size; empty for an id the catalog does not have.
std::shared_ptr<CAnimationModifier> CreateAnimationModifier(int animationId, int choice, const wxSize& pageSize);
