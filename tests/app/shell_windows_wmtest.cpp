// The shell's windows as a user meets them with the keys and the mouse, with
// or without a window manager: Return in the size lists of the two page-size
// dialogs keeps what they show and the width list takes no typing, Return in
// the template chooser opens the first template, Select All in the page list
// and Delete keep a page, and a window comes back inside the screen as it was left.
#include "app/StartupDialog.h"
#include "app/ZoDocManager.h"
#include "app/shell/FramePlacement.h"
#include "app/shell/MainFrame.h"
#include "view/DrawToolSizer.h"
#include "view/MainViewPanel.h"
#include "stage/MainCanvas.h"
#include "view/MainView.h"
#include "view/SelectionPath.h"
#include "view/ViewFrame.h"
#include "dialogs/DocSizeDialogs.h"
#include "foundation/widgets/SpinCtrl.h"
#include "dialogs/ProgramDialogs.h"
#include "dialogs/TemplateListView.h"
#include "view/document/ShellDialogs.h"
#include "view/document/ZoShellDocument.h"
#include "view/ViewDialogs.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/ComboBox.h"
#include "model/document/ZoDocRoot.h"

#include "AppTestSupport.h"
#include "DocumentFiles.h"
#include "FrameTestSupport.h"
#include "tests/view/view_fakes.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/dialogs/modal_script.h"
#include "tests/input/InputTestSupport.h"
#include "tests/support/hostile_files.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/Format.h"

#include <gtest/gtest.h>
#include <wx/anybutton.h>
#include <wx/display.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

using CManager = CZoFlashApp::CZoDocManager;

namespace
{

using dialogtest::FocusOn;
using dialogtest::PumpUntil;

bool UnderWindowManager()
{
    return std::getenv("QZ_WINDOW_MANAGER") != nullptr;
}

wxDialog* ShownModalDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal() && dialog->IsShown())
            return dialog;
    return nullptr;
}

// Types into the focused window and lets the keys arrive.
void TypeKeys(const char* text)
{
    wxUIActionSimulator().Text(text);
    PumpEvents(20);
}

void PressKey(int key, int modifiers = wxMOD_NONE)
{
    wxUIActionSimulator().Char(key, modifiers);
    PumpEvents(20);
}

void ClickAt(const wxPoint& screen)
{
    wxUIActionSimulator mouse;
    mouse.MouseMove(screen);
    PumpEvents(5);
    mouse.MouseClick();
    PumpEvents(20);
}

// Runs the dialog's modal loop with the script run inside it; after the
// script the dialog must have ended.
int RunModalWith(wxDialog& dialog, const std::function<void(wxDialog&)>& script)
{
    bool ended = false;
    wxTheApp->CallAfter([&] {
        if (!PumpUntil([&] { return ShownModalDialog() == &dialog && dialog.IsShownOnScreen(); })) {
            ADD_FAILURE() << "the dialog did not come up";
        } else {
            // Without a window manager the keys go to the window under the
            // pointer.
            wxUIActionSimulator().MouseMove(dialog.GetScreenRect().GetTopLeft() + wxSize(10, 10));
            PumpEvents(10);
            script(dialog);
        }
        ended = !dialog.IsModal();
        if (!ended)
            dialog.EndModal(wxID_CANCEL);
    });
    const int answer = dialog.ShowModal();
    EXPECT_TRUE(ended) << "the keys ended the dialog";
    return answer;
}

// ---- The size lists of the page-size dialogs

class SizeListTest : public CFrameTest
{
protected:
    void SetUp() override
    {
        CFrameTest::SetUp();
        m_previousDialogs = SetViewDialogs(std::make_unique<view_test::CScriptedDialogs>(m_log));
    }
    void TearDown() override
    {
        SetViewDialogs(std::move(m_previousDialogs));
        CFrameTest::TearDown();
    }
    view_test::Log m_log;
    std::unique_ptr<CViewDialogs> m_previousDialogs;
};

