// Page navigation and playback of the view on a small document with a
// recording frame: next and previous page, the page field, the playback
// buttons and the timer's ticks driven directly, and the way back to the
// document.
#include "view_controls_fakes.h"

#include "view/ViewOptions.h"
#include "foundation/base/CommandIds.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>

using namespace view_test;

namespace
{

// One tick of the playback timer, delivered through the view's event table
// as the running timer would.
void Tick(CMainView& view)
{
    const_cast<wxTimer&>(view.GetPlaybackTimer()).Notify();
}

struct SNavigationCase
{
    const char* name;
    int entry;
    int page;
    std::function<void(SControlsBench&)> act;
    int expectedPage;
    // Run before the command; the selection it leaves is the one to keep.
    std::function<void(SControlsBench&)> prepare = nullptr;
};

// Each command from a starting page; -1: no single page selected.
const SNavigationCase kNavigationCases[] = {
    {"next page", kEntryClip, 2, [](SControlsBench& b) { b.Post(ID_NEXT_PAGE); }, 3},
    {"previous page", kEntryClip, 2, [](SControlsBench& b) { b.Post(ID_PREVIOUS_PAGE); }, 1},
    {"next on the last page changes nothing", kEntryClip, 4, [](SControlsBench& b) { b.Post(ID_NEXT_PAGE); }, 4},
    {"previous on the first page changes nothing", kEntryClip, 0, [](SControlsBench& b) { b.Post(ID_PREVIOUS_PAGE); },
     0},
    {"page-list command to index 3", kEntryClip, 0, [](SControlsBench& b) { b.Post(ID_GO_TO_PAGE, 3); }, 3},
    {"page-list command out of range", kEntryClip, 1, [](SControlsBench& b) { b.Post(ID_GO_TO_PAGE, 5); }, 1},
    {"page-list command below 0", kEntryClip, 1, [](SControlsBench& b) { b.Post(ID_GO_TO_PAGE, -1); }, 1},
    {"first page button", kEntryClip, 3, [](SControlsBench& b) { b.Post(ID_PLAY_HEAD); }, 0},
    {"previous page button", kEntryClip, 3, [](SControlsBench& b) { b.Post(ID_PLAY_PREV); }, 2},
    {"next page button", kEntryClip, 3, [](SControlsBench& b) { b.Post(ID_PLAY_NEXT); }, 4},
    {"last page button", kEntryClip, 1, [](SControlsBench& b) { b.Post(ID_PLAY_TAIL); }, 4},
    {"last page of a flip animation", kEntryFlip, 0, [](SControlsBench& b) { b.Post(ID_PLAY_TAIL); }, 3},
    {"two pages selected: nothing moves", kEntryClip, 1,
     [](SControlsBench& b) {
         b.Post(ID_NEXT_PAGE);
         b.Post(ID_PLAY_HEAD);
         b.Post(ID_PLAY_TAIL);
         b.view.GoToPage(0, false);
     },
     -1,
     [](SControlsBench& b) {
         b.view.AddToSelection({{kEntryClip}, {3}});
     }},
    {"two entries selected: nothing moves", kEntryClip, 1,
     [](SControlsBench& b) {
         b.Post(ID_PLAY_TAIL);
         b.view.GoToPage(0, false);
     },
     -1, [](SControlsBench& b) { b.view.AddToSelection({{kEntryFlip}}); }},
    {"the entry alone, without a page: nothing moves", kEntryClip, 1,
     [](SControlsBench& b) { b.view.GoToPage(2, false); }, -1,
     [](SControlsBench& b) {
         b.view.SetSelection({{kEntryClip}, {}});
     }},
};

TEST(ViewNavigation, CommandsMoveTheSinglePageWithinTheOwner)
{
    for (const SNavigationCase& c : kNavigationCases) {
        SCOPED_TRACE(c.name);
        SControlsBench b;
        b.Show(c.entry, c.page);
        if (c.prepare)
            c.prepare(b);
        const LibrarySelectionMap before = b.view.GetSelectionModel().GetTree();
        c.act(b);
        if (c.expectedPage < 0) {
            // Nothing single to move: the selection is left exactly as it was.
            EXPECT_EQ(b.view.GetSelectionModel().GetTree(), before);
            continue;
        }
        EXPECT_EQ(b.PageShown(), c.expectedPage);
        EXPECT_EQ(b.view.GetSelectionModel().GetLevel(), NSelectionLevel::kPages);
    }
}

TEST(ViewNavigation, MovingScrollsThePageListAndDropsTheRows)
{
    SControlsBench b;
    b.view.SetSelection({{kEntryClip}, {1}, {0}});
    b.view.GetSelectionModel().SetLevel(NSelectionLevel::kRows);
    b.Post(ID_NEXT_PAGE);
    EXPECT_EQ(b.PageShown(), 2);
    EXPECT_EQ(b.view.GetSelectionModel().GetLevel(), NSelectionLevel::kRows);
    ASSERT_NE(b.view.GetSelectedItemPaths(), nullptr);
    EXPECT_TRUE(b.view.GetSelectedItemPaths()->empty());
    EXPECT_NE(std::find(b.log.begin(), b.log.end(), "show cell 2 of 1"), b.log.end());
    // The updater told the view: the stage drew the new page.
    EXPECT_NE(std::find(b.log.begin(), b.log.end(), "stage changed"), b.log.end());

    // Out of range: no updater report, no scrolling.
    b.Show(kEntryClip, 4);
    b.log.clear();
    b.Post(ID_NEXT_PAGE);
    EXPECT_TRUE(b.log.empty());
}

TEST(ViewNavigation, AdjacentPageEnabling)
{
    struct
    {
        int entry;
        int page;
        int id;
        bool enabled;
    } cases[] = {
        {kEntryClip, 0, ID_NEXT_PAGE, true},      {kEntryClip, 4, ID_NEXT_PAGE, false},
        {kEntryClip, 0, ID_PREVIOUS_PAGE, false}, {kEntryClip, 4, ID_PREVIOUS_PAGE, true},
        {kEntryRoot, 0, ID_NEXT_PAGE, false},     {kEntryPad, 0, ID_PREVIOUS_PAGE, false},
    };
    for (const auto& c : cases) {
        SControlsBench b;
        b.Show(c.entry, c.page);
        EXPECT_EQ(b.Update(c.id).enabled, c.enabled) << c.entry << " " << c.page << " " << c.id;
    }
    SControlsBench b;
    b.Show(kEntryClip, 1);
    b.view.AddToSelection({{kEntryClip}, {2}});
    EXPECT_FALSE(b.Update(ID_NEXT_PAGE).enabled);

    // The page-list entries: checked on the current page, enabled within the owner.
    b.Show(kEntryClip, 2);
    EXPECT_TRUE(b.Update(ID_GO_TO_PAGE, 2).checked);
    EXPECT_FALSE(b.Update(ID_GO_TO_PAGE, 1).checked);
    EXPECT_TRUE(b.Update(ID_GO_TO_PAGE, 4).enabled);
    EXPECT_FALSE(b.Update(ID_GO_TO_PAGE, 5).enabled);
    EXPECT_FALSE(b.Update(ID_GO_TO_PAGE, -1).enabled);
    EXPECT_TRUE(b.Update(ID_BACK_TO_DOCUMENT).enabled);
}

TEST(ViewNavigation, PageFieldIsClampedToTheOwner)
{
    struct
    {
        int typed;
        int page;
        int shown;  // what the field shows afterwards
    } cases[] = {{3, 2, 3}, {5, 4, 5}, {99, 4, 5}, {1, 0, 1}, {0, 0, 1}, {-7, 0, 1}};
    for (const auto& c : cases) {
        SControlsBench b;
        b.Show(kEntryClip, 2);
        b.frame.title.number = c.typed;
        wxCommandEvent enter(wxEVT_TEXT_ENTER, ID_PLAY_JUMP);
        b.view.ProcessEvent(enter);
        EXPECT_EQ(b.PageShown(), c.page) << c.typed;
        EXPECT_EQ(b.frame.title.number, c.shown) << c.typed;
    }
    // Without a frame the field is not there: the first page.
    SControlsBench b;
    b.Show(kEntryClip, 3);
    b.view.SetViewFrame(nullptr);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, ID_PLAY_JUMP);
    b.view.ProcessEvent(enter);
    EXPECT_EQ(b.PageShown(), 0);
}

