// Published documents played in Ruffle: a page with a still, a moving and a
// fading shape stops at a chosen frame, where the player's pixels must match
// the engine's own picture of that frame; frame scripts trace in order and a
// go-to-page action lands on its page. All movies play in one browser run.
// Needs node, chromium and the npm helpers (see tests/support/require_tool.h).
#include "player_fixture.h"
#include "publish_util.h"

#include "engine/PageImage.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"
#include "swfexport/SwfPublish.h"
#include "swfexport/objects/ASCompiler.h"
#include "tests/ascompiler/run_process.h"
#include "tests/swfkit/test_util.h"
#include "tests/support/require_tool.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using publishtest::AddFrameScript;
using publishtest::AddPage;
using publishtest::AddRect;
using zowx::geom::CPointF;

// The runner's player is 200 x 100 pixels.
const int kWidth = 200;
const int kHeight = 100;
const int kPageFrames = 12;
const int kStopFrame = 6;
const int kTolerance = 3;
// A pixel is compared only when the engine's picture is even around it.
const int kEvenRadius = 3;


std::shared_ptr<CZoDocRoot> NewRoot()
{
    return publishtest::NewWhiteRoot(kWidth, kHeight);
}

// Still red, green moving right, blue fading in and done before the stop.
std::shared_ptr<CZoDocRoot> MovingDocument()
{
    auto root = NewRoot();
    auto page = AddPage(root, kPageFrames);
    AddRect(page, CPointF(30, 30), 0x0000FF, kPageFrames);
    auto moving = AddRect(page, CPointF(90, 50), 0x00A000, kPageFrames);
    auto unit = CZoMoveUnit::Create();
    unit->CopyGeometryFrom(*moving);
    unit->SetCenter(CPointF(170, 50));
    unit->SetInt(NPropId::kStartFrame, 0);
    unit->SetInt(NPropId::kFrameCount, kPageFrames);
    moving->IZoMoveUnitOwner::InsertAt(0, unit);
    // The page picture would show the move's end as a ghost.
    moving->SetBool(NPropId::kShowMoveTransition, false);
    auto fading = AddRect(page, CPointF(30, 75), 0xFF0000, kPageFrames);
    auto fade = CZoAlphaUnit::Create();
    fade->SetDouble(NPropId::kAlpha, 0.0);
    fade->SetBool(NPropId::kFadeFlag, true);
    fade->SetInt(NPropId::kStartFrame, 0);
    fade->SetInt(NPropId::kFrameCount, 4);
    fading->IZoAlphaUnitOwner::InsertAt(0, fade);
    AddFrameScript(page, 2, NScriptKind::kActionCustom, "trace(\"A\");");
    AddFrameScript(page, 4, NScriptKind::kActionCustom, "trace(\"B\");");
    AddFrameScript(page, kStopFrame, NScriptKind::kActionCustom, "trace(\"END\"); stop();");
    return root;
}

// The first page jumps to the second, which shows yellow and stops.
std::shared_ptr<CZoDocRoot> JumpingDocument()
{
    auto root = NewRoot();
    auto first = AddPage(root, 4);
    AddRect(first, CPointF(100, 50), 0x0000FF, 4);
    auto second = AddPage(root, 4);
    AddRect(second, CPointF(100, 50), 0x00FFFF, 4);
    AddFrameScript(first, 1, NScriptKind::kActionGoToPage, "", second->GetInt(NPropId::kPageId));
    AddFrameScript(second, 1, NScriptKind::kActionCustom, "trace(\"END\"); stop();");
    return root;
}

// Pixels of the engine's picture whose neighbourhood is even, and how many
// of them the player's picture matches within the tolerance.
struct SCompare
{
    int compared = 0;
    int matched = 0;
    std::string firstMiss;
};

SCompare ComparePictures(const wxImage& engine, const wxImage& player)
{
    SCompare result;
    for (int y = kEvenRadius; y < kHeight - kEvenRadius; y += 2)
    {
        for (int x = kEvenRadius; x < kWidth - kEvenRadius; x += 2)
        {
            bool even = true;
            for (int dy = -kEvenRadius; dy <= kEvenRadius && even; ++dy)
                for (int dx = -kEvenRadius; dx <= kEvenRadius && even; ++dx)
                    for (int c = 0; c < 3 && even; ++c)
                        even = std::abs(engine.GetData()[3 * ((y + dy) * kWidth + x + dx) + c] -
                                        engine.GetData()[3 * (y * kWidth + x) + c]) <= kTolerance;
            if (!even)
                continue;
            ++result.compared;
            bool near = true;
            for (int c = 0; c < 3; ++c)
                near = near && std::abs(engine.GetData()[3 * (y * kWidth + x) + c] -
                                        player.GetData()[3 * (y * kWidth + x) + c]) <= kTolerance;
            if (near)
                ++result.matched;
            else if (result.firstMiss.empty())
            {
                std::ostringstream s;
                s << "(" << x << ", " << y << ") engine " << int(engine.GetRed(x, y)) << " " << int(engine.GetGreen(x, y))
                  << " " << int(engine.GetBlue(x, y)) << ", player " << int(player.GetRed(x, y)) << " "
                  << int(player.GetGreen(x, y)) << " " << int(player.GetBlue(x, y));
                result.firstMiss = s.str();
            }
        }
    }
    return result;
}

