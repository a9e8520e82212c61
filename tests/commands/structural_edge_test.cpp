// The orders, selections, titles and ids that the structural commands
// promise, one behaviour per test; pastes of one clipboard into several
// documents; component loads that are refused.
#include "command_test_support.h"
#include "round_trip_bench.h"
#include "structural_support.h"

#include "commands/DeleteCommands.h"
#include "commands/NewCommands.h"
#include "commands/PartialLoad.h"
#include "commands/PasteCommands.h"
#include "foundation/base/CommandIds.h"
#include "model/document/ZoScriptObjects.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>

#include <functional>

using namespace command_test;
using namespace NZoCommand;

namespace {

// Drives the structural commands on small in-memory documents and checks the exact order, titles,
// page ids and selection after do, undo and redo. A test builds its documents, submits or merely
// constructs a command, and compares title lists or object pointers before and after Undo. The
// cross-document tests collect object addresses with Reach and compare the sets, which shows
// whether two documents share an object. Where a test keeps a raw pointer to a submitted command,
// it reads it only until the next command is submitted.
constexpr int kGoToPage = 257;

std::shared_ptr<CZoRectItem> Rect(const wxString& title)
{
    auto rect = CZoRectItem::Create();
    rect->SetString(NPropId::kTitle, title);
    return rect;
}

std::shared_ptr<CZoPage> TitledPage(const wxString& title)
{
    auto page = CZoPage::Create();
    page->SetString(NPropId::kTitle, title);
    return page;
}

std::vector<wxString> Titles(const CZoItemOwner& owner)
{
    std::vector<wxString> titles;
    for (const auto& item : *owner.GetItems())
        titles.push_back(item->GetString(NPropId::kTitle));
    return titles;
}

std::vector<wxString> PageTitles(const IZoPageOwner& owner)
{
    std::vector<wxString> titles;
    for (int i = 0; i < owner.GetPageCount(); ++i)
        titles.push_back(owner.GetPage(i)->GetString(NPropId::kTitle));
    return titles;
}


bool Undo(CZoFlashDocument& d) { return d.GetCommandProcessor()->Undo(); }
bool Redo(CZoFlashDocument& d) { return d.GetCommandProcessor()->Redo(); }

// Every object reachable from a root: pages, items at any depth, units,
// library entries and what clip and pad items show.
void Reach(const CZoObjTypes::CZoObjPtr& object, std::set<const CZoObj*>& out)
{
    // The insert both records the object and detects an earlier visit. It has to come before the
    // descent: a clip shown by several items is then walked once, and a loop of references ends
    // here. Null stops here too, so the calls below can pass on what they get without a check.
    if (!object || !out.insert(object.get()).second)
        return;
    // The casts below are separate tests and not an else-chain, because the classes do not exclude
    // one another. An object that fits several of them is followed along every branch that
    // applies.
    if (auto clipItem = std::dynamic_pointer_cast<CZoMovieClipItem>(object))
        Reach(clipItem->GetMovieClip(), out);
    if (auto padItem = std::dynamic_pointer_cast<CZoDrawingPadItem>(object))
        Reach(padItem->GetDrawingPad(), out);
    if (auto owner = std::dynamic_pointer_cast<CZoItemOwner>(object))
        for (const auto& item : *owner->GetItems())
            Reach(item, out);
    if (auto pages = std::dynamic_pointer_cast<CZoPageOwner>(object))
        for (int i = 0; i < pages->GetPageCount(); ++i)
            Reach(pages->GetPage(i), out);
    if (auto root = std::dynamic_pointer_cast<CZoDocRoot>(object))
        for (int i = 0; i < root->GetEntryCount(); ++i)
            Reach(root->GetEntry(i), out);
}

// Objects are told apart by address, not by content, so an equal copy counts as a different
// object. The set owns nothing; its addresses are meaningful only while the document keeps those
// objects alive.
std::set<const CZoObj*> Reachable(const std::shared_ptr<CZoDocRoot>& root)
{
    std::set<const CZoObj*> out;
    Reach(root, out);
    return out;
}

} // namespace

