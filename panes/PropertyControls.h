#pragma once
// Turning the view's control generators into the property pane's windows,
// and the focus handlers that commit a field when it loses the focus.
#include "view/PropertyGlue.h"
#include "view/TextCtrlWithLengthLimit.h"

#include <wx/event.h>

class CPropertyCanvas;
class wxWindow;

// Commits a property text field when it loses the focus. A colour picker
// button losing the focus is left alone: its pick commits itself.
class CKillFocusHandler : public wxEvtHandler
{
public:
    explicit CKillFocusHandler(CPropertyCanvas* pane);

private:
    void OnKillFocus(wxFocusEvent& event);

    CPropertyCanvas* m_pane;
};

// Commits a property spin control when it loses the focus.
class CPropertyItemEventHandlerForSpin : public wxEvtHandler
{
public:
    explicit CPropertyItemEventHandlerForSpin(CPropertyCanvas* pane);

private:
    void OnKillFocus(wxFocusEvent& event);

    CPropertyCanvas* m_pane;
};

// The property field's characters: at most this many.
constexpr int kPropertyTextMaxLength = C_MV::CTextCtrlGenerator::kMaxLength;

// Creates the window of one generator on the pane: a caption or unit text
// (none for an empty text), a check box, a choice whose items carry their
// value texts, a length-limited text field, a spin control or a colour
// button, each named as the pane's lookups expect and disabled when the
// generator says so.
wxWindow* CreateGeneratorWindow(const C_MV::CCtrlGenerator& generator, CPropertyCanvas* pane);
// The generator's preferred control width; -1 for the pane's default.
int GetGeneratorWidth(const C_MV::CCtrlGenerator& generator);

// The shared validator of every property text field.
const CTextValidator_MaxLen& GetPropertyTextValidator();
