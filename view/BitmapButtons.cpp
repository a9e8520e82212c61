#include "view/BitmapButtons.h"

#include "foundation/base/CommandIds.h"
#include "foundation/widgets/Controls.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <cstdlib>

namespace
{
constexpr wxChar kButtonName[] = wxT("button");
constexpr int kHelpStatusField = 0;
// The value a menu command of a plain item carries.
constexpr int kNotCheckable = -1;
// The focus ring: its distance from the picture's edge, its width and the
// radius of its corners.
constexpr int kFocusInset = 1;
constexpr int kFocusWidth = 2;
constexpr double kFocusRadius = 3;

// Whether the event is one of the mouse events the buttons look at.
bool IsMouseEvent(const wxEvent& event)
{
    return dynamic_cast<const wxMouseEvent*>(&event) != nullptr;
}

bool HoldsCapture(const wxWindow* window)
{
    return wxWindow::GetCapture() == window;
}

// Pops the menu up below the window's bottom-left corner.
void PopUpBelow(wxWindow* window, wxMenu* menu)
{
    window->PopupMenu(menu, wxPoint(0, window->GetSize().GetHeight()));
}
}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CMyBitmapButton, wxGenericStaticBitmap)
    EVT_PAINT(CMyBitmapButton::OnPaint)
wxEND_EVENT_TABLE()
    // clang-format on

    CMyBitmapButton::CMyBitmapButton(const wxString& name, long style, wxWindowID id, wxWindow* owner, wxWindow* parent,
                                     const wxBitmap& bitmap)
    : wxGenericStaticBitmap(parent, id, bitmap, wxDefaultPosition, wxDefaultSize, style, name), m_owner(owner),
      m_normal(bitmap), m_disabled(bitmap), m_pressed(bitmap), m_hover(bitmap), m_shown(bitmap)
{}

void CMyBitmapButton::OnPaint(wxPaintEvent& event)
{
    if (!m_keyboard) {
        // The generic control draws the bitmap itself.
        event.Skip();
        return;
    }
    wxPaintDC dc(this);
    if (m_shown.IsOk())
        dc.DrawBitmap(m_shown, 0, 0, true);
    if (HasFocus()) {
        // A ring in the selection colour, plain to see on every picture.
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), kFocusWidth));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRoundedRectangle(wxRect(GetClientSize()).Deflate(kFocusInset), kFocusRadius);
    }
}

void CMyBitmapButton::EnableKeyboard()
{
    m_keyboard = true;
    SetCanFocus(m_enabled);
    // A window made as one that takes no focus has the toolkit's focus
    // moves stopped on its way, so that Tab would pass it by: that stop
    // goes.
    zowx::LetTabReach(*this);
    auto repaint = [this](wxFocusEvent& event) {
        event.Skip();
        Refresh();
    };
    Bind(wxEVT_SET_FOCUS, repaint);
    Bind(wxEVT_KILL_FOCUS, repaint);
    // The generic control binds its own painting, which comes before any
    // of the event table; the one bound last comes first.
    Bind(wxEVT_PAINT, &CMyBitmapButton::OnPaint, this);
}

void CMyBitmapButton::SetButtonEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_keyboard)
        SetCanFocus(enabled);
}

bool CMyBitmapButton::ProcessKey(const wxKeyEvent& event)
{
    if (!m_keyboard || !m_enabled || event.HasAnyModifiers())
        return false;
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_SPACE:
        FireCommand();
        return true;
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_UP:
    case WXK_DOWN:
        MoveFocusToward(event.GetKeyCode());
        return true;
    default:
        return false;
    }
}

void CMyBitmapButton::MoveFocusToward(int arrowKey)
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    const wxPoint from = GetRect().GetPosition() + GetSize() / 2;
    CMyBitmapButton* nearest = nullptr;
    long best = 0;
    for (wxWindow* child : parent->GetChildren()) {
        auto* button = dynamic_cast<CMyBitmapButton*>(child);
        if (!button || button == this || !button->IsShown() || !button->AcceptsFocus())
            continue;
        const wxPoint to = button->GetRect().GetPosition() + button->GetSize() / 2;
        const int dx = to.x - from.x;
        const int dy = to.y - from.y;
        const bool across = arrowKey == WXK_LEFT || arrowKey == WXK_RIGHT;
        const int ahead = arrowKey == WXK_LEFT ? -dx : arrowKey == WXK_RIGHT ? dx : arrowKey == WXK_UP ? -dy : dy;
        const int aside = std::abs(across ? dy : dx);
        // Only what lies more ahead than aside counts as in that direction.
        if (ahead <= 0 || aside >= ahead)
            continue;
        const long distance = long(ahead) + 2L * aside;
        if (!nearest || distance < best) {
            nearest = button;
            best = distance;
        }
    }
    if (nearest)
        nearest->SetFocus();
}

void CMyBitmapButton::ShowBitmap(const wxBitmap& bitmap)
{
    if (m_shown.IsOk() && bitmap.IsOk() && m_shown.IsSameAs(bitmap))
        return;
    m_shown = bitmap;
    wxGenericStaticBitmap::SetBitmap(bitmap);
}

