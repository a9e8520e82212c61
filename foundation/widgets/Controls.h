// Message boxes with the program's caption, a control's value as text
// whatever kind of control it is, and the pasted-picture data object.
#pragma once

#include <wx/dataobj.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <optional>
#include <vector>

class wxWindow;

// Disables every enabled document frame for the scope and enables exactly
// those again at its end.
class CFramesDisabler
{
public:
    CFramesDisabler();
    ~CFramesDisabler();

    CFramesDisabler(const CFramesDisabler&) = delete;
    CFramesDisabler& operator=(const CFramesDisabler&) = delete;

private:
    std::vector<wxWeakRef<wxWindow>> m_disabled;
};

namespace zowx {

// The window a message box belongs to: the topmost modal dialog of the
// program, else the active top window, else the main window; null when none
// is shown.
wxWindow* GetMessageParent();

// A modal message box over the window of GetMessageParent, captioned with
// the application name, while the document frames are disabled, and wide
// enough for its whole caption. Returns the box's answer (wxOK, wxYES, wxNO,
// wxCANCEL).
int ShowMessage(const wxString& message, int style);

// The width a window needs for its whole title in its title bar: the title
// in a bold face of the system's size (bars use bold, mostly smaller) and
// room for the bar's icon and buttons.
int WidthForWholeTitle(const wxWindow& window, const wxString& title);

// Lets the toolkit's Tab moves reach the window: a window made while it
// took no focus (a generic control's drawn part, a picture made a button)
// has them stopped on its way.
void LetTabReach(wxWindow& window);

// Installs the program's log target: the boxes of wxLogError, wxLogWarning
// and the document manager's own messages are shown as ShowMessage shows
// its own, over the window of GetMessageParent, several at once as one box.
void InstallMessageParentLog();

// Sets the control from the text according to its kind: text controls take
// the text, spin controls its leading number (and show the text itself),
// check boxes and item lists a number. Other controls are left alone, and
// so is a selection index outside the list.
void SetControlValue(const wxString& text, wxWindow* control);

// The control's value as text, or nothing for a control of another kind.
std::optional<wxString> GetControlValue(wxWindow* control);

// The bitmap data object of pasted or dropped pictures.
// Decodes a pasted picture of the given type (PNG, BMP or JPEG) from exactly
// len bytes. Its header's size is checked against a cap before anything is
// decoded. On failure bitmap is left as it was.
bool DecodePastedPicture(const void* bytes, size_t len, wxBitmapType type, wxBitmap& bitmap);

class CBitmapDataObject : public wxBitmapDataObject
{
public:
    using wxBitmapDataObject::wxBitmapDataObject;
    using wxBitmapDataObject::SetData;

    // Decodes the clipboard's picture (PNG on this platform). On failure
    // shows the paste failure message and keeps the previous bitmap.
    bool SetData(size_t len, const void* buf) override;
};

} // namespace zowx
