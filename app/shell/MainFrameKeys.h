#pragma once
// The keys of a main frame that are not menu shortcuts: the frame's
// accelerator table (the Ctrl entries) and the keys the frame takes from its
// key hook, where a focused control that owns the key keeps it.
#include <wx/accel.h>

#include <vector>

class wxKeyEvent;

// The command id of the stage's pixel-format information.
constexpr int ID_OPENGL_INFO = 8402;

std::vector<wxAcceleratorEntry> GetMainFrameAccelerators();

// The keys of the key hook with their commands: Page Up and Page Down
// without modifiers, and Ctrl+U, which the File and Edit menus both show and
// which runs Snap to Grid.
std::vector<wxAcceleratorEntry> GetMainFrameHookKeys();

// The command the key hook gives a key; 0 for keys it leaves alone.
int GetHookCommand(const wxKeyEvent& event);