// Return in the New dialog's list takes the preset it shows (a typed size
// is tested with the dialog keys).
TEST_F(SizeListTest, ReturnInTheNewDialogsListTakesTheShownPreset)
{
    CDocSizeSelectorDlg dialog(m_frame);
    zowx::CZoComboBox* list = dialog.GetPresetList();
    ASSERT_GT(list->GetCount(), 1u);
    const SChosenDocSize before = dialog.GetChoice();
    const int answer = RunModalWith(dialog, [&](wxDialog&) {
        FocusOn(list);
        EXPECT_NE(list->FindString(list->GetValue(), true), wxNOT_FOUND) << "a preset is shown";
        PressKey(WXK_RETURN);
        PumpUntil([&] { return !dialog.IsModal(); });
    });
    EXPECT_EQ(answer, wxID_OK);
    const SChosenDocSize chosen = dialog.GetChoice();
    EXPECT_EQ(chosen.width, before.width);
    EXPECT_EQ(chosen.height, before.height);
}

// A page 640 wide (a preset's width that the list of widths lacks) opened
// in "Size of the Flash" and confirmed with Return stays 640 x 480; typing
// into the width list changes nothing.
TEST_F(SizeListTest, SizeOfTheFlashKeepsAWidthOutsideTheList)
{
    CZoShellDocument document;
    document.GetDocRoot()->SetInt(NPropId::kPageWidth, 640);
    document.GetDocRoot()->SetInt(NPropId::kPageHeight, 480);
    NDocSizeMan::CDlg dialog(document.GetDocRoot(), m_frame);
    zowx::CZoComboBox* width = dialog.GetWidthField();
    ASSERT_NE(width, nullptr);
    const int answer = RunModalWith(dialog, [&](wxDialog&) {
        FocusOn(width);
        TypeKeys("320");
        EXPECT_EQ(width->GetValue(), "640");
        PressKey(WXK_RETURN);
        PumpUntil([&] { return !dialog.IsModal(); });
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.GetChosenSize(), wxSize(640, 480));
    EXPECT_TRUE(m_log.empty()) << m_log.front();
}

// ---- The template chooser

TEST_F(SizeListTest, ReturnInTheTemplateChooserOpensTheFirstTemplate)
{
    CScratchDir dir;
    ASSERT_TRUE(wxFileName::Mkdir(dir.Path() + "/thumbnail"));
    for (const char* name : {"b-card", "a-banner"}) {
        wxImage picture(16, 16);
        picture.SaveFile(dir.Path() + "/thumbnail/" + name + ".png", wxBITMAP_TYPE_PNG);
    }
    CSelectTemplateDialog dialog(m_frame, "dialog", dir.Path());
    const int answer = RunModalWith(dialog, [&](wxDialog&) {
        dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled()) << "a template is chosen when the list opens";
        FocusOn(dialog.GetListView());
        PressKey(WXK_RETURN);
        PumpUntil([&] { return !dialog.IsModal(); });
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.GetSelectedTemplatePath(), dir.Path() + "/doc/a-banner.zoft");
}

// ---- The main window

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousDialogs = SetViewDialogs(std::make_unique<view_test::CScriptedDialogs>(m_log));
        m_manager = new CManager;
        m_path = m_dir.Path() + "/a.zof";
        WriteDocumentFile(m_path);
    }
    void TearDown() override
    {
        for (wxDocument* doc : m_manager->GetDocumentsVector())
            doc->Modify(false);
        m_manager->Clear(true);
        delete m_manager;
        wxTheApp->ProcessIdle();
        SetViewDialogs(std::move(m_previousDialogs));
    }
    CMainFrame* Open()
    {
        wxDocument* doc = m_manager->CreateDocument(m_path, wxDOC_SILENT);
        return doc ? dynamic_cast<CMainFrame*>(doc->GetFirstView()->GetFrame()) : nullptr;
    }
    // The document's main frame shown on screen at the size, its tools
    // enabled (which happens at an idle moment).
    CMainFrame* OpenShownAt(const wxSize& size)
    {
        CMainFrame* frame = Open();
        if (!frame)
            return nullptr;
        frame->Show();
        if (!PumpUntil([&] { return frame->IsShownOnScreen(); }))
            return nullptr;
        frame->SetSize(size);
        PumpUntil([&] { return frame->GetSize() == size; });
        wxTheApp->ProcessIdle();
        PumpEvents(10);
        return frame;
    }

    CScratchDir m_dir;
    CPrivateConfig m_config;
    view_test::Log m_log;
    std::unique_ptr<CViewDialogs> m_previousDialogs;
    CManager* m_manager = nullptr;
    wxString m_path;
};

