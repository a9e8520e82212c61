#include "foundation/widgets/Controls.h"
#include "foundation/base/PictureFiles.h"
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
#include <wx/generic/logg.h>
#include <wx/settings.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <glib-object.h>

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

namespace zowx
{

namespace
{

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
    // A dialog on show without a modal loop (the start-up dialog) stands
    // above the frames.
    wxWindow* shownDialog = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<wxDialog*>(window) && IsShownTopWindow(window))
            shownDialog = window;
    if (shownDialog)
        return shownDialog;
    wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return IsShownTopWindow(main) ? main : nullptr;
}

namespace
{

// Beside the title, a window manager's title bar holds the window's icon
// and its buttons; it shortens a title that does not fit between them.
constexpr int kTitleBarButtonsRoom = 120;

// While a message box is made: the least width its caption needs. The
// toolkit's message box is sized by its text alone, so a short text would
// have its caption shortened ("Quor... ition").
int g_messageBoxWidth = 0;

// Called as each toolkit widget is realized while a box is made; gives the
// message box its width before it is first shown.
gboolean WidenMessageBox(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count == 0 || g_messageBoxWidth <= 0)
        return TRUE;
    static const GType boxType = g_type_from_name("GtkMessageDialog");
    GObject* widget =
        G_VALUE_HOLDS_OBJECT(&values[0]) ? static_cast<GObject*>(g_value_get_object(&values[0])) : nullptr;
    if (boxType && widget && G_TYPE_CHECK_INSTANCE_TYPE(widget, boxType))
        g_object_set(widget, "width-request", g_messageBoxWidth, nullptr);
    return TRUE;
}

int ShowMessageBox(const wxString& message, const wxString& caption, int style)
{
    CFramesDisabler disabler;
    wxWindow* parent = GetMessageParent();
    const GType widgetType = g_type_from_name("GtkWidget");
    const guint realize = widgetType ? g_signal_lookup("realize", widgetType) : 0;
    const gulong hook = realize ? g_signal_add_emission_hook(realize, 0, WidenMessageBox, nullptr, nullptr) : 0;
    const int previous = g_messageBoxWidth;
    g_messageBoxWidth = parent ? WidthForWholeTitle(*parent, caption) : 0;
    const int answer = wxMessageBox(message, caption, style, parent);
    g_messageBoxWidth = previous;
    if (hook)
        g_signal_remove_emission_hook(realize, hook);
    return answer;
}

// The toolkit's log target with its boxes shown as the program shows its
// messages.
class CMessageParentLog : public wxLogGui
{
private:
    void DoShowSingleLogMessage(const wxString& message, const wxString&, int style) override
    {
        ShowMessageBox(message, GetApplicationName(), style);
    }
    void DoShowMultipleLogMessages(const wxArrayString& messages, const wxArrayInt&, const wxArrayLong&,
                                   const wxString&, int style) override
    {
        wxString text;
        for (const wxString& message : messages)
            text += (text.empty() ? wxString() : wxString("\n\n")) + message;
        ShowMessageBox(text, GetApplicationName(), style);
    }
};

}  // namespace

int WidthForWholeTitle(const wxWindow& window, const wxString& title)
{
    const wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
    int width = 0;
    int height = 0;
    window.GetTextExtent(title, &width, &height, nullptr, nullptr, &bold);
    return width + kTitleBarButtonsRoom;
}

int ShowMessage(const wxString& message, int style)
{
    return ShowMessageBox(message, GetApplicationName(), style);
}

void LetTabReach(wxWindow& window)
{
    auto* widget = static_cast<GObject*>(static_cast<void*>(window.GetHandle()));
    const GType widgetType = g_type_from_name("GtkWidget");
    const guint focus = widgetType ? g_signal_lookup("focus", widgetType) : 0;
    if (widget && focus)
        g_signal_handlers_disconnect_matched(widget, GSignalMatchType(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA), focus,
                                             0, nullptr, nullptr, &window);
}

void InstallMessageParentLog()
{
    delete wxLog::SetActiveTarget(new CMessageParentLog);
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
            check->Set3StateValue(text.empty() ? wxCHK_UNDETERMINED : checked ? wxCHK_CHECKED : wxCHK_UNCHECKED);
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
    // The clipboard's format names the kind; bytes of another kind are refused.
    const auto* bytes = static_cast<const std::uint8_t*>(buf);
    const std::optional<SPictureHeader> header = ReadPictureHeader(bytes, len);
    if (!header || GetToolkitType(header->kind) != type)
        return false;
    const SPictureLoad load = LoadPictureFromMemory(bytes, len);
    if (!load.image.IsOk())
        return false;
    wxBitmap decoded(load.image);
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

}  // namespace zowx
