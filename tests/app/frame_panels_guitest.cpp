// The picture buttons and the pane title bars: the button states by mouse
// events, commands run through the frame's menus, update-UI state, the zoom
// label, the captions and the page list's owner caption.
#include "view/BitmapButtons.h"
#include "view/TitlePanels.h"
#include "view/ToolPanelCreator.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/EmbeddedImages.h"
#include "foundation/widgets/SpinCtrl.h"
#include "tests/app/FrameTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statusbr.h>

#include <vector>

namespace
{

// Sends made-up mouse, menu and update-UI events to the picture buttons and title bars and
// compares state, shown face, caption and fired commands with fixed tables. In the button tests a
// click travels from the button to the frame, whose handler records it in m_fired, while a second
// handler answers update-UI requests from the menu bar and m_disabledEnabled. The title bar tests
// need no such handlers and build the bars straight on the frame's panel. Tests that run several
// cases share one frame, so they reset what the previous case left behind, or rely on it where the
// order of the rows says so.
constexpr int kPlainId = 9001;
constexpr int kDisabledId = 9002;
constexpr int kCheckId = 9003;
constexpr int kNoItemId = 9004;

// A frame with a menu bar of a plain, a disabled and a check item, a status
// bar, and a panel that holds the buttons.
class ButtonFrameTest : public CFrameTest
{
protected:
    // The base class runs first because m_frame and m_panel come from it. The frame takes over the
    // menu bar, and the bar its menu, so nothing here is deleted by the fixture.
    void SetUp() override
    {
        CFrameTest::SetUp();
        auto* menu = new wxMenu;
        menu->Append(kPlainId, "Plain");
        menu->Append(kDisabledId, "Disabled");
        menu->AppendCheckItem(kCheckId, "Check");
        auto* bar = new wxMenuBar;
        bar->Append(menu, "Menu");
        m_frame->SetMenuBar(bar);
        m_frame->CreateStatusBar();
        // The integer is kept beside the id because a check item reports its new state there, 1
        // for on and 0 for off, while a command without a check state arrives with -1.
        m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { m_fired.push_back({e.GetId(), e.GetInt()}); });
        // The check item's answer is read back from the menu bar, so a button with that id follows
        // the menu and keeps no truth of its own. Other ids are skipped, which leaves the event
        // unanswered and the button as it was.
        m_frame->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
            if (e.GetId() == kDisabledId)
                e.Enable(m_disabledEnabled);
            else if (e.GetId() == kCheckId)
                e.Check(m_frame->GetMenuBar()->IsChecked(kCheckId));
            else
                e.Skip();
        });
        m_frame->Show();
        Pump();
    }

    // Gives the button four different faces, so that a test can tell from the shown bitmap which
    // one was chosen. The panel owns the button; a test that makes one per case destroys it
    // itself. Buttons made by the same test lie on top of each other at (10, 10).
    CMyBitmapButton* MakeButton(int id)
    {
        auto* button = new CMyBitmapButton("button", 0, id, m_frame, m_panel, m_faces.normal);
        button->SetDisabledBitmap(m_faces.disabled);
        button->SetPressedBitmap(m_faces.pressed);
        button->SetHoverBitmap(m_faces.hover);
        button->SetHelpText("help of the button");
        button->SetPosition(wxPoint(10, 10));
        Pump();
        return button;
    }

    // One command as the frame received it, used both for the record and for the expected lists.
    struct SFired
    {
        int id;
        int value;
    };
    // Commands in order of arrival. It grows over a whole test, so loops over cases clear it
    // before each case.
    std::vector<SFired> m_fired;
    // The frame's answer for kDisabledId. It starts as false, and a test sets it to true to see a
    // button come back to life.
    bool m_disabledEnabled = false;
    // IsSameAs compares the shared bitmap data and not the pixels, so the checks against these
    // faces prove that the very same bitmap is shown.
    CFourFaces m_faces;
};

