/*
 * Drives the spin control, the text fields, the colour button and the combo box with hand-made
 * events and direct calls, then compares text, value, modified state and the events that come out.
 * The helpers at the top build key and focus events and pass them to a window's handler chain, and
 * a recorder pushed onto that chain notes what arrives there. The fixtures parent their controls
 * to m_frame, so wx deletes these along with the frame. Effects that may be queued are checked
 * only after pending or idle events have been processed. One test uses simulated mouse and
 * keyboard input instead and skips itself when it cannot get the focus.
 */
#include "GuiTestSupport.h"

#include "foundation/widgets/ComboBox.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/ControlsColourButton.h"
#include "foundation/widgets/ControlsEventHandler.h"
#include "foundation/widgets/ControlsKeyOwner.h"
#include "foundation/widgets/SpinCtrl.h"
#include "foundation/widgets/TextCtrl.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/uiaction.h>

#include <string>

using zowx::CZoSpinCtrl;

namespace {

// Fills in by hand the fields a toolkit key event would carry, so a handler that reads the key
// code, the character or the modifier flags finds them consistent. No window is set here; SendKey
// adds that.
wxKeyEvent KeyEvent(wxEventType type, int key, int modifiers = wxMOD_NONE)
{
    wxKeyEvent event(type);
    event.m_keyCode = key;
    // Codes below WXK_START are characters and fill both fields: '0' gives 48 in each. A special
    // key such as WXK_UP lies above it and carries no character, so m_uniChar becomes WXK_NONE.
    event.m_uniChar = key < WXK_START ? key : WXK_NONE;
    // The modifiers are a bit mask, so wxMOD_CONTROL | wxMOD_SHIFT sets two of these three flags
    // and leaves Alt clear.
    event.SetControlDown(modifiers & wxMOD_CONTROL);
    event.SetShiftDown(modifiers & wxMOD_SHIFT);
    event.SetAltDown(modifiers & wxMOD_ALT);
    return event;
}

// Sends the key to the window as the toolkit would; true when a handler
// took it (so the native control never sees it).
bool SendKey(wxWindow* window, wxEventType type, int key, int modifiers = wxMOD_NONE)
{
    wxKeyEvent event = KeyEvent(type, key, modifiers);
    event.SetEventObject(window);
    // GetEventHandler returns the top of the window's handler stack, so pushed handlers see the
    // event before the window does. ProcessEvent finishes before it returns, which lets callers
    // check the result straight away.
    return window->GetEventHandler()->ProcessEvent(event);
}

// Delivers a focus event without moving the real keyboard focus. `other` is the window the focus
// comes from for wxEVT_SET_FOCUS and the one it goes to for wxEVT_KILL_FOCUS; null means that no
// such window is known.
void SendFocus(wxWindow* window, wxEventType type, wxWindow* other)
{
    wxFocusEvent event(type, window->GetId());
    event.SetEventObject(window);
    event.SetWindow(other);
    window->GetEventHandler()->ProcessEvent(event);
}

// Records what reaches a control's own handler chain.
class CRecorder : public zowx::CAutoDeleteEventHandler
{
public:
    // `deleted` may be null. Otherwise it must outlive the recorder, because the destructor writes
    // through it.
    CRecorder(bool* deleted = nullptr) : m_deleted(deleted)
    {
        // Each of these handlers calls Skip, so the recorder only observes: the event goes on to
        // the control's own handlers as if nothing had been pushed.
        Bind(wxEVT_TEXT, [this](wxCommandEvent& e) { texts.push_back({e.GetId(), e.GetString()}); e.Skip(); });
        Bind(wxEVT_SPINCTRL, [this](wxSpinEvent& e) { spins.push_back(e.GetPosition()); e.Skip(); });
        Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { ++killFocus; e.Skip(); });
        Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) { ++setFocus; e.Skip(); });
    }
    // Raises the test's flag, so a test can tell when the deletion happened without touching the
    // deleted recorder.
    ~CRecorder() override
    {
        if (m_deleted)
            *m_deleted = true;
    }
    // Keeps the address of the window being left, which lets a test confirm both that the hook ran
    // and for which window.
    void OnBeforeDetach(wxWindow* window) override { detachedFrom = window; }

    struct SText { int id; wxString text; };
    std::vector<SText> texts;
    // Positions in order of arrival, so a test can compare the whole sequence of steps and not
    // just the last value.
    std::vector<int> spins;
    int killFocus = 0;
    int setFocus = 0;
    // Null until the handler is detached. Afterwards the window may be gone, so compare this
    // pointer but do not follow it.
    wxWindow* detachedFrom = nullptr;

