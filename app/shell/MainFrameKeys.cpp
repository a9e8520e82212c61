/*
 * Keeps the extra keys of a main frame as two lists of plain entries and looks a pressed key up in
 * the second one. The first list suits a wxAcceleratorTable; GetHookCommand walks the second and
 * turns a key event into a command id, so a further hook key takes one more entry and no new
 * branch.
 */
#include "app/shell/MainFrameKeys.h"

#include "foundation/base/CommandIds.h"

#include <wx/event.h>

std::vector<wxAcceleratorEntry> GetMainFrameAccelerators()
{
    // Keypad keys have key codes of their own, so a menu text such as Ctrl+1 does not cover them.
    return {
        {wxACCEL_CTRL, WXK_NUMPAD0, ID_ZOOM_FIT},
        {wxACCEL_CTRL, WXK_NUMPAD1, ID_ZOOM_NO_SCALE},
        {wxACCEL_CTRL, WXK_NUMPAD2, ID_ZOOM_2X},
        {wxACCEL_CTRL, WXK_NUMPAD4, ID_ZOOM_4X},
        {wxACCEL_CTRL, WXK_NUMPAD8, ID_ZOOM_8X},
        {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, ID_ZOOM_OUT},
        {wxACCEL_CTRL, WXK_NUMPAD_ADD, ID_ZOOM_IN},
        {wxACCEL_CTRL | wxACCEL_ALT, 'G', ID_OPENGL_INFO},
        {wxACCEL_CTRL | wxACCEL_SHIFT, WXK_UP, ID_BRING_TO_FRONT},
        {wxACCEL_CTRL, WXK_UP, ID_BRING_FORWARD},
        {wxACCEL_CTRL, WXK_DOWN, ID_BRING_BACKWARD},
        {wxACCEL_CTRL | wxACCEL_SHIFT, WXK_DOWN, ID_BRING_TO_BACK},
        // Ctrl+O and Ctrl+C stay with Open and Copy.
        {wxACCEL_CTRL | wxACCEL_SHIFT, 'O', ID_OPEN_ALL_FOLDERS},
        {wxACCEL_CTRL | wxACCEL_SHIFT, 'C', ID_CLOSE_ALL_FOLDERS},
    };
}

std::vector<wxAcceleratorEntry> GetMainFrameHookKeys()
{
    return {
        {wxACCEL_NORMAL, WXK_PAGEUP, ID_PREVIOUS_PAGE},
        {wxACCEL_NORMAL, WXK_PAGEDOWN, ID_NEXT_PAGE},
        {wxACCEL_CTRL, 'U', ID_SNAP_TO_GRID},
    };
}

int GetHookCommand(const wxKeyEvent& event)
{
    const int modifiers = event.GetModifiers();
    for (const wxAcceleratorEntry& entry : GetMainFrameHookKeys()) {
        // wxACCEL_CTRL is the platform's Control key, as wxMOD_CONTROL is.
        const int wanted = (entry.GetFlags() & wxACCEL_CTRL) ? wxMOD_CONTROL : wxMOD_NONE;
        // The modifiers must be equal, not just contain the wanted one: Ctrl+U gives
        // ID_SNAP_TO_GRID, while Ctrl+Shift+U and Shift+Page Up match nothing and end at 0.
        if (event.GetKeyCode() == entry.GetKeyCode() && modifiers == wanted)
            return entry.GetCommand();
    }
    return 0;
}