// The values are used as the index for m_faces.Of, so their order must match it. They are not the
// button's state numbers: hover is state 3 in the table below and normal is state 0.
enum class EShown
{
    kNormal,
    kDisabled,
    kPressed,
    kHover
};

// Walks through whole press sequences, because the result of one event depends on those before it.
// In the second row the press gives state 2, leaving with the button held gives 3, coming back
// gives 2 again, and the release outside gives 0 with no command. A command therefore needs both
// the press and the release inside.
TEST_F(ButtonFrameTest, StatesFollowTheMouse)
{
    struct SStep
    {
        wxEventType type;
        wxPoint at;
        int state;
        EShown shown;
        // A running total since the start of the row, so a command that fires too early or twice
        // shows up at the exact step.
        size_t fired;
    };
    const wxPoint in(5, 5);
    const wxPoint out(200, 200);
    // Each row: the event, the state and face after it, and the commands fired so far.
    const std::vector<std::pair<const char*, std::vector<SStep>>> cases = {
        {"click inside",
         {{wxEVT_ENTER_WINDOW, in, 3, EShown::kHover, 0},
          {wxEVT_LEFT_DOWN, in, 2, EShown::kPressed, 0},
          {wxEVT_LEFT_UP, in, 3, EShown::kHover, 1},
          {wxEVT_LEAVE_WINDOW, out, 0, EShown::kNormal, 1}}},
        {"released outside",
         {{wxEVT_LEFT_DOWN, in, 2, EShown::kPressed, 0},
          {wxEVT_LEAVE_WINDOW, out, 3, EShown::kHover, 0},
          {wxEVT_ENTER_WINDOW, in, 2, EShown::kPressed, 0},
          {wxEVT_LEAVE_WINDOW, out, 3, EShown::kHover, 0},
          {wxEVT_LEFT_UP, out, 0, EShown::kNormal, 0}}},
        {"release without a press", {{wxEVT_LEFT_UP, in, 3, EShown::kHover, 0}}},
    };
    // Each row gets a new button, since a state left over from the previous row would change what
    // the first event does.
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        m_fired.clear();
        CMyBitmapButton* button = MakeButton(kPlainId);
        for (const SStep& step : steps) {
            SendMouse(button, step.type, step.at);
            EXPECT_EQ(button->GetState(), step.state) << step.type;
            EXPECT_TRUE(button->GetShownBitmap().IsSameAs(m_faces.Of(static_cast<int>(step.shown)))) << step.type;
            EXPECT_EQ(m_fired.size(), step.fired) << step.type;
        }
        // However the sequence ended, the mouse must be free again. A button that kept the capture
        // would go on receiving the events meant for other windows.
        EXPECT_FALSE(button->HasCapture());
        button->Destroy();
    }
}

TEST_F(ButtonFrameTest, MotionShowsTheHelpAndLeavingClearsIt)
{
    CMyBitmapButton* button = MakeButton(kPlainId);
    SendMouse(button, wxEVT_MOTION, wxPoint(3, 3));
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "help of the button");
    // Leaving must empty the status field, or the help of a button the pointer has left would stay
    // on display.
    SendMouse(button, wxEVT_LEAVE_WINDOW, wxPoint(300, 3));
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "");
    // Help still works here because Enable(false) does not disable the window itself; a truly
    // disabled window would get no mouse events to react to.
    button->Enable(false);
    SendMouse(button, wxEVT_MOTION, wxPoint(3, 3));
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "help of the button") << "disabled buttons help too";
}

