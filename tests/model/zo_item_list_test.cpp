// The item list of pages and groups: access by index and identity, mask
// groups, default titles and the holder searches.
#include "model/document/ZoDocRoot.h"
#include "model/items/ZoItemClasses.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "archive_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace NPropId;

namespace {

typedef std::shared_ptr<CZoItem> ItemPtr;

// Copies the live list, so a comparison with an expected vector checks length, order and pointer
// identity together. Shared pointers compare by address, so an item with equal properties would
// not pass for the expected one.
std::vector<ItemPtr> ItemsOf(const CZoItemOwner& list)
{
    return std::vector<ItemPtr>(list.GetItems()->begin(), list.GetItems()->end());
}

// An item that stands for a placed clip: it answers for its own clip and
// otherwise asks the list it leads to, as clip items ask their clip's pages.
class CLinkItem : public CZoRectItem
{
public:
    // SetSelf needs the shared pointer that holds the item, which does not exist yet while the
    // constructor runs. Build link items through here so that this step is not left out.
    static std::shared_ptr<CLinkItem> Make()
    {
        auto item = std::make_shared<CLinkItem>();
        item->SetSelf(item);
        return item;
    }

    // The count goes up before the comparison, so a direct hit counts as a question too. The link
    // passes the visited set on without adding itself; ending a loop is left to the lists. Ask
    // with a real clip: an empty one would equal the unset m_clip and answer true.
    bool UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const override
    {
        ++asked;
        if (clip == m_clip)
            return true;
        return target && target->UsesMovieClip(clip, visited);
    }
    void CollectMovieClips(ZoMovieClipSet& out, ZoHolderVisitSet& visited) const override
    {
        ++asked;
        if (m_clip)
            out.insert(m_clip);
        if (target)
            target->CollectMovieClips(out, visited);
    }
    bool UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const override
    {
        return target && target->UsesDrawingPad(pad, visited);
    }
    // The item's own video wins over whatever its target could find, so a set video ends the
    // search here.
    std::shared_ptr<CZoVideoItem> FindVideoItem(ZoHolderVisitSet& visited) const override
    {
        ++asked;
        if (video)
            return video;
        return target ? target->FindVideoItem(visited) : nullptr;
    }
    // One letter per call keeps number and order in one string: "AD" means attached once, then
    // detached.
    void DetachResources() override { events += "D"; }
    void AttachResources() override { events += "A"; }
    void SetDocRoot(const std::shared_ptr<CZoDocRoot>& root) override { this->root = root; }