private:
    bool* m_deleted;
};

class ZoSpinCtrl : public qztest::CFrameTest
{
protected:
    // Creates a spin control with the fixed id 4711, which the event test looks for. The frame
    // owns it, so tests never delete it. Passing 0 as the style leaves out wxSP_ARROW_KEYS.
    CZoSpinCtrl* NewSpin(int min = 0, int max = 100, int initial = 0, long style = wxSP_ARROW_KEYS)
    {
        return new CZoSpinCtrl(m_frame, 4711, "", wxDefaultPosition, wxDefaultSize, style, min,
                               max, initial);
    }
};

} // namespace

TEST_F(ZoSpinCtrl, TypedCharactersAreFiltered)
{
    CZoSpinCtrl* spin = NewSpin();
    struct Case { int key; bool accepted; };
    // Digits, signs and the point pass, while letters, the comma, the space and the non-ASCII
    // 0x00E9 do not. Control codes such as 22 and 26 must pass as well, or the native edit would
    // never get its clipboard and undo keys.
    const Case cases[] = {
        {'0', true}, {'9', true}, {'+', true}, {'-', true}, {'.', true},
        {'a', false}, {',', false}, {' ', false}, {'e', false}, {0x00E9, false},
        {WXK_BACK, true}, {WXK_TAB, true}, {WXK_RETURN, true}, {WXK_ESCAPE, true},
        {22 /* Ctrl+V */, true}, {26 /* Ctrl+Z */, true}, {WXK_LEFT, true}, {WXK_DELETE, true},
    };
    for (const Case& c : cases) {
        // A refused character is taken by the filter, an accepted one goes
        // on to the native edit.
        EXPECT_EQ(SendKey(spin->GetEditPart(), wxEVT_CHAR, c.key), !c.accepted) << c.key;
        // IsAcceptedChar is asked about character codes only. WXK_LEFT and other codes from
        // WXK_START upwards are no characters and are checked through the event alone.
        if (c.key < WXK_START) {
            EXPECT_EQ(CZoSpinCtrl::IsAcceptedChar(c.key), c.accepted) << c.key;
        }
    }
}

TEST_F(ZoSpinCtrl, InsertedTextIsFilteredLikeTypedText)
{
    CZoSpinCtrl* spin = NewSpin(-1000, 1000);
    struct Case { const char* before; long at; const char* inserted; const char* after; };
    // The filter drops single characters and does not judge the number as a whole: "x3," put into
    // "15" at 1 leaves just the 3 and gives "135", while "-+.9" goes in complete behind the 7.
    const Case cases[] = {
        {"", 0, "1a2", "12"},
        {"15", 1, "x3,", "135"},
        {"7", 1, "-+.9", "7-+.9"},
        {"4", 0, "abc", "4"},
        {" 5 ", 3, "7", " 5 7"},  // what the program put there stays
    };
    for (const Case& c : cases) {
        spin->SetText(c.before);
        // Confirms that SetText stored the string unchanged, spaces included, so a later mismatch
        // must come from the insertion.
        EXPECT_EQ(spin->GetText(), c.before);
        spin->GetEditPart()->SetInsertionPoint(c.at);
        spin->GetEditPart()->WriteText(c.inserted);
        EXPECT_EQ(spin->GetText(), c.after) << c.inserted;
    }
}