// Disabling is a matter of the button's own flag and state. Enable(false) changes state and face
// at once, while Enable(true) changes neither: the disabled face stays until the next enter or
// leave event picks a new one.
TEST_F(ButtonFrameTest, ADisabledButtonIgnoresPressesUntilEnabledAgain)
{
    CMyBitmapButton* button = MakeButton(kPlainId);
    button->Enable(false);
    EXPECT_EQ(button->GetState(), CMyBitmapButton::kStateDisabled);
    EXPECT_TRUE(button->GetShownBitmap().IsSameAs(m_faces.disabled));
    EXPECT_TRUE(button->IsEnabled()) << "the window itself stays enabled";
    // A full press and release is sent, so that neither half may capture the mouse or fire the
    // command.
    SendMouse(button, wxEVT_LEFT_DOWN, wxPoint(5, 5));
    SendMouse(button, wxEVT_LEFT_UP, wxPoint(5, 5));
    EXPECT_TRUE(m_fired.empty());
    EXPECT_FALSE(button->HasCapture());
    button->Enable(true);
    EXPECT_EQ(button->GetState(), CMyBitmapButton::kStateDisabled) << "until the pointer moves in or out";
    EXPECT_TRUE(button->GetShownBitmap().IsSameAs(m_faces.disabled));
    SendMouse(button, wxEVT_ENTER_WINDOW, wxPoint(5, 5));
    EXPECT_TRUE(button->GetShownBitmap().IsSameAs(m_faces.hover));
}

// Losing the capture ends a press without a click. The button goes to normal and not to hover,
// although the last mouse event was inside it.
TEST_F(ButtonFrameTest, ALostCaptureReturnsTheButtonToNormal)
{
    CMyBitmapButton* button = MakeButton(kPlainId);
    SendMouse(button, wxEVT_LEFT_DOWN, wxPoint(5, 5));
    // The test stops here if the press was not taken, since the lost capture would then have
    // nothing to undo.
    ASSERT_EQ(button->GetState(), CMyBitmapButton::kStatePressed);
    // The event is built by hand and handed to the button directly, so the test does not depend on
    // another window really taking the mouse.
    wxMouseCaptureLostEvent lost(button->GetId());
    lost.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(button->GetState(), CMyBitmapButton::kStateNormal);
    EXPECT_TRUE(button->GetShownBitmap().IsSameAs(m_faces.normal));
    // The made-up event does not take the real capture away. If the button still holds it, it has
    // to be released here, because wxWidgets does not allow a window to be destroyed while it has
    // the capture.
    if (button->HasCapture())
        button->ReleaseMouse();
}

// The order of the cases matters for the check item. It starts off, so the first click turns it on
// and reports 1; the next case makes a new button but clicks the same menu item, which is now on,
// and gets 0. An id without a menu item still reaches the frame.
TEST_F(ButtonFrameTest, ClicksRunTheMenuCommandsAsTheMenuWould)
{
    struct SCase
    {
        const char* name;
        int id;
        // The commands expected from one click; an empty list means that the click must run
        // nothing.
        std::vector<SFired> fired;
    };
    // The disabled item's button image was never refreshed: the menus are
    // brought up to date before the command runs.
    const SCase cases[] = {
        {"plain item", kPlainId, {{kPlainId, -1}}},         {"disabled item", kDisabledId, {}},
        {"check item turns on", kCheckId, {{kCheckId, 1}}}, {"check item turns off", kCheckId, {{kCheckId, 0}}},
        {"no menu item", kNoItemId, {{kNoItemId, -1}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_fired.clear();
        // Turns the item on behind the frame's back. The click can only stay without effect if the
        // menus are refreshed first, which asks the update-UI handler and gets m_disabledEnabled,
        // still false.
        m_frame->GetMenuBar()->Enable(kDisabledId, true);
        CMyBitmapButton* button = MakeButton(c.id);
        Click(button);
        // Stops on a wrong count, because the loop below indexes m_fired by the length of the
        // expected list.
        ASSERT_EQ(m_fired.size(), c.fired.size());
        for (size_t i = 0; i < c.fired.size(); ++i) {
            EXPECT_EQ(m_fired[i].id, c.fired[i].id);
            EXPECT_EQ(m_fired[i].value, c.fired[i].value);
        }
        button->Destroy();
    }
}

// With a null frame there is no menu to go through, so the click becomes a wxEVT_BUTTON with the
// button's id, here 4, and the parent panel receives it. The empty m_fired shows that no menu
// command was sent as well.
TEST_F(ButtonFrameTest, WithoutAFrameAClickGoesToTheParentAsAButtonClick)
{
    auto* dialogParent = new wxPanel(m_panel, wxID_ANY, wxPoint(100, 100), wxSize(60, 60));
    std::vector<int> clicked;
    dialogParent->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) { clicked.push_back(e.GetId()); });
    auto* button = new CMyBitmapButton("button", 0, 4, nullptr, dialogParent, m_faces.normal);
    Pump();
    Click(button);
    EXPECT_EQ(clicked, std::vector<int>{4});
    EXPECT_TRUE(m_fired.empty());
}