void CMyBitmapButton::SetBitmap(const wxBitmapBundle& bitmap)
{
    ShowBitmap(bitmap.GetBitmap(wxDefaultSize));
}

void CMyBitmapButton::UpdateBitmap()
{
    if (!m_enabled) {
        ShowBitmap(m_disabled);
        return;
    }
    if (m_checked) {
        ShowBitmap(m_pressed);
        return;
    }
    switch (m_state) {
    case kStateDisabled:
        ShowBitmap(m_disabled);
        break;
    case kStatePressed:
        ShowBitmap(m_pressed);
        break;
    case kStateHover:
        ShowBitmap(m_hover);
        break;
    default:
        ShowBitmap(m_normal);
        break;
    }
}

bool CMyBitmapButton::Enable(bool enable)
{
    SetButtonEnabled(enable);
    if (!enable)
        m_state = kStateDisabled;
    UpdateBitmap();
    return true;
}

wxFrame* CMyBitmapButton::FindOwnerFrame() const
{
    // Not wxDynamicCast: it casts its argument to wxFrame before checking,
    // which is undefined for the panes and windows on the way up.
    for (wxWindow* window = m_owner; window; window = window->GetParent())
        if (auto* frame = dynamic_cast<wxFrame*>(window))
            return frame;
    return nullptr;
}

void CMyBitmapButton::SetStatusHelp(const wxString& text) const
{
    wxFrame* frame = FindOwnerFrame();
    if (frame && frame->GetStatusBar())
        frame->SetStatusText(text, kHelpStatusField);
}

void CMyBitmapButton::ReleaseCaptureIfHeld()
{
    if (HoldsCapture(this))
        ReleaseMouse();
}

bool CMyBitmapButton::IsInside(const wxMouseEvent& event) const
{
    const wxSize client = GetClientSize();
    return wxRect(0, 0, client.GetWidth(), client.GetHeight()).Contains(event.GetPosition());
}

void CMyBitmapButton::FireCommand()
{
    // The command may open a modal dialog, and the pointer's leaving would
    // then never clear the help.
    SetStatusHelp(wxString());
    if (wxFrame* frame = FindOwnerFrame()) {
        wxMenuBar* bar = frame->GetMenuBar();
        if (bar) {
            // A command disabled since the last idle update must not run.
            for (size_t i = 0; i < bar->GetMenuCount(); ++i)
                bar->GetMenu(i)->UpdateUI(frame->GetEventHandler());
            if (bar->FindItem(GetId())) {
                frame->ProcessCommand(GetId());
                return;
            }
        }
        // No menu item of the id: the command goes to the frame all the same.
        wxCommandEvent command(wxEVT_MENU, GetId());
        command.SetEventObject(frame);
        command.SetInt(kNotCheckable);
        frame->HandleWindowEvent(command);
        return;
    }
    if (wxWindow* parent = GetParent()) {
        wxCommandEvent click(wxEVT_BUTTON, GetId());
        click.SetEventObject(this);
        parent->GetEventHandler()->ProcessEvent(click);
    }
}

void CMyBitmapButton::ProcessMouse(wxMouseEvent& event, bool& consumed)
{
    // GTK turns the second press of two quick clicks into a double click;
    // for the button it is a press like the first, so that two quick clicks
    // run the command twice.
    const wxEventType type =
        event.GetEventType() == wxEVT_LEFT_DCLICK ? wxEventType(wxEVT_LEFT_DOWN) : event.GetEventType();
    consumed = false;
    if (type == wxEVT_MOTION) {
        SetStatusHelp(m_helpText);
        return;
    }
    if (type == wxEVT_LEAVE_WINDOW) {
        SetStatusHelp(wxString());
        if (!m_enabled) {
            m_state = kStateNormal;
            consumed = true;
            return;
        }
        m_state = HoldsCapture(this) ? kStateHover : kStateNormal;
        UpdateBitmap();
        return;
    }
    if (type != wxEVT_LEFT_DOWN && type != wxEVT_LEFT_UP && type != wxEVT_ENTER_WINDOW)
        return;
    if (!m_enabled) {
        consumed = true;
        return;
    }
    if (type == wxEVT_LEFT_DOWN) {
        if (!HoldsCapture(this))
            CaptureMouse();
        m_state = kStatePressed;
        UpdateBitmap();
    } else if (type == wxEVT_ENTER_WINDOW) {
        m_state = HoldsCapture(this) ? kStatePressed : kStateHover;
        UpdateBitmap();
    } else {
        m_state = kStateHover;
        UpdateBitmap();
        if (HoldsCapture(this) && IsInside(event)) {
            ReleaseMouse();
            FireCommand();
        }
        // Released outside: back to normal.
        if (HoldsCapture(this)) {
            m_state = kStateNormal;
            ReleaseMouse();
            UpdateBitmap();
        }
    }
}

