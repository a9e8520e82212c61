// The extended colour popup: a solid colour with opacity on one page, a
// linear or concentric gradient on the other.
#include "dialogs/ColorPickerDialog.h"

#include "foundation/base/Names.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/DCGuards.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cmath>

namespace
{

namespace U = UiStrings;

// Lets the user set up a fill on two pages and returns it as one SColorPickerValue. The controls
// hold the working state, except for the solid colour, which lives in m_solidColour because its
// page has no control that keeps it. TransferDataToWindow fills both pages with defaults and then
// one of them from m_value. After that the handlers change a control or m_solidColour and call
// UpdatePreviews, which reads everything back through ReadControls. On OK, TransferDataFromWindow
// copies the page in front to m_value and stores it with the recent values.
constexpr int kBorder = 4;
constexpr int kPreviewSize = 100;
constexpr unsigned kPreviewCell = 10;
constexpr int kPaletteColumns = 8;
const wxSize kRecentSwatch(16, 16);
const wxSize kPaletteSwatch(20, 20);
// Wide enough for "100" beside the toolkit's drop-down button.
const wxSize kNumberBox(90, -1);
const wxSize kKindBox(160, -1);
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
// These follow the order of the strings CreateGradientPage puts into the kind box.
constexpr int kLinearIndex = 0;
constexpr int kConcentricIndex = 1;

// AARRGGBB, the way the recent values are stored.
long PackArgb(const wxColour& colour, std::uint8_t alpha)
{
    // An unset colour has no channels to read, so it is stored as black with the given alpha.
    const wxColour c = colour.IsOk() ? colour : *wxBLACK;
    // The channels are widened to unsigned long before the shift, as an alpha of 128 or more would
    // not fit a signed 32-bit int when shifted by 24. Where long has 32 bits, opaque red gives
    // 0xFFFF0000, which reads as -65536.
    return long((unsigned long)alpha << 24 | (unsigned long)c.Red() << 16 | (unsigned long)c.Green() << 8 |
                (unsigned long)c.Blue());
}

void UnpackArgb(long v, wxColour& colour, std::uint8_t& alpha)
{
    // Masking after the shift drops the copied sign bits of a negative value, so -65536 comes back
    // as red 255, green 0, blue 0 and alpha 255.
    colour = wxColour((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    alpha = static_cast<std::uint8_t>((v >> 24) & 0xFF);
}

int LeadingInt(const wxComboBox* box)
{
    return box ? zowx::LeadingDecimalInt(box->GetValue()) : 0;
}

wxArrayString NumberList(const std::vector<int>& numbers)
{
    wxArrayString list;
    for (int n : numbers)
        list.Add(wxString::Format("%d", n));
    return list;
}

// 0, 30, 45, 60, 90 ... each next one the smaller of the next multiple of
// 30 and of 45, below 360.
std::vector<int> AngleChoices()
{
    std::vector<int> angles;
    for (int a = 0; a < 360;) {
        angles.push_back(a);
        // The divisions round down, so each step goes strictly up and the loop ends: 30 gives
        // min(60, 45) = 45, and 330 gives 360, which isn't added.
        a = std::min((a / 30 + 1) * 30, (a / 45 + 1) * 45);
    }
    return angles;
}

}  // namespace

int CColorPickerDialogEx::AlphaToPercent(std::uint8_t alpha)
{
    return static_cast<int>(std::floor(alpha * 100.0f / 255.0f + 0.5f));
}

std::uint8_t CColorPickerDialogEx::PercentToAlpha(int percent)
{
    // Expects 0 to 100, the range OnOpacityText clamps to; 33 gives 84.15 and so 84, which
    // AlphaToPercent turns back into 33. The way from alpha is coarser: 100 shows as 39 percent
    // and returns as 99.
    return static_cast<std::uint8_t>(static_cast<int>(std::floor(percent * 2.55f + 0.5f)));
}

int CColorPickerDialogEx::RadiansToDegrees(float radians)
{
    return static_cast<int>(std::floor(radians * kDegreesPerRadian + 0.5));
}

CColorPickerDialogEx::CColorPickerDialogEx(wxWindow* parent, const SColorPickerValue& value, const wxString& title)
    : m_value(value)
{
    Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxRAISED_BORDER, "ColorPickerDialogEx");
    zowx::MakeComposited(this);
    // Has to precede the pages, which create their recent buttons from the loaded values.
    LoadRecentValues();
    CreateButtons(wxOK | wxCANCEL);
    if (wxBookCtrlBase* book = GetBookCtrl()) {
        // The order counts: the transfer methods take page 0 as solid and page 1 as gradient.
        book->AddPage(CreateSolidPage(book), U::kPickerSolidColor, false);
        book->AddPage(CreateGradientPage(book), U::kPickerGradation, false);
    }
    LayoutDialog(wxBOTH);
    EnableBackgroundDrag(this);
    // Otherwise the first button of the page takes the focus once shown, and
    // Return would open the system colour chooser instead of choosing.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        // Lets the default handling go on, which calls TransferDataToWindow and so fills the
        // controls.
        event.Skip();
        CallAfter([this] {
            if (wxWindow* ok = FindWindow(wxID_OK))
                ok->SetFocus();
        });
    });

    Bind(wxEVT_BUTTON, &CColorPickerDialogEx::OnOtherColour, this, kOtherColourId);
    for (int id : {kSolidOpacityId, kOpacity1Id, kOpacity2Id})
        Bind(wxEVT_TEXT, &CColorPickerDialogEx::OnOpacityText, this, id);
    Bind(wxEVT_COMBOBOX, &CColorPickerDialogEx::OnPreviewInput, this, kKindId);
    Bind(wxEVT_TEXT, &CColorPickerDialogEx::OnPreviewInput, this, kAngleId);
    Bind(EVT_BUTTON_COLOR_PICKER, &CColorPickerDialogEx::OnColourButton, this, kColour1Id);
    Bind(EVT_BUTTON_COLOR_PICKER, &CColorPickerDialogEx::OnColourButton, this, kColour2Id);
    // The last id of a range is included, hence the - 1. The three ranges are 108 to 115, 116 to
    // 123 and 124 to 163 and must not overlap.
    Bind(wxEVT_BUTTON, &CColorPickerDialogEx::OnRecentSolid, this, kFirstRecentSolidId,
         kFirstRecentSolidId + kRecentCount - 1);
    Bind(wxEVT_BUTTON, &CColorPickerDialogEx::OnRecentGradient, this, kFirstRecentGradientId,
         kFirstRecentGradientId + kRecentCount - 1);
    Bind(wxEVT_BUTTON, &CColorPickerDialogEx::OnPaletteColour, this, kFirstPaletteId,
         kFirstPaletteId + GetDefaultPaletteSize() - 1);
}

