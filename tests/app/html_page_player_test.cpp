// The published HTML page plays in a browser of today with its default rule
// for sound and autoplay: opened from a local HTTP server in headless
// Chromium, it shows the movie's pixels through the player laid beside it
// without a click; opened from disk, where the browser cannot run the player,
// it says so and how to open it. Needs node, chromium and the npm helpers,
// and the program's player files beside the test program.
#include "view/document/HtmlPage.h"
#include "view/document/PlayerBesidePage.h"
#include "view/document/ZoShellDocument.h"

#include "ShellTestDialogs.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "tests/ascompiler/run_process.h"
#include "tests/foundation/TempDir.h"
#include "swfexport/SwfPublish.h"
#include "tests/support/require_tool.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

const int kWidth = 200;
const int kHeight = 100;
const int kTolerance = 8;

void AddHalf(const std::shared_ptr<CZoPage>& page, double x, unsigned colour)
{
    auto rect = CZoRectItem::Create();
    rect->SetCenter(zowx::geom::CPointF(x, kHeight / 2.0));
    rect->SetSize(zowx::geom::CPointF(kWidth / 2.0, kHeight));
    rect->SetDouble(NPropId::kEdgeWidth, 0);
    rect->SetFrameCount(2);
    rect->SetSingleColor(static_cast<int>(0xFF000000u | colour));
    page->AppendItem(rect);
}

bool Near(const wxImage& shot, int x, int y, int r, int g, int b)
{
    return std::abs(shot.GetRed(x, y) - r) <= kTolerance && std::abs(shot.GetGreen(x, y) - g) <= kTolerance &&
           std::abs(shot.GetBlue(x, y) - b) <= kTolerance;
}

class HtmlPagePlayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QZ_REQUIRE_TOOL("node");
        QZ_REQUIRE_TOOL("chromium");
        QZ_REQUIRE_NPM("playwright-core/index.mjs");
        QZ_REQUIRE_(wxFileName::FileExists(InstalledPlayerFolder() + "/ruffle.js")
                        ? std::string()
                        : "the player files beside the test program (" + InstalledPlayerFolder().utf8_string() + ")");
        wxInitAllImageHandlers();
    }

    // Publishes the two-colour movie and its page into the scratch folder.
    void PublishPage()
    {
        CZoShellDocument document;
        const auto root = document.GetDocRoot();
        root->SetPageSize(ZoPageSize(kWidth, kHeight));
        root->SetInt(NPropId::kBackgroundColor, 0xFFFFFF);
        root->SetBool(NPropId::kTransparentBackground, false);
        root->SetBool(NPropId::kLoadingPage, false);
        std::shared_ptr<CZoPage> page = root->GetPageCount() > 0 ? root->GetPage(0) : nullptr;
        if (!page) {
            page = CZoPage::Create();
            root->AppendPage(page);
            root->NewPageId(page);
        }
        page->SetBool(NPropId::kPageAutoFrameCount, false);
        page->SetInt(NPropId::kFrameCount, 2);
        AddHalf(page, kWidth / 4.0, 0x0000FF);      // red, left
        AddHalf(page, 3 * kWidth / 4.0, 0xFF0000);  // blue, right
        root->LinkChildrenToRoot();
        // The movie as the publish command writes it, without its progress window.
        const wxString moviePath = m_dir.Path() + "/movie.swf";
        CSwfPublish publisher(root);
        ASSERT_TRUE(publisher.Publish(std::nullopt, root, moviePath, root, 90, 0)) << publisher.GetFailureReason();
        ASSERT_TRUE(document.WriteHtmlPage(moviePath));
        EXPECT_TRUE(m_dialogs->messages.empty()) << m_dialogs->messages.front();
        ASSERT_TRUE(wxFileName::FileExists(m_dir.Path() + "/" + kPagePlayerScript));
    }

    SProcessResult OpenPage(const std::string& shotPath, bool fromDisk)
    {
        std::vector<std::string> command = {qztest::FindTool("node"),
                                            std::string(QZ_SOURCE_DIR) + "/tests/app/open_page.mjs",
                                            QZ_NPM_DIR,
                                            qztest::FindTool("chromium"),
                                            m_dir.Path().utf8_string(),
                                            "movie.html",
                                            shotPath,
                                            "200x100"};
        if (fromDisk)
            command.push_back("file");
        return RunProcess(command, 120);
    }

    CScriptedDialogsScope m_dialogs;
    CScratchDir m_dir;
};

TEST_F(HtmlPagePlayer, PublishedPageServedOverHttpPlaysWithoutAClick)
{
    ASSERT_NO_FATAL_FAILURE(PublishPage());
    const std::string shotPath = (m_dir.Path() + "/page.png").utf8_string();
    const SProcessResult run = OpenPage(shotPath, false);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    ASSERT_NE(run.out.find("shot"), std::string::npos) << run.out << run.err;
    wxImage shot;
    ASSERT_TRUE(shot.LoadFile(wxString::FromUTF8(shotPath), wxBITMAP_TYPE_PNG));
    ASSERT_EQ(shot.GetWidth(), kWidth);
    ASSERT_EQ(shot.GetHeight(), kHeight);
    int red = 0, blue = 0;
    for (int y = 10; y < kHeight - 10; y += 5)
        for (int x = 10; x < kWidth / 2 - 10; x += 5) {
            red += Near(shot, x, y, 255, 0, 0);
            blue += Near(shot, x + kWidth / 2, y, 0, 0, 255);
        }
    const int samples = (kHeight - 20) / 5 * ((kWidth / 2 - 20) / 5);
    EXPECT_EQ(red, samples) << "the movie's red half";
    EXPECT_EQ(blue, samples) << "the movie's blue half";
}

// From disk the browser cannot load the player's parts: the page tells the
// user so in plain words and how to open it, and the player's own error does
// not show.
TEST_F(HtmlPagePlayer, PublishedPageOpenedFromDiskSaysHowToOpenIt)
{
    ASSERT_NO_FATAL_FAILURE(PublishPage());
    const SProcessResult run = OpenPage((m_dir.Path() + "/disk.png").utf8_string(), true);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("text This page was opened as a file from disk, and browsers do not let the movie's player "
                           "run that way, so the movie cannot play here."),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("python3 -m http.server 8000 and open http://localhost:8000/movie.html"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("\"file:\""), std::string::npos) << "the player's own error shows: " << run.out;
}

}  // namespace
