// The main frame of a document view: its panes and dividers, title, keys,
// once-per-process idle check, layout only on change, the OpenGL information
// and its going away after the document manager.
#include "app/ZoDocManager.h"
#include "view/DrawToolSizer.h"
#include "view/MainViewPanel.h"
#include "view/MovingPanels.h"
#include "view/TitlePanels.h"
#include "app/shell/MainFrame.h"
#include "app/shell/MainFrameKeys.h"
#include "dialogs/MaterialBrowser.h"
#include "app/shell/PaneCanvases.h"
#include "panes/PropertyCanvas.h"
#include "foundation/base/CommandIds.h"
#include "foundation/widgets/TextCtrl.h"
#include "model/document/ZoDocRoot.h"
#include "stage/MainCanvas.h"

#include "AppTestSupport.h"
#include "DocumentFiles.h"
#include "tests/foundation/GuiTestSupport.h"

#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <map>
#include <regex>
#include <vector>

using CManager = CZoFlashApp::CZoDocManager;

namespace
{

// Answers the frame's update-UI queries and records its commands, placed in
// front of the frame's own handler.
class CRecordingHandler : public wxEvtHandler
{
public:
    // Being listed here has two effects: the update query is answered with the stored value, and a
    // menu command of that id is swallowed and recorded. The stored value plays no part in
    // recording, so a command for an id mapped to false still lands in the list if somebody sends
    // it.
    std::map<int, bool> enabled;  // ids answered by update UI: enabled or not
    int toolId = 0;               // the tool that 8363 answers; none while 0
    // Recorded ids in order of arrival, repeats included. The handler does not empty the list; a
    // test clears it before the step it wants to observe.
    std::vector<int> commands;

    // Pushed in front of the frame, this sees an event sent through the frame's GetEventHandler
    // before the frame's tables do. Returning true ends the search, so the real command does not
    // run. Whatever is not listed goes to the base class, which hands it down the chain to the
    // frame.
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_UPDATE_UI) {
            auto& update = static_cast<wxUpdateUIEvent&>(event);
            // The tool is reported through the event's integer, not through its enabled state.
            // With toolId at 0 the query falls through, so a test can use the recorder without
            // changing the frame's idea of the current tool.
            if (event.GetId() == ID_TOOL_OPTIONS && toolId != 0) {
                update.SetInt(toolId);
                return true;
            }
            if (const auto found = enabled.find(event.GetId()); found != enabled.end()) {
                update.Enable(found->second);
                return true;
            }
        }
        if (event.GetEventType() == wxEVT_MENU && enabled.count(event.GetId())) {
            commands.push_back(event.GetId());
            return true;
        }
        return wxEvtHandler::ProcessEvent(event);
    }
};

// Reads the text of the information dialog and closes it unshown.
class CInfoDialogReader : public wxModalDialogHook
{
public:
    // The hook is in force for the lifetime of the object, so it must exist before the command
    // that opens the dialog, and it stops acting when the test's scope ends.
    CInfoDialogReader() { Register(); }
    ~CInfoDialogReader() override { Unregister(); }
    wxString text;
    wxString title;
    int shown = 0;

protected:
    // Runs when ShowModal is called, after the dialog has been built, so its controls can already
    // be read. The text control is looked up by its window name; if there is none, text stays
    // empty and the caller's comparison fails.
    int Enter(wxDialog* dialog) override
    {
        ++shown;
        title = dialog->GetTitle();
        if (auto* control = dynamic_cast<wxTextCtrl*>(dialog->FindWindow("text")))
            text = control->GetValue();
        // A result other than wxID_NONE makes ShowModal return it at once. With wxID_NONE the
        // dialog would open and the test would wait for a user.
        return wxID_OK;
    }
    // The base class declares this pure virtual, so it needs a body. It has nothing to do, because
    // Enter ends the dialog before it is shown.
    void Exit(wxDialog*) override {}
};

// Gives pending window events at least 25 ms, in five rounds of 5 ms, since some of them arrive
// from the display only after a delay. The argument true makes a nested Yield return quietly
// instead of raising an assertion.
void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

