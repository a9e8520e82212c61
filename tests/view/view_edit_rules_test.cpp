// The rules behind the clipboard, delete and creation commands of the view:
// which selections can be copied, cut and deleted, containment of the edited
// entry, library objects in use, folder copies, and the defaults of new items.
#include "view/EditRules.h"
#include "view/NewItemRules.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Folder membership is only a matter of numbers: contents repeat this id as their parent, and 0 as
// parent means the folder lies in no other. The level is the nesting depth, 0 at the top.
std::shared_ptr<CZoFolderItem> Folder(int id, int level, int parent)
{
    auto folder = CZoFolderItem::Create();
    folder->SetInt(NPropId::kFolderId, id);
    folder->SetInt(NPropId::kFolderLevel, level);
    folder->SetInt(NPropId::kParentFolderId, parent);
    return folder;
}

// The level given is the item's own depth, one more than its folder's, and parent is that folder's
// id. The item comes back with its concrete type, so the call can sit inside AppendItem.
template <class T>
std::shared_ptr<T> InFolder(std::shared_ptr<T> item, int level, int parent)
{
    item->SetInt(NPropId::kFolderLevel, level);
    item->SetInt(NPropId::kParentFolderId, parent);
    return item;
}

// The title matters for the usage test: the refusal message names the placed instance by it, not
// only the clip.
std::shared_ptr<CZoMovieClipItem> InstanceOf(const std::shared_ptr<CZoMovieClip>& clip, const wxString& title)
{
    auto item = CZoMovieClipItem::Create();
    item->SetMovieClip(clip);
    item->SetString(NPropId::kTitle, title);
    return item;
}

// Sets no title, unlike the clip overload; a test that needs one sets it on the returned item.
std::shared_ptr<CZoDrawingPadItem> InstanceOf(const std::shared_ptr<CZoDrawingPad>& pad)
{
    auto item = CZoDrawingPadItem::Create();
    item->SetDrawingPad(pad);
    return item;
}

// Pages need distinct titles because the refusal message tells where an object is used by quoting
// the page title.
std::shared_ptr<CZoPage> TitledPage(const wxString& title)
{
    auto page = CZoPage::Create();
    page->SetString(NPropId::kTitle, title);
    return page;
}

// The document's first page holds, in rows: 0 a rectangle with two moves,
// 1 a locked rectangle with a move, 2 a folder (id 1) holding 3 a rectangle
// and 4 a folder (id 2) holding 5 an oval. Library: [1] clip A, [2] clip B
// whose page places A, [3] a drawing pad.
struct SRulesDocument
{
    // The order of the calls is the fixture's contract. Tests address rows and library entries by
    // position, so an insertion in the middle shifts the paths and indexes they use. Contents
    // directly follow their folder.
    SRulesDocument()
    {
        root->InitAsNew();
        auto page = root->GetPage(0);
        for (auto& rect : {first, locked}) {
            // Both rectangles get units, so that three-number paths such as {0, 0, 1} and {1, 0,
            // 0} have something to point at.
            rect->IZoMoveUnitOwner::CreateUnitAt(5);
            rect->IZoMoveUnitOwner::CreateUnitAt(5);
        }
        locked->SetBool(NPropId::kProhibitChange, true);
        page->AppendItem(first);
        page->AppendItem(locked);
        page->AppendItem(Folder(1, 0, 0));
        page->AppendItem(InFolder(CZoRectItem::Create(), 1, 1));
        // Folder 2 is itself an item of folder 1, hence level 1 and parent 1. The oval inside it
        // is one deeper, with level 2 and parent 2.
        page->AppendItem(Folder(2, 1, 1));
        page->AppendItem(InFolder(CZoOvalItem::Create(), 2, 2));
        clipA->SetString(NPropId::kTitle, "A");
        clipA->AppendPage(TitledPage("A1"));
        clipB->SetString(NPropId::kTitle, "B");
        clipB->AppendPage(TitledPage("B1"));
        clipB->AppendPage(TitledPage("B2"));
        // This placement is what makes A a library object in use, and it makes B hold A in the
        // containment test. It needs both pages of B appended first, since it goes on the page at
        // index 1.
        clipB->GetPage(1)->AppendItem(InstanceOf(clipA, "A-1"));
        pad->SetString(NPropId::kTitle, "Pad");
        pad->AppendPage(TitledPage("P1"));
        // The append order fixes two numberings. In selection trees the document itself is entry
        // 0, so A, B and the pad are 1, 2 and 3; FindLibraryUsage leaves the document out, so
        // there they are 0, 1 and 2.
        root->AppendEntry(clipA);
        root->AppendEntry(clipB);
        root->AppendEntry(pad);
    }
    std::shared_ptr<CZoDocRoot> root = CZoDocRoot::Create();
    std::shared_ptr<CZoRectItem> first = CZoRectItem::Create();
    std::shared_ptr<CZoRectItem> locked = CZoRectItem::Create();
    std::shared_ptr<CZoMovieClip> clipA = CZoMovieClip::Create();
    std::shared_ptr<CZoMovieClip> clipB = CZoMovieClip::Create();
    std::shared_ptr<CZoDrawingPad> pad = CZoDrawingPad::Create();
};