// Select All after a click in the page list selects the pages; Delete of
// them all is refused with a message and every page stays.
TEST_F(MainWindowTest, SelectAllInThePageListAndDeleteKeepThePages)
{
    CMainFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<CMainView*>(frame->GetView());
    ASSERT_NE(view, nullptr);
    wxCommandEvent newPage(wxEVT_MENU, ID_NEW_PAGE);
    view->ProcessEvent(newPage);
    const auto root = view->GetDocRoot();
    ASSERT_EQ(root->GetPageCount(), 2);
    frame->Show();
    frame->Raise();
    wxWindow* pages = frame->m_paneCanvases[NViewPane::kPageList];
    ASSERT_TRUE(PumpUntil([&] { return pages->IsShownOnScreen(); }));
    PumpEvents(20);

    ClickAt(pages->ClientToScreen(wxPoint(20, pages->GetClientSize().GetHeight() / 2)));
    ASSERT_TRUE(PumpUntil([&] { return view->GetSelectionModel().GetLevel() == NSelectionLevel::kPages; }))
        << "the click reached the page list";
    FocusOn(pages);
    PressKey('A', wxMOD_CONTROL);
    ASSERT_NE(view->GetSelectionModel().GetSelectedPageSet(), nullptr);
    EXPECT_EQ(view->GetSelectionModel().GetSelectedPageSet()->size(), 2u) << "Ctrl+A selects the pages";
    EXPECT_EQ(view->GetSelectionModel().GetLevel(), NSelectionLevel::kPages);

    m_log.clear();
    const size_t steps = view->GetDocument()->GetCommandProcessor()->GetCommands().GetCount();
    const auto shownPage = view->GetCurrentPage();
    PressKey(WXK_DELETE);
    EXPECT_EQ(root->GetPageCount(), 2) << "no page was removed";
    EXPECT_EQ(m_log, view_test::Log{"message " + UiStrings::kMsgKeepOnePage.ToStdString() + " (warning)"});
    EXPECT_EQ(view->GetCurrentPage(), shownPage) << "the stage shows what it showed";
    EXPECT_EQ(view->GetDocument()->GetCommandProcessor()->GetCommands().GetCount(), steps) << "no delete step";
}

// A window closed maximised at a place off the screen comes back maximised,
// and its normal rectangle lies inside the screen's work area; a second
// document opens over the window in use.
TEST_F(MainWindowTest, TheWindowComesBackMaximisedAndInsideTheScreen)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    StoreFramePlacement({wxRect(area.GetRight() - 100, area.GetBottom() - 50, 900, 700), true});

    CMainFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    if (UnderWindowManager()) {
        EXPECT_TRUE(PumpUntil([&] { return frame->IsMaximized(); })) << "it was maximised";
        PumpEvents(20);
    }
    const SFramePlacement placed = GetFramePlacement(*frame);
    EXPECT_TRUE(area.Contains(placed.rect))
        << placed.rect.x << "," << placed.rect.y << " " << placed.rect.width << "x" << placed.rect.height;
    EXPECT_EQ(placed.rect.GetSize(), wxSize(900, 700)) << "the size fits and is kept";
    const wxRect onScreen = frame->GetScreenRect();
    EXPECT_TRUE(area.Intersects(onScreen))
        << onScreen.x << "," << onScreen.y << " " << onScreen.width << "x" << onScreen.height;

    // A new document made while the window is in use takes its placement,
    // not the framework's small window at the top-left.
    ASSERT_NE(m_manager->CreateDocument(wxString(), wxDOC_NEW), nullptr);
    auto* second = dynamic_cast<CMainFrame*>(m_manager->GetCurrentDocument()->GetFirstView()->GetFrame());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, frame);
    second->Show();
    ASSERT_TRUE(PumpUntil([&] { return second->IsShownOnScreen(); }));
    if (UnderWindowManager()) {
        EXPECT_TRUE(PumpUntil([&] { return second->IsMaximized(); }));
    }
    EXPECT_EQ(GetFramePlacement(*second).rect.GetSize(), placed.rect.GetSize());

    // A stored size larger than the screen is cut to the work area.
    StoreFramePlacement({wxRect(-5000, -5000, area.width * 3, area.height * 3), false});
    const std::optional<SFramePlacement> stored = LoadFramePlacement();
    ASSERT_TRUE(stored);
    EXPECT_EQ(FitIntoArea(stored->rect, area), area);
}