// Gives a test a manager with one document, opened from a file, and the frame of that document's
// first view. The manager is the only one of the three that the fixture deletes itself; document
// and frame go away through it.
class MainFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_manager = new CManager;
        m_path = m_dir.Path() + "/a.zof";
        WriteDocumentFile(m_path);
        m_doc = m_manager->CreateDocument(m_path, wxDOC_SILENT);
        // A fatal failure in SetUp skips the test body but still runs TearDown, which therefore
        // has to cope with a half-built fixture.
        ASSERT_NE(m_doc, nullptr);
        m_frame = dynamic_cast<CMainFrame*>(m_doc->GetFirstView()->GetFrame());
        ASSERT_NE(m_frame, nullptr);
        // Settles the dividers and the layout before the test starts. Tests compare visibility and
        // layout counts with what they find at their beginning, and the property canvas has its
        // checked width only after a layout.
        m_frame->UpdateDividers();
        m_frame->Layout();
        Pump();
    }
    // The order matters. The recorder comes off first, while the frame is still alive, because a
    // window must not be destroyed with a foreign handler on its stack. Then the manager closes
    // the documents, and last an idle pass frees the frames.
    void TearDown() override
    {
        if (m_recorder) {
            m_frame->RemoveEventHandler(m_recorder);
            delete m_recorder;
        }
        // Null when the test has deleted the manager itself, as the test of a frame outliving its
        // manager does.
        if (m_manager) {
            // The argument true forces the documents to close, so no question about unsaved
            // changes can hold up the run.
            m_manager->Clear(true);
            delete m_manager;
        }
        // A destroyed top-level window only joins wxPendingDelete and is freed at idle time.
        // Without this pass the frame would still exist when the next test starts.
        wxTheApp->ProcessIdle();
    }
    // Creates and pushes the handler on first use and returns the same one afterwards. A test that
    // does not call this sees the frame's own answers. Pushing does not hand over ownership, so
    // TearDown removes and deletes it.
    CRecordingHandler& Recorder()
    {
        if (!m_recorder) {
            m_recorder = new CRecordingHandler;
            m_frame->PushEventHandler(m_recorder);
        }
        return *m_recorder;
    }
    // Enabled and checked state of an id as the frame's tables answer it.
    std::pair<bool, bool> StateOf(int id)
    {
        // A new update event holds false for both states, so an id that nobody answers reads the
        // same as one that is answered as disabled and unchecked.
        wxUpdateUIEvent update(id);
        update.SetEventObject(m_frame);
        m_frame->GetEventHandler()->ProcessEvent(update);
        return {update.GetEnabled(), update.GetChecked()};
    }
    // Delivers the command synchronously, so its effects can be checked on the next line. It
    // enters at the top of the handler chain, where an installed recorder gets it before the
    // frame.
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(m_frame);
        m_frame->GetEventHandler()->ProcessEvent(command);
    }
    // The shown state of every pane window and divider.
    std::vector<bool> Visibility()
    {
        // The order of the entries is fixed, which lets two snapshots be compared as plain
        // vectors. IsShown reports a window's own flag, so the result is meaningful although most
        // tests do not show the frame itself.
        std::vector<bool> shown;
        for (int id : {8217, 8221, 8222, 8223, 8226, 8227})
            for (wxWindow* w : m_frame->GetPaneWindows(id))
                shown.push_back(w->IsShown());
        for (wxWindow* d : m_frame->GetDividers())
            shown.push_back(d->IsShown());
        // The page list's title belongs to no pane: id 8221 covers the canvas alone. It is added
        // by hand so that a toggle that wrongly hid it would be noticed.
        shown.push_back(m_frame->m_pageListTitle->IsShown());
        return shown;
    }

    CScratchDir m_dir;
    CPrivateConfig m_config;
    // Owned by the fixture until a test deletes it and sets it to null.
    CManager* m_manager = nullptr;
    wxString m_path;
    wxDocument* m_doc = nullptr;
    CMainFrame* m_frame = nullptr;
    CRecordingHandler* m_recorder = nullptr;
};