class EditRulesTest : public ::testing::Test
{
protected:
    SRulesDocument doc;
    // The selection asks for the root through the callback, which reads doc. As doc is declared
    // first, it is built earlier and destroyed later than the selection.
    CViewSelection selection{[this] { return doc.root; }, nullptr};

    void SelectRows(const RowPathSet& rows)
    {
        // Entry 0 is the document and page 0 its first page, with the given rows below. The whole
        // tree is replaced, so nothing stays selected from the case before.
        selection.GetTree() = {{{0}, {{{0}, rows}}}};
        selection.SetLevel(NSelectionLevel::kRows);
    }
};

TEST_F(EditRulesTest, RowSelectionsByKindAndWhatTheyAllow)
{
    const struct
    {
        const char* name;
        // A path of one number is an item. With three numbers the first is the item and the last
        // its unit, so {0, 0, 1} is the second move of item 0.
        RowPathSet rows;
        int kind;
        // The three answers are kept apart because none follows from another: a unit of an
        // unselected item can be deleted but not copied, a locked item can be copied but not
        // deleted, and a folder with another item can be cut but not copied.
        bool copy, cut, del;
    } cases[] = {
        {"nothing selected", {}, NRowSelection::kNothingToCopy, false, false, false},
        {"items only", {{0}, {3}}, NRowSelection::kItems, true, true, true},
        {"items with their own units", {{0}, {0, 0, 1}}, NRowSelection::kItemsWithTheirUnits, true, true, true},
        {"a unit of an unselected item", {{0}, {1, 0, 0}}, NRowSelection::kNothingToCopy, false, false, true},
        {"units of one item", {{0, 0, 0}, {0, 0, 1}}, NRowSelection::kUnitsOfOneItem, true, true, true},
        {"moves of two items", {{0, 0, 0}, {1, 0, 0}}, NRowSelection::kNothingToCopy, false, false, true},
        {"a locked item copies but neither cuts nor deletes", {{1}}, NRowSelection::kItems, true, false, false},
        {"a folder alone", {{2}}, NRowSelection::kItems, true, true, true},
        {"a folder with another item", {{2}, {0}}, NRowSelection::kItems, false, true, true},
    };
    // The kind alone does not settle the commands. The last three cases are all kItems, yet the
    // lock and the folder change what is allowed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectRows(c.rows);
        EXPECT_EQ(ClassifyRowSelection(selection), c.kind);
        EXPECT_EQ(CanCopyAtLevel(selection), c.copy);
        EXPECT_EQ(CanCutAtLevel(selection), c.cut);
        EXPECT_EQ(CanDeleteAtLevel(selection), c.del);
    }
    // Two pages selected: no rows to speak of.
    selection.GetTree() = {{{0}, {{{0}, {{0}}}, {{1}, {}}}}};
    // The level is still kRows from the loop. Row {0} on the first page could be deleted by
    // itself; a second selected page, even one without rows, is enough to refuse.
    EXPECT_EQ(ClassifyRowSelection(selection), NRowSelection::kNothingToCopy);
    EXPECT_FALSE(CanDeleteRows(selection));
}

