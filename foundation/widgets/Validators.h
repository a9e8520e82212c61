// Validators that bind the items of the generic dialog to the caller's
// variables: a colour, a fixed-point number and an integer range, plus the
// framework's generic validator for texts and check boxes.
//
// Every validator here reads its control in two steps: ReadWindow takes the
// control's value into a pending copy (and may refuse), Commit writes that
// copy into the caller's variable. The generic dialog reads every control
// first and commits only when all of them accepted, so a dialog that stays
// open, or is cancelled, leaves every variable as it was.
// TransferFromWindow does both steps at once for use outside the dialog.
#pragma once

#include <wx/colour.h>
#include <wx/valgen.h>
#include <wx/validate.h>

class wxWindow;

namespace zowx {

class CZoSpinCtrl;

namespace GenDialogDetail {

class CGdStagedValidator
{
public:
    virtual ~CGdStagedValidator() = default;
    // Takes the control's value into the pending copy; false when the
    // control is not of the expected kind, there is no target, or the value
    // is refused.
    virtual bool ReadWindow() = 0;
    // Writes the pending copy into the caller's variable.
    virtual void Commit() = 0;

protected:
    // Both steps at once: what TransferFromWindow does.
    bool ReadAndCommit()
    {
        if (!ReadWindow())
            return false;
        Commit();
        return true;
    }
};

// A colour on a colour picker button.
class CGdColourValidator : public wxValidator, public CGdStagedValidator
{
public:
    explicit CGdColourValidator(wxColour* target);
    CGdColourValidator(const CGdColourValidator& other);

    wxObject* Clone() const override;
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;
    bool ReadWindow() override;
    void Commit() override;

private:
    wxColour* m_target;
    wxColour m_pending;

    wxDECLARE_CLASS(CGdColourValidator);
};

// A double in a text control, within the range of a signed 16.16
// fixed-point number.
class CGdFixedValueValidator : public wxValidator, public CGdStagedValidator
{
public:
    explicit CGdFixedValueValidator(double* target);
    CGdFixedValueValidator(const CGdFixedValueValidator& other);

    wxObject* Clone() const override;
    // Refuses a number outside the range with a message, then puts the
    // focus back into the field with all of its text selected.
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;
    bool ReadWindow() override;
    void Commit() override;

    virtual double GetMax() const;
    virtual double GetMin() const;

    // The text read as the C library's wcstod reads it: the longest leading
    // number, 0 when there is none.
    static double ReadNumber(const wxString& text);
    // The value with two decimals. A value in range never shows as a text
    // that the range refuses: where rounding would carry it over a bound,
    // the decimals are cut instead (32767.999 shows as 32767.99).
    wxString FormatValue(double value) const;
    bool IsInRange(double value) const;

private:
    double* m_target;
    double m_pending = 0;

    wxDECLARE_CLASS(CGdFixedValueValidator);
};

// A validator that makes the control it works on.
class CGdSpinValidator
{
public:
    virtual ~CGdSpinValidator() = default;
    virtual CZoSpinCtrl* CreateControl(wxWindow* parent, int id) = 0;
};

struct CGdMinMaxValidatorValuesI
{
    int m_min;
    int m_max;
    int* m_target;
};

// An int within min..max in a spin control. The generic base is bound to a
// string that nothing reads; it only keeps the base valid.
class CGdMinMaxValidatorI : public wxGenericValidator,
                            public CGdMinMaxValidatorValuesI,
                            public CGdSpinValidator,
                            public CGdStagedValidator
{
public:
    CGdMinMaxValidatorI(int* target, int min, int max);
    CGdMinMaxValidatorI(const CGdMinMaxValidatorI& other);

    wxObject* Clone() const override;
    bool Validate(wxWindow* parent) override;
    // Shows the target clamped to the range; the target itself is kept.
    bool TransferToWindow() override;
    bool TransferFromWindow() override;
    // Refuses, without a message, a value outside the range.
    bool ReadWindow() override;
    void Commit() override;
    CZoSpinCtrl* CreateControl(wxWindow* parent, int id) override;

private:
    wxString m_unused;
    int m_pending = 0;
};

CGdMinMaxValidatorI* NewMinMaxValidatorI(int* target, int min, int max);

// The framework's generic validator on a text (text controls) or a bool
// (check boxes), reading into a pending copy of the caller's variable.
template <class T>
class TGdGenericValidator : public wxGenericValidator, public CGdStagedValidator
{
public:
    explicit TGdGenericValidator(T* target)
        : wxGenericValidator(&m_pending), m_target(target), m_pending(target ? *target : T())
    {
    }
    TGdGenericValidator(const TGdGenericValidator& other)
        : wxGenericValidator(&m_pending), m_target(other.m_target), m_pending(other.m_pending)
    {
        SetWindow(other.GetWindow());
    }

    wxObject* Clone() const override { return new TGdGenericValidator(*this); }
    bool TransferToWindow() override
    {
        if (!m_target)
            return false;
        m_pending = *m_target;
        return wxGenericValidator::TransferToWindow();
    }
    bool TransferFromWindow() override { return ReadAndCommit(); }
    bool ReadWindow() override { return m_target && wxGenericValidator::TransferFromWindow(); }
    void Commit() override
    {
        if (m_target)
            *m_target = m_pending;
    }

private:
    T* m_target;
    T m_pending;
};

} // namespace GenDialogDetail
} // namespace zowx
