/*
 * Two constructors that pass their arguments on to wxComboBox and add no state; they differ in
 * whether the caller chooses the style and validator.
 */
#include "foundation/widgets/ComboBox.h"

namespace zowx {

// Fixes the style to wxCB_READONLY alone; other flags need the second constructor.
CZoComboBox::CZoComboBox(wxWindow* parent, wxWindowID id, const wxString& value,
                         const wxPoint& pos, const wxSize& size, const wxArrayString& choices,
                         const wxString& name)
    : wxComboBox(parent, id, value, pos, size, choices, wxCB_READONLY, wxDefaultValidator, name)
{
}

CZoComboBox::CZoComboBox(wxWindow* parent, wxWindowID id, const wxString& value,
                         const wxPoint& pos, const wxSize& size, const wxArrayString& choices,
                         long style, const wxValidator& validator, const wxString& name)
    : wxComboBox(parent, id, value, pos, size, choices, style, validator, name)
{
}

} // namespace zowx
