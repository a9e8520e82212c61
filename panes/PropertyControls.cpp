/*
 * Builds the window for one control generator and makes text and spin fields commit when the
 * keyboard leaves them. CreateGeneratorWindow finds the generator's concrete type and passes it to
 * the matching creator, which sets style, limits and enabled state but no value. Text and spin
 * fields also get a focus handler pushed onto them. When the focus goes, that handler gives the
 * field to the pane's CommitControl, provided the pane is active, and then passes the event on to
 * the native control.
 */
#include "panes/PropertyControls.h"

#include "foundation/widgets/ControlsColourButton.h"
#include "foundation/widgets/SpinCtrl.h"
#include "panes/PropertyCanvas.h"

#include <wx/accel.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

namespace
{

const wxSize kColourButtonSize(60, 20);

wxWindow* CreateStaticText(wxWindow* parent, const wxString& text)
{
    // The caller gets the same null as for an unknown generator, so it has to check the result
    // before placing it in a row.
    if (text.empty())
        return nullptr;
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
}

wxWindow* CreateCheckBox(const C_MV::CCheckBoxGenerator& generator, wxWindow* parent)
{
    // With this style the program can show a third state, neither on nor off, while a user's click
    // still moves only between on and off.
    auto* box = new wxCheckBox(parent, wxID_ANY, generator.GetLabel(), wxDefaultPosition, wxDefaultSize, wxCHK_3STATE,
                               wxDefaultValidator, "check");
    box->Enable(!generator.IsDisabled());
    return box;
}

wxWindow* CreateChoice(const C_MV::CComboBoxGenerator& generator, wxWindow* parent)
{
    auto* combo = new wxComboBox(parent, generator.GetId(), wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 wxCB_READONLY, wxDefaultValidator, "comboBox");
    const wxArrayString& words = generator.GetWords();
    const wxArrayString& values = generator.GetValues();
    // Each item carries its value text as client data, which the combo box owns and deletes. A
    // word without a value at the same index gets an empty one: three words with two values leave
    // the third item's text empty.
    for (size_t i = 0; i < words.size(); ++i)
        combo->Append(words[i], new wxStringClientData(i < values.size() ? values[i] : wxString()));
    combo->Enable(!generator.IsDisabled());
    return combo;
}

wxWindow* CreateTextField(const C_MV::CTextCtrlGenerator& generator, CPropertyCanvas* pane)
{
    auto* field = new CTextCtrlWithLengthLimit(pane, wxString(), "text", kPropertyTextMaxLength);
    if (generator.GetId() != C_MV::CCtrlGenerator::kAnyId)
        field->SetId(generator.GetId());
    // Enter commits the field (through the pane's pending commit).
    field->SetWindowStyleFlag(field->GetWindowStyleFlag() | wxTE_PROCESS_ENTER);
    field->SetAcceleratorTable(wxAcceleratorTable());
    if (generator.IsDisabled()) {
        field->SetEditable(false);
        field->Disable();
    }
    // The limit is the validator's and the field's own reading: the native
    // maximum length would also cut a longer text the program shows.
    field->SetValidator(GetPropertyTextValidator());
    // A pushed handler sees the focus event before the field does, so the commit reads the text as
    // the user left it.
    field->PushEventHandler(new CKillFocusHandler(pane));
    return field;
}

wxWindow* CreateSpinControl(const C_MV::CSpinCtrlGenerator& generator, CPropertyCanvas* pane)
{
    // Enter commits the number (through the pane's pending commit).
    auto* spin =
        new zowx::CZoSpinCtrl(pane, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS | wxTE_PROCESS_ENTER, 0, 100, 0, zowx::CZoSpinCtrl::GetDefaultName());
    spin->SetRange(generator.GetMin(), generator.GetMax());
    spin->PushEventHandler(new CPropertyItemEventHandlerForSpin(pane));
    return spin;
}

wxWindow* CreateColourButton(const C_MV::CColorPickerButtonGenerator& generator, wxWindow* parent)
{
    auto* button = new CColorPickerButton(parent, wxID_ANY, kColourButtonSize, "button");
    button->SetAcceleratorTable(wxAcceleratorTable());
    button->Enable(!generator.IsDisabled());
    return button;
}

}  // namespace

CKillFocusHandler::CKillFocusHandler(CPropertyCanvas* pane) : m_pane(pane)
{
    Bind(wxEVT_KILL_FOCUS, &CKillFocusHandler::OnKillFocus, this);
}

void CKillFocusHandler::OnKillFocus(wxFocusEvent& event)
{
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (dynamic_cast<CColorPickerButton*>(window)) {
        event.Skip();
        return;
    }
    // The test matters although an inactive pane submits nothing: CommitControl would still mark
    // the field as committed and so forget that it was edited.
    if (m_pane->IsActive() && window)
        m_pane->CommitControl(window);
    // The native control still needs the focus change itself.
    event.Skip();
}

CPropertyItemEventHandlerForSpin::CPropertyItemEventHandlerForSpin(CPropertyCanvas* pane) : m_pane(pane)
{
    Bind(wxEVT_KILL_FOCUS, &CPropertyItemEventHandlerForSpin::OnKillFocus, this);
}

void CPropertyItemEventHandlerForSpin::OnKillFocus(wxFocusEvent& event)
{
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (m_pane->IsActive() && window)
        m_pane->CommitControl(window);
    event.Skip();
}

const CTextValidator_MaxLen& GetPropertyTextValidator()
{
    // Built on the first call and kept for the life of the program. SetValidator clones what it is
    // given, so each field works with its own copy.
    static const CTextValidator_MaxLen* shared = new CTextValidator_MaxLen(kPropertyTextMaxLength);
    return *shared;
}

// The first matching cast decides, so a generator class derived from another one in this chain has
// to be tested before its base. A generator that matches none gives null.
wxWindow* CreateGeneratorWindow(const C_MV::CCtrlGenerator& generator, CPropertyCanvas* pane)
{
    if (const auto* pre = dynamic_cast<const C_MV::CPreStaticTextGenerator*>(&generator))
        return CreateStaticText(pane, pre->GetText());
    if (const auto* post = dynamic_cast<const C_MV::CPostStaticTextGenerator*>(&generator))
        return CreateStaticText(pane, post->GetText());
    if (const auto* check = dynamic_cast<const C_MV::CCheckBoxGenerator*>(&generator))
        return CreateCheckBox(*check, pane);
    if (const auto* choice = dynamic_cast<const C_MV::CComboBoxGenerator*>(&generator))
        return CreateChoice(*choice, pane);
    if (const auto* text = dynamic_cast<const C_MV::CTextCtrlGenerator*>(&generator))
        return CreateTextField(*text, pane);
    if (const auto* spin = dynamic_cast<const C_MV::CSpinCtrlGenerator*>(&generator))
        return CreateSpinControl(*spin, pane);
    if (const auto* colour = dynamic_cast<const C_MV::CColorPickerButtonGenerator*>(&generator))
        return CreateColourButton(*colour, pane);
    return nullptr;
}

int GetGeneratorWidth(const C_MV::CCtrlGenerator&)
{
    // The view's generators leave every width to the pane.
    return -1;
}
