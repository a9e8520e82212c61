/*
 * Runs a list of commands as one undoable command. DoIt runs the parts in order and notes in m_ran
 * which of them reported a change; UndoIt reads those flags to take back just these, last first.
 * Questions about selection and changes are answered from the parts' own answers.
 */
#include "dialogs/AnimationCommandGroup.h"

using NZoCommand::CCommandBase;

namespace
{
int FirstId(const std::vector<std::unique_ptr<CCommandBase>>& parts)
{
    return parts.empty() ? 0 : parts.front()->GetCommandId();
}
}  // namespace

// The base is initialised before the members, so FirstId reads parts before the move empties it;
// m_ran must then take its size from m_parts.
CAnimationCommandGroup::CAnimationCommandGroup(CZoFlashDocument* document,
                                               std::vector<std::unique_ptr<CCommandBase>> parts)
    : CCommandBase(FirstId(parts), document), m_parts(std::move(parts)), m_ran(m_parts.size(), false)
{}

bool CAnimationCommandGroup::IsWorthSubmitting() const
{
    return Any([](CCommandBase& part) { return part.IsWorthSubmitting(); });
}

bool CAnimationCommandGroup::DoIt()
{
    bool changed = false;
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        // A part returning false doesn't stop the later ones.
        m_ran[i] = m_parts[i]->DoIt();
        changed = changed || m_ran[i];
    }
    return changed;
}

bool CAnimationCommandGroup::UndoIt()
{
    bool undone = true;
    // With m_ran {true, false, true}, part 2 is undone, then part 0. UndoIt stands left of && so
    // an earlier failure skips no part.
    for (std::size_t i = m_parts.size(); i-- > 0;)
        if (m_ran[i])
            undone = m_parts[i]->UndoIt() && undone;
    return undone;
}

CZoObjTypes::CZoObjPtr CAnimationCommandGroup::GetObjectToSelect(bool done)
{
    for (const auto& part : m_parts)
        if (auto object = part->GetObjectToSelect(done))
            return object;
    return nullptr;
}

NZoCommand::ObjListPtr CAnimationCommandGroup::GetObjectsToSelectList()
{
    // Stays null unless some part has a non-empty list; duplicates are kept.
    NZoCommand::ObjListPtr all;
    for (const auto& part : m_parts) {
        const NZoCommand::ObjListPtr list = part->GetObjectsToSelectList();
        if (!list || list->empty())
            continue;
        if (!all)
            all = std::make_shared<NZoCommand::ObjList>();
        all->insert(all->end(), list->begin(), list->end());
    }
    return all;
}

#define QZ_GROUP_ASKS(name)                                                                                            \
    bool CAnimationCommandGroup::name(bool done)                                                                       \
    {                                                                                                                  \
        return Any([done](CCommandBase& part) { return part.name(done); });                                            \
    }
QZ_GROUP_ASKS(ChangesProperties)
QZ_GROUP_ASKS(ChangesLibrary)
QZ_GROUP_ASKS(ChangesPages)
QZ_GROUP_ASKS(ChangesItems)
QZ_GROUP_ASKS(ChangesPane0)
QZ_GROUP_ASKS(ChangesPane1)
QZ_GROUP_ASKS(ChangesStage)
QZ_GROUP_ASKS(GetSelectFlag)
QZ_GROUP_ASKS(ChangesPagesAndItems)
#undef QZ_GROUP_ASKS