// ---- Recent values ------------------------------------------------------------------

void CColorPickerDialogEx::LoadRecentValues()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    CConfigPathKeeper keep(config);
    for (int i = 0; i < kRecentCount; ++i) {
        long v = 0;
        if (config->Read(wxString::Format(U::kKeyRecentSolidColorFormat, i), &v)) {
            auto solid = std::make_shared<SColorPickerValue>();
            solid->kind = kColorPickerSolid;
            UnpackArgb(v, solid->colour1, solid->alpha1);
            m_recentSolids.push_back(solid);
        }
        long type = 0, one = 0, two = 0;
        double radians = 0;
        // All four keys must be there; the first one missing ends the chain and the whole entry is
        // left out. Solid and gradient entries with the same number have nothing to do with each
        // other.
        if (config->Read(wxString::Format(U::kKeyRecentGradTypeFormat, i), &type) &&
            config->Read(wxString::Format(U::kKeyRecentGradColor0Format, i), &one) &&
            config->Read(wxString::Format(U::kKeyRecentGradColor1Format, i), &two) &&
            config->Read(wxString::Format(U::kKeyRecentGradRadianFormat, i), &radians)) {
            auto gradient = std::make_shared<SColorPickerValue>();
            gradient->kind = static_cast<std::uint32_t>(type);
            UnpackArgb(one, gradient->colour1, gradient->alpha1);
            UnpackArgb(two, gradient->colour2, gradient->alpha2);
            gradient->angle = static_cast<float>(radians);
            m_recentGradients.push_back(gradient);
        }
    }
}