TEST(ViewNavigation, PlaybackIntervalIsOnePageAtTheFrameRate)
{
    struct
    {
        int exposure;
        double rate;
        int milliseconds;
    } cases[] = {{3, 12, 250}, {1, 12, 83}, {1, 120, 8}, {2, 24, 83}, {16000, 1, 16000000}, {1, 1000000, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(PlaybackIntervalMs(c.exposure, c.rate), c.milliseconds) << c.exposure << " at " << c.rate;

    // The view reads the rate of the root and the exposure of a drawing pad
    // or flip animation; a movie clip shows each page one frame.
    struct
    {
        int entry;
        int milliseconds;
    } owners[] = {{kEntryFlip, 250}, {kEntryClip, 83}, {kEntryRoot, 83}};
    for (const auto& o : owners) {
        SControlsBench b;
        b.root->SetDouble(NPropId::kFrameRate, 12.0);
        b.Show(o.entry, 0);
        b.Post(ID_PLAY);
        EXPECT_TRUE(b.view.GetPlaybackTimer().IsRunning()) << o.entry;
        EXPECT_EQ(b.view.GetPlaybackTimer().GetInterval(), o.milliseconds) << o.entry;
        EXPECT_EQ(b.view.GetPlaybackTimer().GetId(), CMainView::kPlaybackTimerId);
        EXPECT_TRUE(b.view.IsPlaying());
    }
}

TEST(ViewNavigation, PlaybackShowsEachPageOnceThenStops)
{
    SControlsBench b;
    b.Show(kEntryFlip, 2);
    b.Post(ID_PLAY);
    for (int page = 0; page < kFlipPages; ++page) {
        ASSERT_TRUE(b.view.IsPlaying()) << page;
        Tick(b.view);
        EXPECT_EQ(b.PageShown(), page);
    }
    EXPECT_FALSE(b.view.IsPlaying());
    EXPECT_FALSE(b.view.GetPlaybackTimer().IsRunning());
    Tick(b.view);  // a late tick changes nothing
    EXPECT_EQ(b.PageShown(), kFlipPages - 1);
}

TEST(ViewNavigation, PauseThenPlayStartsAgainAtTheFirstPage)
{
    SControlsBench b;
    b.Show(kEntryClip, 0);
    b.Post(ID_PLAY);
    Tick(b.view);
    Tick(b.view);
    Tick(b.view);
    EXPECT_EQ(b.PageShown(), 2);
    b.Post(ID_PAUSE);
    EXPECT_FALSE(b.view.IsPlaying());
    EXPECT_TRUE(b.view.GetPlaybackTimer().IsRunning());  // the ticks go on, doing nothing
    Tick(b.view);
    EXPECT_EQ(b.PageShown(), 2);
    EXPECT_EQ(b.view.GetPlaybackPosition(), 3);
    b.Post(ID_PLAY);
    EXPECT_EQ(b.view.GetPlaybackPosition(), 0);
    Tick(b.view);
    EXPECT_EQ(b.PageShown(), 0);
    b.view.SetViewFrame(nullptr);
}

TEST(ViewNavigation, PlaybackCountsOnWhenThePagesCannotChange)
{
    // Two pages selected: the ticks move nothing, yet playback ends after as
    // many ticks as the owner has pages.
    SControlsBench b;
    b.Show(kEntryFlip, 1);
    b.view.AddToSelection({{kEntryFlip}, {2}});
    b.Post(ID_PLAY);
    for (int tick = 0; tick < kFlipPages; ++tick)
        Tick(b.view);
    EXPECT_FALSE(b.view.IsPlaying());
    EXPECT_EQ(b.view.GetSelectedPageSet()->size(), 2u);

    // Switching to an owner with fewer pages than the position: the timer
    // keeps ticking without effect.
    SControlsBench s;
    s.Show(kEntryClip, 0);
    s.Post(ID_PLAY);
    for (int tick = 0; tick < 3; ++tick)
        Tick(s.view);
    s.Show(kEntryPad, 0);
    for (int tick = 0; tick < 3; ++tick)
        Tick(s.view);
    EXPECT_TRUE(s.view.IsPlaying());
    EXPECT_EQ(s.PageShown(), 0);
    EXPECT_EQ(s.view.GetPlaybackPosition(), 6);
}

TEST(ViewNavigation, BackToTheDocumentSelectsTheRootAndItsFirstPage)
{
    SControlsBench b;
    b.Show(kEntryClip, 3);
    b.Post(ID_BACK_TO_DOCUMENT);
    EXPECT_EQ(b.view.GetEditTargetKind(), NEditTargetKind::kDocument);
    EXPECT_EQ(b.PageShown(), 0);
    EXPECT_NE(std::find(b.log.begin(), b.log.end(), "show cell 0 of 0"), b.log.end());
}

TEST(ViewNavigation, OwnerFrameNeedsAnOwner)
{
    SControlsBench b;
    b.view.SetSelection({{kEntryClip}});
    b.view.AddToSelection({{kEntryFlip}});
    EXPECT_FALSE(b.view.RenderOwnerFrame(b.clip->GetPage(0), {20, 10}, 0, 0, 0).IsOk());
}

}  // namespace
