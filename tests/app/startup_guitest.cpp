// The start-up menu and what it starts: the artwork around its buttons, the
// recent-file button's state, each way to a document and what a way that
// makes none leaves; the template chooser; the template's sizing of new
// documents; the hidden frame's hand-off rule.
#include "app/InvisibleDocParentFrame.h"
#include "view/document/PrefMan.h"
#include "app/StartupDialog.h"
#include "app/ZoDocManager.h"
#include "app/ZoDocTemplate.h"
#include "view/BitmapButtons.h"
#include "dialogs/TemplateListView.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/EmbeddedImages.h"
#include "model/document/ZoDocRoot.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentFiles.h"
#include "tests/app/FrameTestSupport.h"
#include "tests/app/ShellTestDialogs.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/generic/statbmpg.h>
#include <wx/log.h>

#include <string>
#include <vector>

namespace
{

// Keeps what is logged as errors.
class CErrorLog : public wxLog
{
public:
    // From here to the end of the object's scope, log records go to this target and not to the one
    // it replaced. DoLogRecord passes nothing on, so a logged error cannot raise a message box
    // that would hold up the test.
    CErrorLog() : m_previous(wxLog::SetActiveTarget(this)) {}
    // The old target goes back before this object dies; otherwise wxLog would keep a pointer to a
    // destroyed target.
    ~CErrorLog() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<wxString> errors;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        // Warnings and plain messages are dropped, so a test can assert the exact number of
        // errors.
        if (level == wxLOG_Error)
            errors.push_back(msg);
    }

private:
    wxLog* m_previous;
};

// Stores a document whose only changed property is its page size, so a test can tell a size read
// from the file from a default. The function returns void because the ASSERT_ macros leave with a
// plain return. The stream closes when it goes out of scope, so the file is complete once the call
// is over.
void WriteDocumentOfSize(const wxString& path, int width, int height)
{
    CZoFlashDocument doc;
    doc.GetDocRoot()->SetPageSize(ZoPageSize(width, height));
    wxFileOutputStream out(path);
    ASSERT_TRUE(out.IsOk());
    ASSERT_TRUE(doc.SaveToStream(out));
}

// Writes a valid 20 by 10 picture in one colour, for the tests that need a thumbnail which loads.
// wxImage can save it only while its PNG handler is registered.
void WritePicture(const wxString& path)
{
    wxImage image(20, 10);
    image.SetRGB(wxRect(0, 0, 20, 10), 30, 120, 200);
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
}

// Fixture with a document manager and the start-up menu shown without a modal loop, so each test
// can click entries and look at the result directly. The menu's closer only counts its calls,
// which lets a test go on after the menu has gone.
class StartupTest : public CFrameTest
{
protected:
    void SetUp() override
    {
        CFrameTest::SetUp();
        m_manager = new CZoFlashApp::CZoDocManager;
        m_manager->SetShowFrames(false);
        m_startup = new CStartupDialog(m_manager);
        m_startup->SetCloser([this] { ++m_closeAsked; });
        m_startup->Show();
        Pump();
    }
    // The order matters. Clear(true) closes the documents without asking, then the menu is
    // destroyed, and Pump lets the delayed deletion of that top-level window take place. The
    // manager is deleted only afterwards, because the menu was built with a pointer to it.
    void TearDown() override
    {
        m_manager->Clear(true);
        m_startup->Destroy();
        Pump();
        delete m_manager;
        CFrameTest::TearDown();
    }
    // The entry numbers serve as window ids. The result is null both when no child has the id and
    // when the child is of another class.
    CMyBitmapButton* Button(int entry) { return dynamic_cast<CMyBitmapButton*>(m_startup->FindWindow(entry)); }
    // As the user would: the idle update has run, then the click.
    void Choose(int entry)
    {
        // The recent-file button takes its enabled state from this update. Without it, a click
        // just after a path was added to the history could still meet a disabled button.
        Button(entry)->UpdateWindowUI();
        Click(Button(entry));
    }
    // Null stands for no document, for several, and for one of another class, so a single
    // ASSERT_NE on the result checks count and type together.
    CZoFlashDocument* OnlyDocument()
    {
        if (m_manager->GetDocuments().size() != 1)
            return nullptr;
        return dynamic_cast<CZoFlashDocument*>(m_manager->GetDocuments()[0]);
    }

