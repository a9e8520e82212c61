// The property pane and the timeline in the program's main frame at its
// default layout, driven by the X server's own input: a circle with a fade
// and a move is selected by a click on its timeline row, its two unit
// buttons stand in the Animation box below the selection line, and their
// menu removes a unit or shows its properties. Units hidden by "Show Move
// Transition" get no bar and no pick; the rows of a rectangle, a text and
// the document stay inside the pane; Tab and Shift+Tab walk every field in
// the order of the rows, and the wheel scrolls the pane.
#include "PaneTestSupport.h"

#include "foundation/widgets/SpinCtrl.h"

#include "dialogs/ProgramDialogs.h"
#include "foundation/base/CommandIds.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"
#include "panes/PropertyCanvas.h"
#include "panes/TimelineCanvas.h"

#include <wx/cmdproc.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <functional>

using namespace panes_test;

namespace
{

constexpr int kTitleTag = 0x2000;
constexpr int kFlashVersionTag = 0x4210;
constexpr int kWidthTag = 0x2110;
constexpr int kChangeAnimationId = 8345;

// Runs the action once the modal loop the next input opens (a popup menu)
// has started: a timer fires inside that loop.
class CLater : public wxTimer
{
public:
    explicit CLater(std::function<void()> action) : m_action(std::move(action)) {}
    void Notify() override { m_action(); }

private:
    std::function<void()> m_action;
};

// Every shown window inside the pane, at any depth.
void CollectShown(wxWindow* window, std::vector<wxWindow*>& shown)
{
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel() || wxTheApp->IsScheduledForDestruction(child))
            continue;
        shown.push_back(child);
        CollectShown(child, shown);
    }
}

// The windows Tab stops at: the pane's controls that take the keyboard, a
// number field through its edit.
bool IsTabStop(wxWindow* window)
{
    if (!window->IsEnabled() || dynamic_cast<wxStaticText*>(window) || dynamic_cast<wxStaticBox*>(window))
        return false;
    if (dynamic_cast<zowx::CZoSpinCtrl*>(window) || dynamic_cast<zowx::CZoSpinCtrl*>(window->GetParent()))
        return dynamic_cast<wxTextCtrl*>(window) != nullptr;
    return window->CanAcceptFocusFromKeyboard();
}

// A short text of where a window stands, for messages.
std::string Describe(const wxWindow* window)
{
    if (!window)
        return "nothing";
    const wxWindow* named = dynamic_cast<const zowx::CZoSpinCtrl*>(window->GetParent()) ? window->GetParent() : window;
    return wxString::Format("%s '%s' named %s (%s) at %d,%d", named->GetClassInfo()->GetClassName(), named->GetLabel(),
                            named->GetName(), window->GetClassInfo()->GetClassName(), named->GetScreenPosition().x,
                            named->GetScreenPosition().y)
        .utf8_string();
}

class PropertyPaneInput : public stage_test::CMainFrameTest
{
protected:
    void SetUp() override
    {
        stage_test::CMainFrameTest::SetUp();
        m_frame->SetSize(0, 0, 1280, 1000);
        m_frame->Layout();
        m_page = m_view->GetDocRoot()->GetPage(0);
        while (m_page->GetItemCount() > 0)
            m_page->RemoveItem(0);
        m_page->SetInt(NPropId::kFrameCount, 100);
        m_circle = CZoOvalItem::Create();
        m_circle->SetString(NPropId::kTitle, "Circle");
        m_circle->SetInt(NPropId::kFrameCount, 60);
        m_fade = m_circle->AddFadeUnit(10, true);
        m_move = m_circle->IZoMoveUnitOwner::CreateUnitAt(20);
        m_page->AppendItem(m_circle);
        m_rect = CZoRectItem::Create();
        m_rect->SetString(NPropId::kTitle, "Rectangle");
        m_rect->SetInt(NPropId::kFrameCount, 80);
        m_page->AppendItem(m_rect);
        m_text = CZoTextItem::Create();
        m_text->SetString(NPropId::kTitle, "Words");
        m_text->SetInt(NPropId::kFrameCount, 50);
        m_page->AppendItem(m_text);
        m_view->GetSelectionModel().SelectFirstPage();
        m_doc->UpdateAllViews();
        m_timeline = dynamic_cast<CTLItemCanvas*>(m_frame->GetPane(NViewPane::kTimeline));
        m_pane = m_frame->m_propertyCanvas;
        ASSERT_NE(m_timeline, nullptr);
        ASSERT_NE(m_pane, nullptr);
        m_frame->Raise();
        m_timeline->RebuildModels();
        Pump(20);
    }
    void TearDown() override
    {
        if (m_doc)
            m_doc->Modify(false);
        stage_test::CMainFrameTest::TearDown();
    }

