// The selection of a view: its paths, the operations that change it, the
// search for an object, Select All, and the objects it stands for.
#include "view/Painters.h"
#include "view/SelectionQueries.h"
#include "view/ThumbnailCache.h"
#include "view/ViewSelection.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Gives each item rows of all three unit kinds. In a row path the middle number picks the kind: 0
// for the two moves, 1 for the fade, 2 for the effect. The calls name their base class because
// CreateUnitAt exists in more than one.
std::shared_ptr<CZoRectItem> AnimatedRect()
{
    auto rect = CZoRectItem::Create();
    rect->IZoMoveUnitOwner::CreateUnitAt(10);
    rect->IZoMoveUnitOwner::CreateUnitAt(10);
    rect->AddFadeUnit(5, true);
    rect->IZoSfxUnitOwner::CreateUnitAt(4, 1);
    return rect;
}

// The root with two pages; clip A with four pages, the last holding two
// animated rectangles; clip B with one empty page. Library cells: [0] the
// root, [1] clip A, [2] clip B.
struct SDocument
{
    // The members below are initialized before this body runs, so the clips and rectangles already
    // exist here although they are declared further down.
    SDocument()
    {
        root->InitAsNew();
        root->AppendPage(CZoPage::Create());
        for (int j = 0; j < 4; ++j)
            clipA->AppendPage(CZoPage::Create());
        // The order of the two calls fixes the rows: front is item 0 and back is item 1 in the
        // paths of the tests.
        clipA->GetPage(3)->AppendItem(front);
        clipA->GetPage(3)->AppendItem(back);
        clipB->AppendPage(CZoPage::Create());
        // Entry 0 becomes library cell 1 and entry 1 cell 2. Swapping the two lines would shift
        // the paths in nearly all tests.
        root->AppendEntry(clipA);
        root->AppendEntry(clipB);
    }
    std::shared_ptr<CZoDocRoot> root = CZoDocRoot::Create();
    std::shared_ptr<CZoMovieClip> clipA = CZoMovieClip::Create();
    std::shared_ptr<CZoMovieClip> clipB = CZoMovieClip::Create();
    std::shared_ptr<CZoRectItem> front = AnimatedRect();
    std::shared_ptr<CZoRectItem> back = AnimatedRect();
};

// Every test gets its own document, cache and selection. The selection reads the first two through
// a function and a pointer, so they are declared before it and destroyed after it.
class ViewSelectionTest : public ::testing::Test
{
protected:
    SDocument doc;
    CThumbnailCache cache;
    // The root is fetched through a function instead of being stored, so the selection follows the
    // document as it is at the moment of the call.
    CViewSelection selection{[this] { return doc.root; }, &cache};

    void Start(const LibrarySelectionMap& tree, int level)
    {
        // Assigning to the tree bypasses the selection's own operations, which allows starting
        // points such as two entries of which one has pages.
        selection.GetTree() = tree;
        selection.SetLevel(level);
    }
    // Clip A's last page with the given rows.
    static LibrarySelectionMap OnClipPage(const RowPathSet& rows) { return {{{1}, {{{3}, rows}}}}; }
};

struct SSelectionCase
{
    const char* name;
    // Three levels in one value: library paths lead to page paths, and these to a set of row
    // paths. An entry or page with nothing below it has an empty map or set.
    LibrarySelectionMap start;
    int startLevel;
    // Receives the fixture's selection by reference, so what it does can be read from the fixture
    // afterwards.
    std::function<void(CViewSelection&)> action;
    LibrarySelectionMap expected;
    int expectedLevel;
};