    CPrivateConfig m_config;
    CScratchDir m_dir;
    CScriptedDialogsScope m_shellDialogs;
    CZoFlashApp::CZoDocManager* m_manager = nullptr;
    CStartupDialog* m_startup = nullptr;
    // Stays 0 as long as the menu remains; the tests expect 1 after the menu has closed, whether
    // it was cancelled or a document was opened.
    int m_closeAsked = 0;
};

TEST_F(StartupTest, TheButtonsSitOnTheArtworkWithoutASeam)
{
    const wxImage background = GetStartupBackground();
    // Equal sizes let one pair of coordinates address the same pixel in the artwork, in the client
    // area and in the picture put together below.
    ASSERT_EQ(m_startup->GetClientSize(), background.GetSize());
    // Put every picture where it is shown, then compare with the artwork.
    wxImage shown(background.GetWidth(), background.GetHeight());
    // Magenta marks what no child covers. A gap between the pieces then counts as differing
    // pixels, unless the artwork itself is magenta there.
    shown.SetRGB(wxRect(wxPoint(0, 0), shown.GetSize()), 255, 0, 255);
    std::vector<wxRect> buttons;
    for (wxWindow* child : m_startup->GetChildren()) {
        // A child that is no static bitmap yields the null bitmap and fails the next assertion.
        // The menu may therefore hold nothing but pictures, and the buttons have to pass this cast
        // as well.
        const wxBitmap bitmap = dynamic_cast<wxGenericStaticBitmap*>(child)
                                    ? static_cast<wxGenericStaticBitmap*>(child)->GetBitmap()
                                    : wxNullBitmap;
        ASSERT_TRUE(bitmap.IsOk());
        const wxImage picture = bitmap.ConvertToImage();
        shown.Paste(picture, child->GetPosition().x, child->GetPosition().y);
        if (dynamic_cast<CMyBitmapButton*>(child))
            buttons.push_back(child->GetRect());
    }
    ASSERT_EQ(buttons.size(), 5u);
    const int buttonWidth = GetStartupNewDocumentButtonPressed().GetWidth();
    const int margin = (background.GetWidth() - buttonWidth) / 2;
    // Each expected top follows from the button above it: the first is at kColumnTop, the second
    // at kColumnTop plus the first height plus kButtonGap, and so on. This relies on the children
    // being listed in the order from top to bottom.
    int top = CStartupDialog::kColumnTop;
    for (const wxRect& r : buttons) {
        EXPECT_EQ(r.GetPosition(), wxPoint(margin, top));
        top += r.GetHeight() + CStartupDialog::kButtonGap;
    }
    int differing = 0;
    for (int y = 0; y < background.GetHeight(); ++y)
        for (int x = 0; x < background.GetWidth(); ++x) {
            // Pixels under a button are left out, since its face need not match the artwork
            // beneath. Everything else must be equal in all three colour channels.
            const bool onButton =
                std::any_of(buttons.begin(), buttons.end(), [&](const wxRect& r) { return r.Contains(x, y); });
            if (!onButton &&
                (shown.GetRed(x, y) != background.GetRed(x, y) || shown.GetGreen(x, y) != background.GetGreen(x, y) ||
                 shown.GetBlue(x, y) != background.GetBlue(x, y)))
                ++differing;
        }
    EXPECT_EQ(differing, 0) << "the background continues around the buttons";
    SaveShot("startup_dialog.png", m_startup);
}

TEST_F(StartupTest, TheRecentFileButtonFollowsTheHistory)
{
    CMyBitmapButton* recent = Button(CStartupDialog::kRecentFile);
    ASSERT_NE(recent, nullptr);
    // The history is still empty at this point, so the update has to turn the button off.
    recent->UpdateWindowUI();
    EXPECT_FALSE(recent->IsButtonEnabled());
    const wxImage disabled = GetStartupOpenRecentButtonDisabled();
    // One sample is enough to recognise the face: the red value at the centre of the disabled
    // picture, compared with the same point of the bitmap on show.
    EXPECT_EQ(recent->GetShownBitmap().ConvertToImage().GetRed(disabled.GetWidth() / 2, disabled.GetHeight() / 2),
              disabled.GetRed(disabled.GetWidth() / 2, disabled.GetHeight() / 2));
    Button(CStartupDialog::kNewDocument)->UpdateWindowUI();
    EXPECT_TRUE(Button(CStartupDialog::kNewDocument)->IsButtonEnabled()) << "other entries are left alone";
    // The path is only stored in the history. No such file is written, so the button's state
    // depends on the number of entries and not on whether the file exists.
    m_manager->GetFileHistory()->AddFileToHistory(m_dir.Path() + "/a.zof");
    recent->UpdateWindowUI();
    EXPECT_TRUE(recent->IsButtonEnabled());
}

