// The geometry of the library and page list painters and their hit tests,
// without any window.
#include "view/Painters.h"
#include "view/ThumbnailCache.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"

#include <gtest/gtest.h>

namespace
{

// Pins the cell arithmetic of the library and page list painters to exact pixels. The fixture
// appends five clips to a document, fills it up to three pages and puts a selection over it, from
// which the painters read. Cell rectangles are checked first, then the hit tests, which depend on
// the same numbers. The label shortening test at the end needs no fixture.
class ListPaintersTest : public ::testing::Test
{
protected:
    ListPaintersTest()
    {
        root->InitAsNew();
        for (int i = 0; i < 5; ++i)
            root->AppendEntry(CZoMovieClip::Create());
        while (root->GetPageCount() < 3)
            root->AppendPage(CZoPage::Create());
        selection.SelectFirstPage();
    }
    // The order of these members matters: the selection is destroyed first, so the document and
    // the cache it refers to outlive it.
    std::shared_ptr<CZoDocRoot> root = CZoDocRoot::Create();
    CThumbnailCache cache;
    CViewSelection selection{[this] { return root; }, &cache};
};

TEST_F(ListPaintersTest, LibraryColumnsAreTheWhole100PixelCellsThatFit)
{
    struct SCase
    {
        int width;
        int entry;
        wxPoint origin;
    };
    // floor(width / 100) columns, at least one, so the last column ends
    // inside the width.
    const SCase cases[] = {{333, 3, {205, 68}}, {333, 4, {5, 168}}, {100, 1, {5, 68}},   {100, 2, {5, 168}},
                           {99, 2, {5, 168}},   {0, 2, {5, 168}},   {400, 4, {305, 68}}, {401, 4, {305, 68}}};
    const CLibraryPainter painter(selection);
    // At width 333 there are three columns: entry 3 starts at 100 * 2 + 5 = 205 in the first row,
    // and entry 4 wraps to x = 5, 100 pixels lower. Widths 99 and 0 still get one column.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.width);
        const wxRect rect = painter.GetCellRect(c.entry, wxSize(c.width, 100));
        EXPECT_EQ(rect, wxRect(c.origin, wxSize(90, 84)));
        if (c.width >= 100) {
            EXPECT_LE(rect.GetRight(), c.width - 1);
        }
    }
    EXPECT_EQ(painter.GetCellRect(0, wxSize(333, 100)), wxRect(5, 3, 210, 53));
    EXPECT_EQ(painter.GetCellRect(-1, wxSize(333, 100)), wxRect());
}

TEST_F(ListPaintersTest, PageCellsStandInOneRow)
{
    const CPagePainter painter(selection);
    EXPECT_EQ(painter.GetCellRect(0, wxSize()), wxRect(10, 13, 80, 64));
    EXPECT_EQ(painter.GetCellRect(2, wxSize()), wxRect(190, 13, 80, 64));
    EXPECT_EQ(painter.GetCellRect(3, wxSize()).x, 280);
    EXPECT_EQ(painter.GetCellRect(-2, wxSize()), wxRect());
}

TEST_F(ListPaintersTest, HitTestsNameTheCellUnderThePointOrTheEmptyPath)
{
    const CPagePainter pages(selection);
    struct SCase
    {
        wxPoint point;
        SelectionArgument expected;
    };
    // The first cell's last pixel is (89, 76), so x = 90 lies in the gap and names the owner
    // without a page, as does the place after the third page at 280.
    const SCase cases[] = {{{10, 13}, {{0}, {0}}},  {{89, 76}, {{0}, {0}}}, {{90, 40}, {{0}, {}}},
                           {{100, 40}, {{0}, {1}}}, {{280, 40}, {{0}, {}}}, {{200, 5}, {{0}, {}}}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.point.x * 1000 + c.point.y);
        EXPECT_EQ(pages.HitTest(c.point, nullptr), std::optional<SelectionArgument>(c.expected));
    }
    // The library has an owner path always; cell 0 is the document.
    const CLibraryPainter library(selection);
    EXPECT_EQ(library.HitTest({10, 10}, nullptr), std::optional<SelectionArgument>(SelectionArgument{{0}}));
    EXPECT_EQ(library.HitTest({10, 70}, nullptr), std::optional<SelectionArgument>(SelectionArgument{{1}}));
    EXPECT_EQ(library.HitTest({300, 300}, nullptr), std::optional<SelectionArgument>(SelectionArgument{{}}));
}

TEST_F(ListPaintersTest, PageListWithoutOneEntryHasNoOwnerAndNoHits)
{
    // operator[] inserts a second selected entry, so no single entry owns the list.
    selection.GetTree()[{1}];
    const CPagePainter pages(selection);
    EXPECT_FALSE(pages.GetOwnerPath());
    EXPECT_FALSE(pages.HitTest({20, 20}, nullptr));
    EXPECT_EQ(pages.GetCellCount(), 0);
    EXPECT_EQ(pages.GetLabel(0), "n/a");
}

TEST_F(ListPaintersTest, PastCellIsRightOfTheCellsLastPixel)
{
    const CPagePainter pages(selection);
    EXPECT_FALSE(pages.IsPastCell({269, 20}, 2, nullptr));
    EXPECT_TRUE(pages.IsPastCell({270, 20}, 2, nullptr));
    // Index -1 has no cell, so no point counts as past it.
    EXPECT_FALSE(pages.IsPastCell({900, 20}, -1, nullptr));
}

TEST(ShortenLabelTest, KeepsTwoThirdsInFrontAndOneThirdBehind)
{
    EXPECT_EQ(ShortenLabel("abcdefghij", 0), "...");
    EXPECT_EQ(ShortenLabel("abcdefghij", 1), "a...");
    // A third of the kept count, rounded down, goes behind and the rest in front: 7 gives 2 behind
    // and 5 in front.
    EXPECT_EQ(ShortenLabel("abcdefghij", 3), "ab...j");
    EXPECT_EQ(ShortenLabel("abcdefghij", 7), "abcde...ij");
}

}  // namespace
