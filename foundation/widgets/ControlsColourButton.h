// A button that shows a colour as a swatch with a drop arrow and lets the
// user pick another colour in the colour dialog when pressed.
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/colour.h>

class CColorPickerButton : public wxBitmapButton
{
public:
    CColorPickerButton(wxWindow* parent, wxWindowID id, const wxSize& size,
                       const wxString& name);

    // Stores a copy of the colour; redraws the swatch when asked to.
    void SetColour(const wxColour& colour, bool redraw);
    wxColour GetColour() const { return m_colour; }

private:
    void UpdateBitmap();
    void OnClick(wxCommandEvent& event);

    wxColour m_colour = *wxBLACK;
    wxSize m_swatchSize;
};