    // A real click at a client point of the window.
    void Click(wxWindow* window, const wxPoint& client)
    {
        m_input.MouseMove(window->ClientToScreen(client));
        Pump(3);
        m_input.MouseClick();
        Pump(5);
    }
    // A click on the timeline row's title, and the wait until the pane shows
    // the selection.
    void ClickRow(int row, const wxString& line)
    {
        const wxRect rect = CTLItemPainter(*m_view).GetCellRect(row, wxSize());
        Click(m_timeline, wxPoint(60, rect.y + 10));
        EXPECT_TRUE(PumpUntil([&] { return SelectionLine() == line; })) << SelectionLine().utf8_string();
        Pump(10);
    }
    wxString SelectionLine() const
    {
        auto* line = dynamic_cast<wxStaticText*>(m_pane->FindRowWindow(CPropertyCanvas::kSelectionLineId));
        return line ? line->GetLabel() : wxString();
    }
    // What the pane shows: a timeline row's item, or the document.
    struct SShown
    {
        const char* name;
        int row;  // -1: the document
        const char* line;
    };
    static constexpr SShown kShownCases[] = {
        {"rectangle", 1, "1 Rectangle selected"},
        {"text", 2, "1 Text selected"},
        {"document", -1, ""},
    };
    void Show(const SShown& shown)
    {
        if (shown.row >= 0) {
            ClickRow(shown.row, shown.line);
            return;
        }
        m_view->SelectObject(m_view->GetDocRoot(), true);
        m_view->UpdatePropertyPane(false);
        Pump(20);
    }
    // Clicks the unit button and chooses the menu's entry (0 the first) with
    // the keyboard once the menu is up.
    void ChooseFromUnitMenu(wxWindow* button, int entry)
    {
        // Scrolled into view first, as a user would.
        const int top = button->GetScreenPosition().y - m_pane->GetScreenPosition().y;
        int x = 0, y = 0;
        m_pane->GetViewStart(&x, &y);
        m_pane->Scroll(x, std::max(0, y + top - 40));
        Pump(10);
        CLater keys([this, entry] {
            SaveScreenshot("unit_menu");
            for (int i = 0; i <= entry; ++i)
                m_input.Char(WXK_DOWN);
            m_input.Char(WXK_RETURN);
        });
        keys.StartOnce(500);
        Click(button, wxPoint(20, button->GetSize().y / 2));
        PumpUntil([&] { return !keys.IsRunning(); });
        Pump(20);
    }
    size_t Commands() const { return m_doc->GetCommandProcessor()->GetCommands().GetCount(); }
    // The shown windows of the pane that do not lie whole in its client area.
    std::vector<wxString> WindowsOutsideThePane()
    {
        const wxRect client(m_pane->ClientToScreen(wxPoint(0, 0)), m_pane->GetClientSize());
        std::vector<wxWindow*> shown;
        CollectShown(m_pane, shown);
        std::vector<wxString> outside;
        for (wxWindow* window : shown)
            // Rows below the visible part are scrolled to; sideways nothing
            // may be cut.
            if (window->GetScreenRect().GetLeft() < client.GetLeft() ||
                window->GetScreenRect().GetRight() > client.GetRight())
                outside.push_back(wxString::Format("%s '%s' at %d,%d %dx%d, the pane's client area %d,%d %dx%d",
                                                   window->GetClassInfo()->GetClassName(), window->GetLabel(),
                                                   window->GetScreenRect().x, window->GetScreenRect().y,
                                                   window->GetScreenRect().width, window->GetScreenRect().height,
                                                   client.x, client.y, client.width, client.height));
        return outside;
    }

