// The shared picture cache of image items: the wanted size of its copy, who
// counts as a user, and when the copy is rebuilt.
#include "model/items/ZoCachedResizeImage.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>

namespace {

using zowx::geom::CPointF;

std::pair<double, double> XY(const CPointF& p)
{
    return {p.x, p.y};
}

} // namespace

TEST(ZoCachedImage, WantedSizeFollowsThePictureAndItsUsers)
{
    struct SCase
    {
        const char* what;
        int pw, ph;
        std::vector<std::vector<CPointF>> users; // each: own size, then move sizes
        wxSize expected;
    };
    const SCase cases[] = {
        {"small picture, users not consulted", 200, 100, {{CPointF(900, 900)}}, wxSize(200, 100)},
        {"large picture without users", 2000, 100, {}, wxSize(256, 100)},
        {"users raise each side on its own", 2000, 1000,
         {{CPointF(640, 480), CPointF(800, 300), CPointF(100, 900)}}, wxSize(800, 900)},
        {"capped at 1024", 1500, 1500, {{CPointF(3000, 3000)}}, wxSize(1024, 1024)},
        {"larger than the picture: an enlargement", 300, 200, {{CPointF(700.9, 20)}}, wxSize(700, 200)},
        {"several users: the largest of each side", 1000, 1000,
         {{CPointF(300, 280)}, {CPointF(260, 500.5)}}, wxSize(300, 500)},
    };
    for (const SCase& c : cases) {
        auto item0 = CZoImageItem::Create();
        item0->SetImage(wxImage(c.pw, c.ph));
        const std::shared_ptr<CZoCachedResizeImage> cache = item0->GetCachedResizeImage();
        // The picture's own user shows it at the picture's size unless told otherwise.
        item0->SetSize(CPointF(1, 1));
        std::vector<std::shared_ptr<CZoImageItem>> users;
        for (const auto& sizes : c.users) {
            auto user = CZoImageItem::Create();
            item0->CopyInto(user);
            user->SetSize(sizes[0]);
            for (std::size_t i = 1; i < sizes.size(); ++i) {
                auto unit = CZoMoveUnit::Create();
                unit->SetSize(sizes[i]);
                user->IZoMoveUnitOwner::InsertAt(user->IZoMoveUnitOwner::GetCount(), unit);
            }
            ASSERT_TRUE(user->IsImageUser()) << c.what;
            users.push_back(user);
        }
        EXPECT_EQ(cache->CalcCacheSize(), c.expected) << c.what;
        const wxImage copy = cache->GetCachedImage();
        EXPECT_EQ(copy.GetSize(), c.expected) << c.what;
    }
}

TEST(ZoCachedImage, UsersCountOnlyWhileTheyShowThePicture)
{
    auto first = CZoImageItem::Create();
    first->SetImage(wxImage(2000, 1000));
    const std::shared_ptr<CZoCachedResizeImage> cache = first->GetCachedResizeImage();
    EXPECT_TRUE(first->IsImageUser());
    first->SetSize(CPointF(10, 10));

    auto second = CZoImageItem::Create();
    first->CopyInto(second);
    EXPECT_EQ(second->GetCachedResizeImage(), cache);
    EXPECT_TRUE(second->IsImageUser());
    second->SetSize(CPointF(900, 700));
    EXPECT_EQ(cache->CalcCacheSize(), wxSize(900, 700));

    // Detached: it no longer raises the size; attached again: it does.
    second->DetachResources();
    EXPECT_FALSE(second->IsImageUser());
    EXPECT_EQ(cache->CalcCacheSize(), wxSize(256, 256));
    second->AttachResources();
    second->AttachResources(); // once in the set
    EXPECT_EQ(cache->CalcCacheSize(), wxSize(900, 700));

    // Given another picture: ignored by the old cache, dropped at its next refresh.
    second->SetImageKeepSize(wxImage(5, 5));
    const CZoCachedResizeImage::UserRef ref = second;
    EXPECT_TRUE(cache->HasUser(ref));
    EXPECT_EQ(cache->CalcCacheSize(), wxSize(256, 256));
    cache->Refresh();
    EXPECT_FALSE(cache->HasUser(ref));
    EXPECT_TRUE(second->IsImageUser()); // of its new cache

    // A destroyed user needs no call and keeps nothing alive.
    auto third = CZoImageItem::Create();
    first->CopyInto(third);
    third->SetSize(CPointF(1000, 1000));
    const std::weak_ptr<CZoImageItem> gone = third;
    third.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(cache->CalcCacheSize(), wxSize(256, 256));
    cache->AddUser(first); // adding refreshes
    EXPECT_FALSE(cache->HasUser(gone));
}