TEST_F(ZoSpinCtrl, ValueIsTheLeadingNumberClampedToTheRange)
{
    CZoSpinCtrl* spin = NewSpin(-10, 50);
    struct Case { const char* text; int value; };
    // Reading stops at the first character that cannot continue the number, so "1.5" gives 1 and
    // "3-4" gives 3. Text without a leading number gives the minimum, here -10 and not 0. A number
    // too large for an int ends at the maximum, 50.
    const Case cases[] = {
        {"12", 12},   {"1.5", 1},    {"--3", -10}, {"abc", -10}, {"", -10},
        {"+7", 7},    {"-3", -3},    {"999", 50},  {"-999", -10}, {" 8", 8},
        {"-", -10},   {"3-4", 3},    {"99999999999999999999", 50},
    };
    for (const Case& c : cases) {
        spin->SetText(c.text);
        EXPECT_EQ(spin->GetValue(), c.value) << c.text;
        // Reading the value must not rewrite the text: "999" stays visible while GetValue reports
        // 50.
        EXPECT_EQ(spin->GetText(), c.text);
    }
    // SetValue, unlike SetText, clamps what it shows: 80 is above the maximum, so the text becomes
    // "50".
    spin->SetValue(80);
    EXPECT_EQ(spin->GetText(), "50");
}

TEST_F(ZoSpinCtrl, ModifiedUntilCommitted)
{
    CZoSpinCtrl* spin = NewSpin(0, 100, 3);
    wxTextCtrl* edit = spin->GetEditPart();
    EXPECT_FALSE(spin->IsModified()) << "the initial value is committed";

    spin->SetValue(5);
    EXPECT_FALSE(spin->IsModified());
    // wxTextCtrl::SetValue sends wxEVT_TEXT just as typing does, so calling it on the edit part
    // stands in for the user.
    edit->SetValue("6");  // typed
    EXPECT_TRUE(spin->IsModified());
    // The text equals the committed 5 again, yet the control stays modified. An edit by the user
    // counts in itself, not only a difference in value.
    edit->SetValue("5");  // typed back to the committed value
    EXPECT_TRUE(spin->IsModified());
    spin->CommitValue();
    EXPECT_FALSE(spin->IsModified());

    edit->SetValue("5");  // typed, same value
    EXPECT_TRUE(spin->IsModified());
    // Setting the value from the program commits it, which also clears the mark left by the edit
    // before it.
    spin->SetValue(9);
    EXPECT_FALSE(spin->IsModified());

    // No edit by the user is involved here. The control counts as modified because its value, 12,
    // no longer matches the committed 9.
    spin->SetText("12");  // set by the program, but the value differs
    EXPECT_TRUE(spin->IsModified());
    spin->CommitValue();
    EXPECT_FALSE(spin->IsModified());

    // A step of the button is a change of the value.
    wxSpinEvent up(wxEVT_SPIN, spin->GetButtonPart()->GetId());
    up.SetEventObject(spin->GetButtonPart());
    // The value was 12, so position 13 is one step up. The event goes to the button part, where a
    // real click would raise it.
    up.SetPosition(13);
    spin->GetButtonPart()->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(spin->GetValue(), 13);
    EXPECT_TRUE(spin->IsModified());

    // Default-constructed and never created as a window, so this covers the state before anything
    // is committed, along with the default range 0 to 100.
    CZoSpinCtrl never;
    EXPECT_TRUE(never.IsModified()) << "nothing committed yet";
    EXPECT_EQ(never.GetMin(), 0);
    EXPECT_EQ(never.GetMax(), 100);
}

