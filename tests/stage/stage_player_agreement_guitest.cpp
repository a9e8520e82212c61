// The agreement page (tests/swfexport/agreement_page.h) as the real stage
// window shows it at 100 % and as the browser player shows its movie match
// on nearly every pixel, edges of strokes and enlarged pictures included.
#include "stage/MainCanvas.h"

#include "StageTestSupport.h"
#include "commands/ZoFlashDocument.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "scene3d/Camera.h"
#include "tests/support/require_tool.h"
#include "tests/swfexport/agreement_page.h"
#include "tests/swfexport/player_shot.h"

#include <wx/glcanvas.h>
#include <wx/image.h>

#include <cmath>
#include <cstdlib>
#include <iostream>

using namespace stage_test;
namespace agreement = publishtest::agreement;

namespace
{

class StagePlayerAgreementTest : public CEnlargedStageTest
{
protected:
    CZoFlashDocument* Doc() { return dynamic_cast<CZoFlashDocument*>(m_doc); }
    // About the screen pixel that shows the page point (x, y).
    wxPoint ScreenOf(double x, double y)
    {
        const auto centre = Stage()->CentreOffsetToPage(0, 0);
        const auto camera = Stage()->GetCamera();
        const double zoom = Stage()->GetZoom();
        const int sx = int(std::lround(camera->GetViewportWidth() / 2.0 + (x - centre.first) * zoom));
        const int sy = int(std::lround(camera->GetViewportHeight() / 2.0 + (y - centre.second) * zoom));
        return Stage()->GetGLArea()->ClientToScreen(wxPoint(sx, sy));
    }
    // The screen pixel of the page's top left corner: the page's white
    // margin begins there, on the pasteboard, within a few pixels of where
    // the page point (0, 0) falls.
    static wxPoint PageCorner(const wxImage& screen, wxPoint near)
    {
        const auto white = [&](int x, int y) {
            return screen.GetRed(x, y) == 255 && screen.GetGreen(x, y) == 255 && screen.GetBlue(x, y) == 255;
        };
        const int row = near.y + 50, column = near.x + 2;
        int x = near.x - kSearch;
        while (x < near.x + kSearch && !white(x, row))
            ++x;
        int y = near.y - kSearch;
        while (y < near.y + kSearch && !white(column, y))
            ++y;
        return wxPoint(x, y);
    }
    static constexpr int kSearch = 3;
};

TEST_F(StagePlayerAgreementTest, StageAndPlayerAgreeOnThePage)
{
    QZ_REQUIRE_TOOL("import");
    QZ_REQUIRE_TOOL("node");
    QZ_REQUIRE_TOOL("chromium");
    QZ_REQUIRE_NPM("@ruffle-rs/ruffle/ruffle.js");
    QZ_REQUIRE_NPM("playwright-core/index.mjs");
    const auto root = Doc()->GetDocRoot();
    root->SetInt(NPropId::kBackgroundColor, 0xFFFFFF);
    agreement::AddItems(root->GetPage(0));
    m_view->RefreshEditingView(false);
    Pump(20);
    ASSERT_DOUBLE_EQ(Stage()->GetZoom(), 1.0);

    const wxImage screen = StageOnScreen("stage_player_agreement.png");
    ASSERT_TRUE(screen.IsOk());
    const wxPoint near = ScreenOf(0, 0);
    ASSERT_GE(near.x, kSearch);
    ASSERT_GE(near.y, kSearch);
    const wxPoint origin = PageCorner(screen, near);
    ASSERT_NE(screen.GetRed(origin.x - 1, origin.y + 50), 255) << "the pasteboard left of the page";
    ASSERT_NE(screen.GetRed(origin.x + 2, origin.y - 1), 255) << "the pasteboard above the page";
    ASSERT_GE(origin.x, 0);
    ASSERT_GE(origin.y, 0);
    ASSERT_LE(origin.x + agreement::kWidth, screen.GetWidth());
    ASSERT_LE(origin.y + agreement::kHeight, screen.GetHeight());
    const wxImage stage = screen.GetSubImage(wxRect(origin, wxSize(agreement::kWidth, agreement::kHeight)));

    const publishtest::SPlayerShot shot = publishtest::PlayerShotAt(*Doc(), 0);
    ASSERT_TRUE(shot.picture.IsOk()) << shot.error;
    ASSERT_GE(shot.picture.GetWidth(), agreement::kWidth);
    ASSERT_GE(shot.picture.GetHeight(), agreement::kHeight);
    const wxImage player = shot.picture.GetSubImage(wxRect(0, 0, agreement::kWidth, agreement::kHeight));
    if (const char* dir = std::getenv("QZ_SHOT_DIR")) {
        stage.SaveFile(wxString(dir) + "/agreement_stage.png", wxBITMAP_TYPE_PNG);
        player.SaveFile(wxString(dir) + "/agreement_player.png", wxBITMAP_TYPE_PNG);
    }

    const agreement::SAgreement all = agreement::Compare(stage, player);
    std::cout << "stage agreement: " << all.agree << " of " << all.pixels << " (" << all.misses << ")\n";
    EXPECT_GE(all.agree, agreement::kLeastAgreement * all.pixels) << "misses by kind: " << all.misses;
    // The page lies where it was looked for: the three-stop gradient's
    // middle is green there, the open path's V white inside.
    EXPECT_GT(agreement::Channel(stage, 105, 25, 1), 200);
    EXPECT_LT(agreement::Channel(stage, 105, 25, 0), 60);
    EXPECT_EQ(agreement::Channel(stage, 35, 68, 0), 255);
    EXPECT_LT(agreement::Channel(stage, 35, 89, 0), 40) << "the V's bottom";
}

}  // namespace
