// The colour picker button, its event and the placement of its popup.
#include "foundation/widgets/ControlsColourButton.h"

#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/settings.h>

#include <algorithm>
#include <climits>

wxIMPLEMENT_DYNAMIC_CLASS(CButtonColorPickerEvent, wxCommandEvent);
wxDEFINE_EVENT(EVT_BUTTON_COLOR_PICKER, CButtonColorPickerEvent);

CButtonColorPickerEvent::CButtonColorPickerEvent(wxEventType type, int id) : wxCommandEvent(type, id) {}

namespace
{

constexpr unsigned kButtonCellSize = 3;

// The holder is a function-local static, built on first use, so it can be reached even while other
// static objects are being initialised. It is empty until SetColorPickerPopups fills it.
std::unique_ptr<IColorPickerPopups>& InstalledPopups()
{
    static std::unique_ptr<IColorPickerPopups> popups;
    return popups;
}

}  // namespace

// Takes ownership and destroys the object installed before, so a pointer obtained earlier from
// GetColorPickerPopups must not be kept across this call. Installing null brings back the system
// chooser in RunPopup.
void SetColorPickerPopups(std::unique_ptr<IColorPickerPopups> popups)
{
    InstalledPopups() = std::move(popups);
}

IColorPickerPopups* GetColorPickerPopups()
{
    return InstalledPopups().get();
}

// With margins and arrow of 6, a 40 x 20 window gives a bitmap of 34 x 14 and a swatch 22 wide.
// The triangle's corners are then (25, 6), (31, 6) and (28, 9), pointing down in the strip right
// of the swatch.
SColorPickerButtonLayout GetColorPickerButtonLayout(const wxSize& window, int marginX, int marginY, int arrow)
{
    SColorPickerButtonLayout layout;
    // The lower bounds keep room for the arrow in a tiny window. A 10 x 10 window with the default
    // margins gives 12 x 6 and a swatch width of 0, so only the arrow is drawn.
    const int width = std::max(window.x - marginX, 2 * arrow);
    const int height = std::max(window.y - marginY, arrow);
    layout.bitmap = wxSize(width, height);
    layout.swatchWidth = arrow == 0 ? width - 1 : width - 2 * arrow;
    layout.triangle[0] = wxPoint(width - arrow - arrow / 2, height / 2 - arrow / 4);
    layout.triangle[1] = wxPoint(width - arrow + arrow / 2, height / 2 - arrow / 4);
    layout.triangle[2] = wxPoint(width - arrow, height / 2 + arrow / 3);
    return layout;
}

// ---- The button ---------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(CColorPickerButton, wxBitmapButton) EVT_SIZE(CColorPickerButton::OnSize) wxEND_EVENT_TABLE()

    CColorPickerButton::CColorPickerButton(wxWindow* parent, wxWindowID id, const wxSize& size, const wxString& name)
{
    // The window has to be created before UpdateBitmap, which takes the layout from its current
    // size. It starts with a null bitmap for that reason.
    wxBitmapButton::Create(parent, id, wxNullBitmap, wxDefaultPosition, size, wxBU_AUTODRAW, wxDefaultValidator, name);
    UpdateBitmap();
}

// Each setter stores first and draws afterwards. To change several fields with a single redraw,
// pass redraw as false for all but the last.
#define QZ_COLOUR_PICKER_SETTER(Name, Type, field)                                                                     \
    void CColorPickerButton::Name(Type value, bool redraw)                                                             \
    {                                                                                                                  \
        field = value;                                                                                                 \
        if (redraw)                                                                                                    \
            UpdateBitmap();                                                                                            \
    }
QZ_COLOUR_PICKER_SETTER(SetKind, std::uint32_t, m_value.kind)
QZ_COLOUR_PICKER_SETTER(SetColour1, const wxColour&, m_value.colour1)
QZ_COLOUR_PICKER_SETTER(SetAlpha1, std::uint8_t, m_value.alpha1)
QZ_COLOUR_PICKER_SETTER(SetColour2, const wxColour&, m_value.colour2)
QZ_COLOUR_PICKER_SETTER(SetAlpha2, std::uint8_t, m_value.alpha2)
QZ_COLOUR_PICKER_SETTER(SetAngle, float, m_value.angle)
QZ_COLOUR_PICKER_SETTER(SetFrameColour, const wxColour&, m_frameColour)
QZ_COLOUR_PICKER_SETTER(SetSwatchMarginX, int, m_marginX)
QZ_COLOUR_PICKER_SETTER(SetSwatchMarginY, int, m_marginY)
QZ_COLOUR_PICKER_SETTER(SetArrowSize, int, m_arrowSize)
#undef QZ_COLOUR_PICKER_SETTER