    std::shared_ptr<CZoMovieClip> m_clip;
    std::shared_ptr<CZoVideoItem> video;
    // Not owned. The list must outlive the item's use, and two lists may lead to each other
    // through such items without keeping each other alive.
    CZoItemOwner* target = nullptr;
    std::shared_ptr<CZoDocRoot> root;
    // Mutable because the searches are const yet have to count their calls.
    mutable int asked = 0;
    std::string events;
};

TEST(ZoItemList, IndexAndIdentityAccess)
{
    auto page = CZoPage::Create();
    // The calls below go through the base type, so they exercise the list interface rather than
    // anything the page adds.
    CZoItemOwner& list = *page;
    ItemPtr a = CZoRectItem::Create(), b = CZoOvalItem::Create(), c = CZoTextItem::Create();

    list.AppendItem(a);
    list.InsertItem(1, b);  // at the count: appends
    list.InsertItem(3, c);  // beyond the count
    list.InsertItem(-1, c);
    list.InsertItem(0, nullptr);
    // Two of the five calls took effect: the append of a and the insert at 1, which equalled the
    // count then. After that the count is 2, so 3 is out of range, as is -1, and an empty item is
    // turned away even at the valid index 0.
    EXPECT_EQ(ItemsOf(list), (std::vector<ItemPtr>{a, b}));

    // Index 2 equals the count here. InsertItem would accept it, SetItem needs an item that is
    // already there.
    list.SetItem(2, c);  // no append
    list.SetItem(-1, c);
    list.SetItem(0, nullptr);
    EXPECT_EQ(ItemsOf(list), (std::vector<ItemPtr>{a, b}));
    list.SetItem(1, c);
    EXPECT_EQ(ItemsOf(list), (std::vector<ItemPtr>{a, c}));

    // The index comes back as an optional, so "not found" cannot be mistaken for index 0.
    EXPECT_EQ(list.FindItemIndex(c), 1);
    EXPECT_EQ(list.FindItemIndex(b), std::nullopt);
    EXPECT_EQ(list.FindItemIndex(nullptr), std::nullopt);
    // Identity, not content: a copy with equal properties is another item.
    ItemPtr twin = std::dynamic_pointer_cast<CZoItem>(a->CreateCopy());
    EXPECT_EQ(list.FindItemIndex(twin), std::nullopt);
    EXPECT_FALSE(list.RemoveItemObject(twin));
    EXPECT_EQ(list.GetItemCount(), 2);

    // Replacing: absent old item, empty new item, then the first of two.
    list.AppendItem(a);
    // The new item comes first and the one to be replaced second. With a, c, a in the list, the
    // third call puts b at index 0 and leaves the a at index 2 alone.
    EXPECT_FALSE(list.ReplaceItem(b, twin));
    EXPECT_FALSE(list.ReplaceItem(nullptr, a));
    EXPECT_TRUE(list.ReplaceItem(b, a));
    EXPECT_EQ(ItemsOf(list), (std::vector<ItemPtr>{b, c, a}));

    EXPECT_TRUE(list.RemoveItemObject(a));
    EXPECT_EQ(ItemsOf(list), (std::vector<ItemPtr>{b, c}));
    // The count is 2, so index 2 is the first one past the end; both calls must leave the list as
    // it is.
    list.RemoveItem(2);
    list.RemoveItem(-1);
    EXPECT_EQ(list.GetItemCount(), 2);
    list.RemoveItem(0);
    EXPECT_EQ(ItemsOf(list), (std::vector<ItemPtr>{c}));
    EXPECT_EQ(list.GetItem(0), c);
    // Out of range gives an empty pointer, so a caller has to test the result before using it.
    EXPECT_FALSE(list.GetItem(1));
    EXPECT_FALSE(list.GetItem(-1));

    list.RemoveAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.CountNonSoundItems(), 0);
    EXPECT_FALSE(list.GetListFlag());
    EXPECT_FALSE(CZoTiedItem::Create()->GetBackgroundItem());
    // The temporary group lives until the end of the full expression, which is long enough for the
    // reference made from it.
    EXPECT_FALSE(static_cast<CZoItemOwner&>(*CZoTiedItem::Create()).GetPresceneItem());
}

TEST(ZoItemList, PagesAnswerTheirBackgroundThroughTheList)
{
    auto page = CZoPage::Create();
    auto background = CZoRectItem::Create();
    page->SetBackgroundItem(background);
    // Asked through the base reference, the page must still answer with its own background, not
    // with the empty answer a group gives.
    const CZoItemOwner& list = *page;
    EXPECT_EQ(list.GetBackgroundItem(), background);
}

// Items by letter: P plain, M mask, U mask united with the mask above, u a
// non-mask whose unite flag is set anyway.
std::shared_ptr<CZoItemOwner> MaskList(const std::string& codes)
{
    auto page = CZoPage::Create();
    for (char code : codes) {
        auto rect = CZoRectItem::Create();
        // The two flags are set independently, which is how 'u' gets the unite flag without being
        // a mask.
        rect->SetInt(kMaskLayer, code == 'M' || code == 'U' ? 1 : 0);
        rect->SetBool(kUniteWithAboveMask, code == 'U' || code == 'u');
        page->AppendItem(rect);
    }
    return page;
}