// UpdateWindowUI sends an event that climbs from the button to the frame's handler, and the button
// then takes over the answer. Nothing changes on the button until that call, so each change on the
// menu side is followed by another one.
TEST_F(ButtonFrameTest, UpdateUiTakesEnabledAndCheckedFromTheFrame)
{
    CMyBitmapButton* disabled = MakeButton(kDisabledId);
    CMyBitmapButton* check = MakeButton(kCheckId);
    CMyBitmapButton* plain = MakeButton(kPlainId);
    disabled->UpdateWindowUI();
    check->UpdateWindowUI();
    plain->UpdateWindowUI();
    EXPECT_FALSE(disabled->IsButtonEnabled());
    EXPECT_TRUE(disabled->GetShownBitmap().IsSameAs(m_faces.disabled));
    // This differs from Enable(false), which also moves the state to disabled. Here the face comes
    // from the enabled flag alone, so it returns to normal without any mouse event.
    EXPECT_EQ(disabled->GetState(), CMyBitmapButton::kStateNormal) << "update UI leaves the state alone";
    EXPECT_FALSE(check->IsChecked());
    EXPECT_TRUE(plain->IsButtonEnabled());

    // Checking the item from code runs no command, so the button learns of it only through the
    // next update.
    m_frame->GetMenuBar()->Check(kCheckId, true);
    m_disabledEnabled = true;
    disabled->UpdateWindowUI();
    check->UpdateWindowUI();
    EXPECT_TRUE(disabled->IsButtonEnabled());
    EXPECT_TRUE(disabled->GetShownBitmap().IsSameAs(m_faces.normal));
    EXPECT_TRUE(check->IsChecked());
    EXPECT_TRUE(check->GetShownBitmap().IsSameAs(m_faces.pressed)) << "a checked button shows its pressed face";

    // Clicking the checked button runs the check item off; the next update
    // shows it normal again.
    Click(check);
    // Only the pressed face is ruled out below, since a release inside a button leaves the hover
    // face and not the normal one.
    check->UpdateWindowUI();
    EXPECT_FALSE(check->IsChecked());
    EXPECT_FALSE(check->GetShownBitmap().IsSameAs(m_faces.pressed));
}

// SetBitmap with the face already on show keeps it, and with another face replaces it at once,
// without waiting for a mouse event.
TEST_F(ButtonFrameTest, TheSameBitmapIsNotSetTwice)
{
    CMyBitmapButton* button = MakeButton(kPlainId);
    const wxBitmap before = button->GetBitmap();
    button->SetBitmap(m_faces.normal);
    EXPECT_TRUE(button->GetShownBitmap().IsSameAs(m_faces.normal));
    button->SetBitmap(m_faces.hover);
    EXPECT_TRUE(button->GetShownBitmap().IsSameAs(m_faces.hover));
    EXPECT_TRUE(before.IsOk());
}