TEST_F(StartupTest, WaysThatMakeNoDocumentKeepTheMenu)
{
    // This and the next three choosers answer as a user who cancels: an empty optional, a
    // default-constructed choice, an empty string and again an empty optional.
    m_manager->SetSizeSelector([](wxWindow*) { return std::optional<SNewDocumentSize>(); });
    m_manager->SetFileChooser([](wxWindow*, const wxString&, const wxString&, const wxString&) {
        return CZoFlashApp::CZoDocManager::SChosenFile{};
    });
    m_startup->SetTemplateChooser([](wxWindow*) { return wxString(); });
    int recentAsked = 0;
    m_startup->SetRecentChooser([&](wxWindow*, const wxArrayString&) {
        ++recentAsked;
        return std::optional<int>();
    });
    // With an empty history the recent-file button would be disabled and its chooser would not be
    // reached, leaving recentAsked at 0.
    m_manager->GetFileHistory()->AddFileToHistory(m_dir.Path() + "/a.zof");
    for (int entry = 0; entry < CStartupDialog::kChoiceCount; ++entry) {
        Choose(entry);
        EXPECT_TRUE(m_startup->IsShown()) << entry;
        EXPECT_TRUE(m_manager->GetDocuments().empty()) << entry;
    }
    EXPECT_EQ(m_closeAsked, 0);
    EXPECT_EQ(recentAsked, 1);
    EXPECT_EQ(m_manager->GetFileHistory()->GetCount(), 1u) << "a cancelled choice drops nothing";
}

TEST_F(StartupTest, TheCloseBoxIsCancelAndEndsWithoutDocuments)
{
    // Close() sends the same close event as the window's close box, so the dialog's own handler
    // decides what follows.
    m_startup->Close();
    EXPECT_FALSE(m_startup->IsShown());
    EXPECT_EQ(m_closeAsked, 1);
    EXPECT_TRUE(m_manager->GetDocuments().empty());
}

TEST_F(StartupTest, ADeletedRecentFileIsDroppedWithItsError)
{
    const wxString kept = m_dir.Path() + "/kept.zof";
    const wxString gone = m_dir.Path() + "/gone.zof";
    WriteDocumentFile(kept);
    m_manager->GetFileHistory()->AddFileToHistory(kept);
    m_manager->GetFileHistory()->AddFileToHistory(gone);  // now first
    wxArrayString offered;
    // The answer is index 0 both times. On the first choice that is the missing file; once it has
    // been dropped, the same index means the kept one, so the second choice opens it.
    m_startup->SetRecentChooser([&](wxWindow*, const wxArrayString& paths) {
        offered = paths;
        return std::optional<int>(0);
    });
    // Must exist before the choice is made, or the error would go to the earlier log target and
    // the list checked below would stay empty.
    CErrorLog log;
    Choose(CStartupDialog::kRecentFile);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], gone);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "The file '" + gone +
                                 "' couldn't be opened.\nIt has been removed from the most recently used files list.");
    ASSERT_EQ(m_manager->GetFileHistory()->GetCount(), 1u);
    EXPECT_EQ(m_manager->GetFileHistory()->GetHistoryFile(0), kept);
    EXPECT_TRUE(m_startup->IsShown());
    EXPECT_TRUE(m_manager->GetDocuments().empty());

    // The remaining one opens, and the menu goes.
    Choose(CStartupDialog::kRecentFile);
    ASSERT_NE(OnlyDocument(), nullptr);
    EXPECT_FALSE(m_startup->IsShown());
    // The failed attempt left the menu up and asked for nothing, so the one call comes from the
    // successful choice.
    EXPECT_EQ(m_closeAsked, 1) << "asked, with a document open";
    wxWindow* frame = OnlyDocument()->GetFirstView()->GetFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown()) << "the hidden first frame is shown maximised";
}

