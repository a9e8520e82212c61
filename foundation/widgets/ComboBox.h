// The program's combo box. GTK sizes the drop-down list of a combo box
// itself (within the monitor), so the window is the field alone and keeps
// the framework's sizing.
#pragma once

#include <wx/combobox.h>

namespace zowx {

class CZoComboBox : public wxComboBox
{
public:
    // A drop-down list the user picks from but cannot type into.
    CZoComboBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                const wxSize& size, const wxArrayString& choices, const wxString& name);
    CZoComboBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                const wxSize& size, const wxArrayString& choices, long style,
                const wxValidator& validator, const wxString& name);
};

} // namespace zowx
