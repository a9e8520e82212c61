/*
 * Carries a colour, a two-decimal number and a bounded integer between dialog controls and the
 * caller's variables. On the way in, TransferToWindow finds the control by a dynamic_cast of the
 * validator's window and fills it from the target. On the way out, ReadWindow stages the control's
 * value and Commit stores it, so Commit must follow a successful ReadWindow. The number's range is
 * tested in Validate, the integer's in ReadWindow, so the number needs Validate to run before its
 * value is taken.
 */
#include "foundation/widgets/Validators.h"

#include "foundation/widgets/ControlsColourButton.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/SpinCtrl.h"
#include "foundation/base/UiStrings.h"

#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace zowx {
namespace GenDialogDetail {

wxIMPLEMENT_CLASS(CGdColourValidator, wxValidator);
wxIMPLEMENT_CLASS(CGdFixedValueValidator, wxValidator);

// --- colour ---

CGdColourValidator::CGdColourValidator(wxColour* target) : m_target(target) {}

// wxWidgets keeps a clone of the validator given to a window, so the copy shares the target
// pointer and writes to the same variable. That variable must outlive the clones too.
CGdColourValidator::CGdColourValidator(const CGdColourValidator& other)
    : wxValidator(), CGdStagedValidator(), m_target(other.m_target), m_pending(other.m_pending)
{
    SetWindow(other.GetWindow());
}

wxObject* CGdColourValidator::Clone() const
{
    return new CGdColourValidator(*this);
}

bool CGdColourValidator::Validate(wxWindow*)
{
    // Every colour is acceptable; wxValidator's own Validate returns false and would block the
    // dialog.
    return true;
}

bool CGdColourValidator::TransferToWindow()
{
    // The cast also yields null when no window is set yet, so that case is refused as well.
    auto* button = dynamic_cast<CColorPickerButton*>(GetWindow());
    if (!button || !m_target)
        return false;
    button->SetColour1(*m_target, true);
    return true;
}

bool CGdColourValidator::ReadWindow()
{
    auto* button = dynamic_cast<CColorPickerButton*>(GetWindow());
    if (!button || !m_target)
        return false;
    m_pending = button->GetColour1();
    return true;
}

void CGdColourValidator::Commit()
{
    // Before the first successful ReadWindow the pending colour is still the default-constructed
    // one, and committing it would overwrite the caller's colour.
    if (m_target)
        *m_target = m_pending;
}

bool CGdColourValidator::TransferFromWindow()
{
    return ReadAndCommit();
}

// --- fixed-point value ---

CGdFixedValueValidator::CGdFixedValueValidator(double* target) : m_target(target) {}

CGdFixedValueValidator::CGdFixedValueValidator(const CGdFixedValueValidator& other)
    : wxValidator(), CGdStagedValidator(), m_target(other.m_target), m_pending(other.m_pending)
{
    SetWindow(other.GetWindow());
}

wxObject* CGdFixedValueValidator::Clone() const
{
    return new CGdFixedValueValidator(*this);
}

double CGdFixedValueValidator::GetMax() const
{
    // The largest signed 32-bit integer over 65536, just under 32768, so a typed 32768 is refused
    // while -32768 is accepted.
    return 2147483647.0 / 65536.0;
}

double CGdFixedValueValidator::GetMin() const
{
    return -32768.0;
}

double CGdFixedValueValidator::ReadNumber(const wxString& text)
{
    const wchar_t* start = text.wc_str();
    wchar_t* end = nullptr;
    const double v = std::wcstod(start, &end);
    return end == start ? 0.0 : v;
}

bool CGdFixedValueValidator::IsInRange(double value) const
{
    // wcstod also reads "nan": such a value is no number the field can hold.
    return std::isfinite(value) && value >= GetMin() && value <= GetMax();
}

wxString CGdFixedValueValidator::FormatValue(double value) const
{
    const wxString rounded = wxString::Format("%.2f", value);
    // Reads the rounded text back to test what the user would really submit. A value already out
    // of range is simply rounded, as no cut of its decimals is meant to bring it in.
    if (!IsInRange(value) || IsInRange(ReadNumber(rounded)))
        return rounded;
    return wxString::Format("%.2f", std::trunc(value * 100.0) / 100.0);
}

bool CGdFixedValueValidator::TransferToWindow()
{
    auto* text = dynamic_cast<wxTextCtrl*>(GetWindow());
    if (!text || !m_target)
        return false;
    text->SetValue(FormatValue(*m_target));
    return true;
}

bool CGdFixedValueValidator::ReadWindow()
{
    auto* text = dynamic_cast<wxTextCtrl*>(GetWindow());
    if (!text || !m_target)
        return false;
    // No range test here: an out-of-range number is staged as it is.
    m_pending = ReadNumber(text->GetValue());
    return true;
}

void CGdFixedValueValidator::Commit()
{
    if (m_target)
        *m_target = m_pending;
}

bool CGdFixedValueValidator::TransferFromWindow()
{
    return ReadAndCommit();
}

bool CGdFixedValueValidator::Validate(wxWindow*)
{
    auto* text = dynamic_cast<wxTextCtrl*>(GetWindow());
    if (!text)
        return true;
    // An empty or non-numeric text reads as 0, which lies within these bounds, so it passes
    // without a message.
    if (IsInRange(ReadNumber(text->GetValue())))
        return true;
    ShowMessage(UiStrings::kMsgValueOutOfRange, wxOK);
    text->SetFocus();
    text->SelectAll();
    return false;
}

// --- integer range ---

CGdMinMaxValidatorI::CGdMinMaxValidatorI(int* target, int min, int max)
    : wxGenericValidator(&m_unused), CGdMinMaxValidatorValuesI{min, max, target}
{
}

// The generic base stores a pointer to its string, so it is built anew on this object's own
// m_unused; a copied base would point into the other validator and dangle once that is destroyed.
CGdMinMaxValidatorI::CGdMinMaxValidatorI(const CGdMinMaxValidatorI& other)
    : wxGenericValidator(&m_unused),
      CGdMinMaxValidatorValuesI(other),
      CGdSpinValidator(),
      CGdStagedValidator(),
      m_pending(other.m_pending)
{
    SetWindow(other.GetWindow());
}

wxObject* CGdMinMaxValidatorI::Clone() const
{
    return new CGdMinMaxValidatorI(*this);
}

bool CGdMinMaxValidatorI::Validate(wxWindow*)
{
    return true;
}

bool CGdMinMaxValidatorI::TransferToWindow()
{
    if (!m_target)
        return false;
    // With a range of 1..10, a target of 15 shows as 10. The target stays 15 until a commit, which
    // then stores 10 even if the user changed nothing.
    const int shown = std::max(std::min(*m_target, m_max), m_min);
    if (auto* zo = dynamic_cast<CZoSpinCtrl*>(GetWindow())) {
        zo->SetValue(shown);
        return true;
    }
    // CZoSpinCtrl does not derive from wxSpinCtrl, so each kind needs its own cast.
    if (auto* spin = dynamic_cast<wxSpinCtrl*>(GetWindow())) {
        spin->SetValue(shown);
        return true;
    }
    return false;
}

bool CGdMinMaxValidatorI::ReadWindow()
{
    if (!m_target)
        return false;
    int v;
    if (auto* zo = dynamic_cast<CZoSpinCtrl*>(GetWindow()))
        v = zo->GetValue();
    else if (auto* spin = dynamic_cast<wxSpinCtrl*>(GetWindow()))
        v = spin->GetValue();
    else
        return false;
    // The control clamps to its own range, which may be wider than the validator's: 50 from a
    // 0..100 control is refused for 1..10, and the pending value stays as it was.
    if (v < m_min || v > m_max)
        return false;
    m_pending = v;
    return true;
}

void CGdMinMaxValidatorI::Commit()
{
    if (m_target)
        *m_target = m_pending;
}

bool CGdMinMaxValidatorI::TransferFromWindow()
{
    return ReadAndCommit();
}

CZoSpinCtrl* CGdMinMaxValidatorI::CreateControl(wxWindow* parent, int id)
{
    // The control starts at the minimum; the target's value appears only once TransferToWindow
    // runs.
    auto* spin = new CZoSpinCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS, m_min, m_max, m_min,
                                 CZoSpinCtrl::GetDefaultName(), wxTE_RIGHT);
    spin->SetRange(m_min, m_max);
    return spin;
}

CGdMinMaxValidatorI* NewMinMaxValidatorI(int* target, int min, int max)
{
    // The caller owns the returned object, since a window given it as validator keeps a clone.
    return new CGdMinMaxValidatorI(target, min, max);
}

} // namespace GenDialogDetail
} // namespace zowx