TEST(ZoItemList, MaskGroups)
{
    // "Above" means the lower index. In "MUPUM" item 1 joins the mask at 0, item 2 is no mask and
    // has no group, item 3 finds a plain item above and so heads its own group, and item 4 is a
    // mask that does not unite. In "MuU" the flagged non-mask breaks the chain in the same way, so
    // the last item heads itself.
    struct SCase
    {
        const char* codes;
        std::vector<int> heads;  // -1: no group
    } cases[] = {
        {"MUU", {0, 0, 0}},
        {"PU", {-1, 1}},
        {"UM", {0, 1}},
        {"MUPUM", {0, 0, -1, 3, 4}},
        {"MuU", {0, -1, 2}},
        {"MMU", {0, 1, 1}},
        {"", {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.codes);
        auto list = MaskList(c.codes);
        for (int i = 0; i < static_cast<int>(c.heads.size()); ++i) {
            SCOPED_TRACE(i);
            const std::optional<int> head = list->FindMaskGroupHead(i);
            if (c.heads[i] < 0) {
                EXPECT_EQ(head, std::nullopt);
                EXPECT_FALSE(list->GetMaskGroupHead(i));
            } else {
                EXPECT_EQ(head, c.heads[i]);
                EXPECT_EQ(list->GetMaskGroupHead(i), list->GetItem(c.heads[i]));
            }
            // A head is an item whose search ends at itself. For items without a group the
            // expected -1 never equals i, so the answer must be false.
            EXPECT_EQ(list->IsMaskGroupHead(i), c.heads[i] == i);
        }
        // One expected head per letter makes this the item count too, the first index past the
        // end. For the empty list that tests -1 and 0.
        const int count = static_cast<int>(c.heads.size());
        for (int outside : {-1, count}) {
            EXPECT_EQ(list->FindMaskGroupHead(outside), std::nullopt);
            EXPECT_FALSE(list->IsMaskGroupHead(outside));
            EXPECT_FALSE(list->GetMaskGroupHead(outside));
        }
    }
}

TEST(ZoItemList, NumberAfterPrefix)
{
    // A prefix that does not match, case included, gives -1; a match with no number behind it
    // gives 0. Blanks before the number and text after it are ignored. The hyphen counts as a sign
    // unless the prefix contains it: "Rectangle-3" gives -3, but "Clip-4" after "Clip-" gives 4.
    // Numbers too large for an int stop at INT_MAX.
    struct SCase
    {
        const char* prefix;
        const char* text;
        int number;
    } cases[] = {
        {"Rectangle", "Rectangle12", 12},
        {"Rectangle", "Rectangle", 0},
        {"Rectangle", "Rectangle x", 0},
        {"Rectangle", "Rectangle 7b", 7},
        {"Rectangle", "Rectangle-3", -3},
        {"Rectangle", "rectangle5", -1},
        {"Rectangle", "Rect", -1},
        {"Rectangle", "Rectangle99999999999", INT_MAX},
        {"Clip-", "Clip-4", 4},
        {"", "15", 15},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(GetNumberAfterPrefix(c.prefix, c.text), c.number) << c.prefix << " / " << c.text;
}

TEST(ZoItemList, UniqueTitles)
{
    // The new number is one above the largest found for the same stem, starting from 0.
    // "Rectangle", "Rectangle7" and "Circle9" yield 0, 7 and no match, hence 8. Gaps are not
    // filled: 1 to 6 stay unused. Negative numbers and other letter case do not raise the result.
    struct SCase
    {
        std::vector<const char*> titles;
        const char* expected;
    } cases[] = {
        {{}, "Rectangle1"},
        {{"Rectangle", "Rectangle7", "Circle9"}, "Rectangle8"},
        {{"Rectangle2", "Rectangle-5", "rectangle40"}, "Rectangle3"},
        {{"Rectangle 12"}, "Rectangle13"},
        {{"Rectangle5x", "Text6"}, "Rectangle6"},
        // Numbers at or beyond the int range give the largest title again.
        {{"Rectangle2147483647"}, "Rectangle2147483647"},
        {{"Rectangle99999999999999"}, "Rectangle2147483647"},
    };
    for (const SCase& c : cases) {
        auto page = CZoPage::Create();
        for (const char* title : c.titles) {
            auto other = CZoRectItem::Create();
            other->SetString(kTitle, title);
            page->AppendItem(other);
        }
        auto item = CZoRectItem::Create();
        // The item is not in the page yet; it is named from the titles already there.
        page->MakeUniqueItemTitle(item);
        EXPECT_EQ(item->GetString(kTitle), c.expected) << c.expected;
    }

    // The item's own title counts when it is already in the list.
    auto page = CZoPage::Create();
    // Nothing else is in the page, so the 5 can come only from the item's own 4. Renaming a listed
    // item therefore moves its number on.
    auto item = CZoOvalItem::Create();
    item->SetString(kTitle, "Circle4");
    page->AppendItem(item);
    page->MakeUniqueItemTitle(item);
    EXPECT_EQ(item->GetString(kTitle), "Circle5");

    // Clip items number after the clip's title and a hyphen.
    auto clipItem = CZoMovieClipItem::Create();
    // The title is set on the clip, not on the item. Its final 1 belongs to the stem "Movie
    // Clip1-", so the placed item counts as number 2 and the next becomes 3.
    clipItem->GetMovieClip()->SetString(kTitle, "Movie Clip1");
    auto placed = CZoMovieClipItem::Create();
    placed->SetString(kTitle, "Movie Clip1-2");
    page->AppendItem(placed);
    page->MakeUniqueItemTitle(clipItem);
    EXPECT_EQ(clipItem->GetString(kTitle), "Movie Clip1-3");
    auto padItem = CZoDrawingPadItem::Create();
    padItem->GetDrawingPad()->SetString(kTitle, "Pad");
    EXPECT_EQ(padItem->GetTitleStem(), "Pad-");
}

TEST(ZoItemList, SoundsAndNotifications)
{
    auto page = CZoPage::Create();
    auto published = CZoSoundItem::Create(), silent = CZoSoundItem::Create();
    silent->SetBool(kPublish, false);
    auto continuation = CZoVirtualSoundItem::Create();
    auto hiddenContinuation = CZoVirtualSoundItem::Create();
    hiddenContinuation->SetBool(kPublish, false);
    auto link = CLinkItem::Make();
    for (ItemPtr item : std::vector<ItemPtr>{CZoRectItem::Create(), silent, continuation, published,
                                             CZoFolderItem::Create(), hiddenContinuation, link})
        page->AppendItem(item);
    // Seven items were added, so two of them are left out of this count.
    EXPECT_EQ(page->CountNonSoundItems(), 5);

    ZoSoundItemList sounds;
    ZoVirtualSoundItemList continuations;
    // Both kinds obey the publish flag: the silent sound and the hidden continuation are dropped,
    // and the two lists are filled separately.
    page->CollectPublishedSounds(sounds, continuations);
    EXPECT_EQ(sounds, ZoSoundItemList{published});
    EXPECT_EQ(continuations, ZoVirtualSoundItemList{continuation});

    auto root = CZoDocRoot::Create();
    page->SetDocRootOfItems(root);
    EXPECT_EQ(link->root, root);

    // Through the list, a page reaches its own implementation.
    CZoItemOwner& list = *page;
    list.AttachResources();
    list.DetachResources();
    EXPECT_EQ(link->events, "AD");
    // Detaching has to come before the list is emptied, since afterwards the items could no longer
    // be reached. The link's second "D" shows that it was told.
    page->DetachAndRemoveAllItems();
    EXPECT_EQ(link->events, "ADD");
    EXPECT_EQ(page->GetItemCount(), 0);
}

TEST(ZoItemList, GoesThroughTheArchiveInOrder)
{
    auto page = CZoPage::Create();
    auto rect = CZoRectItem::Create();
    auto text = CZoTextItem::Create();
    rect->SetString(kTitle, "Back");
    page->AppendItem(rect);
    page->AppendItem(text);
    page->AppendItem(rect);  // the same item twice stays one item
    // The list's own part of the record (a page adds its own around it).
    const archive_test::Bytes bytes = archive_test::Store([&](CZoArchive& ar) { page->CZoItemOwner::Serialize(ar); });

    // Starts with an oval so that a load which appended would show up as four items instead of
    // three.
    auto loaded = CZoPage::Create();
    loaded->AppendItem(CZoOvalItem::Create());  // replaced by what is read
    CZoItemOwner& list = *loaded;
    // The qualified call bypasses the page's own override and so reads exactly the part stored
    // above. A result of -1 means that no error occurred.
    ASSERT_EQ(archive_test::Load(bytes, [&](CZoArchive& ar) { list.CZoItemOwner::Serialize(ar); }), -1);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_TRUE(std::dynamic_pointer_cast<CZoRectItem>(list.GetItem(0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<CZoTextItem>(list.GetItem(1)));
    // The same pointer, not merely an equal item: both places must lead to one object again.
    EXPECT_EQ(list.GetItem(0), list.GetItem(2));
    EXPECT_EQ(list.GetItem(0)->GetString(kTitle), "Back");

    // Entries that are no items are refused.
    const archive_test::Bytes colour = archive_test::Store([&](CZoArchive& ar) {
        // Written with the general object list, so the layout is readable and the class of the
        // entry is the thing that must be refused.
        std::vector<std::shared_ptr<CZoObj>> entries{CZoColorSolid::Create()};
        ArchiveObjectList<CZoObj>(ar, entries);
    });
    EXPECT_EQ(archive_test::Load(colour, [&](CZoArchive& ar) { list.CZoItemOwner::Serialize(ar); }),
              CZoArchive::kErrUnexpectedClass);
}

TEST(ZoItemList, HolderSearchesEndOnLoops)
{
    auto clip = CZoMovieClip::Create(), otherClip = CZoMovieClip::Create();
    auto video = CZoVideoItem::Create();

    // page1 holds a group whose member leads to page2, whose item leads back
    // to page1; the group also holds itself.
    auto page1 = CZoPage::Create(), page2 = CZoPage::Create();
    auto group = CZoTiedItem::Create();
    auto toPage2 = CLinkItem::Make(), toPage1 = CLinkItem::Make();
    toPage2->target = page2.get();
    toPage1->target = page1.get();
    group->AppendItem(CZoRectItem::Create());
    group->AppendItem(toPage2);
    group->AppendItem(group);
    page1->AppendItem(group);
    page2->AppendItem(toPage1);

    // The set remembers the lists already entered during one search. It must be cleared before
    // each new search, or the lists entered last time are skipped.
    ZoHolderVisitSet visited;
    EXPECT_FALSE(page1->UsesMovieClip(clip, visited));
    // The path runs from page1 through the group and toPage2 to page2 and toPage1, which leads
    // back to page1. That page is already in the set, as is the group when it meets itself, so
    // each link is asked once.
    EXPECT_EQ(toPage1->asked, 1);
    EXPECT_EQ(toPage2->asked, 1);

    toPage1->m_clip = clip;
    visited.clear();
    // The clip is found at the far end of the loop, so stopping at visited lists must not cut off
    // a list not seen before.
    EXPECT_TRUE(page1->UsesMovieClip(clip, visited));
    visited.clear();
    EXPECT_FALSE(page1->UsesMovieClip(otherClip, visited));

    ZoMovieClipSet clips;
    visited.clear();
    page1->CollectMovieClips(clips, visited);
    EXPECT_EQ(clips, ZoMovieClipSet{clip});
    // A list already visited adds nothing and answers false.
    clips.clear();
    // The set is deliberately not cleared here.
    page1->CollectMovieClips(clips, visited);
    EXPECT_TRUE(clips.empty());
    EXPECT_FALSE(page1->UsesMovieClip(clip, visited));

    visited.clear();
    EXPECT_FALSE(page1->UsesDrawingPad(CZoDrawingPad::Create(), visited));

    visited.clear();
    // No item has a video yet, so the search has to go round the whole loop and still end with an
    // empty answer.
    EXPECT_FALSE(page1->FindVideoItem(visited));
    toPage1->video = video;
    visited.clear();
    EXPECT_EQ(page1->FindVideoItem(visited), video);

    // A group holding a clip item whose clip's page holds the same group.
    auto clipPage = CZoPage::Create();
    auto clipItem = CZoMovieClipItem::Create();
    auto looped = CZoTiedItem::Create();
    // These steps close the ring with real clip items: clip, clipPage, looped, clipItem and back
    // to clip. The link class plays no part here, so the loop has to end within the items
    // themselves.
    clipItem->SetMovieClip(clip);
    clip->AppendPage(clipPage);
    looped->AppendItem(clipItem);
    clipPage->AppendItem(looped);
    auto outer = CZoPage::Create();
    outer->AppendItem(looped);
    visited.clear();
    EXPECT_TRUE(outer->UsesMovieClip(clip, visited));
    visited.clear();
    EXPECT_FALSE(outer->UsesMovieClip(otherClip, visited));
    clips.clear();
    visited.clear();
    outer->CollectMovieClips(clips, visited);
    EXPECT_EQ(clips, ZoMovieClipSet{clip});
    // Opens the ring of clip, page, group and clip item, whose members would otherwise keep each
    // other alive after the test.
    clipPage->RemoveAllItems();

    // Plain items hold nothing.
    visited.clear();
    auto rect = CZoRectItem::Create();
    EXPECT_FALSE(rect->UsesMovieClip(clip, visited));
    EXPECT_FALSE(rect->FindVideoItem(visited));
    // The group is in its own list, so its shared pointer would keep it from ever being freed. The
    // test uses EXPECT throughout, so a failed check still reaches this line.
    group->RemoveAllItems();
}

} // namespace