TEST_F(StartupTest, ATemplateStartsANewDocumentWithItsContent)
{
    const wxString path = m_dir.Path() + "/wide.zoft";
    WriteDocumentOfSize(path, 800, 200);
    CPrefMan::SetPref(kPrefPublishWithHtml, false);
    m_startup->SetTemplateChooser([&](wxWindow*) { return path; });
    Choose(CStartupDialog::kFromTemplate);
    CZoFlashDocument* document = OnlyDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetDocRoot()->GetPageSize(), ZoPageSize(800, 200));
    EXPECT_FALSE(document->GetDocRoot()->GetBool(NPropId::kOutputHtml)) << "the preference, not the template's";
    // The template file exists on disk. A document that had taken over its path would therefore
    // fail both halves of this condition, while an empty name or a name without a file passes.
    EXPECT_TRUE(document->GetFilename().empty() || !wxFileName(document->GetFilename()).FileExists())
        << "a new document, not the template file";
    EXPECT_FALSE(m_startup->IsShown());
}

TEST_F(StartupTest, ATemplateThatDoesNotReadLeavesNoDocument)
{
    const wxString path = m_dir.Path() + "/broken.zoft";
    {
        // The inner scope closes the file, so its 14 bytes are on disk before the chooser hands
        // out the path.
        wxFFile file(path, "wb");
        file.Write("not a document", 14);
    }
    m_startup->SetTemplateChooser([&](wxWindow*) { return path; });
    Choose(CStartupDialog::kFromTemplate);
    Pump();
    EXPECT_TRUE(m_manager->GetDocuments().empty());
    // Comparing the whole list also makes sure that the user sees one message and not a second one
    // for the same failure.
    EXPECT_EQ(m_shellDialogs->messages, std::vector<wxString>{"Sorry, could not open this file."});
    EXPECT_TRUE(m_startup->IsShown());
}

TEST_F(StartupTest, NewDocumentsTakeTheChosenSizeOpenedOnesKeepTheirs)
{
    CPrefMan::SetPref(kPrefPublishWithHtml, true);
    // The three values are width, height and Flash version, as the checks on the new document
    // show.
    m_manager->SetSizeSelector([](wxWindow*) { return std::optional<SNewDocumentSize>({640, 480, 70}); });
    Choose(CStartupDialog::kNewDocument);
    CZoFlashDocument* made = OnlyDocument();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDocRoot()->GetPageSize(), ZoPageSize(640, 480));
    EXPECT_TRUE(made->GetDocRoot()->GetBool(NPropId::kOutputHtml));
    EXPECT_EQ(made->GetDocRoot()->GetInt(NPropId::kFlashVersion), 70);
    // Closing without a question empties the list, so OnlyDocument() can pick out the file opened
    // next.
    m_manager->CloseDocuments(true);

    // The pending size stays, and an opened file is left as it is stored.
    const wxString path = m_dir.Path() + "/stored.zof";
    WriteDocumentOfSize(path, 300, 200);
    ASSERT_NE(m_manager->CreateDocument(path, wxDOC_SILENT), nullptr)
        << (m_shellDialogs->messages.empty() ? wxString() : m_shellDialogs->messages[0]);
    CZoFlashDocument* opened = OnlyDocument();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetDocRoot()->GetPageSize(), ZoPageSize(300, 200));
    auto* zoTemplate = dynamic_cast<CZoDocTemplate*>(m_manager->GetTemplatesVector()[0]);
    ASSERT_NE(zoTemplate, nullptr);
    // Opening the 300 by 200 file neither applied the pending 640 by 480 nor cleared it.
    EXPECT_EQ(zoTemplate->GetPendingWidth(), 640);
}

TEST_F(StartupTest, WithoutPendingSizeANewDocumentKeepsItsDefaults)
{
    auto* zoTemplate = dynamic_cast<CZoDocTemplate*>(m_manager->GetTemplatesVector()[0]);
    ASSERT_NE(zoTemplate, nullptr);
    // One zero side is enough to make the pending values count as absent. With 0 by 480 and with
    // 640 by 0 alike, the page keeps its default size, and the version stays 90 although 70 was
    // set along with them.
    for (const auto& pending : {std::pair<int, int>{0, 480}, std::pair<int, int>{640, 0}}) {
        zoTemplate->SetPending(pending.first, pending.second, 70);
        ASSERT_NE(m_manager->CreateDocument(wxString(), wxDOC_NEW), nullptr);
        CZoFlashDocument* made = OnlyDocument();
        ASSERT_NE(made, nullptr);
        // The expected size comes from a fresh document, so the test still holds if the default
        // page size is changed.
        EXPECT_EQ(made->GetDocRoot()->GetPageSize(), CZoFlashDocument().GetDocRoot()->GetPageSize());
        EXPECT_EQ(made->GetDocRoot()->GetInt(NPropId::kFlashVersion), 90);
        m_manager->CloseDocuments(true);
    }
}