// The indexes given to CDeletePage refer to the list before the command. Taken front to back,
// removing 1 would shift P4 to index 3, and removing 3 would then take P4 in place of P3. The
// expected result is P0, P2, P4.
TEST(StructuralCommands, DeletesGoFromTheBackAndComeBackInPlace)
{
    CZoFlashDocument d;
    auto root = d.GetDocRoot();
    root->GetPage(0)->SetString(NPropId::kTitle, "P0");
    for (int i = 1; i < 5; ++i)
        root->AppendPage(TitledPage(wxString::Format("P%d", i)));
    const auto pages = PageTitles(*root);
    auto* command = new CDeletePage(&d, root, {1, 3});
    ASSERT_TRUE(d.SubmitCommand(command));
    EXPECT_EQ(PageTitles(*root), (std::vector<wxString>{"P0", "P2", "P4"}));
    EXPECT_EQ(command->GetObjectToSelect(true), root->GetPage(0)) << "the page before the first deleted one";
    ASSERT_TRUE(Undo(d));
    EXPECT_EQ(PageTitles(*root), pages);
    EXPECT_EQ(command->GetObjectToSelect(false), root->GetPage(1)) << "the first restored page";

    // Pages 0 and 2: page 0 after done and after undone.
    auto* both = new CDeletePage(&d, root, {0, 2});
    // Deleting 0 and 2 leaves P1, P3, P4. No page stands before index 0, so the selection falls on
    // the page that is now first, P1; after Undo the first page is P0 again.
    ASSERT_TRUE(d.SubmitCommand(both));
    EXPECT_EQ(both->GetObjectToSelect(true), root->GetPage(0));
    EXPECT_EQ(root->GetPage(0)->GetString(NPropId::kTitle), "P1");
    ASSERT_TRUE(Undo(d));
    EXPECT_EQ(both->GetObjectToSelect(false), root->GetPage(0));

    // No page left: nothing to select. No index: the owner.
    auto* all = new CDeletePage(&d, root, {0, 1, 2, 3, 4});
    ASSERT_TRUE(d.SubmitCommand(all));
    EXPECT_FALSE(all->GetObjectToSelect(true));
    // Never submitted: the selection can be asked for without running the command. With no index
    // the answer is the owner, in contrast to the null that follows from deleting every page.
    CDeletePage none(&d, root, {});
    EXPECT_EQ(none.GetObjectToSelect(true), root);
}

// A row path is one number, the item, or three: item, unit kind and unit index. The cases use kind
// 0 for moves, 1 for fades and 2 for effects, so {0, 0, 3} is the fourth move of item 0.
TEST(StructuralCommands, TimelineRowsAndThePageIcon)
{
    struct SCase
    {
        const char* what;
        std::set<TimelineRowPath> rows;
        int itemsLeft;
        // -1 means the moves are not counted, because the item itself has left the page.
        int movesLeftOnItem0;
        bool iconCleared;
    };
    // Item 0 has four moves, one fade and one effect; item 1 is plain.
    const SCase cases[] = {
        {"an item with one of its unit rows: the item only", {{0}, {0, 0, 1}}, 1, -1, true},
        {"moves 1 and 3", {{0, 0, 1}, {0, 0, 3}}, 2, 2, true},
        {"the fade only", {{0, 1, 0}}, 2, 4, false},
        {"the effect only", {{0, 2, 0}}, 2, 4, false},
        {"a unit kind that does not exist, a row of two", {{0, 7, 0}, {0, 1}}, 2, 4, false},
    };
    // In the first case the unit row is covered by the row of its item and must not count as a
    // second deletion, so one item is left. Rows that match nothing are no error: the command is
    // still accepted and can be undone.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CZoFlashDocument d;
        auto page = d.GetDocRoot()->GetPage(0);
        auto item = Rect("animated");
        std::vector<std::shared_ptr<CZoMoveUnit>> moves;
        for (int i = 0; i < 4; ++i)
            moves.push_back(item->IZoMoveUnitOwner::CreateUnitAt(5));
        item->AddFadeUnit(3, true);
        item->IZoSfxUnitOwner::CreateUnitAt(3, 1);
        page->AppendItem(item);
        page->AppendItem(Rect("plain"));
        page->SetIcon(wxImage(2, 2));
        ASSERT_TRUE(d.SubmitCommand(new CDeleteTLItem(&d, page, c.rows)));
        EXPECT_EQ(page->GetItemCount(), c.itemsLeft);
        if (c.movesLeftOnItem0 >= 0) {
            EXPECT_EQ(item->IZoMoveUnitOwner::GetCount(), c.movesLeftOnItem0);
        }
        EXPECT_EQ(page->GetIcon() == nullptr, c.iconCleared);
        ASSERT_TRUE(Undo(d));
        ASSERT_EQ(page->GetItem(0), item);
        ASSERT_EQ(item->IZoMoveUnitOwner::GetCount(), 4);
        // With moves 1 and 3 deleted, the other two sit at indexes 0 and 1. Undo has to put move 1
        // back between them and move 3 at the end, or the pointers no longer match.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(item->IZoMoveUnitOwner::GetAt(i), moves[static_cast<size_t>(i)]) << "move " << i;
        EXPECT_EQ(item->IZoAlphaUnitOwner::GetCount(), 1);
        EXPECT_EQ(item->IZoSfxUnitOwner::GetCount(), 1);
    }
}