class PublishPlayer : public publishtest::CPlayerTest
{
protected:
    void CheckWithOutsideParsers(const std::string& dir, const std::vector<std::string>& names)
    {
        const std::string faults = publishtest::CheckWithOutsideParsers(m_node, dir, names);
        EXPECT_TRUE(faults.empty()) << faults;
    }
};

TEST_F(PublishPlayer, PublishedPagesPlayAsTheEngineDrawsThem)
{
    // The PNGs stay in this folder when QZ_KEEP_SHOTS is set, to be looked at.
    const char* keep = std::getenv("QZ_KEEP_SHOTS");
    swftest::TempDir temp;
    const std::string dir = keep && *keep ? keep : temp.path();
    const int codes[] = {11, 20, 70, 80, 90};
    const auto moving = MovingDocument();
    const auto jumping = JumpingDocument();
    std::vector<std::string> names;
    for (int code : codes)
    {
        names.push_back("moving" + std::to_string(code) + ".swf");
        CSwfPublish publish(moving);
        ASSERT_TRUE(publish.Publish(std::nullopt, moving, wxString::FromUTF8(dir + "/" + names.back()), moving, code, 0))
            << publish.GetFailureReason();
        EXPECT_TRUE(publish.GetProblems().empty()) << publish.GetProblems().front();
    }
    const size_t firstJump = names.size();
    for (int code : {11, 90})
    {
        names.push_back("jumping" + std::to_string(code) + ".swf");
        CSwfPublish publish(jumping);
        ASSERT_TRUE(
            publish.Publish(std::nullopt, jumping, wxString::FromUTF8(dir + "/" + names.back()), jumping, code, 0))
            << publish.GetFailureReason();
    }

    CheckWithOutsideParsers(dir, names);

    std::vector<std::string> args = {m_node, std::string(QZ_SOURCE_DIR) + "/tests/ascompiler/run_player.mjs",
                                     "--screenshot", QZ_NPM_DIR, m_chromium, dir};
    args.insert(args.end(), names.begin(), names.end());
    const SProcessResult played = RunProcess(args, 400);
    ASSERT_EQ(played.exitCode, 0) << played.out << played.err;

    wxImage engine;
    NImageBuilder::RenderPageToImage(engine, moving, CPointF(kWidth, kHeight), false, 0, 0, moving, moving->GetPage(0), kStopFrame);
    ASSERT_TRUE(engine.IsOk());
    engine.SaveFile(wxString::FromUTF8(dir + "/engine.png"), wxBITMAP_TYPE_PNG);
    for (size_t i = 0; i < names.size(); ++i)
    {
        SCOPED_TRACE(names[i]);
        const std::string n = std::to_string(i);
        ASSERT_NE(played.out.find("shot " + n), std::string::npos) << played.out << played.err;
        wxImage shot;
        ASSERT_TRUE(shot.LoadFile(wxString::FromUTF8(dir + "/" + names[i] + ".png"), wxBITMAP_TYPE_PNG));
        ASSERT_EQ(shot.GetWidth(), kWidth);
        ASSERT_EQ(shot.GetHeight(), kHeight);
        if (i >= firstJump)
        {
            // The second page's yellow, not the first page's red.
            EXPECT_NEAR(shot.GetRed(100, 50), 255, kTolerance);
            EXPECT_NEAR(shot.GetGreen(100, 50), 255, kTolerance);
            EXPECT_NEAR(shot.GetBlue(100, 50), 0, kTolerance);
            continue;
        }
        // Scripts traced in frame order.
        const size_t a = played.out.find("trace " + n + " A");
        const size_t b = played.out.find("trace " + n + " B");
        const size_t end = played.out.find("trace " + n + " END");
        EXPECT_TRUE(a != std::string::npos && b != std::string::npos && a < b && b < end) << played.out;
        const SCompare compare = ComparePictures(engine, shot);
        EXPECT_GT(compare.compared, kWidth * kHeight / 8);
        EXPECT_EQ(compare.matched, compare.compared) << compare.firstMiss;
        // The fade is over: full blue.
        EXPECT_NEAR(shot.GetBlue(30, 75), 255, kTolerance);
        EXPECT_NEAR(shot.GetRed(30, 75), 0, kTolerance);
    }
}

}  // namespace