TEST_F(EditRulesTest, LibraryAndPageSelections)
{
    const struct
    {
        LibrarySelectionMap tree;
        // Level 0 judges the selected library entries, level 1 the pages selected below an entry.
        int level;
        bool allowed;
    } cases[] = {
        {LibrarySelectionMap{{{1}, {}}}, 0, true},
        {LibrarySelectionMap{{{0}, {}}, {{1}, {}}}, 0, false},  // the document comes first
        {LibrarySelectionMap{{{2}, {}}, {{3}, {}}}, 0, true},
        {LibrarySelectionMap{{{7}, {}}}, 0, false},  // no such object
        {LibrarySelectionMap{}, 0, false},
        {LibrarySelectionMap{{{0}, PageSelectionMap{{{0}, {}}}}}, 1, true},
        {LibrarySelectionMap{{{0}, PageSelectionMap{{{5}, {}}}}}, 1, false},  // no such page
        {LibrarySelectionMap{{{0}, {}}}, 1, false},
        {LibrarySelectionMap{{{0}, PageSelectionMap{{{0}, {}}}}, {{1}, {}}}, 1, false},
    };
    for (const auto& c : cases) {
        selection.GetTree() = c.tree;
        selection.SetLevel(c.level);
        // Above the rows one flag serves all three commands, as they agree in each case here. The
        // pointer difference prints the index of the failing case, since these cases have no
        // names.
        EXPECT_EQ(CanCopyAtLevel(selection), c.allowed) << &c - cases;
        EXPECT_EQ(CanCutAtLevel(selection), c.allowed) << &c - cases;
        EXPECT_EQ(CanDeleteAtLevel(selection), c.allowed) << &c - cases;
    }
}

TEST_F(EditRulesTest, AnEntryNeverContainsItselfWhateverTheKinds)
{
    // Builds a chain of holders on top of the fixture: the page holds a group, the group an
    // instance of this pad, the pad an instance of B, and B places A. The search has to pass
    // through groups as well as clips and pads to get from the page to A.
    auto padHoldingB = CZoDrawingPad::Create();
    padHoldingB->AppendPage(CZoPage::Create());
    padHoldingB->GetPage(0)->AppendItem(InstanceOf(doc.clipB, "B-1"));
    auto group = CZoTiedItem::Create();
    group->CZoItemOwner::AppendItem(InstanceOf(padHoldingB));
    auto pageWithGroup = CZoPage::Create();
    pageWithGroup->AppendItem(group);

    const struct
    {
        const char* name;
        // The object is what would be put in, and the edited entry is what would receive it.
        CZoObjTypes::CZoObjPtr object;
        CZoObjTypes::CZoObjPtr edited;
        // True when the object is the edited entry or reaches it through placements. The direction
        // counts: B reaches A, so B into A is refused, while A does not reach B and may go into
        // it.
        bool holds;
    } cases[] = {
        {"A into A", doc.clipA, doc.clipA, true},
        {"an instance of A into A", InstanceOf(doc.clipA, "x"), doc.clipA, true},
        {"a clip holding A", doc.clipB, doc.clipA, true},
        {"an instance of a clip holding A", InstanceOf(doc.clipB, "y"), doc.clipA, true},
        {"a pad holding a clip holding A", padHoldingB, doc.clipA, true},
        {"a page with a group holding that pad", pageWithGroup, doc.clipA, true},
        {"the pad into itself", InstanceOf(padHoldingB), padHoldingB, true},
        {"a clip holding the pad into the pad", InstanceOf(doc.clipB, "z"), padHoldingB, false},
        {"A into B", doc.clipA, doc.clipB, false},
        {"anything into the document", doc.clipB, doc.root, false},
        {"an unrelated pad", doc.pad, doc.clipA, false},
        {"nothing", nullptr, doc.clipA, false},
    };
    // A null object holds nothing, and the document as the edited entry is held by neither the
    // clip nor anything it places.
    for (const auto& c : cases)
        EXPECT_EQ(HoldsEditedEntry(c.object, c.edited), c.holds) << c.name;

    // A clip that places the pad which places it: both ways round.
    auto padHoldingC = CZoDrawingPad::Create();
    auto clipC = CZoMovieClip::Create();
    padHoldingC->AppendPage(CZoPage::Create());
    clipC->AppendPage(CZoPage::Create());
    padHoldingC->GetPage(0)->AppendItem(InstanceOf(clipC, "c"));
    // Closes the ring, so each of the two reaches the other in a single step and neither may be
    // put into the other.
    clipC->GetPage(0)->AppendItem(InstanceOf(padHoldingC));
    EXPECT_TRUE(HoldsEditedEntry(padHoldingC, clipC));
    EXPECT_TRUE(HoldsEditedEntry(clipC, padHoldingC));
    // One holder in the list is enough. The rectangle holds nothing, so the instance of clipC
    // decides, and the next check without it is false.
    EXPECT_TRUE(AnyHoldsEditedEntry({doc.first, InstanceOf(clipC, "d")}, padHoldingC));
    EXPECT_FALSE(AnyHoldsEditedEntry({doc.first}, padHoldingC));
}

