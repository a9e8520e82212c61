// The colour value every colour-editing place of the program exchanges, the
// renderer that draws it as a swatch, and the button that shows a value and
// opens a picker popup beside itself when clicked.
//
// The popups themselves are editing dialogs and live above this library;
// they are installed behind IColorPickerPopups at start-up. Until then a
// click opens the system colour chooser for colour 1.
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/colour.h>
#include <wx/event.h>
#include <wx/gdicmn.h>

#include <cstdint>
#include <memory>

class wxDialog;

// The kinds of value.
constexpr std::uint32_t kColorPickerPlain = 0;       // opaque colour 1
constexpr std::uint32_t kColorPickerSolid = 1;       // colour 1 with its opacity
constexpr std::uint32_t kColorPickerLinear = 2;      // colour 1 to colour 2 along the angle
constexpr std::uint32_t kColorPickerConcentric = 3;  // colour 1 at the centre, colour 2 at the rim

// A picked colour or gradient. Opacity is kept in the alpha bytes (the
// colours themselves are built opaque) and the angle in radians. All six
// fields are copied and compared whatever the kind.
struct SColorPickerValue
{
    std::uint32_t kind = kColorPickerPlain;
    wxColour colour1;  // unset in a new value
    std::uint8_t alpha1 = 255;
    wxColour colour2;
    std::uint8_t alpha2 = 255;
    float angle = 0.0f;

    // Angles closer than 0.00001 count as equal.
    bool operator==(const SColorPickerValue& other) const;
    bool operator!=(const SColorPickerValue& other) const { return !(*this == other); }
};

// A known kind with the colours it needs set.
bool IsDrawableColorPickerValue(const SColorPickerValue& value);

// The value drawn into a new 24-bit bitmap: a crossed white box when it is
// not drawable, kind 0 an opaque rectangle, the other kinds over a
// checkerboard of white and grey cells of the given size; with drawFrame a
// 1-pixel frame of the frame colour around it (black when it is unset).
wxBitmap DrawColorPickerValue(int width, int height, const SColorPickerValue& value, unsigned cellSize, bool drawFrame,
                              const wxColour& frameColour);

// A button named "button" showing the value without frame in a bitmap 4
// pixels smaller each way; the popups' palette and recent cells. A click
// sends a button click of the id.
wxWindow* CreateSwatchButton(wxWindow* parent, const SColorPickerValue& value, int id, int width, int height);

// Where the button's bitmap puts its parts, for a button of the window size.
struct SColorPickerButtonLayout
{
    wxSize bitmap;
    int swatchWidth;
    wxPoint triangle[3];
};
SColorPickerButtonLayout GetColorPickerButtonLayout(const wxSize& window, int marginX, int marginY, int arrow);

class CColorPickerButton : public wxBitmapButton
{
public:
    CColorPickerButton(wxWindow* parent, wxWindowID id, const wxSize& size, const wxString& name);

    virtual SColorPickerValue GetValue() const { return m_value; }
    virtual std::uint32_t GetKind() const { return m_value.kind; }
    virtual wxColour GetColour1() const { return m_value.colour1; }
    virtual std::uint8_t GetAlpha1() const { return m_value.alpha1; }
    virtual wxColour GetColour2() const { return m_value.colour2; }
    virtual std::uint8_t GetAlpha2() const { return m_value.alpha2; }
    virtual float GetAngle() const { return m_value.angle; }
    virtual wxColour GetFrameColour() const { return m_frameColour; }
    virtual int GetSwatchMarginX() const { return m_marginX; }
    virtual int GetSwatchMarginY() const { return m_marginY; }
    virtual int GetArrowSize() const { return m_arrowSize; }

    // Each setter redraws the bitmap when redraw is set. Setting a value
    // never sends the change event; only a pick in the popup does.
    virtual void SetValue(const SColorPickerValue& value, bool redraw);
    virtual void SetKind(std::uint32_t kind, bool redraw);
    virtual void SetColour1(const wxColour& colour, bool redraw);
    virtual void SetAlpha1(std::uint8_t alpha, bool redraw);
    virtual void SetColour2(const wxColour& colour, bool redraw);
    virtual void SetAlpha2(std::uint8_t alpha, bool redraw);
    virtual void SetAngle(float angle, bool redraw);
    virtual void SetFrameColour(const wxColour& colour, bool redraw);
    virtual void SetSwatchMarginX(int margin, bool redraw);
    virtual void SetSwatchMarginY(int margin, bool redraw);
    virtual void SetArrowSize(int size, bool redraw);

    // A click on the button itself opens the popup; every other event goes
    // to the bitmap button.
    bool ProcessEvent(wxEvent& event) override;

private:
    void UpdateBitmap();
    void OnSize(wxSizeEvent& event);
    // Shows the popup beside the button; true when it ended with OK and the
    // value took the pick.
    bool RunPopup();
    void SendPickedEvent();

    SColorPickerValue m_value;
    wxColour m_frameColour;
    int m_marginX = 6;
    int m_marginY = 6;
    int m_arrowSize = 6;

    wxDECLARE_EVENT_TABLE();
};

// Sent to the button's parent after a pick closed with OK, carrying the
// button's id and its new value.
class CButtonColorPickerEvent : public wxCommandEvent
{
public:
    CButtonColorPickerEvent(wxEventType type = wxEVT_NULL, int id = 0);

    virtual SColorPickerValue& GetValue() { return m_value; }
    virtual void SetValue(const SColorPickerValue& value) { m_value = value; }
    // A queued copy keeps the value.
    wxEvent* Clone() const override { return new CButtonColorPickerEvent(*this); }

private:
    SColorPickerValue m_value;

    wxDECLARE_DYNAMIC_CLASS(CButtonColorPickerEvent);
};

wxDECLARE_EVENT(EVT_BUTTON_COLOR_PICKER, CButtonColorPickerEvent);

// A 40 x 20 button named "button" holding the colour as kind 1 at full
// opacity.
CColorPickerButton* CreateSolidColorPickerButton(const wxColour& colour, wxWindow* parent, wxWindowID id);

// The work area of the monitor nearest to the screen point.
wxRect GetMonitorWorkArea(const wxPoint& point);
// The first of the twelve places around the anchor (below, above, right,
// left, then pushed against the work area's edges) where the popup lies
// wholly inside the work area; else centred on it.
wxPoint ChoosePopupPosition(const wxRect& workArea, const wxPoint& anchor, const wxSize& anchorSize,
                            const wxSize& popupSize);
// Moves the popup beside the anchor rectangle (screen coordinates).
void PlacePopupNearRect(const wxPoint& anchor, wxWindow* popup, const wxSize& anchorSize);

// The popups a button opens. CreatePopup gives a new, not yet shown dialog
// for the value (the plain popup for kind 0, the extended one for the
// others) parented to the button; GetPickedValue reads it after OK (for
// kind 0 only colour 1 is taken).
class IColorPickerPopups
{
public:
    virtual ~IColorPickerPopups() = default;
    virtual wxDialog* CreatePopup(wxWindow* button, const SColorPickerValue& value) = 0;
    virtual SColorPickerValue GetPickedValue(wxDialog* popup) const = 0;
};
void SetColorPickerPopups(std::unique_ptr<IColorPickerPopups> popups);
IColorPickerPopups* GetColorPickerPopups();
