// The view's option tables, the stage extent and the video tests.
#include "view/VideoQueries.h"
#include "view/ViewFrame.h"
#include "view/ViewSettings.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"

#include <gtest/gtest.h>

namespace
{

TEST(ViewSettings, DefaultsAnswerWithoutBeingStored)
{
    const struct
    {
        // The last row's id 0 stands for an id without a default of its own: its flag reads true
        // and its value 0.
        int id;
        bool flag;
        int value;
    } cases[] = {
        {8249, false, 0},    // show grid
        {8362, false, 0},    // draw repeat
        {8395, false, 0},    // snap to grid
        {8240, true, 0},     // view masked part
        {8241, true, 0},     // view mask edge
        {8347, true, 8348},  // the drawing tool: the selection tool
        {0, true, 0},
    };
    CViewSettings settings;
    // These reads must come before the writes below, since both use the same settings object.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(settings.GetFlag(c.id), c.flag);
        EXPECT_EQ(settings.GetValue(c.id), c.value);
    }
    settings.SetFlag(8249, true);
    // A stored false has to win over the default true, so a lookup that took false for "not
    // stored" would fail here.
    settings.SetFlag(8240, false);
    settings.SetValue(8347, 8351);
    EXPECT_TRUE(settings.GetFlag(8249));
    EXPECT_FALSE(settings.GetFlag(8240));
    EXPECT_EQ(settings.GetValue(8347), 8351);
    // Other ids still answer their defaults.
    EXPECT_FALSE(settings.GetFlag(8395));
    EXPECT_TRUE(settings.GetFlag(8241));
}

TEST(ViewFrame, PageExtentHasAMargin)
{
    auto root = CZoDocRoot::Create();
    root->InitAsNew();
    root->SetPageSize({320, 200});
    // Each side grows by 50: 320 + 50 = 370 and 200 + 50 = 250.
    EXPECT_EQ(GetPageExtent(root.get()), std::make_pair(370, 250));
    EXPECT_EQ(GetPageExtent(nullptr), std::make_pair(100, 100));
}

TEST(VideoQueries, VideosInPagesGroupsAndLists)
{
    auto page = CZoPage::Create();
    page->AppendItem(CZoRectItem::Create());
    auto group = CZoTiedItem::Create();
    // The qualified call runs CZoItemOwner's own AppendItem, even if the group's class overrides
    // it.
    group->CZoItemOwner::AppendItem(CZoRectItem::Create());
    EXPECT_FALSE(HoldsVideo(page));
    EXPECT_FALSE(ContainsVideo({page, group, CZoRectItem::Create()}));
    EXPECT_FALSE(ContainsVideo({}));
    EXPECT_FALSE(HoldsVideo(nullptr));

    // The group is not on the page, so this video leaves the page without one until its own is
    // appended below.
    group->CZoItemOwner::AppendItem(CZoVideoItem::Create());
    EXPECT_TRUE(HoldsVideo(group));
    // The video is found one level down, inside the second entry.
    EXPECT_TRUE(ContainsVideo({CZoRectItem::Create(), group}));
    page->AppendItem(CZoVideoItem::Create());
    EXPECT_TRUE(HoldsVideo(page));
    EXPECT_TRUE(ContainsVideo({CZoVideoItem::Create()}));
}

}  // namespace
