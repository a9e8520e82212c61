// A long publish from the File menu of the real main window: while its
// progress window is up, a click on a tool button, a click on a menu's title
// and a menu key of the document's window do nothing, Escape does not close
// the progress window, that window is never
// made insensitive (which repainted all of it), and once the publish is over
// the same click works again.
#include "InputTestSupport.h"
#include "PublishTestSupport.h"

#include "foundation/base/CommandIds.h"
#include "foundation/base/Environment.h"
#include "tests/swfexport/moving_rectangles.h"
#include "view/ViewOptions.h"

#include <wx/dialog.h>
#include <wx/ffile.h>

namespace
{

using namespace input_test;

// Long enough for the steps below to fall inside the publish.
constexpr int kPages = 150;

wxDialog* ShownProgressWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window))
            if (dialog->IsShown() && dialog->GetTitle() == zowx::GetApplicationName())
                return dialog;
    return nullptr;
}

wxPoint CentreOf(const wxRect& r)
{
    return r.GetPosition() + wxPoint(r.width / 2, r.height / 2);
}

// Acts as a user impatient with a publish, one thing per tick of its timer
// (the publish lets timers run at its yields): once the progress window
// shows, it clicks the tool button, then the menu's title, then presses F5
// over the stage, then Escape in the progress window. Each tick notes whether the document's frame is still
// enabled (a disabled frame makes all of it insensitive).
class CImpatientUser
{
public:
    CImpatientUser(const wxPoint& button, const wxPoint& menuTitle, const wxPoint& stage)
        : m_steps{button, menuTitle, stage}
    {
        m_timer.Bind(wxEVT_TIMER, &CImpatientUser::OnTick, this);
        m_timer.Start(60);
    }
    int StepsDone() const { return m_done; }
    // The progress window was still there after Escape was pressed in it.
    bool ShownAfterEscape() const { return m_shownAfterEscape; }
    bool SawDialog() const { return m_sawDialog; }

    std::function<bool()> allSensitive;
    bool stayedSensitive = true;

private:
    void OnTick(wxTimerEvent&)
    {
        if (!ShownProgressWindow())
            return;
        m_sawDialog = true;
        stayedSensitive = stayedSensitive && allSensitive();
        if (m_done > static_cast<int>(m_steps.size())) {
            m_shownAfterEscape = true;
            return;
        }
        // The screen once the bar has moved on.
        if (m_done == 2 && std::getenv("QZ_SHOT_DIR"))
            wxExecute(wxString("import -window root ") + std::getenv("QZ_SHOT_DIR") + "/publish_progress.png",
                      wxEXEC_SYNC | wxEXEC_NOEVENTS | wxEXEC_NODISABLE);
        wxUIActionSimulator sim;
        if (m_done == static_cast<int>(m_steps.size())) {
            // Escape in the progress window itself (without a window
            // manager the keys go to the window under the pointer).
            sim.MouseMove(CentreOf(ShownProgressWindow()->GetScreenRect()));
            sim.Char(WXK_ESCAPE);
        } else {
            sim.MouseMove(m_steps[m_done]);
            if (m_done < 2)
                sim.MouseClick();
            else
                sim.Char(WXK_F5);
        }
        ++m_done;
    }

    std::vector<wxPoint> m_steps;
    int m_done = 0;
    bool m_sawDialog = false;
    bool m_shownAfterEscape = false;
    wxTimer m_timer;
};

class PublishProgressInputTest : public CRealInputTest
{
protected:
    void SetUp() override
    {
        CRealInputTest::SetUp();
        const auto root = Doc()->GetDocRoot();
        for (int p = 0; p < kPages; ++p) {
            auto page = qztest::MakeMovingRectanglesPage(p);
            root->AppendPage(page);
            root->NewPageId(page);
        }
        root->LinkChildrenToRoot();
        Pump(10);
    }
};

