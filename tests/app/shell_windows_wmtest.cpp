// The shell's windows as a user meets them with the keys and the mouse, with
// or without a window manager: the size lists of the two page-size dialogs
// take no typing and Return keeps what they show, Return in the template
// chooser opens the first template, Select All in the page list and Delete
// keep a page, and a window comes back inside the screen as it was left.
#include "app/StartupDialog.h"
#include "app/ZoDocManager.h"
#include "app/shell/FramePlacement.h"
#include "app/shell/MainFrame.h"
#include "app/view/MainView.h"
#include "app/view/SelectionPath.h"
#include "app/view/ViewFrame.h"
#include "dialogs/DocSizeDialogs.h"
#include "dialogs/ProgramDialogs.h"
#include "dialogs/TemplateListView.h"
#include "app/document/ZoShellDocument.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/ComboBox.h"
#include "model/document/ZoDocRoot.h"

#include "AppTestSupport.h"
#include "DocumentFiles.h"
#include "FrameTestSupport.h"
#include "view_fakes.h"
#include "tests/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <functional>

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

// Typing a size into the New dialog's list changes nothing: the list shows a
// preset, and Return takes that preset.
TEST_F(SizeListTest, TheNewDialogsListTakesNoTypedSize)
{
    CDocSizeSelectorDlg dialog(m_frame);
    zowx::CZoComboBox* list = dialog.GetPresetList();
    ASSERT_GT(list->GetCount(), 1u);
    const wxString shown = list->GetValue();
    const SChosenDocSize before = dialog.GetChoice();
    const int answer = RunModalWith(dialog, [&](wxDialog&) {
        FocusOn(list);
        for (const char* typed : {"320x240", "abc"}) {
            TypeKeys(typed);
            EXPECT_EQ(list->GetValue(), shown) << typed << " went into the list";
            EXPECT_NE(list->FindString(list->GetValue(), true), wxNOT_FOUND) << "a preset is shown";
        }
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
    StoreFramePlacement({wxRect(area.GetRight() - 100, area.GetBottom() - 50, 1000, 800), true});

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
    EXPECT_EQ(placed.rect.GetSize(), wxSize(1000, 800)) << "the size fits and is kept";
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

}  // namespace
