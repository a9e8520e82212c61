// The buttons of the property pane's Animation section: one per animation
// unit of the item, showing a dot of the unit's kind colour and its name,
// and dropping the unit's menu (Properties, Remove) when clicked.
#include "panes/PropertyCanvas.h"

#include "view/BitmapButtons.h"

#include <wx/dcmemory.h>
#include <wx/menu.h>

namespace
{

constexpr int kImageWidth = 120;

struct SUnitImageColours
{
    wxColour text;
    wxColour fill;
    wxColour border;
};

// normal, pressed, hover, disabled
const SUnitImageColours kUnitImageColours[] = {
    {wxColour(90, 90, 90), wxColour(255, 255, 255), wxColour(90, 90, 90)},
    {wxColour(90, 90, 90), wxColour(128, 128, 128), wxColour(90, 90, 90)},
    {*wxBLACK, wxColour(215, 215, 255), wxColour(0, 0, 90)},
    {*wxBLACK, wxColour(180, 180, 255), wxColour(0, 0, 128)},
};

}  // namespace

wxBitmap DrawUnitButtonImage(const wxFont& font, const wxColour& kind, const wxString& name, int state)
{
    wxBitmap probe(1, 1);
    wxMemoryDC measure(probe);
    measure.SetFont(font);
    // The font decides the height: a text 16 high gives h = 20, with two pixels free above and
    // below. An empty name is measured as M so that it still gets a full line.
    const int h = measure.GetTextExtent(name.empty() ? wxString("M") : name).y + 4;
    measure.SelectObject(wxNullBitmap);

    // The state indexes the four entries directly, so it must lie in 0 to 3.
    const SUnitImageColours& colours = kUnitImageColours[state];
    wxBitmap image(kImageWidth, h, 24);
    wxMemoryDC dc(image);
    dc.SetFont(font);
    dc.SetBrush(wxBrush(colours.fill));
    dc.SetPen(wxPen(colours.border, 1));
    dc.DrawRectangle(0, 0, kImageWidth, h);
    dc.SetBrush(wxBrush(kind));
    dc.SetPen(wxPen(kind, 1));
    // For h = 20 the dot has its centre at 10, 10 and radius 5, and the name starts at x = 22,
    // clear of it.
    dc.DrawCircle(h / 2, h / 2, h / 4);
    dc.SetTextForeground(colours.text);
    dc.DrawText(name, h + 2, 2);
    const int cx = kImageWidth - h / 2;
    const int cy = h / 2;
    // For h = 20 the arrow runs from 105, 8 to 115, 8 with its tip at 110, 12. Drawn after the
    // name, it stays visible over a long one.
    const wxPoint arrow[3] = {{cx - h / 4, cy - h / 8}, {cx + h / 4, cy - h / 8}, {cx, cy + h / 8}};
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawPolygon(3, arrow);
    // The bitmap has to leave the DC before other code may use it.
    dc.SelectObject(wxNullBitmap);
    return image;
}

wxWindow* CPropertyCanvas::CreateUnitButton(wxWindow* parent, const wxColour& kind, const wxString& name, int id)
{
    auto* menu = new wxMenu;
    // Without a builder the button still gets a menu, only an empty one.
    if (m_unitMenuBuilder)
        m_unitMenuBuilder(menu);
    const wxFont font = GetFont();
    auto* button = new CDropMenuBitmapButton(menu, this, parent, DrawUnitButtonImage(font, kind, name, 0));
    button->SetId(id);
    button->SetNormalBitmap(DrawUnitButtonImage(font, kind, name, 0));
    button->SetPressedBitmap(DrawUnitButtonImage(font, kind, name, 1));
    button->SetHoverBitmap(DrawUnitButtonImage(font, kind, name, 2));
    button->SetDisabledBitmap(DrawUnitButtonImage(font, kind, name, 3));
    button->UpdateBitmap();
    return button;
}
