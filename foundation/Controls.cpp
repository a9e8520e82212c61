#include "foundation/Controls.h"
#include "foundation/UiStrings.h"

#include "foundation/Environment.h"
#include "foundation/Names.h"
#include "foundation/SpinCtrl.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/ctrlsub.h>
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

// A picture larger than this is refused before anything is allocated for
// it (about 768 MB as RGBA).
const std::uint64_t kMaxPastedPixels = std::uint64_t(1) << 28;

// Selection changes outside the list would trip wx's checks; such an index
// changes nothing. wxNOT_FOUND clears the selection where the control
// allows it.
void SelectIndex(wxItemContainerImmutable* items, int n)
{
    const bool clears = n == wxNOT_FOUND && dynamic_cast<wxItemContainer*>(items) != nullptr;
    if (clears || (n >= 0 && static_cast<unsigned>(n) < items->GetCount()))
        items->SetSelection(n);
}

bool IsTicked(const wxCheckBox* check)
{
    return check->Is3State() ? check->Get3StateValue() == wxCHK_CHECKED : check->GetValue();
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
    const std::uint64_t width = ReadBigEndian32(data + 16);
    const std::uint64_t height = ReadBigEndian32(data + 20);
    return width > 0 && height > 0 && width * height <= kMaxPastedPixels;
}

} // namespace

int ShowMessage(const wxString& message, int style)
{
    CFramesDisabler disabler;
    return wxMessageBox(message, GetApplicationName(), style, nullptr);
}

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
        SelectIndex(combo, text.empty() ? wxNOT_FOUND : LeadingDecimalInt(text));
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
        return IntToString(combo->GetSelection());
    if (auto* items = dynamic_cast<wxItemContainerImmutable*>(control))
        return IntToString(items->GetSelection());
    return std::nullopt;
}

bool CBitmapDataObject::SetData(size_t len, const void* buf)
{
    wxBusyCursor busy;
    const auto* bytes = static_cast<const unsigned char*>(buf);
    wxImage image;
    if (bytes && IsAcceptablePng(bytes, len)) {
        wxLogNull quiet;  // the message below says what went wrong
        wxMemoryInputStream in(bytes, len);
        image.LoadFile(in, wxBITMAP_TYPE_PNG);
    }
    wxBitmap bitmap;
    if (image.IsOk())
        bitmap = wxBitmap(image);
    if (!bitmap.IsOk()) {
        ShowMessage(UiStrings::kMsgPasteImageFailed, wxOK | wxICON_ERROR);
        return false;
    }
    SetBitmap(bitmap);
    return true;
}

} // namespace zowx