TEST_F(ZoSpinCtrl, EventsCarryTheControlsId)
{
    CZoSpinCtrl* spin = NewSpin(0, 10, 9);
    auto* recorder = new CRecorder;
    // The recorder sits on the spin control and not on its edit part, so it sees only what the
    // control as a whole reports. It derives from the auto-delete handler and therefore is not
    // popped at the end.
    spin->PushEventHandler(recorder);

    spin->GetEditPart()->SetValue("7");
    ASSERT_EQ(recorder->texts.size(), 1u);
    // The edit part is a window of its own, but listeners must find the spin control's id, 4711,
    // on the event.
    EXPECT_EQ(recorder->texts[0].id, 4711);
    EXPECT_EQ(recorder->texts[0].text, "7");

    // Arrow keys step within the range.
    EXPECT_TRUE(SendKey(spin->GetEditPart(), wxEVT_KEY_DOWN, WXK_UP));
    EXPECT_TRUE(SendKey(spin->GetEditPart(), wxEVT_KEY_DOWN, WXK_UP));
    EXPECT_TRUE(SendKey(spin->GetEditPart(), wxEVT_KEY_DOWN, WXK_UP));
    EXPECT_TRUE(SendKey(spin->GetEditPart(), wxEVT_KEY_DOWN, WXK_DOWN));
    EXPECT_EQ(spin->GetValue(), 9);
    // Starting from 7, three steps up and one down give 8, 9, 10 and 9, with one spin event for
    // each key press.
    EXPECT_EQ(recorder->spins, (std::vector<int>{8, 9, 10, 9}));
    EXPECT_FALSE(SendKey(spin->GetEditPart(), wxEVT_KEY_DOWN, 'A'));

    // With wxSP_WRAP a step up from the maximum, 10, lands on the minimum, 0.
    CZoSpinCtrl* wrapping = NewSpin(0, 10, 10, wxSP_ARROW_KEYS | wxSP_WRAP);
    SendKey(wrapping->GetEditPart(), wxEVT_KEY_DOWN, WXK_UP);
    EXPECT_EQ(wrapping->GetValue(), 0);
    CZoSpinCtrl* noArrows = NewSpin(0, 10, 4, 0);
    // Without wxSP_ARROW_KEYS the key is left unhandled, so it stays available to others and the
    // value remains 4.
    EXPECT_FALSE(SendKey(noArrows->GetEditPart(), wxEVT_KEY_DOWN, WXK_UP));
    EXPECT_EQ(noArrows->GetValue(), 4);
}

TEST_F(ZoSpinCtrl, FocusSelectsAllUnlessComingFromItsButton)
{
    CZoSpinCtrl* spin = NewSpin(0, 1000, 123);
    auto* other = new wxButton(m_frame, wxID_ANY, "other");
    auto* recorder = new CRecorder;
    spin->PushEventHandler(recorder);
    wxTextCtrl* edit = spin->GetEditPart();
    struct Case { long from, to; wxWindow* previous; long wantFrom, wantTo; };
    // The text "123" has three characters, so a full selection is 0 to 3. A bare caret at 1 grows
    // to that whether the focus comes from another window or from an unknown one.
    const Case cases[] = {
        {1, 1, other, 0, 3},
        {1, 1, nullptr, 0, 3},
        {1, 2, other, 1, 2},                     // a partial selection stays
        {1, 1, spin->GetButtonPart(), 1, 1},     // from its own button: unchanged
    };
    for (const Case& c : cases) {
        edit->SetSelection(c.from, c.to);
        SendFocus(edit, wxEVT_SET_FOCUS, c.previous);
        // Lets anything the focus handler has queued run before the selection is read.
        wxTheApp->ProcessPendingEvents();
        // -1 matches no expected position, so a GetSelection that wrote nothing would show up as a
        // failure.
        long from = -1, to = -1;
        edit->GetSelection(&from, &to);
        EXPECT_EQ(from, c.wantFrom);
        EXPECT_EQ(to, c.wantTo);
    }
    // Four focus events were sent, but the one coming from the control's own button must not reach
    // the recorder, which leaves three.
    EXPECT_EQ(recorder->setFocus, 3) << "focus moving within the control is not the control's";

    SendFocus(edit, wxEVT_KILL_FOCUS, spin->GetButtonPart());
    EXPECT_EQ(recorder->killFocus, 0);
    SendFocus(edit, wxEVT_KILL_FOCUS, other);
    EXPECT_EQ(recorder->killFocus, 1);
}

