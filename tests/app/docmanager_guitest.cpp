// The document manager, the Window menus, the start-up question, the
// preferences dialog and the recent files.
#include "app/PhotoAlbum.h"
#include "view/document/PrefMan.h"
#include "app/ZoDocManager.h"
#include "app/ZoDocTemplate.h"
#include "view/document/ZoShellDocument.h"

#include "AppTestSupport.h"
#include "DocumentFiles.h"
#include "model/document/ZoDocRoot.h"
#include "tests/foundation/GuiTestSupport.h"

#include <wx/checkbox.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <memory>
#include <vector>

using CManager = CZoFlashApp::CZoDocManager;

namespace {

const int kMenuCount = 7;

wxFrame* MakeFrameWithMenus(const wxString& title, int menus = kMenuCount)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, title);
    auto* bar = new wxMenuBar;
    for (int i = 0; i < menus; ++i)
        bar->Append(new wxMenu, wxString::Format("M%d", i));
    frame->SetMenuBar(bar);
    return frame;
}

// The labels of the frame's Window menu, in menu order.
std::vector<wxString> WindowMenuLabels(wxFrame* frame)
{
    std::vector<wxString> labels;
    wxMenu* menu = frame->GetMenuBar()->GetMenu(CManager::kWindowMenuPosition);
    for (wxMenuItem* item : menu->GetMenuItems()) {
        EXPECT_EQ(item->GetId(), CManager::kFirstWindowItemId + static_cast<int>(labels.size()));
        // GetItemLabelText strips mnemonic marks, so a title with "&" matches its frame only if
        // the manager doubled the sign in the label.
        labels.push_back(item->GetItemLabelText());
    }
    return labels;
}

std::vector<wxString> Titles(const std::vector<wxFrame*>& frames, size_t count)
{
    std::vector<wxString> titles;
    for (size_t i = 0; i < frames.size() && i < count; ++i)
        titles.push_back(frames[i]->GetTitle());
    return titles;
}

void WriteFile(const wxString& path)
{
    wxFFile file(path, "w");
    // A failed ASSERT leaves this helper only; the calling test is marked as failed but runs on.
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write("x");
}

class DocManagerTest : public qztest::CFrameTest
{
protected:
    void SetUp() override
    {
        CFrameTest::SetUp();
        // No template is registered here, so the one that tests fetch at index 0 comes from the
        // manager itself.
        m_manager = new CManager;
    }
    void TearDown() override
    {
        // Documents are closed by force while the manager still exists, as they leave its list on
        // closing; the frames go after it is deleted.
        m_manager->Clear(true);
        delete m_manager;
        for (wxFrame* f : m_frames)
            f->Destroy();
        CFrameTest::TearDown();
    }

    CManager* m_manager = nullptr;
    // Only frames the tests built themselves; frames made for documents are not entered here and
    // must not be destroyed twice.
    std::vector<wxFrame*> m_frames;
    CScratchDir m_dir;
};

// A view that opens another document while it is being created, to see the
// creating flag through nested creations.
class CNestingView : public wxView
{
public:
    // The state is static because wxWidgets creates the view from its class info, which leaves no
    // way to pass arguments to it.
    static CManager* s_manager;
    static wxString s_nestedPath;
    static std::vector<bool> s_seen;

    bool OnCreate(wxDocument*, long) override
    {
        s_seen.push_back(s_manager->IsCreating());
        if (!s_nestedPath.empty()) {
            const wxString path = s_nestedPath;
            // The path is copied and cleared before the nested call, because the inner view runs
            // this same method; left set, it would start yet another nested creation.
            s_nestedPath.clear();
            s_manager->CreateDocument(path, wxDOC_SILENT);
            // By now the inner creation is over while the outer one still runs; a plain flag reset
            // at the end of each creation would read false here.
            s_seen.push_back(s_manager->IsCreating());
        }
        return true;
    }
    void OnDraw(wxDC*) override {}

private:
    wxDECLARE_DYNAMIC_CLASS(CNestingView);
};