// These commands build their object in the constructor, so GetChild works before the command is
// submitted. Redo must bring back that same object, with its id and title unchanged, and not make
// a new one.
TEST(StructuralCommands, NewObjectsAreFixedWhenBuilt)
{
    CZoFlashDocument d;
    auto root = d.GetDocRoot();
    const int counter = root->GetInt(NPropId::kNextPageId);
    auto* page = new CNewPage(&d, root);
    EXPECT_EQ(root->GetInt(NPropId::kNextPageId), counter + 1) << "the id is taken when the command is built";
    auto added = std::dynamic_pointer_cast<CZoPage>(page->GetChild());
    const int id = added->GetInt(NPropId::kPageId);
    EXPECT_EQ(added->GetString(NPropId::kTitle), "Page2");
    EXPECT_EQ(added->GetPageKind(), 0);
    ASSERT_TRUE(d.SubmitCommand(page));
    ASSERT_TRUE(Undo(d));
    EXPECT_EQ(root->GetInt(NPropId::kNextPageId), counter + 1) << "undo gives no id back";
    ASSERT_TRUE(Redo(d));
    EXPECT_EQ(root->GetPage(1), added);
    EXPECT_EQ(added->GetInt(NPropId::kPageId), id);
    EXPECT_EQ(added->GetString(NPropId::kTitle), "Page2");

    // Pages of a flip animation and of a pad are exposures of their kind.
    for (bool drawingPad : {false, true}) {
        auto pad = CZoDrawingPad::Create();
        pad->SetDrawingPad(drawingPad);
        CNewPage exposure(&d, pad);
        EXPECT_EQ(exposure.GetChild()->GetPageKind(),
                  drawingPad ? CZoPage::kPageKindDrawingPad : CZoPage::kPageKindFlipAnimation);
        EXPECT_EQ(exposure.GetChild()->GetString(NPropId::kTitle), "Exposure1");
    }

    // Given the two extra numbers, the command makes a flip animation; the shorter form further
    // down makes a drawing pad, with 1 frame per exposure and 0 previous exposures. The flip
    // animation already holds its first exposure although the command has not been submitted.
    CNewDrawingPad flip(&d, "Flipper", {200, 100}, 4, 2);
    auto pad = flip.GetChild();
    EXPECT_FALSE(pad->IsDrawingPad());
    EXPECT_EQ(flip.GetName(), "New Flip Animation");
    EXPECT_EQ(pad->GetPageSize(), ZoPageSize(200, 100));
    EXPECT_EQ(pad->GetString(NPropId::kTitle), "Flipper");
    EXPECT_EQ(pad->GetInt(NPropId::kFramesPerExposure), 4);
    EXPECT_EQ(pad->GetInt(NPropId::kPreviousExposureCount), 2);
    ASSERT_EQ(pad->GetPageCount(), 1);
    EXPECT_EQ(pad->GetPage(0)->GetPageKind(), CZoPage::kPageKindFlipAnimation);
    EXPECT_EQ(pad->GetPage(0)->GetString(NPropId::kTitle), "Exposure1");
    CNewDrawingPad drawing(&d, "Drawer", {200, 100});
    EXPECT_TRUE(drawing.GetChild()->IsDrawingPad());
    EXPECT_EQ(drawing.GetChild()->GetInt(NPropId::kFramesPerExposure), 1);
    EXPECT_EQ(drawing.GetChild()->GetInt(NPropId::kPreviousExposureCount), 0);

    // A new item goes in front and leaves by identity.
    auto firstPage = root->GetPage(0);
    firstPage->AppendItem(Rect("Rectangle1"));
    auto item = CZoRectItem::Create();
    ASSERT_TRUE(d.SubmitCommand(new CNewItem(ID_ADD_RECTANGLE, &d, firstPage, item)));
    EXPECT_EQ(firstPage->GetItem(0), item);
    EXPECT_NE(item->GetString(NPropId::kTitle), "Rectangle1");
    // This insert bypasses the command history and pushes the new item from index 0 to index 1. An
    // Undo that simply removed index 0 would take out "in front" and leave the new item behind.
    firstPage->InsertItem(0, Rect("in front"));
    ASSERT_TRUE(Undo(d));
    EXPECT_EQ(Titles(*firstPage), (std::vector<wxString>{"in front", "Rectangle1"}));
}