TEST_F(MainFrameTest, ConstantsPartsAndMenuBar)
{
    EXPECT_EQ(m_frame->GetId(), 10000);
    EXPECT_EQ(m_frame->GetName(), "frame");
    EXPECT_EQ(m_frame->GetSize(), wxSize(860, 645));
    EXPECT_EQ(m_frame->GetMinSize(), wxSize(600, 450));
    ASSERT_TRUE(m_frame->m_statusBar);
    EXPECT_EQ(m_frame->m_statusBar->GetId(), 10005);
    EXPECT_EQ(m_frame->m_statusBar->GetName(), "statusBar");
    EXPECT_EQ(m_frame->m_statusBar->GetFieldsCount(), 2);
    EXPECT_EQ(m_frame->m_stageCanvas->GetId(), 10003);
    EXPECT_EQ(m_frame->m_propertyCanvas->GetId(), 10004);
    EXPECT_EQ(m_frame->m_materialNotebook->GetId(), 10002);
    EXPECT_EQ(m_frame->m_materialNotebook->GetBackgroundColour(), wxColour(228, 236, 246));
    EXPECT_EQ(m_frame->m_materialList->GetName(), "listCtrl");
    // The three canvases carry consecutive ids, 10050 to 10052, in array order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_frame->m_paneCanvases[size_t(i)]->GetId(), 10050 + i);
    int x = 0, y = 0;
    static_cast<wxScrolledWindow*>(m_frame->m_paneCanvases[0])->GetScrollPixelsPerUnit(&x, &y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(50, 50));
    static_cast<wxScrolledWindow*>(m_frame->m_paneCanvases[1])->GetScrollPixelsPerUnit(&x, &y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(50, 10));
    EXPECT_EQ(m_frame->m_propertyCanvas->GetSize().GetWidth(), 220);
    // Fatal, because the File menu is fetched by position further down. The eight menus are the
    // ones in the golden dump of the menu bar.
    ASSERT_EQ(m_frame->GetMenuBar()->GetMenuCount(), 8u);
    // Listed with the manager; its File menu is the file history's.
    EXPECT_EQ(m_manager->GetFrames().size(), 1u);
    // The file history writes its entries into the menus registered with it, so the recent files
    // would not show in this window without the registration.
    EXPECT_TRUE(m_manager->GetFileHistory()->GetMenus().Find(m_frame->GetMenuBar()->GetMenu(0)));
    EXPECT_NE(m_frame->GetDrawTool(), nullptr);
    EXPECT_FALSE(IsWindowOrSizerShown(m_frame->m_stageTitle->GetPlaybackSizer()))
        << "no playback controls while the document is edited";
}

TEST_F(MainFrameTest, PaneTableTogglesAndChecks)
{
    struct SPane
    {
        int id;
        std::vector<wxWindow*> windows;
    };
    CMainFrame& f = *m_frame;
    // The vectors are compared in order with what GetPaneWindows returns, so a changed order in
    // the frame's table fails here even if the set of windows is the same.
    const std::vector<SPane> panes = {
        {8217, {f.m_materialTitle, f.m_materialNotebook, f.m_materialList}},
        {8221, {f.m_paneCanvases[1]}},
        {8222, {f.m_paneCanvases[2], f.m_timelineTitle}},
        {8223, {f.m_paneCanvases[0], f.m_libraryTitle, f.m_propertyCanvas, f.m_propertyTitle}},
        {8226, {f.m_toolPanel}},
        {8227, {f.m_statusBar}},
    };
    // The comparison after each double toggle uses the whole snapshot, so a pane that disturbs
    // another pane's windows or a divider is caught too.
    const std::vector<bool> before = Visibility();
    for (const SPane& pane : panes) {
        SCOPED_TRACE(pane.id);
        EXPECT_EQ(f.GetPaneWindows(pane.id), pane.windows);
        // The pair is enabled, then checked. A shown pane gives true and true; after the first
        // command it gives true and false, since a hidden pane must stay enabled to be brought
        // back.
        EXPECT_EQ(StateOf(pane.id), std::make_pair(true, true));
        Command(pane.id);
        for (wxWindow* w : pane.windows)
            EXPECT_FALSE(w->IsShown());
        EXPECT_EQ(StateOf(pane.id), std::make_pair(true, false));
        Command(pane.id);
        EXPECT_EQ(StateOf(pane.id), std::make_pair(true, true));
        EXPECT_EQ(Visibility(), before) << "a double toggle restores every window and divider";
    }
    // An id of the range without a pane: disabled, unchecked, ignored.
    EXPECT_TRUE(f.GetPaneWindows(8218).empty());
    EXPECT_EQ(StateOf(8218), std::make_pair(false, false));
    Command(8218);
    EXPECT_EQ(Visibility(), before);
}