void CColorPickerDialogEx::SaveRecentValue(const SColorPickerValue& value)
{
    const bool solid = value.kind == kColorPickerSolid;
    ValueList& list = solid ? m_recentSolids : m_recentGradients;
    // The old equal entry goes before the new one is put in front, so a value chosen again moves
    // up instead of appearing twice.
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&](const std::shared_ptr<SColorPickerValue>& v) { return *v == value; });
    if (same != list.end())
        list.erase(same);
    list.insert(list.begin(), std::make_shared<SColorPickerValue>(value));
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    // Eight loaded values and a new one make nine; the ninth isn't written. The first eight are
    // all rewritten, since the insert shifts positions and with them the key numbers.
    const int count = std::min(kRecentCount, static_cast<int>(list.size()));
    for (int i = 0; i < count; ++i) {
        CConfigPathKeeper keep(config);
        const SColorPickerValue& v = *list[static_cast<size_t>(i)];
        if (solid) {
            config->Write(wxString::Format(U::kKeyRecentSolidColorFormat, i), PackArgb(v.colour1, v.alpha1));
            continue;
        }
        config->Write(wxString::Format(U::kKeyRecentGradTypeFormat, i), long(v.kind));
        config->Write(wxString::Format(U::kKeyRecentGradColor0Format, i), PackArgb(v.colour1, v.alpha1));
        config->Write(wxString::Format(U::kKeyRecentGradColor1Format, i), PackArgb(v.colour2, v.alpha2));
        config->Write(wxString::Format(U::kKeyRecentGradRadianFormat, i), double(v.angle));
    }
}

// ---- Pages --------------------------------------------------------------------------

wxSizer* CColorPickerDialogEx::CreateOpacityRow(wxWindow* parent, int id, wxComboBox*& box, const wxString& label)
{
    // Null on the first build, where delete does nothing; on a rebuild this removes the old
    // control before the reference is set to the new one.
    delete box;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    std::vector<int> percents;
    for (int p = 0; p <= 100; p += 10)
        percents.push_back(p);
    // An editable box: the list offers steps of ten, but other numbers can be typed. The validator
    // has no variable attached, so it filters keys and transfers nothing; SetControlsFromValue and
    // ReadControls do that.
    box = new wxComboBox(parent, id, wxString(), wxDefaultPosition, kNumberBox, NumberList(percents), 0,
                         wxTextValidator(wxFILTER_NUMERIC), "comboBox");
    row->Add(box, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxStaticText(parent, wxID_ANY, U::kPickerPercent), 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

// Builds one colour group of the gradient page. The button and the opacity box come back through
// the reference parameters, so the same code fills the members for colour 1 and for colour 2.
wxSizer* CColorPickerDialogEx::CreateColourBox(wxWindow* parent, int colourId, int opacityId,
                                               CColorPickerButton*& button, wxComboBox*& opacity,
                                               const wxString& boxLabel, const wxString& colourLabel,
                                               const wxString& opacityLabel)
{
    delete button;
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, boxLabel);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, colourLabel), 0, wxALIGN_CENTER_VERTICAL);
    button = new CColorPickerButton(box->GetStaticBox(), colourId, wxSize(60, 20), "button");
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    box->Add(row, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, kBorder);
    box->Add(CreateOpacityRow(box->GetStaticBox(), opacityId, opacity, opacityLabel), 0,
             wxALL | wxALIGN_CENTER_HORIZONTAL, kBorder);
    return box;
}

wxBitmap CColorPickerDialogEx::MakePreviewBitmap(const SColorPickerValue& value)
{
    return DrawColorPickerValue(kPreviewSize, kPreviewSize, value, kPreviewCell, true, *wxBLACK);
}

wxSizer* CColorPickerDialogEx::CreatePreview(wxWindow* parent, const SColorPickerValue& value, wxStaticBitmap*& bitmap)
{
    delete bitmap;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(parent, wxID_ANY, U::kPickerPreview), 0, wxALIGN_CENTER_HORIZONTAL);
    bitmap = new wxStaticBitmap(parent, wxID_ANY, MakePreviewBitmap(value), wxDefaultPosition, wxDefaultSize, 0,
                                "staticBitmap");
    column->Add(bitmap, 0, wxALIGN_CENTER_HORIZONTAL);
    return column;
}

wxSizer* CColorPickerDialogEx::CreateRecentRow(wxWindow* parent, const ValueList& values, int firstId)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, U::kPickerRecentColor), 0, wxALIGN_CENTER_VERTICAL);
    // The ids leave room for eight buttons: a ninth in the solid row would get 108 + 8 = 116, the
    // first gradient id.
    for (size_t i = 0; i < values.size() && i < size_t(kRecentCount); ++i)
        row->Add(
            CreateSwatchButton(parent, *values[i], firstId + static_cast<int>(i), kRecentSwatch.x, kRecentSwatch.y), 0,
            wxALIGN_CENTER_VERTICAL);
    return row;
}