TEST_F(EditRulesTest, LibraryObjectsInUseAreNamedWithTheirHolder)
{
    // A is placed on B's second page.
    const auto refused = FindLibraryUsage(*doc.root, {0});
    // An assertion that stops the test, because the next line reads the value.
    ASSERT_TRUE(refused.has_value());
    // The names come from the fixture: the clip A, its instance A-1, the page B2 and the owner B.
    EXPECT_EQ(refused->ToStdString(), "Movie clip 'A' could not be deleted.\nIt is used by A-1 located at B2 within B.");
    // Deleting it together with its only user is allowed.
    EXPECT_FALSE(FindLibraryUsage(*doc.root, {0, 1}).has_value());
    // The pad is placed nowhere yet, and an empty list has nothing to refuse.
    EXPECT_FALSE(FindLibraryUsage(*doc.root, {2}).has_value());
    EXPECT_FALSE(FindLibraryUsage(*doc.root, {}).has_value());

    // A pad placed inside a group on the document's page.
    auto group = CZoTiedItem::Create();
    auto padItem = InstanceOf(doc.pad);
    padItem->SetString(NPropId::kTitle, "inner");
    group->CZoItemOwner::AppendItem(padItem);
    group->SetString(NPropId::kTitle, "group");
    doc.root->GetPage(0)->AppendItem(group);
    const auto padRefused = FindLibraryUsage(*doc.root, {2});
    ASSERT_TRUE(padRefused.has_value());
    // The message names the group, which lies directly on the page, and not the pad item "inner"
    // within it.
    EXPECT_EQ(*padRefused, zolib::FormatText(UiStrings::kMsgDrawingPadInUseFormat, "Pad", UiStrings::kDocumentName,
                                             doc.root->GetPage(0)->GetString(NPropId::kTitle), "group"));
}

TEST_F(EditRulesTest, FoldersCopyWithTheirContentsUnderFreshIds)
{
    const auto page = doc.root->GetPage(0);
    // The next id is one above the highest in use: ids 1 and 2 give 3, and a page without folders
    // starts at 1.
    EXPECT_EQ(NextFolderId(*page), 3);
    EXPECT_EQ(NextFolderId(*CZoPage::Create()), 1);
    auto gaps = CZoPage::Create();
    for (int id : {1, 2, 5})
        gaps->AppendItem(Folder(id, 0, 0));
    gaps->AppendItem(CZoRectItem::Create());
    // The free ids 3 and 4 are not reused; 5 is the highest, so the result is 6. The rectangle has
    // no influence.
    EXPECT_EQ(NextFolderId(*gaps), 6);

    ZoObjVector copies;
    // Row 2 is folder 1. Its contents are found down through folder 2, which gives four copies.
    // The cast to a reference throws if the row is not a folder.
    CopyFolderWithContents(*page, dynamic_cast<CZoFolderItem&>(*page->GetItem(2)), copies);
    ASSERT_EQ(copies.size(), 4u);
    const struct
    {
        bool folder;
        // Folder 1 becomes 3 and folder 2 becomes 4, and the parents follow: the rectangle goes
        // from 1 to 3, the oval from 2 to 4. Levels stay as they were. The id 0 of the non-folders
        // is a filler that is not compared.
        int id, parent, level;
    } expected[] = {{true, 3, 0, 0}, {false, 0, 3, 1}, {true, 4, 3, 1}, {false, 0, 4, 2}};
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dynamic_cast<CZoFolderItem*>(copies[i].get()) != nullptr, expected[i].folder);
        if (expected[i].folder) {
            EXPECT_EQ(copies[i]->GetInt(NPropId::kFolderId), expected[i].id);
        }
        EXPECT_EQ(copies[i]->GetInt(NPropId::kParentFolderId), expected[i].parent);
        EXPECT_EQ(copies[i]->GetInt(NPropId::kFolderLevel), expected[i].level);
        // Copies come in row order starting at row 2, so copy i is compared with row i + 2; it
        // must be a different object.
        EXPECT_NE(copies[i], page->GetItem(static_cast<int>(i) + 2));
    }
    // The originals keep their ids.
    EXPECT_EQ(page->GetItem(4)->GetInt(NPropId::kFolderId), 2);
}