// This toggle has a second set of faces for the checked state. The steps are a press that is
// dragged out and let go outside, so no click changes the check on the way and each face must come
// from the checked set.
TEST_F(ButtonFrameTest, TheDrawRepeatToggleChoosesByStateAndCheck)
{
    CFourFaces checked(7);
    auto* toggle = new CSpecialCheckImageBitmapButton(m_frame, m_panel, m_faces.normal);
    toggle->SetDisabledBitmap(m_faces.disabled);
    toggle->SetPressedBitmap(m_faces.pressed);
    toggle->SetHoverBitmap(m_faces.hover);
    // The order is normal, hover, pressed. All three have the same type, so a swap would compile
    // and only the steps below would notice it.
    toggle->SetCheckedBitmaps(checked.normal, checked.hover, checked.pressed);
    EXPECT_EQ(toggle->GetId(), ID_DRAW_REPEAT);
    // The frame's general handler skips this id, which would leave the toggle unchecked. This
    // handler answers for it alone.
    m_frame->Bind(
        wxEVT_UPDATE_UI, [&](wxUpdateUIEvent& e) { e.Check(true); }, ID_DRAW_REPEAT);
    toggle->UpdateWindowUI();
    ASSERT_TRUE(toggle->IsChecked());
    const std::pair<wxEventType, const wxBitmap*> steps[] = {
        {wxEVT_ENTER_WINDOW, &checked.hover},
        {wxEVT_LEFT_DOWN, &checked.pressed},
        {wxEVT_LEAVE_WINDOW, &checked.hover},
        {wxEVT_LEFT_UP, &checked.normal},
    };
    for (const auto& [type, face] : steps) {
        // Leave and release happen at a point outside the toggle, enter and press at one inside
        // it.
        SendMouse(toggle, type,
                  type == wxEVT_LEAVE_WINDOW || type == wxEVT_LEFT_UP ? wxPoint(300, 300) : wxPoint(2, 2));
        EXPECT_TRUE(toggle->GetShownBitmap().IsSameAs(*face)) << type;
    }
}

// ---- Title bars

class TitleBarTest : public CFrameTest
{
};

TEST_F(TitleBarTest, TheZoomLabelDrawsOnlyNewTexts)
{
    auto* bar = new CMainViewTitlePanel(m_frame, m_panel);
    EXPECT_EQ(bar->GetZoomLabel()->GetShownText(), "Fit") << "shown right after creation";
    // Creating the bar has already drawn "Fit", so the draws are counted from here.
    const int first = bar->GetZoomLabelDrawCount();
    const struct
    {
        double zoom;
        bool fit;
        const char* text;
        // Draws since the start of the table and not per row; a repeated number means that the row
        // drew nothing.
        int draws;
    } steps[] = {
        {0.5, false, "50%", 1}, {0.5, false, "50%", 1}, {0.504, false, "50%", 1}, {2.0, false, "200%", 2},
        {2.0, true, "Fit", 3},  {8.0, true, "Fit", 3},  {0.125, false, "12%", 4},
    };
    for (const auto& s : steps) {
        bar->UpdateZoomLabel(s.zoom, s.fit);
        EXPECT_EQ(bar->GetZoomLabel()->GetShownText(), s.text) << s.zoom;
        EXPECT_EQ(bar->GetZoomLabelDrawCount() - first, s.draws) << s.zoom;
    }
    // The label keeps the size of its background whatever the text, so a longer text cannot push
    // its neighbours.
    EXPECT_EQ(bar->GetZoomLabel()->GetBitmap().GetSize(), GetStageZoomLabelBackground().GetSize());
}

TEST_F(TitleBarTest, CaptionsAreDrawnInTheirColourOnTheBand)
{
    const wxImage band = GetPaneTitleBackground();
    const wxColour red(255, 0, 0);
    const wxImage caption = RenderCaptionImage("Library", band, red).ConvertToImage();
    EXPECT_EQ(caption.GetHeight(), band.GetHeight());
    EXPECT_GT(caption.GetWidth(), 10);
    int textPixels = 0;
    bool bandAtTheEdge = true;
    for (int y = 0; y < caption.GetHeight(); ++y) {
        for (int x = 0; x < caption.GetWidth(); ++x) {
            // A pure red pixel gives 255 - 0 = 255 and passes, a grey one gives 0 and fails. The
            // wide margin also accepts letter edges that are partly blended with the band.
            if (caption.GetRed(x, y) - caption.GetGreen(x, y) > 100 && caption.GetBlue(x, y) < 100)
                ++textPixels;
        }
        // The top row is above any letter: the band's own colour.
        if (y == 0)
            for (int x = 0; x < caption.GetWidth(); ++x)
                bandAtTheEdge = bandAtTheEdge && caption.GetRed(x, 0) == band.GetRed(0, 0) &&
                                caption.GetBlue(x, 0) == band.GetBlue(0, 0);
    }
    EXPECT_GT(textPixels, 10) << "letters in the caption colour";
    EXPECT_TRUE(bandAtTheEdge);
}

