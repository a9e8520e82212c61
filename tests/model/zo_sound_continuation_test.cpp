// Sound continuations: which pages get them, with what offset, and that no
// save can write them.
#include "media_fakes.h"

#include "archive_support.h"

#include "model/document/ZoDocRoot.h"
#include "model/items/ZoItemClasses.h"
#include "model/document/ZoPage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace NPropId;
using media_fakes::CScopedMediaReader;

namespace {

// A page of a fixed length.
std::shared_ptr<CZoPage> Page(int frames)
{
    auto page = CZoPage::Create();
    // Automatic length is switched off so that the count set next decides how long the page is;
    // the expected offsets rest on it.
    page->SetBool(kPageAutoFrameCount, false);
    page->SetInt(kFrameCount, frames);
    return page;
}

// A sound of the given length in frames at the rate (the fake reader gives
// a tenth of a second per byte).
std::shared_ptr<CZoSoundItem> Sound(int frames, double rate, int start)
{
    auto sound = CZoSoundItem::Create();
    sound->SetFrameRate(rate);
    // A rate of 0 counts as 12 frames a second, the same rule the expected offsets below assume.
    const double effective = rate == 0.0 ? 12.0 : rate;
    // Frames divided by the rate are seconds, and ten bytes make a second. 30 frames at 20 a
    // second are 1.5 seconds, or 15 bytes. Adding 0.5 rounds to the nearest whole byte instead of
    // cutting off.
    const std::vector<std::uint8_t> bytes(static_cast<size_t>(frames / effective * 10.0 + 0.5), 1);
    sound->SetData(bytes.data(), static_cast<int>(bytes.size()));
    sound->SetInt(kStartFrame, start);
    return sound;
}

std::vector<std::shared_ptr<CZoVirtualSoundItem>> ContinuationsOf(const CZoPage& page)
{
    std::vector<std::shared_ptr<CZoVirtualSoundItem>> out;
    // The cast filters by class and page order is kept, so an index here can be compared with a
    // position on the page.
    for (const auto& item : *page.GetItems())
        if (auto continuation = std::dynamic_pointer_cast<CZoVirtualSoundItem>(item))
            out.push_back(continuation);
    return out;
}

} // namespace

TEST(ZoSoundContinuation, SoundsGoOnOverPageEnds)
{
    // The fake reader must stay alive for the whole test, since the sound lengths come from it.
    CScopedMediaReader media;
    struct SCase
    {
        const char* what;
        std::vector<int> pages;
        int soundFrames, start;
        double rate;
        bool published;
        std::vector<std::vector<int>> offsetsInFrames; // per page after the first
    };
    // An offset is the number of source frames already played when the page begins. From frame 25
    // of a 40-frame page 15 frames play, so the next page starts at 15. Starting at 10, 30 frames
    // end at 40 exactly and nothing is left to continue; an empty inner list stands for that.
    const SCase cases[] = {
        {"30 frames from frame 25 on a 40-frame page", {40, 40}, 30, 25, 10.0, true, {{15}, }},
        {"100 frames over three 40-frame pages", {40, 40, 40}, 100, 0, 10.0, true, {{40}, {80}}},
        {"ends exactly with its page", {40, 40}, 30, 10, 10.0, true, {{}}},
        {"no frame rate: 12 frames a second for length and offset", {24, 24, 24}, 60, 0, 0.0, true, {{24}, {48}}},
        {"a sound that is not published", {40, 40}, 100, 0, 10.0, false, {{}}},
    };
    for (const SCase& c : cases) {
        auto owner = CZoMovieClip::Create();
        for (int frames : c.pages)
            owner->AppendPage(Page(frames));
        auto sound = Sound(c.soundFrames, c.rate, c.start);
        sound->SetBool(kPublish, c.published);
        // The rectangle gives the page an ordinary item besides the sound. Both must still be
        // there after the continuations are removed, hence the count of 2 at the end.
        owner->GetPage(0)->AppendItem(CZoRectItem::Create());
        owner->GetPage(0)->AppendItem(sound);

        // Twice: the second update replaces what the first made.
        owner->UpdateSoundContinuations();
        owner->UpdateSoundContinuations();
        EXPECT_TRUE(ContinuationsOf(*owner->GetPage(0)).empty()) << c.what;
        for (std::size_t p = 1; p < c.pages.size(); ++p) {
            const auto page = owner->GetPage(static_cast<int>(p));
            const auto continuations = ContinuationsOf(*page);
            // The table begins with the second page, so page p has its offsets at p - 1.
            const std::vector<int>& expected = c.offsetsInFrames[p - 1];
            // The size is asserted before indexing. It would also be too large if the second
            // update had added to the first one's items instead of replacing them.
            ASSERT_EQ(continuations.size(), expected.size()) << c.what << ", page " << p;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                // The continuations take the first positions of the page, starting at index 0.
                EXPECT_EQ(page->GetItem(static_cast<int>(i)), continuations[i]) << "inserted at the front";
                EXPECT_EQ(continuations[i]->GetSource(), sound) << c.what;
                EXPECT_EQ(continuations[i]->GetInt(kStartFrame), 0) << c.what;
                EXPECT_EQ(continuations[i]->GetOffsetInFrames(), expected[i]) << c.what << ", page " << p;
            }
        }
        owner->RemoveAllSoundContinuations();
        for (int p = 0; p < owner->GetPageCount(); ++p)
            EXPECT_TRUE(ContinuationsOf(*owner->GetPage(p)).empty()) << c.what;
        EXPECT_EQ(owner->GetPage(0)->GetItemCount(), 2) << c.what;
    }
}