TEST_F(StartupTest, TheFirstFrameIsMaximisedAndRestoresToItsEarlierRectangle)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "first", wxPoint(30, 40), wxSize(300, 200));
    // Taken before the frame is shown or maximised, because this is the rectangle the function has
    // to return and the size that restoring has to bring back.
    const wxRect before = frame->GetRect();
    EXPECT_EQ(MaximizeKeepingRestoreSize(frame), before);
    EXPECT_TRUE(frame->IsShown());
    // The window manager maximises and restores by way of events, so each step needs its events
    // handled before the next one.
    Pump();
    frame->Maximize(false);
    Pump();
    EXPECT_EQ(frame->GetSize(), before.GetSize()) << "restoring brings the earlier size back";
    frame->Destroy();
}

// ---- The template chooser

class TemplateChooserTest : public CFrameTest
{
protected:
    // Fills the thumbnail folder with two good pictures, a text file and a PNG that cannot be
    // decoded. The good ones are written as b, then a, so the alphabetical order expected later
    // cannot come from the order of creation. Each temporary wxFFile closes at the end of its
    // statement.
    void SetUp() override
    {
        CFrameTest::SetUp();
        ASSERT_TRUE(wxFileName::Mkdir(m_dir.Path() + "/thumbnail"));
        WritePicture(m_dir.Path() + "/thumbnail/b-card.png");
        WritePicture(m_dir.Path() + "/thumbnail/a-banner.png");
        wxFFile(m_dir.Path() + "/thumbnail/notes.txt", "wb").Write("x", 1);
        wxFFile(m_dir.Path() + "/thumbnail/broken.png", "wb").Write("not a png", 9);
    }
    CScratchDir m_dir;
};

TEST_F(TemplateChooserTest, ThumbnailsStandForTheirDocuments)
{
    CSelectTemplateDialog dialog(m_frame, "dialog", m_dir.Path());
    EXPECT_EQ(dialog.GetTitle(), "Select Template");
    CTemplateListView* list = dialog.GetListView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetId(), CSelectTemplateDialog::kListId);
    EXPECT_EQ(list->GetIconSize(), wxSize(88, 88));
    ASSERT_EQ(list->GetItemCount(), 2) << "pictures only, and only those that load";
    EXPECT_EQ(list->GetItemText(0), "a-banner");
    // The path is derived from the picture's name: thumbnail/a-banner.png becomes
    // doc/a-banner.zoft. The fixture makes no doc folder, so the list does not depend on the
    // document being there.
    EXPECT_EQ(list->GetItemPath(0), m_dir.Path() + "/doc/a-banner.zoft");
    EXPECT_EQ(list->GetItemPath(1), m_dir.Path() + "/doc/b-card.zoft");
    // With two items, index 2 is one past the end and gives an empty path.
    EXPECT_EQ(list->GetItemPath(2), "");
    EXPECT_EQ(dialog.GetSelectedTemplatePath(), m_dir.Path() + "/doc/a-banner.zoft") << "the first one to start";
    list->Select(0, false);
    EXPECT_EQ(dialog.GetSelectedTemplatePath(), "") << "nothing selected";
    list->Select(1);
    EXPECT_EQ(dialog.GetSelectedTemplatePath(), m_dir.Path() + "/doc/b-card.zoft");

    // Neither size passed here has a positive width or height, and the icons come out at 48 by 48.
    // A folder that does not exist leaves the list empty.
    CTemplateListView empty("listCtrl", wxID_ANY, wxSize(0, -1), m_frame, wxDefaultSize);
    EXPECT_EQ(empty.GetIconSize(), wxSize(48, 48));
    empty.Fill(m_dir.Path() + "/missing", true);
    EXPECT_EQ(empty.GetItemCount(), 0);
}

