// The commands that add, delete, paste and load whole objects: their bench
// rows, the orders and selections of their edge cases, pastes within and
// across documents, and component loads.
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

#include <set>

using namespace command_test;
using namespace NZoCommand;

namespace {

// Runs the structural commands as rows of a round-trip table. A row names its case, holds a lambda
// that builds the command, and lists the hint masks that go with it; RunRoundTrip receives the
// lambda, so a command is built against the document passed in. Page, Entry and IndexOf find the
// objects in that document by position or class, and OtherDocument supplies foreign objects for
// pastes across documents.
std::shared_ptr<CZoPage> Page(CZoFlashDocument& d, int index)
{
    return d.GetDocRoot()->GetPage(index);
}

// Gives null when the entry at the index is of another class, so the bench's index constants must
// agree with the order of its library.
template <class T>
std::shared_ptr<T> Entry(CZoFlashDocument& d, int index)
{
    return std::dynamic_pointer_cast<T>(d.GetDocRoot()->GetEntry(index));
}

// The index on page 0 of the bench of the first item of the class.
template <class T>
int IndexOf(CZoFlashDocument& d)
{
    // Looking items up by class keeps the rows independent of the order of page 0. Callers put the
    // result straight into a timeline path, where -1 would name no item, so the page needs an item
    // of each class asked for.
    auto page = Page(d, 0);
    for (int i = 0; i < page->GetItemCount(); ++i)
        if (std::dynamic_pointer_cast<T>(page->GetItem(i)))
            return i;
    return -1;
}

// A second document, the source of cross-document pastes.
std::shared_ptr<CZoDocRoot> OtherDocument()
{
    // Built on the first call and then shared by all later ones for the rest of the run, so a
    // paste must copy from it and leave it unaltered. The media reader is in scope only while the
    // document is made.
    static std::shared_ptr<CZoDocRoot> root = [] {
        media_fakes::CScopedMediaReader media;
        return model_fixtures::MakeEveryItemDocument(model_fixtures::Picture(4, 4, 9));
    }();
    return root;
}

std::vector<std::shared_ptr<CZoItem>> AllItemClasses()
{
    std::vector<std::shared_ptr<CZoItem>> items;
    // Tries all 65536 values of a 16-bit id and keeps the objects that are items; whatever fails
    // the cast is skipped. An item class added to the factory is thus tested without an edit here.
    for (int id = 0; id <= 0xFFFF; ++id)
        if (auto item = std::dynamic_pointer_cast<CZoItem>(CreateObjectByClassId(id)))
            items.push_back(item);
    return items;
}

} // namespace

TEST(StructuralRoundTrip, NewObjects)
{
    for (const auto& prototype : AllItemClasses()) {
        const int classId = prototype->GetClassId();
        const std::string name = "new item " + prototype->GetKindName().ToStdString();
        // The row is given a pointer into name, so the string has to live until RunRoundTrip
        // returns.
        RunRoundTrip({name.c_str(),
                      [classId](CZoFlashDocument& d) {
                          // Each call makes a fresh item, because the command puts it into a
                          // document and one object must not serve two runs. For that reason the
                          // class id is captured and not the prototype.
                          auto item = std::dynamic_pointer_cast<CZoItem>(CreateObjectByClassId(classId));
                          return new CNewItem(ID_ADD_RECTANGLE, &d, Page(d, 1), item);
                      },
                      kItems | kSelectFlag, kItems});
    }
    const SRoundTripRow rows[] = {
        {"new page of the root", [](CZoFlashDocument& d) { return new CNewPage(&d, d.GetDocRoot()); },
         kPages | kSelectFlag, kPages, true},
        {"new page of a clip", [](CZoFlashDocument& d) { return new CNewPage(&d, Entry<CZoMovieClip>(d, kBenchClip)); },
         kPages | kSelectFlag, kPages, true},
        {"new page of a pad", [](CZoFlashDocument& d) { return new CNewPage(&d, Entry<CZoDrawingPad>(d, kBenchPad)); },
         kPages | kSelectFlag, kPages, true},
        {"new page of a flip animation",
         [](CZoFlashDocument& d) { return new CNewPage(&d, Entry<CZoDrawingPad>(d, kBenchFlipAnimation)); },
         kPages | kSelectFlag, kPages, true},
        {"new clip", [](CZoFlashDocument& d) { return new CNewMovieClip(&d, "Clip", {320, 240}); },
         kLibrary | kSelectFlag, kLibrary, true},
        {"new pad", [](CZoFlashDocument& d) { return new CNewDrawingPad(&d, "Pad", {320, 240}); },
         kLibrary | kSelectFlag, kLibrary, true},
        {"new flip animation", [](CZoFlashDocument& d) { return new CNewDrawingPad(&d, "Flip", {320, 240}, 3, 2); },
         kLibrary | kSelectFlag, kLibrary, true},
    };
    for (const SRoundTripRow& row : rows)
        RunRoundTrip(row);
}