void CColorPickerButton::SetValue(const SColorPickerValue& value, bool redraw)
{
    // Passing the button's own value skips the copy but still redraws when asked.
    if (&value != &m_value)
        m_value = value;
    if (redraw)
        UpdateBitmap();
}

// Rebuilds the whole picture from the stored value, margins and window size. A field set with
// redraw false therefore shows up at the next call, whatever caused it.
void CColorPickerButton::UpdateBitmap()
{
    const SColorPickerButtonLayout layout = GetColorPickerButtonLayout(GetSize(), m_marginX, m_marginY, m_arrowSize);
    wxBitmap bitmap(layout.bitmap);
    {
        // The inner block ends the memory DC's life before SetBitmapLabel, because a bitmap should
        // not be used elsewhere while it is still selected into a DC.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.Clear();
        // A width of 0 or less means that the arrow takes all the room, and no swatch bitmap is
        // requested.
        if (layout.swatchWidth > 0)
            dc.DrawBitmap(DrawColorPickerValue(layout.swatchWidth, layout.bitmap.y, m_value, kButtonCellSize, true,
                                               m_frameColour),
                          0, 0);
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawPolygon(3, layout.triangle);
    }
    SetBitmapLabel(bitmap);
    Refresh();
}

void CColorPickerButton::OnSize(wxSizeEvent& event)
{
    // The bitmap's size follows the window's, so a resize needs a new one. Skipping the event lets
    // the base class do its own layout as well.
    UpdateBitmap();
    event.Skip();
}

bool CColorPickerButton::ProcessEvent(wxEvent& event)
{
    // The id alone is not enough, since another window may use the same one; the event object must
    // be this button too.
    if (event.GetEventType() != wxEVT_BUTTON || event.GetId() != GetId() || event.GetEventObject() != this)
        return wxBitmapButton::ProcessEvent(event);
    if (RunPopup())
        SendPickedEvent();
    // The click is consumed even when the popup was cancelled. Handlers for wxEVT_BUTTON further
    // up are not reached, and the parent learns of a pick through EVT_BUTTON_COLOR_PICKER.
    return true;
}

bool CColorPickerButton::RunPopup()
{
    IColorPickerPopups* popups = GetColorPickerPopups();
    if (!popups) {
        // Without the program's popups: the system chooser for colour 1.
        wxColourData data;
        data.SetColour(m_value.colour1);
        wxColourDialog chooser(this, &data);
        if (chooser.ShowModal() != wxID_OK)
            return false;
        // The system chooser supplies one colour, so the kind, both alpha bytes, colour 2 and the
        // angle stay as they were.
        SetColour1(chooser.GetColourData().GetColour(), true);
        return true;
    }
    // A null popup is treated like a cancelled one: the value stays and no event is sent.
    wxDialog* popup = popups->CreatePopup(this, m_value);
    if (!popup)
        return false;
    // The anchor is the client area's corner in screen coordinates, which the monitor's work area
    // uses too. Placement comes before ShowModal because that call blocks until the popup closes.
    PlacePopupNearRect(ClientToScreen(wxPoint(0, 0)), popup, GetClientSize());
    const bool picked = popup->ShowModal() == wxID_OK;
    if (picked) {
        // The pick is read while the popup still exists, so this must stay ahead of Destroy. For
        // the plain kind only colour 1 is replaced, which preserves the other five fields.
        const SColorPickerValue value = popups->GetPickedValue(popup);
        if (m_value.kind == kColorPickerPlain)
            SetColour1(value.colour1, true);
        else
            SetValue(value, true);
    }
    // The popup is parented to the button and would otherwise stay alive, hidden, after every
    // click, so it is destroyed after OK and cancel alike.
    popup->Destroy();
    return picked;
}

void CColorPickerButton::SendPickedEvent()
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    CButtonColorPickerEvent picked(EVT_BUTTON_COLOR_PICKER, GetId());
    picked.SetEventObject(this);
    picked.SetValue(m_value);
    // The event is processed at once, starting at the parent's handler chain, so handlers pushed
    // onto the parent see it. It carries a copy of the value, and changing that copy does not
    // change the button.
    parent->GetEventHandler()->ProcessEvent(picked);
}

