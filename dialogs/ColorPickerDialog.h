#pragma once
// The colour popups a colour picker button opens: the plain one (a palette,
// the recent colours and the system chooser; one click picks and closes)
// and the extended one (a solid colour with opacity, or a linear or
// concentric gradient, with previews and OK and Cancel).
#include "foundation/widgets/ControlsColourButton.h"

#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/propdlg.h>

#include <memory>
#include <optional>
#include <vector>

class wxColourData;
class wxConfigBase;
class wxComboBox;
class wxStaticBitmap;
class wxTextEntry;

// The 40 colours of the popups' palette, 8 to a row, each column light to
// dark and the last one grey.
const std::vector<wxColour>& GetDefaultPalette();
int GetDefaultPaletteSize();
// The system chooser's data, shared by both popups for the whole run, so
// that custom colours made there stay.
wxColourData& GetSharedColourData();

// Lets the user drag a popup without caption by its background.
void EnableBackgroundDrag(wxWindow* popup);
// The system chooser ("Select Other Color") on the shared data, starting at
// the colour with its custom part open; the chosen colour after OK (the
// shared data keeps the chooser's), nothing after Cancel.
std::optional<wxColour> ChooseOtherColour(wxWindow* parent, const wxColour& colour);
// The colour as a plain (kind 0) value.
SColorPickerValue PlainColorPickerValue(const wxColour& colour);

// Keeps the configuration's current path across reads and writes of the
// absolute recent-colour keys.
class CConfigPathKeeper
{
public:
    explicit CConfigPathKeeper(wxConfigBase* config);
    ~CConfigPathKeeper();
    CConfigPathKeeper(const CConfigPathKeeper&) = delete;
    CConfigPathKeeper& operator=(const CConfigPathKeeper&) = delete;

private:
    wxConfigBase* m_config;
    wxString m_path;
};

class CColorPickerDialog : public wxDialog
{
public:
    static constexpr int kOtherColourId = 0;
    static constexpr int kFirstRecentId = 1;
    static constexpr int kFirstPaletteId = 9;
    static constexpr int kRecentCount = 8;

    CColorPickerDialog(wxWindow* parent, const wxColour& colour, const wxString& title);

    virtual wxColour GetColour() const { return m_colour; }
    virtual void SetRememberRecent(bool remember) { m_rememberRecent = remember; }
    // The current colour; while remembering it also moves to the front of
    // the recent colours, which are written to the configuration.
    virtual void SetColour(const wxColour& colour);

    const std::vector<std::shared_ptr<wxColour>>& GetRecentColours() const { return m_recent; }

private:
    void LoadRecentColours();
    void SaveRecentColours() const;
    void BuildLayout();
    void OnPaletteColour(wxCommandEvent& event);
    void OnRecentColour(wxCommandEvent& event);
    void OnOtherColour(wxCommandEvent& event);

    bool m_rememberRecent = true;
    wxColour m_colour;
    std::vector<std::shared_ptr<wxColour>> m_recent;
};

class CColorPickerDialogEx : public wxPropertySheetDialog
{
public:
    static constexpr int kOtherColourId = 100;
    static constexpr int kSolidOpacityId = 101;
    static constexpr int kKindId = 102;
    static constexpr int kColour1Id = 103;
    static constexpr int kOpacity1Id = 104;
    static constexpr int kColour2Id = 105;
    static constexpr int kOpacity2Id = 106;
    static constexpr int kAngleId = 107;
    static constexpr int kFirstRecentSolidId = 108;
    static constexpr int kFirstRecentGradientId = 116;
    static constexpr int kFirstPaletteId = 124;
    static constexpr int kRecentCount = 8;

    CColorPickerDialogEx(wxWindow* parent, const SColorPickerValue& value, const wxString& title);

    virtual SColorPickerValue& GetValue() { return m_value; }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // Opacity and angle as the popup shows them, halves rounded up.
    static int AlphaToPercent(std::uint8_t alpha);
    static std::uint8_t PercentToAlpha(int percent);
    static int RadiansToDegrees(float radians);

    typedef std::vector<std::shared_ptr<SColorPickerValue>> ValueList;
    const ValueList& GetRecentSolids() const { return m_recentSolids; }
    const ValueList& GetRecentGradients() const { return m_recentGradients; }

private:
    wxWindow* CreateSolidPage(wxWindow* book);
    wxWindow* CreateGradientPage(wxWindow* book);
    wxSizer* CreateColourBox(wxWindow* parent, int colourId, int opacityId, CColorPickerButton*& button,
                             wxComboBox*& opacity, const wxString& boxLabel, const wxString& colourLabel,
                             const wxString& opacityLabel);
    wxSizer* CreateOpacityRow(wxWindow* parent, int id, wxComboBox*& box, const wxString& label);
    wxSizer* CreatePreview(wxWindow* parent, const SColorPickerValue& value, wxStaticBitmap*& bitmap);
    wxSizer* CreateRecentRow(wxWindow* parent, const ValueList& values, int firstId);
    static wxBitmap MakePreviewBitmap(const SColorPickerValue& value);
    void ClampTextValue(wxTextEntry* text, int min, int max);
    void ReadControls(SColorPickerValue& solid, SColorPickerValue& gradient) const;
    void SetControlsFromValue(const SColorPickerValue& value);
    void UpdatePreviews();
    void LoadRecentValues();
    void SaveRecentValue(const SColorPickerValue& value);

    void OnOtherColour(wxCommandEvent& event);
    void OnOpacityText(wxCommandEvent& event);
    void OnPreviewInput(wxCommandEvent& event);
    void OnColourButton(CButtonColorPickerEvent& event);
    void OnRecentSolid(wxCommandEvent& event);
    void OnRecentGradient(wxCommandEvent& event);
    void OnPaletteColour(wxCommandEvent& event);

    SColorPickerValue m_value;
    wxColour m_solidColour;
    wxComboBox* m_solidOpacity = nullptr;
    wxStaticBitmap* m_solidPreview = nullptr;
    wxComboBox* m_kind = nullptr;
    CColorPickerButton* m_colour1 = nullptr;
    wxComboBox* m_opacity1 = nullptr;
    CColorPickerButton* m_colour2 = nullptr;
    wxComboBox* m_opacity2 = nullptr;
    wxComboBox* m_angle = nullptr;
    wxStaticBitmap* m_gradientPreview = nullptr;
    ValueList m_recentSolids;
    ValueList m_recentGradients;
};

// Makes colour picker buttons open these popups.
void InstallColorPickerPopups();
