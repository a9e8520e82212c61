// The plain colour popup, the palette, the shared chooser data, dragging a
// popup by its background and the installation of both popups.
#include "dialogs/ColorPickerDialog.h"

#include "view/BitmapButtons.h"
#include "foundation/base/EmbeddedImages.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/DCGuards.h"

#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/colordlg.h>
#include <wx/config.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>

namespace
{

namespace U = UiStrings;

// Shows a small popup in which one click on a swatch picks a colour and ends the dialog. The
// constructor loads the recent colours, builds the buttons from them and binds the button ids to
// handlers. A handler turns the id back into a list index and calls SetColour, which also reorders
// and stores the recent colours, before it ends the dialog. The palette, the system chooser and
// the background drag also serve the extended popup, and the factory picks one of the two popups
// by the value's kind.
constexpr int kBorder = 5;
constexpr int kPaletteColumns = 8;
const wxSize kRecentSwatch(16, 16);
const wxSize kPaletteSwatch(20, 20);

// Moves a popup while the left button drags its own surface.
class CBackgroundDrag : public wxEvtHandler
{
public:
    explicit CBackgroundDrag(wxWindow* popup) : m_popup(popup)
    {
        popup->Bind(wxEVT_LEFT_DOWN, &CBackgroundDrag::OnDown, this);
        popup->Bind(wxEVT_MOTION, &CBackgroundDrag::OnMotion, this);
        popup->Bind(wxEVT_LEFT_UP, &CBackgroundDrag::OnUp, this);
        popup->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CBackgroundDrag::OnLost, this);
        popup->Bind(wxEVT_DESTROY, &CBackgroundDrag::OnDestroy, this);
    }

private:
    void OnDown(wxMouseEvent& event)
    {
        // The grip is the pointer's offset from the window's corner in screen coordinates, so the
        // border is counted in. With the popup at (100, 100) and a press at (130, 120) it is (30,
        // 20), and a pointer at (150, 125) then moves the popup to (120, 105).
        m_grip = m_popup->ClientToScreen(event.GetPosition()) - m_popup->GetPosition();
        m_popup->CaptureMouse();
    }
    void OnMotion(wxMouseEvent& event)
    {
        // The event position is relative to the popup, which itself moves, so it is converted to
        // the screen anew each time. The capture test ignores a button pressed elsewhere, for
        // which m_grip holds no valid offset.
        if (m_popup->HasCapture() && event.LeftIsDown())
            m_popup->Move(m_popup->ClientToScreen(event.GetPosition()) - m_grip);
    }
    void OnUp(wxMouseEvent&)
    {
        if (m_popup->HasCapture())
            m_popup->ReleaseMouse();
    }
    // wxWidgets requires a window that captures the mouse to handle this event. Nothing is left to
    // undo, since OnMotion and OnUp check HasCapture.
    void OnLost(wxMouseCaptureLostEvent&) {}
    void OnDestroy(wxWindowDestroyEvent& event)
    {
        // Destroy events of child windows propagate up to the popup as well; deleting the handler
        // for one of them would end dragging while the popup still lives.
        if (event.GetEventObject() == m_popup)
            delete this;
        else
            event.Skip();
    }

    wxWindow* m_popup;
    wxPoint m_grip;
};

class CProgramColorPopups : public IColorPickerPopups
{
public:
    wxDialog* CreatePopup(wxWindow* button, const SColorPickerValue& value) override
    {
        if (value.kind == kColorPickerPlain)
            return new CColorPickerDialog(button, value.colour1, wxString());
        return new CColorPickerDialogEx(button, value, wxString());
    }
    SColorPickerValue GetPickedValue(wxDialog* popup) const override
    {
        if (auto* plain = dynamic_cast<CColorPickerDialog*>(popup))
            return PlainColorPickerValue(plain->GetColour());
        if (auto* extended = dynamic_cast<CColorPickerDialogEx*>(popup))
            return extended->GetValue();
        return SColorPickerValue();
    }
};

}  // namespace

