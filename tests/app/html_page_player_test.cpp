// The published HTML page plays in a browser of today: opened from a local
// HTTP server in headless Chromium, it shows the movie's pixels through the
// player laid beside it. Needs node, chromium and the npm helpers, and the
// program's player files beside the test program.
#include "app/document/HtmlPage.h"
#include "app/document/PlayerBesidePage.h"
#include "app/document/ZoShellDocument.h"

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

TEST(HtmlPagePlayer, PublishedPageShowsTheMovieInTheBrowser)
{
    QZ_REQUIRE_TOOL("node");
    QZ_REQUIRE_TOOL("chromium");
    QZ_REQUIRE_NPM("playwright-core/index.mjs");
    QZ_REQUIRE_(wxFileName::FileExists(InstalledPlayerFolder() + "/ruffle.js")
                    ? std::string()
                    : "the player files beside the test program (" + InstalledPlayerFolder().utf8_string() + ")");
    wxInitAllImageHandlers();
    CScriptedDialogsScope dialogs;
    CScratchDir dir;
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
    const wxString moviePath = dir.Path() + "/movie.swf";
    CSwfPublish publisher(root);
    ASSERT_TRUE(publisher.Publish(std::nullopt, root, moviePath, root, 90, 0)) << publisher.GetFailureReason();
    ASSERT_TRUE(document.WriteHtmlPage(moviePath));
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front();
    ASSERT_TRUE(wxFileName::FileExists(dir.Path() + "/" + kPagePlayerScript));

    const std::string shotPath = (dir.Path() + "/page.png").utf8_string();
    const SProcessResult run =
        RunProcess({qztest::FindTool("node"), std::string(QZ_SOURCE_DIR) + "/tests/app/open_page.mjs", QZ_NPM_DIR,
                    qztest::FindTool("chromium"), dir.Path().utf8_string(), "movie.html", shotPath, "200x100"},
                   120);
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

}  // namespace
