// Timeline folder rows: which rows of a page's item list a folder spans.
#include "model/document/ZoFolderRows.h"
#include "model/items/ZoItemClasses.h"

#include <gtest/gtest.h>

using namespace NPropId;

namespace {

std::shared_ptr<CZoItem> Row(int level, int parent, bool shown = true)
{
    auto item = CZoRectItem::Create();
    item->SetInt(kFolderLevel, level);
    item->SetInt(kParentFolderId, parent);
    item->SetBool(kTimelineRowFlag, shown);
    return item;
}

std::shared_ptr<CZoFolderItem> Folder(int id, int level, int parent, bool open = true, bool shown = true)
{
    auto folder = CZoFolderItem::Create();
    folder->SetInt(kFolderId, id);
    folder->SetInt(kFolderLevel, level);
    folder->SetInt(kParentFolderId, parent);
    folder->SetBool(kFolderOpen, open);
    folder->SetBool(kTimelineRowFlag, shown);
    return folder;
}

struct SExpected { bool open; int row, lastRow, span, lastShownRow, shownChildren; };

void ExpectRange(const SFolderRowRange& r, const SExpected& e, const char* what)
{
    EXPECT_EQ(r.open, e.open) << what;
    EXPECT_EQ(r.row, e.row) << what;
    EXPECT_EQ(r.lastRow, e.lastRow) << what;
    EXPECT_EQ(r.span, e.span) << what;
    EXPECT_EQ(r.lastShownRow, e.lastShownRow) << what;
    EXPECT_EQ(r.shownChildren, e.shownChildren) << what;
}

// row 0  item
// row 1  folder A (id 1)
// row 2    item
// row 3    folder B (id 2, closed)
// row 4      item
// row 5      item
// row 6    folder C (id 3), no rows of its own
// row 7  item
class FolderRows : public testing::Test
{
protected:
    void SetUp() override
    {
        a = Folder(1, 0, 0);
        b = Folder(2, 1, 1, false);
        c = Folder(3, 1, 1);
        items = {Row(0, 0), a, Row(1, 1), b, Row(2, 2), Row(2, 2), c, Row(0, 0)};
    }
    std::shared_ptr<CZoFolderItem> a, b, c;
    ZoItemList items;
};

TEST_F(FolderRows, NestedFoldersSpanTheirDescendants)
{
    // With C moved in front of B (row 3 C, row 4 B, rows 5 and 6 B's
    // items), A's last child is B, and A ends where B ends.
    items.erase(items.begin() + 6);
    items.insert(items.begin() + 3, c);
    ExpectRange(GetFolderRowRange(items, *a), {true, 1, 6, 5, 6, 3}, "A");
    ExpectRange(GetFolderRowRange(items, *b), {false, 4, 6, 2, 6, 2}, "B");
    EXPECT_EQ(FindLastDescendantRow(items, *a), 6);
    EXPECT_EQ(FindLastDescendantRow(items, *b), 6);
}

TEST_F(FolderRows, EmptyFolderGivesRowZero)
{
    // A folder without child rows ends at row 0, not at its own row, and so
    // has a negative span; a folder that ends on one inherits that.
    ExpectRange(GetFolderRowRange(items, *c), {true, 6, 0, -6, 0, 0}, "C");
    EXPECT_EQ(FindLastDescendantRow(items, *a), 0);
    ExpectRange(GetFolderRowRange(items, *a), {true, 1, 0, -1, 0, 3}, "A");
}

TEST_F(FolderRows, HiddenRowsAreLeftOutOfTheShownSpan)
{
    items.erase(items.begin() + 6);  // no empty folder: A ends with B
    // B hidden: A's last shown child is its plain item.
    b->SetBool(kTimelineRowFlag, false);
    ExpectRange(GetFolderRowRange(items, *a), {true, 1, 5, 4, 2, 1}, "B hidden");
    // Every child of B hidden: none shown, last shown row 0.
    items[4]->SetBool(kTimelineRowFlag, false);
    items[5]->SetBool(kTimelineRowFlag, false);
    ExpectRange(GetFolderRowRange(items, *b), {false, 3, 5, 2, 0, 0}, "children hidden");
    // B shown again: A's shown span runs to B's last row, shown or not.
    b->SetBool(kTimelineRowFlag, true);
    ExpectRange(GetFolderRowRange(items, *a), {true, 1, 5, 4, 5, 2}, "B shown");

    SFolderRowRange range;
    range.shownChildren = 10;  // the count is added to what the range holds
    EXPECT_EQ(FindLastShownChildRow(*a, range, items), 5);
    EXPECT_EQ(range.shownChildren, 12);
}

TEST_F(FolderRows, FolderNotFound)
{
    const SExpected none{false, -1, -1, -1, -1, -1};
    ExpectRange(GetFolderRowRange(items, *Folder(9, 0, 0)), none, "unknown id");
    ExpectRange(GetFolderRowRange(items, *Folder(1, 2, 0)), none, "same id at another level");
    ExpectRange(GetFolderRowRange(ZoItemList(), *a), none, "empty list");
    ExpectRange(GetFolderRowRange(items, *Folder(0, 0, 0)), none, "id 0");
    EXPECT_EQ(FindLastDescendantRow(ZoItemList(), *a), 0);

    // Stored values below 0 (only a file can hold them) count as 0: a
    // folder id of -4 is no id at all, and a row at level -3 is at level 0.
    auto negative = Folder(1, 0, 0);
    negative->GetNumberMap()[kFolderId.GetId()] = -4;
    ExpectRange(GetFolderRowRange(items, *negative), none, "negative id");
    items[2]->GetNumberMap()[kFolderLevel.GetId()] = -3;
    items.erase(items.begin() + 3, items.begin() + 7);  // A keeps only row 2
    ExpectRange(GetFolderRowRange(items, *a), {true, 1, 0, -1, 0, 0}, "child at level -3");
}

} // namespace