const std::vector<wxColour>& GetDefaultPalette()
{
    // Built on the first call and kept. A colour's position here is also its offset from
    // kFirstPaletteId in both popups, so reordering the list moves the swatches too.
    static const std::vector<wxColour> palette = [] {
        const unsigned long rgb[] = {
            0xFFEDAC, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x84F0FF, 0xF1C2FF, 0xFFC7FF, 0xFFFFFF, 0xFFBE8A, 0xDBDF00,
            0x00EB00, 0x00DDDE, 0x5ACAFF, 0xC69DFF, 0xFF97FF, 0xD4D4D4, 0xFF8A65, 0xA5AC00, 0x00C000, 0x00B5B6,
            0x0099FF, 0x9775FF, 0xFF5FFF, 0xA5A5A5, 0xFF0000, 0x788200, 0x009200, 0x00898B, 0x0078D8, 0x6249FF,
            0xFF00FF, 0x6D6D6D, 0xD50000, 0x4B5400, 0x005F00, 0x00595C, 0x004BA1, 0x0000FF, 0xB600BB, 0x000000,
        };
        std::vector<wxColour> colours;
        // Takes 0xRRGGBB apart: 0xFFEDAC becomes red 255, green 237, blue 172.
        for (unsigned long c : rgb)
            colours.emplace_back((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
        return colours;
    }();
    return palette;
}

int GetDefaultPaletteSize()
{
    return static_cast<int>(GetDefaultPalette().size());
}

wxColourData& GetSharedColourData()
{
    static wxColourData* data = new wxColourData;
    return *data;
}

SColorPickerValue PlainColorPickerValue(const wxColour& colour)
{
    SColorPickerValue value;
    value.colour1 = colour;
    return value;
}

CConfigPathKeeper::CConfigPathKeeper(wxConfigBase* config) : m_config(config), m_path(config ? config->GetPath() : "")
{}

CConfigPathKeeper::~CConfigPathKeeper()
{
    if (m_config)
        m_config->SetPath(m_path);
}

std::optional<wxColour> ChooseOtherColour(wxWindow* parent, const wxColour& colour)
{
    wxColourData& shared = GetSharedColourData();
    shared.SetColour(colour);
    shared.SetChooseFull(true);
    wxColourDialog chooser(parent, &shared);
    chooser.SetTitle(U::kTitleSelectOtherColor);
    if (chooser.ShowModal() != wxID_OK)
        return std::nullopt;
    // The whole data is copied back, not just the colour, so that custom colours made in the
    // chooser are there next time; after Cancel they are dropped.
    shared = chooser.GetColourData();
    return shared.GetColour();
}

void EnableBackgroundDrag(wxWindow* popup)
{
    // The handler deletes itself together with the popup, so nobody has to keep the pointer.
    new CBackgroundDrag(popup);
}

void InstallColorPickerPopups()
{
    SetColorPickerPopups(std::make_unique<CProgramColorPopups>());
}

// ---- The plain popup ----------------------------------------------------------------

CColorPickerDialog::CColorPickerDialog(wxWindow* parent, const wxColour& colour, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxRAISED_BORDER, "ColorPickerDialog"),
      m_colour(colour)
{
    zowx::MakeComposited(this);
    // Must come before BuildLayout, which makes the recent buttons from the loaded entries.
    // m_rememberRecent is still true here, so a later SetRememberRecent(false) only stops
    // SetColour from storing.
    LoadRecentColours();
    BuildLayout();
    EnableBackgroundDrag(this);
    // Bound for all eight ids, 1 to 8, even if fewer buttons exist; the palette ids follow from 9
    // to 48.
    for (int i = 0; i < kRecentCount; ++i)
        Bind(wxEVT_BUTTON, &CColorPickerDialog::OnRecentColour, this, kFirstRecentId + i);
    for (int i = 0; i < GetDefaultPaletteSize(); ++i)
        Bind(wxEVT_BUTTON, &CColorPickerDialog::OnPaletteColour, this, kFirstPaletteId + i);
    Bind(wxEVT_BUTTON, &CColorPickerDialog::OnOtherColour, this, kOtherColourId);
}

void CColorPickerDialog::LoadRecentColours()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!m_rememberRecent || !config)
        return;
    CConfigPathKeeper keep(config);
    for (int i = 0; i < kRecentCount; ++i) {
        long v = 0;
        // A missing key is skipped and leaves no gap: with only keys 0 and 2 stored, the list has
        // two entries, with the button ids 1 and 2.
        if (config->Read(wxString::Format(U::kKeyRecentColorFormat, i), &v))
            m_recent.push_back(std::make_shared<wxColour>((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
    }
}

void CColorPickerDialog::SaveRecentColours() const
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    CConfigPathKeeper keep(config);
    // SetColour doesn't trim the list, so it can hold a ninth entry in memory; only the first
    // eight are stored.
    const int count = std::min(kRecentCount, static_cast<int>(m_recent.size()));
    for (int i = 0; i < count; ++i) {
        const wxColour& c = *m_recent[static_cast<size_t>(i)];
        config->Write(wxString::Format(U::kKeyRecentColorFormat, i),
                      long(c.Red()) * 65536 + c.Green() * 256 + c.Blue());
    }
}

void CColorPickerDialog::BuildLayout()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* close =
        new CMyBitmapButton("button", 0, wxID_CANCEL, nullptr, this, wxBitmap(GetColorPickerCloseButtonImages(0)));
    close->SetNormalBitmap(wxBitmap(GetColorPickerCloseButtonImages(0)));
    close->SetDisabledBitmap(wxBitmap(GetColorPickerCloseButtonImages(0)));
    close->SetHoverBitmap(wxBitmap(GetColorPickerCloseButtonImages(1)));
    close->SetPressedBitmap(wxBitmap(GetColorPickerCloseButtonImages(2)));
    top->Add(close, 0, wxALIGN_RIGHT);

    if (m_rememberRecent && !m_recent.empty()) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(this, wxID_ANY, U::kPickerRecentColor), 0, wxALIGN_CENTER_VERTICAL);
        for (size_t i = 0; i < m_recent.size() && i < size_t(kRecentCount); ++i)
            row->Add(CreateSwatchButton(this, PlainColorPickerValue(*m_recent[i]), kFirstRecentId + static_cast<int>(i),
                                        kRecentSwatch.x, kRecentSwatch.y),
                     0, wxALIGN_CENTER_VERTICAL);
        top->Add(row, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, kBorder);
        top->Add(new wxStaticLine(this), 0, wxEXPAND);
    }

    auto* grid = new wxGridSizer(kPaletteColumns, 2, 2);
    const std::vector<wxColour>& palette = GetDefaultPalette();
    for (size_t i = 0; i < palette.size(); ++i)
        grid->Add(CreateSwatchButton(this, PlainColorPickerValue(palette[i]), kFirstPaletteId + static_cast<int>(i),
                                     kPaletteSwatch.x, kPaletteSwatch.y),
                  0, wxALIGN_CENTER);
    top->Add(grid, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, kBorder);
    top->Add(new wxStaticLine(this), 0, wxEXPAND);
    top->Add(new wxButton(this, kOtherColourId, U::kPickerOtherColor), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, kBorder);
    SetSizerAndFit(top);
}