// The commands toggle, and their effects add up through the test, so each expectation depends on
// the ones before it. A step inserted in the middle changes what the later lines mean.
TEST_F(MainFrameTest, DividersFollowThePanes)
{
    CMainFrame& f = *m_frame;
    for (wxWindow* d : f.GetDividers())
        EXPECT_TRUE(d->IsShown());
    Command(ID_PANEL_PAGE);
    EXPECT_TRUE(f.m_pageListTitle->IsShown()) << "the page list's title stays";
    EXPECT_FALSE(f.m_pageListStageDivider->IsShown());
    EXPECT_TRUE(f.m_stageTimelineDivider->IsShown());
    // Hides both windows beside the library divider as well as the whole right column, so two
    // dividers go. The one between material and centre stays, as both its sides are still there.
    Command(ID_PANEL_PROPERTY_LIBRARY);
    EXPECT_FALSE(f.m_libraryPropertyDivider->IsShown());
    EXPECT_FALSE(f.m_centreRightDivider->IsShown());
    EXPECT_TRUE(f.m_materialCentreDivider->IsShown());
    Command(ID_PANEL_MATERIAL);
    EXPECT_FALSE(f.m_materialCentreDivider->IsShown());
    EXPECT_FALSE(f.m_notebookListDivider->IsShown());
    Command(ID_PANEL_TIMELINE);
    EXPECT_FALSE(f.m_stageTimelineDivider->IsShown());
    // Brings back the two dividers of the material pane only. The one to the right column stays
    // hidden because its pane was hidden earlier and has not returned.
    Command(ID_PANEL_MATERIAL);
    EXPECT_TRUE(f.m_materialCentreDivider->IsShown());
    EXPECT_TRUE(f.m_notebookListDivider->IsShown());
    EXPECT_FALSE(f.m_centreRightDivider->IsShown());
}

TEST_F(MainFrameTest, ShowPanesWithoutRelayoutChangesVisibilityOnly)
{
    CMainFrame& f = *m_frame;
    const int layouts = f.GetLayoutCount();
    // The last argument asks for a relayout. With false the windows change at once, while the
    // dividers and the layout count keep their old state.
    f.ShowPanes(ID_PANEL_PROPERTY_LIBRARY, false, false);
    EXPECT_FALSE(f.m_propertyCanvas->IsShown());
    EXPECT_TRUE(f.m_libraryPropertyDivider->IsShown()) << "dividers wait for a relayout";
    EXPECT_TRUE(f.m_centreRightDivider->IsShown());
    EXPECT_EQ(f.GetLayoutCount(), layouts);
    // This relayout also catches up with the earlier call: the right column's dividers disappear
    // now, although this call names only the material pane.
    f.ShowPanes(ID_PANEL_MATERIAL, false, true);
    EXPECT_FALSE(f.m_libraryPropertyDivider->IsShown());
    EXPECT_FALSE(f.m_centreRightDivider->IsShown());
    EXPECT_FALSE(f.m_materialCentreDivider->IsShown());
    EXPECT_GT(f.GetLayoutCount(), layouts);
    // The enlarged window's sequence: show four panes, relayout after the last.
    for (int id : {8217, 8222, 8221})
        f.ShowPanes(id, true, false);
    // Only this last call lays out, and it has to account for the three panes shown before it as
    // well.
    f.ShowPanes(8223, true, true);
    for (wxWindow* d : f.GetDividers())
        EXPECT_TRUE(d->IsShown());
}

