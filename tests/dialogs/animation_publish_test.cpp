// A fade-in added through the view's animation command plays in the
// published movie: the browser player shows the rectangle faint early in the
// fade and solid after it; a blurred entrance looks in the page image as the
// player shows it. Needs node, chromium and the npm helpers.
#include "animation_bench.h"

#include "dialogs/AnimationCatalog.h"
#include "dialogs/AnimationFlow.h"
#include "engine/PageImage.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "swfexport/SwfPublish.h"
#include "swfexport/objects/ASCompiler.h"
#include "tests/ascompiler/run_process.h"
#include "tests/swfexport/player_fixture.h"
#include "tests/swfexport/publish_util.h"
#include "tests/swfkit/test_util.h"

#include <cstdlib>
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
    explicit SFadedMovie(int stopFrame, int animation = 0x1001)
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
        ApplyAnimation(view, animation, 0, NReplaceMode::kAdd, ID_ANIMATION_GROUP_APPEAR);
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

// Share of the pixels whose channels all lie within the tolerance.
double Agreement(const wxImage& a, const wxImage& b, int tolerance)
{
    if (a.GetSize() != b.GetSize())
        return 0.0;
    int near = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            near += std::abs(a.GetRed(x, y) - b.GetRed(x, y)) <= tolerance &&
                    std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) <= tolerance &&
                    std::abs(a.GetBlue(x, y) - b.GetBlue(x, y)) <= tolerance;
    return double(near) / (a.GetWidth() * a.GetHeight());
}

// Pixels that are neither the page's white nor the rectangle's red: the
// blurred edge.
int SoftPixels(const wxImage& image)
{
    int soft = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const int green = image.GetGreen(x, y);
            soft += green > 40 && green < 215;
        }
    return soft;
}

// "Blur in" early and late in its blur: the page image as played agrees with
// the player's picture, and both show the blur.
TEST_F(AnimationPublish, ABlurredEntranceLooksInThePageImageAsInThePlayer)
{
    ASSERT_TRUE(animation_test::EffectsLoaded());
    const int blurIn = 0x1014;
    const auto span = SFadedMovie(-1, blurIn).FadeSpan();
    ASSERT_GE(span.first, 0) << "no blur unit";
    const int frames[] = {span.first + (span.second - span.first) / 4, span.first + (span.second - span.first) / 2};
    swftest::TempDir temp;
    std::vector<std::string> names;
    std::vector<wxImage> drawn;
    for (const int frame : frames) {
        SFadedMovie movie(frame, blurIn);
        names.push_back("blur" + std::to_string(frame) + ".swf");
        const auto root = movie.document.GetDocRoot();
        CSwfPublish publish(root);
        ASSERT_TRUE(publish.Publish(std::nullopt, root, wxString::FromUTF8(temp.file(names.back())), root, 90, 0))
            << publish.GetFailureReason();
        wxImage image;
        NImageBuilder::RenderPageToImage(image, root, zowx::geom::CPointF(kWidth, kHeight), false, 0, 0, root,
                                         root->GetPage(0), frame, true);
        ASSERT_TRUE(image.IsOk());
        drawn.push_back(image);
    }
    const SProcessResult played =
        RunProcess({m_node, std::string(QZ_SOURCE_DIR) + "/tests/ascompiler/run_player.mjs", "--screenshot", "--size",
                    "200x100", "--renderer", "wgpu-webgl", QZ_NPM_DIR, m_chromium, temp.path(), names[0], names[1]},
                   300);
    ASSERT_EQ(played.exitCode, 0) << played.out << played.err;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        wxImage shot;
        ASSERT_TRUE(shot.LoadFile(wxString::FromUTF8(temp.file(names[i]) + ".png"), wxBITMAP_TYPE_PNG));
        EXPECT_GT(SoftPixels(shot), 200) << "the player blurs the rectangle";
        EXPECT_GT(SoftPixels(drawn[i]), 200) << "the page image blurs the rectangle";
        EXPECT_GE(Agreement(shot, drawn[i], 16), 0.99);
    }
}

}  // namespace
