#include "foundation/widgets/ControlsColourButton.h"

#include <wx/colordlg.h>
#include <wx/dcmemory.h>

#include <algorithm>

namespace {

wxBitmap DrawSwatch(const wxSize& size, const wxColour& colour)
{
    wxBitmap bitmap(size);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // The swatch on the left, a downward triangle in the space on the right.
    const int arrow = std::min(size.y, 9);
    const int swatchWidth = std::max(1, size.x - arrow - 3);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(colour.IsOk() ? colour : *wxBLACK));
    dc.DrawRectangle(0, 0, swatchWidth, size.y);
    const int left = swatchWidth + 2;
    const int top = (size.y - arrow / 2) / 2;
    const wxPoint triangle[3] = {{left, top}, {left + arrow - 1, top}, {left + (arrow - 1) / 2, top + arrow / 2}};
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawPolygon(3, triangle);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

} // namespace

CColorPickerButton::CColorPickerButton(wxWindow* parent, wxWindowID id, const wxSize& size,
                                       const wxString& name)
    : m_swatchSize(std::max(16, size.x - 16), std::max(8, size.y - 8))
{
    wxBitmapButton::Create(parent, id, DrawSwatch(m_swatchSize, m_value.colour1), wxDefaultPosition,
                           size, wxBU_AUTODRAW, wxDefaultValidator, name);
    Bind(wxEVT_BUTTON, &CColorPickerButton::OnClick, this);
}

void CColorPickerButton::SetColour(const wxColour& colour, bool redraw)
{
    m_value.colour1 = colour;
    if (redraw)
        UpdateBitmap();
}

void CColorPickerButton::SetValue(const SColorPickerValue& value, bool redraw)
{
    m_value = value;
    if (redraw)
        UpdateBitmap();
}

void CColorPickerButton::SetKind(int kind, bool redraw)
{
    m_value.kind = kind;
    if (redraw)
        UpdateBitmap();
}

void CColorPickerButton::UpdateBitmap()
{
    SetBitmapLabel(DrawSwatch(m_swatchSize, m_value.colour1));
}

void CColorPickerButton::OnClick(wxCommandEvent&)
{
    wxColourData data;
    data.SetColour(m_value.colour1);
    wxColourDialog dialog(this, &data);
    if (dialog.ShowModal() == wxID_OK)
        SetColour(dialog.GetColourData().GetColour(), true);
}

CColorPickerButton* CreateSolidColorPickerButton(wxWindow* parent, wxWindowID id, const wxColour& colour)
{
    constexpr int kSolidWithAlpha = 1;
    auto* button = new CColorPickerButton(parent, id, wxSize(40, 20), "button");
    SColorPickerValue value;
    value.kind = kSolidWithAlpha;
    value.colour1 = colour;
    value.alpha1 = colour.Alpha();
    button->SetValue(value, true);
    return button;
}