// Shown scroll bars and buttons of the frame, at any depth, that got less
// room than their least size, and other controls that got less than their
// least height, as "name WxH < WxH" lines. The toolkit draws these from
// parts of a fixed size and cannot lay them out smaller; a row too narrow
// for every control of it (the toolbar of a small window) is cut off at the
// right instead.
std::string SqueezedWindows(wxWindow* window)
{
    std::string found;
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        const bool fixedParts = dynamic_cast<wxScrollBar*>(child) || dynamic_cast<wxAnyButton*>(child);
        const bool control = dynamic_cast<wxControl*>(child) && !dynamic_cast<wxStaticText*>(child);
        const wxSize size = child->GetSize();
        wxSize least = child->GetEffectiveMinSize();
        // A number field must show its largest value beside its buttons.
        const auto* number = dynamic_cast<zowx::CZoSpinCtrl*>(child);
        if (number) {
            const wxString largest = wxString::Format("%d", number->GetMax());
            least.x = std::max(least.x, number->GetButtonPart()->GetSize().x +
                                            number->GetEditPart()->GetTextExtent(largest).x);
        }
        if (((fixedParts || number) && size.x < least.x) || (control && size.y < least.y))
            found += wxString::Format("%s %s in %s %dx%d < %dx%d\n", child->GetClassInfo()->GetClassName(),
                                      child->GetName(), window->GetName(), size.x, size.y, least.x, least.y)
                         .utf8_string();
        found += SqueezedWindows(child);
    }
    return found;
}

// From the least frame up the scroll bars and buttons get the room they
// need; the toolkit's own complaints about impossible sizes fail the test
// as well.
TEST_F(MainWindowTest, EveryControlFitsAtEveryWindowSize)
{
    // The star tool shows the most options below the tools: the room they
    // need comes on top of the tool column's.
    CMainFrame* frame = OpenShownAt(wxSize(1280, 1000));
    ASSERT_NE(frame, nullptr);
    wxWindow* star = frame->FindWindow(ID_TOOL_STAR);
    ASSERT_NE(star, nullptr);
    ClickAt(star->GetScreenRect().GetPosition() + star->GetSize() / 2);
    // The option bar follows the tool at the next idle moment.
    ASSERT_TRUE(PumpUntil([&] {
        wxTheApp->ProcessIdle();
        wxWindow* vertices = frame->FindWindow(SDrawToolSizerConstants::ID_OPT_VERTEX_COUNT);
        return vertices && vertices->IsShownOnScreen();
    })) << "the star's options show";
    for (const wxSize size : {wxSize(600, 450), wxSize(860, 645), wxSize(900, 700), wxSize(1280, 1000)}) {
        frame->SetSize(size);
        PumpUntil([&] { return frame->GetSize() == size; });
        PumpEvents(10);
        EXPECT_EQ(SqueezedWindows(frame), "") << size.x << "x" << size.y;
    }
}

// The right edge of the shown windows in the panel, the widest of them.
int RightmostChild(wxWindow* panel)
{
    int right = 0;
    for (wxWindow* child : panel->GetChildren())
        if (child->IsShown())
            right = std::max(right, child->GetRect().GetRight() + 1);
    return right;
}