bool CMyBitmapButton::ProcessEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MOUSE_CAPTURE_LOST) {
        // Another window took the mouse (a menu, a dialog): no press is held.
        m_state = m_enabled ? kStateNormal : kStateDisabled;
        UpdateBitmap();
        return true;
    }
    if (IsMouseEvent(event)) {
        bool consumed = false;
        ProcessMouse(static_cast<wxMouseEvent&>(event), consumed);
        if (consumed)
            return true;
        return wxGenericStaticBitmap::ProcessEvent(event);
    }
    if (type == wxEVT_KEY_DOWN && ProcessKey(static_cast<wxKeyEvent&>(event)))
        return true;
    if (type == wxEVT_UPDATE_UI) {
        if (wxGenericStaticBitmap::ProcessEvent(event))
            return true;
        wxFrame* frame = FindOwnerFrame();
        return frame && frame->GetEventHandler()->ProcessEvent(event);
    }
    return wxGenericStaticBitmap::ProcessEvent(event);
}

void CMyBitmapButton::UpdateWindowUI(long)
{
    wxUpdateUIEvent event(GetId());
    event.SetEventObject(this);
    if (!GetEventHandler()->ProcessEvent(event))
        return;
    bool changed = false;
    if (event.GetSetEnabled() && event.GetEnabled() != m_enabled) {
        SetButtonEnabled(event.GetEnabled());
        changed = true;
    }
    if (event.GetSetChecked() && event.GetChecked() != m_checked) {
        m_checked = event.GetChecked();
        changed = true;
    }
    // The picture stays; a text the menu item would show (Undo naming its
    // command) becomes the tip.
    if (event.GetSetText()) {
        const wxString tip = wxStripMenuCodes(event.GetText());
        if (tip != GetToolTipText())
            SetToolTip(tip);
    }
    if (changed)
        UpdateBitmap();
}

void FocusFirstKeyboardButton(wxWindow& parent)
{
    for (wxWindow* child : parent.GetChildren())
        if (auto* button = dynamic_cast<CMyBitmapButton*>(child); button && button->AcceptsFocus()) {
            button->SetFocus();
            return;
        }
}

// ---- CDropMenuBitmapButton

CDropMenuBitmapButton::CDropMenuBitmapButton(wxMenu* menu, wxWindow* owner, wxWindow* parent, const wxBitmap& bitmap)
    : CMyBitmapButton(kButtonName, 0, wxID_ANY, owner, parent, bitmap), m_menu(menu)
{}

CDropMenuBitmapButton::~CDropMenuBitmapButton()
{
    delete m_menu;
}

bool CDropMenuBitmapButton::ProcessEvent(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_LEFT_UP && IsMouseEvent(event) && m_menu && HoldsCapture(this) &&
        IsInside(static_cast<wxMouseEvent&>(event))) {
        ReleaseMouse();
        PopUpBelow(this, m_menu);
        ShowBitmap(GetNormalBitmap());
        return true;
    }
    return CMyBitmapButton::ProcessEvent(event);
}

// ---- CSpecialCheckImageBitmapButton

CSpecialCheckImageBitmapButton::CSpecialCheckImageBitmapButton(wxWindow* owner, wxWindow* parent,
                                                               const wxBitmap& bitmap)
    : CMyBitmapButton(kButtonName, 0, ID_DRAW_REPEAT, owner, parent, bitmap), m_checkedNormal(bitmap),
      m_checkedHover(bitmap), m_checkedPressed(bitmap)
{}

void CSpecialCheckImageBitmapButton::SetCheckedBitmaps(const wxBitmap& normal, const wxBitmap& hover,
                                                       const wxBitmap& pressed)
{
    m_checkedNormal = normal;
    m_checkedHover = hover;
    m_checkedPressed = pressed;
}

void CSpecialCheckImageBitmapButton::UpdateBitmap()
{
    const bool checked = IsChecked();
    switch (GetState()) {
    case kStateDisabled:
        ShowBitmap(GetDisabledBitmap());
        break;
    case kStatePressed:
        ShowBitmap(checked ? m_checkedPressed : GetPressedBitmap());
        break;
    case kStateHover:
        ShowBitmap(checked ? m_checkedHover : GetHoverBitmap());
        break;
    default:
        ShowBitmap(checked ? m_checkedNormal : GetNormalBitmap());
        break;
    }
}

// ---- CDropMenuStaticBitmap

CDropMenuStaticBitmap::CDropMenuStaticBitmap(wxWindow* parent)
    : wxGenericStaticBitmap(parent, wxID_ANY, wxBitmapBundle(), wxDefaultPosition, wxDefaultSize, 0, kButtonName)
{}

bool CDropMenuStaticBitmap::ProcessEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        if (!HoldsCapture(this))
            CaptureMouse();
    } else if (type == wxEVT_LEFT_UP && IsMouseEvent(event) && HoldsCapture(this)) {
        // A release outside lets the mouse go too, or the label would keep it.
        ReleaseMouse();
        const wxSize client = GetClientSize();
        if (m_menu && wxRect(0, 0, client.GetWidth(), client.GetHeight())
                          .Contains(static_cast<wxMouseEvent&>(event).GetPosition()))
            PopUpBelow(this, m_menu);
    } else if (type == wxEVT_MOUSE_CAPTURE_LOST) {
        return true;
    }
    return wxGenericStaticBitmap::ProcessEvent(event);
}