wxIMPLEMENT_DYNAMIC_CLASS(CNestingView, wxView);
CManager* CNestingView::s_manager = nullptr;
wxString CNestingView::s_nestedPath;
std::vector<bool> CNestingView::s_seen;

} // namespace

TEST_F(DocManagerTest, WindowMenusListTheFirstTwentyFramesInOrder)
{
    // Twenty-one frames are one more than the menu has room for, and the "&" in the titles tests
    // the escaping.
    for (int i = 1; i <= 21; ++i)
        m_frames.push_back(MakeFrameWithMenus(wxString::Format("Doc %d & co - Quorvex3 Free Edition", i)));
    // A frame without a Window menu is listed but has no menu to fill.
    m_frames.push_back(MakeFrameWithMenus("No window menu", 3));
    for (wxFrame* f : m_frames)
        m_manager->AddFrame(f);
    m_manager->AddFrame(m_frames[0]);  // listed once only
    ASSERT_EQ(m_manager->GetFrames().size(), 22u);

    for (size_t i = 0; i < 21; ++i)
        EXPECT_EQ(WindowMenuLabels(m_frames[i]), Titles(m_frames, 20)) << i;

    // Closing one shifts the later frames up: the 21st gets an item.
    m_manager->RemoveFrame(m_frames[3]);
    std::vector<wxFrame*> left = m_frames;
    // Without "Doc 4" 21 frames stay, of which the last is the one without a Window menu. The
    // twenty listed are now Doc 1 to 3 and 5 to 21.
    left.erase(left.begin() + 3);
    EXPECT_EQ(WindowMenuLabels(m_frames[0]), Titles(left, 20));
    EXPECT_EQ(WindowMenuLabels(m_frames[20]).back(), m_frames[20]->GetTitle());

    // With fewer frames no item is kept beyond their number.
    for (size_t i = 5; i < m_frames.size(); ++i)
        m_manager->RemoveFrame(m_frames[i]);
    // Frame 3 went earlier and 5 to 21 just now, so indices 0, 1, 2 and 4 remain.
    EXPECT_EQ(WindowMenuLabels(m_frames[0]),
              (std::vector<wxString>{m_frames[0]->GetTitle(), m_frames[1]->GetTitle(), m_frames[2]->GetTitle(),
                                     m_frames[4]->GetTitle()}));
    m_manager->RemoveFrame(m_frames[3]);  // not listed: nothing changes
    EXPECT_EQ(m_manager->GetFrames().size(), 4u);
}

TEST_F(DocManagerTest, WindowItemShowsOnlyAListedFrame)
{
    for (int i = 0; i < 20; ++i) {
        m_frames.push_back(MakeFrameWithMenus(wxString::Format("F%d", i)));
        m_manager->AddFrame(m_frames.back());
    }
    const auto send = [&](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        m_manager->ProcessEvent(event);
    };
    send(CManager::kLastWindowCommandId);  // the 21st id, with 20 frames
    send(CManager::kFirstWindowItemId - 1);
    for (wxFrame* f : m_frames)
        EXPECT_FALSE(f->IsShown());
    // Offset 19 is the twentieth frame; 18 stays hidden, which catches a shift by one.
    send(CManager::kFirstWindowItemId + 19);
    EXPECT_TRUE(m_frames[19]->IsShown());
    EXPECT_FALSE(m_frames[18]->IsShown());
}

TEST_F(DocManagerTest, OpeningAnOpenFileGivesItsDocumentBackAndCaseCounts)
{
    const wxString lower = m_dir.Path() + "/a.zof";
    // The two names differ in case alone, so the test needs a file system that tells them apart.
    const wxString upper = m_dir.Path() + "/A.zof";
    WriteDocumentFile(lower);
    WriteDocumentFile(upper);
    wxDocument* first = m_manager->CreateDocument(lower, wxDOC_SILENT);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetFirstView()->GetFrame(), nullptr) << "a main frame for the new view";
    EXPECT_EQ(m_manager->GetFrames().size(), 1u);
    EXPECT_EQ(m_manager->CreateDocument(lower, wxDOC_SILENT), first);
    EXPECT_EQ(m_manager->GetDocuments().size(), 1u);
    wxDocument* second = m_manager->CreateDocument(upper, wxDOC_SILENT);
    EXPECT_NE(second, first) << "A.zof and a.zof are two files";
    EXPECT_EQ(m_manager->GetDocuments().size(), 2u);
    EXPECT_EQ(m_manager->GetFileHistory()->GetCount(), 2u);
}

