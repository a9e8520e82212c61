// Publishing progress: the bar's value through nested levels, and which
// updates reach the dialog.
#include "swfexport/PublishProgress.h"

#include <gtest/gtest.h>

namespace
{

struct SShown
{
    std::vector<std::pair<int, wxString>> updates;
};

// A clock that the test moves; by default each reading is a redraw interval
// later than the one before, so that every change is due.
struct SClock
{
    long long now = 0;
    long long stride = CProgressControler::kRedrawIntervalMs;
};

std::shared_ptr<CProgressControler> Controler(SShown& shown, SClock& clock)
{
    return std::make_shared<CProgressControler>(
        [&shown](int value, const wxString& message) { shown.updates.emplace_back(value, message); },
        [&clock] { return clock.now += clock.stride; });
}

std::shared_ptr<CProgressControler> Controler(SShown& shown)
{
    static SClock clock;
    return Controler(shown, clock);
}

TEST(PublishProgress, NestedLevelsAdvanceTheBar)
{
    SShown shown;
    auto controler = Controler(shown);
    EXPECT_DOUBLE_EQ(controler->GetFraction(), 0.0);
    {
        CProgressStepper pages(4, controler);
        pages.Step();
        EXPECT_DOUBLE_EQ(controler->GetFraction(), 0.25);
        {
            CProgressStepper frames(2, controler);
            frames.Step();
            EXPECT_DOUBLE_EQ(controler->GetFraction(), 0.25 + 0.125);
            frames.Step();
        }
        // A finished sub-level shows its parent step as done.
        EXPECT_DOUBLE_EQ(controler->GetFraction(), 0.5);
        {
            CProgressStepper empty(0, controler);
            EXPECT_DOUBLE_EQ(controler->GetFraction(), 0.25);
        }
        EXPECT_DOUBLE_EQ(controler->GetFraction(), 0.5);
        pages.Step();
        EXPECT_DOUBLE_EQ(controler->GetFraction(), 0.5);
    }
    std::vector<int> values;
    for (const auto& u : shown.updates)
        values.push_back(u.first);
    EXPECT_EQ(values, (std::vector<int>{160, 240, 320}));
}

TEST(PublishProgress, DialogUpdatesOnlyWhenSomethingChanges)
{
    SShown shown;
    auto controler = Controler(shown);
    controler->PushLevel(10);
    controler->Step();
    controler->UpdateDialog("");
    controler->UpdateDialog("Creating a Flash format file.\nThis may take a while.");
    ASSERT_EQ(shown.updates.size(), 1u);
    controler->UpdateDialog("Pages");
    ASSERT_EQ(shown.updates.size(), 2u);
    EXPECT_EQ(shown.updates[1], std::make_pair(64, wxString("Pages")));
    // Lower values after a level was dropped are not shown: the bar never moves back.
    controler->PopLevel();
    controler->PushLevel(100);
    controler->UpdateDialog("");
    EXPECT_EQ(controler->GetLastValue(), 64);
    EXPECT_EQ(shown.updates.size(), 2u);
}

TEST(PublishProgress, RedrawsAtMostEveryFiftyMillisecondsAndAtTheEnd)
{
    SShown shown;
    SClock clock;
    clock.stride = 0;
    auto controler = Controler(shown, clock);
    {
        CProgressStepper steps(CProgressControler::kBarEnd, controler);
        for (int i = 0; i < CProgressControler::kBarEnd / 2; ++i)
            steps.Step();
        // 320 steps within one moment: the first is drawn, the others wait.
        ASSERT_EQ(shown.updates.size(), 1u);
        EXPECT_EQ(shown.updates[0].first, 1);
        clock.now += CProgressControler::kRedrawIntervalMs - 1;
        steps.Step();
        EXPECT_EQ(shown.updates.size(), 1u);
        clock.now += 1;
        steps.Step();
        ASSERT_EQ(shown.updates.size(), 2u);
        EXPECT_EQ(shown.updates[1].first, CProgressControler::kBarEnd / 2 + 2);
        // A new message is drawn at once, with the value reached.
        steps.Step();
        controler->UpdateDialog("Writing");
        ASSERT_EQ(shown.updates.size(), 3u);
        EXPECT_EQ(shown.updates[2], std::make_pair(CProgressControler::kBarEnd / 2 + 3, wxString("Writing")));
        while (controler->GetLastValue() < CProgressControler::kBarEnd)
            steps.Step();
    }
    // The end of the bar is drawn without waiting.
    EXPECT_EQ(shown.updates.size(), 4u);
    EXPECT_EQ(shown.updates.back().first, CProgressControler::kBarEnd);
    // Nothing changed, nothing drawn.
    controler->UpdateDialog("");
    EXPECT_EQ(shown.updates.size(), 4u);
}

// A publish's shape: pages, their frames, each frame's items, with a level
// that runs past its count and one that is empty. After every step the bar
// stands where the levels put it, the outer ones included, however deep the
// steps went before.
TEST(PublishProgress, DeepLevelsKeepTheirPlaceThroughEveryPushPopAndStep)
{
    SShown shown;
    auto controler = Controler(shown);
    constexpr int kPages = 4, kFrames = 8, kItems = 2;
    constexpr double kFrame = 1.0 / (kPages * kFrames), kItem = kFrame / kItems;
    {
        CProgressStepper pages(kPages, controler);
        for (int page = 0; page < kPages; ++page) {
            const double pageAt = static_cast<double>(page) / kPages;
            {
                CProgressStepper frames(kFrames, controler);
                for (int frame = 0; frame < kFrames; ++frame) {
                    const double frameAt = pageAt + frame * kFrame;
                    EXPECT_DOUBLE_EQ(controler->GetFraction(), frameAt) << page << " " << frame;
                    {
                        CProgressStepper items(kItems, controler);
                        for (int item = 0; item < kItems; ++item) {
                            EXPECT_DOUBLE_EQ(controler->GetFraction(), frameAt + item * kItem)
                                << page << " " << frame << " " << item;
                            items.Step();
                        }
                    }
                    // A finished level shows its parent's step as done.
                    EXPECT_DOUBLE_EQ(controler->GetFraction(), frameAt + kFrame);
                    frames.Step();
                }
                // Past its count a level stays at its parent's step's end.
                frames.Step();
                EXPECT_DOUBLE_EQ(controler->GetFraction(), pageAt + 1.0 / kPages);
                {
                    CProgressStepper none(0, controler);
                    EXPECT_DOUBLE_EQ(controler->GetFraction(), pageAt + 1.0 / kPages);
                }
            }
            EXPECT_DOUBLE_EQ(controler->GetFraction(), pageAt + 1.0 / kPages);
            pages.Step();
            EXPECT_DOUBLE_EQ(controler->GetFraction(), pageAt + 1.0 / kPages);
        }
    }
    EXPECT_DOUBLE_EQ(controler->GetFraction(), 1.0);
    EXPECT_EQ(controler->GetLastValue(), CProgressControler::kBarEnd);
}

}  // namespace
