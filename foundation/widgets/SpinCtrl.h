// The program's numeric spin control: a right-aligned edit beside an up-down
// button, with a character filter, select-all on entering the edit and a
// committed value that tells whether the user has edited the field since
// the program last took its value over.
#pragma once

#include "foundation/widgets/ControlsKeyOwner.h"

#include <wx/compositewin.h>
#include <wx/control.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <optional>

namespace zowx {

class CZoSpinCtrl : public wxCompositeWindowSettersOnly<wxControl>, public CKeyOwner
{
public:
    // No window; range 0..100 and nothing committed (dynamic creation).
    CZoSpinCtrl();
    CZoSpinCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxSP_ARROW_KEYS, int min = 0, int max = 100, int initial = 0,
                const wxString& name = GetDefaultName(), long editStyle = wxTE_RIGHT);

    // Creates the edit and the button. The initial value is also the
    // committed one; a non-empty value text is then shown in the edit
    // without changing the integer value.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxSP_ARROW_KEYS, int min = 0, int max = 100, int initial = 0,
                const wxString& name = GetDefaultName(), long editStyle = wxTE_RIGHT);

    static wxString GetDefaultName() { return "CZoSpinCtrl"; }

    // The edit's text read as a decimal integer (its leading number), the
    // minimum when it holds none, clamped to the range.
    int GetValue() const;
    // Shows the value (clamped to the range) and commits it.
    void SetValue(int value);
    void SetRange(int min, int max);
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }

    // The edit's text exactly as it stands, and setting it as the program
    // (not counted as a user edit, not filtered).
    wxString GetText() const;
    void SetText(const wxString& text);

    // The current value becomes the committed one and the field counts as
    // unedited again.
    void CommitValue();
    // True once the value differs from the committed one or the user has
    // typed into the field since the last commit; stays true until
    // SetValue or CommitValue.
    bool IsModified() const;

    // Characters the filter lets through: control characters, Delete and
    // the digits, '+', '-' and '.'.
    static bool IsAcceptedChar(int code);

    wxTextCtrl* GetEditPart() const { return m_edit; }
    wxSpinButton* GetButtonPart() const { return m_button; }

    void SetFocus() override;
    bool AcceptsFocus() const override { return false; }
    // In the dialog's Tab order: Tab goes on into the edit.
    bool AcceptsFocusFromKeyboard() const override { return m_edit && m_edit->IsEnabled(); }
    bool Enable(bool enable = true) override;

    // Every key typed into the field is the field's.
    bool OwnsKey(const wxKeyEvent& event) const override;

protected:
    wxSize DoGetBestSize() const override;
    void DoMoveWindow(int x, int y, int width, int height) override;

private:
    wxWindowList GetCompositeWindowParts() const override;

    void OnEditText(wxCommandEvent& event);
    void OnEditEnter(wxCommandEvent& event);
    void OnEditKeyDown(wxKeyEvent& event);
    void OnEditChar(wxKeyEvent& event);
    void OnEditKeyUp(wxKeyEvent& event);
    void OnEditSetFocus(wxFocusEvent& event);
    void OnEditKillFocus(wxFocusEvent& event);
    void OnSpin(wxSpinEvent& event);

    // Gives a key event of the edit to this control's handlers first, as
    // if the control itself had received it; true when one handled it.
    bool ForwardKey(wxKeyEvent& event);
    bool IsPart(const wxWindow* window) const;
    void ChangeText(const wxString& text);
    void StepBy(int delta);
    void SendSpinEvents();

    int m_min = 0;
    int m_max = 100;
    std::optional<int> m_committed;
    mutable bool m_modifiedCache = false;
    // Set whenever the user changes the edit's text, cleared by SetValue
    // and CommitValue: what a native edit's modified flag would say.
    bool m_userEdited = false;
    bool m_settingText = false;
    wxString m_lastText;
    wxTextCtrl* m_edit = nullptr;
    wxSpinButton* m_button = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CZoSpinCtrl);
};

} // namespace zowx