    // The pane's tab stops in the order of the rows on screen: top to
    // bottom, and left to right in a row.
    std::vector<wxWindow*> TabStopsOnScreen()
    {
        std::vector<wxWindow*> shown;
        CollectShown(m_pane, shown);
        std::vector<wxWindow*> stops;
        std::copy_if(shown.begin(), shown.end(), std::back_inserter(stops), IsTabStop);
        std::stable_sort(stops.begin(), stops.end(), [](wxWindow* a, wxWindow* b) {
            const wxRect ra = a->GetScreenRect();
            const wxRect rb = b->GetScreenRect();
            const bool sameRow = ra.GetBottom() >= rb.GetTop() && rb.GetBottom() >= ra.GetTop();
            return sameRow ? ra.x < rb.x : ra.y < rb.y;
        });
        return stops;
    }
    // Presses Tab (or Shift+Tab) and checks that the focus arrives at the
    // window, shown whole inside the pane, with a field's text selected.
    void TabTo(wxWindow* expected, bool back)
    {
        wxWindow* from = wxWindow::FindFocus();
        m_input.Char(WXK_TAB, back ? wxMOD_SHIFT : wxMOD_NONE);
        PumpUntil([&] { return wxWindow::FindFocus() != from; }, 2);
        Pump(3);
        wxWindow* focus = wxWindow::FindFocus();
        // The toolkit names a number field as the focused window when its
        // edit has the keyboard.
        if (focus && focus == expected->GetParent() && dynamic_cast<zowx::CZoSpinCtrl*>(focus))
            focus = expected;
        ASSERT_EQ(focus, expected) << (back ? "Shift+Tab" : "Tab") << " from " << Describe(from) << " went to "
                                   << Describe(focus) << ", not to " << Describe(expected);
        const wxRect client(m_pane->ClientToScreen(wxPoint(0, 0)), m_pane->GetClientSize());
        EXPECT_TRUE(client.Contains(focus->GetScreenRect())) << Describe(focus) << " is not scrolled into view";
        if (auto* field = dynamic_cast<wxTextCtrl*>(focus); field && !field->GetValue().empty()) {
            const auto whole = [field] {
                long a = 0, b = 0;
                field->GetSelection(&a, &b);
                return a == 0 && b == field->GetLastPosition();
            };
            EXPECT_TRUE(PumpUntil(whole, 1)) << Describe(focus) << ": its text is not selected";
        }
    }
    // A real click into the window until it has the keyboard: without a
    // window manager the X focus follows the pointer, so the press may come
    // before the frame has the keyboard.
    void ClickIntoUntilFocused(wxWindow* window, wxWindow* focused)
    {
        for (int i = 0; i < 3 && wxWindow::FindFocus() != focused; ++i) {
            Click(window, wxPoint(window->GetSize().x / 2, window->GetSize().y / 2));
            PumpUntil([&] { return wxWindow::FindFocus() == focused; }, 1);
        }
        ASSERT_EQ(wxWindow::FindFocus(), focused);
    }
    // Turns the real wheel at the screen point, notches away from the user
    // when positive, towards the user when negative.
    void TurnWheel(const wxPoint& at, int notches)
    {
        m_input.MouseMove(at);
        Pump(3);
        const int button = notches > 0 ? 4 : 5;
        wxExecute(wxString::Format("xdotool click --repeat %d --delay 30 %d", std::abs(notches), button),
                  wxEXEC_SYNC | wxEXEC_NODISABLE);
        Pump(10);
    }

    wxUIActionSimulator m_input;
    std::shared_ptr<CZoPage> m_page;
    std::shared_ptr<CZoOvalItem> m_circle;
    std::shared_ptr<CZoAlphaUnit> m_fade;
    std::shared_ptr<CZoMoveUnit> m_move;
    std::shared_ptr<CZoRectItem> m_rect;
    std::shared_ptr<CZoTextItem> m_text;
    CTLItemCanvas* m_timeline = nullptr;
    CPropertyCanvas* m_pane = nullptr;
};

