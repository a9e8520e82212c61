#include "foundation/widgets/SpinCtrl.h"

#include <wx/spinctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cwchar>

wxIMPLEMENT_DYNAMIC_CLASS(zowx::CZoSpinCtrl, wxControl);

namespace zowx {

namespace {

// The edit and the button report the spin control as the window they
// belong to, so that focus moving between them is not the control losing
// or gaining the focus.
template <class W>
class TPart : public W
{
public:
    using W::W;
    wxWindow* GetMainWindowOfCompositeControl() override { return this->GetParent(); }
};

bool IsNumberChar(int code)
{
    return (code >= '0' && code <= '9') || code == '+' || code == '-' || code == '.';
}

// Keeps only what the filter accepts of text that was inserted by a paste,
// a drop or an input method.
wxString Filtered(const wxString& text, bool* refused)
{
    wxString kept;
    for (wxUniChar c : text) {
        const int code = static_cast<int>(c.GetValue());
        if (IsNumberChar(code))
            kept += c;
        else
            *refused = true;
    }
    return kept;
}

int ClampTo(long v, int min, int max)
{
    if (v < min)
        return min;
    if (v > max)
        return max;
    return static_cast<int>(v);
}

} // namespace

CZoSpinCtrl::CZoSpinCtrl() = default;

CZoSpinCtrl::CZoSpinCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                         const wxPoint& pos, const wxSize& size, long style, int min, int max,
                         int initial, const wxString& name, long editStyle)
{
    Create(parent, id, value, pos, size, style, min, max, initial, name, editStyle);
}

bool CZoSpinCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& value,
                         const wxPoint& pos, const wxSize& size, long style, int min, int max,
                         int initial, const wxString& name, long editStyle)
{
    // The edit draws its own frame, so the control itself has none.
    style = (style & ~wxBORDER_MASK) | wxSP_VERTICAL | wxBORDER_NONE;
    if (!wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, name))
        return false;
    // The focus goes to the edit: the control's own window never takes it
    // (GTK would otherwise stop on it when the frame is activated or on Tab).
    SetCanFocus(false);

    const long editBits = (editStyle & (wxTE_LEFT | wxTE_CENTRE | wxTE_RIGHT | wxTE_READONLY)) |
                          (style & wxTE_PROCESS_ENTER);
    m_edit = new TPart<wxTextCtrl>(this, wxID_ANY, wxString(), wxDefaultPosition,
                                   wxDefaultSize, editBits);
    long buttonBits = wxSP_VERTICAL;
    if (style & wxSP_WRAP)
        buttonBits |= wxSP_WRAP;
    m_button = new TPart<wxSpinButton>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                       buttonBits);
    // The button never takes the focus away from the edit.
    m_button->SetCanFocus(false);

    m_edit->Bind(wxEVT_TEXT, &CZoSpinCtrl::OnEditText, this);
    if (editBits & wxTE_PROCESS_ENTER)
        m_edit->Bind(wxEVT_TEXT_ENTER, &CZoSpinCtrl::OnEditEnter, this);
    m_edit->Bind(wxEVT_KEY_DOWN, &CZoSpinCtrl::OnEditKeyDown, this);
    m_edit->Bind(wxEVT_CHAR, &CZoSpinCtrl::OnEditChar, this);
    m_edit->Bind(wxEVT_KEY_UP, &CZoSpinCtrl::OnEditKeyUp, this);
    m_edit->Bind(wxEVT_SET_FOCUS, &CZoSpinCtrl::OnEditSetFocus, this);
    m_edit->Bind(wxEVT_KILL_FOCUS, &CZoSpinCtrl::OnEditKillFocus, this);
    m_button->Bind(wxEVT_SPIN, &CZoSpinCtrl::OnSpin, this);

    SetRange(min, max);
    SetValue(initial);
    SetInitialSize(size);
    if (!value.empty())
        SetText(value);
    return true;
}

bool CZoSpinCtrl::IsAcceptedChar(int code)
{
    // Below 32 and 127 (Delete) are editing keys, not characters.
    return code < 32 || code == WXK_DELETE || IsNumberChar(code);
}

int CZoSpinCtrl::GetValue() const
{
    if (!m_edit)
        return m_min;
    const wxString text = m_edit->GetValue();
    const wchar_t* start = text.wc_str();
    wchar_t* end = nullptr;
    // Beyond the range of long, wcstol answers the nearest end of it, which
    // then clamps to the control's range as any other number does.
    const long n = std::wcstol(start, &end, 10);
    if (end == start)
        return m_min;
    return ClampTo(n, m_min, m_max);
}

