#pragma once
// The picture buttons of the main frame. A button shows one of four pictures
// by its state and carries a menu command id as its window id: a click brings
// the frame's menus up to date and runs that menu command, and the frame's
// update-UI handler of the id enables and checks the button, so a button
// behaves exactly like its menu item.
//
// The buttons derive from the generic static bitmap: a native GTK static
// bitmap has no window of its own and gets no mouse events.
#include <wx/bitmap.h>
#include <wx/generic/statbmpg.h>
#include <wx/string.h>

class wxFrame;
class wxMenu;

class CMyBitmapButton : public wxGenericStaticBitmap
{
public:
    // What the button shows.
    enum EState
    {
        kStateNormal = 0,
        kStateDisabled = 1,
        kStatePressed = 2,
        kStateHover = 3,
    };

    CMyBitmapButton(const wxString& name, long style, wxWindowID id, wxWindow* owner, wxWindow* parent,
                    const wxBitmap& bitmap);

    bool ProcessEvent(wxEvent& event) override;
    // Lets the button take the focus from the keyboard, as a dialog's
    // buttons do: Tab reaches it while it is enabled, it shows a focus
    // ring, Return and Space press it and the arrows move the focus to the
    // nearest such button beside it in that direction.
    void EnableKeyboard();
    bool AcceptsFocus() const override { return m_keyboard && m_enabled; }
    // Kept in the dialog's Tab order while disabled too; the toolkit skips
    // it then, and finds it again once it is enabled.
    bool AcceptsFocusFromKeyboard() const override { return m_keyboard; }
    // Sets the button's own enabled flag; the window stays enabled, so it
    // keeps getting mouse events.
    bool Enable(bool enable = true) override;
    // Asks the update-UI handlers of the button's id (the owner frame's when
    // the button's own do not answer) for the enabled and checked state.
    void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;
    // Ignores a bitmap that shares the picture already shown.
    void SetBitmap(const wxBitmapBundle& bitmap) override;

    virtual void SetHelpText(const wxString& text) { m_helpText = text; }
    virtual void SetNormalBitmap(const wxBitmap& bitmap) { m_normal = bitmap; }
    virtual void SetDisabledBitmap(const wxBitmap& bitmap) { m_disabled = bitmap; }
    virtual void SetPressedBitmap(const wxBitmap& bitmap) { m_pressed = bitmap; }
    virtual void SetHoverBitmap(const wxBitmap& bitmap) { m_hover = bitmap; }
    // Shows the picture of the enabled, checked and state values.
    virtual void UpdateBitmap();

    int GetState() const { return m_state; }
    bool IsButtonEnabled() const { return m_enabled; }
    bool IsChecked() const { return m_checked; }
    const wxString& GetHelpText() const { return m_helpText; }
    // The picture the control shows now.
    const wxBitmap& GetShownBitmap() const { return m_shown; }

    // The first frame among the owner and its parents, or none.
    wxFrame* FindOwnerFrame() const;

protected:
    // Runs the command of the button's id: through the owner frame's menus
    // when there is a frame, else as a button click sent to the parent.
    void FireCommand();
    // Whether the mouse event's point lies in the client area.
    bool IsInside(const wxMouseEvent& event) const;
    void SetState(int state) { m_state = state; }
    void SetStatusHelp(const wxString& text) const;
    void ReleaseCaptureIfHeld();

    const wxBitmap& GetNormalBitmap() const { return m_normal; }
    const wxBitmap& GetDisabledBitmap() const { return m_disabled; }
    const wxBitmap& GetPressedBitmap() const { return m_pressed; }
    const wxBitmap& GetHoverBitmap() const { return m_hover; }
    // Shows the bitmap unless it is the one shown.
    void ShowBitmap(const wxBitmap& bitmap);

private:
    void OnPaint(wxPaintEvent& event);
    void ProcessMouse(wxMouseEvent& event, bool& consumed);
    // Whether a key of a keyboard button was used.
    bool ProcessKey(const wxKeyEvent& event);
    // Moves the focus to the nearest keyboard button in the direction of
    // the arrow key, if there is one.
    void MoveFocusToward(int arrowKey);
    void SetButtonEnabled(bool enabled);

    wxWindow* m_owner;
    bool m_keyboard = false;
    int m_state = kStateNormal;
    bool m_enabled = true;
    bool m_checked = false;
    wxBitmap m_normal;
    wxBitmap m_disabled;
    wxBitmap m_pressed;
    wxBitmap m_hover;
    wxBitmap m_shown;
    wxString m_helpText;

    wxDECLARE_EVENT_TABLE();
};

// Gives the focus to the first of the window's keyboard picture buttons
// that is enabled, as a dialog of them opens.
void FocusFirstKeyboardButton(wxWindow& parent);

// A picture button that drops a menu below itself instead of running a
// command. It owns the menu.
class CDropMenuBitmapButton : public CMyBitmapButton
{
public:
    CDropMenuBitmapButton(wxMenu* menu, wxWindow* owner, wxWindow* parent, const wxBitmap& bitmap);
    ~CDropMenuBitmapButton() override;

    bool ProcessEvent(wxEvent& event) override;
    wxMenu* GetMenu() const { return m_menu; }

private:
    wxMenu* m_menu;
};

// The Draw Repeat toggle: three more pictures for the checked state, chosen
// by the state alone.
class CSpecialCheckImageBitmapButton : public CMyBitmapButton
{
public:
    CSpecialCheckImageBitmapButton(wxWindow* owner, wxWindow* parent, const wxBitmap& bitmap);

    void UpdateBitmap() override;
    virtual void SetCheckedBitmaps(const wxBitmap& normal, const wxBitmap& hover, const wxBitmap& pressed);

private:
    wxBitmap m_checkedNormal;
    wxBitmap m_checkedHover;
    wxBitmap m_checkedPressed;
};

// A picture that drops a menu below itself when clicked (the zoom label). The
// menu is not owned.
class CDropMenuStaticBitmap : public wxGenericStaticBitmap
{
public:
    explicit CDropMenuStaticBitmap(wxWindow* parent);

    bool ProcessEvent(wxEvent& event) override;

    void SetMenu(wxMenu* menu) { m_menu = menu; }
    wxMenu* GetMenu() const { return m_menu; }
    const wxString& GetShownText() const { return m_labelText; }
    void SetShownText(const wxString& text) { m_labelText = text; }

private:
    wxMenu* m_menu = nullptr;
    wxString m_labelText;
};