TEST_F(PublishProgressInputTest, TheDocumentWindowRefusesClicksAndKeysDuringAPublishAndTakesThemAfter)
{
    CNoWindowPreviewer previewer;
    wxWindow* eyedropper = m_frame->FindWindow(NViewTool::kEyedropper);
    ASSERT_NE(eyedropper, nullptr);
    ASSERT_TRUE(eyedropper->IsShownOnScreen());
    const wxPoint button = CentreOf(eyedropper->GetScreenRect());
    wxMenuBar* bar = m_frame->GetMenuBar();
    wxMenu* editMenu = bar->GetMenu(1);
    const std::optional<wxRect> editTitle = WidgetScreenRect(editMenu->m_owner);
    ASSERT_TRUE(editTitle.has_value());
    const int modeBefore = m_view->GetMouseMode();
    ASSERT_NE(modeBefore, NViewTool::kEyedropper);
    int menusOpened = 0;
    const auto countOpen = [&menusOpened](wxMenuEvent& event) {
        ++menusOpened;
        event.Skip();
    };

    const wxString movie = m_dir.Path() + "/long.swf";
    std::unique_ptr<CShellDialogs> previous = SetShellDialogs(std::make_unique<CChosenFileDialogs>(movie));
    wxMenuItem* item = OpenMenusDownTo(*bar, ID_PUBLISH);
    ASSERT_NE(item, nullptr) << "the File menu did not open";
    const std::optional<wxRect> at = ItemScreenRect(*item);
    ASSERT_TRUE(at.has_value());
    Pump(10);
    m_frame->Bind(wxEVT_MENU_OPEN, countOpen);
    {
        CImpatientUser user(button, CentreOf(*editTitle), ScreenOf(CPointF(100, 100)));
        user.allSensitive = [this] { return m_frame->IsEnabled(); };
        MoveTo(CentreOf(*at));
        m_sim.MouseClick();
        EXPECT_TRUE(PumpUntil([&] { return user.SawDialog(); }, 30)) << "no progress window";
        EXPECT_TRUE(PumpUntil([&] { return user.SawDialog() && !ShownProgressWindow(); }, 120));
        Pump(20);
        EXPECT_EQ(user.StepsDone(), 4) << "the publish ended before the user was done";
        EXPECT_TRUE(user.ShownAfterEscape()) << "Escape closed the progress window";
        EXPECT_TRUE(user.stayedSensitive) << "the document's window was made insensitive";
    }
    SetShellDialogs(std::move(previous));
    // Nothing took the input given during the publish.
    EXPECT_EQ(m_view->GetMouseMode(), modeBefore) << "the tool button took the click";
    EXPECT_EQ(menusOpened, 0) << "the menu opened";
    EXPECT_EQ(previewer.shown, 0) << "F5 started a preview";
    wxFFile written(movie, "rb");
    char signature[3] = {0, 0, 0};
    ASSERT_TRUE(written.IsOpened());
    ASSERT_EQ(written.Read(signature, 3), 3u);
    EXPECT_EQ(std::string(signature, 3).substr(1), "WS") << "the publish did not finish";

    // Afterwards the window is usable: nothing is left disabled, and the
    // same clicks reach the button and the menu.
    for (wxWindow* window : wxTopLevelWindows)
        EXPECT_TRUE(window->IsEnabled()) << window->GetLabel();
    MoveTo(button);
    m_sim.MouseClick();
    EXPECT_TRUE(PumpUntil([&] { return m_view->GetMouseMode() == NViewTool::kEyedropper; }, 5));
    MoveTo(CentreOf(*editTitle));
    m_sim.MouseClick();
    EXPECT_TRUE(PumpUntil([&] { return menusOpened > 0; }, 5)) << "the menu does not open after the publish";
    m_sim.Char(WXK_ESCAPE);
    Pump(10);
    m_frame->Unbind(wxEVT_MENU_OPEN, countOpen);
}

}  // namespace
