// The editor's off-screen picture of the agreement page (agreement_page.h)
// and the browser player's picture of the published movie match on nearly
// every pixel, edges included.
// Needs node, chromium and the npm helpers (see tests/support/require_tool.h).
#include "agreement_page.h"
#include "player_fixture.h"
#include "publish_util.h"

#include "engine/PageImage.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "swfexport/SwfPublish.h"
#include "tests/ascompiler/run_process.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace
{

using namespace publishtest::agreement;
using publishtest::AddFrameScript;
using publishtest::AddPage;

std::shared_ptr<CZoDocRoot> AgreementDocument()
{
    auto root = publishtest::NewWhiteRoot(kWidth, kHeight);
    root->SetBool(NPropId::kLoop, false);
    auto page = AddPage(root, kFrames);
    AddItems(page);
    AddFrameScript(page, 1, "trace(\"END\"); stop();");
    root->LinkChildrenToRoot();
    return root;
}

class AgreementPlayer : public publishtest::CPlayerTest
{
};

TEST_F(AgreementPlayer, EditorPictureAndPlayerAgree)
{
    const char* keep = std::getenv("QZ_KEEP_SHOTS");
    swftest::TempDir temp;
    const std::string dir = keep && *keep ? keep : temp.path();
    const auto root = AgreementDocument();
    const std::vector<std::string> names = {"agreement.swf"};
    CSwfPublish publish(root);
    ASSERT_TRUE(publish.Publish(std::nullopt, root, wxString::FromUTF8(dir + "/" + names[0]), root, 90, 0))
        << publish.GetFailureReason();
    std::vector<std::string> args = {m_node,         std::string(QZ_SOURCE_DIR) + "/tests/ascompiler/run_player.mjs",
                                     "--screenshot", "--size",
                                     std::to_string(kWidth) + "x" + std::to_string(kHeight), QZ_NPM_DIR,
                                     m_chromium,     dir};
    args.insert(args.end(), names.begin(), names.end());
    const SProcessResult played = RunProcess(args, 300);
    ASSERT_EQ(played.exitCode, 0) << played.out << played.err;
    ASSERT_NE(played.out.find("shot 0"), std::string::npos) << played.out << played.err;
    wxImage shot;
    ASSERT_TRUE(shot.LoadFile(wxString::FromUTF8(dir + "/" + names[0] + ".png"), wxBITMAP_TYPE_PNG));
    ASSERT_EQ(shot.GetWidth(), kWidth);
    ASSERT_EQ(shot.GetHeight(), kHeight);

    wxImage engine;
    NImageBuilder::RenderPageToImage(engine, root, CPointF(kWidth, kHeight), false, 0, 0, root, root->GetPage(0), 1);
    ASSERT_TRUE(engine.IsOk());
    engine.SaveFile(wxString::FromUTF8(dir + "/engine.png"), wxBITMAP_TYPE_PNG);

    // Edges are where the two renderers legitimately part: the player
    // smooths them and the engine does not. Pixels whose neighbourhood the
    // engine draws even are compared; every pixel is counted for the record.
    int agree = 0, compared = 0, agreeAll = 0;
    std::string firstMiss;
    const auto channel = [](const wxImage& image, int x, int y, int c) {
        return int(image.GetData()[3 * (y * kWidth + x) + c]);
    };
    const auto near = [&](int x, int y) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(channel(engine, x, y, c) - channel(shot, x, y, c)) > kTolerance)
                return false;
        return true;
    };
    for (int y = 1; y < kHeight - 1; ++y)
        for (int x = 1; x < kWidth - 1; ++x) {
            bool even = true;
            for (int dy = -1; dy <= 1 && even; ++dy)
                for (int dx = -1; dx <= 1 && even; ++dx)
                    for (int c = 0; c < 3 && even; ++c)
                        even = std::abs(channel(engine, x + dx, y + dy, c) - channel(engine, x, y, c)) <= kTolerance;
            const bool same = near(x, y);
            agreeAll += same;
            if (!even)
                continue;
            ++compared;
            agree += same;
            if (!same && firstMiss.empty()) {
                std::ostringstream s;
                s << "(" << x << ", " << y << ") engine " << channel(engine, x, y, 0) << " " << channel(engine, x, y, 1)
                  << " " << channel(engine, x, y, 2) << ", player " << channel(shot, x, y, 0) << " "
                  << channel(shot, x, y, 1) << " " << channel(shot, x, y, 2);
                firstMiss = s.str();
            }
        }
    const int inner = (kWidth - 2) * (kHeight - 2);
    const SAgreement all = Compare(engine, shot);
    std::cout << "agreement: " << agree << " of " << compared << " even pixels, " << all.agree << " of " << all.pixels
              << " in all (" << all.misses << ")\n";
    EXPECT_EQ(agreeAll, all.agree);
    EXPECT_GE(compared, inner * 85 / 100);
    EXPECT_GE(agree, kLeastAgreement * compared) << (compared - agree) << " pixels differ, the first " << firstMiss;
    EXPECT_GE(all.agree, kLeastAgreement * all.pixels) << "misses by kind: " << all.misses;

    // What the faults showed: the middle of the three-stop gradient is
    // green, and the open path is a stroke, not a filled triangle.
    EXPECT_TRUE(near(105, 25));
    EXPECT_GT(channel(engine, 105, 25, 1), 200);
    EXPECT_LT(channel(engine, 105, 25, 0), 60);
    // The circular gradient shows its middle stop (yellow) half way out to
    // the corners, the first (cyan) at the centre and the last (magenta) in
    // the corners.
    EXPECT_TRUE(near(295 + 20, 50 + 20));
    EXPECT_GT(channel(engine, 295 + 20, 50 + 20, 0), 200);
    EXPECT_LT(channel(engine, 295 + 20, 50 + 20, 2), 60);
    EXPECT_TRUE(near(295, 50));
    EXPECT_LT(channel(engine, 295, 50, 0), 60);
    EXPECT_TRUE(near(256, 11));
    EXPECT_GT(channel(engine, 256, 11, 2), 200);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(channel(engine, 35, 68, c), 255) << "inside the open pen path's V";
        EXPECT_EQ(channel(engine, 165, 68, c), 255) << "inside the open Bezier path's V";
    }
}

}  // namespace