TEST_F(PropertyPaneInput, UnitButtonsStandInTheirBoxAndTheirMenuWorks)
{
    ClickRow(0, "1 Circle selected");
    wxWindow* fade = m_pane->FindWindow(CPropertyCanvas::kFirstUnitButtonId);
    wxWindow* move = m_pane->FindWindow(CPropertyCanvas::kFirstUnitButtonId + 1);
    wxWindow* header = m_pane->FindRowWindow(CPropertyCanvas::kSelectionLineId);
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(move, nullptr);
    ASSERT_NE(header, nullptr);
    auto* box = dynamic_cast<wxStaticBox*>(fade->GetParent());
    ASSERT_NE(box, nullptr) << "the buttons belong to the Animation box";
    const wxRect boxRect = box->GetScreenRect();
    const wxRect add = m_pane->FindWindow(ID_ADD_ANIMATION)->GetScreenRect();
    // In the order of the units: the fade, the move, then Add Animation.
    EXPECT_LT(fade->GetScreenRect().GetBottom(), move->GetScreenRect().GetTop());
    EXPECT_LT(move->GetScreenRect().GetBottom(), add.GetTop());
    for (const wxRect& r : {fade->GetScreenRect(), move->GetScreenRect(), add}) {
        EXPECT_TRUE(boxRect.Contains(r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
        EXPECT_FALSE(r.Intersects(header->GetScreenRect())) << "over the selection line at " << r.y;
        EXPECT_GT(r.GetTop(), header->GetScreenRect().GetBottom());
    }
    SaveScreenshot("unit_buttons");

    // Remove, from the move's menu: one undo step.
    const size_t before = Commands();
    ChooseFromUnitMenu(move, 1);
    EXPECT_EQ(m_circle->IZoMoveUnitOwner::GetCount(), 0);
    EXPECT_EQ(m_circle->IZoAlphaUnitOwner::GetCount(), 1);
    EXPECT_EQ(Commands(), before + 1);
    ASSERT_TRUE(m_doc->GetCommandProcessor()->Undo());
    EXPECT_EQ(m_circle->IZoMoveUnitOwner::GetCount(), 1);
    Pump(10);

    // Properties, from the fade's menu: the unit is selected and the pane
    // shows its rows.
    ClickRow(0, "1 Circle selected");
    fade = m_pane->FindWindow(CPropertyCanvas::kFirstUnitButtonId);
    ASSERT_NE(fade, nullptr);
    ChooseFromUnitMenu(fade, 0);
    const ZoObjVector selected = CTLItemPainter(*m_view).GetSelectedObjectList();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front(), m_circle->IZoAlphaUnitOwner::GetAt(0));
    EXPECT_NE(m_pane->FindRowWindow(kChangeAnimationId), nullptr) << "the unit's own rows";
}

TEST_F(PropertyPaneInput, HiddenUnitsHaveNoBarAndNoPick)
{
    m_circle->SetBool(NPropId::kShowMoveTransition, false);
    m_doc->UpdateAllViews();
    m_timeline->RebuildModels();
    Pump(20);
    const CTLItemPainter painter(*m_view);
    const wxRect circleRow = painter.GetCellRect(0, wxSize());
    const wxRect rectRow = painter.GetCellRect(1, wxSize());
    EXPECT_EQ(circleRow.height, 24) << "no unit rows";
    // Where the hidden units' bars were drawn, over the rectangle's row.
    const int x = 140 + 5 * 8;
    for (int y = circleRow.y + 20; y < circleRow.y + 40; ++y) {
        const auto hit = m_timeline->PickPart(wxPoint(x, y));
        EXPECT_TRUE(hit.second != m_fade && hit.second != m_move) << "a hidden unit is picked at " << y;
    }
    EXPECT_EQ(painter.FindRowPath(m_move), SelectionPath()) << "a hidden unit has no row";
    SaveScreenshot("hidden_units");
    // A click there selects the rectangle.
    Click(m_timeline, wxPoint(x, rectRow.y + 6));
    EXPECT_TRUE(PumpUntil([&] { return SelectionLine() == "1 Rectangle selected"; })) << SelectionLine();
    const ZoObjVector selected = CTLItemPainter(*m_view).GetSelectedObjectList();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front(), m_rect);

    // Removing a hidden unit through its button takes that unit only.
    ClickRow(0, "1 Circle selected");
    wxWindow* move = m_pane->FindWindow(CPropertyCanvas::kFirstUnitButtonId + 1);
    ASSERT_NE(move, nullptr);
    ChooseFromUnitMenu(move, 1);
    EXPECT_EQ(m_page->GetItemCount(), 3);
    EXPECT_EQ(m_circle->IZoMoveUnitOwner::GetCount(), 0);
    EXPECT_EQ(m_circle->IZoAlphaUnitOwner::GetCount(), 1);
}

