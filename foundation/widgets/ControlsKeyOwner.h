// Keys that belong to the focused control rather than to the frame.
//
// A frame that turns keys into commands (its accelerators, the one-key tool
// shortcuts) must first ask FocusOwnsKey: while a control that owns the key
// has the focus, the key goes to that control and the frame leaves it alone.
// wxGTK consults a window's accelerator table after the focused control's
// key-down handler has declined the key but before the native widget has
// seen it, so plain-key shortcuts must be dispatched from the frame's own
// key handler (wxEVT_CHAR_HOOK), where this check can be made.
#pragma once

class wxKeyEvent;
class wxWindow;

namespace zowx {

// Mixed into controls that own some or all keys typed while they have the
// focus (or while one of their own parts has it).
class CKeyOwner
{
public:
    virtual ~CKeyOwner() = default;

    // True when the key is for this control, not for the frame's commands.
    virtual bool OwnsKey(const wxKeyEvent& event) const = 0;
};

// The keys that a text field keeps for editing: every key without Control
// or Alt except the function keys, and with Control the clipboard,
// select-all, undo and redo letters and the caret and deletion keys.
bool IsTextEditingKey(const wxKeyEvent& event);

// True when the window, or the nearest window above it that carries the
// mark (up to its top-level window), owns the key.
bool WindowOwnsKey(const wxWindow* window, const wxKeyEvent& event);

// WindowOwnsKey for the window that has the keyboard focus now. The frame
// calls this before it treats a key as a command.
bool FocusOwnsKey(const wxKeyEvent& event);

} // namespace zowx