TEST_F(MainFrameTest, TitleRebuildsTheWindowMenusOnlyOnChange)
{
    // The first call sets the title from the file name without its extension: a.zof gives "a - "
    // and the application's name.
    m_frame->UpdateTitle();
    const wxString title = "a - " + wxTheApp->GetAppName();
    EXPECT_EQ(m_frame->GetTitle(), title);
    wxMenu* window = m_frame->GetMenuBar()->GetMenu(CManager::kWindowMenuPosition);
    wxMenuItem* item = window->FindChildItem(CManager::kFirstWindowItemId);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabelText(), title);
    // A rebuild would write the frame's title into the item again.
    item->SetItemLabel("marker");
    // Neither a repeated title update nor a user interface update may touch the menu while the
    // title is the same, so the marker survives both.
    m_frame->UpdateTitle();
    m_frame->UpdateWindowUI(wxUPDATE_UI_NONE);
    EXPECT_EQ(item->GetItemLabelText(), "marker");
    m_doc->SetFilename(m_dir.Path() + "/b.zof", false);
    // SetFilename was told not to notify the views, so the change shows up only with this call.
    // The item pointer from before is read again afterwards, so the update has to relabel the
    // existing item, not replace it.
    m_frame->UpdateTitle();
    EXPECT_EQ(m_frame->GetTitle(), "b - " + wxTheApp->GetAppName());
    EXPECT_EQ(item->GetItemLabelText(), m_frame->GetTitle());
}

TEST_F(MainFrameTest, IdleCheckRunsOnceAcrossFrames)
{
    int checks = 0;
    CMainFrame::SetIdleCheck([&checks] { ++checks; });
    // The once-only state belongs to the process, and idle passes of earlier tests may have used
    // it up. Resetting it makes the count independent of the order of the tests.
    CMainFrame::ResetIdleCheck();
    const wxString other = m_dir.Path() + "/c.zof";
    WriteDocumentFile(other);
    wxDocument* second = m_manager->CreateDocument(other, wxDOC_SILENT);
    ASSERT_NE(second, nullptr);
    auto* secondFrame = dynamic_cast<CMainFrame*>(second->GetFirstView()->GetFrame());
    ASSERT_NE(secondFrame, nullptr);
    // Six direct idle calls over two frames, followed by an idle pass of the application, must
    // still add up to one check.
    for (int i = 0; i < 3; ++i) {
        secondFrame->OnInternalIdle();
        m_frame->OnInternalIdle();
    }
    wxTheApp->ProcessIdle();
    // The callback holds a reference to the local counter, so it is taken out before the function
    // returns.
    CMainFrame::SetIdleCheck(nullptr);
    EXPECT_EQ(checks, 1);
}

TEST_F(MainFrameTest, UpdatesLayOutOnlyWhenTheToolChanges)
{
    CMainFrame& f = *m_frame;
    // Counts are compared with a starting value because the fixture has already laid out the
    // frame. Over the test's six updates only two layouts are expected: one for the first tool and
    // one for the star.
    int layouts = f.GetLayoutCount();
    f.UpdateWindowUI(wxUPDATE_UI_NONE);
    f.UpdateWindowUI(wxUPDATE_UI_NONE);
    EXPECT_EQ(f.GetLayoutCount(), layouts) << "no answer for the tool: nothing to lay out";
    Recorder().toolId = 8350;
    f.UpdateWindowUI(wxUPDATE_UI_NONE);
    EXPECT_EQ(f.GetLayoutCount(), layouts + 1);
    layouts = f.GetLayoutCount();
    f.UpdateWindowUI(wxUPDATE_UI_NONE);
    // A different id alone is not enough for a layout; what counts is whether the option rows
    // change.
    Recorder().toolId = 8351;  // the circle shows the rectangle's rows
    f.UpdateWindowUI(wxUPDATE_UI_NONE);
    EXPECT_EQ(f.GetLayoutCount(), layouts);
    Recorder().toolId = ID_TOOL_STAR;
    f.UpdateWindowUI(wxUPDATE_UI_NONE);
    EXPECT_EQ(f.GetLayoutCount(), layouts + 1);
}