TEST_F(PropertyPaneInput, RowsStayInsideThePaneAndTabWalksTheFields)
{
    for (const SShown& c : kShownCases) {
        SCOPED_TRACE(c.name);
        Show(c);
        SaveScreenshot(wxString("pane_") + c.name);
        for (const wxString& window : WindowsOutsideThePane())
            ADD_FAILURE() << window << " extends past the pane";
        std::vector<wxWindow*> shown;
        CollectShown(m_pane, shown);
        for (wxWindow* window : shown)
            if (auto* combo = dynamic_cast<wxComboBox*>(window)) {
                int longest = 0;
                for (const wxString& entry : combo->GetStrings())
                    longest = std::max(longest, combo->GetTextExtent(entry).x);
                EXPECT_GE(combo->GetSize().x, longest + 30) << combo->GetStrings()[0];
            }
    }

    // Tab and Shift+Tab from the title field.
    ClickRow(1, "1 Rectangle selected");
    wxWindow* title = m_pane->FindPropertyControl(kTitleTag);
    ASSERT_NE(title, nullptr);
    m_pane->Scroll(0, 0);
    Pump(10);
    // Without a window manager the X focus follows the pointer, so the
    // press may come before the frame has the keyboard: pressed again then.
    for (int i = 0; i < 3 && wxWindow::FindFocus() != title; ++i) {
        Click(title, wxPoint(title->GetSize().x / 2, title->GetSize().y / 2));
        PumpUntil([&] { return wxWindow::FindFocus() == title; }, 1);
    }
    ASSERT_EQ(wxWindow::FindFocus(), title);
    // An edited title is committed as the focus leaves it.
    m_input.Char(WXK_END);
    m_input.Text("s");
    Pump(5);
    m_input.Char(WXK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() != title; }, 2)) << "Tab leaves the title field";
    wxWindow* next = wxWindow::FindFocus();
    EXPECT_TRUE(next && (next == m_pane || m_pane->IsDescendant(next)));
    EXPECT_TRUE(PumpUntil([&] { return m_rect->GetString(NPropId::kTitle) == "Rectangles"; }, 2));
    m_input.Char(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == m_pane->FindPropertyControl(kTitleTag); }, 2))
        << "Shift+Tab comes back";
}

// Tab from the title field walks down to the last control of the pane, and
// Shift+Tab from there walks back up to the first, each stop in the order
// of the rows, a number field's edit included and its buttons left out.
TEST_F(PropertyPaneInput, TabWalksEveryFieldInTheOrderOfTheRows)
{
    for (const SShown& c : kShownCases) {
        SCOPED_TRACE(c.name);
        Show(c);
        m_pane->Scroll(0, 0);
        Pump(10);
        const std::vector<wxWindow*> stops = TabStopsOnScreen();
        wxWindow* title = m_pane->FindPropertyControl(kTitleTag);
        ASSERT_NE(title, nullptr);
        const auto first = std::find(stops.begin(), stops.end(), title);
        ASSERT_NE(first, stops.end()) << "the title is a tab stop";
        const size_t numbers = std::count_if(stops.begin(), stops.end(), [](wxWindow* w) {
            return dynamic_cast<zowx::CZoSpinCtrl*>(w->GetParent()) != nullptr;
        });
        EXPECT_GE(numbers, 2u) << "the number fields are tab stops";
        ClickIntoUntilFocused(title, title);
        for (auto it = first + 1; it != stops.end() && !HasFatalFailure(); ++it) {
            TabTo(*it, false);
            if ((*it)->GetParent() == m_pane->FindPropertyControl(kWidthTag))
                SaveScreenshot(std::string("tab_width_") + c.name);
        }
        for (auto it = stops.rbegin() + 1; it != stops.rend() && !HasFatalFailure(); ++it)
            TabTo(*it, true);
    }
}