// Choosing one drawing tool after another with its button leaves the stage
// where it was and as wide: the tool column beside it keeps one width, that
// of its widest row, and every option shown fits inside it.
TEST_F(MainWindowTest, TheStageStaysPutWhateverToolIsChosen)
{
    CMainFrame* frame = OpenShownAt(wxSize(1280, 1000));
    ASSERT_NE(frame, nullptr);
    frame->Raise();
    PumpEvents(10);
    wxWindow* stage = frame->m_stageCanvas;
    wxWindow* column = frame->m_stagePanel;
    const wxRect first = stage->GetScreenRect();
    const int columnWidth = column->GetSize().x;
    int widestRow = 0;
    // Select first and last, so that a column that widened stays seen.
    constexpr int kStarTool = ID_TOOL_STAR;
    for (int tool = ID_TOOL_SELECT; tool <= kStarTool + 1; ++tool) {
        const int id = tool > kStarTool ? ID_TOOL_SELECT : tool;
        SCOPED_TRACE(id);
        wxWindow* button = frame->FindWindow(id);
        ASSERT_NE(button, nullptr);
        ClickAt(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
        // The option bar follows the tool at the next idle moment, the
        // frame's layout with it.
        for (int round = 0; round < 2; ++round) {
            wxTheApp->ProcessIdle();
            PumpEvents(4);
        }
        const wxRect now = stage->GetScreenRect();
        EXPECT_EQ(now.x, first.x) << "the stage moved";
        EXPECT_EQ(now.width, first.width) << "the stage changed its width";
        EXPECT_EQ(column->GetSize().x, columnWidth);
        const int right = RightmostChild(column);
        EXPECT_LE(right, column->GetClientSize().x) << "an option is cut off";
        widestRow = std::max(widestRow, right);
    }
    // No wider than its widest row and the spacer after it.
    constexpr int kSpacer = 8;
    EXPECT_LE(columnWidth, widestRow + kSpacer);
}

// The shown X window with exactly this title: its id and its rectangle on
// the screen as the X server has it (the file chooser is the toolkit's own
// window, which the framework neither lists nor tracks).
struct SXWindow
{
    long id = 0;
    wxRect rect;
};
std::optional<SXWindow> FindXWindow(const wxString& title)
{
    const std::string command = "xdotool search --onlyvisible --name '^" + std::string(title.utf8_str()) +
                                "$' getwindowgeometry --shell 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command.c_str(), "r"), pclose);
    if (!out)
        return std::nullopt;
    SXWindow window;
    int found = 0;
    char line[128];
    while (fgets(line, sizeof line, out.get())) {
        found += std::sscanf(line, "WINDOW=%ld", &window.id) + std::sscanf(line, "X=%d", &window.rect.x) +
                 std::sscanf(line, "Y=%d", &window.rect.y) + std::sscanf(line, "WIDTH=%d", &window.rect.width) +
                 std::sscanf(line, "HEIGHT=%d", &window.rect.height);
    }
    return found == 5 ? std::optional<SXWindow>(window) : std::nullopt;
}

// The window the X window is a dialog of (its WM_TRANSIENT_FOR), 0 for none.
long TransientFor(long id)
{
    const std::string command = "xprop -id " + std::to_string(id) + " WM_TRANSIENT_FOR 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command.c_str(), "r"), pclose);
    char line[256] = {};
    long owner = 0;
    if (out && fgets(line, sizeof line, out.get()))
        if (const char* hash = std::strchr(line, '#'))
            std::sscanf(hash + 1, " %lx", &owner);
    return owner;
}

// Every way the program opens a file dialog puts it, modal, over the centre
// of the main window it belongs to, as far as the screen lets it.
TEST_F(MainWindowTest, FileDialogsOpenModalOverTheCentreOfTheMainWindow)
{
    CMainFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    // Off the screen's centre, so that a dialog centred on the screen
    // instead shows.
    frame->SetSize(190, 160, 1000, 800);
    frame->Raise();
    FocusOn(frame->m_paneCanvases[NViewPane::kPageList]);
    PumpEvents(30);

    struct SCase
    {
        const char* title;
        std::function<void()> open;
    };
    CShellDialogs shellDialogs;
    CViewDialogs viewDialogs;
    constexpr int kTickMs = 50;
    constexpr int kSettleTicks = 6;
    const SCase cases[] = {
        {"Select a file",
         [&] {
             std::vector<wxDocTemplate*> templates;
             for (auto node = m_manager->GetTemplates().GetFirst(); node; node = node->GetNext())
                 templates.push_back(static_cast<wxDocTemplate*>(node->GetData()));
             wxString path;
             m_manager->SelectDocumentPath(templates.data(), static_cast<int>(templates.size()), path, 0);
         }},
        {"Export a component",
         [&] { shellDialogs.ChooseFile({frame, "Export a component", "", "", "*.zofc", wxFD_SAVE}); }},
        {"Add pictures", [&] { viewDialogs.ChooseFiles(frame, "Add pictures", "*.png"); }},
        {"Add a sound", [&] { viewDialogs.ChooseFile(frame, "Add a sound", "*.mp3", wxFD_OPEN); }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.title);
        std::optional<SXWindow> dialogWindow;
        long owner = 0;
        // Looked for from a timer, since the dialog is made inside the call
        // that opens it.
        wxTimer watch;
        int ticks = 0;
        watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            // The toolkit's file chooser is no window of the framework's
            // list; it is known by its title. The window manager places it
            // once it is mapped.
            if (!FindXWindow(c.title) || ++ticks < kSettleTicks)
                return;
            watch.Stop();
            dialogWindow = FindXWindow(c.title);
            if (!dialogWindow)
                return;
            owner = TransientFor(dialogWindow->id);
            modal_script::Screenshot(std::string("file-dialog-") + std::to_string(&c - cases));
            const wxRect* dialogRect = &dialogWindow->rect;
            // Escape closes it; without a window manager the keys go to the
            // window under the pointer.
            wxUIActionSimulator keys;
            keys.MouseMove(dialogRect->GetTopLeft() + wxSize(dialogRect->width / 2, 10));
            PumpEvents(5);
            keys.Char(WXK_ESCAPE);
        });
        watch.Start(kTickMs);
        c.open();
        watch.Stop();
        ASSERT_TRUE(dialogWindow) << "the file dialog came up";
        const std::optional<SXWindow> mainWindow = FindXWindow(frame->GetTitle());
        ASSERT_TRUE(mainWindow);
        EXPECT_EQ(owner, mainWindow->id) << "the dialog belongs to the main window";
        const wxRect* dialogRect = &dialogWindow->rect;

        const wxRect area = wxDisplay(0u).GetGeometry();
        const wxRect main = mainWindow->rect;
        const wxPoint centre(main.x + main.width / 2, main.y + main.height / 2);
        const wxPoint expected(std::clamp(centre.x - dialogRect->width / 2, area.x, area.GetRight() + 1 - dialogRect->width),
                               std::clamp(centre.y - dialogRect->height / 2, area.y, area.GetBottom() + 1 - dialogRect->height));
        // A title bar of the window manager's may move it a little.
        constexpr int kSlack = 24;
        EXPECT_LE(std::abs(dialogRect->x - expected.x), kSlack)
            << "dialog at " << dialogRect->x << "," << dialogRect->y << " " << dialogRect->width << "x"
            << dialogRect->height << ", main window at " << main.x << "," << main.y << " " << main.width << "x"
            << main.height;
        EXPECT_LE(std::abs(dialogRect->y - expected.y), kSlack)
            << "dialog at " << dialogRect->x << "," << dialogRect->y << ", expected " << expected.x << ","
            << expected.y;
    }
}