TEST(NewItemRules, LifeTimesOfNewItems)
{
    auto root = CZoDocRoot::Create();
    auto pad = CZoDrawingPad::Create();
    // With a pad as owner a new item lasts one exposure, here 3 frames, however long the page is.
    pad->SetInt(NPropId::kFramesPerExposure, 3);
    auto fixedPage = CZoPage::Create();
    // With the automatic count off, the page keeps the 40 frames set next and new items take that
    // number.
    fixedPage->SetBool(NPropId::kPageAutoFrameCount, false);
    fixedPage->SetInt(NPropId::kFrameCount, 40);
    auto emptyPage = CZoPage::Create();
    auto soundPage = CZoPage::Create();
    // A sound does not count as content for the length, so this page gives the same 60 frames as
    // an empty one.
    soundPage->AppendItem(CZoSoundItem::Create());
    auto busyPage = CZoPage::Create();
    auto longRect = CZoRectItem::Create();
    longRect->SetFrameCount(90);
    busyPage->AppendItem(longRect);

    const struct
    {
        const char* name;
        CZoObjTypes::CZoObjPtr owner;
        std::shared_ptr<CZoPage> page;
        int frames;
    } cases[] = {
        {"empty automatic page", root, emptyPage, 60},
        {"sound-only automatic page", root, soundPage, 60},
        {"automatic page with an item", root, busyPage, busyPage->GetFrameCount()},
        {"fixed page", root, fixedPage, 40},
        {"drawing pad, three frames per exposure", pad, busyPage, 3},
    };
    for (const auto& c : cases) {
        auto item = CZoOvalItem::Create();
        // A start other than 0 shows that the life time rule resets the start as well as the
        // length.
        item->SetStartFrame(7);
        InitNewItemLifeTime(c.owner, *c.page, *item);
        EXPECT_EQ(item->GetStartFrame(), 0) << c.name;
        EXPECT_EQ(item->GetFrameCount(), c.frames) << c.name;
    }
    // Pins the expected value of the busy page case, which was read from the page itself, to the
    // 90 frames of its rectangle.
    EXPECT_EQ(busyPage->GetFrameCount(), 90);
}