namespace {

// A looping library clip of two pages whose first page traces, placed twice
// on a page that ends the run after 30 frames.
std::shared_ptr<CZoDocRoot> ClipDocument()
{
    auto root = NewRoot();
    auto page = AddPage(root, 30);
    AddFrameScript(page, 29, NScriptKind::kActionCustom, "trace(\"END\"); stop();");
    auto clip = CZoMovieClip::Create();
    clip->SetString(NPropId::kTitle, "spinner");
    clip->SetBool(NPropId::kLoop, true);
    for (int frames : {3, 2})
    {
        auto clipPage = CZoPage::Create();
        clipPage->SetBool(NPropId::kPageAutoFrameCount, false);
        clipPage->SetInt(NPropId::kFrameCount, frames);
        clip->AppendPage(clipPage);
        root->NewPageId(clipPage);
        AddRect(clipPage, CPointF(20, 20), 0x0000FF, frames);
    }
    AddFrameScript(clip->GetPage(0), 0, NScriptKind::kActionCustom, "trace(\"clip\");");
    root->AppendEntry(clip);
    for (double x : {50.0, 150.0})
    {
        auto item = CZoMovieClipItem::Create();
        item->SetMovieClip(clip);
        item->SetFrameCount(30);
        item->SetCenter(CPointF(x, 50));
        page->AppendItem(item);
    }
    root->LinkChildrenToRoot();
    return root;
}

// A document with the loading page whose first own page traces.
std::shared_ptr<CZoDocRoot> LoadingDocument()
{
    auto root = NewRoot();
    root->SetBool(NPropId::kLoadingPage, true);
    auto page = AddPage(root, 2);
    AddRect(page, CPointF(100, 50), 0x00FF00, 2);
    AddFrameScript(page, 0, NScriptKind::kActionCustom, "trace(\"first\"); trace(\"END\"); stop();");
    return root;
}

size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Both placements of a library clip play the clip's own frames and loop; the
// loading page hands over to the first page, the preview's after its
// simulated 3000 ms.
TEST_F(PublishPlayer, LibraryClipsLoopAndTheLoadingPageHandsOver)
{
    swftest::TempDir dir;
    const auto clips = ClipDocument();
    const auto loading = LoadingDocument();
    const struct
    {
        std::shared_ptr<CZoDocRoot> root;
        int code;
        int flags;
        const char* name;
    } movies[] = {
        {clips, 90, 0, "clips90.swf"},
        {clips, 60, 0, "clips60.swf"},
        {loading, 90, 0, "loading90.swf"},
        {loading, 90, NPublishFlag::kPreview, "preview.swf"},
    };
    std::vector<std::string> names;
    for (const auto& m : movies)
    {
        CSwfPublish publish(m.root);
        ASSERT_TRUE(publish.Publish(std::nullopt, m.root, wxString::FromUTF8(dir.file(m.name)), m.root, m.code, m.flags))
            << publish.GetFailureReason();
        names.push_back(m.name);
    }
    CheckWithOutsideParsers(dir.path(), names);
    std::vector<std::string> args = {m_node, std::string(QZ_SOURCE_DIR) + "/tests/ascompiler/run_player.mjs",
                                     QZ_NPM_DIR, m_chromium, dir.path()};
    args.insert(args.end(), names.begin(), names.end());
    const SProcessResult played = RunProcess(args, 300);
    ASSERT_EQ(played.exitCode, 0) << played.out << played.err;
    for (size_t i = 0; i < names.size(); ++i)
    {
        SCOPED_TRACE(names[i]);
        const std::string n = std::to_string(i);
        EXPECT_NE(played.out.find("done " + n), std::string::npos) << played.out;
        if (i < 2)
        {
            // Two instances, each looping every five frames over thirty.
            EXPECT_GE(Occurrences(played.out, "trace " + n + " clip\n"), 8u) << played.out;
        }
        else
        {
            EXPECT_NE(played.out.find("trace " + n + " first"), std::string::npos) << played.out;
        }
    }
}

}  // namespace