void CZoSpinCtrl::SetValue(int value)
{
    const int v = std::clamp(value, m_min, m_max);
    ChangeText(wxString::Format("%d", v));
    if (m_button)
        m_button->SetValue(v);
    m_committed = v;
    m_modifiedCache = false;
    m_userEdited = false;
}

void CZoSpinCtrl::SetRange(int min, int max)
{
    m_min = min;
    m_max = std::max(min, max);
    if (m_button)
        m_button->SetRange(m_min, m_max);
}

wxString CZoSpinCtrl::GetText() const
{
    return m_edit ? m_edit->GetValue() : wxString();
}

void CZoSpinCtrl::SetText(const wxString& text)
{
    ChangeText(text);
    if (m_button)
        m_button->SetValue(GetValue());
}

void CZoSpinCtrl::CommitValue()
{
    m_modifiedCache = false;
    m_committed = GetValue();
    m_userEdited = false;
}

bool CZoSpinCtrl::IsModified() const
{
    if (m_modifiedCache)
        return true;
    if (m_committed && GetValue() == *m_committed) {
        m_modifiedCache = m_userEdited;
        return m_modifiedCache;
    }
    m_modifiedCache = true;
    return true;
}

void CZoSpinCtrl::SetFocus()
{
    if (m_edit)
        m_edit->SetFocus();
}

bool CZoSpinCtrl::Enable(bool enable)
{
    if (!wxControl::Enable(enable))
        return false;
    if (m_edit)
        m_edit->Enable(enable);
    if (m_button)
        m_button->Enable(enable);
    return true;
}

bool CZoSpinCtrl::OwnsKey(const wxKeyEvent&) const
{
    return true;
}

wxSize CZoSpinCtrl::DoGetBestSize() const
{
    if (!m_edit || !m_button)
        return wxControl::DoGetBestSize();
    // GTK will not draw the entry or the button lower than their own
    // minimum heights, so the height is at least those.
    const int height = std::max({GetCharHeight() + 8, m_edit->GetBestSize().y,
                                 m_button->GetBestSize().y});
    return wxSize(m_button->GetBestSize().x + 51, height);
}

void CZoSpinCtrl::DoMoveWindow(int x, int y, int width, int height)
{
    wxControl::DoMoveWindow(x, y, width, height);
    if (!m_edit || !m_button)
        return;
    const wxSize button = m_button->GetBestSize();
    const int b = button.x;
    m_edit->SetSize(0, 0, std::max(0, width - b - 1), height);
    // In a band lower than the button's least height the button is cut off
    // below rather than given a height it cannot lay out.
    m_button->SetSize(width - b, 0, b, std::max(height, button.y));
}

wxWindowList CZoSpinCtrl::GetCompositeWindowParts() const
{
    wxWindowList parts;
    parts.push_back(m_edit);
    parts.push_back(m_button);
    return parts;
}

bool CZoSpinCtrl::IsPart(const wxWindow* window) const
{
    return window && (window == m_edit || window == m_button || window == this);
}

void CZoSpinCtrl::ChangeText(const wxString& text)
{
    if (!m_edit)
        return;
    m_settingText = true;
    m_edit->ChangeValue(text);
    m_settingText = false;
    m_lastText = text;
}

void CZoSpinCtrl::OnEditText(wxCommandEvent&)
{
    if (m_settingText)
        return;
    // Text that did not come through the character filter (pasted, dropped
    // or from an input method) is filtered here: the part between what
    // stayed unchanged at both ends is what was inserted.
    const wxString now = m_edit->GetValue();
    size_t head = 0;
    while (head < now.length() && head < m_lastText.length() && now[head] == m_lastText[head])
        ++head;
    size_t tail = 0;
    while (tail < now.length() - head && tail < m_lastText.length() - head &&
           now[now.length() - 1 - tail] == m_lastText[m_lastText.length() - 1 - tail])
        ++tail;
    bool refused = false;
    const wxString inserted = Filtered(now.substr(head, now.length() - head - tail), &refused);
    if (refused) {
        wxBell();
        const wxString kept = now.substr(0, head) + inserted + now.substr(now.length() - tail);
        ChangeText(kept);
        m_edit->SetInsertionPoint(static_cast<long>(head + inserted.length()));
    }
    m_lastText = m_edit->GetValue();
    m_userEdited = true;
    m_button->SetValue(GetValue());

    wxCommandEvent text(wxEVT_TEXT, GetId());
    text.SetEventObject(this);
    text.SetString(m_lastText);
    ProcessWindowEvent(text);
}