// A paste selects its copies, at the front of the list, and the page again
// once undone.
TEST(StructuralCommands, APasteSelectsItsCopies)
{
    CZoFlashDocument d;
    auto page = d.GetDocRoot()->GetPage(0);
    page->AppendItem(Rect("X"));
    ASSERT_TRUE(d.SubmitCommand(new CPasteItem(&d, page, {Rect("A"), Rect("B")})));
    auto* paste = dynamic_cast<CPasteItem*>(d.GetCommandProcessor()->GetCurrentCommand());
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(paste->GetObjectToSelect(true), page->GetItem(0));
    EXPECT_TRUE(paste->GetSelectFlag(true));
    const ObjListPtr copies = paste->GetObjectsToSelectList();
    ASSERT_TRUE(copies);
    EXPECT_EQ(*copies, (ObjList{page->GetItem(0), page->GetItem(1)}));
    ASSERT_TRUE(Undo(d));
    EXPECT_EQ(paste->GetObjectToSelect(false), page);
    // The list is dereferenced without a check, so after Undo the command has to return an empty
    // list and not a null pointer.
    EXPECT_TRUE(paste->GetObjectsToSelectList()->empty()) << "the copies are out of the document";
}

TEST(StructuralCommands, PastesKeepOrderTitlesAndPageLinks)
{
    CZoFlashDocument d;
    auto page = d.GetDocRoot()->GetPage(0);
    page->AppendItem(Rect("X"));
    // The page in the clipboard is dropped, since only items go onto a page. X clashes with the X
    // already there and becomes X(2), while A and B keep their titles.
    ASSERT_TRUE(d.SubmitCommand(new CPasteItem(&d, page, {Rect("A"), Rect("B"), TitledPage("skipped"), Rect("X")})));
    EXPECT_EQ(Titles(*page), (std::vector<wxString>{"A", "B", "X(2)", "X"})) << "clipboard order, clashes numbered";
    ASSERT_TRUE(Undo(d));
    EXPECT_EQ(Titles(*page), (std::vector<wxString>{"X"}));

    // Go-to-page actions among pasted pages follow their pages' new ids.
    auto root = d.GetDocRoot();
    auto first = TitledPage("First");
    first->SetInt(NPropId::kPageId, 50);
    auto second = TitledPage("Second");
    second->SetInt(NPropId::kPageId, 60);
    auto jump = Rect("jump");
    auto toFirst = CZoScriptUnit::Create();
    // For this action kind the action number holds a page id, so it has to be rewritten when the
    // page it names is pasted under a new id.
    toFirst->SetInt(NPropId::kActionKind, kGoToPage);
    toFirst->SetInt(NPropId::kActionNumber, 50);
    jump->IZoScriptUnitOwner::InsertAt(0, toFirst);
    second->AppendItem(jump);
    auto outside = CZoScriptUnit::Create();
    outside->SetInt(NPropId::kActionKind, kGoToPage);
    // No page in the paste has the id 77, so the number must come through unchanged.
    outside->SetInt(NPropId::kActionNumber, 77);
    first->IZoScriptUnitOwner::InsertAt(0, outside);
    auto* paste = new CPastePage(&d, root, {first, second});
    ASSERT_TRUE(d.SubmitCommand(paste));
    ASSERT_EQ(root->GetPageCount(), 3);
    auto firstCopy = root->GetPage(1);
    auto secondCopy = root->GetPage(2);
    EXPECT_NE(firstCopy, first) << "a copy, never the clipboard's page";
    EXPECT_NE(firstCopy->GetInt(NPropId::kPageId), 50);
    auto jumpCopy = std::dynamic_pointer_cast<CZoRectItem>(secondCopy->GetItem(0));
    // The action named page 50 on the clipboard. Its copy must name whatever id the first copy
    // received, so the expected value is read from that page.
    EXPECT_EQ(jumpCopy->IZoScriptUnitOwner::GetAt(0)->GetInt(NPropId::kActionNumber),
              firstCopy->GetInt(NPropId::kPageId));
    EXPECT_EQ(firstCopy->IZoScriptUnitOwner::GetAt(0)->GetInt(NPropId::kActionNumber), 77) << "outside the paste";
    EXPECT_EQ(toFirst->GetInt(NPropId::kActionNumber), 50) << "the clipboard is untouched";
    EXPECT_EQ(paste->GetObjectToSelect(true), secondCopy);
}

