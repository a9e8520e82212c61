// A page published at every target and played in the browser player: at each
// frame the player's picture and the engine's off-screen picture of the same
// frame agree on nearly every pixel, kind of item by kind of item. The page
// holds gradients, open and closed pen paths (the agreement page), texts in
// three faces, pictures at their own size, at twice it and at a place between
// pixels, a library clip placed twice and a shape blurring in (blurred from
// SWF 8 on, where the movie has filters; unblurred before). The movies play in two browser runs,
// one per renderer of the player; every agreement figure is printed.
// Needs node, chromium and the npm helpers (see tests/support/require_tool.h).
#include "agreement_page.h"
#include "letter_text.h"
#include "player_fixture.h"
#include "player_frames.h"
#include "publish_util.h"

#include "engine/PageImage.h"
#include "engine/PrimitiveKinds.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "tests/engine/EffectTestSupport.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <map>
#include <utility>

namespace
{

using publishtest::AddPage;
using zowx::geom::CPointF;
namespace agreement = publishtest::agreement;

const int kCodes[] = {11, 50, 60, 70, 80, 90};
const int kTextSize = 22;
// The motion plug-in's "Blur in", over the page's frames.
const int kBlurIn = 0x46517136;
const int kFrames = 8;
// The frames compared: the shape blurred much and a little.
const int kShownFrames[] = {2, 5};
// The agreement page's items fill the top band; the others lie below it.
const int kWidth = agreement::kWidth;
const int kHeight = 3 * agreement::kHeight;

// Where each kind of item lies, with the share of agreeing pixels it
// reaches at the least.
struct SRegion
{
    const char* kind;
    wxRect area;
    double least;
    // Judged in the player's filter-drawing renderer at the versions that
    // have filters; below them, where neither draws a blur, in the other.
    bool filtered = false;
};
// The first SWF version with filters, and a player code of it.
const int kFirstCodeWithFilters = 80;
const SRegion kRegions[] = {
    {"gradients and pen paths", wxRect(1, 1, kWidth - 2, 99), 0.99},
    // Some edge pixels of glyphs still differ where a corner lies within a
    // hair of a quarter row, or by the player's own shading of curves.
    {"texts", wxRect(0, 100, 200, 100), 0.99},
    {"pictures", wxRect(200, 100, 140, 100), 0.99},
    {"clip at two places", wxRect(0, 200, 200, 100), 0.99},
    {"blurred shape", wxRect(200, 200, 140, 99), 0.99, true},
};

// A one-frame library clip of a gradient rectangle, placed at two places.
void AddClips(const std::shared_ptr<CZoDocRoot>& root, const std::shared_ptr<CZoPage>& page)
{
    auto clip = CZoMovieClip::Create();
    clip->SetString(NPropId::kTitle, "clip");
    clip->SetBool(NPropId::kLoop, false);
    clip->SetPageSize(ZoPageSize(80, 60));
    auto inside = CZoPage::Create();
    inside->SetBool(NPropId::kPageAutoFrameCount, false);
    inside->SetInt(NPropId::kFrameCount, 1);
    clip->AppendPage(inside);
    root->NewPageId(inside);
    agreement::AddGradientRect(inside, CPointF(40, 30), {0x2040FF, 0xFFE020}, CPointF(60, 40));
    root->AppendEntry(clip);
    for (const CPointF& at : {CPointF(50, 250), CPointF(150.5, 250)}) {
        auto item = CZoMovieClipItem::Create();
        item->SetMovieClip(clip);
        item->SetSize(CPointF(80, 60));
        item->SetOriginalSize(CPointF(80, 60));
        item->SetCenter(at);
        page->AppendItem(item);
    }
}

std::shared_ptr<CZoDocRoot> SetDocument()
{
    auto root = publishtest::NewWhiteRoot(kWidth, kHeight);
    root->SetBool(NPropId::kLoop, false);
    auto page = AddPage(root, kFrames);
    agreement::AddItems(page);
    using publishtest::AddLetterText;
    AddLetterText(page, "Quorvex draws", {"DejaVu Sans", kTextSize, false}, CPointF(90, 120), kFrames);
    AddLetterText(page, wxString::FromUTF8("日本語のテキスト"), {"IPAGothic", kTextSize, false}, CPointF(100, 150),
                  kFrames);
    AddLetterText(page, "Bold letters", {"DejaVu Sans", kTextSize, true}, CPointF(80, 180), kFrames);
    agreement::AddPicture(page, CPointF(230, 125), 40, 1.0);
    agreement::AddPicture(page, CPointF(300, 135), 30, 2.0);
    // Between pixels: its corners fall on no whole pixel.
    agreement::AddPicture(page, CPointF(235.3, 170.6), 40, 1.0);
    AddClips(root, page);
    auto rect = publishtest::AddRect(page, CPointF(270, 250), 0x3060E0, kFrames);
    rect->SetSize(CPointF(80, 50));
    AddEffectUnit(rect, kBlurIn, 0, kFrames, wxSize(kWidth, kHeight));
    for (int i = 0; i < page->GetItemCount(); ++i)
        page->GetItem(i)->SetFrameCount(kFrames);
    root->LinkChildrenToRoot();
    return root;
}

class CodesAgreementPlayer : public publishtest::CPlayerTest
{
};

TEST_F(CodesAgreementPlayer, PlayerAndEngineAgreeAtEveryTargetAndFrame)
{
    CShippedEffects effects;
    const std::string dir = publishtest::KeptShotFolder("codes_agreement_shots");
    const auto root = SetDocument();
    // The canvas renderer draws edges as the engine does but no filters;
    // the WebGL one draws the blur filter.
    std::vector<publishtest::SFrameShot> shots, filteredShots;
    for (int code : kCodes)
        for (int frame : kShownFrames) {
            publishtest::SFrameShot shot;
            shot.root = root;
            shot.code = code;
            shot.frame = frame;
            shot.name = "set_" + std::to_string(code) + "_f" + std::to_string(frame) + ".swf";
            shots.push_back(shot);
            if (code < kFirstCodeWithFilters)
                continue;
            shot.name = "filtered_" + shot.name;
            filteredShots.push_back(shot);
        }
    const std::string out =
        publishtest::PlayFrames(shots, m_node, m_chromium, dir, kWidth, kHeight) +
        publishtest::PlayFrames(filteredShots, m_node, m_chromium, dir, kWidth, kHeight, "wgpu-webgl");
    // The engine draws each frame as played at each code: no blur below
    // SWF 8, pictures unsmoothed there.
    std::map<std::pair<int, int>, wxImage> engine;
    for (int code : kCodes)
        for (int frame : kShownFrames) {
            wxImage& image = engine[{code, frame}];
            NImageBuilder::RenderPlayedPageToImage(image, root, CPointF(kWidth, kHeight), false, 0, 0, root,
                                                   root->GetPage(0), frame, code);
            ASSERT_TRUE(image.IsOk());
            image.SaveFile(wxString::FromUTF8(dir + "/engine_" + std::to_string(code) + "_f" + std::to_string(frame) +
                                              ".png"),
                           wxBITMAP_TYPE_PNG);
        }
    const auto judge = [&](const publishtest::SFrameShot& shot, bool filtered) {
        SCOPED_TRACE(shot.name);
        ASSERT_TRUE(shot.error.empty()) << shot.error << "\n" << out;
        for (const SRegion& region : kRegions) {
            // Below SWF 8 neither draws the blur: judged in the plain run.
            const bool judged = region.filtered == filtered || (!filtered && shot.code < kFirstCodeWithFilters);
            if (!judged)
                continue;
            const publishtest::SPixelAgreement figure =
                publishtest::PixelAgreement(engine[{shot.code, shot.frame}], shot.picture, region.area, agreement::kTolerance);
            std::cout << "agreement " << shot.name << " " << region.kind << " = " << std::fixed << std::setprecision(4)
                      << figure.Share() << " (" << figure.agree << " of " << figure.pixels << ")\n";
            EXPECT_GE(figure.Share(), region.least)
                << region.kind << ": first miss, engine against player, " << figure.firstMiss;
        }
    };
    for (const publishtest::SFrameShot& shot : shots)
        judge(shot, false);
    for (const publishtest::SFrameShot& shot : filteredShots)
        judge(shot, true);
}

}  // namespace
