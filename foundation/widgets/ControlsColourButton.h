// A button that shows a colour as a swatch with a drop arrow and lets the
// user pick another colour in the colour dialog when pressed.
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/colour.h>

// A picker's value: kind 0 and 1 a solid colour, 2 a linear and 3 a
// circular gradient from colour 1 to colour 2 at the angle.
struct SColorPickerValue
{
    int kind = 0;
    wxColour colour1 = *wxBLACK;
    unsigned char alpha1 = 255;
    wxColour colour2 = *wxBLACK;
    unsigned char alpha2 = 255;
    float angle = 0;

    bool operator==(const SColorPickerValue& other) const
    {
        return kind == other.kind && colour1 == other.colour1 && alpha1 == other.alpha1 &&
               colour2 == other.colour2 && alpha2 == other.alpha2 && angle == other.angle;
    }
};

class CColorPickerButton : public wxBitmapButton
{
public:
    CColorPickerButton(wxWindow* parent, wxWindowID id, const wxSize& size,
                       const wxString& name);

    // Stores a copy of the colour; redraws the swatch when asked to.
    void SetColour(const wxColour& colour, bool redraw);
    wxColour GetColour() const { return m_value.colour1; }

    // The whole value; setting it sends no change event.
    SColorPickerValue GetValue() const { return m_value; }
    void SetValue(const SColorPickerValue& value, bool redraw);
    // Changes the kind alone.
    void SetKind(int kind, bool redraw);

private:
    void UpdateBitmap();
    void OnClick(wxCommandEvent& event);

    SColorPickerValue m_value;
    wxSize m_swatchSize;
};

// A 40 x 20 button named "button" showing the colour as a solid colour with
// its alpha (kind 1).
CColorPickerButton* CreateSolidColorPickerButton(wxWindow* parent, wxWindowID id, const wxColour& colour);
