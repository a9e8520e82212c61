// Effect ids that no plug-in provides, found across a whole document.
#include "engine/effects/EffectHost.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>

namespace {

const int kSlideIn = 0x43E9D8A0;

// Each unit goes in at index GetCount(), which is the end, so the units keep the order of the ids.
// InsertAt is called through the owner interface that the item implements.
std::shared_ptr<CZoRectItem> ItemWithEffects(std::initializer_list<int> ids)
{
    auto item = CZoRectItem::Create();
    item->SetFrameCount(40);
    IZoSfxUnitOwner& effects = *item;
    for (int id : ids) {
        auto unit = CZoSfxUnit::Create();
        unit->SetFrameCount(10);
        unit->SetEffectId(id);
        effects.InsertAt(effects.GetCount(), unit);
    }
    return item;
}

TEST(EffectHostUnknownIds, FoundOnPagesInGroupsAndInTheLibrary)
{
    auto root = CZoDocRoot::Create();
    root->InitAsNew();
    auto page = root->GetPage(0);
    page->AppendItem(ItemWithEffects({kSlideIn, 0x5555, 0}));
    auto group = CZoTiedItem::Create();
    group->AppendItem(ItemWithEffects({0x6666}));
    page->AppendItem(group);
    // The same item twice is looked at once.
    page->AppendItem(page->GetItem(0));

    auto clip = CZoMovieClip::Create();
    auto clipPage = CZoPage::Create();
    clipPage->AppendItem(ItemWithEffects({0x7777, kSlideIn}));
    clip->InsertPage(0, clipPage);
    root->AppendEntry(clip);

    // 0x43E9D8A0 occurs on the page and in the clip, and 0 on the page, yet neither is reported.
    // The three ids left come from a page item, a group member and a page inside a library clip. A
    // null root gives an empty set.
    EXPECT_EQ(CollectUnknownEffectIds(root), (std::set<int>{0x5555, 0x6666, 0x7777}));
    EXPECT_TRUE(CollectUnknownEffectIds(nullptr).empty());
}

} // namespace