TEST(StructuralRoundTrip, Deletes)
{
    const unsigned pageHints = kPages | kPane1 | kStage;
    const unsigned libraryHints = kLibrary | kPane0 | kPane1 | kStage;
    const SRoundTripRow rows[] = {
        {"delete the first page", [](CZoFlashDocument& d) { return new CDeletePage(&d, d.GetDocRoot(), {0}); },
         pageHints, pageHints},
        {"delete both pages", [](CZoFlashDocument& d) { return new CDeletePage(&d, d.GetDocRoot(), {0, 1}); },
         pageHints, pageHints},
        {"delete the page of a clip",
         [](CZoFlashDocument& d) { return new CDeletePage(&d, Entry<CZoMovieClip>(d, kBenchClip), {0}); }, pageHints,
         pageHints},
        {"delete library entries",
         [](CZoFlashDocument& d) {
             return new CDeleteLibraryItem(&d, d.GetDocRoot(), {kBenchUnplacedClip, kBenchFlipAnimation});
         },
         libraryHints, libraryHints},
        {"delete timeline rows of items and units",
         [](CZoFlashDocument& d) {
             const int image = IndexOf<CZoImageItem>(d);
             const int rect = IndexOf<CZoRectItem>(d);
             const int oval = IndexOf<CZoOvalItem>(d);
             // Paths of one number take a whole item; paths of three take the first move, alpha or
             // effect unit of an item that stays. The set sorts the paths, so the order written
             // here does not reach the command.
             std::set<TimelineRowPath> rows = {{image},
                                               {rect, CDeleteTLItem::kMoveUnits, 0},
                                               {rect, CDeleteTLItem::kAlphaUnits, 0},
                                               {oval, CDeleteTLItem::kEffectUnits, 0},
                                               {IndexOf<CZoTiedItem>(d)}};
             return new CDeleteTLItem(&d, Page(d, 0), rows);
         },
         kItems, kItems},
    };
    for (const SRoundTripRow& row : rows)
        RunRoundTrip(row);
}

TEST(StructuralRoundTrip, PastesCopiesAndLoads)
{
    const SRoundTripRow rows[] = {
        {"paste items of the same document",
         [](CZoFlashDocument& d) { return new CPasteItem(&d, Page(d, 1), ItemsOf(*Page(d, 0))); }, kItems | kSelectFlag,
         kItems},
        {"paste items of another document",
         [](CZoFlashDocument& d) { return new CPasteItem(&d, Page(d, 1), ItemsOf(*OtherDocument()->GetPage(0))); },
         kItems | kSelectFlag, kItems},
        {"paste pages of the same document",
         [](CZoFlashDocument& d) {
             return new CPastePage(&d, d.GetDocRoot(), {Page(d, 0), Page(d, 1)});
         },
         kPages, kPages, true},
        {"paste a page of another document into a clip",
         [](CZoFlashDocument& d) {
             return new CPastePage(&d, Entry<CZoMovieClip>(d, kBenchClip), {OtherDocument()->GetPage(0)});
         },
         kPages, kPages, true},
        {"paste library objects of the same document",
         [](CZoFlashDocument& d) {
             return new CPasteLibraryItem(&d, d.GetDocRoot(), {d.GetDocRoot()->GetEntry(kBenchClip),
                                                               d.GetDocRoot()->GetEntry(kBenchFlipAnimation)});
         },
         kLibrary, kLibrary},
        {"paste library objects of another document",
         [](CZoFlashDocument& d) {
             // The bench's index is applied to the other document, whose library therefore needs
             // an entry at the same place.
             return new CPasteLibraryItem(&d, d.GetDocRoot(), {OtherDocument()->GetEntry(kBenchClip)});
         },
         kLibrary, kLibrary},
        {"copy items on the page",
         [](CZoFlashDocument& d) {
             // The braces copy page 0's item pointers into a separate list before the command adds
             // anything to that page.
             auto page = Page(d, 0);
             return new CCopyItemsOnPage(&d, page, {page->GetItems()->begin(), page->GetItems()->end()},
                                         zowx::geom::CPointF(10, -5));
         },
         kItems, kItems},
        {"load a component into the root",
         [](CZoFlashDocument& d) {
             // The component content is built anew on each call, since the loaded objects become
             // part of the document.
             return new CPartialLoad(&d, ThroughComponentFile(ClipAndPagePlacingIt()), d.GetDocRoot());
         },
         kLibrary | kPages, kLibrary | kPages, true},
    };
    for (const SRoundTripRow& row : rows)
        RunRoundTrip(row);
}
