#pragma once
// The per-view options, kept by command id: a flag table (view options that
// are switched on and off) and a value table (choices such as the drawing
// tool). Ids never set answer their default; a lookup never stores.
// The value stored under ID_MOUSE_MODE is the current drawing tool.
#include <map>

class CViewSettings
{
public:
    // False for Show Grid, Draw Repeat and Snap to Grid, true for any other id.
    bool GetFlag(int commandId) const;
    void SetFlag(int commandId, bool on) { m_flags[commandId] = on; }
    // The selection tool for the drawing-tool id, 0 for any other id.
    int GetValue(int commandId) const;
    void SetValue(int commandId, int value) { m_values[commandId] = value; }

    static bool DefaultFlag(int commandId);
    static int DefaultValue(int commandId);

private:
    std::map<int, bool> m_flags;
    std::map<int, int> m_values;
};