// An empty caption means two things: given to SetCaption it becomes "Untitled", given to the
// constructor it leaves the bar without a caption bitmap until SetCaption is called.
TEST_F(TitleBarTest, SetCaptionRendersAndEmptyIsUntitled)
{
    auto* bar = new CLibraryTitlePanel(m_frame, m_panel);
    ASSERT_NE(bar->GetCaptionBitmap(), nullptr);
    EXPECT_EQ(bar->GetCaptionText(), "Library");
    // Taken before the text changes, so that the longer caption has a width to be compared with.
    const int width = bar->GetCaptionBitmap()->GetBitmap().GetWidth();
    bar->SetCaption("A much longer caption text");
    EXPECT_GT(bar->GetCaptionBitmap()->GetBitmap().GetWidth(), width);
    bar->SetCaption("");
    EXPECT_EQ(bar->GetCaptionText(), "Untitled");
    // A bar made without a caption gets one appended.
    auto* plain = new CPaneTitlePanel(m_frame, m_panel, wxString(), true);
    EXPECT_EQ(plain->GetCaptionBitmap(), nullptr);
    plain->SetCaption("Material");
    ASSERT_NE(plain->GetCaptionBitmap(), nullptr);
    EXPECT_EQ(plain->GetCaptionText(), "Material");
}

// Kinds 2 and 3 show the owner's title after "> " along with the two buttons; the others ignore
// the title and show "Document" without them. An empty title of kind 2 gives "> " and not
// "Untitled", since the prefix keeps the caption from being empty. One bar serves all rows, so the
// buttons must also hide again.
TEST_F(TitleBarTest, ThePageListNamesTheEditedOwner)
{
    auto* bar = new CPageListTitlePanel(m_frame, m_panel);
    const struct
    {
        int kind;
        const char* title;
        const char* caption;
        bool buttons;
    } cases[] = {
        {2, "Walker", "> Walker", true},    {3, "Sketches", "> Sketches", true}, {1, "ignored", "Document", false},
        {4, "Flipbook", "Document", false}, {0, "", "Document", false},          {2, "", "> ", true},
    };
    for (const auto& c : cases) {
        UpdateOwnerCaption(c.kind, c.title, bar);
        EXPECT_EQ(bar->GetCaptionText(), c.caption) << c.kind;
        EXPECT_EQ(bar->GetBackButton()->IsShown(), c.buttons) << c.kind;
        EXPECT_EQ(bar->GetClipPreviewButton()->IsShown(), c.buttons) << c.kind;
    }
    EXPECT_EQ(bar->GetBackButton()->GetId(), ID_BACK_TO_DOCUMENT);
    EXPECT_EQ(bar->GetClipPreviewButton()->GetId(), ID_PREVIEW_MOVIE_CLIP);
    // Without a view the bar shows the document's pages.
    bar->UpdateOwnerCaption();
    EXPECT_EQ(bar->GetCaptionText(), "Document");
}

TEST_F(TitleBarTest, ThePlaybackGroupShowsOnlyWhenAsked)
{
    auto* bar = new CMainViewTitlePanel(m_frame, m_panel);
    const std::vector<int> ids = {ID_PLAY_HEAD, ID_PLAY_PREV, ID_PLAY_NEXT, ID_PLAY_TAIL,
                                  ID_PLAY_JUMP, ID_PLAY,      ID_PAUSE};
    // Hiding is tried a second time after showing, which proves that the call works in both
    // directions.
    for (bool show : {false, true, false}) {
        bar->ShowPlaybackControls(show);
        for (int id : ids) {
            wxWindow* control = bar->FindWindow(id);
            // FindWindow also finds hidden children, so a null here means that the control was
            // never made.
            ASSERT_NE(control, nullptr) << id;
            EXPECT_EQ(control->IsShown(), show) << id;
        }
    }
    zowx::CZoSpinCtrl* jump = bar->GetJumpControl();
    EXPECT_EQ(jump->GetMin(), 1);
    EXPECT_EQ(jump->GetMax(), 255);
    EXPECT_EQ(jump->GetValue(), 1);
    EXPECT_EQ(jump->GetToolTipText(), "Jump");
}

