// A document that cannot be published, previewed with F5 and published from
// the File menu in its real window: each time the progress window goes and
// a message box on the screen says what failed and why, and no movie is
// left anywhere.
#include "InputTestSupport.h"
#include "PublishTestSupport.h"

#include "foundation/base/CommandIds.h"
#include "foundation/base/Environment.h"

#include <wx/dir.h>

namespace
{

using namespace input_test;

// Every file under the folder, hidden ones and those in subfolders too.
std::vector<wxString> FilesIn(const wxString& folder)
{
    wxArrayString files;
    if (!folder.empty() && wxDirExists(folder))
        wxDir::GetAllFiles(folder, &files, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    return std::vector<wxString>(files.begin(), files.end());
}

const int kCrowd = 65536;

class PublishFailureTest : public CRealInputTest
{
protected:
    void SetUp() override
    {
        CRealInputTest::SetUp();
        // A second page that shows more rectangles at once than a movie can.
        auto page = CZoPage::Create();
        page->SetString(NPropId::kTitle, "Crowd");
        page->SetBool(NPropId::kPageAutoFrameCount, false);
        page->SetInt(NPropId::kFrameCount, 1);
        for (int i = 0; i < kCrowd; ++i) {
            auto rect = CZoRectItem::Create();
            rect->SetCenter(CPointF(20 + i % 280, 20 + i % 200));
            rect->SetSize(CPointF(10, 10));
            rect->SetFrameCount(1);
            page->AppendItem(rect);
        }
        Doc()->GetDocRoot()->AppendPage(page);
        Doc()->GetDocRoot()->NewPageId(page);
        Doc()->GetDocRoot()->LinkChildrenToRoot();
        Pump(10);
    }

    // Runs the user's action and waits for the message box it ends with,
    // which the closer reads and closes with Return; its text, or empty.
    // The screen is kept as shotName in QZ_SHOT_DIR while the box shows.
    wxString MessageAfter(const wxString& shotName, const std::function<void()>& act)
    {
        CMessageCloser messages;
        messages.BeforeClosing([shotName] { SaveScreen(shotName); });
        act();
        EXPECT_TRUE(PumpUntil([&] { return !messages.Texts().empty(); }, 120)) << "no message on the screen";
        PumpUntil([&] { return !messages.Open(); }, 5);
        Pump(10);
        return messages.Texts().empty() ? wxString() : messages.Texts()[0];
    }

    // The reason the publisher gives for the crowded page.
    static wxString CrowdReason()
    {
        // Each rectangle has its fill and its outline.
        return wxString::Format("The page \"Crowd\" shows too many items at once to publish: its %d items in "
                                "frame 1 need %d places, but a movie has at most 65535 for what it shows at one time "
                                "(an item's fill and its outline take one each).\nRemove items from the page or "
                                "spread them over more pages.",
                                kCrowd, 2 * kCrowd);
    }
};

TEST_F(PublishFailureTest, PreviewAndPublishOfADocumentThatCannotBePublishedSayWhyAndWriteNothing)
{
    CNoWindowPreviewer previewer;
    const std::vector<wxString> runFilesBefore = FilesIn(zowx::GetRunTempFolder());

    // F5 over the stage: "Preview entirely".
    const wxString previewText = MessageAfter("preview_failure.png", [&] {
        MoveTo(ScreenOf(CPointF(100, 100)));
        m_sim.Char(WXK_F5);
    });
    EXPECT_EQ(previewText, "Failed to preview.\n" + CrowdReason());
    EXPECT_EQ(previewer.shown, 0) << "no preview window for a movie that was not made";
    EXPECT_EQ(FilesIn(zowx::GetRunTempFolder()), runFilesBefore) << "the preview's movie is not left behind";

    // File > Publish..., the file chosen at once.
    const wxString folder = m_dir.Path() + "/published";
    ASSERT_TRUE(wxMkdir(folder));
    const wxString movie = folder + "/crowd.swf";
    std::unique_ptr<CShellDialogs> previous = SetShellDialogs(std::make_unique<CChosenFileDialogs>(movie));
    const wxString publishText = MessageAfter("publish_failure.png", [&] {
        wxMenuItem* item = OpenMenusDownTo(*m_frame->GetMenuBar(), ID_PUBLISH);
        ASSERT_NE(item, nullptr) << "the File menu did not open";
        const std::optional<wxRect> at = ItemScreenRect(*item);
        ASSERT_TRUE(at.has_value());
        MoveTo(at->GetPosition() + wxPoint(at->width / 2, at->height / 2));
        m_sim.MouseClick();
    });
    SetShellDialogs(std::move(previous));
    EXPECT_EQ(publishText, "Failed to publish.\n" + CrowdReason());
    EXPECT_EQ(FilesIn(folder), std::vector<wxString>()) << "neither the movie nor a part of it is written";
    EXPECT_EQ(FilesIn(zowx::GetRunTempFolder()), runFilesBefore);
}

}  // namespace
