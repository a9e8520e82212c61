// The loading page: its bar, frame and scripts, and a publish that adds it
// for the time of the build only.
#include "export_util.h"
#include "publish_util.h"

#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/items/ZoItemClasses.h"
#include "swfexport/LoadingPage.h"
#include "swfexport/SwfPublish.h"
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <wx/mstream.h>

#include <fstream>

namespace {

// Checks the page shown while a movie loads in two ways: pages built directly by MakeLoadingPage
// are compared item by item and script by script, and whole publishes are read back from the
// written SWF tag by tag. Document supplies the input for both, a root with two pages of two
// frames each, so the frame sums start from four own frames. The component reader is tried on
// unreadable input and on the shipped picture, which then goes into MakeLoadingPage. In the
// publish test one root passes through all the cases, so a page left behind by one would show in
// the next.
std::shared_ptr<CZoDocRoot> Document(int w, int h)
{
    auto root = CZoDocRoot::Create();
    root->SetPageSize(ZoPageSize(w, h));
    for (int i = 0; i < 2; ++i)
    {
        auto page = CZoPage::Create();
        // The automatic count is turned off so that the length is the fixed 2 set next; the frame
        // numbers expected after a publish rest on it.
        page->SetBool(NPropId::kPageAutoFrameCount, false);
        page->SetInt(NPropId::kFrameCount, 2);
        root->AppendPage(page);
    }
    return root;
}

TEST(PublishLoadingPage, BarFrameAndScripts)
{
    const struct
    {
        int w;
        double frameWidth;
        // Both widths come out at a third of the page, cut to a whole number: 640 / 3 gives 213.
        // At 24 the third is 8, which the bar keeps, while the frame is expected at 10.
        double barWidth;
    } cases[] = {{640, 213, 213}, {24, 10, 8}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.w);
        auto root = Document(c.w, 480);
        const auto page = MakeLoadingPage(*root, *root, false, nullptr);
        EXPECT_TRUE(page->IsLoadingPage());
        // Shown in frames 2 to 7, so the page lasts 8 frames.
        EXPECT_EQ(page->GetFrameCount(), 8);
        ASSERT_EQ(page->GetItemCount(), 2);
        auto bar = std::dynamic_pointer_cast<CZoRectItem>(page->GetItem(0));
        auto frame = std::dynamic_pointer_cast<CZoRectItem>(page->GetItem(1));
        ASSERT_TRUE(bar && frame);
        EXPECT_EQ(bar->GetCenter().x, c.w / 2);
        // The same for both cases, as only the width varies: three above the middle, 480 / 2 - 3.
        EXPECT_EQ(bar->GetCenter().y, 237);
        EXPECT_EQ(bar->GetSize().x, c.barWidth);
        // Sizes are kept as floats.
        EXPECT_NEAR(bar->GetSize().y, 1.5, 1e-5);
        EXPECT_EQ(frame->GetSize().x, c.frameWidth);
        EXPECT_NEAR(frame->GetSize().y, 1.7, 1e-5);
        EXPECT_EQ(bar->GetString(NPropId::kInstanceName), "_progitem");
        EXPECT_EQ(bar->GetInt(NPropId::kStartFrame), 2);
        EXPECT_DOUBLE_EQ(frame->GetDouble(NPropId::kEdgeWidth), 0.5);
    }

    const wxString tabs = "\t\t\t\t\t\t\t\t\t\t";
    const struct
    {
        // Script 3 jumps back to frame 3, where script 2 runs again, so the two form a loop that
        // ends with the jump to frame 5. The preview's counters are set in script 1, outside the
        // loop, or they would restart on each pass. At 150 a pass, dt reaches 3000 on the 20th,
        // when dt/30 is 100 percent.
        bool preview;
        std::vector<wxString> texts;
    } scripts[] = {
        {false,
         {"if (_framesloaded>=_totalframes) { gotoAndPlay(\"_page1\"); }",
          "if (_framesloaded>=_totalframes){gotoAndPlay(5);} " + tabs +
              "_loadper = Math.round ((_framesloaded/_totalframes)*100); " + tabs + "_root._progitem._xscale=_loadper;" +
              tabs,
          "_root.gotoAndPlay(3);"}},
        {true,
         {"tcNow = 0; tcOrg = 0;",
          "tcNow = tcNow + 150; " + tabs + "dt = tcNow - tcOrg; " + tabs + "if (dt >= 3000){_root.gotoAndPlay(5);} " +
              tabs + "_loadper = Math.round(dt/30); " + tabs + "if (_loadper>100){_loadper = 100;} " + tabs +
              "_root._progitem._xscale=_loadper; " + tabs,
          "_root.gotoAndPlay(3);"}},
    };
    for (const auto& s : scripts)
    {
        SCOPED_TRACE(s.preview);
        auto root = Document(640, 480);
        const auto page = MakeLoadingPage(*root, *root, s.preview, nullptr);
        ASSERT_EQ(page->IZoScriptUnitOwner::GetCount(), 3);
        for (int i = 0; i < 3; ++i)
        {
            const auto unit = page->IZoScriptUnitOwner::GetAt(i);
            EXPECT_EQ(unit->GetInt(NPropId::kTriggerNumber), i + 1);
            EXPECT_EQ(unit->GetString(NPropId::kActionText), s.texts[size_t(i)]);
        }
    }
}