wxWindow* CColorPickerDialogEx::CreateSolidPage(wxWindow* book)
{
    auto* page = new wxPanel(book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    auto* column = new wxBoxSizer(wxVERTICAL);
    if (!m_recentSolids.empty()) {
        column->Add(CreateRecentRow(page, m_recentSolids, kFirstRecentSolidId), 0, wxALL, kBorder);
        column->Add(new wxStaticLine(page), 0, wxEXPAND);
    }
    auto* grid = new wxGridSizer(kPaletteColumns, 1, 1);
    const std::vector<wxColour>& palette = GetDefaultPalette();
    for (size_t i = 0; i < palette.size(); ++i)
        grid->Add(CreateSwatchButton(page, PlainColorPickerValue(palette[i]), kFirstPaletteId + static_cast<int>(i),
                                     kPaletteSwatch.x, kPaletteSwatch.y));
    column->Add(grid, 0, wxALL, kBorder);
    column->Add(new wxButton(page, kOtherColourId, U::kPickerOtherColor), 0, wxALL, kBorder);
    column->Add(CreateOpacityRow(page, kSolidOpacityId, m_solidOpacity, U::kPickerOpacity), 0, wxALL, kBorder);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(column, 0, wxALL, kBorder);
    sizer->Add(new wxStaticLine(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0, wxEXPAND);
    sizer->Add(CreatePreview(page, SColorPickerValue(), m_solidPreview), 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    page->SetSizerAndFit(sizer);
    return page;
}

// Stacks the recent gradients, the kind, the two colour groups and the angle in the left column
// and puts the preview to their right. The controls start without values; TransferDataToWindow
// supplies them.
wxWindow* CColorPickerDialogEx::CreateGradientPage(wxWindow* book)
{
    auto* page = new wxPanel(book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    auto* column = new wxBoxSizer(wxVERTICAL);
    if (!m_recentGradients.empty()) {
        column->Add(CreateRecentRow(page, m_recentGradients, kFirstRecentGradientId), 0, wxALL, kBorder);
        column->Add(new wxStaticLine(page), 0, wxEXPAND);
    }
    auto* kindRow = new wxBoxSizer(wxHORIZONTAL);
    kindRow->Add(new wxStaticText(page, wxID_ANY, U::kPickerKind), 0, wxALIGN_CENTER_VERTICAL);
    delete m_kind;
    // Must stay in step with kLinearIndex and kConcentricIndex, as the rest of the class goes by
    // the index and not by the text.
    const wxString kinds[] = {U::kPickerLinear, U::kPickerConcentricCircle};
    m_kind = new wxComboBox(page, kKindId, wxString(), wxDefaultPosition, kKindBox, 2, kinds, wxCB_READONLY,
                            wxDefaultValidator, "comboBox");
    kindRow->Add(m_kind, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(kindRow, 0, wxALL, kBorder);
    column->Add(CreateColourBox(page, kColour1Id, kOpacity1Id, m_colour1, m_opacity1,
                                wxString::Format(U::kPickerColorNumberFormat, 1), U::kPickerColor, U::kPickerOpacity),
                0, wxALL | wxEXPAND, kBorder);
    column->Add(CreateColourBox(page, kColour2Id, kOpacity2Id, m_colour2, m_opacity2,
                                wxString::Format(U::kPickerColorNumberFormat, 2), U::kPickerColor2, U::kPickerOpacity2),
                0, wxALL | wxEXPAND, kBorder);
    auto* angleRow = new wxBoxSizer(wxHORIZONTAL);
    angleRow->Add(new wxStaticText(page, wxID_ANY, U::kPickerAngle), 0, wxALIGN_CENTER_VERTICAL);
    delete m_angle;
    m_angle = new wxComboBox(page, kAngleId, wxString(), wxDefaultPosition, kNumberBox, NumberList(AngleChoices()), 0,
                             wxTextValidator(wxFILTER_NUMERIC), "comboBox");
    angleRow->Add(m_angle, 0, wxALIGN_CENTER_VERTICAL);
    angleRow->Add(new wxStaticText(page, wxID_ANY, U::kPickerDegree), 0, wxALIGN_CENTER_VERTICAL);
    column->Add(angleRow, 0, wxALL, kBorder);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(column, 0, wxALL, kBorder);
    sizer->Add(new wxStaticLine(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0, wxEXPAND);
    sizer->Add(CreatePreview(page, SColorPickerValue(), m_gradientPreview), 0, wxALL | wxALIGN_CENTER_VERTICAL,
               kBorder);
    page->SetSizerAndFit(sizer);
    return page;
}

// ---- Values and controls ------------------------------------------------------------

void CColorPickerDialogEx::ClampTextValue(wxTextEntry* text, int min, int max)
{
    if (!text)
        return;
    const int value = zowx::LeadingDecimalInt(text->GetValue());
    // Text within the range is left as it is, so the caret stays put while the user types.
    // SetValue sends another text event, which comes back here through OnOpacityText and then
    // finds a value in range: 250 becomes 100, and 100 stays.
    if (value < min)
        text->SetValue(wxString::Format("%d", min));
    else if (value > max)
        text->SetValue(wxString::Format("%d", max));
}

// Reads both pages, whichever is in front, and overwrites both results completely. The caller
// picks the one it needs.
void CColorPickerDialogEx::ReadControls(SColorPickerValue& solid, SColorPickerValue& gradient) const
{
    solid = SColorPickerValue();
    solid.kind = kColorPickerSolid;
    solid.colour1 = m_solidColour;
    solid.alpha1 = PercentToAlpha(LeadingInt(m_solidOpacity));
    gradient = SColorPickerValue();
    // Without a kind box or a selection the gradient counts as concentric.
    gradient.kind = m_kind && m_kind->GetSelection() == kLinearIndex ? kColorPickerLinear : kColorPickerConcentric;
    gradient.colour1 = m_colour1 ? m_colour1->GetColour1() : wxColour();
    gradient.alpha1 = PercentToAlpha(LeadingInt(m_opacity1));
    gradient.colour2 = m_colour2 ? m_colour2->GetColour1() : wxColour();
    gradient.alpha2 = PercentToAlpha(LeadingInt(m_opacity2));
    // The box shows degrees while the value keeps radians: 90 becomes about 1.5708.
    gradient.angle = static_cast<float>(LeadingInt(m_angle) * kRadiansPerDegree);
}

// Fills only the page the value's kind belongs to: linear and concentric go to the gradient page,
// every other kind, plain included, to the solid one. The other page keeps its contents.
void CColorPickerDialogEx::SetControlsFromValue(const SColorPickerValue& value)
{
    const auto number = [](int n) { return wxString::Format("%d", n); };
    if (value.kind == kColorPickerLinear || value.kind == kColorPickerConcentric) {
        if (m_kind)
            m_kind->SetSelection(value.kind == kColorPickerLinear ? kLinearIndex : kConcentricIndex);
        if (m_colour1)
            m_colour1->SetColour1(value.colour1, true);
        if (m_colour2)
            m_colour2->SetColour1(value.colour2, true);
        // Setting the text sends an event that makes OnOpacityText redraw with the controls set so
        // far, so the callers finish with UpdatePreviews.
        if (m_opacity1)
            m_opacity1->SetValue(number(AlphaToPercent(value.alpha1)));
        if (m_opacity2)
            m_opacity2->SetValue(number(AlphaToPercent(value.alpha2)));
        if (m_angle)
            m_angle->SetValue(number(RadiansToDegrees(value.angle)));
        if (m_gradientPreview)
            m_gradientPreview->SetBitmap(MakePreviewBitmap(value));
        return;
    }
    m_solidColour = value.colour1;
    if (m_solidOpacity)
        m_solidOpacity->SetValue(number(AlphaToPercent(value.alpha1)));
    if (m_solidPreview)
        m_solidPreview->SetBitmap(MakePreviewBitmap(value));
}

void CColorPickerDialogEx::UpdatePreviews()
{
    SColorPickerValue solid, gradient;
    ReadControls(solid, gradient);
    if (m_solidPreview)
        m_solidPreview->SetBitmap(MakePreviewBitmap(solid));
    if (m_gradientPreview)
        m_gradientPreview->SetBitmap(MakePreviewBitmap(gradient));
    // The angle can be edited for a linear gradient only; a change of kind gets here through
    // OnPreviewInput.
    if (m_angle && m_kind)
        m_angle->Enable(m_kind->GetSelection() == kLinearIndex);
}

bool CColorPickerDialogEx::TransferDataToWindow()
{
    wxBookCtrlBase* book = GetBookCtrl();
    if (!book)
        return false;
    // Both pages first get defaults, black and white to black, so the page that m_value doesn't
    // use isn't empty when the user turns to it.
    SColorPickerValue solid;
    solid.kind = kColorPickerSolid;
    solid.colour1 = *wxBLACK;
    SetControlsFromValue(solid);
    SColorPickerValue gradient;
    gradient.kind = kColorPickerLinear;
    gradient.colour1 = *wxWHITE;
    gradient.colour2 = *wxBLACK;
    SetControlsFromValue(gradient);
    // Plain and solid values open the solid page, all others the gradient page.
    if (m_value.kind != kColorPickerPlain && m_value.kind != kColorPickerSolid) {
        book->SetSelection(1);
        if (!m_value.colour1.IsOk())
            m_value.colour1 = *wxWHITE;
        if (!m_value.colour2.IsOk())
            m_value.colour2 = *wxBLACK;
    } else {
        book->SetSelection(0);
        if (!m_value.colour1.IsOk())
            m_value.colour1 = *wxBLACK;
    }
    SetControlsFromValue(m_value);
    // Redraws both pages from the finished controls and sets whether the angle box is enabled,
    // which SetControlsFromValue leaves alone.
    UpdatePreviews();
    return wxPropertySheetDialog::TransferDataToWindow();
}

// wxDialog calls this on OK but not on Cancel, so a cancelled popup leaves m_value without the
// user's changes and the recent values as they were.
bool CColorPickerDialogEx::TransferDataFromWindow()
{
    wxBookCtrlBase* book = GetBookCtrl();
    if (!book)
        return false;
    SColorPickerValue solid, gradient;
    ReadControls(solid, gradient);
    // The page in front decides, so a plain value opened here comes back as a solid colour or a
    // gradient.
    m_value = book->GetSelection() != 0 ? gradient : solid;
    SaveRecentValue(m_value);
    return wxPropertySheetDialog::TransferDataFromWindow();
}

// ---- Events -------------------------------------------------------------------------

void CColorPickerDialogEx::OnOtherColour(wxCommandEvent&)
{
    // Unlike in the plain popup, a choice doesn't end the dialog; it only changes the working
    // colour and the preview.
    if (const auto chosen = ChooseOtherColour(this, m_solidColour)) {
        m_solidColour = *chosen;
        UpdatePreviews();
    }
}

void CColorPickerDialogEx::OnOpacityText(wxCommandEvent& event)
{
    // Clamped first, so that the preview is drawn with the limited number. A null from the cast is
    // ignored by ClampTextValue.
    ClampTextValue(dynamic_cast<wxComboBox*>(event.GetEventObject()), 0, 100);
    UpdatePreviews();
}

void CColorPickerDialogEx::OnPreviewInput(wxCommandEvent&)
{
    UpdatePreviews();
}

void CColorPickerDialogEx::OnColourButton(CButtonColorPickerEvent&)
{
    UpdatePreviews();
}

void CColorPickerDialogEx::OnRecentSolid(wxCommandEvent& event)
{
    // The list is reordered only on OK, so an id keeps meaning the same entry while the user
    // chooses.
    const int index = event.GetId() - kFirstRecentSolidId;
    if (index < 0 || index >= static_cast<int>(m_recentSolids.size()))
        return;
    SetControlsFromValue(*m_recentSolids[static_cast<size_t>(index)]);
    UpdatePreviews();
}

void CColorPickerDialogEx::OnRecentGradient(wxCommandEvent& event)
{
    const int index = event.GetId() - kFirstRecentGradientId;
    if (index < 0 || index >= static_cast<int>(m_recentGradients.size()))
        return;
    SetControlsFromValue(*m_recentGradients[static_cast<size_t>(index)]);
    // Redraws once all controls are set; the kind that came with the gradient decides here whether
    // the angle box is enabled.
    UpdatePreviews();
}

void CColorPickerDialogEx::OnPaletteColour(wxCommandEvent& event)
{
    const int index = event.GetId() - kFirstPaletteId;
    if (index < 0 || index >= GetDefaultPaletteSize())
        return;
    // Takes only the colour; the opacity stays as typed. Id 131 gives index 7, white.
    m_solidColour = GetDefaultPalette()[static_cast<size_t>(index)];
    UpdatePreviews();
}