TEST_F(ZoSpinCtrl, DefaultWidthLeavesFiftyPixelsForTheEdit)
{
    CZoSpinCtrl* spin = NewSpin();
    const int b = spin->GetButtonPart()->GetBestSize().x;
    // The width is 50 pixels of edit, a gap of one pixel and the button's best width b. That is
    // why the button starts at 51.
    EXPECT_EQ(spin->GetSize().x, b + 51);
    EXPECT_EQ(spin->GetEditPart()->GetSize().x, 50);
    EXPECT_EQ(spin->GetButtonPart()->GetPosition().x, 51);
    EXPECT_GE(spin->GetSize().y, spin->GetCharHeight() + 8);
    EXPECT_GE(spin->GetSize().y, spin->GetButtonPart()->GetBestSize().y);
    EXPECT_EQ(spin->GetName(), "CZoSpinCtrl");
    EXPECT_TRUE(spin->GetEditPart()->HasFlag(wxTE_RIGHT));

    auto* wide = new CZoSpinCtrl(m_frame, wxID_ANY, "", wxDefaultPosition, wxSize(120, -1));
    EXPECT_EQ(wide->GetSize().x, 120);
    // A given width changes only the edit: of 120 pixels, b go to the button and one to the gap.
    EXPECT_EQ(wide->GetEditPart()->GetSize().x, 120 - b - 1);

    // Both a text and an initial value are passed, and the text wins: "12.5" is shown and read as
    // 12, and the 40 is not used.
    auto* texted = new CZoSpinCtrl(m_frame, wxID_ANY, "12.5", wxDefaultPosition, wxDefaultSize,
                                   wxSP_ARROW_KEYS, 0, 100, 40);
    EXPECT_EQ(texted->GetText(), "12.5");
    EXPECT_EQ(texted->GetValue(), 12);
}

namespace {
// Adds nothing to the frame fixture; it only gives the key ownership tests a group name of their
// own.
class KeyOwnership : public qztest::CFrameTest
{
};
} // namespace

TEST_F(KeyOwnership, FocusedControlsKeepTheirKeys)
{
    wxFrame* frame = m_frame;
    auto* spin = new CZoSpinCtrl(frame, wxID_ANY);
    auto* field = new zowx::CZoTextCtrl(frame, "", "text");
    auto* rich = new zowx::MyTextCtrl(frame, "", wxDefaultSize);
    auto* plain = new wxTextCtrl(frame, wxID_ANY);
    auto* button = new wxButton(frame, wxID_ANY, "b");

    struct Case { wxWindow* window; int key; int modifiers; bool owned; };
    // Ownership depends on the kind of control. The spin's edit claims even Ctrl+S and F5. The
    // rich field claims typing, caret, copy and undo keys but leaves Ctrl+S, Alt+F and F5 to the
    // frame. A plain wxTextCtrl, a button and a null window claim nothing.
    const Case cases[] = {
        {spin->GetEditPart(), 'V', wxMOD_NONE, true},
        {spin->GetEditPart(), 'S', wxMOD_CONTROL, true},
        {spin->GetEditPart(), WXK_F5, wxMOD_NONE, true},
        {field, 'V', wxMOD_NONE, true},
        {field, 'Z', wxMOD_CONTROL, true},
        {rich, 'Z', wxMOD_CONTROL, true},
        {rich, 'Z', wxMOD_CONTROL | wxMOD_SHIFT, true},
        {rich, 'Y', wxMOD_CONTROL | wxMOD_ALT, true},
        {rich, 'V', wxMOD_NONE, true},
        {rich, 'C', wxMOD_CONTROL, true},
        {rich, WXK_LEFT, wxMOD_NONE, true},
        {rich, 'S', wxMOD_CONTROL, false},
        {rich, 'F', wxMOD_ALT, false},
        {rich, WXK_F5, wxMOD_NONE, false},
        {plain, 'V', wxMOD_NONE, false},
        {button, 'V', wxMOD_NONE, false},
        {nullptr, 'V', wxMOD_NONE, false},
    };
    for (const Case& c : cases) {
        const wxKeyEvent key = KeyEvent(wxEVT_KEY_DOWN, c.key, c.modifiers);
        // The message must not ask the null window of the last row for its class, so that row is
        // printed as "none".
        EXPECT_EQ(zowx::WindowOwnsKey(c.window, key), c.owned)
            << (c.window ? c.window->GetClassInfo()->GetClassName() : L"none") << " " << c.key
            << " " << c.modifiers;
    }
}