TEST(ZoCachedImage, CopiesAreSharedAndRebuiltOnlyWhenTheSizeChanges)
{
    wxImage small(200, 100);
    small.SetRGB(3, 4, 10, 20, 30);
    auto item = CZoImageItem::Create();
    item->SetImage(small);
    EXPECT_EQ(XY(item->GetSize()), XY(CPointF(200, 100)));
    EXPECT_EQ(XY(item->GetOriginalSize()), XY(CPointF(200, 100)));
    // Same size: the copy shares the picture's pixels.
    EXPECT_EQ(item->GetDisplayImage().GetRefData(), small.GetRefData());
    EXPECT_EQ(item->GetImage(true).GetRefData(), small.GetRefData());
    EXPECT_EQ(item->GetImage(false).GetRefData(), small.GetRefData());

    auto large = CZoImageItem::Create();
    large->SetImage(wxImage(2000, 100));
    const wxImage once = large->GetDisplayImage();
    EXPECT_EQ(once.GetSize(), wxSize(1024, 100)); // shown at its own size, capped
    EXPECT_EQ(large->GetDisplayImage().GetRefData(), once.GetRefData()) << "nothing changed, nothing rebuilt";
    large->SetSize(CPointF(300, 50));
    const wxImage resized = large->GetDisplayImage();
    EXPECT_EQ(resized.GetSize(), wxSize(300, 100));
    EXPECT_NE(resized.GetRefData(), once.GetRefData());
    EXPECT_EQ(large->GetOriginalImage().GetSize(), wxSize(2000, 100)) << "the picture stays whole";

    // SetImageKeepSize leaves the size as it was and takes the natural size.
    large->SetImageKeepSize(wxImage(40, 30));
    EXPECT_EQ(XY(large->GetSize()), XY(CPointF(300, 50)));
    EXPECT_EQ(XY(large->GetOriginalSize()), XY(CPointF(40, 30)));
}

TEST(ZoCachedImage, WithoutAPictureTheCopyIsOneBlackPixel)
{
    CZoCachedResizeImage empty;
    EXPECT_EQ(empty.CalcCacheSize(), wxSize(1, 1));
    const wxImage copy = empty.GetCachedImage();
    ASSERT_TRUE(copy.IsOk());
    EXPECT_EQ(copy.GetSize(), wxSize(1, 1));
    EXPECT_EQ(copy.GetRed(0, 0) + copy.GetGreen(0, 0) + copy.GetBlue(0, 0), 0);
    EXPECT_FALSE(empty.GetImage().IsOk());

    // A new image item starts with such a cache and is its user.
    auto item = CZoImageItem::Create();
    EXPECT_TRUE(item->IsImageUser());
    EXPECT_TRUE(item->IsResourceAttached());
    EXPECT_FALSE(item->GetOriginalImage().IsOk());
    EXPECT_EQ(item->GetResizedImage().GetSize(), wxSize(1, 1));

    empty.RebuildCache(wxSize(5, 5));
    EXPECT_EQ(empty.GetCachedImage().GetSize(), wxSize(1, 1));
}