TEST(NewItemRules, DefaultPlacementAndShapes)
{
    const struct
    {
        std::pair<int, int> page;
        // Centre and size are each a fifth of the page, so 640 x 480 gives 128 and 96. Only the
        // size has a minimum of 10, applied per axis: a width of 40 gives centre 8 but size 10,
        // while the height of 480 still gives 96.
        double cx, cy, w, h;
    } cases[] = {{{640, 480}, 128, 96, 128, 96}, {{40, 30}, 8, 6, 10, 10}, {{40, 480}, 8, 96, 10, 96}};
    for (const auto& c : cases) {
        auto rect = CZoRectItem::Create();
        ApplyDefaultPlacement(c.page, *rect);
        EXPECT_DOUBLE_EQ(rect->GetCenter().x, c.cx);
        EXPECT_DOUBLE_EQ(rect->GetCenter().y, c.cy);
        EXPECT_DOUBLE_EQ(rect->GetSize().x, c.w);
        EXPECT_DOUBLE_EQ(rect->GetSize().y, c.h);
    }
    // An item with a natural size keeps it.
    auto image = CZoImageItem::Create();
    image->SetOriginalSize({50, 40});
    ApplyDefaultPlacement({640, 480}, *image);
    EXPECT_DOUBLE_EQ(image->GetSize().x, 50);
    EXPECT_DOUBLE_EQ(image->GetSize().y, 40);
    // The natural size replaces only the default size; the centre still follows the page, 640 / 5
    // = 128.
    EXPECT_DOUBLE_EQ(image->GetCenter().x, 128);

    EXPECT_TRUE(std::dynamic_pointer_cast<CZoRectItem>(CreateShapeItemOfCommand(8291)));
    EXPECT_TRUE(std::dynamic_pointer_cast<CZoOvalItem>(CreateShapeItemOfCommand(8292)));
    EXPECT_TRUE(std::dynamic_pointer_cast<CZoRegPolygonItem>(CreateShapeItemOfCommand(8293)));
    EXPECT_TRUE(std::dynamic_pointer_cast<CZoStarPolygonItem>(CreateShapeItemOfCommand(8294)));
    EXPECT_TRUE(std::dynamic_pointer_cast<CZoStraightItem>(CreateShapeItemOfCommand(8295)));
    // The ids next to the range on both sides give null, so a caller has to check the result.
    for (int id : {8290, 8296, 8297})
        EXPECT_EQ(CreateShapeItemOfCommand(id), nullptr) << id;
}

TEST(NewItemRules, SoundLengthsBackgroundKindsAndPictureLimits)
{
    // The product is cut off, not rounded: 12.5 x 1.5 = 18.75 gives 18, and 30 x 2.99 = 89.7 gives
    // 89.
    EXPECT_EQ(GetSoundFrameCount(12.5, 1.5), 18);
    EXPECT_EQ(GetSoundFrameCount(12.0, 0.0), 0);
    EXPECT_EQ(GetSoundFrameCount(30.0, 2.99), 89);

    const struct
    {
        // The mark is the .t or .f just before the extension, in either case. A .t in a directory
        // name does not count, nor does one that is itself the extension, as in "sky.t".
        const char* path;
        int kind;
    } kinds[] = {
        {"/pics/sky.t.png", NBackgroundKind::kTiled},  {"/pics/SKY.T.JPG", NBackgroundKind::kTiled},
        {"/pics/sky.f.png", NBackgroundKind::kFitted}, {"/pics/sky.png", NBackgroundKind::kPlain},
        {"/a.t/sky.png", NBackgroundKind::kPlain},     {"sky.t", NBackgroundKind::kPlain},
        {"/pics/lot.f.bmp", NBackgroundKind::kFitted},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(GetBackgroundKindOfFile(k.path), k.kind) << k.path;

    EXPECT_FALSE(CheckPictureFitsDocument(wxImage(16, 8)).has_value());
    // An image without data passes this check, so it cannot serve as a test for a picture that
    // failed to load.
    EXPECT_FALSE(CheckPictureFitsDocument(wxImage()).has_value());
    // One pixel too wide but far below the pixel limit, so the side length alone refuses it. The
    // message still has to name both limits.
    const auto refused = CheckPictureFitsDocument(wxImage(16385, 1));
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->Find("16384"), wxNOT_FOUND);
    EXPECT_NE(refused->Find("67108864"), wxNOT_FOUND);
    // The pixel count limits too: 8192 x 8192 is the largest square.
    EXPECT_TRUE(CheckPictureFitsDocument(8193, 8192).has_value());
    // 8192 x 8192 is exactly 67108864 and still allowed; one more column is refused. 16384 x 4096
    // meets both limits exactly and passes too.
    EXPECT_FALSE(CheckPictureFitsDocument(8192, 8192).has_value());
    EXPECT_FALSE(CheckPictureFitsDocument(16384, 4096).has_value());
}

}  // namespace