TEST_F(DocManagerTest, NewFramesFollowTheShowFramesFlag)
{
    const wxString path = m_dir.Path() + "/b.zof";
    WriteDocumentFile(path);
    // The flag counts when a document's frame is made, so it has to be set before CreateDocument.
    m_manager->SetShowFrames(false);
    wxDocument* doc = m_manager->CreateDocument(path, wxDOC_SILENT);
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->GetFirstView()->GetFrame()->IsShown());
    m_manager->SetShowFrames(true);
    wxDocument* other = m_manager->CreateDocument(wxString(), wxDOC_NEW);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->GetFirstView()->GetFrame()->IsShown());
}

TEST_F(DocManagerTest, CreatingFlagHoldsThroughNestedCreations)
{
    CNestingView::s_manager = m_manager;
    // Static members outlive a test, so what an earlier run left is dropped first.
    CNestingView::s_seen.clear();
    // The template registers itself with the manager, which also deletes it; the result of new
    // needs no keeping.
    new wxDocTemplate(m_manager, "nest", "*.nest", wxString(), "nest", "nest", "nest", CLASSINFO(CZoShellDocument),
                      CLASSINFO(CNestingView));
    const wxString outer = m_dir.Path() + "/o.nest";
    WriteDocumentFile(outer);
    CNestingView::s_nestedPath = m_dir.Path() + "/i.nest";
    WriteDocumentFile(CNestingView::s_nestedPath);
    EXPECT_FALSE(m_manager->IsCreating());
    ASSERT_NE(m_manager->CreateDocument(outer, wxDOC_SILENT), nullptr);
    // In order: the outer view on entry, the inner view on entry, and the outer view after the
    // inner creation returned. The inner view adds one entry only, as the path is empty by then.
    EXPECT_EQ(CNestingView::s_seen, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(m_manager->IsCreating());
}

TEST_F(DocManagerTest, CancelledSizeSelectorMakesNoDocumentAndAChoiceReachesTheTemplate)
{
    m_manager->SetSizeSelector([](wxWindow*) { return std::optional<SNewDocumentSize>(); });
    EXPECT_FALSE(NewDocumentWithSizeDialog(m_manager, nullptr));
    EXPECT_TRUE(m_manager->GetDocuments().empty());

    m_manager->SetSizeSelector([](wxWindow*) { return std::optional<SNewDocumentSize>({640, 480, 80}); });
    EXPECT_TRUE(NewDocumentWithSizeDialog(m_manager, nullptr));
    EXPECT_EQ(m_manager->GetDocuments().size(), 1u);
    // The three numbers are read back from the template, where they remain after the document was
    // made.
    auto* zoTemplate = dynamic_cast<CZoDocTemplate*>(m_manager->GetTemplatesVector().at(0));
    ASSERT_NE(zoTemplate, nullptr);
    EXPECT_EQ(zoTemplate->GetPendingWidth(), 640);
    EXPECT_EQ(zoTemplate->GetPendingHeight(), 480);
    EXPECT_EQ(zoTemplate->GetPendingTarget(), 80);
}

TEST_F(DocManagerTest, FileSelectionRefusesMissingFilesAndUnknownFormats)
{
    const wxString text = m_dir.Path() + "/notes.txt";
    const wxString doc = m_dir.Path() + "/c.zof";
    WriteFile(text);
    // Both files hold just "x": the selection goes by existence, filter and path, not by contents.
    WriteFile(doc);
    wxString seenTitle, seenFilter;
    CManager::SChosenFile answer;
    // answer is captured by reference, so each case below sets what the chooser gives back.
    m_manager->SetFileChooser([&](wxWindow*, const wxString& title, const wxString&, const wxString& filter) {
        seenTitle = title;
        seenFilter = filter;
        return answer;
    });
    // A filter index of 0 names the template outright, so notes.txt is accepted although it fits
    // no pattern; with -1 the path has to match one, which c.zof does and notes.txt does not.
    struct SCase
    {
        const char* name;
        CManager::SChosenFile chosen;
        bool found;
        const char* message;
    } cases[] = {
        {"cancelled", {wxString(), -1}, false, nullptr},
        {"missing file", {m_dir.Path() + "/gone.zof", 0}, false, "Sorry, could not open this file."},
        {"unknown format", {text, -1}, false, "Sorry, the format for this file is unknown."},
        {"by the filter", {text, 0}, true, nullptr},
        {"by the path", {doc, -1}, true, nullptr},
    };
    for (const SCase& c : cases) {
        qztest::CMessageBoxAnswerer boxes;
        answer = c.chosen;
        // A non-empty start value lets the test see that the path was cleared.
        wxString path = "old";
        wxDocTemplate* templates[] = {m_manager->GetTemplatesVector().at(0)};
        wxDocTemplate* chosen = m_manager->SelectDocumentPath(templates, 1, path, 0);
        EXPECT_EQ(chosen != nullptr, c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(path, c.chosen.path) << c.name;
        } else if (c.chosen.path != text) {
            EXPECT_EQ(path, wxString()) << c.name;
        }
        EXPECT_EQ(boxes.messages, c.message ? std::vector<wxString>{c.message} : std::vector<wxString>{}) << c.name;
    }
    EXPECT_EQ(seenTitle, "Select a file");
    EXPECT_EQ(seenFilter, "Quorvex Document (*.zof) |*.zof");
    EXPECT_EQ(m_manager->GetLastDirectory(), m_dir.Path());
}

TEST_F(DocManagerTest, RecentFilesAlwaysWriteNineKeys)
{
    CPrivateConfig config;
    for (const char* name : {"/x/1.zof", "/x/2.zof", "/x/3.zof"})
        m_manager->AddFileToHistory(name);
    // false writes the history to the configuration and true, further down, reads it.
    TransferFileHistory(*m_manager, false);
    wxConfigBase* store = wxConfigBase::Get();
    for (int i = 1; i <= 9; ++i) {
        const wxString key = wxString::Format("/MRU/file%d", i);
        EXPECT_TRUE(store->HasEntry(key)) << key;
        // Files 1 to 3 fill three keys; the other six exist with an empty value. The default
        // "absent" keeps a missing key from passing as an empty one.
        EXPECT_EQ(store->Read(key, "absent").empty(), i > 3) << key;
    }
    EXPECT_EQ(store->GetPath(), wxString()) << "the group is left again";

    CManager other;
    TransferFileHistory(other, true);
    ASSERT_EQ(other.GetFileHistory()->GetCount(), 3u);
    // Newest first survives the round trip: 3.zof was added last and is again at index 0.
    EXPECT_EQ(other.GetFileHistory()->GetHistoryFile(0), "/x/3.zof");
}

TEST(ShellQuestions, FirstStartAsksOnceAndStoresTheAnswer)
{
    for (int answer : {wxID_NO, wxID_YES}) {
        CPrivateConfig config;
        qztest::CMessageBoxAnswerer boxes;
        boxes.answer = answer;
        AskAboutUpdateChecksOnce();
        AskAboutUpdateChecksOnce();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_TRUE(boxes.messages[0].StartsWith("Would you like to automatically connect"));
        // The question is marked as asked for a "no" as well as a "yes"; the answer itself goes
        // into the other key.
        EXPECT_FALSE(CPrefMan::GetPref(kPrefAskCheckUpdates));
        EXPECT_EQ(CPrefMan::GetPref(kPrefCheckUpdates), answer == wxID_YES);
    }
}

TEST(ShellQuestions, PreferencesAreWrittenOnOkOnly)
{
    CPrivateConfig config;
    // One configuration serves both rounds, so Cancel comes first: its round is checked against
    // the untouched defaults, and OK then starts from them.
    for (int button : {wxID_CANCEL, wxID_OK}) {
        std::vector<wxString> labels;
        // The callback is set up before the dialog opens, because RunPreferencesDialog returns
        // only after the dialog is closed.
        qztest::WhenModal([&] {
            for (wxWindow* w : wxTopLevelWindows) {
                auto* dialog = dynamic_cast<wxDialog*>(w);
                if (!dialog || !dialog->IsModal() || dialog->GetTitle() != "Preferences")
                    continue;
                for (wxWindow* child : dialog->GetChildren())
                    if (auto* check = dynamic_cast<wxCheckBox*>(child)) {
                        labels.push_back(check->GetLabel());
                        // Every box is flipped, so a stored value shows as a change whatever its
                        // default is.
                        check->SetValue(!check->GetValue());
                    }
                qztest::Click(dialog, button);
            }
        });
        RunPreferencesDialog(nullptr);
        EXPECT_EQ(labels, (std::vector<wxString>{"Set the default value of \"Output HTML File\" to ON",
                                                 "Display timeline when using enlarged editing window",
                                                 "Automatically check for update of the software"}));
        const bool changed = button == wxID_OK;
        // This preference is on by default, so OK turns it off while the next two go from off to
        // on.
        EXPECT_EQ(CPrefMan::GetPref(kPrefPublishWithHtml), !changed);
        EXPECT_EQ(CPrefMan::GetPref(kPrefTimelineOnLarge), changed);
        EXPECT_EQ(CPrefMan::GetPref(kPrefCheckUpdates), changed);
        EXPECT_TRUE(CPrefMan::GetPref(kPrefAskCheckUpdates)) << "no control for the question's key";
    }
}

namespace {

// Answers as the wizard would, without pages.
class CWizardDouble : public IPhotoAlbumWizard
{
public:
    bool finish = true;
    bool makeAlbum = true;
    wxString title;
    std::shared_ptr<CZoDocRoot> made;

    std::optional<SPhotoAlbumChoice> Run(wxWindow*, const wxString& runTitle) override
    {
        title = runTitle;
        if (!finish)
            return std::nullopt;
        SPhotoAlbumChoice choice;
        choice.pictures.Add("/pictures/1.jpg");
        return choice;
    }
    std::shared_ptr<CZoDocRoot> CreateAlbum(const SPhotoAlbumChoice& choice) override
    {
        EXPECT_EQ(choice.pictures.size(), 1u);
        if (!makeAlbum)
            return nullptr;
        made = CZoDocRoot::Create();
        made->InitAsNew();
        return made;
    }
};

} // namespace

TEST_F(DocManagerTest, PhotoAlbumBecomesAModifiedNewDocument)
{
    CPrivateConfig config;
    CWizardDouble wizard;
    wizard.finish = false;
    // A cancelled wizard and a failed album both end with false, and neither may leave a document
    // behind.
    EXPECT_FALSE(CreatePhotoAlbumDocument(m_manager, nullptr, wizard));
    EXPECT_EQ(wizard.title, "Photo Wizard");
    wizard.finish = true;
    wizard.makeAlbum = false;
    EXPECT_FALSE(CreatePhotoAlbumDocument(m_manager, nullptr, wizard));
    EXPECT_TRUE(m_manager->GetDocuments().empty());

    wizard.makeAlbum = true;
    for (bool html : {false, true}) {
        CPrefMan::SetPref(kPrefPublishWithHtml, html);
        ASSERT_TRUE(CreatePhotoAlbumDocument(m_manager, nullptr, wizard));
        // The newest document is last in the list, as the one from the first round is still open.
        auto* doc = dynamic_cast<CZoFlashDocument*>(m_manager->GetDocumentsVector().back());
        ASSERT_NE(doc, nullptr);
        // Equal pointers mean that the document took over the album itself, not a copy.
        EXPECT_EQ(doc->GetDocRoot(), wizard.made);
        EXPECT_EQ(doc->GetDocRoot()->GetBool(NPropId::kOutputHtml), html);
        EXPECT_TRUE(doc->IsModified());
        doc->Modify(false);  // closing asks nothing then
    }
}