TEST(ZoSoundContinuation, OffsetsAreSecondsIntoTheSource)
{
    CScopedMediaReader media;
    auto root = CZoDocRoot::Create();
    for (int i = 0; i < 2; ++i)
        root->AppendPage(Page(40));
    auto sound = Sound(30, 20.0, 25);
    root->GetPage(0)->AppendItem(sound);
    root->UpdateSoundContinuations();
    const auto continuations = ContinuationsOf(*root->GetPage(1));
    ASSERT_EQ(continuations.size(), 1u);
    // 15 of the 30 frames play on the first page. GetOffset turns them into seconds at the sound's
    // own rate, 15 / 20 = 0.75, and the 15 frames left are the continuation's length.
    EXPECT_DOUBLE_EQ(continuations[0]->GetOffset(), 15.0 / 20.0);
    EXPECT_EQ(continuations[0]->GetLengthInFrames(), 15);
}

TEST(ZoSoundContinuation, NoSaveWritesAContinuation)
{
    CScopedMediaReader media;
    auto root = CZoDocRoot::Create();
    root->InitAsNew();
    root->AppendPage(Page(40));
    root->GetPage(0)->SetBool(kPageAutoFrameCount, false);
    // A 100-frame sound on a 10-frame page is sure to run over, so the second page receives a
    // continuation.
    root->GetPage(0)->SetInt(kFrameCount, 10);
    root->GetPage(0)->AppendItem(Sound(100, 10.0, 0));
    root->UpdateSoundContinuations();
    ASSERT_EQ(ContinuationsOf(*root->GetPage(1)).size(), 1u);

    // A save while a movie is being published fails instead of writing them.
    int code = -1;
    wxMemoryOutputStream out;
    try {
        CZoArchive ar(out);
        root->Serialize(ar);
    } catch (CZoArchive::failed_to_archive failure) {
        code = failure;
    }
    EXPECT_EQ(code, CZoArchive::kErrUnexpectedClass);

    // The continuations have to be taken out before saving. The same document can then be stored,
    // and its second page comes back without items.
    root->RemoveAllSoundContinuations();
    const archive_test::Bytes bytes = archive_test::Store([&](CZoArchive& ar) { root->Serialize(ar); });
    auto back = CZoDocRoot::Create();
    EXPECT_EQ(archive_test::Load(bytes, [&](CZoArchive& ar) { back->Serialize(ar); }), -1);
    EXPECT_EQ(back->GetPage(1)->GetItemCount(), 0);
}