TEST_F(TemplateChooserTest, OkWaitsForOneTemplateAndActivatingChooses)
{
    CSelectTemplateDialog dialog(m_frame, "dialog", m_dir.Path());
    wxWindow* ok = dialog.FindWindow(wxID_OK);
    ASSERT_NE(ok, nullptr);
    // Prompt, list, line, then the buttons at the right, inside the dialog.
    const wxRect list = dialog.GetListView()->GetRect();
    EXPECT_GE(list.GetTop(), 4 + 10);
    EXPECT_GT(ok->GetPosition().y, list.GetBottom());
    EXPECT_GT(dialog.FindWindow(wxID_CANCEL)->GetPosition().x, ok->GetRect().GetRight());
    EXPECT_LE(dialog.FindWindow(wxID_CANCEL)->GetRect().GetRight(), dialog.GetClientSize().GetWidth());
    // OK gets its state from update events. The recursive flag carries the update to the dialog's
    // children, and it has to be repeated after every change of selection.
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(ok->IsEnabled()) << "the first template is chosen when the list opens";
    dialog.GetListView()->Select(0, false);
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(ok->IsEnabled());
    dialog.GetListView()->Select(0);
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(ok->IsEnabled());

    int answer = 0;
    // Queued before ShowModal(), which blocks until the dialog ends, so the lambda runs inside the
    // modal loop. It may hold the dialog and the list by reference because both outlive that loop.
    wxTheApp->CallAfter([&dialog] {
        if (std::getenv("QZ_SHOT_DIR")) {
            PumpEvents(30);
            wxExecute(wxString("import -window root ") + std::getenv("QZ_SHOT_DIR") + "/template_chooser.png",
                      wxEXEC_SYNC);
        }
        // Stands for a double click or Enter on the first item. ShowModal() returns only because
        // handling this event ends the dialog with wxID_OK.
        wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, CSelectTemplateDialog::kListId);
        activated.SetEventObject(dialog.GetListView());
        activated.m_itemIndex = 0;
        dialog.GetListView()->GetEventHandler()->ProcessEvent(activated);
    });
    answer = dialog.ShowModal();
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.GetSelectedTemplatePath(), m_dir.Path() + "/doc/a-banner.zoft");
}

// ---- The hidden frame's hand-off rule

class HandOffRuleTest : public CFrameTest
{
protected:
    void SetUp() override
    {
        CFrameTest::SetUp();
        m_manager = new CZoFlashApp::CZoDocManager;
        m_parent = new CInvisibleDocParentFrame(m_manager);
        m_manager->SetParentFrame(m_parent);
        // The application's top window is borrowed for the test and put back in TearDown before
        // m_parent is destroyed, so wxTheApp is not left pointing at a dead frame.
        m_previousTop = wxTheApp->GetTopWindow();
        wxTheApp->SetTopWindow(m_parent);
    }
    void TearDown() override
    {
        m_manager->Clear(true);
        wxTheApp->SetTopWindow(m_previousTop);
        m_parent->Destroy();
        Pump();
        delete m_manager;
        CFrameTest::TearDown();
    }
    CScratchDir m_dir;
    CZoFlashApp::CZoDocManager* m_manager = nullptr;
    CInvisibleDocParentFrame* m_parent = nullptr;
    wxWindow* m_previousTop = nullptr;
};

TEST_F(HandOffRuleTest, OnlyAnAbsolutePathOfAFileOpensSilently)
{
    const wxString doc = m_dir.Path() + "/a.zof";
    WriteDocumentFile(doc);
    const wxString cwd = wxGetCwd();
    // From this folder the relative names lead to the real file, so they are refused for their
    // form and not because nothing is found.
    wxSetWorkingDirectory(m_dir.Path());
    wxString withNul = doc;
    // The index is that of the first character after the slash, so the null character comes
    // directly before "a.zof", inside an otherwise valid absolute path.
    withNul.insert(m_dir.Path().length() + 1, wxUniChar(0));
    for (const wxString& path : {wxString("a.zof"), wxString("./a.zof"), withNul, doc + "/"}) {
        // Hidden again in each round, so a visible frame proves that this very path was refused
        // and brought the frame up.
        m_parent->Show(false);
        m_parent->ReceiveHandOff(path);
        EXPECT_TRUE(m_parent->IsShown()) << path;
        EXPECT_TRUE(m_manager->GetDocuments().empty()) << path;
    }
    wxSetWorkingDirectory(cwd);
    // The last refused path left the frame visible. Finding it hidden afterwards therefore shows
    // that a successful hand-off hides it.
    m_parent->ReceiveHandOff(doc);
    EXPECT_FALSE(m_parent->IsShown());
    EXPECT_EQ(m_manager->GetDocuments().size(), 1u);
}

}  // namespace