TEST_F(MainFrameTest, OpenGLInformationDialog)
{
    CInfoDialogReader reader;
    Command(ID_OPENGL_INFO);
    // Fatal, since the title and text mean nothing unless the dialog was opened, and opened once.
    ASSERT_EQ(reader.shown, 1);
    EXPECT_EQ(reader.title, "OpenGL pixel format information");
    // The values depend on the machine's display, so only names, order and form are fixed: six
    // lines, the last without a line break, and the two flags as 0 or 1. regex_match demands that
    // the whole text fits.
    const std::regex format("ID:\\d+\\ncolorBits:\\d+\\ndepthBits:\\d+\\nstencilBits:\\d+\\n"
                            "doubleBuffer:[01]\\nindexColor:[01]");
    EXPECT_TRUE(std::regex_match(reader.text.ToStdString(), format)) << reader.text;
}

TEST_F(MainFrameTest, HookKeysRunTheirCommandsUnlessTheFocusKeepsThem)
{
    auto& recorder = Recorder();
    // The upload is enabled too, so that Ctrl+U has two candidates and the test can tell which one
    // wins.
    recorder.enabled = {{ID_SNAP_TO_GRID, true}, {ID_UPLOAD, true}, {ID_NEXT_PAGE, true}, {ID_PREVIOUS_PAGE, true}};
    m_frame->Show();
    m_frame->Raise();
    Pump();
    struct SKey
    {
        int code;
        int modifiers;
        int command;  // 0: the key is left alone
    };
    // The last two rows are near misses: Page Up with Shift and U without Ctrl must not run
    // anything, which shows that the modifiers are compared exactly.
    const SKey keys[] = {
        {'U', wxMOD_CONTROL, ID_SNAP_TO_GRID},
        {WXK_PAGEDOWN, wxMOD_NONE, ID_NEXT_PAGE},
        {WXK_PAGEUP, wxMOD_NONE, ID_PREVIOUS_PAGE},
        {WXK_PAGEUP, wxMOD_SHIFT, 0},
        {'U', wxMOD_NONE, 0},
    };
    for (const SKey& key : keys) {
        recorder.commands.clear();
        wxKeyEvent press(wxEVT_CHAR_HOOK);
        // wxKeyEvent offers no setters for these values, so the public fields are filled in
        // directly, as the toolkit does for a real key.
        press.m_keyCode = key.code;
        press.m_controlDown = key.modifiers & wxMOD_CONTROL;
        press.m_shiftDown = key.modifiers & wxMOD_SHIFT;
        press.SetEventObject(m_frame);
        m_frame->GetEventHandler()->ProcessEvent(press);
        EXPECT_EQ(recorder.commands, key.command ? std::vector<int>{key.command} : std::vector<int>{})
            << "key " << key.code;
    }
    // Ctrl+U with both items enabled reaches Snap to Grid only; disabled, nothing.
    recorder.enabled[ID_SNAP_TO_GRID] = false;
    // The upload stays enabled here. An empty list therefore shows two things: the frame asks for
    // the state before it sends a command, and it does not fall back to the second owner of the
    // key.
    recorder.commands.clear();
    wxKeyEvent ctrlU(wxEVT_CHAR_HOOK);
    ctrlU.m_keyCode = 'U';
    ctrlU.m_controlDown = true;
    m_frame->GetEventHandler()->ProcessEvent(ctrlU);
    EXPECT_TRUE(recorder.commands.empty());

    // A focused text field keeps Page Down.
    auto* field = new zowx::CZoTextCtrl(m_frame->m_stagePanel, "text", "field");
    field->SetFocus();
    Pump();
    // Whether a window gets the focus is up to the display. Without it the last check would fail
    // for a reason that has nothing to do with the frame.
    if (wxWindow::FindFocus() != field)
        GTEST_SKIP() << "the display gives no keyboard focus";
    recorder.commands.clear();
    wxKeyEvent pageDown(wxEVT_CHAR_HOOK);
    pageDown.m_keyCode = WXK_PAGEDOWN;
    pageDown.SetEventObject(field);
    m_frame->GetEventHandler()->ProcessEvent(pageDown);
    EXPECT_TRUE(recorder.commands.empty());
}

