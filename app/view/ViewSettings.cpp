/*
 * Answers view settings by command id: a stored entry wins, and an id without one gets its
 * default, which is not stored by the lookup.
 */
#include "app/view/ViewSettings.h"

bool CViewSettings::DefaultFlag(int commandId)
{
    // Flags default to on; only these three start off.
    return commandId != NViewSettingIds::kShowGrid && commandId != NViewSettingIds::kDrawRepeat &&
           commandId != NViewSettingIds::kSnapToGrid;
}

int CViewSettings::DefaultValue(int commandId)
{
    return commandId == NViewSettingIds::kMouseMode ? NViewSettingIds::kSelectionTool : 0;
}

bool CViewSettings::GetFlag(int commandId) const
{
    const auto found = m_flags.find(commandId);
    return found == m_flags.end() ? DefaultFlag(commandId) : found->second;
}

int CViewSettings::GetValue(int commandId) const
{
    const auto found = m_values.find(commandId);
    return found == m_values.end() ? DefaultValue(commandId) : found->second;
}
