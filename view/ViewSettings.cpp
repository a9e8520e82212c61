/*
 * Looks options up by command id, taking a stored entry first and the static default otherwise.
 */
#include "view/ViewSettings.h"

#include "foundation/base/CommandIds.h"

bool CViewSettings::DefaultFlag(int commandId)
{
    return commandId != ID_SHOW_GRID && commandId != ID_DRAW_REPEAT &&
           commandId != ID_SNAP_TO_GRID;
}

int CViewSettings::DefaultValue(int commandId)
{
    return commandId == ID_MOUSE_MODE ? ID_TOOL_SELECT : 0;
}

bool CViewSettings::GetFlag(int commandId) const
{
    const auto found = m_flags.find(commandId);
    // Presence in the table decides, not the value: a stored false wins over a default of true.
    return found == m_flags.end() ? DefaultFlag(commandId) : found->second;
}

int CViewSettings::GetValue(int commandId) const
{
    const auto found = m_values.find(commandId);
    return found == m_values.end() ? DefaultValue(commandId) : found->second;
}