TEST_F(MainFrameTest, StageShowsThePageOnGrey)
{
    auto* root = dynamic_cast<CZoFlashDocument*>(m_doc);
    ASSERT_NE(root, nullptr);
    CMainCanvas* stage = m_frame->m_stageCanvas;
    // Without a page: a plain grey area.
    stage->DrawFrame(0, 0x7FFF, true, root->GetDocRoot(), nullptr);
    // The qualified call picks the 3D canvas's own colour, whose components are floats, instead of
    // the window's background colour.
    const wxZO3DColor& grey = stage->wxZO3DCanvas::GetBackgroundColour();
    EXPECT_FLOAT_EQ(grey.GetX(), 0.5f);
    const auto& overlay = stage->GetState().overlayLayer;
    EXPECT_TRUE(!overlay || overlay->GetCount() == 0);
    // With the first page: the page's overlay (shading) is on show.
    stage->DrawFrame(0, 0x7FFF, true, root->GetDocRoot(), root->GetDocRoot()->GetPage(0));
    ASSERT_TRUE(stage->GetState().overlayLayer);
    EXPECT_GE(stage->GetState().overlayLayer->GetCount(), 1u);
    // The document root may be null as well, and the stage must go back from a page to the plain
    // grey.
    stage->DrawFrame(0, 0x7FFF, true, nullptr, nullptr);
    EXPECT_FLOAT_EQ(stage->wxZO3DCanvas::GetBackgroundColour().GetX(), 0.5f);
}

TEST_F(MainFrameTest, AFrameDeletedAfterTheManagerLeavesItAlone)
{
    wxMenu* file = m_frame->GetMenuBar()->GetMenu(0);
    // Closing the view destroys the frame, which waits for the next idle time.
    ASSERT_TRUE(m_frame->Close(true));
    // The frame signs off from the manager and the file history as soon as it closes, not when it
    // is freed. In between, the object still exists on the pending list.
    EXPECT_TRUE(m_manager->GetFrames().empty());
    EXPECT_FALSE(m_manager->GetFileHistory()->GetMenus().Find(file));
    EXPECT_TRUE(wxPendingDelete.Member(m_frame));
    m_manager->Clear(true);
    delete m_manager;
    // Keeps TearDown from using the deleted manager.
    m_manager = nullptr;
    ASSERT_EQ(wxDocManager::GetDocumentManager(), nullptr);
    // The frame's destructor runs here, with no document manager left in the process. After this
    // line the pointer is only compared, not followed.
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(wxPendingDelete.Member(m_frame));
}

// Main frames are children of the application's hidden parent frame; their
// idle update (title, option bar) still runs.
TEST(MainFrameUnderHiddenParent, IdleUpdatesTheTitle)
{
    CScratchDir dir;
    CPrivateConfig config;
    auto* hidden = new wxFrame(nullptr, wxID_ANY, "hidden");
    auto* manager = new CManager;
    // Has to come before the document is created, because the new frame takes its parent at
    // construction.
    manager->SetParentFrame(hidden);
    const wxString path = dir.Path() + "/under.zof";
    WriteDocumentFile(path);
    wxDocument* doc = manager->CreateDocument(path, wxDOC_SILENT);
    ASSERT_NE(doc, nullptr);
    auto* frame = dynamic_cast<CMainFrame*>(doc->GetFirstView()->GetFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetParent(), hidden);
    frame->Show();
    // The title is left to idle time instead of calling UpdateTitle. The loop ends as soon as it
    // is right and gives up after 50 rounds; the expectation below then reports the failure.
    for (int i = 0; i < 50 && frame->GetTitle() != "under - " + wxTheApp->GetAppName(); ++i) {
        Pump();
        wxTheApp->ProcessIdle();
    }
    EXPECT_EQ(frame->GetTitle(), "under - " + wxTheApp->GetAppName());
    manager->Clear(true);
    delete manager;
    // The child frame goes first, through the manager, then its parent. The idle pass frees what
    // is still pending.
    hidden->Destroy();
    wxTheApp->ProcessIdle();
}

}  // namespace