TEST(StructuralCommands, CtrlCopyTakesShapesOnly)
{
    CZoFlashDocument d;
    auto page = d.GetDocRoot()->GetPage(0);
    auto shape = Rect("Rectangle1");
    shape->SetCenter(zowx::geom::CPointF(10, 20));
    auto sound = CZoSoundItem::Create();
    auto folder = CZoFolderItem::Create();
    auto oval = CZoOvalItem::Create();
    oval->SetString(NPropId::kTitle, "Oval");
    // The vector type is spelled out because a plain braced list of pointers to different item
    // classes gives the loop no common element type.
    for (const std::shared_ptr<CZoItem>& item : std::vector<std::shared_ptr<CZoItem>>{shape, sound, folder, oval})
        page->AppendItem(item);
    auto* copy = new CCopyItemsOnPage(&d, page, {shape, sound, folder, oval}, zowx::geom::CPointF(5, -2.5));
    // The copies exist before the command is submitted. Four items go in, the sound and the folder
    // are left out, and the page later grows from 4 items to 6.
    ASSERT_EQ(copy->GetCopies()->size(), 2u);
    ASSERT_TRUE(d.SubmitCommand(copy));
    ASSERT_EQ(page->GetItemCount(), 6);
    auto shapeCopy = std::dynamic_pointer_cast<CZoRectItem>(page->GetItem(0));
    ASSERT_TRUE(shapeCopy);
    EXPECT_TRUE(std::dynamic_pointer_cast<CZoOvalItem>(page->GetItem(1))) << "in the given order";
    // The offset is added to the centre: 10 + 5 = 15 and 20 - 2.5 = 17.5. Both results are exact
    // in binary floating point, so no tolerance is needed.
    EXPECT_EQ(shapeCopy->GetCenter().x, 15);
    EXPECT_EQ(shapeCopy->GetCenter().y, 17.5);
    EXPECT_EQ(shapeCopy->GetString(NPropId::kTitle), "Rectangle1(2)");
    EXPECT_EQ(page->GetItem(1)->GetString(NPropId::kTitle), "Oval(2)");
}

TEST(StructuralCommands, OneClipboardPastedTwiceGivesDisjointCopies)
{
    CZoFlashDocument source;
    LoadBenchDocument(source);
    // The list holds the source document's own objects, not copies, so an object that the paste
    // failed to copy would turn up in both documents.
    const auto clipboard = ItemsOf(*source.GetDocRoot()->GetPage(0));
    CZoFlashDocument target;
    auto page = target.GetDocRoot()->GetPage(0);
    ASSERT_TRUE(target.SubmitCommand(new CPasteItem(&target, page, clipboard)));
    ASSERT_TRUE(target.SubmitCommand(new CPasteItem(&target, page, clipboard)));
    const std::set<const CZoObj*> theClipboard = Reachable(source.GetDocRoot());
    // A paste goes in front of what is there. With n clipboard items, indexes 0 to n-1 come from
    // the second paste and n to 2n-1 from the first.
    ASSERT_EQ(page->GetItemCount(), static_cast<int>(2 * clipboard.size()));
    std::set<const CZoObj*> first, second;
    for (int i = 0; i < static_cast<int>(clipboard.size()); ++i) {
        Reach(page->GetItem(i), i < static_cast<int>(clipboard.size()) ? second : first);
        Reach(page->GetItem(i + static_cast<int>(clipboard.size())), first);
    }
    // Reach also follows items to the clips and pads they show, so the second paste has to bring
    // library objects of its own and may not reuse those of the first.
    for (const CZoObj* object : second) {
        EXPECT_FALSE(first.count(object)) << "shared between the two pastes";
    }
    for (const CZoObj* object : Reachable(target.GetDocRoot())) {
        EXPECT_FALSE(theClipboard.count(object)) << "a clipboard object entered the document";
    }
}