// A view dialog set whose file chooser is the toolkit's real one; messages
// are recorded as the scripted set does.
class CRealChooserDialogs : public view_test::CScriptedDialogs
{
public:
    using CScriptedDialogs::CScriptedDialogs;
    wxArrayString ChooseFiles(wxWindow* parent, const wxString& title, const wxString& wildcard) override
    {
        return CViewDialogs::ChooseFiles(parent, title, wildcard);
    }
};

int g_assertFailures = 0;
void CountAssertFailure(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    ++g_assertFailures;
}

std::string DocumentBytes(wxDocument* document)
{
    wxMemoryOutputStream out;
    auto* flash = dynamic_cast<CZoFlashDocument*>(document);
    if (!flash || !flash->SaveToStream(out))
        return std::string();
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// A 70-byte BMP whose header says it is 0 pixels wide, chosen in the real
// file chooser of Add Image opened from the menus: the format is not supported, no check of the
// toolkit fails (whose dialog could end the program), the document is as it
// was and the window goes on.
TEST_F(MainWindowTest, AHostileBmpChosenInAddImageIsNotSupported)
{
    CMainFrame* frame = OpenShownAt(wxSize(1000, 760));
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<CMainView*>(frame->GetView());
    ASSERT_NE(view, nullptr);
    const wxString path = m_dir.Path() + "/w0.bmp";
    {
        const hostile::Bytes bmp = hostile::Bmp(0, 1);
        wxFile file(path, wxFile::write);
        ASSERT_EQ(file.Write(bmp.data(), bmp.size()), bmp.size());
    }
    std::unique_ptr<CViewDialogs> scripted = SetViewDialogs(std::make_unique<CRealChooserDialogs>(m_log));
    const std::string before = DocumentBytes(view->GetDocument());
    ASSERT_FALSE(before.empty());
    g_assertFailures = 0;
    const wxAssertHandler_t previousAssert = wxSetAssertHandler(CountAssertFailure);

    // The path typed into the chooser's location field, as a user does.
    bool typed = false;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const std::optional<SXWindow> chooser = FindXWindow(UiStrings::kTitleSelectImage);
        if (!chooser || typed)
            return;
        typed = true;
        watch.Stop();
        wxUIActionSimulator keys;
        keys.MouseMove(chooser->rect.GetTopLeft() + wxSize(chooser->rect.width / 2, chooser->rect.height / 2));
        PumpEvents(10);
        keys.Char('l', wxMOD_CONTROL);
        PumpEvents(20);
        keys.Text(path.utf8_str());
        PumpEvents(20);
        modal_script::Screenshot("add-image-hostile-bmp");
        keys.Char(WXK_RETURN);
    });
    watch.Start(100);
    m_log.clear();
    // Items > Add items > Image... with the real mouse; the chooser runs
    // inside the click's handling, and the message comes once it has ended.
    wxMenuItem* addImage = input_test::OpenMenusDownTo(*frame->GetMenuBar(), ID_ADD_IMAGE);
    const std::optional<wxRect> item = addImage ? input_test::ItemScreenRect(*addImage) : std::nullopt;
    const bool enabled = addImage && addImage->IsEnabled();
    if (item && enabled) {
        ClickAt(item->GetPosition() + wxSize(item->width / 3, item->height / 2));
        constexpr int kMessageLimitMs = 10000;
        PumpUntil([&] { return m_log.size() >= 2; }, kMessageLimitMs);
    }
    watch.Stop();
    wxSetAssertHandler(previousAssert);
    SetViewDialogs(std::move(scripted));

    ASSERT_TRUE(item) << "the menus opened down to Add Image";
    ASSERT_TRUE(enabled) << "Add Image is enabled";
    ASSERT_TRUE(typed) << "the file chooser came up";
    EXPECT_EQ(m_log, (view_test::Log{"beep", "message " + zolib::FormatText(UiStrings::kMsgWithFileNameFormat,
                                                                            UiStrings::kMsgFormatNotSupported, path)
                                                              .ToStdString()}));
    EXPECT_EQ(g_assertFailures, 0) << "no check of the toolkit failed";
    EXPECT_EQ(DocumentBytes(view->GetDocument()), before) << "the document is as it was";
    EXPECT_TRUE(frame->IsShownOnScreen());
}

}  // namespace
