/*
 * Decides whether a key belongs to the focused control or may become a frame command. FocusOwnsKey
 * starts at the focused window, and WindowOwnsKey climbs to the nearest CKeyOwner, whose answer is
 * final. IsTextEditingKey is a separate test on the key alone.
 */
#include "foundation/widgets/ControlsKeyOwner.h"

#include <wx/event.h>
#include <wx/window.h>

namespace zowx {

bool IsTextEditingKey(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Alt is tested first, so Control+Alt combinations are refused too.
    if (event.AltDown())
        return false;
    if (!event.ControlDown())
        return !(key >= WXK_F1 && key <= WXK_F24);
    switch (key) {
    case 'A': case 'C': case 'V': case 'X': case 'Y': case 'Z':
    case WXK_LEFT: case WXK_RIGHT: case WXK_UP: case WXK_DOWN:
    case WXK_HOME: case WXK_END: case WXK_BACK: case WXK_DELETE: case WXK_INSERT:
        return true;
    default:
        return false;
    }
}

bool WindowOwnsKey(const wxWindow* window, const wxKeyEvent& event)
{
    for (const wxWindow* w = window; w; w = w->GetParent()) {
        if (auto* owner = dynamic_cast<const CKeyOwner*>(w))
            return owner->OwnsKey(event);
        if (w->IsTopLevel())
            break;
    }
    return false;
}

bool FocusOwnsKey(const wxKeyEvent& event)
{
    // With no focused window the search ends at once with false.
    return WindowOwnsKey(wxWindow::FindFocus(), event);
}

} // namespace zowx