TEST(PublishLoadingPage, ComponentsThatDoNotReadGiveNoPicture)
{
    const std::string broken = "not a component";
    // The stream reads from the string's own buffer without copying it, so the string must outlive
    // the stream.
    wxMemoryInputStream in(broken.data(), broken.size());
    EXPECT_EQ(ReadComponentItems(in), nullptr);
    wxMemoryInputStream empty("", 0);
    EXPECT_EQ(ReadComponentItems(empty), nullptr);
    EXPECT_EQ(LoadProgramComponent("no such component"), nullptr);
}

TEST(PublishLoadingPage, ShippedPictureIsTheFirstItem)
{
    // The build writes it beside the programs, this test's among them.
    const std::shared_ptr<CZoGeometryItem> picture = LoadProgramComponent("nlobj");
    ASSERT_NE(picture, nullptr);
    auto root = Document(640, 480);
    const auto page = MakeLoadingPage(*root, *root, false, picture);
    ASSERT_EQ(page->GetItemCount(), 3);
    EXPECT_EQ(page->GetItem(2), picture);
    // Above the bar by half its height and ten pixels.
    EXPECT_EQ(picture->GetCenter().x, 320);
    // The cast cuts the whole offset before the subtraction. A height of 45 would give 22.5 + 10 =
    // 32.5, cut to 32, and a centre at 208.
    EXPECT_EQ(picture->GetCenter().y, 240 - static_cast<int>(picture->GetSize().y * 0.5 + 10));
    EXPECT_EQ(picture->GetInt(NPropId::kStartFrame), 2);
}

TEST(PublishLoadingPage, AddedForTheBuildOnly)
{
    auto root = Document(200, 100);
    root->SetBool(NPropId::kLoadingPage, true);
    // Kept to compare by pointer after each build: the root must hold the same page objects in the
    // same order, not just two pages.
    const auto first = root->GetPage(0);
    const auto second = root->GetPage(1);
    swftest::TempDir dir;
    const struct
    {
        int flags;
        bool list;
        int label1Frame;  // -1: no loading page
    } cases[] = {{0, false, 8}, {NPublishFlag::kPreview, false, 8}, {0, true, -1},
                 {NPublishFlag::kPreview | NPublishFlag::kLibraryObject, false, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flags);
        SCOPED_TRACE(c.list);
        CSwfPublish publish(root);
        const std::string path = dir.file("loading.swf");
        // The list names both own pages, so a difference in frame count from the run without a
        // list comes from the loading page alone.
        const std::optional<CSwfPublish::TPageList> pages =
            c.list ? std::optional<CSwfPublish::TPageList>(CSwfPublish::TPageList{0, 1}) : std::nullopt;
        ASSERT_TRUE(publish.Publish(pages, root, wxString::FromUTF8(path), root, 90, c.flags))
            << publish.GetFailureReason();
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(publish.GetProblems().empty()) << publish.GetProblems().front();
        ASSERT_EQ(root->GetPageCount(), 2);
        EXPECT_EQ(root->GetPage(0), first);
        EXPECT_EQ(root->GetPage(1), second);
        const swfread::Movie movie = swfread::readMovie(swftest::readFile(path));
        const publishtest::SMovieCheck check = publishtest::CheckMovie(movie);
        EXPECT_TRUE(check.faults.empty()) << check.faults.front();
        // Stays -1 when no frame carries the label, which matches neither expected value.
        int label1 = -1;
        for (int f = 0; f < movie.frameCount; ++f)
            for (const auto& tag : publishtest::FrameTags(movie.tags, f))
                if (tag.code == 43 && std::string(tag.body.begin(), tag.body.end() - 1) == "_page1")
                    label1 = f;
        // "_page1" marks the second page in the movie. That is the first own page, at frame 8
        // counted from 0, behind a loading page, but the second own page, at frame 2, without one.
        EXPECT_EQ(label1, c.label1Frame < 0 ? 2 : c.label1Frame);
        // 8 loading frames and 4 own ones make 12, and the movie has one frame more than its
        // pages: 13, or 5 without the loading page.
        EXPECT_EQ(movie.frameCount, (c.label1Frame < 0 ? 4 : 12) + 1);
        if (c.flags == 0 && !c.list) {
            // The published loading page's first script jumps by the very
            // label the first own page carries: a label with a path in front
            // ("_root._page1") names no frame, and the player would go on
            // through the loading frames instead.
            const std::string jump("\x8C\x07\x00_page1\0", 10);
            bool jumps = false;
            for (const auto& tag : publishtest::FrameTags(movie.tags, 1))
                jumps = jumps || (tag.code == 12 && std::string(tag.body.begin(), tag.body.end()).find(jump) !=
                                                         std::string::npos);
            EXPECT_TRUE(jumps);
        }
    }

    // A failed build takes the page out again too.
    const std::string blocker = dir.file("plain");
    // The temporary stream closes at the end of this statement. A plain file then stands where the
    // next path needs a folder, so the movie can't be created.
    std::ofstream(blocker) << "x";
    CSwfPublish failing(root);
    EXPECT_FALSE(failing.Publish(std::nullopt, root, wxString::FromUTF8(blocker + "/x.swf"), root, 90, 0));
    ASSERT_EQ(root->GetPageCount(), 2);
    EXPECT_EQ(root->GetPage(0), first);
}

}  // namespace