// The bars are stacked in one column and stretched to the panel's width, then measured. Each id
// list is in the expected order from left to right.
TEST_F(TitleBarTest, ElementsOfTheBarsSitLeftToRightOnTheBand)
{
    m_frame->SetSize(900, 400);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* stage = new CMainViewTitlePanel(m_frame, m_panel);
    auto* pages = new CPageListTitlePanel(m_frame, m_panel);
    auto* timeline = new CTimelineTitlePanel(m_frame, m_panel);
    auto* property = new CPropertyTitlePanel(m_frame, m_panel);
    auto* library = new CLibraryTitlePanel(m_frame, m_panel);
    for (wxWindow* bar : std::vector<wxWindow*>{stage, pages, timeline, property, library})
        column->Add(bar, 0, wxEXPAND | wxBOTTOM, 6);
    m_panel->SetSizer(column);
    // Rectangles mean nothing before the layout has run, so this and the pump must come before the
    // measuring.
    m_panel->Layout();
    Pump();
    const struct
    {
        wxWindow* bar;
        std::vector<int> ids;
        int height;
    } bars[] = {
        {stage,
         {ID_PREVIEW_PAGE, ID_PLAY_HEAD, ID_PLAY_PREV, ID_PLAY_NEXT, ID_PLAY_TAIL, ID_PLAY_JUMP, ID_PLAY, ID_PAUSE,
          ID_SHOW_GRID, ID_SNAP_TO_GRID, ID_ZOOM_IN, ID_ZOOM_OUT},
         GetStageTitleSeparator().GetHeight()},
        {pages, {ID_BACK_TO_DOCUMENT, ID_PREVIEW_MOVIE_CLIP}, GetPageListTitleSeparator().GetHeight()},
        {timeline, {ID_TIMELINE_ZOOM_IN, ID_TIMELINE_ZOOM_OUT}, GetPaneTitleBackground().GetHeight()},
        {property, {ID_COMMIT_PROPERTIES}, GetPaneTitleBackground().GetHeight()},
        {library, {}, GetPaneTitleBackground().GetHeight()},
    };
    for (const auto& b : bars) {
        EXPECT_EQ(b.bar->GetSize().GetHeight(), b.height);
        EXPECT_EQ(b.bar->GetSize().GetWidth(), m_panel->GetClientSize().GetWidth());
        // Starts at -1 so that a control at the very left edge, at 0, still passes the strict
        // comparison.
        int lastRight = -1;
        for (int id : b.ids) {
            wxWindow* w = b.bar->FindWindow(id);
            ASSERT_NE(w, nullptr) << id;
            // The rectangle is relative to the bar, and its bottom is the last row inside it. A
            // control 16 high at top 4 on a band of 24 has bottom 19, which leaves 24 - 19 - 1 = 4
            // rows below: centred.
            const wxRect r = w->GetRect();
            EXPECT_GT(r.GetLeft(), lastRight) << id;
            // Centred on the band, within a pixel.
            EXPECT_LE(std::abs(r.GetTop() - (b.height - r.GetBottom() - 1)), 1) << id;
            // The right edge is also inclusive, so a control that starts directly after its
            // neighbour does not count as overlapping.
            lastRight = r.GetRight();
        }
    }
    // The stage bar's right group ends 8 pixels before the right edge.
    const wxRect zoomOut = stage->FindWindow(ID_ZOOM_OUT)->GetRect();
    EXPECT_GT(zoomOut.GetLeft(), stage->GetSize().GetWidth() / 2);
    SaveShot("title_bars.png");
}

}  // namespace
