#include "foundation/widgets/Controls.h"
#include "foundation/base/UiStrings.h"

#include "foundation/base/Environment.h"
#include "foundation/base/Names.h"
#include "foundation/base/ScreenAndColour.h"
#include "foundation/widgets/ControlsColourButton.h"
#include "foundation/widgets/SpinCtrl.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <cstdint>
#include <cstring>

CFramesDisabler::CFramesDisabler()
{
    for (wxWindow* w : wxTopLevelWindows) {
        if (dynamic_cast<wxDocChildFrame*>(w) && w->IsEnabled()) {
            w->Disable();
            m_disabled.emplace_back(w);
        }
    }
}

CFramesDisabler::~CFramesDisabler()
{
    for (wxWeakRef<wxWindow>& w : m_disabled)
        if (w)
            w->Enable();
}

namespace zowx {

namespace {


// Selection changes outside the list would trip wx's checks; such an index
// changes nothing. wxNOT_FOUND clears the selection where the control
// allows it.
void SelectIndex(wxItemContainerImmutable* items, int n)
{
    const bool clears = n == wxNOT_FOUND && dynamic_cast<wxItemContainer*>(items) != nullptr;
    if (clears || (n >= 0 && static_cast<unsigned>(n) < items->GetCount()))
        items->SetSelection(n);
}

// The entry whose value text (its string client data) is the text; a
// choice whose entries carry no value texts is chosen by position.
int FindEntryOfValue(const wxComboBox& combo, const wxString& text)
{
    bool valued = false;
    // Asking a combo without object client data for it is a wx assertion.
    for (unsigned i = 0; combo.HasClientObjectData() && i < combo.GetCount(); ++i) {
        const auto* value = dynamic_cast<const wxStringClientData*>(combo.GetClientObject(i));
        valued = valued || value;
        if (value && value->GetData() == text)
            return static_cast<int>(i);
    }
    return valued ? wxNOT_FOUND : LeadingDecimalInt(text);
}

// The value text of the chosen entry: its client data when it carries one,
// else its position.
wxString ValueOfChosenEntry(const wxComboBox& combo)
{
    const int chosen = combo.GetSelection();
    if (chosen != wxNOT_FOUND && combo.HasClientObjectData())
        if (const auto* value = dynamic_cast<const wxStringClientData*>(combo.GetClientObject(chosen)))
            return value->GetData();
    return IntToString(chosen);
}

bool IsTicked(const wxCheckBox* check)
{
    return check->Is3State() ? check->Get3StateValue() == wxCHK_CHECKED : check->GetValue();
}

// A pasted picture larger than this is refused before anything is allocated
// for it (about 768 MB as RGBA).
const std::uint64_t kMaxPastedPixels = std::uint64_t(1) << 28;

std::uint32_t ReadLittle(const unsigned char* p, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

std::uint32_t ReadBig16(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 8) | p[1];
}

bool IsAcceptableSize(std::uint64_t width, std::uint64_t height)
{
    return width > 0 && height > 0 && width * height <= kMaxPastedPixels;
}

// The picture size from a BMP file header, checked against the cap.
bool IsAcceptableBmp(const unsigned char* data, size_t len)
{
    if (len < 26 || data[0] != 'B' || data[1] != 'M')
        return false;
    const std::uint32_t headerSize = ReadLittle(data + 14, 4);
    if (headerSize == 12)  // the old OS/2 header: 16-bit sizes
        return IsAcceptableSize(ReadLittle(data + 18, 2), ReadLittle(data + 20, 2));
    const auto width = static_cast<std::int32_t>(ReadLittle(data + 18, 4));
    const auto height = static_cast<std::int32_t>(ReadLittle(data + 22, 4));
    // A negative height is a picture stored top row first.
    const std::int64_t rows = height < 0 ? -std::int64_t(height) : std::int64_t(height);
    return width > 0 && IsAcceptableSize(std::uint64_t(width), std::uint64_t(rows));
}

bool IsJpegFrameMarker(unsigned char marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The picture size from the first frame header of a JPEG stream, checked
// against the cap.
bool IsAcceptableJpeg(const unsigned char* data, size_t len)
{
    if (len < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    size_t pos = 2;
    while (pos < len) {
        if (data[pos] != 0xFF)
            return false;
        while (pos < len && data[pos] == 0xFF)
            ++pos;
        if (pos >= len)
            return false;
        const unsigned char marker = data[pos++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;  // markers without a segment
        if (marker == 0xD9 || marker == 0xDA || len - pos < 2)
            return false;  // the data begins or ends before any frame header
        const size_t segment = ReadBig16(data + pos);
        if (segment < 2 || segment > len - pos)
            return false;
        if (IsJpegFrameMarker(marker))
            return segment >= 7 && IsAcceptableSize(ReadBig16(data + pos + 5), ReadBig16(data + pos + 3));
        pos += segment;
    }
    return false;
}

std::uint32_t ReadBigEndian32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

// Checks the PNG header's picture size against the cap, so that a huge
// picture is refused before the decoder allocates it.
bool IsAcceptablePng(const unsigned char* data, size_t len)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (len < 24 || std::memcmp(data, signature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    return IsAcceptableSize(ReadBigEndian32(data + 16), ReadBigEndian32(data + 20));
}

} // namespace

namespace
{

bool IsShownTopWindow(const wxWindow* window)
{
    return window && window->IsShown() && !window->IsBeingDeleted();
}

}  // namespace

// A box without a parent goes beneath a modal dialog under a window manager,
// and the dialog then ignores every click; the toolkit's own choice (the
// focused window) fails just after another dialog closed, while the focus
// is on its way back.
wxWindow* GetMessageParent()
{
    wxWindow* modal = nullptr;
    // Top windows are listed in the order they were made: a dialog opened
    // from a modal one comes after it.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal() && IsShownTopWindow(dialog))
            modal = dialog;
    if (modal)
        return modal;
    if (wxWindow* active = wxGetTopLevelParent(wxGetActiveWindow()); IsShownTopWindow(active))
        return active;
    wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return IsShownTopWindow(main) ? main : nullptr;
}

int ShowMessage(const wxString& message, int style)
{
    CFramesDisabler disabler;
    return wxMessageBox(message, GetApplicationName(), style, GetMessageParent());
}

namespace
{

// A colour button holds the packed colour integer of the document (red in
// the low byte, the alpha in the top byte); an empty text shows the crossed
// box of a value without colour.
void SetColourButtonValue(const wxString& text, CColorPickerButton& button)
{
    if (text.empty()) {
        button.SetValue(SColorPickerValue(), true);
        return;
    }
    const TColourAndAlpha colour = MakeColourAndAlpha(static_cast<std::uint32_t>(LeadingDecimalInt(text)));
    button.SetColour1(colour.first, false);
    button.SetAlpha1(static_cast<std::uint8_t>(colour.second), true);
}

wxString ColourButtonValue(const CColorPickerButton& button)
{
    const wxColour colour = button.GetColour1();
    const std::uint32_t packed = PackColour(colour.Blue(), colour.Green(), colour.Red(), button.GetAlpha1());
    return IntToString(static_cast<std::int32_t>(packed));
}

}  // namespace

void SetControlValue(const wxString& text, wxWindow* control)
{
    if (!control)
        return;
    if (auto* zoSpin = dynamic_cast<CZoSpinCtrl*>(control)) {
        // The program's spin control commits the number and then shows the
        // text itself, so it can show '12.5' while its value is 12.
        zoSpin->SetValue(LeadingDecimalInt(text));
        zoSpin->SetText(text);
    } else if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
        edit->SetValue(text);
    } else if (auto* spin = dynamic_cast<wxSpinCtrl*>(control)) {
        // The native spin button parses any number put into its text into
        // its value ("12.7" would become 13), so only the integer is set.
        spin->SetValue(LeadingDecimalInt(text));
    } else if (auto* check = dynamic_cast<wxCheckBox*>(control)) {
        const bool checked = !text.empty() && LeadingDecimalInt(text) != 0;
        if (check->Is3State())
            check->Set3StateValue(text.empty() ? wxCHK_UNDETERMINED
                                               : checked ? wxCHK_CHECKED : wxCHK_UNCHECKED);
        else
            check->SetValue(checked);
    } else if (auto* combo = dynamic_cast<wxComboBox*>(control)) {
        SelectIndex(combo, text.empty() ? wxNOT_FOUND : FindEntryOfValue(*combo, text));
    } else if (auto* colour = dynamic_cast<CColorPickerButton*>(control)) {
        SetColourButtonValue(text, *colour);
    } else if (auto* items = dynamic_cast<wxItemContainerImmutable*>(control)) {
        SelectIndex(items, LeadingDecimalInt(text));
    }
}

std::optional<wxString> GetControlValue(wxWindow* control)
{
    if (!control)
        return std::nullopt;
    if (auto* zoSpin = dynamic_cast<CZoSpinCtrl*>(control)) {
        const wxString text = zoSpin->GetText();
        if (IsBlank(text))
            return std::nullopt;
        return text;
    }
    if (auto* edit = dynamic_cast<wxTextCtrl*>(control))
        return edit->GetValue().Strip(wxString::both);
    if (auto* check = dynamic_cast<wxCheckBox*>(control))
        return wxString(IsTicked(check) ? "1" : "0");
    if (auto* combo = dynamic_cast<wxComboBox*>(control))
        return ValueOfChosenEntry(*combo);
    if (auto* colour = dynamic_cast<CColorPickerButton*>(control))
        return ColourButtonValue(*colour);
    if (auto* items = dynamic_cast<wxItemContainerImmutable*>(control))
        return IntToString(items->GetSelection());
    return std::nullopt;
}

bool DecodePastedPicture(const void* buf, size_t len, wxBitmapType type, wxBitmap& bitmap)
{
    const auto* bytes = static_cast<const unsigned char*>(buf);
    bool acceptable = false;
    if (bytes) {
        switch (type) {
        case wxBITMAP_TYPE_PNG: acceptable = IsAcceptablePng(bytes, len); break;
        case wxBITMAP_TYPE_BMP: acceptable = IsAcceptableBmp(bytes, len); break;
        case wxBITMAP_TYPE_JPEG: acceptable = IsAcceptableJpeg(bytes, len); break;
        default: break;
        }
    }
    if (!acceptable)
        return false;
    wxImage image;
    {
        wxLogNull quiet;  // the caller says what went wrong
        wxMemoryInputStream in(bytes, len);
        image.LoadFile(in, type);
    }
    if (!image.IsOk())
        return false;
    wxBitmap decoded(image);
    if (!decoded.IsOk())
        return false;
    bitmap = decoded;
    return true;
}

bool CBitmapDataObject::SetData(size_t len, const void* buf)
{
    wxBusyCursor busy;
    wxBitmap bitmap;
    if (!DecodePastedPicture(buf, len, wxBITMAP_TYPE_PNG, bitmap)) {
        ShowMessage(UiStrings::kMsgPasteImageFailed, wxOK | wxICON_ERROR);
        return false;
    }
    SetBitmap(bitmap);
    return true;
}

} // namespace zowx