TEST(StructuralCommands, PastesIntoOtherDocumentsCarryTheirOwnLibraryObjects)
{
    CZoFlashDocument a;
    LoadBenchDocument(a);
    const Bytes aBytes = SavedBytes(a);
    const auto items = ItemsOf(*a.GetDocRoot()->GetPage(0));
    const auto pages = ObjectList{a.GetDocRoot()->GetPage(0)};
    const auto clip = a.GetDocRoot()->GetEntry(kBenchClip);

    CZoFlashDocument b, c;
    ASSERT_TRUE(b.SubmitCommand(new CPasteItem(&b, b.GetDocRoot()->GetPage(0), items)));
    ASSERT_TRUE(c.SubmitCommand(new CPastePage(&c, c.GetDocRoot(), pages)));
    // The clip with its placing page, pasted together into the library.
    CZoFlashDocument e;
    ASSERT_TRUE(e.SubmitCommand(new CPasteLibraryItem(&e, e.GetDocRoot(),
                                                      {a.GetDocRoot()->GetEntry(kBenchPad), clip})));

    const auto inA = Reachable(a.GetDocRoot());
    for (CZoFlashDocument* other : {&b, &c, &e}) {
        for (const CZoObj* object : Reachable(other->GetDocRoot())) {
            EXPECT_FALSE(inA.count(object)) << "an object in two documents";
        }
    }
    for (const CZoObj* object : Reachable(b.GetDocRoot())) {
        EXPECT_FALSE(Reachable(c.GetDocRoot()).count(object));
    }
    // The pasted clip and pad items show library objects of their own
    // document, each listed once.
    for (CZoFlashDocument* other : {&b, &c}) {
        auto root = other->GetDocRoot();
        EXPECT_EQ(root->GetEntryCount(), 2) << "the clip and the pad the items show";
        std::set<const CZoObj*> library;
        for (int i = 0; i < root->GetEntryCount(); ++i)
            library.insert(root->GetEntry(i).get());
        // B's items went onto the page it already had. C's page was added after its existing one,
        // so the pasted items are on page 1 there.
        auto pageHere = other == &b ? root->GetPage(0) : root->GetPage(1);
        for (const auto& item : *pageHere->GetItems()) {
            if (auto clipItem = std::dynamic_pointer_cast<CZoMovieClipItem>(item)) {
                EXPECT_TRUE(library.count(clipItem->GetMovieClip().get()));
            }
            if (auto padItem = std::dynamic_pointer_cast<CZoDrawingPadItem>(item)) {
                EXPECT_TRUE(library.count(padItem->GetDrawingPad().get()));
            }
        }
    }
    EXPECT_EQ(e.GetDocRoot()->GetEntryCount(), 2) << "a pasted clip is not brought along a second time";

    // Editing B's clip leaves A as it was; B reloads to its own bytes.
    std::shared_ptr<CZoMovieClip> bClip;
    for (int i = 0; i < b.GetDocRoot()->GetEntryCount(); ++i)
        if (auto entry = std::dynamic_pointer_cast<CZoMovieClip>(b.GetDocRoot()->GetEntry(i)))
            bClip = entry;
    ASSERT_TRUE(bClip);
    // These edits are made directly on the objects and not by commands, so the paste stays the
    // last step in B's history and the Undo further down takes back exactly that.
    bClip->GetPage(0)->AppendItem(CZoRectItem::Create());
    bClip->SetString(NPropId::kTitle, "edited in B");
    EXPECT_EQ(SavedBytes(a), aBytes);
    const Bytes bBytes = SavedBytes(b);
    CZoFlashDocument bAgain;
    ASSERT_TRUE(LoadBytes(bAgain, bBytes));
    EXPECT_EQ(SavedBytes(bAgain), bBytes);

    // Undo takes the brought objects out again; within one document nothing
    // is brought.
    ASSERT_TRUE(Undo(b));
    EXPECT_EQ(b.GetDocRoot()->GetEntryCount(), 0);
    const int entries = a.GetDocRoot()->GetEntryCount();
    // Source and target are the same document here, so the pasted items can go on showing the
    // clips and pads already listed, and the entry count stays.
    ASSERT_TRUE(a.SubmitCommand(new CPasteItem(&a, a.GetDocRoot()->GetPage(1), items)));
    EXPECT_EQ(a.GetDocRoot()->GetEntryCount(), entries);
}