namespace
{

TEST_F(MainFrameTest, NewWindowHasItsOwnPanesOnTheSameDocument)
{
    Command(ID_NEW_WINDOW);
    ASSERT_EQ(m_manager->GetFrames().size(), 2u);
    // The new frame is expected behind the first one in the manager's list.
    auto* second = dynamic_cast<CMainFrame*>(m_manager->GetFrames()[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, m_frame);
    EXPECT_EQ(second->GetDocument(), m_doc);
    EXPECT_NE(second->GetView(), m_frame->GetView());
    EXPECT_TRUE(second->IsShown());
    EXPECT_NE(second->m_stageCanvas, m_frame->m_stageCanvas);
    // Hiding a pane in one window leaves the other's alone.
    wxCommandEvent hide(wxEVT_MENU, ID_PANEL_TIMELINE);
    // Sent to the second frame directly, since the fixture's Command helper reaches only the
    // first.
    second->GetEventHandler()->ProcessEvent(hide);
    EXPECT_FALSE(second->m_timelineTitle->IsShown());
    EXPECT_TRUE(m_frame->m_timelineTitle->IsShown());
    second->UpdateTitle();
    m_frame->UpdateTitle();
    EXPECT_EQ(second->GetTitle(), m_frame->GetTitle());
}

// A real Ctrl+U through the display, with both items enabled: Snap to Grid
// runs, the upload does not.
TEST_F(MainFrameTest, CtrlUFromTheKeyboardRunsSnapToGrid)
{
    auto& recorder = Recorder();
    recorder.enabled = {{ID_SNAP_TO_GRID, true}, {ID_UPLOAD, true}};
    m_frame->Show();
    m_frame->Raise();
    // The panel is not a text field, so the focus gives the frame no reason to leave the key
    // alone.
    m_frame->m_stagePanel->SetFocus();
    Pump();
    if (!wxWindow::FindFocus() || wxGetTopLevelParent(wxWindow::FindFocus()) != m_frame)
        GTEST_SKIP() << "the display gives the frame no keyboard focus";
    wxUIActionSimulator keys;
    keys.Char('u', wxMOD_CONTROL);
    // The simulated key travels through the display and arrives some time later. The loop waits up
    // to 20 rounds and stops at the first recorded command.
    for (int i = 0; i < 20 && recorder.commands.empty(); ++i)
        Pump();
    EXPECT_EQ(recorder.commands, std::vector<int>{ID_SNAP_TO_GRID});
}

}  // namespace

namespace
{

// A context menu's command, raised in the stage of a window whose view is not
// the current one, reaches that window's view.
TEST_F(MainFrameTest, ContextMenuCommandsGoToTheirWindowsView)
{
    Command(ID_NEW_WINDOW);
    ASSERT_EQ(m_manager->GetFrames().size(), 2u);
    auto* second = dynamic_cast<CMainFrame*>(m_manager->GetFrames()[1]);
    ASSERT_NE(second, nullptr);
    // Makes the other window's view current, so the change checked at the end can only come from
    // the command itself.
    second->GetView()->Activate(true);
    ASSERT_EQ(m_manager->GetCurrentView(), second->GetView());
    // As a popup menu sends it: to the window that showed the menu, from
    // where it travels up to the frame.
    wxCommandEvent command(wxEVT_MENU, wxID_SELECTALL);
    command.SetEventObject(m_frame->m_stageCanvas);
    // The canvas does not handle the command, and command events climb to the parents, so the
    // frame receives it. Routing it makes the first window's view the current one.
    m_frame->m_stageCanvas->HandleWindowEvent(command);
    EXPECT_EQ(m_manager->GetCurrentView(), m_frame->GetView());
}

}  // namespace