TEST_F(ViewSelectionTest, OperationsChangeTheTreeAndLevelAsTheCasesSay)
{
    // Reads from the outside in: library cell 0, its page 1, row 0 of that page.
    const LibrarySelectionMap rootPage1WithRow{{{0}, {{{1}, {{0}}}}}};
    const LibrarySelectionMap twoEntries{{{0}, {{{1}, {}}}}, {{2}, {}}};
    // The number of paths given usually decides the new level: one for the library, two for the
    // pages, three for the rows. In the widened range, 5 to 7 meets the selected item 0 and
    // becomes 0 to 7; the path {1, 2, 0} is a unit, does not widen the range and stays selected.
    // The range 5 to 2 has no selected item to widen it and remains empty, yet the level still
    // changes to the rows.
    const SSelectionCase cases[] = {
        {"the same single entry keeps its pages and rows", rootPage1WithRow, 2,
         [](CViewSelection& s) { s.SetSelection({{0}}); }, rootPage1WithRow, 0},
        {"another entry shows its first page", rootPage1WithRow, 2,
         [](CViewSelection& s) { s.SetSelection({{1}}); }, {{{1}, {{{0}, {}}}}}, 0},
        {"two paths select exactly that page", rootPage1WithRow, 2,
         [](CViewSelection& s) { s.SetSelection({{1}, {2}}); }, {{{1}, {{{2}, {}}}}}, 1},
        {"three paths select exactly that row", {}, 0,
         [](CViewSelection& s) { s.SetSelection({{1}, {3}, {1, 0, 1}}); }, OnClipPage({{1, 0, 1}}), 2},
        {"a negative library path empties the selection", rootPage1WithRow, 2,
         [](CViewSelection& s) { s.SetSelection({{-1}}); }, {}, 0},
        {"an empty argument changes nothing", rootPage1WithRow, 2,
         [](CViewSelection& s) { s.SetSelection({}); }, rootPage1WithRow, 2},
        {"adding a page while two entries are selected narrows only the library", twoEntries, 1,
         [](CViewSelection& s) { s.AddToSelection({{2}, {0}}); }, {{{2}, {}}}, 1},
        {"adding a page keeps the other pages of the entry", {{{0}, {{{0}, {{0}}}}}}, 1,
         [](CViewSelection& s) { s.AddToSelection({{0}, {1}}); }, {{{0}, {{{0}, {{0}}}, {{1}, {}}}}}, 1},
        {"toggling a selected page removes it", {{{0}, {{{0}, {}}, {{1}, {}}}}}, 1,
         [](CViewSelection& s) { s.ToggleSelection({{0}, {0}}); }, {{{0}, {{{1}, {}}}}}, 1},
        {"toggling an entry keeps the other entries", {{{0}, {{{1}, {}}}}}, 0,
         [](CViewSelection& s) { s.ToggleSelection({{2}}); }, {{{0}, {{{1}, {}}}}, {{2}, {}}}, 0},
        {"an empty page path narrows the library and adds no page", twoEntries, 0,
         [](CViewSelection& s) { s.ToggleSelection({{0}, {}}); }, {{{0}, {}}}, 1},
        {"toggling a row of another page selects that page alone", OnClipPage({{0}}), 2,
         [](CViewSelection& s) { s.ToggleSelection({{1}, {2}, {4}}); }, {{{1}, {{{2}, {{4}}}}}}, 2},
        {"a backward range without selected items selects nothing", OnClipPage({}), 1,
         [](CViewSelection& s) { s.SelectItemRange({{1}, {3}}, 5, 2); }, OnClipPage({}), 2},
        {"a range widens by the selected items", OnClipPage({{0}, {1, 2, 0}}), 1,
         [](CViewSelection& s) { s.SelectItemRange({{1}, {3}}, 5, 7); },
         OnClipPage({{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {1, 2, 0}}), 2},
        {"a range needs the current page", twoEntries, 0,
         [](CViewSelection& s) { s.SelectItemRange({{0}, {1}}, 0, 3); }, twoEntries, 2},
        {"select all entries drops their pages", rootPage1WithRow, 0,
         [](CViewSelection& s) { s.SelectAll(); }, {{{0}, {}}, {{1}, {}}, {{2}, {}}}, 0},
        {"select all pages of the entry", {{{1}, {{{1}, {{0}}}}}}, 1,
         [](CViewSelection& s) { s.SelectAll(); }, {{{1}, {{{0}, {}}, {{1}, {}}, {{2}, {}}, {{3}, {}}}}}, 1},
        {"select all rows: items, then moves, effects and fades", OnClipPage({{0}}), 2,
         [](CViewSelection& s) { s.SelectAll(); },
         OnClipPage({{0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 2, 0}, {1}, {1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 2, 0}}),
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One selection object goes through all cases. Setting both tree and level here keeps a
        // case from depending on the one before it.
        Start(c.start, c.startLevel);
        c.action(selection);
        EXPECT_EQ(selection.GetTree(), c.expected);
        EXPECT_EQ(selection.GetLevel(), c.expectedLevel);
    }
}

TEST_F(ViewSelectionTest, SelectAllAtTheLibraryWithoutLibraryObjects)
{
    SDocument bare;
    // The higher index goes first, since removing entry 0 would move the other one down.
    bare.root->RemoveEntry(1);
    bare.root->RemoveEntry(0);
    // Built without a cache, which the selection has to accept. Its level is not set, so the 0
    // expected below is also the initial one.
    CViewSelection alone([&] { return bare.root; }, nullptr);

    // A single entry stays as it is.
    alone.GetTree() = {{{0}, {{{1}, {}}}}};
    EXPECT_TRUE(alone.SelectAll().empty());
    EXPECT_EQ(alone.GetTree(), (LibrarySelectionMap{{{0}, {{{1}, {}}}}}));
    EXPECT_EQ(alone.GetLevel(), 0);

    // No entry: the root with its first page, which concerns the pages.
    alone.GetTree().clear();
    alone.SelectAll();
    EXPECT_EQ(alone.GetTree(), (LibrarySelectionMap{{{0}, {{{0}, {}}}}}));
    EXPECT_EQ(alone.GetLevel(), 1);
}

TEST_F(ViewSelectionTest, IsSelectedFollowsTheSingleEntryChain)
{
    Start({{{0}, {}}, {{2}, {}}}, 0);
    EXPECT_TRUE(selection.IsSelected({{2}}));
    EXPECT_FALSE(selection.IsSelected({{1}}));
    // Entry 2 is selected, but none of its pages is, so adding a page path turns the answer to
    // false.
    EXPECT_FALSE(selection.IsSelected({{2}, {0}}));
    EXPECT_FALSE(selection.IsSelected({}));

    Start(OnClipPage({{1, 0, 1}}), 2);
    // A page counts as selected when it is in the tree, also if the selection goes on to rows
    // below it.
    EXPECT_TRUE(selection.IsSelected({{1}, {3}}));
    EXPECT_TRUE(selection.IsSelected({{1}, {3}, {1, 0, 1}}));
    // Row paths are compared as a whole: the second move of item 1 is selected, but item 1 itself
    // is not.
    EXPECT_FALSE(selection.IsSelected({{1}, {3}, {1}}));
    EXPECT_FALSE(selection.IsSelected({{1}, {2}}));
}

TEST_F(ViewSelectionTest, TheChainAndThePageIndex)
{
    selection.SelectFirstPage();
    EXPECT_EQ(selection.GetTree(), (LibrarySelectionMap{{{0}, {{{0}, {}}}}}));
    EXPECT_EQ(selection.GetLevel(), 0);
    EXPECT_EQ(selection.GetCurrentPageIndex(), 0);
    // One page is selected and no row, so the set must exist and be empty. A null pointer is
    // reserved for the case without a single page.
    ASSERT_NE(selection.GetSelectedItemPaths(), nullptr);

    Start({{{1}, {{{2}, {}}, {{3}, {}}}}}, 1);
    // Two pages have no common index, hence -1, and no common set of rows. The set of pages is
    // still there, as there is a single entry.
    EXPECT_EQ(selection.GetCurrentPageIndex(), -1);
    EXPECT_EQ(selection.GetSelectedItemPaths(), nullptr);
    ASSERT_NE(selection.GetSelectedPageSet(), nullptr);

    // An empty page path is a key like any other here, and it counts as page index 0.
    Start({{{1}, {{{}, {}}}}}, 1);
    EXPECT_EQ(selection.GetCurrentPageIndex(), 0);
}

TEST_F(ViewSelectionTest, FindingAnObjectSelectsItsEntryPageAndRow)
{
    Start({{{0}, {{{1}, {{0}}}}}}, 0);
    // The second move of the second rectangle, so the expected row is item 1, kind 0, index 1.
    const auto unit = doc.back->IZoMoveUnitOwner::GetAt(1);
    EXPECT_TRUE(selection.FindAndSelectObject(unit, true));
    EXPECT_EQ(selection.GetTree(), OnClipPage({{1, 0, 1}}));
    EXPECT_EQ(selection.GetLevel(), 2);

    // Without setting the level, the level stays.
    selection.SetLevel(0);
    EXPECT_TRUE(selection.FindAndSelectObject(doc.front, false));
    EXPECT_EQ(selection.GetTree(), OnClipPage({{0}}));
    EXPECT_EQ(selection.GetLevel(), 0);

    EXPECT_TRUE(selection.FindAndSelectObject(doc.clipB, true));
    // An entry is selected along with its first page but keeps the library level, whereas a page
    // found below sets the level to the pages.
    EXPECT_EQ(selection.GetTree(), (LibrarySelectionMap{{{2}, {{{0}, {}}}}}));
    EXPECT_EQ(selection.GetLevel(), 0);

    EXPECT_TRUE(selection.FindAndSelectObject(doc.clipA->GetPage(2), true));
    EXPECT_EQ(selection.GetTree(), (LibrarySelectionMap{{{1}, {{{2}, {}}}}}));
    EXPECT_EQ(selection.GetLevel(), 1);

    // An object of no page leaves the last entry with its last page.
    EXPECT_FALSE(selection.FindAndSelectObject(CZoRectItem::Create(), true));
    EXPECT_EQ(selection.GetTree(), (LibrarySelectionMap{{{2}, {{{0}, {}}}}}));
    EXPECT_FALSE(selection.FindAndSelectObject(nullptr, true));
}

TEST_F(ViewSelectionTest, ObjectsSelectedInTheTimeline)
{
    Start(OnClipPage({{0}}), 1);
    // The objects become rows that replace the earlier row 0: back gives {1}, the fade of front
    // {0, 1, 0}, the effect of back {1, 2, 0}. The clip has no row in the timeline and is passed
    // over.
    selection.SelectObjectsInTimeline({doc.back, doc.front->IZoAlphaUnitOwner::GetAt(0),
                                       doc.back->IZoSfxUnitOwner::GetAt(0), doc.clipB});
    EXPECT_EQ(selection.GetTree(), OnClipPage({{1}, {0, 1, 0}, {1, 2, 0}}));
    EXPECT_EQ(selection.GetLevel(), 1);

    // Without a single page nothing happens.
    Start({{{1}, {{{2}, {}}, {{3}, {}}}}}, 1);
    selection.SelectObjectsInTimeline({doc.back});
    EXPECT_EQ(selection.GetTree(), (LibrarySelectionMap{{{1}, {{{2}, {}}, {{3}, {}}}}}));
}

TEST_F(ViewSelectionTest, AnEditedSelectedPageLosesItsThumbnail)
{
    Start({{{0}, {{{0}, {}}, {{1}, {}}}}}, 1);
    // Holding the old page keeps it alive after its removal, so the missing thumbnail below is due
    // to the guard and not to a page that has been destroyed.
    const auto edited = doc.root->GetPage(0);
    const auto kept = doc.root->GetPage(1);
    cache.Store(edited, wxImage(4, 4));
    cache.Store(kept, wxImage(4, 4));
    {
        // The guard has to span the change: its effect shows when the block ends, where the
        // replaced page has lost its picture and the untouched one has kept it.
        CPageThumbnailGuard guard(selection);
        // A command replaces the page by a changed copy at the same place.
        doc.root->RemovePage(0);
        doc.root->InsertPage(0, CreateCopyOf(edited));
    }
    EXPECT_EQ(cache.Find(edited), nullptr);
    EXPECT_NE(cache.Find(kept), nullptr);

    // A page that went away for good is purged with the guard.
    {
        auto gone = CZoPage::Create();
        cache.Store(gone, wxImage(2, 2));
    }
    // One picture belongs to the kept page and one to the page already destroyed; the cache does
    // not notice the destruction by itself. Changing the selection purges it and leaves one.
    EXPECT_EQ(cache.GetCount(), 2);
    selection.SetSelection({{0}});
    EXPECT_EQ(cache.GetCount(), 1);
}

TEST_F(ViewSelectionTest, PaintersIgnorePathsThatResolveToNothing)
{
    // Two of these rows exist: item 0, and the fade of item 1. There is no item 9, no eighth move
    // of item 0 and no unit kind 5.
    const LibrarySelectionMap stale = OnClipPage({{0}, {9}, {0, 0, 7}, {1, 1, 0}, {1, 5, 0}});
    LibrarySelectionMap withGoneEntry = stale;
    // Indexing the map is enough to insert the key, here a library cell beyond the three that
    // exist, with an empty map of pages.
    withGoneEntry[{7}];
    Start(withGoneEntry, 2);
    const CLibraryPainter library(selection);
    EXPECT_EQ(library.GetCellCount(), 3);
    EXPECT_EQ(library.GetSelectedObjectList(), (ZoObjVector{doc.clipA}));
    // Two library paths are in the tree, so there is no current entry, even though just one of
    // them leads to an object.
    EXPECT_EQ(library.GetCurrentEntry(), nullptr);
    EXPECT_TRUE(library.GetFallbackSelection().empty());
    EXPECT_TRUE(CPagePainter(selection).GetFallbackSelection().empty());

    Start(stale, 2);
    const CTLItemPainter timeline(selection);
    EXPECT_EQ(timeline.GetSelectedObjectList(),
              (ZoObjVector{doc.front, doc.back->IZoAlphaUnitOwner::GetAt(0)}));
    EXPECT_EQ(timeline.GetCellCount(), 2);
    EXPECT_EQ(timeline.FindRowPath(doc.front->IZoSfxUnitOwner::GetAt(0)), (SelectionPath{0, 2, 0}));
    EXPECT_TRUE(timeline.FindRowPath(doc.clipB).empty());
    const SelectionArgument fallback = CPagePainter(selection).GetFallbackSelection();
    // The fallback names the clip with an empty page path. Applied as a selection, it drops the
    // stale rows and the page but keeps the entry, so the pages still have their owner.
    EXPECT_EQ(fallback, (SelectionArgument{{1}, {}}));
    selection.SetSelection(fallback);
    EXPECT_EQ(selection.GetTree(), (LibrarySelectionMap{{{1}, {}}}));
    EXPECT_EQ(CPagePainter(selection).GetPageOwner(), doc.clipA);
}

TEST_F(ViewSelectionTest, SelectionObjectsAndTheirOwners)
{
    Start({{{1}, {{{3}, {{0}, {0, 0, 1}, {1, 2, 0}}}}}}, 2);
    ZoObjSet rows;
    // The objects come back through the argument, while the return value is what owns them: the
    // page for rows, the clip for pages, the root for entries.
    EXPECT_EQ(GetCurrentSelectionObjectSet(selection, rows), doc.clipA->GetPage(3));
    EXPECT_EQ(rows.size(), 3u);
    // A selected unit counts for its item: back is included through its effect, although its own
    // row is not selected.
    EXPECT_EQ(GetSelectedTimelineOwners(selection), (ZoObjSet{doc.front, doc.back}));
    // Effect units have no geometry of their own; items and moves have.
    EXPECT_FALSE(IsSelectionAllGeometry(selection));
    EXPECT_EQ(GetSelectionAnimationMask(selection), NAnimationMask::kItem | NAnimationMask::kUnitOfItem);
    Start(OnClipPage({{0}, {0, 0, 1}}), 2);
    EXPECT_TRUE(IsSelectionAllGeometry(selection));
    Start({{{1}, {{{3}, {{0}, {0, 0, 1}, {1, 2, 0}}}}}}, 2);

    ZoObjVector pages;
    // The level is passed in and takes the place of the selection's own, which is still at the
    // rows.
    EXPECT_EQ(GetSelectionObjects(selection, pages, 1), doc.clipA);
    EXPECT_EQ(pages, (ZoObjVector{doc.clipA->GetPage(3)}));
    ZoObjSet entries;
    EXPECT_EQ(GetSelectionObjectSet(selection, entries, 0), doc.root);
    EXPECT_EQ(entries, (ZoObjSet{doc.clipA}));
    ZoObjSet none;
    // Level 3 does not exist, so there is no owner and the set remains empty.
    EXPECT_EQ(GetSelectionObjectSet(selection, none, 3), nullptr);
    EXPECT_TRUE(none.empty());

    // A fade unit has no geometry; a mask's own units count as a mask's.
    doc.back->SetMaskLayer(1);
    // The rows give one flag each: the fade of front is a unit of an item, back is a mask, and the
    // first move of back is a unit of a mask.
    Start({{{1}, {{{3}, {{0, 1, 0}, {1}, {1, 0, 0}}}}}}, 2);
    EXPECT_FALSE(IsSelectionAllGeometry(selection));
    EXPECT_EQ(GetSelectionAnimationMask(selection),
              NAnimationMask::kUnitOfItem | NAnimationMask::kMaskItem | NAnimationMask::kUnitOfMask);

    Start(OnClipPage({}), 2);
    // An empty selection does not count as all geometry, so a caller may take true to mean that
    // there is at least one object.
    EXPECT_FALSE(IsSelectionAllGeometry(selection));
    EXPECT_EQ(GetSelectionAnimationMask(selection), 0);
}

}  // namespace
