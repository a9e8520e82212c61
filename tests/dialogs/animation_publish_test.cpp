// A fade-in added through the view's animation command plays in the
// published movie: the browser player shows the rectangle faint early in the
// fade and solid after it. Needs node, chromium and the npm helpers.
#include "animation_bench.h"

#include "dialogs/AnimationCatalog.h"
#include "dialogs/AnimationFlow.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "swfexport/SwfPublish.h"
#include "swfexport/objects/ASCompiler.h"
#include "tests/ascompiler/run_process.h"
#include "tests/swfexport/player_fixture.h"
#include "tests/swfexport/publish_util.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace
{

constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr int kFrames = 40;
const zowx::geom::CPointF kCentre(100, 50);

// A white page with a red rectangle, faded in through the view, and a
// script that stops the movie at the frame for the screenshot.
struct SFadedMovie
{
    explicit SFadedMovie(int stopFrame)
    {
        auto root = publishtest::NewWhiteRoot(kWidth, kHeight);
        auto page = publishtest::AddPage(root, kFrames);
        publishtest::AddRect(page, kCentre, 0x0000FF, kFrames);
        document.SetDocRoot(root);
        view.SetDocument(&document);
        view.OnCreate(&document, 0);
        view.SetSelection({{0}, {0}});
        view.GetSelectionModel().SetLevel(NSelectionLevel::kRows);
        view.GetSelectedItemPaths()->insert({0});
        ApplyAnimation(view, 0x1001, 0, NReplaceMode::kAdd, ID_ANIMATION_GROUP_APPEAR);
        if (stopFrame >= 0)
            publishtest::AddFrameScript(page, stopFrame, NScriptKind::kActionCustom, "trace(\"END\"); stop();");
    }
    // The fade's frames.
    std::pair<int, int> FadeSpan() const
    {
        const auto item = std::dynamic_pointer_cast<CZoGeometryItem>(document.GetDocRoot()->GetPage(0)->GetItem(0));
        const auto units = item->GetUnits(false);
        const auto* fade = units && units->size() == 1 ? dynamic_cast<IZoLifeTimeKeeper*>((*units)[0].get()) : nullptr;
        return fade ? std::make_pair(fade->GetStartFrame(), fade->GetEndFrame()) : std::make_pair(-1, -1);
    }

    wxDocManager manager;
    CZoFlashDocument document;
    CMainView view;
};

class AnimationPublish : public publishtest::CPlayerTest
{
};

TEST_F(AnimationPublish, TheFadeInOfTheRectangleShowsInThePlayer)
{
    const auto span = SFadedMovie(-1).FadeSpan();
    ASSERT_GE(span.first, 0) << "no fade unit";
    ASSERT_LT(span.second + 2, kFrames);
    const int frames[] = {span.first + (span.second - span.first) / 4, span.second + 2};
    swftest::TempDir temp;
    std::vector<std::string> names;
    for (const int frame : frames) {
        SFadedMovie movie(frame);
        names.push_back("fade" + std::to_string(frame) + ".swf");
        const auto root = movie.document.GetDocRoot();
        CSwfPublish publish(root);
        ASSERT_TRUE(publish.Publish(std::nullopt, root, wxString::FromUTF8(temp.file(names.back())), root, 90, 0))
            << publish.GetFailureReason();
    }
    const SProcessResult played =
        RunProcess({m_node, std::string(QZ_SOURCE_DIR) + "/tests/ascompiler/run_player.mjs", "--screenshot", "--size",
                    "200x100", QZ_NPM_DIR, m_chromium, temp.path(), names[0], names[1]},
                   300);
    ASSERT_EQ(played.exitCode, 0) << played.out << played.err;
    int green[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        wxImage shot;
        ASSERT_TRUE(shot.LoadFile(wxString::FromUTF8(temp.file(names[i]) + ".png"), wxBITMAP_TYPE_PNG));
        ASSERT_EQ(shot.GetWidth(), kWidth);
        const int x = static_cast<int>(kCentre.x);
        const int y = static_cast<int>(kCentre.y);
        EXPECT_GT(shot.GetRed(x, y), 200) << names[i];
        green[i] = shot.GetGreen(x, y);
        // Outside the rectangle the page stays white.
        EXPECT_GT(shot.GetGreen(5, 5), 240) << names[i];
    }
    EXPECT_GT(green[0], 120) << "early in the fade the rectangle is faint";
    EXPECT_LT(green[1], 40) << "after the fade the rectangle is solid red";
}

}  // namespace