namespace {

class ZoTextCtrlUndo : public qztest::CFrameTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first because the text control needs m_frame as its parent.
        CFrameTest::SetUp();
        m_text = new zowx::MyTextCtrl(m_frame, "", wxSize(200, 100));
        m_text->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
            // Copies m_modifying while the text event is being handled, the moment at which a
            // listener has to tell undo and redo from typing.
            m_modifyingSeen.push_back(m_text->m_modifying);
            e.Skip();
        });
    }
    // An edit as the user makes it, with the idle time after it.
    void Type(const wxString& text)
    {
        // WriteText replaces the selection if there is one. Processing the pending events
        // afterwards separates the edits, so each call counts as one undo step.
        m_text->WriteText(text);
        wxTheApp->ProcessPendingEvents();
    }

    zowx::MyTextCtrl* m_text = nullptr;
    std::vector<bool> m_modifyingSeen;
};

} // namespace

TEST_F(ZoTextCtrlUndo, UndoAndRedoStepThroughEdits)
{
    EXPECT_EQ(m_text->GetId(), 101);
    EXPECT_EQ(m_text->GetName(), "text");
    EXPECT_TRUE(m_text->IsMultiLine());
    EXPECT_FALSE(m_text->CanUndo());
    m_text->Undo();  // nothing to undo
    EXPECT_EQ(m_text->GetValue(), "");

    Type("ab");
    Type("c");
    // With "a" selected, typing X turns "abc" into "Xbc". The removal and the insertion must come
    // back as a single step.
    m_text->SetSelection(0, 1);
    Type("X");
    EXPECT_EQ(m_text->GetValue(), "Xbc");

    const char* const undone[] = {"abc", "ab", ""};
    for (const char* want : undone) {
        ASSERT_TRUE(m_text->CanUndo());
        m_text->Undo();
        EXPECT_EQ(m_text->GetValue(), want);
    }
    EXPECT_FALSE(m_text->CanUndo());
    // Two of the three undone steps are redone, which leaves the replacement by X still waiting
    // and CanRedo true.
    m_text->Redo();
    m_text->Redo();
    EXPECT_EQ(m_text->GetValue(), "abc");
    EXPECT_TRUE(m_text->CanRedo());

    Type("!");  // a new edit forgets what could be redone
    EXPECT_FALSE(m_text->CanRedo());
    m_text->Undo();
    EXPECT_EQ(m_text->GetValue(), "abc");

    // The handlers see undo and redo as such, typing as typing.
    ASSERT_FALSE(m_modifyingSeen.empty());
    // The first event came from typing and the last from the Undo just above. Once that has
    // returned, the flag must be down again.
    EXPECT_FALSE(m_modifyingSeen.front());
    EXPECT_TRUE(m_modifyingSeen.back());
    EXPECT_FALSE(m_text->m_modifying);
}

TEST_F(ZoTextCtrlUndo, UndoBringsBackTheStylesOfDeletedText)
{
    Type("abc");
    const wxColour red(255, 0, 0);
    ASSERT_TRUE(m_text->SetStyle(1, 2, wxTextAttr(red)));
    // Lets the control take notice of the new style before the deletion, so that there is a styled
    // state to return to.
    wxTheApp->ProcessPendingEvents();
    m_text->Remove(1, 2);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(m_text->GetValue(), "ac");
    m_text->Undo();
    EXPECT_EQ(m_text->GetValue(), "abc");
    wxTextAttr style;
    ASSERT_TRUE(m_text->GetStyle(1, style));
    EXPECT_EQ(style.GetTextColour(), red);
    // The "a" next to it was never coloured, so red here would mean the style came back over too
    // wide a range.
    ASSERT_TRUE(m_text->GetStyle(0, style));
    EXPECT_NE(style.GetTextColour(), red);
}