void CZoSpinCtrl::OnEditEnter(wxCommandEvent&)
{
    wxCommandEvent enter(wxEVT_TEXT_ENTER, GetId());
    enter.SetEventObject(this);
    enter.SetString(GetText());
    ProcessWindowEvent(enter);
}

bool CZoSpinCtrl::ForwardKey(wxKeyEvent& event)
{
    wxEventObjectOriginSetter asThis(event, this, GetId());
    return ProcessWindowEvent(event);
}

void CZoSpinCtrl::OnEditKeyDown(wxKeyEvent& event)
{
    if (ForwardKey(event))
        return;
    const int key = event.GetKeyCode();
    const bool step = HasFlag(wxSP_ARROW_KEYS) && !event.HasAnyModifiers();
    if (step && (key == WXK_UP || key == WXK_NUMPAD_UP)) {
        StepBy(1);
    } else if (step && (key == WXK_DOWN || key == WXK_NUMPAD_DOWN)) {
        StepBy(-1);
    } else {
        event.Skip();
    }
}

void CZoSpinCtrl::OnEditChar(wxKeyEvent& event)
{
    if (ForwardKey(event))
        return;
    const wxChar code = event.GetUnicodeKey();
    if (code != WXK_NONE && !IsAcceptedChar(static_cast<int>(code))) {
        wxBell();
        return;
    }
    event.Skip();
}

void CZoSpinCtrl::OnEditKeyUp(wxKeyEvent& event)
{
    if (!ForwardKey(event))
        event.Skip();
}

void CZoSpinCtrl::OnEditSetFocus(wxFocusEvent& event)
{
    event.Skip();
    wxWindow* from = event.GetWindow();
    if (from == m_button)
        return;
    long selFrom = 0, selTo = 0;
    m_edit->GetSelection(&selFrom, &selTo);
    // GTK places the caret after the focus event, so the selection is made
    // once the event has been handled.
    if (selFrom == selTo)
        CallAfter([this] { m_edit->SelectAll(); });
    if (!IsPart(from)) {
        wxFocusEvent mine(wxEVT_SET_FOCUS, GetId());
        mine.SetEventObject(this);
        mine.SetWindow(from);
        ProcessWindowEvent(mine);
    }
}

void CZoSpinCtrl::OnEditKillFocus(wxFocusEvent& event)
{
    event.Skip();
    wxWindow* to = event.GetWindow();
    if (IsPart(to))
        return;
    wxFocusEvent mine(wxEVT_KILL_FOCUS, GetId());
    mine.SetEventObject(this);
    mine.SetWindow(to);
    ProcessWindowEvent(mine);
}

void CZoSpinCtrl::OnSpin(wxSpinEvent& event)
{
    const int v = ClampTo(event.GetPosition(), m_min, m_max);
    if (v == GetValue() && GetText() == wxString::Format("%d", v))
        return;
    ChangeText(wxString::Format("%d", v));
    SendSpinEvents();
}

void CZoSpinCtrl::StepBy(int delta)
{
    const long wanted = static_cast<long>(GetValue()) + delta;
    int v;
    if (HasFlag(wxSP_WRAP) && wanted > m_max)
        v = m_min;
    else if (HasFlag(wxSP_WRAP) && wanted < m_min)
        v = m_max;
    else
        v = ClampTo(wanted, m_min, m_max);
    ChangeText(wxString::Format("%d", v));
    m_button->SetValue(v);
    SendSpinEvents();
}

// What the user changed with the button or the arrow keys is announced as
// a text change and as a spin change of this control's id.
void CZoSpinCtrl::SendSpinEvents()
{
    wxCommandEvent text(wxEVT_TEXT, GetId());
    text.SetEventObject(this);
    text.SetString(GetText());
    ProcessWindowEvent(text);

    wxSpinEvent spin(wxEVT_SPINCTRL, GetId());
    spin.SetEventObject(this);
    spin.SetPosition(GetValue());
    ProcessWindowEvent(spin);
}

} // namespace zowx
