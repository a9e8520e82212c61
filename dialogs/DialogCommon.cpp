/*
 * Builds a dialog's window in steps and moves values between its controls and plain strings or
 * integers. Create makes the window, then CreateMainSizer, the derived BuildContent and
 * FinishLayout fill it in that order, all three sharing one inner sizer. The accessors find a
 * control by id and go by its dynamic type, with the integer pair layered on the text pair. Create
 * calls virtual methods, so it needs a fully constructed object, and it has to come before
 * ShowModal.
 */
#include "dialogs/DialogCommon.h"

#include "foundation/widgets/Controls.h"
#include "foundation/widgets/DCGuards.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include <climits>

namespace
{
constexpr int kMargin = 8;
}  // namespace

wxBEGIN_EVENT_TABLE(CDialogCommon, wxDialog) EVT_INIT_DIALOG(CDialogCommon::OnInitDialog) wxEND_EVENT_TABLE()

    wxSizer* SetMarginSizer(wxWindow* window)
{
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    auto* content = new wxBoxSizer(wxVERTICAL);
    // The spacers have proportion 0 and keep their width, so the content column alone takes up
    // extra width when the window grows.
    outer->Add(kMargin, kMargin);
    outer->Add(content, 1, wxEXPAND);
    outer->Add(kMargin, kMargin);
    window->SetSizer(outer);
    return content;
}

wxSizer* CDialogCommon::CreateMainSizer()
{
    return SetMarginSizer(this);
}

wxString CDialogCommon::GetControlText(int id) const
{
    wxWindow* window = FindWindow(id);
    if (!window)
        return wxString();
    if (auto* combo = dynamic_cast<wxComboBox*>(window))
        return combo->GetValue();
    if (auto* text = dynamic_cast<wxTextCtrl*>(window))
        return text->GetValue();
    return window->GetLabel();
}

void CDialogCommon::SetComboSelection(int id, int index)
{
    if (auto* combo = dynamic_cast<wxComboBox*>(FindWindow(id)))
        combo->SetSelection(index);
}

int CDialogCommon::GetComboSelection(int id) const
{
    auto* combo = dynamic_cast<wxComboBox*>(FindWindow(id));
    return combo ? combo->GetSelection() : 0;
}

void CDialogCommon::SetControlText(int id, const wxString& text)
{
    wxWindow* window = FindWindow(id);
    if (auto* combo = dynamic_cast<wxComboBox*>(window))
        combo->SetValue(text);
    else if (auto* field = dynamic_cast<wxTextCtrl*>(window))
        field->SetValue(text);
    else if (window)
        window->SetLabel(text);
}

int ParseLeadingInt(const wxString& text)
{
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    // One sign at most is consumed: "-12 px" gives -12, while "--5" finds no digit after the first
    // sign and gives 0.
    if (i < text.length() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    // Once value exceeds INT_MAX the remaining digits are passed over, so long long cannot
    // overflow: eleven nines stop at 9999999999 and come back as INT_MAX.
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value <= INT_MAX)
            value = value * 10 + (text[i] - '0');
    // Saturated rather than wrapped: a long row of digits never turns into
    // a negative frame number.
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int CDialogCommon::GetControlInt(int id) const
{
    return ParseLeadingInt(GetControlText(id));
}

void CDialogCommon::SetControlInt(int id, int value)
{
    SetControlText(id, wxString::Format("%d", value));
}

void CDialogCommon::Create(wxWindow* parent)
{
    // Creating the window here rather than in a constructor lets GetTitle reach the derived
    // class's override.
    wxDialog::Create(parent, wxID_ANY, GetTitle(), wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "dialog");
    zowx::MakeComposited(this);
    wxSizer* content = CreateMainSizer();
    BuildContent(content);
    FinishLayout(content);
}

void CDialogCommon::FinishLayout(wxSizer* sizer)
{
    sizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
               wxEXPAND);
    sizer->Add(kMargin, kMargin);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND);  // the row puts its buttons on the right
    sizer->Add(kMargin, kMargin);
    // The dialog's own sizer, so that the outer margins count.
    GetSizer()->Fit(this);
    SetMinSize(GetSize());
}

void CDialogCommon::OnInitDialog(wxInitDialogEvent& event)
{
    // Skip only marks the event, so the toolkit's default handler, which transfers data to the
    // controls, runs after OnDialogReady has returned.
    event.Skip();
    OnDialogReady();
}

int RunCommonDialogModal(wxWindow* parent, CDialogCommon& dialog)
{
    dialog.Create(parent);
    // A local object, so that it lives until the modal loop has ended.
    CFramesDisabler disabler;
    return dialog.ShowModal();
}

void EndModalOnEscape(wxDialog& dialog)
{
    // The hook sees the key before the focused control does. Any other key, Escape with a
    // modifier, or a dialog that is not modal passes on through Skip.
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers() && dialog.IsModal()) {
            dialog.EndModal(wxID_CANCEL);
            return;
        }
        event.Skip();
    });
}