namespace {

void AddUnit(CZoObj& owner, int trigger, int number, int action, int actionNumber)
{
    auto unit = CZoScriptUnit::Create();
    unit->SetInt(NPropId::kTriggerKind, trigger);
    unit->SetInt(NPropId::kTriggerNumber, number);
    unit->SetInt(NPropId::kActionKind, action);
    unit->SetInt(NPropId::kActionNumber, actionNumber);
    auto* units = dynamic_cast<IZoScriptUnitOwner*>(&owner);
    ASSERT_NE(units, nullptr);
    units->InsertAt(0, unit);
}

// A first page that waits with a red square in its middle, and a yellow
// second page that ends the run; the square's click or the page's key 'A'
// goes to the second page.
std::shared_ptr<CZoDocRoot> InputDocument(bool click)
{
    auto root = NewRoot();
    auto first = AddPage(root, 2);
    auto square = AddRect(first, CPointF(100, 50), 0x0000FF, 2);
    AddFrameScript(first, 0, NScriptKind::kActionCustom, "trace(\"READY\"); stop();");
    auto second = AddPage(root, 2);
    auto yellow = AddRect(second, CPointF(100, 50), 0x00FFFF, 2);
    yellow->SetSize(CPointF(kWidth, kHeight));
    AddFrameScript(second, 1, NScriptKind::kActionCustom, "trace(\"END\"); stop();");
    const int target = second->GetInt(NPropId::kPageId);
    if (click)
        AddUnit(*square, NScriptKind::kTriggerClickA, 0, NScriptKind::kActionGoToPage, target);
    else
        AddUnit(*first, NScriptKind::kTriggerKey, 'A', NScriptKind::kActionGoToPage, target);
    return root;
}

// Published documents answer a click on an item and the key 'a' at every
// code by showing the second page; Shift+A only where the key catcher is a
// button (code 50 and below).
TEST_F(PublishPlayer, PublishedDocumentsAnswerClicksAndKeys)
{
    swftest::TempDir dir;
    const struct
    {
        bool click;
        const char* input;
        std::vector<int> codes;
        std::vector<bool> jumps;
    } runs[] = {
        // Both forms of each: buttons at code 50 and below, clip events above.
        {true, "", {11, 50, 60, 90}, {true, true, true, true}},
        {false, "a", {11, 50, 60, 90}, {true, true, true, true}},
        {false, "Shift+A", {50, 60}, {true, false}},
    };
    int run = 0;
    for (const auto& r : runs)
    {
        SCOPED_TRACE(r.click ? "click" : r.input);
        const auto root = InputDocument(r.click);
        std::vector<std::string> names;
        for (int code : r.codes)
        {
            names.push_back("input" + std::to_string(run) + "_" + std::to_string(code) + ".swf");
            CSwfPublish publish(root);
            ASSERT_TRUE(publish.Publish(std::nullopt, root, wxString::FromUTF8(dir.file(names.back())), root, code, 0))
                << publish.GetFailureReason();
        }
        ++run;
        // Keys are pressed after a click beside the square, which gives the
        // player the focus. The wait covers starting the player on a busy machine.
        std::vector<std::string> args = {m_node, std::string(QZ_SOURCE_DIR) + "/tests/ascompiler/run_player.mjs",
                                         "--screenshot", "--click", r.click ? "100,50" : "10,90", "--timeout", "40"};
        if (!r.click)
            args.insert(args.end(), {"--press", r.input});
        args.insert(args.end(), {QZ_NPM_DIR, m_chromium, dir.path()});
        args.insert(args.end(), names.begin(), names.end());
        const SProcessResult played = RunProcess(args, 300);
        ASSERT_EQ(played.exitCode, 0) << played.out << played.err;
        for (size_t i = 0; i < names.size(); ++i)
        {
            SCOPED_TRACE(names[i]);
            const std::string n = std::to_string(i);
            ASSERT_NE(played.out.find("trace " + n + " READY"), std::string::npos) << played.out;
            EXPECT_EQ(played.out.find("done " + n) != std::string::npos, r.jumps[i]) << played.out;
            if (!r.jumps[i])
                continue;
            wxImage shot;
            ASSERT_TRUE(shot.LoadFile(wxString::FromUTF8(dir.file(names[i] + ".png")), wxBITMAP_TYPE_PNG));
            // The second page's yellow in the place of the red square.
            EXPECT_NEAR(shot.GetRed(100, 50), 255, kTolerance);
            EXPECT_NEAR(shot.GetGreen(100, 50), 255, kTolerance);
            EXPECT_NEAR(shot.GetBlue(100, 50), 0, kTolerance);
        }
    }
}

}  // namespace