void CColorPickerDialog::SetColour(const wxColour& colour)
{
    m_colour = colour;
    if (!m_rememberRecent)
        return;
    // Compares the colours, not the pointers. Removing the old entry before the insert avoids a
    // duplicate: picking green from red, blue, green gives green, red, blue.
    const auto same = std::find_if(m_recent.begin(), m_recent.end(),
                                   [&](const std::shared_ptr<wxColour>& c) { return *c == colour; });
    if (same != m_recent.end())
        m_recent.erase(same);
    m_recent.insert(m_recent.begin(), std::make_shared<wxColour>(colour));
    SaveRecentColours();
}

void CColorPickerDialog::OnPaletteColour(wxCommandEvent& event)
{
    const int index = event.GetId() - kFirstPaletteId;
    if (index < 0 || index >= GetDefaultPaletteSize())
        return;
    SetColour(GetDefaultPalette()[static_cast<size_t>(index)]);
    EndModal(wxID_OK);
}

void CColorPickerDialog::OnRecentColour(wxCommandEvent& event)
{
    const int index = event.GetId() - kFirstRecentId;
    if (index < 0 || index >= static_cast<int>(m_recent.size()))
        return;
    // A copy, not a reference: SetColour erases the matching entry from m_recent, which could free
    // the colour while it is still in use.
    const wxColour colour = *m_recent[static_cast<size_t>(index)];
    SetColour(colour);
    EndModal(wxID_OK);
}

void CColorPickerDialog::OnOtherColour(wxCommandEvent&)
{
    // Cancel in the system chooser leaves this popup open and its colour unchanged.
    if (const auto chosen = ChooseOtherColour(this, m_colour)) {
        SetColour(*chosen);
        EndModal(wxID_OK);
    }
}