TEST_F(ZoTextCtrlUndo, ControlZAndYAreTheFieldsNotTheFramesAccelerators)
{
    int accelerated = 0;
    m_frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++accelerated; }, 9001);
    wxAcceleratorEntry entries[2];
    // Both keys are also accelerators of the frame, which sets up the conflict that the field has
    // to win.
    entries[0].Set(wxACCEL_CTRL, 'Y', 9001);
    entries[1].Set(wxACCEL_CTRL, 'Z', 9001);
    m_frame->SetAcceleratorTable(wxAcceleratorTable(2, entries));

    Type("one");
    Type(" two");
    struct Case { int key; int modifiers; const char* after; };
    // The rows build on each other, starting from "one two". Ctrl+Z and Ctrl+Shift+Z both undo,
    // and Ctrl+Y and Ctrl+Alt+Y both redo.
    const Case cases[] = {
        {'Z', wxMOD_CONTROL, "one"},
        {'Y', wxMOD_CONTROL, "one two"},
        {'Z', wxMOD_CONTROL | wxMOD_SHIFT, "one"},
        {'Y', wxMOD_CONTROL | wxMOD_ALT, "one two"},
    };
    for (const Case& c : cases) {
        // Handled by the field, so the toolkit never looks the key up in
        // the frame's accelerator table.
        EXPECT_TRUE(SendKey(m_text, wxEVT_KEY_DOWN, c.key, c.modifiers));
        EXPECT_EQ(m_text->GetValue(), c.after);
    }
    EXPECT_FALSE(SendKey(m_text, wxEVT_KEY_DOWN, 'Z', wxMOD_NONE)) << "a plain Z is typed";
    EXPECT_EQ(accelerated, 0);
}

TEST_F(ZoTextCtrlUndo, HistoryIsBounded)
{
    for (int i = 0; i < 150; ++i)
        Type("x");
    size_t steps = 0;
    while (m_text->CanUndo()) {
        m_text->Undo();
        ++steps;
    }
    EXPECT_EQ(steps, zowx::MyTextCtrl::kUndoLimit);
    // The oldest edits drop out of the history, so undoing everything does not lead back to an
    // empty field. The last check below expects 50 x's, which puts the limit at 100 of the 150
    // edits.
    EXPECT_EQ(m_text->GetValue(), wxString(150 - zowx::MyTextCtrl::kUndoLimit, 'x'));

    Type("y");
    // Clearing the history must leave the text alone: the y typed just before is still there.
    m_text->ClearUndoHistory();
    EXPECT_FALSE(m_text->CanUndo());
    EXPECT_FALSE(m_text->CanRedo());
    EXPECT_EQ(m_text->GetValue(), wxString(50, 'x') + "y");
}

TEST_F(ZoSpinCtrl, AutoDeleteHandlerLeavesWithItsWindow)
{
    auto* panel = new wxPanel(m_frame);
    auto* child = new wxButton(panel, wxID_ANY, "child");
    bool deleted = false;
    auto* handler = new CRecorder(&deleted);
    panel->PushEventHandler(handler);
    bool panelSawDestroy = false;
    panel->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        // A destroy event propagates to parents, so the child's may arrive here too. Only the one
        // whose object is the panel counts.
        panelSawDestroy |= e.GetEventObject() == panel;
        e.Skip();
    });

    // The handler must not take the end of a child for the end of its own window, or it would
    // detach too early.
    child->Destroy();  // not the handler's window
    wxTheApp->ProcessIdle();
    EXPECT_EQ(panel->GetEventHandler(), handler);
    EXPECT_FALSE(deleted);

    delete panel;  // wx asserts if a pushed handler is still on the window
    // The handler can still be read because its deletion waits for idle time. The panel is gone,
    // and only its address is compared.
    EXPECT_EQ(handler->detachedFrom, panel);
    EXPECT_TRUE(panelSawDestroy) << "the window's own handlers still get the event";
    EXPECT_FALSE(deleted) << "deleted at idle time, not inside the event";
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(deleted);
}