// The wheel over a number field that does not have the keyboard scrolls the
// pane and leaves the number alone.
TEST_F(PropertyPaneInput, TheWheelScrollsThePaneNotTheFieldUnderThePointer)
{
    if (!wxFileName::IsFileExecutable("/usr/bin/xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    ClickRow(1, "1 Rectangle selected");
    m_pane->Scroll(0, 0);
    Pump(10);
    wxWindow* title = m_pane->FindPropertyControl(kTitleTag);
    ASSERT_NE(title, nullptr);
    ClickIntoUntilFocused(title, title);
    std::vector<zowx::CZoSpinCtrl*> numbers;
    for (wxWindow* stop : TabStopsOnScreen())
        if (auto* spin = dynamic_cast<zowx::CZoSpinCtrl*>(stop->GetParent()))
            numbers.push_back(spin);
    ASSERT_FALSE(numbers.empty());
    const std::vector<wxString> before = [&] {
        std::vector<wxString> texts;
        for (auto* spin : numbers)
            texts.push_back(spin->GetText());
        return texts;
    }();
    const double width = m_rect->GetDouble(NPropId::kWidth);
    const size_t commands = Commands();
    // Over the first number's edit, then over its buttons.
    zowx::CZoSpinCtrl* number = numbers.front();
    for (wxWindow* part :
         {static_cast<wxWindow*>(number->GetEditPart()), static_cast<wxWindow*>(number->GetButtonPart())}) {
        m_pane->Scroll(0, 0);
        Pump(10);
        const wxRect r = part->GetScreenRect();
        TurnWheel(wxPoint(r.x + r.width / 2, r.y + r.height / 2), -3);
        EXPECT_GE(m_pane->GetViewStart().y, 3 * 20) << "each notch scrolls the pane down by about a row";
        for (size_t i = 0; i < numbers.size(); ++i)
            EXPECT_EQ(numbers[i]->GetText(), before[i]) << Describe(numbers[i]->GetEditPart());
    }
    EXPECT_EQ(wxWindow::FindFocus(), title);
    EXPECT_EQ(m_rect->GetDouble(NPropId::kWidth), width);
    EXPECT_EQ(Commands(), commands) << "the wheel changed nothing";

    // With the keyboard in the number, the wheel over its buttons steps it.
    m_pane->Scroll(0, 0);
    Pump(10);
    ClickIntoUntilFocused(number->GetEditPart(), number);
    const wxRect buttons = number->GetButtonPart()->GetScreenRect();
    const wxString shown = number->GetText();
    TurnWheel(wxPoint(buttons.x + buttons.width / 2, buttons.y + buttons.height / 2), 1);
    EXPECT_NE(number->GetText(), shown) << "the focused number takes the wheel";
}

TEST_F(PropertyPaneInput, FlashVersionShowsAndStoresThePlayerCode)
{
    const auto root = m_view->GetDocRoot();
    root->SetInt(NPropId::kFlashVersion, 80);
    const auto showDocument = [this] {
        m_view->SelectObject(m_view->GetDocRoot(), true);
        m_view->UpdatePropertyPane(false);
        Pump(10);
    };
    showDocument();
    ClickRow(1, "1 Rectangle selected");
    showDocument();
    auto* choice = dynamic_cast<wxComboBox*>(m_pane->FindPropertyControl(kFlashVersionTag));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetValue(), "Flash Player 8");
    // The entry below it chosen as a user does: a click opens the list on
    // the shown entry, Down and Return take the next one.
    Click(choice, wxPoint(choice->GetClientSize().x / 2, choice->GetClientSize().y / 2));
    Pump(10);
    m_input.Char(WXK_DOWN);
    Pump(5);
    m_input.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return root->GetInt(NPropId::kFlashVersion) != 80; }));
    EXPECT_EQ(root->GetInt(NPropId::kFlashVersion), 70);
    // The commit may have built the rows anew: look the choice up again.
    Pump(10);
    choice = dynamic_cast<wxComboBox*>(m_pane->FindPropertyControl(kFlashVersionTag));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetValue(), "Flash Player 7");
}

}  // namespace

namespace
{

TEST_F(PropertyPaneInput, PageStaysShownAfterItsActionDialog)
{
    InstallProgramDialogs();
    m_view->SelectObject(m_page, true);
    m_view->UpdatePropertyPane(false);
    Pump(10);
    m_pane->Scroll(0, 0);
    Pump(10);
    wxWindow* actions = m_pane->FindRowWindow(ID_PAGE_ACTION);
    ASSERT_NE(actions, nullptr);
    const size_t before = Commands();
    // OK in the dialog once it is up.
    bool answered = false;
    CLater ok([this, &answered] {
        for (wxWindow* window : wxTopLevelWindows)
            if (wxWindow* button = window->FindWindow(wxID_OK);
                dynamic_cast<wxDialog*>(window) && window->IsShown() && button && !answered) {
                answered = true;
                SaveScreenshot("page_actions");
                const wxRect r = button->GetScreenRect();
                m_input.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
                wxTheApp->Yield(true);
                m_input.MouseClick();
            }
    });
    ok.Start(200);
    for (int i = 0; i < 3 && !answered; ++i) {
        Click(actions, wxPoint(actions->GetSize().x / 2, actions->GetSize().y / 2));
        PumpUntil([&] { return answered; }, 2);
    }
    ok.Stop();
    ASSERT_TRUE(answered) << "the dialog came up";
    Pump(20);
    EXPECT_EQ(Commands(), before + 1);
    SaveScreenshot("after_page_actions");
    EXPECT_EQ(m_view->GetCurrentPage(), m_view->GetDocRoot()->GetPage(0)) << "the page stays current";
    const PageSelectionMap* pages = m_view->GetSelectionModel().GetSelectedPageSet();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->size(), 1u) << "and selected";
}

}  // namespace