CColorPickerButton* CreateSolidColorPickerButton(const wxColour& colour, wxWindow* parent, wxWindowID id)
{
    auto* button = new CColorPickerButton(parent, id, wxSize(40, 20), "button");
    SColorPickerValue value;
    value.kind = kColorPickerSolid;
    value.colour1 = colour;
    // Setting the whole value at once redraws once. Full opacity comes from the default alpha1 of
    // 255.
    button->SetValue(value, true);
    return button;
}

// ---- Placing the popup --------------------------------------------------------------

wxRect GetMonitorWorkArea(const wxPoint& point)
{
    // A point can lie on no monitor, for instance when a window is partly dragged off the screen
    // or in a gap between monitors of different sizes.
    int index = wxDisplay::GetFromPoint(point);
    if (index == wxNOT_FOUND) {
        // The monitor whose area lies nearest to the point.
        long best = LONG_MAX;
        for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
            const wxRect area = wxDisplay(i).GetGeometry();
            // The distance on an axis is 0 while the point is within the monitor's span. For a
            // monitor covering x 0 to 1919, a point at x 2000 gives 81.
            const long dx = std::max({0, area.x - point.x, point.x - area.GetRight()});
            const long dy = std::max({0, area.y - point.y, point.y - area.GetBottom()});
            // Squared distances are enough for comparing. The strict comparison keeps the monitor
            // with the lower index on a tie.
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                index = static_cast<int>(i);
            }
        }
    }
    // The nearest monitor is found by its full geometry, but the result is its client area, which
    // leaves out panels and task bars. With no monitor at all the rectangle is empty, which
    // PlacePopupNearRect tests for.
    return index == wxNOT_FOUND ? wxRect() : wxDisplay(static_cast<unsigned>(index)).GetClientArea();
}

wxPoint ChoosePopupPosition(const wxRect& work, const wxPoint& anchor, const wxSize& anchorSize,
                            const wxSize& popupSize)
{
    const int ax = anchor.x, ay = anchor.y, aw = anchorSize.x, ah = anchorSize.y;
    const int dw = popupSize.x, dh = popupSize.y;
    const int rightEdge = work.x + work.width - dw - 1;
    const int bottomEdge = work.y + work.height - dh - 1;
    // The order is the preference. Take a work area of 1920 x 1080 at the origin, a 40 x 20 anchor
    // at (100, 1050) and a 200 x 150 popup: below, the popup would start at y 1069 and run off the
    // area, so the second place, (100, 900), is chosen.
    const wxPoint candidates[] = {
        {ax, ay + ah - 1},
        {ax, ay - dh},
        {ax + aw - dw - 1, ay + ah - 1},
        {ax + aw - dw - 1, ay - dh},
        {ax + aw - 1, ay},
        {ax + aw - 1, ay + ah - dh - 1},
        {ax - dw, ay},
        {ax - dw, ay + ah - dh - 1},
        {rightEdge, ay + ah - 1},
        {rightEdge, ay - dh},
        {ax + aw - 1, bottomEdge},
        {ax - dw, bottomEdge},
    };
    // For an upright rectangle, having its top left and bottom right pixels inside means that all
    // of it is inside. The minus 1 addresses the last pixel the popup covers.
    for (const wxPoint& at : candidates)
        if (work.Contains(at) && work.Contains(wxPoint(at.x + dw - 1, at.y + dh - 1)))
            return at;
    return wxPoint(work.x + work.width / 2 - dw / 2, work.y + work.height / 2 - dh / 2);
}

void PlacePopupNearRect(const wxPoint& anchor, wxWindow* popup, const wxSize& anchorSize)
{
    // The anchor's top left corner alone decides the monitor, even when the button straddles two
    // of them.
    wxRect work = GetMonitorWorkArea(anchor);
    const wxSize size = popup->GetSize();
    if (work.width <= 0 || work.height <= 0) {
        work = wxGetClientDisplayRect();
        popup->Move(work.x + work.width / 2 - size.x / 2, work.y + work.height / 2 - size.y / 2);
        return;
    }
    popup->Move(ChoosePopupPosition(work, anchor, anchorSize, size));
}