TEST(StructuralCommands, ComponentLoads)
{
    // A clip and a page that places it: the clip is listed once, and the
    // document opens again.
    CZoFlashDocument d;
    auto loaded = ThroughComponentFile(ClipAndPagePlacingIt());
    ASSERT_TRUE(d.SubmitCommand(new CPartialLoad(&d, loaded, d.GetDocRoot())));
    auto root = d.GetDocRoot();
    // The loaded list leads to the clip twice, directly and through the item that places it, yet
    // the library must gain a single entry.
    ASSERT_EQ(root->GetEntryCount(), 1);
    ASSERT_EQ(root->GetPageCount(), 2);
    auto placed = std::dynamic_pointer_cast<CZoMovieClipItem>(root->GetPage(1)->GetItem(0));
    EXPECT_EQ(placed->GetMovieClip(), root->GetEntry(0));
    EXPECT_NE(root->GetPage(1)->GetInt(NPropId::kPageId), root->GetPage(0)->GetInt(NPropId::kPageId));
    const Bytes bytes = SavedBytes(d);
    CZoFlashDocument again;
    ASSERT_TRUE(LoadBytes(again, bytes));
    EXPECT_EQ(SavedBytes(again), bytes);
    ASSERT_TRUE(Undo(d));
    EXPECT_EQ(root->GetEntryCount(), 0);
    EXPECT_EQ(root->GetPageCount(), 1);

    // Refused content changes nothing and leaves no step.
    struct SCase
    {
        const char* what;
        ObjectList objects;
        bool withOwner;
        int code;
    };
    const SCase cases[] = {
        {"pages without a page owner", ClipAndPagePlacingIt(), false, CPartialLoad::kErrNoPageOwner},
        {"an item", {CZoRectItem::Create()}, true, CPartialLoad::kErrUnknownObject},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CZoFlashDocument target;
        CRecordingView view(target);
        const Bytes before = SavedBytes(target);
        const int counter = target.GetDocRoot()->GetInt(NPropId::kNextPageId);
        // Stays at -1 if nothing is thrown, so a load that is accepted by mistake shows up as a
        // wrong code.
        int code = -1;
        try {
            target.SubmitCommand(new CPartialLoad(&target, ThroughComponentFile(c.objects),
                                                  c.withOwner ? target.GetDocRoot() : nullptr));
        } catch (CPartialLoad::EError error) {
            code = error;
        }
        EXPECT_EQ(code, c.code);
        // The command took page ids when it was built; nothing else changed.
        target.GetDocRoot()->SetInt(NPropId::kNextPageId, counter);
        // The counter was put back directly on the root and not by a command, so the bytes cover
        // everything else in the document, and the undo check below still speaks only of the
        // refused load.
        EXPECT_EQ(SavedBytes(target), before);
        EXPECT_FALSE(target.GetCommandProcessor()->CanUndo());
        EXPECT_FALSE(target.IsModified());
        EXPECT_TRUE(view.hints.empty());
    }
    EXPECT_EQ(GetPartialLoadErrorText(0),
              "The component contains a page(s).\nPlease select where to load your movie clip/document beforehand.");
    EXPECT_EQ(GetPartialLoadErrorText(1), "Failed to load component.\nThis is an invalid component file. It might "
                                          "have been created with a later version.");
    EXPECT_EQ(GetPartialLoadErrorText(2), "Failed to load component.");
}