TEST_F(ZoSpinCtrl, ColourButtonAndComboBox)
{
    auto* button = new CColorPickerButton(m_frame, 55, wxSize(60, 20), "button");
    EXPECT_EQ(button->GetName(), "button");
    button->SetColour1(wxColour(10, 20, 30), true);
    EXPECT_EQ(button->GetColour1(), wxColour(10, 20, 30));

    // Pressing it opens the colour dialog; Cancel keeps the colour.
    struct CColourDialogAnswerer : wxModalDialogHook
    {
        int opened = 0;
        wxColour shown;
        // Any result other than wxID_NONE makes wx skip showing the dialog and use that result as
        // its answer. Returning wxID_CANCEL therefore keeps the test from blocking, while other
        // dialogs are let through.
        int Enter(wxDialog* dialog) override
        {
            if (auto* picker = dynamic_cast<wxColourDialog*>(dialog)) {
                ++opened;
                shown = picker->GetColourData().GetColour();
                return wxID_CANCEL;
            }
            return wxID_NONE;
        }
        void Exit(wxDialog*) override {}
    } hook;
    // The hook is a local object that wx refers to while it is registered, so Unregister has to
    // run before the test ends.
    hook.Register();
    wxCommandEvent click(wxEVT_BUTTON, 55);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    hook.Unregister();
    // Exactly one dialog opened, it was preset with the button's colour, and cancelling it left
    // that colour in place.
    EXPECT_EQ(hook.opened, 1);
    EXPECT_EQ(hook.shown, wxColour(10, 20, 30));
    EXPECT_EQ(button->GetColour1(), wxColour(10, 20, 30));

    wxArrayString items;
    items.Add("a");
    items.Add("b");
    auto* combo = new zowx::CZoComboBox(m_frame, wxID_ANY, "a", wxDefaultPosition,
                                        wxDefaultSize, items, "comboBox");
    EXPECT_TRUE(combo->HasFlag(wxCB_READONLY));
    EXPECT_EQ(combo->GetCount(), 2u);
}

// Real key presses through the display server.
TEST_F(ZoSpinCtrl, SmokeTypingIntoTheField)
{
    CZoSpinCtrl* spin = NewSpin(0, 1000, 0);
    // Removes the initial 0, so the field holds nothing but the typed characters.
    spin->SetText("");
    m_frame->Show();
    wxUIActionSimulator sim;
    // Without a window manager the focus follows the pointer: click into
    // the field. The focus then is on the edit, which wx reports as the
    // spin control it is part of.
    for (int i = 0; i < 50 && wxWindow::FindFocus() != spin; ++i) {
        wxYield();
        // True for rounds 5, 15, 25, 35 and 45. This makes at most five clicks, with pauses
        // between them for the focus to arrive.
        if (i % 10 == 5) {
            wxTextCtrl* edit = spin->GetEditPart();
            sim.MouseMove(edit->ClientToScreen(wxPoint(5, edit->GetSize().y / 2)));
            wxYield();
            sim.MouseClick();
            spin->SetFocus();
        }
        wxMilliSleep(20);
    }
    if (wxWindow::FindFocus() != spin)
        GTEST_SKIP() << "the display gives the test window no keyboard focus";
    sim.Text("1a2.");
    // The simulated keys come back through the display server, so the loop keeps handling events
    // for about 200 ms before the text is read.
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
    EXPECT_EQ(spin->GetText(), "12.");
    EXPECT_EQ(spin->GetValue(), 12);
    EXPECT_TRUE(spin->IsModified());
    // What the frame asks before it runs a one-key shortcut.
    EXPECT_TRUE(zowx::FocusOwnsKey(KeyEvent(wxEVT_KEY_DOWN, 'V')));
}

TEST_F(ZoSpinCtrl, ReadAndSetAsTextLikeOtherControls)
{
    CZoSpinCtrl* spin = NewSpin(0, 100, 50);
    // The helper keeps the text as given, "12.5", although the number that gets committed is 12.
    zowx::SetControlValue("12.5", spin);
    EXPECT_EQ(spin->GetText(), "12.5");
    EXPECT_EQ(spin->GetValue(), 12);
    EXPECT_FALSE(spin->IsModified()) << "setting it commits the number";
    EXPECT_EQ(zowx::GetControlValue(spin), wxString("12.5"));

    struct Case { const char* text; bool any; };
    // Only an empty or blank text reads as no value. Otherwise the text comes back as it stands,
    // with its spaces and even when it is no number, as with "abc".
    const Case cases[] = {{" 5 ", true}, {"  ", false}, {"", false}, {"abc", true}};
    for (const Case& c : cases) {
        spin->SetText(c.text);
        const std::optional<wxString> read = zowx::GetControlValue(spin);
        EXPECT_EQ(read.has_value(), c.any) << '"' << c.text << '"';
        if (read) {
            EXPECT_EQ(*read, c.text);
        }
    }
}
